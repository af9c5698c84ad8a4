// The main window's organisation loads: head offices, branches, the
// stores' delivery types, the stores, their goods groups (with the print
// groups) and the share groups, and the side panels' store trees around them.
#include "main/MainLoads.h"
#include "main/MainLoads_Parts.h"

#include <QDate>

#include "foundation/Clock.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl_func.h"
#include "main/MainU.h"
#include "widgets/ImageCombo.h"

using namespace mainloads_parts;

// Delivery types in ascending order, each once. The delivery type rows and the store rows both add
// to it through addSortedOnce, and finishStoreLoad takes the managed type out before the groups
// are built from it.
QStringList gsl_Out_DVRY;
TStoreTreeHooks gStoreTreeHooks;

namespace {

bool isBranchOrHeadUser()
{
    const QString k = func_UserKind();
    return k == QLatin1String("7") || k == QLatin1String("5");
}

// Adds Code to the sorted list once.
void addSortedOnce(QStringList &list, const QString &code)
{
    // The binary search relies on the list being sorted already, and inserting at the found place
    // keeps it so. With "A" and "C" in the list, "B" goes in at position 1 while "C" is found and
    // changes nothing.
    const auto it = std::lower_bound(list.begin(), list.end(), code);
    if (it == list.end() || *it != code)
        list.insert(it, code);
}

void lockTrees(bool lock)
{
    // The hook may be unset, in which case there is nothing to lock.
    if (gStoreTreeHooks.lockBackTrees)
        gStoreTreeHooks.lockBackTrees(lock);
}

// Locks the back store trees for the lifetime of a load.
struct TreeLock
{
    TreeLock() { lockTrees(true); }
    ~TreeLock() { unlock(); }
    void unlock()
    {
        // The flag makes the release happen once, whether unlock is called early, as the store
        // load does, or left to the destructor.
        if (locked) {
            locked = false;
            lockTrees(false);
        }
    }
    bool locked = true;
};

QString *chkStNo()
{
    // Null as long as there is no main window, so every user of the ticked store text has to test
    // it.
    return FRM_MAIN ? &FRM_MAIN->GS_CHK_STNO : nullptr;
}

// Tells the boards when a load leaves other stores ticked than it found.
class StoreSelectionWatch
{
public:
    StoreSelectionWatch() : m_before(current()) {}
    ~StoreSelectionWatch()
    {
        // Compares the texts as they are, so the same stores in another order count as a change
        // too.
        if (current() != m_before && gStoreTreeHooks.storeSelectionChanged)
            gStoreTreeHooks.storeSelectionChanged();
    }

private:
    static QString current()
    {
        const QString *chk = chkStNo();
        return chk ? *chk : QString();
    }
    QString m_before;
};

// ---- rows into records ---------------------------------------------------------------

void hdRow(const ColRow &r)
{
    // Skips head offices with status "0" and codes already taken from an earlier row.
    if (r.col(4) == QLatin1String("0") || gslHdCode.contains(r.col(0)))
        return;
    // The code goes in first, and its position then picks the record, so both lists agree by
    // position. The page handler has made one record per row beforehand. If the second of three
    // rows is skipped, the third fills record 1 and record 2 stays blank at the end.
    gslHdCode.append(r.col(0));
    THD_LIST &h = gHdList[gslHdCode.size() - 1];
    h.HD_CODE = r.col(0);
    h.HD_Name = r.col(1);
    h.HD_Tel = r.col(2);
    h.CASH_HD = r.col(3);
    h.DATA_STATUS = r.col(4);
    h.CYBANK_TYPE_CD = r.col(5);
    h.CYBANK_ACCOUNT = r.col(6);
    h.CYBANK_TYPE_NAME = r.col(7);
    h.SL_BRLIST = QStringList();
}

void brRow(const ColRow &r, OwnerCursor &owner)
{
    if (r.col(4) == QLatin1String("0"))
        return;
    // Column 9 names the head office, whose position in gslHdCode is also its position in gHdList.
    // Branches of a head office that was not loaded are dropped.
    const qsizetype hdIndex = owner.find(gslHdCode, r.col(9), gHdList.size());
    if (hdIndex < 0)
        return;
    THD_LIST &h = gHdList[hdIndex];
    TBR_LIST b;
    b.BR_CODE = r.col(0);
    b.BR_Name = r.col(1);
    b.BR_Tel = r.col(2);
    b.CASH_BR = r.col(3);
    b.DATA_STATUS = r.col(4);
    b.DVRY_TYPE_CD = r.col(5);
    b.CYBANK_TYPE_CD = r.col(6);
    b.CYBANK_ACCOUNT = r.col(7);
    b.CYBANK_TYPE_NAME = r.col(8);
    b.HD_CODE = r.col(9);
    b.MNG_YN = "N";
    // The code list and the branch records grow together, so a position in one fits the other.
    h.SL_BRLIST.append(r.col(0));
    h.BR_LIST.append(std::move(b));
    // Branches that have a delivery type of their own are also collected here, each code once.
    if (!r.col(5).isEmpty())
        gslDvryBrCode.appendOnce(r.col(0));
}

void dvryListRow(const ColRow &r)
{
    TDVRY_LIST d;
    d.ST_CODE = r.col(0);
    d.DVRY_TYPE_CD = r.col(1);
    d.DT_NAME = r.col(2);
    d.MNG_BR_CODE = r.col(3);
    d.MNG_1_FEE = func_IntOr(r.col(4), 0);
    d.MNG_2_FEE = func_IntOr(r.col(5), 0);
    d.EX_YN = r.col(6);
    d.EX_CHARGE = func_IntOr(r.col(7), 0);
    d.EX_S_TIME = r.col(8);
    d.EX_E_TIME = r.col(9);
    d.BR_TEL = r.col(10);
    gDvryList.append(std::move(d));
    // Makes the type available to the delivery groups even if no store row names it.
    addSortedOnce(gsl_Out_DVRY, r.col(1));
}

// What every store row looks up, indexed once per store load: the lists do
// not change while its rows are read.
struct StoreLookups
{
    StoreLookups()
    {
        // Added in list order without skipping any, so a position found in dvryStores can be used
        // directly in gDvryList.
        for (const TDVRY_LIST &d : std::as_const(gDvryList))
            dvryStores.append(d.ST_CODE);
        if (!gslHdCode.isEmpty())
            ownBranches = gHdList.value(0).SL_BRLIST;
    }
    KeyList dvryStores;  // ST_CODE of each gDvryList entry, same position
    KeyList ownBranches; // branches of the first head office
    QDate today = Clock::today(); // one day for the whole load
};

// Turns one store row into the next record of gStList and updates what depends on it: the delivery
// types, the user's own store, the sharing mark and the ticked stores. The page handler must have
// resized gStList first, and the lookups must match the lists they were built from.
void storeRow(const QStringList &f, const StoreLookups &lookups)
{
    // Leaves before anything is appended, so a skipped store takes up no position in gslStCode.
    if (f.value(6) == QLatin1String("0"))
        return;
    gslStCode.append(f.value(0));
    // A fresh entry: the page made it, and no row before wrote to it.
    TST_LIST &s = gStList[gslStCode.size() - 1];
    // Each store's group list opens with a group numbered "0"; groupRow appends the loaded groups
    // behind it.
    TST_GOODS_GROUP_LIST all;
    all.GRP_NO = "0";
    s.GOODS_GRP_LST.append(std::move(all));

    s.ST_CODE = f.value(0);
    s.ST_NAME = f.value(1);
    s.ST_TEL = f.value(2);
    s.CASH_ST = f.value(3);
    s.MULTI_TYPE = f.value(4);
    s.MASTER_ST_CODE = f.value(5);
    s.DATA_STAUS = f.value(6);
    s.ST_LAT_Y = f.value(7);
    s.ST_LNG_X = f.value(8);
    s.READY_TIME = f.value(9);
    s.DVRY_TYPE_CD = f.value(10);
    s.DVRY_MIN_PRICE_1 = f.value(11);
    s.DVRY_MIN_SRV_1 = f.value(12);
    s.DVRY_MIN_PRICE_2 = f.value(13);
    s.DVRY_MIN_SRV_2 = f.value(14);
    s.ST_APP_NAME = f.value(15);
    s.BR_MASTER_YN = f.value(16);
    s.VBANK_CODE = f.value(17);
    s.VBANK = f.value(18);
    s.TEL_TYPE_CD = f.value(19);
    s.DVRY_LOCK_TIME = func_IntOr(f.value(20), 0);
    s.VBANK_NAME = f.value(21);
    s.CHARGE_POS_YN = f.value(22);
    s.CHARGE_DAY_POS = func_ChargeDayPos(f.value(23), lookups.today);
    s.CHARGE_S_DAY_POS = f.value(24);
    s.CHARGE_POS_ST = f.value(25);
    s.ORD_WORK_TIME = f.value(26);
    s.ORD_WORK_DAY = f.value(27);
    s.HD_CODE = f.value(28);
    s.BR_CODE = f.value(29);
    s.AUTO_READY_YN = f.value(30);
    s.ADDR1 = f.value(31);
    s.ADDR2 = f.value(32);
    s.ADDR3 = f.value(33);
    s.SHOP_TYPE = f.value(34);
    s.DVRY_BR_TEL = f.value(35);
    // The 37th field may be absent. The member then keeps its initial value instead of being
    // assigned.
    if (f.size() > 36)
        s.WK_GOODS_PAY_TYPE = f.value(36);

    addSortedOnce(gsl_Out_DVRY, s.DVRY_TYPE_CD);

    // For a user of kind "5" the master store supplies the user's store code and delivery type.
    // The coordinates are taken only while the user has none, so a position set earlier is not
    // overwritten.
    if (func_UserKind() == QLatin1String("5") && s.BR_MASTER_YN == "Y") {
        gUserInfo.BR_ST_CODE = s.ST_CODE.str();
        gUserInfo.ST_DVRY_TYPE_CD = s.DVRY_TYPE_CD.str();
        if (gUserInfo.ST_LNG_X.isEmpty()) {
            gUserInfo.ST_LNG_X = s.ST_LNG_X.str();
            gUserInfo.ST_LAT_Y = s.ST_LAT_Y.str();
        }
    }
    // For these two user kinds a store counts as shared, "Y", when its branch is not one of the
    // first head office's branches. For all other users it is "N".
    if (isBranchOrHeadUser()) {
        const bool own = lookups.ownBranches.contains(s.BR_CODE.str());
        s.ST_SHAREYN = own ? "N" : "Y";
    } else {
        s.ST_SHAREYN = "N";
    }

    // All delivery rows of this store, by position. The copies leave out the store code and the
    // branch telephone number.
    const QList<qsizetype> dvryRows = lookups.dvryStores.positions(s.ST_CODE);
    s.DVRY_OUT_LIST.reserve(dvryRows.size());
    for (const qsizetype p : dvryRows) {
        const TDVRY_LIST &d = gDvryList.at(p);
        TDVRY_LIST copy;
        copy.DVRY_TYPE_CD = d.DVRY_TYPE_CD;
        copy.DT_NAME = d.DT_NAME;
        copy.MNG_BR_CODE = d.MNG_BR_CODE;
        copy.MNG_1_FEE = d.MNG_1_FEE;
        copy.MNG_2_FEE = d.MNG_2_FEE;
        copy.EX_YN = d.EX_YN;
        copy.EX_CHARGE = d.EX_CHARGE;
        copy.EX_S_TIME = d.EX_S_TIME;
        copy.EX_E_TIME = d.EX_E_TIME;
        s.DVRY_OUT_LIST.append(std::move(copy));
    }

    // A status that is not a number is treated as 1, so such a store is ticked as well. Statuses
    // 1, 2, 3 and 9 are ticked, others are not.
    const int status = func_IntOr(s.DATA_STAUS, 1);
    if (status == 1 || status == 2 || status == 3 || status == 9) {
        // Every code is preceded by a comma, the first one included: two stores S1 and S2 give
        // ",S1,S2".
        if (QString *chk = chkStNo())
            *chk += QLatin1Char(',') + s.ST_CODE;
    }
}

// What the store load settles after its pages: the managed delivery type,
// the delivery groups and the user's bank name.
void finishStoreLoad()
{
    // A managed type that is already set is kept. Otherwise a user of kind "7" or "5" gets the
    // type of the first branch of the first head office, provided both were loaded.
    if (gUserInfo.MNG_DVRY_TYPE_CD.isEmpty() && isBranchOrHeadUser() && !gslHdCode.isEmpty()
        && !gHdList.value(0).BR_LIST.isEmpty())
        gUserInfo.MNG_DVRY_TYPE_CD = gHdList.at(0).BR_LIST.at(0).DVRY_TYPE_CD.str();
    const QString managed = gUserInfo.MNG_DVRY_TYPE_CD;
    // The managed type becomes the first delivery group in the next call, so it must leave the
    // list here or it would appear twice.
    gsl_Out_DVRY.removeAll(managed);
    proc_RebuildDvryGrpInfo(managed);
    // Looks the name up in the bank combo, so the common codes have to be loaded before the
    // stores.
    gUserInfo.VBank_Name = gCodeCombos().CCB_BK->descriptionOf(gUserInfo.VBank_Code);
}

void groupRow(const ColRow &r, OwnerCursor &owner)
{
    if (r.col(3) == QLatin1String("0"))
        return;
    // The store load must have run before, since the position in gslStCode selects the record in
    // gStList. Groups of stores that were skipped there find no owner and are dropped.
    const qsizetype stIndex = owner.find(gslStCode, r.col(0), gStList.size());
    if (stIndex < 0)
        return;
    TST_LIST &s = gStList[stIndex];
    TST_GOODS_GROUP_LIST g;
    g.ST_CODE = r.col(0);
    g.GRP_NO = r.col(1);
    g.GRP_NAME = r.col(2);
    g.DATA_STATUS = r.col(3);
    g.GRP_USE_TYPE = r.col(4);
    s.GOODS_GRP_LST.append(std::move(g));
    // storeRow puts its "0" group only into GOODS_GRP_LST, so number 0 in this list belongs to
    // entry 1 of that one.
    s.SL_GROUP_NO.append(r.col(1));
    // Groups of use type "5" are listed a second time as print groups, whichever store they belong
    // to.
    if (r.col(4) == QLatin1String("5")) {
        TGrpPrint p;
        p.sCode = r.col(1);
        p.sName = r.col(2);
        gGrpPrint.append(std::move(p));
    }
}

void shareRow(const ColRow &r)
{
    // Rows of any other share type are ignored.
    if (r.col(0) != QLatin1String("S"))
        return;
    TSHARE_GROUP g;
    g.SHARE_TYPE = r.col(0);
    g.DVRY_TYPE_CD = r.col(1);
    g.SH_DVRY_TYPE_CD = r.col(2);
    g.SHARE_TIME = func_IntOr(r.col(3), 10);
    gShareGroup.append(std::move(g));
}

} // namespace

QString func_ChargeDayPos(const QString &Field, const QDate &Today)
{
    // Builds a date in Today's month from a day field. "32" stands for the month's last day, and a
    // single digit gets a leading zero. With a Today in February 2024, "32" gives 2024-02-29, "5"
    // gives 2024-02-05 and "17" gives 2024-02-17.
    QString result;
    if (Field == QLatin1String("32"))
        result = QDate(Today.year(), Today.month(), Today.daysInMonth()).toString(QStringLiteral("yyyy-MM-dd"));
    else if (Field.size() == 1)
        result = Today.toString(QStringLiteral("yyyy-MM-")) + QLatin1Char('0') + Field;
    else
        result = Today.toString(QStringLiteral("yyyy-MM-")) + Field;
    return Str<10>(result);
}

void proc_RebuildDvryGrpInfo(const QString &ManagedType)
{
    // Copied before the list is cleared, so the first group keeps its other settings and only its
    // type changes. An empty list gives a default record. With managed type "B" and "A" and "C" in
    // gsl_Out_DVRY the result is B, A, C.
    TDVRY_GRP_INFO first = gDvryGrpInfo.value(0);
    first.DVRY_TYPE_CD = ManagedType;
    gDvryGrpInfo.clear();
    gDvryGrpInfo.append(first);
    for (const QString &type : std::as_const(gsl_Out_DVRY)) {
        TDVRY_GRP_INFO g;
        g.DVRY_TYPE_CD = type;
        gDvryGrpInfo.append(g);
    }
}

// ---- the loads -------------------------------------------------------------------------

void proc_Load_HdList()
{
    // Declared before the lock and therefore destroyed after it, so the trees are unlocked again
    // by the time the boards hear of a changed selection.
    const StoreSelectionWatch selection;
    TreeLock lock;
    runLoad(QStringLiteral("CS00_02_V01"), QStringLiteral("ADM1"), userVal(1),
            [](qsizetype) {
                gHdList.clear();
                gslHdCode.clear();
                if (gStoreTreeHooks.prepareForHeadOffices)
                    gStoreTreeHooks.prepareForHeadOffices();
            },
            [](const QJsonArray &rows) {
                if (QString *chk = chkStNo())
                    chk->clear();
                // Grows by the rows of this page on top of the earlier pages, because hdRow writes
                // into records that already exist.
                gHdList.resize(gHdList.size() + rows.size());
                for (const QJsonValue &row : rows)
                    hdRow(ColRow(row));
            });
}

// Needs the head offices first: the branches are appended to their records, and it is
// proc_Load_HdList that starts those records afresh.
void proc_Load_BrList()
{
    runLoad(QStringLiteral("CS00_03_V01"), QStringLiteral("ADM1"), userVal(1), [](qsizetype) { gslDvryBrCode.clear(); },
            ownedColumnRows(brRow));
}

// Has to run before the store load, which copies these rows into the stores.
void proc_Load_DvryList()
{
    runLoad(QStringLiteral("CS00_08_V01"), QStringLiteral("ADM1"), userVal(2),
            [](qsizetype rows) {
                emptyFor(gDvryList, rows);
            },
            columnRows(dvryListRow));
}

void proc_Load_StList()
{
    const StoreSelectionWatch selection;
    TreeLock lock;
    // Taken before the request, so head offices, branches and delivery types must already be
    // loaded; what arrives later is not seen by this load.
    const StoreLookups lookups;
    const LoadEnd end = runLoad(QStringLiteral("CS00_04_V02"), QStringLiteral("ADM3"), userVal(1),
                                [](qsizetype rows) {
                                    emptyFor(gStList, rows);
                                    emptyFor(gslStCode, rows);
                                    if (QString *chk = chkStNo())
                                        chk->clear();
                                    // Emptied so that a reload without a master store does not
                                    // leave the previous one behind.
                                    gUserInfo.BR_ST_CODE.clear();
                                    gUserInfo.ST_DVRY_TYPE_CD.clear();
                                },
                                [&lookups](const QJsonArray &rows) {
                                    gStList.resize(gStList.size() + rows.size());
                                    for (const QJsonValue &row : rows)
                                        storeRow(fieldRow(row), lookups);
                                });
    // Released before the steps below, so the groups are rebuilt and the refilter hook runs with
    // the trees unlocked.
    lock.unlock();
    // After NoReply neither branch runs, since nothing was emptied and the earlier stores still
    // stand.
    if (end == LoadEnd::Completed || end == LoadEnd::Failed)
        finishStoreLoad();
    else if (end == LoadEnd::Exception && gStoreTreeHooks.refilterAfterStoreFailure)
        gStoreTreeHooks.refilterAfterStoreFailure();
}

// Run it after the store load, which gives every store a fresh group list; this load only appends
// to those and empties the print groups alone.
void proc_Load_GrpPrint()
{
    runLoad(QStringLiteral("CS00_05_V01"), QStringLiteral("ADM1"), userVal(1), [](qsizetype) { gGrpPrint.clear(); },
            ownedColumnRows(groupRow));
}

void proc_Load_ShareGroup()
{
    // The managed delivery type is sent as an extra field. finishStoreLoad may be what sets it, so
    // the stores should be loaded before this.
    runLoad(QStringLiteral("CS00_09_V01"), QStringLiteral("ADM1"), userVal(1) + gUserInfo.MNG_DVRY_TYPE_CD + gsSep,
            [](qsizetype) { gShareGroup.clear(); },
            columnRows(shareRow));
}
