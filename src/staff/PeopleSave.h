#pragma once
// The saves of the staff screen's editors (groups, rules, program users):
// one request of call type "ADM1" sent with the save button held down, the
// outcome told in the program's words.
#include <QString>

class QAbstractButton;
enum class TSendOutcome;

// No reply: "<code> ERR[NO RESULT]" logged and the network text shown, or,
// when the reply was lost after the request went out, What's outcome told as
// unknown in a box that stays and Button marked unsaved; a refusal: its
// message shown and "<code> is Fail <code>:<message>" logged; success:
// "처리되었습니다". True on success. The VAL is never logged.
// NewUnknown, given by an editor of a new record, is set by a lost reply
// (the server may hold the record) and cleared by an answer; while it is set
// the save asks before it sends the new record again. Outcome (when given)
// gets what became of the request, for the caller to read its list back.
// Before a new record whose last save lost its reply is sent again: asks
// whether to, as the list may hold it already; true to send.
bool func_AskSendNewAgain(const QString &What);

bool func_PeopleSave(const QString &ReqNum, const QString &Val, QAbstractButton *Button,
                     const QString &What = QStringLiteral("저장"), bool *NewUnknown = nullptr,
                     TSendOutcome *Outcome = nullptr);
