// The framed reply stream through a real TcpClient: a server thread on
// 127.0.0.1 reads each request and answers it with the input as it is, then
// ends its side. Two requests in a row on one connection show whether a reply
// can leave bytes behind for the next one. The first input byte picks the
// sender (single reply or pages, the login request or another); the rest is
// what the server sends.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "FuzzKit.h"
#include "foundation/uTcpClient.h"

namespace {

int gListenFd = -1;
quint16 gPort = 0;
std::mutex gMutex;
QByteArray gAnswer;

bool readExactly(int fd, char *buf, size_t n)
{
    while (n > 0) {
        const ssize_t got = ::recv(fd, buf, n, 0);
        if (got <= 0)
            return false;
        buf += got;
        n -= size_t(got);
    }
    return true;
}

void serve(int fd)
{
    // Nothing in a run waits longer than this on the server's side.
    timeval tv{2, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    unsigned char head[4];
    if (readExactly(fd, reinterpret_cast<char *>(head), 4)) {
        const quint32 length = quint32(head[0]) | quint32(head[1]) << 8 | quint32(head[2]) << 16 | quint32(head[3]) << 24;
        QByteArray request(qsizetype(qMin<quint32>(length, 1 << 20)), '\0');
        if (length <= (1u << 20) && readExactly(fd, request.data(), size_t(request.size()))) {
            QByteArray answer;
            {
                std::lock_guard lock(gMutex);
                answer = gAnswer;
            }
            const char *p = answer.constData();
            qsizetype left = answer.size();
            while (left > 0) {
                const ssize_t sent = ::send(fd, p, size_t(left), MSG_NOSIGNAL);
                if (sent <= 0)
                    break;
                p += sent;
                left -= sent;
            }
            ::shutdown(fd, SHUT_WR);
            // Read what follows (a second request) until the client closes,
            // so that closing never resets data the client has not read.
            char drain[4096];
            while (::recv(fd, drain, sizeof drain, 0) > 0) {
            }
        }
    }
    ::close(fd);
}

void serverLoop()
{
    for (;;) {
        const int fd = ::accept(gListenFd, nullptr, nullptr);
        if (fd < 0)
            continue;
        std::thread(serve, fd).detach();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzkit::init(argc, argv);
    gListenFd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (gListenFd < 0 || ::bind(gListenFd, reinterpret_cast<sockaddr *>(&addr), len) != 0
        || ::listen(gListenFd, 16) != 0 || ::getsockname(gListenFd, reinterpret_cast<sockaddr *>(&addr), &len) != 0)
        std::abort();
    gPort = ntohs(addr.sin_port);
    std::thread(serverLoop).detach();
    // A failed exchange reconnects: discovery answers nothing, the address
    // stays this server.
    gDiscoveryGet = [](const QString &, int, QString &) { return false; };
    gCloseMainWindow = [] {};
    gsSvrHost = QStringLiteral("127.0.0.1");
    giSvrPort = gPort;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const quint8 mode = data[0];
    {
        std::lock_guard lock(gMutex);
        gAnswer = fuzzkit::bytes(data + 1, size - 1);
    }
    gsSvrHost = QStringLiteral("127.0.0.1");
    giSvrPort = gPort;
    proc_CreateTcpClient(gTcpClient);
    gbChannelFree = true;
    if (!func_Connect(gTcpClient, gsSvrHost, giSvrPort, 1000))
        std::abort();
    const QString reqNum = mode & 2 ? QStringLiteral("LN02_01_V01") : QStringLiteral("FZ01_01_V01");
    constexpr int kReadTimeoutMs = 100;
    for (int request = 0; request < 2; ++request) {
        if (mode & 1) {
            (void)func_SendRecvReplies(gTcpClient, reqNum, QStringLiteral("S"), QString(), QStringLiteral("100"),
                                       kReadTimeoutMs);
        } else {
            TServerReply reply;
            func_SendRecv(gTcpClient, reqNum, QStringLiteral("S"), QString(), QString(), QString(), kReadTimeoutMs,
                          reply);
        }
    }
    proc_FreeTcpClient(gTcpClient);
    gbConnected = false;
    gbChannelFree = true;
    return 0;
}
