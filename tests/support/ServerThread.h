#pragma once
// The thread a fake server's worker lives in: the client under test blocks the
// test thread, so the server must answer from another one. The worker has
// Q_INVOKABLE bool listen(quint16) and void shutdown().
#include <QtGlobal>

class QObject;
class QThread;

namespace server_thread {

// Moves the worker into a new running thread (deleted with the thread).
QThread *start(QObject *worker);
// Calls the worker's listen(port) in its thread and waits for the result.
bool listen(QObject *worker, quint16 port);
// Calls shutdown(), ends the thread and deletes it with its worker.
void stop(QThread *&thread, QObject *worker);

} // namespace server_thread
