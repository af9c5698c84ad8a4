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

} // namespace Clock
