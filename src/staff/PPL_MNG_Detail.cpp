// The record editor's pay terms with the own account and daily charges
// ("추가정보") and a rider's delivery settings with his fee group ("배달설정").
#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "foundation/Clock.h"
#include "foundation/Money.h"
#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl2.h"
#include "foundation/ugnl_func.h"
#include "admin/GoodsSave.h"
#include "staff/PEOPLE_RULEU.h"
#include "staff/PPL_MNGU.h"
#include "staff/PplMngKit.h"
#include "widgets/AccessName.h"
#include "widgets/ButtonBusy.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"
#include "widgets/MoneyEdit.h"
#include "widgets/WidgetFillers.h"

using namespace ppl_mng;

namespace {

// Codes are matched to radios by position: entry i belongs to the i-th caption given in
// buildDetailTab, so captions and codes must be reordered together. The fourth choice is stored as
// "9" for pay type and payment time, but as "4" for the calculation method.
const QStringList kPayTypeCodes{"1", "2", "3", "9"};
const QStringList kPayCalCodes{"1", "2", "3", "4"};
const QStringList kPaymentCodes{"1", "2", "3", "9"};
// Column keys used both to build the charge grid and to read and write its cells. An empty number
// cell means the server has not yet given the row a number, which decides between insert and
// change in proc_Save_Charge.
const QString kChargeNo = QStringLiteral("CTV_WK_CHARGEColumn1");
const QString kChargeName = QStringLiteral("CTV_WK_CHARGEColumn2");
const QString kChargeAmt = QStringLiteral("CTV_WK_CHARGEColumn3");
const QString kChargeStart = QStringLiteral("CTV_WK_CHARGEColumn4");
const QString kChargeEnd = QStringLiteral("CTV_WK_CHARGEColumn5");
// "Y" on a row the server took whose number is still to be read.
const QString kChargeInserted = QStringLiteral("CTV_WK_CHARGEInserted");

// A radio group's checked code; empty when none is checked.
QString checkedCode(QRadioButton *const Buttons[4], const QStringList &Codes)
{
    // Both arguments must hold four entries, in the same order. With nothing checked, the empty
    // result is sent as an empty field by proc_Save_Detail.
    for (int i = 0; i < 4; ++i)
        if (Buttons[i]->isChecked())
            return Codes.at(i);
    return QString();
}

// Checks the radio of a stored code: a text that is no number counts as "1",
// a number outside the codes leaves the group as it was.
void checkCode(QRadioButton *const Buttons[4], const QStringList &Codes, const QString &Code)
{
    bool number = false;
    // The number is turned back into text so that padding does not matter: " 02" becomes "2" and
    // is found. An empty code fails the conversion and selects "1", while "5" converts but is in
    // none of the lists, so nothing is changed.
    Code.trimmed().toInt(&number);
    const int at = int(Codes.indexOf(number ? QString::number(Code.trimmed().toInt()) : QStringLiteral("1")));
    if (at >= 0)
        Buttons[at]->setChecked(true);
}

// "hhnnhhnn" into four combos by value.
void setHours(const QString &Hours, ImageCombo *FromH, ImageCombo *FromM, ImageCombo *ToH, ImageCombo *ToM)
{
    // "09301800" splits into 09, 30, 18 and 00. A text that is too short gives empty strings for
    // the missing parts, since mid() past the end is not an error.
    func_SelectStoredCode(FromH, Hours.mid(0, 2));
    func_SelectStoredCode(FromM, Hours.mid(2, 2));
    func_SelectStoredCode(ToH, Hours.mid(4, 2));
    func_SelectStoredCode(ToM, Hours.mid(6, 2));
}

// Reverse of setHours, but it reads the shown text of the combos, not their values. The item texts
// therefore have to begin with two digits, or the later parts of the eight-character result shift
// out of place.
QString hoursText(ImageCombo *FromH, ImageCombo *FromM, ImageCombo *ToH, ImageCombo *ToM)
{
    return FromH->description().left(2) + FromM->description().left(2) + ToH->description().left(2) +
           ToM->description().left(2);
}

// One daily charge as the grid holds it.
struct TChargeRow
{
    // The order of the members matters: chargeFromReply and typedRow fill the struct by position.
    // An empty No marks a charge the server has not numbered yet.
    QString No, Name, Amount, Start, End;
};

// Reply columns 1 and 3 are skipped. The amount is normalised to plain digits, and the dates get
// the dashed form that proc_Save_Charge strips again before sending.
TChargeRow chargeFromReply(const QJsonValue &Row)
{
    return {func_RowCol(Row, 0), func_RowCol(Row, 2), QString::number(func_MoneyOr0(func_RowCol(Row, 4))),
            func_DateTimeDash(func_RowCol(Row, 5)), func_DateTimeDash(func_RowCol(Row, 6))};
}

} // namespace

namespace ppl_mng {

// Sends one request and reports every kind of failure to the user itself, so callers only act on
// true. Reply stays filled for them, and Outcome, when given, is set on success and on failure
// alike.
bool func_PplSend(const QString &ReqNum, const QString &Val, QAbstractButton *Button, TServerReply &Reply,
                  const QString &What, TSendOutcome *Outcome)
{
    // Kept in a local because Outcome may be null while the choice of message below needs the
    // value in any case.
    TSendOutcome outcome = TSendOutcome::NotSent;
    {
        // The inner block ends the busy state of the button before any message box opens.
        const ButtonBusy busy(Button);
        func_SendRecv(gTcpClient, ReqNum, QStringLiteral("ADM1"), Val, QString(), QString(), 30000, Reply, nullptr,
                      &outcome);
    }
    if (Outcome)
        *Outcome = outcome;
    if (!Reply.valid) {
        proc_WriteLog(ReqNum + QStringLiteral(" ERR[NO RESULT]"));
        // For a save whose request was lost, the user gets a different message from the plain
        // no-result one, as the server may or may not have carried it out. An empty What opts out
        // of this, which suits requests that change nothing.
        if (!What.isEmpty() && outcome == TSendOutcome::Lost)
            proc_TellSaveUnknown(What);
        else
            func_ShowMsg(gLanText[43], kI);
        return false;
    }
    if (!Reply.isSuccess()) {
        func_ShowMsg(gLanText[0] + QStringLiteral("\r\n") + Reply.outMsg(), kI);
        proc_WriteLog(ReqNum + QStringLiteral(" is Fail ") + Reply.outCode() + QLatin1Char(':') + Reply.outMsg());
        return false;
    }
    return true;
}

// Hands the reply pages to Page one after another and returns true only when all of them
// succeeded. Pages before a failed one have already been handed over by then, so a caller that
// must not end up with half the data has to collect first and apply after the return, as reload in
// proc_Save_Charge does.
bool func_PplLoadPages(const QString &ReqNum, const QString &Val, const std::function<void(const TServerReply &)> &Page)
{
    const TReplyPages pages =
        func_SendRecvReplies(gTcpClient, ReqNum, QStringLiteral("ADM1"), Val, QStringLiteral("3000"), 30000);
    // No page at all means no answer. An answer without rows still comes as a page, so callers
    // check for empty rows themselves.
    if (pages.isEmpty()) {
        proc_WriteLog(ReqNum + QStringLiteral(" ERR[NO RESULT]"));
        func_ShowMsg(gLanText[43], kI);
        return false;
    }
    for (const TServerReply &reply : pages) {
        if (!reply.isSuccess()) {
            func_ShowMsg(gLanText[0] + QStringLiteral("\r\n") + reply.outMsg(), kI);
            proc_WriteLog(ReqNum + QStringLiteral(" is Fail ") + reply.outCode() + QLatin1Char(':') + reply.outMsg());
            return false;
        }
        Page(reply);
    }
    return true;
}

void proc_AddArrowButtons(QBoxLayout *Line, QWidget *Parent, const QString &Tab)
{
    for (const auto &[caption, name] : {std::pair{">>", "다음"}, std::pair{"<<", "이전"}}) {
        auto *button = new QPushButton(QString::fromUtf8(caption), Parent);
        button->setEnabled(false);
        // The tab's caption goes into the name because both tabs add the same pair of buttons,
        // which could not be told apart otherwise.
        proc_SetAccessName(button, Tab + QLatin1Char(' ') + QString::fromUtf8(name));
        Line->addWidget(button);
    }
}

// An exclusive QButtonGroup does not let its checked button be unchecked, so exclusivity is lifted
// for the loop. The former setting is put back instead of a plain true, which keeps the function
// usable for groups that were not exclusive.
void proc_UncheckAll(QButtonGroup *Group)
{
    const bool exclusive = Group->exclusive();
    Group->setExclusive(false);
    for (QAbstractButton *b : Group->buttons())
        b->setChecked(false);
    Group->setExclusive(exclusive);
}

QString func_GradeAverageText(const QString &Count, const QString &Sum)
{
    // Both values carry the same scale, so it cancels out in the division and only the factor
    // 10000 below remains in the result.
    const qint64 count = func_Curr4RoundedOr0(Count);
    const qint64 sum = func_Curr4RoundedOr0(Sum);
    // A zero count would divide by zero; a zero sum needs no division.
    if (count == 0 || sum == 0)
        return QStringLiteral("0");
    // sum / count, as a four-decimal value rounded half away from zero.
    const qint64 scaled = sum * 10000;
    // Sum 14 and count 3 arrive as 140000 and 30000: 1400000000 / 30000 is 46666 with remainder
    // 20000. Twice the remainder, 40000, reaches the count of 30000, so the average becomes 46667,
    // that is 4.6667. Integer arithmetic avoids floating-point error at the half.
    qint64 average = scaled / count;
    if (2 * (scaled % count) >= count)
        ++average;
    return func_FormatCurr4(average, QStringLiteral(",0.0"));
}

} // namespace ppl_mng

// Builds the pay terms, own account and daily charges and fills the member pointers that
// proc_Load_Detail and proc_Save_Detail work on, so it has to run before either. The returned
// widget has no parent yet; the caller takes it over, and the controls inside belong to it through
// their Qt parents.
QWidget *TFRM_PPL_MNG::buildDetailTab()
{
    auto *tab = new QWidget;
    auto *page = new QVBoxLayout(tab);
    auto *terms = new QGroupBox(QStringLiteral("고용형태"), tab);
    page->addWidget(terms);
    auto *form = new QFormLayout(terms);
    // Creates four radios and writes them and their group into the members passed by reference.
    // The separate group is essential: all the radios here share one parent, and without groups Qt
    // would allow just one checked radio across the three questions.
    const auto radios = [&](const QString &caption, QRadioButton *(&buttons)[4], QButtonGroup *&group,
                            const QStringList &captions) {
        auto *line = new QHBoxLayout;
        group = new QButtonGroup(terms);
        for (int i = 0; i < 4; ++i) {
            buttons[i] = new QRadioButton(captions.at(i), terms);
            group->addButton(buttons[i]);
            line->addWidget(buttons[i]);
        }
        form->addRow(new QLabel(caption, terms), line);
    };
    radios(QStringLiteral("급여조건"), CRBT_PA_PAYTYPE, grpPayType, {"근로소득자", "사업소득자", "아르바이트", "기타"});
    radios(QStringLiteral("계산방식"), CRBT_PA_PAYCALTYPE, grpPayCalType, {"월급", "주급", "일급", "시급"});
    radios(QStringLiteral("지급시기"), CRBT_PA_PAYMENT, grpPayment, {"월", "주", "일", "기타"});
    CCE_PA_PAYAMT = new MoneyEdit(0, kAmountMax, terms);
    CCE_PA_PAYAMT->setDisplayFormat(QStringLiteral(",0"));
    CCE_PA_PAYAMT->installEventFilter(this);
    auto *amount = new QHBoxLayout;
    amount->addWidget(CCE_PA_PAYAMT);
    amount->addWidget(new QLabel(QStringLiteral("원"), terms));
    auto *amountLabel = new QLabel(QStringLiteral("금액"), terms);
    form->addRow(amountLabel, amount);
    proc_SetCaptionLabel(amountLabel, CCE_PA_PAYAMT);
    auto *hours = new QHBoxLayout;
    CICB_PA_SWORK_H = new ImageCombo(terms);
    CICB_PA_SWORK_M = new ImageCombo(terms);
    CICB_PA_EWORK_H = new ImageCombo(terms);
    CICB_PA_EWORK_M = new ImageCombo(terms);
    hours->addWidget(CICB_PA_SWORK_H);
    hours->addWidget(CICB_PA_SWORK_M);
    hours->addWidget(new QLabel(QStringLiteral("~"), terms));
    hours->addWidget(CICB_PA_EWORK_H);
    hours->addWidget(CICB_PA_EWORK_M);
    auto *hoursLabel = new QLabel(QStringLiteral("근무시간"), terms);
    form->addRow(hoursLabel, hours);
    // The caption can name only one control, so it goes to the first combo and the other three get
    // names of their own.
    proc_SetCaptionLabel(hoursLabel, CICB_PA_SWORK_H);
    proc_SetAccessName(CICB_PA_SWORK_M, QStringLiteral("근무시작 분"));
    proc_SetAccessName(CICB_PA_EWORK_H, QStringLiteral("근무종료 시"));
    proc_SetAccessName(CICB_PA_EWORK_M, QStringLiteral("근무종료 분"));
    lbMoveType = new QLabel(QStringLiteral("배송수단"), terms);
    CICB_MOVE_TYPE = new ImageCombo(terms);
    form->addRow(lbMoveType, CICB_MOVE_TYPE);
    proc_SetCaptionLabel(lbMoveType, CICB_MOVE_TYPE);

    CGB_INFO9 = new QGroupBox(QStringLiteral("내계좌"), tab);
    page->addWidget(CGB_INFO9);
    auto *account = new QFormLayout(CGB_INFO9);
    const auto accountRow = [&](const QString &caption, QWidget *w) {
        auto *label = new QLabel(caption, CGB_INFO9);
        account->addRow(label, w);
        proc_SetCaptionLabel(label, w);
    };
    CICB_PA_MYBANK = new ImageCombo(CGB_INFO9);
    accountRow(QStringLiteral("은행명"), CICB_PA_MYBANK);
    CTE_PA_MYACCOUNT = new QLineEdit(CGB_INFO9);
    CTE_PA_MYACCOUNT->setMaxLength(20);
    // Digits, dots and hyphens may be typed. The limit of 20 characters counts the hyphens too,
    // although proc_Save_Detail removes them. The validator acts on typing only; text set by
    // proc_Load_Detail does not pass through it.
    CTE_PA_MYACCOUNT->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.\\-]*")), CTE_PA_MYACCOUNT));
    CTE_PA_MYACCOUNT->installEventFilter(this);
    accountRow(QStringLiteral("계좌번호"), CTE_PA_MYACCOUNT);
    CTE_PA_ACCOUNT_OWNER = new QLineEdit(CGB_INFO9);
    CTE_PA_ACCOUNT_OWNER->setMaxLength(50);
    CTE_PA_ACCOUNT_OWNER->installEventFilter(this);
    accountRow(QStringLiteral("예금주"), CTE_PA_ACCOUNT_OWNER);
    cxButton9 = new QPushButton(QStringLiteral("저장하기"), tab);
    auto *saveRow = new QHBoxLayout;
    saveRow->addStretch();
    proc_AddArrowButtons(saveRow, tab, QStringLiteral("추가정보"));
    saveRow->addWidget(cxButton9);
    page->addLayout(saveRow);
    proc_SetAccessName(cxButton9, QStringLiteral("추가정보 저장하기"));

    CGB_CHARGE = new QGroupBox(QStringLiteral("일비차감"), tab);
    page->addWidget(CGB_CHARGE, 1);
    auto *charges = new QVBoxLayout(CGB_CHARGE);
    auto *bar = new QHBoxLayout;
    charges->addLayout(bar);
    cxButton1 = new QPushButton(QStringLiteral("추가"), CGB_CHARGE);
    cxButton2 = new QPushButton(QStringLiteral("삭제"), CGB_CHARGE);
    cxButton3 = new QPushButton(QStringLiteral("저장"), CGB_CHARGE);
    bar->addStretch();
    bar->addWidget(cxButton1);
    bar->addWidget(cxButton2);
    bar->addWidget(cxButton3);
    proc_SetAccessName(cxButton1, QStringLiteral("일비차감 추가"));
    proc_SetAccessName(cxButton2, QStringLiteral("일비차감 삭제"));
    proc_SetAccessName(cxButton3, QStringLiteral("일비차감 저장"));
    CTV_WK_CHARGE = new GridView(CGB_CHARGE);
    proc_SetAccessName(CTV_WK_CHARGE, QStringLiteral("일비차감 목록"));
    GridModel *m = CTV_WK_CHARGE->gridModel();
    // The number is hidden and not made editable, yet it must stay in the grid: it tells the
    // server which charge to change or delete.
    CTV_WK_CHARGE->addColumn(kChargeNo, "CHARGE_NO");
    CTV_WK_CHARGE->setColumnVisible(kChargeNo, false);
    m->setColumnEditable(CTV_WK_CHARGE->addColumn(kChargeName, "차감명"), true);
    const int amt = CTV_WK_CHARGE->addColumn(kChargeAmt, "금액");
    m->setColumnFormat(amt, QStringLiteral(",0"));
    m->setColumnEditable(amt, true);
    m->setColumnEditable(CTV_WK_CHARGE->addColumn(kChargeStart, "시작일"), true);
    m->setColumnEditable(CTV_WK_CHARGE->addColumn(kChargeEnd, "종료일"), true);
    // Marker column of proc_Save_Charge, kept in the row so that it survives between two presses
    // of the save button.
    m->setColumnInternal(CTV_WK_CHARGE->addColumn(kChargeInserted), true);
    CTV_WK_CHARGE->setColumnVisible(kChargeInserted, false);
    charges->addWidget(CTV_WK_CHARGE);

    connect(cxButton9, &QPushButton::clicked, this, [this] { proc_Save_Detail(); });
    connect(cxButton1, &QPushButton::clicked, this, [this] { cxButton1Click(); });
    connect(cxButton2, &QPushButton::clicked, this, [this] { cxButton2Click(); });
    connect(cxButton3, &QPushButton::clicked, this, [this] { cxButton3Click(); });
    return tab;
}

// Builds the delivery settings and the fee group with its rule grid. No radio is checked here;
// proc_Load_Dvry does that from the stored record. The caller takes over the returned widget,
// which has no parent yet.
QWidget *TFRM_PPL_MNG::buildDvryTab()
{
    auto *tab = new QWidget;
    auto *page = new QVBoxLayout(tab);
    // Each pair gets its own button group because several pairs share one parent and would
    // otherwise exclude one another.
    const auto pair = [](QFormLayout *form, QWidget *parent, const QString &caption, QRadioButton *&a,
                         const QString &captionA, QRadioButton *&b, const QString &captionB) {
        auto *line = new QHBoxLayout;
        auto *group = new QButtonGroup(parent);
        a = new QRadioButton(captionA, parent);
        b = new QRadioButton(captionB, parent);
        group->addButton(a);
        group->addButton(b);
        line->addWidget(a);
        line->addWidget(b);
        line->addStretch();
        form->addRow(new QLabel(caption, parent), line);
    };
    // With a line given, the whole line goes into the form and w is only the control the caption
    // refers to. This serves rows that hold several widgets, such as the four hour combos or an
    // amount with its unit.
    const auto labelled = [](QFormLayout *form, QWidget *parent, const QString &caption, QWidget *w,
                             QLayout *line = nullptr) {
        auto *label = new QLabel(caption, parent);
        if (line)
            form->addRow(label, line);
        else
            form->addRow(label, w);
        proc_SetCaptionLabel(label, w);
    };
    auto *own = new QGroupBox(QStringLiteral("배송원 설정"), tab);
    page->addWidget(own);
    auto *ownForm = new QFormLayout(own);
    pair(ownForm, own, QStringLiteral("배달대행 요금"), cxRadioButton1, QStringLiteral("표시"), cxRadioButton2,
         QStringLiteral("미표시"));
    pair(ownForm, own, QStringLiteral("자동 출근"), cxRadioButton3, QStringLiteral("사용"), cxRadioButton4,
         QStringLiteral("미사용"));

    auto *dispatch = new QGroupBox(QStringLiteral("배차설정"), tab);
    page->addWidget(dispatch);
    auto *dispatchForm = new QFormLayout(dispatch);
    pair(dispatchForm, dispatch, QStringLiteral("공유설정"), CRBT_PA_SHARE, QStringLiteral("공유"), CRBT_PA_NOSHARE,
         QStringLiteral("미공유"));
    CICB_PA_SAME_CARCNT = new ImageCombo(dispatch);
    labelled(dispatchForm, dispatch, QStringLiteral("동시배차건수"), CICB_PA_SAME_CARCNT);
    auto *noShare = new QHBoxLayout;
    CICB_PA_SHARE_SH = new ImageCombo(dispatch);
    CICB_PA_SHARE_SM = new ImageCombo(dispatch);
    CICB_PA_SHARE_EH = new ImageCombo(dispatch);
    CICB_PA_SHARE_EM = new ImageCombo(dispatch);
    noShare->addWidget(CICB_PA_SHARE_SH);
    noShare->addWidget(CICB_PA_SHARE_SM);
    noShare->addWidget(new QLabel(QStringLiteral("~"), dispatch));
    noShare->addWidget(CICB_PA_SHARE_EH);
    noShare->addWidget(CICB_PA_SHARE_EM);
    labelled(dispatchForm, dispatch, QStringLiteral("미공유시간"), CICB_PA_SHARE_SH, noShare);
    proc_SetAccessName(CICB_PA_SHARE_SM, QStringLiteral("미공유시작 분"));
    proc_SetAccessName(CICB_PA_SHARE_EH, QStringLiteral("미공유종료 시"));
    proc_SetAccessName(CICB_PA_SHARE_EM, QStringLiteral("미공유종료 분"));
    CICB_PA_AFTER_M = new ImageCombo(dispatch);
    labelled(dispatchForm, dispatch, QStringLiteral("완료가능시간"), CICB_PA_AFTER_M);

    auto *fees = new QGroupBox(QStringLiteral("기본배송 수수료"), tab);
    page->addWidget(fees);
    auto *feeForm = new QFormLayout(fees);
    const auto amountRow = [&](const QString &caption, MoneyEdit *&edit) {
        // The starting range and unit are those of a fixed amount; proc_SetCalUnit switches both
        // once a radio of the matching pair is checked.
        edit = new MoneyEdit(0, 10000, fees);
        edit->setDisplayFormat(QStringLiteral(",0"));
        auto *line = new QHBoxLayout;
        line->addWidget(edit);
        auto *unit = new QLabel(QStringLiteral("원"), fees);
        unit->setObjectName(QStringLiteral("unit"));
        line->addWidget(unit);
        // The edit remembers its own unit label, so proc_SetCalUnit can find it from the edit
        // alone. It is stored as a QObject pointer and cast back to QLabel there.
        edit->setProperty("unitLabel", QVariant::fromValue<QObject *>(unit));
        labelled(feeForm, fees, caption, edit, line);
    };
    pair(feeForm, fees, QStringLiteral("내가게 정산구분"), CRBT_PA_MYST_FIXAMT, QStringLiteral("정액"),
         CRBT_PA_MYST_FIXRATE, QStringLiteral("정률"));
    amountRow(QStringLiteral("내가게 정산가격"), CCE_PA_MYST_CALAMT);
    pair(feeForm, fees, QStringLiteral("타가게 정산구분"), CRBT_PA_OTST_FIXAMT, QStringLiteral("정액"),
         CRBT_PA_OTST_FIXRATE, QStringLiteral("정률"));
    amountRow(QStringLiteral("타가게 정산가격"), CCE_PA_OTST_CALAMT);

    auto *groupBox = new QGroupBox(QStringLiteral("   구간배송 수수료 그룹"), tab);
    page->addWidget(groupBox, 1);
    auto *groupPage = new QVBoxLayout(groupBox);
    auto *groupBar = new QHBoxLayout;
    groupPage->addLayout(groupBar);
    CCB_WK_GRP_NO = new ImageCombo(groupBox);
    proc_SetAccessName(CCB_WK_GRP_NO, QStringLiteral("구간배송 수수료 그룹"));
    cxButton12 = new QPushButton(QStringLiteral("저장하기"), groupBox);
    proc_SetAccessName(cxButton12, QStringLiteral("배달설정 저장하기"));
    groupBar->addWidget(CCB_WK_GRP_NO, 1);
    proc_AddArrowButtons(groupBar, groupBox, QStringLiteral("배달설정"));
    groupBar->addWidget(cxButton12);
    cxGridPeopleWkGrpRule = new GridView(groupBox);
    proc_SetAccessName(cxGridPeopleWkGrpRule, QStringLiteral("수수료 그룹 세부설정"));
    // The returned band is kept because proc_FillWkGrpRules needs it whenever the grid is filled
    // again.
    RangeBand = proc_BuildWkGrpRuleGrid(cxGridPeopleWkGrpRule, TWkGrpRuleGridKind::Tab);
    groupPage->addWidget(cxGridPeopleWkGrpRule, 1);

    const QList<std::tuple<QRadioButton *, MoneyEdit *, bool>> units{{CRBT_PA_MYST_FIXAMT, CCE_PA_MYST_CALAMT, true},
                                                                    {CRBT_PA_MYST_FIXRATE, CCE_PA_MYST_CALAMT, false},
                                                                    {CRBT_PA_OTST_FIXAMT, CCE_PA_OTST_CALAMT, true},
                                                                    {CRBT_PA_OTST_FIXRATE, CCE_PA_OTST_CALAMT, false}};
    for (const auto &unit : units) {
        MoneyEdit *edit = std::get<1>(unit);
        const bool fixed = std::get<2>(unit);
        // Switching a pair emits toggled twice, once for the radio going off and once for the one
        // going on. Reacting only to the latter applies the unit once and with the right kind.
        connect(std::get<0>(unit), &QRadioButton::toggled, this, [this, edit, fixed](bool on) {
            if (on)
                proc_SetCalUnit(edit, fixed);
        });
    }
    connect(CCB_WK_GRP_NO, &ImageCombo::valueChanged, this, [this] {
        // Tag 1 mutes the handler while proc_Load_WkGrp refills the list, so the rules are not
        // requested for selections that exist only in between.
        if (CCB_WK_GRP_NO->Tag != 1)
            CCB_WK_GRP_NOPropertiesChange();
    });
    connect(cxButton12, &QPushButton::clicked, this, [this] { proc_Save_Dvry(); });
    return tab;
}

// Switches an amount field between a fixed sum up to 10000 won and a rate up to 100 percent. An
// edit without a unit label only gets the new maximum, since the cast of a missing object yields
// null.
void TFRM_PPL_MNG::proc_SetCalUnit(MoneyEdit *Edit, bool FixedAmount)
{
    Edit->setMaximum(FixedAmount ? 10000 : 100);
    if (auto *unit = qobject_cast<QLabel *>(Edit->property("unitLabel").value<QObject *>()))
        unit->setText(FixedAmount ? QStringLiteral("원") : QStringLiteral("%"));
}

// An empty code field means the record has not been registered. The saves on both tabs and the
// charge handling call this first, because their requests refer to the record by that code.
bool TFRM_PPL_MNG::func_NeedRecord()
{
    if (!CTE_CODE->text().isEmpty())
        return true;
    func_ShowMsg(func_KindText() + QStringLiteral("을 먼저 등록하셔야 합니다."), kI);
    return false;
}

// Appends a row without setting the inserted marker, so charges read back from the server count as
// ordinary numbered rows. The amount is stored as a number, whatever text came in.
void TFRM_PPL_MNG::proc_AddChargeRow(const QString &No, const QString &Name, const QString &Amount,
                                     const QString &Start, const QString &End)
{
    GridModel *m = CTV_WK_CHARGE->gridModel();
    const int r = m->appendRecord();
    m->setValue(r, kChargeNo, No);
    m->setValue(r, kChargeName, Name);
    m->setValue(r, kChargeAmt, func_MoneyOr0(Amount));
    m->setValue(r, kChargeStart, Start);
    m->setValue(r, kChargeEnd, End);
}

// Loads the pay terms, and for a rider also the daily charges, which come as the second row set of
// the same reply. The charge grid is emptied before the request, so after a failure it is empty
// while the other fields keep what they showed. The result is not checked, as func_PplLoadPages
// has already told the user.
void TFRM_PPL_MNG::proc_Load_Detail()
{
    const bool rider = isRider();
    const QString req = rider ? QStringLiteral("CS07_16_V01") : QStringLiteral("CS06_56_V01");
    CTV_WK_CHARGE->gridModel()->clearRecords();
    func_PplLoadPages(req, func_JoinVal({CTE_CODE->text()}), [&](const TServerReply &reply) {
        const QJsonArray rows = reply.rows();
        if (!rows.isEmpty()) {
            const QJsonValue row = rows.first();
            const auto c = [&row](int n) { return func_RowCol(row, n); };
            func_SelectStoredCode(CICB_PA_MYBANK, c(2), func_GetComCodeName(QStringLiteral("BT"), c(2), 0));
            CTE_PA_MYACCOUNT->setText(c(3));
            CTE_PA_ACCOUNT_OWNER->setText(c(4));
            // The reply has the calculation method before the pay type, the reverse of the order
            // on screen. Swapping these columns would go unnoticed, because both lists accept "1"
            // to "3".
            checkCode(CRBT_PA_PAYCALTYPE, kPayCalCodes, c(5));
            checkCode(CRBT_PA_PAYTYPE, kPayTypeCodes, c(6));
            checkCode(CRBT_PA_PAYMENT, kPaymentCodes, c(7));
            CCE_PA_PAYAMT->setValue(func_MoneyOr0(c(8)));
            setHours(c(9), CICB_PA_SWORK_H, CICB_PA_SWORK_M, CICB_PA_EWORK_H, CICB_PA_EWORK_M);
            func_SelectStoredCode(CICB_MOVE_TYPE, c(10));
        }
        if (rider)
            for (const QJsonValue &charge : reply.rows(2)) {
                const TChargeRow row = chargeFromReply(charge);
                proc_AddChargeRow(row.No, row.Name, row.Amount, row.Start, row.End);
            }
    });
}

void TFRM_PPL_MNG::proc_Save_Detail()
{
    if (!func_NeedRecord())
        return;
    // The request is positional. From the bank at index 2 to the delivery means at index 10, the
    // positions equal the reply columns read in proc_Load_Detail, so both must change together.
    // Hyphens are removed from the account number, dots are kept: "12-34.5" is sent as "1234.5".
    const QStringList f{gUserInfo.ID,
                        CTE_CODE->text(),
                        CICB_PA_MYBANK->value(),
                        QString(CTE_PA_MYACCOUNT->text()).remove(QLatin1Char('-')),
                        CTE_PA_ACCOUNT_OWNER->text().trimmed(),
                        checkedCode(CRBT_PA_PAYCALTYPE, kPayCalCodes),
                        checkedCode(CRBT_PA_PAYTYPE, kPayTypeCodes),
                        checkedCode(CRBT_PA_PAYMENT, kPaymentCodes),
                        QString::number(CCE_PA_PAYAMT->value()),
                        hoursText(CICB_PA_SWORK_H, CICB_PA_SWORK_M, CICB_PA_EWORK_H, CICB_PA_EWORK_M),
                        CICB_MOVE_TYPE->value()};
    // Riders and other records use different requests for the same fields, just as when loading.
    const QString req = isRider() ? QStringLiteral("CS07_20_V01") : QStringLiteral("CS06_57_V01");
    TServerReply reply;
    if (func_PplSend(req, func_JoinVal(f), cxButton9, reply, QStringLiteral("급여 정보 저장")))
        func_ShowMsg(kSaved, kI);
}

// Refills the fee group list for the selected CICB_PA_ST and falls back to the first entry,
// "선택안함". The rider's own group is lost by this, so proc_Load_Dvry has to run afterwards to select
// it again.
void TFRM_PPL_MNG::proc_Load_WkGrp()
{
    const QString before = CCB_WK_GRP_NO->value();
    CCB_WK_GRP_NO->Tag = 1;
    QList<ImageCombo::Item> items{{QStringLiteral("0"), QStringLiteral("선택안함")}};
    const TReplyPages pages = func_WkGrpPages(CICB_PA_ST->value(), QStringLiteral("0"));
    func_ReadListPages(QStringLiteral("CS07_28_V01"), pages, {}, [&items](const TServerReply &reply) {
        // Only rows with "1" in column 4 are offered. The item value joins a one-character kind
        // and the group number: kind "2" and number "15" give "215", which the other methods take
        // apart again.
        for (const auto &row : reply.rows())
            if (func_RowCol(row, 4) == QLatin1String("1"))
                items.append({func_RowCol(row, 5) + func_RowCol(row, 0), func_RowCol(row, 1)});
    });
    CCB_WK_GRP_NO->setItems(items);
    CCB_WK_GRP_NO->setCurrentIndex(0);
    CCB_WK_GRP_NO->Tag = 0;
    // The handler was muted during the refill, so it is called once by hand, and only if the value
    // really changed. Going from "215" to "0" reloads the rules; staying at "0" spares the
    // request.
    if (CCB_WK_GRP_NO->value() != before)
        CCB_WK_GRP_NOPropertiesChange();
}

// Shows the rules of the selected group. "215" splits into kind "2" and group "15"; the entry "0"
// leaves an empty group number. The grid is cleared first, so without an answer it stays empty and
// does not show the rules of the group selected before.
void TFRM_PPL_MNG::CCB_WK_GRP_NOPropertiesChange()
{
    cxGridPeopleWkGrpRule->gridModel()->clearRecords();
    const QString value = CCB_WK_GRP_NO->value();
    const QString kind = value.left(1);
    const TReplyPages pages = func_WkGrpRulePages(value.mid(1), QStringLiteral("0"));
    if (!pages.isEmpty())
        proc_FillWkGrpRules(cxGridPeopleWkGrpRule, RangeBand, pages, kind);
}

// Fills the delivery settings from the first row of the reply. The group list must already be
// loaded by proc_Load_WkGrp, because a group can only be selected among the existing items.
// Without a row the controls keep their contents.
void TFRM_PPL_MNG::proc_Load_Dvry()
{
    func_PplLoadPages(QStringLiteral("CS07_17_V01"), func_JoinVal({CTE_CODE->text()}), [&](const TServerReply &reply) {
        const QJsonArray rows = reply.rows();
        if (rows.isEmpty())
            return;
        const QJsonValue row = rows.first();
        const auto c = [&row](int n) { return func_RowCol(row, n); };
        (c(2) == QLatin1String("Y") ? CRBT_PA_SHARE : CRBT_PA_NOSHARE)->setChecked(true);
        setHours(c(3), CICB_PA_SHARE_SH, CICB_PA_SHARE_SM, CICB_PA_SHARE_EH, CICB_PA_SHARE_EM);
        func_SelectStoredCode(CICB_PA_SAME_CARCNT, c(4));
        func_SelectStoredCode(CICB_PA_AFTER_M, c(5));
        (c(6) == QLatin1String("1") ? CRBT_PA_MYST_FIXAMT : CRBT_PA_MYST_FIXRATE)->setChecked(true);
        // The radio is set before the amount because checking it adjusts the maximum through
        // proc_SetCalUnit. In the other order, a fixed amount of 3000 would meet the limit of 100
        // left over from a rate.
        CCE_PA_MYST_CALAMT->setValue(func_WholeOr(c(7), 0));
        (c(8) == QLatin1String("1") ? CRBT_PA_OTST_FIXAMT : CRBT_PA_OTST_FIXRATE)->setChecked(true);
        CCE_PA_OTST_CALAMT->setValue(func_WholeOr(c(9), 0));
        (c(10) == QLatin1String("Y") ? cxRadioButton1 : cxRadioButton2)->setChecked(true);
        (c(11) == QLatin1String("Y") ? cxRadioButton3 : cxRadioButton4)->setChecked(true);
        // The reply holds the group number without its kind, while the list values begin with it.
        // For "15" the values "115", "215" and "315" are tried and the first one in the list wins;
        // if none exists, "선택안함" is selected.
        const QString group = c(12);
        if (!CCB_WK_GRP_NO->setValue(QStringLiteral("1") + group) &&
            !CCB_WK_GRP_NO->setValue(QStringLiteral("2") + group) &&
            !CCB_WK_GRP_NO->setValue(QStringLiteral("3") + group))
            CCB_WK_GRP_NO->setCurrentIndex(0);
    });
}

void TFRM_PPL_MNG::proc_Save_Dvry()
{
    if (!func_NeedRecord())
        return;
    // Drops the kind in front of the group number: "215" is sent as "15". The entry "0" leaves
    // nothing behind it, and the request then carries "0" for no group.
    QString group = CCB_WK_GRP_NO->value().mid(1).trimmed();
    if (group.isEmpty())
        group = QStringLiteral("0");
    // Positions 2 to 12 equal the reply columns read in proc_Load_Dvry, so both lists must change
    // together. Where neither radio of a pair is checked, the second choice is sent, that is "N"
    // or "2".
    const QStringList f{gUserInfo.ID,
                        CTE_CODE->text(),
                        CRBT_PA_SHARE->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"),
                        hoursText(CICB_PA_SHARE_SH, CICB_PA_SHARE_SM, CICB_PA_SHARE_EH, CICB_PA_SHARE_EM),
                        QString::number(func_IntOr(CICB_PA_SAME_CARCNT->value(), 0)),
                        QString::number(func_IntOr(CICB_PA_AFTER_M->value(), 0)),
                        CRBT_PA_MYST_FIXAMT->isChecked() ? QStringLiteral("1") : QStringLiteral("2"),
                        QString::number(CCE_PA_MYST_CALAMT->value()),
                        CRBT_PA_OTST_FIXAMT->isChecked() ? QStringLiteral("1") : QStringLiteral("2"),
                        QString::number(CCE_PA_OTST_CALAMT->value()),
                        cxRadioButton1->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"),
                        cxRadioButton3->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"),
                        group};
    TServerReply reply;
    if (func_PplSend(QStringLiteral("CS07_21_V02"), func_JoinVal(f), cxButton12, reply, QStringLiteral("배송 설정 저장")))
        func_ShowMsg(kSaved, kI);
}

// Adds a charge to the grid only; the server learns of it at the next save. The empty number marks
// it as new. The name defaults to the first entry of CCB_WC, if there is one, and the end lies 30
// days after today, so 1 January gives 31 January.
void TFRM_PPL_MNG::cxButton1Click()
{
    const QDate today = Clock::today();
    proc_AddChargeRow(QString(), CCB_WC->itemCount() > 0 ? CCB_WC->itemValue(0) : QString(), QStringLiteral("0"),
                      today.toString(QStringLiteral("yyyy-MM-dd")),
                      today.addDays(30).toString(QStringLiteral("yyyy-MM-dd")));
}

// Sends one request without showing a message, so that proc_Save_Charge can collect the results of
// many rows. It returns "1" on success, an empty string when no answer came, and otherwise the
// server's message.
QString TFRM_PPL_MNG::func_Send_Rtn(const QString &ReqNum, const QString &Val)
{
    TServerReply reply;
    func_SendRecv(gTcpClient, ReqNum, QStringLiteral("ADM1"), Val, QString(), QString(), 30000, reply);
    if (!reply.valid) {
        proc_WriteLog(ReqNum + QStringLiteral(" ERR[NO RESULT]"));
        return QString();
    }
    if (reply.isSuccess())
        return QStringLiteral("1");
    proc_WriteLog(ReqNum + QStringLiteral(" is Fail ") + reply.outCode() + QLatin1Char(':') + reply.outMsg());
    return reply.outMsg();
}

// Mode 1 deletes the focused charge, any other value saves the whole grid. A save first reads back
// rows left marked as inserted, then checks the dates of all rows, then sends row by row, and
// finally reads the list again if something was inserted. This order matters, since a marked row
// still has an empty number and would be inserted a second time.
void TFRM_PPL_MNG::proc_Save_Charge(int Mode)
{
    if (!func_NeedRecord())
        return;
    GridModel *m = CTV_WK_CHARGE->gridModel();
    const auto text = [m](int r, const QString &column) { return m->value(r, column).toString(); };
    // Fields of the request that alters an existing charge, with the number last. The flag "0"
    // deletes the charge and "1" changes it.
    const auto fields = [&](int r, const QString &flag) {
        return func_JoinVal({gUserInfo.ID, text(r, kChargeName), QString::number(func_MoneyOr0(text(r, kChargeAmt))),
                             QString(text(r, kChargeStart)).remove(QLatin1Char('-')),
                             QString(text(r, kChargeEnd)).remove(QLatin1Char('-')), flag, text(r, kChargeNo)});
    };
    // Takes a copy of the cells, which is needed because reload clears the grid before it puts the
    // kept rows back.
    const auto typedRow = [&](int r) {
        return TChargeRow{text(r, kChargeNo), text(r, kChargeName), text(r, kChargeAmt), text(r, kChargeStart),
                          text(r, kChargeEnd)};
    };
    // Inserted rows get their numbers only from the server: the charges are
    // read again, the rows in KeepChanged (by number) and KeepNew staying as typed.
    const auto reload = [&](const QHash<QString, TChargeRow> &KeepChanged, const QList<TChargeRow> &KeepNew) {
        // The rows are collected first and the grid is cleared only after all pages were read. A
        // failed read thus leaves the grid, with its typed text and markers, untouched.
        QList<TChargeRow> rows;
        const bool read = func_PplLoadPages(QStringLiteral("CS07_16_V01"), func_JoinVal({CTE_CODE->text()}),
                                            [&rows](const TServerReply &reply) {
                                                for (const QJsonValue &charge : reply.rows(2))
                                                    rows << chargeFromReply(charge);
                                            });
        if (!read)
            return false;
        m->clearRecords();
        for (const TChargeRow &row : std::as_const(rows)) {
            // The typed version replaces the server's at the same place in the list. A kept row
            // whose number the server no longer returns is not shown again.
            const TChargeRow &shown = KeepChanged.contains(row.No) ? KeepChanged[row.No] : row;
            proc_AddChargeRow(shown.No, shown.Name, shown.Amount, shown.Start, shown.End);
        }
        // New rows have no number to match, so they follow after the server's rows.
        for (const TChargeRow &row : KeepNew)
            proc_AddChargeRow(row.No, row.Name, row.Amount, row.Start, row.End);
        return true;
    };
    const auto isInserted = [&](int r) { return text(r, kChargeInserted) == QLatin1String("Y"); };
    // Determined once, before anything is sent, and used by both the delete and the save.
    bool insertedBefore = false;
    for (int r = 0; r < m->recordCount(); ++r)
        insertedBefore = insertedBefore || isInserted(r);
    // Rows an earlier save inserted without reading them back are no longer
    // new: they are read first, so that a save never inserts them twice and a
    // delete reaches the server; whatever else the user typed stays. False
    // when they could not be read.
    const auto readInsertedFirst = [&](QPushButton *Button) {
        if (!insertedBefore)
            return true;
        QHash<QString, TChargeRow> changed;
        QList<TChargeRow> added;
        for (int r = 0; r < m->recordCount(); ++r) {
            // Marked rows are left out of both collections because their numbered copies arrive
            // from the server; keeping them too would show the charge twice.
            if (isInserted(r))
                continue;
            if (text(r, kChargeNo).isEmpty())
                added << typedRow(r);
            else
                changed.insert(text(r, kChargeNo), typedRow(r));
        }
        const ButtonBusy busy(Button);
        return reload(changed, added);
    };
    if (Mode == 1) {
        // The rows may move when read again: the delete waits for the next press.
        if (insertedBefore) {
            // The result is not needed: this press ends here either way, and a failed read has
            // already been reported.
            readInsertedFirst(cxButton2);
            return;
        }
        const int r = CTV_WK_CHARGE->focusedRecord();
        if (r < 0)
            return;
        // A row without a number exists only in the grid, so it is removed without asking the
        // server.
        if (text(r, kChargeNo).isEmpty()) {
            m->deleteRecord(r);
            func_ShowMsg(QStringLiteral("삭제했습니다."), kI);
            return;
        }
        QString result;
        {
            const ButtonBusy busy(cxButton2);
            result = func_Send_Rtn(QStringLiteral("CS07_10_V01"), fields(r, QStringLiteral("0")));
        }
        // The row leaves the grid only after the server has accepted the delete, so a refused one
        // stays visible.
        if (result == QLatin1String("1")) {
            m->deleteRecord(r);
            func_ShowMsg(QStringLiteral("삭제했습니다."), kI);
        } else {
            func_ShowMsg(result, kI);
        }
        return;
    }
    // The empty grid is tested first, which spares the read. Reading comes before the date check
    // because it can reorder the rows, and the row numbers in the messages should fit what the
    // user sees.
    if (m->recordCount() == 0 || !readInsertedFirst(cxButton3))
        return;
    // All dates are checked before the first request, so a badly typed date never leaves the list
    // half saved. The loop stops at the first faulty row and empties only its wrong cells.
    for (int r = 0; r < m->recordCount(); ++r) {
        // The separators do not count: yyyy-MM-dd holds eight digits, while a month typed with one
        // digit gives seven and is refused.
        const bool startOk = func_OnlyDigits(text(r, kChargeStart)).length() == 8;
        const bool endOk = func_OnlyDigits(text(r, kChargeEnd)).length() == 8;
        if (startOk && endOk)
            continue;
        if (!startOk)
            m->setValue(r, kChargeStart, QString());
        if (!endOk)
            m->setValue(r, kChargeEnd, QString());
        func_ShowMsg(QString::number(r + 1) + QStringLiteral("번째에 날짜형식이 안맞는게 있습니다."), kI);
        return;
    }
    QStringList errors;
    bool inserted = false;
    // Rows the server refused, kept as typed: new ones, and changed ones by number.
    QList<TChargeRow> failedNew;
    QHash<QString, TChargeRow> failedChanged;
    {
        const ButtonBusy busy(cxButton3);
        // The rows go out one at a time, unchanged ones included. A refused row does not stop the
        // rest; its error is noted and the loop goes on.
        for (int r = 0; r < m->recordCount(); ++r) {
            const TChargeRow typed = typedRow(r);
            QString result;
            if (typed.No.isEmpty()) {
                // Unlike the change request, an insert carries the record's code, as there is no
                // charge number yet that could tie it to the rider.
                result = func_Send_Rtn(
                    QStringLiteral("CS07_11_V01"),
                    func_JoinVal({gUserInfo.ID, CTE_CODE->text(), typed.Name,
                                  QString::number(func_MoneyOr0(typed.Amount)),
                                  QString(typed.Start).remove(QLatin1Char('-')),
                                  QString(typed.End).remove(QLatin1Char('-'))}));
            } else {
                result = func_Send_Rtn(QStringLiteral("CS07_10_V01"), fields(r, QStringLiteral("1")));
            }
            if (result == QLatin1String("1")) {
                if (typed.No.isEmpty()) {
                    // Marked at once, before the list is read back: should that read fail, this
                    // mark is all that tells the accepted row from one still to be inserted.
                    m->setValue(r, kChargeInserted, QStringLiteral("Y"));
                    inserted = true;
                }
                continue;
            }
            // The number counts from one in the order in which the rows were sent, which is the
            // order before the reload below.
            errors << QString::number(r + 1) + QStringLiteral("번째 Err:") + result;
            if (typed.No.isEmpty())
                failedNew << typed;
            else
                failedChanged.insert(typed.No, typed);
        }
    }
    // Read back so that the next save changes the inserted rows; when that
    // fails they stay marked and the next save reads them first.
    if (inserted)
        reload(failedChanged, failedNew);
    // Shown after the reload, so the list is already up to date when the message appears. One
    // refused row is enough to replace the saved message with the list of errors.
    func_ShowMsg(errors.isEmpty() ? kSaved : errors.join(QStringLiteral("\r\n")), kI);
}
