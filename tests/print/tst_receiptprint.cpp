// Reading an order for its receipts and printing them: the order data, the
// serial and network senders, and the copies on a system printer.
#include <QFontDatabase>
#include <QFontMetrics>
#include <QJsonDocument>
#include <QPrinter>
#include <QJsonObject>
#include <QMutex>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTcpSocket>
#include <QTest>
#include <memory>

#include "ReceiptFixture.h"
#include "foundation/CodePage.h"
#include "foundation/uLanSet.h"
#include "foundation/ugnl.h"
#include "foundation/uTcpClient.h"
#include "main/MainHosting.h"
#include "main/MainLoads.h"
#include "main/MainU.h"
#include "print/PRINT_INFOU.h"
#include "print/PrintQueue.h"
#include "print/RawQueue.h"
#include "print/ReceiptPages.h"
#include "print/ReceiptPort.h"
#include "print/ReceiptText.h"
#include "support/ChannelTestKit.h"
#include "support/FakePrinters.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/ImageCombo.h"

using namespace receipt_testing;
using channel_testing::countLinesStarting;
using channel_testing::dailyLogLines;

namespace {

// A line as the copies write it, in the receipt font.
TPageLine line(int size, bool bold, const QString &text)
{
    // The family is asked for at each call, so the expected lines follow whichever receipt font
    // the machine running the tests has.
    return {size, bold, text, func_ReceiptFontFamily()};
}

// Gives the same page with one column missing from its order row, as opposed to a column that is
// there but empty. The page needs at least one row under OUT_ROW1, since the first one is taken
// without asking; later rows keep the column.
QString withoutColumn(const QString &pageJson, const QString &column)
{
    QJsonObject page = QJsonDocument::fromJson(pageJson.toUtf8()).object();
    QJsonArray rows = page.value("OUT_ROW1").toArray();
    QJsonObject row = rows.first().toObject();
    row.remove(column);
    // Qt's JSON arrays and objects are values, so row and rows are copies. The changed row has to
    // go back into the array and the array back into the page, or the removal would be lost.
    rows[0] = row;
    page["OUT_ROW1"] = rows;
    return QString::fromUtf8(QJsonDocument(page).toJson(QJsonDocument::Compact));
}

} // namespace

// Hands func_ReadPrintInfo replies built in memory, with no server and no printer, and looks at
// what it leaves in info. The tests share that one info and init() does not clear it, so a read
// must replace whatever an earlier order left there.
class TestReceiptData : public QObject
{
    Q_OBJECT
    TFRM_PRINT_INFO info;

private slots:
    void initTestCase() { proc_SetLanguage(); }
    void init()
    {
        // Both are global. A printer left by one test would change how the next one reads and
        // composes, and several tests check that a line is absent from the day's log.
        gPrintSet = {};
        channel_testing::clearDailyLog();
    }

    // An order is skipped when three things meet: one printer is named, its switch is "1" and the
    // order's path is 1004. The first row has all three; each later row changes a single one of
    // them and the order is read.
    void appOrderSkip_data()
    {
        QTest::addColumn<int>("iPrt");
        QTest::addColumn<QString>("noApp");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("read");
        QTest::newRow("printer that skips app orders") << 1 << "1" << "1004" << false;
        QTest::newRow("printer that prints them") << 1 << "0" << "1004" << true;
        QTest::newRow("every printer ignores the switch") << -1 << "1" << "1004" << true;
        QTest::newRow("telephone order") << 1 << "1" << "1001" << true;
    }
    void appOrderSkip()
    {
        QFETCH(int, iPrt);
        QFETCH(QString, noApp);
        QFETCH(QString, path);
        QFETCH(bool, read);
        setPrinter(1, "0110", false);
        gPrintSet[1].BM_NO_PRT = noApp;
        QStringList row = orderRow();
        // Column 36 of the order row is the path by which the order came in. The rest of the row
        // stays as the fixture gives it, so the path alone tells the cases apart.
        row[36] = path;
        QCOMPARE(func_ReadPrintInfo(parsedPages({page({row}, sampleGoods(), sampleAdds())}), kOrderText, iPrt, info),
                 read);
        // Compared with !read, so it holds both ways: a skipped order must leave its line in the
        // log, and an order that is read must not.
        QCOMPARE(dailyLogLines().contains(QStringLiteral("배민앱 영수증 미출력[") + kOrderText + "]"), !read);
    }

    void goodsTree()
    {
        QList<QStringList> goods = sampleGoods();
        // A row with goods code "0" and no name makes no node: the tree still has two goods after
        // it.
        goods << goodsRow("0", "", "1", "0", "1", "3");
        QList<QStringList> adds = sampleAdds();
        // The first argument is the number of the goods row the addition belongs to. No goods row
        // is numbered 9, so that one appears nowhere; the one for 2 becomes the child of the
        // second goods.
        adds << addRow("9", "A9", "사이다", "1500", "1") << addRow("2", "A2", "피클", "300", "2");
        QVERIFY(func_ReadPrintInfo(parsedPages({page({orderRow()}, goods, adds)}), kOrderText, -1, info));
        QCOMPARE(info.CTL_GOODS.size(), 2);
        const TPrintGoodsNode &first = info.CTL_GOODS[0];
        QCOMPARE(first.price(), 13000); // price and the option
        // 13,000 times the quantity 2. The additional goods are not in this sum; they have a node
        // and an amount of their own.
        QCOMPARE(first.amount(), 26000);
        QCOMPARE(first.Children.size(), 1);
        QCOMPARE(first.Children[0].name(), QStringLiteral(" +콜라"));
        QCOMPARE(info.CTL_GOODS[1].Children.size(), 1);
        // 300 times 2. An addition counts with its own quantity, not with that of the goods it
        // hangs under.
        QCOMPARE(info.CTL_GOODS[1].Children[0].amount(), 600);
    }

    // The kind picks the base price and the option of 500 is added to it: 12,000 + 500 for "1",
    // 9,000 + 500 for "2". A kind that is neither has no base price, which leaves the 500.
    void unitPriceByKind_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qint64>("price");
        QTest::newRow("price") << "1" << qint64(12500);
        QTest::newRow("discount price") << "2" << qint64(9500);
        QTest::newRow("unknown kind: options only") << "7" << qint64(500);
    }
    void unitPriceByKind()
    {
        QFETCH(QString, kind);
        QFETCH(qint64, price);
        QStringList second = goodsRow("G2", "감자튀김", "1", "12000", kind, "2", "500");
        // Column 4 holds the discount price, which goodsRow is not given here. With both prices
        // filled in, and different, the result shows which of them the kind chose.
        second[4] = "9000";
        QVERIFY(func_ReadPrintInfo(
            parsedPages({page({orderRow()}, {goodsRow("G1", "불고기피자", "1", "30000", "1", "1"), second}, {})}),
            kOrderText, -1, info));
        QCOMPARE(info.CTL_GOODS[1].price(), price);
    }

    void originNote()
    {
        setPrinter(0, "1000", false);
        QVERIFY(func_ReadPrintInfo(parsedPages({samplePage()}), kOrderText, -1, info));
        QCOMPARE(info.CTE_ST_ORIGIN, QStringLiteral("쌀:국내산"));
        // Read into the same info, which still holds the note of the read before. A missing column
        // therefore has to empty the field, or this order would carry the other one's note.
        QVERIFY(func_ReadPrintInfo(parsedPages({withoutColumn(samplePage(), "C_35")}), kOrderText, -1, info));
        QVERIFY(info.CTE_ST_ORIGIN.isEmpty());
        // proc_ComposeBodies writes its text into the global gPrtText, where the 48-column body is
        // searched. Without a note the whole line must go, its label included.
        proc_ComposeBodies(info, -1);
        for (const QString &l : gPrtText[0].BODY48)
            QVERIFY2(!l.startsWith(QStringLiteral("원산지")), qPrintable(l));
    }

    // A row whose sums pass the 64-bit range is unreadable: left out and
    // logged, the other rows kept.
    void overflowingRowsSkipped_data()
    {
        // The limit is 9,223,372,036,854,775,807. 9e18 alone is below it, 9e18 times 2 is past it,
        // and so is 9e18 plus an option of 9e18, where the unit price is already too large before
        // the quantity counts.
        QTest::addColumn<QList<QStringList>>("goods");
        QTest::addColumn<QList<QStringList>>("adds");
        QTest::addColumn<QString>("logged");
        QTest::addColumn<QStringList>("kept");
        const QString big = QStringLiteral("9000000000000000000");
        QTest::newRow("price 9e18, quantity 2")
            << (sampleGoods() << goodsRow("G9", "황금피자", "2", big, "1", "3")) << sampleAdds()
            << QStringLiteral("G9,황금피자") << QStringList{"불고기피자", "왕새우크림치즈골드피자라지세트", " +콜라"};
        QTest::newRow("price and option past 2^63")
            << (sampleGoods() << goodsRow("G9", "황금피자", "1", big, "1", "3", big)) << sampleAdds()
            << QStringLiteral("G9,황금피자") << QStringList{"불고기피자", "왕새우크림치즈골드피자라지세트", " +콜라"};
        // Here the addition is what overflows. It is dropped by itself: the goods of row 2, to
        // which it belongs, stay in the list.
        QTest::newRow("additional goods 9e18 twice")
            << sampleGoods() << (sampleAdds() << addRow("2", "A9", "금가루", big, "2"))
            << QStringLiteral("A9, +금가루") << QStringList{"불고기피자", "왕새우크림치즈골드피자라지세트", " +콜라"};
        QTest::newRow("9e18 once still fits")
            << (sampleGoods() << goodsRow("G9", "황금피자", "1", big, "1", "3")) << sampleAdds() << QString()
            << QStringList{"불고기피자", "왕새우크림치즈골드피자라지세트", "황금피자", " +콜라"};
    }
    void overflowingRowsSkipped()
    {
        QFETCH(QList<QStringList>, goods);
        QFETCH(QList<QStringList>, adds);
        QFETCH(QString, logged);
        QFETCH(QStringList, kept);
        QVERIFY(func_ReadPrintInfo(parsedPages({page({orderRow()}, goods, adds)}), kOrderText, -1, info));
        QStringList names;
        for (const TPrintGoodsNode &n : info.CTL_GOODS) {
            names << n.name();
            for (const TPrintGoodsNode &child : n.Children)
                names << child.name();
        }
        // The names were gathered in tree order, each goods followed by its additions, while the
        // expected lists put the addition last. Sorting both sides leaves the order out of the
        // comparison.
        names.sort();
        kept.sort();
        QCOMPARE(names, kept);
        // The log line carries order number, goods code and name. An addition is logged under its
        // display name, with the blank and the plus in front, hence "A9, +금가루".
        const QString line = QStringLiteral("CS01_25_V02 ROW SKIPPED[amount out of range]:20261212000017,") + logged;
        // contains() on a list compares whole lines. For the row that fits this says only that the
        // bare prefix was not logged, so the next check searches the joined log for a skipped row
        // of whatever name.
        QCOMPARE(dailyLogLines().contains(line), !logged.isEmpty());
        if (logged.isEmpty())
            QVERIFY(!dailyLogLines().join('\n').contains("ROW SKIPPED"));
        // The copies of the rest still compose.
        setPrinter(0, "1111", false);
        proc_ComposeBodies(info, -1);
        QVERIFY(func_ReceiptBytes(info, 0).contains(cp949::encode(QStringLiteral("불고기피자"))));
    }

    // A failed frame or a reply without the order leaves nothing of an earlier order.
    void failedReadsPrintNothing()
    {
        // A good read comes first so that info is full. Only then does finding it empty after the
        // failures show that they cleared it.
        QVERIFY(func_ReadPrintInfo(parsedPages({samplePage()}), kOrderText, -1, info));
        testing_support::messages().clear();
        // The "9" is the reply's result code. Its message "bad" goes to two places: into the box
        // the user sees, and with the code into the day's log.
        QVERIFY(!func_ReadPrintInfo(parsedPages({page({orderRow()}, sampleGoods(), {}, "9")}), kOrderText, -1, info));
        QCOMPARE(testing_support::messages().texts(), QStringList{QStringLiteral("실패했습니다.\r\nbad")});
        QVERIFY(dailyLogLines().contains(QStringLiteral("CS01_25_V02 is Fail 9:bad")));
        QVERIFY(info.CTE_TODAY_ALL_NUM.isEmpty());
        QVERIFY(info.CTL_GOODS.isEmpty());

        // Goods without an order row count as a failed read, and the goods that did arrive are not
        // kept.
        QVERIFY(!func_ReadPrintInfo(parsedPages({page({}, sampleGoods(), {})}), kOrderText, -1, info));
        QVERIFY(info.CTL_GOODS.isEmpty());
        // No frame at all is a different case from a frame that reports failure, and has its own
        // log line.
        QVERIFY(!func_ReadPrintInfo(parsedPages({}), kOrderText, -1, info));
        QVERIFY(dailyLogLines().contains(QStringLiteral("CS01_25_V02 ERR[NO RESULT]")));
    }
};

// Runs proc_Print from the request to the printer. A fake server answers with the order, and two
// hooks replace the ports and the pauses. Sending goes on in the printers' own threads, so a test
// waits, with allSent() or a retrying check, before it looks at ports, jobs or log. The expected
// bytes come from the same composing functions, so what is checked here is the sending; the layout
// is the business of TestReceiptPages.
class TestReceiptPrint : public QObject
{
    Q_OBJECT
    channel_testing::ServiceSetup *m_setup = nullptr;
    // One for each printer number, as gPrintSet counts them. The port objects handed to the
    // program write into these, so what was sent can still be read when the port object itself is
    // gone.
    std::array<testing_support::CapturedPort, 4> ports;
    // The pauses asked for, in milliseconds, in the order they came.
    QList<int> waits;
    QMutex waitsLock; // pauses come from the printers' threads

    // Composes the sample order anew for printer i. It uses the printer settings as they are at
    // the moment of the call, so setPrinter must come before it. If the read fails the result is
    // empty, which no real receipt equals.
    QByteArray expectedBytes(int i)
    {
        TFRM_PRINT_INFO info;
        if (!func_ReadPrintInfo(parsedPages({samplePage()}), kOrderText, -1, info))
            return {};
        proc_ComposeBodies(info, -1);
        return func_ReceiptBytes(info, i);
    }

private slots:
    void init()
    {
        m_setup = channel_testing::newConnectedService();
        QVERIFY(m_setup);
        // The answer for every test that does not set another. A later setReply for the same
        // request takes its place.
        m_setup->server.setReply("CS01_25_V02", FakeServiceServer::pages({samplePage()}));
        gUserInfo.ID = "sample";
        ports = {};
        waits.clear();
        // Notes the pause and returns at once, so that five failed attempts do not cost the test
        // their real waiting time.
        gPrintWait = [this](int ms) {
            const QMutexLocker lock(&waitsLock);
            waits << ms;
        };
        gReceiptPortOf = [this](int i) -> std::unique_ptr<ReceiptPort> {
            // Kinds 0 and 1, serial and network, are the ones that write through a port. Kinds 2
            // and 3 are system printers and get none.
            if (gPrintSet[i].ITYPE > 1)
                return nullptr;
            return std::make_unique<testing_support::CaptureReceiptPort>(ports[i]);
        };
    }
    void cleanup()
    {
        // The printers' threads end before the hooks they call change.
        TFRM_MAIN::releasePrinterPorts();
        // The hooks set in init() capture this test object, so they must not stay behind for
        // whatever runs after it.
        gReceiptPortOf = func_DefaultReceiptPort;
        gPrintWait = [](int) {};
        delete m_setup;
        // Cleared along with the delete, so that a second cleanup or an init() that fails early
        // finds no dangling pointer.
        m_setup = nullptr;
    }

    // -1 stands for all the printers in use. A number prints on that printer alone, and naming it
    // does not override its being out of use: printer 1 is switched off and gets nothing.
    void printersOfTheCall_data()
    {
        QTest::addColumn<int>("iPrt");
        QTest::addColumn<QList<int>>("printed");
        QTest::newRow("every printer in use") << -1 << QList<int>{0, 2};
        QTest::newRow("printer 2 only") << 2 << QList<int>{2};
        QTest::newRow("a printer not in use") << 1 << QList<int>{};
    }
    void printersOfTheCall()
    {
        QFETCH(int, iPrt);
        QFETCH(QList<int>, printed);
        setPrinter(0, "0110", false, 0, "/dev/ttyS0");
        setPrinter(1, "0110", false, 0, "/dev/ttyS1");
        gPrintSet[1].USE_YN = false;
        setPrinter(2, "1111", true, 1);
        TFRM_MAIN::proc_Print(kOrderText, 2, iPrt);
        QVERIFY(allSent());
        // The list has a single entry: the order is asked for once however many printers take it,
        // and also when none does. The value joins order number, user ID and the second argument
        // of proc_Print.
        QCOMPARE(m_setup->server.requestFields("CS01_25_V02", "VAL"), QStringList{"20261212000017│sample│2│"});
        for (int i = 0; i < 4; ++i) {
            // A receipt goes out in one write with its copies together, so the count tells a
            // double print from a single one.
            QCOMPARE(ports[i].writes.size(), printed.contains(i) ? 1 : 0);
            if (printed.contains(i))
                QCOMPARE(ports[i].writes[0], expectedBytes(i));
        }
    }

    // A connection kind outside serial, network, USB and LPT prints nothing
    // and logs nothing; the printers around it print as usual.
    void otherConnectionKinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("4") << 4;
        QTest::newRow("9") << 9;
        QTest::newRow("-1") << -1;
    }
    void otherConnectionKinds()
    {
        QFETCH(int, kind);
        auto &pages = testing_support::recordingPages();
        // The odd printer's name is that of an installed one, so a lookup by name would succeed.
        // Its kind is the one thing that keeps it from printing.
        pages.installed = {"Receipt"};
        setPrinter(0, "0110", false, 0, "/dev/ttyS0");
        setPrinter(1, "1111", false, kind, "Receipt");
        setPrinter(2, "0110", true, 1);
        int portsAsked = 0;
        // Takes the place of the hook from init(), which refuses a port for kinds above 1. This
        // one would give a port to any kind, so a count of 0 shows that the program did not even
        // ask.
        testing_support::ScopedHook<std::function<std::unique_ptr<ReceiptPort>(int)>> counting(
            gReceiptPortOf, [this, &portsAsked](int i) -> std::unique_ptr<ReceiptPort> {
                portsAsked += i == 1;
                return std::make_unique<testing_support::CaptureReceiptPort>(ports[i]);
            });
        TFRM_MAIN::proc_Print(kOrderText, 1, -1);
        QVERIFY(allSent());
        QVERIFY(dailyLogLines().contains("PRT[-1]:" + kOrderText + ",PRT_NUM:2,TCP:127.0.0.1"));
        QCOMPARE(ports[0].writes.size(), 1);
        QCOMPARE(ports[2].writes.size(), 1);
        QCOMPARE(portsAsked, 0);
        QCOMPARE(ports[1].opens, 0);
        QVERIFY(pages.jobs.isEmpty());
        QVERIFY(pages.rawJobs.isEmpty());
        QCOMPARE(gPrintSet[1].PRT_USB, nullptr);
        QCOMPARE(gPrintSet[1].PRT_LPT, nullptr);
        // The two forms in which printer 1 could appear: PRT_NUM counts from 0, while the number
        // in a PRT2_ prefix counts from 1.
        for (const QString &l : dailyLogLines())
            QVERIFY2(!l.contains("PRT_NUM:1") && !l.startsWith("PRT2"), qPrintable(l));
    }

    // A serial port that stays busy is tried five times, logged as CNT 0 to 4, and then given up
    // with nothing written.
    void serialDoesNotOpen()
    {
        setPrinter(0, "0110", false, 0, "/dev/ttyS0");
        ports[0].failOpens = 5;
        TFRM_MAIN::proc_Print(kOrderText, 1, -1);
        QVERIFY(allSent());
        const QStringList log = dailyLogLines();
        for (int n = 0; n < 5; ++n)
            QVERIFY2(log.contains(QStringLiteral("PRT_ERR[CNT:%1]:port busy [-1]:").arg(n) + kOrderText
                                  + ",PRT_NUM:0,COM:/dev/ttyS0"),
                     qPrintable(log.join('\n')));
        QCOMPARE(countLinesStarting(log, "PRT_ERR[CNT:"), 5);
        QVERIFY(ports[0].writes.isEmpty());
        QVERIFY(!ports[0].open);
        // One pause of 500 ms for each failed attempt, the fifth included.
        QCOMPARE(waits, QList<int>(5, 500));
    }

    // A failed write is tried once more. If the second attempt works, the log keeps the first
    // error and gets no PRT_SUCC line; if it fails too, a PRT_ERR2 line follows. PRT_SUCC
    // therefore means written at the first attempt.
    void serialWriteRetried_data()
    {
        QTest::addColumn<int>("failWrites");
        QTest::addColumn<int>("written");
        QTest::addColumn<QStringList>("starts");
        QTest::newRow("written at once") << 0 << 1 << QStringList{"PRT_SUCC[-1]:"};
        QTest::newRow("second attempt writes") << 1 << 1 << QStringList{"PRT_ERR:write timed out [-1]:"};
        QTest::newRow("second attempt fails") << 2 << 0
                                              << QStringList{"PRT_ERR:write timed out [-1]:", "PRT_ERR2:write timed out [-1]:"};
    }
    void serialWriteRetried()
    {
        QFETCH(int, failWrites);
        QFETCH(int, written);
        QFETCH(QStringList, starts);
        setPrinter(0, "0110", false, 0, "/dev/ttyS0");
        ports[0].failWrites = failWrites;
        TFRM_MAIN::proc_Print(kOrderText, 1, -1);
        QVERIFY(allSent());
        QCOMPARE(ports[0].writes.size(), written);
        QStringList prtLines;
        // Cuts each line after its bracket, dropping the order and printer. "PRT_SUCC[-1]:2026..."
        // gives "PRT_SUCC" before the bracket and "-1" inside it, put together again as
        // "PRT_SUCC[-1]:".
        for (const QString &l : dailyLogLines())
            if (l.startsWith("PRT"))
                prtLines << l.section('[', 0, 0) + '[' + l.section('[', 1, 1).section(']', 0, 0) + "]:";
        QStringList expected;
        for (const QString &s : starts)
            expected << s;
        QCOMPARE(prtLines, expected);
        // The port is closed again whichever way the write ended; left open, it would be held
        // against the next print.
        QVERIFY(!ports[0].open);
    }

    // Real connections: an unreachable printer first, a listening one after it.
    void networkPrinters()
    {
        // Puts the program's own ports back in place of the capturing ones. The pause hook stays,
        // so the retries still take no waiting time.
        gReceiptPortOf = func_DefaultReceiptPort;
        // Listening and closing again yields a port number that was free a moment ago, so a
        // connection to it is refused.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 deadPort = closed.serverPort();
        closed.close();
        QTcpServer printer;
        QVERIFY(printer.listen(QHostAddress::LocalHost));
        setPrinter(0, "0110", false, 1, "127.0.0.1");
        // For a network printer RATE holds the TCP port.
        gPrintSet[0].RATE = QString::number(deadPort);
        setPrinter(1, "0110", true, 1, "127.0.0.1");
        gPrintSet[1].RATE = QString::number(printer.serverPort());

        TFRM_MAIN::proc_Print(kOrderText, 1, -1);

        QVERIFY(allSent());
        QCOMPARE(countLinesStarting(dailyLogLines(), "PRT_ERR[CNT:"), 5);
        QVERIFY(dailyLogLines().contains("PRT[-1]:" + kOrderText + ",PRT_NUM:1,TCP:127.0.0.1"));
        QTRY_VERIFY(printer.hasPendingConnections());
        std::unique_ptr<QTcpSocket> peer(printer.nextPendingConnection());
        const QByteArray expected = expectedBytes(1);
        QByteArray got;
        // TCP may deliver the receipt in pieces. The condition is evaluated again and again, and
        // each time it adds what has arrived since, so got grows until the whole receipt is there.
        QTRY_VERIFY((got += peer->readAll()).size() >= expected.size());
        QCOMPARE(got, expected);

        // The connection stays open for the next print.
        QVERIFY(gPrintSet[1].PRT_CLT);
        QCOMPARE(gPrintSet[1].PRT_CLT->state(), QAbstractSocket::ConnectedState);
        // Names printer 1, which leaves the unreachable one out of this second print.
        TFRM_MAIN::proc_Print(kOrderText, 1, 1);
        QVERIFY(allSent());
        // The second receipt arrives at the same peer, doubling the total, and no new connection
        // is waiting: the kept one was used.
        QTRY_COMPARE((got += peer->readAll()).size(), expected.size() * 2);
        QVERIFY(!printer.hasPendingConnections());
    }

    void printButtonHandOver()
    {
        setPrinter(0, "0110", false, 0, "/dev/ttyS0");
        TFRM_MAIN::proc_InitPrint();
        QVERIFY(gPrintOrder);
        // The way the rest of the program asks for a print, through the hook proc_InitPrint sets.
        // The printers come as a list, with -1 meaning the same as in proc_Print.
        gPrintOrder(kOrderText, 1, {-1}, false);
        QVERIFY(allSent());
        QCOMPARE(ports[0].writes.size(), 1);
    }

    void failedReplyPrintsNothing()
    {
        setPrinter(0, "0110", false, 0, "/dev/ttyS0");
        // A print that works comes first. With the printer shown to be ready, the count staying at
        // 1 afterwards can only come from the failed reply.
        TFRM_MAIN::proc_Print(kOrderText, 1, -1);
        QVERIFY(allSent());
        QCOMPARE(ports[0].writes.size(), 1);
        m_setup->server.setReply("CS01_25_V02", FakeServiceServer::pages({page({orderRow()}, {}, {}, "9")}));
        TFRM_MAIN::proc_Print(kOrderText, 1, -1);
        QVERIFY(allSent());
        QCOMPARE(ports[0].writes.size(), 1);
    }

    // The unreadable row is left out; the receipt of the rest goes out.
    void overflowingRowPrintsTheRest()
    {
        setPrinter(0, "0110", false, 0, "/dev/ttyS0");
        // 9e18 times 2 passes the 64-bit range, so reading leaves this row out.
        const QList<QStringList> goods =
            sampleGoods() << goodsRow("G9", "황금피자", "2", "9000000000000000000", "1", "3");
        m_setup->server.setReply("CS01_25_V02", FakeServiceServer::pages({page({orderRow()}, goods, sampleAdds())}));
        TFRM_MAIN::proc_Print(kOrderText, 1, -1);
        QTRY_VERIFY_WITH_TIMEOUT(dailyLogLines().contains("PRT_SUCC[-1]:" + kOrderText + ",PRT_NUM:0,COM:/dev/ttyS0"),
                                 10000);
        QCOMPARE(ports[0].writes.size(), 1);
        QVERIFY(dailyLogLines().contains("CS01_25_V02 ROW SKIPPED[amount out of range]:20261212000017,G9,황금피자"));
        // The receipt's text is in code page 949, so the name has to be encoded the same way;
        // searched for in UTF-8 it would not be found even if it were there.
        QVERIFY(!ports[0].writes[0].contains(cp949::encode(QStringLiteral("황금피자"))));
        // Exactly what the same order without that row gives.
        QCOMPARE(ports[0].writes[0], expectedBytes(0));
    }

    // System printers: only the named printer, one job per copy.
    void systemPrinter()
    {
        auto &pages = testing_support::recordingPages();
        pages.installed = {"Default", "Kitchen"};
        setPrinter(0, "1111", false, 2, "Kitchen");
        // Kind 3 with a name the print system does not know. It must fail by itself, without
        // falling back to the default printer and without disturbing printer 0.
        setPrinter(2, "0110", false, 3, "NotInstalled");
        TFRM_MAIN::proc_Print(kOrderText, 1, -1);
        QVERIFY(allSent());
        QCOMPARE(pages.jobs.size(), 5);
        for (const auto &job : pages.jobs)
            QCOMPARE(job.printer, QStringLiteral("Kitchen"));
        QVERIFY(dailyLogLines().contains("PRT3_LPT_ERR : no printer NotInstalled [-1]:" + kOrderText
                                         + ",PRT_NUM:2,LPT:NotInstalled"));
        // Every copy goes through the one printer object kept for the printer,
        // print after print, until the ports are released.
        const QPrinter *kept = gPrintSet[0].PRT_USB;
        QVERIFY(kept);
        for (const auto &job : pages.jobs)
            QCOMPARE(job.device, kept);
        // No printer object is made for a name that is not installed.
        QVERIFY(!gPrintSet[2].PRT_LPT);
        TFRM_MAIN::proc_Print(kOrderText, 1, -1);
        QVERIFY(allSent());
        QCOMPARE(pages.jobs.size(), 10);
        QCOMPARE(pages.jobs.last().device, kept);
        QCOMPARE(gPrintSet[0].PRT_USB, kept);
        TFRM_MAIN::releasePrinterPorts();
        // releasePrinterPorts also gives up the kept printer object. From here on kept points at
        // nothing usable and must not be followed.
        QVERIFY(!gPrintSet[0].PRT_USB);
    }

    // A queue the print system calls raw gets exactly the ESC/POS bytes of
    // the printer's kind in one raw job; any other queue, a driverless office
    // printer that lists no page sizes too, keeps the drawn copies.
    void rawQueueGetsEscPos()
    {
        auto &pages = testing_support::recordingPages();
        pages.installed = {"Receipt", "Counter", "Office"};
        pages.queues["Receipt"] = {QString::fromLatin1(kLocalRawPrinter)};
        pages.queues["Counter"] = {QString::fromLatin1(kRawQueueModel)};
        pages.queues["Office"] = {"HP LaserJet Pro M404, driverless"};
        // Kinds 2 and 3 both go through the print system, and the queue's model, not the kind,
        // decides between raw bytes and drawn pages. One raw queue of each kind covers that.
        setPrinter(0, "1111", false, 2, "Receipt");
        setPrinter(1, "0110", true, 3, "Counter");
        setPrinter(2, "0110", false, 2, "Office");
        TFRM_MAIN::proc_Print(kOrderText, 1, -1);
        QVERIFY(allSent());
        // Each printer sends on its own thread: the two raw jobs come in either order.
        QCOMPARE(pages.rawJobs.size(), 2);
        const bool receiptFirst = pages.rawJobs[0].printer == QStringLiteral("Receipt");
        const auto &receipt = pages.rawJobs[receiptFirst ? 0 : 1];
        const auto &counter = pages.rawJobs[receiptFirst ? 1 : 0];
        QCOMPARE(receipt.printer, QStringLiteral("Receipt"));
        QCOMPARE(receipt.bytes, expectedBytes(0)); // 48 columns, every copy
        QCOMPARE(receipt.title, QStringLiteral("PelMo 20261212000017"));
        QCOMPARE(counter.printer, QStringLiteral("Counter"));
        QCOMPARE(counter.bytes, expectedBytes(1)); // Epson: 42 columns
        // The office printer's two copies, customer's and tickets' left out by "0110", are drawn
        // as separate jobs, where a raw queue gets its copies in one.
        QCOMPARE(pages.jobs.size(), 2);
        for (const auto &job : pages.jobs)
            QCOMPARE(job.printer, QStringLiteral("Office"));
        // Raw bytes need no QPrinter, so none is created or kept.
        QVERIFY(!gPrintSet[0].PRT_USB);
        // A system printer's success leaves no line in the log, unlike a serial or network one.
        QCOMPARE(countLinesStarting(dailyLogLines(), "PRT"), 0);
    }

    void rawQueueFails()
    {
        auto &pages = testing_support::recordingPages();
        pages.installed = {"Receipt", "Office"};
        pages.queues["Receipt"] = {QString::fromLatin1(kLocalRawPrinter)};
        // Refuses the raw jobs. Office has no entry in queues, so it does not count as raw and its
        // copies are drawn, which this error does not touch.
        pages.rawError = QStringLiteral("lp failed (1) for Receipt: lp: Unable to connect");
        setPrinter(0, "0110", false, 2, "Receipt");
        setPrinter(1, "0110", false, 2, "Office");
        TFRM_MAIN::proc_Print(kOrderText, 1, -1);
        QVERIFY(allSent());
        QVERIFY(dailyLogLines().contains("PRT1_USB_ERR : lp failed (1) for Receipt: lp: Unable to connect [-1]:"
                                         + kOrderText + ",PRT_NUM:0,USB:Receipt"));
        // The printer after it still prints.
        QCOMPARE(pages.jobs.size(), 2);
    }

    // A system printer's failed job names its order and printer in the
    // form of the serial and network lines, whichever way it failed.
    void failedSystemJobNamesTheOrder_data()
    {
        // Three ways to fail, one for each stage: the name is looked up, then the model sends the
        // job to lp, or else to the drawn pages.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("makeAndModel");
        QTest::addColumn<QString>("line");
        QTest::newRow("not installed") << 2 << "Gone" << "" << "PRT2_USB_ERR : no printer Gone";
        QTest::newRow("raw job refused") << 3 << "Receipt" << "Local Raw Printer"
                                         << "PRT2_LPT_ERR : lp failed (1) for Receipt";
        QTest::newRow("drawn page failed") << 2 << "Office" << "HP LaserJet Pro M404"
                                           << "PRT2_USB_ERR : out of paper";
    }
    void failedSystemJobNamesTheOrder()
    {
        QFETCH(int, type);
        QFETCH(QString, name);
        QFETCH(QString, makeAndModel);
        QFETCH(QString, line);
        auto &pages = testing_support::recordingPages();
        pages.installed = {"Receipt", "Office"};
        pages.queues[name] = {makeAndModel};
        // Both failures are set up for every row, and the route the job takes decides which of
        // them it meets. The ScopedHook objects put the old values back at the end, even when a
        // check fails and leaves early.
        const testing_support::ScopedHook<QString> refused(pages.rawError, "lp failed (1) for Receipt");
        const testing_support::ScopedHook<int> outOfPaper(pages.failFrom, 0);
        QStringList answers;
        const testing_support::ScopedHook<decltype(gPrintJobDone)> told(
            gPrintJobDone, [&answers](int printer, bool ok, const QString &orderNo) {
                answers << QStringLiteral("%1 %2 ").arg(printer).arg(ok ? "printed" : "failed") + orderNo;
            });
        setPrinter(1, "0110", false, type, name);
        TFRM_MAIN::proc_Print(kOrderText, 1, 1);
        QVERIFY(allSent());
        // The label follows the kind, 2 for USB and 3 for LPT, and the bracket shows the printer
        // number given to proc_Print: [1] here, [-1] where all were asked.
        const QString kind = type == 2 ? "USB:" : "LPT:";
        QVERIFY2(dailyLogLines().contains(line + " [1]:" + kOrderText + ",PRT_NUM:1," + kind + name),
                 qPrintable(dailyLogLines().join('\n')));
        // And the window hears of it, as of any failed print.
        QCOMPARE(answers, QStringList{"1 failed 20261212000017"});
    }

    // A copy longer than the page goes on as many pages as it needs, every
    // line in order and none below the page's bottom.
    void longCopyOnPages_data()
    {
        QTest::addColumn<int>("pageHeight");
        QTest::addColumn<bool>("broken");
        QTest::newRow("tall page") << 100000 << false;
        QTest::newRow("short page") << 200 << true;
    }
    void longCopyOnPages()
    {
        QFETCH(int, pageHeight);
        QFETCH(bool, broken);
        auto &pages = testing_support::recordingPages();
        pages.installed = {"Kitchen"};
        pages.pageHeight = pageHeight;
        setPrinter(0, "1000", false, 3, "Kitchen");
        TFRM_MAIN::proc_Print(kOrderText, 1, -1);
        QVERIFY(allSent());
        QCOMPARE(pages.jobs.size(), 1);
        const auto &job = pages.jobs[0];
        QCOMPARE(job.device, gPrintSet[0].PRT_LPT);
        // Together with the next check this pins both rows: the tall page takes the copy whole,
        // and the short one needs at least three pages, so that a page in the middle is covered
        // too.
        QCOMPARE(job.pages() > 2, broken);
        QCOMPARE(job.pages() == 1, !broken);
        QList<TPageLine> drawn;
        // The first placed line is the header, which is not among the job's Lines.
        for (const TPlacedLine &p : job.placed.mid(1)) {
            const TLineBox box = testing_support::recordingMeasure(p.Line);
            // Y is the baseline. Less the ascent it is the line's top, and plus the height its
            // bottom: with a height of 20 and an ascent of 10, a baseline of 90 ends at 100.
            QVERIFY2(p.Y - box.Ascent + box.Height <= pageHeight, qPrintable(p.Line.Text));
            drawn << p.Line;
        }
        // Equal as lists, so no line was lost, doubled or moved at a page break.
        QCOMPARE(drawn, job.job.Lines);
    }
};

// Checks what a drawn copy consists of and where its lines land, by calling the functions
// directly: no server, no thread, no printer. Reading fills info, composing fills gPrtText, and
// func_WinCopies makes the page jobs from them. The last tests decide between raw and drawn and
// run the lp command.
class TestReceiptPages : public QObject
{
    Q_OBJECT
    TFRM_PRINT_INFO info;

    // The digits of out switch the customer's, store's and kitchen's copies and the group's
    // tickets, in that order. The settings are made before composing, so that the text follows
    // them. A failed read gives no jobs.
    QList<TPageJob> copies(const QString &out, const QString &memoBig = "0")
    {
        setPrinter(0, out, false, 2, "Kitchen");
        gPrintSet[0].MEMO_BIG = memoBig;
        if (!func_ReadPrintInfo(parsedPages({samplePage()}), kOrderText, -1, info))
            return {};
        proc_ComposeBodies(info, -1);
        return func_WinCopies(info, 0);
    }

private slots:
    // The order type line shows the name of the order's path, which is looked up in this combo:
    // 1001 becomes the 전화 in "배달 (전화)".
    void initTestCase() { gCodeCombos().CCB_O3->addItem(QStringLiteral("1001"), QStringLiteral("전화")); }
    void cleanupTestCase() { proc_FreeCodeCombos(); }
    void init()
    {
        gPrintSet = {};
        // ticketsOfTheGroup adds a group here, which must not reach the other tests.
        gGrpPrint.clear();
    }

    void customerCopy()
    {
        const QList<TPageJob> jobs = copies("1000");
        QCOMPARE(jobs.size(), 1);
        QCOMPARE(jobs[0].Header, QStringLiteral("PelMo 고객용 (17)"));
        QCOMPARE(jobs[0].HeaderSize, 18);
        // Goods lines are 38 columns wide, a Korean letter taking two: 20 for the name, 6 for the
        // price, 5 for the quantity, 7 for the amount. A name of ten Korean letters fills its 20,
        // and the rest of it goes on the next line. An addition loses the blank in front of its
        // plus.
        const QList<TPageLine> expectedStart = {
            line(10, true, QString(38, '=')),
            line(10, true, "주문시간: 12-12 18:05"),
            line(10, true, "주문유형: 배달 (전화)"),
            line(10, true, "주문메모: 문앞에 두세요"),
            line(10, true, "배달주소: 서울시 중구 태평로 2"),
            line(8, false, QString(48, '=')),
            line(10, true, "상품명                   단가 수량    금액"),
            line(10, true, QString(38, '-')),
            line(10, true, "불고기피자          13,000    2 26,000"),
            line(10, true, "+콜라                2,000    1  2,000"),
            line(10, true, "왕새우크림치즈골드피15,000    1 15,000"),
            line(10, true, "자라지세트"),
        };
        QCOMPARE(jobs[0].Lines.mid(0, expectedStart.size()), expectedStart);
        // The payment line is drawn larger, with no printer command in it.
        const TPageLine pay = line(20, true, "결제방법: 선결제");
        QVERIFY(jobs[0].Lines.contains(pay));
        // Looks at the whole copy, not just at the payment line. ESC and GS, which open the
        // printer commands, are both below 0x20.
        for (const TPageLine &l : jobs[0].Lines)
            for (QChar c : l.Text)
                QVERIFY2(c.unicode() >= 0x20, qPrintable(l.Text));
    }

    void storeCopy()
    {
        const QList<TPageJob> jobs = copies("0100");
        QCOMPARE(jobs.size(), 1);
        QCOMPARE(jobs[0].Header, QStringLiteral("PelMo 배달용 (17)"));
        QCOMPARE(jobs[0].HeaderSize, 16);
        const QString dash38(38, '-');
        // The complete copy, so an extra line fails as well as a missing one. The figures agree
        // with each other: 26,000 + 2,000 + 15,000 is the 43,000 sold, and less the discount of
        // 1,000 it is the 42,000 paid by card. The payment line has twice the size of the body, 18
        // to 9, as it has 20 to 10 in the customer's copy.
        const QList<TPageLine> expected = {
            line(10, true, QString(38, '=')),
            line(10, true, "주문시간: 12-12 18:05"),
            line(10, true, "주문유형: 배달 (전화)"),
            line(10, true, "완료횟수: 3 회"),
            line(14, true, "고객번호: 010-9876-5432"),
            line(9, true, dash38),
            line(13, true, "주문메모: 문앞에 두세요"),
            line(13, true, dash38),
            line(13, true, "배달주소: 서울시 중구 태평로 2"),
            line(8, false, QString(48, '=')),
            line(9, true, "상품명                   단가 수량    금액"),
            line(9, true, dash38),
            line(9, true, "불고기피자          13,000    2 26,000"),
            line(9, true, "+콜라                2,000    1  2,000"),
            line(9, true, "왕새우크림치즈골드피15,000    1 15,000"),
            line(9, true, "자라지세트"),
            line(9, true, dash38),
            line(9, true, "판매금액: 43,000원"),
            line(9, true, "할인금액: 1,000원"),
            line(9, true, "봉 사 료: 0원"),
            line(9, true, "받을금액: 0원"),
            line(9, true, dash38),
            line(18, true, "결제방법: 선결제"),
            line(9, true, dash38),
            line(9, true, "사업자명  : 펠모치킨"),
            line(9, true, "대표자명  : 김대표"),
            line(9, true, "사업자번호: 123-45-67890"),
            line(9, true, "전화번호  : 02-111-1000"),
            line(9, true, "사업자주소: 서울시 중구 세종대로 1"),
            line(9, true, dash38),
            line(9, true, "[카 드 번 호] 1234-56**-****-****"),
            line(9, true, "[할 부 개 월] 0"),
            line(9, true, "[카 드 사 명] 신한카드"),
            line(9, true, "[승 인 번 호] 30001234"),
            line(9, true, "[결 재 금 액] 42,000"),
            line(9, true, dash38),
            line(9, true, "원산지: 쌀:국내산"),
            line(9, true, dash38),
        };
        QCOMPARE(jobs[0].Lines, expected);
    }

    void kitchenCopy()
    {
        const QList<TPageJob> jobs = copies("0010");
        QCOMPARE(jobs.size(), 1);
        const QString eq48(48, '=');
        // The kitchen gets quantities and no prices. Its goods lines are 24 columns at size 16,
        // which is as wide as the 48 columns of the rules at size 8: 20 for the name, a blank,
        // then the number and 개.
        const QList<TPageLine> expected = {
            line(8, false, eq48),
            line(8, false, "완료횟수: 3 회"),
            line(8, false, "주문내용: 신규"),
            line(8, false, eq48),
            line(8, false, "주문시간: 12-12 18:05"),
            line(8, false, eq48),
            line(8, false, "주문주소: 서울시 중구 태평로 2"),
            line(8, false, eq48),
            line(16, true, "주문메모: 문앞에 두세요"),
            line(8, false, eq48),
            line(16, false, "상품명              수량"),
            line(8, false, eq48),
            line(16, false, "불고기피자           2개"),
            line(16, false, "+콜라                1개"),
            line(16, false, "왕새우크림치즈골드피 1개"),
            line(16, false, "자라지세트"),
            line(8, false, eq48),
        };
        QCOMPARE(jobs[0].Lines, expected);
    }

    // The Windows receipt font when it is installed, else a monospaced font
    // that has Korean.
    void receiptFont()
    {
        const QString family = func_ReceiptFontFamily();
        // Which branch runs depends on the fonts of the machine. Where there is no Korean font at
        // all, nothing is asked of the family itself, only that the copies use it.
        if (QFontDatabase::hasFamily(QStringLiteral("굴림체"))) {
            QCOMPARE(family, QStringLiteral("굴림체"));
        } else if (!QFontDatabase::families(QFontDatabase::Korean).isEmpty()) {
            QVERIFY2(QFontDatabase::families(QFontDatabase::Korean).contains(family), qPrintable(family));
            // Latin letters all one width (Korean ones take two).
            const QFontMetrics m{QFont(family)};
            // A narrow and a wide letter: in a proportional font these two differ, and the columns
            // of the receipt would not line up.
            QVERIFY2(m.horizontalAdvance(u'i') == m.horizontalAdvance(u'W'), qPrintable(family));
        }
        for (const TPageJob &job : copies("1111"))
            for (const TPageLine &l : job.Lines)
                QCOMPARE(l.Family, family);
    }

    // Where the lines land: a new page when the next line would pass the
    // bottom; a line taller than the page gets a page of its own.
    void pageBreaks_data()
    {
        // Traced on a page 100 high: after the 40 of the header, lines of 20 end at 60, 80 and
        // 100, which still fits. A fourth would end at 120 and starts page 1, at the top, since
        // the header is not repeated. A line of size 60 is 120 high and fits nowhere, so it goes
        // on a fresh page and the next line on another.
        QTest::addColumn<QList<int>>("sizes");
        QTest::addColumn<QList<int>>("onPage");
        QTest::addColumn<QList<int>>("baseline");
        // Header and empty line 40 high; a line of size s is 2s high.
        QTest::newRow("fills the page exactly") << QList<int>{10, 10, 10} << QList<int>{0, 0, 0}
                                                << QList<int>{50, 70, 90};
        QTest::newRow("one line over") << QList<int>{10, 10, 10, 10} << QList<int>{0, 0, 0, 1}
                                       << QList<int>{50, 70, 90, 10};
        QTest::newRow("line taller than a page") << QList<int>{10, 60, 10} << QList<int>{0, 1, 2}
                                                 << QList<int>{50, 60, 10};
    }
    void pageBreaks()
    {
        QFETCH(QList<int>, sizes);
        QFETCH(QList<int>, onPage);
        QFETCH(QList<int>, baseline);
        TPageJob job{QStringLiteral("HEAD"), 10, {}};
        for (int size : sizes)
            job.Lines << line(size, false, QStringLiteral("x"));
        // The page is 400 wide and 100 high. Measuring is passed in as a function, which keeps the
        // expected positions independent of the fonts installed.
        const QList<TPlacedLine> placed = func_LayOutJob(job, 400, 100, testing_support::recordingMeasure);
        // One more than the lines given, for the header. The empty line below it takes up height
        // but is not placed.
        QCOMPARE(placed.size(), sizes.size() + 1);
        QCOMPARE(placed[0].Page, 0);
        QCOMPARE(placed[0].X, 180); // (400 - 4 * 10) / 2
        QCOMPARE(placed[0].Y, 10);
        for (int n = 0; n < sizes.size(); ++n) {
            QCOMPARE(placed[n + 1].Page, onPage[n]);
            QCOMPARE(placed[n + 1].Y, baseline[n]);
        }
    }

    // Raw or drawn, from what the print system tells of the queue alone.
    void rawOrDrawn_data()
    {
        // The model must be one of the two names as a whole; case and surrounding blanks do not
        // matter. Searching for the name inside the text would send raw bytes to the queue in the
        // last row.
        QTest::addColumn<QString>("makeAndModel");
        QTest::addColumn<bool>("raw");
        QTest::newRow("CUPS raw queue") << "Local Raw Printer" << true;
        QTest::newRow("raw queue of the printer settings") << "Raw Queue" << true;
        QTest::newRow("raw, other case and blanks") << " local raw printer " << true;
        QTest::newRow("driverless office printer") << "HP LaserJet Pro M404, driverless, 2.0" << false;
        QTest::newRow("receipt printer driver") << "EPSON TM-T20III" << false;
        QTest::newRow("nothing known") << "" << false;
        QTest::newRow("name only contains it") << "Local Raw Printer (copy)" << false;
    }
    void rawOrDrawn()
    {
        QFETCH(QString, makeAndModel);
        QFETCH(bool, raw);
        QCOMPARE(func_IsRawQueue({makeAndModel}), raw);
    }

    // The raw job through lp: the queue, the raw option and the bytes as they
    // are on its input; a failing or missing lp is told. A stand-in lp on the
    // PATH records what it was given.
    void rawJobThroughLp_data()
    {
        QTest::addColumn<QString>("script"); // empty: no lp at all
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("error");
        // The script keeps its input and its arguments in two files, one argument to a line, so
        // that a name with a blank in it can be seen to arrive as one argument.
        QTest::newRow("sent") << "cat > \"$DIR/bytes\"; printf '%s\\n' \"$@\" > \"$DIR/args\"" << true << QString();
        // Reads its input to the end before failing, so that it is the exit code that is reported
        // and not a broken pipe. The expected text joins that code, the queue and what lp wrote to
        // its error output.
        QTest::newRow("refused") << "cat > /dev/null; echo 'lp: The printer or class does not exist.' >&2; exit 1"
                                 << false << "lp failed (1) for Receipt 1: lp: The printer or class does not exist.";
        QTest::newRow("no lp") << QString() << false << "cannot start lp (cups-client): ";
    }
    void rawJobThroughLp()
    {
        QFETCH(QString, script);
        QFETCH(bool, ok);
        QFETCH(QString, error);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Without a script no file is made, and the directory on the PATH stays empty.
        if (!script.isEmpty()) {
            QFile lp(dir.filePath("lp"));
            QVERIFY(lp.open(QIODevice::WriteOnly));
            lp.write(("#!/bin/sh\nDIR='" + dir.path() + "'\n" + script + "\n").toUtf8());
            lp.close();
            // Without the execute permission the script could not be started, and each row would
            // look like a missing lp.
            QVERIFY(lp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        }
        const QByteArray savedPath = qgetenv("PATH");
        // The test's directory comes first, so its lp is found before an installed one. The system
        // directories follow because the script needs cat; in the row without lp they are left
        // out, or a real lp would be found there.
        qputenv("PATH", dir.path().toUtf8() + (script.isEmpty() ? QByteArray() : ":/usr/bin:/bin"));
        // The length is given because the data holds a zero byte, at which a plain string would
        // end: 5 command bytes, 5 letters, CR, LF, 0x00 and 0xFF make 14.
        QByteArray bytes("\x1B@\x1D!\x11PelMo\r\n\x00\xFF", 14);
        bytes += QByteArray(100000, 'x'); // past a pipe's buffer
        QString got;
        const bool sent = func_SendRawJob(QStringLiteral("Receipt 1"), QStringLiteral("PelMo 17"), bytes, got);
        // Put back before the first check. A failing QCOMPARE returns from the function at once
        // and would leave the changed PATH to the tests after it.
        qputenv("PATH", savedPath);
        QCOMPARE(sent, ok);
        if (ok) {
            QVERIFY(got.isEmpty());
            QFile written(dir.filePath("bytes"));
            QVERIFY(written.open(QIODevice::ReadOnly));
            QCOMPARE(written.readAll(), bytes);
            QFile args(dir.filePath("args"));
            QVERIFY(args.open(QIODevice::ReadOnly));
            QCOMPARE(QString::fromUtf8(args.readAll()), QStringLiteral("-d\nReceipt 1\n-o\nraw\n-t\nPelMo 17\n"));
        } else {
            // Compared by its beginning, since the reason that follows "cannot start lp" is worded
            // by the system.
            QVERIFY2(got.startsWith(error), qPrintable(got));
        }
    }

    void kitchenMemo_data()
    {
        QTest::addColumn<QString>("memoBig");
        QTest::addColumn<int>("size");
        QTest::newRow("memo large") << "1" << 14;
        QTest::newRow("memo as set") << "0" << 16;
    }
    void kitchenMemo()
    {
        QFETCH(QString, memoBig);
        QFETCH(int, size);
        const QList<TPageJob> jobs = copies("0010", memoBig);
        QCOMPARE(jobs.size(), 1);
        QCOMPARE(jobs[0].Header, QStringLiteral("PelMo 주방용 (17)"));
        QVERIFY(jobs[0].Lines.contains(line(size, true, "주문메모: 문앞에 두세요")));
        // The goods lines stay at 16 in both rows: the setting reaches the memo alone.
        QVERIFY(jobs[0].Lines.contains(line(16, false, "불고기피자           2개")));
    }

    void ticketsOfTheGroup()
    {
        // The group lists the goods codes G1 and G3. The second of the sample goods is not among
        // them and so gets no ticket.
        gGrpPrint.append({QStringLiteral("5"), QStringLiteral("주방"), {QStringLiteral("G1"), QStringLiteral("G3")}});
        QList<QStringList> goods = sampleGoods();
        goods << goodsRow("G3", "감자튀김", "3", "3000", "1", "3");
        setPrinter(0, "0001", false, 2, "Kitchen");
        // Ties the printer to the group by its number. It is set before composing, which makes the
        // tickets.
        gPrintSet[0].PRT_GRP = "5";
        QVERIFY(func_ReadPrintInfo(parsedPages({page({orderRow()}, goods, sampleAdds())}), kOrderText, -1, info));
        proc_ComposeBodies(info, -1);
        const QList<TPageJob> jobs = func_WinCopies(info, 0);
        // One ticket for each listed goods, with its additions on the same ticket.
        QCOMPARE(jobs.size(), 2);
        const QList<TPageLine> first = {line(8, false, QString(48, '=')), line(16, false, "불고기피자           2개"),
                                        line(16, false, "+콜라                1개"), line(8, false, QString(48, '-'))};
        QCOMPARE(jobs[0].Lines, first);
        QCOMPARE(jobs[1].Lines.value(1), line(16, false, "감자튀김             3개"));
    }
};

// The test classes are declared in a .cpp file, so the code moc generates for them has to be
// included here, after their definitions.
QORVORT_TEST(TestReceiptData)
QORVORT_TEST(TestReceiptPrint)
QORVORT_TEST(TestReceiptPages)
#include "tst_receiptprint.moc"
