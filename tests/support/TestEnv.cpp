#include "support/TestEnv.h"

#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "foundation/Clock.h"
#include "foundation/RunConfig.h"
#include "foundation/ugnl.h"
#include "support/RecordingPresenter.h"

namespace testing_support {

namespace {
std::unique_ptr<QTemporaryDir> g_dir;
RecordingPresenter g_messages;
} // namespace

void resetEnvironment()
{
    g_dir = std::make_unique<QTemporaryDir>();
    const QString dir = programDir();
    RunConfig::setProgramDirForTest(dir);
    QDir().mkpath(dir + QStringLiteral("LOG"));
    QDir().mkpath(dir + QStringLiteral("CID"));
    gsAppDir = dir;
    gsLogDir = dir + QStringLiteral("LOG/");
    gsCidDir = dir + QStringLiteral("CID/");
    giEdition = 0;
    Clock::reset();
    g_messages.clear();
    setMsgPresenter(&g_messages);
}

QString programDir()
{
    QString p = g_dir ? g_dir->path() : QDir::tempPath();
    return p.endsWith(QLatin1Char('/')) ? p : p + QLatin1Char('/');
}

RecordingPresenter &messages()
{
    return g_messages;
}

} // namespace testing_support
