// Base-data load after login at the size of a large network: the real load
// procedures, in the order the start-up runs them, against the fake service
// server filled with generated data (several head offices, branches and
// delivery types; two delivery-list rows, two goods groups and two telephone
// numbers per store) at 1,000 / 300, 3,000 / 1,000 and 6,000 / 2,000 stores /
// riders. Prints each load's time, its share of the total and, for each load,
// the time of reading its reply off the wire alone (medians of 5), then the
// ratio 6,000 / 3,000 of the totals. Then login to board: the program's own
// start-up after an accepted login, in its order (its windows and devices, the
// base-data load, the board in front, the notices and messages), each round
// in a fresh program folder with the program's windows made anew, the first
// round and the median, with the processor time the program itself spent from
// the accepted login to the main window shown and painted with the board (the
// window's thread, where all of the start-up runs; the fake server's thread is
// left out, and so is the web engine, faked here as in the tests), then the
// processor time of what the board's idle time makes for the first showings
// and the first showings themselves. Last it
// checks the targets: the load at 6,000 stores within 0.5 s, the ratio at most
// 2.3, no load above 40% of the total beyond its wire read, login to board at
// 6,000 stores within 0.3 s and its processor time within 0.4 s, and each first
// showing (설정, 가맹점, 상품) at 6,000 stores within 0.2 s; exit 1 when one is
// missed. Not a test: run it by hand, from an optimised build
// (tools/run builds one into build-release).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "BenchKit.h"
#include "foundation/RunConfig.h"
#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "foundation/ufunc_system.h"
#include "login/CONFIGU.h"
#include "main/MainAddr.h"
#include "main/MainHosting.h"
#include "main/MainLogin.h"
#include "main/MainLoads.h"
#include "main/MainStart.h"
#include "main/MainU.h"
#include "orders/ORDU.h"
#include "platform/CidDevice.h"
#include "platform/ProcessControl.h"
#include "platform/RemoteSupport.h"
#include "platform/SoundPlayer.h"
#include "support/ChannelTestKit.h"
#include "support/FakeBrowser.h"
#include "support/FakeDevices.h"
#include "support/FakeLoginLayers.h"
#include "support/FakeMainLayers.h"
#include "support/FakePlatform.h"
#include "support/FakePrinters.h"
#include "support/FakeServiceServer.h"
#include "support/ProgramForms.h"
#include "support/TestEnv.h"

namespace {

constexpr int kRounds = 5;
constexpr int kPageRows = 3000;   // the page count the loads ask for
constexpr int kHeadOffices = 4;
constexpr int kBranchesPerHead = 8;

struct Scale
{
    int stores;
    int riders;
};

QString code(const char *prefix, int n, int width)
{
    return QLatin1String(prefix) + QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
}

QString branchCode(int b) { return code("B", b + 1, 6); }
QString headCode(int b) { return code("H", b / kBranchesPerHead + 1, 4); }
QString typeCode(int b) { return QString::number(1001 + b); }
QString storeCode(int s) { return code("S", s + 1, 6); }
QString riderCode(int r) { return code("W", r + 1, 5); }

QJsonValue fieldText(const QStringList &fields)
{
    return fields.join(gsSep) + gsSep;
}

// The rows of one reply split into pages of kPageRows.
QList<FakeFrame> paged(const QJsonArray &rows, const QString &outVal = QString())
{
    QStringList pages;
    for (qsizetype first = 0; first < rows.size() || first == 0; first += kPageRows) {
        QJsonArray chunk;
        for (qsizetype i = first; i < std::min<qsizetype>(rows.size(), first + kPageRows); ++i)
            chunk.append(rows.at(i));
        QJsonObject page{{QStringLiteral("OUT_CODE"), QStringLiteral("1")},
                         {QStringLiteral("OUT_MSG"), QString()},
                         {QStringLiteral("OUT_VAL"), outVal},
                         {QStringLiteral("OUT_ROW1"), chunk}};
        pages << QString::fromUtf8(QJsonDocument(page).toJson(QJsonDocument::Compact));
        if (rows.isEmpty())
            break;
    }
    return FakeServiceServer::pages(pages);
}

QJsonValue cols(const QStringList &c)
{
    return channel_testing::columnObjectRow(c);
}

using Replies = QHash<QString, QList<FakeFrame>>;

// Every reply of the load sequence for one size of network, by request code.
Replies repliesFor(const Scale &scale)
{
    Replies replies;
    const int branches = kHeadOffices * kBranchesPerHead;

    QJsonArray codes;
    for (const char *sy : {"O8", "O3", "O7", "O1", "O4", "WA", "MT", "CT", "UT", "VT"})
        for (int i = 1; i <= 4; ++i)
            codes.append(fieldText({QLatin1String(sy), QString(), QString::number(1000 + i), QStringLiteral("코드 %1").arg(i),
                                    QString(), QString(), QString(), QString(), QStringLiteral("1"), QStringLiteral("1"),
                                    QString()}));
    replies.insert(QStringLiteral("CS00_01_V01"), paged(codes));

    QJsonArray heads;
    for (int h = 0; h < kHeadOffices; ++h)
        heads.append(cols({code("H", h + 1, 4), QStringLiteral("본사 %1").arg(h + 1), QStringLiteral("0212340000"),
                           QStringLiteral("5000000"), QStringLiteral("1"), QStringLiteral("088"),
                           QStringLiteral("110-000-000001"), QStringLiteral("신한은행")}));
    replies.insert(QStringLiteral("CS00_02_V01"), paged(heads));

    QJsonArray brs;
    for (int b = 0; b < branches; ++b)
        brs.append(cols({branchCode(b), QStringLiteral("지사 %1").arg(b + 1), QStringLiteral("0212341111"),
                         QStringLiteral("1500000"), QStringLiteral("1"), typeCode(b), QStringLiteral("088"),
                         QStringLiteral("110-123-456789"), QStringLiteral("신한은행"), headCode(b)}));
    replies.insert(QStringLiteral("CS00_03_V01"), paged(brs));

    // Two delivery types per store: its own branch's and a neighbour's.
    QJsonArray dvry, stores, groups, tels;
    for (int s = 0; s < scale.stores; ++s) {
        const int b = s % branches;
        for (int t : {b, (b + 1) % branches})
            dvry.append(cols({storeCode(s), typeCode(t), QStringLiteral("배송 %1").arg(t), branchCode(t),
                              QStringLiteral("1000"), QStringLiteral("500"), QStringLiteral("N"), QStringLiteral("0"),
                              QString(), QString(), QStringLiteral("0212341111")}));
        QStringList f(37);
        f[0] = storeCode(s);
        f[1] = QStringLiteral("가게 %1").arg(s + 1);
        f[2] = QStringLiteral("02%1").arg(s + 10000000);
        f[3] = QStringLiteral("120000");
        f[4] = QStringLiteral("0");
        f[6] = QStringLiteral("1");
        f[7] = QStringLiteral("37.5665");
        f[8] = QStringLiteral("126.9780");
        f[9] = QStringLiteral("20");
        f[10] = typeCode(b);
        f[15] = QStringLiteral("가게");
        f[16] = QStringLiteral("N");
        f[23] = QStringLiteral("32");
        f[28] = headCode(b);
        f[29] = branchCode(b);
        f[31] = QStringLiteral("서울특별시");
        f[32] = QStringLiteral("중구");
        f[33] = QStringLiteral("세종대로 110");
        stores.append(fieldText(f));
        groups.append(cols({storeCode(s), QString::number(2 * s + 1), QStringLiteral("주방"), QStringLiteral("1"),
                            QStringLiteral("5")}));
        groups.append(cols({storeCode(s), QString::number(2 * s + 2), QStringLiteral("음료"), QStringLiteral("1"),
                            QStringLiteral("1")}));
        tels.append(fieldText({storeCode(s), QStringLiteral("02-%1").arg(s + 10000000)}));
        tels.append(fieldText({storeCode(s), QStringLiteral("010-%1").arg(s + 20000000)}));
    }
    replies.insert(QStringLiteral("CS00_08_V01"), paged(dvry));
    replies.insert(QStringLiteral("CS00_04_V02"), paged(stores));
    replies.insert(QStringLiteral("CS00_05_V01"), paged(groups));
    replies.insert(QStringLiteral("CS00_14_V01"), paged(tels));
    replies.insert(QStringLiteral("CS00_12_V01"), paged({}));

    QJsonArray wkTels, riders;
    for (int r = 0; r < scale.riders; ++r) {
        const int b = r % branches;
        wkTels.append(fieldText({riderCode(r), QStringLiteral("010-%1").arg(r + 30000000), headCode(b), branchCode(b)}));
        riders.append(cols({riderCode(r), headCode(b), branchCode(b), storeCode(r % scale.stores), QStringLiteral("0001"),
                            QStringLiteral("1"), QStringLiteral("10000"), QStringLiteral("0"), QString(),
                            QStringLiteral("37.5665"), QStringLiteral("126.9780"), QStringLiteral("기사 %1").arg(r + 1),
                            QString(), QString(), QStringLiteral("01030000000"), QStringLiteral("Y"), QString(),
                            QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                            QStringLiteral("0")}));
    }
    replies.insert(QStringLiteral("CS00_15_V01"), paged(wkTels));
    replies.insert(QStringLiteral("CSDVRY"), paged(riders, QStringLiteral("20240101000000")));

    QJsonArray shares;
    for (int b = 0; b + 1 < branches; ++b)
        shares.append(cols({QStringLiteral("S"), typeCode(b), typeCode(b + 1), QStringLiteral("60")}));
    replies.insert(QStringLiteral("CS00_09_V01"), paged(shares));

    replies.insert(QStringLiteral("CS00_10_V01"),
                    paged({cols({QStringLiteral("MAPGUBUN"), QStringLiteral("MAP"), QStringLiteral("1"), QString(),
                                 QString(), QStringLiteral("1")}),
                           cols({QStringLiteral("CAURL"), QStringLiteral("MAIN_HOME"),
                                 QStringLiteral("http://127.0.0.1/home.html"), QString(), QString(),
                                 QStringLiteral("1")})}));
    return replies;
}

struct Step
{
    const char *name;
    const char *request;
    std::function<void()> run;
};

// The server loads of the start-up, in its order (the address files are
// local and left out).
QList<Step> steps()
{
    return {
        {"common codes", "CS00_01_V01", proc_Load_ComCode},
        {"head offices", "CS00_02_V01", proc_Load_HdList},
        {"branches", "CS00_03_V01", proc_Load_BrList},
        {"delivery list", "CS00_08_V01", proc_Load_DvryList},
        {"stores", "CS00_04_V02", proc_Load_StList},
        {"print groups", "CS00_05_V01", proc_Load_GrpPrint},
        {"system places", "CS00_12_V01", proc_Sys_Addr},
        {"store tels", "CS00_14_V01", proc_Load_StTel},
        {"rider tels", "CS00_15_V01", proc_Load_WkTel},
        {"share groups", "CS00_09_V01", proc_Load_ShareGroup},
        {"board riders", "CSDVRY", [] { FRM_ORD->proc_Dvry_List(); }},
        {"config codes", "CS00_10_V01", proc_Load_ConfigCode},
    };
}

// The logged-in user: a head office (kind 7) of H0001 managing type 1001.
void setUser()
{
    channel_testing::setSampleIdentity();
    gUserInfo.USER_TYPE_CD = QStringLiteral("7000");
    gUserInfo.HD = QStringLiteral("H0001");
    gUserInfo.MNG_DVRY_TYPE_CD = QStringLiteral("1001");
}

void startRound()
{
    proc_ClearGlobals();
    gsl_Out_DVRY.clear();
    setUser();
    delete FRM_ORD;
    FRM_ORD = new TFRM_ORD;
}

using bench::median;

double ms(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

struct Times
{
    QList<QList<double>> load, wire; // per step, one figure a round
    QList<double> totals;
};

// One start-up at one size: empty lists and a fresh board (not timed), then
// each load, then the same replies read off the wire alone.
void runRound(FakeServiceServer &server, const Replies &replies, const Scale &scale, Times &times)
{
    for (auto it = replies.begin(); it != replies.end(); ++it)
        server.setReply(it.key(), it.value());
    const QList<Step> all = steps();
    times.load.resize(all.size());
    times.wire.resize(all.size());
    startRound();
    double total = 0;
    for (qsizetype i = 0; i < all.size(); ++i) {
        QElapsedTimer t;
        t.start();
        all.at(i).run();
        const double took = ms(t);
        times.load[i] << took;
        total += took;
    }
    times.totals << total;
    if (gslStCode.size() != scale.stores || gStTelList.size() != 2 * scale.stores
        || gWkTelList.size() != scale.riders) {
        std::fprintf(stderr, "loaded %lld stores, %lld store numbers, %lld rider numbers\n",
                     qint64(gslStCode.size()), qint64(gStTelList.size()), qint64(gWkTelList.size()));
        std::exit(1);
    }
    for (qsizetype i = 0; i < all.size(); ++i) {
        QElapsedTimer t;
        t.start();
        func_SendRecvReplies(gTcpClient, QLatin1String(all.at(i).request), QStringLiteral("ADM1"), gsSep,
                             QString::number(kPageRows), 30000);
        times.wire[i] << ms(t);
    }
}

// ---- login to board -----------------------------------------------------------------

// A fresh program folder and the layers every test installs, so that the
// start-up touches no sound, caller-ID box, printer, process, remote-support
// tool or web engine of the machine. Asking for them here also makes their
// files, which install them when the environment is reset, part of this
// program; false when one is not in place.
bool useTestLayers()
{
    testing_support::resetEnvironment();
    setBrowserMaker(&testing_support::fakeBrowsers());
    testing_support::recordingPages();
    return dynamic_cast<FakeProcessControl *>(&processControl()) && &soundPlayer() == &testing_support::fakeSounds()
           && &cidDevice() == &testing_support::fakeCidDevice() && remoteSupport() == &login_testing::fakeRemote();
}

struct BoardTimes
{
    // One figure a round: the start-up's steps up to its timer (windows,
    // devices), then the load with the board in front, then the whole.
    QList<double> windows, baseData, total;
    // The window's thread's processor time from the accepted login to the
    // main window shown and painted.
    QList<double> cpu;
    // The processor time of what the program makes at its idle time after
    // the board (before any click), for the first showings.
    QList<double> idle;
    // The first showing of the screens a user opens after the login, from
    // the click to the screen laid out and painted.
    QList<double> config, storeInfo, product;
};

// From a top button's click to its screen shown, laid out and painted.
double firstVisit(const std::function<void()> &click)
{
    QElapsedTimer clock;
    clock.start();
    click();
    QCoreApplication::sendPostedEvents();
    FRM_MAIN->grab();
    return ms(clock);
}

// One start-up after an accepted login at one size. Not timed: a fresh program
// folder, the program's windows as they stand before the login. Timed from the
// accepted login: the start-up's steps in their order, the load run at once
// where its timer would fire (the timer's fixed wait of 200 ms is no work and
// is left out), the board in front (the step before the notices), the notices
// and the messages.
void runLoginToBoard(FakeServiceServer &server, const Replies &replies, const Scale &scale, BoardTimes &times)
{
    if (!useTestLayers()) {
        std::fprintf(stderr, "the test layers are not in place\n");
        std::exit(1);
    }
    // The globals of a first start.
    proc_ClearGlobals();
    gsCopyDataServerName = testing_support::programDir() + QStringLiteral("copydata.sock");
    for (auto it = replies.begin(); it != replies.end(); ++it)
        server.setReply(it.key(), it.value());
    gsl_Out_DVRY.clear();
    proc_ProgramEntry();
    // Fired by hand below: it must not fire while the start-up lets events through.
    FRM_MAIN->tmr_Initialization->setInterval(600000);

    QElapsedTimer clock;
    double cpuAtLogin = 0;
    double boardShown = -1;
    // The login's end: the user known and the shared connection made.
    testing_support::ScopedHook login(gLoginStep, [&] {
        setUser();
        gsSvrHost = QStringLiteral("127.0.0.1");
        giSvrPort = server.port();
        if (gConnectServer)
            gConnectServer();
        if (!gbConnected) {
            std::fprintf(stderr, "cannot connect to the fake server\n");
            std::exit(1);
        }
        clock.start();
        cpuAtLogin = bench::threadCpuMs();
        return true;
    });
    testing_support::ScopedHook steps(gBaseDataStepHook, [&](const QString &step) {
        if (step == QLatin1String("proc_Notice_Info"))
            boardShown = ms(clock);
    });
    FRM_MAIN->FormShow();
    const double windows = ms(clock);
    if (!FRM_MAIN->tmr_Initialization->isActive()) {
        std::fprintf(stderr, "the start-up did not reach its timer\n");
        std::exit(1);
    }
    FRM_MAIN->tmr_Initialization->stop();
    FRM_MAIN->tmr_InitializationTimer();
    const double total = ms(clock);
    if (gslStCode.size() != scale.stores || gWkTelList.size() != scale.riders || boardShown < 0) {
        std::fprintf(stderr, "start-up loaded %lld stores, %lld rider numbers\n%s\n", qint64(gslStCode.size()),
                     qint64(gWkTelList.size()), qPrintable(channel_testing::dailyLog().right(3000)));
        std::exit(1);
    }
    FRM_MAIN->show();
    FRM_MAIN->grab();
    times.cpu << bench::threadCpuMs() - cpuAtLogin;
    times.windows << windows;
    times.baseData << boardShown - windows;
    times.total << total;
    const double idleAt = bench::threadCpuMs();
    FRM_MAIN->proc_PrepareFirstVisits();
    times.idle << bench::threadCpuMs() - idleAt;
    times.config << firstVisit([] { FRM_MAIN->cxButton7Click(); });
    // This PC's ports and printers come from a worker after the showing;
    // they are in before the next screen (not timed).
    if (!QTest::qWaitFor([] { return FRM_CONFIG->devicesListed(); }, 30000)) {
        std::fprintf(stderr, "the ports and printers were not listed\n");
        std::exit(1);
    }
    times.storeInfo << firstVisit([] { FRM_MAIN->btnMainTopMyInfoClick(); });
    times.product << firstVisit([] { FRM_MAIN->btnMainTopProductClick(); });
    testing_support::deleteForms();
    proc_FreeTcpClient(gTcpClient);
}

struct BoardReport
{
    QList<double> totals, cpu; // medians at each size
};

// Prints the login-to-board table; gives the median total and processor time at each size.
BoardReport reportBoard(const QList<Scale> &scales, const QList<BoardTimes> &times)
{
    std::printf("\nlogin to board (start-up after the login, its timer's wait left out; CPU: the program's\n"
                "own processor time to the main window painted, fake server and web engine left out)\n");
    std::printf("  %-16s %12s %16s %10s %10s %10s\n", "stores / riders", "windows ms", "load+board ms", "total ms",
                "first ms", "CPU ms");
    BoardReport r;
    for (qsizetype i = 0; i < scales.size(); ++i) {
        const BoardTimes &t = times.at(i);
        const QString size = QStringLiteral("%1 / %2").arg(scales.at(i).stores).arg(scales.at(i).riders);
        std::printf("  %-16s %12.1f %16.1f %10.1f %10.1f %10.1f\n", qPrintable(size), median(t.windows),
                    median(t.baseData), median(t.total), t.total.first(), median(t.cpu));
        r.totals << median(t.total);
        r.cpu << median(t.cpu);
    }
    std::printf("\nfirst showing after the login (click to painted screen; idle: CPU of what the board's idle\n"
                "time makes for them beforehand)\n");
    std::printf("  %-16s %12s %12s %12s %12s\n", "stores / riders", "idle ms", "설정 ms", "가맹점 ms", "상품 ms");
    for (qsizetype i = 0; i < scales.size(); ++i) {
        const BoardTimes &t = times.at(i);
        const QString size = QStringLiteral("%1 / %2").arg(scales.at(i).stores).arg(scales.at(i).riders);
        std::printf("  %-16s %12.1f %12.1f %12.1f %12.1f\n", qPrintable(size), median(t.idle), median(t.config),
                    median(t.storeInfo), median(t.product));
    }
    return r;
}

struct Report
{
    double total = 0;
    // The largest share of the total that a load takes beyond reading its reply.
    double stepShareBeyondWire = 0;
};

// Prints one size's table.
Report report(const Scale &scale, const Times &times)
{
    const QList<Step> all = steps();
    const double total = median(times.totals);
    std::printf("\n%d stores / %d riders\n", scale.stores, scale.riders);
    std::printf("  %-14s %-12s %9s %6s %9s\n", "load", "request", "ms", "share", "wire ms");
    Report r{total, 0};
    for (qsizetype i = 0; i < all.size(); ++i) {
        const double m = median(times.load.at(i));
        const double wire = median(times.wire.at(i));
        std::printf("  %-14s %-12s %9.1f %5.1f%% %9.1f\n", all.at(i).name, all.at(i).request, m,
                    total > 0 ? 100.0 * m / total : 0.0, wire);
        if (total > 0)
            r.stepShareBeyondWire = std::max(r.stepShareBeyondWire, 100.0 * (m - wire) / total);
    }
    std::printf("  %-14s %-12s %9.1f\n", "total", "", total);
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    proc_SetUpProcess(); // as the program starts
    QApplication app(argc, argv);
    QTemporaryDir home;
    bench::useHome(home);
    setUser();

    FakeServiceServer server;
    if (!bench::startConnectedService(server))
        return 1;

    const int rounds = bench::rounds(kRounds);
    std::printf("base-data load after login, medians of %d rounds\n", rounds);
    // The sizes take turns within each round, so that a busy machine slows
    // them alike and the ratio compares like with like.
    const QList<Scale> scales = {{1000, 300}, {3000, 1000}, {6000, 2000}};
    QList<Replies> replies;
    for (const Scale &scale : scales)
        replies << repliesFor(scale);
    QList<Times> times(scales.size());
    for (int round = 0; round < rounds; ++round)
        for (qsizetype i = 0; i < scales.size(); ++i)
            runRound(server, replies.at(i), scales.at(i), times[i]);
    QList<Report> reports;
    for (qsizetype i = 0; i < scales.size(); ++i)
        reports << report(scales.at(i), times.at(i));
    const double ratio = reports.at(2).total / reports.at(1).total;
    std::printf("\ntotal 6,000 / 3,000 stores: ratio %.2f (2.00 is linear)\n", ratio);

    delete FRM_ORD;
    FRM_ORD = nullptr;
    proc_FreeTcpClient(gTcpClient);

    // The same sizes taking turns again, each start-up from the program's entry.
    QList<BoardTimes> board(scales.size());
    for (int round = 0; round < rounds; ++round)
        for (qsizetype i = 0; i < scales.size(); ++i)
            runLoginToBoard(server, replies.at(i), scales.at(i), board[i]);
    const BoardReport boardReport = reportBoard(scales, board);
    proc_FreeCodeCombos();

    std::printf("\n");
    bench::Targets targets;
    targets.atMost("load-6000", reports.at(2).total, 500);
    targets.atMost("ratio", ratio, 2.3);
    targets.atMost("step-share", reports.at(2).stepShareBeyondWire, 40);
    targets.atMost("login-board-6000", boardReport.totals.at(2), 300);
    targets.atMost("login-cpu-6000", boardReport.cpu.at(2), 400);
    targets.atMost("first-config-6000", median(board.at(2).config), 200);
    targets.atMost("first-storeinfo-6000", median(board.at(2).storeInfo), 200);
    targets.atMost("first-product-6000", median(board.at(2).product), 200);
    return targets.finish();
}
