#pragma once
// Caller-ID devices for tests: the device library's fake (installed before
// every test class) and a pseudo-terminal pair standing in for a serial box.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include "platform/CidDevice.h"
#include "platform/MultiLineCid.h"
#include "platform/TelecomCid.h"

class FakeCidDevice : public CidDevice
{
public:
    int LoadSetDll(quintptr) override { return dllResult; }
    int SeeID4Open(int port) override
    {
        openedPorts << port;
        return openResult;
    }
    QByteArray getMsg(int port) override { return pending.take(port); }
    // Leaves a message on a port and posts it, as the library does.
    void ring(int port, const QByteArray &text)
    {
        pending.insert(port, text);
        emit messageArrived(port);
    }

    int dllResult = 0;
    int openResult = 0;
    QList<int> openedPorts;
    QHash<int, QByteArray> pending;
};

// The telephone company's control: answers every login with loginCode and
// records what was asked; the test raises its events.
class FakeTelecomCid : public TelecomCid
{
public:
    struct LoginCall
    {
        int serverKind = 0;
        QString key, id, password;
    };
    int Login(int serverKind, const QString &authKey, const QString &id, const QString &password) override
    {
        logins.append({serverKind, authKey, id, password});
        return loginCode;
    }
    void Logout() override { ++logouts; }

    int loginCode = 200;
    QList<LoginCall> logins;
    int logouts = 0;
};

class FakeMultiLineCid : public MultiLineCid
{
};

namespace testing_support {

// The installed fakes (fresh ones for every test class).
FakeCidDevice &fakeCidDevice();
FakeTelecomCid &fakeTelecomCid();
FakeMultiLineCid &fakeMultiLineCid();

// A pseudo-terminal pair: the slave side stands in for a serial device, the
// test writes what the device sends into the master side.
class PtyPair
{
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair &) = delete;
    PtyPair &operator=(const PtyPair &) = delete;
    bool ok() const { return !m_path.isEmpty(); }
    QString slavePath() const { return m_path; }
    // Bytes the device sends; false when not all were written.
    bool send(const QByteArray &bytes);
    // What the program wrote to the device and the device has not read yet;
    // returns at once.
    QByteArray receive();

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_path;
};

} // namespace testing_support
