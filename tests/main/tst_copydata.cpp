#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QtConcurrent>
#include <QtEndian>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <thread>
#include <memory>
#include <optional>

#include "foundation/AesLib.h"
#include "foundation/WindowPulse.h"
#include "main/CopyDataHandler.h"
#include "platform/CopyDataChannel.h"
#include "support/ChannelTestKit.h"
#include "support/FakeCopyData.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

Q_DECLARE_METATYPE(CopyDataOutcome)
Q_DECLARE_METATYPE(CopyDataChannel::CopyState)

namespace {

QString socketPath(const char *name)
{
    return testing_support::programDir() + QLatin1String(name);
}

// A channel listening in the temp folder and a raw client connected to it.
bool listenAndConnect(CopyDataChannel &channel, const char *name, QLocalSocket &client)
{
    if (!channel.listen(socketPath(name)))
        return false;
    client.connectToServer(channel.fullServerName());
    return client.waitForConnected(2000);
}

// A bare unix socket bound at path, below Qt (which would clean up after
// itself); -1 when it could not be made.
int boundSocket(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (size_t(native.size()) >= sizeof addr.sun_path)
        return -1;
    memcpy(addr.sun_path, native.constData(), size_t(native.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A frame header announcing len bytes, whether or not they follow.
QByteArray frameHeader(quint32 code, quint32 len)
{
    QByteArray header(CopyDataChannel::kHeaderBytes, '\0');
    qToLittleEndian<quint32>(code, header.data());
    qToLittleEndian<quint32>(len, header.data() + 4);
    return header;
}

// Receivers as the main window will connect them: the handler behind the channel.
struct HandlerRecorder
{
    QObject context;
    QList<quint32> codes;
    QList<CopyDataOutcome> outcomes;

    explicit HandlerRecorder(CopyDataChannel *channel)
    {
        QObject::connect(channel, &CopyDataChannel::copyDataReceived, &context,
                         [this](quint32 code, const QByteArray &data) {
                             codes << code;
                             outcomes << handleCopyDataMessage(code, data);
                         });
    }
};

} // namespace

class TestCopyDataHandler : public QObject
{
    Q_OBJECT
private slots:
    void passPhrasePicksAes256()
    {
        QCOMPARE(copyDataPassPhrase().size(), 52);
        TEncryption cipher(copyDataPassPhrase(), 0, kCopyDataBufferSize);
        QCOMPARE(cipher.Mode(), 3);
    }

    void messages_data()
    {
        QTest::addColumn<quint32>("code");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<CopyDataOutcome>("outcome");
        const QByteArray text("ORDER|12345|uppest");
        const QByteArray good = fake_copydata::encipher(text, copyDataPassPhrase());
        const QByteArray big = fake_copydata::encipher(QByteArray(600000, 'x'), copyDataPassPhrase());
        QByteArray damaged = good;
        damaged[20] = char(damaged[20] ^ 1);

        QTest::newRow("partner's message") << kCopyDataCode << good << CopyDataOutcome::Deciphered;
        // The partner enciphers with this text; typed out here so that a slip in
        // ours shows.
        QTest::newRow("partner's own phrase")
            << kCopyDataCode
            << fake_copydata::encipher(text, QByteArrayLiteral("uppest_ozzftk:{5A1C93E4-7D20-4B6E-A3F1-0E9B27C4D865}"))
            << CopyDataOutcome::Deciphered;
        QTest::newRow("phrase without braces")
            << kCopyDataCode
            << fake_copydata::encipher(text, QByteArrayLiteral("uppest_ozzftk:5A1C93E4-7D20-4B6E-A3F1-0E9B27C4D865"))
            << CopyDataOutcome::Rejected;
        QTest::newRow("larger than one buffer") << kCopyDataCode << big << CopyDataOutcome::Deciphered;
        QTest::newRow("empty content") << kCopyDataCode << fake_copydata::encipher({}, copyDataPassPhrase())
                                       << CopyDataOutcome::Deciphered;
        QTest::newRow("other pass phrase") << kCopyDataCode
                                           << fake_copydata::encipher(text, QByteArray(52, 'z'))
                                           << CopyDataOutcome::Rejected;
        QTest::newRow("damaged") << kCopyDataCode << damaged << CopyDataOutcome::Rejected;
        QTest::newRow("plain text") << kCopyDataCode << text << CopyDataOutcome::Rejected;
        QTest::newRow("no bytes") << kCopyDataCode << QByteArray() << CopyDataOutcome::Rejected;
        QTest::newRow("code 32867") << quint32(32867) << good << CopyDataOutcome::Ignored;
        QTest::newRow("code 32869") << quint32(32869) << good << CopyDataOutcome::Ignored;
        QTest::newRow("code 0") << quint32(0) << good << CopyDataOutcome::Ignored;
        QTest::newRow("byte-swapped code") << quint32(0x6480) << good << CopyDataOutcome::Ignored;
    }
    void messages()
    {
        QFETCH(quint32, code);
        QFETCH(QByteArray, payload);
        QFETCH(CopyDataOutcome, outcome);
        HandlerRecorder rec(copyDataChannel());
        testing_support::messages().clear();
        fake_copydata::inject(code, payload);
        QCOMPARE(rec.codes, QList<quint32>{code});
        QCOMPARE(rec.outcomes.value(0), outcome);
        // Nothing reaches the user, whatever the content.
        QVERIFY(testing_support::messages().shown.isEmpty());
    }
};

class TestCopyDataChannel : public QObject
{
    Q_OBJECT
private slots:
    void frameBytes()
    {
        QCOMPARE(CopyDataChannel::encodeFrame(kCopyDataCode, "ab").toHex(), QByteArray("64800000020000006162"));
        QCOMPARE(CopyDataChannel::encodeFrame(7, {}).toHex(), QByteArray("0700000000000000"));
    }

    void takeFramesKeepsPartialFrames()
    {
        QByteArray buf = CopyDataChannel::encodeFrame(1, "one") + CopyDataChannel::encodeFrame(2, "")
                       + CopyDataChannel::encodeFrame(3, "three").left(10);
        QList<QPair<quint32, QByteArray>> frames;
        QVERIFY(CopyDataChannel::takeFrames(buf, frames));
        QCOMPARE(frames.size(), 2);
        QCOMPARE(frames[0].first, 1u);
        QCOMPARE(frames[0].second, QByteArray("one"));
        QCOMPARE(frames[1].first, 2u);
        QVERIFY(frames[1].second.isEmpty());
        QCOMPARE(buf.size(), 10);
        buf += QByteArray("ree");
        frames.clear();
        QVERIFY(CopyDataChannel::takeFrames(buf, frames));
        QCOMPARE(frames.size(), 1);
        QCOMPARE(frames[0].second, QByteArray("three"));
        QVERIFY(buf.isEmpty());
    }

    void oversizedLengthIsRefused()
    {
        QByteArray buf = CopyDataChannel::encodeFrame(1, "ok")
                       + frameHeader(kCopyDataCode, CopyDataChannel::kMaxFrameBytes + 1);
        QList<QPair<quint32, QByteArray>> frames;
        QVERIFY(!CopyDataChannel::takeFrames(buf, frames));
        QCOMPARE(frames.size(), 1); // the frame before it still counts
    }

    void partnerSendsOverTheSocket()
    {
        CopyDataChannel *channel = copyDataChannel();
        QVERIFY(channel->listen(socketPath("partner.sock")));
        HandlerRecorder rec(channel);
        const QByteArray payload = fake_copydata::encipher("from the partner", copyDataPassPhrase());
        QVERIFY(CopyDataChannel::send(channel->fullServerName(), kCopyDataCode, payload));
        QVERIFY(CopyDataChannel::send(channel->fullServerName(), 4711, "other"));
        QTRY_COMPARE(rec.codes.size(), 2);
        QCOMPARE(rec.codes, (QList<quint32>{kCopyDataCode, 4711}));
        QCOMPARE(rec.outcomes, (QList<CopyDataOutcome>{CopyDataOutcome::Deciphered, CopyDataOutcome::Ignored}));
    }

    void framesSplitAndJoinedOnOneConnection()
    {
        CopyDataChannel channel;
        QLocalSocket s;
        QVERIFY(listenAndConnect(channel, "split.sock", s));
        QSignalSpy spy(&channel, &CopyDataChannel::copyDataReceived);
        const QByteArray two = CopyDataChannel::encodeFrame(10, "first") + CopyDataChannel::encodeFrame(11, "second");
        s.write(two.left(3)); // inside the first header
        QVERIFY(s.waitForBytesWritten(2000));
        QTest::qWait(50);
        QCOMPARE(spy.count(), 0);
        s.write(two.mid(3));
        QVERIFY(s.waitForBytesWritten(2000));
        QTRY_COMPARE(spy.count(), 2);
        QCOMPARE(spy[0][0].value<quint32>(), 10u);
        QCOMPARE(spy[0][1].toByteArray(), QByteArray("first"));
        QCOMPARE(spy[1][0].value<quint32>(), 11u);
        QCOMPARE(spy[1][1].toByteArray(), QByteArray("second"));
    }

    void oversizedFrameDropsTheConnection()
    {
        CopyDataChannel channel;
        QLocalSocket s;
        QVERIFY(listenAndConnect(channel, "huge.sock", s));
        QSignalSpy spy(&channel, &CopyDataChannel::copyDataReceived);
        s.write(frameHeader(kCopyDataCode, 0xFFFFFFF0u));
        QVERIFY(s.waitForBytesWritten(2000));
        QTRY_COMPARE(s.state(), QLocalSocket::UnconnectedState);
        QCOMPARE(spy.count(), 0);
    }

    void staleSocketIsReplacedLiveOneIsNot()
    {
        const QString path = socketPath("stale.sock");
        // A copy that ended without cleaning up leaves its socket file behind.
        const int fd = boundSocket(path);
        QVERIFY(fd >= 0);
        ::close(fd);
        QVERIFY(QFile::exists(path));

        CopyDataChannel first;
        QVERIFY(first.listen(path));
        CopyDataChannel second;
        QVERIFY(!second.listen(path));
        QVERIFY(first.isListening());
        QVERIFY(CopyDataChannel::send(path, 1, "still mine"));
    }

    void sendWithoutListenerFails()
    {
        QVERIFY(!CopyDataChannel::send(socketPath("nobody.sock"), kCopyDataCode, "x", 200));
    }

    // The alive question: a copy whose channel runs answers; one that takes
    // the connection but never reads (a hung or stopped window) and one with
    // no channel at all do not. All are asked at once, so the wait is the
    // timeout once, not once a copy.
    void aliveQuestion()
    {
        const QString base = socketPath("alive");
        fake_copydata::AnsweringCopy running(CopyDataChannel::processServerName(base, 101));
        QVERIFY(running.isListening());
        fake_copydata::AnsweringCopy runningToo(CopyDataChannel::processServerName(base, 104));
        QVERIFY(runningToo.isListening());
        QLocalServer hung; // in this thread, which waits for the answers
        QVERIFY(hung.listen(CopyDataChannel::processServerName(base, 102)));
        QLocalServer hungToo;
        QVERIFY(hungToo.listen(CopyDataChannel::processServerName(base, 105)));
        const int timeoutMs = 1500;
        QElapsedTimer took;
        took.start();
        const channel_testing::OwnTime own;
        const QSet<qint64> answered = CopyDataChannel::answeringCopies(base, {101, 102, 103, 104, 105}, timeoutMs);
        const qint64 ms = took.elapsed();
        const qint64 ownMs = own.ownMs();
        QCOMPARE(answered, (QSet<qint64>{101, 104}));
        // The timeout waited for on the clock; two of them (one a hung copy)
        // would be twice that of the thread's own waits.
        QVERIFY2(ms >= timeoutMs - 50 && ownMs < 3 * timeoutMs / 2,
                 qPrintable(QStringLiteral("%1 ms, %2 ms its own").arg(ms).arg(ownMs)));
    }

    // A copy in its last moments closes its channel with a question still
    // waiting in it, unanswered: it is ending, not hung, and is left to end
    // by itself. (Taken for hung, a copy closing at the same moment ended it
    // by a signal.) The channel here is a bare socket that never takes the
    // connection, as a window's channel that is about to close; closing it
    // drops what waits in it.
    void aChannelClosedUnderTheQuestionIsNotHung()
    {
        const QString base = socketPath("ending");
        const QString name = CopyDataChannel::processServerName(base, 106);
        QFile::remove(name);
        const int fd = boundSocket(name);
        QVERIFY(fd >= 0);
        QVERIFY(::listen(fd, 4) == 0);
        QFuture<void> closing = QtConcurrent::run([fd] {
            QThread::msleep(300);
            ::close(fd);
        });
        const int timeoutMs = 3000;
        const channel_testing::OwnTime own;
        const CopyDataChannel::Asked a = CopyDataChannel::askCopies(base, {106}, timeoutMs).value(106);
        const qint64 ownMs = own.ownMs();
        closing.waitForFinished();
        QFile::remove(name);
        QCOMPARE(a.state, CopyDataChannel::CopyState::NoChannel);
        QVERIFY(!CopyDataChannel::isHung(a.state));
        // Known as soon as the channel closed, not at the end of the wait.
        QVERIFY2(ownMs < timeoutMs - 500, qPrintable(QString::number(ownMs)));
    }

    // The question is the channel's own: no receiver sees it.
    void aliveQuestionIsNotDelivered()
    {
        CopyDataChannel channel;
        QLocalSocket s;
        QVERIFY(listenAndConnect(channel, "own.sock", s));
        QSignalSpy spy(&channel, &CopyDataChannel::copyDataReceived);
        s.write(CopyDataChannel::encodeFrame(CopyDataChannel::kAliveCode, {}) + CopyDataChannel::encodeFrame(7, "x"));
        QVERIFY(s.waitForBytesWritten(2000));
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(spy[0][0].value<quint32>(), 7u);
        QTRY_COMPARE(s.bytesAvailable(), qint64(CopyDataChannel::kHeaderBytes));
        QCOMPARE(s.readAll(), CopyDataChannel::encodeFrame(CopyDataChannel::kAliveCode, {}));
    }

    // What the asking copy makes of an answer: a window is hung only past its
    // allowance (3 s, or the wait it declared when that is longer, 30 s in its
    // shutdown, 10 minutes in a wait without a limit) and the margin; one that
    // says nothing it can read is left alone.
    void aliveVerdict_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<CopyDataChannel::CopyState>("state");
        using S = CopyDataChannel::CopyState;
        QTest::newRow("copy from before the facts") << QByteArray() << S::Running;
        QTest::newRow("idle window") << QByteArray("still=120 wait=none closing=0") << S::Running;
        QTest::newRow("at the allowance and margin") << QByteArray("still=5000 wait=none closing=0") << S::Running;
        QTest::newRow("past them") << QByteArray("still=5001 wait=none closing=0") << S::Stuck;
        QTest::newRow("6 s into a 30 s request") << QByteArray("still=6000 wait=24000 closing=0") << S::Waiting;
        QTest::newRow("request over, within the margin") << QByteArray("still=32000 wait=-2000 closing=0") << S::Waiting;
        QTest::newRow("request over, past the margin") << QByteArray("still=32001 wait=-2001 closing=0") << S::Stuck;
        QTest::newRow("100 ms request, 2.1 s late") << QByteArray("still=2200 wait=-2100 closing=0") << S::Running;
        QTest::newRow("100 ms request, 4 s late") << QByteArray("still=4100 wait=-4000 closing=0") << S::Running;
        QTest::newRow("100 ms request, late past the allowance and margin")
            << QByteArray("still=5001 wait=-4901 closing=0") << S::Stuck;
        QTest::newRow("10 minutes waiting for a program") << QByteArray("still=602000 wait=unlimited closing=0")
                                                          << S::Waiting;
        QTest::newRow("waiting for a program past them") << QByteArray("still=602001 wait=unlimited closing=0")
                                                         << S::Stuck;
        QTest::newRow("closing, 30 s still") << QByteArray("still=32000 wait=none closing=1") << S::Closing;
        QTest::newRow("closing, still past them") << QByteArray("still=32001 wait=none closing=1") << S::Stuck;
        QTest::newRow("closing in a wait") << QByteArray("still=40000 wait=5000 closing=1") << S::Closing;
        QTest::newRow("closing, a wait over past the margin")
            << QByteArray("still=10000 wait=-5000 closing=1") << S::Closing;
        QTest::newRow("closing, a wait over and still past 30 s")
            << QByteArray("still=40000 wait=-10000 closing=1") << S::Stuck;
        QTest::newRow("closing, waiting for a program") << QByteArray("still=120000 wait=unlimited closing=1")
                                                        << S::Closing;
        QTest::newRow("closing, waiting for a program past 10 minutes")
            << QByteArray("still=602001 wait=unlimited closing=1") << S::Stuck;
        QTest::newRow("unreadable") << QByteArray("still=lots wait=soon") << S::Waiting;
        QTest::newRow("unreadable, closing") << QByteArray("still=lots closing=1") << S::Closing;
        QTest::newRow("no fields") << QByteArray("?") << S::Running;
    }
    void aliveVerdict()
    {
        QFETCH(QByteArray, answer);
        QFETCH(CopyDataChannel::CopyState, state);
        QCOMPARE(CopyDataChannel::judgeAliveAnswer(answer), state);
    }

    // The answer's text as it goes on the wire.
    void aliveAnswerText()
    {
        window_pulse::Facts f;
        QCOMPARE(CopyDataChannel::aliveAnswer(f), QByteArray());
        f.watched = true;
        f.stillMs = 6000;
        f.waiting = true;
        f.waitLeftMs = 24000;
        QCOMPARE(CopyDataChannel::aliveAnswer(f), QByteArray("still=6000 wait=24000 closing=0"));
        f.unlimited = true;
        f.closing = true;
        QCOMPARE(CopyDataChannel::aliveAnswer(f), QByteArray("still=6000 wait=unlimited closing=1"));
        f.waiting = false;
        QCOMPARE(CopyDataChannel::aliveAnswer(f), QByteArray("still=6000 wait=none closing=1"));
    }

    // This thread stands for a copy's window, its process channel answering
    // from a thread of its own, and another copy asks from a third thread.
    // Held 4 s without events in a reply wait of 6 s, the window is found
    // waiting (its channel on the window's thread gave no answer at all);
    // held 5.6 s with no wait declared, it is found stuck.
    void aWindowHeldInARequestIsNotHung()
    {
        QObject window;
        window_pulse::watch(&window);
        const QString base = socketPath("held");
        const qint64 self = QCoreApplication::applicationPid();
        ProcessChannel own;
        QVERIFY(own.listen(CopyDataChannel::processServerName(base, self)));
        const auto askAfter = [&](int ms) {
            return QtConcurrent::run([base, self, ms] {
                QThread::msleep(ulong(ms));
                return CopyDataChannel::askCopies(base, {self}).value(self);
            });
        };
        QFuture<CopyDataChannel::Asked> asked = askAfter(3500);
        {
            const window_pulse::BlockingWait reply(6000);
            QThread::msleep(4000);
        }
        CopyDataChannel::Asked a = asked.result();
        QCOMPARE(a.state, CopyDataChannel::CopyState::Waiting);
        QVERIFY2(a.answer.startsWith("still=") && !a.answer.contains("wait=none"), a.answer.constData());

        asked = askAfter(5600);
        QThread::msleep(6000);
        a = asked.result();
        QCOMPARE(a.state, CopyDataChannel::CopyState::Stuck);
        QVERIFY2(a.answer.contains("wait=none closing=0"), a.answer.constData());

        // Running its loop again, it is found running.
        asked = askAfter(300);
        QTRY_VERIFY(asked.isFinished());
        QCOMPARE(asked.result().state, CopyDataChannel::CopyState::Running);
    }
};


// What another thread reads of the window while a wait of the window ends
// under it.
class TestWindowPulseRace : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { window_pulse::reset(); }

    // The window's thread sits still in a declared wait; another thread asks
    // for the facts and the wait ends between the reader's two reads. The
    // reader may find the wait still on, or over with the beat that ended it:
    // never over with the window still since the wait began (which, with a
    // long wait, the asking copy takes for a stuck window).
    void aWaitEndingUnderTheReaderIsNoStill_data()
    {
        QTest::addColumn<qint64>("declaredMs"); // negative: without limit
        QTest::newRow("wait with a limit") << qint64(60000);
        QTest::newRow("wait without a limit") << qint64(-1);
        QTest::newRow("wait past its declared end") << qint64(1);
    }
    void aWaitEndingUnderTheReaderIsNoStill()
    {
        QFETCH(qint64, declaredMs);
        constexpr qint64 kStillMs = 50;
        QObject owner;
        window_pulse::watch(&owner); // this thread is the window's; its loop does not run here
        std::atomic<int> stage{0};   // 1: the reader is between its reads; 2: the wait has ended
        int readsUnderAnEnd = 0;
        testing_support::ScopedHook between(window_pulse::gFactsBetweenReads, [&] {
            ++readsUnderAnEnd;
            stage = 1;
            while (stage != 2)
                std::this_thread::yield();
        });
        auto wait = std::make_optional<window_pulse::BlockingWait>(declaredMs);
        QThread::msleep(kStillMs);
        window_pulse::Facts read;
        std::thread reader([&] { read = window_pulse::facts(); });
        while (stage != 1)
            std::this_thread::yield();
        wait.reset();
        stage = 2;
        reader.join();
        QCOMPARE(readsUnderAnEnd, 1); // a reading was judged, with the wait's end inside it
        QVERIFY2(read.waiting || read.stillMs < kStillMs,
                 qPrintable(QStringLiteral("no wait, still for %1 ms").arg(read.stillMs)));
    }
};

QORVORT_TEST(TestCopyDataHandler)
QORVORT_TEST(TestCopyDataChannel)
QORVORT_TEST(TestWindowPulseRace)
#include "tst_copydata.moc"
