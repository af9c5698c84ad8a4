/*
 * Finds stores, branches and head offices by code in the global lists. Returned pointers point
 * into those lists and last only until the list changes.
 */
#include "foundation/ufunc_fillers.h"

const TST_LIST *func_FindMasterStore(const QString &BrCode)
{
    const TST_LIST *master = nullptr;
    forEachStore([&](const TST_LIST &st) {
        // forEachStore can't stop early, so the null test keeps the first match.
        if (!master && st.BR_CODE == BrCode && st.BR_MASTER_YN == "Y")
            master = &st;
    });
    return master;
}

TBR_LIST *func_FindBranch(const QString &BrCode, THD_LIST **Hd)
{
    for (qsizetype h = 0; h < gslHdCode.size() && h < gHdList.size(); ++h) {
        THD_LIST &hd = gHdList[h];
        const qsizetype b = hd.SL_BRLIST.indexOf(BrCode);
        // The key list may be longer than BR_LIST; such a hit counts as not found here, and the
        // next head office is tried.
        if (b < 0 || b >= hd.BR_LIST.size())
            continue;
        if (Hd)
            *Hd = &hd;
        return &hd.BR_LIST[b];
    }
    return nullptr;
}

QString func_GetMasterDvryType(const QString &BrCode)
{
    const TST_LIST *master = func_FindMasterStore(BrCode);
    return master ? master->DVRY_TYPE_CD.str() : QString();
}

int func_GridRowHeight(int FontSize)
{
    switch (FontSize) {
    case 8:
        return 27;
    case 9:
        return 28;
    case 10:
        return 29;
    case 11:
        return 31;
    case 12:
        return 32;
    case 13:
        return 33;
    case 14:
        return 34;
    default:
        return 26;
    }
}
