#pragma once
// Fakes of the platform layers, installed before every test class: no test
// starts or ends a real process, asks for a shutdown or reads the machine.
#include <QList>
#include <QStringList>

#include "platform/MachineInfo.h"
#include "platform/PowerControl.h"
#include "platform/ProcessControl.h"

class FakeProcessControl : public ProcessControl
{
public:
    struct Call
    {
        QString program;
        QStringList arguments;
        bool wait = false;
    };

    StartResult start(const QString &program, const QStringList &arguments, bool wait) override;
    // Records the start and reports its end at once, with exitCode.
    void startWatched(const QString &program, const QStringList &arguments, EndedFn ended) override;
    bool isRunning(const QString &exeName) override;
    // Records the request; the layer's own sweep ends the fake's processes.
    int endByName(const QString &exeName, const SpareFn &spare = {}) override;
    QList<RunningProcess> userProcesses() override;
    bool endProcess(qint64 pid) override;

    QList<Call> started;     // every start asked for
    QStringList endRequests; // every end-by-name asked for
    QStringList running;     // executable names the fake reports as running
    // Process ids of the running ones, in their order; one not given is 10000
    // and its place in the list.
    QList<qint64> runningPids;
    // How long each has run, in their order; one not given is not known (-1).
    QList<qint64> runningAgesMs;
    QList<qint64> endedPids; // every process asked to end
    bool startFails = false;
    int exitCode = 0;
    qint64 nextPid = 4242;
};

class FakeMachineInfo : public MachineInfo
{
public:
    QString volumeSerial(const QString &path) override;
    int osMajorVersion() override { return majorVersion; }
    QString osVersionText() override { return versionText; }
    // Folders under the test's program folder ("Desktop", ...).
    QString specialFolder(int csidl) override;

    QString serial = QStringLiteral("1A2B-3C4D");
    QStringList serialPaths; // paths asked for
    int majorVersion = 10;
    QString versionText = QStringLiteral("Test OS 64-bit");
};

class FakePowerControl : public PowerControl
{
public:
    bool requestExit(unsigned flags) override
    {
        requests << flags;
        return allow;
    }
    QList<unsigned> requests;
    bool allow = false;
};

namespace testing_support {
FakeProcessControl &fakeProcesses();
FakeMachineInfo &fakeMachine();
FakePowerControl &fakePower();
// Fresh fakes, installed (called before every test class).
void installFakePlatform();
} // namespace testing_support
