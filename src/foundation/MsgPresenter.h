#pragma once
// The seam between func_ShowMsg and the screen: the program shows a real
// dialog, tests install a presenter that records texts and gives scripted answers.
#include <QString>
#include <QStringList>

struct MsgRequest
{
    QString caption;     // gsTitle
    QString text;
    QString kind;        // "I", "Q" or "E"
    QStringList buttons; // captions, left to right
    int autoCloseMs = 0; // > 0: an information box closes itself after this time
};

class MsgPresenter
{
public:
    virtual ~MsgPresenter() = default;
    // Shows the box modally and gives the modal result (1 first button, 2 second/close).
    virtual int show(const MsgRequest &request) = 0;
};

// The presenter in use; the program's own dialog unless a test installed another.
MsgPresenter *msgPresenter();
// Installs a presenter (not owned); nullptr restores the dialog.
void setMsgPresenter(MsgPresenter *presenter);
