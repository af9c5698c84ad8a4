#pragma once
// The accessibility tree as a screen reader reads it: over the real AT-SPI bus
// (at-spi2-core) of a real-display test, by a client in a process of its own
// (python3-pyatspi, tests/support/atspi_menus.py), while this thread goes on
// answering the bus. The test entry gives the run a session bus of its own
// (dbus-run-session, CMakeLists.txt).
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>

class QMenu;

namespace testing_support {

// An open popup menu found among the children of the application's root.
struct MenuOnBus
{
    QString name;
    // Its parent is the application's root, which lists it at its index.
    bool upToRoot = false;
    // The names of its items that show, separators left out.
    QStringList items;
    // Every item's parent is the menu (listing it at its index), whose parent is the root.
    bool itemsUpToMenu = false;
};

class AccessibilityBus
{
public:
    // Starts the accessibility bus on the run's session bus and waits until
    // this program is on it; failed() says why not.
    AccessibilityBus();
    ~AccessibilityBus();
    QString failed() const { return m_failed; }
    // The open popup menus a reader finds under this program's root; empty
    // with failed() set when the tree could not be read.
    QList<MenuOnBus> openMenus();
    // What a reader listening since the bus came up heard of the root's
    // children: "add" or "remove" for each popup menu that joined or left them.
    QStringList rootChanges();

private:
    QProcess m_launcher;
    QProcess m_watcher;
    QStringList m_heard;
    QString m_failed;
};

// A screen reader on a table of this program, in a process of its own
// (atspi_menus.py --reader) on the bus of an AccessibilityBus: it finds the
// table by its name, reads rows of it, listens to the focus and to the
// notifications as a reader does and holds objects it was told of, to ask them again later, as a reader
// holding its focus object does. Each call waits for the reader's answer while
// this thread goes on answering the bus; failed() says why a call got none.
class TableReader
{
public:
    TableReader();
    ~TableReader();
    QString failed() const { return m_failed; }
    // Finds the table named name under this program's root; false when not found.
    bool find(const QString &name);
    // Reads the name of every cell of rows first .. first + count - 1; how many it read.
    int readRows(int first, int count);
    struct Told
    {
        QString name;
        QString role;
        QString path; // the object on the bus: the same path, the same object
    };
    // The objects told focused since the last call, in order.
    QList<Told> takeTold();
    struct Notice
    {
        QString name;
        QString from; // the name of the object it came from
    };
    // The notifications presented since the last call, in order.
    QList<Notice> takeNotices();
    // Holds the last object told focused; its path (empty when none was told).
    QString holdLastTold();
    struct Held
    {
        QString path;
        QString nameWhenHeld;
        bool answers = false; // asked again, it answered (past any cache)
        QString name;         // what it answered
        QString why;          // why it did not
    };
    QList<Held> held();

private:
    QJsonObject ask(const QString &command);
    QProcess m_process;
    QString m_failed;
};

// A test class that reads the tree over the bus: the bus comes up once for
// the class, on a real display.
class AccessibilityBusTest : public QObject
{
    Q_OBJECT

protected:
    std::unique_ptr<AccessibilityBus> m_bus;

private slots:
    void initTestCase();
    void cleanupTestCase();
};

// Checks, in a test function, a menu just opened: it is the one menu under the
// application's root, the items read there are the texts of its actions that
// show (separators left out; the menus read have no mnemonic "&"), each item
// leads back up to the root, and a reader is told when it joins the tree.
// Then closes it (Escape) and checks that it has left the tree and that a
// reader was told so.
void checkOpenMenuOnBus(AccessibilityBus &bus, QMenu *menu);

} // namespace testing_support
