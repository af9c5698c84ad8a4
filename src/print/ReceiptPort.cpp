#include "print/ReceiptPort.h"

#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "main/MainStart.h"
#include "print/PrintQueue.h"

#include <QDeadlineTimer>
#include <QSerialPort>
#include <QTcpSocket>
#include <limits>

namespace {

// Writes Bytes and waits until the device holds none of them any more: what
// Qt still buffers is dropped by close() and abort(), so a write that
// returned early lost the end of a longer receipt. One deadline for the
// whole write; Lost tells a port or connection that went away.
bool writeWhole(QIODevice &device, const QByteArray &bytes, int ms, const std::function<bool()> &lost,
                QString &error)
{
    const QDeadlineTimer deadline(ms);
    if (device.write(bytes) != bytes.size()) {
        error = device.errorString();
        return false;
    }
    while (device.bytesToWrite() > 0) {
        if (lost()) {
            error = device.errorString();
            return false;
        }
        if (deadline.hasExpired()) {
            error = QStringLiteral("Write timed out");
            return false;
        }
        if (func_PrintStopAsked()) {
            error = QStringLiteral("Printing stopped");
            return false;
        }
        // Short steps: a stop of the program is seen soon.
        device.waitForBytesWritten(int(qBound(qint64(1), deadline.remainingTime(), qint64(100))));
    }
    return true;
}

class SerialReceiptPort : public ReceiptPort
{
public:
    explicit SerialReceiptPort(QSerialPort *port) : m_port(port) {}
    bool isOpen() override { return m_port->isOpen(); }
    bool open(QString &Error) override
    {
        if (m_port->isOpen() || m_port->open(QIODevice::ReadWrite))
            return true;
        Error = m_port->errorString();
        return false;
    }
    bool write(const QByteArray &Bytes, QString &Error) override
    {
        m_port->clearError();
        QSerialPort *port = m_port;
        const auto lost = [port] {
            const QSerialPort::SerialPortError e = port->error();
            return !port->isOpen() || (e != QSerialPort::NoError && e != QSerialPort::TimeoutError);
        };
        return writeWhole(*m_port, Bytes, gPrinterLimits.WriteMs(Bytes.size(), m_port->baudRate()), lost, Error);
    }
    void close() override { m_port->close(); }
    QObject *device() override { return m_port; }

private:
    QSerialPort *m_port;
};

// The connection stays open between prints: close() leaves it.
class TcpReceiptPort : public ReceiptPort
{
public:
    TcpReceiptPort(QTcpSocket *socket, const QString &host, quint16 port) : m_socket(socket), m_host(host), m_port(port)
    {
    }
    bool isOpen() override { return m_socket->state() == QAbstractSocket::ConnectedState; }
    bool open(QString &Error) override
    {
        if (isOpen())
            return true;
        m_socket->abort();
        m_socket->connectToHost(m_host, m_port);
        const bool ok = m_socket->waitForConnected(gPrinterLimits.ConnectMs);
        gPrintWait(100);
        if (ok && isOpen())
            return true;
        Error = m_socket->errorString();
        m_socket->abort();
        return false;
    }
    bool write(const QByteArray &Bytes, QString &Error) override
    {
        QTcpSocket *socket = m_socket;
        const auto lost = [socket] { return socket->state() != QAbstractSocket::ConnectedState; };
        if (writeWhole(*m_socket, Bytes, gPrinterLimits.WriteMs(Bytes.size(), 0), lost, Error))
            return true;
        // What is left of this receipt must not go out in front of the next
        // one: the next print connects anew.
        m_socket->abort();
        return false;
    }
    void close() override {}
    QObject *device() override { return m_socket; }

private:
    QTcpSocket *m_socket;
    QString m_host;
    quint16 m_port;
};

} // namespace

QString func_PrinterErrTag(int iType)
{
    switch (iType) {
    case 0:
        return QStringLiteral("COM_ERR : ");
    case 1:
        return QStringLiteral("CLT_ERR : ");
    case 2:
        return QStringLiteral("USB_ERR : ");
    default:
        return QStringLiteral("LPT_ERR : ");
    }
}

QString func_PrinterKindTag(int iType)
{
    // Any kind but serial, USB and LPT prints over the network.
    static const char *const kinds[] = {"COM:", "TCP:", "USB:", "LPT:"};
    return QLatin1String(kinds[iType >= 0 && iType <= 3 ? iType : 1]);
}

QSerialPort *func_PrinterSerialPort(int i)
{
    TPRINT_SET &prt = gPrintSet[i];
    if (!prt.PRT_COM) {
        prt.PRT_COM = new QSerialPort;
        prt.PRT_COM->setPortName(prt.PRTNAME);
        prt.PRT_COM->setBaudRate(func_BaudRateOf(prt.RATE, prt.PRT_COM->baudRate()));
    }
    return prt.PRT_COM;
}

QTcpSocket *func_PrinterTcpClient(int i)
{
    TPRINT_SET &prt = gPrintSet[i];
    if (!prt.PRT_CLT)
        prt.PRT_CLT = new QTcpSocket;
    return prt.PRT_CLT;
}

std::unique_ptr<ReceiptPort> func_DefaultReceiptPort(int i)
{
    const TPRINT_SET &prt = gPrintSet[i];
    if (prt.ITYPE == 0)
        return std::make_unique<SerialReceiptPort>(func_PrinterSerialPort(i));
    if (prt.ITYPE == 1)
        return std::make_unique<TcpReceiptPort>(func_PrinterTcpClient(i), prt.PRTNAME,
                                                quint16(func_PrinterPortOf(prt.RATE)));
    return nullptr;
}

std::function<std::unique_ptr<ReceiptPort>(int i)> gReceiptPortOf = func_DefaultReceiptPort;
std::function<void(int Ms)> gPrintWait = proc_PrintPause;
TPrinterLimits gPrinterLimits;

namespace {

// Printer i's job on its connection; nothing when it has none.
void queueOnPort(int i, std::function<bool(ReceiptPort &)> Work, std::function<void(bool)> Done)
{
    const std::shared_ptr<ReceiptPort> port = gReceiptPortOf(i);
    if (!port)
        return;
    TPrintJob job;
    job.Printer = i;
    job.Device = port->device();
    job.Send = [port, work = std::move(Work)] { return work(*port); };
    job.Done = Done ? std::move(Done) : [](bool) {};
    proc_QueuePrintJob(std::move(job));
}

} // namespace

void proc_QueuePrinterOpen(int i, const QString &LogPrefix, std::function<void(bool Ok)> Done)
{
    queueOnPort(
        i,
        [LogPrefix](ReceiptPort &port) {
            QString error;
            if (port.open(error))
                return true;
            proc_WriteLog(LogPrefix + error);
            return false;
        },
        [i, Done = std::move(Done)](bool ok) {
            // The window's printer notice hears of the connection too (no order number).
            if (gPrintJobDone)
                gPrintJobDone(i, ok, QString());
            if (Done)
                Done(ok);
        });
}

void proc_QueuePrinterTestPage(int i, const QByteArray &Bytes, const QString &LogPrefix,
                               std::function<void(bool Ok)> Done)
{
    const bool serial = gPrintSet[i].ITYPE == 0;
    queueOnPort(
        i,
        [Bytes, LogPrefix, serial](ReceiptPort &port) {
            // A port that did not open or a host that did not connect: no test page.
            if (!port.isOpen())
                return false;
            QString error;
            const bool sent = port.write(Bytes, error);
            if (!sent)
                proc_WriteLog(LogPrefix + error);
            if (serial)
                port.close();
            return sent;
        },
        std::move(Done));
}

int func_PrinterWriteMs(qsizetype Bytes, int BaudRate)
{
    const qint64 lineMs = BaudRate > 0 ? qint64(Bytes) * 10 * 1000 / BaudRate : 0;
    return int(qMin<qint64>(kPrinterWriteMs + lineMs, std::numeric_limits<int>::max()));
}
