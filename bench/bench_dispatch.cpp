// The rider-centred control screen ("관제") taking its ready orders: the load
// of its control orders that its opening and the board's feed run, bringing
// 250 and 1,250 ready orders from the fake service server into a shown
// screen (offscreen): the reply read, the rows of the ready-order
// list (sorted by tick and day number, filtered by the share choice), the
// markers, lines and store markers on the one-rider map (the recording
// browser of the tests stands in for the web engine and counts the scripts),
// and the repaint the redraw leaves pending. All of it runs on the window's
// thread, which is held for the whole time printed.
//
// Targets: 1,250 ready orders within 0.3 s; 1,250 / 250 at most 5.5 (5.0 is
// linear). Besides BENCH_TARGETS and BENCH_ROUNDS (BenchKit.h). Not a test:
// run it by hand from an optimised build.
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "BenchKit.h"
#include "foundation/ufunc_system.h"
#include "dispatch/ControlFixture.h"
#include "orders/BoardFeeds.h"
#include "support/ChannelTestKit.h"
#include "support/FakeBrowser.h"
#include "widgets/GridView.h"

using namespace control_testing;

namespace {

constexpr int kRounds = 15;
constexpr int kStores = 60;

QString orderNo(int n)
{
    return QStringLiteral("20261212%06d").arg(n);
}

// The reply to the screen's control-order request with the ready orders of
// one size: own branch, requested (2001) or ready (2002), their stores,
// destinations and intake times spread.
QList<FakeFrame> readyOrders(int count)
{
    QList<QStringList> rows;
    for (int n = 1; n <= count; ++n) {
        const QString minute = QStringLiteral("2026-12-12 11:%1:00").arg(n % 60, 2, 10, QLatin1Char('0'));
        rows << order_testing::orderFields(orderNo(n), n % 4 ? QStringLiteral("2001") : QStringLiteral("2002"),
                                           {{3, QString::number(n)},
                                            {6, minute},
                                            {13, QStringLiteral("역삼동 %1").arg(n)},
                                            {32, QStringLiteral("N")},
                                            {33, gslStCode.at(n % kStores)},
                                            {34, QStringLiteral("가게 %1").arg(n % kStores)},
                                            {35, QStringLiteral("1001")},
                                            {43, QStringLiteral("B000001")},
                                            {51, minute},
                                            {73, QString::number(37.48 + (n % 89) * 0.001, 'f', 6)},
                                            {74, QString::number(126.95 + (n % 97) * 0.001, 'f', 6)},
                                            {76, QStringLiteral("37.5")},
                                            {77, QStringLiteral("127.0")}});
    }
    return FakeServiceServer::pages({order_testing::page(rows, QStringLiteral("S2"))});
}

struct Round
{
    double ms = 0;
    qsizetype scripts = 0;
};

// The screen without ready orders and with an empty one-rider map, then the
// timed load of its control orders as its opening runs it (the request, the
// reply read into the control orders, the redraw of the screen) with the
// repaint it leaves pending.
Round applyOnce(FakeServiceServer &server, TFRM_WORK_CONTROL *w, const QList<FakeFrame> &reply, int count)
{
    w->cxGridDvryMultiOrder->gridModel()->clearRecords();
    w->FSMARKER_LIST.clear();
    w->FSLINE_LIST.clear();
    w->FSMARKER_HIDE_LIST.clear();
    auto *map = qobject_cast<FakeBrowser *>(w->Chromium2);
    map->scripts.clear();
    gWkCtlOrd.clear();
    FRM_ORD->gsSyncWorkControlData.clear();
    server.setReply(order_testing::kReq, reply);
    QCoreApplication::processEvents();

    QElapsedTimer t;
    t.start();
    FRM_ORD->proc_Load_WorkControl();
    QCoreApplication::processEvents();
    const double ms = t.nsecsElapsed() / 1e6;

    if (w->cxGridDvryMultiOrder->rowCountShown() != count || map->scripts.isEmpty()) {
        std::fprintf(stderr, "%d ready orders: %d rows shown, %lld scripts\n", count,
                     w->cxGridDvryMultiOrder->rowCountShown(), qlonglong(map->scripts.size()));
        std::exit(1);
    }
    return {ms, map->scripts.size()};
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    proc_SetUpProcess(); // as the program starts
    QApplication app(argc, argv);
    std::unique_ptr<channel_testing::ServiceSetup> setup(channel_testing::newConnectedService());
    if (!setup) {
        std::fprintf(stderr, "cannot connect to the fake server\n");
        return 1;
    }
    setBrowserMaker(&testing_support::fakeBrowsers());
    buildProgram(setup->server);
    QStringList stores;
    for (int s = 0; s < kStores; ++s)
        stores << QStringLiteral("S%1").arg(s, 4, 10, QLatin1Char('0'));
    gslStCode = stores;
    gStList = QList<TST_LIST>(kStores);
    for (int s = 0; s < kStores; ++s) {
        gStList[s].ST_CODE = stores.at(s);
        gStList[s].BR_CODE = "B000001";
        gStList[s].ST_NAME = QStringLiteral("가게 %1").arg(s);
        gStList[s].ST_LNG_X = QString::number(127.0 + s * 0.002, 'f', 6);
        gStList[s].ST_LAT_Y = QString::number(37.5 + s * 0.001, 'f', 6);
    }

    TFRM_WORK_CONTROL *w = openRiderCentred();
    if (!w || !qobject_cast<FakeBrowser *>(w->Chromium2)) {
        std::fprintf(stderr, "the rider-centred screen did not open with the recording browser\n");
        return 1;
    }
    FRM_ORD->FSELECT_WK_CONTROL_BR_CODE = QStringLiteral("B000001");
    w->resize(1600, 900);
    w->show();
    givePage(w->Chromium2);

    // The sizes take turns within each round, so that a busy machine slows
    // them alike and the ratio compares like with like.
    const QList<FakeFrame> small = readyOrders(250), big = readyOrders(1250);
    const int rounds = bench::rounds(kRounds);
    QList<double> smallMs, bigMs;
    qsizetype smallScripts = 0, bigScripts = 0;
    for (int round = 0; round < rounds; ++round) {
        const Round s = applyOnce(setup->server, w, small, 250);
        const Round b = applyOnce(setup->server, w, big, 1250);
        smallMs << s.ms;
        bigMs << b.ms;
        smallScripts = s.scripts;
        bigScripts = b.scripts;
    }
    const double s = bench::median(smallMs), b = bench::median(bigMs);
    std::printf("ready orders into the rider-centred screen (request, rows, map calls, repaint), medians of %d\n", rounds);
    std::printf("    250 ready orders: %8.1f ms  (%lld map scripts)\n", s, qlonglong(smallScripts));
    std::printf("  1,250 ready orders: %8.1f ms  (%lld map scripts)\n", b, qlonglong(bigScripts));
    std::printf("  ratio 1,250 / 250:  %8.2f  (5.00 is linear)\n", b / s);

    bench::Targets targets;
    targets.atMost("ready-1250-ms", b, 300);
    targets.atMost("ready-ratio", b / s, 5.5);
    forgetProgram();
    return targets.finish();
}
