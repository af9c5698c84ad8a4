#pragma once
// The attendance day editor (FRM_PPL_ATTEND): the confirmed time, pay and
// memo of one person's working day, opened from the attendance sheet.
#include "widgets/PopupForm.h"

class ImageCombo;
class MoneyEdit;
class QButtonGroup;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The day's pay from a pay amount and the factor picked in the editor: the
// amount times the factor in multiply mode (hourly pay), else the amount
// divided by it; rounded half up to whole won. A factor that is not a number
// counts 0 when multiplying and 1 when dividing; a division by 0 gives 0.
qint64 func_AttendDayPay(qint64 PayAmt, const QString &Factor, bool Multiply);

class TFRM_PPL_ATTEND : public PopupForm
{
    Q_OBJECT
public:
    TFRM_PPL_ATTEND();

    QString sGubun;
    QString sCode;
    QString sDate;
    int iIdx = -1;

    QLineEdit *CTE_DAILYFIXDATE;
    QLineEdit *cxTextEdit2;
    QLineEdit *cxTextEdit1;
    ImageCombo *CICB_DAILYFIX_H;
    ImageCombo *CICB_DAILYFIX_M;
    MoneyEdit *CCE_FIX_PAYAMT;
    ImageCombo *CICB_FIXTYPE;
    QPushButton *CBT_FIXTYPE;
    QPushButton *CBT_FIX_CALCULATE;
    MoneyEdit *CCE_DAILYFIXAMT;
    QLineEdit *CTE_DAILYFIXMEMO;
    QPushButton *CBT_STOCKAMOUNT_APPLY;
    QPushButton *CBT_STOCKAMOUNT_CANCEL;
    // Pay kind 1, 2, 3, 9; calculation 1..4 (월급, 주급, 일급, 시급); payment time 1, 2, 3, 9.
    QRadioButton *CRBT_FIX_PAYTYPE[4];
    QRadioButton *CRBT_FIX_PAYCALTYPE[4];
    QRadioButton *CRBT_FIX_PAYMENT[4];

    // Checks the radio of Value among Values (1, 2, 3, 9 or 1..4) in a
    // group; any other value checks none.
    void proc_SetCondition(QRadioButton *const (&Group)[4], int Value);
    void proc_init();
    void proc_Load_data();
    void CICB_FIXTYPEClick();
    void proc_Save_data();
    void CBT_STOCKAMOUNT_CANCELClick() { hide(); }
    // Multiply mode (hourly pay): CBT_FIXTYPE shows "*".
    bool func_Multiply() const;

private:
    QButtonGroup *m_groups[3];
};

extern TFRM_PPL_ATTEND *FRM_PPL_ATTEND;
