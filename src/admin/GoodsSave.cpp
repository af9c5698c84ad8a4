/*
 * Sends the goods popups' saves over gTcpClient and sorts the results into saved, refused and no
 * reply. func_SaveRows does the work for row saves, and func_SaveGroupRows wraps it to collect the
 * names of groups whose reply was lost. After its last group a caller hands that list to
 * proc_TellGroupsUnknown, which marks the button and shows one box.
 */
#include "admin/GoodsSave.h"

#include <QAbstractButton>

#include "foundation/CallProcOutcome.h"
#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "widgets/ButtonBusy.h"

TServerReply func_SendSave(const QString &ReqNum, const QString &Val, QAbstractButton *Button, TSendOutcome *Outcome)
{
    TServerReply reply;
    const ButtonBusy busy(Button);
    func_SendRecv(gTcpClient, ReqNum, QStringLiteral("ADM1"), Val, QString(), QString(), 30000, reply, nullptr,
                  Outcome);
    return reply;
}

void proc_TellSaveUnknown(const QString &What, const QString &Detail)
{
    proc_TellOutcomeUnknown(What, QStringLiteral("서버에서 다시 읽은 내용을 확인한 뒤"), Detail);
}

QString func_StoreGoodsNamed(const QString &StCode, const QString &Name)
{
    const qsizetype si = gslStCode.indexOf(StCode);
    // The index found in gslStCode is used in gStList, so both must keep the same order; an
    // unknown code gives -1 and an empty result.
    if (si < 0 || si >= gStList.size())
        return QString();
    const TST_LIST &st = gStList.at(si);
    // Only rows present in both lists are read: with 5 numbers and 3 goods, g runs from 0 to 2.
    const qsizetype n = qMin<qsizetype>(st.SL_GOODS_NO.size(), st.GOODS_LIST.size());
    for (qsizetype g = 0; g < n; ++g) {
        const TGOODS_LIST &goods = st.GOODS_LIST.at(g);
        // Outer spaces are ignored on both sides, and the first match wins when names repeat.
        if (goods.DATA_STATUS != "0" && goods.GOODS_NAME.trimmed() == Name.trimmed())
            return goods.ST_GOODS_NO.str();
    }
    return QString();
}

QString func_GoodsNotReadBackText()
{
    return QStringLiteral("서버에서 상품 목록을 읽지 못해 저장하지 않았습니다.\r\n"
                          "앞서 저장한 상품이 서버에 있을 수 있으니 잠시 후 다시 시도하세요.");
}

bool func_SaveGroupRows(const QString &ReqNum, const QStringList &Fields, int Rows, int Cols, const QString &Name,
                        QStringList &Lost)
{
    TServerReply reply;
    TSendOutcome outcome = TSendOutcome::NotSent;
    const bool saved = func_SaveRows(ReqNum, Fields, Rows, Cols, nullptr, reply, false, &outcome) == TRowsSave::Saved;
    // Other failures also return false but add no name, since func_SaveRows has already told them.
    if (outcome == TSendOutcome::Lost)
        Lost << Name;
    return saved;
}

void proc_TellGroupsUnknown(QAbstractButton *Button, const QString &What, const QStringList &Lost)
{
    // An empty list leaves an existing mark in place; it does not clear it.
    if (Lost.isEmpty())
        return;
    proc_MarkUnsaved(Button, true);
    proc_TellSaveUnknown(What, Lost.join(QStringLiteral(", ")));
}

void proc_MarkUnsaved(QAbstractButton *Button, bool Unsaved)
{
    if (!Button)
        return;
    static const QString kStar = QStringLiteral(" *");
    QString text = Button->text();
    // The old star comes off first, so marking "저장 *" again gives "저장 *" and not a second star.
    if (text.endsWith(kStar))
        text.chop(kStar.size());
    Button->setText(Unsaved ? text + kStar : text);
    Button->setAccessibleDescription(Unsaved ? QStringLiteral("저장 결과 미확인") : QString());
}

TRowsSave func_SaveRows(const QString &ReqNum, const QStringList &Fields, int Rows, int Cols,
                        QAbstractButton *Button, TServerReply &Reply, bool TellSaved, TSendOutcome *Outcome)
{
    const QString val = func_JoinVal(Fields);
    {
        // This block ends the busy state before a message box below can open.
        const ButtonBusy busy(Button);
        func_SendRecv(gTcpClient, ReqNum, QStringLiteral("CMM1"), val, QString::number(Rows), QString::number(Cols),
                      30000, Reply, nullptr, Outcome);
    }
    if (!Reply.valid) {
        // Logged before the outcome is checked, so a lost reply leaves its VAL text in the log
        // even when no box is shown here.
        proc_WriteLog(ReqNum + QLatin1Char(' ') + val + QStringLiteral(" ERR[NO RESULT]"));
        if (!Outcome || *Outcome != TSendOutcome::Lost)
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
