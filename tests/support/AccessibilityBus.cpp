/*
 * Reads this program's accessibility tree from outside, through Python clients that run one script
 * in three modes: a single reading of the tree, a watcher of the root's children, and a reader
 * that takes commands. The program itself has to answer the clients over the bus, so waits for
 * their results run the event loop instead of blocking. Failures are kept as text, and once one is
 * set, openMenus() and the reader's commands return empty results without asking again.
 * AccessibilityBus has to be up before a TableReader or checkOpenMenuOnBus can work.
 */
#include "support/AccessibilityBus.h"

#include <QAccessible>
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QTest>

#include "support/RealInput.h"

namespace testing_support {

namespace {

// A loaded machine starts the bus and a Python client slowly.
constexpr int kBusMs = 20000;

// pyatspi is Debian's (python3-pyatspi): the python3 first on the path may be another.
const char kPython[] = "/usr/bin/python3";
const char kLauncher[] = "/usr/libexec/at-spi-bus-launcher";

QString clientScript()
{
    QDir dir(QCoreApplication::applicationDirPath());
    // Looks in the executable's directory and up to five above it, so a build directory inside the
    // source tree finds the script. An empty result means it was not found.
    for (int i = 0; i < 6; ++i) {
        const QString script = dir.filePath(QStringLiteral("tests/support/atspi_menus.py"));
        if (QFileInfo::exists(script))
            return script;
        if (!dir.cdUp())
            break;
    }
    return QString();
}

// Runs the client while this thread answers its calls over the bus.
QJsonObject readTree(QString &failed)
{
    QProcess client;
    client.start(QString::fromLatin1(kPython),
                 {clientScript(), QString::number(QCoreApplication::applicationPid())});
    if (!client.waitForStarted(kBusMs)) {
        failed = QStringLiteral("the AT-SPI client did not start: ") + client.errorString();
        return {};
    }
    // waitForFinished() would block the thread the client is questioning, and both would wait
    // until the timeout.
    if (!QTest::qWaitFor([&] { return client.state() == QProcess::NotRunning; }, kBusMs)) {
        client.kill();
        client.waitForFinished();
        failed = QStringLiteral("the AT-SPI client did not finish");
        return {};
    }
    const QJsonDocument doc = QJsonDocument::fromJson(client.readAllStandardOutput());
    if (client.exitCode() != 0 || !doc.isObject()) {
        failed = QStringLiteral("the AT-SPI client failed: ") + QString::fromUtf8(client.readAllStandardError());
        return {};
    }
    // failed is written only on an error, so a caller may pass a member that has to stay empty
    // after a good reading.
    return doc.object();
}

} // namespace

// Each step relies on the one before it: session bus, launcher, Qt's bridge, watcher, then this
// program found in the tree. The first that fails sets m_failed and ends the start.
AccessibilityBus::AccessibilityBus()
{
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        m_failed = QStringLiteral("no session bus: run under dbus-run-session (the _xcb entries do)");
        return;
    }
    if (!QFileInfo::exists(QString::fromLatin1(kLauncher)) || !QFileInfo::exists(QString::fromLatin1(kPython))
        || clientScript().isEmpty()) {
        m_failed = QStringLiteral("needs at-spi2-core, python3-pyatspi and tests/support/atspi_menus.py");
        return;
    }
    // Qt's bridge joins the bus once the launcher is on the session bus; with
    // no screen reader running it would wait to be asked.
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    m_launcher.start(QString::fromLatin1(kLauncher), {QStringLiteral("--launch-immediately")});
    if (!m_launcher.waitForStarted(kBusMs)) {
        m_failed = QStringLiteral("at-spi-bus-launcher did not start: ") + m_launcher.errorString();
        return;
    }
    if (!QTest::qWaitFor([] { return QAccessible::isActive(); }, kBusMs)) {
        m_failed = QStringLiteral("Qt's accessibility bridge did not join the bus");
        return;
    }
    // The reader listens from the start, so that the bridge knows of it (and
    // sends it the changes) well before a test opens anything.
    QObject::connect(&m_watcher, &QProcess::readyReadStandardOutput, [this] {
        // One signal may bring several lines or part of one; an unfinished line stays buffered
        // until the rest arrives.
        while (m_watcher.canReadLine())
            m_heard << QString::fromUtf8(m_watcher.readLine()).trimmed();
    });
    m_watcher.start(QString::fromLatin1(kPython), {clientScript(),
                    QString::number(QCoreApplication::applicationPid()), QStringLiteral("--watch")});
    if (!QTest::qWaitFor([this] { return m_heard.contains(QStringLiteral("ready")); }, kBusMs)) {
        m_failed = QStringLiteral("the listening AT-SPI client did not start: ")
                   + QString::fromUtf8(m_watcher.readAllStandardError());
        return;
    }
    // Drops "ready", so that rootChanges() holds only what is heard from here on.
    m_heard.clear();
    // On the bus once a reader finds this program there.
    if (!QTest::qWaitFor(
            [this] {
                // The reason goes to a local, not to m_failed: a reading that fails here is simply
                // tried again, while a set m_failed would make openMenus() return nothing from
                // then on.
                QString why;
                const QJsonObject tree = readTree(why);
                return tree.value(QStringLiteral("found")).toBool();
            },
            kBusMs))
        m_failed = QStringLiteral("this program did not appear on the accessibility bus");
}

AccessibilityBus::~AccessibilityBus()
{
    for (QProcess *p : {&m_watcher, &m_launcher}) {
        // Stopping a process can still deliver output; with the connection gone, the lambda no
        // longer runs while this object is being torn down.
        p->disconnect();
        if (p->state() == QProcess::NotRunning)
            continue;
        p->terminate();
        // After five seconds without an exit the process is killed, and the second wait collects
        // it.
        if (!p->waitForFinished(5000)) {
            p->kill();
            p->waitForFinished();
        }
    }
}

// The list grows over the whole life of the bus and reading it does not empty it, so callers note
// its size and compare what follows. It fills only while events are processed.
QStringList AccessibilityBus::rootChanges()
{
    return m_heard;
}

QList<MenuOnBus> AccessibilityBus::openMenus()
{
    QList<MenuOnBus> out;
    if (!m_failed.isEmpty())
        return out;
    const QJsonObject tree = readTree(m_failed);
    for (const QJsonValue &m : tree.value(QStringLiteral("menus")).toArray()) {
        const QJsonObject menu = m.toObject();
        MenuOnBus found;
        found.name = menu.value(QStringLiteral("name")).toString();
        found.upToRoot = menu.value(QStringLiteral("upToRoot")).toBool();
        // A menu without items keeps true, so this flag alone does not prove that any item was
        // read.
        found.itemsUpToMenu = true;
        for (const QJsonValue &i : menu.value(QStringLiteral("items")).toArray()) {
            const QJsonObject item = i.toObject();
            // Checked for every item, hidden ones and separators included, before the filter below
            // picks the names.
            found.itemsUpToMenu = found.itemsUpToMenu && item.value(QStringLiteral("upToMenu")).toBool();
            if (item.value(QStringLiteral("visible")).toBool()
                && item.value(QStringLiteral("role")).toString() != QLatin1String("separator"))
                found.items << item.value(QStringLiteral("name")).toString();
        }
        out << found;
    }
    return out;
}

TableReader::TableReader()
{
    m_process.start(QString::fromLatin1(kPython),
                    {clientScript(), QString::number(QCoreApplication::applicationPid()), QStringLiteral("--reader")});
    // The wait also ends when the process does, so a reader that dies early fails at once instead
    // of after the full timeout. Its first line has to be "ready".
    if (!QTest::qWaitFor([this] { return m_process.canReadLine() || m_process.state() == QProcess::NotRunning; },
                         kBusMs)
        || m_process.readLine().trimmed() != "ready")
        m_failed = QStringLiteral("the AT-SPI reader did not start: ") + QString::fromUtf8(m_process.readAllStandardError());
}

TableReader::~TableReader()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // Ends the reader's input and leaves it five seconds to finish by itself before it is killed.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

// One command line out, one line of JSON back. Nothing is sent after a failure, so a reply that
// comes too late cannot be taken for the answer to the next command.
QJsonObject TableReader::ask(const QString &command)
{
    if (!m_failed.isEmpty())
        return {};
    m_process.write(command.toUtf8() + '\n');
    // A reader walking hundreds of cells over the bus takes a while on a loaded machine.
    if (!QTest::qWaitFor([this] { return m_process.canReadLine() || m_process.state() == QProcess::NotRunning; },
                         3 * kBusMs)) {
        m_failed = QStringLiteral("the AT-SPI reader did not answer ") + command;
        return {};
    }
    // If the reader ended without replying, the line is empty, does not parse to an object and is
    // reported as a failure with its error output.
    const QJsonDocument reply = QJsonDocument::fromJson(m_process.readLine());
    if (!reply.isObject() || reply.object().contains(QStringLiteral("error")))
        m_failed = QStringLiteral("the AT-SPI reader failed at ") + command + QStringLiteral(": ")
                   + reply.object().value(QStringLiteral("error")).toString()
                   + QString::fromUtf8(m_process.readAllStandardError());
    return reply.object();
}

bool TableReader::find(const QString &name)
{
    // On a loaded machine the program's tree may reach the bus after the
    // reader came up, and one walk of the whole tree over the bus takes long:
    // ask again until the table is there, for as long as one answer may take.
    bool found = false;
    QTest::qWaitFor(
        [&] {
            found = ask(QStringLiteral("table ") + name).value(QStringLiteral("found")).toBool();
            // Stops on a failure too, as further questions would go unanswered. That is why found
            // is returned and not the result of the wait.
            return found || !m_failed.isEmpty();
        },
        3 * kBusMs);
    return found;
}

int TableReader::readRows(int first, int count)
{
    return ask(QStringLiteral("read %1 %2").arg(first).arg(count)).value(QStringLiteral("cells")).toInt();
}

QList<TableReader::Told> TableReader::takeTold()
{
    QList<Told> out;
    for (const QJsonValue &v : ask(QStringLiteral("told")).value(QStringLiteral("told")).toArray()) {
        const QJsonObject o = v.toObject();
        // Filled by position in the order of Told's fields. All three are strings, so reordering
        // the struct would swap them without a compile error.
        out.append({o.value(QStringLiteral("name")).toString(), o.value(QStringLiteral("role")).toString(),
                    o.value(QStringLiteral("path")).toString()});
    }
    return out;
}

QList<TableReader::Notice> TableReader::takeNotices()
{
    QList<Notice> out;
    for (const QJsonValue &v : ask(QStringLiteral("notices")).value(QStringLiteral("notices")).toArray()) {
        const QJsonObject o = v.toObject();
        out.append({o.value(QStringLiteral("name")).toString(), o.value(QStringLiteral("from")).toString()});
    }
    return out;
}

QString TableReader::holdLastTold()
{
    return ask(QStringLiteral("hold")).value(QStringLiteral("path")).toString();
}

QList<TableReader::Held> TableReader::held()
{
    QList<Held> out;
    for (const QJsonValue &v : ask(QStringLiteral("held")).value(QStringLiteral("held")).toArray()) {
        const QJsonObject o = v.toObject();
        // The reply's "then" fills nameWhenHeld, while "name" is what the object answered now.
        out.append({o.value(QStringLiteral("path")).toString(), o.value(QStringLiteral("then")).toString(),
                    o.value(QStringLiteral("answers")).toBool(), o.value(QStringLiteral("name")).toString(),
                    o.value(QStringLiteral("why")).toString()});
    }
    return out;
}

void AccessibilityBusTest::initTestCase()
{
    QORVORT_SKIP_WITHOUT_REAL_INPUT();
    m_bus = std::make_unique<AccessibilityBus>();
    // A failure here keeps Qt Test from running the class's test functions, so they can use m_bus
    // without checking it.
    QVERIFY2(m_bus->failed().isEmpty(), qPrintable(m_bus->failed()));
}

void AccessibilityBusTest::cleanupTestCase()
{
    m_bus.reset();
}

void checkOpenMenuOnBus(AccessibilityBus &bus, QMenu *menu)
{
    // Marks where this menu's changes begin. Call this right after opening the menu: if events run
    // in between, "add" may be heard before the mark and the comparison below fails.
    const qsizetype heard = bus.rootChanges().size();
    QTRY_VERIFY(menu->isVisible());
    QTRY_COMPARE(bus.rootChanges().mid(heard), QStringList{QStringLiteral("add")});
    const QList<MenuOnBus> found = bus.openMenus();
    // Comes before the count, so that an unreadable tree reports its reason and not just a wrong
    // size.
    QVERIFY2(bus.failed().isEmpty(), qPrintable(bus.failed()));
    QCOMPARE(found.size(), 1);
    QVERIFY(found.first().upToRoot);
    QVERIFY(found.first().itemsUpToMenu);
    QStringList shown;
    for (const QAction *a : menu->actions())
        if (a->isVisible() && !a->isSeparator())
            shown << a->text();
    // Otherwise two empty lists would compare equal and a menu showing nothing would pass.
    QVERIFY(!shown.isEmpty());
    QCOMPARE(found.first().items, shown);

    testing_support::pressKeys(QStringLiteral("Escape"));
    QTRY_VERIFY(!menu->isVisible());
    QTRY_COMPARE(bus.rootChanges().mid(heard), (QStringList{QStringLiteral("add"), QStringLiteral("remove")}));
    QVERIFY(bus.openMenus().isEmpty());
    // An empty list also results from a failed reading; this tells the two apart.
    QVERIFY2(bus.failed().isEmpty(), qPrintable(bus.failed()));
}

} // namespace testing_support
