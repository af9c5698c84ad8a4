#pragma once
// A save button (or any control that sends) acts once for one press, under
// real input too. Its action blocks the user-interface thread, which reads no
// window events meanwhile: the window system queues every click and key made
// during it and hands them over afterwards, behind anything posted, and the
// request layer's waits set user input aside (read again once the program
// is back in its event loop: foundation/SetAsideInput.h). By then the action
// may have closed its tab and brought another one, another button or another
// window under the pointer. So, from the start of the first guard until the
// last one ends:
// - the guarded control is disabled and every window that was open when the
//   first guard began takes no user input;
// - a window opened meanwhile (a box the action shows) takes input, but on a
//   window system that stamps its input (X) none made before it was shown;
// - when the last guard ends, the window system's queue is read (what the
//   request waits set aside included) and dropped; on X, input stamped before
//   that moment is dropped wherever and whenever it arrives afterwards.
// Nothing dropped is delivered later. The controls come up once the program
// is back in its event loop, a control that had the keyboard with it (unless
// the action gave the keyboard to something else meanwhile); until then the
// keyboard waits on its window, on no control. Guards nest.
//
// A double click on a sending control is one press whatever the server's
// speed: a second press of the guarded control within the platform's
// double-click interval (QStyleHints::mouseDoubleClickInterval) of the
// moment its action began is dropped, on X, even when the action has ended
// by then, and so is a second click at the place the control had then,
// whatever the action put there (the next tab's same button, the window
// below a popup it hid). A deliberate second press after the interval acts.
//
// An action the program began by itself (a timer, a feed, a message of the
// server, a refresh) is none of the user's doing: the user is busy elsewhere,
// typing a phone number in a tab perhaps, and what they type or click there
// reaches its target when the action ends. Such a guard holds no window and
// drops nothing aimed elsewhere: only its own control is off, and on X the
// presses made at it while it was off are dropped. A user's guard that begins
// or ends inside it, or around it, keeps all of the above.
#include <QPointer>

#include <QAbstractButton>
#include <QAction>
#include <QRect>

#include <optional>

// A control turned off by hand while work of its own goes on after the
// user's action returned (a search whose rows come in slices, a file written
// in the background), held as a guard holds its control: the keyboard it had
// waits on its window meanwhile (not on the next control, where a second press
// would do something else), and when the last hold and guard of it have ended it
// comes up at once and takes the keyboard back, unless the work gave the
// keyboard to something else. Holds nest with guards; each hold is released
// once.
void holdControlOff(QWidget *control);
void releaseControlOff(QWidget *control);

// Gives the keyboard to the first control of the window's Tab chain that is
// shown and enabled; false when it has none.
bool focusFirstShownControl(QWidget *window);
// Gives the keyboard back to the control of the window that had it, when it
// is still shown and enabled, else to the window's first shown control.
void giveKeyboardBack(QWidget *window, QWidget *had);

// The program changed what a control does while the user may be about to
// press it (another message under the same button): on X, a press made at it
// before now and delivered only afterwards (a request's wait set it aside) is
// dropped, so that it does not act on what the user never saw there.
void dropEarlierPresses(QWidget *control);

class ButtonBusy
{
public:
    // Who began the guarded action: the user (a click, a key, a menu item)
    // or the program on its own.
    enum class StartedBy { User, Program };

    explicit ButtonBusy(QWidget *button, StartedBy startedBy = StartedBy::User);
    // The user chose the action from a menu item (the row menu of a grid):
    // the control is held as above, and the second press of a double click is
    // a click at the item's place, whatever lies there once the menu has
    // closed; the control itself takes presses as soon as it comes up (the
    // Return that opens the row after a change is no second choice).
    ButtonBusy(QWidget *button, const QAction *chosenItem);
    ~ButtonBusy();
    ButtonBusy(const ButtonBusy &) = delete;
    ButtonBusy &operator=(const ButtonBusy &) = delete;

private:
    void begin(StartedBy startedBy);

    QPointer<QWidget> m_button;
    // The guarded control and the held window (none for the program's own
    // action), as keys only: either may be gone when the guard ends.
    const QWidget *m_key = nullptr;
    const QWidget *m_window = nullptr;
    // The X server's time when the control went off.
    std::optional<quint32> m_offSince;
    // Where the user pressed on the screen (global), for a user's action:
    // the control's place, or the chosen menu item's.
    QRect m_place;
    // Whether a second press aimed at the control itself is also dropped.
    bool m_repeatOnControl = true;
};
