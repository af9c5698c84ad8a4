/*
 * Checks the log functions and the message boxes. Log entries are queued and written by a thread
 * of their own, so tests read a log through readFile(), which flushes the queue first. The clock
 * is fixed wherever a stamp or a dated file name is compared, and the folders come from globals
 * that init() sets. The box tests call func_ShowMsg() and look at what a recording presenter was
 * asked to show. Clock, settings and button texts are shared state, so tests that change them put
 * them back.
 */
#include <QDir>
#include <QFile>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <memory>
#include <vector>

#include "foundation/Clock.h"
#include "foundation/CodePage.h"
#include "foundation/LogWriter.h"
#include "foundation/uLanSet.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

namespace {

// The flush has to come before the open, or lines still queued would be missing. A file that is
// not there reads as empty, which the rows that expect no entry rely on.
QByteArray readFile(const QString &path)
{
    log_writer::flush();
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The milliseconds must be given: text without them does not match the format and yields an
// invalid time.
QDateTime at(const char *text)
{
    return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

} // namespace

class TestDailyLog : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // Lines of the last test go in before its folder does.
        log_writer::flush();
        // The slash at the end is needed because file names are joined straight on.
        gsLogDir = testing_support::programDir() + QStringLiteral("LOG/");
        gsCidDir = testing_support::programDir() + QStringLiteral("CID/");
        QDir(gsLogDir).removeRecursively();
        QDir(gsCidDir).removeRecursively();
        QDir().mkpath(gsLogDir);
        QDir().mkpath(gsCidDir);
        // A row of slowOperation() sets another edition, under which no slow-operation line is
        // written.
        giEdition = 0;
    }
    // Runs after a failed test as well, so a fixed time does not reach the next one.
    void cleanup() { Clock::reset(); }

    void dailyLineInCodePage949()
    {
        Clock::setFixed(at("2024-03-05 09:07:08.045"));
        proc_WriteLog(QStringLiteral("주문 저장 OK"));
        proc_WriteLog(QStringLiteral("second"));
        // The daily stamp has a colon before the milliseconds, 08:045, and its lines end in CR LF.
        QCOMPARE(readFile(gsLogDir + QStringLiteral("20240305.log")),
                 cp949::encode(QStringLiteral("(2024-03-05 09:07:08:045) 주문 저장 OK\r\n"))
                     + QByteArray("(2024-03-05 09:07:08:045) second\r\n"));
    }

    void entriesEitherSideOfMidnight()
    {
        Clock::setFixed(at("2024-12-31 23:59:59.999"));
        proc_WriteLog(QStringLiteral("before"));
        Clock::setFixed(at("2025-01-01 00:00:00.000"));
        proc_WriteLog(QStringLiteral("after"));
        // The first entry may still be queued when the clock moves on by a millisecond into the
        // new year, so its file and stamp have to come from the time of the call, not of the
        // write.
        QCOMPARE(readFile(gsLogDir + QStringLiteral("20241231.log")), QByteArray("(2024-12-31 23:59:59:999) before\r\n"));
        QCOMPARE(readFile(gsLogDir + QStringLiteral("20250101.log")), QByteArray("(2025-01-01 00:00:00:000) after\r\n"));
    }

    void missingFolderLosesEntryQuietly()
    {
        gsLogDir = testing_support::programDir() + QStringLiteral("gone/");
        proc_WriteLog(QStringLiteral("lost"));
        proc_WriteLogFile(QStringLiteral("lost"), gsLogDir + QStringLiteral("x.log"));
        QVERIFY(!QDir(gsLogDir).exists());
    }

    void noFolderSetYetWritesNowhere()
    {
        // With an empty folder name the path would be just 20240305.log, relative to the current
        // directory. Moving to the program folder makes such a stray file turn up in a known
        // place.
        const QString cwd = QDir::currentPath();
        QDir::setCurrent(testing_support::programDir());
        gsLogDir.clear();
        gsCidDir.clear();
        Clock::setFixed(at("2024-03-05 09:07:08.045"));
        proc_WriteLog(QStringLiteral("early"));
        QVERIFY(!proc_WriteBinLog(HEADER()));
        // Kept in a variable so that the directory is put back before the check, which leaves the
        // test when it fails.
        const bool written = QFile::exists(QStringLiteral("20240305.log"));
        QDir::setCurrent(cwd);
        QVERIFY(!written);
    }

    void namedLogUsesFullStop()
    {
        Clock::setFixed(at("2024-03-05 09:07:08.045"));
        const QString path = gsLogDir + QStringLiteral("2024-03-05.log");
        proc_WriteLogFile(QStringLiteral("frmMain[start]:오류"), path);
        // A named log has a full stop before the milliseconds, 08.045, where the daily log has a
        // colon.
        QCOMPARE(readFile(path), cp949::encode(QStringLiteral("(2024-03-05 09:07:08.045) frmMain[start]:오류\r\n")));
    }

    void callerIdLineTrimmedWithLf()
    {
        Clock::setFixed(at("2024-03-05 09:07:08.045"));
        HEADER h;
        h.sSndTime = "9:07:08 ";
        h.sMainLn = " 0212345678 ";
        h.sTelNum = "01012345678   ";
        h.sLine = " 1  ";
        QVERIFY(proc_WriteBinLog(h));
        h.sTelNum = "0311112222";
        QVERIFY(proc_WriteBinLog(h));
        // A device record padded with NULs and tabs.
        h.sTelNum = QStringLiteral("\t0311113333") + QString(3, QChar(0));
        // QString::trimmed() does not count NUL as white space, so this padding needs more than a
        // plain trim: 2 with three NULs must come out as 2.
        h.sLine = QStringLiteral("2") + QString(3, QChar(0));
        QVERIFY(proc_WriteBinLog(h));
        // These lines end in a bare LF, and the four fields stand in the order time, main line,
        // number, line.
        QCOMPARE(readFile(gsCidDir + QStringLiteral("20240305.log")),
                 QByteArray("(2024-03-05 09:07:08:045) 9:07:08,0212345678,01012345678,1\n"
                            "(2024-03-05 09:07:08:045) 9:07:08,0212345678,0311112222,1\n"
                            "(2024-03-05 09:07:08:045) 9:07:08,0212345678,0311113333,2\n"));
    }

    void callerIdFailureIsLoggedNotRaised()
    {
        Clock::setFixed(at("2024-03-05 09:07:08.045"));
        QDir(gsCidDir).removeRecursively();
        HEADER h;
        h.sTelNum = "01012345678";
        // Queued: the writer finds the folder gone and says so in the daily log.
        proc_WriteBinLog(h);
        // The one flush has to cover two steps: the failed caller-ID write and the daily line that
        // the writer adds because of it.
        const QByteArray daily = readFile(gsLogDir + QStringLiteral("20240305.log"));
        // The lost line is quoted in full after the path, so the number can still be found; the
        // fields left unset show as nothing between the commas.
        QCOMPARE(daily, QByteArray("(2024-03-05 09:07:08:045) proc_WriteBinLog Err : ") + gsCidDir.toUtf8()
                            + "20240305.log (2024-03-05 09:07:08:045) ,,01012345678,\r\n");
        QVERIFY(!QDir(gsCidDir).exists());
    }

    void slowOperation_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<int>("gapSeconds");
        QTest::addColumn<QByteArray>("logged");
        // The limit itself is still allowed: a gap of 1 second against a limit of 1 logs nothing,
        // a gap of 2 does.
        QTest::newRow("equal to limit") << 0 << 1 << QByteArray();
        QTest::newRow("over limit") << 0 << 2 << QByteArray("(2024-03-05 09:00:02:000) WriteTimeGapOver(1):CS00_01_V01\r\n");
        QTest::newRow("other edition") << 1 << 5 << QByteArray();
    }
    void slowOperation()
    {
        QFETCH(int, edition);
        QFETCH(int, gapSeconds);
        QFETCH(QByteArray, logged);
        giEdition = edition;
        const QDateTime start = at("2024-03-05 09:00:00.000");
        // Set to the end of the operation, as the line carries the time of logging: 09:00:00 plus
        // 2 seconds gives 09:00:02:000.
        Clock::setFixed(start.addSecs(gapSeconds));
        WriteTimeGapOver(QStringLiteral("CS00_01_V01"), 1, start, start.addSecs(gapSeconds));
        QCOMPARE(readFile(gsLogDir + QStringLiteral("20240305.log")), logged);
    }
};

// The log writer's thread: the callers only queue.
class TestLogWriter : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        log_writer::flush();
        gsLogDir = testing_support::programDir() + QStringLiteral("LOG/");
        QDir(gsLogDir).removeRecursively();
        QDir().mkpath(gsLogDir);
        // One fixed time puts the daily lines in a single file with equal stamps, so order is
        // judged by the message numbers alone.
        Clock::setFixed(at("2024-03-05 09:07:08.045"));
    }
    void cleanup() { Clock::reset(); }

    // Each thread's lines, daily log and a named log taking turns, all land
    // in the order each thread wrote them; none is lost.
    void linesOfSeveralThreadsKeepTheirOrder()
    {
        constexpr int kThreads = 4;
        constexpr int kLines = 400;
        const QString named = gsLogDir + QStringLiteral("named.log");
        auto writeLines = [named](int thread) {
            // Even numbers go to the daily log and odd ones to the named log, 200 each per thread,
            // so the target changes with every line.
            for (int i = 0; i < kLines; ++i) {
                const QString msg = QStringLiteral("스레드%1 %2").arg(thread).arg(i);
                if (i % 2 == 0)
                    proc_WriteLog(msg);
                else
                    proc_WriteLogFile(msg, named);
            }
        };
        std::vector<std::unique_ptr<QThread>> threads;
        // Starts at 1 because the test's own thread writes as number 0 once the others are
        // started: three threads made, four writing.
        for (int t = 1; t < kThreads; ++t)
            threads.emplace_back(QThread::create(writeLines, t));
        for (auto &t : threads)
            t->start();
        writeLines(0);
        for (auto &t : threads)
            QVERIFY(t->wait(60000));

        // The daily log holds each thread's even lines, the named log its odd
        // ones, each exactly in the order written.
        int lines = 0;
        // Each file is paired with the first number expected in it from every thread.
        for (const auto &[file, first] : {std::pair{gsLogDir + QStringLiteral("20240305.log"), 0}, std::pair{named, 1}}) {
            QList<int> next(kThreads, first);
            const QStringList entries = cp949::decode(readFile(file)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
            for (const QString &entry : entries) {
                // An entry ending in ") 스레드2 6" leaves "2 6" after the separator, which splits
                // into thread 2 and number 6.
                const QStringList parts = entry.section(QStringLiteral(") 스레드"), 1).split(QLatin1Char(' '));
                QCOMPARE(parts.size(), 2);
                const int thread = parts.at(0).toInt();
                // A lost, doubled or swapped line breaks the thread's sequence 0, 2, 4 or 1, 3, 5.
                // Lines missing at the very end would not, which is why the total of 1600 is
                // checked as well.
                QCOMPARE(parts.at(1).toInt(), next[thread]);
                next[thread] += 2;
                ++lines;
            }
        }
        QCOMPARE(lines, kThreads * kLines);
    }

    // A disk that is slow to take the line: the caller goes on at once, and
    // the lines come after the disk took them, in order.
    void slowDiskDoesNotHoldTheCaller()
    {
        log_writer::flush();
        const QString path = gsLogDir + QStringLiteral("20240305.log");
        // Both start at zero: entered tells the test that the writer has reached its write, open
        // lets the writer go on. They are declared outside the block so that they outlive the hook
        // that uses them.
        QSemaphore entered;
        QSemaphore open;
        {
            const testing_support::ScopedHook slowDisk(log_writer::gBeforeWrite, [&] {
                entered.release();
                // Once open, open for every later batch too.
                if (open.tryAcquire(1, 60000))
                    open.release();
            });
            proc_WriteLog(QStringLiteral("first"));
            QVERIFY(entered.tryAcquire(1, 60000));
            // The writer is held inside its write; these return all the same.
            proc_WriteLog(QStringLiteral("second"));
            proc_WriteLog(QStringLiteral("third"));
            QFile file(path);
            QVERIFY(!file.exists() || file.size() == 0);
            open.release();
            // Flushed while the hook is still in place, so that the queue is empty before the hook
            // goes.
            log_writer::flush();
        }
        QCOMPARE(readFile(path), QByteArray("(2024-03-05 09:07:08:045) first\r\n"
                                            "(2024-03-05 09:07:08:045) second\r\n"
                                            "(2024-03-05 09:07:08:045) third\r\n"));
    }
};

// Boxes are recorded by a presenter instead of being shown, so func_ShowMsg() can be tested
// without a user, its answer queued beforehand.
class TestShowMsg : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        gsLanguage = QStringLiteral("0001");
        proc_SetLanguage();
        gsTitle = QStringLiteral("QORVORT 배달");
        m_saved = gUserSet;
    }
    void init() { testing_support::messages().clear(); }
    // Puts back the settings copied once in initTestCase(), since tests change MsgClose and
    // MsgTime in the shared gUserSet.
    void cleanup() { gUserSet = m_saved; }

    void kinds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("result");
        // The result is the answer of the box, 1 for its first button; 0 means that no box was
        // raised. Closing the box with a single button answers 2.
        const QStringList ok{QStringLiteral("확인")};
        const QStringList yesNo{QStringLiteral("예"), QStringLiteral("아니오")};
        QTest::newRow("information") << QStringLiteral("I") << ok << 1 << 1;
        QTest::newRow("information closed") << QStringLiteral("I") << ok << 2 << 2;
        QTest::newRow("question yes") << QStringLiteral("Q") << yesNo << 1 << 1;
        QTest::newRow("question no") << QStringLiteral("Q") << yesNo << 2 << 2;
        QTest::newRow("error") << QStringLiteral("E") << ok << 1 << 1;
        QTest::newRow("lower case") << QStringLiteral("i") << QStringList() << 1 << 0;
        QTest::newRow("empty") << QString() << QStringList() << 1 << 0;
        QTest::newRow("unknown") << QStringLiteral("W") << QStringList() << 1 << 0;
        QTest::newRow("two letters") << QStringLiteral("II") << QStringList() << 1 << 0;
    }
    void kinds()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, buttons);
        QFETCH(int, answer);
        QFETCH(int, result);
        RecordingPresenter &boxes = testing_support::messages();
        boxes.answers.enqueue(answer);
        QCOMPARE(func_ShowMsg(QStringLiteral("저장했습니다."), kind), result);
        // An empty button list marks the rows in which no box may appear at all.
        if (buttons.isEmpty()) {
            QVERIFY(boxes.shown.isEmpty());
            return;
        }
        QCOMPARE(boxes.shown.size(), 1);
        const MsgRequest &r = boxes.shown.first();
        QCOMPARE(r.caption, gsTitle);
        QCOMPARE(r.text, QStringLiteral("저장했습니다."));
        QCOMPARE(r.kind, kind);
        QCOMPARE(r.buttons, buttons);
    }

    void captionsComeFromTheInterfaceTexts()
    {
        // Whatever the texts hold is what the buttons say.
        gLanText[33] = QStringLiteral("OK-33");
        gLanText[34] = QStringLiteral("YES-34");
        gLanText[35] = QStringLiteral("NO-35");
        RecordingPresenter &boxes = testing_support::messages();
        func_ShowMsg(QStringLiteral("x"), QStringLiteral("E"));
        func_ShowMsg(QStringLiteral("x"), QStringLiteral("Q"));
        // Loads the normal texts again before the checks, so that a failing one does not leave
        // these markers to later tests.
        proc_SetLanguage();
        QCOMPARE(boxes.shown.size(), 2);
        QCOMPARE(boxes.shown.at(0).buttons, QStringList{QStringLiteral("OK-33")});
        QCOMPARE(boxes.shown.at(1).buttons, (QStringList{QStringLiteral("YES-34"), QStringLiteral("NO-35")}));
    }

    void autoCloseOnlyForInformation_data()
    {
        QTest::addColumn<int>("msgClose");
        QTest::addColumn<int>("msgTime");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("closesAfter");
        QTest::newRow("information") << 1 << 1500 << QStringLiteral("I") << 1500;
        QTest::newRow("question") << 1 << 1500 << QStringLiteral("Q") << 0;
        QTest::newRow("error") << 1 << 1500 << QStringLiteral("E") << 0;
        QTest::newRow("switched off") << 0 << 1500 << QStringLiteral("I") << 0;
        QTest::newRow("switch 2") << 2 << 1500 << QStringLiteral("I") << 0;
        QTest::newRow("no time") << 1 << 0 << QStringLiteral("I") << 0;
    }
    void autoCloseOnlyForInformation()
    {
        QFETCH(int, msgClose);
        QFETCH(int, msgTime);
        QFETCH(QString, kind);
        QFETCH(int, closesAfter);
        gUserSet.MsgClose = msgClose;
        gUserSet.MsgTime = msgTime;
        func_ShowMsg(QStringLiteral("x"), kind);
        QCOMPARE(testing_support::messages().shown.last().autoCloseMs, closesAfter);
    }

    void closeBoxTimerStoppedBeforeEveryBox()
    {
        QTimer closeBox;
        // Long enough not to fire during the test, and different from the 700 and 900 that the
        // calls must set.
        closeBox.start(100000);
        proc_RegisterCloseBoxTimer(&closeBox);
        gUserSet.MsgTime = 700;
        func_ShowMsg(QStringLiteral("x"), QStringLiteral("Q"));
        QVERIFY(!closeBox.isActive());
        QCOMPARE(closeBox.interval(), 700);
        // A kind that shows nothing still stops it.
        closeBox.start(100000);
        // start() has put the interval back to 100000, so the 900 found below comes from this
        // call.
        gUserSet.MsgTime = 900;
        QCOMPARE(func_ShowMsg(QStringLiteral("x"), QStringLiteral("W")), 0);
        // The timer is a local variable, so its address is withdrawn before it goes out of scope,
        // and ahead of the last two checks, which may leave the test early.
        proc_RegisterCloseBoxTimer(nullptr);
        QVERIFY(!closeBox.isActive());
        QCOMPARE(closeBox.interval(), 900);
    }

private:
    TUSER_SET m_saved;
};

// One moc output serves the three classes and has to come after them, as it needs their full
// definitions.
QORVORT_TEST(TestDailyLog)
QORVORT_TEST(TestLogWriter)
QORVORT_TEST(TestShowMsg)
#include "tst_log.moc"
