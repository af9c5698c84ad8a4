/*
 * Checks that numbered sounds are queued and not played inside the call, that the mute setting
 * silences them, and that the wave resources have the expected format. Most playback tests call
 * proc_playsound, let the event loop turn, then look at the list of numbers the fake player has
 * kept. The mute setting and that list outlive a single test, so init() resets both. The last test
 * runs the real player in place of the fake.
 */
#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QTest>
#include <QTimer>

#include "foundation/Clock.h"
#include "foundation/CodePage.h"
#include "foundation/ugnl.h"
#include "main/Sounds.h"
#include "platform/SoundPlayer.h"
#include "support/ChannelTestKit.h"
#include "support/FakeMainLayers.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

namespace {

struct WaveFormat
{
    int rate = 0, bits = 0, channels = 0;
    double seconds = 0;
};

// Reads the header at fixed offsets, which fits files whose 16-byte fmt chunk is followed directly
// by the data chunk. A file that can't be opened or isn't PCM yields zeros, and these fail the
// comparisons in resources().
WaveFormat readWave(const QString &path)
{
    QFile f(path);
    WaveFormat w;
    if (!f.open(QIODevice::ReadOnly))
        return w;
    const QByteArray b = f.readAll();
    // WAVE numbers are little-endian: bytes 0x22 0x56 give 0x5622, or 22050. The quint8 cast keeps
    // bytes above 127 from turning negative and spoiling the upper bits.
    auto u16 = [&](int at) { return int(quint8(b[at])) | int(quint8(b[at + 1])) << 8; };
    auto u32 = [&](int at) { return quint32(u16(at)) | quint32(u16(at + 2)) << 16; };
    if (!b.startsWith("RIFF") || b.mid(8, 4) != "WAVE" || b.mid(12, 4) != "fmt " || u16(20) != 1)
        return w; // uncompressed PCM only
    w.channels = u16(22);
    w.rate = int(u32(24));
    w.bits = u16(34);
    const int dataBytes = int(u32(40));
    // Data size over bytes per second: 88960 bytes at 8000 Hz, mono, 16 bits are 88960 / 16000 =
    // 5.56 s.
    w.seconds = double(dataBytes) / (w.rate * w.channels * (w.bits / 8));
    return w;
}

} // namespace

class TestSounds : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        gUserSet.MuteSound = QStringLiteral("0");
        testing_support::fakeSounds().played.clear();
    }

    void muteSwitch_data()
    {
        QTest::addColumn<QString>("mute");
        QTest::addColumn<bool>("plays");
        QTest::newRow("0 plays") << "0" << true;
        QTest::newRow("1 is silent") << "1" << false;
        QTest::newRow("empty is silent") << "" << false;
        QTest::newRow("other is silent") << "N" << false;
    }
    void muteSwitch()
    {
        QFETCH(QString, mute);
        QFETCH(bool, plays);
        gUserSet.MuteSound = mute;
        proc_playsound(3);
        // The sound is only queued so far; without this turn of the loop the list would be empty
        // even with sound on.
        QCoreApplication::processEvents();
        QCOMPARE(testing_support::fakeSounds().played, plays ? QList<int>{3} : QList<int>{});
    }

    // The call returns before anything plays and runs no event loop of its
    // own (callers play sounds in the middle of their work): the sounds start
    // from the loop, in the order asked for.
    void returnsAtOnceAndPlaysLater_data()
    {
        QTest::addColumn<QString>("mute");
        QTest::newRow("sound on") << "0";
        QTest::newRow("sound off") << "1";
    }
    void returnsAtOnceAndPlaysLater()
    {
        QFETCH(QString, mute);
        gUserSet.MuteSound = mute;
        int ran = 0;
        QTimer::singleShot(0, [&ran] { ++ran; });
        // Lets the first timer fire, so that ran is already 1 when the sounds are asked for.
        QTest::qWait(0);
        proc_playsound(0);
        QVERIFY(testing_support::fakeSounds().played.isEmpty());
        // This timer is a probe: if the next call ran an event loop, ran would be 2 at the check
        // below.
        QTimer::singleShot(0, [&ran] { ++ran; });
        proc_playsound(7);
        QVERIFY(testing_support::fakeSounds().played.isEmpty());
        QCOMPARE(ran, 1);
        QTRY_COMPARE(ran, 2);
        if (mute == QLatin1String("0"))
            QTRY_COMPARE(testing_support::fakeSounds().played, (QList<int>{0, 7}));
        else
            QVERIFY(testing_support::fakeSounds().played.isEmpty());
    }

    // The setting counts when the queued sound comes up, not just when it is asked for, so muting
    // in between still silences it.
    void mutedBeforeThePlayStep()
    {
        proc_playsound(4);
        gUserSet.MuteSound = QStringLiteral("1");
        QCoreApplication::processEvents();
        // Leaves time for a late sound to show up before the list is taken as empty.
        QTest::qWait(20);
        QVERIFY(testing_support::fakeSounds().played.isEmpty());
    }

    void resources_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("channels");
        QTest::addColumn<double>("seconds");
        QTest::newRow("WAVE0") << 0 << 22050 << 16 << 1 << 0.68;
        QTest::newRow("WAVE1") << 1 << 11025 << 8 << 2 << 0.65;
        QTest::newRow("WAVE2") << 2 << 11025 << 16 << 1 << 1.14;
        QTest::newRow("WAVE3") << 3 << 8000 << 16 << 1 << 5.56;
        QTest::newRow("WAVE4") << 4 << 8000 << 16 << 1 << 3.12;
        QTest::newRow("WAVE5") << 5 << 8000 << 16 << 1 << 3.36;
        QTest::newRow("WAVE7") << 7 << 8000 << 16 << 1 << 2.15;
    }
    void resources()
    {
        QFETCH(int, number);
        QFETCH(int, rate);
        QFETCH(int, bits);
        QFETCH(int, channels);
        QFETCH(double, seconds);
        const WaveFormat w = readWave(soundResourcePath(number));
        QCOMPARE(w.rate, rate);
        QCOMPARE(w.bits, bits);
        QCOMPARE(w.channels, channels);
        // The expected lengths are rounded to two decimals, so an exact comparison would fail.
        QVERIFY(qAbs(w.seconds - seconds) < 0.01);
    }
    void numbersWithoutSound()
    {
        // 6 is a gap in the middle of the numbering, as 5 and 7 both have a sound.
        for (int n : {6, 8, 9, 10, 11})
            QVERIFY2(soundResourcePath(n).isEmpty(), qPrintable(QString::number(n)));
    }

    // The real player: without an audio output it logs and returns at once.
    void realPlayerWithoutAudioOutput()
    {
        // With an output present the player would have no reason to log the skipped sound that
        // this test waits for.
        if (!QMediaDevices::audioOutputs().isEmpty())
            QSKIP("not here: this machine has an audio output");
        QtSoundPlayer player;
        setSoundPlayer(&player);
        // The play is queued: its own time shows once the log has it (the
        // looks for it wait some tens of ms).
        const channel_testing::OwnTime own;
        proc_playsound(3);
        QTRY_VERIFY(channel_testing::dailyLog().contains(QStringLiteral("no audio output, sound 3 skipped")));
        QVERIFY2(own.ownMs() < 2000, qPrintable(QString::number(own.ownMs())));
        setSoundPlayer(&testing_support::fakeSounds());
    }
};

QORVORT_TEST(TestSounds)
#include "tst_sounds.moc"
