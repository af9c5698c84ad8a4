#pragma once
// The program's message box: the dialog behind func_ShowMsg.
#include <QDialog>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>

#include <functional>

class QPushButton;
class QTimer;

// The message dialog being shown (the newest when boxes are nested); null
// when none is open.
extern QPointer<QDialog> gMsgForm;

class TMessageDlg : public QDialog
{
    Q_OBJECT
public:
    // Buttons stand left to right in the order Yes, No, OK, Cancel, Abort,
    // Retry, Ignore; each ends the dialog with its modal result (OK 1,
    // Cancel 2, Abort 3, Retry 4, Ignore 5, Yes 6, No 7). The first is the
    // default button.
    TMessageDlg(const QString &Msg, QMessageBox::Icon DlgType, QMessageBox::StandardButtons Buttons,
                QWidget *parent = nullptr);
    // A box that goes without having been answered (deleted with the window
    // it belonged to) answers as closed (2), once its deletion is over.
    ~TMessageDlg() override;

    // Who hears the box's answer: Leave runs as it stops being the box in
    // front, then Answer(result) is given it; each once, by answer() or,
    // unanswered, as the box goes.
    void setAnswer(std::function<void()> Leave, std::function<void(int)> Answer)
    {
        m_leave = std::move(Leave);
        m_answer = std::move(Answer);
    }
    void answer(int result);

    const QList<QPushButton *> &buttons() const { return m_buttons; }
    // Makes the button at Index (from the left) the default one, with the
    // keyboard on it.
    void setDefaultButton(int Index);
    // Closes this dialog (result 2) after ms; the timer belongs to the dialog,
    // so a box opened over this one is not touched by it.
    void startAutoClose(int ms);
    QTimer *autoCloseTimer() const { return m_autoClose; }
    // Centres it on the screen of the window it belongs to.
    void centreOnScreen();
    // Shown, it goes on showing over Owner: the window its owner was is going.
    void moveTo(QWidget *Owner);

public slots:
    // The close box: result 2.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QList<QPushButton *> m_buttons;
    int m_escapeResult = 0; // 0: Escape does nothing
    QTimer *m_autoClose = nullptr;
    std::function<void()> m_leave;
    std::function<void(int)> m_answer;
};

// Builds the dialog for Msg with Caption, gives its buttons the captions in
// order, closes an "I" box by itself when the settings ask for it, shows it
// centred and modal, and gives the modal result (2 when closed by the close
// box or by its timer). HelpCtx is kept on the dialog. The box is a child of
// the window in front (windowInFront), so it opens above that window.
// RaisedByProgram: the program raised the box by itself (a timer, a feed, the
// caller-ID line, the server): it is shown without taking the keyboard and
// without waiting (the result is 0); Answered gets the modal result when the
// user closes it. Such a box outlives the window it opened over: when that
// window goes first (a box of the user's closing itself, the login form), the
// box moves to the window in front that is left; with none left it goes, and
// Answered gets 2, as for a box closed without a choice. DefaultButton: the
// button (from the left) that Return presses, with the keyboard on it.
int func_MessageDlgEx(const QString &Caption, const QString &Msg, const QString &Kind, QMessageBox::Icon DlgType,
                      QMessageBox::StandardButtons Buttons, int HelpCtx, const QStringList &ButtonCaptions,
                      bool RaisedByProgram = false, std::function<void(int)> Answered = {}, int DefaultButton = 0);

// The handler of a box's auto-close timer: closes the message dialog that
// owns Sender (result 2), never another box that is open, and stops Sender.
void MyOnTimer(QTimer *Sender);

// Makes func_ShowMsg show this dialog; the program entry calls it once.
void proc_InstallMessageDialog();
