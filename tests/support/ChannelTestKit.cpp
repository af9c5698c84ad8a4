#include "support/ChannelTestKit.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

#include "foundation/Clock.h"
#include "foundation/CodePage.h"
#include "foundation/LogWriter.h"
#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "support/TestEnv.h"

namespace channel_testing {

static const int g_reset = testing_support::addResetHook([] { proc_ResetChannelState(); });

namespace {
QString dailyLogPath()
{
    return gsLogDir + Clock::now().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".log");
}
} // namespace

QString dailyLog()
{
    log_writer::flush();
    QFile f(dailyLogPath());
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return cp949::decode(f.readAll());
}

QString allLogs()
{
    log_writer::flush();
    QString all;
    QDirIterator files(testing_support::programDir(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile f(files.next());
        if (f.open(QIODevice::ReadOnly))
            all += f.fileName() + QLatin1Char('\n') + cp949::decode(f.readAll()) + QLatin1Char('\n');
    }
    return all;
}

void clearDailyLog()
{
    // Lines still queued would come back after the removal.
    log_writer::flush();
    QFile::remove(dailyLogPath());
}

QStringList dailyLogLines()
{
    QStringList lines;
    for (const QString &line : dailyLog().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        lines << (line.startsWith(QLatin1Char('(')) ? line.mid(line.indexOf(QStringLiteral(") ")) + 2) : line);
    return lines;
}

int countLinesStarting(const QStringList &Lines, const QString &Start)
{
    int n = 0;
    for (const QString &line : Lines)
        n += line.startsWith(Start) ? 1 : 0;
    return n;
}

QJsonValue fieldTextRow(const QStringList &fields)
{
    QString s;
    for (const QString &f : fields)
        s += f + gsSep;
    return s;
}

QJsonObject columnObjectRow(const QStringList &fields)
{
    QJsonObject o;
    for (int i = 0; i < fields.size(); ++i)
        o.insert(QStringLiteral("C_%1").arg(i), fields.at(i));
    return o;
}

QJsonArray fieldTextRows(const QList<QStringList> &rows)
{
    QJsonArray a;
    for (const QStringList &r : rows)
        a.append(fieldTextRow(r));
    return a;
}

QJsonArray columnObjectRows(const QList<QStringList> &rows)
{
    QJsonArray a;
    for (const QStringList &r : rows)
        a.append(columnObjectRow(r));
    return a;
}

bool logHasTrouble()
{
    const QString log = dailyLog();
    for (const char *trouble : kLogTroubles)
        if (log.contains(QLatin1String(trouble)))
            return true;
    return false;
}

QJsonObject replyPage(const QString &code, const QString &val, const QJsonArray &row1, const QJsonArray &row2,
                      const QJsonArray &row3)
{
    QJsonObject o;
    o.insert(QStringLiteral("OUT_CODE"), code);
    o.insert(QStringLiteral("OUT_MSG"), code == QLatin1String("1") ? QString() : QStringLiteral("bad"));
    o.insert(QStringLiteral("OUT_VAL"), val);
    o.insert(QStringLiteral("OUT_ROW1"), row1);
    o.insert(QStringLiteral("OUT_ROW2"), row2);
    o.insert(QStringLiteral("OUT_ROW3"), row3);
    return o;
}

TReplyPages parsedPages(const QStringList &jsons)
{
    TReplyPages pages;
    for (const QString &json : jsons)
        pages << func_ParseReply(json);
    return pages;
}

void setSampleIdentity()
{
    gsLanguage = QStringLiteral("0001");
    proc_SetLanguage();
    gsDeviceCode = QStringLiteral("CA6");
    gsVersionText = QStringLiteral("1.1.67");
    gsProgramCode = QStringLiteral("QORVORT");
    gUserInfo.ID = QStringLiteral("abc");
    gUserInfo.MC = QStringLiteral("M1");
    gUserInfo.GUBUN = QStringLiteral("R");
}

DiscoveryEnv::DiscoveryEnv(const QString &hosts)
    : m_saved(qgetenv("QORVORT_DISCOVERY")), m_had(qEnvironmentVariableIsSet("QORVORT_DISCOVERY"))
{
    qputenv("QORVORT_DISCOVERY", hosts.toUtf8());
}

DiscoveryEnv::~DiscoveryEnv()
{
    if (m_had)
        qputenv("QORVORT_DISCOVERY", m_saved);
    else
        qunsetenv("QORVORT_DISCOVERY");
}

Heartbeat::Heartbeat()
{
    m_timer.setInterval(10);
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        const qint64 now = m_clock.elapsed();
        m_longestGapMs = qMax(m_longestGapMs, now - m_lastMs);
        m_lastMs = now;
        take(openGap());
        m_lastCpuUs = threadCpuUs();
        m_lastAsleepUs = m_asleep.asleepUs();
        m_lastWaits = m_asleep.waits();
    });
    m_lastCpuUs = threadCpuUs();
    m_lastAsleepUs = m_asleep.asleepUs();
    m_lastWaits = m_asleep.waits();
    m_clock.start();
    m_timer.start();
}

Heartbeat::Gap Heartbeat::openGap() const
{
    return {threadCpuUs() - m_lastCpuUs, m_asleep.asleepUs() - m_lastAsleepUs, m_asleep.waits() - m_lastWaits};
}

void Heartbeat::take(const Gap &gap)
{
    m_longestWorkUs = qMax(m_longestWorkUs, gap.workUs);
    if (gap.sleepUs > m_longestSleepUs) {
        m_longestSleepUs = gap.sleepUs;
        m_longestSleepWaits = gap.waits;
    }
    m_longestHoldUs = qMax(m_longestHoldUs, gap.workUs + gap.sleepUs);
}

qint64 Heartbeat::longestWorkMs() const
{
    return qMax(m_longestWorkUs, openGap().workUs) / 1000;
}

qint64 Heartbeat::longestSleepMs() const
{
    return qMax(m_longestSleepUs, openGap().sleepUs) / 1000;
}

qint64 Heartbeat::longestOwnHoldMs() const
{
    const Gap open = openGap();
    return qMax(m_longestHoldUs, open.workUs + open.sleepUs) / 1000;
}

qint64 threadCpuUs()
{
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

namespace {

qint64 cpuClockUs(clockid_t clock)
{
    timespec t{};
    ::clock_gettime(clock, &t);
    return qint64(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

} // namespace

OwnTime::OwnTime()
{
    ::pthread_getcpuclockid(::pthread_self(), &m_cpuClock);
    m_cpuFromUs = cpuClockUs(m_cpuClock);
    m_asleepFromUs = m_asleep.asleepUs();
}

qint64 OwnTime::workUs() const
{
    return cpuClockUs(m_cpuClock) - m_cpuFromUs;
}

namespace {

// A small file of /proc as it reads now (empty when it cannot be read).
QByteArray readProcFile(const QByteArray &path)
{
    char buf[4096];
    const int fd = ::open(path.constData(), O_RDONLY);
    const ssize_t n = fd >= 0 ? ::read(fd, buf, sizeof buf - 1) : -1;
    if (fd >= 0)
        ::close(fd);
    return n > 0 ? QByteArray(buf, n) : QByteArray();
}

// How long a thread asked to sleep in the system call shown, in µs; -1 when
// it gave no bound (a lock, a wait without a timeout) or the call is not one
// of the timed waits known here. A timeout passed by address is read from
// this process's memory (by process_vm_readv: the thread may have left the
// call and reused its stack meanwhile, which gives a value out of range,
// never a fault).
qint64 askedSleepUs(const QByteArray &syscall)
{
#if defined(__x86_64__)
    unsigned long long a[7] = {};
    long nr = -1;
    if (std::sscanf(syscall.constData(), "%ld %llx %llx %llx %llx %llx %llx", &nr, &a[1], &a[2], &a[3], &a[4], &a[5], &a[6]) < 4)
        return -1;
    const auto timespecAt = [](unsigned long long address) -> qint64 {
        if (address == 0)
            return -1;
        timespec t{};
        iovec local{&t, sizeof t};
        iovec remote{reinterpret_cast<void *>(address), sizeof t};
        if (::process_vm_readv(::getpid(), &local, 1, &remote, 1, 0) != ssize_t(sizeof t) || t.tv_sec < 0
            || t.tv_sec > 86400 || t.tv_nsec < 0 || t.tv_nsec >= 1000000000)
            return -1;
        return qint64(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
    };
    const auto millis = [](unsigned long long ms) -> qint64 {
        const int v = int(ms); // an int in the call: -1 is no timeout
        return v >= 0 ? qint64(v) * 1000 : -1;
    };
    switch (nr) {
    case SYS_poll:
        return millis(a[3]);
    case SYS_epoll_wait:
    case SYS_epoll_pwait:
        return millis(a[4]);
    case SYS_ppoll:
        return timespecAt(a[3]);
    case SYS_nanosleep:
        return timespecAt(a[1]);
    case SYS_clock_nanosleep:
        return (a[2] & TIMER_ABSTIME) ? -1 : timespecAt(a[3]);
    default:
        return -1;
    }
#else
    Q_UNUSED(syscall);
    return -1;
#endif
}

} // namespace

AsleepMeter::AsleepMeter() : m_tid(int(::gettid()))
{
    m_watcher = std::thread([this] { watch(); });
}

AsleepMeter::~AsleepMeter()
{
    m_stop = true;
    m_watcher.join();
}

void AsleepMeter::watch()
{
    // The thread as the system shows it (status): its state, asleep ('S')
    // where it waits as it chose to (the scheduler's queue and a stalled
    // machine show as running), and how many times it went to sleep
    // (voluntary_ctxt_switches). (The scheduler's own figure of the time a
    // thread waited for a processor misses much of it on a loaded virtual
    // machine: 40 to 110 ms of a gap were neither work, nor that wait, nor
    // asleep.)
    // Between two looks that both find it asleep, it slept all along when it
    // did not go to sleep again meanwhile: the stretch counts, as far as the
    // timeout of its wait (and a look) leaves room. Gone to sleep again, it
    // woke and began other waits, the last the one seen now: the stretch
    // counts as far as the timeouts of the wait that ended and of those begun
    // leave room (the ones never seen as the one seen now, when it is the
    // same call as the one that ended: short waits back to back), so that the
    // time it was ready to run in between never counts beyond them. A wait
    // without a timeout leaves no room there.
    const QByteArray task = "/proc/self/task/" + QByteArray::number(m_tid);
    const QByteArray statusPath = task + "/status";
    const QByteArray syscallPath = task + "/syscall";
    constexpr qint64 kLookUs = 2000;
    constexpr qint64 kUnbounded = -1;
    const auto roomOf = [](qint64 askedUs) { return askedUs >= 0 ? askedUs + kLookUs : kUnbounded; };
    const auto field = [](const QByteArray &status, const char *name) {
        const int at = status.indexOf(name);
        return at < 0 ? QByteArray() : status.mid(at + qstrlen(name), status.indexOf('\n', at) - at - qstrlen(name)).trimmed();
    };
    // Looks that come late lose what the thread slept meanwhile: on a busy
    // machine the watcher goes before others where the system lets it (it
    // works some µs every few ms).
    ::setpriority(PRIO_PROCESS, ::gettid(), -20);
    QElapsedTimer clock;
    clock.start();
    bool wasAsleep = false;
    qint64 lastLookUs = 0;
    qint64 lastSleeps = 0;
    QByteArray lastCall;
    qint64 roomUs = kUnbounded; // what the wait seen last may still count
    while (!m_stop) {
        const QByteArray status = readProcFile(statusPath);
        const qint64 nowUs = clock.nsecsElapsed() / 1000;
        const bool asleep = field(status, "State:").startsWith('S');
        const qint64 sleeps = field(status, "voluntary_ctxt_switches:").toLongLong();
        const QByteArray call = asleep ? readProcFile(syscallPath) : QByteArray();
        if (asleep && !wasAsleep) {
            roomUs = roomOf(askedSleepUs(call));
            ++m_waits;
        } else if (asleep) {
            const qint64 stretchUs = nowUs - lastLookUs;
            qint64 countedUs = 0;
            if (sleeps == lastSleeps) {
                countedUs = roomUs == kUnbounded ? stretchUs : qMin(stretchUs, roomUs);
                if (roomUs != kUnbounded)
                    roomUs -= countedUs;
            } else {
                const qint64 began = qMax<qint64>(1, sleeps - lastSleeps);
                const qint64 newRoomUs = roomOf(askedSleepUs(call));
                const qint64 eachUs = newRoomUs == kUnbounded ? 0 : newRoomUs;
                const qint64 endedRoomUs = roomUs == kUnbounded ? 0 : roomUs;
                const qint64 unseenUs = call == lastCall ? (began - 1) * eachUs : 0;
                countedUs = qMin(stretchUs, endedRoomUs + unseenUs + eachUs);
                roomUs = newRoomUs == kUnbounded
                             ? kUnbounded
                             : qMin(newRoomUs, endedRoomUs + unseenUs + eachUs - countedUs);
                m_waits += began;
            }
            m_asleepUs += countedUs;
        }
        wasAsleep = asleep;
        lastLookUs = nowUs;
        lastSleeps = sleeps;
        lastCall = call;
        ::usleep(kLookUs);
    }
}

SilentPort::SilentPort()
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    // Backlog 0: one connection waits to be accepted, the next SYNs are dropped.
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::listen(m_listener, 0) != 0
        || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return;
    // Connections that are never accepted, until one stays unanswered. On
    // loopback the answer comes at once: none after 50 ms means the SYN was
    // dropped (and a filler answered later than that fills the queue all the same).
    for (int n = 0; n < 16; ++n) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0)
            return;
        m_fillers << fd;
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address);
        pollfd p{fd, POLLOUT, 0};
        if (::poll(&p, 1, 50) == 0) {
            m_port = ntohs(address.sin_port);
            return;
        }
    }
}

SilentPort::~SilentPort()
{
    for (int fd : std::as_const(m_fillers))
        ::close(fd);
    if (m_listener >= 0)
        ::close(m_listener);
}

ServiceSetup::ServiceSetup()
{
    setSampleIdentity();
    server.start();
    discovery.start();
    const QByteArray answer = "127.0.0.1," + QByteArray::number(server.port());
    discovery.setResponse(QStringLiteral("/connectInfo.jsp"), answer);
    discovery.setResponse(QStringLiteral("/connectInfo.asp"), answer);
    m_env = new DiscoveryEnv(discovery.hostPort());
}

ServiceSetup::~ServiceSetup()
{
    proc_FreeTcpClient(gTcpClient);
    gbConnected = false;
    delete m_env;
}

bool ServiceSetup::connectShared()
{
    if (!gTcpClient)
        proc_CreateTcpClient(gTcpClient);
    return func_Connect(gTcpClient, QStringLiteral("127.0.0.1"), server.port(), 10000);
}

ServiceSetup *newConnectedService()
{
    testing_support::resetEnvironment();
    auto *setup = new ServiceSetup;
    if (!setup->connectShared()) {
        delete setup;
        return nullptr;
    }
    return setup;
}

} // namespace channel_testing
