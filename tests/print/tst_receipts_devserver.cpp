// The sample server's receipt data printed end to end on a network printer.
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <memory>

#include "foundation/CodePage.h"
#include "foundation/ugnl.h"
#include "main/MainU.h"
#include "print/ReceiptPort.h"
#include "support/ChannelTestKit.h"
#include "support/SampleServer.h"
#include "support/TestMain.h"

class TestReceiptsDevServer : public testing_support::SampleServerTest
{
    Q_OBJECT
private slots:
    void init()
    {
        if (skippedWithoutServer())
            return;
        QVERIFY(startAsSampleUser());
    }
    void cleanup() { TFRM_MAIN::releasePrinterPorts(); }

    // The first order of the day's book (the server's own samples when
    // nothing else filled it): store and kitchen copies with its goods.
    void firstOrderPrints()
    {
        if (skippedWithoutServer())
            return;
        QTcpServer printer;
        QVERIFY(printer.listen(QHostAddress::LocalHost));
        TPRINT_SET &p = gPrintSet[0];
        p.USE_YN = true;
        p.IGUBUN = 1;
        p.ITYPE = 1;
        p.PRTNAME = QStringLiteral("127.0.0.1");
        p.RATE = QString::number(printer.serverPort());
        p.PRT_OUT = "0110";
        p.PRT_GRP = "0";
        const QString day = QDateTime::currentDateTimeUtc().addSecs(9 * 3600).toString(QStringLiteral("yyMMdd"));
        // Asked once so that an empty book gets its samples.
        TFRM_MAIN::proc_Print(QStringLiteral("0"), 1, 0);
        const QString orderNo = day + QStringLiteral("00000001");
        TFRM_MAIN::proc_Print(orderNo + QChar(2) + QStringLiteral("서울시 중구") + QChar(2) + QChar(2), 1, 0);
        QVERIFY(!channel_testing::logHasTrouble() || channel_testing::dailyLog().contains("ERR[NO ORDER] 0"));
        QTRY_VERIFY(printer.hasPendingConnections());
        std::unique_ptr<QTcpSocket> peer(printer.nextPendingConnection());
        QByteArray got;
        QTRY_VERIFY((got += peer->readAll()).contains("\x1B\x64\x05\x1B\x69\x01\r\n\x1B\x61\x01"));
        QTRY_VERIFY((got += peer->readAll()).endsWith("\x1B\x64\x05\x1B\x69\x01\r\n"));
        const QString text = cp949::decode(got);
        QVERIFY2(text.contains(QStringLiteral("PelMo 배달용 (1)")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("PelMo 주방용 (1)")));
        QVERIFY(!text.contains(QStringLiteral("PelMo 고객용")));
    }
};

QORVORT_TEST(TestReceiptsDevServer)
#include "tst_receipts_devserver.moc"
