// The base-data loads in their start-up order against tools/devserver: the
// sample data reads without a logged failure and gives a consistent picture.
#include <QTest>

#include "LoadFixtures.h"
#include "main/MainLoads.h"
#include "support/SampleServer.h"
#include "support/TestMain.h"
#include "widgets/ImageCombo.h"

// Runs the loads once, in sequence, against the sample server and compares the resulting global
// lists with its data. The test clears the globals, sets the sample user and connects before the
// first load, because the loads share that state and build on one another's lists. The daily log
// is searched for trouble texts before any list is compared.
class TestLoadsDevServer : public testing_support::SampleServerTest
{
    Q_OBJECT

private slots:
    void sampleBaseData()
    {
        // The skip only marks the test; the return is what keeps the rest from running without a
        // server.
        if (skippedWithoutServer())
            return;
        load_testing::resetLoads();
        testing_support::setSampleUser();
        QVERIFY(m_server->connectClient());
        // Must be in place before the loads; the bank name checked further down belongs to this
        // code.
        gUserInfo.VBank_Code = QStringLiteral("088");
        channel_testing::clearDailyLog();

        // Order matters: branches attach to head offices, stores take their types from the
        // delivery list, and print groups and store telephones look up their store.
        for (auto load : {proc_Load_ComCode, proc_Load_HdList, proc_Load_BrList, proc_Load_DvryList,
                          proc_Load_StList, proc_Load_GrpPrint, proc_Load_StTel, proc_Load_WkTel,
                          proc_Load_ShareGroup, proc_Load_ConfigCode})
            load();

        const QString log = channel_testing::dailyLog();
        for (const char *trouble : channel_testing::kLogTroubles)
            QVERIFY2(!log.contains(QLatin1String(trouble)), qPrintable(log));
        QCOMPARE(gslHdCode, (QStringList{"H0001", "H0002"}));
        QCOMPARE(gHdList.at(0).SL_BRLIST, (QStringList{"B000001", "B000002"}));
        // The partner head office lists the second branch too.
        QCOMPARE(gHdList.at(1).SL_BRLIST, QStringList{"B000002"});
        QCOMPARE(gslStCode.size(), 6);
        QCOMPARE(gUserInfo.BR_ST_CODE.str(), QStringLiteral("S000001"));
        QStringList groups;
        for (const TDVRY_GRP_INFO &g : std::as_const(gDvryGrpInfo))
            groups << g.DVRY_TYPE_CD;
        // Compares the order as well as the codes.
        QCOMPARE(groups, (QStringList{"1001", "1002", "1003"}));
        QCOMPARE(gGrpPrint.size(), 3);
        QCOMPARE(gShareGroup.size(), 2);
        QCOMPARE(gslStTel.size(), 6);
        QCOMPARE(gslWkTel.size(), 3);
        QCOMPARE(gUserInfo.VBank_Name, QStringLiteral("신한은행"));
        // The page addresses name the sample server's own HTTP port.
        QVERIFY(gsUrlMainHome.startsWith(QStringLiteral("http://127.0.0.1:%1/").arg(m_server->httpPort())));
        QCOMPARE(gCodeCombos().CCB_CID->count(), 2);
        QCOMPARE(gCodeCombos().CCB_O4_1->count(), 2);
        proc_FreeTcpClient(gTcpClient);
    }
};

QORVORT_TEST(TestLoadsDevServer)
#include "tst_loads_devserver.moc"
