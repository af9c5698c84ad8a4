// The staff screen's attendance sheet and its day editor.
#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "StaffFixture.h"
#include "foundation/Clock.h"
#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "staff/PEOPLE_NEWU.h"
#include "staff/PPL_ATTEND_DETAILU.h"
#include "support/ChannelTestKit.h"
#include "support/FakeFileDialogs.h"
#include "support/FakeServiceServer.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/XlsxRead.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"
#include "widgets/MoneyEdit.h"

#include <QRadioButton>

using staff_testing::kMaster;
using testing_support::messages;

namespace {

const QString kLoad = QStringLiteral("CS07_02_V01");
const QString kSave = QStringLiteral("CS07_04_V01");

// Items 15 to 18 hold the line labels, so day 1 starts at 19 and day 31 ends at 142. For example,
// the confirmed pay of the 5th is 15 + 20 + 3 = 38. The formula for day 32 would land on 143 to
// 146, where the totals are.
int dayItem(int day, int line)
{
    return 15 + 4 * day + line;
}

// The position in the list is the column number C_n, so the order must not change. The defaults
// make a rider (kind W) paid monthly, whose 3,100,000 over 31 days gives an even 100,000.
QStringList person(const QString &code, const QString &name, const QString &salType = QStringLiteral("1"),
                   const QString &amount = QStringLiteral("3100000"), const QString &status = QStringLiteral("1"),
                   const QString &kind = QStringLiteral("W"))
{
    return {kind, kMaster, "본점", code, name, status, salType, "1", "1", amount, "004", "12345678901", name,
            "01012345678", "E-" + code};
}

// The date comes as yyyymmdd and is also written with dashes for the two clock times. Start and
// end are fixed at 09:00 and 17:30, while the minutes are free, so 45 minutes can stand beside the
// same times. Dates are not checked, which lets a test send a day 32.
QStringList day(const QString &code, const QString &date, const QString &minutes, const QString &fixMin,
                const QString &fixPay, const QString &kind = QStringLiteral("W"))
{
    const QString dashed = date.left(4) + "-" + date.mid(4, 2) + "-" + date.mid(6, 2);
    return {kind, code, date, "", dashed + " 09:00:00", dashed + " 17:30:00", minutes, fixMin, fixPay, "메모"};
}

// One reply carries both lists, persons first and days second. The code 1 stands for success; the
// failing save passes -1.
QString page(const QList<QStringList> &persons, const QList<QStringList> &days, const QString &code = "1")
{
    const QJsonObject o = channel_testing::replyPage(code, QString(), channel_testing::columnObjectRows(persons),
                                                     channel_testing::columnObjectRows(days));
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// A save needs only the success code, so both lists are empty.
QString okReply()
{
    return page({}, {});
}

// Everything else shared by the two classes: a session and the screen on February 2024.
class AttendSession
{
public:
    // Created by start() and deleted by stop(); null in between and after a failed connection.
    channel_testing::ServiceSetup *setup = nullptr;

    bool start()
    {
        setup = staff_testing::startSession();
        if (!setup)
            return false;
        // The screen opens on the month of this date. February 2024 has 29 days, and the tests
        // count their columns and weekdays from that.
        Clock::setFixed(QDateTime(QDate(2024, 2, 15), QTime(10, 0)));
        return true;
    }
    void stop()
    {
        // The screen goes first, while the server it talks to still exists. Deleting a null
        // pointer does nothing, so this also works for a test that never loaded the screen.
        delete FRM_PEOPLE_NEW;
        delete setup;
        setup = nullptr;
        // The rights and the clock are global and would otherwise carry over into the next test.
        gUserInfo.HDBR_MASTER_YN = false;
        gUserInfo.DVRY_MNG_YN = QString();
        Clock::reset();
    }
    // Only prepares the answer. Nothing is read until the screen asks, so a test can change the
    // data first and then trigger the reading by a month change or a save.
    void reply(const QList<QStringList> &persons, const QList<QStringList> &days)
    {
        setup->server.setReply(kLoad, FakeServiceServer::pages({page(persons, days)}));
    }
    // The answer has to be in place before the click. An existing screen is kept, so a second call
    // within a test acts as a reload with new data. Callers read the grid as soon as this returns.
    TFRM_PEOPLE_NEW *load(const QList<QStringList> &persons, const QList<QStringList> &days)
    {
        reply(persons, days);
        if (!FRM_PEOPLE_NEW)
            FRM_PEOPLE_NEW = new TFRM_PEOPLE_NEW;
        FRM_PEOPLE_NEW->CBT_SEARCH2->click();
        return FRM_PEOPLE_NEW;
    }
    // Reads the shown text, such as 100,000, by record number. A record hidden by a filter can
    // still be read this way.
    QString text(int record, int item) const
    {
        return FRM_PEOPLE_NEW->TCG_COMMUTE_BV->gridModel()->displayText(record, item);
    }
    // The four lines of a day of a record.
    QStringList dayLines(int record, int d) const
    {
        // The order is attendance times, worked time, confirmed time, confirmed pay.
        QStringList lines;
        for (int line = 0; line < 4; ++line)
            lines << text(record, dayItem(d, line));
        return lines;
    }
    QStringList totals(int record) const
    {
        // Starts at 144: the totals follow the same four-line pattern from 143, and there is no
        // sum for the line of attendance times.
        return {text(record, 144), text(record, 145), text(record, 146)};
    }
};

} // namespace

// Every slot has a session of its own from init() to cleanup(). Most load the sheet through it and
// then compare texts, bands or the exported file with figures that can be worked out from the rows
// sent.
class TestAttendSheet : public QObject
{
    Q_OBJECT
    AttendSession s;

    // Two riders, the first with a day on February 1st, exported by "엑셀"; the file's path.
    QString exportTwoRiders()
    {
        // Set only for the export tests; stop() takes it back.
        gUserInfo.HDBR_MASTER_YN = true;
        TFRM_PEOPLE_NEW *screen = s.load({person("W1", "김기사"), person("W2", "이기사")},
                                         {day("W1", "20240201", "510", "480", "100000")});
        const QString path = testing_support::programDir() + "attend.xlsx";
        // The fake dialog answers at once with this path, so the click below runs through to the
        // written file.
        testing_support::fakeFileDialogs().saveAnswer = path;
        screen->CBT_EXCEL2->click();
        return path;
    }

private slots:
    // When start() fails, Qt Test skips the test itself, so no slot has to check for a missing
    // session.
    void init() { QVERIFY(s.start()); }
    void cleanup() { s.stop(); }

    // Hours take at least two digits and do not roll over into days: 125 minutes are 02:05 and
    // 6000 are 100:00. A month's total needs this.
    void timeText_data()
    {
        QTest::addColumn<qint64>("minutes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("minutes only") << qint64(45) << "00:45";
        QTest::newRow("hours and minutes") << qint64(125) << "02:05";
        QTest::newRow("a hundred hours") << qint64(6000) << "100:00";
        QTest::newRow("zero") << qint64(0) << "00:00";
    }
    void timeText()
    {
        QFETCH(qint64, minutes);
        QFETCH(QString, shown);
        QCOMPARE(func_AttendTimeText(minutes), shown);
    }

    // The rows cover all four month lengths and three different weekdays for the 1st, so both the
    // hidden days and the shifted captions are checked.
    void monthShape_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("month");
        QTest::addColumn<int>("days");
        QTest::addColumn<QStringList>("firstWeek"); // weekday captions of days 1..7
        QTest::newRow("February 2023") << "2023" << "02" << 28 << QStringList{"수", "목", "금", "토", "일", "월", "화"};
        QTest::newRow("February 2024") << "2024" << "02" << 29 << QStringList{"목", "금", "토", "일", "월", "화", "수"};
        QTest::newRow("January 2024") << "2024" << "01" << 31 << QStringList{"월", "화", "수", "목", "금", "토", "일"};
        QTest::newRow("April 2024") << "2024" << "04" << 30 << QStringList{"월", "화", "수", "목", "금", "토", "일"};
    }
    void monthShape()
    {
        QFETCH(QString, year);
        QFETCH(QString, month);
        QFETCH(int, days);
        QFETCH(QStringList, firstWeek);
        TFRM_PEOPLE_NEW *screen = s.load({}, {});
        // Going through another month first so that every row changes the shape.
        screen->CICB_COMMUTE_MONTH->setValue(month == "03" ? "04" : "03");
        // Drops the requests made so far, so that the check at the end sees only the changes of
        // year and month below.
        s.setup->server.clearRequests();
        screen->CICB_COMMUTE_YEAR->setValue(year);
        screen->CICB_COMMUTE_MONTH->setValue(month);
        const GridView *grid = screen->TCG_COMMUTE_BV;
        // The band of day d is 2 + d, so days 28 to 31 are bands 30 to 33. Earlier days exist in
        // every month and need no check.
        for (int d = 28; d <= 31; ++d)
            QCOMPARE(grid->isBandVisible(2 + d), d <= days);
        // A hidden day's four items are not shown either.
        QCOMPARE(grid->isColumnShown(dayItem(31, 3)), days == 31);
        QStringList week;
        // The weekday bands begin after the totals band 34, so day 1 has its weekday in band 35.
        for (int d = 1; d <= 7; ++d)
            week << grid->bandCaption(34 + d);
        QCOMPARE(week, firstWeek);
        // Each change of year or month reloads that month.
        const QStringList vals = s.setup->server.requestFields(kLoad, "VAL");
        QVERIFY(!vals.isEmpty());
        // Only the last request counts. For February 2023 the year changes first, while March is
        // still chosen, so 202303 can be asked for before 202302.
        QCOMPARE(vals.last(), kMaster + gsSep + "M" + gsSep + year + month + gsSep);
    }

    // Sends more than the sheet may show: an employee of kind E, a day for the unknown W9 and a
    // day 32. None of them may appear or enter a total.
    void loadShowsFourLinesPerPersonAndTheirTotals()
    {
        TFRM_PEOPLE_NEW *screen =
            s.load({person("W1", "김기사"), person("E1", "직원", "1", "1", "1", "E"), person("W2", "이기사", "4", "10000")},
                   {day("W1", "20240201", "510", "480", "100000"), day("W1", "20240202", "45", "", ""),
                    day("W2", "20240229", "125", "120", "100000.5"), day("E1", "20240201", "60", "60", "999"),
                    day("W9", "20240201", "60", "60", "999"), day("W1", "20240232", "60", "60", "999")});
        const GridView *grid = screen->TCG_COMMUTE_BV;
        QCOMPARE(grid->recordCount(), 2); // the employee left out
        // The key joins kind and code. Its position in the list is the record number, which is how
        // rows and riders are matched.
        QCOMPARE(screen->slAttCode.list(), QStringList({"W,W1", "W,W2"}));
        QCOMPARE(s.text(0, 0), QStringLiteral("배송원"));
        QCOMPARE(s.text(1, 2), QStringLiteral("이기사"));
        // One item holds three lines: name, bank and account number. The number goes through the
        // same formatting as a phone number.
        QCOMPARE(s.text(0, 14), QStringLiteral("김기사\r\n국민은행\r\n") + func_PhoneFormat("12345678901"));
        QCOMPARE((QStringList{s.text(0, 15), s.text(0, 16), s.text(0, 17), s.text(0, 18)}),
                 QStringList({"출퇴근시간", "근무시간", "확정시간", "확정급여"}));
        // 510 worked minutes show as 08:30 and 480 confirmed ones as 08:00.
        QCOMPARE(s.dayLines(0, 1), QStringList({"09:00~17:30", "08:30", "08:00", "100,000"}));
        // Missing confirmed values stay blank instead of showing 00:00 or 0, so an open day can be
        // told from one confirmed at nothing.
        QCOMPARE(s.dayLines(0, 2), QStringList({"09:00~17:30", "00:45", "", ""}));
        // A decimal day pay shows and counts rounded.
        QCOMPARE(s.dayLines(1, 29), QStringList({"09:00~17:30", "02:05", "02:00", "100,001"}));
        // 510 + 45 = 555 minutes give 09:15. The second day has no confirmed time or pay and adds
        // nothing to the other two sums.
        QCOMPARE(s.totals(0), QStringList({"09:15", "08:00", "100,000"}));
        QCOMPARE(s.totals(1), QStringList({"02:05", "02:00", "100,001"}));
        // 100,000 + 100,001: the caption adds the rounded amounts, as they are shown.
        QCOMPARE(grid->bandCaption(34), QStringLiteral("합계\r\n(200,001)"));
        // The day 32 row has no place: dropped and logged.
        QVERIFY(channel_testing::dailyLog().contains(kLoad + " day out of range: W1 20240232"));
    }

    // Kind, name and account stand over all four lines of a person, whichever line is pointed at.
    void kindNameAndAccountFillTheRecord()
    {
        TFRM_PEOPLE_NEW *screen = s.load({person("W1", "김기사")}, {day("W1", "20240203", "510", "", "")});
        // Rectangles and points exist only for a window that is laid out, so the screen is shown
        // and exposed, and the sheet's tab is brought to the front.
        screen->resize(1400, 700);
        screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(screen));
        screen->CPC_PEOPLE->setCurrentWidget(screen->CTS_PEOPLE2);
        GridView *grid = screen->TCG_COMMUTE_BV;
        for (const int item : {0, 2, 14}) {
            // Four equal entries mean that the item answers for all four lines of the record.
            QCOMPARE(grid->columnStack(item), QList<int>(4, item));
            const QModelIndex cell = grid->model()->index(0, item);
            // The account column can lie outside the view, and the points below need its real
            // place.
            grid->scrollTo(cell);
            const QRect r = grid->visualRect(cell);
            QCOMPARE(grid->rowHeight(0), 4 * 25);
            // One point each in the first line, the middle and the last line of a record 100
            // pixels high.
            for (const int y : {r.top() + 2, r.center().y(), r.bottom() - 2})
                QCOMPARE(grid->columnAtPoint(QPoint(r.center().x(), y)), item);
            // Equal neighbouring lines are joined into one run, so the text is drawn once over the
            // full height of the cell.
            const QList<GridView::LineRun> runs = grid->lineRuns(grid->columnStack(item), r, item);
            QCOMPARE(runs.size(), 1);
            QCOMPARE(runs.first().rect, r);
        }
        // The label column beside them keeps its four lines.
        QCOMPARE(grid->columnStack(15), QList<int>({15, 16, 17, 18}));
    }

    void monthlyPayOverTheMonthSumsToThePay()
    {
        // 3,000,000 over 31 days of January, each day sent with its decimals.
        QList<QStringList> days;
        // Rounding happens day by day and not on the sum: 31 times 96,774 is 2,999,994, whereas
        // the decimals added up would come to nearly 3,000,000.
        for (int d = 1; d <= 31; ++d)
            days << day("W1", QString("202401%1").arg(d, 2, 10, QChar('0')), "480", "480", "96774.19");
        TFRM_PEOPLE_NEW *screen = s.load({person("W1", "김기사", "1", "3000000")}, {});
        s.reply({person("W1", "김기사", "1", "3000000")}, days);
        // Changing the month reads the January data prepared just above; no search click is
        // needed.
        screen->CICB_COMMUTE_MONTH->setValue("01");
        QCOMPARE(s.text(0, 146), QStringLiteral("2,999,994"));
        QCOMPARE(func_AttendPay("96774.19"), qint64(96774));
        QCOMPARE(func_AttendPay("96774.5"), qint64(96775));
        // A text that is no number counts as 0, so it cannot spoil a total.
        QCOMPARE(func_AttendPay("abc"), qint64(0));
    }

    void payTotalCountsTheFilteredRowsOnly()
    {
        TFRM_PEOPLE_NEW *screen = s.load({person("W1", "김기사"), person("W2", "이기사", "1", "1", "2")},
                                         {day("W1", "20240201", "60", "60", "1234"),
                                          day("W2", "20240201", "60", "60", "50000")});
        // Both riders count before any filter is set: 1,234 + 50,000.
        QCOMPARE(screen->TCG_COMMUTE_BV->bandCaption(34), QStringLiteral("합계\r\n(51,234)"));
        screen->cxTextEdit1->setText("김");
        // The name filter takes effect with the Return key, not with the text being set.
        QTest::keyClick(screen->cxTextEdit1, Qt::Key_Return);
        QCOMPARE(screen->TCG_COMMUTE_BV->rowCountShown(), 1);
        QCOMPARE(screen->TCG_COMMUTE_BV->bandCaption(34), QStringLiteral("합계\r\n(1,234)"));
        // The hidden row keeps its own totals.
        QCOMPARE(s.totals(1), QStringList({"01:00", "01:00", "50,000"}));
        // Status 2 ("정지") and the name together leave nobody.
        screen->CCB_STATUS1->setValue("2");
        // The signal is emitted by hand to stand for a user's choice in the list.
        emit screen->CCB_STATUS1->activated(screen->CCB_STATUS1->currentIndex());
        // The filters are combined: 김기사 has the name but status 1, 이기사 has status 2 but not the
        // name.
        QCOMPARE(screen->TCG_COMMUTE_BV->rowCountShown(), 0);
        QCOMPARE(screen->TCG_COMMUTE_BV->bandCaption(34), QStringLiteral("합계\r\n(0)"));
        screen->cxTextEdit1->clear();
        QTest::keyClick(screen->cxTextEdit1, Qt::Key_Return);
        // Clearing the name leaves the status filter in force, so 이기사 is back with 50,000.
        QCOMPARE(screen->TCG_COMMUTE_BV->rowCountShown(), 1);
        QCOMPARE(screen->TCG_COMMUTE_BV->bandCaption(34), QStringLiteral("합계\r\n(50,000)"));
    }

    // Weekdays of 2024: 3 and 4 February are a weekend and 31 March is a Sunday. The two March
    // rows show that the colours follow the month and do not stay with the day number.
    void weekendsAreRed_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<bool>("weekend");
        QTest::newRow("Saturday") << "02" << 3 << true;
        QTest::newRow("Sunday") << "02" << 4 << true;
        QTest::newRow("Monday") << "02" << 5 << false;
        QTest::newRow("Friday the 1st") << "03" << 1 << false;
        QTest::newRow("Sunday the 31st") << "03" << 31 << true;
    }
    void weekendsAreRed()
    {
        QFETCH(QString, month);
        QFETCH(int, day);
        QFETCH(bool, weekend);
        TFRM_PEOPLE_NEW *screen = s.load({}, {});
        screen->CICB_COMMUTE_MONTH->setValue(month);
        const GridView *grid = screen->TCG_COMMUTE_BV;
        // Weekdays are set to black explicitly, so a day that was red in the month before turns
        // back.
        const QColor expected = weekend ? QColor(Qt::red) : QColor(Qt::black);
        for (int line = 0; line < 4; ++line)
            QCOMPARE(grid->gridModel()->columnForeground(dayItem(day, line)), expected);
        // The day band and its weekday band have to agree with the four lines below them.
        QCOMPARE(grid->bandTextColor(2 + day), expected);
        QCOMPARE(grid->bandTextColor(34 + day), expected);
        // Labels and totals keep the default.
        QVERIFY(!grid->gridModel()->columnForeground(15).isValid());
        // An invalid colour means that none was set, which differs from the explicit black of a
        // weekday.
        QVERIFY(!grid->gridModel()->columnForeground(146).isValid());
    }

    void doubleClickOpensOnlyDayCells()
    {
        TFRM_PEOPLE_NEW *screen = s.load({person("W1", "김기사")}, {day("W1", "20240203", "510", "", "")});
        screen->resize(1400, 700);
        screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(screen));
        screen->CPC_PEOPLE->setCurrentWidget(screen->CTS_PEOPLE2);
        GridView *grid = screen->TCG_COMMUTE_BV;
        // Brings the column of the 3rd into view so that the later double click meets a visible
        // cell.
        grid->scrollTo(grid->model()->index(0, dayItem(3, 0)));
        const auto pointOf = [grid](int item, int line) {
            const QModelIndex holder = grid->model()->index(0, item - line);
            const QRect r = grid->visualRect(holder);
            const int h = r.height() / grid->recordLines();
            return QPoint(r.center().x(), r.top() + line * h + h / 2);
        };
        // The name and the line labels open nothing.
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, pointOf(2, 0));
        for (int line = 0; line < 4; ++line)
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, pointOf(15 + line, line));
        // The popup is created when a day is first opened, so a null pointer proves that none of
        // the clicks got through.
        QVERIFY(!FRM_PPL_ATTEND);
        // The confirmed-pay line of Saturday the 3rd opens that day.
        QCOMPARE(grid->columnAtPoint(pointOf(dayItem(3, 3), 3)), dayItem(3, 3));
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, pointOf(dayItem(3, 3), 3));
        QVERIFY(FRM_PPL_ATTEND);
        QVERIFY(FRM_PPL_ATTEND->isVisible());
        QCOMPARE(FRM_PPL_ATTEND->CTE_DAILYFIXDATE->text(), QStringLiteral("2024-02-03[토]"));
        QCOMPARE(FRM_PPL_ATTEND->sDate, QStringLiteral("20240203"));
        // The 510 worked minutes of that day.
        QCOMPARE(FRM_PPL_ATTEND->cxTextEdit1->text(), QStringLiteral("08:30"));
        // No confirmed time yet: 00:00 and the monthly default divisor.
        QCOMPARE(FRM_PPL_ATTEND->CICB_DAILYFIX_H->value(), QStringLiteral("00"));
        QCOMPARE(FRM_PPL_ATTEND->CICB_FIXTYPE->value(), QStringLiteral("31"));
        // The base is the rider's monthly amount, which the divisor 31 is applied to.
        QCOMPARE(FRM_PPL_ATTEND->CCE_FIX_PAYAMT->value(), qint64(3100000));
    }

    void savedDayChangesOnlyItsConfirmedLinesAndTheTotals()
    {
        TFRM_PEOPLE_NEW *screen = s.load({person("W1", "김기사"), person("W2", "이기사")},
                                         {day("W1", "20240205", "510", "480", "100000"),
                                          day("W1", "20240206", "510", "480", "100000"),
                                          day("W2", "20240205", "300", "300", "5000")});
        // Calls the handler directly with record and item, so the window need not be shown. Any
        // line of a day opens the same editor.
        screen->TCG_COMMUTE_BVCellDblClick(0, dayItem(5, 1));
        TFRM_PPL_ATTEND *popup = FRM_PPL_ATTEND;
        QVERIFY(popup);
        QCOMPARE(popup->CICB_DAILYFIX_H->value(), QStringLiteral("08"));
        QCOMPARE(popup->CCE_DAILYFIXAMT->value(), qint64(100000));
        // Kept from before the save, to show that neither the next day nor the other rider
        // changes.
        const QStringList otherDay = s.dayLines(0, 6);
        const QStringList otherRow = s.dayLines(1, 5);
        popup->CICB_DAILYFIX_H->setValue("01");
        popup->CICB_DAILYFIX_M->setValue("30");
        popup->CCE_DAILYFIXAMT->setValue(15000);
        s.setup->server.setReply(kSave, FakeServiceServer::pages({okReply()}));
        popup->CBT_STOCKAMOUNT_APPLY->click();
        // One request exactly, with every field closed by the separator. Hours and minutes go out
        // as one number: 1 * 60 + 30 = 90.
        QCOMPARE(s.setup->server.requestFields(kSave, "VAL"),
                 QStringList{gUserInfo.ID + gsSep + "W" + gsSep + "W1" + gsSep + "20240205" + gsSep + "90" + gsSep
                             + "15000" + gsSep + "메모" + gsSep});
        QCOMPARE(messages().texts(), QStringList{"저장했습니다."});
        QVERIFY(!popup->isVisible());
        // The first two lines stay, because a save changes only what was confirmed.
        QCOMPARE(s.dayLines(0, 5), QStringList({"09:00~17:30", "08:30", "01:30", "15,000"}));
        QCOMPARE(s.dayLines(0, 6), otherDay);
        QCOMPARE(s.dayLines(1, 5), otherRow);
        // Worked time stays at 510 + 510 = 1020 minutes. Confirmed time becomes 90 + 480 = 570,
        // which is 09:30, and the pay 15,000 + 100,000.
        QCOMPARE(s.totals(0), QStringList({"17:00", "09:30", "115,000"}));
        // The band follows at once: 115,000 and the other rider's 5,000.
        QCOMPARE(screen->TCG_COMMUTE_BV->bandCaption(34), QStringLiteral("합계\r\n(120,000)"));
    }

    // A day whose save loses its reply after it went out may stand: told as
    // unknown in a box that stays (never as failed), the month read again
    // (here with the change made), the popup kept for a second "적용".
    void lostSaveIsToldUnknownAndReadAgain_data() { channel_testing::addLostAfterSendRows(); }
    void lostSaveIsToldUnknownAndReadAgain()
    {
        QFETCH(QString, fault);
        // Caps the wait for a reply at one second so that the lost answer does not hold up the
        // run; the old value returns at the end of the scope.
        const testing_support::ScopedHook readTimeout(giReadTimeoutCapMs, 1000);
        s.load({person("W1", "김기사")}, {day("W1", "20240205", "510", "480", "100000")});
        FRM_PEOPLE_NEW->TCG_COMMUTE_BVCellDblClick(0, dayItem(5, 1));
        TFRM_PPL_ATTEND *popup = FRM_PPL_ATTEND;
        QVERIFY(popup);
        popup->CCE_DAILYFIXAMT->setValue(15000);
        s.setup->server.setReply(kSave, channel_testing::lostReply(fault));
        // Prepared before the press, because the reading happens inside the click. The changed
        // 15,000 lets the check below tell a new reading from the old sheet.
        s.reply({person("W1", "김기사")}, {day("W1", "20240205", "510", "480", "15000")});
        messages().clear();
        popup->CBT_STOCKAMOUNT_APPLY->click();
        // The save goes out once and is not repeated by the program, as the first one may have
        // been carried out.
        QCOMPARE(s.setup->server.requestFields(kSave, "VAL").size(), 1);
        QCOMPARE(messages().texts(), QStringList{QStringLiteral("근태 저장 결과를 확인하지 못했습니다. 다시 읽은 근태를 "
                                                                "확인한 뒤 다시 시도하세요.")});
        QCOMPARE(messages().shown.constLast().kind, QStringLiteral("E"));
        QVERIFY(popup->isVisible());
        QCOMPARE(s.dayLines(0, 5).value(3), QStringLiteral("15,000"));
    }

    void saveAfterAReloadReachesTheRightPerson()
    {
        TFRM_PEOPLE_NEW *screen = s.load({person("W1", "김기사"), person("W2", "이기사")},
                                         {day("W2", "20240205", "300", "300", "5000")});
        screen->TCG_COMMUTE_BVCellDblClick(1, dayItem(5, 2)); // 이기사, row 1
        TFRM_PPL_ATTEND *popup = FRM_PPL_ATTEND;
        // The popup remembers the row it was opened from, and the reload below makes that number
        // wrong.
        QCOMPARE(popup->iIdx, 1);
        // Meanwhile a reload puts a new rider first: 이기사 is now row 2.
        s.load({person("W0", "박기사"), person("W1", "김기사"), person("W2", "이기사")},
               {day("W2", "20240205", "300", "300", "5000")});
        popup->CCE_DAILYFIXAMT->setValue(7000);
        s.setup->server.setReply(kSave, FakeServiceServer::pages({okReply()}));
        popup->CBT_STOCKAMOUNT_APPLY->click();
        // The row is found again by the rider's code: the amount lands in row 2 and not in the
        // remembered row 1.
        QCOMPARE(s.text(2, dayItem(5, 3)), QStringLiteral("7,000"));
        QCOMPARE(s.text(1, dayItem(5, 3)), QString());
        // A rider without days has blank totals, not zeros.
        QCOMPARE(s.totals(1), QStringList({"", "", ""}));

        // A rider gone from the sheet, or another month shown: the answer is dropped.
        screen->TCG_COMMUTE_BVCellDblClick(0, dayItem(5, 2));
        // 박기사, whose day is open in the popup, is missing from this reload.
        s.load({person("W1", "김기사")}, {});
        popup->CCE_DAILYFIXAMT->setValue(9000);
        popup->CBT_STOCKAMOUNT_APPLY->click();
        // Row 0 now belongs to 김기사, so writing to the remembered row would have put the 9,000
        // here.
        QCOMPARE(s.totals(0), QStringList({"", "", ""}));
        // Called directly with a January date while February is shown. The day number 5 exists in
        // both months, so only comparing the month keeps it out.
        screen->proc_Modify_Att(0, "W", "W1", "20240105", "60", "1000", QString());
        QCOMPARE(s.totals(0), QStringList({"", "", ""}));
        // The same call with a date in the shown month is accepted. Worked time stays blank, as
        // only confirmed values are passed in.
        screen->proc_Modify_Att(0, "W", "W1", "20240205", "60", "1000", QString());
        QCOMPARE(s.totals(0), QStringList({"", "01:00", "1,000"}));
    }

    void exportWritesBandsCaptionsAndFourRowsPerPerson()
    {
        const QString path = exportTwoRiders();
        // The suggested name carries the shown month as yyyymm.
        QCOMPARE(testing_support::fakeFileDialogs().suggested, QStringList{"배송원출근표_202402.xlsx"});
        const auto sheet = testing_support::readXlsx(path);
        QVERIFY(sheet.ok);
        // Bands, weekday bands, captions, then four rows for each of the two riders.
        QCOMPARE(sheet.rowCount, 3 + 2 * 4);
        QCOMPARE(sheet.cell(1, 1).text, QStringLiteral("구분"));
        QCOMPARE(sheet.cell(1, 2).text, QStringLiteral("성명"));
        QCOMPARE(sheet.cell(1, 3).text, QStringLiteral("내용"));
        // Day d stands in sheet column 3 + d. Hidden days are not written, so the totals column
        // moves with the length of the month.
        QCOMPARE(sheet.cell(1, 4).text, QStringLiteral("01"));
        QCOMPARE(sheet.cell(2, 4).text, QStringLiteral("목"));
        QCOMPARE(sheet.cell(3, 3).text, QStringLiteral("출퇴근"));
        QCOMPARE(sheet.cell(4, 2).text, QStringLiteral("김기사"));
        QStringList labels;
        QStringList firstDay;
        // Rows 4 to 7 are the four lines of the first rider.
        for (int row = 4; row <= 7; ++row) {
            labels << sheet.cell(row, 3).text;
            firstDay << sheet.cell(row, 4).text;
        }
        QCOMPARE(labels, QStringList({"출퇴근시간", "근무시간", "확정시간", "확정급여"}));
        QCOMPARE(firstDay, QStringList({"09:00~17:30", "08:30", "08:00", "100,000"}));
        QCOMPARE(sheet.cell(8, 2).text, QStringLiteral("이기사"));
        // 29 days of February, then the totals.
        QCOMPARE(sheet.cell(1, 33).text, QStringLiteral("합계\r\n(100,000)"));
        // Row 7 is the confirmed-pay line, so its totals cell holds the pay.
        QCOMPARE(sheet.cell(7, 33).text, QStringLiteral("100,000"));
        // The account comes last in the file, after the totals.
        QCOMPARE(sheet.cell(1, 34).text, QStringLiteral("입금계좌"));
    }

    // The same file read from its XML, not through the program's reader:
    // the band rows and the caption row as strings where the grid has them,
    // no band merged (each stands over one sheet column), a carriage return
    // written as the format's escape, the day texts as strings.
    void exportedSheetXml()
    {
        const auto xml = testing_support::readSheetXml(exportTwoRiders());
        QVERIFY2(xml.error.isEmpty(), qPrintable(xml.error));
        QVERIFY(xml.merged.isEmpty());
        // Each entry is row, column and text, counted from 1. Column 32 is the 29th, a Thursday
        // like the 1st, and column 33 holds the totals.
        const QList<std::tuple<int, int, QString>> texts{
            {1, 1, "구분"}, {1, 3, "내용"}, {1, 4, "01"}, {1, 32, "29"}, {1, 33, "합계_x000D_\n(100,000)"},
            {1, 34, "입금계좌"}, {2, 4, "목"}, {2, 32, "목"}, {3, 2, "성명"}, {3, 3, "출퇴근"},
            {4, 2, "김기사"}, {4, 4, "09:00~17:30"}, {7, 4, "100,000"}, {7, 33, "100,000"}, {8, 2, "이기사"}};
        for (const auto &[row, column, text] : texts) {
            const auto cell = xml.cell(row, column);
            // Amounts such as 100,000 must be strings too, so that a spreadsheet shows them just
            // as the grid does.
            QVERIFY2(cell.isString(), qPrintable(testing_support::xlsxCellRef(row, column) + " t=" + cell.type));
            QCOMPARE(cell.text, text);
        }
        // Nothing beyond the account column, nothing under the last rider's four rows.
        QVERIFY(xml.cell(1, 35).text.isEmpty());
        // The second rider's lines end in row 11, so row 12 has to be empty.
        QVERIFY(xml.cell(12, 3).text.isEmpty());
    }

    // LibreOffice reads the file as the sheet shows it: the day's four lines,
    // the totals and the band captions are the grid's own texts.
    void exportedReadByLibreOffice()
    {
        const auto csv = testing_support::readByLibreOffice(exportTwoRiders());
        // LibreOffice need not be installed; without it the test is skipped and does not fail.
        if (!csv.available)
            QSKIP(testing_support::kNoLibreOffice);
        QVERIFY2(csv.error.isEmpty(), qPrintable(csv.error));
        QCOMPARE(csv.rows.size(), 3 + 2 * 4);
        const GridView *grid = FRM_PEOPLE_NEW->TCG_COMMUTE_BV;
        // Rows and columns count from 0 here, one less than in the tests above: index 3 is the
        // column of day 1, and band 3 is its band.
        QCOMPARE(csv.rows.at(0).at(3), grid->bandCaption(3));
        // A line break inside a cell is a line feed to LibreOffice, as the escaped CR LF was written.
        QCOMPARE(csv.rows.at(0).at(32), QString(grid->bandCaption(34)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        QCOMPARE(csv.rows.at(1).at(3), grid->bandCaption(35));
        QStringList day, totals;
        for (int row = 3; row <= 6; ++row) {
            day << csv.rows.at(row).at(3);
            totals << csv.rows.at(row).at(32);
        }
        QCOMPARE(day, s.dayLines(0, 1));
        // The first of the four total lines is left out, because totals() starts with the worked
        // time.
        QCOMPARE(totals.mid(1), s.totals(0));
        QCOMPARE(csv.rows.at(3).at(1), QStringLiteral("김기사"));
        QCOMPARE(csv.rows.at(7).at(1), QStringLiteral("이기사"));
    }
};

// Tests the day popup by itself: its factor list, the pay worked out from it, the memo length and
// a refused save. openDay() brings it up through the sheet, so the popup gets its values the same
// way as in use.
class TestAttendDayEditor : public QObject
{
    Q_OBJECT
    AttendSession s;

    // Opens 5 February with 510 worked minutes and no confirmed time. Pay type, base amount and
    // saved pay are the parts a test varies. The returned popup may be null, which factorList
    // checks.
    TFRM_PPL_ATTEND *openDay(const QString &salType, const QString &amount, const QString &fixPay)
    {
        TFRM_PEOPLE_NEW *screen =
            s.load({person("W1", "김기사", salType, amount)}, {day("W1", "20240205", "510", "", fixPay)});
        screen->TCG_COMMUTE_BVCellDblClick(0, dayItem(5, 0));
        return FRM_PPL_ATTEND;
    }

private slots:
    void init() { QVERIFY(s.start()); }
    void cleanup() { s.stop(); }

    // The pay type decides the list and the sign: monthly, weekly and daily pay are divided,
    // hourly pay is multiplied. Without a saved amount a default factor is picked. With one, no
    // factor is suggested: the hourly list falls on its 00, and the monthly list, which starts at
    // 01, shows nothing. A negative amount counts as none.
    void factorList_data()
    {
        QTest::addColumn<QString>("salType");
        QTest::addColumn<QString>("fixPay");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("sign");
        QTest::newRow("월급") << "1" << "" << "01" << "31" << "31" << "/";
        QTest::newRow("주급") << "2" << "" << "01" << "07" << "07" << "/";
        QTest::newRow("일급") << "3" << "" << "01" << "24" << "01" << "/";
        QTest::newRow("시급") << "4" << "" << "00" << "24" << "08" << "*";
        QTest::newRow("월급 with an amount") << "1" << "5000" << "01" << "31" << "" << "/";
        QTest::newRow("시급 with an amount") << "4" << "5000" << "00" << "24" << "00" << "*";
        QTest::newRow("월급 with a negative amount") << "1" << "-5" << "01" << "31" << "31" << "/";
    }
    void factorList()
    {
        QFETCH(QString, salType);
        QFETCH(QString, fixPay);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, picked);
        QFETCH(QString, sign);
        TFRM_PPL_ATTEND *popup = openDay(salType, "3100000", fixPay);
        QVERIFY(popup);
        const ImageCombo *factor = popup->CICB_FIXTYPE;
        QCOMPARE(factor->itemValue(0), first);
        QCOMPARE(factor->itemValue(factor->itemCount() - 1), last);
        QCOMPARE(factor->value(), picked);
        QCOMPARE(popup->CBT_FIXTYPE->text(), sign);
        // Pay types count from 1 and the radio buttons from 0.
        QVERIFY(popup->CRBT_FIX_PAYCALTYPE[salType.toInt() - 1]->isChecked());
    }

    // 3,000,000 / 31 is 96,774.19 and gives 96,774; the other divisions come out even. The factor
    // 00 is allowed for hourly pay and makes the day worth 0.
    void dayPay_data()
    {
        QTest::addColumn<QString>("salType");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("factor");
        QTest::addColumn<qint64>("pay");
        QTest::newRow("월급 over 31") << "1" << "3100000" << "31" << qint64(100000);
        QTest::newRow("월급 rounds half up") << "1" << "3000000" << "31" << qint64(96774);
        QTest::newRow("주급 over 7") << "2" << "700000" << "07" << qint64(100000);
        QTest::newRow("시급 times 8") << "4" << "10000" << "08" << qint64(80000);
        QTest::newRow("시급 times 0") << "4" << "10000" << "00" << qint64(0);
    }
    void dayPay()
    {
        QFETCH(QString, salType);
        QFETCH(QString, amount);
        QFETCH(QString, factor);
        QFETCH(qint64, pay);
        TFRM_PPL_ATTEND *popup = openDay(salType, amount, "");
        popup->CICB_FIXTYPE->setValue(factor);
        // Setting the value only selects the entry; the signal stands for the user's choice, after
        // which the pay is compared.
        emit popup->CICB_FIXTYPE->activated(popup->CICB_FIXTYPE->currentIndex());
        QCOMPARE(popup->CCE_DAILYFIXAMT->value(), pay);
    }

    void dividingByZeroGivesNothing()
    {
        // A zero divisor yields 0 and no division takes place.
        QCOMPARE(func_AttendDayPay(1000, "00", false), qint64(0));
        // A factor that is no number counts as 1 when dividing and as 0 when multiplying, so the
        // base amount either stays whole or gives nothing.
        QCOMPARE(func_AttendDayPay(1000, "x", false), qint64(1000));
        QCOMPARE(func_AttendDayPay(1000, "x", true), qint64(0));
        QCOMPARE(func_AttendDayPay(1000, "03", false), qint64(333));
        // 666.67 rounds up to 667, while the 333.33 above rounds down.
        QCOMPARE(func_AttendDayPay(2000, "03", false), qint64(667));
    }

    void memoTakes150Characters()
    {
        TFRM_PPL_ATTEND *popup = openDay("1", "3100000", "");
        // The day arrives with the memo 메모, which would use up two of the 150 places.
        popup->CTE_DAILYFIXMEMO->clear();
        // Typed key by key, so that the field's own limit refuses the 151st character.
        QTest::keyClicks(popup->CTE_DAILYFIXMEMO, QString(151, QChar(u'a')));
        QCOMPARE(popup->CTE_DAILYFIXMEMO->text(), QString(150, QChar(u'a')));
    }

    void failedSaveKeepsThePopup()
    {
        TFRM_PPL_ATTEND *popup = openDay("1", "3100000", "100000");
        const QStringList before = s.dayLines(0, 5);
        // The request is answered this time, but with -1: a plain refusal, unlike the lost reply
        // in the other class.
        s.setup->server.setReply(kSave, FakeServiceServer::pages({page({}, {}, "-1")}));
        popup->CCE_DAILYFIXAMT->setValue(1);
        popup->CBT_STOCKAMOUNT_APPLY->click();
        QVERIFY(popup->isVisible());
        // The typed amount stays in the popup, so the user can try again without entering it anew.
        QCOMPARE(popup->CCE_DAILYFIXAMT->value(), qint64(1));
        QCOMPARE(messages().texts(), QStringList{gLanText[0] + "\r\n" + "bad"});
        QVERIFY(channel_testing::dailyLog().contains(kSave + " is Fail -1:bad"));
        // The sheet is changed only after a success, so the day still shows what was loaded.
        QCOMPARE(s.dayLines(0, 5), before);
        // The button comes up again some time after the click returns, so the test waits for that
        // before it closes the popup.
        QTRY_VERIFY(popup->CBT_STOCKAMOUNT_APPLY->isEnabled());
        popup->CBT_STOCKAMOUNT_CANCEL->click();
        QVERIFY(!popup->isVisible());
    }
};

// Both classes are declared in this source file and share its one generated .moc, included below
// them.
QORVORT_TEST(TestAttendSheet)
QORVORT_TEST(TestAttendDayEditor)
#include "tst_attendance.moc"
