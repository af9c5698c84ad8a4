/*
 * Runs a worker object in a thread of its own. The calls go in the order start, listen, stop, and
 * the last two block the caller until the worker's event loop has run the method.
 */
#include "support/ServerThread.h"

#include <QMetaObject>
#include <QThread>

namespace server_thread {

QThread *start(QObject *worker)
{
    auto *thread = new QThread;
    worker->moveToThread(thread);
    // The worker is deleted in its own thread as that thread finishes, before wait() in stop
    // returns.
    QObject::connect(thread, &QThread::finished, worker, &QObject::deleteLater);
    thread->start();
    return thread;
}

bool listen(QObject *worker, quint16 port)
{
    bool ok = false;
    QMetaObject::invokeMethod(worker, "listen", Qt::BlockingQueuedConnection, Q_RETURN_ARG(bool, ok),
                              Q_ARG(quint16, port));
    return ok;
}

void stop(QThread *&thread, QObject *worker)
{
    if (!thread)
        return;
    QMetaObject::invokeMethod(worker, "shutdown", Qt::BlockingQueuedConnection);
    thread->quit();
    thread->wait();
    delete thread;
    thread = nullptr;
}

} // namespace server_thread
