// The settlement screen's outstanding deductions: receivables and unpaid
// amounts, two sub-tabs of one build that differ only where the table of
// kOstdSides says.
#include "staff/CALCULATEU.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "foundation/Clock.h"
#include "foundation/Money.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl2.h"
#include "widgets/AccessName.h"
#include "widgets/DateEdit.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"
#include "widgets/WidgetFillers.h"

namespace {

const QString kI = QStringLiteral("I");
// Code of the 전체 row that proc_SetOstdTargetGrid puts first; proc_OstdTargetClick turns it into an
// empty filter, so it must differ from the codes of real targets.
const QString kAllCode = QStringLiteral("999");

// Where the two sides differ: the second column and the target name's column.
struct TOstdColumns
{
    const char *date, *second, *cash, *memo, *status, *doneAt, *code;
    const char *targetName, *targetCode;
    // Field positions in a reply row, not grid columns: proc_SearchOstd hands them to func_RowCol.
    int secondCol, nameCol;
};
// Filled by position, so the values must keep the order of the struct: nine names, then the two
// field positions. Here field 8 fills the second column and field 9 names the target.
const TOstdColumns kMiSuColumns{"GMS_PUT_DATE", "GMS_CASH_TYPE_NAME", "GMS_YA_CASH", "GMS_MEMO",
                                "GMS_AJ_STATUS", "GMS_AJ_DATE", "GMS_GRP_CODE", "MST_GRP_NAME",
                                "MST_GRP_CODE", 8, 9};
// The unpaid rows carry a kind code in field 2, which buildOstdSide translates with partyKinds(),
// and the target name in field 8.
const TOstdColumns kMiJiColumns{"GMJ_PUT_DATE", "GMJ_GRP_TYPE", "GMJ_CASH", "GMJ_MEMO",
                                "GMJ_AJ_STATUS", "GMJ_AJ_DATE", "GMJ_GRP_CODE", "MJT_GRP_NAME",
                                "MJT_GRP_CODE", 2, 8};

const TOstdColumns &columnsOf(const TOstdSide &Side)
{
    return Side.Receivables ? kMiSuColumns : kMiJiColumns;
}

// The order matters as much as the codes: buildOstdSide cuts this list with mid(2) and picks index
// 2, so a kind inserted at the front would shift both the kinds offered and the default.
const QList<ImageCombo::Item> &partyKinds()
{
    static const QList<ImageCombo::Item> kinds{{QStringLiteral("1"), QStringLiteral("제휴본사")},
                                               {QStringLiteral("2"), QStringLiteral("총판")},
                                               {QStringLiteral("3"), QStringLiteral("가맹점")},
                                               {QStringLiteral("4"), QStringLiteral("배송원")}};
    return kinds;
}

} // namespace

void TFRM_CALCULATE::buildOstdTab()
{
    auto *layout = new QVBoxLayout(tsCashOstd);
    cxPageControl1 = new QTabWidget(tsCashOstd);
    layout->addWidget(cxPageControl1);
    cxTabSheet2 = new QWidget;
    cxTabSheet1 = new QWidget;
    cxPageControl1->addTab(cxTabSheet2, QStringLiteral("미수금 내역"));
    cxPageControl1->addTab(cxTabSheet1, QStringLiteral("미지불 내역"));
    // ReqNum and Receivables are set before buildOstdSide runs, because columnsOf() picks the
    // column table from Receivables while the widgets are made.
    FMiSu.ReqNum = QStringLiteral("CS06_04_V01");
    FMiSu.Receivables = true;
    FMiJi.ReqNum = QStringLiteral("CS06_03_V01");
    FMiJi.Receivables = false;
    buildOstdSide(FMiSu, cxTabSheet2, QStringLiteral("MiSu"));
    buildOstdSide(FMiJi, cxTabSheet1, QStringLiteral("MiJi"));
    cxPageControl1->setCurrentIndex(0);
}

// Builds one sub-tab and stores its widgets in Side, where the search and filter methods find them
// again. The connections keep the address of Side, so it must stay in place for as long as they
// can fire.
void TFRM_CALCULATE::buildOstdSide(TOstdSide &Side, QWidget *Page, const QString &Prefix)
{
    const TOstdColumns &cols = columnsOf(Side);
    // Puts Prefix in place of %1: dt%1From with MiSu becomes dtMiSuFrom, so the two sides get
    // distinct object names.
    auto named = [&Prefix](QWidget *w, const QString &name) {
        w->setObjectName(name.arg(Prefix));
        return w;
    };
    auto *page = new QVBoxLayout(Page);
    auto *bar = new QHBoxLayout;
    page->addLayout(bar);
    auto *dateLabel = new QLabel(QStringLiteral("차감일자"), Page);
    Side.From = new DateEdit(Page);
    Side.To = new DateEdit(Page);
    named(Side.From, QStringLiteral("dt%1From"));
    named(Side.To, QStringLiteral("dt%1To"));
    proc_SetCaptionLabel(dateLabel, Side.From);
    proc_SetAccessName(Side.To, QStringLiteral("차감일자 끝"));
    auto *stateLabel = new QLabel(QStringLiteral("정산처리"), Page);
    Side.StateAll = new QRadioButton(QStringLiteral("전체"), Page);
    Side.StateNo = new QRadioButton(QStringLiteral("미정산"), Page);
    Side.StateYes = new QRadioButton(QStringLiteral("정산완료"), Page);
    Side.StateNo->setChecked(true);
    auto *kindLabel = new QLabel(QStringLiteral("정산구분"), Page);
    Side.Kind = new ImageCombo(Page);
    named(Side.Kind, QStringLiteral("cb%1TargetType"));
    proc_SetCaptionLabel(kindLabel, Side.Kind);
    auto *targetLabel = new QLabel(QStringLiteral("정산대상"), Page);
    Side.TargetNm = new QLineEdit(Page);
    Side.TargetNm->setReadOnly(true);
    named(Side.TargetNm, QStringLiteral("edt%1TargetNm"));
    proc_SetCaptionLabel(targetLabel, Side.TargetNm);
    Side.Search = new QPushButton(QStringLiteral("검색"), Page);
    named(Side.Search, QStringLiteral("btn%1Search"));
    for (QWidget *w : std::initializer_list<QWidget *>{dateLabel, Side.From, new QLabel(QStringLiteral("~"), Page),
                                                       Side.To, stateLabel, Side.StateAll, Side.StateNo,
                                                       Side.StateYes, kindLabel, Side.Kind, targetLabel,
                                                       Side.TargetNm, Side.Search})
        bar->addWidget(w);
    bar->addStretch();

    auto *splitter = new QSplitter(Page);
    page->addWidget(splitter, 1);
    auto *targetSide = new QWidget(splitter);
    auto *targetLayout = new QVBoxLayout(targetSide);
    auto *searchBar = new QHBoxLayout;
    targetLayout->addLayout(searchBar);
    auto *whoLabel = new QLabel(QStringLiteral("대상"), targetSide);
    Side.TargetSearch = new QLineEdit(targetSide);
    named(Side.TargetSearch, QStringLiteral("edt%1TargetSearch"));
    proc_SetCaptionLabel(whoLabel, Side.TargetSearch);
    Side.TargetSearchButton = new QPushButton(QStringLiteral("찾기"), targetSide);
    searchBar->addWidget(whoLabel);
    searchBar->addWidget(Side.TargetSearch, 1);
    searchBar->addWidget(Side.TargetSearchButton);
    Side.Targets = new GridView(targetSide);
    named(Side.Targets, QStringLiteral("cxGrid%1Target"));
    proc_SetAccessName(Side.Targets, QStringLiteral("정산대상 목록"));
    Side.Targets->addColumn(QString::fromLatin1(cols.targetName), QStringLiteral("대상명"));
    Side.Targets->addColumn(QString::fromLatin1(cols.targetCode));
    Side.Targets->setColumnVisible(QString::fromLatin1(cols.targetCode), false);
    Side.Targets->setEditTriggers(QAbstractItemView::NoEditTriggers);
    targetLayout->addWidget(Side.Targets, 1);

    Side.List = new GridView(splitter);
    named(Side.List, QStringLiteral("cxGrid%1"));
    proc_SetAccessName(Side.List, Side.Receivables ? QStringLiteral("미수금 내역") : QStringLiteral("미지불 내역"));
    GridView *list = Side.List;
    GridModel *m = list->gridModel();
    m->setColumnAlignment(list->addColumn(QString::fromLatin1(cols.date), QStringLiteral("차감일자")), Qt::AlignCenter);
    const int second = list->addColumn(QString::fromLatin1(cols.second), QStringLiteral("정산구분"));
    // Kind codes 1 to 4 are shown as text on the unpaid side; the receivables column gets no item
    // list and takes its field as it comes.
    if (!Side.Receivables)
        m->setColumnItems(second, partyKinds());
    const int cash = list->addColumn(QString::fromLatin1(cols.cash), QStringLiteral("정산금액"));
    m->setColumnFormat(cash, QStringLiteral("#,##0"));
    m->setColumnAlignment(cash, Qt::AlignRight | Qt::AlignVCenter);
    list->addColumn(QString::fromLatin1(cols.memo), QStringLiteral("사유"));
    const int status = list->addColumn(QString::fromLatin1(cols.status), QStringLiteral("정산상태"));
    m->setColumnItems(status, {{QStringLiteral("0"), QStringLiteral("미처리")}, {QStringLiteral("1"), QStringLiteral("처리완료")}});
    m->setColumnAlignment(status, Qt::AlignCenter);
    m->setColumnAlignment(list->addColumn(QString::fromLatin1(cols.doneAt), QStringLiteral("정산완료일시")),
                          Qt::AlignCenter);
    list->addColumn(QString::fromLatin1(cols.code), QStringLiteral("정산대상코드"));
    // Hidden, yet needed: proc_FilterOstdList matches the chosen target against this column.
    list->setColumnVisible(QString::fromLatin1(cols.code), false);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);

    // The kinds offered and the one chosen at start.
    if (Side.Receivables) {
        // mid(2) drops the first two kinds and leaves codes 3 and 4, so index 0 is code 3. The
        // other branch keeps the four kinds, where index 2 is code 3 too: both sides start on the
        // same kind.
        Side.Kind->setItems(partyKinds().mid(2));
        Side.Kind->setCurrentIndex(0);
    } else {
        Side.Kind->setItems(partyKinds());
        Side.Kind->setCurrentIndex(2);
    }
    const QDate today = Clock::today();
    // Seven days with both ends counted: on the 10th the period runs from the 4th to the 10th.
    Side.From->setDate(today.addDays(-6));
    Side.To->setDate(today);

    // The lambdas run long after this call has returned, so they copy a pointer rather than hold a
    // reference to the parameter.
    TOstdSide *side = &Side;
    connect(Side.Search, &QPushButton::clicked, this, [this, side] { proc_OstdSearchClick(*side); });
    connect(Side.Targets, &QAbstractItemView::clicked, this, [this, side] { proc_OstdTargetClick(*side); });
    connect(Side.Targets, &QAbstractItemView::activated, this, [this, side] { proc_OstdTargetClick(*side); });
    connect(Side.TargetSearchButton, &QPushButton::clicked, this, [this, side] { proc_FilterOstdTarget(*side); });
    connect(Side.TargetSearch, &QLineEdit::returnPressed, this, [this, side] { proc_FilterOstdTarget(*side); });
}

// The order counts: the search fills TargetList, the target grid is made from it, and the list
// filter is then applied to the new rows. FilterListText outlives a search, so a target chosen
// earlier still narrows the list. The last two steps also run when the period was refused, over
// the data of the search before.
void TFRM_CALCULATE::proc_OstdSearchClick(TOstdSide &Side)
{
    proc_SearchOstd(Side);
    proc_SetOstdTargetGrid(Side);
    proc_FilterOstdList(Side);
}

// Asks the server for one side's deductions and rebuilds the list together with TargetList and
// TargetNameList. A refused period returns before anything is sent or cleared.
void TFRM_CALCULATE::proc_SearchOstd(TOstdSide &Side)
{
    if (const QString error = func_FeePeriodError(Side.From->date(), Side.To->date()); !error.isEmpty()) {
        func_ShowMsg(error, kI);
        return;
    }
    GridModel *m = Side.List->gridModel();
    // 9 asks for both states, 1 for settled and 0 for unsettled; 0 is also the fallback when
    // neither of the other buttons is checked.
    const QString state = Side.StateAll->isChecked()   ? QStringLiteral("9")
                          : Side.StateYes->isChecked() ? QStringLiteral("1")
                                                       : QStringLiteral("0");
    QStringList fields{Side.Kind->value(), gUserInfo.USER_CODE, Side.From->dateText(), Side.To->dateText(), state};
    if (Side.Receivables)
        fields << QString();
    const TReplyPages pages = func_SendRecvReplies(gTcpClient, Side.ReqNum, QStringLiteral("ADM1"),
                                                   func_JoinVal(fields), QStringLiteral("3000"), 30000);
    const TOstdColumns &cols = columnsOf(Side);
    // The targets in the order they first appear, each once: found by key, not by scanning the list.
    QSet<QString> seen;
    m->beginUpdate();
    // Clears the grid, both target lists and the set as one step. A code left in seen would keep
    // its target out of the emptied TargetList.
    const auto empty = [&Side, &seen, m] {
        m->clearRecords();
        Side.TargetList.clear();
        Side.TargetNameList.clear();
        seen.clear();
    };
    func_ReadSearchPages(Side.ReqNum, pages, empty, [&Side, &cols, &seen, m](const TServerReply &reply) {
        for (const auto &row : reply.rows()) {
            const int r = m->appendRecord();
            const QString code = func_RowCol(row, 3);
            m->setValue(r, cols.date, func_RowCol(row, 1));
            m->setValue(r, cols.second, func_RowCol(row, cols.secondCol));
            m->setValue(r, cols.cash, QVariant::fromValue<qint64>(func_MoneyOr0(func_RowCol(row, 4))));
            m->setValue(r, cols.memo, func_RowCol(row, 5));
            m->setValue(r, cols.status, func_RowCol(row, 6));
            m->setValue(r, cols.doneAt, func_RowCol(row, 7));
            m->setValue(r, cols.code, code);
            // Rows with codes A, B, A give the targets A, B, with the name from the first row of
            // A. The code and its name are appended together, so equal indexes in the two lists
            // belong to one target.
            if (!seen.contains(code)) {
                seen.insert(code);
                Side.TargetList << code;
                Side.TargetNameList << func_RowCol(row, cols.nameCol);
            }
        }
    });
    m->endUpdate();
}

void TFRM_CALCULATE::proc_SetOstdTargetGrid(TOstdSide &Side)
{
    const TOstdColumns &cols = columnsOf(Side);
    GridModel *m = Side.Targets->gridModel();
    m->beginUpdate();
    m->clearRecords();
    auto add = [m, &cols](const QString &name, const QString &code) {
        const int r = m->appendRecord();
        m->setValue(r, cols.targetName, name);
        m->setValue(r, cols.targetCode, code);
    };
    // Added first and even when the search found nothing, so there is a row to lift the filter
    // with.
    add(QStringLiteral("전체"), kAllCode);
    for (int i = 0; i < Side.TargetList.size(); ++i)
        add(Side.TargetNameList.value(i), Side.TargetList.at(i));
    m->endUpdate();
}

void TFRM_CALCULATE::proc_OstdTargetClick(TOstdSide &Side)
{
    // Cleared first: with no focused row, or with the 전체 row, the filter stays empty and the whole
    // list is shown.
    Side.FilterListText.clear();
    const int r = Side.Targets->focusedRecord();
    if (r >= 0) {
        const TOstdColumns &cols = columnsOf(Side);
        const GridModel *m = Side.Targets->gridModel();
        const QString code = m->value(r, cols.targetCode).toString();
        Side.TargetNm->setText(m->value(r, cols.targetName).toString());
        Side.TargetNm->setToolTip(code);
        // Trimmed for the comparison alone; the filter gets the code exactly as the list column
        // holds it, as the match is by equality.
        if (code.trimmed() != kAllCode)
            Side.FilterListText = code;
    }
    proc_FilterOstdList(Side);
}

// Without a chosen target the criteria stay empty and are still set, which replaces the criteria
// of an earlier choice.
void TFRM_CALCULATE::proc_FilterOstdList(TOstdSide &Side)
{
    GridCriteriaList root;
    if (!Side.FilterListText.isEmpty())
        root.add(Side.List->columnIndex(QString::fromLatin1(columnsOf(Side).code)), GridCriterion::Op::Equals,
                 Side.FilterListText);
    Side.List->setCriteria(root);
}

// Narrows the target grid by name; the deduction list and FilterListText keep the last chosen
// target.
void TFRM_CALCULATE::proc_FilterOstdTarget(TOstdSide &Side)
{
    Side.FilterTargetText = Side.TargetSearch->text().trimmed();
    proc_GridFilterContains(Side.Targets, QString::fromLatin1(columnsOf(Side).targetName), Side.FilterTargetText);
}
