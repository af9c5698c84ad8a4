// The spreadsheet reader: any file must read or be refused without harm, and
// a sheet that reads keeps every cell inside its used range.
#include <cstdlib>

#include "FuzzKit.h"
#include "foundation/XlsxReader.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzkit::init(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const XlsxSheet sheet = func_ReadXlsxData(fuzzkit::bytes(data, size));
    if (!sheet.ok) {
        if (sheet.error.isEmpty() || !sheet.cells.isEmpty())
            std::abort();
        return 0;
    }
    for (auto it = sheet.cells.cbegin(); it != sheet.cells.cend(); ++it) {
        const int row = int(it.key() >> 16);
        const int column = int(it.key() & 0xffff);
        if (row < 1 || column < 1 || row > sheet.rowCount || column > sheet.columnCount)
            std::abort();
    }
    return 0;
}
