#pragma once
// Every "now" of the program goes through here, so tests can fix the time.
#include <QDateTime>
#include <functional>

namespace Clock {

QDateTime now();
QDate today();
// Tests: a fixed moment, or a source of moments; reset() returns to the PC clock.
void setFixed(const QDateTime &moment);
void setSource(std::function<QDateTime()> source);
void reset();

// Without TZ the C library reads the machine's zone file again for every
// local time it works out (several per order when a month of orders comes
// in): named once at start, it is read once. A TZ the user set is kept.
void pinLocalZone();

} // namespace Clock
