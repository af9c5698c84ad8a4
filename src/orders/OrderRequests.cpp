#include "orders/OrderRequests.h"

#include "foundation/OrderCodes.h"
#include "foundation/uTcpClient.h"
#include "foundation/uLanSet.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl2.h"
#include "foundation/ugnl_func.h"

QString func_OrderStatusVal(const QString &OrdNo, const QString &CurStatus, const QString &NewStatus,
                            const QString &CancelCd)
{
    const QString reason = NewStatus == OrderState::Cancelled ? CancelCd : QString();
    return func_JoinVal({OrdNo, gUserInfo.ID, func_UserKind(), CurStatus, NewStatus, reason, QString(), QString()});
}

QString func_OrderAssignVal(const QString &OrdNo, const QString &WkCode)
{
    return func_JoinVal({OrdNo, gUserInfo.ID, func_UserKind(), WkCode, QString()});
}

QString func_OrderActionVal(const QString &OrdNo, const QString &Last)
{
    return func_JoinVal({OrdNo, gUserInfo.ID, func_UserKind(), Last});
}

TOrderReply func_SendOrderRequest(const QString &ReqNum, const QString &CallType, const QString &Val, bool ByProgram)
{
    TOrderReply out;
    TServerReply reply;
    func_SendRecv(gTcpClient, ReqNum, CallType, Val, QString(), QString(), 30000, reply);
    if (!reply.valid) {
        proc_WriteLog(ReqNum + QStringLiteral(" ERR[NO RESULT]"));
        return out;
    }
    out.outMsg = reply.outMsg();
    if (!reply.isSuccess()) {
        out.kind = TOrderReply::Refused;
        func_ShowMsgBy(ByProgram, gLanText[0] + QStringLiteral("\r\n") + out.outMsg, QStringLiteral("I"));
        proc_WriteLog(ReqNum + QStringLiteral(" is Fail ") + reply.outCode() + QLatin1Char(':') + out.outMsg);
        return out;
    }
    out.kind = TOrderReply::Done;
    return out;
}

void proc_ShowOrderChangeDone(const QString &OutMsg)
{
    func_ShowMsg(gLanText[4], QStringLiteral("I"));
    if (!OutMsg.trimmed().isEmpty())
        func_ShowMsg(OutMsg, QStringLiteral("I"));
}

QString func_CallOrderProc(const QString &ReqNum, const QString &Val, const QString &SuccessText,
                           const QString &FailureText, TSendOutcome *Outcome)
{
    QString result;
    func_CallProc(gTcpClient, ReqNum, QStringLiteral("ADM1"), SuccessText, FailureText, Val, 1, result, Outcome);
    return result;
}

bool func_OrderProcDone(const QString &Result)
{
    return Result == QStringLiteral("1") + gsSep;
}
