// Digits typed into a date edit set the date typed, however the keyboard got
// there (Tab, Shift+Tab, a click into any part of the date, Ctrl+A), or the
// edit says at once that it did not take them (a day the month has not);
// F4 and Alt+Down open the calendar, also of an edit picked from its
// calendar only. Headless, and on a real display with real keys and clicks.
#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "support/RealInput.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/AccessName.h"
#include "widgets/DateEdit.h"
#include "widgets/InputRefused.h"

namespace {

// A date edit between two line edits, in a window of its own.
struct DateRow
{
    QWidget host;
    QLineEdit *before = new QLineEdit(&host);
    DateEdit *edit = new DateEdit(&host);
    QLineEdit *after = new QLineEdit(&host);

    DateRow()
    {
        auto *layout = new QVBoxLayout(&host);
        layout->addWidget(before);
        layout->addWidget(edit);
        layout->addWidget(after);
        proc_SetAccessName(before, QStringLiteral("앞"));
        proc_SetAccessName(edit, QStringLiteral("종료일"));
        proc_SetAccessName(after, QStringLiteral("뒤"));
        host.resize(320, 140);
        edit->setDate(QDate(2026, 12, 16));
    }
};

// Where in the edit a part of "2026-12-16[수]" lies (a point inside it).
QLineEdit *lineOf(DateEdit *edit)
{
    return edit->findChild<QLineEdit *>();
}

// Where in the edit a part of "2026-12-16[수]" lies (a point inside it), on
// the edit's text field.
QPoint pointOfPart(DateEdit *edit, const QString &part)
{
    QLineEdit *line = lineOf(edit);
    const QString text = line->text();
    const int at = int(text.indexOf(part));
    // The field's text starts 2 px into its contents, left aligned.
    const int left = line->contentsRect().left() + line->textMargins().left() + 2;
    const int x = left + line->fontMetrics().horizontalAdvance(text.left(at))
                  + line->fontMetrics().horizontalAdvance(part) / 2;
    return QPoint(x, line->height() / 2);
}

enum Reach { ByTab, ByShiftTab, ClickYear, ClickMonth, ClickDay, ClickWeekday, CtrlA };

const char *reachName(Reach reach)
{
    switch (reach) {
    case ByTab: return "Tab";
    case ByShiftTab: return "Shift+Tab";
    case ClickYear: return "click on the year";
    case ClickMonth: return "click on the month";
    case ClickDay: return "click on the day";
    case ClickWeekday: return "click on the weekday";
    case CtrlA: return "click, Ctrl+A";
    }
    return "";
}

// The text of the part a click goes to, in the date the edit shows.
QString partOf(Reach reach, const DateEdit *edit)
{
    const QString shown = edit->findChild<QLineEdit *>()->text();
    switch (reach) {
    case ClickMonth: return shown.mid(5, 2);
    case ClickDay: return shown.mid(8, 2);
    case ClickWeekday: return shown.mid(11, 1);
    default: return shown.left(4);
    }
}

const QDate kShown(2026, 12, 16);

const Reach kReaches[] = {ByTab, ByShiftTab, ClickYear, ClickMonth, ClickDay, ClickWeekday, CtrlA};

void addTypingRows()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<int>("reach");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("expected");
    for (const Reach reach : kReaches) {
        QTest::addRow("%s, 2027-03-05", reachName(reach)) << kShown << int(reach) << QStringLiteral("2027-03-05") << QDate(2027, 3, 5);
        QTest::addRow("%s, 20270305", reachName(reach)) << kShown << int(reach) << QStringLiteral("20270305") << QDate(2027, 3, 5);
        // The date typed again a day on, the year and month as they were.
        QTest::addRow("%s, 2026-12-16 over 2026-12-15", reachName(reach))
            << QDate(2026, 12, 15) << int(reach) << QStringLiteral("2026-12-16") << kShown;
    }
    // A part typed where it was clicked.
    QTest::addRow("click on the day, 25") << kShown << int(ClickDay) << QStringLiteral("25") << QDate(2026, 12, 25);
    QTest::addRow("click on the month, 3") << kShown << int(ClickMonth) << QStringLiteral("3") << QDate(2026, 3, 16);
    QTest::addRow("click on the month, 02") << kShown << int(ClickMonth) << QStringLiteral("02") << QDate(2026, 2, 16);
    QTest::addRow("click on the year, 2025") << kShown << int(ClickYear) << QStringLiteral("2025") << QDate(2025, 12, 16);
}

// Dates that do not exist, typed every way: the edit says so, naming what
// was typed, and holds the date it had.
void addImpossibleRows()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<int>("reach");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("told");
    for (const Reach reach : kReaches) {
        QTest::addRow("%s, 2026-02-30", reachName(reach)) << kShown << int(reach) << QStringLiteral("2026-02-30")
                                                          << QStringLiteral("2026-02-30");
        QTest::addRow("%s, 20250229", reachName(reach)) << kShown << int(reach) << QStringLiteral("20250229")
                                                        << QStringLiteral("2025-02-29");
    }
    QTest::newRow("Tab, 2026-13-01") << kShown << int(ByTab) << QStringLiteral("2026-13-01") << QStringLiteral("2026-13-01");
    // A part typed where it was clicked, the number whole: no 25th month, no
    // 45th day, no 31st of November.
    QTest::newRow("click on the month, 25") << kShown << int(ClickMonth) << QStringLiteral("25") << QStringLiteral("2026-25-16");
    QTest::newRow("click on the month, 31") << kShown << int(ClickMonth) << QStringLiteral("31") << QStringLiteral("2026-31-16");
    QTest::newRow("click on the day, 45") << kShown << int(ClickDay) << QStringLiteral("45") << QStringLiteral("2026-12-45");
    QTest::newRow("click on the day, 31 in November") << QDate(2026, 11, 16) << int(ClickDay) << QStringLiteral("31")
                                                      << QStringLiteral("2026-11-31");
}

// Digits the date has no room for, or a date left unfinished, and then Tab:
// the date kept and what the refusal names.
void addLeftOverRows()
{
    QTest::addColumn<int>("reach");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("kept");
    QTest::addColumn<QString>("told"); // empty: nothing to tell
    // What was typed is not a date: the edit holds the one it had.
    const QDate shown = kShown;
    QTest::newRow("click on the day, 253") << int(ClickDay) << QStringLiteral("253") << shown << QStringLiteral("253");
    QTest::newRow("Tab, 202612253") << int(ByTab) << QStringLiteral("202612253") << shown << QStringLiteral("253");
    QTest::newRow("Shift+Tab, 2026-12-253") << int(ByShiftTab) << QStringLiteral("2026-12-253") << shown
                                            << QStringLiteral("253");
    QTest::newRow("Ctrl+A, 2026-12-253") << int(CtrlA) << QStringLiteral("2026-12-253") << shown << QStringLiteral("253");
    // Held for a year that may come after the day ("20", then "2026...").
    QTest::newRow("click on the day, 202") << int(ClickDay) << QStringLiteral("202") << shown << QStringLiteral("202");
    QTest::newRow("click on the month, 20") << int(ClickMonth) << QStringLiteral("20") << shown << QStringLiteral("20");
    QTest::newRow("Ctrl+A, 202") << int(CtrlA) << QStringLiteral("202") << shown << QStringLiteral("202");
    QTest::newRow("click on the year, 20") << int(ClickYear) << QStringLiteral("20") << shown << QStringLiteral("20");
    QTest::newRow("Tab, 2026-01-0") << int(ByTab) << QStringLiteral("2026-01-0") << shown << QStringLiteral("2026-01-0");
    // A last part of one digit is whole when the keyboard leaves it.
    QTest::newRow("Tab, 2026-01-3") << int(ByTab) << QStringLiteral("2026-01-3") << QDate(2026, 1, 3) << QString();
    QTest::newRow("click on the day, 3") << int(ClickDay) << QStringLiteral("3") << QDate(2026, 12, 3) << QString();
}

} // namespace

class TestDateTyping : public QObject
{
    Q_OBJECT
private:
    // Brings the keyboard into the edit the way of the row.
    void reach(DateRow &row, Reach how)
    {
        switch (how) {
        case ByTab:
            row.before->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), row.before);
            QTest::keyClick(row.before, Qt::Key_Tab);
            break;
        case ByShiftTab:
            row.after->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), row.after);
            QTest::keyClick(row.after, Qt::Key_Backtab, Qt::ShiftModifier);
            break;
        case CtrlA:
            QTest::mouseClick(lineOf(row.edit), Qt::LeftButton, {}, QPoint(8, lineOf(row.edit)->height() / 2));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            break;
        default: {
            QTest::mouseClick(lineOf(row.edit), Qt::LeftButton, {}, pointOfPart(row.edit, partOf(how, row.edit)));
            break;
        }
        }
        QTRY_COMPARE(QApplication::focusWidget(), row.edit);
    }

    static void typeInto(const QString &typed)
    {
        for (const QChar c : typed)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }

private slots:
    void init() { testing_support::resetEnvironment(); }

    void typedDateIsTaken_data() { addTypingRows(); }
    void typedDateIsTaken()
    {
        QFETCH(QDate, start);
        QFETCH(int, reach);
        QFETCH(QString, typed);
        QFETCH(QDate, expected);
        DateRow row;
        row.edit->setDate(start);
        row.host.show();
        QApplication::setActiveWindow(&row.host);
        QVERIFY(QTest::qWaitForWindowActive(&row.host));
        this->reach(row, Reach(reach));
        typeInto(typed);
        QCOMPARE(QApplication::focusWidget(), row.edit);
        QCOMPARE(row.edit->date(), expected);
        QLabel *tip = func_InputRefusedTip(row.edit);
        QVERIFY2(!tip || !tip->isVisible(), qPrintable(tip ? tip->text() : QString()));
    }

    // A date that does not exist is refused at the edit, in words, never
    // taken as another date ("2026-02-30" read 2026-02-03, "25" on the
    // month 2026-02-05): the edit holds the date it had.
    void impossibleDateIsTold_data() { addImpossibleRows(); }
    void impossibleDateIsTold()
    {
        QFETCH(QDate, start);
        QFETCH(int, reach);
        QFETCH(QString, typed);
        QFETCH(QString, told);
        DateRow row;
        row.edit->setDate(start);
        row.host.show();
        QApplication::setActiveWindow(&row.host);
        QVERIFY(QTest::qWaitForWindowActive(&row.host));
        this->reach(row, Reach(reach));
        typeInto(typed);
        QLabel *tip = func_InputRefusedTip(row.edit);
        QVERIFY(tip);
        QVERIFY(tip->isVisible());
        QVERIFY2(tip->text().contains(QStringLiteral("없는 날짜")) && tip->text().contains(told), qPrintable(tip->text()));
        QCOMPARE(row.edit->date(), start);
        QVERIFY2(lineOf(row.edit)->text().startsWith(start.toString(QStringLiteral("yyyy-MM-dd"))),
                 qPrintable(lineOf(row.edit)->text()));
        // Leaving the edit keeps it so.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(row.edit->date(), start);
    }

    // Digits the date has no room for, or a date left unfinished, and then
    // Tab: the edit says so before the keyboard leaves, never going back to
    // a date without a word (a third digit after a full day, "253", did).
    void digitsLeftOverAreTold_data() { addLeftOverRows(); }
    void digitsLeftOverAreTold()
    {
        QFETCH(int, reach);
        QFETCH(QString, typed);
        QFETCH(QDate, kept);
        QFETCH(QString, told);
        DateRow row;
        row.host.show();
        QApplication::setActiveWindow(&row.host);
        QVERIFY(QTest::qWaitForWindowActive(&row.host));
        this->reach(row, Reach(reach));
        typeInto(typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), row.edit->hasFocus() ? static_cast<QWidget *>(row.edit) : row.after);
        QCOMPARE(row.edit->date(), kept);
        QLabel *tip = func_InputRefusedTip(row.edit);
        if (told.isEmpty()) {
            QVERIFY2(!tip || !tip->isVisible(), qPrintable(tip ? tip->text() : QString()));
            return;
        }
        QVERIFY2(tip && tip->isVisible(), qPrintable(row.edit->text()));
        QVERIFY2(tip->text().contains(told), qPrintable(tip->text()));
    }

    // An edit picked from its calendar only says so when typed into, the
    // date as it was, however the keyboard got there.
    void typingIntoPickedOnlyDateIsTold_data()
    {
        QTest::addColumn<int>("reach");
        for (const Reach reach : kReaches)
            QTest::newRow(reachName(reach)) << int(reach);
    }
    void typingIntoPickedOnlyDateIsTold()
    {
        QFETCH(int, reach);
        DateRow row;
        row.edit->setTypingDiscarded(true);
        row.host.show();
        QApplication::setActiveWindow(&row.host);
        QVERIFY(QTest::qWaitForWindowActive(&row.host));
        this->reach(row, Reach(reach));
        typeInto(QStringLiteral("2027-03-05"));
        QCOMPARE(row.edit->date(), kShown);
        QLabel *tip = func_InputRefusedTip(row.edit);
        QVERIFY(tip);
        QVERIFY(tip->isVisible());
        QVERIFY2(tip->text().contains(QStringLiteral("달력")) && tip->text().contains(QStringLiteral("F4")),
                 qPrintable(tip->text()));
    }

    // F4 and Alt+Down open the calendar and leave the date as it is, in an
    // edit picked from its calendar only as in one that takes typing.
    void calendarKeysOpenTheCalendar_data()
    {
        QTest::addColumn<bool>("pickedOnly");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        for (const bool pickedOnly : {true, false}) {
            const char *kind = pickedOnly ? "picked from the calendar only" : "typing";
            QTest::addRow("%s, F4", kind) << pickedOnly << int(Qt::Key_F4) << int(Qt::NoModifier);
            QTest::addRow("%s, Alt+Down", kind) << pickedOnly << int(Qt::Key_Down) << int(Qt::AltModifier);
            QTest::addRow("%s, Alt+Up", kind) << pickedOnly << int(Qt::Key_Up) << int(Qt::AltModifier);
        }
    }
    void calendarKeysOpenTheCalendar()
    {
        QFETCH(bool, pickedOnly);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        DateRow row;
        row.edit->setTypingDiscarded(pickedOnly);
        row.host.show();
        QApplication::setActiveWindow(&row.host);
        QVERIFY(QTest::qWaitForWindowActive(&row.host));
        this->reach(row, ByTab);
        QVERIFY(!row.edit->calendarWidget()->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_VERIFY(row.edit->calendarWidget()->isVisible());
        QCOMPARE(row.edit->date(), QDate(2026, 12, 16));
        // The keyboard picks a date there: a day further, Enter.
        QWidget *calendarKeys = QApplication::focusWidget();
        QVERIFY(calendarKeys && row.edit->calendarWidget()->isAncestorOf(calendarKeys));
        QTest::keyClick(calendarKeys, Qt::Key_Right);
        QTest::keyClick(calendarKeys, Qt::Key_Return);
        QTRY_VERIFY(!row.edit->calendarWidget()->isVisible());
        QCOMPARE(row.edit->date(), QDate(2026, 12, 17));
    }
};

// The same on a real display under a window manager: real clicks and keys
// (the X test extension), focus as the window system gives it.
class TestDateTypingOnDisplay : public QObject
{
    Q_OBJECT
private:
    static void reach(DateRow &row, Reach how)
    {
        using namespace testing_support;
        switch (how) {
        case ByTab:
            pressOnce(row.before, QPoint(8, row.before->height() / 2));
            QTRY_COMPARE(QApplication::focusWidget(), row.before);
            pressKeys(QStringLiteral("Tab"));
            break;
        case ByShiftTab:
            pressOnce(row.after, QPoint(8, row.after->height() / 2));
            QTRY_COMPARE(QApplication::focusWidget(), row.after);
            pressKeys(QStringLiteral("shift+Tab"));
            break;
        case CtrlA:
            pressOnce(lineOf(row.edit), QPoint(8, lineOf(row.edit)->height() / 2));
            pressKeys(QStringLiteral("ctrl+a"));
            break;
        default:
            pressOnce(lineOf(row.edit), pointOfPart(row.edit, partOf(how, row.edit)));
            break;
        }
        QTRY_COMPARE(QApplication::focusWidget(), row.edit);
    }
    static bool showRow(DateRow &row)
    {
        testing_support::showOnDisplay(&row.host);
        row.host.activateWindow();
        return QTest::qWaitForWindowActive(&row.host);
    }

private slots:
    void init()
    {
        QORVORT_SKIP_WITHOUT_REAL_INPUT();
        testing_support::resetEnvironment();
    }

    void typedDateIsTaken_data() { addTypingRows(); }
    void typedDateIsTaken()
    {
        QFETCH(QDate, start);
        QFETCH(int, reach);
        QFETCH(QString, typed);
        QFETCH(QDate, expected);
        DateRow row;
        row.edit->setDate(start);
        QVERIFY(showRow(row));
        this->reach(row, Reach(reach));
        testing_support::typeKeys(typed, 20);
        QCOMPARE(QApplication::focusWidget(), row.edit);
        QCOMPARE(row.edit->date(), expected);
        QLabel *tip = func_InputRefusedTip(row.edit);
        QVERIFY2(!tip || !tip->isVisible(), qPrintable(tip ? tip->text() : QString()));
    }

    void digitsLeftOverAreTold_data() { addLeftOverRows(); }
    void digitsLeftOverAreTold()
    {
        QFETCH(int, reach);
        QFETCH(QString, typed);
        QFETCH(QDate, kept);
        QFETCH(QString, told);
        DateRow row;
        QVERIFY(showRow(row));
        this->reach(row, Reach(reach));
        testing_support::typeKeys(typed, 20);
        testing_support::pressKeys(QStringLiteral("Tab"));
        if (told.isEmpty()) {
            QTRY_COMPARE(QApplication::focusWidget(), row.after);
            QCOMPARE(row.edit->date(), kept);
            QLabel *tip = func_InputRefusedTip(row.edit);
            QVERIFY2(!tip || !tip->isVisible(), qPrintable(tip ? tip->text() : QString()));
            return;
        }
        QTRY_VERIFY2(func_InputRefusedTip(row.edit) && func_InputRefusedTip(row.edit)->isVisible(),
                     qPrintable(row.edit->text()));
        QLabel *tip = func_InputRefusedTip(row.edit);
        QVERIFY2(tip->text().contains(told), qPrintable(tip->text()));
        QCOMPARE(row.edit->date(), kept);
    }

    void impossibleDateIsTold_data() { addImpossibleRows(); }
    void impossibleDateIsTold()
    {
        QFETCH(QDate, start);
        QFETCH(int, reach);
        QFETCH(QString, typed);
        QFETCH(QString, told);
        DateRow row;
        row.edit->setDate(start);
        QVERIFY(showRow(row));
        this->reach(row, Reach(reach));
        testing_support::typeKeys(typed, 20);
        QTRY_VERIFY(func_InputRefusedTip(row.edit) && func_InputRefusedTip(row.edit)->isVisible());
        QLabel *tip = func_InputRefusedTip(row.edit);
        QVERIFY2(tip->text().contains(QStringLiteral("없는 날짜입니다: ") + told), qPrintable(tip->text()));
        QCOMPARE(row.edit->date(), start);
        testing_support::pressKeys(QStringLiteral("Tab"));
        QTRY_COMPARE(QApplication::focusWidget(), row.after);
        QCOMPARE(row.edit->date(), start);
    }

    void typingIntoPickedOnlyDateIsTold()
    {
        DateRow row;
        row.edit->setTypingDiscarded(true);
        QVERIFY(showRow(row));
        reach(row, ClickDay);
        testing_support::typeKeys(QStringLiteral("25"), 20);
        QTRY_VERIFY(func_InputRefusedTip(row.edit) && func_InputRefusedTip(row.edit)->isVisible());
        QVERIFY2(func_InputRefusedTip(row.edit)->text().contains(QStringLiteral("F4")),
                 qPrintable(func_InputRefusedTip(row.edit)->text()));
        QCOMPARE(row.edit->date(), kShown);
    }

    // On an edit picked from its calendar only, as the staff screens have.
    void calendarKeysOpenTheCalendar_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::newRow("F4") << QStringLiteral("F4");
        QTest::newRow("Alt+Down") << QStringLiteral("alt+Down");
    }
    void calendarKeysOpenTheCalendar()
    {
        QFETCH(QString, keys);
        DateRow row;
        row.edit->setTypingDiscarded(true);
        QVERIFY(showRow(row));
        reach(row, ByTab);
        testing_support::pressKeys(keys);
        QTRY_VERIFY(row.edit->calendarWidget()->isVisible());
        QCOMPARE(row.edit->date(), QDate(2026, 12, 16));
        QTRY_VERIFY(QApplication::focusWidget() && row.edit->calendarWidget()->isAncestorOf(QApplication::focusWidget()));
        testing_support::pressKeys(QStringLiteral("Right"));
        testing_support::pressKeys(QStringLiteral("Return"));
        QTRY_VERIFY(!row.edit->calendarWidget()->isVisible());
        QCOMPARE(row.edit->date(), QDate(2026, 12, 17));
    }
};

// The same on a laptop's screen (1366x768).
class TestDateTypingOnLaptop : public TestDateTypingOnDisplay
{
    Q_OBJECT
};

QORVORT_TEST(TestDateTyping)
QORVORT_DISPLAY_TEST(TestDateTypingOnDisplay)
QORVORT_LAPTOP_DISPLAY_TEST(TestDateTypingOnLaptop)
#include "tst_datetyping.moc"
