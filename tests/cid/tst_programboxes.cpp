// Every box the program raises by itself (from a timer, the caller-ID line,
// the telephone company's service, the server, the board's feed) reached
// through its real trigger: each must be shown without taking the keyboard of
// a user who is typing, with its own text. A box that came back as an ordinary
// modal box would take his keys in the middle of a phone number. The same
// work started by the user's own press shows his box, as it always did.
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "CidFixture.h"
#include "foundation/uTcpClient.h"
#include "hosting/HostingFixture.h"
#include "main/MainHosting.h"
#include "messages/MessageFixture.h"
#include "orders/OrderReactions.h"
#include "print/PRINT_INFOU.h"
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
    InboxAnswersRider,  // a poll brings a rider's question, which the inbox answers by itself
    InboxReplyPressed,  // the user presses the inbox's answer button
    AutoReceiptRefused, // the board prints a receipt by itself and the server refuses the order
    ReceiptPressRefused, // the user presses "인쇄" and the server refuses the order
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
        QTest::addColumn<bool>("byProgram");
        QTest::newRow("call for a stopped store") << Trigger::StoppedStoreCall
                                                  << "정지된 가맹점입니다.\r\n다른 가맹점을 선택하세요" << "E" << true;
        QTest::newRow("caller-ID retry, unusable address")
            << Trigger::CidRetryBadAddress << "발신번호(CID) 서버IP 가 부정확 합니다. CID서버 IP를 확인해주세요!" << "I"
            << true;
        // The telephone company's refusal is a plain box with "OK" only, of no kind.
        QTest::newRow("KT log-in retry refused") << Trigger::KtLoginRetry << "비밀번호 오류." << "" << true;
        QTest::newRow("server's closing notice") << Trigger::ClosingNotice << "점검 중입니다.\r\n프로그램을 종료합니다."
                                                 << "I" << true;
        QTest::newRow("inbox answers a rider by itself") << Trigger::InboxAnswersRider << "성공했습니다." << "I" << true;
        QTest::newRow("user presses the inbox's answer") << Trigger::InboxReplyPressed << "성공했습니다." << "I" << false;
        QTest::newRow("automatic receipt refused")
            << Trigger::AutoReceiptRefused << "실패했습니다.\r\n없는 주문입니다." << "I" << true;
        QTest::newRow("user's receipt refused")
            << Trigger::ReceiptPressRefused << "실패했습니다.\r\n없는 주문입니다." << "I" << false;
    }
    void raisedWithoutTakingTheKeyboard()
    {
        QFETCH(Trigger, trigger);
        QFETCH(QString, text);
        QFETCH(QString, kind);
        QFETCH(bool, byProgram);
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
            QVERIFY(cidLinkDropped(*cidServer));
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
        case Trigger::InboxAnswersRider:
        case Trigger::InboxReplyPressed: {
            using namespace message_testing;
            service = std::make_unique<ConnectedServer>();
            QVERIFY(service->connect());
            FRM_MAIN->proc_CreateMessageWindows();
            FakeAlertWindows alerts;
            testing_support::ScopedHook<AlertWindowManager *> noAlerts(FRM_MAIN->DAW_MNG, &alerts);
            gUserInfo.ID = QStringLiteral("abc");
            gsMsgFile = gsCidDir + QStringLiteral("20240301090000_abc.Dat");
            gsMsgSyncDate = QStringLiteral("S0");
            service->server.setReply(kReply, FakeServiceServer::pages({outcomePage("1")}));
            const bool rider = trigger == Trigger::InboxAnswersRider;
            service->server.setReply(kPoll, FakeServiceServer::pages({page(
                {rider ? riderQuestion("M4") : buttonMessage("M4", {{7, "4"}, {8, "답변"}})})}));
            FRM_MAIN->proc_CHECK_Message();
            if (!rider) {
                QVERIFY(testing_support::messages().shown.isEmpty());
                QCOMPARE(FRM_MSGLIST->cxLabel42Hint, QStringLiteral("M4"));
                FRM_MSGLIST->cxButton1->click();
            }
            QCOMPARE(service->server.requestCodes().count(kReply), 1);
            break;
        }
        case Trigger::AutoReceiptRefused:
        case Trigger::ReceiptPressRefused: {
            service = std::make_unique<ConnectedServer>();
            QVERIFY(service->connect());
            service->server.setReply(QString::fromLatin1(kReceiptOrderReq),
                                     FakeServiceServer::pages({message_testing::outcomePage("-1", "없는 주문입니다.")}));
            gUserInfo.DATA_STATUS = QStringLiteral("1");
            if (trigger == Trigger::AutoReceiptRefused) {
                // The board's print of an order that moved, on printer 1.
                proc_PrintReactionJobs({QStringLiteral("0") + QChar(2)
                                        + func_PrintOrderText(QStringLiteral("20240501000123"), QStringLiteral("역삼동 1"),
                                                              QStringLiteral("2"), QStringLiteral("행복치킨"))});
            } else {
                FRM_MAIN->cxButton5->click();
                focusOrder(FRM_ORD->CTV_MAIN);
                FRM_MAIN->btnMainTopPrint->click();
            }
            QCOMPARE(service->server.requestCodes().count(QString::fromLatin1(kReceiptOrderReq)), 1);
            break;
        }
        }

        QCOMPARE(testing_support::messages().texts(), QStringList{text});
        QCOMPARE(testing_support::messages().shown.first().kind, kind);
        QCOMPARE(testing_support::messages().raisedByProgram(), QList<bool>{byProgram});
    }
};

QORVORT_TEST(TestProgramBoxes)
#include "tst_programboxes.moc"
