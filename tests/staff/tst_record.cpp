// The staff screen's performance tab, the rider grades, a rider's daily
// performance and the rider editor's two history popups.
#include <QComboBox>
#include <QHeaderView>
#include <QJsonDocument>
#include <QTabWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "StaffFixture.h"
#include "foundation/Clock.h"
#include "foundation/uLanSet.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "staff/PEOPLE_NEWU.h"
#include "staff/PPL_DETAIL_GRADEU.h"
#include "staff/PPL_HISTORYU.h"
#include "support/ChannelTestKit.h"
#include "support/FakeFileDialogs.h"
#include "support/FakeServiceServer.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/KoreanTexts.h"
#include "support/XlsxRead.h"
#include "widgets/DateEdit.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"

using staff_testing::kMaster;
using testing_support::messages;

namespace {

QString jsonText(const QJsonObject &o)
{
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// Builds a one-page reply whose rows are column objects, the form the performance and history
// requests read. Code "1" is the success case; tests pass a negative code for a refused page.
QString columnsPage(const QList<QStringList> &rows, const QString &code = QStringLiteral("1"))
{
    return jsonText(channel_testing::replyPage(code, QString(), channel_testing::columnObjectRows(rows)));
}

// Same as columnsPage() but with rows as field texts, the form used for the rider list and the
// grade change. Mixing up the two helpers gives a screen rows in the wrong layout.
QString fieldsPage(const QList<QStringList> &rows, const QString &code = QStringLiteral("1"))
{
    return jsonText(channel_testing::replyPage(code, QString(), channel_testing::fieldTextRows(rows)));
}

// A connected session with the branches of the staff tests, on 15 February 2024.
class Session
{
public:
    // Owned by the session: set in start(), deleted in stop(). It is null before start() succeeds,
    // so reply() and vals() may be called only after that.
    channel_testing::ServiceSetup *setup = nullptr;
    // Returns false when no setup could be made; the init() slots wrap it in QVERIFY, so the
    // failure is reported there.
    bool start()
    {
        setup = staff_testing::startSession();
        if (!setup)
            return false;
        gUserInfo.ID = QStringLiteral("boss");
        // The screens take their default periods from the clock. With 15 February fixed, the
        // performance tab asks for 13 to 14 February and the histories for 8 to 15 February, which
        // the tests compare literally.
        Clock::setFixed(QDateTime(QDate(2024, 2, 15), QTime(10, 0)));
        return true;
    }
    void stop()
    {
        // The forms go first, while the setup and its server still exist. A test that opened no
        // popup leaves a null pointer here, which delete accepts.
        delete FRM_PEOPLE_NEW;
        delete FRM_PPL_POINT;
        FRM_PPL_POINT = nullptr;
        delete FRM_PPL_PAYLIST;
        FRM_PPL_PAYLIST = nullptr;
        delete setup;
        setup = nullptr;
        gUserInfo.DVRY_MNG_YN = QString();
        // The fixed time is global, so it must be lifted or it would carry over into the next
        // test.
        Clock::reset();
    }
    // Sets a single-page answer for one request code. It replaces the previous answer and stays in
    // force, so a test can press a button twice on one reply() call.
    void reply(const QString &code, const QString &json) { setup->server.setReply(code, FakeServiceServer::pages({json})); }
    // The VAL texts of the requests with this code, in order of arrival. A VAL is a run of fields,
    // each followed by gsSep, so the expected strings end with a separator too.
    QStringList vals(const QString &code) const { return setup->server.requestFields(code, "VAL"); }
};

// A performance row C_0..C_23.
QStringList record(const QString &code, const QString &name, const QString &distance = "1250",
                   const QString &rating = "4.45")
{
    // Field numbers and grid columns differ. The phone in field 3 fills two columns, masked in 3
    // and whole in 4, so field 5 shows in column 6, field 15 in column 16 and field 20 in column
    // 21; field 23 shows in column 22.
    QStringList c(24);
    c[0] = code;
    c[1] = name;
    c[2] = "E-" + code;
    c[3] = "01012345678";
    c[4] = "1";
    // Fills the numeric fields with distinct values, 5 giving "5000" and 6 giving "6000", so that
    // a shifted column shows up. Fields 15 and 19 are overwritten below and must therefore come
    // after the loop.
    for (int i = 5; i <= 19; ++i)
        c[i] = QString::number(i * 1000);
    c[15] = distance;
    c[19] = "1240";
    c[20] = rating;
    c[23] = "0101013000000";
    return c;
}

} // namespace

// Each test loads a list with a single rider through CS07_01_V02 and then changes his grade
// through CS07_37_V01. CPV_GRADE is what the user picks, while CPV_GRADE_ORG holds the last grade
// derived from an average and is what a refusal is judged by.
class TestRiderGrades : public QObject
{
    Q_OBJECT
    Session s;

    // The rider list with one rider whose average is Average.
    TFRM_PEOPLE_NEW *riderWithAverage(const QString &average)
    {
        // Only the fields these tests depend on are filled; the rest stay empty. Field 4 is the
        // rider code that returns in the change request, and field 8 is the average from which the
        // grade is worked out.
        QStringList f(18);
        f[0] = "W";
        f[1] = kMaster;
        f[4] = "W1";
        f[6] = "김기사";
        f[8] = average;
        s.reply("CS07_01_V02", fieldsPage({f}));
        FRM_PEOPLE_NEW = new TFRM_PEOPLE_NEW;
        FRM_PEOPLE_NEW->CBT_SEARCH0->click();
        return FRM_PEOPLE_NEW;
    }
    // Reads the text as displayed, not the stored value, from the only record; columns are found
    // by name, so their order does not matter.
    QString cell(const char *column) const
    {
        const GridModel *m = FRM_PEOPLE_NEW->CTV_PEOPLE_VIEW->gridModel();
        return m->displayText(0, m->columnIndex(QString::fromLatin1(column)));
    }
    // The user picks a grade and presses "변경" with Enter.
    void change(const QString &grade)
    {
        GridView *grid = FRM_PEOPLE_NEW->CTV_PEOPLE_VIEW;
        // Writes the pick straight into the model and so passes by the drop-down, which
        // gradePickedInTheDropDownIsSent() covers. The button cell must be current before Enter is
        // sent, as the key acts on the current cell.
        grid->gridModel()->setValue(0, "CPV_GRADE", grade);
        grid->setCurrentIndex(grid->model()->index(0, grid->columnIndex("CPV_GRADE_CHG")));
        QTest::keyClick(grid, Qt::Key_Return);
    }

private slots:
    void init() { QVERIFY(s.start()); }
    void cleanup() { s.stop(); }

    // The grade is decided on the average at four decimals, the text shows one. So 4.4999 stays B
    // although it reads 4.5, while 4.49996 becomes 4.5000 and earns an A. The lower bounds 4.5,
    // 4.0, 3.5 and 3.0 belong to the better grade, and an empty or unreadable average counts as 0.
    void gradeOfTheAverage_data()
    {
        QTest::addColumn<QString>("average");
        QTest::addColumn<QString>("grade");
        QTest::addColumn<QString>("shown");
        QTest::newRow("4.5") << "4.5" << "A등급" << "4.5";
        QTest::newRow("4.4999") << "4.4999" << "B등급" << "4.5";
        QTest::newRow("4.49996 reads 4.5000") << "4.49996" << "A등급" << "4.5";
        QTest::newRow("4.45") << "4.45" << "B등급" << "4.5";
        QTest::newRow("4.0") << "4.0" << "B등급" << "4.0";
        QTest::newRow("3.5") << "3.5" << "C등급" << "3.5";
        QTest::newRow("3.0") << "3" << "D등급" << "3.0";
        QTest::newRow("2.9999") << "2.9999" << "E등급" << "3.0";
        QTest::newRow("0") << "0" << "E등급" << "0.0";
        QTest::newRow("missing") << "" << "E등급" << "0.0";
        QTest::newRow("not a number") << "abc" << "E등급" << "0.0";
    }
    void gradeOfTheAverage()
    {
        QFETCH(QString, average);
        QFETCH(QString, grade);
        QFETCH(QString, shown);
        riderWithAverage(average);
        QCOMPARE(cell("CPV_GRADE"), grade);
        // Right after loading, both columns must agree; a difference would make an untouched row
        // look like a pending change.
        QCOMPARE(cell("CPV_GRADE_ORG"), grade);
        QCOMPARE(cell("CPV_GRADE_AVG"), shown);
        QCOMPARE(cell("CPV_GRADE_CHG"), QStringLiteral("변경"));
    }

    // The rider's average of 4.2 gives B, so picking B is the unchanged case. Both cases must be
    // stopped in the screen itself, each with its own message.
    void changeRefusedWithoutRequest_data()
    {
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("message");
        QTest::newRow("same grade") << "B등급" << "동일한 등급으로는 변경할 수 없습니다.";
        QTest::newRow("empty") << "" << "잘못된 등급으로는 변경할 수 없습니다.";
    }
    void changeRefusedWithoutRequest()
    {
        QFETCH(QString, picked);
        QFETCH(QString, message);
        riderWithAverage("4.2");
        // Removes the list request made while loading, so that an empty request list afterwards
        // means the change sent nothing.
        s.setup->server.clearRequests();
        change(picked);
        QCOMPARE(messages().texts(), QStringList{message});
        QVERIFY(s.setup->server.requests().isEmpty());
    }

    void changeTakesTheReturnedAverage()
    {
        riderWithAverage("4.2");
        // The reply's one field is the new average. 3.7 lies between 3.5 and 4.0 and so gives C,
        // deliberately not the A that is picked, to tell the two sources apart.
        s.reply("CS07_37_V01", fieldsPage({{"3.7"}}));
        change("A등급");
        // Of the picked "A등급" only the letter is sent, after the user's ID and the rider code.
        QCOMPARE(s.vals("CS07_37_V01"), QStringList{"boss" + gsSep + "W1" + gsSep + "A" + gsSep + "3" + gsSep});
        QCOMPARE(messages().texts(), QStringList{"변경되었습니다."});
        // The grade follows the server's average, whatever letter was picked.
        QCOMPARE(cell("CPV_GRADE"), QStringLiteral("C등급"));
        QCOMPARE(cell("CPV_GRADE_ORG"), QStringLiteral("C등급"));
        QCOMPARE(cell("CPV_GRADE_AVG"), QStringLiteral("3.7"));
    }

    // The user opens the grade cell's drop-down, picks with a letter key
    // and presses "변경" with the mouse.
    void gradePickedInTheDropDownIsSent_data()
    {
        QTest::addColumn<int>("opener"); // 0 click, 1 F2, 2 the letter itself
        QTest::newRow("click") << 0;
        QTest::newRow("F2") << 1;
        QTest::newRow("typing") << 2;
    }
    void gradePickedInTheDropDownIsSent()
    {
        QFETCH(int, opener);
        TFRM_PEOPLE_NEW *screen = riderWithAverage("4.2");
        // The clicks below are aimed at cell rectangles, so the window needs a real size, must be
        // exposed, and the cell has to be scrolled into view first.
        screen->resize(1400, 700);
        screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(screen));
        GridView *grid = screen->CTV_PEOPLE_VIEW;
        const QModelIndex gradeCell = grid->model()->index(0, grid->columnIndex("CPV_GRADE"));
        grid->scrollTo(gradeCell);
        // Looked up anew on each call, because the grid may delete the editor once the pick is
        // stored and a kept pointer would then dangle.
        const auto editor = [grid] { return grid->viewport()->findChild<QComboBox *>(); };
        if (opener == 0) {
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(gradeCell).center());
        } else {
            // F2 and typing act on the current cell, whereas the mouse click picks its cell by
            // position.
            grid->setCurrentIndex(gradeCell);
            QTest::keyClick(grid, opener == 1 ? Qt::Key_F2 : Qt::Key_D);
        }
        QComboBox *combo = editor();
        // When the letter itself is the opener, that one key both opens the drop-down and picks,
        // so it may already have closed and there is nothing to check in between.
        if (opener != 2) {
            QVERIFY(combo && combo->isVisible());
            QCOMPARE(combo->currentText(), QStringLiteral("B등급"));
            // Five entries are the grades A to E; an empty entry would raise the count.
            QCOMPARE(combo->count(), 5);
            QTest::keyClick(combo, Qt::Key_D);
        }
        // The pick is stored and the drop-down closes.
        QTRY_VERIFY(!editor() || !editor()->isVisible());
        // The pick alone changes only CPV_GRADE. The original stays B until the server has
        // answered, which lets the button compare the two.
        QCOMPARE(cell("CPV_GRADE"), QStringLiteral("D등급"));
        QCOMPARE(cell("CPV_GRADE_ORG"), QStringLiteral("B등급"));

        // An average of 3.2 falls in the D range, so here the server's answer agrees with the pick
        // and the original moves to D.
        s.reply("CS07_37_V01", fieldsPage({{"3.2"}}));
        const QModelIndex button = grid->model()->index(0, grid->columnIndex("CPV_GRADE_CHG"));
        grid->scrollTo(button);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(button).center());
        QCOMPARE(s.vals("CS07_37_V01"), QStringList{"boss" + gsSep + "W1" + gsSep + "D" + gsSep + "3" + gsSep});
        QCOMPARE(cell("CPV_GRADE_ORG"), QStringLiteral("D등급"));
    }

    void successWithoutTheAverageReloadsTheList()
    {
        riderWithAverage("4.2");
        // A successful reply without rows has no average to take over, so the screen has to ask
        // for the whole list again.
        s.reply("CS07_37_V01", fieldsPage({}));
        // The list as the server holds it after the change.
        QStringList f(18);
        f[0] = "W";
        f[1] = kMaster;
        f[4] = "W1";
        f[6] = "김기사";
        f[8] = "4.6";
        // Must be in place before the button is pressed, since the reload follows within the same
        // key press.
        s.reply("CS07_01_V02", fieldsPage({f}));
        s.setup->server.clearRequests();
        change("A등급");
        QCOMPARE(messages().texts(), QStringList{"변경되었습니다."});
        // The exact order matters: the change first, then one reload and nothing else. The grade A
        // then comes from the reloaded 4.6.
        QCOMPARE(s.setup->server.requestCodes(), (QStringList{"CS07_37_V01", "CS07_01_V02"}));
        QCOMPARE(cell("CPV_GRADE_ORG"), QStringLiteral("A등급"));
        QCOMPARE(cell("CPV_GRADE_AVG"), QStringLiteral("4.6"));
        QVERIFY(channel_testing::dailyLog().contains("CPV_GRADE_CHGPropertiesButtonClick:"));
    }

    void refusedChangeKeepsTheOriginal()
    {
        riderWithAverage("4.2");
        s.reply("CS07_37_V01", fieldsPage({}, "-7"));
        change("A등급");
        // A refusal shows the code and the server's text on two lines. The original grade and the
        // average stay as loaded, so the row still tells what the server holds.
        QCOMPARE(messages().texts(), QStringList{"-7\nbad"});
        QCOMPARE(cell("CPV_GRADE_ORG"), QStringLiteral("B등급"));
        QCOMPARE(cell("CPV_GRADE_AVG"), QStringLiteral("4.2"));
        // The log entry holds the request code, the full VAL and the error text, so a refused
        // change can be traced to its rider.
        QVERIFY(channel_testing::dailyLog().contains("CS07_37_V01 boss" + gsSep + "W1" + gsSep + "A" + gsSep + "3"
                                                     + gsSep + ":bad"));
    }
};

// The performance tab is filled by CS07_03_V01. The tests check the display text, the footers, the
// export and the ways into the popup with a rider's days.
class TestRiderPerformance : public QObject
{
    Q_OBJECT
    Session s;

    TFRM_PEOPLE_NEW *load(const QList<QStringList> &rows)
    {
        // The reply is set before the click because the search reads it at once. The check below
        // counts on FRM_PEOPLE_NEW being null once stop() has deleted the form.
        s.reply("CS07_03_V01", columnsPage(rows));
        if (!FRM_PEOPLE_NEW)
            FRM_PEOPLE_NEW = new TFRM_PEOPLE_NEW;
        FRM_PEOPLE_NEW->CBT_SEARCH1->click();
        return FRM_PEOPLE_NEW;
    }
    QString text(int record, int item) const
    {
        return FRM_PEOPLE_NEW->CTV_GRADE->gridModel()->displayText(record, item);
    }

private slots:
    void init() { QVERIFY(s.start()); }
    void cleanup() { s.stop(); }

    void rowsFootersAndThePeriodSent()
    {
        TFRM_PEOPLE_NEW *screen = load({record("W1", "김기사"), record("W2", "이기사", "1240", "3"),
                                        record("W3", "박기사", "-5", "x")});
        // The period starts two days back and ends yesterday.
        QCOMPARE(s.vals("CS07_03_V01"),
                 QStringList{kMaster + gsSep + "M" + gsSep + "20240213" + gsSep + "20240214" + gsSep});
        QCOMPARE(text(0, 3), func_PhoneMask("01012345678", 0));
        QCOMPARE(text(0, 4), QStringLiteral("01012345678"));
        QCOMPARE(text(0, 5), QStringLiteral("정상"));
        QCOMPARE(text(0, 6), QStringLiteral("5,000"));
        // Distances arrive in metres and show as kilometres with one decimal: 1250 reads 1.3 and
        // 1240 reads 1.2. The negative distance of the third rider reads 0.0.
        QCOMPARE(text(0, 16), QStringLiteral("1.3Km"));
        QCOMPARE(text(1, 16), QStringLiteral("1.2Km"));
        QCOMPARE(text(2, 16), QStringLiteral("0.0Km"));
        QCOMPARE(text(0, 20), QStringLiteral("1.2Km"));
        // The rating shows without decimals, so 4.45 reads 4; the unreadable "x" counts as 0.
        QCOMPARE(text(0, 21), QStringLiteral("4"));
        QCOMPARE(text(2, 21), QStringLiteral("0"));
        // The resident number keeps its leading zero.
        QCOMPARE(text(0, 22), QStringLiteral("0101013000000"));
        const GridView *grid = screen->CTV_GRADE;
        QCOMPARE(grid->footerText(grid->gridModel()->columnName(6)), QStringLiteral("15,000"));
        QCOMPARE(grid->footerText(grid->gridModel()->columnName(16)), QStringLiteral("2.5Km"));
        // The footer adds the kilometres already rounded per row: 3 x 1.2 = 3.6. Adding the metres
        // first would give 3720 and read 3.7.
        QCOMPARE(grid->footerText(grid->gridModel()->columnName(20)), QStringLiteral("3.6Km"));
        // (4.45 + 3 + 0) / 3 = 2.48
        QCOMPARE(grid->footerText(grid->gridModel()->columnName(21)), QStringLiteral("2"));
        // The name filter leaves only the second rider, and the footers must follow the rows
        // shown: his own 1.2 km and his rating of 3, not the totals of the three riders.
        screen->cxTextEdit7->setText("이");
        QTest::keyClick(screen->cxTextEdit7, Qt::Key_Return);
        QCOMPARE(grid->rowCountShown(), 1);
        QCOMPARE(grid->footerText(grid->gridModel()->columnName(16)), QStringLiteral("1.2Km"));
        QCOMPARE(grid->footerText(grid->gridModel()->columnName(21)), QStringLiteral("3"));
    }

    // A count is kept times 10,000: the largest count that holds so shows,
    // one beyond reads 0 and is logged.
    void countsAtTheLimits_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("logged");
        QTest::newRow("32-bit limit") << "2147483647" << "2,147,483,647" << false;
        QTest::newRow("past 32 bits") << "2147483648" << "2,147,483,648" << false;
        // The signed 64-bit maximum divided by 10,000 is 922337203685477.58, so ...477 still fits
        // and ...478 does not.
        QTest::newRow("largest held") << "922337203685477" << "922,337,203,685,477" << false;
        QTest::newRow("one beyond") << "922337203685478" << "0" << true;
        QTest::newRow("negative beyond") << "-922337203685478" << "0" << true;
        QTest::newRow("64-bit limit") << "9223372036854775807" << "0" << true;
    }
    void countsAtTheLimits()
    {
        QFETCH(QString, count);
        QFETCH(QString, shown);
        QFETCH(bool, logged);
        QStringList row = record("W1", "김기사");
        // Field 5 is shown in column 6. Being a number of its own per case, it also appears in the
        // log text, so the check finds this very value.
        row[5] = count;
        load({row});
        QCOMPARE(text(0, 6), shown);
        // Compared in both directions: a count that fits must leave no such entry, and one that
        // does not fit must leave it.
        QCOMPARE(channel_testing::dailyLog().contains("CS07_03_V01 COUNT LEFT OUT [" + count + "]"), logged);
    }

    void exportWritesDecimalsAsNumbers()
    {
        TFRM_PEOPLE_NEW *screen = load({record("W1", "김기사")});
        QVERIFY(screen->CBT_EXCEL1->isEnabled());
        FakeFileDialogs &dialogs = testing_support::fakeFileDialogs();
        const QString path = testing_support::programDir() + "record.xlsx";
        // The save dialog opens inside the click, so the answer has to be set first. The suggested
        // name carries the period of the tab, not today's date.
        dialogs.saveAnswer = path;
        screen->CBT_EXCEL1->click();
        QCOMPARE(dialogs.suggested, QStringList{"배송원실적_20240213_20240214.xlsx"});
        const auto sheet = testing_support::readXlsx(path);
        QVERIFY(sheet.ok);
        // Two band rows, the captions, then the rider; the distance is the rounded kilometres.
        QCOMPARE(sheet.cell(1, 6).text, QStringLiteral("내가게실적"));
        QCOMPARE(sheet.cell(3, 16).text, QStringLiteral("운행거리"));
        QVERIFY(sheet.cell(4, 16).number);
        // The cell holds the number 1.3, rounded from 1250 m, and not the text "1.3Km"; the
        // one-decimal look comes from the cell's format, so the column can be summed in a
        // spreadsheet.
        QCOMPARE(sheet.cell(4, 16).text.toDouble(), 1.3);
        QCOMPARE(sheet.styleFormats.value(sheet.cell(4, 16).style), QStringLiteral("#,##0.0"));
        QCOMPARE(sheet.cell(4, 7).text.toDouble(), 6000.0);
    }

    void bandsAreTheOnlyHeader()
    {
        TFRM_PEOPLE_NEW *screen = load({record("W1", "김기사")});
        const GridView *grid = screen->CTV_GRADE;
        QVERIFY(grid->horizontalHeader()->isHidden());
        // Widths of the bands: the shown screen columns under each.
        const auto bandWidth = [grid](const QString &caption) {
            // Takes the first band with this caption that has no parent, so a nested band of the
            // same name is not picked by mistake. The search ends as soon as one is found.
            int band = -1;
            for (int b = 0; b < grid->bandCount() && band < 0; ++b)
                if (grid->bandCaption(b) == caption && grid->bandParent(b) < 0)
                    band = b;
            int width = 0;
            // Adds up the visible columns at any depth below the band; hidden ones take no room on
            // screen and are left out.
            for (int c = 0; c < grid->gridModel()->columnCount(); ++c)
                if (!grid->isColumnHidden(c) && grid->isBandWithin(grid->columnBand(c), band))
                    width += grid->columnWidth(c);
            return width;
        };
        QCOMPARE(bandWidth("이름"), 140);
        QCOMPARE(bandWidth("사원번호"), 70);
        QCOMPARE(bandWidth("주민등록번호"), 125);
        QCOMPARE(bandWidth("인증전화번호"), 124);
        QCOMPARE(bandWidth("내가게실적"), 836);
        QCOMPARE(bandWidth("타가게실적"), 342);
    }

    void periodDatesTakeNoTypedKeys_data()
    {
        QTest::addColumn<bool>("start");
        QTest::newRow("start") << true;
        QTest::newRow("end") << false;
    }
    void periodDatesTakeNoTypedKeys()
    {
        QFETCH(bool, start);
        // No list is loaded, as the dates are set by the form itself. The arrow keys, digits and
        // Delete stand for stepping, typing and clearing.
        FRM_PEOPLE_NEW = new TFRM_PEOPLE_NEW;
        DateEdit *edit = start ? FRM_PEOPLE_NEW->CDE_SEARCH_SD1 : FRM_PEOPLE_NEW->CDE_SEARCH_ED1;
        const QDate before = edit->date();
        QTest::keyClick(edit, Qt::Key_Up);
        QTest::keyClick(edit, Qt::Key_Down);
        QTest::keyClicks(edit, "20230101");
        QTest::keyClick(edit, Qt::Key_Delete);
        QCOMPARE(edit->date(), before);
        // The text is compared as well as the date, since half-typed digits could change the text
        // while the date still holds its old value.
        QCOMPARE(edit->text(), koreanLocale().toString(before, u"yyyy-MM-dd[ddd]"));
    }

    // A real double click, then Enter: each opens the rider's days once.
    void doubleClickAndEnterOpenOnce()
    {
        TFRM_PEOPLE_NEW *screen = load({record("W1", "김기사")});
        // An empty reply is enough here: the test counts requests and does not look at rows.
        s.reply("CS07_05_V01", columnsPage({}));
        screen->resize(1400, 700);
        screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(screen));
        // The grid sits on the second page, which must be in front for its cells to have a place
        // that can be clicked.
        screen->CPC_PEOPLE->setCurrentWidget(screen->CTS_PEOPLE1);
        GridView *grid = screen->CTV_GRADE;
        const QPoint at = grid->visualRect(grid->model()->index(0, 1)).center();
        // As with a real mouse, a single click comes before the double click. One request after
        // both shows that the single click opens nothing and the double click opens once.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        QVERIFY(FRM_PPL_DETAIL_GRADE && FRM_PPL_DETAIL_GRADE->isVisible());
        QCOMPARE(s.vals("CS07_05_V01").size(), 1);
        // Hidden first, so that being visible again can only come from Enter, which must also add
        // exactly one request.
        FRM_PPL_DETAIL_GRADE->hide();
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Return);
        QVERIFY(FRM_PPL_DETAIL_GRADE->isVisible());
        QCOMPARE(s.vals("CS07_05_V01").size(), 2);
    }

    void doubleClickLoadsEachRidersDays()
    {
        TFRM_PEOPLE_NEW *screen = load({record("W1", "김기사"), record("W2", "이기사")});
        const QStringList delivery = {"", "2024-02-13 11:00", "7001", "일반", "3000", "300", "1234", "5", "고객",
                                      "01098765432", "4", "가게", "S1", "발주가게", "Y"};
        // The same delivery twice gives two rows, so the later single row of the second rider
        // cannot be mistaken for leftovers.
        s.reply("CS07_05_V01", columnsPage({delivery, delivery}));
        screen->CTV_GRADE->setFocusedRecord(0);
        // Calls the handler directly; the rider is taken from the focused record, which therefore
        // has to be set beforehand.
        screen->CTV_GRADECellDblClick();
        TFRM_PPL_DETAIL_GRADE *popup = FRM_PPL_DETAIL_GRADE;
        QVERIFY(popup && popup->isVisible());
        QCOMPARE(popup->CLB_WK_NAME->text(), QStringLiteral("김기사"));
        QCOMPARE(popup->CGTV_DETAIL_GRADE_VIEW->recordCount(), 2);
        // A second rider while the popup shows: his own days are asked and shown.
        QStringList other = delivery;
        // A distance of 0 shows as 0.000Km, while the first rider's 1234 m would show as 1.234Km,
        // so the final check tells whose row is displayed.
        other[6] = "0";
        s.reply("CS07_05_V01", columnsPage({other}));
        screen->CTV_GRADE->setFocusedRecord(1);
        screen->CTV_GRADECellDblClick();
        // The popup is handed the period of the staff screen along with the rider code, for the
        // second rider as for the first.
        QCOMPARE(s.vals("CS07_05_V01"), QStringList({"W1" + gsSep + "20240213" + gsSep + "20240214" + gsSep,
                                                     "W2" + gsSep + "20240213" + gsSep + "20240214" + gsSep}));
        QCOMPARE(popup->CLB_WK_NAME->text(), QStringLiteral("이기사"));
        QCOMPARE(popup->CGTV_DETAIL_GRADE_VIEW->recordCount(), 1);
        QCOMPARE(popup->CGTV_DETAIL_GRADE_VIEW->gridModel()->displayText(0, 8), QStringLiteral("0.000Km"));
    }
};

// Tests the popup with a rider's days on its own, opened through proc_Open() with a code, a name
// and a period instead of through the staff screen.
class TestDailyPerformance : public QObject
{
    Q_OBJECT
    Session s;
    // Owned by the test class: made anew in init() and deleted in cleanup(), because
    // Session::stop() does not know this object.
    TFRM_PPL_DETAIL_GRADE *m_popup = nullptr;

    // One delivery in the order the server sends it. The grid orders it differently: the metres in
    // field 6 show in column 8, the price in field 4 in column 6, and the ordering store in field
    // 13 in column 4.
    QStringList delivery(const QString &metres, const QString &phone = "01098765432")
    {
        return {"", "2024-02-13 11:00", "7001", "일반", "3000", "300", metres, "5", "고객", phone, "4", "가게",
                "S1", "발주가게", "Y"};
    }
    QString text(int record, int column) const
    {
        return m_popup->CGTV_DETAIL_GRADE_VIEW->gridModel()->displayText(record, column);
    }

private slots:
    void init()
    {
        QVERIFY(s.start());
        m_popup = new TFRM_PPL_DETAIL_GRADE;
    }
    void cleanup()
    {
        m_popup->Tag = 99;
        // Deleted before the session ends, so the popup does not outlive the setup it makes its
        // requests through.
        delete m_popup;
        s.stop();
    }

    void rows()
    {
        // One ordinary distance and three that must come out as zero: 0 itself, a negative one and
        // one that is no number.
        s.reply("CS07_05_V01", columnsPage({delivery("1234"), delivery("0", "0212345678"), delivery("-3"),
                                            delivery("abc")}));
        m_popup->proc_Open("W1", "김기사", QDate(2024, 2, 1), QDate(2024, 2, 10));
        QCOMPARE(s.vals("CS07_05_V01"), QStringList{"W1" + gsSep + "20240201" + gsSep + "20240210" + gsSep});
        // The first field of the reply is empty, so the running number 1 to 4 is made by the popup
        // and not sent by the server.
        QCOMPARE(text(0, 0), QStringLiteral("1"));
        QCOMPARE(text(3, 0), QStringLiteral("4"));
        QCOMPARE(text(0, 8), QStringLiteral("1.234Km"));
        for (int r = 1; r <= 3; ++r)
            QCOMPARE(text(r, 8), QStringLiteral("0.000Km"));
        QCOMPARE(text(0, 11), QStringLiteral("010-9876-5432"));
        QCOMPARE(text(0, 4), QStringLiteral("발주가게"));
        QCOMPARE(text(0, 6), QStringLiteral("3,000"));
        const GridView *grid = m_popup->CGTV_DETAIL_GRADE_VIEW;
        // Four deliveries at 3000 each give 12,000.
        QCOMPARE(grid->footerText(grid->gridModel()->columnName(6)), QStringLiteral("12,000"));
        // Rows show three decimals but the footer only one: 1.234 and three zeros read 1.2Km.
        QCOMPARE(grid->footerText(grid->gridModel()->columnName(8)), QStringLiteral("1.2Km"));
    }

    void failedPageReenablesSearch()
    {
        // A row is loaded first on purpose. The count of 0 after the failed search then shows that
        // the old row was removed, not that the grid was empty from the start.
        s.reply("CS07_05_V01", columnsPage({delivery("1")}));
        m_popup->proc_Open("W1", "김기사", QDate(2024, 2, 1), QDate(2024, 2, 10));
        s.reply("CS07_05_V01", columnsPage({}, "-1"));
        m_popup->CBT_DGRADE->click();
        // The button must come back after a failure too, or the user could not try again without
        // reopening the popup.
        QVERIFY(m_popup->CBT_DGRADE->isEnabled());
        QCOMPARE(m_popup->CGTV_DETAIL_GRADE_VIEW->recordCount(), 0);
        QVERIFY(channel_testing::dailyLog().contains("CS07_05_V01 is Fail -1:bad"));
    }

    void typedKeysChangeNoDate()
    {
        // Setting the date from code still works; only the keyboard is shut out.
        m_popup->CDE_DGRADE_SD->setDate(QDate(2024, 2, 1));
        QTest::keyClick(m_popup->CDE_DGRADE_SD, Qt::Key_Up);
        QTest::keyClicks(m_popup->CDE_DGRADE_SD, "2023");
        QCOMPARE(m_popup->CDE_DGRADE_SD->date(), QDate(2024, 2, 1));
    }

    void exportName()
    {
        s.reply("CS07_05_V01", columnsPage({}));
        m_popup->proc_Open("W1", "김기사", QDate(2024, 2, 1), QDate(2024, 2, 10));
        m_popup->cxButton1->click();
        // The suggested name consists of the rider's name and the period given to proc_Open(), and
        // the export asks for a file even when the list has no rows.
        QCOMPARE(testing_support::fakeFileDialogs().suggested, QStringList{"김기사_20240201_20240210_배송원상세실적.xlsx"});
    }
};

// The two history popups look alike but page differently: ratings ask for a page number, cash
// entries for what follows the last serial shown. In both, a full page of 50 leaves ">>" enabled
// and a shorter one disables it.
class TestRiderHistories : public QObject
{
    Q_OBJECT
    Session s;

    // The rows are identical, since the rating history pages by number and takes no key from them.
    static QList<QStringList> ratings(int count)
    {
        QList<QStringList> rows;
        for (int i = 0; i < count; ++i)
            rows << QStringList{"2024-02-10 10:00", "가게", "U1", "4.5"};
        return rows;
    }
    // Gives one entry per serial from first to last, both included, so cash(1001, 1050) is exactly
    // one full page. The serial in field 0 is the one the next request continues from.
    static QList<QStringList> cash(int first, int last)
    {
        QList<QStringList> rows;
        for (int i = first; i <= last; ++i)
            rows << QStringList{QString::number(i), "2024-02-10 10:00", "출금", "메모", "-1500", "1234567", "3"};
        return rows;
    }
    // The position each request asked for.
    QStringList positions(const QString &code) const
    {
        QStringList first;
        // The position is the first field of VAL for both histories: a page number for ratings, a
        // serial for cash.
        for (const QString &val : s.vals(code))
            first << val.section(gsSep, 0, 0);
        return first;
    }

private slots:
    void init() { QVERIFY(s.start()); }
    void cleanup() { s.stop(); }

    void ratingsPageByNumber()
    {
        s.reply("CS07_23_V01", columnsPage(ratings(50)));
        // Opening already loads the first page: page 1, 50 rows, from a week before the fixed day
        // up to that day.
        TFRM_PPL_POINT *popup = func_OpenPplHistory(FRM_PPL_POINT, "W1");
        QVERIFY(popup->isVisible());
        QCOMPARE(s.vals("CS07_23_V01"),
                 QStringList{"1" + gsSep + "50" + gsSep + "20240208" + gsSep + "20240215" + gsSep + "W1" + gsSep});
        QCOMPARE(popup->TCG_POPUP->recordCount(), 50);
        // The rating shows without decimals, and 4.5 is rounded up to 5.
        QCOMPARE(popup->TCG_POPUP->gridModel()->displayText(0, 3), QStringLiteral("5"));
        QVERIFY(popup->CBT_NEXT1->isEnabled());
        s.reply("CS07_23_V01", columnsPage({}));
        // An empty second page ends the paging but must not clear the 50 rows already shown.
        popup->CBT_NEXT1->click();
        QVERIFY(!popup->CBT_NEXT1->isEnabled());
        QCOMPARE(popup->TCG_POPUP->recordCount(), 50);
        QCOMPARE(positions("CS07_23_V01"), QStringList({"1", "2"}));
    }

    void cashPagesByLastSerial()
    {
        s.reply("CS07_22_V01", columnsPage(cash(1001, 1050)));
        TFRM_PPL_PAYLIST *popup = func_OpenPplHistory(FRM_PPL_PAYLIST, "W1");
        QVERIFY(popup->CBT_NEXT1->isEnabled());
        s.reply("CS07_22_V01", columnsPage(cash(1051, 1100)));
        popup->CBT_NEXT1->click();
        QVERIFY(popup->CBT_NEXT1->isEnabled());
        // Only 20 rows, less than a page, so ">>" goes off after this one.
        s.reply("CS07_22_V01", columnsPage(cash(1101, 1120)));
        popup->CBT_NEXT1->click();
        QVERIFY(!popup->CBT_NEXT1->isEnabled());
        // The first request starts from serial 0, the following ones from the last serial
        // received, 1050 and then 1100.
        QCOMPARE(positions("CS07_22_V01"), QStringList({"0", "1050", "1100"}));
        const GridModel *m = popup->TCG_PELMPAY->gridModel();
        // 50 + 50 + 20 rows, appended in order, so the last of them carries serial 1120.
        QCOMPARE(m->recordCount(), 120);
        QCOMPARE(m->displayText(0, 4), QStringLiteral("-1,500"));
        QCOMPARE(m->displayText(0, 5), QStringLiteral("1,234,567"));
        QCOMPARE(m->displayText(119, 0), QStringLiteral("1120"));
    }

    void dateChangeAndSearchStartAgain()
    {
        s.reply("CS07_22_V01", columnsPage(cash(1001, 1050)));
        TFRM_PPL_PAYLIST *popup = func_OpenPplHistory(FRM_PPL_PAYLIST, "W1");
        // This reply stays in force for the two searches below. Each brings the same 10 rows;
        // appended to the 60 shown they would make 70 and then 80.
        s.reply("CS07_22_V01", columnsPage(cash(1051, 1060)));
        popup->CBT_NEXT1->click();
        QCOMPARE(popup->TCG_PELMPAY->recordCount(), 60);
        // "검색" twice: the list starts again each time, no row twice.
        popup->CBT_GRADE_LIST->click();
        popup->CBT_GRADE_LIST->click();
        QCOMPARE(popup->TCG_PELMPAY->recordCount(), 10);
        // From here on only the searches before and after the date change are counted, hence two
        // positions of "0".
        s.setup->server.clearRequests();
        s.reply("CS07_22_V01", columnsPage(cash(1001, 1050)));
        popup->CBT_GRADE_LIST->click();
        // A full page turns ">>" on again, so that its going off below can only be the work of the
        // date change.
        QVERIFY(popup->CBT_NEXT1->isEnabled());
        // A date change disables ">>" and the next load starts from serial 0.
        popup->CDE_GRADE_SD->setDate(QDate(2024, 1, 1));
        QVERIFY(!popup->CBT_NEXT1->isEnabled());
        s.reply("CS07_22_V01", columnsPage(cash(1001, 1003)));
        popup->CBT_GRADE_LIST->click();
        QCOMPARE(popup->TCG_PELMPAY->recordCount(), 3);
        QCOMPARE(positions("CS07_22_V01"), QStringList({"0", "0"}));
        // The third field of VAL is the start of the period, which shows that the new date was
        // sent.
        QCOMPARE(s.vals("CS07_22_V01").last().section(gsSep, 2, 2), QStringLiteral("20240101"));

        // The rating history restarts from page 1 as well.
        s.reply("CS07_23_V01", columnsPage(ratings(50)));
        TFRM_PPL_POINT *points = func_OpenPplHistory(FRM_PPL_POINT, "W1");
        s.reply("CS07_23_V01", columnsPage(ratings(3)));
        points->CBT_GRADE_LIST->click();
        points->CBT_GRADE_LIST->click();
        QCOMPARE(points->TCG_POPUP->recordCount(), 3);
        // One request from opening and two from the searches, none of which went on to page 2.
        QCOMPARE(positions("CS07_23_V01"), QStringList({"1", "1", "1"}));
    }

    void failedPageKeepsTheRowsBeforeIt()
    {
        s.reply("CS07_22_V01", columnsPage(cash(1001, 1050)));
        TFRM_PPL_PAYLIST *popup = func_OpenPplHistory(FRM_PPL_PAYLIST, "W1");
        // A single request answered in two pages, the second of which fails. The two rows of the
        // good page are kept, making 52, while ">>" goes off and the error is shown once.
        s.setup->server.setReply("CS07_22_V01", FakeServiceServer::pages({columnsPage(cash(1051, 1052)),
                                                                           columnsPage({}, "-1")}));
        popup->CBT_NEXT1->click();
        QCOMPARE(popup->TCG_PELMPAY->recordCount(), 52);
        QVERIFY(!popup->CBT_NEXT1->isEnabled());
        QCOMPARE(messages().texts(), QStringList{gLanText[0] + "\r\n" + "bad"});
        // Without a rider nothing is asked.
        s.setup->server.clearRequests();
        // With an empty rider code the search must return before it builds a request.
        popup->sWk_Code.clear();
        popup->CBT_GRADE_LIST->click();
        QVERIFY(s.setup->server.requests().isEmpty());
    }
};

// The four classes run independently, as each makes its own session per test. The .moc include
// after the list is needed because classes with Q_OBJECT are defined in a .cpp.
QORVORT_TEST(TestRiderGrades)
QORVORT_TEST(TestRiderPerformance)
QORVORT_TEST(TestDailyPerformance)
QORVORT_TEST(TestRiderHistories)
#include "tst_record.moc"
