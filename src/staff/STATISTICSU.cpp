/*
 * Builds a one-tab screen that loads call counts per store from the server into a grid, narrows
 * the loaded rows by name and writes them to an Excel file. The constructor creates the widgets,
 * fills the distributor combo and sets the first period; after that the three buttons drive the
 * work. A search checks its input, sends the request, fills the grid and reapplies the name
 * filter. It also sets the export's base name, so an export has to follow a search.
 */
#include "staff/STATISTICSU.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "foundation/Clock.h"
#include "foundation/Money.h"
#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl2.h"
#include "foundation/ugnl_func.h"
#include "main/MainHosting.h"
#include "widgets/AccessName.h"
#include "widgets/ButtonBusy.h"
#include "widgets/DateEdit.h"
#include "widgets/FileDialogs.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"
#include "widgets/WidgetFillers.h"

TFRM_STATISTICS *FRM_STATISTICS = nullptr;

namespace {

const QString kI = QStringLiteral("I");
const QString kCallReq = QStringLiteral("CS02_01_V01");
const QString kCountFormat = QStringLiteral(",0.;-,0.");
const QString kFeeFormat = QStringLiteral("#,#0");

} // namespace

// Kinds "1" and "4" take their amount from Amount6 and kind "2" from Amount7; kind "3" shows no
// amount. For example, "1" with an Amount6 of 50000 gives "월정액:50,000원". An unknown or empty kind
// gives an empty text, so the cell stays blank.
QString func_SttFeeText(const QString &FeeKind, const QString &Amount6, const QString &Amount7)
{
    const auto won = [](const QString &text) { return func_FormatMoney(func_MoneyOr0(text), kFeeFormat); };
    if (FeeKind == QLatin1String("1"))
        return QStringLiteral("월정액:") + won(Amount6) + QStringLiteral("원");
    if (FeeKind == QLatin1String("2"))
        return QStringLiteral("선분할:") + won(Amount7) + QStringLiteral("원/건");
    if (FeeKind == QLatin1String("3"))
        return QStringLiteral("주문건수별");
    if (FeeKind == QLatin1String("4"))
        return QStringLiteral("일차감:") + won(Amount6) + QStringLiteral("원");
    return QString();
}

TFRM_STATISTICS::TFRM_STATISTICS(QWidget *parent)
    : BoardScreen(QStringLiteral("FRM_STATISTICS"), QStringLiteral("통계"), parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    CPC_STATISTICS = new QTabWidget(this);
    layout->addWidget(CPC_STATISTICS);
    // Made without a parent: addTab hands the page to the tab widget, which then owns it and what
    // is built on it.
    tsSttStoreCall = new QWidget;
    CPC_STATISTICS->addTab(tsSttStoreCall, QStringLiteral("가맹점별 콜"));
    auto *page = new QVBoxLayout(tsSttStoreCall);
    auto *bar = new QHBoxLayout;
    page->addLayout(bar);
    auto *branchLabel = new QLabel(QStringLiteral("총판"), tsSttStoreCall);
    cbSttStoreCall = new ImageCombo(tsSttStoreCall);
    proc_SetCaptionLabel(branchLabel, cbSttStoreCall);
    auto *periodLabel = new QLabel(QStringLiteral("기간"), tsSttStoreCall);
    dtSttCallFrom = new DateEdit(tsSttStoreCall);
    dtSttCallTo = new DateEdit(tsSttStoreCall);
    proc_SetCaptionLabel(periodLabel, dtSttCallFrom);
    proc_SetAccessName(dtSttCallTo, QStringLiteral("기간 끝"));
    btnSttStoreCallSearch = new QPushButton(QStringLiteral("조회"), tsSttStoreCall);
    cxButton8 = new QPushButton(QStringLiteral("엑셀다운"), tsSttStoreCall);
    auto *storeLabel = new QLabel(QStringLiteral("가맹점명"), tsSttStoreCall);
    edtSttCallStoreSearch = new QLineEdit(tsSttStoreCall);
    proc_SetCaptionLabel(storeLabel, edtSttCallStoreSearch);
    btnSttStoreCallSTSearch = new QPushButton(QStringLiteral("결과내 재검색"), tsSttStoreCall);
    for (QWidget *w : std::initializer_list<QWidget *>{branchLabel, cbSttStoreCall, periodLabel, dtSttCallFrom,
                                                       new QLabel(QStringLiteral("~"), tsSttStoreCall), dtSttCallTo,
                                                       btnSttStoreCallSearch, cxButton8, storeLabel,
                                                       edtSttCallStoreSearch, btnSttStoreCallSTSearch})
        bar->addWidget(w);
    bar->addStretch();

    cxGridSttWorkGroupCallCnt = new GridView(tsSttStoreCall);
    proc_SetAccessName(cxGridSttWorkGroupCallCnt, QStringLiteral("가맹점별 콜"));
    page->addWidget(cxGridSttWorkGroupCallCnt, 1);
    GridView *grid = cxGridSttWorkGroupCallCnt;
    GridModel *m = grid->gridModel();
    m->setColumnAlignment(grid->addColumn("SWGC_DATE", QStringLiteral("기간")), Qt::AlignCenter);
    m->setColumnAlignment(grid->addColumn("SWGC_ST_NAME", QStringLiteral("가맹점명")), Qt::AlignLeft | Qt::AlignVCenter);
    m->setColumnFormat(grid->addColumn("SWGC_CALL_ALL_CNT", QStringLiteral("배달대행완료건수")), kCountFormat);
    m->setColumnFormat(grid->addColumn("SWGC_CALL_MY", QStringLiteral("자체완료건수")), kCountFormat);
    m->setColumnFormat(grid->addColumn("SWGC_CALL_MYGRP", QStringLiteral("내그룹완료건수")), kCountFormat);
    // No number format here, unlike the counts: the cell holds the finished text from
    // func_SttFeeText.
    grid->addColumn("SWGC_ST_MAINTANCE_AMT", QStringLiteral("월관리비설정"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);

    connect(btnSttStoreCallSearch, &QPushButton::clicked, this, [this] { btnSttStoreCallSearchClick(); });
    connect(btnSttStoreCallSTSearch, &QPushButton::clicked, this, [this] { btnSttStoreCallSTSearchClick(); });
    connect(cxButton8, &QPushButton::clicked, this, [this] { cxButton8Click(); });

    FormCreate();
    proc_SetHdBranchCombo(cbSttStoreCall, QString());
    cxButton8->setEnabled(gUserInfo.HDBR_MASTER_YN);
    // The first of the month up to today passes the search's period check on any day: for 31 March
    // the limit is the end of February, which lies before 1 March.
    const QDate today = Clock::today();
    dtSttCallFrom->setDate(QDate(today.year(), today.month(), 1));
    dtSttCallTo->setDate(today);
}

void TFRM_STATISTICS::btnSttStoreCallSearchClick()
{
    const QString branch = cbSttStoreCall->value();
    if (branch.isEmpty()) {
        func_ShowMsg(QStringLiteral("선택된 총판이 없습니다."), kI);
        return;
    }
    const QString from = dtSttCallFrom->dateText();
    const QString to = dtSttCallTo->dateText();
    // Compared as dates, so month lengths count: with an end of 15 May the limit is 15 April, so a
    // start of 15 April is refused and 16 April is the earliest accepted. A start after the end
    // passes here and is left to the next check.
    if (dtSttCallFrom->date() <= dtSttCallTo->date().addMonths(-1)) {
        func_ShowMsg(QStringLiteral("조회기간은 1개월입니다."), kI);
        return;
    }
    if (from > to) {
        func_ShowMsg(QStringLiteral("시작일자가 종료일자보다 큽니다."), kI);
        return;
    }
    // One text for the whole search, repeated in each row: the date column is filled from the
    // period asked for, not from the reply.
    const QString period = func_DateDash(from) + QLatin1Char('~') + func_DateDash(to);
    FSEARCH_ST_CALL_CNT = cbSttStoreCall->description() + QStringLiteral("_가맹점별콜통계_") + from + QLatin1Char('_') + to;
    GridModel *m = cxGridSttWorkGroupCallCnt->gridModel();
    {
        // Lives until the inner block closes, so it covers the request and the filling of the grid
        // and is gone before the filter runs.
        const ButtonBusy busy(btnSttStoreCallSearch);
        const TReplyPages pages = func_SendRecvReplies(gTcpClient, kCallReq, QStringLiteral("ADM1"),
                                                       func_JoinVal({branch, from, to}), QStringLiteral("3000"), 60000);
        // No return here: an empty result still goes through the steps below, which keeps
        // beginUpdate paired with endUpdate.
        if (pages.isEmpty())
            func_ShowMsg(gLanText[43], kI);
        m->beginUpdate();
        // Clearing is handed over as a callback of its own because the row reader takes one page
        // at a time and appends; clearing inside it would drop the rows of earlier pages.
        func_ReadListPages(
            kCallReq, pages, [m] { m->clearRecords(); },
            [m, &period](const TServerReply &reply) {
                for (const auto &row : reply.rows()) {
                    const int r = m->appendRecord();
                    m->setValue(r, "SWGC_DATE", period);
                    m->setValue(r, "SWGC_ST_NAME", func_RowCol(row, 1));
                    // Stored as numbers, not as the reply's text, so that the column's count
                    // format has a number to work on.
                    m->setValue(r, "SWGC_CALL_ALL_CNT", QVariant::fromValue<qint64>(func_MoneyOr0(func_RowCol(row, 2))));
                    m->setValue(r, "SWGC_CALL_MY", QVariant::fromValue<qint64>(func_MoneyOr0(func_RowCol(row, 3))));
                    m->setValue(r, "SWGC_CALL_MYGRP", QVariant::fromValue<qint64>(func_MoneyOr0(func_RowCol(row, 4))));
                    m->setValue(r, "SWGC_ST_MAINTANCE_AMT",
                                func_SttFeeText(func_RowCol(row, 5), func_RowCol(row, 6), func_RowCol(row, 7)));
                }
            });
        m->endUpdate();
    }
    // The name edit may still hold text from before, so the new rows are put through the same
    // filter.
    proc_FilterSttStoreCall();
}

void TFRM_STATISTICS::proc_FilterSttStoreCall()
{
    proc_GridFilterContains(cxGridSttWorkGroupCallCnt, QStringLiteral("SWGC_ST_NAME"), edtSttCallStoreSearch->text());
}

void TFRM_STATISTICS::cxButton8Click()
{
    // Rows are appended only after a search has set FSEARCH_ST_CALL_CNT, so this check also keeps
    // an export from running with an empty base name.
    if (cxGridSttWorkGroupCallCnt->recordCount() == 0) {
        func_ShowMsg(QStringLiteral("조회된 데이터가 없습니다."), kI);
        return;
    }
    const QString path = func_SD_FILE(FSEARCH_ST_CALL_CNT + QStringLiteral(".xlsx"));
    if (path.isEmpty())
        return;
    func_SaveGridXlsx(cxGridSttWorkGroupCallCnt, path, {}, {}, XlsxExisting::Overwrite);
}
