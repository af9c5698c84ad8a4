#include "support/FakeDevices.h"

#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include "support/TestEnv.h"

namespace {

FakeCidDevice *g_cid = nullptr;
const int g_hook = testing_support::addResetHook([] {
    setCidDevice(nullptr);
    delete g_cid;
    g_cid = new FakeCidDevice;
    setCidDevice(g_cid);
});

} // namespace

namespace testing_support {

FakeCidDevice &fakeCidDevice()
{
    return *g_cid;
}

PtyPair::PtyPair()
{
    char name[128] = {};
    if (::openpty(&m_master, &m_slave, name, nullptr, nullptr) == 0) {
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

bool PtyPair::send(const QByteArray &bytes)
{
    return m_master >= 0 && ::write(m_master, bytes.constData(), size_t(bytes.size())) == bytes.size();
}

} // namespace testing_support
