#include "foundation/CallProcOutcome.h"

#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl2.h"

bool func_TellCallProcNoAnswer(TSendOutcome Outcome, const QString &What, const QString &CheckFirst)
{
    if (Outcome == TSendOutcome::Lost) {
        // An error box: an information box may close by itself before the
        // user has read that he must look before he tries again.
        func_ShowMsg(func_OutcomeUnknownText(What, CheckFirst), QStringLiteral("E"));
        return true;
    }
    if (Outcome == TSendOutcome::NotSent)
        func_ShowMsg(gLanText[43], QStringLiteral("I"));
    return false;
}
