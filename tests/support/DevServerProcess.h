#pragma once
// tools/devserver as a child process on free loopback ports, for the tests
// that check the program's requests against the sample data.
#include <QProcess>
#include <QString>

class DevServerProcess
{
public:
    ~DevServerProcess();

    // Starts the server; false with missing() telling why when it cannot run
    // here (no python3, no source tree). Waits until both ports answer.
    bool start();
    // Writes the sample files of the program folder (DOC, addr_info.ini, ...)
    // into Folder, as tools/run does. False when that failed.
    bool prepareHome(const QString &Folder);
    void stop();

    QString missing() const { return m_missing; }
    quint16 tcpPort() const { return m_tcpPort; }
    quint16 httpPort() const { return m_httpPort; }

private:
    bool findScript();

    QProcess m_server;
    QString m_python;
    QString m_script;
    QString m_missing;
    quint16 m_tcpPort = 0;
    quint16 m_httpPort = 0;
};
