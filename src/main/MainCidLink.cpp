// The caller-ID server link of the main window. A connect waits with timers
// running; the replies are read as they arrive (readyRead), each with a read
// timeout of its own, so a server that takes the connection and never answers
// costs the window nothing. One reply is awaited at a time: the poll's timer
// is off during a connect, and a tick that comes while a reply is awaited
// leaves the poll to the next tick.
#include <QLabel>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTcpSocket>
#include <QTimer>
#include <stdexcept>
#include <algorithm>
#include <utility>

#include "foundation/CodePage.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "login/uCidRecord.h"
#include "main/MainHosting.h"
#include "main/MainU.h"
#include "orders/ORDU.h"
#include "widgets/AccessName.h"
#include "widgets/ActivityIndicator.h"

namespace {

constexpr char kSoh = 0x01;
constexpr char kEtx = 0x03;
constexpr int kRecordBytes = 93;
constexpr int kRegisterReadTimeoutMs = 1000;
constexpr int kPollReadTimeoutMs = 2000;
constexpr int kPollIntervalMs = 700;
constexpr int kFirstPollMs = 1000;
constexpr int kQuickRetries = 3;
// A list-mode reply longer than this without its ETX is no reply of the
// server's: the link is dropped rather than read without end.
constexpr qsizetype kMaxListReplyBytes = 64 * 1024;

// Takes from what the socket holds the bytes up to the next ETX (consumed,
// not kept), or exactly Count bytes when Count > 0, adding them to got; true
// once the reply is whole. Throws on a reply that runs past
// kMaxListReplyBytes without its ETX.
bool takeReply(QTcpSocket *socket, int count, QByteArray &got)
{
    if (count > 0) {
        got += socket->read(count - got.size());
        return got.size() == count;
    }
    // One byte at a time: what follows the ETX stays for the next reply.
    char c = 0;
    while (socket->getChar(&c)) {
        if (c == kEtx)
            return true;
        got += c;
        if (got.size() >= kMaxListReplyBytes) {
            proc_WriteLog(QStringLiteral("CID READ OVER %1 BYTES WITHOUT ETX").arg(kMaxListReplyBytes));
            throw std::runtime_error("reply without ETX");
        }
    }
    return false;
}

void sendRequest(QTcpSocket *socket, const QString &request, bool withEtx)
{
    QByteArray bytes = cp949::encode(request);
    if (withEtx)
        bytes += kEtx;
    // What the system does not take at once goes out from the event loop.
    if (socket->write(bytes) != bytes.size())
        throw std::runtime_error(socket->errorString().toStdString());
    socket->flush();
}

bool listMode()
{
    return gCidInfo.IGubun != 0;
}

void showActivity(bool running)
{
    if (!FRM_ORD || !FRM_ORD->AWP_CID_STAT)
        return;
    FRM_ORD->AWP_CID_STAT->setVisible(true);
    FRM_ORD->AWP_CID_STAT->setAnimating(running);
    proc_SetAccessName(FRM_ORD->AWP_CID_STAT, QStringLiteral("CID 수신"),
                       running ? QStringLiteral("수신 중") : QStringLiteral("멈춤"));
}

// A call came over the link: the indicator turns one round. A quiet link
// keeps it still (each frame would recomposite the board's window).
void handOnCall(const HEADER &call)
{
    if (FRM_ORD && FRM_ORD->AWP_CID_STAT)
        FRM_ORD->AWP_CID_STAT->pulse();
    gNewCid(call);
}

} // namespace

bool TFRM_MAIN::fnc_cid_conf(const QString &DropReason)
{
    try {
        if (gCidInfo.SERVER_IP.trimmed().length() < 6) {
            // No automatic try may show this box again.
            m_cidLinkWanted = false;
            const QString text = QStringLiteral("발신번호(CID) 서버IP 가 부정확 합니다. CID서버 IP를 확인해주세요!");
            if (m_cidTryByProgram) {
                // The settings page comes once the user has read the box, not under his typing.
                // The box may outlive this window (it answers as it goes with it).
                func_ShowProgramMsg(text, QStringLiteral("I"), [self = QPointer<TFRM_MAIN>(this)](int) {
                    if (self)
                        self->cxButton7Click();
                });
            } else {
                func_ShowMsg(text, QStringLiteral("I"));
                cxButton7Click();
            }
            return false;
        }
        if (!idtCID) {
            idtCID = new QTcpSocket(this);
            idtCID->setObjectName(QStringLiteral("idtCID"));
            connect(idtCID, &QTcpSocket::connected, this, &TFRM_MAIN::idtCIDConnected);
            connect(idtCID, &QTcpSocket::disconnected, this, &TFRM_MAIN::idtCIDDisconnected);
            connect(idtCID, &QTcpSocket::readyRead, this, &TFRM_MAIN::continueCidRead);
        }
        if (!m_cidReadTimer) {
            m_cidReadTimer = new QTimer(this);
            m_cidReadTimer->setObjectName(QStringLiteral("tmrCidRead"));
            m_cidReadTimer->setSingleShot(true);
            connect(m_cidReadTimer, &QTimer::timeout, this, [this] {
                if (m_cidRead != CidRead::None)
                    cidReadFailed(m_cidRead, QStringLiteral("read timeout"));
            });
        }
        if (!tmrIDTCID) {
            tmrIDTCID = new QTimer(this);
            tmrIDTCID->setObjectName(QStringLiteral("tmrIDTCID"));
            tmrIDTCID->setSingleShot(true);
            // A coarse timer may run 5 % late: half a second on a retry.
            tmrIDTCID->setTimerType(Qt::PreciseTimer);
            tmrIDTCID->setInterval(1000);
            connect(tmrIDTCID, &QTimer::timeout, this, &TFRM_MAIN::tmrIDTCIDTimer);
        }
        m_cidLinkWanted = true;
        m_cidLinkError.clear();
        // A reply still awaited belongs to the connection that goes now.
        endCidRead();
        try {
            if (idtCID->state() != QAbstractSocket::UnconnectedState)
                dropCidLink(DropReason, true);
            idtCID->connectToHost(gCidInfo.SERVER_IP.trimmed(), quint16(gCidInfo.Port));
            // The connect waits with timers running (a server that does not
            // answer must not stop the window); no poll may start meanwhile.
            tmrIDTCID->stop();
            QString error;
            if (!func_WaitConnected(*idtCID, CidConnectTimeoutMs, &error))
                throw std::runtime_error(error.toStdString());
            const QString request = func_CidMakeReq101(gCidInfo.NaeSun);
            proc_WriteLog(QStringLiteral("CID_SEND : ") + request);
            sendRequest(idtCID, request, true);
            startCidRead(CidRead::Register, kRegisterReadTimeoutMs);
        } catch (const std::exception &e) {
            cidReadFailed(CidRead::Register, QString::fromUtf8(e.what()));
        }
        return true;
    } catch (const std::exception &) {
        m_cidLinkWanted = false;
        const QString text = QStringLiteral("서버접속 중 문제가 발생했습니다\r\nCID_IP를 확인하세요");
        if (m_cidTryByProgram) {
            func_ShowProgramMsg(text, QStringLiteral("I"), [self = QPointer<TFRM_MAIN>(this)](int result) {
                if (self && result == 1)
                    self->cxButton7Click();
            });
        } else if (func_ShowMsg(text, QStringLiteral("I")) == 1) {
            cxButton7Click();
        }
        return false;
    }
}

bool TFRM_MAIN::func_CidLinkConnected() const
{
    return idtCID && idtCID->state() == QAbstractSocket::ConnectedState;
}

bool TFRM_MAIN::cidLinkWanted() const
{
    // Closed (shutdown), switched off in the settings, or stopped by the
    // server's "@": no try of its own.
    return m_cidLinkWanted && gCidInfo.Use_yn == QLatin1String("1") && tmrIDTCID_Tag != 1;
}

void TFRM_MAIN::scheduleCidRetry()
{
    if (!tmrIDTCID)
        return;
    tmrIDTCID->stop();
    if (!cidLinkWanted() || func_CidLinkConnected())
        return;
    // The poll finds the link down and reconnects: three times with a growing
    // interval, then every kCidRetryIntervalMs from the start of one try to
    // the start of the next.
    if (idtCID_Tag >= kQuickRetries) {
        m_cidSlowRetries = true;
        const qint64 spent = m_cidTryClock.isValid() ? m_cidTryClock.elapsed() : 0;
        tmrIDTCID->setInterval(int(kCidRetryIntervalMs - std::clamp<qint64>(spent, 0, kCidRetryIntervalMs)));
    }
    tmrIDTCID->start();
}

void TFRM_MAIN::idtCIDConnected()
{
    tmrIDTCID_Tag = 0;
    // Back from the slow tries: the first poll comes as on a first connect,
    // not a retry interval later.
    if (std::exchange(m_cidSlowRetries, false))
        tmrIDTCID->setInterval(kFirstPollMs);
    tmrIDTCID->start();
    showActivity(true);
    if (FRM_ORD) {
        FRM_ORD->CIG_CID->setVisible(true);
        proc_Load_image(FRM_ORD->CIG_CID, 0);
    }
}

void TFRM_MAIN::idtCIDDisconnected()
{
    // Logged as the service link's drop is, once for a link that was up: the
    // tries of an outage that fail are logged as tries.
    if (std::exchange(m_cidLinkUp, false))
        proc_WriteLog(QStringLiteral("CID Disconnected ")
                      + (m_cidDropReason.isEmpty() ? idtCID->errorString() : m_cidDropReason));
    // A reply still awaited ends with the connection, with what came before
    // the close; read once the socket has finished closing.
    if (m_cidRead != CidRead::None)
        QMetaObject::invokeMethod(this, &TFRM_MAIN::continueCidRead, Qt::QueuedConnection);
    // The polls stop; a link still wanted goes on with the reconnect tries.
    scheduleCidRetry();
    showActivity(false);
    if (FRM_ORD)
        proc_Load_image(FRM_ORD->CIG_CID, 1);
}

void TFRM_MAIN::tmrIDTCIDTimer()
{
    tmrIDTCID->stop();
    if (giFirstInstance != 1)
        return;
    // A reply still awaited: the poll comes a tick later.
    if (m_cidRead != CidRead::None) {
        tmrIDTCID->start();
        return;
    }
    if (idtCID && idtCID->state() == QAbstractSocket::ConnectedState) {
        try {
            tmrIDTCID->setInterval(kPollIntervalMs);
            idtCID_Tag = 0;
            if (listMode())
                sendRequest(idtCID, func_CidMakeReq102(gCidInfo.NaeSun), true);
            else
                sendRequest(idtCID, func_CidMakeReq101(gCidInfo.NaeSun), false);
            startCidRead(CidRead::Poll, kPollReadTimeoutMs);
        } catch (const std::exception &e) {
            cidReadFailed(CidRead::Poll, QString::fromUtf8(e.what()));
        }
    } else {
        ++idtCID_Tag;
        // Three quick reconnects in a row, each a second later than the one
        // before; then one every kCidRetryIntervalMs while the link is wanted.
        // A new connection starts the polls again.
        if (idtCID_Tag <= kQuickRetries)
            tmrIDTCID->setInterval(tmrIDTCID->interval() + 1000);
        else if (!cidLinkWanted())
            return;
        proc_WriteLog(QStringLiteral("CID RECONNECT %1 : %2:%3")
                          .arg(idtCID_Tag)
                          .arg(gCidInfo.SERVER_IP.trimmed())
                          .arg(gCidInfo.Port));
        // A failed try has scheduled the next one itself. A try that
        // connected is told by its registration's reply.
        m_cidReconnectLogPending = true;
        m_cidTryClock.start();
        const QScopedValueRollback byProgram(m_cidTryByProgram, true);
        fnc_cid_conf();
        if (m_cidRead != CidRead::Register)
            logCidReconnectResult();
    }
}

void TFRM_MAIN::logCidReconnectResult()
{
    if (!std::exchange(m_cidReconnectLogPending, false))
        return;
    proc_WriteLog(func_CidLinkConnected() ? QStringLiteral("CID RECONNECT OK")
                                          : QStringLiteral("CID RECONNECT FAIL : ") + m_cidLinkError);
}

void TFRM_MAIN::endCidRead()
{
    m_cidRead = CidRead::None;
    if (m_cidReadTimer)
        m_cidReadTimer->stop();
}

void TFRM_MAIN::startCidRead(CidRead kind, int timeoutMs)
{
    m_cidRead = kind;
    m_cidReply.clear();
    m_cidReadTimer->start(timeoutMs);
    // Bytes that came with the reply before may hold this one already.
    continueCidRead();
}

void TFRM_MAIN::continueCidRead()
{
    const CidRead kind = m_cidRead;
    if (kind == CidRead::None || !idtCID)
        return;
    try {
        if (!takeReply(idtCID, listMode() ? 0 : kRecordBytes, m_cidReply)) {
            if (idtCID->state() != QAbstractSocket::ConnectedState)
                throw std::runtime_error("connection closed");
            return;
        }
        endCidRead();
        cidReadDone(kind, std::exchange(m_cidReply, QByteArray()));
    } catch (const std::exception &e) {
        cidReadFailed(kind, QString::fromUtf8(e.what()));
    }
}

void TFRM_MAIN::cidReadDone(CidRead kind, const QByteArray &reply)
{
    proc_Cid_Read(reply);
    if (kind == CidRead::Register) {
        m_cidLinkUp = true;
        logCidReconnectResult();
        return;
    }
    if (reply.contains('@')) {
        proc_WriteLog(QStringLiteral("READ:") + cp949::decode(reply));
        showActivity(false);
        if (FRM_ORD)
            proc_Load_image(FRM_ORD->CIG_CID, 1);
        tmrIDTCID_Tag = 1;
    }
    if (tmrIDTCID_Tag != 1)
        tmrIDTCID->start();
}

void TFRM_MAIN::cidReadFailed(CidRead kind, const QString &reason)
{
    endCidRead();
    if (kind == CidRead::Register) {
        // Silent: the disconnect event shows the link as down. While the
        // link is wanted the timer comes back as the next try.
        m_cidLinkError = reason;
        dropCidLink(reason);
        scheduleCidRetry();
        logCidReconnectResult();
        return;
    }
    proc_WriteLogFile(QStringLiteral("INDY_CID_ERR : ") + reason, gsDatedLogFile);
    const QScopedValueRollback byProgram(m_cidTryByProgram, true);
    fnc_cid_conf(reason);
    if (tmrIDTCID_Tag != 1)
        tmrIDTCID->start();
}

void TFRM_MAIN::dropCidLink(const QString &reason, bool graceful)
{
    // The socket tells of its close before this returns, so the drop's log
    // line names the reason, and only this close has one.
    const QScopedValueRollback<QString> why(m_cidDropReason, reason);
    if (graceful)
        idtCID->disconnectFromHost();
    if (!graceful || idtCID->state() != QAbstractSocket::UnconnectedState)
        idtCID->abort();
}

void TFRM_MAIN::proc_Cid_Read(const QByteArray &Reply)
{
    // Installed by the window's creation; nothing to hand on to without it.
    if (!gNewCid)
        return;
    const QString reply = cp949::decode(Reply);
    if (reply.trimmed().isEmpty() || reply.contains(QLatin1Char('!')))
        return;
    if (!reply.startsWith(QLatin1String("101 ")))
        proc_WriteLog(QStringLiteral("CID READ : ") + reply);
    if (!listMode()) {
        HEADER h;
        if (func_CidParseRecord(Reply, h) && !h.sMainLn.trimmed().isEmpty() && !h.sTelNum.trimmed().isEmpty())
            handOnCall(h);
        return;
    }
    const QString station = gCidInfo.NaeSun.str().left(4);
    for (const QString &item : reply.split(QLatin1Char(kSoh))) {
        // Text around the records (a registration answer) is no call.
        if (item.trimmed().isEmpty())
            continue;
        const QStringList f = item.split(QLatin1Char(','));
        HEADER h;
        h.sType = QStringLiteral("117");
        h.sResult = QStringLiteral("00");
        h.sLine = f.value(0).left(4);
        h.sMainLn = f.value(1).left(14);
        h.sTelNum = f.value(2).left(14);
        h.sStation = station;
        h.sSndTime = f.value(3).left(8);
        handOnCall(h);
    }
}

void TFRM_MAIN::proc_CloseCidLink()
{
    m_cidLinkWanted = false;
    endCidRead();
    if (tmrIDTCID)
        tmrIDTCID->stop();
    if (idtCID)
        dropCidLink(QStringLiteral("closed by this program"));
}
