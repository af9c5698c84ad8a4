// The shared page loop of the main window's base-data loads: one paged
// request, its pages read in turn into the lists. The loads themselves live
// beside it: common codes (MainLoads_Codes.cpp), head offices, branches and
// stores (MainLoads_Stores.cpp), configuration codes (MainLoads_Config.cpp)
// and the telephone lists (MainLoads_Phones.cpp).
#include "main/MainLoads.h"
#include "main/MainLoads_Parts.h"

#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl_func.h"

using namespace mainloads_parts;

namespace {

const QString kPageCount = QStringLiteral("3000");
constexpr int kReadTimeoutMs = 30000;

QJsonArray rowsOf(const TServerReply &page)
{
    const QJsonValue rows = page.json.value(QStringLiteral("OUT_ROW1"));
    if (rows.isUndefined() || rows.isNull())
        return {};
    if (!rows.isArray())
        throw ReplyFormatError("OUT_ROW1 is not a list");
    return rows.toArray();
}

} // namespace

namespace mainloads_parts {

QStringList fieldRow(const QJsonValue &row)
{
    if (!row.isString())
        throw ReplyFormatError("a row is not a text");
    return func_RowFields(row);
}

LoadEnd runLoad(const QString &ReqNum, const QString &CallType, const QString &Val, const LoadStart &onStart,
                const std::function<void(const QJsonArray &)> &onPage)
{
    const TReplyPages pages = func_SendRecvReplies(gTcpClient, ReqNum, CallType, Val, kPageCount, kReadTimeoutMs);
    int read = 0;
    try {
        const auto start = [&] {
            if (onStart)
                onStart(func_ReplyRowCount(pages));
        };
        const bool all = func_ReadListPages(ReqNum, pages, start, [&](const TServerReply &page) {
            onPage(rowsOf(page));
            ++read;
        });
        if (all)
            return LoadEnd::Completed;
        if (pages.isEmpty())
            return LoadEnd::NoReply;
        // The page loop logs a page that is not JSON as an exception, a bad
        // code as a failure; which one stopped it decides what runs after.
        return pages.at(read).valid ? LoadEnd::Failed : LoadEnd::Exception;
    } catch (const std::exception &e) {
        proc_WriteLog(ReqNum + QStringLiteral(" Exception Err ") + QString::fromUtf8(e.what()));
        return LoadEnd::Exception;
    }
}

std::function<void(const QJsonArray &)> columnRows(void (*RowFn)(const ColRow &))
{
    return [RowFn](const QJsonArray &rows) {
        for (const QJsonValue &row : rows)
            RowFn(ColRow(row));
    };
}

std::function<void(const QJsonArray &)> ownedColumnRows(void (*RowFn)(const ColRow &, OwnerCursor &))
{
    return [RowFn](const QJsonArray &rows) {
        OwnerCursor owner;
        for (const QJsonValue &row : rows)
            RowFn(ColRow(row), owner);
    };
}

QString userVal(int trailingEmpty)
{
    return func_JoinVal({gUserInfo.USER_TYPE_CD, gUserInfo.HD, gUserInfo.BR, gUserInfo.ST}) + gsSep.repeated(trailingEmpty);
}

QString emptyVal(int fields)
{
    return gsSep.repeated(fields);
}

} // namespace mainloads_parts
