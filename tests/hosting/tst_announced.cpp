// What the program shows by itself away from the keyboard, told to a screen
// reader over the real AT-SPI bus: the board cut off from the server, the
// board's receipts waiting for it, a field's refusal. Each is told once when
// it appears, never again at each refresh that finds it so, and again when it
// comes back after it went.
#include <QLabel>
#include <QSignalBlocker>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "HostingFixture.h"
#include "foundation/uTcpClient.h"
#include "main/MainHosting.h"
#include "orders/OrderFixture.h"
#include "orders/OrderReactions.h"
#include "support/AccessibilityBus.h"
#include "support/RealInput.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/AccessName.h"
#include "widgets/Announce.h"
#include "widgets/MoneyEdit.h"

using namespace hosting_testing;
using Notice = testing_support::TableReader::Notice;

namespace {

// The main window's connection made to the service, the base data in.
void connectTo(const channel_testing::ServiceSetup &service)
{
    gsSvrHost = QStringLiteral("127.0.0.1");
    giSvrPort = service.server.port();
    FRM_MAIN->proc_ConnectServer();
    gbBaseDataReady = true;
}

QString described(const QList<Notice> &heard)
{
    QStringList out;
    for (const Notice &n : heard)
        out << n.from + QStringLiteral(": ") + n.name;
    return out.join(QLatin1Char('\n'));
}

} // namespace

class TestAnnouncedOnBus : public testing_support::AccessibilityBusTest
{
    Q_OBJECT

    std::unique_ptr<QLabel> m_mark;
    int m_marks = 0;

    // What the reader presented up to a notice of the test's own told last:
    // the bus keeps the order of what one program sends, so whatever the
    // program told before it has arrived by then.
    QList<Notice> heardUntilMark(testing_support::TableReader &reader)
    {
        if (!m_mark)
            m_mark = std::make_unique<QLabel>();
        const QString text = QStringLiteral("확인 %1").arg(++m_marks);
        proc_AnnounceShown(m_mark.get(), false);
        proc_AnnounceShown(m_mark.get(), true, text);
        QList<Notice> heard;
        QTest::qWaitFor(
            [&] {
                heard += reader.takeNotices();
                return (!heard.isEmpty() && heard.constLast().name == text) || !reader.failed().isEmpty();
            },
            20000);
        if (heard.isEmpty() || heard.constLast().name != text)
            return heard << Notice{QStringLiteral("(the test's own notice never came)"), reader.failed()};
        heard.removeLast();
        return heard;
    }

private slots:
    void init()
    {
        proc_ClearGlobals();
        buildMain(IntakeWindows::Left);
    }
    void cleanup()
    {
        proc_ForgetDueReceipts();
        deleteForms();
    }

    // Every refresh failing: the sign is told when it comes, not at each of
    // the failing refreshes after it; the board live again and cut off
    // again, it is told again.
    void boardCutOffToldOnce()
    {
        using order_testing::page;
        const QString req = QStringLiteral("CS01_01_V05");
        channel_testing::ServiceSetup service;
        connectTo(service);
        QVERIFY(gbConnected);
        testing_support::ScopedHook info(gBoardDvryInfoLoad, [] {});
        testing_support::ScopedHook messages(gBoardMessageCheck, [] {});
        const QSignalBlocker ownTicksOnly(FRM_ORD->TMR_SEARCH);
        const auto tick = [] { FRM_ORD->TMR_SEARCHTimer(); };
        QLabel *sign = FRM_ORD->CIG_SERVER;
        const QString cutOff = QStringLiteral("서버 응답 없음: 주문현황이 갱신되지 않습니다");
        service.server.setDefaultReply(
            FakeReply{{FakeServiceServer::frame('1', QStringLiteral("{\"OUT_CODE\":\"1\",\"OUT_MSG\":\"\"}"))}});
        const auto answer = [&] { service.server.setReply(req, FakeServiceServer::pages({page({}, QStringLiteral("7"))})); };
        FakeReply reset;
        reset.fault = FakeReply::Fault::Reset;
        // Ticks until the sign shows, or until the board is live again.
        const auto tickUntil = [&](bool cutOffShown) {
            const auto reached = [&] {
                return cutOffShown ? sign->toolTip() == cutOff : gbConnected && FRM_ORD->boardLive();
            };
            for (int i = 0; i <= TFRM_ORD::kFailedRefreshMaxWait + 3 && !reached(); ++i)
                tick();
            return reached();
        };

        answer();
        for (int i = 0; i < 3; ++i)
            tick();
        testing_support::TableReader reader;
        QVERIFY2(reader.failed().isEmpty(), qPrintable(reader.failed()));
        QList<Notice> heard = heardUntilMark(reader);
        QVERIFY2(heard.isEmpty(), qPrintable(described(heard)));

        for (int round = 1; round <= 2; ++round) {
            service.server.setReply(req, reset);
            QVERIFY(tickUntil(true));
            // The refreshes after it, still failing, each connection reset.
            for (int i = 0; i < 12; ++i)
                tick();
            QVERIFY(!FRM_ORD->boardLive());
            heard = heardUntilMark(reader);
            QVERIFY2(heard.size() == 1, qPrintable(described(heard)));
            QCOMPARE(heard.first().name, cutOff);
            QCOMPARE(heard.first().from, sign->accessibleName());

            answer();
            QVERIFY(tickUntil(false));
            heard = heardUntilMark(reader);
            QVERIFY2(heard.isEmpty(), qPrintable(described(heard)));
        }
    }

    // The receipts start waiting: told then, not again as more receipts
    // join them and the count in the line grows.
    void receiptsWaitingToldOnce()
    {
        channel_testing::ServiceSetup service;
        connectTo(service);
        QVERIFY(gbConnected);
        const testing_support::ScopedHook firstWait(giReceiptRetryMs, 600000);
        gUserInfo.DATA_STATUS = QStringLiteral("1");
        gUserInfo.ID = QStringLiteral("sample");
        FakeReply dropped;
        dropped.fault = FakeReply::Fault::Drop;
        service.server.setReply("CS01_25_V02", dropped);
        const QString sep(QChar(2));
        const auto job = [&sep](int n) { return "0" + sep + QStringLiteral("202612120000%1").arg(n) + sep + sep + sep; };

        testing_support::TableReader reader;
        QVERIFY2(reader.failed().isEmpty(), qPrintable(reader.failed()));
        // The first unanswered starts the wait; the one due with it is kept.
        proc_PrintReactionJobs({job(11), job(12)});
        QTRY_COMPARE(func_ReceiptsWaiting(), 1);
        proc_PrintReactionJobs({job(14)});
        proc_PrintReactionJobs({job(15)});
        QCOMPARE(func_ReceiptsWaiting(), 3);
        QVERIFY(FRM_MAIN->DSB_PRINT_FAIL->text().contains(QStringLiteral("자동 출력 3건 대기")));
        const QList<Notice> heard = heardUntilMark(reader);
        QVERIFY2(heard.size() == 1, qPrintable(described(heard)));
        QCOMPARE(heard.first().name, QStringLiteral("주문서 서버 응답 없음: 자동 출력 1건 대기"));
        QCOMPARE(heard.first().from, FRM_MAIN->DSB_PRINT_FAIL->accessibleName());
    }

    // Typed by real keys into an amount: a refusal is told once, also when
    // the same key is refused again while its tip is up; another refusal is
    // told in its turn.
    void refusalToldOnce()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *amount = new MoneyEdit(0, 1000, &window);
        layout->addWidget(amount);
        proc_SetAccessName(&window, QStringLiteral("금액 입력"));
        proc_SetAccessName(amount, QStringLiteral("금액"));
        testing_support::showOnDisplay(&window);
        amount->setFocus();
        QTRY_VERIFY(amount->hasFocus());
        testing_support::TableReader reader;
        QVERIFY2(reader.failed().isEmpty(), qPrintable(reader.failed()));

        testing_support::typeKeys(QStringLiteral("xx"), 50);
        QCOMPARE(amount->text(), QStringLiteral("0"));
        QList<Notice> heard = heardUntilMark(reader);
        const QString digitsOnly = QStringLiteral("입력을 받지 않았습니다. 숫자만 입력할 수 있습니다.");
        QVERIFY2(heard.size() == 1, qPrintable(described(heard)));
        QCOMPARE(heard.first().name, digitsOnly);

        amount->clear();
        testing_support::pressKeys(QStringLiteral("minus"));
        heard = heardUntilMark(reader);
        QVERIFY2(heard.size() == 1, qPrintable(described(heard)));
        QCOMPARE(heard.first().name, QStringLiteral("입력을 받지 않았습니다. 음수(-)는 입력할 수 없습니다."));
    }
};

QORVORT_DISPLAY_TEST(TestAnnouncedOnBus)

#include "tst_announced.moc"
