#pragma once
// The seam between func_ShowMsg and the screen: the program shows a real
// dialog, tests install a presenter that records texts and gives scripted answers.
#include <QString>
#include <QStringList>

#include <functional>

struct MsgRequest
{
    QString caption;     // gsTitle
    QString text;
    QString kind;        // "I", "Q" or "E"
    QStringList buttons; // captions, left to right
    int autoCloseMs = 0; // > 0: an information box closes itself after this time
    // The button that Return presses and the keyboard starts on, counted from
    // the left (0: the first).
    int defaultButton = 0;
    // The program raised the box by itself (a timer, a feed, the caller-ID
    // line, the server), not a press of the user: it must not take the
    // keyboard from whatever the user is typing in, nor hold the caller.
    bool raisedByProgram = false;
    // A box raised by the program: gets the result once the user has closed it.
    std::function<void(int)> answered;
};

class MsgPresenter
{
public:
    virtual ~MsgPresenter() = default;
    // Shows the box modally and gives the modal result (1 first button, 2
    // second/close). A box raisedByProgram is shown without taking the
    // keyboard and without waiting: show returns 0 at once, and the result
    // goes to request.answered when the user closes it.
    virtual int show(const MsgRequest &request) = 0;
};

// func_ShowMsg with the button at DefaultButton (from the left) as the default
// one, the keyboard on it: 1 makes Return on a question ("Q") answer 아니오.
int func_ShowMsgDefault(const QString &Msg, const QString &Kind, int DefaultButton);

// The presenter in use; the program's own dialog unless a test installed another.
MsgPresenter *msgPresenter();
// Installs a presenter (not owned); nullptr restores the dialog.
void setMsgPresenter(MsgPresenter *presenter);
