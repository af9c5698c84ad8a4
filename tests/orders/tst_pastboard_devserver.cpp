// The past orders and the dispatch-restriction dialog against
// tools/devserver: a week of sample orders in every state and payment, and a
// rider's restriction history changed through the dialog.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <memory>

#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "main/MainLoads.h"
#include "orders/ORD_OLDU.h"
#include "orders/ORD_WORK_LIMITU.h"
#include "orders/OrderRow.h"
#include "support/ChannelTestKit.h"
#include "support/RecordingPresenter.h"
#include "support/SampleServer.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"
#include "widgets/PopupForm.h"

class TestPastBoardDevServer : public testing_support::SampleServerTest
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
        proc_FreePopup(FRM_ORD_WORK_LIMIT);
        proc_FreeTcpClient(gTcpClient);
    }

    // "최근일주일": eight days of a dozen orders, every state and payment kind.
    void lastWeek()
    {
        if (skippedWithoutServer())
            return;
        auto board = std::make_unique<TFRM_ORD_OLD>();
        board->proc_init();
        for (QAction *a : board->PPM_DATE->actions())
            if (a->data().toInt() == 17)
                a->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!board->isSearching(), 60000);
        board->TrackBar1->setValue(10);
        GridModel *m = board->CTV_MAIN->gridModel();
        QCOMPARE(m->recordCount(), 96);
        QSet<QString> states, pays;
        for (int r = 0; r < m->recordCount(); ++r) {
            states << m->value(r, OrdCol::STATUS_CD).toString();
            pays << m->value(r, OrdCol::PAY_TYPE_CD).toString();
        }
        QVERIFY(states.contains(QStringLiteral("4001")) && states.contains(QStringLiteral("4002")) &&
                states.contains(QStringLiteral("1001")) && states.contains(QStringLiteral("3003")));
        // Every payment kind has its name: the orders' codes are the base data's.
        for (const char *pay : {"선결제", "현금(P)", "현금", "카드"})
            QVERIFY2(pays.contains(QString::fromUtf8(pay)), pay);
        QVERIFY(!pays.contains(QString()));
        QCOMPARE(board->CLB_TOTAL_CNT->text(), QStringLiteral("96"));
        QVERIFY2(!channel_testing::logHasTrouble(), qPrintable(channel_testing::dailyLog()));
    }

    // The rider with three changes at the second store: his history, then warned.
    void restrictRider()
    {
        if (skippedWithoutServer())
            return;
        proc_OpenWorkLimit(QStringLiteral("S000002"), QStringLiteral("W00002"));
        TFRM_ORD_WORK_LIMIT *f = FRM_ORD_WORK_LIMIT;
        QVERIFY(f && f->isVisible());
        QCOMPARE(f->cxGridWkLimit->recordCount(), 3);
        QCOMPARE(f->cbRSTRBef->currentText(), QStringLiteral("없음"));
        QCOMPARE(f->cbRSTRAft->currentText(), QStringLiteral("경고상태"));
        f->mmRSTRReason->setPlainText(QStringLiteral("다시 지연"));
        f->cxButton1->click();
        QVERIFY(!f->isVisible());
        proc_OpenWorkLimit(QStringLiteral("S000002"), QStringLiteral("W00002"));
        QCOMPARE(f->cxGridWkLimit->recordCount(), 4);
        QCOMPARE(f->cbRSTRBef->currentText(), QStringLiteral("경고상태"));
        QVERIFY2(!channel_testing::logHasTrouble(), qPrintable(channel_testing::dailyLog()));
    }

    // A sample rider never restricted at a store (이배송 at the first store)
    // opens at "없음" with his and the store's names; his first warning is
    // saved and the next opening shows it with its line in the history.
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
        QCOMPARE(f->cbRSTRAft->currentText(), QStringLiteral("경고상태"));
        QCOMPARE(f->cxGridWkLimit->rowCountShown(), 0);

        f->mmRSTRReason->setPlainText(QStringLiteral("첫 경고"));
        QTest::mouseClick(f->cxButton1, Qt::LeftButton);
        QCOMPARE(testing_support::messages().texts(), QStringList{"저장했습니다."});
        QVERIFY(!f->isVisible());

        proc_OpenWorkLimit(QStringLiteral("S000001"), QStringLiteral("W00002"));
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

// The sample server asked for a month of many orders ("--past-rows"): as
// many a day over the 31 days before today.
class TestPastBoardManyRows : public testing_support::SampleServerTest
{
    Q_OBJECT

    QStringList serverOptions() const override { return {QStringLiteral("--past-rows"), QStringLiteral("3100")}; }

private slots:
    void init()
    {
        if (skippedWithoutServer())
            return;
        QVERIFY(startWithStoreLists());
    }
    void cleanup() { proc_FreeTcpClient(gTcpClient); }

    void monthAndDay_data()
    {
        QTest::addColumn<int>("preset");
        QTest::addColumn<int>("orders");
        // The server counts its days in Korean time: where the program's
        // date is a day behind, the month reaches one day less of them.
        QTest::newRow("최근한달: all of them") << 130 << 3100;
        QTest::newRow("어제: a day's share") << 1 << 100;
    }
    void monthAndDay()
    {
        if (skippedWithoutServer())
            return;
        QFETCH(int, preset);
        QFETCH(int, orders);
        auto board = std::make_unique<TFRM_ORD_OLD>();
        board->proc_init();
        for (QAction *a : board->PPM_DATE->actions())
            if (a->data().toInt() == preset)
                a->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!board->isSearching(), 60000);
        const int found = board->CTV_MAIN->recordCount();
        QVERIFY2(found == orders || (orders > 100 && found == orders - 100), qPrintable(QString::number(found)));
        QSet<QString> numbers;
        for (int r = 0; r < found; ++r)
            numbers << board->CTV_MAIN->gridModel()->value(r, OrdCol::ORD_NO).toString();
        QCOMPARE(numbers.size(), found);
        QVERIFY2(!channel_testing::logHasTrouble(), qPrintable(channel_testing::dailyLog()));
    }
};

QORVORT_TEST(TestPastBoardDevServer)
QORVORT_TEST(TestPastBoardManyRows)
#include "tst_pastboard_devserver.moc"
