#pragma once
// What the request-layer tests share: the channel's globals reset before each
// class, the daily log as text, and a ready setup of a fake service server
// reached through a fake discovery endpoint.
#include <QByteArray>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <atomic>
#include <thread>
#include <ctime>

#include "foundation/ugnl2.h"
#include "support/FakeHttpServer.h"
#include "support/FakeServiceServer.h"

namespace channel_testing {

// Today's daily log (decoded), and removing it so that a check sees one call.
QString dailyLog();
// Every file of the program folder (daily log, request logs), each after its name, as text.
QString allLogs();
void clearDailyLog();
// Today's daily log as entries without their time stamps; a line of a
// message with its own line breaks comes as it stands.
QStringList dailyLogLines();
// How many of Lines begin with Start.
int countLinesStarting(const QStringList &Lines, const QString &Start);

// What a failed request leaves in the daily log: no readable reply, a failure
// code, an exception.
inline constexpr const char *kLogTroubles[] = {" ERR[NO RESULT]", " is Fail ", " Exception Err "};
// Whether today's daily log holds any of them.
bool logHasTrouble();

// Reply rows as the service sends them: field text (each field followed by
// the separator) or a column object (C_0, C_1, ... in order).
QJsonValue fieldTextRow(const QStringList &fields);
QJsonObject columnObjectRow(const QStringList &fields);
QJsonArray fieldTextRows(const QList<QStringList> &rows);
QJsonArray columnObjectRows(const QList<QStringList> &rows);
// One reply page: OUT_CODE, OUT_MSG ("bad" unless the code is "1"), OUT_VAL
// and the three row lists.
QJsonObject replyPage(const QString &code, const QString &val, const QJsonArray &row1,
                      const QJsonArray &row2 = {}, const QJsonArray &row3 = {});
// A reply lost after the server did the work: "dropped" (the connection
// closed before any byte of it), "reset" (reset instead), "unreadable" (a
// proxy's error page in its place) or "held" (never sent: a test caps the
// read timeout with giReadTimeoutCapMs).
FakeReply lostReply(const QString &how);
// The data rows of a test over every way a money request's reply is lost
// after it went out: a QString column "fault" for lostReply().
void addLostAfterSendRows();
// The same rows for each of several cases (the actions a test goes over),
// named "<case>, <way>": a QString column "action" before "fault".
void addLostAfterSendRows(const QStringList &Cases);
// Page texts as the paged sender hands them on: each parsed once (a text that
// is no JSON object gives an invalid page).
TReplyPages parsedPages(const QStringList &jsons);

// The identity every request carries: LANGUAGE "0001", DEVICE "CA6",
// version "1.1.67", user "abc" on machine "M1", production mode.
void setSampleIdentity();

// Points QORVORT_DISCOVERY at the given "host:port" list until restored.
class DiscoveryEnv
{
public:
    explicit DiscoveryEnv(const QString &hosts);
    ~DiscoveryEnv();

private:
    QByteArray m_saved;
    bool m_had;
};

// The CPU time the calling thread has used, in µs: its own work, which a
// loaded machine does not lengthen.
qint64 threadCpuUs();

// The time a thread has spent blocked (asleep in a wait, a sleep, on a lock
// or a condition, in a read or a write to disk: neither on a processor nor
// waiting for one, as the scheduler counts it), as a thread of its own sees
// it, looking at it every few ms. The time the thread was ready to run while
// the machine ran others counts not. Many short waits back to back count
// whole.
class AsleepMeter
{
public:
    // Watches the calling thread.
    AsleepMeter();
    ~AsleepMeter();
    AsleepMeter(const AsleepMeter &) = delete;
    AsleepMeter &operator=(const AsleepMeter &) = delete;

    // Asleep so far, in µs, and the waits seen so far.
    qint64 asleepUs() const { return m_asleepUs.load(); }
    qint64 waits() const { return m_waits.load(); }

private:
    void watch();

    // What of the time since a fixed moment the thread spent neither on a
    // processor nor waiting for one, now (see watch()).
    qint64 offCpuUs() const;

    int m_tid = 0;
    clockid_t m_cpuClock{};
    QByteArray m_schedPath;
    qint64 m_baseUs = 0; // offCpuUs() as the meter was made (the thread running)
    std::atomic<qint64> m_asleepUs{0};
    std::atomic<qint64> m_waits{0};
    std::atomic_bool m_stop{false};
    std::thread m_watcher;
};

// The time a thread has spent on a stretch of its own since this was made:
// its own work (its CPU time) and the time it slept in waits of its own (see
// AsleepMeter), added. A loaded machine does not lengthen it; a blocking
// sleep, a wait for a timeout, or work that grows does. Readable from any
// thread (a watchdog).
class OwnTime
{
public:
    // Watches the calling thread.
    OwnTime();
    OwnTime(const OwnTime &) = delete;
    OwnTime &operator=(const OwnTime &) = delete;

    qint64 ownMs() const { return (workUs() + sleepUs()) / 1000; }
    qint64 workUs() const;
    qint64 sleepUs() const { return m_asleep.asleepUs() - m_asleepFromUs; }

private:
    clockid_t m_cpuClock{};
    qint64 m_cpuFromUs = 0;
    AsleepMeter m_asleep;
    qint64 m_asleepFromUs = 0;
};

// The longest time between two ticks of a 10 ms timer while it lives: how
// long the window's thread went without answering.
class Heartbeat
{
public:
    Heartbeat();
    Heartbeat(const Heartbeat &) = delete;
    Heartbeat &operator=(const Heartbeat &) = delete;

    // On the clock, which a loaded machine lengthens. The time since the last
    // tick counts too: a wait that has only just ended has had no tick after
    // it yet.
    qint64 longestGapMs() const { return qMax(m_longestGapMs, m_clock.elapsed() - m_lastMs); }
    // The program's own hold, which a loaded machine does not lengthen: of
    // every gap between two ticks, the thread's own work (its CPU time) and
    // every stretch it slept in a wait of its own (see AsleepMeter), added;
    // the longest. A sleep of the loop's own until its timer (10 ms) counts.
    qint64 longestOwnHoldMs() const;
    // Its two parts, each the longest of any gap.
    qint64 longestWorkMs() const;
    qint64 longestSleepMs() const;
    // How many waits the gap of the longest sleep slept in.
    qint64 longestSleepWaits() const { return m_longestSleepWaits; }
    // Asleep in all, in µs (from any thread).
    qint64 asleepUs() const { return m_asleep.asleepUs(); }

private:
    struct Gap
    {
        qint64 workUs = 0;
        qint64 sleepUs = 0;
        qint64 waits = 0;
    };
    // The gap since the last tick, up to now.
    Gap openGap() const;
    void take(const Gap &gap);

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_lastMs = 0;
    qint64 m_longestGapMs = 0;
    qint64 m_lastCpuUs = 0;
    qint64 m_lastAsleepUs = 0;
    qint64 m_lastWaits = 0;
    qint64 m_longestWorkUs = 0;
    qint64 m_longestSleepUs = 0;
    qint64 m_longestSleepWaits = 0;
    qint64 m_longestHoldUs = 0;
    AsleepMeter m_asleep;
};

// A port on 127.0.0.1 that never answers a connect, as a server machine that
// is down: its queue of connections is full, so the system drops every new
// attempt until the connecting side gives up.
class SilentPort
{
public:
    SilentPort();
    ~SilentPort();
    SilentPort(const SilentPort &) = delete;
    SilentPort &operator=(const SilentPort &) = delete;
    bool isReady() const { return m_port != 0; }
    quint16 port() const { return m_port; }
    QString hostPort() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }

private:
    int m_listener = -1;
    QList<int> m_fillers; // connections never accepted
    quint16 m_port = 0;
};

// A fake service server, a discovery endpoint that names it, and gTcpClient
// connected to it.
class ServiceSetup
{
public:
    ServiceSetup();
    bool connectShared();

    FakeServiceServer server;
    FakeHttpServer discovery;

private:
    DiscoveryEnv *m_env = nullptr;

public:
    ~ServiceSetup();
};

// A fresh test environment and a fake service server that the shared
// connection is connected to (the caller frees it); nullptr when the
// connection failed.
ServiceSetup *newConnectedService();

} // namespace channel_testing
