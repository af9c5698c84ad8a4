/*
 * Lists a rider's history page by page, once for ratings and once for cash. The base form builds
 * the controls, asks the server and decides whether another page may follow; the two derived forms
 * supply the grid, the request number, the first position and the way a row is stored. iPosition
 * carries the paging between calls and only has meaning together with the chosen dates, so a
 * changed date puts it back to the start.
 */
#include "staff/PPL_HISTORYU.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "foundation/Clock.h"
#include "foundation/Money.h"
#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl2.h"
#include "widgets/AccessName.h"
#include "widgets/DateEdit.h"
#include "widgets/GridView.h"

TFRM_PPL_POINT *FRM_PPL_POINT = nullptr;
TFRM_PPL_PAYLIST *FRM_PPL_PAYLIST = nullptr;

// m_start stays fixed while iPosition moves, so proc_Load can tell a first page by comparing the
// two.
TPplHistoryForm::TPplHistoryForm(const QString &Name, const QString &Title, const QString &ReqNum,
                                 qint64 StartPosition)
    : PopupForm(Name, Title, Title, 720), m_reqNum(ReqNum), m_start(StartPosition)
{
    iPosition = StartPosition;
    auto *title = new QHBoxLayout;
    body()->addLayout(title);
    title->addStretch();
    CBT_GRADE_LIST = new QPushButton(QStringLiteral("검색"), this);
    CBT_PEOPLE_POINT_CLOSE = new QPushButton(QStringLiteral("닫기 X"), this);
    proc_EscapeClicks(this, CBT_PEOPLE_POINT_CLOSE);
    title->addWidget(CBT_GRADE_LIST);
    title->addWidget(CBT_PEOPLE_POINT_CLOSE);

    auto *bar = new QHBoxLayout;
    body()->addLayout(bar);
    auto *label = new QLabel(QStringLiteral("기간"), this);
    CDE_GRADE_SD = new DateEdit(this);
    CDE_GRADE_ED = new DateEdit(this);
    proc_SetCaptionLabel(label, CDE_GRADE_SD);
    proc_SetAccessName(CDE_GRADE_ED, QStringLiteral("기간 끝"));
    CBT_NEXT1 = new QPushButton(QStringLiteral(">>"), this);
    proc_SetAccessName(CBT_NEXT1, QStringLiteral("다음"));
    CBT_NEXT1->setEnabled(false);
    bar->addWidget(label);
    bar->addWidget(CDE_GRADE_SD);
    bar->addWidget(new QLabel(QStringLiteral("~"), this));
    bar->addWidget(CDE_GRADE_ED);
    bar->addStretch();
    bar->addWidget(CBT_NEXT1);

    connect(CBT_GRADE_LIST, &QPushButton::clicked, this, [this] { CBT_GRADE_LISTClick(); });
    connect(CBT_NEXT1, &QPushButton::clicked, this, [this] { CBT_NEXT1Click(); });
    connect(CBT_PEOPLE_POINT_CLOSE, &QPushButton::clicked, this, [this] { CBT_PEOPLE_POINT_CLOSEClick(); });
    for (DateEdit *edit : {CDE_GRADE_SD, CDE_GRADE_ED})
        connect(edit, &QDateEdit::dateChanged, this, [this] { CDE_GRADE_SDPropertiesChange(); });
}

// A derived constructor has to call this, since proc_init and proc_Load use the grid without a
// check.
void TPplHistoryForm::setGrid(GridView *Grid)
{
    m_grid = Grid;
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    body()->addWidget(m_grid, 1);
    resize(width(), 520);
}

void TPplHistoryForm::proc_init()
{
    const QDateTime now = Clock::now();
    {
        // Setting the period is no change of the user's: the position is set below.
        const QSignalBlocker blockFrom(CDE_GRADE_SD);
        const QSignalBlocker blockTo(CDE_GRADE_ED);
        CDE_GRADE_SD->setDate(now.addDays(-7).date());
        CDE_GRADE_ED->setDate(now.date());
    }
    iPosition = m_start;
    CBT_NEXT1->setEnabled(false);
    sReqCnt = QStringLiteral("50");
    m_grid->gridModel()->clearRecords();
}

// A next page belongs to the old period, so ">>" is closed until a new search; rows already listed
// stay until that search gets its reply.
void TPplHistoryForm::CDE_GRADE_SDPropertiesChange()
{
    iPosition = m_start;
    CBT_NEXT1->setEnabled(false);
}

void TPplHistoryForm::CBT_GRADE_LISTClick()
{
    CDE_GRADE_SDPropertiesChange();
    proc_Load();
}

// Asks for one page from iPosition on and appends it. Without a rider's code, or without a reply,
// the grid, the position and the buttons stay as they are.
void TPplHistoryForm::proc_Load()
{
    if (sWk_Code.isEmpty())
        return;
    GridModel *m = m_grid->gridModel();
    const QString val = func_JoinVal({QString::number(iPosition), sReqCnt, CDE_GRADE_SD->dateText(),
                                      CDE_GRADE_ED->dateText(), sWk_Code});
    const TReplyPages pages = func_LoadListPages(m_reqNum, val);
    if (pages.isEmpty())
        return;
    // Only the first page replaces the list, and only once an answer is here. The test must come
    // before the rows are added, because the cash form's proc_AddRow moves iPosition.
    if (iPosition == m_start)
        m->clearRecords();
    qint64 added = 0;
    m->beginUpdate();
    for (const TServerReply &reply : pages) {
        if (!reply.isSuccess()) {
            func_ShowMsg(gLanText[0] + QStringLiteral("\r\n") + reply.outMsg(), QStringLiteral("I"));
            proc_WriteLog(m_reqNum + QStringLiteral(" is Fail ") + reply.outCode() + QLatin1Char(':') + reply.outMsg());
            // A failed page ends the reading, but the rows of the pages before it stay and are
            // counted.
            break;
        }
        for (const auto &row : reply.rows()) {
            proc_AddRow(row);
            ++added;
        }
    }
    m->endUpdate();
    // Exactly sReqCnt rows mean that more may follow. With 50 asked, 50 rows open ">>" and 49
    // close it; a list that ends exactly at 50 allows one more press, which adds nothing.
    const bool full = added == func_WholeOr(sReqCnt, 0);
    CBT_NEXT1->setEnabled(full);
    if (full)
        proc_NextPage();
}

TFRM_PPL_POINT::TFRM_PPL_POINT()
    : TPplHistoryForm(QStringLiteral("FRM_PPL_POINT"), QStringLiteral("배송원 평가 내역"), QStringLiteral("CS07_23_V01"), 1)
{
    TCG_POPUP = new GridView(this);
    proc_SetAccessName(TCG_POPUP, QStringLiteral("배송원 평가 내역"));
    TCG_POPUP->addColumn(QStringLiteral("CXPOPCOL1"), QStringLiteral("평가일시"));
    TCG_POPUP->addColumn(QStringLiteral("CXPOPCOL2"), QStringLiteral("평가자"));
    TCG_POPUP->addColumn(QStringLiteral("CXPOPCOL3"), QStringLiteral("평가사용자코드"));
    GridModel *m = TCG_POPUP->gridModel();
    const int score = TCG_POPUP->addColumn(QStringLiteral("CXPOPCOL4"), QStringLiteral("평가점수"));
    m->setColumnFormat(score, QStringLiteral("0."));
    m->setColumnCurr4(score, true);
    setGrid(TCG_POPUP);
}

void TFRM_PPL_POINT::proc_AddRow(const QJsonValue &Row)
{
    GridModel *m = TCG_POPUP->gridModel();
    const int r = m->appendRecord();
    // Columns 0 to 2 are taken over as text; the score is stored scaled, as its column was set to
    // Curr4.
    for (int c = 0; c < 3; ++c)
        m->setValue(r, c, func_RowCol(Row, c));
    m->setValue(r, 3, QVariant::fromValue<qint64>(func_Curr4RoundedOr0(func_RowCol(Row, 3))));
}

TFRM_PPL_PAYLIST::TFRM_PPL_PAYLIST()
    : TPplHistoryForm(QStringLiteral("FRM_PPL_PAYLIST"), QStringLiteral("배송원 캐쉬 내역"), QStringLiteral("CS07_22_V01"), 0)
{
    TCG_PELMPAY = new GridView(this);
    proc_SetAccessName(TCG_PELMPAY, QStringLiteral("배송원 캐쉬 내역"));
    GridModel *m = TCG_PELMPAY->gridModel();
    const QStringList captions = {"일련번호", "일시", "구분", "메모", "추가캐쉬", "잔액캐쉬", "당일 순번"};
    for (int c = 0; c < captions.size(); ++c)
        TCG_PELMPAY->addColumn(QStringLiteral("CGTV_PELMOPAYColumn") + QString::number(c + 1), captions.at(c));
    // The serial is of no use on screen, but proc_AddRow also takes the paging position from it.
    TCG_PELMPAY->setColumnVisible(QStringLiteral("CGTV_PELMOPAYColumn1"), false);
    for (const int c : {4, 5}) {
        m->setColumnFormat(c, QStringLiteral(",0;-,0"));
        m->setColumnCurr4(c, true);
    }
    m->setColumnFormat(6, QStringLiteral("0"));
    setGrid(TCG_PELMPAY);
}

void TFRM_PPL_PAYLIST::proc_AddRow(const QJsonValue &Row)
{
    GridModel *m = TCG_PELMPAY->gridModel();
    const int r = m->appendRecord();
    const qint64 serial = func_WholeOr(func_RowCol(Row, 0), 0);
    m->setValue(r, 0, QVariant::fromValue<qint64>(serial));
    for (int c = 1; c <= 3; ++c)
        m->setValue(r, c, func_RowCol(Row, c));
    m->setValue(r, 4, QVariant::fromValue<qint64>(func_Curr4RoundedOr0(func_RowCol(Row, 4))));
    m->setValue(r, 5, QVariant::fromValue<qint64>(func_Curr4RoundedOr0(func_RowCol(Row, 5))));
    m->setValue(r, 6, QVariant::fromValue<qint64>(func_WholeOr(func_RowCol(Row, 6), 0)));
    // The last row received wins: after rows with serials 90, 89 and 88 the next request carries
    // 88 as its position.
    iPosition = serial;
}
