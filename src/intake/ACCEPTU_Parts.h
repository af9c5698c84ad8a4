#pragma once
// Helpers that two or more files of the intake form share.
#include <QString>
#include <QStringList>

#include "foundation/ColorText.h"

class GridView;
class QLabel;
class QPushButton;
class QWidget;
struct TMSG_ADDR;

namespace acceptu_parts {
// A list's name filter: the records whose column holds the trimmed text
// (like "%text%"); every record when the text is empty.
void proc_FilterLike(GridView *grid, int column, const QString &text);
// One request of the window (call type "ADM1", 30 s). A missing reply is
// logged and the network text shown; the reply text (empty then) is given.
QString func_IntakeRequest(const QString &ReqNum, const QString &Val);
// The edition table of the word for the delivery fee.
inline constexpr int kFeeWordTable = 11;
void setLabelLook(QLabel *label, TColor background, int pointSize);
void setLabelFontSize(QLabel *label, int pointSize);
// The lists of an address page (the window's own and the address popup's):
// a named one-column list filling its width; the place-name groups (name,
// hidden number and order); the place names (the text on two lines, the
// address columns 1 to 12, initials and group hidden); the search results
// (the address columns, kind and type hidden; service hits white, the
// store's own place names sky blue).
GridView *newAddrList(QWidget *parent, const QString &name, const QString &access, const QString &column,
                      const QString &caption);
GridView *newAddrGroupList(QWidget *parent);
GridView *newPlaceWordList(QWidget *parent);
GridView *newAddrResultList(QWidget *parent);
// The two latching page buttons of an address page (the search results and
// the place names), of which at most one is down; the place names' first.
void proc_PairPageButtons(QWidget *parent, QPushButton *results, QPushButton *words);
// Refills a one-column list with the keys, one row each, in their order.
void proc_FillKeyList(GridView *grid, const QStringList &keys);

// A pick of a search result row: a "keyword" hit is resolved first
// (func_ResolveKeywordRow), a record without province completed
// (func_CompleteProvince). The lookup blocks the thread: meanwhile the list
// is disabled and the window's clicks and keys are dropped; it is enabled
// again on every way out.
enum class TAddrPick {
    Resolved,  // Address is the picked address
    Refused,   // the lookup was refused; Address is the row as listed
    Failed,    // no or an unreadable reply: nothing to hand over
    NoPosition // no province and a coordinate missing: nothing to hand over
};
TAddrPick func_PickResultRow(GridView *Results, int Record, TMSG_ADDR &Address, bool RetryRefusalByRoad);
} // namespace acceptu_parts
