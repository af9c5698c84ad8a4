// The intake window's pay page against tools/devserver: the recipients of a
// saved order, and a transfer that lowers the branch's balance or is refused.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl2.h"
#include "intake/ACCEPTU.h"
#include "support/RecordingPresenter.h"
#include "support/SampleServer.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/GridView.h"
#include "widgets/MoneyEdit.h"

namespace {

// Hands the reply back without looking at it, so a caller checks rows(1) for being empty before it
// reads a row.
TServerReply ask(const QString &reqNum, const QStringList &fields)
{
    TServerReply reply;
    func_SendRecv(gTcpClient, reqNum, QStringLiteral("ADM1"), func_JoinVal(fields), QString(), QString(), 30000,
                  reply);
    return reply;
}

// A delivery order of the sample chicken store, saved as the intake saves it.
QString savedOrder()
{
    // The fields go by position: the list has all 41 entries from the start, and those not set
    // below stay empty.
    QStringList fields(41);
    fields[0] = QStringLiteral("S000001");
    fields[1] = QStringLiteral("sample");
    fields[4] = QStringLiteral("01098765432");
    const TServerReply reply = ask(QStringLiteral("CS01_05_V05"), fields);
    return reply.rows(1).isEmpty() ? QString() : func_RowCol(reply.rows(1).first(), 0);
}

// The sample branch's own balance.
qint64 branchBalance()
{
    const QJsonArray rows = ask(QStringLiteral("CS04_02_V01"), {QStringLiteral("B000001")}).rows(1);
    // -1 marks a missing row, apart from the 0 that toLongLong() gives for text that is no number.
    return rows.isEmpty() ? -1 : func_RowCol(rows.first(), 0).toLongLong();
}

} // namespace

class TestIntakePayDevServer : public testing_support::SampleServerTest
{
    Q_OBJECT

private slots:
    // Qt Test runs init() and cleanup() around each data row, so every recipient starts with a new
    // setup.
    void init()
    {
        if (skippedWithoutServer())
            return;
        QVERIFY(startWithStoreLists());
        gUserInfo.GRP_CASH = QStringLiteral("3200000000");
        gUserInfo.HDBR_MASTER_YN = true;
    }
    void cleanup()
    {
        proc_FreeTcpClient(gTcpClient);
        // These are globals that outlive the test window, so they are put back for whatever runs
        // next.
        gUserInfo.GRP_CASH = QString();
        gUserInfo.HDBR_MASTER_YN = false;
    }

    void recipientsAndTransfer_data()
    {
        QTest::addColumn<QString>("recipient");
        QTest::addColumn<QString>("pin");
        QTest::addColumn<QString>("message");
        QTest::newRow("rider") << "김배송" << "1234" << "송금했습니다.";
        QTest::newRow("wrong PIN") << "김배송" << "9999" << "실패했습니다.\nPIN번호가 일치하지 않습니다.";
        // The PIN is the rider row's good one, so only the recipient can cause this refusal.
        QTest::newRow("customer") << "고객" << "1234" << "실패했습니다.\n송금대상이 없습니다.";
    }
    void recipientsAndTransfer()
    {
        if (skippedWithoutServer())
            return;
        QFETCH(QString, recipient);
        QFETCH(QString, pin);
        QFETCH(QString, message);
        const QString ordNo = savedOrder();
        QVERIFY(!ordNo.isEmpty());
        TFRM_ACCEPT w;
        w.GI_GUBUN = 1;
        // The load takes no arguments, so the window is given its order first.
        w.CTE_ORD_NO->setText(ordNo);
        w.proc_Load_Pay_Targets();
        GridView *grid = w.CTV_SEND_CASH;
        QStringList names;
        for (int r = 0; r < grid->recordCount(); ++r)
            names << grid->model()->index(r, 2).data().toString();
        // The order of the names counts too: the checks below read records 0 and 1 as the store
        // and the rider.
        QCOMPARE(names, QStringList({"샘플치킨 본점", "김배송", "고객"}));
        QCOMPARE(grid->model()->index(0, 4).data().toString(), QStringLiteral("가맹점"));
        QCOMPARE(grid->model()->index(1, 1).data().toString(), QStringLiteral("수주"));

        // Read after the order is saved, so that only the transfer lies between the two balances.
        const qint64 before = branchBalance();
        // The names were gathered in record order, so a name's index is its record: "고객" gives 2.
        grid->setFocusedRecord(int(names.indexOf(recipient)));
        w.proc_Set_Pay_Target();
        w.cxCurrencyEdit1->setValue(1000);
        w.cxTextEdit3->setText(pin);
        w.show();
        w.cxButton29->click();
        // click() runs its slots before it returns, so nothing is waited for; the whole list is
        // compared, so a second message fails too.
        QCOMPARE(testing_support::messages().texts(), QStringList{message});
        const bool done = message == QStringLiteral("송금했습니다.");
        // From 50000, say, the rider's row must leave 49000 and both refused rows 50000.
        QCOMPARE(branchBalance(), before - (done ? 1000 : 0));
    }
};

QORVORT_TEST(TestIntakePayDevServer)
#include "tst_intakepay_devserver.moc"
