#include "orders/ORDU.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QJsonArray>
#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QCloseEvent>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <utility>

#include "foundation/Clock.h"
#include "foundation/IniFile.h"
#include "foundation/OrderCodes.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "foundation/uTcpClient.h"
#include "foundation/ugnl2.h"
#include "login/CONFIGU.h"
#include "main/MainLoads.h"
#include "main/MainU.h"
#include "orders/BoardFeeds.h"
#include "orders/ARTICLEU.h"
#include "orders/ORD_OLDU.h"
#include "orders/ORD_WORKU.h"
#include "orders/WORK_DVRY_SETU.h"
#include "orders/OrderRow.h"
#include "widgets/AccessName.h"
#include "widgets/ActivityIndicator.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"
#include "widgets/WidgetFillers.h"

TFRM_ORD *FRM_ORD = nullptr;

namespace {

// Fields of a ticker line of the main window's notices: its text, then the notice's number.
namespace NoticeLineField {
enum : int { Text = 0, Number = 1 };
} // namespace NoticeLineField

// Default widths of the first positions when the settings hold none.
const int kDefaultWidths[] = {54, 57, 100, 66, 64, 64, 94, 78, 89, 81, 123, 62, 156, 62, 77, 87, 84, 77, 79, 84, 82,
                              87, 96, 91, 85, 106, 118, 113, 96, 84, 113, 69, 64, 89, 64, 64, 90, 70, 64, 110, 90};

using ItemList = QList<GridModel::Item>;

ItemList items(std::initializer_list<std::pair<const char *, const char *>> list)
{
    ItemList out;
    for (const auto &[value, text] : list)
        out.append({QString::fromLatin1(value), QString::fromUtf8(text)});
    return out;
}

// The same for values that are named codes (OrderState, OrderKind).
ItemList codeItems(std::initializer_list<std::pair<QLatin1String, const char *>> list)
{
    ItemList out;
    for (const auto &[value, text] : list)
        out.append({QString(value), QString::fromUtf8(text)});
    return out;
}

// How much wider the order lists' texts run at Font than at the lists' default
// size ("글자크기" 10), for which the default widths are made.
qreal widthScale(const QFont &font)
{
    QFont base = font;
    base.setPointSize(10);
    const QString sample = QStringLiteral("배송원도착시간 0.000Km 12:34 30,000");
    const qreal baseWidth = QFontMetricsF(base).horizontalAdvance(sample);
    return baseWidth > 0 ? QFontMetricsF(font).horizontalAdvance(sample) / baseWidth : 1.0;
}

} // namespace

int func_OrderColumnDesignWidth(int column)
{
    if (column == OrdCol::CHK)
        return 25;
    // The first columns in design order have the widths of the default table;
    // the rest are sized to their caption, within reason.
    if (column >= 0 && column < int(std::size(kDefaultWidths)))
        return kDefaultWidths[column];
    const int letters = column >= 0 && column < OrdCol::Count
                            ? int(QString::fromUtf8(kOrderColumns.at(column).caption).size())
                            : 0;
    return std::clamp(14 * letters + 12, 64, 160);
}

GridView *func_MakeOrderGrid(QWidget *parent, const QString &prefix, const char *objectName)
{
    auto *grid = new GridView(parent);
    grid->setObjectName(QString::fromLatin1(objectName));
    GridModel *model = grid->gridModel();
    grid->horizontalHeader()->setMinimumSectionSize(16);
    for (int c = 0; c < OrdCol::Count; ++c) {
        const TOrderColumnDef &def = kOrderColumns.at(c);
        grid->addColumn(func_OrderColumnName(prefix, c), QString::fromUtf8(def.caption));
        model->setColumnInternal(c, def.internal);
        grid->setColumnWidth(c, func_OrderColumnDesignWidth(c));
        // The check column's visibility is the layout's (and the login's) to decide.
        if (def.internal && c != OrdCol::CHK)
            grid->setColumnHidden(c, true);
    }
    model->setColumnCheck(OrdCol::CHK, true);
    // The tick column's header is blank, not its field name: the column stays as narrow as its box.
    model->setColumnCaption(OrdCol::CHK, QString());
    model->setColumnItems(OrdCol::STATUS_CD,
                          codeItems({{OrderState::Accepted, "접수"}, {OrderState::Requested, "요청"},
                                     {OrderState::Assigned, "배차"}, {OrderState::PickedUp, "출발"},
                                     {OrderState::Completed, "완료"}, {OrderState::Cancelled, "취소"},
                                     {OrderState::Inquiry, "문의"}, {OrderState::Waiting, "대기"},
                                     {OrderState::GoodsCompleted, "상품완료"}}));
    model->setColumnItems(OrdCol::TAKEOUT_YN, items({{"N", "배달"}, {"Y", "테이크아웃"}}));
    model->setColumnItems(OrdCol::XY_ACC_TYPE, items({{"1", "높음"}, {"2", "중간"}, {"3", "낮음"}}));
    model->setColumnItems(OrdCol::TYPE_CD, codeItems({{OrderKind::Delivery, "주문+내그룹"},
                                                      {OrderKind::Takeout, "주문+타그룹"},
                                                      {OrderKind::OtherShop, "타그룹"}}));
    model->setColumnItems(OrdCol::TRAN_TYPE,
                          items({{"11", "신용승인"}, {"12", "승인취소"}, {"21", "현금영수증"}, {"22", "영수증취소"}}));
    model->setColumnItems(OrdCol::MNG_TYPE,
                          items({{"1", "내그룹(미공유)"}, {"2", "타그룹(공유)"}, {"3", "타소속"}}));
    // Shown as a picture only.
    model->setColumnItems(OrdCol::WK_INOUT, items({{"2", ""}}));
    model->setColumnFormat(OrdCol::TODAY_ALL_NO, QStringLiteral(",0"));
    model->setColumnCurr4(OrdCol::DISTANCE, true);
    model->setColumnFormat(OrdCol::DISTANCE, QStringLiteral("0.000Km"));
    for (int c : {OrdCol::DVRY_AMT, OrdCol::ORD_AMT, OrdCol::DISCOUNT_AMT, OrdCol::SRV_AMT, OrdCol::PAY_MILEAGE,
                  OrdCol::PAY_AMT, OrdCol::EX_CHARGE, OrdCol::MNG_FEE}) {
        model->setColumnFormat(c, QStringLiteral(",0"));
        grid->setColumnFooterSum(func_OrderColumnName(prefix, c), QStringLiteral(",0"));
    }
    // The footer's text slot under the destination.
    grid->setColumnFooterText(func_OrderColumnName(prefix, OrdCol::ADDR4), QString());
    grid->setDataRowHeight(25);
    grid->setHeaderHeight(30);
    grid->fitColumnsToCaptions();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The newest order first.
    grid->sortByText(func_OrderColumnName(prefix, OrdCol::ORD_NO2), Qt::DescendingOrder);
    return grid;
}

QPushButton *func_MakeBoardButton(QWidget *parent, QHBoxLayout *row, const char *objectName, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(objectName));
    row->addWidget(b);
    return b;
}

QPushButton *func_MakeStateButton(QWidget *parent, QHBoxLayout *row, const char *name, const QString &caption, int tag,
                                  const char *labelName, QLabel *&label)
{
    auto *column = new QVBoxLayout;
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setCheckable(true);
    button->setProperty("Tag", tag);
    column->addWidget(button);
    label = new QLabel(QStringLiteral("0"), parent);
    label->setObjectName(QString::fromLatin1(labelName));
    label->setProperty("Tag", tag);
    label->setAutoFillBackground(true);
    label->setMinimumWidth(70);
    label->setAlignment(Qt::AlignCenter);
    label->setAccessibleName(caption);
    column->addWidget(label);
    row->addLayout(column);
    return button;
}

QLineEdit *func_MakeSearchEdit(QWidget *parent, QHBoxLayout *row, const char *name, const QString &hint)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    // The hints are spaced out letter by letter; a reader gets the word.
    proc_SetHint(edit, hint, QString(hint).remove(QLatin1Char(' ')));
    row->addWidget(edit);
    return edit;
}

namespace {

// Applies one grid's stored layout: hidden captions (the "caption=0" lines of
// the column list) and internal columns hidden, then order and widths. The
// check column is placed by the caller.
void applyGridLayout(GridView *grid, const QString &section, const QString &checkName, const QStringList &hidden)
{
    QHeaderView *header = grid->horizontalHeader();
    GridModel *model = grid->gridModel();
    const int count = model->columnCount();
    QStringList names;
    for (int pos = 0; pos < count; ++pos)
        names << gIni->ReadString(section, QStringLiteral("Name_%1").arg(pos), QString());
    // Without a font size of its own the list shows the program's font, as the defaults were made.
    const qreal scale = gUserSet.FONT_SIZE > 0 ? widthScale(grid->font()) : 1.0;
    proc_ApplyHiddenOrderColumns(grid, hidden);
    // The check column is internal: hidden unless the layout names it where it stands.
    if (names.value(header->visualIndex(OrdCol::CHK)) != checkName)
        grid->setColumnHidden(OrdCol::CHK, true);
    for (int pos = 0; pos < count; ++pos) {
        const int logical = names.at(pos) == checkName ? -1 : model->columnIndex(names.at(pos));
        if (logical >= 0)
            header->moveSection(header->visualIndex(logical), pos);
    }
    for (int pos = 0; pos < count; ++pos) {
        const int logical = names.at(pos) == checkName ? -1 : model->columnIndex(names.at(pos));
        if (logical < 0)
            continue;
        // The default widths are made for the default font size: they follow the lists' font.
        const int fallback = qRound(
            (pos < int(std::size(kDefaultWidths)) ? kDefaultWidths[pos] : func_OrderColumnDesignWidth(logical)) * scale);
        const int width = func_IntOr(gIni->ReadString(section, QStringLiteral("Width_%1").arg(pos), QString()), 0);
        // A column of no width could never be seen again once shown.
        grid->setColumnWidth(logical, width > 0 ? width : fallback);
    }
    grid->fitColumnsToCaptions();
}

// The lists' font size applied to one grid: its columns grow or shrink with
// the font, as the user's widths were made for the font they saw, and still
// show their captions whole.
void applyFontSize(QWidget *container, GridView *grid)
{
    const qreal before = widthScale(grid->font());
    proc_SetGridFontSize(container, grid);
    const qreal ratio = widthScale(grid->font()) / before;
    if (qAbs(ratio - 1.0) > 0.01) {
        for (int c = 0; c < grid->gridModel()->columnCount(); ++c)
            if (!grid->isColumnHidden(c) && c != OrdCol::CHK)
                grid->setColumnWidth(c, qRound(grid->columnWidth(c) * ratio));
    }
    grid->fitColumnsToCaptions();
}

} // namespace

void proc_ApplyHiddenOrderColumns(GridView *grid, const QStringList &hidden)
{
    const GridModel *model = grid->gridModel();
    for (int c = 0; c < model->columnCount(); ++c)
        if (c != OrdCol::CHK)
            grid->setColumnHidden(c, model->isColumnInternal(c)
                                         || hidden.contains(model->columnCaption(c) + QStringLiteral("=0")));
}

void proc_ApplyOrderGridFont()
{
    if (FRM_ORD) {
        applyFontSize(FRM_ORD->cxGrid1, FRM_ORD->CTV_MAIN);
        applyFontSize(FRM_ORD->cxGrid2, FRM_ORD->CTV_MAIN_COMP);
    }
    if (FRM_ORD_OLD)
        applyFontSize(FRM_ORD_OLD->cxGrid1, FRM_ORD_OLD->CTV_MAIN);
}

void proc_LoadOrderGridLayout(GridView *grid, const QString &section, const QString &checkName)
{
    if (!gIni)
        return;
    // One column list serves every order grid.
    QStringList hidden;
    gIni->ReadSectionValues(QStringLiteral("ORD_COLUMN"), hidden);
    applyGridLayout(grid, section, checkName, hidden);
}

namespace {

void placeCheckColumn(GridView *grid, bool visible)
{
    QHeaderView *header = grid->horizontalHeader();
    header->moveSection(header->visualIndex(OrdCol::CHK), 0);
    grid->setColumnWidth(OrdCol::CHK, 25);
    grid->setColumnHidden(OrdCol::CHK, !visible);
}

} // namespace

void proc_SaveOrderGridLayout(GridView *grid, const QString &section)
{
    if (!gIni)
        return;
    // Two values per column: one write of the settings file, not one per value.
    const IniFileWriteHold oneWrite(*gIni);
    QHeaderView *header = grid->horizontalHeader();
    GridModel *model = grid->gridModel();
    // A hidden column measures 0: it keeps the width it was last saved with
    // (or its design width), so it comes back as it was when shown again.
    QHash<QString, int> savedWidths;
    for (int pos = 0; pos < header->count(); ++pos) {
        const QString name = gIni->ReadString(section, QStringLiteral("Name_%1").arg(pos), QString());
        const int width = func_IntOr(gIni->ReadString(section, QStringLiteral("Width_%1").arg(pos), QString()), 0);
        if (!name.isEmpty() && width > 0)
            savedWidths.insert(name, width);
    }
    for (int pos = 0; pos < header->count(); ++pos) {
        const int logical = header->logicalIndex(pos);
        if (logical == OrdCol::CHK)
            continue;
        const QString name = model->columnName(logical);
        const int width = grid->isColumnHidden(logical)
                              ? savedWidths.value(name, func_OrderColumnDesignWidth(logical))
                              : grid->columnWidth(logical);
        gIni->WriteString(section, QStringLiteral("Name_%1").arg(pos), name);
        gIni->WriteInteger(section, QStringLiteral("Width_%1").arg(pos), width);
    }
}

void proc_RefreshSettingsColumnList()
{
    if (FRM_CONFIG)
        FRM_CONFIG->proc_Ord_Grid_Load();
}

TFRM_ORD::TFRM_ORD(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRM_ORD"));
    setWindowTitle(QStringLiteral("당일내역"));
    buildLayout();
    FormCreate();
    connectFilterBar();
}

void TFRM_ORD::buildLayout()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);

    // Notice strip, shown once notices arrive.
    CLB_DVRY_INFO = new QWidget(this);
    CLB_DVRY_INFO->setObjectName(QStringLiteral("CLB_DVRY_INFO"));
    CLB_DVRY_INFO->setFixedHeight(31);
    auto *strip = new QHBoxLayout(CLB_DVRY_INFO);
    strip->setContentsMargins(2, 0, 2, 0);
    LB_NOTICE = new QLabel(CLB_DVRY_INFO);
    LB_NOTICE->setObjectName(QStringLiteral("LB_NOTICE"));
    strip->addWidget(LB_NOTICE);
    dxWheelPicker1 = new QLabel(CLB_DVRY_INFO);
    dxWheelPicker1->setObjectName(QStringLiteral("dxWheelPicker1"));
    proc_ShowTickerLine(-1);
    // The ticker blinks every few seconds: its place stays, so a blink
    // repaints the ticker alone and never lays the strip out again.
    QSizePolicy tickerPolicy = dxWheelPicker1->sizePolicy();
    tickerPolicy.setRetainSizeWhenHidden(true);
    dxWheelPicker1->setSizePolicy(tickerPolicy);
    strip->addWidget(dxWheelPicker1, 1);
    // The strip comes with the first delivery information, seconds after the
    // board shows: its place is kept from the start, so that it never moves
    // the orders under a pointer aimed at one of them.
    QSizePolicy stripPolicy = CLB_DVRY_INFO->sizePolicy();
    stripPolicy.setRetainSizeWhenHidden(true);
    CLB_DVRY_INFO->setSizePolicy(stripPolicy);
    CLB_DVRY_INFO->setVisible(false);
    outer->addWidget(CLB_DVRY_INFO);

    cxGroupBox2 = new QWidget(this);
    cxGroupBox2->setObjectName(QStringLiteral("cxGroupBox2"));
    auto *panel = new QVBoxLayout(cxGroupBox2);
    panel->setContentsMargins(0, 0, 0, 0);

    auto *counts = new QHBoxLayout;
    cbOrdBr = new ImageCombo(cxGroupBox2);
    cbOrdBr->setObjectName(QStringLiteral("cbOrdBr"));
    proc_SetAccessName(cbOrdBr, QStringLiteral("지사"));
    counts->addWidget(cbOrdBr);
    btnSelectGrp = func_MakeBoardButton(cxGroupBox2, counts, "btnSelectGrp", QStringLiteral("그룹"));
    btnSelectBaeCha = func_MakeBoardButton(cxGroupBox2, counts, "btnSelectBaeCha", QStringLiteral("배차"));
    cbOrdBrDvryTypeCD = new ImageCombo(cxGroupBox2);
    cbOrdBrDvryTypeCD->setObjectName(QStringLiteral("cbOrdBrDvryTypeCD"));
    proc_SetAccessName(cbOrdBrDvryTypeCD, QStringLiteral("배송그룹"));
    cbOrdBrDvryTypeCD->setVisible(false);
    counts->addWidget(cbOrdBrDvryTypeCD);
    for (QPushButton *b : {btnSelectGrp, btnSelectBaeCha}) {
        b->setCheckable(true);
        b->setAutoExclusive(true);
    }
    btnSelectGrp->setChecked(true);
    connect(btnSelectGrp, &QPushButton::clicked, this, &TFRM_ORD::btnSelectGrpClick);
    connect(btnSelectBaeCha, &QPushButton::clicked, this, &TFRM_ORD::btnSelectBaeChaClick);
    // The base-data load fills the combo, and choosing its first item runs the change.
    connect(cbOrdBr, &ImageCombo::valueChanged, this, &TFRM_ORD::cbOrdBrPropertiesChange);
    connect(cbOrdBrDvryTypeCD, &ImageCombo::valueChanged, this, &TFRM_ORD::cbOrdBrPropertiesChange);
    proc_MakeStateButtons(this, cxGroupBox2, counts);
    connect(CBT_ST_ALL, &QPushButton::clicked, this, &TFRM_ORD::CBT_ST_ALLClick);
    counts->addStretch(1);
    lbWkControlInfo = new QLabel(QStringLiteral("컨트롤키+마우스왼쪽 주문선택=관제화면 주문선택(기사 배차가능 주문만)"), cxGroupBox2);
    lbWkControlInfo->setObjectName(QStringLiteral("lbWkControlInfo"));
    lbWkControlInfo->setVisible(false);
    counts->addWidget(lbWkControlInfo);

    // Connection pictures; the main window sets them.
    pnlConnectView = new QWidget(cxGroupBox2);
    pnlConnectView->setObjectName(QStringLiteral("pnlConnectView"));
    auto *pictures = new QHBoxLayout(pnlConnectView);
    pictures->setContentsMargins(0, 0, 0, 0);
    AWP_CID_STAT = new ActivityIndicator(pnlConnectView);
    AWP_CID_STAT->setObjectName(QStringLiteral("AWP_CID_STAT"));
    proc_SetAccessName(AWP_CID_STAT, QStringLiteral("CID 수신"), QStringLiteral("멈춤"));
    connect(AWP_CID_STAT, &ActivityIndicator::doubleClicked, this, &TFRM_ORD::AWP_CID_STATDblClick);
    pictures->addWidget(AWP_CID_STAT);
    CIG_CID = new QLabel(pnlConnectView);
    CIG_CID->setObjectName(QStringLiteral("CIG_CID"));
    CIG_CID->setFixedSize(24, 24);
    proc_SetAccessName(CIG_CID, QStringLiteral("CID 서버 연결"), TFRM_MAIN::func_ConnectStateText(1));
    CIG_CID->installEventFilter(this);
    pictures->addWidget(CIG_CID);
    AWP_WS_STAT = new QLabel(pnlConnectView);
    AWP_WS_STAT->setObjectName(QStringLiteral("AWP_WS_STAT"));
    AWP_WS_STAT->setVisible(false);
    pictures->addWidget(AWP_WS_STAT);
    CIG_SERVER = new QLabel(pnlConnectView);
    CIG_SERVER->setObjectName(QStringLiteral("CIG_SERVER"));
    CIG_SERVER->setFixedSize(24, 24);
    proc_SetAccessName(CIG_SERVER, QStringLiteral("서버 연결"), TFRM_MAIN::func_ConnectStateText(gbConnected ? 2 : 3));
    pictures->addWidget(CIG_SERVER);
    counts->addWidget(pnlConnectView);
    panel->addLayout(counts);

    auto *tools = new QHBoxLayout;
    CTE_CU_NAME = func_MakeSearchEdit(cxGroupBox2, tools, "CTE_CU_NAME", QStringLiteral("가 맹 점  명"));
    CTE_CU_TEL = func_MakeSearchEdit(cxGroupBox2, tools, "CTE_CU_TEL", QStringLiteral("고 객  전 화"));
    CTE_CU_ADDR = func_MakeSearchEdit(cxGroupBox2, tools, "CTE_CU_ADDR", QStringLiteral("도   착   지"));
    CTE_WK_NAME = func_MakeSearchEdit(cxGroupBox2, tools, "CTE_WK_NAME", QStringLiteral("배송원연락처/명"));
    proc_MakeFilterButtons(this, tools);
    // The board shows two of the shared filter buttons, under its own captions.
    CBT_ORD_IN->setText(QStringLiteral("내  그  룹"));
    CBT_WK_IN->setText(QStringLiteral("공 유 그 룹"));
    for (QPushButton *b : {CBT_WK_ALL, CBT_WK_OUT, CBT_CTH_WK_ALL, CBT_CTH_WK_IN, CBT_CTH_WK_OUT})
        b->setVisible(false);
    const auto hiddenButton = [&](const char *name) {
        QPushButton *b = func_MakeBoardButton(cxGroupBox2, tools, name, QString());
        b->setVisible(false);
        return b;
    };
    CBT_SRV_ALL = hiddenButton("CBT_SRV_ALL");
    CBT_SRV_ORD = hiddenButton("CBT_SRV_ORD");
    CBT_SRV_TAKEOUT = hiddenButton("CBT_SRV_TAKEOUT");
    CBT_ORD_ALL = hiddenButton("CBT_ORD_ALL");
    CBT_ORD_OUT = hiddenButton("CBT_ORD_OUT");
    btnMyReadyCall = hiddenButton("btnMyReadyCall");
    btnMyReadyCall->setText(QStringLiteral("지 정 배 차"));
    btnMyReadyCall->setCheckable(true);
    proc_SetAccessName(btnMyReadyCall, QStringLiteral("요청콜"));
    CBT_PAY_ALL = func_MakeBoardButton(cxGroupBox2, tools, "CBT_PAY_ALL", QStringLiteral("결       제"));
    CBT_PAY_CASH = func_MakeBoardButton(cxGroupBox2, tools, "CBT_PAY_CASH", QStringLiteral("현금"));
    CBT_PAY_CARD = func_MakeBoardButton(cxGroupBox2, tools, "CBT_PAY_CARD", QStringLiteral("카드"));
    CBT_PAY_PRE = func_MakeBoardButton(cxGroupBox2, tools, "CBT_PAY_PRE", QStringLiteral("선결제"));
    for (QPushButton *b : {CBT_ORD_IN, CBT_WK_IN, CBT_PAY_ALL, CBT_PAY_CASH, CBT_PAY_CARD, CBT_PAY_PRE})
        b->setCheckable(true);
    connect(CBT_PAY_ALL, &QPushButton::clicked, this, &TFRM_ORD::CBT_PAY_ALLClick);
    CBT_DVRY_DIST = func_MakeBoardButton(cxGroupBox2, tools, "CBT_DVRY_DIST", QStringLiteral("관 제 거 리"));
    CBT_DVRY_DIST->setCheckable(true);
    TrackBar1 = new QSlider(Qt::Horizontal, cxGroupBox2);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    TrackBar1->setRange(0, 10);
    proc_SetAccessName(TrackBar1, QStringLiteral("관제거리"));
    tools->addWidget(TrackBar1);
    lbDvryDistance = new QLabel(cxGroupBox2);
    lbDvryDistance->setObjectName(QStringLiteral("lbDvryDistance"));
    tools->addWidget(lbDvryDistance);
    CBT_SEARCH = func_MakeBoardButton(cxGroupBox2, tools, "CBT_SEARCH", QStringLiteral("검색"));
    btnOrdExcelSave = func_MakeBoardButton(cxGroupBox2, tools, "btnOrdExcelSave", QStringLiteral("엑셀다운"));
    btnLoadOrderAll = func_MakeBoardButton(cxGroupBox2, tools, "btnLoadOrderAll", QStringLiteral("초기화 검색"));
    btnDvryGrpSet = func_MakeBoardButton(cxGroupBox2, tools, "btnDvryGrpSet", QStringLiteral("배송그룹설정"));
    panel->addLayout(tools);
    outer->addWidget(cxGroupBox2);

    cxPageControl1 = new QTabWidget(this);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    tbOrdNow = new QWidget;
    tbOrdNow->setObjectName(QStringLiteral("tbOrdNow"));
    tbOrdComp = new QWidget;
    tbOrdComp->setObjectName(QStringLiteral("tbOrdComp"));
    cxGrid1 = func_MakeOrderGrid(tbOrdNow, QStringLiteral("CTV_MAIN_"), "cxGrid1");
    CTV_MAIN = cxGrid1;
    cxGrid2 = func_MakeOrderGrid(tbOrdComp, QStringLiteral("CTV_MAIN_COMP_"), "cxGrid2");
    CTV_MAIN_COMP = cxGrid2;
    proc_SetAccessName(cxGrid1, QStringLiteral("당일내역"));
    proc_SetAccessName(cxGrid2, QStringLiteral("완료내역"));
    for (auto [page, grid] : {std::pair{tbOrdNow, cxGrid1}, std::pair{tbOrdComp, cxGrid2}}) {
        auto *box = new QVBoxLayout(page);
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(grid);
    }
    cxPageControl1->addTab(tbOrdNow, QStringLiteral("실시간 현황"));
    cxPageControl1->addTab(tbOrdComp, QStringLiteral("  완료 현황  "));
    outer->addWidget(cxPageControl1, 1);

    PPM_CANCEL = new QMenu(this);
    PPM_CANCEL->setObjectName(QStringLiteral("PPM_CANCEL"));
    proc_SetMenuAccessName(PPM_CANCEL, QStringLiteral("취소 사유"));
    buildPopupMenu();
    connectCellEvents();

    TMR_SEARCH = new QTimer(this);
    TMR_SEARCH->setObjectName(QStringLiteral("TMR_SEARCH"));
    TMR_SEARCH->setInterval(1000);
    connect(TMR_SEARCH, &QTimer::timeout, this, &TFRM_ORD::TMR_SEARCHTimer);
    TMR_PASS_TIME = new QTimer(this);
    TMR_PASS_TIME->setObjectName(QStringLiteral("TMR_PASS_TIME"));
    TMR_PASS_TIME->setInterval(1000);
    connect(TMR_PASS_TIME, &QTimer::timeout, this, &TFRM_ORD::TMR_PASS_TIMETimer);
}

bool TFRM_ORD::eventFilter(QObject *watched, QEvent *event)
{
    searchEditEvent(watched, event);
    if (watched == CIG_CID && event->type() == QEvent::MouseButtonDblClick) {
        CIG_CIDDblClick();
        return true;
    }
    if (watched == dxWheelPicker1 && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton
        && dxWheelPicker1->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint())) {
        dxWheelPicker1Click();
        return true;
    }
    const bool labelEvent = event->type() == QEvent::MouseButtonDblClick || event->type() == QEvent::PaletteChange;
    if (auto *label = qobject_cast<QLabel *>(watched);
        labelEvent && label && func_StateColourLabels().contains(label)) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            CLB_ORD_CNTDblClick(label);
            return true;
        }
        // The rows of its state take the new colour at once.
        if (event->type() == QEvent::PaletteChange) {
            CTV_MAIN->viewport()->update();
            CTV_MAIN_COMP->viewport()->update();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TFRM_ORD::btnDvryGrpSetClick()
{
    if (!FRM_DVRY_SET)
        FRM_DVRY_SET = new TFRM_DVRY_SET;
    FRM_DVRY_SET->proc_Show();
}

void TFRM_ORD::dxWheelPicker1Click()
{
    // Only a ticker that shows a notice line.
    if (dxWheelPicker1Lines.isEmpty())
        return;
    if (!FRM_ARTICLE)
        FRM_ARTICLE = new TFRM_ARTICLE;
    FRM_ARTICLE->show();
    FRM_ARTICLE->raise();
    FRM_ARTICLE->activateWindow();
    FRM_ARTICLE->proc_View_Notice(dxWheelPicker1Numbers.value(dxWheelPicker1Index));
    bArticle = true;
}

void TFRM_ORD::CIG_CIDDblClick()
{
    if (FRM_MAIN && !FRM_MAIN->func_CidLinkConnected())
        FRM_MAIN->fnc_cid_conf();
}

void TFRM_ORD::AWP_CID_STATDblClick()
{
    CIG_CIDDblClick();
}

void TFRM_ORD::FormCreate()
{
    // A reply the board's ticks gave up on that comes after all.
    gOwedReplyCame = [](const QString &ReqNum, qint64) {
        if (FRM_ORD)
            FRM_ORD->owedReplyCame(ReqNum);
    };
    gKeepAliveDone = [](bool Answered) {
        if (FRM_ORD)
            FRM_ORD->noteOwnLoad(OwnLoad::KeepAlive, Answered);
    };
    if (FRM_MAIN)
        FRM_MAIN->proc_DockForm(this);
    // The internal columns carry their flag from func_MakeOrderGrid.
    releaseLists();
    bArticle = false;
    for (GridView *grid : {CTV_MAIN, CTV_MAIN_COMP}) {
        GridModel *model = grid->gridModel();
        model->setColumnCaption(OrdCol::PAY_MILEAGE, func_EditionValue(10));
        model->setColumnCaption(OrdCol::DVRY_AMT, func_EditionValue(11));
        model->setColumnCaption(OrdCol::MNG_FEE, func_EditionValue(12));
    }
    gsSyncDate.clear();
    gsSyncCashDate.clear();
    gsSyncWorkControlData.clear();
    // The filters' sub-lists; the board's filter fills them.
    makeCriteriaGroups(FilterRoot,
                       {&filter1, &filter2, &filter3, &filter4, &filter5, &filter6, &filter7, &filter8, &filter9},
                       {true, true, true, false, true, true, true, true, false});
    makeCriteriaGroups(FilterRootComp,
                       {&filter50, &filter51, &filter52, &filter53, &filter54, &filter55, &filter56, &filter57,
                        &filter58, &filter59},
                       {true, true, true, true, false, true, true, true, true, false});
    // The bar starts at 10 km, and its label says so.
    TrackBar1->setValue(9);
    proc_SetDistanceBar(TrackBar1->value(), gdDvryDistance, lbDvryDistance);
    if (FRM_MAIN)
        FRM_MAIN->proc_Skin(this);
    FCB_SELECT_MNGBR = false;
    FB_WK_CONTROL_RESET = true;
    FB_WK_CONTROL_RESET_O = false;
    FSELECT_HD_CODE.clear();
    FSELECT_BR_CODE.clear();
    FSELECT_DVRY_TYPE_CD.clear();
    FSELECT_BR_ST_CODE.clear();
    FSELECT_ST_DVRY_TYPE_CD.clear();
    FSELECT_ORD_NO.clear();
    FSELECT_ORD_NO_COMP.clear();
    FTEST_CNT = 0;
    resetCounters();
    if (const ImageCombo *states = gCodeCombos().CCB_O2) {
        CTV_MAIN->gridModel()->setColumnItems(OrdCol::STATUS_CD, states->items());
        CTV_MAIN_COMP->gridModel()->setColumnItems(OrdCol::STATUS_CD, states->items());
    }
    cxPageControl1->setCurrentWidget(tbOrdNow);

    // The common-code load fills the code columns and the cancel menus.
    proc_RegisterCodeColumns(QStringLiteral("FRM_ORD"), CTV_MAIN->gridModel());
    proc_RegisterCodeColumns(QStringLiteral("FRM_ORD"), CTV_MAIN_COMP->gridModel());
    proc_RegisterCancelMenu(TCancelMenu::OrderPopup, PPM_CANCEL, [this](QAction *item) { proc_ppm_Click(item); });
    proc_RegisterCancelMenu(TCancelMenu::OrderStatusCancel, NStatusCancel,
                            [this](QAction *item) { NStatusCancelDvryReadyClick(item); });
    // A column the user moved or resized is kept at once; the header's own
    // changes (a refresh's rows coming and going, a layout applied) are not.
    connect(CTV_MAIN, &GridView::columnMovedByUser, this, [this] { CTV_MAINColumnPosChanged(); });
    connect(CTV_MAIN, &GridView::columnResizedByUser, this, [this] { proc_Save_Grid(); });
    connect(CTV_MAIN_COMP, &GridView::columnMovedByUser, this, [this] { proc_Save_Grid_Comp(); });
    connect(CTV_MAIN_COMP, &GridView::columnResizedByUser, this, [this] { proc_Save_Grid_Comp(); });
    proc_SetRowLooks();
    connect(btnDvryGrpSet, &QPushButton::clicked, this, &TFRM_ORD::btnDvryGrpSetClick);
    dxWheelPicker1->installEventFilter(this);
    dxWheelPicker1->setCursor(Qt::PointingHandCursor);
}

void TFRM_ORD::FormShow()
{
    // The count labels' colours come with the main window's board button
    // (cxButton5Click); the state buttons start all pressed without
    // rebuilding the filter. Only the first time: the board comes to the
    // front again and again, and the buttons must keep telling what the
    // grids' criteria hold.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    CBT_ST_ALL->setChecked(true);
    CBT_ST_ALL->setProperty("Tag", 1);
    CBT_ST_ALLClick();
    CBT_ST_ALL->setProperty("Tag", 0);
    CBT_PAY_ALL->setChecked(true);
    CBT_PAY_ALL->setProperty("Tag", 1);
    CBT_PAY_ALLClick();
    CBT_PAY_ALL->setProperty("Tag", 0);
}

void TFRM_ORD::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FormShow();
}

void TFRM_ORD::CBT_ST_ALLClick()
{
    for (QPushButton *b : {CBT_ST_ACC, CBT_ST_READY, CBT_ST_BAECHA, CBT_ST_PICKUP, CBT_ST_END, CBT_ST_WAIT,
                           CBT_ST_CANCEL, CBT_ST_QUE})
        b->setChecked(CBT_ST_ALL->isChecked());
    if (CBT_ST_ALL->property("Tag").toInt() != 1)
        proc_Filter();
}

void TFRM_ORD::CBT_PAY_ALLClick()
{
    for (QPushButton *b : {CBT_PAY_CASH, CBT_PAY_CARD, CBT_PAY_PRE})
        b->setChecked(CBT_PAY_ALL->isChecked());
    if (CBT_PAY_ALL->property("Tag").toInt() != 1)
        proc_Filter();
}

void TFRM_ORD::FormClose()
{
    // A refresh that is running (it processes events) must not start the
    // timers again afterwards, and nothing here waits in an event loop.
    m_closing = true;
    try {
        TMR_PASS_TIME->stop();
        TMR_SEARCH->stop();
        // A refresh still walking its rows writes through the order index;
        // it empties the lists when it ends.
        if (!m_refreshing)
            releaseLists();
        AWP_WS_STAT->setVisible(false);
        // The rider picker and the delivery-group settings are the board's.
        delete std::exchange(FRM_ORD_WORK, nullptr);
        proc_FreePopup(FRM_DVRY_SET);
    } catch (const std::exception &) {
        proc_WriteLog(QStringLiteral("FRM_ORD_CLOSE Except"));
    }
}

void TFRM_ORD::releaseLists()
{
    gsl_OrdNo.clear();
    gsl_OrdNoComp.clear();
    FCompPayKind.clear();
    gsl_ReadyOrdNo.clear();
    gsl_New_Order.clear();
}

void TFRM_ORD::closeEvent(QCloseEvent *event)
{
    FormClose();
    QWidget::closeEvent(event);
}

void TFRM_ORD::proc_ppm_Click(QAction *Sender)
{
    // The popup's items only carry the reasons; the board changes states
    // through its order menu (PPM_LIST).
    Q_UNUSED(Sender);
}

void TFRM_ORD::proc_Chk_StoreStateCnt()
{
    if (FRM_MAIN)
        FRM_MAIN->proc_StoreStatusCheckCount(FRM_MAIN->CTV_STLIST_VIEW);
}

void TFRM_ORD::proc_Load_Grid()
{
    if (!gIni)
        return;
    proc_LoadOrderGridLayout(CTV_MAIN, QStringLiteral("MAIN_GIRD"), QString::fromLatin1(CTV_MAIN_CHK));
    placeCheckColumn(CTV_MAIN, gUserSet.ViewWorkControlType.str() == QLatin1String("1"));
    proc_LoadOrderGridLayout(CTV_MAIN_COMP, QStringLiteral("MAIN_GIRD_COMP"), QStringLiteral("CTV_MAIN_COMP_CHK"));
    placeCheckColumn(CTV_MAIN_COMP, false);
}

void TFRM_ORD::proc_Save_Grid()
{
    proc_SaveOrderGridLayout(CTV_MAIN, QStringLiteral("MAIN_GIRD"));
}

void TFRM_ORD::CTV_MAINColumnPosChanged()
{
    proc_Save_Grid();
    proc_RefreshSettingsColumnList();
}

void TFRM_ORD::proc_Save_Grid_Comp()
{
    proc_SaveOrderGridLayout(CTV_MAIN_COMP, QStringLiteral("MAIN_GIRD_COMP"));
}

// ---- the dispatch screens' feeds ------------------------------------------------------------

namespace {
const QString kReqRiders = QStringLiteral("CSDVRY");
const QString kReqControlOrders = QStringLiteral("CS01_01_V05");
} // namespace

void TFRM_ORD::proc_Dvry_List()
{
    if (FB_WK_CONTROL_RESET || FSELECT_WK_CONTROL_HD_CODE.isEmpty())
        return;
    loadRiders(gWorkFeed, FSELECT_WK_CONTROL_HD_CODE, FSELECT_WK_CONTROL_BR_CODE, QString());
}

void TFRM_ORD::proc_Dvry_List_O()
{
    if (FSELECT_BR_CODE.isEmpty())
        return;
    loadRiders(gWorkFeedO, FSELECT_HD_CODE, FSELECT_BR_CODE, QStringLiteral("proc_Dvry_List_O  "));
}

void TFRM_ORD::loadRiders(TWorkFeed &Feed, const QString &HdCode, const QString &BrCode, const QString &LogPrefix)
{
    // A reset while the request or the rows let the message loop run: the
    // rest of the reply is the old branch's.
    const int resets = Feed.Resets;
    const QString val = func_JoinVal({gUserInfo.ID, QStringLiteral("5"), HdCode, BrCode, gUserInfo.ST.str(),
                                      Feed.SyncDvryDate});
    const TReplyPages pages =
        func_SendRecvReplies(gTcpClient, kReqRiders, QStringLiteral("CMM3"), val, QStringLiteral("3000"), 30000);
    if (pages.isEmpty()) {
        proc_WriteLog(kReqRiders + QStringLiteral(" ERR[NO RESULT]"));
        // The rest of the tick's loads wait: the server answers no one now.
        noteOwnLoad(OwnLoad::Riders, false);
        return;
    }
    noteOwnLoad(OwnLoad::Riders, true);
    QString stamp;
    const bool applied = func_ApplyFeedPages(kReqRiders, pages, [&](const TServerReply &page) {
        const QJsonArray rows = page.rows(1);
        for (int r = 0; r < rows.size(); ++r) {
            if (Feed.Resets != resets)
                return false;
            try {
                proc_MergeWorkRow(Feed, rows.at(r));
            } catch (const std::exception &e) {
                // Left out, and the stamp moves on all the same: asked for
                // again, the row would fail again and hold back every change.
                proc_WriteLog(LogPrefix + kReqRiders + QStringLiteral(": Step - ") + QString::number(rows.size()) +
                              QLatin1Char(',') + QString::number(r) + QStringLiteral(", Exception Err ") +
                              QString::fromUtf8(e.what()));
            }
            if (r % 10 == 9)
                proc_BoardPendingMessages();
        }
        return true;
    }, stamp);
    if (applied && Feed.Resets == resets)
        Feed.SyncDvryDate = stamp;
}

void TFRM_ORD::proc_Load_WorkControl()
{
    if (FB_WK_CONTROL_RESET || FSELECT_WK_CONTROL_BR_CODE.isEmpty())
        return;
    const int resets = gWorkFeed.Resets;
    const QString val = func_JoinVal({gUserInfo.ID, QStringLiteral("5"), FSELECT_WK_CONTROL_HD_CODE,
                                      FSELECT_WK_CONTROL_BR_CODE, gUserInfo.ST.str(), gUserInfo.MULTI_TYPE.str(),
                                      gsSyncWorkControlData, QStringLiteral("1"), QString(), QString(),
                                      QStringLiteral("N")});
    const TReplyPages pages = func_SendRecvReplies(gTcpClient, kReqControlOrders, QStringLiteral("ADM5"), val,
                                                   QStringLiteral("3000"), 30000);
    if (pages.isEmpty()) {
        proc_WriteLog(kReqControlOrders + QStringLiteral(" ERR[NO RESULT]"));
        proc_NoReply();
        return;
    }
    const bool feeds = func_UserFeedsControl();
    QString stamp;
    const bool applied = func_ApplyFeedPages(kReqControlOrders, pages, [&](const TServerReply &page) {
        for (const QJsonValue &value : page.rows(1)) {
            if (gWorkFeed.Resets != resets)
                return false;
            const QString text = func_JsonValueText(value);
            TOrderRow row;
            // As on the board: a row that cannot be read is left out and the
            // stamp moves on; asked for again, it would fail again.
            if (!func_ReadOrderRow(text, row)) {
                skipBadRow(text);
                continue;
            }
            if (feeds)
                proc_Set_WkControlOrder(row.at(OrderField::OrderNo).trimmed(), row.at(OrderField::State),
                                        row.at(OrderField::RiderCode), row.at(OrderField::PayKind),
                                        row.at(OrderField::GoodsAmount), text);
        }
        return true;
    }, stamp);
    if (applied && gWorkFeed.Resets == resets)
        gsSyncWorkControlData = stamp;
    proc_RedrawWorkScreen(gWorkControlScreen, gWorkFeed, true);
}

// ---- the notice strip ------------------------------------------------------------------------

void TFRM_ORD::proc_Dvry_Display()
{
    // The status line of the board's delivery group.
    const int group = func_DvryGrpIndex(FSELECT_DVRY_TYPE_CD);
    LB_NOTICE->setText(group >= 0 ? func_DvryStatusLine(gDvryGrpInfo.at(group), Clock::now().toString(QStringLiteral("HHmm")))
                                  : QString());

    // The notice lines of the main window ("text", character 2, "number") turn on the strip.
    const QStringList lines = FRM_MAIN ? FRM_MAIN->gsl_Notice3 : QStringList();
    if (lines.isEmpty()) {
        dxWheelPicker1Lines.clear();
        dxWheelPicker1Numbers.clear();
        proc_ShowTickerLine(-1);
        gsNotice2Text.clear();
        dxWheelPicker1->hide();
    } else {
        const QString text = lines.join(QLatin1Char('\n'));
        if (text != gsNotice2Text || FRM_MAIN->bNotice2) {
            FRM_MAIN->bNotice2 = false;
            gsNotice2Text = text;
            dxWheelPicker1Lines.clear();
            dxWheelPicker1Numbers.clear();
            for (const QString &line : lines) {
                const QStringList parts = func_SplitFields(line, QChar(2));
                dxWheelPicker1Lines << parts.value(NoticeLineField::Text);
                dxWheelPicker1Numbers << parts.value(NoticeLineField::Number);
            }
            proc_ShowTickerLine(0);
            dxWheelPicker1->show();
        }
    }
    CLB_DVRY_INFO->setVisible(!LB_NOTICE->text().isEmpty() || !dxWheelPicker1Lines.isEmpty());
}

void TFRM_ORD::proc_ShowTickerLine(int Index)
{
    const QString line = dxWheelPicker1Lines.value(Index);
    dxWheelPicker1Index = qMax(0, Index);
    dxWheelPicker1->setText(line);
    proc_SetAccessName(dxWheelPicker1, line.isEmpty() ? QStringLiteral("공지") : QStringLiteral("공지: ") + line);
}
