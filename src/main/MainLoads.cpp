#include "main/MainLoads.h"

#include <QAction>
#include <QColor>
#include <QDate>
#include <QIcon>
#include <QJsonArray>
#include <QJsonObject>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <stdexcept>

#include "foundation/Clock.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl2.h"
#include "foundation/ugnl_func.h"
#include "main/MainLogin.h"
#include "main/MainU.h"
#include "widgets/GridModel.h"
#include "widgets/ImageCombo.h"

QStringList gsl_Out_DVRY;
TStoreTreeHooks gStoreTreeHooks;

namespace {

// ---- the shared page loop ------------------------------------------------------------

// A reply the load cannot read (not a row list, a row of the wrong form).
class ReplyFormatError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

enum class LoadEnd { NoReply, Completed, Failed, Exception };

const QString kPageCount = QStringLiteral("3000");
constexpr int kReadTimeoutMs = 30000;

QJsonArray rowsOf(const TServerReply &page)
{
    const QJsonValue rows = page.json.value(QStringLiteral("OUT_ROW1"));
    if (rows.isUndefined() || rows.isNull())
        return {};
    if (!rows.isArray())
        throw ReplyFormatError("OUT_ROW1 is not a list");
    return rows.toArray();
}

// A field-text row split at the separator; anything else is unreadable.
QStringList fieldRow(const QJsonValue &row)
{
    if (!row.isString())
        throw ReplyFormatError("a row is not a text");
    return func_RowFields(row);
}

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
                const std::function<void(const QJsonArray &)> &onPage)
{
    const TReplyPages pages = func_SendRecvReplies(gTcpClient, ReqNum, CallType, Val, kPageCount, kReadTimeoutMs);
    int read = 0;
    try {
        const auto start = [&] {
            if (onStart)
                onStart(func_ReplyRowCount(pages));
        };
        const bool all = func_ReadListPages(ReqNum, pages, start, [&](const TServerReply &page) {
            onPage(rowsOf(page));
            ++read;
        });
        if (all)
            return LoadEnd::Completed;
        if (pages.isEmpty())
            return LoadEnd::NoReply;
        // The page loop logs a page that is not JSON as an exception, a bad
        // code as a failure; which one stopped it decides what runs after.
        return pages.at(read).valid ? LoadEnd::Failed : LoadEnd::Exception;
    } catch (const std::exception &e) {
        proc_WriteLog(ReqNum + QStringLiteral(" Exception Err ") + QString::fromUtf8(e.what()));
        return LoadEnd::Exception;
    }
}

// Page handlers that hand each row to RowFn: column objects, with an owner
// cursor that starts empty on every page, or field texts.
std::function<void(const QJsonArray &)> columnRows(void (*RowFn)(const ColRow &))
{
    return [RowFn](const QJsonArray &rows) {
        for (const QJsonValue &row : rows)
            RowFn(ColRow(row));
    };
}

std::function<void(const QJsonArray &)> ownedColumnRows(void (*RowFn)(const ColRow &, OwnerCursor &))
{
    return [RowFn](const QJsonArray &rows) {
        OwnerCursor owner;
        for (const QJsonValue &row : rows)
            RowFn(ColRow(row), owner);
    };
}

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

QString userVal(int trailingEmpty)
{
    return func_JoinVal({gUserInfo.USER_TYPE_CD, gUserInfo.HD, gUserInfo.BR, gUserInfo.ST}) + gsSep.repeated(trailingEmpty);
}

QString emptyVal(int fields)
{
    return gsSep.repeated(fields);
}

bool isBranchOrHeadUser()
{
    const QString k = func_UserKind();
    return k == QLatin1String("7") || k == QLatin1String("5");
}

// Adds Code to the sorted list once.
void addSortedOnce(QStringList &list, const QString &code)
{
    const auto it = std::lower_bound(list.begin(), list.end(), code);
    if (it == list.end() || *it != code)
        list.insert(it, code);
}

void lockTrees(bool lock)
{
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
        if (locked) {
            locked = false;
            lockTrees(false);
        }
    }
    bool locked = true;
};

QString *chkStNo()
{
    return FRM_MAIN ? &FRM_MAIN->GS_CHK_STNO : nullptr;
}

// Tells the boards when a load leaves other stores ticked than it found.
class StoreSelectionWatch
{
public:
    StoreSelectionWatch() : m_before(current()) {}
    ~StoreSelectionWatch()
    {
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

// ---- the code combos ---------------------------------------------------------------

struct OrderState
{
    QString value;
    QString description;
    int image;
};

// The order states the state combo always holds; the common codes only add to them.
const QList<OrderState> &orderStates()
{
    static const QList<OrderState> states = {
        {QStringLiteral("1001"), QStringLiteral("접수"), 0},
        {QStringLiteral("2001"), QStringLiteral("요청"), 1},
        {QStringLiteral("3001"), QStringLiteral("배차"), 2},
        {QStringLiteral("3003"), QStringLiteral("출발"), 3},
        {QStringLiteral("4001"), QStringLiteral("완료"), 4},
        {QStringLiteral("4002"), QStringLiteral("취소"), 5},
        {QStringLiteral("4003"), QStringLiteral("문의"), 6},
        {QStringLiteral("1002"), QStringLiteral("대기"), 7},
        {QStringLiteral("3005"), QStringLiteral("상품완료"), 8},
        {QStringLiteral("1007"), QStringLiteral("대기"), 7},
        {QStringLiteral("2002"), QStringLiteral("요청"), 1},
        {QStringLiteral("1003"), QStringLiteral("대기해제"), -1},
        {QStringLiteral("1004"), QStringLiteral("예약"), -1},
        {QStringLiteral("1005"), QStringLiteral("예약해제"), -1},
        {QStringLiteral("1006"), QStringLiteral("재접수"), -1},
        {QStringLiteral("3002"), QStringLiteral("배차취소"), -1},
        {QStringLiteral("3004"), QStringLiteral("출발취소"), -1},
        {QStringLiteral("4004"), QStringLiteral("주문거절"), -1},
        {QStringLiteral("5001"), QStringLiteral("주문수정"), -1},
        {QStringLiteral("3005"), QStringLiteral("상품완료"), -1},
        {QStringLiteral("0"), QStringLiteral("상품완료취소"), -1},
    };
    return states;
}

constexpr int kImageIndexRole = Qt::UserRole + 7;

// The nine order-state pictures: a dot in the state's colour.
QIcon orderStateIcon(int index)
{
    static const QColor colours[] = {QColor(0x2e, 0x7d, 0x32), QColor(0xf9, 0xa8, 0x25), QColor(0x15, 0x65, 0xc0),
                                     QColor(0x6a, 0x1b, 0x9a), QColor(0x60, 0x60, 0x60), QColor(0xc6, 0x28, 0x28),
                                     QColor(0x00, 0x83, 0x8f), QColor(0x8d, 0x6e, 0x63), QColor(0x2e, 0x3b, 0x4e)};
    QPixmap pm(12, 12);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colours[index]);
    p.setPen(Qt::NoPen);
    p.drawEllipse(1, 1, 10, 10);
    return QIcon(pm);
}

void addStateItem(ImageCombo *combo, const QString &value, const QString &description, int image)
{
    combo->addItem(value, description);
    const int i = combo->count() - 1;
    combo->setItemData(i, image, kImageIndexRole);
    if (image >= 0)
        combo->setItemIcon(i, orderStateIcon(image));
}

TMainCodeCombos *g_combos = nullptr;

QList<ImageCombo *> allCombos(const TMainCodeCombos &c)
{
    return {c.CCB_O8, c.CCB_O3,  c.CCB_O7, c.CCB_O1, c.CCB_O2,  c.CCB_O4, c.CCB_O4_1,
            c.CCB_WA, c.CCB_MT, c.CCB_BK, c.CCB_UT, c.CCB_VAN, c.CCB_CID};
}

// ---- code columns and cancel menus ------------------------------------------------

struct CodeColumn
{
    const char *form;
    const char *column;
    ImageCombo *TMainCodeCombos::*source;
};

const CodeColumn kCodeColumns[] = {
    {"FRM_ORD", "CTV_MAIN_DRVY_TYPE_CD", &TMainCodeCombos::CCB_O8},
    {"FRM_ORD", "CTV_MAIN_ST_DVRY_TYPE_CD", &TMainCodeCombos::CCB_O8},
    {"FRM_ORD", "CTV_MAIN_CTH_DVRY_TYPE_CD", &TMainCodeCombos::CCB_O8},
    {"FRM_ORD", "CTV_MAIN_COMP_DVRY_TYPE_CD", &TMainCodeCombos::CCB_O8},
    {"FRM_ORD", "CTV_MAIN_COMP_ST_DVRY_TYPE_CD", &TMainCodeCombos::CCB_O8},
    {"FRM_ORD", "CTV_MAIN_COMP_CTH_DVRY_TYPE_CD", &TMainCodeCombos::CCB_O8},
    {"FRM_ORD_OLD", "CTV_MAIN_ST_DVRY_TYPE_CD", &TMainCodeCombos::CCB_O8},
    {"FRM_ORD_OLD", "CTV_MAIN_CTH_DVRY_TYPE_CD", &TMainCodeCombos::CCB_O8},
    {"FRM_ORD", "CTV_MAIN_ORD_PATH_CD", &TMainCodeCombos::CCB_O3},
    {"FRM_ORD", "CTV_MAIN_COMP_ORD_PATH_CD", &TMainCodeCombos::CCB_O3},
    {"FRM_ORD", "CTV_MAIN_TYPE_CD", &TMainCodeCombos::CCB_O1},
    {"FRM_ORD", "CTV_MAIN_COMP_TYPE_CD", &TMainCodeCombos::CCB_O1},
    {"FRM_ORD", "CTV_MAIN_VAN_TYPE_CD", &TMainCodeCombos::CCB_VAN},
    {"FRM_ORD", "CTV_MAIN_COMP_VAN_TYPE_CD", &TMainCodeCombos::CCB_VAN},
    {"FRM_MAIN", "CTV_DVRY_VIEWColumn9", &TMainCodeCombos::CCB_WA},
    {"FRM_MAIN", "CTV_MESSAGEColumn5", &TMainCodeCombos::CCB_MT},
};

struct RegisteredModel
{
    QString form;
    QPointer<GridModel> model;
};
QList<RegisteredModel> g_codeModels;

struct RegisteredMenu
{
    QPointer<QMenu> menu;
    std::function<void(QAction *)> onClick;
};
RegisteredMenu g_cancelMenus[3];

const char *kTagProperty = "Tag";
const char *kHintProperty = "Hint";

void rebuildCancelMenu(TCancelMenu which, const QList<ImageCombo::Item> &reasons)
{
    RegisteredMenu &reg = g_cancelMenus[int(which)];
    if (!reg.menu)
        return;
    reg.menu->clear();
    for (const ImageCombo::Item &reason : reasons) {
        // Items belong to their menu, so emptying the menu frees them.
        auto *item = new QAction(reason.second, reg.menu);
        if (which == TCancelMenu::OrderStatusCancel)
            proc_SetMenuItemTag(item, 4002, reason.first);
        else
            proc_SetMenuItemTag(item, func_CancelReasonTag(reason.first));
        const auto onClick = reg.onClick;
        QObject::connect(item, &QAction::triggered, item, [item, onClick] {
            if (onClick)
                onClick(item);
        });
        reg.menu->addAction(item);
    }
}

// ---- rows into records ---------------------------------------------------------------


void comCodeRow(const QStringList &f)
{
    TCOM_CODE_LIST c;
    c.SY_CODE = f.value(0);
    c.SY_NAME = f.value(1);
    c.DT_CODE = f.value(2);
    c.DT_NAME = f.value(3);
    c.MOD_DATE = f.value(4);
    c.VIEW_ORDER = f.value(5);
    c.PARENT_SY_CODE = f.value(6);
    c.PARENT_DT_CODE = f.value(7);
    c.DT_VALUE = f.value(8);
    c.DATA_STATUS = f.value(9);
    c.DT_VALUE2 = f.value(10);
    gComCodeList.append(c);

    TMainCodeCombos &cc = gCodeCombos();
    const QString sy = c.SY_CODE;
    const bool active = c.DATA_STATUS == "1";
    const auto add = [&](ImageCombo *combo) { combo->addItem(c.DT_CODE, c.DT_NAME); };
    if (sy == QLatin1String("O8")) {
        if (active)
            add(cc.CCB_O8);
    } else if (sy == QLatin1String("O3")) {
        if (active)
            add(cc.CCB_O3);
    } else if (sy == QLatin1String("O7")) {
        add(cc.CCB_O7);
    } else if (sy == QLatin1String("O1")) {
        add(cc.CCB_O1);
    } else if (sy == QLatin1String("O2")) {
        // Known states keep their fixed item; only unknown ones are added.
        const bool known = cc.CCB_O2->setValue(c.DT_CODE);
        if (!known || cc.CCB_O2->description().trimmed().isEmpty())
            addStateItem(cc.CCB_O2, c.DT_CODE, c.DT_NAME, -1);
    } else if (sy == QLatin1String("O4")) {
        if (active) {
            add(cc.CCB_O4);
            if (c.DT_VALUE == QLatin1String("1"))
                add(cc.CCB_O4_1);
        }
    } else if (sy == QLatin1String("WA")) {
        add(cc.CCB_WA);
    } else if (sy == QLatin1String("MT")) {
        add(cc.CCB_MT);
    } else if (sy == QLatin1String("CT")) {
        add(cc.CCB_BK);
    } else if (sy == QLatin1String("UT")) {
        add(cc.CCB_UT);
    } else if (sy == QLatin1String("VT")) {
        add(cc.CCB_VAN);
    }
}

void hdRow(const ColRow &r)
{
    if (r.col(4) == QLatin1String("0") || gslHdCode.contains(r.col(0)))
        return;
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
    h.SL_BRLIST.append(r.col(0));
    h.BR_LIST.append(std::move(b));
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
    addSortedOnce(gsl_Out_DVRY, r.col(1));
}

// What every store row looks up, indexed once per store load: the lists do
// not change while its rows are read.
struct StoreLookups
{
    StoreLookups()
    {
        for (const TDVRY_LIST &d : std::as_const(gDvryList))
            dvryStores.append(d.ST_CODE);
        if (!gslHdCode.isEmpty())
            ownBranches = gHdList.value(0).SL_BRLIST;
    }
    KeyList dvryStores;  // ST_CODE of each gDvryList entry, same position
    KeyList ownBranches; // branches of the first head office
    QDate today = Clock::today(); // one day for the whole load
};

void storeRow(const QStringList &f, const StoreLookups &lookups)
{
    if (f.value(6) == QLatin1String("0"))
        return;
    gslStCode.append(f.value(0));
    // A fresh entry: the page made it, and no row before wrote to it.
    TST_LIST &s = gStList[gslStCode.size() - 1];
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
    if (f.size() > 36)
        s.WK_GOODS_PAY_TYPE = f.value(36);

    addSortedOnce(gsl_Out_DVRY, s.DVRY_TYPE_CD);

    if (func_UserKind() == QLatin1String("5") && s.BR_MASTER_YN == "Y") {
        gUserInfo.BR_ST_CODE = s.ST_CODE.str();
        gUserInfo.ST_DVRY_TYPE_CD = s.DVRY_TYPE_CD.str();
        if (gUserInfo.ST_LNG_X.isEmpty()) {
            gUserInfo.ST_LNG_X = s.ST_LNG_X.str();
            gUserInfo.ST_LAT_Y = s.ST_LAT_Y.str();
        }
    }
    if (isBranchOrHeadUser()) {
        const bool own = lookups.ownBranches.contains(s.BR_CODE.str());
        s.ST_SHAREYN = own ? "N" : "Y";
    } else {
        s.ST_SHAREYN = "N";
    }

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

    const int status = func_IntOr(s.DATA_STAUS, 1);
    if (status == 1 || status == 2 || status == 3 || status == 9) {
        if (QString *chk = chkStNo())
            *chk += QLatin1Char(',') + s.ST_CODE;
    }
}

// What the store load settles after its pages: the managed delivery type,
// the delivery groups and the user's bank name.
void finishStoreLoad()
{
    if (gUserInfo.MNG_DVRY_TYPE_CD.isEmpty() && isBranchOrHeadUser() && !gslHdCode.isEmpty()
        && !gHdList.value(0).BR_LIST.isEmpty())
        gUserInfo.MNG_DVRY_TYPE_CD = gHdList.at(0).BR_LIST.at(0).DVRY_TYPE_CD.str();
    const QString managed = gUserInfo.MNG_DVRY_TYPE_CD;
    gsl_Out_DVRY.removeAll(managed);
    proc_RebuildDvryGrpInfo(managed);
    gUserInfo.VBank_Name = gCodeCombos().CCB_BK->descriptionOf(gUserInfo.VBank_Code);
}

void groupRow(const ColRow &r, OwnerCursor &owner)
{
    if (r.col(3) == QLatin1String("0"))
        return;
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
    s.SL_GROUP_NO.append(r.col(1));
    if (r.col(4) == QLatin1String("5")) {
        TGrpPrint p;
        p.sCode = r.col(1);
        p.sName = r.col(2);
        gGrpPrint.append(std::move(p));
    }
}

void shareRow(const ColRow &r)
{
    if (r.col(0) != QLatin1String("S"))
        return;
    TSHARE_GROUP g;
    g.SHARE_TYPE = r.col(0);
    g.DVRY_TYPE_CD = r.col(1);
    g.SH_DVRY_TYPE_CD = r.col(2);
    g.SHARE_TIME = func_IntOr(r.col(3), 10);
    gShareGroup.append(std::move(g));
}

QString *pageAddressFor(const QString &name)
{
    const bool kuv = gsProgramCode == QLatin1String(kKuvProgramCode);
    if (name == QLatin1String(kuv ? "ADMIN_PAGE_KUV" : "ADMIN_PAGE"))
        return &gsUrlAdminPage;
    if (name == QLatin1String(kuv ? "WORK_ATTEND_KUV" : "WORK_ATTEND"))
        return &gsUrlWorkAttend;
    static const QList<QPair<QString, QString *>> plain = {
        {QStringLiteral("ADDR_MAP"), &gsUrlAddrMap},
        {QStringLiteral("ADDR_WK_VIEW"), &gsUrlAddrWkView},
        {QStringLiteral("STORE_AROUND_DELIVERY"), &gsUrlStoreAroundDelivery},
        {QStringLiteral("WORK_CONTROL"), &gsUrlWorkControl},
        {QStringLiteral("MAIN_HOME"), &gsUrlMainHome},
        {QStringLiteral("POLYGON_VIEW"), &gsUrlPolygonView},
        {QStringLiteral("POLYGON_DRAW"), &gsUrlPolygonDraw},
        {QStringLiteral("ADDR_SEARCH2"), &gsUrlGisXY},
        {QStringLiteral("ADDR_WORD_ADD"), &gsUrlAddrWordAdd},
        {QStringLiteral("IMAGE_FILE_DEL"), &gsUrlImageFileDel},
        {QStringLiteral("IMAGE_FILE_UP"), &gsUrlImageFileUp},
        {QStringLiteral("IMAGE_FILE_DOWN"), &gsUrlImageFileDown},
    };
    for (const auto &p : plain)
        if (p.first == name)
            return p.second;
    return nullptr;
}

void configRow(const ColRow &r)
{
    TCONFIG_CODE_LIST c;
    c.CFG_TYPE = r.col(0);
    c.CFG_NAME = r.col(1);
    c.CFG_VALUE = r.col(2);
    c.REF_CODE = r.col(3);
    c.MOD_DATE = r.col(4);
    c.DATA_STATUS = r.col(5);
    gConfigCodeList.append(c);
    gUserInfo.MAP_GUBUN = "1";

    // Addresses are taken whole from the row: the record's value field is
    // narrower than a real page address.
    const QString type = r.col(0);
    const QString address = r.col(2);
    if (type == QLatin1String("CID")) {
        gCodeCombos().CCB_CID->addItem(address, c.CFG_NAME);
    } else if (type == QLatin1String("CAURL")) {
        if (QString *target = pageAddressFor(c.CFG_NAME))
            *target = address;
    } else if (type == QLatin1String("CALOG")) {
        gsUrlLogUpload = address;
    }
}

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

// ---- code combos ---------------------------------------------------------------------

TMainCodeCombos &gCodeCombos()
{
    if (!g_combos) {
        g_combos = new TMainCodeCombos;
        TMainCodeCombos &c = *g_combos;
        const QList<QPair<ImageCombo **, const char *>> made = {
            {&c.CCB_O8, "CCB_O8"}, {&c.CCB_O3, "CCB_O3"},     {&c.CCB_O7, "CCB_O7"}, {&c.CCB_O1, "CCB_O1"},
            {&c.CCB_O2, "CCB_O2"}, {&c.CCB_O4, "CCB_O4"},     {&c.CCB_O4_1, "CCB_O4_1"},
            {&c.CCB_WA, "CCB_WA"}, {&c.CCB_MT, "CCB_MT"},     {&c.CCB_BK, "CCB_BK"}, {&c.CCB_UT, "CCB_UT"},
            {&c.CCB_VAN, "CCB_VAN"}, {&c.CCB_CID, "CCB_CID"},
        };
        for (const auto &m : made) {
            *m.first = new ImageCombo;
            (*m.first)->setObjectName(QString::fromLatin1(m.second));
            (*m.first)->hide();
        }
        for (const OrderState &s : orderStates())
            addStateItem(c.CCB_O2, s.value, s.description, s.image);
    }
    return *g_combos;
}

void proc_FreeCodeCombos()
{
    if (!g_combos)
        return;
    for (ImageCombo *c : allCombos(*g_combos))
        delete c;
    delete g_combos;
    g_combos = nullptr;
}

int func_CodeComboImageIndex(const ImageCombo *Combo, int Index)
{
    const QVariant v = Combo->itemData(Index, kImageIndexRole);
    return v.isValid() ? v.toInt() : -1;
}

void proc_RegisterCodeColumns(const QString &FormName, GridModel *Model)
{
    g_codeModels.append({FormName, Model});
}

void proc_CopyCodeColumns()
{
    g_codeModels.removeIf([](const RegisteredModel &m) { return m.model.isNull(); });
    TMainCodeCombos &cc = gCodeCombos();
    for (const RegisteredModel &m : std::as_const(g_codeModels)) {
        for (const CodeColumn &c : kCodeColumns) {
            if (m.form != QLatin1String(c.form))
                continue;
            const int column = m.model->columnIndex(QString::fromLatin1(c.column));
            if (column >= 0)
                m.model->setColumnItems(column, (cc.*c.source)->items());
        }
    }
}

void proc_RegisterCancelMenu(TCancelMenu Which, QMenu *Menu, std::function<void(QAction *)> OnClick)
{
    g_cancelMenus[int(Which)] = {Menu, std::move(OnClick)};
}

void proc_BuildCancelMenus()
{
    const QList<ImageCombo::Item> reasons = gCodeCombos().CCB_O4->items();
    for (TCancelMenu m : {TCancelMenu::OrderPopup, TCancelMenu::OrderStatusCancel, TCancelMenu::ModifyPopup})
        rebuildCancelMenu(m, reasons);
}

int func_MenuItemTag(const QAction *Item)
{
    return Item ? Item->property(kTagProperty).toInt() : 0;
}

QString func_MenuItemHint(const QAction *Item)
{
    return Item ? Item->property(kHintProperty).toString() : QString();
}

void proc_SetMenuItemTag(QAction *Item, int Tag, const QString &Hint)
{
    Item->setProperty(kTagProperty, Tag);
    Item->setProperty(kHintProperty, Hint);
}

int func_CancelReasonTag(const QString &Code)
{
    return func_IntOr(Code, 1001);
}

QString func_ChargeDayPos(const QString &Field, const QDate &Today)
{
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

void proc_Load_ComCode()
{
    TMainCodeCombos &cc = gCodeCombos();
    const LoadEnd end = runLoad(QStringLiteral("CS00_01_V01"), QStringLiteral("ADM3"), emptyVal(5),
                                [&](qsizetype rows) {
                                    emptyFor(gComCodeList, rows);
                                    for (ImageCombo *c : allCombos(cc))
                                        if (c != cc.CCB_O2 && c != cc.CCB_CID)
                                            c->clearItems();
                                },
                                [](const QJsonArray &rows) {
                                    for (const QJsonValue &row : rows)
                                        comCodeRow(fieldRow(row));
                                });
    if (end != LoadEnd::Completed && end != LoadEnd::Failed)
        return;
    proc_CopyCodeColumns();
    proc_BuildCancelMenus();
}

void proc_Load_HdList()
{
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
                gHdList.resize(gHdList.size() + rows.size());
                for (const QJsonValue &row : rows)
                    hdRow(ColRow(row));
            });
}

void proc_Load_BrList()
{
    runLoad(QStringLiteral("CS00_03_V01"), QStringLiteral("ADM1"), userVal(1), [](qsizetype) { gslDvryBrCode.clear(); },
            ownedColumnRows(brRow));
}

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
    const StoreLookups lookups;
    const LoadEnd end = runLoad(QStringLiteral("CS00_04_V02"), QStringLiteral("ADM3"), userVal(1),
                                [](qsizetype rows) {
                                    emptyFor(gStList, rows);
                                    emptyFor(gslStCode, rows);
                                    if (QString *chk = chkStNo())
                                        chk->clear();
                                    gUserInfo.BR_ST_CODE.clear();
                                    gUserInfo.ST_DVRY_TYPE_CD.clear();
                                },
                                [&lookups](const QJsonArray &rows) {
                                    gStList.resize(gStList.size() + rows.size());
                                    for (const QJsonValue &row : rows)
                                        storeRow(fieldRow(row), lookups);
                                });
    lock.unlock();
    if (end == LoadEnd::Completed || end == LoadEnd::Failed)
        finishStoreLoad();
    else if (end == LoadEnd::Exception && gStoreTreeHooks.refilterAfterStoreFailure)
        gStoreTreeHooks.refilterAfterStoreFailure();
}

void proc_Load_GrpPrint()
{
    runLoad(QStringLiteral("CS00_05_V01"), QStringLiteral("ADM1"), userVal(1), [](qsizetype) { gGrpPrint.clear(); },
            ownedColumnRows(groupRow));
}

void proc_Load_ShareGroup()
{
    runLoad(QStringLiteral("CS00_09_V01"), QStringLiteral("ADM1"), userVal(1) + gUserInfo.MNG_DVRY_TYPE_CD + gsSep,
            [](qsizetype) { gShareGroup.clear(); },
            columnRows(shareRow));
}

void proc_Load_ConfigCode()
{
    const QString val = gsSep + gsSep + QStringLiteral("1") + gsSep + gsSep;
    runLoad(QStringLiteral("CS00_10_V01"), QStringLiteral("ADM1"), val,
            [](qsizetype) {
                gConfigCodeList.clear();
                gCodeCombos().CCB_CID->clearItems();
            },
            columnRows(configRow));
}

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
