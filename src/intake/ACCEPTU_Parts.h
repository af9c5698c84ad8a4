#pragma once
// Helpers that two or more files of the intake form share.
#include <QString>

#include "foundation/ColorText.h"

class GridView;
class QLabel;
class QWidget;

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
} // namespace acceptu_parts
