// The telephone company's caller-ID service and the multi-line control,
// through their fakes: login codes, the connection state and its retry, and
// the calls they hand on.
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "CidFixture.h"
#include "hosting/HostingFixture.h"
#include "main/MainHosting.h"
#include "support/ChannelTestKit.h"
#include "support/FakeDevices.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

using namespace cid_testing;
using namespace hosting_testing;
using testing_support::fakeMultiLineCid;
using testing_support::fakeTelecomCid;

namespace {

// The colour is read from the panel's dynamic property, so the checks do not depend on how the
// panel is painted. Index 4 is the panel that shows the caller-ID state.
QString panelColour()
{
    return FRM_MAIN->DSB_STATUS_Panels[4]->property("panelColor").toString();
}

} // namespace

// Drives the main window's handlers by emitting the signals of two fake controls, then checks what
// comes out: recorded calls, message boxes, the status panel and the daily log. The fakes, the
// clock and the globals outlive a single test, so init() resets them and cleanup() undoes what a
// test changed. Login, connection state and shutdown share gCidKtInfo.LOGIN, which the connect
// event sets and the shutdown reads.
class TestCidControls : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        proc_ClearGlobals();
        buildMain(IntakeWindows::Left);
        fillLists();
        gComCidInfo[0].CH[2] = QStringLiteral("0000002");
        // The telephone company's and the multi-line events bring no time of their own, so the
        // record takes the clock's. Fixing it makes the last field exactly 09:08:07.
        Clock::setFixed(QDateTime(QDate(2024, 5, 1), QTime(9, 8, 7)));
        m_recorder = std::make_unique<CallRecorder>();
        // The fake is one shared object, so logins and logouts left by an earlier test would spoil
        // the exact counts below.
        fakeTelecomCid().logins.clear();
        fakeTelecomCid().logouts = 0;
        testing_support::messages().clear();
        channel_testing::clearDailyLog();
    }
    void cleanup()
    {
        m_recorder.reset();
        Clock::reset();
        // The environment belongs to the process; without this the key set in login() would still
        // be there for the tests after it.
        qunsetenv("QORVORT_KTPC_KEY");
        deleteForms();
        proc_ClearGlobals();
    }

    void login_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QStringList>("shown");
        // An empty list means that no box is shown, while a list with one empty string means that
        // a box without text is shown.
        QTest::newRow("200") << 200 << true << QStringList();
        QTest::newRow("405") << 405 << false << QStringList{QStringLiteral("비밀번호 오류.")};
        QTest::newRow("unknown code: an empty box") << 999 << false << QStringList{QString()};
    }
    void login()
    {
        QFETCH(int, code);
        QFETCH(bool, result);
        QFETCH(QStringList, shown);
        qputenv("QORVORT_KTPC_KEY", "0123456789abcdef0123456789abcdef01234567");
        gCidKtInfo.ID = QStringLiteral("ktuser");
        gCidKtInfo.PW = QStringLiteral("secret");
        // Starts as logged in so that the check for 0 below proves something. Even a login
        // answered with 200 leaves 0, because the state becomes 1 only with the connect event.
        gCidKtInfo.LOGIN = QStringLiteral("1");
        fakeTelecomCid().loginCode = code;
        QCOMPARE(FRM_MAIN->func_Kt_Login(), result);
        QCOMPARE(fakeTelecomCid().logins.size(), 1);
        const auto &call = fakeTelecomCid().logins.first();
        QCOMPARE(call.serverKind, 1);
        QCOMPARE(call.key, QStringLiteral("0123456789abcdef0123456789abcdef01234567"));
        QCOMPARE(call.id, QStringLiteral("ktuser"));
        QCOMPARE(call.password, QStringLiteral("secret"));
        QCOMPARE(QString(gCidKtInfo.LOGIN), QStringLiteral("0"));
        QCOMPARE(testing_support::messages().texts(), shown);
        // The code is logged for a successful login as well as for a failed one.
        QVERIFY(channel_testing::dailyLogLines().contains(QStringLiteral("KT_START_LOGIN MSG:%1").arg(code)));
    }

    void connectionStateAndRetry()
    {
        // The retry below is to fail, so that the timer is seen to go on after an unsuccessful
        // login.
        fakeTelecomCid().loginCode = 405;
        emit fakeTelecomCid().eventConnect(0);
        QCOMPARE(panelColour(), QStringLiteral("#ff0000"));
        QCOMPARE(QString(gCidKtInfo.LOGIN), QStringLiteral("0"));
        QVERIFY(FRM_MAIN->TMR_KTPC->isActive());
        QCOMPARE(FRM_MAIN->TMR_KTPC->objectName(), QStringLiteral("TMR_KTPC"));
        // The handler counts its ticks in TMR_KTPC_Tag and logs in on the 60th. These 59 calls
        // must not log in; the one after the loop does and sets the count back to 0, so the next
        // try is again 60 ticks away.
        for (int tick = 1; tick < 60; ++tick)
            FRM_MAIN->TMR_KTPCTimer();
        QVERIFY(fakeTelecomCid().logins.isEmpty());
        FRM_MAIN->TMR_KTPCTimer();
        QCOMPARE(fakeTelecomCid().logins.size(), 1);
        QCOMPARE(FRM_MAIN->TMR_KTPC_Tag, 0);
        QVERIFY(FRM_MAIN->TMR_KTPC->isActive());

        // A connect event of 1 ends the retries by stopping the timer, whatever the last login
        // returned.
        emit fakeTelecomCid().eventConnect(1);
        QCOMPARE(QString(gCidKtInfo.LOGIN), QStringLiteral("1"));
        QCOMPARE(FRM_MAIN->DSB_STATUS_Panels[4]->text(), QStringLiteral("CID:KTPC"));
        QCOMPARE(panelColour(), QStringLiteral("#ffff00"));
        QVERIFY(!FRM_MAIN->TMR_KTPC->isActive());
    }

    void telecomCalls()
    {
        // The three events differ in result code, in dashes and in a blank called number, and
        // together they must leave exactly one call.
        emit fakeTelecomCid().eventCID(QStringLiteral("010-1111-2222"), QStringLiteral("02-1234-5678"),
                                       QStringLiteral("201"), QStringLiteral("7"), QStringLiteral("8"));
        emit fakeTelecomCid().eventCID(QStringLiteral("01011112222"), QStringLiteral("0212345678"),
                                       QStringLiteral("202"), QString(), QString());
        emit fakeTelecomCid().eventCID(QStringLiteral("01011112222"), QStringLiteral(" "), QStringLiteral("201"),
                                       QString(), QString());
        QCOMPARE(m_recorder->calls, (QList<QStringList>{
                              {"917", "1   ", "0212345678    ", "1   ", "00", "01011112222   ", "09:08:07"}}));
        // The log keeps the event as it came, dashes and sequence numbers included, although the
        // record drops them.
        QVERIFY(channel_testing::dailyLogLines().contains(
            QStringLiteral("KTPCBizX1EventCID:sCaler:010-1111-2222,sCallee:02-1234-5678,sResult:201,sCISeqno:7,sMiseqno:8")));
    }

    void multiLineCalls()
    {
        // A message is the channel, the character 0x02 and the caller's number.
        const QString call = QStringLiteral("2") + QChar(0x02) + QStringLiteral("01012345678");
        // No device in use: logged only.
        emit fakeMultiLineCid().cidMsgRx(call, 1);
        QVERIFY(m_recorder->calls.isEmpty());
        QVERIFY(channel_testing::dailyLogLines().contains(QStringLiteral("CID_SUNPO[0]:") + call));

        // Turning on this entry is the only change between the ignored message above and the same
        // one taken below.
        gComCidInfo[1].Use_yn = QStringLiteral("1");
        emit fakeMultiLineCid().cidMsgRx(call, 1);
        // With nothing before the 0x02 there is no channel to match, so this message adds no call.
        emit fakeMultiLineCid().cidMsgRx(QChar(0x02) + QStringLiteral("01012345678"), 1);
        QCOMPARE(m_recorder->calls, (QList<QStringList>{
                              {"917", "3   ", "0311112222    ", "3   ", "00", "01012345678   ", "09:08:07"}}));
        emit fakeMultiLineCid().displayDbgMessage(QStringLiteral("ready"));
        QVERIFY(channel_testing::dailyLogLines().contains(QStringLiteral("Multicid1displayDbgMessage:ready")));
    }

    // The shutdown logs out of a service it is logged in to, whatever the
    // switch says now, and of none it never logged in to.
    void shutdownLogsOut_data()
    {
        QTest::addColumn<QString>("use");
        QTest::addColumn<QString>("login");
        QTest::addColumn<int>("logouts");
        // The first two rows differ only in the switch and both log out once; the third shows that
        // the login state decides.
        QTest::newRow("in use, logged in") << "1" << "1" << 1;
        QTest::newRow("switched off since the login") << "0" << "1" << 1;
        QTest::newRow("in use, never logged in") << "1" << "0" << 0;
    }
    void shutdownLogsOut()
    {
        QFETCH(QString, use);
        QFETCH(QString, login);
        QFETCH(int, logouts);
        gCidKtInfo.Use_yn = use;
        gCidKtInfo.LOGIN = login;
        // The globals are set directly, without a login through the fake, so the logout count
        // depends on these two values alone.
        FRM_MAIN->proc_CloseProgram(QString());
        QCOMPARE(fakeTelecomCid().logouts, logouts);
    }

private:
    // Created anew for each test after the main window and released before the forms are deleted.
    std::unique_ptr<CallRecorder> m_recorder;
};

QORVORT_TEST(TestCidControls)
#include "tst_cidcontrols.moc"
