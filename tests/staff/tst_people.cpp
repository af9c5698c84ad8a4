/*
 * Two test classes drive the people window through its own widgets while a fake service server
 * supplies the replies. A rider row built by rider() is packed into a JSON page by page(),
 * registered under a request ID, fetched by a button click or a branch change, and then read back
 * from the grids, messages, log or exported file. A reply therefore has to be registered before
 * the action that sends its request. The window pointer FRM_PEOPLE_NEW and the rights in gUserInfo
 * are globals that outlive a single test, so cleanup() deletes the one and, where a test changes
 * them, resets the other.
 */
#include <QFile>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "staff/PEOPLE_NEWU.h"
#include "StaffFixture.h"
#include "support/ChannelTestKit.h"
#include "support/FakeFileDialogs.h"
#include "support/FakePlatform.h"
#include "support/FakeServiceServer.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/XlsxRead.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"

using testing_support::messages;

namespace {

// Request ID of the rider list. Both classes register replies under it and read the sent fields
// back by it.
const QString kReq = QStringLiteral("CS07_01_V02");
using staff_testing::kMaster;
using staff_testing::startSession;

// A rider row f0..f17.
QStringList rider(const QString &name, const QString &store = kMaster, const QString &kind = QStringLiteral("W"))
{
    // Fields not assigned here stay null strings, so a rider starts without a photo, a group or
    // the flags in 11, 15 and 16. A test sets just the fields it is about.
    QStringList f(18);
    f[0] = kind;
    f[1] = store;
    f[2] = QStringLiteral("본점");
    f[3] = QStringLiteral("E-") + name;
    f[4] = QStringLiteral("W") + name;
    f[6] = name;
    f[7] = QStringLiteral("01012345678");
    f[9] = QStringLiteral("1");
    // Cash as text. Each rider counts 1000 unless a test overrides it, which the expected sums
    // rely on.
    f[10] = QStringLiteral("1000");
    // Start and end time run together as HHMMHHMM; the grid shows this value as "09:00 ~ 18:00".
    f[12] = QStringLiteral("09001800");
    f[13] = QStringLiteral("20240105");
    return f;
}

// One reply page as compact JSON. Code "1" marks a page that is accepted; loadFailures() passes
// "-1" for one that is refused.
QString page(const QList<QStringList> &rows, const QString &code = QStringLiteral("1"))
{
    const QJsonObject o = channel_testing::replyPage(code, QString(), channel_testing::fieldTextRows(rows));
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

} // namespace

// Tests of the rider list: creation, tab rights, column mapping, filters, failed loads and export.
// Each one opens its own window on a fresh session.
class TestPeopleScreen : public QObject
{
    Q_OBJECT
    channel_testing::ServiceSetup *m_setup = nullptr;

    // Keeps the window in the global because cell(), shownNames() and cleanup() find it there.
    // Call it once per test: cleanup() deletes just the window the global points to.
    TFRM_PEOPLE_NEW *open()
    {
        FRM_PEOPLE_NEW = new TFRM_PEOPLE_NEW;
        return FRM_PEOPLE_NEW;
    }
    QVariant cell(int record, const char *column) const
    {
        // The index is a record of the model, not a shown row, and the result is the stored value,
        // which can differ from the text on screen.
        return FRM_PEOPLE_NEW->CTV_PEOPLE_VIEW->gridModel()->value(record, QString::fromLatin1(column));
    }
    QStringList shownNames() const
    {
        QStringList names;
        const GridView *grid = FRM_PEOPLE_NEW->CTV_PEOPLE_VIEW;
        // Goes through the shown rows and maps each to its record, so the result reflects the
        // current filter and order, not the loaded data.
        for (int row = 0; row < grid->rowCountShown(); ++row)
            names << grid->gridModel()->value(grid->rowRecord(row), "CTV_PEOPLE_VIEWColumn7").toString();
        return names;
    }
    void reply(const QList<QStringList> &rows)
    {
        m_setup->server.setReply(kReq, FakeServiceServer::pages({page(rows)}));
    }

private slots:
    void init()
    {
        // The test owns the returned setup and deletes it in cleanup().
        m_setup = startSession();
        QVERIFY(m_setup);
    }
    void cleanup()
    {
        // The window goes first, while the session and fake server it was opened on still exist.
        delete FRM_PEOPLE_NEW;
        delete m_setup;
        m_setup = nullptr;
        // These rights would otherwise carry over: creationLoadsNothingAndTakesTheMasterStore()
        // expects a disabled export button, which a leftover HDBR_MASTER_YN would enable.
        gUserInfo.HDBR_MASTER_YN = false;
        gUserInfo.DVRY_MNG_YN = QString();
        gUserInfo.BR_DVRY_YN = QString();
    }

    void creationLoadsNothingAndTakesTheMasterStore()
    {
        TFRM_PEOPLE_NEW *screen = open();
        QVERIFY(m_setup->server.requests().isEmpty());
        QCOMPARE(screen->FPPL_ADMIN_SELECT_BR_CODE, QStringLiteral("B01"));
        QCOMPARE(screen->FPPL_ADMIN_SELECT_ST_CODE, kMaster);
        QVERIFY(!screen->CBT_EXCEL0->isEnabled());
        // A branch without master store sends an empty store code.
        reply({});
        // Changing the branch sends the rider request by itself, without a search click, so the
        // empty reply is already registered.
        screen->cbPeopleAdminDvryBR->setValue("B02");
        QCOMPARE(screen->FPPL_ADMIN_SELECT_ST_CODE, QString());
        // Every value in VAL is followed by the separator: an empty store gives a lone separator,
        // then "M" and its own. The one-element list also proves that exactly one request was
        // sent.
        QCOMPARE(m_setup->server.requestFields(kReq, "VAL"), QStringList{QString(gsSep) + "M" + gsSep});
    }

    // Either right alone is enough to show the rider tabs; they are hidden when both are "N".
    void riderTabFollowsTheUsersRights_data()
    {
        QTest::addColumn<QString>("dvryMng");
        QTest::addColumn<QString>("brDvry");
        QTest::addColumn<bool>("visible");
        QTest::newRow("manager") << "Y" << "N" << true;
        QTest::newRow("branch delivery") << "N" << "Y" << true;
        QTest::newRow("neither") << "N" << "N" << false;
    }
    void riderTabFollowsTheUsersRights()
    {
        QFETCH(QString, dvryMng);
        QFETCH(QString, brDvry);
        QFETCH(bool, visible);
        // The rights are set before the window is created, and nothing asks it to refresh its tabs
        // afterwards.
        gUserInfo.DVRY_MNG_YN = dvryMng;
        gUserInfo.BR_DVRY_YN = brDvry;
        gUserInfo.HDBR_MASTER_YN = true;
        TFRM_PEOPLE_NEW *screen = open();
        QTabWidget *tabs = screen->CPC_PEOPLE;
        QCOMPARE(tabs->count(), 6);
        const QStringList captions{"배송원 관리", "배송원 출근표", "배송원 실적", "배송원 차감그룹", "사용자", "배차제한"};
        // Pages are checked by position. CTS_PEOPLE2 comes before CTS_PEOPLE1, so the numbers in
        // the object names do not give the tab order.
        const QStringList names{"CTS_PEOPLE0", "CTS_PEOPLE2", "CTS_PEOPLE1", "tbPeopleWkDvryRule", "tbUserManager",
                                "cxTabSheet4"};
        for (int i = 0; i < tabs->count(); ++i) {
            QCOMPARE(tabs->tabText(i), captions.at(i));
            QCOMPARE(tabs->widget(i)->objectName(), names.at(i));
            // The four rider tabs follow the rights; users and dispatch limits always show.
            QCOMPARE(tabs->isTabVisible(i), i < 4 ? visible : true);
        }
        // With the four rider tabs hidden, the user tab at index 4 is the first one left and has
        // to be the current page.
        QCOMPARE(tabs->currentWidget(), visible ? screen->CTS_PEOPLE0 : screen->tbUserManager);
        QVERIFY(screen->CBT_EXCEL0->isEnabled());
    }

    // Five rows are sent and three arrive: the row of kind "E" and the row of store S000002 are
    // dropped. Dropped rows take no record, so record 1 is the fourth row sent.
    void columnMapping()
    {
        QStringList full = rider("김기사");
        // Larger than a signed 32-bit integer can hold (2147483647), so any narrowing on the way
        // to the grid would show.
        full[10] = QStringLiteral("3000000000");
        full[11] = QStringLiteral("1");
        full[14] = QStringLiteral("photo.jpg");
        full[15] = QStringLiteral("2");
        full[16] = QStringLiteral("x");
        full[17] = QStringLiteral("A그룹");
        QStringList shortHours = rider("이기사");
        // Cut into pairs this gives "09", "3" and two empty parts, hence "09:3 ~ :" below. Short
        // input is shown as it is, neither padded nor rejected.
        shortHours[12] = QStringLiteral("093");
        // A missing date has to stay empty instead of turning into bare dashes.
        shortHours[13] = QString();
        shortHours[15] = QStringLiteral("0");
        shortHours[16] = QStringLiteral("1");
        QStringList big = rider("박기사");
        big[10] = QStringLiteral("2147483648");
        reply({full, rider("직원", kMaster, "E"), rider("남의기사", "S000002"), shortHours, big});
        TFRM_PEOPLE_NEW *screen = open();
        screen->CBT_SEARCH0->click();
        QCOMPARE(shownNames(), QStringList({"김기사", "이기사", "박기사"}));
        QCOMPARE(cell(0, "CTV_PEOPLE_VIEWColumn1").toString(), QStringLiteral("N"));
        // The view's model returns display text, here the caption for kind "W", whereas cell()
        // returns what is stored.
        QCOMPARE(screen->CTV_PEOPLE_VIEW->model()->index(0, 1).data().toString(), QStringLiteral("배송원"));
        QCOMPARE(cell(0, "CTV_PEOPLE_VIEWColumn11").toLongLong(), 3000000000LL);
        QCOMPARE(cell(0, "CTV_PEOPLE_VIEWColumn13").toString(), QStringLiteral("09:00 ~ 18:00"));
        QCOMPARE(cell(1, "CTV_PEOPLE_VIEWColumn13").toString(), QStringLiteral("09:3 ~ :"));
        QCOMPARE(cell(0, "CTV_PEOPLE_VIEWColumn14").toString(), QStringLiteral("2024-01-05"));
        QCOMPARE(cell(1, "CTV_PEOPLE_VIEWColumn14").toString(), QString());
        QCOMPARE(cell(0, "CTV_PEOPLE_VIEWColumn15").toString(), QStringLiteral("등록"));
        QCOMPARE(cell(1, "CTV_PEOPLE_VIEWColumn15").toString(), QStringLiteral("미등록"));
        QCOMPARE(cell(0, "CTV_PEOPLE_VIEWColumn16").toString(), QStringLiteral("등록"));
        QCOMPARE(cell(1, "CTV_PEOPLE_VIEWColumn16").toString(), QStringLiteral("미등록"));
        // Here the two riders swap answers compared with the columns above: field 16 is "x" for
        // the first and "1" for the second, and just "1" counts as registered.
        QCOMPARE(cell(0, "CTV_PEOPLE_VIEWColumn18").toString(), QStringLiteral("미등록"));
        QCOMPARE(cell(1, "CTV_PEOPLE_VIEWColumn18").toString(), QStringLiteral("등록"));
        QCOMPARE(cell(0, "CTV_PEOPLE_VIEWColumn19").toString(), QStringLiteral("01012345678"));
        QCOMPARE(cell(0, "CPV_WK_GRP_NAME").toString(), QStringLiteral("A그룹"));
        QCOMPARE(screen->CTV_PEOPLE_VIEW->model()->index(0, 12).data().toString(), QStringLiteral("출근"));
        // The footer sum past 32 bits is exact.
        QCOMPARE(screen->func_CashSum(), 3000000000LL + 2147483648LL + 1000);
        // 3000000000 + 2147483648 + 1000, the last being the default cash of the second rider.
        QCOMPARE(screen->func_CashFooter(), QStringLiteral("5,147,484,648"));
    }

    void filter()
    {
        QStringList a = rider("Kim");
        a[3] = QStringLiteral("100%");
        QStringList b = rider("kimbap");
        // Only this rider has status "2"; the other two keep the default "1".
        b[9] = QStringLiteral("2");
        b[7] = QStringLiteral("01099998888");
        QStringList c = rider("이순신");
        // If "%" acted as a wildcard, "1000" would match as well as "100%".
        c[3] = QStringLiteral("1000");
        reply({a, b, c});
        TFRM_PEOPLE_NEW *screen = open();
        screen->CBT_SEARCH0->click();
        QCOMPARE(shownNames().size(), 3);
        // The blanks are trimmed and case is ignored, so "kim" finds both "Kim" and "kimbap".
        screen->CTE_SEARCH_NAME->setText(" kim ");
        QTest::keyClick(screen->CTE_SEARCH_NAME, Qt::Key_Return);
        QCOMPARE(shownNames(), QStringList({"Kim", "kimbap"}));
        // Status and name together.
        screen->CCB_STATUS0->setValue("2");
        screen->proc_People_Filter();
        QCOMPARE(shownNames(), QStringList({"kimbap"}));
        // The first entry lifts the status limit: further down a rider of status "2" and one of
        // status "1" are both found with it.
        screen->CCB_STATUS0->setCurrentIndex(0);
        screen->CTE_SEARCH_NAME->clear();
        // Matches inside 01099998888, so the phone filter looks for a part of the number, not its
        // beginning.
        screen->CTE_SEARCH_PHONE->setText("9999");
        screen->proc_People_Filter();
        QCOMPARE(shownNames(), QStringList({"kimbap"}));
        screen->CTE_SEARCH_PHONE->clear();
        // A typed "%" is only a "%".
        screen->CTE_SEARCH_ENO->setText("%");
        QTest::keyClick(screen->CTE_SEARCH_ENO, Qt::Key_Enter);
        QCOMPARE(shownNames(), QStringList({"Kim"}));
        // The sum follows the filter: three riders of 1000 are loaded, but one is shown.
        QCOMPARE(screen->func_CashSum(), 1000);
    }

    // Tells two failures apart: a reply that breaks off leaves the old rows alone, while a refusal
    // after a good page leaves that page's rows in place of the old ones.
    void loadFailures()
    {
        reply({rider("김기사"), rider("이기사")});
        TFRM_PEOPLE_NEW *screen = open();
        screen->CBT_SEARCH0->click();
        QCOMPARE(screen->CTV_PEOPLE_VIEW->recordCount(), 2);
        // No reply: text 43, the grid stays.
        FakeReply broken;
        broken.fault = FakeReply::Fault::CloseMidFrame;
        broken.frames = FakeServiceServer::pages({page({})});
        m_setup->server.setReply(kReq, broken);
        screen->CBT_SEARCH0->click();
        QCOMPARE(messages().texts(), QStringList{gLanText[43]});
        QCOMPARE(screen->CTV_PEOPLE_VIEW->recordCount(), 2);
        // The button must be usable after a failed load, or the user could not try again.
        QVERIFY(screen->CBT_SEARCH0->isEnabled());
        // A refused second page keeps the rows of the first.
        m_setup->server.setReply(kReq, FakeServiceServer::pages({page({rider("박기사")}), page({rider("최기사")}, "-1")}));
        screen->CBT_SEARCH0->click();
        // The two riders loaded earlier are gone, and the rider on the refused page was not added.
        QCOMPARE(shownNames(), QStringList({"박기사"}));
        QVERIFY(channel_testing::dailyLog().contains(kReq + " is Fail -1:"));
        QVERIFY(screen->CBT_SEARCH0->isEnabled());
    }

    void exportWritesTheShownRiders()
    {
        // Enables the export button; click() on a disabled Qt button does nothing.
        gUserInfo.HDBR_MASTER_YN = true;
        QStringList a = rider("김기사");
        a[10] = QStringLiteral("3000000000");
        reply({a, rider("이기사")});
        TFRM_PEOPLE_NEW *screen = open();
        screen->CBT_SEARCH0->click();
        // Leaves one of the two riders shown, so the export can be told apart from one that writes
        // every loaded record.
        screen->CTE_SEARCH_NAME->setText("김");
        screen->proc_People_Filter();
        const QString path = testing_support::programDir() + "riders.xlsx";
        {
            // A file already stands at the target, so the export has to replace its content.
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        FakeFileDialogs &dialogs = testing_support::fakeFileDialogs();
        // The answer has to be in place before the click, because the save dialog is asked during
        // it.
        dialogs.saveAnswer = path;
        screen->CBT_EXCEL0->click();
        QCOMPARE(dialogs.suggested, QStringList{"배송원관리.xlsx"});
        const auto sheet = testing_support::readXlsx(path);
        QVERIFY(sheet.ok);
        // Heading row plus the one shown rider. Cells count from 1, so row 1 holds the captions
        // and row 2 the data.
        QCOMPARE(sheet.rowCount, 2);
        QCOMPARE(sheet.cell(1, 7).text, QStringLiteral("이름"));
        QCOMPARE(sheet.cell(2, 7).text, QStringLiteral("김기사"));
        // Cash is written as a numeric cell, not as text, and keeps its value beyond 32 bits.
        QVERIFY(sheet.cell(2, 10).number);
        QCOMPARE(qint64(sheet.cell(2, 10).text.toDouble()), 3000000000LL);
        const auto &started = testing_support::fakeProcesses().started;
        // After saving, one process is started with the file path as its sole argument.
        QCOMPARE(started.size(), 1);
        QCOMPARE(started.first().arguments, QStringList{path});
    }
};

// Tests of the dispatch limit tab, where a search lists the riders and a click on one loads that
// rider's stores through CS07_36_V01.
class TestDispatchLimitTab : public QObject
{
    Q_OBJECT
    channel_testing::ServiceSetup *m_setup = nullptr;

    // Display texts of one column, top to bottom as shown, so comparisons also check the sort
    // order.
    QStringList column(GridView *grid, const char *name) const
    {
        QStringList values;
        for (int row = 0; row < grid->rowCountShown(); ++row)
            values << grid->model()->index(row, grid->columnIndex(name)).data().toString();
        return values;
    }
    void clickRider(TFRM_PEOPLE_NEW *screen, int row)
    {
        // The click handler takes no argument, so the rider has to be focused before it is called.
        screen->cxGridWkLimitWKList->setFocusedRow(row);
        screen->cxGridWkLimitWKListCellClick();
    }

private slots:
    void init()
    {
        m_setup = startSession();
        QVERIFY(m_setup);
        // Sent out of name order and with two rows that do not belong in the list, so sorting and
        // selection both show in the result.
        m_setup->server.setReply(kReq, FakeServiceServer::pages({page(
                                           {rider("나기사"), rider("가기사"), rider("직원", kMaster, "E"),
                                            rider("남의기사", "S000002")})}));
    }
    void cleanup()
    {
        delete FRM_PEOPLE_NEW;
        delete m_setup;
        m_setup = nullptr;
    }

    void ridersAndTheirStores()
    {
        auto *screen = new TFRM_PEOPLE_NEW;
        FRM_PEOPLE_NEW = screen;
        QVERIFY(m_setup->server.requests().isEmpty());
        screen->btnPeopleWkLimitSearch->click();
        QCOMPARE(column(screen->cxGridWkLimitWKList, "WLW_WK_NAME"), QStringList({"가기사", "나기사"}));
        // Sent with 하나점 first; the grid sorts by store name, so the second row sent is the first
        // one expected below.
        m_setup->server.setReply("CS07_36_V01", FakeServiceServer::pages({staff_testing::columnPage(
                                                    {{"", "S1", "1", "x", "3", "2026-01-01", "하나점"},
                                                     {"", "S2", "2", "2", "", "2026-01-02", "가게점"}})}));
        clickRider(screen, 0);
        QCOMPARE(m_setup->server.requestFields("CS07_36_V01", "VAL"), QStringList{"W가기사" + gsSep});
        QCOMPARE(column(screen->cxGridWkLimitWkST, "WLS_ST_NAME"), QStringList({"가게점", "하나점"}));
        // Status "2" of S2 gives the first text and "1" of S1 the second.
        QCOMPARE(column(screen->cxGridWkLimitWkST, "WLS_RSTR_STATUS"), QStringList({"제한변경", "경고변경"}));
        // Counts that are not numbers show 1.
        QCOMPARE(column(screen->cxGridWkLimitWkST, "WLS_WARN_CNT"), QStringList({"2", "1"}));
        // S1 has the counts "x" and "3", S2 has "2" and an empty one. In shown order, S2 before
        // S1, the warnings read 2 and 1 and the restrictions 1 and 3.
        QCOMPARE(column(screen->cxGridWkLimitWkST, "WLS_RSTS_CNT"), QStringList({"1", "3"}));

        // A branch without master store changes nothing.
        screen->cbPeopleWkLimitBR->setValue("B02");
        // Still just the request of the search click. The rider tab differs here: it does send a
        // request for such a branch, with an empty store.
        QCOMPARE(m_setup->server.requestFields(kReq, "VAL").size(), 1);
        QCOMPARE(screen->cxGridWkLimitWKList->recordCount(), 2);
        // Reloading the riders leaves the stores of the rider shown.
        screen->cbPeopleWkLimitBR->setValue("B01");
        // Going back to a branch with a master store reloads the riders without a click.
        QCOMPARE(m_setup->server.requestFields(kReq, "VAL").size(), 2);
        QCOMPARE(screen->cxGridWkLimitWkST->recordCount(), 2);
        QCOMPARE(screen->FPPL_WK_LIMIT_WK_CODE, QStringLiteral("W가기사"));
    }

    void storeLimitFailures()
    {
        auto *screen = new TFRM_PEOPLE_NEW;
        FRM_PEOPLE_NEW = screen;
        screen->btnPeopleWkLimitSearch->click();
        // The first page is good and the second refused: the refusal is reported with its text,
        // and the store from the first page stays.
        m_setup->server.setReply("CS07_36_V01", FakeServiceServer::pages({staff_testing::columnPage({{"", "S1", "1", "1", "1", "", "하나점"}}),
                                                                          staff_testing::columnPage({}, "-9")}));
        clickRider(screen, 0);
        QCOMPARE(messages().texts(), QStringList{gLanText[0] + "\r\n" + "bad"});
        QCOMPARE(screen->cxGridWkLimitWkST->recordCount(), 1);
        // Emptied so that the check below sees only what the next click adds.
        messages().clear();
        // No reply is only logged.
        FakeReply broken;
        broken.fault = FakeReply::Fault::CloseMidFrame;
        broken.frames = FakeServiceServer::pages({staff_testing::columnPage({})});
        m_setup->server.setReply("CS07_36_V01", broken);
        clickRider(screen, 1);
        QVERIFY(channel_testing::dailyLog().contains("CS07_36_V01 ERR[NO RESULT]"));
        QVERIFY(messages().texts().isEmpty());
        // The store of the rider clicked before is gone, so it cannot be taken for one of the new
        // rider. The rider list, in contrast, keeps its rows when no reply comes.
        QCOMPARE(screen->cxGridWkLimitWkST->recordCount(), 0);
    }
};

// The moc file is included at the end because the Q_OBJECT classes are defined in this source file
// and not in a header.
QORVORT_TEST(TestPeopleScreen)
QORVORT_TEST(TestDispatchLimitTab)
#include "tst_people.moc"
