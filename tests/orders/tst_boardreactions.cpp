// What a board refresh does beyond the live rows: the ready queue's merge of
// requested orders, the completed list with its payment sums, and the
// reactions (receipts, sounds) the refresh collected.
#include <QCoreApplication>
#include <QScopeGuard>
#include <QTest>
#include <memory>
#include <stdexcept>

#include "foundation/Clock.h"
#include "foundation/IniFile.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "main/MainHosting.h"
#include "main/MainLoads.h"
#include "orders/ORDU.h"
#include "orders/OrderReactions.h"
#include "orders/OrderRow.h"
#include "OrderFixture.h"
#include "support/ChannelTestKit.h"
#include "support/FakeMainLayers.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"

using namespace order_testing;
using channel_testing::dailyLogLines;

namespace {

const QChar kSep2(2);
const QString kLater = QStringLiteral("2026-12-12 10:10:00");
const QString kLatest = QStringLiteral("2026-12-12 10:20:00");

struct PrintCall
{
    QString text;
    int kind = 0;
    int slot = -1;
    // The board prints by itself: a refusal's box must not take the keyboard.
    bool byProgram = true;
    bool operator==(const PrintCall &o) const
    {
        return text == o.text && kind == o.kind && slot == o.slot && byProgram == o.byProgram;
    }
};

QString jobText(const QString &orderNo, const QString &dest)
{
    return orderNo + kSep2 + dest + kSep2 + kSep2 + QStringLiteral("행복치킨");
}

// An automatic printer in use (PRT_TYPE "0"), or a manual one.
void usePrinter(int slot, bool automatic)
{
    gPrintSet[slot].USE_YN = true;
    gPrintSet[slot].PRT_TYPE = automatic ? QStringLiteral("0") : QStringLiteral("1");
}

// Orders of delivery type D2 are shared with the D1 group 60 s after their no-share time.
void shareD2WithD1After60s()
{
    TSHARE_GROUP rule;
    rule.SH_DVRY_TYPE_CD = QStringLiteral("D1");
    rule.DVRY_TYPE_CD = QStringLiteral("D2");
    rule.SHARE_TIME = 60;
    gShareGroup = {rule};
}

using StateMap = QMap<QString, QString>;
using FieldSet = QMap<int, QString>; // field -> text

QStringList slotsOf(const QStringList &jobs)
{
    QStringList out;
    for (const QString &job : jobs)
        out << job.left(1);
    return out;
}

} // namespace

class TestBoardReactions : public QObject
{
    Q_OBJECT
    channel_testing::ServiceSetup *m_setup = nullptr;
    std::unique_ptr<TFRM_ORD> m_board;
    QList<PrintCall> m_printed;
    std::unique_ptr<testing_support::ScopedHook<decltype(gPrintOrder)>> m_printHook;

    TFRM_ORD *board()
    {
        if (!m_board)
            m_board = std::make_unique<TFRM_ORD>();
        return m_board.get();
    }
    void load(const QList<QStringList> &rows, const QString &stamp)
    {
        reply(m_setup->server, {page(rows, stamp)});
        board()->proc_Load_Order();
    }
    QStringList played()
    {
        QCoreApplication::processEvents();
        return [] {
            QStringList out;
            for (int n : testing_support::fakeSounds().played)
                out << QString::number(n);
            return out;
        }();
    }
    QString compCell(const QString &orderNo, int column)
    {
        return recordCell(board()->CTV_MAIN_COMP, board()->gsl_OrdNoComp, orderNo, column);
    }
    QString liveCell(const QString &orderNo, int column)
    {
        return recordCell(board()->CTV_MAIN, board()->gsl_OrdNo, orderNo, column);
    }
    // The order lists and the grids' ORD_NO columns hold the same orders at the same positions.
    void checkListsInStep()
    {
        for (auto [grid, list] : {std::pair{board()->CTV_MAIN, &board()->gsl_OrdNo},
                                  std::pair{board()->CTV_MAIN_COMP, &board()->gsl_OrdNoComp}}) {
            QStringList column;
            for (int r = 0; r < grid->recordCount(); ++r)
                column << grid->gridModel()->value(r, OrdCol::ORD_NO).toString();
            QCOMPARE(column, list->list());
        }
    }
    // Counters as the two grids hold them.
    void checkCounters()
    {
        std::array<int, 9> sums{};
        for (GridView *grid : {board()->CTV_MAIN, board()->CTV_MAIN_COMP}) {
            for (int r = 0; r < grid->recordCount(); ++r) {
                ++sums[0];
                ++sums[func_GetStatusTypeIndex(grid->gridModel()->value(r, OrdCol::STATUS_CD).toInt())];
            }
        }
        QCOMPARE(board()->FI_CALL_SUM, sums);
    }
    // Runs the merge over one queue entry as the refresh would.
    bool merge(const QStringList &fields, const QString &previous, bool incremental)
    {
        TOrderRow row;
        row.f = fields;
        row.received = int(fields.size());
        board()->gsl_ReadyOrdNo.clear();
        board()->gsl_ReadyOrdNo.put(fields.at(0), func_ReadyEntry(row, previous));
        board()->CTV_MAIN_Tag = incremental ? 1 : 0;
        board()->FReactions = {};
        auto &r = board()->FReactions;
        return board()->func_Load_Ready_Data(r.slPrint, r.slAccept, r.slBaecha, r.slStart, r.slFinish);
    }

private slots:
    void init()
    {
        m_setup = channel_testing::newConnectedService();
        QVERIFY(m_setup);
        useBoardUser();
        gUserInfo.MNG_DVRY_TYPE_CD = QStringLiteral("D1");
        gUserInfo.DATA_STATUS = QStringLiteral("1");
        gShareGroup.clear();
        gUserSet.MuteSound = QStringLiteral("0");
        gUserSet.Alam_1001 = gUserSet.Alam_3001 = gUserSet.Alam_3003 = gUserSet.Alam_4001 = QStringLiteral("1");
        testing_support::fakeSounds().played.clear();
        m_printed.clear();
        // One call per printer of the order's one print.
        m_printHook = std::make_unique<testing_support::ScopedHook<decltype(gPrintOrder)>>(
            gPrintOrder, [this](const QString &text, int kind, const QList<int> &printers, bool byProgram) {
                for (const int slot : printers)
                    m_printed.append({text, kind, slot, byProgram});
            });
        reply(m_setup->server, {page({}, QStringLiteral("1"))});
    }
    void cleanup()
    {
        m_board.reset();
        m_printHook.reset();
        delete m_setup;
        m_setup = nullptr;
        forgetBoardUser();
        gUserSet = TUSER_SET();
        gShareGroup.clear();
    }

    // The ready queue keeps the order its orders arrived in: a new entry for
    // a queued order stays in its place, one that left and came back joins
    // at the end.
    void readyQueueKeepsArrivalOrder()
    {
        ReadyQueue queue;
        queue.put(QStringLiteral("R1"), QStringLiteral("a"));
        queue.put(QStringLiteral("R2"), QStringLiteral("b"));
        queue.put(QStringLiteral("R3"), QStringLiteral("c"));
        queue.put(QStringLiteral("R1"), QStringLiteral("a2"));
        queue.remove(QStringLiteral("R2"));
        queue.remove(QStringLiteral("R9")); // not queued: nothing changes
        queue.put(QStringLiteral("R2"), QStringLiteral("b2"));
        QCOMPARE(queue.orderNos(), (QStringList{"R1", "R3", "R2"}));
        QCOMPARE(queue.entries(), (QStringList{"a2", "c", "b2"}));
        queue.clear();
        QCOMPARE(queue.size(), 0);
        queue.put(QStringLiteral("R3"), QStringLiteral("c2"));
        QCOMPARE(queue.orderNos(), QStringList{"R3"});
    }

    // The merge reads each entry once: a queued order's entry replaced is
    // read anew, the others keep the reading they had; an entry that cannot
    // be read says so.
    void readyQueueReadsReplacedEntries()
    {
        TOrderRow row;
        row.f = QStringList(TOrderRow::kFields);
        row.received = TOrderRow::kFields;
        row.f[0] = QStringLiteral("R1");
        row.f[5] = QStringLiteral("2001");
        ReadyQueue queue;
        queue.put(QStringLiteral("R1"), func_ReadyEntry(row, QStringLiteral("1001")));
        queue.put(QStringLiteral("R2"), QStringLiteral("too few fields"));
        const auto first = queue.readEntries();
        QCOMPARE(first.size(), 2);
        QVERIFY(first.at(0).second->ok);
        QCOMPARE(first.at(0).second->row.at(5), QStringLiteral("2001"));
        QCOMPARE(first.at(0).second->previous, QStringLiteral("1001"));
        QVERIFY(!first.at(1).second->ok);

        row.f[5] = QStringLiteral("2002");
        queue.put(QStringLiteral("R1"), func_ReadyEntry(row, QStringLiteral("3001")));
        const auto second = queue.readEntries();
        QCOMPARE(second.at(0).first, func_ReadyEntry(row, QStringLiteral("3001")));
        QCOMPARE(second.at(0).second->row.at(5), QStringLiteral("2002"));
        QCOMPARE(second.at(0).second->previous, QStringLiteral("3001"));
        QCOMPARE(second.at(1).second, first.at(1).second);
    }

    // ---- the merge's reactions ----

    void mergeReactions_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::addColumn<QString>("previous");
        QTest::addColumn<bool>("ready");     // PRT_ST_2001 (or TPRT_) "1"
        QTest::addColumn<bool>("modified");  // PRT_ST_1002 (or TPRT_) "1"
        QTest::addColumn<QString>("mode");   // PRT_ST_1002_1 (or TPRT_)
        QTest::addColumn<bool>("addNoChanged");
        QTest::addColumn<bool>("own");
        QTest::addColumn<bool>("takeout");
        QTest::addColumn<bool>("takeoutSwitches"); // the switches set are the TPRT_ ones
        QTest::addColumn<int>("jobs");
        QTest::addColumn<bool>("accept");
        //                                 existing previous ready  modified mode addNo  own   takeout tSw   jobs accept
        QTest::newRow("new, none")           << false << "" << true << false << "1" << false << true << false << false << 2 << true;
        QTest::newRow("new, none, no switch") << false << "" << false << true << "1" << false << true << false << false << 0 << true;
        QTest::newRow("new, from 1001")      << false << "1001" << true << false << "1" << false << true << false << false << 2 << true;
        QTest::newRow("new, from 2002")      << false << "2002" << true << false << "1" << false << true << false << false << 0 << false;
        QTest::newRow("new, from 3001")      << false << "3001" << true << false << "1" << false << true << false << false << 0 << true;
        QTest::newRow("new, from 3003")      << false << "3003" << true << false << "1" << false << true << false << false << 0 << true;
        QTest::newRow("new, foreign")        << false << "" << true << false << "1" << false << false << false << false << 0 << false;
        QTest::newRow("new, foreign 3001")   << false << "3001" << true << false << "1" << false << false << false << false << 0 << false;
        QTest::newRow("new, takeout, PRT")   << false << "" << true << false << "1" << false << true << true << false << 0 << true;
        QTest::newRow("new, takeout, TPRT")  << false << "" << true << false << "1" << false << true << true << true << 2 << true;
        QTest::newRow("existing, none, every") << true << "" << false << true << "1" << false << true << false << false << 2 << false;
        QTest::newRow("existing, 1001, every") << true << "1001" << false << true << "1" << false << true << false << false << 2 << false;
        QTest::newRow("existing, 1001, goods, same") << true << "1001" << false << true << "2" << false << true << false << false << 0 << false;
        QTest::newRow("existing, 1001, goods, changed") << true << "1001" << false << true << "2" << true << true << false << false << 2 << false;
        QTest::newRow("existing, 1001, other mode") << true << "1001" << false << true << "3" << true << true << false << false << 0 << false;
        QTest::newRow("existing, 1001, switch off") << true << "1001" << true << false << "1" << true << true << false << false << 0 << false;
        QTest::newRow("existing, 2002")      << true << "2002" << true << true << "1" << true << true << false << false << 0 << false;
        QTest::newRow("existing, 3001")      << true << "3001" << true << true << "1" << true << true << false << false << 0 << false;
        QTest::newRow("existing, 3003")      << true << "3003" << true << true << "1" << true << true << false << false << 0 << false;
        QTest::newRow("existing, foreign")   << true << "1001" << true << true << "1" << true << false << false << false << 0 << false;
        QTest::newRow("existing, takeout, TPRT") << true << "1001" << false << true << "1" << false << true << true << true << 2 << false;
    }
    // Two automatic printers (slots 0 and 2) and a manual one (slot 1).
    void mergeReactions()
    {
        QFETCH(bool, existing);
        QFETCH(QString, previous);
        QFETCH(bool, ready);
        QFETCH(bool, modified);
        QFETCH(QString, mode);
        QFETCH(bool, addNoChanged);
        QFETCH(bool, own);
        QFETCH(bool, takeout);
        QFETCH(bool, takeoutSwitches);
        QFETCH(int, jobs);
        QFETCH(bool, accept);
        for (int slot : {0, 1, 2}) {
            usePrinter(slot, slot != 1);
            TPRINT_SET &p = gPrintSet[slot];
            (takeoutSwitches ? p.TPRT_ST_2001 : p.PRT_ST_2001) = ready ? QStringLiteral("1") : QStringLiteral("0");
            (takeoutSwitches ? p.TPRT_ST_1002 : p.PRT_ST_1002) = modified ? QStringLiteral("1") : QStringLiteral("0");
            (takeoutSwitches ? p.TPRT_ST_1002_1 : p.PRT_ST_1002_1) = mode;
        }
        // A foreign order: another branch's, shown through the user's own managed delivery type.
        QMap<int, QString> set{{79, "N"}}; // the marker plays no part in the merge
        if (!own)
            set.insert({{43, "B9"}, {35, "D1"}, {51, "2026-12-12 10:00:00"}});
        if (takeout)
            set.insert(32, "Y");
        QStringList fields = orderFields("R1", "2001", set);
        if (existing) {
            QVERIFY(merge(fields, QString(), false));
            QVERIFY(board()->FReactions.slPrint.isEmpty() && board()->FReactions.slAccept.isEmpty());
            fields[87] = kLater;
            if (addNoChanged)
                fields[2] = QStringLiteral("1");
        }
        QVERIFY(merge(fields, previous, true));
        QCOMPARE(board()->FReactions.slPrint.size(), qsizetype(jobs));
        if (jobs)
            QCOMPARE(slotsOf(board()->FReactions.slPrint), (QStringList{"0", "2"}));
        QCOMPARE(board()->FReactions.slAccept, accept ? QStringList{"R1"} : QStringList());
        QCOMPARE(board()->gsl_OrdNo, QStringList{"R1"});
        QCOMPARE(board()->FI_CALL_SUM[2], 1);
        // The queue keeps its entry; an unchanged entry merged again writes nothing.
        QCOMPARE(board()->gsl_ReadyOrdNo.orderNos(), QStringList{"R1"});
        QVERIFY(!merge(fields, previous, true));
        QVERIFY(board()->FReactions.slPrint.isEmpty() && board()->FReactions.slAccept.isEmpty());
    }

    // No text in a field moves the fields after it: a memo (and a goods name)
    // holding the queue's separator, U+0001, the server's own separator or
    // the escapes' marks goes through the queue and the merge whole, and so
    // does every later field: amount, pay kind, rider, stamp and the state
    // the record had before.
    void readyQueueKeepsFields_data()
    {
        QTest::addColumn<QString>("memo");
        QTest::newRow("the queue's separator") << QStringLiteral("문 앞\u0002벨 X");
        QTest::newRow("three separators") << QStringLiteral("a\u0001b\u0002c\u2502d");
        QTest::newRow("marks of the escapes") << QStringLiteral("&amp;&#2;\u0002&#3;&");
        QTest::newRow("separator at the end") << QStringLiteral("\u0002");
    }
    void readyQueueKeepsFields()
    {
        QFETCH(QString, memo);
        ImageCombo *payKinds = gCodeCombos().CCB_O7;
        const QList<ImageCombo::Item> kinds = payKinds->items();
        const auto restore = qScopeGuard([&] { payKinds->setItems(kinds); });
        payKinds->setItems({{"1001", "현금"}, {"1002", "카드"}});
        const QStringList f = orderFields("R1", "2001",
                                          {{26, memo}, {39, memo}, {16, "18000"}, {20, "1002"}, {21, "21000"},
                                           {71, "W7"}, {87, kLater}, {90, "2"}});
        TOrderRow row;
        row.f = f;
        row.received = int(f.size());
        TOrderRow back;
        QString previous;
        QVERIFY(func_ReadReadyEntry(func_ReadyEntry(row, QStringLiteral("2002")), back, previous));
        QCOMPARE(back.f, f);
        QCOMPARE(back.received, 91);
        QCOMPARE(previous, QStringLiteral("2002"));

        // Back from 2002: nothing to tell; a previous state read from a
        // neighbouring field would tell a new order.
        QVERIFY(merge(f, QStringLiteral("2002"), true));
        QCOMPARE(board()->FReactions.slAccept, QStringList());
        const std::pair<int, QString> cells[] = {
            {OrdCol::ORD_MEMO, memo},          {OrdCol::GOODS_NAME, memo},   {OrdCol::ORD_AMT, "18000"},
            {OrdCol::PAY_TYPE_CD, "카드"},     {OrdCol::PAY_AMT, "21000"},    {OrdCol::CTH_WK_CODE, "W7"},
            {OrdCol::MOD_DATE, kLater},        {OrdCol::STATUS_CD, "2001"},  {OrdCol::ORD_ST_CODE, "S0001"}};
        for (const auto &[column, text] : cells)
            QCOMPARE(liveCell("R1", column), text);
    }

    // The columns the merge writes its own way, and those it leaves.
    void mergeColumns()
    {
        gUserInfo.USER_TYPE_CD = QStringLiteral("5000");
        board()->FSELECT_DVRY_TYPE_CD = QStringLiteral("D1");
        QStringList f = orderFields("R1", "2001",
                                    {{13, "서울 강남구 역삼동 1"}, {37, "101동"}, {44, "서울 강남구 상가"}, {35, "D2"},
                                     {52, "D7"}, {73, "37.5"}, {74, "127.0"}, {86, "G"}, {89, "20"}});
        QVERIFY(merge(f, QString(), false));
        QCOMPARE(liveCell("R1", OrdCol::ADDR4), QStringLiteral("역삼동 1 101동 [상가]"));
        QCOMPARE(liveCell("R1", OrdCol::CTH_DVRY_TYPE_CD), QStringLiteral("D7"));
        QCOMPARE(liveCell("R1", OrdCol::SHARE_CALL), QStringLiteral("공유"));
        QCOMPARE(liveCell("R1", OrdCol::EA_LAT_Y), QStringLiteral("37.5"));
        QCOMPARE(liveCell("R1", OrdCol::ORD_ST_LAT_Y), QString());
        QCOMPARE(liveCell("R1", OrdCol::ORD_ST_LNG_X), QString());
        QCOMPARE(liveCell("R1", OrdCol::DVRY_GRP_TYPE), QString());
        QCOMPARE(liveCell("R1", OrdCol::ARR_TIME), QStringLiteral("20"));
        // Own delivery type: no share mark; takeout: no destination.
        f[35] = QStringLiteral("D1");
        f[32] = QStringLiteral("Y");
        f[87] = kLater;
        QVERIFY(merge(f, QString(), true));
        QCOMPARE(liveCell("R1", OrdCol::SHARE_CALL), QString());
        QCOMPARE(liveCell("R1", OrdCol::ADDR4), QString());
    }

    void shareOver_data()
    {
        QTest::addColumn<QString>("since");   // field 51
        QTest::addColumn<QString>("noShare"); // field 53
        QTest::addColumn<QString>("expected");
        QTest::newRow("share rule")      << "2026-12-12 10:00:00" << "30" << "2026-12-12 10:01:30";
        QTest::newRow("never shared")    << "2026-12-12 10:00:00" << "-1" << "2026-12-23 23:47:39";
        QTest::newRow("not a number")    << "2026-12-12 10:00:00" << "x" << "2026-12-12 10:01:10";
        QTest::newRow("no request time") << "" << "30" << "2026-12-11 10:30:00";
        QTest::newRow("unreadable time") << "soon" << "0" << "2026-12-02 10:31:00";
    }
    // SHARE_OVER: the request time plus the no-share and the share seconds.
    void shareOver()
    {
        QFETCH(QString, since);
        QFETCH(QString, noShare);
        QFETCH(QString, expected);
        gUserInfo.USER_TYPE_CD = QStringLiteral("1000"); // sees every order
        board()->FSELECT_DVRY_TYPE_CD = QStringLiteral("D1");
        shareD2WithD1After60s();
        QVERIFY(merge(orderFields("R1", "2001", {{35, "D2"}, {51, since}, {53, noShare}}), QString(), false));
        QCOMPARE(liveCell("R1", OrdCol::SHARE_OVER), expected);
    }

    // Another group's requested order shows only once its share time has
    // passed; for a branch user it brings no receipt and no sound, but counts.
    void sharedOrderAfterItsTime()
    {
        for (int slot : {0, 2}) {
            usePrinter(slot, true);
            gPrintSet[slot].PRT_ST_2001 = QStringLiteral("1");
        }
        board()->FSELECT_DVRY_TYPE_CD = QStringLiteral("D1");
        shareD2WithD1After60s();
        load({orderFields("A1", "1001")}, QStringLiteral("1"));
        // Requested at 10:29:00, 30 s without sharing, then 60 s until the D1 group sees it.
        const QStringList shared = orderFields("S1", "2001", {{43, "B9"}, {83, "B9"}, {35, "D2"},
                                                              {51, "2026-12-12 10:29:00"}, {53, "30"}, {87, kLater}});
        load({shared}, QStringLiteral("2"));
        QCOMPARE(board()->gsl_ReadyOrdNo.orderNos(), QStringList{"S1"});
        QCOMPARE(board()->gsl_OrdNo, QStringList{"A1"});
        Clock::setFixed(QDateTime(QDate(2026, 12, 12), QTime(10, 30, 29)));
        load({}, QStringLiteral("3"));
        QCOMPARE(board()->gsl_OrdNo, QStringList{"A1"});
        Clock::setFixed(QDateTime(QDate(2026, 12, 12), QTime(10, 30, 30)));
        load({}, QStringLiteral("4"));
        QCOMPARE(board()->gsl_OrdNo, (QStringList{"A1", "S1"}));
        QCOMPARE(board()->FI_CALL_SUM[2], 1);
        QCOMPARE(liveCell("S1", OrdCol::SHARE_CALL), QStringLiteral("공유"));
        QCOMPARE(liveCell("S1", OrdCol::SHARE_OVER), QStringLiteral("2026-12-12 10:30:30"));
        QVERIFY(board()->FReactions.slPrint.isEmpty());
        QVERIFY(board()->FReactions.slAccept.isEmpty());
        QTest::qWait(600);
        QCOMPARE(played(), QStringList());
        QVERIFY(m_printed.isEmpty());
        checkCounters();
    }

    // A shared order shown from the ready queue stays while refreshes bring
    // nothing for it, and leaves again once the share time grows past it or
    // the board looks as another group; when the first outlook returns, the
    // unchanged entry shows it again.
    void sharedOrderLeavesWhenItsOutlookChanges_data()
    {
        QTest::addColumn<bool>("longerShare"); // else another group looks
        QTest::newRow("share time grows") << true;
        QTest::newRow("another group looks") << false;
    }
    void sharedOrderLeavesWhenItsOutlookChanges()
    {
        QFETCH(bool, longerShare);
        const auto clock = qScopeGuard([] { Clock::reset(); });
        Clock::setFixed(QDateTime(QDate(2026, 12, 12), QTime(10, 31, 0)));
        board()->FSELECT_DVRY_TYPE_CD = QStringLiteral("D1");
        shareD2WithD1After60s();
        load({orderFields("A1", "1001")}, QStringLiteral("1"));
        load({orderFields("S1", "2001", {{43, "B9"}, {83, "B9"}, {35, "D2"}, {51, "2026-12-12 10:29:00"},
                                         {53, "30"}, {87, kLater}})},
             QStringLiteral("2"));
        QCOMPARE(board()->gsl_OrdNo, (QStringList{"A1", "S1"}));
        load({}, QStringLiteral("3"));
        load({}, QStringLiteral("4"));
        QCOMPARE(board()->gsl_OrdNo, (QStringList{"A1", "S1"}));
        if (longerShare)
            gShareGroup[0].SHARE_TIME = 600;
        else
            gUserInfo.MNG_DVRY_TYPE_CD = QStringLiteral("D3");
        load({}, QStringLiteral("5"));
        QCOMPARE(board()->gsl_OrdNo, QStringList{"A1"});
        QCOMPARE(board()->gsl_ReadyOrdNo.orderNos(), QStringList{"S1"});
        checkCounters();
        if (longerShare)
            gShareGroup[0].SHARE_TIME = 60;
        else
            gUserInfo.MNG_DVRY_TYPE_CD = QStringLiteral("D1");
        load({}, QStringLiteral("6"));
        QCOMPARE(board()->gsl_OrdNo, (QStringList{"A1", "S1"}));
        QCOMPARE(liveCell("S1", OrdCol::SHARE_CALL), QStringLiteral("공유"));
        checkListsInStep();
        checkCounters();
    }

    // An own delivery order that goes from 1001 to 2001 between two
    // refreshes: it leaves and comes back at the end, is printed on every
    // automatic printer half a second later, and the new-order sound plays.
    void acceptedToRequested()
    {
        usePrinter(0, true);
        usePrinter(1, false);
        usePrinter(3, true);
        for (int slot : {0, 1, 3})
            gPrintSet[slot].PRT_ST_2001 = QStringLiteral("1");
        load({orderFields("A1", "1001"), orderFields("A2", "1001")}, QStringLiteral("1"));
        channel_testing::clearDailyLog();
        load({orderFields("A1", "2001", {{87, kLater}})}, QStringLiteral("2"));
        QCOMPARE(board()->gsl_OrdNo, (QStringList{"A2", "A1"}));
        QCOMPARE(liveCell("A1", OrdCol::STATUS_CD), QStringLiteral("2001"));
        checkListsInStep();
        checkCounters();
        const QString text = jobText("A1", QStringLiteral("역삼동 1 101동"));
        QCOMPARE(board()->FReactions.slPrint, (QStringList{QStringLiteral("0") + kSep2 + text,
                                                           QStringLiteral("3") + kSep2 + text}));
        QTRY_COMPARE_WITH_TIMEOUT(m_printed.size(), 2, 10000);
        QCOMPARE(m_printed, (QList<PrintCall>{{text, 1, 0}, {text, 1, 3}}));
        const QStringList log = dailyLogLines();
        QVERIFY(log.contains(QStringLiteral("PRT[0]:") + text));
        QVERIFY(log.contains(QStringLiteral("PRT[1]:") + text));
        QTRY_COMPARE(played(), QStringList{"3"});

        // The same order on a full load: added silently.
        board()->gsSyncDate.clear();
        m_printed.clear();
        testing_support::fakeSounds().played.clear();
        load({orderFields("A1", "2001", {{87, kLater}})}, QStringLiteral("3"));
        QCOMPARE(board()->gsl_OrdNo, QStringList{"A1"});
        QVERIFY(board()->FReactions.slPrint.isEmpty() && board()->FReactions.slAccept.isEmpty());
        QTest::qWait(600);
        QVERIFY(m_printed.isEmpty());
        QCOMPARE(played(), QStringList());
    }

    // A reload the server orders ("A") while the board holds orders O1 to O5
    // (1001, 2001, 3001, 4001, 4002), every automatic print switch on: the
    // orders that come back as they were shown print and sound nothing; a
    // new order or a changed state reacts as it would without the reload.
    void reloadReactsToWhatChanged_data()
    {
        QTest::addColumn<StateMap>("changes"); // order -> state in the reload
        QTest::addColumn<QStringList>("printed");
        QTest::addColumn<QStringList>("sounds");
        QTest::newRow("same five and a new order") << StateMap{{"O6", "1001"}} << QStringList{"O6"}
                                                   << QStringList{"3"};
        QTest::newRow("O2 assigned") << StateMap{{"O2", "3001"}} << QStringList() << QStringList{"7"};
        QTest::newRow("O1 requested") << StateMap{{"O1", "2001"}} << QStringList{"O1"}
                                      << QStringList{"3"};
        QTest::newRow("O3 completed") << StateMap{{"O3", "4001"}} << QStringList{"O3"}
                                      << QStringList{"4"};
        QTest::newRow("O4 cancelled") << StateMap{{"O4", "4002"}} << QStringList() << QStringList();
        QTest::newRow("O5 taken again") << StateMap{{"O5", "1001"}} << QStringList{"O5"}
                                        << QStringList{"3"};
    }
    void reloadReactsToWhatChanged()
    {
        QFETCH(StateMap, changes);
        QFETCH(QStringList, printed);
        QFETCH(QStringList, sounds);
        usePrinter(0, true);
        TPRINT_SET &p = gPrintSet[0];
        p.PRT_ST_1001 = p.PRT_ST_2001 = p.PRT_ST_4001 = p.PRT_ST_1002 = p.PRT_ST_1002_1 = QStringLiteral("1");
        StateMap states{{"O1", "1001"}, {"O2", "2001"}, {"O3", "3001"}, {"O4", "4001"}, {"O5", "4002"}};
        const auto rows = [&states] {
            QList<QStringList> out;
            for (auto it = states.cbegin(); it != states.cend(); ++it)
                out << orderFields(it.key(), it.value());
            return out;
        };
        load(rows(), QStringLiteral("1"));
        load({}, QStringLiteral("2"));
        QCOMPARE(board()->gsl_OrdNo.size() + board()->gsl_OrdNoComp.size(), 5);
        testing_support::fakeSounds().played.clear();

        states.insert(changes);
        reply(m_setup->server, {page(rows(), QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("ALL"))});
        board()->proc_Load_Order();
        QCOMPARE(board()->gsl_OrdNo.size() + board()->gsl_OrdNoComp.size(), states.size());
        checkCounters();
        QStringList jobOrders;
        for (const QString &job : board()->FReactions.slPrint)
            jobOrders << job.section(kSep2, 1, 1);
        QCOMPARE(jobOrders, printed);
        QTRY_COMPARE_WITH_TIMEOUT(m_printed.size(), printed.size(), 10000);
        QTRY_COMPARE(played(), sounds);
        QTest::qWait(600);
        QCOMPARE(m_printed.size(), printed.size());
        QCOMPARE(played(), sounds);
    }

    // A reload whose second page is refused shows only what its first page
    // brought; the orders of the refused page were shown before all the
    // same: whatever brings them back next (the reload again, or an
    // incremental refresh), they come back without receipt or sound. Once
    // they are shown again, a later change reacts as it always does.
    void reloadStoppedHalfway_data()
    {
        QTest::addColumn<bool>("reloadAgain");
        QTest::newRow("the next reload") << true;
        QTest::newRow("an incremental refresh") << false;
    }
    void reloadStoppedHalfway()
    {
        QFETCH(bool, reloadAgain);
        usePrinter(0, true);
        TPRINT_SET &p = gPrintSet[0];
        p.PRT_ST_1001 = p.PRT_ST_2001 = p.PRT_ST_4001 = p.PRT_ST_1002 = p.PRT_ST_1002_1 = QStringLiteral("1");
        const QStringList o1 = orderFields("O1", "1001");
        const QStringList o2 = orderFields("O2", "1001");
        const QStringList o3 = orderFields("O3", "3001");
        load({o1, o2, o3}, QStringLiteral("1"));
        load({}, QStringLiteral("2"));
        testing_support::fakeSounds().played.clear();

        reply(m_setup->server, {page({o1}, QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("ALL")),
                                page({o2, o3}, QStringLiteral("3"), QStringLiteral("-9"), QStringLiteral("busy"))});
        board()->proc_Load_Order();
        QCOMPARE(board()->gsl_OrdNo, QStringList{"O1"});
        QCOMPARE(board()->gsSyncDate, QStringLiteral("2"));
        QVERIFY(board()->FReactions.slPrint.isEmpty());

        if (reloadAgain)
            reply(m_setup->server,
                  {page({o1, o2, o3}, QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("ALL"))});
        else
            reply(m_setup->server, {page({o2, o3}, QStringLiteral("4"))});
        board()->proc_Load_Order();
        QCOMPARE(board()->gsl_OrdNo, (QStringList{"O1", "O2", "O3"}));
        QCOMPARE(board()->FReactions.slPrint, QStringList());
        QCOMPARE(board()->FReactions.slAccept, QStringList());
        QCOMPARE(board()->FReactions.slBaecha, QStringList());
        checkCounters();
        QTest::qWait(600);
        QVERIFY(m_printed.isEmpty());
        QCOMPARE(played(), QStringList());

        // Cancelled and taken again: the order reacts as new.
        load({orderFields("O2", "4002", {{87, kLater}})}, QStringLiteral("5"));
        load({orderFields("O2", "1001", {{87, kLatest}})}, QStringLiteral("6"));
        QCOMPARE(board()->FReactions.slAccept, QStringList{"O2"});
        QCOMPARE(board()->FReactions.slPrint.size(), 1);
        QTRY_COMPARE(played(), QStringList{"3"});
    }

    // An order changed without a change of state while a reload had the
    // board cleared gets the reprint a refresh would have given it: a stamp
    // newer than the one shown that no longer holds the intake time.
    void reloadReprintsModified_data()
    {
        QTest::addColumn<QString>("orderNo");       // O1 live (1001), O4 completed (4001)
        QTest::addColumn<FieldSet>("set"); // the fields the reload brings changed
        QTest::addColumn<QString>("mode");          // PRT_ST_1002_1
        QTest::addColumn<int>("jobs");
        const FieldSet modified{{87, kLater}};
        QTest::newRow("live, modified") << "O1" << modified << "1" << 1;
        QTest::newRow("live, same stamp") << "O1" << FieldSet{} << "1" << 0;
        QTest::newRow("live, newer stamp with the intake time")
            << "O1" << FieldSet{{87, "2026-12-12 10:00:00.00000009"}} << "1" << 0;
        QTest::newRow("live, add number kept, mode 2") << "O1" << modified << "2" << 0;
        QTest::newRow("live, add number changed, mode 2")
            << "O1" << FieldSet{{87, kLater}, {2, "1"}} << "2" << 1;
        QTest::newRow("completed, modified") << "O4" << modified << "1" << 1;
        QTest::newRow("completed, same stamp") << "O4" << FieldSet{} << "1" << 0;
    }
    void reloadReprintsModified()
    {
        QFETCH(QString, orderNo);
        QFETCH(FieldSet, set);
        QFETCH(QString, mode);
        QFETCH(int, jobs);
        usePrinter(0, true);
        TPRINT_SET &p = gPrintSet[0];
        p.PRT_ST_1001 = p.PRT_ST_4001 = p.PRT_ST_1002 = QStringLiteral("1");
        p.PRT_ST_1002_1 = mode;
        StateMap states{{"O1", "1001"}, {"O4", "4001"}};
        QList<QStringList> rows;
        for (auto it = states.cbegin(); it != states.cend(); ++it)
            rows << orderFields(it.key(), it.value());
        load(rows, QStringLiteral("1"));
        load({}, QStringLiteral("2"));
        for (QStringList &row : rows)
            if (row.at(0) == orderNo)
                row = orderFields(orderNo, states.value(orderNo), set);
        reply(m_setup->server, {page(rows, QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("ALL"))});
        board()->proc_Load_Order();
        QCOMPARE(board()->gsl_OrdNo.size() + board()->gsl_OrdNoComp.size(), 2);
        QStringList jobOrders;
        for (const QString &job : board()->FReactions.slPrint)
            jobOrders << job.section(kSep2, 1, 1);
        QCOMPARE(jobOrders, QStringList(jobs, orderNo));
        QVERIFY(board()->FReactions.slAccept.isEmpty() && board()->FReactions.slFinish.isEmpty());
    }

    // ---- the reaction stage ----

    void blockedAccountPrintsNothing()
    {
        gUserInfo.DATA_STATUS = QStringLiteral("0");
        usePrinter(0, true);
        gPrintSet[0].PRT_ST_1001 = QStringLiteral("1");
        load({}, QStringLiteral("1"));
        channel_testing::clearDailyLog();
        load({orderFields("A1", "1001")}, QStringLiteral("2"));
        QCOMPARE(board()->FReactions.slPrint.size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(
            !dailyLogLines().filter(QStringLiteral("STATUS :[0] CASH MINUS NOT PRTING[")).isEmpty(), 10000);
        QVERIFY(dailyLogLines().filter(QStringLiteral("PRT[")).isEmpty());
        QVERIFY(m_printed.isEmpty());
        QTRY_COMPARE(played(), QStringList{"3"});
    }

    // However many orders call for a sound, it plays once, in the order
    // new order, assigned, picked up, completed; a switched-off one not at all.
    void eachSoundOnce()
    {
        load({orderFields("A1", "1001"), orderFields("A2", "1001"), orderFields("A3", "1001")}, QStringLiteral("1"));
        load({orderFields("B1", "1001"), orderFields("B2", "1002"), orderFields("B3", "3001"),
              orderFields("B4", "3001"), orderFields("B5", "3003"), orderFields("A1", "3003", {{87, kLater}}),
              orderFields("A2", "4001", {{87, kLater}}), orderFields("A3", "4001", {{87, kLater}}),
              orderFields("R1", "2001")},
             QStringLiteral("2"));
        QCOMPARE(board()->FReactions.slAccept, (QStringList{"B1", "B2", "R1"}));
        QCOMPARE(board()->FReactions.slFinish, (QStringList{"A2", "A3"}));
        QTRY_COMPARE(played(), (QStringList{"3", "7", "5", "4"}));

        testing_support::fakeSounds().played.clear();
        gUserSet.Alam_3001 = QStringLiteral("0");
        load({orderFields("C1", "3001"), orderFields("C2", "3003")}, QStringLiteral("3"));
        QTRY_COMPARE(played(), QStringList{"5"});
        // Muted: nothing.
        testing_support::fakeSounds().played.clear();
        gUserSet.MuteSound = QStringLiteral("1");
        load({orderFields("C3", "1001")}, QStringLiteral("4"));
        QCOMPARE(played(), QStringList());
    }

    // ---- the completed list ----

    void completedBetweenRefreshes_data()
    {
        QTest::addColumn<QString>("marker"); // field 79
        QTest::addColumn<int>("jobs");
        QTest::newRow("print marker Y") << "Y" << 2;
        QTest::newRow("print marker N") << "N" << 0;
    }
    void completedBetweenRefreshes()
    {
        QFETCH(QString, marker);
        QFETCH(int, jobs);
        usePrinter(0, true);
        usePrinter(1, true);
        usePrinter(2, false);
        usePrinter(3, true);
        gPrintSet[0].PRT_ST_4001 = gPrintSet[2].PRT_ST_4001 = gPrintSet[3].PRT_ST_4001 = QStringLiteral("1");
        gPrintSet[1].PRT_ST_4001 = QStringLiteral("0");
        load({orderFields("A1", "3003", {{33, "S0002"}}), orderFields("A2", "1001")}, QStringLiteral("1"));
        load({orderFields("A1", "4001", {{33, "S0002"}, {79, marker}, {87, kLater}, {10, "2026-12-12 10:42:00"}})},
             QStringLiteral("2"));
        QCOMPARE(board()->gsl_OrdNo, QStringList{"A2"});
        QCOMPARE(board()->gsl_OrdNoComp, QStringList{"A1"});
        QCOMPARE(slotsOf(board()->FReactions.slPrint), jobs ? (QStringList{"0", "3"}) : QStringList());
        QCOMPARE(board()->FReactions.slFinish, QStringList{"A1"});
        QCOMPARE(board()->FI_AMT_SUM, (std::array<qint64, 4>{21000, 0, 0, 0}));
        QCOMPARE(board()->FI_AMT_CNT, (std::array<int, 4>{1, 0, 0, 0}));
        QCOMPARE(gStList.at(1).IST4, 0);
        QCOMPARE(gStList.at(1).IST5, 1);
        QCOMPARE(compCell("A1", OrdCol::ADD_TIME), QStringLiteral("00:42"));
        QCOMPARE(compCell("A1", OrdCol::STATUS_CD), QStringLiteral("4001"));
        checkCounters();
        checkListsInStep();
        QTRY_COMPARE_WITH_TIMEOUT(m_printed.size(), jobs, 10000);
        QTRY_COMPARE(played(), QStringList{"4"});
    }

    // A full load lists finished orders without receipts or sounds; their
    // amounts are summed by payment kind.
    void fullLoadSumsQuietly()
    {
        usePrinter(0, true);
        gPrintSet[0].PRT_ST_4001 = QStringLiteral("1");
        load({orderFields("C1", "4001"), orderFields("C2", "4001", {{20, "1002"}, {21, "12000"}}),
              orderFields("C3", "4001", {{90, "2"}, {21, "7000"}}), orderFields("C4", "4001", {{20, "1003"}}),
              orderFields("C5", "4002", {{21, "9000"}})},
             QStringLiteral("1"));
        QCOMPARE(board()->gsl_OrdNoComp, (QStringList{"C1", "C2", "C3", "C4", "C5"}));
        QCOMPARE(board()->FI_AMT_SUM, (std::array<qint64, 4>{21000, 12000, 21000, 7000}));
        QCOMPARE(board()->FI_AMT_CNT, (std::array<int, 4>{1, 1, 1, 1}));
        QVERIFY(board()->FReactions.slPrint.isEmpty());
        QVERIFY(board()->FReactions.slFinish.isEmpty());
        QCOMPARE(compCell("C3", OrdCol::PAY_TYPE_CD), QStringLiteral("현금(P)"));
        checkCounters();
        QTest::qWait(600);
        QVERIFY(m_printed.isEmpty());
        QCOMPARE(played(), QStringList());
    }

    // An amount that is not one, or that would take the sum beyond the range,
    // is logged and left out of the payment sums; the order still counts, and
    // leaving takes off only what it added.
    void amountLeftOutOfSums_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::newRow("not a number") << "12a00";
        QTest::newRow("beyond the range") << "99999999999999999999";
        QTest::newRow("sum beyond the range") << "9223372036854775807";
    }
    void amountLeftOutOfSums()
    {
        QFETCH(QString, amount);
        channel_testing::clearDailyLog();
        load({orderFields("C1", "4001"), orderFields("C2", "4001", {{21, amount}})}, QStringLiteral("1"));
        QCOMPARE(board()->FI_AMT_SUM, (std::array<qint64, 4>{21000, 0, 0, 0}));
        QCOMPARE(board()->FI_AMT_CNT, (std::array<int, 4>{2, 0, 0, 0}));
        const QStringList logged{QStringLiteral("proc_Load_Order_Complete C2 PAY_AMT LEFT OUT [") + amount + "]"};
        QCOMPARE(dailyLogLines().filter(QStringLiteral("LEFT OUT")), logged);
        load({orderFields("C2", "4002", {{21, amount}, {87, kLater}})}, QStringLiteral("2"));
        QCOMPARE(board()->FI_AMT_SUM, (std::array<qint64, 4>{21000, 0, 0, 0}));
        QCOMPARE(board()->FI_AMT_CNT, (std::array<int, 4>{1, 0, 0, 0}));
        load({orderFields("C1", "4002", {{87, kLater}})}, QStringLiteral("3"));
        QCOMPARE(board()->FI_AMT_SUM, (std::array<qint64, 4>{}));
        QCOMPARE(board()->FI_AMT_CNT, (std::array<int, 4>{}));
        QCOMPARE(dailyLogLines().filter(QStringLiteral("LEFT OUT")), logged);
        checkCounters();
    }

    // A completed order cancelled afterwards leaves the sums; no receipt, no sound.
    void completedThenCancelled()
    {
        usePrinter(0, true);
        gPrintSet[0].PRT_ST_4001 = QStringLiteral("1");
        load({orderFields("C1", "4001"), orderFields("C2", "4001", {{21, "5000"}})}, QStringLiteral("1"));
        load({orderFields("C1", "4002", {{87, kLater}})}, QStringLiteral("2"));
        QCOMPARE(board()->FI_AMT_SUM, (std::array<qint64, 4>{5000, 0, 0, 0}));
        QCOMPARE(board()->FI_AMT_CNT, (std::array<int, 4>{1, 0, 0, 0}));
        QCOMPARE(board()->FI_CALL_SUM[5], 1);
        QCOMPARE(board()->FI_CALL_SUM[7], 1);
        QVERIFY(board()->FReactions.slPrint.isEmpty());
        QVERIFY(board()->FReactions.slFinish.isEmpty());
        checkCounters();
    }

    // Paid by card, then by cash: the card sum gives back what it had, not
    // the new amount; a third change to "현금(P)" moves it on again.
    void payKindChanges()
    {
        load({orderFields("C1", "4001", {{20, "1002"}, {21, "12000"}})}, QStringLiteral("1"));
        QCOMPARE(board()->FI_AMT_SUM, (std::array<qint64, 4>{0, 12000, 0, 0}));
        load({orderFields("C1", "4001", {{20, "1001"}, {21, "15000"}, {87, kLater}})}, QStringLiteral("2"));
        QCOMPARE(board()->FI_AMT_SUM, (std::array<qint64, 4>{15000, 0, 0, 0}));
        QCOMPARE(board()->FI_AMT_CNT, (std::array<int, 4>{1, 0, 0, 0}));
        load({orderFields("C1", "4001", {{20, "1001"}, {90, "2"}, {21, "16000"}, {87, kLatest}})},
             QStringLiteral("3"));
        QCOMPARE(board()->FI_AMT_SUM, (std::array<qint64, 4>{0, 0, 0, 16000}));
        QCOMPARE(board()->FI_AMT_CNT, (std::array<int, 4>{0, 0, 0, 1}));
        // A modification of a finished order is not a completion.
        QVERIFY(board()->FReactions.slFinish.isEmpty());
    }

    // Two finished orders the user may no longer see leave in the same
    // refresh; the list and the grid stay in step, the sums let go of them.
    void twoRemovalsInOneRefresh()
    {
        load({orderFields("C1", "4001"), orderFields("C2", "4002"), orderFields("C3", "4001", {{21, "3000"}}),
              orderFields("C4", "4001", {{21, "4000"}})},
             QStringLiteral("1"));
        // Now takeout orders of another branch: not shared.
        const QMap<int, QString> gone{{43, "B9"}, {32, "Y"}, {87, kLater}};
        load({orderFields("C1", "4001", gone), orderFields("C3", "4001", gone)}, QStringLiteral("2"));
        QCOMPARE(board()->gsl_OrdNoComp, (QStringList{"C2", "C4"}));
        checkListsInStep();
        checkCounters();
        QCOMPARE(board()->FI_AMT_SUM, (std::array<qint64, 4>{4000, 0, 0, 0}));
        QCOMPARE(board()->FI_AMT_CNT, (std::array<int, 4>{1, 0, 0, 0}));
        // Not listed: a later row of an order the user may not see adds nothing.
        load({orderFields("C1", "4001", {{43, "B9"}, {32, "Y"}, {87, kLatest}})}, QStringLiteral("3"));
        QCOMPARE(board()->gsl_OrdNoComp, (QStringList{"C2", "C4"}));
    }

    // A finished order that comes back live is listed once, in the live grid,
    // and counted once; a live row older than the completion changes nothing.
    void finishedOrderComesBack()
    {
        load({orderFields("C1", "4001", {{87, kLater}}), orderFields("C2", "4002")}, QStringLiteral("1"));
        load({orderFields("C1", "3003")}, QStringLiteral("2")); // older than the completion
        QCOMPARE(board()->gsl_OrdNo, QStringList());
        QCOMPARE(board()->gsl_OrdNoComp, (QStringList{"C1", "C2"}));
        load({orderFields("C1", "3003", {{87, kLatest}}), orderFields("C2", "2001", {{87, kLater}})},
             QStringLiteral("3"));
        QCOMPARE(board()->gsl_OrdNoComp, QStringList());
        QCOMPARE(board()->gsl_OrdNo, (QStringList{"C1", "C2"}));
        QCOMPARE(board()->FI_AMT_SUM, (std::array<qint64, 4>{}));
        QCOMPARE(board()->FI_AMT_CNT, (std::array<int, 4>{}));
        checkListsInStep();
        checkCounters();
    }

    // A failure inside the completed list is logged and the refresh goes on.
    void completedFailureLogged()
    {
        gUserInfo.BR_DVRY_YN = QStringLiteral("Y");
        testing_support::ScopedHook feed(gBoardWkControlOrderO, [](const TOrderRow &row, const QString &) {
            if (row.at(0) == QLatin1String("C1"))
                throw std::runtime_error("feed failed");
        });
        channel_testing::clearDailyLog();
        load({orderFields("C1", "4001"), orderFields("C2", "4001")}, QStringLiteral("1"));
        QVERIFY(dailyLogLines().contains(QStringLiteral("proc_Load_Order_Complete feed failed")));
        QCOMPARE(board()->gsl_OrdNoComp, QStringList{"C2"});
        QCOMPARE(board()->gsSyncDate, QStringLiteral("1"));
        checkCounters();
    }
};

QORVORT_TEST(TestBoardReactions)
#include "tst_boardreactions.moc"
