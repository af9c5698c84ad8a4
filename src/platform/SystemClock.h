#pragma once
// Setting the PC's clock. Only a process with the right to do so (root) can;
// otherwise the attempt is logged and the program goes on.
#include <QDateTime>

class SystemClock
{
public:
    virtual ~SystemClock() = default;
    // Sets the system clock to this moment (taken as UTC). False when it could not.
    virtual bool setUtc(const QDateTime &utc) = 0;
};

// The clock in use: the PC's own unless a test installed a fake.
SystemClock *systemClock();
// Installs a clock (not owned); nullptr restores the PC's.
void setSystemClock(SystemClock *clock);
