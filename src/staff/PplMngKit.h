#pragma once
// What the staff record editor's units share: its requests with the standard
// reply handling and a few small readings.
#include <QString>
#include <functional>

#include "foundation/ugnl2.h"

class QAbstractButton;
class QBoxLayout;
class QButtonGroup;
class QWidget;
enum class TSendOutcome;

namespace ppl_mng {

inline const QString kI = QStringLiteral("I");
inline const QString kSaved = QStringLiteral("저장했습니다.");
inline constexpr qint64 kAmountMax = 9999999999LL;

// One request (ADM1, 30 s; Button, when given, is down meanwhile). No reply:
// "<code> ERR[NO RESULT]" logged and the network text told; a refusal:
// "실패했습니다." with the server's message told and "<code> is Fail
// <code>:<message>" logged. True on success, with Reply read.
// What, given by a save, names it: a reply lost after the request went out
// is then told as What's unknown outcome in a box that stays (the server may
// have taken it), never as the network failure. Outcome (when given) gets
// what became of the request.
bool func_PplSend(const QString &ReqNum, const QString &Val, QAbstractButton *Button, TServerReply &Reply,
                  const QString &What = QString(), TSendOutcome *Outcome = nullptr);
// Paged load (3000 rows a page) with the same handling: Page runs for every
// page until one fails; false when there was no page or one failed.
bool func_PplLoadPages(const QString &ReqNum, const QString &Val, const std::function<void(const TServerReply &)> &Page);
// The buttons ">>" and "<<" of a tab's save line: shown beside the save
// button, always disabled, without action. Tab names them for a screen reader.
void proc_AddArrowButtons(QBoxLayout *Line, QWidget *Parent, const QString &Tab);
// No radio of the group checked.
void proc_UncheckAll(QButtonGroup *Group);
// The average rating ",0.0" of a count and a sum; "0" when either is 0.
QString func_GradeAverageText(const QString &Count, const QString &Sum);

} // namespace ppl_mng
