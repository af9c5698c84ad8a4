// The start-up after the first showing and the ordered base-data load.
#include <QApplication>
#include <QComboBox>
#include <QSerialPort>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QMap>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QScopeGuard>
#include <QThread>
#include <QToolButton>
#include <pty.h>
#include <termios.h>
#include <stdexcept>

#include "BaseDataFixture.h"
#include "foundation/IniFile.h"
#include "foundation/LogWriter.h"
#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "intake/ACCEPTU.h"
#include "intake/ACPU.h"
#include "main/CHR_MAINU.h"
#include "main/MainHosting.h"
#include "main/MainStart.h"
#include "main/MainU.h"
#include "orders/ORDU.h"
#include "orders/ORD_OLDU.h"
#include "orders/SEND_MSGU.h"
#include "platform/CidDevice.h"
#include "print/PrintQueue.h"
#include "platform/RemoteSupport.h"
#include "quick_intake/ACCEPT_QUICKU.h"
#include "support/ChannelTestKit.h"
#include "support/FakeDevices.h"
#include "support/FakeMainLayers.h"
#include "support/FakePrinters.h"
#include "support/ProgramForms.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/ImageCombo.h"
#include "widgets/ProgressWindow.h"

namespace {

// A remote-support layer that fails: the step before the login must not stop it.
class ThrowingRemoteSupport : public RemoteSupport
{
public:
    QString managerPath() const override { throw std::runtime_error("no manager folder"); }
    bool isManagerRunning() override { return false; }
    void endManager() override {}
    bool startManager(const QString &) override { return false; }
    bool runInstaller(const QString &) override { return false; }
};

const int g_hook = testing_support::addResetHook([] {
    setRemoteSupport(nullptr);
    gBaseDataStepHook = nullptr;
});

using testing_support::deleteForms;
using testing_support::fakeCidDevice;
using testing_support::PtyPair;

void writeSettings(const QByteArray &text)
{
    testing_support::writeProgramFile(QStringLiteral("QORVORT_env.ini"), text);
}

QString panelColour()
{
    return FRM_MAIN->DSB_STATUS_Panels[4]->property("panelColor").toString();
}

} // namespace

class TestStartupInit : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        proc_ClearGlobals();
        QFile::remove(testing_support::programDir() + QStringLiteral("QORVORT_env.ini"));
        fakeCidDevice().openedPorts.clear();
    }
    void cleanup()
    {
        deleteForms();
        setRemoteSupport(nullptr);
    }

    void cancelledLoginOpensNothing()
    {
        writeSettings("[COMCID1]\r\nUSE=1\r\niType=2\r\nCOMNAME=COM3\r\n[Print1]\r\nUSE=1\r\nTYPE=1\r\nNAME=127.0.0.1\r\n");
        testing_support::ScopedHook loginHook(gLoginStep, [] { return false; });
        const int ends = testing_support::programEndRequests();
        proc_ProgramEntry();
        FRM_MAIN->FormShow();
        QCOMPARE(FRM_MAIN->Tag, 99);
        QCOMPARE(testing_support::programEndRequests(), ends + 1);
        QVERIFY(!FRM_PROGRESS);
        QVERIFY(!FRM_MAIN->tmr_Initialization->isActive());
        QVERIFY(!FRM_MAIN->FRM_MOD_LIST[0]);
        QVERIFY(!FRM_MAIN->FRM_ACP_LIST[0]);
        QVERIFY(fakeCidDevice().openedPorts.isEmpty());
        QVERIFY(!gPrintSet[0].PRT_CLT);
    }

    // Tag 99 ends the program; Tag 1 (shown again by a message) starts nothing.
    void showingByTag_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("endRequests");
        QTest::newRow("end marker") << 99 << 1;
        QTest::newRow("brought back by a message") << 1 << 0;
    }
    void showingByTag()
    {
        QFETCH(int, tag);
        int logins = 0;
        testing_support::ScopedHook loginHook(gLoginStep, [&] {
            ++logins;
            return true;
        });
        const int ends = testing_support::programEndRequests();
        proc_ProgramEntry();
        FRM_MAIN->Tag = tag;
        FRM_MAIN->FormShow();
        QCOMPARE(logins, 0);
        QTEST(testing_support::programEndRequests() - ends, "endRequests");
        QCOMPARE(FRM_MAIN->Tag, tag);
        QVERIFY(!FRM_PROGRESS);
        QVERIFY(!FRM_MAIN->FRM_ACP_LIST[0]);
        QVERIFY(!FRM_MAIN->tmr_Initialization->isActive());
    }

    // A failure in what comes before the login still lets the user log in.
    void failureBeforeLoginStillLogsIn()
    {
        ThrowingRemoteSupport remote;
        setRemoteSupport(&remote);
        int logins = 0;
        testing_support::ScopedHook loginHook(gLoginStep, [&] {
            ++logins;
            return true;
        });
        proc_ProgramEntry();
        FRM_MAIN->FormShow();
        QCOMPARE(logins, 1);
        QVERIFY(FRM_MAIN->FRM_ACP_LIST[4]);
        log_writer::flush();
        QFile err(gsDatedLogFile);
        QVERIFY(err.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(err.readAll()).contains(QStringLiteral("frmMain[Proc_Initialization]:no manager folder")));
    }

    void intakeWindowsAndTabs()
    {
        proc_ProgramEntry();
        FRM_MAIN->FormShow();
        TFRM_MAIN *m = FRM_MAIN;
        for (int i = 0; i < 5; ++i) {
            QVERIFY(m->FRM_ACP_LIST[i]);
            QCOMPARE(m->FRM_ACP_LIST[i]->GI_GUBUN, 0);
            QCOMPARE(m->FRM_ACP_LIST[i]->Tag, i);
            QCOMPARE(m->FRM_ACP_LIST[i]->parentWidget(), FRM_ACP->tabSheet(i));
            QVERIFY(!m->FRM_ACP_LIST[i]->isVisibleTo(FRM_ACP));
            // Kept without its controls until it is opened.
            QVERIFY(!m->FRM_ACP_LIST[i]->func_Built());
            QVERIFY(m->FRM_ACP_QUICK[i]);
            QCOMPARE(m->FRM_ACP_QUICK[i]->GI_GUBUN, 0);
            QCOMPARE(m->FRM_ACP_QUICK[i]->Tag, 6 + i);
        }
        QCOMPARE(m->FRM_MOD_LIST[0]->GI_GUBUN, 1);
        QCOMPARE(m->FRM_MOD_LIST[0]->parentWidget(), FRM_ACP->tabSheet(TFRM_ACP::kModifyTab));
        QVERIFY(!m->FRM_MOD_LIST[0]->func_Built());
        QVERIFY(m->FRM_MOD_LIST[0]->PPM_CANCEL);
        QVERIFY(!m->FRM_MOD_LIST[1]);
        QVERIFY(!m->FRM_MOD_QUICK[0]);
        QCOMPARE(m->FRM_MOD_QUICK[1]->GI_GUBUN, 1);
        QCOMPARE(m->FRM_MOD_QUICK[1]->Tag, 0);
        for (int i = 0; i < 6; ++i)
            QVERIFY(!FRM_ACP->cxPageControl1->isTabVisible(i));
        QCOMPARE(FRM_ACP->cxPageControl1->tabText(0), QStringLiteral("접수1"));
        QCOMPARE(FRM_ACP->cxPageControl1->tabText(5), QStringLiteral("수정"));
        QVERIFY(!m->func_ToolPanelVisible(0));
        QVERIFY(!m->func_ToolPanelVisible(1));
        // The load waits for its timer; on a slow machine the timer may already have fired
        // while the last steps let events through, and the load has then closed the progress.
        QCOMPARE(m->tmr_Initialization->interval(), 200);
        if (m->tmr_Initialization->isActive()) {
            QVERIFY(FRM_PROGRESS);
            QCOMPARE(FRM_PROGRESS->CGB_NAME->text(), QStringLiteral("초기화 진행중"));
        } else {
            QVERIFY(!FRM_PROGRESS);
        }
        QCOMPARE(FRM_ORD->CIG_CID->property("iconIndex").toInt(), 1);
        // Without a caller-ID server the panel is white and empty.
        QCOMPARE(panelColour(), QStringLiteral("#ffffff"));
        QVERIFY(!m->btnMainTopPrint->isEnabled());
    }

    // The six quick intake windows wait on their own: none shown, none in the
    // intake container, none made with its controls yet, and none stands in
    // the way of a re-synchronisation.
    void quickWindowsKeptDormant()
    {
        proc_ProgramEntry();
        FRM_MAIN->FormShow();
        TFRM_MAIN *m = FRM_MAIN;
        QList<TFRM_ACCEPT_QUICK *> quick;
        for (const auto &w : m->FRM_ACP_QUICK)
            quick << w.data();
        quick << m->FRM_MOD_QUICK[1].data();
        QCOMPARE(quick.size(), 6);
        for (TFRM_ACCEPT_QUICK *w : quick) {
            QVERIFY(w);
            QVERIFY(w->isHidden());
            QVERIFY(!w->parentWidget());
            QVERIFY(!FRM_ACP->isAncestorOf(w));
            QVERIFY(!w->func_Built());
        }
        testing_support::messages().clear();
        QVERIFY(m->func_CheckAccepWindow());
        QVERIFY(testing_support::messages().texts().isEmpty());
    }

    // Opening a kept intake window (the top menu's 접수) gives it its controls,
    // shown with it, on the first free tab; the other windows stay as they
    // were. The container's style sheet is for its own tabs only: the intake
    // controls keep the plain style.
    void keptIntakeWindowGetsItsControlsWhenOpened()
    {
        proc_ProgramEntry();
        FRM_MAIN->FormShow();
        TFRM_MAIN *m = FRM_MAIN;
        // The load is not what this test looks at.
        m->tmr_Initialization->stop();
        m->cxButton1Click();
        TFRM_ACCEPT *w = m->FRM_ACP_LIST[0];
        QVERIFY(w->func_Built());
        QCOMPARE(w->parentWidget(), FRM_ACP->tabSheet(0));
        QVERIFY(w->isVisibleTo(FRM_ACP));
        QVERIFY(FRM_ACP->cxPageControl1->isTabVisible(0));
        QVERIFY(w->cxPageControl1->isVisibleTo(w));
        QVERIFY(w->cxPageControl1->currentWidget()->isVisibleTo(w));
        QVERIFY(w->CBT_ACCEPT->isVisibleTo(w));
        for (int i = 1; i < 5; ++i)
            QVERIFY(!m->FRM_ACP_LIST[i]->func_Built());
        QVERIFY(!m->FRM_MOD_LIST[0]->func_Built());
        QVERIFY(!w->CTE_CU_TEL->style()->inherits("QStyleSheetStyle"));
        QVERIFY(FRM_ACP->cxPageControl1->tabBar()->style()->inherits("QStyleSheetStyle"));
        // Closed, it is free again and keeps its controls.
        w->close();
        QVERIFY(w->isHidden());
        QVERIFY(w->func_Built());
    }

    void serialCallerIdThatCannotOpen()
    {
        writeSettings("[COMCID1]\r\nUSE=1\r\niType=0\r\nCOMNAME=/nonexistent/ttyCID\r\nRATE=19200\r\n");
        proc_ProgramEntry();
        FRM_MAIN->FormShow();
        QVERIFY(channel_testing::dailyLog().contains(QStringLiteral("CID_CONN[1][/nonexistent/ttyCID]:")));
        QCOMPARE(panelColour(), QStringLiteral("#ff0000"));
        QVERIFY(FRM_MAIN->CP_CID1);
        QVERIFY(!FRM_MAIN->CP_CID1->isOpen());
        // The start-up went on to the windows after the devices.
        QVERIFY(FRM_MAIN->FRM_ACP_LIST[4]);
    }

    // A serial box on a pseudo-terminal: opened at its stored rate, panel in yellow.
    void serialCallerIdOpens()
    {
        PtyPair pty;
        QVERIFY(pty.ok());
        writeSettings(QStringLiteral("[COMCID1]\r\nUSE=1\r\niType=1\r\nCOMNAME=%1\r\nRATE=19200\r\n")
                          .arg(pty.slavePath())
                          .toUtf8());
        proc_ProgramEntry();
        FRM_MAIN->FormShow();
        QVERIFY(FRM_MAIN->CP_CID1);
        QVERIFY(FRM_MAIN->CP_CID1->isOpen());
        QCOMPARE(FRM_MAIN->CP_CID1->baudRate(), 19200);
        QCOMPARE(FRM_MAIN->DSB_STATUS_Panels[4]->text(), QStringLiteral("CID:") + pty.slavePath());
        QCOMPARE(panelColour(), QStringLiteral("#ffff00"));
        QVERIFY(!FRM_MAIN->CP_CID2);
        FRM_MAIN->CP_CID1->close();
    }

    // Serial and printer-object receipt printers: a failure is logged by
    // type and leaves the printer without its object; a printer name that is
    // not installed never falls back to the default printer.
    void receiptPrinters_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("onPty");
        QTest::addColumn<QString>("logText");
        QTest::newRow("serial") << 0 << true << QString();
        QTest::newRow("serial port missing") << 0 << false << QStringLiteral("PRT1_COM_ERR : ");
        QTest::newRow("windows printer missing") << 2 << false << QStringLiteral("PRT1_USB_ERR : ");
        QTest::newRow("parallel printer missing") << 3 << false << QStringLiteral("PRT1_LPT_ERR : ");
    }
    void receiptPrinters()
    {
        QFETCH(int, type);
        QFETCH(bool, onPty);
        QFETCH(QString, logText);
        PtyPair pty;
        QVERIFY(pty.ok());
        const QString name = onPty ? pty.slavePath() : QStringLiteral("/nonexistent/QORVORT-PRT");
        writeSettings(QStringLiteral("[Print1]\r\nUSE=1\r\nTYPE=%1\r\nNAME=%2\r\nRAGE=38400\r\n")
                          .arg(type)
                          .arg(name)
                          .toUtf8());
        proc_ProgramEntry();
        FRM_MAIN->FormShow();
        const TPRINT_SET &prt = gPrintSet[0];
        if (logText.isEmpty()) {
            // Proved once and closed again: each print job opens it.
            QVERIFY(prt.PRT_COM);
            QVERIFY(!prt.PRT_COM->isOpen());
            QSerialPort same;
            same.setPortName(pty.slavePath());
            QCOMPARE(prt.PRT_COM->portName(), same.portName());
            QCOMPARE(prt.PRT_COM->baudRate(), 38400);
        } else {
            // A system printer is asked for on its own thread: its answer comes later.
            QTRY_VERIFY2(channel_testing::dailyLog().contains(logText), qPrintable(channel_testing::dailyLog()));
            QTRY_VERIFY(func_PrintQueuesIdle());
            QCoreApplication::sendPostedEvents();
            QVERIFY(!prt.PRT_COM && !prt.PRT_CLT && !prt.PRT_USB && !prt.PRT_LPT);
        }
        // The start-up went on after the printers.
        QVERIFY(FRM_MAIN->FRM_ACP_LIST[4]);
    }

    // A print system that does not answer: the start-up asks it for the
    // installed printers on each system printer's own thread only, and goes
    // on; the window answers meanwhile. Once it answers, the printer gets its
    // printer object, made on that thread.
    void hungPrintSystemCostsTheStartUpNothing()
    {
        auto &pages = testing_support::recordingPages();
        pages.installed = {QStringLiteral("Kitchen"), QStringLiteral("Counter")};
        channel_testing::clearDailyLog();
        writeSettings("[Print1]\r\nUSE=1\r\nTYPE=2\r\nNAME=Kitchen\r\n"
                      "[Print2]\r\nUSE=1\r\nTYPE=3\r\nNAME=Counter\r\n");
        pages.hold();
        auto released = qScopeGuard([&pages] { pages.release(); });
        proc_ProgramEntry();
        FRM_MAIN->FormShow();
        QVERIFY(FRM_MAIN->FRM_ACP_LIST[4]);
        QTRY_COMPARE(pages.waiting(), 2);
        const channel_testing::Heartbeat heartbeat;
        QTest::qWait(300);
        QVERIFY2(heartbeat.longestOwnHoldMs() < 100, QByteArray::number(heartbeat.longestOwnHoldMs()));
        QCOMPARE(pages.askedOnWindow(), 0);
        QVERIFY(!gPrintSet[0].PRT_USB && !gPrintSet[1].PRT_LPT);
        released.dismiss();
        pages.release();
        QTRY_VERIFY(gPrintSet[0].PRT_USB && gPrintSet[1].PRT_LPT);
        QCOMPARE(pages.askedOnWindow(), 0);
        QCOMPARE(pages.printersMade.size(), 2);
        for (const auto &made : std::as_const(pages.printersMade)) {
            QVERIFY(made.thread != QThread::currentThread());
            QVERIFY(made.device == gPrintSet[0].PRT_USB || made.device == gPrintSet[1].PRT_LPT);
        }
        QVERIFY(!channel_testing::dailyLog().contains(QStringLiteral("no printer")));
    }

    void callerIdLibrary_data()
    {
        QTest::addColumn<int>("dll");
        QTest::addColumn<int>("open");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("logText");
        QTest::addColumn<QString>("use");
        QTest::newRow("no library") << 0 << 0 << QStringLiteral("CID:실패") << QStringLiteral("#ff0000")
                                    << QStringLiteral("CID_CONN[SEE-ID]:DLL초기화에 실패하였습니다.") << QStringLiteral("0");
        QTest::newRow("port fails") << 1 << 0 << QStringLiteral("CID:실패") << QStringLiteral("#ff0000")
                                    << QStringLiteral("CID_CONN[SEE-ID][COM7]):오픈 실패") << QStringLiteral("0");
        QTest::newRow("opened") << 1 << 1 << QStringLiteral("CID:COM7") << QStringLiteral("#ffff00")
                                << QStringLiteral("CID_CONN[SEE-ID][COM7]):오픈 성공") << QStringLiteral("1");
    }
    void callerIdLibrary()
    {
        QFETCH(int, dll);
        QFETCH(int, open);
        QFETCH(QString, logText);
        QFETCH(QString, use);
        writeSettings("[COMCID1]\r\nUSE=1\r\niType=2\r\nCOMNAME=COM7\r\n");
        fakeCidDevice().dllResult = dll;
        fakeCidDevice().openResult = open;
        proc_ProgramEntry();
        FRM_MAIN->FormShow();
        QTEST(FRM_MAIN->DSB_STATUS_Panels[4]->text(), "panel");
        QTEST(panelColour(), "colour");
        QVERIFY(channel_testing::dailyLog().contains(logText));
        QCOMPARE(QString(gComCidInfo[0].Use_yn), use);
        // The next start reads what this one decided.
        IniFile reread(gsIniPath);
        QCOMPARE(reread.ReadString(QStringLiteral("COMCID1"), QStringLiteral("USE"), QString()), use);
        if (dll)
            QCOMPARE(fakeCidDevice().openedPorts, QList<int>{7});
    }

    void baudRates_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<int>("expected");
        QTest::newRow("table") << QStringLiteral("19200") << 19200;
        QTest::newRow("highest") << QStringLiteral("115200") << 115200;
        QTest::newRow("other number keeps") << QStringLiteral("2400") << 38400;
        QTest::newRow("no number") << QStringLiteral("fast") << 9600;
    }
    void baudRates()
    {
        QFETCH(QString, rate);
        QTEST(func_BaudRateOf(rate, 38400), "expected");
    }

    // A printer host that does not answer holds up neither the start-up nor
    // the window: it is tried on the printer's own thread, its failure is
    // logged and its client released; the next printer connects.
    void silentNetworkPrinter()
    {
        channel_testing::SilentPort silent;
        QVERIFY(silent.isReady());
        QTcpServer answering;
        QVERIFY(answering.listen(QHostAddress::LocalHost));
        writeSettings(QStringLiteral("[Print1]\r\nUSE=1\r\nTYPE=1\r\nNAME=127.0.0.1\r\nRAGE=%1\r\n"
                                     "[Print2]\r\nUSE=1\r\nTYPE=1\r\nNAME=127.0.0.1\r\nRAGE=%2\r\n")
                          .arg(silent.port())
                          .arg(answering.serverPort())
                          .toUtf8());
        proc_ProgramEntry();
        FRM_MAIN->FormShow();
        QTRY_VERIFY_WITH_TIMEOUT(channel_testing::dailyLog().contains(QStringLiteral("PRT1_CLT_ERR : ")), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!gPrintSet[0].PRT_CLT, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(func_PrintQueuesIdle(), 30000);
        QVERIFY(gPrintSet[1].PRT_CLT);
        QCOMPARE(gPrintSet[1].PRT_CLT->state(), QAbstractSocket::ConnectedState);
        QVERIFY(FRM_MAIN->btnMainTopPrint->isEnabled());
        // The status bar names the printer that cannot be reached, and only that one.
        QTRY_COMPARE(FRM_MAIN->DSB_PRINT_FAIL->text(), QStringLiteral("프린터1 연결 실패"));
        QVERIFY(!FRM_MAIN->DSB_PRINT_FAIL->isHidden());

        // The silent host alone, apart from the rest of the start-up (whose
        // time depends on the machine): the window's timer keeps its pace.
        channel_testing::clearDailyLog();
        QTimer tick;
        tick.setInterval(20);
        int ticks = 0;
        connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
        tick.start();
        FRM_MAIN->proc_OpenPrinter(1);
        QVERIFY(func_PrinterSending(0)); // still being tried: the call did not wait for it
        QTRY_VERIFY_WITH_TIMEOUT(channel_testing::dailyLog().contains(QStringLiteral("PRT1_CLT_ERR : ")), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!gPrintSet[0].PRT_CLT, 30000);
        // A second of trying at 20 ms: a window that waited would have seen one tick at most.
        QVERIFY2(ticks >= 5, QByteArray::number(ticks));
    }

    void printerPort_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<int>("port");
        QTest::newRow("left at the serial rate") << QStringLiteral("9600") << 9600;
        QTest::newRow("no number") << QStringLiteral("") << 9100;
    }
    void printerPort()
    {
        QFETCH(QString, rate);
        QTEST(func_PrinterPortOf(rate), "port");
    }

    void menuRights_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("master");
        QTest::addColumn<QString>("brDvry");
        QTest::addColumn<QString>("dvryMng");
        QTest::addColumn<bool>("calcShown");
        QTest::addColumn<bool>("calcEnabled");
        QTest::addColumn<bool>("workControlShown");
        QTest::addColumn<bool>("groupButtonShown");
        QTest::newRow("kind 1") << QStringLiteral("1000") << false << QStringLiteral("N") << QStringLiteral("N")
                                << false << false << false << false;
        QTest::newRow("kind 7 master managing") << QStringLiteral("7000") << true << QStringLiteral("N")
                                                << QStringLiteral("Y") << true << true << true << false;
        QTest::newRow("kind 5 with delivery") << QStringLiteral("5001") << false << QStringLiteral("Y")
                                              << QStringLiteral("N") << true << false << true << true;
    }
    void menuRights()
    {
        QFETCH(QString, type);
        QFETCH(bool, master);
        QFETCH(QString, brDvry);
        QFETCH(QString, dvryMng);
        QFETCH(bool, calcShown);
        testing_support::ScopedHook loginHook(gLoginStep, [&] {
            gUserInfo.USER_TYPE_CD = type;
            gUserInfo.HDBR_MASTER_YN = master;
            gUserInfo.BR_DVRY_YN = brDvry;
            gUserInfo.DVRY_MNG_YN = dvryMng;
            // Kind 1 lists the branches of every head office in the store-status combo.
            for (const char *hd : {"H0001", "H0002"}) {
                THD_LIST h;
                h.HD_CODE = QString::fromLatin1(hd);
                h.HD_Name = QString::fromLatin1(hd);
                TBR_LIST b;
                b.BR_CODE = QString::fromLatin1(hd) + QStringLiteral("B");
                b.BR_Name = QStringLiteral("지사") + QString::fromLatin1(hd);
                h.BR_LIST << b;
                h.SL_BRLIST << b.BR_CODE;
                gHdList << h;
                gslHdCode << h.HD_CODE;
            }
            return true;
        });
        proc_ProgramEntry();
        FRM_MAIN->show();
        FRM_MAIN->FormShow();
        TFRM_MAIN *m = FRM_MAIN;
        QTEST(m->btnMainTopCalculate->isVisible(), "calcShown");
        QCOMPARE(m->btnMainTopWorker->isVisible(), calcShown);
        QCOMPARE(m->btnMainTopMyInfo->isVisible(), calcShown);
        QTEST(m->btnMainTopCalculate->isEnabled(), "calcEnabled");
        QCOMPARE(m->btnMainTopAdmin->isEnabled(), master);
        QTEST(m->btnMainTopWorkControl->isVisible(), "workControlShown");
        QTEST(FRM_ORD->btnDvryGrpSet->isVisibleTo(FRM_ORD), "groupButtonShown");
        if (type.startsWith(QLatin1Char('1')))
            QVERIFY(m->cbStStatusBR->count() >= 2);
    }
};

class TestBaseDataSequence : public BaseDataTest
{
    Q_OBJECT
private:
    void startMain()
    {
        QVERIFY(startService());
        gsSvrHost = QStringLiteral("127.0.0.1");
        giSvrPort = m_setup->server.port();
        gUserInfo.HD = QStringLiteral("H0001");
        gUserInfo.BR = QStringLiteral("B000001");
        gUserInfo.ST = QStringLiteral("S000001");
        gUserInfo.USER_TYPE_CD = QStringLiteral("7000");
        FRM_PROGRESS = new TFRM_PROGRESS;
    }

private slots:
    void requestOrder()
    {
        startMain();
        gUserInfo.GRP_NAME = QStringLiteral("샘플지사");
        // The share groups ask with the managed type the store load settled.
        gUserInfo.MNG_DVRY_TYPE_CD = QStringLiteral("0009");
        QStringList steps;
        QList<int> gauge; // the progress position as each step begins
        testing_support::ScopedHook stepsHook(gBaseDataStepHook, [&](const QString &s) {
            steps << s;
            gauge << (FRM_PROGRESS ? FRM_PROGRESS->position() : -1);
        });
        FRM_MAIN->tmr_InitializationTimer();
        QStringList codes = m_setup->server.requestCodes();
        const QStringList expected{QStringLiteral("CS00_01_V01"), QStringLiteral("CS00_02_V01"),
                                   QStringLiteral("CS00_03_V01"), QStringLiteral("CS00_08_V01"),
                                   QStringLiteral("CS00_04_V02"), QStringLiteral("CS00_05_V01"),
                                   QStringLiteral("CS00_12_V01"), QStringLiteral("CS00_14_V01"),
                                   QStringLiteral("CS00_15_V01"), QStringLiteral("CS00_09_V01"),
                                   QStringLiteral("CS00_10_V01"),
                                   QStringLiteral("CS00_11_V01"), QStringLiteral("MG00_01_V01")};
        QCOMPARE(codes, expected);
        QCOMPARE(steps, (QStringList{QStringLiteral("proc_Load_ComCode"), QStringLiteral("proc_Load_HdList"),
                                     QStringLiteral("proc_Load_BrList"), QStringLiteral("proc_Load_DvryList"),
                                     QStringLiteral("proc_Load_StList"), QStringLiteral("proc_Load_GrpPrint"),
                                     QStringLiteral("proc_LoadAreaIni"), QStringLiteral("proc_Load_AddrFiles"),
                                     QStringLiteral("proc_Sys_Addr"), QStringLiteral("proc_Load_StTel"),
                                     QStringLiteral("proc_Load_WkTel"), QStringLiteral("proc_Load_ShareGroup"),
                                     QStringLiteral("proc_Dvry_List"), QStringLiteral("proc_Load_ConfigCode"),
                                     QStringLiteral("proc_Notice_Info"), QStringLiteral("proc_Load_Message")}));
        // One progress step before the loads and after each of them, except
        // after the province flags; the address load moves the gauge once more
        // for its skeleton file (no province is enabled here); the window is
        // gone for the final part.
        QCOMPARE(gauge, (QList<int>{2, 4, 6, 8, 10, 12, 14, 14, 18, 20, 22, 24, 26, 28, -1, -1}));
        // What each base-data request asks for (the address request is the address load's own).
        const QString user = QStringLiteral("7000│H0001│B000001│S000001│");
        const QMap<QString, QString> vals{
            {QStringLiteral("CS00_01_V01"), QStringLiteral("│││││")},
            {QStringLiteral("CS00_02_V01"), user + QStringLiteral("│")},
            {QStringLiteral("CS00_03_V01"), user + QStringLiteral("│")},
            {QStringLiteral("CS00_08_V01"), user + QStringLiteral("││")},
            {QStringLiteral("CS00_04_V02"), user + QStringLiteral("│")},
            {QStringLiteral("CS00_05_V01"), user + QStringLiteral("│")},
            {QStringLiteral("CS00_14_V01"), user},
            {QStringLiteral("CS00_15_V01"), user},
            {QStringLiteral("CS00_09_V01"), user + QStringLiteral("│0009│")},
            {QStringLiteral("CS00_10_V01"), QStringLiteral("││1││")},
        };
        for (const QJsonObject &req : m_setup->server.requests()) {
            const QString code = req.value(QStringLiteral("REQNUM")).toString();
            if (vals.contains(code))
                QCOMPARE(req.value(QStringLiteral("VAL")).toString(), vals.value(code));
        }
        // The board's rider lists wait for their screens: the rider-centred one
        // does not exist yet, and the user's group has no delivery branch.
        QVERIFY(!codes.contains(QStringLiteral("CSDVRY")));
        // Both boards got their branch combo (no delivery branches: the user's group).
        for (ImageCombo *branches : {FRM_ORD->cbOrdBr, FRM_ORD_OLD->cbOrdBr}) {
            QCOMPARE(branches->count(), 1);
            QCOMPARE(branches->itemDescription(0), QStringLiteral("샘플지사"));
        }
        QVERIFY(gbBaseDataReady);
        QVERIFY(gbMsgReady);
        QVERIFY(FRM_MAIN->isEnabled());
        QCOMPARE(QString(gUserInfo.DATA_STATUS), QStringLiteral("1"));
        QCOMPARE(gUserInfo.Ord_Read, 1);
        // The home page comes last, in front of the board.
        QCOMPARE(gsCurPage, QStringLiteral("FRM_CHR_MAIN"));
        QVERIFY(!FRM_PROGRESS);
        // The message composer is made at the end and kept, hidden until asked for.
        QVERIFY(FRM_SEND_MSG);
        QVERIFY(!FRM_SEND_MSG->isVisible());
        // No caller-ID server in use: its picture is hidden and nothing connects to it.
        QVERIFY(!FRM_ORD->CIG_CID->isVisibleTo(FRM_ORD));
        QVERIFY(!FRM_MAIN->idtCID);
        QVERIFY(testing_support::messages().texts().filter(QStringLiteral("tmr_Initialization")).isEmpty());
    }

    // The load fills the cancel menu of the modification window, which the
    // start-up keeps without its controls; opened, the window has its
    // controls and that same menu with the reasons loaded.
    void keptModifyWindowHasItsCancelMenu()
    {
        startMain();
        FRM_MAIN->FormShow();
        FRM_MAIN->tmr_Initialization->stop();
        const auto reason = [](const QString &code, const QString &name) {
            return QStringList{QStringLiteral("O4"), QStringLiteral("취소사유"), code, name, QString(), QString(),
                               QString(), QString(), QStringLiteral("1"), QStringLiteral("1"), QString()};
        };
        m_setup->server.setReply(
            QStringLiteral("CS00_01_V01"),
            {FakeServiceServer::frame(
                '1', QString::fromUtf8(QJsonDocument(channel_testing::replyPage(
                                                         QStringLiteral("1"), QString(),
                                                         channel_testing::fieldTextRows(
                                                             {reason(QStringLiteral("01"), QStringLiteral("고객취소")),
                                                              reason(QStringLiteral("02"), QStringLiteral("가게사정"))})))
                                         .toJson(QJsonDocument::Compact)))});
        FRM_MAIN->tmr_InitializationTimer();
        TFRM_ACCEPT *mod = FRM_MAIN->FRM_MOD_LIST[0];
        QVERIFY(!mod->func_Built());
        QMenu *menu = mod->PPM_CANCEL;
        const auto captions = [menu] {
            QStringList texts;
            for (const QAction *a : menu->actions())
                texts << a->text();
            return texts;
        };
        QCOMPARE(captions(), (QStringList{QStringLiteral("고객취소"), QStringLiteral("가게사정")}));
        FRM_MAIN->proc_Ord_Modify(QStringLiteral("20240501000123"), QStringLiteral("1001"), QStringLiteral("1"),
                                  QStringLiteral("3"));
        QVERIFY(mod->func_Built());
        QVERIFY(mod->isVisibleTo(FRM_ACP));
        QCOMPARE(mod->CTE_ORD_NO->text(), QStringLiteral("20240501000123"));
        QCOMPARE(mod->PPM_CANCEL, menu);
        QCOMPARE(captions(), (QStringList{QStringLiteral("고객취소"), QStringLiteral("가게사정")}));
    }

    // The start-up fills the store-status combo before the head offices and
    // branches are loaded; the base-data load fills it with what it loaded.
    void storeStatusBranchesAfterTheLoad()
    {
        startMain();
        gUserInfo.USER_TYPE_CD = QStringLiteral("5000");
        QCOMPARE(FRM_MAIN->cbStStatusBR->count(), 0);
        const auto reply = [](const QString &rows) {
            return FakeReply{{FakeServiceServer::frame(
                '1', QStringLiteral(R"({"OUT_CODE":"1","OUT_MSG":"","OUT_VAL":"","OUT_ROW1":[%1]})").arg(rows))}};
        };
        m_setup->server.setReply(QStringLiteral("CS00_02_V01"),
                                 reply(QStringLiteral(R"({"C_0":"H0001","C_1":"본사","C_4":"1"},)"
                                                      R"({"C_0":"H0002","C_1":"다른본사","C_4":"1"})")));
        m_setup->server.setReply(QStringLiteral("CS00_03_V01"),
                                 reply(QStringLiteral(R"({"C_0":"B1","C_1":"샘플지사","C_4":"1","C_9":"H0001"},)"
                                                      R"({"C_0":"B2","C_1":"동부지사","C_4":"1","C_9":"H0001"},)"
                                                      R"({"C_0":"B9","C_1":"남의지사","C_4":"1","C_9":"H0002"})")));
        FRM_MAIN->tmr_InitializationTimer();
        QComboBox *box = FRM_MAIN->cbStStatusBR;
        QCOMPARE(box->count(), 2);
        QCOMPARE(box->itemText(0), QStringLiteral("샘플지사"));
        QCOMPARE(box->itemData(1).toString(), QStringLiteral("B2"));
        QCOMPARE(box->currentIndex(), 0);
    }

    void failureSkipsRemainingLoads()
    {
        startMain();
        QStringList steps;
        testing_support::ScopedHook stepsHook(gBaseDataStepHook, [&](const QString &s) {
            steps << s;
            if (s == QLatin1String("proc_Load_StList"))
                throw std::runtime_error("store list broke");
        });
        FRM_MAIN->tmr_InitializationTimer();
        QCOMPARE(m_setup->server.requestCodes(),
                 (QStringList{QStringLiteral("CS00_01_V01"), QStringLiteral("CS00_02_V01"),
                              QStringLiteral("CS00_03_V01"), QStringLiteral("CS00_08_V01"),
                              QStringLiteral("CS00_11_V01"), QStringLiteral("MG00_01_V01")}));
        QCOMPARE(steps.mid(steps.indexOf(QStringLiteral("proc_Load_StList"))),
                 (QStringList{QStringLiteral("proc_Load_StList"), QStringLiteral("proc_Notice_Info"),
                              QStringLiteral("proc_Load_Message")}));
        const QStringList shown = testing_support::messages().texts();
        QCOMPARE(shown, QStringList{QStringLiteral("frmMain[tmr_InitializationTimer]:store list broke")});
        QCOMPARE(testing_support::messages().shown.last().kind, QStringLiteral("I"));
        QCOMPARE(testing_support::messages().raisedByProgram(), QList<bool>{true});
        // The final part ran: the window is usable and the board may refresh.
        QVERIFY(gbBaseDataReady);
        QVERIFY(gbMsgReady);
        QVERIFY(FRM_MAIN->isEnabled());
        QCOMPARE(gUserInfo.Ord_Read, 1);
        QVERIFY(QString(gUserInfo.DATA_STATUS) != QLatin1String("1"));
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(!FRM_PROGRESS);
    }

    // A server that takes a base-data request and never answers (or resets
    // it each time): the load holds the window a few seconds a request, never
    // the read timeout; the step is asked once more at once, and then the
    // load stops, asks nothing more, and says so, the window usable and not
    // marked loaded. One reset alone is asked again and the load goes on.
    void silentServerStopsTheLoadAndSaysSo_data()
    {
        QTest::addColumn<bool>("silent");
        QTest::addColumn<int>("failures"); // in a row (-1: every time), or the reply's delay in ms
        QTest::addColumn<bool>("loaded");
        QTest::newRow("the store list never answered") << true << -1 << false;
        QTest::newRow("the store list reset every time") << false << -1 << false;
        QTest::newRow("the store list reset once") << false << 1 << true;
        // A server that is only slow: the reply given up on is waited for, events running, and teaches the wait.
        QTest::newRow("the store list answered after 8 s") << true << 8000 << true;
    }
    void silentServerStopsTheLoadAndSaysSo()
    {
        proc_ForgetReplyTimes();
        auto forget = qScopeGuard([] { proc_ForgetReplyTimes(); });
        QFETCH(bool, silent);
        QFETCH(int, failures);
        QFETCH(bool, loaded);
        startMain();
        const QString stores = QStringLiteral("CS00_04_V02");
        FakeReply failing{{FakeServiceServer::frame('1', QStringLiteral("{\"OUT_CODE\":\"1\",\"OUT_ROW1\":[]}"))}};
        failing.fault = silent ? FakeReply::Fault::Stall : FakeReply::Fault::Reset;
        failing.stallMs = failures > 1 ? failures : -1;
        if (failures < 0 || failures > 1) {
            m_setup->server.setReply(stores, failing);
        } else {
            m_setup->server.queueReply(stores, failing);
            m_setup->server.setReply(stores, FakeReply{failing.frames});
        }
        auto released = qScopeGuard([this] { m_setup->server.releaseHeldReplies(); });
        channel_testing::Heartbeat heartbeat;
        FRM_MAIN->tmr_InitializationTimer();
        const qint64 held = heartbeat.longestOwnHoldMs();
        const QStringList codes = m_setup->server.requestCodes();
        QCOMPARE(codes.count(stores), 2);
        const QStringList shown = testing_support::messages().texts();
        const QString notLoaded =
            QStringLiteral("서버 응답 없음: 기초 자료를 불러오지 못했습니다.\n프로그램을 다시 시작해 주세요.");
        if (loaded) {
            QVERIFY(codes.contains(QStringLiteral("CS00_10_V01")));
            QVERIFY(codes.contains(QStringLiteral("MG00_01_V01")));
            QCOMPARE(QString(gUserInfo.DATA_STATUS), QStringLiteral("1"));
            QVERIFY2(!shown.contains(notLoaded), qPrintable(shown.join('|')));
        } else {
            QCOMPARE(codes.last(), stores);
            QCOMPARE(shown, QStringList{notLoaded});
            QCOMPARE(testing_support::messages().shown.last().kind, QStringLiteral("E"));
            QCOMPARE(testing_support::messages().raisedByProgram(), QList<bool>{true});
            QVERIFY(QString(gUserInfo.DATA_STATUS) != QLatin1String("1"));
        }
        // The window usable either way, and held a few seconds at most at a
        // time (a slow server's reply as long as it takes, once learned).
        QVERIFY(FRM_MAIN->isEnabled());
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(!FRM_PROGRESS);
        QVERIFY2(held < (failures > 1 ? failures + 2000 : 5000), qPrintable(QString::number(held)));
    }

    // QORVORT_SHOW_QUICK "1" shows the first quick window after the load, on
    // its own and prepared for a new order; otherwise none shows.
    void quickWindowOnlyWhenAsked_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("shown");
        QTest::newRow("unset") << QByteArray() << false;
        QTest::newRow("0") << QByteArray("0") << false;
        QTest::newRow("1") << QByteArray("1") << true;
    }
    void quickWindowOnlyWhenAsked()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, shown);
        struct Env
        {
            explicit Env(const QByteArray &v)
            {
                if (v.isNull())
                    qunsetenv("QORVORT_SHOW_QUICK");
                else
                    qputenv("QORVORT_SHOW_QUICK", v);
            }
            ~Env() { qunsetenv("QORVORT_SHOW_QUICK"); }
        } env(value);
        startMain();
        FRM_MAIN->FormShow();
        FRM_MAIN->tmr_Initialization->stop();
        FRM_MAIN->tmr_InitializationTimer();
        TFRM_ACCEPT_QUICK *first = FRM_MAIN->FRM_ACP_QUICK[0];
        QCOMPARE(first->isVisible(), shown);
        QCOMPARE(first->func_Built(), shown);
        QVERIFY(first->isWindow());
        QVERIFY(!FRM_ACP->isAncestorOf(first));
        for (int i = 1; i < 5; ++i)
            QVERIFY(FRM_MAIN->FRM_ACP_QUICK[i]->isHidden());
        QVERIFY(FRM_MAIN->FRM_MOD_QUICK[1]->isHidden());
        for (int i = 0; i < FRM_ACP->cxPageControl1->count(); ++i)
            QVERIFY(!FRM_ACP->cxPageControl1->isTabVisible(i));
        if (shown) {
            // Prepared for a new order: its own buttons and the amounts panel.
            QVERIFY(first->CGB_ACC->isVisible());
            QVERIFY(first->cxGroupBox24->isVisible());
            QVERIFY(first->GB_LOAD);
        }
    }

    void timerRunsOnce()
    {
        startMain();
        int runs = 0;
        testing_support::ScopedHook stepsHook(gBaseDataStepHook, [&](const QString &s) {
            if (s == QLatin1String("proc_Load_ComCode"))
                ++runs;
        });
        FRM_MAIN->Proc_Initialization();
        QTRY_COMPARE_WITH_TIMEOUT(runs, 1, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(gbBaseDataReady, 10000);
        QTest::qWait(400);
        QCOMPARE(runs, 1);
        QVERIFY(!FRM_MAIN->tmr_Initialization->isActive());
        // The wait cursors of the start-up and of the load are both gone.
        QVERIFY(!QApplication::overrideCursor());
    }

    void progressStep_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("increment");
        QTest::addColumn<int>("to");
        QTest::newRow("start") << 0 << 2 << 2;
        QTest::newRow("at the maximum") << 100 << 2 << 2;
        QTest::newRow("re-synchronisation") << 99 << 9 << 100;
    }
    void progressStep()
    {
        QFETCH(int, from);
        QFETCH(int, increment);
        proc_ProgramEntry();
        FRM_PROGRESS = new TFRM_PROGRESS;
        FRM_PROGRESS->Increment = increment;
        FRM_PROGRESS->setPosition(from);
        FRM_MAIN->proc_InitDataReceiveAfter();
        QTEST(FRM_PROGRESS->position(), "to");
    }
};

QORVORT_TEST(TestStartupInit)
QORVORT_TEST(TestBaseDataSequence)
#include "tst_startup.moc"
