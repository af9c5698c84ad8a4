#pragma once
// What the order board feeds the dispatch screens, apart from any widget:
// reading the pages of a feed's reply, merging a rider row into a screen's
// riders and counters, the control orders with the counts and sums they put
// on their riders, the screens' redraw after a feed, and the delivery-group
// status line.
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <functional>

#include "foundation/Money.h"
#include "foundation/ugnl2.h"

struct TWorkFeed;
struct TDVRY_GRP_INFO;

// The board feeds the dispatch screens' control orders (and lets them
// redraw) only for a user who dispatches for a branch: BR_DVRY_YN "Y", or a
// head office.
bool func_UserFeedsControl();

// Reads the pages of one feed reply in order, handing each to ApplyPage,
// until a page is refused ("<ReqNum> is Fail <code>:<message>" in the log)
// or is not JSON. Stamp gets the first page's OUT_VAL. True only when every
// page was read and ApplyPage took all of it (returned true; a row that
// cannot be read is left out, not refused): only then may the feed take the
// new stamp. Otherwise it keeps its old one, and its next request brings the
// same rows again.
bool func_ApplyFeedPages(const QString &ReqNum, const TReplyPages &Pages,
                         const std::function<bool(const TServerReply &Page)> &ApplyPage, QString &Stamp);

// One row of the rider list ("CSDVRY", columns C_0 .. C_21) into a screen's
// riders: a row whose C_5 is 0 or not a number is left out; one that is not
// a column object cannot be read (std::runtime_error, nothing changed). A new rider is
// added; the counters by state and attendance follow the rider's values;
// a rider whose map mark or position changed goes on WkPosition.
void proc_MergeWorkRow(TWorkFeed &Feed, const QJsonValue &Row);

// One control order as a feed hands it on.
struct TWkCtlOrder
{
    QString ordNo;           // trimmed order number, the key
    QString status;          // STATUS_CD
    QString wkCode;          // assigned rider, empty when none
    QString payType;         // "1001" cash, "1002" card, anything else other
    QString ordAmt;          // goods amount as text
    QString eaddr;           // destination text (order-centred screen)
    QString readyChangeTime; // READY_CHANGE_DATE2 (order-centred screen)
    QString row;             // the whole order row text
};
// Adds or updates one control order of a screen. Orders in 3001, 3003 and
// 4001 count on their rider (counts, completed sums by pay method, driving
// or waiting); a change of state, rider, pay method or amount (OrderCentred:
// or address) takes the order off the rider it was counted on and counts it
// anew, lists the order in WkOrdChange and the rider once in WkChange. The
// order-centred screen's riders also list their counted orders.
void proc_SetWkCtlOrder(TWorkFeed &Feed, const TWkCtlOrder &Order, bool OrderCentred);

// What an open dispatch screen redraws after the board fed it. The screen
// sets these while it exists (its creation sets them, its end empties them);
// empty ones are skipped, and with none set there is no screen to redraw.
struct TWorkScreenHooks
{
    std::function<void()> proc_WorkReadInfo;             // the riders of WkReadInfo; empties it
    std::function<void(bool)> proc_OrderChangeMultiInfo; // the orders of WkOrdChange; empties it
    std::function<void()> proc_WorkChangeInfo;           // the riders of WkChange; empties it
    std::function<void()> proc_SetWorkPosotionChange;    // the markers of WkPosition; empties it
    // The order-centred screen's branch combo takes the board's branch
    // (cbWkControlBr follows cbOrdBr).
    std::function<void(const QString &BrCode)> cbWkControlBrFollow;
    // Called with true before the four procedures run after a feed and with false
    // after them: what they change reaches the screen's map as one batch.
    std::function<void(bool Begin)> proc_RedrawBatch;

    bool registered() const
    {
        return proc_WorkReadInfo || proc_OrderChangeMultiInfo || proc_WorkChangeInfo || proc_SetWorkPosotionChange;
    }
};
extern TWorkScreenHooks gWorkControlScreen;  // the rider-centred screen (FRM_WORK_CONTROL), feed gWorkFeed
extern TWorkScreenHooks gWorkControlScreenO; // the order-centred screen (FRM_WORK_CONTROL_O), feed gWorkFeedO

// After a feed: when the screen is there and the user feeds control orders,
// its new riders (when any), changed orders, changed riders and, with
// Positions, its moved markers (when any). A change list that no screen
// procedure takes is emptied here, so that the lists do not grow while no
// screen reads them; the moved markers of a failed refresh (not Positions)
// wait for the next one.
void proc_RedrawWorkScreen(const TWorkScreenHooks &Screen, TWorkFeed &Feed, bool Positions);

// The status line of a delivery group at the time NowHhnn ("hhnn"): its
// state (the counts, or "[영업상태 : 배차불가]"), whether riders see the
// calls, the delay and the surcharge of the hour; two blanks before it, or
// empty when nothing is to be said.
QString func_DvryStatusLine(const TDVRY_GRP_INFO &Group, const QString &NowHhnn);
