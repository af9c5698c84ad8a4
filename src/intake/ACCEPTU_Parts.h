#pragma once
// Helpers that two or more files of the intake form share.
#include <QString>

#include "foundation/ColorText.h"

class GridView;
class QLabel;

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
} // namespace acceptu_parts
