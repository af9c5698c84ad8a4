#pragma once
// The message composer (FRM_SEND_MSG): created without owner at the end of the
// base-data load and kept; its caller fills the message record, the user
// writes the title and the body and sends.
#include <QWidget>

#include "foundation/ugnl.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TFRM_SEND_MSG : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_SEND_MSG(QWidget *parent = nullptr);

    int Tag = 0;
    TMSG_LIST MSG;              // the record to send; the caller fills all but title and body
    QLineEdit *edtTitle = nullptr;
    QPlainTextEdit *memContent = nullptr;
    QPushButton *cxButton1 = nullptr; // "메세지전송"

    // Send button: takes the title and body into the record, checks their
    // lengths and sends the record through the main window.
    void cxButton1Click();
};

extern TFRM_SEND_MSG *FRM_SEND_MSG;
