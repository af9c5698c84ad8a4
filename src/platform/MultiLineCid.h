#pragma once
// The multi-line caller-ID control of the "선포전자" boxes: it reports each
// call as a text (the line counted from 0, then STX and the caller's number)
// and its own debug messages. Linux has no such control: its layer reports
// nothing.
#include <QObject>
#include <QString>

class MultiLineCid : public QObject
{
    Q_OBJECT
public:
    ~MultiLineCid() override = default;

signals:
    void cidMsgRx(const QString &CidMsg, int BlockNum);
    void displayDbgMessage(const QString &strMessage);
};

// The layer in use: the Linux one unless a test installed a fake.
MultiLineCid &multiLineCid();
// Installs a layer (not owned); nullptr restores the Linux one.
void setMultiLineCid(MultiLineCid *layer);
