#include <QElapsedTimer>
#include <memory>
#include <QTest>

#include "support/EventTally.h"
#include "support/TestMain.h"
#include "widgets/ActivityIndicator.h"

using testing_support::EventTally;

namespace {

constexpr int kRound = 8;   // frames of one round
constexpr int kStepMs = 100; // ten frames a second

} // namespace

// The activity indicator turns only while there is work to show: on or off,
// a quiet indicator runs no timer and paints nothing; a pulse turns it one
// round at ten frames a second, after which its timer stops.
class TestActivityIndicator : public QObject
{
    Q_OBJECT
    std::unique_ptr<ActivityIndicator> m_ring;

    ActivityIndicator *shownRing()
    {
        m_ring = std::make_unique<ActivityIndicator>();
        m_ring->show();
        if (!QTest::qWaitForWindowExposed(m_ring.get()))
            return nullptr;
        // The first paints of the new window are over.
        QTest::qWait(50);
        return m_ring.get();
    }

private slots:
    void cleanup() { m_ring.reset(); }

    void quietStartsNoTimer_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("pulsed");
        QTest::newRow("off") << false << true << false;
        QTest::newRow("on, nothing arrives") << true << true << false;
        QTest::newRow("off, work arrives") << false << true << true;
        QTest::newRow("on, hidden, work arrives") << true << false << true;
    }
    void quietStartsNoTimer()
    {
        QFETCH(bool, on);
        QFETCH(bool, shown);
        QFETCH(bool, pulsed);
        ActivityIndicator *ring = shownRing();
        QVERIFY(ring);
        if (!shown)
            ring->hide();
        EventTally tally(ring, {QEvent::Timer, QEvent::Paint});
        ring->setAnimating(on);
        if (pulsed)
            ring->pulse();
        QCOMPARE(ring->isAnimating(), on);
        QVERIFY(!ring->isTurning());
        QTest::qWait(3 * kStepMs);
        QVERIFY2(tally.count(QEvent::Timer) == 0, qPrintable(tally.receivers()));
        // Switching on or off repaints once (the colours); nothing repaints after.
        QVERIFY2(tally.count(QEvent::Paint) <= (on && shown ? 1 : 0), qPrintable(tally.receivers()));
        QCOMPARE(ring->frame(), 0);
    }

    // One pulse turns one round; a pulse during the round starts the round again.
    void pulseTurnsOneRoundThenStops_data()
    {
        QTest::addColumn<int>("pulseAgainAfter"); // frames; 0: no second pulse
        QTest::newRow("one pulse") << 0;
        QTest::newRow("pulse again during the round") << 3;
    }
    void pulseTurnsOneRoundThenStops()
    {
        QFETCH(int, pulseAgainAfter);
        ActivityIndicator *ring = shownRing();
        QVERIFY(ring);
        ring->setAnimating(true);
        EventTally tally(ring, {QEvent::Timer});
        QElapsedTimer clock;
        clock.start();
        ring->pulse();
        QVERIFY(ring->isTurning());
        int expected = kRound;
        if (pulseAgainAfter > 0) {
            QTRY_VERIFY(tally.count(QEvent::Timer) >= pulseAgainAfter);
            expected += tally.count(QEvent::Timer);
            ring->pulse();
        }
        QTRY_VERIFY_WITH_TIMEOUT(!ring->isTurning(), 5000);
        const qint64 turned = clock.elapsed();
        QCOMPARE(tally.count(QEvent::Timer), expected);
        QCOMPARE(ring->frame(), expected % kRound);
        // At most about ten frames a second (a coarse timer may come 5 % early).
        QVERIFY2(turned >= (expected - 1) * kStepMs * 9 / 10, qPrintable(QString::number(turned)));
        // The work is over: the timer stays off.
        QTest::qWait(3 * kStepMs);
        QCOMPARE(tally.count(QEvent::Timer), expected);
        QVERIFY(ring->isAnimating());
    }

    // Switched off or hidden in the middle of a round, it stops at once.
    void stopsWhenItsWorkEnds_data()
    {
        QTest::addColumn<bool>("switchOff");
        QTest::newRow("switched off") << true;
        QTest::newRow("hidden") << false;
    }
    void stopsWhenItsWorkEnds()
    {
        QFETCH(bool, switchOff);
        ActivityIndicator *ring = shownRing();
        QVERIFY(ring);
        ring->setAnimating(true);
        EventTally tally(ring, {QEvent::Timer});
        ring->pulse();
        QTRY_VERIFY(tally.count(QEvent::Timer) >= 2);
        if (switchOff)
            ring->setAnimating(false);
        else
            ring->hide();
        QVERIFY(!ring->isTurning());
        const int frames = tally.count(QEvent::Timer);
        QTest::qWait(3 * kStepMs);
        QCOMPARE(tally.count(QEvent::Timer), frames);
        QCOMPARE(ring->isAnimating(), !switchOff);
    }
};

QORVORT_TEST(TestActivityIndicator)
#include "tst_activityindicator.moc"
