/*
 * Merges server rows about riders and their orders into a TWorkFeed and lets a control screen
 * redraw what changed. func_ApplyFeedPages hands each page to a callback; proc_MergeWorkRow takes
 * in one rider, proc_SetWkCtlOrder one order. Both keep running counts by taking off the former
 * state and adding the new one, and note changes in the feed's lists, which wait for
 * proc_RedrawWorkScreen. An order counts only on a rider already listed, so riders have to be
 * merged before their orders. The status line is built separately, from a group's own figures.
 */
#include "orders/BoardFeeds.h"

#include <QScopeGuard>
#include <stdexcept>

#include "foundation/Money.h"
#include "foundation/OrderCodes.h"
#include "foundation/ufunc.h"
#include "foundation/ufunc_system.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl2.h"
#include "foundation/ugnl_func.h"

TWorkScreenHooks gWorkControlScreen;
TWorkScreenHooks gWorkControlScreenO;

bool func_UserFeedsControl()
{
    return gUserInfo.BR_DVRY_YN.str() == QLatin1String("Y") || func_UserKind() == QLatin1String("7");
}

// A page that fails to apply does not stop the later ones. If the second of three pages fails, all
// three still reach ApplyPage, Stamp holds the first page's value and the result is false, so
// check the result before using Stamp. With no page at all Stamp is left untouched.
bool func_ApplyFeedPages(const QString &ReqNum, const TReplyPages &Pages,
                         const std::function<bool(const TServerReply &Page)> &ApplyPage, QString &Stamp)
{
    bool first = true;
    bool applied = true;
    const bool read = func_ReadListPages(ReqNum, Pages, {}, [&](const TServerReply &page) {
        if (first)
            Stamp = page.outVal();
        first = false;
        if (!ApplyPage(page))
            applied = false;
    });
    return read && applied;
}

// ---- riders ---------------------------------------------------------------------------------

namespace {

// Fields of a rider row of the riders feed.
namespace RiderField {
// The values are column positions in the server's row; position 8 is not read. The enum is
// unscoped so that its names pass as plain int to col().
enum : int {
    Code = 0,
    HeadOfficeCode = 1,
    BranchCode = 2,
    StoreCode = 3,
    Attendance = 4, // WK_ATTEND_CD
    DataStatus = 5, // 0 (or not a number): the row is left out
    Cash = 6,
    CashDeposit = 7,
    Latitude = 9,
    Longitude = 10,
    Name = 11,
    BusinessNo = 12,
    AuthTel = 13,
    Tel = 14,
    Shares = 15, // SHARE_YN
    NoShareTime = 16,
    OnceAssignCount = 17, // ONCE_CTH_CNT
    GradeCount = 18,
    GradeSum = 19,
    FindRange = 20,
    FindDeliveryDistance = 21,
};
} // namespace RiderField

// A status without a counter of its own arrives as nullptr and is counted nowhere.
void addTo(int *counter, int d)
{
    if (counter)
        *counter += d;
}

bool validCoordinate(const QString &c)
{
    return !c.isEmpty() && c != QLatin1String("0");
}

// The position history moves on by one: the previous coordinates become the
// first earlier ones.
void shiftPositions(TWORK_INFO &w, const QString &prevLatY, const QString &prevLanX)
{
    // The second earlier position must be filled before the first is overwritten. With B1 at 37.1
    // and a previous 37.2, B2 becomes 37.1 and B1 37.2.
    w.WK_LAT_Y_B2 = w.WK_LAT_Y_B1.str();
    w.WK_LAN_X_B2 = w.WK_LAN_X_B1.str();
    w.WK_LAT_Y_B1 = prevLatY;
    w.WK_LAN_X_B1 = prevLanX;
}

} // namespace

// WkCode and WorkInfo are parallel: a rider's index in one is his index in the other, so both grow
// together here.
void proc_MergeWorkRow(TWorkFeed &Feed, const QJsonValue &Row)
{
    if (!Row.isObject())
        throw std::runtime_error("rider row is not a column object");
    const auto col = [&Row](int n) { return func_RowCol(Row, n); };
    // Nothing has been noted yet, so a rider already listed keeps his values and counts when his
    // row is left out.
    if (func_IntOr(col(RiderField::DataStatus), 0) == 0)
        return;
    const QString code = col(RiderField::Code);
    Feed.WkReadInfo.appendOnce(code);
    qsizetype index = Feed.WkCode.indexOf(code);
    const bool isNew = index < 0;
    if (isNew) {
        TWORK_INFO w;
        w.WK_MAP_MARK = "N";
        w.WK_MAP_MARK_BEF = "N";
        w.WK_ATTEND_WORK_WAIT = 1;
        w.WK_CNT_MSG = w.WK_CNT_MSG_ALL = w.WK_CNT_MSG_SEL = QStringLiteral("배:0,출:0");
        w.WK_BR_MASTER_YN = "N";
        // The store is looked up only when the rider is first listed; later rows change ST_CODE
        // but not ST_NAME or WK_BR_MASTER_YN.
        const qsizetype store = gslStCode.indexOf(col(RiderField::StoreCode));
        if (store >= 0 && store < gStList.size()) {
            w.ST_NAME = gStList.at(store).ST_NAME;
            w.WK_BR_MASTER_YN = gStList.at(store).BR_MASTER_YN.str();
        }
        Feed.WorkInfo.append(w);
        Feed.WkCode.append(code);
        index = Feed.WorkInfo.size() - 1;
    }
    // The reference is taken after the append, because growing the list can move its elements.
    TWORK_INFO &w = Feed.WorkInfo[index];
    QString prevStatus, prevAttend, prevLanX, prevLatY;
    if (!isNew) {
        prevStatus = w.DATA_STATUS.str();
        prevAttend = w.WK_ATTEND_CD.str();
        prevLanX = w.WK_LAN_X.str();
        prevLatY = w.WK_LAT_Y.str();
    }

    w.WK_CODE = code;
    w.HD_CODE = col(RiderField::HeadOfficeCode);
    w.BR_CODE = col(RiderField::BranchCode);
    w.ST_CODE = col(RiderField::StoreCode);
    w.WK_ATTEND_CD = col(RiderField::Attendance);
    w.DATA_STATUS = col(RiderField::DataStatus);
    w.WK_CASH = col(RiderField::Cash);
    w.WK_CASH_DEPOSIT = col(RiderField::CashDeposit);
    w.WK_LAT_Y = col(RiderField::Latitude);
    w.WK_LAN_X = col(RiderField::Longitude);
    w.WK_NAME = col(RiderField::Name);
    w.WK_BIZ_NUM = col(RiderField::BusinessNo);
    w.WK_AUTH_TEL = col(RiderField::AuthTel);
    w.WK_TEL = col(RiderField::Tel);
    w.SHARE_YN = col(RiderField::Shares);
    w.NO_SHARE_TIME = col(RiderField::NoShareTime);
    // An unreadable assign count becomes 1, while the grades fall back to 0.
    w.ONCE_CTH_CNT = func_IntOr(col(RiderField::OnceAssignCount), 1);
    w.GRADE_CNT = func_IntOr(col(RiderField::GradeCount), 0);
    w.GRADE_SUM = func_IntOr(col(RiderField::GradeSum), 0);
    if (!func_TryCurr4(col(RiderField::FindRange), w.FIND_RANGE))
        w.FIND_RANGE = 0;
    if (!func_TryCurr4(col(RiderField::FindDeliveryDistance), w.FIND_DVRY_DISTANCE))
        w.FIND_DVRY_DISTANCE = 0;

    // A new rider was never counted, so there is nothing to take off. For a listed one going from
    // status "1" to "3", the first counter loses one and the second gains one; an unchanged status
    // nets to zero.
    if (!isNew) {
        addTo(Feed.dataStatusCounter(prevStatus), -1);
        addTo(Feed.attendCounter(prevAttend), -1);
    }
    addTo(Feed.dataStatusCounter(w.DATA_STATUS), 1);
    addTo(Feed.attendCounter(w.WK_ATTEND_CD), 1);

    // Only a change of status, attendance or position goes on to the map marks. A new rider
    // passes, since his previous status is empty and a status of 0 was turned away above.
    if (w.DATA_STATUS == prevStatus && w.WK_ATTEND_CD == prevAttend && w.WK_LAN_X == prevLanX && w.WK_LAT_Y == prevLatY)
        return;
    const bool active = (w.DATA_STATUS == "1" || w.DATA_STATUS == "3") && w.WK_ATTEND_CD == "0001";
    if (active) {
        if (validCoordinate(w.WK_LAN_X) && validCoordinate(w.WK_LAT_Y)) {
            shiftPositions(w, prevLatY, prevLanX);
            w.WK_MAP_MARK_BEF = w.WK_MAP_MARK.str();
            w.WK_MAP_MARK = "S";
            Feed.WkPosition.append(code);
        } else {
            // No usable position: the rider stays where he was last seen.
            w.WK_LAN_X = prevLanX;
            w.WK_LAT_Y = prevLatY;
        }
    } else if (w.WK_MAP_MARK == "S") {
        // A rider on the map who is no longer active is marked "H" and listed once. The next row
        // finds "H" instead of "S" and leaves the marks alone.
        shiftPositions(w, prevLatY, prevLanX);
        w.WK_MAP_MARK_BEF = "S";
        w.WK_MAP_MARK = "H";
        Feed.WkPosition.append(code);
    }
}

// ---- control orders -------------------------------------------------------------------------

namespace {

// countOrder treats whatever is neither assigned nor picked up as completed, so a state added here
// needs its own branch there.
bool stateCounts(const QString &state)
{
    return state == OrderState::Assigned || state == OrderState::PickedUp || state == OrderState::Completed;
}

// A rider goes on the change list once, with the first order that changed him.
void listRiderChange(QStringList &changes, const QString &rider, const QString &ordNo)
{
    // The list is flat pairs of rider and order, as in R1, O1, R2, O2, so the search steps by two.
    for (qsizetype k = 0; k < changes.size(); k += 2)
        if (changes.at(k) == rider)
            return;
    changes << rider << ordNo;
}

// Counts (Sign 1) or uncounts (Sign -1) one order on its rider; false, with
// nothing changed, when the rider is not listed. Amount: what a completed
// order puts on the rider's completed sum (counting: set to it), or takes
// off again (uncounting).
bool countOrder(TWorkFeed &Feed, int Sign, const TWkCtlOrder &o, bool OrderCentred, qint64 &Amount)
{
    // This test comes before any change, so a false result leaves the counts and the change list
    // as they were.
    const qsizetype r = Feed.WkCode.indexOf(o.wkCode);
    if (r < 0 || r >= Feed.WorkInfo.size())
        return false;
    listRiderChange(Feed.WkChange, o.wkCode, o.ordNo);
    TWORK_INFO &w = Feed.WorkInfo[r];
    if (o.status == OrderState::Assigned) {
        w.WK_3001_CNT += Sign;
        Feed.Ord3001 += Sign;
    } else if (o.status == OrderState::PickedUp) {
        w.WK_3003_CNT += Sign;
        Feed.Ord3003 += Sign;
    } else {
        w.WK_4001_CNT += Sign;
        Feed.Ord4001 += Sign;
        const bool cash = o.payType == PayKind::Cash;
        const bool card = o.payType == PayKind::Card;
        (cash ? w.WK_CASH_COMP_CNT : card ? w.WK_CARD_COMP_CNT : w.WK_ETC_COMP_CNT) += Sign;
        // The sum must be the one for the same pay type as the count above. A completed cash order
        // of 12000 adds one to the cash count and 12000 to the cash sum; Amount keeps that 12000,
        // so uncounting takes off what was added without reading the order's text again.
        qint64 &sum = cash ? w.WK_CASH_COMP_CASH : card ? w.WK_CARD_COMP_CASH : w.WK_ETC_COMP_CASH;
        const QString what = (OrderCentred ? QStringLiteral("proc_Set_WkControlOrder_O ")
                                           : QStringLiteral("proc_Set_WkControlOrder ")) +
                             o.ordNo + QStringLiteral(" ORD_AMT");
        if (Sign > 0)
            Amount = func_AddServerAmount(sum, o.ordAmt, what);
        else if (Sign < 0)
            func_AddToSum(sum, -1, Amount, what);
    }
    // The value is 2 while the rider holds an assigned or picked-up order and 1 when both counts
    // are zero; completed orders do not matter.
    w.WK_ATTEND_WORK_WAIT = w.WK_3001_CNT > 0 || w.WK_3003_CNT > 0 ? 2 : 1;
    if (OrderCentred) {
        // An order leaving is among the oldest entries as a rule (the list
        // stands in the order of the last change), so the walk from the
        // front is short; one not on the list is known without a walk.
        const qsizetype at = w.WK_ORD_NO_SET_O.contains(o.ordNo) ? w.SL_WK_ORD_ORD_NO_O.indexOf(o.ordNo) : -1;
        if (Sign > 0 && at < 0) {
            // The set and the four lists change together: one index serves all four lists, and the
            // set answers whether the order is there.
            w.WK_ORD_NO_SET_O.insert(o.ordNo);
            w.SL_WK_ORD_ORD_NO_O << o.ordNo;
            w.SL_WK_ORD_STATUS_O << o.status;
            w.SL_WK_ORD_EADDR_O << o.eaddr;
            w.SL_WK_RD_CHG_TM_O << o.readyChangeTime;
        } else if (Sign < 0 && at >= 0) {
            w.WK_ORD_NO_SET_O.remove(o.ordNo);
            w.SL_WK_ORD_ORD_NO_O.removeAt(at);
            w.SL_WK_ORD_STATUS_O.removeAt(at);
            w.SL_WK_ORD_EADDR_O.removeAt(at);
            w.SL_WK_RD_CHG_TM_O.removeAt(at);
        }
    }
    return true;
}

} // namespace

// When an assigned order moves from rider R1 to R2, R1's assigned count drops by one, R2's rises
// by one and both go on WkChange; the total Ord3001 ends where it was.
void proc_SetWkCtlOrder(TWorkFeed &Feed, const TWkCtlOrder &Order, bool OrderCentred)
{
    TWK_CTL_ORD &c = Feed.WkCtlOrd;
    const bool countsNow = !Order.wkCode.isEmpty() && stateCounts(Order.status);
    const qsizetype i = c.SL_ORD_NO.indexOf(Order.ordNo);
    if (i < 0) {
        c.SL_ORD_NO.append(Order.ordNo);
        c.SL_WK_CODE << Order.wkCode;
        c.SL_STATUS_CD << Order.status;
        c.SL_PAY_TYPE << Order.payType;
        c.SL_ORD_AMT << Order.ordAmt;
        // The lists stay parallel; only the order-centred screen reads the address.
        c.SL_EADDR << (OrderCentred ? Order.eaddr : QString());
        c.SL_ROW << Order.row;
        Feed.WkOrdChange.appendOnce(Order.ordNo);
        qint64 amount = 0;
        // The flag records whether the order really reached a rider's counts: it stays false when
        // the state does not count or the rider is not listed. The amount is appended afterwards
        // because countOrder fills it.
        c.SL_COUNTED << (countsNow && countOrder(Feed, 1, Order, OrderCentred, amount));
        c.SL_COUNTED_AMT << amount;
        return;
    }

    // The copy supplies the order number; the stored values then replace the new ones, so
    // uncounting finds the former rider, state and pay type.
    TWkCtlOrder old = Order;
    old.status = c.SL_STATUS_CD.at(i);
    old.wkCode = c.SL_WK_CODE.at(i);
    old.payType = c.SL_PAY_TYPE.at(i);
    old.ordAmt = c.SL_ORD_AMT.at(i);
    old.eaddr = c.SL_EADDR.at(i);
    const bool changed = old.status != Order.status || old.wkCode != Order.wkCode || old.payType != Order.payType ||
                         old.ordAmt != Order.ordAmt || (OrderCentred && old.eaddr != Order.eaddr);
    if (changed)
        Feed.WkOrdChange.appendOnce(Order.ordNo);
    c.SL_WK_CODE[i] = Order.wkCode;
    c.SL_STATUS_CD[i] = Order.status;
    c.SL_PAY_TYPE[i] = Order.payType;
    c.SL_ORD_AMT[i] = Order.ordAmt;
    if (OrderCentred)
        c.SL_EADDR[i] = Order.eaddr;
    // The row is replaced even when none of the compared values differ, so it is the latest one
    // received.
    c.SL_ROW[i] = Order.row;
    if (!changed)
        return;
    // Only what was counted is taken off: an order that arrived before its
    // rider was listed never drives the rider's counts below what it holds.
    if (c.SL_COUNTED.at(i)) {
        qint64 counted = c.SL_COUNTED_AMT.at(i);
        countOrder(Feed, -1, old, OrderCentred, counted);
        c.SL_COUNTED[i] = false;
        c.SL_COUNTED_AMT[i] = 0;
    }
    if (countsNow)
        c.SL_COUNTED[i] = countOrder(Feed, 1, Order, OrderCentred, c.SL_COUNTED_AMT[i]);
}

// ---- the screens' redraw --------------------------------------------------------------------

void proc_RedrawWorkScreen(const TWorkScreenHooks &Screen, TWorkFeed &Feed, bool Positions)
{
    // Each change list is either handed to its hook or cleared, so the lists do not pile up while
    // no screen takes them. A list that is handed over is not cleared here.
    const bool shown = Screen.registered() && func_UserFeedsControl();
    // The batch closes however the redraw ends (not at all when the screen went meanwhile).
    const bool batch = shown && Screen.proc_RedrawBatch;
    if (batch)
        Screen.proc_RedrawBatch(true);
    const auto closeBatch = qScopeGuard([&] {
        if (batch && Screen.proc_RedrawBatch)
            Screen.proc_RedrawBatch(false);
    });
    if (shown && !Feed.WkReadInfo.isEmpty() && Screen.proc_WorkReadInfo)
        Screen.proc_WorkReadInfo();
    else if (!shown || !Screen.proc_WorkReadInfo)
        Feed.WkReadInfo.clear();
    if (shown && Screen.proc_OrderChangeMultiInfo)
        Screen.proc_OrderChangeMultiInfo(false);
    else
        Feed.WkOrdChange.clear();
    if (shown && Screen.proc_WorkChangeInfo)
        Screen.proc_WorkChangeInfo();
    else
        Feed.WkChange.clear();
    // With Positions false a shown screen's position changes are kept, to be drawn by a later call
    // with Positions true; when no screen is shown they are dropped either way.
    if (shown && Screen.proc_SetWorkPosotionChange) {
        if (Positions && !Feed.WkPosition.isEmpty())
            Screen.proc_SetWorkPosotionChange();
    } else if (Positions || !shown) {
        Feed.WkPosition.clear();
    }
}

// ---- the status line ------------------------------------------------------------------------

QString func_DvryStatusLine(const TDVRY_GRP_INFO &Group, const QString &NowHhnn)
{
    const bool running = Group.STATUS_TYPE != "0";
    const QString counts = QStringLiteral("요청:%1 배차:%2 출발:%3 출근:%4 ")
                               .arg(Group.ST_2001)
                               .arg(Group.WK_3001)
                               .arg(Group.WK_3003)
                               .arg(Group.WK_ATT_CNT);
    // A running group without MNG_YN gets the same state text as a stopped one, but the note about
    // hidden calls is added only for STATUS_TYPE "0".
    const QString state = running && Group.MNG_YN ? counts : QStringLiteral("[영업상태 : 배차불가]");
    const QString calls = running ? QString() : QStringLiteral("[배송원 콜 보기 : 배송원 콜 안보임] ");
    const QString delay = Group.DELAY_TIME > 0 ? QStringLiteral("[지연-%1분] ").arg(Group.DELAY_TIME) : QString();
    const bool surcharge =
        Group.EX_YN == "Y" && func_TimeInRange(NowHhnn, Group.EX_S_TIME.trimmed(), Group.EX_E_TIME.trimmed());
    const QString extra = surcharge ? QStringLiteral("[할증-") + Group.EX_CHARGE + QStringLiteral("원]") : QString();
    // A running, managed group with 3 requested, 2 assigned, 1 picked up, 5 attending, a delay of
    // 10 and a surcharge of 500 in force gives "요청:3 배차:2 출발:1 출근:5 [지연-10분] [할증-500원]". Trimming
    // drops the blank left when the last parts are empty.
    const QString line = (state + calls + delay + extra).trimmed();
    return line.isEmpty() ? QString() : QStringLiteral("  ") + line;
}
