#include "platform/RemoteSupport.h"

#include <QDir>
#include <QPointer>
#include <QProcess>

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
    bool isManagerRunning() override
    {
        return m_manager && m_manager->state() != QProcess::NotRunning;
    }
    void endManager() override
    {
        // Only the copy this program started is ended; other processes are
        // never touched.
        if (!m_manager)
            return;
        m_manager->terminate();
        if (!m_manager->waitForFinished(3000))
            m_manager->kill();
        m_manager->waitForFinished(1000);
        delete m_manager;
    }
    bool startManager(const QString &path) override
    {
        delete m_manager;
        m_manager = new QProcess;
        m_manager->setProgram(path);
        m_manager->start();
        return m_manager->waitForStarted(3000);
    }
    bool runInstaller(const QString &path) override
    {
        QProcess p;
        p.setProgram(path);
        p.setWorkingDirectory(QFileInfo(path).absolutePath());
        p.start();
        if (!p.waitForStarted(5000))
            return false;
        p.waitForFinished(-1);
        return true;
    }

private:
    QPointer<QProcess> m_manager;
};

LinuxRemoteSupport g_linux;
RemoteSupport *g_layer = nullptr;

} // namespace

RemoteSupport *remoteSupport()
{
    return g_layer ? g_layer : &g_linux;
}

void setRemoteSupport(RemoteSupport *layer)
{
    g_layer = layer;
}

void setRemoteManagerFolder(const QString &folder)
{
    g_folder = folder;
}
