#include "admin/GoodsSave.h"

#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "widgets/ButtonBusy.h"

TServerReply func_SendSave(const QString &ReqNum, const QString &Val, QAbstractButton *Button)
{
    TServerReply reply;
    const ButtonBusy busy(Button);
    func_SendRecv(gTcpClient, ReqNum, QStringLiteral("ADM1"), Val, QString(), QString(), 30000, reply);
    return reply;
}

TRowsSave func_SaveRows(const QString &ReqNum, const QStringList &Fields, int Rows, int Cols,
                        QAbstractButton *Button, TServerReply &Reply, bool TellSaved)
{
    const QString val = func_JoinVal(Fields);
    {
        const ButtonBusy busy(Button);
        func_SendRecv(gTcpClient, ReqNum, QStringLiteral("CMM1"), val, QString::number(Rows), QString::number(Cols),
                      30000, Reply);
    }
    if (!Reply.valid) {
        proc_WriteLog(ReqNum + QLatin1Char(' ') + val + QStringLiteral(" ERR[NO RESULT]"));
        func_ShowMsg(gLanText[43], QStringLiteral("I"));
        return TRowsSave::NoReply;
    }
    if (!Reply.isSuccess()) {
        func_ShowMsg(gLanText[0] + QStringLiteral("\r\n") + Reply.outCode() + QLatin1Char(':') + Reply.outMsg(),
                     QStringLiteral("I"));
        return TRowsSave::Refused;
    }
    if (TellSaved)
        func_ShowMsg(gLanText[1] + QStringLiteral("\r\n") + Reply.outMsg(), QStringLiteral("I"));
    return TRowsSave::Saved;
}
