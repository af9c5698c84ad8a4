#pragma once
// What the benchmark programs share: the median of a run's rounds, the
// temporary home of a run, the fake service server that the shared
// connection is connected to, and the check of a run's targets.
//
// Two environment settings serve the check of that check (a ctest entry),
// never a measurement: BENCH_TARGETS="name=limit,name=limit" replaces the
// named targets' limits, and BENCH_ROUNDS=n runs n rounds in place of the
// program's own number.
#include <QDir>
#include <QFile>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>

#include "foundation/RunConfig.h"
#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "support/FakeServiceServer.h"

namespace bench {

inline double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

// A figure of /proc/self/status in KiB ("VmRSS:", "VmHWM:"); -1 when not there.
inline qint64 statusKiB(const char *key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// The resident memory of this process in MB.
inline double residentMb()
{
    return qMax<qint64>(0, statusKiB("VmRSS:")) / 1024.0;
}

// The processor time the calling thread has used, in ms: the program's own
// work on the window's thread, without what other threads (a fake server's)
// did meanwhile.
inline double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The program folder and the log folder of a run inside the given home.
inline void useHome(const QTemporaryDir &home)
{
    RunConfig::setProgramDirForTest(home.path());
    gsLogDir = home.path() + QStringLiteral("/LOG/");
    QDir().mkpath(gsLogDir);
}

// Starts the server on 127.0.0.1 and connects gTcpClient to it; false (with
// the reason on stderr) when either fails.
inline bool startConnectedService(FakeServiceServer &server)
{
    if (!server.start()) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1\n");
        return false;
    }
    proc_CreateTcpClient(gTcpClient);
    if (!func_Connect(gTcpClient, QStringLiteral("127.0.0.1"), server.port(), 10000)) {
        std::fprintf(stderr, "cannot connect to the fake server\n");
        return false;
    }
    return true;
}

// The rounds of a run: the program's own number unless BENCH_ROUNDS says otherwise.
inline int rounds(int programRounds)
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("BENCH_ROUNDS", &ok);
    return ok && n > 0 ? n : programRounds;
}

// The targets of a run, each a figure that must stay at or under its limit.
// finish() prints the last line, "targets: met" or "targets: missed" and
// the names of the missed ones, and gives the program's exit code.
class Targets
{
public:
    void atMost(const char *name, double value, double limit)
    {
        const QString key = QString::fromLatin1(name);
        for (const QString &item : qEnvironmentVariable("BENCH_TARGETS").split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool ok = false;
            const double replaced = item.section(QLatin1Char('='), 1).toDouble(&ok);
            if (ok && item.section(QLatin1Char('='), 0, 0).trimmed() == key)
                limit = replaced;
        }
        std::printf("  target %-14s %10.2f  at most %.2f%s\n", name, value, limit, value <= limit ? "" : "  MISSED");
        if (!(value <= limit))
            m_missed << key;
    }

    int finish() const
    {
        if (m_missed.isEmpty())
            std::printf("targets: met\n");
        else
            std::printf("targets: missed %s\n", qPrintable(m_missed.join(QStringLiteral(", "))));
        std::fflush(stdout);
        return m_missed.isEmpty() ? 0 : 1;
    }

private:
    QStringList m_missed;
};

} // namespace bench
