// The intake form's modify window: preparing the form for a fresh use,
// loading an existing order with its history and discount, showing its state
// and saving the modification.
#include "intake/ACCEPTU.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "foundation/CallProcOutcome.h"
#include "foundation/Clock.h"
#include "foundation/Money.h"
#include "foundation/OrderCodes.h"
#include "foundation/uLanSet.h"
#include "foundation/uOrderTime.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl2.h"
#include "foundation/ugnl_func.h"
#include "intake/ACCEPTU_Parts.h"
#include "intake/IntakeGoods.h"
#include "intake/IntakeSave.h"
#include "main/MainLoads.h"
#include "main/MainU.h"
#include "orders/ORDU.h"
#include "widgets/AccessName.h"
#include "widgets/ButtonBusy.h"
#include "widgets/GoodsTree.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"
#include "widgets/MoneyEdit.h"

using namespace acceptu_parts;
using Col = GoodsTreeModel::Column;

namespace {

// These codes name the requests for the order's load, its history, its discount, the modification
// and the goods renewal. They also open the log lines of the methods that send them.
const QString kLoadReq = QStringLiteral("CS01_13_V01");
const QString kHistReq = QStringLiteral("CS01_16_V01");
const QString kDiscountReq = QStringLiteral("CS01_15_V01");
const QString kModifyReq = QStringLiteral("CS01_22_V07");
const QString kRenewReq = QStringLiteral("CS01_23_V01");
// A payment kind besides PayKind::Card that loads with "카드" pressed.
constexpr QLatin1String kPayKindShownAsCard{"1007"};

// Positions of the tabs in cxPageControl1. They are used to show, hide and select pages, so a tab
// moved or inserted before them must be followed here.
constexpr int kHistoryPage = 5;
constexpr int kPayPage = 6;
constexpr int kRiderPage = 7;

// The first step at or above Minutes; the last step above them all.
int stepAtOrAbove(int Minutes, std::initializer_list<int> Steps)
{
    // The steps must be in ascending order, since the first fit wins: with 20, 25 and 30 in the
    // list, 22 gives 25. A negative number gives the first step.
    for (int step : Steps)
        if (Minutes <= step)
            return step;
    return *(Steps.end() - 1);
}

// Minutes as the server sends them, ready to be negated: "-2147483648" has
// no negative in an int, so it counts as no number (0), as an unreadable text
// does, and is logged.
int negatableMinutes(const QString &Text)
{
    const int n = func_IntOr(Text, 0);
    if (n != std::numeric_limits<int>::min())
        return n;
    func_LogLeftOut(QStringLiteral("COOKING MINUTES"), Text);
    return 0;
}

// Rounds up to a pick-up choice: 35 gives 40, and 130 gives 120 as the last step. The time left to
// read an order goes through the same steps.
int pickupStep(int Minutes)
{
    return stepAtOrAbove(Minutes, {0, 5, 10, 15, 20, 25, 30, 40, 50, 60, 90, 120});
}

// The minutes the cooking-time list offers.
const std::initializer_list<int> kCookingSteps = {0, 3, 5, 7, 10, 15, 20, 25, 30, 40, 50, 60, 90, 120};

int cookingStep(int Minutes)
{
    return stepAtOrAbove(Minutes, kCookingSteps);
}

// The VAL of the order's load, history and discount: order number, user, list kind.
QString orderLoadVal(const QLineEdit *OrdNo)
{
    // The list kind is kept in the placeholder text of the order number's edit, so that text is
    // part of the request and not merely a hint for the eye.
    return func_JoinVal({OrdNo->text(), gUserInfo.ID, OrdNo->placeholderText()});
}

void lookOf(QLabel *label, TColor colour)
{
    // Replaces the label's whole style sheet, so a font size set through the sheet before is lost.
    label->setStyleSheet(QStringLiteral("background-color: %1;").arg(ColorText::toQColor(colour).name()));
}

// A combo's item by its value, else the item at the step's place in Steps.
void selectStep(ImageCombo *combo, int step, std::initializer_list<int> Steps)
{
    // The value decides when the combo offers it. Otherwise the step's position is used: 10 is the
    // fifth entry of kCookingSteps, so index 4 is chosen if the combo has that many items. If
    // neither fits, the choice stays as it was.
    if (combo->setValue(QString::number(step)))
        return;
    const auto at = std::find(Steps.begin(), Steps.end(), step);
    if (at != Steps.end() && int(at - Steps.begin()) < combo->itemCount())
        combo->setCurrentIndex(int(at - Steps.begin()));
}

} // namespace

// ---- the state indicators and the "수정" buttons -------------------------------------------------

void TFRM_ACCEPT::buildOrderState(QVBoxLayout *layout)
{
    auto *row = new QWidget(this);
    row->setObjectName(QStringLiteral("stateIndicators"));
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->addStretch(1);
    auto *indicators = new QButtonGroup(row);
    // One state at a time: checking an indicator releases the one before. prepareOpening has to
    // lift this rule for a moment to clear them.
    indicators->setExclusive(true);
    auto add = [row, rowLayout, indicators](const QString &name, const QString &caption) {
        auto *b = new QPushButton(caption, row);
        b->setObjectName(name);
        b->setCheckable(true);
        // It shows the order's state; the state changes through the button groups only.
        b->setAttribute(Qt::WA_TransparentForMouseEvents);
        b->setFocusPolicy(Qt::NoFocus);
        proc_SetAccessName(b, caption);
        indicators->addButton(b);
        rowLayout->addWidget(b);
        return b;
    };
    CBT_1001 = add(QStringLiteral("CBT_1001"), QStringLiteral("접수"));
    CBT_2001 = add(QStringLiteral("CBT_2001"), QStringLiteral("요청"));
    CBT_3001 = add(QStringLiteral("CBT_3001"), QStringLiteral("배차"));
    CBT_3003 = add(QStringLiteral("CBT_3003"), QStringLiteral("출발"));
    CBT_4001 = add(QStringLiteral("CBT_4001"), QStringLiteral("완료"));
    CBT_4002 = add(QStringLiteral("CBT_4002"), QStringLiteral("취소"));
    CBT_1002 = add(QStringLiteral("CBT_1002"), QStringLiteral("대기"));
    // Goes in before the layout's last item, so the layout must already hold one. The row stays
    // hidden until prepareOpening shows it for a modify window.
    layout->insertWidget(layout->count() - 1, row);
    row->hide();
    // Kept values of the loaded order.
    CTE_ORG_ORD_NO = new QLineEdit(this);
    CTE_ORG_ORD_NO->setObjectName(QStringLiteral("CTE_ORG_ORD_NO"));
    CTE_ORG_ORD_NO->hide();
    CTE_BR_NO = new QLineEdit(this);
    CTE_BR_NO->setObjectName(QStringLiteral("CTE_BR_NO"));
    CTE_BR_NO->hide();
    // A second name for the tab page, not a new widget: enabling or disabling cxGroupBox23 acts on
    // everything on cxTabSheet2.
    cxGroupBox23 = cxTabSheet2;
    // Each status group has its own "수정" button, and they share one handler. The busy object is
    // local to the click, so it lasts exactly as long as the save, early returns included.
    for (QPushButton *modify : {CBT_10009, CBT_20009, CBT_30009, CBT_40009, CBT_50009, CBT_60009, CBT_70009})
        connect(modify, &QPushButton::clicked, this, [this, modify] {
            const ButtonBusy busy(modify);
            CBT_10009Click();
        });
}

void TFRM_ACCEPT::CBT_10009Click()
{
    // False means that the order was not fully saved or that the outcome is unknown. The tab then
    // stays open with what was typed; only a full success is announced and closes it.
    if (!func_Ord_Modify())
        return;
    func_ShowMsg(QStringLiteral("수정했습니다."), QStringLiteral("I"));
    proc_Close_Tab();
}

void TFRM_ACCEPT::proc_Show_Order_State(const QString &StateCd, bool Delivery, bool Settled, bool Reaccepted)
{
    // Turns the order's state into an indicator and the group of buttons that may act on it. An
    // unreadable state is treated as accepted. It changes only what the state calls for, and
    // relies on prepareOpening having enabled the buttons and hidden the groups before.
    const int state = func_IntOr(StateCd, OrderStateNumber::Accepted);
    if (!Delivery)
        cxPageControl1->setTabVisible(kRiderPage, false);
    const QString userKind = QString(gUserInfo.USER_TYPE_CD).left(1);
    // Caption and Tag of CBT_71001 change together: the same button accepts an order or accepts a
    // cancelled one anew, and the Tag carries the state number that goes with the words.
    auto caption71001 = [this](const QString &caption, int pointSize, int tag) {
        CBT_71001->setEnabled(true);
        CBT_71001->setText(caption);
        CBT_71001->setStyleSheet(QStringLiteral("font-size: %1pt;").arg(pointSize));
        CBT_71001->setProperty("Tag", tag);
        proc_SetAccessName(CBT_71001, caption);
    };
    QPushButton *indicator = nullptr;
    QGroupBox *group = nullptr;
    switch (state) {
    case OrderStateNumber::Accepted:
        indicator = CBT_1001;
        group = Delivery ? CGB_ST1001 : func_Takeout_Open_Group();
        break;
    case OrderStateNumber::Waiting:
    case OrderStateNumber::WaitingShown: indicator = CBT_1002; group = CGB_ST1002; break;
    case OrderStateNumber::WaitingReleased:
    case OrderStateNumber::Inquiry:
        // These states share the look and the button group of a cancelled order, but CBT_71001
        // offers a plain "접수" here and CBT_AJ_CANCEL stays off.
        indicator = CBT_4002;
        group = CGB_ST5001;
        caption71001(QStringLiteral("접수"), 10, OrderStateNumber::Accepted);
        CBT_72001->setEnabled(true);
        CBT_AJ_CANCEL->setEnabled(false);
        if (!Delivery)
            CBT_70009->setEnabled(true);
        break;
    case OrderStateNumber::Requested:
    case OrderStateNumber::RequestedCounted: indicator = CBT_2001; group = Delivery ? CGB_ST2001 : CGB_ST3003; break;
    case OrderStateNumber::Assigned: indicator = CBT_3001; group = CGB_ST3001; break;
    case OrderStateNumber::PickedUp:
    case OrderStateNumber::GoodsCompleted: indicator = CBT_3003; group = CGB_ST3003; break;
    case OrderStateNumber::Completed:
        indicator = CBT_4001;
        group = CGB_ST4001;
        // Settling again is open only for a settled order, to users whose type begins with 7 or 5,
        // and not when the order was accepted anew from another one. In other cases CBT_AJ_RECALC
        // is switched off and CBT_540021 is left alone.
        if (Settled && (userKind == QLatin1String("7") || userKind == QLatin1String("5"))) {
            CBT_AJ_RECALC->setEnabled(!Reaccepted);
            CBT_540021->setEnabled(!Reaccepted);
        } else {
            CBT_AJ_RECALC->setEnabled(false);
        }
        break;
    case OrderStateNumber::Cancelled:
        indicator = CBT_4002;
        group = CGB_ST5001;
        caption71001(QStringLiteral("취소건신규접수"), 9, OrderStateNumber::Reaccepted);
        CBT_72001->setEnabled(false);
        // A cancelled order can have its settlement cancelled only if it was settled and was not
        // accepted anew.
        CBT_AJ_CANCEL->setEnabled(Settled && !Reaccepted);
        if (!Delivery)
            CBT_70009->setEnabled(false);
        break;
    default: break;
    }
    // An unknown state sets neither pointer, so no indicator is pressed and no button group
    // appears.
    if (indicator)
        indicator->setChecked(true);
    if (group)
        proc_Show_Status_Group(group);
}

// ---- preparing the form ----------------------------------------------------------------------------

void TFRM_ACCEPT::prepareOpening()
{
    // Makes the next proc_Set_Menu_Board build the board even if its filter equals the last one.
    // The flag is lowered there once the build begins.
    FSELECT_ST_CLOSE = true;
    GB_LOAD = false;
    GB_CAL_CHARGE = false;
    CTE_ST_NAME_SEARCH->clear();
    GB_GOODS = false;
    // The modify window keeps the opener's state until the load reads the order's own.
    if (GI_GUBUN == 0)
        GS_ST_CD.clear();
    GS_CU_TEL.clear();
    GS_DVRY_TYPE_CD.clear();
    // Tooltips hold data of the loaded order, such as the address code on some of these fields.
    // Clearing the texts alone would carry the last order's values over to the next.
    for (QLineEdit *e : {CTE_ADDR_NAME, CTE_ADDR_NAME_OLD, CTE_ADDR_NAME_NEW, CTE_CU_MAP_X, CTE_CU_MAP_Y})
        e->setToolTip(QString());
    CM_ADDR_DETAIL->setToolTip(QString());
    cxLabel7->setToolTip(QString());
    proc_Enable_Status_Buttons(true);
    // Settling again is offered only by the load, for a settled completed order.
    CBT_AJ_RECALC->setEnabled(false);
    // The discount looks plain again (its hint held the last order's breakdown).
    CCR_DOWN_AMT->setToolTip(QString());
    CCR_DOWN_AMT->setStyleSheet(QStringLiteral("background-color: #ffffff;"));
    cxLabel12->setToolTip(QString());
    lookOf(cxLabel12, 15332847);
    setLabelLook(cxLabel4, 16117481, 11);
    setLabelLook(cxLabel3, 16117481, 12);
    cxLabel3->setText(QStringLiteral("조리시간"));
    // Every button group hidden until the window's kind or the order's state picks one.
    proc_Show_Status_Group(nullptr);
    // Loading an order can switch some of these off, depending on its order path, so a reused form
    // must get them back before the next load decides again.
    for (QPushButton *pay : {cxButton23, cxButton25, cxButton27})
        pay->setEnabled(true);
    proc_Enable_Kind_Box(true);
    // The goods tree and the lock-time combo do not exist in every window, hence the null test.
    for (QWidget *w : std::initializer_list<QWidget *>{cxGroupBox23, CTL_GOODS, cxGroupBox24, CCB_LOCK_TIME})
        if (w)
            w->setEnabled(true);
    // "0" stands for an order that was not accepted anew; applyOrderHeader treats any other text
    // as a reaccepted one.
    CTE_ORG_ORD_NO->setText(QStringLiteral("0"));
    CTE_BR_NO->clear();
    CCB_O8->setToolTip(QString());
    CCB_O3->setToolTip(QString());
    CCB_WAIT_TIME->setToolTip(QString());
    CCB_READ_TIME->setToolTip(QString());
    CTV_ORD_HIST->gridModel()->clearRecords();
    CBT_1001->parentWidget()->setVisible(GI_GUBUN == 1);
    // An exclusive group does not let its pressed button be released, so the rule is lifted while
    // the indicators are cleared and then set again.
    if (QButtonGroup *g = CBT_1001->group()) {
        g->setExclusive(false);
        for (QAbstractButton *b : g->buttons())
            b->setChecked(false);
        g->setExclusive(true);
    }
}

void TFRM_ACCEPT::proc_ReInitialization()
{
    proc_Init();
    // Forgets the remembered group, so a focused group counts as a new choice for the key handler
    // and the board's filter no longer matches the old one.
    FSELECT_BOARD.groupNo.clear();
}

// Fills the modify window in a fixed order: lists first, then the order, then what belongs to it.
// Only when the order's store is known does it lock the areas that a user of another store may not
// change. prepareOpening must have reset the form before.
void TFRM_ACCEPT::initModifyWindow()
{
    CTE_ADDR_WORD_S2->clear();
    clearCustomerAndFee();
    proc_InitStGrid();
    // The pick lists come before the load because the order's header selects items in them; a
    // value set on an empty combo would find nothing.
    proc_Fill_Pick_Lists();
    cxPageControl1->setTabVisible(kStorePage, false);
    for (int page : {kHistoryPage, kPayPage, kRiderPage})
        cxPageControl1->setTabVisible(page, true);
    cxPageControl1->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: 100px; }"));
    proc_Load_Ord_Modify();
    proc_Load_Riders();
    proc_Load_Ord_Hist();
    // A reused tab must not send to the last order's recipient.
    proc_Clear_Pay_Input();
    proc_Load_Pay_Targets();
    proc_Set_Pay_Balances();
    cxPageControl1->setCurrentIndex(kHistoryPage);
    // Read after the load, which puts the order's store into CTE_ST_NO. Before it, the check would
    // look at an old or empty store code.
    const bool own = gslStCode.contains(CTE_ST_NO->text());
    for (QWidget *area : std::initializer_list<QWidget *>{cxGroupBox23, CTL_GOODS, cxGroupBox24})
        if (area)
            area->setEnabled(own);
    // Their place names, keyword search and menu would change another store's order too.
    for (int page : {kAddrPage, kMenuPage})
        cxPageControl1->setTabEnabled(page, own);
    if (!own) {
        // Only the display is masked: the save sends the number as loaded.
        const QString tel = CTE_CU_TEL->text();
        // Keeps the full number before the field is masked. Numbers shorter than 4 characters are
        // left unmasked.
        GS_CU_TEL = tel;
        if (tel.size() >= 4)
            CTE_CU_TEL->setText(func_PhoneMask(tel, 1));
        cxPageControl1->setTabVisible(kPayPage, false);
        // For another store's delivery order the rider page is the one opened. The payment page is
        // hidden for such an order, whether delivery or not.
        if (CRB_ORD->isChecked()) {
            cxPageControl1->setTabVisible(kRiderPage, true);
            cxPageControl1->setCurrentIndex(kRiderPage);
        }
    }
    if (func_Status_Locked())
        proc_Enable_Status_Buttons(false);
    // The load set amounts and goods: nothing was changed by the user yet.
    GB_GOODS = false;
}

void TFRM_ACCEPT::finishOpening()
{
    cxGroupBox24->hide();
    cxGroupBox24->show();
    CTE_ADDR_WORD_S2->clear();
    cxGridADDRGrpAll->gridModel()->clearRecords();
    // prepareOpening lowered both flags; they are raised again only now, so code that tests them
    // can tell filling the form from a change by the user.
    GB_CAL_CHARGE = true;
    GB_LOAD = true;
}

// ---- loading the order -------------------------------------------------------------------------------

void TFRM_ACCEPT::proc_Load_Ord_Modify()
{
    // Stays false when there is no reply or no header row, and also when reading the header
    // throws, because it is raised only after applyOrderHeader has returned.
    FOrderLoaded = false;
    const TReplyPages pages = func_LoadListPages(kLoadReq, orderLoadVal(CTE_ORD_NO));
    if (pages.isEmpty())
        return;
    GoodsTreeModel *tree = func_Order_Lines();
    try {
        // The first callback empties the goods lines, the second reads a reply: table 1 holds the
        // order's header, of which one row is used, table 2 the goods lines and table 3 the
        // additional goods. The header goes first because it loads the store; a reply without a
        // header still adds its goods.
        func_ReadListPages(
            kLoadReq, pages, [tree] { tree->clear(); },
            [this](const TServerReply &r) {
                const QJsonArray head = r.rows(1);
                if (!head.isEmpty()) {
                    applyOrderHeader(head.at(0));
                    FOrderLoaded = true;
                }
                addOrderGoods(r.rows(2), r.rows(3));
            });
    } catch (const std::exception &e) {
        proc_WriteLog(kLoadReq + QStringLiteral(" Exception Err ") + QString::fromUtf8(e.what()));
    }
}

void TFRM_ACCEPT::applyOrderHeader(const QJsonValue &row)
{
    // c gives a column as the server sent it, t the same without surrounding blanks. The numbers
    // are positions in the reply's row, so they must follow the server's layout. The state is
    // stored first because later steps read it from GS_ST_CD.
    auto c = [&row](int n) { return func_RowCol(row, n); };
    auto t = [&row](int n) { return func_RowCol(row, n).trimmed(); };
    GS_ST_CD = c(2);
    // Whether the order is for delivery or take-out can be changed only while it is still in the
    // accepted state.
    proc_Enable_Kind_Box(GS_ST_CD == OrderState::Accepted);
    GS_BR_CD = c(53);
    GS_DVRY_TYPE_CD = c(38);
    GS_HD_CD = c(68);
    CTE_ORG_ORD_NO->setText(c(70));
    const bool reaccepted = CTE_ORG_ORD_NO->text() != QLatin1String("0");
    const bool delivery = c(13) == QLatin1String("N");
    const bool settled = c(69) == QLatin1String("A");
    const int state = func_IntOr(GS_ST_CD, OrderStateNumber::Accepted);

    // The store: its place names, goods and data.
    CTE_ST_NO->setText(c(4));
    // The store is loaded before the choices below, which look up the order's values in the
    // store's lists.
    loadStore(c(4));
    // If the store brought no names, the shared list fills the combo. Signals are blocked so that
    // filling it does not pass for a choice by the user.
    if (CCB_O8->currentText().isEmpty())
        if (ImageCombo *names = gCodeCombos().CCB_O8) {
            const QSignalBlocker quiet(CCB_O8);
            CCB_O8->setItems(names->items());
        }
    CTE_ST_NAME->setText(c(5));

    // Lock time: the seconds as stored and the item chosen for them.
    const int lock = func_IntOr(c(56), 10);
    // Keeps the exact seconds of the order, 10 if unreadable, because the combo shows only the
    // item func_LockTimeValue gives for them. The index chosen is noted beside it.
    CCB_LOCK_TIME_Tag = lock;
    if (CCB_LOCK_TIME) {
        CCB_LOCK_TIME->setValue(QString::number(func_LockTimeValue(lock)));
        cxLabel44_Tag = CCB_LOCK_TIME->currentIndex();
        // The lock time can be changed up to the requested state; from the later states on, the
        // combo only shows it.
        CCB_LOCK_TIME->setEnabled(state <= OrderStateNumber::Requested);
    }
    cxLabel3->setToolTip(c(67));

    // Delivery group.
    {
        const QSignalBlocker quiet(CCB_O8);
        GridModel *groups = CTV_DVRY_TYPE->gridModel();
        // Row 0 is the fallback: an order whose delivery group the store no longer lists focuses
        // the first one. An empty grid is not focused at all.
        int found = 0;
        for (int r = 0; r < groups->recordCount(); ++r)
            if (groups->value(r, QStringLiteral("DVRY_TYPE_CD")).toString() == c(38)) {
                found = r;
                break;
            }
        if (groups->recordCount() > 0)
            CTV_DVRY_TYPE->setFocusedRecord(found);
        CCB_O8->setValue(c(38));
        // Shows the combo's text when a real item beyond the first was found, or when the store
        // has no groups. Otherwise the name of the first group is shown.
        CTE_DVRY_TYPE_NAME->setText(CCB_O8->currentIndex() > 0 || groups->recordCount() == 0
                                        ? CCB_O8->currentText()
                                        : groups->value(0, 0).toString());
    }
    CCB_O8->setToolTip(c(1));
    proc_Set_Ord_Path(c(3));
    CCB_O3->setValue(c(3));
    CCB_O3->setToolTip(c(3));
    GS_ST_TEL = c(6);
    CTE_CU_NO->setText(c(7));
    CTE_CU_TEL->setText(func_PhoneMask(c(8), 0));
    proc_Load_Customer();
    CM_ETC->setPlainText(c(12));
    (c(13) == QLatin1String("Y") ? static_cast<QRadioButton *>(CRG_TAKEOUT) : CRB_ORD)->setChecked(true);
    if (c(1) != OrderKind::OtherShop)
        proc_Set_Ord_Kind();
    GS_ORD_DT = c(11);
    QDateTime ordered;
    // Both times below count from the order time, so each is worked out only if that could be
    // read; otherwise it stays 0.
    const bool orderedRead = readFmtDateTime(c(11), ordered);

    // Pick-up time: the minutes from the order to the pick-up.
    int pickup = 0;
    QDateTime pickupAt;
    if (!c(14).isEmpty() && orderedRead && readFmtDateTime(c(14), pickupAt))
        pickup = func_SpanDayMinutes(ordered, pickupAt);
    // The list holds fixed steps, so a pick-up 22 minutes after the order selects 25.
    if (CCB_TAKEOUT_TIME)
        CCB_TAKEOUT_TIME->setValue(QString::number(pickupStep(pickup)));
    if (CLB_READY_CTH)
        CLB_READY_CTH->setToolTip(c(15));
    showCookingTime(c(43), c(60), c(67));

    // Read time: the minutes still to go before the order time plus C_59.
    CCB_READ_TIME->setToolTip(c(59));
    int readLeft = 0;
    if (orderedRead) {
        // An order of 12:00 with 30 in column 59 is due at 12:30; at 12:10 there are 20 minutes
        // left, and after 12:30 it stays at 0. The product is formed in 64 bits, so a large number
        // of minutes cannot overflow an int.
        const QDateTime target = ordered.addSecs(qint64(func_IntOr(c(59), 0)) * 60);
        const QDateTime now = Clock::now();
        if (now <= target)
            readLeft = func_SpanDayMinutes(now, target);
    }
    CCB_READ_TIME->setValue(QString::number(pickupStep(readLeft)));

    // Places and the address.
    CTE_ST_MAX_X->setText(c(26));
    CTE_ST_MAX_Y->setText(c(25));
    CTE_ADDR_NAME_OLD->setText(t(28));
    if (!t(29).isEmpty())
        CM_ADDR_DETAIL->setPlainText(t(29));
    CTE_ADDR_NAME_NEW->setText(t(54));
    CTE_ADDR1->setText(func_AddrJoin(t(28), t(54)));
    CTE_AREA7->setText(t(55));
    // The second half of the choice above: column 29 fills the detail when it has text, else
    // column 55 does. One of the two runs each time, so the last order's detail does not remain.
    if (t(29).isEmpty())
        CM_ADDR_DETAIL->setPlainText(t(55));
    CTE_ADDR1->setToolTip(t(27));
    CTE_ADDR_NAME->setText(c(64));
    CTE_CU_ADDR_10->setText(c(64));
    CTE_AREA1->setText(c(57));
    CTE_AREA2->setText(c(58));
    CTE_CU_ADDR_8->setText(c(62));
    CTE_CU_ADDR_9->setText(c(63));
    CTE_CU_ADDR_11->setText(c(65));
    CTE_CU_ADDR_12->setText(c(66));
    CTE_CU_MAP_X->setText(c(31));
    CTE_CU_MAP_Y->setText(c(30));
    CTE_DIS->setText(c(44));
    CLB_DIS->setText(
        func_DistanceKmText(func_OrderDistanceMetres(c(44), [] { return kLoadReq + QStringLiteral(" DISTANCE"); })));

    // Amounts and payment.
    CCR_GOODS_AMT->setValue(func_MoneyOr0(c(32)));
    // The discount is shown without its sign, so a stored -2000 and 2000 both appear as 2000. The
    // same number decides below whether the breakdown is loaded.
    const qint64 discount = qAbs(func_MoneyOr0(c(33)));
    CCR_DOWN_AMT->setValue(discount);
    lookOf(cxLabel12, 15332847);
    CCR_SRV_AMT->setValue(func_MoneyOr0(c(37)));
    CCR_PRE_AMT->setValue(0);
    CCR_AMOUNT->setValue(func_MoneyOr0(c(36)));
    // Without a chosen path the tag is 11, which meets neither rule below: it is no multiple of 10
    // and not under 10, so no payment button is switched off.
    const int pathTag = CCB_O3->currentIndex() >= 0
                            ? CCB_O3->itemData(CCB_O3->currentIndex(), kOrdPathTagRole).toInt()
                            : 11;
    // Column 34 with "2" means that cxButton27 is pressed. For other values the three buttons are
    // released first, and then column 35 presses cash or card; a kind that is neither leaves them
    // all released.
    if (c(34) != QLatin1String("2")) {
        for (QPushButton *pay : {cxButton23, cxButton25, cxButton27})
            pay->setChecked(false);
        if (c(35) == PayKind::Cash)
            cxButton25->setChecked(true);
        else if (c(35) == PayKind::Card || c(35) == kPayKindShownAsCard)
            cxButton23->setChecked(true);
        // A path tag that is a multiple of 10 rules out changing to cxButton27. In the other
        // branch a tag under 10 rules out leaving it.
        if (pathTag % 10 == 0)
            cxButton27->setEnabled(false);
    } else {
        cxButton27->setChecked(true);
        if (pathTag < 10) {
            cxButton23->setEnabled(false);
            cxButton25->setEnabled(false);
        }
    }
    CSE_DEL_FEE->setValue(qMax<qint64>(0, func_MoneyOr0(c(39))));
    {
        // Signals are blocked so that showing the stored count does not act as if the user had
        // chosen a new one.
        const QSignalBlocker quiet(CCB_DEL_CNT);
        CCB_DEL_CNT->setCurrentText(c(40));
    }
    CCE_BASE_FEE->setText(c(50));
    if (CRB_ORD->isChecked()) {
        const QString feeWord = func_EditionValue(kFeeWordTable);
        const int surcharge = func_IntOr(c(51), 0);
        setLabelLook(cxLabel4, 16117481, 12);
        cxLabel4->setText(feeWord);
        // The label first gets its normal look and text, and a surcharge above 0 then replaces
        // both, adding the amount on a second line.
        if (surcharge > 0) {
            setLabelLook(cxLabel4, 6974207, 11);
            cxLabel4->setText(feeWord + QStringLiteral("\n할증:") + c(51));
        }
    }
    CTE_BR_NO->setText(c(53));
    // Called after the delivery or take-out button has been set, because the group for an accepted
    // take-out order is chosen by a form method of its own.
    proc_Show_Order_State(GS_ST_CD, delivery, settled, reaccepted);
    // The breakdown costs another request, so it is fetched only when there is a discount to
    // explain.
    if (discount > 0)
        proc_Load_Discount();
}

// Shows how the order stands against its cooking time and sets the combo to the minutes left. The
// number is negative while time remains and positive once it is exceeded. Needs GS_ST_CD to be the
// order's state already.
void TFRM_ACCEPT::showCookingTime(const QString &Minutes, const QString &ReadyFlag, const QString &BaseTime)
{
    CCB_WAIT_TIME->setToolTip(Minutes);
    CCB_WAIT_TIME_Tag = 0;
    const int state = func_IntOr(GS_ST_CD, OrderStateNumber::Accepted);
    QString m;
    // With a flag other than "N" the text comes from func_OrderMinText, which gets the base time
    // only for an assigned order. With "N" an order before the requested state has its whole time
    // left: 20 minutes become "-20". From the requested state on, the text is computed from the
    // base time.
    if (ReadyFlag != QLatin1String("N"))
        func_OrderMinText(GS_ST_CD, GS_ST_CD == OrderState::Assigned ? BaseTime : QString(), Minutes, QString(), 1, m);
    else if (GS_ST_CD < OrderState::Requested)
        m = QString::number(-negatableMinutes(Minutes));
    else
        func_OrderMinText(GS_ST_CD, BaseTime, Minutes, QString(), 1, m);
    // The unit is taken off so that the rest can be read as a number; with it, the text would
    // count as unreadable and give 0.
    m.remove(QStringLiteral("분"));
    if (QRadioButton *ready = ReadyFlag == QLatin1String("Y") ? CBR_READY_CTH_Y : CBR_READY_CTH_N)
        ready->setChecked(true);
    // From 4000 on the order is completed or cancelled: no minutes are shown and the combo goes to
    // 0.
    if (state > 3999) {
        setLabelLook(cxLabel3, 16117481, 11);
        cxLabel3->setText(QStringLiteral("조리시간"));
        selectStep(CCB_WAIT_TIME, 0, kCookingSteps);
    } else {
        const int n = negatableMinutes(m.trimmed());
        setLabelLook(cxLabel3, n < 1 ? 16117481 : 6974207, 11);
        cxLabel3->setText(QStringLiteral("조리시간\r\n") + QString::number(n) + QStringLiteral("분"));
        // With n at -20 there are 20 minutes left and the item for 20 is chosen; -12 leads to 15.
        // An exceeded time, such as n at 3, gives 0. Negating cannot overflow because
        // negatableMinutes has ruled out the one number without a negative.
        selectStep(CCB_WAIT_TIME, cookingStep(n < 1 ? -n : 0), kCookingSteps);
    }
    // Remembers the item really chosen as the lower limit: func_Ord_Modify refuses less than this
    // once there is a delay. It was 0 while the combo was being set.
    CCB_WAIT_TIME_Tag = func_IntOr(CCB_WAIT_TIME->value(), 0);
}

void TFRM_ACCEPT::addOrderGoods(const QJsonArray &Lines, const QJsonArray &Added)
{
    // A window without the goods tree takes no goods lines.
    if (!CTL_GOODS)
        return;
    GoodsTreeModel *tree = func_Order_Lines();
    auto c = [](const QJsonValue &row, int n) { return func_RowCol(row, n); };
    auto num = [&c](const QJsonValue &row, int n, qint64 otherwise = 0) { return func_WholeOr(c(row, n), otherwise); };
    // A price or amount past the 64-bit range makes the row unreadable: it is
    // left out (its additional goods with it) and told in the log.
    auto skipped = [this](const QString &no, const QString &name) {
        proc_WriteLog(kLoadReq + QStringLiteral(" ROW SKIPPED[amount out of range]:") + CTE_ORD_NO->text()
                      + QLatin1Char(',') + no + QLatin1Char(',') + name);
    };
    // An order without goods has one goods "0" without a name.
    const bool none = Lines.size() == 1 && c(Lines.at(0), 1) == QLatin1String("0") && c(Lines.at(0), 2).isEmpty();
    // The empty order's placeholder line is left out here, so such an order gives a tree without
    // lines and the goods amount can be typed.
    QList<QJsonValue> lines;
    if (!none)
        for (const QJsonValue &row : Lines)
            lines << row;
    // The lines in their sequence.
    std::stable_sort(lines.begin(), lines.end(),
                     [&num](const QJsonValue &a, const QJsonValue &b) { return num(a, 11) < num(b, 11); });
    // The server sends "0" for an option not chosen while the tree keeps it empty, so the line
    // keys built below are formed the same way in both cases.
    auto noZero = [](const QString &op) { return op == QLatin1String("0") ? QString() : op; };
    // A line's options: the columns of their number, name and price in the row and in the tree.
    struct Option
    {
        int code, name, price;
        Col codeCol, nameCol, priceCol;
    };
    // The fourth option's columns follow the third's, and neither group is in the order number,
    // name, price, so the positions are listed one by one.
    static const Option kOptions[] = {
        {12, 7, 8, Col::OP1_CD, Col::OP1_NAME, Col::OP1_PRICE},
        {13, 9, 10, Col::OP2_CD, Col::OP2_NAME, Col::OP2_PRICE},
        {16, 14, 15, Col::OP3_CD, Col::OP3_NAME, Col::OP3_PRICE},
        {19, 17, 18, Col::OP4_CD, Col::OP4_NAME, Col::OP4_PRICE},
    };
    for (const QJsonValue &row : std::as_const(lines)) {
        // Column 6 says which of the two prices applies: "1" takes column 4, "2" takes column 5.
        // Another value leaves the base at 0, and the line then costs only its options.
        qint64 base = 0;
        if (c(row, 6) == QLatin1String("1"))
            base = num(row, 4);
        else if (c(row, 6) == QLatin1String("2"))
            base = num(row, 5);
        qint64 price = base;
        bool readable = true;
        // Adds the four option prices to the base, stopping at the first sum that does not fit.
        // With 9000, 500 and 1000 the price is 10500; a quantity of 2 then gives an amount of
        // 21000. A missing quantity counts as 1.
        for (const Option &o : kOptions)
            readable = readable && func_TryMoneyAdd(price, num(row, o.price), price);
        const qint64 qty = num(row, 3, 1);
        qint64 amount = 0;
        if (!readable || !func_TryMoneyMul(price, qty, amount)) {
            skipped(c(row, 1), c(row, 2));
            // No line is appended, so the row's sequence number is not in the tree. Its additional
            // goods then find no parent in the loop below and are dropped as well.
            continue;
        }
        const GoodsTreeModel::Ref ref = tree->appendLine();
        QStringList codes;
        for (const Option &o : kOptions) {
            codes << noZero(c(row, o.code));
            tree->setValue(ref, o.codeCol, codes.constLast());
            tree->setValue(ref, o.nameCol, c(row, o.name).trimmed());
            tree->setValue(ref, o.priceCol, num(row, o.price));
        }
        tree->setValue(ref, Col::GOODS_NO, c(row, 1));
        tree->setValue(ref, Col::GOODS_NAME, c(row, 2));
        tree->setValue(ref, Col::PRICE, price);
        tree->setValue(ref, Col::QTY, qty);
        tree->setValue(ref, Col::AMOUNT, amount);
        tree->setValue(ref, Col::SEQ, num(row, 11));
        // The key is made of the goods number and the four option codes, so the same goods with
        // other options stay separate lines. The codes must be complete before this point.
        tree->setValue(ref, Col::LINE_KEY, func_GoodsLineKey(c(row, 1), codes));
        tree->setValue(ref, Col::MINUS, QStringLiteral("-"));
        tree->setValue(ref, Col::PLUS, QStringLiteral("+"));
    }
    // Looks at the last row as the server sent it, not at the sorted list. Nameless additional
    // rows are then placeholders and are skipped.
    const bool lastIsNone = !Lines.isEmpty() && c(Lines.at(Lines.size() - 1), 1) == QLatin1String("0");
    for (const QJsonValue &row : Added) {
        if (lastIsNone && c(row, 2).isEmpty())
            continue;
        // An unreadable sequence number becomes -1 and not 0, so that it does not attach the row
        // to a line numbered 0.
        const qint64 seq = num(row, 0, -1);
        int line = -1;
        // Index -1 addresses the line itself and not one of its children. The search stops at the
        // first line with the same sequence number.
        for (int l = 0; l < tree->lineCount() && line < 0; ++l)
            if (tree->number({l, -1}, Col::SEQ) == seq)
                line = l;
        if (line < 0)
            continue; // belongs to no line of this order
        const qint64 price = num(row, 3);
        const qint64 qty = num(row, 4, 1);
        qint64 amount = 0;
        if (!func_TryMoneyMul(price, qty, amount)) {
            skipped(c(row, 6), c(row, 2));
            continue;
        }
        const GoodsTreeModel::Ref ref = tree->appendChild(line);
        tree->setValue(ref, Col::GOODS_NO, c(row, 6));
        tree->setValue(ref, Col::GOODS_NAME, c(row, 2));
        tree->setValue(ref, Col::PRICE, price);
        tree->setValue(ref, Col::QTY, qty);
        tree->setValue(ref, Col::AMOUNT, amount);
        tree->setValue(ref, Col::SEQ, seq);
        // Additional goods have no options, so the number alone is their key. The option prices
        // are set to 0 for the same reason.
        tree->setValue(ref, Col::LINE_KEY, c(row, 6));
        tree->setValue(ref, Col::MINUS, QStringLiteral("-"));
        tree->setValue(ref, Col::PLUS, QStringLiteral("+"));
        for (int price : {int(Col::OP1_PRICE), int(Col::OP2_PRICE), int(Col::OP3_PRICE), int(Col::OP4_PRICE)})
            tree->setValue(ref, price, 0);
    }
    CTL_GOODS->expandAll();
}

void TFRM_ACCEPT::proc_Load_Ord_Hist()
{
    GridModel *m = CTV_ORD_HIST->gridModel();
    // The grid is emptied inside one update that ends after the catch, so endUpdate is reached
    // even when reading throws. After a failure the grid shows what was read up to then, not the
    // last order's history.
    m->beginUpdate();
    m->clearRecords();
    try {
        const TReplyPages pages =
            func_SendRecvReplies(gTcpClient, kHistReq, QStringLiteral("ADM1"),
                                 orderLoadVal(CTE_ORD_NO),
                                 QStringLiteral("3000"), 30000);
        func_ReadListPages(kHistReq, pages, nullptr, [m](const TServerReply &r) {
            for (const QJsonValue &row : r.rows(1)) {
                auto c = [&row](int n) { return func_RowCol(row, n); };
                const int rec = m->appendRecord();
                QString time;
                func_TimeText(c(0), 4, time);
                m->setValue(rec, QStringLiteral("CTV_ORD_HISTColumn1"), time);
                m->setValue(rec, QStringLiteral("CTV_ORD_HISTColumn2"), c(1));
                // Rows with "2" in column 3 show column 6 here, the others column 2. The time is
                // stored twice: readable in the first column and as received in the sixth.
                m->setValue(rec, QStringLiteral("CTV_ORD_HISTColumn3"), c(3) == QLatin1String("2") ? c(6) : c(2));
                m->setValue(rec, QStringLiteral("CTV_ORD_HISTColumn4"), c(3));
                m->setValue(rec, QStringLiteral("CTV_ORD_HISTColumn5"), c(4));
                m->setValue(rec, QStringLiteral("CTV_ORD_HISTColumn6"), c(0));
                m->setValue(rec, QStringLiteral("CTV_ORD_HISTColumn7"), func_PhoneMask(c(5), 0));
            }
        });
    } catch (const std::exception &e) {
        proc_WriteLog(kHistReq + QStringLiteral(" Exception Err ") + QString::fromUtf8(e.what()));
    }
    m->endUpdate();
}

void TFRM_ACCEPT::proc_Load_Discount()
{
    try {
        const TReplyPages pages =
            func_SendRecvReplies(gTcpClient, kDiscountReq, QStringLiteral("ADM1"),
                                 orderLoadVal(CTE_ORD_NO),
                                 QStringLiteral("3000"), 30000);
        // Without a reply the discount keeps its plain look, and the missing breakdown is noted
        // only in the log.
        if (pages.isEmpty()) {
            proc_WriteLog(kDiscountReq + QStringLiteral(" ERR[NO RESULT]"));
            return;
        }
        QString text;
        func_ReadListPages(kDiscountReq, pages, nullptr, [&text](const TServerReply &r) {
            QStringList lines;
            for (const QJsonValue &row : r.rows(1))
                lines << func_RowCol(row, 0) + QStringLiteral(" : ") + func_RowCol(row, 1);
            text = lines.join(QStringLiteral("\n\r"));
        });
        // The breakdown becomes the tooltip of both the amount and its label, and the colour shows
        // that there is something to read. prepareOpening takes both back before the form is used
        // again.
        CCR_DOWN_AMT->setToolTip(text);
        CCR_DOWN_AMT->setStyleSheet(QStringLiteral("background-color: #00ff00;"));
        lookOf(cxLabel12, 15332847);
        cxLabel12->setToolTip(text);
    } catch (const std::exception &e) {
        proc_WriteLog(kDiscountReq + QStringLiteral(" Exception Err ") + QString::fromUtf8(e.what()));
    }
}

// ---- saving the modification -------------------------------------------------------------------------

QStringList TFRM_ACCEPT::func_Ord_Modify_Fields(const TOrderForm &Form) const
{
    // The goods summary comes from the tree as it stands, so a line changed since the load is
    // already in it. The quick window's model gives a summary as well.
    return func_OrderModifyFields(Form, func_GoodsSummary(*func_Order_Lines()));
}

// Runs the checks, sends the modification, then the goods and the completion that follow it. True
// means that each of these steps was confirmed. Each early return leaves the form as typed, and
// the caller keeps the tab open, so pressing again repeats the save.
bool TFRM_ACCEPT::func_Ord_Modify()
{
    if (!func_Check_Input())
        return false;
    const int delay = func_Delay_Time();
    // Once there is a delay the cooking time may grow but not shrink. If 20 was loaded and 15 is
    // chosen, the save stops and the combo goes back to 20.
    if (delay > 0 && func_IntOr(CCB_WAIT_TIME->value(), 0) < CCB_WAIT_TIME_Tag) {
        func_ShowMsg(QStringLiteral("준비시간을 ") + QString::number(CCB_WAIT_TIME_Tag)
                         + QStringLiteral("분 미만으로 줄일수 없습니다."),
                     QStringLiteral("I"));
        CCB_WAIT_TIME->setValue(QString::number(CCB_WAIT_TIME_Tag));
        return false;
    }
    if (!func_Confirm_Address())
        return false;
    // The last modification's reply was lost: the server may hold it (and
    // the actions that followed it did not go). Sent again only on purpose.
    if (FSaveOutcomeUnknown
        && !func_AskSendAgain(QStringLiteral("이 주문의 수정"),
                              {QStringLiteral("주문현황에서 주문을 확인하셨고, 다시 수정 하시겠습니까?")}))
        return false;
    bool result = false;
    try {
        const TOrderForm form = func_Order_Form();
        TSendOutcome outcome = TSendOutcome::NotSent;
        const TServerReply r =
            func_IntakeRequest(kModifyReq, func_JoinVal(func_Ord_Modify_Fields(form)), nullptr, &outcome);
        if (outcome == TSendOutcome::Lost) {
            // Not "failed": the server may have stored it. What the user
            // typed stays; the board shows what the server holds.
            FSaveOutcomeUnknown = true;
            if (FRM_ORD)
                FRM_ORD->proc_Load_Order();
            proc_TellOutcomeUnknown(QStringLiteral("주문 수정"), QStringLiteral("주문현황에서 확인한 뒤"));
            return false;
        }
        // Reached when no usable answer came although the request was not lost; the mark for an
        // unknown outcome is left as it was.
        if (!r.valid)
            return false;
        QStringList failed;
        QStringList unknown;
        if (r.outCode() != QLatin1String("1")) {
            func_ShowMsg(gLanText[0] + QStringLiteral("\n") + r.outMsg(), QStringLiteral("I"));
        } else {
            // Only an accepted answer clears the mark. After a lost reply a refused retry leaves
            // it, so the user is asked again before the next sending.
            FSaveOutcomeUnknown = false;
            result = true;
            // Goods that nobody touched are not sent again. GB_GOODS is raised by proc_Charge and
            // not lowered here, so after a failed renewal the next press tries the goods once
            // more.
            if (GB_GOODS) {
                // The goods go again whole after their renewal: a refused or
                // unknown line (or renewal) keeps the tab open, and the next
                // press sends them all again.
                result = func_Ord_Goods_Renew();
                // The lines are sent only after the renewal was confirmed. proc_Save_Goods sorts
                // its problems into refused and unknown, and one entry in either list is enough to
                // keep the tab open.
                if (result) {
                    proc_Save_Goods(&failed, &unknown);
                    result = failed.isEmpty() && unknown.isEmpty();
                }
            }
            if (!r.outMsg().trimmed().isEmpty())
                func_ShowMsg(r.outMsg(), QStringLiteral("I"));
        }
        // Starts as answered, so the completion counts as unknown only if func_Ord_Complete
        // reports it.
        TSendOutcome completed = TSendOutcome::Answered;
        func_Ord_Complete(&completed);
        // An unknown completion keeps the tab open too: the next press sends it again.
        if (proc_Tell_Follow_Ups(QStringLiteral("수정은 저장되었으나"), failed, unknown, completed))
            result = false;
    } catch (const std::exception &e) {
        proc_WriteLog(kModifyReq + QStringLiteral(" Exception Err ") + QString::fromUtf8(e.what()));
        return false;
    }
    return result;
}

// Asks the server to renew the order's goods before they are sent again. Only an answer of "1"
// gives true; a lost, invalid or refused request and an exception give false, and func_Ord_Modify
// then sends no lines.
bool TFRM_ACCEPT::func_Ord_Goods_Renew()
{
    try {
        TSendOutcome outcome = TSendOutcome::NotSent;
        const TServerReply r =
            func_IntakeRequest(kRenewReq, func_JoinVal({CTE_ORD_NO->text(), gUserInfo.ID}), nullptr, &outcome);
        if (outcome == TSendOutcome::Lost) {
            // The server may have removed the order's goods, and none went
            // after: the next 수정 sends them whole again.
            if (FRM_ORD)
                FRM_ORD->proc_Load_Order();
            proc_TellOutcomeUnknown(QStringLiteral("수정은 저장되었으나 상품 갱신"),
                                    QStringLiteral("주문의 상품이 저장되지 않았을 수 있으니 수정을 눌러"));
            return false;
        }
        if (!r.valid)
            return false;
        if (r.outCode() == QLatin1String("1"))
            return true;
        func_ShowMsg(gLanText[0] + QStringLiteral("\n") + r.outMsg(), QStringLiteral("I"));
    } catch (const std::exception &e) {
        proc_WriteLog(kRenewReq + QStringLiteral(" Exception Err ") + QString::fromUtf8(e.what()));
    }
    return false;
}
