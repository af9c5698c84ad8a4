// The settlement screen's money paths: the withdrawal panel over the cash
// tab and the pay-transfer tab that opens the transfer popup.
#include "staff/CALCULATEU.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "foundation/Money.h"
#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl2.h"
#include "staff/CALC_PAYSENDU.h"
#include "widgets/AccessName.h"
#include "widgets/ButtonBusy.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"
#include "widgets/WidgetFillers.h"

namespace {

const QString kI = QStringLiteral("I");
const QString kInfoReq = QStringLiteral("CS04_02_V01");
const QString kWithdrawReq = QStringLiteral("CS04_03_V01");
const QString kGroupStoresReq = QStringLiteral("CS06_01_V01");
const QString kTargetsReq = QStringLiteral("CS06_02_V01");
// Shown when a withdrawal ends without a reply. It must not read as a failure, because the money
// may already have left the account.
const QString kWithdrawUnknown = func_OutcomeUnknownText(QStringLiteral("출금"), QStringLiteral("잔액을 확인한 뒤"));

} // namespace

// The first check that fails decides the text, so the user is told one thing at a time. Amount can
// already be filled when a later check refuses, so a caller must go by the returned text and not
// by Amount.
QString func_WithdrawalError(const QString &Pin, const QString &AmountText, const QString &AbleText,
                             const QString &BankName, const QString &Account, const QString &Holder,
                             qint64 &Amount)
{
    // A PIN of spaces alone counts as missing. This return comes before the amount is read, so
    // Amount then keeps whatever the caller put in it.
    if (Pin.trimmed().isEmpty())
        return QStringLiteral("PIN NO를 입력해주세요");
    // Plain digits only: a separator or a fraction counts as no amount.
    if (!func_TryMoney(AmountText.trimmed(), Amount))
        Amount = 0;
    // One test covers unreadable text, a negative number and the "0" that CBT_WITHDRAWALClick puts
    // in the field.
    if (Amount <= 0)
        return QStringLiteral("출금액을 입력하여 주세요!");
    // The withdrawable amount is display text and may carry thousands separators, so "120,000" is
    // read as 120000. The typed amount gets no such treatment. The copy is needed because remove()
    // changes the string it is called on.
    const qint64 able = func_MoneyOr0(QString(AbleText).remove(QLatin1Char(',')));
    if (able <= 0)
        return QStringLiteral("출금가능 금액이 없습니다.");
    // The whole withdrawable amount may be taken: with 120000 available, 120000 passes and 120001
    // is refused.
    if (Amount > able)
        return QStringLiteral("출금금액이 출금가능금액보다 큽니다.");
    // The caller passes an empty name when no bank is selected, which is how a missing bank is
    // caught here.
    if (BankName.isEmpty())
        return QStringLiteral("출금은행정보가 없습니다.");
    if (Account.trimmed().isEmpty())
        return QStringLiteral("출금계좌정보가 없습니다.");
    if (Holder.trimmed().isEmpty())
        return QStringLiteral("출금계좌의 예금주정보가 없습니다.");
    return QString();
}

// Builds the panel hidden, as a child of CTS_CALCULATE0, which must therefore exist already. The
// account fields are read-only or disabled because they are filled from the server's reply; the
// user types only the PIN and the amount. The panel is returned so that the caller can place it.
QWidget *TFRM_CALCULATE::buildWithdrawalPanel()
{
    CGB_WITHDRAWAL = new QGroupBox(QStringLiteral("캐쉬 출금"), CTS_CALCULATE0);
    CGB_WITHDRAWAL->setObjectName(QStringLiteral("CGB_WITHDRAWAL"));
    auto *form = new QFormLayout(CGB_WITHDRAWAL);
    // Adds one captioned line and ties the caption to its field. The label is returned because one
    // caption, lbGrpNameCashOut, is kept as a member; the other calls ignore it.
    auto row = [this, form](const QString &caption, QWidget *field) {
        auto *label = new QLabel(caption, CGB_WITHDRAWAL);
        proc_SetCaptionLabel(label, field);
        form->addRow(label, field);
        return label;
    };
    auto readOnly = [this](bool rightAligned) {
        auto *edit = new QLineEdit(CGB_WITHDRAWAL);
        edit->setReadOnly(true);
        if (rightAligned)
            edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return edit;
    };
    CTE_STOCK_NAME1 = readOnly(false);
    lbGrpNameCashOut = row(QStringLiteral("제휴본사명"), CTE_STOCK_NAME1);
    CTE_NOW_CASH1 = readOnly(true);
    row(QStringLiteral("캐쉬잔액"), CTE_NOW_CASH1);
    CTE_NOW_CASH2 = readOnly(true);
    row(QStringLiteral("출금가능금액"), CTE_NOW_CASH2);
    form->addRow(new QLabel(QStringLiteral("내계좌 정보"), CGB_WITHDRAWAL));
    CICB_BANK = new ImageCombo(CGB_WITHDRAWAL);
    // The bank, account and holder are sent back with the withdrawal, so they are locked to what
    // CBT_WITHDRAWALClick loaded.
    CICB_BANK->setEnabled(false);
    row(QStringLiteral("은행명"), CICB_BANK);
    CTE_BANK_ACC = new QLineEdit(CGB_WITHDRAWAL);
    CTE_BANK_ACC->setEnabled(false);
    row(QStringLiteral("계좌번호"), CTE_BANK_ACC);
    CTE_ACCOUNT_OWNER = new QLineEdit(CGB_WITHDRAWAL);
    CTE_ACCOUNT_OWNER->setEnabled(false);
    row(QStringLiteral("예금주"), CTE_ACCOUNT_OWNER);
    form->addRow(new QLabel(QStringLiteral("출금 정보"), CGB_WITHDRAWAL));
    CTE_WITHDRAWAL_PINNO = new QLineEdit(CGB_WITHDRAWAL);
    CTE_WITHDRAWAL_PINNO->setMaxLength(15);
    // The validator is created with the edit as its parent, so it is deleted together with it.
    CTE_WITHDRAWAL_PINNO->setValidator(func_PinValidator(CTE_WITHDRAWAL_PINNO));
    // A secret: never readable by the accessibility tree.
    CTE_WITHDRAWAL_PINNO->setEchoMode(QLineEdit::Password);
    row(QStringLiteral("PIN번호"), CTE_WITHDRAWAL_PINNO);
    CTE_WITHDRAWAL_AMT = new QLineEdit(CGB_WITHDRAWAL);
    // No validator is set here, so other text than digits can be typed; func_WithdrawalError
    // judges it when the button is pressed.
    CTE_WITHDRAWAL_AMT->setMaxLength(50);
    CTE_WITHDRAWAL_AMT->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row(QStringLiteral("출금금액"), CTE_WITHDRAWAL_AMT);
    auto *buttons = new QHBoxLayout;
    CBT_PAY_WITHDRAWAL = new QPushButton(QStringLiteral("출금"), CGB_WITHDRAWAL);
    CBT_PAY_CANCEL = new QPushButton(QStringLiteral("취소"), CGB_WITHDRAWAL);
    buttons->addWidget(CBT_PAY_WITHDRAWAL);
    buttons->addWidget(CBT_PAY_CANCEL);
    form->addRow(buttons);
    CGB_WITHDRAWAL->hide();
    connect(CBT_PAY_WITHDRAWAL, &QPushButton::clicked, this, [this] { CBT_PAY_WITHDRAWALClick(); });
    connect(CBT_PAY_CANCEL, &QPushButton::clicked, this, [this] { CBT_PAY_CANCELClick(); });
    return CGB_WITHDRAWAL;
}

// Reads the user's balance and account from the server and opens the panel with them. It serves
// the button and is also called by CBT_PAY_WITHDRAWALClick when a withdrawal had no reply. Both
// failure paths return before any field is touched, so an open panel stays open with its earlier
// contents.
void TFRM_CALCULATE::CBT_WITHDRAWALClick()
{
    TServerReply reply;
    func_SendRecv(gTcpClient, kInfoReq, QStringLiteral("ADM1"),
                  func_JoinVal({gUserInfo.USER_TYPE_CD, gUserInfo.USER_CODE}), QString(), QString(), 30000, reply);
    // Tested ahead of isSuccess() because without a valid reply there is no server code or message
    // to show, only the general text.
    if (!reply.valid) {
        proc_WriteLog(kInfoReq + QStringLiteral(" ERR[NO RESULT]"));
        func_ShowMsg(gLanText[43], kI);
        return;
    }
    if (!reply.isSuccess()) {
        const QString failure = reply.outCode() + QLatin1Char(':') + reply.outMsg();
        proc_WriteLog(kInfoReq + QStringLiteral(" is Fail ") + failure);
        func_ShowMsg(failure, kI);
        return;
    }
    // Stays false when the server answers with success but no row; the panel is then hidden, as
    // there is no account to withdraw to.
    bool read = false;
    // Drops the earlier bank first, so that it does not stay selected when the reply has no row.
    CICB_BANK->setCurrentIndex(-1);
    const QJsonArray rows = reply.rows();
    // Only the first row counts. Columns are taken by position: 0 is the balance, 3 the
    // withdrawable amount, and 4 to 6 the bank, account and holder. A change in the reply's column
    // order must be followed here.
    if (!rows.isEmpty()) {
        const QJsonValue row = rows.first();
        CTE_NOW_CASH1->setText(func_RowCol(row, 0));
        CTE_NOW_CASH2->setText(func_RowCol(row, 3));
        CICB_BANK->setValue(func_RowCol(row, 4));
        CTE_BANK_ACC->setText(func_RowCol(row, 5));
        CTE_ACCOUNT_OWNER->setText(func_RowCol(row, 6));
        read = true;
    }
    // The amount and PIN start afresh at every successful load. "0" is refused by
    // func_WithdrawalError, so an amount has to be typed before anything can be sent.
    CTE_WITHDRAWAL_AMT->setText(QStringLiteral("0"));
    CTE_WITHDRAWAL_PINNO->clear();
    CGB_WITHDRAWAL->setVisible(read);
}

// Checks the fields, sends the withdrawal and acts on the result: no reply reloads the panel,
// success closes it, and any other result leaves it open with its entries.
void TFRM_CALCULATE::CBT_PAY_WITHDRAWALClick()
{
    qint64 amount = 0;
    // The description is asked for only when an entry is selected; otherwise an empty name goes in
    // and the bank check refuses.
    const QString error =
        func_WithdrawalError(CTE_WITHDRAWAL_PINNO->text(), CTE_WITHDRAWAL_AMT->text(), CTE_NOW_CASH2->text(),
                             CICB_BANK->currentIndex() < 0 ? QString() : CICB_BANK->description(),
                             CTE_BANK_ACC->text(), CTE_ACCOUNT_OWNER->text(), amount);
    if (!error.isEmpty()) {
        func_ShowMsg(error, kI);
        return;
    }
    // Only the first character of the user type matters. Types other than 5 and 7 leave here
    // without a message and nothing is sent.
    const QString kind = gUserInfo.USER_TYPE_CD.str().left(1);
    if (kind != QLatin1String("7") && kind != QLatin1String("5"))
        return;
    // The values are joined by position, so their order is part of the request. The amount goes as
    // the number that was checked, not as the typed text, and the bank as the combo's value rather
    // than the name shown. The sixth value is "1" for user type 7 and "2" for type 5.
    const QString val = func_JoinVal({CTE_WITHDRAWAL_PINNO->text().trimmed(), QString::number(amount),
                                      CICB_BANK->value(), CTE_BANK_ACC->text().trimmed(),
                                      CTE_ACCOUNT_OWNER->text().trimmed(),
                                      kind == QLatin1String("7") ? QStringLiteral("1") : QStringLiteral("2"),
                                      gUserInfo.USER_CODE, QStringLiteral("0")});
    QString result;
    {
        // Down until the reply has been handled: one press, one withdrawal.
        const ButtonBusy busy(CBT_PAY_WITHDRAWAL);
        // The result is a code followed by gsSep, and the tests below include the separator so
        // that a longer code starting with the same digits cannot match.
        func_CallProc(gTcpClient, kWithdrawReq, QStringLiteral("ADM1"), gLanText[4], gLanText[0], val, 1, result);
        // Without a reply the money may have gone: the PIN is asked again and
        // the balance read anew, so that the user sees it before another press.
        if (result.startsWith(QStringLiteral("999") + gsSep)) {
            // Cleared here as well because CBT_WITHDRAWALClick clears the PIN only when its own
            // request succeeds, and the connection may still be down.
            CTE_WITHDRAWAL_PINNO->clear();
            CBT_WITHDRAWALClick();
            // A box that stays (not one that closes by itself) until it is read.
            func_ShowMsg(kWithdrawUnknown, QStringLiteral("E"));
        }
        // The panel closes while the button is still held: a second press
        // made during the withdrawal must not reach what lies beneath it.
        if (result == QStringLiteral("1") + gsSep)
            CGB_WITHDRAWAL->hide();
    }
}

void TFRM_CALCULATE::CBT_PAY_CANCELClick()
{
    // Nothing is reset here; the next CBT_WITHDRAWALClick sets the amount and PIN anew before it
    // shows the panel.
    CGB_WITHDRAWAL->hide();
}

// ---- pay transfer ------------------------------------------------------------------

void TFRM_CALCULATE::buildPaySendTab()
{
    auto *page = new QVBoxLayout(tsPaySend);
    auto *bar = new QHBoxLayout;
    page->addLayout(bar);
    lbPaySendGrpNM = new QLabel(QStringLiteral("제휴본사명"), tsPaySend);
    edtPaySendGrpNM = new QLineEdit(tsPaySend);
    edtPaySendGrpNM->setReadOnly(true);
    proc_SetCaptionLabel(lbPaySendGrpNM, edtPaySendGrpNM);
    auto *kindLabel = new QLabel(QStringLiteral("대상구분"), tsPaySend);
    // The radios get neither caption nor Tag here, since both depend on the user type and are set
    // by proc_init. Sharing one parent makes them exclusive: checking one unchecks the others.
    radPaySendTarget1 = new QRadioButton(tsPaySend);
    radPaySendTarget2 = new QRadioButton(tsPaySend);
    radPaySendTarget3 = new QRadioButton(tsPaySend);
    radPaySendTarget4 = new QRadioButton(tsPaySend);
    auto *targetLabel = new QLabel(QStringLiteral("송금대상"), tsPaySend);
    edtPaySendTargetNM = new QLineEdit(tsPaySend);
    edtPaySendTargetNM->setReadOnly(true);
    proc_SetCaptionLabel(targetLabel, edtPaySendTargetNM);
    auto *wordLabel = new QLabel(QStringLiteral("대상검색어"), tsPaySend);
    edtTargetSearchWord = new QLineEdit(tsPaySend);
    proc_SetCaptionLabel(wordLabel, edtTargetSearchWord);
    btnPaySendSearch = new QPushButton(QStringLiteral("검색"), tsPaySend);
    btnPaySend = new QPushButton(QStringLiteral("송금"), tsPaySend);
    for (QWidget *w : std::initializer_list<QWidget *>{lbPaySendGrpNM, edtPaySendGrpNM, kindLabel, radPaySendTarget1,
                                                       radPaySendTarget2, radPaySendTarget3, radPaySendTarget4,
                                                       targetLabel, edtPaySendTargetNM, wordLabel,
                                                       edtTargetSearchWord, btnPaySendSearch, btnPaySend})
        bar->addWidget(w);
    bar->addStretch();

    cxGridPaySendTarget = new GridView(tsPaySend);
    proc_SetAccessName(cxGridPaySendTarget, QStringLiteral("송금대상 목록"));
    page->addWidget(cxGridPaySendTarget);
    GridModel *m = cxGridPaySendTarget->gridModel();
    cxGridPaySendTarget->addColumn("GPS_NO", QStringLiteral("순번"));
    cxGridPaySendTarget->addColumn("GPS_GRP_NM", QStringLiteral("소속명"));
    cxGridPaySendTarget->addColumn("GPS_TARGET_NM", QStringLiteral("대상명"));
    cxGridPaySendTarget->addColumn("GPS_TARGET_CD", QStringLiteral("대상코드"));
    // Has no caption because it is hidden below. It carries the kind of each target, which
    // btnPaySendClick hands to the transfer popup.
    cxGridPaySendTarget->addColumn("GPS_TARGET_TYPE");
    m->setColumnItems(cxGridPaySendTarget->addColumn("GPS_TARGET_STATUS", QStringLiteral("대상상태")),
                      {{QStringLiteral("1"), QStringLiteral("정상")},
                       {QStringLiteral("2"), QStringLiteral("정지")},
                       {QStringLiteral("9"), QStringLiteral("캐쉬부족")},
                       {QStringLiteral("3"), QStringLiteral("퇴직")},
                       {QStringLiteral("0"), QStringLiteral("삭제")}});
    m->setColumnAlignment(cxGridPaySendTarget->addColumn("GPS_TARGET_CASH", QStringLiteral("대상잔액")),
                          Qt::AlignRight | Qt::AlignVCenter);
    cxGridPaySendTarget->setColumnVisible("GPS_NO", false);
    cxGridPaySendTarget->setColumnVisible("GPS_TARGET_TYPE", false);
    cxGridPaySendTarget->setEditTriggers(QAbstractItemView::NoEditTriggers);

    // The Tag is read at the moment of the click, not when connecting, because proc_init sets it
    // later. The clicked signal comes from the user only; setChecked() does not raise it.
    for (QRadioButton *radio : {radPaySendTarget1, radPaySendTarget2, radPaySendTarget3, radPaySendTarget4})
        connect(radio, &QRadioButton::clicked, this,
                [this, radio] { radPaySendTarget1Click(radio->property("Tag").toInt()); });
    connect(btnPaySendSearch, &QPushButton::clicked, this, [this] { proc_FilterPaySendTarget(); });
    connect(edtTargetSearchWord, &QLineEdit::returnPressed, this, [this] { proc_FilterPaySendTarget(); });
    // This is bound to the selection model the view has now. Setting another model on the view
    // would replace the selection model, and the chosen target would no longer follow the focus.
    connect(cxGridPaySendTarget->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { cxGridPaySendTargetFocusedRecordChanged(); });
    connect(btnPaySend, &QPushButton::clicked, this, [this] { btnPaySendClick(); });
}

// Fits the screen to the logged-in user: fills the bank list, gives the radios their captions and
// Tags, and loads the first target list. The widgets of the withdrawal panel and the pay-transfer
// tab must have been built before.
void TFRM_CALCULATE::proc_init()
{
    proc_SetGoodsCombo(CICB_BANK, QStringLiteral("BT"), QString(), false);
    // No bank is preselected, so the bank check refuses until an account has been loaded.
    CICB_BANK->setCurrentIndex(-1);

    const QString kind = gUserInfo.USER_TYPE_CD.str().left(1);
    struct RadioSet
    {
        const char *caption;
        int tag;
    };
    // The position in the list decides the radio. User type 5 gets four entries and type 7 three,
    // so for type 7 the fourth radio is hidden with Tag 0; for other types the list stays empty.
    QList<RadioSet> set;
    if (kind == QLatin1String("5"))
        set = {{"내소속제휴본사", 1}, {"내소속가맹점", 2}, {"배송그룹가맹점", 3}, {"내소속배송원", 4}};
    else if (kind == QLatin1String("7"))
        set = {{"내소속총판", 11}, {"내소속가맹점", 12}, {"내소속배송원", 13}};
    const QList<QRadioButton *> radios{radPaySendTarget1, radPaySendTarget2, radPaySendTarget3, radPaySendTarget4};
    for (int i = 0; i < radios.size(); ++i) {
        radios[i]->setVisible(i < set.size());
        radios[i]->setText(i < set.size() ? QString::fromUtf8(set[i].caption) : QString());
        radios[i]->setProperty("Tag", i < set.size() ? set[i].tag : 0);
    }
    edtPaySendTargetNM->clear();
    // A user type without targets loses the tab, and no list is requested. The tab is only made
    // invisible, so the page and its widgets still exist and their indexes do not shift.
    if (set.isEmpty()) {
        CPC_CALCULATE->setTabVisible(CPC_CALCULATE->indexOf(tsPaySend), false);
        return;
    }
    // setChecked() does not raise clicked, so the list is loaded by a direct call, with Tag 1 for
    // user type 5 and 11 for type 7.
    radPaySendTarget1->setChecked(true);
    radPaySendTarget1Click(set.first().tag);
}

// Turns a radio's Tag into a request. Tags of the two user types that mean the same kind share a
// case: 2 and 12 both ask for kind "3", 4 and 13 for kind "4". Only Tag 3 uses a request of its
// own.
void TFRM_CALCULATE::radPaySendTarget1Click(int Tag)
{
    switch (Tag) {
    case 1:
        proc_LoadPaySendTarget(QStringLiteral("1"));
        break;
    case 2:
    case 12:
        proc_LoadPaySendTarget(QStringLiteral("3"));
        break;
    case 3:
        proc_LoadPaySendTargetGrp();
        break;
    case 4:
    case 13:
        proc_LoadPaySendTarget(QStringLiteral("4"));
        break;
    case 11:
        proc_LoadPaySendTarget(QStringLiteral("2"));
        break;
    // Reached by Tag 0, which proc_init gives to radios without an entry.
    default:
        break;
    }
}

void TFRM_CALCULATE::proc_ReloadPaySendTarget()
{
    // Hidden radios are never checked by proc_init, so for a user type without targets the loop
    // ends and nothing is loaded.
    for (QRadioButton *radio : {radPaySendTarget1, radPaySendTarget2, radPaySendTarget3, radPaySendTarget4})
        if (radio->isChecked()) {
            radPaySendTarget1Click(radio->property("Tag").toInt());
            return;
        }
}

namespace {

// Reads a target list into the grid; Kind goes with every row.
void readTargets(TFRM_CALCULATE *screen, const QString &ReqNum, const QString &Val, const QString &Kind)
{
    GridModel *m = screen->cxGridPaySendTarget->gridModel();
    // Emptied before the request, so a failed load leaves no targets of the earlier kind to be
    // picked for a transfer.
    m->clearRecords();
    const TReplyPages pages =
        func_SendRecvReplies(gTcpClient, ReqNum, QStringLiteral("ADM1"), Val, QStringLiteral("3000"), 30000);
    // Brackets the appending of all pages as one update of the grid; endUpdate must follow on the
    // way out.
    m->beginUpdate();
    // The reply's columns are not in the order of the parameters: 3 is the group name, 1 the
    // target name, 0 the code, 5 the status and 4 the balance.
    func_ReadListPages(ReqNum, pages, {}, [screen, &Kind](const TServerReply &reply) {
        for (const auto &row : reply.rows())
            screen->proc_AddPaySendTarget(func_RowCol(row, 3), func_RowCol(row, 1), func_RowCol(row, 0), Kind,
                                          func_RowCol(row, 5), func_RowCol(row, 4));
    });
    m->endUpdate();
    // Emptying the grid resets it without a focus change: the target follows the new focus here.
    screen->cxGridPaySendTargetFocusedRecordChanged();
}

} // namespace

void TFRM_CALCULATE::proc_LoadPaySendTargetGrp()
{
    // The request carries no kind, so "3" is given for the rows. They reach the popup with the
    // same target type as the stores loaded under Tags 2 and 12.
    readTargets(this, kGroupStoresReq, func_JoinVal({gUserInfo.BR}), QStringLiteral("3"));
}

void TFRM_CALCULATE::proc_LoadPaySendTarget(const QString &Kind)
{
    // Kind is used twice: in the request, to choose the list, and in each row, to tell the popup
    // what the target is.
    readTargets(this, kTargetsReq, func_JoinVal({gUserInfo.HD, gUserInfo.BR, Kind}), Kind);
}

// Public because readTargets, a free function, calls it for each reply row. Cells are written by
// column name, so the names must match those in buildPaySendTab, while the column order is free.
void TFRM_CALCULATE::proc_AddPaySendTarget(const QString &GrpName, const QString &TargetName, const QString &Code,
                                           const QString &Kind, const QString &Status, const QString &Cash)
{
    GridModel *m = cxGridPaySendTarget->gridModel();
    const int r = m->appendRecord();
    // Numbered from the record index: the first record, index 0, gets 1.
    m->setValue(r, "GPS_NO", r + 1);
    m->setValue(r, "GPS_GRP_NM", GrpName);
    m->setValue(r, "GPS_TARGET_NM", TargetName);
    m->setValue(r, "GPS_TARGET_CD", Code);
    m->setValue(r, "GPS_TARGET_TYPE", Kind);
    m->setValue(r, "GPS_TARGET_STATUS", Status);
    m->setValue(r, "GPS_TARGET_CASH", Cash);
}

void TFRM_CALCULATE::proc_FilterPaySendTarget()
{
    // Only the target name is searched; the group name and code are not.
    proc_GridFilterContains(cxGridPaySendTarget, QStringLiteral("GPS_TARGET_NM"), edtTargetSearchWord->text());
}

// Copies the focused row's code and name into FSPS_SELECT_TARGET_CODE and the read-only box, or
// empties both when no row has the focus. It runs on focus changes and at the end of every load.
void TFRM_CALCULATE::cxGridPaySendTargetFocusedRecordChanged()
{
    const int r = cxGridPaySendTarget->focusedRecord();
    const GridModel *m = cxGridPaySendTarget->gridModel();
    FSPS_SELECT_TARGET_CODE = r < 0 ? QString() : m->value(r, "GPS_TARGET_CD").toString();
    edtPaySendTargetNM->setText(r < 0 ? QString() : m->value(r, "GPS_TARGET_NM").toString());
}

void TFRM_CALCULATE::btnPaySendClick()
{
    // The row is taken from the grid itself rather than from FSPS_SELECT_TARGET_CODE, because the
    // popup needs the group, name and type as well as the code.
    const int r = cxGridPaySendTarget->focusedRecord();
    if (r < 0)
        return;
    // The popup is created at the first transfer and kept in the global pointer, so later presses
    // use the same window.
    if (!FRM_CALC_PAYSEND)
        FRM_CALC_PAYSEND = new TFRM_CALC_PAYSEND;
    // An empty source type means this user may not transfer; it is checked before the popup is
    // prepared or shown.
    const QString source = func_PaySendSourceType(gUserInfo.USER_TYPE_CD);
    if (source.isEmpty()) {
        func_ShowMsg(QStringLiteral("페이송금을 사용할 수 없는 사용자입니다."), kI);
        return;
    }
    const GridModel *m = cxGridPaySendTarget->gridModel();
    // Fills the popup from the row focused at this press. As the window is used again, this must
    // come before proc_Show, or it would open with the previous target.
    FRM_CALC_PAYSEND->proc_Prepare(source, m->value(r, "GPS_GRP_NM").toString(),
                                   m->value(r, "GPS_TARGET_NM").toString(), m->value(r, "GPS_TARGET_TYPE").toString(),
                                   m->value(r, "GPS_TARGET_CD").toString());
    FRM_CALC_PAYSEND->proc_Show();
}
