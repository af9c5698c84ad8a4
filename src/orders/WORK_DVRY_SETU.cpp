/*
 * Builds the settings window of one delivery group and carries its rules from the server to the
 * controls and back. The constructor lays out three tabs with the small builder functions; each
 * showing then picks the group code, loads its row and fills the controls. The row goes by
 * position into a TDVRY_GRP_INFO, either the group's entry in the shared gDvryGrpInfo list or the
 * window's own FOTHER_GROUP, and proc_ShowRules reads whichever applies. Saving works from the
 * controls alone: func_CheckRules looks for a fault, func_SaveVal joins the values in the order of
 * the save request, and the window closes only on a success reply.
 */
#include "orders/WORK_DVRY_SETU.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>
#include <stdexcept>

#include "foundation/Money.h"
#include "foundation/CallProcOutcome.h"
#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl2.h"
#include "foundation/ugnl_func.h"
#include "main/MainLoads.h"
#include "orders/ORDU.h"
#include "widgets/AccessName.h"
#include "widgets/ButtonBusy.h"
#include "widgets/ImageCombo.h"
#include "widgets/MoneyEdit.h"

TFRM_DVRY_SET *FRM_DVRY_SET = nullptr;

namespace {

// Both names serve twice: as the request sent to the server and as the prefix of the log lines
// about it.
const QString kLoadReq = QStringLiteral("CS09_02_V01");
const QString kSaveReq = QStringLiteral("CS09_01_V09");
constexpr qint64 kAmountMax = 9999999999LL; // ten digits, the width of the rule fields

// ---- building the pages ----------------------------------------------------------------------

QGroupBox *newGroup(QWidget *page, QVBoxLayout *pageLayout, const QString &caption, QFormLayout *&rows)
{
    // rows is a reference to the caller's pointer, so each call points it at the new group's form.
    // The addRow calls that follow a newGroup therefore land in that group, and a row moved above
    // the call would end up in the previous one.
    auto *box = new QGroupBox(caption, page);
    rows = new QFormLayout(box);
    pageLayout->addWidget(box);
    return box;
}

// A choice of its own: radio buttons side by side in a small panel, so that
// they exclude only each other.
QWidget *newChoice(QWidget *parent, std::initializer_list<std::pair<QRadioButton **, const char *>> buttons,
                   const QStringList &captions)
{
    // Buttons and captions are matched by position, so captions needs at least as many entries as
    // buttons. Each new button is stored through the address given, which is how the form's
    // members get set; the order here is only the order on screen.
    auto *panel = new QWidget(parent);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    int i = 0;
    for (const auto &[button, name] : buttons) {
        *button = new QRadioButton(captions.at(i++), panel);
        (*button)->setObjectName(QString::fromLatin1(name));
        row->addWidget(*button);
    }
    row->addStretch(1);
    return panel;
}

QComboBox *newCombo(QWidget *parent, const char *name, const QStringList &items, const QString &accessName)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->addItems(items);
    proc_SetAccessName(combo, accessName);
    return combo;
}

// Two-digit texts from "00" to "23". They have to match the first two characters of a stored HHMM
// time exactly, since showTime finds the hour by its text; an unpadded "7" would not be found for
// 0730.
QStringList hourItems()
{
    QStringList items;
    for (int h = 0; h < 24; ++h)
        items << QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0'));
    return items;
}

// Steps of ten minutes. showTime builds its search text as one digit and "0" to fit these, so a
// finer step here would need a change there too.
const QStringList kMinuteItems = {"00", "10", "20", "30", "40", "50"};

// "시 .. 분 ~ .. 시 .. 분": four combos of one time range.
QWidget *newTimeRange(QWidget *parent, const QString &what, QComboBox *&fromHH, const char *fromHHName,
                      QComboBox *&fromMM, const char *fromMMName, QComboBox *&toHH, const char *toHHName,
                      QComboBox *&toMM, const char *toMMName)
{
    auto *panel = new QWidget(parent);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    // The combos are handed back through the reference parameters, which are members of the form.
    // The text in what goes into each access name, because the visible labels "시" and "분" occur
    // twice in a range and would not tell start from end.
    fromHH = newCombo(panel, fromHHName, hourItems(), what + QStringLiteral(" 시작 시"));
    fromMM = newCombo(panel, fromMMName, kMinuteItems, what + QStringLiteral(" 시작 분"));
    toHH = newCombo(panel, toHHName, hourItems(), what + QStringLiteral(" 끝 시"));
    toMM = newCombo(panel, toMMName, kMinuteItems, what + QStringLiteral(" 끝 분"));
    row->addWidget(fromHH);
    row->addWidget(new QLabel(QStringLiteral("시"), panel));
    row->addWidget(fromMM);
    row->addWidget(new QLabel(QStringLiteral("분 ~"), panel));
    row->addWidget(toHH);
    row->addWidget(new QLabel(QStringLiteral("시"), panel));
    row->addWidget(toMM);
    row->addWidget(new QLabel(QStringLiteral("분"), panel));
    row->addStretch(1);
    return panel;
}

// An amount or count edit with its unit after it.
QWidget *newAmount(QWidget *parent, MoneyEdit *&edit, const char *name, qint64 minimum, const QString &unit,
                   const QString &accessName)
{
    auto *panel = new QWidget(parent);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    // The lower bound is the caller's choice while the upper one is shared. Only the rider waiting
    // time passes a negative minimum; the other amounts start at 0.
    edit = new MoneyEdit(minimum, kAmountMax, panel);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setAlignment(Qt::AlignRight);
    edit->setMaximumWidth(110);
    proc_SetAccessName(edit, accessName);
    row->addWidget(edit);
    row->addWidget(new QLabel(unit, panel));
    row->addStretch(1);
    return panel;
}

// Check boxes side by side, PerLine of them on a line.
QWidget *newChecks(QWidget *parent, QList<QCheckBox *> &boxes, const QString &namePrefix, const QStringList &captions,
                   int PerLine = 7)
{
    // Boxes are appended to the list, so it must be empty on entry. Their order in the list is
    // their position in the flag text that checkFlags reads and flagText writes; reordering the
    // captions would change the meaning of stored flags.
    auto *panel = new QWidget(parent);
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < captions.size(); ++i) {
        auto *box = new QCheckBox(captions.at(i), panel);
        // Object names count from 1 while list positions count from 0: the box at index 0 of
        // chkWeekDay is named "chkWeekDay1".
        box->setObjectName(namePrefix + QString::number(i + 1));
        boxes << box;
        // Fills line by line. With PerLine 3 the fourth box, i = 3, goes to row 1, column 0.
        grid->addWidget(box, i / PerLine, i % PerLine);
    }
    // The first column after the boxes takes the spare width, keeping them together at the left:
    // column 3 for five boxes at three a line, column 4 for four boxes at the default seven.
    grid->setColumnStretch(qMin(PerLine, int(captions.size())), 1);
    return panel;
}

// ---- rules to the pages and back -------------------------------------------------------------

void checkPair(bool first, QRadioButton *First, QRadioButton *Second)
{
    (first ? First : Second)->setChecked(true);
}

// One character per box, "1" for checked. "0100001" checks the second and the seventh box. Where
// the text is too short, mid() gives an empty string and the box is unchecked, and characters
// beyond the last box are ignored, so any length can be shown.
void checkFlags(const QString &flags, const QList<QCheckBox *> &boxes)
{
    for (int i = 0; i < boxes.size(); ++i)
        boxes.at(i)->setChecked(flags.mid(i, 1) == QLatin1String("1"));
}

// The reverse of checkFlags: one character for each box in list order, so the length equals the
// number of boxes. func_CheckRules also uses it to see whether any box is checked.
QString flagText(const QList<QCheckBox *> &boxes)
{
    QString text;
    for (const QCheckBox *box : boxes)
        text += box->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

// Looks at the "yes" button alone; with neither button of a pair checked the answer is "N".
QString yn(const QRadioButton *Yes)
{
    return Yes->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
}

// Selects the item with this text; none when the list lacks it.
void selectText(QComboBox *Box, const QString &Text)
{
    Box->setCurrentIndex(Box->findText(Text));
}

// An HHMM time: the hour combo takes characters 1 and 2, the minute combo
// character 3 and "0" (1735 shows 17 and 30).
void showTime(const QString &hhmm, QComboBox *HH, QComboBox *MM)
{
    // An empty time leaves both combos without a selection: "" is not among the hours, and the
    // bare "0" is not among the minutes. func_CheckRules relies on this to notice a missing time.
    selectText(HH, hhmm.mid(0, 2));
    selectText(MM, hhmm.mid(2, 1) + QLatin1Char('0'));
}

// The hour and minute texts as HHMM, each right-aligned to two characters.
QString timeText(const QComboBox *HH, const QComboBox *MM)
{
    // A combo without a selection contributes two spaces, so the text stays four characters wide.
    // Hour 17 with no minute gives "17" and two spaces, which the check in func_CheckRules tells
    // from a full time by trimming.
    return QStringLiteral("%1%2").arg(HH->currentText(), 2).arg(MM->currentText(), 2);
}

void showAmount(MoneyEdit *Edit, const QString &Text, qint64 Default = 0)
{
    // Default is passed on as the second argument of func_WholeOr. The limit on simultaneous
    // assignments is the one amount that is shown with a Default other than 0.
    Edit->setValue(func_WholeOr(Text, Default));
}

QString amountText(const MoneyEdit *Edit)
{
    return QString::number(Edit->value());
}

// Fields of a delivery group's settings row, each kept in the member of
// TDVRY_GRP_INFO named beside it.
namespace DvryGrpField {
// Positions in the row, counted from 0; 0, 5 and 12 are not taken over. StorePaysDelivery has to
// remain the highest, because proc_ReadDvryGrpRow measures the row's length against it. This is
// the order of the load reply only: func_SaveVal sends its values in a different one.
enum : int {
    SurchargeOn = 1,          // EX_YN
    Surcharge = 2,            // EX_CHARGE
    SurchargeFrom = 3,        // EX_S_TIME
    SurchargeTo = 4,          // EX_E_TIME
    WeekdaySurchargeOn = 6,   // EX_WEEKDAY_YN
    WeekdaySurcharge = 7,     // EX_WEEKDAY_FEE
    WeekdaySurchargeDays = 8, // EX_WEEKDAY_DAY
    ExtraSurchargeOn = 9,     // EX_ADD_YN
    ExtraSurcharge = 10,      // EX_ADD_FEE
    StatusType = 11,          // STATUS_TYPE
    DelayMinutes = 13,        // DELAY_TIME
    WorkingHoursOn = 14,      // BMNG_TIME
    WorkingFrom = 15,         // MNG_STIME
    WorkingTo = 16,           // MNG_ETIME
    Displays = 17,            // VIEW_DATA
    RiderAssignTimeOn = 18,   // WK_CTH_TIME_YN
    RiderAssignTime = 19,     // WK_CTH_TIME
    RiderPickUpOn = 20,       // WK_CTH_PICKUP_YN
    RiderPickUpTime = 21,     // WK_CTH_PICKUP_TIME
    RiderPickUpCount = 22,    // WK_CTH_PICKUP_CNT
    AddDelay = 23,            // ADD_DELAY_TIME_YN
    OnceAssignCountOn = 24,   // ONCE_CTH_CNT_YN
    OnceAssignCount = 25,     // ONCE_CTH_CNT
    GroupKind = 26,           // DVRY_GRP_TYPE
    RiderAlarm = 27,          // WK_ALARM_CONFIG
    RiderRange = 28,          // WK_RANGE_CONFIG
    RiderDisplays = 29,       // VIEW_DATA_WK
    StoreReadyFixed = 30,     // ST_READY_FIX_YN
    RiderCancelOn = 31,       // WK_CTH_CANCEL_YN
    RiderListOrder = 32,      // WK_LIST_ORDER_CFG
    RiderPreAssignOn = 33,    // WK_PRE_CTH_YN
    StorePaysDelivery = 34,   // ST_DVRY_PAY_YN
};
} // namespace DvryGrpField

} // namespace

// Takes the row over by position, as text except for the delay; what "Y", "1" or any other value
// means is decided later in proc_ShowRules. At least 35 fields are needed, as the last index is
// 34. A row of 20 throws with "field 20", the first index that is missing, and Group is left
// untouched.
void proc_ReadDvryGrpRow(const QStringList &Fields, TDVRY_GRP_INFO &Group)
{
    // A short row is refused before anything is taken: read field by
    // field, it would leave the group with some rules of the row beside
    // older ones of the rest.
    if (Fields.size() <= DvryGrpField::StorePaysDelivery)
        throw std::out_of_range("the row ends before field " + std::to_string(Fields.size()));
    // The return type is spelled out so that a reference comes back; with plain auto the lambda
    // would return a copy of each string.
    const auto at = [&Fields](int index) -> const QString & { return Fields.at(index); };
    Group.EX_YN = at(DvryGrpField::SurchargeOn);
    Group.EX_CHARGE = at(DvryGrpField::Surcharge);
    Group.EX_S_TIME = at(DvryGrpField::SurchargeFrom);
    Group.EX_E_TIME = at(DvryGrpField::SurchargeTo);
    Group.EX_WEEKDAY_YN = at(DvryGrpField::WeekdaySurchargeOn);
    Group.EX_WEEKDAY_FEE = at(DvryGrpField::WeekdaySurcharge);
    Group.EX_WEEKDAY_DAY = at(DvryGrpField::WeekdaySurchargeDays);
    Group.EX_ADD_YN = at(DvryGrpField::ExtraSurchargeOn);
    Group.EX_ADD_FEE = at(DvryGrpField::ExtraSurcharge);
    Group.STATUS_TYPE = at(DvryGrpField::StatusType);
    // The one rule kept as a number. proc_ShowRules shows 0 as "없음", so 0 as the fallback argument
    // stands for no delay.
    Group.DELAY_TIME = func_IntOr(at(DvryGrpField::DelayMinutes), 0);
    Group.BMNG_TIME = at(DvryGrpField::WorkingHoursOn);
    Group.MNG_STIME = at(DvryGrpField::WorkingFrom);
    Group.MNG_ETIME = at(DvryGrpField::WorkingTo);
    Group.VIEW_DATA = at(DvryGrpField::Displays);
    Group.WK_CTH_TIME_YN = at(DvryGrpField::RiderAssignTimeOn);
    Group.WK_CTH_TIME = at(DvryGrpField::RiderAssignTime);
    Group.WK_CTH_PICKUP_YN = at(DvryGrpField::RiderPickUpOn);
    Group.WK_CTH_PICKUP_TIME = at(DvryGrpField::RiderPickUpTime);
    Group.WK_CTH_PICKUP_CNT = at(DvryGrpField::RiderPickUpCount);
    Group.ADD_DELAY_TIME_YN = at(DvryGrpField::AddDelay);
    Group.ONCE_CTH_CNT_YN = at(DvryGrpField::OnceAssignCountOn);
    Group.ONCE_CTH_CNT = at(DvryGrpField::OnceAssignCount);
    Group.DVRY_GRP_TYPE = at(DvryGrpField::GroupKind);
    Group.WK_ALARM_CONFIG = at(DvryGrpField::RiderAlarm);
    Group.WK_RANGE_CONFIG = at(DvryGrpField::RiderRange);
    Group.VIEW_DATA_WK = at(DvryGrpField::RiderDisplays);
    Group.ST_READY_FIX_YN = at(DvryGrpField::StoreReadyFixed);
    Group.WK_CTH_CANCEL_YN = at(DvryGrpField::RiderCancelOn);
    Group.WK_LIST_ORDER_CFG = at(DvryGrpField::RiderListOrder);
    Group.WK_PRE_CTH_YN = at(DvryGrpField::RiderPreAssignOn);
    Group.ST_DVRY_PAY_YN = at(DvryGrpField::StorePaysDelivery);
}

// Position of the group's entry in gDvryGrpInfo, or -1 without one. If a code occurs twice, the
// first entry counts. The index holds only as long as the list is unchanged, so callers look it up
// again after a server request instead of keeping it.
int func_DvryGrpIndex(const QString &DvryTypeCd)
{
    for (qsizetype i = 0; i < gDvryGrpInfo.size(); ++i)
        if (gDvryGrpInfo.at(i).DVRY_TYPE_CD == DvryTypeCd)
            return int(i);
    return -1;
}

// Creates all controls once; no rules are read here, that happens on each showing. The order
// matters at the end: the default buttons and FormCreate need the tabs and controls to exist, and
// the foot buttons must be created before they are named and connected.
TFRM_DVRY_SET::TFRM_DVRY_SET()
    : PopupForm(QStringLiteral("FRM_DVRY_SET"), QStringLiteral("배송그룹 설정관리"), QStringLiteral("배송그룹 설정관리"),
                515)
{
    cxGroupBox37 = CGB_GROUP_POPUP_TITLE;

    auto *nameRow = new QHBoxLayout;
    auto *nameLabel = new QLabel(QStringLiteral("배송그룹명"), this);
    CTE_DVRY_NAME = new QLineEdit(this);
    CTE_DVRY_NAME->setObjectName(QStringLiteral("CTE_DVRY_NAME"));
    // For display only: FormShow fills in the name, and func_SaveVal does not send it.
    CTE_DVRY_NAME->setEnabled(false);
    proc_SetCaptionLabel(nameLabel, CTE_DVRY_NAME);
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(CTE_DVRY_NAME, 1);
    body()->addLayout(nameRow);

    pcDvryGrpInfo = new QTabWidget(this);
    pcDvryGrpInfo->setObjectName(QStringLiteral("pcDvryGrpInfo"));
    body()->addWidget(pcDvryGrpInfo, 1);
    // A page scrolls rather than squeeze its groups into the fixed height.
    const auto newPage = [this](const QString &caption) {
        // What newPage returns is the inner page and its layout. The tab widget holds the scroll
        // area around them, so groups must be added to the returned pair and not to the tab.
        auto *scroll = new QScrollArea(pcDvryGrpInfo);
        scroll->setFrameShape(QFrame::NoFrame);
        // Lets the page follow the width of the scroll area. With the horizontal bar switched off,
        // anything wider than the window could not be reached, so long rows have to be wrapped.
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto *page = new QWidget(scroll);
        auto *layout = new QVBoxLayout(page);
        scroll->setWidget(page);
        pcDvryGrpInfo->addTab(scroll, caption);
        return std::pair{page, layout};
    };
    const QStringList useCaptions = {QStringLiteral("사용"), QStringLiteral("사용안함")};
    QFormLayout *rows = nullptr;

    // 기본
    {
        auto [page, layout] = newPage(QStringLiteral("기본"));
        newGroup(page, layout, QStringLiteral(" 업무시간 "), rows);
        rows->addRow(QStringLiteral("설정"),
                     newChoice(page, {{&radWkUseY, "radWkUseY"}, {&radWkUseN, "radWkUseN"}}, useCaptions));
        rows->addRow(QStringLiteral("시간"),
                     newTimeRange(page, QStringLiteral("업무시간"), cbWkFromHH, "cbWkFromHH", cbWkFromMM, "cbWkFromMM",
                                  cbWkToHH, "cbWkToHH", cbWkToMM, "cbWkToMM"));
        newGroup(page, layout, QStringLiteral(" 지연시간 "), rows);
        // The texts are data as well as captions: func_SaveVal takes the number in front of "분",
        // so "15분" is sent as 15, and "없음", having no "분", as 0. "없음" must stay first, because
        // proc_ShowRules selects index 0 for a delay of 0.
        CCB_LATE_TIME = newCombo(page, "CCB_LATE_TIME",
                                 {"없음", "5분", "10분", "15분", "20분", "25분", "30분", "40분", "50분", "60분"},
                                 QStringLiteral("지연시간"));
        // A stored delay outside the list is shown as its own text; the list
        // itself cannot be typed into.
        CCB_LATE_TIME->setEditable(true);
        CCB_LATE_TIME->setInsertPolicy(QComboBox::NoInsert);
        CCB_LATE_TIME->lineEdit()->setReadOnly(true);
        proc_SetAccessName(CCB_LATE_TIME->lineEdit(), QStringLiteral("지연시간"));
        rows->addRow(QStringLiteral("설정"), CCB_LATE_TIME);
        // Qt names a combo box on Linux by its value ("15분"); a screen reader
        // names it by the label it is labelled by, and "설정" alone would not
        // say which setting this is.
        if (QWidget *label = rows->labelForField(CCB_LATE_TIME))
            label->setAccessibleName(QStringLiteral("지연시간"));
        // Four exclusive options stored as one letter, N, Y, W or A, which is the last letter of
        // each button's name. proc_ShowRules and func_SaveVal both map them, so a new option has
        // to be added in both.
        rows->addRow(QStringLiteral("포함"),
                     newChoice(page,
                               {{&chkAddDelayTimeN, "chkAddDelayTimeN"},
                                {&chkAddDelayTimeY, "chkAddDelayTimeY"},
                                {&chkAddDelayTimeW, "chkAddDelayTimeW"},
                                {&chkAddDelayTimeA, "chkAddDelayTimeA"}},
                               {QStringLiteral("사용안함"), QStringLiteral("조리시간"), QStringLiteral("도착시간"),
                                QStringLiteral("조리시간+도착시간")}));
        newGroup(page, layout, QStringLiteral(" 주문목록 "), rows);
        rows->addRow(QStringLiteral("표시"), newChoice(page, {{&radDvryN, "radDvryN"}, {&radDvryY, "radDvryY"}},
                                                     {QStringLiteral("설정안함"), QStringLiteral("설정")}));
        // Takes up the spare height, so that the groups stay at the top of a page that is taller
        // than they are.
        layout->addStretch(1);
    }
    // 가맹점
    {
        auto [page, layout] = newPage(QStringLiteral("가맹점"));
        newGroup(page, layout, QStringLiteral(" 시간할증 "), rows);
        rows->addRow(QStringLiteral("설정"),
                     newChoice(page, {{&CRB_APPLY, "CRB_APPLY"}, {&CRB_NO_APPLY, "CRB_NO_APPLY"}}, useCaptions));
        rows->addRow(QStringLiteral("요금"), newAmount(page, CCE_APPLY_ADD_CHARGE, "CCE_APPLY_ADD_CHARGE", 0,
                                                     QStringLiteral("원"), QStringLiteral("시간할증 요금")));
        rows->addRow(QStringLiteral("시간"),
                     newTimeRange(page, QStringLiteral("시간할증"), CCB_APPLY_FROM_HH, "CCB_APPLY_FROM_HH",
                                  CCB_APPLY_FROM_MM, "CCB_APPLY_FROM_MM", CCB_APPLY_TO_HH, "CCB_APPLY_TO_HH",
                                  CCB_APPLY_TO_MM, "CCB_APPLY_TO_MM"));
        newGroup(page, layout, QStringLiteral(" 요일할증 "), rows);
        rows->addRow(QStringLiteral("설정"),
                     newChoice(page, {{&radWeekDayY, "radWeekDayY"}, {&radWeekDayN, "radWeekDayN"}}, useCaptions));
        rows->addRow(QStringLiteral("요금"), newAmount(page, edtWeekDayFee, "edtWeekDayFee", 0, QStringLiteral("원"),
                                                     QStringLiteral("요일할증 요금")));
        // Seven boxes, Sunday first. "1000001" as the stored text therefore means Sunday and
        // Saturday.
        rows->addRow(QStringLiteral("요일"),
                     newChecks(page, chkWeekDay, QStringLiteral("chkWeekDay"),
                               {QStringLiteral("일"), QStringLiteral("월"), QStringLiteral("화"), QStringLiteral("수"),
                                QStringLiteral("목"), QStringLiteral("금"), QStringLiteral("토")}));
        newGroup(page, layout, QStringLiteral(" 눈비할증 "), rows);
        rows->addRow(QStringLiteral("설정"),
                     newChoice(page, {{&radExAddY, "radExAddY"}, {&radExAddN, "radExAddN"}}, useCaptions));
        rows->addRow(QStringLiteral("요금"), newAmount(page, edtExAddFee, "edtExAddFee", 0, QStringLiteral("원"),
                                                     QStringLiteral("눈비할증 요금")));
        newGroup(page, layout, QStringLiteral(" 전광판 "), rows);
        // Four boxes, while the saved text has five characters: func_SaveVal adds a "0" behind
        // them. The same holds for chkWkView on the rider page.
        rows->addRow(QStringLiteral("설정"),
                     newChecks(page, chkView, QStringLiteral("chkView"),
                               {QStringLiteral("요청"), QStringLiteral("배차"), QStringLiteral("출발"),
                                QStringLiteral("출근배송원")}));
        newGroup(page, layout, QStringLiteral(" 조리시간 "), rows);
        rows->addRow(QStringLiteral("고정설정"),
                     newChoice(page, {{&radStReadyFixY, "radStReadyFixY"}, {&radStReadyFixN, "radStReadyFixN"}},
                               useCaptions));
        newGroup(page, layout, QStringLiteral(" 배달대행료 "), rows);
        rows->addRow(QStringLiteral("수정가능"),
                     newChoice(page, {{&radStDvryPayY, "radStDvryPayY"}, {&radStDvryPayN, "radStDvryPayN"}},
                               {QStringLiteral("가맹점에서 수정 가능"), QStringLiteral("수정불 가능")}));
        layout->addStretch(1);
    }
    // 배송원
    {
        auto [page, layout] = newPage(QStringLiteral("배송원"));
        newGroup(page, layout, QStringLiteral(" 배차대기 "), rows);
        rows->addRow(QStringLiteral("설정"),
                     newChoice(page, {{&radWkCthTimeY, "radWkCthTimeY"}, {&radWkCthTimeN, "radWkCthTimeN"}},
                               useCaptions));
        // Unlike the other amounts this one is given a negative minimum, so a value below 0 can
        // reach func_CheckRules, which refuses it with a message of its own.
        rows->addRow(QStringLiteral("시간"), newAmount(page, edtWkCthTime, "edtWkCthTime", -kAmountMax,
                                                     QStringLiteral("초"), QStringLiteral("배차대기 시간")));
        newGroup(page, layout, QStringLiteral(" 동시배차 "), rows);
        rows->addRow(QStringLiteral("설정"),
                     newChoice(page, {{&radOnceCthCntY, "radOnceCthCntY"}, {&radOnceCthCntN, "radOnceCthCntN"}},
                               {QStringLiteral("일괄설정"), QStringLiteral("개별설정")}));
        rows->addRow(QStringLiteral("제한건수"), newAmount(page, edtOnceCthCnt, "edtOnceCthCnt", 0,
                                                       QStringLiteral("건"), QStringLiteral("동시배차 제한건수")));
        grpWkCthPickup = newGroup(page, layout, QStringLiteral(" 픽업우선 "), rows);
        grpWkCthPickup->setObjectName(QStringLiteral("grpWkCthPickup"));
        rows->addRow(QStringLiteral("설정"),
                     newChoice(page, {{&radWkCthPickupY, "radWkCthPickupY"}, {&radWkCthPickupN, "radWkCthPickupN"}},
                               useCaptions));
        rows->addRow(QStringLiteral("남은준비시간/오더개수"),
                     newAmount(page, edtWkCthPickupTime, "edtWkCthPickupTime", 0, QStringLiteral("초"),
                               QStringLiteral("남은준비시간/오더개수")));
        rows->addRow(QStringLiteral("픽업우선주문개수"),
                     newAmount(page, edtWkCthPickupCnt, "edtWkCthPickupCnt", 0, QStringLiteral("개"),
                               QStringLiteral("픽업우선주문개수")));
        // Only hidden, not left out: proc_ShowRules still fills these controls and func_SaveVal
        // still sends them. They must therefore stay in place, or the save request would lack
        // three of its values.
        grpWkCthPickup->hide();
        newGroup(page, layout, QStringLiteral("주문알림"), rows);
        rows->addRow(QStringLiteral("설정"),
                     newChoice(page,
                               {{&radWkAlarmConfig1, "radWkAlarmConfig1"},
                                {&radWkAlarmConfig2, "radWkAlarmConfig2"},
                                {&radWkAlarmConfig3, "radWkAlarmConfig3"}},
                               {QStringLiteral("모두 허용"), QStringLiteral("큰 알림만"), QStringLiteral("작은 알림만")}));
        newGroup(page, layout, QStringLiteral("거리반경"), rows);
        rows->addRow(QStringLiteral("사용"),
                     newChoice(page,
                               {{&radWkRangeConfig1, "radWkRangeConfig1"}, {&radWkRangeConfig2, "radWkRangeConfig2"}},
                               {QStringLiteral("허용"), QStringLiteral("허용안함")}));
        newGroup(page, layout, QStringLiteral(" 전광판 "), rows);
        rows->addRow(QStringLiteral("설정"),
                     newChecks(page, chkWkView, QStringLiteral("chkWkView"),
                               {QStringLiteral("요청"), QStringLiteral("배차"), QStringLiteral("출발"),
                                QStringLiteral("출근배송원")}));
        newGroup(page, layout, QStringLiteral(" 주문목록 정렬순서 "), rows);
        // Five do not fit on one line of the page.
        auto *sorts = newChecks(page, chkWkListOrderCfg, QStringLiteral("chkWkListOrderCfg"),
                                {QStringLiteral("경과시간 순"), QStringLiteral("가나다 순"), QStringLiteral("배달거리 순"),
                                 QStringLiteral("남은조리시간 순"), QStringLiteral("출발지 가까운 순")},
                                3);
        rows->addRow(QStringLiteral("설정"), sorts);
        newGroup(page, layout, QStringLiteral(" 배차취소 요청"), rows);
        // The "no" button comes first here and in the next group, unlike most pairs above. That
        // affects the screen only, since loading and saving address the buttons by member and not
        // by position.
        rows->addRow(QStringLiteral("설정"),
                     newChoice(page, {{&radWkCthCancelN, "radWkCthCancelN"}, {&radWkCthCancelY, "radWkCthCancelY"}},
                               {QStringLiteral("허용안함"), QStringLiteral("허용")}));
        newGroup(page, layout, QStringLiteral(" 가배차 사용"), rows);
        rows->addRow(QStringLiteral("설정"),
                     newChoice(page, {{&radWkPreCthN, "radWkPreCthN"}, {&radWkPreCthY, "radWkPreCthY"}},
                               {QStringLiteral("사용안함"), QStringLiteral("사용")}));
        layout->addStretch(1);
    }
    // The defaults before any rules are shown.
    for (QRadioButton *b : {radWkUseY, chkAddDelayTimeW, radDvryY, CRB_APPLY, radWeekDayY, radExAddY, radStReadyFixY,
                            radStDvryPayY, radWkCthTimeY, radOnceCthCntY, radWkAlarmConfig1, radWkRangeConfig1,
                            radWkCthCancelY, radWkPreCthY})
        b->setChecked(true);

    // Has to come before the lines below, which name and connect the two buttons.
    addFootButtons(cxButton1, QStringLiteral("적용"), CBT_PEOPLE_POINT_CLOSE);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    CBT_PEOPLE_POINT_CLOSE->setObjectName(QStringLiteral("CBT_PEOPLE_POINT_CLOSE"));
    connect(cxButton1, &QPushButton::clicked, this, &TFRM_DVRY_SET::cxButton1Click);
    connect(CBT_PEOPLE_POINT_CLOSE, &QPushButton::clicked, this, &TFRM_DVRY_SET::CBT_PEOPLE_POINT_CLOSEClick);
    setFixedSize(515, 691);
    FormCreate();
}

// Runs once, as the last step of the constructor, because the tabs must exist by then. FormShow
// does not select a tab.
void TFRM_DVRY_SET::FormCreate()
{
    pcDvryGrpInfo->setCurrentIndex(0);
}

void TFRM_DVRY_SET::showEvent(QShowEvent *event)
{
    PopupForm::showEvent(event);
    // A spontaneous event comes from the window system, for example when a minimised window is
    // restored. Loading again at that point would overwrite what the user has changed but not yet
    // saved.
    if (!event->spontaneous())
        FormShow();
}

// Settles which group is shown, then loads and displays it. Kind "5" gets the group in the user's
// own record, kind "7" the one selected in the order window, or none if that window does not
// exist. For other kinds GS_DVRY_CD keeps the value it already has, so it must be set before the
// window is shown.
void TFRM_DVRY_SET::FormShow()
{
    const QString kind = func_UserKind();
    if (kind == QLatin1String("5"))
        GS_DVRY_CD = gUserInfo.MNG_DVRY_TYPE_CD.str();
    else if (kind == QLatin1String("7"))
        GS_DVRY_CD = FRM_ORD ? FRM_ORD->FSELECT_DVRY_TYPE_CD : QString();
    // setValue has to run before description(), which then gives the name belonging to the code.
    // If it reports false the field is emptied, so that no other group's name stays next to these
    // rules.
    ImageCombo *groups = gCodeCombos().CCB_O8;
    CTE_DVRY_NAME->setText(groups->setValue(GS_DVRY_CD) ? groups->description() : QString());

    // A group without an entry of its own is shown from the window's record,
    // fresh for every showing; a load never writes it into another group's entry.
    if (func_DvryGrpIndex(GS_DVRY_CD) < 0) {
        // Without this reset, a failed load would show the rules of the group displayed before
        // under the new code.
        FOTHER_GROUP = TDVRY_GRP_INFO();
        FOTHER_GROUP.DVRY_TYPE_CD = GS_DVRY_CD;
    }
    if (GS_DVRY_CD.isEmpty())
        proc_WriteLog(kLoadReq + QStringLiteral(" not sent: no delivery group"));
    else
        proc_LoadDeliveryGroupSettings(GS_DVRY_CD, FOTHER_GROUP);
    // Looked up again: the list may have been rebuilt while the request ran.
    const int index = func_DvryGrpIndex(GS_DVRY_CD);
    // Runs even when nothing was loaded. A listed group then shows the rules its entry already
    // held, and any other group the initial values of a new TDVRY_GRP_INFO.
    proc_ShowRules(index >= 0 ? gDvryGrpInfo.at(index) : FOTHER_GROUP);
}

// Requests the group's row and stores it in the list entry, or in Group if the code has no entry.
// Nothing is reported to the caller: failures are at most logged, and the rules then stay as they
// were, which FormShow goes on to display.
void TFRM_DVRY_SET::proc_LoadDeliveryGroupSettings(const QString &DvryTypeCd, TDVRY_GRP_INFO &Group)
{
    try {
        TServerReply reply;
        func_SendRecv(gTcpClient, kLoadReq, QStringLiteral("ADM3"), func_JoinVal({DvryTypeCd, gUserInfo.ID}),
                      QString(), QString(), 30000, reply);
        // Checked before isSuccess(), so that a reply without a result is logged as such and not
        // as a refusal with a code and message from the server.
        if (!reply.valid) {
            proc_WriteLog(kLoadReq + QStringLiteral(" ERR[NO RESULT]"));
            return;
        }
        if (!reply.isSuccess()) {
            proc_WriteLog(kLoadReq + QStringLiteral(" is Fail ") + reply.outCode() + QLatin1Char(':')
                          + reply.outMsg());
            return;
        }
        const QJsonArray rows = reply.rows(1);
        if (rows.isEmpty())
            return;
        const QStringList fields = func_RowFields(rows.at(0));
        // The service ends every field with the separator: the empty part
        // after the last one is no field.
        const qsizetype count = fields.size() - (rows.at(0).toString().endsWith(gsSep) ? 1 : 0);
        // Rows of up to nine fields are dropped without a log line. From 10 to 34 fields
        // proc_ReadDvryGrpRow throws instead, and the handler below logs it.
        if (count <= 9)
            return;
        // The entry is found only now that the reply is in.
        const int index = func_DvryGrpIndex(DvryTypeCd);
        // mid() cuts off the empty part behind the last separator, so the length check in
        // proc_ReadDvryGrpRow sees real fields only.
        proc_ReadDvryGrpRow(fields.mid(0, count), index >= 0 ? gDvryGrpInfo[index] : Group);
    } catch (const std::exception &e) {
        // Keeps exceptions from leaving through showEvent, as Qt does not support throwing out of
        // an event handler. It also catches the out_of_range of a row that is too short.
        proc_WriteLog(kLoadReq + QStringLiteral(" Exception Err ") + QString::fromUtf8(e.what()));
    }
}

// Sets every rule control from the record, overwriting what was there. Unknown or empty values
// need no special handling: a pair falls to its second button, and the choices with more options
// have a fixed fallback.
void TFRM_DVRY_SET::proc_ShowRules(const TDVRY_GRP_INFO &g)
{
    checkPair(g.BMNG_TIME == "Y", radWkUseY, radWkUseN);
    showTime(g.MNG_STIME, cbWkFromHH, cbWkFromMM);
    showTime(g.MNG_ETIME, cbWkToHH, cbWkToMM);
    if (g.DELAY_TIME == 0) {
        CCB_LATE_TIME->setCurrentIndex(0);
    } else {
        // The order of the next steps matters. A delay of 35 is not in the list, so selectText
        // selects nothing and clears the edit line; only then can setEditText put "35분" there. As
        // func_SaveVal reads the text and not the index, 35 is saved back unchanged.
        const QString text = QString::number(g.DELAY_TIME) + QStringLiteral("분");
        selectText(CCB_LATE_TIME, text);
        CCB_LATE_TIME->setEditText(text);
    }
    // Anything other than Y, W or A, the empty text included, selects the "not used" button.
    const QString addDelay = g.ADD_DELAY_TIME_YN;
    (addDelay == QLatin1String("Y")   ? chkAddDelayTimeY
     : addDelay == QLatin1String("W") ? chkAddDelayTimeW
     : addDelay == QLatin1String("A") ? chkAddDelayTimeA
                                      : chkAddDelayTimeN)
        ->setChecked(true);
    // This rule and the distance range further down are stored as "1" rather than "Y", and
    // func_SaveVal writes "1" or "0" for them.
    checkPair(g.STATUS_TYPE == "1", radDvryY, radDvryN);

    checkPair(g.EX_YN == "Y", CRB_APPLY, CRB_NO_APPLY);
    showAmount(CCE_APPLY_ADD_CHARGE, g.EX_CHARGE);
    showTime(g.EX_S_TIME, CCB_APPLY_FROM_HH, CCB_APPLY_FROM_MM);
    showTime(g.EX_E_TIME, CCB_APPLY_TO_HH, CCB_APPLY_TO_MM);
    checkPair(g.EX_WEEKDAY_YN == "Y", radWeekDayY, radWeekDayN);
    showAmount(edtWeekDayFee, g.EX_WEEKDAY_FEE);
    checkFlags(g.EX_WEEKDAY_DAY, chkWeekDay);
    checkPair(g.EX_ADD_YN == "Y", radExAddY, radExAddN);
    showAmount(edtExAddFee, g.EX_ADD_FEE);
    checkFlags(g.VIEW_DATA, chkView);
    checkPair(g.ST_READY_FIX_YN == "Y", radStReadyFixY, radStReadyFixN);
    checkPair(g.ST_DVRY_PAY_YN == "Y", radStDvryPayY, radStDvryPayN);

    checkPair(g.WK_CTH_TIME_YN == "Y", radWkCthTimeY, radWkCthTimeN);
    showAmount(edtWkCthTime, g.WK_CTH_TIME);
    checkPair(g.ONCE_CTH_CNT_YN == "Y", radOnceCthCntY, radOnceCthCntN);
    // Passes 5 as the default, not 0.
    showAmount(edtOnceCthCnt, g.ONCE_CTH_CNT, 5);
    checkPair(g.WK_CTH_PICKUP_YN == "Y", radWkCthPickupY, radWkCthPickupN);
    showAmount(edtWkCthPickupTime, g.WK_CTH_PICKUP_TIME);
    showAmount(edtWkCthPickupCnt, g.WK_CTH_PICKUP_CNT);
    // "1", an empty text and unknown values all select the first button, matching func_SaveVal,
    // which sends "1" when neither of the other two is checked.
    const QString alarm = g.WK_ALARM_CONFIG;
    (alarm == QLatin1String("2")   ? radWkAlarmConfig2
     : alarm == QLatin1String("3") ? radWkAlarmConfig3
                                   : radWkAlarmConfig1)
        ->setChecked(true);
    checkPair(g.WK_RANGE_CONFIG == "1", radWkRangeConfig1, radWkRangeConfig2);
    checkFlags(g.VIEW_DATA_WK, chkWkView);
    checkFlags(g.WK_LIST_ORDER_CFG, chkWkListOrderCfg);
    checkPair(g.WK_CTH_CANCEL_YN == "Y", radWkCthCancelY, radWkCthCancelN);
    checkPair(g.WK_PRE_CTH_YN == "Y", radWkPreCthY, radWkPreCthN);
}

// Returns the message for the first fault found, or an empty text if the rules may be sent. It
// changes no control; cxButton1Click shows the message and leaves the window open.
QString TFRM_DVRY_SET::func_CheckRules() const
{
    if (radWkUseY->isChecked()) {
        // Both ends must be complete: a missing minute leaves "17" after trimming, two characters
        // instead of four. Start and end are not compared with each other, so a range across
        // midnight such as 2200 to 0200 passes.
        if (timeText(cbWkFromHH, cbWkFromMM).trimmed().size() != 4
            || timeText(cbWkToHH, cbWkToMM).trimmed().size() != 4)
            return QStringLiteral("업무시간 범위를 입력해야 합니다.");
    } else {
        if (edtOnceCthCnt->value() > 999)
            return QStringLiteral("동시배차가능건수는 최대 999입니다.");
        if (edtOnceCthCnt->value() <= 0)
            return QStringLiteral("동시배차가능건수는 0보다 커야합니다.");
    }
    if (edtWkCthTime->value() < 0)
        return QStringLiteral("배차대기시간은 0보다 작을 수 없습니다.");
    // At least one sort order has to be checked: "00000" is refused, "00100" passes.
    if (!flagText(chkWkListOrderCfg).contains(QLatin1Char('1')))
        return QStringLiteral("배송원 주문목록 정렬 설정은 1개이상 선택해야 합니다.");
    return QString();
}

// Builds the save request from the controls, not from the loaded record, so call it after
// func_CheckRules has found no fault. The server receives a joined list without names; a value's
// position is all that identifies it.
QString TFRM_DVRY_SET::func_SaveVal() const
{
    const QString delayText = CCB_LATE_TIME->currentText();
    // For "15분" this is 2, and the two characters before it are sent. "없음" gives -1, which is sent
    // as "0".
    const qsizetype minutes = delayText.indexOf(QStringLiteral("분"));
    const QString alarm = radWkAlarmConfig2->isChecked()   ? QStringLiteral("2")
                          : radWkAlarmConfig3->isChecked() ? QStringLiteral("3")
                                                           : QStringLiteral("1");
    const QString addDelay = chkAddDelayTimeA->isChecked()   ? QStringLiteral("A")
                             : chkAddDelayTimeY->isChecked() ? QStringLiteral("Y")
                             : chkAddDelayTimeW->isChecked() ? QStringLiteral("W")
                                                             : QStringLiteral("N");
    // The order is that of the save request and differs from DvryGrpField, so neither can be
    // derived from the other. The two display rules get a "0" behind their four flags: "1010" goes
    // out as "10100". On loading, checkFlags ignores that fifth character.
    return func_JoinVal({
        GS_DVRY_CD,
        gUserInfo.ID,
        radDvryY->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
        minutes < 0 ? QStringLiteral("0") : delayText.left(minutes).trimmed(),
        yn(radWkUseY),
        timeText(cbWkToHH, cbWkToMM), // the end before the start
        timeText(cbWkFromHH, cbWkFromMM),
        flagText(chkView) + QLatin1Char('0'),
        yn(CRB_APPLY),
        amountText(CCE_APPLY_ADD_CHARGE),
        timeText(CCB_APPLY_FROM_HH, CCB_APPLY_FROM_MM),
        timeText(CCB_APPLY_TO_HH, CCB_APPLY_TO_MM),
        yn(radWeekDayY),
        amountText(edtWeekDayFee),
        flagText(chkWeekDay),
        yn(radExAddY),
        amountText(edtExAddFee),
        yn(radWkCthTimeY),
        amountText(edtWkCthTime),
        yn(radWkCthPickupY),
        amountText(edtWkCthPickupTime),
        amountText(edtWkCthPickupCnt),
        addDelay,
        yn(radOnceCthCntY),
        amountText(edtOnceCthCnt),
        alarm,
        radWkRangeConfig1->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
        flagText(chkWkView) + QLatin1Char('0'),
        yn(radStReadyFixY),
        yn(radWkCthCancelY),
        flagText(chkWkListOrderCfg),
        yn(radWkPreCthY),
        yn(radStDvryPayY),
    });
}

// Saves in a fixed order: a group code must be set, the rules must pass, and only then is the
// request sent. The first two steps show a message and leave the window as it is.
void TFRM_DVRY_SET::cxButton1Click()
{
    // Never under an empty code: the server would take it for no group at all.
    if (GS_DVRY_CD.isEmpty()) {
        proc_WriteLog(kSaveReq + QStringLiteral(" not sent: no delivery group"));
        func_ShowMsg(gLanText[49], QStringLiteral("I"));
        return;
    }
    const QString fault = func_CheckRules();
    if (!fault.isEmpty()) {
        func_ShowMsg(fault, QStringLiteral("I"));
        return;
    }
    QString result;
    // Starts as NotSent, so the message at the end has a defined outcome to go by even if the call
    // does not set one.
    TSendOutcome outcome = TSendOutcome::NotSent;
    {
        // Lives only for this block, so its destructor has run before the window closes or the
        // failure message appears.
        const ButtonBusy busy(cxButton1);
        // Only a result of exactly "1" and the separator counts as saved; an empty result does
        // not. The saved rules are not copied into gDvryGrpInfo here, they arrive there with the
        // load of the next showing.
        func_CallProc(gTcpClient, kSaveReq, QStringLiteral("ADM1"), gLanText[1], gLanText[0], func_SaveVal(), 1,
                      result, &outcome);
    }
    // Refused, failed or lost: the window stays with what the user set. A
    // lost save may stand; sent again it sets the same rules.
    if (result == QStringLiteral("1") + gsSep)
        close();
    else
        func_TellCallProcNoAnswer(outcome, QStringLiteral("배송설정 저장"),
                                  QStringLiteral("창을 다시 열어 저장된 설정을 확인하거나 저장을 눌러"));
}

// Closes without asking and without saving. Changed controls are simply left, as FormShow fills
// them again the next time the window is shown.
void TFRM_DVRY_SET::CBT_PEOPLE_POINT_CLOSEClick()
{
    close();
}
