#include "staff/PeopleSave.h"

#include "admin/GoodsSave.h"
#include "foundation/uLanSet.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl2.h"

bool func_PeopleSave(const QString &ReqNum, const QString &Val, QAbstractButton *Button)
{
    const TServerReply reply = func_SendSave(ReqNum, Val, Button);
    if (!reply.valid) {
        proc_WriteLog(ReqNum + QStringLiteral(" ERR[NO RESULT]"));
        func_ShowMsg(gLanText[43], QStringLiteral("I"));
        return false;
    }
    if (!reply.isSuccess()) {
        func_ShowMsg(reply.outMsg(), QStringLiteral("I"));
        proc_WriteLog(ReqNum + QStringLiteral(" is Fail ") + reply.outCode() + QLatin1Char(':') + reply.outMsg());
        return false;
    }
    func_ShowMsg(gLanText[42], QStringLiteral("I"));
    return true;
}
