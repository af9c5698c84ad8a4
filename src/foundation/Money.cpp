/*
 * Turns amount texts into 64-bit integers and back, either as whole units or scaled by kCurr4Scale
 * for four decimals, so that sums stay exact. The strict readers rest on one integer parser and
 * leave their output as it was when they refuse a text; the lenient ones build on them and put a
 * default in place of a refusal. Sums are checked for overflow, and an amount that cannot be read
 * or added is logged and left out. Distances take a separate path through double with a range
 * check, and formatting rounds first, then prints whole part and fraction from the unsigned
 * magnitude.
 */
#include "foundation/Money.h"

#include <QStringList>
#include <QtNumeric>

#include <charconv>
#include <cmath>
#include <limits>

#include "foundation/ufunc.h"

namespace {

// Digits with an optional sign and an optional fraction of up to Decimals
// digits, into the value times 10^Decimals.
bool parseFixed(QStringView Text, int Decimals, qint64 &Value)
{
    // Read in place: every amount of every row of a search comes through here.
    const QStringView t = Text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t.at(i) == u'-' || t.at(i) == u'+')) {
        negative = t.at(i) == u'-';
        ++i;
    }
    // Accumulated as a negative number so that the 64-bit minimum fits.
    constexpr qint64 kMin = std::numeric_limits<qint64>::min();
    qint64 acc = 0;
    int digits = 0;
    int fraction = -1; // digits after the point; -1 before it
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        // Only the first point is taken here; a second one falls through to the digit test and
        // fails the text.
        if (c == u'.' && fraction < 0) {
            fraction = 0;
            continue;
        }
        if (c < u'0' || c > u'9')
            return false;
        // Zeros beyond the scale are skipped without being accumulated: with four decimals
        // "1.50000" is read and "1.23456" refused.
        if (fraction >= 0 && ++fraction > Decimals) {
            if (c != u'0') // more decimals than the scale holds
                return false;
            continue;
        }
        const int d = c.unicode() - u'0';
        // Tests acc * 10 - d before computing it. The division truncates toward zero, so the bound
        // is exact: with acc at -922337203685477580 a digit 8 still fits, a 9 does not.
        if (acc < (kMin + d) / 10)
            return false;
        acc = acc * 10 - d;
        ++digits;
    }
    if (digits == 0)
        return false;
    // Pads up to the scale: "12.5" with four decimals arrives as -125 with one fraction digit and
    // is multiplied three times to -125000.
    for (int k = std::max(fraction, 0); k < Decimals; ++k) {
        if (acc < kMin / 10)
            return false;
        acc *= 10;
    }
    if (!negative) {
        // The minimum has no positive counterpart in 64 bits, so negating it would overflow.
        if (acc == kMin)
            return false;
        acc = -acc;
    }
    Value = acc;
    return true;
}

} // namespace

bool func_TryMoney(const QString &Text, qint64 &Value)
{
    // A point is refused before parsing, since parseFixed with no decimals would still accept "5."
    // and "5.00".
    const QStringView t = QStringView(Text).trimmed();
    if (t.contains(u'.'))
        return false;
    return parseFixed(t, 0, Value);
}

bool func_TryCurr4(const QString &Text, qint64 &Value)
{
    return parseFixed(Text, 4, Value);
}

qint64 func_Curr4Whole(qint64 Value)
{
    // Truncates toward zero: 19999 gives 1 and -19999 gives -1.
    return Value / kCurr4Scale;
}

qint64 func_Curr4RoundHalfEven(qint64 Value)
{
    qint64 whole = Value / kCurr4Scale;
    const qint64 rest = Value % kCurr4Scale; // same sign as Value
    const qint64 twice = rest < 0 ? -2 * rest : 2 * rest;
    const int sign = rest < 0 ? -1 : 1;
    // An exact half moves only an odd whole part, away from zero: 25000 stays 2, 35000 becomes 4,
    // -35000 becomes -4.
    if (twice > kCurr4Scale || (twice == kCurr4Scale && (whole % 2) != 0))
        whole += sign;
    return whole;
}

qint64 func_MoneyAddHalfEven(qint64 Sum, qint64 AddCurr4)
{
    return Sum + func_Curr4RoundHalfEven(AddCurr4);
}

namespace {

// Result takes r only when the operation stayed in range.
bool keepInRange(bool overflowed, qint64 r, qint64 &Result)
{
    if (overflowed)
        return false;
    Result = r;
    return true;
}

} // namespace

bool func_TryMoneyAdd(qint64 A, qint64 B, qint64 &Result)
{
    qint64 r = 0;
    // The check runs first: the order in which arguments are read is not fixed.
    const bool overflowed = qAddOverflow(A, B, &r);
    return keepInRange(overflowed, r, Result);
}

bool func_TryMoneySub(qint64 A, qint64 B, qint64 &Result)
{
    qint64 r = 0;
    const bool overflowed = qSubOverflow(A, B, &r);
    return keepInRange(overflowed, r, Result);
}

bool func_TryMoneyMul(qint64 A, qint64 B, qint64 &Result)
{
    qint64 r = 0;
    const bool overflowed = qMulOverflow(A, B, &r);
    return keepInRange(overflowed, r, Result);
}

qint64 func_MoneySubOr0(qint64 A, qint64 B)
{
    qint64 r = 0;
    // An overflow gives 0, which the caller cannot tell from a real difference of 0.
    return func_TryMoneySub(A, B, r) ? r : 0;
}

bool func_TryMoneyDisplay(const QString &Text, qint64 &Value)
{
    QString t = Text.trimmed();
    if (t.contains(u',')) {
        // The minus is taken off first so that it does not count toward the first group, which may
        // hold one to three characters; "-123,456" passes, "12,34" does not. Only group lengths
        // are checked here, the digits later by func_TryMoney.
        const QString digits = t.startsWith(u'-') ? t.mid(1) : t;
        const QStringList groups = digits.split(u',');
        if (groups.first().isEmpty() || groups.first().size() > 3)
            return false;
        for (qsizetype i = 1; i < groups.size(); ++i)
            if (groups.at(i).size() != 3)
                return false;
        t.remove(u',');
    }
    return func_TryMoney(t, Value);
}

bool func_TryMoneyWhole(const QString &Text, qint64 &Value)
{
    qint64 v = 0;
    // Whole numbers are tried first because the scaled reading has a range 10000 times smaller. A
    // text with a point then loses its fraction: "-12.7" gives -12.
    if (func_TryMoney(Text, v)) {
        Value = v;
        return true;
    }
    if (func_TryCurr4(Text, v)) {
        Value = func_Curr4Whole(v);
        return true;
    }
    return false;
}

qint64 func_MoneyOr0(const QString &Text)
{
    qint64 v = 0;
    return func_TryMoneyWhole(Text, v) ? v : 0;
}

void func_LogLeftOut(const QString &What, const QString &Text)
{
    proc_WriteLog(What + QStringLiteral(" LEFT OUT [") + Text + QLatin1Char(']'));
}

qint64 func_AddServerAmount(qint64 &Sum, const QString &Text, const QString &What)
{
    qint64 amount = 0;
    // Blank text counts as 0 without a log line. The return value is what really went into Sum, so
    // it is 0 as well when the addition overflows.
    if (!Text.trimmed().isEmpty() && !func_TryMoneyWhole(Text, amount)) {
        func_LogLeftOut(What, Text);
        return 0;
    }
    return func_AddToSum(Sum, 1, amount, What) ? amount : 0;
}

bool func_AddToSum(qint64 &Sum, int Sign, qint64 Amount, const std::function<QString()> &What)
{
    // Sum is both operand and result; it keeps its old value on overflow because keepInRange
    // assigns only on success. What is called only then, so its text costs nothing otherwise.
    if (Sign < 0 ? func_TryMoneySub(Sum, Amount, Sum) : func_TryMoneyAdd(Sum, Amount, Sum))
        return true;
    func_LogLeftOut(What(), QString::number(Amount));
    return false;
}

bool func_AddToSum(qint64 &Sum, int Sign, qint64 Amount, const QString &What)
{
    return func_AddToSum(Sum, Sign, Amount, [&What] { return What; });
}

namespace {

// A plain decimal ("-12.5", "37.5651") read without the locale machinery
// of QString::toDouble, to the same value; false for anything else (signs,
// exponents, blanks, long texts), which toDouble then reads.
bool readPlainDecimal(QStringView Text, double &Value)
{
    constexpr qsizetype kMax = 40;
    if (Text.isEmpty() || Text.size() > kMax)
        return false;
    char digits[kMax];
    bool point = false, digit = false;
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const char16_t ch = Text.at(i).unicode();
        if (ch >= '0' && ch <= '9')
            digit = true;
        else if (ch == '.' && !point)
            point = true;
        else if (!(ch == '-' && i == 0))
            return false;
        digits[i] = char(ch);
    }
    if (!digit)
        return false;
    const auto [end, err] = std::from_chars(digits, digits + Text.size(), Value);
    return err == std::errc() && end == digits + Text.size();
}

} // namespace

double func_ServerDecimal(const QString &Text, double Min, double Max, double Empty,
                          const std::function<QString()> &What)
{
    const QStringView t = QStringView(Text).trimmed();
    if (t.isEmpty())
        return Empty;
    bool ok = false;
    double v = 0;
    if (!readPlainDecimal(t, v))
        v = t.toDouble(&ok);
    else
        ok = true;
    if (ok && std::isfinite(v) && v >= Min && v <= Max)
        return v;
    if (What) {
        if (const QString name = What(); !name.isEmpty())
            func_LogLeftOut(name, Text);
    }
    return Empty;
}

double func_ServerDecimal(const QString &Text, double Min, double Max, double Empty, const QString &What)
{
    return func_ServerDecimal(Text, Min, Max, Empty, [&What] { return What; });
}

qint64 func_OrderDistanceMetres(const QString &Text, const std::function<QString()> &What)
{
    const double metres = func_ServerDecimal(Text, -kOrderDistanceLimit, kOrderDistanceLimit, 0, What);
    // Drops the fraction, 1234.9 giving 1234; a negative distance within the limit becomes 0
    // without a log line.
    return metres > 0 ? qint64(metres) : 0;
}

QString func_DistanceKmText(qint64 Metres)
{
    // Fifteen digits hold every whole metre up to the farthest distance read.
    return QString::number(Metres / 1000.0, 'g', 15) + QStringLiteral("Km");
}

qint64 func_WholeOr(const QString &Text, qint64 Default)
{
    qint64 v = 0;
    // Unlike func_MoneyOr0, a text with a point gives Default, even "12.0".
    return func_TryMoney(Text, v) ? v : Default;
}

qint64 func_Curr4RoundedOr0(const QString &Text)
{
    qint64 v = 0;
    return func_TryCurr4Rounded(Text, v) ? v : 0;
}

bool func_FormatGroups(const QString &Format)
{
    return Format.contains(u',');
}

QString func_FormatMoney(qint64 Value, const QString &Format)
{
    const bool negative = Value < 0;
    // The magnitude as unsigned so that the 64-bit minimum prints too.
    const quint64 magnitude = negative ? quint64(0) - quint64(Value) : quint64(Value);
    QString digits = QString::number(magnitude);
    // Commas go in from the right, so positions still to come do not shift: 1234567, then
    // 1234,567, then 1,234,567.
    if (func_FormatGroups(Format))
        for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
            digits.insert(at, u',');
    return negative ? QStringLiteral("-") + digits : digits;
}

qint64 func_RoundCurr4(qint64 Value, int Decimals)
{
    qint64 step = 1;
    for (int k = qBound(0, Decimals, 4); k < 4; ++k)
        step *= 10;
    if (step == 1)
        return Value;
    const qint64 rest = Value % step; // carries the sign of Value
    const qint64 down = Value - rest;
    // Halves go away from zero, unlike func_Curr4RoundHalfEven: 12350 to two decimals gives 12400,
    // -12350 gives -12400. Where that step would leave the 64-bit range, the value truncated
    // toward zero is returned.
    if (rest >= step / 2 && down <= std::numeric_limits<qint64>::max() - step)
        return down + step;
    if (rest <= -step / 2 && down >= std::numeric_limits<qint64>::min() + step)
        return down - step;
    return down;
}

bool func_TryCurr4Rounded(const QString &Text, qint64 &Value)
{
    const QString t = Text.trimmed();
    const qsizetype point = t.indexOf(u'.');
    if (point < 0 || t.size() - point - 1 <= 4)
        return func_TryCurr4(t, Value);
    const QString extra = t.mid(point + 5);
    for (const QChar c : extra)
        if (c < u'0' || c > u'9')
            return false;
    qint64 v = 0;
    if (!func_TryCurr4(t.left(point + 5), v))
        return false;
    // The first surplus digit alone decides: "1.23456" gives 12346. The sign comes from the text,
    // since "-0.00005" is cut to 0 and must still become -1.
    if (extra.at(0) >= u'5') {
        const bool negative = t.startsWith(u'-');
        if (negative ? v == std::numeric_limits<qint64>::min() : v == std::numeric_limits<qint64>::max())
            return false;
        v += negative ? -1 : 1;
    }
    Value = v;
    return true;
}

namespace {

// The part of a display format before its ";" split into the digit pattern
// and the text after it.
void splitFormat(const QString &Format, QString &Digits, QString &Suffix)
{
    const QString first = Format.section(u';', 0, 0);
    // The pattern ends at the first character outside the set: ",0.00Km" splits into ",0.00" and
    // "Km".
    qsizetype end = 0;
    while (end < first.size() && QStringLiteral(",#0.").contains(first.at(end)))
        ++end;
    Digits = first.left(end);
    Suffix = first.mid(end);
}

} // namespace

int func_FormatDecimals(const QString &Format)
{
    QString digits;
    QString suffix;
    splitFormat(Format, digits, suffix);
    const qsizetype point = digits.indexOf(u'.');
    return point < 0 ? 0 : qMin(4, int(digits.size() - point - 1));
}

QString func_FormatCurr4(qint64 Value, const QString &Format)
{
    QString digits;
    QString suffix;
    splitFormat(Format, digits, suffix);
    const int decimals = func_FormatDecimals(Format);
    const qint64 rounded = func_RoundCurr4(Value, decimals);
    // The sign is taken after rounding, so -10 with two decimals prints "0.00", and is added
    // separately because a whole part of 0 could not carry it.
    const bool negative = rounded < 0;
    const quint64 magnitude = negative ? quint64(0) - quint64(rounded) : quint64(rounded);
    QString text = func_FormatMoney(qint64(magnitude / quint64(kCurr4Scale)), Format);
    // Left zeros are restored before cutting, so a remainder of 500 reads "0500". With ",0.00",
    // 12345678 rounds to 12345700 and prints "1,234.57".
    if (decimals > 0)
        text += u'.' + QString::number(magnitude % quint64(kCurr4Scale)).rightJustified(4, u'0').left(decimals);
    return (negative ? QStringLiteral("-") : QString()) + text + suffix;
}
