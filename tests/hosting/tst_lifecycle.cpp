// Re-synchronisation, shutdown, the housekeeping timer, the connection events,
// the partner's copy-data message and the log upload.
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QToolButton>
#include <QLineEdit>
#include <QLocalServer>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSerialPort>
#include <QSignalSpy>
#include <QTest>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>
#include <vector>

#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ugnl_func.h"
#include "platform/CopyDataChannel.h"
#include "main/CopyDataHandler.h"
#include "main/MainHosting.h"
#include "messages/MessageFixture.h"
#include "HostingFixture.h"
#include "orders/OrderFixture.h"
#include "orders/OrderRow.h"
#include "orders/ORD_WORK_LIMITU.h"
#include "orders/SEND_MSGU.h"
#include "widgets/GridView.h"
#include "widgets/MessageDlg.h"
#include "support/FakeCopyData.h"
#include "support/FakeMainLayers.h"
#include "support/FakePlatform.h"
#include "support/FakeServiceServer.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

using namespace hosting_testing;

namespace {

const QStringList kFullReload = {"CS00_02_V01", "CS00_03_V01", "CS00_08_V01", "CS00_04_V02", "CS00_05_V01",
                                 "CS00_12_V01", "CS00_14_V01", "CS00_15_V01", "CS00_09_V01"};
const QStringList kStoreReload = {"CS00_04_V02", "CS00_05_V01", "CS00_12_V01", "CS00_14_V01", "CS00_15_V01"};

} // namespace

class TestResync : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        proc_ClearGlobals();
        buildMain();
        testing_support::messages().clear();
    }
    void cleanup() { deleteForms(); }

    void refusedWhileAnIntakeWindowIsOpen_data()
    {
        QTest::addColumn<QString>("open");
        QTest::addColumn<QString>("message");
        QTest::newRow("new order") << "new" << "접수창을 모두 닫은 뒤 동기화 하세요.";
        QTest::newRow("modification") << "modify" << "수정창을 닫은 뒤 동기화 하세요.";
        QTest::newRow("quick new order") << "quick new" << "접수창을 모두 닫은 뒤 동기화 하세요.";
        QTest::newRow("quick modification") << "quick modify" << "수정창을 닫은 뒤 동기화 하세요.";
        // Only the first window found speaks.
        QTest::newRow("new order and modification") << "new+modify" << "접수창을 모두 닫은 뒤 동기화 하세요.";
    }
    void refusedWhileAnIntakeWindowIsOpen()
    {
        QFETCH(QString, open);
        QFETCH(QString, message);
        ConnectedServer s;
        QVERIFY(s.connect());
        std::vector<std::unique_ptr<TFRM_ACCEPT_QUICK>> quick;
        if (open.contains(QLatin1String("modify")) && !open.startsWith(QLatin1String("quick")))
            FRM_MAIN->proc_Ord_Modify(QStringLiteral("1"), QStringLiteral("3001"), QStringLiteral("1"),
                                      QStringLiteral("1"));
        if (open.startsWith(QLatin1String("new")))
            FRM_MAIN->cxButton1->click();
        if (open.startsWith(QLatin1String("quick"))) {
            quick.push_back(std::make_unique<TFRM_ACCEPT_QUICK>());
            quick.back()->show();
            if (open == QLatin1String("quick new"))
                FRM_MAIN->FRM_ACP_QUICK[3] = quick.back().get();
            else
                FRM_MAIN->FRM_MOD_QUICK[1] = quick.back().get();
        }
        // Opening the modify window loads its order: only what the refresh sends counts.
        s.server.clearRequests();
        gbBaseDataReady = true;
        // Opening a modification loads its order's pay recipients: only the refresh counts here.
        s.server.clearRequests();
        FRM_MAIN->btnMainTopRefresh->click();
        QCOMPARE(testing_support::messages().texts(), QStringList{message});
        QVERIFY(s.server.requestCodes().isEmpty());
        // Timers and the ready flag are back.
        QVERIFY(gbBaseDataReady);
        QVERIFY(FRM_MAIN->TMR_CHK_PROCESS->isActive());
        QVERIFY(FRM_ORD->TMR_SEARCH->isActive());
        QVERIFY(FRM_MAIN->isEnabled());
        QCOMPARE(gUserInfo.Ord_Read, 1);
    }

    void reloadOrder_data()
    {
        QTest::addColumn<int>("partType");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("full") << 0 << kFullReload;
        QTest::newRow("stores") << 1 << kStoreReload;
        QTest::newRow("other value is stores") << 7 << kStoreReload;
    }
    void reloadOrder()
    {
        QFETCH(int, partType);
        QFETCH(QStringList, codes);
        ConnectedServer s;
        QVERIFY(s.connect());
        s.server.clearRequests();
        FRM_ORD->gsSyncCashDate = QStringLiteral("20240501");
        FRM_MAIN->cxButton3->click();
        // Store data are reloaded even with an intake window open (the caller checked).
        if (partType != 0)
            FRM_MAIN->cxButton1->click();
        FRM_MAIN->proc_ReInitialization(partType);
        QCOMPARE(s.server.requestCodes(), codes);
        QVERIFY(testing_support::messages().texts().isEmpty());
        QCOMPARE(FRM_ORD->gsSyncCashDate.isEmpty(), partType == 0);
        QCOMPARE(gsCurPage, QStringLiteral("FRM_ORD"));
        QVERIFY(FRM_MAIN->cxButton5->isChecked());
        QCOMPARE(gUserInfo.DATA_STATUS.str(), QStringLiteral("1"));
        QCOMPARE(FRM_PROGRESS->CGB_NAME->text(), gLanText[32]);
        QVERIFY(FRM_PROGRESS->isHidden());
        QVERIFY(gbBaseDataReady);
        QVERIFY(FRM_MAIN->TMR_CHK_PROCESS->isActive());
        QVERIFY(FRM_ORD->TMR_SEARCH->isActive());
        QVERIFY(FRM_MAIN->isEnabled());
    }

    // A connection that breaks in the middle: each load reports by itself, the
    // sequence goes on and the program is back at work afterwards.
    void brokenConnectionStillRestores()
    {
        ConnectedServer s;
        QVERIFY(s.connect());
        FakeReply broken;
        broken.frames = {FakeServiceServer::frame('1', QStringLiteral("{\"OUT_CODE\":\"1\"}"))};
        broken.fault = FakeReply::Fault::CloseMidFrame;
        s.server.setDefaultReply(broken);
        FRM_MAIN->proc_ReInitialization(0);
        QVERIFY(gbBaseDataReady);
        QVERIFY(FRM_MAIN->TMR_CHK_PROCESS->isActive());
        QVERIFY(FRM_ORD->TMR_SEARCH->isActive());
        QVERIFY(FRM_MAIN->isEnabled());
        QVERIFY(!QApplication::overrideCursor());
    }

    // An exception inside the sequence: the program is back at work first,
    // then the error is shown.
    void exceptionRestoresThenReports()
    {
        struct ThrowOnce : RecordingPresenter
        {
            bool thrown = false;
            bool readyWhenReported = false;
            int show(const MsgRequest &r) override
            {
                if (!thrown) {
                    thrown = true;
                    throw std::runtime_error("box failed");
                }
                readyWhenReported = gbBaseDataReady && FRM_MAIN->TMR_CHK_PROCESS->isActive();
                return RecordingPresenter::show(r);
            }
        } presenter;
        FRM_MAIN->cxButton1->click(); // the check shows its message: the box throws
        gbBaseDataReady = false;
        FRM_MAIN->TMR_CHK_PROCESS->stop();
        setMsgPresenter(&presenter);
        FRM_MAIN->proc_ReInitialization(0);
        setMsgPresenter(&testing_support::messages());
        QCOMPARE(presenter.texts(), QStringList{QStringLiteral("frmMain[reInitialization]:box failed")});
        QCOMPARE(presenter.shown.value(0).kind, QStringLiteral("I"));
        QVERIFY(presenter.readyWhenReported);
        QVERIFY(gbBaseDataReady);
        QVERIFY(FRM_ORD->TMR_SEARCH->isActive());
        QVERIFY(FRM_MAIN->isEnabled());
        QCOMPARE(gUserInfo.Ord_Read, 1);
    }
};

class TestShutdown : public QObject
{
    Q_OBJECT
public:
    // The server's word that ends the program, as the board's tick brings it.
    enum class EndWord { ClosingNotice, Kind7001, Kind7002, Kind7001AndNotice, Two7001 };
    Q_ENUM(EndWord)

private slots:
    void init()
    {
        proc_ClearGlobals();
        buildMain();
        testing_support::messages().clear();
        testing_support::fakeProcesses().endRequests.clear();
    }
    void cleanup() { deleteForms(); }

    void closingTheWindow()
    {
        FRM_MAIN->btnMainTopWorker->click();
        gUserSet.ViewWorkControlType = QStringLiteral("2");
        FRM_MAIN->btnMainTopWorkControl->click();
        ConnectedServer s;
        QVERIFY(s.connect());
        FRM_MAIN->cxButton1->click();
        QPointer<TFRM_ACCEPT> open = FRM_MAIN->FRM_ACP_LIST[0].data();
        QVERIFY(!open->isHidden());
        gSolbiInfo.slGoods = QStringList{QStringLiteral("G1")};
        gslStCode = QStringList{QStringLiteral("S1")};
        gslHdCode = QStringList{QStringLiteral("H1")};
        gslWkTel = QStringList{QStringLiteral("01012345678")};
        gStList.resize(1);
        FRM_PROGRESS = new TFRM_PROGRESS; // as the start-up leaves it
        // The window's creation made the shared lists; the region names are filled.
        QCOMPARE(gslRegionNames.size(), 46);
        QCOMPARE(gslRegionNames.first(), QStringLiteral("서울"));
        QCOMPARE(gslRegionNames.last(), QStringLiteral("제주특별자치시"));
        // This program; copies of it: one whose channel takes the question
        // but never answers (the whole copy hangs), one that answers on its
        // channel (a user works in it), one just started that has no channel
        // yet, one just started that never answers, one that could never
        // open its channel, one 6 s into a 30 s request, one whose window
        // has not run for 9 s, one closing as this one does; and another program.
        auto &procs = testing_support::fakeProcesses();
        const QString path = QCoreApplication::applicationFilePath();
        procs.running = {path, path, path, path, path, path, path, path, path, QStringLiteral("/usr/bin/other")};
        procs.runningPids = {QCoreApplication::applicationPid(), 777, 779, 780, 781, 782, 783, 784, 785, 778};
        procs.runningAgesMs = {3600000, 3600000, 3600000, 5000, 5000, 3600000, 3600000, 3600000, 3600000, 3600000};
        const auto channelOf = [](qint64 pid) { return CopyDataChannel::processServerName(gsCopyDataServerName, pid); };
        fake_copydata::AnsweringCopy working(channelOf(779));
        QVERIFY(working.isListening());
        fake_copydata::AnsweringCopy inRequest(channelOf(783), QByteArray("still=6000 wait=24000 closing=0"));
        fake_copydata::AnsweringCopy stuck(channelOf(784), QByteArray("still=9000 wait=none closing=0"));
        fake_copydata::AnsweringCopy closing(channelOf(785), QByteArray("still=9000 wait=none closing=1"));
        QVERIFY(inRequest.isListening() && stuck.isListening() && closing.isListening());
        // On this thread, which is busy closing: they never answer.
        QLocalServer silent[2];
        for (int i = 0; i < 2; ++i) {
            const QString name = channelOf(i == 0 ? 777 : 781);
            QLocalServer::removeServer(name);
            QVERIFY(silent[i].listen(name));
        }

        FRM_MAIN->close();
        QCOMPARE(FRM_MAIN->Tag, 99);
        // The program ends with the window, whatever else is still open.
        QCOMPARE(testing_support::programEndRequests(), 1);
        const QStringList log = dailyLogLines();
        const int close = log.lastIndexOf(QStringLiteral("FormClose"));
        const int before = log.lastIndexOf(QStringLiteral("Proc Close KillProcess Before"));
        QVERIFY2(close >= 0 && before > close, qPrintable(log.join(QLatin1Char('|'))));
        QVERIFY(!gTcpClient);
        QVERIFY(!FRM_MAIN->TMR_CHK_PROCESS->isActive());
        QVERIFY(!FRM_ORD->TMR_SEARCH->isActive());
        QVERIFY(!FRM_PEOPLE_NEW && !FRM_ACP && !FRM_ORD_OLD && !FRM_CHR_MAIN && !FRM_WORK_CONTROL);
        QVERIFY(FRM_ORD); // the board goes with the window
        QVERIFY(!FRM_PROGRESS);
        QVERIFY(open.isNull() || open->isHidden());
        QVERIFY(gStList.isEmpty() && gslStCode.isEmpty() && gslHdCode.isEmpty() && gslWkTel.isEmpty());
        QVERIFY(gSolbiInfo.slGoods.isEmpty());
        QVERIFY(gslRegionNames.isEmpty());
        QVERIFY(testing_support::messages().shown.isEmpty());
        // The copies of the program are swept by its file name, through the process layer only.
        const QString self = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        QCOMPARE(procs.endRequests, (QStringList{QStringLiteral("WK_VIEW.exe"), self}));
        // The silent copies and the stuck one end; the others run on, and
        // this one is spared, to end with its own exit status.
        QCOMPARE(procs.endedPids, (QList<qint64>{777, 781, 784}));
        QCOMPARE(procs.running, (QStringList{path, path, path, path, path, path, QStringLiteral("/usr/bin/other")}));
        QCOMPARE(procs.runningPids,
                 (QList<qint64>{QCoreApplication::applicationPid(), 779, 780, 782, 783, 785, 778}));
        // Each copy's verdict is in the log, with what it answered.
        QVERIFY2(log.contains(QStringLiteral("Copy 783 kept: waiting still=6000 wait=24000 closing=0")),
                 qPrintable(log.join(QLatin1Char('|'))));
        QVERIFY(log.contains(QStringLiteral("Copy 784 ended: stuck still=9000 wait=none closing=0")));
        QVERIFY(log.contains(QStringLiteral("Copy 782 kept: no channel")));
        QVERIFY(log.contains(QStringLiteral("Copy 777 ended: silent")));
    }

    // Shutting down while the board's refresh walks its rows (asked for by
    // the work a row feeds, as the refresh runs no event loop then): the
    // board closes, its timers stay off after the refresh, and the rows still
    // to come find their records through the order index until it ends.
    void shutdownDuringRefresh()
    {
        ConnectedServer s;
        QVERIFY(s.connect());
        gUserInfo.USER_TYPE_CD = QStringLiteral("5000");
        gUserInfo.BR = order_testing::kOwnBranch;
        QList<QStringList> rows;
        for (int i = 1; i <= 30; ++i)
            rows << order_testing::orderFields(QStringLiteral("A%1").arg(i), QStringLiteral("1001"));
        rows << order_testing::orderFields(QStringLiteral("A5"), QStringLiteral("3001"),
                                           {{87, QStringLiteral("2026-12-12 10:10:00")}});
        order_testing::reply(s.server, {order_testing::page(rows, QStringLiteral("4"))});
        FRM_ORD->TMR_SEARCH->start();
        FRM_ORD->TMR_PASS_TIME->start();
        gUserInfo.BR_DVRY_YN = QStringLiteral("Y");
        bool closed = false;
        testing_support::ScopedHook feed(gBoardWkControlOrderO, [&](const TOrderRow &, const QString &) {
            if (closed || FRM_ORD->gsl_OrdNo.size() < 10)
                return;
            closed = true;
            FRM_MAIN->proc_CloseProgram(QString());
        });
        FRM_ORD->proc_Load_Order();
        QVERIFY(closed);
        QVERIFY(FRM_ORD->isClosing());
        QVERIFY(!FRM_ORD->TMR_SEARCH->isActive());
        QVERIFY(!FRM_ORD->TMR_PASS_TIME->isActive());
        GridModel *live = FRM_ORD->CTV_MAIN->gridModel();
        QStringList shown;
        for (int r = 0; r < live->recordCount(); ++r)
            shown << live->value(r, OrdCol::ORD_NO).toString();
        QCOMPARE(shown.size(), 30);
        QCOMPARE(shown.at(shown.indexOf(QStringLiteral("A5"))), QStringLiteral("A5"));
        QCOMPARE(shown.count(QStringLiteral("A5")), 1);
        QCOMPARE(live->value(int(shown.indexOf(QStringLiteral("A5"))), OrdCol::STATUS_CD).toString(),
                 QStringLiteral("3001"));
        // The lists go once the refresh is over.
        QVERIFY(FRM_ORD->gsl_OrdNo.isEmpty());
        FRM_ORD->TMR_SEARCHTimer();
        QVERIFY(!FRM_ORD->TMR_SEARCH->isActive());
    }

    // The receipt printers' ports opened at start-up are closed and freed.
    void printerPortsReleased()
    {
        QTcpServer printer;
        QVERIFY(printer.listen(QHostAddress::LocalHost));
        QPointer<QTcpSocket> client = new QTcpSocket;
        client->connectToHost(QHostAddress::LocalHost, printer.serverPort());
        QVERIFY(client->waitForConnected(2000));
        QPointer<QSerialPort> com = new QSerialPort;
        gPrintSet[0].USE_YN = true;
        gPrintSet[0].ITYPE = 1;
        gPrintSet[0].PRT_CLT = client;
        gPrintSet[2].USE_YN = true;
        gPrintSet[2].ITYPE = 0;
        gPrintSet[2].PRT_COM = com;
        FRM_MAIN->proc_CloseProgram(QString());
        QVERIFY(!client);
        QVERIFY(!com);
        QVERIFY(!gPrintSet[0].PRT_CLT);
        QVERIFY(!gPrintSet[2].PRT_COM);
    }

    // What the start-up made without an owner (the quick intake windows, a
    // network printer's connection) goes with the shutdown, and with the
    // window itself when it is destroyed without one.
    void startupObjectsFreed_data()
    {
        QTest::addColumn<bool>("shutdown");
        QTest::newRow("shutdown") << true;
        QTest::newRow("window destroyed") << false;
    }
    void startupObjectsFreed()
    {
        QFETCH(bool, shutdown);
        QTcpServer printer;
        QVERIFY(printer.listen(QHostAddress::LocalHost));
        gPrintSet[1].USE_YN = true;
        gPrintSet[1].ITYPE = 1;
        gPrintSet[1].PRTNAME = QStringLiteral("127.0.0.1");
        gPrintSet[1].RATE = QString::number(printer.serverPort());
        FRM_MAIN->proc_OpenPrinter(2);
        QPointer<QTcpSocket> port = gPrintSet[1].PRT_CLT;
        QVERIFY(port);
        QPointer<TFRM_ACCEPT_QUICK> quick = new TFRM_ACCEPT_QUICK;
        QPointer<TFRM_ACCEPT_QUICK> quickModify = new TFRM_ACCEPT_QUICK;
        FRM_MAIN->FRM_ACP_QUICK[0] = quick.data();
        FRM_MAIN->FRM_MOD_QUICK[1] = quickModify.data();
        if (shutdown)
            FRM_MAIN->proc_CloseProgram(QString());
        else
            deleteForms();
        QVERIFY(!quick);
        QVERIFY(!quickModify);
        QVERIFY(!port);
        QVERIFY(!gPrintSet[1].PRT_CLT);
    }

    // The windows the board makes on first use and keeps (the message
    // composer, the restriction dialog) go with the shutdown, shown or not.
    void keptWindowsFreedAtEnd()
    {
        FRM_SEND_MSG = new TFRM_SEND_MSG;
        FRM_SEND_MSG->show();
        FRM_ORD_WORK_LIMIT = new TFRM_ORD_WORK_LIMIT;
        const QPointer<QWidget> composer = FRM_SEND_MSG;
        const QPointer<QWidget> limit = FRM_ORD_WORK_LIMIT;
        FRM_MAIN->proc_CloseProgram(QString());
        QVERIFY(!composer && !FRM_SEND_MSG);
        QVERIFY(!limit && !FRM_ORD_WORK_LIMIT);
    }

    // Program end frees the quick windows as the start-up keeps them (five for
    // new orders, one for modifications, opened or not); an empty slot is skipped.
    void quickWindowsFreedAtEnd_data()
    {
        QTest::addColumn<QList<int>>("empty"); // slots left empty: 0..4 new orders, 5 the modification
        QTest::newRow("all six") << QList<int>{};
        QTest::newRow("empty slots") << QList<int>{1, 3, 5};
    }
    void quickWindowsFreedAtEnd()
    {
        QFETCH(QList<int>, empty);
        QList<QPointer<TFRM_ACCEPT_QUICK>> made;
        for (int i = 0; i < 6; ++i) {
            if (empty.contains(i))
                continue;
            auto *w = new TFRM_ACCEPT_QUICK;
            w->GI_GUBUN = i == 5 ? 1 : 0;
            w->Tag = i == 5 ? 0 : 6 + i;
            (i == 5 ? FRM_MAIN->FRM_MOD_QUICK[1] : FRM_MAIN->FRM_ACP_QUICK[i]) = w;
            made << w;
        }
        // One of them was opened and closed again, with its controls.
        made.first()->show();
        made.first()->close();
        FRM_MAIN->proc_CloseProgram(QString());
        for (const auto &w : made)
            QVERIFY(!w);
    }

    // Closing the quick modification window (Tag 0) leaves the first intake
    // tab in front; a quick window owns no tab of the container.
    void closingQuickModifyKeepsIntakeTab()
    {
        ConnectedServer s;
        QVERIFY(s.connect());
        FRM_MAIN->cxButton1->click();
        QVERIFY(FRM_ACP->cxPageControl1->isTabVisible(0));
        TFRM_ACCEPT *intake = FRM_MAIN->FRM_ACP_LIST[0];
        QVERIFY(!intake->isHidden());
        auto *quick = new TFRM_ACCEPT_QUICK;
        quick->GI_GUBUN = 1;
        quick->Tag = 0;
        FRM_MAIN->FRM_MOD_QUICK[1] = quick;
        quick->show();
        quick->CBT_CLOSE->click();
        QVERIFY(quick->isHidden());
        QVERIFY(FRM_ACP->cxPageControl1->isTabVisible(0));
        QCOMPARE(FRM_ACP->cxPageControl1->currentIndex(), 0);
        QVERIFY(!intake->isHidden());
        quick->close();
        QVERIFY(FRM_ACP->cxPageControl1->isTabVisible(0));
    }

    // The server's stop message: its text first, then the end of every copy.
    void stopMessage()
    {
        QStringList endsWhenShown;
        struct Watch : RecordingPresenter
        {
            QStringList *ends = nullptr;
            int show(const MsgRequest &r) override
            {
                *ends = testing_support::fakeProcesses().endRequests;
                return RecordingPresenter::show(r);
            }
        } watch;
        watch.ends = &endsWhenShown;
        setMsgPresenter(&watch);
        const QString text = QStringLiteral("점검 중입니다.\r\n프로그램을 종료합니다.");
        FRM_MAIN->proc_CloseProgram(text);
        setMsgPresenter(&testing_support::messages());
        QCOMPARE(watch.texts(), QStringList{text});
        QCOMPARE(endsWhenShown, QStringList{QStringLiteral("WK_VIEW.exe")});
        const QStringList log = dailyLogLines();
        const int msg = log.indexOf(QStringLiteral("Proc Close KillProcess Message:점검 중입니다."));
        QVERIFY(msg >= 0);
        QCOMPARE(log.value(msg + 1), QStringLiteral("프로그램을 종료합니다."));
        QVERIFY2(log.lastIndexOf(QStringLiteral("Proc Close KillProcess Before")) > msg + 1, qPrintable(log.join(u'|')));
        QCOMPARE(testing_support::fakeProcesses().endRequests.size(), 2);
    }

    // A failure on the way is logged and ends the procedure: nothing after it runs.
    void failureIsLoggedAndStops()
    {
        struct Throwing : RecordingPresenter
        {
            int show(const MsgRequest &) override { throw std::runtime_error("no screen"); }
        } throwing;
        setMsgPresenter(&throwing);
        FRM_MAIN->proc_CloseProgram(QStringLiteral("점검 중입니다."));
        setMsgPresenter(&testing_support::messages());
        const QStringList log = dailyLogLines();
        // The daily log is shared with earlier shutdowns: only the tail counts.
        const int except = log.lastIndexOf(QStringLiteral("TFRM_MAIN Except"));
        QVERIFY2(except >= 0 && except == log.size() - 1, qPrintable(log.join(u'|')));
        QVERIFY(log.lastIndexOf(QStringLiteral("Proc Close KillProcess Before")) < except);
        QCOMPARE(testing_support::fakeProcesses().endRequests, QStringList{QStringLiteral("WK_VIEW.exe")});
    }

    // The closing notice of the request layer closes the window, which shuts
    // down: from the event loop, not inside the notice's answer.
    void closingNoticeClosesTheWindow()
    {
        QVERIFY(gCloseMainWindow);
        gCloseMainWindow();
        QTRY_COMPARE(FRM_MAIN->Tag, 99);
        QVERIFY(dailyLogLines().contains(QStringLiteral("FormClose")));
    }

    void closingNoticeOverTheUsersBox_data()
    {
        QTest::addColumn<bool>("answered");
        QTest::newRow("the notice answered") << true;
        QTest::newRow("the notice's own time ends") << false;
    }
    // The user presses "접수" with nothing typed; while his box is up inside
    // the intake's check, the server's closing notice comes and is answered,
    // or ends by its own time. His box closes as "closed", the check ends,
    // and only then does the shutdown delete the intake: the program ends
    // once, and nothing touches the deleted intake (the sanitizers stop the
    // test on a use after free).
    void closingNoticeOverTheUsersBox()
    {
        QFETCH(bool, answered);
        endOnServersWord(EndWord::ClosingNotice, true, answered);
    }

    void endMessageOnThePoll_data()
    {
        QTest::addColumn<EndWord>("word");
        QTest::addColumn<bool>("overUsersBox");
        QTest::addColumn<bool>("answered");
        QTest::newRow("7001 over the user's box") << EndWord::Kind7001 << true << true;
        QTest::newRow("7002 over the user's box, its own time") << EndWord::Kind7002 << true << false;
        QTest::newRow("7001, no box") << EndWord::Kind7001 << false << true;
        QTest::newRow("7002, no box") << EndWord::Kind7002 << false << true;
        QTest::newRow("7001 and the closing notice, over the user's box") << EndWord::Kind7001AndNotice << true << true;
        QTest::newRow("two 7001 rows in one poll") << EndWord::Two7001 << false << true;
    }
    // A message of kind 7001 or 7002 on the board's message poll ends the
    // program as the closing notice does: its text in a box, then the one
    // close once the user's box (if any) is closed and its check is over.
    void endMessageOnThePoll()
    {
        QFETCH(EndWord, word);
        QFETCH(bool, overUsersBox);
        QFETCH(bool, answered);
        endOnServersWord(word, overUsersBox, answered);
    }

private:
    // The server's word that ends the program comes on the board's tick,
    // over the user's box in the intake's check ("접수" with nothing typed)
    // or with no box up. The word's box is answered or ends by its own time.
    // The program ends once, within 10 s, after FormClose; a window that
    // does not close by then fails the test (its boxes closed for it).
    void endOnServersWord(EndWord word, bool overUsersBox, bool answered)
    {
        proc_InstallMessageDialog();
        const auto back = qScopeGuard([] { setMsgPresenter(&testing_support::messages()); });
        const TUSER_SET saved = gUserSet;
        const auto restore = qScopeGuard([saved] { gUserSet = saved; });
        gUserSet.MsgClose = answered ? 0 : 1;
        gUserSet.MsgTime = 200;
        gbMsgReady = true;
        gsMsgFile = gsCidDir + QStringLiteral("ending.Dat");
        ConnectedServer s;
        QVERIFY(s.connect());
        const bool notice = word == EndWord::ClosingNotice || word == EndWord::Kind7001AndNotice;
        const bool poll = word != EndWord::ClosingNotice;
        const QString content = QStringLiteral("서버 점검");
        if (notice)
            s.server.setReply(QStringLiteral("CS00_01_V01"),
                              {FakeServiceServer::frame('3', QStringLiteral("{\"OUT_CODE\":\"9\",\"OUT_MSG\":\"서버 점검\"}")),
                               FakeServiceServer::frame('1', QStringLiteral("{\"OUT_CODE\":\"1\",\"OUT_MSG\":\"\"}"))});
        if (poll) {
            const QString kind = word == EndWord::Kind7002 ? QStringLiteral("7002") : QStringLiteral("7001");
            QList<QStringList> rows{message_testing::messageRow("M1", {{4, kind}, {6, content}})};
            if (word == EndWord::Two7001)
                rows << message_testing::messageRow("M2", {{4, kind}, {6, QStringLiteral("다시 점검")}});
            s.server.setReply(message_testing::kPoll, FakeServiceServer::pages({message_testing::page(rows)}));
        }
        FRM_MAIN->cxButton1->click();
        const QPointer<TFRM_ACCEPT> intake = FRM_MAIN->FRM_ACP_LIST[0];
        QVERIFY(intake && intake->CBT_ACCEPT->isEnabled());
        const auto closesBefore = dailyLogLines().count(QStringLiteral("FormClose"));
        // The program's end stops every loop, as QCoreApplication::exit does.
        int ends = 0;
        const testing_support::ScopedHook end(gEndProgram, std::function<void()>([&ends] {
                                                  ++ends;
                                                  for (QWidget *w : QApplication::topLevelWidgets())
                                                      if (auto *box = qobject_cast<QDialog *>(w); box && box->isVisible())
                                                          box->reject();
                                              }));
        // A window that does not close in time: its boxes, and any that come
        // after, are closed for the test to go on and fail, instead of
        // waiting for ever in their loops.
        bool late = false;
        QTimer bound;
        connect(&bound, &QTimer::timeout, this, [&late, &ends, &bound] {
            if (ends > 0)
                return;
            late = true;
            bound.setInterval(100);
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *box = qobject_cast<QDialog *>(w); box && box->isVisible())
                    box->reject();
        });
        bound.start(10000);

        // The word's boxes up on the screen, and the first of them.
        const auto endBoxes = [] {
            QList<TMessageDlg *> found;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *box = qobject_cast<TMessageDlg *>(w); box && box->isVisible()
                    && box->findChild<QLabel *>(QStringLiteral("Message"))->text().endsWith(
                        QStringLiteral("프로그램을 종료합니다.")))
                    found << box;
            return found;
        };
        QPointer<QDialog> usersBox;
        QPointer<TMessageDlg> endBox;
        QString told;
        int boxesShown = 0;
        bool brought = false;
        const auto bring = [&] {
            brought = true;
            // The board's tick meanwhile brings the server's word.
            if (poll)
                FRM_MAIN->proc_CHECK_Message();
            if (notice) {
                TServerReply out;
                func_SendRecv(gTcpClient, QStringLiteral("CS00_01_V01"), QStringLiteral("ADM1"), gsSep, QString(),
                              QString(), 1000, out);
            }
            const QList<TMessageDlg *> shown = endBoxes();
            boxesShown = int(shown.size());
            if (shown.isEmpty())
                return;
            endBox = shown.first();
            told = endBox->findChild<QLabel *>(QStringLiteral("Message"))->text();
            if (answered)
                endBox->buttons().constFirst()->click();
        };
        QTimer watch;
        watch.setInterval(10);
        connect(&watch, &QTimer::timeout, this, [&] {
            // The user's box, up in its own loop inside the intake's check.
            if (!gMsgForm || !gMsgForm->isModal() || usersBox)
                return;
            watch.stop();
            usersBox = gMsgForm;
            if (auto *box = qobject_cast<TMessageDlg *>(usersBox.data()); box && box->autoCloseTimer())
                box->autoCloseTimer()->stop();
            bring();
        });
        if (overUsersBox) {
            watch.start();
            intake->CBT_ACCEPT->click();
            QVERIFY(usersBox.isNull() || !usersBox->isVisible());
        } else {
            QTimer::singleShot(0, this, bring);
        }
        QTRY_VERIFY_WITH_TIMEOUT(brought, 5000);
        QCOMPARE(boxesShown, 1);
        QCOMPARE(told, content + QStringLiteral("\r\n프로그램을 종료합니다."));

        QTRY_VERIFY_WITH_TIMEOUT(ends > 0 || late, 15000);
        QVERIFY2(!late, "the window did not close within 10 s");
        QCOMPARE(ends, 1);
        QVERIFY(!usersBox);
        QTRY_VERIFY(!endBox);
        QVERIFY(!intake);
        QCOMPARE(FRM_MAIN->Tag, 99);
        // Nothing more comes after it.
        QTest::qWait(300);
        QCOMPARE(ends, 1);
        QCOMPARE(dailyLogLines().count(QStringLiteral("FormClose")), closesBefore + 1);
    }
};

class TestMainTimers : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        proc_ClearGlobals();
        buildMain();
        testing_support::fakeSounds().played.clear();
        testing_support::fakeProcesses().started.clear();
        // The process check's ticks are the tests' own: its second elapsing on
        // a slow machine between two of them must not add one.
        FRM_MAIN->TMR_CHK_PROCESS->setInterval(24 * 60 * 60 * 1000);
    }
    void cleanup() { deleteForms(); }

    void unreadNoticesRemindEveryThreeTicks()
    {
        FRM_MAIN->FB_STORE_STATUS_ST_POP = true;
        gUserSet.MuteSound = QStringLiteral("0");
        FRM_MAIN->gsl_Notice_No = {QStringLiteral("11"), QStringLiteral("12")};
        QList<int> soundTicks;
        for (int tick = 1; tick <= 10; ++tick) {
            const int before = testing_support::fakeSounds().played.size();
            FRM_MAIN->TMR_CHK_PROCESSTimer();
            QCoreApplication::processEvents();
            if (testing_support::fakeSounds().played.size() > before)
                soundTicks << tick;
            QVERIFY(FRM_MAIN->TMR_CHK_PROCESS->isActive());
        }
        QCOMPARE(soundTicks, (QList<int>{3, 6, 9}));
        QVERIFY(std::all_of(testing_support::fakeSounds().played.begin(), testing_support::fakeSounds().played.end(),
                            [](int n) { return n == 0; }));
        FRM_MAIN->gsl_Notice_No.clear();
        FRM_MAIN->TMR_CHK_PROCESSTimer(); // tick 11
        FRM_MAIN->TMR_CHK_PROCESSTimer(); // tick 12
        QCoreApplication::processEvents();
        QCOMPARE(testing_support::fakeSounds().played.size(), 3);
    }

    void storeStatusCountdown()
    {
        QSignalSpy searches(FRM_MAIN->cxButton18, &QPushButton::clicked);
        FRM_MAIN->TMR_CHK_PROCESS_Tag = 23;
        FRM_MAIN->FI_STORE_STATUS_ST_GAP = 3;
        FRM_MAIN->TMR_CHK_PROCESSTimer(); // 24
        QCOMPARE(FRM_MAIN->lbStoreStatusRefresh->text(), QStringLiteral("9초"));
        for (int tag = 25; tag <= 32; ++tag)
            FRM_MAIN->TMR_CHK_PROCESSTimer();
        QCOMPARE(FRM_MAIN->lbStoreStatusRefresh->text(), QStringLiteral("1초"));
        QCOMPARE(searches.count(), 0);
        FRM_MAIN->TMR_CHK_PROCESSTimer(); // 33
        QCOMPARE(searches.count(), 1);
        // While the list's popup is open the refresh waits.
        FRM_MAIN->FB_STORE_STATUS_ST_POP = true;
        for (int tag = 34; tag <= 43; ++tag)
            FRM_MAIN->TMR_CHK_PROCESSTimer();
        QCOMPARE(searches.count(), 1);
    }

    void tagWrapsAtSixty()
    {
        FRM_MAIN->FB_STORE_STATUS_ST_POP = true;
        FRM_MAIN->TMR_CHK_PROCESS_Tag = 59;
        FRM_MAIN->TMR_CHK_PROCESSTimer();
        QCOMPARE(FRM_MAIN->TMR_CHK_PROCESS_Tag, 0);
        FRM_MAIN->TMR_CHK_PROCESSTimer();
        QCOMPARE(FRM_MAIN->TMR_CHK_PROCESS_Tag, 1);
    }

    void companionProgram_data()
    {
        QTest::addColumn<QString>("use");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("running");
        QTest::addColumn<bool>("present");
        QTest::addColumn<bool>("started");
        QTest::newRow("starts") << "1" << "5" << false << true << true;
        QTest::newRow("already runs") << "1" << "5" << true << true << false;
        QTest::newRow("not installed") << "1" << "5" << false << false << false;
        QTest::newRow("not in use") << "0" << "5" << false << true << false;
        QTest::newRow("other kind") << "1" << "1" << false << true << false;
    }
    void companionProgram()
    {
        QFETCH(QString, use);
        QFETCH(QString, kind);
        QFETCH(bool, running);
        QFETCH(bool, present);
        QFETCH(bool, started);
        FRM_MAIN->FB_STORE_STATUS_ST_POP = true;
        gUserInfo.TRS_APP_USE = use;
        gUserInfo.USER_TYPE_CD = kind + QStringLiteral("001");
        auto &procs = testing_support::fakeProcesses();
        procs.running = running ? QStringList{QStringLiteral("TRANS_APP.exe")} : QStringList{};
        QFile f(gsAppDir + QStringLiteral("TRANS_APP.exe"));
        if (present) {
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.close();
        } else {
            f.remove();
        }
        for (int i = 0; i < 4; ++i)
            FRM_MAIN->TMR_CHK_PROCESSTimer();
        QVERIFY(procs.started.isEmpty());
        FRM_MAIN->TMR_CHK_PROCESSTimer(); // tick 5
        QCOMPARE(procs.started.size(), started ? 1 : 0);
        if (started) {
            QCOMPARE(procs.started[0].program, gsAppDir + QStringLiteral("TRANS_APP.exe"));
            QVERIFY(procs.started[0].arguments.isEmpty());
        }
        procs.running.clear();
    }

    // Connect and disconnect events of the real connection.
    void connectionEvents()
    {
        ConnectedServer s;
        gbBaseDataReady = true;
        QVERIFY(s.connect());
        QVERIFY(gbConnected);
        QVERIFY(!FRM_MAIN->TmrSocketConnRetry->isActive());
        QVERIFY(FRM_ORD->TMR_SEARCH->isActive());
        QVERIFY(!FRM_ORD->AWP_WS_STAT->isHidden());
        QCOMPARE(FRM_ORD->CIG_SERVER->property("iconIndex").toInt(), 2);

        s.server.stop();
        QTRY_VERIFY(!gbConnected);
        QVERIFY(FRM_MAIN->TmrSocketConnRetry->isActive());
        QVERIFY(!FRM_ORD->TMR_SEARCH->isActive());
        QVERIFY(FRM_ORD->AWP_WS_STAT->isHidden());
        QCOMPARE(FRM_ORD->CIG_SERVER->property("iconIndex").toInt(), 3);
        // The retry timer only marks the wait.
        FRM_MAIN->TmrSocketConnRetryTimer();
        QVERIFY(!FRM_MAIN->TmrSocketConnRetry->isActive());
    }

    // A connection the server drops between two board ticks: the retry timer
    // hands the reconnect back to the board's timer, whose fifth tick connects.
    void connectionLostBetweenTicksIsRetried()
    {
        ConnectedServer s;
        gbBaseDataReady = true;
        QVERIFY(s.connect());
        const quint16 port = s.server.port();
        s.server.stop();
        QTRY_VERIFY(!gbConnected);
        QVERIFY(!FRM_ORD->TMR_SEARCH->isActive());
        QVERIFY(s.server.start(port));

        FRM_MAIN->TmrSocketConnRetryTimer();
        QVERIFY(!FRM_MAIN->TmrSocketConnRetry->isActive());
        QVERIFY(FRM_ORD->TMR_SEARCH->isActive());
        for (int i = 0; i < 4; ++i)
            FRM_MAIN->proc_BoardConnectionTick();
        QVERIFY(!gbConnected);
        FRM_MAIN->proc_BoardConnectionTick();
        QVERIFY(gbConnected);
        QVERIFY(FRM_ORD->TMR_SEARCH->isActive());
        QCOMPARE(FRM_ORD->CIG_SERVER->property("iconIndex").toInt(), 2);
    }

    void failedConnectArmsRetry()
    {
        FakeServiceServer server;
        QVERIFY(server.start());
        const quint16 port = server.port();
        server.stop();
        gsSvrHost = QStringLiteral("127.0.0.1");
        giSvrPort = port;
        FRM_MAIN->proc_ConnectServer();
        QVERIFY(!gbConnected);
        QVERIFY(FRM_MAIN->TmrSocketConnRetry->isActive());
        proc_FreeTcpClient(gTcpClient);
    }

    // The board's timer reconnects every fifth tick while the connection is down.
    void boardTickReconnects()
    {
        FakeServiceServer server;
        QVERIFY(server.start());
        gsSvrHost = QStringLiteral("127.0.0.1");
        giSvrPort = server.port();
        server.setRefuseConnections(true);
        FRM_MAIN->proc_ConnectServer();
        QVERIFY(!gbConnected);
        server.setRefuseConnections(false);
        gbBaseDataReady = true;
        for (int i = 0; i < 4; ++i)
            FRM_MAIN->proc_BoardConnectionTick();
        QVERIFY(!gbConnected);
        FRM_MAIN->proc_BoardConnectionTick();
        QVERIFY(gbConnected);
        // Connected: each tick counts an idle second.
        giIdleSeconds = 0;
        FRM_MAIN->proc_BoardConnectionTick();
        QCOMPARE(giIdleSeconds, 1);
        proc_FreeTcpClient(gTcpClient);
        gbConnected = false;
    }

    // The board's tick is the one slot of its timer: the connection's part
    // runs inside it. A server that went away and came back on its port is
    // reconnected on the fifth tick, and the third tick after refreshes the
    // board; a refresh without reply, which the request layer answers with a
    // reconnect, leaves the connection up.
    void boardTickReconnectsAndRefreshes()
    {
        FakeServiceServer server;
        QVERIFY(server.start());
        gsSvrHost = QStringLiteral("127.0.0.1");
        giSvrPort = server.port();
        FRM_MAIN->proc_ConnectServer();
        QVERIFY(gbConnected);
        // The main window keeps no slot of its own on the board's timer.
        QVERIFY(!QObject::disconnect(FRM_ORD->TMR_SEARCH, &QTimer::timeout, FRM_MAIN, nullptr));
        gbBaseDataReady = true;

        const quint16 port = server.port();
        server.stop();
        QTRY_VERIFY(!gbConnected);
        QVERIFY(server.start(port));
        for (int i = 0; i < 4; ++i)
            FRM_ORD->TMR_SEARCHTimer();
        QVERIFY(!gbConnected);
        FRM_ORD->TMR_SEARCHTimer();
        QVERIFY(gbConnected);
        QVERIFY(FRM_ORD->TMR_SEARCH->isActive());
        server.clearRequests();
        server.setReply(QStringLiteral("CS01_01_V05"),
                        FakeServiceServer::pages({QStringLiteral(
                            "{\"OUT_CODE\":\"1\",\"OUT_MSG\":\"\",\"OUT_VAL\":\"7\",\"OUT_ROW1\":[]}")}));
        for (int i = 0; i < 3; ++i)
            FRM_ORD->TMR_SEARCHTimer();
        // One order refresh and then the cash refresh, which shares its code (marked "C").
        QStringList refreshKinds;
        for (const QString &val : server.requestFields(QStringLiteral("CS01_01_V05"), QStringLiteral("VAL")))
            refreshKinds << val.split(gsSep).value(10);
        QCOMPARE(refreshKinds, (QStringList{"N", "C"}));
        QCOMPARE(FRM_ORD->gsSyncDate, QStringLiteral("7"));
        QVERIFY(gbConnected);

        // Connected ticks count idle seconds; past a minute a keep-alive goes.
        giIdleSeconds = 60;
        channel_testing::clearDailyLog();
        FRM_ORD->TMR_SEARCHTimer();
        QVERIFY(dailyLogLines().contains(QStringLiteral("Dummy Send")));
        QCOMPARE(giIdleSeconds, 0);

        FakeReply broken;
        broken.frames = FakeServiceServer::pages({QStringLiteral("{\"OUT_CODE\":\"1\"}")});
        broken.fault = FakeReply::Fault::CloseMidFrame;
        server.setReply(QStringLiteral("CS01_01_V05"), broken);
        FRM_ORD->proc_Load_Order();
        QVERIFY(gTcpClient->Connected());
        QVERIFY(gbConnected);
        QVERIFY(!FRM_MAIN->TmrSocketConnRetry->isActive());
        QCOMPARE(FRM_ORD->CIG_SERVER->property("iconIndex").toInt(), 2);
        proc_FreeTcpClient(gTcpClient);
    }

    // One reply that fails costs the board that answer and no more: the
    // request layer reconnects at once, the connection stays up and is shown
    // up, and the next refresh goes out on the tick it is due. Ticks are the
    // test's to give (the timer's own are held back) and are counted from
    // the failure on. Only a server really gone is shown lost; once it is
    // back, the fifth tick reconnects and the third after refreshes.
    void failedReplyKeepsTheBoardRefreshing_data()
    {
        QTest::addColumn<QString>("reader");   // cash (in a tick), orders or control orders (on their own)
        QTest::addColumn<bool>("unreadable");  // bytes that are no reply, else the reply cut off
        QTest::addColumn<bool>("serverGone");  // the server takes no new connection meanwhile
        QTest::addColumn<QString>("logLine");
        QTest::addColumn<int>("refreshTick");
        const QString cashLog = QStringLiteral("CS01_01_V05 Cash Info ERR[NO RESULT]");
        const QString ordersLog = QStringLiteral("CS01_01_V05 ERR[NO RESULT] - 1");
        const QString controlLog = QStringLiteral("CS01_01_V05 ERR[NO RESULT]");
        QTest::newRow("cash reply cut off") << "cash" << false << false << cashLog << 1;
        QTest::newRow("cash reply unreadable") << "cash" << true << false << cashLog << 1;
        QTest::newRow("orders reply cut off") << "orders" << false << false << ordersLog << 1;
        QTest::newRow("orders reply unreadable") << "orders" << true << false << ordersLog << 1;
        QTest::newRow("control orders reply unreadable") << "control orders" << true << false << controlLog << 1;
        // The failed tick counted one tick towards the reconnect already.
        QTest::newRow("cash reply cut off, server gone") << "cash" << false << true << cashLog << 7;
        QTest::newRow("orders reply cut off, server gone") << "orders" << false << true << ordersLog << 8;
    }
    void failedReplyKeepsTheBoardRefreshing()
    {
        QFETCH(QString, reader);
        QFETCH(bool, unreadable);
        QFETCH(bool, serverGone);
        QFETCH(QString, logLine);
        QFETCH(int, refreshTick);
        using order_testing::page;
        using order_testing::refreshVals;
        const QString req = QStringLiteral("CS01_01_V05");
        ConnectedServer s;
        QVERIFY(s.connect());
        gbBaseDataReady = true;
        // Only the board's own requests: the message poll and the delivery
        // information would reconnect on their own.
        testing_support::ScopedHook info(gBoardDvryInfoLoad, [] {});
        testing_support::ScopedHook messages(gBoardMessageCheck, [] {});
        const QSignalBlocker ownTicksOnly(FRM_ORD->TMR_SEARCH);
        s.server.setReply(req, FakeServiceServer::pages({page({}, QStringLiteral("7"))}));
        FakeReply failed;
        if (unreadable) {
            failed.frames = {FakeServiceServer::frame('1', QStringLiteral("<html>502 Bad Gateway</html>"))};
        } else {
            failed.frames = FakeServiceServer::pages({page({}, QStringLiteral("8"))});
            failed.fault = FakeReply::Fault::CloseMidFrame;
        }
        const auto connectionShown = [] {
            return QStringList{gbConnected ? "flag up" : "flag down",
                               gTcpClient->Connected() ? "socket up" : "socket down",
                               FRM_ORD->AWP_WS_STAT->isHidden() ? "hidden" : "shown",
                               QString::number(FRM_ORD->CIG_SERVER->property("iconIndex").toInt()),
                               FRM_MAIN->TmrSocketConnRetry->isActive() ? "retry" : "no retry"};
        };
        const QStringList up{"flag up", "socket up", "shown", "2", "no retry"};
        QCOMPARE(connectionShown(), up);

        channel_testing::clearDailyLog();
        if (serverGone)
            s.server.setRefuseConnections(true);
        if (reader == QLatin1String("cash")) {
            // The third tick asks for the orders, answered, and then the cash.
            s.server.queueReply(req, FakeReply{FakeServiceServer::pages({page({}, QStringLiteral("5"))})});
            s.server.queueReply(req, failed);
            for (int tick = 1; tick <= 3; ++tick)
                FRM_ORD->TMR_SEARCHTimer();
            QCOMPARE(s.server.requestCodes().count(req), 2);
        } else if (reader == QLatin1String("orders")) {
            s.server.queueReply(req, failed);
            FRM_ORD->proc_Load_Order();
        } else {
            // The rider-centred screen asks for its branch's orders.
            FRM_ORD->FB_WK_CONTROL_RESET = false;
            FRM_ORD->FSELECT_WK_CONTROL_HD_CODE = QStringLiteral("H0001");
            FRM_ORD->FSELECT_WK_CONTROL_BR_CODE = QStringLiteral("B000001");
            s.server.queueReply(req, failed);
            FRM_ORD->proc_Load_WorkControl();
            FRM_ORD->FB_WK_CONTROL_RESET = true;
        }
        QVERIFY(dailyLogLines().contains(logLine));
        QVERIFY(FRM_ORD->cxGroupBox2->isEnabled());
        if (serverGone) {
            QCOMPARE(connectionShown(), (QStringList{"flag down", "socket down", "hidden", "3", "retry"}));
            s.server.setRefuseConnections(false);
        } else {
            QCOMPARE(connectionShown(), up);
        }

        s.server.clearRequests();
        QList<int> refreshTicks;
        for (int tick = 1; tick <= 9; ++tick) {
            const qsizetype before = refreshVals(s.server).size();
            FRM_ORD->TMR_SEARCHTimer();
            if (refreshVals(s.server).size() > before)
                refreshTicks << tick;
        }
        QCOMPARE(refreshTicks.value(0), refreshTick);
        QCOMPARE(FRM_ORD->gsSyncDate, QStringLiteral("7"));
        QCOMPARE(connectionShown(), up);
    }

    void copyDataMessages()
    {
        const QByteArray payload = fake_copydata::encipher("partner data", copyDataPassPhrase());
        fake_copydata::inject(0x1234, payload);
        QCOMPARE(FRM_MAIN->CopyDataTaken, 0);
        fake_copydata::inject(kCopyDataCode, payload);
        QCOMPARE(FRM_MAIN->CopyDataTaken, 1);
        QVERIFY(copyDataChannel()->isListening());
        QCOMPARE(copyDataChannel()->fullServerName(), gsCopyDataServerName);
    }

    void logUpload()
    {
        auto &procs = testing_support::fakeProcesses();
        gsUrlLogUpload = QStringLiteral("  ");
        FRM_MAIN->proc_ExcuteLogUpload(QStringLiteral("20240501"), QStringLiteral("20240502"), QStringLiteral("77"));
        QVERIFY(procs.started.isEmpty());
        gUserInfo.USER_SEQ_NO = QStringLiteral("15");
        gUserInfo.DEV_SEQ_NO = QStringLiteral("3");
        gUserInfo.USER_CODE = QStringLiteral("U0001");
        gsUrlLogUpload = QStringLiteral("http://127.0.0.1:1/up");
        // Whatever the server sent stays one argument each; no shell sees it.
        FRM_MAIN->proc_ExcuteLogUpload(QStringLiteral("20240501; rm -rf ~"), QStringLiteral("20240502"),
                                       QStringLiteral("77"));
        QCOMPARE(procs.started.size(), 1);
        QCOMPARE(procs.started[0].program, gsAppDir + QStringLiteral("FUP.exe"));
        QCOMPARE(procs.started[0].arguments,
                 (QStringList{"15", "3", "U0001", "http://127.0.0.1:1/up", "20240501; rm -rf ~", "20240502", "77"}));
    }
};

QORVORT_TEST(TestResync)
QORVORT_TEST(TestShutdown)
QORVORT_TEST(TestMainTimers)
#include "tst_lifecycle.moc"
