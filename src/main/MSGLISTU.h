#pragma once
// The message inbox (FRM_MSGLIST, caption "메세지"): the messages that ask the
// user for something (a confirmation, a look at an order or a notice, a typed
// answer), each with up to three action buttons coded in the message. Made
// once by the start-up, hidden when its last row is gone.
#include <QSet>
#include <QString>

#include "foundation/ugnl.h"
#include "widgets/PopupForm.h"

class GridView;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TFRM_MSGLIST : public PopupForm
{
    Q_OBJECT
public:
    TFRM_MSGLIST();

    QPushButton *CBT_PEOPLE_POINT_CLOSE = nullptr; // 닫기 (hidden)
    GridView *CTV_MESSAGE = nullptr;
    QGroupBox *cxGroupBox3 = nullptr;
    QLabel *cxLabel42 = nullptr; // 제목
    QLineEdit *CTE_TITLE = nullptr;
    QLineEdit *CTE_GROUP = nullptr;
    QPlainTextEdit *CMM_BODY = nullptr;
    QWidget *cxGroupBox6 = nullptr; // the answer row
    QLineEdit *CTE_SEND_MSG = nullptr;
    QWidget *cxGroupBox4 = nullptr; // the button bar
    QPushButton *cxButton1 = nullptr;
    QLabel *cxLabel1 = nullptr; // separator before button 2
    QPushButton *cxButton2 = nullptr;
    QLabel *cxLabel3 = nullptr; // separator before button 3
    QPushButton *cxButton3 = nullptr;

    // The selected row (record index) and its message number.
    int cxLabel42Tag = -1;
    QString cxLabel42Hint;

    static constexpr int kButtonWidth = 103;

    void FormCreate();
    // Offers a message: adds, selects or removes its row.
    void proc_Add_Msg(TMSG_LIST Msg);
    // Shows a message in the detail panel with its buttons.
    void proc_Select_Msg(TMSG_LIST Msg);
    // The click of any of the three buttons.
    void cxButton1Click(QPushButton *Sender);
    // Sends an answer ("MG00_02_V01") and removes its row when the server answered.
    void proc_Send_Reply(const TMSG_LIST &Answer, int Row);
    // The user picked a row (click, or the keyboard).
    void CTV_MESSAGECellClick();
    void CTV_MESSAGEFocusedRecordChanged();
    void CBT_PEOPLE_POINT_CLOSEClick();

private:
    void selectRecord(int Record, const TMSG_LIST &Msg);
    // Selects the first row as the program does after a row went away.
    void selectFirstRow();
    void deleteRow(int Record);
    void clearDetail();
    // Numbers of the messages whose first button was pressed by the program:
    // one automatic press per row until the user picks the row again.
    QSet<QString> m_autoPressed;
    bool m_programSelect = false;
};

extern TFRM_MSGLIST *FRM_MSGLIST;
