/*
 * Sets the PC's clock with clock_settime behind a replaceable layer: setUtc() splits the moment
 * into seconds and nanoseconds, and a refusal by the system is logged and returned as false.
 */
#include "platform/SystemClock.h"
#include "platform/LayerSlot.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <unistd.h>

#include "foundation/ufunc.h"

namespace {

class LinuxSystemClock : public SystemClock
{
public:
    bool setUtc(const QDateTime &utc) override
    {
        const qint64 ms = utc.toUTC().toMSecsSinceEpoch();
        timespec ts{};
        // For example 1700000000123 ms becomes 1700000000 s and 123000000 ns.
        ts.tv_sec = static_cast<time_t>(ms / 1000);
        ts.tv_nsec = static_cast<long>((ms % 1000) * 1000000);
        // Without the right the call fails with EPERM; the program simply
        // keeps the PC's own time.
        if (clock_settime(CLOCK_REALTIME, &ts) != 0) {
            proc_WriteLog(QStringLiteral("SetSystemTime Fail:") + QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
        return true;
    }
};

LayerSlot<SystemClock, LinuxSystemClock> g_layer;

} // namespace

SystemClock *systemClock()
{
    return &g_layer.get();
}

void setSystemClock(SystemClock *clock)
{
    g_layer.set(clock);
}
