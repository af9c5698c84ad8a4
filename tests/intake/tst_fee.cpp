// The delivery fee asked for the chosen group and address, the delivery
// groups of the store and the cooking time.
#include <QComboBox>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <limits>

#include "foundation/Clock.h"
#include "foundation/ColorText.h"
#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "IntakeFixture.h"
#include "intake/ACCEPTU.h"
#include "main/MainLoads.h"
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

// Both places marked %1 take the fee, since QString::arg replaces all occurrences of the lowest
// marker; the second arg then fills %2. feeReply(4000, 500) therefore gives C_0 "4000", C_2 "500"
// and an OUT_VAL ending in "거리 4000", while C_1 stays 1000 whatever is passed.
FakeReply feeReply(int fee, int surcharge)
{
    return reply(QStringLiteral(R"({"OUT_CODE":"1","OUT_MSG":"","OUT_VAL":"기본 3000 + 거리 %1","OUT_ROW1":[{"C_0":"%1","C_1":"1000","C_2":"%2"}]})")
                     .arg(fee)
                     .arg(surcharge));
}

// A total over the life of the server. As init makes a new server for each test and data row, the
// tests can compare the total itself: a second request reads as 2, not as a difference.
int feeRequests(const FakeServiceServer &server)
{
    return int(server.requestCodes().count(QStringLiteral("CS01_09_V03")));
}

// The sample store with its own group D001 and one other group D002.
void storeWithGroups()
{
    // The store has coordinates because the fee is asked between two places; they come back as the
    // third and fourth values of the request, latitude first. The fixture's customer lies 0.01
    // degree away from them in both directions.
    TST_LIST s = storeRecord(QStringLiteral("S000001"), QStringLiteral("행복치킨"), QStringLiteral("N"));
    s.ST_LNG_X = QStringLiteral("127.0276");
    s.ST_LAT_Y = QStringLiteral("37.4979");
    s.DVRY_TYPE_CD = QStringLiteral("D001");
    s.READY_TIME = QStringLiteral("");
    TDVRY_LIST other;
    other.DVRY_TYPE_CD = QStringLiteral("D002");
    other.DT_NAME = QStringLiteral("이웃배달");
    // The store's own group stands in DVRY_TYPE_CD and is not repeated in this list, which holds
    // the other groups. The window's group grid then has two rows: D001 as row 0 and D002 as row
    // 1.
    s.DVRY_OUT_LIST = {other};
    setStores({s});
    gsl_Out_DVRY = QStringList{QStringLiteral("D002")};
    // The positions matter as much as the codes: the tests below change gDvryGrpInfo[1] when they
    // mean D002, and read grid row 1 for the same group. Keep D001 first when adding a group here.
    gDvryGrpInfo.resize(2);
    gDvryGrpInfo[0].DVRY_TYPE_CD = QStringLiteral("D001");
    gDvryGrpInfo[1].DVRY_TYPE_CD = QStringLiteral("D002");
}

// A window ready to ask: store set, customer at a place with an address.
struct Form
{
    TFRM_ACCEPT w;
    // Placing the customer does not ask for a fee by itself, so a test that calls
    // proc_Delivery_Charge once sees one request. The window reads the shared store and group
    // lists while it is set up, so a test changes those before it makes a Form.
    Form() { placeCustomer(w); }
};

} // namespace

// Each test function and data row runs between init and cleanup with a server, a shared client and
// a store of its own. What the window remembers of the last fee inputs goes with the Form, which
// is local to the test, so no test sees the inputs of another.
class TestDeliveryFee : public QObject
{
    Q_OBJECT
    channel_testing::ServiceSetup *setup = nullptr;

private slots:
    void init()
    {
        // The clearing comes before everything else here: the stores and groups laid down at the
        // end of init are globals as well, and clearing later would take them away. Messages are
        // emptied too, because tests compare the whole list of texts and not just its last entry.
        proc_ClearGlobals();
        testing_support::messages().clear();
        setup = new channel_testing::ServiceSetup;
        // Requests without a reply of their own get a fee of 3500 without surcharge, so 3500 in a
        // fee box below means that the server's answer was taken over.
        setup->server.setDefaultReply(feeReply(3500, 0));
        QVERIFY(setup->connectShared());
        storeWithGroups();
    }
    void cleanup()
    {
        // managedHours fixes the clock, and a failing check leaves the test function at once, so
        // the clock is put back here and not at the end of that test.
        Clock::reset();
        // The client goes before the server it is connected to; deleting the setup first would
        // leave the shared client with a connection whose other end is gone.
        proc_FreeTcpClient(gTcpClient);
        gbConnected = false;
        delete setup;
        setup = nullptr;
    }

    // The thirteen parameters; a surcharge shows in the fee caption.
    void feeRequestAndSurcharge()
    {
        // Set before the window asks, and different from init's 3500 and 0, so the fee, the
        // surcharge and the breakdown checked below can come from this reply alone.
        setup->server.setDefaultReply(feeReply(4000, 500));
        Form f;
        f.w.proc_Delivery_Charge();
        QCOMPARE(setup->server.requests().size(), 1);
        // Each of the thirteen values is followed by a separator, so the text ends with one and
        // the empty twelfth value shows as two in a row. The seventh is the delivery count, the
        // eighth the address by lot number. Order and empty places are part of the request:
        // leaving out an empty value would shift those after it.
        QCOMPARE(setup->server.requests().first().value(QStringLiteral("VAL")).toString(),
                 QStringLiteral("S000001│D001│37.4979│127.0276│37.5079│127.0376│1│역삼동 1│행복빌라│테헤란로 1│역삼1동││8│"));
        QCOMPARE(f.w.CSE_DEL_FEE->value(), qint64(4000));
        QCOMPARE(f.w.cxLabel4->text(), QStringLiteral("배달료\n할증:500"));
        QVERIFY(f.w.cxLabel4->styleSheet().contains(ColorText::toQColor(6974207).name()));
        // No amount of the reply shows in the base fee box: it holds this text although the fee
        // has been answered with 4000.
        QCOMPARE(f.w.CCE_BASE_FEE->text(), QStringLiteral("배차후결정"));
        QCOMPARE(f.w.CMM_DVRY_CHARGE->toPlainText(), QStringLiteral("기본 3000 + 거리 4000"));
        QVERIFY(f.w.CLB_DIS->text().endsWith(QStringLiteral("Km")));
        // The two places are 0.01 degree apart each way, about 1.1 km north and 0.9 km east, so
        // roughly 1.4 km in a straight line. A distance kept in kilometres would come out as 1 or
        // fail to convert; above 1000 it has to be in metres.
        QVERIFY(f.w.CTE_DIS->text().toInt() > 1000);
    }

    // Unchanged inputs are not asked again, but the base fee reads "배차후결정" again.
    void unchangedInputsSendNothing()
    {
        Form f;
        f.w.proc_Delivery_Charge();
        // Overwritten by hand so that the second call has something to put back. Without this line
        // the last check of the text would hold even if a skipped call did nothing at all.
        f.w.CCE_BASE_FEE->setText(QStringLiteral("1,000"));
        f.w.proc_Delivery_Charge();
        QCOMPARE(feeRequests(setup->server), 1);
        QCOMPARE(f.w.CCE_BASE_FEE->text(), QStringLiteral("배차후결정"));
        // One changed address field is enough to make the inputs new, though the coordinates, and
        // with them the distance, are the same as before.
        f.w.CTE_CU_ADDR_8->setText(QStringLiteral("9"));
        f.w.proc_Delivery_Charge();
        QCOMPARE(feeRequests(setup->server), 2);
    }

    // A failed request is asked again with the same inputs.
    void failureIsAskedAgain()
    {
        // OUT_CODE 0 is the refusal. Inputs count as already asked after a good answer, not after
        // a refusal: the same two calls that send one request in unchangedInputsSendNothing send
        // two here.
        setup->server.setDefaultReply(reply(QStringLiteral(R"({"OUT_CODE":"0","OUT_MSG":"계산불가"})")));
        Form f;
        f.w.proc_Delivery_Charge();
        f.w.proc_Delivery_Charge();
        QCOMPARE(feeRequests(setup->server), 2);
    }

    // A failed request for another address leaves no fee of the address
    // before: 0 and no distance show, and the save sends 0.
    void failureLeavesNoEarlierFee_data()
    {
        QTest::addColumn<bool>("noReply");
        QTest::newRow("no reply") << true;
        QTest::newRow("refused") << false;
    }
    void failureLeavesNoEarlierFee()
    {
        QFETCH(bool, noReply);
        const QString fee = QStringLiteral("CS01_09_V03");
        const QString order = QStringLiteral("CS01_05_V05");
        // The order save gets its own reply, as the default one is a fee answer without an order
        // number. Fee requests still fall back to 3500.
        setup->server.setReply(order, reply(QStringLiteral(R"({"OUT_CODE":"1","OUT_MSG":"","OUT_ROW1":[{"C_0":"20240506000123"}]})")));
        Form f;
        f.w.proc_Delivery_Charge();
        QCOMPARE(f.w.CSE_DEL_FEE->value(), qint64(3500));
        QVERIFY(f.w.CLB_DIS->text() != QLatin1String("0.000km"));
        QVERIFY(!f.w.CMM_DVRY_CHARGE->toPlainText().isEmpty());

        // The cut-off reply would have carried 4500, a value seen nowhere else in the test. The
        // fee box can then tell three cases apart: 3500 is the old fee kept, 4500 a broken frame
        // read as an answer, 0 the expected result.
        FakeReply failure = noReply ? feeReply(4500, 0) : reply(QStringLiteral(R"({"OUT_CODE":"0","OUT_MSG":"계산불가"})"));
        if (noReply)
            failure.fault = FakeReply::Fault::CloseMidFrame;
        setup->server.queueReply(fee, failure);
        // The inputs must differ from those of the first call, otherwise the call would be skipped
        // as unchanged and the queued failure would never be met.
        f.w.CTE_CU_MAP_X->setText(QStringLiteral("127.0576"));
        f.w.CTE_ADDR_NAME_OLD->setText(QStringLiteral("역삼동 2"));
        f.w.proc_Delivery_Charge();
        QCOMPARE(feeRequests(setup->server), 2);
        QCOMPARE(f.w.CSE_DEL_FEE->value(), qint64(0));
        QCOMPARE(f.w.CLB_DIS->text(), QStringLiteral("0.000km"));
        // Nor the breakdown of the fee before.
        QVERIFY(f.w.CMM_DVRY_CHARGE->toPlainText().isEmpty());
        QVERIFY(f.w.CGB_DVRY_CHARGE->isHidden());

        f.w.show();
        f.w.CBT_ACCEPT->click();
        const QStringList saved = setup->server.requestFields(order, QStringLiteral("VAL"));
        QCOMPARE(saved.size(), 1);
        // Field 23 counted from 0. QList::value gives an empty string when the list is shorter, so
        // a request with missing fields fails this comparison and does not read past the end.
        QCOMPARE(saved.first().split(QStringLiteral("│")).value(23), QStringLiteral("0")); // the fee
    }

    // Two separate conditions, each enough to send nothing. The coordinate is put back before the
    // second call, so there GB_CAL_CHARGE being false is all that holds the request back.
    void noCoordinatesNoGroup()
    {
        Form f;
        f.w.CTE_CU_MAP_X->clear();
        f.w.proc_Delivery_Charge();
        QCOMPARE(feeRequests(setup->server), 0);
        f.w.GB_CAL_CHARGE = false;
        f.w.CTE_CU_MAP_X->setText(QStringLiteral("127.0376"));
        f.w.proc_Delivery_Charge();
        QCOMPARE(feeRequests(setup->server), 0);
    }

    // A count that is not a number becomes 1, with the message, and the fee is asked with 1.
    void countNotANumber()
    {
        // The test never calls proc_Delivery_Charge: changing the combo's text brings the
        // correction, the message and the request. One message and one request also mean that
        // writing "1" back does not set off a second round.
        Form f;
        f.w.CCB_DEL_CNT->setCurrentText(QStringLiteral("x"));
        QCOMPARE(f.w.CCB_DEL_CNT->currentText(), QStringLiteral("1"));
        QCOMPARE(testing_support::messages().texts(), QStringList{QStringLiteral("배달갯수란은 숫자만 입력 가능합니다.")});
        QCOMPARE(feeRequests(setup->server), 1);
        // The count is looked for together with the start of the address that follows it, because
        // a bare "1" occurs elsewhere in the request too.
        QVERIFY(setup->server.requests().first().value(QStringLiteral("VAL")).toString().contains(QStringLiteral("│1│역삼동")));
    }

    // Takeout puts the address aside and zeroes the fee; back to delivery the
    // address returns and the fee is asked again.
    void takeoutAndBack()
    {
        Form f;
        f.w.CM_ADDR_DETAIL->setPlainText(QStringLiteral("101호"));
        f.w.proc_Delivery_Charge();
        QCOMPARE(feeRequests(setup->server), 1);
        f.w.CRG_TAKEOUT->setChecked(true);
        QVERIFY(f.w.CTE_CU_MAP_X->text().isEmpty());
        QVERIFY(f.w.CM_ADDR_DETAIL->toPlainText().isEmpty());
        QCOMPARE(f.w.CSE_DEL_FEE->value(), qint64(0));
        QCOMPARE(f.w.CLB_DIS->text(), QStringLiteral("0.000km"));
        QCOMPARE(f.w.cxLabel4->text(), QStringLiteral("테이크아웃\r\n예정시간"));
        QCOMPARE(feeRequests(setup->server), 1);
        // The address that returns is the one already asked for at the start, yet a second request
        // is expected: going through takeout set the fee to 0, so treating the inputs as unchanged
        // would leave it there.
        f.w.CRB_ORD->setChecked(true);
        QCOMPARE(f.w.CTE_CU_MAP_X->text(), QStringLiteral("127.0376"));
        QCOMPARE(f.w.CTE_ADDR_NAME_OLD->text(), QStringLiteral("역삼동 1"));
        QCOMPARE(f.w.CM_ADDR_DETAIL->toPlainText(), QStringLiteral("101호"));
        QCOMPARE(feeRequests(setup->server), 2);
        QCOMPARE(f.w.CSE_DEL_FEE->value(), qint64(3500));
    }

    // New orders offer neither the paths that cannot be chosen by hand nor the
    // edition's excluded one; the modify window of such a path offers it alone.
    void orderPaths_data()
    {
        // The modify rows show how the two left-out paths differ: 03 is missing for new orders but
        // offered when modifying an order of path 01, while 02 appears just for an order that
        // already has it, and then alone.
        QTest::addColumn<bool>("newOrder");
        QTest::addColumn<QString>("own");
        QTest::addColumn<QStringList>("offered");
        QTest::newRow("new order") << true << "" << QStringList{"01", "04"};
        QTest::newRow("modify, path chosen by hand") << false << "01" << QStringList{"01", "03", "04"};
        QTest::newRow("modify, app path") << false << "02" << QStringList{"02"};
    }
    void orderPaths()
    {
        QFETCH(bool, newOrder);
        QFETCH(QString, own);
        const char *codes[][3] = {{"01", "1", "12"}, {"02", "1", "1201"}, {"03", "3", "13"}, {"04", "2", ""}};
        for (const auto &c : codes) {
            TCOM_CODE_LIST path;
            path.SY_CODE = QStringLiteral("O3");
            path.DT_CODE = QString::fromUtf8(c[0]);
            path.DT_NAME = QStringLiteral("경로") + QString::fromUtf8(c[0]);
            path.DT_VALUE = QString::fromUtf8(c[1]);
            path.DT_VALUE2 = QString::fromUtf8(c[2]);
            // The codes are added to the shared list once per data row. The clearing in init keeps
            // this from piling up; without it the second row would be offered its paths twice.
            gComCodeList.append(path);
        }
        QStringList offered;
        QList<int> tags;
        for (const TOrdPathItem &item : func_OrdPathItems(newOrder, own)) {
            offered << item.value;
            tags << item.tag;
        }
        QTEST(offered, "offered");
        if (newOrder)
            QCOMPARE(tags, (QList<int>{12, 11}));
    }

    // For a food store the delivery flag decides between 1001 and 1002; an errand store's delivery
    // has the code 1003 instead of a food store's 1001.
    void kindCode_data()
    {
        QTest::addColumn<QString>("shopType");
        QTest::addColumn<bool>("delivery");
        QTest::addColumn<QString>("code");
        QTest::newRow("food, delivery") << "1" << true << "1001";
        QTest::newRow("food, takeout") << "1" << false << "1002";
        QTest::newRow("errand") << "2" << true << "1003";
    }
    void kindCode()
    {
        QFETCH(QString, shopType);
        QFETCH(bool, delivery);
        QTEST(func_OrdKindCode(shopType, delivery), "code");
    }

    // The group's delay counts toward cooking only when it says so; the list
    // shows it either way.
    // A delay that would take the minutes past the 32-bit limit is left out
    // (and logged), never wrapped.
    void cookingTime_data()
    {
        QTest::addColumn<QString>("addDelay");
        QTest::addColumn<int>("delay");
        QTest::addColumn<QString>("ready");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("added");
        QTest::addColumn<QString>("value");
        constexpr int max = std::numeric_limits<int>::max();
        // READY_TIME empty: 15 minutes, plus the delay that counts.
        QTest::newRow("delay added") << "Y" << 10 << "" << "즉시+10분" << "3분+10분" << 10 << "25";
        QTest::newRow("delay not added") << "N" << 20 << "" << "즉시" << "3분" << 0 << "15";
        // The largest delay that still fits: 2147483527 + 120 is 2147483647, the top of a 32-bit
        // int. The next row is one minute more, so its delay is left out as a whole and the ready
        // time of 120 remains.
        QTest::newRow("delay up to the limit") << "Y" << max - 120 << "120" << "즉시+2147483527분" << "3분+2147483527분"
                                               << max - 120 << "2147483647";
        QTest::newRow("delay past the limit with the ready time")
            << "Y" << max - 119 << "120" << "즉시" << "3분" << 0 << "120";
        // With a ready time of 0 the total itself would just fit, but the "3분" entry would come to
        // 2147483650. One entry past the limit is enough to leave the delay out of the whole list.
        QTest::newRow("delay at the limit") << "Y" << max << "0" << "즉시" << "3분" << 0 << "0";
    }
    void cookingTime()
    {
        QFETCH(QString, addDelay);
        QFETCH(int, delay);
        QFETCH(QString, ready);
        QFETCH(int, added);
        channel_testing::clearDailyLog();
        // Group and store are changed before the window is made, so the group grid, which the last
        // check reads, is filled with this delay.
        gDvryGrpInfo[1].DELAY_TIME = delay;
        gDvryGrpInfo[1].ADD_DELAY_TIME_YN = addDelay;
        gStList[0].READY_TIME = ready;
        Form f;
        f.w.CCB_O8->setValue(QStringLiteral("D002"));
        f.w.proc_Cooking_Time();
        const auto items = f.w.CCB_WAIT_TIME->items();
        QTEST(items.at(0).second, "first");
        QTEST(items.at(1).second, "second");
        QCOMPARE(items.at(0).first, QString::number(added));
        QCOMPARE(items.at(1).first, QString::number(3 + qint64(added)));
        QTEST(f.w.CCB_WAIT_TIME->value(), "value");
        // A line in the log is due when the group wants its delay counted and it was still not
        // added. With "N" the delay of 20 is also not added, but that is the group's setting and
        // is not logged.
        QCOMPARE(channel_testing::dailyLog().contains(QStringLiteral("DELAY_TIME LEFT OUT [")),
                 addDelay == QLatin1String("Y") && added == 0);
        QCOMPARE(f.w.CTV_DVRY_TYPE->gridModel()->value(1, 3).toString(), QString::number(delay) + QStringLiteral("분지연"));
    }

    // Managed hours that run over midnight.
    void managedHours_data()
    {
        // The start, 2200, is later than the end, 0200, so a time is inside when it is after the
        // one or before the other: 23:30 passes the start, 01:30 comes before the end, 12:00 does
        // neither. Asking for both at once would find no time inside.
        QTest::addColumn<QTime>("at");
        QTest::addColumn<bool>("inside");
        QTest::newRow("23:30") << QTime(23, 30) << true;
        QTest::newRow("01:30") << QTime(1, 30) << true;
        QTest::newRow("12:00") << QTime(12, 0) << false;
    }
    void managedHours()
    {
        QFETCH(QTime, at);
        // The clock is fixed before the window is made, because nothing is called between making
        // it and the check: setting up the window works out MNG_YN and writes it into the shared
        // group record.
        Clock::setFixed(QDateTime(QDate(2026, 12, 12), at));
        gDvryGrpInfo[1].BMNG_TIME = QStringLiteral("Y");
        gDvryGrpInfo[1].MNG_STIME = QStringLiteral("2200");
        gDvryGrpInfo[1].MNG_ETIME = QStringLiteral("0200");
        Form f;
        QTEST(gDvryGrpInfo[1].MNG_YN, "inside");
    }

    // A group with no record shows no state, "원활" and "미할증", and adds no delay.
    void groupWithoutRecord()
    {
        // The records alone are cleared; the store still names both groups. The grid and the combo
        // therefore keep two entries, and what comes from a record falls back to its default.
        gDvryGrpInfo.clear();
        Form f;
        const GridModel *m = f.w.CTV_DVRY_TYPE->gridModel();
        QCOMPARE(m->recordCount(), 2);
        QCOMPARE(m->value(0, 0).toString().left(5), QStringLiteral("(내그룹)"));
        QCOMPARE(m->value(1, 3).toString(), QStringLiteral("원활"));
        QCOMPARE(m->value(1, 4).toString(), QStringLiteral("미할증"));
        QVERIFY(m->value(1, 2).toString().isEmpty());
        QCOMPARE(f.w.CCB_O8->itemCount(), 2);
        QCOMPARE(f.w.CCB_O8->description(), QStringLiteral("선택안함(내그룹만)"));
        f.w.CCB_O8->setValue(QStringLiteral("D002"));
        QCOMPARE(f.w.func_Delay_Time(), 0);
        // The name filter, as the store list's.
        f.w.CTE_DVRY_NAME->setText(QStringLiteral(" 내그룹 "));
        // The filter runs on Enter. The blanks around the typed name do not count, and it matches
        // inside the shown text "(내그룹)…", which leaves the store's own group as the one row.
        QTest::keyClick(f.w.CTE_DVRY_NAME, Qt::Key_Return);
        QCOMPARE(f.w.CTV_DVRY_TYPE->rowCountShown(), 1);
    }
};

QORVORT_TEST(TestDeliveryFee)
#include "tst_fee.moc"
