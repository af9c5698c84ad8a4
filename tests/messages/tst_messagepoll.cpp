// The message poll and what it does with each message.
#include <QHelpEvent>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>

#include "foundation/uLanSet.h"
#include "MessageFixture.h"
#include "main/Settings.h"
#include "support/FakeMainLayers.h"
#include "support/FakePlatform.h"
#include "support/RecordingPresenter.h"
#include "support/TestMain.h"

using namespace message_testing;

namespace {

using Fields = QMap<int, QString>;

// Reads the stamp back from the settings for user "abc", the id the poll sends, so a test can tell
// what was written from what merely sits in gsMsgSyncDate.
QString stampInSettings()
{
    return func_ReadMsgSyncStamp(*gIni, QStringLiteral("abc"));
}

// The cast lets QCOMPARE set the count against plain int literals, since it wants both sides of
// one type.
int logCount(const QString &text)
{
    return int(channel_testing::dailyLogLines().count(text));
}

// The sounds queued by the poll have been played.
QList<int> soundsPlayed()
{
    // Queued sounds arrive only when events are processed. Without this a test expecting silence
    // would pass even with a sound still waiting.
    QCoreApplication::processEvents();
    return testing_support::fakeSounds().played;
}

} // namespace

// Each test queues the server's answer with replyPoll, runs proc_CHECK_Message and then compares
// the places a message ends up: the number list, gMsgList, the grid, the settings and the log. A
// test that leaves gsMsgSyncDate alone makes a first poll; setting it to "S0" beforehand makes a
// later one, which is allowed to play sounds and show more.
class TestMessagePoll : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each test and each data row, so no row sees the messages of the one before. If
    // the session does not start, Qt Test skips the test body.
    void init()
    {
        m_session = std::make_unique<Session>();
        QVERIFY(m_session->start());
    }
    void cleanup() { m_session.reset(); }

    void pollSendsTheUserAndKeepsEveryMessageInStep()
    {
        // The two pages carry different stamps on purpose: S1 must win over S2, although the
        // messages of both pages are taken.
        m_session->replyPoll({page({messageRow("M1"), messageRow("M2")}, "S1"), page({messageRow("M3")}, "S2")});
        FRM_MAIN->proc_CHECK_Message();
        const QStringList vals = m_session->server().requestFields(kPoll, "VAL");
        // The list has one element, so both pages came from a single request.
        QCOMPARE(vals, QStringList{QStringLiteral("5│H0001│B000001│S000001│abc││M1││")});
        QCOMPARE(m_session->server().requestFields(kPoll, "CALLTYPE"), QStringList{"MSG1"});
        QCOMPARE(m_session->server().requestFields(kPoll, "PAGECOUNT"), QStringList{"3000"});
        QCOMPARE(giMsgCheckCnt, -1);
        // The first page's stamp, kept and written for the user.
        QCOMPARE(gsMsgSyncDate, QStringLiteral("S1"));
        QCOMPARE(stampInSettings(), QStringLiteral("S1"));
        QCOMPARE(gslMsgNo.list(), (QStringList{"M1", "M2", "M3"}));
        QCOMPARE(gMsgList.size(), 3);
        // These are in record order, the order of arrival, which is not the order on screen:
        // record 2 (M3) is on the top row.
        QCOMPARE(Session::numbers(FRM_MAIN->CTV_MESSAGE), (QStringList{"M1", "M2", "M3"}));
        // An index means the same message in each store: position 2 is M3 in gslMsgNo as well.
        // Adding to or removing from one store alone would break this.
        QCOMPARE(gMsgList.at(2).MSG_TITLE, QStringLiteral("제목 M3"));
        QVERIFY(QFile::exists(gsMsgFile));
        // Logged once for the poll, not once for each of the three messages.
        QCOMPARE(logCount("Message 06"), 1);
        // A first poll is silent.
        QVERIFY(soundsPlayed().isEmpty());
        // Newest number first on screen.
        QCOMPARE(FRM_MAIN->CTV_MESSAGE->rowRecord(0), 2);
    }

    void gridShowsTheMessageValues()
    {
        // The keys are field positions in the server's row. The items asked for below are one
        // higher, because item 0 comes before the fields: field 6 is shown as item 7, field 18 as
        // item 19.
        QStringList row = messageRow("M1", {{1, "20240301093015"}, {6, "첫줄\n둘째줄"}, {18, "W"}, {22, "A"}});
        m_session->replyPoll({page({row})});
        FRM_MAIN->proc_CHECK_Message();
        GridModel *model = FRM_MAIN->CTV_MESSAGE->gridModel();
        const auto shown = [model](int item) { return model->displayText(0, model->columnIndex(func_MessageColumn(item))); };
        QCOMPARE(shown(0), QStringLiteral("1"));
        // Only the time of day is shown: 20240301093015 becomes 09:30:15. Item 25 does the same
        // with field 24, which keeps the fixture's default here.
        QCOMPARE(shown(2), QStringLiteral("09:30:15"));
        // The line break becomes a bar, so the content stays on one line in its cell.
        QCOMPARE(shown(7), QStringLiteral("첫줄|둘째줄"));
        QCOMPARE(shown(19), QStringLiteral("배송원"));
        QCOMPARE(shown(23), QStringLiteral("핸드폰"));
        QCOMPARE(shown(25), QStringLiteral("09:30:15"));
    }

    void contentCellHintIsItsText()
    {
        m_session->replyPoll({page({messageRow("M1", {{6, "첫줄\n둘째줄"}})})});
        FRM_MAIN->proc_CHECK_Message();
        GridView *grid = FRM_MAIN->CTV_MESSAGE;
        FRM_MAIN->ATP_MAIN->setCurrentWidget(FRM_MAIN->AdvToolPanel2);
        grid->resize(800, 300);
        const auto hintAt = [grid](int item) {
            const QRect cell = grid->visualRect(grid->model()->index(0, grid->columnIndex(func_MessageColumn(item))));
            // The event goes to the viewport, because an item view gets its tooltip events there,
            // with the position in viewport coordinates. sendEvent delivers it at once, so the tip
            // can be read on the next line.
            QHelpEvent help(QEvent::ToolTip, cell.center(), grid->viewport()->mapToGlobal(cell.center()));
            QCoreApplication::sendEvent(grid->viewport(), &help);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        // Other cells carry no hint.
        QCOMPARE(hintAt(6), QString());
        // Asked after the cell without a hint: in the other order this tip could still be on
        // screen and be taken for the other cell's.
        QCOMPARE(hintAt(7), QStringLiteral("첫줄|둘째줄"));
    }

    // The first poll stores M1 with the change time 20240301093015. Only a strictly later time
    // replaces it; an equal one counts as already known.
    void repeatedMessage_data()
    {
        QTest::addColumn<QString>("modDate");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("same change time") << "20240301093015" << false;
        QTest::newRow("earlier change time") << "20240301083015" << false;
        QTest::newRow("later change time") << "20240301103015" << true;
    }
    void repeatedMessage()
    {
        QFETCH(QString, modDate);
        QFETCH(bool, replaced);
        m_session->replyPoll({page({messageRow("M1"), messageRow("M2")})});
        FRM_MAIN->proc_CHECK_Message();
        // Removing the file proves the first poll wrote it, and lets its presence further down
        // show whether the second poll wrote it again.
        QVERIFY(QFile::remove(gsMsgFile));
        gUserSet.Alarm_Message = QStringLiteral("1");
        testing_support::fakeSounds().played.clear();

        m_session->replyPoll({page({messageRow("M1", {{5, "새 제목"}, {24, modDate}})}, "S2")});
        FRM_MAIN->proc_CHECK_Message();
        QCOMPARE(gslMsgNo.list(), (QStringList{"M1", "M2"}));
        QCOMPARE(FRM_MAIN->CTV_MESSAGE->recordCount(), 2);
        // The title must change in gMsgList and in the grid together, or in neither. The number of
        // messages stays at two in both cases, as a repeat is never added as a new row.
        const QString title = replaced ? QStringLiteral("새 제목") : QStringLiteral("제목 M1");
        QCOMPARE(gMsgList.at(0).MSG_TITLE, title);
        QCOMPARE(FRM_MAIN->CTV_MESSAGE->gridModel()->value(0, func_MessageColumn(6)).toString(), title);
        QCOMPARE(QFile::exists(gsMsgFile), replaced);
        QCOMPARE(soundsPlayed(), replaced ? QList<int>{0} : QList<int>{});
        // The first poll logged once, so 2 means that the repeat was handled as a change and 1
        // that it was passed over.
        QCOMPARE(logCount("Message 06"), replaced ? 2 : 1);
        // The stamp moves on either way.
        QCOMPARE(stampInSettings(), QStringLiteral("S2"));
    }

    void failingFirstPageKeepsTheStampAndWritesIt()
    {
        gsMsgSyncDate = QStringLiteral("OLD");
        // The page fails with -9 but still carries a row and a new stamp. Neither may be taken: M1
        // stays out of the list and "NEW" does not replace "OLD".
        m_session->replyPoll({page({messageRow("M1")}, "NEW", "-9")});
        FRM_MAIN->proc_CHECK_Message();
        QCOMPARE(gsMsgSyncDate, QStringLiteral("OLD"));
        // The test set "OLD" in memory only, so finding it in the settings shows that the poll
        // writes the stamp even after a failure.
        QCOMPARE(stampInSettings(), QStringLiteral("OLD"));
        QVERIFY(gMsgList.isEmpty());
        QVERIFY(channel_testing::dailyLog().contains("MG00_01_V01 is Fail -9:bad"));
        QVERIFY(!QFile::exists(gsMsgFile));
    }

    void shortRowStopsThePollWithoutWritingTheStamp()
    {
        // The second row is cut to 20 fields, fewer than the poll reads. M1 comes before it and is
        // kept.
        m_session->replyPoll({page({messageRow("M1"), messageRow("M2").mid(0, 20)})});
        FRM_MAIN->proc_CHECK_Message();
        QCOMPARE(gslMsgNo.list(), QStringList{"M1"});
        // The broken row must not be left half added, in the list but not in the grid or the other
        // way round, or indexes would stop matching.
        QCOMPARE(gMsgList.size(), FRM_MAIN->CTV_MESSAGE->recordCount());
        QVERIFY(channel_testing::dailyLog().contains("ProcNum:4:MG00_01_V01 Exception Err "));
        // Unlike a page that reports failure, the exception ends the poll before the stamp is
        // written.
        QCOMPARE(stampInSettings(), QString());
    }

    // The setting is compared as a whole text: "1x" begins with 1 and still stays silent.
    void messageSoundOnlyForExactlyOne_data()
    {
        QTest::addColumn<QString>("alarm");
        QTest::addColumn<bool>("plays");
        QTest::newRow("1") << "1" << true;
        QTest::newRow("1x") << "1x" << false;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("empty") << "" << false;
    }
    void messageSoundOnlyForExactlyOne()
    {
        QFETCH(QString, alarm);
        QFETCH(bool, plays);
        // A first poll plays nothing whatever the setting, so the row that expects a sound needs a
        // later poll.
        gsMsgSyncDate = QStringLiteral("S0");
        gUserSet.Alarm_Message = alarm;
        m_session->replyPoll({page({messageRow("M1")})});
        FRM_MAIN->proc_CHECK_Message();
        QCOMPARE(gMsgList.size(), 1);
        QCOMPARE(soundsPlayed(), plays ? QList<int>{0} : QList<int>{});
    }

    void laterPollShowsTheInboxOnTop()
    {
        gsMsgSyncDate = QStringLiteral("S0");
        // A 1008 with the confirm button ("1" in field 7) reaches the inbox only because this is a
        // later poll; a first poll leaves it out.
        m_session->replyPoll({page({messageRow("M1", {{4, "1008"}, {7, "1"}, {8, "확인"}})})});
        QVERIFY(!FRM_MSGLIST->isVisible());
        FRM_MAIN->proc_CHECK_Message();
        QCOMPARE(m_session->inbox(), QStringList{"M1"});
        QVERIFY(FRM_MSGLIST->isVisible());
        QVERIFY(FRM_MSGLIST->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(logCount("Message 07"), 1);
        // Shown already: the next poll does not log it again.
        m_session->replyPoll({page({messageRow("M2", {{4, "1008"}, {7, "1"}, {8, "확인"}})})});
        FRM_MAIN->proc_CHECK_Message();
        QCOMPARE(m_session->inbox(), (QStringList{"M1", "M2"}));
        QCOMPARE(logCount("Message 07"), 1);
    }

    void clickedRowIsOfferedAgain()
    {
        // Button "2" matters here: it brings an unconfirmed 1008 into the inbox even on a first
        // poll.
        m_session->replyPoll({page({messageRow("M1", {{4, "1008"}, {7, "2"}, {8, "보기"}})})});
        FRM_MAIN->proc_CHECK_Message();
        QCOMPARE(m_session->inbox(), QStringList{"M1"});
        // The user confirms it in the inbox, then clicks it in the main grid.
        FRM_MSGLIST->CTV_MESSAGE->gridModel()->deleteRecord(0);
        // The click handler takes no argument and works from the focused record, so the focus has
        // to be set first. M1 was deleted from the inbox's grid only, and the main grid still has
        // it to offer.
        QVERIFY(FRM_MAIN->CTV_MESSAGE->setFocusedRecord(0));
        FRM_MAIN->CTV_MESSAGECellClick();
        QCOMPARE(m_session->inbox(), QStringList{"M1"});
    }

private:
    std::unique_ptr<Session> m_session;
};
QORVORT_TEST(TestMessagePoll)

class TestMessageRules : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_session = std::make_unique<Session>();
        QVERIFY(m_session->start());
        // Points at the local machine, so a row that starts an upload names no real server.
        gsUrlLogUpload = QStringLiteral("http://127.0.0.1:1/upload");
    }
    void cleanup() { m_session.reset(); }

    // Each row overrides some fields of one message, M7, and names the single outcome expected.
    // laterPoll and ready vary apart from the fields, since the same message can act differently
    // with them: the 7001 stop gives nothing, an alert or the end of the program.
    void rules_data()
    {
        QTest::addColumn<Fields>("fields");
        QTest::addColumn<bool>("laterPoll");
        QTest::addColumn<bool>("ready");
        QTest::addColumn<QString>("outcome");
        const QMap<int, QString> stop = {{3, "1"}, {4, "7001"}, {6, "점검"}};
        QTest::newRow("stop during start-up: an alert") << stop << true << false << "alert";
        QTest::newRow("stop during start-up, first poll: nothing") << stop << false << false << "nothing";
        QTest::newRow("stop on a later poll ends") << stop << true << true << "end";
        QTest::newRow("7002 on a later poll ends")
            << QMap<int, QString>{{3, "2"}, {4, "7002"}, {6, "점검"}} << true << true << "end";
        // The text must hold two eight-digit dates and a separator, 8 + 1 + 8 = 17. This one is a
        // digit short, and although it has a button it does not fall through to the inbox either.
        QTest::newRow("upload with 16 bytes: nothing")
            << QMap<int, QString>{{4, "7011"}, {6, "20240301-2024030"}, {7, "2"}} << true << true << "nothing";
        QTest::newRow("upload with 17 bytes")
            << QMap<int, QString>{{4, "7011"}, {6, "20240301~20240305"}} << true << true << "upload";
        QTest::newRow("alert on a first poll: nothing")
            << QMap<int, QString>{{3, "1"}, {7, "2"}} << false << true << "nothing";
        // The message has a button as well, but the alert takes its place: the inbox must stay
        // empty.
        QTest::newRow("alert on a later poll") << QMap<int, QString>{{3, "1"}, {7, "2"}} << true << true << "alert";
        QTest::newRow("unconfirmed 1008, button 2, first poll")
            << QMap<int, QString>{{4, "1008"}, {7, "2"}} << false << true << "inbox";
        QTest::newRow("unconfirmed 4001, no button, first poll")
            << QMap<int, QString>{{4, "4001"}} << false << true << "inbox";
        QTest::newRow("unconfirmed 1008, confirm button, first poll")
            << QMap<int, QString>{{4, "1008"}, {7, "1"}} << false << true << "nothing";
        // Field 25 set to "Y" marks the message as confirmed, which keeps it out of the inbox on a
        // first poll despite button "2".
        QTest::newRow("confirmed 1009, first poll")
            << QMap<int, QString>{{4, "1009"}, {25, "Y"}, {7, "2"}} << false << true << "nothing";
        QTest::newRow("only button 2, later poll") << QMap<int, QString>{{9, "1"}} << true << true << "inbox";
        QTest::newRow("only button 2, first poll") << QMap<int, QString>{{9, "1"}} << false << true << "nothing";
        QTest::newRow("no button, later poll") << QMap<int, QString>{} << true << true << "nothing";
    }
    // Each outcome is checked for every row, both when it is expected and when it is not, so a
    // message that does the right thing and something else besides fails too.
    void rules()
    {
        QFETCH(Fields, fields);
        QFETCH(bool, laterPoll);
        QFETCH(bool, ready);
        QFETCH(QString, outcome);
        // Set after the session has started and before the poll, which reads it to choose between
        // an alert and ending the program.
        gbMsgReady = ready;
        if (laterPoll)
            gsMsgSyncDate = QStringLiteral("S0");
        m_session->replyPoll({page({messageRow("M7", fields)})});
        FRM_MAIN->proc_CHECK_Message();

        const QString endText = QStringLiteral("점검\r\n프로그램을 종료합니다.");
        QCOMPARE(testing_support::messages().texts().contains(endText), outcome == "end");
        // The end comes from the event loop once the box is answered, as the
        // server's closing notice does: the main window closes, once.
        if (outcome == "end") {
            QTRY_VERIFY(!testing_support::fakeProcesses().endRequests.isEmpty());
            QCOMPARE(FRM_MAIN->Tag, 99);
            QCOMPARE(testing_support::messages().texts().count(endText), 1);
        } else {
            QVERIFY(testing_support::fakeProcesses().endRequests.isEmpty());
        }
        const auto &started = testing_support::fakeProcesses().started;
        QCOMPARE(started.size(), outcome == "upload" ? 1 : 0);
        if (outcome == "upload") {
            QVERIFY(started.at(0).program.endsWith(QStringLiteral("FUP.exe")));
            // The 17 characters are split around the separator: "20240301~20240305" gives the two
            // dates, and the message number follows them. The four arguments before these are not
            // checked.
            QCOMPARE(started.at(0).arguments.mid(4), (QStringList{"20240301", "20240305", "M7"}));
        }
        QCOMPARE(m_session->alerts.shown.size(), outcome == "alert" ? 1 : 0);
        if (outcome == "alert") {
            QCOMPARE(m_session->alerts.shown.at(0).caption, QStringLiteral("시스템[SYS0001]:제목 M7"));
            QCOMPARE(m_session->alerts.shown.at(0).hint, QStringLiteral("M7"));
        }
        // The inbox can be gone once the program has been told to end, hence the test for null.
        if (FRM_MSGLIST)
            QCOMPARE(m_session->inbox(), outcome == "inbox" ? QStringList{"M7"} : QStringList{});
        // Whatever it did, the message is kept.
        if (outcome != "end")
            QCOMPARE(gslMsgNo.list(), QStringList{"M7"});
    }

private:
    std::unique_ptr<Session> m_session;
};
QORVORT_TEST(TestMessageRules)

#include "tst_messagepoll.moc"
