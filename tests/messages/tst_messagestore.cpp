// The message file of a login and sending a message to another user.
#include <QTest>

#include "foundation/CodePage.h"
#include "foundation/uLanSet.h"
#include "MessageFixture.h"
#include "main/Settings.h"
#include "support/RecordingPresenter.h"
#include "support/TestMain.h"

using namespace message_testing;

namespace {

// Puts the bytes in place as the message file, replacing what was there. The QFile closes when the
// helper returns, so the content is on disk before a load reads it.
void writeFile(const QByteArray &bytes)
{
    QFile f(gsMsgFile);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Gives an empty array when the file cannot be opened, so a test that counts line ends then fails
// on a count of 0.
QByteArray fileBytes()
{
    QFile f(gsMsgFile);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A file line as the program writes it, from a reply row.
QString line(const QStringList &row)
{
    // Goes through the program's own record and line functions, so the test files follow its
    // format without the tests spelling it out.
    return func_MessageFileLine(func_MessageFromFields(row));
}

} // namespace

class TestMessageStore : public QObject
{
    Q_OBJECT
private slots:
    // Each test starts with a stamp in the settings and a server that answers a poll with no rows
    // and the stamp S1. The two stamps differ, so a test can tell the one sent from the one
    // received. Tests that need rows replace this reply.
    void init()
    {
        m_session = std::make_unique<Session>();
        QVERIFY(m_session->start());
        func_WriteMsgSyncStamp(*gIni, QStringLiteral("abc"), QStringLiteral("STAMP"));
        m_session->replyPoll({page({}, "S1")});
    }
    void cleanup() { m_session.reset(); }

    // Without a message file the stamp in the settings must not be sent, or older messages would
    // be missing. The field after M1 in the request is the stamp, and here it is empty.
    void noFileMakesAFirstPoll()
    {
        FRM_MAIN->proc_Load_Message();
        QCOMPARE(m_session->server().requestFields(kPoll, "VAL"),
                 QStringList{QStringLiteral("5│H0001│B000001│S000001│abc││M1││")});
        QCOMPARE(gsMsgSyncDate, QStringLiteral("S1"));
        QVERIFY(gMsgList.isEmpty());
    }

    void fileIsReadBeforeTheStampedPoll()
    {
        // The poll's reply has no rows, so M1 and M2 can come from the file only.
        writeFile((line(messageRow("M1")) + line(messageRow("M2", {{4, "1008"}, {7, "2"}}))).toUtf8());
        FRM_MAIN->proc_Load_Message();
        QCOMPARE(gslMsgNo.list(), (QStringList{"M1", "M2"}));
        QCOMPARE(Session::numbers(FRM_MAIN->CTV_MESSAGE), (QStringList{"M1", "M2"}));
        // section() counts from 0, so 7 picks the eighth field. value(0) gives an empty string
        // when no request was sent, and the comparison fails instead of the test crashing.
        QCOMPARE(m_session->server().requestFields(kPoll, "VAL").value(0).section(QStringLiteral("│"), 7, 7),
                 QStringLiteral("STAMP"));
        // An unconfirmed 1008 waits in the inbox, which shows.
        QCOMPARE(m_session->inbox(), QStringList{"M2"});
        QVERIFY(FRM_MSGLIST->isVisible());
    }

    void awkwardTextsComeBackIntact_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("body");
        QTest::newRow("line feeds") << "제목" << "첫줄\n둘째줄\n";
        QTest::newRow("control characters") << "a\u0003b\u0002c" << "x\u0002y\u0003z\r\nw";
        // Text that already looks like an escape must come back as typed: "&amp;" may not turn
        // into "&".
        QTest::newRow("entities") << "&amp; &#3;" << "&#10;&\n&#2;";
        QTest::newRow("outside code page 949") << "中文 ✓ 😀" << "Ελληνικά";
    }
    void awkwardTextsComeBackIntact()
    {
        QFETCH(QString, title);
        QFETCH(QString, body);
        // M2 follows the awkward M1 to show that the next line is still read from its proper
        // start.
        m_session->replyPoll({page({messageRow("M1", {{5, title}, {6, body}, {17, "v\r3"}}), messageRow("M2")})});
        FRM_MAIN->proc_CHECK_Message();
        const QByteArray bytes = fileBytes();
        // One line per message.
        QCOMPARE(bytes.count("\r\n"), 2);
        // Equal counts of CR, LF and CRLF mean that no bare one is left inside a line. Written
        // raw, the body of the first case would add two LFs and make this 4.
        QCOMPARE(bytes.count('\n'), 2);
        QCOMPARE(bytes.count('\r'), 2);

        // The numbers from the poll are still in memory here, so a load that only appended would
        // list M1 and M2 twice.
        gsMsgSyncDate.clear();
        FRM_MAIN->proc_Load_Message();
        QCOMPARE(gslMsgNo.list(), (QStringList{"M1", "M2"}));
        QCOMPARE(gMsgList.at(0).MSG_TITLE, title);
        QCOMPARE(gMsgList.at(0).MSG_CONTENT, body);
        QCOMPARE(gMsgList.at(0).ADD_VALUE_3, QStringLiteral("v\r3"));
        QCOMPARE(gMsgList.at(1).MSG_TITLE, QStringLiteral("제목 M2"));
    }

    void fileInCodePage949IsRead()
    {
        // The program's own line, but in code page 949 instead of UTF-8. Nothing else in the file
        // tells the encoding.
        writeFile(cp949::encode(line(messageRow("M1", {{5, "한글 제목"}}))));
        FRM_MAIN->proc_Load_Message();
        QCOMPARE(gMsgList.size(), 1);
        QCOMPARE(gMsgList.at(0).MSG_TITLE, QStringLiteral("한글 제목"));
    }

    void brokenLineStartsOverFromTheServer()
    {
        // Twenty fields are too few for a message: the send test below sets fields up to 28 in a
        // row.
        const QString broken = QStringList(20, QStringLiteral("x")).join(QChar(0x0003)) + QStringLiteral("\r\n");
        // The broken line comes last, so two good messages precede it. They must be dropped too,
        // and the list is then built from M9 alone.
        writeFile((line(messageRow("M1", {{4, "1008"}, {7, "2"}})) + line(messageRow("M2")) + broken).toUtf8());
        m_session->replyPoll({page({messageRow("M9")}, "S1")});
        FRM_MAIN->proc_Load_Message();
        // Grid, list and numbers hold the same entries: those of the full poll.
        QCOMPARE(gslMsgNo.list(), QStringList{"M9"});
        QCOMPARE(gMsgList.size(), 1);
        QCOMPARE(gMsgList.at(0).MSG_NO.str(), QStringLiteral("M9"));
        QCOMPARE(Session::numbers(FRM_MAIN->CTV_MESSAGE), QStringList{"M9"});
        // The poll was a first one: no stamp from the settings.
        QCOMPARE(m_session->server().requestFields(kPoll, "VAL").value(0).section(QStringLiteral("│"), 7, 7),
                 QString());
        QCOMPARE(gsMsgSyncDate, QStringLiteral("S1"));
    }

private:
    std::unique_ptr<Session> m_session;
};
QORVORT_TEST(TestMessageStore)

class TestSendMessage : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_session = std::make_unique<Session>();
        QVERIFY(m_session->start());
    }
    void cleanup() { m_session.reset(); }

    void outcome_data()
    {
        QTest::addColumn<QString>("receiver");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kind");
        // The server would accept this message, so the refusal can only come from the check made
        // before sending.
        QTest::newRow("blank receiver") << "  " << "1" << false
                                        << "받는 대상이 정확하지 않습니다.\r\n다시 시도해주시기 바랍니다." << "I";
        QTest::newRow("taken") << "W00001" << "1" << true << "성공했습니다." << "I";
        QTest::newRow("refused") << "W00001" << "0" << false << "실패했습니다.\n없는 사용자" << "E";
        // Cut after it went: it may have been delivered, so it is not told as failed.
        QTest::newRow("no reply") << "W00001" << "" << false
                                  << "메세지 전송 결과를 확인하지 못했습니다. 메세지가 이미 전송되었을 수 있으니 받는 쪽에 확인한 뒤 다시 시도하세요." << "E";
    }
    void outcome()
    {
        QFETCH(QString, receiver);
        QFETCH(QString, reply);
        QFETCH(bool, sent);
        QFETCH(QString, text);
        QFETCH(QString, kind);
        const QString req = QStringLiteral("MG00_03_V01");
        QJsonObject o;
        o.insert(QStringLiteral("OUT_CODE"), reply);
        o.insert(QStringLiteral("OUT_MSG"), QStringLiteral("없는 사용자"));
        FakeReply answer;
        answer.frames = FakeServiceServer::pages({pageText(o)});
        // An empty reply code stands for a connection cut in the middle of the answer.
        if (reply.isEmpty())
            answer.fault = FakeReply::Fault::CloseMidFrame;
        m_session->server().setReply(req, answer);

        TMSG_LIST msg = func_MessageFromFields(messageRow("M1", {{26, "W"}, {27, receiver}, {28, "rider1"}}));
        QCOMPARE(FRM_MAIN->proc_Send_Message(msg), sent);
        QCOMPARE(testing_support::messages().texts(), QStringList{text});
        QCOMPARE(testing_support::messages().shown.at(0).kind, kind);
        const QStringList vals = m_session->server().requestFields(req, "VAL");
        if (receiver.trimmed().isEmpty()) {
            QVERIFY(vals.isEmpty());
        } else {
            // One request even when the reply was cut: sending again by itself could deliver the
            // message twice.
            QCOMPARE(vals.size(), 1);
            // Row fields 26, 27 and 28 arrive as W, W00001 and rider1 near the end of the request.
            QCOMPARE(vals.at(0), QStringLiteral("1│2│1001│제목 M1│내용 M1│0│││││9│SYS0001│system││C│W│W00001│rider1│││"));
            QCOMPARE(m_session->server().requestFields(req, "CALLTYPE"), QStringList{"MSG2"});
        }
    }

private:
    std::unique_ptr<Session> m_session;
};
QORVORT_TEST(TestSendMessage)

#include "tst_messagestore.moc"
