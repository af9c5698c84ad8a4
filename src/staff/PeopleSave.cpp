/*
 * Sends one save and turns its result into messages, log lines and flags for the calling editor. A
 * result is either no valid reply, split into lost and other failures, or an answer, split into
 * refusal and success.
 */
#include "staff/PeopleSave.h"

#include "admin/GoodsSave.h"
#include "foundation/CallProcOutcome.h"
#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl2.h"

bool func_AskSendNewAgain(const QString &What)
{
    return func_AskSendAgain(What, {QStringLiteral("목록에 이미 있으면 다시 저장할 때 두 개가 됩니다."),
                                    QStringLiteral("목록을 확인하셨고, 다시 저장 하시겠습니까?")});
}

bool func_PeopleSave(const QString &ReqNum, const QString &Val, QAbstractButton *Button, const QString &What,
                     bool *NewUnknown, TSendOutcome *Outcome)
{
    // Set before the question below, so an editor whose user declines sees NotSent and does not
    // read its list again.
    if (Outcome)
        *Outcome = TSendOutcome::NotSent;
    if (NewUnknown && *NewUnknown && !func_AskSendNewAgain(What))
        return false;
    TSendOutcome outcome = TSendOutcome::NotSent;
    const TServerReply reply = func_SendSave(ReqNum, Val, Button, &outcome);
    if (Outcome)
        *Outcome = outcome;
    if (!reply.valid) {
        proc_WriteLog(ReqNum + QStringLiteral(" ERR[NO RESULT]"));
        if (outcome == TSendOutcome::Lost) {
            // Never "failed": the server may hold it. What was typed stays, marked.
            if (NewUnknown)
                *NewUnknown = true;
            proc_MarkUnsaved(Button, true);
            proc_TellSaveUnknown(What);
        } else {
            func_ShowMsg(gLanText[43], QStringLiteral("I"));
        }
        return false;
    }
    // Even a refusal counts as an answer: the server's decision is known, so the next save need
    // not ask first.
    if (NewUnknown)
        *NewUnknown = false;
    proc_MarkUnsaved(Button, false);
    if (!reply.isSuccess()) {
        func_ShowMsg(reply.outMsg(), QStringLiteral("I"));
        proc_WriteLog(ReqNum + QStringLiteral(" is Fail ") + reply.outCode() + QLatin1Char(':') + reply.outMsg());
        return false;
    }
    func_ShowMsg(gLanText[42], QStringLiteral("I"));
    return true;
}
