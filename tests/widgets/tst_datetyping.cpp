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

QString partOf(Reach reach)
{
    switch (reach) {
    case ClickYear: return QStringLiteral("2026");
    case ClickMonth: return QStringLiteral("-12-").mid(1, 2);
    case ClickDay: return QStringLiteral("16");
    case ClickWeekday: return QStringLiteral("수");
    default: return QStringLiteral("2026");
    }
}

void addTypingRows()
{
    QTest::addColumn<int>("reach");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("expected");
    for (const Reach reach : {ByTab, ByShiftTab, ClickYear, ClickMonth, ClickDay, ClickWeekday, CtrlA}) {
        QTest::addRow("%s, 2027-03-05", reachName(reach)) << int(reach) << QStringLiteral("2027-03-05") << QDate(2027, 3, 5);
        QTest::addRow("%s, 20270305", reachName(reach)) << int(reach) << QStringLiteral("20270305") << QDate(2027, 3, 5);
    }
    // A part typed where it was clicked.
    QTest::addRow("click on the day, 25") << int(ClickDay) << QStringLiteral("25") << QDate(2026, 12, 25);
    QTest::addRow("click on the month, 3") << int(ClickMonth) << QStringLiteral("3") << QDate(2026, 3, 16);
    QTest::addRow("click on the year, 2025") << int(ClickYear) << QStringLiteral("2025") << QDate(2025, 12, 16);
}

// Digits the date has no room for, or a date left unfinished, and then Tab:
// the date kept and what the refusal names.
void addLeftOverRows()
{
    QTest::addColumn<int>("reach");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("kept");
    QTest::addColumn<QString>("told");
    const QDate day25(2026, 12, 25);
    QTest::newRow("click on the day, 253") << int(ClickDay) << QStringLiteral("253") << day25 << QStringLiteral("253");
    QTest::newRow("Tab, 202612253") << int(ByTab) << QStringLiteral("202612253") << day25 << QStringLiteral("253");
    QTest::newRow("Shift+Tab, 2026-12-253") << int(ByShiftTab) << QStringLiteral("2026-12-253") << day25
                                            << QStringLiteral("253");
    QTest::newRow("Ctrl+A, 2026-12-253") << int(CtrlA) << QStringLiteral("2026-12-253") << day25 << QStringLiteral("253");
    // Held for a year that may come after the day ("20", then "2026...").
    QTest::newRow("click on the day, 202") << int(ClickDay) << QStringLiteral("202") << QDate(2026, 12, 20)
                                           << QStringLiteral("202");
    const QDate shown(2026, 12, 16);
    QTest::newRow("Ctrl+A, 202") << int(CtrlA) << QStringLiteral("202") << shown << QStringLiteral("202");
    QTest::newRow("click on the year, 20") << int(ClickYear) << QStringLiteral("20") << shown << QStringLiteral("20");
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
            QTest::mouseClick(lineOf(row.edit), Qt::LeftButton, {}, pointOfPart(row.edit, partOf(how)));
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
        QFETCH(int, reach);
        QFETCH(QString, typed);
        QFETCH(QDate, expected);
        DateRow row;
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

    // A day the month has not is refused at the edit, in words, never
    // taken as another date without a word ("2026-02-30" read 2026-02-03).
    void impossibleDateIsTold_data()
    {
        QTest::addColumn<int>("reach");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("told");
        QTest::newRow("Ctrl+A, 2026-02-30") << int(CtrlA) << QStringLiteral("2026-02-30") << QStringLiteral("2026-02-30");
        QTest::newRow("Tab, 20260230") << int(ByTab) << QStringLiteral("20260230") << QStringLiteral("2026-02-30");
        QTest::newRow("Shift+Tab, 2025-02-29") << int(ByShiftTab) << QStringLiteral("2025-02-29") << QStringLiteral("2025-02-29");
        QTest::newRow("click on the day, 31 in November") << int(ClickDay) << QStringLiteral("31") << QStringLiteral("2026-11-31");
    }
    void impossibleDateIsTold()
    {
        QFETCH(int, reach);
        QFETCH(QString, typed);
        QFETCH(QString, told);
        DateRow row;
        if (told.startsWith(QStringLiteral("2026-11")))
            row.edit->setDate(QDate(2026, 11, 16));
        row.host.show();
        QApplication::setActiveWindow(&row.host);
        QVERIFY(QTest::qWaitForWindowActive(&row.host));
        this->reach(row, Reach(reach));
        typeInto(typed);
        QLabel *tip = func_InputRefusedTip(row.edit);
        QVERIFY(tip);
        QVERIFY(tip->isVisible());
        QVERIFY2(tip->text().contains(QStringLiteral("없는 날짜")) && tip->text().contains(told), qPrintable(tip->text()));
        QVERIFY(row.edit->date() != QDate::fromString(told, QStringLiteral("yyyy-MM-dd")));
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
        QVERIFY2(tip && tip->isVisible(), qPrintable(row.edit->text()));
        QVERIFY2(tip->text().contains(told), qPrintable(tip->text()));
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
            pressOnce(lineOf(row.edit), pointOfPart(row.edit, partOf(how)));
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
        QFETCH(int, reach);
        QFETCH(QString, typed);
        QFETCH(QDate, expected);
        DateRow row;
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
        QTRY_VERIFY2(func_InputRefusedTip(row.edit) && func_InputRefusedTip(row.edit)->isVisible(),
                     qPrintable(row.edit->text()));
        QLabel *tip = func_InputRefusedTip(row.edit);
        QVERIFY2(tip->text().contains(told), qPrintable(tip->text()));
        QCOMPARE(row.edit->date(), kept);
    }

    void impossibleDateIsTold()
    {
        DateRow row;
        QVERIFY(showRow(row));
        reach(row, ByShiftTab);
        testing_support::typeKeys(QStringLiteral("2026-02-30"), 20);
        QLabel *tip = func_InputRefusedTip(row.edit);
        QVERIFY(tip);
        QTRY_VERIFY(tip->isVisible());
        QVERIFY2(tip->text().contains(QStringLiteral("없는 날짜입니다: 2026-02-30")), qPrintable(tip->text()));
        QVERIFY(row.edit->date() != QDate(2026, 3, 2));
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

QORVORT_TEST(TestDateTyping)
QORVORT_DISPLAY_TEST(TestDateTypingOnDisplay)
#include "tst_datetyping.moc"
