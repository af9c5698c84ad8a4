#pragma once
// The status bar's line that says a request the user started still waits for
// the server's reply, with the wait cursor: no events run while a request
// waits, so without it a slow server looks like a frozen window.
class QFont;
class QStatusBar;

// Adds the line to the status bar (hidden until a request waits) and makes
// the request layer tell it (gReplyWaitShown). A screen reader is told the
// line once each time it appears.
void proc_ShowReplyWaitsIn(QStatusBar *Bar, const QFont &Font);
