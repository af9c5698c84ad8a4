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

    // The order of that daily number from the day's book (the server's own
    // samples when nothing else filled it), printed on a network printer
    // with the copies Out; the text the printer got.
    QString printed(int dailyNo, const char *out)
    {
        QTcpServer printer;
        if (!printer.listen(QHostAddress::LocalHost))
            return QString();
        TPRINT_SET &p = gPrintSet[0];
        p.USE_YN = true;
        p.IGUBUN = 1;
        p.ITYPE = 1;
        p.PRTNAME = QStringLiteral("127.0.0.1");
        p.RATE = QString::number(printer.serverPort());
        p.PRT_OUT = out;
        p.PRT_GRP = "0";
        const QString day = QDateTime::currentDateTimeUtc().addSecs(9 * 3600).toString(QStringLiteral("yyMMdd"));
        // Asked once so that an empty book gets its samples.
        TFRM_MAIN::proc_Print(QStringLiteral("0"), 1, 0);
        const QString orderNo = day + QStringLiteral("%1").arg(dailyNo, 8, 10, QLatin1Char('0'));
        TFRM_MAIN::proc_Print(orderNo + QChar(2) + QStringLiteral("서울시 중구") + QChar(2) + QChar(2), 1, 0);
        if (channel_testing::logHasTrouble() && !channel_testing::dailyLog().contains("ERR[NO ORDER] 0"))
            return QString();
        if (!QTest::qWaitFor([&printer] { return printer.hasPendingConnections(); }))
            return QString();
        std::unique_ptr<QTcpSocket> peer(printer.nextPendingConnection());
        QByteArray got;
        // Each copy ends with feed and cut.
        const qsizetype copies = QByteArray(out).count('1');
        if (!QTest::qWaitFor([&] { return (got += peer->readAll()).count("\x1B\x64\x05\x1B\x69\x01\r\n") == copies; }))
            return QString();
        return cp949::decode(got);
    }

private slots:
    void init()
    {
        if (skippedWithoutServer())
            return;
        QVERIFY(startWithStoreLists());
    }
    void cleanup() { TFRM_MAIN::releasePrinterPorts(); }

    // The first order: store and kitchen copies with its goods.
    void firstOrderPrints()
    {
        if (skippedWithoutServer())
            return;
        const QString text = printed(1, "0110");
        QVERIFY2(text.contains(QStringLiteral("PelMo 배달용 (1)")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("PelMo 주방용 (1)")));
        QVERIFY(text.contains(QStringLiteral("\x1B\x64\x05\x1B\x69\x01\r\n\x1B\x61\x01")));
        QVERIFY(!text.contains(QStringLiteral("PelMo 고객용")));
    }

    // Every sample order names its order path.
    void orderPathNamed_data()
    {
        QTest::addColumn<int>("dailyNo");
        QTest::addColumn<QString>("kind");
        QTest::newRow("telephone") << 1 << "주문유형: 배달 (전화)";
        QTest::newRow("delivery app") << 3 << "주문유형: 배달 (배달앱)";
    }
    void orderPathNamed()
    {
        if (skippedWithoutServer())
            return;
        QFETCH(int, dailyNo);
        QFETCH(QString, kind);
        const QString text = printed(dailyNo, "0100");
        QVERIFY2(text.contains(kind), qPrintable(QString(text).replace(QChar(0), u' ')));
        QVERIFY(!text.contains(QStringLiteral("()")));
    }
};

QORVORT_TEST(TestReceiptsDevServer)
#include "tst_receipts_devserver.moc"
