#include "platform/ProcessControl.h"
#include "foundation/WindowPulse.h"
#include "platform/LayerSlot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <csignal>
#include <memory>
#include <utility>
#include <sys/types.h>
#include <unistd.h>

namespace {
LayerSlot<ProcessControl, LinuxProcessControl> g_layer;

// Windows-style names arrive with ".exe" and backslashes; compare without them.
QString plainName(QString name)
{
    name = name.replace(QLatin1Char('\\'), QLatin1Char('/')).trimmed();
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        name.chop(4);
    return name;
}

using ProcEntry = ProcessControl::RunningProcess;

// How long the system has run, in ms; -1 when not known.
qint64 systemUpMs()
{
    QFile f(QStringLiteral("/proc/uptime"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    bool ok = false;
    const double seconds = f.readLine().split(' ').value(0).toDouble(&ok);
    return ok ? qint64(seconds * 1000) : -1;
}

// How long the process under base (/proc/<pid>) has run, in ms; -1 when not known.
qint64 processAgeMs(const QString &base, qint64 upMs)
{
    QFile f(base + QStringLiteral("/stat"));
    const long ticks = ::sysconf(_SC_CLK_TCK);
    if (upMs < 0 || ticks <= 0 || !f.open(QIODevice::ReadOnly))
        return -1;
    // The fields after the name in brackets (which may hold spaces); the
    // start time, in clock ticks after boot, is the 22nd field of the line.
    const QByteArray line = f.readAll();
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0)
        return -1;
    bool ok = false;
    const qint64 started = line.mid(close + 2).split(' ').value(19).toLongLong(&ok);
    return ok ? qMax<qint64>(0, upMs - started * 1000 / ticks) : -1;
}

// Every process we can see.
QList<ProcEntry> processList()
{
    QList<ProcEntry> list;
    const qint64 upMs = systemUpMs();
    const QStringList dirs = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &d : dirs) {
        bool ok = false;
        const qint64 pid = d.toLongLong(&ok);
        if (!ok)
            continue;
        const QString base = QStringLiteral("/proc/") + d;
        ProcEntry e{pid, {}, QFileInfo(base + QStringLiteral("/exe")).symLinkTarget()};
        // A program whose file was replaced while it runs (an update, a new build)
        // still counts as the program at that path.
        if (e.path.endsWith(QLatin1String(" (deleted)")))
            e.path.chop(10);
        if (e.path.isEmpty()) {
            // Not ours to read: fall back to the command line's first word.
            QFile cmd(base + QStringLiteral("/cmdline"));
            if (cmd.open(QIODevice::ReadOnly))
                e.path = QString::fromLocal8Bit(cmd.readAll().split('\0').value(0));
        }
        e.name = QFileInfo(e.path).fileName();
        if (e.name.isEmpty()) {
            QFile comm(base + QStringLiteral("/comm"));
            if (comm.open(QIODevice::ReadOnly))
                e.name = QString::fromLocal8Bit(comm.readAll()).trimmed();
        }
        e.ageMs = processAgeMs(base, upMs);
        list.append(e);
    }
    return list;
}
} // namespace

ProcessControl &processControl()
{
    return g_layer.get();
}

void setProcessControl(ProcessControl *control)
{
    g_layer.set(control);
}

bool LinuxProcessControl::nameMatches(const QString &exeName, const QString &processName, const QString &processPath)
{
    const QString want = plainName(exeName);
    if (want.isEmpty())
        return false;
    // A name with a folder is a full path; a bare name is the file name.
    if (want.contains(QLatin1Char('/')))
        return want.compare(plainName(processPath), Qt::CaseInsensitive) == 0;
    return want.compare(plainName(processName), Qt::CaseInsensitive) == 0;
}

ProcessControl::StartResult LinuxProcessControl::start(const QString &program, const QStringList &arguments, bool wait)
{
    StartResult r;
    if (program.isEmpty())
        return r;
    if (!wait) {
        qint64 pid = 0;
        r.started = QProcess::startDetached(program, arguments, QString(), &pid);
        r.pid = pid;
        return r;
    }
    // The window waits for the program as long as it runs, with no events.
    const window_pulse::BlockingWait declared(-1);
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(program, arguments);
    if (!p.waitForStarted(-1))
        return r;
    r.started = true;
    r.pid = p.processId();
    p.waitForFinished(-1);
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return r;
}

void LinuxProcessControl::startWatched(const QString &program, const QStringList &arguments, EndedFn ended)
{
    // The application owns the watcher until the program ends.
    auto *p = new QProcess(QCoreApplication::instance());
    p->setProcessChannelMode(QProcess::ForwardedChannels);
    auto report = std::make_shared<EndedFn>(std::move(ended));
    const auto finish = [p, report](const StartResult &r) {
        if (!*report)
            return;
        const EndedFn call = std::exchange(*report, EndedFn());
        p->deleteLater();
        call(r);
    };
    QObject::connect(p, &QProcess::errorOccurred, p, [finish](QProcess::ProcessError error) {
        // Other errors (a crash, a lost pipe) end in finished().
        if (error == QProcess::FailedToStart)
            finish({false, 0, -1});
    });
    QObject::connect(p, &QProcess::finished, p, [p, finish](int exitCode, QProcess::ExitStatus status) {
        finish({true, p->processId(), status == QProcess::NormalExit ? exitCode : -1});
    });
    p->start(program, arguments);
}

bool LinuxProcessControl::isRunning(const QString &exeName)
{
    for (const ProcEntry &e : processList())
        if (nameMatches(exeName, e.name, e.path))
            return true;
    return false;
}

int ProcessControl::endByName(const QString &exeName, const SpareFn &spare)
{
    const qint64 self = QCoreApplication::applicationPid();
    QList<RunningProcess> matching;
    for (const RunningProcess &p : userProcesses())
        if (p.pid != self && LinuxProcessControl::nameMatches(exeName, p.name, p.path))
            matching << p;
    const QSet<qint64> spared = spare && !matching.isEmpty() ? spare(matching) : QSet<qint64>();
    int result = 0;
    for (const RunningProcess &p : std::as_const(matching))
        if (!spared.contains(p.pid))
            result = endProcess(p.pid) ? 1 : 0;
    return result;
}

QList<ProcessControl::RunningProcess> LinuxProcessControl::userProcesses()
{
    // Only this user's: on a shared machine another user's program of the
    // same name is not ours to end (as root, kill would reach it).
    const uint user = uint(::getuid());
    QList<RunningProcess> out;
    for (const ProcEntry &e : processList())
        if (QFileInfo(QStringLiteral("/proc/") + QString::number(e.pid)).ownerId() == user)
            out.append(e);
    return out;
}

bool LinuxProcessControl::endProcess(qint64 pid)
{
    if (::kill(pid_t(pid), SIGTERM) != 0)
        return false;
    // A stopped process (job control, a debugger let go) takes its SIGTERM
    // only once it runs again; to a running one this is nothing.
    ::kill(pid_t(pid), SIGCONT);
    return true;
}
