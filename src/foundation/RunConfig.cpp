/*
 * Looks up each setting in the environment anew on every call; the only state kept is the program
 * folder's override, which wins over the environment.
 */
#include "foundation/RunConfig.h"

#include <QCoreApplication>
#include <QDir>

namespace RunConfig {

namespace {
QString g_programDirOverride;

QString withSlash(QString dir)
{
    dir = QDir::fromNativeSeparators(dir);
    // An empty dir would become "/", the root, so the override and the variables are tested for
    // emptiness first.
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}
} // namespace

QString programDir()
{
    if (!g_programDirOverride.isEmpty())
        return withSlash(g_programDirOverride);
    const QString env = qEnvironmentVariable("QORVORT_HOME");
    if (!env.isEmpty())
        return withSlash(QDir(env).absolutePath());
    // applicationDirPath needs the application object; before it exists the current folder serves.
    if (QCoreApplication::instance())
        return withSlash(QCoreApplication::applicationDirPath());
    return withSlash(QDir::currentPath());
}

QStringList discoveryHosts()
{
    QStringList hosts;
    // "a, ,b" gives a and b: SkipEmptyParts drops only zero-length pieces, the trimmed test the
    // blank one.
    for (const QString &h : qEnvironmentVariable("QORVORT_DISCOVERY").split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!h.trimmed().isEmpty())
            hosts << h.trimmed();
    return hosts;
}

bool showQuickIntake()
{
    return qEnvironmentVariable("QORVORT_SHOW_QUICK").trimmed() == QLatin1String("1");
}

QString updateUrl()
{
    return qEnvironmentVariable("QORVORT_UPDATE_URL").trimmed();
}

QString remoteSupportDir()
{
    const QString env = qEnvironmentVariable("QORVORT_REMOTE_DIR").trimmed();
    return withSlash(env.isEmpty() ? QStringLiteral("/opt/ezhelp/server") : env);
}

void setProgramDirForTest(const QString &dir)
{
    // An empty dir switches the override off again.
    g_programDirOverride = dir;
}

} // namespace RunConfig
