// Escape in the message windows does what their way out does: the inbox
// ("메세지") goes as its "닫기" makes it go, a notice pop-up ("공지 알람") as
// "알림삭제" closes it.
#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "main/MSGLISTU.h"
#include "main/NOTICE_VIEWU.h"
#include "MessageFixture.h"
#include "support/TestMain.h"
#include "widgets/GridView.h"

using namespace message_testing;

// Each data row brings up one window the way the program does, by a poll or a notice request, puts
// the keyboard on one of its controls and presses Escape there.
class TestMessageWindowsEscape : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_session = std::make_unique<Session>();
        QVERIFY(m_session->start());
        gsMsgSyncDate = QStringLiteral("S0");
        gUserInfo.MULTI_TYPE = QStringLiteral("1");
        gUserSet.NOTICE_ALAM = QStringLiteral("1");
    }
    // Qt Test calls this after each data row, even a failed one, so the session's forms are gone
    // before init() builds new ones.
    void cleanup() { m_session.reset(); }

    void escapeCloses_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("from");
        QTest::newRow("메세지, from its list") << "inbox" << "list";
        QTest::newRow("메세지, from the text") << "inbox" << "text";
        QTest::newRow("공지 알람, from the text") << "notice" << "text";
        QTest::newRow("공지 알람, from 알림삭제") << "notice" << "button";
    }
    void escapeCloses()
    {
        QFETCH(QString, window);
        QFETCH(QString, from);
        // Becomes null when the window is destroyed, so the checks after Escape can tell a hidden
        // window from a deleted one without touching freed memory.
        QPointer<QWidget> shown;
        QWidget *control = nullptr;
        if (window == QLatin1String("inbox")) {
            m_session->replyPoll({page({messageRow(QStringLiteral("M1"), {{4, "1008"}, {7, "1"}, {8, "확인"}})})});
            FRM_MAIN->proc_CHECK_Message();
            QVERIFY(FRM_MSGLIST->isVisible());
            shown = FRM_MSGLIST;
            control = from == QLatin1String("list") ? static_cast<QWidget *>(FRM_MSGLIST->CTV_MESSAGE)
                                                     : FRM_MSGLIST->CMM_BODY;
        } else {
            // The last field, "7", is the notice number expected in gsl_Notice_No while the pop-up
            // is open.
            m_session->server().setReply(
                QStringLiteral("CS00_11_V01"),
                FakeServiceServer::pages({page({{"플랫폼공지", "점검 안내", "본문", "9", "SYS0001", "코르빅",
                                                 "20240301090000", "7"}},
                                               {}, "1", {})}));
            FRM_MAIN->proc_Notice_Info();
            const auto views = FRM_MAIN->findChildren<TFRM_NOTICE_VIEW *>();
            QCOMPARE(views.size(), 1);
            QCOMPARE(FRM_MAIN->gsl_Notice_No, QStringList{"7"});
            shown = views.first();
            control = from == QLatin1String("button") ? static_cast<QWidget *>(views.first()->cxButton1)
                                                       : views.first()->CMM_BODY;
        }
        // focusWidget() reports a control only in the active window, so the window has to be
        // active before the focus is checked.
        shown->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(shown));
        control->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), control);

        // The key goes to the control, not the window: a control that kept Escape for itself would
        // fail its row.
        QTest::keyClick(control, Qt::Key_Escape);
        // A deleteLater() waits for the event loop, which this test does not return to before the
        // checks; sending the deferred deletes here carries it out now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!shown || !shown->isVisible());
        if (window == QLatin1String("inbox")) {
            // Nothing was answered: the message waits in the inbox.
            QCOMPARE(m_session->inbox(), QStringList{"M1"});
        } else {
            // Hiding is enough for the inbox, but the notice has to be destroyed and its number
            // taken off the list.
            QVERIFY(!shown);
            QVERIFY(FRM_MAIN->gsl_Notice_No.isEmpty());
        }
    }

private:
    std::unique_ptr<Session> m_session;
};
QORVORT_TEST(TestMessageWindowsEscape)

#include "tst_escapekeys.moc"
