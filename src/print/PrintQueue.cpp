#include "print/PrintQueue.h"

#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "print/ReceiptPort.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMutex>
#include <QPointer>
#include <QThread>
#include <QWaitCondition>
#include <array>
#include <atomic>
#include <deque>
#include <memory>
#include <vector>

std::function<void(int Printer, bool Ok, const QString &OrderNo)> gPrintJobDone;
std::function<void()> gPrintJobGoingOut;

namespace {

class PrinterLane;
// Set on a printer's thread while it sends: the stop request of its printer,
// and its lane.
thread_local const std::atomic_bool *t_stopAsked = nullptr;
thread_local PrinterLane *t_lane = nullptr;
// How many stops the printers have had (window's thread).
quint64 g_stopsMade = 0;

class PrinterLane
{
public:
    explicit PrinterLane(int i) : m_printer(i)
    {
        m_thread.setObjectName(QStringLiteral("Printer%1").arg(i + 1));
        m_context = new QObject;
        m_context->moveToThread(&m_thread);
        m_thread.start();
    }
    // Only once its thread has ended (a lane left running is kept until then).
    ~PrinterLane()
    {
        stop(QDeadlineTimer(QDeadlineTimer::Forever));
        delete m_context; // its thread has ended: no event can reach it
        for (const auto &release : m_whenEnded)
            release();
    }

    // Window's thread.
    void push(TPrintJob job)
    {
        {
            QMutexLocker lock(&m_mutex);
            QObject *device = job.Device;
            if (device && device->thread() == QThread::currentThread()) {
                m_held.append({device, device->thread()});
                device->moveToThread(&m_thread);
            }
            m_jobs.push_back(std::move(job));
        }
        QMetaObject::invokeMethod(m_context, [this] { drain(); }, Qt::QueuedConnection);
    }

    bool busy()
    {
        QMutexLocker lock(&m_mutex);
        return m_running || !m_jobs.empty();
    }

    bool waitIdle(const QDeadlineTimer &deadline)
    {
        QMutexLocker lock(&m_mutex);
        while (m_running || !m_jobs.empty())
            if (!m_idle.wait(&m_mutex, deadline))
                return false;
        return true;
    }

    // Drops what is left (logged) and ends the thread: the job being sent
    // ends its current step (a pause ends at once, a connect or a write
    // within its limit). Whether the thread ended by the deadline; if not,
    // it is left to end by itself (a print system that does not answer).
    bool stop(const QDeadlineTimer &deadline)
    {
        if (!m_stopAsked) {
            m_stopAsked = true;
            QStringList left;
            {
                QMutexLocker lock(&m_mutex);
                m_stop = true;
                if (m_running && !m_currentTail.isEmpty())
                    left << m_currentTail;
                for (const TPrintJob &job : m_jobs)
                    if (!job.Tail.isEmpty()) // a connection or a test page: no order left
                        left << job.Tail;
                m_jobs.clear();
            }
            for (const QString &tail : left)
                proc_WriteLog(QStringLiteral("PRT_LEFT") + tail);
            // The last drain returns the port objects before the loop ends.
            QMetaObject::invokeMethod(m_context, [this] { drain(); }, Qt::QueuedConnection);
            QMetaObject::invokeMethod(m_context, [] { QThread::currentThread()->quit(); }, Qt::QueuedConnection);
        }
        return m_thread.wait(deadline);
    }

    // Printer's thread: the job being sent goes out now unless the stop came
    // first; from here on the stop no longer counts it as left, since it is
    // printing. Under the lock, so that the stop and the job agree.
    bool goOut()
    {
        QMutexLocker lock(&m_mutex);
        if (m_stop)
            return false;
        if (gPrintJobGoingOut)
            gPrintJobGoingOut();
        m_currentTail.clear();
        return true;
    }

    int printer() const { return m_printer; }
    quint64 id() const { return m_id; }
    bool ended() const { return m_thread.isFinished(); }
    QThread *thread() { return &m_thread; }
    // Runs release once the thread has ended (when the lane goes).
    void whenEnded(std::function<void()> release) { m_whenEnded.push_back(std::move(release)); }

private:
    // Printer's thread: sends the jobs until none is left.
    void drain()
    {
        t_stopAsked = &m_stop;
        t_lane = this;
        for (;;) {
            TPrintJob job;
            {
                QMutexLocker lock(&m_mutex);
                if (m_jobs.empty() || m_stop) {
                    finish();
                    return;
                }
                job = std::move(m_jobs.front());
                m_jobs.pop_front();
                m_running = true;
                m_currentTail = job.Tail;
            }
            const bool ok = job.Send ? job.Send() : false;
            // The answer goes out under the lock, and with the last job the
            // port objects go back in the same step: an answer that asks
            // whether the printer still sends (to release them) gets a true
            // reply.
            QMutexLocker lock(&m_mutex);
            m_currentTail.clear();
            answer(job, ok);
            if (m_jobs.empty() || m_stop) {
                finish();
                return;
            }
        }
    }

    // Under the lock: nothing is being sent any more.
    void finish()
    {
        giveBackDevices();
        m_running = false;
        m_idle.wakeAll();
    }

    static void answer(TPrintJob &job, bool ok)
    {
        QCoreApplication *app = QCoreApplication::instance();
        if (!app)
            return;
        if (job.Done) {
            QMetaObject::invokeMethod(app, [done = std::move(job.Done), ok] { done(ok); }, Qt::QueuedConnection);
            return;
        }
        QMetaObject::invokeMethod(
            app,
            [printer = job.Printer, ok, orderNo = job.OrderNo] {
                if (gPrintJobDone)
                    gPrintJobDone(printer, ok, orderNo);
            },
            Qt::QueuedConnection);
    }

    // Printer's thread, under the lock: the port objects go back to the
    // thread they came from, where the start-up, the settings and the
    // release use them.
    void giveBackDevices()
    {
        for (const auto &[device, home] : std::as_const(m_held))
            if (device)
                device->moveToThread(home);
        m_held.clear();
    }

    const int m_printer;
    const quint64 m_id = ++s_lanesMade; // window's thread
    static inline quint64 s_lanesMade = 0;
    QThread m_thread;
    QObject *m_context = nullptr;
    bool m_stopAsked = false; // window's thread
    std::vector<std::function<void()>> m_whenEnded;
    QMutex m_mutex;
    QWaitCondition m_idle;
    std::deque<TPrintJob> m_jobs;
    bool m_running = false;
    QString m_currentTail;
    std::atomic_bool m_stop{false};
    QList<std::pair<QPointer<QObject>, QThread *>> m_held;
};

std::array<std::unique_ptr<PrinterLane>, 4> g_lanes;

// The lanes whose threads a stop left running, until those end; never freed
// as a whole, so that a thread still running as the program ends finds its
// lane there.
std::vector<std::unique_ptr<PrinterLane>> &leftLanes()
{
    static auto *lanes = new std::vector<std::unique_ptr<PrinterLane>>;
    return *lanes;
}
// The lane of each printer that the last stop left running.
std::array<PrinterLane *, 4> g_leftByLastStop{};

// Window's thread: frees the left lanes whose threads have ended, with what
// was handed over to them.
void freeEndedLeftLanes()
{
    auto &lanes = leftLanes();
    for (auto it = lanes.begin(); it != lanes.end();) {
        if (!(*it)->ended()) {
            ++it;
            continue;
        }
        std::unique_ptr<PrinterLane> lane = std::move(*it);
        it = lanes.erase(it);
        for (PrinterLane *&last : g_leftByLastStop)
            if (last == lane.get())
                last = nullptr;
    }
}

} // namespace

void proc_QueuePrintJob(TPrintJob Job)
{
    if (Job.Printer < 0 || Job.Printer >= int(g_lanes.size()))
        return;
    std::unique_ptr<PrinterLane> &lane = g_lanes[Job.Printer];
    if (!lane) {
        // A printer made after the shutdown's stop ends with the application.
        static const bool stopsWithApplication = [] {
            qAddPostRoutine([] { proc_StopPrintQueues(0); });
            return true;
        }();
        Q_UNUSED(stopsWithApplication);
        lane = std::make_unique<PrinterLane>(Job.Printer);
    }
    lane->push(std::move(Job));
}

bool func_PrinterSending(int i)
{
    return i >= 0 && i < int(g_lanes.size()) && g_lanes[i] && g_lanes[i]->busy();
}

bool func_PrintQueuesIdle()
{
    for (const auto &lane : g_lanes)
        if (lane && lane->busy())
            return false;
    return true;
}

void proc_StopPrintQueues(int WaitMs)
{
    ++g_stopsMade;
    freeEndedLeftLanes();
    g_leftByLastStop = {};
    const QDeadlineTimer deadline(WaitMs);
    for (const auto &lane : g_lanes)
        if (lane)
            lane->waitIdle(deadline);
    // The step under way gets a moment past the printers' time to see the stop.
    const QDeadlineTimer stepDeadline(qMax<qint64>(deadline.remainingTime(), kPrintStopStepMs));
    for (const auto &lane : g_lanes)
        if (lane)
            lane->stop(QDeadlineTimer(0));
    for (auto &lane : g_lanes) {
        if (!lane)
            continue;
        if (lane->stop(stepDeadline)) {
            lane.reset();
            continue;
        }
        // Its print system or port does not answer: the program does not wait
        // for it. The lane and the objects its job may still use stay until
        // its thread ends, which frees them (finished comes as the thread
        // ends, a moment before it counts as ended).
        if (QCoreApplication *app = QCoreApplication::instance())
            QObject::connect(lane->thread(), &QThread::finished, app, [id = lane->id()] {
                for (const auto &left : leftLanes())
                    if (left->id() == id)
                        left->thread()->wait();
                freeEndedLeftLanes();
            }, Qt::QueuedConnection);
        if (lane->ended()) { // just now, perhaps before the connection
            lane.reset();
            continue;
        }
        const int i = lane->printer();
        const TPRINT_SET &prt = gPrintSet[i];
        proc_WriteLog(QStringLiteral("PRT_THREAD_LEFT,PRT_NUM:%1,").arg(i) + func_PrinterKindTag(prt.ITYPE)
                      + prt.PRTNAME);
        g_leftByLastStop[i] = lane.get();
        leftLanes().push_back(std::move(lane));
    }
}

void proc_WhenPrinterEnds(int i, std::function<void()> Release)
{
    if (i >= 0 && i < int(g_leftByLastStop.size()) && g_leftByLastStop[i])
        g_leftByLastStop[i]->whenEnded(std::move(Release));
    else if (Release)
        Release();
}

int func_PrintersLeftRunning()
{
    freeEndedLeftLanes();
    return int(leftLanes().size());
}

bool func_PrintStopAsked()
{
    return t_stopAsked && t_stopAsked->load();
}

bool func_PrintJobGoesOut()
{
    return !t_lane || t_lane->goOut();
}

quint64 func_PrintStopsMade()
{
    return g_stopsMade;
}

void proc_PrintPause(int Ms)
{
    const QDeadlineTimer deadline(Ms);
    while (!deadline.hasExpired() && !func_PrintStopAsked())
        QThread::msleep(ulong(qBound(qint64(1), deadline.remainingTime(), qint64(50))));
}
