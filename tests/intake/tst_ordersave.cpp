// Checking and saving a new order: the first problem of the form, the four
// requests as sent, and what the window does with the replies.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTest>
#include <QTimer>

#include <memory>
#include <stdexcept>

#include "foundation/Clock.h"
#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "IntakeFixture.h"
#include "intake/ACCEPTU.h"
#include "intake/ACPU.h"
#include "intake/IntakeSave.h"
#include "main/MainLoads.h"
#include "orders/ORDU.h"
#include "orders/OrderRequests.h"
#include "support/ChannelTestKit.h"
#include "support/RealInput.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/TypingUnderBoxes.h"
#include "widgets/GoodsTree.h"
#include "widgets/ImageCombo.h"
#include "widgets/MoneyEdit.h"

using namespace intake_testing;
using Col = GoodsTreeModel::Column;

namespace {

const QString kOrder = QStringLiteral("CS01_05_V05");
const QString kLine = QStringLiteral("CS01_06_V04");
const QString kAdd = QStringLiteral("CS01_08_V02");
const QString kDone = QStringLiteral("CS01_19_V01");

FakeReply orderSaved(const QString &msg = QString())
{
    return reply(QStringLiteral(R"({"OUT_CODE":"1","OUT_MSG":"%1","OUT_ROW1":[{"C_0":"20240506000123"}]})").arg(msg));
}

FakeReply lineSaved(const QString &seq)
{
    return reply(QStringLiteral(R"({"OUT_CODE":"1","OUT_MSG":"","OUT_VAL":"%1"})").arg(seq));
}

FakeReply ok()
{
    return reply(QStringLiteral(R"({"OUT_CODE":"1","OUT_MSG":""})"));
}

// A shown window with a delivery order of the goods store typed in.
struct Form
{
    TFRM_ACCEPT w;
    Form()
    {
        fill();
        w.show();
    }
    // The order typed in.
    void fill()
    {
        w.CTE_ST_NO->setText(QStringLiteral("S000001"));
        w.proc_Set_Store_Data();
        w.CTE_CU_TEL->setText(QStringLiteral("010-1234 5678"));
        w.CTE_ADDR1->setToolTip(QStringLiteral("서울 중구 태평로1가"));
        w.CTE_ADDR_NAME_OLD->setText(QStringLiteral("태평로1가 31"));
        w.CTE_ADDR_NAME_NEW->setText(QStringLiteral("세종대로 110"));
        w.CM_ADDR_DETAIL->setPlainText(QStringLiteral("3층 301호"));
        w.CTE_CU_MAP_X->setText(QStringLiteral("126.978"));
        w.CTE_CU_MAP_Y->setText(QStringLiteral("37.5665"));
        w.CTE_AREA1->setText(QStringLiteral("서울"));
        w.CTE_AREA2->setText(QStringLiteral("중구"));
        w.CTE_CU_ADDR_8->setText(QStringLiteral("8"));
        w.CTE_CU_ADDR_10->setText(QStringLiteral("10"));
        w.CM_ETC->setPlainText(QStringLiteral("문 앞에"));
        w.CSE_DEL_FEE->setValue(3000);
        w.CCR_DOWN_AMT->setValue(1000);
    }
    GoodsTreeModel &tree() { return *w.CTL_GOODS->goodsModel(); }
};

} // namespace

// Base of the classes below: a connected fake server that saves orders, the
// goods store, a running delivery group and a fixed time.
class OrderSaveTest : public QObject
{
    Q_OBJECT
protected:
    channel_testing::ServiceSetup *setup = nullptr;

    void start()
    {
        setup = channel_testing::newConnectedService();
        QVERIFY(setup);
        testing_support::messages().clear();
        channel_testing::clearDailyLog();
        gUserSet.MenuPopup = QStringLiteral("N");
        gUserInfo.ID = QStringLiteral("abc");
        gUserInfo.USER_TYPE_CD = QStringLiteral("3001");
        goodsStore();
        gDvryGrpInfo.resize(1);
        gDvryGrpInfo[0].DVRY_TYPE_CD = QStringLiteral("D001");
        gDvryGrpInfo[0].STATUS_TYPE = QStringLiteral("1");
        gDvryGrpInfo[0].MNG_YN = true;
        Clock::setFixed(QDateTime(QDate(2024, 5, 6), QTime(12, 30, 0)));
        setup->server.setReply(kOrder, orderSaved());
        setup->server.setReply(kLine, lineSaved(QStringLiteral("1")));
        setup->server.setDefaultReply(ok());
    }
    void stop()
    {
        Clock::reset();
        proc_FreeTcpClient(gTcpClient);
        gbConnected = false;
        delete setup;
        setup = nullptr;
    }
};

class TestOrderSave : public OrderSaveTest
{
    Q_OBJECT

private slots:
    void init() { start(); }
    void cleanup() { stop(); }

    // The first failing check wins; nothing is sent.
    void firstProblem_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("store of 6 characters") << "store" << "S00001" << "가맹점을 선택해야 합니다.";
        QTest::newRow("negative base fee") << "baseFee" << "-1,000" << "배달료는 0원 이상이어야 합니다.";
        QTest::newRow("base fee after dispatch passes") << "baseFee" << "배차후결정" << "";
        QTest::newRow("negative goods") << "goods" << "-1" << "상품금액은 0원 이상이어야 합니다.";
        QTest::newRow("negative discount") << "down" << "-1" << "할인가는 0원 이상이어야 합니다.";
        QTest::newRow("negative service") << "service" << "-1" << "봉사료는 0원 이상이어야 합니다.";
        QTest::newRow("negative amount to receive") << "amount" << "-1" << "받을금액은 0원 이상이어야 합니다.";
        QTest::newRow("detail of 101 syllables") << "detail" << "101"
                                                  << "상세주소는 최대 300(한글 100글자) 입니다.\r\n입력하신 상세주소의 길이는 303 입니다.";
        QTest::newRow("detail of 100 syllables") << "detail" << "100" << "";
        QTest::newRow("goods line without name") << "goodsName" << " " << "상품명이 없는 상품이 있습니다.";
        QTest::newRow("store and amount: the store first") << "store+amount" << "S00001" << "가맹점을 선택해야 합니다.";
    }
    void firstProblem()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        Form f;
        f.w.CM_ADDR_DETAIL->clear();
        if (field.startsWith(QLatin1String("store")))
            f.w.CTE_ST_NO->setText(value);
        if (field == QLatin1String("baseFee"))
            f.w.CCE_BASE_FEE->setText(value);
        MoneyEdit *amounts[] = {f.w.CCR_GOODS_AMT, f.w.CCR_DOWN_AMT, f.w.CCR_SRV_AMT, f.w.CCR_AMOUNT};
        const QStringList amountFields{"goods", "down", "service", "amount"};
        if (amountFields.contains(field))
            amounts[amountFields.indexOf(field)]->setValue(value.toLongLong());
        if (field.endsWith(QLatin1String("+amount")))
            f.w.CCR_AMOUNT->setValue(-1);
        if (field == QLatin1String("detail"))
            f.w.CM_ADDR_DETAIL->setPlainText(QStringLiteral(" ") + QString(value.toInt(), QChar(0xAC00)) + QStringLiteral(" "));
        if (field == QLatin1String("goodsName")) {
            f.w.proc_Add_Goods(0, QStringLiteral("112"));
            f.w.proc_Add_Goods(0, QStringLiteral("12"));
            f.tree().setValue({1, -1}, Col::GOODS_NAME, value);
        }
        const bool passed = f.w.func_Check_Input();
        QCOMPARE(passed, message.isEmpty());
        QCOMPARE(testing_support::messages().texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        if (field.startsWith(QLatin1String("store")))
            QCOMPARE(f.w.cxPageControl1->currentIndex(), int(TFRM_ACCEPT::kStorePage));
        if (field == QLatin1String("goodsName"))
            QCOMPARE(f.w.CTL_GOODS->focusedRef().line, 1);
        if (!passed) {
            f.w.CBT_ACCEPT->click();
            QVERIFY(setup->server.requestCodes().isEmpty());
            QVERIFY(f.w.isVisible());
        }
    }

    // A group outside its hours asks first (unless the lock time is
    // unlimited); No keeps the tab and sends nothing.
    void groupNotRunning_data()
    {
        QTest::addColumn<QString>("lockTime");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("sent");
        QTest::newRow("asked, No") << "0" << 0 << true << false;
        QTest::newRow("asked, Yes") << "0" << 1 << true << true;
        QTest::newRow("무제한: not asked") << "-1" << 0 << false << true;
    }
    void groupNotRunning()
    {
        QFETCH(QString, lockTime);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, sent);
        gDvryGrpInfo[0].MNG_YN = false;
        Form f;
        f.w.CCB_LOCK_TIME->setValue(lockTime);
        testing_support::messages().answers.enqueue(answer);
        f.w.CBT_ACCEPT->click();
        const QString question = QStringLiteral("배송그룹이 운행중이 아닙니다.\r\n배차가 안됩니다.\r\n접수 하시겠습니까?");
        QCOMPARE(testing_support::messages().texts().contains(question), asked);
        QCOMPARE(setup->server.requestCodes().count(kOrder), sent ? 1 : 0);
        QCOMPARE(f.w.isVisible(), !sent);
    }

    // A delivery without the customer's position (either coordinate) asks
    // first, as its modification does; any answer but Yes keeps the tab and
    // sends nothing. A takeout carries no address and is not asked about it.
    void orderWithoutPosition_data()
    {
        QTest::addColumn<bool>("takeout");
        QTest::addColumn<QStringList>("emptied");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("sent");
        const QStringList both{"CTE_CU_MAP_X", "CTE_CU_MAP_Y"};
        QTest::newRow("no longitude, No") << false << QStringList{"CTE_CU_MAP_X"} << 2 << true << false;
        QTest::newRow("no latitude, closed") << false << QStringList{"CTE_CU_MAP_Y"} << 0 << true << false;
        QTest::newRow("no position, Yes") << false << both << 1 << true << true;
        QTest::newRow("its position") << false << QStringList{} << 2 << false << true;
        QTest::newRow("takeout") << true << both << 2 << false << true;
    }
    void orderWithoutPosition()
    {
        QFETCH(bool, takeout);
        QFETCH(QStringList, emptied);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, sent);
        Form f;
        for (const QString &name : emptied)
            f.w.findChild<QLineEdit *>(name)->clear();
        f.w.CRG_TAKEOUT->setChecked(takeout);
        testing_support::messages().answers.enqueue(answer);
        f.w.CBT_ACCEPT->click();
        const QString question = QStringLiteral("주소가 정확하지 않습니다.\r\n주문을 저장하시겠습니까?");
        QCOMPARE(testing_support::messages().texts().contains(question), asked);
        QCOMPARE(setup->server.requestCodes().count(kOrder), sent ? 1 : 0);
        QCOMPARE(f.w.isVisible(), !sent);
        if (!sent)
            QCOMPARE(f.w.CM_ETC->toPlainText(), QStringLiteral("문 앞에"));
    }

    // The order request of a delivery and of a takeout, field by field.
    void orderRequest_data()
    {
        QTest::addColumn<bool>("takeout");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("val");
        QTest::newRow("delivery, 접수")
            << false << "CBT_ACCEPT"
            << "S000001|abc|1001||01012345678|서울 중구 태평로1가|태평로1가 31|3층301호|37.5665|126.978|문 앞에|"
               "40000|1000|0|39000|0|1|1002|N||15||D002|3000|1|2|0|행복앱|1001|치킨(순살)외 1건|세종대로 110|0|"
               "서울|중구|Y|3|8||10|||";
        QTest::newRow("takeout, 문의")
            << true << "CBT_REQ"
            << "S000001|abc|1002||01012345678||||||문 앞에|"
               "38000|1000|0|37000|0|1|1002|Y|20240506130000|15|20|D001|0|1|2|0|행복앱|4003|치킨(순살)외 1건||0|"
               "서울|중구|N|3|8||10|||";
    }
    void orderRequest()
    {
        QFETCH(bool, takeout);
        QFETCH(QString, button);
        QFETCH(QString, val);
        Form f;
        // Another group than the store's own: a delivery goes to the chosen one, a
        // takeout to the store's delivery type.
        {
            const QSignalBlocker quiet(f.w.CCB_O8);
            f.w.CCB_O8->addItem(QStringLiteral("D002"), QStringLiteral("동부배송"));
            f.w.CCB_O8->setValue(QStringLiteral("D002"));
        }
        f.w.CBR_READY_CTH_Y->setChecked(true);
        if (takeout) {
            f.w.CRG_TAKEOUT->setChecked(true);
            f.w.CCB_TAKEOUT_TIME->setValue(QStringLiteral("30"));
            f.w.CCB_READ_TIME->setValue(QStringLiteral("20"));
        }
        f.w.proc_Add_Goods(0, QStringLiteral("12"), QStringLiteral("1"));
        f.w.proc_Add_Goods(0, QStringLiteral("112"));
        f.w.findChild<QPushButton *>(button)->click();
        const QStringList sent = setup->server.requestFields(kOrder, QStringLiteral("VAL"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().split(QStringLiteral("│")).size(), 42);
        QCOMPARE(sent.first(), QString(val).replace(QLatin1Char('|'), QStringLiteral("│")));
        QVERIFY(!f.w.isVisible());
    }

    // A "│" typed into the memo and the address detail would split their
    // fields at the service: they go as "｜", the request keeps its 42 fields
    // and the log says which fields were cleaned, once.
    void separatorInUserText()
    {
        Form f;
        f.w.CM_ETC->setPlainText(QStringLiteral("문 앞│에│"));
        f.w.CM_ADDR_DETAIL->setPlainText(QStringLiteral("3층│301호"));
        f.w.proc_Add_Goods(0, QStringLiteral("112"));
        f.w.CBT_ACCEPT->click();
        const QStringList sent = setup->server.requestFields(kOrder, QStringLiteral("VAL"));
        QCOMPARE(sent.size(), 1);
        const QStringList fields = sent.first().split(QStringLiteral("│"));
        QCOMPARE(fields.size(), 42);
        QCOMPARE(fields.at(7), QStringLiteral("3층｜301호"));
        QCOMPARE(fields.at(10), QStringLiteral("문 앞｜에｜"));
        QCOMPARE(fields.at(11), QStringLiteral("20000"));
        QCOMPARE(channel_testing::dailyLog().count(QStringLiteral("REQUEST FIELD SEPARATOR REPLACED")), 1);
        QVERIFY(channel_testing::dailyLog().contains(QStringLiteral("REQUEST FIELD SEPARATOR REPLACED [7,10]")));
        QVERIFY(!f.w.isVisible());
    }

    // The pay buttons: at most one down; prepaid sends type "2" and no kind.
    void payButtons_data()
    {
        QTest::addColumn<QString>("down");
        QTest::addColumn<QString>("payType");
        QTest::addColumn<QString>("payKind");
        QTest::newRow("선결제") << "cxButton27" << "2" << "";
        QTest::newRow("현금") << "cxButton25" << "1" << "1001";
        QTest::newRow("카드") << "cxButton23" << "1" << "1002";
        QTest::newRow("none") << "" << "1" << "1002";
    }
    void payButtons()
    {
        QFETCH(QString, down);
        QFETCH(QString, payType);
        QFETCH(QString, payKind);
        Form f;
        f.w.cxButton27->setChecked(true);
        f.w.cxButton25->setChecked(true);
        QVERIFY(!f.w.cxButton27->isChecked());
        for (QPushButton *b : {f.w.cxButton23, f.w.cxButton25, f.w.cxButton27})
            b->setChecked(b->objectName() == down);
        const QStringList fields = f.w.func_Ord_Accept_Fields(f.w.func_Order_Form());
        QCOMPARE(fields.at(16), payType);
        QCOMPARE(fields.at(17), payKind);
    }

    // The summary: one name alone, more lines counted, cut at 100 UTF-8 bytes.
    void summary()
    {
        GoodsTreeModel tree;
        QCOMPARE(func_GoodsSummary(tree), QString());
        tree.setValue(tree.appendLine(), Col::GOODS_NAME, QStringLiteral("치킨"));
        QCOMPARE(func_GoodsSummary(tree), QStringLiteral("치킨"));
        for (int i = 0; i < 3; ++i)
            tree.setValue(tree.appendLine(), Col::GOODS_NAME, QStringLiteral("피자"));
        QCOMPARE(func_GoodsSummary(tree), QStringLiteral("치킨외 3건"));
        tree.setValue({0, -1}, Col::GOODS_NAME, QString(40, QChar(0xAC00)));
        const QString cut = func_GoodsSummary(tree);
        QCOMPARE(cut.toUtf8().size(), 99);
        QCOMPARE(cut, QString(33, QChar(0xAC00)));
    }

    // An order without goods still sends one line of goods "0".
    void noGoodsSendsPlaceholder()
    {
        Form f;
        f.w.CCR_GOODS_AMT->setValue(15000);
        f.w.CBT_ACCEPT->click();
        QCOMPARE(setup->server.requestFields(kLine, QStringLiteral("VAL")),
                 QStringList{QStringLiteral("S000001│abc│20240506000123│0│0│N│0│0│││1│││0││0│0│0│0│0│0││0│0││0│")});
        QCOMPARE(setup->server.requestCodes(), (QStringList{kOrder, kLine, kDone}));
        QCOMPARE(setup->server.requestFields(kDone, QStringLiteral("VAL")), QStringList{QStringLiteral("20240506000123│")});
    }

    // A line with two additional goods: one line request, two additional ones
    // carrying the line's sequence.
    void additionalGoodsCarrySequence()
    {
        gStList[0].GOODS_LIST[0].TAX_YN = QStringLiteral("Y");
        gStList[0].GOODS_LIST[0].ADD[1].FR_GOODS_CODE = QStringLiteral("FR8");
        gStList[0].GOODS_LIST[0].ADD[1].POS_GOODS_CODE = QStringLiteral("POS8");
        setup->server.setReply(kLine, lineSaved(QStringLiteral("77")));
        Form f;
        f.w.proc_Add_Goods(0, QStringLiteral("12"), QStringLiteral("2"), QStringLiteral("5"), QString(), QString(),
                           QStringLiteral("7"));
        f.w.proc_Add_Goods(0, QStringLiteral("12"), QStringLiteral("2"), QStringLiteral("5"), QString(), QString(),
                           QStringLiteral("8"));
        f.w.proc_Add_Goods(0, QStringLiteral("12"), QStringLiteral("2"), QStringLiteral("5"), QString(), QString(),
                           QStringLiteral("8"));
        f.w.CBT_ACCEPT->click();
        QCOMPARE(setup->server.requestFields(kLine, QStringLiteral("VAL")),
                 QStringList{QStringLiteral("S000001│abc│20240506000123│12│1│Y│19000│19000│││1│치킨(뼈,양념)│뼈│0│양념│0│2│5│││0││0│0││0│")});
        QCOMPARE(setup->server.requestFields(kAdd, QStringLiteral("VAL")),
                 (QStringList{QStringLiteral("S000001│abc│20240506000123│77│12│7│치즈볼│4000│1│││"),
                              QStringLiteral("S000001│abc│20240506000123│77│12│8│콜라│1500│2│FR8│POS8│")}));
        QCOMPARE(setup->server.requestCodes().constLast(), kDone);
    }

    // "1" without a row is no saved order: its code and message show and the
    // tab keeps the order.
    void successWithoutRowKeepsTab()
    {
        setup->server.setReply(kOrder, reply(QStringLiteral(R"({"OUT_CODE":"1","OUT_MSG":"확인필요","OUT_ROW1":[]})")));
        Form f;
        f.w.CBT_ACCEPT->click();
        QCOMPARE(testing_support::messages().texts(), QStringList{QStringLiteral("1 확인필요")});
        QVERIFY(f.w.isVisible());
        QVERIFY(f.w.CTE_ORD_NO->text().isEmpty());
        QCOMPARE(setup->server.requestCodes(), QStringList{kOrder});
        QCOMPARE(f.w.CM_ETC->toPlainText(), QStringLiteral("문 앞에"));
    }

    // A save whose reply is lost after the order went out may have been
    // stored: it is told as unknown, never as failed, the tab keeps the order,
    // and the next "접수" asks before it makes a second one. A refusal the
    // server sent, and an order that never went out, are told as before and
    // ask nothing on the next press.
    void lostReplyIsToldUnknown_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("told"); // "unknown", "network" or the refusal's text
        QTest::addColumn<int>("received"); // orders the server got
        QTest::newRow("reply dropped") << "dropped" << "unknown" << 1;
        QTest::newRow("connection reset") << "reset" << "unknown" << 1;
        QTest::newRow("reply cut off") << "cut off" << "unknown" << 1;
        QTest::newRow("reply unreadable") << "unreadable" << "unknown" << 1;
        QTest::newRow("refused") << "refused" << "0 중복된 주문입니다" << 1;
        QTest::newRow("not sent") << "not sent" << "network" << 0;
    }
    void lostReplyIsToldUnknown()
    {
        QFETCH(QString, fault);
        QFETCH(QString, told);
        QFETCH(int, received);
        const QString unknown = QStringLiteral("주문 접수 결과를 확인하지 못했습니다. 서버에 주문이 접수되었을 수 "
                                               "있으니 주문현황에서 확인한 뒤 다시 시도하세요.");
        const bool lost = told == QLatin1String("unknown");
        if (lost)
            told = unknown;
        else if (told == QLatin1String("network"))
            told = gLanText[43];
        FakeReply failing = orderSaved();
        if (fault == QLatin1String("dropped")) {
            failing.fault = FakeReply::Fault::Drop;
        } else if (fault == QLatin1String("reset")) {
            failing.fault = FakeReply::Fault::Reset;
        } else if (fault == QLatin1String("cut off")) {
            failing.fault = FakeReply::Fault::CloseMidFrame;
        } else if (fault == QLatin1String("unreadable")) {
            failing = FakeReply{{FakeServiceServer::frame('1', QStringLiteral("<html>502 Bad Gateway</html>"))}};
        } else if (fault == QLatin1String("refused")) {
            failing = reply(QStringLiteral(R"({"OUT_CODE":"0","OUT_MSG":"중복된 주문입니다"})"));
        } else {
            // The connection is gone and the server takes no new one.
            setup->server.setRefuseConnections(true);
            gTcpClient->Disconnect();
            gbConnected = false;
        }
        setup->server.setReply(kOrder, failing);
        Form f;
        f.w.CBT_ACCEPT->click();
        QCOMPARE(testing_support::messages().texts(), QStringList{told});
        // Unknown is an error box: an information box closes itself when 메세지 자동닫기 is on.
        if (lost)
            QCOMPARE(testing_support::messages().shown.at(0).kind, QStringLiteral("E"));
        QCOMPARE(setup->server.requestCodes().count(kOrder), received);
        QCOMPARE(setup->server.requestCodes().count(kLine), 0);
        QVERIFY(f.w.isVisible());
        QVERIFY(f.w.CTE_ORD_NO->text().isEmpty());
        QCOMPARE(f.w.CM_ETC->toPlainText(), QStringLiteral("문 앞에"));
        if (fault != QLatin1String("refused"))
            QVERIFY(channel_testing::dailyLog().contains(QStringLiteral("CS01_05_V05 ERR[NO RESULT]")));

        // The next press, the server answering again.
        setup->server.setRefuseConnections(false);
        setup->server.setReply(kOrder, orderSaved());
        testing_support::messages().clear();
        const QString askFirst = QStringLiteral("앞서 보낸 이 주문의 접수 결과를 확인하지 못했습니다.\r\n"
                                                "주문현황에 이미 있으면 다시 접수할 때 주문이 두 건이 됩니다.\r\n"
                                                "주문현황을 확인하셨고, 다시 접수 하시겠습니까?");
        if (lost) {
            // Not yet: nothing goes out, and the question comes again next time.
            testing_support::messages().answers.enqueue(2);
            QTRY_VERIFY(f.w.CBT_ACCEPT->isEnabled());
            f.w.CBT_ACCEPT->click();
            QCOMPARE(testing_support::messages().texts(), QStringList{askFirst});
            QCOMPARE(setup->server.requestCodes().count(kOrder), received);
            QVERIFY(f.w.isVisible());
            testing_support::messages().clear();
        }
        QTRY_VERIFY(f.w.CBT_ACCEPT->isEnabled());
        f.w.CBT_ACCEPT->click();
        QCOMPARE(testing_support::messages().texts(), lost ? QStringList{askFirst} : QStringList{});
        QCOMPARE(setup->server.requestCodes().count(kOrder), received + 1);
        QVERIFY(!f.w.isVisible());
    }

    // After a save whose reply was lost, the question before sending it
    // again is answered by a Return meant for something else: the real box,
    // the key where the box put the keyboard. Nothing goes to the server, and
    // the window keeps the order for the user to look first.
    void returnOnAResendQuestionSendsNothing_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("req");
        QTest::addColumn<QString>("question");
        QTest::newRow("접수") << "접수" << kOrder
                            << "앞서 보낸 이 주문의 접수 결과를 확인하지 못했습니다.\r\n"
                               "주문현황에 이미 있으면 다시 접수할 때 주문이 두 건이 됩니다.\r\n"
                               "주문현황을 확인하셨고, 다시 접수 하시겠습니까?";
        QTest::newRow("수정") << "수정" << kModify
                            << "앞서 보낸 이 주문의 수정 결과를 확인하지 못했습니다.\r\n"
                               "주문현황에서 주문을 확인하셨고, 다시 수정 하시겠습니까?";
        QTest::newRow("취소건 신규접수") << "취소건신규접수" << "CS01_30_V01"
                                    << "앞서 보낸 이 주문의 신규접수 결과를 확인하지 못했습니다.\r\n"
                                       "주문현황에 새 주문이 있으면 다시 접수할 때 주문이 두 건이 됩니다.\r\n"
                                       "주문현황을 확인하셨고, 다시 접수 하시겠습니까?";
    }
    void returnOnAResendQuestionSendsNothing()
    {
        QFETCH(QString, action);
        QFETCH(QString, req);
        QFETCH(QString, question);
        const testing_support::ScopedHook readTimeout(giReadTimeoutCapMs, 1000);
        std::unique_ptr<TFRM_ORD> board(new TFRM_ORD);
        const testing_support::ScopedHook boardShown(FRM_ORD, board.get());
        Form f;
        QPushButton *press = f.w.CBT_ACCEPT;
        if (action != QStringLiteral("접수")) {
            // The modify window of an order the server holds.
            const QString state = action == QStringLiteral("수정") ? QStringLiteral("1001") : QStringLiteral("4002");
            setup->server.setReply(kLoad, orderLoaded(orderHeader({{2, state}, {69, QStringLiteral("A")}})));
            f.w.CTE_ORD_NO->setText(QStringLiteral("240506000123"));
            f.w.CTE_ORD_NO->setPlaceholderText(QStringLiteral("1"));
            f.w.GI_ORD = 1;
            f.w.GI_GUBUN = 1;
            f.w.proc_Init();
            press = action == QStringLiteral("수정") ? f.w.CBT_10009 : f.w.CBT_71001;
        }
        const auto forget = qScopeGuard([] { proc_NoteReaccept(QStringLiteral("240506000123"), false); });
        setup->server.setReply(req, channel_testing::lostReply(QStringLiteral("reset")));
        press->click();
        QCOMPARE(setup->server.requestCodes().count(req), 1);
        QVERIFY(testing_support::messages().texts().constLast().contains(QStringLiteral("결과를 확인하지 못했습니다.")));

        // The server answers again; the user's Return falls on the question.
        setup->server.setReply(req, orderSaved());
        QTRY_VERIFY(press->isEnabled());
        {
            const testing_support::ReturnOnEveryBox returnKey;
            press->click();
            QCOMPARE(returnKey.texts, QStringList{question});
            QCOMPARE(returnKey.keyboardOn, QStringList{gLanText[35]});
        }
        QCOMPARE(setup->server.requestCodes().count(req), 1);
        QVERIFY(f.w.isVisible());
    }

    // A call that comes into an intake window whose last 접수 lost its reply
    // is a new caller's order: his 접수 goes without a question about the
    // order before.
    void callIntoAnIntakeThatAskedStartsClean()
    {
        const testing_support::ScopedHook readTimeout(giReadTimeoutCapMs, 1000);
        std::unique_ptr<TFRM_ORD> board(new TFRM_ORD);
        const testing_support::ScopedHook boardShown(FRM_ORD, board.get());
        Form f;
        setup->server.setReply(kOrder, channel_testing::lostReply(QStringLiteral("reset")));
        f.w.CBT_ACCEPT->click();
        // Pressed again, the window asks about that order; the user says no
        // and closes the tab.
        setup->server.setReply(kOrder, orderSaved());
        QTRY_VERIFY(f.w.CBT_ACCEPT->isEnabled());
        testing_support::messages().clear();
        testing_support::messages().answers.enqueue(2);
        f.w.CBT_ACCEPT->click();
        QCOMPARE(testing_support::messages().texts().size(), 1);
        QVERIFY(testing_support::messages().texts().constFirst().startsWith(QStringLiteral("앞서 보낸 이 주문의 접수")));
        f.w.hide();
        QCOMPARE(setup->server.requestCodes().count(kOrder), 1);

        // The next call takes the same window.
        IncomingCall call;
        call.store = 0;
        call.caller = QStringLiteral("01055556666");
        f.w.takeCall(call);
        f.fill();
        f.w.show();
        testing_support::messages().clear();
        QTRY_VERIFY(f.w.CBT_ACCEPT->isEnabled());
        f.w.CBT_ACCEPT->click();
        QCOMPARE(testing_support::messages().texts(), QStringList{});
        QCOMPARE(setup->server.requestCodes().count(kOrder), 2);
        QVERIFY(!f.w.isVisible());
    }

    // A goods line the server refuses is logged, the others are saved, and
    // the user is told which line was not before the tab closes.
    void refusedLineIsReported()
    {
        setup->server.queueReply(kLine, lineSaved(QStringLiteral("1")));
        setup->server.queueReply(kLine, reply(QStringLiteral(R"({"OUT_CODE":"0","OUT_MSG":"없는상품"})")));
        Form f;
        f.w.proc_Add_Goods(0, QStringLiteral("112"));
        f.w.proc_Add_Goods(0, QStringLiteral("12"), QStringLiteral("1"), QString(), QString(), QString(),
                           QStringLiteral("7"));
        f.w.proc_Add_Goods(0, QStringLiteral("12"), QStringLiteral("2"));
        f.w.CBT_ACCEPT->click();
        QCOMPARE(setup->server.requestCodes().count(kLine), 3);
        QCOMPARE(setup->server.requestCodes().count(kAdd), 0); // the refused line's additional goods stay unsent
        QVERIFY(channel_testing::dailyLog().contains(QStringLiteral("CS01_06_V04 is Fail 0:없는상품")));
        QCOMPARE(testing_support::messages().texts(),
                 QStringList{QStringLiteral("주문은 접수되었으나 저장되지 않은 상품이 있습니다.\r\n치킨(순살)")});
        QCOMPARE(setup->server.requestCodes().constLast(), kDone);
        QVERIFY(!f.w.isVisible());
    }

    // The order is numbered, and a goods line, an additional line or the
    // completion loses its reply after it went out: it may be saved, so it is
    // told as unknown in a box that stays, never listed as not saved; the
    // board reads the orders again and the tab closes (the numbered order is
    // never sent again from it).
    void lostFollowUpIsToldUnknown_data()
    {
        channel_testing::addLostAfterSendRows({"상품", "추가상품", "완료"});
    }
    void lostFollowUpIsToldUnknown()
    {
        QFETCH(QString, action);
        QFETCH(QString, fault);
        const testing_support::ScopedHook readTimeout(giReadTimeoutCapMs, 1000);
        std::unique_ptr<TFRM_ORD> board(new TFRM_ORD);
        const testing_support::ScopedHook boardShown(FRM_ORD, board.get());
        QString told;
        if (action == QStringLiteral("상품")) {
            setup->server.queueReply(kLine, lineSaved(QStringLiteral("1")));
            setup->server.setReply(kLine, channel_testing::lostReply(fault));
            told = func_UnknownGoodsText(QStringLiteral("주문은 접수되었으나"), {QStringLiteral("치킨(순살)")});
        } else if (action == QStringLiteral("추가상품")) {
            setup->server.setReply(kAdd, channel_testing::lostReply(fault));
            told = func_UnknownGoodsText(QStringLiteral("주문은 접수되었으나"), {QStringLiteral("치킨(순살) - 치즈볼")});
        } else {
            setup->server.setReply(kDone, channel_testing::lostReply(fault));
            told = QStringLiteral("주문은 접수되었으나 저장 완료 처리 결과를 확인하지 못했습니다. 주문현황에서 주문을 "
                                  "열어 확인한 뒤 수정을 눌러 다시 시도하세요.");
        }
        Form f;
        f.w.proc_Add_Goods(0, QStringLiteral("112"));
        f.w.proc_Add_Goods(0, QStringLiteral("12"), QStringLiteral("1"), QString(), QString(), QString(),
                           QStringLiteral("7"));
        f.w.CBT_ACCEPT->click();
        QCOMPARE(setup->server.requestCodes().count(kOrder), 1);
        QCOMPARE(setup->server.requestCodes().count(kLine), 2);
        QCOMPARE(setup->server.requestCodes().count(kAdd), action == QStringLiteral("상품") ? 0 : 1);
        QCOMPARE(setup->server.requestCodes().count(kDone), 1);
        QCOMPARE(testing_support::messages().texts(), QStringList{told});
        QCOMPARE(testing_support::messages().shown.constLast().kind, QStringLiteral("E"));
        QCOMPARE(setup->server.requestCodes().count(QStringLiteral("CS01_01_V05")), 1);
        QVERIFY(!f.w.isVisible());
    }

    // An additional line the server refuses is named as not saved.
    void refusedAdditionalLineIsReported()
    {
        setup->server.setReply(kAdd, reply(QStringLiteral(R"({"OUT_CODE":"0","OUT_MSG":"품절"})")));
        Form f;
        f.w.proc_Add_Goods(0, QStringLiteral("12"), QStringLiteral("1"), QString(), QString(), QString(),
                           QStringLiteral("7"));
        f.w.CBT_ACCEPT->click();
        QVERIFY(channel_testing::dailyLog().contains(QStringLiteral("CS01_08_V02 is Fail 0:품절")));
        QCOMPARE(testing_support::messages().texts(),
                 QStringList{QStringLiteral("주문은 접수되었으나 저장되지 않은 상품이 있습니다.\r\n치킨(순살) - 치즈볼")});
        QVERIFY(!f.w.isVisible());
    }

    // A save that throws before the order is numbered keeps the tab and all
    // that was typed, and says so.
    void throwingSaveKeepsTab()
    {
        struct Throwing : TFRM_ACCEPT
        {
            QStringList func_Ord_Accept_Fields(const TOrderForm &) const override
            {
                throw std::runtime_error("broken field");
            }
        };
        Throwing w;
        w.CTE_ST_NO->setText(QStringLiteral("S000001"));
        w.proc_Set_Store_Data();
        w.CM_ETC->setPlainText(QStringLiteral("문 앞에"));
        // At a position: no question about the address before the save.
        w.CTE_CU_MAP_X->setText(QStringLiteral("126.978"));
        w.CTE_CU_MAP_Y->setText(QStringLiteral("37.5665"));
        w.proc_Add_Goods(0, QStringLiteral("112"));
        w.show();
        w.CBT_ACCEPT->click();
        QVERIFY(w.isVisible());
        QCOMPARE(w.CM_ETC->toPlainText(), QStringLiteral("문 앞에"));
        QCOMPARE(w.CTL_GOODS->goodsModel()->lineCount(), 1);
        QVERIFY(setup->server.requestCodes().isEmpty());
        QVERIFY(channel_testing::dailyLog().contains(QStringLiteral("Acc_Err:broken field")));
        QCOMPARE(testing_support::messages().texts(), QStringList{QStringLiteral("주문을 저장하지 못했습니다.\r\nbroken field")});
        QTRY_VERIFY(w.CBT_ACCEPT->isEnabled());
    }

    // Two clicks while a slow server answers send one order; both buttons
    // stay down until the save ends, also when it fails.
    void twoClicksSendOneOrder()
    {
        FakeReply slow = reply(QStringLiteral(R"({"OUT_CODE":"0","OUT_MSG":"지연"})"));
        slow.fault = FakeReply::Fault::Stall;
        slow.stallMs = 300;
        slow.faultFrame = 0;
        setup->server.setReply(kOrder, slow);
        Form f;
        testing_support::queueClick(f.w.CBT_ACCEPT);
        testing_support::queueClick(f.w.CBT_REQ);
        f.w.CBT_ACCEPT->click();
        QVERIFY(!f.w.CBT_REQ->isEnabled());
        QTRY_VERIFY(f.w.CBT_ACCEPT->isEnabled());
        QVERIFY(f.w.CBT_REQ->isEnabled());
        QTest::qWait(50);
        QCOMPARE(setup->server.requestCodes().count(kOrder), 1);
        QVERIFY(f.w.isVisible());
    }
};

// Real presses on a real display while the server holds the save.
class TestOrderSaveRealInput : public OrderSaveTest
{
    Q_OBJECT

private slots:
    void init() { QORVORT_SKIP_WITHOUT_REAL_INPUT(); start(); }
    void cleanup() { stop(); }

    void twoPressesSaveOneOrder_data()
    {
        QTest::addColumn<int>("gapMs");
        QTest::addColumn<bool>("refreshDue");
        QTest::addColumn<bool>("busyWindowManager");
        QTest::newRow("150 ms") << 150 << false << false;
        QTest::newRow("150 ms, the board's refresh due") << 150 << true << false;
        for (const int gap : {50, 150, 400})
            QTest::addRow("%d ms, a busy window manager", gap) << gap << false << true;
    }
    // Two presses on "접수" gapMs apart: the save closes its tab and brings
    // the next one, its own "접수" under the pointer; the second press saves
    // nothing and the next tab keeps what was typed. Also when the board's
    // refresh falls due during the save: it runs as soon as the save lets
    // events through, and its pending-messages step reads the window system
    // with user input set aside.
    void twoPressesSaveOneOrder()
    {
        QFETCH(int, gapMs);
        QFETCH(bool, refreshDue);
        QFETCH(bool, busyWindowManager);
        FakeReply held = orderSaved();
        held.fault = FakeReply::Fault::Stall;
        held.stallMs = kRealInputRequestMs;
        setup->server.setReply(kOrder, held);
        TFRM_ACP tabs;
        const testing_support::ScopedHook acp(FRM_ACP, &tabs);
        Form first;
        Form second;
        second.w.CM_ETC->setPlainText(QStringLiteral("두 번째 주문"));
        for (TFRM_ACCEPT *w : {&first.w, &second.w}) {
            w->Tag = w == &first.w ? 0 : 1;
            tabs.proc_PlaceWindow(w, w->Tag);
            tabs.cxPageControl1->setTabVisible(w->Tag, true);
            w->show();
        }
        tabs.cxPageControl1->setCurrentIndex(0);
        testing_support::showOnDisplay(&tabs);
        QPushButton *accept = first.w.CBT_ACCEPT;
        if (refreshDue)
            QObject::connect(tabs.cxPageControl1, &QTabWidget::currentChanged, &first.w,
                             [] { proc_BoardPendingMessages(); });
        // The window manager hands on the first press; then it is busy until
        // the save has ended, holding the second press.
        testing_support::BusyWindowManager windowManager(accept, busyWindowManager);
        testing_support::pressTwiceDuringRequest(accept, accept->rect().center(), kRealInputRequestMs,
                                                 [this] { setup->server.releaseHeldReplies(); }, gapMs);
        windowManager.resume();
        QCOMPARE(setup->server.requestCodes().count(kOrder), 1);
        QVERIFY(!tabs.cxPageControl1->isTabVisible(0));
        QCOMPARE(tabs.cxPageControl1->currentIndex(), 1);
        QVERIFY(second.w.isVisible());
        QCOMPARE(second.w.CM_ETC->toPlainText(), QStringLiteral("두 번째 주문"));
        QCOMPARE(second.w.CTE_CU_TEL->text(), QStringLiteral("010-1234 5678"));
    }
};

QORVORT_TEST(TestOrderSave)
QORVORT_DISPLAY_TEST(TestOrderSaveRealInput)
#include "tst_ordersave.moc"
