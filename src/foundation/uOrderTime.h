#pragma once
// Order time and sharing rules: the minutes texts of the order grids, short
// date-time texts, the business date and which orders of other branches a
// user may see. Every screen computes these the same way through here.
#include <QDateTime>
#include <QString>

// Hour at which the business day starts.
inline const QString gsBizStartHour = QStringLiteral("05");

// Reads a date-time text written with the shared format settings
// ("yyyy-mm-dd hh:nn:ss"; the time, its seconds and milliseconds may be left
// out). False when the text is not such a date-time.
bool readFmtDateTime(const QString &Text, QDateTime &Value);
// Formats a moment with the program's format letters: yyyy, yy, mm (month;
// minutes right after hh), dd, hh, nn, ss, zzz; text in quotes is copied.
QString formatDateTimeText(const QDateTime &Value, const QString &Format);

// Minutes text of an order ("12분", "-5분" or empty). Status is the state code,
// StateTime/Value/EndTime depend on Status and Mode (0 to 3).
void func_OrderMinText(const QString &Status, const QString &StateTime, const QString &Value,
                       const QString &EndTime, int Mode, QString &Result);
// The same at the moment Now (a walk over many rows takes the time once).
void func_OrderMinTextAt(const QDateTime &Now, const QString &Status, const QString &StateTime, const QString &Value,
                         const QString &EndTime, int Mode, QString &Result);
// Whole minutes between TimeText (now when unreadable) and now: "00".."99",
// above that "99+" (PlusFlag not 0) or "99_".
void func_ElapsedMinText(const QString &TimeText, int PlusFlag, QString &Result);
// A date-time text reformatted for a grid cell: mode 0 "hh:nn", 1 "mm-dd hh:nn",
// 3 "mm-dd" LF "hh:nn", 4 "hh:nn:ss", others empty. An empty text gives an empty
// Result. Returns false (Result empty) when TimeText is not a date-time.
bool func_TimeText(const QString &TimeText, int Mode, QString &Result);
// The span from one date-time text to another as "hh:nn" (an unreadable text
// counts as now; whole days dropped, no sign), as a completed order shows
// the time from intake to its end.
QString func_SpanHourMinText(const QString &FromText, const QString &ToText);
// Whole minutes of the same span between two moments (whole days dropped, no
// sign): the minutes an order's times differ by within a day.
int func_SpanDayMinutes(const QDateTime &From, const QDateTime &To);
// The same minutes between two date-time texts read as func_SpanHourMinText reads them.
int func_SpanDayMinutesText(const QString &FromText, const QString &ToText);
// The business date (or time) in Format: now minus gsBizStartHour hours.
void func_BizDateStr(const QString &Format, QString &Result);

// Share seconds of the first rule of gShareGroup from OrderType to ShareType; 0 when none.
int func_GetShareTime(const QString &ShareType, const QString &OrderType);

// What func_CheckShareOrder needs to know about the user and the order. Members
// are named by role so that no caller can pass them shifted.
struct TShareOrderArgs
{
    // The user's side (used for user kind "7"; kind "5" takes them from gUserInfo).
    QString ownBrCode;      // own branch code
    QString ownMngDvryType; // own managed delivery type
    QString ownBrStCode;    // own branch store code
    QString ownStDvryType;  // own store delivery type

    // The order's side.
    QString ordStCode;     // ORD_ST_CODE (not used by the rule)
    QString brCode;        // BR_CODE: first branch of the order
    QString typeCd;        // TYPE_CD (not used by the rule)
    QString dvryTypeCd;    // DRVY_TYPE_CD: the share rules are keyed by it
    QString stDvryTypeCd;  // ST_DVRY_TYPE_CD: second delivery type
    QString cthStCode;     // CTH_ST_CODE: compared with the own branch store code
    QString cthDvryTypeCd; // CTH_DVRY_TYPE_CD: compared with the own store delivery type
    QString statusCd;      // STATUS_CD: order state
    QString stateTime;     // READY_CHANGE_DATE2: when the order entered its state
    QString stDvryHdCode;  // ST_DVRY_HD_CODE (not used by the rule)
    QString stDvryBrCode;  // ST_DVRY_BR_CODE: second branch of the order

    int noShareSeconds = 0; // -1 stands for 10000000
    bool shareOn = false;   // sharing on (a delivery order)
};

// Whether the order is shown to this user. When the state time had to be read
// and is not a date-time, the answer is false and *ConvertFailed (when given)
// becomes true.
bool func_CheckShareOrder(const TShareOrderArgs &Args, bool *ConvertFailed = nullptr);
