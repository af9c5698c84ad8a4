// The store and rider telephone lists a call's number is looked up in.
#include "main/MainLoads.h"
#include "main/MainLoads_Parts.h"

#include "foundation/ufunc.h"
#include "foundation/ugnl.h"

using namespace mainloads_parts;

namespace {

// The two telephone lists share their load; only the request and the record differ.
template <typename Record>
void loadTelList(const QString &ReqNum, QList<Record> &records, KeyList &numbers,
                 const std::function<Record(const QStringList &, const QString &)> &make)
{
    runLoad(ReqNum, QStringLiteral("ADM3"), userVal(0),
            [&](qsizetype rows) {
                // Both lists empty together: a position in the number list
                // must always name the record at the same position.
                emptyFor(records, rows);
                emptyFor(numbers, rows);
            },
            [&](const QJsonArray &rows) {
                for (const QJsonValue &row : rows) {
                    const QStringList f = fieldRow(row);
                    const QString number = func_RemoveDash(f.value(1));
                    numbers.append(number);
                    records.append(make(f, number));
                }
            });
}

} // namespace

void proc_Load_StTel()
{
    loadTelList<TST_TEL_LIST>(QStringLiteral("CS00_14_V01"), gStTelList, gslStTel,
                              [](const QStringList &f, const QString &number) {
                                  TST_TEL_LIST t;
                                  t.ST_CODE = f.value(0);
                                  t.ST_TEL = number;
                                  t.ACT_TYPE = "1";
                                  t.ST_Idx = int(gslStCode.indexOf(f.value(0)));
                                  return t;
                              });
}

void proc_Load_WkTel()
{
    loadTelList<TWK_TEL_LIST>(QStringLiteral("CS00_15_V01"), gWkTelList, gslWkTel,
                              [](const QStringList &f, const QString &number) {
                                  TWK_TEL_LIST t;
                                  t.WK_CODE = f.value(0);
                                  t.WK_TEL = number;
                                  t.HD_CODE = f.value(2);
                                  t.BR_CODE = f.value(3);
                                  return t;
                              });
}
