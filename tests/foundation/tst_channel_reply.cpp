/*
 * Sends requests to a scripted fake server and checks how the replies come back to the caller: as
 * a result text, message boxes, parsed pages and lines of the daily log. init gives each test its
 * own connected ServiceSetup and empties the box recorder and the log, since both are shared
 * state. A test scripts the reply for a request code first, then calls a request function over
 * gTcpClient, then reads back what was returned, shown and logged. Some tests skip the server and
 * hand JSON text straight to the parser and the row helpers.
 */
#include <QJsonObject>
#include <QTest>

#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl2.h"
#include "support/ChannelTestKit.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

using namespace channel_testing;

// Reading replies and func_CallProc against the fake service server.
class TestChannelReply : public QObject
{
    Q_OBJECT
    ServiceSetup *m_setup = nullptr;

    // The result func_CallProc hands out when there is no usable reply: 999 as the code and text
    // 43 of gLanText as the message, each closed by gsSep. callProc and callProcWithConnectionDown
    // both compare against it.
    QString networkFailure() const { return QStringLiteral("999") + gsSep + gLanText[43] + gsSep; }

private slots:
    // Qt Test runs this before each test function and each of its data rows, so rows do not see
    // one another's boxes or log lines. Boxes and log are cleared after the connection is made, so
    // what connecting itself shows or logs is not counted against the test.
    void init()
    {
        m_setup = new ServiceSetup;
        QVERIFY(m_setup->connectShared());
        testing_support::messages().clear();
        clearDailyLog();
    }
    // Qt Test runs this also when a test function returned early at a failed check, so the setup
    // is released here rather than at the end of the tests.
    void cleanup()
    {
        delete m_setup;
        m_setup = nullptr;
    }

    // An empty result column stands for networkFailure(), which callProc puts in. An empty logLine
    // means that no refusal line for the request may be in the log. On success the result is the
    // code and a separator even when the server sent a message, which then goes to a box.
    void callProc_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("successText");
        QTest::addColumn<QString>("failureText");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("logLine");
        // Spelled out instead of taken from gsSep, so these rows also pin the character that
        // stands between code and message.
        const QString sep = QStringLiteral("│");
        QTest::newRow("success, nothing to say")
            << "{\"OUT_CODE\":\"1\",\"OUT_MSG\":\"\"}" << "" << "" << "1" + sep << QStringList() << QString();
        // A message of blanks counts as no message, so just the success text opens a box. The
        // failure text "x" is given to show that it plays no part when the code is 1.
        QTest::newRow("success, blank message: one box")
            << "{\"OUT_CODE\":\"1\",\"OUT_MSG\":\"  \"}" << "saved" << "x" << "1" + sep << QStringList{"saved"}
            << QString();
        QTest::newRow("success text then server message")
            << "{\"OUT_CODE\":\"1\",\"OUT_MSG\":\"done\"}" << "saved" << "" << "1" + sep
            << QStringList{"saved", "done"} << QString();
        QTest::newRow("code as a number") << "{\"OUT_CODE\":1,\"OUT_MSG\":\"\"}" << "" << "" << "1" + sep
                                          << QStringList() << QString();
        QTest::newRow("success without OUT_MSG") << "{\"OUT_CODE\":\"1\"}" << "" << "" << "1" + sep << QStringList()
                                                 << QString();
        // A missing OUT_MSG reads as empty text: the box is the code and a bare line break, and
        // the log line ends at its colon.
        QTest::newRow("failure without OUT_MSG keeps its code")
            << "{\"OUT_CODE\":\"E05\"}" << "" << "fail" << "E05" + sep << QStringList{"E05\n"}
            << "ST01_02_V01 a│b│:";
        QTest::newRow("failure shown") << "{\"OUT_CODE\":\"E01\",\"OUT_MSG\":\"x\"}" << "" << "fail"
                                       << "E01" + sep + "x" << QStringList{"E01\nx"} << "ST01_02_V01 a│b│:x";
        // An empty failure text suppresses the box, but the refusal is still logged and still
        // returned. The success text "ok" must not appear either.
        QTest::newRow("failure silent") << "{\"OUT_CODE\":\"E02\",\"OUT_MSG\":\"y\"}" << "ok" << ""
                                        << "E02" + sep + "y" << QStringList() << "ST01_02_V01 a│b│:y";
        // The server writes a double quote as &quot; and a backslash as &#92;. Result and log must
        // both carry the restored characters.
        QTest::newRow("quote in the message") << "{\"OUT_CODE\":\"E03\",\"OUT_MSG\":\"a&quot;b\"}" << "" << ""
                                              << "E03" + sep + "a\"b" << QStringList() << "ST01_02_V01 a│b│:a\"b";
        QTest::newRow("backslash in the message")
            << "{\"OUT_CODE\":\"E04\",\"OUT_MSG\":\"C:&#92;x&#92;\"}" << "" << "" << "E04" + sep + "C:\\x\\"
            << QStringList() << "ST01_02_V01 a│b│:C:\\x\\";
        // Both texts are given here and in the next row, yet no box may open: without readable
        // JSON and an OUT_CODE the request counts as neither done nor refused.
        QTest::newRow("not JSON") << "OUT_CODE=1" << "ok" << "fail" << QString() << QStringList() << QString();
        QTest::newRow("no OUT_CODE") << "{\"OUT_MSG\":\"m\"}" << "ok" << "fail" << QString() << QStringList()
                                     << QString();
    }
    void callProc()
    {
        QFETCH(QString, json);
        QFETCH(QString, successText);
        QFETCH(QString, failureText);
        QFETCH(QString, result);
        QFETCH(QStringList, boxes);
        QFETCH(QString, logLine);
        if (result.isEmpty())
            result = networkFailure();
        m_setup->server.setReply(QStringLiteral("ST01_02_V01"), {FakeServiceServer::frame('1', json)});
        // Starts with a text of its own to show that the call replaces what is in the result and
        // does not append to it.
        QString out = QStringLiteral("stale");
        func_CallProc(gTcpClient, QStringLiteral("ST01_02_V01"), QStringLiteral("CMM3"), successText, failureText,
                      QStringLiteral("a│b│"), 1, out);
        QCOMPARE(out, result);
        QCOMPARE(testing_support::messages().texts(), boxes);
        // Refusals are shown with the same kind "I" as successes.
        for (const MsgRequest &m : testing_support::messages().shown)
            QCOMPARE(m.kind, QStringLiteral("I"));
        const QString log = dailyLog();
        // A refusal line begins with the request code and the sent value, here "ST01_02_V01
        // a│b│:". Other lines may name the code too, such as those for an unusable reply, so the
        // search includes the first letter of the value.
        if (logLine.isEmpty())
            QVERIFY2(!log.contains(QStringLiteral("ST01_02_V01 a")), qPrintable(log));
        else
            QVERIFY2(log.contains(logLine), qPrintable(log));
    }

    // The server is told to refuse before the client disconnects, so an attempt to connect again
    // cannot succeed. The caller then gets the network failure result and no box, although both
    // texts are passed in.
    void callProcWithConnectionDown()
    {
        m_setup->server.setRefuseConnections(true);
        gTcpClient->Disconnect();
        gbConnected = false;
        QString out;
        func_CallProc(gTcpClient, QStringLiteral("ST01_02_V01"), QStringLiteral("CMM3"), gLanText[1], gLanText[0],
                      QStringLiteral("a│"), 0, out);
        QCOMPARE(out, networkFailure());
        QVERIFY(testing_support::messages().shown.isEmpty());
        const QString log = dailyLog();
        const int notSent = int(log.indexOf(QStringLiteral("ST01_02_V01 DisConnect Not Send 1")));
        QVERIFY(notSent >= 0);
        // indexOf gives -1 for a line that is not there, and notSent is at least 0 by now, so this
        // one comparison proves both that the line exists and that it comes after the "Not Send"
        // line.
        QVERIFY(log.indexOf(QStringLiteral("ST01_02_V01 ERR[NO RESULT]")) > notSent);
        m_setup->server.setRefuseConnections(false);
    }

    // A told value in braces is an index into gLanText: "{0}" is the text for a refusal with a
    // blank message, "{43}" the one for a reply that could not be read.
    void callProcMessage_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("told");
        QTest::newRow("refused") << "{\"OUT_CODE\":\"-2\",\"OUT_MSG\":\"한도 초과\"}" << "한도 초과";
        QTest::newRow("refused, nothing said") << "{\"OUT_CODE\":\"-2\",\"OUT_MSG\":\" \"}" << "{0}";
        QTest::newRow("no reply") << "OUT_CODE=1" << "{43}";
    }
    // A result that is not done is told by its message alone: no code, no separator.
    void callProcMessage()
    {
        QFETCH(QString, json);
        QFETCH(QString, told);
        // "{43}" loses its first character, then its last, and the remaining 43 picks the text.
        if (told.startsWith(QLatin1Char('{')))
            told = gLanText[told.mid(1).chopped(1).toInt()];
        m_setup->server.setReply(QStringLiteral("ST01_02_V01"), {FakeServiceServer::frame('1', json)});
        QString out;
        func_CallProc(gTcpClient, QStringLiteral("ST01_02_V01"), QStringLiteral("CMM3"), QString(), QString(),
                      QStringLiteral("a│"), 1, out);
        // The first row's result is "-2│한도 초과", of which just "한도 초과" is told. With no usable
        // reply the result is the one networkFailure() builds, and its message part is told.
        QCOMPARE(func_CallProcMessage(out), told);
        // A text of the program's own, without separators, is told as it is.
        QCOMPARE(func_CallProcMessage(QStringLiteral("네트워크 전송실패")), QStringLiteral("네트워크 전송실패"));
    }

    // Column rows by name, field-text rows by separator, from a raw page.
    void rowsOfAPage()
    {
        // Mixes the value forms a reader has to cope with: a number where text is expected, a null
        // column, a number column, and text rows with escaped characters.
        const QString page = QStringLiteral(
            "{\"OUT_CODE\":\"1\",\"OUT_VAL\":20190730,\"OUT_ROW1\":[{\"C_0\":\"7\",\"C_1\":null,\"C_2\":12}],"
            "\"OUT_ROW2\":[\"a&quot;b│c│\",\"x&#92;y│\"]}");
        m_setup->server.setReply(QStringLiteral("CS00_09_V01"), {FakeServiceServer::frame('1', page)});
        const TReplyPages pages = func_SendRecvReplies(gTcpClient, QStringLiteral("CS00_09_V01"),
                                                       QStringLiteral("ADM1"), gsSep, QStringLiteral("2000"), 3000);
        QCOMPARE(pages.size(), 1);
        const TServerReply &r = pages.first();
        QVERIFY(r.isSuccess());
        QCOMPARE(r.outVal(), QStringLiteral("20190730"));
        // The page has no OUT_MSG, which reads as empty text and not as an error.
        QCOMPARE(r.outMsg(), QString());
        const QJsonValue row = r.rows(1).at(0);
        QCOMPARE(func_RowCol(row, 0), QStringLiteral("7"));
        QCOMPARE(func_RowCol(row, 1), QString());
        QCOMPARE(func_RowColByName(row, QStringLiteral("C_2")), QStringLiteral("12"));
        // A column the row does not have reads as empty text, just as the null column 1 does, so a
        // caller cannot tell the two apart by the text.
        QCOMPARE(func_RowCol(row, 9), QString());
        QCOMPARE(func_RowColCount(row), 3);
        // A separator at the end of a row yields one more, empty field: "a&quot;b│c│" gives three.
        // Paged replies keep their escapes when parsed, as framesParsedOnce shows, so it is
        // func_RowFields that restores them here.
        QCOMPARE(func_RowFields(r.rows(2).at(0)), (QStringList{"a\"b", "c", ""}));
        QCOMPARE(func_RowFields(r.rows(2).at(1)), (QStringList{"x\\y", ""}));
        QVERIFY(r.rows(3).isEmpty());
    }

    // What a list loader reserves: the rows of every page of one set together.
    void rowCountOfAllPages()
    {
        // Wraps the given row sets in a successful reply and parses it directly, so no server
        // takes part.
        const auto page = [](const QString &rows) {
            TServerReply r = func_ParseReply(QStringLiteral("{\"OUT_CODE\":\"1\",") + rows + QLatin1Char('}'));
            return r;
        };
        const TReplyPages pages = {page(QStringLiteral("\"OUT_ROW1\":[1,2,3],\"OUT_ROW2\":[1]")),
                                   page(QStringLiteral("\"OUT_ROW1\":[]")), page(QStringLiteral("\"OUT_ROW1\":null")),
                                   page(QStringLiteral("\"OUT_ROW1\":[4,5]"))};
        // Set 1 is the default. The pages hold 3, 0, 0 and 2 rows, which makes 5; a null set
        // counts as no rows. Set 2 is in the first page alone, and set 3 in none.
        QCOMPARE(func_ReplyRowCount(pages), 5);
        QCOMPARE(func_ReplyRowCount(pages, 2), 1);
        QCOMPARE(func_ReplyRowCount(pages, 3), 0);
        QCOMPARE(func_ReplyRowCount({}), 0);
    }

    // Columns are read by number from a row or its object, far columns too.
    void columnsByNumber()
    {
        QJsonObject row{{QStringLiteral("C_0"), QStringLiteral("a")}, {QStringLiteral("C_63"), 63},
                        {QStringLiteral("C_68"), QStringLiteral("far")}};
        // The row is passed once as an object and once as a QJsonValue, and both ways must agree,
        // also for column 64, which the row does not have.
        for (const int n : {0, 63, 68, 64})
            QCOMPARE(func_RowCol(row, n), func_RowCol(QJsonValue(row), n));
        QCOMPARE(func_RowCol(row, 63), QStringLiteral("63"));
        QCOMPARE(func_RowCol(row, 68), QStringLiteral("far"));
        QCOMPARE(func_RowCol(row, 64), QString());
        // A negative column number gives empty text as well, so a caller's "not found" index does
        // no harm.
        QCOMPARE(func_RowCol(row, -1), QString());
    }

    // Numbers beyond the 64-bit range are not cast (that is undefined): they
    // come back in the shortest form of the double they were read as.
    void numbersAsText_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("text");
        QTest::newRow("1e19") << "{\"OUT_VAL\":1e19}" << "1e+19";
        QTest::newRow("-1e19") << "{\"OUT_VAL\":-1e19}" << "-1e+19";
        // 2^63 is one more than the largest signed 64-bit number, so it takes the double's way:
        // the shortest digits that identify it are 9223372036854776, filled up with zeros.
        QTest::newRow("2^63") << "{\"OUT_VAL\":9223372036854775808}" << "9223372036854776000";
        // The lowest signed 64-bit number is still in range and keeps all its digits, unlike its
        // positive counterpart above.
        QTest::newRow("-2^63") << "{\"OUT_VAL\":-9223372036854775808}" << "-9223372036854775808";
        QTest::newRow("whole") << "{\"OUT_VAL\":20190730}" << "20190730";
        QTest::newRow("fraction") << "{\"OUT_VAL\":1.5}" << "1.5";
        QTest::newRow("1e300") << "{\"OUT_VAL\":1e300}" << "1e+300";
    }
    void numbersAsText()
    {
        QFETCH(QString, json);
        QFETCH(QString, text);
        const TServerReply r = func_ParseReply(json);
        // These texts have no OUT_CODE and are valid all the same: valid tells that the text could
        // be parsed, not that the request succeeded.
        QVERIFY(r.valid);
        QCOMPARE(r.outVal(), text);
    }

    // A frame is parsed once on its way to its reader: the senders' check of
    // a frame is the reply they hand on, and the list walk parses nothing
    // more. The parses see the paged frames as received, the single reply
    // with its escapes restored.
    void framesParsedOnce_data()
    {
        QTest::addColumn<QString>("sender");
        QTest::addColumn<QStringList>("frames"); // the last goes out as the last frame
        QTest::addColumn<QStringList>("parsed"); // what the parses saw, in order
        QTest::addColumn<QStringList>("messages"); // OUT_MSG of each reply the reader got
        const QString p1 = QStringLiteral("{\"OUT_CODE\":\"1\",\"OUT_MSG\":\"p1\",\"OUT_ROW1\":[\"a│\"]}");
        const QString p2 = QStringLiteral("{\"OUT_CODE\":\"1\",\"OUT_MSG\":\"p2\",\"OUT_ROW1\":[]}");
        const QString escaped = QStringLiteral("{\"OUT_CODE\":\"1\",\"OUT_MSG\":\"a&quot;b&#92;c\"}");
        // What the parser must see for a single reply. The escapes come back as \" and \\, since a
        // bare quote would end the JSON string early.
        const QString restored = QStringLiteral("{\"OUT_CODE\":\"1\",\"OUT_MSG\":\"a\\\"b\\\\c\"}");
        // Pages are parsed as received, so OUT_MSG still holds its escapes when the list walk
        // reads it.
        QTest::newRow("paged reply and its list walk")
            << "pages" << QStringList{p1, p2, escaped} << QStringList{p1, p2, escaped}
            << QStringList{"p1", "p2", "a&quot;b&#92;c"};
        QTest::newRow("back-office list loader and its list walk")
            << "loader" << QStringList{p1, p2} << QStringList{p1, p2} << QStringList{"p1", "p2"};
        QTest::newRow("single reply") << "single" << QStringList{escaped} << QStringList{restored}
                                      << QStringList{"a\"b\\c"};
        // Both frames are parsed, but the caller asked for one reply and gets the first.
        QTest::newRow("single reply of two frames, each checked")
            << "single" << QStringList{p1, p2} << QStringList{p1, p2} << QStringList{"p1"};
        QTest::newRow("saving request") << "call" << QStringList{p1} << QStringList{p1} << QStringList{"p1"};
    }
    void framesParsedOnce()
    {
        QFETCH(QString, sender);
        QFETCH(QStringList, frames);
        QFETCH(QStringList, parsed);
        QFETCH(QStringList, messages);
        const QString code = QStringLiteral("CS00_09_V01");
        m_setup->server.setReply(code, FakeServiceServer::pages(frames));
        QStringList seen;
        // The hook records each text given to the parser. The list it writes to is declared before
        // it and so outlives it.
        const testing_support::ScopedHook counting(
            gReplyParsed, [&seen](const QByteArray &json) { seen << QString::fromUtf8(json); });
        QStringList got;
        if (sender == QLatin1String("pages")) {
            const TReplyPages pages =
                func_SendRecvReplies(gTcpClient, code, QStringLiteral("ADM1"), gsSep, QStringLiteral("2000"), 3000);
            QVERIFY(func_ReadListPages(code, pages, {}, [&got](const TServerReply &page) { got << page.outMsg(); }));
            QCOMPARE(func_RowFields(pages.first().rows(1).at(0)), (QStringList{"a", ""}));
        } else if (sender == QLatin1String("loader")) {
            // This loader takes no client argument. The list walk that follows must add nothing to
            // the recorded parses.
            const TReplyPages pages = func_LoadListPages(code, gsSep);
            QVERIFY(func_ReadListPages(code, pages, {}, [&got](const TServerReply &page) { got << page.outMsg(); }));
        } else if (sender == QLatin1String("single")) {
            TServerReply reply;
            func_SendRecv(gTcpClient, code, QStringLiteral("ADM1"), gsSep, QString(), QString(), 3000, reply);
            QVERIFY(reply.valid);
            got << reply.outMsg();
        } else {
            QString result;
            func_CallProc(gTcpClient, code, QStringLiteral("CMM3"), QString(), QString(), gsSep, 1, result);
            QCOMPARE(result, QStringLiteral("1") + gsSep);
            // func_CallProc does not hand out the reply it read, so the message is taken from the
            // box it opened.
            got = testing_support::messages().texts();
        }
        QCOMPARE(got, messages);
        QCOMPARE(seen, parsed);
    }

    // A paged reply's frames are parsed beside the reading, yet kept in
    // their order, and the first fault of the reply is the one reported:
    // a cut frame is reported as such, not as the garbage header that its
    // remainder makes of the next frame.
    void pagedFramesInTheirOrder_data()
    {
        // cutFrame counts from 0, so 1 is the second frame. The 40 pages give parsing and reading
        // a chance to overlap; the single page is the smallest case.
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("cutFrame"); // -1: none
        QTest::addColumn<QString>("logLine");
        QTest::newRow("40 pages") << 40 << -1 << QString();
        QTest::newRow("one page") << 1 << -1 << QString();
        QTest::newRow("second of five cut short") << 5 << 1 << QStringLiteral(" ERR[BAD REPLY] ");
        QTest::newRow("last of three cut short") << 3 << 2 << QStringLiteral(" ERR[BAD REPLY] ");
    }
    void pagedFramesInTheirOrder()
    {
        QFETCH(int, pages);
        QFETCH(int, cutFrame);
        QFETCH(QString, logLine);
        const QString code = QStringLiteral("CS00_09_V01");
        QStringList jsons;
        // Each page has its own number in the message and its own row length, 20000 characters and
        // up, so a swapped, lost or shortened page shows.
        for (int i = 0; i < pages; ++i)
            jsons << QStringLiteral("{\"OUT_CODE\":\"1\",\"OUT_MSG\":\"p%1\",\"OUT_ROW1\":[\"%2\"]}")
                         .arg(i)
                         .arg(QString(20000 + i, QLatin1Char('r')));
        FakeReply reply;
        reply.frames = FakeServiceServer::pages(jsons);
        if (cutFrame >= 0) {
            reply.fault = FakeReply::Fault::ShortLength;
            reply.faultFrame = cutFrame;
            // The declared length is ten bytes less than 5 plus the JSON. For page 1 the JSON has
            // 20048 bytes, so 20043 is declared, and the unread rest lies where the next header is
            // expected.
            reply.shortLength = quint32(5 + reply.frames.at(cutFrame).json.size() - 10);
        }
        m_setup->server.setReply(code, reply);
        const TReplyPages got =
            func_SendRecvReplies(gTcpClient, code, QStringLiteral("ADM1"), gsSep, QStringLiteral("2000"), 3000);
        const QString log = dailyLog();
        if (cutFrame < 0) {
            QCOMPARE(got.size(), pages);
            for (int i = 0; i < pages; ++i) {
                QCOMPARE(got.at(i).outMsg(), QStringLiteral("p%1").arg(i));
                QCOMPARE(got.at(i).rows(1).at(0).toString().size(), 20000 + i);
            }
            QVERIFY2(!log.contains(QStringLiteral("Send Except")), qPrintable(log.left(2000)));
        } else {
            // One bad frame drops the whole reply, including the pages that arrived intact before
            // it.
            QVERIFY(got.isEmpty());
            const QByteArray &cut = reply.frames.at(cutFrame).json;
            QVERIFY2(log.contains(code + logLine + QString::fromUtf8(cut.left(200))), qPrintable(log.left(2000)));
            // Exactly one such line: faults that follow from the first must not be logged as well.
            QCOMPARE(log.count(QStringLiteral("ERR[BAD REPLY]")), 1);
        }
        // The channel has to be free again after a failed reply as well as after a good one.
        QVERIFY(gbChannelFree);
        // The connection is whole again for the next request.
        m_setup->server.setReply(code, FakeServiceServer::pages({jsons.first()}));
        QCOMPARE(func_SendRecvReplies(gTcpClient, code, QStringLiteral("ADM1"), gsSep, QStringLiteral("2000"), 3000)
                     .size(),
                 1);
    }

    // started counts the calls of the first callback, read the pages handed to the second. Without
    // any page neither runs. A bad page ends the walk, so in the third row the good page after it
    // is not read.
    void listPages_data()
    {
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("started");
        QTest::addColumn<int>("read");
        QTest::addColumn<QString>("logLine");
        const QString good = QStringLiteral("{\"OUT_CODE\":\"1\",\"OUT_ROW1\":[]}");
        QTest::newRow("no page") << QStringList() << false << 0 << 0 << "CS00_01_V01 ERR[NO RESULT]";
        QTest::newRow("all good") << QStringList{good, good} << true << 1 << 2 << QString();
        QTest::newRow("second page fails")
            << QStringList{good, "{\"OUT_CODE\":\"E9\",\"OUT_MSG\":\"bad\"}", good} << false << 1 << 1
            << "CS00_01_V01 is Fail E9:bad";
        QTest::newRow("page not JSON") << QStringList{"<html>"} << false << 1 << 0 << "CS00_01_V01 Exception Err ";
    }
    void listPages()
    {
        QFETCH(QStringList, pages);
        QFETCH(bool, ok);
        QFETCH(int, started);
        QFETCH(int, read);
        QFETCH(QString, logLine);
        int s = 0, n = 0;
        // parsedPages makes the replies from text, so this test covers the walk alone. The first
        // callback runs once before the pages, even when the first page then turns out unreadable.
        QCOMPARE(func_ReadListPages(
                     QStringLiteral("CS00_01_V01"), parsedPages(pages), [&s] { ++s; },
                     [&n](const TServerReply &) { ++n; }),
                 ok);
        QCOMPARE(s, started);
        QCOMPARE(n, read);
        if (!logLine.isEmpty())
            QVERIFY(dailyLog().contains(logLine));
    }
};

QORVORT_TEST(TestChannelReply)
#include "tst_channel_reply.moc"
