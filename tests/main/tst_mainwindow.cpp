#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QSysInfo>
#include <QTabBar>
#include <QTemporaryFile>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <optional>

#include "foundation/Clock.h"
#include "foundation/CodePage.h"
#include "foundation/ColorText.h"
#include "foundation/IniFile.h"
#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "intake/ACPU.h"
#include "main/CHR_MAINU.h"
#include "main/MainPanels.h"
#include "main/MainU.h"
#include "orders/ORDU.h"
#include "orders/ORD_OLDU.h"
#include "platform/InstanceGuard.h"
#include "support/ChannelTestKit.h"
#include "support/EventTally.h"
#include "support/FakeMainLayers.h"
#include "support/ProgramForms.h"
#include "support/RecordingPresenter.h"
#include "support/SmallDisk.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/GridView.h"

namespace {

void writeSettings(const QByteArray &text)
{
    testing_support::writeProgramFile(QStringLiteral("QORVORT_env.ini"), text);
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        proc_ClearGlobals();
        // A first start: the program folder holds nothing yet.
        QDir(testing_support::programDir() + QStringLiteral("LOG")).removeRecursively();
        QDir(testing_support::programDir() + QStringLiteral("CID")).removeRecursively();
        QFile::remove(testing_support::programDir() + QStringLiteral("QORVORT_env.ini"));
    }
    void cleanup() { testing_support::deleteForms(); }

    void startWritesBannerAndFolders()
    {
        proc_ProgramEntry();
        QCOMPARE(giEdition, 13);
        QCOMPARE(giFirstInstance, 1);
        QCOMPARE(testing_support::fakeInstance().claimed, QStringList{QStringLiteral("QORVORT")});
        QVERIFY(testing_support::messages().shown.isEmpty());
        QCOMPARE(channel_testing::dailyLogLines(),
                 (QStringList{QStringLiteral("---------- START PROGRAM QORVORT ----------"),
                              QStringLiteral("Program Main FormCreate"),
                              QStringLiteral("Program Version Info : 1.1.67")}));
        const QString dir = testing_support::programDir();
        for (const char *folder : {"LOG", "CID", "IMG", "GOODS"})
            QVERIFY2(QDir(dir + QLatin1String(folder)).exists(), folder);
        QCOMPARE(gsAppDir, dir);
        QCOMPARE(gsLogDir, dir + QStringLiteral("LOG/"));
        QCOMPARE(gsImgDir, dir + QStringLiteral("IMG/"));
        QCOMPARE(gsIniPath, dir + QStringLiteral("QORVORT_env.ini"));
        QCOMPARE(gsDatedLogFile, gsLogDir + Clock::today().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".log"));
        QCOMPARE(gsProgramCode, QStringLiteral("QORVORT"));
        QCOMPARE(gsTitle, QStringLiteral("코르빅관리자"));
        QCOMPARE(gsUpdaterName, QStringLiteral("UpdaterQORVORT"));
        QCOMPARE(gsDeviceCode, QStringLiteral("CA6"));
        QCOMPARE(gsVersionText, QStringLiteral("1.1.67"));
        QCOMPARE(gsSep, QStringLiteral("\u2502"));
        QCOMPARE(gUserInfo.GUBUN.str(), QStringLiteral("R"));
        QCOMPARE(gUserInfo.GUBUN_MODE.str(), QStringLiteral("R"));
        QCOMPARE(gsExeStamp.size(), 12);
        QCOMPARE(giMsgCheckGap, 5);
        QCOMPARE(giDvryInfoGap, 10);
        QCOMPARE(giMsgCheckCnt, -1);
        QVERIFY(gIni);
        QVERIFY(!gLogoStream.isEmpty());
        QVERIFY(!gLoginPngStream3.isEmpty());
        QCOMPARE(gLoginPngStream4, gLoginPngStream3);
        // The login slide fills its 286 x 566 area undistorted.
        QCOMPARE(QImage::fromData(gLoginPngStream3).size(), QSize(286, 566));
        QCOMPARE(FRM_MAIN->windowTitle(), QStringLiteral("코르빅관리자"));
        QVERIFY(FRM_MAIN->windowState() & Qt::WindowMaximized);
        const GridModel *statusList = FRM_MAIN->CTV_STLIST_VIEW->gridModel();
        QCOMPARE(statusList->columnCaption(statusList->columnIndex(StoreStatusColumn::PAY)), QStringLiteral("페이"));
        // The four forms of the entry live in the board panel, created in order.
        const QList<QObject *> hosted = FRM_MAIN->pnlMainBoard->children();
        QCOMPARE(hosted.indexOf(FRM_CHR_MAIN) >= 0, true);
        QVERIFY(hosted.indexOf(FRM_CHR_MAIN) < hosted.indexOf(FRM_ORD_OLD));
        QVERIFY(hosted.indexOf(FRM_ORD_OLD) < hosted.indexOf(FRM_ORD));
        QVERIFY(hosted.indexOf(FRM_ORD) < hosted.indexOf(FRM_ACP));
        QCOMPARE(FRM_ORD->objectName(), QStringLiteral("FRM_ORD"));
    }

    // A log folder the program cannot write is told once at the start, and
    // the program starts in full all the same.
    void unwritableLogFoldersToldOnce_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("daily log folder is a file") << "LOG";
        QTest::newRow("request log folder read-only") << "1T";
    }
    void unwritableLogFoldersToldOnce()
    {
        QFETCH(QString, folder);
        testing_support::messages().clear();
        const QString dir = testing_support::programDir() + folder;
        std::optional<testing_support::SmallDisk> readOnly;
        if (folder == QLatin1String("LOG")) {
            testing_support::writeProgramFile(folder, "not a folder");
        } else {
            QDir().mkpath(dir);
            readOnly.emplace(dir, QStringLiteral("ro,size=16k"));
            if (!readOnly->mounted())
                QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            QTemporaryFile probe(dir + QStringLiteral("/probe-XXXXXX"));
            if (probe.open())
                QSKIP("not here: this user writes into any folder and cannot mount a read-only one");
        }
        proc_ProgramEntry();
        QVERIFY(FRM_MAIN && FRM_ACP && gIni);
        const QStringList shown = testing_support::messages().texts();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().startsWith(QStringLiteral("다음 폴더에 기록할 수 없어 기록이 남지 않습니다")),
                 qPrintable(shown.first()));
        QVERIFY2(shown.first().contains(dir), qPrintable(shown.first()));
        QCOMPARE(testing_support::messages().shown.first().kind, QStringLiteral("E"));
        readOnly.reset();
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QFile::remove(dir);
        QDir(dir).removeRecursively();
        testing_support::messages().clear();
    }

    // A second copy is told so and still runs in full.
    void secondCopyRuns()
    {
        LockFileInstanceGuard firstCopy(testing_support::programDir());
        LockFileInstanceGuard secondCopy(testing_support::programDir());
        QVERIFY(firstCopy.claimFirst(QStringLiteral("QORVORT")));
        setInstanceGuard(&secondCopy);
        proc_ProgramEntry();
        setInstanceGuard(&testing_support::fakeInstance());
        QCOMPARE(giFirstInstance, 0);
        QVERIFY(FRM_MAIN && FRM_ACP);
        QVERIFY(!FRM_MAIN->UpdateStarted);
        QCOMPARE(channel_testing::dailyLogLines().size(), 3);
    }

    // A failing creation step shows its error and skips the rest; the
    // program goes on. Edition 0 carries no login pictures in this build.
    void creationFailureIsShownAndSkipsTheRest()
    {
        giEdition = 0;
        FRM_MAIN = new TFRM_MAIN;
        const QStringList shown = testing_support::messages().texts();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.at(0).startsWith(QStringLiteral("frmMain[FormCreate]:")), qPrintable(shown.at(0)));
        QCOMPARE(testing_support::messages().shown.at(0).kind, QStringLiteral("I"));
        QCOMPARE(gsProgramCode, QStringLiteral("PelmoVORT_T"));
        QVERIFY(channel_testing::dailyLogLines().isEmpty());
        QVERIFY(!gIni);
    }

    // A copy that crashed leaves its lock behind; the next start is the first again.
    void lockOfEndedCopyIsTakenOver()
    {
        QFile lock(testing_support::programDir() + QStringLiteral("QORVORT.lock"));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write("99999999\nQORVORT\n" + QSysInfo::machineHostName().toLocal8Bit() + "\n");
        lock.close();
        LockFileInstanceGuard guard(testing_support::programDir());
        QVERIFY(guard.claimFirst(QStringLiteral("QORVORT")));
        LockFileInstanceGuard other(testing_support::programDir());
        QVERIFY(!other.claimFirst(QStringLiteral("QORVORT")));
    }

    void loginCancelledEndsProgram()
    {
        writeSettings("[Print1]\r\nUSE=1\r\n[COMCID1]\r\nUSE=1\r\n");
        int loginCalls = 0;
        testing_support::ScopedHook loginHook(gLoginStep, [&] {
            ++loginCalls;
            return false;
        });
        const int endsBefore = testing_support::programEndRequests();
        proc_ProgramEntry();
        FRM_MAIN->FormShow();
        QCOMPARE(loginCalls, 1);
        QCOMPARE(FRM_MAIN->Tag, 99);
        QCOMPARE(testing_support::programEndRequests(), endsBefore + 1);
        // Nothing after the login is read.
        QVERIFY(!gPrintSet[0].USE_YN);
        QCOMPARE(gComCidInfo[0].Use_yn.str(), QString());
        // A showing with the end marker set only ends the program.
        FRM_MAIN->FormShow();
        QCOMPARE(loginCalls, 1);
        QCOMPARE(testing_support::programEndRequests(), endsBefore + 2);
    }

    // A colour text the program cannot read gives the default and the login still comes.
    void badColourStillLogsIn()
    {
        writeSettings("[User]\r\nColorOrdStNoChkB=dark blue\r\nMainStatusWkDay=N\r\n[CID]\r\nUSE=1\r\n"
                      "[Print2]\r\nUSE=1\r\nTYPE=2\r\n[COMCID2]\r\nUSE=1\r\nRATE=19200\r\n");
        bool readBeforeLogin = false;
        testing_support::ScopedHook loginHook(gLoginStep, [&] {
            readBeforeLogin = gCidInfo.Use_yn == "1";
            return true;
        });
        const int endsBefore = testing_support::programEndRequests();
        proc_ProgramEntry();
        FRM_MAIN->FormShow();
        QVERIFY(readBeforeLogin);
        QCOMPARE(TColor(gUserSet.ColorOrdStNoChkB), TColor(ColorText::clBlue));
        QCOMPARE(FRM_MAIN->Tag, 0);
        QCOMPARE(testing_support::programEndRequests(), endsBefore);
        QVERIFY(gPrintSet[1].USE_YN);
        QCOMPARE(gPrintSet[1].ITYPE, 2);
        QCOMPARE(gComCidInfo[1].Rate.str(), QStringLiteral("19200"));
        QVERIFY(FRM_MAIN->chkStatusTel->isChecked());
        QVERIFY(!FRM_MAIN->chkStatusWkDay->isChecked());
        QVERIFY(!FRM_MAIN->CTV_STLIST_VIEW->isColumnVisible(StoreStatusColumn::WK_TM));
        QVERIFY(!FRM_MAIN->CTV_STLIST_VIEW->isColumnVisible(StoreStatusColumn::WK_DAY));
        QVERIFY(FRM_MAIN->CTV_STLIST_VIEW->isColumnVisible(StoreStatusColumn::TEL));
    }

    // A change of a store-status option shows or hides its columns at once
    // and is read back at the next start.
    void storeStatusOptionsAreKept()
    {
        testing_support::ScopedHook loginHook(gLoginStep, [] { return true; });
        proc_ProgramEntry();
        FRM_MAIN->FormShow();
        QVERIFY(FRM_MAIN->chkStatusWkDay->isChecked());
        FRM_MAIN->chkStatusWkDay->click();
        QVERIFY(!FRM_MAIN->CTV_STLIST_VIEW->isColumnVisible(StoreStatusColumn::WK_TM));
        QVERIFY(!FRM_MAIN->CTV_STLIST_VIEW->isColumnVisible(StoreStatusColumn::WK_DAY));
        FRM_MAIN->chkStatusTel->click();
        QVERIFY(!FRM_MAIN->CTV_STLIST_VIEW->isColumnVisible(StoreStatusColumn::TEL));
        FRM_MAIN->chkStatusTel->click();
        QVERIFY(FRM_MAIN->CTV_STLIST_VIEW->isColumnVisible(StoreStatusColumn::TEL));
        IniFile ini(gsIniPath);
        QCOMPARE(ini.ReadString(QStringLiteral("USER"), QStringLiteral("MainStatusWkDay"), QString()), QStringLiteral("N"));
        QCOMPARE(ini.ReadString(QStringLiteral("USER"), QStringLiteral("MainStatusTel"), QString()), QStringLiteral("Y"));
        QVERIFY(!ini.ValueExists(QStringLiteral("User"), QStringLiteral("MainStatusAccount")));
        testing_support::deleteForms();
        proc_ProgramEntry();
        FRM_MAIN->FormShow();
        QVERIFY(FRM_MAIN->chkStatusTel->isChecked());
        QVERIFY(FRM_MAIN->chkStatusAccount->isChecked());
        QVERIFY(!FRM_MAIN->chkStatusWkDay->isChecked());
    }

    // The font size of the settings reaches the three order grids, with the
    // row height that belongs to it.
    void fontSizeReachesOrderGrids()
    {
        writeSettings("[User]\r\nFONT_SIZE=13\r\nDATA_HEIGHT=60\r\n");
        testing_support::ScopedHook loginHook(gLoginStep, [] { return true; });
        proc_ProgramEntry();
        FRM_MAIN->FormShow();
        for (GridView *grid : {FRM_ORD->CTV_MAIN, FRM_ORD->CTV_MAIN_COMP, FRM_ORD_OLD->CTV_MAIN}) {
            QVERIFY(grid);
            QCOMPARE(grid->font().pointSize(), 13);
            QCOMPARE(grid->dataRowHeight(), 33);
        }
        QCOMPARE(gUserSet.DATA_HEIGHT, 33);
    }

    // Showing the window runs the start-up once, after the show returns.
    void showingStartsLogin()
    {
        int loginCalls = 0;
        testing_support::ScopedHook loginHook(gLoginStep, [&] {
            ++loginCalls;
            return true;
        });
        proc_ProgramEntry();
        FRM_MAIN->show();
        QCOMPARE(loginCalls, 0);
        QTRY_COMPARE(loginCalls, 1);
        FRM_MAIN->Tag = 1; // brought back by a message: no new start
        FRM_MAIN->hide();
        FRM_MAIN->show();
        QTest::qWait(50);
        QCOMPARE(loginCalls, 1);
    }

    void layoutAndScreenshot()
    {
        proc_ProgramEntry();
        auto *main = FRM_MAIN;
        QCOMPARE(main->size(), QSize(1446, 813));
        // A laptop's screen is 768 lines: under a title bar and a task bar the
        // window goes lower (tst_layoutfit checks its pages fit there).
        QCOMPARE(main->minimumWidth(), 1200);
        QVERIFY(main->minimumHeight() <= 768 - 19 - 40);
        QCOMPARE(main->cxGroupBox1->height(), 84);
        QCOMPARE(main->ATP_MAIN->count(), 6);
        QCOMPARE(main->ATP_MAIN->tabText(2), QStringLiteral("  가맹점현황  "));
        QCOMPARE(main->cxButton5->text(), QStringLiteral("배달&&TAKE"));
        QVERIFY(!main->cxButton2->isVisibleTo(main));
        QCOMPARE(main->DSB_STATUS_Panels[6]->text(), QStringLiteral("Ver"));
        QVERIFY(!main->DSB_STATUS_Panels[1]->isVisibleTo(main));
        // Pressing one page button releases the others; all may be up.
        main->cxButton1->setChecked(true);
        main->cxButton5->setChecked(true);
        QVERIFY(!main->cxButton1->isChecked());
        main->cxButton5->setChecked(false);
        for (QAbstractButton *b : main->topMenuGroup->buttons())
            QVERIFY(!b->isChecked());
        main->showNormal();
        main->resize(1446, 813);
        QVERIFY(QTest::qWaitForWindowExposed(main));
        // Hosted screens fill the board panel and hide the ones behind them.
        QTRY_COMPARE(FRM_ORD->geometry(), main->pnlMainBoard->rect());
        for (QWidget *screen : {static_cast<QWidget *>(FRM_CHR_MAIN), static_cast<QWidget *>(FRM_ORD_OLD),
                                static_cast<QWidget *>(FRM_ORD), static_cast<QWidget *>(FRM_ACP)})
            QVERIFY2(screen->autoFillBackground(), qPrintable(screen->objectName()));
        // The tool panels: a 30 px tab strip beside the board; a tab slides its
        // panel out over the board, a second click on it slides it back.
        QTabBar *tabs = main->ATP_MAIN->tabBar();
        QCOMPARE(main->pnlMainBoard->x(), 30);
        QCOMPARE(main->pnlMainBoard->y(), 84);
        QCOMPARE(main->ATP_MAIN->geometry(), QRect(0, 84, 30, main->pnlMainBoard->height()));
        QCOMPARE(tabs->width(), 30);
        QVERIFY(!main->func_ToolPanelOpen());
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
        QVERIFY(main->func_ToolPanelOpen());
        QCOMPARE(main->ATP_MAIN->currentWidget(), main->atStoreStatus);
        QVERIFY(main->ATP_MAIN->geometry().right() > main->pnlMainBoard->x() + 300);
        QCOMPARE(main->pnlMainBoard->x(), 30); // the board keeps its place
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
        QVERIFY(main->func_ToolPanelOpen());
        QCOMPARE(main->ATP_MAIN->currentWidget(), main->AdvToolPanel3);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
        QVERIFY(!main->func_ToolPanelOpen());
        QCOMPARE(main->ATP_MAIN->width(), 30);
        // A press inside the panel keeps it out; a press on the board slides it back.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
        QVERIFY(main->func_ToolPanelOpen());
        QTest::mouseClick(main->CTV_STLIST_VIEW->viewport(), Qt::LeftButton);
        QTest::mouseClick(main->CTE_ST_NAME2, Qt::LeftButton);
        QVERIFY(main->func_ToolPanelOpen());
        QTest::mouseClick(FRM_ORD, Qt::LeftButton, {}, QPoint(main->ATP_MAIN->width() + 50, 200));
        QVERIFY(!main->func_ToolPanelOpen());
        QCOMPARE(main->ATP_MAIN->width(), 30);
        // The bars at the window's size.
        QCOMPARE(main->cxGroupBox1->width(), main->width());
        // Every status panel shows its 16 px text whole.
        for (QLabel *panel : main->DSB_STATUS_Panels)
            QVERIFY(panel->contentsRect().height() >= panel->fontMetrics().height());
        QCOMPARE(main->DSB_STATUS->geometry().bottom(), main->height() - 1);
        const QImage shot = main->grab().toImage();
        QVERIFY(shot.width() >= 1200);
        const QString out = qEnvironmentVariable("QORVORT_SCREENSHOT");
        if (!out.isEmpty())
            shot.save(out);
    }

    // What is out of sight repaints nothing: the screens behind the one in
    // front are hidden, and so are the side panels while slid in, however
    // often their contents change.
    void outOfSightStaysHidden()
    {
        proc_ProgramEntry();
        auto *main = FRM_MAIN;
        main->Tag = 1; // shown again, not started: no login step
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        const QList<QWidget *> screens{FRM_CHR_MAIN, FRM_ACP, FRM_ORD, FRM_ORD_OLD};
        for (QWidget *front : screens) {
            main->proc_ShowPage(front, front->objectName());
            for (QWidget *other : screens)
                QVERIFY2(other->isVisible() == (other == front), qPrintable(other->objectName()));
        }
        main->proc_ShowPage(FRM_ORD, QStringLiteral("FRM_ORD"));

        // Slid in, the store-status panel counts down out of sight.
        QVERIFY(!main->func_ToolPanelOpen());
        QCOMPARE(main->ATP_MAIN->currentWidget(), main->atStoreStatus);
        QVERIFY(!main->lbStoreStatusRefresh->isVisible());
        QTest::qWait(50);
        testing_support::EventTally paints(main->ATP_MAIN, {QEvent::Paint, QEvent::LayoutRequest});
        for (int tick = 1; tick <= 3; ++tick) {
            main->TMR_CHK_PROCESSTimer();
            QCoreApplication::processEvents();
        }
        QTest::qWait(50);
        QCOMPARE(main->lbStoreStatusRefresh->text(), QStringLiteral("7초"));
        QVERIFY2(paints.count(QEvent::Paint) + paints.count(QEvent::LayoutRequest) == 0,
                 qPrintable(paints.receivers()));
        // Slid out, it shows what it counted.
        main->proc_SlideToolPanel(true);
        QVERIFY(main->lbStoreStatusRefresh->isVisible());
        QTRY_VERIFY(paints.count(QEvent::Paint) > 0);
        main->proc_SlideToolPanel(false);
        QVERIFY(!main->lbStoreStatusRefresh->isVisible());
    }

    void closeBoxTimerClosesTitledBox()
    {
        proc_ProgramEntry();
        QDialog other;
        other.setWindowTitle(QStringLiteral("other"));
        other.show();
        QDialog box;
        box.setWindowTitle(gsTitle);
        FRM_MAIN->tmr_Close_Box->setInterval(20);
        FRM_MAIN->tmr_Close_Box->start();
        QTest::qWait(60);
        QVERIFY(FRM_MAIN->tmr_Close_Box->isActive()); // no box yet: keeps running
        box.show();
        QTRY_VERIFY(!box.isVisible());
        QVERIFY(!FRM_MAIN->tmr_Close_Box->isActive());
        QVERIFY(other.isVisible());
    }
};

QORVORT_TEST(TestMainWindow)
#include "tst_mainwindow.moc"
