/*
 * Runs the order intake window: it builds the pages, goods area and state buttons, prepares them
 * for an order and reloads what hangs on the store when the store changes. GI_GUBUN separates the
 * two openings, 0 being a new order. The store number in CTE_ST_NO leads the rest, because the
 * store's record supplies times, groups and position. Both ways of opening a new order hold
 * GB_CAL_CHARGE false while the fields are filled. Closing goes through proc_Close_Tab, which
 * hides the window and brings back the tab or board behind it.
 */
#include "intake/ACCEPTU.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "foundation/ColorText.h"
#include "foundation/Money.h"
#include "foundation/OrderCodes.h"
#include "foundation/uGoods.h"
#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl2.h"
#include "foundation/ugnl_func.h"
#include "intake/ACCEPTU_Parts.h"
#include "intake/FRM_ACP_ADDR_POPU.h"
#include "intake/IntakeAddress.h"
#include "intake/ACPU.h"
#include "main/MainGoods.h"
#include "main/MainLoads.h"
#include "main/MainU.h"
#include "main/Settings.h"
#include "orders/ORDU.h"
#include "orders/ORD_OLDU.h"
#include "widgets/AccessName.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"
#include "widgets/MoneyEdit.h"

using namespace acceptu_parts;

// Hides the tab and the window first, then looks for what comes to the front: the first tab still
// visible from the left, or else the board named by iOrd, 1 for FRM_ORD and 2 for FRM_ORD_OLD.
// Other values of iOrd show no board. A null window or a tabIndex outside the container only skips
// its own step.
void proc_Close_Tab(QWidget *window, int tabIndex, int iOrd)
{
    // The window's order (saved or opened) gets the board's row when the board comes back.
    // A window kept without its controls (never shown) has none.
    const auto *intake = qobject_cast<TFRM_ACCEPT *>(window);
    const QString orderNo = intake && intake->CTE_ORD_NO ? intake->CTE_ORD_NO->text() : QString();
    if (FRM_ACP && tabIndex >= 0 && tabIndex < FRM_ACP->cxPageControl1->count())
        FRM_ACP->cxPageControl1->setTabVisible(tabIndex, false);
    if (window)
        window->hide();
    if (!FRM_ACP)
        return;
    // Hiding the window let the keyboard fall to whatever came next (the top
    // menu): it goes back to what is in front.
    QTabWidget *tabs = FRM_ACP->cxPageControl1;
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->isTabVisible(i)) {
            tabs->setCurrentIndex(i);
            if (TFRM_ACCEPT *front = FRM_ACP->frontIntake())
                front->proc_Focus_Back();
            return;
        }
    }
    // No tab left: the board the order came from comes back (none for a
    // window that came from neither board).
    if (!FRM_MAIN)
        return;
    if (iOrd == 1) {
        FRM_MAIN->proc_ShowPage(FRM_ORD, QStringLiteral("FRM_ORD"));
        if (FRM_ORD)
            FRM_ORD->proc_Focus_Order(orderNo);
    } else if (iOrd == 2) {
        FRM_MAIN->proc_ShowPage(FRM_ORD_OLD, QStringLiteral("FRM_ORD_OLD"));
        // Focus goes to the grid only when it exists and is visible; otherwise the page keeps
        // whatever focus it has.
        if (FRM_ORD_OLD && FRM_ORD_OLD->cxGrid1 && FRM_ORD_OLD->cxGrid1->isVisible())
            FRM_ORD_OLD->cxGrid1->setFocus(Qt::OtherFocusReason);
    }
    FRM_MAIN->proc_TopMenuButtonDownFalse(true);
}

namespace {

// The tag of the "수정" buttons: not a state, and read by nobody.
constexpr int kModifyTag = 1009;

// The tab index follows from the order of the calls, and other code addresses pages by that
// number, so a page inserted in between shifts the numbers after it.
QWidget *addPage(QTabWidget *pages, const QString &name, const QString &caption)
{
    auto *page = new QWidget;
    page->setObjectName(name);
    pages->addTab(page, caption);
    return page;
}

} // namespace

namespace acceptu_parts {

// Keeps the records whose column contains the text, without regard to case or to blanks around it.
// An empty text removes the filter, so that all records show again.
void proc_FilterLike(GridView *grid, int column, const QString &text)
{
    const QString part = text.trimmed();
    if (part.isEmpty()) {
        grid->setRecordFilter({});
        return;
    }
    // The filter outlives this call, so it holds copies of the column and the text. References to
    // them would dangle at the next filtering.
    grid->setRecordFilter([column, part](const GridModel &model, int record) {
        return model.value(record, column).toString().contains(part, Qt::CaseInsensitive);
    });
}

// A reply without a JSON object is logged and comes back with valid = false; a refusal by the
// server comes back valid, and its OUT_CODE is left to the caller.
TServerReply func_IntakeRequest(const QString &ReqNum, const QString &Val, QByteArray *Json, TSendOutcome *Outcome)
{
    TServerReply reply;
    func_SendRecv(gTcpClient, ReqNum, QStringLiteral("ADM1"), Val, QString(), QString(), 30000, reply, Json, Outcome);
    if (!reply.valid) {
        proc_WriteLog(ReqNum + QStringLiteral(" ERR[NO RESULT]"));
        // A caller that passes Outcome takes over the case Lost: the server may have acted on the
        // request, so the plain network message would mislead. Without Outcome the box appears for
        // each missing reply.
        if (!Outcome || *Outcome != TSendOutcome::Lost)
            func_ShowMsg(gLanText[43], QStringLiteral("I"));
    }
    return reply;
}

void setLabelLook(QLabel *label, TColor background, int pointSize)
{
    label->setStyleSheet(QStringLiteral("background-color: %1; font-size: %2pt;")
                             .arg(ColorText::toQColor(background).name())
                             .arg(pointSize));
}

void setLabelFontSize(QLabel *label, int pointSize)
{
    // setStyleSheet replaces the whole sheet, so a background set by setLabelLook is gone after
    // this call.
    label->setStyleSheet(QStringLiteral("font-size: %1pt;").arg(pointSize));
}

} // namespace acceptu_parts

// The kind comes from MultiType, with anything but "N" and "M" taken as dependent. Any ShareYn
// other than "N", an empty one included, adds the shared prefix: "M" with "Y" gives "공유-메인".
QString func_StoreShareKind(const QString &MultiType, const QString &ShareYn)
{
    QString kind;
    if (MultiType == QLatin1String("N"))
        kind = QStringLiteral("개별");
    else if (MultiType == QLatin1String("M"))
        kind = QStringLiteral("메인");
    else
        kind = QStringLiteral("종속");
    return ShareYn == QLatin1String("N") ? kind : QStringLiteral("공유-") + kind;
}

// Stores of type "N" and "M" can be chosen for any user; the remaining types only when the user's
// own type is "S".
bool func_StoreEligible(const TST_LIST &Store, const QString &UserMultiType)
{
    const QString &type = Store.MULTI_TYPE;
    return type == QLatin1String("N") || type == QLatin1String("M") || UserMultiType == QLatin1String("S");
}

// Rounds a store's lock time up to a step the choice list can show: tens of seconds up to 60,
// whole minutes up to 180, then 300 and 600. So 45 gives (45 + 9) / 10 * 10 = 50, 61 gives 120 and
// 200 gives 300. 0 and -1 pass unchanged; anything above 600 or below -1 becomes -1.
int func_LockTimeValue(int Seconds)
{
    if (Seconds == -1 || Seconds == 0)
        return Seconds;
    if (Seconds >= 1 && Seconds <= 60)
        return (Seconds + 9) / 10 * 10;
    if (Seconds >= 61 && Seconds <= 180)
        return (Seconds + 59) / 60 * 60;
    if (Seconds >= 181 && Seconds <= 300)
        return 300;
    if (Seconds >= 301 && Seconds <= 600)
        return 600;
    return -1;
}

TFRM_ACCEPT::TFRM_ACCEPT(QWidget *parent, TBuild build) : TFRM_ACCEPT(parent, build, TLayout::Intake)
{
}

// Makes only what is needed before the controls exist. Unless build is TBuild::Whole the pages are
// left to the first show, and until then control pointers such as CTE_ORD_NO are not usable, which
// is why proc_Close_Tab tests it.
TFRM_ACCEPT::TFRM_ACCEPT(QWidget *parent, TBuild build, TLayout layout) : QWidget(parent), m_layout(layout)
{
    setObjectName(QStringLiteral("FRM_ACCEPT"));
    PPM_CANCEL = new QMenu(this);
    PPM_CANCEL->setObjectName(QStringLiteral("PPM_CANCEL"));
    proc_SetMenuAccessName(PPM_CANCEL, QStringLiteral("취소 사유"));
    m_noGoodsLines = new GoodsTreeModel(this);
    if (build == TBuild::Whole)
        proc_Build();
}

void TFRM_ACCEPT::setVisible(bool visible)
{
    // Made before it shows, so that its controls show with it.
    if (visible)
        proc_Build();
    QWidget::setVisible(visible);
}

// Runs once: func_Built() ends later calls, so each show may call it. The build steps depend on
// each other, as rows and columns made by one are handed to the next.
void TFRM_ACCEPT::proc_Build()
{
    if (func_Built())
        return;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The order's goods and amounts stand on the left, beside the pages, so that
    // they stay in view while goods are picked on the menu board.
    auto *mainRow = new QHBoxLayout;
    layout->addLayout(mainRow, 1);
    auto *leftColumn = new QWidget(this);
    leftColumn->setObjectName(QStringLiteral("leftColumn"));
    // Wide enough for the goods list to show a long name with its option
    // beside price, quantity and amount; wider with a larger font.
    leftColumn->setFixedWidth(qMax(340, leftColumn->fontMetrics().horizontalAdvance(QStringLiteral("가")) * 26));
    auto *leftLayout = new QVBoxLayout(leftColumn);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    mainRow->addWidget(leftColumn);
    cxPageControl1 = new QTabWidget(this);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    mainRow->addWidget(cxPageControl1, 1);

    // These calls fix the tab indexes 0 to 7 in the order written. The page constants and the
    // plain numbers 1, 5, 6 and 7 used for setTabVisible rely on it.
    cxTabSheet1 = addPage(cxPageControl1, QStringLiteral("cxTabSheet1"), QStringLiteral("  발주가맹점  "));
    cxTabSheet4 = addPage(cxPageControl1, QStringLiteral("cxTabSheet4"), QStringLiteral("발주배송그룹"));
    cxTabSheet2 = addPage(cxPageControl1, QStringLiteral("cxTabSheet2"), QStringLiteral("  고객정보  "));
    cxTabSheet3 = addPage(cxPageControl1, QStringLiteral("cxTabSheet3"), QStringLiteral("  주소명칭  "));
    cxTabSheet6 = addPage(cxPageControl1, QStringLiteral("cxTabSheet6"), QStringLiteral("메뉴판"));
    cxTabSheet11 = addPage(cxPageControl1, QStringLiteral("cxTabSheet11"), QStringLiteral("상세이력"));
    cxTabSheet9 = addPage(cxPageControl1, QStringLiteral("cxTabSheet9"), QStringLiteral("페이송금"));
    cxTabSheet10 = addPage(cxPageControl1, QStringLiteral("cxTabSheet10"), QStringLiteral("배송원배차"));
    // The delivery-group page is reached from the customer page only.
    cxPageControl1->setTabVisible(1, false);

    buildStorePage();
    // The customer page returns its upper row, the fee area goes into that row and returns the row
    // that the pay page needs later. The three calls therefore cannot change places.
    QHBoxLayout *upperRow = buildCustomerPage();
    QHBoxLayout *payRow = buildFeeArea(upperRow);
    buildDvryGroupPage();
    buildRiderPage();
    buildMenuPage();
    buildOrderGoods(leftColumn, leftLayout);
    buildGoodsArea();
    buildHistoryPage();
    buildAddressPages();
    buildPayPage(payRow);
    buildStatusButtons(layout);
    buildOrderState(layout);
    buildOrderActions();
    buildAuxiliaries();

    cxPageControl1->setCurrentIndex(kStorePage);
    proc_Build_Own();
}

// Lays out one button group for each order state, plus cxGroupBox10, in a common row. The groups
// take turns in the same place, so the row looks like one set of buttons that changes with the
// order.
void TFRM_ACCEPT::buildStatusButtons(QVBoxLayout *layout)
{
    // Button groups under the pages: one shows at a time.
    auto *groupRow = new QHBoxLayout;
    groupRow->addStretch(1);
    layout->addLayout(groupRow);
    QGroupBox *group = nullptr;
    // Makes the new group the current one through the shared variable group. Each addButton and
    // addClose that follows goes into it, so a button line moved below another addGroup line lands
    // in that group.
    auto addGroup = [this, groupRow, &group](const QString &name) {
        group = new QGroupBox(this);
        group->setObjectName(name);
        new QHBoxLayout(group);
        groupRow->addWidget(group);
        return group;
    };
    // A button of the current group; a tag of 0 means none. The caption names
    // it, with the group's state where one caption shows in several groups.
    auto addButton = [this, &group](const QString &name, const QString &caption, int tag) {
        auto *button = new QPushButton(caption, group);
        button->setObjectName(name);
        // The tag carries the order state the button stands for. Buttons with 0 get no property at
        // all, so reading theirs gives an invalid variant.
        if (tag != 0)
            button->setProperty("Tag", tag);
        proc_SetAccessName(button, caption);
        group->layout()->addWidget(button);
        return button;
    };
    auto addClose = [this, &addButton](const QString &name) {
        QPushButton *button = addButton(name, QStringLiteral("닫기"), 0);
        connect(button, &QPushButton::clicked, this, qOverload<>(&TFRM_ACCEPT::proc_Close_Tab));
        return button;
    };
    CGB_ACC = addGroup(QStringLiteral("CGB_ACC"));
    CBT_ACCEPT = addButton(QStringLiteral("CBT_ACCEPT"), QStringLiteral("접수"), OrderStateNumber::Accepted);
    CBT_REQ = addButton(QStringLiteral("CBT_REQ"), QStringLiteral("문의"), OrderStateNumber::Inquiry);
    // save is captured by value, so each button hands itself to the shared handler; a reference to
    // the loop variable would be invalid by the time of the click.
    for (QPushButton *save : {CBT_ACCEPT, CBT_REQ})
        connect(save, &QPushButton::clicked, this, [this, save] { proc_Accept_Click(save); });
    CBT_CLOSE = addClose(QStringLiteral("CBT_CLOSE"));
    CGB_ST1001 = addGroup(QStringLiteral("CGB_ST1001"));
    CBT_10009 = addButton(QStringLiteral("CBT_10009"), QStringLiteral("수정"), kModifyTag);
    // The returned button is not kept: the group box owns it, and its click is already connected.
    addClose(QStringLiteral("CBT_10010"));
    cxButton86 = addButton(QStringLiteral("cxButton86"), QStringLiteral("배달요청"), OrderStateNumber::Requested);
    CBT_12001 = addButton(QStringLiteral("CBT_12001"), QStringLiteral("배달요청"), OrderStateNumber::Requested);
    // Built with the others but hidden; while it stays so, cxButton86 is the visible button for
    // the same state in this group.
    CBT_12001->hide();
    CBT_11002 = addButton(QStringLiteral("CBT_11002"), QStringLiteral("대기"), OrderStateNumber::Waiting);
    CBT_14002 = addButton(QStringLiteral("CBT_14002"), QStringLiteral("취소"), OrderStateNumber::Cancelled);
    CGB_ST2001 = addGroup(QStringLiteral("CGB_ST2001"));
    CBT_20009 = addButton(QStringLiteral("CBT_20009"), QStringLiteral("수정"), kModifyTag);
    addClose(QStringLiteral("CBT_20010"));
    CBT_22001 = addButton(QStringLiteral("CBT_22001"), QStringLiteral("배차"), OrderStateNumber::Assigned);
    CBT_23003 = addButton(QStringLiteral("CBT_23003"), QStringLiteral("출발"), OrderStateNumber::PickedUp);
    CBT_21002 = addButton(QStringLiteral("CBT_21002"), QStringLiteral("대기"), OrderStateNumber::Waiting);
    CBT_24002 = addButton(QStringLiteral("CBT_24002"), QStringLiteral("취소"), OrderStateNumber::Cancelled);
    CGB_ST3001 = addGroup(QStringLiteral("CGB_ST3001"));
    CBT_30009 = addButton(QStringLiteral("CBT_30009"), QStringLiteral("수정"), kModifyTag);
    addClose(QStringLiteral("CBT_30010"));
    CBT_33003 = addButton(QStringLiteral("CBT_33003"), QStringLiteral("출발"), OrderStateNumber::PickedUp);
    CBT_33002 = addButton(QStringLiteral("CBT_33002"), QStringLiteral("배차취소"), OrderStateNumber::AssignmentCancelled);
    CBT_34002 = addButton(QStringLiteral("CBT_34002"), QStringLiteral("취소"), OrderStateNumber::Cancelled);
    CGB_ST3003 = addGroup(QStringLiteral("CGB_ST3003"));
    CBT_40009 = addButton(QStringLiteral("CBT_40009"), QStringLiteral("수정"), kModifyTag);
    addClose(QStringLiteral("CBT_40010"));
    CBT_44001 = addButton(QStringLiteral("CBT_44001"), QStringLiteral("완료"), OrderStateNumber::Completed);
    CBT_44002 = addButton(QStringLiteral("CBT_44002"), QStringLiteral("취소"), OrderStateNumber::Cancelled);
    CGB_ST4001 = addGroup(QStringLiteral("CGB_ST4001"));
    CBT_50009 = addButton(QStringLiteral("CBT_50009"), QStringLiteral("수정"), kModifyTag);
    CBT_AJ_RECALC = addButton(QStringLiteral("CBT_AJ_RECALC"), QStringLiteral("수정정산"), kModifyTag);
    addClose(QStringLiteral("CBT_50010"));
    CBT_54002 = addButton(QStringLiteral("CBT_54002"), QStringLiteral("취소"), OrderStateNumber::Cancelled);
    CBT_540021 = addButton(QStringLiteral("CBT_540021"), QStringLiteral("취소+정산취소"), OrderStateNumber::Cancelled);
    CGB_ST1002 = addGroup(QStringLiteral("CGB_ST1002"));
    CBT_60009 = addButton(QStringLiteral("CBT_60009"), QStringLiteral("수정"), kModifyTag);
    addClose(QStringLiteral("CBT_60010"));
    CBT_61003 = addButton(QStringLiteral("CBT_61003"), QStringLiteral("대기해제"), OrderStateNumber::WaitingReleased);
    CBT_64002 = addButton(QStringLiteral("CBT_64002"), QStringLiteral("취소"), OrderStateNumber::Cancelled);
    CGB_ST5001 = addGroup(QStringLiteral("CGB_ST5001"));
    CBT_70009 = addButton(QStringLiteral("CBT_70009"), QStringLiteral("수정"), kModifyTag);
    addClose(QStringLiteral("CBT_70010"));
    CBT_71001 = addButton(QStringLiteral("CBT_71001"), QStringLiteral("접수"), OrderStateNumber::Accepted);
    CBT_72001 = addButton(QStringLiteral("CBT_72001"), QStringLiteral("준비"), OrderStateNumber::Requested);
    CBT_AJ_CANCEL = addButton(QStringLiteral("CBT_AJ_CANCEL"), QStringLiteral("정산취소"), OrderStateNumber::Requested);
    cxGroupBox10 = addGroup(QStringLiteral("cxGroupBox10"));
    cxButton30 = addClose(QStringLiteral("cxButton30"));
    cxButton28 = addButton(QStringLiteral("cxButton28"), QStringLiteral("배차"), 0);
    cxButton32 = addButton(QStringLiteral("cxButton32"), QStringLiteral("배차취소"), 0);
    // statusGroups() does not list this group, so proc_Show_Status_Group neither shows nor hides
    // it. It has to be hidden here and switched on its own.
    cxGroupBox10->hide();
    proc_Show_Status_Group(CGB_ACC);
}

// Used by proc_Init only. proc_Acc_init must not call it, because the telephone is already filled
// in there and would be lost.
void TFRM_ACCEPT::clearOrderFields()
{
    CTE_CU_TEL->clear();
    CTE_ADDR_WORD_S2->clear();
    CTE_ORD_NO->clear();
    GS_ST_CD.clear();
}

void TFRM_ACCEPT::clearAddressFields()
{
    clearAddrControls();
    cxLabel7->setToolTip(QString());
    CM_ADDR_DETAIL->clear();
    CTE_AREA7->clear();
    CTE_DIS->clear();
    // The same form as a shown distance, so the label does not look empty before an address is
    // chosen.
    CLB_DIS->setText(QStringLiteral("0.000km"));
    CSE_DEL_FEE->setValue(0);
    GS_DELIVERY_CHARGE.clear();
    m_addrTakenFor.clear();
}

// Takes out what belonged to the last customer: past orders, amounts, address, notes, goods and
// the fee. It also puts the cooking time and the delivery count back to their starting values, so
// it has to run before a store is loaded, whose own times replace them.
void TFRM_ACCEPT::clearCustomerAndFee()
{
    // A new order: the picker's lines belong to the order before.
    proc_Hide_Menu_Pop();
    // The same keyword and radius are searched again for another order.
    GS_ADDR_SEARCH.clear();
    // Past orders and the history show states and paths by the main window's names.
    TMainCodeCombos &codes = gCodeCombos();
    CTV_CU_ORD->gridModel()->setColumnItems(2, codes.CCB_O2->items());
    CTV_CU_ORD->gridModel()->setColumnItems(3, codes.CCB_O3->items());
    CTV_ORD_HIST->gridModel()->setColumnItems(1, codes.CCB_O2->items());
    CTV_CU_ORD->gridModel()->clearRecords();
    CTV_CUST_GOODS->gridModel()->clearRecords();
    CTV_CU_ADDR->gridModel()->clearRecords();
    pnl_Cu_Old_Addr->hide();
    for (MoneyEdit *e : {CCR_GOODS_AMT, CCR_DOWN_AMT, CCR_SRV_AMT, CCR_AMOUNT, CCR_PRE_AMT})
        e->setValue(0);
    clearCustomerFields();
    clearAddressFields();
    CM_ETC->clear();
    CTE_DVRY_NAME->clear();
    CTE_DVRY_TYPE_NAME->clear();
    cxLabel19->setToolTip(QString());
    cxLabel3->setToolTip(QString());
    if (CLB_READY_CTH)
        CLB_READY_CTH->setToolTip(QString());
    func_Order_Lines()->clear();
    // With no goods lines left the goods amount can be typed by hand again.
    CCR_GOODS_AMT->setReadOnly(false);
    cxButton23->setChecked(true);
    // The fourth cooking time; a shorter list (the quick window's round-trip
    // choice) starts from its first item.
    CCB_WAIT_TIME->setCurrentIndex(CCB_WAIT_TIME->itemCount() > 3 ? 3 : 0);
    CMM_DVRY_CHARGE->clear();
    CGB_DVRY_CHARGE->hide();
    {
        // The signal is blocked so that the radio button's handlers do not run halfway through the
        // clearing. proc_Set_Ord_Kind below brings the window in line with the choice once the
        // kept address is gone too.
        const QSignalBlocker block(CRB_ORD);
        CRB_ORD->setChecked(true);
    }
    m_keptAddress.clear();
    proc_Set_Ord_Kind();
    {
        // Blocked for the same reason: going back to "1" is part of the clearing and not a choice
        // of the user.
        const QSignalBlocker block(CCB_DEL_CNT);
        CCB_DEL_CNT->setCurrentText(QStringLiteral("1"));
    }
    GS_DELIVERY_CHARGE.clear();
}

// Prepares a new order for a call whose store and telephone are already in the fields. The order
// of steps is clear, load the store, look up the customer, then ask for the fee once. For a
// modified order, GI_GUBUN other than 0, it does nothing.
void TFRM_ACCEPT::proc_Acc_init()
{
    if (GI_GUBUN != 0)
        return;
    proc_Set_Ord_Path(QString());
    // No fee request may start while the form is being prepared.
    GB_LOAD = false;
    GB_CAL_CHARGE = false;
    // A food store's kind group until the store says otherwise.
    cxGroupBox2->show();
    if (cxGroupBox13)
        cxGroupBox13->hide();
    if (CLB_READY_CTH) {
        CLB_READY_CTH->show();
        CGB_READH_CTH->show();
    }
    GS_ST_CD.clear();
    // The caller has put the store and the customer's telephone in already;
    // they stay.
    proc_InitStGrid();
    CTE_ST_NAME_SEARCH->clear();
    CBT_ST_ALL->click();
    CTE_GOODS_NAME->clear();
    {
        // Choosing the first entry here must not count as a choice of the user, so the combo's
        // signals are held back.
        const QSignalBlocker block(CCB_CHARGE);
        CCB_CHARGE->setCurrentIndex(0);
    }
    proc_Enable_Status_Buttons(true);
    if (CLB_READY_CTH) {
        CLB_READY_CTH->setText(gLanText[27] + QStringLiteral("\r\n") + gLanText[28]);
        CBR_READY_CTH_N->setChecked(true);
    }
    cxLabel8->setText(QStringLiteral("건물명칭"));
    CTE_DVLY_SEARCH->clear();
    CCB_O8->show();
    // The discount looks plain again (its hint held the last order's breakdown).
    CCR_DOWN_AMT->setToolTip(QString());
    CCR_DOWN_AMT->setStyleSheet(QStringLiteral("background-color: #ffffff;"));
    cxLabel12->setToolTip(QString());
    cxLabel12->setStyleSheet(QStringLiteral("background-color: %1;").arg(ColorText::toQColor(15332847).name()));
    cxLabel27->setText(QStringLiteral("어플\r\n주문횟수"));
    setLabelLook(cxLabel4, 16117481, 11);
    cxLabel4->setText(QStringLiteral("배달료"));
    CSE_DEL_FEE->show();
    CCB_DEL_CNT->show();
    setLabelLook(cxLabel3, 16117481, 12);
    cxLabel3->setText(QStringLiteral("조리시간"));
    cxLabel43->setText(QStringLiteral("배달대행\r\nLOCK TIME"));
    setLabelFontSize(cxLabel5, 11);
    cxLabel5->setText(QStringLiteral("건당\r\n관리비"));
    // Some controls exist in only one of the layouts; those tested for null here may be missing
    // and the rest may not.
    if (CCB_TAKEOUT_TIME)
        CCB_TAKEOUT_TIME->hide();
    CCB_READ_TIME->hide();
    {
        const QSignalBlocker block(CCB_DEL_CNT);
        CCB_DEL_CNT->setCurrentText(QStringLiteral("1"));
    }
    cxPageControl2->setCurrentIndex(0);
    cxPageControl3->setCurrentIndex(0);
    proc_Fill_Pick_Lists();
    CTE_ADDR_WORD_S2->clear();
    cxGridADDRGrpAll->gridModel()->clearRecords();
    // A new order shows its own buttons alone.
    proc_Show_Status_Group(CGB_ACC);
    CTE_ORD_NO->clear();
    CTE_ST_MAX_X->clear();
    CTE_ST_MAX_Y->clear();
    clearCustomerAndFee();
    // Comes after the clearing, because it sets the store's own cooking time over the default just
    // put in. In the other order the default would win.
    loadStore(CTE_ST_NO->text());
    cxPageControl1->setCurrentIndex(kCustomerPage);
    // The customer page is put in front first, so that the lookup may still replace it with
    // another page.
    proc_Load_Customer();
    cxPageControl1->setTabVisible(kStorePage, true);
    // By the order in proc_Build these are the history, the pay transfer and the rider pages,
    // which a new order does not show.
    for (int page : {5, 6, 7})
        cxPageControl1->setTabVisible(page, false);
    cxPageControl1->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: 130px; }"));
    // The page the lookup chose stays in front.
    CCB_O3->setEnabled(true);
    // Switched on only now, when store, customer and address stand, so that the next line asks for
    // one fee with complete data. GB_LOAD follows at the very end.
    GB_CAL_CHARGE = true;
    proc_Delivery_Charge();
    cxGroupBox24->hide();
    cxGroupBox24->show();
    GB_LOAD = true;
}

// Opens the window either for a new order without a call or for changing an existing one.
// prepareOpening and finishOpening frame both ways; the branch between them does the filling. A
// new order clears first and picks its store afterwards, since the clearing would undo the store's
// times.
void TFRM_ACCEPT::proc_Init()
{
    // Each opening starts without the mark of the order before.
    FSaveOutcomeUnknown = false;
    prepareOpening();
    if (GI_GUBUN == 0) {
        proc_Show_Status_Group(CGB_ACC);
        clearOrderFields();
        GB_CAL_CHARGE = false;
        clearCustomerAndFee();
        // Opened without a call: the first eligible store with its place
        // names and goods, then the address search.
        proc_InitStGrid();
        // After proc_InitStGrid, which may have just put the default store's number into
        // CTE_ST_NO; loadStore reads it from there.
        proc_Fill_Pick_Lists();
        loadStore(CTE_ST_NO->text());
        // A user set to start from the address gets its search in front; others the telephone.
        GB_LOAD = gUserSet.ACC_START == 1;
        proc_Open_Addr_Search();
        // Goes back on after the address search has been opened, so that filling the fields above
        // counts as no change of the fee.
        GB_CAL_CHARGE = true;
        GB_LOAD = true;
    } else {
        // The order's state picks its button group once the order is loaded.
        initModifyWindow();
    }
    finishOpening();
}

// Chooses the field a new order starts in: the telephone when ACC_START is 0, otherwise the
// address search, unless AddrPopup is "Y". If that field is missing or cannot take focus, the
// first usable control of the front page gets it. bringFieldPage decides whether the field's page
// may be brought to the front.
void TFRM_ACCEPT::proc_Focus_Start(bool bringFieldPage)
{
    if (isHidden() || !cxPageControl1)
        return;
    // A modified order has no start field: the page it opened on is in front.
    QWidget *field = nullptr;
    if (GI_GUBUN != 0)
        field = nullptr;
    else if (gUserSet.ACC_START == 0)
        field = CTE_CU_TEL;
    else if (QString(gUserSet.AddrPopup) != QLatin1String("Y"))
        field = CTE_ADDR_WORD_S2;
    // The address popup opened for this window has the keyboard.
    if (!field && FRM_ACP_ADDR_POP && !FRM_ACP_ADDR_POP->isHidden() && FRM_ACP_ADDR_POP->owner() == this)
        return;
    // For a null field pageOf gives -1, so the page in front stays.
    const int page = pageOf(field);
    if (bringFieldPage && page >= 0 && cxPageControl1->isTabVisible(page) && cxPageControl1->isTabEnabled(page))
        cxPageControl1->setCurrentIndex(page);
    // canTakeFocus answers false for null too, so an order without a start field also arrives at
    // the first control of the page.
    if (!canTakeFocus(field))
        field = firstControlInPage();
    if (field)
        field->setFocus(Qt::OtherFocusReason);
}

void TFRM_ACCEPT::proc_Focus_Back()
{
    if (isHidden() || !cxPageControl1)
        return;
    // A widget's focusWidget() remembers the last child that was given the focus, even while
    // another window has the keyboard. That child may since have been hidden or disabled, for
    // example with its page, so it is tested again.
    QWidget *last = focusWidget();
    if (!canTakeFocus(last))
        last = firstControlInPage();
    if (last)
        last->setFocus(Qt::OtherFocusReason);
}

// Climbs from the widget through its parents until one of them is a page of the tab control. Gives
// -1 for null and for a widget that stands outside the pages, such as a control in the left
// column.
int TFRM_ACCEPT::pageOf(const QWidget *widget) const
{
    for (const QWidget *w = widget; w && w != this; w = w->parentWidget())
        if (const int page = cxPageControl1->indexOf(const_cast<QWidget *>(w)); page >= 0)
            return page;
    return -1;
}

// Follows the focus chain, which is a ring through the whole window, from the page until it comes
// round to the page again. Widgets of other pages lie on the same ring, hence the ancestor test.
// Gives null when nothing in the page can take the keyboard.
QWidget *TFRM_ACCEPT::firstControlInPage() const
{
    QWidget *page = cxPageControl1->currentWidget();
    if (!page)
        return nullptr;
    // A scroll area that only carries the page's controls is no control.
    for (QWidget *w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain())
        if (page->isAncestorOf(w) && canTakeFocus(w) && !qobject_cast<QScrollArea *>(w))
            return w;
    return nullptr;
}

bool TFRM_ACCEPT::canTakeFocus(const QWidget *widget)
{
    // Shown once its window is (the window may come to the front after this).
    return widget && widget->isVisibleTo(widget->window()) && widget->isEnabled()
           && (widget->focusPolicy() & Qt::TabFocus);
}

// Refills the store list from gStList. When no store is set yet, the first store in it that is not
// deleted and is eligible for the user becomes the default; CTE_ST_NO is then no longer empty, so
// later stores do not replace it. A store already set is left alone.
void TFRM_ACCEPT::proc_InitStGrid()
{
    GridModel *model = CTV_STNOLIST->gridModel();
    // The many single changes are bracketed by beginUpdate and endUpdate, and the loop has no
    // early return that could leave the update open.
    model->beginUpdate();
    model->clearRecords();
    const QString userType = gUserInfo.MULTI_TYPE;
    for (const TST_LIST &store : std::as_const(gStList)) {
        const QString state = store.DATA_STAUS;
        if (func_IntOr(state, 1) == 0)
            continue; // deleted stores are never offered
        const int r = model->appendRecord();
        model->setValue(r, QStringLiteral("ST_CODE"), QString(store.ST_CODE));
        model->setValue(r, QStringLiteral("ST_NAME"), store.ST_NAME);
        model->setValue(r, QStringLiteral("MAIN_YN"), func_StoreShareKind(store.MULTI_TYPE, store.ST_SHAREYN));
        model->setValue(r, QStringLiteral("ST_TEL"), func_PhoneMask(store.ST_TEL, 0));
        model->setValue(r, QStringLiteral("CASH"), func_MoneyOr0(store.CASH_ST));
        model->setValue(r, QStringLiteral("MAP_X"), QString(store.ST_LNG_X));
        model->setValue(r, QStringLiteral("MAP_Y"), QString(store.ST_LAT_Y));
        model->setValue(r, QStringLiteral("DATA_STAUS"), state);
        model->setValue(r, QStringLiteral("TEL_TYPE_CD"), QString(store.TEL_TYPE_CD));
        if (CTE_ST_NO->text().isEmpty() && func_StoreEligible(store, userType)) {
            CTE_ST_NAME->setText(store.ST_NAME);
            CTE_ST_NO->setText(store.ST_CODE);
        }
    }
    model->endUpdate();
}

// proc_Set_Store_Data takes the store from CTE_ST_NO and not from code, so callers must put the
// same number into that field before they call this.
void TFRM_ACCEPT::loadStore(const QString &code)
{
    proc_St_Favarity3(code, false);
    proc_Goods2(code, false);
    proc_Set_Store_Data();
}

// Spreads the record of the store in CTE_ST_NO over the window: order path, times, position,
// address groups and goods groups. The position of the number in gslStCode is used as index into
// gStList, so the two lists must stay in the same order. That index n is also kept in the tags for
// later lookups.
void TFRM_ACCEPT::proc_Set_Store_Data()
{
    const int n = int(gslStCode.indexOf(CTE_ST_NO->text()));
    if (n < 0 || n >= gStList.size()) {
        CTE_ST_NAME->clear();
        cxGroupBox17->Tag = -1; // not one of the user's stores: no store record applies
        return;
    }
    const TST_LIST &store = gStList.at(n);
    CTE_ST_NAME->setText(store.ST_NAME);
    // A path that the list does not offer clears the choice. A new order then falls back to the
    // first entry further down, while a modified order stays without one.
    if (!CCB_O3->setValue(store.TEL_TYPE_CD))
        CCB_O3->setCurrentIndex(-1);
    // A food store delivers or hands over; an errand store runs errands
    // (its delivery radio stays checked, so the fee is still asked).
    const int shopType = func_IntOr(store.SHOP_TYPE, 1);
    // For any other type the labels and groups stay as they were.
    if (shopType == 1 || shopType == 2 || shopType == 3) {
        const bool food = shopType == 1;
        cxGroupBox2->setVisible(food);
        if (cxGroupBox13)
            cxGroupBox13->setVisible(!food);
        CRB_ORD->setChecked(true);
        if (CRB_HANTIS)
            CRB_HANTIS->setChecked(!food);
        cxLabel3->setText(food ? QStringLiteral("조리시간") : QStringLiteral("준비시간"));
        cxLabel23->setText(food ? QStringLiteral("펠모어플회원") : QStringLiteral("하니띠회원"));
        cxLabel24->setText(food ? QStringLiteral("어플인증일자") : QStringLiteral("성인인증일자"));
        // An errand is not cooked after dispatch.
        if (CLB_READY_CTH) {
            CLB_READY_CTH->setVisible(food);
            CGB_READH_CTH->setVisible(food);
        }
    }
    if (CCB_O3->currentIndex() < 0 && GI_GUBUN == 0 && CCB_O3->itemCount() > 0)
        CCB_O3->setCurrentIndex(0); // the edition's default order path
    CCB_WAIT_TIME->setValue(QString(store.READY_TIME));
    // The tag keeps the store's exact seconds, while the combo gets the rounded step: 45 stays 45
    // here and selects "50" below.
    CCB_LOCK_TIME_Tag = store.DVRY_LOCK_TIME;
    if (CCB_LOCK_TIME) {
        CCB_LOCK_TIME->setValue(QString::number(func_LockTimeValue(store.DVRY_LOCK_TIME)));
        // Remembers the entry chosen by the store's setting, as the index after setValue.
        cxLabel44_Tag = CCB_LOCK_TIME->currentIndex();
    }
    CTE_ST_MAX_X->setText(store.ST_LNG_X);
    CTE_ST_MAX_Y->setText(store.ST_LAT_Y);
    CTV_ADDR_GRP_Tag = n;
    proc_Fill_Addr_Grp(store);
    // Held at 1 while the radio button is checked by code and the list is filled, and back at 0
    // afterwards. Both steps belong between the two assignments.
    cxGroupBox36_Tag = 1;
    (store.CRB_DONG != 0 ? CRB_DONG8 : CRB_DONG)->setChecked(true);
    proc_Fill_Addr_Dong();
    cxGroupBox36_Tag = 0;
    proc_Fill_Addr_Words();
    CCB_DISTANCE->setCurrentText(func_LoadStoreDistance(n));
    proc_Fill_Goods_Grp(store);
    cxGroupBox17->Tag = n;
    // Other goods: the next board is built whatever its filters.
    FSELECT_ST_CLOSE = true;
    proc_Load_Dvry_Type();
    proc_Cooking_Time();
    proc_Set_Pay_Balances();
    cxButton25->setText(QString(store.WK_GOODS_PAY_TYPE) == QLatin1String("2") ? QStringLiteral("현금(P)")
                                                                               : QStringLiteral("현금"));
    proc_Clear_Pay_Input();
    proc_Refresh_Dvry_Type();
}

// The words shown belong to a group of the store before, so they go first. Focus is put on the
// first group only if the store has one.
void TFRM_ACCEPT::proc_Fill_Addr_Grp(const TST_LIST &store)
{
    CTV_ADDR_WORD->gridModel()->clearRecords();
    GridModel *model = CTV_ADDR_GRP->gridModel();
    func_FillAddrGroups(model, store);
    if (model->recordCount() > 0)
        CTV_ADDR_GRP->setFocusedRecord(0);
}

// Lists the goods groups in use. Groups with a status other than "1" and those of use type "4" or
// "5" are left out; a store that is not a food store gets only type "3". When the menu popup is
// on, the list stays empty.
void TFRM_ACCEPT::proc_Fill_Goods_Grp(const TST_LIST &store)
{
    GridModel *model = CTV_GOODS_GRP->gridModel();
    model->beginUpdate();
    model->clearRecords();
    // With the menu popup the groups are chosen there, not on this page.
    if (QString(gUserSet.MenuPopup) == QLatin1String("N")) {
        const bool food = QString(store.SHOP_TYPE) == QLatin1String("1");
        if (food) {
            const int r = model->appendRecord();
            model->setValue(r, 0, QStringLiteral("전체"));
            // The empty group number marks the row for all goods; only food stores get it.
            model->setValue(r, 1, QString());
        }
        for (const TST_GOODS_GROUP_LIST &grp : store.GOODS_GRP_LST) {
            const QString use = grp.GRP_USE_TYPE;
            if (QString(grp.DATA_STATUS) != QLatin1String("1") || use == QLatin1String("4") || use == QLatin1String("5"))
                continue;
            if (!food && use != QLatin1String("3"))
                continue;
            const int r = model->appendRecord();
            model->setValue(r, 0, func_XmlUnescape(grp.GRP_NAME));
            model->setValue(r, 1, QString(grp.GRP_NO));
        }
    }
    model->endUpdate();
}

void TFRM_ACCEPT::proc_Set_Pay_Balances()
{
    // Balances are shown to a head-office or branch master only; others see stars.
    const QLineEdit::EchoMode echo = gUserInfo.HDBR_MASTER_YN ? QLineEdit::Normal : QLineEdit::Password;
    cxCurrencyEdit2->setEchoMode(echo);
    cxCurrencyEdit3->setEchoMode(echo);
    if (!gUserInfo.HDBR_MASTER_YN) {
        // The amounts are set to 0 as well as masked, so the real balance is not in the field at
        // all.
        cxCurrencyEdit2->setValue(0);
        cxCurrencyEdit3->setValue(0);
        return;
    }
    // The group's cash less its outstanding part.
    cxCurrencyEdit2->setValue(func_MoneySubOr0(func_MoneyOr0(gUserInfo.GRP_CASH), func_MoneyOr0(gUserInfo.CASH_OSTD)));
    cxCurrencyEdit3->setValue(func_PaySendable());
}

// Moves the order being entered to another store. The address is copied out first, then the user
// is asked if goods would be lost, then the store is loaded and the address put back. Until the
// answer nothing has been changed, so any return before that leaves the order as it was.
void TFRM_ACCEPT::proc_Change_Store(int record)
{
    const GridModel *m = CTV_STNOLIST->gridModel();
    if (record < 0 || record >= m->recordCount())
        return;
    const QString code = m->value(record, QStringLiteral("ST_CODE")).toString();
    if (code == CTE_ST_NO->text())
        return;
    // address takes its texts in the order of this array, and the loop at the end puts them back
    // by the same index.
    QLineEdit *kept[] = {CTE_AREA1,     CTE_AREA2,     CTE_ADDR_NAME_OLD, CTE_ADDR_NAME_NEW,
                         CTE_CU_ADDR_8, CTE_CU_ADDR_9, CTE_CU_ADDR_10,    CTE_CU_ADDR_11,
                         CTE_CU_ADDR_12, CTE_CU_MAP_X, CTE_CU_MAP_Y};
    QStringList address;
    for (QLineEdit *e : kept)
        address << e->text().left(20);
    const QString addrText = CTE_ADDR1->text();
    const QString addrHint = CTE_ADDR1->toolTip().left(20);
    const QString detail = CM_ADDR_DETAIL->toPlainText();
    // Asked only when a store is set and goods have been entered. Any answer but 1 keeps the old
    // store.
    if (!CTE_ST_NO->text().isEmpty() && func_Order_Lines()->lineCount() > 0
        && func_ShowMsg(QStringLiteral("등록된 상품이 있습니다.\r\n가맹점을 변경하시면 등록된 상품이 사라집니다.\r\n변경하시겠습니까?"),
                        QStringLiteral("Q"))
               != 1)
        return;
    // Has to be set before loadStore, which reads the number from this field.
    CTE_ST_NO->setText(code);
    // The picker shows the goods of the store before.
    proc_Hide_Menu_Pop();
    CCB_O3->setValue(m->value(record, QStringLiteral("TEL_TYPE_CD")).toString());
    func_Order_Lines()->clear();
    CCR_GOODS_AMT->setReadOnly(false);
    loadStore(code);
    // Looks the customer up for the new store, which can fill in another address; the copied one
    // is therefore put back after it and not before.
    proc_Load_Customer();
    // The address typed for the call stays with it whatever store takes the order.
    for (int i = 0; i < address.size(); ++i)
        kept[i]->setText(address.at(i));
    CTE_ADDR1->setText(addrText);
    CTE_ADDR1->setToolTip(addrHint);
    CM_ADDR_DETAIL->setPlainText(detail);
    // Last, so that the fee is asked for the new store with the address that was put back.
    proc_Delivery_Charge();
}

void TFRM_ACCEPT::proc_Fill_Pick_Lists()
{
    proc_FillKeyList(CTV_BUNJI2, func_ParcelKeys());
    proc_FillKeyList(CTV_CHOSUNG, func_ChosungRows());
    CTV_CHOSUNG->setFocusedRecord(0);
}

// The groups that exclude one another. cxGroupBox10 is not among them and is shown or hidden
// separately.
QList<QGroupBox *> TFRM_ACCEPT::statusGroups() const
{
    return {CGB_ACC, CGB_ST1001, CGB_ST2001, CGB_ST3001, CGB_ST3003, CGB_ST4001, CGB_ST1002, CGB_ST5001};
}

// Shows the given group and hides the others in one pass. A null pointer, or a group that
// statusGroups() does not list, hides all eight.
void TFRM_ACCEPT::proc_Show_Status_Group(QGroupBox *shown)
{
    for (QGroupBox *g : statusGroups())
        g->setVisible(g == shown);
}

void TFRM_ACCEPT::proc_Enable_Kind_Box(bool bEnabled)
{
    // The type is written out because the controls are of different classes, from which the
    // compiler could not deduce one list type.
    for (QWidget *w : std::initializer_list<QWidget *>{cxGroupBox2, CRB_ORD, CRG_TAKEOUT})
        w->setEnabled(bEnabled);
}

// Covers the buttons that change or save an existing order. The two that save a new one, the close
// buttons, CBT_AJ_RECALC and CBT_AJ_CANCEL are not in the list and keep their state.
void TFRM_ACCEPT::proc_Enable_Status_Buttons(bool bEnabled)
{
    for (QPushButton *button : {CBT_10009, cxButton86, CBT_12001, CBT_11002, CBT_14002, CBT_20009, CBT_22001,
                                CBT_23003, CBT_21002, CBT_24002, CBT_30009, CBT_33003, CBT_33002, CBT_34002,
                                CBT_40009, CBT_44001, CBT_44002, CBT_50009, CBT_54002, CBT_540021, CBT_60009,
                                CBT_61003, CBT_64002, CBT_70009, CBT_71001, CBT_72001, cxButton28, cxButton32})
        button->setEnabled(bEnabled);
}

void TFRM_ACCEPT::proc_Filter_Store()
{
    proc_FilterLike(CTV_STNOLIST, CTV_STNOLIST->columnIndex(QStringLiteral("ST_NAME")), CTE_ST_NAME_SEARCH->text());
}

void TFRM_ACCEPT::proc_Filter_Worker()
{
    // Digits search the terminal number, anything else the name.
    const QString text = CTE_DVLY_SEARCH->text().trimmed();
    // One digit is enough to search by number, and the other characters are then ignored: "A12"
    // looks for "12".
    const QString digits = func_OnlyDigits(text);
    if (digits.isEmpty())
        proc_FilterLike(CTV_DVRY, CTV_DVRY->columnIndex(QStringLiteral("cxGridColumn29")), text);
    else
        proc_FilterLike(CTV_DVRY, CTV_DVRY->columnIndex(QStringLiteral("CTV_DVRYColumn5")), digits);
}

// Cancels the order with the reason whose menu item was clicked. The reason is the item's tag, and
// it is kept in FI_CANCEL_REASON before the request uses it. With a FICANCEL_TYPE other than 1 or
// 2 the click has no effect.
void TFRM_ACCEPT::proc_ppm_Click(QAction *Sender)
{
    if (!Sender || (FICANCEL_TYPE != 1 && FICANCEL_TYPE != 2))
        return;
    FI_CANCEL_REASON = func_MenuItemTag(Sender);
    proc_Cancel_Order(QString::number(FI_CANCEL_REASON));
}

// The way out shared by the close buttons and closeEvent. For a window in the container, Tag is
// its tab index and GI_ORD the board it came from, which the free function of the same name uses
// to decide what comes to the front.
void TFRM_ACCEPT::proc_Close_Tab()
{
    // Ends the wheel's redirection to a grid, which would otherwise still be set when the window
    // is shown again.
    ApplicationEvents1_Tag = 0;
    // A quick window is a window of its own, in no tab of the container: it
    // only hides, and the intake tabs stay as the user left them.
    if (func_IsQuick()) {
        hide();
        return;
    }
    ::proc_Close_Tab(this, Tag, GI_ORD);
}

// Sees the events of the watched controls before they do. Only ApplicationEvents1Message can
// swallow an event, by returning true; the steps after it act in addition to the control's own
// handling, and the event goes on.
bool TFRM_ACCEPT::eventFilter(QObject *watched, QEvent *event)
{
    // Qt does not support exceptions passing through its event loop, so one thrown here is logged
    // and the event is handled as if it had not been taken.
    try {
        if (ApplicationEvents1Message(watched, event))
            return true;
    } catch (const std::exception &e) {
        proc_WriteLog(func_Form_Name() + QStringLiteral(".ApplicationEvents1Message Err : ")
                      + QString::fromUtf8(e.what()));
    }
    proc_Caption_Event(watched, event);
    // The list of earlier addresses opens from the distance label, and only if the customer has
    // any.
    if (watched == CLB_DIS && event->type() == QEvent::MouseButtonRelease && CTV_CU_ADDR->recordCount() > 0)
        pnl_Cu_Old_Addr->show();
    // Pointing at one of these turns the wheel's redirection on; pointing at a consonant button
    // below turns it off.
    if ((watched == CGB_GOODS || watched == CTV_ADDR_WORD || watched == cxGridADDRGrpAll)
        && event->type() == QEvent::Enter)
        ApplicationEvents1_Tag = 1;
    // A click on the address line or the building name opens the address page.
    if ((watched == CTE_ADDR1 || watched == CTE_ADDR_NAME) && event->type() == QEvent::MouseButtonRelease)
        openAddrSearchFrom(static_cast<QLineEdit *>(watched)->text());
    // Pointing at a consonant button ends the wheel's redirection to a grid.
    if (event->type() == QEvent::Enter && consonantButtons.contains(qobject_cast<QPushButton *>(watched)))
        ApplicationEvents1_Tag = 0;
    return QWidget::eventFilter(watched, event);
}

void TFRM_ACCEPT::closeEvent(QCloseEvent *event)
{
    // Closing by the window frame takes the same way as the close buttons, so the tab and the
    // board behind are treated alike.
    proc_Close_Tab();
    event->accept();
}
