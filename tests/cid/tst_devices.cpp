// Serial caller-ID boxes on a pseudo-terminal and the device library's
// messages: the call each one hands on, and what is only logged.
#include <QSerialPort>
#include <QTest>

#include "CidFixture.h"
#include "hosting/HostingFixture.h"
#include "main/MainHosting.h"
#include "support/ChannelTestKit.h"
#include "support/FakeDevices.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

using namespace cid_testing;
using namespace hosting_testing;
using testing_support::fakeCidDevice;
using testing_support::PtyPair;

// Sends raw bytes through a pseudo-terminal, or raw texts through the fake device library, and
// checks both the call that reaches the CallRecorder and the daily log. Each test first fills
// gComCidInfo[0]; the data-driven ones then open the device with proc_OpenComCid and feed it,
// while lineOfACodeWithoutRecord calls proc_DeviceCall directly. An expected call is a list of
// seven fields: type, line, called number, line again, "00", caller and time, with lines padded to
// 4 characters and numbers to 14.
Q_DECLARE_METATYPE(QList<QByteArray>)

namespace {

const QByteArray kStx("\x02");
const QByteArray kEtx("\x03");

// Searches the whole daily log, which init empties, so a match comes from the running row.
bool logHas(const QString &text)
{
    return channel_testing::dailyLog().contains(text);
}

} // namespace

class TestCidDevices : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        proc_ClearGlobals();
        buildMain(IntakeWindows::Left);
        fillLists();
        // Line 2 of device 1 belongs to store 2; line 3 has no store code.
        gComCidInfo[0].CH[1] = QStringLiteral("0000002");
        gComCidInfo[0].CH[0] = QStringLiteral("0000003");
        // The fixed time is what makes the last field of every expected call exactly 09:08:07.
        Clock::setFixed(QDateTime(QDate(2024, 5, 1), QTime(9, 8, 7)));
        m_recorder = std::make_unique<CallRecorder>();
        channel_testing::clearDailyLog();
        fakeCidDevice().openedPorts.clear();
    }
    void cleanup()
    {
        m_recorder.reset();
        Clock::reset();
        deleteForms();
        proc_ClearGlobals();
    }

    void serialBoxes_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<QByteArray>>("blocks");
        QTest::addColumn<QStringList>("call");
        QTest::addColumn<QString>("logged");

        QTest::newRow("kind 0: low nibbles after the line byte")
            << 0 << QList<QByteArray>{QByteArray::fromHex("5A101112135435363738" "5F")}
            << QStringList{"917", "2   ", "0311112222    ", "2   ", "00", "012345678     ", "09:08:07"}
            << "Station : [2] PriNum : [2] CustTel : [012345678]";
        QTest::newRow("kind 0: a lone end byte") << 0 << QList<QByteArray>{QByteArray::fromHex("1F")} << QStringList()
                                                 << "CID_BURMI[0]:1F";
        QTest::newRow("kind 0: line 0 only logged")
            << 0 << QList<QByteArray>{QByteArray::fromHex("2A3132331F")} << QStringList()
            << "Station : [0] PriNum : [0] CustTel : [123]";
        QTest::newRow("kind 1: one block")
            << 1 << QList<QByteArray>{kStx + "3I01012345678" + kEtx}
            << QStringList{"917", "3   ", "0212345678    ", "3   ", "00", "01012345678   ", "09:08:07"}
            << "CID_CALLSTAR[0]:\x02" "3I01012345678\x03";
        // The first block has 7 bytes and no ETX, so it must be kept and joined with the 8 bytes
        // of the second; the log then shows one whole message.
        QTest::newRow("kind 1: two blocks")
            << 1 << QList<QByteArray>{kStx + "3I0101", "2345678" + kEtx}
            << QStringList{"917", "3   ", "0212345678    ", "3   ", "00", "01012345678   ", "09:08:07"}
            << "CID_CALLSTAR[0]:\x02" "3I01012345678\x03";
        // STX, "3I" and 11 digits make the 14 bytes in the expected log text.
        QTest::newRow("kind 1: no ETX stays pending") << 1 << QList<QByteArray>{kStx + "3I01012345678"}
                                                      << QStringList() << "READ:CNT[14]:";
        QTest::newRow("kind 1: line 9 only logged")
            << 1 << QList<QByteArray>{kStx + "9I01012345678" + kEtx} << QStringList()
            << "Station : [9] PriNum : [9] CustTel : [01012345678]";
    }
    void serialBoxes()
    {
        QFETCH(int, kind);
        QFETCH(QList<QByteArray>, blocks);
        QFETCH(QStringList, call);
        QFETCH(QString, logged);
        PtyPair pty;
        QVERIFY(pty.ok());
        gComCidInfo[0].Use_yn = QStringLiteral("1");
        gComCidInfo[0].iType = kind;
        gComCidInfo[0].COMNAME = pty.slavePath();
        gComCidInfo[0].Rate = QStringLiteral("9600");
        // The argument counts devices from 1, while the record it opens is gComCidInfo[0].
        FRM_MAIN->proc_OpenComCid(1);
        QSerialPort *port = FRM_MAIN->CP_CID1;
        QVERIFY(port && port->isOpen());
        QCOMPARE(port->dataBits(), QSerialPort::Data8);
        QCOMPARE(port->parity(), QSerialPort::NoParity);
        QCOMPARE(port->stopBits(), QSerialPort::OneStop);
        QCOMPARE(port->flowControl(), QSerialPort::NoFlowControl);

        // Sending the next block too early could merge both into one read, and the joining of
        // split messages would go untested.
        for (const QByteArray &block : blocks) {
            QVERIFY(pty.send(block));
            // Each block arrives on its own before the next is sent.
            QTRY_VERIFY(logHas(QStringLiteral("CNT:%1").arg(block.size())));
            // GiCount holds the size of the latest read, not a total: 7 and then 8 in the
            // two-block row.
            QTRY_COMPARE(gComCidInfo[0].GiCount, int(block.size()));
        }
        // A call that must not come cannot be polled for, so a wrong one gets 50 ms to show up
        // before the comparison.
        QTest::qWait(50);
        QCOMPARE(m_recorder->calls, call.isEmpty() ? QList<QStringList>() : QList<QStringList>{call});
        QVERIFY2(logHas(logged), qPrintable(channel_testing::dailyLog()));
        // Only the row without ETX gets here: its bytes, STX included, must still be waiting in
        // GSRecv.
        if (kind == 1 && call.isEmpty() && logged.startsWith(QLatin1String("READ")))
            QCOMPARE(gComCidInfo[0].GSRecv, QString::fromLatin1(blocks.first()));
        port->close();
    }

    // A line whose store code has no record goes to the first store, as a
    // line whose code is unknown.
    void lineOfACodeWithoutRecord()
    {
        addCodeWithoutRecord();
        gComCidInfo[0].CH[3] = QString::fromUtf8(kCodeWithoutRecord);
        FRM_MAIN->proc_DeviceCall(0, 4, QStringLiteral("4"), QStringLiteral("01012345678"));
        QCOMPARE(m_recorder->calls, (QList<QStringList>{
                                        {"917", "4   ", "0212345678    ", "4   ", "00", "01012345678   ", "09:08:07"}}));
    }

    void libraryMessages_data()
    {
        QTest::addColumn<int>("port");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("call");
        QTest::addColumn<bool>("parsed");
        // The literal is split after \x02 because a hex escape would otherwise swallow the digits
        // that follow.
        QTest::newRow("line before the first C")
            << 7 << QByteArray("1C" "\x02" "010-1234-5678") << QStringList{"917", "1   ", "0322223333    ", "1   ", "00",
                                                                         "01012345678   ", "09:08:07"}
            << true;
        QTest::newRow("C at the start: no call") << 7 << QByteArray("C\x02" "01012345678") << QStringList() << true;
        QTest::newRow("no STX: digits of the whole text")
            << 7 << QByteArray("x2C0311") << QStringList{"917", "2   ", "0311112222    ", "2   ", "00", "20311         ",
                                                        "09:08:07"}
            << true;
        // The length 20 is given because the constructor would otherwise stop at the zero byte and
        // the trailing 99999 would never be sent.
        QTest::newRow("zero ends the message")
            << 7 << QByteArray("1C\x02" "01012345678\0" "99999", 20)
            << QStringList{"917", "1   ", "0322223333    ", "1   ", "00", "01012345678   ", "09:08:07"} << true;
        QTest::newRow("port of no device: dropped") << 5 << QByteArray("1C\x02" "01012345678") << QStringList() << false;
    }
    void libraryMessages()
    {
        QFETCH(int, port);
        QFETCH(QByteArray, text);
        QFETCH(QStringList, call);
        QFETCH(bool, parsed);
        fakeCidDevice().dllResult = 1;
        fakeCidDevice().openResult = 1;
        gComCidInfo[0].Use_yn = QStringLiteral("1");
        gComCidInfo[0].iType = 3;
        // The port number comes from the name: COM7 opens port 7, so a message from port 5 belongs
        // to no device.
        gComCidInfo[0].COMNAME = QStringLiteral("COM7");
        FRM_MAIN->proc_OpenComCid(1);
        QCOMPARE(fakeCidDevice().openedPorts, QList<int>{7});

        fakeCidDevice().ring(port, text);
        // There is no wait before this, so the call has to be handed on before ring() returns.
        QCOMPARE(m_recorder->calls, call.isEmpty() ? QList<QStringList>() : QList<QStringList>{call});
        // The log line tells a message that was read but gave no call from one that was dropped.
        QCOMPARE(logHas(QStringLiteral("CID_SEEID4[0]:")), parsed);
    }

private:
    // Made after the main window in init and released before the forms are deleted in cleanup, so
    // it never outlives them.
    std::unique_ptr<CallRecorder> m_recorder;
};

QORVORT_TEST(TestCidDevices)
#include "tst_devices.moc"
