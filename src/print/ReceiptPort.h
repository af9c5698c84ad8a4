#pragma once
// The connection to an ESC/POS receipt printer: its serial port or its
// network connection, the ones the start-up keeps in gPrintSet (one set of
// ports for the whole program; releasePrinterPorts frees them).
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

class QObject;
class QSerialPort;
class QTcpSocket;

class ReceiptPort
{
public:
    virtual ~ReceiptPort() = default;
    virtual bool isOpen() = 0;
    // One try; false with Error set when it failed.
    virtual bool open(QString &Error) = 0;
    // True only when every byte left the program (handed to the port or the
    // network) within the write's time limit.
    virtual bool write(const QByteArray &Bytes, QString &Error) = 0;
    virtual void close() = 0;
    // The port object behind the connection, which the printer's own thread
    // takes over while it sends; nullptr when there is none.
    virtual QObject *device() { return nullptr; }
};

// How long a write may take in all: 5 s, and on a serial port besides the
// time its bytes need on the line at the port's speed (10 bits a byte; a
// network printer has BaudRate 0).
constexpr int kPrinterWriteMs = 5000;
int func_PrinterWriteMs(qsizetype Bytes, int BaudRate);

// The connection of printer i (0 to 3) by its kind: serial (ITYPE 0) or
// network (ITYPE 1); nullptr for other kinds. Tests install their own.
extern std::function<std::unique_ptr<ReceiptPort>(int i)> gReceiptPortOf;
std::unique_ptr<ReceiptPort> func_DefaultReceiptPort(int i);

// The log tag of a printer failure by the printer's kind (0 COM, 1 network,
// 2 USB, other LPT): "COM_ERR : ", "CLT_ERR : ", "USB_ERR : ", "LPT_ERR : ".
QString func_PrinterErrTag(int iType);
// The kind before a printer's name in the log lines by the printer's kind:
// "COM:", "TCP:", "USB:", "LPT:".
QString func_PrinterKindTag(int iType);

// The record's port objects, made from its settings when it has none yet
// (name and speed, or host, port and the 1000 ms connect time).
QSerialPort *func_PrinterSerialPort(int i);
QTcpSocket *func_PrinterTcpClient(int i);
constexpr int kPrinterConnectMs = 1000;

// Opens printer i's connection (serial or network, gReceiptPortOf) on the
// printer's own thread, behind the jobs it holds, so that a port or host
// that does not answer never holds up the window; a failure is logged as
// LogPrefix + the reason. Done gets the answer on the window's thread.
void proc_QueuePrinterOpen(int i, const QString &LogPrefix, std::function<void(bool Ok)> Done);

// Sends Bytes (a test page) on printer i's connection on its own thread when
// the connection is open; a failed write is logged as LogPrefix + the reason,
// a serial port is closed after it. Done gets whether it went out.
void proc_QueuePrinterTestPage(int i, const QByteArray &Bytes, const QString &LogPrefix,
                               std::function<void(bool Ok)> Done);

// The pauses between tries (500 ms, 100 ms); tests make them instant. They
// run on the printer's thread and end early when the program stops.
extern std::function<void(int Ms)> gPrintWait;

// How long the shutdown lets the receipt printers finish their jobs.
constexpr int kPrintStopWaitMs = 2000;

// The time limits of the printers: a network printer's connect, a write (of
// Bytes at the serial port's BaudRate, 0 for a network printer) and what the
// shutdown gives them (releasePrinterPorts). Tests shorten them, only while
// no printer has a job: the printers' threads read them.
struct TPrinterLimits
{
    int ConnectMs = kPrinterConnectMs;
    std::function<int(qsizetype Bytes, int BaudRate)> WriteMs = func_PrinterWriteMs;
    int StopWaitMs = kPrintStopWaitMs;
};
extern TPrinterLimits gPrinterLimits;
