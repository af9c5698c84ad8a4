// The address service's answers (the search and lookup posts to /gis/xy):
// the reply read, and each row kept or dropped around a store, completed
// with its province, listed and measured from the store as the address
// screens do.
#include "FuzzKit.h"
#include "foundation/ufunc_system.h"
#include "intake/IntakeAddress.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzkit::init(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const TAddrSearchReply reply = func_ReadAddrSearchReply(QString::fromUtf8(fuzzkit::bytes(data, size)));
    (void)reply.ok();
    for (const TMSG_ADDR &row : reply.rows) {
        (void)func_SearchRowKept(row, QStringLiteral("127.0276"), QStringLiteral("37.4979"), 3000);
        TMSG_ADDR completed = row;
        (void)func_CompleteProvince(completed);
        (void)func_SearchResultText(completed);
        (void)func_SearchPlaceText(completed);
        (void)func_PlaceName(completed);
        (void)func_AddrPopDistanceText(
            func_GetDistance(QStringLiteral("127.0276"), QStringLiteral("37.4979"), row.ADDR_LAT_X, row.ADDR_LAT_Y));
    }
    return 0;
}
