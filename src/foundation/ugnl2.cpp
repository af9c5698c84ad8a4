/*
 * Turns the server's JSON replies into values the screens can read, sends a single saving request
 * and walks through paged lists. Parsing only decides whether the text is a JSON object; whether
 * the server agreed is judged later from OUT_CODE, so a valid reply can still be a refusal. Rows
 * are read either as objects with numbered columns or as texts joined by the separator. A page
 * walk goes in page order and stops at the first page that is unreadable or refused, when the rows
 * of the pages before it have already been handed over.
 */
#include "foundation/ugnl2.h"

#include <QJsonDocument>
#include <QtConcurrent/QtConcurrentRun>
#include <QVariant>

#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"

QString func_JsonValueText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double: {
        const double d = value.toDouble();
        // Whole numbers as integer digits, but only inside the 64-bit range:
        // casting anything beyond it is undefined. 2^63 itself is outside.
        constexpr double k2Pow63 = 9223372036854775808.0;
        // The round trip through qint64 finds whole numbers: 3.0 comes back as 3.0 and gives "3",
        // while 1.5 comes back as 1.0 and falls through. The range test has to stand first,
        // because && then skips the cast for values outside it.
        if (d >= -k2Pow63 && d < k2Pow63 && d == double(qint64(d)))
            return QString::number(qint64(d));
        return QVariant(d).toString(); // shortest form: 1.5, 1e+19
    }
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return QString();
    }
}

QJsonArray TServerReply::rows(int set) const
{
    // A missing member is an undefined value, and toArray() of that is an empty array, so callers
    // can loop over the rows without asking whether the set exists.
    return json.value(QStringLiteral("OUT_ROW") + QString::number(set)).toArray();
}

std::function<void(const QByteArray &replyJson)> gReplyParsed;

namespace {

// Touches no shared state, which is why it can run on a worker thread as well as directly. On a
// parse error, or when the top level is an array, the reply keeps valid = false and an empty
// object.
TServerReply parsedReply(const QByteArray &replyJson)
{
    TServerReply r;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(replyJson, &error);
    if (error.error == QJsonParseError::NoError && doc.isObject()) {
        r.valid = true;
        r.json = doc.object();
    }
    return r;
}

} // namespace

TServerReply func_ParseReply(const QByteArray &replyJson)
{
    if (gReplyParsed)
        gReplyParsed(replyJson);
    return parsedReply(replyJson);
}

QFuture<TServerReply> func_ParseReplyAside(const QByteArray &replyJson)
{
    // The hook runs here, on the calling thread, before the work is handed over, so a hook needs
    // no locking against the worker. QtConcurrent::run keeps its own copy of the bytes, so the
    // caller's array may go away.
    if (gReplyParsed)
        gReplyParsed(replyJson);
    return QtConcurrent::run(parsedReply, replyJson);
}

TServerReply func_ParseReply(const QString &replyText)
{
    return func_ParseReply(replyText.toUtf8());
}

namespace {

// The column names "C_0".."C_63", made once: a base-data load reads some ten
// columns of every one of thousands of rows.
QString columnName(int n)
{
    // A local static is initialised once even when several threads arrive together, and the list
    // is only read afterwards.
    static const QList<QString> names = [] {
        QList<QString> all;
        all.reserve(64);
        for (int i = 0; i < 64; ++i)
            all << QStringLiteral("C_") + QString::number(i);
        return all;
    }();
    // Numbers outside 0 to 63 are still valid: the name is put together on each call and has the
    // same form, so 70 gives "C_70".
    if (n >= 0 && n < names.size())
        return names.at(n);
    return QStringLiteral("C_") + QString::number(n);
}

} // namespace

QString func_RowCol(const QJsonValue &row, int n)
{
    return func_RowCol(row.toObject(), n);
}

QString func_RowCol(const QJsonObject &row, int n)
{
    return func_JsonValueText(row.value(columnName(n)));
}

QString func_RowColByName(const QJsonValue &row, const QString &name)
{
    return func_JsonValueText(row.toObject().value(name));
}

qsizetype func_ReplyRowCount(const TReplyPages &Pages, int Set)
{
    // A page without this row set adds 0.
    qsizetype rows = 0;
    for (const TServerReply &page : Pages)
        rows += page.rows(Set).size();
    return rows;
}

int func_RowColCount(const QJsonValue &row)
{
    // A row that is not an object counts as 0 columns.
    return int(row.toObject().size());
}

QStringList func_RowFields(const QJsonValue &row)
{
    return func_SplitUnescape(gsSep, func_JsonValueText(row));
}

// Result is set on each way out: "999" without a checked reply, the code with a separator on
// success, and the code with the server's message on a refusal. Callers can therefore tell the
// cases apart by the text before the first separator.
void func_CallProc(TcpClient *Client, const QString &ReqNum, const QString &CallType, const QString &SuccessText,
                   const QString &FailureText, const QString &Val, int Flag, QString &Result, TSendOutcome *Outcome)
{
    Q_UNUSED(Flag);
    Result.clear();
    const QString networkFailure = QStringLiteral("999") + gsSep + gLanText[43] + gsSep;
    TServerReply r;
    func_SendRecv(Client, ReqNum, CallType, Val, QString(), QString(), 30000, r, nullptr, Outcome);
    // The sender hands on only a checked reply, one with OUT_CODE.
    if (!r.valid) {
        proc_WriteLog(ReqNum + QStringLiteral(" ERR[NO RESULT]"));
        Result = networkFailure;
        return;
    }
    // A reply without OUT_MSG simply has nothing to say: its code still counts.
    const QString code = r.outCode();
    const QString msg = r.outMsg();
    if (code == QLatin1String("1")) {
        if (!SuccessText.isEmpty())
            func_ShowMsg(SuccessText, QStringLiteral("I"));
        if (!msg.trimmed().isEmpty())
            func_ShowMsg(msg, QStringLiteral("I"));
        Result = code + gsSep;
    } else {
        // FailureText only switches the box on or off: what is shown is the server's code and
        // message, not this text. The log line is written in both cases.
        if (!FailureText.isEmpty())
            func_ShowMsg(code + QLatin1Char('\n') + msg, QStringLiteral("I"));
        proc_WriteLog(ReqNum + QLatin1Char(' ') + func_LogVal(ReqNum, Val) + QLatin1Char(':') + msg);
        Result = code + gsSep + msg;
    }
}

QString func_CallProcMessage(const QString &Result)
{
    // Cuts the code off at the first separator and drops one separator at the end, so "999│text│"
    // gives "text". For "1│" nothing is left, and the general failure text is given instead.
    const qsizetype sep = Result.indexOf(gsSep);
    if (sep < 0)
        return Result;
    QString message = Result.mid(sep + gsSep.size());
    if (message.endsWith(gsSep))
        message.chop(gsSep.size());
    return message.trimmed().isEmpty() ? gLanText[0] : message;
}

QString func_OutcomeUnknownText(const QString &What, const QString &CheckFirst)
{
    return What + QStringLiteral(" 결과를 확인하지 못했습니다. ") + CheckFirst + QStringLiteral(" 다시 시도하세요.");
}

namespace {

// The list loaders' page walk over `count` pages, page(i) giving each one parsed.
using PageAt = std::function<TServerReply(qsizetype i)>;

// When given, read ends as the number of pages that passed, which is also the index of the page
// that stopped the walk. It is written only after a page passes, so the caller has to start it at
// 0.
bool readListPages(const QString &ReqNum, qsizetype count, const PageAt &page, const std::function<void()> &onStart,
                   const std::function<void(const TServerReply &)> &onPage, qsizetype *read = nullptr)
{
    if (count == 0) {
        proc_WriteLog(ReqNum + QStringLiteral(" ERR[NO RESULT]"));
        return false;
    }
    if (onStart)
        onStart();
    for (qsizetype i = 0; i < count; ++i) {
        const TServerReply r = page(i);
        if (!r.valid) {
            proc_WriteLog(ReqNum + QStringLiteral(" Exception Err ") + QStringLiteral("reply is not a JSON object"));
            return false;
        }
        if (!r.isSuccess()) {
            proc_WriteLog(ReqNum + QStringLiteral(" is Fail ") + r.outCode() + QLatin1Char(':') + r.outMsg());
            return false;
        }
        if (onPage)
            onPage(r);
        if (read)
            *read = i + 1;
    }
    return true;
}

bool readListPagesTelling(const QString &ReqNum, qsizetype count, const PageAt &page,
                          const std::function<void()> &onStart, const std::function<void(const TServerReply &)> &onPage)
{
    qsizetype read = 0;
    if (readListPages(ReqNum, count, page, onStart, onPage, &read))
        return true;
    // With no pages both numbers are 0 and no box appears. Otherwise read points at the page that
    // failed, which is fetched again for its message; a page that is not JSON has no message and
    // stays in the log only.
    if (read < count) {
        const TServerReply refused = page(read);
        if (refused.valid)
            func_ShowMsg(gLanText[0] + QStringLiteral("\r\n") + refused.outMsg(), QStringLiteral("I"));
    }
    return false;
}

// The returned function holds a reference to Pages, not a copy, so it must not outlive the list.
// Both callers use it up within their own call.
PageAt parsed(const TReplyPages &Pages)
{
    return [&Pages](qsizetype i) { return Pages.at(i); };
}

} // namespace

bool func_ReadListPages(const QString &ReqNum, const TReplyPages &Pages, const std::function<void()> &onStart,
                        const std::function<void(const TServerReply &)> &onPage)
{
    return readListPages(ReqNum, Pages.size(), parsed(Pages), onStart, onPage);
}

bool func_ReadListPagesTelling(const QString &ReqNum, const TReplyPages &Pages, const std::function<void()> &onStart,
                               const std::function<void(const TServerReply &)> &onPage)
{
    return readListPagesTelling(ReqNum, Pages.size(), parsed(Pages), onStart, onPage);
}

TReplyPages func_LoadListPages(const QString &ReqNum, const QString &Val)
{
    // Only an empty list is reported here. Pages with a refusal in them are returned as they are,
    // and the page walk finds it.
    const TReplyPages pages =
        func_SendRecvReplies(gTcpClient, ReqNum, QStringLiteral("ADM1"), Val, QStringLiteral("3000"), 30000);
    if (pages.isEmpty()) {
        proc_WriteLog(ReqNum + QStringLiteral(" ERR[NO RESULT]"));
        func_ShowMsg(gLanText[43], QStringLiteral("I"));
    }
    return pages;
}
