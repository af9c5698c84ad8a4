/*
 * Carries out a pay transfer from a popup: proc_Prepare loads one target and the user's balances,
 * then btnPaySendClick checks the entries, sends the request and tells apart no result, a refusal
 * by the server and success. The amount that may be sent is read back from its read-only edit, so
 * the limit applied is the one on screen. proc_Prepare has to run before the popup is shown,
 * because the source and target codes it stores go into the request. The free functions for the
 * PIN, the sender kind and the reply use no form state.
 */
#include "staff/CALC_PAYSENDU.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "foundation/CallProcOutcome.h"
#include "foundation/Money.h"
#include "foundation/OrderCodes.h"
#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl2.h"
#include "staff/CALCULATEU.h"
#include "widgets/AccessName.h"
#include "widgets/ButtonBusy.h"

TFRM_CALC_PAYSEND *FRM_CALC_PAYSEND = nullptr;

namespace {

const QString kI = QStringLiteral("I");
const QString kSendReq = QStringLiteral("CS01_21_V01");
const QString kCashReq = QStringLiteral("CS04_02_V01");
const QString kMoneyFormat = QStringLiteral("#,##0");

} // namespace

// The lower bound 0 keeps an emptied edit acceptable; a missing PIN is refused later by
// func_PaySendError. Parent owns the validator.
QValidator *func_PinValidator(QObject *Parent)
{
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,15}")), Parent);
}

// The fourth character must be 0 and the first decides: 7120 gives 1, 5000 gives 2, 7001 gives an
// empty text. The length test comes first, as at(3) needs four characters.
QString func_PaySendSourceType(const QString &UserTypeCd)
{
    if (UserTypeCd.size() < 4 || UserTypeCd.at(3) != QLatin1Char('0'))
        return QString();
    if (UserTypeCd.at(0) == QLatin1Char('7'))
        return QStringLiteral("1");
    if (UserTypeCd.at(0) == QLatin1Char('5'))
        return QStringLiteral("2");
    return QString();
}

// Amount is written even when the transfer is refused, as 0 if the text cannot be read, so it
// counts only after an empty result. An amount above the limit is told before a missing one: with
// a limit of -500 even 0 is refused as too large.
QString func_PaySendError(const QString &AmountText, const QString &AbleText, const QString &Pin, qint64 &Amount)
{
    // Whole won only: a fraction would be sent as typed and cannot be paid.
    if (!func_TryMoney(QString(AmountText).remove(QLatin1Char(',')), Amount))
        Amount = 0;
    const qint64 able = func_MoneyOr0(QString(AbleText).remove(QLatin1Char(',')));
    if (Amount > able)
        return QStringLiteral("송금금액이 송금가능금액보다 큽니다.");
    if (Amount <= 0)
        return QStringLiteral("송금금액이 없습니다.");
    if (Pin.trimmed().isEmpty())
        return QStringLiteral("PIN번호를 입력하세요.");
    return QString();
}

// True means merely that a result code came; the caller still has to test isSuccess().
bool func_PaySendReplyRead(const TServerReply &Reply, TSendOutcome Outcome, const std::function<void()> &Mend)
{
    // The sender hands on only a reply with its result code.
    if (Reply.valid)
        return true;
    proc_WriteLog(kSendReq + QStringLiteral(" ERR[NO RESULT]"));
    if (Outcome != TSendOutcome::Lost) {
        func_ShowMsg(gLanText[43], kI);
        return false;
    }
    // An empty std::function would throw when called, so this test lets a caller leave Mend out.
    if (Mend)
        Mend();
    proc_TellOutcomeUnknown(QStringLiteral("송금"), QStringLiteral("잔액을 확인한 뒤"));
    return false;
}

// On failure GRP_CASH keeps its former value, so the last known balance can still be shown.
bool func_ReloadOwnCash()
{
    TServerReply reply;
    func_SendRecv(gTcpClient, kCashReq, QStringLiteral("ADM1"),
                  func_JoinVal({gUserInfo.USER_TYPE_CD, gUserInfo.USER_CODE}), QString(), QString(), 30000, reply);
    if (!reply.valid) {
        proc_WriteLog(kCashReq + QStringLiteral(" ERR[NO RESULT]"));
        return false;
    }
    const QJsonArray rows = reply.rows();
    if (!reply.isSuccess() || rows.isEmpty()) {
        proc_WriteLog(kCashReq + QStringLiteral(" is Fail ") + reply.outCode() + QLatin1Char(':') + reply.outMsg());
        return false;
    }
    gUserInfo.GRP_CASH = func_RowCol(rows.first(), 0);
    return true;
}

TFRM_CALC_PAYSEND::TFRM_CALC_PAYSEND()
    : PopupForm(QStringLiteral("FRM_CALC_PAYSEND"), QStringLiteral("페이송금"), QStringLiteral("페이송금"), 360)
{
    auto *form = new QFormLayout;
    body()->addLayout(form);
    // Takes the edit as a reference to the member pointer, so one call both creates the widget and
    // sets the member; the label is returned for the one caption that changes later.
    auto row = [this, form](const QString &caption, QLineEdit *&edit, bool readOnly) {
        edit = new QLineEdit(this);
        edit->setReadOnly(readOnly);
        auto *label = new QLabel(caption, this);
        proc_SetCaptionLabel(label, edit);
        form->addRow(label, edit);
        return label;
    };
    lbGrpNamePaySend = row(QStringLiteral("제휴본사명"), edtPaySendGrpName, true);
    row(QStringLiteral("캐쉬잔액"), edtPaySendCash, true);
    row(QStringLiteral("송금가능금액"), edtPaySendCashAble, true);
    edtPaySendCash->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edtPaySendCashAble->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->addRow(new QLabel(QStringLiteral("송금대상"), this));
    row(QStringLiteral("소속명"), edtPaySendTargetGrpName, true);
    row(QStringLiteral("대상명"), edtPaySendTargetName, true);
    form->addRow(new QLabel(QStringLiteral("입력정보"), this));
    row(QStringLiteral("PIN번호"), edtPaySendPinNo, false);
    edtPaySendPinNo->setMaxLength(15);
    edtPaySendPinNo->setValidator(func_PinValidator(edtPaySendPinNo));
    // A secret: never readable by the accessibility tree.
    edtPaySendPinNo->setEchoMode(QLineEdit::Password);
    row(QStringLiteral("송금금액"), edtPaySendSendAmt, false);
    edtPaySendSendAmt->setMaxLength(50);
    edtPaySendSendAmt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *buttons = new QHBoxLayout;
    btnPaySend = new QPushButton(QStringLiteral("송금"), this);
    btnPaySendCancel = new QPushButton(QStringLiteral("취소"), this);
    buttons->addWidget(btnPaySend);
    buttons->addWidget(btnPaySendCancel);
    body()->addLayout(buttons);
    connect(btnPaySend, &QPushButton::clicked, this, [this] { btnPaySendClick(); });
    connect(btnPaySendCancel, &QPushButton::clicked, this, [this] { btnPaySendCancelClick(); });
}

void TFRM_CALC_PAYSEND::proc_Prepare(const QString &SourceType, const QString &TargetGrpName,
                                     const QString &TargetName, const QString &TargetType, const QString &TargetCode)
{
    FSPSD_SEND_SOURCE_TYPE = SourceType;
    lbGrpNamePaySend->setText(gLanText[SourceType == QLatin1String("1") ? 20 : 18]);
    proc_SetCaptionLabel(lbGrpNamePaySend, edtPaySendGrpName);
    edtPaySendGrpName->setText(gUserInfo.GRP_NAME);
    // The login's amounts (or the last read): not reloaded here.
    proc_ShowBalances();
    edtPaySendTargetGrpName->setText(TargetGrpName);
    edtPaySendTargetName->setText(TargetName);
    // Zero does not pass func_PaySendError, so an amount must be typed; a PIN typed for the
    // previous target does not carry over.
    edtPaySendSendAmt->setText(QStringLiteral("0"));
    edtPaySendPinNo->clear();
    FSPSD_SEND_TARGET_TYPE = TargetType;
    FSPSD_SEND_TARGET_CODE = TargetCode;
}

void TFRM_CALC_PAYSEND::proc_ShowBalances()
{
    const qint64 cash = func_MoneyOr0(gUserInfo.GRP_CASH);
    edtPaySendCash->setText(func_FormatMoney(cash, kMoneyFormat));
    // Balance less deposit: 50,000 with a deposit of 10,000 shows 40,000. The commas are taken out
    // again by func_PaySendError.
    edtPaySendCashAble->setText(func_FormatMoney(func_MoneySubOr0(cash, func_MoneyOr0(gUserInfo.CASH_DEPOSIT)), kMoneyFormat));
}

void TFRM_CALC_PAYSEND::btnPaySendClick()
{
    qint64 amount = 0;
    const QString error =
        func_PaySendError(edtPaySendSendAmt->text(), edtPaySendCashAble->text(), edtPaySendPinNo->text(), amount);
    if (!error.isEmpty()) {
        func_ShowMsg(error, kI);
        return;
    }
    // The parsed amount goes out, not the typed text: 1,000 is sent as 1000.
    const QString val =
        func_JoinVal({edtPaySendPinNo->text().trimmed(), FSPSD_SEND_SOURCE_TYPE, gUserInfo.USER_CODE,
                      FSPSD_SEND_TARGET_TYPE, FSPSD_SEND_TARGET_CODE, TransferKind::PayTransfer,
                      QString::number(amount), QStringLiteral("0")});
    // Down until the reply has been handled: one press, one transfer.
    const ButtonBusy busy(btnPaySend);
    TServerReply reply;
    // NotSent is the start value, so Lost has to be reported by func_SendRecv before the mending
    // step below can run.
    TSendOutcome outcome = TSendOutcome::NotSent;
    func_SendRecv(gTcpClient, kSendReq, QStringLiteral("ADM1"), val, QString(), QString(), 30000, reply, nullptr,
                  &outcome);
    if (!func_PaySendReplyRead(reply, outcome, [this] {
            // The pay may have gone: the balances and the targets' balances
            // read anew show it, and a second transfer needs the PIN again.
            edtPaySendPinNo->clear();
            // If the balance cannot be read, the figures already shown stay.
            if (func_ReloadOwnCash())
                proc_ShowBalances();
            if (FRM_CALCULATE)
                FRM_CALCULATE->proc_ReloadPaySendTarget();
        }))
        return;
    // The popup stays open with its entries, so the user can correct them and send again.
    if (!reply.isSuccess()) {
        const QString failure = reply.outCode() + QLatin1Char(':') + reply.outMsg();
        func_ShowMsg(failure, kI);
        proc_WriteLog(QStringLiteral("btnPaySendClick Result Fail - ") + failure);
        return;
    }
    func_ShowMsg(gLanText[42], kI);
    if (FRM_CALCULATE)
        FRM_CALCULATE->proc_ReloadPaySendTarget();
    // Hidden, not deleted; proc_Prepare fills the same object for the next target.
    hide();
}

void TFRM_CALC_PAYSEND::btnPaySendCancelClick()
{
    hide();
}
