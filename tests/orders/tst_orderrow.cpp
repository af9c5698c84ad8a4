/*
 * Checks how a received order text becomes the cells of the order boards. The cases build field
 * lists, join them into a row text, parse it with func_ReadOrderRow into a TOrderRow and let a
 * record writer fill a grid record, whose cells are then compared by column name. One table of
 * landings feeds both the field-by-field test and the test that no column lacks a case. User type,
 * own codes and payment names are globals that the writers' results depend on, so they are set
 * before a record is written and reset after each run.
 */
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <memory>
#include <tuple>

#include "foundation/ufunc.h"
#include "foundation/ufunc_system.h"
#include "foundation/ugnl.h"
#include "main/MainLoads.h"
#include "orders/ORDU.h"
#include "orders/OrderRow.h"
#include "support/ChannelTestKit.h"
#include "support/OrderDistanceCases.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "OrderFixture.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"

using namespace order_testing;

namespace {

// "index=value" pairs of a case into the fields it sets.
QMap<int, QString> fieldsOf(const QStringList &pairs)
{
    // The first equals sign splits a pair, so "45=" sets field 45 to an empty text and "40= " sets
    // field 40 to one blank. When an index occurs twice, the later pair wins, because QMap::insert
    // replaces.
    QMap<int, QString> set;
    for (const QString &p : pairs) {
        const qsizetype eq = p.indexOf(QLatin1Char('='));
        set.insert(p.left(eq).toInt(), p.mid(eq + 1));
    }
    return set;
}

// Where the fields of an order row land. Each case names the field (or
// fields) it is about and the cells they fill as "COLUMN=text" on the live
// board, and on the past board where that reads otherwise ("COLUMN=*": the
// board's refresh writes that cell, not the row writer). A case without
// cells is a field no column shows. Set changes the distinct row first.
struct FieldLanding
{
    // Doubles as the data tag. For a case without cells the first word must be the field index,
    // since the test reads it back from the tag to know which value to search for.
    const char *name;
    QStringList live;
    // Left empty when the past board reads the same as the live one; the data function then uses
    // the live list for both.
    QStringList past;
    // Same "index=value" form that fieldsOf takes. The changes are applied before the row is read,
    // so they affect both boards.
    QStringList set = {};
};

// Table shared by two tests: one checks the cells of each case, the other collects the column
// names. A new column in kOrderColumns needs an entry here, or everyColumnHasACase fails.
QList<FieldLanding> fieldLandings()
{
    // Computed with the same function rather than written as a number, so the case proves that
    // fields 77, 76, 74 and 73 reach the calculation in that order, longitude before latitude, and
    // that metres become kilometres. It does not prove the formula itself. QVariant turns the
    // double into text just as the cell's own value is turned into text later.
    const QString storeDistance = QVariant(func_GetDistance(QStringLiteral("126.9877"), QStringLiteral("37.5476"),
                                                            QStringLiteral("126.9774"), QStringLiteral("37.5673")) /
                                           1000.0)
                                      .toString();
    // Most expected texts carry their field index, so a value in the wrong column shows where it
    // came from: F12 is field 12, 1515 is field 15, and 09:08 is the time in field 8. Amounts have
    // no thousands separator here because the cells are compared by stored value, not by displayed
    // text.
    return {
        {"0 order number", {"ORD_NO=F0", "ORD_NO2=F0"}, {}},
        {"1 store's daily number", {"TODAY_NO=F1"}, {}},
        {"2 additional number", {"ORD_TODAY_ADD_NO=F2"}, {}},
        {"3 daily intake number", {"TODAY_ALL_NO=303"}, {}},
        {"4 service kind", {"TYPE_CD=F4"}, {}},
        {"5 state", {"STATUS_CD=3001"}, {}},
        {"6 intake", {"ORD_DATE2=2026-12-12 09:06:00", "ORD_DATE=12-12 09:06"}, {}},
        {"7 unused", {}, {}},
        {"8 pick-up", {"PICKUP_DATE2=2026-12-12 09:08:00", "PICKUP_DATE=09:08"}, {}},
        {"9 takeout time", {"TAKEOUT_DATE2=2026-12-12 09:09:00", "TAKEOUT_DATE=09:09"}, {}},
        {"10 completion", {"END_DATE2=2026-12-12 09:10:00", "END_DATE=09:10"}, {}},
        {"11 customer telephone", {"CU_TEL=010-1111-0011", "CU_TEL2=010-1111-0011"}, {}},
        {"12 completed count", {"END_CNT=F12"}, {}},
        {"13 37 44 66 70 destination, parcel form", {"ADDR4=*"}, {"ADDR4=F13 F37 [F44]F70"}},
        {"45 destination, road form", {"ADDR4=*"}, {"ADDR4=F45[F44]F70"}, {"66=0"}},
        {"14 distance", {"DISTANCE=1.414Km"}, {}},
        {"15 delivery fee", {"DVRY_AMT=1515"}, {}},
        {"16 goods amount", {"ORD_AMT=1616"}, {}},
        {"17 discount", {"DISCOUNT_AMT=1717"}, {}},
        {"18 service charge", {"SRV_AMT=1818"}, {}},
        // The past board takes its first payment by the pay marker too.
        {"19 prepaid", {"PAY_TYPE_CD=선결제", "ORG_PAY_TYPE=현금(P)"}, {"PAY_TYPE_CD=선결제", "ORG_PAY_TYPE=선결제"},
         {"19=2"}},
        {"20 payment kind", {"PAY_TYPE_CD=카드"}, {}},
        {"21 total", {"PAY_AMT=2121"}, {}},
        {"22 pay", {"PAY_MILEAGE=2222"}, {}},
        {"23 card transaction", {"TRAN_TYPE=F23"}, {}},
        {"24 rider", {"WK_NAME=F24"}, {}},
        {"25 rider telephone", {"WK_TEL=010-2222-0025", "WK_TEL2=01022220025"}, {}},
        {"26 remarks", {"ORD_MEMO=F26"}, {}},
        {"27 rider's store", {"CTH_ST_NAME=F27"}, {}},
        {"28 agency count", {"DRVY_CNT=F28"}, {}},
        {"29 order path", {"ORD_PATH_CD=F29"}, {}},
        {"30 rider's store telephone", {"CTH_ST_TEL=02-3333-0030"}, {}},
        {"31 customer", {"CU_NAME=F31"}, {}},
        {"32 delivery", {"TAKEOUT_YN=N"}, {}},
        {"32 takeout", {"TAKEOUT_YN=Y", "DVRY_AMT=0", "MNG_FEE=0", "ADDR4=*"},
         {"TAKEOUT_YN=Y", "DVRY_AMT=0", "MNG_FEE=0", "ADDR4="}, {"32=Y"}},
        {"33 store code", {"ORD_ST_CODE=F33"}, {}},
        {"34 store", {"ORD_ST_NAME=F34"}, {}},
        {"35 order's group", {"DRVY_TYPE_CD=F35"}, {}},
        {"36 position accuracy", {"XY_ACC_TYPE=F36"}, {}},
        {"37 destination as entered", {"EA_ADDR5=F37"}, {}},
        {"38 cooking minutes", {"READY_TIME2=38"}, {}},
        {"39 goods", {"GOODS_NAME=F39"}, {}},
        {"40 90 first payment", {"ORG_PAY_TYPE=현금(P)"}, {}},
        {"90 first payment in plain cash", {"ORG_PAY_TYPE=현금"}, {}, {"90=1"}},
        {"41 transfers", {"CASH_CNT=4141"}, {}},
        {"42 transfer sum", {"CASH_AMT=4242"}, {}},
        {"43 branch", {"BR_CODE=F43"}, {}},
        {"46 entered by", {"PUT_ID=F46"}, {}},
        {"47 rider's branch", {"CTH_BR_CODE=F47"}, {}},
        {"48 rider's store code", {"CTH_ST_CODE=F48"}, {}},
        {"49 rider's arrival", {"CTH_WK_ARR_TIME2=0949", "CTH_WK_ARR_TIME="},
         {"CTH_WK_ARR_TIME2=0949", "CTH_WK_ARR_TIME=09:49"}},
        {"50 assignment", {"CTH_DATE2=2026-12-12 09:50:00", "CTH_DATE=09:50"}, {}},
        {"51 requested", {"READY_CHANGE_DATE2=2026-12-12 09:51:00", "READY_CHANGE_DATE=09:51", "READY_TIME="},
         {"READY_CHANGE_DATE2=2026-12-12 09:51:00", "READY_CHANGE_DATE=09:51", "READY_TIME=09:51"}},
        {"52 receiving group", {"CTH_DVRY_TYPE_CD=F52"}, {}},
        {"53 no-share time", {}, {}},
        {"54 store's group", {"ST_DVRY_TYPE_CD=F54"}, {}},
        {"55 multi completions", {"MULTI_END_CNT=5555"}, {}},
        {"56 surcharge", {"EX_CHARGE=5656"}, {}},
        {"57 fee kind", {"MNG_TYPE=F57", "WK_INOUT=F57"}, {}},
        {"58 delivery commission", {"MNG_FEE=5858"}, {}},
        {"59 VAN", {"VAN_TYPE_CD=F59"}, {}},
        {"60 card approval", {"CARD_APPR_NUM=F60"}, {}},
        {"61 modified by", {"MOD_USER_ID=F61"}, {}},
        {"62 master store", {"MASTER_ST_CODE=F62"}, {}},
        {"63 managing branch", {"CTH_MNG_BR_CODE=F63"}, {}},
        {"64 managing head office", {"CTH_MNG_HD_CODE=F64"}, {}},
        {"65 head office", {"ORD_HD_CODE=F65"}, {}},
        {"67 rider arrived", {"CTH_WK_ARR_DATE=F67"}, {"CTH_WK_ARR_DATE="}},
        {"68 ready changed after assignment", {"READY_CTH_YN=F68"}, {}},
        {"69 POS order", {"POS_ORD_CODE=F69"}, {}},
        {"70 destination detail", {"EA_ADDR_10=F70"}, {}},
        {"71 rider code", {"CTH_WK_CODE=F71"}, {}},
        {"72 card company", {"ACQUIRER_NAME=F72"}, {}},
        {"73 destination latitude", {"EA_LAT_Y=37.5673", "ORD_ST_LAT_Y=37.5673"},
         {"EA_LAT_Y=37.5673", "ORD_ST_LAT_Y=37.5476"}},
        {"74 destination longitude", {"EA_LNG_X=126.9774", "ORD_ST_LNG_X=126.9774"},
         {"EA_LNG_X=126.9774", "ORD_ST_LNG_X=126.9877"}},
        {"75 branch name", {"ORD_BR_NAME=F75"}, {}},
        {"76 start latitude", {"SA_LAT_Y=37.5476"}, {}},
        {"77 start longitude", {"SA_LNG_X=126.9877"}, {}},
        {"73 74 76 77 distance from the start", {"ORD_ST_DISTANCE=" + storeDistance}, {}},
        {"78 relay number", {"CU_050_NUM=010-7878-0078"}, {"CU_050_NUM=01078780078"}},
        {"79 print marker", {}, {}},
        {"80 delivery taxed", {"DVRY_TAX_YN=F80"}, {}},
        {"81 unlimited group", {"DVRY_NLT_TYPE=F81"}, {}},
        {"82 store's agency head office", {"ST_DVRY_HD_CODE=F82"}, {}},
        {"83 store's agency branch", {"ST_DVRY_BR_CODE=F83"}, {}},
        {"84 payment history", {"CHARGE_HISTORY=F84"}, {"CHARGE_HISTORY="}},
        {"85 unused", {}, {}},
        {"86 group kind", {"DVRY_GRP_TYPE=F86"}, {}},
        {"87 modified", {"MOD_DATE=2026-12-12 09:58:07"}, {}},
        {"88 store telephone", {"ORD_ST_TEL=02-8888-0088"}, {}},
        {"89 expected arrival", {"ARR_TIME=F89"}, {}},
        {"no field", {"CHK=", "EA_ADDR_MOD_CNT=", "ROW_DEL=", "SHARE_CALL=", "SHARE_OVER=", "ADD_TIME="},
         {"CHK=", "EA_ADDR_MOD_CNT=", "ROW_DEL=", "SHARE_CALL=", "SHARE_OVER=", "ADD_TIME=54분"}},
    };
}

// Takes the bare column name without a board's prefix. The position in kOrderColumns is used
// directly as the grid column, so that table and OrdCol must keep the same order. An unknown name
// gives -1, which callers must check before using it as an index.
int orderColumn(const QString &field)
{
    for (int c = 0; c < OrdCol::Count; ++c)
        if (QLatin1String(kOrderColumns.at(c).field) == field)
            return c;
    return -1;
}

} // namespace

// Qt Test runs init and cleanup around every data row, not just around every test function, so
// each row starts with an empty grid and its own globals. Within one run, records add up with each
// write.
class TestOrderRow : public QObject
{
    Q_OBJECT
    std::unique_ptr<GridView> m_grid;

    // Writes a row into a fresh record and gives the record's texts by column name.
    QString written(const TOrderRow &row, const QString &column, const QString &dest = QStringLiteral("D"))
    {
        // Each call appends another record instead of reusing one. The footer test depends on this
        // to get two orders into the grid.
        GridModel *m = m_grid->gridModel();
        const int r = m->appendRecord();
        // Marks the arrival cell before the write. With an empty start, a writer that skips the
        // cell could not be told from one that writes an empty text; the 89-field case expects
        // this marker to survive.
        m->setValue(r, OrdCol::ARR_TIME, QStringLiteral("before"));
        proc_WriteOrderRecord(*m, r, row, dest);
        const int c = orderColumn(column);
        // A misspelt column gives a text that no case expects, so the comparison fails with a
        // readable message instead of addressing column -1.
        return c < 0 ? QStringLiteral("<no column>") : m->displayText(r, c);
    }

private slots:
    void init()
    {
        // Comes first, so that the settings made below are the ones in force when the test runs.
        testing_support::resetEnvironment();
        m_grid.reset(func_MakeOrderGrid(nullptr, QStringLiteral("CTV_MAIN_"), "grid"));
        // The payment cases rely on these two names: code 1001 must read 현금 and code 1002 카드 in
        // the cells.
        gCodeCombos().CCB_O7->setItems({{"1001", "현금"}, {"1002", "카드"}});
        gUserInfo.USER_TYPE_CD = QStringLiteral("3");
    }
    void cleanup()
    {
        // The grid goes before the globals are cleared. The user record and store list are reset
        // because some tests change them, and leftovers would alter masking in the next run.
        m_grid.reset();
        gUserInfo = TUSER_INFO();
        gslStCode.clear();
    }

    // The grid: 103 columns in design order, 48 of them internal, the three
    // names spelt their own way, the sums in the footer.
    void gridColumns()
    {
        // A second board with a longer prefix, built by the same factory, shows that column count
        // and positions do not depend on the prefix while a few names do.
        std::unique_ptr<GridView> comp(func_MakeOrderGrid(nullptr, QStringLiteral("CTV_MAIN_COMP_"), "comp"));
        for (GridView *g : {m_grid.get(), comp.get()}) {
            GridModel *m = g->gridModel();
            QCOMPARE(m->columnCount(), 103);
            int internal = 0;
            for (int c = 0; c < m->columnCount(); ++c)
                internal += m->isColumnInternal(c) ? 1 : 0;
            QCOMPARE(internal, 48);
            // The same loop body serves both boards, so the check column may be found under either
            // prefix.
            QCOMPARE(m->columnIndex(QStringLiteral("CTV_MAIN_CHK")) >= 0 ||
                         m->columnIndex(QStringLiteral("CTV_MAIN_COMP_CHK")) >= 0,
                     true);
        }
        const GridModel *live = m_grid->gridModel();
        // The live board's payment column has no underscore after the prefix, while the other
        // board's has one. On the live board the group column is spelt DRVY, on the other DVRY,
        // like its count column. Lookups by name must use the exact spelling, although the column
        // index is the same on both.
        QCOMPARE(live->columnIndex(QStringLiteral("CTV_MAINPAY_TYPE_CD")), int(OrdCol::PAY_TYPE_CD));
        QCOMPARE(live->columnIndex(QStringLiteral("CTV_MAIN_DRVY_TYPE_CD")), int(OrdCol::DRVY_TYPE_CD));
        QCOMPARE(live->columnName(OrdCol::ARR_TIME), QStringLiteral("CTV_MAIN_ARR_TIME"));
        const GridModel *c = comp->gridModel();
        QCOMPARE(c->columnIndex(QStringLiteral("CTV_MAIN_COMP_PAY_TYPE_CD")), int(OrdCol::PAY_TYPE_CD));
        QCOMPARE(c->columnIndex(QStringLiteral("CTV_MAIN_COMP_DVRY_CNT")), int(OrdCol::DRVY_CNT));
        QCOMPARE(c->columnIndex(QStringLiteral("CTV_MAIN_COMP_DVRY_TYPE_CD")), int(OrdCol::DRVY_TYPE_CD));

        // Two orders: the footer sums the amounts, the slot under ADDR4 holds a text.
        for (const QString &no : {QStringLiteral("1"), QStringLiteral("2")}) {
            // State 3001 matters here, because the service fee of an order still in state 1001 is
            // written as 0. Each order brings 18,000 goods amount and a 500 fee, so the footers
            // must show 36,000 and 1,000.
            TOrderRow row;
            QVERIFY(func_ReadOrderRow(rowText(orderFields(no, QStringLiteral("3001"))), row));
            written(row, QStringLiteral("ORD_NO"));
        }
        QCOMPARE(m_grid->footerText(QStringLiteral("CTV_MAIN_ORD_AMT")), QStringLiteral("36,000"));
        QCOMPARE(m_grid->footerText(QStringLiteral("CTV_MAIN_MNG_FEE")), QStringLiteral("1,000"));
        m_grid->setColumnFooterText(QStringLiteral("CTV_MAIN_ADDR4"), QStringLiteral("현금 2건"));
        QCOMPARE(m_grid->footerText(QStringLiteral("CTV_MAIN_ADDR4")), QStringLiteral("현금 2건"));
        // A column without a sum or a text set by hand has an empty footer, not a zero.
        QCOMPARE(m_grid->footerText(QStringLiteral("CTV_MAIN_GOODS_NAME")), QString());
    }

    void rowToRecord_data()
    {
        // Each row gives the fields to change, the number of fields sent, the column to look at
        // and its displayed text. Displayed texts are formatted, hence 3,000 for a field value of
        // 3000.
        QTest::addColumn<QStringList>("set");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("expected");
        QTest::newRow("delivery fee") << QStringList{"15=3000"} << 91 << "DVRY_AMT" << "3,000";
        // Takeout overrides the fee that was sent: field 15 still holds 3000, yet the cell must
        // read 0.
        QTest::newRow("takeout fee is 0") << QStringList{"32=Y", "15=3000"} << 91 << "DVRY_AMT" << "0";
        // The next five rows fix when a fee is written: 500 for states 3001, 3003 and 4001, but 0
        // for 1001, and 0 for takeout even in state 3001.
        QTest::newRow("fee kind: assigned delivery") << QStringList{"5=3001"} << 91 << "MNG_FEE" << "500";
        QTest::newRow("fee kind: picked up") << QStringList{"5=3003"} << 91 << "MNG_FEE" << "500";
        QTest::newRow("fee kind: completed") << QStringList{"5=4001"} << 91 << "MNG_FEE" << "500";
        QTest::newRow("fee kind: accepted") << QStringList{"5=1001"} << 91 << "MNG_FEE" << "0";
        QTest::newRow("fee kind: takeout") << QStringList{"5=3001", "32=Y"} << 91 << "MNG_FEE" << "0";
        // Metres are shown as kilometres with three decimals, so 1234 gives 1.234Km. A negative
        // distance gives 0.000Km, not a negative text.
        QTest::newRow("distance in km") << QStringList{"14=1234"} << 91 << "DISTANCE" << "1.234Km";
        QTest::newRow("no distance") << QStringList{"14=-5"} << 91 << "DISTANCE" << "0.000Km";
        // Unreadable input falls back to a fixed value instead of failing the row: state "x" shows
        // as 접수, and the daily number "x" below shows as 1.
        QTest::newRow("unreadable state") << QStringList{"5=x"} << 91 << "STATUS_CD" << "접수";
        QTest::newRow("daily number grouped") << QStringList{"3=1234"} << 91 << "TODAY_ALL_NO" << "1,234";
        QTest::newRow("daily number unreadable") << QStringList{"3=x"} << 91 << "TODAY_ALL_NO" << "1";
        // Fields count from 0, so field 89 is the ninetieth. It is present in rows of 91 and 90
        // fields and absent from rows of 89, where the writer must leave the cell as it was.
        QTest::newRow("arrival, 91 fields") << QStringList{"89=12:30"} << 91 << "ARR_TIME" << "12:30";
        QTest::newRow("arrival, 90 fields") << QStringList{"89=12:30"} << 90 << "ARR_TIME" << "12:30";
        QTest::newRow("arrival, 89 fields: untouched") << QStringList{"89=12:30"} << 89 << "ARR_TIME" << "before";
        // The same group value G1 is sent in both rows; only the state decides whether it is
        // shown.
        QTest::newRow("group only from 3001") << QStringList{"5=1001", "52=G1"} << 91 << "CTH_DVRY_TYPE_CD" << "";
        QTest::newRow("group of an assigned order") << QStringList{"5=3001", "52=G1"} << 91 << "CTH_DVRY_TYPE_CD" << "G1";
        // Payment texts: fields 19, 20, 40 and 90.
        QTest::newRow("prepaid") << QStringList{"19=2"} << 91 << "PAY_TYPE_CD" << "선결제";
        // Field 19 set to 1 lets the code in field 20 choose the name. Field 90 set to 2 turns
        // cash into 현금(P) but leaves a card payment as 카드.
        QTest::newRow("cash") << QStringList{"19=1", "20=1001"} << 91 << "PAY_TYPE_CD" << "현금";
        QTest::newRow("card") << QStringList{"19=1", "20=1002", "90=2"} << 91 << "PAY_TYPE_CD" << "카드";
        QTest::newRow("second cash") << QStringList{"19=1", "20=1001", "90=2"} << 91 << "PAY_TYPE_CD" << "현금(P)";
        // Field 90 is the last of 91, so rows of 90 or 89 fields do not carry it. Cash must then
        // read as plain 현금.
        QTest::newRow("cash, 90 fields") << QStringList{"19=1", "20=1001"} << 90 << "PAY_TYPE_CD" << "현금";
        QTest::newRow("cash, 89 fields") << QStringList{"19=1", "20=1001"} << 89 << "PAY_TYPE_CD" << "현금";
        // The value is a single blank, and it has to count as no first payment kind.
        QTest::newRow("first kind empty") << QStringList{"40= "} << 91 << "ORG_PAY_TYPE" << "선결제";
        QTest::newRow("first kind second cash") << QStringList{"40=1001", "90=2"} << 91 << "ORG_PAY_TYPE" << "현금(P)";
        QTest::newRow("first kind card") << QStringList{"40=1002"} << 91 << "ORG_PAY_TYPE" << "카드";
        QTest::newRow("first kind cash, 89 fields") << QStringList{"40=1001"} << 89 << "ORG_PAY_TYPE" << "현금";
    }
    void rowToRecord()
    {
        QFETCH(QStringList, set);
        QFETCH(int, count);
        QFETCH(QString, column);
        QFETCH(QString, expected);
        TOrderRow row;
        QVERIFY(func_ReadOrderRow(rowText(orderFields("20261212000001", "3001", fieldsOf(set), count)), row));
        // The reader always hands on 91 fields, also for rows of 90 or 89, so the writer can index
        // up to field 90. How many really arrived is kept apart, in row.received.
        QCOMPARE(row.f.size(), 91);
        QCOMPARE(written(row, column), expected);
    }

    // Every field of a row with a value of its own, written by the live and
    // the past board: each lands in its columns and nowhere else.
    void everyFieldLandsInItsColumns_data()
    {
        QTest::addColumn<QStringList>("live");
        QTest::addColumn<QStringList>("past");
        QTest::addColumn<QStringList>("set");
        for (const FieldLanding &c : fieldLandings())
            QTest::newRow(c.name) << c.live << (c.past.isEmpty() ? c.live : c.past) << c.set;
    }
    void everyFieldLandsInItsColumns()
    {
        QFETCH(QStringList, live);
        QFETCH(QStringList, past);
        QFETCH(QStringList, set);
        gUserInfo.BR_DVRY_YN = QStringLiteral("Y");
        const QStringList fields = distinctOrderFields(fieldsOf(set));
        TOrderRow row;
        QVERIFY(func_ReadOrderRow(rowText(fields), row));
        GridModel *m = m_grid->gridModel();
        // Both boards' writers fill records of the same grid, so one set of column positions
        // serves for both comparisons.
        const int liveRecord = m->appendRecord();
        proc_WriteOrderRecord(*m, liveRecord, row, func_OrderDestText(row));
        const int pastRecord = m->appendRecord();
        // The fixed time makes the elapsed minutes predictable: from the intake at 09:06 to 10:00
        // gives the 54분 expected in ADD_TIME.
        QVERIFY(proc_WriteOldOrderRecord(*m, pastRecord, row, QDateTime(QDate(2026, 12, 12), QTime(10, 0))));
        // The distance is kept in a fixed-point form: its shown text is the design's.
        const auto cell = [m](int record, int column) {
            return column == OrdCol::DISTANCE ? m->displayText(record, column) : m->value(record, column).toString();
        };
        // The live record is checked first. A failed QVERIFY2 leaves the function, so a live
        // mismatch hides whatever the past record would show.
        for (const auto &[board, record, cells] :
             {std::tuple{"live", liveRecord, live}, std::tuple{"past", pastRecord, past}}) {
            for (const QString &expected : cells) {
                const QString column = expected.section(QLatin1Char('='), 0, 0);
                // Takes everything after the first equals sign, so "CHK=" expects an empty cell
                // and a text containing another equals sign stays whole.
                const QString text = expected.section(QLatin1Char('='), 1);
                const int c = orderColumn(column);
                QVERIFY2(c >= 0, qPrintable(column));
                // A star only excuses the text. The column itself must still exist, as checked
                // just above.
                if (text != QLatin1String("*"))
                    QVERIFY2(cell(record, c) == text,
                             qPrintable(QStringLiteral("%1 %2: %3").arg(board, column, cell(record, c))));
            }
            // A field no column shows is in no cell.
            if (cells.isEmpty()) {
                // Reads the index back from the tag, so "79 print marker" gives field 79.
                const int field = QString::fromLatin1(QTest::currentDataTag()).section(QLatin1Char(' '), 0, 0).toInt();
                // The value must stand alone to count as found; otherwise a value like F7 would be
                // seen inside F70. It is escaped so that its characters are taken literally. It
                // must not be empty, since the pattern would then match every empty cell.
                const QRegularExpression word(QStringLiteral("(^|[^0-9A-Za-z])") +
                                              QRegularExpression::escape(fields.at(field)) +
                                              QStringLiteral("($|[^0-9A-Za-z])"));
                for (int c = 0; c < OrdCol::Count; ++c)
                    QVERIFY2(!cell(record, c).contains(word),
                             qPrintable(QStringLiteral("%1 %2").arg(board, QLatin1String(kOrderColumns.at(c).field))));
            }
        }
    }

    // The cases above name every column of the board.
    void everyColumnHasACase()
    {
        // Gathers names from both lists of every case. A starred cell counts as named too, so this
        // proves that a column is mentioned, not that its text is compared.
        QSet<QString> named;
        for (const FieldLanding &c : fieldLandings())
            for (const QStringList &cells : {c.live, c.past})
                for (const QString &cell : cells)
                    named.insert(cell.section(QLatin1Char('='), 0, 0));
        for (const TOrderColumnDef &def : kOrderColumns)
            QVERIFY2(named.contains(QLatin1String(def.field)), def.field);
    }

    // The distance (field 14) in metres, read as the new-order popup and the
    // modify window read it: anything but a number within reach writes no
    // distance and is logged once with the row's order number.
    void distanceField_data() { testing_support::orderDistanceRows(); }
    void distanceField()
    {
        QFETCH(QString, text);
        QFETCH(QString, board);
        QFETCH(bool, logged);
        // The log has to be emptied before the row is read and written, because the check below
        // compares all matching lines. A line left from an earlier run would count as a second
        // entry.
        channel_testing::clearDailyLog();
        TOrderRow row;
        QVERIFY(func_ReadOrderRow(rowText(orderFields("20261212000001", "3001", {{14, text}})), row));
        QCOMPARE(written(row, QStringLiteral("DISTANCE")), board);
        // The row is written exactly once above, so a rejected distance must leave exactly this
        // one line, with the raw text in brackets. An accepted one must leave none.
        const QStringList expected{QStringLiteral("ORDER ROW 20261212000001 DISTANCE LEFT OUT [") + text + "]"};
        QCOMPARE(channel_testing::dailyLogLines().filter(QStringLiteral("LEFT OUT")),
                 logged ? expected : QStringList());
    }

    // Rows of fewer than 89 fields cannot be read; the rest of the record is written.
    void shortRows()
    {
        TOrderRow row;
        // The limit is checked from both sides: 88 fields are refused, 89 are read. With 89 the
        // last one is field 88, the store telephone, which must still arrive and be formatted.
        QVERIFY(!func_ReadOrderRow(rowText(orderFields("1", "1001", {}, 88)), row));
        QVERIFY(func_ReadOrderRow(rowText(orderFields("1", "1001", {{88, "0212345678"}}, 89)), row));
        QCOMPARE(row.received, 89);
        QCOMPARE(written(row, QStringLiteral("ORD_ST_TEL")), QStringLiteral("02-1234-5678"));
        // The writer puts the destination it is given into ADDR4; building that text is left to
        // the caller.
        QCOMPARE(written(row, QStringLiteral("ADDR4"), QStringLiteral("역삼동 1")), QStringLiteral("역삼동 1"));
    }

    void destText_data()
    {
        QTest::addColumn<QStringList>("set");
        QTest::addColumn<QString>("expected");
        // Base parts with an empty field 45. Without that second form the text is built from
        // fields 13 and 37, each followed by a blank, and field 44 in brackets.
        const QStringList parts{"13=역삼동 1", "37=101동", "44=상가", "45="};
        QTest::newRow("no second form") << parts << "역삼동 1 101동 [상가]";
        QTest::newRow("switch on") << QStringList{"13=역삼동 1", "37=101동", "44=상가", "45=테헤란로 7", "66=1"}
                                   << "역삼동 1 101동 [상가]";
        // Field 45 replaces fields 13 and 37 when it is filled and field 66 is not 1. The bracket
        // then follows without a blank, giving 테헤란로 7[상가]. The next row shows that an unreadable
        // "x" in field 66 acts like 0.
        QTest::newRow("second form with entered part")
            << QStringList{"13=역삼동 1", "37=101동", "44=상가", "45=테헤란로 7", "66=0"} << "테헤란로 7[상가]";
        QTest::newRow("second form alone") << QStringList{"13=역삼동 1", "37=", "44=", "45=테헤란로 7", "66=x"}
                                           << "테헤란로 7";
        // The blank after field 37 stays when there is no bracket part, and the expected text ends
        // with it. Trimming the result would break this row.
        QTest::newRow("no bracket part") << QStringList{"13=역삼동 1", "37=101동", "44=", "45="} << "역삼동 1 101동 ";
        QTest::newRow("detail appended") << QStringList{"13=역삼동 1", "37=101동", "44=", "45=", "70=3층"}
                                         << "역삼동 1 101동 3층";
        // Field 70 is 101동 while field 37 reads 101 동. The detail must be recognised as already
        // present despite the different spacing, so nothing is appended.
        QTest::newRow("detail already in")
            << QStringList{"13=역삼동 1", "37=101 동", "44=", "45=", "70=101동"} << "역삼동 1 101 동 ";
    }
    void destText()
    {
        QFETCH(QStringList, set);
        QFETCH(QString, expected);
        TOrderRow row;
        QVERIFY(func_ReadOrderRow(rowText(orderFields("1", "1001", fieldsOf(set))), row));
        QCOMPARE(func_OrderDestText(row), expected);
    }

    void telMasking_data()
    {
        // The first digit of the user type; the test appends 000 to form the full code.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("headOffice"); // field 65
        QTest::addColumn<QString>("branch");     // field 43
        QTest::addColumn<bool>("ownStore");
        QTest::addColumn<bool>("masked");
        // A head office user sees the number when field 65 equals the own head office, here H0001,
        // or when the store is one of the own stores.
        QTest::newRow("head office, own orders") << "7" << "H0001" << "B9" << false << false;
        QTest::newRow("head office, own store") << "7" << "H9" << "B9" << true << false;
        // The branch matches here but must not help a head office user. The foreign branch row
        // below is the mirror image: there the head office matches and the number is still masked.
        QTest::newRow("head office, foreign") << "7" << "H9" << "B000001" << false << true;
        QTest::newRow("branch, own branch") << "5" << "H9" << "B000001" << false << false;
        QTest::newRow("branch, own store") << "5" << "H9" << "B9" << true << false;
        QTest::newRow("branch, foreign") << "5" << "H0001" << "B9" << false << true;
        // Nothing in this row belongs to the user, yet the number stays readable: masking does not
        // apply to this user type.
        QTest::newRow("store user") << "3" << "H9" << "B9" << false << false;
    }
    void telMasking()
    {
        QFETCH(QString, kind);
        QFETCH(QString, headOffice);
        QFETCH(QString, branch);
        QFETCH(bool, ownStore);
        QFETCH(bool, masked);
        gUserInfo.USER_TYPE_CD = kind + QStringLiteral("000");
        gUserInfo.HD = QStringLiteral("H0001");
        gUserInfo.BR = kOwnBranch;
        // The list of own stores either contains S0001, which makes the order's store an own one,
        // or only S0002, which does not.
        gslStCode = ownStore ? QStringList{QStringLiteral("S0001")} : QStringList{QStringLiteral("S0002")};
        TOrderRow row;
        QVERIFY(func_ReadOrderRow(rowText(orderFields("1", "1001", {{65, headOffice}, {43, branch}})), row));
        // Masking replaces the last four digits only, so 010-1234-5678 becomes 010-1234-****.
        QCOMPARE(written(row, QStringLiteral("CU_TEL")),
                 masked ? QStringLiteral("010-1234-****") : QStringLiteral("010-1234-5678"));
        // The second telephone column keeps the full number in every case, masked or not, so code
        // that needs the real number can read it there.
        QCOMPARE(written(row, QStringLiteral("CU_TEL2")), QStringLiteral("010-1234-5678"));
    }
};

// The test class with Q_OBJECT is defined in a source file, so its generated moc code has to be
// included after the class; without it the build fails.
QORVORT_TEST(TestOrderRow)
#include "tst_orderrow.moc"
