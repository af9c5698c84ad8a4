#pragma once
// Reading the service server's replies: one JSON object with OUT_CODE,
// OUT_MSG, OUT_VAL and up to three row sets, and func_CallProc, the send,
// check and report of a single saving request.
#include <QFuture>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TcpClient;
enum class TSendOutcome;

// A member or column as text: strings as they are, whole numbers inside the
// 64-bit range as decimal digits, other numbers in their shortest form ("1.5",
// "1e+19"), null (and a missing member) as the empty text, booleans "True"/"False".
QString func_JsonValueText(const QJsonValue &value);

// One parsed reply.
struct TServerReply
{
    bool valid = false; // the text was a JSON object
    QJsonObject json;

    bool has(const QString &key) const { return json.contains(key); }
    QString text(const QString &key) const { return func_JsonValueText(json.value(key)); }
    QString outCode() const { return text(QStringLiteral("OUT_CODE")); }
    QString outMsg() const { return text(QStringLiteral("OUT_MSG")); }
    QString outVal() const { return text(QStringLiteral("OUT_VAL")); }
    bool isSuccess() const { return valid && outCode() == QLatin1String("1"); }
    // OUT_ROW1, OUT_ROW2 or OUT_ROW3; empty when absent.
    QJsonArray rows(int set = 1) const;
    bool operator==(const TServerReply &) const = default;
};

// The pages of a paged reply, each parsed.
using TReplyPages = QList<TServerReply>;

// Reply JSON as UTF-8 bytes: the one parse of every reply (the senders'
// frame checks included), or as text.
TServerReply func_ParseReply(const QByteArray &replyJson);
TServerReply func_ParseReply(const QString &replyText);
// The same parse on a worker thread (the count of parses is still taken here).
QFuture<TServerReply> func_ParseReplyAside(const QByteArray &replyJson);
// Called with the JSON of every reply parse when set (tests count them).
extern std::function<void(const QByteArray &replyJson)> gReplyParsed;

// Column-object rows: column "C_<n>" (or any name) as text, empty when missing.
QString func_RowCol(const QJsonValue &row, int n);
QString func_RowCol(const QJsonObject &row, int n);
QString func_RowColByName(const QJsonValue &row, const QString &name);
// Number of columns of a column-object row.
int func_RowColCount(const QJsonValue &row);
// Field-text rows: the row's fields (func_SplitUnescape at the separator); a
// row ending with the separator gives a last empty field.
QStringList func_RowFields(const QJsonValue &row);

// Sends one request (30 s, no ITEM_CNT/COL_CNT), checks OUT_CODE, shows and
// logs the outcome, and gives "1│", "<code>│<message>" or "999│<network text>│".
// Flag has no effect; callers pass 1 or 0. A failure's log line carries Val,
// or "(hidden)" for a request whose VAL is secret. Outcome (when given) gets
// what became of the request: a lost reply gives "999│…│" too, but the server
// may have acted on it.
void func_CallProc(TcpClient *Client, const QString &ReqNum, const QString &CallType, const QString &SuccessText,
                   const QString &FailureText, const QString &Val, int Flag, QString &Result,
                   TSendOutcome *Outcome = nullptr);
// What a box tells of a result text of func_CallProc that is not done: the
// reply's message (or the network text of "999") without its code and
// separators; "실패했습니다." when the reply said nothing. A text without
// separators is given as it is.
QString func_CallProcMessage(const QString &Result);
// The text for a saving request whose reply was lost after it went out: the
// server may have acted on it, so it is never told as failed. What names the
// action ("출금"), CheckFirst where the user sees whether it happened, before
// he tries again ("잔액을 확인한 뒤").
QString func_OutcomeUnknownText(const QString &What, const QString &CheckFirst);

// The rows of every page together (OUT_ROW1, 2 or 3): what a list loader
// reserves before it reads them.
qsizetype func_ReplyRowCount(const TReplyPages &Pages, int Set = 1);

// The list loaders' reading of pages: no page logs ReqNum + " ERR[NO RESULT]"
// and gives false without calling anything; otherwise onStart runs once (the
// loader empties its lists), then onPage for every page in order until a page
// fails: ReqNum + " is Fail " + code + ":" + message; a page that is not JSON
// logs ReqNum + " Exception Err " + the reason. Gives whether every page was read.
bool func_ReadListPages(const QString &ReqNum, const TReplyPages &Pages, const std::function<void()> &onStart,
                        const std::function<void(const TServerReply &)> &onPage);
// As func_ReadListPages, and a refused page is also told to the user:
// gLanText[0] + "\r\n" + its OUT_MSG ("I").
bool func_ReadListPagesTelling(const QString &ReqNum, const TReplyPages &Pages, const std::function<void()> &onStart,
                               const std::function<void(const TServerReply &)> &onPage);
// A back-office list request (ADM1, 3000 rows a page) on the shared connection;
// no reply logs ReqNum + " ERR[NO RESULT]", tells gLanText[43] and gives no page.
TReplyPages func_LoadListPages(const QString &ReqNum, const QString &Val);
