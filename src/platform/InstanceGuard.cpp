#include "platform/InstanceGuard.h"
#include "platform/LayerSlot.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

struct LockFileInstanceGuard::Held
{
    QString name;
    QLockFile *lock = nullptr;
};

LockFileInstanceGuard::LockFileInstanceGuard(QString folder) : m_folder(std::move(folder)) {}

LockFileInstanceGuard::~LockFileInstanceGuard()
{
    if (m_held) {
        delete m_held->lock;
        delete m_held;
    }
}

bool LockFileInstanceGuard::claimFirst(const QString &name)
{
    if (m_held)
        return m_held->name == name;
    QString folder = m_folder;
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    QDir().mkpath(folder);
    auto *lock = new QLockFile(QDir(folder).filePath(name + QStringLiteral(".lock")));
    lock->setStaleLockTime(0); // only a dead owner makes the lock stale
    if (!lock->tryLock(0)) {
        delete lock;
        return false;
    }
    m_held = new Held{name, lock};
    return true;
}

namespace {
LayerSlot<InstanceGuard, LockFileInstanceGuard> g_layer;
}

InstanceGuard &instanceGuard()
{
    return g_layer.get();
}

void setInstanceGuard(InstanceGuard *guard)
{
    g_layer.set(guard);
}
