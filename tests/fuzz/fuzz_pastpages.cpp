// The past-order board's pages: the input split into two replies whose row
// sets are read as the board reads them (a row of field text per value), each
// readable row written into a past-board record and shown, and the board's
// payment sums taken over the written records with the checked sums.
#include <QDateTime>
#include <QJsonArray>
#include <QJsonValue>
#include <array>

#include "FuzzKit.h"
#include "OrderFuzzKit.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl2.h"
#include "orders/BoardFeeds.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzkit::init(argc, argv, true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray first, second;
    fuzzkit::split(fuzzkit::bytes(data, size), first, second);
    const TReplyPages pages{func_ParseReply(first), func_ParseReply(second)};
    GridModel &model = fuzzkit::orderModel();
    model.clearRecords();
    const QDateTime now(QDate(2026, 12, 12), QTime(10, 30));
    std::array<qint64, 4> sums{};
    for (const TServerReply &page : pages) {
        if (!page.isSuccess())
            break;
        for (const QJsonValue &value : page.rows(1)) {
            TOrderRow row;
            if (!func_ReadOrderRow(func_JsonValueText(value), row))
                continue;
            const int record = model.appendRecord();
            (void)proc_WriteOldOrderRecord(model, record, row, now);
            fuzzkit::showRecord(model, record);
            const int kind = func_IntOr(row.at(20), 0) & 3;
            func_AddToSum(sums[kind], 1, model.value(record, OrdCol::PAY_AMT).toLongLong(),
                          QStringLiteral("FUZZ PAY_AMT"));
        }
    }
    return 0;
}
