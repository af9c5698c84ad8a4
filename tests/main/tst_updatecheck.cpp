/*
 * Runs the update check against a local web server that serves an XML list of files, and against
 * two program files with a known modification time. describe() builds the list, and decision()
 * serves it row by row and compares the verdict. Further tests cover a server without a list, the
 * stamp read from a file, and the main window's start with an update due. Server and files are
 * prepared once in initTestCase() and shared, so a test sets the reply it needs before it asks.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include "foundation/ugnl.h"
#include "main/MainU.h"
#include "main/UpdateCheck.h"
#include "support/FakeHttpServer.h"
#include "support/FakeMainLayers.h"
#include "support/FakePlatform.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

namespace {

const QDateTime kStamp(QDate(2024, 3, 5), QTime(14, 30, 15));

// One listed file: the key is matched with the edition, dest names a file in the program folder,
// and time is held against that file's modification time. A children value below 4 cuts off the
// last child elements.
struct Entry
{
    QString key;
    QString dest;
    QString time;
    int children = 4;
};

// Child elements stand in a fixed order: key, path, dest, time. With children = 3 an entry ends
// after dest and has no time. Texts go in unescaped, so they must not hold characters such as & or
// <.
QByteArray describe(const QList<Entry> &entries)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<files>\n";
    for (const Entry &e : entries) {
        const QStringList values = {e.key, QStringLiteral("/pub/") + e.dest, e.dest, e.time};
        xml += "  <file>";
        for (int i = 0; i < e.children; ++i)
            xml += "<c" + QByteArray::number(i) + ">" + values.value(i).toUtf8() + "</c" + QByteArray::number(i) + ">";
        xml += "</file>\n";
    }
    return xml + "</files>\n";
}

QString stampText(const QDateTime &t)
{
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// A program file in the test's program folder with a known modification time.
void makeFile(const QString &name)
{
    const QString path = testing_support::programDir() + name;
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("x");
    // Closing writes the "x" out before the time is set; a later flush would move the modification
    // time again. ReadWrite then reopens the file without emptying it.
    f.close();
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(kStamp, QFileDevice::FileModificationTime));
}

} // namespace

class TestUpdateCheck : public QObject
{
    Q_OBJECT
private:
    FakeHttpServer m_server;
    QString baseUrl() const { return QStringLiteral("http://") + m_server.hostPort() + QLatin1Char('/'); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        makeFile(QStringLiteral("QORVORT"));
        makeFile(QStringLiteral("data.dll"));
    }

    void decision_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("edition");
        QTest::addColumn<bool>("due");
        const QString same = stampText(kStamp);
        const QString oneOff = stampText(kStamp.addSecs(1));
        QTest::newRow("another edition only") << describe({{"12", "missing.exe", same}}) << 13 << false;
        QTest::newRow("all up to date") << describe({{"13", "QORVORT", same}, {"13", "data.dll", same}}) << 13 << false;
        QTest::newRow("one second newer") << describe({{"13", "QORVORT", same}, {"13", "data.dll", oneOff}}) << 13
                                          << true;
        QTest::newRow("missing file") << describe({{"13", "QORVORT", same}, {"13", "new.dll", same}}) << 13 << true;
        // Edition 0 is listed under the key T, so an entry keyed 0 is passed over although its
        // file is missing.
        QTest::newRow("edition 0 matches T") << describe({{"T", "missing.exe", same}}) << 0 << true;
        QTest::newRow("edition 0 ignores 0") << describe({{"0", "missing.exe", same}}) << 0 << false;
        QTest::newRow("not xml") << QByteArray("<files><file><c0>13</c0>") << 13 << false;
        QTest::newRow("plain text") << QByteArray("Service temporarily unavailable") << 13 << false;
        // With its fourth child this entry would be due, like "missing file" above.
        QTest::newRow("too few children") << describe({{"13", "missing.exe", same, 3}}) << 13 << false;
        // Seventy up-to-date entries fill the limit, so a missing file in place 71 gives no
        // update; at index 69, the 70th place, it does.
        QList<Entry> seventy(70, Entry{"13", "QORVORT", same});
        QTest::newRow("71st element ignored") << describe(seventy + QList<Entry>{{"13", "missing.exe", same}}) << 13
                                              << false;
        seventy[69] = Entry{"13", "missing.exe", same};
        QTest::newRow("70th element counts") << describe(seventy) << 13 << true;
    }
    void decision()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, edition);
        QFETCH(bool, due);
        m_server.setResponse(QStringLiteral("/CSA_MAIN_INFO.xml"), body);
        QCOMPARE(func_CheckUpdateAt(baseUrl(), testing_support::programDir(), edition), due);
        QVERIFY(m_server.targets().contains(QStringLiteral("/CSA_MAIN_INFO.xml")));
    }

    void noAnswerTriesTwiceThenNoUpdate()
    {
        // Earlier tests have left their requests in the server's list, so only the growth counts:
        // the 404 has to bring exactly two more.
        const int before = int(m_server.targets().size());
        m_server.setResponse(QStringLiteral("/CSA_MAIN_INFO.xml"), QByteArray("gone"), 404);
        QVERIFY(!func_CheckUpdateAt(baseUrl(), testing_support::programDir(), 13));
        QCOMPARE(m_server.targets().size() - before, 2);
        // No server at all: no update either.
        QVERIFY(!func_CheckUpdateAt(QStringLiteral("http://127.0.0.1:1/"), testing_support::programDir(), 13));
    }

    void fileVersionStamp()
    {
        // The stamp stops at the minutes, so 14:30:15 ends as 1430. The failing call gets the
        // filled stamp and has to empty it, so no old value outlives a failure.
        QString stamp = QStringLiteral("old");
        QVERIFY(func_GetFileVersion(testing_support::programDir() + QStringLiteral("QORVORT"), stamp));
        QCOMPARE(stamp, QStringLiteral("202403051430"));
        QVERIFY(!func_GetFileVersion(testing_support::programDir() + QStringLiteral("none"), stamp));
        QVERIFY(stamp.isEmpty());
    }

    // A due update: the box, the updater, every copy of the program ended,
    // and nothing of the creation after it runs.
    void dueUpdateHandsOverToUpdater()
    {
        m_server.setResponse(QStringLiteral("/CSA_MAIN_INFO.xml"),
                             describe({{"13", "UpdaterQORVORT", stampText(kStamp)}}));
        qputenv("QORVORT_UPDATE_URL", baseUrl().toUtf8());
        giEdition = kThisEdition;
        auto *w = new TFRM_MAIN;
        // The check runs inside the constructor, so the address is needed only until here;
        // removing it keeps it from later tests.
        qunsetenv("QORVORT_UPDATE_URL");
        QVERIFY(w->UpdateStarted);
        QCOMPARE(testing_support::messages().texts(), QStringList{QStringLiteral("프로그램 업데이틀 실행합니다.")});
        const auto &procs = testing_support::fakeProcesses();
        QCOMPARE(procs.started.size(), 1);
        QCOMPARE(procs.started.at(0).program, testing_support::programDir() + QStringLiteral("UpdaterQORVORT"));
        QVERIFY(procs.started.at(0).arguments.isEmpty());
        // The copies to end are named by the path of the running executable, which here is the
        // test itself.
        QCOMPARE(procs.endRequests, QStringList{QCoreApplication::applicationFilePath()});
        QVERIFY(QDir(testing_support::programDir() + QStringLiteral("LOG")).entryList(QDir::Files).isEmpty());
        QVERIFY(!QDir(testing_support::programDir() + QStringLiteral("GOODS")).exists());
        delete w;
    }

    void noAddressNoCheck()
    {
        qunsetenv("QORVORT_UPDATE_URL");
        QVERIFY(!func_CheckUpdate());
    }
};

QORVORT_TEST(TestUpdateCheck)
#include "tst_updatecheck.moc"
