// The message inbox coming by itself on a real display, under a window
// manager, with real X keys: it stays on top without taking the keyboard, so
// the menu the user has open stays open and gets his keys, and what it does
// by itself (answering a rider) raises no box that takes them.
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <memory>

#include "MessageFixture.h"
#include "orders/ORD_OLDU.h"
#include "support/RealInput.h"
#include "support/RecordingPresenter.h"
#include "support/TestMain.h"
#include "support/TypingUnderBoxes.h"
#include "widgets/MessageDlg.h"
#include "support/WindowStacking.h"

using namespace message_testing;

class TestInboxComesByItself : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        QORVORT_SKIP_WITHOUT_REAL_INPUT();
        m_session = std::make_unique<Session>();
        QVERIFY(m_session->start());
        gsMsgSyncDate = QStringLiteral("S0");
        testing_support::messages().clear();
    }
    void cleanup() { m_session.reset(); }

    // The past board's "조회기간" menu is open when a new message comes: the
    // poll brings the inbox up above the board, and Down x9 and Return pick
    // the menu's ninth range, as the user meant.
    void openMenuKeepsTheKeys()
    {
        // The past board as a page of the main window, as the program shows it.
        std::unique_ptr<TFRM_ORD_OLD> pastBoard(new TFRM_ORD_OLD(FRM_MAIN));
        TFRM_ORD_OLD &board = *pastBoard;
        FRM_MAIN->resize(1400, 700);
        board.setGeometry(FRM_MAIN->rect());
        board.show();
        testing_support::showOnDisplay(FRM_MAIN);
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(FRM_MAIN));
        // The inbox was up before, and the user put it away.
        FRM_MSGLIST->proc_Show();
        QVERIFY(QTest::qWaitForWindowExposed(FRM_MSGLIST));
        FRM_MSGLIST->hide();
        FRM_MAIN->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(FRM_MAIN));
        board.CLB_DAYTERM->setFocus();
        QTRY_VERIFY(board.CLB_DAYTERM->hasFocus());
        testing_support::pressKeys(QStringLiteral("space"));
        QTRY_VERIFY(board.PPM_DATE->isVisible());

        // A message for the inbox arrives with the menu open (a later poll:
        // the window's start-up polled once when it showed).
        gsMsgSyncDate = QStringLiteral("S0");
        m_session->replyPoll({page({messageRow("M1", {{4, "1008"}, {7, "1"}, {8, "확인"}})})});
        FRM_MAIN->proc_CHECK_Message();
        QCOMPARE(m_session->inbox(), QStringList{"M1"});
        QVERIFY(QTest::qWaitForWindowExposed(FRM_MSGLIST));
        QTest::qWait(500);
        QVERIFY2(board.PPM_DATE->isVisible(), "the inbox closed the open menu");

        for (int i = 0; i < 9; ++i)
            testing_support::pressKeys(QStringLiteral("Down"));
        testing_support::pressKeys(QStringLiteral("Return"));
        QTRY_VERIFY(!board.PPM_DATE->isVisible());
        QCOMPARE(board.CLB_DAYTERM->text(), QStringLiteral("최근일주일"));
        QCOMPARE(board.CLB_DAYTERM->property("Tag").toInt(), 17);
        // The inbox stays on top for the user, without the keyboard.
        QVERIFY(FRM_MSGLIST->isVisible());
        const QString above = testing_support::waitInFront(FRM_MSGLIST, {FRM_MAIN}, false);
        QVERIFY2(above.isEmpty(), qPrintable(QStringLiteral("the inbox is not above the board: ") + above));
        QCOMPARE(testing_support::activeWindowId(), quint32(FRM_MAIN->winId()));
        QCOMPARE(QApplication::activeWindow(), static_cast<QWidget *>(FRM_MAIN));
    }

    // The user chose "공지보기" on the inbox above the main window; the
    // program answers a rider's question meanwhile. His click runs the
    // action the button shows.
    void clickAfterARowCameRunsTheShownAction()
    {
        QVERIFY(showInboxOnTheMainWindow(threeWaitingMessages()));
        QVERIFY(clickRow("M2"));
        poll({riderQuestion("M4")});
        QCOMPARE(m_session->server().requestFields(kReply, "VAL").size(), 1);
        QCOMPARE(FRM_MSGLIST->cxButton1->text(), QStringLiteral("공지보기"));
        QPushButton *button = FRM_MSGLIST->cxButton1;
        testing_support::pressOnce(button, button->rect().center());
        QCOMPARE(m_session->server().requestFields("CS00_13_V04", "VAL"), QStringList{"4001│900001│"});
        QCOMPARE(m_session->inbox(), (QStringList{"M1", "M3"}));
        QVERIFY(!channel_testing::dailyLogLines().contains(QStringLiteral("MsgList Button Click : 주문보기,2")));
    }

    // The click is made while the poll's request runs, and the poll takes
    // the chosen message away (confirmed elsewhere): the order link that
    // takes its place was not under the pointer when the user pressed, and
    // does not act.
    void clickMadeDuringThePollActsOnNoOtherMessage()
    {
        const QList<QStringList> rows = threeWaitingMessages();
        QVERIFY(showInboxOnTheMainWindow({rows.at(2), rows.at(1), rows.at(0)}));
        QVERIFY(clickRow("M2"));
        FakeReply held;
        held.frames = FakeServiceServer::pages({page({confirmedElsewhere("M2")}, QStringLiteral("S2"))});
        held.fault = FakeReply::Fault::Stall;
        held.stallMs = kRealInputRequestMs;
        m_session->server().setReply(kPoll, held);
        QPushButton *button = FRM_MSGLIST->cxButton1;
        // The board's tick polls once the pointer is on the button; the press follows during the poll.
        QTimer::singleShot(100, FRM_MAIN, [] { FRM_MAIN->proc_CHECK_Message(); });
        testing_support::pressOnceLater(button, button->rect().center(), 1500,
                                        [this] { m_session->server().releaseHeldReplies(); });
        QTRY_COMPARE(m_session->server().requestCodes().count(kPoll), 2);
        // A press on the title after it: the press made during the poll has
        // been delivered by the time this one is.
        testing_support::pressOnce(FRM_MSGLIST->CTE_TITLE, FRM_MSGLIST->CTE_TITLE->rect().center());
        QVERIFY(!channel_testing::dailyLogLines().contains(QStringLiteral("MsgList Button Click : 주문보기,2")));
        // Nor did it act on the notice before the poll: it was made during it.
        QVERIFY(m_session->server().requestFields("CS00_13_V04", "VAL").isEmpty());
        QCOMPARE(m_session->inbox(), (QStringList{"M3", "M1"}));
        QCOMPARE(FRM_MSGLIST->cxLabel42Hint, QStringLiteral("M1"));
        QCOMPARE(button->text(), QStringLiteral("주문보기"));
        // Pressed now, the order link acts.
        testing_support::pressOnce(button, button->rect().center());
        QVERIFY(channel_testing::dailyLogLines().contains(QStringLiteral("MsgList Button Click : 주문보기,2")));
        QCOMPARE(m_session->inbox(), QStringList{"M3"});
    }

    void doubleClickAnswersOneMessage_data()
    {
        QTest::addColumn<int>("gapMs");
        QTest::addColumn<QStringList>("answered");
        QTest::newRow("120 ms, answered at once") << 120 << QStringList{"R1"};
        QTest::newRow("2 s, answered at once") << 2000 << QStringList{"R1", "R2"};
    }
    // Two messages wait for an answer; the user picks the first and clicks
    // its "답장" twice, the server answering at once. The first answer is
    // sent and its message goes; the next one's "답장" comes under the
    // pointer, and the second click of a double click answers nothing. A
    // second press well after the first answers the next message.
    void doubleClickAnswersOneMessage()
    {
        QFETCH(int, gapMs);
        QFETCH(QStringList, answered);
        const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        QVERIFY(answered.size() == 1 ? gapMs < interval : gapMs > 2 * interval);
        const auto waitingForAnswer = [](const char *no) { return buttonMessage(no, {{7, "4"}, {8, "답장"}}); };
        QVERIFY(showInboxOnTheMainWindow({waitingForAnswer("R2"), waitingForAnswer("R1")}));
        QVERIFY(clickRow("R1"));
        QPushButton *button = FRM_MSGLIST->cxButton1;
        QCOMPARE(button->text(), QStringLiteral("답장"));

        testing_support::pressTwice(button, button->rect().center(), gapMs);
        QStringList sentTo;
        for (const QString &val : m_session->server().requestFields(kReply, "VAL"))
            sentTo << val.section(gsSep, 0, 0);
        QCOMPARE(sentTo, answered);
        QCOMPARE(m_session->inbox(), answered.size() == 1 ? QStringList{"R2"} : QStringList());
    }

    // A phone number is being typed into an intake tab when a rider's
    // question comes: the inbox answers it by itself, and the program's own
    // box says "성공했습니다." above the intake without the keyboard (with
    // 메세지 자동닫기 off, it stays until read): every digit stays in the
    // telephone, and the intake stays the active window.
    void answeringARiderTakesNoKeysFromTheIntake()
    {
        proc_InstallMessageDialog();
        const auto restore = qScopeGuard([] {
            delete gMsgForm.data();
            setMsgPresenter(&testing_support::messages());
        });
        gUserSet.MsgClose = 0;
        m_session->server().setReply(kReply, FakeServiceServer::pages({outcomePage("1")}));
        FRM_MAIN->Tag = 1; // shown again, not started: no login step
        FRM_MAIN->resize(1400, 700);
        testing_support::showOnDisplay(FRM_MAIN);
        QWidget window;
        QLineEdit *tel = testing_support::typingInIntake(window);
        QVERIFY(tel);
        QTRY_COMPARE(QApplication::activeWindow(), &window);

        const QString number = QStringLiteral("01098765432");
        const testing_support::MessageBoxWatch boxes;
        // The board's tick polls as the fourth digit comes.
        const testing_support::OnKeyPress polled(4, [this] { poll({riderQuestion("M4")}); });
        QVERIFY2(testing_support::typeUnderBoxes(number, 150), "xdotool failed");

        QCOMPARE(m_session->server().requestFields(kReply, "VAL").size(), 1);
        QCOMPARE(boxes.texts, QStringList{"성공했습니다."});
        QCOMPARE(boxes.mostModalAtOnce, 0);
        const QString wrong = testing_support::keysStayedWithTheBoxAbove(window, tel, number, QStringLiteral("성공했습니다."));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

private:
    void poll(const QList<QStringList> &rows)
    {
        m_session->replyPoll({page(rows)});
        FRM_MAIN->proc_CHECK_Message();
    }

    // The main window on the display with the inbox come above it by itself.
    bool showInboxOnTheMainWindow(const QList<QStringList> &rows)
    {
        m_session->server().setReply(kReply, FakeServiceServer::pages({outcomePage("1")}));
        FRM_MAIN->Tag = 1; // shown again, not started: no login step
        FRM_MAIN->resize(1400, 700);
        testing_support::showOnDisplay(FRM_MAIN);
        poll(rows);
        return QTest::qWaitForWindowExposed(FRM_MSGLIST);
    }

    // The user clicks the row of a message; whether it is chosen then.
    static bool clickRow(const QString &no)
    {
        const std::optional<QPoint> at = Session::inboxRowPoint(no);
        if (!at)
            return false;
        testing_support::pressOnce(FRM_MSGLIST->CTV_MESSAGE->viewport(), *at);
        return FRM_MSGLIST->cxLabel42Hint == no;
    }

    std::unique_ptr<Session> m_session;
};

QORVORT_DISPLAY_TEST(TestInboxComesByItself)
#include "tst_inbox_display.moc"
