#pragma once
// Telling the user what became of a single saving request (func_CallProc,
// or func_SendRecv with its outcome) when no answer came back.
#include <QString>

enum class TSendOutcome;

// Tells what func_CallProc leaves untold when no answer came ("999", or an
// invalid reply of func_SendRecv): a reply
// lost after the request went out as unknown (func_OutcomeUnknownText, in a
// box that stays until read), a request that never went as the network
// failure. An answer (Outcome Answered) was told by func_CallProc: nothing.
// True when the outcome is unknown, for the caller to read its state back.
bool func_TellCallProcNoAnswer(TSendOutcome Outcome, const QString &What, const QString &CheckFirst);
