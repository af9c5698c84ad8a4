#pragma once
// The message composer (FRM_SEND_MSG): created hidden and without owner at the
// end of the base-data load and kept until the program ends. Its opener fills
// the message record and empties the boxes; the user types a title and a body
// and sends.
#include <QWidget>

#include "foundation/ugnl.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TFRM_SEND_MSG : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_SEND_MSG(QWidget *parent = nullptr);

    int Tag = 0;
    TMSG_LIST gMsg;        // the record to send; the opener fills all but title and body
    QString gsOrdNo;       // short order number, set by the opener
    QString FPOP_GRP_NAME; // the user's group name, set by the opener

    QLabel *cxGroupBox37 = nullptr;   // title band "메세지"
    QLineEdit *CTE_TITLE = nullptr;   // at most 50 characters
    QPlainTextEdit *CMM_BODY = nullptr; // at most 300 characters
    QPushButton *cxButton1 = nullptr; // "메세지전송"
    QPushButton *cxButton2 = nullptr; // "닫기"

    void FormCreate();
    // Send: checks the title and the body and hands the record to the main
    // window; hides once the message went, else keeps the texts.
    void cxButton1Click();
    // Close: hides the window; the typed texts stay.
    void cxButton2Click();
};

extern TFRM_SEND_MSG *FRM_SEND_MSG;
