// The modify window's actions against tools/devserver: a requested order goes
// to a rider of the list, a completed order is cancelled with its settlement,
// and the board's next refresh shows each change.
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "intake/ACCEPTU.h"
#include "main/MainLoads.h"
#include "orders/ORDU.h"
#include "orders/OrderRow.h"
#include "support/ChannelTestKit.h"
#include "support/RecordingPresenter.h"
#include "support/SampleServer.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/GridView.h"

class TestOrderStatusDevServer : public testing_support::SampleServerTest
{
    Q_OBJECT

    struct Order
    {
        QString no, store;
    };
    // The first order of the board in a state.
    Order firstInState(const QString &state) const
    {
        const GridModel *m = FRM_ORD->CTV_MAIN->gridModel();
        for (int r = 0; r < m->recordCount(); ++r)
            if (m->value(r, OrdCol::STATUS_CD).toString() == state)
                return {m->value(r, OrdCol::ORD_NO).toString(), m->value(r, OrdCol::ORD_ST_CODE).toString()};
        return {};
    }
    QString stateOf(const QString &orderNo) const
    {
        FRM_ORD->proc_Load_Order();
        const qsizetype r = FRM_ORD->gsl_OrdNo.indexOf(orderNo);
        return r < 0 ? QString() : FRM_ORD->CTV_MAIN->gridModel()->value(int(r), OrdCol::STATUS_CD).toString();
    }
    // The modify window on an order of the board, as its load leaves it.
    void open(TFRM_ACCEPT &w, const Order &order, const QString &state)
    {
        w.GI_GUBUN = 1;
        w.CTE_ORD_NO->setText(order.no);
        w.CTE_ST_NO->setText(order.store);
        w.GS_ST_CD = state;
        w.show();
    }

private slots:
    void init()
    {
        if (skippedWithoutServer())
            return;
        QVERIFY(startWithStoreLists());
        proc_Load_ComCode();
        FRM_ORD = new TFRM_ORD;
        FRM_ORD->proc_Load_Order();
    }
    void cleanup()
    {
        delete std::exchange(FRM_ORD, nullptr);
        proc_FreeTcpClient(gTcpClient);
    }

    void riderFromTheList()
    {
        if (skippedWithoutServer())
            return;
        const Order order = firstInState(QStringLiteral("2001"));
        QVERIFY(!order.no.isEmpty());
        TFRM_ACCEPT w;
        open(w, order, QStringLiteral("2001"));
        w.proc_Load_Riders();
        GridView *g = w.CTV_DVRY;
        QVERIFY(g->rowCountShown() > 0);
        const int first = g->rowRecord(0);
        QVERIFY(g->gridModel()->value(first, QStringLiteral("CTV_DVRYColumn2")).toString().endsWith(QStringLiteral("Km")));
        QVERIFY(!g->gridModel()->value(first, QStringLiteral("CTV_DVRYColumn9")).toString().isEmpty());
        QVERIFY(g->setFocusedRecord(first));
        w.CTV_DVRYCellClick(8);
        QCOMPARE(testing_support::messages().texts(), QStringList{gLanText[3] + QStringLiteral("\r\n")});
        QVERIFY(w.isHidden());
        QCOMPARE(stateOf(order.no), QStringLiteral("3001"));
        QVERIFY(!channel_testing::logHasTrouble());
    }

    // "출발" and "완료", then "취소+정산취소" on the completed order: the
    // order is cancelled (a completed or cancelled order leaves the board's
    // running list) and its settlement too, as a second settlement cancel of
    // the cancelled order is refused and keeps the window.
    void completeThenCancelWithSettlement()
    {
        if (skippedWithoutServer())
            return;
        const Order order = firstInState(QStringLiteral("2001"));
        QVERIFY(!order.no.isEmpty());
        {
            TFRM_ACCEPT w;
            open(w, order, QStringLiteral("2001"));
            w.proc_Show_Status_Group(w.CGB_ST2001);
            w.CBT_23003->click();
            QVERIFY(w.isHidden());
        }
        QCOMPARE(stateOf(order.no), QStringLiteral("3003"));
        TFRM_ACCEPT w;
        open(w, order, QStringLiteral("3003"));
        w.proc_Show_Status_Group(w.CGB_ST3003);
        w.CBT_44001->click();
        QVERIFY(w.isHidden());

        TFRM_ACCEPT done;
        open(done, order, QStringLiteral("4001"));
        done.proc_Show_Status_Group(done.CGB_ST4001);
        QAction reason(QStringLiteral("고객취소"));
        proc_SetMenuItemTag(&reason, 1001);
        done.CBT_540021->click();
        done.PPM_CANCEL->hide();
        testing_support::messages().clear();
        done.proc_ppm_Click(&reason);
        QCOMPARE(testing_support::messages().texts(), QStringList{gLanText[45] + QStringLiteral("\r\n")});
        QVERIFY(done.isHidden());
        QVERIFY(!channel_testing::logHasTrouble());

        TFRM_ACCEPT cancelled;
        open(cancelled, order, QStringLiteral("4002"));
        testing_support::messages().clear();
        cancelled.CBT_AJ_CANCEL->click();
        QCOMPARE(testing_support::messages().texts(),
                 (QStringList{QStringLiteral("해당 주문의 정산을 취소하시겠습니까?"), QStringLiteral("-5\n이미 정산취소된 주문입니다.")}));
        QVERIFY(cancelled.isVisible());
    }
};

QORVORT_TEST(TestOrderStatusDevServer)

#include "tst_orderstatus_devserver.moc"
