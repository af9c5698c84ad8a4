// Looking the caller up by telephone: what is asked of the server, what the
// customer page shows, the used addresses and the customer save.
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "IntakeFixture.h"
#include "intake/ACCEPTU.h"
#include "intake/FRM_ACP_ADDR_POPU.h"
#include "widgets/GoodsTree.h"
#include "support/ChannelTestKit.h"
#include "support/FakeServiceServer.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"
#include "widgets/MoneyEdit.h"

using namespace intake_testing;

namespace {

// Lookup reply with one customer row. %1 fills C_4, the membership flag, and %2 fills C_13, which
// decides whether the app text button is enabled. The expected texts in the tests come from this
// row: C_0 is the customer number 77, C_2 "3" is shown as "30대", and C_6 is the balance 12500.
// largeBalance replaces the C_6 pair by its exact text, so a change to its spelling or value here
// must be made there too.
const QString kMember = QStringLiteral(
    R"({"OUT_CODE":"1","OUT_MSG":"","OUT_VAL":"","OUT_ROW1":[{"C_0":"77","C_1":"F","C_2":"3","C_3":"김고객","C_4":"%1",)"
    R"("C_5":"","C_6":"12500","C_7":"1","C_8":"문 앞","C_9":"4","C_10":"9","C_11":"","C_12":"","C_13":"%2","C_14":""}],)"
    R"("OUT_ROW2":[],"OUT_ROW3":[]})");
// OUT_CODE is still "1" here, so this is a lookup that succeeded and found no rows, not a failed
// one.
const QString kNobody = QStringLiteral(R"({"OUT_CODE":"1","OUT_MSG":"","OUT_VAL":"","OUT_ROW1":[],"OUT_ROW2":[],"OUT_ROW3":[]})");

// One used-address row. Latitude goes into C_4 and longitude into C_5, so the argument order is
// latitude first. The old-style address fills C_2, and C_3 repeats it with " 101호" added, which
// lets a test tell the address from its detail: "가동 1" gives "가동 1 101호".
QString addrRow(const QString &lat, const QString &lng, const QString &old)
{
    // The three-argument form of arg() replaces the markers in one pass, so %3 is filled in both
    // places and a percent sign inside a value is not taken for another marker.
    return QStringLiteral(R"({"C_0":"","C_1":"주소3","C_2":"%3","C_3":"%3 101호","C_4":"%1","C_5":"%2","C_6":"",)"
                          R"("C_7":"서울","C_8":"강남구","C_9":"","C_10":"","C_11":"","C_12":"","C_13":""})")
        .arg(lat, lng, old);
}

// Joins ready-made rows into a reply. An empty list gives "OUT_ROW1":[], the answer for a customer
// without used addresses.
QString addrReply(const QStringList &rows)
{
    return QStringLiteral(R"({"OUT_CODE":"1","OUT_MSG":"","OUT_VAL":"","OUT_ROW1":[%1]})").arg(rows.join(QLatin1Char(',')));
}

// Collects the VAL text of each recorded request whose REQNUM matches, in the order the server
// holds them. A code that was not requested gives an empty list, so one comparison checks both how
// often a request went out and what it carried.
QStringList vals(const FakeServiceServer &server, const QString &code)
{
    QStringList v;
    for (const QJsonObject &req : server.requests())
        if (req.value(QStringLiteral("REQNUM")).toString() == code)
            v << req.value(QStringLiteral("VAL")).toString();
    return v;
}

// A new-order window on the sample store with the store set on it.
struct Form
{
    // The window is a member, so it is destroyed when the test function returns, before cleanup()
    // frees the shared client.
    TFRM_ACCEPT w;
    Form(const QString &tel)
    {
        // The store number is set before proc_Set_Store_Data(). Filling in the telephone
        // afterwards does not start a lookup; a test starts it itself with Enter or
        // proc_Load_Customer().
        w.CTE_ST_NO->setText(QStringLiteral("S000001"));
        w.proc_Set_Store_Data();
        w.CTE_CU_TEL->setText(tel);
    }
};

} // namespace

// The fixture is rebuilt for each data row, because Qt Test runs init() and cleanup() around every
// one. Recorded requests and prepared replies therefore belong to one row alone, and a test can
// compare complete request lists without subtracting earlier traffic.
class TestCustomerLookup : public QObject
{
    Q_OBJECT
    channel_testing::ServiceSetup *setup = nullptr;

private slots:
    void init()
    {
        // Tests below write straight into gUserInfo, gUserSet and gStList, which outlive a test
        // function, so the globals are reset before each row.
        proc_ClearGlobals();
        proc_SetLanguage();
        testing_support::messages().clear();
        setup = new channel_testing::ServiceSetup;
        // A request without a reply of its own gets this empty success, so a test needs to prepare
        // only the replies it depends on.
        setup->server.setDefaultReply(reply(kNobody));
        // When the connection fails, QVERIFY leaves init() and Qt Test does not run the test
        // function for that row.
        QVERIFY(setup->connectShared());
        oneStore();
    }
    void cleanup()
    {
        // The client goes first, while the server it is connected to still exists; deleting setup
        // takes the server away.
        proc_FreeTcpClient(gTcpClient);
        gbConnected = false;
        delete setup;
        setup = nullptr;
    }

    // The number is sent as its digits alone; a number without digits sends nothing.
    void telephoneDigits_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("sent");
        // The VAL text is the store number and the digits, each closed by "│". "010 1234-5678"
        // loses its space and dash and becomes 01012345678.
        QTest::newRow("dashes and spaces") << "010 1234-5678" << QStringList{QStringLiteral("S000001│01012345678│")};
        QTest::newRow("no digits") << "abc" << QStringList{};
    }
    void telephoneDigits()
    {
        QFETCH(QString, typed);
        Form f(typed);
        // Enter goes through the field's own key handling, which calling proc_Load_Customer()
        // directly would bypass.
        QTest::keyClick(f.w.CTE_CU_TEL, Qt::Key_Return);
        QTEST(vals(setup->server, QStringLiteral("CS01_03_V02")), "sent");
    }

    // The text and the button's visibility follow the member flag, while the enabled state follows
    // the app flag alone. That is why the member row expects the button hidden and yet enabled.
    void membership_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("appSend");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("buttonShown");
        QTest::addColumn<bool>("buttonEnabled");
        QTest::newRow("member") << "Y" << "Y" << "회원" << false << true;
        QTest::newRow("non-member, may get the app text") << "N" << "Y" << "비회원" << true << true;
        QTest::newRow("non-member") << "N" << "N" << "비회원" << true << false;
    }
    void membership()
    {
        QFETCH(QString, member);
        QFETCH(QString, appSend);
        // Both flags are passed in one arg() call. The address reply after it is empty, so only
        // customer data reaches the page.
        setup->server.setReply(QStringLiteral("CS01_03_V02"), reply(kMember.arg(member, appSend)));
        setup->server.setReply(QStringLiteral("CS01_29_V02"), reply(addrReply({})));
        Form f(QStringLiteral("01012345678"));
        f.w.proc_Load_Customer();
        QTEST(f.w.CRB_CUST->text(), "text");
        // isHidden() reports the widget's own state. The test does not show the window, and
        // isVisible() would be false for its children whatever the lookup did.
        QTEST(!f.w.CBT_APP_SEND->isHidden(), "buttonShown");
        QTEST(f.w.CBT_APP_SEND->isEnabled(), "buttonEnabled");
        // The button and cxImageComboBox1 exclude each other: exactly one of them is hidden in
        // every row.
        QCOMPARE(f.w.cxImageComboBox1->isHidden(), !f.w.CBT_APP_SEND->isHidden());
        QCOMPARE(f.w.CTE_CU_NO->text(), QStringLiteral("77"));
        QCOMPARE(f.w.CTE_CU_NAME->text(), QStringLiteral("김고객"));
        QCOMPARE(f.w.CTE_PELMO_PAY->text(), QStringLiteral("12,500"));
        QCOMPARE(f.w.CCB_GENDER->value(), QStringLiteral("F"));
        // This checks the description, not the stored value: the reply carries "3" and the combo
        // shows "30대".
        QCOMPARE(f.w.CCB_AGE->description(), QStringLiteral("30대"));
        QCOMPARE(f.w.cxImageComboBox1->value(), QStringLiteral("1"));
        // The addresses are asked for the store and the customer number.
        QCOMPARE(vals(setup->server, QStringLiteral("CS01_29_V02")), QStringList{QStringLiteral("S000001│77│")});
    }

    // At most three places, one per coordinate pair, in the server's order;
    // the first is taken into the address fields.
    void usedAddresses()
    {
        setup->server.setReply(QStringLiteral("CS01_03_V02"), reply(kMember.arg(QStringLiteral("Y"), QStringLiteral("N"))));
        // Five rows in which the second repeats the first coordinates. The repeat must be dropped
        // before the limit of three applies: 37.1, 37.2 and 37.3 stay and 37.4 falls off. If the
        // repeat used up a place, the list would end at "나동 2".
        setup->server.setReply(QStringLiteral("CS01_29_V02"),
                               reply(addrReply({addrRow(QStringLiteral("37.1"), QStringLiteral("127.1"), QStringLiteral("가동 1")),
                                                addrRow(QStringLiteral("37.1"), QStringLiteral("127.1"), QStringLiteral("가동 1")),
                                                addrRow(QStringLiteral("37.2"), QStringLiteral("127.2"), QStringLiteral("나동 2")),
                                                addrRow(QStringLiteral("37.3"), QStringLiteral("127.3"), QStringLiteral("다동 3")),
                                                addrRow(QStringLiteral("37.4"), QStringLiteral("127.4"), QStringLiteral("라동 4"))})));
        Form f(QStringLiteral("01012345678"));
        f.w.proc_Load_Customer();
        const GridModel *m = f.w.CTV_CU_ADDR->gridModel();
        QCOMPARE(m->recordCount(), 3);
        // Record 2 is the third place kept, which shows that both the skipped repeat and the order
        // are right.
        QCOMPARE(m->value(2, 5).toString(), QStringLiteral("다동 3"));
        // X is the longitude and Y the latitude, the reverse of the order in which addrRow() takes
        // them.
        QCOMPARE(f.w.CTE_CU_MAP_X->text(), QStringLiteral("127.1"));
        QCOMPARE(f.w.CTE_CU_MAP_Y->text(), QStringLiteral("37.1"));
        QCOMPARE(f.w.CTE_ADDR_NAME_OLD->text(), QStringLiteral("가동 1"));
        QCOMPARE(f.w.CM_ADDR_DETAIL->toPlainText(), QStringLiteral("가동 1 101호"));
        QCOMPARE(f.w.CTE_AREA2->text(), QStringLiteral("강남구"));
        QVERIFY(!f.w.pnl_Cu_Old_Addr->isHidden());
        // The customer page stays in front here because the test does not turn the menu popup on;
        // pageAfterLookup covers the case where it is "Y".
        QCOMPARE(f.w.cxPageControl1->currentIndex(), TFRM_ACCEPT::kCustomerPage);
        QCOMPARE(f.w.cxPageControl3->currentIndex(), 1);
        // A click on another row takes that one and closes the panel.
        f.w.proc_Take_Cu_Addr(1, true);
        // Index 1 counts the records kept, not the rows of the reply, so it means 37.2 / 127.2 and
        // not the repeated 37.1 row.
        QCOMPARE(f.w.CTE_CU_MAP_X->text(), QStringLiteral("127.2"));
        QVERIFY(f.w.pnl_Cu_Old_Addr->isHidden());
    }

    // "접수" without a call: the first eligible store and the address search;
    // the number typed then with Enter finds the customer, his address and its fee.
    // Opening loads the store's place names and goods, nothing of a customer.
    void openedWithoutACall()
    {
        // The type and the coordinates go into the store list before the window exists, because
        // proc_Init() chooses its store from that list.
        gStList[0].DVRY_TYPE_CD = QStringLiteral("D001");
        gStList[0].ST_LNG_X = QStringLiteral("127.0276");
        gStList[0].ST_LAT_Y = QStringLiteral("37.4979");
        setup->server.setReply(QStringLiteral("CS01_03_V02"), reply(kMember.arg(QStringLiteral("Y"), QStringLiteral("N"))));
        setup->server.setReply(QStringLiteral("CS01_29_V02"),
                               reply(addrReply({addrRow(QStringLiteral("37.5"), QStringLiteral("127.03"), QStringLiteral("가동 1"))})));
        // C_0 of this reply is the fee expected in CSE_DEL_FEE at the end.
        setup->server.setReply(QStringLiteral("CS01_09_V03"),
                               reply(QStringLiteral(R"({"OUT_CODE":"1","OUT_MSG":"","OUT_VAL":"기본","OUT_ROW1":[{"C_0":"3000","C_1":"0","C_2":"0"}]})")));
        // The window is built directly, not through Form, since Form would set the store that
        // proc_Init() is expected to choose.
        TFRM_ACCEPT w;
        w.proc_Init();
        QCOMPARE(w.CTE_ST_NO->text(), QStringLiteral("S000001"));
        QCOMPARE(w.cxPageControl1->currentIndex(), int(TFRM_ACCEPT::kAddrPage));
        // Opening asks only for the store's place names and goods.
        const QStringList opening = setup->server.requestCodes();
        QCOMPARE(opening.first(), QStringLiteral("CS00_07_V05"));
        for (const QString &code : opening)
            QVERIFY2(!code.startsWith(QLatin1String("CS01_")), qPrintable(code));
        w.CTE_CU_TEL->setText(QStringLiteral("01012345678"));
        QTest::keyClick(w.CTE_CU_TEL, Qt::Key_Return);
        // mid() cuts off the requests made while opening. The order of the remaining three
        // matters: the address request carries the customer number from the first reply, and the
        // fee request follows the address taken from the second.
        QCOMPARE(setup->server.requestCodes().mid(opening.size()),
                 (QStringList{QStringLiteral("CS01_03_V02"), QStringLiteral("CS01_29_V02"), QStringLiteral("CS01_09_V03")}));
        QCOMPARE(w.CSE_DEL_FEE->value(), qint64(3000));
    }

    // Which page follows the lookup of a new order.
    void pageAfterLookup_data()
    {
        // Both rows have the menu popup on, so the used address alone decides. Without one, the
        // address search comes before the menu board.
        QTest::addColumn<QString>("menuPopup");
        QTest::addColumn<bool>("withAddress");
        QTest::addColumn<int>("page");
        QTest::newRow("menu popup: the menu board") << "Y" << true << int(TFRM_ACCEPT::kMenuPage);
        QTest::newRow("no used address: the address search") << "Y" << false << int(TFRM_ACCEPT::kAddrPage);
    }
    void pageAfterLookup()
    {
        QFETCH(QString, menuPopup);
        QFETCH(bool, withAddress);
        gUserSet.MenuPopup = menuPopup;
        setup->server.setReply(QStringLiteral("CS01_03_V02"), reply(kMember.arg(QStringLiteral("Y"), QStringLiteral("N"))));
        setup->server.setReply(QStringLiteral("CS01_29_V02"),
                               reply(addrReply(withAddress ? QStringList{addrRow(QStringLiteral("37.1"), QStringLiteral("127.1"),
                                                                                 QStringLiteral("가동 1"))}
                                                           : QStringList{})));
        Form f(QStringLiteral("01012345678"));
        f.w.proc_Load_Customer();
        QTEST(f.w.cxPageControl1->currentIndex(), "page");
    }

    // A caller who is nobody's customer after a known one: nothing of the
    // earlier customer stays, and no address of his is asked for.
    void unknownAfterKnownLeavesNoTrace()
    {
        setup->server.setReply(QStringLiteral("CS01_03_V02"), reply(kMember.arg(QStringLiteral("Y"), QStringLiteral("N"))));
        setup->server.setReply(QStringLiteral("CS01_29_V02"),
                               reply(addrReply({addrRow(QStringLiteral("37.1"), QStringLiteral("127.1"), QStringLiteral("가동 1"))})));
        Form f(QStringLiteral("01012345678"));
        f.w.proc_Load_Customer();
        QCOMPARE(f.w.CTE_CU_NO->text(), QStringLiteral("77"));
        // Without this check the emptiness tested further down would prove nothing, as the field
        // might never have been filled.
        QVERIFY(!f.w.CTE_ADDR1->text().isEmpty()); // his used address was taken
        QCOMPARE(f.w.CTV_CU_ADDR->recordCount(), 1);
        // Only the customer reply changes. The address reply still holds a row, so asking for
        // addresses again would put one back on the form.
        setup->server.setReply(QStringLiteral("CS01_03_V02"), reply(kNobody));
        f.w.CTE_CU_TEL->setText(QStringLiteral("010-9999-0000"));
        f.w.proc_Load_Customer();
        QVERIFY(f.w.CTE_CU_NO->text().isEmpty());
        QVERIFY(f.w.CTE_CU_NAME->text().isEmpty());
        QVERIFY(f.w.CTE_PELMO_PAY->text().isEmpty());
        QVERIFY(f.w.CTE_CU_MEMO->text().isEmpty());
        QCOMPARE(f.w.CTV_CU_ADDR->recordCount(), 0);
        QCOMPARE(f.w.CTV_CU_ORD->recordCount(), 0);
        // isVisibleTo() tells whether the panel would show if the window were shown, so it works
        // on a window that is not on screen.
        QVERIFY(!f.w.pnl_Cu_Old_Addr->isVisibleTo(&f.w));
        QVERIFY(f.w.CTE_ADDR1->text().isEmpty());
        QVERIFY(f.w.CTE_CU_MAP_X->text().isEmpty());
        QVERIFY(f.w.CM_ADDR_DETAIL->toPlainText().isEmpty());
        QCOMPARE(f.w.CLB_DIS->text(), QStringLiteral("0.000km"));
        // The single request belongs to the first, known caller; a second would mean that
        // addresses were asked for without a customer.
        QCOMPARE(vals(setup->server, QStringLiteral("CS01_29_V02")).size(), 1);
    }

    // The address popup closed by "닫기" without a pick leaves the caller's
    // used address his: no fee is asked, and the next caller does not keep it.
    void addrPopupClosedKeepsTheUsedAddressHis()
    {
        setup->server.setReply(QStringLiteral("CS01_03_V02"), reply(kMember.arg(QStringLiteral("Y"), QStringLiteral("N"))));
        setup->server.setReply(QStringLiteral("CS01_29_V02"),
                               reply(addrReply({addrRow(QStringLiteral("37.1"), QStringLiteral("127.1"), QStringLiteral("가동 1"))})));
        Form f(QStringLiteral("01012345678"));
        // Fee calculation is switched on so that the count of zero fee requests below does not
        // merely come from its being off.
        f.w.GB_CAL_CHARGE = true;
        f.w.proc_Load_Customer();
        const QString taken = f.w.CTE_ADDR1->text();
        QVERIFY(!taken.isEmpty());
        // Clears the requests of the lookup, leaving only what the popup causes to be counted.
        setup->server.clearRequests();
        TFRM_ACP_ADDR_POP *pop = TFRM_ACP_ADDR_POP::proc_Open(&f.w);
        pop->cxButton3->click();
        // The popup is freed while the form it was opened on still exists; pop must not be used
        // after this.
        proc_FreePopup(FRM_ACP_ADDR_POP);
        QCOMPARE(f.w.CTE_ADDR1->text(), taken);
        QCOMPARE(setup->server.requestCodes().count(QStringLiteral("CS01_09_V03")), 0);
        // The next caller shows whose address it is. One counted as typed by hand would stay on
        // the form, while one taken from the earlier caller is cleared.
        setup->server.setReply(QStringLiteral("CS01_03_V02"), reply(kNobody));
        f.w.CTE_CU_TEL->setText(QStringLiteral("010-9999-0000"));
        f.w.proc_Load_Customer();
        QVERIFY(f.w.CTE_ADDR1->text().isEmpty());
        QVERIFY(f.w.CTE_CU_MAP_X->text().isEmpty());
    }

    // A pay balance beyond 32 bits shows whole.
    void largeBalance()
    {
        QString member = kMember.arg(QStringLiteral("Y"), QStringLiteral("N"));
        // 3000000000 is above 2147483647, the largest signed 32-bit value; cut to 32 bits it would
        // turn into -1294967296.
        member.replace(QStringLiteral("\"C_6\":\"12500\""), QStringLiteral("\"C_6\":\"3000000000\""));
        setup->server.setReply(QStringLiteral("CS01_03_V02"), reply(member));
        setup->server.setReply(QStringLiteral("CS01_29_V02"), reply(addrReply({})));
        Form f(QStringLiteral("01012345678"));
        f.w.proc_Load_Customer();
        QCOMPARE(f.w.CTE_PELMO_PAY->text(), QStringLiteral("3,000,000,000"));
    }

    // The same caller looked up again (a store change) keeps the address on the form.
    void sameCallerKeepsTakenAddress()
    {
        setup->server.setReply(QStringLiteral("CS01_03_V02"), reply(kMember.arg(QStringLiteral("Y"), QStringLiteral("N"))));
        setup->server.setReply(QStringLiteral("CS01_29_V02"),
                               reply(addrReply({addrRow(QStringLiteral("37.1"), QStringLiteral("127.1"), QStringLiteral("가동 1"))})));
        Form f(QStringLiteral("01012345678"));
        f.w.proc_Load_Customer();
        const QString taken = f.w.CTE_ADDR1->text();
        QVERIFY(!taken.isEmpty());
        // The second lookup returns no addresses, so whatever is on the form afterwards can only
        // have been kept from the first. The telephone number is unchanged, which separates this
        // case from unknownAfterKnownLeavesNoTrace.
        setup->server.setReply(QStringLiteral("CS01_29_V02"), reply(addrReply({})));
        f.w.proc_Load_Customer();
        QCOMPARE(f.w.CTE_ADDR1->text(), taken);
        QCOMPARE(f.w.CTE_CU_MAP_X->text(), QStringLiteral("127.1"));
    }

    // Option 1 not chosen (0): no option text, even when option 2 exists.
    void optionText_data()
    {
        // The first code is looked up in OP1 and the second in OP2. The price does not follow the
        // text: with codes 0 and 5 the text is empty, yet the 500 of option 2 still counts. With 1
        // and 5 the price is 1000 + 500 = 1500.
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("price");
        QTest::newRow("both found") << QStringList{"1", "5", "", ""} << "곱빼기,치즈" << qint64(1500);
        QTest::newRow("first not chosen") << QStringList{"0", "5", "", ""} << "" << qint64(500);
        QTest::newRow("first unknown") << QStringList{"9", "5", "", ""} << "" << qint64(500);
    }
    void optionText()
    {
        QFETCH(QStringList, codes);
        TGOODS_LIST goods;
        TGOOD_OP big;
        big.ST_GOODS_OP_NO = QStringLiteral("1");
        big.OPTION_NAME = QStringLiteral("곱빼기");
        big.OPTION_PRICE = QStringLiteral("1000");
        TGOOD_OP cheese;
        cheese.ST_GOODS_OP_NO = QStringLiteral("5");
        cheese.OPTION_NAME = QStringLiteral("치즈");
        cheese.OPTION_PRICE = QStringLiteral("500");
        goods.OP1 = {big};
        goods.OP2 = {cheese};
        // The function returns the text and hands the price back through this variable, so the
        // text check, which makes the call, has to come before the price check.
        qint64 price = 0;
        QTEST(func_PastGoodsOptionText(goods, codes, price), "text");
        QTEST(price, "price");
    }

    // The save sends the name trimmed and leaves the order number alone (the
    // modify tab saves against it next).
    void saveCustomer()
    {
        // The user ID is the third field of the saved text.
        gUserInfo.ID = QStringLiteral("sample");
        setup->server.setReply(QStringLiteral("CS01_04_V01"), reply(QStringLiteral(R"({"OUT_CODE":"1","OUT_MSG":""})")));
        Form f(QStringLiteral("010-1234-5678"));
        f.w.CTE_ORD_NO->setText(QStringLiteral("2026121200001"));
        // A name of blanks only is trimmed to nothing but keeps its place, which gives the two
        // separators in a row after "sample" in the expected text.
        f.w.CTE_CU_NAME->setText(QStringLiteral("  "));
        f.w.CTE_CU_MEMO->setText(QStringLiteral("벨 누르지 마세요"));
        f.w.cxButton19->click();
        QCOMPARE(vals(setup->server, QStringLiteral("CS01_04_V01")),
                 QStringList{QStringLiteral("S000001│01012345678│sample││벨 누르지 마세요│")});
        QCOMPARE(f.w.CTE_ORD_NO->text(), QStringLiteral("2026121200001"));
        // Comparing the whole list also rules out a second message beside the confirmation.
        QCOMPARE(testing_support::messages().texts(), QStringList{QStringLiteral("저장했습니다.")});
    }

    // A customer save whose reply is lost after it went out may be stored:
    // told as unknown in a box that stays, never as failed; what was typed stays.
    void lostCustomerSaveIsToldUnknown_data() { channel_testing::addLostAfterSendRows(); }
    void lostCustomerSaveIsToldUnknown()
    {
        QFETCH(QString, fault);
        // Holds the read timeout at 1000 for this test, so that waiting for the lost reply ends
        // soon.
        const testing_support::ScopedHook readTimeout(giReadTimeoutCapMs, 1000);
        gUserInfo.ID = QStringLiteral("sample");
        setup->server.setReply(QStringLiteral("CS01_04_V01"), channel_testing::lostReply(fault));
        Form f(QStringLiteral("010-1234-5678"));
        f.w.CTE_CU_MEMO->setText(QStringLiteral("벨 누르지 마세요"));
        // Cleared after the form is set up, so the list compared below holds only what the save
        // reports.
        testing_support::messages().clear();
        f.w.cxButton19->click();
        // One request means that the save reached the server and was not sent again by itself;
        // repeating it could store the data twice.
        QCOMPARE(vals(setup->server, QStringLiteral("CS01_04_V01")).size(), 1);
        QCOMPARE(testing_support::messages().texts(),
                 QStringList{QStringLiteral("고객 정보 저장 결과를 확인하지 못했습니다. 고객 정보를 다시 조회해 확인한 뒤 "
                                            "다시 시도하세요.")});
        QCOMPARE(testing_support::messages().shown.constLast().kind, QStringLiteral("E"));
        QCOMPARE(f.w.CTE_CU_MEMO->text(), QStringLiteral("벨 누르지 마세요"));
    }

    // Answer 1 is Yes and 2 is No. The last row queues a No that must have no effect: without
    // goods nothing is asked and the store changes anyway.
    void storeChange_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("goods");
        QTest::newRow("goods listed, yes") << 1 << true;
        QTest::newRow("goods listed, no") << 2 << true;
        QTest::newRow("no goods: no question") << 2 << false;
    }
    // Double-clicking another store asks first when goods are listed; No
    // changes nothing; a change keeps the address typed and looks the caller
    // up again for the new store.
    void storeChange()
    {
        QFETCH(int, answer);
        QFETCH(bool, goods);
        // Replaces the single store from init() with two, giving the list a second record to
        // double-click.
        setStores({storeRecord(QStringLiteral("S000001"), QStringLiteral("행복치킨"), QStringLiteral("N")),
                   storeRecord(QStringLiteral("S000002"), QStringLiteral("정다운 피자"), QStringLiteral("N"))});
        Form f(QStringLiteral("010-1234-5678"));
        TFRM_ACCEPT &w = f.w;
        w.proc_InitStGrid();
        // These fields stand for an address typed by hand. No lookup has filled them, so the
        // lookup for the new store must leave them alone.
        w.CTE_AREA1->setText(QStringLiteral("서울"));
        w.CTE_ADDR_NAME_OLD->setText(QStringLiteral("역삼동 1"));
        w.CTE_CU_MAP_X->setText(QStringLiteral("127.03"));
        w.CTE_ADDR1->setText(QStringLiteral("서울 강남구 역삼동"));
        w.CM_ADDR_DETAIL->setPlainText(QStringLiteral("101동 202호"));
        if (goods)
            w.CTL_GOODS->goodsModel()->setValue(w.CTL_GOODS->goodsModel()->appendLine(), GoodsTreeModel::GOODS_NAME,
                                                QStringLiteral("치킨"));
        // The new store's lookup finds a customer with another used address.
        setup->server.setReply(QStringLiteral("CS01_03_V02"), reply(kMember.arg(QStringLiteral("Y"), QStringLiteral("N"))));
        // The longitude 127.99 differs from the typed 127.03, so an overwritten address shows up
        // in the checks below.
        setup->server.setReply(QStringLiteral("CS01_29_V02"),
                               reply(addrReply({addrRow(QStringLiteral("37.5"), QStringLiteral("127.99"), QStringLiteral("가동 1"))})));
        // The answer has to be queued before the double click, because the question is asked while
        // the signal is being handled.
        testing_support::messages().answers.enqueue(answer);
        // recordRow() turns a record number into a row of the view's model; record 1 is the second
        // store.
        const QModelIndex second = w.CTV_STNOLIST->model()->index(w.CTV_STNOLIST->recordRow(1), 1);
        emit w.CTV_STNOLIST->doubleClicked(second);
        const bool asked = goods;
        QCOMPARE(testing_support::messages().texts(),
                 asked ? QStringList{QStringLiteral("등록된 상품이 있습니다.\r\n가맹점을 변경하시면 등록된 상품이 사라집니다.\r\n변경하시겠습니까?")}
                       : QStringList{});
        // The store changes when there was nothing to ask about or when the answer was Yes.
        const bool changed = !goods || answer == 1;
        QCOMPARE(w.CTE_ST_NO->text(), changed ? QStringLiteral("S000002") : QStringLiteral("S000001"));
        QCOMPARE(w.CTL_GOODS->goodsModel()->lineCount(), changed ? 0 : 1);
        // The only lookup expected is the one for the new store, since building the form sends
        // none for the old one.
        QCOMPARE(vals(setup->server, QStringLiteral("CS01_03_V02")),
                 changed ? QStringList{QStringLiteral("S000002│01012345678│")} : QStringList{});
        QCOMPARE(w.CTE_AREA1->text(), QStringLiteral("서울"));
        QCOMPARE(w.CTE_ADDR_NAME_OLD->text(), QStringLiteral("역삼동 1"));
        QCOMPARE(w.CTE_CU_MAP_X->text(), QStringLiteral("127.03"));
        QCOMPARE(w.CM_ADDR_DETAIL->toPlainText(), QStringLiteral("101동 202호"));
        // The store already chosen: nothing happens.
        setup->server.clearRequests();
        // The record clicked depends on the outcome: record 1 after a change, record 0 when
        // S000001 was kept.
        emit w.CTV_STNOLIST->doubleClicked(w.CTV_STNOLIST->model()->index(w.CTV_STNOLIST->recordRow(changed ? 1 : 0), 1));
        QVERIFY(setup->server.requestCodes().isEmpty());
    }

    // Opening on a call: the address pages lose their tabs, the lookup leaves
    // the frequently-used-names page chosen, and the two pick lists are
    // refilled (never appended to) each time.
    void openingAddressPages()
    {
        setup->server.setReply(QStringLiteral("CS01_03_V02"), reply(kMember.arg(QStringLiteral("Y"), QStringLiteral("N"))));
        TFRM_ACCEPT w;
        w.CTE_ST_NO->setText(QStringLiteral("S000001"));
        w.CTE_CU_TEL->setText(QStringLiteral("010-1234-5678"));
        // The second pass is what tells refilling from appending: appended lists would hold 24 and
        // 18 records instead of 12 and 9.
        for (int pass = 0; pass < 2; ++pass)
            w.proc_Acc_init();
        for (int page = 0; page < 3; ++page)
            QVERIFY(!w.cxPageControl2->isTabVisible(page));
        // A page can be current while its tab is hidden, so page 2 stays chosen although all three
        // tabs are gone.
        QCOMPARE(w.cxPageControl2->currentIndex(), 2);
        QCOMPARE(w.CTV_BUNJI2->recordCount(), 12);
        // Checks the last entry as well as the count, so a list of the right length with the wrong
        // end is noticed.
        QCOMPARE(w.CTV_BUNJI2->gridModel()->value(11, 0).toString(), QStringLiteral("<"));
        QCOMPARE(w.CTV_CHOSUNG->recordCount(), 9);
        QCOMPARE(w.CTV_CHOSUNG->gridModel()->value(8, 0).toString(), QStringLiteral("기타"));
        QCOMPARE(w.CTV_CHOSUNG->focusedRecord(), 0);
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the moc output has to be included here, after the
// class is complete; without it the test slots would have no meta-object code to link against.
QORVORT_TEST(TestCustomerLookup)
#include "tst_customer.moc"
