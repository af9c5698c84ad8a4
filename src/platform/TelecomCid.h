#pragma once
// The telephone company's caller-ID service control: a login with the
// account of that service, after which it reports the account's incoming
// calls. Linux has no such control: its layer answers every login with code
// 1700 (the service's environment cannot be found) and reports nothing.
#include <QObject>
#include <QString>

class TelecomCid : public QObject
{
    Q_OBJECT
public:
    ~TelecomCid() override = default;
    // Login result code (200 success; the others as the service defines them).
    virtual int Login(int serverKind, const QString &authKey, const QString &id, const QString &password) = 0;
    virtual void Logout() = 0;

signals:
    // 1 connected, anything else not.
    void eventConnect(int nResult);
    // One call of the account: result "201" is an incoming call.
    void eventCID(const QString &sCaller, const QString &sCallee, const QString &sResult, const QString &sClSeqno,
                  const QString &sMiSeqno);
};

// The layer in use: the Linux one unless a test installed a fake.
TelecomCid &telecomCid();
// Installs a layer (not owned); nullptr restores the Linux one.
void setTelecomCid(TelecomCid *layer);

// The service's authentication key (40 lower-case hexadecimal digits), from
// the environment variable QORVORT_KTPC_KEY; empty when unset.
QString func_KtAuthKey();
