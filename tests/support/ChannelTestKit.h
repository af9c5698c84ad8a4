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

// The longest time between two ticks of a 10 ms timer while it lives: how
// long the window's thread went without answering.
// The CPU time the calling thread has used, in µs: its own work, which a
// loaded machine does not lengthen.
qint64 threadCpuUs();

class Heartbeat
{
public:
    Heartbeat();
    ~Heartbeat();
    Heartbeat(const Heartbeat &) = delete;
    Heartbeat &operator=(const Heartbeat &) = delete;

    // The time since the last tick counts too: a wait that has only just
    // ended has had no tick after it yet.
    qint64 longestGapMs() const { return qMax(m_longestGapMs, m_clock.elapsed() - m_lastMs); }
    // The program's own hold, which a loaded machine does not lengthen: the
    // longest the thread worked between two ticks (its own CPU time) and the
    // longest it slept, between two ticks, in a wait it chose (a socket wait,
    // a sleep, a lock: asleep as the system shows it), added. The time the
    // thread was ready to run while the machine ran others counts in
    // neither, nor a sleep past the timeout the thread gave it; a sleep of
    // the loop's own until its timer (10 ms) does.
    qint64 longestOwnHoldMs() const;
    // Its two parts.
    qint64 longestWorkMs() const;
    qint64 longestSleepMs() const { return m_longestSleepUs.load() / 1000; }
    // The timeout the thread gave the wait of its longest sleep, in ms; -1
    // when it gave none or it was no timed wait (a lock).
    qint64 longestSleepAskedMs() const
    {
        const qint64 us = m_longestSleepAskedUs.load();
        return us < 0 ? -1 : us / 1000;
    }

private:
    void watch();

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_lastMs = 0;
    qint64 m_longestGapMs = 0;
    qint64 m_lastCpuUs = 0;
    qint64 m_longestWorkUs = 0;
    // The ticks so far, and what the watcher found: a thread of its own that
    // looks at the window's thread in the system every few ms.
    std::atomic<quint64> m_ticks{0};
    std::atomic<qint64> m_longestSleepUs{0};
    std::atomic<qint64> m_longestSleepAskedUs{-1};
    std::atomic_bool m_stop{false};
    int m_windowTid = 0;
    std::thread m_watcher;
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
