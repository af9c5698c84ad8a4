/*
 * Loads riders' limits and their history from the server and sends changes of a rider's state, all
 * over the shared TCP client. Both loads fetch their reply pages through loadPages and pass them
 * to func_ReadListPagesTelling, whose page callback turns rows into structs by fixed column index
 * and hands them to the caller one by one. The change goes through func_CallProc instead and is
 * judged by its result text.
 */
#include "foundation/WorkerLimits.h"

#include <cmath>

#include "foundation/Money.h"
#include "foundation/CallProcOutcome.h"
#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl2.h"

namespace {
const QString kListReq = QStringLiteral("CS07_34_V01");
const QString kHistoryReq = QStringLiteral("CS07_33_V01");
const QString kSetReq = QStringLiteral("CS07_35_V01");

// Fields are joined in the order given, so each caller must list them in the order its request
// takes.
TReplyPages loadPages(const QString &ReqNum, const QStringList &Fields)
{
    return func_SendRecvReplies(gTcpClient, ReqNum, QStringLiteral("ADM1"), func_JoinVal(Fields),
                                QStringLiteral("3000"), 30000);
}

// A count as the server writes it, rounded to a whole number; 0 for anything else.
qint64 countOf(const QString &Text, const QString &What)
{
    // The bounds keep the value well inside qint64, so the cast after rounding cannot overflow.
    // What names the rider and column in the text passed along.
    return qint64(std::llround(func_ServerDecimal(Text, -1e15, 1e15, 0, kListReq + QStringLiteral(" ") + What)));
}
} // namespace

bool func_LoadWorkerLimits(const QString &BrCode, const std::function<void()> &onStart,
                           const std::function<void(const TWorkerLimit &)> &onRow)
{
    const TReplyPages pages = loadPages(kListReq, {BrCode});
    return func_ReadListPagesTelling(kListReq, pages, onStart, [&](const TServerReply &page) {
        for (const QJsonValue &row : page.rows(1)) {
            TWorkerLimit w;
            w.WK_CODE = func_RowCol(row, 0);
            w.ST_CODE = func_RowCol(row, 1);
            w.RSTR_STATUS = func_RowCol(row, 2);
            w.WARN_CNT = countOf(func_RowCol(row, 3), w.WK_CODE + QStringLiteral(" WARN_CNT"));
            w.RSTR_CNT = countOf(func_RowCol(row, 4), w.WK_CODE + QStringLiteral(" RSTR_CNT"));
            // Column 5 is not read, so the indexes jump from 4 to 6.
            w.DVRY_TYPE_NAME = func_RowCol(row, 6);
            w.WK_NAME = func_RowCol(row, 7);
            w.ST_NAME = func_RowCol(row, 8);
            onRow(w);
        }
    });
}

bool func_LoadWorkerLimitHistory(const QString &StCode, const QString &WkCode, const std::function<void()> &onStart,
                                 const std::function<void(const TWorkerLimitLog &)> &onRow,
                                 const std::function<void(const TWorkerLimitRider &)> &onRider)
{
    // The rider goes before the store here, the reverse of this function's own parameters.
    const TReplyPages pages = loadPages(kHistoryReq, {WkCode, StCode});
    return func_ReadListPagesTelling(kHistoryReq, pages, onStart, [&](const TServerReply &page) {
        // Calling an empty std::function throws, so the optional callback is tested before the
        // heading rows are walked.
        if (onRider)
            for (const QJsonValue &row : page.rows(1))
                onRider(TWorkerLimitRider{func_RowCol(row, 2), func_RowCol(row, 6), func_RowCol(row, 7),
                                          func_RowCol(row, 8), func_RowCol(row, 9)});
        // Values fill the struct in its declared order, which puts column 0, the LOG_NO, last. All
        // fields are strings, so reordering them in the struct would misplace values without a
        // compile error.
        for (const QJsonValue &row : page.rows(2))
            onRow(TWorkerLimitLog{func_RowCol(row, 1), func_RowCol(row, 2), func_RowCol(row, 5), func_RowCol(row, 6),
                                  func_RowCol(row, 0)});
    });
}

bool func_SetWorkerRestriction(const QString &StCode, const QString &WkCode, const QString &State,
                               const QString &Memo, TSendOutcome *Outcome)
{
    // Set before the early return, so a caller that passes no store or rider still reads NotSent.
    if (Outcome)
        *Outcome = TSendOutcome::NotSent;
    if (StCode.isEmpty() || WkCode.isEmpty())
        return false;
    QString result;
    // A local copy is needed because Outcome may be null while the failure message below depends
    // on the outcome.
    TSendOutcome outcome = TSendOutcome::NotSent;
    func_CallProc(gTcpClient, kSetReq, QStringLiteral("ADM1"), gLanText[1], gLanText[0],
                  func_JoinVal({gUserInfo.ID, WkCode, StCode, State, Memo}), 1, result, &outcome);
    if (Outcome)
        *Outcome = outcome;
    // Only this exact text, "1" followed by the separator, counts as saved.
    if (result == QStringLiteral("1") + gsSep)
        return true;
    func_TellCallProcNoAnswer(outcome, QStringLiteral("배송원 제재 변경"), QStringLiteral("다시 읽은 상태를 확인한 뒤"));
    return false;
}
