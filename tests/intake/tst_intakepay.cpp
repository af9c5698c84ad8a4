// The intake window's pay page (recipients, checks, the transfer as sent and
// its replies, one transfer for two clicks, the PIN kept out of the logs),
// its phrases, the wheel over its long lists, its page change and its small
// handlers (the floating panels dragged by their titles).
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QMouseEvent>
#include <QValidator>
#include <QWheelEvent>

#include "foundation/IniFile.h"
#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "IntakeFixture.h"
#include "intake/ACCEPTU.h"
#include "staff/CALC_PAYSENDU.h"
#include "support/ChannelTestKit.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/GridView.h"
#include "widgets/MoneyEdit.h"
#include "widgets/TwoLineCellDelegate.h"

using namespace intake_testing;

namespace {

// These request codes are used in two ways: to script the fake server's answer and to find what
// the form sent. kTargets asks for the recipients, kSend is the transfer, and kCash reads the
// balances again.
const QString kTargets = QStringLiteral("CS01_20_V02");
const QString kSend = QStringLiteral("CS01_21_V01");
const QString kCash = QStringLiteral("CS04_02_V01");
const QString kOrdNo = QStringLiteral("24050600000123");
const QString kSendUnknown = QStringLiteral("송금 결과를 확인하지 못했습니다. 잔액을 확인한 뒤 다시 시도하세요.");

// Builds the smallest answer there is, a code and a message. Both are put into the JSON as they
// are, so a message with a quote or a backslash would break the reply. Passing them to arg
// together keeps a "%1" inside the code from being replaced again.
FakeReply result(const QString &code, const QString &msg = QString())
{
    return reply(QStringLiteral(R"({"OUT_CODE":"%1","OUT_MSG":"%2"})").arg(code, msg));
}

// A master branch user of head office H0001 who may send 10000 won.
void setPayUser(const QString &kind = QStringLiteral("5000"), bool master = true)
{
    gUserInfo.USER_TYPE_CD = kind;
    gUserInfo.HD = QStringLiteral("H0001");
    gUserInfo.BR = QStringLiteral("B000001");
    // Cash less what is outstanding is 50000 - 10000 = 40000, the usable balance; less the deposit
    // of 30000 it leaves the 10000 that may be sent. The limits and balances in the tests below
    // rest on these three numbers.
    gUserInfo.GRP_CASH = QStringLiteral("50000");
    gUserInfo.CASH_DEPOSIT = QStringLiteral("30000");
    gUserInfo.CASH_OSTD = QStringLiteral("10000");
    gUserInfo.HDBR_MASTER_YN = master;
}

// Reads the text as the view displays it, so formatting such as the dashes in a phone number is
// part of what is compared. The row is a shown row, not a record number.
QString shown(const GridView *grid, int row, int column)
{
    return grid->model()->index(row, column).data().toString();
}

// A modify window of the order with a rider chosen and the amount and PIN typed.
struct PayForm
{
    TFRM_ACCEPT w;
    // The defaults make a transfer that passes every check, 1000 won with a PIN typed, so a test
    // changes only the one thing it is about.
    explicit PayForm(const QString &amount = QStringLiteral("1000"), const QString &pin = QStringLiteral("1234"))
    {
        w.GI_GUBUN = 1;
        w.CTE_ORD_NO->setText(kOrdNo);
        // The recipient lives in three places: the name in the text, the number in the tooltip,
        // and the kind in the tag. The transfer sends the kind and the number, so a test that
        // changes the recipient has to change the tooltip and not just the name.
        w.cxTextEdit4->setText(QStringLiteral("김배송"));
        w.cxTextEdit4->setToolTip(QStringLiteral("W00001"));
        w.cxTextEdit4_Tag = 4;
        w.cxCurrencyEdit1->setValue(amount.toLongLong());
        w.cxTextEdit3->setText(pin);
        w.show();
        // Page 6 is the pay page. Turning to it must send no request by itself: one of the tests
        // below compares the complete list of requests, and that list starts with the transfer.
        w.cxPageControl1->setCurrentIndex(6);
    }
};

} // namespace

// Each test talks to a fake service server over the shared client. A test scripts the answer for a
// request code, drives the form, then looks at three places: the requests the server received, the
// message boxes recorded, and the logs. init and cleanup build and tear down the connection around
// every data row, so no request or reply is left over.
class TestIntakePay : public QObject
{
    Q_OBJECT
    channel_testing::ServiceSetup *setup = nullptr;

    // The fields of every transfer that reached the server, in order. The size of this list is
    // what proves that nothing was sent, or that it was sent once.
    QStringList sent() const { return setup->server.requestFields(kSend, QStringLiteral("VAL")); }
    // Wraps the rows in a reply page with code "1" and puts that page in a single frame. It has to
    // be called before the form asks, since the server answers with whatever is set at that
    // moment.
    void replyTargets(const QJsonArray &rows)
    {
        setup->server.setReply(kTargets, FakeReply{{FakeServiceServer::frame(
                                             '1', QString::fromUtf8(QJsonDocument(channel_testing::replyPage(
                                                                                      "1", QString(), rows))
                                                                        .toJson(QJsonDocument::Compact)))}});
    }

private slots:
    void init()
    {
        setup = new channel_testing::ServiceSetup;
        // The request logs write while their folder is there as the connection is made.
        QVERIFY(QDir().mkpath(testing_support::programDir() + QStringLiteral("1T")));
        QVERIFY(setup->connectShared());
        // Cleared only after the connection is made, so that nothing told or logged while
        // connecting is counted as the form's doing.
        testing_support::messages().clear();
        channel_testing::clearDailyLog();
        oneStore();
        setPayUser();
    }
    // The client is freed before the server it is connected to, and the connected flag is lowered
    // by hand so that nothing takes the freed client for a live one. The user loses the type and
    // the master right as well, since they sit in globals the other classes share.
    void cleanup()
    {
        proc_FreeTcpClient(gTcpClient);
        gbConnected = false;
        delete setup;
        setup = nullptr;
        setPayUser(QString(), false);
    }

    void recipientsListedAndChosen_data()
    {
        QTest::addColumn<bool>("master");
        QTest::newRow("master") << true;
        QTest::newRow("not master") << false;
    }
    void recipientsListedAndChosen()
    {
        QFETCH(bool, master);
        setPayUser(QStringLiteral("5000"), master);
        // One row for each kind of recipient. The third has a name of blanks only, for which the
        // grid is expected to show "고객" instead of an empty cell.
        const QJsonArray rows = channel_testing::columnObjectRows(
            {{"3", "S000001", "행복치킨", "0211110001", "0"},
             {"4", "W00001", "김배송", "01030000001", "1"},
             {"5", "C01012345678", "  ", "01012345678", "2"}});
        replyTargets(rows);
        PayForm f;
        // The button starts as the opposite of what is expected, so proc_Load_Pay_Targets has to
        // set it in both cases, enabling it for a master and disabling it for anyone else.
        f.w.cxButton29->setEnabled(!master);
        f.w.proc_Load_Pay_Targets();
        // The request carries the order number closed by the separator, and a page size of 3000 so
        // that the recipients come in one go.
        QCOMPARE(setup->server.requestFields(kTargets, QStringLiteral("VAL")), QStringList{kOrdNo + gsSep});
        QCOMPARE(setup->server.requestFields(kTargets, QStringLiteral("PAGECOUNT")), QStringList{"3000"});
        GridView *grid = f.w.CTV_SEND_CASH;
        QCOMPARE(grid->rowCountShown(), 3);
        QStringList row1, row3;
        // Starts at column 1 and leaves column 0 out of the comparison. row1 is the rider at index
        // 1, row3 the customer at index 2.
        for (int c = 1; c < 5; ++c) {
            row1 << shown(grid, 1, c);
            row3 << shown(grid, 2, c);
        }
        QCOMPARE(row1, QStringList({"수주", "김배송", "010-3000-0001", "배송원"}));
        QCOMPARE(row3, QStringList({"고객", "고객", "010-1234-5678", "고객"}));
        // No sending for a user without master rights.
        QCOMPARE(f.w.cxButton29->isEnabled(), master);

        // The amount gives up the focus first; otherwise the last check could pass without
        // proc_Set_Pay_Target having moved it.
        f.w.cxCurrencyEdit1->clearFocus();
        grid->setFocusedRecord(0);
        f.w.proc_Set_Pay_Target();
        QCOMPARE(f.w.cxTextEdit4->text(), QStringLiteral("행복치킨"));
        QCOMPARE(f.w.cxTextEdit4->toolTip(), QStringLiteral("S000001"));
        QCOMPARE(f.w.cxTextEdit4_Tag, 3);
        // Waits for the focus, which may arrive only once the event loop has run.
        QTRY_VERIFY(f.w.cxCurrencyEdit1->hasFocus());
    }

    void refusedPageIsLogged()
    {
        // A refused list ends up in the daily log with its code and message, and no box is shown.
        // The user did not press anything, and the empty list already tells that there is no one
        // to choose.
        setup->server.setReply(kTargets, result("-9", "없음"));
        PayForm f;
        f.w.proc_Load_Pay_Targets();
        QCOMPARE(f.w.CTV_SEND_CASH->recordCount(), 0);
        QVERIFY(channel_testing::dailyLog().contains(kTargets + " is Fail -9:없음"));
        QVERIFY(testing_support::messages().texts().isEmpty());
    }

    // A tab reused for another order keeps nothing of the last one's
    // transfer, even when the new order's recipients cannot be had.
    void reusedTabForgetsTheLastTransfer()
    {
        const QJsonArray rows = channel_testing::columnObjectRows({{"4", "W00001", "김배송", "01030000001", "1"}});
        replyTargets(rows);
        PayForm f;
        // proc_Init itself asks for the recipients in a modify window: the record focused next
        // comes from this call.
        f.w.proc_Init();
        f.w.CTV_SEND_CASH->setFocusedRecord(0);
        f.w.proc_Set_Pay_Target();
        f.w.cxCurrencyEdit1->setValue(5000);
        f.w.cxTextEdit3->setText(QStringLiteral("1234"));
        // Makes sure the first recipient was really taken over. Without this the checks for empty
        // fields below would prove nothing.
        QCOMPARE(f.w.cxTextEdit4->toolTip(), QStringLiteral("W00001"));

        // The second order's list is refused, so the old recipient has to be cleared by proc_Init
        // itself and not as a side effect of new rows coming in.
        setup->server.setReply(kTargets, result("-9", "없음"));
        f.w.CTE_ORD_NO->setText(QStringLiteral("24050600000999"));
        f.w.proc_Init();
        QCOMPARE(QStringList({f.w.cxTextEdit4->text(), f.w.cxTextEdit4->toolTip(), f.w.cxTextEdit3->text()}),
                 QStringList({"", "", ""}));
        QCOMPARE(f.w.cxCurrencyEdit1->value(), 0);
        QCOMPARE(f.w.cxTextEdit4_Tag, 0);
        QCOMPARE(f.w.CTV_SEND_CASH->recordCount(), 0);
        testing_support::messages().clear();
        f.w.cxButton29->click();
        QCOMPARE(testing_support::messages().texts(), QStringList{"받을자를 선택하세요"});
        QVERIFY(sent().isEmpty());
        // The PIN takes digits only.
        QVERIFY(f.w.cxTextEdit3->validator());
        // "│" separates the fields of the request, so inside a PIN it would shift every field
        // behind it. Invalid, and not Intermediate, is what keeps a character from being typed at
        // all. The loop variable is a copy because validate takes its text by non-const reference.
        for (QString pin : {QStringLiteral("12│3"), QStringLiteral("12a")}) {
            int at = 0;
            QCOMPARE(f.w.cxTextEdit3->validator()->validate(pin, at), QValidator::Invalid);
        }
    }

    // The first failing check is told, the focus goes where to act and
    // nothing is sent. The user may send 50000 - 30000 - 10000 = 10000.
    void checks_data()
    {
        // The rows also fix the order of the checks. With nothing filled in the recipient is asked
        // for first, then the amount; with a blank PIN and 20000 typed the PIN is asked for before
        // the limit is looked at. The limit itself may be used up: 10000 goes out and 10001 is
        // refused.
        QTest::addColumn<QString>("recipient");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("pin");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focused");
        QTest::newRow("no recipient") << "" << "0" << "" << "받을자를 선택하세요" << "";
        QTest::newRow("blank recipient") << "  " << "1000" << "1234" << "받을자를 선택하세요" << "";
        QTest::newRow("amount 0") << "W00001" << "0" << "" << "송금액을 입력하세요" << "cxCurrencyEdit1";
        QTest::newRow("amount -5") << "W00001" << "-5" << "1234" << "송금액을 입력하세요" << "cxCurrencyEdit1";
        QTest::newRow("blank PIN") << "W00001" << "20000" << " " << "PIN번호를 입력하세요" << "cxTextEdit3";
        QTest::newRow("over") << "W00001" << "10001" << "1234" << "송금가능액을 초과했습니다." << "cxCurrencyEdit1";
        QTest::newRow("all of it") << "W00001" << "10000" << "1234" << "송금했습니다." << "";
    }
    void checks()
    {
        QFETCH(QString, recipient);
        QFETCH(QString, amount);
        QFETCH(QString, pin);
        QFETCH(QString, message);
        QFETCH(QString, focused);
        PayForm f(amount, pin);
        // Only the tooltip is replaced while the name 김배송 stays in the field, so the check has to
        // look at the recipient's number and not at the name shown.
        f.w.cxTextEdit4->setToolTip(recipient);
        // Balances as the store left them: the refusal for the limit renews them.
        f.w.cxCurrencyEdit3->setValue(99999);
        // focusWidget gives a widget only for an active window. The focus is then put on the send
        // button, so each field named in a row has to receive it from the failing check.
        QApplication::setActiveWindow(&f.w);
        f.w.cxButton29->setFocus();
        f.w.cxButton29->click();
        QCOMPARE(testing_support::messages().texts(), QStringList{message});
        QCOMPARE(sent().size(), message == QStringLiteral("송금했습니다.") ? 1 : 0);
        if (!focused.isEmpty())
            QTRY_COMPARE(QApplication::focusWidget()->objectName(), focused);
        // 10001 is refused although the field shows 99999, so the limit is worked out from the
        // user's balances and not from the field. That refusal then corrects the field to 10000;
        // the other outcomes leave it alone.
        QCOMPARE(f.w.cxCurrencyEdit3->value(), message.startsWith(QStringLiteral("송금가능액")) ? 10000 : 99999);
    }

    // The sender is a kind and a number: a branch user sends 2 with the branch, a head office user
    // 1 with the head office. A user of kind 3000 sends both fields empty, but the separator
    // between them stays so that the later fields keep their places.
    void sentFields_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("sender");
        QTest::newRow("branch") << "5000" << "2│B000001";
        QTest::newRow("head office") << "7000" << "1│H0001";
        QTest::newRow("store") << "3000" << "│";
    }
    void sentFields()
    {
        QFETCH(QString, kind);
        QFETCH(QString, sender);
        setPayUser(kind);
        // The blank in front of the PIN is sent as typed. A PIN of blanks only is refused, but one
        // with digits is not trimmed.
        PayForm f(QStringLiteral("1000"), QStringLiteral(" 1234"));
        QCOMPARE(f.w.func_Send_Pay(), 1);
        // The order of the fields is fixed: PIN, sender kind and number, recipient kind and
        // number, 1005, amount, order number, each closed by the separator. The server reads them
        // by position, so none may be left out or moved.
        QCOMPARE(sent(), QStringList{" 1234│" + sender + "│4│W00001│1005│1000│" + kOrdNo + "│"});
        const QStringList calls = setup->server.requestFields(kSend, QStringLiteral("CALLTYPE"));
        QCOMPARE(calls, QStringList{"ADM1"});
    }

    // func_Send_Pay gives 1 only for a transfer the server confirmed. Outcome 3, the last row,
    // means there is no connection to send over.
    void replies_data()
    {
        QTest::addColumn<int>("outcome"); // 0 done, 1 refused, 2 no reply
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("logged");
        QTest::newRow("done") << 0 << 1 << "송금했습니다." << "";
        QTest::newRow("refused") << 1 << 0 << "실패했습니다.\nPIN번호가 일치하지 않습니다." << "";
        // This row and the next write the same line to the log but tell the user different things:
        // here the request went out and its result is unknown, there it never left.
        QTest::newRow("no reply") << 2 << 0 << kSendUnknown << "CS01_21_V01 ERR[NO RESULT]";
        QTest::newRow("not sent") << 3 << 0 << "인터넷 연결이 원활하지 정보 요청에 실패했습니다."
                                  << "CS01_21_V01 ERR[NO RESULT]";
    }
    void replies()
    {
        QFETCH(int, outcome);
        QFETCH(int, result);
        QFETCH(QString, message);
        QFETCH(QString, logged);
        if (outcome == 1) {
            // The column variable named result hides the helper of that name in this function, so
            // the helper is called with "::".
            setup->server.setReply(kSend, ::result("-1", "PIN번호가 일치하지 않습니다."));
        } else if (outcome == 2) {
            FakeReply broken = ::result("1");
            // The server gets the transfer but breaks off in the middle of its answer, so from the
            // form's side the money may or may not have moved.
            broken.fault = FakeReply::Fault::CloseMidFrame;
            setup->server.setReply(kSend, broken);
        } else if (outcome == 3) {
            // The connection is gone and the server takes no new one.
            setup->server.setRefuseConnections(true);
            gTcpClient->Disconnect();
            gbConnected = false;
        }
        PayForm f;
        QCOMPARE(f.w.func_Send_Pay(), result);
        QCOMPARE(testing_support::messages().texts(), QStringList{message});
        if (!logged.isEmpty())
            QVERIFY(channel_testing::dailyLog().contains(logged));
        // Only a transfer whose outcome is unknown loads the recipients again.
        QCOMPARE(setup->server.requestCodes().count(kTargets), outcome == 2 ? 1 : 0);
        // The server counts one transfer for every outcome but the last, so a refusal or a broken
        // reply must not lead to an automatic second try.
        QCOMPARE(setup->server.requestCodes().count(kSend), outcome == 3 ? 0 : 1);
        // A transfer that never went out keeps the PIN.
        QCOMPARE(f.w.cxTextEdit3->text().isEmpty(), outcome == 2);
    }

    // A transfer whose reply is lost after it went out may have moved the
    // money: told as unknown in a box that stays, the PIN asked again, the
    // balances and the recipients read again; a second press sends nothing
    // until the PIN is typed.
    void lostReplyIsToldUnknownAndAsksThePin_data() { channel_testing::addLostAfterSendRows(); }
    // Runs once for each way of losing the reply that addLostAfterSendRows lists. In each of them
    // the request has already left, which is what makes a blind repeat dangerous: it could pay the
    // rider twice.
    void lostReplyIsToldUnknownAndAsksThePin()
    {
        QFETCH(QString, fault);
        // The cap of 1000 ms keeps a reply that never comes from holding the test up for the
        // normal waiting time.
        const testing_support::ScopedHook readTimeout(giReadTimeoutCapMs, 1000);
        // Messages are set to close by themselves after 1500 ms. The autoCloseMs of 0 checked
        // further down then shows that this one message ignores the setting and waits for the
        // user.
        const testing_support::ScopedHook closing(gUserSet.MsgClose, 1);
        const testing_support::ScopedHook closeAfter(gUserSet.MsgTime, 1500);
        replyTargets(channel_testing::columnObjectRows({{"4", "W00001", "김배송", "01030000001", "1"}}));
        setup->server.setReply(kSend, channel_testing::lostReply(fault));
        // The server did the transfer: 50000 -> 49000 of which 9000 may still be sent.
        setup->server.setReply(kCash, reply(QString::fromUtf8(
                                          QJsonDocument(channel_testing::replyPage(
                                                            "1", QString(),
                                                            channel_testing::columnObjectRows(
                                                                {{"49000", "", "", "9000", "", "", ""}})))
                                              .toJson(QJsonDocument::Compact))));
        PayForm f;
        // Shows the balances from before the transfer, so that the fall from 10000 to 9000 below
        // is seen to come from the new reading.
        f.w.proc_Set_Pay_Balances();
        QCOMPARE(f.w.cxCurrencyEdit3->value(), 10000);
        f.w.cxButton29->click();
        QCOMPARE(testing_support::messages().texts(), QStringList{kSendUnknown});
        QCOMPARE(testing_support::messages().shown.last().autoCloseMs, 0);
        QCOMPARE(f.w.cxTextEdit3->text(), QString());
        // Usable is now 49000 - 10000 outstanding = 39000, and sendable, less the deposit of
        // 30000, is 9000, the figure the reply carries as well. Both are 1000 lower, the amount of
        // the transfer.
        QCOMPARE(f.w.cxCurrencyEdit2->value(), 39000);
        QCOMPARE(f.w.cxCurrencyEdit3->value(), 9000);
        // The whole list of requests is compared, order included: one transfer, then the balances,
        // then the recipients. A second kSend here would mean the form had repeated the transfer
        // by itself.
        QCOMPARE(setup->server.requestCodes(), QStringList({kSend, kCash, kTargets}));
        QCOMPARE(f.w.CTV_SEND_CASH->recordCount(), 1);
        // The recipient and the amount stay; the press without the PIN sends nothing.
        testing_support::messages().clear();
        QCOMPARE(f.w.cxTextEdit4->toolTip(), QStringLiteral("W00001"));
        QCOMPARE(f.w.cxCurrencyEdit1->value(), 1000);
        // The button becomes usable again only after a moment, so the test waits for it; a click
        // on a disabled button would do nothing and the PIN check would never be reached.
        QTRY_VERIFY(f.w.cxButton29->isEnabled());
        f.w.cxButton29->click();
        QCOMPARE(testing_support::messages().texts(), QStringList{"PIN번호를 입력하세요"});
        QCOMPARE(sent().size(), 1);
        // The PIN typed again: a deliberate second transfer goes.
        setup->server.setReply(kSend, result("1"));
        f.w.cxTextEdit3->setText(QStringLiteral("1234"));
        QTRY_VERIFY(f.w.cxButton29->isEnabled());
        f.w.cxButton29->click();
        QCOMPARE(sent().size(), 2);
    }

    // A second click while the server holds the reply is swallowed.
    void twoClicksSendOnce()
    {
        // The stall holds back the very first frame for 300 ms, which keeps the first click
        // waiting for its reply long enough for the second to arrive.
        FakeReply slow = result("1");
        slow.fault = FakeReply::Fault::Stall;
        slow.stallMs = 300;
        slow.faultFrame = 0;
        setup->server.setReply(kSend, slow);
        PayForm f;
        // The extra click is queued before the direct one. It is therefore delivered while the
        // first click is still inside its handler waiting for the server, the one moment when a
        // second transfer could slip out.
        testing_support::queueClick(f.w.cxButton29);
        f.w.cxButton29->click();
        QTRY_VERIFY(f.w.cxButton29->isEnabled());
        // Gives a late second transfer time to reach the server before the count is taken; without
        // the pause it could be missed.
        QTest::qWait(50);
        QCOMPARE(sent().size(), 1);
        QCOMPARE(testing_support::messages().texts(), QStringList{"송금했습니다."});
    }

    // The PIN reaches the server but no log, from the intake's page and from
    // the settlement's transfer alike, whatever the reply.
    void pinStaysOutOfLogs_data()
    {
        // Two flags give four cases: from which window the transfer is sent, and whether the
        // server answers. The unanswered cases matter because a failed request writes its own
        // lines to the log.
        QTest::addColumn<bool>("intake");
        QTest::addColumn<bool>("answered");
        QTest::newRow("intake refused") << true << true;
        QTest::newRow("intake no reply") << true << false;
        QTest::newRow("settlement refused") << false << true;
        QTest::newRow("settlement no reply") << false << false;
    }
    void pinStaysOutOfLogs()
    {
        QFETCH(bool, intake);
        QFETCH(bool, answered);
        // With request logging off the PIN would be missing from the logs for the wrong reason.
        QVERIFY(gbReqLog);
        // A number that is in none of the other values this test sets, so amounts or recipient
        // numbers cannot be mistaken for it in the logs.
        const QString pin = QStringLiteral("739154");
        FakeReply fixture = result("-1", "PIN 오류");
        if (!answered)
            fixture.fault = FakeReply::Fault::CloseMidFrame;
        setup->server.setReply(kSend, fixture);
        if (intake) {
            PayForm f(QStringLiteral("1000"), pin);
            f.w.cxButton29->click();
        } else {
            // The settlement's window sends the same request code through its own fields and
            // button, so both paths can be judged by the same checks below.
            TFRM_CALC_PAYSEND popup;
            popup.proc_Prepare(QStringLiteral("2"), QString(), QStringLiteral("김배송"), QStringLiteral("4"),
                               QStringLiteral("W00001"));
            popup.edtPaySendPinNo->setText(pin);
            popup.edtPaySendSendAmt->setText(QStringLiteral("1000"));
            popup.btnPaySend->click();
        }
        QCOMPARE(sent().size(), 1);
        // The PIN is the first field of the request, and it has to arrive in full: hiding it
        // applies to the logs alone.
        QVERIFY(sent().first().startsWith(pin));
        const QString logs = channel_testing::allLogs();
        // The request's code must be in the logs, which shows that the transfer was written down
        // at all. Only then does the missing PIN mean that it was left out. On failure the whole
        // log is printed.
        QVERIFY2(logs.contains(kSend), qPrintable(logs));
        QVERIFY2(!logs.contains(pin), qPrintable(logs));
    }
};

// The user's five phrases are kept in gUserSet.Msg1 to Msg5, written to the settings file under
// User, and offered in the menu PPM_USER_MSG and in a panel of edits. Choosing one puts it between
// two ★ in front of the text in CM_ETC. The tests run on a settings file of their own, so init and
// cleanup swap gIni.
class TestIntakePhrases : public QObject
{
    Q_OBJECT
    IniFile *ini = nullptr;
    // The settings file that was in use before, put back by cleanup.
    IniFile *savedIni = nullptr;

    // Looks for the phrase in the action's data and not in its text, because a menu reads "&" in a
    // text as a shortcut mark. Gives null when no item carries the phrase, so the caller has to
    // check.
    static QAction *item(TFRM_ACCEPT &w, const QString &phrase)
    {
        for (QAction *a : w.PPM_USER_MSG->actions())
            if (a->data().toString() == phrase)
                return a;
        return nullptr;
    }
    // value gives an empty string past the end of the list, so a short list clears the remaining
    // phrases and an empty one clears all five.
    static void setPhrases(const QStringList &p)
    {
        gUserSet.Msg1 = p.value(0);
        gUserSet.Msg2 = p.value(1);
        gUserSet.Msg3 = p.value(2);
        gUserSet.Msg4 = p.value(3);
        gUserSet.Msg5 = p.value(4);
    }

private slots:
    void init()
    {
        savedIni = gIni;
        ini = new IniFile(testing_support::programDir() + QStringLiteral("phrases.ini"));
        gIni = ini;
        setPhrases({});
    }
    void cleanup()
    {
        // The global is turned back before the test's own file object is deleted, so gIni never
        // points at freed memory. The file on disk goes after the object that uses it.
        gIni = savedIni;
        delete ini;
        QFile::remove(testing_support::programDir() + QStringLiteral("phrases.ini"));
        setPhrases({});
    }

    void phraseGoesInFrontEachTime()
    {
        TFRM_ACCEPT w;
        w.show();
        w.CM_ETC->setPlainText(QStringLiteral("문앞"));
        QAction *call = item(w, QStringLiteral("전화주세요"));
        QVERIFY(call);
        call->trigger();
        call->trigger();
        // The second phrase goes in front of the first and not behind it, each with its own pair
        // of ★, and the text that was there stays at the end. The cursor is left behind
        // everything, ready for typing on.
        QCOMPARE(w.CM_ETC->toPlainText(), QStringLiteral("★전화주세요★★전화주세요★문앞"));
        QCOMPARE(w.CM_ETC->textCursor().position(), w.CM_ETC->toPlainText().size());
    }

    // The separator does not simply follow the items: a phrase of a single blank still shows its
    // item but leaves the separator hidden, while a real phrase in second place shows both.
    void emptyPhrasesHide_data()
    {
        QTest::addColumn<QStringList>("phrases");
        QTest::addColumn<QList<bool>>("itemsShown");
        QTest::addColumn<bool>("separatorShown");
        QTest::newRow("none") << QStringList() << QList<bool>{false, false, false, false, false} << false;
        QTest::newRow("second") << QStringList{"", "a&b"} << QList<bool>{false, true, false, false, false} << true;
        QTest::newRow("blank") << QStringList{" "} << QList<bool>{true, false, false, false, false} << false;
    }
    void emptyPhrasesHide()
    {
        QFETCH(QStringList, phrases);
        QFETCH(QList<bool>, itemsShown);
        QFETCH(bool, separatorShown);
        setPhrases(phrases);
        TFRM_ACCEPT w;
        // popup returns at once, unlike exec, and lets the menu bring its items up to date as it
        // opens. The visibility is read while it is open.
        w.PPM_USER_MSG->popup(QPoint(0, 0));
        QList<bool> shownItems;
        for (QAction *a : w.userMsgItems)
            shownItems << a->isVisible();
        w.PPM_USER_MSG->hide();
        QCOMPARE(shownItems, itemsShown);
        QCOMPARE(w.MenuItem4->isVisible(), separatorShown);
        if (phrases.size() > 1) {
            // The phrase as kept, "&" included.
            w.CM_ETC->clear();
            w.userMsgItems.at(1)->trigger();
            QCOMPARE(w.CM_ETC->toPlainText(), QStringLiteral("★a&b★"));
        }
    }

    void panelSavesAndAddsPhrases()
    {
        setPhrases({QStringLiteral("하나"), QString(), QStringLiteral("셋")});
        TFRM_ACCEPT w;
        // isVisible is true only when the parents are visible too, so the window is shown and its
        // page chosen before the panel is looked at.
        w.show();
        w.cxPageControl1->setCurrentIndex(2);
        w.MenuItem5->trigger();
        QVERIFY(w.pnlUserMsg->isVisible());
        QCOMPARE(w.CTE_USER_MSG.at(0)->text(), QStringLiteral("하나"));
        QCOMPARE(w.CTE_USER_MSG.at(2)->text(), QStringLiteral("셋"));
        w.CTE_USER_MSG.at(1)->setText(QStringLiteral("둘 "));
        w.CTE_USER_MSG.at(4)->setText(QStringLiteral("다섯"));
        w.cxButton20->click();
        QVERIFY(w.pnlUserMsg->isVisible());
        const QStringList expected{"하나", "둘 ", "셋", "", "다섯"};
        // A second IniFile on the same path reads what really reached the disk, not what the
        // form's own object may still hold.
        IniFile reread(ini->FileName());
        for (int i = 0; i < 5; ++i)
            QCOMPARE(reread.ReadString(QStringLiteral("User"), QStringLiteral("Msg%1").arg(i + 1), QStringLiteral("-")),
                     expected.at(i).trimmed());
        QCOMPARE(gUserSet.Msg2, QStringLiteral("둘 "));
        // A label adds its edit's phrase and closes the panel.
        w.CM_ETC->setPlainText(QStringLiteral("메모"));
        // The fifth label takes the text now in the fifth edit, so a phrase just typed can be used
        // straight from the panel.
        w.userMsgLabels.at(4)->click();
        QCOMPARE(w.CM_ETC->toPlainText(), QStringLiteral("★다섯★메모"));
        QVERIFY(w.pnlUserMsg->isHidden());
    }
};

// ApplicationEvents1_Tag decides who gets the wheel: at 1 the form moves the list or the board by
// its own steps, at 0 Qt scrolls as usual. The tests send wheel events straight to a viewport and
// read the scroll bar afterwards.
class TestIntakeWheel : public QObject
{
    Q_OBJECT

    static void turn(QWidget *target, int delta) { turn(target, QPoint(0, delta)); }
    // The turn is given as an angle, where Qt counts 120 for one notch and a negative value
    // scrolls down. The pixel distance is left empty, as with an ordinary mouse wheel. The
    // position is the middle of the target, so it lies inside it.
    static void turn(QWidget *target, QPoint delta)
    {
        const QPointF at(target->width() / 2.0, target->height() / 2.0);
        QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), delta, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &wheel);
    }
    // Filling between beginUpdate and endUpdate treats the many new rows as one change to the
    // grid. The rows exist only to give the scroll bar some length.
    static void fill(GridView *grid, int rows)
    {
        GridModel *m = grid->gridModel();
        m->beginUpdate();
        for (int i = 0; i < rows; ++i)
            m->setValue(m->appendRecord(), 0, QStringLiteral("행%1").arg(i));
        m->endUpdate();
    }

private slots:
    void init() { oneStore(); }

    // Over the place names: one row per notch while the form redirects the
    // wheel, Qt's own steps otherwise and over other lists.
    void listsMoveOneRowPerNotch_data()
    {
        // Parts of a notch are added up: two turns of -60 make one row, a single one makes none,
        // and -60 followed by 60 cancels out. A sideways turn moves nothing.
        QTest::addColumn<int>("tag");
        QTest::addColumn<bool>("placeNames");
        QTest::addColumn<QList<QPoint>>("turns");
        QTest::addColumn<int>("rows");
        // The usual step is asked from Qt, since it is a system setting and not the same number
        // everywhere.
        const int usual = QApplication::wheelScrollLines();
        const auto v = [](int delta) { return QPoint(0, delta); };
        QTest::newRow("down") << 1 << true << QList<QPoint>{v(-120)} << 1;
        QTest::newRow("two notches") << 1 << true << QList<QPoint>{v(-240)} << 2;
        QTest::newRow("up") << 1 << true << QList<QPoint>{v(120)} << -1;
        QTest::newRow("two half notches") << 1 << true << QList<QPoint>{v(-60), v(-60)} << 1;
        QTest::newRow("half a notch") << 1 << true << QList<QPoint>{v(-60)} << 0;
        QTest::newRow("half down, half up") << 1 << true << QList<QPoint>{v(-60), v(60)} << 0;
        QTest::newRow("sideways") << 1 << true << QList<QPoint>{QPoint(-120, 0)} << 0;
        QTest::newRow("not redirected") << 0 << true << QList<QPoint>{v(-120)} << usual;
        QTest::newRow("another list") << 1 << false << QList<QPoint>{v(-120)} << usual;
    }
    void listsMoveOneRowPerNotch()
    {
        QFETCH(int, tag);
        QFETCH(bool, placeNames);
        QFETCH(QList<QPoint>, turns);
        QFETCH(int, rows);
        TFRM_ACCEPT w;
        w.resize(1400, 900);
        w.show();
        // The list sits inside nested page controls, and each of them has to show the right page
        // before the list is laid out and its scroll bar gets a range.
        w.cxPageControl1->setCurrentIndex(w.kAddrPage);
        w.cxPageControl2->setCurrentIndex(2);
        w.cxPageControl4->setCurrentIndex(0);
        GridView *grid = placeNames ? w.CTV_ADDR_WORD : w.CTV_ADDR_DONG;
        fill(grid, 200);
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QScrollBar *bar = grid->verticalScrollBar();
        // Starting at 10 leaves room in both directions; from 0 the upward case could not move and
        // would look like a fault.
        bar->setValue(10);
        // Set last, so nothing the page changes above may do to the tag can affect the case.
        w.ApplicationEvents1_Tag = tag;
        for (const QPoint &delta : turns)
            turn(grid->viewport(), delta);
        QCOMPARE(bar->value() - 10, rows);
    }

    void boardAndOptionsFollowThePanel()
    {
        TFRM_ACCEPT w;
        w.resize(1400, 900);
        w.show();
        w.cxPageControl1->setCurrentIndex(w.kMenuPage);
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // A board 5000 high cannot fit the window, which gives the scroll box a way to go.
        w.CGB_GOODS->resize(400, 5000);
        QScrollBar *board = w.cxScrollBox1->verticalScrollBar();
        w.ApplicationEvents1_Tag = 1;
        turn(w.cxScrollBox1->viewport(), -120);
        // One notch moves the board by one single step of its scroll bar.
        QCOMPARE(board->value(), board->singleStep());
        // With the option panel open the wheel moves its additional goods.
        fill(w.CTV_ADD_GOODS, 100);
        w.PNL_OPTION->show();
        // The option list starts at 5 and must end at 6, one row for the notch, although the event
        // is sent to the board. The board has to stay where the first turn left it, so the wheel
        // moves one of the two and never both.
        w.CTV_ADD_GOODS->verticalScrollBar()->setValue(5);
        turn(w.cxScrollBox1->viewport(), -120);
        QCOMPARE(w.CTV_ADD_GOODS->verticalScrollBar()->value(), 6);
        QCOMPARE(board->value(), board->singleStep());
        // Pointing at the goods groups gives the wheel back.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(w.CTV_GOODS_GRP, &enter);
        QCOMPARE(w.ApplicationEvents1_Tag, 0);
    }
};

// Turning to the menu page either builds the menu board or leaves it alone, depending on
// gUserSet.MenuPopup and on cxPageControl1_Tag. The tests tell the two apart by the form's counter
// boardBuilds.
class TestIntakePageChange : public QObject
{
    Q_OBJECT
private slots:
    void init() { goodsStore(); }
    // These two settings are globals shared with the other classes, so they go back to "N" after
    // each row.
    void cleanup()
    {
        gUserSet.MenuPopup = QStringLiteral("N");
        gUserSet.VKeyboard = QStringLiteral("N");
    }

    // The board is built only with the popup setting at N and the page tag at 0. A tag of 1 marks
    // a page change made by the form itself, which must not build it. The notice panel stays up in
    // exactly the cases without a build.
    void menuPageByTheSetting_data()
    {
        QTest::addColumn<QString>("popup");
        QTest::addColumn<int>("pageTag");
        QTest::addColumn<bool>("boardBuilt");
        QTest::addColumn<bool>("noticeShown");
        QTest::newRow("board") << "N" << 0 << true << false;
        QTest::newRow("picker") << "Y" << 0 << false << true;
        QTest::newRow("changed by the form") << "N" << 1 << false << true;
    }
    void menuPageByTheSetting()
    {
        QFETCH(QString, popup);
        QFETCH(int, pageTag);
        QFETCH(bool, boardBuilt);
        QFETCH(bool, noticeShown);
        gUserSet.MenuPopup = popup;
        gUserSet.VKeyboard = QStringLiteral("Y");
        TFRM_ACCEPT w;
        w.CTE_ST_NO->setText(QStringLiteral("S000001"));
        w.proc_Set_Store_Data();
        w.show();
        // Both panels are opened first, so that it can be seen which of them the page change
        // closes.
        w.pnlAlarmPopup->show();
        w.pnl_Cu_Old_Addr->show();
        w.cxPageControl1_Tag = pageTag;
        // Setting the store may already have built the board, so only the growth of the counter
        // from this point on is judged.
        const int builds = w.boardBuilds;
        w.cxPageControl1->setCurrentIndex(w.kMenuPage);
        QCOMPARE(w.boardBuilds > builds, boardBuilt);
        QCOMPARE(w.pnlAlarmPopup->isVisible(), noticeShown);
        // The old-address panel follows a different rule from the notice: any page change by the
        // user closes it, with the picker too, and only a change by the form leaves it open.
        QCOMPARE(!w.pnl_Cu_Old_Addr->isHidden(), pageTag == 1);
        // Back from the picker the board lists the store's groups again.
        if (boardBuilt)
            QVERIFY(w.CTV_GOODS_GRP->recordCount() > 0);
    }
};

class TestIntakeSmallHandlers : public QObject
{
    Q_OBJECT
private slots:
    void init() { oneStore(); }

    // One window goes through all the small handlers in turn, and each step starts from what the
    // step before left behind, so a new one is best added at the end.
    void handlers()
    {
        TFRM_ACCEPT w;
        w.show();
        w.cxPageControl1->setCurrentIndex(2);
        // The pay kind that is down stays down when clicked again.
        w.cxButton23->click();
        QVERIFY(w.cxButton23->isChecked());
        w.cxButton27->click();
        // Only one pay kind may be down, so pressing the third button has to release the first.
        QCOMPARE(QList<bool>({w.cxButton23->isChecked(), w.cxButton25->isChecked(), w.cxButton27->isChecked()}),
                 QList<bool>({false, false, true}));
        // The fee caption opens the fee detail only when there is one.
        QTest::mouseClick(w.cxLabel4, Qt::LeftButton);
        QVERIFY(w.CGB_DVRY_CHARGE->isHidden());
        // The fee detail counts as present as soon as this text is filled; the same click did
        // nothing while it was empty.
        w.CMM_DVRY_CHARGE->setPlainText(QStringLiteral("기본 3000"));
        QTest::mouseClick(w.cxLabel4, Qt::LeftButton);
        QVERIFY(!w.CGB_DVRY_CHARGE->isHidden());
        // A double click on the building-name caption clears the place, not the address line.
        w.CTE_ADDR1->setText(QStringLiteral("서울 중구 세종대로 110"));
        w.CTE_ADDR_NAME->setText(QStringLiteral("시청"));
        w.CTE_CU_MAP_X->setText(QStringLiteral("126.97"));
        w.CM_ADDR_DETAIL->setPlainText(QStringLiteral("3층"));
        w.CLB_DIS->setText(QStringLiteral("1.2km"));
        // The distance belongs to the place and goes back to "0.000km" instead of an empty text,
        // while the address line is the one value that survives.
        QTest::mouseDClick(w.cxLabel8, Qt::LeftButton);
        QCOMPARE(QStringList({w.CTE_ADDR_NAME->text(), w.CTE_CU_MAP_X->text(), w.CM_ADDR_DETAIL->toPlainText(),
                              w.CLB_DIS->text(), w.CTE_ADDR1->text()}),
                 QStringList({"", "", "", "0.000km", "서울 중구 세종대로 110"}));
        // "배차" shows the riders.
        w.cxButton28->click();
        QCOMPARE(w.cxPageControl1->currentIndex(), 7);
        // The delivery-group code column draws its text on two lines like the address lists.
        QVERIFY(dynamic_cast<TwoLineCellDelegate *>(w.CTV_DVRY_TYPE->itemDelegateForColumn(1)));
    }

    // A held button moved over a floating panel's title drags the panel by the mouse's way.
    void panelsDragByTheirTitles_data()
    {
        // The title and the panel are given by object name, so one test body can serve both pairs.
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("panel");
        QTest::newRow("options") << "cxGroupBox21" << "PNL_OPTION";
        QTest::newRow("phrases") << "cxLabel30" << "pnlUserMsg";
    }
    void panelsDragByTheirTitles()
    {
        QFETCH(QString, title);
        QFETCH(QString, panel);
        TFRM_ACCEPT w;
        auto *handle = w.findChild<QWidget *>(title);
        auto *moved = w.findChild<QWidget *>(panel);
        QVERIFY(handle && moved);
        // A known starting place for the sum at the end.
        moved->move(20, 30);
        // The local position is worked out anew for each event, because the title may move along
        // with its panel and the same screen point then lies elsewhere on it. A move event names
        // no button of its own; what counts there is which buttons are held.
        const auto mouse = [handle](QEvent::Type type, QPoint global, Qt::MouseButtons held) {
            QMouseEvent e(type, handle->mapFromGlobal(QPointF(global)), QPointF(global),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
            QApplication::sendEvent(handle, &e);
        };
        mouse(QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton);
        mouse(QEvent::MouseMove, QPoint(107, 95), Qt::LeftButton);
        mouse(QEvent::MouseMove, QPoint(110, 104), Qt::LeftButton);
        // From (100, 100) the mouse ends at (110, 104), a way of 10 and 4, so the panel goes from
        // (20, 30) to (30, 34). The detour over (107, 95) must leave no trace, which catches a
        // drag that adds the same way twice.
        QCOMPARE(moved->pos(), QPoint(30, 34));
        // Without the button held the panel stays.
        mouse(QEvent::MouseButtonRelease, QPoint(110, 104), Qt::NoButton);
        mouse(QEvent::MouseMove, QPoint(150, 150), Qt::NoButton);
        QCOMPARE(moved->pos(), QPoint(30, 34));
    }
};

// One program holds five test classes, so each is registered on its own line. The moc output for
// all of them is included once below, since they are defined in this .cpp and not in a header.
QORVORT_TEST(TestIntakePay)
QORVORT_TEST(TestIntakePhrases)
QORVORT_TEST(TestIntakeWheel)
QORVORT_TEST(TestIntakePageChange)
QORVORT_TEST(TestIntakeSmallHandlers)
#include "tst_intakepay.moc"
