/*
 * Hands out the current moment from one replaceable source, which today() also reads through
 * now(), so a fixed moment brings its own date with it.
 */
#include "foundation/Clock.h"

#include <QFileInfo>

#include <ctime>

namespace Clock {

namespace {
std::function<QDateTime()> g_source;
}

QDateTime now()
{
    return g_source ? g_source() : QDateTime::currentDateTime();
}

QDate today()
{
    return now().date();
}

void setFixed(const QDateTime &moment)
{
    g_source = [moment] { return moment; };
}

void setSource(std::function<QDateTime()> source)
{
    g_source = std::move(source);
}

void reset()
{
    g_source = nullptr;
}

void pinLocalZone()
{
    static const char *const kZoneFile = "/etc/localtime";
    if (qEnvironmentVariableIsSet("TZ") || !QFileInfo::exists(QString::fromLatin1(kZoneFile)))
        return;
    // The colon marks the value as a zone file's path; tzset() makes the C library take it up.
    qputenv("TZ", QByteArray(":") + kZoneFile);
    tzset();
}

} // namespace Clock
