// The past orders in the main window: the first press of "과거배송" prepares
// them once, and a double click opens an order in the modify window, which
// returns to the past orders.
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include "main/MainHosting.h"
#include "main/MainLoads.h"
#include "orders/OrderFixture.h"
#include "orders/OrderRow.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "HostingFixture.h"
#include "widgets/DateEdit.h"
#include "widgets/GridView.h"

using namespace hosting_testing;

class TestPastBoardHosting : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        proc_ClearGlobals();
        gsCurPage.clear();
        buildMain();
        testing_support::messages().clear();
    }
    void cleanup() { deleteForms(); }

    // proc_init runs on the first press only: dates changed later stay.
    void firstPressPrepares()
    {
        QCOMPARE(FRM_ORD_OLD->Tag, 0);
        FRM_MAIN->cxButton14Click();
        QCOMPARE(FRM_ORD_OLD->Tag, 1);
        QCOMPARE(gsCurPage, QStringLiteral("FRM_ORD_OLD"));
        const QDate typed = FRM_ORD_OLD->CDE_FROM->date().addDays(-5);
        FRM_ORD_OLD->CDE_FROM->setDate(typed);
        FRM_MAIN->cxButton14Click();
        QCOMPARE(FRM_ORD_OLD->CDE_FROM->date(), typed);
    }

    // Other ticked stores in the main window filter the past orders again:
    // they never refresh by themselves.
    void storeSelectionFilters()
    {
        FRM_MAIN->cxButton14Click();
        gStList.resize(3);
        gslStCode = QStringList{QStringLiteral("S0001"), QStringLiteral("S0002"), QStringLiteral("S0003")};
        GridModel *m = FRM_ORD_OLD->CTV_MAIN->gridModel();
        for (const char *store : {"S0002", "S0003"}) {
            const int r = m->appendRecord();
            m->setValue(r, OrdCol::ORD_NO, QStringLiteral("P") + QString::fromLatin1(store));
            m->setValue(r, OrdCol::ORD_ST_CODE, QString::fromLatin1(store));
        }
        FRM_MAIN->GS_CHK_STNO = QStringLiteral(",S0001,S0002,S0003");
        FRM_ORD_OLD->proc_Filter();
        QCOMPARE(order_testing::shownOrderNos(FRM_ORD_OLD->CTV_MAIN).size(), 2);
        FRM_MAIN->GS_CHK_STNO = QStringLiteral(",S0003");
        QVERIFY(gStoreTreeHooks.storeSelectionChanged);
        gStoreTreeHooks.storeSelectionChanged();
        QCOMPARE(order_testing::shownOrderNos(FRM_ORD_OLD->CTV_MAIN), QStringList{QStringLiteral("PS0003")});
    }

    // The list kind "2" third, the number of the day fourth.
    void doubleClickModifies()
    {
        FRM_MAIN->cxButton14Click();
        GridView *g = FRM_ORD_OLD->CTV_MAIN;
        GridModel *m = g->gridModel();
        const int r = m->appendRecord();
        m->setValue(r, OrdCol::ORD_NO, QStringLiteral("26121100000042"));
        m->setValue(r, OrdCol::ORD_NO2, QStringLiteral("26121100000042"));
        m->setValue(r, OrdCol::STATUS_CD, QStringLiteral("4001"));
        m->setValue(r, OrdCol::TODAY_ALL_NO, qint64(42));
        const QPoint at = g->visualRect(g->model()->index(g->recordRow(r), OrdCol::STATUS_CD)).center();
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
        TFRM_ACCEPT *mod = FRM_MAIN->FRM_MOD_LIST[0];
        QCOMPARE(mod->CTE_ORD_NO->text(), QStringLiteral("26121100000042"));
        QCOMPARE(mod->CTE_ORD_NO->placeholderText(), QStringLiteral("2"));
        QCOMPARE(mod->GI_ORD, 2);
        QCOMPARE(mod->GS_ST_CD, QStringLiteral("4001"));
        QVERIFY(FRM_ACP->cxPageControl1->tabText(TFRM_ACP::kModifyTab).endsWith(QStringLiteral("-42]")));
    }
};

QORVORT_TEST(TestPastBoardHosting)
#include "tst_pastboard_hosting.moc"
