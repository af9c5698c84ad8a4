#pragma once
// Real input on a real display: an X server through the xcb platform (Xvfb
// under ctest) and presses made through the X test extension by xdotool, in a
// process of its own, so that they reach the X server while this thread is
// blocked in a request, as a user's clicks do.
#include <QPoint>
#include <QString>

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

// Why this run cannot press on a real display (not on the xcb platform, or no
// xdotool); empty when it can.
QString realInputMissing();

// Shows a top-level window on the display and waits until it is exposed.
void showOnDisplay(QWidget *window);

// Presses the left button over the point at of a shown widget twice, gapMs
// apart. The first press starts a request that the fake server holds for
// requestMs; the second must reach the X server while that request runs.
// Returns when a request the second press may have started has ended too and
// everything the X server queued has been delivered.
void pressTwiceDuringRequest(QWidget *widget, QPoint at, int requestMs, int gapMs = 150);

} // namespace testing_support
