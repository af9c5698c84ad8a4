// The order board's refresh: 500 changed orders (half new, half in a new
// state: assigned, picked up, requested through the ready queue's merge, or
// completed onto the completed list) from the fake service server into shown
// boards (offscreen) of 1,000 and of 10,000 orders, with the reactions they
// call for (receipts and sounds collected, the printer and the player
// replaced by ones that do nothing), and one keystroke of the store-name
// search on 10,000 orders through the board's own filtering. The refresh runs
// no event loop once its reply is read: the window repaints after it, in a
// frame of its own. Both are printed, the refresh once the reply is read
// (merge, reactions and recount included) and the repaint it leaves pending,
// and their sum. Prints the medians, the ratio 10,000 / 1,000 of the refresh
// and the resident memory with 10,000 orders on the board, then checks the
// targets: the refresh into 10,000 orders within 16 ms (one frame), the ratio
// at most 1.3, a filter keystroke within 30 ms, at most 200 MB, and no refresh
// that writes the settings file; exit 1 when one is missed.
// Each board is the program's form with its connections, its column layout
// read from a settings file in the run's program folder as at the login: a
// refresh's rows coming and going must leave that file as it was.
// Last, a busy office as the sample server plays one: 10,000 live orders in
// turn new, requested (waiting on the ready queue, merged every refresh),
// assigned and picked up, the assigned ones all on one of the branch's 301
// riders; each refresh moves 500 of them one step on, the picked-up ones to
// completed (a new order takes each one's place). Its figure is the window's
// hold per 3 s tick of the board, as the user feels it: every request of the
// tick (both dispatch screens' rider lists and the rider-centred one's orders,
// the board's orders, the cash), each reply read and applied, and the
// repaint left. Keys typed meanwhile wait for the whole tick, so the target
// is on the longest of 20 ticks: within 100 ms, a tenth of a second, about
// what a typist begins to notice. The target is on the window's own hold: its
// thread's own processor time and the time it slept in waits of its own (a
// request's socket waits, any sleep or lock), which a machine busy with other
// work does not lengthen; the clock's figure, which it does, is printed beside.
// Not a test: run it by hand (release build).
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>

#include "BenchKit.h"
#include "support/ChannelTestKit.h"
#include "foundation/IniFile.h"
#include "foundation/RunConfig.h"
#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "foundation/ufunc_system.h"
#include "orders/ORDU.h"
#include "orders/OrderRow.h"
#include "main/MainHosting.h"
#include "support/FakeMainLayers.h"
#include "support/FakeServiceServer.h"
#include "widgets/GridView.h"

namespace {

constexpr int kChanged = 500;
constexpr int kRounds = 9;
constexpr int kStores = 50;
const QString kReq = QStringLiteral("CS01_01_V05");

QString orderNo(int n)
{
    return QStringLiteral("20261212%06d").arg(n);
}

QString row(int n, const QString &state, const QString &stamp, const QString &rider = QString())
{
    QStringList f(91);
    f[0] = orderNo(n);
    f[3] = QString::number(n);
    f[5] = state;
    f[6] = QStringLiteral("2026-12-12 10:00:00");
    f[11] = QStringLiteral("010%1").arg(n % 100000000, 8, 10, QLatin1Char('0'));
    f[13] = QStringLiteral("중구 세종대로 %1").arg(n % 300);
    f[15] = QStringLiteral("3000");
    f[16] = QString::number(15000 + n % 20 * 1000);
    f[19] = QStringLiteral("1");
    f[20] = QStringLiteral("1001");
    f[21] = f[16];
    f[32] = QStringLiteral("N");
    f[33] = QStringLiteral("S%1").arg(n % kStores, 6, 10, QLatin1Char('0'));
    f[34] = QStringLiteral("치킨 %1호점").arg(n % kStores);
    f[37] = QStringLiteral("%1동").arg(n % 40);
    f[43] = QStringLiteral("B000001");
    f[58] = QStringLiteral("500");
    f[79] = QStringLiteral("Y");
    f[71] = rider;
    f[87] = stamp;
    return f.join(gsSep);
}

QList<FakeFrame> reply(const QStringList &rows, const QString &stamp)
{
    QJsonObject o{{"OUT_CODE", "1"}, {"OUT_MSG", ""}, {"OUT_VAL", stamp}};
    o.insert(QStringLiteral("OUT_ROW1"), QJsonArray::fromStringList(rows));
    return FakeServiceServer::pages({QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact))});
}

using bench::median;


// The replies of one board size: its full load and the changed orders.
struct Replies
{
    int size = 0;
    QList<FakeFrame> full, changed;
};

Replies replies(int size)
{
    QStringList full;
    for (int n = 0; n < size; ++n)
        full << row(n, QStringLiteral("1001"), QStringLiteral("2026-12-12 10:00:00"));
    QStringList changed;
    for (int i = 0; i < kChanged / 2; ++i)
        changed << row(size + i, QStringLiteral("1001"), QStringLiteral("2026-12-12 10:05:00"));
    // Existing orders in a new state: a fifth each picked up, requested and
    // completed, the rest assigned.
    static const QStringList kNewStates{QStringLiteral("3001"), QStringLiteral("3001"), QStringLiteral("3003"),
                                        QStringLiteral("2001"), QStringLiteral("4001")};
    for (int i = 0; i < kChanged / 2; ++i)
        changed << row(i * (size / (kChanged / 2)), kNewStates.at(i % kNewStates.size()),
                       QStringLiteral("2026-12-12 10:05:00"));
    return {size, reply(full, QStringLiteral("1")), reply(changed, QStringLiteral("2"))};
}

struct Refresh
{
    double applied = 0; // the refresh less the time the same reply takes to be read alone
    double repaint = 0; // the repaint it left pending
    bool wroteSettings = false;
};

// The settings file as a refresh must leave it: its bytes and its time.
struct FileState
{
    QByteArray bytes;
    QDateTime time;
    bool operator==(const FileState &) const = default;
};

FileState fileState(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return {f.readAll(), f.fileTime(QFileDevice::FileModificationTime)};
}

// Stamped an hour back, so that a write within the file system's time step shows.
void stampInThePast(const QString &path)
{
    QFile f(path);
    if (f.open(QIODevice::ReadWrite))
        f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
}

// A board loaded in full, then one timed refresh of the changed orders.
Refresh applyOnce(FakeServiceServer &server, const Replies &r, std::unique_ptr<TFRM_ORD> &board)
{
    board = std::make_unique<TFRM_ORD>();
    board->proc_Load_Grid();
    board->resize(1600, 900);
    board->show();
    server.setReply(kReq, r.full);
    board->proc_Load_Order();
    QCoreApplication::processEvents();
    server.setReply(kReq, r.changed);
    stampInThePast(gIni->FileName());
    const FileState settings = fileState(gIni->FileName());
    QElapsedTimer t;
    t.start();
    board->proc_Load_Order();
    const double refresh = t.nsecsElapsed() / 1e6;
    t.restart();
    QCoreApplication::processEvents();
    const double repaint = t.nsecsElapsed() / 1e6;
    const bool wroteSettings = !(fileState(gIni->FileName()) == settings);
    // The completed fifth leaves the live grid; the requested one comes back through the merge.
    const int completed = kChanged / 2 / 5;
    if (board->CTV_MAIN->recordCount() != r.size + kChanged / 2 - completed ||
        board->CTV_MAIN_COMP->recordCount() != completed || board->FReactions.slPrint.size() != kChanged / 2 + 2 * completed ||
        board->gsSyncDate != QLatin1String("2")) {
        std::fprintf(stderr, "board of %d: %d records after the refresh\n", r.size, board->CTV_MAIN->recordCount());
        std::exit(1);
    }
    t.restart();
    func_SendRecvReplies(gTcpClient, kReq, QStringLiteral("ADM5"), gsSep, QStringLiteral("3000"), 30000);
    return {refresh - t.nsecsElapsed() / 1e6, repaint, wroteSettings};
}

// The busy office: each live order's place holds its number and its step;
// the branch's riders come with the dispatch lists.
class Office
{
public:
    static constexpr int kOrders = 10000;
    static constexpr int kRiders = 300;
    static constexpr const char *kRider = "W00001";

    Office()
    {
        for (int n = 0; n < kOrders; ++n)
            m_slots.append({n, n % 4});
        m_serial = kOrders;
    }
    QList<FakeFrame> full() const
    {
        QStringList rows;
        for (const Slot &s : m_slots)
            rows << officeRow(s.order, s.step, stamp(0));
        return reply(rows, QStringLiteral("1"));
    }
    // The next 500 places moved one step on, as the sample server moves them.
    QList<FakeFrame> moves(int round)
    {
        QStringList rows;
        for (int i = 0; i < kChanged; ++i) {
            Slot &s = m_slots[m_next];
            m_next = (m_next + 1) % m_slots.size();
            if (s.step < 3) {
                rows << officeRow(s.order, ++s.step, stamp(round));
                continue;
            }
            rows << officeRow(s.order, 4, stamp(round));
            s = {m_serial++, 0};
            rows << officeRow(s.order, 0, stamp(round));
        }
        return reply(rows, QString::number(round + 1));
    }
    // The rider list of a poll: every rider of the branch, as the sample
    // server sends it each time, those at work a little further on.
    static QList<FakeFrame> riders(int poll)
    {
        QJsonArray rows;
        for (int r = 0; r <= kRiders; ++r) {
            const bool atWork = r % 5 != 3;
            const double step = atWork ? poll % 160 : 0;
            const QString code =
                r == 0 ? QLatin1String(kRider) : QStringLiteral("W%1").arg(r + 1, 5, 10, QLatin1Char('0'));
            const QStringList c{code, QStringLiteral("H0001"), QStringLiteral("B000001"),
                                QStringLiteral("S%1").arg(r % kStores, 6, 10, QLatin1Char('0')),
                                atWork ? QStringLiteral("0001") : QStringLiteral("0004"), QStringLiteral("1"),
                                QString::number(30000 + 1000 * r), QStringLiteral("10000"), QString(),
                                QString::number(37.5665 + 0.0001 * step, 'f', 6),
                                QString::number(126.978 + 0.000075 * step, 'f', 6), QStringLiteral("배송 %1").arg(r),
                                QString(), QStringLiteral("0104%1").arg(r, 7, 10, QLatin1Char('0')),
                                QStringLiteral("0104%1").arg(r, 7, 10, QLatin1Char('0')), QStringLiteral("Y"),
                                QStringLiteral("0"), QString::number(1 + r % 3), QString::number(10 + r),
                                QString::number(45 + 4 * r), QStringLiteral("3.5"), QStringLiteral("5")};
            QJsonObject o;
            for (int k = 0; k < c.size(); ++k)
                o.insert(QStringLiteral("C_%1").arg(k), c.at(k));
            rows.append(o);
        }
        QJsonObject o{{"OUT_CODE", "1"}, {"OUT_MSG", ""}, {"OUT_VAL", QString::number(poll)}, {"OUT_ROW1", rows}};
        return FakeServiceServer::pages({QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact))});
    }
    // The cash refresh: every store's balance and last contact.
    static QList<FakeFrame> cash(int poll)
    {
        QStringList rows;
        const QString contact = QStringLiteral("11%1%2")
                                    .arg(poll / 60 % 60, 2, 10, QLatin1Char('0'))
                                    .arg(poll % 60, 2, 10, QLatin1Char('0'));
        for (int s = 0; s < kStores; ++s)
            rows << QStringList{QStringLiteral("3"), QStringLiteral("S%1").arg(s, 6, 10, QLatin1Char('0')),
                                QStringLiteral("1"), QString::number(100000 + s), QStringLiteral("0"), QString(),
                                QStringLiteral("0"), QStringLiteral("N"), QStringLiteral("0"), contact}
                        .join(gsSep);
        QJsonObject o{{"OUT_CODE", "1"}, {"OUT_MSG", ""}, {"OUT_VAL", QString::number(poll)}};
        o.insert(QStringLiteral("OUT_ROW2"), QJsonArray::fromStringList(rows));
        return FakeServiceServer::pages({QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact))});
    }

private:
    struct Slot
    {
        int order;
        int step;
    };
    static QString stamp(int round)
    {
        return QStringLiteral("2026-12-12 %1:%2:00")
            .arg(11 + round / 60, 2, 10, QLatin1Char('0'))
            .arg(round % 60, 2, 10, QLatin1Char('0'));
    }
    static QString officeRow(int n, int step, const QString &stamp)
    {
        static const QStringList kSteps{QStringLiteral("1001"), QStringLiteral("2001"), QStringLiteral("3001"),
                                        QStringLiteral("3003"), QStringLiteral("4001")};
        return row(n, kSteps.at(step), stamp, step >= 2 ? QLatin1String(kRider) : QString());
    }
    QList<Slot> m_slots;
    int m_next = 0;
    int m_serial = 0;
};

// A tick's hold of the window.
struct Tick
{
    double ms = 0;    // on the clock
    double cpuMs = 0; // the window's thread's own processor time
    double ownMs = 0; // ... and its time asleep in waits of its own
};

// The office between two ticks: the window runs what a tick left for later
// (its receipts go half a second after the refresh), as it does in the three
// seconds between ticks, so that none of it falls into the next tick.
void between()
{
    QEventLoop loop;
    QTimer::singleShot(700, &loop, &QEventLoop::quit);
    loop.exec();
}

// The window's hold of one 3 s tick of the board, as the user feels it: the
// tick's every request, in the tick's order (the rider-centred screen's
// riders and orders, the order-centred screen's riders, the board's orders,
// the cash), each reply read and applied, and the repaint it leaves. Input
// waits for all of it: the tick lets only the window's other events through
// between its requests.
Tick officeTick(FakeServiceServer &server, TFRM_ORD &board, const QList<FakeFrame> &orders, int poll,
               const channel_testing::AsleepMeter &asleep)
{
    between();
    // The two dispatch screens' feeds ask the same codes: queued in the tick's order.
    const auto queue = [&server](const QString &code, const QList<FakeFrame> &frames) {
        FakeReply r;
        r.frames = frames;
        server.queueReply(code, r);
    };
    const QList<FakeFrame> riders = Office::riders(poll);
    queue(QStringLiteral("CSDVRY"), riders);
    queue(kReq, orders);
    queue(QStringLiteral("CSDVRY"), riders);
    queue(kReq, orders);
    queue(kReq, Office::cash(poll));
    server.clearRequests();
    // The tick that refreshes: the third of the one-second timer's.
    board.TMR_SEARCH_Tag = 2;
    QElapsedTimer t;
    t.start();
    const double cpu = bench::threadCpuMs();
    const qint64 asleepUs = asleep.asleepUs();
    board.TMR_SEARCHTimer();
    QCoreApplication::processEvents();
    const double cpuMs = bench::threadCpuMs() - cpu;
    const Tick tick{t.nsecsElapsed() / 1e6, cpuMs, cpuMs + (asleep.asleepUs() - asleepUs) / 1e3};
    // The benchmark ticks by itself. The elapsed-time timer that the refresh
    // starts (a repaint of turned rows each second, a recount of the whole
    // board each ten) holds the window on its own, not as part of the tick
    // (the recount is measured above): left out, so that the quicker ticks of
    // the benchmark never meet it.
    board.TMR_SEARCH->stop();
    board.TMR_PASS_TIME->stop();
    const QStringList asked = server.requestCodes();
    const QStringList expected{QStringLiteral("CSDVRY"), kReq, QStringLiteral("CSDVRY"), kReq, kReq};
    if (asked != expected) {
        std::fprintf(stderr, "busy office: the tick asked %s\n", qPrintable(asked.join(QLatin1Char(' '))));
        std::exit(1);
    }
    return tick;
}

// The busy office's ticks: a full load first, then ticks of 500 orders moving.
QList<Tick> officeTicks(FakeServiceServer &server, int ticks)
{
    gUserInfo.BR_DVRY_YN = QStringLiteral("Y");
    gUserInfo.HD = QStringLiteral("H0001");
    gbConnected = true;
    gbBaseDataReady = true;
    Office office;
    TFRM_ORD board;
    board.proc_Load_Grid();
    board.resize(1600, 900);
    board.show();
    // Both dispatch screens open on the branch, as in an office that dispatches.
    board.FSELECT_HD_CODE = QStringLiteral("H0001");
    board.FSELECT_BR_CODE = QStringLiteral("B000001");
    board.FSELECT_WK_CONTROL_HD_CODE = QStringLiteral("H0001");
    board.FSELECT_WK_CONTROL_BR_CODE = QStringLiteral("B000001");
    board.FB_WK_CONTROL_RESET = false;
    board.FB_WK_CONTROL_RESET_O = false;
    const channel_testing::AsleepMeter asleep;
    officeTick(server, board, office.full(), 0, asleep);
    QList<Tick> out;
    for (int round = 1; round <= ticks; ++round)
        out << officeTick(server, board, office.moves(round), round, asleep);
    const int counted = gWorkInfoO.value(0).WK_3001_CNT + gWorkInfoO.value(0).WK_3003_CNT;
    if (board.CTV_MAIN->recordCount() != Office::kOrders || counted != Office::kOrders / 2
        || gWorkInfoO.size() != Office::kRiders + 1) {
        std::fprintf(stderr, "busy office: %d live orders, %d on the rider, %lld riders\n",
                     board.CTV_MAIN->recordCount(), counted, static_cast<long long>(gWorkInfoO.size()));
        std::exit(1);
    }
    gbConnected = false;
    return out;
}

// The medians of a board size's rounds: the whole refresh and its parts.
struct Medians
{
    double total, applied, repaint;
};

Medians medians(const QList<Refresh> &rounds)
{
    QList<double> total, applied, repaint;
    for (const Refresh &r : rounds) {
        total << r.applied + r.repaint;
        applied << r.applied;
        repaint << r.repaint;
    }
    return {median(total), median(applied), median(repaint)};
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    proc_SetUpProcess(); // as the program starts
    QApplication app(argc, argv);
    QTemporaryDir home;
    bench::useHome(home);
    gsLanguage = QStringLiteral("0001");
    gsDeviceCode = QStringLiteral("CA6");
    gsVersionText = QStringLiteral("1.1.67");
    gUserInfo.ID = QStringLiteral("bench");
    gUserInfo.USER_TYPE_CD = QStringLiteral("5000");
    gUserInfo.BR = QStringLiteral("B000001");
    QStringList codes;
    for (int s = 0; s < kStores; ++s)
        codes << QStringLiteral("S%1").arg(s, 6, 10, QLatin1Char('0'));
    gStList = QList<TST_LIST>(kStores);
    gslStCode = codes;

    // One automatic printer for new, requested and completed orders, and
    // every alert wanted: the reactions are collected and handed over as in
    // the office, to a printer and a player that do nothing.
    gPrintSet[0].USE_YN = true;
    gPrintSet[0].PRT_TYPE = QStringLiteral("0");
    gPrintSet[0].PRT_ST_1001 = gPrintSet[0].PRT_ST_2001 = gPrintSet[0].PRT_ST_4001 = QStringLiteral("1");
    gPrintOrder = [](const QString &, int, const QList<int> &, bool) {};
    FakeSoundPlayer sounds;
    setSoundPlayer(&sounds);
    gUserSet.MuteSound = QStringLiteral("0");
    gUserSet.Alam_1001 = gUserSet.Alam_3001 = gUserSet.Alam_3003 = gUserSet.Alam_4001 = QStringLiteral("1");
    gUserInfo.DATA_STATUS = QStringLiteral("1");

    // A settings file with an office's column layout: a caption hidden in the
    // settings, the order and widths of both lists kept.
    gsIniPath = home.path() + QStringLiteral("/QORVORT_env.ini");
    gIni = new IniFile(gsIniPath);
    gIni->WriteString(QStringLiteral("ORD_COLUMN"), QStringLiteral("상품명"), QStringLiteral("0"));
    {
        TFRM_ORD first;
        first.proc_Load_Grid();
        first.proc_Save_Grid();
        first.proc_Save_Grid_Comp();
    }

    FakeServiceServer server;
    if (!bench::startConnectedService(server))
        return 1;

    // The sizes take turns within each round, so that a busy machine slows
    // them alike and the ratio compares like with like.
    const Replies small = replies(1000), big = replies(10000);
    const int rounds = bench::rounds(kRounds);
    QList<Refresh> applySmall, applyLarge;
    std::unique_ptr<TFRM_ORD> large;
    for (int round = 0; round < rounds; ++round) {
        std::unique_ptr<TFRM_ORD> board;
        applySmall << applyOnce(server, small, board);
        applyLarge << applyOnce(server, big, large);
    }
    const double rss = bench::residentMb();
    int settingsWrites = 0;
    for (const QList<Refresh> *size : {&applySmall, &applyLarge})
        for (const Refresh &r : *size)
            settingsWrites += r.wroteSettings ? 1 : 0;

    // One keystroke of the store-name search on the 10,000-order board: the
    // board's own filtering (a changed input rebuilds the criteria of both
    // grids, then the recount of the rows shown), the repaint it leaves pending.
    GridView *grid = large->CTV_MAIN;
    QList<double> filter;
    int shown = 0;
    for (int round = 0; round < rounds; ++round) {
        large->CTE_CU_NAME->setText(round % 2 ? QStringLiteral("치킨 1") : QStringLiteral("치킨 12"));
        QElapsedTimer t;
        t.start();
        large->proc_Filter();
        QCoreApplication::processEvents();
        shown = grid->rowCountShown();
        filter << t.nsecsElapsed() / 1e6;
    }
    // The recount alone, over every order of the board shown (the part of
    // each refresh that grows with the board, not with the change).
    large->CTE_CU_NAME->clear();
    large->proc_Filter();
    QList<double> recount;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer t;
        t.start();
        large->proc_Chk_Cnt();
        recount << t.nsecsElapsed() / 1e6;
    }
    const int recounted = grid->rowCountShown();
    // The search took: some orders shown, not all.
    if (shown == 0 || shown == grid->recordCount()) {
        std::fprintf(stderr, "filter keystroke: %d of %d orders shown\n", shown, grid->recordCount());
        return 1;
    }
    large.reset();
    const QList<Tick> ticks = officeTicks(server, qMax(rounds, 20));
    QList<double> office, officeCpu, officeOwn;
    for (const Tick &t : ticks) {
        office << t.ms;
        officeCpu << t.cpuMs;
        officeOwn << t.ownMs;
    }
    const double officeLongest = *std::max_element(office.cbegin(), office.cend());
    const double officeCpuLongest = *std::max_element(officeCpu.cbegin(), officeCpu.cend());
    const double officeOwnLongest = *std::max_element(officeOwn.cbegin(), officeOwn.cend());
    delete std::exchange(gIni, nullptr);
    setSoundPlayer(nullptr);
    proc_FreeTcpClient(gTcpClient);

    const Medians s1 = medians(applySmall), s10 = medians(applyLarge);
    const double ratio = s10.applied / s1.applied;
    const double filterMs = median(filter);
    std::printf("refresh of %d changed orders (half new, half in a new state, with the ready merge, the "
                "completed list and the reactions) once the reply is read, with its repaint; medians of %d\n",
                kChanged, rounds);
    std::printf("  %-16s %9s %9s %9s\n", "", "total ms", "refresh", "repaint");
    std::printf("  %-16s %9.1f %9.1f %9.1f\n", "board of  1,000:", s1.total, s1.applied, s1.repaint);
    std::printf("  %-16s %9.1f %9.1f %9.1f\n", "board of 10,000:", s10.total, s10.applied, s10.repaint);
    std::printf("  ratio 10,000 / 1,000 (refresh): %.2f\n", ratio);
    std::printf("filter keystroke on 10,000 orders: %.1f ms (%d shown)\n", filterMs, shown);
    std::printf("recount of the board with %d orders shown: %.1f ms\n", recounted, median(recount));
    std::printf("resident memory with 10,000 orders on the board: %.0f MB\n", rss);
    std::printf("refreshes that wrote the settings file: %d of %lld\n", settingsWrites,
                static_cast<long long>(applySmall.size() + applyLarge.size()));

    std::printf("busy office of 10,000 live orders, 500 moving, %d riders: the window's hold per 3 s tick "
                "(both dispatch screens' riders and orders, the board's orders, the cash) over %lld ticks\n",
                Office::kRiders + 1, static_cast<long long>(office.size()));
    std::printf("  %-28s %9s %9s\n", "", "median", "longest");
    std::printf("  %-28s %9.1f %9.1f\n", "on the clock, ms:", median(office), officeLongest);
    std::printf("  %-28s %9.1f %9.1f\n", "window's own hold, ms:", median(officeOwn), officeOwnLongest);
    std::printf("  %-28s %9.1f %9.1f\n", "  of it its work, ms:", median(officeCpu), officeCpuLongest);

    std::printf("\n");
    bench::Targets targets;
    targets.atMost("refresh-10000", s10.applied, 16);
    targets.atMost("ratio", ratio, 1.3);
    targets.atMost("filter", filterMs, 30);
    targets.atMost("memory-mb", rss, 200);
    targets.atMost("settings-writes", settingsWrites, 0);
    targets.atMost("office-tick-longest", officeOwnLongest, 100);
    return targets.finish();
}
