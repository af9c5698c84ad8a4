/*
 * Builds the store screen's three tabs and runs the block tab, where a store's delivery blocks are
 * listed beside a browser map. The constructor makes the pages and their controls, then FormCreate
 * fills the choosers while the store combos are held back by their Tag. Choosing a store records
 * its code and map centre in the FSBLOCK_SELECT_ members and loads its blocks; clicking a block
 * records its number and price type, then fetches its points and draws them. The block buttons
 * work from these members, so they must be kept in step with the list. Lists arrive from the
 * server as pages of replies, read through func_ReadListPages.
 */
#include "admin/STOREINFOU.h"

#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <tuple>

#include "admin/GRPMSGU.h"
#include "admin/GoodsSave.h"
#include "admin/STOREINFO_Parts.h"
#include "admin/STORE_BLOCKU.h"
#include "admin/WORD_ADDRU.h"
#include "foundation/Money.h"
#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl2.h"
#include "platform/Browser.h"
#include "widgets/AccessName.h"
#include "widgets/ButtonBusy.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"
#include "widgets/PageFailPanel.h"
#include "widgets/WidgetFillers.h"

TFRM_STOREINFO *FRM_STOREINFO = nullptr;

using namespace storeinfo_parts;

namespace {

const QString kI = QStringLiteral("I");
const QString kBlockListReq = QStringLiteral("CS08_01_V01");
const QString kBlockPointsReq = QStringLiteral("CS08_02_V01");
const QString kBlockOrderReq = QStringLiteral("CS08_04_V01");
const QString kAllBlocksReq = QStringLiteral("CS08_06_V01");
const QString kNoStore = QStringLiteral("선택된 가맹점이 없습니다.");
const QString kBlockPopupOpen = QStringLiteral("블록을 추가, 수정중 입니다.");

// The block list's columns, in order.
constexpr GridColumnDef kBlockColumns[] = {
    {"GBM_BLOCK_STATUS", "", false},
    {"GBM_BLOCK_NM", "블록명", true},
    {"GBM_BLOCK_NO", "블록No", false},
    {"GBM_BLOCK_BR_CODE", "", false},
    {"GBM_BLOCK_ST_CODE", "", false},
    {"GBM_BLOCK_BLOCK_PRICE", "금액", true},
    {"GBM_BLOCK_BLOCK_PRICE_TYPE", "요금구분", true},
    {"GBM_BLOCK_STATUS_NM", "상태", true},
};

// One chooser row: "총판" branch, "가맹점검색" search edit with "검색", "가맹점"
// store and, when Search is asked for, "조회"; the controls go into the
// screen's members named here.
struct Chooser
{
    // These are references to the screen's own pointers, so an assignment through a Chooser sets
    // the member itself. A const Chooser does not prevent that, since the const does not reach the
    // pointer a reference names.
    ImageCombo *&branch;
    QLineEdit *&search;
    QPushButton *&searchButton;
    ImageCombo *&store;
    QPushButton *&query;
};

// The chooser members get their widgets here, so a tab must call this before it connects signals
// or installs event filters on them. The name arguments become the object names, in the same order
// as the struct's fields.
void addChooserRow(QBoxLayout *into, QWidget *parent, const Chooser &c, const char *branch, const char *search,
                   const char *searchButton, const char *store, const char *query)
{
    auto *row = new QHBoxLayout;
    c.branch = new ImageCombo(parent);
    c.branch->setObjectName(QString::fromLatin1(branch));
    c.search = new QLineEdit(parent);
    c.search->setObjectName(QString::fromLatin1(search));
    c.searchButton = newButton(QStringLiteral("검색"), searchButton, parent);
    c.store = new ImageCombo(parent);
    c.store->setObjectName(QString::fromLatin1(store));
    // Each call makes this button; no argument leaves it out.
    c.query = newButton(QStringLiteral("조회"), query, parent);
    QLabel *branchLabel = newLabel(QStringLiteral("총판"), parent);
    QLabel *searchLabel = newLabel(QStringLiteral("가맹점검색"), parent);
    QLabel *storeLabel = newLabel(QStringLiteral("가맹점"), parent);
    proc_SetCaptionLabel(branchLabel, c.branch);
    proc_SetCaptionLabel(searchLabel, c.search);
    proc_SetCaptionLabel(storeLabel, c.store);
    for (QWidget *w : std::initializer_list<QWidget *>{branchLabel, c.branch, searchLabel, c.search, c.searchButton,
                                                       storeLabel, c.store, c.query})
        row->addWidget(w);
    row->addStretch(1);
    into->addLayout(row);
}

// A page control in the screen's tab look, with its pages in order.
QTabWidget *newPageControl(const char *name, QWidget *parent,
                           std::initializer_list<std::tuple<QWidget *&, const char *, const char *>> pages)
{
    auto *tabs = new QTabWidget(parent);
    tabs->setObjectName(QString::fromLatin1(name));
    tabs->setStyleSheet(QStringLiteral("QTabBar::tab { height: 30px; width: 130px; }"));
    // Each tuple holds a reference to a page member, so this assignment sets the screen's pointer
    // although the tuple is const. The pages start without a parent, and addTab below gives them
    // to the tab widget, which then owns them.
    for (const auto &[page, pageName, caption] : pages) {
        page = new QWidget;
        page->setObjectName(QString::fromLatin1(pageName));
    }
    // The order of the list is the tab order, and code that tests or sets a tab index depends on
    // it. Captions are read as UTF-8 because they hold Korean text, while the object names are
    // plain ASCII.
    for (const auto &[page, pageName, caption] : pages)
        tabs->addTab(page, QString::fromUtf8(caption));
    return tabs;
}

} // namespace

namespace storeinfo_parts {

QPushButton *newButton(const QString &text, const char *name, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QLabel *newLabel(const QString &text, QWidget *parent)
{
    return new QLabel(text, parent);
}

QComboBox *newCombo(const char *name, const QString &accessName, QWidget *parent)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    proc_SetAccessName(c, accessName);
    return c;
}

// A read-only list of whole rows (row height 25, header 30).
GridView *newListGrid(const char *name, const QString &accessName, QWidget *parent,
                         std::initializer_list<std::pair<const char *, const char *>> columns)
{
    auto *g = new GridView(parent);
    g->setObjectName(QString::fromLatin1(name));
    // Column names are what the code later looks cells up by; captions are only shown and may be
    // empty, as for a column that is to be hidden.
    for (const auto &[column, caption] : columns)
        g->addColumn(QString::fromLatin1(column), QString::fromUtf8(caption));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setDataRowHeight(25);
    g->setHeaderHeight(30);
    proc_SetAccessName(g, accessName);
    return g;
}

QLineEdit *newAreaSearch(const char *name, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    proc_SetHint(e, QStringLiteral("지역검색"));
    return e;
}

// The caller supplies the first two address parts, and the others are taken from e. ADDR_5 is not
// written here, so a caller that needs it must set it itself. The record must already exist in the
// model.
void setPlaceCells(GridModel *m, int record, const TADDR_INFO &e, const QString &Addr1, const QString &Addr2)
{
    m->setValue(record, QStringLiteral("ADDR_1"), Addr1);
    m->setValue(record, QStringLiteral("ADDR_2"), Addr2);
    for (const auto &[column, value] : std::initializer_list<std::pair<const char *, const QString &>>{
             {"ADDR_3", e.ADDR_3}, {"ADDR_4", e.ADDR_4}, {"ADDR_6", e.ADDR_6}, {"ADDR_7", e.ADDR_7},
             {"ADDR_8", e.ADDR_8}, {"ADDR_9", e.ADDR_9}, {"ADDR_10", e.ADDR_10}, {"ADDR_11", e.ADDR_11},
             {"ADDR_12", e.ADDR_12}})
        m->setValue(record, QString::fromLatin1(column), value);
}

} // namespace storeinfo_parts

// Gives the trimmed search text, or an empty one when the edit holds only its own hint. With the
// hint "지역검색", both that text and a row of blanks come back empty, so the hint is not searched
// for. Edit must not be null.
QString func_SearchText(const QLineEdit *Edit)
{
    const QString text = Edit->text().trimmed();
    return text == Edit->placeholderText() ? QString() : text;
}

// Turns rows of block number and two coordinates into one text for the map, with commas inside a
// block and a bar between blocks. Rows (A,1,2), (A,3,4), (B,5,6) give "1,2,3,4|5,6". Only the
// previous row's block is compared, so a block's rows must stand together: the order A, B, A would
// give three shapes.
QString func_BlockPolygonText(const QString &ReqNum, const TReplyPages &Pages)
{
    QString text;
    // Kept outside the page callback, so a block whose rows run over a page boundary goes on as
    // one shape.
    QString lastBlock;
    // Needed beside lastBlock: without it the first row would get a separator in front, whatever
    // its block number is.
    bool first = true;
    // Counts the pages handed to the callback, so after an early stop it is also the index of the
    // page that ended the reading. After two good pages it is 2, and Pages.at(2) is the third
    // page, whose valid flag is tested below.
    qsizetype pagesRead = 0;
    const bool complete = func_ReadListPages(ReqNum, Pages, {}, [&](const TServerReply &page) {
        ++pagesRead;
        for (const QJsonValue &row : page.rows(1)) {
            const QString block = func_RowCol(row, 0);
            if (!first)
                text += block != lastBlock ? QLatin1Char('|') : QLatin1Char(',');
            text += func_RowCol(row, 1) + QLatin1Char(',') + func_RowCol(row, 2);
            lastBlock = block;
            first = false;
        }
    });
    // A refused page keeps the blocks before it; a page that cannot be read
    // leaves nothing trustworthy to draw.
    if (!complete && pagesRead < Pages.size() && !Pages.at(pagesRead).valid)
        return QString();
    return text;
}

TFRM_STOREINFO::TFRM_STOREINFO(QWidget *parent)
    : BoardScreen(QStringLiteral("FRM_STOREINFO"), QStringLiteral("내정보"), parent)
{
    // A plain child widget does not paint its own background, so without this the white set in the
    // palette would not be drawn.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    QFont f(QStringLiteral("굴림체"));
    // The size is in pixels like the grids' fixed row heights of 25 and 30, so the text keeps its
    // proportion to the rows.
    f.setPixelSize(16);
    setFont(f);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Sets the three page members, which the build methods below use as parents for their
    // controls, so this has to come first.
    CPC_STORE = newPageControl("CPC_STORE", this,
                               {{tbBlockAdmin, "tbBlockAdmin", "블록관리"},
                                {tbAddrName, "tbAddrName", "자주쓰는명칭"},
                                {cxTabSheet1, "cxTabSheet1", "배차제한관리"}});
    layout->addWidget(CPC_STORE);
    buildBlockTab();
    buildAddrNameTab();
    buildWkLimitTab();
    // Runs last because it fills and sorts controls that the build methods create. The signals are
    // connected by then, so filling a combo here can already call its change handler.
    FormCreate();
}

TFRM_STOREINFO::~TFRM_STOREINFO()
{
    // The popup belongs to this screen: the main window frees the screen at
    // the end, and the popup goes with it.
    delete FRM_STORE_BLOCK;
    // Cleared after the delete because func_BlockPopupForUse tests this pointer to decide whether
    // to make a new popup.
    FRM_STORE_BLOCK = nullptr;
    proc_FreePopup(FRM_GRP_MSG);
    delete FRM_WORD_ADDR;
    FRM_WORD_ADDR = nullptr;
    // Cleared only when it still names this screen, so that destroying one instance does not drop
    // the pointer to another.
    if (FRM_STOREINFO == this)
        FRM_STOREINFO = nullptr;
}

void TFRM_STOREINFO::buildBlockTab()
{
    auto *tab = new QVBoxLayout(tbBlockAdmin);
    // The braces bind this tab's members in the order of Chooser's fields, and the names after
    // them follow the same order; a swap would compile and mix up two controls of the same type.
    addChooserRow(tab, tbBlockAdmin,
                  {cbAdminBlockBR, edtBlockStSearch, btnAdminBlockStSearch, cbAdminBlockST, btnAdminBlockSearch},
                  "cbAdminBlockBR", "edtBlockStSearch", "btnAdminBlockStSearch",
                  "cbAdminBlockST", "btnAdminBlockSearch");

    auto *blockRow = new QHBoxLayout;
    edtBlockNm = new QLineEdit(tbBlockAdmin);
    edtBlockNm->setObjectName(QStringLiteral("edtBlockNm"));
    edtBlockPrice = new QLineEdit(tbBlockAdmin);
    edtBlockPrice->setObjectName(QStringLiteral("edtBlockPrice"));
    edtBlockPrice->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Both edits only show the clicked block. cxGridBlockMapListCellClick fills them, and
    // btnBlockModClick copies their text into the popup, where the values can be changed.
    edtBlockNm->setEnabled(false);
    edtBlockPrice->setEnabled(false);
    QLabel *nameLabel = newLabel(QStringLiteral("블록명"), tbBlockAdmin);
    QLabel *priceLabel = newLabel(QStringLiteral("금액"), tbBlockAdmin);
    proc_SetCaptionLabel(nameLabel, edtBlockNm);
    proc_SetCaptionLabel(priceLabel, edtBlockPrice);
    btnBlockAdd = newButton(QStringLiteral("추가"), "btnBlockAdd", tbBlockAdmin);
    btnBlockMod = newButton(QStringLiteral("수정"), "btnBlockMod", tbBlockAdmin);
    btnBlockDel = newButton(QStringLiteral("선택삭제"), "btnBlockDel", tbBlockAdmin);
    for (QWidget *w : std::initializer_list<QWidget *>{nameLabel, edtBlockNm, priceLabel, edtBlockPrice,
                                                       newLabel(QStringLiteral("원"), tbBlockAdmin), btnBlockAdd,
                                                       btnBlockMod, btnBlockDel})
        blockRow->addWidget(w);
    blockRow->addStretch(1);
    tab->addLayout(blockRow);

    auto *body = new QHBoxLayout;
    tab->addLayout(body, 1);
    auto *listSide = new QVBoxLayout;
    body->addLayout(listSide, 1);
    Chromium1 = func_NewBrowser(tbBlockAdmin);
    Chromium1->setObjectName(QStringLiteral("Chromium1"));
    proc_SetAccessName(Chromium1, QStringLiteral("블록 지도"));
    new PageFailPanel(Chromium1);
    // The list side was added with stretch 1 and the map gets 2, so the map takes about two thirds
    // of the width.
    body->addWidget(Chromium1, 2);

    cxGridBlockMapList = new GridView(tbBlockAdmin);
    cxGridBlockMapList->setObjectName(QStringLiteral("cxGridBlockMapList"));
    cxGridBlockMapList->addColumns(kBlockColumns);
    GridModel *m = cxGridBlockMapList->gridModel();
    const int price = m->columnIndex(QStringLiteral("GBM_BLOCK_BLOCK_PRICE"));
    // The cell keeps the number and only its shown text is formatted: 12000 appears as 12,000.
    // Reading value() gives the number, reading displayText() gives the text with the comma.
    m->setColumnFormat(price, QStringLiteral("#,##0"));
    m->setColumnAlignment(price, Qt::AlignRight | Qt::AlignVCenter);
    // The cells keep the codes and only the display is translated, so handlers compare with "1"
    // and "2" and not with the Korean texts. The same holds for the status column below.
    m->setColumnItems(m->columnIndex(QStringLiteral("GBM_BLOCK_BLOCK_PRICE_TYPE")),
                      {{QStringLiteral("1"), QStringLiteral("고정")}, {QStringLiteral("2"), QStringLiteral("추가")}});
    m->setColumnItems(m->columnIndex(QStringLiteral("GBM_BLOCK_STATUS_NM")),
                      {{QStringLiteral("1"), QStringLiteral("정상")}, {QStringLiteral("2"), QStringLiteral("정지")}});
    cxGridBlockMapList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGridBlockMapList->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGridBlockMapList->setDataRowHeight(25);
    cxGridBlockMapList->setHeaderHeight(30);
    cxGridBlockMapList->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    proc_SetAccessName(cxGridBlockMapList, QStringLiteral("블록목록"));
    listSide->addWidget(cxGridBlockMapList, 1);

    auto *orderRow = new QHBoxLayout;
    btnBlockViewF = newButton(QStringLiteral("처음"), "btnBlockViewF", tbBlockAdmin);
    btnBlockViewU = newButton(QStringLiteral("위"), "btnBlockViewU", tbBlockAdmin);
    btnBlockViewD = newButton(QStringLiteral("아래"), "btnBlockViewD", tbBlockAdmin);
    btnBlockViewL = newButton(QStringLiteral("마지막"), "btnBlockViewL", tbBlockAdmin);
    btnAdminBlockSetAllShow = newButton(QStringLiteral("설정블록 전체보기(정상)"), "btnAdminBlockSetAllShow", tbBlockAdmin);
    btnAdminBlockViewSave = newButton(QStringLiteral("우선순위저장"), "btnAdminBlockViewSave", tbBlockAdmin);
    for (QWidget *w : std::initializer_list<QWidget *>{btnBlockViewF, btnBlockViewU, btnBlockViewD, btnBlockViewL,
                                                       btnAdminBlockSetAllShow, btnAdminBlockViewSave})
        orderRow->addWidget(w);
    listSide->addLayout(orderRow);

    connect(cbAdminBlockBR, &ImageCombo::valueChanged, this, [this] { cbAdminBlockBRPropertiesChange(); });
    connect(cbAdminBlockST, &ImageCombo::valueChanged, this, [this] { cbAdminBlockSTPropertiesChange(); });
    connect(btnAdminBlockStSearch, &QPushButton::clicked, this, [this] { btnAdminBlockStSearchClick(); });
    connect(btnAdminBlockSearch, &QPushButton::clicked, this, [this] { btnAdminBlockSearchClick(); });
    connect(Chromium1, &Browser::loadEnd, this, [this] { Chromium1LoadEnd(); });
    connect(cxGridBlockMapList, &QAbstractItemView::clicked, this, [this] { cxGridBlockMapListCellClick(); });
    connect(btnBlockAdd, &QPushButton::clicked, this, [this] { btnBlockAddClick(); });
    connect(btnBlockMod, &QPushButton::clicked, this, [this] { btnBlockModClick(); });
    connect(btnBlockDel, &QPushButton::clicked, this, [this] { btnBlockDelClick(); });
    // The buttons get 1 for first, 2 for up, 3 for down and 4 for last, which is what
    // func_GridMoveFocus receives. The lambda copies the number; a reference would point to a
    // local that is gone by the time of the click.
    int tag = 1;
    for (QPushButton *b : {btnBlockViewF, btnBlockViewU, btnBlockViewD, btnBlockViewL}) {
        connect(b, &QPushButton::clicked, this, [this, tag] { btnBlockViewFClick(tag); });
        ++tag;
    }
    connect(btnAdminBlockSetAllShow, &QPushButton::clicked, this, [this] { btnAdminBlockSetAllShowClick(); });
    connect(btnAdminBlockViewSave, &QPushButton::clicked, this, [this] { btnAdminBlockViewSaveClick(); });
    // The filter lets Enter start the store search and, in the grid, act like a click on the
    // focused row.
    edtBlockStSearch->installEventFilter(this);
    cxGridBlockMapList->installEventFilter(this);
}

void TFRM_STOREINFO::buildAddrNameTab()
{
    auto *tab = new QVBoxLayout(tbAddrName);
    tab->setContentsMargins(0, 0, 0, 0);
    cxPageControl1 = newPageControl("cxPageControl1", tbAddrName,
                                    {{cxTabSheet3, "cxTabSheet3", "명칭관리"},
                                     {cxTabSheet7, "cxTabSheet7", "그룹관리"},
                                     {cxTabSheet5, "cxTabSheet5", "내가게명칭"}});
    tab->addWidget(cxPageControl1);
    auto *groups = new QVBoxLayout(cxTabSheet7);
    // Creates the group page's chooser controls before the page builders and the connects further
    // down, which need the members to be set.
    addChooserRow(groups, cxTabSheet7,
                  {cbAreaGrpBR, edtAreaGrpStSearch, btnAreaGrpStSearch, CCB_ADDR_GRP_ST, btnAreaGrpSearch},
                  "cbAreaGrpBR", "edtAreaGrpStSearch", "btnAreaGrpStSearch",
                  "CCB_ADDR_GRP_ST", "btnAreaGrpSearch");
    auto *names = new QVBoxLayout(cxTabSheet5);
    addChooserRow(names, cxTabSheet5,
                  {cbAreaNameBR, edtAreaNameStSearch, btnAreaNameStSearch, CCB_ADDR_ST, cxButton15},
                  "cbAreaNameBR", "edtAreaNameStSearch", "btnAreaNameStSearch",
                  "CCB_ADDR_ST", "cxButton15");
    buildWordsPage();
    buildGroupsPage();
    buildMyNamesPage();
    connect(cbAreaGrpBR, &ImageCombo::valueChanged, this, [this] { cbAreaGrpBRPropertiesChange(); });
    connect(cbAreaNameBR, &ImageCombo::valueChanged, this, [this] { cbAreaNameBRPropertiesChange(); });
    connect(btnAreaGrpStSearch, &QPushButton::clicked, this, [this] { btnAreaGrpStSearchClick(); });
    connect(btnAreaNameStSearch, &QPushButton::clicked, this, [this] { btnAreaNameStSearchClick(); });
    // Entering "그룹관리" shows the chosen store's groups.
    connect(cxPageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        // Index 1 is cxTabSheet7, the second page in the list passed to newPageControl above; a
        // change of that order must be followed here.
        if (index == 1)
            CCB_ADDR_GRP_STPropertiesChange();
    });
    // The name and word searches in this list must exist by now, so the loop has to stay after the
    // three page builders.
    for (QLineEdit *e : {edtAreaGrpStSearch, edtAreaNameStSearch, CTE_ADDR_NAME, CTE_ADDR_WORD_S2, CTE_ADDR_WORD_S3})
        e->installEventFilter(this);
}

void TFRM_STOREINFO::buildWkLimitTab()
{
    auto *tab = new QVBoxLayout(cxTabSheet1);
    addChooserRow(tab, cxTabSheet1,
                  {cbWkLimitBR, edtWkLimitStSearch, btnWkLimitStSearch, cbWkLimitST, btnWkLimitSearch},
                  "cbWkLimitBR", "edtWkLimitStSearch", "btnWkLimitStSearch",
                  "cbWkLimitST", "btnWkLimitSearch");
    cxGridWkLimitList = newListGrid("cxGridWkLimitList", QStringLiteral("배차제한 배송원"), cxTabSheet1,
                                       {{"WLL_ST_CODE", "가맹점코드"},
                                        {"WLL_ST_NAME", "가맹점명"},
                                        {"WLL_WK_NAME", "배송원명"},
                                        {"WLL_WK_CODE", "배송원코드"},
                                        {"WLL_WK_DVRY_TYPE_NAME", "배송그룹"},
                                        {"WLL_WK_WARN_CNT", "경고횟수"},
                                        {"WLL_WK_RSTR_CNT", "제한횟수"},
                                        {"WLL_WK_RSTR_STATUS", ""}});
    // A hidden column still holds its values in the model, so code can go on reading or filtering
    // by it.
    cxGridWkLimitList->setColumnVisible(QStringLiteral("WLL_ST_CODE"), false);
    cxGridWkLimitList->setColumnVisible(QStringLiteral("WLL_WK_RSTR_STATUS"), false);
    GridModel *riders = cxGridWkLimitList->gridModel();
    for (const char *count : {"WLL_WK_WARN_CNT", "WLL_WK_RSTR_CNT"})
        riders->setColumnFormat(riders->columnIndex(QString::fromLatin1(count)), QStringLiteral("0"));
    cxGridWkLimitHistory = newListGrid("cxGridWkLimitHistory", QStringLiteral("배차제한 이력"), cxTabSheet1,
                                          {{"WLH_LOG_DATE", "등록일시"},
                                           {"WLH_RSTR_TYPE", "상태"},
                                           {"WLH_PUT_USER_ID", "입력ID"},
                                           {"WLH_RSTR_MEMO", "사유"}});
    GridModel *history = cxGridWkLimitHistory->gridModel();
    // The history cells keep the codes "0", "1" and "2", and the grid shows these texts in their
    // place.
    history->setColumnItems(history->columnIndex(QStringLiteral("WLH_RSTR_TYPE")),
                            {{QStringLiteral("0"), QStringLiteral("없음")},
                             {QStringLiteral("1"), QStringLiteral("경고변경")},
                             {QStringLiteral("2"), QStringLiteral("제한변경")}});
    auto *buttons = new QHBoxLayout;
    btnWkLimitRSTR_0 = newButton(QStringLiteral("없음변경"), "btnWkLimitRSTR_0", cxTabSheet1);
    btnWkLimitRSTR_1 = newButton(QStringLiteral("경고변경"), "btnWkLimitRSTR_1", cxTabSheet1);
    buttons->addStretch(1);
    buttons->addWidget(btnWkLimitRSTR_0);
    buttons->addWidget(btnWkLimitRSTR_1);
    tab->addLayout(buttons);
    auto *grids = new QHBoxLayout;
    grids->addWidget(cxGridWkLimitList, 3);
    grids->addWidget(cxGridWkLimitHistory, 2);
    tab->addLayout(grids, 1);
    // Both buttons start hidden, so their handlers cannot be reached by a click until they are
    // shown.
    btnWkLimitRSTR_0->setVisible(false);
    btnWkLimitRSTR_1->setVisible(false);
    connect(btnWkLimitStSearch, &QPushButton::clicked, this, [this] { btnWkLimitStSearchClick(); });
    connect(cbWkLimitBR, &ImageCombo::valueChanged, this, [this] { cbWkLimitBRPropertiesChange(); });
    connect(cbWkLimitST, &ImageCombo::valueChanged, this, [this] { cbWkLimitSTPropertiesChange(); });
    // The branch code is read from the member at the moment of the click, not when the signal is
    // connected, so the query uses the branch recorded last.
    connect(btnWkLimitSearch, &QPushButton::clicked, this, [this] { proc_LoadWorkerLimits(FS_WK_LIMIT_BR_CODE); });
    // One handler serves both buttons, and the number tells it which change is wanted: 0 for none,
    // 1 for a warning.
    connect(btnWkLimitRSTR_0, &QPushButton::clicked, this, [this] { btnWkLimitRSTRClick(0); });
    connect(btnWkLimitRSTR_1, &QPushButton::clicked, this, [this] { btnWkLimitRSTRClick(1); });
    // A click, or the keyboard's way to a row (Enter), picks the rider.
    connect(cxGridWkLimitList, &QAbstractItemView::clicked, this, [this] { cxGridWkLimitListCellClick(); });
    cxGridWkLimitList->installEventFilter(this);
    edtWkLimitStSearch->installEventFilter(this);
}

void TFRM_STOREINFO::FormCreate()
{
    BoardScreen::FormCreate();
    // The rider list's store condition lives in its own sub-list, so that
    // changing it leaves any other condition of the filter alone.
    FFilterWkListST = GridCriteriaList{};
    GridCriteriaList riderFilter;
    riderFilter.lists.append(FFilterWkListST);
    // The criteria go in before any rider is loaded, with an empty store list that sets no
    // condition yet.
    cxGridWkLimitList->setCriteria(riderFilter);
    cxGridWkLimitList->sortByText(QStringLiteral("WLL_ST_NAME"), Qt::AscendingOrder);
    cxGridWkLimitHistory->sortByText(QStringLiteral("WLH_LOG_DATE"), Qt::DescendingOrder);
    // The store combos are filled below without loading anything.
    const QList<ImageCombo *> guarded{cbAdminBlockST, CCB_ADDR_GRP_ST, CCB_ADDR_ST, cbWkLimitST};
    // While Tag is 1, cbAdminBlockSTPropertiesChange records the store code but returns before it
    // asks the server for blocks. Without this, filling the combos would start a list request
    // while the screen is still being set up.
    for (ImageCombo *c : guarded)
        c->Tag = 1;
    Chromium1->loadUrl(gsUrlPolygonView);
    // The branch combos are not in the guarded list, so their change handlers can still run here,
    // recording the branch and filling the store combo that belongs to it.
    for (ImageCombo *c : {cbAdminBlockBR, cbAreaNameBR, cbAreaGrpBR, cbWkLimitBR})
        proc_SetHdBranchCombo(c, QString());
    // Released only after all four branch combos are filled, since each of those fills can change
    // a store combo in turn.
    for (ImageCombo *c : guarded)
        c->Tag = 0;
    FGroups.clear();
    FSGRP_SELECT_GRP_NO.clear();
    FIGRP_SELECT_GRP_ROW = -1;
    FBGRP_SELECT_ROLLBACK = false;
    proc_SetAddrCombo(0, QString(), CCB_ADDR1);
    proc_SetAddrCombo(0, QString(), CCB_WORD_ADDR1);
    CPC_STORE->setCurrentIndex(0);
    cxPageControl1->setCurrentIndex(0);
}

bool TFRM_STOREINFO::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = qobject_cast<QLineEdit *>(watched);
    // The leading test of edit matters: for a watched grid the cast gives null, which would
    // otherwise equal a search member that is not set yet.
    const bool areaSearch = edit && (edit == CTE_ADDR_NAME || edit == CTE_ADDR_WORD_S2 || edit == CTE_ADDR_WORD_S3);
    if (event->type() == QEvent::FocusIn && areaSearch) {
        // Text equal to the hint is removed on entry, so the user does not type behind it.
        // func_SearchText applies the same comparison when the text is read.
        if (edit->text() == edit->placeholderText())
            edit->clear();
    } else if (event->type() == QEvent::FocusOut && areaSearch) {
        // Blanks only: empty again, so the hint shows.
        if (edit->text().trimmed().isEmpty())
            edit->clear();
    } else if (event->type() == QEvent::KeyRelease) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Return is the main key and Enter the one on the number pad; both are accepted.
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter) {
            // Each search edit starts its own search, and the two grids run the same handler as a
            // mouse click, so a block or rider can be picked without a mouse.
            if (watched == edtBlockStSearch)
                btnAdminBlockStSearchClick();
            else if (watched == edtAreaGrpStSearch)
                btnAreaGrpStSearchClick();
            else if (watched == edtAreaNameStSearch)
                btnAreaNameStSearchClick();
            else if (watched == edtWkLimitStSearch)
                btnWkLimitStSearchClick();
            else if (watched == cxGridBlockMapList)
                cxGridBlockMapListCellClick();
            else if (watched == cxGridWkLimitList)
                cxGridWkLimitListCellClick();
            else if (watched == CTE_ADDR_WORD_S3)
                proc_AddrTreeSearch();
            else if (watched == CTE_ADDR_WORD_S2)
                proc_AddrTreeSearchGrp();
            else if (watched == CTE_ADDR_NAME)
                proc_Word_Addr_List();
        }
    }
    // The event goes on to the base class in every case, so the handling above is added to the
    // widget's own behaviour and does not replace it.
    return BoardScreen::eventFilter(watched, event);
}

// ---- choosers -------------------------------------------------------------------------------

void TFRM_STOREINFO::cbAdminBlockBRPropertiesChange()
{
    FSBLOCK_SELECT_BR_CODE = cbAdminBlockBR->value();
    // The store, block and map centre belong to the old branch. They are cleared before the refill
    // because filling the store combo can run the store handler, which sets them for the new
    // store; clearing afterwards would wipe those values.
    FSBLOCK_SELECT_ST_CODE.clear();
    FSBLOCK_SELECT_BLOCK_NO.clear();
    FSBLOCK_SELECT_BLOCK_CENTER_X.clear();
    FSBLOCK_SELECT_BLOCK_CENTER_Y.clear();
    proc_SetStoreCombo(cbAdminBlockST, FSBLOCK_SELECT_BR_CODE, QString());
}

void TFRM_STOREINFO::cbAreaGrpBRPropertiesChange()
{
    // Stops the setValue call below from entering this handler a second time while it puts the old
    // branch back.
    if (cbAreaGrpBR->Tag == 1)
        return;
    // A refusal undoes the choice: the combo has already changed, so it is set back to
    // FSAREAGRP_SELECT_BR_CODE. That member is updated only once the check has passed, so it still
    // names the branch whose groups are shown.
    if (!func_GrpChangeCheck()) {
        // The groups shown stay those of the branch shown.
        cbAreaGrpBR->Tag = 1;
        cbAreaGrpBR->setValue(FSAREAGRP_SELECT_BR_CODE);
        cbAreaGrpBR->Tag = 0;
        FBGRP_SELECT_ROLLBACK = false;
        return;
    }
    FSAREAGRP_SELECT_BR_CODE = cbAreaGrpBR->value();
    refillGroupStores(QString());
}

void TFRM_STOREINFO::cbAreaNameBRPropertiesChange()
{
    FSAREA_SELECT_BR_CODE = cbAreaNameBR->value();
    proc_SetStoreCombo(CCB_ADDR_ST, FSAREA_SELECT_BR_CODE, QString());
}

void TFRM_STOREINFO::btnAdminBlockStSearchClick()
{
    // Narrows the store combo within the current branch. A blank search makes the same call as a
    // branch change, so it brings back the branch's full choice.
    proc_SetStoreCombo(cbAdminBlockST, FSBLOCK_SELECT_BR_CODE, edtBlockStSearch->text().trimmed());
}

void TFRM_STOREINFO::btnAreaGrpStSearchClick()
{
    // Asked before the refill, because another set of stores can change the chosen store and with
    // it the groups shown. Nothing has been altered yet, so a refusal needs no combo put back.
    if (!func_GrpChangeCheck()) {
        FBGRP_SELECT_ROLLBACK = false;
        return;
    }
    refillGroupStores(edtAreaGrpStSearch->text().trimmed());
}

void TFRM_STOREINFO::btnAreaNameStSearchClick()
{
    // The refill could change the store behind an open entry window, so the search waits until
    // that window is closed.
    if (FRM_GRP_MSG && FRM_GRP_MSG->isVisible()) {
        func_ShowMsg(QStringLiteral("입력 창이 열려있어 변경할 수 없습니다."), kI);
        return;
    }
    proc_SetStoreCombo(CCB_ADDR_ST, FSAREA_SELECT_BR_CODE, edtAreaNameStSearch->text().trimmed());
}

void TFRM_STOREINFO::btnWkLimitStSearchClick()
{
    proc_SetStoreCombo(cbWkLimitST, cbWkLimitBR->value(), edtWkLimitStSearch->text().trimmed());
}

// ---- block list -----------------------------------------------------------------------------

void TFRM_STOREINFO::setMapCenter(const QString &Lat, const QString &Lng)
{
    // Takes the latitude first, while the members are named the other way round: _X holds the
    // longitude and _Y the latitude. Callers therefore pass Y and then X.
    Chromium1->callFunction(QStringLiteral("setMapCenter"), {Lat, Lng, QString()});
}

// Runs when the store combo changes, and is also called directly to reload after a delete or a
// saved order. It resets the chosen block and the order flag, recentres the map and loads the
// list.
void TFRM_STOREINFO::cbAdminBlockSTPropertiesChange()
{
    // Recorded before the Tag test, so the code follows the combo even while a fill holds back the
    // rest.
    FSBLOCK_SELECT_ST_CODE = cbAdminBlockST->value();
    if (cbAdminBlockST->Tag == 1)
        return;
    // The position in gslStCode is used as an index into gStList, so the two lists must run in the
    // same order. The second test covers a gStList that is shorter, and an unknown code gives -1.
    const qsizetype i = gslStCode.indexOf(FSBLOCK_SELECT_ST_CODE);
    if (i < 0 || i >= gStList.size())
        return;
    // The list about to be loaded comes in the server's order, so an order moved by hand but not
    // saved no longer applies and its mark goes too.
    FBBLOCK_VIEW_ORDER = false;
    proc_MarkUnsaved(btnAdminBlockViewSave, false);
    FSBLOCK_SELECT_BLOCK_NO.clear();
    FSBLOCK_SELECT_BLOCK_CENTER_X = gStList.at(i).ST_LNG_X.str();
    FSBLOCK_SELECT_BLOCK_CENTER_Y = gStList.at(i).ST_LAT_Y.str();
    if (!FSBLOCK_SELECT_BLOCK_CENTER_X.isEmpty() && !FSBLOCK_SELECT_BLOCK_CENTER_Y.isEmpty())
        setMapCenter(FSBLOCK_SELECT_BLOCK_CENTER_Y, FSBLOCK_SELECT_BLOCK_CENTER_X);
    edtBlockNm->clear();
    edtBlockPrice->clear();
    proc_GetStoreBlockList(FSBLOCK_SELECT_ST_CODE);
}

void TFRM_STOREINFO::btnAdminBlockSearchClick()
{
    // Reloads the list alone; the map centre, the chosen block number and the two edits stay as
    // they are.
    proc_GetStoreBlockList(FSBLOCK_SELECT_ST_CODE);
}

void TFRM_STOREINFO::Chromium1LoadEnd()
{
    // The page's script functions exist only once it has loaded, so the centre of the store chosen
    // by then is sent at this point.
    setMapCenter(FSBLOCK_SELECT_BLOCK_CENTER_Y, FSBLOCK_SELECT_BLOCK_CENTER_X);
}

void TFRM_STOREINFO::proc_GetStoreBlockList(const QString &sStCode)
{
    const TReplyPages pages = func_SendRecvReplies(gTcpClient, kBlockListReq, QStringLiteral("ADM1"),
                                                   func_JoinVal({sStCode}), QStringLiteral("3000"), 30000);
    GridModel *m = cxGridBlockMapList->gridModel();
    m->beginUpdate();
    // Clearing is handed over as a callback and not done beforehand, so the old rows stay until
    // the reader calls it. The surrounding beginUpdate and endUpdate must stay paired.
    func_ReadListPages(kBlockListReq, pages, [m] { m->clearRecords(); }, [m](const TServerReply &page) {
        for (const QJsonValue &row : page.rows(1)) {
            const int r = m->appendRecord();
            // The same code goes into two columns: GBM_BLOCK_STATUS for the handlers to read, and
            // GBM_BLOCK_STATUS_NM for the grid to show as text.
            const QString state = func_RowCol(row, 3);
            m->setValue(r, QStringLiteral("GBM_BLOCK_STATUS"), state);
            m->setValue(r, QStringLiteral("GBM_BLOCK_STATUS_NM"), state);
            m->setValue(r, QStringLiteral("GBM_BLOCK_NM"), func_RowCol(row, 1));
            m->setValue(r, QStringLiteral("GBM_BLOCK_NO"), func_RowCol(row, 0));
            m->setValue(r, QStringLiteral("GBM_BLOCK_ST_CODE"), func_RowCol(row, 2));
            // Stored as a 64-bit number and not as text, so that the column format applies and
            // btnBlockDelClick can read it back with toLongLong.
            m->setValue(r, QStringLiteral("GBM_BLOCK_BLOCK_PRICE"),
                        QVariant::fromValue<qint64>(func_MoneyOr0(func_RowCol(row, 4))));
            m->setValue(r, QStringLiteral("GBM_BLOCK_BLOCK_PRICE_TYPE"), func_RowCol(row, 6));
        }
    });
    m->endUpdate();
}

// Leaves the block's points in FSBLOCK_SELECT_PLOYGON_XY as one comma-separated text: rows with
// 10,20 and 30,40 give "10,20,30,40". This is the form func_BlockPolygonText gives for a single
// block, so both can go to addDrawPolygon. With no reply page the closing assignment is skipped,
// so the caller empties the member first.
void TFRM_STOREINFO::proc_GetStoreBlockListXY(const QString &sBlockNo)
{
    const TReplyPages pages = func_SendRecvReplies(gTcpClient, kBlockPointsReq, QStringLiteral("ADM1"),
                                                   func_JoinVal({sBlockNo}), QStringLiteral("3000"), 30000);
    QStringList values;
    func_ReadListPages(kBlockPointsReq, pages, [this] { FSBLOCK_SELECT_PLOYGON_XY.clear(); },
                       [&values](const TServerReply &page) {
                           for (const QJsonValue &row : page.rows(1))
                               values << func_RowCol(row, 1) << func_RowCol(row, 2);
                       });
    // A failed page ends the reading; the points before it still count.
    if (!pages.isEmpty())
        FSBLOCK_SELECT_PLOYGON_XY = values.join(QLatin1Char(','));
}

// Waits for the replies and gives the shapes of the store's blocks in one text, empty when nothing
// could be read.
QString TFRM_STOREINFO::func_LoadAllBlockPolygons(const QString &sStCode)
{
    const TReplyPages pages = func_SendRecvReplies(gTcpClient, kAllBlocksReq, QStringLiteral("ADM1"),
                                                   func_JoinVal({sStCode}), QStringLiteral("3000"), 30000);
    return func_BlockPolygonText(kAllBlocksReq, pages);
}

// Finds a block's record in the model by its number and gives -1 when it is not listed. The result
// is a model record, not a position on screen, so it fits value() directly whatever the shown
// order is.
int TFRM_STOREINFO::func_BlockRecord(const QString &BlockNo) const
{
    if (BlockNo.isEmpty())
        return -1;
    // A store's blocks are a handful of rows.
    const GridModel *m = cxGridBlockMapList->gridModel();
    const int column = m->columnIndex(QStringLiteral("GBM_BLOCK_NO"));
    for (int r = 0; r < m->recordCount(); ++r)
        if (m->value(r, column).toString() == BlockNo)
            return r;
    return -1;
}

void TFRM_STOREINFO::cxGridBlockMapListCellClick()
{
    // A click or Enter with no focused row, as in an empty list, gives a negative record and
    // changes nothing.
    const int r = cxGridBlockMapList->focusedRecord();
    if (r < 0)
        return;
    const GridModel *m = cxGridBlockMapList->gridModel();
    edtBlockNm->setText(m->value(r, QStringLiteral("GBM_BLOCK_NM")).toString());
    // Takes the text as displayed, so 12000 arrives as "12,000", and btnBlockModClick passes it on
    // to the popup in that form.
    edtBlockPrice->setText(m->displayText(r, m->columnIndex(QStringLiteral("GBM_BLOCK_BLOCK_PRICE"))));
    FSBLOCK_SELECT_BLOCK_NO = m->value(r, QStringLiteral("GBM_BLOCK_NO")).toString();
    // Emptied before the request because a request without replies sets no new points; otherwise
    // the previous block's shape would be drawn for this one and handed to the popup.
    FSBLOCK_SELECT_PLOYGON_XY.clear();
    FSBLOCK_SELECT_PRICE_TYPE = m->value(r, QStringLiteral("GBM_BLOCK_BLOCK_PRICE_TYPE")).toString();
    proc_GetStoreBlockListXY(FSBLOCK_SELECT_BLOCK_NO);
    if (!FSBLOCK_SELECT_PLOYGON_XY.isEmpty())
        Chromium1->callFunction(QStringLiteral("addDrawPolygon"), {FSBLOCK_SELECT_PLOYGON_XY});
}

// Tells the user when no store is chosen, so that callers only have to return on false.
bool TFRM_STOREINFO::func_StoreChosen() const
{
    if (FSBLOCK_SELECT_ST_CODE.isEmpty()) {
        func_ShowMsg(kNoStore, kI);
        return false;
    }
    return true;
}

// Gives the popup cleared and loaded with the current store, or null when it is already open. The
// user has been told by then, so callers return without a message of their own. BlockNo is empty
// for a new block.
TFRM_STORE_BLOCK *TFRM_STOREINFO::func_BlockPopupForUse(const QString &BlockNo)
{
    // Preparing the popup again would reload its page and lose what is being drawn.
    if (FRM_STORE_BLOCK && FRM_STORE_BLOCK->isVisible()) {
        func_ShowMsg(kBlockPopupOpen, kI);
        return nullptr;
    }
    // Made at first use and then kept for later openings, so anything set on it lasts until it is
    // set again. The screen's destructor frees it.
    if (!FRM_STORE_BLOCK)
        FRM_STORE_BLOCK = new TFRM_STORE_BLOCK;
    TFRM_STORE_BLOCK *popup = FRM_STORE_BLOCK;
    // Has to come before the assignments below and before the callers' own settings, which it
    // could otherwise wipe.
    popup->proc_SetClear();
    popup->FS_STBLOCK_BR_CODE = FSBLOCK_SELECT_BR_CODE;
    popup->FS_STBLOCK_ST_CODE = FSBLOCK_SELECT_ST_CODE;
    popup->FS_STBLOCK_BLOCK_NO = BlockNo;
    popup->FS_STBLOCK_BASE_X = FSBLOCK_SELECT_BLOCK_CENTER_X;
    popup->FS_STBLOCK_BASE_Y = FSBLOCK_SELECT_BLOCK_CENTER_Y;
    return popup;
}

void TFRM_STOREINFO::btnBlockAddClick()
{
    if (!func_StoreChosen())
        return;
    TFRM_STORE_BLOCK *popup = func_BlockPopupForUse(QString());
    if (!popup)
        return;
    popup->edtBlockNm->clear();
    popup->edtBlockPrice->setText(QStringLiteral("0"));
    // A new block cannot be deleted. The popup is reused, so btnBlockModClick has to show this
    // choice again.
    popup->radStBlockStatusDelete->setVisible(false);
    popup->proc_Show(this);
}

void TFRM_STOREINFO::btnBlockModClick()
{
    if (!func_StoreChosen())
        return;
    // Every value comes from the clicked block's row, wherever the focus went since.
    const int r = func_BlockRecord(FSBLOCK_SELECT_BLOCK_NO);
    if (r < 0)
        return;
    TFRM_STORE_BLOCK *popup = func_BlockPopupForUse(FSBLOCK_SELECT_BLOCK_NO);
    if (!popup)
        return;
    // The points and price type were stored by the last row click, as was the number used to find
    // the row, so they describe the same block.
    popup->FS_STBLOCK_POLYGON_XY = FSBLOCK_SELECT_PLOYGON_XY;
    popup->FS_STBLOCK_PRICE_TYPE = FSBLOCK_SELECT_PRICE_TYPE;
    popup->edtBlockNm->setText(edtBlockNm->text());
    popup->edtBlockPrice->setText(edtBlockPrice->text());
    // Only "2" and "0" choose a button here; with another status the choice stays as proc_SetClear
    // left it.
    const QString state = cxGridBlockMapList->gridModel()->value(r, QStringLiteral("GBM_BLOCK_STATUS")).toString();
    if (state == QLatin1String("2"))
        popup->radStBlockStatusStop->setChecked(true);
    else if (state == QLatin1String("0"))
        popup->radStBlockStatusDelete->setChecked(true);
    // Type "1" is the fixed price; any other value, an empty one included, selects the added
    // price.
    if (FSBLOCK_SELECT_PRICE_TYPE == QLatin1String("1"))
        popup->radBlockPriceTypeStatic->setChecked(true);
    else
        popup->radBlockPriceTypeAdd->setChecked(true);
    popup->radStBlockStatusDelete->setVisible(true);
    popup->proc_Show(this);
}

void TFRM_STOREINFO::btnBlockDelClick()
{
    if (!func_StoreChosen())
        return;
    // The block is looked up by the number stored at the last click, not by the focused row. With
    // nothing clicked since the store was chosen, the number is empty and the method ends here.
    const int r = func_BlockRecord(FSBLOCK_SELECT_BLOCK_NO);
    if (r < 0)
        return;
    const GridModel *m = cxGridBlockMapList->gridModel();
    // A delete is sent as a block save with status "0", together with the block's present name,
    // price and price type. The price is the stored number, so it goes out as 12000 and not as
    // 12,000.
    const QString val = func_JoinVal({FSBLOCK_SELECT_ST_CODE, QStringLiteral("0"), FSBLOCK_SELECT_BLOCK_NO,
                                      m->value(r, QStringLiteral("GBM_BLOCK_NM")).toString(),
                                      QString::number(m->value(r, QStringLiteral("GBM_BLOCK_BLOCK_PRICE")).toLongLong()),
                                      m->value(r, QStringLiteral("GBM_BLOCK_BLOCK_PRICE_TYPE")).toString(),
                                      gUserInfo.ID});
    QString outVal;
    // Starts as NotSent, so only an outcome reported as Lost triggers the reload after a failure.
    TSendOutcome outcome = TSendOutcome::NotSent;
    if (!func_SendBlockSave(val, btnBlockDel, outVal, QStringLiteral("블럭 삭제"), &outcome)) {
        // A lost delete may stand: the list shows what the server holds.
        if (outcome == TSendOutcome::Lost)
            cbAdminBlockSTPropertiesChange();
        return;
    }
    // Reloads before the message, so the list is current when the user reads it. The handler also
    // empties the chosen block number, so a second press does not send the same delete again.
    cbAdminBlockSTPropertiesChange();
    func_ShowMsg(gLanText[42], kI);
}

void TFRM_STOREINFO::btnBlockViewFClick(int Tag)
{
    // The flag is raised only when func_GridMoveFocus reports a move, so pressing up on the first
    // row need not leave an order to save.
    if (func_GridMoveFocus(cxGridBlockMapList, Tag))
        FBBLOCK_VIEW_ORDER = true;
}

void TFRM_STOREINFO::btnAdminBlockSetAllShowClick()
{
    const QString polygons = func_LoadAllBlockPolygons(FSBLOCK_SELECT_ST_CODE);
    // An empty text means there are no points to draw, so the map is left as it is.
    if (polygons.isEmpty()) {
        func_ShowMsg(QStringLiteral("블럭 전체 정보를 불러오는데 실패했습니다."), kI);
        return;
    }
    // The text may hold several shapes separated by bars; the same page function also draws the
    // single shape of a clicked block.
    Chromium1->callFunction(QStringLiteral("addDrawPolygon"), {polygons});
}

void TFRM_STOREINFO::btnAdminBlockViewSaveClick()
{
    // Without a move since the last load there is nothing to send, and the button does nothing.
    if (!FBBLOCK_VIEW_ORDER)
        return;
    QStringList fields;
    const GridModel *m = cxGridBlockMapList->gridModel();
    const int rows = cxGridBlockMapList->rowCountShown();
    // Walks the rows as shown and turns each into its model record, because the order on screen is
    // what is being saved. Each block adds its number, its position from 0 and the user ID: blocks
    // 7 and 3 give 7, 0, ID, 3, 1, ID, sent with a row count of 2.
    for (int row = 0; row < rows; ++row)
        fields << m->value(cxGridBlockMapList->rowRecord(row), QStringLiteral("GBM_BLOCK_NO")).toString()
               << QString::number(row) << gUserInfo.ID;
    const QString val = func_JoinVal(fields);
    TServerReply rep;
    TSendOutcome outcome = TSendOutcome::NotSent;
    {
        // The inner braces end the busy object's life once the reply is in, so it is gone before
        // the messages below open.
        const ButtonBusy busy(btnAdminBlockViewSave);
        func_SendRecv(gTcpClient, kBlockOrderReq, QStringLiteral("CMM1"), val, QString::number(rows),
                      QStringLiteral("3"), 30000, rep, nullptr, &outcome);
    }
    // No readable reply came. If the send was lost, the server may already hold the new order, so
    // the user is told that the result is unknown and not that the save failed.
    if (!rep.valid) {
        proc_WriteLog(kBlockOrderReq + QLatin1Char(' ') + val + QStringLiteral(" ERR[NO RESULT]"));
        // The order shown stays as the user set it, marked, for the next "저장".
        if (outcome == TSendOutcome::Lost) {
            proc_MarkUnsaved(btnAdminBlockViewSave, true);
            proc_TellSaveUnknown(QStringLiteral("블럭 순서 저장"));
        } else {
            func_ShowMsg(gLanText[43], kI);
        }
        return;
    }
    // The server answered but refused. FBBLOCK_VIEW_ORDER stays set, so the same order can be sent
    // again with another press.
    if (!rep.isSuccess()) {
        func_ShowMsg(gLanText[0] + QStringLiteral("\r\n") + rep.outCode() + QLatin1Char(':') + rep.outMsg(), kI);
        return;
    }
    proc_MarkUnsaved(btnAdminBlockViewSave, false);
    // Loads the list again as the server now holds it, and resets FBBLOCK_VIEW_ORDER on the way.
    cbAdminBlockSTPropertiesChange();
}
