/*
 * Edits the confirmed working time, pay and memo of one day in a popup. The caller supplies the
 * day's keys, the pay conditions and the base amount; proc_Load_data then derives from the checked
 * calculation type whether the base is divided or multiplied, and by which factors. Picking a
 * factor computes the day's amount through func_AttendDayPay, and the user may still overtype it.
 * Saving sends minutes, amount and memo to the server, and on success hands the same values to
 * FRM_PEOPLE_NEW so its row matches without a reload.
 */
#include "staff/PPL_ATTEND_DETAILU.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "foundation/CallProcOutcome.h"
#include "foundation/Money.h"
#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl2.h"
#include "staff/PEOPLE_NEWU.h"
#include "widgets/AccessName.h"
#include "widgets/ButtonBusy.h"
#include "widgets/ImageCombo.h"
#include "widgets/MoneyEdit.h"

TFRM_PPL_ATTEND *FRM_PPL_ATTEND = nullptr;

namespace {

const QString kSaveReq = QStringLiteral("CS07_04_V01");
// Stored numbers of the four buttons in a group. The second row serves the calculation type, the
// first row the other two groups, whose last button "기타" is 9 and not 4.
constexpr int kValues[2][4] = {{1, 2, 3, 9}, {1, 2, 3, 4}};

QString twoDigits(int n)
{
    return QString::number(n).rightJustified(2, u'0');
}

// A combo's number, Default when its text is not one.
qint64 comboNumber(const ImageCombo *Combo, qint64 Default)
{
    return func_WholeOr(Combo->currentText(), Default);
}

} // namespace

// Gives the day's amount in whole won. A factor that is not a number counts as 0 when multiplying
// and as 1 when dividing, so an empty combo gives 0 or the full base. The base field ends at
// 9,999,999,999, so scaling it by four decimals gives about 10^14, well within qint64. Dividing
// 500,000 by 7 gives 71,428.5714 and returns 71,429.
qint64 func_AttendDayPay(qint64 PayAmt, const QString &Factor, bool Multiply)
{
    qint64 n = 0;
    if (!func_TryMoney(Factor, n))
        n = Multiply ? 0 : 1;
    if (Multiply)
        return PayAmt * n;
    if (n == 0) // not a finite amount: none
        return 0;
    // Four decimals first, then whole won half up, so that 3,000,000 / 31 is 96,774.
    return func_Curr4Whole(func_RoundCurr4(PayAmt * kCurr4Scale / n, 0));
}

TFRM_PPL_ATTEND::TFRM_PPL_ATTEND()
    : PopupForm(QStringLiteral("FRM_PPL_ATTEND"), QStringLiteral("출/퇴근 상세목록"),
                QStringLiteral("일별 근무 확정정보 수정"), 460)
{
    auto *conditions = new QGroupBox(QStringLiteral("급여조건"), this);
    auto *condLayout = new QFormLayout(conditions);
    const QStringList names[3] = {{"근로소득자", "사업소득자", "아르바이트", "기타"},
                                  {"월급", "주급", "일급", "시급"},
                                  {"월", "주", "일", "기타"}};
    const QString captions[3] = {QStringLiteral("고용형태"), QStringLiteral("계산방식"), QStringLiteral("지급시기")};
    QRadioButton **groups[3] = {CRBT_FIX_PAYTYPE, CRBT_FIX_PAYCALTYPE, CRBT_FIX_PAYMENT};
    for (int g = 0; g < 3; ++g) {
        auto *row = new QHBoxLayout;
        m_groups[g] = new QButtonGroup(this);
        for (int i = 0; i < 4; ++i) {
            groups[g][i] = new QRadioButton(names[g].at(i), conditions);
            m_groups[g]->addButton(groups[g][i]);
            row->addWidget(groups[g][i]);
        }
        condLayout->addRow(captions[g], row);
    }
    // The conditions are only displayed here; the buttons are set from code through
    // proc_SetCondition.
    conditions->setEnabled(false);
    body()->addWidget(conditions);

    auto *form = new QFormLayout;
    body()->addLayout(form);
    const auto readOnly = [this, form](QLineEdit *&edit, const QString &caption) {
        edit = new QLineEdit(this);
        edit->setReadOnly(true);
        auto *label = new QLabel(caption, this);
        form->addRow(label, edit);
        proc_SetCaptionLabel(label, edit);
    };
    readOnly(CTE_DAILYFIXDATE, QStringLiteral("근무 일자"));
    readOnly(cxTextEdit2, QStringLiteral("출퇴근시간"));
    readOnly(cxTextEdit1, QStringLiteral("근무시간"));

    auto *timeRow = new QHBoxLayout;
    CICB_DAILYFIX_H = new ImageCombo(this);
    CICB_DAILYFIX_M = new ImageCombo(this);
    timeRow->addWidget(CICB_DAILYFIX_H);
    timeRow->addWidget(new QLabel(QStringLiteral("시간"), this));
    timeRow->addWidget(CICB_DAILYFIX_M);
    timeRow->addWidget(new QLabel(QStringLiteral("분"), this));
    proc_SetAccessName(CICB_DAILYFIX_H, QStringLiteral("근무 확정 시간 시간"));
    proc_SetAccessName(CICB_DAILYFIX_M, QStringLiteral("근무 확정 시간 분"));
    form->addRow(QStringLiteral("근무 확정 시간"), timeRow);

    auto *payRow = new QHBoxLayout;
    CCE_FIX_PAYAMT = new MoneyEdit(0, 9999999999LL, this);
    CCE_FIX_PAYAMT->setEnabled(false);
    proc_SetAccessName(CCE_FIX_PAYAMT, QStringLiteral("급여"));
    CBT_FIXTYPE = new QPushButton(QStringLiteral("/"), this);
    proc_SetAccessName(CBT_FIXTYPE, QStringLiteral("나누기 또는 곱하기"));
    CICB_FIXTYPE = new ImageCombo(this);
    proc_SetAccessName(CICB_FIXTYPE, QStringLiteral("나눌 수 또는 곱할 수"));
    CBT_FIX_CALCULATE = new QPushButton(QStringLiteral("="), this);
    proc_SetAccessName(CBT_FIX_CALCULATE, QStringLiteral("계산"));
    CCE_DAILYFIXAMT = new MoneyEdit(-9999999999LL, 9999999999LL, this);
    proc_SetAccessName(CCE_DAILYFIXAMT, QStringLiteral("확정 금액"));
    for (QWidget *w : std::initializer_list<QWidget *>{CCE_FIX_PAYAMT, CBT_FIXTYPE, CICB_FIXTYPE, CBT_FIX_CALCULATE,
                                                       CCE_DAILYFIXAMT})
        payRow->addWidget(w);
    form->addRow(QStringLiteral("급여"), payRow);

    CTE_DAILYFIXMEMO = new QLineEdit(this);
    CTE_DAILYFIXMEMO->setMaxLength(150);
    auto *memoLabel = new QLabel(QStringLiteral("근무 메모"), this);
    form->addRow(memoLabel, CTE_DAILYFIXMEMO);
    proc_SetCaptionLabel(memoLabel, CTE_DAILYFIXMEMO);

    addFootButtons(CBT_STOCKAMOUNT_APPLY, QStringLiteral("저장하기"), CBT_STOCKAMOUNT_CANCEL);

    // activated is sent for a pick by the user, not for an index set from code, so refilling the
    // factors in proc_Load_data leaves a saved amount alone.
    connect(CICB_FIXTYPE, QOverload<int>::of(&QComboBox::activated), this, [this] { CICB_FIXTYPEClick(); });
    connect(CBT_STOCKAMOUNT_APPLY, &QPushButton::clicked, this, [this] { proc_Save_data(); });
    connect(CBT_STOCKAMOUNT_CANCEL, &QPushButton::clicked, this, [this] { CBT_STOCKAMOUNT_CANCELClick(); });
    proc_init();
}

// Fills the confirmed time with 00 to 23 hours and 00 to 59 minutes and presets 08:00. The longest
// time that can be picked is therefore 23:59, or 1439 minutes.
void TFRM_PPL_ATTEND::proc_init()
{
    CICB_DAILYFIX_H->clearItems();
    CICB_DAILYFIX_M->clearItems();
    for (int h = 0; h <= 23; ++h)
        CICB_DAILYFIX_H->addItem(twoDigits(h), twoDigits(h));
    for (int mi = 0; mi <= 59; ++mi)
        CICB_DAILYFIX_M->addItem(twoDigits(mi), twoDigits(mi));
    CICB_DAILYFIX_H->setValue(QStringLiteral("08"));
    CICB_DAILYFIX_M->setValue(QStringLiteral("00"));
}

// Checks the button whose stored number equals Value, or none if the group has no such number: 9
// checks the last payment button but clears the calculation type. The group is recognised by the
// address of its first element, so the member array itself must be passed, not a copy.
void TFRM_PPL_ATTEND::proc_SetCondition(QRadioButton *const (&Group)[4], int Value)
{
    const int kind = &Group[0] == &CRBT_FIX_PAYCALTYPE[0] ? 1 : 0;
    QButtonGroup *owner = Group[0]->group();
    // Checking none needs the group open for a moment.
    owner->setExclusive(false);
    // An exclusive QButtonGroup refuses to uncheck its checked button, so without opening it an
    // unknown Value would leave the previous choice standing.
    for (int i = 0; i < 4; ++i)
        Group[i]->setChecked(kValues[kind][i] == Value);
    owner->setExclusive(true);
}

// The caption of the button is the only record of the operation; proc_Load_data sets it, and
// changing the texts there means changing this test.
bool TFRM_PPL_ATTEND::func_Multiply() const
{
    return CBT_FIXTYPE->text() == QLatin1String("*");
}

// Call this after the calculation type is checked and the day's amount is filled in, since both
// decide the result. It prepares the operator and the factor list but does not compute an amount.
void TFRM_PPL_ATTEND::proc_Load_data()
{
    const bool hourly = CRBT_FIX_PAYCALTYPE[3]->isChecked();
    CBT_FIXTYPE->setText(hourly ? QStringLiteral("*") : QStringLiteral("/"));
    // Highest factor and default of 월급, 주급, 일급, 시급.
    constexpr int kHighest[4] = {31, 7, 24, 24};
    const QString defaults[4] = {"31", "07", "01", "08"};
    int kind = -1;
    for (int i = 0; i < 4; ++i)
        if (CRBT_FIX_PAYCALTYPE[i]->isChecked())
            kind = i;
    CICB_FIXTYPE->clearItems();
    const int highest = kind < 0 ? 0 : kHighest[kind];
    // Divisors start at 01 so the list offers no division by zero, while hours start at 00. With
    // no calculation type checked, highest is 0 and the list stays empty.
    for (int n = hourly ? 0 : 1; n <= highest; ++n)
        CICB_FIXTYPE->addItem(twoDigits(n), twoDigits(n));
    // A default factor is proposed only while the day has no positive amount, for example 31 for a
    // monthly wage. Otherwise "00" is asked for: the hourly list has it, the divisor lists do not,
    // so there the combo ends up with no selection.
    const QString pick = CCE_DAILYFIXAMT->value() <= 0 && kind >= 0 ? defaults[kind] : QStringLiteral("00");
    if (!CICB_FIXTYPE->setValue(pick))
        CICB_FIXTYPE->setCurrentIndex(-1);
}

// Replaces whatever amount stands in the field, including one typed by hand.
void TFRM_PPL_ATTEND::CICB_FIXTYPEClick()
{
    CCE_DAILYFIXAMT->setValue(
        func_AttendDayPay(CCE_FIX_PAYAMT->value(), CICB_FIXTYPE->currentText(), func_Multiply()));
}

// Saves the day under sGubun, sCode and sDate, which must be set before the popup is used. The
// popup closes only after a confirmed success; on any failure it stays open with the entries
// intact.
void TFRM_PPL_ATTEND::proc_Save_data()
{
    const ButtonBusy busy(CBT_STOCKAMOUNT_APPLY);
    // The time is sent as total minutes: 08:30 becomes 510. A combo without a number counts as 0.
    const QString minutes =
        QString::number(comboNumber(CICB_DAILYFIX_H, 0) * 60 + comboNumber(CICB_DAILYFIX_M, 0));
    const QString amount = QString::number(CCE_DAILYFIXAMT->value());
    const QString memo = CTE_DAILYFIXMEMO->text().trimmed();
    TServerReply r;
    TSendOutcome outcome = TSendOutcome::NotSent;
    func_SendRecv(gTcpClient, kSaveReq, QStringLiteral("ADM1"),
                  func_JoinVal({gUserInfo.ID, sGubun, sCode, sDate, minutes, amount, memo}), QString(), QString(),
                  30000, r, nullptr, &outcome);
    // No valid reply is kept apart from a refusal, because the server may have stored the day
    // already; a refusal below just shows the server's message.
    if (!r.valid) {
        proc_WriteLog(kSaveReq + QStringLiteral(" ERR[NO RESULT]"));
        // A lost reply may stand: the month as the server holds it; the popup
        // stays for a second "적용", which sets the same day.
        if (func_TellCallProcNoAnswer(outcome, QStringLiteral("근태 저장"), QStringLiteral("다시 읽은 근태를 확인한 뒤"))
            && FRM_PEOPLE_NEW)
            FRM_PEOPLE_NEW->proc_Load_Attend();
        return;
    }
    if (!r.isSuccess()) {
        func_ShowMsg(gLanText[0] + QStringLiteral("\r\n") + r.outMsg(), QStringLiteral("I"));
        proc_WriteLog(kSaveReq + QStringLiteral(" is Fail ") + r.outCode() + QLatin1Char(':') + r.outMsg());
        return;
    }
    func_ShowMsg(QStringLiteral("저장했습니다."), QStringLiteral("I"));
    // The very strings that were sent go into row iIdx, so the trimmed memo and the minutes shown
    // there equal what was saved. The people window may be gone by now, hence the test.
    if (FRM_PEOPLE_NEW)
        FRM_PEOPLE_NEW->proc_Modify_Att(iIdx, sGubun, sCode, sDate, minutes, amount, memo);
    hide();
}
