#include "foundation/WindowPulse.h"

#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <limits>

namespace window_pulse {

namespace {

// How often an idle window marks that it runs: far inside the alive
// question's allowance, and nothing next to a window's own work.
constexpr int kBeatMs = 250;
constexpr qint64 kUnlimited = std::numeric_limits<qint64>::max();

std::atomic<QThread *> g_thread{nullptr};
// The window's thread writes the beat before the wait's end, and the end with
// release; a reader takes the end (acquire) before the beat. So a reader that
// finds a wait over also finds the beat that ended it, never the one that
// began it: a wait ending under the reader reads as no wait and a fresh beat,
// not as no wait and a window still for the whole wait.
std::atomic<qint64> g_lastBeat{0};
std::atomic<qint64> g_waitEnd{0}; // 0: none; kUnlimited: no limit
std::atomic<bool> g_closing{false};

} // namespace

std::function<void()> gFactsBetweenReads;

qint64 nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void watch(QObject *owner)
{
    g_closing = false;
    g_waitEnd = 0;
    beat();
    g_thread = QThread::currentThread();
    auto *timer = new QTimer(owner);
    timer->setInterval(kBeatMs);
    QObject::connect(timer, &QTimer::timeout, timer, &beat);
    timer->start();
}

void beat()
{
    g_lastBeat.store(nowMs(), std::memory_order_relaxed);
}

void setClosing()
{
    g_closing = true;
}

BlockingWait::BlockingWait(qint64 ms)
{
    if (QThread::currentThread() != g_thread.load())
        return;
    m_on = true;
    m_outer = g_waitEnd.load(std::memory_order_relaxed); // written by this thread alone
    const qint64 now = nowMs();
    qint64 end = ms < 0 ? kUnlimited : now + ms;
    // A wait inside a longer one ends no earlier than that one.
    if (m_outer != 0 && m_outer > end)
        end = m_outer;
    g_lastBeat.store(now, std::memory_order_relaxed);
    g_waitEnd.store(end, std::memory_order_release);
}

BlockingWait::~BlockingWait()
{
    if (!m_on)
        return;
    beat();
    g_waitEnd.store(m_outer, std::memory_order_release);
}

Facts facts()
{
    Facts f;
    f.watched = g_thread.load() != nullptr;
    if (!f.watched)
        return f;
    const qint64 now = nowMs();
    // The end first, then the beat (see g_lastBeat).
    const qint64 end = g_waitEnd.load(std::memory_order_acquire);
    if (gFactsBetweenReads)
        gFactsBetweenReads();
    f.stillMs = qMax<qint64>(0, now - g_lastBeat.load(std::memory_order_relaxed));
    f.waiting = end != 0;
    f.unlimited = end == kUnlimited;
    f.waitLeftMs = f.waiting && !f.unlimited ? end - now : 0;
    f.closing = g_closing.load();
    return f;
}

void reset()
{
    g_thread = nullptr;
    g_waitEnd = 0;
    g_closing = false;
    g_lastBeat = 0;
}

} // namespace window_pulse
