#pragma once
// Functions that touch the world outside the program's own data: map
// distances, the address-coordinate page, colour and value access in settings
// files, machine facts, desktop shortcuts, ending programs and time ranges.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "foundation/ColorText.h"

// Metres between two points given as longitude/latitude texts in degrees; 0
// when any of them is 0 or not a number.
double func_GetDistance(const QString &X1, const QString &Y1, const QString &X2, const QString &Y2);
// Whether a text is a coordinate in degrees (a number from -180 to 180,
// blanks around it allowed): a server's or a map page's text that is not one
// is never drawn, sent or cut into points.
bool func_IsCoordinate(const QString &Text);
// Posts the "name=value" lines as a form to gsUrlGisXY and gives the reply
// without its outer characters; empty on any failure. Never raises.
QString func_HttpPostList(const QStringList &Fields);
// Same post to another address (tests, and callers with their own page).
QString func_HttpPostListTo(const QString &Url, const QStringList &Fields);
// Timeout of the address-coordinate post.
constexpr int kHttpPostTimeoutMs = 3000;

// The program's one HTTP client: each call blocks until the answer or the
// time-out (events run meanwhile, user input waits). Never raises.
struct THttpResult
{
    int status = 0; // 0 when no answer came
    QByteArray body;
    QString error;  // empty for a 2xx answer, else what went wrong
    bool ok() const { return error.isEmpty(); }
};
// A part of a multipart form: a file part when FileName is set.
struct THttpPart
{
    QByteArray name;
    QByteArray value;
    QString fileName;
};
using THttpHeaders = QList<QPair<QByteArray, QByteArray>>;
THttpResult func_HttpGet(const QString &Url, int TimeoutMs);
// A text as the value of a url-encoded form: its UTF-8 bytes, where A-Z, a-z,
// 0-9 and the characters of Keep pass unchanged, a blank becomes "+" (or
// "%20" when BlankAsPlus is false) and every other byte "%" and two
// upper-case hexadecimal digits. The result is plain ASCII.
inline constexpr const char *kFormValueKeep = "!$'()*-.@_";
QByteArray func_FormValue(const QString &Text, const QByteArray &Keep = kFormValueKeep, bool BlankAsPlus = true);
// "name=value" lines as an url-encoded form.
THttpResult func_HttpPostForm(const QString &Url, const QStringList &Fields, int TimeoutMs);
// Text parts go as "text/plain; charset=utf-8", file parts as octet streams.
THttpResult func_HttpPostMultipart(const QString &Url, const QList<THttpPart> &Parts, int TimeoutMs,
                                   const THttpHeaders &Headers = {});

QString func_GetWinMajorVersion();
// The key's colour; the key's default when the stored text is no colour; the
// window colour when the file does not exist.
TColor func_IniReadColor(const QString &FileName, const QString &Section, const QString &Ident, const QString &Default);
// Writes the value only when the file exists; whether it was written.
bool func_IniWriteStr(const QString &FileName, const QString &Section, const QString &Ident, const QString &Value);
// Ends every process of this executable name; nonzero when the last one was ended.
int func_KillProcess(const QString &ExeName);
// Body of a browser POST request: exactly these bytes.
QByteArray func_CefPostData(const QByteArray &Bytes);
// Puts a launcher for Target on the desktop (func_LinkFileName); false, and a
// log line, when it cannot.
bool func_Link_Make(const QString &Target, const QString &LinkName);
// Where func_Link_Make puts the launcher named LinkName.
QString func_LinkFileName(const QString &LinkName);
// A user folder by its Windows shell number (0 the desktop); empty when unknown.
QString func_GetSpecialFolder(int Csidl);
// Splits at the last "/" before the final character: Dir ends with it, Name is
// the rest; both empty when there is none.
void proc_SplitPath(QString &Dir, QString &Name, const QString &Path);
// FromT <= T <= ToT compared as texts, wrapping over midnight when ToT < FromT;
// false when an end is empty or their lengths differ.
bool func_TimeInRange(const QString &T, const QString &FromT, const QString &ToT);
// "XXXX-XXXX" of the volume that holds Path; "0000-0000" when unreadable.
QString func_GetVolumeSerial(const QString &Path);
// Whether any of the four receipt printers is in use.
bool func_PrinterInUse();

// What the program sets for its whole process at its start, before its first
// thread: the local time zone read once (Clock::pinLocalZone), at most
// kProcessHeaps heaps for all its threads, and the row writers' threads
// (func_RowWriterPool) started first, so that each of them has a heap of its
// own and none shares the window thread's. A heap per thread (the C
// library's own limit is eight per core) leaves the memory that workers
// freed after parsing a reply of tens of megabytes resident in heaps of
// their own; threads that allocate side by side in one heap wait on each
// other at every allocation, and a window thread sharing its heap with a
// row writer refreshes the live board several times slower meanwhile.
class QThreadPool;

constexpr int kProcessHeaps = 5;
void proc_SetUpProcess();
// The threads that write rows beside the window's thread (a month of past
// orders): a core left to the window, at most kProcessHeaps - 1. They stay
// once started.
QThreadPool &func_RowWriterPool();
// Whether the calling thread is one of the row writers proc_SetUpProcess
// started (and gave a heap of its own).
bool func_OnRowWriterThread();
