// The top menu's "인쇄" double-clicked on a real display under a window
// manager: the second click prints nothing more, whether the server holds the
// receipt's request (the window system queues the click meanwhile) or answers
// at once (the first request is over by the second click). One press, one
// receipt (a kitchen ticket printed twice is cooked twice); a second press
// well after the first prints again.
#include <QGuiApplication>
#include <QStyleHints>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <optional>
#include <vector>

#include "HostingFixture.h"
#include "foundation/ugnl.h"
#include "main/MainU.h"
#include "orders/ORDU.h"
#include "print/PRINT_INFOU.h"
#include "print/PrintQueue.h"
#include "print/ReceiptPages.h"
#include "print/ReceiptText.h"
#include "print/ReceiptFixture.h"
#include "support/RealInput.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

using namespace hosting_testing;
using namespace receipt_testing;

class TestPrintPressRealInput : public QObject
{
    Q_OBJECT

    std::optional<ConnectedServer> m_connected;

private slots:
    void init()
    {
        QORVORT_SKIP_WITHOUT_REAL_INPUT();
        proc_ClearGlobals();
        buildMain(IntakeWindows::Left);
        gUserInfo.ID = QStringLiteral("sample");
        gPrintSet = {};
        m_connected.emplace();
        QVERIFY(m_connected->connect());
        // Started already: its showing starts nothing (no login, no base-data load).
        FRM_MAIN->Tag = 1;
        testing_support::showOnDisplay(FRM_MAIN);
    }
    void cleanup()
    {
        TFRM_MAIN::releasePrinterPorts();
        m_connected.reset();
        deleteForms();
        gPrintSet = {};
    }

    void doubleClickPrintsOnce_data()
    {
        QTest::addColumn<bool>("held");
        QTest::addColumn<int>("gapMs");
        QTest::addColumn<int>("receipts");
        QTest::newRow("held reply, 150 ms") << true << 150 << 1;
        QTest::newRow("reply at once, 120 ms") << false << 120 << 1;
        QTest::newRow("reply at once, 2 s") << false << 2000 << 2;
    }
    void doubleClickPrintsOnce()
    {
        QFETCH(bool, held);
        QFETCH(int, gapMs);
        QFETCH(int, receipts);
        // Apart by more than the double-click interval, or well within it.
        const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        QVERIFY(receipts == 1 ? gapMs < interval : gapMs > 2 * interval);
        QTcpServer printer;
        QVERIFY(printer.listen(QHostAddress::LocalHost));
        setPrinter(0, "0110", false, 1, "127.0.0.1");
        gPrintSet[0].RATE = QString::number(printer.serverPort());
        FakeServiceServer &server = m_connected->server;
        FakeReply reply;
        reply.frames = FakeServiceServer::pages({samplePage()});
        if (held) {
            reply.fault = FakeReply::Fault::Stall;
            reply.stallMs = kRealInputRequestMs;
        }
        server.setReply("CS01_25_V02", reply);

        focusSampleOrder();
        QToolButton *print = FRM_MAIN->btnMainTopPrint;
        QVERIFY(print->isVisible() && print->isEnabled());

        if (held) {
            // The second press lands while the first one's request is held.
            testing_support::pressTwiceDuringRequest(print, print->rect().center(), kRealInputRequestMs,
                                                     [&server] { server.releaseHeldReplies(); }, gapMs);
        } else {
            testing_support::pressTwice(print, print->rect().center(), gapMs);
        }
        QVERIFY(allSent());
        QCOMPARE(server.requestCodes().count(QStringLiteral("CS01_25_V02")), receipts);
        // The receipts reach the printer, and nothing after them.
        TFRM_PRINT_INFO info;
        QVERIFY(func_ReadPrintInfo(parsedPages({samplePage()}), kOrderText, -1, info));
        proc_ComposeBodies(info, -1);
        const QByteArray expected = func_ReceiptBytes(info, 0).repeated(receipts);
        std::vector<std::unique_ptr<QTcpSocket>> peers;
        QByteArray got;
        const auto read = [&] {
            while (printer.hasPendingConnections())
                peers.emplace_back(printer.nextPendingConnection());
            for (const auto &peer : peers)
                got += peer->readAll();
            return got.size() >= expected.size();
        };
        QTRY_VERIFY_WITH_TIMEOUT(read(), 20000);
        QTest::qWait(300);
        read();
        QCOMPARE(got, expected);
        QVERIFY(print->isEnabled());
    }
};

QORVORT_DISPLAY_TEST(TestPrintPressRealInput)
#include "tst_printpress.moc"
