#pragma once
// Money and counts as the server sends them (decimal texts) and as screens
// show them. Whole won is a qint64 with its sign; a value with four decimals
// (prices typed with a fraction, counts, barcodes checked as numbers) is a
// qint64 holding the value times 10000. Never int, never double.
#include <QString>
#include <QtGlobal>
#include <functional>

// Scale of a four-decimal value: 1.0 is 10000.
inline constexpr qint64 kCurr4Scale = 10000;

// A whole number with an optional sign, blanks at both ends ignored; false
// when the text is not one or lies outside the 64-bit range.
bool func_TryMoney(const QString &Text, qint64 &Value);
// A decimal number with at most four decimals and an optional sign, blanks at
// both ends ignored, into Value x 10000; false when it is not one or the
// scaled value lies outside the 64-bit range.
bool func_TryCurr4(const QString &Text, qint64 &Value);
// The text "as a number" in whole won: a whole number as it is, a decimal
// one with its fraction cut off, anything else 0.
qint64 func_MoneyOr0(const QString &Text);
// The same reading; false, with Value untouched, for a text that is not a number.
bool func_TryMoneyWhole(const QString &Text, qint64 &Value);
// A whole number as func_TryMoney reads it; Default for any other text.
qint64 func_WholeOr(const QString &Text, qint64 Default);
// The whole part of a four-decimal value (the fraction cut off, towards 0).
qint64 func_Curr4Whole(qint64 Value);
// A four-decimal value rounded to whole won, a half to the even neighbour
// (2.5 gives 2, 3.5 gives 4, -2.5 gives -2).
qint64 func_Curr4RoundHalfEven(qint64 Value);
// Sum (whole won) plus a four-decimal amount, the result rounded half to even:
// the one addition of amounts that may carry a fraction.
qint64 func_MoneyAddHalfEven(qint64 Sum, qint64 AddCurr4);

// Metres no delivery reaches: a distance a server sends beyond it is not one.
inline constexpr double kOrderDistanceLimit = 1e8;

// A decimal field of a server's row (a distance, a coordinate, a rate, a
// count sent with a fraction): its value when the text is a finite number
// within [Min, Max]; Empty for a blank text and for any other text ("nan",
// "inf", "1e30", "abc"), which is also logged once as What, " LEFT OUT [",
// the text and "]" (nothing is logged when What is empty: the text is the
// user's, not a server's). Every decimal read of a reply goes through here,
// so that no value outside a field's range reaches a cast or a sum.
double func_ServerDecimal(const QString &Text, double Min, double Max, double Empty, const QString &What);
// The same with the name put together only when a text is left out (a
// month of orders reads one per row).
double func_ServerDecimal(const QString &Text, double Min, double Max, double Empty,
                          const std::function<QString()> &What);

// An order's distance as the server sends it, in whole metres: the one
// reading of the board's rows, the new-order popup and the modify window, so
// that all three show the same for whatever comes. A fraction is cut off; a
// negative distance, and a blank one, is no distance (0); any other text, and
// a distance beyond kOrderDistanceLimit, is left out as 0 and logged as
// func_ServerDecimal logs it.
qint64 func_OrderDistanceMetres(const QString &Text, const std::function<QString()> &What);
// A distance as the popups and the intake show it: the metres in kilometres,
// as few decimals as they need, never with an exponent, + "Km" ("1.5Km").
QString func_DistanceKmText(qint64 Metres);

// Sums of the server's amounts (the completed orders' payments, the riders'
// completed sums). The amount text is read as a whole amount, a fraction cut
// off, empty as 0, and added to Sum with the checked sum. One that is not a
// number, or would take the sum beyond the 64-bit range, is logged as What,
// " LEFT OUT [", the text and "]", and left out: the amount added (0 for one
// left out) is returned, to be taken off again later.
qint64 func_AddServerAmount(qint64 &Sum, const QString &Text, const QString &What);
// Sum plus (Sign 1) or minus (Sign -1) Amount with the checked money sums; a
// result beyond the 64-bit range is logged the same way and left out (false,
// Sum untouched).
bool func_AddToSum(qint64 &Sum, int Sign, qint64 Amount, const QString &What);
// The same with the name put together only when the amount is left out.
bool func_AddToSum(qint64 &Sum, int Sign, qint64 Amount, const std::function<QString()> &What);
// The log line of a server value left out: What + " LEFT OUT [" + Text + "]".
void func_LogLeftOut(const QString &What, const QString &Text);
// Sum and product of whole amounts (or of an amount and a count); false, with
// Result untouched, when the result lies outside the 64-bit range.
bool func_TryMoneyAdd(qint64 A, qint64 B, qint64 &Result);
bool func_TryMoneySub(qint64 A, qint64 B, qint64 &Result);
bool func_TryMoneyMul(qint64 A, qint64 B, qint64 &Result);
// A - B, or 0 when the difference lies outside the 64-bit range (amounts of
// a garbled reply leave nothing, never an arbitrary value).
qint64 func_MoneySubOr0(qint64 A, qint64 B);
// A whole amount as a screen shows it: digits with "," between groups of three
// (placed correctly), an optional "-"; blanks at both ends ignored.
bool func_TryMoneyDisplay(const QString &Text, qint64 &Value);

// A whole amount in one of the display formats the screens use: ",0",
// ",0;-,0", "#,##0", "#,#0" and ",0.;-,0." group thousands with "," and put
// "-" before a negative amount; "0" or an empty format gives plain digits.
QString func_FormatMoney(qint64 Value, const QString &Format);
// Whether a display format groups thousands.
bool func_FormatGroups(const QString &Format);

// Rounds a four-decimal value half away from zero to Decimals places (0..4);
// the result is still the value times 10000.
qint64 func_RoundCurr4(qint64 Value, int Decimals);
// A decimal number of any length of fraction into Value x 10000, rounded half
// away from zero at the fourth decimal (4.49996 reads 4.5000); false when the
// text is not a number or lies outside the range.
bool func_TryCurr4Rounded(const QString &Text, qint64 &Value);
// func_TryCurr4Rounded's value; 0 for a text that is not a number.
qint64 func_Curr4RoundedOr0(const QString &Text);
// Digits a display format shows after its point: ",0.0Km" 1, "0.000" 3, ",0." and ",0" none.
int func_FormatDecimals(const QString &Format);
// A four-decimal value in a display format: rounded half away from zero to the
// format's decimals, thousands grouped when the format groups, "-" before a
// negative value, and the text that follows the format's digits ("Km") after it.
QString func_FormatCurr4(qint64 Value, const QString &Format);
