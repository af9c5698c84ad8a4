#pragma once
// The order board (FRM_ORD), created by the program entry after the main window
// and hosted in the main window's board panel until the program ends: today's
// live and completed orders, state counts, search edits, connection pictures
// and the one-second refresh timer.
#include <QString>
#include <QStringList>
#include <QWidget>

#include "foundation/KeyList.h"

class QAction;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;
class GridView;
class ImageCombo;
class ActivityIndicator;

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

    // ---- state counts ----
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

    // ---- menus: cancel reasons (rebuilt by the common-code load; an item's
    // Tag and Hint are read with func_MenuItemTag / func_MenuItemHint) ----
    QMenu *PPM_CANCEL = nullptr;
    QMenu *PPM_STATUS = nullptr;    // the board's state menu
    QMenu *NStatusCancel = nullptr; // its cancel entry
    void proc_ppm_Click(QAction *Sender);
    void NStatusCancelDvryReadyClick(QAction *Sender);
    // Last state change asked for from the state menu: order, state, reason.
    QString FS_STATUS_ORD_NO, FS_STATUS_CD, FS_STATUS_REASON;

    // ---- refresh state ----
    QString gsSyncCashDate;
    QTimer *TMR_SEARCH = nullptr;    // one-second refresh loop
    QTimer *TMR_PASS_TIME = nullptr;

    // Saved column layout of the live and completed grids (settings file,
    // sections "MAIN_GIRD" and "MAIN_GIRD_COMP"): column order and widths;
    // hidden captions come from "ORD_COLUMN".
    void proc_Load_Grid();
    void proc_Save_Grid();
    // The board's rider list ("CSDVRY", paged); called once by the base-data
    // load and by the refresh. The selection defaults to the user's head
    // office and branch.
    void proc_Dvry_List();
    bool FB_WK_CONTROL_RESET = false;
    QString FSELECT_WK_CONTROL_HD_CODE;
    QString FSELECT_WK_CONTROL_BR_CODE;
    QString gsSyncDvryDate;
    KeyList gslWkCode;     // rider codes in the order of their records
    KeyList gslWkReadInfo; // riders read since the last reset

    // The board's own work, which its screen fills in: the filter, the order
    // and cash refreshes, the state recount, the status line and ticker, and
    // messages about the selected order. Until then they leave the board as it
    // is. (The connection part of the one-second tick is the main window's
    // proc_BoardConnectionTick on TMR_SEARCH.)
    void proc_Filter();
    void proc_Chk_StoreStateCnt();
    void proc_Load_Order();
    void proc_Load_Cash();
    void proc_Chk_Cnt();
    void proc_Dvry_Display();
    void proc_Send_Msg(int iTag, const QString &sMsg);

    void FormCreate();

    // A double click on the caller-ID picture or its activity indicator
    // reconnects the caller-ID server link when it is down.
    void CIG_CIDDblClick();
    void AWP_CID_STATDblClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
};

// An order grid with the board's columns; a column's name is Prefix + its
// field ("CTV_MAIN_" for the live view, "CTV_MAIN_COMP_" for completed orders).
GridView *func_MakeOrderGrid(QWidget *parent, const QString &prefix, const char *objectName);
// A named button added to a board's tool row.
QPushButton *func_MakeBoardButton(QWidget *parent, QHBoxLayout *row, const char *objectName, const QString &caption);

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

extern TFRM_ORD *FRM_ORD;
