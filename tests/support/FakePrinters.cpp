#include "FakePrinters.h"

#include "TestEnv.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testing_support {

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

SilentPrinter::SilentPrinter()
{
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    // Backlog 0: one connection waits to be accepted, the next SYNs are dropped.
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&addr), len) != 0
        || ::listen(m_listener, 0) != 0 || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&addr), &len) != 0)
        return;
    m_port = ntohs(addr.sin_port);
    // Connections that are never accepted, until one stays unanswered.
    for (int n = 0; n < 16 && !m_full; ++n) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0)
            return;
        m_fillers << fd;
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        ::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr);
        pollfd p{fd, POLLOUT, 0};
        m_full = ::poll(&p, 1, 300) == 0;
    }
}

SilentPrinter::~SilentPrinter()
{
    for (int fd : std::as_const(m_fillers))
        ::close(fd);
    if (m_listener >= 0)
        ::close(m_listener);
}

TLineBox recordingMeasure(const TPageLine &Line)
{
    return {Line.Size, Line.Size * 2, int(Line.Text.size()) * Line.Size};
}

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
    setReceiptPages(nullptr);
    g_pages = std::make_unique<RecordingPages>();
    setReceiptPages(g_pages.get());
});

} // namespace testing_support
