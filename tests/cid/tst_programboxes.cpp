// Every box the program raises by itself (from a timer, the caller-ID line,
// the telephone company's service, the server) reached through its real
// trigger: each must be shown without taking the keyboard of a user who is
// typing, with its own text. A box that came back as an ordinary modal box
// would take his keys in the middle of a phone number.
#include <QTest>

#include "CidFixture.h"
#include "foundation/uTcpClient.h"
#include "hosting/HostingFixture.h"
#include "main/MainHosting.h"
#include "support/ChannelTestKit.h"
#include "support/FakeCidServer.h"
#include "support/FakeDevices.h"
#include "support/FakeServiceServer.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

using namespace cid_testing;
using namespace hosting_testing;
using testing_support::fakeTelecomCid;

namespace {

enum class Trigger {
    StoppedStoreCall,   // a call for a stopped store comes over the caller-ID line
    CidRetryBadAddress, // the link's retry timer finds an address it cannot use
    KtLoginRetry,       // the telephone company's retry timer logs in and is refused
    ClosingNotice,      // the idle keep-alive is answered by the server's closing notice
};

} // namespace

Q_DECLARE_METATYPE(Trigger)

class TestProgramBoxes : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        proc_ClearGlobals();
        gsCurPage.clear();
        buildMain();
        fillLists();
        gsCidDir = testing_support::programDir() + QStringLiteral("CID/");
        QDir().mkpath(gsCidDir);
        fakeTelecomCid().logins.clear();
        testing_support::messages().clear();
    }
    void cleanup()
    {
        deleteForms();
        proc_ClearGlobals();
    }

    void raisedWithoutTakingTheKeyboard_data()
    {
        QTest::addColumn<Trigger>("trigger");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kind");
        QTest::newRow("call for a stopped store") << Trigger::StoppedStoreCall
                                                  << "정지된 가맹점입니다.\r\n다른 가맹점을 선택하세요" << "E";
        QTest::newRow("caller-ID retry, unusable address")
            << Trigger::CidRetryBadAddress << "발신번호(CID) 서버IP 가 부정확 합니다. CID서버 IP를 확인해주세요!" << "I";
        // The telephone company's refusal is a plain box with "OK" only, of no kind.
        QTest::newRow("KT log-in retry refused") << Trigger::KtLoginRetry << "비밀번호 오류." << "";
        QTest::newRow("server's closing notice") << Trigger::ClosingNotice << "점검 중입니다.\r\n프로그램을 종료합니다."
                                                 << "I";
    }
    void raisedWithoutTakingTheKeyboard()
    {
        QFETCH(Trigger, trigger);
        QFETCH(QString, text);
        QFETCH(QString, kind);
        // What stays up for the trigger until the box is seen.
        std::unique_ptr<FakeCidServer> cidServer;
        std::unique_ptr<ConnectedServer> service;
        int closes = 0;
        testing_support::ScopedHook closeMain(gCloseMainWindow, [&closes] { ++closes; });

        switch (trigger) {
        case Trigger::StoppedStoreCall:
            gsCurPage = QStringLiteral("FRM_ORD");
            gNewCid(callHeader(QStringLiteral("01099990000"), QString::fromUtf8(kStores[1].tel)));
            break;
        case Trigger::CidRetryBadAddress:
            // The link went down; the settings now hold an address that is no address.
            cidServer = std::make_unique<FakeCidServer>();
            QVERIFY(cidServer->start());
            cidServer->setDropConnections(true);
            giFirstInstance = 1;
            gCidInfo.Use_yn = QStringLiteral("1");
            gCidInfo.IGubun = 1;
            gCidInfo.SERVER_IP = QStringLiteral("127.0.0.1");
            gCidInfo.Port = cidServer->port();
            QVERIFY(FRM_MAIN->fnc_cid_conf());
            QVERIFY(cidReplied());
            QTRY_VERIFY(!FRM_MAIN->func_CidLinkConnected());
            QVERIFY(testing_support::messages().shown.isEmpty());
            gCidInfo.SERVER_IP = QStringLiteral(" 1.2.3 ");
            FRM_MAIN->tmrIDTCIDTimer();
            break;
        case Trigger::KtLoginRetry:
            fakeTelecomCid().loginCode = 405;
            emit fakeTelecomCid().eventConnect(0);
            QVERIFY(FRM_MAIN->TMR_KTPC->isActive());
            FRM_MAIN->TMR_KTPC_Tag = 59;
            FRM_MAIN->TMR_KTPCTimer();
            QCOMPARE(fakeTelecomCid().logins.size(), 1);
            break;
        case Trigger::ClosingNotice: {
            service = std::make_unique<ConnectedServer>();
            FakeReply notice;
            notice.frames = {FakeServiceServer::frame('3', QStringLiteral("{\"OUT_CODE\":\"9\",\"OUT_MSG\":\"점검 중입니다.\"}")),
                             FakeServiceServer::frame('1', QStringLiteral("{\"OUT_CODE\":\"1\"}"))};
            service->server.setDefaultReply(notice);
            QVERIFY(service->connect());
            giIdleSeconds = kKeepAliveIdleSeconds;
            proc_CountIdleSecond();
            // Read by the user, the notice ends the program.
            QCOMPARE(closes, 1);
            break;
        }
        }

        QCOMPARE(testing_support::messages().texts(), QStringList{text});
        QCOMPARE(testing_support::messages().shown.first().kind, kind);
        QCOMPARE(testing_support::messages().raisedByProgram(), QList<bool>{true});
    }
};

QORVORT_TEST(TestProgramBoxes)
#include "tst_programboxes.moc"
