// The ready queue keeps a row's fields as fields: an order's fields of any
// text (the first byte is the character the rest is cut at, so that every
// other character, the queue's own separator included, can stand in a
// field) with the state its record had are stored and read back unchanged,
// field for field, and the row read back writes a board record.
#include <QStringList>
#include <cstdlib>

#include "FuzzKit.h"
#include "OrderFuzzKit.h"
#include "orders/OrderReactions.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzkit::init(argc, argv, true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = fuzzkit::bytes(data, size);
    if (input.isEmpty())
        return 0;
    QStringList fields = QString::fromUtf8(input.mid(1)).split(QChar(uchar(input.at(0))));
    const QString previous = fields.size() > TOrderRow::kFewestFields ? fields.takeLast() : QString();
    TOrderRow row;
    row.received = int(qMax<qsizetype>(fields.size(), TOrderRow::kFewestFields));
    fields.resize(qMax<qsizetype>(fields.size(), TOrderRow::kFields));
    row.f = fields;

    TOrderRow back;
    QString previousBack;
    if (!func_ReadReadyEntry(func_ReadyEntry(row, previous), back, previousBack))
        std::abort();
    if (back.received != row.received || back.f != row.f || previousBack != previous.trimmed())
        std::abort();

    GridModel &model = fuzzkit::orderModel();
    model.clearRecords();
    const int record = model.appendRecord();
    proc_WriteOrderRecord(model, record, back, func_ReadyDestText(back));
    fuzzkit::showRecord(model, record);
    return 0;
}
