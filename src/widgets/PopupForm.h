#pragma once
// The back office's popups: borderless windows that stay on top, shown
// without being modal. Each is created once, prepared by its own public
// procedure before every showing, and hidden by its close button; only a
// close with Tag 99 (the owner freeing it for good) lets it go.
#include <QWidget>
#include <functional>
#include <utility>

class QAbstractButton;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The window flags of every back-office popup.
inline constexpr Qt::WindowFlags kPopupWindowFlags = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;

// Hands a window's move to the window system; the one place that does it,
// so that a test can see a drag start.
extern std::function<void(QWindow *)> gStartWindowMove;

// Lets a borderless window be dragged by one of its parts: a left press on
// the part hands the move to the window system.
void proc_DragWindowBy(QWidget *Part);
// Lets a floating panel be dragged inside its parent by its title: a move
// with the left button held moves Panel by the mouse's way since the last one.
void proc_DragPanelBy(QWidget *Title, QWidget *Panel);
// Centres a window on the main window (on the screen without one).
void proc_CentreOnMain(QWidget *Window);
// Escape in Window (that no control of it took) presses its "닫기": the
// same slot, with whatever it asks first; nothing while the button is off.
// EvenHidden: a window whose "닫기" is kept out of sight (the message inbox)
// closes by Escape all the same.
void proc_EscapeClicks(QWidget *Window, QAbstractButton *Close, bool EvenHidden = false);
// Escape in Window (that no control of it took) closes it, as the close
// button of its title bar does.
void proc_EscapeCloses(QWidget *Window);

class PopupForm : public QWidget
{
    Q_OBJECT
public:
    int Tag = 0;

    // The title box that drags the window.
    QLabel *CGB_GROUP_POPUP_TITLE = nullptr;

    // Shows the prepared window, centred on the main window, without making it modal.
    void proc_Show();
    // Shows the window where it was, on top, as the program raises it by
    // itself (a feed, the start-up): without taking the keyboard nor closing
    // the menu the user has open. A later proc_Show takes the keyboard again.
    void proc_ShowWithoutActivating();

    // Hidden while it holds the keyboard, it first gives the keyboard to the
    // window that opened it (proc_KeyboardToOwnerBeforeHiding).
    void setVisible(bool visible) override;

protected:
    PopupForm(const QString &name, const QString &caption, const QString &title, int width);
    // The area below the title box where the form puts its controls.
    QVBoxLayout *body() const { return m_body; }
    // The foot row of the body: the action button and "닫기", at the right;
    // Escape presses that "닫기" (as below).
    void addFootButtons(QPushButton *&Action, const QString &ActionText, QPushButton *&Close);
    // A body that holds nothing yet but "닫기", at its bottom right.
    void addCloseFoot(QPushButton *&Close);
    // Centres the window on the main window (on the screen without one).
    void centreOnMain();

    void closeEvent(QCloseEvent *event) override;

private:
    QVBoxLayout *m_body = nullptr;
};

// Frees a popup for good (Tag 99) and empties the global that held it.
template <class Form> void proc_FreePopup(Form *&Global)
{
    Form *form = Global;
    Global = nullptr;
    if (form) {
        form->Tag = 99;
        delete form;
    }
}
