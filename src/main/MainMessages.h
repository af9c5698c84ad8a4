#pragma once
// Messages of the platform as the main window and the inbox hold them: the
// record from a reply row, the 32 values of a grid row, the message file's
// line form and the rules that need no window.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct TMSG_LIST;
class GridModel;
class GridView;

// Fields of a message row and of a message-file line.
constexpr int kMessageFieldCount = 31;

// The record from columns 0 to 30 of a reply row or a file line (the caller
// checks that there are 31).
TMSG_LIST func_MessageFromFields(const QStringList &Fields);
// The 31 fields in record order.
QStringList func_MessageFields(const TMSG_LIST &Msg);

// The name of a group kind ("W" 배송원, "1" 상담원, ...); empty for others.
QString func_MessageGroupName(const QString &GrpType);
// The alert caption of a message: group name + "[" + group code + "]:" + title.
QString func_MessageAlertCaption(const TMSG_LIST &Msg);
// Whether a message goes to the inbox (iType 1: a live message of a later poll).
bool func_MessageGoesToInbox(const TMSG_LIST &Msg, int iType);

// The 32 columns of a message grid ("CTV_MESSAGEColumn32" = item 0, then
// items 1 to 31) with their captions and code names (item 5 gets its names
// from the message kinds).
void proc_AddMessageColumns(GridView *Grid);
// The column name of an item (0 to 31).
QString func_MessageColumn(int Item);
// Writes the 32 values of a message into a record.
void proc_WriteMessageRecord(GridModel *Model, int Record, const TMSG_LIST &Msg);

// The index of a message in gMsgList by its number (gslMsgNo first, then the
// first entry with that number); -1 when there is none.
int func_FindMessage(const QString &MsgNo);

// The message file: one line per message, fields each followed by U+0003,
// line feeds of the body as U+0002, CR LF. A field's own "&", U+0002, U+0003,
// CR and LF are written as entities so that every text comes back as it was.
QString func_MessageFileLine(const TMSG_LIST &Msg);
// A line back into a record; false when it has fewer than 31 fields.
bool func_MessageFromFileLine(const QString &Line, TMSG_LIST &Msg);
// The file is written in UTF-8; a file that is not UTF-8 is read as code page 949.
QByteArray func_MessageFileBytes(const QList<TMSG_LIST> &Messages);
QStringList func_MessageFileLines(const QByteArray &Bytes);
