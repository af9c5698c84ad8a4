// What the user does while the board's refresh, started by its own timer,
// waits for the server, on a real display under a window manager: the
// window manager's close of the main window ends the program as soon as the
// board's tick is over, and what is typed into an intake tab arrives then,
// all of it and in order, whether the reply comes or the connection drops.
// Nothing more from the X server comes after the request to bring either in.
#include <QApplication>
#include <QLineEdit>
#include <QToolButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "HostingFixture.h"
#include "orders/OrderFixture.h"
#include "support/FakeMainLayers.h"
#include "support/RealInput.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

using namespace hosting_testing;

namespace {

// The board's ticks begun so far, by the daily log.
int boardTicks()
{
    return channel_testing::countLinesStarting(dailyLogLines(), QStringLiteral("In TMR_SEARCH"));
}

// The board's next order refresh: when its request reaches the server, and
// while the window's thread waits for the reply, makeInput() makes the
// user's input and returns once the input is in the program's queue; then
// the reply goes out, or the server drops the connection halfway through it.
class HeldRefresh
{
public:
    HeldRefresh(FakeServiceServer &server, bool dropConnection, std::function<void()> makeInput)
    {
        FakeReply reply;
        reply.frames = FakeServiceServer::pages({order_testing::page({}, QStringLiteral("S1"))});
        if (dropConnection)
            reply.fault = FakeReply::Fault::CloseMidFrame;
        server.queueReply(order_testing::kReq, reply);
        server.onNextRequest(order_testing::kReq, [this, makeInput = std::move(makeInput)] {
            makeInput();
            m_inputMade = true;
        });
    }
    bool inputMade() const { return m_inputMade; }

private:
    std::atomic<bool> m_inputMade{false};
};

} // namespace

class TestInputDuringHeldRefresh : public QObject
{
    Q_OBJECT

    std::optional<ConnectedServer> m_connected;
    int m_flashTime = 0;

    // The board ticking as all day, one full tick (orders and cash) behind
    // it, so that the board shows what the next one brings again.
    void startBoard()
    {
        FakeServiceServer &server = m_connected->server;
        server.clearRequests();
        FRM_ORD->TMR_SEARCH_Tag = 2;
        FRM_ORD->TMR_SEARCH->start();
        QTRY_VERIFY_WITH_TIMEOUT(server.requestCodes().count(order_testing::kReq) >= 2, 30000);
        const int ticks = boardTicks();
        QTRY_VERIFY_WITH_TIMEOUT(boardTicks() > ticks, 30000);
    }
    // A new intake tab opened by its top-menu button, as the user does, in
    // front of the board; the field the keyboard is in, or null.
    static QLineEdit *openIntake()
    {
        FRM_MAIN->cxButton1->click();
        TFRM_ACCEPT *intake = FRM_MAIN->FRM_ACP_LIST[0];
        const auto typingThere = [intake] {
            auto *field = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            return intake && intake->isVisible() && field && intake->isAncestorOf(field) && field->text().isEmpty()
                       ? field
                       : nullptr;
        };
        return QTest::qWaitFor([&] { return typingThere() != nullptr; }, 10000) ? typingThere() : nullptr;
    }
    // How the held request ends: its reply comes, or the server drops the connection.
    static void requestEnds()
    {
        QTest::addColumn<bool>("dropConnection");
        QTest::newRow("the reply comes") << false;
        QTest::newRow("the connection drops") << true;
    }
    // The board's next tick refreshes its orders.
    static void refreshNext() { FRM_ORD->TMR_SEARCH_Tag = 2; }

private slots:
    void init()
    {
        QORVORT_SKIP_WITHOUT_REAL_INPUT();
        // A text cursor that blinks repaints its field twice a second, and the
        // window's thread then looks at the X server's queue anyway: a steady
        // cursor (an office's setting as well) leaves that to the program.
        m_flashTime = QApplication::cursorFlashTime();
        QApplication::setCursorFlashTime(0);
        proc_ClearGlobals();
        buildMain();
        order_testing::useBoardUser();
        testing_support::messages().clear();
        channel_testing::clearDailyLog();
        m_connected.emplace();
        QVERIFY(m_connected->connect());
        // Started already: its showing starts nothing (no login, no base-data load).
        FRM_MAIN->Tag = 1;
        testing_support::showOnDisplay(FRM_MAIN);
    }
    void cleanup()
    {
        m_connected.reset();
        deleteForms();
        order_testing::forgetBoardUser();
        QApplication::setCursorFlashTime(m_flashTime);
    }

    void closeDuringTheRefresh_data() { requestEnds(); }
    // The window manager closes the main window, where an intake tab is in
    // front, while the board's refresh waits: the close goes its usual way (the shutdown, the program's end)
    // as soon as the board's tick is over, before the next one, with no
    // second close.
    void closeDuringTheRefresh()
    {
        QFETCH(bool, dropConnection);
        QVERIFY(openIntake());
        const WId main = FRM_MAIN->winId();
        std::atomic<bool> asked{false};
        startBoard();
        const int ticksBefore = boardTicks();
        const int endsBefore = testing_support::programEndRequests();
        HeldRefresh held(m_connected->server, dropConnection,
                         [&] { asked = testing_support::askToCloseAsWindowManager(main); });
        refreshNext();
        QTRY_VERIFY_WITH_TIMEOUT(held.inputMade(), 60000);
        QVERIFY(asked);

        QTRY_VERIFY_WITH_TIMEOUT(testing_support::programEndRequests() > endsBefore, 30000);
        QCOMPARE(testing_support::programEndRequests(), endsBefore + 1);
        // The close came in the board's next tick, the one that refreshed, and before another.
        const QStringList log = dailyLogLines();
        const int close = int(log.indexOf(QStringLiteral("FormClose")));
        QVERIFY2(close >= 0, qPrintable(log.join(QLatin1Char('|'))));
        QCOMPARE(channel_testing::countLinesStarting(log.mid(0, close), QStringLiteral("In TMR_SEARCH")),
                 ticksBefore + 1);
        QVERIFY(!FRM_MAIN->isVisible());
        QVERIFY(!FRM_ORD->TMR_SEARCH->isActive());
    }

    void typingDuringTheRefresh_data() { requestEnds(); }
    // A telephone number typed into an intake tab while the board's refresh
    // waits goes in, all of it and in order, as soon as the board's tick is
    // over, before the next one.
    void typingDuringTheRefresh()
    {
        QFETCH(bool, dropConnection);
        QLineEdit *field = openIntake();
        QVERIFY(field);
        const QString number = QStringLiteral("01098765432");
        int ticksWhenTyped = -1;
        const QObject watching;
        connect(field, &QLineEdit::textChanged, &watching, [&](const QString &text) {
            if (text == number && ticksWhenTyped < 0)
                ticksWhenTyped = boardTicks();
        });

        startBoard();
        const int ticksBefore = boardTicks();
        std::unique_ptr<testing_support::TypingMeanwhile> typing;
        HeldRefresh held(m_connected->server, dropConnection, [&] {
            typing = std::make_unique<testing_support::TypingMeanwhile>(number, 60);
            while (!typing->done())
                QThread::msleep(20);
            testing_support::waitForXServer();
        });
        refreshNext();
        QTRY_VERIFY_WITH_TIMEOUT(held.inputMade(), 90000);
        QVERIFY2(typing->ok(), "xdotool failed");

        QTRY_COMPARE_WITH_TIMEOUT(field->text(), number, 30000);
        // In the board's next tick, the one that refreshed, and before another.
        QCOMPARE(ticksWhenTyped, ticksBefore + 1);
        QVERIFY(field->hasFocus());
    }
};

QORVORT_DISPLAY_TEST(TestInputDuringHeldRefresh)
#include "tst_heldrefresh.moc"
