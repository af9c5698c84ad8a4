/*
 * Builds the staff screen and runs its rider list and dispatch-limit tab. The constructor makes
 * the widgets, then proc_People_Init fills the combos and grid texts while Tag is 1 on the branch
 * combos, which holds back loading. A later branch change looks up the master store,
 * loadRiderPages asks the server for it, readRiderPages passes on the matching riders, and the
 * rider list is then filtered on the client. The dispatch-limit tab shares those two helpers but
 * keeps its own branch, store and rider codes. The rider and group popups opened from here receive
 * the rider grid and the store.
 */
#include "staff/PEOPLE_NEWU.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "foundation/Money.h"
#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ufunc_fillers.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl2.h"
#include "main/MainHosting.h"
#include "staff/PEOPLE_RULEU.h"
#include "staff/PEOPLE_USERU.h"
#include "staff/PPL_WK_WKGRPU.h"
#include "widgets/AccessName.h"
#include "widgets/ButtonBusy.h"
#include "widgets/FileDialogs.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"
#include "widgets/WidgetFillers.h"
#include "widgets/XlsxExport.h"
#include "staff/PPL_ATTEND_DETAILU.h"
#include "staff/PPL_DETAIL_GRADEU.h"
#include "staff/PPL_MNGU.h"

TFRM_PEOPLE_NEW *FRM_PEOPLE_NEW = nullptr;

namespace {

const QString kI = QStringLiteral("I");
const QString kPeopleReq = QStringLiteral("CS07_01_V02");
const QString kCashFormat = QStringLiteral(",0;-,0");
const QString kLimitReq = QStringLiteral("CS07_36_V01");

// The riders' request of a master store: its pages, or none (logged and told).
TReplyPages loadRiderPages(const QString &MasterStore)
{
    const TReplyPages pages = func_SendRecvReplies(gTcpClient, kPeopleReq, QStringLiteral("ADM3"),
                                                   func_JoinVal({MasterStore, QStringLiteral("M")}),
                                                   QStringLiteral("3000"), 30000);
    // An empty list is the one sign of failure handed back. Both callers then return before
    // touching their grid, so the rows already shown stay.
    if (pages.isEmpty()) {
        proc_WriteLog(kPeopleReq + QStringLiteral(" ERR[NO RESULT]"));
        func_ShowMsg(gLanText[43], kI);
    }
    return pages;
}

// Reads the riders' pages: each rider of the master store (employees and
// other stores' riders left out) goes to AddRow.
void readRiderPages(const TReplyPages &Pages, const QString &MasterStore, const std::function<void()> &onStart,
                    const std::function<void(const QStringList &)> &AddRow)
{
    // onStart is passed through unchanged; proc_Load_People clears its grid there, while the limit
    // tab clears beforehand and passes an empty one.
    func_ReadListPages(kPeopleReq, Pages, onStart, [&](const TServerReply &reply) {
        for (const auto &row : reply.rows()) {
            // value() gives an empty text past the end, so a row that is too short fails the test
            // below and is left out.
            const QStringList f = func_RowFields(row);
            if (f.value(0) == QLatin1String("W") && f.value(1) == MasterStore)
                AddRow(f);
        }
    });
}

} // namespace

// Index 0 must remain the choice for all: proc_People_Init selects it, and proc_People_Filter adds
// a status criterion for higher indexes alone. The same pairs translate the status codes in the
// rider grid.
QList<QPair<QString, QString>> func_PeopleStatusItems()
{
    return {{"-1", "전체"}, {"1", "정상"}, {"0", "삭제"}, {"2", "정지"}, {"3", "퇴직"}, {"9", "캐쉬부족"}};
}

// The start is read from the front of the text and the end from its fifth character on: for
// 09001800 the second call gets 1800.
QString func_PeopleWorkTime(const QString &Hours)
{
    return func_TimeColon(Hours) + QStringLiteral(" ~ ") + func_TimeColon(Hours.mid(4));
}

// Expects eight digits: 20240305 becomes 2024-03-05. A blank date stays empty instead of turning
// into two dashes.
QString func_PeopleJoinDate(const QString &Date)
{
    const QString d = Date.trimmed();
    if (d.isEmpty())
        return d;
    return d.mid(0, 4) + QLatin1Char('-') + d.mid(4, 2) + QLatin1Char('-') + d.mid(6, 2);
}

QString func_PeoplePaper(const QString &Count)
{
    return func_IntOr(Count, 0) >= 1 ? QStringLiteral("등록") : QStringLiteral("미등록");
}

QString func_BranchMasterStore(const QString &BranchCode)
{
    const TST_LIST *master = func_FindMasterStore(BranchCode);
    return master ? master->ST_CODE.str() : QString();
}

TFRM_PEOPLE_NEW::TFRM_PEOPLE_NEW(QWidget *parent)
    : BoardScreen(QStringLiteral("FRM_PEOPLE_NEW"), QStringLiteral("직원"), parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    CPC_PEOPLE = new QTabWidget(this);
    layout->addWidget(CPC_PEOPLE);

    CTS_PEOPLE0 = new QWidget;
    CPC_PEOPLE->addTab(CTS_PEOPLE0, QStringLiteral("배송원 관리"));
    auto *page = new QVBoxLayout(CTS_PEOPLE0);
    auto *bar = new QHBoxLayout;
    page->addLayout(bar);
    auto labelled = [&](const QString &caption, QWidget *w) {
        auto *label = new QLabel(caption, CTS_PEOPLE0);
        bar->addWidget(label);
        bar->addWidget(w);
        proc_SetCaptionLabel(label, w);
    };
    cbPeopleAdminDvryBR = new ImageCombo(CTS_PEOPLE0);
    labelled(QStringLiteral("총판"), cbPeopleAdminDvryBR);
    CTE_SEARCH_NAME = new QLineEdit(CTS_PEOPLE0);
    labelled(QStringLiteral("배송원명"), CTE_SEARCH_NAME);
    CTE_SEARCH_PHONE = new QLineEdit(CTS_PEOPLE0);
    labelled(QStringLiteral("인증번호"), CTE_SEARCH_PHONE);
    CTE_SEARCH_ENO = new QLineEdit(CTS_PEOPLE0);
    labelled(QStringLiteral("사번"), CTE_SEARCH_ENO);
    CCB_STATUS0 = new ImageCombo(CTS_PEOPLE0);
    labelled(QStringLiteral("상태"), CCB_STATUS0);
    CBT_SEARCH0 = new QPushButton(QStringLiteral("검색"), CTS_PEOPLE0);
    CBT_EXCEL0 = new QPushButton(QStringLiteral("엑셀다운"), CTS_PEOPLE0);
    bar->addWidget(CBT_SEARCH0);
    bar->addWidget(CBT_EXCEL0);
    cxButton7 = new QPushButton(QStringLiteral("차감그룹설정"), CTS_PEOPLE0);
    bar->addWidget(cxButton7);
    cxButton5 = new QPushButton(QStringLiteral("배송원 등록"), CTS_PEOPLE0);
    cxButton6 = new QPushButton(QStringLiteral("배송원 수정"), CTS_PEOPLE0);
    CBT_PEOPLE_ADD0 = new QPushButton(QStringLiteral("종업원 등록"), CTS_PEOPLE0);
    // Hidden, but connected below like its counterpart cxButton9: both open the form for kind E,
    // while cxButton5 opens it for W.
    CBT_PEOPLE_ADD0->setVisible(false);
    bar->addWidget(cxButton5);
    bar->addWidget(cxButton6);
    bar->addWidget(CBT_PEOPLE_ADD0);
    bar->addStretch();
    // The tabs are added in display order, which is not the order of the numbers in their names,
    // so a tab has to be looked up by its widget, as proc_People_Init does with indexOf.
    CTS_PEOPLE2 = new QWidget;
    CPC_PEOPLE->addTab(CTS_PEOPLE2, QStringLiteral("배송원 출근표"));
    CTS_PEOPLE1 = new QWidget;
    CPC_PEOPLE->addTab(CTS_PEOPLE1, QStringLiteral("배송원 실적"));
    tbPeopleWkDvryRule = new QWidget;
    CPC_PEOPLE->addTab(tbPeopleWkDvryRule, QStringLiteral("배송원 차감그룹"));
    tbUserManager = new QWidget;
    CPC_PEOPLE->addTab(tbUserManager, QStringLiteral("사용자"));
    WkGrpSheet = new TPeopleWkGrpSheet(tbPeopleWkDvryRule);
    (new QVBoxLayout(tbPeopleWkDvryRule))->addWidget(WkGrpSheet);
    UserSheet = new TPeopleUserSheet(tbUserManager);
    (new QVBoxLayout(tbUserManager))->addWidget(UserSheet);
    cxButton9 = new QPushButton(QStringLiteral("종업원 등록"), tbUserManager);
    cxButton9->setVisible(false);
    CTS_PEOPLE0->setObjectName(QStringLiteral("CTS_PEOPLE0"));
    CTS_PEOPLE2->setObjectName(QStringLiteral("CTS_PEOPLE2"));
    CTS_PEOPLE1->setObjectName(QStringLiteral("CTS_PEOPLE1"));
    tbPeopleWkDvryRule->setObjectName(QStringLiteral("tbPeopleWkDvryRule"));
    tbUserManager->setObjectName(QStringLiteral("tbUserManager"));
    // Attendance states, kept for their names (the column shows them).
    CCB_WA = new ImageCombo(CTS_PEOPLE0);
    // Serves as the code table for the attendance column, filled from gComCodeList in
    // proc_People_Init. CCB_BT does the same for a column of TCG_COMMUTE_BV.
    CCB_WA->setVisible(false);
    proc_SetAccessName(CCB_WA, QStringLiteral("출퇴근"));
    CCB_BT = new ImageCombo(CTS_PEOPLE0);
    CCB_BT->setVisible(false);
    proc_SetAccessName(CCB_BT, QStringLiteral("인출은행"));

    CTV_PEOPLE_VIEW = new GridView(CTS_PEOPLE0);
    proc_SetAccessName(CTV_PEOPLE_VIEW, QStringLiteral("배송원 목록"));
    page->addWidget(CTV_PEOPLE_VIEW);
    CTV_PEOPLE_VIEW->setDataRowHeight(30);
    CTV_PEOPLE_VIEW->setHeaderHeight(30);
    GridModel *m = CTV_PEOPLE_VIEW->gridModel();
    m->setColumnCheck(CTV_PEOPLE_VIEW->addColumn("CTV_PEOPLE_VIEWColumn1", " "), true);
    m->setColumnItems(CTV_PEOPLE_VIEW->addColumn("CTV_PEOPLE_VIEWColumn17", "구분"), {{"W", "배송원"}, {"E", "종업원"}});
    CTV_PEOPLE_VIEW->addColumn("CTV_PEOPLE_VIEWColumn2", "가맹점코드");
    CTV_PEOPLE_VIEW->addColumn("CTV_PEOPLE_VIEWColumn3", "가맹점명");
    CTV_PEOPLE_VIEW->addColumn("CTV_PEOPLE_VIEWColumn4", "사번");
    CTV_PEOPLE_VIEW->addColumn("CPV_WK_CODE", "코드");
    CTV_PEOPLE_VIEW->addColumn("CTV_PEOPLE_VIEWColumn6", "아이디");
    CTV_PEOPLE_VIEW->addColumn("CTV_PEOPLE_VIEWColumn7", "이름");
    CTV_PEOPLE_VIEW->addColumn("CTV_PEOPLE_VIEWColumn8", "인증전화번호");
    CTV_PEOPLE_VIEW->addColumn("CTV_PEOPLE_VIEWColumn9", "평점");
    CTV_PEOPLE_VIEW->addColumn("CTV_PEOPLE_VIEWColumn10", "상태");
    m->setColumnFormat(CTV_PEOPLE_VIEW->addColumn("CTV_PEOPLE_VIEWColumn11", "캐쉬"), kCashFormat);
    CTV_PEOPLE_VIEW->addColumn("CTV_PEOPLE_VIEWColumn12", "출퇴근");
    CTV_PEOPLE_VIEW->addColumn("CTV_PEOPLE_VIEWColumn13", "근무시간");
    CTV_PEOPLE_VIEW->addColumn("CTV_PEOPLE_VIEWColumn14", "입사일");
    CTV_PEOPLE_VIEW->addColumn("CTV_PEOPLE_VIEWColumn15", "사진");
    CTV_PEOPLE_VIEW->addColumn("CTV_PEOPLE_VIEWColumn16", "계약서");
    CTV_PEOPLE_VIEW->addColumn("CTV_PEOPLE_VIEWColumn18", "부모동의서");
    CTV_PEOPLE_VIEW->addColumn("CTV_PEOPLE_VIEWColumn19", "인증번호2");
    CTV_PEOPLE_VIEW->addColumn("CPV_WK_GRP_NAME", "차감그룹명");
    m->setColumnFormat(CTV_PEOPLE_VIEW->addColumn("CPV_GRADE_AVG", "평점"), QStringLiteral("0.0"));
    m->setColumnCurr4(m->columnIndex("CPV_GRADE_AVG"), true);
    const int grade = CTV_PEOPLE_VIEW->addColumn("CPV_GRADE", "등급");
    m->setColumnItems(grade, {{"A등급", "A등급"}, {"B등급", "B등급"}, {"C등급", "C등급"}, {"D등급", "D등급"},
                              {"E등급", "E등급"}});
    m->setColumnEditable(grade, true);
    CTV_PEOPLE_VIEW->addColumn("CPV_GRADE_CHG", "등급변경");
    CTV_PEOPLE_VIEW->addColumn("CPV_GRADE_ORG", "등급원본");
    CTV_PEOPLE_VIEW->setColumnVisible("CPV_GRADE_ORG", false);
    CTV_PEOPLE_VIEW->setColumnVisible("CTV_PEOPLE_VIEWColumn2", false);
    CTV_PEOPLE_VIEW->setColumnVisible("CTV_PEOPLE_VIEWColumn9", false);
    // Hidden, but searched: it holds the phone number as received, while column 8 shows the masked
    // one.
    CTV_PEOPLE_VIEW->setColumnVisible("CTV_PEOPLE_VIEWColumn19", false);

    // The grid's footer: the cash of the shown riders.
    CTV_PEOPLE_VIEW->setColumnFooterSum("CTV_PEOPLE_VIEWColumn11", QStringLiteral(",0"));

    connect(CBT_SEARCH0, &QPushButton::clicked, this, [this] { CBT_SEARCH0Click(); });
    connect(CBT_EXCEL0, &QPushButton::clicked, this, [this] { CBT_EXCEL0Click(); });
    connect(cxButton7, &QPushButton::clicked, this, [this] { cxButton7Click(); });
    connect(cxButton5, &QPushButton::clicked, this, [this] { cxButton5Click(QStringLiteral("W")); });
    connect(CBT_PEOPLE_ADD0, &QPushButton::clicked, this, [this] { cxButton5Click(QStringLiteral("E")); });
    connect(cxButton9, &QPushButton::clicked, this, [this] { cxButton5Click(QStringLiteral("E")); });
    connect(cxButton6, &QPushButton::clicked, this, [this] { cxButton6Click(); });
    // The grade cell is edited in place and the neighbouring cell acts as a button, so a double
    // click on either must not open the rider form too.
    connect(CTV_PEOPLE_VIEW, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.column() != CTV_PEOPLE_VIEW->columnIndex("CPV_GRADE") &&
            index.column() != CTV_PEOPLE_VIEW->columnIndex("CPV_GRADE_CHG"))
            cxButton6Click();
    });
    connect(cbPeopleAdminDvryBR, &ImageCombo::valueChanged, this, [this] { cbPeopleAdminDvryBRPropertiesChange(); });
    // activated comes from the user's choice, not from setCurrentIndex, so the reset in
    // proc_People_Init does not run the filter.
    connect(CCB_STATUS0, QOverload<int>::of(&QComboBox::activated), this, [this] { proc_People_Filter(); });
    for (QLineEdit *edit : {CTE_SEARCH_NAME, CTE_SEARCH_PHONE, CTE_SEARCH_ENO})
        edit->installEventFilter(this);
    // The "변경" cell: a click, or Enter or the space bar on it.
    connect(CTV_PEOPLE_VIEW, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (index.column() == CTV_PEOPLE_VIEW->columnIndex("CPV_GRADE_CHG"))
            CPV_GRADE_CHGPropertiesButtonClick();
    });
    CTV_PEOPLE_VIEW->installEventFilter(this);

    // proc_People_Init uses combos and grids of these tabs, such as cbPeopleAttendBR and
    // cbPeopleWkLimitBR, so they have to be built before it runs.
    buildAttendTab();
    buildRecordTab();
    buildLimitTab();

    FormCreate();
    CBT_EXCEL0->setEnabled(gUserInfo.HDBR_MASTER_YN);
    CBT_EXCEL2->setEnabled(gUserInfo.HDBR_MASTER_YN);
    // Tag 1 marks the init phase, so that filling the branch combos does not start rider requests.
    // It goes back to 0 afterwards; left at 1, a branch picked by the user would load nothing in
    // the rider list or the limit tab.
    const QList<ImageCombo *> branches = {cbPeopleAdminDvryBR, cbPeopleAttendBR, cbPeopleRecordBR, cbPeopleWkLimitBR};
    for (ImageCombo *combo : branches)
        combo->Tag = 1;
    proc_People_Init();
    for (ImageCombo *combo : branches)
        combo->Tag = 0;
}

TFRM_PEOPLE_NEW::~TFRM_PEOPLE_NEW()
{
    // The day editor and the daily performance have no owner: they go with the screen.
    proc_FreePopup(FRM_PPL_ATTEND);
    proc_FreePopup(FRM_PPL_DETAIL_GRADE);
    // Another screen may have taken the pointer over by now, so it is cleared only while it still
    // means this one.
    if (FRM_PEOPLE_NEW == this)
        FRM_PEOPLE_NEW = nullptr;
    proc_FreeWkGrpAssign();
    proc_FreePplMng();
}

// Serves the grids and search edits that have this screen as event filter: Enter acts like the
// mouse on a cell, and in an edit it runs the filter of that tab. Returning true ends the event
// here; what is not consumed goes on to BoardScreen.
bool TFRM_PEOPLE_NEW::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (watched == CTV_PEOPLE_VIEW) {
            // The space bar counts for the change cell alone; elsewhere in this grid both keys
            // keep their usual effect.
            if ((enter || key == Qt::Key_Space)
                && CTV_PEOPLE_VIEW->currentIndex().column() == CTV_PEOPLE_VIEW->columnIndex("CPV_GRADE_CHG")) {
                CPV_GRADE_CHGPropertiesButtonClick();
                return true;
            }
        } else if (watched == CTV_GRADE) {
            // Enter opens the row as a double click does.
            if (enter) {
                CTV_GRADECellDblClick();
                return true;
            }
        } else if (watched == TCG_COMMUTE_BV) {
            if (enter) {
                // The handler wants a column in the terms of columnAtPoint, so the corner of the
                // current cell is turned into a point first; the double click below goes the same
                // way from the mouse position.
                const QModelIndex at = TCG_COMMUTE_BV->currentIndex();
                TCG_COMMUTE_BVCellDblClick(TCG_COMMUTE_BV->focusedRecord(),
                                           TCG_COMMUTE_BV->columnAtPoint(TCG_COMMUTE_BV->visualRect(at).topLeft()));
                return true;
            }
        } else if (enter) {
            // This branch does not return true, so the key still goes on to BoardScreen. Whatever
            // is not an edit of the attendance or performance tab counts as one of the rider tab.
            if (watched == cxTextEdit1 || watched == cxTextEdit5 || watched == cxTextEdit6)
                proc_Attend_Filter();
            else if (watched == cxTextEdit7 || watched == cxTextEdit8 || watched == cxTextEdit9)
                proc_Record_Filter();
            else
                proc_People_Filter();
        }
    } else if (event->type() == QEvent::MouseButtonDblClick && watched == TCG_COMMUTE_BV->viewport()) {
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        const QModelIndex index = TCG_COMMUTE_BV->indexAt(at);
        // rowRecord turns the shown row into a record number, as sorting or filtering may make the
        // two differ. A double click past the last row opens nothing but is consumed as well.
        if (index.isValid())
            TCG_COMMUTE_BVCellDblClick(TCG_COMMUTE_BV->rowRecord(index.row()), TCG_COMMUTE_BV->columnAtPoint(at));
        return true;
    }
    return BoardScreen::eventFilter(watched, event);
}

void TFRM_PEOPLE_NEW::proc_People_Init()
{
    FPPL_ADMIN_SELECT_BR_CODE.clear();
    FPPL_ADMIN_SELECT_ST_CODE.clear();
    const bool riders = gUserInfo.DVRY_MNG_YN == QLatin1String("Y") || gUserInfo.BR_DVRY_YN == QLatin1String("Y");
    // The four rider tabs follow the rider rights; users and dispatch limits always show.
    for (QWidget *sheet : {CTS_PEOPLE0, CTS_PEOPLE2, CTS_PEOPLE1, tbPeopleWkDvryRule})
        CPC_PEOPLE->setTabVisible(CPC_PEOPLE->indexOf(sheet), riders);
    CPC_PEOPLE->setTabVisible(CPC_PEOPLE->indexOf(tbUserManager), true);
    CPC_PEOPLE->setTabVisible(CPC_PEOPLE->indexOf(cxTabSheet4), true);
    // The start tab must be a visible one: without rider rights the rider tab is hidden, so the
    // users tab opens.
    CPC_PEOPLE->setCurrentWidget(riders ? CTS_PEOPLE0 : tbUserManager);

    // Cleared before refilling, so a second init does not double the entries.
    CCB_WA->clearItems();
    CCB_BT->clearItems();
    for (const auto &code : gComCodeList) {
        if (code.SY_CODE == QLatin1String("WA"))
            CCB_WA->addItem(code.DT_CODE, code.DT_NAME);
        else if (code.SY_CODE == QLatin1String("BT"))
            CCB_BT->addItem(code.DT_CODE, code.DT_NAME);
    }
    for (ImageCombo *status : {CCB_STATUS0, CCB_STATUS1, CCB_STATUS2}) {
        status->setItems(func_PeopleStatusItems());
        status->setCurrentIndex(0);
    }
    // Comes after the code loop, because it hands over the items gathered there. The 8, and the 5
    // in the next line, are positions, so they depend on the order in which those grids add their
    // columns.
    TCG_COMMUTE_BV->gridModel()->setColumnItems(8, CCB_BT->items());
    CTV_GRADE->gridModel()->setColumnItems(5, CCB_STATUS0->items());
    GridModel *m = CTV_PEOPLE_VIEW->gridModel();
    m->setColumnItems(m->columnIndex("CTV_PEOPLE_VIEWColumn12"), CCB_WA->items());
    m->setColumnItems(m->columnIndex("CTV_PEOPLE_VIEWColumn10"), CCB_STATUS0->items());

    FPPL_WK_LIMIT_BR_CODE.clear();
    FPPL_WK_LIMIT_ST_CODE.clear();
    FPPL_WK_LIMIT_WK_CODE.clear();
    // The limit combo is filled here too, but its handler is not called below: it returns at Tag 1
    // before taking the branch, so the limit tab has no branch or store code until the user picks
    // a branch or presses search.
    for (ImageCombo *combo : {cbPeopleAdminDvryBR, cbPeopleAttendBR, cbPeopleRecordBR, cbPeopleWkLimitBR})
        proc_SetBranchCombo(combo, QString(), false);
    WkGrpSheet->proc_Init();
    UserSheet->proc_Init();
    // The combos' Tag is 1 here: a first selection loads nothing, but the
    // branch and its master store are taken.
    cbPeopleAdminDvryBRPropertiesChange();
    cbPeopleAttendBRPropertiesChange();
    cbPeopleRecordBRPropertiesChange();
    proc_Attend_Init();
}

// The codes are taken on each call, also during the init; Tag holds back the loading alone. The
// limit tab's handler differs in that it stops at Tag 1 altogether.
void TFRM_PEOPLE_NEW::cbPeopleAdminDvryBRPropertiesChange()
{
    FPPL_ADMIN_SELECT_BR_CODE = cbPeopleAdminDvryBR->value();
    FPPL_ADMIN_SELECT_ST_CODE = func_BranchMasterStore(FPPL_ADMIN_SELECT_BR_CODE);
    if (cbPeopleAdminDvryBR->Tag != 1)
        proc_Load_People();
}

// Turns one reply row into a grid record. The field positions are fixed by the server's reply, and
// a field missing at the end comes out empty through value().
void TFRM_PEOPLE_NEW::proc_AddPeopleRow(const QStringList &f)
{
    GridModel *m = CTV_PEOPLE_VIEW->gridModel();
    const auto at = [&f](int i) { return f.value(i); };
    const int r = m->appendRecord();
    m->setValue(r, "CTV_PEOPLE_VIEWColumn1", QStringLiteral("N"));
    m->setValue(r, "CTV_PEOPLE_VIEWColumn17", at(0));
    m->setValue(r, "CTV_PEOPLE_VIEWColumn2", at(1));
    m->setValue(r, "CTV_PEOPLE_VIEWColumn3", at(2));
    m->setValue(r, "CTV_PEOPLE_VIEWColumn4", at(3));
    m->setValue(r, "CPV_WK_CODE", at(4));
    m->setValue(r, "CTV_PEOPLE_VIEWColumn6", at(5));
    m->setValue(r, "CTV_PEOPLE_VIEWColumn7", at(6));
    m->setValue(r, "CTV_PEOPLE_VIEWColumn8", func_PhoneMask(at(7), 0));
    m->setValue(r, "CTV_PEOPLE_VIEWColumn10", at(9));
    // Amounts past 32 bits stay exact.
    m->setValue(r, "CTV_PEOPLE_VIEWColumn11", QVariant::fromValue<qint64>(func_MoneyOr0(at(10))));
    m->setValue(r, "CTV_PEOPLE_VIEWColumn12", at(11));
    m->setValue(r, "CTV_PEOPLE_VIEWColumn13", func_PeopleWorkTime(at(12)));
    m->setValue(r, "CTV_PEOPLE_VIEWColumn14", func_PeopleJoinDate(at(13)));
    // The photo field counts as present when it holds some text, unlike the two papers below,
    // which come as counts.
    m->setValue(r, "CTV_PEOPLE_VIEWColumn15", at(14).isEmpty() ? QStringLiteral("미등록") : QStringLiteral("등록"));
    m->setValue(r, "CTV_PEOPLE_VIEWColumn16", func_PeoplePaper(at(15)));
    m->setValue(r, "CTV_PEOPLE_VIEWColumn18", func_PeoplePaper(at(16)));
    m->setValue(r, "CTV_PEOPLE_VIEWColumn19", at(7));
    m->setValue(r, "CPV_WK_GRP_NAME", at(17));
    m->setValue(r, "CPV_GRADE_CHG", QStringLiteral("변경"));
    // An average that cannot be read counts as 0. The average, the grade and the original grade
    // are not set here; proc_SetGrade gets the record and the average for that.
    qint64 average = 0;
    if (!func_TryCurr4Rounded(at(8), average))
        average = 0;
    proc_SetGrade(r, average);
}

// Fetches first and changes the screen afterwards: a failed request returns before the button is
// held off or the update begun, so neither has to be undone. The filter is run last, over the new
// rows.
void TFRM_PEOPLE_NEW::proc_Load_People()
{
    const TReplyPages pages = loadRiderPages(FPPL_ADMIN_SELECT_ST_CODE);
    if (pages.isEmpty())
        return;
    // Must be matched by releaseControlOff; a return added in between would leave the button held
    // off and the grid in its update.
    holdControlOff(CBT_SEARCH0);
    GridModel *m = CTV_PEOPLE_VIEW->gridModel();
    m->beginUpdate();
    readRiderPages(
        pages, FPPL_ADMIN_SELECT_ST_CODE, [m] { m->clearRecords(); },
        [this](const QStringList &f) { proc_AddPeopleRow(f); });
    m->endUpdate();
    releaseControlOff(CBT_SEARCH0);
    proc_People_Filter();
}

void TFRM_PEOPLE_NEW::buildLimitTab()
{
    cxTabSheet4 = new QWidget;
    cxTabSheet4->setObjectName(QStringLiteral("cxTabSheet4"));
    CPC_PEOPLE->addTab(cxTabSheet4, QStringLiteral("배차제한"));
    auto *page = new QVBoxLayout(cxTabSheet4);
    auto *bar = new QHBoxLayout;
    page->addLayout(bar);
    auto *label = new QLabel(QStringLiteral("총판"), cxTabSheet4);
    cbPeopleWkLimitBR = new ImageCombo(cxTabSheet4);
    proc_SetCaptionLabel(label, cbPeopleWkLimitBR);
    btnPeopleWkLimitSearch = new QPushButton(QStringLiteral("검색"), cxTabSheet4);
    bar->addWidget(label);
    bar->addWidget(cbPeopleWkLimitBR);
    bar->addWidget(btnPeopleWkLimitSearch);
    bar->addStretch();
    auto *splitter = new QSplitter(cxTabSheet4);
    page->addWidget(splitter);
    cxGridWkLimitWKList = new GridView(splitter);
    cxGridWkLimitWkST = new GridView(splitter);
    proc_SetAccessName(cxGridWkLimitWKList, QStringLiteral("배송원"));
    proc_SetAccessName(cxGridWkLimitWkST, QStringLiteral("가맹점 배차제한"));
    cxGridWkLimitWKList->setFixedWidth(513);
    for (GridView *grid : {cxGridWkLimitWKList, cxGridWkLimitWkST}) {
        grid->setDataRowHeight(25);
        grid->setHeaderHeight(30);
        grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    }
    cxGridWkLimitWKList->addColumn("WLW_WK_NAME", QStringLiteral("배송원명"));
    cxGridWkLimitWKList->addColumn("WLW_WK_CODE", QStringLiteral("배송원코드"));
    cxGridWkLimitWKList->addColumn("WLW_WK_DVRY_TYPE_NAME", QStringLiteral("배송그룹"));
    GridModel *st = cxGridWkLimitWkST->gridModel();
    cxGridWkLimitWkST->addColumn("WLS_ST_NAME", QStringLiteral("가맹점명"));
    cxGridWkLimitWkST->addColumn("WLS_MOD_DATE", QStringLiteral("등록일시"));
    st->setColumnItems(cxGridWkLimitWkST->addColumn("WLS_RSTR_STATUS", QStringLiteral("상태")),
                       {{"0", "없음"}, {"1", "경고변경"}, {"2", "제한변경"}});
    cxGridWkLimitWkST->addColumn("WLS_ST_CODE", QStringLiteral("가맹점코드"));
    cxGridWkLimitWkST->setColumnVisible("WLS_ST_CODE", false);
    st->setColumnFormat(cxGridWkLimitWkST->addColumn("WLS_WARN_CNT", QStringLiteral("경고횟수")), QStringLiteral("0"));
    st->setColumnFormat(cxGridWkLimitWkST->addColumn("WLS_RSTS_CNT", QStringLiteral("제한횟수")), QStringLiteral("0"));
    cxGridWkLimitWKList->sortByText("WLW_WK_NAME");
    cxGridWkLimitWkST->sortByText("WLS_ST_NAME");

    connect(cbPeopleWkLimitBR, &ImageCombo::valueChanged, this, [this] { cbPeopleWkLimitBRPropertiesChange(); });
    // The button shares the combo's handler: pressing it loads the same branch again, which
    // valueChanged would not do without a new value.
    connect(btnPeopleWkLimitSearch, &QPushButton::clicked, this, [this] { cbPeopleWkLimitBRPropertiesChange(); });
    // A click, or Enter on the row, loads the rider's limits (also for the row already shown).
    connect(cxGridWkLimitWKList, &QAbstractItemView::clicked, this, [this] { cxGridWkLimitWKListCellClick(); });
    connect(cxGridWkLimitWKList, &QAbstractItemView::activated, this, [this] { cxGridWkLimitWKListCellClick(); });
}

// Loads the riders of the chosen branch into the left grid. The rows come from the same request
// and filter as the rider list, so the field numbers mean the same as in proc_AddPeopleRow.
void TFRM_PEOPLE_NEW::cbPeopleWkLimitBRPropertiesChange()
{
    if (cbPeopleWkLimitBR->Tag == 1)
        return;
    FPPL_WK_LIMIT_BR_CODE = cbPeopleWkLimitBR->value();
    FPPL_WK_LIMIT_ST_CODE = func_BranchMasterStore(FPPL_WK_LIMIT_BR_CODE);
    if (FPPL_WK_LIMIT_ST_CODE.isEmpty())
        return;
    // Ends with the function, whichever return is taken; proc_Load_People has to release its
    // button by hand.
    const ButtonBusy busy(btnPeopleWkLimitSearch);
    const TReplyPages pages = loadRiderPages(FPPL_WK_LIMIT_ST_CODE);
    if (pages.isEmpty())
        return;
    GridModel *m = cxGridWkLimitWKList->gridModel();
    m->beginUpdate();
    m->clearRecords();
    readRiderPages(pages, FPPL_WK_LIMIT_ST_CODE, {}, [m](const QStringList &f) {
        const int r = m->appendRecord();
        m->setValue(r, "WLW_WK_NAME", f.value(6));
        m->setValue(r, "WLW_WK_CODE", f.value(4));
        m->setValue(r, "WLW_WK_DVRY_TYPE_NAME", f.value(17));
    });
    m->endUpdate();
}

void TFRM_PEOPLE_NEW::cxGridWkLimitWKListCellClick()
{
    const int record = cxGridWkLimitWKList->focusedRecord();
    if (record < 0)
        return;
    FPPL_WK_LIMIT_WK_CODE = cxGridWkLimitWKList->gridModel()->value(record, "WLW_WK_CODE").toString();
    proc_Load_WkLimitSt(FPPL_WK_LIMIT_WK_CODE);
}

// Refills the store grid for one rider. It is cleared before the request, so a failed or empty
// reply cannot leave the previous rider's limits beside the new choice.
void TFRM_PEOPLE_NEW::proc_Load_WkLimitSt(const QString &WkCode)
{
    GridModel *m = cxGridWkLimitWkST->gridModel();
    m->clearRecords();
    if (WkCode.isEmpty())
        return;
    const TReplyPages pages = func_SendRecvReplies(gTcpClient, kLimitReq, QStringLiteral("ADM1"),
                                                   func_JoinVal({WkCode}), QStringLiteral("3000"), 30000);
    if (pages.isEmpty()) {
        proc_WriteLog(kLimitReq + QStringLiteral(" ERR[NO RESULT]"));
        return;
    }
    m->beginUpdate();
    for (const TServerReply &reply : pages) {
        // Left with break rather than return, so that endUpdate below is still reached; the rows
        // of earlier good pages stay in the grid.
        if (!reply.isSuccess()) {
            func_ShowMsg(gLanText[0] + QStringLiteral("\r\n") + reply.outMsg(), kI);
            proc_WriteLog(kLimitReq + QStringLiteral(" is Fail ") + reply.outCode() + QLatin1Char(':') + reply.outMsg());
            break;
        }
        for (const auto &row : reply.rows()) {
            const int r = m->appendRecord();
            // Fields are taken by their place in the reply, which differs from the column order:
            // the name is field 6, the store code field 1.
            m->setValue(r, "WLS_ST_NAME", func_RowCol(row, 6));
            m->setValue(r, "WLS_MOD_DATE", func_RowCol(row, 5));
            m->setValue(r, "WLS_RSTR_STATUS", func_RowCol(row, 2));
            m->setValue(r, "WLS_ST_CODE", func_RowCol(row, 1));
            m->setValue(r, "WLS_WARN_CNT", func_IntOr(func_RowCol(row, 3), 1));
            m->setValue(r, "WLS_RSTS_CNT", func_IntOr(func_RowCol(row, 4), 1));
        }
    }
    m->endUpdate();
}

// Filters the loaded rows on the client; no request is sent. The criteria are rebuilt from scratch
// on each run, so a cleared edit drops out by itself.
void TFRM_PEOPLE_NEW::proc_People_Filter()
{
    if (CTV_PEOPLE_VIEW->recordCount() == 0)
        return;
    GridCriteriaList root;
    // Surrounds the word with wildcards: kim becomes %kim% and matches anywhere in the text. A
    // blank edit adds no criterion.
    const auto like = [&root, this](const char *column, const QLineEdit *edit) {
        const QString word = edit->text().trimmed();
        if (!word.isEmpty())
            root.add(CTV_PEOPLE_VIEW->columnIndex(column), GridCriterion::Op::Like,
                     QLatin1Char('%') + word + QLatin1Char('%'));
    };
    // Index 0 is the entry for all and -1 means no choice, so neither adds a criterion. The
    // comparison takes the item's text, such as 정상 for code 1, which is also what the column shows
    // through its items.
    if (CCB_STATUS0->currentIndex() > 0)
        root.add(CTV_PEOPLE_VIEW->columnIndex("CTV_PEOPLE_VIEWColumn10"), GridCriterion::Op::Equals,
                 CCB_STATUS0->description());
    like("CTV_PEOPLE_VIEWColumn7", CTE_SEARCH_NAME);
    // The hidden column with the full number is searched, so digits masked on screen can be found
    // too.
    like("CTV_PEOPLE_VIEWColumn19", CTE_SEARCH_PHONE);
    like("CTV_PEOPLE_VIEWColumn4", CTE_SEARCH_ENO);
    CTV_PEOPLE_VIEW->setCriteria(root);
}

// Read from the grid's footer instead of being summed here, so it follows the filter and agrees
// with the total on screen.
qint64 TFRM_PEOPLE_NEW::func_CashSum() const
{
    return CTV_PEOPLE_VIEW->footerSum("CTV_PEOPLE_VIEWColumn11");
}

QString TFRM_PEOPLE_NEW::func_CashFooter() const
{
    return CTV_PEOPLE_VIEW->footerText("CTV_PEOPLE_VIEWColumn11");
}

// An empty path means that no file was chosen. The file is opened only after the export has
// reported success and the file is really there.
void func_ExportStaffGrid(const GridView *Grid, const QString &SuggestedName)
{
    const QString path = func_SD_FILE(SuggestedName);
    if (path.isEmpty())
        return;
    if (func_ExportGridXlsx(Grid, path) && QFileInfo::exists(path))
        proc_OpenSavedFile(path);
}

void TFRM_PEOPLE_NEW::CBT_EXCEL0Click()
{
    func_ExportStaffGrid(CTV_PEOPLE_VIEW, QStringLiteral("배송원관리.xlsx"));
}

// The first argument sets the mode: 1 here for registering, 2 in cxButton6Click for changing,
// which passes no kind. The grid is handed over in both cases.
void TFRM_PEOPLE_NEW::cxButton5Click(const QString &Kind)
{
    proc_Open_PplMng(QStringLiteral("1"), Kind, CTV_PEOPLE_VIEW, FPPL_ADMIN_SELECT_ST_CODE);
}

void TFRM_PEOPLE_NEW::cxButton6Click()
{
    proc_Open_PplMng(QStringLiteral("2"), QString(), CTV_PEOPLE_VIEW, FPPL_ADMIN_SELECT_ST_CODE);
}

// Like the two openers above, it passes FPPL_ADMIN_SELECT_ST_CODE, so the popup works on the store
// of the last branch change, the one whose riders the grid was asked for.
void TFRM_PEOPLE_NEW::cxButton7Click()
{
    proc_OpenWkGrpAssign(CTV_PEOPLE_VIEW, FPPL_ADMIN_SELECT_ST_CODE);
}
