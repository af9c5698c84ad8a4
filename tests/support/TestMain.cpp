#include "support/TestMain.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QStackedWidget>
#include <QDir>
#include <QFile>
#include <QMetaMethod>
#include <QTemporaryDir>
#include <QProcess>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "foundation/RunConfig.h"
#include "platform/ProcessControl.h"
#include "support/AccessCheck.h"
#include "support/FakePlatform.h"
#include "support/TestCosts.h"
#include "support/TestEnv.h"
#include "widgets/OpenMenusAccess.h"

namespace testing_support {

namespace {
struct Registered
{
    const char *name;
    Factory factory;
    Display display;
};
std::vector<Registered> &registry()
{
    static std::vector<Registered> r;
    return r;
}
// Every window and every page a test shows is checked for controls a screen
// reader would find without a name, so that each new screen is checked as
// soon as a test builds it. The class fails when any was found.
class ShownFormsCheck : public QObject
{
public:
    QStringList unnamed;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *w = static_cast<QWidget *>(watched);
            // A combo's drop-down list is part of the combo, which is named.
            const bool comboPopup = w->isWindow() && qobject_cast<QComboBox *>(w->parentWidget());
            if (!comboPopup && (w->isWindow() || qobject_cast<QStackedWidget *>(w->parentWidget()))) {
                for (const QString &entry : unnamedControls(w))
                    if (!unnamed.contains(entry))
                        unnamed << entry;
            }
        }
        return false;
    }
};

} // namespace

int registerTest(const char *name, Factory factory, Display display)
{
    registry().push_back({name, std::move(factory), display});
    return int(registry().size());
}

namespace {

// "-option K/N" taken out of args: {1, 1} when absent, {0, 0} when malformed.
std::pair<int, int> takeShare(QStringList &args, const QString &option)
{
    const int at = int(args.indexOf(option));
    if (at < 0)
        return {1, 1};
    const QStringList kn = args.value(at + 1).split(QLatin1Char('/'));
    bool kOk = false;
    bool nOk = false;
    const int k = kn.value(0).toInt(&kOk);
    const int n = kn.value(1).toInt(&nOk);
    args.remove(at, qMin(2, int(args.size()) - at));
    if (kn.size() != 2 || !kOk || !nOk || n < 1 || k < 1 || k > n)
        return {0, 0};
    return {k, n};
}

// The test functions of a class, in their order: what QTest runs without
// names, those its base classes declare included.
QStringList testFunctions(const QObject *test)
{
    static const QStringList fixtures{QStringLiteral("initTestCase"), QStringLiteral("cleanupTestCase"),
                                      QStringLiteral("init"), QStringLiteral("cleanup")};
    QStringList out;
    const QMetaObject *meta = test->metaObject();
    for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
        const QMetaMethod m = meta->method(i);
        const QString name = QString::fromLatin1(m.name());
        if (m.methodType() == QMetaMethod::Slot && m.access() == QMetaMethod::Private && m.parameterCount() == 0
            && !fixtures.contains(name) && !name.endsWith(QLatin1String("_data")) && !out.contains(name))
            out << name;
    }
    return out;
}

// One child run of a shard: a class, or one part of its functions.
struct Unit
{
    QString name;
    int part = 1;
    int parts = 1;
    double seconds = 0;
    int order = 0;
};

// The shard's units: every class of the run, cut in the parts its cost says,
// dealt longest first each to the shard that has the least so far, so that the
// N shards take about the same; a shard runs its units in registration order.
QList<Unit> shardUnits(Display run, int shard, int shards)
{
    QList<Unit> units;
    for (const auto &[name, factory, display] : registry()) {
        Q_UNUSED(factory);
        if (display != run)
            continue;
        const TestCost cost = testCost(name);
        for (int part = 1; part <= cost.parts; ++part)
            units.append({QLatin1String(name), part, cost.parts, cost.seconds / cost.parts, int(units.size())});
    }
    QList<Unit> byCost = units;
    std::stable_sort(byCost.begin(), byCost.end(),
                     [](const Unit &a, const Unit &b) { return a.seconds > b.seconds; });
    QList<double> load(shards, 0.0);
    QList<int> mine;
    for (const Unit &u : std::as_const(byCost)) {
        const int to = int(std::min_element(load.cbegin(), load.cend()) - load.cbegin());
        load[to] += u.seconds;
        if (to == shard - 1)
            mine << u.order;
    }
    std::sort(mine.begin(), mine.end());
    QList<Unit> out;
    for (const int order : std::as_const(mine))
        out << units.at(order);
    return out;
}

} // namespace

} // namespace testing_support

// With "-class Name" runs that class in this process (other arguments go to
// QTest); "-part K/P" with it runs only the K-th of P parts of its test
// functions (functionsOfPart, TestCosts.h). Without "-class", runs every
// registered class in a child process of its own, so that one class's
// globals, skips or crash cannot reach the next: with "-realdisplay" the
// classes that drive a real display, with "-laptopdisplay" those that need a
// laptop's screen, else the others. "-shard K/N" runs only
// the K-th of N shares of those, so that one folder's classes can run as N
// test entries: the shares are made even by what each class takes
// (TestCosts.cpp), a class that takes long running in parts of its own.
// "-listclasses" lists the classes of the run (with "-realdisplay",
// "-laptopdisplay" or neither),
// one a line. "-dryrun" runs no test but lists, one a line, what the run
// would run as "Class::function", or "Class::*" for a class run whole (what
// QTest lists with "-class Class -functions"): tests/support/shard_cover.py
// checks with it that a folder's entries together run every test function.
int main(int argc, char **argv)
{
    // On a real display (xcb) no OpenGL driver: the pages draw in software
    // as on any display whose OpenGL is software, and Mesa's software driver,
    // unloaded before the leak check, would leave its own allocations with a
    // stack the check cannot name (and so not tell from ours).
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    // As the program does, for the tests that drive a real page.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    installOpenMenusAccess();
    QStringList args = app.arguments();
    const bool dryRun = args.removeAll(QStringLiteral("-dryrun")) > 0;
    const int ci = int(args.indexOf(QStringLiteral("-class")));
    if (ci >= 0 && ci + 1 < args.size()) {
        const QString only = args.at(ci + 1);
        args.remove(ci, 2);
        const auto [part, parts] = testing_support::takeShare(args, QStringLiteral("-part"));
        if (parts == 0) {
            qWarning("-part takes K/P with 1 <= K <= P, e.g. -part 2/3");
            return 1;
        }
        for (auto &[name, factory, display] : testing_support::registry()) {
            if (only != QLatin1String(name))
                continue;
            testing_support::resetEnvironment();
            // Shutdown and the update end every process with the program's
            // file name: no test may reach the real process layer.
            if (!dynamic_cast<FakeProcessControl *>(&processControl())) {
                qWarning("%s: the real process layer is installed", qPrintable(only));
                return 1;
            }
            testing_support::ShownFormsCheck shown;
            app.installEventFilter(&shown);
            QObject *t = factory();
            QStringList runArgs = args;
            const QStringList whole{QStringLiteral("*")};
            if (parts > 1) {
                testing_support::TestCost cost = testing_support::testCost(qPrintable(only));
                cost.parts = parts;
                runArgs << testing_support::functionsOfPart(testing_support::testFunctions(t), cost, part);
                if (runArgs.size() == args.size()) {
                    qWarning("%s has no test function in part %d/%d", qPrintable(only), part, parts);
                    delete t;
                    app.removeEventFilter(&shown);
                    return 1;
                }
            }
            if (dryRun) {
                for (const QString &f : parts > 1 ? runArgs.mid(args.size()) : whole)
                    std::printf("%s::%s\n", qPrintable(only), qPrintable(f));
                std::fflush(stdout);
                delete t;
                app.removeEventFilter(&shown);
                return 0;
            }
            const int rc = QTest::qExec(t, runArgs);
            delete t;
            app.removeEventFilter(&shown);
            testing_support::resetEnvironment();
            for (const QString &entry : std::as_const(shown.unnamed))
                qWarning("%s: shown without an accessible name: %s", qPrintable(only), qPrintable(entry));
            return rc == 0 && shown.unnamed.isEmpty() ? 0 : 1;
        }
        qWarning("no test class %s", qPrintable(only));
        return 1;
    }

    const bool realDisplayRun = args.removeAll(QStringLiteral("-realdisplay")) > 0;
    const bool laptopRun = args.removeAll(QStringLiteral("-laptopdisplay")) > 0;
    const testing_support::Display run = laptopRun        ? testing_support::Display::Laptop
                                         : realDisplayRun ? testing_support::Display::Office
                                                          : testing_support::Display::None;
    if (args.removeAll(QStringLiteral("-listclasses")) > 0) {
        for (const auto &[name, factory, display] : testing_support::registry()) {
            Q_UNUSED(factory);
            if (display == run)
                std::printf("%s\n", name);
        }
        std::fflush(stdout);
        return 0;
    }
    const auto [shard, shards] = testing_support::takeShare(args, QStringLiteral("-shard"));
    if (shards == 0) {
        qWarning("-shard takes K/N with 1 <= K <= N, e.g. -shard 2/3");
        return 1;
    }
    QStringList passOn = args.mid(1);
    // A whole entry's run (nothing chosen on the command line) keeps what each
    // class ran, QTest's log of every function and row as run, passed or
    // skipped, in a folder of the entry next to the program: the cover check
    // (shard_cover.py) reads it. Written afresh; the list of units last.
    QString ranDir;
    QStringList units;
    if (!dryRun && passOn.isEmpty()) {
        const char *mode = laptopRun ? "laptopdisplay" : realDisplayRun ? "realdisplay" : "headless";
        ranDir = QCoreApplication::applicationFilePath()
                 + QStringLiteral(".ran/%1-%2of%3/").arg(QLatin1String(mode)).arg(shard).arg(shards);
        QDir(ranDir).removeRecursively();
        if (!QDir().mkpath(ranDir))
            ranDir.clear();
    }
    if (dryRun)
        passOn << QStringLiteral("-dryrun");
    QStringList failedClasses;
    int ran = 0;
    for (const testing_support::Unit &unit : testing_support::shardUnits(run, shard, shards)) {
        QStringList childArgs{QStringLiteral("-class"), unit.name};
        QString label = unit.name;
        if (unit.parts > 1) {
            childArgs << QStringLiteral("-part") << QStringLiteral("%1/%2").arg(unit.part).arg(unit.parts);
            label += QStringLiteral(" (part %1/%2)").arg(unit.part).arg(unit.parts);
        }
        if (!ranDir.isEmpty()) {
            const QString log = QStringLiteral("%1.tap").arg(ran + 1);
            childArgs << QStringLiteral("-o") << QStringLiteral("-,txt") << QStringLiteral("-o")
                      << ranDir + log + QStringLiteral(",tap");
            units << unit.name + QLatin1Char(' ') + log;
        }
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), childArgs + passOn);
        const bool finished = child.waitForStarted(-1) && child.waitForFinished(-1);
        ++ran;
        if (!finished || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
            failedClasses << label;
    }
    if (!ranDir.isEmpty()) {
        QFile list(ranDir + QStringLiteral("units"));
        if (list.open(QIODevice::WriteOnly | QIODevice::Text))
            list.write(units.join(QLatin1Char('\n')).toUtf8() + '\n');
    }
    qInfo("%d test classes run, %d failed%s%s", ran, int(failedClasses.size()),
          failedClasses.isEmpty() ? "" : ": ", qPrintable(failedClasses.join(QStringLiteral(", "))));
    return failedClasses.isEmpty() && ran > 0 ? 0 : 1;
}
