// The past-order board: its layout, the date range and the search, the rows
// of a search, the column layout shared with the live board and the double
// click. The filter bar, the counts, the menu and the export are in
// ORD_OLDU_Filter.cpp.
#include "orders/ORD_OLDU.h"

#include <QAction>
#include <QFile>
#include <QScopeGuard>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QSlider>
#include <QVBoxLayout>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QMutex>
#include <QThreadPool>
#include <QTimer>
#include <QWaitCondition>
#include <array>
#include <atomic>
#include <exception>
#include <limits>
#include <utility>
#include <vector>

#include "foundation/Clock.h"
#include "foundation/uOrderTime.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ufunc_system.h"
#include "foundation/ugnl.h"
#include "main/MainLoads.h"
#include "main/MainU.h"
#include "main/Settings.h"
#include "orders/ORDU.h"
#include "orders/OrderLook.h"
#include "orders/OrderRow.h"
#include "widgets/AccessName.h"
#include "widgets/ButtonBusy.h"
#include "widgets/DateEdit.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"
#include "widgets/ProgressWindow.h"

TFRM_ORD_OLD *FRM_ORD_OLD = nullptr;
double gdOldDvryDistance = 10;

namespace {

const QString kReq = QStringLiteral("CS01_01_V05");

struct TDatePreset
{
    int tag;
    const char *caption;
    int fromDays, toDays; // -1: the dates stay
};

const TDatePreset kDatePresets[] = {
    {1, "어제", 1, 1},        {2, "2일전", 2, 2},        {3, "3일전", 3, 3},   {4, "4일전", 4, 4},
    {5, "5일전", 5, 5},       {6, "6일전", 6, 6},        {7, "7일전", 7, 7},   {10, "10일전", 10, 10},
    {17, "최근일주일", 8, 1}, {115, "최근보름", 16, 1}, {130, "최근한달", 31, 1}, {200, "사용자조회", -1, -1},
};

QDate daysAgo(int days)
{
    return Clock::now().addDays(-days).date();
}

} // namespace

TFRM_ORD_OLD::TFRM_ORD_OLD(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRM_ORD_OLD"));
    setWindowTitle(QStringLiteral("과거오더내역"));
    buildLayout();
    connectControls();
    FormCreate();
}

void TFRM_ORD_OLD::buildLayout()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);

    // The range, the search and the export.
    auto *range = new QHBoxLayout;
    cbOrdBr = new ImageCombo(this);
    cbOrdBr->setObjectName(QStringLiteral("cbOrdBr"));
    proc_SetAccessName(cbOrdBr, QStringLiteral("지사"));
    range->addWidget(cbOrdBr);
    CLB_DAYTERM = func_MakeBoardButton(this, range, "CLB_DAYTERM", QStringLiteral("어제"));
    CLB_DAYTERM->setFlat(true);
    CLB_DAYTERM->setProperty("Tag", 1);
    proc_SetAccessName(CLB_DAYTERM, QStringLiteral("조회기간"));
    CDE_FROM = new DateEdit(this);
    CDE_FROM->setObjectName(QStringLiteral("CDE_FROM"));
    proc_SetAccessName(CDE_FROM, QStringLiteral("시작일"));
    range->addWidget(CDE_FROM);
    range->addWidget(new QLabel(QStringLiteral("~"), this));
    CDE_TO = new DateEdit(this);
    CDE_TO->setObjectName(QStringLiteral("CDE_TO"));
    proc_SetAccessName(CDE_TO, QStringLiteral("종료일"));
    range->addWidget(CDE_TO);
    CBT_SEARCH = func_MakeBoardButton(this, range, "CBT_SEARCH", QStringLiteral("검색"));
    btnOrdOldExcelSave = func_MakeBoardButton(this, range, "btnOrdOldExcelSave", QStringLiteral("엑셀"));
    CCB_O3 = new ImageCombo(this);
    CCB_O3->setObjectName(QStringLiteral("CCB_O3"));
    CCB_O3->setVisible(false);
    range->addWidget(CCB_O3);
    range->addStretch(1);
    outer->addLayout(range);

    PPM_DATE = new QMenu(this);
    PPM_DATE->setObjectName(QStringLiteral("PPM_DATE"));
    for (const TDatePreset &p : kDatePresets) {
        if (p.tag == 17)
            PPM_DATE->addSeparator();
        QAction *a = PPM_DATE->addAction(QString::fromUtf8(p.caption));
        a->setData(p.tag);
        connect(a, &QAction::triggered, this, [this, a] { N1Click(a); });
    }
    proc_SetMenuAccessName(PPM_DATE, QStringLiteral("조회기간"));

    // The states and their counts.
    auto *counts = new QHBoxLayout;
    proc_MakeStateButtons(this, this, counts, TOrderGrid::Past);
    counts->addStretch(1);
    outer->addLayout(counts);

    // Search edits and the other button sets.
    auto *tools = new QHBoxLayout;
    CTE_CU_NAME = func_MakeSearchEdit(this, tools, "CTE_CU_NAME", QStringLiteral("가맹점명"));
    CTE_CU_TEL = func_MakeSearchEdit(this, tools, "CTE_CU_TEL", QStringLiteral("고객전화"));
    CTE_CU_ADDR = func_MakeSearchEdit(this, tools, "CTE_CU_ADDR", QStringLiteral("도착지"));
    CTE_WK_NAME = func_MakeSearchEdit(this, tools, "CTE_WK_NAME", QStringLiteral("배송원연락처/명"));
    proc_MakeFilterButtons(this, tools);
    CBT_ORD_IN->setText(QStringLiteral("내  소  속"));
    CBT_WK_IN->setText(QStringLiteral("타그룹공유"));
    CBT_CTH_WK_OUT->setText(QStringLiteral("내배송그룹"));
    CBT_WK_ALL->setText(QStringLiteral("발주배송그룹"));
    CBT_WK_OUT->setText(QStringLiteral("타그룹"));
    CBT_CTH_WK_ALL->setText(QStringLiteral("수주배송그룹"));
    CBT_CTH_WK_IN->setText(QStringLiteral("내그룹"));
    const auto hiddenButton = [&](const char *name, const QString &caption) {
        QPushButton *b = func_MakeBoardButton(this, tools, name, caption);
        b->setVisible(false);
        return b;
    };
    CBT_ORD_ALL = hiddenButton("CBT_ORD_ALL", QStringLiteral("소       속"));
    CBT_ORD_OUT = hiddenButton("CBT_ORD_OUT", QStringLiteral("타소속"));
    CBT_SRV_ALL = hiddenButton("CBT_SRV_ALL", QStringLiteral("서비스"));
    CBT_SRV_ORD = hiddenButton("CBT_SRV_ORD", QStringLiteral("배달"));
    CBT_SRV_TAKEOUT = hiddenButton("CBT_SRV_TAKEOUT", QStringLiteral("테이크아웃"));
    for (QPushButton *b : {CBT_WK_ALL, CBT_WK_OUT, CBT_CTH_WK_ALL, CBT_CTH_WK_IN})
        b->setVisible(false);
    CBT_PAY_ALL = func_MakeBoardButton(this, tools, "CBT_PAY_ALL", QStringLiteral("결       제"));
    CBT_PAY_CASH = func_MakeBoardButton(this, tools, "CBT_PAY_CASH", QStringLiteral("현금"));
    CBT_PAY_CARD = func_MakeBoardButton(this, tools, "CBT_PAY_CARD", QStringLiteral("카드"));
    CBT_PAY_PRE = func_MakeBoardButton(this, tools, "CBT_PAY_PRE", QStringLiteral("선결제"));
    CBT_DVRY_DIST = func_MakeBoardButton(this, tools, "CBT_DVRY_DIST", QStringLiteral("관 제 거 리"));
    TrackBar1 = new QSlider(Qt::Horizontal, this);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    TrackBar1->setRange(0, 10);
    TrackBar1->setPageStep(1);
    proc_SetAccessName(TrackBar1, QStringLiteral("관제거리"));
    tools->addWidget(TrackBar1);
    lbDvryDistance = new QLabel(this);
    lbDvryDistance->setObjectName(QStringLiteral("lbDvryDistance"));
    tools->addWidget(lbDvryDistance);
    tools->addStretch(1);
    outer->addLayout(tools);

    // Every button toggles by itself; at design the all-buttons are pressed,
    // and of the members only CBT_ORD_IN.
    for (QPushButton *b : {CBT_PAY_ALL, CBT_PAY_CASH, CBT_PAY_CARD, CBT_PAY_PRE, CBT_DVRY_DIST, CBT_ORD_IN,
                           CBT_WK_ALL, CBT_WK_IN, CBT_WK_OUT, CBT_CTH_WK_ALL, CBT_CTH_WK_IN, CBT_CTH_WK_OUT,
                           CBT_ORD_ALL, CBT_ORD_OUT, CBT_SRV_ALL, CBT_SRV_ORD, CBT_SRV_TAKEOUT})
        b->setCheckable(true);
    for (QPushButton *b :
         {CBT_ST_ALL, CBT_PAY_ALL, CBT_DVRY_DIST, CBT_ORD_IN, CBT_ORD_ALL, CBT_WK_ALL, CBT_CTH_WK_ALL, CBT_SRV_ALL})
        b->setChecked(true);

    cxGrid1 = func_MakeOrderGrid(this, QStringLiteral("CTV_MAIN_"), "cxGrid1");
    CTV_MAIN = cxGrid1;
    proc_SetAccessName(cxGrid1, QStringLiteral("과거배송"));
    outer->addWidget(cxGrid1, 1);

    PPM_LIST = new QMenu(this);
    PPM_LIST->setObjectName(QStringLiteral("PPM_LIST"));
    QAction *title = PPM_LIST->addAction(QStringLiteral("---- 기타업무 -----------"));
    title->setObjectName(QStringLiteral("NEtcTitle"));
    proc_MarkMenuHeading(title);
    NEtcDvryRSTR = PPM_LIST->addAction(QStringLiteral("배송원배차제한"));
    NEtcDvryRSTR->setObjectName(QStringLiteral("NEtcDvryRSTR"));
    proc_SetMenuAccessName(PPM_LIST, QStringLiteral("주문 메뉴"));
}

void TFRM_ORD_OLD::FormCreate()
{
    if (FRM_MAIN)
        FRM_MAIN->proc_DockForm(this);
    GridModel *model = CTV_MAIN->gridModel();
    model->setColumnCaption(OrdCol::PAY_MILEAGE, func_EditionValue(10));
    model->setColumnCaption(OrdCol::DVRY_AMT, func_EditionValue(11));
    model->setColumnCaption(OrdCol::MNG_FEE, func_EditionValue(12));
    // The newest order first.
    CTV_MAIN->sortByKeys({{func_OrderColumnName(QStringLiteral("CTV_MAIN_"), OrdCol::ORD_NO), Qt::DescendingOrder},
                          {func_OrderColumnName(QStringLiteral("CTV_MAIN_"), OrdCol::ORD_NO2), Qt::DescendingOrder}});
    makeCriteriaGroups(FilterRoot, {&filter1, &filter2, &filter3, &filter5, &filter6, &filter7, &filter8},
                       {true, true, true, true, true, true, true});
    TrackBar1->setValue(9);
    proc_SetDistanceBar(TrackBar1->value(), gdOldDvryDistance, lbDvryDistance);
    if (const ImageCombo *states = gCodeCombos().CCB_O2)
        model->setColumnItems(OrdCol::STATUS_CD, states->items());
    proc_RegisterCodeColumns(QStringLiteral("FRM_ORD_OLD"), model);

    // CTV_MAINCustomDrawCell: the state colours of the count labels, no unconfirmed mark.
    model->setRecordLook([this, model](int record) {
        const TOrderRowColours c = func_CountLabelRowColours({CLB_ORD_CNT, CLB_READY_CNT, CLB_PICKUP_CNT, CLB_START_CNT,
                                                              CLB_FINISH_CNT, CLB_WAIT_CNT, CLB_CANCEL_CNT, CLB_ETC_CNT});
        return func_OrderRowLook(TOrderGrid::Past, *model, record, c, {}).look;
    });
    model->setColumnHint(OrdCol::ORD_MEMO, [this](int record) { return CTV_MAIN_ORD_MEMOGetCellHint(record); });
    // Only the user's changes are kept, not a search's rows coming and going.
    connect(CTV_MAIN, &GridView::columnMovedByUser, this, [this] { proc_Save_Grid(); });
    connect(CTV_MAIN, &GridView::columnResizedByUser, this, [this] { proc_Save_Grid(); });
}

void TFRM_ORD_OLD::FormShow()
{
    // CB_ + the label's Tag; without a settings file every label takes the
    // window colour; a choice of this run that no file keeps comes first.
    const bool iniThere = QFile::exists(gsIniPath);
    for (QLabel *label : {CLB_ORD_CNT, CLB_READY_CNT, CLB_PICKUP_CNT, CLB_START_CNT, CLB_FINISH_CNT, CLB_WAIT_CNT,
                          CLB_CANCEL_CNT, CLB_ETC_CNT}) {
        const QString state = QString::number(label->property("Tag").toInt());
        const TColor file = iniThere ? func_ReadStatusColor(gsIniPath, state) : TColor(ColorText::clWindow);
        proc_SetCountLabelColour(label, FRM_MAIN ? FRM_MAIN->func_RunStateColour(state, file) : file);
    }
    proc_Load_Grid();
}

void TFRM_ORD_OLD::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FormShow();
}

void TFRM_ORD_OLD::proc_init()
{
    // Every set all pressed, without a filtering.
    const std::pair<QPushButton *, void (TFRM_ORD_OLD::*)()> sets[] = {
        {CBT_ST_ALL, &TFRM_ORD_OLD::CBT_ST_ALLClick},   {CBT_SRV_ALL, &TFRM_ORD_OLD::CBT_SRV_ALLClick},
        {CBT_ORD_ALL, &TFRM_ORD_OLD::CBT_ORD_ALLClick}, {CBT_WK_ALL, &TFRM_ORD_OLD::CBT_WK_ALLClick},
        {CBT_CTH_WK_ALL, &TFRM_ORD_OLD::CBT_CTH_WK_ALLClick}, {CBT_PAY_ALL, &TFRM_ORD_OLD::CBT_PAY_ALLClick},
    };
    for (const auto &[button, handler] : sets) {
        button->setProperty("Tag", 1);
        (this->*handler)();
        button->setProperty("Tag", 0);
    }
    // The code columns take the main window's code combos as they are now.
    const TMainCodeCombos &codes = gCodeCombos();
    GridModel *model = CTV_MAIN->gridModel();
    const std::pair<int, ImageCombo *> columns[] = {{OrdCol::DRVY_TYPE_CD, codes.CCB_O8},
                                                    {OrdCol::ORD_PATH_CD, codes.CCB_O3},
                                                    {OrdCol::TYPE_CD, codes.CCB_O1},
                                                    {OrdCol::VAN_TYPE_CD, codes.CCB_VAN}};
    for (const auto &[column, combo] : columns)
        if (combo)
            model->setColumnItems(column, combo->items());
    proc_CopyCodeColumns();
    CCB_O3->clearItems();
    CCB_O3->addItem(QString(), QStringLiteral("전체"));
    if (codes.CCB_O3)
        for (const GridModel::Item &item : codes.CCB_O3->items())
            CCB_O3->addItem(item.first, item.second);
    CCB_O3->setCurrentIndex(0);
    // The previous business day.
    const QDate yesterday = Clock::now().addDays(-1).addSecs(-5 * 3600).date();
    CDE_FROM->setDate(yesterday);
    CDE_TO->setDate(yesterday);
    CLB_DAYTERM->setText(QStringLiteral("어제"));
    CLB_DAYTERM->setProperty("Tag", 1);
}

// ---- the date range ---------------------------------------------------------------------------

bool TFRM_ORD_OLD::func_PresetDays(int Tag, int &FromDays, int &ToDays)
{
    for (const TDatePreset &p : kDatePresets)
        if (p.tag == Tag) {
            FromDays = p.fromDays;
            ToDays = p.toDays;
            return p.fromDays >= 0;
        }
    return false;
}

void TFRM_ORD_OLD::N1Click(QAction *Sender)
{
    const int tag = Sender->data().toInt();
    CLB_DAYTERM->setProperty("Tag", tag);
    CLB_DAYTERM->setText(Sender->text());
    int fromDays = 0, toDays = 0;
    if (func_PresetDays(tag, fromDays, toDays)) {
        CDE_FROM->setDate(daysAgo(fromDays));
        CDE_TO->setDate(daysAgo(toDays));
    }
    proc_CS01_01_V01();
}

void TFRM_ORD_OLD::CLB_DAYTERMClick()
{
    PPM_DATE->popup(CLB_DAYTERM->mapToGlobal(QPoint(0, CLB_DAYTERM->height())));
}

void TFRM_ORD_OLD::CDE_TOExit()
{
    QString bizDate;
    func_BizDateStr(QStringLiteral("yyyymmdd"), bizDate);
    if (CDE_TO->dateText() >= bizDate)
        CDE_TO->setDate(daysAgo(1));
}

bool TFRM_ORD_OLD::func_RangeAllowed(const QDate &From, const QDate &To)
{
    return qAbs(From.daysTo(To)) <= 31;
}

// ---- the search -------------------------------------------------------------------------------

QString TFRM_ORD_OLD::func_SearchVal() const
{
    const bool branch = !FSELECT_BR_CODE.isEmpty();
    return func_JoinVal({gUserInfo.ID, branch ? QStringLiteral("5") : gUserInfo.USER_TYPE_CD.str(),
                         branch ? FSELECT_HD_CODE : gUserInfo.HD.str(), branch ? FSELECT_BR_CODE : gUserInfo.BR.str(),
                         gUserInfo.ST.str(), gUserInfo.MULTI_TYPE.str(), QString(), QStringLiteral("2"),
                         CDE_FROM->dateText(), CDE_TO->dateText(), QStringLiteral("N")});
}

void TFRM_ORD_OLD::CBT_SEARCHClick()
{
    proc_CS01_01_V01();
}

void TFRM_ORD_OLD::proc_CS01_01_V01()
{
    // One search at a time: a press while a month of orders comes in is not another search.
    if (m_searching)
        return;
    if (!func_RangeAllowed(CDE_FROM->date(), CDE_TO->date())) {
        func_ShowMsg(QStringLiteral("조회 기간은 최대가 한달(31일) 입니다.\r\n조회 기간을 수정하세요"), QStringLiteral("I"));
        CDE_FROM->setDate(daysAgo(1));
        CDE_TO->setDate(daysAgo(1));
        return;
    }
    m_searching = true;
    // Until the fill has begun, an end of any kind frees the next search.
    const auto unlessFilling = qScopeGuard([this] {
        if (!m_fill)
            m_searching = false;
    });
    const ButtonBusy busy(CBT_SEARCH);
    auto progress = std::make_unique<ProgressShown>();
    TReplyPages pages =
        func_SendRecvReplies(gTcpClient, kReq, QStringLiteral("ADM5"), func_SearchVal(), QStringLiteral("10000"), 30000);
    if (pages.isEmpty()) {
        proc_WriteLog(kReq + QStringLiteral(" ERR[NO RESULT]"));
        return;
    }
    proc_ReadPages(std::move(pages), std::move(progress));
}

namespace {

// What the log says of a page the server refused: the reading ends there.
QString refusedPageLog(const TServerReply &Page)
{
    return kReq + QStringLiteral(" is Fail ") + Page.outCode() + QLatin1Char(':') + Page.outMsg();
}

// Writes the reply's rows into records of the board's columns, each record
// made with room for about what the one before took.
class TPastRowWriter
{
public:
    TPastRowWriter(int Columns, const QDateTime &Now, const TOrderCellSources &Sources)
        : m_columns(Columns), m_now(Now), m_sources(Sources)
    {
    }
    // One row into Record; false when it cannot be read (it is left out).
    // Log gets the line the row earns, if any.
    bool write(const QJsonValue &Value, GridRecord &Record, QString &Log)
    {
        const QString text = func_JsonValueText(Value);
        TOrderRow row;
        if (!func_ReadOrderRow(text, row)) {
            Log = kReq + QStringLiteral(" BAD ROW ") + func_BadOrderRowName(text);
            return false;
        }
        Record = GridRecord(m_columns, m_room > 0 ? m_room + m_room / 8 + 8 : 0);
        if (!proc_WriteOldOrderRecord(Record, row, m_now, m_sources))
            Log = kReq + QStringLiteral(" BAD READY TIME ") + row.at(OrderField::OrderNo).trimmed() +
                  QLatin1Char(' ') + row.at(OrderField::RequestedAt);
        m_room = Record.textChars();
        Record.squeeze();
        return true;
    }

private:
    const int m_columns;
    const QDateTime &m_now;
    const TOrderCellSources &m_sources;
    qsizetype m_room = 0;
};

} // namespace

// A long reply's rows written on the pool's threads, a block at a time. The
// window's thread takes each block's records and log lines in the reply's
// order as the blocks are done; each block done asks it to look.
struct TFRM_ORD_OLD::TPastAside
{
    struct Block
    {
        QJsonArray rows; // shares its page's rows
        qsizetype from = 0;
        qsizetype to = 0;
        QList<GridRecord> records;
        QStringList logs;  // its rows' log lines, in their order
        QString stopped;   // what a throw said: the search ends after this block
        std::atomic<bool> done{false};
    };
    int columns = 0;
    QDateTime now;
    TOrderCellSources sources;
    std::vector<std::unique_ptr<Block>> blocks;
    QString refusedLog; // a refused page ends the reading after the blocks before it

    QMutex mutex; // guards board and writing
    QWaitCondition idle;
    TFRM_ORD_OLD *board = nullptr; // told of each block done; none once the board lets go
    int writing = 0;               // blocks being written now
    std::atomic<bool> cancelled{false};

    void write(Block &B)
    {
        {
            const QMutexLocker lock(&mutex);
            if (cancelled.load())
                return;
            ++writing;
        }
        try {
            TPastRowWriter writer(columns, now, sources);
            B.records.reserve(B.to - B.from);
            const QJsonArray &rows = B.rows;
            for (qsizetype i = B.from; i < B.to && !cancelled.load(std::memory_order_relaxed); ++i) {
                if (AsideRowWriting)
                    AsideRowWriting(rows.at(i));
                GridRecord record;
                QString log;
                if (writer.write(rows.at(i), record, log))
                    B.records.append(std::move(record));
                if (!log.isEmpty())
                    B.logs << log;
            }
        } catch (const std::exception &e) {
            B.stopped = QString::fromUtf8(e.what());
            if (B.stopped.isEmpty())
                B.stopped = QStringLiteral("?");
        }
        B.rows = QJsonArray();
        const QMutexLocker lock(&mutex);
        B.done.store(true, std::memory_order_release);
        --writing;
        if (board)
            QMetaObject::invokeMethod(board, &TFRM_ORD_OLD::proc_FillSlice, Qt::QueuedConnection);
        idle.wakeAll();
    }

    // No block starts or goes on after this; returns once none is being written.
    void letGo()
    {
        QMutexLocker lock(&mutex);
        cancelled.store(true);
        board = nullptr;
        while (writing > 0)
            idle.wait(&mutex);
    }
};

struct TFRM_ORD_OLD::TPastFill
{
    TReplyPages pages;
    qsizetype page = 0;
    QJsonArray rows; // the rows of the page being written
    qsizetype row = 0;
    QDateTime now;
    TOrderCellSources sources;
    std::shared_ptr<TPastAside> aside; // a long reply's rows, written on the pool's threads
    std::size_t block = 0;             // the next of its blocks to take
    bool written = false;     // every row in; the grid's views get them now
    bool criteriaSet = false; // the bar's criteria given to the grid before its views get the rows
    bool filterAgain = false; // the bar changed meanwhile
    TPastCounts counts;       // of the rows the views have
    std::unique_ptr<ProgressShown> progress;
    QElapsedTimer gaugeStepped; // since the gauge's last step
};

TFRM_ORD_OLD::~TFRM_ORD_OLD()
{
    if (m_fill && m_fill->aside)
        m_fill->aside->letGo();
}

void TFRM_ORD_OLD::proc_ReadPages(TReplyPages Pages, std::unique_ptr<ProgressShown> Progress)
{
    GridModel *m = CTV_MAIN->gridModel();
    // "검색" stays off until the last row is in (its guard ends before that).
    holdControlOff(CBT_SEARCH);
    m_fill = std::make_unique<TPastFill>();
    m_fill->now = Clock::now();
    m_fill->progress = std::move(Progress);
    // Room for every row at once; the rows reach the grid's views (its
    // filter and order) in one block when the last one is in.
    qsizetype rows = 0;
    for (const TServerReply &page : std::as_const(Pages))
        rows += page.isSuccess() ? page.rows(1).size() : 0;
    m_fill->pages = std::move(Pages);
    m_fill->sources = TOrderCellSources::current();
    m->beginUpdate(GridModel::Appends::Deferred);
    m->clearRecords();
    m->reserveRecords(int(qMin<qsizetype>(rows, std::numeric_limits<int>::max())));
    if (rows >= AsideFromRows)
        proc_StartAside();
    // A short reply is in before the click returns; a long one goes on in
    // slices after the window has answered.
    proc_FillSlice();
}

void TFRM_ORD_OLD::proc_StartAside()
{
    TPastFill &fill = *m_fill;
    auto aside = std::make_shared<TPastAside>();
    aside->columns = CTV_MAIN->gridModel()->columnCount();
    aside->now = fill.now;
    aside->sources = fill.sources;
    aside->board = this;
    const qsizetype blockRows = qMax(1, AsideBlockRows);
    for (TServerReply &page : fill.pages) {
        if (!page.isSuccess()) {
            aside->refusedLog = refusedPageLog(page);
            break;
        }
        const QJsonArray rows = page.rows(1);
        for (qsizetype from = 0; from < rows.size(); from += blockRows) {
            auto block = std::make_unique<TPastAside::Block>();
            block->rows = rows;
            block->from = from;
            block->to = qMin(rows.size(), from + blockRows);
            aside->blocks.push_back(std::move(block));
        }
        page = TServerReply();
    }
    fill.pages.clear();
    fill.aside = aside;
    for (const std::unique_ptr<TPastAside::Block> &block : aside->blocks)
        func_RowWriterPool().start([aside, b = block.get()] { aside->write(*b); });
}

void TFRM_ORD_OLD::proc_FillSlice()
{
    if (!m_fill)
        return;
    TPastFill &fill = *m_fill;
    GridModel *m = CTV_MAIN->gridModel();
    // The gauge paints itself at once on each step: it steps at most every
    // kGaugeStepMs, not on every slice.
    constexpr qint64 kGaugeStepMs = 50;
    if (fill.progress && (!fill.gaugeStepped.isValid() || fill.gaugeStepped.elapsed() >= kGaugeStepMs)) {
        fill.progress->step();
        fill.gaugeStepped.start();
    }
    QElapsedTimer slice;
    slice.start();
    try {
        while (!fill.written && fill.aside) {
            TPastAside &aside = *fill.aside;
            if (fill.block >= aside.blocks.size()) {
                if (!aside.refusedLog.isEmpty())
                    proc_WriteLog(aside.refusedLog);
                fill.written = true;
                break;
            }
            TPastAside::Block &block = *aside.blocks[fill.block];
            // Not written yet: its thread calls again when it is.
            if (!block.done.load(std::memory_order_acquire))
                return;
            for (GridRecord &record : block.records)
                m->appendRecord(std::move(record));
            for (const QString &log : std::as_const(block.logs))
                proc_WriteLog(log);
            const QString stopped = block.stopped;
            aside.blocks[fill.block++].reset();
            if (!stopped.isEmpty()) {
                proc_WriteLog(kReq + QStringLiteral(" Exception Err ") + stopped);
                fill.written = true;
                break;
            }
            if (slice.elapsed() >= FillSliceMs) {
                QTimer::singleShot(0, this, &TFRM_ORD_OLD::proc_FillSlice);
                return;
            }
        }
        TPastRowWriter writer(m->columnCount(), fill.now, fill.sources);
        while (!fill.written) {
            if (fill.row >= fill.rows.size()) {
                // The next page; its rows leave memory once they are written.
                fill.rows = QJsonArray();
                fill.row = 0;
                if (fill.page >= fill.pages.size()) {
                    fill.written = true;
                    break;
                }
                const TServerReply page = std::exchange(fill.pages[fill.page++], TServerReply());
                if (!page.isSuccess()) {
                    proc_WriteLog(refusedPageLog(page));
                    fill.written = true;
                    break;
                }
                fill.rows = page.rows(1);
                continue;
            }
            // A row that cannot be read is left out; the search goes on with the next.
            GridRecord record;
            QString log;
            if (writer.write(std::as_const(fill.rows).at(fill.row++), record, log))
                m->appendRecord(std::move(record));
            if (!log.isEmpty())
                proc_WriteLog(log);
            if ((fill.row & 31) == 0 && slice.elapsed() >= FillSliceMs) {
                QTimer::singleShot(0, this, &TFRM_ORD_OLD::proc_FillSlice);
                return;
            }
        }
    } catch (const std::exception &e) {
        proc_WriteLog(kReq + QStringLiteral(" Exception Err ") + QString::fromUtf8(e.what()));
        fill.written = true;
    }
    if (!fill.criteriaSet) {
        // The criteria before the rows reach the views: the grid filters each
        // row once and puts it in its place.
        fill.criteriaSet = true;
        fill.filterAgain = false;
        fill.rows = QJsonArray();
        fill.pages.clear();
        if (m->recordCount() > 0)
            proc_SetCriteria();
    }
    // The grid's views take the rows in steps: each step is filtered and
    // put in order as one block.
    constexpr int kRowsPerStep = 1024;
    for (;;) {
        const int from = m->rowCount();
        const int waiting = m->announceWaiting(kRowsPerStep);
        proc_CountShown(fill.counts, from, m->rowCount());
        if (waiting == 0)
            break;
        if (slice.elapsed() >= FillSliceMs) {
            QTimer::singleShot(0, this, &TFRM_ORD_OLD::proc_FillSlice);
            return;
        }
    }
    proc_EndFill();
}

void TFRM_ORD_OLD::proc_FilterAfterFill()
{
    if (m_fill && m_fill->criteriaSet)
        m_fill->filterAgain = true;
}

void TFRM_ORD_OLD::proc_EndFill()
{
    const std::unique_ptr<TPastFill> fill = std::move(m_fill);
    // A search stopped early (a block that threw) leaves blocks on the pool
    // that would still call this board, closed or not.
    if (fill->aside)
        fill->aside->letGo();
    GridModel *m = CTV_MAIN->gridModel();
    // A bar changed after the criteria were given filters and counts once more.
    const bool again = fill->filterAgain && m->recordCount() > 0;
    if (again)
        proc_SetCriteria();
    m->endUpdate();
    releaseControlOff(CBT_SEARCH);
    if (again)
        proc_Chk_Cnt();
    else
        proc_ShowCounts(fill->counts);
    m_searching = false;
}

// ---- the column layout, the double click, the memo hint --------------------------------------

void TFRM_ORD_OLD::proc_Load_Grid()
{
    proc_LoadOrderGridLayout(CTV_MAIN, QStringLiteral("MAIN_GIRD"), QStringLiteral("CTV_MAIN_CHK"));
}

void TFRM_ORD_OLD::proc_Save_Grid()
{
    proc_SaveOrderGridLayout(CTV_MAIN, QStringLiteral("MAIN_GIRD"));
    // A column moved comes here too.
    proc_RefreshSettingsColumnList();
}

void TFRM_ORD_OLD::CTV_MAINCellDblClick()
{
    const int record = CTV_MAIN->focusedRecord();
    if (record < 0 || !FRM_MAIN)
        return;
    const GridModel *m = CTV_MAIN->gridModel();
    // The list kind third ("2": the modify window returns to this board), the daily number fourth.
    FRM_MAIN->proc_Ord_Modify(m->value(record, OrdCol::ORD_NO).toString(), m->value(record, OrdCol::STATUS_CD).toString(),
                              QStringLiteral("2"), QString::number(m->value(record, OrdCol::TODAY_ALL_NO).toLongLong()));
}

QString TFRM_ORD_OLD::CTV_MAIN_ORD_MEMOGetCellHint(int Record) const
{
    return CTV_MAIN->gridModel()->displayText(Record, OrdCol::ORD_MEMO);
}
