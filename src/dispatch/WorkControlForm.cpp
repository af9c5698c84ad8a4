/*
 * Builds the dispatch window in its two forms, rider-centred and order-centred, and holds the
 * steps both share. The constructor makes the map pages, grids, state buttons and menu, and
 * m_orderCentred later decides which global feed and which set of screen hooks the form uses.
 * proc_RegisterFeedHooks is a separate step after construction: from then on the feed reaches the
 * form through those hooks, and the destructor takes them back. Ticked orders go from the ready
 * grid through proc_SendTickedOrders, which sends them one by one and gathers the outcome in a
 * TDispatchResult for proc_ShowDispatchResult. The free functions at the end look up grid records
 * and work out panel heights and map levels.
 */
#include "dispatch/WorkControlForm.h"

#include <QScopedValueRollback>
#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <optional>

#include "foundation/OrderCodes.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl2.h"
#include "foundation/ufunc.h"
#include "main/MainLoads.h"
#include "orders/BoardFeeds.h"
#include "orders/ORDU.h"
#include "platform/Browser.h"
#include "widgets/AccessName.h"
#include "widgets/ButtonBusy.h"
#include "widgets/CellButton.h"
#include "widgets/GridSight.h"
#include "widgets/PopupForm.h"
#include "widgets/ProgressWindow.h"
#include "foundation/uLanSet.h"
#include "orders/OrderRequests.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"
#include "widgets/PageFailPanel.h"
#include "widgets/WindowInFront.h"

namespace {

QPushButton *newButton(const QString &caption, const char *name, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

void addColumns(GridView *grid, const QList<GridColumnDef> &columns)
{
    // The span only borrows the list's storage, so the list has to live through this call. The
    // loop below tests a caption by its first character, so a column without one carries "" and
    // not a null pointer.
    grid->addColumns(std::span<const GridColumnDef>(columns.constData(), size_t(columns.size())));
    // A column without caption shows none (not its name).
    for (const GridColumnDef &c : columns)
        if (!*c.caption)
            grid->gridModel()->setColumnCaption(grid->columnIndex(QString::fromLatin1(c.name)), QString());
}

QLabel *newCount(const char *name, QWidget *parent)
{
    auto *l = new QLabel(QStringLiteral("0"), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// The rider table; the last two columns belong to the order-centred screen.
GridView *makeRiderGrid(QWidget *parent, bool orderCentred)
{
    auto *grid = new GridView(parent);
    grid->setObjectName(QStringLiteral("CTV_DVRY"));
    // The hidden rider code identifies a row: proc_RegisterFeedHooks notes the rows by it around a
    // redraw, so the column has to stay in both forms.
    QList<GridColumnDef> columns = {
        {"CTV_DVRY_WK_NAME", "배송원명", true},
        {"CTV_DVRY_BIZ_NUM", "사번", !orderCentred},
        {"CTV_DVRY_ATTEND_VIEW", "근무", true},
        {"CTV_DVRY_STATUS_3001", "배차", true},
        {"CTV_DVRY_STATUS_3003", "출발", true},
        {"CTV_DVRY_STATUS_4001", "완료", true},
        {"CTV_DVRY_WK_CODE", "기사코드", false},
        {"CTV_DVRY_ATTEND", "", false},
    };
    // Its dispatch button comes with the multi-dispatch.
    if (orderCentred)
        columns += QList<GridColumnDef>{{"CTV_DVRY_LAST_ADDR", "최근주소", true}, {"CTV_DVRY_WK_BAECHA", "", true}};
    addColumns(grid, columns);
    // Widths that fit the panel the table stands in.
    const QList<std::pair<const char *, int>> widths =
        orderCentred ? QList<std::pair<const char *, int>>{{"CTV_DVRY_WK_NAME", 100}, {"CTV_DVRY_ATTEND_VIEW", 70},
                                                           {"CTV_DVRY_STATUS_3001", 45}, {"CTV_DVRY_STATUS_3003", 45},
                                                           {"CTV_DVRY_STATUS_4001", 45}, {"CTV_DVRY_LAST_ADDR", 160},
                                                           {"CTV_DVRY_WK_BAECHA", 50}}
                     : QList<std::pair<const char *, int>>{{"CTV_DVRY_WK_NAME", 110}, {"CTV_DVRY_BIZ_NUM", 70},
                                                           {"CTV_DVRY_ATTEND_VIEW", 80}, {"CTV_DVRY_STATUS_3001", 55},
                                                           {"CTV_DVRY_STATUS_3003", 55}, {"CTV_DVRY_STATUS_4001", 55}};
    // The widths are set by column name, so each list may name only columns that its own form has
    // added above; the last address and the dispatch button exist only when order-centred.
    for (const auto &[name, width] : widths)
        grid->setColumnWidth(grid->columnIndex(QString::fromLatin1(name)), width);
    GridModel *m = grid->gridModel();
    m->setColumnAlignment(m->columnIndex(QStringLiteral("CTV_DVRY_ATTEND_VIEW")), Qt::AlignCenter);
    for (const char *name : {"CTV_DVRY_STATUS_3001", "CTV_DVRY_STATUS_3003", "CTV_DVRY_STATUS_4001"})
        m->setColumnAlignment(m->columnIndex(QString::fromLatin1(name)), Qt::AlignRight | Qt::AlignVCenter);
    grid->setDataRowHeight(30);
    grid->setHeaderHeight(36);
    // A row is high enough for two lines of a wrapped text.
    grid->setWordWrap(true);
    grid->horizontalHeader()->setSectionsMovable(false);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One whole row at a time, so the selection stands for a single rider.
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    proc_SetAccessName(grid, QStringLiteral("배송원"));
    return grid;
}

// The ready orders: a tick, what the dispatcher reads, and the hidden order data.
GridView *makeReadyGrid(QWidget *parent, bool orderCentred)
{
    auto *grid = new GridView(parent);
    grid->setObjectName(QStringLiteral("cxGridDvryMultiOrder"));
    // The order of this list is the order on screen, which is why the state or the elapsed time is
    // put in between the number and the shop name. DMO_ADD_TIME exists only rider-centred,
    // DMO_EX_CHARGE and DMO_CTH_WK_CODE only order-centred, so code for both forms must not count
    // on them.
    QList<GridColumnDef> columns = {{"DMO_ORD_CHK", "", true}, {"DMO_ORD_TODAY_ALL_NO", "순번", true}};
    if (orderCentred)
        columns.append(GridColumnDef{"DMO_ORD_STATUS", "주문상태", true});
    else
        columns.append(GridColumnDef{"DMO_ADD_TIME", "경과시간", true});
    columns += QList<GridColumnDef>{{"DMO_ST_NAME", "가맹점명", true},
                    {"DMO_CU_ADDR", "고객주소", true},
                    {"DMO_ORD_AMT", "주문금액", !orderCentred},
                    {"DMO_DVRY_AMT", "배달대행료", true}};
    if (orderCentred)
        columns.append(GridColumnDef{"DMO_EX_CHARGE", "할증요금", true});
    columns += QList<GridColumnDef>{{"DMO_WK_ST_DIS", "기사와 거리", false},
                    {"DMO_ST_CU_DIS", "가맹점과 거리", false},
                    {"DMO_PAY_TYPE", "결제구분", false},
                    {"DMO_ST_CODE", "가맹점코드", false},
                    {"DMO_ST_LNG_X", "가맹점X좌표", false},
                    {"DMO_ST_LAT_Y", "가맹점Y좌표", false},
                    {"DMO_CU_LNG_X", "고객X좌표", false},
                    {"DMO_CU_LAT_Y", "고객Y좌표", false}};
    // The order's state is a column in both forms, shown in one and hidden in the other, because
    // proc_SendTickedOrders reads it to leave out orders that already have a rider.
    if (!orderCentred)
        columns.append(GridColumnDef{"DMO_ORD_STATUS", "주문상태", false});
    columns += QList<GridColumnDef>{{"DMO_ORD_NO", "주문번호", false}, {"DMO_ORD_DATE", "", false}, {"DMO_CLICK_SORT", "", false}};
    if (orderCentred)
        columns.append(GridColumnDef{"DMO_CTH_WK_CODE", "배차배송원코드", false});
    addColumns(grid, columns);
    GridModel *m = grid->gridModel();
    // A ticked record holds "Y" in this column; proc_SendTickedOrders sends by that value and
    // proc_AssignOutcomeUnknown writes "N" to take the tick away.
    m->setColumnCheck(m->columnIndex(QStringLiteral("DMO_ORD_CHK")), true);
    m->setColumnFormat(m->columnIndex(QStringLiteral("DMO_ORD_TODAY_ALL_NO")), QStringLiteral(",0.;-,0."));
    for (const char *name : {"DMO_ORD_AMT", "DMO_DVRY_AMT"})
        m->setColumnFormat(m->columnIndex(QString::fromLatin1(name)), QStringLiteral("#,##0"));
    if (orderCentred)
        m->setColumnFormat(m->columnIndex(QStringLiteral("DMO_EX_CHARGE")), QStringLiteral(",0"));
    // func_ReadyPanelHeight counts 25 px for a row and nothing for a header, so the row height
    // here, the hidden header and that function have to change together.
    grid->setDataRowHeight(25);
    grid->horizontalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Column 0 is the tick column, the first one in the list above.
    grid->setColumnWidth(0, 25);
    // The latest tick of the map first, then by the day's number.
    grid->sortByKeys({{QStringLiteral("DMO_CLICK_SORT"), Qt::DescendingOrder, true},
                      {QStringLiteral("DMO_ORD_TODAY_ALL_NO"), Qt::AscendingOrder, true}});
    proc_SetAccessName(grid, QStringLiteral("배달요청 주문"));
    return grid;
}

// One rider's orders (filled when a rider is chosen).
GridView *makeRiderOrderGrid(QWidget *parent, bool orderCentred)
{
    auto *grid = new GridView(parent);
    grid->setObjectName(QStringLiteral("CTV_WK_ORD"));
    QList<GridColumnDef> columns;
    // Only the rider-centred form ticks a rider's orders. The check setting further down and the
    // menu NEtcChkChgDvry in the constructor hang on the same condition, so the three belong
    // together.
    if (!orderCentred)
        columns.append(GridColumnDef{"CTV_WK_ORD_CHK", "서비스", true});
    columns += QList<GridColumnDef>{{"CTV_WK_ORD_TODAY_ALL_NO", "순번", true},
                    {"CTV_WK_ORD_STATUS_CD", "상태", true},
                    {"CTV_WK_ORD_ORD_ST_NAME", "발주가맹점", true},
                    {"CTV_WK_ORD_ADDR4", "도착지", true},
                    {"CTV_WK_ORD_ORD_NO", "", false},
                    {"CTV_WK_ORD_EA_LNG_X", "", false},
                    {"CTV_WK_ORD_EA_LAT_Y", "", false},
                    {"CTV_WK_ORD_DRVY_TYPE_CD", "", false},
                    {"CTV_WK_ORD_CTH_WK_CODE", "", false},
                    {"CTV_WK_ORD_ORD_ST_CODE", "", false},
                    {"CTV_WK_ORD_SA_LNG_X", "", false},
                    {"CTV_WK_ORD_SA_LAT_Y", "", false},
                    {"CTV_WK_ORD_READY_TIME2", "", false},
                    {"CTV_WK_ORD_CTH_DATE2", "", false},
                    {"CTV_WK_ORD_PICKUP_DATE", "", false},
                    {"CTV_WK_ORD_READY_CHANGE_DATE", "", false}};
    addColumns(grid, columns);
    GridModel *m = grid->gridModel();
    if (!orderCentred)
        m->setColumnCheck(m->columnIndex(QStringLiteral("CTV_WK_ORD_CHK")), true);
    m->setColumnFormat(m->columnIndex(QStringLiteral("CTV_WK_ORD_TODAY_ALL_NO")), QStringLiteral(",0"));
    // The cells keep the state code and only show the caption, so comparisons with OrderState
    // values go on working. proc_CopyStateItems can replace such a list with the items of the
    // shared state combo.
    m->setColumnItems(m->columnIndex(QStringLiteral("CTV_WK_ORD_STATUS_CD")),
                      {{OrderState::Accepted, QStringLiteral("접수")}, {OrderState::Requested, QStringLiteral("준비")},
                       {OrderState::Assigned, QStringLiteral("배차")}, {OrderState::PickedUp, QStringLiteral("출발")},
                       {OrderState::Completed, QStringLiteral("완료")}, {OrderState::Cancelled, QStringLiteral("취소")},
                       {OrderState::Inquiry, QStringLiteral("문의")}, {OrderState::Waiting, QStringLiteral("대기")},
                       {OrderState::GoodsCompleted, QStringLiteral("상품완료")}});
    grid->setDataRowHeight(27);
    grid->horizontalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    proc_SetAccessName(grid, QStringLiteral("배차/출발 현황"));
    return grid;
}

} // namespace

// Makes all parts as Qt children, so the form owns them and deletes them with itself. The tab
// control, the rider grid, the branch combo, the three order counts and the holders for checks and
// states are given no place in a layout of the form here; only the insides of the map page and of
// the holders are laid out. The feed hooks are not set here either, so building the form does not
// yet expose it to the feed.
WorkControlForm::WorkControlForm(QWidget *parent, const QString &name, const QString &caption, int width, int height,
                                 bool orderCentred, Qt::WindowFlags flags)
    : QWidget(parent, flags | Qt::Window | Qt::WindowStaysOnTopHint), m_orderCentred(orderCentred)
{
    // Made once, shown from more than one window: above whichever opened it.
    proc_OpenAboveOpener(this);
    // The order-centred one is wider than a laptop's screen at its design size.
    proc_KeepOnScreen(this);
    setObjectName(name);
    setWindowTitle(caption);
    resize(width, height);

    cxPageControl4 = new QTabWidget(this);
    cxPageControl4->setObjectName(QStringLiteral("cxPageControl4"));
    cxTabSheet1 = new QWidget(cxPageControl4);
    cxTabSheet1->setObjectName(QStringLiteral("cxTabSheet1"));
    cxPageControl4->addTab(cxTabSheet1, QStringLiteral("   관제   "));
    auto *page = new QVBoxLayout(cxTabSheet1);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    Chromium1 = func_NewBrowser(cxTabSheet1);
    Chromium1->setObjectName(QStringLiteral("Chromium1"));
    // Both browsers have stretch 1 in the same layout and the second starts hidden, so whichever
    // is visible takes the height the panels below leave over.
    page->addWidget(Chromium1, 1);
    // The one-rider map takes the overview's place while a rider is chosen.
    Chromium2 = func_NewBrowser(cxTabSheet1);
    Chromium2->setObjectName(QStringLiteral("Chromium2"));
    Chromium2->hide();
    page->addWidget(Chromium2, 1);
    // A map that did not load says so in its place and offers to ask again.
    new PageFailPanel(Chromium1);
    new PageFailPanel(Chromium2);

    pnlReadyOrder = new QWidget(cxTabSheet1);
    pnlReadyOrder->setObjectName(QStringLiteral("pnlReadyOrder"));
    auto *ready = new QHBoxLayout(pnlReadyOrder);
    // Without this the layout would put its parts' minimum size on the panel, whose height is
    // meant to come from fitReadyPanel alone.
    ready->setSizeConstraint(QLayout::SetNoConstraint);
    ready->setContentsMargins(0, 0, 0, 0);
    ready->setSpacing(0);
    btnWorkMultiBaecha = newButton(QStringLiteral("배차버튼"), "btnWorkMultiBaecha", pnlReadyOrder);
    // Fixed in width but growing in height, so the button follows the panel as it gets taller with
    // more orders.
    btnWorkMultiBaecha->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    ready->addWidget(btnWorkMultiBaecha);
    cxGridDvryMultiOrder = makeReadyGrid(pnlReadyOrder, orderCentred);
    ready->addWidget(cxGridDvryMultiOrder, 1);
    page->addWidget(pnlReadyOrder);

    pnlWorkBaecha = new QWidget(cxTabSheet1);
    pnlWorkBaecha->setObjectName(QStringLiteral("pnlWorkBaecha"));
    auto *riderOrders = new QVBoxLayout(pnlWorkBaecha);
    // Folded to 1 px the panel shows nothing of its parts.
    riderOrders->setSizeConstraint(QLayout::SetNoConstraint);
    riderOrders->setContentsMargins(0, 0, 0, 0);
    riderOrders->setSpacing(0);
    CTV_WK_ORD = makeRiderOrderGrid(pnlWorkBaecha, orderCentred);
    riderOrders->addWidget(CTV_WK_ORD, 1);
    page->addWidget(pnlWorkBaecha);

    m_mapInfoChecks = new QWidget(this);
    auto *checks = new QHBoxLayout(m_mapInfoChecks);
    checks->setContentsMargins(0, 0, 0, 0);
    // Adds each box to the row as it is made, so the order of the three calls below is the order
    // on screen.
    const auto check = [&](const char *objectName, const QString &text) {
        auto *c = new QCheckBox(text, m_mapInfoChecks);
        c->setObjectName(QString::fromLatin1(objectName));
        checks->addWidget(c);
        return c;
    };
    chkMapInfoCU = check("chkMapInfoCU", QStringLiteral("도착지"));
    chkMapInfoST = check("chkMapInfoST", QStringLiteral("출발지"));
    chkMapInfoWK = check("chkMapInfoWK", QStringLiteral("배송원"));
    // The riders' information windows are open from the start, the others closed.
    chkMapInfoWK->setChecked(true);

    cbWkControlBr = new ImageCombo(this);
    cbWkControlBr->setObjectName(QStringLiteral("cbWkControlBr"));
    proc_SetAccessName(cbWkControlBr, QStringLiteral("총판명"));
    CTV_DVRY = makeRiderGrid(this, orderCentred);
    edtWork3001 = newCount("edtWork3001", this);
    edtWork3003 = newCount("edtWork3003", this);
    edtWork4001 = newCount("edtWork4001", this);

    m_statePanel = new QWidget(this);
    auto *states = new QGridLayout(m_statePanel);
    states->setContentsMargins(0, 0, 0, 0);
    // Each entry holds the addresses of the member pointers to fill, so one loop can make a
    // state's button and its count and store both. The order of the entries gives the columns 0 to
    // 4, with the button in row 0 and its count below it in row 1.
    const struct
    {
        QPushButton **button;
        const char *name;
        QString caption;
        QLabel **count;
        const char *countName;
    } stateParts[] = {
        {&btnWkStatusAll, "btnWkStatusAll", QStringLiteral("전체"), &edtWkCnt, "edtWkCnt"},
        {&btnWkStatusWait, "btnWkStatusWait", QStringLiteral("대기"), &edtWkWaitCnt, "edtWkWaitCnt"},
        {&btnWkStatusDrive, "btnWkStatusDrive", QStringLiteral("운행"), &edtWkWorkCnt, "edtWkWorkCnt"},
        {&btnWkStatusRest, "btnWkStatusRest", QStringLiteral("휴식"), &edtWkRestCnt, "edtWkRestCnt"},
        {&btnWkStatusOut, "btnWkStatusOut", QStringLiteral("퇴근"), &edtWkWorkOutCnt, "edtWkWorkOutCnt"},
    };
    int column = 0;
    for (const auto &part : stateParts) {
        QPushButton *b = newButton(part.caption, part.name, m_statePanel);
        // All five buttons start pressed. setChecked does not send clicked, so no handler would
        // run from here even if the connections were already made.
        b->setCheckable(true);
        b->setChecked(true);
        *part.button = b;
        *part.count = newCount(part.countName, m_statePanel);
        states->addWidget(b, 0, column);
        states->addWidget(*part.count, 1, column);
        ++column;
    }

    // Stays hidden: it serves as a list of codes and names, which proc_SetWkCodeItems fills from
    // the common codes.
    CCB_WA = new ImageCombo(this);
    CCB_WA->setObjectName(QStringLiteral("CCB_WA"));
    CCB_WA->hide();

    PPM_LIST = new QMenu(this);
    PPM_LIST->setObjectName(QStringLiteral("PPM_LIST"));
    // Every item made here gets a tag, 0 unless one is given. The tag of NEtcDvryCancel is the
    // state number the choice stands for, and the cancel reasons added in proc_SetWkCodeItems
    // carry theirs in the same way.
    const auto item = [this](const char *objectName, const QString &text, int tag = 0) {
        auto *a = new QAction(text, PPM_LIST);
        a->setObjectName(QString::fromLatin1(objectName));
        proc_SetMenuItemTag(a, tag);
        PPM_LIST->addAction(a);
        return a;
    };
    const auto sub = [this](const char *objectName, const QString &text) {
        QMenu *m = PPM_LIST->addMenu(text);
        m->setObjectName(QString::fromLatin1(objectName));
        return m;
    };
    NStatusTitle = item("NStatusTitle", QStringLiteral("---- 관제업무 -----------"));
    if (!orderCentred)
        NEtcChkChgDvry = sub("NEtcChkChgDvry", QStringLiteral("체크주문배송원변경"));
    NEtcChgDvry = sub("NEtcChgDvry", QStringLiteral("배송원변경"));
    NEtcDvryCancel = item("NEtcDvryCancel", QStringLiteral("배차취소"), OrderStateNumber::AssignmentCancelled);
    NEtcOrderCancel = sub("NEtcOrderCancel", QStringLiteral("주문취소"));
    NEtcOrderModify = item("NEtcOrderModify", QStringLiteral("주문수정"));
    NEtcDvryMsg = item("NEtcDvryMsg", QStringLiteral("배송원메세지"));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Once started the timer repeats every 300 ms until it is stopped, as it is not made
    // single-shot; the constructor does not start it.
    Timer1->setInterval(300);

    // The map page's answers and load ends.
    connect(Chromium1, &Browser::loadEnd, this, [this] { Chromium1LoadEnd(); });
    // Only the one-rider map's handler is told whether the load succeeded; the overview's handler
    // runs at each load end without that result.
    connect(Chromium2, &Browser::loadEnd, this, [this](bool ok) { Chromium2LoadEnd(ok); });
    connect(Timer1, &QTimer::timeout, this, &WorkControlForm::Timer1Timer);
    // A page sends its answers as dialog texts. Each form listens to one page only: the overview
    // when order-centred, the one-rider map otherwise.
    if (orderCentred)
        connect(Chromium1, &Browser::dialogText, this, &WorkControlForm::Chromium1Jsdialog);
    else
        connect(Chromium2, &Browser::dialogText, this, &WorkControlForm::Chromium2Jsdialog);
    // The boxes are connected by clicked and not toggled, so setting a box from code does not run
    // its handler; such code has to call proc_ReadMapInfoChecks itself if the stored answers are
    // to follow.
    connect(chkMapInfoWK, &QCheckBox::clicked, this, &WorkControlForm::chkMapInfoWKClick);
    connect(chkMapInfoST, &QCheckBox::clicked, this, &WorkControlForm::chkMapInfoSTClick);
    connect(chkMapInfoCU, &QCheckBox::clicked, this, &WorkControlForm::chkMapInfoCUClick);

    // The rider list: state buttons, clicks and, rider-centred, the free riders' colour.
    connect(btnWkStatusAll, &QPushButton::clicked, this, &WorkControlForm::btnWkStatusAllClick);
    for (QPushButton *b : {btnWkStatusWait, btnWkStatusDrive, btnWkStatusRest, btnWkStatusOut})
        connect(b, &QPushButton::clicked, this, &WorkControlForm::btnWkStatusDriveClick);
    connect(CTV_DVRY, &GridView::cellClicked, this,
            [this](int, int, Qt::MouseButton button, Qt::KeyboardModifiers) { CTV_DVRYCellClick(button); });
    if (!orderCentred) {
        proc_SetFreeRiderLook(CTV_DVRY->gridModel());
        // Enter or Space on a rider's row chooses him, as a click does.
        proc_PressRowByKeys(CTV_DVRY, [this] { CTV_DVRYCellClick(Qt::LeftButton); });
    }
    // Escape closes the window as its close button does.
    proc_EscapeCloses(this);
}

// The hooks are global and their lambdas hold this form's address, so they must be emptied before
// the form is gone, or the next call of the feed would run on a deleted object. A hook added in
// proc_RegisterFeedHooks has to be emptied here as well. There is one set of hooks for each form
// of the window, so two live windows of the same form would share it, and closing one would cut
// off the other.
WorkControlForm::~WorkControlForm()
{
    TWorkScreenHooks &hooks = m_orderCentred ? gWorkControlScreenO : gWorkControlScreen;
    hooks.proc_WorkReadInfo = nullptr;
    hooks.proc_WorkChangeInfo = nullptr;
    hooks.proc_SetWorkPosotionChange = nullptr;
    hooks.proc_OrderChangeMultiInfo = nullptr;
    hooks.proc_RedrawBatch = nullptr;
}

// The choice has to match the one made for the hooks in proc_RegisterFeedHooks and the destructor,
// or the form would read one feed and be called by the other.
TWorkFeed &WorkControlForm::feed() const
{
    return m_orderCentred ? gWorkFeedO : gWorkFeed;
}

void WorkControlForm::proc_RegisterFeedHooks()
{
    TWorkScreenHooks &hooks = m_orderCentred ? gWorkControlScreenO : gWorkControlScreen;
    hooks.proc_WorkReadInfo = [this] { proc_WorkReadInfo(); };
    hooks.proc_WorkChangeInfo = [this] { proc_WorkChangeInfo(); };
    hooks.proc_SetWorkPosotionChange = [this] { proc_SetWorkPosotionChange(); };
    hooks.proc_OrderChangeMultiInfo = [this](bool bStart) { proc_OrderChangeMultiInfo(bStart); };
    // The feed rewrites the grids: a press made at a row the redraw moved,
    // delivered after it, acts on nothing.
    hooks.proc_RedrawBatch = [this, seen = std::make_shared<GridSight>()](bool Begin) {
        if (Begin) {
            // The rows are noted by rider code or order number and not by position, since the
            // position is just what the redraw may change.
            seen->note({{CTV_DVRY, CTV_DVRY->columnIndex(QStringLiteral("CTV_DVRY_WK_CODE"))},
                        {cxGridDvryMultiOrder, cxGridDvryMultiOrder->columnIndex(QStringLiteral("DMO_ORD_NO"))},
                        {CTV_WK_ORD, CTV_WK_ORD->columnIndex(QStringLiteral("CTV_WK_ORD_ORD_NO"))}});
            proc_OpenMapCalls();
        } else {
            proc_CloseMapCalls();
            seen->dropPressesWhereMoved();
        }
    };
}

// Sends each ticked order of the ready grid to the rider WkCode. Returns false, with Result
// untouched, if a sending is already running, and true otherwise, even when nothing was ticked or
// some orders failed. Skip may be empty; it gets a record number and is asked only about ticked
// records. Done may be empty too and runs after each order that went through. Result is added to
// and not reset, so the caller passes a fresh one.
bool WorkControlForm::proc_SendTickedOrders(const QString &WkCode, bool LastFirst,
                                            const std::function<bool(int Record)> &Skip,
                                            const std::function<void(const QString &OrdNo)> &Done,
                                            TDispatchResult &Result)
{
    // Guards against a second start from within the first, which could come from Done or from
    // events handled while a request is waiting; it would send the same ticks again.
    if (m_dispatching)
        return false;
    // Down again however the sending ends.
    QScopedValueRollback<bool> running(m_dispatching, true);
    ButtonBusy busy(btnWorkMultiBaecha);
    // The ticked orders as they stand now: a done order may leave the grid.
    const GridModel *m = cxGridDvryMultiOrder->gridModel();
    struct Ticked
    {
        QString ordNo, dailyNo;
        bool withOtherRider;
    };
    QList<Ticked> orders;
    for (int i = 0; i < m->recordCount(); ++i) {
        // With LastFirst the records are taken from the bottom: of 5 records, i = 0 gives record 4
        // and i = 4 gives record 0.
        const int r = LastFirst ? m->recordCount() - 1 - i : i;
        if (m->value(r, QStringLiteral("DMO_ORD_CHK")).toString() != QLatin1String("Y") || (Skip && Skip(r)))
            continue;
        const QString state = m->value(r, QStringLiteral("DMO_ORD_STATUS")).toString();
        // The order number, and not the record number, is kept for the sending, because records
        // may move or vanish while it runs. Whether the order has a rider is also settled here and
        // not read again later.
        orders.append({m->value(r, QStringLiteral("DMO_ORD_NO")).toString(),
                       m->value(r, QStringLiteral("DMO_ORD_TODAY_ALL_NO")).toString(),
                       state == OrderState::Assigned || state == OrderState::PickedUp});
    }
    std::optional<ProgressShown> progress;
    // The progress window appears from four orders on; the optional takes it away when the
    // function returns. Refused and failed orders move it on too, so its steps match the list.
    if (orders.size() > 3)
        progress.emplace();
    const QString numbered = gLanText[41] + QLatin1Char(':');
    for (const Ticked &order : std::as_const(orders)) {
        // Counts every order tried, whatever came of it. With three ticked orders of which one
        // already has a rider, Count ends at 3 and Message holds one line, so the user hears only
        // of the one that was not sent.
        ++Result.Count;
        if (order.withOtherRider) {
            // Taking an order from its rider is the user's choice through 배송원변경.
            Result.Message += numbered + order.dailyNo + QStringLiteral(" 이미 다른 배송원에게 배차된 주문입니다. "
                                                                        "배송원변경으로 변경하세요.\r\n");
        } else {
            // Starts as false for each order, so one lost answer does not colour the next. Success
            // is tested first, then the unknown outcome, and only what is left counts as a plain
            // refusal with the server's message.
            bool unknown = false;
            const QString r = func_AssignOrderToWorker(order.ordNo, WkCode, &unknown);
            if (func_OrderProcDone(r)) {
                if (Done)
                    Done(order.ordNo);
            } else if (unknown) {
                // One unknown order is enough to mark the whole result, and
                // proc_ShowDispatchResult then picks the message kind that stays open.
                Result.Unknown = true;
                proc_AssignOutcomeUnknown(order.ordNo);
                Result.Message += numbered + func_AssignUnknownLine(order.dailyNo) + QStringLiteral("\r\n");
            } else {
                Result.Message += numbered + order.dailyNo + QLatin1Char(' ') + func_CallProcMessage(r) + QStringLiteral("\r\n");
            }
        }
        if (progress)
            progress->step();
    }
    return true;
}

QString WorkControlForm::func_AssignUnknownLine(const QString &DailyNo)
{
    return DailyNo + QLatin1Char(' ')
           + func_OutcomeUnknownText(QStringLiteral("배차"), QStringLiteral("주문현황에서 배송원을 확인한 뒤"));
}

// Takes the tick from an order whose assignment got no clear answer, because it may have gone
// through and the next sending would otherwise repeat it. The record is looked up anew by order
// number, as the grid may have changed meanwhile; if the order has left the grid, only the log
// line is written.
void WorkControlForm::proc_AssignOutcomeUnknown(const QString &OrdNo)
{
    GridModel *m = cxGridDvryMultiOrder->gridModel();
    const int record = func_ReadyOrderRecord(OrdNo);
    if (record >= 0)
        m->setValue(record, QStringLiteral("DMO_ORD_CHK"), QStringLiteral("N"));
    proc_WriteLog(kOrderAssignReq + QStringLiteral(" ") + OrdNo + QStringLiteral(" outcome unknown"));
}

// Says nothing when no order was tried. An empty Message with a Count above 0 means that every
// order went through, and the general text is shown instead.
void WorkControlForm::proc_ShowDispatchResult(const TDispatchResult &Result)
{
    if (Result.Count == 0)
        return;
    // An unknown outcome stays until the user has read it.
    func_ShowMsg(Result.Message.isEmpty() ? gLanText[4] : Result.Message,
                 Result.Unknown ? QStringLiteral("E") : QStringLiteral("I"));
}

// Puts the button to the right of the grid, and the panel becomes its owner. The cast relies on
// the constructor having given this panel a QHBoxLayout.
void WorkControlForm::placeReadyPanel(QWidget *extraButton)
{
    static_cast<QHBoxLayout *>(pnlReadyOrder->layout())->addWidget(extraButton);
}

// Takes the height func_ReadyPanelHeight works out; 0 hides the panel altogether, so the map gets
// its room.
void WorkControlForm::fitReadyPanel(int Height)
{
    pnlReadyOrder->setFixedHeight(Height);
    pnlReadyOrder->setVisible(Height > 0);
}

// The caption goes in at index 0, above the rider's orders, and passes to the panel; the pointer
// is kept only for later use. The cast relies on the QVBoxLayout made in the constructor.
void WorkControlForm::placeRiderOrderPanel(QWidget *caption)
{
    static_cast<QVBoxLayout *>(pnlWorkBaecha->layout())->insertWidget(0, caption);
    m_riderOrderCaption = caption;
}

// Sorts two groups of the common codes into their places: WA into the hidden combo, O4 into the
// cancel menu as reasons. It has to run after gComCodeList is filled, and once only, as it appends
// without clearing and a second run would double the entries.
void WorkControlForm::proc_SetWkCodeItems()
{
    for (const TCOM_CODE_LIST &code : gComCodeList) {
        if (code.SY_CODE == QLatin1String("WA")) {
            CCB_WA->addItem(code.DT_CODE.str(), code.DT_NAME);
        } else if (code.SY_CODE == QLatin1String("O4")) {
            // Cancelling the chosen order with this reason comes with the rider-order list.
            auto *a = new QAction(code.DT_NAME, NEtcOrderCancel);
            // The tag holds both the target state and the reason code, so one handler can serve
            // all the reasons.
            proc_SetMenuItemTag(a, OrderStateNumber::Cancelled, code.DT_CODE.str());
            NEtcOrderCancel->addAction(a);
        }
    }
}

void WorkControlForm::proc_AddRiderItems(QMenu *Menu, const QString &Prefix, const TWorkFeed &Feed)
{
    // Clearing also deletes the old actions, as the menu is their parent, so no pointer to one may
    // be kept across a refill.
    Menu->clear();
    // The two lists of the feed are read only as far as both reach: with 5 codes and 4 rider
    // records the menu gets 4 items.
    for (qsizetype i = 0; i < Feed.WkCode.size() && i < Feed.WorkInfo.size(); ++i) {
        const TWORK_INFO &rider = Feed.WorkInfo.at(i);
        // Changing the order's rider comes with the rider-order list.
        auto *a = new QAction(rider.WK_NAME, Menu);
        a->setObjectName(Prefix + rider.WK_CODE.str());
        proc_SetMenuItemTag(a, 0, rider.WK_CODE.str());
        Menu->addAction(a);
    }
}

// Turns the boxes into the "Y" or "N" strings the form keeps. They are a copy, so this has to run
// again after a box has changed.
void WorkControlForm::proc_ReadMapInfoChecks()
{
    const auto yn = [](const QCheckBox *box) {
        return box->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    };
    FS_WININFO_WK = yn(chkMapInfoWK);
    FS_WININFO_ST = yn(chkMapInfoST);
    FS_WININFO_CU = yn(chkMapInfoCU);
}

// Forgets what the form has noted about both maps. Nothing is sent to the pages here, so what they
// already show is not removed by this call.
void WorkControlForm::proc_ClearMapLists()
{
    for (KeyList *list : {&FSMARKER_LIST, &FSMARKER_ALL_WK_LIST, &FSLINE_LIST, &FSMARKER_HIDE_LIST,
                          &FSMARKER_ALLWK_HIDE_LIST})
        list->clear();
    FS_WK_LIST.clear();
    m_riderMapShown.clear();
    m_riderMapRiders.clear();
    m_riderMapLoading.clear();
}

// If the shared state combo is not there, the column keeps the items it had.
void WorkControlForm::proc_CopyStateItems(GridView *Grid, const QString &Column)
{
    if (const ImageCombo *states = gCodeCombos().CCB_O2)
        Grid->gridModel()->setColumnItems(Grid->columnIndex(Column), states->items());
}

void WorkControlForm::proc_MakeRiderFilter()
{
    // The criteria are put together before they are handed to the grid, so the grid never gets a
    // half-built filter.
    makeCriteriaGroups(FWkListFilter, {&FFWkListFilter1}, {true});
    CTV_DVRY->setCriteria(FWkListFilter);
}

void WorkControlForm::proc_ClearGrids()
{
    for (GridView *grid : {CTV_DVRY, CTV_WK_ORD, cxGridDvryMultiOrder})
        grid->gridModel()->clearRecords();
}

// Runs the steps of a branch change and lowers the busy flags afterwards, also when a step throws,
// so that one failed change does not hold up the next. FeedFlag says which flag of the order form
// belongs to the caller. Only exceptions derived from std::exception are caught and logged, so the
// steps should throw no other kind.
void WorkControlForm::proc_RunBranchChange(const std::function<void()> &Steps, bool TFRM_ORD::*FeedFlag)
{
    try {
        Steps();
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("cbWkControlBrPropertiesChange Exception Err ") + QString::fromLocal8Bit(e.what()));
    }
    FWkAll = false;
    // The order form may not exist, in which case there is no flag to lower.
    if (FRM_ORD)
        FRM_ORD->*FeedFlag = false;
}

QString func_CellText(const GridModel *Model, int Record, const char *Column)
{
    return Model->value(Record, QString::fromLatin1(Column)).toString();
}

// Returns the first record whose cell equals Value, or -1. With a TickColumn the record must also
// hold "Y" there, so an unticked match is passed over and the search goes on. Callers have to test
// for -1 before they use the result, as func_ReadyOrderRecord's caller does above.
int func_FindRecord(const GridModel *Model, const char *Column, const QString &Value, const char *TickColumn)
{
    const int c = Model->columnIndex(QString::fromLatin1(Column));
    const int tick = TickColumn ? Model->columnIndex(QString::fromLatin1(TickColumn)) : -1;
    for (int r = 0; r < Model->recordCount(); ++r)
        if (Model->value(r, c).toString() == Value && (tick < 0 || Model->value(r, tick).toString() == QLatin1String("Y")))
            return r;
    return -1;
}

int func_ReadyPanelHeight(int Rows, int MinRows)
{
    // Shows at least MinRows and at most 7 rows; MinRows must not be above 7, since std::clamp
    // needs its lower bound to be no higher than the upper. With MinRows 0, 3 orders give 25 * 3 +
    // 2 = 77 px, 12 orders give 177 px, and none gives 0, which hides the panel. With MinRows 1 an
    // empty list still gets 27 px.
    const int n = std::clamp(Rows, MinRows, 7);
    return n == 0 ? 0 : 25 * n + 2;
}

// Gives two levels whose places in the list matter: for "1" the larger comes first, as in 7 and 6,
// and otherwise the smaller, as in 8 and 9. Any value but "1", an empty one included, takes the
// second pair.
QStringList func_MapLevels(bool OrderCentred, const QString &MapGubun)
{
    const bool one = MapGubun == QLatin1String("1");
    if (OrderCentred)
        return one ? QStringList{QStringLiteral("7"), QStringLiteral("6")} : QStringList{QStringLiteral("8"), QStringLiteral("9")};
    return one ? QStringList{QStringLiteral("6"), QStringLiteral("5")} : QStringList{QStringLiteral("9"), QStringLiteral("10")};
}
