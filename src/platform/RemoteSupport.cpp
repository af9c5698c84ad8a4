#include "platform/RemoteSupport.h"
#include "platform/LayerSlot.h"
#include "platform/ProcessControl.h"

#include <QDir>

#include "foundation/RunConfig.h"

namespace {

QString g_folder; // empty: the configured folder (RunConfig)

class LinuxRemoteSupport : public RemoteSupport
{
public:
    QString managerPath() const override
    {
        const QString folder = g_folder.isEmpty() ? RunConfig::remoteSupportDir() : g_folder;
        return QDir(folder).filePath(QString::fromLatin1(kRemoteManagerName));
    }
    // Any running manager counts, whoever started it: the button ends it
    // and starts a fresh one.
    bool isManagerRunning() override
    {
        return processControl().isRunning(QString::fromLatin1(kRemoteManagerName));
    }
    void endManager() override
    {
        processControl().endByName(QString::fromLatin1(kRemoteManagerName));
    }
    // The manager keeps running on its own, also after this program ends.
    bool startManager(const QString &path) override
    {
        return processControl().start(path, {}, false).started;
    }
    // The installer runs shown and is waited for.
    bool runInstaller(const QString &path) override
    {
        return processControl().start(path, {}, true).started;
    }
};

LayerSlot<RemoteSupport, LinuxRemoteSupport> g_layer;

} // namespace

RemoteSupport *remoteSupport()
{
    return &g_layer.get();
}

void setRemoteSupport(RemoteSupport *layer)
{
    g_layer.set(layer);
}

void setRemoteManagerFolder(const QString &folder)
{
    g_folder = folder;
}
