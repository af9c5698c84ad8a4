#include "foundation/uOrderTime.h"

#include <QRegularExpression>

#include "foundation/Clock.h"
#include "foundation/OrderCodes.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl_func.h"

namespace {

QString pad2(qint64 n)
{
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

// A date-time text, or now when it does not read as one.
QDateTime dateTimeOrNow(const QString &Text)
{
    QDateTime v;
    return readFmtDateTime(Text, v) ? v : Clock::now();
}

// Hours and minutes of a span, as the grids show it: whole days dropped, no sign.
struct HourMin
{
    bool set = false;
    qint64 hours = 0;
    qint64 minutes = 0;
};

HourMin fromMinutes(qint64 m)
{
    return {true, m / 60, m % 60};
}

// Whole minutes between two moments, taken positive.
qint64 minutesBetween(const QDateTime &a, const QDateTime &b)
{
    return qAbs(a.msecsTo(b)) / 60000;
}

// The parts of a date-time text (see readFmtDateTime).
bool readFmtParts(const QString &Text, QDate &Date, QTime &Time);

// A moment as its wall-clock milliseconds: the date and the time of day as
// written, without a time zone. Order times are local texts compared with the
// local now, so their spans need no zone; working without one spares a zone
// look-up per time (the recount computes several for each row of the board).
qint64 wallMsecs(const QDate &Date, const QTime &Time)
{
    return Date.toJulianDay() * 86400000 + Time.msecsSinceStartOfDay();
}

// A date-time text as wall-clock milliseconds, or Now's when it does not read as one.
qint64 wallOrNow(const QString &Text, qint64 Now)
{
    QDate d;
    QTime t;
    return readFmtParts(Text, d, t) ? wallMsecs(d, t) : Now;
}

HourMin wallSpanWithinDay(qint64 From, qint64 To)
{
    const qint64 secs = (qAbs(To - From) / 1000) % 86400;
    return {true, secs / 3600, (secs % 3600) / 60};
}

// The common case at little cost: "yyyy-mm-dd hh:nn:ss" with the shared
// separators, exactly 19 characters; false leaves the text to the full reading.
bool readCanonicalParts(const QString &Text, QDate &Date, QTime &Time)
{
    if (Text.size() != 19 || Text.at(4) != gFmt.DateSeparator || Text.at(7) != gFmt.DateSeparator ||
        Text.at(10) != QLatin1Char(' ') || Text.at(13) != gFmt.TimeSeparator || Text.at(16) != gFmt.TimeSeparator)
        return false;
    const auto number = [&Text](int from, int count) {
        int n = 0;
        for (int i = from; i < from + count; ++i) {
            const char16_t c = Text.at(i).unicode();
            if (c < u'0' || c > u'9')
                return -1;
            n = n * 10 + (c - u'0');
        }
        return n;
    };
    const int y = number(0, 4), mo = number(5, 2), d = number(8, 2), h = number(11, 2), mi = number(14, 2),
              sec = number(17, 2);
    if (y < 0 || mo < 0 || d < 0 || h < 0 || mi < 0 || sec < 0)
        return false;
    Date = QDate(y, mo, d);
    Time = QTime(h, mi, sec);
    return Date.isValid() && Time.isValid();
}

bool readFmtParts(const QString &Text, QDate &Date, QTime &Time)
{
    if (readCanonicalParts(Text, Date, Time))
        return true;
    // Built again only when the separators of the shared settings change.
    static QChar dateSep, timeSep;
    static QRegularExpression re;
    if (dateSep != gFmt.DateSeparator || timeSep != gFmt.TimeSeparator || re.pattern().isEmpty()) {
        dateSep = gFmt.DateSeparator;
        timeSep = gFmt.TimeSeparator;
        const QString d = QRegularExpression::escape(QString(dateSep));
        const QString t = QRegularExpression::escape(QString(timeSep));
        re.setPattern(QStringLiteral(R"(^\s*(\d{1,4})%1(\d{1,2})%1(\d{1,2})(?:\s+(\d{1,2})%2(\d{1,2})(?:%2(\d{1,2})(?:\.(\d{1,3}))?)?)?\s*$)")
                          .arg(d, t));
    }
    const QRegularExpressionMatch m = re.match(Text);
    if (!m.hasMatch())
        return false;
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    QTime t(0, 0);
    if (m.hasCaptured(4)) {
        QString ms = m.captured(7);
        const int msec = ms.isEmpty() ? 0 : ms.leftJustified(3, QLatin1Char('0')).toInt();
        t = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), msec);
    }
    if (!d.isValid() || !t.isValid())
        return false;
    Date = d;
    Time = t;
    return true;
}

} // namespace

bool readFmtDateTime(const QString &Text, QDateTime &Value)
{
    QDate d;
    QTime t;
    if (!readFmtParts(Text, d, t))
        return false;
    Value = QDateTime(d, t);
    return true;
}

QString formatDateTimeText(const QDateTime &Value, const QString &Format)
{
    const QDate d = Value.date();
    const QTime t = Value.time();
    QString out;
    bool afterHour = false; // "mm" right after an hour means minutes
    for (int i = 0; i < Format.size();) {
        const QChar c = Format.at(i).toLower();
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int end = Format.indexOf(Format.at(i), i + 1);
            const int stop = end < 0 ? Format.size() : end;
            out += Format.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        int n = 1;
        while (i + n < Format.size() && Format.at(i + n).toLower() == c)
            ++n;
        // One letter: no padding; two (three for milliseconds): padded.
        const auto put = [&](int v, int width) {
            out += n >= width ? QString::number(v).rightJustified(width, QLatin1Char('0')) : QString::number(v);
        };
        const bool hour = c == QLatin1Char('h');
        switch (c.unicode()) {
        case 'y':
            if (n <= 2)
                put(d.year() % 100, 2);
            else
                out += QString::number(d.year()).rightJustified(4, QLatin1Char('0'));
            break;
        case 'm': put(afterHour ? t.minute() : d.month(), 2); break;
        case 'd': put(d.day(), 2); break;
        case 'h': put(t.hour(), 2); break;
        case 'n': put(t.minute(), 2); break;
        case 's': put(t.second(), 2); break;
        case 'z': put(t.msec(), 3); break;
        default:
            out += Format.mid(i, n); // separators keep "hh:mm" reading as minutes
            i += n;
            continue;
        }
        afterHour = hour;
        i += n;
    }
    return out;
}

void func_OrderMinText(const QString &Status, const QString &StateTime, const QString &Value,
                       const QString &EndTime, int Mode, QString &Result)
{
    func_OrderMinTextAt(Clock::now(), Status, StateTime, Value, EndTime, Mode, Result);
}

void func_OrderMinTextAt(const QDateTime &Now, const QString &Status, const QString &StateTime, const QString &Value,
                         const QString &EndTime, int Mode, QString &Result)
{
    Result.clear();
    HourMin w;
    bool elapsed = true;
    const qint64 now = wallMsecs(Now.date(), Now.time());

    const int status = func_IntOr(Status, OrderStateNumber::Accepted);
    switch (status) {
    case OrderStateNumber::Accepted:
    case OrderStateNumber::Waiting:
    case OrderStateNumber::WaitingShown:
    case OrderStateNumber::Requested:
    case OrderStateNumber::RequestedCounted:
    case OrderStateNumber::Assigned: {
        const bool arrival = status == OrderStateNumber::Assigned && !Value.isEmpty();
        if (Mode == 0) {
            w = wallSpanWithinDay(wallOrNow(StateTime, now), now);
        } else if (Mode == 1 && !StateTime.isEmpty()) {
            const qint64 deadline = wallOrNow(StateTime, now) + qint64(func_IntOr(Value, 0)) * 60000;
            w = wallSpanWithinDay(now, deadline);
            elapsed = deadline < now;
        } else if (Mode == 1) {
            elapsed = false;
            const int n = func_IntOr(Value, 0);
            w = n <= 60 ? HourMin{true, 0, n} : fromMinutes(n);
        } else if (Mode == 2 && arrival) {
            // A time of day "hhnn"; hours before the business-day start are tomorrow's.
            QString hhnn = Value.size() > 4 ? Value.right(4) : Value.rightJustified(4, QLatin1Char('0'));
            const QString hh = hhnn.left(2);
            const QString nn = hhnn.mid(2, 2);
            const QDate day = hh < gsBizStartHour ? Now.date().addDays(1) : Now.date();
            const QTime at(func_IntOr(hh, -1), func_IntOr(nn, -1));
            if (!at.isValid())
                break; // no such time of day: nothing to show
            const qint64 target = wallMsecs(day, at);
            w = fromMinutes(qAbs(target - now) / 60000);
            // Compared to the second, as their texts would be.
            elapsed = target / 1000 < now / 1000;
        } else if (Mode == 3 && arrival) {
            const qint64 at = wallOrNow(Value, now);
            w = fromMinutes(qAbs(at - now) / 60000);
            elapsed = now > at;
        }
        break;
    }
    case OrderStateNumber::PickedUp:
        if (Mode == 0)
            w = wallSpanWithinDay(wallOrNow(Value, now), now);
        break;
    case OrderStateNumber::Completed:
        if (Mode == 0)
            w = wallSpanWithinDay(wallOrNow(StateTime, now), wallOrNow(EndTime, now));
        break;
    default:
        break;
    }

    if (!w.set)
        return;
    // Hours and minutes are added as numbers, so spans of 100 hours and more
    // still give their true minutes.
    const qint64 minutes = w.hours * 60 + w.minutes;
    Result = (elapsed ? QString() : QStringLiteral("-")) + QString::number(minutes) + QStringLiteral("분");
}

namespace {

HourMin textSpanWithinDay(const QString &FromText, const QString &ToText)
{
    const QDateTime at = Clock::now();
    const qint64 now = wallMsecs(at.date(), at.time());
    return wallSpanWithinDay(wallOrNow(FromText, now), wallOrNow(ToText, now));
}

} // namespace

QString func_SpanHourMinText(const QString &FromText, const QString &ToText)
{
    const HourMin w = textSpanWithinDay(FromText, ToText);
    return pad2(w.hours) + QLatin1Char(':') + pad2(w.minutes);
}

int func_SpanDayMinutesText(const QString &FromText, const QString &ToText)
{
    const HourMin w = textSpanWithinDay(FromText, ToText);
    return int(w.hours * 60 + w.minutes);
}

int func_SpanDayMinutes(const QDateTime &From, const QDateTime &To)
{
    const HourMin w = wallSpanWithinDay(wallMsecs(From.date(), From.time()), wallMsecs(To.date(), To.time()));
    return int(w.hours * 60 + w.minutes);
}

void func_ElapsedMinText(const QString &TimeText, int PlusFlag, QString &Result)
{
    const qint64 m = minutesBetween(dateTimeOrNow(TimeText), Clock::now());
    if (m <= 99)
        Result = pad2(m);
    else
        Result = PlusFlag != 0 ? QStringLiteral("99+") : QStringLiteral("99_");
}

namespace {

// A field of two digits (every field the grid texts show is below 100).
void putTwoDigits(QChar *&At, int N)
{
    *At++ = QChar(u'0' + N / 10);
    *At++ = QChar(u'0' + N % 10);
}

} // namespace

bool func_TimeText(const QString &TimeText, int Mode, QString &Result)
{
    Result.clear();
    if (TimeText.isEmpty())
        return true;
    QDate d;
    QTime t;
    if (!readFmtParts(TimeText, d, t))
        return false;
    // The text's own date and time as written, no time zone to look up, each
    // field written straight from its number: what formatDateTimeText gives
    // for "hh:nn", "mm-dd hh:nn" and "hh:nn:ss", without walking a format
    // per cell (a month of past orders writes several for each row).
    static constexpr qsizetype kLength[] = {5, 11, 0, 11, 8};
    if (Mode < 0 || Mode > 4 || kLength[Mode] == 0)
        return true;
    Result = QString(kLength[Mode], Qt::Uninitialized);
    QChar *at = Result.data();
    if (Mode == 1 || Mode == 3) {
        putTwoDigits(at, d.month());
        *at++ = QLatin1Char('-');
        putTwoDigits(at, d.day());
        *at++ = QLatin1Char(Mode == 3 ? '\n' : ' ');
    }
    putTwoDigits(at, t.hour());
    *at++ = QLatin1Char(':');
    putTwoDigits(at, t.minute());
    if (Mode == 4) {
        *at++ = QLatin1Char(':');
        putTwoDigits(at, t.second());
    }
    return true;
}

void func_BizDateStr(const QString &Format, QString &Result)
{
    const int h = func_IntOr(gsBizStartHour, 5);
    Result = formatDateTimeText(Clock::now().addSecs(-qint64(h) * 3600), Format);
}

int func_GetShareTime(const QString &ShareType, const QString &OrderType)
{
    for (const TSHARE_GROUP &g : gShareGroup) {
        if (g.SH_DVRY_TYPE_CD == ShareType && g.DVRY_TYPE_CD == OrderType)
            return g.SHARE_TIME;
    }
    return 0;
}

bool func_CheckShareOrder(const TShareOrderArgs &Args, bool *ConvertFailed)
{
    if (ConvertFailed)
        *ConvertFailed = false;
    const QString kind = func_UserKind();
    if (kind == QLatin1String("1"))
        return true;
    if (kind != QLatin1String("5") && kind != QLatin1String("7"))
        return false;

    QString ownBr = Args.ownBrCode;
    QString ownMng = Args.ownMngDvryType;
    QString ownBrSt = Args.ownBrStCode;
    QString ownStType = Args.ownStDvryType;
    if (kind == QLatin1String("5")) {
        ownBr = gUserInfo.BR;
        ownMng = gUserInfo.MNG_DVRY_TYPE_CD;
        ownBrSt = gUserInfo.BR_ST_CODE;
        ownStType = gUserInfo.ST_DVRY_TYPE_CD;
    } else if (ownBr.isEmpty()) {
        return true;
    }

    if (ownBr == Args.brCode || ownBr == Args.stDvryBrCode)
        return true;
    if (!Args.shareOn)
        return false;
    if (!ownMng.isEmpty() && !ownBrSt.isEmpty() && ownBrSt == Args.cthStCode)
        return true;
    if (ownMng.isEmpty() && !ownStType.isEmpty() && ownStType == Args.cthDvryTypeCd)
        return true;
    if (!ownMng.isEmpty() && (ownMng == Args.stDvryTypeCd || ownMng == Args.dvryTypeCd))
        return true;
    if (Args.statusCd != OrderState::Requested && Args.statusCd != OrderState::RequestedCounted)
        return false;
    if (ownMng.isEmpty())
        return false;

    QDateTime stateTime;
    if (!readFmtDateTime(Args.stateTime, stateTime)) {
        if (ConvertFailed)
            *ConvertFailed = true;
        return false;
    }
    const qint64 noShare = Args.noShareSeconds == -1 ? 10000000 : Args.noShareSeconds;
    const QDateTime now = Clock::now();
    if (stateTime.addSecs(noShare) > now)
        return false;
    for (const TSHARE_GROUP &g : gShareGroup) {
        if (g.SH_DVRY_TYPE_CD == ownMng && g.DVRY_TYPE_CD == Args.dvryTypeCd
            && !(stateTime.addSecs(qint64(g.SHARE_TIME) + noShare) > now))
            return true;
    }
    return false;
}
