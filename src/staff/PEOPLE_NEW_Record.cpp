// The staff screen's rider performance tab and the grade columns of the
// rider list.
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/Clock.h"
#include "foundation/Money.h"
#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl2.h"
#include "staff/PEOPLE_NEWU.h"
#include "staff/PPL_DETAIL_GRADEU.h"
#include "widgets/AccessName.h"
#include "widgets/ButtonBusy.h"
#include "widgets/DateEdit.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"

namespace {

const QString kRecordReq = QStringLiteral("CS07_03_V01");
const QString kGradeReq = QStringLiteral("CS07_37_V01");
const QString kCount = QStringLiteral(",0");
const QString kKm = QStringLiteral(",0.0Km");

// Turns a grid position into a column name: item 3 gives CTV_GRADEColumn18 and item 17 gives
// CTV_GRADEColumn12. The item must lie from 0 to 22, because the table is read without a range
// check. The same positions serve as model columns when rows are filled and filtered.
QString recordColumn(int item)
{
    // Item order of the grid and the numbers of its columns.
    static const int numbers[] = {1, 2, 3, 18, 19, 20, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15, 16, 12, 13, 23, 21, 17, 22};
    return QStringLiteral("CTV_GRADEColumn") + QString::number(numbers[item]);
}

const QString kAverageFormat = QStringLiteral("0.0");

} // namespace

// Takes an average with four implied decimals, so 45000 stands for 4.5. A bound belongs to the
// better grade: 45000 gives A, 44999 falls through to B, and whatever is below 30000, zero and
// negative values included, ends as E. The tests must stay in descending order, because the first
// one that holds decides.
QString func_GetAverageValToGrade(qint64 Average4)
{
    if (Average4 >= 45000)
        return QStringLiteral("A");
    if (Average4 >= 40000)
        return QStringLiteral("B");
    if (Average4 >= 35000)
        return QStringLiteral("C");
    if (Average4 >= 30000)
        return QStringLiteral("D");
    return QStringLiteral("E");
}

// Divides a four-decimal metre value by 1000 and rounds it to one decimal, as the Km format shows
// it. 1234 metres are held as 12340000, become 12340 and round to 12000, which is 1.2. Zero and
// negative distances give 0.
qint64 func_RecordDistanceKm(const QString &Metres)
{
    const qint64 metres4 = func_Curr4RoundedOr0(Metres);
    return metres4 <= 0 ? 0 : func_RoundCurr4(metres4 / 1000, 1);
}

void TFRM_PEOPLE_NEW::buildRecordTab()
{
    auto *page = new QVBoxLayout(CTS_PEOPLE1);
    auto *bar = new QHBoxLayout;
    page->addLayout(bar);
    auto labelled = [&](const QString &caption, QWidget *w) {
        auto *label = new QLabel(caption, CTS_PEOPLE1);
        bar->addWidget(label);
        bar->addWidget(w);
        proc_SetCaptionLabel(label, w);
    };
    cbPeopleRecordBR = new ImageCombo(CTS_PEOPLE1);
    labelled(QStringLiteral("총판"), cbPeopleRecordBR);
    CDE_SEARCH_SD1 = new DateEdit(CTS_PEOPLE1);
    CDE_SEARCH_ED1 = new DateEdit(CTS_PEOPLE1);
    labelled(QStringLiteral("기간"), CDE_SEARCH_SD1);
    bar->addWidget(CDE_SEARCH_ED1);
    // The end date has no caption label of its own, so its accessible name is set directly.
    proc_SetAccessName(CDE_SEARCH_ED1, QStringLiteral("기간 끝"));
    cxTextEdit7 = new QLineEdit(CTS_PEOPLE1);
    labelled(QStringLiteral("배송원명"), cxTextEdit7);
    cxTextEdit8 = new QLineEdit(CTS_PEOPLE1);
    labelled(QStringLiteral("인증번호"), cxTextEdit8);
    cxTextEdit9 = new QLineEdit(CTS_PEOPLE1);
    labelled(QStringLiteral("사번"), cxTextEdit9);
    CCB_STATUS2 = new ImageCombo(CTS_PEOPLE1);
    labelled(QStringLiteral("상태"), CCB_STATUS2);
    CBT_SEARCH1 = new QPushButton(QStringLiteral("검색"), CTS_PEOPLE1);
    CBT_EXCEL1 = new QPushButton(QStringLiteral("엑셀다운"), CTS_PEOPLE1);
    bar->addWidget(CBT_SEARCH1);
    bar->addWidget(CBT_EXCEL1);
    bar->addStretch();

    CTV_GRADE = new GridView(CTS_PEOPLE1);
    proc_SetAccessName(CTV_GRADE, QStringLiteral("배송원 실적"));
    page->addWidget(CTV_GRADE);
    CTV_GRADE->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CTV_GRADE->setBandHeaderHeight(30);
    CTV_GRADE->setDataRowHeight(30);
    // The hash keeps no order; it serves to look up a band's id when columns and sub-bands are
    // attached below.
    QHash<QString, int> bands;
    for (const char *caption : {"코드", "이름", "사원번호", "주민등록번호", "인증전화번호", "상태", "내가게실적",
                                "타가게실적", "평점"})
        bands.insert(QString::fromUtf8(caption), CTV_GRADE->addBand(QString::fromUtf8(caption)));
    // The loop below takes these captions by offset, eleven for items 6 to 16 and four for items
    // 17 to 20. Adding or removing one shifts the item numbers used for formats, counts and
    // distances.
    const QStringList mine = {"완료건수", "완료금액", "현금건수", "현금금액", "카드건수", "카드금액",
                              "기타건수", "기타금액", "배달료", "차감수수료", "운행거리"};
    const QStringList others = {"완료건수", "배달료", "차감수수료", "운행거리"};
    QList<int> mineBands;
    QList<int> otherBands;
    for (const QString &caption : mine)
        mineBands << CTV_GRADE->addBand(caption, bands.value(QStringLiteral("내가게실적")));
    for (const QString &caption : others)
        otherBands << CTV_GRADE->addBand(caption, bands.value(QStringLiteral("타가게실적")));
    // Two columns share the phone band: item 3 holds the masked number for display, and item 4 the
    // number as received, which stays hidden and serves the filter.
    const QList<std::pair<QString, int>> placed = {
        {"코드", bands.value("코드")},           {"이름", bands.value("이름")},
        {"사원번호", bands.value("사원번호")},   {"인증전화번호", bands.value("인증전화번호")},
        {"인증전화번호2", bands.value("인증전화번호")}, {"상태", bands.value("상태")}};
    // Columns are added in item order, so that the item number is also the model column. Item 8
    // takes mine[2], the cash count, and item 18 takes others[1], the delivery fee. Items 21 and
    // 22 have bands captioned like themselves.
    for (int item = 0; item <= 22; ++item) {
        QString caption;
        int band = -1;
        if (item < 6) {
            caption = placed.at(item).first;
            band = placed.at(item).second;
        } else if (item <= 16) {
            caption = mine.at(item - 6);
            band = mineBands.at(item - 6);
        } else if (item <= 20) {
            caption = others.at(item - 17);
            band = otherBands.at(item - 17);
        } else {
            caption = item == 21 ? QStringLiteral("평점") : QStringLiteral("주민등록번호");
            band = bands.value(caption);
        }
        CTV_GRADE->addColumn(recordColumn(item), caption);
        CTV_GRADE->setColumnBand(recordColumn(item), band);
    }
    CTV_GRADE->setColumnVisible(recordColumn(4), false);
    // The bands are the grid's only header.
    CTV_GRADE->horizontalHeader()->hide();
    for (const auto &[caption, width] : std::initializer_list<std::pair<const char *, int>>{
             {"이름", 140}, {"사원번호", 70}, {"주민등록번호", 125}, {"인증전화번호", 124},
             {"내가게실적", 836}, {"타가게실적", 342}})
        CTV_GRADE->setBandWidth(bands.value(QString::fromUtf8(caption)), width);
    GridModel *m = CTV_GRADE->gridModel();
    // These columns hold integers with four implied decimals, so the format, the model flag and
    // the footer have to agree. Items 16 and 20 are the distances.
    for (int item = 6; item <= 20; ++item) {
        const bool distance = item == 16 || item == 20;
        m->setColumnFormat(item, distance ? kKm : kCount);
        m->setColumnCurr4(item, true);
        CTV_GRADE->setColumnFooterSum(recordColumn(item), distance ? kKm : kCount);
    }
    // The rating gets an average in the footer, since a sum of ratings would mean nothing.
    m->setColumnFormat(21, QStringLiteral(",0.;-,0."));
    m->setColumnCurr4(21, true);
    CTV_GRADE->setColumnFooterAverage(recordColumn(21), QStringLiteral("0."));

    connect(CBT_SEARCH1, &QPushButton::clicked, this, [this] { CBT_SEARCH1Click(); });
    connect(CBT_EXCEL1, &QPushButton::clicked, this, [this] { CBT_EXCEL1Click(); });
    connect(cbPeopleRecordBR, &ImageCombo::valueChanged, this, [this] { cbPeopleRecordBRPropertiesChange(); });
    // QComboBox emits activated for a choice by the user, not for an index set in code, so filling
    // the status combo does not start the filter.
    connect(CCB_STATUS2, QOverload<int>::of(&QComboBox::activated), this, [this] { proc_Record_Filter(); });
    // A double click also reports the row as activated: only the mouse's own
    // signal opens it, and Enter opens it through the key filter.
    connect(CTV_GRADE, &QAbstractItemView::doubleClicked, this, [this] { CTV_GRADECellDblClick(); });
    CTV_GRADE->installEventFilter(this);
    for (QLineEdit *edit : {cxTextEdit7, cxTextEdit8, cxTextEdit9})
        edit->installEventFilter(this);
    for (DateEdit *edit : {CDE_SEARCH_SD1, CDE_SEARCH_ED1})
        edit->setTypingDiscarded(true);
    // The default period is the two days before today: on the 10th it runs from the 8th to the
    // 9th.
    const QDate today = Clock::today();
    CDE_SEARCH_SD1->setDate(today.addDays(-2));
    CDE_SEARCH_ED1->setDate(today.addDays(-1));
}

// Keeps the branch and its store in step with the combo, then loads the list for them. Tag 1
// suppresses just the load, so the combo can be filled by code without a request.
void TFRM_PEOPLE_NEW::cbPeopleRecordBRPropertiesChange()
{
    FPPL_RECORD_SELECT_BR_CODE = cbPeopleRecordBR->value();
    FPPL_RECORD_SELECT_ST_CODE = func_BranchMasterStore(FPPL_RECORD_SELECT_BR_CODE);
    if (cbPeopleRecordBR->Tag != 1)
        proc_Load_Record();
}

// Appends one rider from a reply row. Field and item numbers differ: field 3 fills both items 3
// and 4, so from item 4 to item 21 the field is one below the item, and item 22 takes field 23.
void TFRM_PEOPLE_NEW::proc_AddRecordRow(const QJsonValue &Row)
{
    const auto c = [&Row](int n) { return func_RowCol(Row, n); };
    GridModel *m = CTV_GRADE->gridModel();
    const int r = m->appendRecord();
    m->setValue(r, 0, c(0));
    m->setValue(r, 1, c(1));
    m->setValue(r, 2, c(2));
    m->setValue(r, 3, func_PhoneMask(c(3), 0));
    m->setValue(r, 4, c(3));
    m->setValue(r, 5, c(4));
    // Counts and amounts, as four-decimal values so that the footer sums them exactly.
    for (int item = 6; item <= 20; ++item) {
        const QString text = c(item - 1);
        // These items are counts and are parsed as whole numbers, then scaled like the amounts: 12
        // becomes 120000. The multiplication is checked because the scaled value may not fit in 64
        // bits.
        const bool count = item == 6 || item == 8 || item == 10 || item == 12 || item == 17;
        qint64 v = 0;
        if (item == 16 || item == 20)
            v = func_RecordDistanceKm(text);
        else if (!count)
            v = func_Curr4RoundedOr0(text);
        else if (!func_TryMoneyMul(func_WholeOr(text, 0), kCurr4Scale, v)) {
            // A count no four-decimal value holds is no count: 0, as an amount out of range reads.
            func_LogLeftOut(kRecordReq + QStringLiteral(" COUNT"), text);
            v = 0;
        }
        m->setValue(r, item, QVariant::fromValue<qint64>(v));
    }
    m->setValue(r, 21, QVariant::fromValue<qint64>(func_Curr4RoundedOr0(c(20))));
    // The resident number as sent: as a number it would lose its leading zeros.
    m->setValue(r, 22, c(23));
}

// Requests the riders of the chosen store and period and refills the grid. When no pages come back
// it returns before touching the rows, so the previous list stays.
void TFRM_PEOPLE_NEW::proc_Load_Record()
{
    const QString val = func_JoinVal({FPPL_RECORD_SELECT_ST_CODE, QStringLiteral("M"), CDE_SEARCH_SD1->dateText(),
                                      CDE_SEARCH_ED1->dateText()});
    const TReplyPages pages = func_LoadListPages(kRecordReq, val);
    if (pages.isEmpty())
        return;
    // Taken after the early return, so that the hold is matched by the release below.
    holdControlOff(CBT_SEARCH1);
    GridModel *m = CTV_GRADE->gridModel();
    m->beginUpdate();
    // Clearing is handed over as a callback, so func_ReadListPages decides when the old rows go;
    // the second callback adds the rows of a reply.
    func_ReadListPages(kRecordReq, pages, [m] { m->clearRecords(); }, [this](const TServerReply &reply) {
        for (const auto &row : reply.rows())
            proc_AddRecordRow(row);
    });
    m->endUpdate();
    releaseControlOff(CBT_SEARCH1);
    // The name, number and status fields are not part of the request, so they are applied to the
    // new rows here.
    proc_Record_Filter();
}

// Filters the loaded rows without a new request. The criteria are built from scratch on each run,
// so a field emptied since the last run drops out.
void TFRM_PEOPLE_NEW::proc_Record_Filter()
{
    if (CTV_GRADE->recordCount() == 0)
        return;
    GridCriteriaList root;
    const auto like = [&root](int item, const QLineEdit *edit) {
        const QString word = edit->text().trimmed();
        if (!word.isEmpty())
            root.add(item, GridCriterion::Op::Like, QLatin1Char('%') + word + QLatin1Char('%'));
    };
    // Index 0 adds no condition. The caption is compared, not the code, because column 5 stores
    // the reply's text with no code list attached.
    if (CCB_STATUS2->currentIndex() > 0)
        root.add(5, GridCriterion::Op::Equals, CCB_STATUS2->description());
    like(1, cxTextEdit7);
    // Searches the hidden unmasked number, since digits covered by the mask could not be found in
    // item 3.
    like(4, cxTextEdit8);
    like(2, cxTextEdit9);
    CTV_GRADE->setCriteria(root);
}

// Opens the detail popup for the focused rider, with the period taken from the date boxes. The
// popup is created on first use and reused afterwards; without a focused row nothing happens.
void TFRM_PEOPLE_NEW::CTV_GRADECellDblClick()
{
    const int r = CTV_GRADE->focusedRecord();
    if (r < 0)
        return;
    if (!FRM_PPL_DETAIL_GRADE)
        FRM_PPL_DETAIL_GRADE = new TFRM_PPL_DETAIL_GRADE;
    const GridModel *m = CTV_GRADE->gridModel();
    FRM_PPL_DETAIL_GRADE->proc_Open(m->value(r, 0).toString(), m->value(r, 1).toString(), CDE_SEARCH_SD1->date(),
                                    CDE_SEARCH_ED1->date());
}

void TFRM_PEOPLE_NEW::CBT_EXCEL1Click()
{
    func_ExportStaffGrid(CTV_GRADE, QStringLiteral("배송원실적_") + CDE_SEARCH_SD1->dateText() + QLatin1Char('_')
                                        + CDE_SEARCH_ED1->dateText() + QStringLiteral(".xlsx"));
}

// Writes an average and the grade derived from it into a row of the rider list: 42000 gives B등급.
// CPV_GRADE is the editable value and CPV_GRADE_ORG the saved one, so both are set together;
// otherwise the next change would be compared with an outdated grade.
void TFRM_PEOPLE_NEW::proc_SetGrade(int Record, qint64 Average4)
{
    GridModel *m = CTV_PEOPLE_VIEW->gridModel();
    const QString grade = func_GetAverageValToGrade(Average4) + QStringLiteral("등급");
    m->setValue(Record, "CPV_GRADE_AVG", QVariant::fromValue<qint64>(Average4));
    m->setValue(Record, "CPV_GRADE", grade);
    m->setValue(Record, "CPV_GRADE_ORG", grade);
}

// Saves the grade chosen in the focused rider row. After a success the grade shown is worked out
// from the average in the reply's first field, not from the chosen letter.
void TFRM_PEOPLE_NEW::CPV_GRADE_CHGPropertiesButtonClick()
{
    const int r = CTV_PEOPLE_VIEW->focusedRecord();
    if (r < 0)
        return;
    GridModel *m = CTV_PEOPLE_VIEW->gridModel();
    const QString code = m->value(r, "CPV_WK_CODE").toString();
    const QString oldGrade = m->value(r, "CPV_GRADE_ORG").toString();
    const QString newGrade = m->value(r, "CPV_GRADE").toString();
    // Comes before the empty test, so two empty grades are reported as unchanged.
    if (oldGrade == newGrade) {
        func_ShowMsg(QStringLiteral("동일한 등급으로는 변경할 수 없습니다."), QStringLiteral("I"));
        return;
    }
    if (newGrade.trimmed().isEmpty()) {
        func_ShowMsg(QStringLiteral("잘못된 등급으로는 변경할 수 없습니다."), QStringLiteral("I"));
        return;
    }
    // The request carries just the first character, so B등급 is sent as B.
    const QString val = func_JoinVal({gUserInfo.ID, code, newGrade.left(1), QStringLiteral("3")});
    TServerReply parsed;
    func_SendRecv(gTcpClient, kGradeReq, QStringLiteral("ADM3"), val, QString(), QString(), 30000, parsed);
    // The row is not touched on a failure: CPV_GRADE keeps the chosen grade and CPV_GRADE_ORG the
    // saved one, so the button can be pressed again.
    if (!parsed.valid) {
        proc_WriteLog(kGradeReq + QStringLiteral(" ERR[NO RESULT]"));
        func_ShowMsg(gLanText[43], QStringLiteral("I"));
        return;
    }
    if (!parsed.isSuccess()) {
        func_ShowMsg(parsed.outCode() + QLatin1Char('\n') + parsed.outMsg(), QStringLiteral("I"));
        proc_WriteLog(kGradeReq + QLatin1Char(' ') + val + QLatin1Char(':') + parsed.outMsg());
        return;
    }
    if (parsed.rows().isEmpty()) {
        // Saved, but the reply lacks the new average: the list is read again for it.
        proc_WriteLog(QStringLiteral("CPV_GRADE_CHGPropertiesButtonClick:reply has no row, list reloaded"));
        func_ShowMsg(QStringLiteral("변경되었습니다."), QStringLiteral("I"));
        proc_Load_People();
        return;
    }
    const QStringList fields = func_RowFields(parsed.rows().at(0));
    proc_SetGrade(r, func_Curr4RoundedOr0(fields.value(0)));
    func_ShowMsg(QStringLiteral("변경되었습니다."), QStringLiteral("I"));
}
