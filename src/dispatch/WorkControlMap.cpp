// The map page of both dispatch control screens: loading a document, the
// page functions with the lists that mirror what the page holds, the page's
// answers, the deferred centring, and the documents and rider markers.
#include <QCheckBox>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTimer>

#include <algorithm>
#include <exception>
#include <iterator>
#include <utility>

#include "dispatch/ControlText.h"
#include "dispatch/MapDocument.h"
#include "dispatch/WorkControlForm.h"
#include "foundation/uLanSet.h"
#include "foundation/OrderCodes.h"
#include "foundation/uOrderTime.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "foundation/uTcpClient.h"
#include "foundation/ugnl2.h"
#include "main/MainHosting.h"
#include "orders/OrderRequests.h"
#include "platform/Browser.h"
#include "widgets/GridView.h"

namespace {

// Turns feed riders and grid orders into what the two map browsers draw, either as a whole
// document posted to the page or as single page calls. func_BuildMapJson collects markers and
// lines and proc_LoadMapPage posts them; later changes go through the proc_Js functions into
// proc_PageCall, which runs a call at once or gathers it for the open batch. The key lists are
// written beside each drawing step, so they decide whether a marker is added or only shown again.
// A rider's document counts as shown only after proc_RiderMapPosted has named it and
// Chromium2LoadEnd has confirmed it; from then on proc_SwitchRiderMap may reuse the page. Dialog
// texts from the page come back as ticks, assignments or rider choices.
bool isStore(const QString &key)
{
    // The first letter alone tells the kinds of key apart: "S12" counts as a store, while "12" and
    // an empty key do not. An order key beginning with S would be handled as a store by the
    // information windows.
    return key.startsWith(QLatin1Char('S'));
}

// A rider's marker image by his waiting (1) or driving (2) state; empty for others.
QString riderImage(const TWORK_INFO &r)
{
    // The comparison is with exactly 1 and 2. The empty result for any other value is a signal to
    // the callers, which then send no image for the rider.
    if (r.WK_ATTEND_WORK_WAIT == 1)
        return QStringLiteral("WK_01.png");
    if (r.WK_ATTEND_WORK_WAIT == 2)
        return QStringLiteral("WK_02.png");
    return {};
}

QString cell(const GridModel *m, int record, const QString &column)
{
    return m->value(record, column).toString();
}

} // namespace

// ---- loading and page functions ---------------------------------------------------------------

void WorkControlForm::proc_LoadMapPage(Browser *Browser, const QString &Document, bool bLoad)
{
    // The screen's other map (the order-centred screen has one only) gives way.
    if (class Browser *other = Browser == Chromium1 ? Chromium2 : Chromium1)
        other->setVisible(false);
    Browser->setVisible(true);
    // proc_SwitchRiderMap passes false because it has already brought the page up to date by
    // calls: the map only comes into view and keeps the document it holds.
    if (!bLoad)
        return;
    // The map is already visible at this point. With an empty document it keeps its former
    // content, and m_riderMapLoading keeps its value too, because nothing was posted.
    if (Document.isEmpty()) {
        func_ShowMsg(QStringLiteral("위치 정보가 없습니다."), QStringLiteral("I"));
        return;
    }
    // Each post to Chromium2 wipes the rider name in m_riderMapLoading. proc_RiderMapPosted
    // therefore has to run after this function; called before it, the name would be lost and the
    // load would never count as that rider's map.
    Browser->postForm(func_MapPageUrl(), func_MapPostBody(Document));
    // The page now loads this document, whoever's it is.
    if (Browser == Chromium2)
        m_riderMapLoading.clear();
}

KeyList &WorkControlForm::hideListOf(const Browser *Browser)
{
    return Browser == Chromium1 ? FSMARKER_ALLWK_HIDE_LIST : FSMARKER_HIDE_LIST;
}

// Adds a marker only when its key is not listed yet; a listed one is shown and moved instead, so
// the page does not get two markers under one key.
void WorkControlForm::proc_JsAddMapMarkers(Browser *Browser, const QString &LngX, const QString &LatY,
                                           const QString &PinType, const QString &PinInfo, const QString &PinIndex,
                                           const QString &InfoYn)
{
    KeyList *known = nullptr;
    bool isNew = false;
    if (!m_orderCentred) {
        // Rider-centred, both lists are searched whichever map is meant, and the key's first
        // letter picks the list that takes it. The order-centred branch below asks only the list
        // of the map itself.
        isNew = !FSMARKER_LIST.contains(PinIndex) && !FSMARKER_ALL_WK_LIST.contains(PinIndex);
        known = PinIndex.startsWith(QLatin1Char('W')) ? &FSMARKER_ALL_WK_LIST : &FSMARKER_LIST;
    } else if (Browser == Chromium1 || Browser == Chromium2) {
        known = Browser == Chromium1 ? &FSMARKER_ALL_WK_LIST : &FSMARKER_LIST;
        isNew = !known->contains(PinIndex);
    } else {
        // Leaving here for a browser that is neither map keeps known from being null at the append
        // below.
        return;
    }
    if (!isNew) {
        // This path drops PinType and PinInfo, so a marker already listed keeps its image and
        // text. A caller that needs new ones follows up with proc_JsChangeImgMarkers.
        proc_JsShowMoveMarkers(Browser, PinIndex, LngX, LatY, InfoYn);
        return;
    }
    proc_PageCall(Browser, PageFn::addmapMarkers_V02, PinIndex, {LngX, LatY, PinType, PinInfo, PinIndex, InfoYn});
    known->append(PinIndex);
}

void WorkControlForm::proc_JsShowMoveMarkers(Browser *Browser, const QString &PinIndex, const QString &LngX,
                                             const QString &LatY, const QString &InfoYn)
{
    proc_PageCall(Browser, PageFn::showmoveMarkers_V02, PinIndex, {PinIndex, LngX, LatY, InfoYn});
    // The hide list has to follow the page: a key left in it would make proc_SetMapInfoWindow pass
    // over a marker that is visible again.
    hideListOf(Browser).removeAll(PinIndex);
}

void WorkControlForm::proc_JsMoveMarkers(Browser *Browser, const QString &PinIndex, const QString &LngX,
                                         const QString &LatY, const QString &PinInfo)
{
    // Moving leaves the hide list alone, so a marker recorded as hidden stays recorded as hidden
    // at its new position.
    proc_PageCall(Browser, PageFn::moveMarkers_v02, PinIndex, {PinIndex, LngX, LatY, PinInfo});
}

void WorkControlForm::proc_JsChangeImgMarkers(Browser *Browser, const QString &PinIndex, const QString &PinType,
                                              const QString &PinInfo)
{
    proc_PageCall(Browser, PageFn::changeImgMarkers_v02, PinIndex, {PinIndex, PinType, PinInfo});
}

void WorkControlForm::proc_JsHideMarkers(Browser *Browser, const QString &PinIndex)
{
    proc_PageCall(Browser, PageFn::hideMarkers, PinIndex, {PinIndex});
    // The key stays in the marker list while it is hidden. That is why a later
    // proc_JsAddMapMarkers brings the old marker back instead of creating another.
    hideListOf(Browser).appendOnce(PinIndex);
}

void WorkControlForm::proc_JsShowMarkers(Browser *Browser, const QString &PinIndex, const QString &InfoYn)
{
    // Rider-centred, "Y" is sent whatever the caller passed, and windows are closed through
    // proc_JsCloseOverlay. Order-centred, InfoYn goes through as given, because
    // proc_SetMapInfoWindow also uses this call with "N".
    proc_PageCall(Browser, PageFn::showMarkers_V02, PinIndex, {PinIndex, m_orderCentred ? InfoYn : QStringLiteral("Y")});
    hideListOf(Browser).removeAll(PinIndex);
}

void WorkControlForm::proc_JsCloseOverlay(Browser *Browser, const QString &PinIndex)
{
    // Only the window is addressed here: the marker still counts as shown, so neither the marker
    // list nor the hide list changes.
    proc_PageCall(Browser, PageFn::closeOverlay, PinIndex, {PinIndex});
}

void WorkControlForm::proc_JsAddPolyLine(Browser *Browser, const QString &LineIndex, const QString &Points,
                                         const QString &LineColor)
{
    // A line under a known key is altered in place with new points and colour. Only the first
    // drawing of a key reaches addPolyLine.
    if (FSLINE_LIST.contains(LineIndex)) {
        proc_JsCustomPolyLine(Browser, LineIndex, Points, LineColor);
        return;
    }
    proc_PageCall(Browser, PageFn::addPolyLine, LineIndex, {LineIndex, Points, LineColor});
    FSLINE_LIST.append(LineIndex);
}

void WorkControlForm::proc_JsCustomPolyLine(Browser *Browser, const QString &LineIndex, const QString &Points,
                                            const QString &LineColor)
{
    proc_PageCall(Browser, PageFn::customPolyLine, LineIndex, {LineIndex, Points, LineColor});
}

void WorkControlForm::proc_JsHidePolyLine(Browser *Browser, const QString &LineIndex)
{
    // The key stays in FSLINE_LIST, so drawing the same order's line again goes through
    // customPolyLine.
    proc_PageCall(Browser, PageFn::hidePolyLine, LineIndex, {LineIndex});
}

void WorkControlForm::proc_JsMoveMap(Browser *Browser, const QString &LngX, const QString &LatY, const QString &MapLev)
{
    // The empty key exempts the move from the per-marker order check in proc_PageCall. In a batch,
    // moves are sent after the other functions' calls, once the markers are in place.
    proc_PageCall(Browser, PageFn::moveMap, QString(), {LngX, LatY, MapLev});
}

void WorkControlForm::proc_PageCall(Browser *Browser, PageFn Function, const QString &Key, const QStringList &Args)
{
    // The names are indexed by the PageFn value, so both must be kept in the same order. The
    // assertion below checks only how many there are; two swapped names would compile and call the
    // wrong page function.
    static const char *const kNames[] = {"hideMarkers",          "hidePolyLine",    "addmapMarkers_V02",
                                         "showmoveMarkers_V02",  "showMarkers_V02", "changeImgMarkers_v02",
                                         "moveMarkers_v02",      "closeOverlay",    "addPolyLine",
                                         "customPolyLine",       "moveMap"};
    static_assert(std::size(kNames) == int(PageFn::moveMap) + 1, "one name per page function");
    const QString name = QString::fromLatin1(kNames[int(Function)]);
    // Outside a batch the call goes straight to the browser, so the page receives such calls in
    // the order the code makes them.
    if (m_mapCallDepth == 0) {
        Browser->callFunction(name, Args);
        return;
    }
    // A marker and a line may share a key (an order's day number).
    const auto isLine = [](PageFn f) {
        return f == PageFn::hidePolyLine || f == PageFn::addPolyLine || f == PageFn::customPolyLine;
    };
    // A call for a marker or line that a later-sent function already
    // changes in this batch would run out of its order: what is gathered
    // goes first.
    if (!Key.isEmpty()) {
        // Example: showMarkers_V02 (4) is gathered for key "12" and then hideMarkers (0) arrives
        // for it. Sorted by function, the hide would run first and the marker would end visible,
        // so the batch is sent before the hide is gathered. The other way round, hide then show, 0
        // is not greater than 4 and both stay in one batch in the right order.
        for (const PendingPageCalls &p : std::as_const(m_pendingPageCalls)) {
            if (p.browser == Browser && p.function > Function && isLine(p.function) == isLine(Function)
                && p.keys.contains(Key)) {
                proc_SendPageCalls();
                // The loop has to end here: sending has just emptied the list it walks, so its
                // iterators are no longer valid. One sending is enough, since nothing gathered
                // remains to conflict.
                break;
            }
        }
    }
    // There is one group for each pair of map and function, so many calls of one kind become a
    // single script for that map.
    auto it = std::find_if(m_pendingPageCalls.begin(), m_pendingPageCalls.end(),
                           [&](const PendingPageCalls &p) { return p.browser == Browser && p.function == Function; });
    if (it == m_pendingPageCalls.end()) {
        m_pendingPageCalls.append(PendingPageCalls{Browser, Function, {}, {}});
        // Appending may move the list's storage, so the iterator is taken anew from the end
        // instead of reusing the old one.
        it = std::prev(m_pendingPageCalls.end());
    }
    it->scripts.append(func_PageCall(name, Args));
    if (!Key.isEmpty())
        it->keys.insert(Key);
}

void WorkControlForm::proc_SendPageCalls()
{
    // The gathered calls are taken out before any script runs. A call gathered while the scripts
    // are being sent then starts a new list and cannot disturb the one walked here.
    QList<PendingPageCalls> pending = std::exchange(m_pendingPageCalls, {});
    // Sorting by the enum value gives the sending order that PageFn lays down. The two maps'
    // groups mix in the result, and being stable, the sort keeps groups of the same function in
    // the order they were opened.
    std::stable_sort(pending.begin(), pending.end(),
                     [](const PendingPageCalls &a, const PendingPageCalls &b) { return a.function < b.function; });
    for (const PendingPageCalls &p : std::as_const(pending))
        p.browser->runScript(func_PageCalls(p.scripts));
}

void WorkControlForm::proc_OpenMapCalls()
{
    // A counter and not a flag, because a procedure that opens a batch may call another that opens
    // one too. Each open needs its close; without it, page calls would keep piling up unsent.
    ++m_mapCallDepth;
}

void WorkControlForm::proc_CloseMapCalls()
{
    // Open, open, close leaves the depth at 1 and sends nothing; the second close reaches 0 and
    // sends. A close without an open is ignored, so the depth cannot become negative.
    if (m_mapCallDepth == 0 || --m_mapCallDepth > 0)
        return;
    proc_SendPageCalls();
}

// ---- the page's answers and load ends ---------------------------------------------------------

void WorkControlForm::Chromium2Jsdialog(const QString &MessageText)
{
    // Both kinds of answer belong to the rider-centred screen, and an assignment needs a selected
    // rider, so without one the answer is dropped.
    if (m_orderCentred || FLastWkCode.isEmpty())
        return;
    QString kind;
    QString number;
    if (!func_MapOrderAnswer(MessageText, kind, number))
        return;
    GridModel *m = cxGridDvryMultiOrder->gridModel();
    // Every ready order, also one the share filter hides: the page draws them all.
    const int record = func_FindRecord(m, "DMO_ORD_TODAY_ALL_NO", number);
    // The page may still show an order that has since left the ready list; a click on it then does
    // nothing.
    if (record < 0)
        return;
    if (kind == QLatin1String("L")) {
        const bool ticked = cell(m, record, QStringLiteral("DMO_ORD_CHK")) == QLatin1String("Y");
        if (!ticked) {
            // On top of the list sorted by it, descending, whichever rows the filter shows.
            int top = 0;
            // With sort values 3, 5 and an empty cell, the empty one counts as 0, top becomes 5
            // and the newly ticked order gets 6, above the others. Unticking leaves the value as
            // it is; the next tick assigns a higher one.
            for (int r = 0; r < m->recordCount(); ++r)
                top = std::max(top, func_IntOr(cell(m, r, QStringLiteral("DMO_CLICK_SORT")), 0));
            m->setValue(record, QStringLiteral("DMO_CLICK_SORT"), top + 1);
        }
        m->setValue(record, QStringLiteral("DMO_ORD_CHK"), ticked ? QStringLiteral("N") : QStringLiteral("Y"));
    } else if (kind == QLatin1String("R")) {
        // The order number is read before the request goes out. Rows can move while it runs, so
        // the record index is not used again afterwards.
        const QString ordNo = cell(m, record, QStringLiteral("DMO_ORD_NO"));
        bool unknown = false;
        const QString result = func_AssignOrderToWorker(ordNo, FLastWkCode, &unknown);
        // A lost reply is neither success nor refusal. The order is unticked and the user is told
        // its day number, and the return keeps the ordinary result message from appearing as well.
        if (unknown) {
            proc_AssignOutcomeUnknown(ordNo);
            func_ShowMsg(gLanText[41] + QLatin1Char(':') + func_AssignUnknownLine(number), QStringLiteral("E"));
            return;
        }
        func_ShowMsg(func_OrderProcDone(result) ? gLanText[3] : func_CallProcMessage(result), QStringLiteral("I"));
    }
}

void WorkControlForm::Chromium1Jsdialog(const QString &MessageText)
{
    if (!m_orderCentred)
        return;
    const QString code = func_MapRiderAnswer(MessageText);
    if (code.isEmpty())
        return;
    // While the cards show, the card board makes the selection and the rider table below is left
    // alone.
    if (func_CardView()) {
        proc_SelectRiderCard(code);
        return;
    }
    // A rider's position in FS_WK_LIST is used directly as his record number in CTV_DVRY, so the
    // two must stay in the same order. A record for which the grid gives no row is not selected.
    const qsizetype record = FS_WK_LIST.indexOf(code);
    if (record < 0 || CTV_DVRY->recordRow(int(record)) < 0)
        return;
    // The focus has to be set first, because CTV_DVRYCellClick works on the focused record and
    // would otherwise choose the rider focused before.
    CTV_DVRY->setFocusedRecord(int(record));
    CTV_DVRYCellClick(Qt::LeftButton);
}

void WorkControlForm::Chromium1LoadEnd()
{
    // The centre is filled by func_BuildMapJson and emptied by Timer1Timer, so one all-riders
    // document is centred once. Another load end without new coordinates does not move the map,
    // and a running timer is not restarted.
    if (!FSWkAllCenterX.isEmpty() && !Timer1->isActive())
        Timer1->start();
}

void WorkControlForm::Chromium2LoadEnd(bool Ok)
{
    if (!Ok) {
        // The page shows no rider's map (its failure panel says so); the
        // document posted last stays for the panel's "다시 시도".
        m_riderMapShown.clear();
        return;
    }
    // The exchange hands the name over and empties m_riderMapLoading, so one post is confirmed
    // once. An empty name means that the last post was not a rider's document, and the load end
    // then changes nothing.
    if (!m_riderMapLoading.isEmpty())
        m_riderMapShown = std::exchange(m_riderMapLoading, QString());
}

void WorkControlForm::Timer1Timer()
{
    // Stopping the timer makes it fire once per start. Clearing the coordinates afterwards tells
    // Chromium1LoadEnd that this centring is done.
    Timer1->stop();
    proc_JsMoveMap(Chromium1, FSWkAllCenterX, FSWkAllCenterY, QString());
    FSWkAllCenterX.clear();
    FSWkAllCenterY.clear();
}

QString WorkControlForm::func_AssignOrderToWorker(const QString &OrdNo, const QString &WkCode, bool *Unknown)
{
    if (Unknown)
        *Unknown = false;
    try {
        // Only the outcome Lost sets Unknown. If the call throws, Unknown keeps the false set
        // above and the caller gets the failure text, which it treats as an ordinary refusal.
        TSendOutcome outcome = TSendOutcome::NotSent;
        const QString result =
            func_CallOrderProc(kOrderAssignReq, func_OrderAssignVal(OrdNo, WkCode), QString(), QString(), &outcome);
        if (Unknown)
            *Unknown = outcome == TSendOutcome::Lost;
        return result;
    } catch (const std::exception &) {
        return QStringLiteral("네트워크 전송실패");
    }
}

// ---- documents ----------------------------------------------------------------------------------

QString WorkControlForm::func_WkMarkerInfo(int Index) const
{
    // Index is not checked here: it must be a valid position in WorkInfo, which the callers in
    // this file test beforehand.
    const TWORK_INFO &r = feed().WorkInfo.at(Index);
    return r.WK_NAME + QLatin1Char(' ') + r.WK_CNT_MSG.str();
}

namespace {

// A store marker from the store table, or from the first row of a grid that
// names the store with both its coordinates; false when it has none.
struct StoreSource
{
    const GridView *grid;
    const char *code, *lng, *lat, *name;
};

bool storeMarker(const QString &code, const QList<StoreSource> &sources, const QString &image, const QString &infoYn,
                 QStringList &markers)
{
    // The position in gslStCode is also the position in gStList. The second bound covers the case
    // that the table is shorter than its code list; the grids are then tried instead.
    const qsizetype known = gslStCode.indexOf(code);
    if (known >= 0 && known < gStList.size()) {
        const TST_LIST &st = gStList.at(known);
        markers.append(func_MapMarkerJson(st.ST_LNG_X, st.ST_LAT_Y, image, st.ST_NAME, code, infoYn));
        return true;
    }
    for (const StoreSource &s : sources) {
        const GridModel *m = s.grid->gridModel();
        // The column is resolved once for each grid, since the loop below may compare every row.
        const int codeColumn = m->columnIndex(QString::fromLatin1(s.code));
        for (int r = 0; r < m->recordCount(); ++r) {
            if (m->value(r, codeColumn).toString() != code)
                continue;
            const QString lng = cell(m, r, QString::fromLatin1(s.lng)).trimmed();
            const QString lat = cell(m, r, QString::fromLatin1(s.lat)).trimmed();
            // The first row that names the store decides. If either coordinate is blank after
            // trimming, the search ends without a marker, and later rows and sources are not read.
            if (lng.isEmpty() || lat.isEmpty())
                return false;
            markers.append(func_MapMarkerJson(lng, lat, image, cell(m, r, QString::fromLatin1(s.name)), code, infoYn));
            return true;
        }
    }
    return false;
}

} // namespace

// Adds to the caller's lists and at the same time records the drawn keys in FSMARKER_LIST and
// FSLINE_LIST. It therefore belongs to the building of a document that is going to be posted, not
// to a mere query.
void WorkControlForm::func_WkOrderMarkersJson(QStringList &Markers, QStringList &Lines)
{
    KeyList stores;
    // An order's marker at its destination, or beside its store with the
    // loop image; its line to the store.
    const auto drawOrder = [&](const QString &key, const QString &folder, const QString &since, const QString &text,
                               const QString &lng, const QString &lat, const QString &stLng, const QString &stLat,
                               const QString &colour) {
        const TOrderPlace place = func_OrderPlace(lng, lat, stLng, stLat, folder, since);
        Markers.append(func_MapMarkerJson(place.lng, place.lat, place.image, text, key, FS_WININFO_CU));
        const QString line = func_MapLineJson(key, colour, place.lineCoords());
        if (!line.isEmpty())
            Lines.append(line);
        // Recorded because the document draws the order: a later proc_JsAddMapMarkers or
        // proc_JsAddPolyLine with this key then changes what is there instead of adding it twice.
        FSMARKER_LIST.appendOnce(key);
        FSLINE_LIST.appendOnce(key);
    };

    // 1. The rider's orders.
    const GridModel *w = CTV_WK_ORD->gridModel();
    for (int r = 0; r < w->recordCount(); ++r) {
        // The store is noted before the state is tested, so a row in another state still brings
        // its store's marker although the order itself is not drawn.
        stores.appendOnce(cell(w, r, QStringLiteral("CTV_WK_ORD_ORD_ST_CODE")));
        const QString state = cell(w, r, QStringLiteral("CTV_WK_ORD_STATUS_CD"));
        if (state != OrderState::Assigned && state != OrderState::PickedUp)
            continue;
        // One flag picks image folder and line colour together: an assigned order takes ACTION/
        // with gsColor3001, a picked-up one START/ with gsColor3003.
        const bool assigned = state == OrderState::Assigned;
        drawOrder(cell(w, r, QStringLiteral("CTV_WK_ORD_TODAY_ALL_NO")),
                  assigned ? QStringLiteral("ACTION/") : QStringLiteral("START/"),
                  cell(w, r, QStringLiteral("CTV_WK_ORD_READY_CHANGE_DATE")), cell(w, r, QStringLiteral("CTV_WK_ORD_ADDR4")),
                  cell(w, r, QStringLiteral("CTV_WK_ORD_EA_LNG_X")), cell(w, r, QStringLiteral("CTV_WK_ORD_EA_LAT_Y")),
                  cell(w, r, QStringLiteral("CTV_WK_ORD_SA_LNG_X")), cell(w, r, QStringLiteral("CTV_WK_ORD_SA_LAT_Y")),
                  assigned ? gsColor3001 : gsColor3003);
    }

    // 2. Rider-centred: the ready orders (only the ticked ones when asked).
    const GridModel *d = cxGridDvryMultiOrder->gridModel();
    if (!m_orderCentred) {
        for (int r = 0; r < d->recordCount(); ++r) {
            // This test comes before the store is noted, so with FB_READY_DRAW set an unticked
            // order brings neither its own marker nor its store's.
            if (FB_READY_DRAW && cell(d, r, QStringLiteral("DMO_ORD_CHK")) != QLatin1String("Y"))
                continue;
            stores.appendOnce(cell(d, r, QStringLiteral("DMO_ST_CODE")));
            const QString state = cell(d, r, QStringLiteral("DMO_ORD_STATUS"));
            if (state != OrderState::Requested && state != OrderState::RequestedCounted)
                continue;
            drawOrder(cell(d, r, QStringLiteral("DMO_ORD_TODAY_ALL_NO")), QStringLiteral("READY/"),
                      cell(d, r, QStringLiteral("DMO_ORD_DATE")), cell(d, r, QStringLiteral("DMO_CU_ADDR")),
                      cell(d, r, QStringLiteral("DMO_CU_LNG_X")), cell(d, r, QStringLiteral("DMO_CU_LAT_Y")),
                      cell(d, r, QStringLiteral("DMO_ST_LNG_X")), cell(d, r, QStringLiteral("DMO_ST_LAT_Y")), gsColor2001);
        }
    }

    // 3. Their stores, each once.
    const QList<StoreSource> sources = {
        {CTV_WK_ORD, "CTV_WK_ORD_ORD_ST_CODE", "CTV_WK_ORD_SA_LNG_X", "CTV_WK_ORD_SA_LAT_Y", "CTV_WK_ORD_ORD_ST_NAME"},
        {cxGridDvryMultiOrder, "DMO_ST_CODE", "DMO_ST_LNG_X", "DMO_ST_LAT_Y", "DMO_ST_NAME"}};
    for (const QString &code : std::as_const(stores)) {
        // func_BuildMapJson has already run func_ReadyStoreMarkersJson for these stores. Drawing
        // them here again would put a second marker with the same key into the document.
        if (m_orderCentred && FSL_WK_STORE_NEW.contains(code))
            continue;
        const QString image = m_orderCentred ? QStringLiteral("ST_01.png") : QStringLiteral("ST.png");
        // A store without a position is not recorded, so that a later proc_JsAddMapMarkers, once
        // coordinates are known, still creates its marker.
        if (storeMarker(code, sources, image, FS_WININFO_ST, Markers))
            FSMARKER_LIST.appendOnce(code);
    }
}

void WorkControlForm::func_ReadyStoreMarkersJson(QStringList &Markers)
{
    const GridModel *d = cxGridDvryMultiOrder->gridModel();
    KeyList stores;
    // The codes are gathered first, so a store with three ready orders gets one marker and not
    // three.
    for (int r = 0; r < d->recordCount(); ++r)
        stores.appendOnce(cell(d, r, QStringLiteral("DMO_ST_CODE")));
    const QList<StoreSource> sources = {{cxGridDvryMultiOrder, "DMO_ST_CODE", "DMO_ST_LNG_X", "DMO_ST_LAT_Y", "DMO_ST_NAME"}};
    for (const QString &code : std::as_const(stores)) {
        const QString image = FSL_WK_STORE_NEW.contains(code) ? QStringLiteral("ST_02.png") : QStringLiteral("ST_01.png");
        if (storeMarker(code, sources, image, FS_WININFO_ST, Markers))
            FSMARKER_LIST.appendOnce(code);
    }
}

QString WorkControlForm::func_BuildMapJson(const QString &WkCode, const QString &OrdKey, const QString &DestLngX,
                                           const QString &DestLatY, const QString &StCode, const QString &StatusCd,
                                           const QString &CthDate, const QString &DestText, const QString &StLngX,
                                           const QString &StLatY)
{
    // The selection is set before any check. A call that ends with an empty document has still
    // changed the selected rider, and the all-riders call, with its empty code, leaves none
    // selected.
    FLastWkCode = WkCode;
    FLastOrdNo = OrdKey;
    FLastStatusCD = StatusCd;
    TWorkFeed &f = feed();
    QStringList markers;
    QStringList lines;

    if (WkCode.isEmpty()) {
        if (!FWkAll)
            return {};
        bool first = true;
        // WkCode and WorkInfo are parallel lists; stopping at the shorter one keeps the index
        // valid in both.
        for (qsizetype i = 0; i < f.WkCode.size() && i < f.WorkInfo.size(); ++i) {
            TWORK_INFO &r = f.WorkInfo[i];
            const QString lng = r.WK_LAN_X;
            const QString lat = r.WK_LAT_Y;
            // A rider is taken only with data state "1", attendance "0001" and a usable position.
            // Coordinates of "0" count as no position, just like empty ones.
            if (r.DATA_STATUS != "1" || r.WK_ATTEND_CD != "0001" || lng.isEmpty() || lat.isEmpty()
                || lng == QLatin1String("0") || lat == QLatin1String("0"))
                continue;
            const QString image = riderImage(r);
            if (!image.isEmpty())
                markers.append(func_MapMarkerJson(lng, lat, image, func_WkMarkerInfo(int(i)), r.WK_CODE, FS_WININFO_WK));
            FSMARKER_ALL_WK_LIST.appendOnce(r.WK_CODE);
            // The document already shows the rider where he is now. Marking him "S" and taking him
            // out of WkPosition spares the next proc_SetWorkPosotionChange a redraw, and his later
            // changes start from a shown marker.
            r.WK_MAP_MARK = "S";
            f.WkPosition.removeAll(r.WK_CODE.str());
            // The first rider who passes the test above gives the centre that Timer1Timer moves
            // the map to. If none passes, the centre fields keep their values.
            if (first) {
                FSWkAllCenterX = lng;
                FSWkAllCenterY = lat;
                first = false;
            }
        }
        if (m_orderCentred)
            func_ReadyStoreMarkersJson(markers);
        // The document itself is centred on the user's own store position; the move to the first
        // rider follows after the page has loaded.
        return func_MapDocument(gUserInfo.ST_LNG_X, gUserInfo.ST_LAT_Y, m_orderCentred ? gsMapLevelAllO : gsMapLevelAll,
                                markers);
    }

    const qsizetype i = f.WkCode.indexOf(WkCode);
    // This and the next check return an empty document, which proc_LoadMapPage answers with its
    // message instead of posting.
    if (i < 0 || i >= f.WorkInfo.size())
        return {};
    const TWORK_INFO &r = f.WorkInfo.at(i);
    if (r.WK_ATTEND_CD != "0001" || r.WK_LAN_X.isEmpty() || r.WK_LAT_Y.isEmpty())
        return {};
    const QString level = m_orderCentred ? gsMapLevelWkO : gsMapLevelWk;
    const QString image = riderImage(r);
    if (!image.isEmpty())
        markers.append(func_MapMarkerJson(r.WK_LAN_X, r.WK_LAT_Y, image, func_WkMarkerInfo(int(i)), WkCode, FS_WININFO_WK));

    if (OrdKey.isEmpty()) {
        // Ready stores come first, because func_WkOrderMarkersJson leaves out the stores it
        // expects to have been drawn here.
        if (m_orderCentred)
            func_ReadyStoreMarkersJson(markers);
        func_WkOrderMarkersJson(markers, lines);
        return func_MapDocument(r.WK_LAN_X, r.WK_LAT_Y, level, markers, lines);
    }

    // One order of the rider (rider-centred only).
    if (m_orderCentred || (StatusCd != OrderState::Assigned && StatusCd != OrderState::PickedUp))
        return {};
    // The store's position: from the store table, else as the order row holds it.
    QString stLng = StLngX.trimmed();
    QString stLat = StLatY.trimmed();
    const qsizetype st = gslStCode.indexOf(StCode);
    // A position from the store table replaces the one passed in. Only a store found there gets a
    // marker; for any other, the passed coordinates merely serve to place the order and its line.
    if (st >= 0 && st < gStList.size()) {
        stLng = gStList.at(st).ST_LNG_X;
        stLat = gStList.at(st).ST_LAT_Y;
        if (!image.isEmpty()) {
            markers.append(func_MapMarkerJson(stLng, stLat, QStringLiteral("ST.png"), gStList.at(st).ST_NAME, StCode,
                                              FS_WININFO_ST));
            FSMARKER_LIST.appendOnce(StCode);
        }
    }
    // The store marker above is added only when the rider has an image. The list is thus empty
    // exactly when he has none, and then there is no document for the single order either.
    if (markers.isEmpty())
        return {};
    const bool assigned = StatusCd == OrderState::Assigned;
    const QString folder = assigned ? QStringLiteral("ACTION/") : QStringLiteral("START/");
    const TOrderPlace place = func_OrderPlace(DestLngX, DestLatY, stLng, stLat, folder, CthDate);
    markers.append(func_MapMarkerJson(place.lng, place.lat, place.image, DestText, OrdKey, FS_WININFO_CU));
    FSMARKER_LIST.appendOnce(OrdKey);
    const QString line = func_MapLineJson(OrdKey, assigned ? gsColor3001 : gsColor3003, place.lineCoords());
    if (!line.isEmpty())
        lines.append(line);
    FSLINE_LIST.appendOnce(OrdKey);
    return func_MapDocument(r.WK_LAN_X, r.WK_LAT_Y, level, markers, lines);
}

void WorkControlForm::proc_RiderMapPosted()
{
    // His map once the page has loaded it: until then (and after a failed
    // load) the next rider click posts a document again.
    m_riderMapLoading = FLastWkCode;
    // A new document replaces everything on the page, so the riders drawn there before no longer
    // count. The selected rider is entered again only if he has an image, the same condition under
    // which func_BuildMapJson gives him a marker.
    m_riderMapRiders.clear();
    const TWorkFeed &f = feed();
    const qsizetype i = f.WkCode.indexOf(FLastWkCode);
    if (i >= 0 && i < f.WorkInfo.size() && !riderImage(f.WorkInfo.at(i)).isEmpty())
        m_riderMapRiders.insert(FLastWkCode);
}

bool WorkControlForm::proc_SwitchRiderMap()
{
    // These checks and the two below come before the first change, so false leaves page and lists
    // untouched and the caller can still post a document.
    if (m_orderCentred || FB_READY_DRAW || !FWkDetail || m_riderMapShown.isEmpty())
        return false;
    const TWorkFeed &f = feed();
    const qsizetype i = f.WkCode.indexOf(FLastWkCode);
    if (i < 0 || i >= f.WorkInfo.size())
        return false;
    // A copy: page calls may run the message loop meanwhile.
    const TWORK_INFO r = f.WorkInfo.at(i);
    if (r.WK_ATTEND_CD != "0001" || r.WK_LAN_X.isEmpty() || r.WK_LAT_Y.isEmpty())
        return false;
    proc_OpenMapCalls();
    // The guard closes the batch on whichever way the function is left, so the whole switch
    // reaches the page together and the depth is balanced again.
    const auto send = qScopeGuard([this] { proc_CloseMapCalls(); });
    const QString previous = std::exchange(m_riderMapShown, FLastWkCode);
    // When the same rider is chosen again his marker stays visible; only a different previous
    // rider's is hidden.
    if (previous != FLastWkCode)
        proc_JsHideMarkers(Chromium2, previous);
    GridModel *w = CTV_WK_ORD->gridModel();
    {
        // Rows are removed from the last to the first: taking row 4 away leaves rows 0 to 3 where
        // they were, while going upwards would skip rows. The batch ends with this block, before
        // proc_GetWorkOrder fills the list again.
        GridUpdate batch(w, GridModel::Appends::Deferred);
        for (int row = w->recordCount() - 1; row >= 0; --row)
            proc_RemoveWkOrderRow(row, cell(w, row, QStringLiteral("CTV_WK_ORD_TODAY_ALL_NO")),
                                  cell(w, row, QStringLiteral("CTV_WK_ORD_ORD_ST_CODE")));
    }
    // The copy is taken after the old orders have left and before the new ones are drawn. It
    // therefore holds just the keys listed before, which the loop below needs to know.
    const KeyList drawn = FSMARKER_LIST;
    proc_GetWorkOrder(FLastWkCode, true);
    // An order the page drew before is shown again where it was: its image
    // and text become those of his document.
    for (int row = 0; row < w->recordCount(); ++row) {
        const QString key = cell(w, row, QStringLiteral("CTV_WK_ORD_TODAY_ALL_NO"));
        const QString state = cell(w, row, QStringLiteral("CTV_WK_ORD_STATUS_CD"));
        // An order not in the copy has just been added with its right image and text. One that
        // was, such as a former ready order, was only shown again and still carries the old look.
        if (!drawn.contains(key) || (state != OrderState::Assigned && state != OrderState::PickedUp))
            continue;
        const TOrderPlace place = func_OrderPlace(
            cell(w, row, QStringLiteral("CTV_WK_ORD_EA_LNG_X")), cell(w, row, QStringLiteral("CTV_WK_ORD_EA_LAT_Y")),
            cell(w, row, QStringLiteral("CTV_WK_ORD_SA_LNG_X")), cell(w, row, QStringLiteral("CTV_WK_ORD_SA_LAT_Y")),
            state == OrderState::Assigned ? QStringLiteral("ACTION/") : QStringLiteral("START/"),
            cell(w, row, QStringLiteral("CTV_WK_ORD_READY_CHANGE_DATE")));
        proc_JsChangeImgMarkers(Chromium2, key, place.image, cell(w, row, QStringLiteral("CTV_WK_ORD_ADDR4")));
    }
    const QString image = riderImage(r);
    if (!image.isEmpty()) {
        const QString info = func_WkMarkerInfo(int(i));
        // A rider drawn on this page before needs two calls, since showing and moving carries
        // neither image nor text. For a new one a single add brings everything.
        if (m_riderMapRiders.contains(FLastWkCode)) {
            proc_JsShowMoveMarkers(Chromium2, FLastWkCode, r.WK_LAN_X, r.WK_LAT_Y, FS_WININFO_WK);
            proc_JsChangeImgMarkers(Chromium2, FLastWkCode, image, info);
        } else {
            // The riders' list is the overview's: this page's own riders are m_riderMapRiders.
            proc_PageCall(Chromium2, PageFn::addmapMarkers_V02, FLastWkCode,
                          {r.WK_LAN_X, r.WK_LAT_Y, image, info, FLastWkCode, FS_WININFO_WK});
            m_riderMapRiders.insert(FLastWkCode);
        }
    }
    proc_JsMoveMap(Chromium2, r.WK_LAN_X, r.WK_LAT_Y, gsMapLevelWk);
    // False only brings the map into view. Posting here would replace the page that has just been
    // updated.
    proc_LoadMapPage(Chromium2, QString(), false);
    return true;
}

// ---- rider markers ------------------------------------------------------------------------------

void WorkControlForm::proc_ChangeWkMarkerImg(const QString &WkCode, int Index)
{
    const TWorkFeed &f = feed();
    // The index may come from an earlier lookup, so it is accepted only while the record there
    // still has the code WkCode. Otherwise the selected rider's marker would get another rider's
    // image and text.
    if (WkCode.isEmpty() || Index < 0 || Index >= f.WorkInfo.size() || f.WorkInfo.at(Index).WK_CODE != WkCode)
        return;
    const QString image = riderImage(f.WorkInfo.at(Index));
    if (!image.isEmpty())
        proc_JsChangeImgMarkers(Chromium2, WkCode, image, func_WkMarkerInfo(Index));
}

// Compares each listed rider's previous and present map mark: S to S updates and moves the marker,
// N to S adds it, H to S shows it again, and S to anything else hides it. Other pairs, such as H
// to H, send nothing. The one-rider map takes part only for the selected rider.
void WorkControlForm::proc_SetWorkPosotionChange()
{
    TWorkFeed &f = feed();
    const QStringList codes = f.WkPosition;
    for (const QString &code : codes) {
        const qsizetype i = f.WkCode.indexOf(code);
        if (i < 0 || i >= f.WorkInfo.size())
            continue;
        const TWORK_INFO r = f.WorkInfo.at(i);
        const QString info = func_WkMarkerInfo(int(i));
        const QString image = riderImage(r);
        const QString before = r.WK_MAP_MARK_BEF;
        const QString now = r.WK_MAP_MARK;
        const bool selected = code == FLastWkCode;
        const QString lng = r.WK_LAN_X;
        const QString lat = r.WK_LAT_Y;
        if (before == QLatin1String("S") && now == QLatin1String("S")) {
            if (selected) {
                proc_ChangeWkMarkerImg(code, int(i));
                proc_JsMoveMarkers(Chromium2, code, lng, lat, info);
                // The one-rider map follows the selected rider.
                proc_JsMoveMap(Chromium2, lng, lat, QString());
            }
            // Without an image the marker keeps its look and is only moved by the next call.
            if (!image.isEmpty())
                proc_JsChangeImgMarkers(Chromium1, code, image, info);
            proc_JsMoveMarkers(Chromium1, code, lng, lat, info);
        } else if (before == QLatin1String("N") && now == QLatin1String("S")) {
            if (image.isEmpty())
                continue;
            if (selected)
                proc_JsAddMapMarkers(Chromium2, lng, lat, image, r.WK_NAME, code, FS_WININFO_WK);
            proc_JsAddMapMarkers(Chromium1, lng, lat, image, m_orderCentred ? r.WK_CNT_MSG_ALL.str() : info, code,
                                 FS_WININFO_WK);
            // The add above may have met a key already listed and then only shown and moved it.
            // This call makes sure that image and text are the present ones in that case too.
            proc_JsChangeImgMarkers(Chromium1, code, image, info);
        } else if (before == QLatin1String("H") && now == QLatin1String("S")) {
            if (selected) {
                proc_ChangeWkMarkerImg(code, int(i));
                proc_JsShowMoveMarkers(Chromium2, code, lng, lat, FS_WININFO_WK);
            }
            proc_JsShowMoveMarkers(Chromium1, code, lng, lat, FS_WININFO_WK);
        } else if (before == QLatin1String("S")) {
            if (selected)
                proc_JsHideMarkers(Chromium2, code);
            proc_JsHideMarkers(Chromium1, code);
        }
    }
    f.WkPosition.clear();
}

void WorkControlForm::proc_SetMapInfoWindow(const QString &State, const QString &Kind)
{
    const bool open = State == QLatin1String("Y");
    // Opens or closes a marker's window on a map.
    const auto apply = [&](Browser *b, const QString &key, const QString &infoYn) {
        if (open)
            proc_JsShowMarkers(b, key, infoYn);
        else
            proc_JsCloseOverlay(b, key);
    };
    // Showing a marker also takes it off the hide list, so hidden ones must be left out or
    // switching the windows would bring them back. With keys S1, S2 and 12 and S2 hidden, S1 and
    // 12 remain. The result is a separate list, so the calls that follow may change the hide
    // lists.
    const auto shown = [](const KeyList &keys, const KeyList &hidden) {
        QStringList out;
        for (const QString &k : keys)
            if (!hidden.contains(k))
                out << k;
        return out;
    };
    const QStringList overview = shown(FSMARKER_ALL_WK_LIST, FSMARKER_ALLWK_HIDE_LIST);
    const QStringList detail = shown(FSMARKER_LIST, FSMARKER_HIDE_LIST);
    if (!m_orderCentred) {
        if (Kind == QLatin1String("W")) {
            for (const QString &k : overview)
                apply(Chromium1, k, State);
            if (!FLastWkCode.isEmpty())
                apply(Chromium2, FLastWkCode, State);
        } else if (Kind == QLatin1String("S") || Kind == QLatin1String("C")) {
            // The comparison serves both kinds: for "S" it keeps the store keys, for "C" the
            // others.
            for (const QString &k : detail)
                if (isStore(k) == (Kind == QLatin1String("S")))
                    apply(Chromium2, k, State);
        }
        return;
    }
    if (Kind == QLatin1String("W")) {
        // Order-centred, the overview gets the same call for opening and closing, with "Y" or "N"
        // read from FS_WININFO_WK and not from State. The field must therefore be set before this
        // function is called.
        for (const QString &k : overview)
            if (k.startsWith(QLatin1Char('W')))
                proc_JsShowMarkers(Chromium1, k, FS_WININFO_WK);
        if (!FLastWkCode.isEmpty()) {
            if (open)
                proc_JsShowMarkers(Chromium2, FLastWkCode, FS_WININFO_WK);
            else
                proc_JsCloseOverlay(Chromium2, FLastWkCode);
        }
    } else if (Kind == QLatin1String("S")) {
        for (const QString &k : overview)
            if (isStore(k))
                proc_JsShowMarkers(Chromium1, k, FS_WININFO_ST);
        for (const QString &k : detail) {
            if (!isStore(k))
                continue;
            // On the one-rider map a store's window is closed by its own call, and the rest of the
            // loop, which sets the image and shows the marker, is meant for opening only.
            if (!open) {
                proc_JsCloseOverlay(Chromium2, k);
                continue;
            }
            if (FSL_WK_STORE_NEW.contains(k))
                proc_JsChangeImgMarkers(Chromium2, k, QStringLiteral("ST_02.png"), QString());
            proc_JsShowMarkers(Chromium2, k, FS_WININFO_ST);
        }
    } else if (Kind == QLatin1String("C")) {
        for (const QString &k : detail)
            if (!isStore(k))
                proc_JsShowMarkers(Chromium2, k, FS_WININFO_CU);
    }
}

void WorkControlForm::chkMapInfoWKClick()
{
    // The field is set before the call because the order-centred branches read it there. It also
    // outlives the click: rider markers drawn later, in a document or by a page call, take their
    // window state from it.
    FS_WININFO_WK = chkMapInfoWK->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    proc_SetMapInfoWindow(FS_WININFO_WK, QStringLiteral("W"));
}

void WorkControlForm::chkMapInfoSTClick()
{
    // Store markers in later documents take this value as well, so the choice survives a reload of
    // the map.
    FS_WININFO_ST = chkMapInfoST->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    proc_SetMapInfoWindow(FS_WININFO_ST, QStringLiteral("S"));
}

void WorkControlForm::chkMapInfoCUClick()
{
    // func_BuildMapJson reads this for each order marker, so orders in the next document open or
    // close their windows by the same choice.
    FS_WININFO_CU = chkMapInfoCU->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    proc_SetMapInfoWindow(FS_WININFO_CU, QStringLiteral("C"));
}
