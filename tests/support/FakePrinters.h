#pragma once
// Receipt printers for tests: a captured connection (what a print wrote, with
// opens and writes that fail on request) and a recording page layer standing
// in for the system printers and their queues, drawn and raw jobs (installed
// before every test class).
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QWaitCondition>
#include <QString>
#include <QStringList>

#include "print/ReceiptPages.h"
#include "print/ReceiptPort.h"

class QThread;

namespace testing_support {

// What one printer's connection saw.
struct CapturedPort
{
    int failOpens = 0;  // the next opens that fail
    int failWrites = 0; // the next writes that fail
    int opens = 0;      // open attempts
    int closes = 0;
    QList<QByteArray> writes; // successful writes in order
    bool open = false;
};

class CaptureReceiptPort : public ReceiptPort
{
public:
    explicit CaptureReceiptPort(CapturedPort &state) : m_state(state) {}
    bool isOpen() override { return m_state.open; }
    bool open(QString &Error) override;
    bool write(const QByteArray &Bytes, QString &Error) override;
    void close() override;

private:
    CapturedPort &m_state;
};

// Records each job with the printer object it went through and how its lines
// fall on pages of pageHeight, measured as if every character were Size wide,
// its ascent Size and its line spacing twice Size.
class RecordingPages : public ReceiptPages
{
public:
    struct Job
    {
        QString printer;
        const QPrinter *device = nullptr;
        TPageJob job;
        QList<TPlacedLine> placed;
        int pages() const { return placed.isEmpty() ? 0 : placed.last().Page + 1; }
    };
    // A raw job as the queue received it.
    struct RawJob
    {
        QString printer;
        QString title;
        QByteArray bytes;
    };
    // A printer object made by the layer, and the thread that asked for it.
    struct MadePrinter
    {
        const QPrinter *device = nullptr;
        QThread *thread = nullptr;
    };
    QStringList installedPrinters() override;
    bool printJob(QPrinter &Printer, const QString &PrinterName, const TPageJob &Job, QString &Error) override;
    // The queue's entry in queues; a queue with a driver when it has none.
    TQueueAttributes queueAttributes(const QString &PrinterName) override;
    bool printRaw(const QString &PrinterName, const QString &Title, const QByteArray &Bytes, QString &Error) override;
    QPrinter *newPrinter(const QString &PrinterName) override;

    // A print system that does not answer: while held, asking it for its
    // printers, a queue or a printer object waits until release() (on the
    // window's thread it does not wait, but counts the question in
    // askedOnWindow, so that a test fails instead of hanging). AnsweredFirst:
    // the questions of the printers' threads it still answers before it
    // holds, so that a job stops at a later one.
    void hold(int AnsweredFirst = 0);
    void release();
    int waiting();       // questions waiting now
    int askedOnWindow(); // questions asked on the window's thread while held

    QStringList installed;
    QList<Job> jobs;
    int failFrom = -1; // the job of this index (from 0) fails
    QHash<QString, TQueueAttributes> queues;
    QList<RawJob> rawJobs;
    QString rawError; // not empty: every raw job fails with it
    QList<MadePrinter> printersMade;
    // Jobs come from the printers' own threads, several at once.
    QMutex lock;
    int pageWidth = 400;
    int pageHeight = 100000;

private:
    // Waits while the print system is held.
    void answerWhenReleased();
    QWaitCondition m_released;
    bool m_held = false;
    int m_answeredFirst = 0;
    int m_waiting = 0;
    int m_askedOnWindow = 0;
};

TLineBox recordingMeasure(const TPageLine &Line);

RecordingPages &recordingPages();

} // namespace testing_support
