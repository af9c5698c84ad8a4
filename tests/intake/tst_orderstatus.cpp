// The modify window's actions on a loaded order: the state buttons and the
// requests they send, the cancel reasons with and without the settlement,
// the settlement buttons, the riders who can take the order, and opening
// today's orders from the customer's past orders.
#include <QAction>
#include <QJsonDocument>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "foundation/Clock.h"
#include "foundation/ColorText.h"
#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "IntakeFixture.h"
#include "intake/ACCEPTU.h"
#include "intake/ACPU.h"
#include "main/MainLoads.h"
#include "main/MainStart.h"
#include "main/MainU.h"
#include "support/ChannelTestKit.h"
#include "support/ProgramForms.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"

using namespace intake_testing;

namespace {

// Runs the modify window TFRM_ACCEPT against a fake service and checks three things after an
// action: the requests sent, the messages told, and whether the window stays open. init() gives a
// test row its own connected service, cleared messages and log, a fixed user and a new window;
// cleanup() takes them down again. A test usually sets the fake reply under its request code,
// brings the window into a state with open(), presses a button and then reads back what the
// service recorded. The reply has to be set before the press, because the expected results are
// compared right after it.
const QString kOrd = QStringLiteral("24050600000123");
// Request codes. The fake service picks its reply by them and lists them in requestCodes(), so a
// test names the same constant when it sets a reply and when it checks what was sent.
const QString kStatus = QStringLiteral("CS01_11_V02");
const QString kAssign = QStringLiteral("CS01_18_V02");
const QString kReaccept = QStringLiteral("CS01_30_V01");
const QString kRiders = QStringLiteral("CS01_17_V01");
const QString kSettleCancel = QStringLiteral("CS01_27_V01");
const QString kSettleAgain = QStringLiteral("CS01_28_V01");

// A text with "{n}" standing for entry n of the text table (loaded only when a test starts).
QString lan(QString text)
{
    // Only these four entries are replaced. A row that uses another number keeps its braces and
    // fails the comparison, so a new placeholder needs its number added here.
    for (int n : {0, 3, 43, 45})
        text.replace(QStringLiteral("{%1}").arg(n), gLanText[n]);
    return text;
}

// A VAL as sent: every field followed by the separator.
QString joined(const QStringList &fields)
{
    // Empty fields count too: the three "" at the end of a state change still add three
    // separators, so leaving one out of an expected list makes the comparison fail.
    return channel_testing::fieldTextRow(fields).toString();
}

} // namespace

// Qt Test runs each private slot as a test, once per row of the slot with the same name plus
// "_data", with init() before and cleanup() after the row. No window or service is therefore
// carried from one row to the next.
class TestOrderStatus : public QObject
{
    Q_OBJECT
    channel_testing::ServiceSetup *m_setup = nullptr;
    // Owned by the test and deleted only in cleanup(). An action that closes the window hides it,
    // so isHidden() can still be asked afterwards.
    TFRM_ACCEPT *m_w = nullptr;

    FakeServiceServer &server() { return m_setup->server; }
    // The modify window showing order kOrd in the given state, its group shown.
    TFRM_ACCEPT &open(const QString &state, QGroupBox *group)
    {
        // The state and number are written straight into the window instead of being loaded from
        // the service, so the requests counted later belong to the action under test. With a null
        // group the caller shows the button's parent itself.
        m_w->GS_ST_CD = state;
        m_w->CTE_ORD_NO->setText(kOrd);
        m_w->proc_Show_Status_Group(group);
        m_w->show();
        return *m_w;
    }
    // Gives null for an unknown name, and the callers use the result at once, so a name in a data
    // row must be the object name of a button in the window.
    QPushButton *button(const QString &name) { return m_w->findChild<QPushButton *>(name); }
    // The reasons of the cancel menu, as the main window fills it.
    void cancelReasons()
    {
        // The menu is registered and the reasons are filled before the menus are built. Entries
        // follow the order of the reasons: index 0 is code "07", index 1 is "AB". This has to run
        // before a cancel button is pressed.
        proc_RegisterCancelMenu(TCancelMenu::ModifyPopup, m_w->PPM_CANCEL,
                                [w = m_w](QAction *item) { w->proc_ppm_Click(item); });
        gCodeCombos().CCB_O4->setItems({{QStringLiteral("07"), QStringLiteral("고객취소")},
                                        {QStringLiteral("AB"), QStringLiteral("기타")}});
        proc_BuildCancelMenus();
    }
    void chooseReason(int index)
    {
        // Waits with the event loop running until the menu is up, as it need not be visible the
        // moment the button's click returns. trigger() runs the entry without a mouse and does not
        // close the popup, hence the hide() after it.
        QTRY_VERIFY(m_w->PPM_CANCEL->isVisible());
        m_w->PPM_CANCEL->actions().at(index)->trigger();
        m_w->PPM_CANCEL->hide();
    }

private slots:
    void init()
    {
        m_setup = channel_testing::newConnectedService();
        QVERIFY(m_setup);
        // Messages and log outlive a single test. Without clearing them, texts of an earlier row
        // would turn up in the exact list comparisons.
        testing_support::messages().clear();
        channel_testing::clearDailyLog();
        // These values come back in the expected requests: the ID as the second field of the order
        // actions, the other three in the request for the riders.
        gUserInfo.ID = QStringLiteral("abc");
        gUserInfo.USER_TYPE_CD = QStringLiteral("7001");
        gUserInfo.HD = QStringLiteral("H0001");
        gUserInfo.BR = QStringLiteral("B000001");
        oneStore();
        // Answers a request for which the test sets no reply of its own with result "1" and no
        // text, so a test only describes the replies it cares about.
        server().setDefaultReply(outAnswer(QStringLiteral("1"), QString()));
        m_w = new TFRM_ACCEPT;
        m_w->GI_GUBUN = 1;
        // The rider request carries this store number, and saveFirst() clears it again to get a
        // form that cannot be saved.
        m_w->CTE_ST_NO->setText(QStringLiteral("S000001"));
    }
    void cleanup()
    {
        // The window goes first, while the client and the service still exist; then the client is
        // freed, and the service it was connected to goes last.
        delete m_w;
        m_w = nullptr;
        // The reasons and the clock are shared by the whole program, so they are put back here,
        // whether or not the test changed them.
        gCodeCombos().CCB_O4->setItems({});
        proc_BuildCancelMenus();
        Clock::reset();
        proc_FreeTcpClient(gTcpClient);
        gbConnected = false;
        delete m_setup;
        m_setup = nullptr;
    }

    // A state button sends its tag as the new state from the state loaded;
    // "취소건신규접수" (tag 1006) takes the cancelled order again instead.
    void stateButtons_data()
    {
        // Tag 0 means the button keeps the tag it has in the form. In those rows the last four
        // digits of the button's name are the state expected in the request: CBT_23003 pressed on
        // an order in 2001 sends 2001 as the old state and 3003 as the new one.
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("req");
        QTest::addColumn<QString>("val");
        QTest::addColumn<QString>("done");
        // The second line of the message is the text the service replied with; stateButtons() sets
        // that same text in its reply.
        const QString changed = QStringLiteral("{45}\r\n배송중");
        QTest::newRow("1001 대기") << "1001" << "CBT_11002" << 0 << kStatus
                                 << joined({kOrd, "abc", "7", "1001", "1002", "", "", ""}) << changed;
        QTest::newRow("2001 출발") << "2001" << "CBT_23003" << 0 << kStatus
                                 << joined({kOrd, "abc", "7", "2001", "3003", "", "", ""}) << changed;
        QTest::newRow("3001 배차취소") << "3001" << "CBT_33002" << 0 << kStatus
                                    << joined({kOrd, "abc", "7", "3001", "3002", "", "", ""}) << changed;
        QTest::newRow("3003 완료") << "3003" << "CBT_44001" << 0 << kStatus
                                 << joined({kOrd, "abc", "7", "3003", "4001", "", "", ""}) << changed;
        QTest::newRow("1007 대기해제") << "1007" << "CBT_61003" << 0 << kStatus
                                    << joined({kOrd, "abc", "7", "1007", "1003", "", "", ""}) << changed;
        QTest::newRow("4003 준비") << "4003" << "CBT_72001" << 0 << kStatus
                                 << joined({kOrd, "abc", "7", "4003", "2001", "", "", ""}) << changed;
        // This row and the next press the same button, and only the tag differs: 1001 sends an
        // ordinary state change, while 1006 sends the other request, whose VAL has neither the old
        // nor the new state.
        QTest::newRow("1003 접수") << "1003" << "CBT_71001" << 1001 << kStatus
                                 << joined({kOrd, "abc", "7", "1003", "1001", "", "", ""}) << changed;
        QTest::newRow("4002 취소건신규접수") << "4002" << "CBT_71001" << 1006 << kReaccept
                                       << joined({kOrd, "abc", "7", "1"})
                                       << QStringLiteral("신규로 접수되었습니다.\r\n배송중");
    }
    void stateButtons()
    {
        QFETCH(QString, state);
        QFETCH(QString, name);
        QFETCH(int, tag);
        QFETCH(QString, req);
        QFETCH(QString, done);
        server().setReply(req, outAnswer(QStringLiteral("1"), QStringLiteral("배송중")));
        QPushButton *b = button(name);
        open(state, nullptr);
        // open() got no group to show, so the one holding this button is shown here.
        b->parentWidget()->show();
        if (tag != 0)
            b->setProperty("Tag", tag);
        b->click();
        // Compares the whole list, so an additional request before or after the expected one fails
        // as well.
        QCOMPARE(server().requestCodes(), QStringList{req});
        QTEST(server().requestFields(req, QStringLiteral("VAL")).value(0), "val");
        QCOMPARE(server().requestFields(req, QStringLiteral("CALLTYPE")).value(0), QStringLiteral("ADM1"));
        QCOMPARE(testing_support::messages().texts(), QStringList{lan(done)});
        QVERIFY(m_w->isHidden());
    }

    // A refused action, or one that never went out (no connection), tells
    // why and keeps the window.
    void failedActionKeepsTab_data()
    {
        // A refusal shows the service's own text under entry 0 and logs the result code with it.
        // Without a reply there is no such text, so entry 43 stands alone and the log has NO
        // RESULT.
        QTest::addColumn<bool>("answered");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("logged");
        QTest::newRow("refused") << true << "{0}\r\n이미 출발" << "CS01_11_V02 is Fail -3:이미 출발";
        QTest::newRow("not sent") << false << "{43}" << "CS01_11_V02 ERR[NO RESULT]";
    }
    void failedActionKeepsTab()
    {
        QFETCH(bool, answered);
        // Set for the unsent row too: if the request got through after all, the refusal would be
        // told instead of entry 43 and the row would fail.
        server().setReply(kStatus, outAnswer(QStringLiteral("-3"), QStringLiteral("이미 출발")));
        if (!answered) {
            // New connections are refused before the present one is dropped, so an attempt to
            // connect again on the click fails too.
            server().setRefuseConnections(true);
            gTcpClient->Disconnect();
            gbConnected = false;
        }
        open(QStringLiteral("2001"), m_w->CGB_ST2001);
        m_w->CBT_23003->click();
        QFETCH(QString, text);
        QCOMPARE(testing_support::messages().texts(), QStringList{lan(text)});
        QVERIFY(m_w->isVisible());
        QFETCH(QString, logged);
        QVERIFY(channel_testing::dailyLog().contains(logged));
    }

    // A real double click on a state button is one press: one request,
    // whether the window closes on it or stays under the second press.
    void doubleClickActsOnce_data()
    {
        // The result code decides what lies under the second press: after "1" the window is gone,
        // after "-3" the button is still there and could send again.
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("closed");
        QTest::newRow("done") << "1" << true;
        QTest::newRow("refused") << "-3" << false;
    }
    void doubleClickActsOnce()
    {
        QFETCH(QString, code);
        server().setReply(kStatus, outAnswer(code, QStringLiteral("거절")));
        open(QStringLiteral("2001"), m_w->CGB_ST2001);
        // The mouse events go to the native window, not to the button, so they take the path of a
        // user's double click. That needs the window on screen, and the button's centre turned
        // into window coordinates.
        QVERIFY(QTest::qWaitForWindowExposed(m_w));
        QPushButton *b = m_w->CBT_23003;
        QTest::mouseDClick(m_w->windowHandle(), Qt::LeftButton, {}, b->mapTo(m_w, b->rect().center()));
        // Lets events still waiting run before counting, so a second request that was merely
        // queued is not missed.
        QCoreApplication::processEvents();
        QCOMPARE(server().requestCodes(), QStringList{kStatus});
        QTEST(m_w->isHidden(), "closed");
    }

    // "배차" only shows the rider page; nothing is sent.
    void dispatchShowsRiders()
    {
        open(QStringLiteral("2001"), m_w->CGB_ST2001);
        m_w->CBT_22001->click();
        // Neither open() nor the button may have sent anything, as the list of requests is still
        // empty after both.
        QCOMPARE(m_w->cxPageControl1->currentIndex(), TFRM_ACCEPT::kRiderPage);
        QVERIFY(server().requestCodes().isEmpty());
        QVERIFY(m_w->isVisible());
    }

    // A plain cancel sends state 4002 with the reason's code; a reason whose
    // code is no number is sent as 1001. Nothing else follows.
    void cancelReason_data()
    {
        // The item is an index into the reasons of cancelReasons(). Code "07" is sent as a number
        // and loses its zero, giving "7"; "AB" cannot be read as one and gives 1001.
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("reason");
        QTest::newRow("number") << 0 << "7";
        QTest::newRow("no number") << 1 << "1001";
    }
    void cancelReason()
    {
        QFETCH(int, item);
        QFETCH(QString, reason);
        cancelReasons();
        open(QStringLiteral("3001"), m_w->CGB_ST3001);
        m_w->CBT_34002->click();
        // Both cancel buttons lead to the same menu. This value, 1 here and 2 in
        // cancelWithSettlement(), is already set before a reason is chosen.
        QCOMPARE(m_w->FICANCEL_TYPE, 1);
        chooseReason(item);
        QCOMPARE(server().requestCodes(), QStringList{kStatus});
        QCOMPARE(server().requestFields(kStatus, QStringLiteral("VAL")).value(0),
                 joined({kOrd, "abc", "7", "3001", "4002", reason, "", ""}));
        QVERIFY(m_w->isHidden());
    }

    // "취소+정산취소": the settlement is cancelled only after the order was;
    // a failed settlement cancel is told twice and the tab closes, as the
    // cancellation stands.
    void cancelWithSettlement_data()
    {
        // With the cancel refused the settlement code of the row is never asked for. When both
        // succeed only the cancellation is told; the settlement's success brings no message of its
        // own here, unlike in settlementCancel().
        QTest::addColumn<QString>("cancelCode");
        QTest::addColumn<QString>("settleCode");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("closed");
        // Ends with the line break because a successful reply has no text to put on the second
        // line.
        const QString cancelled = QStringLiteral("{45}\r\n");
        QTest::newRow("both done") << "1" << "1" << QStringList{kStatus, kSettleCancel} << QStringList{cancelled}
                                   << true;
        QTest::newRow("cancel refused") << "-3" << "1" << QStringList{kStatus}
                                        << QStringList{"{0}\r\n거절"} << false;
        QTest::newRow("settlement refused")
            << "1" << "-5" << QStringList{kStatus, kSettleCancel}
            << QStringList{cancelled, QStringLiteral("-5\n거절"),
                           QStringLiteral("거절\r\n수정창을 다시 열어 정산취소 하시기 바랍니다.")}
            << true;
    }
    void cancelWithSettlement()
    {
        QFETCH(QString, cancelCode);
        QFETCH(QString, settleCode);
        QFETCH(bool, closed);
        server().setReply(kStatus, outAnswer(cancelCode, cancelCode == "1" ? QString() : QStringLiteral("거절")));
        server().setReply(kSettleCancel, outAnswer(settleCode, settleCode == "1" ? QString() : QStringLiteral("거절")));
        cancelReasons();
        open(QStringLiteral("4001"), m_w->CGB_ST4001);
        m_w->CBT_540021->click();
        QCOMPARE(m_w->FICANCEL_TYPE, 2);
        chooseReason(0);
        QFETCH(QStringList, texts);
        // The rows hold placeholders, so the texts are resolved in place before they are compared.
        for (QString &t : texts)
            t = lan(t);
        QTEST(server().requestCodes(), "sent");
        // A refused cancel sends no settlement request, so there is no VAL to look at. Where there
        // is one, it carries 4002, the state the order has just been given, not the 4001 it was
        // opened with.
        if (server().requestCodes().contains(kSettleCancel))
            QCOMPARE(server().requestFields(kSettleCancel, QStringLiteral("VAL")).value(0),
                     joined({kOrd, "abc", "7", "4002"}));
        QCOMPARE(testing_support::messages().texts(), texts);
        QCOMPARE(m_w->isHidden(), closed);
    }

    // "정산취소" asks first; the answer yes cancels the settlement of the
    // state loaded, and only a done cancel closes the tab.
    void settlementCancel_data()
    {
        // Answer 1 is yes and 0 is no. The question itself is recorded as the first text, so it is
        // expected in all three rows; the reply code of the "no" row is not used.
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("closed");
        const QString question = QStringLiteral("해당 주문의 정산을 취소하시겠습니까?");
        QTest::newRow("no") << 0 << "1" << QStringList{question} << false;
        QTest::newRow("yes, done") << 1 << "1" << QStringList{question, QStringLiteral("정산취소되었습니다.")} << true;
        QTest::newRow("yes, refused") << 1 << "-5" << QStringList{question, QStringLiteral("-5\n거절")} << false;
    }
    void settlementCancel()
    {
        QFETCH(int, answer);
        QFETCH(QString, code);
        QFETCH(bool, closed);
        server().setReply(kSettleCancel, ::outAnswer(code, code == "1" ? QString() : QStringLiteral("거절")));
        // The answer is queued before the click, since the question is asked while the click is
        // being handled.
        testing_support::messages().answers.enqueue(answer);
        open(QStringLiteral("4002"), m_w->CGB_ST5001);
        m_w->CBT_AJ_CANCEL->click();
        QTEST(testing_support::messages().texts(), "texts");
        // Compares the list of all requests with this code: exactly one after yes, none after no.
        QCOMPARE(server().requestFields(kSettleCancel, QStringLiteral("VAL")),
                 answer == 1 ? QStringList{joined({kOrd, "abc", "7", "4002"})} : QStringList{});
        QCOMPARE(m_w->isHidden(), closed);
    }

    // An order whose modification is not saved is neither settled again nor
    // asked for delivery.
    void saveFirst_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("name");
        QTest::newRow("수정정산") << "4001" << "CBT_AJ_RECALC";
        QTest::newRow("배달요청") << "1001" << "cxButton86";
    }
    void saveFirst()
    {
        QFETCH(QString, state);
        QFETCH(QString, name);
        open(state, nullptr);
        // No store: the form cannot be saved.
        m_w->CTE_ST_NO->clear();
        QPushButton *b = button(name);
        b->parentWidget()->show();
        b->click();
        // Both codes are checked for either button. Other requests are not ruled out, as the list
        // is not required to be empty.
        QVERIFY(!server().requestCodes().contains(kSettleAgain));
        QVERIFY(!server().requestCodes().contains(kStatus));
        QVERIFY(m_w->isVisible());
    }

    // Metres become kilometres with one decimal, and an exact half goes to the even digit: 1250 is
    // 1.25 and gives 1.2, 1350 is 1.35 and gives 1.4. A zero decimal is dropped, so 2000 reads
    // "2Km", and text that is no number counts as 0.
    void riderDistance_data()
    {
        QTest::addColumn<QString>("metres");
        QTest::addColumn<QString>("text");
        QTest::newRow("1250: half to even, down") << "1250" << "1.2Km";
        QTest::newRow("1350: half to even, up") << "1350" << "1.4Km";
        QTest::newRow("1249") << "1249" << "1.2Km";
        QTest::newRow("0") << "0" << "0Km";
        QTest::newRow("2000") << "2000" << "2Km";
        QTest::newRow("no number") << "x" << "0Km";
    }
    void riderDistance()
    {
        QFETCH(QString, metres);
        QTEST(func_RiderDistanceText(metres), "text");
    }

    // The riders of the reply's second rows, fewest running orders first,
    // asked for the order's store and the user's branch.
    void ridersSortedByRunningOrders()
    {
        // Builds one row in the order of the reply's fields: code, a fixed "E1", name, running
        // orders, phone, store name, metres and two coordinates. Only the fields that matter to
        // the sorting and the distance vary.
        const auto rider = [](const char *code, const char *name, const char *running, const char *metres) {
            return QStringList{code, "E1", QString::fromUtf8(name), running, "01012345678", QStringLiteral("샘플치킨"),
                               metres, "37.5", "127.0"};
        };
        // The page has two sets of rows, and the riders belong in the second. The running count
        // "x" of W3 checks that text which is no number is taken as 0.
        const QJsonObject page = channel_testing::replyPage(
            "1", QString(), channel_testing::columnObjectRows({{"S000001"}}),
            channel_testing::columnObjectRows({rider("W1", "가배송", "2", "1250"), rider("W2", "나배송", "0", "1350"),
                                               rider("W3", "다배송", "x", "0"), rider("W4", "라배송", "1", "990")}));
        server().setReply(kRiders, FakeServiceServer::pages(
                                       {QString::fromUtf8(QJsonDocument(page).toJson(QJsonDocument::Compact))}));
        open(QStringLiteral("2001"), m_w->CGB_ST2001);
        m_w->proc_Load_Riders();
        // Store number from the window, then type, HD and BR of the user set in init(), two empty
        // fields and the order number.
        QCOMPARE(server().requestFields(kRiders, QStringLiteral("VAL")),
                 QStringList{joined({"S000001", "7001", "H0001", "B000001", "", "", kOrd})});
        GridView *g = m_w->CTV_DVRY;
        QStringList shown;
        // Goes through the rows as shown and asks for the record behind each, because sorting
        // makes the two differ: the first row shown is W2, the second rider of the reply.
        for (int row = 0; row < g->rowCountShown(); ++row) {
            const int r = g->rowRecord(row);
            shown << g->gridModel()->value(r, QStringLiteral("cxGridColumn29")).toString() + QLatin1Char(' ')
                         + g->gridModel()->value(r, QStringLiteral("cxGridColumn30")).toString() + QLatin1Char(' ')
                         + g->gridModel()->value(r, QStringLiteral("CTV_DVRYColumn2")).toString();
        }
        // W2 and W3 both count 0 and keep the order of the reply, then come W4 with 1 and W1 with
        // 2. The 990 metres of W4 round up to "1Km".
        QCOMPARE(shown, (QStringList{"나배송 0 1.4Km", "다배송 0 0Km", "라배송 1 1Km", "가배송 2 1.2Km"}));
        const int first = g->rowRecord(0);
        // The phone number is kept twice, with dashes in one column and as received in another.
        // The two coordinates land in the opposite order: the reply's last field is in column 7,
        // the one before it in column 8.
        QCOMPARE(g->gridModel()->value(first, QStringLiteral("CTV_DVRYColumn3")).toString(), QStringLiteral("010-1234-5678"));
        QCOMPARE(g->gridModel()->value(first, QStringLiteral("CTV_DVRYColumn5")).toString(), QStringLiteral("01012345678"));
        QCOMPARE(g->gridModel()->value(first, QStringLiteral("CTV_DVRYColumn7")).toString(), QStringLiteral("127.0"));
        QCOMPARE(g->gridModel()->value(first, QStringLiteral("CTV_DVRYColumn8")).toString(), QStringLiteral("37.5"));
        QVERIFY(!g->isColumnVisible(QStringLiteral("CTV_DVRYColumn2")));

        // "즉시배차" on a row assigns that rider and closes the tab.
        server().setReply(kAssign, outAnswer(QStringLiteral("1"), QString()));
        // Row 1 as shown is W3, while record 1 would be W2, so the W3 expected below proves that
        // the click is matched to the sorted row. The cell is scrolled into view first, since a
        // click needs a point inside the viewport.
        const QModelIndex cell = g->model()->index(1, 8);
        g->scrollTo(cell);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(cell).center());
        QCOMPARE(server().requestFields(kAssign, QStringLiteral("VAL")), QStringList{joined({kOrd, "abc", "7", "W3", ""})});
        QCOMPARE(testing_support::messages().texts(), QStringList{lan(QStringLiteral("{3}\r\n"))});
        QVERIFY(m_w->isHidden());
    }

    // "검색" reads the riders again and shows those matching the typed name.
    void searchLoadsThenFilters()
    {
        // These rows stop after the phone number, so the later fields, the distance among them,
        // are absent and the riders must still load.
        const QJsonObject page = channel_testing::replyPage(
            "1", QString(), {},
            channel_testing::columnObjectRows({{"W1", "E1", QStringLiteral("김배송"), "1", "01030000001"},
                                               {"W2", "E2", QStringLiteral("이배송"), "0", "01030000002"}}));
        server().setReply(kRiders, FakeServiceServer::pages(
                                       {QString::fromUtf8(QJsonDocument(page).toJson(QJsonDocument::Compact))}));
        open(QStringLiteral("2001"), m_w->CGB_ST2001);
        m_w->CTE_DVLY_SEARCH->setText(QStringLiteral("김"));
        m_w->cxButton26->click();
        QCOMPARE(server().requestCodes(), QStringList{kRiders});
        // The filter hides rows without removing records: both riders are loaded, and only the one
        // whose name contains the typed text is shown.
        QCOMPARE(m_w->CTV_DVRY->recordCount(), 2);
        QCOMPARE(m_w->CTV_DVRY->rowCountShown(), 1);
    }

    // No reply leaves the list empty (the riders before are gone); a refused
    // page is logged. Neither shows a message.
    void ridersNotLoaded()
    {
        // A leftover record, so that the count of 0 below shows the load emptied the list.
        m_w->CTV_DVRY->gridModel()->appendRecord();
        FakeReply none = outAnswer(QStringLiteral("1"), QString());
        // The connection closes in the middle of the reply, so the request goes out but no
        // complete answer comes back.
        none.fault = FakeReply::Fault::CloseMidFrame;
        server().setReply(kRiders, none);
        open(QStringLiteral("2001"), m_w->CGB_ST2001);
        m_w->proc_Load_Riders();
        QCOMPARE(m_w->CTV_DVRY->recordCount(), 0);
        QVERIFY(channel_testing::dailyLog().contains(QStringLiteral("CS01_17_V01 ERR[NO RESULT]")));
        server().setReply(kRiders, outAnswer(QStringLiteral("-9"), QStringLiteral("권한없음")));
        m_w->proc_Load_Riders();
        QVERIFY(channel_testing::dailyLog().contains(QStringLiteral("CS01_17_V01 is Fail -9:권한없음")));
        // Covers both loads, the broken one and the refused one.
        QVERIFY(testing_support::messages().texts().isEmpty());
    }

    // Past orders of today's business day stand out; a row of another day is white.
    void pastOrderColours_data()
    {
        // The clock stands at 12:30 on 6 May. An order of 02:00 that same date still belongs to
        // the business day of 5 May, so comparing dates alone would colour it wrongly.
        QTest::addColumn<QString>("time");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("today") << "2024-05-06 09:00:00" << ColorText::toQColor(16737457);
        QTest::newRow("02:00 belongs to yesterday") << "2024-05-06 02:00:00" << QColor(Qt::white);
        QTest::newRow("yesterday") << "2024-05-05 20:00:00" << QColor(Qt::white);
    }
    void pastOrderColours()
    {
        QFETCH(QString, time);
        // Fixes the present time so that "today" does not depend on when the test runs; cleanup()
        // lets the clock go again.
        Clock::setFixed(QDateTime(QDate(2024, 5, 6), QTime(12, 30)));
        GridModel *m = m_w->CTV_CU_ORD->gridModel();
        const int r = m->appendRecord();
        m->setValue(r, QStringLiteral("C8"), time);
        m->setValue(r, QStringLiteral("CCO_ORD_NO"), kOrd);
        // Asks for the background of each column, as the whole row has to stand out and not just
        // the cell with the time.
        for (int c = 0; c < m->columnCount(); ++c)
            QTEST(m->index(r, c).data(Qt::BackgroundRole).value<QBrush>().color(), "colour");
    }

    // A past order of today's business day opens in the modify window with
    // its number of the day (from the 7th character); others do not.
    void pastOrderOpens_data()
    {
        // An empty "daily" means the order must not open. Otherwise it is the number read from the
        // 7th character on: 24050600000123 leaves 00000123, which is 123. "ABC" is no number and
        // 00000000 is 0, so neither of those opens.
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("ordNo");
        QTest::addColumn<bool>("ctrl");
        QTest::addColumn<QString>("daily");
        const QDateTime noon(QDate(2024, 5, 6), QTime(12, 30));
        QTest::newRow("today") << noon << "2024-05-06 09:00:00" << kOrd << false << "123";
        QTest::newRow("today, Ctrl held") << noon << "2024-05-06 09:00:00" << kOrd << true << "";
        QTest::newRow("02:00 belongs to yesterday") << noon << "2024-05-06 02:00:00" << kOrd << false << "";
        QTest::newRow("yesterday") << noon << "2024-05-05 20:00:00" << kOrd << false << "";
        QTest::newRow("no time") << noon << "" << kOrd << false << "";
        // At 03:00 on 7 May the business day is still that of 6 May, so an order from 23:00 the
        // evening before counts as today's.
        QTest::newRow("after midnight, the day before")
            << QDateTime(QDate(2024, 5, 7), QTime(3, 0)) << "2024-05-06 23:00:00" << kOrd << false << "123";
        QTest::newRow("number of the day no number") << noon << "2024-05-06 09:00:00" << "240506ABC" << false << "";
        QTest::newRow("number of the day 0") << noon << "2024-05-06 09:00:00" << "24050600000000" << false << "";
    }
    void pastOrderOpens()
    {
        QFETCH(QDateTime, now);
        QFETCH(QString, time);
        QFETCH(QString, ordNo);
        QFETCH(bool, ctrl);
        QFETCH(QString, daily);
        Clock::setFixed(now);
        // FRM_MAIN and FRM_ACP are used below, so the program's forms have to be set up first,
        // with the clock already fixed.
        proc_ProgramEntry();
        auto *mod = new TFRM_ACCEPT;
        mod->hide();
        // The order is expected in this second window, not in m_w, whose list of past orders is
        // the one double-clicked. The checks below therefore read mod.
        FRM_MAIN->FRM_MOD_LIST[0] = mod;
        GridModel *m = m_w->CTV_CU_ORD->gridModel();
        const int r = m->appendRecord();
        // The state is set by column position; it must arrive in the opened window as GS_ST_CD.
        m->setValue(r, 2, QStringLiteral("3003"));
        m->setValue(r, QStringLiteral("C8"), time);
        m->setValue(r, QStringLiteral("CCO_ORD_NO"), ordNo);
        // The double click handler is given only the modifier keys and no row, so the record has
        // to be focused before the call.
        QVERIFY(m_w->CTV_CU_ORD->setFocusedRecord(r));
        m_w->CTV_CU_ORDCellDblClick(ctrl ? Qt::ControlModifier : Qt::NoModifier);
        if (daily.isEmpty()) {
            // The new window starts without an order number, so an empty field shows that nothing
            // was opened in it.
            QVERIFY(mod->CTE_ORD_NO->text().isEmpty());
        } else {
            QCOMPARE(mod->CTE_ORD_NO->text(), ordNo);
            QCOMPARE(mod->GS_ST_CD, QStringLiteral("3003"));
            QCOMPARE(mod->CTE_ORD_NO->placeholderText(), QStringLiteral("1"));
            // The tab's title ends with the number of the day without its leading zeros, here
            // "-123]".
            QVERIFY(FRM_ACP->cxPageControl1->tabText(TFRM_ACP::kModifyTab).endsWith(QLatin1Char('-') + daily + QLatin1Char(']')));
        }
        // Comes after the last check, because the checks still read the forms.
        testing_support::deleteForms();
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included here,
// after the class, for its slots to be found.
QORVORT_TEST(TestOrderStatus)

#include "tst_orderstatus.moc"
