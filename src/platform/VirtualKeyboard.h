#pragma once
// The on-screen keyboard of touch screens: a keypad window laid over the
// program where a text is typed by touch. It opens on a text, returns once
// the user is done and gives back the text as it then stands. The program
// shows its own keypad dialog; tests install a keyboard that answers a fixed
// text.
#include <QPoint>
#include <QString>

class VirtualKeyboard
{
public:
    virtual ~VirtualKeyboard() = default;
    // Shows the keyboard with its top left at the screen position At,
    // starting with Text; returns the typed text when the user has finished
    // ("확인"), Text unchanged when he cancelled.
    virtual QString type(const QPoint &At, const QString &Text) = 0;
};

// The keyboard in use (the keypad dialog unless a test installed another).
VirtualKeyboard &virtualKeyboard();
// Installs a keyboard (not owned); nullptr restores the keypad dialog.
void setVirtualKeyboard(VirtualKeyboard *keyboard);

// The keypad dialog: the text line, the digits, "-", "[SPACE]", "◀" (the
// last character away), "전체삭제" (empty), "확인" and "취소". The text line
// takes the physical keyboard and its input method as well.
class KeypadKeyboard : public VirtualKeyboard
{
public:
    QString type(const QPoint &At, const QString &Text) override;
};

// The text after a key of a keypad: "[SPACE]" adds a space, "◀" takes the
// last character away, "전체삭제" empties it, any other key adds its caption.
QString func_KeypadPress(const QString &Text, const QString &Key);
