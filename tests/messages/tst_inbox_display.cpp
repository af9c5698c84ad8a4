// The message inbox coming by itself on a real display, under a window
// manager, with real X keys: it stays on top without taking the keyboard, so
// the menu the user has open stays open and gets his keys.
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "MessageFixture.h"
#include "orders/ORD_OLDU.h"
#include "support/RealInput.h"
#include "support/RecordingPresenter.h"
#include "support/TestMain.h"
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

private:
    std::unique_ptr<Session> m_session;
};

QORVORT_DISPLAY_TEST(TestInboxComesByItself)
#include "tst_inbox_display.moc"
