#pragma once
// Look-ups in the global base-data lists shared by the screens and by the
// widget fillers (widgets/WidgetFillers.h).
#include <QString>
#include <algorithm>

#include "foundation/ugnl.h"

// Stores that both the code list and the records hold: an index below this
// is safe in either list (the array may be longer than its key list).
inline qsizetype func_StoreCount()
{
    return std::min(gslStCode.size(), gStList.size());
}

// Stores in key-list order.
template <typename F>
void forEachStore(F f)
{
    const qsizetype n = func_StoreCount();
    for (qsizetype i = 0; i < n; ++i)
        f(gStList.at(i));
}

// The branch's master store: its first store marked as master; nullptr when none.
const TST_LIST *func_FindMasterStore(const QString &BrCode);
// The branch BrCode in the branch list of the first head office that lists
// it (that head office in Hd when asked); nullptr when none does.
TBR_LIST *func_FindBranch(const QString &BrCode, THD_LIST **Hd = nullptr);
// Delivery type of the branch's master store; empty when it has none.
QString func_GetMasterDvryType(const QString &BrCode);

// Row height for a font size.
int func_GridRowHeight(int FontSize);
