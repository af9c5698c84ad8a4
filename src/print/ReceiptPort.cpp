#include "print/ReceiptPort.h"

#include "foundation/ugnl.h"
#include "main/MainStart.h"

#include <QSerialPort>
#include <QTcpSocket>
#include <QThread>

namespace {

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
        if (m_port->write(Bytes) == Bytes.size() && (m_port->bytesToWrite() == 0 || m_port->waitForBytesWritten(5000)))
            return true;
        Error = m_port->errorString();
        return false;
    }
    void close() override { m_port->close(); }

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
        const bool ok = m_socket->waitForConnected(kPrinterConnectMs);
        gPrintWait(100);
        if (ok && isOpen())
            return true;
        Error = m_socket->errorString();
        m_socket->abort();
        return false;
    }
    bool write(const QByteArray &Bytes, QString &Error) override
    {
        if (m_socket->write(Bytes) == Bytes.size() && m_socket->waitForBytesWritten(5000))
            return true;
        Error = m_socket->errorString();
        return false;
    }
    void close() override {}

private:
    QTcpSocket *m_socket;
    QString m_host;
    quint16 m_port;
};

} // namespace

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
std::function<void(int Ms)> gPrintWait = [](int ms) { QThread::msleep(ms); };
