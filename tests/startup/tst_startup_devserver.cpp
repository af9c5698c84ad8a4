// The whole start-up against tools/devserver: the login form answered as a
// user would, then the base-data load, in one process.
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "foundation/IniFile.h"
#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "intake/ACCEPTU.h"
#include "intake/ACPU.h"
#include "login/LoginU.h"
#include "main/CHR_MAINU.h"
#include "main/MainHosting.h"
#include "main/MainLogin.h"
#include "main/MainPanels.h"
#include "main/MSGLISTU.h"
#include "main/MainU.h"
#include "orders/ORDU.h"
#include "orders/ORD_OLDU.h"
#include "support/ChannelTestKit.h"
#include "support/FakeBrowser.h"
#include "support/ProgramForms.h"
#include "support/RecordingPresenter.h"
#include "support/SampleServer.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/GridModel.h"
#include "widgets/GridView.h"
#include "widgets/ProgressWindow.h"

namespace {

// The main window's Tag as the showing left it, read when the base-data
// timer fires: the load it starts brings the inbox messages, which set Tag 1.
// Under load that timer can fire while the showing still lets events
// through, so Tag is only defined up to that moment.
class TagAtBaseData : public QObject
{
public:
    explicit TagAtBaseData(QObject *timer) { timer->installEventFilter(this); }
    int tag = -1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Timer && tag < 0 && FRM_MAIN)
            tag = FRM_MAIN->Tag;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class TestStartupDevServer : public testing_support::SampleServerTest
{
    Q_OBJECT

private slots:
    void init()
    {
        if (skippedWithoutServer())
            return;
        proc_ClearGlobals();
    }

    void loginAndBaseData()
    {
        proc_ProgramEntry();
        TagAtBaseData shown(FRM_MAIN->tmr_Initialization);
        // The login form answered as a user would.
        QVERIFY(testing_support::showMainAsSampleUser());
        QCOMPARE(gUserInfo.ID, QStringLiteral("sample"));
        QVERIFY(FRM_MAIN->FRM_ACP_LIST[0]);
        QTRY_VERIFY_WITH_TIMEOUT(gbBaseDataReady, 30000);
        // The showing ran the start-up; afterwards Tag 1 means the inbox got messages.
        QCOMPARE(shown.tag, 0);
        QVERIFY(FRM_MSGLIST);
        QCOMPARE(FRM_MAIN->Tag, FRM_MSGLIST->CTV_MESSAGE->recordCount() > 0 ? 1 : 0);
        const QString log = channel_testing::dailyLog();
        QVERIFY(log.contains(QStringLiteral("Program Main LoginAfter")));
        // Every base-data request of the sample server is answered with readable pages.
        for (const char *trouble : channel_testing::kLogTroubles)
            QVERIFY2(!log.contains(QLatin1String(trouble)), qPrintable(log));
        QVERIFY(!gComCodeList.isEmpty());
        QVERIFY(!gHdList.isEmpty());
        QVERIFY(!gStList.isEmpty());
        QVERIFY(!gDvryList.isEmpty());
        QVERIFY(!gGrpPrint.isEmpty());
        QVERIFY(!gShareGroup.isEmpty());
        QVERIFY(!gslStTel.isEmpty());
        QVERIFY(!gslWkTel.isEmpty());
        QCOMPARE(gDvryGrpInfo.value(0).DVRY_TYPE_CD.str(), gUserInfo.MNG_DVRY_TYPE_CD.str());
        // The configuration's page addresses replace the login's defaults.
        QVERIFY(gsUrlMainHome.startsWith(QStringLiteral("http://127.0.0.1")));
        QVERIFY(!gsUrlLogUpload.isEmpty());
        // The past orders' delivery-type column shows names from the loaded codes.
        GridModel *past = FRM_ORD_OLD->CTV_MAIN->gridModel();
        QVERIFY(!past->columnItems(past->columnIndex(QStringLiteral("CTV_MAIN_ST_DVRY_TYPE_CD"))).isEmpty());
        // The board's own branch feeds the order-centred riders from the start (the
        // rows of a rider who left and of one without a state are left out); the
        // rider-centred ones wait for their screen.
        QCOMPARE(gslWkCodeO, (QStringList{QStringLiteral("W00001"), QStringLiteral("W00002")}));
        QVERIFY(gslWkCode.isEmpty());
        QCOMPARE(QString(gUserInfo.DATA_STATUS), QStringLiteral("1"));
        QVERIFY(FRM_MAIN->isEnabled());
        QVERIFY(testing_support::messages().texts().filter(QStringLiteral("frmMain")).isEmpty());

        // The home page of the sample server's own HTTP port, in front, with the user's name.
        const QUrl home(gsUrlMainHome);
        QVERIFY(home.port() > 0);
        QString page;
        QVERIFY(func_HttpGetBlocking(gsUrlMainHome, 5000, page));
        QVERIFY(page.contains(QStringLiteral("USER_NAME")));
        FakeBrowser *browser = testing_support::fakeBrowserIn(FRM_CHR_MAIN);
        QCOMPARE(browser->loads, QStringList{func_MainHomeUrl()});
        QCOMPARE(gsCurPage, QStringLiteral("FRM_CHR_MAIN"));
        // The status bar and the store-status list of the sample branch.
        QCOMPARE(FRM_MAIN->DSB_STATUS_Panels[0]->text(), QStringLiteral("총판명:") + gUserInfo.GRP_NAME);
        QCOMPARE(FRM_MAIN->DSB_STATUS_Panels[6]->text(), QStringLiteral("Ver1.1.67"));
        QVERIFY(FRM_MAIN->CTV_STLIST_VIEW->recordCount() > 0);
        // The board's delivery information and the terms agreement are answered.
        gsDvryInfoStamp.clear();
        FRM_MAIN->proc_Dvry_info();
        QVERIFY(!gsDvryInfoStamp.isEmpty());
        QCOMPARE(giDvryInfoGap, 10);
        QVERIFY(func_Term());
        QVERIFY2(!channel_testing::logHasTrouble(), qPrintable(channel_testing::dailyLog()));

        testing_support::deleteForms();
        proc_FreeTcpClient(gTcpClient);
        gbConnected = false;
    }
};

QORVORT_TEST(TestStartupDevServer)
#include "tst_startup_devserver.moc"
