#include "support/ChannelTestKit.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>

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
#include <unistd.h>
#include <utility>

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

namespace {

// Every way a reply is lost after the request went out: the row's name, the fault.
const std::pair<const char *, const char *> kLostAfterSend[] = {
    {"connection cut after the request", "reset"},
    {"connection closed after the request", "dropped"},
    {"unreadable reply", "unreadable"},
    {"no reply within the timeout", "held"},
};

} // namespace

void addLostAfterSendRows()
{
    QTest::addColumn<QString>("fault");
    for (const auto &[name, fault] : kLostAfterSend)
        QTest::newRow(name) << QString::fromLatin1(fault);
}

void addLostAfterSendRows(const QStringList &Cases)
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("fault");
    for (const QString &c : Cases)
        for (const auto &[name, fault] : kLostAfterSend)
            QTest::addRow("%s, %s", qPrintable(c), name) << c << QString::fromLatin1(fault);
}

FakeReply lostReply(const QString &how)
{
    FakeReply lost;
    lost.frames = {FakeServiceServer::frame('1', QStringLiteral(R"({"OUT_CODE":"1","OUT_MSG":""})"))};
    if (how == QLatin1String("dropped")) {
        lost.fault = FakeReply::Fault::Drop;
    } else if (how == QLatin1String("reset")) {
        lost.fault = FakeReply::Fault::Reset;
    } else if (how == QLatin1String("unreadable")) {
        lost.frames = {FakeServiceServer::frame('1', QStringLiteral("<html>502 Bad Gateway</html>"))};
    } else if (how == QLatin1String("held")) {
        lost.fault = FakeReply::Fault::Stall;
        lost.stallMs = -1;
    }
    return lost;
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

// The time a thread has waited for a processor, in µs, as the scheduler
// counts it (/proc/.../schedstat, its second figure); -1 when unreadable.
qint64 readRunDelayUs(const QByteArray &path)
{
    const QByteArray line = readProcFile(path);
    unsigned long long onCpuNs = 0;
    unsigned long long waitedNs = 0;
    if (std::sscanf(line.constData(), "%llu %llu", &onCpuNs, &waitedNs) != 2)
        return -1;
    return qint64(waitedNs / 1000);
}

qint64 monotonicUs()
{
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

} // namespace

AsleepMeter::AsleepMeter()
    : m_tid(int(::gettid())), m_schedPath("/proc/self/task/" + QByteArray::number(m_tid) + "/schedstat")
{
    ::pthread_getcpuclockid(::pthread_self(), &m_cpuClock);
    m_baseUs = offCpuUs();
    m_watcher = std::thread([this] { watch(); });
}

AsleepMeter::~AsleepMeter()
{
    m_stop = true;
    m_watcher.join();
}

qint64 AsleepMeter::offCpuUs() const
{
    const qint64 waitedUs = readRunDelayUs(m_schedPath);
    timespec cpu{};
    if (waitedUs < 0 || ::clock_gettime(m_cpuClock, &cpu) != 0)
        return -1;
    return monotonicUs() - (qint64(cpu.tv_sec) * 1000000 + cpu.tv_nsec / 1000) - waitedUs;
}

void AsleepMeter::watch()
{
    // Whatever time the thread spent neither on a processor (its CPU clock)
    // nor waiting for one (the scheduler's schedstat) it spent blocked:
    // asleep in a wait, on a lock or a condition, in a read, in a write to
    // disk, however short each and however many back to back. A machine
    // that runs others lengthens only the wait for a processor, which counts
    // not, also where a wait ran past its timeout. The scheduler adds a wait
    // for a processor to its figure only once it ends: the count moves on
    // only at looks that find the thread asleep, when no such wait is under
    // way, so that a thread woken and still waiting for a processor never
    // counts that wait as blocked.
    const QByteArray statusPath = "/proc/self/task/" + QByteArray::number(m_tid) + "/status";
    constexpr qint64 kLookUs = 2000;
    const auto field = [](const QByteArray &status, const char *name) {
        const int at = status.indexOf(name);
        return at < 0 ? QByteArray() : status.mid(at + qstrlen(name), status.indexOf('\n', at) - at - qstrlen(name)).trimmed();
    };
    // Looks that come late only move the count later; the watcher goes
    // before others where the system lets it (it works some µs every few ms).
    ::setpriority(PRIO_PROCESS, ::gettid(), -20);
    // Asleep, and how many times it went to sleep so far.
    const auto look = [&] {
        const QByteArray status = readProcFile(statusPath);
        const QByteArray state = field(status, "State:");
        return std::pair(state.startsWith('S') || state.startsWith('D'),
                         field(status, "voluntary_ctxt_switches:").toLongLong());
    };
    qint64 countedUs = m_baseUs;
    qint64 lastSleeps = -1;
    while (!m_stop && countedUs >= 0) {
        const auto [asleep, sleeps] = look();
        if (asleep) {
            // Asleep all along from before the reading to after it.
            const qint64 offUs = offCpuUs();
            if (look() == std::pair(true, sleeps) && offUs > countedUs) {
                m_asleepUs += offUs - countedUs;
                countedUs = offUs;
            }
        }
        if (lastSleeps >= 0 && sleeps > lastSleeps)
            m_waits += sleeps - lastSleeps;
        lastSleeps = sleeps;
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
