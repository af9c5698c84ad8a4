// What the main window asks of an intake window it prepares for a new order.
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "intake/ACCEPTU.h"
#include "support/ChannelTestKit.h"
#include "support/TestMain.h"
#include "widgets/ImageCombo.h"

class TestIntakeServices : public QObject
{
    Q_OBJECT
private slots:
    void init() { proc_ClearGlobals(); }

    // A new order loads the store's place names, then its goods, and shows
    // the customer page; a modification loads nothing here.
    void newOrderLoadsTheStore_data()
    {
        QTest::addColumn<int>("gubun");
        QTest::addColumn<QStringList>("requests");
        QTest::newRow("new order") << 0 << QStringList{QStringLiteral("CS00_07_V05"), QStringLiteral("CS00_06_V04")};
        QTest::newRow("modification") << 1 << QStringList{};
    }
    void newOrderLoadsTheStore()
    {
        QFETCH(int, gubun);
        channel_testing::ServiceSetup setup;
        setup.server.setDefaultReply(FakeReply{{FakeServiceServer::frame(
            '1', QStringLiteral(R"({"OUT_CODE":"1","OUT_MSG":"","OUT_VAL":"","OUT_ROW1":[]})"))}});
        QVERIFY(setup.connectShared());
        gslStCode = QStringList{QStringLiteral("S000001")};
        gStList.resize(1);
        gStList[0].ST_CODE = QStringLiteral("S000001");

        TFRM_ACCEPT w;
        w.GI_GUBUN = gubun;
        w.CTE_ST_NO->setText(QStringLiteral("S000001"));
        w.CTE_CU_TEL->setText(QStringLiteral("01012345678"));
        w.cxPageControl1->setCurrentIndex(0);
        w.proc_Acc_init();
        QTEST(setup.server.requestCodes(), "requests");
        for (const QJsonObject &req : setup.server.requests())
            QVERIFY(req.value(QStringLiteral("VAL")).toString().contains(QStringLiteral("S000001")));
        QCOMPARE(w.cxPageControl1->currentIndex(), gubun == 0 ? 1 : 0);
        QVERIFY(w.CTE_CU_TEL->text().isEmpty());
        proc_FreeTcpClient(gTcpClient);
        gbConnected = false;
    }
};

QORVORT_TEST(TestIntakeServices)
#include "tst_intake_services.moc"
