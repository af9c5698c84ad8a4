/*
 * Stands in for a receipt connection and for the system's print layer, keeping what was printed in
 * memory and failing when counters or fields set by a test say so. The printers' threads and the
 * test share one RecordingPages, so its overrides touch their data under a single mutex. Questions
 * to the print system first pass through answerWhenReleased(), where a held system keeps them
 * waiting. The reset hook swaps in a new page layer.
 */
#include "FakePrinters.h"

#include "TestEnv.h"

#include <QCoreApplication>
#include <QPrinter>
#include <QThread>
#include <memory>

namespace testing_support {

// Counted before the failure check, so opens includes refused attempts: with failOpens at 2, the
// third call connects and opens is 3.
bool CaptureReceiptPort::open(QString &Error)
{
    ++m_state.opens;
    if (m_state.failOpens > 0) {
        --m_state.failOpens;
        Error = QStringLiteral("port busy");
        return false;
    }
    m_state.open = true;
    return true;
}

bool CaptureReceiptPort::write(const QByteArray &Bytes, QString &Error)
{
    if (m_state.failWrites > 0) {
        --m_state.failWrites;
        Error = QStringLiteral("write timed out");
        return false;
    }
    m_state.writes << Bytes;
    return true;
}

void CaptureReceiptPort::close()
{
    ++m_state.closes;
    m_state.open = false;
}

TLineBox recordingMeasure(const TPageLine &Line)
{
    return {Line.Size, Line.Size * 2, int(Line.Text.size()) * Line.Size};
}

// Callers must not hold lock yet: it is taken here, and a QMutex is not recursive.
void RecordingPages::answerWhenReleased()
{
    QMutexLocker locker(&lock);
    if (!m_held)
        return;
    if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
        ++m_askedOnWindow;
        return;
    }
    if (m_answeredFirst > 0) {
        --m_answeredFirst;
        return;
    }
    ++m_waiting;
    // wait() gives up the lock while it sleeps, which lets release() and waiting() in; the loop
    // guards against a wake-up without a release.
    while (m_held)
        m_released.wait(&lock);
    --m_waiting;
}

void RecordingPages::hold(int AnsweredFirst)
{
    const QMutexLocker locker(&lock);
    m_held = true;
    m_answeredFirst = AnsweredFirst;
}

void RecordingPages::release()
{
    const QMutexLocker locker(&lock);
    m_held = false;
    m_answeredFirst = 0;
    m_released.wakeAll();
}

int RecordingPages::waiting()
{
    const QMutexLocker locker(&lock);
    return m_waiting;
}

int RecordingPages::askedOnWindow()
{
    const QMutexLocker locker(&lock);
    return m_askedOnWindow;
}

QStringList RecordingPages::installedPrinters()
{
    answerWhenReleased();
    const QMutexLocker locker(&lock);
    return installed;
}

TQueueAttributes RecordingPages::queueAttributes(const QString &PrinterName)
{
    answerWhenReleased();
    const QMutexLocker locker(&lock);
    return queues.value(PrinterName);
}

QPrinter *RecordingPages::newPrinter(const QString &PrinterName)
{
    Q_UNUSED(PrinterName);
    answerWhenReleased();
    // Under the lock: Qt's print support loads its plugin on first use without one.
    const QMutexLocker locker(&lock);
    auto *printer = new QPrinter;
    printersMade.append({printer, QThread::currentThread()});
    return printer;
}

// With failFrom at 2, jobs 0 and 1 are recorded and the third fails; as a failed job is not
// appended, later ones fail too.
bool RecordingPages::printJob(QPrinter &Printer, const QString &PrinterName, const TPageJob &Job, QString &Error)
{
    const QMutexLocker locker(&lock);
    if (failFrom >= 0 && jobs.size() >= failFrom) {
        Error = QStringLiteral("out of paper");
        return false;
    }
    jobs.append({PrinterName, &Printer, Job, func_LayOutJob(Job, pageWidth, pageHeight, recordingMeasure)});
    return true;
}

bool RecordingPages::printRaw(const QString &PrinterName, const QString &Title, const QByteArray &Bytes,
                              QString &Error)
{
    const QMutexLocker locker(&lock);
    if (!rawError.isEmpty()) {
        Error = rawError;
        return false;
    }
    rawJobs.append({PrinterName, Title, Bytes});
    return true;
}

namespace {
std::unique_ptr<RecordingPages> g_pages;
}

RecordingPages &recordingPages()
{
    return *g_pages;
}

static const int r = addResetHook([] {
    // Uninstalled first, because the next line destroys the old layer.
    setReceiptPages(nullptr);
    g_pages = std::make_unique<RecordingPages>();
    setReceiptPages(g_pages.get());
    gPrinterLimits = {};
});

} // namespace testing_support
