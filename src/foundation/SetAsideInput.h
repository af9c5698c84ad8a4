#pragma once
// The window's thread waits for a reply, a connection or a short delay with
// its timers and sockets running but none of the user's input, so that no
// click starts a second action inside the first. What the user does
// meanwhile (keys, clicks, the window manager's close) stays in the window
// system's queue, and Qt's X platform reads it again only when the X server
// next sends something: long after, or, on a busy machine where the next
// news comes during the next wait again, never. So every such wait, when it
// ends, has that queue read as soon as the thread is back in its event loop
// with no wait running, whoever started the action (a button, a timer, a
// feed): what was typed arrives then, in order, and a close closes.
#include <functional>

class QEventLoop;
class QObject;

namespace set_aside_input {

// One round of events (timers, sockets, posted events) without user input.
void processEvents();
// Runs loop until it quits, without user input.
void exec(QEventLoop &loop);

// Reads what the window system sent up to now and delivers it, what the
// waits set aside included. On xcb a round trip with the X server comes
// first, so that every event it made before the round trip is read; the
// wake-up makes the round look at the window system's queue even when
// nothing new came.
void deliverQueuedInput();

// An action of the user's that holds its window (a guarded button) reads
// the queue itself when it ends, and drops what was made at it meanwhile:
// until the last one ends, the read after a wait leaves the queue to it.
void userActionBegins();
void userActionEnds();

// Work the program starts by itself that moves what the user's input goes
// to (a call's tab brought to the front): arriving while a wait runs, it
// runs once back in the event loop, after what the waits set aside has been
// delivered where the user made it; at once otherwise. Dropped when context
// is gone by then.
void afterSetAsideInput(QObject *context, std::function<void()> work);

// Work that needs everything the window system sent up to now delivered
// first: runs after the next read of the queue (arranged now, else when the
// waits and the user's actions that run have ended). Dropped when context
// is gone by then.
void afterNextRead(QObject *context, std::function<void()> work);

// Whether a wait or an action of the user's is running now (on the window's
// thread): a window closed meanwhile may have a method running below.
bool running();

} // namespace set_aside_input
