// The statistics screen: each store's calls of one distributor over a period.
#include <QFile>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <unistd.h>

#include "foundation/Clock.h"
#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "staff/StaffTestKit.h"
#include "staff/STATISTICSU.h"
#include "support/ChannelTestKit.h"
#include "support/FakeFileDialogs.h"
#include "support/FakePlatform.h"
#include "support/FakeServiceServer.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/XlsxRead.h"
#include "widgets/DateEdit.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"

using testing_support::messages;

namespace {

// Runs the statistics screen against a fake service with canned replies and a fixed clock, so
// dates, requests and texts can be compared exactly. init sets up the service, the date, the
// distributors, the master flag and a good reply; a test changes what it needs, opens the screen
// and searches. Distributors, flag and date have to be set before open(), since the screen's first
// state is checked against them. A reply can be exchanged between two searches.
const QString kCallReq = QStringLiteral("CS02_01_V01");
// The default period follows from this date: 2026-03-01 to 2026-03-20.
const QDate kToday(2026, 3, 20);

// Head office H01 with the distributors B01 and B02, and B03 marked deleted.
void resetBranches()
{
    gHdList.clear();
    THD_LIST hd;
    hd.HD_CODE = QStringLiteral("H01");
    hd.DATA_STATUS = QStringLiteral("1");
    for (const auto &[code, name, status] :
         {std::tuple{"B01", "일총판", "1"}, std::tuple{"B02", "이총판", "1"}, std::tuple{"B03", "폐총판", "0"}}) {
        TBR_LIST br;
        br.HD_CODE = QStringLiteral("H01");
        br.BR_CODE = QString::fromLatin1(code);
        br.BR_Name = QString::fromUtf8(name);
        br.DATA_STATUS = QString::fromLatin1(status);
        hd.BR_LIST.append(br);
        // The codes are kept twice, in BR_LIST and in SL_BRLIST, so both have to be filled alike.
        hd.SL_BRLIST.append(QString::fromLatin1(code));
    }
    // append stores a copy, so the head office must be complete by now; a distributor added to hd
    // later would not reach the list.
    gHdList.append(hd);
    gslHdCode = QStringList{QStringLiteral("H01")};
}

// C_1 store, C_2..C_4 counts, C_5 fee kind, C_6 and C_7 amounts.
QList<FakeFrame> callsReply(const QList<QStringList> &rows)
{
    // The columns count from zero: C_0 is the store code, so in the first sample row C_2 is
    // 3000000000 and C_5 is fee kind 1.
    const QJsonObject page = channel_testing::replyPage("1", QString(), channel_testing::columnObjectRows(rows));
    return FakeServiceServer::pages({staff_testing::json(page)});
}

// The odd values are edge cases: a count past 32 bits, "x" where a number belongs, and fee kind 7,
// which has no text. S2 and S3 share a part of their names for the result filter.
const QList<QStringList> kStores{{"S1", "샘플치킨", "3000000000", "4", "x", "1", "300000", "0"},
                                 {"S2", "샘플피자", "12", "0", "1", "2", "0", "1500"},
                                 {"S3", "피자나라", "1", "1", "1", "7", "0", "0"}};

// Reads through the view's model, so the texts come formatted and rows hidden by a filter are left
// out. The column is found by name, which keeps the tests independent of column order.
QStringList shownColumn(const GridView *grid, const char *column)
{
    QStringList out;
    for (int row = 0; row < grid->rowCountShown(); ++row)
        out << grid->model()->index(row, grid->columnIndex(column)).data().toString();
    return out;
}

} // namespace

class TestStatistics : public QObject
{
    Q_OBJECT
    channel_testing::ServiceSetup *m_setup = nullptr;

    // The screen is held by the global pointer and deleted in cleanup, so a test opens one screen
    // and does not delete it.
    TFRM_STATISTICS *open()
    {
        FRM_STATISTICS = new TFRM_STATISTICS;
        return FRM_STATISTICS;
    }
    // Presses "조회" and checks that it is up again however the search ended.
    static void search(TFRM_STATISTICS *screen) { staff_testing::press(screen->btnSttStoreCallSearch); }

private slots:
    void init()
    {
        m_setup = channel_testing::newConnectedService();
        QVERIFY(m_setup);
        // The clock has to stand still before a screen is built, because its period starts from
        // today's date.
        Clock::setFixed(QDateTime(kToday, QTime(12, 0)));
        resetBranches();
        gUserInfo.HDBR_MASTER_YN = true;
        m_setup->server.setReply(kCallReq, callsReply(kStores));
    }
    void cleanup()
    {
        // The screen goes first, while the service it was opened on still exists.
        delete FRM_STATISTICS;
        delete m_setup;
        m_setup = nullptr;
        Clock::reset();
        gHdList.clear();
        gslHdCode.clear();
        gUserInfo.HDBR_MASTER_YN = false;
    }

    void feeText_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("c6");
        QTest::addColumn<QString>("c7");
        QTest::addColumn<QString>("text");
        // The amount that the kind does not use is filled as well, here 9, so taking C_7 in place
        // of C_6 would give another text.
        QTest::newRow("monthly") << "1" << "300000" << "9" << "월정액:300,000원";
        QTest::newRow("monthly, not a number") << "1" << "abc" << "9" << "월정액:0원";
        QTest::newRow("split in advance") << "2" << "9" << "1500" << "선분할:1,500원/건";
        QTest::newRow("by order count") << "3" << "300000" << "1500" << "주문건수별";
        QTest::newRow("daily, past 32 bits") << "4" << "3000000000" << "" << "일차감:3,000,000,000원";
        QTest::newRow("other kind") << "5" << "300000" << "1500" << "";
        QTest::newRow("no kind") << "" << "300000" << "1500" << "";
    }
    void feeText()
    {
        QFETCH(QString, kind);
        QFETCH(QString, c6);
        QFETCH(QString, c7);
        QFETCH(QString, text);
        QCOMPARE(func_SttFeeText(kind, c6, c7), text);
    }

    void creation_data()
    {
        QTest::addColumn<bool>("master");
        QTest::newRow("master") << true;
        QTest::newRow("not master") << false;
    }
    void creation()
    {
        QFETCH(bool, master);
        gUserInfo.HDBR_MASTER_YN = master;
        TFRM_STATISTICS *screen = open();
        // B03 is in the list with status 0 and must not be offered; the first of the others is
        // chosen.
        QCOMPARE(screen->cbSttStoreCall->items(),
                 QList<ImageCombo::Item>({{"B01", "일총판"}, {"B02", "이총판"}}));
        QCOMPARE(screen->cbSttStoreCall->value(), QStringLiteral("B01"));
        QCOMPARE(screen->dtSttCallFrom->date(), QDate(2026, 3, 1));
        QCOMPARE(screen->dtSttCallTo->date(), kToday);
        QCOMPARE(screen->cxButton8->isEnabled(), master);
        // Opening the screen sends nothing, so the first request a test sees comes from its own
        // search.
        QVERIFY(m_setup->server.requests().isEmpty());
    }

    void searchChecks_data()
    {
        QTest::addColumn<bool>("branch");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("message");
        QTest::newRow("default period") << true << QDate(2026, 3, 1) << kToday << "";
        QTest::newRow("no distributor") << false << QDate(2026, 3, 1) << kToday << "선택된 총판이 없습니다.";
        // The limit is a calendar month: 2026-02-20 to 2026-03-20 is refused, while 2026-02-21 to
        // 2026-03-20 passes.
        QTest::newRow("one month") << true << kToday.addMonths(-1) << kToday << "조회기간은 1개월입니다.";
        // Only 28 days lie between these dates, so a limit counted as 30 days would let them
        // through.
        QTest::newRow("1st to the next 1st") << true << QDate(2026, 2, 1) << QDate(2026, 3, 1) << "조회기간은 1개월입니다.";
        QTest::newRow("a day less than a month") << true << kToday.addMonths(-1).addDays(1) << kToday << "";
        QTest::newRow("start after end") << true << kToday << kToday.addDays(-1) << "시작일자가 종료일자보다 큽니다.";
    }
    void searchChecks()
    {
        QFETCH(bool, branch);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, message);
        // The combo is filled when the screen is built, so the list has to be emptied before
        // open().
        if (!branch)
            gHdList.clear();
        TFRM_STATISTICS *screen = open();
        screen->dtSttCallFrom->setDate(from);
        screen->dtSttCallTo->setDate(to);
        search(screen);
        QCOMPARE(messages().texts(), message.isEmpty() ? QStringList() : QStringList{message});
        const QStringList sent = m_setup->server.requestFields(kCallReq, "VAL");
        // A refused period must stop before the request goes out; a message alone is not enough.
        QCOMPARE(sent.size(), message.isEmpty() ? 1 : 0);
        // The fields are joined with a separator after the last one too: B01, 20260301 and
        // 20260320, each followed by gsSep.
        if (message.isEmpty())
            QCOMPARE(sent.first(), "B01" + gsSep + from.toString("yyyyMMdd") + gsSep + to.toString("yyyyMMdd") + gsSep);
    }

    void rowsAndResultFilter()
    {
        TFRM_STATISTICS *screen = open();
        // Picks the second distributor, so the name checked at the end has to follow the choice
        // and not the first entry.
        screen->cbSttStoreCall->setValue(QStringLiteral("B02"));
        search(screen);
        QCOMPARE(m_setup->server.requests().first().value("CALLTYPE").toString(), QStringLiteral("ADM1"));
        const GridView *grid = screen->cxGridSttWorkGroupCallCnt;
        // The reply carries no date; the searched period is written into all three rows.
        QCOMPARE(shownColumn(grid, "SWGC_DATE"), QStringList(3, "2026-03-01~2026-03-20"));
        QCOMPARE(shownColumn(grid, "SWGC_CALL_ALL_CNT"), QStringList({"3,000,000,000", "12", "1"}));
        // The "x" of the first store is shown as 0 and does not spoil the row.
        QCOMPARE(shownColumn(grid, "SWGC_CALL_MYGRP"), QStringList({"0", "1", "1"}));
        QCOMPARE(shownColumn(grid, "SWGC_ST_MAINTANCE_AMT"), QStringList({"월정액:300,000원", "선분할:1,500원/건", ""}));
        // The result filter keeps the stores whose name holds the text.
        screen->edtSttCallStoreSearch->setText(QStringLiteral(" 피자 "));
        screen->btnSttStoreCallSTSearch->click();
        QCOMPARE(shownColumn(grid, "SWGC_ST_NAME"), QStringList({"샘플피자", "피자나라"}));
        // and holds for the next search.
        search(screen);
        // Three stores arrive again, but the filter text still holds back the first one.
        QCOMPARE(grid->rowCountShown(), 2);
        screen->edtSttCallStoreSearch->clear();
        screen->btnSttStoreCallSTSearch->click();
        QCOMPARE(grid->rowCountShown(), 3);
        // Distributor and period of the last search; the export suggests this text as its file
        // name.
        QCOMPARE(screen->FSEARCH_ST_CALL_CNT, QStringLiteral("이총판_가맹점별콜통계_20260301_20260320"));
    }

    void failedSearches()
    {
        TFRM_STATISTICS *screen = open();
        // A good search first, so that there are three rows to lose.
        search(screen);
        FakeReply broken;
        broken.fault = FakeReply::Fault::CloseMidFrame;
        // The page itself is empty and the connection closes in the middle of it, so rows cleared
        // or replaced too early would leave a count of 0.
        broken.frames = callsReply({});
        m_setup->server.setReply(kCallReq, broken);
        search(screen);
        // No reply: told, and the rows stay.
        QCOMPARE(messages().texts(), QStringList{gLanText[43]});
        QCOMPARE(screen->cxGridSttWorkGroupCallCnt->recordCount(), 3);
        QVERIFY(channel_testing::dailyLog().contains(kCallReq + " ERR[NO RESULT]"));
    }

    void failedPageIsLoggedAndSearchComesBack()
    {
        TFRM_STATISTICS *screen = open();
        const QJsonObject good = channel_testing::replyPage("1", QString(), channel_testing::columnObjectRows(kStores));
        const QJsonObject failed = channel_testing::replyPage("-3", QString(), {});
        // The good page comes first, so the failure arrives after rows have already been received.
        // Unlike a broken connection, it is logged without a message to the user.
        m_setup->server.setReply(kCallReq, FakeServiceServer::pages({staff_testing::json(good),
                                                                     staff_testing::json(failed)}));
        search(screen);
        QVERIFY(channel_testing::dailyLog().contains(kCallReq + " is Fail -3:bad"));
        QVERIFY(screen->btnSttStoreCallSearch->isEnabled());
        QVERIFY(messages().texts().isEmpty());
    }

    void exportOverwrites()
    {
        TFRM_STATISTICS *screen = open();
        FakeFileDialogs &dialogs = testing_support::fakeFileDialogs();
        const QString path = testing_support::programDir() + "calls.xlsx";
        dialogs.saveAnswer = path;
        screen->cxButton8->click();
        QCOMPARE(messages().texts(), QStringList{"조회된 데이터가 없습니다."});
        // Without rows the export ends before the file dialog, so no name has been suggested yet.
        QVERIFY(dialogs.suggested.isEmpty());
        search(screen);
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        // A second name of the same file: it shows the export only when the
        // file is written over where it is, not deleted and made anew.
        const QString otherName = testing_support::programDir() + "calls-link.xlsx";
        // link fails when the second name already exists, so calls-link.xlsx must not be left over
        // in the program directory.
        QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(otherName).constData()), 0);
        screen->cxButton8->click();
        QVERIFY(testing_support::readXlsx(otherName).ok);
        // Exactly one suggestion: the click before the search added none.
        QCOMPARE(dialogs.suggested, QStringList{"일총판_가맹점별콜통계_20260301_20260320.xlsx"});
        const auto sheet = testing_support::readXlsx(path);
        QVERIFY(sheet.ok);
        // One header row and the three stores; rows and columns of the sheet count from 1.
        QCOMPARE(sheet.rowCount, 4);
        QCOMPARE(sheet.cell(1, 3).text, QStringLiteral("배달대행완료건수"));
        // The count has to be a number in the sheet, not the grid's text with its commas. It is
        // read as a double, which holds 3,000,000,000 exactly.
        QVERIFY(sheet.cell(2, 3).number);
        QCOMPARE(qint64(sheet.cell(2, 3).text.toDouble()), 3000000000LL);
        QCOMPARE(sheet.cell(3, 6).text, QStringLiteral("선분할:1,500원/건"));
    }
};

QORVORT_TEST(TestStatistics)
#include "tst_statistics.moc"
