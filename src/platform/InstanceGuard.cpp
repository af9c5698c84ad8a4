/*
 * Decides which process holds a name by taking a lock file without waiting, and keeps that lock in
 * the guard so the claim lasts as long as the guard does.
 */
#include "platform/InstanceGuard.h"
#include "platform/LayerSlot.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

LockFileInstanceGuard::LockFileInstanceGuard(QString folder) : m_folder(std::move(folder)) {}

LockFileInstanceGuard::~LockFileInstanceGuard() = default;

bool LockFileInstanceGuard::claimFirst(const QString &name)
{
    // A guard holds one name at most: after a success, another name gets false without its file
    // being tried.
    if (m_lock)
        return m_name == name;
    QString folder = m_folder;
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    QDir().mkpath(folder);
    auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(name + QStringLiteral(".lock")));
    lock->setStaleLockTime(0); // only a dead owner makes the lock stale
    if (!lock->tryLock(0))
        return false;
    // Kept only on success, so a failed claim can be tried again.
    m_lock = std::move(lock);
    m_name = name;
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
