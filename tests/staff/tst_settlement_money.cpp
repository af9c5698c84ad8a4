// The settlement screen's money paths (withdrawal, pay transfer) and its
// receivables and unpaid lists against a fake service server.
#include <QGroupBox>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleHints>
#include <QTabWidget>
#include <QTest>

#include "foundation/Clock.h"
#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "staff/StaffTestKit.h"
#include "staff/CALCULATEU.h"
#include "staff/CALC_PAYSENDU.h"
#include "support/ChannelTestKit.h"
#include "support/FakeServiceServer.h"
#include "support/RealInput.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/DateEdit.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"

// Drives the settlement screen and its transfer popup against a fake server in the same process: a
// test sets the reply for a request code, presses a button, then compares the requests the server
// recorded, the messages the user got and what the screen shows. SettlementTest holds the shared
// steps. start() comes first, because it creates the server and fills the clock and the global
// user data the screen reads; stop() undoes all of that, since those globals outlive a test. The
// same themes return for withdrawals and transfers: money moves once per deliberate press, and a
// lost reply is reported as unknown, neither as done nor as refused.
Q_DECLARE_METATYPE(FakeReply)

using staff_testing::json;
using staff_testing::press;
using testing_support::messages;

namespace {

// The same code selects the reply in setReply() and the recorded requests in sent(). Of the
// transfer targets, only the distributor's group stores use kGroupStoresReq; the other radios
// share kTargetsReq and differ in a field of the request.
const QString kInfoReq = QStringLiteral("CS04_02_V01");
const QString kWithdrawReq = QStringLiteral("CS04_03_V01");
const QString kTargetsReq = QStringLiteral("CS06_02_V01");
const QString kGroupStoresReq = QStringLiteral("CS06_01_V01");
const QString kSendReq = QStringLiteral("CS01_21_V01");
const QString kReceivablesReq = QStringLiteral("CS06_04_V01");
const QString kUnpaidReq = QStringLiteral("CS06_03_V01");
// Expected texts are derived from this day by hand. The lists' default period is today and the six
// days before it, so requestsAndColumns() expects 20260314 to 20260320; a change here has to be
// carried into those strings.
const QDate kToday(2026, 3, 20);
const QString kOutcomeUnknown = QStringLiteral("출금 결과를 확인하지 못했습니다. 잔액을 확인한 뒤 다시 시도하세요.");
const QString kSendUnknown = QStringLiteral("송금 결과를 확인하지 못했습니다. 잔액을 확인한 뒤 다시 시도하세요.");

// Builds a reply that carries rows. Code "1" is a success, so an empty row list means "answered,
// nothing found", which the screen treats differently from noReply(). Passing "0" makes the search
// fail even though rows are present.
QList<FakeFrame> rowsReply(const QList<QStringList> &rows, const QString &code = QStringLiteral("1"))
{
    return FakeServiceServer::pages({json(channel_testing::replyPage(code, QString(), channel_testing::columnObjectRows(rows)))});
}

// Builds a reply of a result code and a message without rows, the form the money requests answer
// with: "1" went through, "-1" was refused with the reason in the message.
QList<FakeFrame> resultReply(const QString &code, const QString &msg)
{
    QJsonObject o{{"OUT_CODE", code}, {"OUT_MSG", msg}};
    return FakeServiceServer::pages({json(o)});
}

// A reply whose connection closes half way: no reply reaches the screen.
FakeReply noReply()
{
    // The frame that gets cut carries the success code, so a client that acted on half a reply
    // would report the payment as done and fail the test.
    FakeReply broken;
    broken.fault = FakeReply::Fault::CloseMidFrame;
    broken.frames = resultReply("1", QString());
    return broken;
}

// Holds the frames back for 300 ms, long enough for a queued second click to be delivered while
// the first request is still waiting. twoPressesMoveMoneyOnce() starts from this reply too and
// then changes the delay or removes the fault.
FakeReply stalled(const QList<FakeFrame> &frames)
{
    FakeReply slow;
    slow.frames = frames;
    slow.fault = FakeReply::Fault::Stall;
    slow.stallMs = 300;
    return slow;
}

// Two clicks on a money button while its request stalls: the second is queued
// behind the first and must reach a button that is still down.
void doubleClick(QPushButton *button)
{
    // The queueing has to come first: click() returns only after the reply was handled, as
    // checksAndRequest() shows by comparing messages right after it. A click made after that line
    // would be a second deliberate press, not one during the request.
    testing_support::queueClick(button);
    button->click();
    QTRY_VERIFY(button->isEnabled());
    // Leaves a little time after the button is enabled again, so that a wrongly sent second
    // request is recorded before the caller counts.
    QTest::qWait(50);
}

// Gives the text the user sees, with the row counted after filtering. gridModel()->value() instead
// takes a record number and gives the stored value: a target's stored status "9" is shown here as
// "캐쉬부족".
QString shown(const GridView *grid, int row, const QString &column)
{
    return grid->model()->index(row, grid->columnIndex(column)).data().toString();
}

// The result keeps the order of the rows on screen and leaves out filtered ones, so one comparison
// checks content, order and filter together.
QStringList shownColumn(const GridView *grid, const QString &column)
{
    QStringList out;
    for (int row = 0; row < grid->rowCountShown(); ++row)
        out << shown(grid, row, column);
    return out;
}

// The panel finds the bank's name through this list: account bank "088" is shown as 신한은행. A code
// that was not added, such as "999" in the tests, makes the withdrawal stop with the message that
// there is no bank information.
void addBank(const QString &code, const QString &name)
{
    TCOM_CODE_LIST bank;
    bank.SY_CODE = QStringLiteral("BT");
    bank.DT_CODE = code;
    bank.DT_NAME = name;
    gComCodeList.append(bank);
}

// The organisation of every test: a distributor's master user.
void setUser(const QString &kind)
{
    gUserInfo.USER_TYPE_CD = kind;
    gUserInfo.USER_CODE = QStringLiteral("B000001");
    gUserInfo.HD = QStringLiteral("H0001");
    gUserInfo.BR = QStringLiteral("B000001");
    gUserInfo.GRP_NAME = QStringLiteral("일총판");
    // The popup's transferable amount is the cash less the deposit: 50000 - 10000 = 40000. The
    // TestPaySend rows with 40000 (accepted) and 40001 (refused) depend on these two values.
    gUserInfo.GRP_CASH = QStringLiteral("50000");
    gUserInfo.CASH_DEPOSIT = QStringLiteral("10000");
    gUserInfo.HDBR_MASTER_YN = true;
}

void clearUser()
{
    gUserInfo.USER_TYPE_CD = QString();
    gUserInfo.USER_CODE = QString();
    gUserInfo.HD = QString();
    gUserInfo.BR = QString();
    gUserInfo.GRP_NAME = QString();
    gUserInfo.GRP_CASH = QString();
    gUserInfo.CASH_DEPOSIT = QString();
    gUserInfo.HDBR_MASTER_YN = false;
    // start() appends the banks for each test, so without this the list would grow by two entries
    // every time.
    gComCodeList.clear();
}

} // namespace

// Base of the classes below: a connected fake server, a fixed day, the banks.
class SettlementTest : public QObject
{
    Q_OBJECT
protected:
    // Owned by this class: null until start() succeeds, deleted and nulled again by stop(). The
    // helpers below use it directly, so they may be called only between the two.
    channel_testing::ServiceSetup *m_setup = nullptr;

    // Returns before the clock and the globals are touched when no service could be connected; the
    // QVERIFY in init() then fails the test. The kind can still be changed afterwards through
    // gUserInfo, as long as that happens before the screen is opened.
    bool start(const QString &kind = QStringLiteral("5000"))
    {
        m_setup = channel_testing::newConnectedService();
        if (!m_setup)
            return false;
        // Has to be set before a screen is built, because the default search period comes from the
        // clock.
        Clock::setFixed(QDateTime(kToday, QTime(12, 0)));
        setUser(kind);
        addBank(QStringLiteral("004"), QStringLiteral("국민은행"));
        addBank(QStringLiteral("088"), QStringLiteral("신한은행"));
        return true;
    }
    void stop()
    {
        // The screen goes before the server it talks to. openPopup() decides by this same global
        // whether a screen is open, so one left over from an earlier test would be used again with
        // old data.
        delete FRM_CALCULATE;
        delete m_setup;
        m_setup = nullptr;
        Clock::reset();
        clearUser();
    }
    // Building the screen already loads the targets of the first radio: targetListsByRadio()
    // focuses a row straight after this call. That is why the user kind and the target reply are
    // set beforehand there. The screen is not shown by this call.
    TFRM_CALCULATE *open()
    {
        FRM_CALCULATE = new TFRM_CALCULATE;
        return FRM_CALCULATE;
    }
    // The VAL texts of the requests recorded under this code since the last clearRequests().
    // Comparing with a list of one entry checks the content and also that it was sent just once;
    // an empty list means nothing was sent.
    QStringList sent(const QString &reqNum) const { return m_setup->server.requestFields(reqNum, "VAL"); }
    // Two stores; the targets of every kind answer the same rows.
    void targetsReply(const QString &cash = QStringLiteral("120000"))
    {
        // The fields the tests rely on are the first (target code), second (name), fifth (cash)
        // and sixth (status). Since both requests answer the same rows, the lists can be told
        // apart only by the request sent and by the kind the screen stores with each row.
        const QList<QStringList> rows{{"S000001", "샘플치킨 본점", "", "일총판", cash, "1"},
                                      {"S000002", "샘플피자 시청점", "", "일총판", "54000", "9"}};
        m_setup->server.setReply(kTargetsReq, rowsReply(rows));
        m_setup->server.setReply(kGroupStoresReq, rowsReply(rows));
    }
    // Opens the popup for the second target and fills what the user types.
    TFRM_CALC_PAYSEND *openPopup(const QString &amount, const QString &pin)
    {
        // Uses the open screen if there is one, so that a test can choose a radio first; otherwise
        // it opens one. Row 1 is S000002, the code expected in the transfer requests.
        TFRM_CALCULATE *screen = FRM_CALCULATE ? FRM_CALCULATE : open();
        screen->cxGridPaySendTarget->setFocusedRow(1);
        screen->btnPaySend->click();
        // Null tells the caller that pressing the button brought up no popup, for example when
        // there is no target or the user may not send.
        if (!FRM_CALC_PAYSEND || !FRM_CALC_PAYSEND->isVisible())
            return nullptr;
        // Filled only after the button was pressed, because each opening puts the amount back to 0
        // and empties the PIN. setText() also lets blanks and letters in, which typing into the
        // PIN field would drop.
        FRM_CALC_PAYSEND->edtPaySendSendAmt->setText(amount);
        FRM_CALC_PAYSEND->edtPaySendPinNo->setText(pin);
        return FRM_CALC_PAYSEND;
    }
};

// Base of the withdrawal classes: the account the panel shows, the panel opened.
class WithdrawalTest : public SettlementTest
{
    Q_OBJECT
protected:
    // Only the fourth to seventh fields vary: withdrawable amount, bank code, account and holder.
    // The first is the total shown in CTE_NOW_CASH1 and is fixed at 3200000000, past the signed
    // 32-bit limit of 2147483647.
    void infoReply(const QString &able, const QString &bank, const QString &account, const QString &holder)
    {
        m_setup->server.setReply(kInfoReq, rowsReply({{"3200000000", "", "", able, bank, account, holder}}));
    }
    // Opens the panel and fills what the user types.
    TFRM_CALCULATE *openPanel(const QString &pin, const QString &amount)
    {
        // Always builds a new screen, unlike openPopup(), so it is meant for one call per test.
        // infoReply() has to come before it, since the click on CBT_WITHDRAWAL loads the account;
        // the two fields are set after the click because opening resets them.
        TFRM_CALCULATE *screen = open();
        screen->CBT_WITHDRAWAL->click();
        screen->CTE_WITHDRAWAL_PINNO->setText(pin);
        screen->CTE_WITHDRAWAL_AMT->setText(amount);
        return screen;
    }
};

// The screen stays unshown in these tests except for the one that queues a click. Panel visibility
// is therefore asked with isVisibleTo(screen), which tells whether the panel would be seen if the
// screen were; isVisible() would be false throughout.
class TestWithdrawal : public WithdrawalTest
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(start()); }
    void cleanup() { stop(); }

    void checksAndRequest_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("pin");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("able");
        QTest::addColumn<QString>("bank");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("holder");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("val"); // empty: nothing sent
        const QString noAmount = QStringLiteral("출금액을 입력하여 주세요!");
        // Every field of VAL ends with the separator, the last one too. The order is PIN, amount,
        // bank, account, holder, sender kind (2 for user kind 5000, 1 for 7000), user code and a
        // "0". The rows below write out the part up to the kind and add this tail.
        const QString tail = gsSep + "B000001" + gsSep + "0" + gsSep;
        const QString sentOk = QStringLiteral("성공했습니다.");
        QTest::newRow("empty amount") << "5000" << "1234" << "" << "50000" << "088" << "110" << "김" << noAmount << "";
        QTest::newRow("zero") << "5000" << "1234" << "0" << "50000" << "088" << "110" << "김" << noAmount << "";
        QTest::newRow("negative") << "5000" << "1234" << "-5" << "50000" << "088" << "110" << "김" << noAmount << "";
        QTest::newRow("fraction") << "5000" << "1234" << "1.5" << "50000" << "088" << "110" << "김" << noAmount << "";
        // The typed amount may hold digits only: "10,000" counts as no amount here, while the
        // transfer popup takes the same text and sends 10000.
        QTest::newRow("separator") << "5000" << "1234" << "10,000" << "50000" << "088" << "110" << "김" << noAmount << "";
        // Breaks several checks at once: blank PIN, amount 0, nothing withdrawable and no bank.
        // Only the PIN message may appear, which fixes that the PIN is checked first.
        QTest::newRow("no PIN first") << "5000" << " " << "0" << "0" << "" << "" << "" << "PIN NO를 입력해주세요" << "";
        // Blanks around the PIN, amount, account and holder must not reach the server: " 110-12 "
        // goes out as "110-12", with the hyphen inside kept.
        QTest::newRow("plain digits, trimmed")
            << "5000" << " 1234 " << " 10000 " << "50000" << "088" << " 110-12 " << " 김총판 " << sentOk
            << "1234" + gsSep + "10000" + gsSep + "088" + gsSep + "110-12" + gsSep + "김총판" + gsSep + "2" + tail;
        QTest::newRow("nothing withdrawable") << "5000" << "1234" << "100" << "0" << "088" << "110" << "김"
                                              << "출금가능 금액이 없습니다." << "";
        // A withdrawable amount that cannot be read as a number counts as 0, so the withdrawal is
        // refused rather than left unchecked.
        QTest::newRow("withdrawable not a number") << "5000" << "1234" << "100" << "없음" << "088" << "110" << "김"
                                                   << "출금가능 금액이 없습니다." << "";
        // The limit itself is allowed, and the withdrawable amount may come with a separator:
        // "50,000" is read as 50000, equal to the amount asked for. The next row asks for 50001
        // and is refused.
        QTest::newRow("all of it") << "5000" << "1234" << "50000" << "50,000" << "004" << "110" << "김" << sentOk
                                   << "1234" + gsSep + "50000" + gsSep + "004" + gsSep + "110" + gsSep + "김" + gsSep
                                          + "2" + tail;
        QTest::newRow("one won more") << "5000" << "1234" << "50001" << "50000" << "088" << "110" << "김"
                                      << "출금금액이 출금가능금액보다 큽니다." << "";
        QTest::newRow("bank not listed") << "5000" << "1234" << "100" << "50000" << "999" << "110" << "김"
                                         << "출금은행정보가 없습니다." << "";
        QTest::newRow("blank account") << "5000" << "1234" << "100" << "50000" << "088" << "   " << "김"
                                       << "출금계좌정보가 없습니다." << "";
        QTest::newRow("blank holder") << "5000" << "1234" << "100" << "50000" << "088" << "110" << "   "
                                      << "출금계좌의 예금주정보가 없습니다." << "";
        // 3000000000 does not fit a signed 32-bit integer, so this row fails if the amount or the
        // limit passes through one. It is also the row with sender kind 1.
        QTest::newRow("past 32 bits, head office")
            << "7000" << "1234" << "3000000000" << "3200000000" << "088" << "110" << "김" << sentOk
            << "1234" + gsSep + "3000000000" + gsSep + "088" + gsSep + "110" + gsSep + "김" + gsSep + "1" + tail;
        // A user who is neither a distributor nor a head office gets no message and sends nothing;
        // the press has no effect and the panel stays open.
        QTest::newRow("other kind") << "3000" << "1234" << "100" << "50000" << "088" << "110" << "김" << "" << "";
    }
    void checksAndRequest()
    {
        QFETCH(QString, kind);
        QFETCH(QString, pin);
        QFETCH(QString, amount);
        QFETCH(QString, able);
        QFETCH(QString, bank);
        QFETCH(QString, account);
        QFETCH(QString, holder);
        QFETCH(QString, message);
        QFETCH(QString, val);
        // Replaces the kind given by start(). This has to happen before openPanel(), as opening
        // the panel and sending both depend on it.
        gUserInfo.USER_TYPE_CD = kind;
        infoReply(able, bank, account, holder);
        m_setup->server.setReply(kWithdrawReq, resultReply("1", QString()));
        TFRM_CALCULATE *screen = openPanel(pin, amount);
        QVERIFY(screen->CGB_WITHDRAWAL->isVisibleTo(screen));
        QCOMPARE(screen->CTE_NOW_CASH2->text(), able);
        screen->CBT_PAY_WITHDRAWAL->click();
        QCOMPARE(messages().texts(), message.isEmpty() ? QStringList() : QStringList{message});
        // An empty val stands for "refused on the screen". It decides both this comparison and the
        // next one: nothing sent, panel still open.
        QCOMPARE(sent(kWithdrawReq), val.isEmpty() ? QStringList() : QStringList{val});
        // Only a withdrawal that went through closes the panel.
        QCOMPARE(screen->CGB_WITHDRAWAL->isVisibleTo(screen), val.isEmpty());
    }

    void refusedKeepsPanelAndUnansweredIsTold()
    {
        infoReply("50000", "088", "110", "김");
        m_setup->server.setReply(kWithdrawReq, resultReply("-1", "PIN 오류"));
        TFRM_CALCULATE *screen = openPanel("9999", "100");
        press(screen->CBT_PAY_WITHDRAWAL);
        QCOMPARE(messages().texts(), QStringList{"-1\nPIN 오류"});
        QVERIFY(screen->CGB_WITHDRAWAL->isVisibleTo(screen));
        // The refusal is logged without the PIN, the account and its holder.
        const QString log = channel_testing::dailyLog();
        QVERIFY(log.contains(kWithdrawReq + " (hidden):PIN 오류"));
        QVERIFY(!log.contains("9999"));
        messages().clear();
        // The panel still holds the PIN and amount from the refused attempt, so the next press
        // sends again without any typing. Only the reply changes, from a refusal to none at all.
        m_setup->server.setReply(kWithdrawReq, noReply());
        press(screen->CBT_PAY_WITHDRAWAL);
        QCOMPARE(messages().texts(), QStringList{kOutcomeUnknown});
        QVERIFY(screen->CGB_WITHDRAWAL->isVisibleTo(screen));
    }

    // A withdrawal whose outcome is unknown may have taken the money: the
    // balance is read again and shown, the PIN asked for again, so that a
    // second press cannot send the same withdrawal blindly.
    void unknownOutcomeReadsTheBalanceAndAsksThePin_data()
    {
        // A FakeReply can be stored in a test table and fetched again because of the
        // Q_DECLARE_METATYPE at the top.
        QTest::addColumn<FakeReply>("reply");
        QTest::newRow("connection closed mid-reply") << noReply();
        FakeReply noCode;
        // This reply arrives whole but says neither yes nor no. Without OUT_CODE it must count as
        // unknown, like a lost one, and not as a refusal, after which the user could simply try
        // again.
        noCode.frames = FakeServiceServer::pages({json(QJsonObject{{"OUT_MSG", "?"}})});
        QTest::newRow("reply without a result code") << noCode;
    }
    void unknownOutcomeReadsTheBalanceAndAsksThePin()
    {
        QFETCH(FakeReply, reply);
        // Information boxes close by themselves; this one must stay.
        const testing_support::ScopedHook closing(gUserSet.MsgClose, 1);
        // With automatic closing on and a delay of 1500 ms, the check for autoCloseMs 0 below
        // shows that this box is exempt. With closing switched off, the check would tell nothing
        // about it.
        const testing_support::ScopedHook closeAfter(gUserSet.MsgTime, 1500);
        infoReply("50000", "088", "110", "김");
        m_setup->server.setReply(kWithdrawReq, reply);
        TFRM_CALCULATE *screen = openPanel("1234", "100");
        // The money did go.
        infoReply("49900", "088", "110", "김");
        m_setup->server.clearRequests();
        press(screen->CBT_PAY_WITHDRAWAL);
        const QStringList codes = m_setup->server.requestCodes();
        // The lost reply must not lead to the request being sent again by itself: one press, one
        // withdrawal.
        QCOMPARE(codes.count(kWithdrawReq), 1);
        // lastIndexOf() gives -1 if the balance was not read again, and the line above guarantees
        // an index of at least 0 for the withdrawal. The comparison thus fails both for a missing
        // and for a too early reading.
        QVERIFY2(codes.lastIndexOf(kInfoReq) > codes.indexOf(kWithdrawReq), qPrintable(codes.join(' ')));
        QCOMPARE(screen->CTE_NOW_CASH2->text(), QStringLiteral("49900"));
        QCOMPARE(screen->CTE_WITHDRAWAL_PINNO->text(), QString());
        QCOMPARE(messages().texts(), QStringList{kOutcomeUnknown});
        QCOMPARE(messages().shown.last().autoCloseMs, 0);
        QVERIFY(screen->CGB_WITHDRAWAL->isVisibleTo(screen));
        // Pressed again with an amount but without the PIN: nothing is sent.
        messages().clear();
        // Filled in again so that the PIN is the only thing missing. The recorded requests are not
        // cleared in between, so the count of 1 below is still the first press.
        screen->CTE_WITHDRAWAL_AMT->setText(QStringLiteral("100"));
        press(screen->CBT_PAY_WITHDRAWAL);
        QCOMPARE(sent(kWithdrawReq).size(), 1);
        QCOMPARE(messages().texts(), QStringList{"PIN NO를 입력해주세요"});
    }

    // Walks one screen through a chain of openings, each starting from the state the last one
    // left, so the order of the steps matters: loaded, opened again, answered without a row,
    // loaded again, no answer, refused.
    void openingLoadsAndResets()
    {
        infoReply("50000", "088", "110-12", "김총판");
        TFRM_CALCULATE *screen = openPanel("1234", "777");
        QCOMPARE(sent(kInfoReq), QStringList{"5000" + gsSep + "B000001" + gsSep});
        QCOMPARE(screen->CTE_NOW_CASH1->text(), QStringLiteral("3200000000"));
        QCOMPARE(screen->CICB_BANK->description(), QStringLiteral("신한은행"));
        QCOMPARE(screen->CTE_ACCOUNT_OWNER->text(), QStringLiteral("김총판"));
        // Every opening starts from an amount of 0 and no PIN.
        screen->CBT_WITHDRAWAL->click();
        QCOMPARE(screen->CTE_WITHDRAWAL_AMT->text(), QStringLiteral("0"));
        QCOMPARE(screen->CTE_WITHDRAWAL_PINNO->text(), QString());
        // The PIN takes digits only, at most 15.
        screen->CTE_WITHDRAWAL_PINNO->setFocus();
        // Sent key by key because setText() would go past the filter. The text holds 19 digits;
        // letter, hyphen and point are dropped and the first 15 digits remain.
        QTest::keyClicks(screen->CTE_WITHDRAWAL_PINNO, "12a-3.4567890123456789");
        QCOMPARE(screen->CTE_WITHDRAWAL_PINNO->text(), QStringLiteral("123456789012345"));
        // An answer without a row hides the panel; no answer leaves it as it is.
        m_setup->server.setReply(kInfoReq, rowsReply({}));
        screen->CBT_WITHDRAWAL->click();
        QVERIFY(!screen->CGB_WITHDRAWAL->isVisibleTo(screen));
        infoReply("50000", "088", "110-12", "김총판");
        screen->CBT_WITHDRAWAL->click();
        QVERIFY(screen->CGB_WITHDRAWAL->isVisibleTo(screen));
        m_setup->server.setReply(kInfoReq, noReply());
        // Serves as a marker: a successful opening sets the amount to 0, so a 5 that is still
        // there shows that neither the lost answer nor the refusal below reset the panel.
        screen->CTE_WITHDRAWAL_AMT->setText(QStringLiteral("5"));
        screen->CBT_WITHDRAWAL->click();
        QCOMPARE(messages().texts(), QStringList{gLanText[43]});
        QVERIFY(screen->CGB_WITHDRAWAL->isVisibleTo(screen));
        QCOMPARE(screen->CTE_WITHDRAWAL_AMT->text(), QStringLiteral("5"));
        // A refusal is shown and changes nothing.
        m_setup->server.setReply(kInfoReq, resultReply("-9", "점검중"));
        screen->CBT_WITHDRAWAL->click();
        QCOMPARE(messages().texts().last(), QStringLiteral("-9:점검중"));
        QCOMPARE(screen->CTE_WITHDRAWAL_AMT->text(), QStringLiteral("5"));
        QVERIFY(channel_testing::dailyLog().contains(kInfoReq + " is Fail -9:점검중"));
    }

    void secondClickWhileSendingSendsNothing()
    {
        infoReply("50000", "088", "110", "김");
        // The reply is a refusal on purpose. A success would close the panel, and a second click
        // could then fail to send merely because its button was gone.
        m_setup->server.setReply(kWithdrawReq, stalled(resultReply("-1", "PIN 오류")));
        TFRM_CALCULATE *screen = openPanel("1234", "100");
        // Shown, so that the queued click lands on the button.
        screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(screen));
        doubleClick(screen->CBT_PAY_WITHDRAWAL);
        QCOMPARE(sent(kWithdrawReq).size(), 1);
    }
};

// The popup belongs to the screen. It does not exist until the transfer button is pressed with a
// target focused, cancelling only hides it, so the same object is used on the next opening, and it
// goes when the screen is deleted. Because init() sets the target rows before any screen is built,
// the first list is already filled when a test opens one.
class TestPaySend : public SettlementTest
{
    Q_OBJECT


private slots:
    void init()
    {
        QVERIFY(start());
        targetsReply();
    }
    void cleanup()
    {
        stop();
        // The screen frees its popup.
        QVERIFY(!FRM_CALC_PAYSEND);
    }

    // The third field of the request is the target kind: 1 head offices, 2 distributors, 3 stores,
    // 4 riders. Group stores go through a request of their own that carries only the user code,
    // yet their rows are stored as kind 3. The radios shift between users: the third means group
    // stores for a distributor and riders for a head office.
    void targetListsByRadio_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("radio");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("val");
        QTest::addColumn<QString>("rowKind");
        const QString hdbr = "H0001" + gsSep + "B000001" + gsSep;
        QTest::newRow("distributor: head offices") << "5000" << 0 << kTargetsReq << hdbr + "1" + gsSep << "1";
        QTest::newRow("distributor: stores") << "5000" << 1 << kTargetsReq << hdbr + "3" + gsSep << "3";
        QTest::newRow("distributor: group stores") << "5000" << 2 << kGroupStoresReq << "B000001" + gsSep << "3";
        QTest::newRow("distributor: riders") << "5000" << 3 << kTargetsReq << hdbr + "4" + gsSep << "4";
        QTest::newRow("head office: distributors") << "7000" << 0 << kTargetsReq << hdbr + "2" + gsSep << "2";
        QTest::newRow("head office: stores") << "7000" << 1 << kTargetsReq << hdbr + "3" + gsSep << "3";
        QTest::newRow("head office: riders") << "7000" << 2 << kTargetsReq << hdbr + "4" + gsSep << "4";
    }
    void targetListsByRadio()
    {
        QFETCH(QString, kind);
        QFETCH(int, radio);
        QFETCH(QString, request);
        QFETCH(QString, val);
        QFETCH(QString, rowKind);
        gUserInfo.USER_TYPE_CD = kind;
        TFRM_CALCULATE *screen = open();
        QRadioButton *radios[] = {screen->radPaySendTarget1, screen->radPaySendTarget2, screen->radPaySendTarget3,
                                  screen->radPaySendTarget4};
        QVERIFY(radios[0]->isChecked());
        QCOMPARE(!radios[3]->isHidden(), kind == QLatin1String("5000"));
        // A focused target goes with the list it came from.
        screen->cxGridPaySendTarget->setFocusedRow(1);
        // Without the reset checked below, a transfer could combine a target code from the old
        // list with the kind of the new one.
        QCOMPARE(screen->FSPS_SELECT_TARGET_CODE, QStringLiteral("S000002"));
        m_setup->server.clearRequests();
        // The first radio is already checked when the screen opens. click() still emits clicked()
        // then, though nothing toggles, and the rows for radio 0 expect exactly one reload from
        // it.
        radios[radio]->click();
        QVERIFY(screen->FSPS_SELECT_TARGET_CODE.isEmpty());
        QVERIFY(screen->edtPaySendTargetNM->text().isEmpty());
        QCOMPARE(m_setup->server.requestCodes(), QStringList{request});
        QCOMPARE(sent(request), QStringList{val});
        const GridView *grid = screen->cxGridPaySendTarget;
        QCOMPARE(grid->recordCount(), 2);
        // The reply rows are the same for each radio and carry no kind, so this value has to come
        // from the radio that was chosen. It is what a transfer later names as the target's kind.
        QCOMPARE(grid->gridModel()->value(1, "GPS_TARGET_TYPE").toString(), rowKind);
        QCOMPARE(shown(grid, 1, "GPS_TARGET_STATUS"), QStringLiteral("캐쉬부족"));
        QCOMPARE(shown(grid, 0, "GPS_TARGET_CASH"), QStringLiteral("120000"));
    }

    void targetSearchAndFocus()
    {
        TFRM_CALCULATE *screen = open();
        screen->CPC_CALCULATE->setCurrentWidget(screen->tsPaySend);
        screen->show();
        const GridView *grid = screen->cxGridPaySendTarget;
        // The blanks around the word must be ignored, or no name would match.
        screen->edtTargetSearchWord->setText(QStringLiteral(" 피자 "));
        screen->btnPaySendSearch->click();
        QCOMPARE(shownColumn(grid, "GPS_TARGET_NM"), QStringList{"샘플피자 시청점"});
        // Rows are counted after filtering: S000002 is the second record but the only row shown,
        // so row 0 has to select it and not S000001.
        screen->cxGridPaySendTarget->setFocusedRow(0);
        QCOMPARE(screen->FSPS_SELECT_TARGET_CODE, QStringLiteral("S000002"));
        QCOMPARE(screen->edtPaySendTargetNM->text(), QStringLiteral("샘플피자 시청점"));
        screen->edtTargetSearchWord->clear();
        QTest::keyClick(screen->edtTargetSearchWord, Qt::Key_Return);
        QCOMPARE(grid->rowCountShown(), 2);
    }

    void popupShowsLoginAmounts()
    {
        gUserInfo.USER_TYPE_CD = QStringLiteral("7000");
        gUserInfo.GRP_CASH = QStringLiteral("3000000000");
        // A deposit that is not a number counts as 0, so the transferable amount equals the whole
        // cash: 3,000,000,000 - 0. The cash is past 32 bits here as well.
        gUserInfo.CASH_DEPOSIT = QStringLiteral("x");
        TFRM_CALC_PAYSEND *popup = openPopup(QStringLiteral("5"), QStringLiteral("1"));
        QVERIFY(popup);
        QCOMPARE(popup->lbGrpNamePaySend->text(), gLanText[20]);
        QCOMPARE(popup->edtPaySendGrpName->text(), QStringLiteral("일총판"));
        QCOMPARE(popup->edtPaySendCash->text(), QStringLiteral("3,000,000,000"));
        QCOMPARE(popup->edtPaySendCashAble->text(), QStringLiteral("3,000,000,000"));
        QCOMPARE(popup->edtPaySendTargetGrpName->text(), QStringLiteral("일총판"));
        QCOMPARE(popup->edtPaySendTargetName->text(), QStringLiteral("샘플피자 시청점"));
        // Shown again: the amount back to 0, no PIN.
        popup->btnPaySendCancel->click();
        QVERIFY(!popup->isVisible());
        FRM_CALCULATE->btnPaySend->click();
        QVERIFY(popup->isVisible());
        QCOMPARE(popup->edtPaySendSendAmt->text(), QStringLiteral("0"));
        QCOMPARE(popup->edtPaySendPinNo->text(), QString());
        QTest::keyClicks(popup->edtPaySendPinNo, "4x3#2");
        QCOMPARE(popup->edtPaySendPinNo->text(), QStringLiteral("432"));
    }

    // With an empty list there is nothing to send to, and the press is ignored without a message
    // and without creating the popup.
    void noTargetNoPopup()
    {
        m_setup->server.setReply(kTargetsReq, rowsReply({}));
        TFRM_CALCULATE *screen = open();
        screen->btnPaySend->click();
        QVERIFY(!FRM_CALC_PAYSEND);
        QVERIFY(messages().texts().isEmpty());
    }

    void checksAndRequest_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("pin");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("val"); // empty: nothing sent
        // The first radio's list: head offices (kind 1) for a distributor, distributors (2) for a head office.
        const auto val = [](const QString &source, const QString &amount) {
            const QString target = source == QLatin1String("2") ? QStringLiteral("1") : QStringLiteral("2");
            // The fields are PIN, sender kind, sender code, target kind, target code, "1005",
            // amount and "0", each followed by the separator. The two kinds are opposite: a
            // distributor sends 2 with target kind 1, a head office 1 with target kind 2.
            return "1234" + gsSep + source + gsSep + "B000001" + gsSep + target + gsSep + "S000002" + gsSep + "1005"
                   + gsSep + amount + gsSep + "0" + gsSep;
        };
        const QString done = QStringLiteral("처리되었습니다");
        const QString none = QStringLiteral("송금금액이 없습니다.");
        const QString notUser = QStringLiteral("페이송금을 사용할 수 없는 사용자입니다.");
        // The separator in the amount and the blanks around the PIN are removed: "10,000" and "
        // 1234 " go out as 10000 and 1234.
        QTest::newRow("distributor, separator") << "5000" << "10,000" << " 1234 " << done << val("2", "10000");
        QTest::newRow("head office, all available") << "7000" << "40000" << "1234" << done << val("1", "40000");
        QTest::newRow("distributor, fourth not 0") << "5001" << "100" << "1234" << notUser << "";
        QTest::newRow("head office, fourth not 0") << "7001" << "100" << "1234" << notUser << "";
        QTest::newRow("over available") << "5000" << "40001" << "1234" << "송금금액이 송금가능금액보다 큽니다." << "";
        // Both the amount and the PIN are missing, and the amount is reported. The popup checks in
        // the opposite order to the withdrawal panel, where the PIN comes first.
        QTest::newRow("zero, before the PIN") << "5000" << "0" << "" << none << "";
        QTest::newRow("negative") << "5000" << "-1" << "1234" << none << "";
        QTest::newRow("fraction") << "5000" << "100.5" << "1234" << none << "";
        QTest::newRow("not a number") << "5000" << "만원" << "1234" << none << "";
        QTest::newRow("no PIN") << "5000" << "100" << "  " << "PIN번호를 입력하세요." << "";
    }
    void checksAndRequest()
    {
        QFETCH(QString, kind);
        QFETCH(QString, amount);
        QFETCH(QString, pin);
        QFETCH(QString, message);
        QFETCH(QString, val);
        gUserInfo.USER_TYPE_CD = kind;
        m_setup->server.setReply(kSendReq, resultReply("1", QString()));
        TFRM_CALC_PAYSEND *popup = openPopup(amount, pin);
        // The popup may be missing for a user who may not send. The message is compared either
        // way, so the refusal may come when the popup is opened or when it is sent.
        if (popup)
            popup->btnPaySend->click();
        QCOMPARE(messages().texts(), QStringList{message});
        QCOMPARE(sent(kSendReq), val.isEmpty() ? QStringList() : QStringList{val});
    }

    void replies_data()
    {
        QTest::addColumn<int>("outcome"); // 0 done, 1 refused, 2 no reply
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("reloaded");
        QTest::addColumn<bool>("popupShown");
        QTest::newRow("done") << 0 << "처리되었습니다" << true << false;
        QTest::newRow("refused") << 1 << "-1:PIN 오류" << false << true;
        QTest::newRow("no reply") << 2 << kSendUnknown << true << true;
    }
    void replies()
    {
        QFETCH(int, outcome);
        QFETCH(QString, message);
        QFETCH(bool, reloaded);
        QFETCH(bool, popupShown);
        if (outcome == 0)
            m_setup->server.setReply(kSendReq, resultReply("1", QString()));
        else if (outcome == 1)
            m_setup->server.setReply(kSendReq, resultReply("-1", "PIN 오류"));
        else
            m_setup->server.setReply(kSendReq, noReply());
        TFRM_CALCULATE *screen = open();
        // The stores' radio is checked: its list is the one loaded again.
        screen->radPaySendTarget2->click();
        TFRM_CALC_PAYSEND *popup = openPopup(QStringLiteral("1000"), QStringLiteral("1234"));
        QVERIFY(popup);
        // Set only after the popup is open, so that 121000 (120000 plus the 1000 sent) can appear
        // in the list only through a reload after the transfer.
        targetsReply(QStringLiteral("121000"));
        m_setup->server.clearRequests();
        popup->btnPaySend->click();
        QCOMPARE(messages().texts(), QStringList{message});
        QCOMPARE(popup->isVisible(), popupShown);
        const QStringList codes = m_setup->server.requestCodes();
        // Without an answer the user's own balance is read again as well.
        QStringList expected{kSendReq};
        if (outcome == 2)
            expected << kInfoReq;
        if (reloaded)
            expected << kTargetsReq;
        // Compares the whole sequence, so an additional request or another order fails too.
        // Without a reply it is transfer, own balance, targets; after a refusal the transfer
        // stands alone.
        QCOMPARE(codes, expected);
        // After a reload no row is focused: no target either; otherwise it stays.
        QCOMPARE(FRM_CALCULATE->FSPS_SELECT_TARGET_CODE, reloaded ? QString() : QStringLiteral("S000002"));
        QCOMPARE(FRM_CALCULATE->edtPaySendTargetNM->text(), reloaded ? QString() : QStringLiteral("샘플피자 시청점"));
        if (reloaded) {
            // section() counts from 0, so this is the third field, the target kind: in H0001,
            // B000001, 3 it is "3", the stores radio chosen above. A reload that fell back to the
            // first radio would send "1".
            QCOMPARE(sent(kTargetsReq).first().section(gsSep, 2, 2), QStringLiteral("3"));
            QCOMPARE(shown(FRM_CALCULATE->cxGridPaySendTarget, 0, "GPS_TARGET_CASH"), QStringLiteral("121000"));
        }
        const QString log = channel_testing::dailyLog();
        // A refusal and a missing reply leave different lines in the log; this check and the next
        // make sure that each appears in its own case only.
        QCOMPARE(log.contains("btnPaySendClick Result Fail - -1:PIN 오류"), outcome == 1);
        QCOMPARE(log.contains(kSendReq + " ERR[NO RESULT]"), outcome == 2);
    }

    // A transfer whose reply is lost after it went out may have moved the
    // money: told as unknown in a box that stays, the PIN asked again, the
    // balances and the targets read again; a second press without the PIN
    // sends nothing.
    void lostReplyIsToldUnknownAndAsksThePin_data() { channel_testing::addLostAfterSendRows(); }
    void lostReplyIsToldUnknownAndAsksThePin()
    {
        QFETCH(QString, fault);
        // Lowers the longest wait for a reply to one second, so that a fault which leaves the
        // client waiting does not hold up the test.
        const testing_support::ScopedHook readTimeout(giReadTimeoutCapMs, 1000);
        const testing_support::ScopedHook closing(gUserSet.MsgClose, 1);
        const testing_support::ScopedHook closeAfter(gUserSet.MsgTime, 1500);
        m_setup->server.setReply(kSendReq, channel_testing::lostReply(fault));
        TFRM_CALCULATE *screen = open();
        screen->radPaySendTarget2->click();
        TFRM_CALC_PAYSEND *popup = openPopup(QStringLiteral("1000"), QStringLiteral("1234"));
        QVERIFY(popup);
        QCOMPARE(popup->edtPaySendCash->text(), QStringLiteral("50,000"));
        // The server did the transfer: the balances show it.
        m_setup->server.setReply(kInfoReq, rowsReply({{"49000", "", "", "39000", "088", "110", "김"}}));
        targetsReply(QStringLiteral("121000"));
        m_setup->server.clearRequests();
        popup->btnPaySend->click();
        QCOMPARE(messages().texts(), QStringList{kSendUnknown});
        QCOMPARE(messages().shown.last().autoCloseMs, 0);
        QVERIFY(popup->isVisible());
        QCOMPARE(popup->edtPaySendPinNo->text(), QString());
        QCOMPARE(popup->edtPaySendCash->text(), QStringLiteral("49,000"));
        QCOMPARE(popup->edtPaySendCashAble->text(), QStringLiteral("39,000"));
        QCOMPARE(m_setup->server.requestCodes(), QStringList({kSendReq, kInfoReq, kTargetsReq}));
        QCOMPARE(shown(screen->cxGridPaySendTarget, 0, "GPS_TARGET_CASH"), QStringLiteral("121000"));
        // Pressed again with the amount still there: refused until a PIN is typed.
        messages().clear();
        QCOMPARE(popup->edtPaySendSendAmt->text(), QStringLiteral("1000"));
        // The button may stay disabled for a while after a request, and click() does nothing on a
        // disabled button. Without waiting, the missing message would look like a failed PIN
        // check.
        QTRY_VERIFY(popup->btnPaySend->isEnabled());
        popup->btnPaySend->click();
        QCOMPARE(messages().texts(), QStringList{"PIN번호를 입력하세요."});
        QCOMPARE(sent(kSendReq).size(), 1);
        // The PIN typed again: a deliberate second transfer goes.
        messages().clear();
        m_setup->server.setReply(kSendReq, resultReply("1", QString()));
        popup->edtPaySendPinNo->setText(QStringLiteral("1234"));
        QTRY_VERIFY(popup->btnPaySend->isEnabled());
        popup->btnPaySend->click();
        QCOMPARE(sent(kSendReq).size(), 2);
    }

    void secondClickWhileSendingSendsNothing()
    {
        // Refused for the same reason as in the withdrawal test: the popup stays up, so a second
        // transfer could really have been sent.
        m_setup->server.setReply(kSendReq, stalled(resultReply("-1", "PIN 오류")));
        TFRM_CALC_PAYSEND *popup = openPopup(QStringLiteral("1000"), QStringLiteral("1234"));
        QVERIFY(popup);
        doubleClick(popup->btnPaySend);
        QCOMPARE(sent(kSendReq).size(), 1);
    }
};

// Receivables and unpaid amounts are two TOstdSide objects with the same controls, so each test
// takes the side as a parameter. What differs is the request code, the column prefixes (GMS_ and
// MST_ against GMJ_ and MJT_), the number of party kinds and where the target name stands in a
// row.
class TestOutstandingLists : public SettlementTest
{
    Q_OBJECT

    // Rows of either side; the columns that differ are filled for both.
    // C_1 date, C_2 party kind, C_3 target, C_4 amount, C_5 memo, C_6 state,
    // C_7 settled at, C_8 kind name (receivables) or target name (unpaid), C_9 target name.
    static QStringList row(const QString &target, const QString &name, const QString &amount, const QString &state,
                           bool receivables)
    {
        // On the unpaid side C_9 holds a text that must not show as the name.
        return {"1",   "2026-03-19", "4", target, amount, "메모", state, "", receivables ? "관리비" : name,
                receivables ? name : QStringLiteral("C9-") + name};
    }
    // Takes the request code from the side itself, so a reply cannot end up on the other list by
    // mistake.
    void reply(const TOstdSide &side, const QList<QStringList> &rows)
    {
        m_setup->server.setReply(side.ReqNum, rowsReply(rows));
    }
    // Moving the focus from code is not a click, so the signal the screen reacts to is emitted by
    // hand. Row 0 is "전체", the real targets start at 1.
    static void choose(TOstdSide &side, int targetRow)
    {
        side.Targets->setFocusedRow(targetRow);
        emit side.Targets->clicked(side.Targets->model()->index(targetRow, 0));
    }

private slots:
    void init() { QVERIFY(start()); }
    void cleanup() { stop(); }

    void period_data()
    {
        QTest::addColumn<bool>("receivables");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("message");
        // The limit is one day short of the same day a month earlier. With today at 2026-03-20, a
        // start on 02-20 is refused and one on 02-21 is accepted.
        for (bool receivables : {true, false}) {
            const char *side = receivables ? "receivables: " : "unpaid: ";
            QTest::addRow("%sone month", side) << receivables << kToday.addMonths(-1) << kToday
                                               << "검색기간은 시작일로부터 최대 1개월입니다.";
            QTest::addRow("%sa day less", side) << receivables << kToday.addMonths(-1).addDays(1) << kToday << "";
            QTest::addRow("%sstart after end", side) << receivables << kToday << kToday.addDays(-1)
                                                     << "시작일이 클 수 없습니다.";
        }
    }
    void period()
    {
        QFETCH(bool, receivables);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, message);
        TFRM_CALCULATE *screen = open();
        TOstdSide &side = receivables ? screen->FMiSu : screen->FMiJi;
        reply(side, {row("S1", "가게", "10", "0", receivables)});
        // A first search with the default period puts one row in the list. An accepted period then
        // makes two requests, while a refused one leaves it at one and must keep this row.
        side.Search->click();
        side.From->setDate(from);
        side.To->setDate(to);
        side.Search->click();
        QCOMPARE(messages().texts(), message.isEmpty() ? QStringList() : QStringList{message});
        // A refused period changes nothing.
        QCOMPARE(sent(side.ReqNum).size(), message.isEmpty() ? 2 : 1);
        QCOMPARE(side.List->recordCount(), 1);
    }

    // The fields are party kind, user code, first day, last day and state, and receivables send
    // one more, empty field. The state is 0 for not settled, 1 for settled and 9 for all, which is
    // not the order of the radios.
    void requestsAndColumns_data()
    {
        QTest::addColumn<bool>("receivables");
        QTest::addColumn<int>("state"); // radio: 0 all, 1 not settled, 2 settled
        QTest::addColumn<QString>("val");
        QTest::addColumn<QString>("secondColumn");
        QTest::newRow("receivables, not settled") << true << 1
            << "3" + gsSep + "B000001" + gsSep + "20260314" + gsSep + "20260320" + gsSep + "0" + gsSep + gsSep << "관리비";
        QTest::newRow("receivables, all") << true << 0
            << "3" + gsSep + "B000001" + gsSep + "20260314" + gsSep + "20260320" + gsSep + "9" + gsSep + gsSep << "관리비";
        QTest::newRow("unpaid, settled") << false << 2
            << "3" + gsSep + "B000001" + gsSep + "20260314" + gsSep + "20260320" + gsSep + "1" + gsSep << "배송원";
    }
    void requestsAndColumns()
    {
        QFETCH(bool, receivables);
        QFETCH(int, state);
        QFETCH(QString, val);
        QFETCH(QString, secondColumn);
        TFRM_CALCULATE *screen = open();
        TOstdSide &side = receivables ? screen->FMiSu : screen->FMiJi;
        QCOMPARE(side.Kind->itemCount(), receivables ? 2 : 4);
        QRadioButton *states[] = {side.StateAll, side.StateNo, side.StateYes};
        QVERIFY(side.StateNo->isChecked());
        states[state]->click();
        // The three amounts cover the display: 2200000000 is past 32 bits and gets separators, "x"
        // is shown as 0, and -5 keeps its sign. For the third row's state, "7", no text is
        // checked, which is why only two states are compared below.
        reply(side, {row("S1", "가게", "2200000000", "0", receivables), row("S1", "가게", "x", "1", receivables),
                     row("S2", "나가게", "-5", "7", receivables)});
        side.Search->click();
        QCOMPARE(sent(side.ReqNum), QStringList{val});
        const QString p = receivables ? QStringLiteral("GMS_") : QStringLiteral("GMJ_");
        const auto col = [&p](const char *name) { return p + QLatin1String(name); };
        const GridView *list = side.List;
        QCOMPARE(shownColumn(list, col(receivables ? "YA_CASH" : "CASH")),
                 QStringList({"2,200,000,000", "0", "-5"}));
        QCOMPARE(shownColumn(list, col("AJ_STATUS")).mid(0, 2), QStringList({"미처리", "처리완료"}));
        // The same column position comes from different sources: receivables show the name sent in
        // C_8, unpaid amounts turn the party kind "4" of C_2 into "배송원".
        QCOMPARE(shown(list, 0, col(receivables ? "CASH_TYPE_NAME" : "GRP_TYPE")), secondColumn);
        QCOMPARE(shown(list, 0, col("PUT_DATE")), QStringLiteral("2026-03-19"));
    }

    void targetsAndChoice_data()
    {
        QTest::addColumn<bool>("receivables");
        QTest::newRow("receivables") << true;
        QTest::newRow("unpaid") << false;
    }
    void targetsAndChoice()
    {
        QFETCH(bool, receivables);
        TFRM_CALCULATE *screen = open();
        TOstdSide &side = receivables ? screen->FMiSu : screen->FMiJi;
        // Shown as the user sees it (every control named).
        screen->CPC_CALCULATE->setCurrentWidget(screen->tsCashOstd);
        screen->cxPageControl1->setCurrentIndex(receivables ? 0 : 1);
        screen->show();
        const char *codeColumn = receivables ? "GMS_GRP_CODE" : "GMJ_GRP_CODE";
        const char *nameColumn = receivables ? "MST_GRP_NAME" : "MJT_GRP_NAME";
        reply(side, {row("S2", "둘째가게", "1", "0", receivables), row("S1", "첫가게", "2", "0", receivables),
                     row("S2", "둘째가게", "3", "0", receivables)});
        side.Search->click();
        // Distinct targets in the order they first occur, after "전체".
        QCOMPARE(shownColumn(side.Targets, nameColumn), QStringList({"전체", "둘째가게", "첫가게"}));
        // The targets are 전체, 둘째가게, 첫가게, so row 2 is S1. The choice filters the rows already
        // loaded and also fills the name field.
        choose(side, 2);
        QCOMPARE(side.TargetNm->text(), QStringLiteral("첫가게"));
        QCOMPARE(shownColumn(side.List, codeColumn), QStringList{"S1"});
        // The choice holds across searches until "전체".
        side.Search->click();
        QCOMPARE(shownColumn(side.List, codeColumn), QStringList{"S1"});
        choose(side, 0);
        QCOMPARE(side.List->rowCountShown(), 3);
        // The name search keeps targets whose name holds the text.
        side.TargetSearch->setText(QStringLiteral("둘째"));
        // "전체" is filtered like any other name and disappears during a name search; clearing the
        // text and pressing Return brings all three rows back.
        side.TargetSearchButton->click();
        QCOMPARE(shownColumn(side.Targets, nameColumn), QStringList{"둘째가게"});
        side.TargetSearch->clear();
        QTest::keyClick(side.TargetSearch, Qt::Key_Return);
        QCOMPARE(side.Targets->rowCountShown(), 3);
        // A failed search leaves an empty list and only "전체", and says so.
        m_setup->server.setReply(side.ReqNum, rowsReply({row("S1", "첫가게", "2", "0", receivables)}, "0"));
        side.Search->click();
        QCOMPARE(side.List->recordCount(), 0);
        QCOMPARE(shownColumn(side.Targets, nameColumn), QStringList{"전체"});
        // The reply above carries a row along with code "0". The row must not be listed, since the
        // code alone decides whether the search succeeded.
        QVERIFY(channel_testing::dailyLog().contains(side.ReqNum + " is Fail 0:bad"));
        QCOMPARE(messages().texts(), QStringList{"실패했습니다.\r\nbad"});
    }

    // A search whose reply is unreadable or lost after a good one: no row or
    // target of the earlier period stays, and the failure is told rather
    // than an empty list read as nothing outstanding.
    void failedSearchLeavesNoEarlierRow_data()
    {
        QTest::addColumn<bool>("receivables");
        QTest::addColumn<QString>("fault");
        for (const bool receivables : {true, false}) {
            const char *side = receivables ? "미수금" : "미지불";
            QTest::addRow("%s, unreadable reply", side) << receivables << "unreadable";
            QTest::addRow("%s, connection reset", side) << receivables << "reset";
        }
    }
    void failedSearchLeavesNoEarlierRow()
    {
        QFETCH(bool, receivables);
        QFETCH(QString, fault);
        // 메세지 자동닫기 on: an information box would close by itself.
        const testing_support::ScopedHook closing(gUserSet.MsgClose, 1);
        const testing_support::ScopedHook closeAfter(gUserSet.MsgTime, 1500);
        TFRM_CALCULATE *screen = open();
        TOstdSide &side = receivables ? screen->FMiSu : screen->FMiJi;
        reply(side, {row("S1", "첫가게", "2", "0", receivables), row("S2", "둘째가게", "3", "0", receivables)});
        side.Search->click();
        QCOMPARE(side.List->recordCount(), 2);
        QVERIFY(messages().texts().isEmpty());
        m_setup->server.setReply(side.ReqNum, channel_testing::lostReply(fault));
        // Moves to 02-28 through 03-06, a valid period that does not overlap the default one. Rows
        // still listed after the failure would then be shown under a period they do not belong to.
        side.From->setDate(kToday.addDays(-20));
        side.To->setDate(kToday.addDays(-14));
        side.Search->click();
        QCOMPARE(side.List->recordCount(), 0);
        const char *nameColumn = receivables ? "MST_GRP_NAME" : "MJT_GRP_NAME";
        QCOMPARE(shownColumn(side.Targets, nameColumn), QStringList{"전체"});
        QCOMPARE(messages().texts(), QStringList{gLanText[43]});
        // Where it stays until read: the emptied list alone reads as a period without rows.
        QCOMPARE(messages().shown.constLast().kind, QStringLiteral("E"));
        QCOMPARE(messages().shown.constLast().autoCloseMs, 0);
    }
};

// Real presses on a real display while the server holds the withdrawal.
class TestWithdrawalRealInput : public WithdrawalTest
{
    Q_OBJECT

private slots:
    // The skip stands before start(), so no server is set up where real input is not available.
    void init() { QORVORT_SKIP_WITHOUT_REAL_INPUT(); QVERIFY(start()); }
    void cleanup() { stop(); }

    void twoPressesMoveMoneyOnce_data()
    {
        // "출금" of the withdrawal panel or "송금" of the pay-transfer popup.
        QTest::addColumn<QString>("control");
        // When held is set, the server keeps the first reply back while the second press comes.
        // gapMs is the time between the presses, and withdrawals is the number of requests
        // expected, for transfers as well.
        QTest::addColumn<bool>("held");
        QTest::addColumn<bool>("busyWindowManager");
        QTest::addColumn<int>("gapMs");
        QTest::addColumn<int>("withdrawals");
        QTest::addColumn<bool>("secondByKey");
        const QString withdraw = QStringLiteral("출금");
        const QString pay = QStringLiteral("송금");
        QTest::newRow("held, 150 ms") << withdraw << true << false << 150 << 1 << false;
        QTest::newRow("held, 150 ms, a busy window manager") << withdraw << true << true << 150 << 1 << false;
        // The reply may be there before the second press, so disabling the button during the
        // request is not enough: a press within the double-click time has to be ignored even when
        // nothing is running any more.
        QTest::newRow("answered at once, 120 ms") << withdraw << false << false << 120 << 1 << false;
        QTest::newRow("answered at once, 2 s") << withdraw << false << false << 2000 << 2 << false;
        QTest::newRow("answered at once, Space 2 s after the click") << withdraw << false << false << 2000 << 2 << true;
        QTest::newRow("송금, answered at once, 120 ms") << pay << false << false << 120 << 1 << false;
        QTest::newRow("송금, answered at once, 2 s") << pay << false << false << 2000 << 2 << false;
    }
    // Two presses on "출금" or "송금": one withdrawal or transfer when they are
    // a double click, whether the server holds the first (also when the window
    // manager hands the second press on only after it) or answers it at once;
    // refused, the panel or popup stays under the pointer with what was typed
    // for the second press, which sends again when it comes well after the
    // first, by the mouse or the keyboard.
    void twoPressesMoveMoneyOnce()
    {
        QFETCH(QString, control);
        QFETCH(bool, held);
        QFETCH(bool, busyWindowManager);
        QFETCH(int, gapMs);
        QFETCH(int, withdrawals);
        QFETCH(bool, secondByKey);
        const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        // The rows assume the platform's double-click time: a single request needs a gap below it,
        // two need a gap of more than twice that. At 400 ms, 120 and 150 are inside and 2000 is
        // beyond 800; at 1000 ms the 2000 rows would stop here instead of giving a misleading
        // result.
        QVERIFY(withdrawals == 1 ? gapMs < interval : gapMs > 2 * interval);
        const bool paying = control == QLatin1String("송금");
        const QString request = paying ? kSendReq : kWithdrawReq;
        infoReply("50000", "088", "110", "김");
        // Both controls get a refusal, so the panel or popup remains and a second press has
        // something to hit. The delay is then lengthened for the held rows, or the fault removed
        // so that the reply comes at once.
        FakeReply reply = stalled(resultReply("-1", "PIN 오류"));
        if (held)
            reply.stallMs = kRealInputRequestMs;
        else
            reply.fault = FakeReply::Fault::None;
        m_setup->server.setReply(request, reply);
        TFRM_CALCULATE *screen = open();
        testing_support::showOnDisplay(screen);
        QPushButton *withdraw = nullptr;
        // The widget that has to be still visible at the end: the popup itself for a transfer, the
        // panel inside the screen for a withdrawal.
        QWidget *stays = nullptr;
        if (paying) {
            targetsReply();
            TFRM_CALC_PAYSEND *popup = openPopup(QStringLiteral("1000"), QStringLiteral("1234"));
            QVERIFY(popup);
            QVERIFY(QTest::qWaitForWindowExposed(popup));
            withdraw = popup->btnPaySend;
            stays = popup;
        } else {
            screen->CBT_WITHDRAWAL->click();
            screen->CTE_WITHDRAWAL_PINNO->setText(QStringLiteral("9999"));
            screen->CTE_WITHDRAWAL_AMT->setText(QStringLiteral("100"));
            withdraw = screen->CBT_PAY_WITHDRAWAL;
            stays = screen->CGB_WITHDRAWAL;
        }
        // Created once the button is known and before the first press, as it has to be in place
        // when the presses arrive.
        testing_support::BusyWindowManager windowManager(withdraw, busyWindowManager);
        if (held) {
            testing_support::pressTwiceDuringRequest(withdraw, withdraw->rect().center(), kRealInputRequestMs,
                                                     [this] { m_setup->server.releaseHeldReplies(); }, gapMs);
        } else if (secondByKey) {
            // The click leaves the keyboard on the button; a deliberate Space later presses it again.
            testing_support::pressOnce(withdraw, withdraw->rect().center());
            // Space goes to the widget with the keyboard focus and a disabled button ignores it,
            // so both conditions must hold before the waiting time starts.
            QTRY_VERIFY(withdraw->isEnabled() && withdraw->hasFocus());
            QTest::qWait(gapMs);
            testing_support::pressKeys(QStringLiteral("space"));
        } else {
            testing_support::pressTwice(withdraw, withdraw->rect().center(), gapMs);
        }
        windowManager.resume();
        QCOMPARE(m_setup->server.requestCodes().count(request), withdrawals);
        // Expects one refusal message per request sent, so two deliberate presses give the same
        // text twice and an ignored press gives none. The two controls format it differently: a
        // colon after the code for transfers, a line break for withdrawals.
        QCOMPARE(messages().texts(), QStringList(withdrawals, paying ? "-1:PIN 오류" : "-1\nPIN 오류"));
        QVERIFY(stays->isVisible());
    }
};

QORVORT_TEST(TestWithdrawal)
QORVORT_TEST(TestPaySend)
QORVORT_TEST(TestOutstandingLists)
QORVORT_DISPLAY_TEST(TestWithdrawalRealInput)
#include "tst_settlement_money.moc"
