#pragma once
// What the screens share about the board panel: which page is in front, the
// state colours the dispatch map pages draw with, and the small outside
// actions of the top menu (opening an address in the system's browser).
#include <QList>
#include <QString>
#include <QTime>
#include <functional>

class QObject;

class GridView;

struct HEADER;

// Page name of the screen last brought to the front of the board panel
// ("FRM_ACP", "FRM_ORD", "FRM_ORD_OLD", "FRM_CONFIG", "FRM_CALCULATE",
// "FRM_PRODUCT", "FRM_CHR_MAIN", "FRM_STOREINFO", "FRM_PEOPLE_NEW",
// "FRM_STATISTICS"); empty until the first screen is shown. Written only
// together with a bring-to-front.
extern QString gsCurPage;

// State colours of the order board's count labels as HTML texts ("#RRGGBB"),
// set by the board button and after a state colour change; read by the
// dispatch map pages.
extern QString gsColor2001;
extern QString gsColor3001;
extern QString gsColor3003;

// Program that hands an address to the desktop's browser; started through the
// process layer with the address as its only argument (no shell involved).
inline constexpr const char *kUrlOpener = "xdg-open";
// The address as the log and the user may see it: the values of password and
// PIN fields of its query read "(hidden)".
QString func_UrlForLog(const QString &Url);
// Opens Url in the system's browser; false when the opener failed before
// this returns. A later failure (the opener ends with an error) is logged
// and told to the user when it comes.
bool func_OpenUrl(const QString &Url);

// Opens a file the user just saved (an export) with the desktop's program for
// it. When no program opens it, the user is told, as information, that the
// file was saved and where (func_SavedNotOpenedText), and the log says why.
void proc_OpenSavedFile(const QString &File);
QString func_SavedNotOpenedText(const QString &File);

// What becomes of a file already at the chosen path: deleted before the
// export, or written over where it is (it keeps its links and permissions).
enum class XlsxExisting { Delete, Overwrite };

// A back-office spreadsheet download to the path the user chose: a folder
// that does not exist is told ("저장경로가 잘못되었습니다."), the file name is
// cleaned, a file already there is replaced as Existing says; Prepare and
// Restore run around the export (columns shown for it only). The written
// file is opened (proc_OpenSavedFile). False when nothing was written.
bool func_SaveGridXlsx(GridView *Grid, const QString &ChosenPath, const std::function<void()> &Prepare = {},
                       const std::function<void()> &Restore = {}, XlsxExisting Existing = XlsxExisting::Delete);
// The same download for a big grid, written while the window answers: the
// rows shown are copied at once and the workbook is written on a thread of
// its own under the progress window, beside the chosen file, which it
// replaces only when it is whole. A failure leaves no file and is told
// ("엑셀 파일을 저장하지 못했습니다." with the file and the reason); the
// written file is opened (proc_OpenSavedFile). Done runs once it has ended (at once when the
// folder is wrong), unless Context has gone meanwhile.
void func_SaveGridXlsxInBackground(GridView *Grid, const QString &ChosenPath, QObject *Context,
                                   const std::function<void(bool Written)> &Done);

// The remote-support button (top menu and login form): ends a running
// manager and starts it again, or offers its installer when it is missing.
// Errors go to the daily log only.
void proc_RunRemoteSupport();

// Name the partner program's copy-data channel listens under (tests point it
// into their own folder).
extern QString gsCopyDataServerName;

// The receipt printing of an order (order text, print kind 1 today's board or
// 2 past orders, the printers: -1 all or each of 0 to 3, the order asked for
// once) and the new-call dispatch of a
// caller-ID event: the printing and caller-ID work install them; until then
// the top menu writes what it would have handed over to the daily log.
// ByProgram: the board printed by itself, not a press of the user, so a
// refusal's box leaves the keyboard where the user types.
extern std::function<void(const QString &sOrdNo, int iGubun, const QList<int> &Printers, bool ByProgram)> gPrintOrder;
extern std::function<void(const HEADER &Header)> gNewCid;

// The caller-ID event of the hidden test-call button: type "917", line
// "1111", blank main line and station, result "00", the number without dashes
// padded to 14 and the time "hh:nn:ss".
HEADER func_TestCallHeader(const QString &Number, const QTime &Time);
// The caller-ID event of a device or control line: type "917", the line as
// line and station (padded and cut to 4), the called and the caller's numbers
// without dashes padded to 14, result "00" and the time "hh:nn:ss".
HEADER func_DeviceCallHeader(const QString &LineText, const QString &Called, const QString &Caller, const QTime &Time);
// The order text the print button hands over: order number, destination,
// completion count and ordering store joined by the character with code 2
// (func_JoinFields: a part's own text cannot move the parts after it).
QString func_PrintOrderText(const QString &OrdNo, const QString &Addr, const QString &EndCnt, const QString &StName);
