#pragma once
// The pay-transfer popup (FRM_CALC_PAYSEND) of the settlement screen: sends
// pay from the organisation's balance to one target with the PIN.
#include "widgets/PopupForm.h"

class QLineEdit;
class QPushButton;
class QValidator;

// The PIN edits' filter: digits only, at most 15.
QValidator *func_PinValidator(QObject *Parent);
// The sender kind of a transfer: "1" for a head office (user kind 7..0..),
// "2" for a distributor (5..0..), empty when the user may not send pay.
QString func_PaySendSourceType(const QString &UserTypeCd);
// The refusal of a transfer, empty when it may be sent: the amount (whole won;
// "," ignored) against the amount that may be sent, then the PIN. Amount
// takes the amount read.
QString func_PaySendError(const QString &AmountText, const QString &AbleText, const QString &Pin, qint64 &Amount);

struct TServerReply;
// The reply of a transfer ("CS01_21_V01", the settlement's and the intake
// form's): false when no result came, which is logged and told to the user
// as the network failure (whether the pay went is unknown).
bool func_PaySendReplyRead(const TServerReply &Reply);

class TFRM_CALC_PAYSEND : public PopupForm
{
    Q_OBJECT
public:
    TFRM_CALC_PAYSEND();

    QLabel *lbGrpNamePaySend = nullptr;
    QLineEdit *edtPaySendGrpName = nullptr;
    QLineEdit *edtPaySendCash = nullptr;
    QLineEdit *edtPaySendCashAble = nullptr;
    QLineEdit *edtPaySendTargetGrpName = nullptr;
    QLineEdit *edtPaySendTargetName = nullptr;
    QLineEdit *edtPaySendPinNo = nullptr;
    QLineEdit *edtPaySendSendAmt = nullptr;
    QPushButton *btnPaySend = nullptr;
    QPushButton *btnPaySendCancel = nullptr;

    QString FSPSD_SEND_TARGET_CODE;
    QString FSPSD_SEND_TARGET_TYPE;
    QString FSPSD_SEND_SOURCE_TYPE;

    // Fills the popup for one target before it is shown.
    void proc_Prepare(const QString &SourceType, const QString &TargetGrpName, const QString &TargetName,
                      const QString &TargetType, const QString &TargetCode);
    void btnPaySendClick();
    void btnPaySendCancelClick();
};

extern TFRM_CALC_PAYSEND *FRM_CALC_PAYSEND;
