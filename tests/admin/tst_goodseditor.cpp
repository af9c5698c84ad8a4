/*
 * Drives the goods editor, opened from the product screen, against a fake server. A session with
 * one stored item, 치킨, is started before each test, the clock is fixed and the replies for reading
 * an item back are set; then the screen lists its goods. The tests open the editor for a new or
 * the stored item, fill its inputs, press one of its three saves and compare the VAL fields sent,
 * the messages and the state left in the window. Replies and answers to questions must be queued
 * before the click, since both are used up while it runs.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "AdminFixture.h"
#include "admin/PROD_ADMIN_GOODSU.h"
#include "foundation/Clock.h"
#include "foundation/uLanSet.h"
#include "main/BoardScreen.h"
#include "support/ChannelTestKit.h"
#include "support/AccessCheck.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/DateEdit.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"
#include "widgets/MoneyEdit.h"

using namespace admin_testing;
using testing_support::messages;

namespace {

// The base save sends thirteen fields. The tests pick them by position: 1 item number, 3 name, 5
// order status, 6 price, 7 to 9 discount price, period and time, 10 and 11 the order limits, 12
// the memo.
const QString kBase = QStringLiteral("CS05_02_V01");
// The option save sends nine fields for each changed row, one row after another in a single VAL.
const QString kOption = QStringLiteral("CS05_03_V01");
// The extra save sends sixteen fields. Used by position below: 1 item number, 3 store-sale status,
// 8 and 9 the store-sale limits, 10 barcode, 11 and 12 goods type and detail, 13 to 15 stock,
// count and tax.
const QString kExtra = QStringLiteral("CS05_04_V01");

// Splits a VAL so that list positions equal field positions. With two fields the split gives three
// parts, the last one empty, and that one is dropped.
QStringList fieldsOf(const QString &val)
{
    QStringList f = val.split(gsSep);
    f.removeLast(); // every field ends with the separator
    return f;
}

// Reads a column as text from top to bottom, so that one comparison covers both the values and the
// row order.
QStringList optionColumn(GridView *grid, const char *column)
{
    QStringList v;
    for (int r = 0; r < grid->recordCount(); ++r)
        v << grid->gridModel()->value(r, QString::fromLatin1(column)).toString();
    return v;
}

} // namespace

class TestGoodsEditor : public QObject
{
    Q_OBJECT
    channel_testing::ServiceSetup *m_setup = nullptr;
    // The same object as FRM_PRODUCT. The cleanup clears this pointer and does not delete through
    // it.
    TFRM_PRODUCT *m_screen = nullptr;

    // One entry per request of this code, oldest first, so constLast() is the latest save.
    QStringList sent(const QString &req) const { return m_setup->server.requestFields(req, "VAL"); }

    // The product screen on store 1 with its goods listed.
    void openScreen()
    {
        // The search is needed because modify() looks for its item in the listed rows.
        m_screen = FRM_PRODUCT = new TFRM_PRODUCT;
        m_screen->btnGoodsSearch->click();
    }
    // Presses the screen's add button and returns the editor, which is reached through its global.
    TFRM_PROD_ADMIN_GOODS *addNew()
    {
        m_screen->cxButton30->click();
        return FRM_PROD_ADMIN_GOODS;
    }
    // Focuses the record with this number and presses the screen's edit button. A number that is
    // not listed leaves the focus alone, and the editor then opens on whatever row had it.
    TFRM_PROD_ADMIN_GOODS *modify(const QString &no)
    {
        GridView *grid = m_screen->cxGridProductGoods;
        for (int r = 0; r < grid->recordCount(); ++r)
            if (grid->gridModel()->value(r, "GDS_GOODS_NO").toString() == no)
                grid->setFocusedRecord(r);
        m_screen->cxButton31->click();
        return FRM_PROD_ADMIN_GOODS;
    }
    // 치킨 (101) with options: 옵션1 "순살" and a deleted 옵션1, 옵션2 "콜라";
    // limits stored without a discount.
    TGOODS_LIST chicken()
    {
        TGOODS_LIST g = makeGoods(kSt1, {"101", "치킨"});
        g.ORD_LIMIT_DAY = QStringLiteral("5");
        g.ORD_LIMIT_ONCE = QStringLiteral("2");
        g.SELL_LIMIT_DAY = QStringLiteral("7");
        g.SELL_LIMIT_ONCE = QStringLiteral("3");
        g.GOODS_MEMO = QStringLiteral("바삭");
        // Option statuses used here: "1" is shown, "2" is stored but not shown, "0" is deleted.
        auto op = [](const QString &no, const QString &status, const QString &name, const QString &price) {
            TGOOD_OP o;
            o.ST_GOODS_OP_NO = no;
            o.DATA_STATUS = status;
            o.OPTION_NAME = name;
            o.OPTION_PRICE = price;
            return o;
        };
        // OP1 and SL_OP1 run in parallel, with the item number and the option number as key. The
        // deleted option is there to prove that the editor leaves it out.
        g.OP1 = {op("11", "1", "순살", "2000"), op("12", "0", "지운것", "0")};
        g.SL_OP1 = {"101 11", "101 12"};
        // The price has a thousands separator on purpose; the editor must turn it into the number
        // 1500.
        g.OP2 = {op("21", "2", "콜라", "1,500")};
        g.SL_OP2 = {"101 21"};
        return g;
    }

private slots:
    void init()
    {
        m_setup = startSession();
        QVERIFY(m_setup);
        addGoods(0, chicken());
        // The default discount dates are taken from the clock, so a fixed day keeps the expected
        // values constant.
        Clock::setFixed(QDateTime(QDate(2024, 5, 1), QTime(10, 0)));
        // Opening the stored item reads it from the server first. A test that needs other stored
        // values sets its own reply before it calls modify().
        m_setup->server.setReply(kDetailReq, detailReply({detailRow(kSt1, "101", "치킨")}));
        m_setup->server.setReply(QStringLiteral("CS05_11_V01"), okReply());
        // Comes last, since the goods must be held by then for the search to list them.
        openScreen();
    }
    void cleanup()
    {
        endSession(m_setup);
        m_screen = nullptr;
    }

    // A reader hears nothing from what is not shown when the editor opens,
    // new or on a stored item: its sale dates' calendars stay closed and say
    // nothing as the dates are set.
    void openingTellsNothingHidden_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::newRow("new item") << false;
        QTest::newRow("stored item") << true;
    }
    void openingTellsNothingHidden()
    {
        QFETCH(bool, stored);
        // Made before the editor opens, so that it hears what is announced during the opening.
        testing_support::ReaderNotices reader;
        TFRM_PROD_ADMIN_GOODS *e = stored ? modify(QStringLiteral("101")) : addNew();
        QVERIFY(e);
        QVERIFY(e->isVisible());
        // Lets queued events run, so that late announcements are heard before the check.
        QCoreApplication::processEvents();
        const QStringList hidden = reader.hiddenFocus();
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(QStringLiteral("; "))));
    }

    void newItemThenItsNumber()
    {
        TFRM_PROD_ADMIN_GOODS *e = addNew();
        QVERIFY(e->isVisible());
        // A new item starts with the base tab alone. The other tabs' saves send the item number,
        // which does not exist yet.
        QVERIFY(e->cxPageControl4->isTabVisible(0));
        for (int t = 1; t < 4; ++t)
            QVERIFY(!e->cxPageControl4->isTabVisible(t));
        QVERIFY(e->radGoodsStatusNormal->isChecked());
        // The status cannot be chosen for a new item: it is fixed to normal.
        QVERIFY(!e->radGoodsStatusNormal->isEnabled());
        QVERIFY(!e->radGoodsStatusDelete->isEnabled());
        QCOMPARE(e->cbGoodsOrdStatus->currentText(), QStringLiteral("정상"));
        QCOMPARE(e->cbGoodsOrdDis->currentText(), QStringLiteral("미적용"));
        // An empty number is what marks the item as new.
        QVERIFY(e->FSGOODS_ST_GOODS_NO.isEmpty());

        // The blanks around the name must be gone from the request below.
        e->edtGoodsNM->setText("  콜라  ");
        e->edtGoodsOrdPrice->setValue(2000);
        // The reply hands over 900 as the number of the new item.
        m_setup->server.setReply(kBase, okReply("900"));
        messages().answers.enqueue(1); // yes: more information
        e->btnGoodsBaseSave->click();
        // The number is empty because the item is new. With the discount off its three fields go
        // as "0" and two empty ones, and the limits that were not typed go as "0".
        QCOMPARE(sent(kBase), QStringList{joined({kSt1, "", "abc", "콜라", "1", "1", "2000", "0", "", "", "0", "0", ""})});
        QCOMPARE(messages().shown.constLast().kind, QStringLiteral("Q"));
        QCOMPARE(messages().texts().constLast(), QStringLiteral("상품 기본정보를 저장했습니다\r\n추가 정보를 입력하시겠습니까?"));
        QVERIFY(e->isVisible());
        QVERIFY(e->cxPageControl4->isTabVisible(1));
        QVERIFY(e->cxPageControl4->isTabVisible(2));
        // Answering yes opens the further tabs and moves to the first of them.
        QCOMPARE(e->cxPageControl4->currentIndex(), 1);
        // Tells what has been saved so far: 1 after this base save, still 0 after a refused one
        // and 2 after an option save on a stored item, as the tests below show.
        QCOMPARE(e->FI_GOODS_CHANGE, 1);

        // Later saves carry the new number.
        m_setup->server.setReply(kExtra, okReply());
        e->btnGoodsAdd1Save->click();
        // Field 1 now has the number from the reply, so the extra information goes to the item
        // just made and not to another new one.
        QCOMPARE(fieldsOf(sent(kExtra).constLast()).at(1), QStringLiteral("900"));
        QCOMPARE(messages().texts().constLast(), QStringLiteral("상품 추가정보를 저장하였습니다."));
        // Closing reloads and lists it.
        m_setup->server.setReply(kDetailReq, detailReply({detailRow(kSt1, "900", "콜라", "1", "2000")}));
        // Closing asks for item 900 and appends it to the screen's list, so its reply has to be in
        // place by now.
        e->btnClose->click();
        QVERIFY(!e->isVisible());
        QCOMPARE(goodsNames(m_screen), (QStringList{"치킨", "콜라"}));
    }

    void answeringNoListsTheItemAndCloses()
    {
        TFRM_PROD_ADMIN_GOODS *e = addNew();
        e->edtGoodsNM->setText("사이다");
        m_setup->server.setReply(kBase, okReply("901"));
        m_setup->server.setReply(kDetailReq, detailReply({detailRow(kSt1, "901", "사이다")}));
        // 2 is the answer no: the editor closes by itself, without its close button.
        messages().answers.enqueue(2);
        e->btnGoodsBaseSave->click();
        QVERIFY(!e->isVisible());
        // The read-back asks for the number the save has just returned.
        QCOMPARE(sent(kDetailReq).constLast(), joined({kSt1, "901"}));
        QCOMPARE(goodsNames(m_screen), (QStringList{"치킨", "사이다"}));
    }

    // A base save whose reply is lost after it went out: told as unknown in a
    // box that stays, what was typed kept and the save marked. The next save
    // of the new item reads the store's goods from the server first: an item
    // of that name the server holds is saved as that item (no second one
    // made), one it does not hold goes as new, and when the goods cannot be
    // read nothing goes and the user is told so.
    void lostBaseSaveIsToldAndNotMadeTwice_data()
    {
        QTest::addColumn<QString>("fault");
        // Says whether the lost save took effect on the server, or that the goods cannot be read
        // to find out.
        QTest::addColumn<QString>("server"); // what the read-back finds
        QTest::newRow("reply dropped, made") << "dropped" << "made";
        QTest::newRow("reply unreadable, made") << "unreadable" << "made";
        QTest::newRow("connection reset, made") << "reset" << "made";
        QTest::newRow("connection reset, not made") << "reset" << "not made";
        QTest::newRow("connection reset, goods unread") << "reset" << "unread";
    }
    void lostBaseSaveIsToldAndNotMadeTwice()
    {
        QFETCH(QString, fault);
        QFETCH(QString, server);
        // Keeps the wait for the missing reply to one second.
        const testing_support::ScopedHook readTimeout(giReadTimeoutCapMs, 1000);
        TFRM_PROD_ADMIN_GOODS *e = addNew();
        e->edtGoodsNM->setText("콜라");
        e->edtGoodsOrdPrice->setValue(2000);
        m_setup->server.setReply(kBase, channel_testing::lostReply(fault));
        e->btnGoodsBaseSave->click();
        // The whole list is compared, so neither a failure nor the question about more information
        // may have been shown.
        QCOMPARE(messages().texts(), QStringList{"상품 저장 결과를 확인하지 못했습니다. 서버에서 다시 읽은 내용을 "
                                                 "확인한 뒤 다시 시도하세요."});
        // With 0 the box does not close by itself; the user has to see that the outcome is
        // unknown.
        QCOMPARE(messages().shown.constLast().autoCloseMs, 0);
        QVERIFY(e->isVisible());
        QCOMPARE(e->edtGoodsNM->text(), QStringLiteral("콜라"));
        QCOMPARE(e->edtGoodsOrdPrice->value(), 2000);
        QCOMPARE(e->btnGoodsBaseSave->text(), QStringLiteral("저장 *"));
        // Nothing is read at this point. The look at the store's goods belongs to the next save.
        QVERIFY(sent(kStoreGoodsReq).isEmpty());

        // What the server holds now.
        if (server == QLatin1String("made"))
            m_setup->server.setReply(kStoreGoodsReq, storeGoodsReply(kSt1, {{"950", "콜라"}}));
        else if (server == QLatin1String("not made"))
            m_setup->server.setReply(kStoreGoodsReq, storeGoodsReply(kSt1, {}));
        else
            m_setup->server.setReply(kStoreGoodsReq, channel_testing::lostReply(QStringLiteral("reset")));
        // From here on the messages are those of the second save.
        messages().clear();
        // The same number serves both cases: it is the item found by name or the one newly made.
        m_setup->server.setReply(kBase, okReply("950"));
        messages().answers.enqueue(2); // no more information
        // A click on a disabled button would do nothing, so the test waits until the first save
        // has let go of it.
        QTRY_VERIFY(e->btnGoodsBaseSave->isEnabled());
        e->btnGoodsBaseSave->click();
        // The item number is left empty, which asks for the goods of the whole store.
        QCOMPARE(sent(kStoreGoodsReq), QStringList{joined({kSt1, QString()})});
        const QStringList saves = sent(kBase);
        if (server == QLatin1String("unread")) {
            // Still the one save from before: without the list the editor cannot tell whether a
            // second save would make the item twice.
            QCOMPARE(saves.size(), 1);
            QCOMPARE(messages().texts(), QStringList{"서버에서 상품 목록을 읽지 못해 저장하지 않았습니다.\r\n"
                                                     "앞서 저장한 상품이 서버에 있을 수 있으니 잠시 후 다시 "
                                                     "시도하세요."});
            QCOMPARE(messages().shown.constLast().autoCloseMs, 0);
            QVERIFY(e->isVisible());
            QCOMPARE(e->btnGoodsBaseSave->text(), QStringLiteral("저장 *"));
            return;
        }
        QCOMPARE(saves.size(), 2);
        // If 콜라 is found on the server, its number 950 goes in field 1 and the save changes that
        // item. If not, the field stays empty and the item is made now.
        QCOMPARE(fieldsOf(saves.constLast()).at(1), server == QLatin1String("made") ? QStringLiteral("950") : QString());
        // A confirmed save takes the mark off the button.
        QCOMPARE(e->btnGoodsBaseSave->text(), QStringLiteral("저장"));
    }

    void baseSaveRefusals()
    {
        TFRM_PROD_ADMIN_GOODS *e = modify("101");
        // A name of blanks alone counts as no name.
        e->edtGoodsNM->setText("   ");
        e->btnGoodsBaseSave->click();
        QCOMPARE(messages().texts().constLast(), QStringLiteral("상품명을 입력하세요."));
        // The failure of the server is shown, what was typed stays.
        e->edtGoodsNM->setText("치킨");
        // The negative code makes this a refusal; code and text are shown together as "-3:중복".
        m_setup->server.setReply(kBase, okReply(QString(), "-3", "중복"));
        e->btnGoodsBaseSave->click();
        QCOMPARE(messages().texts().constLast(), QStringLiteral("-3:중복"));
        QCOMPARE(e->edtGoodsNM->text(), QStringLiteral("치킨"));
        // A refused save leaves nothing to refresh.
        QCOMPARE(e->FI_GOODS_CHANGE, 0);
        QVERIFY(e->isVisible());
    }

    void discountFields_data()
    {
        QTest::addColumn<int>("dis");
        QTest::addColumn<QStringList>("sent"); // discount price, period, time
        // A price of 700 is typed in this case too, but with the discount off it must not be sent.
        QTest::newRow("미적용") << 1 << QStringList{"0", "", ""};
        // The defaults cover the whole current day: the period is the fixed date twice, 20240501
        // and 20240501, and the time is 0000 and 2359.
        QTest::newRow("적용 with the defaults") << 0 << QStringList{"700", "2024050120240501", "00002359"};
    }
    void discountFields()
    {
        QFETCH(int, dis);
        QFETCH(QStringList, sent);
        TFRM_PROD_ADMIN_GOODS *e = modify("101");
        // Index 0 is "적용" and index 1 is "미적용".
        e->cbGoodsOrdDis->setCurrentIndex(dis);
        e->edtGoodsOrdDisPrice->setValue(700);
        m_setup->server.setReply(kBase, okReply());
        messages().answers.enqueue(1);
        e->btnGoodsBaseSave->click();
        // The local list called sent hides the method of that name, hence this->. Three fields
        // from position 7 are the discount.
        QCOMPARE(fieldsOf(this->sent(kBase).constLast()).mid(7, 3), sent);
    }

    void storedItemKeepsItsLimits()
    {
        // As the server holds it: limits, no discount.
        QStringList row = detailRow(kSt1, "101", "치킨");
        // Columns 20 and 21 are the order limits, 22 and 23 the store-sale limits, each per day
        // and then per order; column 33 is the memo.
        row[20] = "5";
        row[21] = "2";
        row[22] = "7";
        row[23] = "3";
        row[33] = "바삭";
        m_setup->server.setReply(kDetailReq, detailReply({row}));
        TFRM_PROD_ADMIN_GOODS *e = modify("101");
        for (int t = 0; t < 3; ++t)
            QVERIFY(e->cxPageControl4->isTabVisible(t));
        // The fourth tab stays hidden for a stored item too.
        QVERIFY(!e->cxPageControl4->isTabVisible(3));
        QVERIFY(e->radGoodsStatusNormal->isEnabled());
        // Stored limits alone must not switch the discount on.
        QCOMPARE(e->cbGoodsOrdDis->currentText(), QStringLiteral("미적용"));
        m_setup->server.setReply(kBase, okReply());
        m_setup->server.setReply(kExtra, okReply());
        messages().answers.enqueue(1);
        e->btnGoodsBaseSave->click();
        const QStringList base = fieldsOf(sent(kBase).constLast());
        // Although the discount is off, the limits go back as they were stored and are not reset
        // to "0".
        QCOMPARE(base.mid(10, 3), (QStringList{"5", "2", "바삭"}));
        e->btnGoodsAdd1SaveClick();
        QCOMPARE(fieldsOf(sent(kExtra).constLast()).mid(8, 2), (QStringList{"7", "3"}));
    }

    // Each combo of the editor filled from a stored code: a code its list
    // lacks is shown and saved back as stored, not replaced by the default.
    void storedCodeShownAndSentBack_data()
    {
        QTest::addColumn<int>("column");     // of the detail row
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("combo");  // object name
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("extra");     // saved by the extra save, else by the base save
        QTest::addColumn<int>("field");      // of the save's VAL
        QTest::newRow("order status 3") << 12 << "3" << "cbGoodsOrdStatus" << "당일전체건수별" << false << 5;
        // For a code without a known name the code itself is shown, so the user still sees that
        // something is stored.
        QTest::newRow("order status without a name") << 12 << "7" << "cbGoodsOrdStatus" << "7" << false << 5;
        QTest::newRow("store-sale status 3") << 17 << "3" << "cbGoodsSellStatus" << "당일전체건수별" << true << 3;
        QTest::newRow("goods type no longer active") << 5 << "B" << "cbGoodsTypeCD" << "분류B" << true << 11;
        // A9 belongs to type A, the type the row is given below, so only the detail is out of use
        // in this case.
        QTest::newRow("goods detail no longer active") << 6 << "A9" << "cbGoodsDetailCD" << "구분A9" << true << 12;
    }
    void storedCodeShownAndSentBack()
    {
        QFETCH(int, column);
        QFETCH(QString, stored);
        QFETCH(QString, combo);
        QFETCH(QString, shown);
        QFETCH(bool, extra);
        QFETCH(int, field);
        // Type A with its details A1 (active) and A9 (no longer active); type B no longer active.
        auto code = [](const char *sy, const char *dt, const char *name, const char *parent, const char *status) {
            TCOM_CODE_LIST c;
            c.SY_CODE = QString::fromLatin1(sy);
            c.DT_CODE = QString::fromLatin1(dt);
            c.DT_NAME = QString::fromUtf8(name);
            c.PARENT_DT_CODE = QString::fromLatin1(parent);
            c.DATA_STATUS = QString::fromLatin1(status);
            return c;
        };
        // The types are listed under "C1" and their details under "C2", linked by the parent code.
        // This must be set before the editor opens on the item.
        gComCodeList = {code("C1", "A", "분류A", "", "1"), code("C1", "B", "분류B", "", "0"),
                        code("C2", "A1", "구분A1", "A", "1"), code("C2", "A9", "구분A9", "A", "0")};
        QStringList row = detailRow(kSt1, "101", "치킨");
        row[5] = "A";
        row[6] = "A1";
        // Written after the two defaults, so that the tested column wins when it is 5 or 6 itself.
        row[column] = stored;
        m_setup->server.setReply(kDetailReq, detailReply({row}));
        TFRM_PROD_ADMIN_GOODS *e = modify("101");
        // The pointer is used again after the editor is reopened, which works because the same
        // editor object is shown again.
        auto *box = e->findChild<ImageCombo *>(combo);
        QVERIFY(box);
        QCOMPARE(box->currentText(), shown);
        // The text may be a name, but the value underneath must be the stored code, as that is
        // what is sent.
        QCOMPARE(box->value(), stored);
        const QString req = extra ? kExtra : kBase;
        m_setup->server.setReply(req, okReply());
        // Needed for the base save, which asks about more information; 1 keeps the editor open.
        messages().answers.enqueue(1);
        (extra ? e->btnGoodsAdd1Save : e->btnGoodsBaseSave)->click();
        QCOMPARE(fieldsOf(sent(req).constLast()).at(field), stored);
        // The next item does not offer the code.
        m_setup->server.setReply(kDetailReq, detailReply({detailRow(kSt1, "101", "치킨")}));
        e->btnClose->click();
        e = addNew();
        // The added entry belongs to the item that had the code. Left in the list, it could be
        // picked for a new item.
        QCOMPARE(box->findText(shown), -1);
    }

    void storedStatusThreeUntilAnotherIsPicked()
    {
        QStringList row = detailRow(kSt1, "101", "치킨");
        // Column 12 is the order status and column 17 the store-sale status.
        row[12] = "3";
        row[17] = "3";
        m_setup->server.setReply(kDetailReq, detailReply({row}));
        TFRM_PROD_ADMIN_GOODS *e = modify("101");
        QCOMPARE(e->cbGoodsOrdStatus->currentText(), QStringLiteral("당일전체건수별"));
        QCOMPARE(e->cbGoodsSellStatus->currentText(), QStringLiteral("당일전체건수별"));
        m_setup->server.setReply(kBase, okReply());
        m_setup->server.setReply(kExtra, okReply());
        // Yes keeps the window open, so that the extra save can be pressed after the base save.
        messages().answers.enqueue(1);
        e->btnGoodsBaseSave->click();
        e->btnGoodsAdd1Save->click();
        QCOMPARE(fieldsOf(sent(kBase).constLast()).at(5), QStringLiteral("3"));
        QCOMPARE(fieldsOf(sent(kExtra).constLast()).at(3), QStringLiteral("3"));
        // Picking "정상" sends "1".
        e->cbGoodsOrdStatus->setCurrentIndex(e->cbGoodsOrdStatus->findText(QStringLiteral("정상")));
        e->cbGoodsSellStatus->setCurrentIndex(e->cbGoodsSellStatus->findText(QStringLiteral("정상")));
        // An answer is used up by one question, so the second base save needs another.
        messages().answers.enqueue(1);
        e->btnGoodsBaseSave->click();
        e->btnGoodsAdd1Save->click();
        QCOMPARE(fieldsOf(sent(kBase).constLast()).at(5), QStringLiteral("1"));
        QCOMPARE(fieldsOf(sent(kExtra).constLast()).at(3), QStringLiteral("1"));
    }

    void storedPriceBeyondTheEditRangeIsKept()
    {
        // 3000000000 is more than a 32-bit signed integer can hold (2147483647), so a narrower
        // type on the way would change the price.
        QStringList row = detailRow(kSt1, "101", "치킨", "1", "3000000000");
        m_setup->server.setReply(kDetailReq, detailReply({row}));
        TFRM_PROD_ADMIN_GOODS *e = modify("101");
        QCOMPARE(e->edtGoodsOrdPrice->value(), qint64(3000000000LL));
        m_setup->server.setReply(kBase, okReply());
        messages().answers.enqueue(1);
        e->btnGoodsBaseSave->click();
        QCOMPARE(fieldsOf(sent(kBase).constLast()).at(6), QStringLiteral("3000000000"));
    }

    void storedDiscountAndDeletedState()
    {
        // Changes the item held by the client and opens the editor on it directly, without the
        // screen's button, so that the values come from this entry and not from the detail reply.
        TGOODS_LIST &g = gStList[0].GOODS_LIST[0];
        g.DATA_STATUS = QStringLiteral("0");
        // Two dates in one string: 20190701 is the first day and 20190731 the last.
        g.ORD_DN_PERIOD = QStringLiteral("2019070120190731");
        // Two times in one string: 11:30 to 14:00.
        g.ORD_DN_TIME = QStringLiteral("11301400");
        g.ORD_DN_PRICE = QStringLiteral("12000");
        TFRM_PROD_ADMIN_GOODS *e = FRM_PROD_ADMIN_GOODS = new TFRM_PROD_ADMIN_GOODS;
        // Mode 2 opens a stored item.
        e->proc_GetMode(2, kSt1, "101");
        QVERIFY(e->radGoodsStatusDelete->isChecked());
        // No switch is stored for the discount; the combo must come to "적용" from the stored
        // discount values.
        QCOMPARE(e->cbGoodsOrdDis->currentText(), QStringLiteral("적용"));
        QCOMPARE(e->edtGoodsOrdDisPrice->value(), qint64(12000));
        QCOMPARE(e->dteGoodsOrdDisFrom->dateText(), QStringLiteral("20190701"));
        QCOMPARE(e->dteGoodsOrdDisTo->dateText(), QStringLiteral("20190731"));
        // The shown text includes the weekday: 1 July 2019 was a Monday.
        QCOMPARE(e->dteGoodsOrdDisFrom->text(), QStringLiteral("2019-07-01[월]"));
        QCOMPARE(e->Ord.FromHH->currentText() + e->Ord.FromMM->currentText() + e->Ord.ToHH->currentText()
                     + e->Ord.ToMM->currentText(),
                 QStringLiteral("11301400"));
        QCOMPARE(e->edtGoodsOrdLimitDay->value(), qint64(5));
    }

    void barcode_data()
    {
        QTest::addColumn<QString>("barcode");
        QTest::addColumn<bool>("accepted");
        // The barcode is optional, so an empty one is saved.
        QTest::newRow("empty") << "" << true;
        QTest::newRow("digits") << "8801234567890" << true;
        QTest::newRow("minus one") << "-1" << false;
        QTest::newRow("letter") << "12a" << false;
        // Twenty digits do not fit in a 64-bit integer, so digits alone do not make a barcode
        // valid.
        QTest::newRow("past the range") << "99999999999999999999" << false;
    }
    void barcode()
    {
        QFETCH(QString, barcode);
        QFETCH(bool, accepted);
        TFRM_PROD_ADMIN_GOODS *e = modify("101");
        m_setup->server.setReply(kExtra, okReply());
        e->edtGoodsBarcode->setText(barcode);
        e->btnGoodsAdd1Save->click();
        // A refused barcode must stop the save before anything is sent.
        QCOMPARE(sent(kExtra).size(), accepted ? 1 : 0);
        if (!accepted)
            QCOMPARE(messages().texts().constLast(), QStringLiteral("바코드 값이 잘못되었습니다."));
        else
            QCOMPARE(fieldsOf(sent(kExtra).constLast()).at(10), barcode);
    }

    void stockCountLosesItsFraction()
    {
        TFRM_PROD_ADMIN_GOODS *e = modify("101");
        m_setup->server.setReply(kExtra, okReply());
        e->radGoodsStockY->setChecked(true);
        e->radGoodsTaxN->setChecked(true);
        // Cleared first, because the keys would otherwise be added to the number already there.
        e->edtGoodsStockCnt->clear();
        // Typed key by key, so that the field's own handling of a decimal point takes part in the
        // test.
        QTest::keyClicks(e->edtGoodsStockCnt, "12.7");
        e->btnGoodsAdd1Save->click();
        const QStringList f = fieldsOf(sent(kExtra).constLast());
        QCOMPARE(f.size(), 16);
        // 12.7 is cut to 12 and not rounded to 13. The fields around it are the stock switch and
        // the tax choice.
        QCOMPARE(f.mid(13, 3), (QStringList{"Y", "12", "N"}));
        QCOMPARE(f.mid(0, 3), (QStringList{kSt1, "101", "abc"}));
    }

    void optionList()
    {
        TFRM_PROD_ADMIN_GOODS *e = modify("101");
        GridView *grid = e->cxGridGoodsOption;
        // The deleted option is not listed.
        QCOMPARE(optionColumn(grid, "GDS_OPT_NM"), (QStringList{"순살", "콜라"}));
        // A row click fills the inputs; the price loses its separators.
        grid->setFocusedRecord(1);
        QCOMPARE(e->edtGoodsOpName->text(), QStringLiteral("콜라"));
        // The held price was "1,500".
        QCOMPARE(e->edtGoodsOpPrice->value(), qint64(1500));
        // Status "2" selects the button for an option that is not shown.
        QVERIFY(e->radGoodsOpNotShow->isChecked());

        // 옵션1 goes before the first 옵션2 row.
        e->cbGoodsOpType->setValue("1");
        e->edtGoodsOpName->setText("반반");
        e->edtGoodsOpPrice->setValue(1000);
        e->radGoodsOpShow->setChecked(true);
        // Puts the inputs into a new row; the focused row is left as it is.
        e->btnGoodsOpAdd->click();
        QCOMPARE(optionColumn(grid, "GDS_OPT_NM"), (QStringList{"순살", "반반", "콜라"}));
        // The provisional number is built from the option type and the row: type 1 placed in row 1
        // gives N1_1.
        QCOMPARE(optionColumn(grid, "GDS_OPT_NO").at(1), QStringLiteral("N1_1"));
        // 옵션3 is appended.
        e->cbGoodsOpType->setValue("3");
        e->edtGoodsOpName->setText("소스");
        e->btnGoodsOpAdd->click();
        // Type 3 placed in row 3, the end of the list.
        QCOMPARE(optionColumn(grid, "GDS_OPT_NO").at(3), QStringLiteral("N3_3"));
        // Deleting a row added here removes it.
        grid->setFocusedRecord(3);
        e->radGoodsOpDelete->setChecked(true);
        // Writes the inputs to the focused row. The server has never heard of a row added here, so
        // deleting it just drops it from the grid.
        e->btnGoodsOpMod->click();
        QCOMPARE(optionColumn(grid, "GDS_OPT_NM"), (QStringList{"순살", "반반", "콜라"}));
        // Deleting a loaded row marks it.
        grid->setFocusedRecord(2);
        e->radGoodsOpDelete->setChecked(true);
        e->btnGoodsOpMod->click();
        // The loaded row must stay in the grid with status "0", or the save could not tell the
        // server about the deletion.
        QCOMPARE(optionColumn(grid, "GDS_OPT_DATASTATUS"), (QStringList{"1", "1", "0"}));
        // "0" is unchanged, "1" added here and "2" a changed loaded row; the save goes by these
        // marks.
        QCOMPARE(optionColumn(grid, "GDS_OPT_CHG_GUBUN"), (QStringList{"0", "1", "2"}));
        // "삭제" cannot be added.
        e->btnGoodsOpAdd->click();
        QCOMPARE(messages().texts().constLast(), QStringLiteral("삭제상태는 추가할 수 없습니다."));

        // Only the changed rows are sent, in grid order.
        m_setup->server.setReply(kOption, okReply(QString(), "1", "2건"));
        e->btnGoodsOpSave->click();
        // 순살 is unchanged and left out. 반반 goes with an empty option number because it is new, 콜라
        // with its number 21 and status "0" as deleted. The last field counts the rows sent, so it
        // is 0 and 1 although they are grid rows 1 and 2.
        QCOMPARE(sent(kOption), QStringList{joined({kSt1, "abc", "", "101", "1", "1", "반반", "1000", "0",
                                                    kSt1, "abc", "21", "101", "0", "2", "콜라", "1500", "1"})});
        const QJsonObject request = m_setup->server.requests().at(m_setup->server.requestCodes().indexOf(kOption));
        QCOMPARE(request.value("CALLTYPE").toString(), QStringLiteral("CMM1"));
        // Two rows of nine columns make up the eighteen values in VAL.
        QCOMPARE(request.value("ITEM_CNT").toString(), QStringLiteral("2"));
        QCOMPARE(request.value("COL_CNT").toString(), QStringLiteral("9"));
        QCOMPARE(messages().texts().constLast(), gLanText[1] + "\r\n2건");
        // The item is reloaded and the server recounts its options.
        QCOMPARE(m_setup->server.requestCodes().mid(m_setup->server.requestCodes().indexOf(kOption) + 1),
                 (QStringList{kDetailReq, "CS05_11_V01"}));
        // The second value is "1" for options.
        QCOMPARE(sent("CS05_11_V01").constLast(), joined({"101", "1"}));
        QCOMPARE(e->FI_GOODS_CHANGE, 2);
    }

    void optionSaveChecks()
    {
        TFRM_PROD_ADMIN_GOODS *e = modify("101");
        // Nothing changed: nothing sent, nothing shown.
        e->btnGoodsOpSave->click();
        // Unlike the base save, the option save does nothing for an untouched list.
        QVERIFY(sent(kOption).isEmpty());
        QVERIFY(messages().texts().isEmpty());
        // A blank name is refused and its row focused.
        e->cxGridGoodsOption->setFocusedRecord(0);
        e->edtGoodsOpName->setText("  ");
        e->radGoodsOpShow->setChecked(true);
        e->btnGoodsOpMod->click();
        // The focus is moved away first, so that finding it on row 0 afterwards proves that the
        // save put it there.
        e->cxGridGoodsOption->setFocusedRecord(1);
        e->btnGoodsOpSave->click();
        QCOMPARE(messages().texts().constLast(), QStringLiteral("옵션 상품명이 있어야 합니다."));
        QCOMPARE(e->cxGridGoodsOption->focusedRecord(), 0);
        QVERIFY(sent(kOption).isEmpty());
    }

    void twoClicksOnASaveSendOneRequest()
    {
        TFRM_PROD_ADMIN_GOODS *e = modify("101");
        // The reply is held back for 300 ms, so that the first request is still running when the
        // second click arrives.
        FakeReply slow;
        slow.frames = okReply();
        slow.fault = FakeReply::Fault::Stall;
        slow.stallMs = 300;
        m_setup->server.setReply(kExtra, slow);
        // Shows the tab with the button, so that the queued click reaches a visible one.
        e->cxPageControl4->setCurrentIndex(2);
        testing_support::queueClick(e->btnGoodsAdd1Save); // the second click, made while the first one's request runs
        e->btnGoodsAdd1Save->click();
        // The button is enabled again once the first save is over.
        QTRY_VERIFY(e->btnGoodsAdd1Save->isEnabled());
        // A little more time for a wrongly sent second request to reach the server before the
        // requests are counted.
        QTest::qWait(50);
        QCOMPARE(sent(kExtra).size(), 1);
    }
};

QORVORT_TEST(TestGoodsEditor)
#include "tst_goodseditor.moc"
