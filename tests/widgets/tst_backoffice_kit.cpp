#include <QCalendarWidget>
#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "foundation/Clock.h"
#include "foundation/ufunc.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/XlsxRead.h"
#include "widgets/ButtonBusy.h"
#include "widgets/DateEdit.h"
#include "widgets/GridView.h"
#include "widgets/MoneyEdit.h"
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

    void dateEditShowsTheWeekdayAndGoesToToday()
    {
        Clock::setFixed(QDateTime(QDate(2024, 5, 1), QTime(10, 0)));
        DateEdit edit;
        QCOMPARE(edit.dateText(), QStringLiteral("20240501"));
        edit.setDateText(QStringLiteral("2019-07-31"));
        QCOMPARE(edit.dateText(), QStringLiteral("20190731"));
        QCOMPARE(edit.text(), QStringLiteral("2019-07-31[") + QLocale().dayName(3, QLocale::ShortFormat) + "]");
        edit.setDateText(QStringLiteral("not a date"));
        QCOMPARE(edit.dateText(), QStringLiteral("20190731"));
        auto *today = edit.calendarWidget()->findChild<QPushButton *>(QStringLiteral("btnToday"));
        QVERIFY(today);
        today->click();
        QCOMPARE(edit.dateText(), QStringLiteral("20240501"));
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

    void busyButtonDropsClicksQueuedDuringTheRequest()
    {
        QPushButton button(QStringLiteral("저장"));
        button.show();
        int presses = 0;
        QObject::connect(&button, &QPushButton::clicked, [&] { ++presses; });
        {
            const ButtonBusy busy(&button);
            QVERIFY(!button.isEnabled());
            // A click that arrived while the request ran, still queued.
            const QPointF at = QPointF(button.rect().center());
            const QPointF global = QPointF(button.mapToGlobal(button.rect().center()));
            QCoreApplication::postEvent(&button, new QMouseEvent(QEvent::MouseButtonPress, at, global,
                                                                 Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
            QCoreApplication::postEvent(&button, new QMouseEvent(QEvent::MouseButtonRelease, at, global,
                                                                 Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
        }
        QTRY_VERIFY(button.isEnabled());
        QCOMPARE(presses, 0);
        // Once enabled it works again.
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(presses, 1);
    }
};

QORVORT_TEST(TestBackOfficeKit)
#include "tst_backoffice_kit.moc"
