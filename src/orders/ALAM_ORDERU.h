#pragma once
// The new-order confirm popup (FRM_ALAM_ORDER): a store confirms a newly
// received order with the time its delivery takes, or refuses it with a
// reason. Orders of paths "1001" and "1014" refuse themselves when nobody
// answers in time; the popup counts down and keeps sounding. Made on the first
// "접수확인" without an owner and kept.
#include <QDateTime>
#include <QList>

#include "widgets/ButtonBusy.h"
#include "widgets/PopupForm.h"

class QAction;
class QButtonGroup;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QTimer;
class GoodsTree;

class TFRM_ALAM_ORDER : public PopupForm
{
    Q_OBJECT
public:
    explicit TFRM_ALAM_ORDER(QWidget *parent = nullptr);

    QLabel *cxGroupBox1 = nullptr; // the title that drags the window
    QLineEdit *CTE_ORDER_NUM = nullptr;
    QLineEdit *CTE_ACP_TIME = nullptr; // its tool tip keeps the whole order time, the countdown's base
    QPlainTextEdit *CMM_ADDR = nullptr;
    QLineEdit *CTE_DIS = nullptr;
    QLineEdit *CTE_PAY_GUBUN = nullptr;
    QLineEdit *CTE_AMT = nullptr;
    QLineEdit *CTE_WAIT_TIME = nullptr;
    QLabel *cxLabel6 = nullptr;
    QLineEdit *CTE_ORD_ST = nullptr;      // hidden
    QLineEdit *CTE_ORD_NO = nullptr;      // hidden
    QLineEdit *CTE_ORD_PATH_CD = nullptr; // hidden
    GoodsTree *CTL_GOODS = nullptr;
    QPushButton *CBT_30 = nullptr, *CBT_45 = nullptr, *CBT_60 = nullptr, *CBT_70 = nullptr, *CBT_80 = nullptr,
                *CBT_90 = nullptr, *CBT_120 = nullptr;
    QPushButton *CBT_CONFIRM = nullptr;
    QPushButton *cxButton1 = nullptr;
    QPushButton *CBT_CANCEL = nullptr;
    QPushButton *btnClose = nullptr;
    QTimer *TMR_AUTO_CANCEL = nullptr;
    QMenu *PPM_CANCEL = nullptr;

    // Empties every display, the goods and the hidden fields; "30분" down, the timer off.
    void proc_init();
    // Loads an order ("CS01_13_V01") and shows the popup; a popup already
    // showing counts down the order just loaded. Without the order (no reply,
    // none in it) the popup is put away and the failure told.
    void proc_LoadOrder(const QString &OrdNo);
    // One tick of the countdown.
    void TMR_AUTO_CANCELTimer();
    // The minutes of the time button that is down.
    QString func_ArrivalMinutes() const;
    // The reason chosen from PPM_CANCEL, after the question.
    void PPM_CANCELClick(QAction *Item);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void fillOrder(const QStringList &f);
    void addGoodsLine(const QStringList &f);
    void addGoodsChild(const QStringList &f);
    void proc_Send_OrderConfirm(int iStatus, int iReason,
                                ButtonBusy::StartedBy StartedBy = ButtonBusy::StartedBy::User);
    QList<QPushButton *> m_timeButtons;
    QButtonGroup *m_timeGroup = nullptr;
    QWidget *m_times = nullptr;   // the time buttons, off while a request runs
    QWidget *m_actions = nullptr; // the other sending buttons, off while a request runs
    QDateTime dtShowTime;
    bool m_sending = false;
};

extern TFRM_ALAM_ORDER *FRM_ALAM_ORDER;
