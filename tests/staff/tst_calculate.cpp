/*
 * Drives the TFRM_CALCULATE screen against a fake service server and checks what it sends, shows,
 * reports and exports. Each test runs between init(), which sets up the server, a fixed clock and
 * a default user in gUserInfo, and cleanup(), which undoes them. A test sets the user and the
 * replies, calls open(), presses buttons, then reads back the requests the server received, the
 * messages shown and the grid contents. The user must be set before open(), because the screen
 * fixes its labels, tabs, columns and first requests at creation. The export tests carry on to the
 * written workbook and read it back in several ways.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "foundation/Clock.h"
#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "staff/StaffTestKit.h"
#include "staff/CALCULATEU.h"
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

using testing_support::messages;

using staff_testing::json;
using staff_testing::press;

namespace {

const QString kGroupReq = QStringLiteral("CS04_05_V02");
const QString kCashReq = QStringLiteral("CS04_01_V04");
const QString kFeeReq = QStringLiteral("CS04_04_V01");
// The day every expected date is worked out from; init() fixes the clock to noon of it. One month
// back is 2026-02-20, only 28 days away, so the one-month limit of the fee search is tested as a
// calendar month and not as 30 days.
const QDate kToday(2026, 3, 20);

// Two groups: "A" with codes 10 and 11, "B" with code 20.
QList<FakeFrame> groupReply()
{
    QJsonObject o = channel_testing::replyPage(
        "1", QString(), channel_testing::columnObjectRows({{"1", "", "", "가분류"}, {"2", "", "", "나분류"}}));
    // Pairs of group number and code, tied to the first list by its leading value. Group 9 is not
    // in that list, so code 30 belongs to no shown group and must not reach the screen's code
    // list.
    o.insert("OUT_ROW2", channel_testing::columnObjectRows({{"1", "10"}, {"1", "11"}, {"2", "20"}, {"9", "30"}}));
    return FakeServiceServer::pages({json(o)});
}

// One entry of the cash reply, its fields in the order the service sends them. The third and
// fourth end up in one grid column, as "[충전]메모1", so the amount is the fifth field here but the
// fourth column of the grid and of the exported sheet.
QStringList cashRow(const QString &seq, const QString &amount, const QString &code)
{
    return {seq, "2026-03-19 10:00", "충전", "메모" + seq, amount, "4000000000", "12", "O" + seq, code};
}

// One reply page of cash rows. The code "1" marks a page that succeeded;
// failedSearchLeavesNoEarlierRow() passes "0" to have a page refused.
QString cashPage(const QList<QStringList> &rows, const QString &code = QStringLiteral("1"))
{
    return json(channel_testing::replyPage(code, QString(), channel_testing::fieldTextRows(rows)));
}

} // namespace

class TestCalculateScreen : public QObject
{
    Q_OBJECT
    channel_testing::ServiceSetup *m_setup = nullptr;

    // Creates the screen in the global FRM_CALCULATE, which the helpers below read and cleanup()
    // deletes. Creation already sends requests, so whatever the test changes in gUserInfo or in
    // the group reply has to be in place before this call.
    TFRM_CALCULATE *open()
    {
        FRM_CALCULATE = new TFRM_CALCULATE;
        return FRM_CALCULATE;
    }
    // The cash history of three entries (the last in no group, so not shown)
    // listed and exported by "엑셀"; the written path.
    QString exportCashHistory()
    {
        cashReply({cashRow("1", "3000000000", "10"), cashRow("2", "-5", "10"), cashRow("3", "7", "99")});
        TFRM_CALCULATE *screen = open();
        press(screen->CBT_SEARCH0);
        const QString path = testing_support::programDir() + "cash.xlsx";
        testing_support::fakeFileDialogs().saveAnswer = path;
        screen->CBT_EXCEL0->click();
        return path;
    }
    // The entry numbers in the order the grid displays them. rowRecord() turns a displayed row
    // into its record, since the model keeps the order of the reply while the grid sorts and
    // filters.
    QStringList shownSeqs() const
    {
        QStringList seqs;
        const GridView *grid = FRM_CALCULATE->CTV_CASH_VIEW;
        for (int row = 0; row < grid->rowCountShown(); ++row)
            seqs << grid->gridModel()->value(grid->rowRecord(row), "CAV_SEQ").toString();
        return seqs;
    }
    // Sets a single successful page as the answer to cash searches. It stays in force for later
    // searches until another reply is set.
    void cashReply(const QList<QStringList> &rows)
    {
        m_setup->server.setReply(kCashReq, FakeServiceServer::pages({cashPage(rows)}));
    }
    // Ticks or unticks a group by its record, translated to the row where it is displayed. Record
    // 0 is the group with codes 10 and 11, record 1 the one with code 20.
    void tick(int record, bool on)
    {
        GridView *grid = FRM_CALCULATE->cxGridCalcCashGrpList;
        const QModelIndex i = grid->model()->index(grid->recordRow(record), grid->columnIndex("CCG_GRP_CHK"));
        // The value goes in through the check state role, the way a view passes on a click on a
        // check box. A failing QVERIFY here only leaves this helper: the failure is recorded, but
        // the calling test runs on.
        QVERIFY(grid->model()->setData(i, on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole));
    }

private slots:
    void init()
    {
        m_setup = channel_testing::newConnectedService();
        QVERIFY(m_setup);
        // Fixed before the screen exists, since its default dates are taken at creation and later
        // searches compare periods with today.
        Clock::setFixed(QDateTime(kToday, QTime(12, 0)));
        gUserInfo.USER_TYPE_CD = QStringLiteral("5");
        gUserInfo.USER_CODE = QStringLiteral("B000001");
        gUserInfo.GRP_NAME = QStringLiteral("일총판");
        gUserInfo.HDBR_MASTER_YN = true;
        m_setup->server.setReply(kGroupReq, groupReply());
    }
    void cleanup()
    {
        // The screen goes first, while the service it was created against still exists.
        delete FRM_CALCULATE;
        delete m_setup;
        m_setup = nullptr;
        Clock::reset();
        // gUserInfo is global and outlives each test, so the fields a test may have changed are
        // emptied here; otherwise one user's rights would leak into the next test.
        gUserInfo.USER_TYPE_CD = QString();
        gUserInfo.USER_CODE = QString();
        gUserInfo.GRP_NAME = QString();
        gUserInfo.HDBR_MASTER_YN = false;
        gUserInfo.HD = QString();
        gUserInfo.BR = QString();
        gUserInfo.GRP_CASH = QString();
        gUserInfo.CASH_DEPOSIT = QString();
    }

    // One row for each way the user kind shapes the screen. An empty targetKind stands for a kind
    // that asks for no transfer targets, and an empty groupKind is still sent, as an empty first
    // value.
    void creationByUserKind_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("master");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("groupKind");
        QTest::addColumn<QString>("targetKind");
        QTest::newRow("distributor master") << "5" << true << "총판명" << "CB" << "1";
        QTest::newRow("head office") << "7" << false << "제휴본사명" << "CH" << "2";
        QTest::newRow("other") << "3" << false << "제휴본사명" << "" << "";
    }
    void creationByUserKind()
    {
        QFETCH(QString, kind);
        QFETCH(bool, master);
        QFETCH(QString, label);
        QFETCH(QString, groupKind);
        QFETCH(QString, targetKind);
        gUserInfo.USER_TYPE_CD = kind;
        gUserInfo.HDBR_MASTER_YN = master;
        gUserInfo.HD = QStringLiteral("H0001");
        gUserInfo.BR = QStringLiteral("B000001");
        TFRM_CALCULATE *screen = open();
        // Only the first transfer-target list (for a kind that sends pay) and
        // the group list are asked for at creation.
        QCOMPARE(m_setup->server.requestCodes(), targetKind.isEmpty() ? QStringList{kGroupReq}
                                                                      : QStringList({"CS06_02_V01", kGroupReq}));
        if (!targetKind.isEmpty())
            QCOMPARE(m_setup->server.requestFields("CS06_02_V01", "VAL"),
                     QStringList{"H0001" + gsSep + "B000001" + gsSep + targetKind + gsSep});
        // The values of a request travel in one field, each followed by the separator, the last
        // one included. For the distributor master this is "CB", separator, "1", separator.
        QCOMPARE(m_setup->server.requestFields(kGroupReq, "VAL"), QStringList{groupKind + gsSep + "1" + gsSep});
        QCOMPARE(screen->CBT_WITHDRAWAL->isEnabled(), master);
        // This tab needs both conditions: the head office row has a target kind but is no master,
        // so the tab stays hidden there.
        QCOMPARE(screen->CPC_CALCULATE->isTabVisible(3), master && !targetKind.isEmpty());
        QCOMPARE(screen->lbGrpNameCashOut->text(), label);
        QCOMPARE(screen->lbGrpName->text(), label);
        QCOMPARE(screen->CTE_STOCK_NAME->text(), QStringLiteral("일총판"));
        QCOMPARE(screen->CDE_FROM0->date(), kToday.addDays(-6));
        QCOMPARE(screen->CTV_CASH_VIEW->isColumnVisible("CTV_CASH_VIEW_CASH"), master);
        QCOMPARE(screen->CBT_EXCEL0->isEnabled(), master);
        QCOMPARE(screen->btnCashDTExcelSave->isEnabled(), master);
        QCOMPARE(screen->CPC_CALCULATE->isTabVisible(1), master);
        // All groups start out ticked, so the list holds the codes of both. Code 30 is missing
        // because its group 9 was not in the group list.
        QCOMPARE(screen->FSLCHK_GRP_SYCODE, QStringList({"10", "11", "20"}));
    }

    // The limit counts the difference between the two dates: 13 to 20 March is seven days and
    // passes, 12 to 20 March is eight and is refused. The last row starts on the 20th and ends on
    // the 19th.
    void cashPeriod_data()
    {
        QTest::addColumn<int>("fromBack");
        QTest::addColumn<int>("toBack");
        QTest::addColumn<QString>("message");
        QTest::newRow("seven days") << 7 << 0 << "";
        QTest::newRow("eight days") << 8 << 0 << "검색기간은 시작일로부터 최대 7일입니다.";
        QTest::newRow("start after end") << 0 << 1 << "시작일이 클 수 없습니다.";
    }
    void cashPeriod()
    {
        QFETCH(int, fromBack);
        QFETCH(int, toBack);
        QFETCH(QString, message);
        cashReply({});
        TFRM_CALCULATE *screen = open();
        screen->CDE_FROM0->setDate(kToday.addDays(-fromBack));
        screen->CDE_TO0->setDate(kToday.addDays(-toBack));
        press(screen->CBT_SEARCH0);
        QCOMPARE(messages().texts(), message.isEmpty() ? QStringList() : QStringList{message});
        // A refused period must stop before the service is asked, so the request count is checked
        // as well as the message.
        QCOMPARE(m_setup->server.requestFields(kCashReq, "VAL").size(), message.isEmpty() ? 1 : 0);
    }

    void samePastPeriodSentOnce()
    {
        cashReply({cashRow("1", "100", "10")});
        TFRM_CALCULATE *screen = open();
        screen->CDE_FROM0->setDate(kToday.addDays(-3));
        screen->CDE_TO0->setDate(kToday.addDays(-1));
        press(screen->CBT_SEARCH0);
        press(screen->CBT_SEARCH0);
        // Two presses but one request: the period 17 to 19 March ended before today, so its rows
        // are kept and the second press sends nothing.
        QCOMPARE(m_setup->server.requestFields(kCashReq, "VAL"),
                 QStringList{"20260317" + gsSep + "20260319" + gsSep + "5" + gsSep + "B000001" + gsSep});
        QCOMPARE(shownSeqs(), QStringList{"1"});
        // A period ending today is asked again.
        screen->CDE_TO0->setDate(kToday);
        // With today as the end nothing is kept, so both presses go out: one request from before
        // plus two makes three.
        press(screen->CBT_SEARCH0);
        press(screen->CBT_SEARCH0);
        QCOMPARE(m_setup->server.requestFields(kCashReq, "VAL").size(), 3);
    }

    void rowsAndGroupFilter()
    {
        // One row for each case of the filter: a code of group A, a code of group B, no code at
        // all, and code 30, which is in no listed group. The amount "x" also tests text that is
        // not a number.
        cashReply({cashRow("1", "3000000000", "10"), cashRow("2", "-5", "20"), cashRow("3", "x", ""),
                   cashRow("10", "7", "30")});
        TFRM_CALCULATE *screen = open();
        press(screen->CBT_SEARCH0);
        // After the load the list holds no empty code: the row without a code is hidden.
        QCOMPARE(shownSeqs(), QStringList({"2", "1"}));
        const GridModel *m = screen->CTV_CASH_VIEW->gridModel();
        // The model is read by record, in the order of the reply, so record 0 is entry 1 although
        // the grid shows it last. The amount and the balance both exceed 32 bits and must arrive
        // whole.
        QCOMPARE(m->value(0, "CAV_AMT").toLongLong(), 3000000000LL);
        QCOMPARE(m->value(0, "CTV_CASH_VIEW_CASH").toLongLong(), 4000000000LL);
        // An amount that cannot be read as a number becomes 0; the row itself is kept.
        QCOMPARE(m->value(2, "CAV_AMT").toLongLong(), 0);
        QCOMPARE(m->value(0, "CAV_TEXT").toString(), QStringLiteral("[충전]메모1"));
        // No group ticked: no row.
        screen->chkCalcCachGrp->click();
        QVERIFY(!screen->chkCalcCachGrp->isChecked());
        QCOMPARE(shownSeqs(), QStringList());
        // One ticked: its codes and the rows without a code.
        tick(1, true);
        // Ticking by hand rebuilds the list so that it also lets rows without a code through.
        // Entry 3 therefore appears beside entry 2 of code 20, though it was hidden right after
        // the load.
        QCOMPARE(shownSeqs(), QStringList({"3", "2"}));
        // The box for all groups follows the single ones: still off with one of two ticked, and on
        // by itself once the second is ticked.
        QVERIFY(!screen->chkCalcCachGrp->isChecked());
        tick(0, true);
        QVERIFY(screen->chkCalcCachGrp->isChecked());
        QCOMPARE(shownSeqs(), QStringList({"3", "2", "1"}));
    }

    // The reply carries a balance of 4000000000, yet the model must hold 0. Hiding the column
    // alone would leave the figure in the data behind the grid.
    void nonMasterSeesNoBalance()
    {
        gUserInfo.HDBR_MASTER_YN = false;
        cashReply({cashRow("1", "100", "10")});
        TFRM_CALCULATE *screen = open();
        press(screen->CBT_SEARCH0);
        QCOMPARE(screen->CTV_CASH_VIEW->gridModel()->value(0, "CTV_CASH_VIEW_CASH").toLongLong(), 0);
        QVERIFY(!screen->CTV_CASH_VIEW->isColumnVisible("CTV_CASH_VIEW_CASH"));
    }

    // A search that fails after a good one leaves no row or total of the
    // earlier period under the period now typed, and says it failed; a past
    // period that failed is asked again.
    void failedSearchLeavesNoEarlierRow_data()
    {
        QTest::addColumn<bool>("fee"); // 항목별내역, else 캐쉬내역
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("told");
        const QString network = QStringLiteral("인터넷 연결이 원활하지 정보 요청에 실패했습니다.");
        for (const bool fee : {false, true}) {
            const char *name = fee ? "항목별내역" : "캐쉬내역";
            QTest::addRow("%s, unreadable reply", name) << fee << "unreadable" << network;
            QTest::addRow("%s, connection closed", name) << fee << "dropped" << network;
            QTest::addRow("%s, second page refused", name) << fee << "refused" << "실패했습니다.\r\nbad";
        }
    }
    void failedSearchLeavesNoEarlierRow()
    {
        QFETCH(bool, fee);
        QFETCH(QString, fault);
        QFETCH(QString, told);
        // 메세지 자동닫기 on: an information box would close by itself.
        const testing_support::ScopedHook closing(gUserSet.MsgClose, 1);
        const testing_support::ScopedHook closeAfter(gUserSet.MsgTime, 1500);
        const QString req = fee ? kFeeReq : kCashReq;
        // Builds a page with one row for whichever list is under test, so that both go through the
        // same steps. For fees, seq becomes the last digit of the date ("1" gives 20260311) and
        // must be a single digit.
        const auto page = [fee](const QString &seq, const QString &code = QStringLiteral("1")) {
            if (fee)
                return json(channel_testing::replyPage(
                    code, QString(), channel_testing::columnObjectRows({{"2026031" + seq, "1000", "2", "3", "4", "5", "6", "7", "8"}})));
            return cashPage({cashRow(seq, "1000", "10")}, code);
        };
        // A good search first, so that there are rows and a total which the failing one could
        // leave behind.
        m_setup->server.setReply(req, FakeServiceServer::pages({page("1")}));
        TFRM_CALCULATE *screen = open();
        QPushButton *search = fee ? screen->cxButton2 : screen->CBT_SEARCH0;
        GridView *grid = fee ? screen->cxGridCashDetail : screen->CTV_CASH_VIEW;
        DateEdit *from = fee ? screen->dtCashDTFrom : screen->CDE_FROM0;
        DateEdit *to = fee ? screen->dtCashDTTo : screen->CDE_TO0;
        from->setDate(kToday.addDays(-3));
        to->setDate(kToday.addDays(-1));
        press(search);
        QCOMPARE(grid->rowCountShown(), 1);
        if (fee)
            QCOMPARE(grid->footerText("GCD_2"), QStringLiteral("1,000"));
        QVERIFY(messages().texts().isEmpty());

        // Another period, and its reply fails.
        if (fault == QLatin1String("refused"))
            m_setup->server.setReply(req, FakeServiceServer::pages({page("5"), page("6", "0")}));
        else
            m_setup->server.setReply(req, channel_testing::lostReply(fault));
        // Both periods lie wholly before today, the case in which a cash search that succeeded is
        // not sent again. That is what makes the repeat at the end meaningful.
        from->setDate(kToday.addDays(-6));
        to->setDate(kToday.addDays(-4));
        press(search);
        // Counts records and not displayed rows, so rows that are merely filtered out would still
        // fail the test. In the refused case this also covers the first page, which arrived intact
        // before the second was refused.
        QCOMPARE(grid->recordCount(), 0);
        if (fee)
            QCOMPARE(grid->footerText("GCD_2"), QStringLiteral("0"));
        QCOMPARE(messages().texts(), QStringList{told});
        // Where it stays until read: the emptied list alone reads as a period without rows.
        QCOMPARE(messages().shown.constLast().kind, QStringLiteral("E"));
        // No closing time, although the user settings above ask for boxes to close after 1500 ms.
        QCOMPARE(messages().shown.constLast().autoCloseMs, 0);
        // The same past period once more: asked again, not taken as read.
        m_setup->server.setReply(req, FakeServiceServer::pages({page("7")}));
        press(search);
        // Three requests: the good one, the failed one and its repeat. Had the failed period been
        // remembered as read, the count would stay at two.
        QCOMPARE(m_setup->server.requestFields(req, "VAL").size(), 3);
        QCOMPARE(grid->recordCount(), 1);
    }

    // A search button is down while its list loads: a click made meanwhile
    // sends no second request.
    void searchButtonsDownWhileLoading()
    {
        gUserInfo.USER_TYPE_CD = QStringLiteral("7");
        TFRM_CALCULATE *screen = open();
        for (const auto &[request, button] : {std::pair{kCashReq, screen->CBT_SEARCH0}, std::pair{kFeeReq, screen->cxButton2}}) {
            // The reply is held back for 300 ms to leave time for a second click. It has no rows,
            // so the same empty page serves both lists.
            FakeReply slow;
            slow.frames = FakeServiceServer::pages({cashPage({})});
            slow.fault = FakeReply::Fault::Stall;
            slow.stallMs = 300;
            m_setup->server.setReply(request, slow);
            // Queued before the first click, so that it is delivered while the stalled reply is
            // being waited for and meets a disabled button.
            testing_support::queueClick(button);
            button->click();
            QTRY_VERIFY(button->isEnabled());
            // A second request might start only after the button is enabled again, so some time
            // passes before the requests are counted.
            QTest::qWait(50);
            QCOMPARE(m_setup->server.requestFields(request, "VAL").size(), 1);
        }
    }

    void feePeriodAndKind_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("sentKind");
        // Exactly one month, 20 February to 20 March, is already refused; starting on the 21st
        // passes. The cash limit differs, as its seventh day is still allowed.
        QTest::newRow("one month") << "7" << kToday.addMonths(-1) << "검색기간은 시작일로부터 최대 1개월입니다." << "";
        QTest::newRow("a day less") << "7" << kToday.addMonths(-1).addDays(1) << "" << "1";
        QTest::newRow("distributor") << "5" << kToday << "" << "2";
        QTest::newRow("other kind") << "3" << kToday << "조회할 수 없는 사용자 입니다." << "";
        QTest::newRow("start after end") << "5" << kToday.addDays(1) << "시작일이 클 수 없습니다." << "";
    }
    void feePeriodAndKind()
    {
        QFETCH(QString, kind);
        QFETCH(QDate, from);
        QFETCH(QString, message);
        QFETCH(QString, sentKind);
        gUserInfo.USER_TYPE_CD = kind;
        // The first amounts are chosen for the sum: 3000000000 is beyond signed 32 bits, and
        // 2147483648 is one more than the largest such value. The -5 turns the total of the next
        // column negative.
        m_setup->server.setReply(kFeeReq, FakeServiceServer::pages({json(channel_testing::replyPage(
                                              "1", QString(), channel_testing::columnObjectRows(
                                                                  {{"20260319", "3000000000", "2", "3", "4", "5", "6", "7", "8"},
                                                                   {"20260320", "2147483648", "-5", "3", "4", "5", "6", "7", "8"}})))}));
        TFRM_CALCULATE *screen = open();
        screen->dtCashDTFrom->setDate(from);
        press(screen->cxButton2);
        QCOMPARE(messages().texts(), message.isEmpty() ? QStringList() : QStringList{message});
        const QStringList sent = m_setup->server.requestFields(kFeeReq, "VAL");
        QCOMPARE(sent.size(), sentKind.isEmpty() ? 0 : 1);
        if (sentKind.isEmpty())
            return;
        // The user kind is sent translated, "7" as "1" and "5" as "2". The end date is the
        // screen's own default, today, as the test sets only the start.
        QCOMPARE(sent.first(), sentKind + gsSep + "B000001" + gsSep + from.toString("yyyyMMdd") + gsSep + "20260320" + gsSep);
        const GridModel *m = screen->cxGridCashDetail->gridModel();
        QCOMPARE(m->value(0, 0).toString(), QStringLiteral("2026-03-19"));
        QCOMPARE(m->value(0, 1).toLongLong(), 3000000000LL);
        // The footer sums every amount column, exact past 32 bits, with its sign.
        GridView *grid = screen->cxGridCashDetail;
        // The date column has no total, so its footer stays empty instead of showing 0.
        QCOMPARE(grid->footerText("GCD_1"), QString());
        // 3000000000 + 2147483648 = 5147483648. The columns after it give 2 - 5 = -3 and, in the
        // last, 8 + 8 = 16.
        QCOMPARE(grid->footerSum("GCD_2"), 5147483648LL);
        QCOMPARE(grid->footerText("GCD_2"), QStringLiteral("5,147,483,648"));
        QCOMPARE(grid->footerText("GCD_3"), QStringLiteral("-3"));
        QCOMPARE(grid->footerText("GCD_9"), QStringLiteral("16"));
    }

    void exports_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("suggested");
        QTest::newRow("cash") << 0 << "캐쉬내역.xlsx";
        QTest::newRow("fees") << 1 << "항목별내역.xlsx";
    }
    void exports()
    {
        QFETCH(int, tab);
        QFETCH(QString, suggested);
        // The second row has a code in no group, so it is loaded but not shown, and must be
        // missing from the file too.
        cashReply({cashRow("1", "3000000000", "10"), cashRow("2", "5", "99")});
        m_setup->server.setReply(kFeeReq, FakeServiceServer::pages({json(channel_testing::replyPage(
                                              "1", QString(), channel_testing::columnObjectRows(
                                                                  {{"20260319", "3000000000", "2", "3", "4", "5", "6", "7", "8"}})))}));
        TFRM_CALCULATE *screen = open();
        // Both lists are filled whichever tab is tested, so a mix-up between them would show in
        // the amounts or in the suggested name.
        press(screen->CBT_SEARCH0);
        press(screen->cxButton2);
        // The one export button serves both lists and takes the current tab, so the tab has to be
        // chosen before the click.
        screen->CPC_CALCULATE->setCurrentIndex(tab);
        FakeFileDialogs &dialogs = testing_support::fakeFileDialogs();
        // A missing folder is refused.
        dialogs.saveAnswer = testing_support::programDir() + "no/such/x.xlsx";
        screen->CBT_EXCEL0->click();
        QCOMPARE(messages().texts(), QStringList{"저장경로가 잘못되었습니다."});
        QCOMPARE(dialogs.suggested, QStringList{suggested});
        // An existing file is replaced; the name is cleaned.
        const QString path = testing_support::programDir() + "out.xlsx";
        {
            // The inner block closes the file before the export writes to the same path. Its
            // content is no workbook, so a successful read afterwards proves that it was replaced.
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        dialogs.saveAnswer = path;
        screen->CBT_EXCEL0->click();
        const auto sheet = testing_support::readXlsx(path);
        QVERIFY(sheet.ok);
        // Only the shown rows (code 99 is in no group).
        QCOMPARE(sheet.rowCount, 2);
        // Row 1 holds the captions, so the data starts at row 2. The amount is in column 4 of the
        // cash sheet and column 2 of the fee sheet, and must be a number, not text.
        QVERIFY(sheet.cell(2, tab == 0 ? 4 : 2).number);
        QCOMPARE(qint64(sheet.cell(2, tab == 0 ? 4 : 2).text.toDouble()), 3000000000LL);
        // Exactly one process for two clicks: the refused export starts none.
        QCOMPARE(testing_support::fakeProcesses().started.size(), 1);
    }

    // The cash history read from its XML, not through the program's reader:
    // the caption row as strings in the grid's order, the amounts as numbers
    // with their digits (a negative one too) beside their entries' texts.
    void exportedCashXml()
    {
        const auto xml = testing_support::readSheetXml(exportCashHistory());
        QVERIFY2(xml.error.isEmpty(), qPrintable(xml.error));
        QVERIFY(xml.merged.isEmpty());
        // The captions and then the displayed rows, three lines in all, since the entry with code
        // 99 is filtered out. This table counts from 0 while the sheet's cells count from 1, hence
        // the shifts by one below.
        const QList<QStringList> shown = testing_support::gridShownTable(FRM_CALCULATE->CTV_CASH_VIEW);
        QCOMPARE(shown.size(), 3);
        for (int c = 0; c < shown.first().size(); ++c) {
            QVERIFY(xml.cell(1, c + 1).isString());
            QCOMPARE(xml.cell(1, c + 1).text, shown.first().at(c));
        }
        // The cell just past the last caption must be empty, so no hidden or extra column was
        // written.
        QVERIFY(xml.cell(1, int(shown.first().size()) + 1).text.isEmpty());
        // The rows in the grid's order, each entry's number beside its amount.
        const int seq = 1, amount = 4;
        QCOMPARE(shown.first().at(amount - 1), QStringLiteral("금액"));
        for (int row = 2; row <= 3; ++row) {
            QCOMPARE(xml.cell(row, seq).text, shown.at(row - 1).at(seq - 1));
            QVERIFY(xml.cell(row, 2).isString());
            QCOMPARE(xml.cell(row, 2).text, QStringLiteral("2026-03-19 10:00"));
            const auto number = xml.cell(row, amount);
            QVERIFY2(number.isNumber(), qPrintable("t=" + number.type));
            // The entry number picks the expected amount, so an amount that slipped to the other
            // row is caught. The raw text is compared, which rules out grouping marks or an
            // exponent.
            QCOMPARE(number.value, xml.cell(row, seq).text == QLatin1String("1") ? QStringLiteral("3000000000")
                                                                                : QStringLiteral("-5"));
        }
        // Nothing follows the two data rows, so the filtered entry has not slipped in at the end.
        QVERIFY(xml.cell(4, seq).text.isEmpty());
    }

    // LibreOffice reads the cash history as the grid shows it.
    void exportedCashReadByLibreOffice()
    {
        const auto csv = testing_support::readByLibreOffice(exportCashHistory());
        if (!csv.available)
            QSKIP(testing_support::kNoLibreOffice);
        QVERIFY2(csv.error.isEmpty(), qPrintable(csv.error));
        // The helper returns a description of the first mismatch or an empty text, and the
        // description becomes the failure message.
        const QString difference = testing_support::differenceFromGrid(csv.rows, FRM_CALCULATE->CTV_CASH_VIEW);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
};

// The class has Q_OBJECT inside a .cpp file, so the code moc generates for it must be included
// after the class definition; without it the test does not link.
QORVORT_TEST(TestCalculateScreen)
#include "tst_calculate.moc"
