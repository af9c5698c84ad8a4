#include <QCalendarWidget>
#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QMenu>
#include <QDialog>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QShowEvent>
#include <QTest>
#include <QLineEdit>
#include <QVBoxLayout>
#include <memory>
#include <optional>

#include "foundation/Clock.h"
#include "foundation/Money.h"
#include "foundation/ufunc.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/XlsxRead.h"
#include "widgets/ButtonBusy.h"
#include "widgets/DateEdit.h"
#include "widgets/GridView.h"
#include "widgets/InputRefused.h"
#include "widgets/MoneyEdit.h"
#include "widgets/AccessName.h"
#include "widgets/PopupForm.h"
#include "widgets/XlsxExport.h"

using testing_support::readXlsx;

namespace {

class SamplePopup : public PopupForm
{
public:
    SamplePopup() : PopupForm(QStringLiteral("FRM_SAMPLE"), QStringLiteral("견본"), QStringLiteral("견본"), 300) {}
};

// Name (text), amount (number with a format), state (code column) and a
// hidden number; four records.
void fillSample(GridView &grid)
{
    GridModel *m = grid.gridModel();
    grid.addColumn("NAME", "상품명");
    m->setColumnFormat(grid.addColumn("AMT", "가격"), ",0;-,0");
    m->setColumnItems(grid.addColumn("ST", "상태"), {{"1", "정상"}, {"2", "정지"}});
    grid.addColumn("HID", "숨김");
    grid.setColumnVisible("HID", false);
    const QList<std::tuple<QString, qint64, QString>> rows = {
        {"치킨", 3000000000LL, "1"}, {"피자", -1500, "2"}, {"콜라", 0, "1"}, {"사이다", 1200, "2"}};
    for (const auto &[name, amount, state] : rows) {
        const int r = m->appendRecord();
        m->setValue(r, "NAME", name);
        m->setValue(r, "AMT", QVariant::fromValue<qint64>(amount));
        m->setValue(r, "ST", state);
        m->setValue(r, "HID", 7);
    }
}

// A shown, active window with a save and a print button that count their
// presses; no layout, so that neither moves when the other goes.
struct Panel
{
    QWidget window;
    QPushButton *save = new QPushButton(QStringLiteral("저장"), &window);
    QPushButton *print = new QPushButton(QStringLiteral("인쇄"), &window);
    int saves = 0;
    int prints = 0;

    Panel()
    {
        window.resize(200, 100);
        save->setGeometry(10, 10, 80, 30);
        print->setGeometry(100, 10, 80, 30);
        QObject::connect(save, &QPushButton::clicked, [this] { ++saves; });
        QObject::connect(print, &QPushButton::clicked, [this] { ++prints; });
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
};

// A click the window system hands over now, delivered before this returns.
void clickNow(QWidget *w)
{
    testing_support::queueWindowSystemClick(w);
    testing_support::deliverWindowSystemQueue();
}

} // namespace

class TestBackOfficeKit : public QObject
{
    Q_OBJECT
private slots:
    void init() { testing_support::resetEnvironment(); }

    void numberColumnShowsItsFormat()
    {
        GridView grid;
        fillSample(grid);
        QCOMPARE(grid.model()->index(0, 1).data().toString(), QStringLiteral("3,000,000,000"));
        QCOMPARE(grid.model()->index(1, 1).data().toString(), QStringLiteral("-1,500"));
        // The value stays the number.
        QCOMPARE(grid.gridModel()->value(0, "AMT").toLongLong(), 3000000000LL);
    }

    void exportWritesShownColumnsAndRows()
    {
        GridView grid;
        fillSample(grid);
        // Shown order differs from the model's: state before amount.
        grid.horizontalHeader()->moveSection(2, 1);
        // Only the stopped goods are shown.
        grid.setRecordFilter([](const GridModel &m, int r) { return m.value(r, "ST").toString() == "2"; });
        const QString path = testing_support::programDir() + "grid.xlsx";
        QVERIFY(func_ExportGridXlsx(&grid, path));

        const auto sheet = readXlsx(path);
        QVERIFY(sheet.ok);
        QCOMPARE(sheet.columnCount, 3); // the hidden column is left out
        QCOMPARE(sheet.rowCount, 3);    // captions and the two shown records
        QCOMPARE(sheet.cell(1, 1).text, QStringLiteral("상품명"));
        QCOMPARE(sheet.cell(1, 2).text, QStringLiteral("상태"));
        QCOMPARE(sheet.cell(1, 3).text, QStringLiteral("가격"));
        QCOMPARE(sheet.cell(2, 1).text, QStringLiteral("피자"));
        QCOMPARE(sheet.cell(2, 2).text, QStringLiteral("정지")); // the description, not the code
        QVERIFY(!sheet.cell(2, 2).number);
        QVERIFY(sheet.cell(2, 3).number);
        QCOMPARE(sheet.cell(2, 3).text.toDouble(), -1500.0);
        QCOMPARE(sheet.styleFormats.value(sheet.cell(2, 3).style), QStringLiteral("#,##0"));
        QCOMPARE(sheet.cell(3, 1).text, QStringLiteral("사이다"));
    }

    void exportKeepsLargeAmountsExact()
    {
        GridView grid;
        fillSample(grid);
        const QString path = testing_support::programDir() + "all.xlsx";
        QVERIFY(func_ExportGridXlsx(&grid, path));
        const auto sheet = readXlsx(path);
        QCOMPARE(sheet.rowCount, 5);
        QCOMPARE(qint64(sheet.cell(2, 2).text.toDouble()), 3000000000LL);
    }

    void exportToMissingFolderFails()
    {
        GridView grid;
        fillSample(grid);
        QVERIFY(!func_ExportGridXlsx(&grid, testing_support::programDir() + "no/such/dir/x.xlsx"));
    }

    void tickColumnByUser()
    {
        GridView grid;
        GridModel *m = grid.gridModel();
        const int c = grid.addColumn("CHK");
        m->setColumnCheck(c, true);
        m->setValue(m->appendRecord(), c, "N");
        QSignalSpy edited(m, &GridModel::checkEdited);
        QVERIFY(m->flags(m->index(0, c)) & Qt::ItemIsUserCheckable);
        QVERIFY(m->setData(m->index(0, c), int(Qt::Checked), Qt::CheckStateRole));
        QCOMPARE(m->value(0, c).toString(), QStringLiteral("Y"));
        QCOMPARE(edited.count(), 1);
        // The program's own change is no edit by the user.
        m->setValue(0, c, "N");
        QCOMPARE(edited.count(), 1);
        QCOMPARE(m->data(m->index(0, c), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    }

    void moneyEditKeepsItsRange()
    {
        MoneyEdit edit(-999999, 9999999);
        edit.clear();
        QTest::keyClicks(&edit, "12345678"); // the eighth digit would leave the range
        QCOMPARE(edit.value(), qint64(1234567));
        edit.clear();
        QTest::keyClicks(&edit, "-12a");
        QCOMPARE(edit.value(), qint64(-12));
        MoneyEdit limit(0, 99999);
        limit.clear();
        QTest::keyClicks(&limit, "-5");
        QCOMPARE(limit.text(), QStringLiteral("5"));
        // A stored amount outside the range reads back as it was.
        limit.setValue(3000000000LL);
        QCOMPARE(limit.value(), qint64(3000000000LL));
    }

    // What the field does not take is told at the field, never changed
    // without a word; pasted amounts with grouping and currency are taken as
    // their digits. What is shown is what the field sends.
    void moneyEditTellsWhatItRefuses_data()
    {
        QTest::addColumn<qint64>("minimum");
        QTest::addColumn<qint64>("maximum");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("told"); // empty: nothing refused
        const qint64 big = 9999999;
        QTest::newRow("typed -500, amounts from 0") << qint64(0) << big << false << "-500" << "500" << "음수(-)는 입력할 수 없습니다.";
        QTest::newRow("typed 11 digits") << qint64(0) << big << false << "12345678901" << "1234567" << "9,999,999까지 입력할 수 있습니다.";
        QTest::newRow("typed below the lowest") << qint64(-999999) << big << false << "-1000000" << "-100000" << "-999,999부터 입력할 수 있습니다.";
        // The ends of the range are the field's own.
        QTest::newRow("typed the highest") << qint64(0) << big << false << "9999999" << "9999999" << "";
        QTest::newRow("typed the lowest") << qint64(-999999) << big << false << "-999999" << "-999999" << "";
        QTest::newRow("typed one over the highest") << qint64(0) << big << false << "10000000" << "1000000" << "9,999,999까지 입력할 수 있습니다.";
        QTest::newRow("pasted the highest") << qint64(0) << big << true << "9,999,999원" << "9999999" << "";
        QTest::newRow("pasted the lowest") << qint64(-999999) << big << true << "-999,999원" << "-999999" << "";
        QTest::newRow("typed a letter") << qint64(0) << big << false << "12a5" << "125" << "숫자만 입력할 수 있습니다.";
        QTest::newRow("typed a plain amount") << qint64(0) << big << false << "1500" << "1500" << "";
        QTest::newRow("typed a negative amount where it may be") << qint64(-999999) << big << false << "-500" << "-500" << "";
        QTest::newRow("pasted 1,500원") << qint64(0) << big << true << "1,500원" << "1500" << "";
        QTest::newRow("pasted ₩ 12,000") << qint64(0) << big << true << "₩ 12,000" << "12000" << "";
        QTest::newRow("pasted -1,500 where it may be") << qint64(-999999) << big << true << "-1,500원" << "-1500" << "";
        QTest::newRow("pasted -500, amounts from 0") << qint64(0) << big << true << "-500" << "" << "음수(-)는 입력할 수 없습니다.";
        QTest::newRow("pasted 12,345,678,901원") << qint64(0) << big << true << "12,345,678,901원" << "" << "9,999,999까지 입력할 수 있습니다.";
        QTest::newRow("pasted words") << qint64(0) << big << true << "천오백원" << "" << "숫자만 입력할 수 있습니다.";
    }
    void moneyEditTellsWhatItRefuses()
    {
        QFETCH(qint64, minimum);
        QFETCH(qint64, maximum);
        QFETCH(bool, pasted);
        QFETCH(QString, input);
        QFETCH(QString, shown);
        QFETCH(QString, told);
        QWidget window;
        auto *edit = new MoneyEdit(minimum, maximum, &window);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        proc_SetAccessName(edit, QStringLiteral("금액"));
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        edit->clear();
        if (pasted) {
            QApplication::clipboard()->setText(input);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(edit, input);
        }
        QCOMPARE(edit->text(), shown);
        qint64 sent = 0;
        QVERIFY(shown.isEmpty() || func_TryMoney(shown, sent));
        QCOMPARE(edit->value(), sent);
        QLabel *tip = func_InputRefusedTip(edit);
        if (told.isEmpty()) {
            QVERIFY2(!tip || !tip->isVisible(), qPrintable(tip ? tip->text() : QString()));
        } else {
            QVERIFY(tip);
            QVERIFY(tip->isVisible());
            QCOMPARE(tip->text(), QStringLiteral("입력을 받지 않았습니다. ") + told);
        }
    }

    // A display format groups the shown amount; typing starts from the digits.
    void moneyEditShowsItsFormat()
    {
        QWidget window;
        auto *edit = new MoneyEdit(0, 99999999, &window);
        auto *other = new QLineEdit(&window);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        proc_SetAccessName(edit, QStringLiteral("금액"));
        proc_SetAccessName(other, QStringLiteral("다른 칸"));
        edit->setDisplayFormat(QStringLiteral(",0"));
        edit->setValue(3000000000LL);
        QCOMPARE(edit->text(), QStringLiteral("3,000,000,000"));
        QCOMPARE(edit->value(), qint64(3000000000LL));
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        QCOMPARE(edit->text(), QStringLiteral("3000000000"));
        edit->clear();
        QTest::keyClicks(edit, "12500");
        other->setFocus();
        QCOMPARE(edit->text(), QStringLiteral("12,500"));
        QCOMPARE(edit->value(), qint64(12500));
    }

    void dateEditShowsTheWeekdayAndGoesToToday()
    {
        Clock::setFixed(QDateTime(QDate(2024, 5, 1), QTime(10, 0)));
        DateEdit edit;
        QCOMPARE(edit.dateText(), QStringLiteral("20240501"));
        edit.setDateText(QStringLiteral("2019-07-31"));
        QCOMPARE(edit.dateText(), QStringLiteral("20190731"));
        QCOMPARE(edit.text(), QStringLiteral("2019-07-31[수]"));
        edit.setDateText(QStringLiteral("not a date"));
        QCOMPARE(edit.dateText(), QStringLiteral("20190731"));
        auto *today = edit.calendarWidget()->findChild<QPushButton *>(QStringLiteral("btnToday"));
        QVERIFY(today);
        today->click();
        QCOMPARE(edit.dateText(), QStringLiteral("20240501"));
        Clock::reset();
    }

    void dateEditCanDiscardTypedKeys_data()
    {
        QTest::addColumn<bool>("discarded");
        QTest::newRow("typing") << false;
        QTest::newRow("picking only") << true;
    }
    void dateEditCanDiscardTypedKeys()
    {
        QFETCH(bool, discarded);
        DateEdit edit;
        edit.setDate(QDate(2024, 5, 1));
        edit.setTypingDiscarded(discarded);
        QTest::keyClick(&edit, Qt::Key_Up);
        QCOMPARE(edit.date(), discarded ? QDate(2024, 5, 1) : QDate(2025, 5, 1));
    }

    void dateEditMayHoldNoDate_data()
    {
        QTest::addColumn<bool>("emptyAllowed");
        QTest::addColumn<bool>("keysEmpty");
        QTest::newRow("may be empty") << true << true;
        QTest::newRow("always a date") << false << true;
        QTest::newRow("emptied by the program only") << true << false;
    }
    void dateEditMayHoldNoDate()
    {
        QFETCH(bool, emptyAllowed);
        QFETCH(bool, keysEmpty);
        Clock::setFixed(QDateTime(QDate(2024, 5, 1), QTime(10, 0)));
        DateEdit edit;
        edit.setTypingDiscarded(true);
        if (emptyAllowed)
            edit.setEmptyAllowed(keysEmpty);
        edit.setDate(QDate(2023, 1, 31));
        QTest::keyClick(&edit, Qt::Key_Delete);
        QTest::keyClick(&edit, Qt::Key_Backspace);
        const bool emptied = emptyAllowed && keysEmpty;
        QCOMPARE(edit.isEmpty(), emptied);
        QCOMPARE(edit.dateText(), emptied ? QString() : QStringLiteral("20230131"));
        if (emptyAllowed && !keysEmpty) {
            edit.setEmpty();
            QCOMPARE(edit.dateText(), QString());
        }
        if (emptyAllowed) {
            QCOMPARE(edit.text().trimmed(), QString());
            // The calendar of an empty edit opens at today's month, not at its lowest date.
            QShowEvent shown;
            QApplication::sendEvent(edit.calendarWidget(), &shown);
            QCOMPARE(edit.calendarWidget()->yearShown(), 2024);
            QCOMPARE(edit.calendarWidget()->monthShown(), 5);
            edit.setDate(QDate(2024, 2, 1));
            QCOMPARE(edit.dateText(), QStringLiteral("20240201"));
        }
        Clock::reset();
    }

    void popupHidesOnCloseUnlessTag99()
    {
        SamplePopup popup;
        popup.proc_Show();
        QVERIFY(popup.isVisible());
        QVERIFY(popup.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(popup.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(!popup.isModal());
        popup.close();
        QVERIFY(!popup.isVisible());
        QVERIFY(!popup.testAttribute(Qt::WA_DeleteOnClose));
        popup.proc_Show();
        popup.Tag = 99;
        QVERIFY(popup.close());
    }

    void busyButtonDropsClicksQueuedDuringTheRequest_data()
    {
        QTest::addColumn<QString>("input");
        QTest::newRow("click") << "click";
        QTest::newRow("double click") << "double click";
        QTest::newRow("space bar") << "space bar";
        QTest::newRow("posted click") << "posted click";
    }
    // What the user does while the request runs reaches the program after it,
    // behind anything posted: the press acts once, and the button takes input
    // again afterwards.
    void busyButtonDropsClicksQueuedDuringTheRequest()
    {
        QFETCH(QString, input);
        Panel panel;
        panel.save->setFocus();
        QObject::connect(panel.save, &QPushButton::clicked, [&] {
            if (panel.saves > 1)
                return;
            const ButtonBusy busy(panel.save);
            QVERIFY(!panel.save->isEnabled());
            if (input == QLatin1String("space bar"))
                testing_support::queueWindowSystemKey(panel.save, Qt::Key_Space, QStringLiteral(" "));
            else if (input == QLatin1String("posted click"))
                testing_support::queueClick(panel.save);
            else
                testing_support::queueWindowSystemClick(panel.save, input == QLatin1String("double click") ? 2 : 1);
        });
        QTest::mouseClick(panel.save, Qt::LeftButton);
        testing_support::deliverWindowSystemQueue();
        QCOMPARE(panel.saves, 1);
        // Nor did it reach the next button.
        QCOMPARE(panel.prints, 0);
        QVERIFY(panel.save->isEnabled());
        clickNow(panel.save);
        QCOMPARE(panel.saves, 2);
    }

    // The keyboard of a button pressed by the space bar: on no control while
    // the button is off (the next one would take a second press), back on the
    // button when it comes up, unless the action put it elsewhere; on the
    // window's first control when the action hid the button. A hold by hand
    // keeps the button off, and its keyboard away, past its guard's end.
    void busyButtonKeepsItsKeyboard_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("after"); // save or print
        QTest::newRow("nothing else") << "" << "save";
        QTest::newRow("keyboard given to another control") << "focus print" << "print";
        QTest::newRow("button hidden") << "hide save" << "print";
        // Another window in front meanwhile (a box, the progress window): the
        // window that comes back to the front has the keyboard on no control.
        QTest::newRow("another window shown meanwhile") << "window" << "save";
        QTest::newRow("held by hand past the guard") << "hold" << "save";
        QTest::newRow("program's own guard") << "program" << "save";
    }
    void busyButtonKeepsItsKeyboard()
    {
        QFETCH(QString, action);
        QFETCH(QString, after);
        Panel panel;
        panel.save->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), panel.save);
        QWidget *during = panel.save;
        QObject::connect(panel.save, &QPushButton::clicked, [&] {
            const ButtonBusy busy(panel.save, action == QLatin1String("program") ? ButtonBusy::StartedBy::Program
                                                                                 : ButtonBusy::StartedBy::User);
            during = QApplication::focusWidget();
            if (action == QLatin1String("focus print"))
                panel.print->setFocus();
            else if (action == QLatin1String("hide save"))
                panel.save->hide();
            else if (action == QLatin1String("hold"))
                holdControlOff(panel.save);
            else if (action == QLatin1String("window")) {
                QWidget box;
                box.show();
                box.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&box));
                box.hide();
                panel.window.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&panel.window));
            }
        });
        QTest::keyClick(panel.save, Qt::Key_Space);
        QCOMPARE(panel.saves, 1);
        QCOMPARE(during, &panel.window);
        if (action == QLatin1String("hold")) {
            // Its guard's end leaves it off, the keyboard still on no control.
            QTest::qWait(20);
            QVERIFY(!panel.save->isEnabled());
            QCOMPARE(QApplication::focusWidget(), &panel.window);
            releaseControlOff(panel.save);
            QVERIFY(panel.save->isEnabled());
        }
        QTRY_VERIFY(panel.save->isEnabled());
        QCOMPARE(QApplication::focusWidget(), after == QLatin1String("save") ? panel.save : panel.print);
        QCOMPARE(panel.prints, 0);
    }

    // A window takes input again when its last guard ends (the same button
    // guarded twice, as a save inside a save). Another window that was open
    // when the action began takes none until the whole action has ended: a
    // click made meanwhile was aimed at what the screen showed before.
    void busyGuardsNest()
    {
        Panel main;
        Panel popup;
        {
            const ButtonBusy outer(main.save);
            {
                const ButtonBusy inner(main.save);
                const ButtonBusy popupBusy(popup.save);
                testing_support::queueWindowSystemClick(main.print);
                testing_support::queueWindowSystemClick(popup.print);
            }
            testing_support::queueWindowSystemClick(popup.print);
            testing_support::queueWindowSystemClick(main.print);
            testing_support::deliverWindowSystemQueue();
            QVERIFY(popup.save->isEnabled());
            QCOMPARE(popup.prints, 0);
            QCOMPARE(main.prints, 0);
            QVERIFY(!main.save->isEnabled());
        }
        testing_support::deliverWindowSystemQueue();
        QCOMPARE(main.prints, 0);
        QCOMPARE(popup.prints, 0);
        QVERIFY(main.save->isEnabled());
        clickNow(main.print);
        clickNow(popup.print);
        QCOMPARE(main.prints, 1);
        QCOMPARE(popup.prints, 1);
    }

    // A window opened during the action (a box it shows) that had a guarded
    // action of its own takes input again when its own guard ends, while the
    // window that began the action still takes none.
    void busyBoxOpenedDuringTheActionTakesInputAfterItsOwnAction()
    {
        Panel main;
        {
            const ButtonBusy outer(main.save);
            Panel box;
            {
                const ButtonBusy boxBusy(box.save);
                testing_support::queueWindowSystemClick(box.print);
            }
            testing_support::deliverWindowSystemQueue();
            QCOMPARE(box.prints, 0);
            testing_support::queueWindowSystemClick(box.print);
            testing_support::queueWindowSystemClick(main.print);
            testing_support::deliverWindowSystemQueue();
            QCOMPARE(box.prints, 1);
            QCOMPARE(main.prints, 0);
        }
        testing_support::deliverWindowSystemQueue();
        QCOMPARE(main.prints, 0);
    }

    // A box shown during the request takes input; the busy window does not.
    void busyWindowLeavesOtherWindowsTheirInput()
    {
        Panel main;
        QDialog box(&main.window);
        auto *yes = new QPushButton(QStringLiteral("예"), &box);
        QObject::connect(yes, &QPushButton::clicked, &box, &QDialog::accept);
        {
            const ButtonBusy busy(main.save);
            box.show();
            QVERIFY(QTest::qWaitForWindowExposed(&box));
            testing_support::queueWindowSystemClick(main.print);
            testing_support::queueWindowSystemClick(yes);
            testing_support::deliverWindowSystemQueue();
            QVERIFY(!box.isVisible());
            QCOMPARE(box.result(), int(QDialog::Accepted));
        }
        testing_support::deliverWindowSystemQueue();
        QCOMPARE(main.prints, 0);
    }

    void busyGuardOutlivesItsWidgets_data()
    {
        QTest::addColumn<bool>("windowGoes");
        QTest::newRow("button deleted") << false;
        QTest::newRow("window deleted") << true;
    }
    // The guarded button, or its whole window, deleted during the request:
    // the window stays held until the guard ends, and every window takes
    // input afterwards.
    void busyGuardOutlivesItsWidgets()
    {
        QFETCH(bool, windowGoes);
        auto main = std::make_unique<Panel>();
        Panel other;
        {
            const ButtonBusy busy(main->save);
            testing_support::queueWindowSystemClick(main->print);
            if (windowGoes)
                main.reset();
            else
                delete main->save;
        }
        testing_support::deliverWindowSystemQueue();
        if (main)
            QCOMPARE(main->prints, 0);
        testing_support::queueWindowSystemClick(other.print);
        if (main)
            testing_support::queueWindowSystemClick(main->print);
        testing_support::deliverWindowSystemQueue();
        QCOMPARE(other.prints, 1);
        if (main)
            QCOMPARE(main->prints, 1);
    }

    // An action the program began by itself (a timer's request) leaves the
    // user their input: what they click or type anywhere but on its control
    // while it runs reaches its target afterwards, in its own window too. Its
    // control is off meanwhile (what is aimed at it is dropped on X by the
    // window system's stamps: the real-display test of the new-order popup).
    void programGuardHoldsOnlyItsControl()
    {
        Panel main;
        Panel other;
        QLineEdit field;
        proc_SetAccessName(&field, QStringLiteral("전화"));
        field.show();
        QVERIFY(QTest::qWaitForWindowActive(&field));
        {
            const ButtonBusy busy(main.save, ButtonBusy::StartedBy::Program);
            QVERIFY(!main.save->isEnabled());
            testing_support::queueWindowSystemClick(main.print);
            testing_support::queueWindowSystemClick(other.print);
            for (const char *digit : {"0", "1", "0"})
                testing_support::queueWindowSystemKey(&field, Qt::Key(digit[0]), QLatin1String(digit));
        }
        testing_support::deliverWindowSystemQueue();
        QCOMPARE(main.saves, 0);
        QCOMPARE(main.prints, 1);
        QCOMPARE(other.prints, 1);
        QCOMPARE(field.text(), QStringLiteral("010"));
        QVERIFY(main.save->isEnabled());
        clickNow(main.save);
        QCOMPARE(main.saves, 1);
    }

    void programAndUserGuardsNest_data()
    {
        QTest::addColumn<bool>("userInside");
        QTest::addColumn<bool>("sameButton");
        QTest::newRow("the user's action inside the program's") << true << false;
        QTest::newRow("the program's action inside the user's, another window") << false << false;
        QTest::newRow("the program's action inside the user's, the same button") << false << true;
    }
    // The user's action keeps what it holds whichever way the two nest: every
    // window that was open when it began takes nothing made before it ended.
    // A control comes up only when neither action holds it any more.
    void programAndUserGuardsNest()
    {
        QFETCH(bool, userInside);
        QFETCH(bool, sameButton);
        Panel main;
        Panel popup;
        QPushButton *programs = sameButton ? main.save : popup.save;
        {
            std::optional<ButtonBusy> outer;
            outer.emplace(userInside ? programs : main.save,
                          userInside ? ButtonBusy::StartedBy::Program : ButtonBusy::StartedBy::User);
            {
                const ButtonBusy inner(userInside ? main.save : programs,
                                       userInside ? ButtonBusy::StartedBy::User : ButtonBusy::StartedBy::Program);
                testing_support::queueWindowSystemClick(main.print);
                testing_support::queueWindowSystemClick(popup.print);
            }
            testing_support::deliverWindowSystemQueue();
            if (userInside) {
                // The program's action still runs: its control stays off.
                QVERIFY(!programs->isEnabled());
            } else {
                // The user's action still runs: nothing is taken, its button stays off.
                testing_support::queueWindowSystemClick(main.print);
                testing_support::queueWindowSystemClick(popup.print);
                testing_support::deliverWindowSystemQueue();
                QVERIFY(!main.save->isEnabled());
            }
            QCOMPARE(main.prints, 0);
            QCOMPARE(popup.prints, 0);
            outer.reset();
        }
        testing_support::deliverWindowSystemQueue();
        QCOMPARE(main.prints, 0);
        QCOMPARE(popup.prints, 0);
        QVERIFY(main.save->isEnabled());
        QVERIFY(popup.save->isEnabled());
        clickNow(main.print);
        clickNow(popup.print);
        clickNow(programs);
        QCOMPARE(main.prints, 1);
        QCOMPARE(popup.prints, 1);
        QCOMPARE(sameButton ? main.saves : popup.saves, 1);
    }
};

// The criteria filter and the banded header of the shared grid.
class TestGridCriteriaAndBands : public QObject
{
    Q_OBJECT

    // Names of the shown rows, in shown order.
    static QStringList shownNames(const GridView &grid)
    {
        QStringList names;
        for (int row = 0; row < grid.rowCountShown(); ++row)
            names << grid.gridModel()->value(grid.rowRecord(row), "NAME").toString();
        return names;
    }

    static void fillPeople(GridView &grid)
    {
        GridModel *m = grid.gridModel();
        grid.addColumn("NAME", "이름");
        m->setColumnItems(grid.addColumn("ST", "상태"), {{"1", "근무"}, {"2", "휴무"}});
        grid.addColumn("ENO", "사번");
        const QList<QStringList> rows = {{"Kim Abc", "1", "A_1"}, {"kimchi", "2", "A%1"}, {"이민호", "1", "B11"},
                                         {"박KIM", "2", "C%"}, {"Σίσυφος", "1", "D2"}};
        for (const auto &row : rows) {
            const int r = m->appendRecord();
            m->setValue(r, "NAME", row.at(0));
            m->setValue(r, "ST", row.at(1));
            m->setValue(r, "ENO", row.at(2));
        }
    }

private slots:
    void init() { testing_support::resetEnvironment(); }

    void criteria_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("like");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("shown");
        // Latin letters match whatever their case; Hangul as it is.
        QTest::newRow("like any case") << "NAME" << true << "%kim%" << QStringList{"Kim Abc", "kimchi", "박KIM"};
        QTest::newRow("like hangul") << "NAME" << true << "%민%" << QStringList{"이민호"};
        // Only Latin letters ignore their case.
        QTest::newRow("greek as typed") << "NAME" << true << "%Σίσυ%" << QStringList{"Σίσυφος"};
        QTest::newRow("greek other case") << "NAME" << true << "%σίσυ%" << QStringList();
        QTest::newRow("like start") << "NAME" << true << "kim%" << QStringList{"Kim Abc", "kimchi"};
        // Equality on a code column compares the text it shows.
        QTest::newRow("equals description") << "ST" << false << "휴무" << QStringList{"kimchi", "박KIM"};
        QTest::newRow("equals whole text") << "NAME" << false << "KIMCHI" << QStringList{"kimchi"};
        // A typed "%" or "_" is the character itself.
        QTest::newRow("percent literal") << "ENO" << true << "%%%" << QStringList{"kimchi", "박KIM"};
        QTest::newRow("underscore literal") << "ENO" << true << "%_%" << QStringList{"Kim Abc"};
        QTest::newRow("percent inside") << "ENO" << true << "%A%1%" << QStringList{"kimchi"};
    }

    void criteria()
    {
        QFETCH(QString, column);
        QFETCH(bool, like);
        QFETCH(QString, value);
        QFETCH(QStringList, shown);
        GridView grid;
        fillPeople(grid);
        GridCriteriaList root;
        root.add(grid.columnIndex(column), like ? GridCriterion::Op::Like : GridCriterion::Op::Equals, value);
        grid.setCriteria(root);
        QCOMPARE(shownNames(grid), shown);
        grid.clearCriteria();
        QCOMPARE(grid.rowCountShown(), 5);
    }

    // The header value filter works on top of the criteria, leaves them as
    // the screen set them, and its menu offers each shown text of a column.
    void headerValueFilter()
    {
        GridView grid;
        fillPeople(grid);
        GridCriteriaList root;
        root.add(grid.columnIndex("NAME"), GridCriterion::Op::Like, "%kim%");
        grid.setCriteria(root);
        grid.setColumnValueFilter("ST", "휴무");
        QCOMPARE(shownNames(grid), QStringList({"kimchi", "박KIM"}));
        grid.setColumnValueFilter("ENO", "C%");
        QCOMPARE(shownNames(grid), QStringList{"박KIM"});
        QCOMPARE(grid.criteria().items.size(), 1);
        grid.clearCriteria();
        QCOMPARE(shownNames(grid), QStringList{"박KIM"});
        grid.clearColumnValueFilters();
        QCOMPARE(grid.rowCountShown(), 5);

        grid.setHeaderValueFilters(true);
        grid.openValueFilterMenu(grid.columnIndex("ST"));
        auto *menu = grid.findChild<QMenu *>("valueFilterMenu");
        QVERIFY(menu);
        QStringList offered;
        for (QAction *a : menu->actions())
            offered << a->text();
        QCOMPARE(offered, QStringList({"(전체)", "근무", "휴무"}));
        menu->actions().at(1)->trigger();
        QCOMPARE(grid.columnValueFilter("ST"), QStringLiteral("근무"));
        QCOMPARE(shownNames(grid), QStringList({"Kim Abc", "이민호", "Σίσυφος"}));
        menu->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!grid.findChild<QMenu *>("valueFilterMenu"));
        grid.openValueFilterMenu(grid.columnIndex("ST"));
        menu = grid.findChild<QMenu *>("valueFilterMenu");
        QVERIFY(menu->actions().at(1)->isChecked());
        menu->actions().at(0)->trigger();
        QCOMPARE(grid.rowCountShown(), 5);
        menu->close();
    }

    // With value filters on, each column header but a tick column's draws a
    // filter button at its right; a click on the button (not on the caption)
    // opens the column's value menu, and the button shows highlighted while
    // the column's filter is set.
    void headerFilterButtonOpensTheMenu()
    {
        GridView grid;
        fillPeople(grid);
        const int tickColumn = grid.addColumn("CHK");
        grid.gridModel()->setColumnCheck(tickColumn, true);
        grid.setAccessibleName(QStringLiteral("직원"));
        grid.resize(600, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QHeaderView *header = grid.horizontalHeader();
        const int st = grid.columnIndex("ST");
        const auto pixelAt = [header](const QPoint &p) { return header->viewport()->grab().toImage().pixelColor(p); };
        const QRect section(header->sectionViewportPosition(st), 0, header->sectionSize(st), header->height());
        const QRect button = GridView::filterButtonIn(section);
        const QColor plainCentre = pixelAt(button.center());

        grid.setHeaderValueFilters(true);
        QCOMPARE(grid.valueFilterButtonRect(st), button);
        QVERIFY(button.left() > section.center().x());
        QVERIFY(!grid.valueFilterButtonRect(tickColumn).isValid());
        QVERIFY(pixelAt(button.center()) != plainCentre);

        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(section.left() + 4, section.center().y()));
        QVERIFY(!grid.findChild<QMenu *>("valueFilterMenu"));
        const QPoint inBox = button.topLeft() + QPoint(2, 2);
        const QColor unset = pixelAt(inBox);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, button.center());
        auto *menu = grid.findChild<QMenu *>("valueFilterMenu");
        QVERIFY(menu && menu->isVisible());
        QStringList offered;
        for (QAction *a : menu->actions())
            offered << a->text();
        QCOMPARE(offered, QStringList({"(전체)", "근무", "휴무"}));
        menu->actions().at(2)->trigger();
        menu->close();
        QCOMPARE(shownNames(grid), QStringList({"kimchi", "박KIM"}));
        QVERIFY(pixelAt(inBox) != unset);
        grid.clearColumnValueFilters();
        QCOMPARE(pixelAt(inBox), unset);
    }

    void andRootWithOrList()
    {
        GridView grid;
        fillPeople(grid);
        // Name contains "kim" AND (state 근무 OR number contains "%").
        GridCriteriaList root;
        root.add(grid.columnIndex("NAME"), GridCriterion::Op::Like, "%kim%");
        root.addList(true)
            .add(grid.columnIndex("ST"), GridCriterion::Op::Equals, "근무")
            .add(grid.columnIndex("ENO"), GridCriterion::Op::Like, "%%%");
        grid.setCriteria(root);
        QCOMPARE(shownNames(grid), QStringList({"Kim Abc", "kimchi", "박KIM"}));
        // An OR list that nothing satisfies hides every row.
        GridCriteriaList none;
        none.addList(true).add(grid.columnIndex("ST"), GridCriterion::Op::Equals, "퇴사");
        grid.setCriteria(none);
        QCOMPARE(grid.rowCountShown(), 0);
        // The record filter and the criteria both apply.
        grid.setCriteria(root);
        grid.setRecordFilter([](const GridModel &m, int r) { return m.value(r, "ST").toString() == "2"; });
        QCOMPARE(shownNames(grid), QStringList({"kimchi", "박KIM"}));
    }

    void sortByText()
    {
        GridView grid;
        GridModel *m = grid.gridModel();
        grid.addColumn("NAME");
        grid.addColumn("SEQ");
        for (const int seq : {9, 10, 100, 2}) {
            const int r = m->appendRecord();
            m->setValue(r, "NAME", QString::number(seq));
            m->setValue(r, "SEQ", seq);
        }
        // Numbers stored in the column still sort as their text.
        grid.sortByText("SEQ");
        QCOMPARE(shownNames(grid), QStringList({"10", "100", "2", "9"}));
        grid.sortByText("SEQ", Qt::DescendingOrder);
        QCOMPARE(shownNames(grid), QStringList({"9", "2", "100", "10"}));
    }

    void bandVisibilityHidesItsColumns()
    {
        GridView grid;
        fillPeople(grid);
        const int outer = grid.addBand("직원");
        const int inner = grid.addBand("번호", outer);
        grid.setColumnBand("NAME", outer);
        grid.setColumnBand("ENO", inner);
        QCOMPARE(grid.bandLevels(), 2);
        grid.setColumnVisible("NAME", false);
        grid.setBandVisible(outer, false);
        QVERIFY(!grid.isBandVisible(inner)); // hidden with its parent
        QVERIFY(!grid.isColumnVisible("ENO"));
        QVERIFY(grid.isColumnVisible("ST")); // no band: not touched
        grid.setBandVisible(outer, true);
        QVERIFY(grid.isColumnVisible("ENO"));
        QVERIFY(!grid.isColumnVisible("NAME")); // hidden by itself stays hidden

        // On screen the two band rows sit above the column captions, the rows below them.
        grid.setAccessibleName(QStringLiteral("직원"));
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QVERIFY(grid.horizontalHeader()->geometry().top() >= 2 * grid.bandHeaderHeight());
        QCOMPARE(grid.viewport()->geometry().top(), grid.horizontalHeader()->geometry().bottom() + 1);
    }

    void bandedExportWritesBandRowAndRecordLines()
    {
        GridView grid;
        GridModel *m = grid.gridModel();
        grid.addColumn("NAME", "이름");
        grid.addColumn("PHONE", "전화");
        m->setColumnFormat(grid.addColumn("AMT", "금액"), ",0;-,0");
        grid.addColumn("MEMO", "비고");
        grid.addColumn("GONE", "숨김");
        const int person = grid.addBand("직원\r\n정보");
        const int money = grid.addBand("정산");
        const int hidden = grid.addBand("숨은 밴드");
        // Two lines per record: name over phone, amount over memo.
        grid.setColumnBand("NAME", person, 0);
        grid.setColumnBand("PHONE", person, 1);
        grid.setColumnBand("AMT", money, 0);
        grid.setColumnBand("MEMO", money, 1);
        grid.setColumnBand("GONE", hidden, 0);
        grid.setBandVisible(hidden, false);
        QCOMPARE(grid.recordLines(), 2);
        for (const auto &row : QList<QStringList>{{"김", "010-1", "1"}, {"이", "010-2", "2"}, {"박", "010-3", "1"}}) {
            const int r = m->appendRecord();
            m->setValue(r, "NAME", row.at(0));
            m->setValue(r, "PHONE", row.at(1));
            m->setValue(r, "AMT", QVariant::fromValue<qint64>(row.at(2) == "1" ? 3000000000LL : 5));
            m->setValue(r, "MEMO", "메모" + row.at(0));
            m->setValue(r, "GONE", "x");
        }
        GridCriteriaList root;
        root.add(grid.columnIndex("NAME"), GridCriterion::Op::Equals, "이");
        root.orList = true; // the root is AND whatever it says
        root.add(grid.columnIndex("MEMO"), GridCriterion::Op::Like, "%김%");
        grid.setCriteria(root);
        QCOMPARE(grid.rowCountShown(), 0);
        grid.clearCriteria();
        grid.setRecordFilter([](const GridModel &model, int r) { return model.value(r, "NAME").toString() != "이"; });

        const QString path = testing_support::programDir() + "banded.xlsx";
        QVERIFY(func_ExportGridXlsx(&grid, path));
        const auto sheet = readXlsx(path);
        QVERIFY(sheet.ok);
        QCOMPARE(sheet.columnCount, 2);
        QCOMPARE(sheet.rowCount, 6); // band row, caption row, two records of two lines
        QCOMPARE(sheet.cell(1, 1).text, QStringLiteral("직원\r\n정보"));
        QCOMPARE(sheet.cell(1, 2).text, QStringLiteral("정산"));
        QCOMPARE(sheet.cell(2, 1).text, QStringLiteral("이름"));
        QCOMPARE(sheet.cell(2, 2).text, QStringLiteral("금액"));
        QCOMPARE(sheet.cell(3, 1).text, QStringLiteral("김"));
        QVERIFY(sheet.cell(3, 2).number);
        QCOMPARE(qint64(sheet.cell(3, 2).text.toDouble()), 3000000000LL);
        QCOMPARE(sheet.cell(4, 1).text, QStringLiteral("010-1"));
        QCOMPARE(sheet.cell(4, 2).text, QStringLiteral("메모김"));
        QCOMPARE(sheet.cell(5, 1).text, QStringLiteral("박"));
        QCOMPARE(sheet.cell(6, 1).text, QStringLiteral("010-3"));
    }

    // A band over two sheet columns is one merged cell in the sheet XML, its
    // caption written once; the caption row under it and the numbers as the
    // XML holds them, read without the program's reader.
    void bandOverTwoColumnsIsMergedInTheXml()
    {
        GridView grid;
        GridModel *m = grid.gridModel();
        grid.addColumn("NAME", "이름");
        m->setColumnFormat(grid.addColumn("AMT", "금액"), ",0;-,0");
        grid.addColumn("FEE", "수수료");
        const int person = grid.addBand("직원");
        const int money = grid.addBand("정산");
        grid.setColumnBand("NAME", person);
        grid.setColumnBand("AMT", money);
        grid.setColumnBand("FEE", money);
        const int r = m->appendRecord();
        m->setValue(r, "NAME", "김");
        m->setValue(r, "AMT", QVariant::fromValue<qint64>(-3000000000LL));
        m->setValue(r, "FEE", "없음");

        const QString path = testing_support::programDir() + "merged.xlsx";
        QVERIFY(func_ExportGridXlsx(&grid, path));
        const auto xml = testing_support::readSheetXml(path);
        QVERIFY2(xml.error.isEmpty(), qPrintable(xml.error));
        QCOMPARE(xml.merged, QStringList{"B1:C1"});
        QCOMPARE(xml.cell(1, 1).text, QStringLiteral("직원"));
        QCOMPARE(xml.cell(1, 2).text, QStringLiteral("정산"));
        QVERIFY(xml.cell(1, 2).isString());
        QCOMPARE(xml.cell(2, 2).text, QStringLiteral("금액"));
        QCOMPARE(xml.cell(2, 3).text, QStringLiteral("수수료"));
        QVERIFY(xml.cell(3, 2).isNumber());
        QCOMPARE(xml.cell(3, 2).value, QStringLiteral("-3000000000"));
        QVERIFY(xml.cell(3, 3).isString());
        QCOMPARE(xml.cell(3, 3).text, QStringLiteral("없음"));
    }

    void footerSumsTheShownRows()
    {
        GridView grid;
        GridModel *m = grid.gridModel();
        grid.addColumn("NAME", "이름");
        grid.addColumn("AMT", "금액");
        grid.addColumn("FEE", "수수료");
        grid.setColumnFooterSum("AMT", ",0.;-,0.");
        grid.setColumnFooterSum("FEE", ",0");
        const QList<QPair<QString, qint64>> rows{{"김", 3000000000LL}, {"이", 2147483648LL}, {"박", -5}, {"최", 7}};
        for (const auto &row : rows) {
            const int r = m->appendRecord();
            m->setValue(r, "NAME", row.first);
            m->setValue(r, "AMT", QVariant::fromValue<qint64>(row.second));
            m->setValue(r, "FEE", QString::number(-row.second)); // a text amount sums as well
        }
        QCOMPARE(grid.footerSum("AMT"), 5147483650LL);
        QCOMPARE(grid.footerText("AMT"), QStringLiteral("5,147,483,650"));
        QCOMPARE(grid.footerText("FEE"), QStringLiteral("-5,147,483,650"));
        QCOMPARE(grid.footerText("NAME"), QString());
        QCOMPARE(grid.footerSum("NAME"), 0);

        // Only the shown rows count, and the footer row follows the filter.
        grid.setAccessibleName(QStringLiteral("금액"));
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QWidget *footer = nullptr;
        for (QWidget *w : grid.findChildren<QWidget *>())
            if (w->accessibleName() == QStringLiteral("합계"))
                footer = w;
        QVERIFY(footer);
        QVERIFY(footer->isVisible());
        QCOMPARE(footer->geometry().top(), grid.viewport()->geometry().bottom() + 1);
        QCOMPARE(footer->height(), grid.dataRowHeight());
        GridCriteriaList root;
        root.add(grid.columnIndex("NAME"), GridCriterion::Op::Equals, "최");
        grid.setCriteria(root);
        QCOMPARE(grid.footerText("AMT"), QStringLiteral("7"));
        QCOMPARE(grid.footerText("FEE"), QStringLiteral("-7"));
        QTRY_COMPARE(footer->accessibleDescription(), QStringLiteral("금액 7, 수수료 -7"));
    }

    void recordsOfSeveralLinesStackOnScreen()
    {
        GridView grid;
        GridModel *m = grid.gridModel();
        const int name = grid.addColumn("NAME", "이름");
        const int phone = grid.addColumn("PHONE", "전화");
        const int extra = grid.addColumn("EXTRA", "추가");
        const int amt = grid.addColumn("AMT", "금액");
        const int memo = grid.addColumn("MEMO", "비고");
        const int plain = grid.addColumn("PLAIN", "밴드없음");
        grid.setDataRowHeight(25);
        grid.setHeaderHeight(20);
        const int person = grid.addBand("직원");
        const int money = grid.addBand("정산");
        grid.setColumnBand("NAME", person, 0);
        grid.setColumnBand("PHONE", person, 1);
        grid.setColumnBand("EXTRA", person, 1); // a second column on line 1: its own screen column
        grid.setColumnBand("AMT", money, 0);
        grid.setColumnBand("MEMO", money, 1);
        const int r = m->appendRecord();
        m->setValue(r, "NAME", "김");
        m->setValue(r, "PHONE", "010-1");

        using Stack = QList<int>;
        QCOMPARE(grid.columnStack(name), Stack({name, phone}));
        QCOMPARE(grid.columnStack(extra), Stack({-1, extra}));
        QCOMPARE(grid.columnStack(amt), Stack({amt, memo}));
        QCOMPARE(grid.columnStack(plain), Stack({plain, -1}));
        QCOMPARE(grid.columnStack(phone), Stack());
        // Stacked under another column: no screen column of its own, still shown.
        QVERIFY(grid.isColumnHidden(phone));
        QVERIFY(grid.isColumnVisible("PHONE"));
        QVERIFY(!grid.isColumnHidden(extra));
        // Rows and header hold both lines.
        QCOMPARE(grid.dataRowHeight(), 25);
        QCOMPARE(grid.verticalHeader()->defaultSectionSize(), 50);
        QCOMPARE(grid.headerHeight(), 40);

        // Hiding a band or a column lays the stacks out again.
        grid.setBandVisible(money, false);
        QVERIFY(!grid.isColumnVisible("MEMO"));
        QVERIFY(grid.columnStack(amt).isEmpty());
        grid.setColumnVisible("NAME", false);
        QCOMPARE(grid.columnStack(phone), Stack({-1, phone}));
        QVERIFY(!grid.isColumnHidden(phone));
        grid.setColumnVisible("NAME", true);
        grid.setBandVisible(money, true);
        QCOMPARE(grid.columnStack(name), Stack({name, phone}));

        // Painted with both lines in one row, under the band row.
        grid.setAccessibleName(QStringLiteral("직원"));
        grid.resize(600, 300);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QCOMPARE(grid.rowHeight(0), 50);
        QCOMPARE(grid.viewport()->geometry().top(), grid.horizontalHeader()->geometry().bottom() + 1);
        QVERIFY(!grid.grab().isNull());
    }

    // A column spanning the lines is painted over the whole record, not in its first line.
    void spanningColumnIsPaintedOverAllLines_data()
    {
        QTest::addColumn<bool>("spans");
        QTest::newRow("spanning") << true;
        QTest::newRow("first line only") << false;
    }
    void spanningColumnIsPaintedOverAllLines()
    {
        QFETCH(bool, spans);
        GridView grid;
        GridModel *m = grid.gridModel();
        const int name = grid.addColumn("NAME", "이름");
        const int top = grid.addColumn("TOP", "위");
        grid.addColumn("BOTTOM", "아래");
        grid.setDataRowHeight(30);
        const int person = grid.addBand("직원");
        const int lines = grid.addBand("내용");
        grid.setColumnBand("NAME", person, 0);
        grid.setColumnBand("TOP", lines, 0);
        grid.setColumnBand("BOTTOM", lines, 1);
        if (spans)
            grid.setColumnSpansLines("NAME");
        m->setColumnForeground(name, Qt::red);
        const int r = m->appendRecord();
        m->setValue(r, "NAME", "WWWWWWWW");
        QCOMPARE(grid.columnStack(name), spans ? QList<int>({name, name}) : QList<int>({name, -1}));
        QCOMPARE(grid.columnStack(top), QList<int>({top, grid.columnIndex("BOTTOM")}));
        grid.setAccessibleName(QStringLiteral("직원"));
        grid.resize(400, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        const QRect cell = grid.visualRect(grid.model()->index(0, name));
        QCOMPARE(grid.rowHeight(0), 60);
        const QImage image = grid.viewport()->grab().toImage();
        int lowest = -1;
        int highest = INT_MAX;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 150 && c.green() < 110 && c.blue() < 110) {
                    lowest = qMax(lowest, y);
                    highest = qMin(highest, y);
                }
            }
        QVERIFY(lowest >= 0);
        // Centred in the record, the text crosses the line between the two
        // lines; in the first line it stays above it.
        const int middle = cell.top() + cell.height() / 2;
        QCOMPARE(highest < middle && lowest >= middle, spans);
        QCOMPARE(grid.columnAtPoint(QPoint(cell.center().x(), cell.bottom() - 2)), spans ? name : -1);
    }

    void bandWidthIsSharedByItsShownColumns()
    {
        GridView grid;
        for (const char *column : {"A", "B", "C", "D"})
            grid.addColumn(QString::fromLatin1(column));
        const int outer = grid.addBand("밖");
        const int inner = grid.addBand("안", outer);
        grid.setColumnBand("A", outer);
        grid.setColumnBand("B", inner);
        grid.setColumnBand("C", inner);
        grid.setColumnBand("D", inner);
        grid.setColumnVisible("C", false);
        grid.setBandWidth(outer, 301);
        const int a = grid.columnWidth(0);
        const int b = grid.columnWidth(1);
        const int d = grid.columnWidth(3);
        QCOMPARE(a + b + d, 301);
        QVERIFY(qAbs(a - b) <= 1 && qAbs(b - d) <= 1);
        grid.setBandWidth(inner, 150);
        QCOMPARE(grid.columnWidth(1) + grid.columnWidth(3), 150);
        QCOMPARE(grid.columnWidth(0), a);
    }
};

QORVORT_TEST(TestBackOfficeKit)
QORVORT_TEST(TestGridCriteriaAndBands)
#include "tst_backoffice_kit.moc"
