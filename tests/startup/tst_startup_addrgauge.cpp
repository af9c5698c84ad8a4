// The address data files during the base-data load: the progress gauge moves
// after the skeleton file and after each enabled province file, as well as
// after the load itself.
#include <QMap>
#include <QTest>

#include "BaseDataFixture.h"
#include "foundation/CodePage.h"
#include "foundation/ugnl.h"
#include "main/MainStart.h"
#include "main/MainU.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/ProgressWindow.h"

using testing_support::writeProgramFile;

class TestAddrFilesGauge : public BaseDataTest
{
    Q_OBJECT

private slots:
    void gaugeStepsOfTheAddressFiles_data()
    {
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<int>("steps");
        // The skeleton, each enabled province file, then the step after the load.
        QTest::newRow("one province") << QStringList{"1"} << 3;
        QTest::newRow("two provinces") << QStringList{"1", "2"} << 4;
    }
    void gaugeStepsOfTheAddressFiles()
    {
        QFETCH(QStringList, enabled);
        QFETCH(int, steps);
        QVERIFY(startService());
        gUserInfo.USER_TYPE_CD = QStringLiteral("7000");
        writeProgramFile(QStringLiteral("DOC/addr1.dat"),
                         cp949::encode(QStringLiteral("0|서울|중구|명동|명동\r\n0|경기|수원시|영통동|영통\r\n")));
        QByteArray ini = "[AREA]\r\n";
        for (const QString &n : enabled)
            ini += "ADDR" + n.toLatin1() + "=Y\r\n";
        writeProgramFile(QStringLiteral("addr_info.ini"), ini);
        FRM_PROGRESS = new TFRM_PROGRESS;
        FRM_PROGRESS->Increment = 1;
        FRM_PROGRESS->setPosition(0);
        QMap<QString, int> at;
        testing_support::ScopedHook stepsHook(gBaseDataStepHook, [&at](const QString &s) {
            if (FRM_PROGRESS)
                at[s] = FRM_PROGRESS->position();
        });
        FRM_MAIN->tmr_InitializationTimer();
        QVERIFY(at.contains(QStringLiteral("proc_Sys_Addr")));
        QCOMPARE(at.value(QStringLiteral("proc_Sys_Addr")) - at.value(QStringLiteral("proc_Load_AddrFiles")), steps);
        QVERIFY(testing_support::messages().texts().filter(QStringLiteral("설정->지역")).isEmpty());
    }
};

QORVORT_TEST(TestAddrFilesGauge)
#include "tst_startup_addrgauge.moc"
