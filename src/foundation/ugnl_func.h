#pragma once
// Small functions that screens of several areas share: initial consonants,
// address shortening, text conversions, the area flags file, the common-code
// lookup, colours as HTML, machine shutdown, starting programs and the letter
// codec of the saved login.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "foundation/ColorText.h"

// The 19 initial consonants in Unicode order.
extern const QString gsChosungTable;
// Province names that an address may start with; filled at start-up from
// func_RegionNames().
extern QStringList gslRegionNames;
// The 46 province names in their fixed order.
QStringList func_RegionNames();

// Initial consonant of the first character ("김치" gives "ㄱ"); empty for an
// empty text or a first character that is not a Hangul syllable.
QString func_GetChosung(const QString &Text);
// Index of the first print group with this code; -1 when none.
int func_GrpPrintIndex(const QString &Code);
// Position (from 1) of Sub in Text, both without blanks; 0 when absent.
int func_PosNoSpace(const QString &Sub, const QString &Text);
// Words from the third on, or the whole address when it has two words or fewer.
QString func_AddrTail(const QString &Addr);
// Tail of the address with the tail of the second in brackets, once, at the end.
QString func_AddrShortJoin(const QString &Addr, const QString &Addr2);
// The address followed by the tail of the second in brackets.
QString func_AddrJoin(const QString &Addr, const QString &Addr2);
// The longest leading part whose UTF-8 form fits in MaxBytes bytes.
QString func_CutUtf8Len(const QString &Text, int MaxBytes);
// Asks the system to log off, shut down or restart (ExitFlags); false when refused.
bool func_ExitWindows(unsigned Flags);
// Starts a command line (program and arguments, quoted where they hold blanks;
// never through a shell). -1 when it cannot be started; without Wait -1 at once
// with the process id in ProcessId; with Wait the exit code once it ended.
int func_RunProcess(const QString &CommandLine, int ShowMode, bool Wait, qint64 *ProcessId = nullptr);
bool func_Is64BitOS();
// Each byte as two letters "A".."P": low four bits, then high four bits.
// Flag 1 gives an empty text.
QString func_EncodeNibbles(const QByteArray &Bytes, int Flag = 0);
// Letter pairs back to bytes; an odd last letter is ignored.
QByteArray func_DecodeNibbles(const QString &Text);
// "yyyymmdd" to "yyyy-mm-dd", "yyyymmddhhnnss" to "yyyy-mm-dd hh:nn:ss";
// other lengths give an empty text.
QString func_DateTimeDash(const QString &Text);
QString func_OnlyDigits(const QString &Text);
// Without characters a file name cannot hold; "[" and "]" become "(" and ")".
QString func_SafeFileName(const QString &Text);
// Without its first two words when it starts with a province name.
QString func_AddrCutArea(const QString &Addr);
// The same against the given region names (a copy taken for another thread).
QString func_AddrCutArea(const QString &Addr, const QStringList &Regions);
// The area flags gAreaYN in gsAppDir + "addr_info.ini"; selector "T" is the second set.
bool func_SaveAreaIni(const QString &Selector);
void proc_LoadAreaIni(const QString &Selector);
// Mode 0 the name, 1 the value, 2 the second value of a common code; empty when none.
QString func_GetComCodeName(const QString &SyCode, const QString &DtCode, int Mode);
// The logged-in user's kind: the first character of USER_TYPE_CD ("5", "7", "9", ...).
QString func_UserKind();
// "#RRGGBB".
QString func_ColorToHtml(TColor Color);
