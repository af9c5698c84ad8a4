// The past-order board's search over a month of 50,000 orders: the reply
// (five pages of 10,000 rows, as the service server sends them for the page
// count "10000") from the fake service server into the shown board
// (offscreen), read, split and written into the grid, then filtered and
// counted. Beside it, in the same run, one QJsonDocument parse of the same
// page bytes with every row split at the separator: what reading the reply
// costs at the least. While the search runs, a 5 ms timer notes how late it
// comes: the longest wait while the rows go in is the longest stretch the
// window did not answer (the request layer's own wait for the reply, which
// holds the window by design, is printed apart).
// The resident memory the board keeps after a first search (the heap
// trimmed before and after it) is set against the reply's size; the timed
// searches follow with the heap as the rounds before left it. Prints the medians and checks the targets: read + fill at
// most 3 x the parse and split, no stretch without answering over 50 ms, the
// board's memory at most 4 x the reply; exit 1 when one is missed. Printed
// beside them, no target of their own: the window thread's share of a live
// refresh (500 orders parsed and written into records) alone and while a
// month is written aside.
// Not a test: run it by hand (release build).
#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <malloc.h>
#include <memory>

#include "BenchKit.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "foundation/ufunc_system.h"
#include "main/MainLoads.h"
#include "orders/ORD_OLDU.h"
#include "orders/OrderRow.h"
#include "support/FakeServiceServer.h"
#include "widgets/DateEdit.h"
#include "widgets/GridModel.h"
#include "widgets/GridRecord.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"

namespace {

constexpr int kPageRows = 10000;
// 50,000 rows; BENCH_PAST_ROWS=n, for the check of the targets' check only, fewer.
int gRows = 50000;
constexpr int kRounds = 5;
constexpr int kStores = 40;
const QString kReq = QStringLiteral("CS01_01_V05");

// One past order as the sample server writes it: 91 fields, every state and
// payment, a rider for the assigned ones. The orders come as the sample
// server sends them: the 31 days before today, the newest day first, each
// day's orders by their number.
QString pastRow(int n, const QDate &today)
{
    const int perDay = (gRows + 30) / 31;
    static const char *const kStates[] = {"4001", "4001", "4001", "4002", "4003", "1001", "2001", "3001", "3003", "4001"};
    const QString state = QString::fromLatin1(kStates[n % 10]);
    const QDate day = today.addDays(-1 - n / perDay);
    const QString at = day.toString(QStringLiteral("yyyy-MM-dd")) +
                       QStringLiteral(" %1:%2:00").arg(10 + n % 12, 2, 10, QLatin1Char('0')).arg(n % 60, 2, 10, QLatin1Char('0'));
    const int store = n % kStores;
    const QString storeCode = QStringLiteral("S%1").arg(store + 1, 6, 10, QLatin1Char('0'));
    const bool takeout = n % 13 == 0;
    const bool assigned = state == QLatin1String("3001") || state == QLatin1String("3003") || state == QLatin1String("4001");
    QStringList f(91);
    f[0] = day.toString(QStringLiteral("yyMMdd")) + QStringLiteral("9%1").arg(n, 7, 10, QLatin1Char('0'));
    f[1] = QString::number(n % 300 + 1);
    f[2] = QStringLiteral("0");
    f[3] = QString::number(n % 900 + 1);
    f[4] = QStringLiteral("1001");
    f[5] = state;
    f[6] = at;
    f[8] = assigned ? at : QString();
    f[10] = state.startsWith(QLatin1Char('4')) ? at : QString();
    f[11] = QStringLiteral("010%1").arg(12340000 + n % 1000000, 8, 10, QLatin1Char('0'));
    f[12] = QStringLiteral("0");
    f[13] = QStringLiteral("중구 세종대로 %1").arg(n % 300);
    f[14] = QString::number(n % 9000);
    f[15] = QStringLiteral("3000");
    f[16] = QString::number(12000 + 1000 * (n % 20));
    f[17] = f[18] = QStringLiteral("0");
    f[19] = n % 7 == 0 ? QStringLiteral("2") : QStringLiteral("1");
    f[20] = n % 3 ? QStringLiteral("1001") : QStringLiteral("1002");
    f[21] = f[16];
    f[22] = QStringLiteral("0");
    f[23] = n % 17 == 0 ? QStringLiteral("12") : QString();
    f[24] = assigned ? QStringLiteral("기사 %1").arg(n % 300) : QString();
    f[25] = assigned ? QStringLiteral("010%1").arg(30000000 + n % 300) : QString();
    f[26] = n % 5 == 0 ? QStringLiteral("문 앞에 놓아 주세요") : QString();
    f[28] = QStringLiteral("1");
    f[29] = QStringLiteral("1011");
    f[32] = takeout ? QStringLiteral("Y") : QStringLiteral("N");
    f[33] = storeCode;
    f[34] = QStringLiteral("생성가게 %1").arg(store + 1);
    f[35] = QStringLiteral("1001");
    f[37] = QStringLiteral("중구 을지로 %1").arg(n % 90);
    f[38] = QStringLiteral("20");
    f[39] = QStringLiteral("후라이드치킨 1");
    f[40] = f[20];
    f[43] = QStringLiteral("B000001");
    f[46] = QStringLiteral("sample");
    if (assigned) {
        f[47] = QStringLiteral("B000001");
        f[48] = storeCode;
        f[50] = at;
        f[52] = QStringLiteral("1001");
        f[71] = QStringLiteral("W%1").arg(n % 300 + 1, 5, 10, QLatin1Char('0'));
    }
    f[51] = at;
    f[53] = QStringLiteral("0");
    f[54] = QStringLiteral("1001");
    f[55] = f[56] = QStringLiteral("0");
    f[57] = QStringLiteral("1");
    f[58] = QStringLiteral("0");
    f[62] = storeCode;
    f[65] = QStringLiteral("H0001");
    f[66] = QStringLiteral("1");
    f[73] = QStringLiteral("37.%1").arg(550000 + n % 20000);
    f[74] = QStringLiteral("126.%1").arg(970000 + n % 30000);
    f[75] = QStringLiteral("코르빅 샘플지사");
    f[76] = QStringLiteral("37.5651");
    f[77] = QStringLiteral("126.9895");
    f[79] = QStringLiteral("N");
    f[83] = QStringLiteral("B000001");
    f[87] = at + QStringLiteral(".00000000");
    f[88] = QStringLiteral("02%1").arg(store + 11110000, 8, 10, QLatin1Char('0'));
    return f.join(gsSep);
}

// The reply's pages as JSON, 10,000 rows each.
QList<QByteArray> replyPages(const QDate &today)
{
    QList<QByteArray> pages;
    for (int first = 0; first < gRows; first += kPageRows) {
        QStringList rows;
        for (int n = first; n < qMin(gRows, first + kPageRows); ++n)
            rows << pastRow(n, today);
        QJsonObject o{{"OUT_CODE", "1"}, {"OUT_MSG", ""}, {"OUT_VAL", ""}};
        o.insert(QStringLiteral("OUT_ROW1"), QJsonArray::fromStringList(rows));
        pages << QJsonDocument(o).toJson(QJsonDocument::Compact);
    }
    return pages;
}

// The least that reading the reply costs: each page parsed once, every row split.
double parseAndSplitMs(const QList<QByteArray> &pages)
{
    QElapsedTimer t;
    t.start();
    qsizetype fields = 0;
    for (const QByteArray &bytes : pages) {
        const QJsonDocument doc = QJsonDocument::fromJson(bytes);
        const QJsonArray rows = doc.object().value(QStringLiteral("OUT_ROW1")).toArray();
        for (const QJsonValue &v : rows)
            fields += func_SplitUnescape(gsSep, v.toString()).size();
    }
    const double ms = t.nsecsElapsed() / 1e6;
    if (fields < qsizetype(gRows) * 89) {
        std::fprintf(stderr, "the reply split into %lld fields\n", qlonglong(fields));
        std::exit(1);
    }
    return ms;
}

// The window thread's share of a live refresh: 500 changed orders parsed and
// written into records of the board's columns, as the board's refresh writes
// its rows. Set against the same while a month is being written aside, it
// shows whether the window's thread shares a heap with the row writers.
constexpr int kRefreshRows = 500;
int gColumns = 0;

double liveRefreshMs(const QByteArray &Reply)
{
    const QDateTime now = QDateTime::currentDateTime();
    const TOrderCellSources sources = TOrderCellSources::current();
    QElapsedTimer t;
    t.start();
    const QJsonArray rows = QJsonDocument::fromJson(Reply).object().value(QStringLiteral("OUT_ROW1")).toArray();
    QList<GridRecord> records;
    records.reserve(rows.size());
    for (const QJsonValue &v : rows) {
        TOrderRow row;
        if (!func_ReadOrderRow(v.toString(), row))
            continue;
        GridRecord record(gColumns);
        proc_WriteOldOrderRecord(record, row, now, sources);
        records.append(std::move(record));
    }
    const double ms = t.nsecsElapsed() / 1e6;
    if (records.size() != kRefreshRows) {
        std::fprintf(stderr, "the refresh wrote %lld records\n", qlonglong(records.size()));
        std::exit(1);
    }
    return ms;
}

struct Search
{
    double ms = 0;         // the click to the last row counted
    double longestGap = 0; // the longest the 5 ms timer waited beyond its time while rows went in
    double requestGap = 0; // the same before, while the reply was read
    double grownMb = 0;    // resident memory the board keeps, over what was there before
    double refreshMs = -1; // a live refresh made once the first rows were in (rows still written aside)
};

// One search into a new board, watched by the late-timer probe. With
// Trimmed, the heap gives back what it holds free before and after, so that
// the resident memory kept by the board shows (the search then pays for
// fresh memory); otherwise the heap is as the rounds before left it.
Search searchOnce(bool Trimmed, const QByteArray &RefreshMidway = QByteArray())
{
    auto board = std::make_unique<TFRM_ORD_OLD>();
    board->resize(1600, 900);
    board->show();
    board->proc_init();
    gColumns = board->CTV_MAIN->gridModel()->columnCount();
    board->Tag = 1;
    QCoreApplication::processEvents();
    const QDate today = QDate::currentDate();
    board->CDE_FROM->setDate(today.addDays(-31));
    board->CDE_TO->setDate(today.addDays(-1));
    if (Trimmed)
        malloc_trim(0);
    const double before = bench::residentMb();

    Search s;
    QElapsedTimer sinceTick;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(5);
    // A wait that began once rows were going in belongs to the fill; one
    // before, to the request (whose socket waits hold the window by design).
    bool filling = false;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const double late = sinceTick.nsecsElapsed() / 1e6 - 5;
        double &longest = filling ? s.longestGap : s.requestGap;
        longest = qMax(longest, late);
        filling = board->CTV_MAIN->recordCount() > 0;
        if (filling && !RefreshMidway.isEmpty() && s.refreshMs < 0 && board->isSearching())
            s.refreshMs = liveRefreshMs(RefreshMidway);
        sinceTick.restart();
    });
    QElapsedTimer t;
    t.start();
    sinceTick.start();
    probe.start();
    board->CBT_SEARCH->click();
    while (board->isSearching())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    s.ms = t.nsecsElapsed() / 1e6;
    // The board's first paint of its rows (the footers' sums) counts too.
    QElapsedTimer after;
    after.start();
    while (after.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    probe.stop();
    s.longestGap = qMax(s.longestGap, sinceTick.nsecsElapsed() / 1e6 - 5);
    if (board->CTV_MAIN->recordCount() != gRows || board->CTV_MAIN->rowCountShown() == 0) {
        std::fprintf(stderr, "board: %d records, %d shown\n", board->CTV_MAIN->recordCount(),
                     board->CTV_MAIN->rowCountShown());
        std::exit(1);
    }
    QCoreApplication::processEvents();
    if (Trimmed)
        malloc_trim(0);
    s.grownMb = bench::residentMb() - before;
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    proc_SetUpProcess(); // as the program starts
    QApplication app(argc, argv);
    if (const int rows = qEnvironmentVariableIntValue("BENCH_PAST_ROWS"); rows > 0)
        gRows = rows;
    QTemporaryDir home;
    bench::useHome(home);
    gUserInfo.ID = QStringLiteral("bench");
    gUserInfo.USER_TYPE_CD = QStringLiteral("5000");
    gUserInfo.HD = QStringLiteral("H0001");
    gUserInfo.BR = QStringLiteral("B000001");
    gCodeCombos().CCB_O7->setItems({{"1001", "현금"}, {"1002", "카드"}});
    QStringList codes;
    for (int s = 0; s < kStores; ++s)
        codes << QStringLiteral("S%1").arg(s + 1, 6, 10, QLatin1Char('0'));
    gStList = QList<TST_LIST>(kStores);
    gslStCode = codes;

    FakeServiceServer server;
    if (!bench::startConnectedService(server))
        return 1;
    const QList<QByteArray> pages = replyPages(QDate::currentDate());
    qsizetype replyBytes = 0;
    QStringList jsons;
    for (const QByteArray &p : pages) {
        replyBytes += p.size();
        jsons << QString::fromUtf8(p);
    }
    server.setReply(kReq, FakeServiceServer::pages(jsons));
    jsons.clear();
    const double replyMb = replyBytes / 1048576.0;

    // The memory a board keeps, from a search into a trimmed heap.
    const Search first = searchOnce(true);
    // The timed searches and the parse take turns within each round, so that
    // a busy machine slows them alike.
    const int rounds = bench::rounds(kRounds);
    QList<double> parse, fill, gap, requestGap;
    for (int round = 0; round < rounds; ++round) {
        parse << parseAndSplitMs(pages);
        const Search s = searchOnce(false);
        fill << s.ms;
        gap << s.longestGap;
        requestGap << s.requestGap;
    }
    // A live refresh alone and one that falls while a month is written
    // aside, in turns (these searches' own figures are not counted above).
    QByteArray refreshReply;
    {
        QStringList rows;
        for (int n = 0; n < kRefreshRows; ++n)
            rows << pastRow(n, QDate::currentDate());
        QJsonObject o{{"OUT_CODE", "1"}, {"OUT_MSG", ""}, {"OUT_VAL", ""}};
        o.insert(QStringLiteral("OUT_ROW1"), QJsonArray::fromStringList(rows));
        refreshReply = QJsonDocument(o).toJson(QJsonDocument::Compact);
    }
    QList<double> refreshAlone, refreshDuring;
    for (int round = 0; round < rounds; ++round) {
        refreshAlone << liveRefreshMs(refreshReply);
        const Search s = searchOnce(false, refreshReply);
        if (s.refreshMs >= 0)
            refreshDuring << s.refreshMs;
    }
    proc_FreeTcpClient(gTcpClient);

    const double parseMs = bench::median(parse), fillMs = bench::median(fill);
    const double ratio = fillMs / parseMs;
    const double memoryRatio = first.grownMb / replyMb;
    std::printf("past-order search of %d rows (%d pages, reply %.1f MB); medians of %d\n", gRows,
                int(pages.size()), replyMb, rounds);
    std::printf("  one parse + split of the same bytes:  %8.1f ms\n", parseMs);
    std::printf("  search, read + fill + filter + count: %8.1f ms  (ratio %.2f)\n", fillMs, ratio);
    std::printf("  longest stretch without answering:     %8.1f ms  while the rows go in\n", bench::median(gap));
    std::printf("                                         %8.1f ms  while the reply is read\n",
                bench::median(requestGap));
    std::printf("  resident memory kept by the board:     %8.1f MB  (%.2f x the reply)\n", first.grownMb,
                memoryRatio);
    std::printf("  the first search, into a trimmed heap: %8.1f ms, longest stretch %.1f ms\n", first.ms,
                first.longestGap);
    std::printf("  a live refresh of %d rows, alone:      %8.1f ms\n", kRefreshRows, bench::median(refreshAlone));
    std::printf("                  while rows go in aside: %7.1f ms  (%d of %d searches)\n",
                refreshDuring.isEmpty() ? -1.0 : bench::median(refreshDuring), int(refreshDuring.size()), rounds);

    std::printf("\n");
    bench::Targets targets;
    targets.atMost("fill-ratio", ratio, 3);
    targets.atMost("longest-ms", bench::median(gap), 50);
    targets.atMost("memory-ratio", memoryRatio, 4);
    return targets.finish();
}
