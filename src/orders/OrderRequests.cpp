/*
 * Builds the request texts that change an order, sends them and turns what comes back into an
 * outcome the screens can act on. The plain path goes through func_SendRecv and ends in a
 * TOrderReply; the other goes through func_CallProc and ends in a result text that
 * func_OrderProcDone tests. A list kept for the whole run remembers the orders whose re-acceptance
 * was lost: func_ReacceptAgainAsked reads it before a send, and proc_NoteReaccept updates it
 * afterwards.
 */
#include "orders/OrderRequests.h"

#include "foundation/CallProcOutcome.h"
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
    // A CancelCd handed in with any other new state is dropped here, so a caller may pass it
    // without checking the state first.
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
    TSendOutcome outcome = TSendOutcome::NotSent;
    func_SendRecv(gTcpClient, ReqNum, CallType, Val, QString(), QString(), 30000, reply, nullptr, &outcome);
    // Without a valid reply, kind keeps its starting value NoReply unless the transport reported
    // Lost, so a caller can tell a harmless retry from one that might repeat the change.
    if (!reply.valid) {
        proc_WriteLog(ReqNum + QStringLiteral(" ERR[NO RESULT]"));
        if (outcome == TSendOutcome::Lost)
            out.kind = TOrderReply::Lost;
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

void proc_TellOrderChangeUnknown(const QString &What, bool ByProgram)
{
    func_ShowMsgBy(ByProgram, func_OutcomeUnknownText(What, QStringLiteral("주문현황에서 주문 상태를 확인한 뒤")),
                   QStringLiteral("E"));
}

namespace {

// Cancelled orders whose last re-acceptance got no reply.
QStringList &reacceptsUnknown()
{
    static QStringList orders;
    return orders;
}

} // namespace

bool func_ReacceptAgainAsked(const QString &OrdNo)
{
    if (!reacceptsUnknown().contains(OrdNo))
        return true;
    return func_AskSendAgain(QStringLiteral("이 주문의 신규접수"),
                             {QStringLiteral("주문현황에 새 주문이 있으면 다시 접수할 때 주문이 두 건이 됩니다."),
                              QStringLiteral("주문현황을 확인하셨고, 다시 접수 하시겠습니까?")});
}

void proc_NoteReaccept(const QString &OrdNo, bool Lost)
{
    // Removing first keeps an order in the list at most once, however often its reply is lost.
    reacceptsUnknown().removeAll(OrdNo);
    if (Lost)
        reacceptsUnknown() << OrdNo;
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
    // The whole text must match: a "1" with anything after its separator does not count as done.
    return Result == QStringLiteral("1") + gsSep;
}
