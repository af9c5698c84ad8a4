/*
 * Simulates processes, machine data and power control in memory; starting a program only records
 * it. running, runningPids and runningAgesMs belong together by index, and the last two may be
 * shorter. Each reset replaces the fakes, so references taken before it go stale.
 */
#include "support/FakePlatform.h"

#include <QFileInfo>

#include "support/TestEnv.h"

namespace {
bool sameName(const QString &a, const QString &b)
{
    // Applies the Linux implementation's own matching rule to an entry's file name and full path.
    return LinuxProcessControl::nameMatches(a, QFileInfo(b).fileName(), b);
}
} // namespace

ProcessControl::StartResult FakeProcessControl::start(const QString &program, const QStringList &arguments, bool wait)
{
    started.append({program, arguments, wait});
    StartResult r;
    // A failed start is still recorded but uses up no pid.
    if (startFails)
        return r;
    r.started = true;
    r.pid = nextPid++;
    r.exitCode = wait ? exitCode : -1;
    return r;
}

// ended is called before this returns, after a failed start as well.
void FakeProcessControl::startWatched(const QString &program, const QStringList &arguments, EndedFn ended)
{
    StartResult r = start(program, arguments, false);
    if (r.started)
        r.exitCode = exitCode;
    if (ended)
        ended(r);
}

bool FakeProcessControl::isRunning(const QString &exeName)
{
    for (const QString &n : running)
        if (sameName(exeName, n))
            return true;
    return false;
}

int FakeProcessControl::endByName(const QString &exeName, const SpareFn &spare)
{
    endRequests << exeName;
    return ProcessControl::endByName(exeName, spare);
}

QList<ProcessControl::RunningProcess> FakeProcessControl::userProcesses()
{
    QList<RunningProcess> out;
    // An entry without a pid gets 10000 plus its index, so entry 2 shows as 10002; a missing age
    // is -1.
    for (qsizetype i = 0; i < running.size(); ++i)
        out.append({runningPids.value(i, 10000 + i), QFileInfo(running.at(i)).fileName(), running.at(i),
                    runningAgesMs.value(i, -1)});
    return out;
}

// Missing pids are filled in by the rule of userProcesses before a removal shifts the indexes.
// With three processes and no pids listed, ending 10001 leaves 10000 and 10002.
bool FakeProcessControl::endProcess(qint64 pid)
{
    // The ids stay with their processes when one leaves the list.
    while (runningPids.size() < running.size())
        runningPids << 10000 + runningPids.size();
    const qsizetype i = runningPids.indexOf(pid);
    // A pid listed past the end of running belongs to no process.
    if (i < 0 || i >= running.size())
        return false;
    endedPids << pid;
    running.removeAt(i);
    runningPids.removeAt(i);
    if (i < runningAgesMs.size())
        runningAgesMs.removeAt(i);
    return true;
}

QString FakeMachineInfo::volumeSerial(const QString &path)
{
    serialPaths << path;
    return serial;
}

QString FakeMachineInfo::specialFolder(int csidl)
{
    const QString root = testing_support::programDir();
    switch (csidl) {
    case 0:
        return root + QStringLiteral("Desktop");
    case 5:
        return root + QStringLiteral("Documents");
    default:
        return QString();
    }
}

namespace testing_support {

namespace {
FakeProcessControl *g_processes = nullptr;
FakeMachineInfo *g_machine = nullptr;
FakePowerControl *g_power = nullptr;
} // namespace

FakeProcessControl &fakeProcesses()
{
    // Covers use before the reset hook has run; it installs all three fakes, not just this one.
    if (!g_processes)
        installFakePlatform();
    return *g_processes;
}

FakeMachineInfo &fakeMachine()
{
    if (!g_machine)
        installFakePlatform();
    return *g_machine;
}

FakePowerControl &fakePower()
{
    if (!g_power)
        installFakePlatform();
    return *g_power;
}

void installFakePlatform()
{
    delete g_processes;
    delete g_machine;
    delete g_power;
    g_processes = new FakeProcessControl;
    g_machine = new FakeMachineInfo;
    g_power = new FakePowerControl;
    setProcessControl(g_processes);
    setMachineInfo(g_machine);
    setPowerControl(g_power);
}

static const int g_hook = addResetHook([] { installFakePlatform(); });

} // namespace testing_support
