#pragma once
// The pay-transfer popup (FRM_CALC_PAYSEND) of the settlement screen: sends
// pay from the organisation's balance to one target with the PIN.
#include "widgets/PopupForm.h"

#include <functional>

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
enum class TSendOutcome;
// The reply of a transfer ("CS01_21_V01", the settlement's and the intake
// form's): false when no result came, which is logged. One that never went
// out is told as the network failure. One whose reply was lost may have moved
// the money: Mend runs first (the PIN cleared, so that a second transfer is
// typed on purpose, and the balances read again), then the outcome is told as
// unknown in a box that stays until it is closed.
bool func_PaySendReplyRead(const TServerReply &Reply, TSendOutcome Outcome, const std::function<void()> &Mend);
// Reads the user's own cash balance from the server again (CS04_02_V01) into
// gUserInfo.GRP_CASH; false, logged only, when it could not be read.
bool func_ReloadOwnCash();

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
    // The user's balances as the server has them now.
    void proc_ShowBalances();
};

extern TFRM_CALC_PAYSEND *FRM_CALC_PAYSEND;
