// What the order board feeds the dispatch screens on its tick: the riders of
// a branch (rider list), the control orders with the counts they put on their
// riders, the cash of the user and the stores, and the delivery-group status
// line beside the notice ticker; against a fake service server, with the main
// window and the board created as at the program's start.
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include "foundation/Clock.h"
#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "main/MainU.h"
#include "orders/BoardFeeds.h"
#include "orders/ORDU.h"
#include "OrderFixture.h"
#include "support/ChannelTestKit.h"
#include "support/ProgramForms.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/ImageCombo.h"

using namespace order_testing;
using channel_testing::dailyLogLines;

namespace {

// Request number of the rider list. Both screens' rider feeds send it, so a test tells them apart
// by the branch in the request, not by this number. Orders, control orders and cash share the
// other number, kReq.
const QString kRiders = QStringLiteral("CSDVRY");

// A rider row C_0 .. C_21 of branch B000001, store S0001.
QStringList riderCols(const QString &code, const QString &status, const QString &attend,
                      const QString &lat = QStringLiteral("37.5"), const QString &lon = QStringLiteral("127.0"))
{
    // Columns not set here stay empty: 8 and 12 to 21. riderRecord() fills most of those itself to
    // check how they are read, so a new default here must not hide that test's values.
    QStringList c(22);
    c[0] = code;
    c[1] = QStringLiteral("H0001");
    c[2] = kOwnBranch;
    c[3] = QStringLiteral("S0001");
    c[4] = attend;
    c[5] = status;
    // Columns 6 and 7 are the two sums that riderRecord() expects back as WK_CASH and
    // WK_CASH_DEPOSIT.
    c[6] = QStringLiteral("30000");
    c[7] = QStringLiteral("10000");
    c[9] = lat;
    c[10] = lon;
    // The name is built from the code, so riders made by different calls stay distinguishable in a
    // failure message.
    c[11] = QStringLiteral("기사") + code;
    return c;
}

// "W1:1:0001:37.5:127.0" (code, state, attendance, latitude, longitude; the
// position may be left out) as a rider row.
QStringList riderFromText(const QString &text)
{
    // Empty parts are kept by split(), which the rows rely on: "W4::0001" has an empty state,
    // "W1:1:" an empty attendance, and "W1:3:0001::127.2" an empty latitude with a longitude
    // beside it.
    const QStringList p = text.split(QLatin1Char(':'));
    // Fewer than five parts means that no position was written, so the defaults 37.5 and 127.0 of
    // riderCols() apply. value() gives an empty string for a part left out altogether, where at()
    // would be out of range.
    if (p.size() < 5)
        return riderCols(p.value(0), p.value(1), p.value(2));
    return riderCols(p.at(0), p.at(1), p.at(2), p.at(3), p.at(4));
}

// Takes the rows as ready JSON, so a test can mix in a row that is not a column object;
// riderPage() is the usual way in, for well-formed rows. The stamp is the one the feed should ask
// from next, and a code such as "-9" makes the page a refused one.
QString riderPageOf(const QJsonArray &rows, const QString &stamp, const QString &code = QStringLiteral("1"))
{
    return QString::fromUtf8(
        QJsonDocument(channel_testing::replyPage(code, stamp, rows)).toJson(QJsonDocument::Compact));
}

// Turns column lists into column objects before building the page. An empty list of rows gives a
// good page that brings nothing but its stamp.
QString riderPage(const QList<QStringList> &rows, const QString &stamp, const QString &code = QStringLiteral("1"))
{
    return riderPageOf(channel_testing::columnObjectRows(rows), stamp, code);
}

// Cash rows travel as text joined by gsSep, not as column objects, so they go into the second
// array of the reply page and the first stays empty.
QString cashPage(const QList<QStringList> &rows, const QString &stamp, const QString &code = QStringLiteral("1"))
{
    QJsonArray array;
    for (const QStringList &r : rows)
        array.append(r.join(gsSep));
    return QString::fromUtf8(
        QJsonDocument(channel_testing::replyPage(code, stamp, {}, array)).toJson(QJsonDocument::Compact));
}

// The kind says whose cash the row carries: "3" with a store code ends up in CASH_ST, "2" with a
// branch code in CASH_BR and "1" with a head office code in CASH_HD. The sum is the fourth column;
// the other columns are the same for every row the tests build.
QStringList cashRow(const QString &kind, const QString &code, const QString &cash)
{
    return {kind,
            code,
            QStringLiteral("1"),
            cash,
            QStringLiteral("0"),
            QString(),
            QStringLiteral("0"),
            QStringLiteral("N"),
            QStringLiteral("0"),
            QStringLiteral("101500")};
}

// Puts the pages into one reply, so a single request is answered by all of them in order. The
// tests with a refused second page depend on this: the first page has been applied by the time the
// second one fails.
FakeReply pagesReply(const QStringList &pages)
{
    FakeReply r;
    r.frames = FakeServiceServer::pages(pages);
    return r;
}

// A rider of a screen's feed (the test's riders are all there).
const TWORK_INFO &rider(const TWorkFeed &feed, const QString &code)
{
    // WkCode and WorkInfo run in parallel, so the index of the code is the index of the record. A
    // code that is not in the feed has no valid index for at(); merge the rider first.
    return feed.WorkInfo.at(feed.WkCode.indexOf(code));
}

// A rider's counts and completed sums, and whether he drives (2) or waits (1).
QString riderCounts(const TWORK_INFO &w)
{
    // The order of the ten values is fixed, as the expected strings are written by hand: states
    // 3001, 3003 and 4001, then count and sum for cash, card and other payment, then driving or
    // waiting. "0,0,1,0,0,1,15000,0,0,1" is one completed card order of 15000 on a waiting rider.
    return QStringList{QString::number(w.WK_3001_CNT),       QString::number(w.WK_3003_CNT),
                       QString::number(w.WK_4001_CNT),       QString::number(w.WK_CASH_COMP_CNT),
                       QString::number(w.WK_CASH_COMP_CASH), QString::number(w.WK_CARD_COMP_CNT),
                       QString::number(w.WK_CARD_COMP_CASH), QString::number(w.WK_ETC_COMP_CNT),
                       QString::number(w.WK_ETC_COMP_CASH),  QString::number(w.WK_ATTEND_WORK_WAIT)}
        .join(QLatin1Char(','));
}

QString orderCounts(const TWorkFeed &feed)
{
    // These totals belong to the feed and are kept apart from the riders' own counts, so comparing
    // both shows an order that was moved on one side but not on the other.
    return QStringLiteral("%1,%2,%3").arg(feed.Ord3001).arg(feed.Ord3003).arg(feed.Ord4001);
}

// Every list of the control orders has one entry per order.
void checkParallel(const TWK_CTL_ORD &c)
{
    // The order numbers set the length for the rest. A list that missed an insert or a removal
    // would pair an order with another order's state or amount. A failing QCOMPARE leaves this
    // helper but not the test that called it.
    const qsizetype n = c.SL_ORD_NO.size();
    for (qsizetype size : {c.SL_WK_CODE.size(), c.SL_STATUS_CD.size(), c.SL_PAY_TYPE.size(), c.SL_ORD_AMT.size(),
                           c.SL_EADDR.size(), c.SL_ROW.size(), c.SL_COUNTED.size(), c.SL_COUNTED_AMT.size()})
        QCOMPARE(size, n);
}

} // namespace

// Runs the board's feeds against a fake server. A test scripts the replies, calls one load or a
// whole tick, then checks the requests sent, the stamps kept and the program-wide lists filled. As
// the feeds, stamps and lists are globals, init() sets them up anew and cleanup() puts them back;
// a test that changes another global has to have it restored there too.
class TestBoardFeeds : public QObject
{
    Q_OBJECT
    channel_testing::ServiceSetup *m_setup = nullptr;

    // Gives the VAL text of the requests with this number, in the order the server got them. Its
    // parts are joined by gsSep: the stamp is part 5 in a rider request and part 6 in a kReq
    // request, which is why the tests split at different places.
    QStringList vals(const QString &reqNum) const
    {
        return m_setup->server.requestFields(reqNum, QStringLiteral("VAL"));
    }
    // The board leaves the rider-centred feed to its screen until it exists:
    // as the screen leaves it once it chose the user's branch.
    void openRiderCentredFeed()
    {
        // While this flag is set, the rider list and the control orders of the rider-centred
        // screen ask for nothing. The head office must be filled as well, since an empty one also
        // stops the request.
        FRM_ORD->FB_WK_CONTROL_RESET = false;
        FRM_ORD->FSELECT_WK_CONTROL_HD_CODE = QStringLiteral("H0001");
        FRM_ORD->FSELECT_WK_CONTROL_BR_CODE = kOwnBranch;
    }
    void addRider(TWorkFeed &feed, const QString &code)
    {
        // Merges the row directly, without a request, so neither a stamp nor the server's request
        // list changes. The rider is in state 1 with attendance 0001, which also enters him in the
        // feed's lists of riders read and moved.
        proc_MergeWorkRow(feed, channel_testing::columnObjectRow(riderCols(code, "1", "0001")));
    }
    // One of the two rider feeds, opened: the rider-centred screen's for
    // B000001, or the order-centred one's for the board's branch B000002.
    struct RiderFeed
    {
        // The stamp and the feed are references to the program's globals, so a test can set the
        // old stamp through the struct and see what the load wrote. The feed is const because the
        // rows should arrive through load().
        QString &stamp;
        const TWorkFeed &feed;
        std::function<void()> load;
    };
    RiderFeed openRiderFeed(bool orderCentred)
    {
        // The rider-centred feed is opened in either case, and the board's branch is set in either
        // case. The two branches differ, so a load that took the wrong one would be visible in its
        // request.
        openRiderCentredFeed();
        FRM_ORD->FSELECT_HD_CODE = QStringLiteral("H0001");
        FRM_ORD->FSELECT_BR_CODE = QStringLiteral("B000002");
        // Both arms of each choice are globals, so the references bind to the globals themselves
        // and stay valid after the return.
        return {orderCentred ? gsSyncDvryDateO : gsSyncDvryDate, orderCentred ? gWorkFeedO : gWorkFeed,
                [orderCentred] {
                    // The flag is captured by value, because load runs after openRiderFeed() has
                    // returned.
                    if (orderCentred)
                        FRM_ORD->proc_Dvry_List_O();
                    else
                        FRM_ORD->proc_Dvry_List();
                }};
    }

private slots:
    // The service comes first, as the program's start then finds a connection. The user, the
    // stores and the flags are set after proc_ProgramEntry(), so what the tests see is these
    // values and not something the start left in them.
    void init()
    {
        m_setup = channel_testing::newConnectedService();
        QVERIFY(m_setup);
        proc_ProgramEntry();
        QVERIFY(FRM_ORD);
        // A fixed time keeps what depends on the clock, such as the surcharge of the status line,
        // from changing with the hour of the run. statusLine() sets its own time over this one.
        Clock::setFixed(QDateTime(QDate(2026, 12, 12), QTime(10, 30)));
        gUserInfo.ID = QStringLiteral("sample");
        gUserInfo.USER_TYPE_CD = QStringLiteral("5000");
        gUserInfo.HD = "H0001";
        gUserInfo.BR = kOwnBranch;
        gUserInfo.MULTI_TYPE = "1";
        // For user type 5000 this flag decides whether control orders are kept and screens
        // redrawn. Tests set it to "N" to check that the feeds then hold back.
        gUserInfo.BR_DVRY_YN = QStringLiteral("Y");
        // gStList and gslStCode are parallel: entry 0 is S0001, the store named in riderCols(),
        // and its name and master flag are expected in a new rider's record. S0002 stays unnamed
        // and serves the cash tests.
        gStList = QList<TST_LIST>(2);
        gslStCode = QStringList{QStringLiteral("S0001"), QStringLiteral("S0002")};
        gStList[0].ST_NAME = QStringLiteral("행복치킨");
        gStList[0].BR_MASTER_YN = "Y";
        gbBaseDataReady = true;
        gbConnected = true;
        // Riders and counts live in globals, so those of an earlier test would otherwise be added
        // to the counts expected here.
        gWorkFeed.reset();
        gWorkFeedO.reset();
        gslWkOrdChange.clear();
        gslWkOrdChangeO.clear();
        // The standing answer until a test sets its own: a good page without rows. A tick can then
        // ask for orders or cash that a test does not script and still get a proper reply.
        reply(m_setup->server, {page({}, QStringLiteral("1"))});
    }
    // Takes down in the reverse order of init(): the forms go while the service they talk to still
    // exists, then the service. The clock, the user and the base lists follow, so the next test
    // does not start with them.
    void cleanup()
    {
        testing_support::deleteForms();
        delete m_setup;
        m_setup = nullptr;
        Clock::reset();
        gUserInfo = TUSER_INFO();
        gHdList.clear();
        gslHdCode.clear();
        gStList.clear();
        gslStCode.clear();
        gDvryGrpInfo.clear();
        gbBaseDataReady = false;
    }

    // ---- rider lists ----

    // Each poll is one reply of the rider list, merged into the rider-centred
    // screen's riders; the counters, the positions queued for the map and the
    // position history of W1 after the last poll.
    void riderMerge_data()
    {
        QTest::addColumn<QList<QStringList>>("polls");
        QTest::addColumn<QList<int>>("counters"); // by state 1, 2, 3, 9; by attendance 1 .. 4
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QStringList>("positions");
        QTest::addColumn<QStringList>("w1"); // lat, lon, mark, mark before, lat/lon before, lat/lon before that

        // In the second poll W1 moves from state 1 to 2 and from attendance 1 to 2, so it must be
        // taken off the old counters. State 1 is left with W5 alone and state 2 has W1 and W2. W5
        // has no attendance and counts as 1; W6, with state 4 and attendance 5, is listed but
        // falls in none of the eight counters.
        QTest::newRow("counters by state and attendance")
            << QList<QStringList>{{"W1:1:0001", "W2:2:0002", "W3:3:0003", "W4:9:0004", "W5:1:", "W6:4:0005"},
                                  {"W1:2:0002"}}
            << QList<int>{1, 2, 1, 1, 1, 2, 1, 1} << QStringList{"W1", "W2", "W3", "W4", "W5", "W6"}
            << QStringList{"W1", "W1"} << QStringList{"37.5", "127.0", "H", "S", "37.5", "127.0", "", ""};
        // A state that is not a number, or is empty, is treated like 0. For W1, known from the
        // first poll, the whole second row is dropped: state, attendance and position 37.5, 127.0
        // stay as they were.
        QTest::newRow("a row of state 0 is left out, also for a known rider")
            << QList<QStringList>{{"W1:1:0001"}, {"W1:0:0002:37.6:127.1", "W2:x:0001", "W3:0:0001", "W4::0001"}}
            << QList<int>{1, 0, 0, 0, 1, 0, 0, 0} << QStringList{"W1"} << QStringList{"W1"}
            << QStringList{"37.5", "127.0", "S", "N", "", "", "", ""};
        // A position counts only when both halves are usable: the second poll has longitude 0 and
        // the third an empty latitude. The rest of such a row still applies, so the third poll
        // moves the rider to state 3 while the position stays 37.5, 127.0.
        QTest::newRow("longitude 0 keeps the position and queues nothing")
            << QList<QStringList>{{"W1:1:0001:37.5:127.0"}, {"W1:1:0001:37.6:0"}, {"W1:3:0001::127.2"}}
            << QList<int>{0, 0, 1, 0, 1, 0, 0, 0} << QStringList{"W1"} << QStringList{"W1"}
            << QStringList{"37.5", "127.0", "S", "N", "", "", "", ""};
        // The mark turns to H with state 2, although the attendance is still 0001. That change is
        // queued and pushes the position into the history. The third poll finds H again: the
        // position becomes 37.7, 127.3, but nothing is queued and the history does not move.
        QTest::newRow("S to H is queued once")
            << QList<QStringList>{{"W1:1:0001:37.5:127.0"}, {"W1:2:0001:37.5:127.0"}, {"W1:2:0001:37.7:127.3"}}
            << QList<int>{0, 1, 0, 0, 1, 0, 0, 0} << QStringList{"W1"} << QStringList{"W1", "W1"}
            << QStringList{"37.7", "127.3", "H", "S", "37.5", "127.0", "", ""};
        // Here the H comes from attendance 0002 with state 1. Both changes of mark are queued and
        // both push the history, so after the third poll the two earlier positions are 37.5, 127.0
        // twice: once from S and once from H.
        QTest::newRow("back at work after H")
            << QList<QStringList>{{"W1:1:0001:37.5:127.0"}, {"W1:1:0002:37.5:127.0"}, {"W1:1:0001:37.8:127.4"}}
            << QList<int>{1, 0, 0, 0, 1, 0, 0, 0} << QStringList{"W1"} << QStringList{"W1", "W1", "W1"}
            << QStringList{"37.8", "127.4", "S", "H", "37.5", "127.0", "37.5", "127.0"};
        // The counter takes the missing attendance as 1, but the map does not: the mark stays N
        // and no position is queued, though the position itself is stored.
        QTest::newRow("a new rider without attendance counts as 1")
            << QList<QStringList>{{"W1:1:"}} << QList<int>{1, 0, 0, 0, 1, 0, 0, 0} << QStringList{"W1"} << QStringList{}
            << QStringList{"37.5", "127.0", "N", "N", "", "", "", ""};
        // Three equal polls leave one entry in the queue and an empty history, so a rider who
        // stands still does not fill the lists, however often the tick asks.
        QTest::newRow("an unchanged row changes nothing")
            << QList<QStringList>{{"W1:1:0001"}, {"W1:1:0001"}, {"W1:1:0001"}} << QList<int>{1, 0, 0, 0, 1, 0, 0, 0}
            << QStringList{"W1"} << QStringList{"W1"} << QStringList{"37.5", "127.0", "S", "N", "", "", "", ""};
        // While the mark stays S, a new position is queued and the history shifts by one: 37.7 is
        // current, 37.6 the one before and 37.5 the one before that.
        QTest::newRow("the way of a rider at work")
            << QList<QStringList>{{"W1:3:0001:37.5:127.0"}, {"W1:3:0001:37.6:127.1"}, {"W1:3:0001:37.7:127.2"}}
            << QList<int>{0, 0, 1, 0, 1, 0, 0, 0} << QStringList{"W1"} << QStringList{"W1", "W1", "W1"}
            << QStringList{"37.7", "127.2", "S", "S", "37.6", "127.1", "37.5", "127.0"};
    }
    void riderMerge()
    {
        QFETCH(QList<QStringList>, polls);
        QFETCH(QList<int>, counters);
        QFETCH(QStringList, codes);
        QFETCH(QStringList, positions);
        QFETCH(QStringList, w1);
        openRiderCentredFeed();
        for (int i = 0; i < polls.size(); ++i) {
            QList<QStringList> rows;
            for (const QString &text : polls.at(i))
                rows << riderFromText(text);
            // Poll number i answers with stamp R(i+1), so the stamp kept at the end tells which
            // reply was committed last.
            m_setup->server.queueReply(kRiders, pagesReply({riderPage(rows, QStringLiteral("R%1").arg(i + 1))}));
            FRM_ORD->proc_Dvry_List();
        }
        // Each poll asked from the stamp of the one before.
        QStringList stamps;
        // Part 5 of a rider request is the stamp it asks from. The first must be empty, since
        // nothing has been received yet.
        for (const QString &val : vals(kRiders))
            stamps << val.split(gsSep).value(5);
        QCOMPARE(stamps.size(), polls.size());
        QCOMPARE(stamps.constFirst(), QString());
        QCOMPARE(gsSyncDvryDate, QStringLiteral("R%1").arg(polls.size()));
        QCOMPARE((QList<int>{giWkDataStatus1, giWkDataStatus2, giWkDataStatus3, giWkDataStatus9, giWkAttend1,
                             giWkAttend2, giWkAttend3, giWkAttend4}),
                 counters);
        // Codes are listed in order of arrival and a known rider keeps his place, which is what
        // lets gWorkInfo.at(0) below stand for W1 after several polls.
        QCOMPARE(gslWkCode.list(), codes);
        QCOMPARE(gWorkInfo.size(), codes.size());
        QCOMPARE(gslWkPosition, positions);
        const TWORK_INFO &w = gWorkInfo.at(0);
        QCOMPARE((QStringList{w.WK_LAT_Y, w.WK_LAN_X, w.WK_MAP_MARK, w.WK_MAP_MARK_BEF, w.WK_LAT_Y_B1, w.WK_LAN_X_B1,
                              w.WK_LAT_Y_B2, w.WK_LAN_X_B2}),
                 w1);
        // Nothing of this went to the order-centred screen.
        QVERIFY(gslWkCodeO.isEmpty());
    }

    // A new rider's record: the row's columns, the defaults of the numbers,
    // and the store's name and master flag.
    void riderRecord()
    {
        openRiderCentredFeed();
        // The user's store goes out as part 4 of the request, as the expected VAL text below
        // shows.
        gUserInfo.ST = QStringLiteral("S9");
        // Eight characters on purpose: the list of riders read keeps the full code, while the
        // record's own field cuts it to "W12345". Code that looks a rider up must therefore go by
        // the list and not by the field.
        QStringList c = riderCols(QStringLiteral("W1234567"), "1", "0001");
        c[12] = QStringLiteral("123-45-67890");
        c[13] = QStringLiteral("01011112222");
        c[14] = QStringLiteral("01033334444");
        c[15] = QStringLiteral("Y");
        c[16] = QStringLiteral("300");
        // Text where a number is expected. This, the "km" below and the empty column 18 must not
        // spoil the row; the numbers they leave unread take their defaults, 1 for ONCE_CTH_CNT and
        // 0 for GRADE_CNT and FIND_DVRY_DISTANCE.
        c[17] = QStringLiteral("x");
        c[19] = QStringLiteral("45");
        c[20] = QStringLiteral("3.5");
        c[21] = QStringLiteral("km");
        m_setup->server.setReply(kRiders, pagesReply({riderPage({c}, QStringLiteral("R1"))}));
        FRM_ORD->proc_Dvry_List();
        QCOMPARE(vals(kRiders), QStringList{"sample│5│H0001│B000001│S9││"});
        QCOMPARE(m_setup->server.requestFields(kRiders, QStringLiteral("CALLTYPE")), QStringList{"CMM3"});
        QCOMPARE(gslWkReadInfo.list(), QStringList{"W1234567"});
        const TWORK_INFO &w = gWorkInfo.at(0);
        QCOMPARE(w.WK_CODE.str(), QStringLiteral("W12345")); // the field keeps six characters
        QCOMPARE((QStringList{w.HD_CODE, w.ST_CODE, w.WK_NAME, w.WK_BIZ_NUM, w.WK_AUTH_TEL, w.WK_TEL, w.SHARE_YN,
                              w.NO_SHARE_TIME, w.WK_CASH, w.WK_CASH_DEPOSIT}),
                 (QStringList{"H0001", "S0001", "기사W1234567", "123-45-67890", "01011112222", "01033334444", "Y",
                              "300", "30000", "10000"}));
        QCOMPARE(w.ONCE_CTH_CNT, 1);
        QCOMPARE(w.GRADE_CNT, 0);
        QCOMPARE(w.GRADE_SUM, 45);
        // The 3.5 of column 20 is held as an integer scaled by ten thousand: 3.5 * 10000 = 35000.
        // Four decimals survive that way without floating point.
        QCOMPARE(w.FIND_RANGE, qint64(35000));
        QCOMPARE(w.FIND_DVRY_DISTANCE, qint64(0));
        // Neither value is in the row: they are looked up by store code S0001 in the store list
        // that init() set up.
        QCOMPARE(w.ST_NAME, QStringLiteral("행복치킨"));
        QCOMPARE(w.WK_BR_MASTER_YN.str(), QStringLiteral("Y"));
        QCOMPARE(w.WK_CNT_MSG.str(), QStringLiteral("배:0,출:0"));
        // A rider without orders waits (1). The control orders turn this to 2 while he has an
        // order in state 3001 or 3003.
        QCOMPARE(w.WK_ATTEND_WORK_WAIT, 1);
    }

    // The rider-centred list waits for its screen and its branch; the
    // order-centred one follows the board's own branch, into its own feed.
    void riderListsAskForTheirBranch()
    {
        m_setup->server.setReply(kRiders,
                                 pagesReply({riderPage({riderCols("W1", "1", "0001")}, QStringLiteral("R1"))}));
        // The head office is filled first, so the call below is held back by the screen flag
        // alone. Then the flag is cleared and the head office emptied, to test the other condition
        // by itself.
        FRM_ORD->FSELECT_WK_CONTROL_HD_CODE = QStringLiteral("H0001");
        FRM_ORD->proc_Dvry_List(); // the screen does not exist yet
        FRM_ORD->FB_WK_CONTROL_RESET = false;
        FRM_ORD->FSELECT_WK_CONTROL_HD_CODE.clear();
        FRM_ORD->proc_Dvry_List();   // no head office chosen
        FRM_ORD->proc_Dvry_List_O(); // no branch on the board
        QVERIFY(vals(kRiders).isEmpty());

        FRM_ORD->FSELECT_HD_CODE = QStringLiteral("H0002");
        FRM_ORD->FSELECT_BR_CODE = QStringLiteral("B000009");
        // An old stamp on the order-centred feed must appear in its request and be replaced by the
        // reply's R1, while the rider-centred stamp stays empty.
        gsSyncDvryDateO = QStringLiteral("R0");
        FRM_ORD->proc_Dvry_List_O();
        QCOMPARE(vals(kRiders), QStringList{"sample│5│H0002│B000009││R0│"});
        // The row itself names branch B000001 although B000009 was asked for. The rider is taken
        // all the same: which feed he joins is decided by the request, not by the branch in the
        // row.
        QCOMPARE(gslWkCodeO.list(), QStringList{"W1"});
        QCOMPARE(gsSyncDvryDateO, QStringLiteral("R1"));
        QCOMPARE(giWkDataStatus1O, 1);
        QVERIFY(gslWkCode.isEmpty());
        QVERIFY(gsSyncDvryDate.isEmpty());
    }

    // ---- control orders ----

    // Steps: "order:state:rider:pay:amount[:row]" adds or updates a control
    // order of the rider-centred screen; "consume" is the screen reading (and
    // emptying) its change lists; "rider:W9" a rider list bringing W9.
    void controlOrders_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("riderCode");
        QTest::addColumn<QString>("counts");     // 3001, 3003, 4001, cash n/sum, card n/sum, other n/sum, driving
        QTest::addColumn<QString>("feedCounts"); // 3001, 3003, 4001 of all riders
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QStringList>("orderChanges");
        QTest::addColumn<QString>("row"); // the stored row of O1
        QTest::addColumn<int>("leftOut"); // amounts logged and left out of the sums

        // The order leaves 3001 before it enters 3003, so the rider shows one order and not two.
        // Both steps report the same change, yet the change list holds the pair W1, O1 once.
        QTest::newRow("3001 to 3003 on the same rider")
            << QStringList{"O1:3001:W1:1001:10000", "O1:3003:W1:1001:10000"} << "W1"
            << "0,1,0,0,0,0,0,0,0,2"
            << "0,1,0" << QStringList{"W1", "O1"} << QStringList{"O1"} << "row" << 0;
        // The amount counted before is taken off first: 12000 - 12000 + 15000 = 15000, and the
        // count stays 1. With completed orders alone the rider waits, hence the 1 at the end.
        QTest::newRow("a card amount corrected")
            << QStringList{"O1:4001:W1:1002:12000", "O1:4001:W1:1002:15000"} << "W1"
            << "0,0,1,0,0,1,15000,0,0,1"
            << "0,0,1" << QStringList{"W1", "O1"} << QStringList{"O1"} << "row" << 0;
        // The lists are emptied between the two steps, so anything in them afterwards would come
        // from the second. The new row text replaces A by B without waking the screen.
        QTest::newRow("only the row text changed: stored, not reported")
            << QStringList{"O1:3001:W1:1001:10000:A", "consume", "O1:3001:W1:1001:10000:B"} << "W1"
            << "1,0,0,0,0,0,0,0,0,2"
            << "1,0,0" << QStringList{} << QStringList{} << "B" << 0;
        // The first step finds no W9 to count on. When the rider has arrived, the next change
        // counts the order in its new state 3003, and no 3001 is taken off, which would have left
        // a count of -1.
        QTest::newRow("counted before its rider existed")
            << QStringList{"O1:3001:W9:1001:10000", "rider:W9", "O1:3003:W9:1001:10000"} << "W9"
            << "0,1,0,0,0,0,0,0,0,2"
            << "0,1,0" << QStringList{"W9", "O1"} << QStringList{"O1"} << "row" << 0;
        // The same start, but the order then leaves for a state that is not counted. Nothing had
        // been put on W9, so nothing may be subtracted. The order is still reported as changed,
        // the rider is not.
        QTest::newRow("never counted, never taken off")
            << QStringList{"O1:4001:W9:1002:12000", "rider:W9", "O1:4002:W9:1002:12000"} << "W9"
            << "0,0,0,0,0,0,0,0,0,1"
            << "0,0,0" << QStringList{} << QStringList{"O1"} << "row" << 0;
        // The order comes off W1 and goes onto W2, so the total stays 1. Both riders are reported,
        // each followed by the order, as the screen has to redraw both.
        QTest::newRow("another rider takes the order")
            << QStringList{"O1:3001:W1:1001:10000", "O1:3001:W2:1001:10000"} << "W1"
            << "0,0,0,0,0,0,0,0,0,1"
            << "1,0,0" << QStringList{"W1", "O1", "W2", "O1"} << QStringList{"O1"} << "row" << 0;
        // O1 gives cash 8000 and O2 other payment 5000. The amount x of O3 cannot be read: the
        // order still counts, making two cash orders with a sum of 8000, and one line is logged.
        // O4 in state 3003 makes the rider drive. W1 is reported once, with his first order.
        QTest::newRow("completed by cash and otherwise")
            << QStringList{"O1:4001:W1:1001:8000", "O2:4001:W1:1003:5000", "O3:4001:W1:1001:x", "O4:3003:W1:1001:1"}
            << "W1"
            << "0,1,3,2,8000,0,0,1,5000,2"
            << "0,1,3" << QStringList{"W1", "O1"} << QStringList{"O1", "O2", "O3", "O4"} << "row" << 1;
        // State 4002 is not one of the counted ones, so the order is taken off 3003 and put
        // nowhere. The rider is left without an open order and goes back from driving to waiting.
        QTest::newRow("leaving the counted states")
            << QStringList{"O1:3003:W1:1001:100", "consume", "O1:4002:W1:1001:100"} << "W1"
            << "0,0,0,0,0,0,0,0,0,1"
            << "0,0,0" << QStringList{"W1", "O1"} << QStringList{"O1"} << "row" << 0;
        // An order without a rider changes no count, not even the feed's totals, but it is still
        // listed and reported.
        QTest::newRow("no rider, no count") << QStringList{"O1:3001::1001:100"} << "W1"
                                            << "0,0,0,0,0,0,0,0,0,1"
                                            << "0,0,0" << QStringList{} << QStringList{"O1"} << "row" << 0;
        // 9000 plus the largest 64-bit value does not fit, so the amount of O2 is left out and
        // logged while the order is counted. When O2 comes again with 5000, the amount that was
        // left out must not be subtracted: 9000 + 5000 = 14000.
        QTest::newRow("a sum beyond the range leaves the amount out")
            << QStringList{"O1:4001:W1:1001:9000", "O2:4001:W1:1001:9223372036854775807", "O2:4001:W1:1001:5000"}
            << "W1"
            << "0,0,2,2,14000,0,0,0,0,1"
            << "0,0,2" << QStringList{"W1", "O1"} << QStringList{"O1", "O2"} << "row" << 1;
        // 2^62 + 2^62 is 2^63, one more than a signed 64-bit number holds, so the second amount is
        // left out. Taking O1 off then gives 2^62 - 2^62 = 0, with O2 still counted. Had O2's
        // amount been treated as added, the sum would be wrong from here on.
        QTest::newRow("two amounts of 2^62 on one rider, one taken off")
            << QStringList{"O1:4001:W1:1001:4611686018427387904", "O2:4001:W1:1001:4611686018427387904",
                           "O1:4002:W1:1001:4611686018427387904"}
            << "W1"
            << "0,0,1,1,0,0,0,0,0,1"
            << "0,0,1" << QStringList{"W1", "O1"} << QStringList{"O1", "O2"} << "row" << 1;
        // The lowest 64-bit value has no positive counterpart, so taking it off by adding its
        // negation would overflow. Subtracting works: -2^63 - (-2^63) = 0, then + 1 = 1, and
        // nothing is logged.
        QTest::newRow("the lowest amount taken off again")
            << QStringList{"O1:4001:W1:1002:-9223372036854775808", "O1:4001:W1:1002:1"} << "W1"
            << "0,0,1,0,0,1,1,0,0,1"
            << "0,0,1" << QStringList{"W1", "O1"} << QStringList{"O1"} << "row" << 0;
    }

    void controlOrders()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, riderCode);
        QFETCH(QString, counts);
        QFETCH(QString, feedCounts);
        QFETCH(QStringList, changes);
        QFETCH(QStringList, orderChanges);
        QFETCH(QString, row);
        QFETCH(int, leftOut);
        addRider(gWorkFeed, QStringLiteral("W1"));
        addRider(gWorkFeed, QStringLiteral("W2"));
        // Cleared once the riders are in, so the lines counted at the end come from the steps.
        channel_testing::clearDailyLog();
        for (const QString &step : steps) {
            const QStringList p = step.split(QLatin1Char(':'));
            if (step == QLatin1String("consume")) {
                gslWkChange.clear();
                gslWkOrdChange.clear();
            } else if (p.at(0) == QLatin1String("rider")) {
                addRider(gWorkFeed, p.at(1));
            } else {
                // Without a sixth part the row text is "row", which is why most of the data rows
                // expect that word as the stored text of O1.
                TFRM_ORD::proc_Set_WkControlOrder(p.at(0), p.at(1), p.at(2), p.at(3), p.at(4),
                                                  p.value(5, QStringLiteral("row")));
            }
        }
        QCOMPARE(riderCounts(rider(gWorkFeed, riderCode)), counts);
        QCOMPARE(orderCounts(gWorkFeed), feedCounts);
        QCOMPARE(gslWkChange, changes);
        QCOMPARE(gslWkOrdChange.list(), orderChanges);
        // Looked up by order number, not by position, as several data rows add more orders than
        // O1.
        QCOMPARE(gWkCtlOrd.SL_ROW.value(gWkCtlOrd.SL_ORD_NO.indexOf(QStringLiteral("O1"))), row);
        checkParallel(gWkCtlOrd);
        QVERIFY(gWkCtlOrdO.SL_ORD_NO.isEmpty());
        QCOMPARE(dailyLogLines().filter(QStringLiteral("ORD_AMT LEFT OUT")).size(), qsizetype(leftOut));
    }

    // The order-centred screen's riders also list the orders counted on them,
    // and a new address is a change.
    void orderCentredRiderLists()
    {
        addRider(gWorkFeedO, QStringLiteral("W1"));
        // Sets O1 on W1 with a fixed payment and amount, so the state, the address and the time
        // are what differ between calls.
        const auto set = [](const char *state, const char *addr, const char *time) {
            TFRM_ORD::proc_Set_WkControlOrder_O(
                QStringLiteral("O1"), QString::fromLatin1(state), QStringLiteral("W1"), QStringLiteral("1001"),
                QStringLiteral("10000"), QString::fromUtf8(addr), QString::fromLatin1(time), QStringLiteral("row"));
        };
        // Reads the rider anew at each call and returns his four order lists together. They are
        // parallel, so a change has to reach the same place in each of them.
        const auto lists = [] {
            const TWORK_INFO &w = rider(gWorkFeedO, QStringLiteral("W1"));
            return QList<QStringList>{w.SL_WK_ORD_ORD_NO_O, w.SL_WK_ORD_STATUS_O, w.SL_WK_ORD_EADDR_O,
                                      w.SL_WK_RD_CHG_TM_O};
        };
        set("3001", "역삼동 1", "10:00");
        QCOMPARE(lists(), (QList<QStringList>{{"O1"}, {"3001"}, {"역삼동 1"}, {"10:00"}}));
        // Emptied so that the entry found after the next call is due to the new address alone.
        gslWkOrdChangeO.clear();
        set("3001", "역삼동 2", "10:05");
        QCOMPARE(gslWkOrdChangeO.list(), QStringList{"O1"});
        QCOMPARE(gWkCtlOrdO.SL_EADDR, QStringList{"역삼동 2"});
        // The address and the time are replaced in the existing entry; a second entry for O1 would
        // also raise the count checked below.
        QCOMPARE(lists(), (QList<QStringList>{{"O1"}, {"3001"}, {"역삼동 2"}, {"10:05"}}));
        QCOMPARE(rider(gWorkFeedO, QStringLiteral("W1")).WK_3001_CNT, 1);
        set("4002", "역삼동 2", "10:05");
        // State 4002 takes the order off the rider, so its entry must go from all four lists at
        // once. If one kept it, later orders would be shown with the wrong address or time.
        QCOMPARE(lists(), (QList<QStringList>{{}, {}, {}, {}}));
        QCOMPARE(giWkOrd3001O, 0);
        checkParallel(gWkCtlOrdO);
        QVERIFY(gWkCtlOrd.SL_ORD_NO.isEmpty());

        // Back on the rider after it left, the order is listed once more, as
        // the latest; a change of state moves it behind the others.
        TFRM_ORD::proc_Set_WkControlOrder_O(QStringLiteral("O2"), QStringLiteral("3003"), QStringLiteral("W1"),
                                            QStringLiteral("1001"), QStringLiteral("8000"), QStringLiteral("신사동 9"),
                                            QStringLiteral("10:06"), QStringLiteral("row"));
        set("3001", "역삼동 3", "10:10");
        // O2 was added while O1 was away, so O1 now comes second although its number is lower. The
        // lists follow the order of events, not the order numbers.
        QCOMPARE(lists(), (QList<QStringList>{{"O2", "O1"}, {"3003", "3001"}, {"신사동 9", "역삼동 3"},
                                              {"10:06", "10:10"}}));
        // Going from 3003 to 4001 takes O2 off and adds it again at the end, which puts O1 first.
        TFRM_ORD::proc_Set_WkControlOrder_O(QStringLiteral("O2"), QStringLiteral("4001"), QStringLiteral("W1"),
                                            QStringLiteral("1001"), QStringLiteral("8000"), QStringLiteral("신사동 9"),
                                            QStringLiteral("10:20"), QStringLiteral("row"));
        QCOMPARE(lists(), (QList<QStringList>{{"O1", "O2"}, {"3001", "4001"}, {"역삼동 3", "신사동 9"},
                                              {"10:10", "10:20"}}));
    }

    // The board's refresh hands its live and completed rows to the
    // order-centred screen's control orders, only for a user who dispatches
    // for a branch.
    void refreshFeedsOrderCentredScreen_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("brDvryYn");
        QTest::addColumn<bool>("fed");
        QTest::newRow("delivery branch") << "5000"
                                         << "Y" << true;
        // Type 7000 is fed even with the flag at "N"; the flag matters for type 5000, as the third
        // row shows.
        QTest::newRow("head office") << "7000"
                                     << "N" << true;
        QTest::newRow("branch without deliveries") << "5000"
                                                   << "N" << false;
    }
    void refreshFeedsOrderCentredScreen()
    {
        QFETCH(QString, kind);
        QFETCH(QString, brDvryYn);
        QFETCH(bool, fed);
        gUserInfo.USER_TYPE_CD = kind;
        gUserInfo.BR_DVRY_YN = brDvryYn;
        addRider(gWorkFeedO, QStringLiteral("W1"));
        // The pairs override single fields of a sample order. From what is checked below, field 71
        // is the rider, 51 the time listed on him, 20 the payment type and 16 the amount.
        reply(m_setup->server, {page({orderFields("A1", "3001", {{71, "W1"}, {51, "2026-12-12 09:59:00"}}),
                                      orderFields("C1", "4001", {{71, "W1"}, {20, "1002"}, {16, "12000"}})},
                                     QStringLiteral("4"))});
        FRM_ORD->proc_Load_Order();
        QCOMPARE(gWkCtlOrdO.SL_ORD_NO.list(), fed ? QStringList({"A1", "C1"}) : QStringList());
        if (!fed)
            return;
        const TWORK_INFO &w = rider(gWorkFeedO, QStringLiteral("W1"));
        // A1 is the open order in 3001 and makes the rider drive (2); C1 is the completed one,
        // paid by card with 12000. Both the live and the completed rows have thus been handed on.
        QCOMPARE(riderCounts(w), QStringLiteral("1,0,1,0,0,1,12000,0,0,2"));
        QCOMPARE(w.SL_WK_RD_CHG_TM_O.value(0), QStringLiteral("2026-12-12 09:59:00"));
        // The address is derived from the order's fields by func_OrderDestText(). The expected
        // text is made from the fields without the two overrides, since neither the rider nor the
        // time is part of the destination.
        QCOMPARE(gWkCtlOrdO.SL_EADDR.value(0), func_OrderDestText(TOrderRow{orderFields("A1", "3001"), 91, {}}));
        QCOMPARE(gWkCtlOrdO.SL_ROW.value(0),
                 rowText(orderFields("A1", "3001", {{71, "W1"}, {51, "2026-12-12 09:59:00"}})));
        QVERIFY(gWkCtlOrd.SL_ORD_NO.isEmpty());
    }

    // After a refresh the open order-centred screen redraws what changed;
    // after a failing one, all but its markers.
    void refreshRedrawsOrderCentredScreen()
    {
        QStringList calls;
        // The hooks replace a real screen and just note their calls, in order. They do not empty
        // the change lists, which matters for the third refresh below.
        testing_support::ScopedHook screen(
            gWorkControlScreenO,
            TWorkScreenHooks{[&] { calls << "riders"; },
                             [&](bool start) { calls << QStringLiteral("orders %1").arg(start ? 1 : 0); },
                             [&] { calls << "changes"; },
                             [&] { calls << "markers"; },
                             {}});
        reply(m_setup->server, {page({orderFields("A1", "1001")}, QStringLiteral("4"))});
        FRM_ORD->proc_Load_Order();
        // No rider was read and none moved, so neither "riders" nor "markers" is called. The 0
        // says that the orders are brought up to date and not built from the start.
        QCOMPARE(calls, (QStringList{"orders 0", "changes"}));

        calls.clear();
        addRider(gWorkFeedO, QStringLiteral("W1")); // a new rider at work: read and moved
        reply(m_setup->server, {page({orderFields("A2", "1001")}, QStringLiteral("5"))});
        FRM_ORD->proc_Load_Order();
        QCOMPARE(calls, (QStringList{"riders", "orders 0", "changes", "markers"}));

        calls.clear();
        // Throws while an order is handed to the control orders, so the refresh fails halfway.
        testing_support::ScopedHook failing(gBoardWkControlOrderO,
                                            [](const TOrderRow &, const QString &) { throw std::runtime_error("x"); });
        reply(m_setup->server, {page({orderFields("A3", "1001")}, QStringLiteral("6"))});
        FRM_ORD->proc_Load_Order();
        // "riders" comes again because the noting hook left W1 in the list of riders read. His
        // move is still queued too, so the missing "markers" is due to the failure and not to a
        // lack of moves.
        QCOMPARE(calls, (QStringList{"riders", "orders 0", "changes"}));

        calls.clear();
        // This user does not dispatch for a branch, so the screen is left alone altogether.
        gUserInfo.BR_DVRY_YN = QStringLiteral("N");
        FRM_ORD->proc_Load_Order();
        QVERIFY(calls.isEmpty());
    }

    // Without an order-centred screen nobody reads the change lists: a
    // refresh empties them, so that riders moving all day grow nothing.
    void changeListsEmptiedWithoutScreen()
    {
        addRider(gWorkFeedO, QStringLiteral("W1")); // read and moved
        // Adds a change to the entries that addRider() left, so that each of the lists checked
        // below would hold something if the refresh did not empty it.
        gslWkChangeO << QStringLiteral("W1") << QStringLiteral("A0");
        reply(m_setup->server, {page({orderFields("A1", "1001")}, QStringLiteral("4"))});
        FRM_ORD->proc_Load_Order();
        QVERIFY(gslWkReadInfoO.isEmpty());
        QVERIFY(gslWkPositionO.isEmpty());
        QVERIFY(gslWkChangeO.isEmpty());
        QVERIFY(gslWkOrdChangeO.isEmpty());
        // Emptying concerns the lists of changes. The order itself is kept, so a screen opened
        // later finds it.
        QCOMPARE(gWkCtlOrdO.SL_ORD_NO.list(), QStringList{QStringLiteral("A1")});
    }

    // The rider-centred screen's control orders: the board's request for the
    // screen's branch from its own stamp, then the screen's redraw.
    void workControlFeed()
    {
        openRiderCentredFeed();
        addRider(gWorkFeed, QStringLiteral("W1"));
        QStringList calls;
        testing_support::ScopedHook screen(
            gWorkControlScreen,
            TWorkScreenHooks{[&] { calls << "riders"; },
                             [&](bool start) { calls << QStringLiteral("orders %1").arg(start ? 1 : 0); },
                             [&] { calls << "changes"; },
                             [&] { calls << "markers"; },
                             {}});
        FRM_ORD->gsSyncWorkControlData = QStringLiteral("W0");
        // The number of the second order has spaces around it. It must be stored as "O2", or the
        // same order sent without them would become a second entry.
        reply(m_setup->server, {page({orderFields("O1", "3001", {{71, "W1"}}),
                                      orderFields(" O2 ", "4001", {{71, "W1"}, {20, "1001"}, {16, "9000"}})},
                                     QStringLiteral("W1"))});
        FRM_ORD->proc_Load_WorkControl();
        // Part 3 is the screen's branch, part 6 the old stamp and part 10 "N". Part 10 is "C" in a
        // cash request, which is how tickFeeds() separates the two under one request number.
        QCOMPARE(vals(kReq), QStringList{"sample│5│H0001│B000001││1│W0│1│││N│"});
        QCOMPARE(m_setup->server.requestFields(kReq, QStringLiteral("CALLTYPE")), QStringList{"ADM5"});
        QCOMPARE(FRM_ORD->gsSyncWorkControlData, QStringLiteral("W1"));
        QCOMPARE(gWkCtlOrd.SL_ORD_NO.list(), (QStringList{"O1", "O2"}));
        // O1 is open and makes the rider drive; O2 is completed with 9000 in cash. O2 is found on
        // the rider in spite of its padded number.
        QCOMPARE(riderCounts(rider(gWorkFeed, QStringLiteral("W1"))), QStringLiteral("1,0,1,1,9000,0,0,0,0,2"));
        QCOMPARE(calls, (QStringList{"riders", "orders 0", "changes", "markers"}));

        // A user who does not dispatch: asked all the same, nothing kept, nothing redrawn.
        calls.clear();
        gUserInfo.BR_DVRY_YN = QStringLiteral("N");
        reply(m_setup->server, {page({orderFields("O3", "3001", {{71, "W1"}})}, QStringLiteral("W2"))});
        FRM_ORD->proc_Load_WorkControl();
        QCOMPARE(vals(kReq).size(), 2);
        // Still the two orders from before: O3 was received but not kept.
        QCOMPARE(gWkCtlOrd.SL_ORD_NO.size(), 2);
        QVERIFY(calls.isEmpty());

        // Before the screen exists, nothing is asked.
        FRM_ORD->FB_WK_CONTROL_RESET = true;
        FRM_ORD->proc_Load_WorkControl();
        QCOMPARE(vals(kReq).size(), 2);
    }

    // A row of 88 fields cannot be read: it is logged once, counted and left
    // out; the good rows around it are applied, the stamp moves on, and the
    // next tick asks from the new stamp.
    void workControlUnreadableRowLeftOut()
    {
        openRiderCentredFeed();
        FRM_ORD->FB_WK_CONTROL_RESET_O = true; // the rider-centred feeds only
        FRM_ORD->FCB_SELECT_MNGBR = true;      // and no order refresh
        addRider(gWorkFeed, QStringLiteral("W1"));
        FRM_ORD->gsSyncWorkControlData = QStringLiteral("W0");
        // A standing reply for the rider list, while the control orders get a queued one used
        // once. With the order-centred feed held and the order refresh off, the first kReq request
        // of the tick is the one for control orders.
        m_setup->server.setReply(kRiders, pagesReply({riderPage({}, QStringLiteral("R1"))}));
        m_setup->server.queueReply(kReq, pagesReply({page({orderFields("O1", "3001", {{71, "W1"}}),
                                                           orderFields("O9", "3001", {{71, "W1"}}, 88),
                                                           orderFields("O2", "3003", {{71, "W1"}})},
                                                          QStringLiteral("W1"))}));
        channel_testing::clearDailyLog();
        // The tick counts up to its refresh, and at 2 the next call is the one that asks. Without
        // this the call below would send nothing.
        FRM_ORD->TMR_SEARCH_Tag = 2;
        FRM_ORD->TMR_SEARCHTimer();
        QCOMPARE(gWkCtlOrd.SL_ORD_NO.list(), (QStringList{"O1", "O2"}));
        // O1 in 3001 and O2 in 3003. O9, between them, is missing from the totals as well as from
        // the list.
        QCOMPARE(orderCounts(gWorkFeed), QStringLiteral("1,1,0"));
        QCOMPARE(FRM_ORD->gsSyncWorkControlData, QStringLiteral("W1"));
        const QStringList logged{QStringLiteral("CS01_01_V05 BAD ROW O9")};
        QCOMPARE(dailyLogLines().filter(QStringLiteral("O9")), logged);
        // Found by object name, as the label is part of the status bar and not a member of the
        // main window used here.
        const auto *count = FRM_MAIN->DSB_STATUS->findChild<QLabel *>(QStringLiteral("DSB_STATUS_BAD_ROWS"));
        QVERIFY(count);
        QCOMPARE(count->text(), QStringLiteral("읽지 못한 주문 1건"));

        m_setup->server.clearRequests();
        m_setup->server.queueReply(kReq, pagesReply({page({}, QStringLiteral("W2"))}));
        FRM_ORD->TMR_SEARCH_Tag = 2;
        FRM_ORD->TMR_SEARCHTimer();
        // The first kReq request of the tick is the control orders', and its part 6 must be the
        // stamp of the reply that held the bad row. Asking from W0 again would bring that row back
        // with each tick.
        QCOMPARE(vals(kReq).value(0).split(gsSep).value(6), QStringLiteral("W1"));
        QCOMPARE(FRM_ORD->gsSyncWorkControlData, QStringLiteral("W2"));
        QCOMPARE(dailyLogLines().filter(QStringLiteral("O9")), logged);
        QCOMPARE(orderCounts(gWorkFeed), QStringLiteral("1,1,0"));
    }

    // A rider row that is not a column object cannot be read, on either
    // screen's feed: one log line, the good rows applied, the stamp moves on
    // and the next request asks from it.
    void riderFeedUnreadableRowLeftOut_data() { riderFeedStamp_data(); }
    void riderFeedUnreadableRowLeftOut()
    {
        QFETCH(bool, orderCentred);
        // The bindings are const, but stamp is a reference inside the struct, so the assignment
        // below writes the program's own stamp.
        const auto [stamp, feed, load] = openRiderFeed(orderCentred);
        stamp = QStringLiteral("R0");
        // The middle row is the joined text, a form that other feeds use, where the rider list
        // expects an object. It stands between two good rows to show that reading goes on after
        // it.
        const QJsonArray rows{channel_testing::columnObjectRow(riderCols("W1", "1", "0001")),
                              rowText(riderCols("W9", "1", "0001")),
                              channel_testing::columnObjectRow(riderCols("W2", "1", "0001"))};
        m_setup->server.setReply(kRiders, pagesReply({riderPageOf(rows, QStringLiteral("R1"))}));
        channel_testing::clearDailyLog();
        load();
        QCOMPARE(feed.WkCode.list(), (QStringList{"W1", "W2"}));
        QCOMPARE(stamp, QStringLiteral("R1"));
        // The order-centred feed writes its procedure name before the message and the other one
        // does not, so the log tells which feed met the bad row.
        const QString prefix = orderCentred ? QStringLiteral("proc_Dvry_List_O  ") : QString();
        const QStringList logged{prefix + QStringLiteral("CSDVRY: Step - 3,1, Exception Err rider row is not a column object")};
        QCOMPARE(dailyLogLines().filter(QStringLiteral("Exception Err")), logged);

        // Cleared so that the first request looked at below is the one sent by the second load.
        m_setup->server.clearRequests();
        m_setup->server.setReply(kRiders, pagesReply({riderPage({}, QStringLiteral("R2"))}));
        load();
        QCOMPARE(vals(kRiders).value(0).split(gsSep).value(5), QStringLiteral("R1"));
        QCOMPARE(stamp, QStringLiteral("R2"));
        QCOMPARE(dailyLogLines().filter(QStringLiteral("Exception Err")), logged);
    }

    // The rider feed's own stamp commit, on either screen's feed: a refused
    // second page keeps the stamp (what the first page brought stays), and
    // the next reply, asked from the old stamp, advances it once it is good.
    void riderFeedStamp_data()
    {
        QTest::addColumn<bool>("orderCentred");
        QTest::newRow("rider-centred screen's feed") << false;
        QTest::newRow("order-centred screen's feed") << true;
    }
    void riderFeedStamp()
    {
        QFETCH(bool, orderCentred);
        const auto [stamp, feed, load] = openRiderFeed(orderCentred);
        stamp = QStringLiteral("R0");
        // Both pages carry the new stamp R1, and the second is refused with -9. A feed that
        // committed the stamp page by page would already stand at R1 and would not ask for W2
        // again.
        m_setup->server.setReply(kRiders, pagesReply({riderPage({riderCols("W1", "1", "0001")}, QStringLiteral("R1")),
                                                      riderPage({riderCols("W2", "1", "0001")}, QStringLiteral("R1"),
                                                                QStringLiteral("-9"))}));
        channel_testing::clearDailyLog();
        load();
        QCOMPARE(channel_testing::countLinesStarting(dailyLogLines(), QStringLiteral("CSDVRY is Fail -9")), 1);
        QCOMPARE(stamp, QStringLiteral("R0"));
        QCOMPARE(feed.WkCode.list(), QStringList{"W1"});

        m_setup->server.clearRequests();
        // W1 comes a second time, since the old stamp is asked from again. It is merged into the
        // known rider, so the list ends as W1, W2 without a double.
        m_setup->server.setReply(kRiders, pagesReply({riderPage({riderCols("W1", "1", "0001")}, QStringLiteral("R2")),
                                                      riderPage({riderCols("W2", "1", "0001")}, QStringLiteral("R2"))}));
        load();
        // One request although the reply has two pages: the pages belong together, and no request
        // is sent for the second.
        QCOMPARE(vals(kRiders).size(), 1);
        QCOMPARE(vals(kRiders).value(0).split(gsSep).value(5), QStringLiteral("R0"));
        QCOMPARE(stamp, QStringLiteral("R2"));
        QCOMPARE(feed.WkCode.list(), (QStringList{"W1", "W2"}));
    }

    // The cash feed's own stamp commit: a refused second page keeps the
    // stamp, the next reply is asked from it and advances it once it is good.
    void cashFeedStamp()
    {
        FRM_ORD->gsSyncCashDate = QStringLiteral("C0");
        // The second cash page has no stamp of its own, unlike the rider pages. The new stamp is
        // on the first page and has to be held until the last one has proved good.
        m_setup->server.setReply(kReq, pagesReply({cashPage({cashRow("3", "S0001", "100")}, QStringLiteral("C1")),
                                                   cashPage({cashRow("3", "S0002", "200")}, QString(), "-9")}));
        channel_testing::clearDailyLog();
        FRM_ORD->proc_Load_Cash();
        QCOMPARE(channel_testing::countLinesStarting(dailyLogLines(), QStringLiteral("CS01_01_V05 is Fail -9")), 1);
        QCOMPARE(FRM_ORD->gsSyncCashDate, QStringLiteral("C0"));
        QCOMPARE(gStList.at(0).CASH_ST.str(), QStringLiteral("100"));
        QVERIFY(gStList.at(1).CASH_ST.str().isEmpty());

        m_setup->server.clearRequests();
        // The sum of S0001 differs from the first round, so 150 shows that the repeated row was
        // applied and not skipped as known. The stamp C2 must survive the empty one on the second
        // page.
        m_setup->server.setReply(kReq, pagesReply({cashPage({cashRow("3", "S0001", "150")}, QStringLiteral("C2")),
                                                   cashPage({cashRow("3", "S0002", "200")}, QString())}));
        FRM_ORD->proc_Load_Cash();
        QCOMPARE(vals(kReq).size(), 1);
        QCOMPARE(vals(kReq).value(0).split(gsSep).value(6), QStringLiteral("C0"));
        QCOMPARE(FRM_ORD->gsSyncCashDate, QStringLiteral("C2"));
        QCOMPARE(gStList.at(0).CASH_ST.str(), QStringLiteral("150"));
        QCOMPARE(gStList.at(1).CASH_ST.str(), QStringLiteral("200"));
    }

    // A connection that breaks within a reply must keep the old stamp, leave no waiting state
    // behind and give the controls back to the user.
    void workControlNoReply()
    {
        openRiderCentredFeed();
        FRM_ORD->gsSyncWorkControlData = QStringLiteral("W0");
        FakeReply broken = pagesReply({page({}, QStringLiteral("W1"))});
        broken.fault = FakeReply::Fault::CloseMidFrame;
        m_setup->server.setReply(kReq, broken);
        // Disabled by hand, so that finding it enabled afterwards proves that the load enables it
        // on the failing path too.
        FRM_ORD->cxGroupBox2->setEnabled(false);
        channel_testing::clearDailyLog();
        FRM_ORD->proc_Load_WorkControl();
        QVERIFY(dailyLogLines().contains(QStringLiteral("CS01_01_V05 ERR[NO RESULT]")));
        // The request layer has reconnected: the connection is up, and no wait is marked.
        QVERIFY(gTcpClient->Connected());
        QVERIFY(gbConnected);
        QVERIFY(!FRM_MAIN->TmrSocketConnRetry->isActive());
        QVERIFY(FRM_ORD->cxGroupBox2->isEnabled());
        QCOMPARE(FRM_ORD->gsSyncWorkControlData, QStringLiteral("W0"));
    }

    // ---- the tick: riders, control orders and cash ----

    // Which feeds a tick asks for, in order, by the skip switches: the
    // rider-centred screen's branch is B000001, the board's own B000002.
    void tickFeeds_data()
    {
        QTest::addColumn<bool>("riderCentredOff");
        QTest::addColumn<bool>("orderCentredOff");
        QTest::addColumn<QStringList>("asked");
        // The order of the names counts. A test that queues several kReq replies depends on
        // control orders being asked before orders, and orders before cash.
        QTest::newRow("both screens fed")
            << false << false << QStringList{"riders", "control", "riders O", "orders", "cash"};
        QTest::newRow("no rider-centred screen") << true << false << QStringList{"riders O", "orders", "cash"};
        QTest::newRow("order-centred screen held")
            << false << true << QStringList{"riders", "control", "orders", "cash"};
    }
    void tickFeeds()
    {
        QFETCH(bool, riderCentredOff);
        QFETCH(bool, orderCentredOff);
        QFETCH(QStringList, asked);
        openRiderCentredFeed();
        // Set after openRiderCentredFeed(), which clears this flag.
        FRM_ORD->FB_WK_CONTROL_RESET = riderCentredOff;
        FRM_ORD->FB_WK_CONTROL_RESET_O = orderCentredOff;
        FRM_ORD->FSELECT_HD_CODE = QStringLiteral("H0001");
        FRM_ORD->FSELECT_BR_CODE = QStringLiteral("B000002");
        m_setup->server.setReply(kRiders, pagesReply({riderPage({}, QStringLiteral("R1"))}));
        // Requests sent while init() started the program would otherwise be listed before those of
        // the tick.
        m_setup->server.clearRequests();
        FRM_ORD->TMR_SEARCH_Tag = 2;
        FRM_ORD->TMR_SEARCHTimer();
        QStringList seen;
        for (const QJsonObject &req : m_setup->server.requests()) {
            const QString code = req.value(QStringLiteral("REQNUM")).toString();
            const QStringList val = req.value(QStringLiteral("VAL")).toString().split(gsSep);
            // The two screens ask for different branches, so part 3 is enough to tell whose
            // request it is.
            const bool own = val.value(3) == kOwnBranch;
            if (code == kRiders)
                seen << (own ? "riders" : "riders O");
            else if (code == kReq)
                seen << (val.value(10) == QLatin1String("C") ? "cash" : own ? "control" : "orders");
        }
        QCOMPARE(seen, asked);
    }

    // A refused second page keeps every feed's stamp: the next tick asks from
    // the old stamps, brings the rows again, and counts nothing twice.
    void refusedSecondPageKeepsStamps()
    {
        openRiderCentredFeed();
        FRM_ORD->FCB_SELECT_MNGBR = true; // no order refresh in these ticks
        gUserInfo.USER_CODE = kOwnBranch;
        gsSyncDvryDate = QStringLiteral("R0");
        FRM_ORD->gsSyncWorkControlData = QStringLiteral("W0");
        FRM_ORD->gsSyncCashDate = QStringLiteral("C0");
        m_setup->server.queueReply(kRiders, pagesReply({riderPage({riderCols("W1", "1", "0001")}, QStringLiteral("R1")),
                                                        riderPage({riderCols("W2", "1", "0001")}, QStringLiteral("R1"),
                                                                  QStringLiteral("-9"))}));
        // Two replies are queued under one number and are used in the order of the tick: control
        // orders first, cash second. With the order refresh off, no third request comes between
        // them.
        m_setup->server.queueReply(kReq,
                                   pagesReply({page({orderFields("O1", "3001", {{71, "W1"}})}, QStringLiteral("W1")),
                                               page({orderFields("O2", "3001", {{71, "W1"}})}, QString(), "-9")}));
        m_setup->server.queueReply(kReq, pagesReply({cashPage({cashRow("3", "S0001", "100")}, QStringLiteral("C1")),
                                                     cashPage({cashRow("3", "S0002", "200")}, QString(), "-9")}));
        channel_testing::clearDailyLog();
        FRM_ORD->TMR_SEARCH_Tag = 2;
        FRM_ORD->TMR_SEARCHTimer();
        QCOMPARE(channel_testing::countLinesStarting(dailyLogLines(), QStringLiteral("CSDVRY is Fail -9")), 1);
        // Two lines, one for the control orders and one for the cash, which share the request
        // number in the log.
        QCOMPARE(channel_testing::countLinesStarting(dailyLogLines(), QStringLiteral("CS01_01_V05 is Fail -9")), 2);
        QCOMPARE(gsSyncDvryDate, QStringLiteral("R0"));
        QCOMPARE(FRM_ORD->gsSyncWorkControlData, QStringLiteral("W0"));
        QCOMPARE(FRM_ORD->gsSyncCashDate, QStringLiteral("C0"));
        // What the first pages brought stays.
        QCOMPARE(gslWkCode.list(), QStringList{"W1"});
        QCOMPARE(gWkCtlOrd.SL_ORD_NO.list(), QStringList{"O1"});
        QCOMPARE(gStList.at(0).CASH_ST.str(), QStringLiteral("100"));
        QVERIFY(gStList.at(1).CASH_ST.str().isEmpty());

        // The same rows come again, now with good second pages and with stamps ending in 2, so a
        // stamp committed from the refused round would be recognised by its 1.
        m_setup->server.clearRequests();
        m_setup->server.queueReply(kRiders,
                                   pagesReply({riderPage({riderCols("W1", "1", "0001")}, QStringLiteral("R2")),
                                               riderPage({riderCols("W2", "1", "0001")}, QStringLiteral("R2"))}));
        m_setup->server.queueReply(kReq,
                                   pagesReply({page({orderFields("O1", "3001", {{71, "W1"}})}, QStringLiteral("W2")),
                                               page({orderFields("O2", "3001", {{71, "W1"}})}, QString())}));
        m_setup->server.queueReply(kReq, pagesReply({cashPage({cashRow("3", "S0001", "100")}, QStringLiteral("C2")),
                                                     cashPage({cashRow("3", "S0002", "200")}, QString())}));
        FRM_ORD->TMR_SEARCH_Tag = 2;
        FRM_ORD->TMR_SEARCHTimer();
        QCOMPARE(vals(kRiders).value(0).split(gsSep).value(5), QStringLiteral("R0"));
        const QStringList sent = vals(kReq);
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent.at(0).split(gsSep).value(6), QStringLiteral("W0"));
        QCOMPARE(sent.at(1).split(gsSep).value(6), QStringLiteral("C0"));
        QCOMPARE(gsSyncDvryDate, QStringLiteral("R2"));
        QCOMPARE(FRM_ORD->gsSyncWorkControlData, QStringLiteral("W2"));
        QCOMPARE(FRM_ORD->gsSyncCashDate, QStringLiteral("C2"));
        QCOMPARE(gslWkCode.list(), (QStringList{"W1", "W2"}));
        QCOMPARE(giWkDataStatus1, 2);
        QCOMPARE(gWkCtlOrd.SL_ORD_NO.list(), (QStringList{"O1", "O2"}));
        // O1 was counted on W1 in the first tick and arrives again here. The count is 2, for O1
        // and O2; adding O1 once more would give 3.
        QCOMPARE(rider(gWorkFeed, QStringLiteral("W1")).WK_3001_CNT, 2);
        QCOMPARE(giWkOrd3001, 2);
        QCOMPARE(gStList.at(1).CASH_ST.str(), QStringLiteral("200"));
    }

    // A branch listed under two head offices: its cash row updates the first.
    void cashOfBranchUnderTwoHeadOffices()
    {
        // Fills the branches and their codes side by side, as the place of a code in SL_BRLIST is
        // the place of its record in BR_LIST.
        const auto headOffice = [](const char *code, const QStringList &branches) {
            THD_LIST hd;
            hd.HD_CODE = code;
            for (const QString &b : branches) {
                TBR_LIST br;
                br.BR_CODE = b;
                hd.BR_LIST.append(br);
                hd.SL_BRLIST.append(b);
            }
            return hd;
        };
        gHdList = {headOffice("H0001", {"B000001", "B000002"}), headOffice("H0002", {"B000002"})};
        gslHdCode = QStringList{QStringLiteral("H0001"), QStringLiteral("H0002")};
        // The branch row comes first and the head office row after it, so the second also shows
        // that reading goes on past the doubly listed branch.
        m_setup->server.setReply(
            kReq, pagesReply({cashPage({cashRow("2", "B000002", "800000"), cashRow("1", "H0002", "700000")},
                                       QStringLiteral("C1"))}));
        FRM_ORD->proc_Load_Cash();
        // B000002 is entry 1 of H0001 and entry 0 of H0002. The sum goes to the first place found
        // and the other one stays empty.
        QCOMPARE(gHdList.at(0).BR_LIST.at(1).CASH_BR.str(), QStringLiteral("800000"));
        QVERIFY(gHdList.at(1).BR_LIST.at(0).CASH_BR.str().isEmpty());
        QCOMPARE(gHdList.at(1).CASH_HD.str(), QStringLiteral("700000"));
        QCOMPARE(FRM_ORD->gsSyncCashDate, QStringLiteral("C1"));
    }

    // ---- the board's branch change ----

    // The order-centred screen's feed starts over with the board's branch.
    void branchChangeRestartsOrderCentredFeed()
    {
        gUserInfo.USER_TYPE_CD = QStringLiteral("7000");
        THD_LIST hd;
        hd.HD_CODE = "H0001";
        hd.DATA_STATUS = "1";
        for (const char *code : {"B000001", "B000002"}) {
            TBR_LIST br;
            br.BR_CODE = code;
            hd.BR_LIST.append(br);
            hd.SL_BRLIST.append(QString::fromLatin1(code));
        }
        gHdList = {hd};
        gslHdCode = QStringList{QStringLiteral("H0001")};
        QStringList followed;
        // Just the last hook is set: it is told the branch when the board changes it. The empty
        // ones cover the redraws, which are not under test here.
        testing_support::ScopedHook screen(
            gWorkControlScreenO, TWorkScreenHooks{{}, {}, {}, {}, [&](const QString &br) { followed << br; }});
        // A rider, an order counted on him and a stamp stand for the old branch. What is left of
        // them after the change would be mixed with the riders of the new one.
        addRider(gWorkFeedO, QStringLiteral("W1"));
        TFRM_ORD::proc_Set_WkControlOrder_O("O1", "3001", "W1", "1001", "100", "역삼동", "10:00", "row");
        gsSyncDvryDateO = QStringLiteral("R7");
        m_setup->server.setReply(kRiders,
                                 pagesReply({riderPage({riderCols("W5", "2", "0002")}, QStringLiteral("R1"))}));
        FRM_ORD->cbOrdBr->setItems({{"0", "전체"}, {"B000001", "코르빅 샘플지사"}, {"B000002", "코르빅 동부지사"}});
        // Choosing the branch in the combo is what starts the change; no load is called by the
        // test.
        QVERIFY(FRM_ORD->cbOrdBr->setValue(QStringLiteral("B000002")));
        // Part 5 is empty: the stamp R7 belonged to the old branch. Asked from there, the server
        // would send only later changes and the new branch's list would lack riders.
        QCOMPARE(vals(kRiders).constLast(), QStringLiteral("sample│5│H0001│B000002│││"));
        QCOMPARE(gslWkCodeO.list(), QStringList{"W5"});
        QCOMPARE(gsSyncDvryDateO, QStringLiteral("R1"));
        // W5 arrives in state 2 with attendance 0002, so each of these has one. The zeros show
        // that W1 and the order on him were taken out of the totals as well as out of the lists.
        QCOMPARE((QList<int>{giWkDataStatus1O, giWkDataStatus2O, giWkAttend1O, giWkAttend2O, giWkOrd3001O}),
                 (QList<int>{0, 1, 0, 1, 0}));
        QVERIFY(gWkCtlOrdO.SL_ORD_NO.isEmpty());
        checkParallel(gWkCtlOrdO);
        QVERIFY(gslWkChangeO.isEmpty());
        QCOMPARE(followed.constLast(), QStringLiteral("B000002"));
    }

    // ---- the status line ----

    void statusLine_data()
    {
        QTest::addColumn<QString>("statusType");
        QTest::addColumn<bool>("managed");
        QTest::addColumn<int>("delay");
        QTest::addColumn<QString>("exYn");
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("line");
        // The four numbers are ST_2001, WK_3001, WK_3003 and WK_ATT_CNT of the group built in
        // statusLine(): 2, 3, 1 and 5.
        const QString counts = QStringLiteral("요청:2 배차:3 출발:1 출근:5");
        // 23:30 lies within the surcharge hours, so the missing surcharge text is due to the "N"
        // alone.
        QTest::newRow("running") << "1" << true << 0 << "N"
                                 << "23:30"
                                 << "  " + counts;
        QTest::newRow("outside managed hours") << "1" << false << 0 << "N"
                                               << "10:00"
                                               << "  [영업상태 : 배차불가]";
        // A group that is not running shows a second bracket that one outside its managed hours
        // does not have. In both cases the brackets take the place of the counts.
        QTest::newRow("not running") << "0" << true << 0 << "N"
                                     << "10:00"
                                     << "  [영업상태 : 배차불가][배송원 콜 보기 : 배송원 콜 안보임]";
        QTest::newRow("delayed") << "1" << true << 15 << "N"
                                 << "10:00"
                                 << "  " + counts + " [지연-15분]";
        // The surcharge runs from 2200 to 0600, so its end is the smaller number. A plain test for
        // start <= now < end would fail at any hour; the time must be after the start or before
        // the end. 23:30 meets the first condition, and 05:59 in the next row the second.
        QTest::newRow("surcharge before midnight") << "1" << true << 0 << "Y"
                                                   << "23:30"
                                                   << "  " + counts + " [할증-500원]";
        QTest::newRow("surcharge after midnight") << "1" << true << 0 << "Y"
                                                  << "05:59"
                                                  << "  " + counts + " [할증-500원]";
        // 06:01 and, in the next row, 21:59 lie just outside the two ends, in the one stretch of
        // the day without a surcharge.
        QTest::newRow("surcharge over") << "1" << true << 0 << "Y"
                                        << "06:01"
                                        << "  " + counts;
        QTest::newRow("surcharge not yet") << "1" << true << 0 << "Y"
                                           << "21:59"
                                           << "  " + counts;
        // The parts keep a fixed order: state, delay, surcharge. Delay and surcharge are added
        // even when the group is not running.
        QTest::newRow("all four")
            << "0" << true << 7 << "Y"
            << "00:10"
            << "  [영업상태 : 배차불가][배송원 콜 보기 : 배송원 콜 안보임] [지연-7분] [할증-500원]";
    }
    void statusLine()
    {
        QFETCH(QString, statusType);
        QFETCH(bool, managed);
        QFETCH(int, delay);
        QFETCH(QString, exYn);
        QFETCH(QString, now);
        QFETCH(QString, line);
        Clock::setFixed(QDateTime(QDate(2026, 12, 12), QTime::fromString(now, QStringLiteral("HH:mm"))));
        // A second group stands first in the list, so the line can be right only if the group is
        // chosen by its code and not by its place.
        TDVRY_GRP_INFO other;
        other.DVRY_TYPE_CD = "1002";
        other.STATUS_TYPE = "1";
        TDVRY_GRP_INFO g;
        g.DVRY_TYPE_CD = "1001";
        g.STATUS_TYPE = statusType;
        g.MNG_YN = managed;
        g.ST_2001 = 2;
        g.WK_3001 = 3;
        g.WK_3003 = 1;
        g.WK_ATT_CNT = 5;
        g.DELAY_TIME = delay;
        g.EX_YN = exYn;
        g.EX_CHARGE = "500";
        g.EX_S_TIME = "2200";
        g.EX_E_TIME = "0600";
        gDvryGrpInfo = {other, g};
        // Without notices the ticker has nothing to show, so the strip's visibility below depends
        // on the status line alone.
        FRM_MAIN->gsl_Notice3.clear();
        FRM_ORD->FSELECT_DVRY_TYPE_CD = QStringLiteral("1001");
        FRM_ORD->proc_Dvry_Display();
        QCOMPARE(FRM_ORD->LB_NOTICE->text(), line);
        // The strip shows for the line alone.
        QVERIFY(!FRM_ORD->CLB_DVRY_INFO->isHidden());

        // A group the list does not hold: no line, and no strip without notices.
        FRM_ORD->FSELECT_DVRY_TYPE_CD = QStringLiteral("1009");
        FRM_ORD->proc_Dvry_Display();
        QVERIFY(FRM_ORD->LB_NOTICE->text().isEmpty());
        QVERIFY(FRM_ORD->CLB_DVRY_INFO->isHidden());
    }

    // The strip that comes with the delivery information (or goes with its
    // last line) moves no order of the shown board: a right click aimed at
    // a row a moment before lands on that row.
    void stripComingMovesNoOrder()
    {
        // The board's page in front, as after the start-up load; shown, the
        // main window starts no load of its own that would put the home page
        // in front.
        FRM_MAIN->Tag = 1;
        FRM_MAIN->proc_ShowPage(FRM_ORD, QStringLiteral("FRM_ORD"));
        QWidget *window = FRM_ORD->window();
        window->resize(1366, 740);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(FRM_ORD->CTV_MAIN->isVisible());
        // Showing or hiding a widget posts a layout request, and the positions change when it is
        // delivered. Sending the posted ones first makes the measured top the settled one; without
        // that, a shift could go unnoticed.
        const auto gridTop = [] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            return FRM_ORD->CTV_MAIN->mapTo(FRM_ORD, QPoint(0, 0)).y();
        };
        QVERIFY(FRM_ORD->CLB_DVRY_INFO->isHidden());
        const int before = gridTop();
        // A notice line is the text, the character with code 2 and a number. One line is enough to
        // bring the strip up.
        FRM_MAIN->gsl_Notice3 = {QStringLiteral("첫 공지") + QChar(2) + QStringLiteral("1")};
        FRM_ORD->proc_Dvry_Display();
        QVERIFY(!FRM_ORD->CLB_DVRY_INFO->isHidden());
        QCOMPARE(gridTop(), before);
        FRM_MAIN->gsl_Notice3.clear();
        FRM_ORD->proc_Dvry_Display();
        QVERIFY(FRM_ORD->CLB_DVRY_INFO->isHidden());
        QCOMPARE(gridTop(), before);
    }

    // The ticker is built again only when the notices' text or the main
    // window's flag changed; otherwise it keeps turning where it is.
    void tickerRebuiltOnlyOnChange()
    {
        FRM_MAIN->gsl_Notice3 = {QStringLiteral("첫 공지") + QChar(2) + QStringLiteral("1"),
                                 QStringLiteral("둘째 공지") + QChar(2) + QStringLiteral("2")};
        FRM_MAIN->bNotice2 = false;
        FRM_ORD->proc_Dvry_Display();
        // The line is split at the character with code 2: the text goes to Lines and the number to
        // Numbers, at the same index.
        QCOMPARE(FRM_ORD->dxWheelPicker1Lines, (QStringList{"첫 공지", "둘째 공지"}));
        QCOMPARE(FRM_ORD->dxWheelPicker1Numbers, (QStringList{"1", "2"}));
        FRM_ORD->dxWheelPicker1Index = 1; // turned on by the tick
        FRM_ORD->proc_Dvry_Display();
        // Nothing changed between the two calls, so the position stays. Since the display is
        // refreshed again and again, a rebuild at each call would keep the ticker on its first
        // line.
        QCOMPARE(FRM_ORD->dxWheelPicker1Index, 1);
        // With the texts unchanged, the flag alone must force the rebuild. It is reset by the
        // display, or each later call would rebuild again.
        FRM_MAIN->bNotice2 = true;
        FRM_ORD->proc_Dvry_Display();
        QCOMPARE(FRM_ORD->dxWheelPicker1Index, 0);
        QVERIFY(!FRM_MAIN->bNotice2);
        // Moved on again, so that the 0 below shows a second rebuild, this time caused by the
        // changed texts with the flag off. Index 1 would also lie beyond the one line that is
        // left.
        FRM_ORD->dxWheelPicker1Index = 1;
        FRM_MAIN->gsl_Notice3.removeLast();
        FRM_ORD->proc_Dvry_Display();
        QCOMPARE(FRM_ORD->dxWheelPicker1Index, 0);
        QCOMPARE(FRM_ORD->dxWheelPicker1Lines, QStringList{"첫 공지"});
    }
};

// Enters the class with the test runner; a test class without such a line would be compiled but
// not run.
QORVORT_TEST(TestBoardFeeds)
#include "tst_boardfeeds.moc"
