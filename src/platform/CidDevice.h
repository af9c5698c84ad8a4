#pragma once
// The caller-ID device library of the boxes that come with their own driver
// (kinds 2 and 3). The calls answer 0 on failure, as the library does; the
// Linux layer has no such library and always answers 0 (no message ever
// arrives from it).
#include <QByteArray>
#include <QObject>

class CidDevice : public QObject
{
    Q_OBJECT
public:
    ~CidDevice() override = default;
    // Initialises the library for a window that receives its messages.
    virtual int LoadSetDll(quintptr windowHandle) = 0;
    // Opens the device on a port number.
    virtual int SeeID4Open(int port) = 0;
    // The pending message text of a port (single-byte), after messageArrived.
    virtual QByteArray getMsg(int port) = 0;

signals:
    // A call is waiting on the port (the library's window message).
    void messageArrived(int port);
};

// The layer in use: the Linux one unless a test installed a fake.
CidDevice &cidDevice();
// Installs a layer (not owned); nullptr restores the Linux one.
void setCidDevice(CidDevice *layer);
