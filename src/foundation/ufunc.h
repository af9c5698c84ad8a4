#pragma once
// Utilities every screen calls: daily log, message boxes, formatting.
#include <QDateTime>
#include <QString>

// Daily log: gsLogDir + "yyyymmdd.log", "(yyyy-mm-dd hh:mm:ss:zzz) Msg" CR LF in
// code page 949. Never raises; a failure loses the entry.
void proc_WriteLog(const QString &Msg);
// Same line form with "." before the milliseconds, into the caller's file.
void proc_WriteLogFile(const QString &Msg, const QString &FileName);
// Logs "WriteTimeGapOver(<Seconds>):<Text>" when the whole seconds between
// the two times exceed Seconds (edition 0 only).
void WriteTimeGapOver(const QString &Text, int Seconds, const QDateTime &StartTime, const QDateTime &EndTime);

// Message box of kind "I", "Q" or "E"; any other kind shows nothing and gives 0.
int func_ShowMsg(const QString &Msg, const QString &Kind);
// Auto-close delay of a box of this kind in ms (0: it stays).
int func_MsgAutoCloseMs(const QString &Kind);

#include <QStringList>

// Splits at Delimiter; empty parts stay, a final delimiter gives a last empty
// item, an empty Text one empty item. A Delimiter of more than one character
// never matches, so the list is empty.
QStringList func_Split(const QString &Delimiter, const QString &Text);
// func_Split of func_JsonUnescape(Text).
QStringList func_SplitUnescape(const QString &Delimiter, const QString &Text);
// '"' to "&quot;", then '\' to "&#92;" (request values).
QString func_JsonEscape(const QString &Text);
// "&quot;" to '"', then "&#92;" to '\'.
QString func_JsonUnescape(const QString &Text);
