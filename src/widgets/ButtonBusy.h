#pragma once
// A save button (or any control that sends) acts once for one press, under
// real input too. Its request blocks the user-interface thread, which reads no
// window events meanwhile: the window system queues every click and key made
// during the request and hands them over after it, behind anything posted. So
// the control is disabled and all user input to its top-level window is
// dropped from the start of the request until the window system's queue has
// been read after it; nothing dropped is delivered later. The control comes
// up once the program is back in its event loop. Other windows (a message box
// shown during the request) take input as usual. Guards nest: a window takes
// input again when its last guard ends.
#include <QPointer>

#include <QAbstractButton>

class ButtonBusy
{
public:
    explicit ButtonBusy(QWidget *button);
    ~ButtonBusy();
    ButtonBusy(const ButtonBusy &) = delete;
    ButtonBusy &operator=(const ButtonBusy &) = delete;

private:
    QPointer<QWidget> m_button;
    // The held window, as a key only: it may be gone when the guard ends.
    const QWidget *m_window = nullptr;
};
