#include "support/TestMain.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QStackedWidget>
#include <QDir>
#include <QTemporaryDir>
#include <QProcess>
#include <QTest>
#include <utility>
#include <vector>

#include "foundation/RunConfig.h"
#include "platform/ProcessControl.h"
#include "support/AccessCheck.h"
#include "support/FakePlatform.h"
#include "support/TestEnv.h"
#include "widgets/OpenMenusAccess.h"

namespace testing_support {

namespace {
struct Registered
{
    const char *name;
    Factory factory;
    bool realDisplay;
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

int registerTest(const char *name, Factory factory, bool realDisplay)
{
    registry().push_back({name, std::move(factory), realDisplay});
    return int(registry().size());
}

} // namespace testing_support

// With "-class Name" runs that class in this process (other arguments go to
// QTest). Without it, runs every registered class in a child process of its
// own, so that one class's globals, skips or crash cannot reach the next:
// with "-realdisplay" the classes that drive a real display, else the others.
// "-shard K/N" runs only the K-th of N shares of those classes (every N-th,
// from the K-th on), so that one folder's classes can run as N test entries.
int main(int argc, char **argv)
{
    // As the program does, for the tests that drive a real page.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    installOpenMenusAccess();
    QStringList args = app.arguments();
    const int ci = int(args.indexOf(QStringLiteral("-class")));
    if (ci >= 0 && ci + 1 < args.size()) {
        const QString only = args.at(ci + 1);
        args.remove(ci, 2);
        for (auto &[name, factory, realDisplay] : testing_support::registry()) {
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
            const int rc = QTest::qExec(t, args);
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
    int shard = 1;
    int shards = 1;
    if (const int si = int(args.indexOf(QStringLiteral("-shard"))); si >= 0) {
        const QStringList kn = args.value(si + 1).split(QLatin1Char('/'));
        bool kOk = false;
        bool nOk = false;
        shard = kn.value(0).toInt(&kOk);
        shards = kn.value(1).toInt(&nOk);
        if (kn.size() != 2 || !kOk || !nOk || shards < 1 || shard < 1 || shard > shards) {
            qWarning("-shard takes K/N with 1 <= K <= N, e.g. -shard 2/3");
            return 1;
        }
        args.remove(si, 2);
    }
    const QStringList passOn = args.mid(1);
    QStringList failedClasses;
    int ran = 0;
    int index = 0;
    for (auto &[name, factory, realDisplay] : testing_support::registry()) {
        Q_UNUSED(factory);
        if (realDisplay != realDisplayRun)
            continue;
        if (index++ % shards != shard - 1)
            continue;
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    QStringList{QStringLiteral("-class"), QLatin1String(name)} + passOn);
        const bool finished = child.waitForStarted(-1) && child.waitForFinished(-1);
        ++ran;
        if (!finished || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
            failedClasses << QLatin1String(name);
    }
    qInfo("%d test classes run, %d failed%s%s", ran, int(failedClasses.size()),
          failedClasses.isEmpty() ? "" : ": ", qPrintable(failedClasses.join(QStringLiteral(", "))));
    return failedClasses.isEmpty() && ran > 0 ? 0 : 1;
}
