#pragma once
// What the files of the main window's base-data loads share: the paged
// request every load runs (MainLoads.cpp) and the readers of its rows.
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

#include "foundation/KeyList.h"
#include "foundation/ugnl2.h"

namespace mainloads_parts {

// A reply the load cannot read (not a row list, a row of the wrong form).
class ReplyFormatError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

enum class LoadEnd { NoReply, Completed, Failed, Exception };

// A field-text row split at the separator; anything else is unreadable.
QStringList fieldRow(const QJsonValue &row);

// A column-object row.
struct ColRow
{
    explicit ColRow(const QJsonValue &v)
    {
        if (!v.isObject())
            throw ReplyFormatError("a row is not a column object");
        row = v.toObject();
    }
    QString col(int n) const { return func_RowCol(row, n); }
    QJsonObject row;
};

// The owner (head office, store) of consecutive rows: looked up again only
// when a row names another one; a code not in the key list skips the row and
// makes the next row look again. Each page starts without an owner.
struct OwnerCursor
{
    // Index of Code in Keys (below Limit), -1 when the row has no owner.
    qsizetype find(const KeyList &Keys, const QString &Code, qsizetype Limit)
    {
        if (Code != current) {
            index = Keys.indexOf(Code);
            current = index < 0 ? QString() : Code;
        }
        return index < 0 || current.isEmpty() || index >= Limit ? -1 : index;
    }
    QString current;
    qsizetype index = -1;
};

// Sends one base-data request and reads its pages: onStart empties the
// targets once a page has arrived and is told the rows of all pages together
// (what the targets reserve), onPage gets each good page's rows.
using LoadStart = std::function<void(qsizetype rows)>;

LoadEnd runLoad(const QString &ReqNum, const QString &CallType, const QString &Val, const LoadStart &onStart,
                const std::function<void(const QJsonArray &)> &onPage);

// Page handlers that hand each row to RowFn: column objects, with an owner
// cursor that starts empty on every page, or field texts.
std::function<void(const QJsonArray &)> columnRows(void (*RowFn)(const ColRow &));
std::function<void(const QJsonArray &)> ownedColumnRows(void (*RowFn)(const ColRow &, OwnerCursor &));

// Empties a list for a load of `rows` rows with room for all of them, so
// that the rows never grow it. A reload keeps the room it already has: the
// same network comes again, and its memory is used again without being
// given back and asked for anew.
template <typename List>
void emptyFor(List &list, qsizetype rows)
{
    list.clear();
    list.reserve(rows);
}

// The parameter text of the logged-in user (kind, head office, branch,
// store) followed by trailingEmpty empty fields.
QString userVal(int trailingEmpty);
// A parameter text of `fields` empty fields.
QString emptyVal(int fields);

} // namespace mainloads_parts
