#include "platform/InstanceGuard.h"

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
InstanceGuard *g_guard = nullptr;
}

InstanceGuard &instanceGuard()
{
    static LockFileInstanceGuard real;
    return g_guard ? *g_guard : real;
}

void setInstanceGuard(InstanceGuard *guard)
{
    g_guard = guard;
}
