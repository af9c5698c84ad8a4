#pragma once
// Starting and ending other programs. Shutdown ends copies of this program by
// file name, so tests always work against a fake.
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

class ProcessControl
{
public:
    virtual ~ProcessControl() = default;

    struct StartResult
    {
        bool started = false; // false: the program could not be started
        qint64 pid = 0;       // process id when started
        int exitCode = -1;    // exit code when waited for
    };

    // Starts program with its arguments, never through a shell. With wait the
    // call blocks until the program ends and gives its exit code.
    virtual StartResult start(const QString &program, const QStringList &arguments, bool wait) = 0;
    // Starts program without waiting for it; Ended runs once, from the event
    // loop (or at once when the start fails), with whether it started and its
    // exit code (-1 when it did not start or did not end normally).
    using EndedFn = std::function<void(const StartResult &)>;
    virtual void startWatched(const QString &program, const QStringList &arguments, EndedFn ended) = 0;
    // Whether a process with this executable file name (or full path) runs; case ignored.
    virtual bool isRunning(const QString &exeName) = 0;
    struct RunningProcess
    {
        qint64 pid = 0;
        QString name;     // executable file name
        QString path;     // full executable path
        qint64 ageMs = -1; // how long it has run; -1 when not known
    };
    // Of the matching processes, the ids of those to leave running.
    using SpareFn = std::function<QSet<qint64>(const QList<RunningProcess> &matching)>;
    // Ends every process of this user with this executable file name (or full
    // path), case ignored, but never this program's own process: a program that
    // sweeps its copies away as it closes must still end with its own exit
    // status. With spare, the processes it names are left running too.
    // Nonzero when the last one asked to end was ended, 0 when none was.
    virtual int endByName(const QString &exeName, const SpareFn &spare = {});

    // The processes of this user, each with its names.
    virtual QList<RunningProcess> userProcesses() = 0;
    // Asks one process to end (SIGTERM, a stopped one woken for it); whether it was asked.
    virtual bool endProcess(qint64 pid) = 0;
};

// The layer in use: the Linux one unless another was installed.
ProcessControl &processControl();
// Installs a layer (not owned); nullptr restores the Linux one.
void setProcessControl(ProcessControl *control);

// Linux: /proc for the process list, kill(2) for ending.
class LinuxProcessControl : public ProcessControl
{
public:
    StartResult start(const QString &program, const QStringList &arguments, bool wait) override;
    void startWatched(const QString &program, const QStringList &arguments, EndedFn ended) override;
    bool isRunning(const QString &exeName) override;
    QList<RunningProcess> userProcesses() override;
    bool endProcess(qint64 pid) override;

    // Whether a process's names match exeName: file name or full path, case
    // ignored, with or without a ".exe" ending on either side.
    static bool nameMatches(const QString &exeName, const QString &processName, const QString &processPath);
};
