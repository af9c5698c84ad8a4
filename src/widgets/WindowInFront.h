#pragma once
// Who owns a new window. A window manager keeps a window above the window it
// is transient for, even when that one stays on top (the login, the popups,
// the dispatch screens); a window transient for nothing, or for Qt's hidden
// leader window, may open under the window the user is looking at.
class QWidget;

// The window a new box or dialog belongs to: the active window of the
// program, else its active modal window, else the window the user was in
// last that is still shown, else the topmost of its shown top-level windows
// (one that stays on top first); null when none is shown. Never Except nor a
// window that stands above Except.
QWidget *windowInFront(const QWidget *Except = nullptr);

// The window a window the program shows by itself (a box, the inbox coming
// back) belongs to: windowInFront(Except), but never a box the user has open
// (one with a loop of its own, his question): the window manager keeps a
// window above the one it belongs to, and it would cover the question his
// Return answers. That box's own window instead; nor another window the
// program showed by itself (a box of its own), which goes when answered.
QWidget *windowInFrontOfProgram(const QWidget *Except = nullptr);

// Whether a window of the program that stays on top is shown: a box owned by
// a window that does not must stay on top too, or it opens under that one.
bool func_StaysOnTopShown();

// A window the user opens (a box, a file or colour dialog, a notice he asked
// for), made with windowInFront() as its owner and not yet shown: it stays on
// top while a window of the program that stays on top is shown (the message
// inbox, the notice alerts, a popup), so that the window manager puts it above
// every window of the program; when it closes holding the keyboard, the
// keyboard goes back to its owner.
void proc_OpenAboveAll(QWidget *Window);

// Window stays on top, and the user asked it for a page of a window that does
// not (the main window): the window manager keeps that one under Window, so
// Window steps back, no longer staying on top, until the user comes back to
// it (it is active again): then it stays on top again, in front.
void proc_StepBack(QWidget *Window);

// Makes the window manager keep Window above its opener each time it is
// shown: a window that lives longer than any one opener (a popup made once
// and shown from several screens) is made transient, just before each
// showing, for the window in front at that moment; when it closes holding the
// keyboard, the keyboard goes back to that window.
void proc_OpenAboveOpener(QWidget *Window);

// When Window closes holding the keyboard, gives the keyboard back to the
// window it belongs to: the window manager would give it to a window of its
// own choosing, and passes over a popup (a tool window) for the main window.
void proc_KeyboardBackToOwner(QWidget *Window);

// Window is about to hide: when it holds the keyboard, the window it belongs
// to is made active first, while Window still shows. Asked only once Window
// is gone, the window manager has already given the keyboard to a window of
// its own choosing, and the two requests race: the main window may win.
void proc_KeyboardToOwnerBeforeHiding(QWidget *Window);

// Centres Window on Owner's window, kept whole on Owner's screen. Placed from
// the owner's geometry, not from Qt's own placement of a dialog over its
// parent, which goes by where Qt last heard its parent lies and puts a dialog
// over a window that moved itself before it showed (the login) in a corner.
void proc_CentreOnOwner(QWidget *Window, const QWidget *Owner);

// Fits Window's frame, title bar included, into its screen's free area: no
// larger than the area (nor smaller than Window's minimum size) and moved
// inside it; a window larger than the area at its minimum keeps its left and
// top edges in sight. A maximised, full-screen or minimised window is left to
// the window manager, as is one not shown on a screen.
void proc_FitOnScreen(QWidget *Window);

// Keeps Window inside its screen's free area: fitted at each showing and each
// time it comes back to its own size from maximised, full-screen or
// minimised (the window manager gives back the size it was first shown at,
// which may be larger than a laptop's screen). After such a return, looked
// at again each time the window manager places or frames it, however late,
// until its frame lies inside the area; a few corrections at most.
void proc_KeepOnScreen(QWidget *Window);
