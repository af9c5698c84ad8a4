/*
 * Turns exit flags into one systemctl call and waits for its exit code, so the result tells
 * whether the request was accepted.
 */
#include "platform/PowerControl.h"
#include "platform/LayerSlot.h"

#include <QProcess>

#include "foundation/ufunc.h"

namespace {
LayerSlot<PowerControl, LinuxPowerControl> g_layer;
} // namespace

PowerControl &powerControl()
{
    return g_layer.get();
}

void setPowerControl(PowerControl *control)
{
    g_layer.set(control);
}

bool LinuxPowerControl::requestExit(unsigned flags)
{
    QString verb;
    // Tested first, so Reboot wins over Shutdown (0x3 reboots). Force is not looked at, and
    // LogOff, being 0, leaves the verb empty.
    if (flags & ExitFlags::Reboot)
        verb = QStringLiteral("reboot");
    else if (flags & (ExitFlags::Shutdown | ExitFlags::PowerOff))
        verb = QStringLiteral("poweroff");
    if (verb.isEmpty()) {
        proc_WriteLog(QStringLiteral("func_ExitWindows: log-off is not available (flags %1)").arg(flags));
        return false;
    }
    // systemd checks whether this user may do it; a refusal changes nothing.
    const int rc = QProcess::execute(QStringLiteral("systemctl"), {verb});
    // Negative when systemctl could not start or crashed, which is logged as a refusal too.
    if (rc != 0) {
        proc_WriteLog(QStringLiteral("func_ExitWindows: %1 refused (%2)").arg(verb).arg(rc));
        return false;
    }
    return true;
}
