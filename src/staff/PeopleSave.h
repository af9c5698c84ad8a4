#pragma once
// The saves of the staff screen's editors (groups, rules, program users):
// one request of call type "ADM1" sent with the save button held down, the
// outcome told in the program's words.
#include <QString>

class QAbstractButton;

// No reply: "<code> ERR[NO RESULT]" logged and the network text shown; a
// refusal: its message shown and "<code> is Fail <code>:<message>" logged;
// success: "처리되었습니다". True on success. The VAL is never logged.
bool func_PeopleSave(const QString &ReqNum, const QString &Val, QAbstractButton *Button);
