// The delivery-group rule settings against tools/devserver: the sample
// group's rules come onto the pages, and what "적용" saves shows at the next
// opening.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "main/MainLoads.h"
#include "orders/WORK_DVRY_SETU.h"
#include "support/ChannelTestKit.h"
#include "support/RecordingPresenter.h"
#include "support/SampleServer.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/MoneyEdit.h"

class TestGroupSettingsDevServer : public testing_support::SampleServerTest
{
    Q_OBJECT

private slots:
    void init()
    {
        if (skippedWithoutServer())
            return;
        QVERIFY(startWithStoreLists());
        proc_Load_ComCode();
    }
    void cleanup()
    {
        proc_FreePopup(FRM_DVRY_SET);
        proc_FreeTcpClient(gTcpClient);
    }

    void savedRulesComeBack()
    {
        if (skippedWithoutServer())
            return;
        FRM_DVRY_SET = new TFRM_DVRY_SET;
        TFRM_DVRY_SET *w = FRM_DVRY_SET;
        w->proc_Show();
        QCOMPARE(w->GS_DVRY_CD, QStringLiteral("1001"));
        QCOMPARE(w->CTE_DVRY_NAME->text(), QStringLiteral("샘플지사배송"));
        // The sample group: a night surcharge over midnight, weekend
        // surcharges and an empty simultaneous-dispatch count.
        QVERIFY(w->CRB_APPLY->isChecked());
        QCOMPARE(w->CCB_APPLY_FROM_HH->currentText() + w->CCB_APPLY_TO_HH->currentText(), QStringLiteral("2206"));
        QVERIFY(w->chkWeekDay.at(0)->isChecked() && w->chkWeekDay.at(6)->isChecked());
        QVERIFY(!w->chkWeekDay.at(3)->isChecked());
        QCOMPARE(w->edtOnceCthCnt->value(), 5);
        QCOMPARE(w->CCB_LATE_TIME->currentText(), QStringLiteral("15분"));

        w->CCB_LATE_TIME->setCurrentIndex(w->CCB_LATE_TIME->findText(QStringLiteral("10분")));
        w->cxButton1->click();
        QCOMPARE(testing_support::messages().texts(), QStringList{gLanText[1]});
        QVERIFY(!w->isVisible());
        QVERIFY(!channel_testing::logHasTrouble());

        w->proc_Show();
        QCOMPARE(w->CCB_LATE_TIME->currentText(), QStringLiteral("10분"));
        // Everything else came back as it went.
        QCOMPARE(w->edtOnceCthCnt->value(), 5);
        QVERIFY(w->CRB_APPLY->isChecked());
    }
};

QORVORT_TEST(TestGroupSettingsDevServer)
#include "tst_groupsettings_devserver.moc"
