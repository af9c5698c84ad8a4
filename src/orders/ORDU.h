#pragma once
// The order board (FRM_ORD), created by the program entry after the main window
// and hosted in the main window's board panel until the program ends: today's
// live and completed orders, state counts, search edits, connection pictures
// and the one-second refresh timer.
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <utility>

#include "foundation/KeyList.h"
#include "foundation/OrderCodes.h"
#include "foundation/uOrderTime.h"
#include "foundation/ugnl.h"
#include "orders/OrderLook.h"
#include "orders/ReadyQueue.h"
#include "widgets/GridModel.h"

class QAction;
class QPoint;
class QCloseEvent;
class QShowEvent;
class QHBoxLayout;
class QTabWidget;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSlider;
class QTimer;
struct TOrderReply;
class GridView;
class ImageCombo;
class ActivityIndicator;
struct TOrderRow;

class TFRM_ORD : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_ORD(QWidget *parent = nullptr);

    int Tag = 0;

    // ---- grids: live orders (cxGrid1) and completed orders (cxGrid2) ----
    // Columns are addressed by these names (GridView::columnIndex).
    GridView *cxGrid1 = nullptr;
    GridView *CTV_MAIN = nullptr;      // the live view (the same object as cxGrid1)
    GridView *cxGrid2 = nullptr;
    GridView *CTV_MAIN_COMP = nullptr; // the completed view (the same object as cxGrid2)
    // Live-view columns read by the main window.
    static constexpr const char *CTV_MAIN_CHK = "CTV_MAIN_CHK";
    static constexpr const char *CTV_MAIN_ORD_NO = "CTV_MAIN_ORD_NO";
    static constexpr const char *CTV_MAIN_STATUS_CD = "CTV_MAIN_STATUS_CD";
    static constexpr const char *CTV_MAIN_TODAY_ALL_NO = "CTV_MAIN_TODAY_ALL_NO";
    static constexpr const char *CTV_MAIN_ADDR4 = "CTV_MAIN_ADDR4";
    static constexpr const char *CTV_MAIN_END_CNT = "CTV_MAIN_END_CNT";
    static constexpr const char *CTV_MAIN_ORD_ST_NAME = "CTV_MAIN_ORD_ST_NAME";
    // Code columns (a code shown as its name); the common-code load sets their items.
    static constexpr const char *CTV_MAIN_DRVY_TYPE_CD = "CTV_MAIN_DRVY_TYPE_CD";
    static constexpr const char *CTV_MAIN_ST_DVRY_TYPE_CD = "CTV_MAIN_ST_DVRY_TYPE_CD";
    static constexpr const char *CTV_MAIN_CTH_DVRY_TYPE_CD = "CTV_MAIN_CTH_DVRY_TYPE_CD";
    static constexpr const char *CTV_MAIN_ORD_PATH_CD = "CTV_MAIN_ORD_PATH_CD";
    static constexpr const char *CTV_MAIN_TYPE_CD = "CTV_MAIN_TYPE_CD";
    static constexpr const char *CTV_MAIN_VAN_TYPE_CD = "CTV_MAIN_VAN_TYPE_CD";
    static constexpr const char *CTV_MAIN_COMP_DVRY_TYPE_CD = "CTV_MAIN_COMP_DVRY_TYPE_CD";
    static constexpr const char *CTV_MAIN_COMP_ST_DVRY_TYPE_CD = "CTV_MAIN_COMP_ST_DVRY_TYPE_CD";
    static constexpr const char *CTV_MAIN_COMP_CTH_DVRY_TYPE_CD = "CTV_MAIN_COMP_CTH_DVRY_TYPE_CD";
    static constexpr const char *CTV_MAIN_COMP_ORD_PATH_CD = "CTV_MAIN_COMP_ORD_PATH_CD";
    static constexpr const char *CTV_MAIN_COMP_TYPE_CD = "CTV_MAIN_COMP_TYPE_CD";
    static constexpr const char *CTV_MAIN_COMP_VAN_TYPE_CD = "CTV_MAIN_COMP_VAN_TYPE_CD";

    // ---- state buttons and their counts (a button's and its label's Tag is
    // the state they stand for: 0 all, 1001, 2001, 3001, 3003, 4001, 1002,
    // 4002, 4003) ----
    QWidget *cxGroupBox2 = nullptr; // the control panel, disabled while a refresh applies rows
    QPushButton *CBT_ST_ALL = nullptr;
    QPushButton *CBT_ST_ACC = nullptr;
    QPushButton *CBT_ST_READY = nullptr;
    QPushButton *CBT_ST_BAECHA = nullptr;
    QPushButton *CBT_ST_PICKUP = nullptr;
    QPushButton *CBT_ST_END = nullptr;
    QPushButton *CBT_ST_WAIT = nullptr;
    QPushButton *CBT_ST_CANCEL = nullptr;
    QPushButton *CBT_ST_QUE = nullptr;
    QLabel *CLB_TOTAL_CNT = nullptr;
    QLabel *CLB_ORD_CNT = nullptr;
    QLabel *CLB_READY_CNT = nullptr;
    QLabel *CLB_PICKUP_CNT = nullptr;
    QLabel *CLB_START_CNT = nullptr;
    QLabel *CLB_FINISH_CNT = nullptr;
    QLabel *CLB_WAIT_CNT = nullptr;
    QLabel *CLB_CANCEL_CNT = nullptr;
    QLabel *CLB_ETC_CNT = nullptr;
    QLabel *lbWkControlInfo = nullptr; // shown while the order-centred dispatch window is open

    // ---- connection pictures and activity ----
    QLabel *CIG_CID = nullptr;      // caller-ID server link (shown only when it is used)
    QLabel *CIG_SERVER = nullptr;   // service connection
    QLabel *AWP_WS_STAT = nullptr;  // shown while the service connection is up
    ActivityIndicator *AWP_CID_STAT = nullptr; // caller-ID activity

    // ---- search edits (the hint is the placeholder; a hint-only edit filters nothing) ----
    QLineEdit *CTE_CU_NAME = nullptr;
    QLineEdit *CTE_CU_TEL = nullptr;
    QLineEdit *CTE_CU_ADDR = nullptr;
    QLineEdit *CTE_WK_NAME = nullptr;

    // ---- buttons and panels ----
    QPushButton *CBT_SEARCH = nullptr;
    QPushButton *btnLoadOrderAll = nullptr; // a full reload
    QPushButton *btnDvryGrpSet = nullptr;
    QWidget *pnlConnectView = nullptr;
    ImageCombo *cbOrdBr = nullptr; // branch
    QPushButton *btnOrdExcelSave = nullptr;
    QPushButton *CBT_ORD_IN = nullptr;
    QPushButton *CBT_WK_ALL = nullptr;
    QPushButton *CBT_WK_IN = nullptr;
    QPushButton *CBT_WK_OUT = nullptr;
    QPushButton *CBT_CTH_WK_ALL = nullptr;
    QPushButton *CBT_CTH_WK_IN = nullptr;
    QPushButton *CBT_CTH_WK_OUT = nullptr;
    // Branch choice beside cbOrdBr: a radio pair, group mode (the group
    // buttons shown) or dispatch mode (the ready-call button shown).
    QPushButton *btnSelectGrp = nullptr;
    QPushButton *btnSelectBaeCha = nullptr;
    void btnSelectGrpClick();
    void btnSelectBaeChaClick();
    // A change of cbOrdBr (or cbOrdBrDvryTypeCD): the board's selection
    // follows the branch (for a head office) or the user's own delivery
    // branch, and the board loads again from scratch.
    void cbOrdBrPropertiesChange();
    // Payment filters: CBT_PAY_ALL presses or releases the other three.
    QPushButton *CBT_PAY_ALL = nullptr;
    QPushButton *CBT_PAY_CASH = nullptr;
    QPushButton *CBT_PAY_CARD = nullptr;
    QPushButton *CBT_PAY_PRE = nullptr;
    // Control distance: positions 0 to 10 of the track bar.
    QPushButton *CBT_DVRY_DIST = nullptr;
    QSlider *TrackBar1 = nullptr;
    QLabel *lbDvryDistance = nullptr;
    // Present but hidden, without a role for the user.
    QPushButton *CBT_SRV_ALL = nullptr;
    QPushButton *CBT_SRV_ORD = nullptr;
    QPushButton *CBT_SRV_TAKEOUT = nullptr;
    QPushButton *CBT_ORD_ALL = nullptr;
    QPushButton *CBT_ORD_OUT = nullptr;
    QPushButton *btnMyReadyCall = nullptr;
    ImageCombo *cbOrdBrDvryTypeCD = nullptr;
    void CBT_PAY_ALLClick();
    // A payment button: CBT_PAY_ALL is pressed exactly when all three are.
    void CBT_PAY_CASHClick();
    // A state button: CBT_ST_ALL is pressed exactly when all eight are.
    void CBT_ST_ACCClick();
    // The group buttons: either pressed releases the designated dispatch.
    void CBT_ORD_INClick();
    // Designated dispatch ("지 정 배 차"): pressed, it releases the group buttons.
    void btnMyReadyCallClick();
    void CBT_SEARCHClick();
    // The full reload: everything of the day again, from scratch.
    void btnLoadOrderAllClick();
    // The control distance: position p (0..9) is p + 1 km, 10 no limit.
    void TrackBar1Change(int Position);
    // Both grids to spreadsheets: the live orders, then the completed ones.
    void btnOrdExcelSaveClick();
    // The four search edits: entering one stops the refresh and empties every
    // search (one search at a time); leaving it filters and starts the refresh
    // again; Enter filters.
    void CTE_CU_NAMEEnter(QLineEdit *Sender);
    void CTE_CU_NAMEExit(QLineEdit *Sender);
    // The search an edit holds: its trimmed text, empty when that is its hint.
    static QString func_SearchText(const QLineEdit *Edit);
    // Every input of the two grids' criteria joined into one text: the
    // criteria are built again only when it changes.
    QString func_FilterSignature() const;

    // The sub-lists of the two grids' filters, made at creation under an AND
    // root each: filter1..filter3 OR, filter4 AND, filter5..filter8 OR,
    // filter9 AND (live grid); filter50..filter53 OR, filter54 AND,
    // filter55..filter58 OR, filter59 AND (completed grid).
    GridCriteriaList FilterRoot;
    GridCriteriaList FilterRootComp;
    GridCriteriaRef filter1, filter2, filter3, filter4, filter5, filter6, filter7, filter8, filter9;
    GridCriteriaRef filter50, filter51, filter52, filter53, filter54, filter55, filter56, filter57, filter58, filter59;

    // ---- menus: cancel reasons (rebuilt by the common-code load; an item's
    // Tag and Hint are read with func_MenuItemTag / func_MenuItemHint) ----
    QMenu *PPM_CANCEL = nullptr;
    void proc_ppm_Click(QAction *Sender);

    // ---- the popup menu of an order (right click on either grid) ----
    QMenu *PPM_LIST = nullptr;
    QAction *NStatusTitle = nullptr;
    QAction *NStatusReOrder = nullptr;
    QAction *NStatusOrderCheck = nullptr;
    QAction *NStatusReady = nullptr;
    QAction *NStatusStart = nullptr;
    QAction *NStatusStartCancel = nullptr;
    QAction *NStatusWait = nullptr;
    QAction *NStatusWaitFree = nullptr;
    QAction *NStatusCancelDvryReady = nullptr;
    QAction *NStatusComplete = nullptr;
    QMenu *NStatusCancel = nullptr; // cancel reasons: Tag 4002, the reason code as Hint
    QAction *N1 = nullptr;
    QAction *NEtcTitle = nullptr;
    QAction *NEtcDvry = nullptr;
    QAction *NEtcDvryAnother = nullptr;
    QAction *NEtcDvryShow = nullptr;
    QAction *NEtcDvryRSTR = nullptr;
    QAction *N2 = nullptr;
    QMenu *NEtcStMsg = nullptr;
    QMenu *NEtcWkBrMsg = nullptr;
    QMenu *NEtcWkStMsg = nullptr;
    QMenu *NEtcDvryMsg = nullptr;
    QAction *NEtcSubSenderTelMsg = nullptr;
    QAction *NEtcSubOrdStTelMsg = nullptr;
    // The order the menu was last prepared for; the items act on these.
    QString FPOP_ORDER_SERVICE, FPOP_ORDER_STATUS, FPOP_ORDER_NO, FPOP_READY_TIME, FPOP_ORD_ST_CODE,
        FPOP_CTH_WK_CODE, FPOP_CTH_ST_CODE, FPOP_CTH_BR_CODE, FPOP_ORD_ST_TEL;
    // Prepare the menu for the focused row of the live or the completed grid:
    // false when there is none or the order offers nothing.
    bool func_GetOrderPopupSet();
    bool func_GetOrderPopupSet_Comp();
    // Asks, sends the new state of the menu's order and refreshes the board.
    void proc_OrderChangeStatus(const QString &sChgStatus, const QString &sCancelCD);
    void NStatusCancelDvryReadyClick(QAction *Sender);
    // Done: true. Lost: the outcome told as unknown (proc_OrderChangeUnknown);
    // never sent: the network text. A refusal was told by the sender.
    bool orderChangeAnswered(const TOrderReply &Reply, const QString &OrdNo, const QString &What);
    void NStatusReOrderClick();
    void NStatusOrderCheckClick();
    void NEtcDvryClick();
    void NEtcDvryRSTRClick();
    void NEtcDvryShowClick();
    void NMsgTitleSendClick(QAction *Sender);
    void NEtcSubInputMsgClick(QAction *Sender);
    // A preset message about the menu's order to the receiver of iTag (1 to 5).
    void proc_Send_Msg(int iTag, const QString &sMsg);
    // The records the two message items send (preset) or hand to the composer (typed).
    TMSG_LIST func_OrderPresetMsg(int iTag, const QString &sMsg) const;
    TMSG_LIST func_OrderTypedMsg(int iTag) const;
    // Loads an order into the new-order confirm popup and shows it.
    void proc_Load_AlamOrder(const QString &sOrdNo);

    // ---- notice strip (hidden until notices arrive); the tick turns its lines ----
    QWidget *CLB_DVRY_INFO = nullptr;
    QLabel *LB_NOTICE = nullptr;
    QLabel *dxWheelPicker1 = nullptr;   // shows one notice line at a time
    QStringList dxWheelPicker1Lines;
    QStringList dxWheelPicker1Numbers;  // the notice number each line carries
    QString gsNotice2Text;              // the notice lines the strip was built from
    int dxWheelPicker1Index = 0;
    int dxWheelPicker1Tag = 0;          // phase of the strip, one step a tick
    bool bArticle = false;              // the notice viewer is open

    QTabWidget *cxPageControl1 = nullptr;
    QWidget *tbOrdNow = nullptr;
    QWidget *tbOrdComp = nullptr;

    // ---- refresh state ----
    QString gsSyncDate;        // stamp of the last applied refresh; empty: next one is a full load
    QString gsSyncCashDate;
    QString gsSyncWorkControlData;
    QString FSFilterReq;
    QTimer *TMR_SEARCH = nullptr;    // one-second refresh loop
    int TMR_SEARCH_Tag = 0;          // ticks since the last refresh
    QTimer *TMR_PASS_TIME = nullptr; // elapsed-time columns
    int TMR_PASS_TIME_Tag = 0;
    int CTV_MAIN_Tag = 0;            // 1: the refresh under way (or last) is incremental
    int FTEST_CNT = 0;               // order refreshes sent
    bool FCB_SELECT_MNGBR = false;   // the branch list is dropped down: no order refresh
    bool FB_WK_CONTROL_RESET_O = false;

    // Order numbers of the records of the two grids (position = record index),
    // the ready queue (requested orders with their entries) and the new-order list.
    KeyList gsl_OrdNo;
    KeyList gsl_OrdNoComp;
    ReadyQueue gsl_ReadyOrdNo;
    QStringList gsl_New_Order;

    QString FSELECT_HD_CODE, FSELECT_BR_CODE, FSELECT_DVRY_TYPE_CD, FSELECT_BR_ST_CODE, FSELECT_ST_DVRY_TYPE_CD,
        FSELECT_ORD_NO, FSELECT_ORD_NO_COMP;
    std::array<qint64, 4> FI_AMT_SUM{};
    std::array<int, 4> FI_AMT_CNT{};
    std::array<int, 9> FI_CALL_SUM{}; // by func_GetStatusTypeIndex; 0 is the total

    // What a refresh asks the board to do afterwards: receipts to print
    // (slot, order, destination, completed count, store name joined by
    // U+0002) and the orders calling for the new-order, assigned, picked-up
    // and completed sounds. Kept until the next refresh starts.
    struct TReactions
    {
        QStringList slPrint, slAccept, slBaecha, slStart, slFinish;
        bool modified = false;
    };
    TReactions FReactions;

    // The ready queue's merge, once a refresh has walked its rows: each
    // requested order (2001/2002) the user may see now is added to or
    // rewritten in the live grid, one the user may no longer see leaves it.
    // Adds print jobs and new orders (slPrint, slAccept); true when a record
    // was written.
    bool func_Load_Ready_Data(QStringList &slPrint, QStringList &slAccept, QStringList &slBaecha,
                              QStringList &slStart, QStringList &slFinish);
    // A completed or cancelled row (4001/4002) into the completed grid: its
    // record, the payment sums of completed orders, completion print jobs
    // and the completed sound. A record the user may no longer see is marked
    // (ROW_DEL) and put on slDelComp for removal after the walk. bModify is
    // set when a record was written.
    void proc_Load_Order_Complete(QStringList &slPrint, QStringList &slFinish, QStringList &slDelComp,
                                  const TOrderRow &slSub, bool bOrder, bool &bModify);
    // Hands a live or finished row to the order-centred dispatch lists when
    // the user dispatches for the branch (BR_DVRY_YN "Y" or a head office),
    // through gBoardWkControlOrderO.
    void proc_Set_WkControlOrder_O(const TOrderRow &row, const QString &dest);
    // Adds or updates one control order of the rider-centred screen
    // (gWorkFeed) or of the order-centred one (gWorkFeedO, with the
    // destination text and the time the order was requested); see
    // proc_SetWkCtlOrder.
    static void proc_Set_WkControlOrder(const QString &sOrdNo, const QString &sStatusCd, const QString &sWkCode,
                                        const QString &sPayType, const QString &sOrdAmt, const QString &sRow);
    static void proc_Set_WkControlOrder_O(const QString &sOrdNo, const QString &sStatusCd, const QString &sWkCode,
                                          const QString &sPayType, const QString &sOrdAmt, const QString &sEAddr,
                                          const QString &sReadyChgTime, const QString &sRow);
    // The payment kind (func_PayKindIndex) each completed record was counted
    // at in FI_AMT_SUM and the amount it added there (0 when its amount was
    // left out), so a change takes off what was added, where it was added.
    struct TCountedPay
    {
        int kind = 0;
        qint64 amount = 0;
    };
    QHash<QString, TCountedPay> FCompPayKind;
    // Rows a refresh could not read and left out, by the name the log gives
    // them; the status bar counts them since the start.
    QSet<QString> FBadRows;

    // One refresh of the day's orders ("CS01_01_V05"): only those changed
    // since gsSyncDate. A call while one runs is not nested: it runs once
    // more when the running one ends. True when the rows were read whole
    // (false for the call that waits for the running one).
    bool proc_Load_Order();
    // An order change of the user's went out and its reply was lost: the
    // board reads the orders again, then tells the outcome as unknown. Until
    // a refresh has read the orders whole, a change of that order reads them
    // first (func_OrderStateKnown).
    void proc_OrderChangeUnknown(const QString &OrdNo, const QString &What, bool ByProgram = false);
    // Whether a change of the order may go, its state shown as ShownState when
    // the user chose it: always, unless the order's last change got no reply
    // and no refresh has read the orders since. Then the board reads them
    // first; a failed read, or a state other than the one chosen on, sends
    // nothing and says why.
    bool func_OrderStateKnown(const QString &OrdNo, const QString &ShownState);
    // The state the board shows the order in (live grid first); empty when
    // neither grid holds it.
    QString shownOrderState(const QString &OrdNo) const;
    // The one-second tick: connection upkeep, every third tick the loads,
    // the delivery-information and message polls at their gaps, the strip.
    void TMR_SEARCHTimer();
    // Every tenth tick the elapsed-time columns of the live grid.
    void TMR_PASS_TIMETimer();
    // State counters kept while rows arrive: the total and the state's entry,
    // and the store's own counters (IST1..IST5) for a store index >= 0.
    void proc_GetStatusCallSum(int iStatus, bool bTrueIncFalseDec);
    void proc_GetStCallIndex(int iStIdx, int iStatus, bool bTrueIncFalseDec);
    void CBT_ST_ALLClick();

    // Saved column layout of the live and completed grids (settings file,
    // sections "MAIN_GIRD" and "MAIN_GIRD_COMP"): column order and widths;
    // hidden captions come from "ORD_COLUMN".
    void proc_Load_Grid();
    void proc_Save_Grid();
    // A column of the live list moved by the user: the layout kept, the settings screen's list refilled.
    void CTV_MAINColumnPosChanged();
    void proc_Save_Grid_Comp();
    // The riders of the rider-centred screen's branch ("CSDVRY", paged, from
    // the feed's SyncDvryDate) into gWorkFeed; nothing while FB_WK_CONTROL_RESET is set
    // or no head office is chosen there.
    void proc_Dvry_List();
    // The riders of the board's own branch into gWorkFeedO (the order-centred
    // screen), from gsSyncDvryDateO; nothing without a branch.
    void proc_Dvry_List_O();
    // The control orders of the rider-centred screen's branch ("CS01_01_V05"
    // from gsSyncWorkControlData, last field "N") into gWorkFeed, then that
    // screen's redraw (gWorkControlScreen).
    void proc_Load_WorkControl();
    bool FB_WK_CONTROL_RESET = true; // no rider-centred loads until its screen exists
    // The branch whose riders the rider-centred dispatch screen controls
    // (its branch change sets them).
    QString FSELECT_WK_CONTROL_HD_CODE;
    QString FSELECT_WK_CONTROL_BR_CODE;
    QString FSELECT_WK_CONTROL_DVRY_TYPE_CD;
    QString FSELECT_WK_CONTROL_BR_ST_CODE;
    QString FSELECT_WK_CONTROL_ST_DVRY_TYPE_CD;
    // What the share check asks of a row but the own branch's four fields.
    // Trimmed: the merge's way (fields trimmed but the two ST_DVRY_ codes);
    // WithCth: the rider's store and group passed whatever the state.
    static TShareOrderArgs rowShareArgs(const TOrderRow &row, bool trimmed, bool withCth);

    // ---- cell events of the two grids ----
    // A click: the focused order becomes the selected one (FSELECT_ORD_NO /
    // FSELECT_ORD_NO_COMP); on the live grid Ctrl + left button puts the
    // order on the order-centred dispatch screen's list or takes it off,
    // opening the screen when it is not showing. The right button's order
    // menu comes through popupAt.
    void CTV_MAINCellClick(Qt::MouseButton Button, Qt::KeyboardModifiers Shift);
    void CTV_MAIN_COMPCellClick(Qt::MouseButton Button, Qt::KeyboardModifiers Shift);
    // A double click without Ctrl opens the focused order for modification.
    void CTV_MAINCellDblClick(Qt::KeyboardModifiers Shift);
    void CTV_MAIN_COMPCellDblClick(Qt::KeyboardModifiers Shift);
    // Up or Down released: the focused order becomes the selected one.
    void CTV_MAINKeyUp(int Key);
    // The keyboard back on the board (an intake tab closed): the grid of the
    // list in front (the live one, or the completed one an order was opened
    // from), on the order's row when it is there. An order not on the live
    // grid yet (just saved) gets the row when a refresh brings it, unless the
    // user has left the grid or moved on it meanwhile.
    void proc_Focus_Order(const QString &OrdNo);
    void CTV_MAIN_COMPKeyUp(int Key);
    // A tick of the live grid's check column: a requested order (2001/2002)
    // ticked joins the order-centred screen's list, an order unticked leaves it.
    void CTV_MAIN_CHKPropertiesEditValueChanged(int Record);

    // The board's own work, which its screen fills in: the filter, the cash
    // refresh, the state recount, the status line, and messages about the
    // selected order. Until then they leave the board as it is.
    void proc_Filter();
    // The completed grid's part of proc_Filter; bFilter: the criteria are built anew.
    void proc_Filter_Comp(bool bFilter);
    // Recounts the main window's store-status list.
    void proc_Chk_StoreStateCnt();
    // The cash refresh ("CS01_01_V05" with "C"): balances and store contacts
    // changed since gsSyncCashDate, and the status bar's pay panel.
    void proc_Load_Cash();
    // The recount over every row the filter keeps: the time columns, the
    // unconfirmed-order sound, the footer's payment text and the count labels.
    void proc_Chk_Cnt();
    // The same for a refresh that changed some rows: only the rows written in
    // it (FRecountOrders) get their time columns; what a filter change or a
    // full reload shows is recounted whole by proc_Chk_Cnt.
    void proc_Chk_CntChanged();
    // The delivery-group status line of the board's group (LB_NOTICE) and
    // the notice ticker, rebuilt only when the notices changed.
    void proc_Dvry_Display();

    void FormCreate();
    void FormShow();
    // Stops both timers and frees what the board owns; the form is freed
    // afterwards, never inside a refresh that is still running. The program's
    // shutdown comes through here too. A refresh under way keeps its lists
    // until it ends.
    void FormClose();
    bool isClosing() const { return m_closing; }

    // ---- what the main window asks of the board ----
    // The refresh loop held by the main window while the connection or the
    // base data is away, and let go again: a pause stops the one-second
    // ticks, a resume starts them (from a full second).
    void pauseRefresh();
    void resumeRefresh();
    bool refreshPaused() const;
    // Whether the board's refreshes get replies: false once
    // kStaleAfterFailedRefreshes of them in a row got none (or none that could
    // be read), until one is answered. Whether the connection is up is the
    // socket's to say; this is the board's own state, which the main window's
    // connection picture shows beside it.
    static constexpr int kStaleAfterFailedRefreshes = 2;
    // The longest wait, in ticks, between refreshes that keep failing.
    static constexpr int kFailedRefreshMaxWait = 30;
    bool boardLive() const
    {
        return !partStale(std::size_t(OwnLoad::Orders));
    }
    // The orders are stale too when another part's silence or failure keeps
    // them from being asked: a tick that waits for another part's owed reply,
    // or a round that ended at a rider list without reply, holds them back.
    // So are the message poll and the delivery information, due but held
    // back by another part's owed reply. Held back this many ticks in a row
    // (two rounds' worth) since the part last asked, it shows as stale beside
    // that part.
    static constexpr int kStaleAfterHeldTicks = 6;
    // The loads the program makes by itself, by the part of the window each
    // keeps current: the orders (the board's refresh, its cash and the
    // control orders), the dispatch screens' rider lists, the message inbox's
    // poll, the delivery information and the connection's keep-alive. Their
    // failures in a row are counted here, each part on its own: from the
    // second in a row the part shows as stale (staleParts), and it is asked
    // again after 2, 4, 8 ... up to kFailedRefreshMaxWait ticks; the first
    // answer makes it live again (any answer, for the keep-alive: the
    // server answers). A tick's loads stop at the first without a reply.
    enum class OwnLoad { Orders, Riders, Messages, DvryInfo, KeepAlive };
    static constexpr int kOwnLoadParts = 5;
    void noteOwnLoad(OwnLoad Load, bool Answered);
    int failedInRow(OwnLoad Load) const { return m_failedLoads[std::size_t(Load)]; }
    // The parts shown stale, by their names ("주문현황", "관제 기사 목록",
    // "메세지함", "배송 현황", "서버 연결"), in that order.
    QStringList staleParts() const;
    // A reply the board's own request gave up on is owed on the connection
    // (the request layer's OweReply): until it comes, the ticks ask nothing
    // more of the server, for at most kOwedReplyWaitMs from the request;
    // owed past kOwedCountsAgainMs from it it counts as the part's second
    // failure (a server that is only slow answers within ten seconds). When
    // it comes (the server is slow, or back) the next tick asks again.
    static constexpr qint64 kOwedCountsAgainMs = 10500;
    static constexpr qint64 kOwedReplyWaitMs = 30000;
    void owedReplyCame(const QString &ReqNum);
    // While the orders' refreshes wait between failures, every kProbeGapTicks
    // ticks a keep-alive asks whether the server answers: answered after one
    // that was not, the server is back and the next tick refreshes.
    static constexpr int kProbeGapTicks = 3;
    // A call's caller on the board: a rider's orders by his telephone, or a
    // store's by its name. That search alone holds text (the other three go
    // back to their hints) and the grids are filtered by it at once.
    void showRiderCaller(const QString &RiderTel);
    void showStoreCaller(const QString &StoreName);

    // A double click on the caller-ID picture or its activity indicator
    // reconnects the caller-ID server link when it is down.
    void CIG_CIDDblClick();
    void AWP_CID_STATDblClick();

    // ---- row colours: the state colours are the backgrounds of the eight
    // state count labels (Tag = state), the rest the user's colours ----
    // The colours the grids paint their rows with now.
    TOrderRowColours func_RowColours() const;
    // The count labels that carry a state colour, in the settings' order.
    QList<QLabel *> func_StateColourLabels() const;
    // A double click on a state count label: the colour dialog opens on the
    // label's colour; a chosen colour goes to the label and to the settings
    // file (section "Status", "CB_" + the label's Tag) when the file exists.
    // Chosen or not, the main window's board button sets the labels and the
    // map colours again, and the past-order board's labels of the same names
    // take these labels' colours.
    void CLB_ORD_CNTDblClick(QLabel *Sender);
    // The hint of a memo cell ("특이사항", both grids): the memo itself, so
    // that a long one can be read whole.
    QString CTV_MAIN_ORD_MEMOGetCellHint(const GridView *Grid, int Record) const;
    // "배송그룹설정": the delivery-group settings window, made on first use.
    void btnDvryGrpSetClick();
    // A click on the notice ticker: the notice viewer, made on first use,
    // shows the notice of the line in view; the ticker stops meanwhile.
    void dxWheelPicker1Click();
    // Puts a notice line in the ticker (none: empties it); a reader hears it
    // as the ticker's name.
    void proc_ShowTickerLine(int Index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildLayout();
    // The filter bar's signals (after creation has placed the distance bar).
    void connectFilterBar();
    // Focus entering or leaving a search edit (not a window or popup switch).
    void searchEditEvent(QObject *watched, QEvent *event);
    // Designated dispatch shows requests whose share time has passed: the
    // time of the criteria moves on to now and both grids filter again
    // (true: they did, the rows shown may have changed).
    bool reapplyShareTime();
    // The criteria of both grids from the bar (rebuilt when its inputs
    // changed) put to work, without the recount that proc_Filter adds.
    void applyFilter();
    // The recount of all the rows shown (Changed null) or of the rows of
    // those orders.
    void recount(const QSet<QString> *Changed);
    // Orders of the live grid written by the refresh under way (their time
    // columns are recounted at its end).
    QSet<QString> FRecountOrders;
    // Shown orders of intake path 1016 waiting for their arrival time, as
    // the last recounts found them: the unconfirmed-order sound looks at
    // these, not at every row.
    QSet<QString> FUnconfirmedOrders;
    // A refresh got no reply (none came, or none that could be read): the
    // panel is usable again. Whether the connection is up is the socket's
    // to say: the request layer has reconnected by now, and the next tick
    // refreshes; only a connection really down waits for the retry.
    void proc_NoReply();
    // One rider-list request into a screen's feed (LogPrefix starts its
    // exception lines).
    void loadRiders(TWorkFeed &Feed, const QString &HdCode, const QString &BrCode, const QString &LogPrefix);
    void fullClear();
    // A reload the server orders ("A") empties the grids, but what they held
    // is no news: the orders they held and their states are kept until a
    // reload completes, so that only new orders and changed states react,
    // also when a reload stopped halfway and the next one brings the rest.
    struct THeldOrder
    {
        QString state;
        QString addNo;          // ORD_TODAY_ADD_NO
        QString stamp;          // MOD_DATE
        QString date2;          // ORD_DATE2
        bool completed = false; // held by the completed grid
    };
    QHash<QString, THeldOrder> FHeldBeforeReload;
    // Adds what the grids show to what is held (the grids' view is the newer).
    void holdShownOrders();
    // After a refresh: a completed reload lets every held order go; otherwise
    // the orders shown again go (the next reload holds them from the grids).
    void settleHeldOrders(bool reloadCompleted);
    // An order a reload brings back in the state it was held in, changed
    // since in a way a refresh reprints (a newer stamp no longer holding its
    // intake time); AddNoChanged tells whether its add number moved.
    bool reloadedModified(const QString &orderNo, const TOrderRow &row, bool &addNoChanged) const;
    // What a reload brings back to a grid (Completed: the completed one) was
    // held there in that state (nothing to react to), in another state (a
    // change of state), or not at all (a new order there).
    enum class Reloaded { New, StateChanged, Unchanged };
    Reloaded reloadedAs(const QString &orderNo, int state, bool completed) const;
    // The state the live grid held an order in before a reload (empty: none).
    QString heldLiveState(const QString &orderNo) const;
    // Zeroes the state counters and every store's counts.
    void resetCounters();
    bool runRefresh();
    // Applies one row; false when the row cannot be read.
    bool applyRow(const QString &text, bool incremental, QStringList &removals, QStringList &slDelComp);
    // Both counters of a state: the total and the state's, and the store's own.
    void countState(int state, int storeIndex, bool increase);
    // What the share check asks of a row, with the board's own branch.
    TShareOrderArgs shareArgs(const TOrderRow &row, bool trimmed, bool withCth) const;
    // One requested order of the queue onto the live grid.
    bool mergeReadyEntry(const QString &entry, const ReadyQueue::Read &read, const QString &outlook,
                         QStringList &slPrint, QStringList &slAccept);
    // Who looks at the ready orders and the share times: what a requested
    // order's share check depends on besides its row and the clock.
    QString shareOutlook() const;
    // Every live record of an order leaves the grid, its counters first.
    void removeLiveOrder(const QString &orderNo, int storeIndex);
    // A completed record is marked for removal after the walk and leaves the
    // counters and the payment sums at once.
    void markCompletedLeaving(int record, int storeIndex, QStringList &slDelComp);
    // A completed record's amount leaves FI_AMT_SUM / FI_AMT_CNT (when it was counted).
    void uncountCompletedPay(int record);
    // A live row of an order that is on the completed list: the completed
    // record leaves (false: the completed record is newer, skip the row).
    bool leaveCompleted(const TOrderRow &row, const QString &newStamp, int storeIndex, QStringList &slDelComp);
    // The removals after the walk: records of the given orders leave a grid
    // and its order list together.
    void removeRecords(GridView *grid, KeyList &orderNos, const QStringList &removals);
    // The reactions a refresh collected: print jobs 500 ms later, then the
    // sounds, each once.
    void proc_PrintReactions();
    void proc_SoundReactions();
    // Logs and counts a row that cannot be read; the refresh goes on without it.
    void skipBadRow(const QString &text);
    void showBadRowCount();
    void restoreFocus(const QString &orderNo, int focused, int topRow);
    // The row looks of both grids and the memo hints.
    void proc_SetRowLooks();
    // The live grid again once a row shown there has turned unconfirmed.
    void repaintTurnedRows();
    // Failures of the row looks already written to the daily log (each once,
    // not for every cell painted).
    QSet<QString> m_lookFailures;
    // When the first order painted as not yet unconfirmed turns (invalid: none).
    QDateTime m_lookTurnsAt;
    // Empties the order and ready lists (at creation and at close).
    void releaseLists();
    void buildPopupMenu();
    void connectCellEvents();
    // The order of a grid's focused record; empty when none is focused.
    static QString func_FocusedOrderNo(const GridView *Grid);
    // The focused order opened for modification (the double click).
    void proc_ModifyFocused(GridView *Grid, Qt::KeyboardModifiers Shift);
    // The orders of the rows each grid (the live one, the completed one)
    // shows in its window, top to bottom: what the user's presses are aimed at.
    using RowsInSight = std::pair<QStringList, QStringList>;
    RowsInSight rowsInSight() const;
    // A grid whose rows in sight differ from those seen: a press made at it
    // before now, still to come (a request's wait set it aside), acts on nothing.
    void dropPressesOnMovedRows(const RowsInSight &Seen);
    // The menu for the grid's focused row (Completed: the completed grid's rules).
    bool preparePopup(GridView *Grid, bool Completed);
    void popupAt(GridView *Grid, bool Completed, const QPoint &Pos);
    bool m_refreshing = false;
    bool m_refreshAgain = false;
    // Orders whose last change from this board went out without a reply
    // coming back, not read by a whole refresh since.
    QStringList m_changeUnknown;
    // proc_Focus_Order's order waiting for the refresh that brings it (until
    // the user moves on the grid or leaves it), and the order focused when it
    // was asked (or where the last refresh left the grid).
    QString m_focusOnArrival;
    QString m_focusOnArrivalFrom;
    bool focusOrderRow(const QString &OrdNo);
    void takeFocusOnArrival();
    bool m_inTick = false;
    // Own loads in a row that got no reply, by part (the orders' loads of one
    // tick count as one), the ticks each part still waits before it is asked
    // again, and, while a tick's loads run, whether one of them got none and
    // how the orders fared (0 not asked, 1 answered, 2 without reply).
    std::array<int, kOwnLoadParts> m_failedLoads{};
    std::array<int, kOwnLoadParts> m_loadWaits{};
    // Ticks since the orders' last answer on which another part held them back.
    std::array<int, kOwnLoadParts> m_heldTicks{};
    void noteHeld(OwnLoad Load);
    void noteOrdersHeld() { noteHeld(OwnLoad::Orders); }
    // Asked again with no failure: held back no more.
    void noLongerHeld(OwnLoad Load);
    bool partStale(std::size_t Part) const;
    bool m_inRefreshRound = false;
    bool m_roundFailed = false;
    int m_roundOrders = 0;
    bool ownLoadDue(OwnLoad Load) const { return m_loadWaits[std::size_t(Load)] <= 0; }
    // The part whose reply is owed, and whether its long silence was counted.
    OwnLoad m_owedPart = OwnLoad::Orders;
    QString m_owedReq;
    bool m_owedCountedAgain = false;
    // True while a reply of ours is owed and young enough to wait for.
    bool waitingOwedReply();
    int m_probeTicks = 0;
    bool m_probeFailed = false;
    void probeStep();
    // A refresh (or a tick's loads) ended: answered, or without reply, which
    // sets when the next one goes (the wait doubles from the second in a row).
    void noteRefreshRound(bool failed);
    bool m_closing = false;
    bool m_shownOnce = false;
    QPointer<QLabel> m_badRowPanel; // in the main window's status bar, made on the first bad row
};

// The main window's polls that the tick runs at their gaps (delivery
// information, messages); their screens fill them in.
extern std::function<void()> gBoardDvryInfoLoad;
extern std::function<void()> gBoardMessageCheck;
// The order-centred dispatch lists take every live and completed row of a
// refresh (order row, destination text) when the user dispatches for the
// branch: proc_Set_WkControlOrder_O with the row's fields.
extern std::function<void(const TOrderRow &row, const QString &dest)> gBoardWkControlOrderO;
// Lets the window keep painting and its timers run during the board's long
// work; the user's input waits.
void proc_BoardPendingMessages();

// An order grid with the board's 103 columns (OrderRow.h) in design order;
// a column's name is Prefix + its field ("CTV_MAIN_" for the live view,
// "CTV_MAIN_COMP_" for completed orders). Internal columns start hidden.
GridView *func_MakeOrderGrid(QWidget *parent, const QString &prefix, const char *objectName);
// Applies a saved column layout (section "MAIN_GIRD" or "MAIN_GIRD_COMP") to an
// order grid: the captions hidden in "ORD_COLUMN" and the internal columns
// hidden, then order and widths. The grid's check column (CheckName) is left
// where it is.
void proc_LoadOrderGridLayout(GridView *grid, const QString &section, const QString &checkName);
// Hides the columns of an order grid that the column list takes off (a
// "caption=0" line of Hidden, as section "ORD_COLUMN" reads) and the internal
// ones, and shows the rest; the check column is left as it is.
void proc_ApplyHiddenOrderColumns(GridView *grid, const QStringList &hidden);
// The user's font size and row heights on the three order lists that exist.
void proc_ApplyOrderGridFont();
// Saves an order grid's column order and widths under Section ("Name_" and
// "Width_" by position; a hidden column keeps its last saved width). The
// check column is left out: each board places it itself.
void proc_SaveOrderGridLayout(GridView *grid, const QString &section);
// The settings page's column list, when the page exists, read again after a
// board saved a changed column layout: it lists the columns in the live
// board's order.
void proc_RefreshSettingsColumnList();
// The width a column of the order grids has at creation and falls back to.
int func_OrderColumnDesignWidth(int column);
// A named button added to a board's tool row.
QPushButton *func_MakeBoardButton(QWidget *parent, QHBoxLayout *row, const char *objectName, const QString &caption);

// A checkable state button of a board with its count label under it, both
// carrying the state as Tag.
QPushButton *func_MakeStateButton(QWidget *parent, QHBoxLayout *row, const char *name, const QString &caption, int tag,
                                  const char *labelName, QLabel *&label);
// A board's search edit with its hint as placeholder.
QLineEdit *func_MakeSearchEdit(QWidget *parent, QHBoxLayout *row, const char *name, const QString &hint);
// The criteria of the search edits (each text not empty: contained in the
// customer's telephone, the destination, the store's name, the rider's name
// or telephone) and of the payment buttons (cash: "현금" and "현금(P)"),
// the same on both boards; the list joins them by OR.
void proc_AddSearchCriteria(GridCriteriaList &List, const QString &Tel, const QString &Addr, const QString &StName,
                            const QString &Wk);
void proc_AddPayCriteria(GridCriteriaList &List, bool Cash, bool Card, bool Prepaid);

// The footer text of the completed orders' payments: count and amount of
// prepaid, cash, cash of the second kind and card, in that order (indexes
// as func_PayKindIndex gives them: 0 cash, 1 card, 2 prepaid, 3 cash "(P)").
QString func_PayBreakdownText(const std::array<int, 4> &Counts, const std::array<qint64, 4> &Sums);
// The time columns of a live record at Now: elapsed minutes (ADD_TIME), the
// cook time by the user's cook view (READY_TIME) and the rider's arrival
// (CTH_WK_ARR_TIME). The recount and the elapsed-time timer write the same.
void proc_WriteOrderTimes(GridModel &m, int r, const QDateTime &now, const QString &cookView);
// A record of intake path 1016 still without its arrival time.
bool func_WaitsForArrivalTime(const GridModel &m, int r);

// The colours a board paints its rows with: the backgrounds of its count
// labels of 1001, 2001, 3001, 3003, 4001, 1002, 4002 and 4003, in that
// order, and the user's colours.
TOrderRowColours func_CountLabelRowColours(const std::array<const QLabel *, 8> &Labels);

// A board's distance bar at Position: 0 to 9 limit the orders to 1 to 10 km
// from their start point, 10 lifts the limit (9999); Limit and the bar's
// Label take the position's, so that the label always names the limit applied.
void proc_SetDistanceBar(int Position, double &Limit, QLabel *Label);

// The background colour of a board's count label, which is also the colour
// of its state's rows.
void proc_SetCountLabelColour(QLabel *Label, TColor Colour);
TColor func_CountLabelColour(const QLabel *Label);

// The seven rider and order filter buttons both boards carry, in their order.
template <class Board>
void proc_MakeFilterButtons(Board *board, QHBoxLayout *row)
{
    board->CBT_ORD_IN = func_MakeBoardButton(board, row, "CBT_ORD_IN", QStringLiteral("접수"));
    board->CBT_WK_ALL = func_MakeBoardButton(board, row, "CBT_WK_ALL", QStringLiteral("전체"));
    board->CBT_WK_IN = func_MakeBoardButton(board, row, "CBT_WK_IN", QStringLiteral("출근"));
    board->CBT_WK_OUT = func_MakeBoardButton(board, row, "CBT_WK_OUT", QStringLiteral("퇴근"));
    board->CBT_CTH_WK_ALL = func_MakeBoardButton(board, row, "CBT_CTH_WK_ALL", QStringLiteral("수행전체"));
    board->CBT_CTH_WK_IN = func_MakeBoardButton(board, row, "CBT_CTH_WK_IN", QStringLiteral("수행출근"));
    board->CBT_CTH_WK_OUT = func_MakeBoardButton(board, row, "CBT_CTH_WK_OUT", QStringLiteral("수행퇴근"));
}

// The "전체" button and the eight state buttons with their count labels both
// boards carry, in the board's order: the live board puts "대기" before
// "취소", the past board after it (the labels' Tags are the states they count).
template <class Board>
void proc_MakeStateButtons(Board *board, QWidget *parent, QHBoxLayout *row, TOrderGrid Grid = TOrderGrid::Live)
{
    const struct
    {
        QPushButton *Board::*button;
        const char *name, *caption;
        int tag;
        QLabel *Board::*label;
        const char *labelName;
    } buttons[] = {
        {&Board::CBT_ST_ALL, "CBT_ST_ALL", "전체", 0, &Board::CLB_TOTAL_CNT, "CLB_TOTAL_CNT"},
        {&Board::CBT_ST_ACC, "CBT_ST_ACC", "접수", OrderStateNumber::Accepted, &Board::CLB_ORD_CNT, "CLB_ORD_CNT"},
        {&Board::CBT_ST_READY, "CBT_ST_READY", "요청", OrderStateNumber::Requested, &Board::CLB_READY_CNT,
         "CLB_READY_CNT"},
        {&Board::CBT_ST_BAECHA, "CBT_ST_BAECHA", "배차", OrderStateNumber::Assigned, &Board::CLB_PICKUP_CNT,
         "CLB_PICKUP_CNT"},
        {&Board::CBT_ST_PICKUP, "CBT_ST_PICKUP", "출발", OrderStateNumber::PickedUp, &Board::CLB_START_CNT,
         "CLB_START_CNT"},
        {&Board::CBT_ST_END, "CBT_ST_END", "완료", OrderStateNumber::Completed, &Board::CLB_FINISH_CNT,
         "CLB_FINISH_CNT"},
        {&Board::CBT_ST_WAIT, "CBT_ST_WAIT", "대기", OrderStateNumber::Waiting, &Board::CLB_WAIT_CNT, "CLB_WAIT_CNT"},
        {&Board::CBT_ST_CANCEL, "CBT_ST_CANCEL", "취소", OrderStateNumber::Cancelled, &Board::CLB_CANCEL_CNT,
         "CLB_CANCEL_CNT"},
        {&Board::CBT_ST_QUE, "CBT_ST_QUE", "문의", OrderStateNumber::Inquiry, &Board::CLB_ETC_CNT, "CLB_ETC_CNT"},
    };
    std::array<int, std::size(buttons)> order{0, 1, 2, 3, 4, 5, 6, 7, 8};
    if (Grid == TOrderGrid::Past)
        std::swap(order[6], order[7]);
    for (int i : order) {
        const auto &b = buttons[i];
        board->*b.button = func_MakeStateButton(parent, row, b.name, QString::fromUtf8(b.caption), b.tag, b.labelName,
                                                board->*b.label);
    }
}

extern TFRM_ORD *FRM_ORD;
