/*
 * Builds the second rider control window, which follows the order board's branch and shows riders
 * either as cards or as a table over one shared model. A branch change clears the old state, has
 * FRM_ORD load, and fills cards, ready orders and map from gWorkFeedO and the order cache
 * gWkCtlOrdO. Ready orders enter, change and leave through proc_OrderAddDelInMap, which keeps
 * FSL_WK_STORE_NEW in step with the grid's records. Ticked orders go to a rider through
 * proc_MultiBaechaToWorker, whichever button was pressed. While no branch is shown, a cover label
 * hides the window and locks its size.
 */
#include "dispatch/WORK_CONTROL_OU.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "foundation/SetAsideInput.h"
#include "widgets/ProgressWindow.h"
#include "dispatch/RiderCards.h"
#include "foundation/ColorText.h"
#include "foundation/uLanSet.h"
#include "foundation/uOrderTime.h"
#include "widgets/CellButton.h"
#include "foundation/Money.h"
#include "foundation/OrderCodes.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "orders/BoardFeeds.h"
#include "orders/ORDU.h"
#include "orders/OrderRow.h"
#include "widgets/AccessName.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"
#include "widgets/TabLeaves.h"
#include "widgets/WidgetFillers.h"

TFRM_WORK_CONTROL_O *FRM_WORK_CONTROL_O = nullptr;

namespace {

// The states in which an order may wait on the ready-order list.
bool isOpenForDispatch(const QString &state)
{
    // Covers orders still waiting for a rider as well as those a rider already has but has not
    // completed, so an assigned order can stay on the list and be given to someone else. Any other
    // state takes it off at its next update.
    return state == OrderState::Requested || state == OrderState::RequestedCounted || state == OrderState::Assigned
           || state == OrderState::PickedUp;
}

QLabel *caption(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

} // namespace

// Builds the two sides of the splitter, the cover above them and the connections, and ends with
// FormCreate. Widgets that are not created here, such as CTV_DVRY, cxPageControl4 and the state
// buttons, come from the base form and are only given new parents.
TFRM_WORK_CONTROL_O::TFRM_WORK_CONTROL_O(QWidget *parent)
    : WorkControlForm(parent, QStringLiteral("FRM_WORK_CONTROL_O"), QStringLiteral("배송원관제(주문관제)"), 1541, 745,
                      true, {})
{
    setFont(QFont(QStringLiteral("굴림체")));
    // The board hands its branch on whenever it changes, for as long as this window lives.
    gWorkControlScreenO.cbWkControlBrFollow = [this](const QString &BrCode) { proc_FollowBoardBranch(BrCode); };
    auto *root = new QHBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    Splitter2 = new QSplitter(Qt::Horizontal, this);
    Splitter2->setObjectName(QStringLiteral("Splitter2"));
    Splitter2->setHandleWidth(10);
    Splitter2->setChildrenCollapsible(false);
    root->addWidget(Splitter2);

    // ---- left: branch, card choices, riders, counts ----
    Panel2 = new QWidget(Splitter2);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setMinimumWidth(530);
    auto *left = new QVBoxLayout(Panel2);
    left->setContentsMargins(2, 2, 2, 2);
    Panel3 = new QWidget(Panel2);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto *top = new QHBoxLayout(Panel3);
    top->setContentsMargins(0, 0, 0, 0);
    auto *branchCaption = new QLabel(QStringLiteral("총판명"), Panel3);
    top->addWidget(branchCaption);
    cbWkControlBr->setParent(Panel3);
    // It mirrors the order board's branch.
    cbWkControlBr->setEnabled(false);
    top->addWidget(cbWkControlBr);
    const auto check = [&](const char *name, const QString &text) {
        auto *c = new QCheckBox(text, Panel3);
        c->setObjectName(QString::fromLatin1(name));
        top->addWidget(c);
        return c;
    };
    chk3001 = check("chk3001", QStringLiteral("배차"));
    chk3003 = check("chk3003", QStringLiteral("출발"));
    chk4001 = check("chk4001", QStringLiteral("완료"));
    // Set before the boxes are connected. 완료 stays unticked, so the cards begin with assigned and
    // departed orders only.
    chk3001->setChecked(true);
    chk3003->setChecked(true);
    auto *viewKind = new QGroupBox(QStringLiteral("배송원 뷰 방식"), Panel3);
    auto *viewRow = new QHBoxLayout(viewKind);
    radBlock = new QRadioButton(QStringLiteral("배차판"), viewKind);
    radBlock->setObjectName(QStringLiteral("radBlock"));
    radBlock->setChecked(true);
    radList = new QRadioButton(QStringLiteral("목록"), viewKind);
    radList->setObjectName(QStringLiteral("radList"));
    viewRow->addWidget(radBlock);
    viewRow->addWidget(radList);
    top->addWidget(viewKind);
    cbWkEAddrCnt = new QComboBox(Panel3);
    cbWkEAddrCnt->setObjectName(QStringLiteral("cbWkEAddrCnt"));
    // The upper end matches the nine address slots that each rider record has; a larger number
    // would ask for columns that do not exist.
    for (int n = 2; n <= 9; ++n)
        cbWkEAddrCnt->addItem(QString::number(n));
    cbWkEAddrCnt->setCurrentText(QStringLiteral("3"));
    proc_SetAccessName(cbWkEAddrCnt, QStringLiteral("도착지 수"));
    top->addWidget(cbWkEAddrCnt);
    top->addStretch(1);
    left->addWidget(Panel3);

    // The cards and the table show the same rider records.
    cxGrid1 = new QStackedWidget(Panel2);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    QStringList cardColumns = {QStringLiteral("CTV_DVRY_CARD_WK_NAME"), QStringLiteral("CTV_DVRY_CARD_ATTEND_VIEW"),
                               QStringLiteral("CTV_DVRY_CARD_DVRY_CNT"), QStringLiteral("CTV_DVRY_CARD_WK_CODE"),
                               QStringLiteral("CTV_DVRY_CARD_ATTEND")};
    // Three columns for each slot: k = 1 gives CTV_DVRY_CARD_EADDR_01_TIME, CTV_DVRY_CARD_EADDR_01
    // and CTV_DVRY_CARD_EADDR_01_STATUS. proc_SetWkEAddrSlot builds the same names, so the two
    // digits and the suffixes must agree in both places.
    for (int k = 1; k <= 9; ++k)
        for (const char *suffix : {"_TIME", "", "_STATUS"})
            cardColumns << QStringLiteral("CTV_DVRY_CARD_EADDR_%1%2").arg(k, 2, 10, QLatin1Char('0')).arg(QLatin1String(suffix));
    for (const QString &name : std::as_const(cardColumns)) {
        // The card values are kept in the table's own model, hidden from the table. This way cards
        // and table share their record numbers, and a focused record can be carried from one view
        // to the other.
        CTV_DVRY->addColumn(name);
        CTV_DVRY->setColumnVisible(name, false);
    }
    CTV_DVRY_CARD = new RiderCardView(CTV_DVRY->gridModel(), cxGrid1);
    CTV_DVRY_CARD->setObjectName(QStringLiteral("CTV_DVRY_CARD"));
    // The delegate gets functions and not values, so a changed address count or a changed colour
    // on the board is picked up the next time it asks, without a new delegate.
    CTV_DVRY_CARD->setItemDelegate(new RiderCardDelegate(
        CTV_DVRY->gridModel(), [this] { return FWkEAddrCnt; },
        [this] {
            RiderCardDelegate::StateColours colours;
            for (const QLatin1String state : {OrderState::Assigned, OrderState::PickedUp, OrderState::Completed})
                colours.insert(state, proc_DrawWkEAddrCell(state));
            return colours;
        },
        CTV_DVRY_CARD));
    proc_SetAccessName(CTV_DVRY_CARD, QStringLiteral("배송원 배차판"));
    cxGrid1->addWidget(CTV_DVRY_CARD);
    CTV_DVRY->setParent(cxGrid1);
    cxGrid1->addWidget(CTV_DVRY);
    // The table's dispatch button.
    proc_SetCellButtons(CTV_DVRY, CTV_DVRY->columnIndex(QStringLiteral("CTV_DVRY_WK_BAECHA")),
                        new CellButtonDelegate(QStringLiteral("배차"), [this](const QModelIndex &) {
                            CTV_DVRY_WK_BAECHAPropertiesButtonClick();
                        }, CTV_DVRY));
    // From the keyboard, on a card or a row of the table: Enter presses its
    // "배차", Space chooses the rider as a click does.
    proc_PressRowByKeys(
        CTV_DVRY_CARD, [this] { CTV_DVRY_CARD_BAECHA_BTNPropertiesButtonClick(); },
        [this] { CTV_DVRY_CARDCellClick(Qt::LeftButton); });
    proc_PressRowByKeys(
        CTV_DVRY, [this] { CTV_DVRY_WK_BAECHAPropertiesButtonClick(); }, [this] { CTV_DVRYCellClick(Qt::LeftButton); });
    left->addWidget(cxGrid1, 1);

    Panel4 = new QWidget(Panel2);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    auto *bottom = new QHBoxLayout(Panel4);
    bottom->setContentsMargins(0, 0, 0, 0);
    auto *running = new QGroupBox(QStringLiteral("배송원 운행현황"), Panel4);
    auto *runningGrid = new QGridLayout(running);
    int column = 0;
    for (auto [text, count] : {std::pair{QStringLiteral("배차"), edtWork3001}, std::pair{QStringLiteral("출발"), edtWork3003},
                               std::pair{QStringLiteral("완료"), edtWork4001}}) {
        count->setParent(running);
        runningGrid->addWidget(caption(text, running), 0, column);
        runningGrid->addWidget(count, 1, column);
        ++column;
    }
    bottom->addWidget(running);
    auto *riders = new QGroupBox(QStringLiteral("배송원 현황"), Panel4);
    auto *ridersBox = new QVBoxLayout(riders);
    m_statePanel->setParent(riders);
    ridersBox->addWidget(m_statePanel);
    bottom->addWidget(riders, 1);
    left->addWidget(Panel4);

    // ---- right: the map ----
    pnlMap = new QWidget(Splitter2);
    pnlMap->setObjectName(QStringLiteral("pnlMap"));
    pnlMap->setMinimumWidth(450);
    auto *right = new QVBoxLayout(pnlMap);
    right->setContentsMargins(0, 0, 0, 0);
    auto *mapRow = new QHBoxLayout;
    btnWorkAllView = new QPushButton(QStringLiteral("전체배송원보기"), pnlMap);
    btnWorkAllView->setObjectName(QStringLiteral("btnWorkAllView"));
    mapRow->addWidget(btnWorkAllView);
    m_mapInfoChecks->setParent(pnlMap);
    mapRow->addWidget(m_mapInfoChecks);
    mapRow->addStretch(1);
    right->addLayout(mapRow);
    cxPageControl4->setParent(pnlMap);
    right->addWidget(cxPageControl4, 1);
    // Both panels are added in this order to fix their places: riders at index 0, map at index 1.
    // The stretch factor below goes by that index and gives extra width to the map.
    Splitter2->addWidget(Panel2);
    Splitter2->addWidget(pnlMap);
    Splitter2->setStretchFactor(1, 1);

    btnSelectOrdDel = new QPushButton(QStringLiteral("선택삭제"), pnlReadyOrder);
    btnSelectOrdDel->setObjectName(QStringLiteral("btnSelectOrdDel"));
    btnSelectOrdDel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    placeReadyPanel(btnSelectOrdDel);
    cxLabel2 = new QLabel(QStringLiteral("배차/출발 현황"), pnlWorkBaecha);
    cxLabel2->setObjectName(QStringLiteral("cxLabel2"));
    placeRiderOrderPanel(cxLabel2);

    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(300);

    // A direct child of the window that belongs to no layout, so proc_SetCovered and FormCanResize
    // have to set its size by hand.
    pnlTotalShoadow = new QLabel(QStringLiteral("총판을 선택되지 않았습니다."), this);
    pnlTotalShoadow->setObjectName(QStringLiteral("pnlTotalShoadow"));
    pnlTotalShoadow->setAlignment(Qt::AlignCenter);
    // A label is see-through by default; the filled background is what hides the controls below
    // it.
    pnlTotalShoadow->setAutoFillBackground(true);
    QFont big = pnlTotalShoadow->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    pnlTotalShoadow->setFont(big);
    // Covered until a branch is shown.
    proc_SetCovered(true);

    // Connected before FormCreate fills the branch list, so the handler does run during creation;
    // FBCreate makes it return at once.
    connect(cbWkControlBr, &ImageCombo::valueChanged, this, &TFRM_WORK_CONTROL_O::cbWkControlBrPropertiesChange);
    connect(btnWorkAllView, &QPushButton::clicked, this, &TFRM_WORK_CONTROL_O::btnWorkAllViewClick);
    for (QCheckBox *c : {chk3001, chk3003, chk4001})
        connect(c, &QCheckBox::clicked, this, &TFRM_WORK_CONTROL_O::chk3001Click);
    connect(cbWkEAddrCnt, &QComboBox::currentTextChanged, this, &TFRM_WORK_CONTROL_O::cbWkEAddrCntPropertiesChange);
    connect(radBlock, &QRadioButton::clicked, this, &TFRM_WORK_CONTROL_O::radBlockClick);
    connect(radList, &QRadioButton::clicked, this, &TFRM_WORK_CONTROL_O::radListClick);
    connect(CTV_DVRY_CARD, &RiderCardView::cardClicked, this,
            [this](int, Qt::MouseButton button) { CTV_DVRY_CARDCellClick(button); });
    connect(CTV_DVRY_CARD, &RiderCardView::dispatchClicked, this,
            &TFRM_WORK_CONTROL_O::CTV_DVRY_CARD_BAECHA_BTNPropertiesButtonClick);
    connect(btnWorkMultiBaecha, &QPushButton::clicked, this, &TFRM_WORK_CONTROL_O::btnWorkMultiBaechaClick);
    connect(btnSelectOrdDel, &QPushButton::clicked, this, &TFRM_WORK_CONTROL_O::btnSelectOrdDelClick);

    // Tab as the window reads: the riders' side top down, then the map's
    // controls (its tab and the maps stay where the page begins).
    setTabChain({cbWkControlBr, chk3001, chk3003, chk4001, radBlock, radList, cbWkEAddrCnt, CTV_DVRY_CARD, CTV_DVRY,
                 btnWkStatusAll, btnWkStatusWait, btnWkStatusDrive, btnWkStatusRest, btnWkStatusOut, btnWorkAllView,
                 chkMapInfoCU, chkMapInfoST, chkMapInfoWK, btnWorkMultiBaecha, cxGridDvryMultiOrder, btnSelectOrdDel,
                 CTV_WK_ORD});

    FormCreate();
}

// The board's callback holds a pointer to this window, so it has to go with the window; a later
// branch change on the board would otherwise call into a destroyed object.
TFRM_WORK_CONTROL_O::~TFRM_WORK_CONTROL_O()
{
    gWorkControlScreenO.cbWkControlBrFollow = nullptr;
}

// Sets the starting state while FBCreate holds back the branch handler, and takes over the board's
// branch as the very last step, when grids, filters and views are ready for a load.
void TFRM_WORK_CONTROL_O::FormCreate()
{
    // Placed at the top left of the screen.
    move(0, 0);
    const QStringList levels = func_MapLevels(true, gUserInfo.MAP_GUBUN.str());
    // The list must have at least two entries: the first is for the overview, the second for a
    // single rider.
    gsMapLevelAllO = levels.at(0);
    gsMapLevelWkO = levels.at(1);
    proc_SetWkCodeItems();
    proc_RegisterFeedHooks();
    CTV_DVRY->sortByKeys({{QStringLiteral("CTV_DVRY_ATTEND")}, {QStringLiteral("CTV_DVRY_WK_NAME")}});
    proc_CopyStateItems(cxGridDvryMultiOrder, QStringLiteral("DMO_ORD_STATUS"));
    proc_CopyStateItems(CTV_WK_ORD, QStringLiteral("CTV_WK_ORD_STATUS_CD"));
    btnWorkMultiBaecha->setText(QStringLiteral("배차\n버튼"));
    btnSelectOrdDel->setText(QStringLiteral("선택\n삭제"));
    FWkAll = false;
    proc_ClearMapLists();
    FSL_WK_STORE_NEW.clear();
    // Up while the branch list is filled and emptied again of its choice; both change the value,
    // and a load at that point would meet filters that are not made yet.
    FBCreate = true;
    proc_SetBranchCombo(cbWkControlBr, QString(), false);
    // Nothing is chosen, so that taking over the board's branch below counts as a change and
    // starts the load.
    cbWkControlBr->setCurrentIndex(-1);
    proc_SetChgDvryMenu();
    FWkDetail = true;
    FMapCenterCount = 999;
    proc_FitWorkOrderPanel(true);
    fitReadyPanel(0);
    proc_MakeRiderFilter();
    // Needed before a status filter is applied: proc_AfterStatusFilter returns early as long as
    // this list is missing.
    makeCriteriaGroups(FWkCardFilter, {&FFWkCardFilter1}, {true});
    CTV_DVRY_CARD->proxy()->setCriteria(FWkCardFilter);
    if (radBlock->isChecked())
        radBlockClick();
    else
        radListClick();
    // The starting value was set before the signal was connected, so the handler is called by hand
    // to give FWkEAddrCnt its value.
    cbWkEAddrCntPropertiesChange();
    // Off-duty riders are hidden at first.
    btnWkStatusOut->setChecked(false);
    // Unticking by code sends no clicked signal, so a state handler is called by hand.
    btnWkStatusDriveClick();
    proc_ReadMapInfoChecks();
    // Must be lowered before the board's branch is taken over, or the handler would return without
    // loading anything.
    FBCreate = false;
    if (FRM_ORD)
        proc_FollowBoardBranch(FRM_ORD->cbOrdBr->value());
}

// Acts through the combo: a new index changes its value, and this runs
// cbWkControlBrPropertiesChange. If the board names the branch already shown, nothing is reloaded.
// The combo itself is disabled, so the user cannot choose here.
void TFRM_WORK_CONTROL_O::proc_FollowBoardBranch(const QString &Value)
{
    const int index = cbWkControlBr->indexOfValue(Value);
    if (index != cbWkControlBr->currentIndex())
        cbWkControlBr->setCurrentIndex(index);
}

void TFRM_WORK_CONTROL_O::cbWkControlBrPropertiesChange()
{
    if (FBCreate)
        return;
    const QString branch = cbWkControlBr->value();
    // An empty value or "0" names no single branch. The window is covered and left as it is: grids
    // and lists keep their content beneath the cover until the next real branch clears them.
    if (branch.isEmpty() || branch == QLatin1String("0")) {
        proc_SetCovered(true);
        return;
    }
    // The order of the steps carries the result: the old state goes first, the board loads, the
    // rider records are filled, and only then come the card addresses, which look their records up
    // in FS_WK_LIST. The map page is built at the end from what is there by then.
    proc_RunBranchChange([this] {
        proc_SetCovered(false);
        FLastWkCode.clear();
        proc_ClearMapLists();
        FSL_WK_STORE_NEW.clear();
        // (The card board is emptied with the table once it comes.)
        proc_ClearGrids();
        if (FRM_ORD) {
            // Lowered before the load, so the board sees the flag down while it fetches the
            // orders.
            FRM_ORD->FB_WK_CONTROL_RESET_O = false;
            ProgressShown progress;
            set_aside_input::processEvents();
            FRM_ORD->proc_Load_Order();
        }
        // With no rider information received, the rider list and its counts are left as cleared
        // above.
        if (!gslWkReadInfoO.isEmpty()) {
            proc_WorkReadInfo();
            proc_WorkChangeCount();
        }
        proc_WorkEAddrChange();
        proc_OrderChangeMultiInfo(false);
        proc_WorkChangeInfo();
        if (!gslWkPositionO.isEmpty())
            proc_SetWorkPosotionChange();
        FWkAll = true;
        proc_GetWorkOrder(QString(), false);
        proc_LoadMapPage(Chromium1, func_BuildMapJson(QString()), true);
        // Both views lose their focus, in line with the emptied FLastWkCode. Clearing only one
        // would let radBlockClick or radListClick carry the old choice back into the other.
        CTV_DVRY->setCurrentIndex(QModelIndex());
        CTV_DVRY_CARD->setFocusedRecord(-1);
    }, &TFRM_ORD::FB_WK_CONTROL_RESET_O);
}

// An empty rider code brings back all riders. FWkAll is up only while the page is being loaded, so
// what follows does not take itself for part of the overview load.
void TFRM_WORK_CONTROL_O::btnWorkAllViewClick()
{
    proc_GetWorkOrder(QString(), false);
    FWkAll = true;
    proc_LoadMapPage(Chromium1, func_BuildMapJson(QString()), true);
    FWkAll = false;
}

// Keeps the cover as large as the window and answers whether the window may change its size, which
// it may only while uncovered. The lock itself is made by proc_SetCovered with a fixed size.
bool TFRM_WORK_CONTROL_O::FormCanResize(int NewWidth, int NewHeight)
{
    pnlTotalShoadow->resize(NewWidth, NewHeight);
    return pnlTotalShoadow->isHidden();
}

void TFRM_WORK_CONTROL_O::resizeEvent(QResizeEvent *event)
{
    WorkControlForm::resizeEvent(event);
    FormCanResize(event->size().width(), event->size().height());
}

// The constructor covers the window before it is visible, and proc_SetCovered skips the size lock
// then. Covering again on the first show sets it. Spontaneous events, such as a return from the
// minimized state, come from the window system and need no new lock.
void TFRM_WORK_CONTROL_O::showEvent(QShowEvent *event)
{
    // Covered, the size it keeps is the one it was fitted to the screen at.
    if (!event->spontaneous() && pnlTotalShoadow->isVisibleTo(this))
        proc_SetCovered(true);
    WorkControlForm::showEvent(event);
}

bool TFRM_WORK_CONTROL_O::func_CardView() const
{
    return radBlock->isChecked();
}

void TFRM_WORK_CONTROL_O::proc_SetCovered(bool Covered)
{
    if (Covered) {
        // The full window area, raised above the other children, so no control below can be seen
        // or clicked.
        pnlTotalShoadow->setGeometry(rect());
        pnlTotalShoadow->show();
        pnlTotalShoadow->raise();
        // The window keeps its size while covered: once shown, for the design
        // size may be larger than the screen it is shown on.
        if (isVisible())
            setFixedSize(size());
    } else {
        pnlTotalShoadow->hide();
        pnlTotalShoadow->resize(10, 10);
        // setFixedSize set both the minimum and the maximum, so both have to be released, or the
        // window could still not be resized.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

// Lists the riders of gWorkFeedO, the feed of this window; the other control window fills its menu
// from gWorkFeed.
void TFRM_WORK_CONTROL_O::proc_SetChgDvryMenu()
{
    proc_AddRiderItems(NEtcChgDvry, QStringLiteral("NChgDvry"), gWorkFeedO);
}

// Brings one order's row in line with the order cache. iType 1 adds an open order, or takes it off
// if it is already listed; 2 updates a listed order or drops it when it no longer belongs here; 3
// removes it. An order missing from the cache changes no row and no pin.
void TFRM_WORK_CONTROL_O::proc_OrderAddDelInMap(const QString &sOrderNo, int iType)
{
    const qsizetype at = gWkCtlOrdO.SL_ORD_NO.indexOf(sOrderNo.trimmed());
    if (at >= 0 && at < gWkCtlOrdO.SL_ROW.size()) {
        const QStringList f = func_SplitUnescape(gsSep, gWkCtlOrdO.SL_ROW.at(at));
        const QString state = f.value(OrderField::State);
        const QString store = f.value(OrderField::StoreCode);
        const QString rider = f.value(OrderField::RiderCode);
        // Negative when the order has no row; each branch below depends on that.
        const int listed = func_ReadyOrderRecord(sOrderNo);
        const bool open = isOpenForDispatch(state);
        GridModel *m = cxGridDvryMultiOrder->gridModel();
        const auto listedAs = [&](const char *column) { return func_CellText(m, listed, column); };
        // Given to another rider since it was listed (from another screen, or
        // by an assignment whose reply was lost): it leaves as an order this
        // panel dispatched does, and no stale tick sends it on to a next rider.
        const bool tookRider = listed >= 0 && iType == 2 && open
                               && (state == OrderState::Assigned || state == OrderState::PickedUp)
                               && rider != listedAs("DMO_CTH_WK_CODE");
        // Traced for a listed order: type 3 always removes it. Type 2 removes it when completed,
        // since that state is not open, or when another rider now has it. Type 2 for an order its
        // own rider has just picked up fails this test and goes on to the update below.
        if ((listed >= 0 || iType == 3) && (!(iType == 2 && open) || tookRider)) {
            // An order that is not listed has no row to lose: only its
            // store's pin is brought in line.
            if (listed >= 0) {
                m->deleteRecord(listed);
                // FSL_WK_STORE_NEW holds one store for each record, at the same index, so both
                // must lose the same place. A store with two ready orders is in it twice and stays
                // listed when one of them leaves.
                if (listed < FSL_WK_STORE_NEW.size())
                    FSL_WK_STORE_NEW.removeAt(listed);
            }
            proc_SetReadyStorePin(store, false);
        } else if (listed >= 0 && iType == 2) {
            // The row shows the order as it is now; a tick given to it as it
            // was no longer stands for what the user chose.
            if (listedAs("DMO_ORD_STATUS") != state || listedAs("DMO_CTH_WK_CODE") != rider) {
                // Example: an order listed as assigned to a rider goes back to requested with no
                // rider. It is still open and was not taken by someone else, so the row stays,
                // shows the new state and loses its tick.
                m->setValue(listed, QStringLiteral("DMO_ORD_STATUS"), state);
                m->setValue(listed, QStringLiteral("DMO_CTH_WK_CODE"), rider);
                m->setValue(listed, QStringLiteral("DMO_ORD_CHK"), QStringLiteral("N"));
            }
        } else if (listed < 0 && iType == 1 && open) {
            // Worked out before the store is appended below; afterwards the list would always
            // contain it and no marker would ever be added.
            const bool shown = FSL_WK_STORE_NEW.contains(store) || func_WkOrderUsesStore(store);
            // Appended in one block: the sorted view places the row with its values.
            m->beginUpdate(GridModel::Appends::Deferred);
            const int r = m->appendRecord();
            // The new record is the last one, so appending keeps store and record at the same
            // index.
            FSL_WK_STORE_NEW.append(store);
            if (!shown) {
                proc_AddStoreMarker(Chromium1, store, QStringLiteral("ST_02.png"));
                proc_AddStoreMarker(Chromium2, store, QStringLiteral("ST_02.png"));
            }
            proc_SetReadyStorePin(store, true);
            const auto set = [&](const char *column, const QVariant &value) {
                m->setValue(r, QString::fromLatin1(column), value);
            };
            qint64 dailyNo = 0;
            set("DMO_ORD_CHK", QStringLiteral("Y"));
            set("DMO_CU_ADDR", gWkCtlOrdO.SL_EADDR.value(at));
            // Stored as a number if the text can be read as one, and as the plain text otherwise,
            // so a daily number in an unusual form is still shown.
            const QString todayNo = f.value(OrderField::TodayAllNo);
            set("DMO_ORD_TODAY_ALL_NO", func_TryMoney(todayNo, dailyNo) ? QVariant(dailyNo) : QVariant(todayNo));
            set("DMO_ST_NAME", f.value(OrderField::StoreName));
            set("DMO_ST_CODE", store);
            set("DMO_ST_LNG_X", f.value(OrderField::StoreLongitude));
            set("DMO_ST_LAT_Y", f.value(OrderField::StoreLatitude));
            set("DMO_ORD_STATUS", state);
            set("DMO_ORD_AMT", func_MoneyOr0(f.value(OrderField::GoodsAmount)));
            set("DMO_DVRY_AMT", func_MoneyOr0(f.value(OrderField::DeliveryFee)));
            set("DMO_ORD_DATE", f.value(OrderField::AcceptedAt));
            set("DMO_ORD_NO", f.value(OrderField::OrderNo).trimmed());
            set("DMO_CTH_WK_CODE", rider);
            set("DMO_EX_CHARGE", func_IntOr(f.value(OrderField::Surcharge), 0));
            m->endUpdate();
        }
    }
    // Runs on every path, even when no row changed, so callers need not fit the panel themselves.
    proc_FitReadyPanel();
}

// Counts the records of the model and not the rows on view, so a filter on the grid would not make
// the panel smaller.
void TFRM_WORK_CONTROL_O::proc_FitReadyPanel()
{
    fitReadyPanel(func_ReadyPanelHeight(cxGridDvryMultiOrder->recordCount(), 2));
}

// Passes each changed order on as type 2, which updates or removes rows but never adds one; new
// orders reach the list only by type 1. Orders that are not in the cache are skipped.
void TFRM_WORK_CONTROL_O::proc_OrderChangeMultiInfo(bool bStart)
{
    Q_UNUSED(bStart);
    try {
        const QStringList changed = gWorkFeedO.WkOrdChange.list();
        {
            // The feed's rows reach the list, sorted and filtered, as one batch.
            const ReadyPass pass(this);
            for (const QString &ordNo : changed)
                if (gWkCtlOrdO.SL_ORD_NO.contains(ordNo))
                    proc_OrderAddDelInMap(ordNo, 2);
        }
        // Cleared only after the loop went through. If an exception ends the pass, the list is
        // kept and the same orders are looked at again with the next change.
        gWorkFeedO.WkOrdChange.clear();
        proc_FitReadyPanel();
    } catch (const std::exception &e) {
        proc_FitWorkOrderPanel(true);
        proc_WriteLog(QStringLiteral("proc_GetWorkOrder Error : ") + QString::fromUtf8(e.what()));
    }
}

// The order numbers are collected before anything is removed, because each removal shifts the
// records behind it. Only this list is changed; no order is cancelled or sent anywhere.
void TFRM_WORK_CONTROL_O::btnSelectOrdDelClick()
{
    const GridModel *m = cxGridDvryMultiOrder->gridModel();
    QStringList ticked;
    for (int r = m->recordCount() - 1; r >= 0; --r)
        if (m->value(r, QStringLiteral("DMO_ORD_CHK")).toString() == QLatin1String("Y"))
            ticked << m->value(r, QStringLiteral("DMO_ORD_NO")).toString();
    for (const QString &ordNo : std::as_const(ticked))
        proc_OrderAddDelInMap(ordNo, 3);
}

// The one way from the ready list to a rider, used by the button beside the list, the cards and
// the table. The rider comes as a code, and an empty one ends in a message. proc_SendTickedOrders
// gets two functions: one tells whether an order already belongs to this rider, the other tidies
// up after an order.
void TFRM_WORK_CONTROL_O::proc_MultiBaechaToWorker(const QString &WkCode)
{
    if (WkCode.isEmpty()) {
        func_ShowMsg(QStringLiteral("선택된 기사가 없습니다."), QStringLiteral("I"));
        return;
    }
    const GridModel *m = cxGridDvryMultiOrder->gridModel();
    TDispatchResult result;
    const auto alreadyHis = [m, WkCode](int record) {
        return m->value(record, QStringLiteral("DMO_CTH_WK_CODE")).toString() == WkCode;
    };
    const auto done = [this](const QString &ordNo) {
        // Type 3 takes the order off the list whatever its state in the cache is by now.
        proc_OrderAddDelInMap(ordNo, 3);
        if (!FRM_ORD)
            return;
        GridModel *board = FRM_ORD->CTV_MAIN->gridModel();
        // The tick on the order board goes as well, so the same order is not still marked there
        // after it was handed over. All rows with the number are unticked, as the loop does not
        // stop at the first.
        for (int r = 0; r < board->recordCount(); ++r)
            if (board->value(r, OrdCol::ORD_NO).toString() == ordNo)
                board->setValue(r, OrdCol::CHK, QStringLiteral("N"));
    };
    if (proc_SendTickedOrders(WkCode, true, alreadyHis, done, result))
        proc_ShowDispatchResult(result);
}

// Uses the rider chosen last; after a branch change that code is empty and the user gets the
// message that no rider is selected.
void TFRM_WORK_CONTROL_O::btnWorkMultiBaechaClick()
{
    proc_MultiBaechaToWorker(FLastWkCode);
}

// The button signal brings no rider, so the focused card tells which one is meant. Without a
// focused card nothing happens, not even a message.
void TFRM_WORK_CONTROL_O::CTV_DVRY_CARD_BAECHA_BTNPropertiesButtonClick()
{
    const int record = CTV_DVRY_CARD->focusedRecord();
    if (record >= 0)
        proc_MultiBaechaToWorker(CTV_DVRY->gridModel()->value(record, QStringLiteral("CTV_DVRY_CARD_WK_CODE")).toString());
}

// Same as for the cards, but with the table's focus and the table's own code column.
void TFRM_WORK_CONTROL_O::CTV_DVRY_WK_BAECHAPropertiesButtonClick()
{
    const int record = CTV_DVRY->focusedRecord();
    if (record >= 0)
        proc_MultiBaechaToWorker(CTV_DVRY->gridModel()->value(record, QStringLiteral("CTV_DVRY_WK_CODE")).toString());
}

// ---- the rider cards ------------------------------------------------------------------------------

void TFRM_WORK_CONTROL_O::proc_SetWkEAddrSlot(int Slot, int Record, const QString &Status, const QString &Addr,
                                              const QString &Time)
{
    // Slots count from 1 to 9. Any other number has no columns in the model and is ignored.
    if (Slot < 1 || Slot > 9)
        return;
    QString minutes;
    func_ElapsedMinText(Time, 1, minutes);
    const bool running = Status == OrderState::Assigned || Status == OrderState::PickedUp;
    // Slot 3 gives CTV_DVRY_CARD_EADDR_03, to which the suffixes for time and state are added.
    const QString slot = QStringLiteral("CTV_DVRY_CARD_EADDR_%1").arg(Slot, 2, 10, QLatin1Char('0'));
    GridModel *m = CTV_DVRY->gridModel();
    // Minutes are shown only for orders under way. A completed order, or one without a time, gets
    // an empty text, which also wipes what the slot showed before.
    m->setValue(Record, slot + QStringLiteral("_TIME"), !Time.isEmpty() && running ? minutes : QString());
    m->setValue(Record, slot + QStringLiteral("_STATUS"), Status);
    m->setValue(Record, slot, Addr);
}

// Takes the colours from the board's count labels, so cards and board match. Text that is not a
// number counts as accepted, and like every state without a case here it gives an invalid colour.
// The same happens when there is no board.
QColor TFRM_WORK_CONTROL_O::proc_DrawWkEAddrCell(const QString &Status) const
{
    if (!FRM_ORD)
        return {};
    switch (func_IntOr(Status, OrderStateNumber::Accepted)) {
    case OrderStateNumber::Assigned: return ColorText::toQColor(func_CountLabelColour(FRM_ORD->CLB_PICKUP_CNT));
    case OrderStateNumber::PickedUp: return ColorText::toQColor(func_CountLabelColour(FRM_ORD->CLB_START_CNT));
    case OrderStateNumber::Completed: return ColorText::toQColor(func_CountLabelColour(FRM_ORD->CLB_FINISH_CNT));
    default: return {};
    }
}

// Fills the nine slots kind by kind, and within a kind from the end of the rider's list. With 배차
// and 출발 ticked and the orders A departed, B assigned, C assigned, slot 1 shows C, slot 2 B, slot
// 3 A, and slots 4 to 9 are blank.
void TFRM_WORK_CONTROL_O::proc_FillWkEAddr(const TWORK_INFO &Rider, int Record)
{
    int slot = 1;
    const std::pair<QCheckBox *, QLatin1String> kinds[] = {
        {chk3001, OrderState::Assigned}, {chk3003, OrderState::PickedUp}, {chk4001, OrderState::Completed}};
    for (const auto &[box, kind] : kinds) {
        if (!box->isChecked())
            continue;
        // The lists run side by side, one entry per order in each. value() returns an empty entry
        // past the end, so a shorter list gives a blank field and not a crash. Once slot 9 is
        // filled, further orders are left out.
        for (qsizetype i = Rider.SL_WK_ORD_ORD_NO_O.size() - 1; i >= 0 && slot <= 9; --i) {
            if (Rider.SL_WK_ORD_STATUS_O.value(i) != kind)
                continue;
            proc_SetWkEAddrSlot(slot, Record, Rider.SL_WK_ORD_STATUS_O.value(i), Rider.SL_WK_ORD_EADDR_O.value(i),
                                Rider.SL_WK_RD_CHG_TM_O.value(i));
            ++slot;
        }
    }
    // The unused slots are overwritten, or addresses of orders that have left the rider would stay
    // on the card.
    for (; slot <= 9; ++slot)
        proc_SetWkEAddrSlot(slot, Record, QString(), QString(), QString());
}

// Names also writes the rider's name, duty state and code; without it only the changing values are
// renewed. The code has to be there before a card can be used, since the dispatch button reads it
// from the record.
void TFRM_WORK_CONTROL_O::proc_WriteRiderCard(const TWORK_INFO &Rider, int Record, bool Names)
{
    GridModel *m = CTV_DVRY->gridModel();
    if (Names) {
        m->setValue(Record, QStringLiteral("CTV_DVRY_CARD_WK_NAME"), Rider.WK_NAME);
        m->setValue(Record, QStringLiteral("CTV_DVRY_CARD_ATTEND"), Rider.WK_ATTEND_CD.str());
        m->setValue(Record, QStringLiteral("CTV_DVRY_CARD_WK_CODE"), Rider.WK_CODE.str());
    }
    // Copied from the table's column, so that column must be written before this is called.
    m->setValue(Record, QStringLiteral("CTV_DVRY_CARD_ATTEND_VIEW"), m->value(Record, QStringLiteral("CTV_DVRY_ATTEND_VIEW")));
    m->setValue(Record, QStringLiteral("CTV_DVRY_CARD_DVRY_CNT"), Rider.WK_CNT_MSG.str());
    proc_FillWkEAddr(Rider, Record);
}

// Renews the address slots and counts of all riders in the feed as one model update. Errors are
// caught inside, so endUpdate is still reached after a standard exception and the views do not
// stay frozen.
void TFRM_WORK_CONTROL_O::proc_WorkEAddrChange()
{
    GridModel *m = CTV_DVRY->gridModel();
    m->beginUpdate();
    try {
        for (const TWORK_INFO &rider : std::as_const(gWorkFeedO.WorkInfo)) {
            // A rider's record is his place in FS_WK_LIST.
            const int record = int(FS_WK_LIST.indexOf(rider.WK_CODE.str()));
            // A rider in the feed who has no record yet, or whose place lies beyond the loaded
            // rows, is skipped.
            if (record < 0 || record >= m->recordCount())
                continue;
            // The last entry of the list is taken as the latest address. A rider without orders
            // keeps the address shown before.
            if (!rider.SL_WK_ORD_STATUS_O.isEmpty())
                m->setValue(record, QStringLiteral("CTV_DVRY_LAST_ADDR"), rider.SL_WK_ORD_EADDR_O.value(rider.SL_WK_ORD_EADDR_O.size() - 1));
            m->setValue(record, QStringLiteral("CTV_DVRY_CARD_DVRY_CNT"), rider.WK_CNT_MSG.str());
            proc_FillWkEAddr(rider, record);
        }
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("proc_WorkEAddrChange Error : ") + QString::fromUtf8(e.what()));
    }
    m->endUpdate();
}

// The boxes choose which states fill the slots, so every card is filled again from the feed held
// in memory; nothing is loaded.
void TFRM_WORK_CONTROL_O::chk3001Click()
{
    proc_WorkEAddrChange();
}

void TFRM_WORK_CONTROL_O::cbWkEAddrCntPropertiesChange()
{
    // Falls back to 3, the starting choice, if the text is not a number. Must be set before the
    // layout below, which asks for it through the delegate.
    FWkEAddrCnt = func_IntOr(cbWkEAddrCnt->currentText(), 3);
    // The cards take their new height at once.
    CTV_DVRY_CARD->doItemsLayout();
    CTV_DVRY_CARD->viewport()->update();
}

// The focused rider goes along from the table to the cards, which works because both use the same
// record numbers. Also called from FormCreate, so it must not rely on a click.
void TFRM_WORK_CONTROL_O::radBlockClick()
{
    cxGrid1->setCurrentWidget(CTV_DVRY_CARD);
    CTV_DVRY_CARD->setFocusedRecord(CTV_DVRY->focusedRecord());
    // The state boxes and the address count concern only the cards. Both view handlers read
    // radBlock here, so the controls follow the chosen view in either direction.
    for (QWidget *w : std::initializer_list<QWidget *>{chk3001, chk3003, chk4001, cbWkEAddrCnt})
        w->setVisible(radBlock->isChecked());
}

void TFRM_WORK_CONTROL_O::radListClick()
{
    cxGrid1->setCurrentWidget(CTV_DVRY);
    // Without a focused card the table's current row is cleared, so an earlier choice in the table
    // does not come back.
    const int record = CTV_DVRY_CARD->focusedRecord();
    if (record >= 0)
        CTV_DVRY->setFocusedRecord(record);
    else
        CTV_DVRY->setCurrentIndex(QModelIndex());
    for (QWidget *w : std::initializer_list<QWidget *>{chk3001, chk3003, chk4001, cbWkEAddrCnt})
        w->setVisible(radBlock->isChecked());
}

// Cards and table share proc_ChooseRider. The card version names the card's own columns for duty
// state and code, and passes the way to move the focus in this view.
void TFRM_WORK_CONTROL_O::CTV_DVRY_CARDCellClick(Qt::MouseButton Button)
{
    proc_ChooseRider(CTV_DVRY_CARD->focusedRecord(), Button, QStringLiteral("CTV_DVRY_CARD_ATTEND"),
                     QStringLiteral("CTV_DVRY_CARD_WK_CODE"), [this](int Record) { CTV_DVRY_CARD->setFocusedRecord(Record); });
}

// Chooses a rider by code as if his card had been clicked with the left button. A code that is not
// in the list, or has no record yet, changes nothing.
void TFRM_WORK_CONTROL_O::proc_SelectRiderCard(const QString &WkCode)
{
    // A rider's record is his place in FS_WK_LIST.
    const int r = int(FS_WK_LIST.indexOf(WkCode));
    if (r < 0 || r >= CTV_DVRY->gridModel()->recordCount())
        return;
    // A card the filter hides is not chosen.
    if (CTV_DVRY_CARD->setFocusedRecord(r))
        CTV_DVRY_CARDCellClick(Qt::LeftButton);
}

// Gives the cards the same state choice as the table. The cards have their own proxy, so the
// criteria are built for the card column and handed over separately.
void TFRM_WORK_CONTROL_O::proc_AfterStatusFilter()
{
    // The filter can be asked for before its groups exist; FFWkCardFilter1 would then refer to
    // nothing.
    if (FWkCardFilter.lists.isEmpty()) // before FormCreate
        return;
    proc_SetStateConditions(*FFWkCardFilter1, QStringLiteral("CTV_DVRY_CARD_ATTEND_VIEW"));
    CTV_DVRY_CARD->proxy()->setCriteria(FWkCardFilter);
}
