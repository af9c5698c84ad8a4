// The intake form's pay page: the order's recipients and the pay transfer.
#include "intake/ACCEPTU.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "foundation/Money.h"
#include "foundation/OrderCodes.h"
#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl2.h"
#include "staff/CALC_PAYSENDU.h"
#include "widgets/AccessName.h"
#include "widgets/ButtonBusy.h"
#include "widgets/GridView.h"
#include "widgets/MoneyEdit.h"

namespace {

const QString kI = QStringLiteral("I");
const QString kTargetsReq = QStringLiteral("CS01_20_V02");
const QString kSendReq = QStringLiteral("CS01_21_V01");
// proc_Send_Pay_Click compares the refusal with this very text to tell an exceeded limit from the
// other refusals, so func_PayTransferRefusal has to return this constant and not a similar
// wording.
const QString kOverLimit = QStringLiteral("송금가능액을 초과했습니다.");

// The values serve as column indexes of CTV_SEND_CASH, so they must follow the order of the
// addColumn calls in buildPayTransfer. A column put in between shifts every later one.
enum PayColumn { kId, kSide, kName, kTel, kRelation };

} // namespace

// Gives the first refusal found, in the order recipient, amount, PIN, limit; an empty text lets
// the transfer go. Focus names the field to correct: 1 the amount, 2 the PIN, 0 neither.
QString func_PayTransferRefusal(const QString &RecipientId, qint64 Amount, const QString &Pin, qint64 Sendable,
                                int &Focus)
{
    Focus = 0;
    if (RecipientId.trimmed().isEmpty())
        return QStringLiteral("받을자를 선택하세요");
    // A negative amount would take pay from the recipient: no amount either.
    if (Amount <= 0) {
        Focus = 1;
        return QStringLiteral("송금액을 입력하세요");
    }
    if (Pin.trimmed().isEmpty()) {
        Focus = 2;
        return QStringLiteral("PIN번호를 입력하세요");
    }
    // Exactly the sendable sum may go: with 50000 sendable, 50000 leaves 0 and passes, while 50001
    // leaves -1 and is refused. A sendable sum of zero or less refuses every amount that gets this
    // far.
    if (Sendable - Amount < 0) {
        Focus = 1;
        return kOverLimit;
    }
    return QString();
}

// Takes the deposit and then CASH_OSTD off GRP_CASH: 100000 with 30000 and 20000 gives 50000. It
// works on gUserInfo as it stands and asks the server nothing, so the result is only as fresh as
// those fields.
qint64 func_PaySendable()
{
    return func_MoneySubOr0(func_MoneySubOr0(func_MoneyOr0(gUserInfo.GRP_CASH), func_MoneyOr0(gUserInfo.CASH_DEPOSIT)),
                            func_MoneyOr0(gUserInfo.CASH_OSTD));
}

QString func_PayTransferVal(const QString &Pin, int Relation, const QString &RecipientId, qint64 Amount,
                            const QString &OrdNo)
{
    // A branch sends from its branch, a head office from the head office;
    // other users send without a sender and the server decides.
    QString kind;
    QString code;
    const QString userType = gUserInfo.USER_TYPE_CD;
    // Only the first character of the user type decides. For a user who is neither, kind and code
    // stay empty but still take their places in the list, so the fields after them do not move.
    if (userType.startsWith(QLatin1Char('5'))) {
        kind = QStringLiteral("2");
        code = gUserInfo.BR;
    } else if (userType.startsWith(QLatin1Char('7'))) {
        kind = QStringLiteral("1");
        code = gUserInfo.HD;
    }
    return func_JoinVal({Pin, kind, code, QString::number(Relation), RecipientId, TransferKind::PayTransfer,
                         QString::number(Amount), OrdNo});
}

void TFRM_ACCEPT::buildPayTransfer(QFormLayout *payLayout)
{
    cxCurrencyEdit2->setReadOnly(true);
    cxCurrencyEdit3->setReadOnly(true);
    // The recipient's number and relation are kept on this field beside the name, so the name may
    // change only through proc_Set_Pay_Target and proc_Clear_Pay_Input, never by typing.
    cxTextEdit4->setReadOnly(true);
    for (MoneyEdit *edit : {cxCurrencyEdit1, cxCurrencyEdit2, cxCurrencyEdit3})
        edit->setDisplayFormat(QStringLiteral(",0"));
    CTV_SEND_CASH = new GridView(cxTabSheet9);
    CTV_SEND_CASH->setObjectName(QStringLiteral("CTV_SEND_CASH"));
    proc_SetAccessName(CTV_SEND_CASH, QStringLiteral("페이받을자 목록"));
    CTV_SEND_CASH->addColumn(QStringLiteral("ID"), QStringLiteral("ID"));
    CTV_SEND_CASH->addColumn(QStringLiteral("SIDE"), QStringLiteral("구분"));
    CTV_SEND_CASH->addColumn(QStringLiteral("NAME"), QStringLiteral("받을자"));
    CTV_SEND_CASH->addColumn(QStringLiteral("TEL"), QStringLiteral("전화번호"));
    CTV_SEND_CASH->addColumn(QStringLiteral("RELATION"), QStringLiteral("관계"));
    // Hidden from the user but still filled: proc_Set_Pay_Target takes the recipient's number from
    // this column.
    CTV_SEND_CASH->setColumnVisible(QStringLiteral("ID"), false);
    GridModel *model = CTV_SEND_CASH->gridModel();
    model->setColumnItems(kSide, {{QStringLiteral("0"), QStringLiteral("발주")},
                                  {QStringLiteral("1"), QStringLiteral("수주")},
                                  {QStringLiteral("2"), QStringLiteral("고객")}});
    // The records hold the codes and these are their captions. The code of the chosen row later
    // goes out with the transfer, "4" as the number 4.
    model->setColumnItems(kRelation, {{QStringLiteral("1"), QStringLiteral("제휴본사")},
                                      {QStringLiteral("2"), QStringLiteral("총판")},
                                      {QStringLiteral("3"), QStringLiteral("가맹점")},
                                      {QStringLiteral("4"), QStringLiteral("배송원")},
                                      {QStringLiteral("5"), QStringLiteral("고객")}});
    // Below the balances, above the chosen recipient.
    payLayout->insertRow(2, CTV_SEND_CASH);
    cxButton29 = new QPushButton(QStringLiteral("송금하기"), cxTabSheet9);
    cxButton29->setObjectName(QStringLiteral("cxButton29"));
    payLayout->addRow(cxButton29);
    connect(CTV_SEND_CASH, &GridView::cellClicked, this, [this] { proc_Set_Pay_Target(); });
    connect(cxButton29, &QPushButton::clicked, this, &TFRM_ACCEPT::proc_Send_Pay_Click);
}

// Fetches the recipients of the order now in CTE_ORD_NO. One callback empties the list, the other
// appends the rows of a page, so several pages add up in one list.
void TFRM_ACCEPT::proc_Load_Pay_Targets()
{
    const TReplyPages pages = func_SendRecvReplies(gTcpClient, kTargetsReq, QStringLiteral("ADM1"),
                                                   func_JoinVal({CTE_ORD_NO->text()}), QStringLiteral("3000"), 30000);
    GridModel *model = CTV_SEND_CASH->gridModel();
    model->beginUpdate();
    func_ReadListPages(
        kTargetsReq, pages,
        [this, model] {
            model->clearRecords();
            cxButton29->setEnabled(gUserInfo.HDBR_MASTER_YN);
        },
        [model](const TServerReply &page) {
            for (const QJsonValue &row : page.rows(1)) {
                // The reply's columns come in another order than the grid's: relation, number,
                // name, telephone, side.
                const QString relation = func_RowCol(row, 0);
                QString name = func_RowCol(row, 2);
                if (relation == QLatin1String("5") && name.trimmed().isEmpty())
                    name = QStringLiteral("고객");
                const int r = model->appendRecord();
                model->setValue(r, kId, func_RowCol(row, 1));
                model->setValue(r, kSide, func_RowCol(row, 4));
                model->setValue(r, kName, name);
                model->setValue(r, kTel, func_PhoneMask(func_RowCol(row, 3), 0));
                model->setValue(r, kRelation, relation);
            }
        });
    model->endUpdate();
}

// The tooltip and the tag must go together with the visible name: a number left in the tooltip
// would still pass as a chosen recipient in func_PayTransferRefusal.
void TFRM_ACCEPT::proc_Clear_Pay_Input()
{
    CTV_SEND_CASH->gridModel()->clearRecords();
    cxTextEdit4->clear();
    cxTextEdit4->setToolTip(QString());
    cxTextEdit4_Tag = 0;
    cxTextEdit3->clear();
    cxCurrencyEdit1->setValue(0);
}

// Copies the focused row into cxTextEdit4: the name as text, the number as tooltip, the relation
// in cxTextEdit4_Tag. The transfer reads these copies and not the grid, so reloading the list does
// not change the chosen recipient.
void TFRM_ACCEPT::proc_Set_Pay_Target()
{
    const int record = CTV_SEND_CASH->focusedRecord();
    // Without a focused row the recipient chosen before stays.
    if (record < 0)
        return;
    const GridModel *model = CTV_SEND_CASH->gridModel();
    cxTextEdit4->setText(model->value(record, kName).toString());
    cxTextEdit4->setToolTip(model->value(record, kId).toString());
    cxTextEdit4_Tag = func_IntOr(model->value(record, kRelation).toString(), 0);
    cxCurrencyEdit1->setFocus();
}

void TFRM_ACCEPT::proc_Send_Pay_Click()
{
    int focus = 0;
    const QString refusal = func_PayTransferRefusal(cxTextEdit4->toolTip(), cxCurrencyEdit1->value(),
                                                    cxTextEdit3->text(), func_PaySendable(), focus);
    if (!refusal.isEmpty()) {
        // The balances may have changed since the store was set.
        if (refusal == kOverLimit)
            proc_Set_Pay_Balances();
        // The focus is set after the message, so that the user can correct the field at once. A
        // missing recipient moves it nowhere.
        func_ShowMsg(refusal, kI);
        if (focus == 1)
            cxCurrencyEdit1->setFocus();
        else if (focus == 2)
            cxTextEdit3->setFocus();
        return;
    }
    func_Send_Pay();
}

// Gives 1 only when the server reports success. A 0 does not prove that no pay went: it also
// covers a reply that never came back.
int TFRM_ACCEPT::func_Send_Pay()
{
    const QString val = func_PayTransferVal(cxTextEdit3->text(), cxTextEdit4_Tag, cxTextEdit4->toolTip(),
                                            cxCurrencyEdit1->value(), CTE_ORD_NO->text());
    // Down until the reply has been handled: one press, one transfer.
    const ButtonBusy busy(cxButton29);
    TServerReply reply;
    TSendOutcome outcome = TSendOutcome::NotSent;
    func_SendRecv(gTcpClient, kSendReq, QStringLiteral("ADM1"), val, QString(), QString(), 30000, reply, nullptr,
                  &outcome);
    // On false there is no answer to judge, so the function ends before reply is looked at.
    if (!func_PaySendReplyRead(reply, outcome, [this] {
            // The pay may have gone: the balances and the recipients read
            // anew, and a second transfer needs the PIN typed again.
            cxTextEdit3->clear();
            func_ReloadOwnCash();
            proc_Set_Pay_Balances();
            proc_Load_Pay_Targets();
        }))
        return 0;
    if (reply.isSuccess()) {
        func_ShowMsg(gLanText[2], kI);
        return 1;
    }
    // The server's refusal leaves recipient, amount and PIN as entered.
    func_ShowMsg(gLanText[0] + QStringLiteral("\n") + reply.outMsg(), kI);
    return 0;
}
