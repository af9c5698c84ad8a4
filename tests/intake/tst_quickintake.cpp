// The quick intake window where it behaves otherwise than the intake window:
// the fee asked with the detail address, goods only checked, amounts left as
// typed, the order fields it sends, its input check, the lock of a
// modification by business date, the header-only order load, and the
// pickers' answers reaching the quick window itself.
#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>

#include "foundation/Clock.h"
#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "IntakeFixture.h"
#include "intake/ACPU.h"
#include "intake/FRM_ACP_ADDR_POPU.h"
#include "intake/FRM_ACP_MENU_POPU.h"
#include "intake/IntakeAddress.h"
#include "intake/IntakeSave.h"
#include "main/MainU.h"
#include "quick_intake/ACCEPT_QUICKU.h"
#include "support/ChannelTestKit.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/GoodsTree.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"
#include "widgets/MoneyEdit.h"
#include "widgets/PopupForm.h"

using namespace intake_testing;
using FieldMap = QMap<int, QString>;

namespace {

const QString kDone = QStringLiteral("CS01_19_V01");
const QString kCustomer = QStringLiteral("CS01_03_V02");
const QDateTime kNow(QDate(2024, 5, 6), QTime(12, 30, 0));

// The goods store at a position, with its own group D001.
void placedStore(const QString &shopType = QStringLiteral("1"))
{
    goodsStore(shopType);
    gStList[0].ST_LNG_X = QStringLiteral("127.0276");
    gStList[0].ST_LAT_Y = QStringLiteral("37.4979");
    gDvryGrpInfo.resize(1);
    gDvryGrpInfo[0].DVRY_TYPE_CD = QStringLiteral("D001");
}

// A quick window on the store, the customer at a place with an address.
struct Quick
{
    TFRM_ACCEPT_QUICK w;
    Quick()
    {
        w.proc_Build();
        placeCustomer(w);
        w.CTE_ADDR1->setText(QStringLiteral("역삼동 1 (테헤란로 1)"));
        w.CM_ADDR_DETAIL->setPlainText(QStringLiteral("101동 202호"));
    }
};

// The fixture's order with a discount (stored negative) and a service charge.
QStringList quickHeader(QMap<int, QString> changes = {})
{
    const QMap<int, QString> amounts{{33, QStringLiteral("-2000")}, {36, QStringLiteral("39000")},
                                     {37, QStringLiteral("3000")}};
    for (auto it = amounts.begin(); it != amounts.end(); ++it)
        if (!changes.contains(it.key()))
            changes.insert(it.key(), it.value());
    return orderHeader(changes);
}

// A goods line of the reply (the quick window never reads it).
QStringList goodsRow()
{
    return orderGoodsRow(QStringLiteral("12"), QStringLiteral("치킨"), QStringLiteral("2"), QStringLiteral("1"),
                         QStringLiteral("1"), QStringLiteral("순살"), QStringLiteral("2000"), QStringLiteral("1"));
}

} // namespace

class TestQuickIntake : public QObject
{
    Q_OBJECT
    channel_testing::ServiceSetup *setup = nullptr;

    int count(const QString &code) const { return int(setup->server.requestCodes().count(code)); }
    QString lastVal(const QString &code) const
    {
        const QStringList sent = setup->server.requestFields(code, QStringLiteral("VAL"));
        return sent.isEmpty() ? QString() : sent.constLast();
    }
    // The quick modify window opened on an order numbered OrdNo.
    void openModify(TFRM_ACCEPT_QUICK &w, const FakeReply &load, const QString &OrdNo = QStringLiteral("240506000123"))
    {
        setup->server.setReply(kLoad, load);
        w.proc_Build();
        w.CTE_ORD_NO->setText(OrdNo);
        w.CTE_ORD_NO->setPlaceholderText(QStringLiteral("1"));
        w.GI_GUBUN = 1;
        w.proc_Init();
        w.show();
    }
    static void keyIn(QWidget *edit, int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &press);
    }
    static void leave(QWidget *edit)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(edit, &out);
    }

private slots:
    void init()
    {
        setup = channel_testing::newConnectedService();
        QVERIFY(setup);
        testing_support::messages().clear();
        gUserSet.MenuPopup = QStringLiteral("N");
        gUserSet.VKeyboard = QStringLiteral("N");
        gUserSet.AddrPopup = QString();
        gUserInfo.ID = QStringLiteral("abc");
        gUserInfo.USER_TYPE_CD = QStringLiteral("3001");
        gComCodeList.clear();
        placedStore();
        Clock::setFixed(kNow);
        setup->server.setDefaultReply(outAnswer(QStringLiteral("1")));
        setup->server.setReply(kFee, feeReply());
    }
    void cleanup()
    {
        Clock::reset();
        proc_FreeTcpClient(gTcpClient);
        gbConnected = false;
        delete setup;
        setup = nullptr;
    }

    // Leaving the detail address or Enter in it asks the fee with the detail
    // as field 9, once per change; the address name alone asks nothing.
    void feeFollowsTheDetailAddress()
    {
        Quick q;
        leave(q.w.CM_ADDR_DETAIL);
        QCOMPARE(count(kFee), 1);
        QCOMPARE(lastVal(kFee),
                 QStringLiteral("S000001│D001│37.4979│127.0276│37.5079│127.0376│1│역삼동 1│101동 202호│테헤란로 1│역삼1동││8│"));
        leave(q.w.CM_ADDR_DETAIL);
        keyIn(q.w.CM_ADDR_DETAIL, Qt::Key_Return);
        QCOMPARE(count(kFee), 1);
        q.w.CM_ADDR_DETAIL->setPlainText(QStringLiteral("101동 202호"));
        q.w.CTE_ADDR_NAME->setText(QStringLiteral("다른빌라"));
        leave(q.w.CM_ADDR_DETAIL);
        QCOMPARE(count(kFee), 1);
        q.w.CM_ADDR_DETAIL->setPlainText(QStringLiteral("102동"));
        keyIn(q.w.CM_ADDR_DETAIL, Qt::Key_Enter);
        QCOMPARE(count(kFee), 2);
        QCOMPARE(lastVal(kFee).split(gsSep).at(8), QStringLiteral("102동"));
        // Other keys ask nothing.
        q.w.CM_ADDR_DETAIL->setPlainText(QStringLiteral("103동"));
        keyIn(q.w.CM_ADDR_DETAIL, Qt::Key_A);
        QCOMPARE(count(kFee), 2);
    }

    // A click in the additional-goods grid checks the base goods first, then
    // again for "+" (column 4); "-" (column 0) is not checked. Only the
    // messages show: nothing else changes.
    void additionalGoodsClick_data()
    {
        QTest::addColumn<QString>("shopType");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("adult");
        QTest::addColumn<QString>("goodsNo");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("optionsChosen");
        QTest::addColumn<QStringList>("messages");
        const QString soldOut = QStringLiteral("품절 상품을 추가할 수 없습니다.");
        const QString adultOnly = QStringLiteral("성인 인증을 받은 고객만 성인 상품을 추가할 수 있습니다.");
        QTest::newRow("sold out, +") << "1" << "2" << "N" << "12" << 4 << true << QStringList{soldOut, soldOut};
        QTest::newRow("sold out, -") << "1" << "2" << "N" << "12" << 0 << true << QStringList{soldOut};
        QTest::newRow("sold out, other column") << "1" << "2" << "N" << "12" << 2 << true << QStringList{};
        QTest::newRow("on sale, +") << "1" << "1" << "N" << "12" << 4 << true << QStringList{};
        QTest::newRow("adult, food store") << "1" << "1" << "Y" << "12" << 4 << true << QStringList{};
        QTest::newRow("adult, errand store") << "2" << "1" << "Y" << "12" << 4 << true << QStringList{adultOnly, adultOnly};
        QTest::newRow("adult and sold out, errand store") << "3" << "2" << "Y" << "12" << 0 << true << QStringList{adultOnly};
        QTest::newRow("not the store's goods") << "2" << "2" << "Y" << "999" << 4 << true << QStringList{};
        QTest::newRow("option not chosen") << "1" << "2" << "N" << "12" << 4 << false << QStringList{};
    }
    void additionalGoodsClick()
    {
        QFETCH(QString, shopType);
        QFETCH(QString, status);
        QFETCH(QString, adult);
        QFETCH(QString, goodsNo);
        QFETCH(int, column);
        QFETCH(bool, optionsChosen);
        QFETCH(QStringList, messages);
        placedStore(shopType);
        Quick q;
        q.w.proc_Load_Option(QStringLiteral("12"));
        QVERIFY(q.w.CTV_ADD_GOODS->recordCount() > 0);
        if (optionsChosen) {
            for (GridView *grid : q.w.CTV_OP)
                if (grid->recordCount() > 0)
                    grid->setFocusedRecord(0);
        }
        QCOMPARE(q.w.CTV_OP[0]->focusedRecord() >= 0, optionsChosen);
        gStList[0].GOODS_LIST[0].ORD_STATUS = status;
        gStList[0].GOODS_LIST[0].ADULT_YN = adult;
        q.w.cxGroupBox21_Hint = goodsNo;
        q.w.CCR_GOODS_AMT->setValue(1234);
        q.w.CCR_AMOUNT->setValue(5678);
        testing_support::messages().clear();
        q.w.proc_Add_Goods_Click(0, column);
        QCOMPARE(testing_support::messages().texts(), messages);
        QCOMPARE(q.w.CCR_GOODS_AMT->value(), qint64(1234));
        QCOMPARE(q.w.CCR_AMOUNT->value(), qint64(5678));
        QVERIFY(!q.w.GB_GOODS);
    }

    // Leaving the discount or the service charge, or Enter in them, leaves
    // the amount to receive as it was.
    void amountsKeepWhatIsTyped()
    {
        Quick q;
        q.w.show();
        q.w.CCR_GOODS_AMT->setValue(20000);
        q.w.CCR_AMOUNT->setValue(23000);
        q.w.CCR_DOWN_AMT->setValue(1000);
        leave(q.w.CCR_DOWN_AMT);
        emit q.w.CCR_DOWN_AMT->returnPressed();
        q.w.CCR_SRV_AMT->setValue(500);
        leave(q.w.CCR_SRV_AMT);
        emit q.w.CCR_SRV_AMT->returnPressed();
        QCOMPARE(q.w.CCR_AMOUNT->value(), qint64(23000));
        QVERIFY(!q.w.GB_GOODS);
    }

    // Another store from the list: no question, the address and the detail
    // as typed, the customer looked up again.
    void storeSwitchKeepsTheAddress()
    {
        TST_LIST other = storeRecord(QStringLiteral("S000002"), QStringLiteral("두번째"), QStringLiteral("N"));
        other.SHOP_TYPE = QStringLiteral("1");
        setStores({gStList.at(0), other});
        Quick q;
        q.w.proc_InitStGrid();
        q.w.CTE_CU_TEL->setText(QStringLiteral("01012345678"));
        const int before = count(kCustomer);
        int row = -1;
        for (int r = 0; r < q.w.CTV_STNOLIST->recordCount(); ++r)
            if (q.w.CTV_STNOLIST->gridModel()->value(r, QStringLiteral("ST_CODE")).toString() == "S000002")
                row = r;
        QVERIFY(row >= 0);
        q.w.proc_Change_Store(row);
        QCOMPARE(q.w.CTE_ST_NO->text(), QStringLiteral("S000002"));
        QVERIFY(testing_support::messages().texts().isEmpty());
        QCOMPARE(count(kCustomer), before + 1);
        QCOMPARE(q.w.CTE_ADDR1->text(), QStringLiteral("역삼동 1 (테헤란로 1)"));
        QCOMPARE(q.w.CTE_ADDR_NAME_OLD->text(), QStringLiteral("역삼동 1"));
        QCOMPARE(q.w.CTE_CU_MAP_X->text(), QStringLiteral("127.0376"));
        QCOMPARE(q.w.CM_ADDR_DETAIL->toPlainText(), QStringLiteral("101동 202호"));
    }

    // The picker opened from a quick window starts empty and gives its
    // amounts back to that window; the address popup answers it too.
    void pickersAnswerTheQuickWindow()
    {
        gUserSet.MenuPopup = QStringLiteral("Y");
        gUserSet.VKeyboard = QStringLiteral("Y");
        Quick q;
        q.w.Tag = 6;
        q.w.CCR_DOWN_AMT->setValue(700);
        q.w.proc_Open_Menu_Pop();
        QVERIFY(FRM_ACP_MENU_POP && FRM_ACP_MENU_POP->isVisible());
        QCOMPARE(FRM_ACP_MENU_POP->CTL_GOODS->goodsModel()->lineCount(), 0);
        QCOMPARE(FRM_ACP_MENU_POP->edtDiscountAmt->value(), qint64(700));
        FRM_ACP_MENU_POP->edtDiscountAmt->setValue(1500);
        FRM_ACP_MENU_POP->edtServiceAmt->setValue(300);
        FRM_ACP_MENU_POP->proc_Menu_Close();
        QCOMPARE(q.w.CCR_DOWN_AMT->value(), qint64(1500));
        QCOMPARE(q.w.CCR_SRV_AMT->value(), qint64(300));
    }

    // The address popup opened from a quick window answers that window, not
    // the intake window whose slot its kind and Tag would name.
    void addressPopupAnswersTheQuickWindow_data()
    {
        QTest::addColumn<int>("gubun");
        QTest::addColumn<int>("tag");
        QTest::newRow("new order") << 0 << 6;
        QTest::newRow("modification") << 1 << 0;
    }
    void addressPopupAnswersTheQuickWindow()
    {
        QFETCH(int, gubun);
        QFETCH(int, tag);
        FRM_MAIN = new TFRM_MAIN;
        TFRM_ACCEPT intake;
        for (auto &slot : FRM_MAIN->FRM_ACP_LIST)
            slot = &intake;
        FRM_MAIN->FRM_MOD_LIST[0] = &intake;
        {
            Quick q;
            q.w.GI_GUBUN = gubun;
            q.w.Tag = tag;
            FRM_MAIN->FRM_ACP_QUICK[0] = &q.w;
            TFRM_ACP_ADDR_POP *pop = TFRM_ACP_ADDR_POP::proc_Open(&q.w);
            QVERIFY(pop);
            QCOMPARE(pop->owner(), &q.w);
            pop->hide();
        }
        // Gone meanwhile: nobody gets the answer.
        QVERIFY(!FRM_ACP_ADDR_POP->owner());
        // The main window frees what its lists hold: these are the test's.
        FRM_MAIN->FRM_ACP_LIST.fill(nullptr);
        FRM_MAIN->FRM_MOD_LIST.fill(nullptr);
        delete FRM_MAIN;
        FRM_MAIN = nullptr;
    }

    // A modification keeps its status buttons only for an order numbered on
    // the business day, which starts at 05:00.
    void statusLockByBusinessDate_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("ordNo");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("today") << kNow << "240506000123" << true;
        QTest::newRow("another day") << kNow << "240505000123" << false;
        QTest::newRow("04:59 next day") << QDateTime(QDate(2024, 5, 7), QTime(4, 59)) << "240506000123" << true;
        QTest::newRow("05:00 next day") << QDateTime(QDate(2024, 5, 7), QTime(5, 0)) << "240506000123" << false;
        QTest::newRow("05:00 next day, new date") << QDateTime(QDate(2024, 5, 7), QTime(5, 0)) << "240507000001"
                                                   << true;
    }
    void statusLockByBusinessDate()
    {
        QFETCH(QDateTime, now);
        QFETCH(QString, ordNo);
        QFETCH(bool, enabled);
        Clock::setFixed(now);
        TFRM_ACCEPT_QUICK w;
        openModify(w, orderLoaded(quickHeader({{2, QStringLiteral("2001")}})), ordNo);
        for (QPushButton *b : {w.CBT_10009, w.cxButton86, w.CBT_14002, w.CBT_20009, w.CBT_24002, w.CBT_72001,
                               w.cxButton28, w.cxButton32})
            QCOMPARE(b->isEnabled(), enabled);
    }

    // The order load: the header only, the takeout still open shows the
    // 1001 buttons, and the kind box keeps its state.
    void orderLoad_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("takeout");
        QTest::addColumn<QString>("indicator");
        QTest::addColumn<QString>("group");
        QTest::addColumn<bool>("riderTab");
        QTest::newRow("takeout 1001") << "1001" << "Y" << "CBT_1001" << "CGB_ST1001" << false;
        QTest::newRow("delivery 1001") << "1001" << "N" << "CBT_1001" << "CGB_ST1001" << true;
        QTest::newRow("takeout 2001") << "2001" << "Y" << "CBT_2001" << "CGB_ST3003" << false;
        QTest::newRow("delivery 2001") << "2001" << "N" << "CBT_2001" << "CGB_ST2001" << true;
        QTest::newRow("delivery 3001") << "3001" << "N" << "CBT_3001" << "CGB_ST3001" << true;
    }
    void orderLoad()
    {
        QFETCH(QString, state);
        QFETCH(QString, takeout);
        QFETCH(QString, indicator);
        QFETCH(QString, group);
        QFETCH(bool, riderTab);
        TFRM_ACCEPT_QUICK w;
        w.proc_Build();
        for (QWidget *k : std::initializer_list<QWidget *>{w.cxGroupBox2, w.CRB_ORD, w.CRG_TAKEOUT})
            k->setEnabled(state != QLatin1String("1001"));
        openModify(w, orderLoaded(quickHeader({{2, state}, {13, takeout}}), {goodsRow(), goodsRow()}));
        QVERIFY(w.findChild<QPushButton *>(indicator)->isChecked());
        for (QGroupBox *g : w.statusGroups())
            QCOMPARE(g->isVisibleTo(&w), g->objectName() == group);
        QCOMPARE(w.cxPageControl1->isTabVisible(TFRM_ACCEPT::kRiderPage), riderTab);
        for (QWidget *k : std::initializer_list<QWidget *>{w.cxGroupBox2, w.CRB_ORD, w.CRG_TAKEOUT})
            QCOMPARE(k->isEnabled(), state != QLatin1String("1001"));
        // The amounts come from the header; the goods lines go nowhere.
        QCOMPARE(w.CCR_GOODS_AMT->value(), qint64(38000));
        QCOMPARE(w.CCR_DOWN_AMT->value(), qint64(2000));
        QCOMPARE(w.CCR_SRV_AMT->value(), qint64(3000));
        QCOMPARE(w.CCR_PRE_AMT->value(), qint64(0));
        QCOMPARE(w.CCR_AMOUNT->value(), qint64(39000));
        if (w.CTL_GOODS)
            QCOMPARE(w.CTL_GOODS->goodsModel()->lineCount(), 0);
        QVERIFY(!w.GB_GOODS);
    }

    // The store's shop type: food stores choose delivery or takeout, others
    // deliver; then the fee is asked again.
    void storeApply_data()
    {
        QTest::addColumn<QString>("shopType");
        QTest::addColumn<bool>("kindShown");
        QTest::addColumn<QString>("caption");
        QTest::newRow("food") << "1" << true << "조리시간";
        QTest::newRow("errand 2") << "2" << false << "준비시간";
        QTest::newRow("errand 3") << "3" << false << "준비시간";
    }
    void storeApply()
    {
        QFETCH(QString, shopType);
        QFETCH(bool, kindShown);
        QFETCH(QString, caption);
        placedStore(shopType);
        Quick q;
        q.w.CRG_TAKEOUT->setChecked(true);
        const int before = count(kFee);
        q.w.proc_Set_Store_Data();
        QCOMPARE(!q.w.cxGroupBox2->isHidden(), kindShown);
        QVERIFY(q.w.CRB_ORD->isChecked());
        QCOMPARE(q.w.cxLabel3->text(), caption);
        QCOMPARE(count(kFee), before + 1);
        // Not while the fee may not be asked.
        q.w.GB_CAL_CHARGE = false;
        q.w.GS_DELIVERY_CHARGE.clear();
        q.w.proc_Set_Store_Data();
        QCOMPARE(count(kFee), before + 1);
    }

    // The order fields the quick window sends differently, against one form:
    // no goods summary, no lock time, a takeout picked up now, and cooking
    // after dispatch for every delivery of a new order but never on a modification.
    void orderFields_data()
    {
        QTest::addColumn<bool>("modify");
        QTest::addColumn<bool>("takeout");
        QTest::addColumn<FieldMap>("fields");
        const QString now = kNow.toString(QStringLiteral("yyyyMMddHHmmss"));
        QTest::newRow("new delivery") << false << false
                                      << FieldMap{{3, "1001"}, {20, ""}, {30, ""}, {32, "0"}, {35, "Y"}};
        QTest::newRow("new takeout") << false << true
                                     << FieldMap{{3, "1002"}, {20, now}, {30, ""}, {32, "0"}, {35, "N"}};
        QTest::newRow("modified delivery")
            << true << false << FieldMap{{5, "1001"}, {8, ""}, {12, "30"}, {28, ""}, {30, "0"}, {34, "N"}};
        QTest::newRow("modified takeout")
            << true << true << FieldMap{{5, "1002"}, {8, now}, {12, "30"}, {28, ""}, {30, "0"}, {34, "N"}};
    }
    void orderFields()
    {
        QFETCH(bool, modify);
        QFETCH(bool, takeout);
        QFETCH(FieldMap, fields);
        Quick q;
        (takeout ? q.w.CRG_TAKEOUT : q.w.CRB_ORD)->setChecked(true);
        // The cooking time raised from the stored 15 to 20 minutes, counted
        // from the order time 10 minutes ago (never from a dispatch).
        QVERIFY(q.w.CCB_WAIT_TIME->setValue(QStringLiteral("20")));
        q.w.CCB_WAIT_TIME->setToolTip(QStringLiteral("15"));
        q.w.CCB_WAIT_TIME_Tag = 15;
        q.w.cxLabel3->setToolTip(QStringLiteral("2024-05-06 12:20:00"));
        if (q.w.CLB_READY_CTH)
            q.w.CLB_READY_CTH->setToolTip(QStringLiteral("2024-05-06 12:28:00"));
        q.w.CTE_ORD_NO->setPlaceholderText(QStringLiteral("1"));
        // The intake window's own choices, where the window has them, go nowhere.
        if (q.w.CCB_TAKEOUT_TIME)
            q.w.CCB_TAKEOUT_TIME->setCurrentIndex(q.w.CCB_TAKEOUT_TIME->itemCount() - 1);
        if (q.w.CBR_READY_CTH_Y)
            q.w.CBR_READY_CTH_Y->setChecked(true);
        if (q.w.CCB_LOCK_TIME)
            q.w.CCB_LOCK_TIME->setCurrentIndex(q.w.CCB_LOCK_TIME->itemCount() - 1);
        q.w.CCB_LOCK_TIME_Tag = 30;
        const TOrderForm form = q.w.func_Order_Form();
        const QStringList sent = modify ? q.w.func_Ord_Modify_Fields(form) : q.w.func_Ord_Accept_Fields(form);
        QCOMPARE(sent.size(), 41);
        for (auto it = fields.begin(); it != fields.end(); ++it)
            QCOMPARE(sent.at(it.key() - 1), it.value());
    }

    // A detail address over 300 UTF-8 bytes is refused with one line.
    void detailLength_data()
    {
        QTest::addColumn<QString>("detail");
        QTest::addColumn<bool>("passes");
        QTest::newRow("300 bytes") << QString(100, QChar(0xAC00)) << true;
        QTest::newRow("301 bytes") << QString(100, QChar(0xAC00)) + QLatin1Char('a') << false;
        QTest::newRow("300 bytes, spaces around") << QStringLiteral("  ") + QString(100, QChar(0xAC00)) + "  " << true;
    }
    void detailLength()
    {
        QFETCH(QString, detail);
        QFETCH(bool, passes);
        Quick q;
        q.w.CM_ADDR_DETAIL->setPlainText(detail);
        QCOMPARE(q.w.func_Check_Input(), passes);
        QCOMPARE(testing_support::messages().texts(),
                 passes ? QStringList{} : QStringList{QStringLiteral("상세주소는 최대 300(한글 100글자) 입니다.")});
    }

    // A modification sends the order alone and always completes it.
    void modifySendsNoGoods_data()
    {
        QTest::addColumn<QString>("outCode");
        QTest::addColumn<bool>("saved");
        QTest::newRow("taken") << "1" << true;
        QTest::newRow("refused") << "0" << false;
    }
    void modifySendsNoGoods()
    {
        QFETCH(QString, outCode);
        QFETCH(bool, saved);
        TFRM_ACCEPT_QUICK w;
        openModify(w, orderLoaded(quickHeader(), {goodsRow()}));
        setup->server.setReply(kModify, outAnswer(outCode, QStringLiteral("결과")));
        const int done = count(kDone);
        QCOMPARE(w.func_Ord_Modify(), saved);
        QCOMPARE(count(kModify), 1);
        QCOMPARE(count(kDone), done + 1);
        for (const QString code : {"CS01_23_V01", "CS01_06_V04", "CS01_08_V02"})
            QCOMPARE(count(code), 0);
    }

    // A new order sends no goods lines and asks nothing about an idle group.
    void acceptSendsNoGoods()
    {
        gDvryGrpInfo[0].STATUS_TYPE = QStringLiteral("0");
        Quick q;
        setup->server.setReply(QStringLiteral("CS01_05_V05"),
                               reply(QStringLiteral(R"({"OUT_CODE":"1","OUT_MSG":"","OUT_ROW1":[{"C_0":"240506000777"}]})")));
        QVERIFY(q.w.func_Ord_Accept(QStringLiteral("1001")));
        QCOMPARE(q.w.CTE_ORD_NO->text(), QStringLiteral("240506000777"));
        QCOMPARE(count(kDone), 1);
        for (const QString code : {"CS01_06_V04", "CS01_08_V02"})
            QCOMPARE(count(code), 0);
        QVERIFY(testing_support::messages().texts().isEmpty());
    }

    // A delivery without the customer's position asks first in the quick
    // window too; any answer but Yes sends nothing and keeps what was typed.
    void acceptWithoutPosition_data()
    {
        QTest::addColumn<QStringList>("emptied");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("sent");
        const QStringList both{"CTE_CU_MAP_X", "CTE_CU_MAP_Y"};
        QTest::newRow("no longitude, No") << QStringList{"CTE_CU_MAP_X"} << 2 << true << false;
        QTest::newRow("no position, closed") << both << 0 << true << false;
        QTest::newRow("no position, Yes") << both << 1 << true << true;
        QTest::newRow("its position") << QStringList{} << 2 << false << true;
    }
    void acceptWithoutPosition()
    {
        QFETCH(QStringList, emptied);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, sent);
        Quick q;
        for (const QString &name : emptied)
            q.w.findChild<QLineEdit *>(name)->clear();
        setup->server.setReply(QStringLiteral("CS01_05_V05"),
                               reply(QStringLiteral(R"({"OUT_CODE":"1","OUT_MSG":"","OUT_ROW1":[{"C_0":"240506000777"}]})")));
        testing_support::messages().answers.enqueue(answer);
        q.w.CBT_ACCEPT->click();
        const QString question = QStringLiteral("주소가 정확하지 않습니다.\r\n주문을 저장하시겠습니까?");
        QCOMPARE(testing_support::messages().texts().contains(question), asked);
        QCOMPARE(count(QStringLiteral("CS01_05_V05")), sent ? 1 : 0);
        if (!sent)
            QCOMPARE(q.w.CM_ADDR_DETAIL->toPlainText(), QStringLiteral("101동 202호"));
    }

    // Takeout and back brings the address, position, detail and distance back.
    void kindSwitchRestoresTheAddress()
    {
        Quick q;
        q.w.proc_Delivery_Charge();
        const QString distance = q.w.CTE_DIS->text();
        const QString distanceText = q.w.CLB_DIS->text();
        QVERIFY(distance.toInt() > 0);
        q.w.CRG_TAKEOUT->setChecked(true);
        q.w.proc_Set_Ord_Kind();
        QVERIFY(q.w.CM_ADDR_DETAIL->toPlainText().isEmpty());
        QVERIFY(q.w.CTE_CU_MAP_X->text().isEmpty());
        QCOMPARE(q.w.CTE_DIS->text(), QStringLiteral("0"));
        const int before = count(kFee);
        q.w.CRB_ORD->setChecked(true);
        q.w.proc_Set_Ord_Kind();
        QCOMPARE(count(kFee), before + 1);
        QCOMPARE(q.w.CTE_ADDR1->text(), QStringLiteral("역삼동 1 (테헤란로 1)"));
        QCOMPARE(q.w.CTE_ADDR_NAME_OLD->text(), QStringLiteral("역삼동 1"));
        QCOMPARE(q.w.CTE_ADDR_NAME_NEW->text(), QStringLiteral("테헤란로 1"));
        QCOMPARE(q.w.CTE_CU_MAP_X->text(), QStringLiteral("127.0376"));
        QCOMPARE(q.w.CTE_CU_MAP_Y->text(), QStringLiteral("37.5079"));
        QCOMPARE(q.w.CM_ADDR_DETAIL->toPlainText(), QStringLiteral("101동 202호"));
        QCOMPARE(q.w.CTE_DIS->text(), distance);
        QCOMPARE(q.w.CLB_DIS->text(), distanceText);
    }

    // The menu-board page shows neither the board nor the picker; it only
    // hides the used-address panel.
    void menuPageDoesNothing_data()
    {
        QTest::addColumn<QString>("menuPopup");
        QTest::newRow("board") << "N";
        QTest::newRow("picker") << "Y";
    }
    void menuPageDoesNothing()
    {
        QFETCH(QString, menuPopup);
        gUserSet.MenuPopup = menuPopup;
        gUserSet.VKeyboard = QStringLiteral("Y");
        Quick q;
        q.w.show();
        if (FRM_ACP_MENU_POP)
            FRM_ACP_MENU_POP->hide();
        const int builds = q.w.boardBuilds;
        q.w.pnl_Cu_Old_Addr->show();
        q.w.cxPageControl1->setCurrentIndex(TFRM_ACCEPT::kMenuPage);
        q.w.cxPageControl1Change();
        QVERIFY(q.w.pnl_Cu_Old_Addr->isHidden());
        QCOMPARE(q.w.boardBuilds, builds);
        QVERIFY(q.w.pnlAlarmPopup->isHidden());
        QVERIFY(!FRM_ACP_MENU_POP || FRM_ACP_MENU_POP->isHidden());
    }

    // A picked place fills the fields as in the intake window and asks the
    // fee with the detail address.
    void keywordPickAsksTheFeeWithTheDetail()
    {
        const TMSG_ADDR p = place(QStringLiteral("1"), QStringLiteral("시청"), QStringLiteral("시청본관"),
                                  QStringLiteral("태평로1가"), QStringLiteral("31"));
        TFRM_ACCEPT intake;
        intake.CTE_ST_NO->setText(QStringLiteral("S000001"));
        intake.proc_Set_Store_Data();
        intake.proc_Set_Addr_Data(p);
        Quick q;
        const int before = count(kFee);
        q.w.proc_Set_Addr_Data(p);
        for (auto field : {&TFRM_ACCEPT::CTE_ADDR1, &TFRM_ACCEPT::CTE_ADDR_NAME, &TFRM_ACCEPT::CTE_ADDR_NAME_OLD,
                           &TFRM_ACCEPT::CTE_ADDR_NAME_NEW, &TFRM_ACCEPT::CTE_CU_MAP_X, &TFRM_ACCEPT::CTE_CU_MAP_Y,
                           &TFRM_ACCEPT::CTE_CU_ADDR_10})
            QCOMPARE((q.w.*field)->text(), (intake.*field)->text());
        QCOMPARE(count(kFee), before + 1);
        QCOMPARE(lastVal(kFee).split(gsSep).at(8), q.w.CM_ADDR_DETAIL->toPlainText());
    }

    // A place picked, or the caller's first used address taken, puts the
    // caret at the end of the detail address as in the intake window; the
    // intake tab current meanwhile is no matter to a window of its own.
    void addressFocusesTheDetail_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("place picked") << "place";
        QTest::newRow("caller's used address") << "used address";
    }
    void addressFocusesTheDetail()
    {
        QFETCH(QString, how);
        TFRM_ACP tabs;
        const testing_support::ScopedHook acp(FRM_ACP, &tabs);
        tabs.cxPageControl1->setCurrentIndex(0);
        Quick q;
        q.w.Tag = 6;
        // The input panel (the telephone, the address and its detail) in front.
        q.w.cxPageControl1->setCurrentIndex(TFRM_ACCEPT::kCustomerPage);
        q.w.show();
        q.w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&q.w));
        q.w.CTE_CU_TEL->setFocus();
        QTRY_VERIFY(q.w.CTE_CU_TEL->hasFocus());
        if (how == QLatin1String("place")) {
            q.w.proc_Set_Addr_Data(place(QStringLiteral("1"), QStringLiteral("시청"), QStringLiteral("시청본관"),
                                         QStringLiteral("태평로1가"), QStringLiteral("31")));
        } else {
            const QStringList used{QString(),           QStringLiteral("주소3"), QStringLiteral("가동 1"),
                                   QStringLiteral("가동 1 101호"), QStringLiteral("37.5"), QStringLiteral("127.03"),
                                   QString(),           QStringLiteral("서울"), QStringLiteral("강남구"),
                                   QString(),           QString(),             QString(),
                                   QString(),           QString()};
            setup->server.setReply(QStringLiteral("CS01_29_V02"),
                                   orderPage(channel_testing::replyPage(QStringLiteral("1"), QString(),
                                                                        channel_testing::columnObjectRows({used}))));
            q.w.CTE_CU_MAP_X->clear();
            q.w.CTE_CU_NO->setText(QStringLiteral("77"));
            q.w.proc_Load_Cu_Addr();
            QCOMPARE(q.w.CTE_CU_MAP_X->text(), QStringLiteral("127.03"));
        }
        QTRY_VERIFY(q.w.CM_ADDR_DETAIL->hasFocus());
        QCOMPARE(q.w.CM_ADDR_DETAIL->textCursor().position(), q.w.CM_ADDR_DETAIL->toPlainText().size());
        QCOMPARE(tabs.cxPageControl1->currentIndex(), 0);
    }

    // With the address popup set, its search puts the address page in front
    // of the quick window's input panel; closing the popup brings the panel
    // back with the keyboard in 상세주소, as on the intake window.
    void popupCloseBringsTheDetailBack()
    {
        gUserSet.AddrPopup = QStringLiteral("Y");
        const auto freePopup = qScopeGuard([] { proc_FreePopup(FRM_ACP_ADDR_POP); });
        Quick q;
        q.w.GB_LOAD = true;
        q.w.cxPageControl1->setCurrentIndex(TFRM_ACCEPT::kCustomerPage);
        q.w.show();
        q.w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&q.w));
        q.w.proc_Open_Addr_Search();
        QVERIFY(FRM_ACP_ADDR_POP && FRM_ACP_ADDR_POP->isVisible());
        QCOMPARE(q.w.cxPageControl1->currentIndex(), int(TFRM_ACCEPT::kAddrPage));
        FRM_ACP_ADDR_POP->cxButton2->click();
        QCOMPARE(q.w.cxPageControl1->currentIndex(), int(TFRM_ACCEPT::kCustomerPage));
        QTRY_VERIFY(q.w.isActiveWindow());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(q.w.CM_ADDR_DETAIL));
        QVERIFY(q.w.CM_ADDR_DETAIL->isVisible());
        QCOMPARE(q.w.CM_ADDR_DETAIL->textCursor().position(), q.w.CM_ADDR_DETAIL->toPlainText().size());
    }

    // A pay transfer of a negative amount is refused from a quick window too.
    void negativePayTransferRefused()
    {
        TFRM_ACCEPT_QUICK w;
        w.proc_Build();
        w.GI_GUBUN = 1;
        w.CTE_ORD_NO->setText(QStringLiteral("240506000123"));
        w.cxTextEdit4->setText(QStringLiteral("김배송"));
        w.cxTextEdit4->setToolTip(QStringLiteral("W00001"));
        w.cxTextEdit4_Tag = 4;
        w.cxCurrencyEdit1->setValue(-5000);
        w.cxTextEdit3->setText(QStringLiteral("1234"));
        w.proc_Send_Pay_Click();
        QCOMPARE(testing_support::messages().texts(), QStringList{QStringLiteral("송금액을 입력하세요")});
        QCOMPARE(count(QStringLiteral("CS01_21_V01")), 0);
    }
};

QORVORT_TEST(TestQuickIntake)
#include "tst_quickintake.moc"
