// The login and its follow-ups against tools/devserver: the sample branch, the
// administrator who picks the sample head office, the account that must
// register a phone and this PC first, and the sample store.
#include <QTabWidget>
#include <QTest>

#include "foundation/IniFile.h"
#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl_func.h"
#include "login/CONFIGU.h"
#include "login/AuthPhoneU.h"
#include "login/LoginFixtures.h"
#include "login/LoginHdListU.h"
#include "login/RegDeviceU.h"
#include "main/MainLogin.h"
#include "support/ChannelTestKit.h"
#include "support/FakeLoginLayers.h"
#include "support/RecordingPresenter.h"
#include "support/SampleServer.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

using namespace login_testing;

// Logs in through proc_Login against the sample server and reads the outcome from shared globals
// such as gUserInfo and giMainTag, and from the daily log. Before each test init prepares the
// sample login and empties the log and the recorded messages, so what a test finds there is its
// own; cleanup releases the login again. Tests that expect a dialog arm a whenModal handler before
// calling loginAs, because the dialog opens while proc_Login is still running.
class TestLoginDevServer : public testing_support::SampleServerTest
{
    Q_OBJECT

    void loginAs(const QString &id)
    {
        gUserInfo.ID = id;
        gUserInfo.PW = QStringLiteral("1234");
        proc_Login(false);
    }
    bool loggedIn() const
    {
        // The tag alone does not show that this run got past the login; the log line does, since
        // init emptied the log beforehand.
        return giMainTag == 0 && channel_testing::dailyLog().contains(QStringLiteral("Program Main LoginAfter"));
    }

private slots:
    void init()
    {
        // Without a server the rest is left out, so no login is prepared that the skipped test
        // would not use.
        if (skippedWithoutServer())
            return;
        login_testing::prepareSampleLogin();
        channel_testing::clearDailyLog();
        testing_support::messages().clear();
    }
    void cleanup()
    {
        login_testing::releaseSampleLogin();
    }

    void sampleBranchLogsIn()
    {
        loginAs(QStringLiteral("sample"));
        // The recorded messages become the failure text, so a refused login shows what the user
        // would have been told.
        QVERIFY2(loggedIn(), qPrintable(testing_support::messages().texts().join(QLatin1Char('\n'))));
        QCOMPARE(gUserInfo.USER_TYPE_CD.str(), QStringLiteral("5000"));
        QCOMPARE(gUserInfo.USER_CODE.str(), QStringLiteral("B000001"));
        QCOMPARE(gUserInfo.BR_DVRY_YN.str(), QStringLiteral("Y"));
        QVERIFY(gUserInfo.HDBR_MASTER_YN);
        QCOMPARE(gsServerTime.size(), 14);
        // The shared connection is up for what follows the login.
        QVERIFY(gbConnected);
    }

    // Below branch level the settings page offers the stores' names in the
    // delivery apps: the sample store logs in and finds that tab.
    void matchingTabByUserKind_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("tabShown");
        QTest::newRow("branch") << "sample" << "5" << false;
        QTest::newRow("store") << "store" << "3" << true;
    }
    void matchingTabByUserKind()
    {
        QFETCH(QString, id);
        loginAs(id);
        QVERIFY2(loggedIn(), qPrintable(testing_support::messages().texts().join(QLatin1Char('\n'))));
        // Checked before the page is built, so a wrong account fails here and not as a wrong tab.
        QTEST(func_UserKind(), "kind");
        // An empty port list keeps the page independent of the serial ports of the machine running
        // the test.
        const testing_support::ScopedHook ports(gSerialPortList, [] { return QStringList(); });
        TFRM_CONFIG page;
        page.proc_init();
        // Pins index 4 to this tab first; after a reordering the visibility check below would
        // otherwise look at another tab.
        QCOMPARE(page.cxPageControl1->tabText(4), QStringLiteral("주문어플브랜드매칭"));
        QTEST(page.cxPageControl1->isTabVisible(4), "tabShown");
    }

    void administratorPicksTheHeadOffice()
    {
        QStringList listed;
        whenModal<TFRM_LOGIN_HDLIST>([&listed](TFRM_LOGIN_HDLIST *d) {
            // The rows are read before one is picked, as the pick ends the choice.
            for (int r = 0; r < d->visibleRowCount(); ++r)
                listed << d->visibleText(r, TFRM_LOGIN_HDLIST::CTV_LOGIN_HDLISTColumn2);
            // The index must come from the filter model the grid shows; the button handler then
            // works on this current row.
            d->cxGrid1->setCurrentIndex(d->filter->index(0, TFRM_LOGIN_HDLIST::CTV_LOGIN_HDLISTColumn1));
            d->CTV_LOGIN_HDLISTColumn5PropertiesButtonClick();
        });
        loginAs(QStringLiteral("admin"));
        // Also fails when the dialog never came, since the list would then be empty.
        QCOMPARE(listed, QStringList{QStringLiteral("H0001")});
        QVERIFY(loggedIn());
        // The session now runs under the chosen head office's ID, no longer under "admin".
        QCOMPARE(gUserInfo.ID, QStringLiteral("hq"));
        QCOMPARE(gUserInfo.USER_TYPE_CD.str(), QStringLiteral("7000"));
        QCOMPARE(gUserInfo.USER_CODE.str(), QStringLiteral("H0001"));
    }

    void phoneAndPcRegisteredOnce()
    {
        QStringList seen;
        whenModal<TFRM_AUTH_PHONE>([&seen](TFRM_AUTH_PHONE *d) {
            d->CTE_AUTH_PHONE->setText(QStringLiteral("010-2345-6789"));
            d->CBTN_REQ_AUTH_NUM->click();
            // Read right after the request, while the clock still shows its full 03:00.
            seen << d->CLB_AUTH_TIME->text();
            d->CTE_AUTH_NUM->setText(QStringLiteral("4321"));
            d->CBTN_REG->click();
        });
        whenModal<TFRM_REG_DEVICE>([&seen](TFRM_REG_DEVICE *d) {
            d->CBTN_REQ_AUTH_NUM->click();
            seen << d->CLB_AUTH_TIME->text();
            d->CTE_AUTH_NUM->setText(QStringLiteral("4321"));
            d->CBTN_REG->click();
        });
        loginAs(QStringLiteral("auth"));
        // Two entries prove that both dialogs came, but not their order, as both add the same
        // text.
        QCOMPARE(seen, (QStringList{QStringLiteral("03:00"), QStringLiteral("03:00")}));
        QVERIFY2(loggedIn(), qPrintable(testing_support::messages().texts().join(QLatin1Char('\n'))));
        // Typed as 010-2345-6789, kept without the hyphens.
        QCOMPARE(gUserInfo.AUTH_TEL.str(), QStringLiteral("01023456789"));

        // Registered: the next login of this PC asks for neither.
        TServerReply json;
        // The login request is sent directly, without proc_Login, so the reply's own flags can be
        // read: C_16 asks for the phone, C_17 for the PC.
        func_SendOnce(QStringLiteral("LN02_01_V01"), QStringLiteral("SLG1"), func_LoginVal(), json);
        const TLoginReply again = func_ReadLoginReply(json);
        QCOMPARE(again.code, QStringLiteral("1"));
        QCOMPARE(func_RowText(again.row0, QStringLiteral("C_16")), QStringLiteral("N"));
        QCOMPARE(func_RowText(again.row0, QStringLiteral("C_17")), QStringLiteral("N"));
    }
};

QORVORT_TEST(TestLoginDevServer)
#include "tst_login_devserver.moc"
