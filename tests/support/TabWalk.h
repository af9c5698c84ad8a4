#pragma once
// The window's order of controls as a keyboard user walks it: Tab (or
// Shift+Tab) pressed on the focus widget again and again, each stop noted.
// The keys go through QTest to the focus widget, offscreen or on a real
// display; the window must be active.
#include <QList>
#include <QStringList>

class QWidget;

namespace testing_support {

struct TabWalk
{
    // The widgets the focus went to, in order (the one it began on not
    // counted, unless the walk came back to it).
    QList<QWidget *> stops;
    // A press left the focus where it was: the walk ended there.
    bool stuck = false;
    // The focus came back to the widget the walk began on.
    bool roundTrip = false;
};

// Walks from the focus widget until the focus comes back to it, stays where
// it is, or MaxStops presses were made.
TabWalk walkTab(int maxStops = 100, bool forward = true);

// The stops a user could not see or use: hidden, disabled, without width or
// height (less than a few pixels: a panel folded to a line), with nothing of it on screen (its parents cut it off), or outside
// the active window; each described (describeWidget) with its size.
QStringList unusableStops(const QList<QWidget *> &stops);

// Each stop's object name (its class name where it has none).
QStringList stopNames(const QList<QWidget *> &stops);

} // namespace testing_support
