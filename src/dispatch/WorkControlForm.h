#pragma once
// What the two rider dispatch control windows share: a window of its own that
// stays on top, the rider table, the map page with its two browsers, the
// ready-order panel, the rider-order panel and their menu, the rider state
// buttons, and the lists and fields the maps and the rider list keep.
// TFRM_WORK_CONTROL (rider-centred) and TFRM_WORK_CONTROL_O (order-centred)
// lay these parts out each in its own way.
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include <functional>

#include "foundation/KeyList.h"
#include "widgets/GridModel.h"

class Browser;
class GridView;
class ImageCombo;
class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QTimer;
class TFRM_ORD;
struct TWORK_INFO;
struct TWorkFeed;

class WorkControlForm : public QWidget
{
    Q_OBJECT
public:
    int Tag = 0;

    // ---- the map page: overview and one-rider browsers, the ready orders
    // above the rider's orders ----
    QTabWidget *cxPageControl4 = nullptr; // page 0 is made active right after the creation
    QWidget *cxTabSheet1 = nullptr;
    Browser *Chromium1 = nullptr; // the overview of all riders
    Browser *Chromium2 = nullptr; // one rider's orders and route
    QWidget *pnlReadyOrder = nullptr;
    QPushButton *btnWorkMultiBaecha = nullptr;
    GridView *cxGridDvryMultiOrder = nullptr;
    QWidget *pnlWorkBaecha = nullptr;
    GridView *CTV_WK_ORD = nullptr;
    QCheckBox *chkMapInfoCU = nullptr;
    QCheckBox *chkMapInfoST = nullptr;
    QCheckBox *chkMapInfoWK = nullptr;
    QPushButton *btnWorkAllView = nullptr;

    // ---- branch, riders and their counts ----
    ImageCombo *cbWkControlBr = nullptr;
    GridView *CTV_DVRY = nullptr;
    QLabel *edtWork3001 = nullptr;
    QLabel *edtWork3003 = nullptr;
    QLabel *edtWork4001 = nullptr;
    // Rider states: toggles, each in a group of its own, with its count.
    QPushButton *btnWkStatusAll = nullptr;
    QPushButton *btnWkStatusWait = nullptr;
    QPushButton *btnWkStatusDrive = nullptr;
    QPushButton *btnWkStatusRest = nullptr;
    QPushButton *btnWkStatusOut = nullptr;
    QLabel *edtWkCnt = nullptr;
    QLabel *edtWkWaitCnt = nullptr;
    QLabel *edtWkWorkCnt = nullptr;
    QLabel *edtWkRestCnt = nullptr;
    QLabel *edtWkWorkOutCnt = nullptr;
    ImageCombo *CCB_WA = nullptr; // hidden: names of the attendance codes

    // ---- the menu of the rider-order grid ----
    QMenu *PPM_LIST = nullptr;
    QAction *NStatusTitle = nullptr;
    QMenu *NEtcChkChgDvry = nullptr; // rider-centred only
    QMenu *NEtcChgDvry = nullptr;
    QAction *NEtcDvryCancel = nullptr;
    QMenu *NEtcOrderCancel = nullptr;
    QAction *NEtcOrderModify = nullptr;
    QAction *NEtcDvryMsg = nullptr;

    QTimer *Timer1 = nullptr; // 300 ms, off until the map page asks for it
    bool FB_READY_DRAW = false; // rider-centred: only ticked ready orders on the one-rider map
    // Order-centred: the store of each ready-order row, by record (rows and
    // items go together); these stores are drawn "ST_02.png".
    QStringList FSL_WK_STORE_NEW;

    // ---- what the maps and the rider list keep ----
    QString FLastWkCode; // the selected rider; empty when none
    QString FLastOrdNo, FLastStatusCD;
    QString FSWkAllCenterX, FSWkAllCenterY;
    bool FWkAll = false;
    bool FWkDetail = false;
    int FMapCenterCount = 0;
    // The state filter of the rider table: an OR-list under the grid's criteria.
    GridCriteriaList FWkListFilter;
    GridCriteriaRef FFWkListFilter1; // set with the root (proc_MakeRiderFilter)
    QString FS_WININFO_WK, FS_WININFO_ST, FS_WININFO_CU;
    QString FORDER_NO, FSTATUS_CD, FTODAY_ALL_NO, FWORK_CODE;
    QStringList FS_WK_LIST;
    // The markers and lines the maps hold, found by key: they grow with the ready orders.
    KeyList FSMARKER_LIST, FSMARKER_ALL_WK_LIST, FSLINE_LIST;
    // The markers hidden on each map: looked up per order at every feed.
    KeyList FSMARKER_HIDE_LIST, FSMARKER_ALLWK_HIDE_LIST;

    // The attendance names (CCB_WA) and the cancel reasons under NEtcOrderCancel.
    void proc_SetWkCodeItems();

    // ---- the rider list (the board's feed procedures and the user's choices) ----
    // Rows of the riders named in the feed's WkReadInfo (which it empties), and the state counts.
    void proc_WorkReadInfo();
    // The order totals, the rows of the riders named in the feed's WkChange, the state counts.
    void proc_WorkChangeCount();
    // After each feed: centring the one-rider map once after a rider click,
    // the changed riders (WkChange, emptied here), the rider's orders.
    void proc_WorkChangeInfo();
    // 전체 gives every state button its state; a state button presses 전체
    // exactly when all four are pressed; then the filter.
    void btnWkStatusAllClick();
    void btnWkStatusDriveClick();
    // Lists the riders whose state text is the caption of a pressed state
    // button (all riders when none is pressed).
    void proc_SetWkStatusFilter();
    // A rider row clicked (focused record): a present rider becomes the
    // selected one and his map is loaded into Chromium2.
    void CTV_DVRYCellClick(Qt::MouseButton Button);
    // The working-state text of a rider: 대기 / 운행 for a present one, else
    // the name of his attendance code; Current when a present rider is
    // neither waiting nor driving.
    QString func_WkStateText(const TWORK_INFO &Rider, const QString &Current) const;

    // ---- the map page ----
    // Makes Browser the only visible map; with bLoad it posts Document to the
    // map page ("위치 정보가 없습니다." for an empty document).
    void proc_LoadMapPage(Browser *Browser, const QString &Document, bool bLoad);
    void proc_JsAddMapMarkers(Browser *Browser, const QString &LngX, const QString &LatY, const QString &PinType,
                              const QString &PinInfo, const QString &PinIndex, const QString &InfoYn);
    void proc_JsShowMoveMarkers(Browser *Browser, const QString &PinIndex, const QString &LngX, const QString &LatY,
                                const QString &InfoYn);
    void proc_JsMoveMarkers(Browser *Browser, const QString &PinIndex, const QString &LngX, const QString &LatY,
                            const QString &PinInfo);
    void proc_JsChangeImgMarkers(Browser *Browser, const QString &PinIndex, const QString &PinType,
                                 const QString &PinInfo);
    void proc_JsHideMarkers(Browser *Browser, const QString &PinIndex);
    void proc_JsShowMarkers(Browser *Browser, const QString &PinIndex, const QString &InfoYn);
    void proc_JsCloseOverlay(Browser *Browser, const QString &PinIndex);
    void proc_JsAddPolyLine(Browser *Browser, const QString &LineIndex, const QString &Points, const QString &LineColor);
    void proc_JsCustomPolyLine(Browser *Browser, const QString &LineIndex, const QString &Points,
                               const QString &LineColor);
    void proc_JsHidePolyLine(Browser *Browser, const QString &LineIndex);
    void proc_JsMoveMap(Browser *Browser, const QString &LngX, const QString &LatY, const QString &MapLev);
    // Between these two (nested: the outermost pair counts) the page calls
    // above are gathered per map and page function and sent at the close,
    // the calls of one function as one script: a feed's redraw costs the page
    // one script per kind of change, and none when nothing changed.
    void proc_OpenMapCalls();
    void proc_CloseMapCalls();
    // The page's answers: a dispatch answer on the rider-centred one-rider
    // map, a rider choice on the order-centred all-riders map.
    void Chromium2Jsdialog(const QString &MessageText);
    void Chromium1Jsdialog(const QString &MessageText);
    // The all-riders map loaded: centred on the first rider 300 ms later.
    void Chromium1LoadEnd();
    // The one-rider map's load ended: a rider's document that loaded is the
    // map's from now on; a map that did not load holds no rider's, so that
    // the next rider click posts his document again.
    void Chromium2LoadEnd(bool Ok);
    void Timer1Timer();

    // ---- the map documents and markers ----
    // The all-riders document (WkCode empty, while FWkAll), one rider's
    // (OrdKey empty) or, rider-centred, one order of a rider: its day number,
    // destination, store, state, assignment time, destination text and the
    // store's position as the order row holds it. Empty when nothing is to be shown.
    QString func_BuildMapJson(const QString &WkCode, const QString &OrdKey = QString(), const QString &DestLngX = QString(),
                              const QString &DestLatY = QString(), const QString &StCode = QString(),
                              const QString &StatusCd = QString(), const QString &CthDate = QString(),
                              const QString &DestText = QString(), const QString &StLngX = QString(),
                              const QString &StLatY = QString());
    // The markers and lines of the selected rider's orders (and, rider-centred,
    // of the ready orders) with their stores.
    void func_WkOrderMarkersJson(QStringList &Markers, QStringList &Lines);
    // Order-centred: the stores of the ready orders.
    void func_ReadyStoreMarkersJson(QStringList &Markers);
    // A rider marker's text: name, a blank, the count text.
    QString func_WkMarkerInfo(int Index) const;
    // The riders of the feed's WkPosition redrawn on both maps by their map
    // marks (before, now); the list is emptied.
    void proc_SetWorkPosotionChange();
    // The selected rider's (WkCode) marker image and text on the one-rider map.
    void proc_ChangeWkMarkerImg(const QString &WkCode, int Index);
    // Opens ("Y") or closes the information windows of the riders ("W"),
    // stores ("S") or orders ("C").
    void proc_SetMapInfoWindow(const QString &State, const QString &Kind);
    void chkMapInfoWKClick();
    void chkMapInfoSTClick();
    void chkMapInfoCUClick();

    // One order assigned by CS01_18_V02: "1│" when done, else the reply's
    // result text; "네트워크 전송실패" when the sending failed. Shows nothing.
    // Unknown (when given) is set when the reply was lost after the request
    // went out: the server may have given the order to the rider.
    QString func_AssignOrderToWorker(const QString &OrdNo, const QString &WkCode, bool *Unknown = nullptr);
    // What the user reads of an order (its day number) whose assignment
    // outcome is unknown.
    static QString func_AssignUnknownLine(const QString &DailyNo);
    // An assignment of OrdNo whose outcome is unknown: its ready row (found
    // by number: rows move while a request runs) is unticked, so that the
    // next 배차 does not send it to another rider; the feed's next pass
    // brings what the server made of it.
    void proc_AssignOutcomeUnknown(const QString &OrdNo);

    // ---- one rider's orders (CTV_WK_ORD) and their drawing on Chromium2 ----
    // The full pass: the control orders of the rider (and those without a
    // rider) brought into the list; bKeep false empties it first, an empty
    // rider only empties it and folds the panel. Rows whose order now has
    // another rider leave the list with their markers.
    void proc_GetWorkOrder(const QString &sWkCode, bool bKeep);
    // The changed-orders pass: the orders of the feed's WkChange that belong
    // to the selected rider.
    void proc_GetWorkOrder();
    // One order's row and drawing: 3001 / 3003 of the rider WkCode added or
    // updated; any other state removes its row, markers and (when no longer
    // used) its store marker.
    void proc_GetWorkOrderJsonParse(const QString &Row, const QString &WkCode);
    // The record of an order in CTV_WK_ORD; -1 when it is not listed.
    int func_WkOrderRecord(const QString &OrdNo) const;
    // The record of an order among the ready orders; -1 when it is not listed.
    int func_ReadyOrderRecord(const QString &OrderNo) const;
    // The rider-order grid: 27 px a row and 2 px of frame, the panel that
    // and its caption; the panel 1 px (grid and caption hidden, no stops for
    // Tab) without rows or with Fold.
    void proc_FitWorkOrderPanel(bool Fold = false);

    // The ready orders after a feed (the feed's WkOrdChange, emptied).
    virtual void proc_OrderChangeMultiInfo(bool bStart) { Q_UNUSED(bStart); }

protected:
    // A pass over a feed's ready orders, for as long as it lives: the ready
    // grid takes its writes as one batch (sorted and filtered once at the
    // end), and the orders are found through an index of the pass, so that
    // the pass costs in proportion to its orders, not to their square. The
    // pass looks each order up and then adds or deletes at most one record
    // before the next lookup.
    class ReadyPass
    {
    public:
        explicit ReadyPass(WorkControlForm *Form);
        ~ReadyPass();
        ReadyPass(const ReadyPass &) = delete;
        ReadyPass &operator=(const ReadyPass &) = delete;

    private:
        WorkControlForm *m_form;
        GridUpdate m_batch; // ends after the index is closed
    };
    // The number of ready-order records of a store. In a ReadyPass it is
    // counted once, at the first question, and then kept by the pass's own
    // writes, which it is told of through proc_CountReadyStore.
    int func_ReadyStoreRecords(const QString &Store) const;
    // A ready record of Store added (Change 1) or taken away (-1), or its
    // store changed (-1 for the old one, 1 for the new one).
    void proc_CountReadyStore(const QString &Store, int Change);

    WorkControlForm(QWidget *parent, const QString &name, const QString &caption, int width, int height, bool orderCentred,
                    Qt::WindowFlags flags);
    ~WorkControlForm() override;

    const bool m_orderCentred;
    // The board's feed of this screen (gWorkFeed or gWorkFeedO).
    TWorkFeed &feed() const;
    // The board's feed drives this screen's rider list and markers from now on.
    void proc_RegisterFeedHooks();
    // The hide list of a map (FSMARKER_ALLWK_HIDE_LIST of Chromium1, else FSMARKER_HIDE_LIST).
    KeyList &hideListOf(const Browser *Browser);
    // Rider-centred: the ready-order panel follows the selected rider.
    virtual void proc_AfterRiderClick() {}
    // Order-centred: whether the riders show as cards (the card board's view).
    virtual bool func_CardView() const { return false; }
    // A rider's row or card clicked (Record, the rider's record): the lists
    // of the one-rider map start over; a left click on a present rider makes
    // him the selected one and loads his orders and map (true); on any other
    // rider "출근된 기사가 아닙니다." and Focus puts the selected rider's
    // record in focus again.
    // Rider-centred: the rider whose document the one-rider map's page holds,
    // kept current since by page calls (empty: the next rider click posts a
    // document), and the riders drawn on that page since.
    QString m_riderMapShown;
    QSet<QString> m_riderMapRiders;
    // Rider-centred: the rider whose document was posted last to the
    // one-rider map, until its load ends well; empty when the last post to
    // that map was another document.
    QString m_riderMapLoading;
    // Rider-centred, while the one-rider map holds a rider's document with
    // every ready order drawn: the selected rider (FLastWkCode) takes the map
    // through page calls instead of a new document. The previous rider's
    // marker and orders leave (what the ready orders still use stays), his
    // orders and marker come as his document would draw them, and the map
    // moves to him. False, with nothing done, where a document is needed
    // (only ticked ready orders drawn, no document yet, no position).
    bool proc_SwitchRiderMap();
    // The one-rider map was given the selected rider's document: his map
    // once it has loaded (Chromium2LoadEnd).
    void proc_RiderMapPosted();
    bool proc_ChooseRider(int Record, Qt::MouseButton Button, const QString &AttendColumn, const QString &CodeColumn,
                          const std::function<void(int Record)> &Focus);
    // An order's route line drawn anew (none when Points is empty).
    void proc_RedrawOrderLine(const QString &Key, const QString &Points, const QString &Colour);
    // Order-centred: a rider chosen on the overview map while the cards show.
    virtual void proc_SelectRiderCard(const QString &WkCode) { Q_UNUSED(WkCode); }
    // Order-centred: the rider's card written with his row (Names: by the
    // rider list, with his name and codes).
    virtual void proc_WriteRiderCard(const TWORK_INFO &Rider, int Record, bool Names)
    {
        Q_UNUSED(Rider);
        Q_UNUSED(Record);
        Q_UNUSED(Names);
    }
    // Order-centred: the card filter follows the rider table's.
    virtual void proc_AfterStatusFilter() {}
    // A row of CTV_WK_ORD leaves with its order marker and line (unless the
    // ready orders still show the order) and its store marker (unless a ready
    // order or another listed order still uses the store).
    void proc_RemoveWkOrderRow(int Record, const QString &Key, const QString &Store);
    // The same for the listed order OrdNo, found by its number; nothing when it is not listed.
    void proc_RemoveWkOrder(const QString &OrdNo);
    // Whether another row of CTV_WK_ORD than the order Key has Store.
    bool func_WkOrderUsesStore(const QString &Store, const QString &ExceptKey = QString()) const;
    // The store marker of a store known to the store table on Browser; false
    // for an unknown store.
    bool proc_AddStoreMarker(Browser *Browser, const QString &Store, const QString &Image);
    // Order-centred: a store's pin on both maps ("ST_02.png" while a ready
    // order has the store, "ST_01.png" while only the rider's orders have it,
    // hidden otherwise).
    void proc_SetReadyStorePin(const QString &Store, bool Add);

    // The parts, made by the constructor; each form places them.
    QWidget *m_statePanel = nullptr;   // the five state buttons over their counts
    QWidget *m_mapInfoChecks = nullptr; // 도착지, 출발지, 배송원
    // The ready-order panel takes the form's own button (refresh or selection
    // delete) after the grid; the rider-order panel its caption part first.
    void placeReadyPanel(QWidget *extraButton);
    // The ready-order panel Height pixels high; at 0 it is hidden, so that
    // its button and grid are no stops for Tab.
    void fitReadyPanel(int Height);
    void placeRiderOrderPanel(QWidget *caption);
    QWidget *m_riderOrderCaption = nullptr;

    // Fills the rider menu (NEtcChgDvry / NEtcChkChgDvry) anew: one item per rider of
    // the feed in code order, named Prefix + rider code, the code as hint.
    void proc_AddRiderItems(QMenu *Menu, const QString &Prefix, const TWorkFeed &Feed);
    // FS_WININFO_* from the three map check boxes.
    void proc_ReadMapInfoChecks();
    // Empties the marker, line and rider lists of both maps.
    void proc_ClearMapLists();
    // A state column takes the main window's order-state names (CCB_O2).
    static void proc_CopyStateItems(GridView *Grid, const QString &Column);
    // An OR-list under the rider table's criteria, kept in FFWkListFilter1.
    void proc_MakeRiderFilter();
    // List (emptied first) takes "Column equals the caption" of each pressed
    // state button (대기, 휴식, 퇴근, 운행).
    void proc_SetStateConditions(GridCriteriaList &List, const QString &Column) const;
    // Empties the rider table, the rider orders and the ready orders.
    void proc_ClearGrids();
    // What a multi-dispatch came to: the lines of the orders not done
    // (refused, unknown, already with another rider), the orders tried, and
    // whether any outcome is unknown.
    struct TDispatchResult
    {
        QString Message;
        int Count = 0;
        bool Unknown = false;
    };
    // Sends each ticked ready order (in the order the rows were added, or the
    // reverse with LastFirst) to WkCode, skipping those Skip names; Done runs
    // for each accepted order. An order whose row shows it with another
    // rider is not sent (that is 배송원변경's work) but told; one whose
    // outcome is unknown is unticked (proc_AssignOutcomeUnknown). The button
    // stays down while they go, with the progress window stepping for more
    // than a few. False (nothing sent) while a dispatch already runs.
    bool proc_SendTickedOrders(const QString &WkCode, bool LastFirst, const std::function<bool(int Record)> &Skip,
                               const std::function<void(const QString &OrdNo)> &Done, TDispatchResult &Result);
    // The end of a multi-dispatch, when any order was tried: its lines, or
    // "성공했습니다."; a box that stays when an outcome is unknown.
    static void proc_ShowDispatchResult(const TDispatchResult &Result);
    bool m_dispatching = false;
    // Runs the steps of a branch change; a failure is logged, and in any
    // case FWkAll ends false and the board's feed flag of this screen
    // (FeedFlag of FRM_ORD) comes down, so that the board feeds it again.
    void proc_RunBranchChange(const std::function<void()> &Steps, bool TFRM_ORD::*FeedFlag);

private:
    // The page functions in the order a batch sends them: hides before
    // additions (a marker hidden for one order and shown again for another
    // ends shown), additions before changes, the map's move last.
    enum class PageFn {
        hideMarkers, hidePolyLine, addmapMarkers_V02, showmoveMarkers_V02, showMarkers_V02, changeImgMarkers_v02,
        moveMarkers_v02, closeOverlay, addPolyLine, customPolyLine, moveMap
    };
    // One page function's calls gathered for one map, and the markers or
    // lines they name.
    struct PendingPageCalls
    {
        Browser *browser = nullptr;
        PageFn function;
        QStringList scripts;
        QSet<QString> keys;
    };
    mutable QHash<QString, int> m_readyByNo; // order number -> record
    mutable int m_readyIndexed = -1;         // records indexed; -1: no index open
    mutable QHash<QString, int> m_readyStores; // store -> ready records, in a pass
    mutable bool m_readyStoresCounted = false;
    QList<PendingPageCalls> m_pendingPageCalls;
    int m_mapCallDepth = 0;
    // A page call: run at once, or gathered while a batch is open. Key names
    // the marker or line it changes (empty for the map's move).
    void proc_PageCall(Browser *Browser, PageFn Function, const QString &Key, const QStringList &Args);
    void proc_SendPageCalls();
};

// The text of a record's cell in the column named Column.
QString func_CellText(const GridModel *Model, int Record, const char *Column);
// The first record whose Column holds Value (and, with TickColumn, whose
// TickColumn is "Y"); -1 when none.
int func_FindRecord(const GridModel *Model, const char *Column, const QString &Value, const char *TickColumn = nullptr);

// Ready-order panel height for a number of rows shown: 25 px a row and 2 px
// of frame, the rows counted from MinRows up to 7; none at all for 0 rows.
int func_ReadyPanelHeight(int Rows, int MinRows);
// The map zoom levels of a screen (overview, one rider) by the user's MAP_GUBUN.
QStringList func_MapLevels(bool OrderCentred, const QString &MapGubun);
// Rider-centred rider table: a present rider without an assigned or
// picked-up order (free) shows green ($6EED95), every other row white.
void proc_SetFreeRiderLook(GridModel *Model);
// The colour of a free present rider's row.
QColor func_FreeRiderColour();
