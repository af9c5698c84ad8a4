#pragma once
// What the window's thread is doing, published without locks for a thread
// that answers for it (the copies' alive question): when it last ran, and,
// while it sits in a blocking wait that runs no events (a service reply, a
// program it waits for), when that wait ends as it was declared. A window
// held for seconds in a long request is at work, not hung.
#include <QtGlobal>

#include <functional>

class QObject;

namespace window_pulse {

// Milliseconds of a monotonic clock (the same for every thread).
qint64 nowMs();

// Makes the calling thread the watched window's thread; a timer owned by
// owner marks every turn of its event loop (a few a second). Starts afresh:
// not closing, no wait.
void watch(QObject *owner);
// The window's thread is at work now: a turn of its loop, a wait begun or ended.
void beat();
// The window's program is closing (its shutdown runs).
void setClosing();

// A blocking wait of the watched thread, of at most ms (negative: without
// limit), declared while it lasts. On any other thread it does nothing.
class BlockingWait
{
public:
    explicit BlockingWait(qint64 ms);
    ~BlockingWait();
    BlockingWait(const BlockingWait &) = delete;
    BlockingWait &operator=(const BlockingWait &) = delete;

private:
    bool m_on = false;
    qint64 m_outer = 0; // the wait this one runs inside (0: none)
};

struct Facts
{
    bool watched = false;   // false: no window is watched (nothing else holds)
    qint64 stillMs = 0;     // since the window's thread was last at work
    bool waiting = false;   // in a declared wait
    bool unlimited = false; // ... that has no limit
    qint64 waitLeftMs = 0;  // until that wait's end (below 0: past it)
    bool closing = false;
};
// Read from any thread.
Facts facts();
// Tests: runs inside facts() between its read of the wait and its read of the
// beat, where a wait may end under the reader.
extern std::function<void()> gFactsBetweenReads;

// Back to no window watched (tests).
void reset();

} // namespace window_pulse
