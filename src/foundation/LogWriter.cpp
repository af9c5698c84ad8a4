#include "foundation/LogWriter.h"

#include <QByteArray>
#include <QFile>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>

#include "foundation/CodePage.h"

namespace log_writer {

std::function<void()> gBeforeWrite;

namespace {

struct Entry
{
    QString path;
    QString text;
    QString failPath;
    QString failText;
};

// Opens, appends and closes for every batch of a file: two running copies of
// the program share the daily log, and a day's file may be removed under us.
bool appendBytes(const QString &path, const QByteArray &bytes)
{
    if (path.isEmpty())
        return false;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const bool ok = f.write(bytes) == bytes.size();
    f.close();
    return ok;
}

class Writer
{
public:
    Writer() : m_thread([this] { run(); }) {}

    void append(Entry entry)
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_queue.push_back(std::move(entry));
            ++m_queued;
        }
        m_wake.notify_one();
    }

    void flush()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        const quint64 target = m_queued;
        m_done.wait(lock, [&] { return m_written >= target; });
    }

private:
    void run()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return !m_queue.empty(); });
            std::deque<Entry> batch;
            batch.swap(m_queue);
            const std::function<void()> before = gBeforeWrite;
            lock.unlock();
            if (before)
                before();
            write(batch);
            lock.lock();
            m_written += batch.size();
            m_done.notify_all();
        }
    }

    // Consecutive lines of one file go in with one open.
    static void write(const std::deque<Entry> &batch)
    {
        for (auto first = batch.begin(); first != batch.end();) {
            auto last = first;
            QString text;
            while (last != batch.end() && last->path == first->path)
                text += (last++)->text;
            if (!appendBytes(first->path, cp949::encode(text))) {
                for (auto e = first; e != last; ++e)
                    if (!e->failPath.isEmpty())
                        appendBytes(e->failPath, cp949::encode(e->failText));
            }
            first = last;
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::deque<Entry> m_queue;
    quint64 m_queued = 0;
    quint64 m_written = 0;
    std::thread m_thread;
};

std::once_flag g_started;
Writer *g_writer = nullptr;

Writer &writer()
{
    std::call_once(g_started, [] {
        // Never destroyed: lines may still come from other threads and from
        // the destructors of statics while the program ends. Whatever way the
        // program leaves, the queued lines go in first.
        g_writer = new Writer;
        std::atexit([] { g_writer->flush(); });
    });
    return *g_writer;
}

} // namespace

void append(const QString &Path, const QString &Text, const QString &FailPath, const QString &FailText)
{
    writer().append(Entry{Path, Text, FailPath, FailText});
}

void flush()
{
    writer().flush();
}

} // namespace log_writer
