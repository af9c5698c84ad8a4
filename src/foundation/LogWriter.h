#pragma once
// The one writer of the program's log files (daily log, caller-ID log, request
// logs). The window's thread only queues a line and goes on; a thread of the
// writer's own puts the lines into their files, in the order they were
// queued, so that a slow disk never holds the window.
#include <QString>
#include <functional>

namespace log_writer {

// Queues Text (encoded in code page 949 when written) for the end of the file
// at Path; returns at once. When the file cannot be written, FailText goes to
// the end of FailPath instead (nothing when FailPath is empty): the entry is
// lost, never raised.
void append(const QString &Path, const QString &Text, const QString &FailPath = QString(),
            const QString &FailText = QString());

// Blocks until every line queued before the call is written (or lost). Tests
// call it before they read a log; the program before it exits.
void flush();

// Runs on the writer's thread before each batch of lines it writes (tests: a
// disk that is slow). Set or replaced only while the writer is idle, that is
// after a flush().
extern std::function<void()> gBeforeWrite;

} // namespace log_writer
