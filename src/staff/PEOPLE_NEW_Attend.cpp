// The staff screen's attendance sheet: one month of the riders of a branch,
// four lines per person, and the day editor's saved values taken back.
#include <QDate>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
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
#include "staff/PPL_ATTEND_DETAILU.h"
#include "widgets/AccessName.h"
#include "widgets/ButtonBusy.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"
#include "widgets/MoneyEdit.h"

namespace {

// Names the request in three places: when the pages are loaded, when they are read, and in the log
// line for a rejected day.
const QString kAttendReq = QStringLiteral("CS07_02_V01");
const QString kPayFormat = QStringLiteral("#,##0");
const QString kTotal = QStringLiteral("합계");
// Starts at Sunday because Qt numbers Monday 1 to Sunday 7: dayOfWeek() % 7 turns Sunday into 0
// and leaves Monday to Saturday at 1..6. Reordering this list would mislabel the weekday bands and
// the day editor's date.
const QStringList kWeekdays = {"일", "월", "화", "수", "목", "금", "토"};
// The labels written into each record's four lines, in the line order 0..3 that dayItem() uses.
// kLineCaptions holds the column captions for the same lines and differs only in its first entry.
const QStringList kLineLabels = {"출퇴근시간", "근무시간", "확정시간", "확정급여"};
const QStringList kLineCaptions = {"출퇴근", "근무시간", "확정시간", "확정급여"};

// Bands of the sheet.
constexpr int kDayBand = 3;     // day d: band 2 + d
// Band numbers follow the order of the addBand() calls in buildAttendTab(): 3 leading bands, 31
// days (3..33), the total (34), 31 weekdays (35..65), then the account (66). Adding or moving a
// band means changing these constants too.
constexpr int kTotalBand = 34;  // the weekday band of day d: 34 + d
constexpr int kAccountBand = 66;
// Items: day d on items 15 + 4d .. 18 + 4d, totals on 143..146.
constexpr int kFirstDayItem = 19;
constexpr int kLastDayItem = 142;
constexpr int kTotalItem = 143;

// Items 0..14 have irregular column numbers and are looked up; from 15 on the number is the item
// less 12, so item 19 is Column7 and item 146 is Column134. Both the creation of the columns and
// their later band and visibility settings go through this name, so the mapping must stay unique.
QString itemName(int item)
{
    static const QHash<int, int> named = {{0, 1}, {1, 135}, {2, 2}, {3, 136}, {4, 137}, {5, 138}, {6, 139},
                                          {7, 140}, {8, 141}, {9, 142}, {10, 143}, {11, 144}, {12, 147},
                                          {13, 145}, {14, 146}};
    // Labels 15..18 are Column3..6, the days Column7..130, the totals Column131..134.
    const int n = named.value(item, item - 12);
    return QStringLiteral("TCG_COMMUTE_BVColumn") + QString::number(n);
}

int dayItem(int Day, int Line)
{
    return 15 + 4 * Day + Line;
}

// Keeps at most Width characters, counted as QString characters and not bytes; shorter text comes
// back whole.
QString cut(const QString &Text, int Width)
{
    return Text.left(Width);
}

// "hh:nn" of a recorded date-time; empty when not recorded or unreadable.
QString clockText(const QString &DateTime)
{
    const QString t = DateTime.trimmed();
    if (t.isEmpty())
        return QString();
    // The formats are tried in turn and each must match the whole text, which is why the variants
    // with and without seconds are listed separately. "2024-03-05 09:07:30" gives "09:07"; the
    // seconds are dropped, not rounded.
    for (const char *format : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyyMMddHHmmss", "yyyyMMddHHmm",
                               "yyyy-MM-ddTHH:mm:ss", "yyyy/MM/dd HH:mm:ss"}) {
        const QDateTime at = QDateTime::fromString(t, QString::fromLatin1(format));
        if (at.isValid())
            return at.toString(QStringLiteral("HH:mm"));
    }
    return QString();
}

// Start and end of a day, "hh:nn~hh:nn", trimmed.
QString startEndText(const TAttData &Data, int Day)
{
    // The tilde stays when a time is missing: a start alone reads "09:07~", and a recorded day
    // without either time reads "~".
    return (clockText(Data.sStTime[Day]) + QLatin1Char('~') + clockText(Data.sEdTime[Day])).trimmed();
}

// Minutes of a recorded day (1 when not a number) as a time text; empty when not recorded.
QString minutesText(const QString &Minutes)
{
    // Empty and zero are kept apart: an empty field leaves the cell blank, while "0" shows
    // "00:00".
    return Minutes.isEmpty() ? QString() : func_AttendTimeText(func_WholeOr(Minutes, 1));
}

QString payText(const QString &Pay)
{
    // Blank means no pay was recorded; a recorded "0" is still shown as an amount.
    return Pay.isEmpty() ? QString() : func_FormatMoney(func_AttendPay(Pay), kPayFormat);
}

bool isWeekend(const QDate &Date)
{
    return Date.dayOfWeek() == Qt::Saturday || Date.dayOfWeek() == Qt::Sunday;
}

} // namespace

QString func_AttendTimeText(qint64 Minutes)
{
    // rightJustified() pads but does not cut, so hours of three digits stay whole: 6000 minutes is
    // 100 hours and 0 minutes. The arithmetic expects a count of zero or more.
    return QString::number(Minutes / 60).rightJustified(2, u'0') + QLatin1Char(':')
           + QString::number(Minutes % 60).rightJustified(2, u'0');
}

qint64 func_AttendPay(const QString &Text)
{
    qint64 v = 0;
    // The text is first read as a four-decimal value, then rounded to no decimals, and only then
    // reduced to whole won, so "1234.5" becomes 1235 instead of losing its fraction. A failed read
    // gives 0.
    return func_TryCurr4Rounded(Text, v) ? func_Curr4Whole(func_RoundCurr4(v, 0)) : 0;
}

int func_AttendDay(const QString &Date)
{
    // "20240315" gives 15. The result can still be 0 or up to 99, so it must be range-checked
    // before it indexes the 32-entry day arrays.
    return int(func_WholeOr(Date.mid(6, 2), 1));
}

void TFRM_PEOPLE_NEW::buildAttendTab()
{
    auto *page = new QVBoxLayout(CTS_PEOPLE2);
    auto *bar = new QHBoxLayout;
    page->addLayout(bar);
    // Places a caption and its control side by side on the bar and ties the two together, so the
    // order of these calls is the order on the screen.
    auto labelled = [&](const QString &caption, QWidget *w) {
        auto *label = new QLabel(caption, CTS_PEOPLE2);
        bar->addWidget(label);
        bar->addWidget(w);
        proc_SetCaptionLabel(label, w);
    };
    cbPeopleAttendBR = new ImageCombo(CTS_PEOPLE2);
    labelled(QStringLiteral("총판"), cbPeopleAttendBR);
    CICB_COMMUTE_YEAR = new ImageCombo(CTS_PEOPLE2);
    CICB_COMMUTE_MONTH = new ImageCombo(CTS_PEOPLE2);
    labelled(QStringLiteral("해당월"), CICB_COMMUTE_YEAR);
    bar->addWidget(CICB_COMMUTE_MONTH);
    // The month list follows the year without a caption of its own, so it is given an access name
    // directly.
    proc_SetAccessName(CICB_COMMUTE_MONTH, QStringLiteral("해당월 월"));
    cxTextEdit1 = new QLineEdit(CTS_PEOPLE2);
    labelled(QStringLiteral("배송원명"), cxTextEdit1);
    cxTextEdit5 = new QLineEdit(CTS_PEOPLE2);
    labelled(QStringLiteral("인증번호"), cxTextEdit5);
    cxTextEdit6 = new QLineEdit(CTS_PEOPLE2);
    labelled(QStringLiteral("사번"), cxTextEdit6);
    CCB_STATUS1 = new ImageCombo(CTS_PEOPLE2);
    labelled(QStringLiteral("상태"), CCB_STATUS1);
    CBT_SEARCH2 = new QPushButton(QStringLiteral("검색"), CTS_PEOPLE2);
    CBT_EXCEL2 = new QPushButton(QStringLiteral("엑셀다운"), CTS_PEOPLE2);
    bar->addWidget(CBT_SEARCH2);
    bar->addWidget(CBT_EXCEL2);
    bar->addStretch();

    TCG_COMMUTE_BV = new GridView(CTS_PEOPLE2);
    proc_SetAccessName(TCG_COMMUTE_BV, QStringLiteral("배송원 출근표"));
    page->addWidget(TCG_COMMUTE_BV);
    // Cells are not edited in place; a day changes through the day editor, which reports back to
    // proc_Modify_Att().
    TCG_COMMUTE_BV->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TCG_COMMUTE_BV->setBandHeaderHeight(30);
    TCG_COMMUTE_BV->setDataRowHeight(25);
    // The order of these addBand() calls fixes the band numbers. The weekday bands must come after
    // the day bands because each names its day band as parent, for example band 35 under band 3
    // for day 1.
    for (const char *caption : {"구분", "성명", "내용"})
        TCG_COMMUTE_BV->addBand(QString::fromUtf8(caption));
    for (int d = 1; d <= 31; ++d)
        TCG_COMMUTE_BV->addBand(QString::number(d).rightJustified(2, u'0'));
    TCG_COMMUTE_BV->addBand(kTotal);
    for (int d = 1; d <= 31; ++d)
        TCG_COMMUTE_BV->addBand(QString(), kDayBand + d - 1);
    TCG_COMMUTE_BV->addBand(QStringLiteral("입금계좌"));

    const QStringList captions = {"구분", "코드", "성명", "상태", "급여구분", "급여세무구분", "급여지급구분",
                                  "급여금액", "인출은행코드", "인출은행계좌번호", "예금주", "인증전화번호",
                                  "인증번호2", "사원번호", "입금계좌"};
    // Creates items 0..146 in order, so that an item number is also the column number used with
    // the model. Days and totals get no caption, as their bands carry the headings.
    for (int item = 0; item <= kTotalItem + 3; ++item) {
        const QString caption = item < captions.size()         ? captions.at(item)
                                : item <= 18                   ? kLineCaptions.at(item - 15)
                                                               : QString();
        const int c = TCG_COMMUTE_BV->addColumn(itemName(item), caption);
        TCG_COMMUTE_BV->gridModel()->setColumnCaption(c, caption);
    }
    // The bands are the sheet's only header.
    TCG_COMMUTE_BV->horizontalHeader()->hide();
    GridModel *m = TCG_COMMUTE_BV->gridModel();
    m->setColumnItems(0, {{"W", "배송원"}, {"E", "종업원"}});
    TCG_COMMUTE_BV->setColumnBand(itemName(0), 0);
    TCG_COMMUTE_BV->setColumnBand(itemName(2), 1);
    TCG_COMMUTE_BV->setColumnBand(itemName(14), kAccountBand);
    // Kind, name and account stand beside all four lines of a record.
    for (const int item : {0, 2, 14})
        TCG_COMMUTE_BV->setColumnSpansLines(itemName(item));
    // Hidden columns still hold data: the filter reads status (3), the full phone number (12) and
    // the staff number (13) from them.
    for (const int hidden : {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13})
        TCG_COMMUTE_BV->setColumnVisible(itemName(hidden), false);
    // The account comes last, after the totals.
    QHeaderView *header = TCG_COMMUTE_BV->horizontalHeader();
    // Moves only the visual position; the column keeps number 14, so setValue() calls for the
    // account are unaffected. Its current place is asked for because moveSection() works on visual
    // positions.
    header->moveSection(header->visualIndex(14), header->count() - 1);
    // Stacks the four items of a day in one band, one per line, so a person takes four lines and a
    // day is one column wide. The day cells hang under the weekday bands, the totals directly
    // under the total band.
    for (int line = 0; line < 4; ++line) {
        TCG_COMMUTE_BV->setColumnBand(itemName(15 + line), 2, line);
        TCG_COMMUTE_BV->setColumnBand(itemName(kTotalItem + line), kTotalBand, line);
        for (int d = 1; d <= 31; ++d)
            TCG_COMMUTE_BV->setColumnBand(itemName(dayItem(d, line)), kTotalBand + d, line);
    }

    connect(CBT_SEARCH2, &QPushButton::clicked, this, [this] { CBT_SEARCH2Click(); });
    connect(CBT_EXCEL2, &QPushButton::clicked, this, [this] { CBT_EXCEL2Click(); });
    connect(cbPeopleAttendBR, &ImageCombo::valueChanged, this, [this] { cbPeopleAttendBRPropertiesChange(); });
    // The Tag test lets proc_Attend_Init() empty and refill the year list without reshaping the
    // sheet at each change.
    connect(CICB_COMMUTE_YEAR, &ImageCombo::valueChanged, this, [this] {
        if (CICB_COMMUTE_YEAR->Tag != 1)
            proc_Attend_SetMonth();
    });
    connect(CICB_COMMUTE_MONTH, &ImageCombo::valueChanged, this, [this] { proc_Attend_SetMonth(); });
    // activated fires on a user's choice and not when code sets the value, so filling the status
    // list does not start the filter.
    connect(CCB_STATUS1, QOverload<int>::of(&QComboBox::activated), this, [this] { proc_Attend_Filter(); });
    for (QLineEdit *edit : {cxTextEdit1, cxTextEdit5, cxTextEdit6})
        edit->installEventFilter(this);
    // In a Qt item view mouse events arrive at the viewport, not at the view, so double clicks
    // have to be watched here.
    TCG_COMMUTE_BV->viewport()->installEventFilter(this);
    // Enter on a row opens the focused day, as a double click does.
    TCG_COMMUTE_BV->installEventFilter(this);
}

void TFRM_PEOPLE_NEW::proc_Attend_Init()
{
    // Silences the year handler until the list is complete and the current year is chosen. The
    // month handler has no such guard, so the year must be in place before the month is filled and
    // set.
    CICB_COMMUTE_YEAR->Tag = 1;
    CICB_COMMUTE_YEAR->clearItems();
    bool ok = false;
    int year = Clock::today().toString(QStringLiteral("yyyy")).toInt(&ok);
    if (!ok)
        year = 2010;
    for (int y = 2017; y <= year; ++y)
        CICB_COMMUTE_YEAR->addItem(QString::number(y), QString::number(y) + QStringLiteral("년"));
    CICB_COMMUTE_YEAR->setValue(QString::number(year));
    CICB_COMMUTE_YEAR->Tag = 0;
    CICB_COMMUTE_MONTH->clearItems();
    for (int mo = 1; mo <= 12; ++mo)
        CICB_COMMUTE_MONTH->addItem(QString::number(mo).rightJustified(2, u'0'), QString::number(mo) + QStringLiteral("월"));
    CICB_COMMUTE_MONTH->setValue(Clock::today().toString(QStringLiteral("MM")));
    // Setting the month above shapes the sheet; the branch combo's Tag keeps it from loading.
    proc_Attend_SetMonth();
}

QString TFRM_PEOPLE_NEW::func_AttendYear() const
{
    return CICB_COMMUTE_YEAR->value();
}

QString TFRM_PEOPLE_NEW::func_AttendMonth() const
{
    return CICB_COMMUTE_MONTH->value();
}

void TFRM_PEOPLE_NEW::cbPeopleAttendBRPropertiesChange()
{
    // Both codes are updated even while Tag is 1; only the load is held back. The load sends the
    // store code, so it must be looked up first.
    FPPL_ATTEND_SELECT_BR_CODE = cbPeopleAttendBR->value();
    FPPL_ATTEND_SELECT_ST_CODE = func_BranchMasterStore(FPPL_ATTEND_SELECT_BR_CODE);
    if (cbPeopleAttendBR->Tag != 1)
        proc_Load_Attend();
}

void TFRM_PEOPLE_NEW::proc_Attend_SetMonth()
{
    const int year = func_AttendYear().toInt();
    const int month = func_AttendMonth().toInt();
    const QDate first(year, month, 1);
    // An unreadable year or month gives an invalid date, and then all 31 days stay visible.
    const int days = first.isValid() ? first.daysInMonth() : 31;
    GridModel *m = TCG_COMMUTE_BV->gridModel();
    // Runs over all 31 days so that days hidden for a short month come back for a longer one. In a
    // 30-day month day 31 has no valid date: its band is hidden, its colour is black and its
    // weekday caption is left as it was.
    for (int d = 1; d <= 31; ++d) {
        const int band = kDayBand + d - 1;
        TCG_COMMUTE_BV->setBandVisible(band, d <= days);
        const QDate date(year, month, d);
        const QColor color = date.isValid() && isWeekend(date) ? QColor(Qt::red) : QColor(Qt::black);
        if (date.isValid())
            TCG_COMMUTE_BV->setBandCaption(kTotalBand + d, kWeekdays.at(date.dayOfWeek() % 7));
        TCG_COMMUTE_BV->setBandTextColor(band, color);
        TCG_COMMUTE_BV->setBandTextColor(kTotalBand + d, color);
        for (int line = 0; line < 4; ++line)
            m->setColumnForeground(dayItem(d, line), color);
    }
    // A different month needs different data, so the sheet is loaded again unless the branch list
    // is still being set up.
    if (cbPeopleAttendBR->Tag != 1)
        proc_Load_Attend();
}

void TFRM_PEOPLE_NEW::proc_AddAttendPerson(const QJsonValue &Row)
{
    const auto c = [&Row](int n) { return func_RowCol(Row, n); };
    // Only riders get a record. Day rows of another kind then find no key in slAttCode and are
    // passed over by proc_AddAttendDay().
    if (c(0) != QLatin1String("W"))
        return;
    GridModel *m = TCG_COMMUTE_BV->gridModel();
    const int r = m->appendRecord();
    // The record, the key and the AttData entry are added together for each accepted row. All
    // three share one index, so an early return between them would shift every later person.
    slAttCode.append(c(0) + QLatin1Char(',') + c(3));
    TAttData data;
    data.sGB = cut(c(0), 1);
    data.sCode = cut(c(3), 10);
    data.sSal_Type = cut(c(6), 1);
    data.sTax_Type = cut(c(7), 1);
    data.spay_Type = cut(c(8), 1);
    data.sSal_Amt = cut(c(9), 10);
    AttData.append(data);
    // The reply column for each of items 0..10; reply columns 1 and 2 are not used here. Item 3,
    // the status, comes from column 5.
    const int fromColumn[] = {0, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    for (int item = 0; item <= 10; ++item)
        m->setValue(r, item, c(fromColumn[item]));
    // The phone number is stored twice: masked in item 11 and in full in item 12, which the search
    // compares with, since a masked number could not be matched by its hidden digits.
    m->setValue(r, 11, func_PhoneMask(c(13), 0));
    m->setValue(r, 12, c(13));
    m->setValue(r, 13, c(14));
    // One cell of three text lines: account holder, bank name found from its code, and account
    // number. It fits because the column spans all four lines of the record.
    m->setValue(r, 14, c(12) + QStringLiteral("\r\n") + CCB_BT->descriptionOf(c(10)) + QStringLiteral("\r\n")
                           + func_PhoneFormat(c(11)));
    for (int line = 0; line < 4; ++line)
        m->setValue(r, 15 + line, kLineLabels.at(line));
}

void TFRM_PEOPLE_NEW::proc_AddAttendDay(const QJsonValue &Row)
{
    const auto c = [&Row](int n) { return func_RowCol(Row, n); };
    // Matches a day to its person by kind and code. A day whose person has not been added yet is
    // skipped, so persons must be read before their days.
    const qsizetype r = slAttCode.indexOf(c(0) + QLatin1Char(',') + c(1));
    if (r < 0)
        return;
    const int d = func_AttendDay(c(2));
    if (d < 1 || d > 31) {
        // Refused before the arrays are touched: they have entries 0..31, and a day such as 45
        // would index past their end. The row is logged and the rest of the reply goes on.
        proc_WriteLog(kAttendReq + QStringLiteral(" day out of range: ") + c(1) + QLatin1Char(' ') + c(2));
        return;
    }
    TAttData &data = AttData[r];
    data.sStTime[d] = cut(c(4), 20);
    data.sEdTime[d] = cut(c(5), 20);
    data.sMin[d] = cut(c(6), 5);
    data.sFixMin[d] = cut(c(7), 5);
    data.sFixPay[d] = cut(c(8), 10);
    // The memo is kept at full length, unlike the other fields.
    data.sMsg[d] = c(9);
    proc_ShowAttendDay(int(r), d);
}

void TFRM_PEOPLE_NEW::proc_ShowAttendDay(int Record, int Day)
{
    const TAttData &data = AttData.at(Record);
    GridModel *m = TCG_COMMUTE_BV->gridModel();
    // Reads only from AttData, so the entry must be filled before this is called. The line numbers
    // match kLineLabels.
    m->setValue(Record, dayItem(Day, 0), startEndText(data, Day));
    m->setValue(Record, dayItem(Day, 1), minutesText(data.sMin[Day]));
    m->setValue(Record, dayItem(Day, 2), minutesText(data.sFixMin[Day]));
    m->setValue(Record, dayItem(Day, 3), payText(data.sFixPay[Day]));
}

void TFRM_PEOPLE_NEW::proc_Load_Attend()
{
    // Drops the old sum from the heading at once; proc_Attend_Sum() writes the new one after the
    // load.
    TCG_COMMUTE_BV->setBandCaption(kTotalBand, kTotal);
    const QString val = func_JoinVal({FPPL_ATTEND_SELECT_ST_CODE, QStringLiteral("M"),
                                      func_AttendYear() + func_AttendMonth()});
    const TReplyPages pages = func_LoadListPages(kAttendReq, val);
    // Returns before the button is held and before anything is cleared, so the records already on
    // the sheet stay and no release is owed.
    if (pages.isEmpty())
        return;
    holdControlOff(CBT_SEARCH2);
    GridModel *m = TCG_COMMUTE_BV->gridModel();
    m->beginUpdate();
    func_ReadListPages(
        kAttendReq, pages,
        [&] {
            // The three parallel stores are emptied together; clearing only some would leave keys
            // pointing at the wrong records.
            m->clearRecords();
            slAttCode.clear();
            AttData.clear();
        },
        [this](const TServerReply &reply) {
            // Persons come first within each reply, because a day row can only be placed once its
            // person's key exists.
            for (const auto &row : reply.rows(1))
                proc_AddAttendPerson(row);
            for (const auto &row : reply.rows(2))
                proc_AddAttendDay(row);
        });
    m->endUpdate();
    releaseControlOff(CBT_SEARCH2);
    // Puts the current search fields on the new records and, through it, works out the totals.
    proc_Attend_Filter();
}

void TFRM_PEOPLE_NEW::proc_Attend_Filter()
{
    if (TCG_COMMUTE_BV->recordCount() > 0) {
        // Built afresh on each call, so a field that has been emptied drops its condition. With
        // all fields blank an empty list is set and nothing is filtered.
        GridCriteriaList root;
        const auto like = [&root, this](int item, const QLineEdit *edit) {
            const QString word = edit->text().trimmed();
            if (!word.isEmpty())
                root.add(item, GridCriterion::Op::Like, QLatin1Char('%') + word + QLatin1Char('%'));
        };
        // The first entry of the status list adds no condition.
        if (CCB_STATUS1->currentIndex() > 0)
            root.add(3, GridCriterion::Op::Equals, CCB_STATUS1->value());
        like(2, cxTextEdit1);
        like(12, cxTextEdit5);
        like(13, cxTextEdit6);
        TCG_COMMUTE_BV->setCriteria(root);
    }
    // Runs on an empty sheet too, so the heading then shows a sum of 0.
    proc_Attend_Sum();
}

void TFRM_PEOPLE_NEW::proc_Attend_Sum()
{
    GridModel *m = TCG_COMMUTE_BV->gridModel();
    m->beginUpdate();
    // One pay sum per record, hidden ones included, because the shown rows are looked up by record
    // number below.
    QList<qint64> pays(AttData.size());
    for (int r = 0; r < AttData.size() && r < m->recordCount(); ++r) {
        const TAttData &data = AttData.at(r);
        qint64 worked = 0;
        qint64 fixed = 0;
        qint64 pay = 0;
        // A day whose value would take a sum beyond the 64-bit range is left out.
        for (int d = 1; d <= 31; ++d) {
            // Text that is not a number adds 0. Days of 480 and 95 minutes add up to 575, shown as
            // "09:35".
            func_TryMoneyAdd(worked, func_WholeOr(data.sMin[d], 0), worked);
            func_TryMoneyAdd(fixed, func_WholeOr(data.sFixMin[d], 0), fixed);
            func_TryMoneyAdd(pay, func_AttendPay(data.sFixPay[d]), pay);
        }
        pays[r] = pay;
        // Sums below 1 leave the cell blank. The first total line, beside the start and end times,
        // has no sum and is not written.
        m->setValue(r, kTotalItem + 1, worked < 1 ? QString() : func_AttendTimeText(worked));
        m->setValue(r, kTotalItem + 2, fixed < 1 ? QString() : func_AttendTimeText(fixed));
        m->setValue(r, kTotalItem + 3, pay < 1 ? QString() : func_FormatMoney(pay, kPayFormat));
    }
    qint64 shown = 0;
    // The heading counts only rows that pass the filter, so the criteria must be set before this
    // runs. A row's position differs from its record number once filtered, hence rowRecord(); a
    // record outside the list counts as 0.
    for (int row = 0; row < TCG_COMMUTE_BV->rowCountShown(); ++row)
        func_TryMoneyAdd(shown, pays.value(TCG_COMMUTE_BV->rowRecord(row)), shown);
    TCG_COMMUTE_BV->setBandCaption(kTotalBand,
                                   kTotal + QStringLiteral("\r\n(") + func_FormatMoney(shown, kPayFormat) + QLatin1Char(')'));
    m->endUpdate();
}

void TFRM_PEOPLE_NEW::TCG_COMMUTE_BVCellDblClick(int Record, int Item)
{
    // Clicks on the name, account, labels or totals are ignored, as is a record that AttData does
    // not hold.
    if (Record < 0 || Record >= AttData.size() || Item < kFirstDayItem || Item > kLastDayItem)
        return;
    // The reverse of dayItem(): item 29 gives (29 - 19) / 4 + 1 = 3, and any of the four lines of
    // a day leads to the same day.
    const int d = (Item - kFirstDayItem) / 4 + 1;
    const QString dd = QString::number(d).rightJustified(2, u'0');
    const QDate date(func_AttendYear().toInt(), func_AttendMonth().toInt(), d);
    if (!date.isValid())
        return;
    // Created on first use and kept, so every field below has to be set again each time or it
    // would show the previous person's day.
    if (!FRM_PPL_ATTEND)
        FRM_PPL_ATTEND = new TFRM_PPL_ATTEND;
    TFRM_PPL_ATTEND *popup = FRM_PPL_ATTEND;
    const TAttData &data = AttData.at(Record);
    // The salary type falls back to 4, the tax and payment types to 9, when the stored text is not
    // a number.
    popup->proc_SetCondition(popup->CRBT_FIX_PAYCALTYPE, int(func_WholeOr(data.sSal_Type, 4)));
    popup->proc_SetCondition(popup->CRBT_FIX_PAYTYPE, int(func_WholeOr(data.sTax_Type, 9)));
    popup->proc_SetCondition(popup->CRBT_FIX_PAYMENT, int(func_WholeOr(data.spay_Type, 9)));
    popup->CCE_FIX_PAYAMT->setValue(func_WholeOr(data.sSal_Amt, 0));
    // The amount is set before the factor list is made: a day without one gets the default factor.
    popup->CCE_DAILYFIXAMT->setValue(func_AttendPay(data.sFixPay[d]));
    popup->proc_Load_data();
    popup->CTE_DAILYFIXDATE->setText(func_AttendYear() + QLatin1Char('-') + func_AttendMonth() + QLatin1Char('-')
                                     + dd + QLatin1Char('[') + kWeekdays.at(date.dayOfWeek() % 7) + QLatin1Char(']'));
    popup->cxTextEdit2->setText(startEndText(data, d));
    popup->cxTextEdit1->setText(minutesText(data.sMin[d]));
    // Splits the fixed minutes over the hour and minute lists in the two-digit form used for their
    // values: 125 gives "02" and "05". An empty field starts at "00" and "00".
    const qint64 minutes = data.sFixMin[d].isEmpty() ? 0 : func_WholeOr(data.sFixMin[d], 1);
    popup->CICB_DAILYFIX_H->setValue(QString::number(minutes / 60).rightJustified(2, u'0'));
    popup->CICB_DAILYFIX_M->setValue(QString::number(minutes % 60).rightJustified(2, u'0'));
    popup->CTE_DAILYFIXMEMO->setText(data.sMsg[d]);
    // Kind, code and date identify the day when the editor saves; proc_Modify_Att() searches by
    // them and does not use the row number.
    popup->sGubun = data.sGB;
    popup->sCode = data.sCode;
    popup->sDate = func_AttendYear() + func_AttendMonth() + dd;
    popup->iIdx = Record;
    popup->proc_Show();
    popup->CICB_DAILYFIX_H->setFocus();
}

void TFRM_PEOPLE_NEW::proc_Modify_Att(int iRow, const QString &sGb, const QString &sCode, const QString &sDate,
                                      const QString &sFixMin, const QString &sFixPay, const QString &sMemo)
{
    Q_UNUSED(iRow)
    const qsizetype r = slAttCode.indexOf(sGb + QLatin1Char(',') + sCode);
    // The first six characters are year and month, so "20240315" is accepted only while the sheet
    // is set to 202403. Without this test a late answer would land on the same day of another
    // month.
    if (r < 0 || r >= AttData.size() || sDate.left(6) != func_AttendYear() + func_AttendMonth()) {
        proc_WriteLog(QStringLiteral("proc_Modify_Att: not on the sheet ") + sGb + QLatin1Char(',') + sCode
                      + QLatin1Char(' ') + sDate);
        return;
    }
    const int d = func_AttendDay(sDate);
    if (d < 1 || d > 31) {
        proc_WriteLog(QStringLiteral("proc_Modify_Att: day out of range ") + sDate);
        return;
    }
    TAttData &data = AttData[r];
    // Cut to the same widths as loaded values, so an edited day is held in the same form as one
    // from the server.
    data.sFixMin[d] = cut(sFixMin, 5);
    data.sFixPay[d] = cut(sFixPay, 10);
    data.sMsg[d] = sMemo;
    GridModel *m = TCG_COMMUTE_BV->gridModel();
    m->beginUpdate();
    // Only the two lines the editor can change are redrawn; start, end and worked minutes are as
    // before.
    m->setValue(int(r), dayItem(d, 2), minutesText(data.sFixMin[d]));
    m->setValue(int(r), dayItem(d, 3), payText(data.sFixPay[d]));
    m->endUpdate();
    // Recalculates the person's totals and the heading from the changed AttData; without it they
    // would still show the old sums.
    proc_Attend_Filter();
}

void TFRM_PEOPLE_NEW::CBT_EXCEL2Click()
{
    // The suggested name carries the chosen year and month, for example a name ending in
    // "202403.xlsx".
    func_ExportStaffGrid(TCG_COMMUTE_BV,
                         QStringLiteral("배송원출근표_") + func_AttendYear() + func_AttendMonth() + QStringLiteral(".xlsx"));
}
