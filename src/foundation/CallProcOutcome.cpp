/*
 * Turns the outcome of a saving request into message boxes; both questions about sending again end
 * in func_AskResend, so they share one default button and one test of the answer.
 */
#include "foundation/CallProcOutcome.h"

#include "foundation/MsgPresenter.h"
#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl2.h"

void proc_TellOutcomeUnknown(const QString &What, const QString &CheckFirst, const QString &Detail)
{
    QString text = func_OutcomeUnknownText(What, CheckFirst);
    if (!Detail.isEmpty())
        text += QStringLiteral("\r\n") + Detail;
    func_ShowMsg(text, QStringLiteral("E"));
}

bool func_TellCallProcNoAnswer(TSendOutcome Outcome, const QString &What, const QString &CheckFirst)
{
    if (Outcome == TSendOutcome::Lost) {
        proc_TellOutcomeUnknown(What, CheckFirst);
        return true;
    }
    if (Outcome == TSendOutcome::NotSent)
        func_ShowMsg(gLanText[43], QStringLiteral("I"));
    // A request that never went gives false just as an answer does: nothing is in doubt, so there
    // is no state to read back.
    return false;
}

bool func_AskSendAgain(const QString &What, const QStringList &Lines)
{
    const QString text = QStringLiteral("앞서 보낸 ") + What + QStringLiteral(" 결과를 확인하지 못했습니다.\r\n")
                         + Lines.join(QStringLiteral("\r\n"));
    return func_AskResend(text);
}

bool func_AskResend(const QString &Question)
{
    // Only a result of 1 counts as consent; whatever else the box returns sends nothing.
    return func_ShowMsgDefault(Question, QStringLiteral("Q"), 1) == 1;
}
