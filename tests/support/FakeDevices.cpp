/*
 * Holds the caller-ID fakes behind three pointers that the reset hook replaces, and drives a
 * pseudo-terminal as a serial line. The accessors dereference without a check, so the hook must
 * have run first, and a reference taken before a reset dangles after it.
 */
#include "support/FakeDevices.h"

#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include "support/TestEnv.h"

namespace {

FakeCidDevice *g_cid = nullptr;
FakeTelecomCid *g_telecom = nullptr;
FakeMultiLineCid *g_multi = nullptr;
const int g_hook = testing_support::addResetHook([] {
    // Uninstalled first, so that the old fakes are no longer set when they are deleted.
    setCidDevice(nullptr);
    setTelecomCid(nullptr);
    setMultiLineCid(nullptr);
    delete g_cid;
    delete g_telecom;
    delete g_multi;
    g_cid = new FakeCidDevice;
    g_telecom = new FakeTelecomCid;
    g_multi = new FakeMultiLineCid;
    setCidDevice(g_cid);
    setTelecomCid(g_telecom);
    setMultiLineCid(g_multi);
});

} // namespace

namespace testing_support {

FakeCidDevice &fakeCidDevice()
{
    return *g_cid;
}

FakeTelecomCid &fakeTelecomCid()
{
    return *g_telecom;
}

FakeMultiLineCid &fakeMultiLineCid()
{
    return *g_multi;
}

PtyPair::PtyPair()
{
    char name[128] = {};
    if (::openpty(&m_master, &m_slave, name, nullptr, nullptr) == 0) {
        // Raw mode keeps the terminal from echoing or translating bytes, such as turning CR into
        // NL.
        termios raw{};
        ::tcgetattr(m_slave, &raw);
        ::cfmakeraw(&raw);
        ::tcsetattr(m_slave, TCSANOW, &raw);
        m_path = QString::fromLocal8Bit(name);
    }
}

PtyPair::~PtyPair()
{
    if (m_master >= 0)
        ::close(m_master);
    if (m_slave >= 0)
        ::close(m_slave);
}

QByteArray PtyPair::receive()
{
    QByteArray out;
    char buf[4096];
    for (;;) {
        // The zero timeout only asks what is there now, so the read below does not block.
        pollfd p{m_master, POLLIN, 0};
        if (m_master < 0 || ::poll(&p, 1, 0) <= 0 || !(p.revents & POLLIN))
            break;
        const ssize_t n = ::read(m_master, buf, sizeof buf);
        if (n <= 0)
            break;
        out.append(buf, qsizetype(n));
    }
    return out;
}

bool PtyPair::send(const QByteArray &bytes)
{
    return m_master >= 0 && ::write(m_master, bytes.constData(), size_t(bytes.size())) == bytes.size();
}

} // namespace testing_support
