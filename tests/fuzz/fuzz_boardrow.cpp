// An order row as the board and the control feed take it from a reply (the
// fields of any text, cut at the server's separator): read, written into a
// live and a past-board record and shown, with its destination texts, stamp
// and the print-job text of its receipt, whose parts come back as they went.
#include <QDateTime>
#include <cstdlib>

#include "FuzzKit.h"
#include "OrderFuzzKit.h"
#include "main/MainHosting.h"
#include "print/PRINT_INFOU.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzkit::init(argc, argv, true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(fuzzkit::bytes(data, size));
    (void)func_BadOrderRowName(text);
    TOrderRow row;
    if (!func_ReadOrderRow(text, row))
        return 0;
    GridModel &model = fuzzkit::orderModel();
    model.clearRecords();
    const QString dest = func_OrderDestText(row);
    (void)func_ReadyDestText(row);
    (void)func_RowStamp(row);
    int record = model.appendRecord();
    proc_WriteOrderRecord(model, record, row, dest);
    fuzzkit::showRecord(model, record);
    record = model.appendRecord();
    (void)proc_WriteOldOrderRecord(model, record, row, QDateTime(QDate(2026, 12, 12), QTime(10, 30)));
    fuzzkit::showRecord(model, record);

    const QStringList parts{row.at(0).trimmed(), dest, row.at(12).trimmed(), row.at(34).trimmed()};
    if (func_PrintOrderParts(func_PrintOrderText(parts.at(0), parts.at(1), parts.at(2), parts.at(3))) != parts)
        std::abort();
    return 0;
}
