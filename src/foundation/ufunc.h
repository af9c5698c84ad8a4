#pragma once
// Utilities every screen calls: daily log, message boxes, formatting.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

struct HEADER;
class QTimer;

// Dir + "yyyymmdd.log" of the day of Now; empty until the main window has set
// the folder, so that early entries are not written into whatever the
// current folder is.
QString func_DatedLogPath(const QString &Dir, const QDateTime &Now);
// Daily log: gsLogDir + "yyyymmdd.log", "(yyyy-mm-dd hh:mm:ss:zzz) Msg" CR LF in
// code page 949. Queued to the log writer (foundation/LogWriter.h): returns at
// once, the line is in the file after log_writer::flush(). Never raises; a
// failure loses the entry.
void proc_WriteLog(const QString &Msg);
// Same line form with "." before the milliseconds, into the caller's file.
void proc_WriteLogFile(const QString &Msg, const QString &FileName);
// Caller-ID log: gsCidDir + "yyyymmdd.log", "(yyyy-mm-dd hh:mm:ss:zzz) " and
// the trimmed sSndTime,sMainLn,sTelNum,sLine, LF only, code page 949, queued
// like the daily log. A file that cannot be written costs the entry (noted in
// the daily log when the writer finds it out), never the call being
// dispatched; false when no folder is set, so there is nowhere to write.
bool proc_WriteBinLog(const HEADER &Header);
// Logs "WriteTimeGapOver(<Seconds>):<Text>" when the whole seconds between
// the two times exceed Seconds (edition 0 only).
void WriteTimeGapOver(const QString &Text, int Seconds, const QDateTime &StartTime, const QDateTime &EndTime);

// Message box of kind "I", "Q" or "E"; any other kind shows nothing and gives 0.
int func_ShowMsg(const QString &Msg, const QString &Kind);
// The same box raised by the program itself (a timer, a feed, the caller-ID
// line, a reply or notice of the server) rather than by a press of the user:
// shown on top without taking the keyboard from whatever the user is typing
// in, and without holding the caller. Answered, when given, gets the result
// (as func_ShowMsg gives it) once the user has closed the box.
void func_ShowProgramMsg(const QString &Msg, const QString &Kind, std::function<void(int)> Answered = {});
// An informing box of work that a press or the program may have started (a
// request sent by a button or by a timer): func_ShowProgramMsg when
// ByProgram, else func_ShowMsg.
void func_ShowMsgBy(bool ByProgram, const QString &Msg, const QString &Kind);
// Auto-close delay of a box of this kind in ms (0: it stays): MsgTime of
// gUserSet for an "I" box when MsgClose is 1.
int func_MsgAutoCloseMs(const QString &Kind);
// The main window's box-closing timer: every box sets its interval to MsgTime
// and stops it before showing. Not owned; may be nullptr.
void proc_RegisterCloseBoxTimer(QTimer *timer);

// Splits at Delimiter; empty parts stay, a final delimiter gives a last empty
// item, an empty Text one empty item. A Delimiter of more than one character
// never matches, so the list is empty.
QStringList func_Split(const QString &Delimiter, const QString &Text);
// func_Split of func_JsonUnescape(Text).
QStringList func_SplitUnescape(const QString &Delimiter, const QString &Text);
// A request's parameter text: each field followed by gsSep.
QString func_JoinVal(const QStringList &fields);
// '"' to "&quot;", then '\' to "&#92;" (request values).
QString func_JsonEscape(const QString &Text);
// "&quot;" to '"', then "&#92;" to '\'.
QString func_JsonUnescape(const QString &Text);
// A field of a text whose fields we join with a control character ourselves:
// "&", U+0002, U+0003, CR and LF written as "&amp;", "&#2;", "&#3;", "&#13;"
// and "&#10;" (the message file keeps its fields so), and back.
QString func_EscapeField(const QString &Text);
QString func_UnescapeField(const QString &Text);
// Fields joined by Sep (U+0002 or U+0003), each escaped, and split again: no
// text a field holds changes the number of fields nor comes back changed.
QString func_JoinFields(const QStringList &Fields, QChar Sep);
QStringList func_SplitFields(const QString &Text, QChar Sep);
// "&" to "&&" (a literal ampersand in a caption), then "<", ">", "'" and '"'
// to their entities.
QString func_XmlEscape(const QString &Text);
QString func_XmlUnescape(const QString &Text);

// ---- telephone numbers --------------------------------------------------------

// Groups the digits with "-" by length after removing "-", blanks and ")":
// 11 3-4-4, 12 4-4-4, 13 2-3-4-4, 14 2-4-4-4, 15 3-4-4-4, 16 4-4-4-4; any
// other length gives the input unchanged.
QString func_PhoneFormat(const QString &Number);
// As shown in lists; Mask 1 hides the last four digits. Lengths 4 and 13 or
// more give the input unchanged (not masked either).
QString func_PhoneMask(const QString &Number, int Mask);
QString func_RemoveDash(const QString &Text);
// Text without the blanks and control characters (NUL padding included) at
// both ends.
QString func_TrimControls(const QString &Text);

// ---- fixed-width fields (lengths count code page 949 bytes) -------------------

// Trimmed Text padded on the right with PadChar up to Len bytes; never cut
// (a two-byte pad may overshoot by one).
QString func_RPadA(const QString &Text, int Len, QChar PadChar);
// Pad put in front of Text once for every byte Text falls short of Len.
QString func_LPadA(const QString &Text, const QString &Pad, int Len);

// ---- dates and times --------------------------------------------------------------

// The current time in the format Kind names: "yyyy-mm-dd hh:mm:ss",
// "yyyymmddhhmmss", "yyyymmdd", "yyyy-mm-dd", "hhmmss" or
// "yyyy-mm-dd hh:mm:ss:zzz"; any other Kind gives an empty text.
QString func_NowStr(const QString &Kind);
// "yyyymmdd" to "yyyy-mm-dd"; "3000-12-31" when Text is shorter than 8.
QString func_DateDash(const QString &Text);
// "hhmm" to "hh:mm".
QString func_TimeColon(const QString &Text);
// " 일 월 ..." for the days set ("1") in a Sunday-first mask of 7; every day
// when none is set.
QString func_WeekdayText(const QString &Mask);
// Waits Milliseconds while timers and other events keep running (user input
// waits until after the delay); callers must expect re-entry.
void proc_Delay(int Milliseconds);

// ---- Base64 -------------------------------------------------------------------------

// The Base64 letter of a six-bit value; a blank for any other value.
QChar func_Base64Char(int Value);
// Each character taken as one byte; CR LF after every 72 letters and after a
// padded end.
QString func_Base64Encode(const QString &Text);

// ---- one-line functions -------------------------------------------------------------

QString func_IfThenStr(bool Flag, const QString &A, const QString &B);
double func_IfThenFloat(bool Flag, double A, double B);
bool func_StrEqual(const QString &A, const QString &B);
// The ceiling of X.
qint64 func_RoundUp(long double X);
// Text as a whole number, blanks at both ends ignored; Default when it is not one.
int func_IntOr(const QString &Text, int Default);
