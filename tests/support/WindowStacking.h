#pragma once
// What the window manager of a real display shows in front: its stacking
// list (_NET_CLIENT_LIST_STACKING, bottom to top) and its active window
// (_NET_ACTIVE_WINDOW), read from the X server as a user's desktop sees them.
// Offscreen and in the accessibility tree there is no stacking at all.
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace testing_support {

// The windows a property of the root window names (_NET_SUPPORTING_WM_CHECK ...).
QList<quint32> rootWindowIds(const char *name);
// The managed windows of the display, bottom to top; empty without a window manager.
QList<quint32> stackingOrder();
// The window the window manager made active (0: none).
quint32 activeWindowId();
// The states the window manager keeps for Window's window (_NET_WM_STATE:
// "_NET_WM_STATE_ABOVE" for one it keeps in the layer that stays on top).
QStringList windowManagerStates(const QWidget *Window);
// The stacking list with the windows of this program named, the active one
// marked: for a failure's message.
QString describeStacking();

// Waits (up to 5 s, the window manager takes its time on a loaded machine)
// until Upper's window is stacked above each window of Lower and, when
// Active, is the active window. Empty when so, else what was seen.
QString waitInFront(const QWidget *Upper, const QList<const QWidget *> &Lower, bool Active = true);

// Empty when every button of Window lies whole on Window's screen, else the
// buttons that do not.
QString buttonsOffScreen(const QWidget *Window);

} // namespace testing_support
