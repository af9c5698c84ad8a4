// The rider-centred control screen's dispatch work: the rider's order list
// with its colours, click and control menu, the menu's actions, and the
// ready orders it lists, draws and sends to the selected rider.
#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QMenu>
#include <QPushButton>

#include <exception>

#include "dispatch/ControlText.h"
#include "dispatch/WORK_CONTROLU.h"
#include "foundation/ColorText.h"
#include "foundation/Money.h"
#include "foundation/OrderCodes.h"
#include "foundation/uLanSet.h"
#include "foundation/uOrderTime.h"
#include "intake/ACCEPTU.h"
#include "intake/ACPU.h"
#include "foundation/ufunc.h"
#include "foundation/ufunc_system.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl2.h"
#include "foundation/uTcpClient.h"
#include "main/MainHosting.h"
#include "main/MainLoads.h"
#include "main/MainU.h"
#include "orders/ORDU.h"
#include "orders/OrderRequests.h"
#include "orders/OrderRow.h"
#include "platform/Browser.h"
#include "widgets/ButtonBusy.h"
#include "widgets/GridView.h"
#include "widgets/WindowInFront.h"

// ---- the rider's orders ---------------------------------------------------------------------------

QColor TFRM_WORK_CONTROL::func_WkOrderColour(int Record) const
{
    // Text that is no number falls back to Accepted, which has no case of its own, so such a row
    // is painted white like any state other than assigned or picked up.
    const QString state = func_CellText(CTV_WK_ORD->gridModel(), Record, "CTV_WK_ORD_STATUS_CD");
    switch (func_IntOr(state, OrderStateNumber::Accepted)) {
    case OrderStateNumber::Assigned: return FWkOrdColour3001;
    case OrderStateNumber::PickedUp: return FWkOrdColour3003;
    default: return Qt::white;
    }
}

// Fills the two members func_WkOrderColour answers from; proc_OrderChangeMultiInfo calls it before
// it handles the changed orders.
void TFRM_WORK_CONTROL::proc_ReadWkOrderColours()
{
    // Read once per feed, not per painted cell; the board writes them when the user changes them.
    const auto read = [](const char *key) {
        // A key missing from the Status section reads as clWhite, the colour func_WkOrderColour
        // gives the remaining states.
        return ColorText::toQColor(
            func_IniReadColor(gsIniPath, QStringLiteral("Status"), QString::fromLatin1(key), QStringLiteral("clWhite")));
    };
    FWkOrdColour3001 = read("CB_3001");
    FWkOrdColour3003 = read("CB_3003");
    // New colours change no cell of the model, so the list has to be told to repaint or visible
    // rows would keep the old ones.
    CTV_WK_ORD->viewport()->update();
}

// The left button shows the focused order on the map; any other button opens the control menu for
// it, at MenuAt or, without one, at the cursor.
void TFRM_WORK_CONTROL::CTV_WK_ORDCellClick(Qt::MouseButton Button, std::optional<QPoint> MenuAt)
{
    const int record = CTV_WK_ORD->focusedRecord();
    const GridModel *m = CTV_WK_ORD->gridModel();
    if (Button == Qt::LeftButton) {
        if (record < 0)
            return;
        const QString doc = func_BuildMapJson(
            func_CellText(m, record, "CTV_WK_ORD_CTH_WK_CODE"), func_CellText(m, record, "CTV_WK_ORD_TODAY_ALL_NO"),
            func_CellText(m, record, "CTV_WK_ORD_EA_LNG_X"), func_CellText(m, record, "CTV_WK_ORD_EA_LAT_Y"),
            func_CellText(m, record, "CTV_WK_ORD_ORD_ST_CODE"), func_CellText(m, record, "CTV_WK_ORD_STATUS_CD"),
            func_CellText(m, record, "CTV_WK_ORD_CTH_DATE2"), func_CellText(m, record, "CTV_WK_ORD_ADDR4"),
            func_CellText(m, record, "CTV_WK_ORD_SA_LNG_X"), func_CellText(m, record, "CTV_WK_ORD_SA_LAT_Y"));
        // An empty document leaves m_riderMapShown as it was, although the page is still asked to
        // load.
        if (!doc.isEmpty())
            m_riderMapShown.clear(); // one order's map from now on
        proc_LoadMapPage(Chromium2, doc, true);
        return;
    }
    // The rider submenus are rebuilt before proc_SetListMenuItems walks their entries. With no
    // riders loaded the old entries stay, but that method then hides them, as their codes lead to
    // no rider record.
    if (!gWorkFeed.WorkInfo.isEmpty()) {
        proc_SetChgDvryMenu();
        proc_SetChkChgDvryMenu();
    }
    if (record < 0)
        return;
    // The menu's actions work from these four members and not from the focused row: popup()
    // returns at once, and the focus may be elsewhere by the time an item is chosen. They must be
    // set before proc_SetListMenuItems, which reads three of them.
    FORDER_NO = func_CellText(m, record, "CTV_WK_ORD_ORD_NO");
    FSTATUS_CD = func_CellText(m, record, "CTV_WK_ORD_STATUS_CD");
    FTODAY_ALL_NO = func_CellText(m, record, "CTV_WK_ORD_TODAY_ALL_NO");
    FWORK_CODE = func_CellText(m, record, "CTV_WK_ORD_CTH_WK_CODE");
    proc_SetListMenuItems();
    PPM_LIST->popup(MenuAt.value_or(QCursor::pos()));
}

// Decides what the menu offers for the order in FORDER_NO, from its state, its delivery type
// against the user's, and the number of ticked rows.
void TFRM_WORK_CONTROL::proc_SetListMenuItems()
{
    const GridModel *m = CTV_WK_ORD->gridModel();
    // Looked up by order number; an order no longer in the list gives a negative record, and the
    // menu then treats it as not the user's own.
    const int record = func_WkOrderRecord(FORDER_NO);
    const bool own = gUserInfo.BR_DVRY_YN == QLatin1String("Y") && record >= 0
                     && func_CellText(m, record, "CTV_WK_ORD_DRVY_TYPE_CD") == gUserInfo.MNG_DVRY_TYPE_CD.str();
    for (QMenu *menu : {NEtcChgDvry, NEtcChkChgDvry}) {
        for (QAction *a : menu->actions()) {
            // Each entry carries its rider's code as hint. WkCode and WorkInfo are read as
            // parallel lists, so the index is checked against the second one too before it is
            // used.
            const QString code = func_MenuItemHint(a);
            const qsizetype i = gWorkFeed.WkCode.indexOf(code);
            const TWORK_INFO *r = i >= 0 && i < gWorkFeed.WorkInfo.size() ? &gWorkFeed.WorkInfo.at(i) : nullptr;
            // A rider is offered only while his attendance code is 0001, WK_LAN_X is filled and he
            // is not the rider of the clicked order. The last rule applies to the submenu for
            // ticked orders as well.
            a->setVisible(r && r->WK_ATTEND_CD == "0001" && !r->WK_LAN_X.isEmpty() && code != FWORK_CODE);
        }
    }
    // Once picked up, an order can no longer change rider or lose its dispatch from here. An own
    // order that is picked up therefore still shows cancel and modify, but neither of these two.
    const bool pickedUp = FSTATUS_CD == OrderState::PickedUp;
    NEtcChgDvry->menuAction()->setVisible(!pickedUp);
    NEtcDvryCancel->setVisible(!pickedUp);
    // Runs after the state rule because it can only narrow it: the dispatch cancel item stays
    // visible only for an own order that is not yet picked up.
    if (own) {
        NEtcOrderCancel->menuAction()->setVisible(true);
        NEtcOrderModify->setVisible(true);
    } else {
        NEtcDvryCancel->setVisible(false);
        NEtcOrderCancel->menuAction()->setVisible(false);
        NEtcOrderModify->setVisible(false);
    }
    int ticked = 0;
    for (int r = 0; r < m->recordCount(); ++r)
        if (func_CellText(m, r, "CTV_WK_ORD_CHK") == QLatin1String("Y"))
            ++ticked;
    // Shown from two ticks on. With a single tick only the one-order submenu remains, and that
    // acts on the clicked row, ticked or not.
    NEtcChkChgDvry->menuAction()->setVisible(ticked > 1);
}

void TFRM_WORK_CONTROL::NEtcDvryCancelClick()
{
    // The list the menu came from is off while the change runs: a double
    // click on the item is one change however soon the server answered.
    const ButtonBusy busy(CTV_WK_ORD, NEtcDvryCancel);
    proc_ChangeOrderStatus(QString::number(func_MenuItemTag(NEtcDvryCancel)), func_MenuItemHint(NEtcDvryCancel));
}

// One handler serves the whole cancel submenu: the chosen item's tag is the new state and its hint
// the cancel code.
void TFRM_WORK_CONTROL::NEtcOrderCancelItemClick(QAction *Sender)
{
    const ButtonBusy busy(CTV_WK_ORD, Sender);
    proc_ChangeOrderStatus(QString::number(func_MenuItemTag(Sender)), func_MenuItemHint(Sender));
}

// Asks first, then sends the change for the order remembered when the menu opened. On success it
// shows nothing and leaves the row as it is.
void TFRM_WORK_CONTROL::proc_ChangeOrderStatus(const QString &sChgStatus, const QString &sCancelCD)
{
    if (func_ShowMsg(gLanText[46], QStringLiteral("Q")) != 1)
        return;
    if (sChgStatus == FSTATUS_CD)
        return;
    TSendOutcome outcome = TSendOutcome::NotSent;
    const QString result = func_CallOrderProc(kOrderStatusReq, func_OrderStatusVal(FORDER_NO, FSTATUS_CD, sChgStatus, sCancelCD),
                                              gLanText[4], gLanText[0], &outcome);
    // Tested before the reply is read: with a lost answer the result text cannot tell whether the
    // server made the change, so it must not be reported as a refusal.
    if (outcome == TSendOutcome::Lost) {
        // The rider may be released or the order cancelled already: the
        // board reads the orders again, and the next change of this order
        // reads them first.
        if (FRM_ORD)
            FRM_ORD->proc_OrderChangeUnknown(FORDER_NO, QStringLiteral("주문 상태 변경"));
        else
            proc_TellOrderChangeUnknown(QStringLiteral("주문 상태 변경"));
        return;
    }
    if (!func_OrderProcDone(result))
        func_ShowMsg(func_CallProcMessage(result), QStringLiteral("I"));
}

namespace {

// A change of rider whose reply was lost: the order may be with the new
// rider already; the feed's next pass shows where it is.
QString riderChangeUnknownText()
{
    return func_OutcomeUnknownText(QStringLiteral("배송원변경"), QStringLiteral("주문현황에서 배송원을 확인한 뒤"));
}

} // namespace

// Gives the order of the menu to the rider whose code is the item's hint. The row leaves the list
// only when the server accepted; after a refusal or a lost reply it stays.
void TFRM_WORK_CONTROL::NChgDvryClick(QAction *Sender)
{
    TSendOutcome outcome = TSendOutcome::NotSent;
    const QString result = func_CallOrderProc(kOrderAssignReq, func_OrderAssignVal(FORDER_NO, func_MenuItemHint(Sender)),
                                              gLanText[3], gLanText[0], &outcome);
    if (outcome == TSendOutcome::Lost) {
        func_ShowMsg(riderChangeUnknownText(), QStringLiteral("E"));
        return;
    }
    if (!func_OrderProcDone(result)) {
        func_ShowMsg(func_CallProcMessage(result), QStringLiteral("I"));
        return;
    }
    // The order's own row: the focus may have moved while the request ran.
    proc_RemoveWkOrder(FORDER_NO);
}

// Hands every ticked order to the chosen rider, one request each. A refused or lost order gets its
// own message and the loop goes on with the next.
void TFRM_WORK_CONTROL::NChkChgDvryClick(QAction *Sender)
{
    const QString rider = func_MenuItemHint(Sender);
    const GridModel *m = CTV_WK_ORD->gridModel();
    // The ticked orders by number, taken before the first request: a feed's
    // refresh while a box is up moves the rows, never the numbers.
    QStringList ticked;
    // Walks from the bottom up, so the requests go out in that order: with rows A, B and C ticked,
    // C is sent first and A last. Empty and repeated order numbers are left out.
    for (int r = m->recordCount() - 1; r >= 0; --r) {
        const QString ordNo = func_CellText(m, r, "CTV_WK_ORD_ORD_NO");
        if (func_CellText(m, r, "CTV_WK_ORD_CHK") == QLatin1String("Y") && !ordNo.isEmpty() && !ticked.contains(ordNo))
            ticked << ordNo;
    }
    for (const QString &ordNo : std::as_const(ticked)) {
        // Gone from the rider's list meanwhile: no longer his to hand over.
        if (func_WkOrderRecord(ordNo) < 0)
            continue;
        TSendOutcome outcome = TSendOutcome::NotSent;
        const QString result =
            func_CallOrderProc(kOrderAssignReq, func_OrderAssignVal(ordNo, rider), QString(), gLanText[0], &outcome);
        if (func_OrderProcDone(result)) {
            // The row may have moved while the request ran.
            proc_RemoveWkOrder(ordNo);
        } else if (outcome == TSendOutcome::Lost) {
            // The order number leads the text because several orders may fail in one run and the
            // user must know which one to look up.
            func_ShowMsg(ordNo + QStringLiteral(" 주문 ") + riderChangeUnknownText(), QStringLiteral("E"));
        } else {
            func_ShowMsg(ordNo + QStringLiteral(" 주문 배차에 실패하였습니다."), QStringLiteral("I"));
        }
    }
}

// Opens the order remembered by the menu for editing in the main window; without a main window
// nothing happens.
void TFRM_WORK_CONTROL::NEtcOrderModifyClick()
{
    if (!FRM_MAIN)
        return;
    // The order opens in the main window, in front with the keyboard: this
    // screen, which stays on top, steps back behind it until the user comes
    // back to it; before the main window is raised, which puts it above.
    if (FRM_MAIN->isVisible() && FRM_ACP && FRM_MAIN->FRM_MOD_LIST[0])
        proc_StepBack(this);
    FRM_MAIN->proc_Ord_Modify(FORDER_NO, FSTATUS_CD, QStringLiteral("1"), FTODAY_ALL_NO);
}

void TFRM_WORK_CONTROL::NEtcDvryMsgClick()
{
    func_ShowMsg(QStringLiteral("준비중입니다."), QStringLiteral("I"));
}

// ---- the ready orders -----------------------------------------------------------------------------

void TFRM_WORK_CONTROL::proc_OrderChangeMultiInfo(bool bStart)
{
    Q_UNUSED(bStart);
    proc_ReadWkOrderColours();
    try {
        // A local copy, so the loop does not depend on the shared list staying unchanged while the
        // rows are worked through.
        const QStringList changed = gWorkFeed.WkOrdChange.list();
        {
            // The feed's rows reach the list, sorted and filtered, as one batch.
            const ReadyPass pass(this);
            // SL_ORD_NO and SL_ROW belong together by index. A changed number without a row there
            // is skipped, so it neither adds nor removes a ready order.
            for (const QString &ordNo : changed) {
                const qsizetype i = gWkCtlOrd.SL_ORD_NO.indexOf(ordNo);
                if (i >= 0 && i < gWkCtlOrd.SL_ROW.size())
                    proc_GetMultiBaechaAbleOrderJsonParse(gWkCtlOrd.SL_ROW.at(i));
            }
        }
        gWorkFeed.WkOrdChange.clear();
        // Comes after the inner block, when the batch is closed and the number of ready rows is
        // final.
        proc_SetReadyPanelHeight();
    } catch (const std::exception &e) {
        proc_FitWorkOrderPanel(true);
        proc_WriteLog(QStringLiteral("proc_GetWorkOrder Error : ") + QString::fromUtf8(e.what()));
    }
}

// Tells whether a feed row belongs in the ready list: still requested, not a takeout, and passed
// by the share check. A row too short to hold these fields reads as empty text and is refused.
bool TFRM_WORK_CONTROL::func_ReadyForDispatch(const QStringList &f) const
{
    const QString state = f.value(OrderField::State);
    if ((state != OrderState::Requested && state != OrderState::RequestedCounted)
        || f.value(OrderField::Takeout) != QLatin1String("N"))
        return false;
    // The board's share check of the row, against the branch this screen controls.
    TShareOrderArgs a = TFRM_ORD::rowShareArgs(func_ControlOrderRow(f), false, false);
    // The share check has to judge for the branch chosen on the board. Without a board the values
    // rowShareArgs filled in stay in force.
    if (FRM_ORD) {
        a.ownBrCode = FRM_ORD->FSELECT_WK_CONTROL_BR_CODE;
        a.ownMngDvryType = FRM_ORD->FSELECT_WK_CONTROL_DVRY_TYPE_CD;
        a.ownBrStCode = FRM_ORD->FSELECT_WK_CONTROL_BR_ST_CODE;
        a.ownStDvryType = FRM_ORD->FSELECT_WK_CONTROL_ST_DVRY_TYPE_CD;
    }
    return func_CheckShareOrder(a);
}

// Brings one feed row into the ready list: adds it, updates it in place, or removes it once it is
// no longer ready. Grid row, map drawing and the per-store count have to change together, because
// the count decides when a store's marker may go.
void TFRM_WORK_CONTROL::proc_GetMultiBaechaAbleOrderJsonParse(const QString &Row)
{
    // Tells the log how far a failed row got. From 8 on it rises by one per written column, so 12
    // means four columns were written and the failure came at DMO_ST_CODE or the count change just
    // before it.
    int step = 1;
    try {
        const QStringList f = func_SplitUnescape(gsSep, Row);
        const QString key = f.value(OrderField::TodayAllNo);
        const QString store = f.value(OrderField::StoreCode);
        const QString ordNo = f.value(OrderField::OrderNo).trimmed();
        GridModel *d = cxGridDvryMultiOrder->gridModel();
        const int p = func_ReadyOrderRecord(ordNo);
        step = 4;
        if (!func_ReadyForDispatch(f)) {
            step = 2;
            if (p < 0)
                return;
            // Another ready order of the store, or one of the rider's, keeps its marker.
            const QString listedStore = func_CellText(d, p, "DMO_ST_CODE");
            // The order being removed is still counted, so under the same store it takes more than
            // one to keep the marker. If it is the store's only ready order, 1 > 1 fails and only
            // an order of the rider can keep it; with two, 2 > 1 holds.
            const bool used = func_ReadyStoreRecords(store) > (listedStore == store ? 1 : 0) || func_WkOrderUsesStore(store);
            if (!used)
                proc_JsHideMarkers(Chromium2, store);
            proc_JsHideMarkers(Chromium2, key);
            proc_JsHidePolyLine(Chromium2, key);
            // Counted down under the store the row was listed with, which may differ from the one
            // in the feed, and before the row is deleted.
            proc_CountReadyStore(listedStore, -1);
            d->deleteRecord(p);
            return;
        }
        step = 6;
        const QString text = func_ControlDestText(f);
        const QString requestedAt = f.value(OrderField::RequestedAt);
        const TOrderPlace place = func_OrderPlace(f, QStringLiteral("READY/"), requestedAt);
        const QString rider = f.value(OrderField::RiderCode);
        // With FB_READY_DRAW off every ready order is drawn as it arrives. With it on, drawing
        // waits for the tick, except for orders that already name the selected rider.
        const bool draw = !FB_READY_DRAW || (!rider.isEmpty() && rider == FLastWkCode);
        int record = p;
        if (p < 0) {
            // Asked before the new row joins, so the answer speaks of the other orders only and
            // the store's marker is not added a second time.
            const bool storeShown = func_ReadyStoreRecords(store) > 0 || func_WkOrderUsesStore(store);
            record = d->appendRecord();
            proc_CountReadyStore(QString(), 1); // as appended, without a store yet
            // Set only when the row is added; later feeds of the same order leave the value alone.
            d->setValue(record, QStringLiteral("DMO_CLICK_SORT"), 100000);
            if (draw) {
                proc_JsAddMapMarkers(Chromium2, place.lng, place.lat, place.image, text, key, FS_WININFO_CU);
                const QString points = place.linePoints();
                if (!points.isEmpty())
                    proc_JsAddPolyLine(Chromium2, key, points, gsColor2001);
                if (!storeShown)
                    proc_AddStoreMarker(Chromium2, store, QStringLiteral("ST.png"));
            }
        } else if (draw) {
            // The cells still hold the former coordinates here, as the columns are written further
            // down. Marker and line are moved only when the order had no destination and now has
            // one; the image and text are refreshed either way.
            if (!func_HasDestination(func_CellText(d, p, "DMO_CU_LNG_X"), func_CellText(d, p, "DMO_CU_LAT_Y")) && place.placed) {
                proc_JsMoveMarkers(Chromium2, key, place.lng, place.lat, text);
                proc_RedrawOrderLine(key, place.linePoints(), gsColor2001);
            }
            proc_JsChangeImgMarkers(Chromium2, key, place.image, text);
        }
        step = 8;
        const auto set = [&](const char *column, const QVariant &value) {
            d->setValue(record, QString::fromLatin1(column), value);
            ++step;
        };
        qint64 dailyNo = 0;
        set("DMO_ORD_CHK", QStringLiteral("N"));
        set("DMO_CU_ADDR", text);
        set("DMO_ORD_TODAY_ALL_NO", func_TryMoney(key, dailyNo) ? QVariant(dailyNo) : QVariant(key));
        set("DMO_ST_NAME", f.value(OrderField::StoreName));
        // Moves the row from its old store to the new one, so it must run before DMO_ST_CODE is
        // overwritten. A fresh row takes one from the empty store, undoing the count made at the
        // append; an unchanged store goes down and up by one and ends the same.
        proc_CountReadyStore(func_CellText(d, record, "DMO_ST_CODE"), -1);
        proc_CountReadyStore(store, 1);
        set("DMO_ST_CODE", store);
        set("DMO_ST_LNG_X", f.value(OrderField::StoreLongitude));
        set("DMO_ST_LAT_Y", f.value(OrderField::StoreLatitude));
        set("DMO_ORD_NO", ordNo);
        set("DMO_CU_LNG_X", f.value(OrderField::DestLongitude));
        set("DMO_CU_LAT_Y", f.value(OrderField::DestLatitude));
        set("DMO_ORD_STATUS", f.value(OrderField::State));
        set("DMO_ORD_DATE", f.value(OrderField::AcceptedAt));
        set("DMO_ORD_AMT", func_MoneyOr0(f.value(OrderField::GoodsAmount)));
        // Hours and minutes since the order became requested, as minutes.
        const int minutes = requestedAt.isEmpty() ? 0 : func_SpanDayMinutesText(requestedAt, QString());
        set("DMO_ADD_TIME", QString::number(minutes) + QStringLiteral("분"));
        set("DMO_DVRY_AMT", func_MoneyOr0(f.value(OrderField::DeliveryFee)));
    } catch (const std::exception &e) {
        // Caught per row, so one bad row does not stop proc_OrderChangeMultiInfo from handling the
        // rest.
        proc_WriteLog(QStringLiteral("proc_GetMultiBaechaAbleOrderJsonParse Error : ") + QString::number(step)
                      + QLatin1Char(':') + QString::fromUtf8(e.what()));
    }
}

// Draws a ready order when its box is ticked and hides it when unticked; the list itself is not
// changed.
void TFRM_WORK_CONTROL::proc_GetWorkOrderJsonParse(const QString &Row, bool Checked, const QString &WkCode)
{
    Q_UNUSED(WkCode);
    try {
        const QStringList f = func_SplitUnescape(gsSep, Row);
        const QString key = f.value(OrderField::TodayAllNo);
        const QString store = f.value(OrderField::StoreCode);
        if (Checked) {
            TOrderPlace place = func_OrderPlace(f, QStringLiteral("READY/"), f.value(OrderField::AcceptedAt));
            place.image = func_ElapsedImage(QStringLiteral("READY/"), f.value(OrderField::AcceptedAt));
            proc_JsAddMapMarkers(Chromium2, place.lng, place.lat, place.image, func_ControlDestText(f), key, FS_WININFO_CU);
            const QString points = place.linePoints();
            if (!points.isEmpty())
                proc_JsAddPolyLine(Chromium2, key, points, gsColor2001);
            proc_AddStoreMarker(Chromium2, store, QStringLiteral("ST.png"));
            return;
        }
        // The store's marker is shared between orders, so it is hidden only when neither the
        // rider's orders nor the search of the ready list still finds a use for it.
        const bool needed = func_WkOrderUsesStore(store) || func_FindRecord(cxGridDvryMultiOrder->gridModel(), "DMO_ST_CODE", store, "DMO_ORD_CHK") >= 0;
        proc_JsHideMarkers(Chromium2, key);
        proc_JsHidePolyLine(Chromium2, key);
        if (!needed)
            proc_JsHideMarkers(Chromium2, store);
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("proc_GetWorkOrderJsonParse Error : ") + QString::fromUtf8(e.what()));
    }
}

void TFRM_WORK_CONTROL::DMO_ORD_CHKPropertiesEditValueChanged(int Record)
{
    const GridModel *d = cxGridDvryMultiOrder->gridModel();
    // With FB_READY_DRAW off the feed has drawn the ready orders already, so a tick changes
    // nothing on the map.
    if (Record < 0 || Record >= d->recordCount() || !FB_READY_DRAW)
        return;
    // The full feed row is fetched by order number, since drawing needs the fields as the feed
    // delivers them. An order no longer in the feed's lists is neither drawn nor hidden.
    const qsizetype i = gWkCtlOrd.SL_ORD_NO.indexOf(func_CellText(d, Record, "DMO_ORD_NO"));
    if (i < 0 || i >= gWkCtlOrd.SL_ROW.size())
        return;
    proc_GetWorkOrderJsonParse(gWkCtlOrd.SL_ROW.at(i), func_CellText(d, Record, "DMO_ORD_CHK") == QLatin1String("Y"), FLastWkCode);
}

void TFRM_WORK_CONTROL::chkReadyDrawClick()
{
    // Kept even when no rider is selected; the feed then follows the new mode, while the redraw
    // below needs a rider.
    FB_READY_DRAW = chkReadyDraw->isChecked();
    if (FLastWkCode.isEmpty())
        return;
    // The collected map state is emptied before the rider's orders are read again and the page is
    // loaded anew, so nothing from the former drawing mode is carried over.
    FSMARKER_LIST.clear();
    FSLINE_LIST.clear();
    FSMARKER_HIDE_LIST.clear();
    FMapCenterCount = 0;
    proc_GetWorkOrder(FLastWkCode, false);
    proc_LoadMapPage(Chromium2, func_BuildMapJson(FLastWkCode), FWkDetail);
    proc_SetReadyPanelHeight();
    proc_WorkChangeInfo();
}

// Sends the ticked ready orders to the selected rider; a summary appears only when
// proc_SendTickedOrders reports true.
void TFRM_WORK_CONTROL::btnWorkMultiBaechaClick()
{
    if (FLastWkCode.isEmpty()) {
        func_ShowMsg(QStringLiteral("선택된 기사가 없습니다."), QStringLiteral("I"));
        return;
    }
    TDispatchResult result;
    // The rows leave when the next feed brings their new state.
    if (proc_SendTickedOrders(FLastWkCode, false, {}, {}, result))
        proc_ShowDispatchResult(result);
}
