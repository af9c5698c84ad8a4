// The whole start-up against tools/devserver: the login form answered as a
// user would, then the base-data load, in one process.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "foundation/IniFile.h"
#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "intake/ACCEPTU.h"
#include "intake/ACPU.h"
#include "login/LoginU.h"
#include "main/CHR_MAINU.h"
#include "main/MainLogin.h"
#include "main/MainU.h"
#include "orders/ORDU.h"
#include "orders/ORD_OLDU.h"
#include "support/ChannelTestKit.h"
#include "support/ProgramForms.h"
#include "support/RecordingPresenter.h"
#include "support/SampleServer.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/GridModel.h"
#include "widgets/GridView.h"
#include "widgets/ProgressWindow.h"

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
        testing_support::ScopedHook loginHook(gLoginStep, [] { return func_RunLogin(); });
        // Answer the login form once it shows, as a user would.
        bool answered = false;
        QTimer driver;
        QObject::connect(&driver, &QTimer::timeout, [&] {
            if (answered || !frmLogin || !frmLogin->isVisible())
                return;
            answered = true;
            frmLogin->CTE_ID->setText(QStringLiteral("sample"));
            frmLogin->CTE_PW->setText(QStringLiteral("1234"));
            QTest::mouseClick(frmLogin->AdvGlassButton2, Qt::LeftButton);
        });
        driver.start(50);
        FRM_MAIN->FormShow();
        driver.stop();
        QVERIFY(answered);
        QCOMPARE(FRM_MAIN->Tag, 0);
        QCOMPARE(gUserInfo.ID, QStringLiteral("sample"));
        QVERIFY(FRM_MAIN->FRM_ACP_LIST[0]);
        QTRY_VERIFY_WITH_TIMEOUT(gbBaseDataReady, 30000);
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
        QCOMPARE(FRM_ORD->gslWkCode, (QStringList{QStringLiteral("W000001"), QStringLiteral("W000002")}));
        QCOMPARE(QString(gUserInfo.DATA_STATUS), QStringLiteral("1"));
        QVERIFY(FRM_MAIN->isEnabled());
        QVERIFY(testing_support::messages().texts().filter(QStringLiteral("frmMain")).isEmpty());

        testing_support::deleteForms();
        proc_FreeTcpClient(gTcpClient);
        gbConnected = false;
    }
};

QORVORT_TEST(TestStartupDevServer)
#include "tst_startup_devserver.moc"
