/*
 * Runs the product administration screen: choosing a store, listing its goods, opening the editing
 * popups, and exporting and uploading spreadsheets. The store combo sets FSGOODS_SELECT_ST_CODE,
 * the focused row sets FSGOODS_SELECT_GOODS_NO, and the buttons act on those two. The grid is
 * drawn from the shared table gStList, so a change made at the server must first be read back into
 * that table and then redrawn. Uploads keep apart rows that were saved, refused or never sent from
 * rows whose reply was lost, since a lost row may have been stored.
 */
#include "admin/PRODUCTU.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "admin/PROD_ADMIN_ADDGOODSU.h"
#include "admin/GoodsSave.h"
#include "admin/GoodsSheet.h"
#include "admin/PROD_ADMIN_GOODSU.h"
#include "admin/PROD_ADMIN_GROUPU.h"
#include "admin/ProductParts.h"
#include "foundation/Clock.h"
#include "foundation/Money.h"
#include "foundation/XlsxReader.h"
#include "foundation/uGoods.h"
#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ufunc_system.h"
#include "foundation/ugnl2.h"
#include "foundation/ugnl_func.h"
#include "main/MainGoods.h"
#include "main/MainHosting.h"
#include "main/MainU.h"
#include "widgets/AccessName.h"
#include "widgets/ButtonBusy.h"
#include "widgets/FileDialogs.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"
#include "widgets/ProgressWindow.h"
#include "widgets/WidgetFillers.h"
#include "widgets/XlsxExport.h"

TFRM_PRODUCT *FRM_PRODUCT = nullptr;

using namespace product_parts;

namespace {

const QString kI = QStringLiteral("I");

// The downloads and uploads act on the store shown; none chosen, they do not start.
bool storeChosen(const QString &StCode)
{
    if (!StCode.isEmpty())
        return true;
    func_ShowMsg(QStringLiteral("선택된 가맹점이 없습니다."), kI);
    return false;
}
const QString kGoodsDetailReq = QStringLiteral("CS05_01_V02");
const QString kOptCntReq = QStringLiteral("CS05_11_V01");
const QString kNewGoodsReq = QStringLiteral("CS05_02_V01");
const QString kOptionResetReq = QStringLiteral("CS05_14_V01");
const QString kAddLinkReq = QStringLiteral("CS05_12_V01");
const QString kOptionReq = QStringLiteral("CS05_13_V01");
// Amounts and limits of the goods list.
const QString kAmountFormat = QStringLiteral(",0;-,0");

// The goods list's columns, in order.
constexpr GridColumnDef kGoodsColumns[] = {
    {"GDS_GOODS_VIEW_NO", "순번", true},
    {"GDS_GOODS_NAME", "상품명", true},
    {"GDS_GOODS_NO", "상품번호", false},
    {"GDS_GOODS_STATUS_NM", "상품상태", true},
    {"GDS_GOODS_SELL_STATUS_NM", "매장판매상태", false},
    {"GDS_GOODS_SELL_AMT", "매장판매가격", false},
    {"GDS_GOODS_SELL_DIS_AMT", "매장판매할인가", false},
    {"GDS_GOODS_SELL_STATUS", "매장판매값", false},
    {"GDS_GOODS_SELL_DIS_DATE", "매장판매할인기간", false},
    {"GDS_GOODS_SELL_DIS_TIME", "매장판매할인시간", false},
    {"GDS_GOODS_SELL_LIMIT_DAY", "매장판매 1일 제한", false},
    {"GDS_GOODS_SELL_LIMIT_ONCE", "매장판매 1회 제한", false},
    {"GDS_GOODS_ORD_STATUS_NM", "주문배달상태", true},
    {"GDS_GOODS_ORD_AMT", "주문배달가격", true},
    {"GDS_GOODS_ORD_DIS_AMT", "주문배달할인가", true},
    {"GDS_GOODS_ORD_STATUS", "주문배달 상태값", false},
    {"GDS_GOODS_ORD_DIS_DATE", "주문배달 할인기간", true},
    {"GDS_GOODS_ORD_DIS_TIME", "주문배달 할인시간", true},
    {"GDS_GOODS_ORD_LIMIT_DAY", "주문배달 1일 제한", true},
    {"GDS_GOODS_ORD_LIMIT_ONCE", "주문배달 1회 제한", true},
    {"GDS_GOODS_STATUS", "", false},
    {"GDS_GOODS_REG_DATE", "등록일", false},
    {"GDS_GOODS_ORD_DATE", "상품이미지", false},
    {"GDS_GOODS_BCODE", "바코드", false},
};
// These columns are filled with 64-bit integers by proc_SetGoodsRow, so the amount format applies
// to numbers rather than to text.
constexpr const char *kNumberColumns[] = {
    "GDS_GOODS_VIEW_NO",        "GDS_GOODS_SELL_AMT",       "GDS_GOODS_SELL_DIS_AMT",
    "GDS_GOODS_SELL_LIMIT_DAY", "GDS_GOODS_SELL_LIMIT_ONCE", "GDS_GOODS_ORD_AMT",
    "GDS_GOODS_ORD_DIS_AMT",    "GDS_GOODS_ORD_LIMIT_DAY",  "GDS_GOODS_ORD_LIMIT_ONCE",
};

// The goods item GoodsNo of the store at StoreIndex; nullptr when not held.
const TGOODS_LIST *findGoods(qsizetype StoreIndex, const QString &GoodsNo)
{
    // An index of -1 from a failed store lookup is accepted and gives nullptr, so callers need not
    // check it first.
    if (StoreIndex < 0 || StoreIndex >= gStList.size())
        return nullptr;
    const TST_LIST &st = gStList.at(StoreIndex);
    const qsizetype g = func_GoodsKeyIndex(st.SL_GOODS_NO, GoodsNo);
    // The position comes from the number list and is used in GOODS_LIST, hence the second bound
    // check. The pointer leads into gStList and must not be kept across a reload.
    return g >= 0 && g < st.GOODS_LIST.size() ? &st.GOODS_LIST.at(g) : nullptr;
}

// The option form: the additional goods band, then the option band.
constexpr GridColumnDef kOptionFormColumns[] = {
    {"ADD_GOODS_NAME", "상품명", true},     {"ADD_GOODS_NO", "상품번호", true},
    {"ADD_ADD_NAME", "추가상품명", true},   {"ADD_ADD_NO", "추가상품번호", true},
    {"ADD_EMPTY", "", true},                {"OP_GOODS_NAME", "상품명", true},
    {"OP_GOODS_NO", "상품번호", true},      {"OP_TYPE", "옵션번호(1~4)", true},
    {"OP_NAME", "옵션상품명", true},        {"OP_PRICE", "옵션가격", true},
};

// A catalogue request of the uploads; the parsed reply, and whether any came.
bool sendCatalogue(const QString &ReqNum, const QString &Val, QAbstractButton *Button, TServerReply &Reply,
                   TSendOutcome *Outcome = nullptr)
{
    // Outcome is passed through so that a caller without a valid reply can tell a request that
    // never went from one whose reply was lost.
    Reply = func_SendSave(ReqNum, Val, Button, Outcome);
    return Reply.valid;
}

} // namespace

QString func_PeriodText(const QString &Period)
{
    if (Period.isEmpty())
        return QString();
    // The stored period is two dates of eight digits run together: "2019070120190731" splits into
    // "20190701" and "20190731".
    return func_DateDash(Period.left(8)) + QLatin1Char('~') + func_DateDash(Period.mid(8, 8));
}

QString func_TimeRangeText(const QString &Time)
{
    if (Time.isEmpty())
        return QString();
    // The stored range is two times of four digits: "00002359" splits into "0000" and "2359".
    return func_TimeColon(Time.left(4)) + QLatin1Char('~') + func_TimeColon(Time.mid(4, 4));
}

TFRM_PRODUCT::TFRM_PRODUCT(QWidget *parent)
    : BoardScreen(QStringLiteral("FRM_PRODUCT"), QStringLiteral("상품"), parent)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    cxPageControl1 = new QTabWidget(this);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    cxPageControl1->setStyleSheet(QStringLiteral("QTabBar::tab { height: 30px; width: 130px; }"));
    layout->addWidget(cxPageControl1);
    cxTabSheet6 = new QWidget;
    cxTabSheet6->setObjectName(QStringLiteral("cxTabSheet6"));
    cxTabSheet1 = new QWidget;
    cxTabSheet1->setObjectName(QStringLiteral("cxTabSheet1"));
    cxTabSheet2 = new QWidget;
    cxTabSheet2->setObjectName(QStringLiteral("cxTabSheet2"));
    cxTabSheet3 = new QWidget;
    cxTabSheet3->setObjectName(QStringLiteral("cxTabSheet3"));
    cxPageControl1->addTab(cxTabSheet6, QStringLiteral("상품관리"));
    cxPageControl1->addTab(cxTabSheet1, QStringLiteral("상품그룹 및 순서"));
    cxPageControl1->addTab(cxTabSheet2, QStringLiteral("영수증관리"));
    cxPageControl1->addTab(cxTabSheet3, QStringLiteral("주문어플상품매칭"));
    // Tab indexes follow the addTab order, not the numbers in the names: index 2 is cxTabSheet2.
    // The page is hidden rather than left out, so the tab after it keeps index 3.
    cxPageControl1->setTabVisible(2, false);
    // The three tabs are built before FormCreate, which fills combos belonging to all of them and
    // relies on the signal connections made here.
    buildGoodsTab();
    buildLinkTab();
    buildGroupTab();
    FormCreate();
}

TFRM_PRODUCT::~TFRM_PRODUCT()
{
    // The main window deletes the screen without closing it: the popups go
    // here on every path.
    proc_FreePopups();
    // The global pointer is cleared only if it still names this screen, so the end of an old
    // screen does not wipe out a newer one.
    if (FRM_PRODUCT == this)
        FRM_PRODUCT = nullptr;
}

TStoreChooser TFRM_PRODUCT::proc_NewStoreChooser(QWidget *Parent, QHBoxLayout *Row)
{
    // The struct only collects pointers; the widgets belong to Parent, which deletes them.
    TStoreChooser c;
    c.brLabel = new QLabel(QStringLiteral("총판"), Parent);
    c.br = new ImageCombo(Parent);
    c.stLabel = new QLabel(QStringLiteral("가맹점"), Parent);
    c.st = new ImageCombo(Parent);
    c.searchLabel = new QLabel(QStringLiteral("가맹점검색"), Parent);
    c.search = new QLineEdit(Parent);
    c.searchButton = new QPushButton(QStringLiteral("검색"), Parent);
    c.reload = new QPushButton(QStringLiteral("조회"), Parent);
    // The row order is set here and differs from the creation order: the reload button comes
    // directly after the store combo, before the search.
    for (QWidget *w : std::initializer_list<QWidget *>{c.brLabel, c.br, c.stLabel, c.st, c.reload, c.searchLabel,
                                                       c.search, c.searchButton})
        Row->addWidget(w);
    proc_SetCaptionLabel(c.brLabel, c.br);
    proc_SetCaptionLabel(c.stLabel, c.st);
    proc_SetHint(c.search, QStringLiteral("가맹점명"), QStringLiteral("가맹점검색"));
    return c;
}

void TFRM_PRODUCT::buildGoodsTab()
{
    auto *tabLayout = new QVBoxLayout(cxTabSheet6);
    cxGroupBox8 = new QWidget(cxTabSheet6);
    cxGroupBox8->setObjectName(QStringLiteral("cxGroupBox8"));
    auto *top = new QVBoxLayout(cxGroupBox8);
    auto *row1 = new QHBoxLayout;
    auto *row2 = new QHBoxLayout;
    top->addLayout(row1);
    top->addLayout(row2);

    cxLabel17 = newLabel(QStringLiteral("총판"), "cxLabel17", cxGroupBox8);
    CCB_GOODS_BR = new ImageCombo(cxGroupBox8);
    CCB_GOODS_BR->setObjectName(QStringLiteral("CCB_GOODS_BR"));
    cxLabel18 = newLabel(QStringLiteral("가맹점"), "cxLabel18", cxGroupBox8);
    CCB_GOODS_ST = new ImageCombo(cxGroupBox8);
    CCB_GOODS_ST->setObjectName(QStringLiteral("CCB_GOODS_ST"));
    btnGoodsSearch = newButton(QStringLiteral("조회"), "btnGoodsSearch", cxGroupBox8);
    cxLabel4 = newLabel(QStringLiteral("가맹점검색"), "cxLabel4", cxGroupBox8);
    edtGoodsSTSearch = new QLineEdit(cxGroupBox8);
    edtGoodsSTSearch->setObjectName(QStringLiteral("edtGoodsSTSearch"));
    btnGoodsStSearch = newButton(QStringLiteral("검색"), "btnGoodsStSearch", cxGroupBox8);
    cxLabel8 = newLabel(QStringLiteral("검색상품"), "cxLabel8", cxGroupBox8);
    edtGoodsNmSearch = new QLineEdit(cxGroupBox8);
    edtGoodsNmSearch->setObjectName(QStringLiteral("edtGoodsNmSearch"));
    btnGoodsNmSearch = newButton(QStringLiteral("찾기"), "btnGoodsNmSearch", cxGroupBox8);
    cxLabel6 = newLabel(QStringLiteral("선택상품"), "cxLabel6", cxGroupBox8);
    CLB_GOODS_SELECT_GRPNM = newLabel(QStringLiteral("상품명"), "CLB_GOODS_SELECT_GRPNM", cxGroupBox8);
    cxButton30 = newButton(QStringLiteral("추가"), "cxButton30", cxGroupBox8);
    cxButton31 = newButton(QStringLiteral("수정"), "cxButton31", cxGroupBox8);
    cxButton7 = newButton(QStringLiteral("추가상품관리"), "cxButton7", cxGroupBox8);
    cxButton8 = newButton(QStringLiteral("엑셀다운"), "cxButton8", cxGroupBox8);
    btnExcelAddGoods = newButton(QStringLiteral("엑셀업로드\r\n(상품추가)"), "btnExcelAddGoods", cxGroupBox8);
    btnZuqOnlyExcepUp = newButton(QStringLiteral("추가/옵션"), "btnZuqOnlyExcepUp", cxGroupBox8);
    btnZuqOnlyExcepLayer = newButton(QStringLiteral("양식다운"), "btnZuqOnlyExcepLayer", cxGroupBox8);
    // Both buttons stay hidden until proc_HiddenLabelDblClick reveals them.
    btnZuqOnlyExcepUp->setVisible(false);
    btnZuqOnlyExcepLayer->setVisible(false);

    for (QWidget *w : std::initializer_list<QWidget *>{cxLabel17, CCB_GOODS_BR, cxLabel18, CCB_GOODS_ST,
                                                       btnGoodsSearch, cxLabel4, edtGoodsSTSearch, btnGoodsStSearch})
        row1->addWidget(w);
    row1->addStretch(1);
    for (QWidget *w : std::initializer_list<QWidget *>{cxLabel8, edtGoodsNmSearch, btnGoodsNmSearch, cxLabel6,
                                                       CLB_GOODS_SELECT_GRPNM, cxButton30, cxButton31, cxButton7,
                                                       cxButton8, btnExcelAddGoods, btnZuqOnlyExcepUp,
                                                       btnZuqOnlyExcepLayer})
        row2->addWidget(w);
    row2->addStretch(1);

    proc_SetCaptionLabel(cxLabel17, CCB_GOODS_BR);
    proc_SetCaptionLabel(cxLabel18, CCB_GOODS_ST);
    proc_SetHint(edtGoodsSTSearch, QStringLiteral("가맹점명"), QStringLiteral("가맹점검색"));
    proc_SetHint(edtGoodsNmSearch, QStringLiteral("상품명"), QStringLiteral("검색상품"));
    proc_SetAccessName(CLB_GOODS_SELECT_GRPNM, QStringLiteral("선택상품"));

    cxGridProductGoods = new GridView(cxTabSheet6);
    cxGridProductGoods->setObjectName(QStringLiteral("cxGridProductGoods"));
    cxGridProductGoods->addColumns(kGoodsColumns);
    for (const char *c : kNumberColumns)
        cxGridProductGoods->gridModel()->setColumnFormat(cxGridProductGoods->columnIndex(QString::fromLatin1(c)),
                                                         kAmountFormat);
    // The list is read-only; goods are changed through the editor popup, which a double-click or
    // Enter opens.
    cxGridProductGoods->setEditTriggers(QAbstractItemView::NoEditTriggers);
    proc_SetAccessName(cxGridProductGoods, QStringLiteral("상품목록"));
    cxGridGoodsOpNAdd = new GridView(cxTabSheet6);
    cxGridGoodsOpNAdd->setObjectName(QStringLiteral("cxGridGoodsOpNAdd"));
    cxGridGoodsOpNAdd->addColumns(kOptionFormColumns);
    const int addBand = cxGridGoodsOpNAdd->addBand(QStringLiteral("추가상품입력"));
    const int optionBand = cxGridGoodsOpNAdd->addBand(QStringLiteral("옵션상품입력"));
    // The prefix decides the band, so the blank spacer column ADD_EMPTY falls under the additional
    // goods. The column order must stay in step with func_OptionSheetRows, which reads the link
    // from columns 2 and 4 and the option from columns 7 to 10.
    for (const GridColumnDef &c : kOptionFormColumns)
        cxGridGoodsOpNAdd->setColumnBand(QString::fromLatin1(c.name),
                                         QByteArray(c.name).startsWith("ADD_") ? addBand : optionBand);
    // This grid is not put into the tab's layout and stays hidden. It only holds the option form
    // while btnZuqOnlyExcepLayerClick exports it.
    cxGridGoodsOpNAdd->setVisible(false);
    proc_SetAccessName(cxGridGoodsOpNAdd, QStringLiteral("옵션추가상품"));
    tabLayout->addWidget(cxGroupBox8);
    tabLayout->addWidget(cxGridProductGoods, 1);

    // Connected before FormCreate fills the combos, so filling them already runs these handlers;
    // the store combo's Tag tells them apart from a choice by the user.
    connect(CCB_GOODS_BR, &ImageCombo::valueChanged, this, [this] { CCB_GOODS_BRPropertiesChange(); });
    connect(CCB_GOODS_ST, &ImageCombo::valueChanged, this, [this] { CCB_GOODS_STPropertiesChange(); });
    connect(btnGoodsSearch, &QPushButton::clicked, this, [this] { btnGoodsSearchClick(); });
    connect(btnGoodsStSearch, &QPushButton::clicked, this, [this] { btnGoodsStSearchClick(); });
    connect(btnGoodsNmSearch, &QPushButton::clicked, this, [this] { btnGoodsNmSearchClick(); });
    connect(cxButton30, &QPushButton::clicked, this, [this] { cxButton30Click(); });
    connect(cxButton31, &QPushButton::clicked, this, [this] { cxButton31Click(); });
    connect(cxButton7, &QPushButton::clicked, this, [this] { cxButton7Click(); });
    connect(cxButton8, &QPushButton::clicked, this, [this] { cxButton8Click(); });
    connect(btnExcelAddGoods, &QPushButton::clicked, this, [this] { btnExcelAddGoodsClick(); });
    connect(btnZuqOnlyExcepLayer, &QPushButton::clicked, this, [this] { btnZuqOnlyExcepLayerClick(); });
    connect(btnZuqOnlyExcepUp, &QPushButton::clicked, this, [this] { btnZuqOnlyExcepUpClick(); });
    // Follows the current row, so moving with the keyboard updates the selected goods item just as
    // a click does.
    connect(cxGridProductGoods->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { cxGridProductGoodsFocusChanged(); });
    // Double-click, or Enter on a row, modifies the goods item (not the view's
    // "activated", which a double-click would give a second time).
    connect(cxGridProductGoods, &QAbstractItemView::doubleClicked, this, [this] { cxButton31Click(); });
    // The labels are watched for double-clicks, the two search fields and the grid for key
    // releases; eventFilter tells them apart by the watched object.
    for (QObject *o : std::initializer_list<QObject *>{cxLabel17, cxLabel4, cxLabel8, cxLabel6, edtGoodsSTSearch,
                                                       edtGoodsNmSearch, cxGridProductGoods})
        o->installEventFilter(this);
}

void TFRM_PRODUCT::FormCreate()
{
    BoardScreen::FormCreate();
    proc_SizeGrpPanels();
    // While Tag is 1, a store change that follows from filling the branch combo records the store
    // code but loads no goods. Without it, opening the screen would already fetch and draw a
    // store.
    CCB_GOODS_ST->Tag = 1;
    proc_SetHdBranchCombo(CCB_GOODS_BR, QString());
    CCB_GOODS_ST->Tag = 0;
    CCB_GRP_ST->Tag = 1;
    proc_SetHdBranchCombo(CCB_GRP_BR, QString());
    CCB_GRP_ST->Tag = 0;
    cbGoodsLinkST->Tag = 1;
    proc_SetHdBranchCombo(cbGoodsLinkBR, QString());
    cbGoodsLinkST->Tag = 0;
    radGoodsLinkBM->setChecked(true);
    cxPageControl1->setCurrentIndex(0);
}

void TFRM_PRODUCT::proc_init()
{
    // Unlike FormCreate this leaves the store combo's Tag alone, so with Tag 0 a store change that
    // results from the refill loads the goods too.
    proc_SetHdBranchCombo(CCB_GOODS_BR, QString());
}

void TFRM_PRODUCT::closeEvent(QCloseEvent *event)
{
    proc_FreePopups();
    BoardScreen::closeEvent(event);
}

void TFRM_PRODUCT::proc_FreePopups()
{
    // The popups are held in global pointers, apart from this screen, so they have to be freed by
    // name. Closing and destroying both come here, and a screen that is closed and then deleted
    // runs this twice.
    proc_FreePopup(FRM_PROD_ADMIN_GOODS);
    proc_FreePopup(FRM_PROD_ADMIN_ADDGOODS);
    proc_FreePopup(FRM_PROD_ADMIN_GROUP);
}

bool TFRM_PRODUCT::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (auto *label = qobject_cast<QLabel *>(watched))
            proc_HiddenLabelDblClick(label);
    } else if (event->type() == QEvent::KeyRelease) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Covers the main Enter key and the one on the number pad, which Qt reports as different
        // keys.
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (watched == edtGoodsNmSearch) {
            // Any key, Enter included, starts the next search from the top.
            FIGOODS_SEARCH_GOODS_NM = 0;
        } else if (watched == edtGoodsSTSearch && enter) {
            btnGoodsStSearchClick();
        } else if (watched == cxGridProductGoods && enter && cxGridProductGoods->focusedRecord() >= 0) {
            // Requires a focused row, so Enter in an empty list does not bring up the "nothing
            // selected" box.
            cxButton31Click();
        }
    }
    // The event is passed on to the base class in each case, so the watched widgets still react to
    // their keys and clicks as usual.
    return BoardScreen::eventFilter(watched, event);
}

// ---- store selection --------------------------------------------------------------------

void TFRM_PRODUCT::CCB_GOODS_BRPropertiesChange()
{
    // A new branch refills the store combo: while the editor shows, that
    // would leave the combo on a store the grid does not show.
    if (FRM_PROD_ADMIN_GOODS && FRM_PROD_ADMIN_GOODS->isVisible()) {
        func_ShowMsg(QStringLiteral("상품 입력 창이 열려있어 변경할 수 없습니다."), kI);
        // Setting the value back would otherwise run this handler again and show the same box a
        // second time.
        const QSignalBlocker block(CCB_GOODS_BR);
        CCB_GOODS_BR->setValue(FSGOODS_SELECT_BR_CODE);
        return;
    }
    FSGOODS_SELECT_BR_CODE = CCB_GOODS_BR->value();
    // The refill moves the store combo, whose own handler then takes the new store and, unless Tag
    // is 1, loads its goods.
    proc_SetStoreCombo(CCB_GOODS_ST, FSGOODS_SELECT_BR_CODE, QString());
}

void TFRM_PRODUCT::proc_RestoreStoreCombo()
{
    // Blocked for the same reason as in the branch handler: the reset is no choice by the user and
    // must not trigger another refusal.
    const QSignalBlocker block(CCB_GOODS_ST);
    CCB_GOODS_ST->setValue(FSGOODS_SELECT_ST_CODE);
}

void TFRM_PRODUCT::CCB_GOODS_STPropertiesChange()
{
    if (FRM_PROD_ADMIN_GOODS && FRM_PROD_ADMIN_GOODS->isVisible()) {
        func_ShowMsg(QStringLiteral("상품 입력 창이 열려있어 변경할 수 없습니다."), kI);
        // The combo names the store that "추가" and the uploads act on: it
        // goes back to the store the grid shows.
        proc_RestoreStoreCombo();
        return;
    }
    // With no entry chosen, the previous store code and its grid rows stay in place.
    if (CCB_GOODS_ST->currentIndex() < 0) {
        func_ShowMsg(QStringLiteral("선택된 가맹점이 없습니다."), kI);
        return;
    }
    // Taken also while the combo is being filled (Tag 1): the store shown is
    // the store "추가" and the export act on, before any "조회".
    FSGOODS_SELECT_ST_CODE = CCB_GOODS_ST->value();
    if (CCB_GOODS_ST->Tag == 1)
        return;
    // The store's goods are brought into the table before the grid is emptied and redrawn, because
    // proc_LoadGoodsGrid reads only that table.
    proc_Goods2(FSGOODS_SELECT_ST_CODE, false);
    cxGridProductGoods->gridModel()->clearRecords();
    proc_LoadGoodsGrid();
    // A goods number of the former store must not be combined with the new store code by "수정" or
    // "추가상품관리". It is cleared explicitly because the focus handler leaves it alone when no row is
    // focused, and cleared last so that a focus change during the redraw leaves nothing behind.
    FSGOODS_SELECT_GOODS_NO.clear();
    CLB_GOODS_SELECT_GRPNM->clear();
}

void TFRM_PRODUCT::btnGoodsSearchClick()
{
    // A full reload of the grid from the store table.
    const int before = CCB_GOODS_ST->Tag;
    // Tag 0 gets past the early return for a combo being filled. The earlier value is put back
    // afterwards, so a fill in progress keeps its mark.
    CCB_GOODS_ST->Tag = 0;
    CCB_GOODS_STPropertiesChange();
    CCB_GOODS_ST->Tag = before;
}

void TFRM_PRODUCT::btnGoodsStSearchClick()
{
    // Searching refills the store combo, so it is refused while the editor is open, like a direct
    // change of store.
    if (FRM_PROD_ADMIN_GOODS && FRM_PROD_ADMIN_GOODS->isVisible()) {
        func_ShowMsg(QStringLiteral("상품 입력 창이 열려있어 변경할 수 없습니다."), kI);
        return;
    }
    // The search stays within the chosen branch. The trimmed text takes the place of the empty
    // text that a branch change passes.
    proc_SetStoreCombo(CCB_GOODS_ST, FSGOODS_SELECT_BR_CODE, edtGoodsSTSearch->text().trimmed());
}

// ---- goods list -----------------------------------------------------------------------------

void TFRM_PRODUCT::proc_LoadGoodsGrid()
{
    const qsizetype si = gslStCode.indexOf(FSGOODS_SELECT_ST_CODE);
    // Returns without touching the grid. Rows are only appended here, so a caller that wants a
    // fresh list has to clear the records first.
    if (FSGOODS_SELECT_ST_CODE.isEmpty() || si < 0 || si >= gStList.size())
        return;
    GridModel *model = cxGridProductGoods->gridModel();
    model->beginUpdate();
    const TST_LIST &st = gStList.at(si);
    // The number list and the goods list run side by side; the shorter one sets the limit, so a
    // mismatch cannot read past the end of either.
    const qsizetype n = qMin<qsizetype>(st.SL_GOODS_NO.size(), st.GOODS_LIST.size());
    for (qsizetype g = 0; g < n; ++g) {
        const TGOODS_LIST &goods = st.GOODS_LIST.at(g);
        // Entries without a number and those with status "0" are not listed.
        // proc_GoodsInfoChangeAfter keeps to the same status rule when it removes a row.
        if (goods.ST_GOODS_NO.isEmpty() || goods.DATA_STATUS == "0")
            continue;
        proc_SetGoodsRow(goods, model->appendRecord());
    }
    model->endUpdate();
    // The remembered search position belonged to the old rows, so the next name search begins at
    // the top.
    FIGOODS_SEARCH_GOODS_NM = 0;
}

void TFRM_PRODUCT::proc_SetGoodsRow(const TGOODS_LIST &Goods, int Record)
{
    // Fills a row by column name, whether it was just appended or is already on show. Both the
    // full load and the refresh of one item come through here, so the two cannot format a value
    // differently.
    GridModel *m = cxGridProductGoods->gridModel();
    auto set = [&](const char *column, const QVariant &v) { m->setValue(Record, QString::fromLatin1(column), v); };
    // Amounts and limits are stored as integers and not as their text, so the column format can
    // group the digits.
    auto number = [](const QString &text) { return QVariant::fromValue<qint64>(func_MoneyOr0(text)); };
    set("GDS_GOODS_VIEW_NO", QVariant::fromValue<qint64>(Record));
    set("GDS_GOODS_NAME", Goods.GOODS_NAME);
    set("GDS_GOODS_NO", Goods.ST_GOODS_NO.str());
    set("GDS_GOODS_STATUS_NM", func_TableText(gGoodsStatusName, Goods.DATA_STATUS));
    set("GDS_GOODS_SELL_STATUS_NM", func_TableText(gSaleStatusName, Goods.SELL_STATUS));
    set("GDS_GOODS_SELL_AMT", number(Goods.SELL_PRICE));
    set("GDS_GOODS_SELL_DIS_AMT", number(Goods.SELL_DN_PRICE));
    set("GDS_GOODS_SELL_STATUS", Goods.SELL_STATUS.str());
    set("GDS_GOODS_SELL_DIS_DATE", func_PeriodText(Goods.SELL_DN_PERIOD));
    set("GDS_GOODS_SELL_DIS_TIME", func_TimeRangeText(Goods.SELL_DN_TIME));
    set("GDS_GOODS_SELL_LIMIT_DAY", number(Goods.SELL_LIMIT_DAY));
    set("GDS_GOODS_SELL_LIMIT_ONCE", number(Goods.SELL_LIMIT_ONCE));
    set("GDS_GOODS_ORD_STATUS_NM", func_TableText(gSaleStatusName, Goods.ORD_STATUS));
    set("GDS_GOODS_ORD_AMT", number(Goods.ORD_PRICE));
    set("GDS_GOODS_ORD_DIS_AMT", number(Goods.ORD_DN_PRICE));
    set("GDS_GOODS_ORD_STATUS", Goods.ORD_STATUS.str());
    set("GDS_GOODS_ORD_DIS_DATE", func_PeriodText(Goods.ORD_DN_PERIOD));
    set("GDS_GOODS_ORD_DIS_TIME", func_TimeRangeText(Goods.ORD_DN_TIME));
    set("GDS_GOODS_ORD_LIMIT_DAY", number(Goods.ORD_LIMIT_DAY));
    set("GDS_GOODS_ORD_LIMIT_ONCE", number(Goods.ORD_LIMIT_ONCE));
    set("GDS_GOODS_STATUS", Goods.DATA_STATUS.str());
}

void TFRM_PRODUCT::cxGridProductGoodsFocusChanged()
{
    const int record = cxGridProductGoods->focusedRecord();
    // Clearing the grid also ends up here without a row; the last selection then stays until its
    // owner resets it.
    if (record < 0)
        return;
    const GridModel *m = cxGridProductGoods->gridModel();
    FSGOODS_SELECT_GOODS_NO = m->value(record, QStringLiteral("GDS_GOODS_NO")).toString();
    CLB_GOODS_SELECT_GRPNM->setText(m->value(record, QStringLiteral("GDS_GOODS_NAME")).toString());
}

void TFRM_PRODUCT::btnGoodsNmSearchClick()
{
    // The returned position is kept for the next click, so repeated clicks walk through the
    // matches. A key released in the search field or a reload of the list sets it back to 0.
    FIGOODS_SEARCH_GOODS_NM =
        func_GridFindNext(cxGridProductGoods, edtGoodsNmSearch->text(),
                          cxGridProductGoods->columnIndex(QStringLiteral("GDS_GOODS_NAME")), FIGOODS_SEARCH_GOODS_NM);
}

// ---- popups -------------------------------------------------------------------------------------

TFRM_PROD_ADMIN_GOODS *TFRM_PRODUCT::func_GoodsEditorForUse()
{
    // Returns nullptr after telling the user, so callers just stop. A visible editor is not handed
    // out again, as switching its mode would discard what is being typed.
    if (FRM_PROD_ADMIN_GOODS && FRM_PROD_ADMIN_GOODS->isVisible()) {
        func_ShowMsg(QStringLiteral("상품을 추가, 수정중 입니다."), kI);
        return nullptr;
    }
    if (!FRM_PROD_ADMIN_GOODS)
        FRM_PROD_ADMIN_GOODS = new TFRM_PROD_ADMIN_GOODS;
    // A reused editor may still show another page from its last use, so it is put back on the
    // first one.
    FRM_PROD_ADMIN_GOODS->cxPageControl4->setCurrentIndex(0);
    return FRM_PROD_ADMIN_GOODS;
}

void TFRM_PRODUCT::cxButton30Click()
{
    TFRM_PROD_ADMIN_GOODS *editor = func_GoodsEditorForUse();
    if (!editor)
        return;
    // Mode 1 opens the editor for a new item, hence the empty goods number; cxButton31Click uses
    // mode 2 with the number of an existing one.
    editor->proc_GetMode(1, FSGOODS_SELECT_ST_CODE, QString());
    editor->proc_Show();
}

void TFRM_PRODUCT::cxButton31Click()
{
    if (FSGOODS_SELECT_GOODS_NO.isEmpty()) {
        func_ShowMsg(QStringLiteral("선택된 상품이 없어 정보를 수정할 수 없습니다."), kI);
        return;
    }
    // Asked before the details are requested, so nothing goes to the server while the editor is in
    // use.
    TFRM_PROD_ADMIN_GOODS *editor = func_GoodsEditorForUse();
    if (!editor)
        return;
    // The item's details are requested before proc_GetMode, so the editor is set up after the
    // table has been updated.
    proc_GetGoodsDetailInfo(FSGOODS_SELECT_ST_CODE, FSGOODS_SELECT_GOODS_NO);
    editor->proc_GetMode(2, FSGOODS_SELECT_ST_CODE, FSGOODS_SELECT_GOODS_NO);
    editor->proc_Show();
}

void TFRM_PRODUCT::cxButton7Click()
{
    if (FSGOODS_SELECT_GOODS_NO.isEmpty()) {
        func_ShowMsg(QStringLiteral("상품을 선택해야 합니다."), kI);
        return;
    }
    // This popup, unlike the goods editor, does not block a change of store. It is given its store
    // and item here, and what it reports later may therefore concern a store no longer shown.
    if (FRM_PROD_ADMIN_ADDGOODS && FRM_PROD_ADMIN_ADDGOODS->isVisible()) {
        func_ShowMsg(QStringLiteral("추가상품을 구성중 입니다."), kI);
        return;
    }
    if (!FRM_PROD_ADMIN_ADDGOODS)
        FRM_PROD_ADMIN_ADDGOODS = new TFRM_PROD_ADMIN_ADDGOODS;
    FRM_PROD_ADMIN_ADDGOODS->proc_AddGoodsList(FSGOODS_SELECT_ST_CODE, FSGOODS_SELECT_GOODS_NO);
    FRM_PROD_ADMIN_ADDGOODS->proc_Show();
}

// ---- what the popups call back ------------------------------------------------------------------

void TFRM_PRODUCT::proc_GetGoodsDetailInfo(const QString &sStCode, const QString &sStGoodsNo)
{
    const TReplyPages pages = func_SendRecvReplies(gTcpClient, kGoodsDetailReq, QStringLiteral("ADM1"),
                                                   func_JoinVal({sStCode, sStGoodsNo}), QStringLiteral("3000"), 30000);
    // The pages go into the shared goods table and not to the grid; drawing is left to the caller.
    proc_LoadGoodsRows(pages, 0);
}

void TFRM_PRODUCT::proc_GoodsInfoChangeAfter(const QString &sStCode, const QString &sStGoodsNo)
{
    if (sStGoodsNo.isEmpty())
        return;
    // The reload comes before the store check, so the table is brought up to date even for an item
    // whose store is not on show.
    proc_GetGoodsDetailInfo(sStCode, sStGoodsNo);
    // The grid shows one store: an item of another store (the popup was
    // opened before a store change) is reloaded but not drawn.
    if (sStCode != FSGOODS_SELECT_ST_CODE)
        return;
    const qsizetype si = gslStCode.indexOf(sStCode);
    // Looked up after the reload, since the reload may have added the item or moved the entries a
    // pointer would lead to.
    const TGOODS_LIST *goods = findGoods(si, sStGoodsNo);
    if (!goods)
        return;
    GridModel *m = cxGridProductGoods->gridModel();
    const int noColumn = m->columnIndex(QStringLiteral("GDS_GOODS_NO"));
    // -1 means the item has no row yet, which is the case for one just created in the editor.
    int record = -1;
    for (int r = 0; r < m->recordCount(); ++r)
        if (m->value(r, noColumn).toString() == sStGoodsNo) {
            record = r;
            break;
        }
    // Three cases: a live item with a row is redrawn in place, a live item without one is
    // appended, and an item with status "0" loses its row if it has one. Updating in place spares
    // the user a full redraw.
    if (goods->DATA_STATUS != "0") {
        if (record < 0)
            record = m->appendRecord();
        proc_SetGoodsRow(*goods, record);
    } else if (record >= 0) {
        m->deleteRecord(record);
    }
}

void TFRM_PRODUCT::proc_ChangeGoodsOptCnt(const QString &sStGoodsNo, const QString &sOptType)
{
    const QString val = func_JoinVal({sStGoodsNo, sOptType});
    TServerReply r;
    func_SendRecv(gTcpClient, kOptCntReq, QStringLiteral("ADM1"), val, QString(), QString(), 30000, r);
    // Only a missing reply is shown in a box. A success or a refusal by the server goes to the log
    // alone.
    if (!r.valid) {
        proc_WriteLog(kOptCntReq + QLatin1Char(' ') + val + QStringLiteral(" ERR[NO RESULT]"));
        func_ShowMsg(gLanText[43], kI);
        return;
    }
    if (r.isSuccess())
        proc_WriteLog(QStringLiteral("저장했습니다.\r\n") + r.outMsg());
    else
        proc_WriteLog(QStringLiteral("실패했습니다.\r\n") + r.outCode() + QLatin1Char(':') + r.outMsg());
}

// ---- administrator mode -------------------------------------------------------------------------

void TFRM_PRODUCT::proc_HiddenLabelDblClick(QLabel *Label)
{
    // Double-clicking cxLabel6 starts the sequence afresh, and the other three labels append to
    // it. A mistaken click therefore stays in the sequence until cxLabel6 is used again.
    if (Label == cxLabel6)
        FS_HIDDEN_ZUQ = kZuqDigitSelected;
    else if (Label == cxLabel17)
        FS_HIDDEN_ZUQ += kZuqDigitBranch;
    else if (Label == cxLabel8)
        FS_HIDDEN_ZUQ += kZuqDigitGoodsSearch;
    else if (Label == cxLabel4)
        FS_HIDDEN_ZUQ += kZuqDigitStoreSearch;
    else
        return;
    // The sequence is compared only after a double-click on cxLabel4, so it has to end there; the
    // other labels just collect.
    if (Label != cxLabel4)
        return;
    const QString kind = func_UserKind();
    // Both conditions must hold: the user kind is 7 or 5, and the collected sequence equals the
    // access code.
    if ((kind == QLatin1String("7") || kind == QLatin1String("5"))
        && FS_HIDDEN_ZUQ == QLatin1String(kZuqAccessCode)) {
        btnZuqOnlyExcepUp->setText(QStringLiteral("추가/옵션\r\n전체삭제후\r\n업로드"));
        btnZuqOnlyExcepLayer->setText(QStringLiteral("추가/옵션\r\n다운로드"));
        // Showing this button also changes the goods export: cxButton8Click takes its visibility
        // as the sign to include the goods number column.
        btnZuqOnlyExcepUp->setVisible(true);
        btnZuqOnlyExcepLayer->setVisible(true);
        func_ShowMsg(QStringLiteral("관리자 특수버튼생성"), kI);
    }
}

// ---- spreadsheet export ------------------------------------------------------------------------

bool TFRM_PRODUCT::func_ExcelExport(const QString &StoreCode, ImageCombo *StoreCombo, const QString &DefaultName,
                                    GridView *Grid, const std::function<void()> &Prepare,
                                    const std::function<void()> &Restore)
{
    // Gives false when no store is chosen or the file dialog is cancelled; Prepare has not run by
    // then, so there is nothing to restore.
    if (!storeChosen(StoreCode))
        return false;
    const qsizetype si = gslStCode.indexOf(StoreCode);
    // The combo's text stands in when the store is missing from the table, so the suggested file
    // name still says which store it is.
    const QString storeName = si >= 0 && si < gStList.size() ? gStList.at(si).ST_NAME : StoreCombo->description();
    const QString path = func_SD_FILE(DefaultName.arg(storeName));
    if (path.isEmpty())
        return false;
    // Prepare and Restore are handed over together so that the grid's temporary state lasts only
    // for the export.
    return func_SaveGridXlsx(Grid, path, Prepare, Restore);
}

void TFRM_PRODUCT::cxButton8Click()
{
    const QString stamp = Clock::today().toString(QStringLiteral("yyyyMMdd"));
    GridView *grid = cxGridProductGoods;
    func_ExcelExport(
        FSGOODS_SELECT_ST_CODE, CCB_GOODS_ST, QStringLiteral("%1_상품_") + stamp + QStringLiteral(".xlsx"), grid,
        [this, grid] {
            // With both status columns hidden, the visible ones are number, name, price, discount,
            // period, time, daily limit and single-order limit. That is the order in which
            // func_GoodsSheetRow reads columns 1 to 8, so changing the grid's columns affects both
            // sides.
            grid->setColumnVisible(QStringLiteral("GDS_GOODS_STATUS_NM"), false);
            grid->setColumnVisible(QStringLiteral("GDS_GOODS_ORD_STATUS_NM"), false);
            // Included only in administrator mode. The goods number then stands third, and the
            // price and the columns after it move one place to the right.
            grid->setColumnVisible(QStringLiteral("GDS_GOODS_NO"), btnZuqOnlyExcepUp->isVisible());
        },
        [grid] {
            // Puts back the visibility given in kGoodsColumns: both status columns shown, the
            // goods number hidden.
            grid->setColumnVisible(QStringLiteral("GDS_GOODS_STATUS_NM"), true);
            grid->setColumnVisible(QStringLiteral("GDS_GOODS_ORD_STATUS_NM"), true);
            grid->setColumnVisible(QStringLiteral("GDS_GOODS_NO"), false);
        });
}

// ---- goods spreadsheet upload ------------------------------------------------------------------

void TFRM_PRODUCT::btnExcelAddGoodsClick()
{
    if (!storeChosen(FSGOODS_SELECT_ST_CODE))
        return;
    if (FRM_MAIN && !FRM_MAIN->func_CheckAccepWindow())
        return;
    // The question names the store because the sheet itself does not say where its goods belong.
    // Any answer other than 1 stops the upload.
    if (func_ShowMsg(CCB_GOODS_ST->description() + QStringLiteral(" 가맹점으로 업로드를 계속 진행하시겠습니까?"),
                     QStringLiteral("Q"))
        != 1)
        return;
    const QString file = func_OD_FILE();
    if (file.isEmpty())
        return;
    ProgressShown progress;
    progress.step();
    const int saved = func_UploadGoodsExcel(file);
    progress.step();
    // Saved goods, and goods the server may hold, listed as the server has them.
    if (saved > 0 || !FSUPLOAD_UNKNOWN.isEmpty()) {
        gReInitialization(1);
        // Redraws the grid after the shared data has been refreshed; the other way round it would
        // show the old goods.
        btnGoodsSearchClick();
    }
}

int TFRM_PRODUCT::func_UploadGoodsExcel(const QString &File)
{
    const XlsxSheet sheet = func_ReadXlsx(File);
    // The file is checked before anything else changes, so a refused sheet leaves the unknown
    // goods of an earlier upload recorded.
    if (!func_UploadSheetReady(sheet, File, kGoodsSheetColumns, kGoodsSheetFirstRow, QStringLiteral("goods upload")))
        return 0;
    // Held until the function returns, so every exit below releases the button.
    const ButtonBusy busy(btnExcelAddGoods);
    // Goods of an earlier upload may be at the server although their replies
    // were lost: read back first, and those found there are not made twice.
    // Unread, nothing goes, and they stay unknown.
    if (!FSUPLOAD_UNKNOWN.isEmpty() && !func_ReadStoreGoods(FSGOODS_SELECT_ST_CODE)) {
        func_ShowMsg(func_GoodsNotReadBackText(), QStringLiteral("E"));
        return 0;
    }
    // Takes the earlier keys and empties the list in one step; this run then records only its own
    // lost replies. It must come after the read-back check, whose early return has to keep the
    // keys.
    const QStringList unknownBefore = std::exchange(FSUPLOAD_UNKNOWN, {});
    proc_MarkUnsaved(btnExcelAddGoods, false);
    QString dateErrors;
    QString failures;
    QString priceErrors;
    QString unknownNames;
    QString foundNames;
    bool unsent = false;
    int saved = 0;
    for (int row = kGoodsSheetFirstRow; row <= sheet.rowCount; ++row) {
        TGoodsSheetRow goods;
        // The "continue" statements move on to the next row of the sheet, while the "break" for
        // Send only leaves the switch and goes on to the request below. One bad row thus does not
        // stop the others.
        switch (func_GoodsSheetRow(sheet, row, goods)) {
        case TGoodsRowCheck::Skip:
            continue;
        case TGoodsRowCheck::PriceError:
            proc_AddNameToList(priceErrors, goods.name);
            continue;
        case TGoodsRowCheck::DateError:
            proc_AddNameToList(dateErrors, goods.name);
            continue;
        case TGoodsRowCheck::Send:
            break;
        }
        // The store code is part of the key, so the same name in another store is not taken for
        // this one. The name is trimmed, so outer blanks do not hide a match.
        const QString key = FSGOODS_SELECT_ST_CODE + gsSep + goods.name.trimmed();
        // Both must hold: the reply was lost earlier, and the item is now found at the store. A
        // lost item that is not found is sent again, and a name that was never in doubt is sent
        // even if the store already has one like it.
        if (unknownBefore.contains(key) && !func_StoreGoodsNamed(FSGOODS_SELECT_ST_CODE, goods.name).isEmpty()) {
            proc_AddNameToList(foundNames, goods.name);
            continue;
        }
        // Starts as NotSent for each row, so the result of the row before cannot be mistaken for
        // this one's.
        TSendOutcome outcome = TSendOutcome::NotSent;
        const TServerReply reply = func_SendSave(
            kNewGoodsReq, func_GoodsSheetVal(FSGOODS_SELECT_ST_CODE, gUserInfo.ID, goods), nullptr, &outcome);
        if (!reply.valid) {
            proc_WriteLog(kNewGoodsReq + QLatin1Char('-') + goods.name + QStringLiteral(" ERR[NO RESULT]"));
            // A lost reply leaves open whether the item was saved, so it is remembered for the
            // next upload. In the other case the item did not go out, and it may simply be
            // uploaded again.
            if (outcome == TSendOutcome::Lost) {
                FSUPLOAD_UNKNOWN << key;
                proc_AddNameToList(unknownNames, goods.name);
            } else {
                unsent = true;
            }
            continue;
        }
        if (reply.isSuccess()) {
            ++saved;
        } else {
            // The server answered with a refusal, so this is certain and needs no read-back. Each
            // line reads name, "-", code, ":" and message.
            failures += goods.name + QLatin1Char('-') + reply.outCode() + QLatin1Char(':') + reply.outMsg()
                        + QStringLiteral("\r\n");
            proc_WriteLog(kNewGoodsReq + QStringLiteral(" is Fail ") + reply.outCode() + QLatin1Char(':')
                          + reply.outMsg());
        }
    }
    // The results are reported after the loop, one box for each kind, so a long sheet does not
    // stop at every bad row.
    if (!unknownNames.isEmpty()) {
        proc_MarkUnsaved(btnExcelAddGoods, true);
        proc_TellSaveUnknown(QStringLiteral("상품 업로드"), unknownNames);
    }
    if (!foundNames.isEmpty())
        func_ShowMsg(QStringLiteral("서버에 이미 저장되어 있어 다시 보내지 않았습니다.\r\n") + foundNames, kI);
    if (unsent)
        func_ShowMsg(gLanText[43], kI);
    if (!dateErrors.isEmpty())
        func_ShowMsg(QStringLiteral("날짜 형식이 잘못 입력되었습니다.\r\n") + dateErrors, kI);
    if (!failures.isEmpty())
        func_ShowMsg(QStringLiteral("입력에 실패하였습니다.\r\n") + failures, kI);
    if (!priceErrors.isEmpty())
        func_ShowMsg(QStringLiteral("상품가격이 잘못입력되거나\r\n할인금액이 상품가격보다 크게 입력되었습니다.\r\n")
                         + priceErrors,
                     kI);
    // Counts confirmed saves only. Goods found by the read-back and goods with a lost reply are
    // left out; the caller looks at FSUPLOAD_UNKNOWN for the latter.
    return saved;
}

// ---- option form -----------------------------------------------------------------------------

void TFRM_PRODUCT::btnZuqOnlyExcepLayerClick()
{
    GridView *grid = cxGridGoodsOpNAdd;
    // The form is filled by the Prepare step, so the grid is not loaded if the user cancels the
    // dialog. There is no Restore because the grid is never shown.
    func_ExcelExport(FSGOODS_SELECT_ST_CODE, CCB_GOODS_ST, QStringLiteral("%1_옵션추가상품.xlsx"), grid,
                     [this] { proc_LoadOptionGrid(FSGOODS_SELECT_ST_CODE); }, {});
}

void TFRM_PRODUCT::proc_LoadOptionGrid(const QString &StCode)
{
    GridModel *m = cxGridGoodsOpNAdd->gridModel();
    // Cleared before the store is looked up, so an unknown store gives an empty form and not the
    // rows of the previous export.
    m->clearRecords();
    const qsizetype si = gslStCode.indexOf(StCode);
    if (si < 0 || si >= gStList.size())
        return;
    m->beginUpdate();
    // Both counters start at -1 because nextRow counts up first: the first link and the first
    // option both land on row 0.
    int addRow = -1;
    int optionRow = -1;
    // The two lists share the rows: the k-th link and the k-th option sit on row k.
    auto nextRow = [m](int &row) {
        ++row;
        // Adds rows only when the longer list needs them. With three options and one link there
        // are three rows, and the link shares row 0 with the first option.
        while (row >= m->recordCount())
            m->appendRecord();
        return row;
    };
    const TST_LIST &st = gStList.at(si);
    const qsizetype n = qMin<qsizetype>(st.SL_GOODS_NO.size(), st.GOODS_LIST.size());
    for (qsizetype g = 0; g < n; ++g) {
        const TGOODS_LIST &goods = st.GOODS_LIST.at(g);
        // The options run on through the four lists of an item and then to the next item, so the
        // two bands of one row can belong to different goods.
        for (const QList<TGOOD_OP> *ops : {&goods.OP1, &goods.OP2, &goods.OP3, &goods.OP4})
            for (const TGOOD_OP &op : *ops) {
                // Only entries with status "1" are written, so the form holds no inactive options
                // that an upload would bring back.
                if (op.DATA_STATUS != "1")
                    continue;
                const int r = nextRow(optionRow);
                m->setValue(r, QStringLiteral("OP_GOODS_NAME"), goods.GOODS_NAME);
                m->setValue(r, QStringLiteral("OP_GOODS_NO"), goods.ST_GOODS_NO.str());
                m->setValue(r, QStringLiteral("OP_TYPE"), op.OPTION_TYPE.str());
                m->setValue(r, QStringLiteral("OP_NAME"), op.OPTION_NAME);
                m->setValue(r, QStringLiteral("OP_PRICE"), op.OPTION_PRICE.str());
            }
        for (const TGOOD_OP &add : goods.ADD) {
            if (add.DATA_STATUS != "1")
                continue;
            const int r = nextRow(addRow);
            m->setValue(r, QStringLiteral("ADD_GOODS_NAME"), goods.GOODS_NAME);
            m->setValue(r, QStringLiteral("ADD_GOODS_NO"), goods.ST_GOODS_NO.str());
            m->setValue(r, QStringLiteral("ADD_ADD_NAME"), add.OPTION_NAME);
            m->setValue(r, QStringLiteral("ADD_ADD_NO"), add.ST_GOODS_OP_NO.str());
        }
    }
    m->endUpdate();
}

void TFRM_PRODUCT::btnZuqOnlyExcepUpClick()
{
    if (!storeChosen(FSGOODS_SELECT_ST_CODE))
        return;
    if (FRM_MAIN && !FRM_MAIN->func_CheckAccepWindow())
        return;
    const QString store = CCB_GOODS_ST->description();
    // The second question, about deleting the existing options, appears only if the first was
    // accepted; both need the answer 1.
    if (func_ShowMsg(store + QStringLiteral(" 가맹점으로 업로드를 계속 진행하시겠습니까?"), QStringLiteral("Q"))
            != 1
        || func_ShowMsg(store + QStringLiteral(" 기존 저장되어있는 옵션상품 및 추가상품은 삭제됩니다. 동의하십니까?"),
                        QStringLiteral("Q"))
               != 1)
        return;
    const QString file = func_OD_FILE();
    if (file.isEmpty())
        return;
    // The store's options are dropped only once the whole form has been
    // read: a file that cannot be read leaves them as they are.
    const XlsxSheet sheet = func_ReadXlsx(file);
    if (!func_UploadSheetReady(sheet, file, kOptionSheetColumns, kOptionSheetFirstRow, QStringLiteral("option upload")))
        return;
    const ButtonBusy busy(btnZuqOnlyExcepUp);
    ProgressShown progress;
    progress.step();
    TSendOutcome outcome = TSendOutcome::NotSent;
    // Flag 0 clears the store's options before the rows go, and flag 1 below closes the upload
    // after them. The rows must stay between the two calls.
    if (!func_ResetOptions(0, &outcome)) {
        // The reset did not take place as far as is known, so the upload ends here and no row is
        // added to the old options.
        if (outcome != TSendOutcome::Lost) {
            func_ShowMsg(QStringLiteral("초기화하는데 실패하였습니다."), kI);
            return;
        }
        // The store's options may be gone: no row goes on top of what may
        // still be there; the goods as the server holds them.
        proc_TellSaveUnknown(QStringLiteral("옵션 초기화"));
        proc_Goods2(FSGOODS_SELECT_ST_CODE, true);
        btnGoodsSearchClick();
        return;
    }
    // Refused rows do not end the upload; the closing request below is sent whatever the count.
    int saved = func_UploadOptionExcel(sheet);
    progress.step();
    // Set back so that the check below judges the closing request and not the reset before it.
    outcome = TSendOutcome::NotSent;
    if (!func_ResetOptions(1, &outcome)) {
        if (outcome == TSendOutcome::Lost) {
            proc_TellSaveUnknown(QStringLiteral("옵션 업로드 완료"));
            ++saved; // read back what the server holds
        } else {
            func_ShowMsg(QStringLiteral("저장하는데 실패하였습니다."), kI);
        }
    }
    if (saved > 0) {
        // The goods are read again before the redraw, since the uploaded options are not in the
        // local table yet.
        proc_Goods2(FSGOODS_SELECT_ST_CODE, true);
        btnGoodsSearchClick();
    }
}

bool TFRM_PRODUCT::func_ResetOptions(int Flag, TSendOutcome *Outcome)
{
    TServerReply reply;
    if (!sendCatalogue(kOptionResetReq, func_JoinVal({FSGOODS_SELECT_ST_CODE, QString::number(Flag)}), nullptr,
                       reply, Outcome)) {
        // False covers a missing reply as well as a refusal, so a caller that must tell a lost
        // reply from the rest has to look at Outcome.
        proc_WriteLog(kOptionResetReq + QStringLiteral(" ERR[NO RESULT]"));
        return false;
    }
    if (!reply.valid) {
        proc_WriteLog(kOptionResetReq + QStringLiteral(" Exception Err reply is no object"));
        return false;
    }
    return reply.isSuccess();
}

int TFRM_PRODUCT::func_UploadOptionExcel(const XlsxSheet &Sheet)
{
    // The rows are filtered before sending, so those that do not qualify appear neither in the
    // counts nor in the messages.
    const TOptionSheet rows = func_OptionSheetRows(Sheet);
    QString failures;
    QStringList unknown;
    int saved = 0;
    // Sends one row and sorts its result. Links and options share it, so both are counted and
    // reported alike: saved, failed, or unknown because the reply was lost. Key goes to the log
    // and Failure to the user.
    auto result = [&](const QString &ReqNum, const QString &Val, const QString &Key, const QString &Failure) {
        TServerReply reply;
        TSendOutcome outcome = TSendOutcome::NotSent;
        if (!sendCatalogue(ReqNum, Val, nullptr, reply, &outcome)) {
            proc_WriteLog(ReqNum + QLatin1Char('-') + Key + QStringLiteral(": ERR[NO RESULT]"));
            // Never silent: a row that never went is not saved, a lost one may be.
            if (outcome == TSendOutcome::Lost) {
                unknown << Failure;
            } else {
                if (failures.isEmpty())
                    failures = QStringLiteral("실패상품\r\n");
                failures += Failure;
            }
            return;
        }
        // A valid reply settles the row: success adds to the count, while a refusal is listed and
        // its code and message go to the log.
        if (reply.isSuccess()) {
            ++saved;
            return;
        }
        if (failures.isEmpty())
            failures = QStringLiteral("실패상품\r\n");
        failures += Failure;
        proc_WriteLog(ReqNum + QStringLiteral(" is Fail ") + reply.outCode() + QLatin1Char(':') + reply.outMsg());
    };
    // The number goes up for each row sent, saved or not, so a failed row leaves a gap: if the
    // second of three links fails, 1 and 3 are stored.
    int sequence = 0;
    for (const TOptionSheetLink &l : rows.links)
        result(kAddLinkReq,
               func_JoinVal({FSGOODS_SELECT_ST_CODE, l.goodsNo, l.addGoodsNo, QString::number(++sequence)}),
               l.goodsNo + QLatin1Char(',') + l.addGoodsNo,
               QStringLiteral("상품번호:") + l.goodsNo + QStringLiteral(",추가상품번호:") + l.addGoodsNo);
    // Options are numbered on their own, again from 1, through all goods of the sheet and not
    // afresh for each item.
    sequence = 0;
    for (const TOptionSheetOption &o : rows.options)
        result(kOptionReq,
               func_JoinVal({FSGOODS_SELECT_ST_CODE, gUserInfo.ID, o.goodsNo, o.kind, o.name, o.price,
                             QString::number(++sequence)}),
               o.goodsNo + QLatin1Char(',') + o.kind,
               QStringLiteral("상품번호:") + o.goodsNo + QStringLiteral(",옵션명:") + o.kind + QLatin1Char('/') + o.name);
    if (!failures.isEmpty())
        func_ShowMsg(failures, kI);
    // Kept apart from the failures, since telling the user that these rows failed could lead to
    // sending them twice.
    if (!unknown.isEmpty())
        proc_TellSaveUnknown(QStringLiteral("옵션 업로드"), unknown.join(QStringLiteral("\r\n")));
    // Rows whose save is unknown count for the read-back as saved ones do.
    return saved + int(unknown.size());
}
