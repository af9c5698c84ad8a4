// The rider dispatch-restriction dialog against tools/devserver: a sample
// rider who was never restricted at a store (이배송 at the first store) opens
// at "없음" with his and the store's names, his first warning is saved, and
// the next opening shows it with its line in the history.
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "foundation/uTcpClient.h"
#include "orders/ORD_WORK_LIMITU.h"
#include "support/RecordingPresenter.h"
#include "support/SampleServer.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/GridView.h"
#include "widgets/PopupForm.h"

// Drives the dialog through its global form pointer and real button clicks, checking only what the
// labels, combos and grid show. init connects and cleanup frees the form and the client. The one
// test saves a restriction and reads it back through a second opening, so it needs a server state
// in which this rider has no restriction at S000001 yet.
class TestWorkLimitDevServer : public testing_support::SampleServerTest
{
    Q_OBJECT

    static QString names(const TFRM_ORD_WORK_LIMIT *f)
    {
        return QStringList{f->lbWkName->text(), f->lbWkGrpName->text(), f->lbStName->text()}.join(u'/');
    }

private slots:
    void init()
    {
        if (skippedWithoutServer())
            return;
        QVERIFY(startWithStoreLists());
    }
    void cleanup()
    {
        // QtTest runs this after a failed check too, so a form left open by an early return is
        // still freed, and before the client is.
        proc_FreePopup(FRM_ORD_WORK_LIMIT);
        proc_FreeTcpClient(gTcpClient);
    }

    void firstWarningIsSavedAndShownAgain()
    {
        if (skippedWithoutServer())
            return;
        proc_OpenWorkLimit(QStringLiteral("S000001"), QStringLiteral("W00002"));
        TFRM_ORD_WORK_LIMIT *f = FRM_ORD_WORK_LIMIT;
        QVERIFY(f && f->isVisible());
        QCOMPARE(names(f), QStringLiteral("이배송/1번그룹/샘플치킨 본점"));
        QVERIFY(!f->lbWkBrName->text().isEmpty());
        QCOMPARE(f->cbRSTRBef->currentText(), QStringLiteral("없음"));
        // The new state is preselected one step above the current one: 없음 gives 경고상태 here, and
        // 경고상태 gives 제한상태 after the save.
        QCOMPARE(f->cbRSTRAft->currentText(), QStringLiteral("경고상태"));
        QCOMPARE(f->cxGridWkLimit->rowCountShown(), 0);

        f->mmRSTRReason->setPlainText(QStringLiteral("첫 경고"));
        QTest::mouseClick(f->cxButton1, Qt::LeftButton);
        // Nothing waits after the click, so the save must finish within it; comparing the whole
        // list also fails on an extra message.
        QCOMPARE(testing_support::messages().texts(), QStringList{"저장했습니다."});
        QVERIFY(!f->isVisible());

        proc_OpenWorkLimit(QStringLiteral("S000001"), QStringLiteral("W00002"));
        // f is not read again from the global, so closing must hide the form, not delete it.
        QVERIFY(f->isVisible());
        QCOMPARE(names(f), QStringLiteral("이배송/1번그룹/샘플치킨 본점"));
        QCOMPARE(f->cbRSTRBef->currentText(), QStringLiteral("경고상태"));
        QCOMPARE(f->cbRSTRAft->currentText(), QStringLiteral("제한상태"));
        GridView *g = f->cxGridWkLimit;
        QCOMPARE(g->rowCountShown(), 1);
        QCOMPARE(g->gridModel()->displayText(g->rowRecord(0), g->columnIndex(QStringLiteral("GWL_RSTR_TYPE"))),
                 QStringLiteral("경고"));
        QCOMPARE(g->gridModel()->displayText(g->rowRecord(0), g->columnIndex(QStringLiteral("GWL_RSTR_MEMO"))),
                 QStringLiteral("첫 경고"));
    }
};

QORVORT_TEST(TestWorkLimitDevServer)
#include "tst_worklimit_devserver.moc"
