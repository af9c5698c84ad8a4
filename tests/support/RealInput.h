#pragma once
// Real input on a real display: an X server through the xcb platform (Xvfb
// under ctest) and presses made through the X test extension by xdotool, in a
// process of its own, so that they reach the X server while this thread is
// blocked in a request, as a user's clicks do.
#include <QObject>
#include <QPoint>
#include <QList>
#include <QString>
#include <qwindowdefs.h>

#include <functional>
#include <memory>

class QWidget;

// How long the fake server holds the request that the presses fall into.
inline constexpr int kRealInputRequestMs = 4000;

// In a test class's init(): skips, saying why, where real input cannot be driven.
#define QORVORT_SKIP_WITHOUT_REAL_INPUT()                                                            \
    do {                                                                                             \
        const QString missing = testing_support::realInputMissing();                                 \
        if (!missing.isEmpty())                                                                      \
            QSKIP(qPrintable(missing));                                                              \
    } while (false)

namespace testing_support {

// Why this run cannot press on a real display (not on the xcb platform, no
// xdotool, or no window manager on the display); empty when it can.
QString realInputMissing();

// Presses the left button once over the point at of a shown widget, as a
// user does, and returns when the press and what it caused have been delivered.
void pressOnce(QWidget *widget, QPoint at);

// The same, the press made delayMs after the pointer got there (this thread
// may be blocked meanwhile); afterwards runs on another thread once the press
// has reached the X server.
void pressOnceLater(QWidget *widget, QPoint at, int delayMs, const std::function<void()> &afterwards = {});

// A busy window manager: the window manager (openbox focuses on each press
// and then hands it on) is stopped as soon as the widget has taken its first
// press, so that it holds the presses that follow and hands them on, each
// with the time it was made, only when resume() lets it go on (or when this
// goes out of scope). The window manager's process is named by
// tests/support/under-window-manager.sh.
class BusyWindowManager : public QObject
{
public:
    explicit BusyWindowManager(QWidget *widget, bool busy = true);
    ~BusyWindowManager() override;
    // Lets it go on and waits until what it held has been delivered.
    void resume();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int m_pid = 0;
    bool m_stopped = false;
};

// A double click of the left button over the point at of a shown widget, the
// two presses as close as a user's; returns when they and what they caused
// have been delivered.
void doubleClickOnce(QWidget *widget, QPoint at);

// Presses keys (xdotool's names, e.g. "Menu" or "shift+F10") on the window
// that has the focus, and returns when they and what they caused have been
// delivered.
void pressKeys(const QString &keys);

// Types text on the window that has the focus, one character every delayMs,
// as a user types. afterwards runs on another thread once the last character
// has reached the X server (while this thread may be blocked in a request).
// Returns when everything typed and what it caused have been delivered.
void typeKeys(const QString &text, int delayMs, const std::function<void()> &afterwards = {});

// Types text as typeKeys does, but from a thread of its own and without
// waiting: made where this thread is about to be held (a request it starts),
// so that the keys reach the X server meanwhile. afterwards runs on that
// thread once the last one is there. Wait for done() before asking ok().
class TypingMeanwhile
{
public:
    TypingMeanwhile(const QString &text, int delayMs, const std::function<void()> &afterwards = {});
    ~TypingMeanwhile();
    TypingMeanwhile(const TypingMeanwhile &) = delete;
    TypingMeanwhile &operator=(const TypingMeanwhile &) = delete;
    bool done() const;
    bool ok() const;

private:
    struct Typing;
    std::unique_ptr<Typing> m_typing;
};

// Where on the screen a press at the point at of a shown widget reaches it
// (checked as pressOnce checks it), for presses made later by clickFromHere.
QPoint pressablePointOf(QWidget *widget, QPoint at);

// Clicks the left button clicks times (2: a user's double click) at a point
// of the screen, from the calling thread, while the window's thread may be
// held; returns once xdotool has ended, whether it succeeded.
bool clickFromHere(QPoint global, int clicks = 1);

// Clicks the right button once at a point of the screen, as clickFromHere does.
bool rightClickFromHere(QPoint global);

// Shows a top-level window on the display and waits until it is exposed.
void showOnDisplay(QWidget *window);

// Asks a shown top-level window (by its id) to close as the window manager
// does when its user closes it (the WM_DELETE_WINDOW message). Callable from
// any thread, while the window's thread may be held in a request: true once
// the message is in the program's queue, false off X.
bool askToCloseAsWindowManager(WId window);

// Returns once everything the X server has made for the program up to now
// (the keys of an xdotool that has ended, say) is in the program's queue,
// whether or not the window's thread has read it. Callable from any thread.
void waitForXServer();

// Presses the left button over the point at of a shown widget twice, gapMs
// apart. The first press starts a request that the fake server holds for
// requestMs at most; the second must reach the X server while that request
// runs. releaseRequest (called on another thread) lets the server answer
// once both presses are in. Returns when a request the second press may
// have started has ended too and everything the X server queued has been delivered.
void pressTwiceDuringRequest(QWidget *widget, QPoint at, int requestMs, const std::function<void()> &releaseRequest,
                             int gapMs = 150);

// Presses the left button over the point at of a shown widget twice, gapMs
// apart, as a user does, whether or not a request the first press starts has
// ended by the second. Returns when both and what they caused have been delivered.
void pressTwice(QWidget *widget, QPoint at, int gapMs);

// (Stacking and the active window: support/WindowStacking.h.)

} // namespace testing_support
