// The intake window against tools/devserver: an order with goods, an option
// and additional goods is saved and the tab closes; an errand store's board
// marks adult and sold-out goods, and its sale/stop button changes the goods;
// the address page searches the sample address service.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTabWidget>

#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl2.h"
#include "foundation/ugnl.h"
#include "intake/ACCEPTU.h"
#include "intake/ACCEPTU_Parts.h"
#include "intake/FRM_GOODSU.h"
#include "main/MainGoods.h"
#include "main/MainLoads.h"
#include "support/ChannelTestKit.h"
#include "support/RecordingPresenter.h"
#include "support/SampleServer.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/GoodsTree.h"
#include "widgets/GridView.h"
#include "widgets/MoneyEdit.h"

namespace {

TFRM_GOODS *frameOf(const TFRM_ACCEPT &w, const QString &name)
{
    for (TFRM_GOODS *f : w.GSL_GOODS)
        if (!f->isHidden() && f->SB_NAME->text() == name)
            return f;
    return nullptr;
}

} // namespace

class TestIntakeDevServer : public testing_support::SampleServerTest
{
    Q_OBJECT

    // A window on the store with its goods loaded.
    void openStore(TFRM_ACCEPT &w, const QString &store)
    {
        proc_Goods2(store, false);
        w.CTE_ST_NO->setText(store);
        w.proc_Set_Store_Data();
    }
    // A delivery order with one goods line saved on the sample store; its number.
    QString saveOrder(const QString &memo)
    {
        TFRM_ACCEPT w;
        openStore(w, QStringLiteral("S000001"));
        w.CTE_CU_TEL->setText(QStringLiteral("010-9876-5432"));
        w.CM_ETC->setPlainText(memo);
        w.proc_Add_Goods(0, QStringLiteral("1101"));
        w.show();
        w.CBT_ACCEPT->click();
        return w.CTE_ORD_NO->text();
    }
    // The modify window opened on the order from today's board.
    static void openModify(TFRM_ACCEPT &m, const QString &orderNo)
    {
        m.CTE_ORD_NO->setText(orderNo);
        m.CTE_ORD_NO->setPlaceholderText(QStringLiteral("1"));
        m.GI_GUBUN = 1;
        m.GI_ORD = 1;
        m.proc_Init();
        m.show();
    }

private slots:
    void init()
    {
        if (skippedWithoutServer())
            return;
        QVERIFY(startWithStoreLists());
        proc_Load_GrpPrint();
        gUserSet.MenuPopup = QStringLiteral("N");
    }
    void cleanup()
    {
        proc_FreeTcpClient(gTcpClient);
    }

    void orderWithGoodsIsSaved()
    {
        if (skippedWithoutServer())
            return;
        TFRM_ACCEPT w;
        openStore(w, QStringLiteral("S000001"));
        w.CTE_CU_TEL->setText(QStringLiteral("010-9876-5432"));
        w.proc_Add_Goods(0, QStringLiteral("1001"), QStringLiteral("1"), QString(), QString(), QString(),
                         QStringLiteral("2"));
        w.proc_Add_Goods(0, QStringLiteral("1001"), QStringLiteral("1"), QString(), QString(), QString(),
                         QStringLiteral("3"));
        w.proc_Add_Goods(0, QStringLiteral("1101"));
        QCOMPARE(w.CTL_GOODS->goodsModel()->lineCount(), 2);
        QCOMPARE(w.CCR_GOODS_AMT->value(), qint64(18000 + 2000 + 4000 + 1500 + 2500));
        w.show();
        w.CBT_ACCEPT->click();
        // A delivery without the customer's position asks first, and the
        // sample group may be outside its hours: both questions are answered Yes.
        QStringList texts = testing_support::messages().texts();
        QCOMPARE(texts.first(), QStringLiteral("주소가 정확하지 않습니다.\r\n주문을 저장하시겠습니까?"));
        texts.removeFirst();
        texts.removeAll(QStringLiteral("배송그룹이 운행중이 아닙니다.\r\n배차가 안됩니다.\r\n접수 하시겠습니까?"));
        QVERIFY2(texts.isEmpty(), qPrintable(texts.join(QLatin1Char('/'))));
        QVERIFY(!w.CTE_ORD_NO->text().isEmpty());
        QVERIFY(!w.isVisible());
        QVERIFY2(!channel_testing::logHasTrouble(), qPrintable(channel_testing::dailyLog()));
    }

    // An order saved here opens in the modify window with its memo and goods;
    // a changed memo is saved and comes back with the next load.
    void modifiedMemoIsKept()
    {
        if (skippedWithoutServer())
            return;
        const QString orderNo = saveOrder(QStringLiteral("처음 메모"));
        QVERIFY(!orderNo.isEmpty());
        TFRM_ACCEPT m;
        openModify(m, orderNo);
        QCOMPARE(m.CM_ETC->toPlainText(), QStringLiteral("처음 메모"));
        QCOMPARE(m.CTE_ST_NO->text(), QStringLiteral("S000001"));
        QCOMPARE(m.CTL_GOODS->goodsModel()->lineCount(), 1);
        QVERIFY(m.CGB_ST1001->isVisibleTo(&m));
        testing_support::messages().clear();
        m.CM_ETC->setPlainText(QStringLiteral("바뀐 메모"));
        m.CBT_10009->click();
        QVERIFY(testing_support::messages().texts().contains(QStringLiteral("수정했습니다.")));
        QVERIFY(!m.isVisible());
        TFRM_ACCEPT again;
        openModify(again, orderNo);
        QCOMPARE(again.CM_ETC->toPlainText(), QStringLiteral("바뀐 메모"));
        QCOMPARE(again.CTL_GOODS->goodsModel()->lineCount(), 1);
        QVERIFY(again.CTV_ORD_HIST->recordCount() >= 2);
        QVERIFY2(!channel_testing::logHasTrouble(), qPrintable(channel_testing::dailyLog()));
    }

    // Actions that save the modification first: "배달요청" saves the memo and
    // asks for delivery; on the completed and settled order "수정정산" saves
    // the memo and settles again.
    void actionsSaveTheModificationFirst()
    {
        if (skippedWithoutServer())
            return;
        const QString orderNo = saveOrder(QStringLiteral("처음 메모"));
        QVERIFY(!orderNo.isEmpty());
        {
            TFRM_ACCEPT m;
            openModify(m, orderNo);
            QVERIFY(m.CGB_ST1001->isVisibleTo(&m));
            m.CM_ETC->setPlainText(QStringLiteral("배달요청 메모"));
            m.cxButton86->click();
            QVERIFY(!m.isVisible());
        }
        {
            TFRM_ACCEPT m;
            openModify(m, orderNo);
            QCOMPARE(m.GS_ST_CD, QStringLiteral("2001"));
            QCOMPARE(m.CM_ETC->toPlainText(), QStringLiteral("배달요청 메모"));
            QVERIFY(!m.CBT_AJ_RECALC->isEnabled());
            QVERIFY(m.func_Ord_Status(QStringLiteral("4001"), QString(), QString(), QString()));
        }
        TFRM_ACCEPT done;
        openModify(done, orderNo);
        QCOMPARE(done.GS_ST_CD, QStringLiteral("4001"));
        QVERIFY(done.CBT_AJ_RECALC->isEnabled());
        testing_support::messages().clear();
        done.CM_ETC->setPlainText(QStringLiteral("정산 후 메모"));
        done.CBT_AJ_RECALC->click();
        QVERIFY2(!done.isVisible(), qPrintable(testing_support::messages().texts().join(QLatin1Char('|'))));
        TFRM_ACCEPT again;
        openModify(again, orderNo);
        QCOMPARE(again.CM_ETC->toPlainText(), QStringLiteral("정산 후 메모"));
        QVERIFY(again.CBT_AJ_RECALC->isEnabled());
        QVERIFY2(!channel_testing::logHasTrouble(), qPrintable(channel_testing::dailyLog()));
    }

    // A modification whose amounts or minutes are not numbers is refused and
    // leaves the order as it was, so that it still loads.
    void modificationWithoutNumbersIsRefused()
    {
        if (skippedWithoutServer())
            return;
        const QString orderNo = saveOrder(QStringLiteral("그대로"));
        QVERIFY(!orderNo.isEmpty());
        TFRM_ACCEPT m;
        openModify(m, orderNo);
        const qint64 goodsAmt = m.CCR_GOODS_AMT->value();
        QVERIFY(goodsAmt > 0);
        const QStringList fields = m.func_Ord_Modify_Fields(m.func_Order_Form());
        QCOMPARE(fields.size(), 41);
        // Fee, cooking minutes, goods amount, prepaid amount, lock seconds.
        for (const auto &[field, text] : {std::pair{9, "3천"}, std::pair{11, ""}, std::pair{19, "x"},
                                           std::pair{25, "1.5"}, std::pair{29, "-"}}) {
            QStringList bad = fields;
            bad[field] = QString::fromUtf8(text);
            bad[17] = QStringLiteral("바뀐 메모");
            const TServerReply r = acceptu_parts::func_IntakeRequest(QStringLiteral("CS01_22_V07"), func_JoinVal(bad));
            QVERIFY2(r.outCode() == QLatin1String("-1"), qPrintable(QString::number(field)));
        }
        TFRM_ACCEPT again;
        openModify(again, orderNo);
        QCOMPARE(again.CM_ETC->toPlainText(), QStringLiteral("그대로"));
        QCOMPARE(again.CCR_GOODS_AMT->value(), goodsAmt);
    }

    void errandStoreBoard()
    {
        if (skippedWithoutServer())
            return;
        TFRM_ACCEPT w;
        openStore(w, QStringLiteral("S000005"));
        w.proc_Set_Menu_Board();
        TFRM_GOODS *beer = frameOf(w, QStringLiteral("캔맥주 500ml"));
        TFRM_GOODS *sandwich = frameOf(w, QStringLiteral("햄치즈샌드위치"));
        QVERIFY(beer && sandwich);
        QVERIFY(!beer->CLB_ADULT->isHidden());
        QCOMPARE(sandwich->CBT_USE->text(), QStringLiteral("품절"));
        beer->SB_NAME->click();
        sandwich->SB_NAME->click();
        QCOMPARE(testing_support::messages().texts(),
                 (QStringList{QStringLiteral("성인 인증을 받은 고객만 성인 상품을 추가할 수 있습니다."),
                              QStringLiteral("품절 상품을 추가할 수 없습니다.")}));
        // Back on sale on the server and here; reloaded goods agree.
        sandwich->CBT_USE->click();
        QCOMPARE(testing_support::messages().texts().constLast(), QStringLiteral("상태를 변경했습니다"));
        QCOMPARE(sandwich->CBT_USE->text(), QStringLiteral("판매"));
        sandwich->SB_NAME->click();
        QCOMPARE(w.CTL_GOODS->goodsModel()->lineCount(), 1);
        proc_Goods2(QStringLiteral("S000005"), true);
        const TST_LIST &store = gStList.at(gslStCode.indexOf(QStringLiteral("S000005")));
        QCOMPARE(QString(store.GOODS_LIST.at(store.SL_GOODS_NO.indexOf(QStringLiteral("5003"))).ORD_STATUS),
                 QStringLiteral("1"));
        QVERIFY2(!channel_testing::logHasTrouble(), qPrintable(channel_testing::dailyLog()));
    }

    // The configured address service answers a street name with addresses
    // and a place; the first goes on the form with its fee. A place known to
    // the service only by its road-name address is resolved through it.
    void addressSearch()
    {
        if (skippedWithoutServer())
            return;
        proc_Load_ConfigCode();
        QVERIFY2(gsUrlGisXY.endsWith(QLatin1String("/gis/xy")), qPrintable(gsUrlGisXY));
        TFRM_ACCEPT w;
        openStore(w, QStringLiteral("S000001"));
        w.GB_CAL_CHARGE = true;
        w.CTE_ADDR_WORD_S2->setText(QStringLiteral("명동길"));
        w.btnGrpAllGoodsWordSearch->click();
        QStringList kinds;
        for (int r = 0; r < w.cxGridADDRGrpAll->recordCount(); ++r)
            kinds << w.cxGridADDRGrpAll->gridModel()->value(r, 13).toString();
        QVERIFY2(kinds.count(QStringLiteral("address")) >= 2, qPrintable(kinds.join(QLatin1Char(','))));
        QCOMPARE(w.cxPageControl4->currentIndex(), 1);
        QVERIFY(!w.CTE_ADDR1->text().isEmpty());
        QVERIFY(!w.CTE_CU_MAP_X->text().isEmpty());
        QVERIFY(w.CSE_DEL_FEE->value() > 0);

        QTRY_VERIFY(w.btnGrpAllGoodsWordSearch->isEnabled());
        w.CTE_ADDR_WORD_S2->setText(QStringLiteral("명동교자"));
        w.btnGrpAllGoodsWordSearch->click();
        QCOMPARE(w.cxGridADDRGrpAll->gridModel()->value(0, 13).toString(), QStringLiteral("address"));
        QCOMPARE(w.CTE_ADDR_NAME->text(), QStringLiteral("명동교자 본점"));
        QCOMPARE(w.CTE_CU_ADDR_11->text(), QStringLiteral("25"));
        QCOMPARE(w.CTE_ADDR_NAME_NEW->text(), QStringLiteral("서울 중구 명동10길 29"));
        QVERIFY2(!channel_testing::logHasTrouble(), qPrintable(channel_testing::dailyLog()));
    }
};

QORVORT_TEST(TestIntakeDevServer)
#include "tst_intake_devserver.moc"
