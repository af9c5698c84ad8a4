// One rider's orders on both dispatch control screens: the list under the
// map (CTV_WK_ORD) rebuilt from the board's control orders, and each order's
// marker, route line and store marker on the one-rider map.
#include <exception>

#include "dispatch/ControlText.h"
#include "dispatch/MapDocument.h"
#include "dispatch/WorkControlForm.h"
#include "foundation/OrderCodes.h"
#include "foundation/uOrderTime.h"
#include "foundation/ufunc_system.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "main/MainHosting.h"
#include "orders/OrderRow.h"
#include "platform/Browser.h"
#include "widgets/GridView.h"

// ---- texts of an order row ----------------------------------------------------------------------

QString func_ElapsedImage(const QString &Folder, const QString &Since)
{
    // The minutes text that func_ElapsedMinText fills in becomes the file name: with Folder
    // "START/" and a text of "12" the result is "START/12.png".
    QString minutes;
    func_ElapsedMinText(Since, 0, minutes);
    return Folder + minutes + QStringLiteral(".png");
}

// Both halves must hold something besides spaces. This tests presence and not form: "abc" passes
// here and is turned away later by TOrderPlace::hasLine.
bool func_HasDestination(const QString &Lng, const QString &Lat)
{
    return !Lng.trimmed().isEmpty() && !Lat.trimmed().isEmpty();
}

// A short row is padded with empty strings up to kFields, so code that reads the row by field
// number stays inside the list. A longer row keeps its extra fields.
TOrderRow func_ControlOrderRow(const QStringList &Fields)
{
    TOrderRow row;
    row.f = Fields;
    while (row.f.size() < TOrderRow::kFields)
        row.f.append(QString());
    return row;
}

QString func_ControlDestText(const QStringList &Fields)
{
    return func_OrderDestText(func_ControlOrderRow(Fields));
}

bool TOrderPlace::hasLine() const
{
    // Anything but coordinates could hold the "│" or "," the page cuts its
    // point lists at.
    return func_IsCoordinate(lng) && func_IsCoordinate(lat) && func_IsCoordinate(stLng) && func_IsCoordinate(stLat);
}

// An empty result means "no line". proc_GetWorkOrderJsonParse and proc_RedrawOrderLine test for it
// before they call the page.
QString TOrderPlace::linePoints() const
{
    if (!hasLine())
        return {};
    return func_MapLinePoints(lng, lat, stLng, stLat);
}

// The destination comes first and the store second, longitude before latitude in both:
// "127.1,37.5,127.0,37.4" runs from 127.1/37.5 to the store at 127.0/37.4.
QString TOrderPlace::lineCoords() const
{
    if (!hasLine())
        return {};
    return QStringList{lng, lat, stLng, stLat}.join(QLatin1Char(','));
}

// Decides where an order's marker stands and which image it has. With a destination it stands
// there and shows the elapsed minutes; without one it stands near the store with the loop image.
// Folder applies to both cases, so the caller's choice of state folder shows either way.
TOrderPlace func_OrderPlace(const QString &Lng, const QString &Lat, const QString &StLng, const QString &StLat,
                            const QString &Folder, const QString &Since)
{
    TOrderPlace p;
    p.stLng = StLng.trimmed();
    p.stLat = StLat.trimmed();
    p.placed = func_HasDestination(Lng, Lat);
    if (p.placed) {
        p.lng = Lng;
        p.lat = Lat;
        p.image = func_ElapsedImage(Folder, Since);
    } else {
        // Beside the store, a little to the east.
        p.lng = func_BesideStoreLng(p.stLng);
        p.lat = p.stLat;
        p.image = Folder + QStringLiteral("loop.png");
    }
    return p;
}

// value() yields an empty string for a field the row doesn't have, so a row cut short before the
// destination is placed beside the store instead of reading past the end.
TOrderPlace func_OrderPlace(const QStringList &Fields, const QString &Folder, const QString &Since)
{
    return func_OrderPlace(Fields.value(OrderField::DestLongitude), Fields.value(OrderField::DestLatitude),
                           Fields.value(OrderField::StoreLongitude), Fields.value(OrderField::StoreLatitude), Folder,
                           Since);
}

// ---- the list and its passes --------------------------------------------------------------------

int WorkControlForm::func_WkOrderRecord(const QString &OrdNo) const
{
    // Numbers are written to this column trimmed, so the one sought is trimmed too. A result below
    // zero means the order isn't listed.
    return func_FindRecord(CTV_WK_ORD->gridModel(), "CTV_WK_ORD_ORD_NO", OrdNo.trimmed());
}

// Works in two ways, told apart by m_readyIndexed. Below zero no ReadyPass is open and the grid is
// searched. From zero up it is the number of records already entered in m_readyByNo, so a lookup
// reads just the records added since the last one: with 5 entered and 7 in the grid, it reads
// records 5 and 6.
int WorkControlForm::func_ReadyOrderRecord(const QString &OrderNo) const
{
    const GridModel *m = cxGridDvryMultiOrder->gridModel();
    const QString no = OrderNo.trimmed();
    if (m_readyIndexed < 0)
        return func_FindRecord(m, "DMO_ORD_NO", no);
    const int column = m->columnIndex(QStringLiteral("DMO_ORD_NO"));
    const auto rebuild = [&] {
        m_readyByNo.clear();
        m_readyIndexed = 0;
    };
    // A record deleted since the last lookup moved those after it.
    if (m->recordCount() < m_readyIndexed)
        rebuild();
    // The first record of a number counts, as in a search from the top.
    for (; m_readyIndexed < m->recordCount(); ++m_readyIndexed) {
        const QString key = m->value(m_readyIndexed, column).toString();
        if (!m_readyByNo.contains(key))
            m_readyByNo.insert(key, m_readyIndexed);
    }
    const auto at = m_readyByNo.constFind(no);
    if (at == m_readyByNo.cend())
        return -1;
    // Deletions followed by appends can leave the record count no smaller than before, with the
    // stored positions shifted. The grid is therefore asked whether the position still holds this
    // number.
    if (m->value(*at, column).toString() == no)
        return *at;
    // The second run starts from an empty index and enters the whole grid, so the position it
    // finds matches and the call goes no deeper.
    rebuild();
    return func_ReadyOrderRecord(OrderNo);
}

// While this object lives, appends to the ready grid are deferred as one batch, and setting
// m_readyIndexed to 0 switches func_ReadyOrderRecord and func_ReadyStoreRecords from searching the
// grid to their indexes. Both start empty and fill at the first question.
WorkControlForm::ReadyPass::ReadyPass(WorkControlForm *Form)
    : m_form(Form), m_batch(Form->cxGridDvryMultiOrder->gridModel(), GridModel::Appends::Deferred)
{
    m_form->m_readyByNo.clear();
    m_form->m_readyIndexed = 0;
    m_form->m_readyStores.clear();
    m_form->m_readyStoresCounted = false;
}

// Setting m_readyIndexed to -1 sends later lookups back to the grid itself, which may change
// outside a pass without the indexes being told. This body runs before m_batch is destroyed, so
// the indexes are already off when the batch ends.
WorkControlForm::ReadyPass::~ReadyPass()
{
    m_form->m_readyByNo.clear();
    m_form->m_readyIndexed = -1;
    m_form->m_readyStores.clear();
    m_form->m_readyStoresCounted = false;
}

// Outside a pass the grid is counted anew at each call. Inside one, the first question counts the
// records of all stores together and later questions read that tally. A store without records
// gives 0.
int WorkControlForm::func_ReadyStoreRecords(const QString &Store) const
{
    const GridModel *m = cxGridDvryMultiOrder->gridModel();
    const int column = m->columnIndex(QStringLiteral("DMO_ST_CODE"));
    if (m_readyIndexed < 0) {
        int count = 0;
        for (int r = 0; r < m->recordCount(); ++r)
            count += m->value(r, column).toString() == Store ? 1 : 0;
        return count;
    }
    if (!m_readyStoresCounted) {
        m_readyStores.clear();
        for (int r = 0; r < m->recordCount(); ++r)
            ++m_readyStores[m->value(r, column).toString()];
        m_readyStoresCounted = true;
    }
    return m_readyStores.value(Store);
}

// Change is a difference and not a new total: 3 records and a Change of -1 leave 2. Once the tally
// exists, a pass that adds or removes a ready record has to report it here, or
// func_ReadyStoreRecords drifts away from the grid.
void WorkControlForm::proc_CountReadyStore(const QString &Store, int Change)
{
    // Before the first question the grid itself is what gets counted.
    if (m_readyStoresCounted)
        m_readyStores[Store] += Change;
}

// ExceptKey leaves out one order, so a caller about to delete a row can ask whether other rows
// still need the store. An empty ExceptKey leaves out none.
bool WorkControlForm::func_WkOrderUsesStore(const QString &Store, const QString &ExceptKey) const
{
    const GridModel *m = CTV_WK_ORD->gridModel();
    for (int r = 0; r < m->recordCount(); ++r)
        if (func_CellText(m, r, "CTV_WK_ORD_ORD_ST_CODE") == Store
            && (ExceptKey.isEmpty() || func_CellText(m, r, "CTV_WK_ORD_TODAY_ALL_NO") != ExceptKey))
            return true;
    return false;
}

// Fold treats the list as empty for display and leaves its records in the grid; a later call
// without Fold shows them again.
void WorkControlForm::proc_FitWorkOrderPanel(bool Fold)
{
    const int rows = Fold ? 0 : CTV_WK_ORD->recordCount();
    if (m_riderOrderCaption)
        m_riderOrderCaption->setVisible(rows > 0);
    CTV_WK_ORD->setVisible(rows > 0);
    if (rows == 0) {
        pnlWorkBaecha->setFixedHeight(1);
        return;
    }
    // The grid has the rows' height; the caption stands above it.
    const int grid = 27 * rows + 2;
    // Three rows give 27 * 3 + 2 = 83 for the grid, and the panel adds the caption's height when
    // there is a caption.
    CTV_WK_ORD->setFixedHeight(grid);
    pnlWorkBaecha->setFixedHeight(grid + (m_riderOrderCaption ? m_riderOrderCaption->sizeHint().height() : 0));
}

// Brings the list in line with the control orders for rider sWkCode. Without bKeep it is refilled
// from nothing; with bKeep the listed rows are updated in place, and orders that went to another
// rider are taken out.
void WorkControlForm::proc_GetWorkOrder(const QString &sWkCode, bool bKeep)
{
    // The pass reaches the list as one batch.
    GridUpdate batch(CTV_WK_ORD->gridModel(), GridModel::Appends::Deferred);
    if (!bKeep) {
        // Emptied without page calls: the one-rider map needs a document again.
        CTV_WK_ORD->gridModel()->clearRecords();
        m_riderMapShown.clear();
    }
    // Without a rider there is nothing to list. With bKeep the old records remain in the grid,
    // merely hidden.
    if (sWkCode.isEmpty()) {
        proc_FitWorkOrderPanel(true);
        return;
    }
    try {
        const TWK_CTL_ORD &c = feed().WkCtlOrd;
        // Copies: a pass may run the message loop (page calls) meanwhile.
        const QStringList orders = c.SL_ORD_NO.list();
        const QStringList riders = c.SL_WK_CODE;
        const QStringList rows = c.SL_ROW;
        // The three lists belong together by index; the loop ends at the shortest, so an order
        // without its rider or row is passed over.
        for (qsizetype i = 0; i < orders.size() && i < riders.size() && i < rows.size(); ++i) {
            const QString &rider = riders.at(i);
            if (rider == sWkCode) {
                proc_GetWorkOrderJsonParse(rows.at(i), sWkCode);
            } else if (rider.isEmpty()) {
                // Without a rider an order only matters when it is listed (it leaves).
                if (func_WkOrderRecord(orders.at(i)) >= 0)
                    proc_GetWorkOrderJsonParse(rows.at(i), QString());
            } else {
                // Given to another rider elsewhere: it leaves this rider's list.
                const int record = func_WkOrderRecord(orders.at(i));
                if (record >= 0) {
                    const QStringList f = func_SplitUnescape(gsSep, rows.at(i));
                    proc_RemoveWkOrderRow(record, f.value(OrderField::TodayAllNo), f.value(OrderField::StoreCode));
                }
            }
        }
        proc_FitWorkOrderPanel();
    } catch (const std::exception &e) {
        // Rows handled before the failure stay in the grid, but the panel is folded over them.
        proc_FitWorkOrderPanel(true);
        proc_WriteLog(QStringLiteral("proc_GetWorkOrder Error : ") + QString::fromUtf8(e.what()));
    }
}

// The short pass: it applies just the orders named in WkChange, and of those the ones that belong
// to FLastWkCode. Orders that have gone to another rider are taken out by the overload with bKeep.
void WorkControlForm::proc_GetWorkOrder()
{
    GridUpdate batch(CTV_WK_ORD->gridModel(), GridModel::Appends::Deferred);
    try {
        const TWorkFeed &f = feed();
        const QStringList changes = f.WkChange;
        for (const QString &item : changes) {
            // The position is looked up for each order in the live feed, since a page call for the
            // previous one may have run the message loop and let the lists change. An order no
            // longer there, or without a rider or row, is skipped.
            const qsizetype i = f.WkCtlOrd.SL_ORD_NO.indexOf(item);
            if (i < 0 || i >= f.WkCtlOrd.SL_WK_CODE.size() || i >= f.WkCtlOrd.SL_ROW.size())
                continue;
            if (f.WkCtlOrd.SL_WK_CODE.at(i) == FLastWkCode)
                proc_GetWorkOrderJsonParse(f.WkCtlOrd.SL_ROW.at(i), FLastWkCode);
        }
        proc_FitWorkOrderPanel();
    } catch (const std::exception &e) {
        proc_FitWorkOrderPanel(true);
        proc_WriteLog(QStringLiteral("proc_GetWorkOrder Error : ") + QString::fromUtf8(e.what()));
    }
}

// gslStCode and gStList run parallel, so a code's position finds its store record. The result is
// false, with no marker added, when the store is unknown; the caller then leaves the image alone.
bool WorkControlForm::proc_AddStoreMarker(Browser *Browser, const QString &Store, const QString &Image)
{
    const qsizetype i = gslStCode.indexOf(Store);
    if (i < 0 || i >= gStList.size())
        return false;
    const TST_LIST &st = gStList.at(i);
    proc_JsAddMapMarkers(Browser, st.ST_LNG_X, st.ST_LAT_Y, Image, st.ST_NAME, Store, FS_WININFO_ST);
    return true;
}

// Adding shows the ready image on both maps. Removing goes through three cases in order: a store
// in FSL_WK_STORE_NEW keeps its pin as it is, one that a listed order of the rider uses falls back
// to ST_01.png, and any other is hidden.
void WorkControlForm::proc_SetReadyStorePin(const QString &Store, bool Add)
{
    const qsizetype i = gslStCode.indexOf(Store);
    const QString name = i >= 0 && i < gStList.size() ? gStList.at(i).ST_NAME : QString();
    const QString ready = QStringLiteral("ST_02.png");
    if (Add) {
        for (class Browser *b : {Chromium1, Chromium2})
            proc_JsChangeImgMarkers(b, Store, ready, name);
        return;
    }
    if (FSL_WK_STORE_NEW.contains(Store))
        return;
    if (func_WkOrderUsesStore(Store)) {
        for (class Browser *b : {Chromium1, Chromium2})
            proc_JsChangeImgMarkers(b, Store, QStringLiteral("ST_01.png"), QString());
        return;
    }
    for (class Browser *b : {Chromium1, Chromium2})
        proc_JsHideMarkers(b, Store);
}

// The old line goes before the new one is drawn under the same key. With empty Points the order is
// left without a line, which is how a line disappears when its coordinates stop being usable.
void WorkControlForm::proc_RedrawOrderLine(const QString &Key, const QString &Points, const QString &Colour)
{
    proc_JsHidePolyLine(Chromium2, Key);
    FSLINE_LIST.removeAll(Key);
    if (!Points.isEmpty())
        proc_JsAddPolyLine(Chromium2, Key, Points, Colour);
}

void WorkControlForm::proc_RemoveWkOrderRow(int Record, const QString &Key, const QString &Store)
{
    // What still needs the markers decides what goes. None: the store marker, order marker and
    // line are hidden. StoreUsed: the store marker stays. OrderListed: the ready grid shows this
    // same order, so its marker and line stay too.
    enum class Use { None, OrderListed, StoreUsed } use = Use::None;
    const GridModel *d = cxGridDvryMultiOrder->gridModel();
    for (int r = 0; r < d->recordCount() && use == Use::None; ++r) {
        if (func_CellText(d, r, "DMO_ORD_TODAY_ALL_NO") == Key)
            use = Use::OrderListed;
        else if (func_CellText(d, r, "DMO_ST_CODE") == Store)
            use = Use::StoreUsed;
    }
    // The row being removed is still in the grid, so its own key is left out; otherwise it would
    // count as a user of its store and the store marker would remain.
    if (use == Use::None && func_WkOrderUsesStore(Store, Key))
        use = Use::StoreUsed;
    if (use == Use::None)
        proc_JsHideMarkers(Chromium2, Store);
    if (use != Use::OrderListed) {
        proc_JsHideMarkers(Chromium2, Key);
        proc_JsHidePolyLine(Chromium2, Key);
    }
    // Records after this one move up by one, so record numbers taken earlier no longer hold.
    CTV_WK_ORD->gridModel()->deleteRecord(Record);
}

// Key and store come from the listed row itself, so the order number is enough to remove it. A
// number that isn't listed changes nothing.
void WorkControlForm::proc_RemoveWkOrder(const QString &OrdNo)
{
    const int r = func_WkOrderRecord(OrdNo);
    if (r < 0)
        return;
    const GridModel *m = CTV_WK_ORD->gridModel();
    proc_RemoveWkOrderRow(r, func_CellText(m, r, "CTV_WK_ORD_TODAY_ALL_NO"), func_CellText(m, r, "CTV_WK_ORD_ORD_ST_CODE"));
}

// Applies one control order, a text cut at gsSep, to the list and the one-rider map. It ends in
// one of three ways: the order is removed, left alone, or added or updated. An exception is logged
// here and goes no further, so a pass carries on with the next order.
void WorkControlForm::proc_GetWorkOrderJsonParse(const QString &Row, const QString &WkCode)
{
    try {
        const QStringList f = func_SplitUnescape(gsSep, Row);
        const QString key = f.value(OrderField::TodayAllNo);
        const QString state = f.value(OrderField::State);
        const QString store = f.value(OrderField::StoreCode);
        const int p = func_WkOrderRecord(f.value(OrderField::OrderNo));
        GridModel *m = CTV_WK_ORD->gridModel();
        // The list holds assigned and picked-up orders. Any other state takes a listed order out,
        // even when WkCode is empty, which is why this test stands before the one for the rider.
        if (state != OrderState::Assigned && state != OrderState::PickedUp) {
            if (p >= 0)
                proc_RemoveWkOrderRow(p, key, store);
            return;
        }
        if (WkCode.isEmpty())
            return;
        const bool assigned = state == OrderState::Assigned;
        const QString text = func_ControlDestText(f);
        // The folder tells the two states apart: 12 minutes after RequestedAt, an assigned order
        // shows "ACTION/12.png" and a picked-up one "START/12.png". Without a destination it is
        // "loop.png" from the same folder.
        const TOrderPlace place = func_OrderPlace(f, assigned ? QStringLiteral("ACTION/") : QStringLiteral("START/"),
                                                  f.value(OrderField::RequestedAt));
        const QString colour = assigned ? gsColor3001 : gsColor3003;
        int record = p;
        if (p < 0) {
            proc_JsAddMapMarkers(Chromium2, place.lng, place.lat, place.image, text, key, FS_WININFO_CU);
            const QString points = place.linePoints();
            if (!points.isEmpty())
                proc_JsAddPolyLine(Chromium2, key, points, colour);
            // Asked before the order has a row of its own, so the answer is about the rider's
            // other orders.
            const bool storeListed = func_WkOrderUsesStore(store);
            if (!m_orderCentred) {
                // In this mode the store marker is added when neither list has the store yet,
                // because an order in either one already accounts for it.
                if (!storeListed && func_FindRecord(cxGridDvryMultiOrder->gridModel(), "DMO_ST_CODE", store) < 0)
                    proc_AddStoreMarker(Chromium2, store, QStringLiteral("ST.png"));
            } else if (FSL_WK_STORE_NEW.contains(store) || !storeListed) {
                // A store in FSL_WK_STORE_NEW gets the ready image even if another listed order
                // uses it; otherwise ST_01.png is set with the store's first order in the list.
                const QString image = FSL_WK_STORE_NEW.contains(store) ? QStringLiteral("ST_02.png") : QStringLiteral("ST_01.png");
                if (proc_AddStoreMarker(Chromium2, store, image))
                    proc_JsChangeImgMarkers(Chromium2, store, image, QString());
            }
            record = m->appendRecord();
            if (!m_orderCentred)
                m->setValue(record, QStringLiteral("CTV_WK_ORD_CHK"), QStringLiteral("N"));
        } else {
            // The grid still holds the coordinates of the previous update, so this has to be read
            // before the set calls below overwrite them. It catches the moment a destination first
            // arrives, when the marker moves from beside the store to the real place.
            const bool hadNoDest = !func_HasDestination(func_CellText(m, p, "CTV_WK_ORD_EA_LNG_X"),
                                                        func_CellText(m, p, "CTV_WK_ORD_EA_LAT_Y"));
            if (hadNoDest && place.placed)
                proc_JsMoveMarkers(Chromium2, key, place.lng, place.lat, text);
            // Redrawn on every update (a pick-up recolours it), from the
            // marker's position: beside the store while the destination has
            // no coordinates.
            proc_RedrawOrderLine(key, place.linePoints(), colour);
            // The image name carries the elapsed minutes and the state folder, so it is renewed
            // even when the marker hasn't moved.
            proc_JsChangeImgMarkers(Chromium2, key, place.image, text);
        }
        // From here a new and a known order are treated alike: record is either the appended row
        // or the one found, and its columns are overwritten from the feed row. Later passes rely
        // on the key, store and coordinates written here.
        const auto set = [&](const char *column, const QString &value) {
            m->setValue(record, QString::fromLatin1(column), value);
        };
        set("CTV_WK_ORD_ADDR4", text);
        set("CTV_WK_ORD_TODAY_ALL_NO", key);
        set("CTV_WK_ORD_STATUS_CD", state);
        set("CTV_WK_ORD_ORD_ST_NAME", f.value(OrderField::StoreName));
        set("CTV_WK_ORD_ORD_NO", f.value(OrderField::OrderNo).trimmed());
        set("CTV_WK_ORD_EA_LNG_X", f.value(OrderField::DestLongitude));
        set("CTV_WK_ORD_EA_LAT_Y", f.value(OrderField::DestLatitude));
        set("CTV_WK_ORD_DRVY_TYPE_CD", f.value(OrderField::OrderGroup));
        set("CTV_WK_ORD_CTH_WK_CODE", f.value(OrderField::RiderCode));
        set("CTV_WK_ORD_ORD_ST_CODE", store);
        set("CTV_WK_ORD_SA_LNG_X", f.value(OrderField::StoreLongitude));
        set("CTV_WK_ORD_SA_LAT_Y", f.value(OrderField::StoreLatitude));
        set("CTV_WK_ORD_READY_TIME2", f.value(OrderField::ReadyMinutes));
        set("CTV_WK_ORD_CTH_DATE2", f.value(OrderField::AssignedAt));
        set("CTV_WK_ORD_PICKUP_DATE", f.value(OrderField::PickedUpAt));
        set("CTV_WK_ORD_READY_CHANGE_DATE", f.value(OrderField::RequestedAt));
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("proc_GetWorkOrderJsonParse Error : ") + QString::fromUtf8(e.what()));
    }
}
