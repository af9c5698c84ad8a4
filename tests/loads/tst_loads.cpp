// What every base-data load shares: its exact request, and the way it reacts
// to no reply, a failed page and a reply it cannot read.
#include <QJsonObject>
#include <QTest>

#include "LoadFixtures.h"
#include "main/MainLoads.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

using namespace load_testing;

// Runs one table of base-data loads through the same checks against a fake service server. Each
// data slot lists table indexes, and `current()` turns the fetched index into its entry and runs
// that entry's `prepare`. A test then scripts the reply, calls the load through its function
// pointer and judges the result by the entry's `size` and the daily log. The loads write to global
// lists, so `init()` must build a new `LoadServer`, which empties them, before `prepare` fills
// any. The hook registered here clears the combos, the delivery output list and the tree hooks as
// well.
static const int g_loadsReset = testing_support::addResetHook([] {
    proc_FreeCodeCombos();
    gsl_Out_DVRY.clear();
    gStoreTreeHooks = TStoreTreeHooks();
});

namespace {

// One load with the request it must send, one row it accepts and a way to count what it stored.
// The members are plain function pointers, so the lambdas in the table cannot capture anything.
struct LoadCase
{
    const char *name;
    void (*load)();
    QString reqNum;
    QString callType;
    // Follows from the user that `LoadServer` sets: kind 5, H0001, B000001. Changing that user
    // breaks these strings.
    QString val; // for the sample user
    // True sends `row` as one separator-joined string, false as a C_0, C_1, ... object. The
    // wrong-form test sends the opposite.
    bool fieldRows;
    QStringList row;
    // The two telephone entries return -100 when the list and its key list differ in length, so a
    // mismatch fails the count check too.
    int (*size)();
    void (*prepare)();
};

void noPrepare() {}

// The static list is built on the first call and lives until the program ends, so the references
// handed out by `current()` stay valid.
const QList<LoadCase> &loadCases()
{
    static const QList<LoadCase> cases = {
        {"common codes", proc_Load_ComCode, "CS00_01_V01", "ADM3", "│││││", true,
         {"O8", "배송그룹", "0001", "본사배송", "", "1", "", "", "", "1", ""},
         [] { return int(gComCodeList.size()); }, noPrepare},
        {"head offices", proc_Load_HdList, "CS00_02_V01", "ADM1", "5│H0001│B000001│││", false,
         {"H0001", "본사", "02-000-0000", "0", "1"}, [] { return int(gslHdCode.size()); }, noPrepare},
        {"branches", proc_Load_BrList, "CS00_03_V01", "ADM1", "5│H0001│B000001│││", false,
         {"B000001", "지사", "", "0", "1", "0001", "", "", "", "H0001"},
         [] { return int(gslDvryBrCode.size()); },
         [] {
             // The branch row names H0001 in its last column. The code and its record both go in
             // at index 0, as the two lists are read by the same position.
             gslHdCode = QStringList{"H0001"};
             gHdList.resize(1);
         }},
        {"delivery list", proc_Load_DvryList, "CS00_08_V01", "ADM1", "5│H0001│B000001││││", false,
         {"S000001", "0001", "본사배송", "B000001", "100", "200", "N", "0", "", "", ""},
         [] { return int(gDvryList.size()); }, noPrepare},
        {"stores", proc_Load_StList, "CS00_04_V02", "ADM3", "5│H0001│B000001│││", true,
         {"S000001", "가게", "0212345678", "0", "0", "", "1"}, [] { return int(gslStCode.size()); }, noPrepare},
        {"print groups", proc_Load_GrpPrint, "CS00_05_V01", "ADM1", "5│H0001│B000001│││", false,
         {"S000001", "G1", "주방", "1", "5"}, [] { return int(gGrpPrint.size()); },
         [] {
             // The group row belongs to S000001, so that store must be in both lists before the
             // load runs.
             gslStCode = QStringList{"S000001"};
             gStList.resize(1);
         }},
        {"share groups", proc_Load_ShareGroup, "CS00_09_V01", "ADM1", "5│H0001│B000001│││0001│", false,
         {"S", "0001", "0002", "30"}, [] { return int(gShareGroup.size()); }, noPrepare},
        {"configuration", proc_Load_ConfigCode, "CS00_10_V01", "ADM1", "││1││", false,
         {"CAURL", "MAIN_HOME", "http://127.0.0.1/home", "", "", "1"},
         [] { return int(gConfigCodeList.size()); }, noPrepare},
        {"store telephones", proc_Load_StTel, "CS00_14_V01", "ADM3", "5│H0001│B000001││", true,
         {"S000001", "02-123-4567"},
         [] { return gStTelList.size() == gslStTel.size() ? int(gStTelList.size()) : -100; }, noPrepare},
        {"rider telephones", proc_Load_WkTel, "CS00_15_V01", "ADM3", "5│H0001│B000001││", true,
         {"W00001", "010-1111-2222", "H0001", "B000001"},
         [] { return gWkTelList.size() == gslWkTel.size() ? int(gWkTelList.size()) : -100; }, noPrepare},
    };
    return cases;
}

QJsonValue goodRow(const LoadCase &c)
{
    return c.fieldRows ? fields(c.row) : cols(c.row);
}

} // namespace

class TestLoadConventions : public QObject
{
    Q_OBJECT
    LoadServerSlot m_server;

    const LoadCase &current()
    {
        QFETCH(int, index);
        const LoadCase &c = loadCases().at(index);
        c.prepare();
        return c;
    }
    // Only the index travels through the data table; fetching a `LoadCase` itself would require it
    // to be a Qt metatype.
    void cases()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < loadCases().size(); ++i)
            QTest::newRow(loadCases().at(i).name) << i;
    }

private slots:
    // When this fails, Qt Test does not run the test function, so no test works without a
    // connection.
    void init() { QVERIFY(m_server.start()); }
    void cleanup() { m_server.stop(); }

    void request_data() { cases(); }
    // Code, call type, VAL and page count are what the server expects.
    void request()
    {
        const LoadCase &c = current();
        m_server->reply(c.reqNum, {page({goodRow(c)})});
        c.load();
        const QJsonObject req = m_server->lastRequest();
        QCOMPARE(req.value("REQNUM").toString(), c.reqNum);
        QCOMPARE(req.value("CALLTYPE").toString(), c.callType);
        QCOMPARE(req.value("VAL").toString(), c.val);
        QCOMPARE(req.value("PAGECOUNT").toString(), QStringLiteral("3000"));
        QCOMPARE(c.size(), 1);
        const QString log = channel_testing::dailyLog();
        for (const char *trouble : channel_testing::kLogTroubles)
            QVERIFY2(!log.contains(QLatin1String(trouble)), qPrintable(log));
    }

    void pagesParsedOnce_data() { cases(); }
    // The channel's check of a page is the parse the load reads.
    void pagesParsedOnce()
    {
        const LoadCase &c = current();
        const QStringList pages{page({goodRow(c)}), page({})};
        m_server->reply(c.reqNum, pages);
        QStringList seen;
        // `seen` is declared before the hook that refers to it, and so outlives it. Comparing it
        // with `pages` catches a page parsed twice, one left out and a changed order.
        const testing_support::ScopedHook counting(
            gReplyParsed, [&seen](const QByteArray &json) { seen << QString::fromUtf8(json); });
        c.load();
        QCOMPARE(c.size(), 1);
        QCOMPARE(seen, pages);
    }

    void noReplyChangesNothing_data() { cases(); }
    void noReplyChangesNothing()
    {
        const LoadCase &c = current();
        QStringList second = c.row;
        // Gives the second row a new key, such as S000001 to S0000019. The share-group row starts
        // with "S" and stays as it is, so that load must count two identical rows.
        second[0] = second[0] == QLatin1String("S") ? second[0] : second[0] + QStringLiteral("9");
        QJsonValue other = c.fieldRows ? fields(second) : cols(second);
        // Here the store code must stay known, so the group number changes instead: G1 becomes
        // G19.
        if (c.reqNum == QLatin1String("CS00_05_V01")) { // the group of a known store
            second = c.row;
            second[1] += QStringLiteral("9");
            other = cols(second);
        }
        m_server->reply(c.reqNum, {page({goodRow(c), other})});
        c.load();
        // Two entries are the baseline: a list emptied by the broken reply would show 0
        // afterwards.
        QCOMPARE(c.size(), 2);

        m_server->noReply(c.reqNum);
        // Clears the first load's lines, so the match below can only come from the second.
        channel_testing::clearDailyLog();
        c.load();
        QVERIFY2(channel_testing::dailyLog().contains(c.reqNum + QStringLiteral(" ERR[NO RESULT]")),
                 qPrintable(channel_testing::dailyLog()));
        QCOMPARE(c.size(), 2);
    }

    void failedPageEndsLoad_data() { cases(); }
    // The rows of the pages before a failed page stay; later pages are not read.
    void failedPageEndsLoad()
    {
        const LoadCase &c = current();
        m_server->reply(c.reqNum, {page({goodRow(c)}), failedPage(QStringLiteral("-1"), QStringLiteral("bad")),
                                   page({goodRow(c)})});
        c.load();
        QVERIFY2(channel_testing::dailyLog().contains(c.reqNum + QStringLiteral(" is Fail -1:bad")),
                 qPrintable(channel_testing::dailyLog()));
        // The third page repeats the good row; if it were added as another entry, the count would
        // be 2.
        QCOMPARE(c.size(), 1);
    }

    // Two rows per load, one for each kind of unreadable second page.
    void unreadableReplyIsAnException_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("wrongRowForm");
        for (int i = 0; i < loadCases().size(); ++i) {
            QTest::addRow("%s, page not JSON", loadCases().at(i).name) << i << false;
            QTest::addRow("%s, row of the wrong form", loadCases().at(i).name) << i << true;
        }
    }
    void unreadableReplyIsAnException()
    {
        const LoadCase &c = current();
        QFETCH(bool, wrongRowForm);
        const QJsonValue wrong = c.fieldRows ? cols(c.row) : fields(c.row);
        const QString second = wrongRowForm ? page({wrong}) : QStringLiteral("<html>busy</html>");
        m_server->reply(c.reqNum, {page({goodRow(c)}), second});
        c.load();
        // A page that is no reply object at all fails the whole exchange in
        // the channel: the loader gets no reply and loads nothing.
        const QString logLine = wrongRowForm ? c.reqNum + QStringLiteral(" Exception Err ")
                                             : c.reqNum + QStringLiteral(" ERR[BAD REPLY] <html>busy</html>");
        QVERIFY2(channel_testing::dailyLog().contains(logLine), qPrintable(channel_testing::dailyLog()));
        // A page with a wrong row is still a valid reply object, so the first page's row is stored
        // before the exception. The HTML page stops the exchange before any row is read.
        QCOMPARE(c.size(), wrongRowForm ? 1 : 0);
        // The failure goes to the log only; no message may reach the user.
        QVERIFY(testing_support::messages().texts().isEmpty());
    }
};

QORVORT_TEST(TestLoadConventions)
#include "tst_loads.moc"
