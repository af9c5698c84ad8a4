// The receipt printer frame: what each control stores, the first switching
// on, the test button and its test receipts, and the frames on the settings page.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSerialPort>
#include <QTabWidget>
#include <QPrinter>
#include <QScopeGuard>
#include <QThread>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

#include "ReceiptFixture.h"
#include "foundation/Clock.h"
#include "foundation/CodePage.h"
#include "foundation/IniFile.h"
#include "foundation/ugnl.h"
#include "hosting/HostingFixture.h"
#include "login/CONFIGU.h"
#include "login/PRINT_SETU.h"
#include "main/MainU.h"
#include "print/PrintQueue.h"
#include "print/RawQueue.h"
#include "print/ReceiptPort.h"
#include "support/AccessCheck.h"
#include "support/ChannelTestKit.h"
#include "support/FakePrinters.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

using receipt_testing::allSent;

namespace {

// init fixes the clock to this moment, so the date line of a test receipt is known to the second.
// The single-digit minute and second show the zero padding: 19:05:09.
const QDateTime kNow(QDate(2026, 12, 12), QTime(19, 5, 9));

QString stored(const QString &key, const QString &section = QStringLiteral("Print1"))
{
    IniFile ini(gsIniPath);
    return ini.ReadString(section, key, QStringLiteral("<none>"));
}

} // namespace

// Each test fills gPrintSet first, then calls loadFrame, then works the controls and compares the
// record, the ini file and the recorded output. gPrintSet, gIni, the port hook, the clock and the
// recording pages are global, so init and cleanup have to put them back around each test.
class TestPrintSetFrame : public QObject
{
    Q_OBJECT
    std::unique_ptr<TFRM_PRINT_SET> frame;
    // Handed to each CaptureReceiptPort that the hook in init makes. Tests read opens, writes and
    // open from it, and set failOpens or failWrites before the step that is to fail.
    testing_support::CapturedPort port;

    // The tag is the index of the printer record, counted from 0, while the ini sections count
    // from 1: tag 0 goes with gPrintSet[0] and Print1, tag 2 with gPrintSet[2] and Print3. Call it
    // after the record is filled, since the controls are set from the record while loading.
    void loadFrame(int tag = 0)
    {
        frame = std::make_unique<TFRM_PRINT_SET>();
        frame->Tag = tag;
        frame->proc_Load({QStringLiteral("/dev/ttyS0")}, {QStringLiteral("Kitchen")});
    }

private slots:
    void init()
    {
        // The records outlive a test, so without this the next frame would load the previous
        // test's choices.
        gPrintSet = {};
        gsIniPath = testing_support::programDir() + QStringLiteral("QORVORT_env.ini");
        QFile::remove(gsIniPath);
        delete gIni;
        gIni = new IniFile(gsIniPath);
        port = {};
        // The printer number is ignored, so whichever printer asks for a port writes into the same
        // record. The lambda holds this object, which is why cleanup puts the default function
        // back.
        gReceiptPortOf = [this](int) -> std::unique_ptr<ReceiptPort> {
            return std::make_unique<testing_support::CaptureReceiptPort>(port);
        };
        Clock::setFixed(kNow);
        channel_testing::clearDailyLog();
        auto &pages = testing_support::recordingPages();
        // Only these four lists are emptied. The list of installed printers carries over from test
        // to test, so a test that depends on it sets its own.
        pages.jobs.clear();
        pages.rawJobs.clear();
        pages.queues.clear();
        pages.printersMade.clear();
    }
    void cleanup()
    {
        // The frame goes first, while the ini file and the port hook that its controls work with
        // are still in place.
        frame.reset();
        gReceiptPortOf = func_DefaultReceiptPort;
        TFRM_MAIN::releasePrinterPorts();
        delete gIni;
        gIni = nullptr;
        Clock::reset();
    }

    // Starts from an empty record and an empty file. The first tick of CCB_USE has to write a full
    // set of defaults, with PRT_ST_1001 and TPRT_ST_2001 on and the other states off.
    void firstSwitchingOn()
    {
        loadFrame();
        QVERIFY(!frame->CBT_CU_TEL->isEnabled());
        frame->CCB_USE->click();
        QVERIFY(gPrintSet[0].USE_YN);
        QVERIFY(frame->CBT_CU_TEL->isEnabled());
        const std::pair<const char *, const char *> keys[] = {
            {"USE", "1"},         {"PRT_ST_1001", "1"},  {"PRT_ST_2001", "0"},  {"PRT_ST_1002", "0"},
            {"PRT_ST_4001", "0"}, {"TPRT_ST_1001", "0"}, {"TPRT_ST_2001", "1"}, {"TPRT_ST_1002", "0"},
            {"TPRT_ST_4001", "0"}};
        for (const auto &[key, value] : keys)
            QCOMPARE(stored(key), QString::fromLatin1(value));
        // The defaults have to arrive in three places: the file above, the check boxes and the
        // record in memory.
        QVERIFY(frame->CCB_ST1001->isChecked());
        QVERIFY(frame->CCB_TST2001->isChecked());
        QCOMPARE(gPrintSet[0].TPRT_ST_2001.str(), QStringLiteral("1"));
    }

    // Setting a control's value while loading can fire the same handlers as a user's click. The
    // values here are put in the record only, so a key found in the file afterwards was written by
    // the load.
    void loadingWritesNoState()
    {
        gPrintSet[0].USE_YN = true;
        gPrintSet[0].PRT_ST_4001 = "1";
        gPrintSet[0].PRT_ST_1002 = "1";
        gPrintSet[0].PRT_ST_1002_1 = "0";
        gPrintSet[0].PRT_OUT = "";
        loadFrame();
        for (const char *key : {"PRT_ST_1001", "PRT_ST_2001", "PRT_ST_1002", "PRT_ST_4001", "TPRT_ST_1001",
                                "TPRT_ST_2001", "TPRT_ST_1002", "TPRT_ST_4001", "PRT_OUT", "USE", "TYPE"})
            QCOMPARE(stored(key), QStringLiteral("<none>"));
        // A state of "1" shows as ticked and an empty one as not ticked. Loading does not fill in
        // the defaults that the first switching on would give.
        QVERIFY(frame->CCB_ST4001->isChecked());
        QVERIFY(!frame->CCB_ST1001->isChecked());
        // "수정" with neither kind stored: both radios shown, none checked.
        QVERIFY(!frame->CRB_MOD_ALL->isHidden());
        QVERIFY(!frame->CRB_MOD_ALL->isChecked() && !frame->CRB_MOD_GOODS->isChecked());
        // An empty copy choice shows as store and kitchen.
        QVERIFY(!frame->CCB_CUST->isChecked() && frame->CCB_STORE->isChecked() && frame->CCB_KITCHEN->isChecked());
        // One click stores all four digits, including those that were only shown by default. The
        // single 0 in 0111 is the first digit and belongs to CCB_CUST, the one box of the four
        // still not ticked.
        frame->CCB_KITCHEN_GOOD->click();
        QCOMPARE(stored("PRT_OUT"), QStringLiteral("0111"));
    }

    // CCB_BM_NO_PRINT applies to automatic output only. Choosing manual output hides it and also
    // clears it in the file, the record and the box, so that no hidden choice stays in force;
    // going back to automatic shows the box again.
    void manualOutput()
    {
        gPrintSet[0].USE_YN = true;
        gPrintSet[0].BM_NO_PRT = "1";
        loadFrame();
        QVERIFY(frame->CCB_BM_NO_PRINT->isChecked());
        frame->CRB_MANUAL->click();
        QCOMPARE(stored("PRT_TYPE"), QStringLiteral("1"));
        QCOMPARE(stored("BM_NO_PRT"), QStringLiteral("0"));
        QCOMPARE(gPrintSet[0].BM_NO_PRT.str(), QStringLiteral("0"));
        QVERIFY(frame->CCB_BM_NO_PRINT->isHidden());
        QVERIFY(!frame->CCB_BM_NO_PRINT->isChecked());
        frame->CRB_AUTO->click();
        QCOMPARE(stored("PRT_TYPE"), QStringLiteral("0"));
        QVERIFY(!frame->CCB_BM_NO_PRINT->isHidden());
    }

    void networkKindKeepsStoredUntilLeft()
    {
        gPrintSet[0].USE_YN = true;
        loadFrame();
        // Written behind the frame's back after loading, so the frame still shows an empty address
        // while the file holds one. That difference lets the test notice an unwanted write of
        // NAME.
        gIni->WriteString("Print1", "NAME", "10.0.0.5");
        frame->CRB_ETHERNET->click();
        QVERIFY(!frame->CGB_ETHERNET->isHidden());
        QVERIFY(frame->CGB_COM->isHidden());
        // The record has no address or port, so the port box shows 9100 and the address box is
        // empty.
        QCOMPARE(frame->CCE_PORT->value(), 9100);
        QVERIFY(frame->CTE_IP->text().isEmpty());
        // The kind itself is stored at once, but the empty address box must not replace the stored
        // NAME just because its group came into view.
        QCOMPARE(stored("TYPE"), QStringLiteral("1"));
        QCOMPARE(stored("NAME"), QStringLiteral("10.0.0.5"));
    }

    // The second column is the speed the port must end up with, given that the test sets it to
    // 38400 beforehand: a listed speed is taken, an unlisted number changes nothing, and text that
    // is no number falls back to 9600.
    void serialSpeed_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<int>("baud");
        QTest::newRow("listed speed") << "57600" << 57600;
        QTest::newRow("unlisted number keeps the speed") << "14400" << 38400;
        QTest::newRow("no number") << "abc" << 9600;
    }
    void serialSpeed()
    {
        QFETCH(QString, rate);
        QFETCH(int, baud);
        gPrintSet[0].USE_YN = true;
        loadFrame();
        // 38400 differs from both 57600 and 9600, so a speed that was kept cannot be mistaken for
        // one that was set or for the fallback.
        func_PrinterSerialPort(0)->setBaudRate(38400);
        frame->CCB_COM_PORT->setCurrentIndex(0);
        frame->CCB_COM_RATE->setCurrentText(rate);
        frame->CBT_CU_TEL->click();
        QCOMPARE(func_PrinterSerialPort(0)->baudRate(), baud);
        // The text is stored as typed, even when the port does not run at it: "14400" goes to the
        // file while the port stays at 38400.
        QCOMPARE(stored("RAGE"), rate);
        QCOMPARE(stored("NAME"), QStringLiteral("/dev/ttyS0"));
        // The port work runs on the printer's own thread, so the counts in port are read only
        // after allSent has succeeded.
        QVERIFY(allSent());
        QCOMPARE(port.opens, 1);
    }

    void testReceipts_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("bytes");
        // The printer gets the line in code page 949, where each of the four Hangul syllables
        // takes two bytes: 8 bytes, plus 22 for the rest, makes 30.
        const QByteArray stamp = cp949::encode(QStringLiteral("인쇄일시 : 2026-12-12 19:05:09"));
        // The length has to be given because the text contains a zero byte, at which a plain C
        // string would end. It is 10 here and 15 for the network row; change it together with the
        // text.
        QTest::newRow("serial") << 0
                                << QByteArray("\x1B\x40\x1D\x21\x00TEST\n", 10) + stamp
                                       + QByteArray("\r\n\x1B\x64\x05\x1B\x69\x01");
        // The network form carries the same commands as the serial one, but ends each of them, and
        // the TEST line, with CR LF.
        QTest::newRow("network") << 1
                                 << QByteArray("\x1B\x40\r\n\x1D\x21\x00\r\nTEST\r\n", 15) + stamp
                                        + QByteArray("\r\n\x1B\x64\x05\r\n\x1B\x69\x01\r\n");
    }
    // The test runs in two steps: the button starts the connection and Timer1, and the timer's
    // handler sends the page a second later. The handler is called directly here, so the test need
    // not wait for it.
    void testReceipts()
    {
        QFETCH(int, type);
        QFETCH(QByteArray, bytes);
        gPrintSet[0].USE_YN = true;
        gPrintSet[0].ITYPE = type;
        loadFrame();
        frame->CTE_IP->setText(QStringLiteral("127.0.0.1"));
        frame->CBT_CU_TEL->click();
        QVERIFY(frame->Timer1->isActive());
        QCOMPARE(frame->Timer1->interval(), 1000);
        // Cleared after the click, so that finding it true again proves that the written test page
        // put the printer back in use.
        gPrintSet[0].USE_YN = false;
        frame->Timer1Timer();
        QVERIFY(allSent());
        // Compared as a list with one entry: the whole receipt must go out in a single write, and
        // the click before it must have written nothing.
        QCOMPARE(port.writes, QList<QByteArray>{bytes});
        QVERIFY(gPrintSet[0].USE_YN);
        QCOMPARE(port.open, type == 1); // the network connection stays open
        // A test page that could not be written leaves the printer out of use.
        gPrintSet[0].USE_YN = false;
        port.failWrites = 1;
        frame->Timer1Timer();
        QVERIFY(allSent());
        QVERIFY(!gPrintSet[0].USE_YN);
    }

    // A network printer whose host never answers: the test button and the
    // test page leave the window's thread free while it is tried; the failure
    // is logged, no test page goes out and the printer stays out of use.
    void silentHostKeepsTheWindowFree()
    {
        channel_testing::SilentPort silent;
        QVERIFY(silent.isReady());
        // Uses the real port instead of the capturing one, because the subject here is an actual
        // connection attempt that gets no answer.
        gReceiptPortOf = func_DefaultReceiptPort;
        gPrintSet[0].USE_YN = true;
        gPrintSet[0].ITYPE = 1;
        loadFrame();
        frame->CTE_IP->setText(QStringLiteral("127.0.0.1"));
        frame->CCE_PORT->setValue(silent.port());
        QTimer tick;
        tick.setInterval(20);
        int ticks = 0;
        // The count grows only while this thread's event loop runs, so it measures whether the
        // window was free.
        connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
        tick.start();
        frame->CBT_CU_TEL->click();
        // Still being tried: the click did not wait for the host.
        QVERIFY(func_PrinterSending(0));
        gPrintSet[0].USE_YN = false;
        frame->Timer1Timer(); // the test page, behind the connection
        // Waiting this way keeps the event loop running, which lets the ticks come in. The 30
        // seconds are only an upper limit; the wait ends as soon as the error line is in the log.
        QTRY_VERIFY_WITH_TIMEOUT(channel_testing::dailyLog().contains(QStringLiteral("PRT1_CLT_ERR : ")), 30000);
        QVERIFY(allSent());
        // A second of trying at 20 ms: a window that waited would have seen one tick at most.
        QVERIFY2(ticks >= 5, QByteArray::number(ticks));
        QVERIFY(!gPrintSet[0].USE_YN);
        // The settings are stored although the connection failed. For a network printer NAME holds
        // the address and RAGE the port number; for a serial one they hold the device and the
        // speed.
        QCOMPARE(stored("NAME"), QStringLiteral("127.0.0.1"));
        QCOMPARE(stored("RAGE"), QString::number(silent.port()));
    }

    // A system printer's test receipt goes to the named printer, never the
    // default one: a queue with a driver gets the page drawn, a raw queue the
    // bytes a network printer gets, as one raw job.
    void systemPrinterTest_data()
    {
        // The type is the record's ITYPE, where 0 is serial, 1 network, 2 USB and 3 LPT. The log
        // text is checked only in the rows that expect no job of either sort; its PRT3 is record
        // index 2 counted from 1.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("jobs");
        QTest::addColumn<int>("rawJobs");
        QTest::addColumn<QString>("log");
        QTest::newRow("installed USB") << 2 << "Kitchen" << "" << 1 << 0 << QString();
        QTest::newRow("installed LPT") << 3 << "Kitchen" << "" << 1 << 0 << QString();
        QTest::newRow("raw USB queue") << 2 << "Receipt" << kLocalRawPrinter << 0 << 1 << QString();
        QTest::newRow("raw LPT queue") << 3 << "Receipt" << kRawQueueModel << 0 << 1 << QString();
        QTest::newRow("missing USB") << 2 << "Gone" << "" << 0 << 0 << "PRT3_USB_ERR : no printer Gone";
        QTest::newRow("missing LPT") << 3 << "Gone" << "" << 0 << 0 << "PRT3_LPT_ERR : no printer Gone";
    }
    void systemPrinterTest()
    {
        QFETCH(int, type);
        QFETCH(QString, name);
        QFETCH(QString, model);
        QFETCH(int, jobs);
        QFETCH(int, rawJobs);
        QFETCH(QString, log);
        auto &pages = testing_support::recordingPages();
        // "Default" is installed as well, so a job that went to it instead of the named printer
        // would be noticed. "Gone" is left out, which makes it the missing printer.
        pages.installed = {QStringLiteral("Default"), QStringLiteral("Kitchen"), QStringLiteral("Receipt")};
        pages.queues[QStringLiteral("Receipt")] = {model};
        pages.jobs.clear();
        gPrintSet[2].USE_YN = true;
        gPrintSet[2].ITYPE = type;
        gPrintSet[2].PRTNAME = name;
        loadFrame(2);
        // The printer object a start-up made before the printer went away.
        QPrinter *&kept = type == 2 ? gPrintSet[2].PRT_USB : gPrintSet[2].PRT_LPT;
        // kept is a reference to the record's own pointer, so after the click it shows whatever
        // the record then holds. The name is added to the combo box before it is selected, because
        // a list that cannot be edited accepts only its own items.
        kept = new QPrinter;
        (type == 2 ? frame->CCB_USB : frame->CCB_LPT)->addItem(name);
        (type == 2 ? frame->CCB_USB : frame->CCB_LPT)->setCurrentText(name);
        frame->CBT_CU_TEL->click();
        QVERIFY(allSent());
        // One printer object while the printer is there, none without it.
        const bool installed = jobs + rawJobs > 0;
        // For a missing printer the object from start-up must be gone too, or later receipts would
        // still find something to print on.
        QCOMPARE(kept != nullptr, installed);
        QVERIFY(!(type == 2 ? gPrintSet[2].PRT_LPT : gPrintSet[2].PRT_USB));
        gPrintSet[2].USE_YN = false;
        frame->Timer1Timer();
        QVERIFY(allSent());
        QCOMPARE(pages.jobs.size(), jobs);
        QCOMPARE(pages.rawJobs.size(), rawJobs);
        // The printer comes back into use only if its test page went out, drawn or raw.
        QCOMPARE(gPrintSet[2].USE_YN, installed);
        if (jobs) {
            // The page has to be drawn on the very object the record holds, not on another one
            // made for the test.
            QCOMPARE(pages.jobs[0].device, kept);
            QCOMPARE(pages.jobs[0].printer, name);
            QCOMPARE(pages.jobs[0].job.Lines.value(1).Text, QStringLiteral("인쇄일시 : 2026-12-12 19:05:09"));
        } else if (rawJobs) {
            QCOMPARE(pages.rawJobs[0].printer, name);
            QCOMPARE(pages.rawJobs[0].title, QStringLiteral("PelMo TEST"));
            // Built with the same fixed time, so the raw queue's job must match the network
            // receipt byte for byte.
            QCOMPARE(pages.rawJobs[0].bytes, func_TestPrintTcpBytes(kNow));
        } else {
            QVERIFY(channel_testing::dailyLogLines().contains(log));
        }
    }

    // "테스트" on a USB or LPT printer that has no queue: the user reads which
    // printer, that its queue (or the print system) is missing and what to
    // set, once, however many steps of the test failed.
    void missingQueueTold_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QString>("told");
        // The three texts follow what is wrong: the chosen name is not among the installed
        // printers, which are then listed; nothing is installed at all; or no name was chosen
        // although a printer is there.
        QTest::newRow("USB queue missing")
            << 2 << "Gone" << QStringList{"Default", "Kitchen"}
            << "프린터3(USB) \"Gone\"의 인쇄 대기열이 없습니다. 인쇄 시스템(CUPS)에 이 대기열을 추가하거나 "
               "설정 > 프린터기설정 > 프린터기3에서 설치된 프린터(Default, Kitchen)를 고르세요.";
        QTest::newRow("LPT without a print system")
            << 3 << "Kitchen" << QStringList{}
            << "인쇄 시스템(CUPS)이 없거나 설치된 프린터가 하나도 없어 프린터3(LPT) \"Kitchen\"에 인쇄할 수 "
               "없습니다. 인쇄 시스템(CUPS)을 설치하고 이 프린터의 인쇄 대기열을 추가한 뒤 설정 > 프린터기설정 > "
               "프린터기3에서 고르세요.";
        QTest::newRow("no printer chosen")
            << 2 << "" << QStringList{"Kitchen"}
            << "프린터3(USB)에 고른 프린터가 없습니다. 설정 > 프린터기설정 > 프린터기3에서 USB 프린터를 고르세요.";
    }
    // The button and the timer's handler both run into the missing queue. Two steps fail, yet the
    // list of messages must hold exactly one text.
    void missingQueueTold()
    {
        QFETCH(int, type);
        QFETCH(QString, name);
        QFETCH(QStringList, installed);
        QFETCH(QString, told);
        auto &pages = testing_support::recordingPages();
        pages.installed = installed;
        pages.jobs.clear();
        gPrintSet[2].ITYPE = type;
        gPrintSet[2].PRTNAME = name;
        loadFrame(2);
        // Emptied after loading, so only messages from the test itself are counted.
        testing_support::messages().clear();
        frame->CBT_CU_TEL->click();
        QVERIFY(allSent());
        frame->Timer1Timer();
        QVERIFY(allSent());
        QTRY_COMPARE(testing_support::messages().texts(), QStringList{told});
        QCOMPARE(testing_support::messages().shown.first().kind, QStringLiteral("E"));
        QCOMPARE(pages.jobs.size(), 0);
    }

    // A test page the printer refused is told with the print system's reason.
    void refusedTestPageTold()
    {
        auto &pages = testing_support::recordingPages();
        pages.installed = {QStringLiteral("Receipt")};
        pages.queues[QStringLiteral("Receipt")] = {QString::fromLatin1(kLocalRawPrinter)};
        // The hook is undone when the method ends, also after a failed check, so later tests do
        // not inherit the refusal.
        const testing_support::ScopedHook<QString> refused(pages.rawError, QStringLiteral("lp failed (1) for Receipt"));
        gPrintSet[2].ITYPE = 2;
        gPrintSet[2].PRTNAME = QStringLiteral("Receipt");
        loadFrame(2);
        testing_support::messages().clear();
        // Called without pressing the button first, so the only step that can fail is sending the
        // page.
        frame->Timer1Timer();
        QVERIFY(allSent());
        QTRY_COMPARE(testing_support::messages().texts(),
                     QStringList{"프린터기3 테스트 출력에 실패했습니다.\nlp failed (1) for Receipt"});
    }

    // A print system that does not answer: the test button asks it on the
    // printer's own thread, where the printer object is made as well, and
    // the window goes on meanwhile; the answer then gives the record that
    // object.
    void hungPrintSystemKeepsTheWindowFree()
    {
        auto &pages = testing_support::recordingPages();
        pages.installed = {QStringLiteral("Kitchen")};
        gPrintSet[2].USE_YN = true;
        gPrintSet[2].ITYPE = 2;
        gPrintSet[2].PRTNAME = "Kitchen";
        loadFrame(2);
        frame->CCB_USB->addItem(QStringLiteral("Kitchen"));
        pages.hold();
        // A failed check returns from the method at once. The guard then still lets the held print
        // system go, so the printer's thread is not left waiting.
        auto released = qScopeGuard([&pages] { pages.release(); });
        const channel_testing::Heartbeat heartbeat;
        frame->CBT_CU_TEL->click();
        QTRY_COMPARE(pages.waiting(), 1);
        // Gives the window's thread 300 ms of normal running while the answer is held back. A
        // question asked on that thread would show as a long hold in the next check.
        QTest::qWait(300);
        QVERIFY2(heartbeat.longestOwnHoldMs() < 100, QByteArray::number(heartbeat.longestOwnHoldMs()));
        QCOMPARE(pages.askedOnWindow(), 0);
        // The record gets its printer object only with the answer, so there must be none yet.
        QVERIFY(!gPrintSet[2].PRT_USB);
        // The guard is switched off first, because the release now happens by hand and should not
        // be repeated on leaving.
        released.dismiss();
        pages.release();
        QVERIFY(allSent());
        QCOMPARE(pages.askedOnWindow(), 0);
        QCOMPARE(pages.printersMade.size(), 1);
        QVERIFY(pages.printersMade[0].thread != QThread::currentThread());
        QCOMPARE(gPrintSet[2].PRT_USB, pages.printersMade[0].device);
    }

    // The printer changed while its test's answer was on its way: the answer
    // is of the printer no longer set and leaves the record's printer object
    // as it is.
    void answerAfterTheChoiceChanged_data()
    {
        // In the first row the late answer is that there is no printer, which would clear the
        // object of the one now chosen. In the second it brings a new object, which would end up
        // in a record whose printer is missing.
        QTest::addColumn<QString>("tested");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("keptObject");
        QTest::newRow("missing printer answered after an installed one was chosen") << "Gone" << "Kitchen" << true;
        QTest::newRow("installed printer answered after a missing one was chosen") << "Kitchen" << "Gone" << false;
    }
    void answerAfterTheChoiceChanged()
    {
        QFETCH(QString, tested);
        QFETCH(QString, chosen);
        QFETCH(bool, keptObject);
        auto &pages = testing_support::recordingPages();
        pages.installed = {QStringLiteral("Kitchen")};
        gPrintSet[2].USE_YN = true;
        gPrintSet[2].ITYPE = 2;
        gPrintSet[2].PRTNAME = tested;
        loadFrame(2);
        // The list must hold exactly these two names, with the tested one first and current, so
        // that one press of the Down key selects the other.
        frame->CCB_USB->clear();
        frame->CCB_USB->addItems({tested, chosen});
        QPrinter *const object = keptObject ? new QPrinter : nullptr;
        gPrintSet[2].PRT_USB = object;
        pages.hold();
        auto released = qScopeGuard([&pages] { pages.release(); });
        frame->CBT_CU_TEL->click();
        QTRY_COMPARE(pages.waiting(), 1);
        // The other printer chosen while the answer is pending.
        QTest::keyClick(frame->CCB_USB, Qt::Key_Down);
        // The new choice must reach the record and the file while the answer is still held;
        // otherwise the late answer would still match the printer that is set.
        QCOMPARE(gPrintSet[2].PRTNAME, chosen);
        QCOMPARE(stored("NAME", QStringLiteral("Print3")), chosen);
        released.dismiss();
        pages.release();
        QVERIFY(allSent());
        QCOMPARE(gPrintSet[2].PRT_USB, object);
    }

    // A port that does not open: the test page is not written and the
    // printer stays out of use.
    void refusedPortGetsNoTestPage_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("serial") << 0;
        QTest::newRow("network") << 1;
    }
    void refusedPortGetsNoTestPage()
    {
        QFETCH(int, type);
        gPrintSet[0].USE_YN = true;
        gPrintSet[0].ITYPE = type;
        loadFrame();
        frame->CTE_IP->setText(QStringLiteral("127.0.0.1"));
        // Set before the click, since the click is what opens the port.
        port.failOpens = 1;
        frame->CBT_CU_TEL->click();
        gPrintSet[0].USE_YN = false;
        frame->Timer1Timer();
        QVERIFY(allSent());
        // The refused attempt is counted as well, so 1 means that the timer's handler did not try
        // the port a second time.
        QCOMPARE(port.opens, 1);
        QCOMPARE(port.writes, QList<QByteArray>{});
        QVERIFY(!gPrintSet[0].USE_YN);
    }

    // The print button follows whether any printer is in use.
    void printButtonFollowsUse()
    {
        hosting_testing::buildMain(hosting_testing::IntakeWindows::Left);
        gPrintSet[0].USE_YN = true;
        loadFrame();
        // Enabled by hand so that the change is visible. Record 0 is the only one in use, so
        // switching it off leaves no printer and must disable the button.
        FRM_MAIN->btnMainTopPrint->setEnabled(true);
        frame->CCB_USE->click();
        QCOMPARE(stored("USE"), QStringLiteral("0"));
        QVERIFY(!FRM_MAIN->btnMainTopPrint->isEnabled());
        frame->CCB_USE->click();
        QVERIFY(FRM_MAIN->btnMainTopPrint->isEnabled());
        // The frame is destroyed before the main window, whose button its handlers change.
        frame.reset();
        hosting_testing::deleteForms();
    }

    void framesOnTheSettingsPage()
    {
        // Filled before the settings page is made, because proc_init loads the four frames from
        // the records.
        gPrintSet[1].USE_YN = true;
        gPrintSet[1].ITYPE = 1;
        gPrintSet[1].PRTNAME = "10.0.0.7";
        gPrintSet[1].RATE = "9101";
        std::unique_ptr<TFRM_CONFIG> config(new TFRM_CONFIG);
        config->proc_init();
        for (int i = 0; i < 4; ++i) {
            TFRM_PRINT_SET *f = config->FRM_PRINT_SET[i];
            // Tags count from 0 and titles from 1, so the frame with tag 1 is titled 프린터기2.
            QCOMPARE(f->Tag, i);
            QCOMPARE(f->CGB_NAME->title(), QStringLiteral("프린터기%1").arg(i + 1));
            QVERIFY(config->cxTabSheet1->isAncestorOf(f));
        }
        QVERIFY(config->cxTabSheet1->findChild<QScrollArea *>());
        TFRM_PRINT_SET *second = config->FRM_PRINT_SET[1];
        QVERIFY(second->CRB_ETHERNET->isChecked());
        QCOMPARE(second->CTE_IP->text(), QStringLiteral("10.0.0.7"));
        // For a network printer the record's RATE holds the port, so "9101" has to appear in the
        // port box and not as a serial speed.
        QCOMPARE(second->CCE_PORT->value(), 9101);
        QVERIFY(!second->CGB_ETHERNET->isHidden());
        // The page is brought to the front and the window shown before the names are checked, so
        // the frames' controls are really on view at that point.
        config->cxPageControl1->setCurrentWidget(config->cxTabSheet1);
        config->show();
        QVERIFY2(testing_support::unnamedControls(config.get()).isEmpty(),
                 qPrintable(testing_support::unnamedControls(config.get()).join(", ")));
    }
};

QORVORT_TEST(TestPrintSetFrame)
#include "tst_printset.moc"
