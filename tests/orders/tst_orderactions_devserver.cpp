// The order menu's actions against tools/devserver: a new sample order is
// confirmed from its popup, an order goes to a rider through the picker, and
// the board's next refresh shows each change.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl2.h"
#include "foundation/ufunc.h"
#include "foundation/ufunc_system.h"
#include "main/MainLoads.h"
#include "orders/ALAM_ORDERU.h"
#include "orders/ORDU.h"
#include "orders/ORD_WORKU.h"
#include "orders/OrderRow.h"
#include "support/ChannelTestKit.h"
#include "support/RecordingPresenter.h"
#include "support/SampleServer.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/GoodsTree.h"
#include "widgets/GridView.h"
#include "widgets/WidgetFillers.h"

class TestOrderActionsDevServer : public testing_support::SampleServerTest
{
    Q_OBJECT

    // The first live record of an order path (or of a state), focused and its menu prepared.
    int focus(int column, const QString &value)
    {
        GridModel *m = FRM_ORD->CTV_MAIN->gridModel();
        for (int r = 0; r < m->recordCount(); ++r) {
            if (m->value(r, column).toString() == value) {
                FRM_ORD->CTV_MAIN->setFocusedRecord(r);
                return FRM_ORD->func_GetOrderPopupSet() ? r : -1;
            }
        }
        return -1;
    }
    QString cell(const QString &orderNo, int column) const
    {
        const qsizetype r = FRM_ORD->gsl_OrdNo.indexOf(orderNo);
        return r < 0 ? QString() : FRM_ORD->CTV_MAIN->gridModel()->value(int(r), column).toString();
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
        delete std::exchange(FRM_ALAM_ORDER, nullptr);
        delete std::exchange(FRM_ORD_WORK, nullptr);
        delete std::exchange(FRM_ORD, nullptr);
        proc_FreeTcpClient(gTcpClient);
    }

    void confirmNewOrder()
    {
        if (skippedWithoutServer())
            return;
        QVERIFY(focus(OrdCol::ORD_PATH_CD, QStringLiteral("1001")) >= 0);
        QVERIFY(FRM_ORD->NStatusOrderCheck->isVisible());
        const QString orderNo = FRM_ORD->FPOP_ORDER_NO;
        FRM_ORD->NStatusOrderCheck->trigger();
        QVERIFY(FRM_ALAM_ORDER && FRM_ALAM_ORDER->isVisible());
        QVERIFY(FRM_ALAM_ORDER->TMR_AUTO_CANCEL->isActive());
        QCOMPARE(FRM_ALAM_ORDER->CTE_ORD_PATH_CD->text(), QStringLiteral("1001"));
        QVERIFY(FRM_ALAM_ORDER->CTL_GOODS->model()->rowCount() > 0);
        QTest::mouseClick(FRM_ALAM_ORDER->cxButton1, Qt::LeftButton);
        QCOMPARE(testing_support::messages().texts(), QStringList{"성공했습니다."});
        QVERIFY(!FRM_ALAM_ORDER->isVisible());
        // Confirmed in 30 minutes: the next refresh shows the arrival time, and the order offers no confirmation.
        FRM_ORD->proc_Load_Order();
        QCOMPARE(cell(orderNo, OrdCol::STATUS_CD), QStringLiteral("1001"));
        QCOMPARE(cell(orderNo, OrdCol::ARR_TIME), QStringLiteral("30"));
        QVERIFY(focus(OrdCol::ORD_NO, orderNo) >= 0);
        QVERIFY(!FRM_ORD->NStatusOrderCheck->isVisible());
        QVERIFY(!channel_testing::logHasTrouble());
    }

    // One order, one distance: the board's row and the confirm popup show
    // what the intake reckons from the store to the order's destination.
    void oneDistance()
    {
        if (skippedWithoutServer())
            return;
        // The order of path 1014: no other test confirms it.
        const int r = focus(OrdCol::ORD_PATH_CD, QStringLiteral("1014"));
        QVERIFY(r >= 0);
        QVERIFY(FRM_ORD->NStatusOrderCheck->isVisible());
        const QString orderNo = FRM_ORD->FPOP_ORDER_NO;
        const qsizetype store = gslStCode.indexOf(cell(orderNo, OrdCol::ORD_ST_CODE));
        QVERIFY(store >= 0);
        const TST_LIST &st = gStList.at(store);
        const double metres = func_GetDistance(st.ST_LNG_X, st.ST_LAT_Y, cell(orderNo, OrdCol::EA_LNG_X),
                                               cell(orderNo, OrdCol::EA_LAT_Y));
        QVERIFY(metres > 0);
        QCOMPARE(FRM_ORD->CTV_MAIN->gridModel()->displayText(r, OrdCol::DISTANCE),
                 QString::number(metres / 1000.0, 'f', 3) + QStringLiteral("Km"));
        FRM_ORD->NStatusOrderCheck->trigger();
        QVERIFY(FRM_ALAM_ORDER && FRM_ALAM_ORDER->isVisible());
        QCOMPARE(FRM_ALAM_ORDER->CTE_DIS->text(), QString::number(metres / 1000.0, 'g', 15) + QStringLiteral("Km"));
        FRM_ALAM_ORDER->btnClose->click();
        QVERIFY(!channel_testing::logHasTrouble());
    }

    // The intake's load ("ADM1") reads the order as "C_n" columns: the same
    // fields as the confirm popup's field texts, and its own columns besides.
    void orderLoadColumns()
    {
        if (skippedWithoutServer())
            return;
        QVERIFY(focus(OrdCol::ORD_PATH_CD, QStringLiteral("1001")) >= 0);
        const QString val = func_JoinVal({FRM_ORD->FPOP_ORDER_NO, gUserInfo.ID, QStringLiteral("1")});
        const auto firstRow = [&](const QString &callType, int set) {
            const TReplyPages pages = func_SendRecvReplies(gTcpClient, QStringLiteral("CS01_13_V01"), callType, val,
                                                           QStringLiteral("3000"), 30000);
            const TServerReply reply = pages.value(0);
            return reply.isSuccess() && !reply.rows(set).isEmpty() ? reply.rows(set).first() : QJsonValue();
        };
        const QStringList fields = func_RowFields(firstRow(QStringLiteral("ADM3"), 1));
        const QJsonValue columns = firstRow(QStringLiteral("ADM1"), 1);
        QVERIFY(columns.isObject() && fields.size() > 64);
        for (int n : {0, 2, 3, 11, 28, 34, 35, 36, 44, 45, 64})
            QCOMPARE(func_RowCol(columns, n), fields.at(n));
        QCOMPARE(func_RowCol(columns, 4), FRM_ORD->FPOP_ORD_ST_CODE);
        QCOMPARE(func_RowCol(columns, 13), QStringLiteral("N"));
        QCOMPARE(func_RowCol(columns, 53), gUserInfo.BR);
        QCOMPARE(func_RowCol(columns, 68), gUserInfo.HD);
        QCOMPARE(func_RowCol(columns, 70), QStringLiteral("0"));
        QCOMPARE(func_RowCol(firstRow(QStringLiteral("ADM1"), 2), 2),
                 func_RowFields(firstRow(QStringLiteral("ADM3"), 2)).value(2));
        QVERIFY(!func_RowCol(firstRow(QStringLiteral("ADM1"), 2), 2).isEmpty());
        QVERIFY(!channel_testing::logHasTrouble());
    }

    void assignThroughThePicker()
    {
        if (skippedWithoutServer())
            return;
        QVERIFY(focus(OrdCol::STATUS_CD, QStringLiteral("3001")) >= 0);
        const QString orderNo = FRM_ORD->FPOP_ORDER_NO;
        const QString before = FRM_ORD->FPOP_CTH_WK_CODE;
        // The branch comes as at the base-data load: filling the board's
        // branch combo selects the sample user's own delivery branch (the
        // login marks a branch with a managed delivery type as one).
        gUserInfo.BR_DVRY_YN = QStringLiteral("Y");
        proc_SetBranchCombo(FRM_ORD->cbOrdBr, QString(), false);
        QCOMPARE(FRM_ORD->FSELECT_BR_CODE, gUserInfo.BR.str());
        QVERIFY(focus(OrdCol::ORD_NO, orderNo) >= 0);
        FRM_ORD->NEtcDvryAnother->trigger();
        QVERIFY(FRM_ORD_WORK && FRM_ORD_WORK->isVisible());
        GridView *riders = FRM_ORD_WORK->CTV_DVRY_VIEW;
        int other = -1;
        for (int r = 0; r < riders->recordCount(); ++r) {
            const QString code =
                riders->gridModel()->value(r, QString::fromLatin1(TFRM_ORD_WORK::CTV_DVRY_VIEWColumn6)).toString();
            if (code != before && other < 0)
                other = r;
        }
        QVERIFY(other >= 0);
        riders->setFocusedRecord(other);
        FRM_ORD_WORK->CTV_DVRY_VIEWColumn5PropertiesButtonClick();
        QCOMPARE(testing_support::messages().texts(), QStringList{"배차되었습니다."});
        QVERIFY(!FRM_ORD_WORK->isVisible());
        FRM_ORD->proc_Load_Order();
        QCOMPARE(cell(orderNo, OrdCol::STATUS_CD), QStringLiteral("3001"));
        QCOMPARE(cell(orderNo, OrdCol::WK_NAME),
                 riders->gridModel()->value(other, QString::fromLatin1(TFRM_ORD_WORK::CTV_DVRY_VIEWColumn1)).toString());
        QVERIFY(!channel_testing::logHasTrouble());
    }
};

QORVORT_TEST(TestOrderActionsDevServer)
#include "tst_orderactions_devserver.moc"
