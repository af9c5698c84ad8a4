#pragma once
// What the main window shows around the hosted screens: the store-status list
// of the side panel, the status bar, the delivery-information poll, the home
// page address, the rider map and attendance QR addresses and the terms
// agreement. The rules live here as functions a test calls without the window.
#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QWidget>

#include "intake/ACCEPTU.h"

class Browser;
class GridView;
struct TST_LIST;
struct TDVRY_GRP_INFO;

// ---- store-status list ---------------------------------------------------------------

// Column names of the store-status grid (CTV_STLIST_VIEW).
namespace StoreStatusColumn {
inline constexpr const char *ST_NM = "CTV_STLIST_VIEW_ST_NM";
inline constexpr const char *ST_CD = "CTV_STLIST_VIEW_ST_CD";
inline constexpr const char *TEL = "CTV_STLIST_VIEW_TEL";
inline constexpr const char *VBANK = "CTV_STLIST_VIEW_VBANK";
inline constexpr const char *ST_TYPE = "CTV_STLIST_VIEW_ST_TYPE";
inline constexpr const char *PAY = "CTV_STLIST_VIEW_PAY";
inline constexpr const char *CASH_OSDT = "CTV_STLIST_VIEW_CASH_OSDT";
inline constexpr const char *CNT1 = "CTV_STLIST_VIEW_CNT1";
inline constexpr const char *CNT2 = "CTV_STLIST_VIEW_CNT2";
inline constexpr const char *CNT3 = "CTV_STLIST_VIEW_CNT3";
inline constexpr const char *CNTS = "CTV_STLIST_VIEW_CNTS";
inline constexpr const char *STATUS = "CTV_STLIST_VIEW_STATUS";
inline constexpr const char *WK_TM = "CTV_STLIST_VIEW_WK_TM";
inline constexpr const char *WK_DAY = "CTV_STLIST_VIEW_WK_DAY";
inline constexpr const char *EX_ADD = "CTV_STLIST_VIEW_EX_ADD";
inline constexpr const char *CONN_YN = "CTV_STLIST_VIEW_CONN_YN";
} // namespace StoreStatusColumn

// The connection state of a store last seen at ConnTime ("hhnnss", or blank)
// at the moment Now: "미접속" for a blank (or unreadable) time, "접속중" when
// it was seen less than six minutes ago, else the last contact as "hh:nn".
// The contact time is a time of day without a date: a contact later than
// now by more than six minutes (clock skew aside) was yesterday's.
QString func_StoreConnState(const QString &ConnTime, const QTime &Now);
// Business hours "hhnnhhnn" as "hh:nn~hh:nn".
QString func_StoreWorkHours(const QString &OrdWorkTime);
// The store-type text of a store listed for branch SelectedBr: "공유-" for a
// store of another branch, then "메인", "종속" or "일반".
QString func_StoreStatusType(const TST_LIST &Store, const QString &SelectedBr);
// Whether a store belongs to the list of branch SelectedBr whose delivery
// type is BranchDvryType (its own stores, and those sharing a non-empty type).
bool func_StoreInStatusList(const TST_LIST &Store, const QString &SelectedBr, const QString &BranchDvryType);
// The delivery type of a branch: the first head office listing it with a
// non-empty type decides; empty when none does.
QString func_BranchDvryType(const QString &BrCode);

// One weekday name of the business-day cell as drawn: present days blue and
// regular, missing ones red and bold.
struct TWeekdayMark
{
    QString name;
    QColor color;
    bool bold = false;
};
// The seven days (Sunday first) for a cell text; a blank text means every day.
QList<TWeekdayMark> func_WeekdayMarks(const QString &CellText);

// The store-status rows: the store list's colours by state, on grey for a
// store not online, and the business days drawn one by one.
class StoreStatusDelegate : public StoreRowDelegate
{
    Q_OBJECT
public:
    explicit StoreStatusDelegate(QObject *parent);
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

// The columns, footer sums, row heights and drawing of the store-status grid.
void proc_AddStoreStatusColumns(GridView *Grid);

// ---- status bar --------------------------------------------------------------------------

// Panel 2 of the status bar: the edition's pay caption, ":" and the group's
// cash (or "????" without master rights), then any outstanding amount in
// brackets. The board's cash refresh shows that amount to masters only.
enum class TPayOutstanding { Always, MasterOnly };
QString func_PayPanelText(TPayOutstanding Outstanding = TPayOutstanding::Always);

// ---- delivery information --------------------------------------------------------------------

// VAL of the delivery-information poll: user ID, the managed type and the
// other watched types joined by ",", the last stamp.
QString func_DvryInfoVal();
// Stores one OUT_ROW1 row of fields into its delivery group (entry 0 when its
// type is not one of gsl_Out_DVRY) and sets the group's MNG_YN at NowHhnn.
void proc_StoreDvryInfoRow(const QStringList &Fields, const QString &NowHhnn);
// A poll gap from the server: a number clamped to 3..60, Default when not a number.
int func_PollGap(const QString &Text, int Default);

// ---- home page and browser pages ---------------------------------------------------------------

// Form encoding of the home page: letters, digits and @ ! $ ' ( ) * - . _
// stay, a blank becomes "+", anything else "%XX" per UTF-8 byte.
QString func_HttpEncode(const QString &Text);
// The home page address of the logged-in user.
QString func_MainHomeUrl();
// The rider map address of the logged-in user (values as stored).
QString func_WkViewUrl();
// The attendance address of row kind Kind and code Code on Day.
QString func_AttendQrAddress(const QString &Kind, const QString &Code, const QDate &Day);
// The QR code of Text as a black-on-white picture of one pixel per module,
// with QuietZone modules of white around it; EncodingIndex is the item of the
// encoding list: 0 automatic (compact modes where the text allows, UTF-8
// bytes otherwise), 1 numeric, 2 alphanumeric, 3 ISO-8859-1, 4 UTF-8, 5 UTF-8
// with BOM. A null image when the text cannot be encoded that way.
QImage func_QrImage(const QString &Text, int EncodingIndex, int QuietZone);

// A browser filling Form (its only content), named Name for the program and
// AccessName for a screen reader.
Browser *func_AddPageBrowser(QWidget *Form, const QString &Name, const QString &AccessName);

// The terms agreement ("GR01_04_V01"): true when the server took it.
bool func_Term();

// The rider map window ("기사관제"): closing it during the run only hides it;
// once the shutdown set its Tag to 1 it closes for good.
class TFRM_WK_VIEW : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_WK_VIEW(QWidget *parent = nullptr);
    int Tag = 0;
    Browser *Chromium1 = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
};
