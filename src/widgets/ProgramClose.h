#pragma once
// Closing a window that takes the program (or a step of it) down with it.
// Such a close deletes windows whose methods may still be running below it:
// under a message box's loop (a check that shows a box, then goes on with its
// fields), under a request's wait, inside the user's guarded action. So it
// runs from the event loop only, once none of those is left.
class QWidget;

namespace program_close {

// Whether closing window now runs under nothing it may delete: no modal box
// or dialog is up or still in its loop, no request waits and no action of
// the user's is running.
bool freeToClose(const QWidget *window);

// Closes window (QWidget::close) from the event loop as soon as it is free to
// close; asked again for the same window meanwhile, it still closes once.
// With closeBoxes, the program itself ends the work (the server's closing
// notice): the modal boxes and dialogs that are up, and any that come before
// the close, are closed first as answered "closed". Without it, the user's
// boxes are left for him to answer or to close by their own time.
void closeWhenFree(QWidget *window, bool closeBoxes = false);

// Held around the loop of a box or dialog (its exec): a close waits until
// the loop has returned to the method that opened it, also when the box is
// already hidden (answered, or closed for the program's close) and its loop
// has not come back yet.
class BoxLoop
{
public:
    BoxLoop();
    ~BoxLoop();
    BoxLoop(const BoxLoop &) = delete;
    BoxLoop &operator=(const BoxLoop &) = delete;
};

// From the first call on, a window manager's close of a window that a message
// box blocks (which Qt refuses) is not lost: the window closes once the box
// has gone and the action that showed it is over. The box's loop is where a
// close made during a request's wait is read.
void keepClosesMadeUnderBoxes();

} // namespace program_close
