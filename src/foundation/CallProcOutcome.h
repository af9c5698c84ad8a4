#pragma once
// Telling the user what became of a single saving request (func_CallProc,
// or func_SendRecv with its outcome) when no answer came back.
#include <QString>
#include <QStringList>

enum class TSendOutcome;

// Tells that What's outcome is unknown (func_OutcomeUnknownText, Detail on
// lines of its own after it) in an error box: it stays until read, where an
// information box may close by itself before the user has read that he must
// look before he tries again.
void proc_TellOutcomeUnknown(const QString &What, const QString &CheckFirst, const QString &Detail = QString());

// Tells what func_CallProc leaves untold when no answer came ("999", or an
// invalid reply of func_SendRecv): a reply
// lost after the request went out as unknown (func_OutcomeUnknownText, in a
// box that stays until read), a request that never went as the network
// failure. An answer (Outcome Answered) was told by func_CallProc: nothing.
// True when the outcome is unknown, for the caller to read its state back.
bool func_TellCallProcNoAnswer(TSendOutcome Outcome, const QString &What, const QString &CheckFirst);

// Before a save whose last reply was lost is sent again: "앞서 보낸 <What>
// 결과를 확인하지 못했습니다." and the lines that follow it (what a second one
// would make, where to look, the question), one a line, asked by
// func_AskResend. True when the user says to send it.
bool func_AskSendAgain(const QString &What, const QStringList &Lines);

// Any question before something whose earlier sending may have arrived is
// sent again (a second order, record, message or payment): true when the user
// says 예. Its default button, with the keyboard on it, is 아니오: a Return
// meant for something else sends nothing.
bool func_AskResend(const QString &Question);
