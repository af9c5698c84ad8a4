// The top menu's "인쇄" double-clicked on a real display under a window
// manager, while the server holds the receipt's request: the second click,
// queued by the window system during the request, prints nothing more. One
// press, one receipt (a kitchen ticket printed twice is cooked twice).
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <optional>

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

    void doubleClickPrintsOnce()
    {
        QTcpServer printer;
        QVERIFY(printer.listen(QHostAddress::LocalHost));
        setPrinter(0, "0110", false, 1, "127.0.0.1");
        gPrintSet[0].RATE = QString::number(printer.serverPort());
        FakeServiceServer &server = m_connected->server;
        FakeReply held;
        held.frames = FakeServiceServer::pages({samplePage()});
        held.fault = FakeReply::Fault::Stall;
        held.stallMs = kRealInputRequestMs;
        server.setReply("CS01_25_V02", held);

        focusSampleOrder();
        QToolButton *print = FRM_MAIN->btnMainTopPrint;
        QVERIFY(print->isVisible() && print->isEnabled());

        // A user's double click: the second press lands while the first one's request is held.
        testing_support::pressTwiceDuringRequest(print, print->rect().center(), kRealInputRequestMs,
                                                 [&server] { server.releaseHeldReplies(); });
        QVERIFY(allSent());
        QCOMPARE(server.requestCodes().count(QStringLiteral("CS01_25_V02")), 1);
        // One receipt reaches the printer, and nothing after it.
        QTRY_VERIFY_WITH_TIMEOUT(printer.hasPendingConnections(), 20000);
        std::unique_ptr<QTcpSocket> peer(printer.nextPendingConnection());
        TFRM_PRINT_INFO info;
        QVERIFY(func_ReadPrintInfo(parsedPages({samplePage()}), kOrderText, -1, info));
        proc_ComposeBodies(info, -1);
        const QByteArray expected = func_ReceiptBytes(info, 0);
        QByteArray got;
        QTRY_VERIFY_WITH_TIMEOUT((got += peer->readAll()).size() >= expected.size(), 20000);
        QTest::qWait(300);
        got += peer->readAll();
        QCOMPARE(got, expected);
        QVERIFY(print->isEnabled());
    }
};

QORVORT_DISPLAY_TEST(TestPrintPressRealInput)
#include "tst_printpress.moc"
