/*
 * Builds the rider control window, with branch choice, order totals and rider list on the left and
 * the map page on the right, out of new widgets and ones inherited from WorkControlForm. A branch
 * choice empties gWorkFeed and the grids, writes the branch into the FSELECT_WK_CONTROL_* fields
 * of the order board (FRM_ORD), lets the board load riders and orders, and then rebuilds the rider
 * menus and the map page. The constructor connects the signals first and calls FormCreate last, so
 * filling the branch list already runs the change handler. FLastWkCode, empty while no rider is
 * chosen, decides the height of the ready-order panel. FRM_ORD may be null, in which case the
 * window comes up without loading.
 */
#include "dispatch/WORK_CONTROLU.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <optional>

#include "foundation/SetAsideInput.h"
#include "widgets/ProgressWindow.h"
#include "foundation/ufunc.h"
#include "foundation/ufunc_fillers.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl_func.h"
#include "orders/ORDU.h"
#include "widgets/AccessName.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"
#include "widgets/TabLeaves.h"
#include "widgets/WidgetFillers.h"

// Null until the code that creates the window assigns it; the constructor does not set it.
TFRM_WORK_CONTROL *FRM_WORK_CONTROL = nullptr;

namespace {

// The button starts pressed, and it stays so because CBT_DVRY_WA1Click presses it again after each
// click. The object name is Latin-1 text, so it must stay plain ASCII.
QPushButton *pressedToggle(const QString &caption, const char *name, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setCheckable(true);
    b->setChecked(true);
    return b;
}

} // namespace

// The window flags start with CustomizeWindowHint, which drops the default title bar buttons, so
// the window has just those listed: system menu, maximize and close, but no minimize. Widgets used
// here without being created, such as cbWkControlBr, CTV_DVRY and the edtWork counters, belong to
// the base form and are only moved into this layout.
TFRM_WORK_CONTROL::TFRM_WORK_CONTROL(QWidget *parent)
    : WorkControlForm(parent, QStringLiteral("FRM_WORK_CONTROL"), QStringLiteral("배송원관제"), 1180, 702, false,
                      Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
{
    setMinimumWidth(1050);
    auto *root = new QHBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    // ---- left tool panel ----
    ATP_WORK_CONTROL = new QWidget(this);
    ATP_WORK_CONTROL->setObjectName(QStringLiteral("ATP_WORK_CONTROL"));
    ATP_WORK_CONTROL->setFixedWidth(451);
    auto *tab = new QVBoxLayout(ATP_WORK_CONTROL);
    tab->setContentsMargins(0, 0, 0, 0);
    AdvToolPanel1 = new QGroupBox(QStringLiteral(" 위치관제 "), ATP_WORK_CONTROL);
    AdvToolPanel1->setObjectName(QStringLiteral("AdvToolPanel1"));
    tab->addWidget(AdvToolPanel1);
    auto *tools = new QVBoxLayout(AdvToolPanel1);
    tools->setContentsMargins(2, 2, 2, 2);

    Panel3 = new QWidget(AdvToolPanel1);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFixedHeight(89);
    auto *top = new QGridLayout(Panel3);
    top->setContentsMargins(0, 0, 0, 0);
    cbWkControlBr->setParent(Panel3);
    top->addWidget(cbWkControlBr, 0, 0, 1, 2);
    btnWorkAllView = new QPushButton(QStringLiteral("총판 배송원 전체 관제"), Panel3);
    btnWorkAllView->setObjectName(QStringLiteral("btnWorkAllView"));
    top->addWidget(btnWorkAllView, 0, 2);
    CBT_DVRY_WA1 = pressedToggle(QStringLiteral("배차"), "CBT_DVRY_WA1", Panel3);
    CBT_DVRY_WA3 = pressedToggle(QStringLiteral("출발"), "CBT_DVRY_WA3", Panel3);
    CBT_DVRY_WA2 = pressedToggle(QStringLiteral("완료"), "CBT_DVRY_WA2", Panel3);
    int column = 0;
    // The columns follow the life of an order (배차, 출발, 완료), not the numbers in the names: WA1 with
    // 3001, WA3 with 3003, WA2 with 4001. Each pair puts its button in row 1 and its counter below
    // it in row 2.
    for (auto [button, count] : {std::pair{CBT_DVRY_WA1, edtWork3001}, std::pair{CBT_DVRY_WA3, edtWork3003},
                                 std::pair{CBT_DVRY_WA2, edtWork4001}}) {
        count->setParent(Panel3);
        top->addWidget(button, 1, column);
        top->addWidget(count, 2, column);
        // The button is copied into the lambda under a new name, since the loop variable is gone
        // by the time of a click and a structured binding cannot be captured as it is in every
        // language version.
        connect(button, &QPushButton::clicked, this, [this, b = button] { CBT_DVRY_WA1Click(b); });
        ++column;
    }
    tools->addWidget(Panel3);

    CTV_DVRY->setParent(AdvToolPanel1);
    tools->addWidget(CTV_DVRY, 1);

    Panel4 = new QWidget(AdvToolPanel1);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    auto *bottom = new QVBoxLayout(Panel4);
    bottom->setContentsMargins(0, 0, 0, 0);
    cxButton6 = new QPushButton(QStringLiteral("배 송 원 현 황"), Panel4);
    cxButton6->setObjectName(QStringLiteral("cxButton6"));
    bottom->addWidget(cxButton6);
    m_statePanel->setParent(Panel4);
    bottom->addWidget(m_statePanel);
    tools->addWidget(Panel4);
    root->addWidget(ATP_WORK_CONTROL);

    // ---- right: the map page ----
    root->addWidget(cxPageControl4, 1);
    Panel5 = new QWidget(cxTabSheet1);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    auto *row = new QHBoxLayout(Panel5);
    row->setContentsMargins(2, 2, 2, 2);
    m_mapInfoChecks->setParent(Panel5);
    row->addWidget(m_mapInfoChecks);
    chkReadyDraw = new QCheckBox(QStringLiteral("체크배달요청지도표시"), Panel5);
    chkReadyDraw->setObjectName(QStringLiteral("chkReadyDraw"));
    row->addWidget(chkReadyDraw);
    cbDvryShareCall = new ImageCombo(Panel5);
    cbDvryShareCall->setObjectName(QStringLiteral("cbDvryShareCall"));
    cbDvryShareCall->setItems({{QStringLiteral("0"), QStringLiteral("전체")},
                               {QStringLiteral("1"), QStringLiteral("내그룹")},
                               {QStringLiteral("2"), QStringLiteral("공유그룹")}});
    // The value is set before valueChanged is connected further down, so this first choice does
    // not run the filter handler.
    cbDvryShareCall->setValue(QStringLiteral("0"));
    proc_SetAccessName(cbDvryShareCall, QStringLiteral("공유콜"));
    row->addWidget(cbDvryShareCall);
    row->addStretch(1);
    // The cast is unchecked: the layout of cxTabSheet1 has to be a QVBoxLayout. Index 0 puts the
    // row above whatever the page already holds.
    static_cast<QVBoxLayout *>(cxTabSheet1->layout())->insertWidget(0, Panel5);

    btnMultiBaechaRefresh = new QPushButton(QStringLiteral("새로고침"), pnlReadyOrder);
    btnMultiBaechaRefresh->setObjectName(QStringLiteral("btnMultiBaechaRefresh"));
    btnMultiBaechaRefresh->hide();
    placeReadyPanel(btnMultiBaechaRefresh);
    btnWorkBaechaNow = new QPushButton(QStringLiteral("배차/출발 현황"), pnlWorkBaecha);
    btnWorkBaechaNow->setObjectName(QStringLiteral("btnWorkBaechaNow"));
    btnWorkBaechaNow->setFlat(true);
    placeRiderOrderPanel(btnWorkBaechaNow);
    // The panel is a plain child widget without a resize signal of its own, so its resize events
    // are caught in eventFilter.
    pnlWorkBaecha->installEventFilter(this);

    connect(cbWkControlBr, &ImageCombo::valueChanged, this, &TFRM_WORK_CONTROL::cbWkControlBrPropertiesChange);
    connect(btnWorkAllView, &QPushButton::clicked, this, &TFRM_WORK_CONTROL::btnWorkAllViewClick);
    connect(cbDvryShareCall, &ImageCombo::valueChanged, this, &TFRM_WORK_CONTROL::cxImageComboBox1PropertiesChange);

    // The rider's orders: click, colour by state, the control menu's actions.
    // The right button and the keyboard ask for the menu through the grid's
    // menu request (the right button on its press, as the board's grids).
    connect(CTV_WK_ORD, &GridView::cellClicked, this,
            [this](int, int, Qt::MouseButton button, Qt::KeyboardModifiers) {
                // The right button is left out here because it arrives through the context menu
                // request below; handling both would run the click twice.
                if (button != Qt::RightButton)
                    CTV_WK_ORDCellClick(button);
            });
    CTV_WK_ORD->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(CTV_WK_ORD, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        const QModelIndex at = CTV_WK_ORD->indexAt(pos);
        if (!at.isValid())
            return;
        // CTV_WK_ORDCellClick takes no row, so the row under the pointer is made current before
        // the call. The position is relative to the viewport, and is turned into screen
        // coordinates from there.
        CTV_WK_ORD->setCurrentIndex(at);
        CTV_WK_ORDCellClick(Qt::RightButton, CTV_WK_ORD->viewport()->mapToGlobal(pos));
    });
    proc_ReadWkOrderColours();
    CTV_WK_ORD->gridModel()->setRecordLook([this](int record) {
        GridModel::RecordLook look;
        look.background = func_WkOrderColour(record);
        return look;
    });
    connect(NEtcDvryCancel, &QAction::triggered, this, &TFRM_WORK_CONTROL::NEtcDvryCancelClick);
    connect(NEtcOrderModify, &QAction::triggered, this, &TFRM_WORK_CONTROL::NEtcOrderModifyClick);
    connect(NEtcDvryMsg, &QAction::triggered, this, &TFRM_WORK_CONTROL::NEtcDvryMsgClick);
    // Connected to the menus instead of to their single items: QMenu::triggered reports whichever
    // item was chosen, so the rider items that are rebuilt after a branch change need no
    // connections of their own.
    connect(NEtcOrderCancel, &QMenu::triggered, this, &TFRM_WORK_CONTROL::NEtcOrderCancelItemClick);
    connect(NEtcChgDvry, &QMenu::triggered, this, &TFRM_WORK_CONTROL::NChgDvryClick);
    connect(NEtcChkChgDvry, &QMenu::triggered, this, &TFRM_WORK_CONTROL::NChkChgDvryClick);

    // The ready orders: ticks, the map choice, the multi-dispatch.
    connect(cxGridDvryMultiOrder->gridModel(), &GridModel::checkEdited, this, [this](int record, int column) {
        // Edits in other check columns are ignored; only the tick of a ready order has an effect
        // here.
        if (column == cxGridDvryMultiOrder->columnIndex(QStringLiteral("DMO_ORD_CHK")))
            DMO_ORD_CHKPropertiesEditValueChanged(record);
    });
    // The clicked signal is sent for the user's clicks but not for setChecked, so code may set the
    // box without running the handler.
    connect(chkReadyDraw, &QCheckBox::clicked, this, &TFRM_WORK_CONTROL::chkReadyDrawClick);
    connect(btnWorkMultiBaecha, &QPushButton::clicked, this, &TFRM_WORK_CONTROL::btnWorkMultiBaechaClick);
    connect(btnMultiBaechaRefresh, &QPushButton::clicked, this, &TFRM_WORK_CONTROL::btnMultiBaechaRefreshClick);

    // Tab as the window reads: the tool panel top down, then the map
    // page's controls (its tab and the maps stay where the page begins).
    setTabChain({cbWkControlBr, btnWorkAllView, CBT_DVRY_WA1, CBT_DVRY_WA3, CBT_DVRY_WA2, CTV_DVRY, cxButton6,
                 btnWkStatusAll, btnWkStatusWait, btnWkStatusDrive, btnWkStatusRest, btnWkStatusOut, chkMapInfoCU,
                 chkMapInfoST, chkMapInfoWK, chkReadyDraw, cbDvryShareCall, btnWorkMultiBaecha, cxGridDvryMultiOrder,
                 btnMultiBaechaRefresh, btnWorkBaechaNow, CTV_WK_ORD});

    FormCreate();
}

// Only looks on: the button is brought in line with the new height and the event then goes to the
// base class, whose answer is returned, so the panel still handles its own resize.
bool TFRM_WORK_CONTROL::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == pnlWorkBaecha && event->type() == QEvent::Resize)
        pnlWorkBaechaResize();
    return WorkControlForm::eventFilter(watched, event);
}

// Fills the window once its widgets and signals exist. The order matters: map levels before the
// first map page, the riders before the menus that list them, and the filter groups at the end,
// since proc_SetReadyCallFilter does nothing until they are made.
void TFRM_WORK_CONTROL::FormCreate()
{
    // Placed at the top left of the screen.
    move(0, 0);
    AdvToolPanel1->setVisible(true);
    proc_SetWkCodeItems();
    CTV_DVRY->sortByKeys({{QStringLiteral("CTV_DVRY_ATTEND")}});
    FWkAll = false;
    proc_ClearMapLists();
    proc_ReadMapInfoChecks();
    proc_CopyStateItems(CTV_WK_ORD, QStringLiteral("CTV_WK_ORD_STATUS_CD"));
    proc_RegisterFeedHooks();
    // The zoom levels come before the first overview, which is drawn at its level.
    const QStringList levels = func_MapLevels(false, gUserInfo.MAP_GUBUN.str());
    // The level list must hold at least two entries, for at() does not allow an index beyond the
    // end: entry 0 is for the overview, entry 1 for a single rider.
    gsMapLevelAll = levels.at(0);
    gsMapLevelWk = levels.at(1);
    // Filling the branches chooses the first and runs the branch change; the
    // board loads nothing for it while its reset flag is still up.
    proc_SetBranchCombo(cbWkControlBr, QString(), false);
    // Raised for the first load of the map page further down and lowered right after it.
    FWkAll = true;
    FWkDetail = true;
    FMapCenterCount = 999;
    if (FRM_ORD) {
        // The screen's first load of its branch's riders and control orders.
        ProgressShown progress;
        FRM_ORD->proc_Dvry_List();
        proc_WorkReadInfo();
        // Lowered once the riders are in. From then on a branch change shows its own progress
        // window; up to here the one opened above stands for the whole first load.
        FRM_ORD->FB_WK_CONTROL_RESET = false;
        progress.step();
        set_aside_input::processEvents();
        FRM_ORD->proc_Load_WorkControl();
        proc_WorkChangeCount();
    }
    // The rider menus list the riders just loaded.
    proc_SetChgDvryMenu();
    proc_SetChkChgDvryMenu();
    proc_LoadMapPage(Chromium1, func_BuildMapJson(QString()), FWkAll);
    FWkAll = false;
    FB_READY_DRAW = chkReadyDraw->isChecked();
    proc_FitWorkOrderPanel(true);
    // Called by hand so that the button is right from the start, even if fitting the panel did not
    // change its height and no resize event follows.
    pnlWorkBaechaResize();
    fitReadyPanel(0);
    proc_MakeRiderFilter();
    // Makes the list that FFReadyCallFilter1 refers to; until this has run, the reference must not
    // be used. The list is still empty here, which matches the starting choice "0".
    makeCriteriaGroups(FReadyCallFilter, {&FFReadyCallFilter1}, {true});
    cxGridDvryMultiOrder->setCriteria(FReadyCallFilter);
}

// Kind "7" users control the branch they choose. Other users with BR_DVRY_YN "Y" get their own
// head office and branch whatever Branch says. For the rest the board's fields stay as they were.
void TFRM_WORK_CONTROL::proc_SelectControlBranch(const QString &Branch)
{
    if (!FRM_ORD)
        return;
    TFRM_ORD *b = FRM_ORD;
    if (func_UserKind() == QLatin1String("7")) {
        // Emptied first, so that a branch found in no list leaves blanks and not the codes of the
        // branch chosen before.
        b->FSELECT_WK_CONTROL_HD_CODE.clear();
        b->FSELECT_WK_CONTROL_DVRY_TYPE_CD.clear();
        b->FSELECT_WK_CONTROL_BR_ST_CODE.clear();
        b->FSELECT_WK_CONTROL_ST_DVRY_TYPE_CD.clear();
        b->FSELECT_WK_CONTROL_BR_CODE = Branch;
        // Every head office is asked in turn: the last one listing the
        // branch gives the head office and the delivery type.
        for (qsizetype h = 0; h < gslHdCode.size() && h < gHdList.size(); ++h) {
            const THD_LIST &hd = gHdList.at(h);
            for (const TBR_LIST &br : hd.BR_LIST) {
                if (br.BR_CODE == Branch) {
                    b->FSELECT_WK_CONTROL_HD_CODE = hd.HD_CODE.str();
                    b->FSELECT_WK_CONTROL_DVRY_TYPE_CD = br.DVRY_TYPE_CD.str();
                    // Leaves only the loop over this office's branches. With the branch listed
                    // under offices 0 and 2, the codes of office 0 are written first and then
                    // replaced by those of office 2.
                    break;
                }
            }
        }
        // A branch without a master store keeps the two store fields empty, as cleared above.
        if (const TST_LIST *master = func_FindMasterStore(Branch)) {
            b->FSELECT_WK_CONTROL_BR_ST_CODE = master->ST_CODE.str();
            b->FSELECT_WK_CONTROL_ST_DVRY_TYPE_CD = master->DVRY_TYPE_CD.str();
        }
    } else if (gUserInfo.BR_DVRY_YN == QLatin1String("Y")) {
        b->FSELECT_WK_CONTROL_HD_CODE = gUserInfo.HD.str();
        b->FSELECT_WK_CONTROL_BR_CODE = gUserInfo.BR.str();
        b->FSELECT_WK_CONTROL_DVRY_TYPE_CD = gUserInfo.MNG_DVRY_TYPE_CD.str();
    }
}

// The work is handed to proc_RunBranchChange together with the board's reset flag for this window.
// Inside it, everything held for the old branch goes first, then the board's branch fields are
// set, and only then are riders and orders loaded, so the load works with the new codes.
void TFRM_WORK_CONTROL::cbWkControlBrPropertiesChange()
{
    proc_RunBranchChange([this] {
        if (FRM_ORD)
            FRM_ORD->gsSyncWorkControlData.clear();
        proc_ClearMapLists();
        // No rider is chosen after a branch change; proc_SetReadyPanelHeight reads the empty code
        // that way.
        FLastWkCode.clear();
        gWorkFeed.reset();
        proc_SelectControlBranch(cbWkControlBr->value());
        proc_ClearGrids();
        if (FRM_ORD) {
            // A first load of a branch: every rider and control order comes.
            std::optional<ProgressShown> progress;
            // Filled only when the reset flag is down. During FormCreate the flag may still be up,
            // and a progress window for a load that does not happen would just flash. The optional
            // keeps the window open across both loads.
            if (!FRM_ORD->FB_WK_CONTROL_RESET)
                progress.emplace();
            FRM_ORD->proc_Dvry_List();
            if (progress) {
                progress->step();
                set_aside_input::processEvents();
            }
            FRM_ORD->proc_Load_WorkControl();
        }
        // After the load, because the items are made from the riders in gWorkFeed, which was reset
        // above.
        proc_SetChgDvryMenu();
        proc_SetChkChgDvryMenu();
        FWkAll = true;
        proc_GetWorkOrder(QString(), false);
        proc_LoadMapPage(Chromium1, func_BuildMapJson(QString()), FWkAll);
    }, &TFRM_ORD::FB_WK_CONTROL_RESET);
}

// The empty rider code stands for all riders. The panel height comes last because it depends on
// whether a rider is still chosen.
void TFRM_WORK_CONTROL::btnWorkAllViewClick()
{
    // The overview comes back without a reload and no rider stays chosen.
    proc_GetWorkOrder(QString(), false);
    proc_LoadMapPage(Chromium1, func_BuildMapJson(QString()), FWkAll);
    proc_SetReadyPanelHeight();
}

void TFRM_WORK_CONTROL::proc_AfterRiderClick()
{
    proc_SetReadyPanelHeight();
}

// A checkable button has already switched to released when clicked arrives, so it is pressed again
// here. setChecked does not send clicked, so this cannot call itself.
void TFRM_WORK_CONTROL::CBT_DVRY_WA1Click(QPushButton *Sender)
{
    Sender->setChecked(true);
}

void TFRM_WORK_CONTROL::cxImageComboBox1PropertiesChange()
{
    proc_SetReadyCallFilter();
}

void TFRM_WORK_CONTROL::pnlWorkBaechaResize()
{
    // A height of 1 pixel stands for the closed panel, where the button would have no room.
    btnWorkBaechaNow->setVisible(pnlWorkBaecha->height() != 1);
}

void TFRM_WORK_CONTROL::proc_SetChgDvryMenu()
{
    proc_AddRiderItems(NEtcChgDvry, QStringLiteral("NChgDvry"), gWorkFeed);
}

void TFRM_WORK_CONTROL::proc_SetChkChgDvryMenu()
{
    proc_AddRiderItems(NEtcChkChgDvry, QStringLiteral("NChkChgDvry"), gWorkFeed);
}

void TFRM_WORK_CONTROL::proc_SetReadyCallFilter()
{
    // Without this check a choice made too early would reach through FFReadyCallFilter1 before it
    // refers to a list.
    if (FReadyCallFilter.lists.isEmpty()) // before FormCreate
        return;
    FFReadyCallFilter1->items.clear();
    // Taken from the board and not from the combo, since for users who are not free to choose,
    // proc_SelectControlBranch puts their own branch there.
    const QString branch = FRM_ORD ? FRM_ORD->FSELECT_WK_CONTROL_BR_CODE : QString();
    const int codeColumn = cxGridDvryMultiOrder->columnIndex(QStringLiteral("DMO_ST_CODE"));
    const QString kind = cbDvryShareCall->value();
    // With branch B10 controlled, "1" keeps the rows whose DMO_ST_CODE is B10 and "2" the rows
    // with another code. "0" adds no condition and leaves the list empty. The grid gets the
    // criteria again afterwards to apply the change.
    if (kind == QLatin1String("1"))
        FFReadyCallFilter1->add(codeColumn, GridCriterion::Op::Equals, branch, GridCriterion::On::Stored);
    else if (kind == QLatin1String("2"))
        FFReadyCallFilter1->add(codeColumn, GridCriterion::Op::NotEquals, branch, GridCriterion::On::Stored);
    cxGridDvryMultiOrder->setCriteria(FReadyCallFilter);
}

void TFRM_WORK_CONTROL::proc_SetReadyPanelHeight()
{
    // Without a chosen rider the count is taken as 0, even if the grid holds ready orders.
    // Otherwise the rows shown are counted, so the share-call filter can make the panel smaller.
    const int rows = FLastWkCode.isEmpty() ? 0 : cxGridDvryMultiOrder->rowCountShown();
    fitReadyPanel(func_ReadyPanelHeight(rows, 0));
}
