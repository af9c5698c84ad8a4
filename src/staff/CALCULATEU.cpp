/*
 * Shows an organisation's cash movements and its daily fees, each for a chosen period, and saves
 * either list as an xlsx file. The constructor builds the tabs, loads the cash groups and shows or
 * enables parts by the master flag. A search checks its period, sends its request and fills its
 * grid through func_ReadSearchPages, which leaves no half-read period on show. Ticking groups
 * sends nothing: their type codes are gathered in FSLCHK_GRP_SYCODE and the cash grid is filtered
 * by that list, so the list has to be rebuilt before the filter is set.
 */
#include "staff/CALCULATEU.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "foundation/Clock.h"
#include "foundation/Money.h"
#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ufunc_system.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl2.h"
#include "foundation/ugnl_func.h"
#include "main/MainHosting.h"
#include "staff/CALC_PAYSENDU.h"
#include "widgets/AccessName.h"
#include "widgets/ButtonBusy.h"
#include "widgets/DateEdit.h"
#include "widgets/FileDialogs.h"
#include "widgets/GridView.h"
#include "widgets/WidgetFillers.h"
#include "widgets/XlsxExport.h"

TFRM_CALCULATE *FRM_CALCULATE = nullptr;

namespace {

// Message kinds for func_ShowMsg: kI goes with a refused period or user, kE with a search that
// could not be read.
const QString kI = QStringLiteral("I");
const QString kE = QStringLiteral("E");
const QString kGroupReq = QStringLiteral("CS04_05_V02");
const QString kCashReq = QStringLiteral("CS04_01_V04");
const QString kFeeReq = QStringLiteral("CS04_04_V01");
const QString kMoneyFormat = QStringLiteral(",0;-,0");
// The fee list's amounts and their sums.
const QString kFeeFormat = QStringLiteral(",0.;-,0.");
// A code no cash row has: the filter of no ticked group shows nothing.
const QString kNoCode = QStringLiteral("11111111");
const QString kStartAfterEnd = QStringLiteral("시작일이 클 수 없습니다.");

// The first character of the user type code. An empty code gives an empty kind, which matches
// neither 5 nor 7 in the tests below.
QString userKind()
{
    return gUserInfo.USER_TYPE_CD.str().left(1);
}

} // namespace

// Returns the message to show, or an empty string when the period is fine. The difference in days
// counts: from the 1st to the 8th is 7 and passes, to the 9th is 8 and is refused. A reversed
// period has a negative difference, so it gets past the first test and is caught by the second.
QString func_CashPeriodError(const QDate &From, const QDate &To)
{
    if (From.daysTo(To) > 7)
        return QStringLiteral("검색기간은 시작일로부터 최대 7일입니다.");
    if (From > To)
        return kStartAfterEnd;
    return QString();
}

// A full month is already too long: with an end on the 15th, a start on the 15th of the month
// before is refused and one on the 16th passes. addMonths falls back to the last day of a shorter
// month, so the limit near a month's end varies in days.
QString func_FeePeriodError(const QDate &From, const QDate &To)
{
    if (From <= To.addMonths(-1))
        return QStringLiteral("검색기간은 시작일로부터 최대 1개월입니다.");
    if (From > To)
        return kStartAfterEnd;
    return QString();
}

TFRM_CALCULATE::TFRM_CALCULATE(QWidget *parent)
    : BoardScreen(QStringLiteral("FRM_CALCULATE"), QStringLiteral("정산"), parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    CPC_CALCULATE = new QTabWidget(this);
    layout->addWidget(CPC_CALCULATE);
    // The pages are made without a parent; addTab hands them to the tab widget, which then owns
    // them. Their order fixes the tab indexes, and index 0 is selected at the end of the
    // constructor.
    CTS_CALCULATE0 = new QWidget;
    tsCashDetail = new QWidget;
    tsCashOstd = new QWidget;
    tsPaySend = new QWidget;
    CPC_CALCULATE->addTab(CTS_CALCULATE0, QStringLiteral("캐쉬내역"));
    CPC_CALCULATE->addTab(tsCashDetail, QStringLiteral("항목별내역"));
    CPC_CALCULATE->addTab(tsCashOstd, QStringLiteral("미차감내역"));
    CPC_CALCULATE->addTab(tsPaySend, QStringLiteral("페이송금"));

    // A header bar: organisation name, period, buttons.
    auto headerBar = [](QWidget *page, QLabel *&label, QLineEdit *&name, DateEdit *&from, DateEdit *&to,
                        QPushButton *&search, QPushButton *&excel) {
        // The pointers come in by reference, so the widgets made here land in the caller's own
        // fields. The finished bar belongs to no layout yet; the caller adds it to its page.
        auto *bar = new QHBoxLayout;
        label = new QLabel(QStringLiteral("제휴본사명"), page);
        name = new QLineEdit(page);
        name->setReadOnly(true);
        proc_SetCaptionLabel(label, name);
        auto *period = new QLabel(QStringLiteral("기간"), page);
        from = new DateEdit(page);
        to = new DateEdit(page);
        proc_SetCaptionLabel(period, from);
        proc_SetAccessName(to, QStringLiteral("기간 끝"));
        search = new QPushButton(QStringLiteral("검색"), page);
        excel = new QPushButton(QStringLiteral("엑셀다운"), page);
        for (QWidget *w : std::initializer_list<QWidget *>{label, name, period, from, to, search, excel})
            bar->addWidget(w);
        bar->addStretch();
        return bar;
    };

    auto *cashPage = new QVBoxLayout(CTS_CALCULATE0);
    QHBoxLayout *cashBar =
        headerBar(CTS_CALCULATE0, lbGrpName, CTE_STOCK_NAME, CDE_FROM0, CDE_TO0, CBT_SEARCH0, CBT_EXCEL0);
    CBT_WITHDRAWAL = new QPushButton(QStringLiteral("출금"), CTS_CALCULATE0);
    // The last item of the bar is the stretch, so count() - 1 puts the button right after the
    // Excel button and keeps the free space at the end.
    cashBar->insertWidget(cashBar->count() - 1, CBT_WITHDRAWAL);
    cashPage->addLayout(cashBar);
    auto *cashBody = new QHBoxLayout;
    cashPage->addLayout(cashBody, 1);
    auto *splitter = new QSplitter(CTS_CALCULATE0);
    cashBody->addWidget(splitter, 1);
    cashBody->addWidget(buildWithdrawalPanel(), 0, Qt::AlignTop);
    // A widget created with the splitter as its parent is added to it at once, so the order of
    // creation puts the groups before the cash grid.
    auto *groupSide = new QWidget(splitter);
    auto *groupLayout = new QVBoxLayout(groupSide);
    chkCalcCachGrp = new QCheckBox(groupSide);
    chkCalcCachGrp->setChecked(true);
    proc_SetAccessName(chkCalcCachGrp, QStringLiteral("전체 분류"));
    groupLayout->addWidget(chkCalcCachGrp);
    cxGridCalcCashGrpList = new GridView(groupSide);
    proc_SetAccessName(cxGridCalcCashGrpList, QStringLiteral("분류"));
    groupLayout->addWidget(cxGridCalcCashGrpList);
    GridModel *groups = cxGridCalcCashGrpList->gridModel();
    groups->setColumnCheck(cxGridCalcCashGrpList->addColumn("CCG_GRP_CHK", " "), true);
    cxGridCalcCashGrpList->addColumn("CCG_GRPNAME", QStringLiteral("분류명"));
    cxGridCalcCashGrpList->addColumn("CCG_GRPNO", QStringLiteral("그룹No"));
    cxGridCalcCashGrpList->addColumn("CCG_GRP_DTNO", QStringLiteral("그룹상세No"));
    // The two hidden columns carry the data behind the ticks: CCG_GRPNO matches type codes to
    // their group while loading, and CCG_GRP_DTNO holds the group's codes, each followed by a
    // comma.
    cxGridCalcCashGrpList->setColumnVisible("CCG_GRPNO", false);
    cxGridCalcCashGrpList->setColumnVisible("CCG_GRP_DTNO", false);

    CTV_CASH_VIEW = new GridView(splitter);
    proc_SetAccessName(CTV_CASH_VIEW, QStringLiteral("캐쉬내역"));
    GridModel *cash = CTV_CASH_VIEW->gridModel();
    cash->setColumnAlignment(CTV_CASH_VIEW->addColumn("CAV_SEQ", QStringLiteral("페이처리순번")), Qt::AlignCenter);
    CTV_CASH_VIEW->addColumn("CAV_DATE", QStringLiteral("일시"));
    CTV_CASH_VIEW->addColumn("CAV_TEXT", QStringLiteral("내용"));
    cash->setColumnFormat(CTV_CASH_VIEW->addColumn("CAV_AMT", QStringLiteral("금액")), kMoneyFormat);
    cash->setColumnFormat(CTV_CASH_VIEW->addColumn("CTV_CASH_VIEW_CASH", QStringLiteral("잔액")), kMoneyFormat);
    CTV_CASH_VIEW->addColumn("CAV_DAY_NO", QStringLiteral("당일 접수번호"));
    CTV_CASH_VIEW->addColumn("CAV_ORD_NO", QStringLiteral("주문번호"));
    CTV_CASH_VIEW->addColumn("CAV_CASH_TYPE_CD");
    // Hidden from the user but needed: proc_FilterCashList compares this column with the ticked
    // codes.
    CTV_CASH_VIEW->setColumnVisible("CAV_CASH_TYPE_CD", false);

    auto *feePage = new QVBoxLayout(tsCashDetail);
    feePage->addLayout(headerBar(tsCashDetail, lbCashDTGrpName, edtCashDTGrpName, dtCashDTFrom, dtCashDTTo, cxButton2,
                                 btnCashDTExcelSave));
    cxGridCashDetail = new GridView(tsCashDetail);
    proc_SetAccessName(cxGridCashDetail, QStringLiteral("항목별내역"));
    feePage->addWidget(cxGridCashDetail);
    const QStringList feeCaptions = {
        QStringLiteral("날짜"),
        QStringLiteral("배달대행일관리비\r\n(일차감만반영)"),
        QStringLiteral("배달대행월관리비\r\n(월정액+선분할+구간)"),
        QStringLiteral("건당배달대행\r\n공유관리비"),
        QStringLiteral("월배송렌탈비"),
        QStringLiteral("배달대행수수료"),
        QStringLiteral("NEP수수료"),
        QStringLiteral("펠모샵수수료"),
        QStringLiteral("배달대행\r\n플랫폼수수료")};
    // Columns are named GCD_1 to GCD_9 in caption order. cxButton2Click fills them by index, so a
    // change of order here must be matched there.
    for (int i = 0; i < feeCaptions.size(); ++i) {
        const int c = cxGridCashDetail->addColumn(QStringLiteral("GCD_%1").arg(i + 1), feeCaptions.at(i));
        // Column 0 is the day; only the amounts after it get a number format and a footer sum.
        if (i > 0) {
            cxGridCashDetail->gridModel()->setColumnFormat(c, kFeeFormat);
            cxGridCashDetail->setColumnFooterSum(QStringLiteral("GCD_%1").arg(i + 1), kFeeFormat);
        }
    }

    // Both run before the names are filled in below, where lbPaySendGrpNM and edtPaySendGrpNM are
    // used without a null check.
    buildOstdTab();
    buildPaySendTab();

    connect(CBT_WITHDRAWAL, &QPushButton::clicked, this, [this] { CBT_WITHDRAWALClick(); });
    connect(CBT_SEARCH0, &QPushButton::clicked, this, [this] { CBT_SEARCH0Click(); });
    connect(cxButton2, &QPushButton::clicked, this, [this] { cxButton2Click(); });
    connect(CBT_EXCEL0, &QPushButton::clicked, this, [this] { CBT_EXCEL0Click(); });
    // Both Excel buttons share one handler, which tells by the current tab which list to save.
    connect(btnCashDTExcelSave, &QPushButton::clicked, this, [this] { CBT_EXCEL0Click(); });
    connect(chkCalcCachGrp, &QCheckBox::clicked, this, [this] { chkCalcCachGrpClick(); });
    connect(groups, &GridModel::checkEdited, this, [this] { CCG_GRP_CHKPropertiesEditValueChanged(); });

    FormCreate();
    const QString kind = userKind();
    // Kinds 5 and 7 have their own word for the organisation; any other kind keeps the caption set
    // by the header bar.
    if (kind == QLatin1String("5") || kind == QLatin1String("7")) {
        lbGrpName->setText(gLanText[kind == QLatin1String("5") ? 18 : 20]);
        lbCashDTGrpName->setText(lbGrpName->text());
        proc_SetCaptionLabel(lbGrpName, CTE_STOCK_NAME);
        proc_SetCaptionLabel(lbCashDTGrpName, edtCashDTGrpName);
    }
    // Copied only after the kind has settled the text of lbGrpName, so that all tabs show the same
    // caption.
    lbPaySendGrpNM->setText(lbGrpName->text());
    lbGrpNameCashOut->setText(lbGrpName->text());
    proc_SetCaptionLabel(lbPaySendGrpNM, edtPaySendGrpNM);
    proc_SetCaptionLabel(lbGrpNameCashOut, CTE_STOCK_NAME1);
    for (QLineEdit *name : {CTE_STOCK_NAME, CTE_STOCK_NAME1, edtPaySendGrpNM, edtCashDTGrpName})
        name->setText(gUserInfo.GRP_NAME);
    const QDate today = Clock::today();
    // Six days back plus today makes seven calendar days, a difference of 6, which passes both
    // period checks.
    CDE_FROM0->setDate(today.addDays(-6));
    CDE_TO0->setDate(today);
    dtCashDTFrom->setDate(today.addDays(-6));
    dtCashDTTo->setDate(today);
    const bool master = gUserInfo.HDBR_MASTER_YN;
    CBT_WITHDRAWAL->setEnabled(master);
    CTV_CASH_VIEW->setColumnVisible("CTV_CASH_VIEW_CASH", master);
    proc_init();
    proc_LoadCashGrpList();
    // Needs the codes gathered by the group load just before; with none loaded, the filter lets no
    // cash row through.
    proc_FilterCashList();
    // Sorted by the sequence column's text, newest first.
    CTV_CASH_VIEW->sortByText("CAV_SEQ", Qt::DescendingOrder);
    // The pay-transfer tab stays hidden for a kind without targets.
    if (!master)
        CPC_CALCULATE->setTabVisible(CPC_CALCULATE->indexOf(tsPaySend), false);
    // The same flag governs the fee tab, both Excel buttons, the withdrawal button and the balance
    // column.
    CPC_CALCULATE->setTabVisible(CPC_CALCULATE->indexOf(tsCashDetail), master);
    CBT_EXCEL0->setEnabled(master);
    btnCashDTExcelSave->setEnabled(master);
    CPC_CALCULATE->setCurrentIndex(0);
}

TFRM_CALCULATE::~TFRM_CALCULATE()
{
    // FormClose: the transfer popup goes with the screen.
    if (TFRM_CALC_PAYSEND *popup = FRM_CALC_PAYSEND) {
        // The global is cleared before the delete, so code running during the popup's destruction
        // does not find a pointer to it.
        FRM_CALC_PAYSEND = nullptr;
        popup->Tag = 99;
        delete popup;
    }
    // Cleared only while it still points here; if another screen has taken the global over, its
    // pointer stays.
    if (FRM_CALCULATE == this)
        FRM_CALCULATE = nullptr;
}

void TFRM_CALCULATE::proc_LoadCashGrpList()
{
    const QString kind = userKind();
    // Kind 7 asks with CH and kind 5 with CB; for any other kind the request goes out with an
    // empty code.
    const QString code = kind == QLatin1String("7") ? QStringLiteral("CH")
                         : kind == QLatin1String("5") ? QStringLiteral("CB")
                                                      : QString();
    const TReplyPages pages = func_SendRecvReplies(gTcpClient, kGroupReq, QStringLiteral("ADM1"),
                                                   func_JoinVal({code, QStringLiteral("1")}), QStringLiteral("3000"),
                                                   30000);
    GridModel *m = cxGridCalcCashGrpList->gridModel();
    m->beginUpdate();
    func_ReadListPages(
        kGroupReq, pages,
        [this, m] {
            // Forgetting the last search makes the next one go to the server even for an unchanged
            // past period. The code list is emptied with the rows because both are refilled
            // together below.
            FSSAVE_CASH_SEARCH.clear();
            FSLCHK_GRP_SYCODE.clear();
            m->clearRecords();
        },
        [this, m](const TServerReply &reply) {
            // The first row set lists the groups, each ticked at the start and still without
            // codes. They have to be in the grid before the second set is read, which attaches
            // type codes to them.
            for (const auto &row : reply.rows(1)) {
                const int r = m->appendRecord();
                m->setValue(r, "CCG_GRP_CHK", QStringLiteral("Y"));
                m->setValue(r, "CCG_GRPNAME", func_RowCol(row, 3));
                m->setValue(r, "CCG_GRPNO", func_RowCol(row, 0));
                m->setValue(r, "CCG_GRP_DTNO", QString());
            }
            const int noColumn = m->columnIndex("CCG_GRPNO");
            for (const auto &row : reply.rows(2)) {
                const QString no = func_RowCol(row, 0);
                const QString typeCode = func_RowCol(row, 1);
                // An empty code would add a lone comma to the group's text and an empty entry to
                // the list.
                if (typeCode.isEmpty())
                    continue;
                // A handful of groups: a look-up per member costs nothing.
                for (int r = 0; r < m->recordCount(); ++r) {
                    if (m->value(r, noColumn).toString() == no) {
                        // Codes are strung together with a closing comma: A and then B for one
                        // group gives "A,B,". A code whose group number is not in the grid is
                        // dropped, from the filter list too.
                        m->setValue(r, "CCG_GRP_DTNO", m->value(r, "CCG_GRP_DTNO").toString() + typeCode + ',');
                        FSLCHK_GRP_SYCODE << typeCode;
                        break;
                    }
                }
            }
        });
    m->endUpdate();
}

// Rebuilds the code list from the ticked rows. Groups holding "A,B," and "C," join to "A,B,C,",
// which splits into A, B, C and an empty string. With nothing ticked, the list stays empty.
void TFRM_CALCULATE::proc_SetChkGrpSyCode()
{
    FSLCHK_GRP_SYCODE.clear();
    const GridModel *m = cxGridCalcCashGrpList->gridModel();
    QString codes;
    for (int r = 0; r < m->recordCount(); ++r)
        if (m->value(r, "CCG_GRP_CHK").toString() == QLatin1String("Y"))
            codes += m->value(r, "CCG_GRP_DTNO").toString();
    // Every code ends with ",": the list then holds an empty code as well,
    // so rows without a cash type pass once a group is ticked.
    if (!codes.isEmpty())
        FSLCHK_GRP_SYCODE = codes.split(QLatin1Char(','));
}

void TFRM_CALCULATE::proc_FilterCashList()
{
    GridCriteriaList root;
    GridCriteriaList &any = root.addList(true);
    const int column = CTV_CASH_VIEW->columnIndex("CAV_CASH_TYPE_CD");
    // A row carries a single type code, so the conditions are alternatives: one per code, gathered
    // in a list of their own.
    for (const QString &code : FSLCHK_GRP_SYCODE)
        any.add(column, GridCriterion::Op::Equals, code);
    // A list without conditions would not express that nothing is ticked, so a code that matches
    // no row stands in.
    if (FSLCHK_GRP_SYCODE.isEmpty())
        any.add(column, GridCriterion::Op::Equals, kNoCode);
    CTV_CASH_VIEW->setCriteria(root);
}

void TFRM_CALCULATE::CCG_GRP_CHKPropertiesEditValueChanged()
{
    const GridModel *m = cxGridCalcCashGrpList->gridModel();
    bool all = true;
    // Stops at the first row marked N. A grid without rows counts as all ticked.
    for (int r = 0; r < m->recordCount() && all; ++r)
        all = m->value(r, "CCG_GRP_CHK").toString() != QLatin1String("N");
    // Setting the box is not a click: no handler runs.
    chkCalcCachGrp->setChecked(all);
    proc_SetChkGrpSyCode();
    proc_FilterCashList();
}

void TFRM_CALCULATE::chkCalcCachGrpClick()
{
    // The rows must carry the new mark first, since the code list is read back from them and the
    // filter is built from that list.
    proc_GridSetAll(cxGridCalcCashGrpList, chkCalcCachGrp->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"),
                    cxGridCalcCashGrpList->columnIndex("CCG_GRP_CHK"));
    proc_SetChkGrpSyCode();
    proc_FilterCashList();
}

// Shared by the cash and fee searches. Empty clears the caller's grid and onPage appends the rows
// of one page; the result tells whether the whole answer was read, so that the caller can remember
// the period.
bool func_ReadSearchPages(const QString &ReqNum, const TReplyPages &Pages, const std::function<void()> &Empty,
                          const std::function<void(const TServerReply &)> &onPage)
{
    // Emptied here, whatever the reply, so the old rows are gone even if no page can be read;
    // func_ReadListPages therefore gets no clearing callback.
    Empty();
    if (func_ReadListPages(ReqNum, Pages, {}, onPage))
        return true;
    // Part of the new period is no more the answer than the old one was.
    // The emptied list would read as a period without rows: the failure is
    // told in a box that stays until the user has read it (an information
    // box may close by itself).
    Empty();
    // A page that arrived but reports a failure brings the server's own message, and the first
    // such page is the one told. If there is none, the general text below is shown.
    for (const TServerReply &page : Pages)
        if (page.valid && !page.isSuccess()) {
            func_ShowMsg(gLanText[0] + QStringLiteral("\r\n") + page.outMsg(), kE);
            return false;
        }
    func_ShowMsg(gLanText[43], kE);
    return false;
}

void TFRM_CALCULATE::proc_SearchCashList()
{
    const QDate from = CDE_FROM0->date();
    const QDate to = CDE_TO0->date();
    if (const QString error = func_CashPeriodError(from, to); !error.isEmpty()) {
        func_ShowMsg(error, kI);
        return;
    }
    // Doubles as the request's values and as the key of the remembered search, so another period
    // or another user gives a different key.
    const QString val = func_JoinVal({CDE_FROM0->dateText(), CDE_TO0->dateText(), gUserInfo.USER_TYPE_CD,
                                      gUserInfo.USER_CODE});
    // A past period does not change: the rows shown are its rows.
    if (val == FSSAVE_CASH_SEARCH && to < Clock::today())
        return;
    // Lives until the function returns, so it covers both the wait for the reply and the filling
    // of the grid.
    const ButtonBusy busy(CBT_SEARCH0);
    const TReplyPages pages =
        func_SendRecvReplies(gTcpClient, kCashReq, QStringLiteral("ADM3"), val, QStringLiteral("10000"), 90000);
    GridModel *m = CTV_CASH_VIEW->gridModel();
    const bool master = gUserInfo.HDBR_MASTER_YN;
    m->beginUpdate();
    // Kept only once the period has been read: a failed search goes out again.
    FSSAVE_CASH_SEARCH.clear();
    const bool read = func_ReadSearchPages(
        kCashReq, pages, [m] { m->clearRecords(); },
        [m, master](const TServerReply &reply) {
            for (const auto &row : reply.rows()) {
                // value() gives an empty string for a field the row lacks, so a short row still
                // fills its record without reading past the end.
                const QStringList f = func_RowFields(row);
                const int r = m->appendRecord();
                m->setValue(r, "CAV_SEQ", f.value(0));
                m->setValue(r, "CAV_DATE", f.value(1));
                m->setValue(r, "CAV_TEXT", QLatin1Char('[') + f.value(2) + QLatin1Char(']') + f.value(3));
                // Amounts past 32 bits stay exact.
                m->setValue(r, "CAV_AMT", QVariant::fromValue<qint64>(func_MoneyOr0(f.value(4))));
                // Without the master flag the balance is stored as 0, besides its column being
                // hidden in the constructor.
                m->setValue(r, "CTV_CASH_VIEW_CASH",
                            QVariant::fromValue<qint64>(master ? func_MoneyOr0(f.value(5)) : 0));
                m->setValue(r, "CAV_DAY_NO", f.value(6));
                m->setValue(r, "CAV_ORD_NO", f.value(7));
                m->setValue(r, "CAV_CASH_TYPE_CD", f.value(8));
            }
        });
    m->endUpdate();
    // A period ending yesterday is now skipped if asked again, while one ending today is fetched
    // each time, as new rows may still come.
    if (read)
        FSSAVE_CASH_SEARCH = val;
}

void TFRM_CALCULATE::cxButton2Click()
{
    const QDate from = dtCashDTFrom->date();
    const QDate to = dtCashDTTo->date();
    if (const QString error = func_FeePeriodError(from, to); !error.isEmpty()) {
        func_ShowMsg(error, kI);
        return;
    }
    const QString kind = userKind();
    // Kinds other than 5 and 7 stop here, so the choice below only has to tell 7 (sent as 1) from
    // 5 (sent as 2).
    if (kind != QLatin1String("7") && kind != QLatin1String("5")) {
        func_ShowMsg(QStringLiteral("조회할 수 없는 사용자 입니다."), kI);
        return;
    }
    const QString val = func_JoinVal({kind == QLatin1String("7") ? QStringLiteral("1") : QStringLiteral("2"),
                                      gUserInfo.USER_CODE, dtCashDTFrom->dateText(), dtCashDTTo->dateText()});
    const ButtonBusy busy(cxButton2);
    const TReplyPages pages =
        func_SendRecvReplies(gTcpClient, kFeeReq, QStringLiteral("ADM1"), val, QStringLiteral("3000"), 30000);
    GridModel *m = cxGridCashDetail->gridModel();
    m->beginUpdate();
    // The result is not needed: no fee period is remembered, so each accepted click sends a new
    // request.
    func_ReadSearchPages(
        kFeeReq, pages, [m] { m->clearRecords(); },
        [m](const TServerReply &reply) {
            for (const auto &row : reply.rows()) {
                const int r = m->appendRecord();
                m->setValue(r, 0, func_DateDash(func_RowCol(row, 0)));
                // Fields 1 to 8 go to the columns of the same index, GCD_2 to GCD_9, as 64-bit
                // integers.
                for (int c = 1; c <= 8; ++c)
                    m->setValue(r, c, QVariant::fromValue<qint64>(func_MoneyOr0(func_RowCol(row, c))));
            }
        });
    m->endUpdate();
}

void TFRM_CALCULATE::CBT_EXCEL0Click()
{
    // Any tab other than the cash page saves the fee list. The same test picks the suggested file
    // name and the grid, so the two stay in step.
    const bool cash = CPC_CALCULATE->currentWidget() == CTS_CALCULATE0;
    const QString path = func_SD_FILE((cash ? gLanText[31] : QStringLiteral("항목별내역")) + QStringLiteral(".xlsx"));
    // An empty path means that no file was chosen, so nothing is written.
    if (path.isEmpty())
        return;
    func_SaveGridXlsx(cash ? CTV_CASH_VIEW : cxGridCashDetail, path);
}
