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
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "widgets/ProgressWindow.h"
#include "foundation/Money.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "orders/BoardFeeds.h"
#include "orders/ORDU.h"
#include "widgets/AccessName.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"
#include "widgets/WidgetFillers.h"

TFRM_WORK_CONTROL_O *FRM_WORK_CONTROL_O = nullptr;

namespace {

// The states in which an order may wait on the ready-order list.
bool isOpenForDispatch(const QString &state)
{
    return state == QLatin1String("2001") || state == QLatin1String("2002") || state == QLatin1String("3001")
           || state == QLatin1String("3003");
}

QLabel *caption(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

} // namespace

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
    for (int n = 2; n <= 9; ++n)
        cbWkEAddrCnt->addItem(QString::number(n));
    cbWkEAddrCnt->setCurrentText(QStringLiteral("3"));
    proc_SetAccessName(cbWkEAddrCnt, QStringLiteral("도착지 수"));
    top->addWidget(cbWkEAddrCnt);
    top->addStretch(1);
    left->addWidget(Panel3);

    // The card board takes its place beside the table when it comes.
    cxGrid1 = new QStackedWidget(Panel2);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    CTV_DVRY->setParent(cxGrid1);
    cxGrid1->addWidget(CTV_DVRY);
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

    pnlTotalShoadow = new QLabel(QStringLiteral("총판을 선택되지 않았습니다."), this);
    pnlTotalShoadow->setObjectName(QStringLiteral("pnlTotalShoadow"));
    pnlTotalShoadow->setAlignment(Qt::AlignCenter);
    pnlTotalShoadow->setAutoFillBackground(true);
    QFont big = pnlTotalShoadow->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    pnlTotalShoadow->setFont(big);
    // Covered until a branch is shown.
    proc_SetCovered(true);

    connect(cbWkControlBr, &ImageCombo::valueChanged, this, &TFRM_WORK_CONTROL_O::cbWkControlBrPropertiesChange);
    connect(btnWorkAllView, &QPushButton::clicked, this, &TFRM_WORK_CONTROL_O::btnWorkAllViewClick);

    FormCreate();
}

TFRM_WORK_CONTROL_O::~TFRM_WORK_CONTROL_O()
{
    gWorkControlScreenO.cbWkControlBrFollow = nullptr;
}

void TFRM_WORK_CONTROL_O::FormCreate()
{
    // Placed at the top left of the screen.
    move(0, 0);
    const QStringList levels = func_MapLevels(true, gUserInfo.MAP_GUBUN.str());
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
    FBCreate = true;
    proc_SetBranchCombo(cbWkControlBr, QString(), false);
    cbWkControlBr->setCurrentIndex(-1);
    proc_SetChgDvryMenu();
    FWkDetail = true;
    FMapCenterCount = 999;
    pnlWorkBaecha->setFixedHeight(1);
    pnlReadyOrder->setFixedHeight(0);
    proc_MakeRiderFilter();
    // (The card board's filter, view mode and destination count come with the card board.)
    // Off-duty riders are hidden at first.
    btnWkStatusOut->setChecked(false);
    btnWkStatusDriveClick();
    proc_ReadMapInfoChecks();
    FBCreate = false;
    if (FRM_ORD)
        proc_FollowBoardBranch(FRM_ORD->cbOrdBr->value());
}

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
    if (branch.isEmpty() || branch == QLatin1String("0")) {
        proc_SetCovered(true);
        return;
    }
    proc_RunBranchChange([this] {
        proc_SetCovered(false);
        FLastWkCode.clear();
        proc_ClearMapLists();
        FSL_WK_STORE_NEW.clear();
        // (The card board is emptied with the table once it comes.)
        proc_ClearGrids();
        if (FRM_ORD) {
            FRM_ORD->FB_WK_CONTROL_RESET_O = false;
            ProgressShown progress;
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            FRM_ORD->proc_Load_Order();
        }
        // (The riders' destinations come with the card board, the changed
        // ready orders with the multi-dispatch.)
        if (!gslWkReadInfoO.isEmpty()) {
            proc_WorkReadInfo();
            proc_WorkChangeCount();
        }
        proc_WorkChangeInfo();
        if (!gslWkPositionO.isEmpty())
            proc_SetWorkPosotionChange();
        FWkAll = true;
        proc_GetWorkOrder(QString(), false);
        proc_LoadMapPage(Chromium1, func_BuildMapJson(QString()), true);
        CTV_DVRY->setCurrentIndex(QModelIndex());
    }, &TFRM_ORD::FB_WK_CONTROL_RESET_O);
}

void TFRM_WORK_CONTROL_O::btnWorkAllViewClick()
{
    proc_GetWorkOrder(QString(), false);
    FWkAll = true;
    proc_LoadMapPage(Chromium1, func_BuildMapJson(QString()), true);
    FWkAll = false;
}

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

bool TFRM_WORK_CONTROL_O::func_CardView() const
{
    return radBlock->isChecked();
}

void TFRM_WORK_CONTROL_O::proc_SetCovered(bool Covered)
{
    if (Covered) {
        pnlTotalShoadow->setGeometry(rect());
        pnlTotalShoadow->show();
        pnlTotalShoadow->raise();
        // The window keeps its size while covered.
        setFixedSize(size());
    } else {
        pnlTotalShoadow->hide();
        pnlTotalShoadow->resize(10, 10);
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

void TFRM_WORK_CONTROL_O::proc_SetChgDvryMenu()
{
    proc_AddRiderItems(NEtcChgDvry, QStringLiteral("NChgDvry"), gWorkFeedO);
}

int TFRM_WORK_CONTROL_O::func_ReadyOrderRecord(const QString &OrderNo) const
{
    const GridModel *m = cxGridDvryMultiOrder->gridModel();
    const int column = m->columnIndex(QStringLiteral("DMO_ORD_NO"));
    const QString key = OrderNo.trimmed();
    for (int r = 0; r < m->recordCount(); ++r)
        if (m->valueRef(r, column).toString() == key)
            return r;
    return -1;
}

void TFRM_WORK_CONTROL_O::proc_OrderAddDelInMap(const QString &sOrderNo, int iType)
{
    const qsizetype at = gWkCtlOrdO.SL_ORD_NO.indexOf(sOrderNo.trimmed());
    if (at >= 0 && at < gWkCtlOrdO.SL_ROW.size()) {
        const QStringList f = func_SplitUnescape(gsSep, gWkCtlOrdO.SL_ROW.at(at));
        const QString state = f.value(5);
        const QString store = f.value(33);
        const int listed = func_ReadyOrderRecord(sOrderNo);
        const bool open = isOpenForDispatch(state);
        GridModel *m = cxGridDvryMultiOrder->gridModel();
        if ((listed >= 0 || iType == 3) && !(iType == 2 && open)) {
            if (listed >= 0) {
                m->deleteRecord(listed);
                if (listed < FSL_WK_STORE_NEW.size())
                    FSL_WK_STORE_NEW.removeAt(listed);
            }
            // (The store's pin on both maps - kept while another listed order
            // has the store, "ST_01.png" while the chosen rider has one,
            // hidden otherwise - comes with the map page.)
        } else if (listed < 0 && iType == 1 && open) {
            // (The store's pin turning "ST_02.png" on both maps comes with the map page.)
            // Appended in one block: the sorted view places the row with its values.
            m->beginUpdate(GridModel::Appends::Deferred);
            const int r = m->appendRecord();
            FSL_WK_STORE_NEW.append(store);
            const auto set = [&](const char *column, const QVariant &value) {
                m->setValue(r, QString::fromLatin1(column), value);
            };
            qint64 dailyNo = 0;
            set("DMO_ORD_CHK", QStringLiteral("Y"));
            set("DMO_CU_ADDR", gWkCtlOrdO.SL_EADDR.value(at));
            set("DMO_ORD_TODAY_ALL_NO", func_TryMoney(f.value(3), dailyNo) ? QVariant(dailyNo) : QVariant(f.value(3)));
            set("DMO_ST_NAME", f.value(34));
            set("DMO_ST_CODE", store);
            set("DMO_ST_LNG_X", f.value(77));
            set("DMO_ST_LAT_Y", f.value(76));
            set("DMO_ORD_STATUS", state);
            set("DMO_ORD_AMT", func_MoneyOr0(f.value(16)));
            set("DMO_DVRY_AMT", func_MoneyOr0(f.value(15)));
            set("DMO_ORD_DATE", f.value(6));
            set("DMO_ORD_NO", f.value(0).trimmed());
            set("DMO_CTH_WK_CODE", f.value(71));
            set("DMO_EX_CHARGE", func_IntOr(f.value(56), 0));
            m->endUpdate();
        }
    }
    proc_FitReadyPanel();
}

void TFRM_WORK_CONTROL_O::proc_FitReadyPanel()
{
    pnlReadyOrder->setFixedHeight(func_ReadyPanelHeight(cxGridDvryMultiOrder->recordCount(), 2));
}
