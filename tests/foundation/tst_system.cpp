/*
 * Checks the program's helper functions for distances, time ranges, form posts, ini colours,
 * processes, shortcuts and machine facts against fixed results. Qt Test runs a slot that has a
 * _data partner once for each row of that partner's table. Process ends and machine facts asked
 * for through the func_ functions reach the fakes of testing_support, while LinuxProcessControl
 * and LinuxMachineInfo objects made in a slot read the real system. Form posts go to PostPage,
 * which answers from the test's own thread while the posting call waits. Slots share globals such
 * as gsUrlGisXY and gPrintSet, and files below the program folder.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QSemaphore>
#include <QSet>
#include <QThread>
#include <QThreadPool>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <cmath>
#include <memory>
#include <unistd.h>

#include "foundation/Clock.h"
#include "foundation/IniFile.h"
#include "foundation/LogWriter.h"
#include "foundation/ugnl.h"
#include "foundation/ufunc_system.h"
#include "support/ChannelTestKit.h"
#include "support/FakePlatform.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

namespace {
// A page on 127.0.0.1 that records one form post and answers it, or never answers.
class PostPage : public QObject
{
    Q_OBJECT
public:
    PostPage()
    {
        // Without a port argument the system picks a free one, so test programs running side by
        // side do not collide. url() reads the chosen port back.
        server.listen(QHostAddress::LocalHost);
        // One signal may stand for several waiting connections, so the loop takes them until
        // nextPendingConnection() gives null. The sockets stay children of the server and go away
        // with it.
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = server.nextPendingConnection())
                connect(s, &QTcpSocket::readyRead, this, [this, s] { onData(s); });
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/gis/xy").arg(server.serverPort()); }

    // Set status, body and stall before the post: onData() reads them only when the request is
    // complete.
    int status = 200;
    QByteArray body;
    bool stall = false;
    // Grows over the whole life of the page and is never cleared, so a second post would be parsed
    // together with the first. Use a new PostPage for each post.
    QByteArray request; // what arrived: head and body

private:
    void onData(QTcpSocket *s)
    {
        // A request can arrive in several pieces. Each call appends its piece and judges the whole
        // text again from the start, returning until head and body are complete.
        request += s->readAll();
        const qsizetype headEnd = request.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        // Stays 0 when the head names no length, and the request then counts as complete as soon
        // as its head has ended.
        qsizetype length = 0;
        // Splitting at the line feed leaves a carriage return at the end of each line, which
        // trimmed() removes before the number is read. The 15 is the length of "content-length:".
        for (const QByteArray &line : request.left(headEnd).split('\n'))
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        // The 4 is the blank line that ends the head. A stalled page returns here with the whole
        // request recorded and the socket still open, so the client sees neither an answer nor a
        // closed connection.
        if (request.size() < headEnd + 4 + length || stall)
            return;
        s->write("HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: text/plain\r\nContent-Length: "
                 + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        // Closes only after the bytes written above have gone out, so the answer is not cut off.
        s->disconnectFromHost();
    }
    QTcpServer server;
};
} // namespace

// Qt Test runs the private slots in the order in which they are declared. A failing QVERIFY or
// QCOMPARE returns from the slot at once, which is why several slots below clean up before they
// check.
class TestSystemFunctions : public QObject
{
    Q_OBJECT
private slots:
    // Coordinates are passed as text, x being the longitude and y the latitude. The first row
    // works out at about 111189.58 metres, which rounds to 111190.
    void distance_data()
    {
        QTest::addColumn<QString>("x1");
        QTest::addColumn<QString>("y1");
        QTest::addColumn<QString>("x2");
        QTest::addColumn<QString>("y2");
        QTest::addColumn<double>("metres");
        // One degree of latitude: 6370693.5 * 0.01745329252 metres, to the whole metre.
        QTest::newRow("one degree north") << "127" << "37" << "127" << "38" << 111190.0;
        QTest::newRow("same point") << "127.0276" << "37.4979" << "127.0276" << "37.4979" << 0.0;
        // A zero in any one of the four coordinates counts as a missing place and gives distance
        // 0, even though the other three would allow a calculation.
        QTest::newRow("x1 zero") << "0" << "37" << "127" << "38" << 0.0;
        QTest::newRow("y1 zero") << "127" << "0" << "127" << "38" << 0.0;
        QTest::newRow("x2 zero") << "127" << "37" << "0" << "38" << 0.0;
        QTest::newRow("y2 zero") << "127" << "37" << "127" << "0" << 0.0;
        // Zero has to be recognised by value: "0.0" counts as missing just like "0".
        QTest::newRow("y2 zero written 0.0") << "127" << "37" << "127" << "0.0" << 0.0;
        // Text that is empty or no number gives 0 as well, not an error.
        QTest::newRow("empty") << "" << "37" << "127" << "38" << 0.0;
        QTest::newRow("not a number") << "abc" << "37" << "127" << "38" << 0.0;
    }
    void distance()
    {
        QFETCH(QString, x1);
        QFETCH(QString, y1);
        QFETCH(QString, x2);
        QFETCH(QString, y2);
        QFETCH(double, metres);
        // QCOMPARE allows doubles a tiny relative difference, but against an expected 0.0 the
        // result must be exactly zero.
        QCOMPARE(func_GetDistance(x1, y1, x2, y2), metres);
    }
    void distanceIsWholeAndSymmetric()
    {
        // The second point lies about 7630 metres north and 4370 metres west of the first, so
        // roughly 8790 metres away. The bounds below leave room around that.
        const double d = func_GetDistance("127.0276", "37.4979", "126.9780", "37.5665");
        QCOMPARE(d, std::round(d));
        QVERIFY(d > 8000 && d < 9000);
        QCOMPARE(func_GetDistance("126.9780", "37.5665", "127.0276", "37.4979"), d);
    }

    // The row writers keep the threads that made their heaps at the set-up:
    // tasks started later, as many as the pool has threads and all running
    // at once, run on those threads and no others.
    void rowWritersKeepTheirThreads()
    {
        // Must come before the pool is used, because the set-up is what makes the writer threads
        // that this slot looks for.
        proc_SetUpProcess();
        QThreadPool &pool = func_RowWriterPool();
        const int count = pool.maxThreadCount();
        QVERIFY(count >= 1);
        struct Seen
        {
            // Each task releases started once it has recorded its thread, then waits at go. While
            // the tasks wait there, no thread can take a second task, so count tasks need count
            // different threads.
            QSemaphore started, go, through;
            QMutex mutex;
            QSet<QThread *> threads;
            int onWriterThreads = 0;
        };
        // Shared with the tasks, so the state outlives this function if a check returns early
        // while tasks are still running.
        const auto seen = std::make_shared<Seen>();
        for (int i = 0; i < count; ++i)
            pool.start([seen] {
                {
                    // Guards the set and the counter. The lock ends with the inner block, before
                    // the wait at go: held any longer, it would let only one task record itself
                    // and the rest would never start.
                    const QMutexLocker lock(&seen->mutex);
                    seen->threads.insert(QThread::currentThread());
                    seen->onWriterThreads += func_OnRowWriterThread() ? 1 : 0;
                }
                seen->started.release();
                seen->go.acquire();
                seen->through.release();
            });
        // Succeeds only when all count tasks have recorded themselves. The limit of ten seconds
        // turns a pool with too few free threads into a failure, not a hang.
        QVERIFY(seen->started.tryAcquire(count, 10000));
        seen->go.release(count);
        QVERIFY(seen->through.tryAcquire(count, 10000));
        // Two tasks on one thread would make the set smaller than count. Reading without the mutex
        // is fine here, since the tasks passed their recording block before they released through.
        QCOMPARE(seen->threads.size(), count);
        QCOMPARE(seen->onWriterThreads, count);
        // The thread that runs the test is not a writer, so the question must not simply answer
        // yes everywhere.
        QVERIFY(!func_OnRowWriterThread());
    }

    // Times are four-digit texts of hours and minutes, and both ends belong to the range. When
    // from is later than to, the range runs over midnight: 2200 to 0600 holds 2330 and 0500 but
    // not 1200.
    void timeInRange_data()
    {
        QTest::addColumn<QString>("t");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("inside");
        QTest::newRow("night late") << "2330" << "2200" << "0600" << true;
        QTest::newRow("night early") << "0500" << "2200" << "0600" << true;
        QTest::newRow("night start") << "2200" << "2200" << "0600" << true;
        QTest::newRow("night end") << "0600" << "2200" << "0600" << true;
        QTest::newRow("night noon") << "1200" << "2200" << "0600" << false;
        QTest::newRow("night just after") << "0601" << "2200" << "0600" << false;
        QTest::newRow("day start") << "0900" << "0900" << "1800" << true;
        QTest::newRow("day before") << "0859" << "0900" << "1800" << false;
        // Ten o'clock lies between nine and eighteen, yet the result is false: "900" has three
        // characters and the other texts four, and texts of different length are not compared.
        QTest::newRow("lengths differ") << "1000" << "900" << "1800" << false;
        QTest::newRow("empty from") << "1000" << "" << "1800" << false;
    }
    void timeInRange()
    {
        QFETCH(QString, t);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, inside);
        QCOMPARE(func_TimeInRange(t, from, to), inside);
    }

    void formValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("encoded");
        QTest::newRow("marks kept") << QStringLiteral("!$'()*-.@_") << QByteArray("!$'()*-.@_");
        QTest::newRow("letters and digits") << QStringLiteral("AZaz09") << QByteArray("AZaz09");
        QTest::newRow("blank") << QStringLiteral("a b") << QByteArray("a+b");
        // Escaped with the default marks, but kept plain when the caller passes "-._~", as
        // formValueKeepsOlderBodies checks.
        QTest::newRow("tilde") << QStringLiteral("~") << QByteArray("%7E");
        // Two characters of three UTF-8 bytes each give six escapes.
        QTest::newRow("Hangul") << QStringLiteral("강남") << QByteArray("%EA%B0%95%EB%82%A8");
        // A plus sign in the text becomes %2B, so it cannot be mistaken for the "+" that stands
        // for a blank.
        QTest::newRow("JSON marks") << QStringLiteral("{\"a\":\"+&=%\"}") << QByteArray("%7B%22a%22%3A%22%2B%26%3D%25%22%7D");
        QTest::newRow("line break, bar") << QStringLiteral("a\n\u2502") << QByteArray("a%0A%E2%94%82");
    }
    // A form value: the map page's unreserved marks, "+" for a blank,
    // upper-case escapes of the UTF-8 bytes of everything else.
    void formValue()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, encoded);
        QCOMPARE(func_FormValue(text), encoded);
    }
    void formValueKeepsOlderBodies_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("marks") << QStringLiteral("!$'()*-.@_~ +&=%#/?");
        QTest::newRow("Hangul and blanks") << QStringLiteral("서울 강남구 역삼동 1-2");
        QTest::newRow("controls") << QStringLiteral("a\tb\r\nc\u2028");
    }
    // The form posts and the rider picker's body send the bytes they always
    // sent: the address standard's unreserved marks, "+" or "%20" for a blank.
    void formValueKeepsOlderBodies()
    {
        QFETCH(QString, text);
        // The blank is left alone by the encoding and then turned into "+". A plus sign from the
        // text is already %2B at that point, so the replacement touches blanks only.
        QCOMPARE(func_FormValue(text, "-._~"), QUrl::toPercentEncoding(text, " ").replace(' ', '+'));
        // With false as the last argument a blank becomes "%20", which is what toPercentEncoding()
        // does by itself.
        QCOMPARE(func_FormValue(text, "-._~", false), QUrl::toPercentEncoding(text));
    }

    void httpPostSendsForm()
    {
        PostPage page;
        // The blanks and line break around the reply and the brackets of its one-element array are
        // there to be removed: the expected text is the bare object.
        page.body = "  [{\"RETURN_CODE\":\"0000\",\"OUT_ROW1\":[]}]\r\n";
        // Each entry is a name and a value. Only the value is encoded, so its own "&" is sent as
        // %26 and cannot start a new field, while the "&" between entries stays plain.
        const QString reply = func_HttpPostListTo(page.url(), {QStringLiteral("addrType=1"),
                                                               QStringLiteral("addr=서울 강남구&역삼"),
                                                               QStringLiteral("page=1")});
        QCOMPARE(reply, QStringLiteral("{\"RETURN_CODE\":\"0000\",\"OUT_ROW1\":[]}"));
        QVERIFY(page.request.startsWith("POST /gis/xy "));
        // Compared in lower case because header names may be written in either case.
        QVERIFY(page.request.toLower().contains("content-type: application/x-www-form-urlencoded"));
        const QByteArray body = page.request.mid(page.request.indexOf("\r\n\r\n") + 4);
        QCOMPARE(body, QByteArray("addrType=1&addr=") + QUrl::toPercentEncoding(QStringLiteral("서울"))
                           + "+" + QUrl::toPercentEncoding(QStringLiteral("강남구")) + "%26"
                           + QUrl::toPercentEncoding(QStringLiteral("역삼")) + "&page=1");
    }
    // The number itself is the reply for 401 and 500, and it loses its first and last character
    // just as a list loses its brackets: "401" leaves "0". The page's body is not used.
    void httpPostStatuses_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("result");
        // 401 and 500 come back as their number, shortened like any reply.
        QTest::newRow("401") << 401 << QStringLiteral("0");
        QTest::newRow("500") << 500 << QStringLiteral("0");
        // The remaining statuses give an empty text even though the page sends a body. QCOMPARE
        // treats a null and an empty QString as equal.
        QTest::newRow("404") << 404 << QString();
        QTest::newRow("503") << 503 << QString();
        QTest::newRow("302") << 302 << QString();
    }
    void httpPostStatuses()
    {
        QFETCH(int, status);
        QFETCH(QString, result);
        PostPage page;
        page.status = status;
        page.body = "{\"x\":1}";
        QCOMPARE(func_HttpPostListTo(page.url(), {QStringLiteral("a=1")}), result);
    }
    void httpPostFailures()
    {
        // Relies on nothing listening on port 1 of this machine, so the connection is refused at
        // once.
        QCOMPARE(func_HttpPostListTo(QStringLiteral("http://127.0.0.1:1/none"), {QStringLiteral("a=1")}), QString());
        QCOMPARE(func_HttpPostListTo(QString(), {}), QString());
        // func_HttpPostList takes its address from this global. Cleared, it leaves no place to
        // post to, and the result is empty.
        gsUrlGisXY.clear();
        QCOMPARE(func_HttpPostList({QStringLiteral("a=1")}), QString());
        PostPage page;
        page.body = "x";
        QCOMPARE(func_HttpPostListTo(page.url(), {}), QString());
    }
    void httpPostTimesOut()
    {
        PostPage page;
        // The page takes the connection and the request but never answers, so only the client's
        // own time-out can end the call.
        page.stall = true;
        gsUrlGisXY = page.url();
        QElapsedTimer t;
        t.start();
        // Started right before the call, as t is, so both measure just this one post. The limits
        // leave half a second below the three seconds and 1.8 seconds above.
        const channel_testing::OwnTime own;
        QCOMPARE(func_HttpPostList({QStringLiteral("a=1")}), QString());
        // Three seconds, not the longer time-outs of other clients: waited
        // for on the clock, and no more than that of the thread's own time.
        QVERIFY2(t.elapsed() >= 2500 && own.ownMs() < 4800,
                 qPrintable(QStringLiteral("%1 ms, %2 ms its own").arg(t.elapsed()).arg(own.ownMs())));
    }

    // The steps depend on their order: the ini file must be absent for the first three checks, and
    // is then written by hand so that reads and writes can succeed.
    void iniColor()
    {
        const QString path = testing_support::programDir() + QStringLiteral("QORVORT_env.ini");
        // With no ini file at all the result is the window colour, not the default passed in. The
        // default counts only once the file exists, as the clSilver check below shows.
        QCOMPARE(func_IniReadColor(path, "Status", "CB_1001", "clWhite"), ColorText::clWindow);
        // A write does not create a missing file: it reports failure and leaves the folder as it
        // was.
        QVERIFY(!func_IniWriteStr(path, "Status", "CB_1001", "clRed"));
        QVERIFY(!QFile::exists(path));

        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Status]\nCB_3001=$00808040\nCB_BAD=reddish\n");
        f.close();
        // The eight hex digits after "$" are read as a number, so $00808040 is 0x808040.
        QCOMPARE(func_IniReadColor(path, "Status", "CB_3001", "clWhite"), TColor(0x808040));
        QCOMPARE(func_IniReadColor(path, "Status", "CB_2001", "clSilver"), ColorText::clSilver);
        // The same call that failed above now succeeds, because the file exists.
        QVERIFY(func_IniWriteStr(path, "Status", "CB_1001", "clRed"));
        // Section and key are found whatever their case: the value was written under "Status" and
        // "CB_1001".
        QCOMPARE(func_IniReadColor(path, "status", "cb_1001", "clWhite"), ColorText::clRed);

        // A damaged value gives the key's default and a log line, not a failure.
        QCOMPARE(func_IniReadColor(path, "Status", "CB_BAD", "$00F462B3"), TColor(0xF462B3));
        // Brings waiting log lines into the file before it is read. Without it the check could run
        // ahead of the writer.
        log_writer::flush();
        QFile log(gsLogDir + Clock::today().toString("yyyyMMdd") + ".log");
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains("CB_BAD"));
        // Neither a colour: the window colour.
        QCOMPARE(func_IniReadColor(path, "Status", "CB_BAD", "nothing"), ColorText::clWindow);
    }

    // Ends a process only in the fake's list, so no real program is at risk.
    void killProcessOnlyThroughTheLayer()
    {
        auto &fake = testing_support::fakeProcesses();
        fake.running = {QStringLiteral("/opt/q/QORVORT"), QStringLiteral("/usr/bin/other")};
        QCOMPARE(func_KillProcess(QStringLiteral("nothing.exe")), 0);
        // Matches /opt/q/QORVORT although the case differs and the name asked for carries an .exe
        // ending. The count returned is that of the ended copies.
        QCOMPARE(func_KillProcess(QStringLiteral("qorvort.EXE")), 1);
        QCOMPARE(fake.running, QStringList({QStringLiteral("/usr/bin/other")}));
        // Requests are recorded in order, also the one that found nothing.
        QCOMPARE(fake.endRequests, QStringList({QStringLiteral("nothing.exe"), QStringLiteral("qorvort.EXE")}));
    }

    // exe is what a caller asks for; name and path belong to a running process. A bare file name
    // is compared with the name, ignoring case and an .exe ending, while an exe with a folder must
    // match the path.
    void processNames_data()
    {
        QTest::addColumn<QString>("exe");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("match");
        QTest::newRow("same") << "FUP" << "FUP" << "/opt/FUP" << true;
        QTest::newRow("exe ending") << "FUP.exe" << "fup" << "/opt/fup" << true;
        QTest::newRow("full path") << "/opt/fup" << "fup" << "/opt/fup" << true;
        QTest::newRow("other path") << "/usr/fup" << "fup" << "/opt/fup" << false;
        // The folder of a Windows path is not dropped to leave a matching "FUP".
        QTest::newRow("windows path") << "C:\\Q\\FUP.exe" << "FUP" << "/opt/FUP" << false;
        QTest::newRow("prefix only") << "FU" << "FUP" << "/opt/FUP" << false;
        // An empty request matches nothing, not even a process whose name is empty too.
        QTest::newRow("empty") << "" << "" << "" << false;
    }
    void processNames()
    {
        QFETCH(QString, exe);
        QFETCH(QString, name);
        QFETCH(QString, path);
        QFETCH(bool, match);
        QCOMPARE(LinuxProcessControl::nameMatches(exe, name, path), match);
    }

    void linuxProcessLayerReadsOnly()
    {
        // The real layer, limited to what ends nothing: the list, and starts of harmless programs.
        LinuxProcessControl real;
        QVERIFY(real.isRunning(QCoreApplication::applicationFilePath()));
        QVERIFY(real.isRunning(QFileInfo(QCoreApplication::applicationFilePath()).fileName() + ".exe"));
        QVERIFY(!real.isRunning(QStringLiteral("no-such-program-qorvort")));
        // Safe to call on the real layer only because no process bears this name.
        QCOMPARE(real.endByName(QStringLiteral("no-such-program-qorvort")), 0);
        QVERIFY(!real.start(QStringLiteral("/no/such/program"), {}, true).started);
        // With true as the last argument the call comes back after the program has ended, so the
        // result can carry its exit code.
        const auto r = real.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 3")}, true);
        QVERIFY(r.started);
        QCOMPARE(r.exitCode, 3);
    }

    // A copy whose program file was replaced while it runs (an update, a new
    // build) is still found under its path; a same-named program elsewhere is not.
    void linuxProcessLayerFindsReplacedProgram()
    {
        const QString dir = testing_support::programDir() + QStringLiteral("copies/");
        QVERIFY(QDir().mkpath(dir));
        const QString program = dir + QStringLiteral("qorvort-sleeper");
        // QFile::copy() refuses to overwrite, so a copy left by an interrupted run would make the
        // next one fail.
        QFile::remove(program);
        QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), program));
        QProcess child;
        child.start(program, {QStringLiteral("30")});
        QVERIFY(child.waitForStarted(5000));
        // Linux lets the file go while the process runs on, but then marks the process's program
        // link as deleted. The layer must still recognise the path despite that mark.
        QVERIFY(QFile::remove(program));
        LinuxProcessControl real;
        // Both answers are kept and checked only after the child has been killed, so a failing
        // check leaves no sleeper behind.
        const bool found = real.isRunning(program);
        const bool foundElsewhere = real.isRunning(testing_support::programDir() + QStringLiteral("qorvort-sleeper"));
        child.kill(); // our own child only
        child.waitForFinished(5000);
        QVERIFY(found);
        QVERIFY(!foundElsewhere);
    }

    // The process list tells how long each process has run: a child just
    // started is younger than this test program, and neither is unknown.
    void processAges()
    {
        QProcess child;
        child.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        QVERIFY(child.waitForStarted(5000));
        LinuxProcessControl real;
        // Starting at -2 makes a process missing from the list fail like one of unknown age: the
        // child's age must be 0 or more, and this program's age at least as much.
        qint64 selfAge = -2, childAge = -2;
        for (const ProcessControl::RunningProcess &p : real.userProcesses()) {
            if (p.pid == QCoreApplication::applicationPid())
                selfAge = p.ageMs;
            else if (p.pid == child.processId())
                childAge = p.ageMs;
        }
        child.kill();
        child.waitForFinished(5000);
        // The child sleeps for 30 seconds, so a greater age could not be its own.
        QVERIFY2(childAge >= 0 && childAge < 30000, qPrintable(QString::number(childAge)));
        QVERIFY2(selfAge >= childAge, qPrintable(QStringLiteral("%1 %2").arg(selfAge).arg(childAge)));
    }

    // Ending a program by name ends this user's copies, never another user's
    // (which root could reach).
    void endByNameEndsOnlyOwnCopies()
    {
        // Only root may start a process as another user, so elsewhere the slot is skipped and not
        // failed.
        if (::getuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
            QSKIP("not here: needs root and setpriv to run a copy as another user");
        QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/qorvort-end-XXXXXX"));
        QVERIFY(dir.isValid());
        // A temporary folder is made for its owner alone. Others need to read and enter it, or the
        // second user could not start the program inside.
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                              | QFileDevice::ReadOther | QFileDevice::ExeOther);
        // The process id in the name keeps copies of another test run out of reach of endByName()
        // below.
        const QString program = dir.filePath(QStringLiteral("qorvort-end-%1").arg(QCoreApplication::applicationPid()));
        QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), program));
        QProcess own, other;
        own.start(program, {QStringLiteral("30")});
        // setpriv changes the user and then replaces itself with the program under the same
        // process id, so other.processId() stays valid throughout.
        other.start(QStringLiteral("setpriv"), {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                                QStringLiteral("--clear-groups"), program, QStringLiteral("30")});
        QVERIFY(own.waitForStarted(5000));
        QVERIFY(other.waitForStarted(5000));
        // setpriv has become the program once the copy's owner is the other user.
        QTRY_COMPARE(QFileInfo(QStringLiteral("/proc/%1").arg(other.processId())).ownerId(), 65534u);
        // The owner changes before the program is swapped in, so the owner alone is not enough.
        // Ending by name any earlier could miss the second copy simply because it is still
        // setpriv, and prove nothing.
        QTRY_COMPARE(QFileInfo(QStringLiteral("/proc/%1/exe").arg(other.processId())).symLinkTarget(), program);

        LinuxProcessControl real;
        // Two copies run under this path, and only the one of this user is counted and ended.
        QCOMPARE(real.endByName(program), 1);
        QVERIFY(own.waitForFinished(5000));
        // Still running after 300 milliseconds means the copy was spared. The answer is kept so
        // that the copy can be killed before the check.
        const bool otherLeft = !other.waitForFinished(300);
        other.kill();
        other.waitForFinished(5000);
        QVERIFY(otherLeft);
    }

    void shortcutAndFolders()
    {
        const QString desktop = testing_support::programDir() + QStringLiteral("Desktop");
        // Folder number 0 is the desktop, which the test environment places below the program
        // folder. A number that is not known gives an empty text.
        QCOMPARE(func_GetSpecialFolder(0), desktop);
        QCOMPARE(func_GetSpecialFolder(9999), QString());
        QVERIFY(func_Link_Make(QStringLiteral("/opt/ez/ezHelpClientManager"), QStringLiteral("관리자_원격지원")));
        QFile link(func_LinkFileName(QStringLiteral("관리자_원격지원")));
        QVERIFY(link.fileName().startsWith(desktop));
        QVERIFY(link.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(link.readAll());
        QVERIFY(text.contains(QStringLiteral("Exec=\"/opt/ez/ezHelpClientManager\"")));
        // The working folder is the program's folder without its closing slash.
        QVERIFY(text.contains(QStringLiteral("Path=/opt/ez")));

        // The desktop is a file: no shortcut, a log line, no failure.
        QDir(desktop).removeRecursively();
        // Puts a plain file where the folder was, so nothing can be created below that name. The
        // file stays after the slot, and a later slot that needs the desktop folder must remove it
        // first.
        QFile blocker(desktop);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QVERIFY(!func_Link_Make(QStringLiteral("/opt/x"), QStringLiteral("x")));
        log_writer::flush();
        QFile log(gsLogDir + Clock::today().toString("yyyyMMdd") + ".log");
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains("func_Link_Make Err:"));
    }

    // The folder part keeps its closing slash, so folder and name put together give the path again
    // when it holds a slash before its last character.
    void splitPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("dir");
        QTest::addColumn<QString>("name");
        QTest::newRow("file") << "/opt/q/FUP" << "/opt/q/" << "FUP";
        // A slash at the very end is not the place to split: "/opt/q/" gives "/opt/" and "q/".
        QTest::newRow("trailing slash") << "/opt/q/" << "/opt/" << "q/";
        // Without a slash both parts are empty, so the name is not handed back either.
        QTest::newRow("no slash") << "FUP" << "" << "";
        QTest::newRow("root") << "/FUP" << "/" << "FUP";
        QTest::newRow("empty") << "" << "" << "";
    }
    void splitPath()
    {
        QFETCH(QString, path);
        QFETCH(QString, dir);
        QFETCH(QString, name);
        // Filled beforehand, so that the rows expecting empty texts prove that both outputs are
        // overwritten.
        QString d = "x", n = "y";
        proc_SplitPath(d, n, path);
        QCOMPARE(d, dir);
        QCOMPARE(n, name);
    }

    void machineFacts()
    {
        QCOMPARE(func_GetVolumeSerial(QStringLiteral("/opt/q")), QStringLiteral("1A2B-3C4D"));
        // The fake notes the paths it was asked for, which shows that the caller's path arrives
        // unchanged.
        QCOMPARE(testing_support::fakeMachine().serialPaths, QStringList({QStringLiteral("/opt/q")}));
        QCOMPARE(func_GetWinMajorVersion(), QStringLiteral("10"));
        // Eight upper-case hex digits in two groups, with leading zeros kept.
        QCOMPARE(formatVolumeSerial(0x0012ABCD), QStringLiteral("0012-ABCD"));
        // The Linux layer reads only; a missing path gives zeros.
        LinuxMachineInfo real;
        QCOMPARE(real.volumeSerial(QStringLiteral("/no/such/volume")), QStringLiteral("0000-0000"));
        QVERIFY(QRegularExpression("^[0-9A-F]{4}-[0-9A-F]{4}$").match(real.volumeSerial(gsAppDir)).hasMatch());
    }

    void printerInUse()
    {
        QVERIFY(!func_PrinterInUse());
        // One printer in use is enough, wherever it stands in the list. The global entry is put
        // back afterwards for later slots.
        gPrintSet[3].USE_YN = true;
        QVERIFY(func_PrinterInUse());
        gPrintSet[3].USE_YN = false;
    }

    void postData()
    {
        // The length is given because the bytes hold a zero, at which a plain C string would end
        // after six. The copy must keep all eight.
        const QByteArray bytes("a=1&b=\0\xff", 8);
        QCOMPARE(func_CefPostData(bytes), bytes);
        QCOMPARE(func_CefPostData(bytes).size(), 8);
    }
};

// The moc file is included below because classes with Q_OBJECT are declared in this .cpp and not
// in a header.
QORVORT_TEST(TestSystemFunctions)
#include "tst_system.moc"
