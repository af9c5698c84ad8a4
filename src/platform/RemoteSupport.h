#pragma once
// The remote-support program of another vendor: the login form only starts it,
// or installs it when it is missing. The program is looked for in a folder that
// can be configured (QORVORT_REMOTE_DIR, RunConfig); the installer lives in the
// program folder.
#include <QString>

class RemoteSupport
{
public:
    virtual ~RemoteSupport() = default;
    // Full path where the manager program is expected.
    virtual QString managerPath() const = 0;
    // Whether a process with the manager's file name runs.
    virtual bool isManagerRunning() = 0;
    // Ends every process with the manager's file name.
    virtual void endManager() = 0;
    // Starts the manager without a window, on its own; false when it could not be started.
    virtual bool startManager(const QString &path) = 0;
    // Runs the installer with its window and waits until it ends; false when it did not run.
    virtual bool runInstaller(const QString &path) = 0;
};

inline constexpr const char *kRemoteManagerName = "ezHelpClientManager.exe";
inline constexpr const char *kRemoteInstallerName = "ezHelpClient.exe";

// The layer in use: the Linux one unless a test installed a fake.
RemoteSupport *remoteSupport();
// Installs a layer (not owned); nullptr restores the Linux one.
void setRemoteSupport(RemoteSupport *layer);
// Folder searched for the manager instead of the configured one (empty: configured).
void setRemoteManagerFolder(const QString &folder);
