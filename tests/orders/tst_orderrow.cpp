#include <QTest>
#include <memory>

#include "foundation/ufunc.h"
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
    QMap<int, QString> set;
    for (const QString &p : pairs) {
        const qsizetype eq = p.indexOf(QLatin1Char('='));
        set.insert(p.left(eq).toInt(), p.mid(eq + 1));
    }
    return set;
}

} // namespace

class TestOrderRow : public QObject
{
    Q_OBJECT
    std::unique_ptr<GridView> m_grid;

    // Writes a row into a fresh record and gives the record's texts by column name.
    QString written(const TOrderRow &row, const QString &column, const QString &dest = QStringLiteral("D"))
    {
        GridModel *m = m_grid->gridModel();
        const int r = m->appendRecord();
        m->setValue(r, OrdCol::ARR_TIME, QStringLiteral("before"));
        proc_WriteOrderRecord(*m, r, row, dest);
        for (int c = 0; c < OrdCol::Count; ++c)
            if (QLatin1String(kOrderColumns.at(c).field) == column)
                return m->displayText(r, c);
        return QStringLiteral("<no column>");
    }

private slots:
    void init()
    {
        testing_support::resetEnvironment();
        m_grid.reset(func_MakeOrderGrid(nullptr, QStringLiteral("CTV_MAIN_"), "grid"));
        gCodeCombos().CCB_O7->setItems({{"1001", "현금"}, {"1002", "카드"}});
        gUserInfo.USER_TYPE_CD = QStringLiteral("3");
    }
    void cleanup()
    {
        m_grid.reset();
        gUserInfo = TUSER_INFO();
        gslStCode.clear();
    }

    // The grid: 103 columns in design order, 48 of them internal, the three
    // names spelt their own way, the sums in the footer.
    void gridColumns()
    {
        std::unique_ptr<GridView> comp(func_MakeOrderGrid(nullptr, QStringLiteral("CTV_MAIN_COMP_"), "comp"));
        for (GridView *g : {m_grid.get(), comp.get()}) {
            GridModel *m = g->gridModel();
            QCOMPARE(m->columnCount(), 103);
            int internal = 0;
            for (int c = 0; c < m->columnCount(); ++c)
                internal += m->isColumnInternal(c) ? 1 : 0;
            QCOMPARE(internal, 48);
            QCOMPARE(m->columnIndex(QStringLiteral("CTV_MAIN_CHK")) >= 0 ||
                         m->columnIndex(QStringLiteral("CTV_MAIN_COMP_CHK")) >= 0,
                     true);
        }
        const GridModel *live = m_grid->gridModel();
        QCOMPARE(live->columnIndex(QStringLiteral("CTV_MAINPAY_TYPE_CD")), int(OrdCol::PAY_TYPE_CD));
        QCOMPARE(live->columnIndex(QStringLiteral("CTV_MAIN_DRVY_TYPE_CD")), int(OrdCol::DRVY_TYPE_CD));
        QCOMPARE(live->columnName(OrdCol::ARR_TIME), QStringLiteral("CTV_MAIN_ARR_TIME"));
        const GridModel *c = comp->gridModel();
        QCOMPARE(c->columnIndex(QStringLiteral("CTV_MAIN_COMP_PAY_TYPE_CD")), int(OrdCol::PAY_TYPE_CD));
        QCOMPARE(c->columnIndex(QStringLiteral("CTV_MAIN_COMP_DVRY_CNT")), int(OrdCol::DRVY_CNT));
        QCOMPARE(c->columnIndex(QStringLiteral("CTV_MAIN_COMP_DVRY_TYPE_CD")), int(OrdCol::DRVY_TYPE_CD));

        // Two orders: the footer sums the amounts, the slot under ADDR4 holds a text.
        for (const QString &no : {QStringLiteral("1"), QStringLiteral("2")}) {
            TOrderRow row;
            QVERIFY(func_ReadOrderRow(rowText(orderFields(no, QStringLiteral("3001"))), row));
            written(row, QStringLiteral("ORD_NO"));
        }
        QCOMPARE(m_grid->footerText(QStringLiteral("CTV_MAIN_ORD_AMT")), QStringLiteral("36,000"));
        QCOMPARE(m_grid->footerText(QStringLiteral("CTV_MAIN_MNG_FEE")), QStringLiteral("1,000"));
        m_grid->setColumnFooterText(QStringLiteral("CTV_MAIN_ADDR4"), QStringLiteral("현금 2건"));
        QCOMPARE(m_grid->footerText(QStringLiteral("CTV_MAIN_ADDR4")), QStringLiteral("현금 2건"));
        QCOMPARE(m_grid->footerText(QStringLiteral("CTV_MAIN_GOODS_NAME")), QString());
    }

    void rowToRecord_data()
    {
        QTest::addColumn<QStringList>("set");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("expected");
        QTest::newRow("delivery fee") << QStringList{"15=3000"} << 91 << "DVRY_AMT" << "3,000";
        QTest::newRow("takeout fee is 0") << QStringList{"32=Y", "15=3000"} << 91 << "DVRY_AMT" << "0";
        QTest::newRow("fee kind: assigned delivery") << QStringList{"5=3001"} << 91 << "MNG_FEE" << "500";
        QTest::newRow("fee kind: picked up") << QStringList{"5=3003"} << 91 << "MNG_FEE" << "500";
        QTest::newRow("fee kind: completed") << QStringList{"5=4001"} << 91 << "MNG_FEE" << "500";
        QTest::newRow("fee kind: accepted") << QStringList{"5=1001"} << 91 << "MNG_FEE" << "0";
        QTest::newRow("fee kind: takeout") << QStringList{"5=3001", "32=Y"} << 91 << "MNG_FEE" << "0";
        QTest::newRow("distance in km") << QStringList{"14=1234"} << 91 << "DISTANCE" << "1.234Km";
        QTest::newRow("no distance") << QStringList{"14=-5"} << 91 << "DISTANCE" << "0.000Km";
        QTest::newRow("unreadable state") << QStringList{"5=x"} << 91 << "STATUS_CD" << "접수";
        QTest::newRow("daily number grouped") << QStringList{"3=1234"} << 91 << "TODAY_ALL_NO" << "1,234";
        QTest::newRow("daily number unreadable") << QStringList{"3=x"} << 91 << "TODAY_ALL_NO" << "1";
        QTest::newRow("arrival, 91 fields") << QStringList{"89=12:30"} << 91 << "ARR_TIME" << "12:30";
        QTest::newRow("arrival, 90 fields") << QStringList{"89=12:30"} << 90 << "ARR_TIME" << "12:30";
        QTest::newRow("arrival, 89 fields: untouched") << QStringList{"89=12:30"} << 89 << "ARR_TIME" << "before";
        QTest::newRow("group only from 3001") << QStringList{"5=1001", "52=G1"} << 91 << "CTH_DVRY_TYPE_CD" << "";
        QTest::newRow("group of an assigned order") << QStringList{"5=3001", "52=G1"} << 91 << "CTH_DVRY_TYPE_CD" << "G1";
        // Payment texts: fields 19, 20, 40 and 90.
        QTest::newRow("prepaid") << QStringList{"19=2"} << 91 << "PAY_TYPE_CD" << "선결제";
        QTest::newRow("cash") << QStringList{"19=1", "20=1001"} << 91 << "PAY_TYPE_CD" << "현금";
        QTest::newRow("card") << QStringList{"19=1", "20=1002", "90=2"} << 91 << "PAY_TYPE_CD" << "카드";
        QTest::newRow("second cash") << QStringList{"19=1", "20=1001", "90=2"} << 91 << "PAY_TYPE_CD" << "현금(P)";
        QTest::newRow("cash, 90 fields") << QStringList{"19=1", "20=1001"} << 90 << "PAY_TYPE_CD" << "현금";
        QTest::newRow("cash, 89 fields") << QStringList{"19=1", "20=1001"} << 89 << "PAY_TYPE_CD" << "현금";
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
        QCOMPARE(row.f.size(), 91);
        QCOMPARE(written(row, column), expected);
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
        channel_testing::clearDailyLog();
        TOrderRow row;
        QVERIFY(func_ReadOrderRow(rowText(orderFields("20261212000001", "3001", {{14, text}})), row));
        QCOMPARE(written(row, QStringLiteral("DISTANCE")), board);
        const QStringList expected{QStringLiteral("ORDER ROW 20261212000001 DISTANCE LEFT OUT [") + text + "]"};
        QCOMPARE(channel_testing::dailyLogLines().filter(QStringLiteral("LEFT OUT")),
                 logged ? expected : QStringList());
    }

    // Rows of fewer than 89 fields cannot be read; the rest of the record is written.
    void shortRows()
    {
        TOrderRow row;
        QVERIFY(!func_ReadOrderRow(rowText(orderFields("1", "1001", {}, 88)), row));
        QVERIFY(func_ReadOrderRow(rowText(orderFields("1", "1001", {{88, "0212345678"}}, 89)), row));
        QCOMPARE(row.received, 89);
        QCOMPARE(written(row, QStringLiteral("ORD_ST_TEL")), QStringLiteral("02-1234-5678"));
        QCOMPARE(written(row, QStringLiteral("ADDR4"), QStringLiteral("역삼동 1")), QStringLiteral("역삼동 1"));
    }

    void destText_data()
    {
        QTest::addColumn<QStringList>("set");
        QTest::addColumn<QString>("expected");
        const QStringList parts{"13=역삼동 1", "37=101동", "44=상가", "45="};
        QTest::newRow("no second form") << parts << "역삼동 1 101동 [상가]";
        QTest::newRow("switch on") << QStringList{"13=역삼동 1", "37=101동", "44=상가", "45=테헤란로 7", "66=1"}
                                   << "역삼동 1 101동 [상가]";
        QTest::newRow("second form with entered part")
            << QStringList{"13=역삼동 1", "37=101동", "44=상가", "45=테헤란로 7", "66=0"} << "테헤란로 7[상가]";
        QTest::newRow("second form alone") << QStringList{"13=역삼동 1", "37=", "44=", "45=테헤란로 7", "66=x"}
                                           << "테헤란로 7";
        QTest::newRow("no bracket part") << QStringList{"13=역삼동 1", "37=101동", "44=", "45="} << "역삼동 1 101동 ";
        QTest::newRow("detail appended") << QStringList{"13=역삼동 1", "37=101동", "44=", "45=", "70=3층"}
                                         << "역삼동 1 101동 3층";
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
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("headOffice"); // field 65
        QTest::addColumn<QString>("branch");     // field 43
        QTest::addColumn<bool>("ownStore");
        QTest::addColumn<bool>("masked");
        QTest::newRow("head office, own orders") << "7" << "H0001" << "B9" << false << false;
        QTest::newRow("head office, own store") << "7" << "H9" << "B9" << true << false;
        QTest::newRow("head office, foreign") << "7" << "H9" << "B000001" << false << true;
        QTest::newRow("branch, own branch") << "5" << "H9" << "B000001" << false << false;
        QTest::newRow("branch, own store") << "5" << "H9" << "B9" << true << false;
        QTest::newRow("branch, foreign") << "5" << "H0001" << "B9" << false << true;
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
        gslStCode = ownStore ? QStringList{QStringLiteral("S0001")} : QStringList{QStringLiteral("S0002")};
        TOrderRow row;
        QVERIFY(func_ReadOrderRow(rowText(orderFields("1", "1001", {{65, headOffice}, {43, branch}})), row));
        QCOMPARE(written(row, QStringLiteral("CU_TEL")),
                 masked ? QStringLiteral("010-1234-****") : QStringLiteral("010-1234-5678"));
        QCOMPARE(written(row, QStringLiteral("CU_TEL2")), QStringLiteral("010-1234-5678"));
    }
};

QORVORT_TEST(TestOrderRow)
#include "tst_orderrow.moc"
