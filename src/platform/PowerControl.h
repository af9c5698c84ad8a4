#pragma once
// Log-off, shutdown and restart of the machine, as the settings screen asks.
#include <QString>

// Flags as the settings screen passes them (the Windows ExitWindowsEx values).
namespace ExitFlags {
constexpr unsigned LogOff = 0x0;
constexpr unsigned Shutdown = 0x1;
constexpr unsigned Reboot = 0x2;
constexpr unsigned Force = 0x4;
constexpr unsigned PowerOff = 0x8;
} // namespace ExitFlags

class PowerControl
{
public:
    virtual ~PowerControl() = default;
    // Asks the system to log off, shut down or restart. Without the right to do
    // so it logs the refusal and does nothing; false then.
    virtual bool requestExit(unsigned flags) = 0;
};

PowerControl &powerControl();
// Installs a layer (not owned); nullptr restores the Linux one.
void setPowerControl(PowerControl *control);

// Linux: asks systemd (systemctl poweroff / reboot), which checks the right.
class LinuxPowerControl : public PowerControl
{
public:
    bool requestExit(unsigned flags) override;
};
