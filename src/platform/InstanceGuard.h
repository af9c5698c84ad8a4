#pragma once
// Tells whether this is the first running copy of the program. A second copy
// is never stopped; it only learns that it is not the first (the caller-ID
// server poll runs in the first copy alone).
#include <QString>

#include <memory>

class QLockFile;

class InstanceGuard
{
public:
    virtual ~InstanceGuard() = default;
    // Claims the name for this process's lifetime; true when no other
    // process held it. Claiming again after a success stays true.
    virtual bool claimFirst(const QString &name) = 0;
};

// The guard in use (the lock-file one unless a test installed another).
InstanceGuard &instanceGuard();
// Installs a guard (not owned); nullptr restores the lock-file one.
void setInstanceGuard(InstanceGuard *guard);

// Linux: a lock file named after the program in the runtime folder, held
// until the process ends; a stale lock of a crashed copy is taken over.
class LockFileInstanceGuard : public InstanceGuard
{
public:
    explicit LockFileInstanceGuard(QString folder = QString());
    ~LockFileInstanceGuard() override;
    bool claimFirst(const QString &name) override;

private:
    QString m_folder;
    QString m_name;                   // the name claimed, once claimed
    std::unique_ptr<QLockFile> m_lock; // held until this guard ends
};
