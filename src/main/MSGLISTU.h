#pragma once
// The message inbox (FRM_MSGLIST, caption "메세지"): the messages that ask the
// user for something (a confirmation, a look at an order or a notice, a typed
// answer), each with up to three action buttons coded in the message. Made
// once by the start-up, hidden when its last row is gone.
#include <QPointer>
#include <QSet>
#include <QString>

#include <optional>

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

    // The selected row (record index) and its message number. The number is
    // what the user chose: rows that come and go before or after it move its
    // record index, never the selection.
    int cxLabel42Tag = -1;
    QString cxLabel42Hint;

    static constexpr int kButtonWidth = 103;

    void FormCreate();
    // Offers a message: adds, selects or removes its row.
    void proc_Add_Msg(TMSG_LIST Msg);
    // Shows a message in the detail panel with its buttons.
    void proc_Select_Msg(TMSG_LIST Msg);
    // The click of any of the three buttons: acts on the message and the
    // action the button showed when it was pressed.
    void cxButton1Click(QPushButton *Sender);
    // Sends an answer ("MG00_02_V01") and, with Row 0 or more, removes the
    // answered message's row when the server answered. ByProgram: the
    // program answered by itself, so its outcome's box leaves the keyboard
    // where the user types. An answer whose reply was lost is told as
    // unknown and keeps its row, marked: another answer to that message
    // goes only when the user says so (the program's own press sends none).
    void proc_Send_Reply(const TMSG_LIST &Answer, int Row, bool ByProgram = false);
    // The user picked a row (click, or the keyboard).
    void CTV_MESSAGECellClick();
    void CTV_MESSAGEFocusedRecordChanged();
    void CBT_PEOPLE_POINT_CLOSEClick();

private:
    // One press of a button: the message, the action and the caption it
    // showed, and the answer typed for that message, all as they were when
    // the button went down.
    struct Press
    {
        QPointer<QPushButton> button;
        QString msgNo;
        QString hint;
        QString caption;
        QString answerText;
        // The program pressed, not the user: its boxes take no keys.
        bool byProgram = false;
    };
    Press pressOf(QPushButton *Button) const;
    void proc_Press(const Press &P);
    // The program's own press of button 1 of a message whose kind begins
    // with "3", once per row, whether or not the message is the one shown.
    void autoPressOnce(const TMSG_LIST &Msg);
    int recordOf(const QString &MsgNo) const;
    void selectRecord(int Record, const TMSG_LIST &Msg);
    // Selects the message of a record (by its latest state).
    void selectRow(int Record);
    // Removes a message's row; the selection stays where the user put it
    // while that message is listed.
    void removeMessage(const QString &MsgNo);
    // After rows went: the selected message keeps the selection; when it
    // went, the row that took its place (or the last row) is selected.
    void followSelection(int FormerRecord);
    void deleteRow(int Record);
    void clearDetail();
    std::optional<Press> m_press;
    // The message and the buttons' captions and actions the bar last showed.
    QStringList m_barShows;
    // Numbers of the messages whose first button was pressed by the program:
    // one automatic press per row until the user picks the row again.
    QSet<QString> m_autoPressed;
    // Numbers of the messages whose answer went out and whose reply was lost:
    // the server may have passed it on.
    QSet<QString> m_replyUnknown;
    bool m_programSelect = false;
    // The selection being made is the user's own (a click or the keyboard).
    bool m_userPick = false;
};

extern TFRM_MSGLIST *FRM_MSGLIST;
