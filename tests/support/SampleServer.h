#pragma once
// tools/devserver run as a child process on free loopback ports (discovery,
// service, caller-ID server), with the discovery of the client pointed at it.
// Tests skip when python3 or the script cannot be found (missing() says why).
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "support/ChannelTestKit.h"
#include "support/FakeAlertWindows.h"
#include "support/TestEnv.h"

namespace testing_support {

// The folder of tools/devserver (ending with "/"), found above the test
// program; empty when it is not there.
QString sampleServerFolder();

class SampleServer
{
public:
    SampleServer();
    ~SampleServer();
    SampleServer(const SampleServer &) = delete;
    SampleServer &operator=(const SampleServer &) = delete;

    // Starts the server and waits until both listeners answer; false with
    // missing() empty when it did not come up. Options go on its command
    // line (e.g. "--scale", "300,10").
    bool start(const QStringList &Options = {});
    // Writes the sample files of the program folder (DOC, addr_info.ini, ...)
    // into Folder, as tools/run does. False when that failed.
    bool prepareHome(const QString &Folder) const;
    // Why the server cannot run here (empty when it can).
    const QString &missing() const { return m_missing; }
    quint16 tcpPort() const { return m_tcpPort; }
    quint16 httpPort() const { return m_httpPort; }
    quint16 cidPort() const { return m_cidPort; }
    // gTcpClient made afresh and connected to the server, retried while the
    // server comes up. False when it never answered.
    bool connectClient() const;
    // When the server's process has ended (a port taken by another process
    // between its choice and its opening, or a crash, on a busy machine):
    // says so with its exit code and starts it again with the same options.
    // False when it still runs or did not come up again.
    bool restartIfEnded();
    // Rings a call on the server's caller-ID line from Caller to Line (empty:
    // the office's own line); false when the server did not take it.
    bool ring(const QString &Caller, const QString &Line = QString()) const;
    // The same from another process DelayMs from now, as a caller rings while
    // this thread is held in a request.
    void ringAfter(int DelayMs, const QString &Caller, const QString &Line = QString()) const;
    // The replies held by "--stall" at this moment go out now. Callable from
    // any thread: a plain blocking socket, since func_HttpGetBlocking waits
    // through an event loop, which a presser's thread does not run. False
    // when the server did not take it.
    bool releaseHeldReplies() const;

private:
    QProcess m_process;
    QStringList m_options;
    quint16 m_tcpPort = 0;
    quint16 m_httpPort = 0;
    quint16 m_cidPort = 0;
    QString m_missing;
    std::unique_ptr<channel_testing::DiscoveryEnv> m_env;
};

// The request identity of channel_testing and the user "sample" of the
// server's data/users.json as its login leaves gUserInfo: a master branch
// (kind 5000) of head office H0001, managed type 1001.
void setSampleUser();

// Shows the main window made by proc_ProgramEntry, its login form answered
// as the sample user would (ID "sample", password 1234); true when the form
// showed and was answered. Answer, when given, answers the shown form in
// place of the filled fields and the click (e.g. with keys on a real display).
// MainShownFirst: the main window is shown first and its login runs over it,
// as the program starts (else the login runs before the window shows).
bool showMainAsSampleUser(const std::function<void()> &Answer = {}, bool MainShownFirst = false);

// After a test that started the program (proc_ProgramEntry and its start):
// the caller-ID link closed, the forms deleted, the service link freed and
// the globals cleared.
void endStartedProgram();

// The windows the program opened by itself over the main window (the
// message inbox, notice alarms) put away, as the user acts on them.
void putAwayPopups();

// For initTestCase: creates the server and starts it when it can run here.
// The tests themselves skip on missing() (a skip in initTestCase would leave
// QTest skipping the classes that run after this one in the same program).
void startSampleServer(std::unique_ptr<SampleServer> &server, const QStringList &Options = {});

// The base of a test class run against the sample server: the server starts
// once for the class and stops after it.
class SampleServerTest : public QObject
{
    Q_OBJECT

protected:
    // For the start of init() or of a test: true, with the test skipped and
    // the reason given, when the server cannot run here.
    bool skippedWithoutServer() const;
    // For init(): no globals left from the test before, the sample user,
    // gTcpClient connected to the server, no messages or daily-log lines
    // yet. False when the client did not connect.
    bool startAsSampleUser() const;
    // startAsSampleUser, then the code, head-office, branch and store lists
    // loaded from the server.
    bool startWithStoreLists() const;
    // startAsSampleUser, then the head-office, branch and store lists and the
    // configuration codes loaded from the server.
    bool startWithStoresAndConfigCodes() const;
    // No globals left from the test before, the program entered and its main
    // window shown as the sample user, and the base-data load run (waited for
    // up to 30 s). False when the login or the base data did not come.
    bool startProgramAsSampleUser() const;

    // The server's command-line options for this class (e.g. "--stall", "CS01_05_V05:4000").
    virtual QStringList serverOptions() const { return {}; }

    std::unique_ptr<SampleServer> m_server;

private slots:
    void initTestCase() { startSampleServer(m_server, serverOptions()); }
    void cleanupTestCase() { m_server.reset(); }
};

// The base of a class whose tests each start the whole program
// (startWholeProgram) on a real display and press on it as a user does:
// each test skips where real input or the server cannot be had, and the
// program is ended after it.
class WholeProgramTest : public SampleServerTest
{
    Q_OBJECT

protected:
    // The whole program as an office starts it: its folder prepared by the
    // server, the first copy entered, the main window shown as the sample
    // user, the base data and the first message poll waited for (30 s each).
    // Then what opened by itself is put away, the alerts that come later are
    // recorded in m_alerts instead of shown (on a slow machine one would pop
    // up over the widget a test presses), and the main window is shown on
    // the display.
    // AnswerLogin: as showMainAsSampleUser's Answer.
    bool startWholeProgram(const std::function<void()> &AnswerLogin = {});
    // The same start up to the first message poll and the windows it opened
    // (the message inbox, the notice alarms), left as the office sees them.
    // MainShownFirst: as showMainAsSampleUser's.
    bool startWholeProgramAsShown(const std::function<void()> &AnswerLogin = {}, bool MainShownFirst = false);
    // Ends the program started by startWholeProgram as cleanup() does, its
    // folder (the settings it saved) left for the next start.
    void endWholeProgram();

    FakeAlertWindows m_alerts;

private slots:
    void init();
    void cleanup();

private:
    std::optional<ScopedHook<AlertWindowManager *>> m_alertHook;
};

} // namespace testing_support
