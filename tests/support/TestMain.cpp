#include "support/TestMain.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <utility>
#include <vector>

#include "foundation/RunConfig.h"
#include "support/TestEnv.h"

namespace testing_support {

namespace {
std::vector<std::pair<const char *, Factory>> &registry()
{
    static std::vector<std::pair<const char *, Factory>> r;
    return r;
}
} // namespace

int registerTest(const char *name, Factory factory)
{
    registry().emplace_back(name, std::move(factory));
    return int(registry().size());
}

} // namespace testing_support

// Runs every registered class; "-class Name" picks one, other arguments go to QTest.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QStringList args = app.arguments();
    QString only;
    const int ci = int(args.indexOf(QStringLiteral("-class")));
    if (ci >= 0 && ci + 1 < args.size()) {
        only = args.at(ci + 1);
        args.remove(ci, 2);
    }
    int failed = 0, ran = 0;
    for (auto &[name, factory] : testing_support::registry()) {
        if (!only.isEmpty() && only != QLatin1String(name))
            continue;
        testing_support::resetEnvironment();
        QObject *t = factory();
        failed += QTest::qExec(t, args) != 0 ? 1 : 0;
        ++ran;
        delete t;
    }
    testing_support::resetEnvironment();
    qInfo("%d test classes run, %d failed", ran, failed);
    return failed == 0 && ran > 0 ? 0 : 1;
}
