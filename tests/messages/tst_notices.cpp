// Notices: the full and the single load, their pop-ups, the alarm and the
// ticker lines; the alert windows.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "foundation/ufunc.h"
#include "main/NOTICE_VIEWU.h"
#include "MessageFixture.h"
#include "support/FakeMainLayers.h"
#include "support/TestMain.h"
#include "widgets/AlertWindows.h"

using namespace message_testing;

namespace {

// kAll answers proc_Notice_Info, the full load, and kOne answers proc_Notice_Info_seq, the load of
// a single notice.
const QString kAll = QStringLiteral("CS00_11_V01");
const QString kOne = QStringLiteral("CS00_13_V04");

// A notice row of eight fields, with the kind first, the put date seventh and the number last.
// Rows for the single load get a ninth field from the test: "1" for the new alert, "0" for the
// withdrawn notice.
QStringList notice(const QString &kind, const QString &seq, const QString &putDate = QStringLiteral("20240301090000"),
                   const QString &title = QStringLiteral("점검 안내"))
{
    return {kind, title, QStringLiteral("본문"), QStringLiteral("9"), QStringLiteral("SYS0001"),
            QStringLiteral("코르빅"), putDate, seq};
}

// Calling this deletes the closed pop-ups, so a pointer kept from an earlier call must not be used
// once its pop-up was closed.
QList<TFRM_NOTICE_VIEW *> popups()
{
    // Closed pop-ups go with the next round of deferred deletes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return FRM_MAIN->findChildren<TFRM_NOTICE_VIEW *>();
}

// Sounds start from the event loop, so it has to run before the record is read. The record keeps
// growing until a test clears it.
QList<int> soundsPlayed()
{
    QCoreApplication::processEvents();
    return testing_support::fakeSounds().played;
}

} // namespace

class TestNotices : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_session = std::make_unique<Session>();
        QVERIFY(m_session->start());
        gUserInfo.MULTI_TYPE = QStringLiteral("1");
    }
    void cleanup() { m_session.reset(); }

    void fullLoadAsksSinceTheServerTime()
    {
        replyAll({}, {});
        FRM_MAIN->proc_Notice_Info();
        QCOMPARE(m_session->server().requestFields(kAll, "VAL"),
                 QStringList{"5000│H0001│B000001│S000001│1│20240301090000│"});
        QCOMPARE(m_session->server().requestFields(kAll, "CALLTYPE"), QStringList{"ADM3"});
        // No alert rows: the stamp stays.
        QCOMPARE(gsNoticeSyncDate, QStringLiteral("20240301090000"));
        // One alert row is enough to move the stamp. Its new value is not fixed here, so only its
        // length, as in 20240301090000, and the change are checked.
        replyAll({notice("플랫폼공지", "1")}, {});
        FRM_MAIN->proc_Notice_Info();
        QCOMPARE(gsNoticeSyncDate.size(), 14);
        QVERIFY(gsNoticeSyncDate != QStringLiteral("20240301090000"));
    }

    void sameNumberInTwoKindsGivesTwoNotices()
    {
        replyAll({notice("플랫폼공지", "7"), notice("제휴사공지", "7")}, {});
        FRM_MAIN->proc_Notice_Info();
        QCOMPARE(gNotice.size(), 2);
        // A notice is known by its number and kind together, "7플랫폼공지" and "7제휴사공지". By number
        // alone the second would pass for a repeat of the first.
        QCOMPARE(FRM_MAIN->gsl_Notice.list(), (QStringList{"7플랫폼공지", "7제휴사공지"}));
        QCOMPARE(popups().size(), 2);
        QCOMPARE(m_session->alerts.captions(), (QStringList{"플랫폼공지:점검 안내", "제휴사공지:점검 안내"}));
        QCOMPARE(m_session->alerts.shown.at(0).tag, 7);
        // Two new notices in one load play a single sound.
        QCOMPARE(soundsPlayed(), QList<int>{0});
    }

    void onlyNewOrRenewedNoticesOpenPopups()
    {
        replyAll({notice("플랫폼공지", "7")}, {});
        FRM_MAIN->proc_Notice_Info();
        QCOMPARE(popups().size(), 1);
        // Read: "알림삭제" closes it for good.
        popups().at(0)->cxButton1->click();
        QVERIFY(popups().isEmpty());
        QVERIFY(gNotice.at(0).bRead);
        // Forgets the first alert, so that the checks below see only what the later loads show.
        m_session->alerts.shown.clear();

        FRM_MAIN->proc_Notice_Info();
        QVERIFY(popups().isEmpty());
        QVERIFY(m_session->alerts.shown.isEmpty());

        // Same number and kind, but the put date moves from 1 to 2 March. The entry is renewed in
        // place: the list stays at one and its read mark is taken off, which lets the pop-up open
        // again.
        replyAll({notice("플랫폼공지", "7", "20240302090000", "새 제목")}, {});
        FRM_MAIN->proc_Notice_Info();
        QCOMPARE(popups().size(), 1);
        QCOMPARE(popups().at(0)->CTE_TITLE->text(), QStringLiteral("새 제목"));
        QCOMPARE(gNotice.size(), 1);
        QVERIFY(!gNotice.at(0).bRead);
        QCOMPARE(m_session->alerts.captions(), QStringList{"플랫폼공지:새 제목"});
    }

    void alarmSoundsUntilDeleted()
    {
        gUserSet.NOTICE_ALAM = QStringLiteral("1");
        replyAll({notice("플랫폼공지", "7"), notice("배송그룹공지", "3")}, {});
        FRM_MAIN->proc_Notice_Info();
        // Lets the load's own sound play now; still queued, it would be counted among the sounds
        // of the ticks.
        soundsPlayed();
        QCOMPARE(FRM_MAIN->gsl_Notice_No, (QStringList{"3", "7"}));
        // Gives the sounds of n timer ticks alone: the record is cleared first and read after the
        // last tick.
        const auto ticks = [](int n) {
            testing_support::fakeSounds().played.clear();
            for (int i = 0; i < n; ++i)
                FRM_MAIN->TMR_CHK_PROCESSTimer();
            return soundsPlayed();
        };
        // Three ticks make one sound, so the alarm does not ring at every tick.
        QCOMPARE(ticks(3), QList<int>{0});
        // The list is taken once. A closed pop-up is deleted later, so the loop can go on through
        // the remaining pointers.
        for (TFRM_NOTICE_VIEW *view : popups())
            view->cxButton1->click();
        QVERIFY(FRM_MAIN->gsl_Notice_No.isEmpty());
        QCOMPARE(ticks(3), QList<int>{});
        QVERIFY(popups().isEmpty());
    }

    // The switch governs only the repeating alarm: no number is kept for it, yet the pop-up still
    // opens.
    void alarmOnlyWhenSwitchedOn()
    {
        gUserSet.NOTICE_ALAM = QStringLiteral("0");
        replyAll({notice("플랫폼공지", "7")}, {});
        FRM_MAIN->proc_Notice_Info();
        QVERIFY(FRM_MAIN->gsl_Notice_No.isEmpty());
        QCOMPARE(popups().size(), 1);
    }

    void tickerLines()
    {
        // The lines are ordered by kind, not by the reply: 11, 13, 12 come in and 11, 12, 13 are
        // shown. The fourth notice, of another kind, is kept in gNotice2 but gets no line.
        replyAll({}, {notice("플랫폼공지", "11", "20240301090000", "플랫폼"),
                      notice("배송그룹공지", "13", "20240301090000", "그룹"),
                      notice("제휴사공지", "12", "20240301090000", "제휴"), notice("기타공지", "14")});
        FRM_MAIN->proc_Notice_Info();
        QCOMPARE(FRM_MAIN->gsl_Notice3,
                 (QStringList{"플랫폼\u000211", "제휴\u000212", "그룹\u000213"}));
        QVERIFY(FRM_MAIN->bNotice2);
        QCOMPARE(gNotice2.size(), 4);
        QVERIFY(popups().isEmpty());

        // A single load withdraws the partner notice.
        QStringList withdrawn = notice("제휴사공지", "12", "20240301090000", "제휴") << QStringLiteral("0");
        m_session->server().setReply(kOne, FakeServiceServer::pages({page({}, {}, "1", {withdrawn})}));
        FRM_MAIN->proc_Notice_Info_seq(QStringLiteral("4001"), QStringLiteral("12"));
        QCOMPARE(m_session->server().requestFields(kOne, "VAL"), QStringList{"4001│12│"});
        QCOMPARE(FRM_MAIN->gsl_Notice3, (QStringList{"플랫폼\u000211", "그룹\u000213"}));
        // The withdrawn notice leaves the ticker, but its entry stays and is marked. gsl_Notice2
        // and gNotice2 share positions, so the key's index finds the entry.
        QVERIFY(gNotice2.at(FRM_MAIN->gsl_Notice2.indexOf(QStringLiteral("12제휴사공지"))).bDel);
        QVERIFY(!FRM_MAIN->bNotice2);
    }

    // A ticker line keeps the notice's title whole, whatever it holds: the
    // board's strip reads the title and the number back from it.
    void tickerLineKeepsItsTitle()
    {
        // The title holds the line's own separator twice and text that looks like an escape.
        // Joined raw, the line would split into four fields instead of two.
        const QString title = QStringLiteral("a\u0002b &#2; c\u0002");
        replyAll({}, {notice("플랫폼공지", "11", "20240301090000", title)});
        FRM_MAIN->proc_Notice_Info();
        QCOMPARE(FRM_MAIN->gsl_Notice3.size(), qsizetype(1));
        QCOMPARE(func_SplitFields(FRM_MAIN->gsl_Notice3.at(0), QChar(2)), (QStringList{title, "11"}));
    }

    void singleLoadOfANewAlertPlaysItsOwnSound()
    {
        QStringList row = notice("플랫폼공지", "21") << QStringLiteral("1");
        m_session->server().setReply(kOne, FakeServiceServer::pages({page({row}, {}, "1")}));
        FRM_MAIN->proc_Notice_Info_seq(QStringLiteral("4001"), QStringLiteral("21"));
        QCOMPARE(popups().size(), 1);
        // The full load plays sound 0 for a new alert; this load plays 10.
        QCOMPARE(soundsPlayed(), QList<int>{10});
    }

    void popupLooks()
    {
        replyAll({notice("제휴사공지", "7")}, {});
        FRM_MAIN->proc_Notice_Info();
        TFRM_NOTICE_VIEW *view = popups().value(0);
        QVERIFY(view);
        QCOMPARE(view->windowTitle(), QStringLiteral("공지 알람"));
        QCOMPARE(view->size(), QSize(722, 353));
        QVERIFY(view->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(view->CTE_NOTICE_GUBUN->text(), QStringLiteral("제휴사공지"));
        QCOMPARE(view->CTE_GROUP->text(), QStringLiteral("코르빅"));
        QCOMPARE(view->CMM_BODY->toPlainText(), QStringLiteral("본문"));
        QCOMPARE(view->cxLabel1->palette().color(QPalette::Window), QColor(181, 181, 255));
        // The pop-up is see-through until it is used, and becomes solid once the body has the
        // focus.
        QCOMPARE(view->windowOpacity(), 180.0 / 255.0);
        view->activateWindow();
        // The body can take the keyboard focus only in an active window, so the test waits for
        // that first.
        QVERIFY(QTest::qWaitForWindowActive(view));
        view->CMM_BODY->setFocus();
        QTRY_COMPARE(view->windowOpacity(), 1.0);
        // Closed in any way, it is gone.
        view->close();
        QVERIFY(popups().isEmpty());
    }

private:
    // Alerts, which open pop-ups, and ticker notices travel in separate row sets of the same
    // reply. The reply stays in force for later loads until it is set again.
    void replyAll(const QList<QStringList> &alerts, const QList<QStringList> &tickers)
    {
        m_session->server().setReply(kAll, FakeServiceServer::pages({page(alerts, {}, "1", tickers)}));
    }

    std::unique_ptr<Session> m_session;
};
QORVORT_TEST(TestNotices)

class TestAlertWindows : public QObject
{
    Q_OBJECT
private slots:
    void alertShowsAndClosesByClick()
    {
        // The owner is never shown. The alerts must therefore be windows of their own, since a
        // plain child of a hidden widget would not be visible.
        QWidget owner;
        AlertWindowManager manager(&owner);
        manager.showAlert(QStringLiteral("시스템[S1]:제목"), QStringLiteral("내용"), QStringLiteral("M1"), 5);
        manager.showAlert(QStringLiteral("둘째"), QStringLiteral("내용2"), QString(), 0);
        QCOMPARE(manager.windows().size(), 2);
        AlertWindow *first = manager.windows().at(0);
        QVERIFY(first->isVisible());
        QCOMPARE(first->captionLabel->text(), QStringLiteral("시스템[S1]:제목"));
        QVERIFY(first->captionLabel->font().bold());
        QCOMPARE(first->captionLabel->font().pixelSize(), 16);
        QCOMPARE(first->textLabel->font().pixelSize(), 13);
        QCOMPARE(first->hint, QStringLiteral("M1"));
        // An alert that nobody clicks has a life of 20 seconds.
        QCOMPARE(first->lifeTimer->interval(), 20000);
        QVERIFY(first->lifeTimer->isActive());
        // A click closes the clicked alert only.
        QTest::mouseClick(first->textLabel, Qt::LeftButton);
        // A clicked alert is deleted later, not inside the click, so the pending deletes are run
        // before the windows are counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(manager.windows().size(), 1);
        QCOMPARE(manager.windows().at(0)->captionLabel->text(), QStringLiteral("둘째"));
        manager.windows().at(0)->closeButton->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(manager.windows().isEmpty());
    }
};
QORVORT_TEST(TestAlertWindows)

#include "tst_notices.moc"
