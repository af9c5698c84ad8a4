#pragma once
// A user typing a phone number into an intake tab on a real display while
// the program raises message boxes by itself: where the keys went, and which
// boxes came, modal or not.
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

class QLineEdit;
class QWidget;

namespace testing_support {

// An intake tab in a window of its own, as the program holds it in its tabs,
// shown with the keyboard in the customer's telephone; that edit, or null.
QLineEdit *typingInIntake(QWidget &window);

// Runs a function when the program reads the nth key press made on the
// display, whichever of its windows takes it.
class OnKeyPress : public QObject
{
public:
    OnKeyPress(int nth, std::function<void()> then);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int m_left;
    std::function<void()> m_then;
};

// The program's message boxes shown while it is in scope: their texts, and
// the most that stood modal at once.
class MessageBoxWatch : public QObject
{
public:
    explicit MessageBoxWatch(std::function<void()> onFirstShown = {});
    ~MessageBoxWatch() override;

    QStringList texts;
    int mostModalAtOnce = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> m_onFirstShown;
};

// While in scope, the program's own message box in place of the test's
// presenter, and every box it shows answered by Return where the keyboard is
// (the focus widget; the active window when none), as a user's stray Return.
// What each box asked, and the caption of the button the keyboard was on (""
// when it was not on one of the box's buttons). A box Return did not close is
// closed (result 99) after a while, so that the test fails rather than hangs.
class ReturnOnEveryBox : public QObject
{
public:
    ReturnOnEveryBox();
    ~ReturnOnEveryBox() override;

    QStringList texts;
    QStringList keyboardOn;

private:
    void look();
    QPointer<QWidget> m_answered;
    int m_waited = 0;
};

// Types text on the window that has the focus, one key every delayMs, and
// returns once it is all typed and read; false when xdotool failed. A modal
// box would hold this until answered: one left up once all is typed is
// closed, so that a test of that fault fails rather than hangs.
bool typeUnderBoxes(const QString &text, int delayMs);

// What is wrong after typing typed into tel of window while the program
// raised boxes: a digit lost, the keyboard or the active window moved, or
// the last box (of text boxText) not shown above the window; empty when none.
QString keysStayedWithTheBoxAbove(QWidget &window, QLineEdit *tel, const QString &typed, const QString &boxText);

} // namespace testing_support
