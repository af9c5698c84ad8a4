#pragma once
// What the two rider dispatch control windows share: a window of its own that
// stays on top, the rider table, the map page with its two browsers, the
// ready-order panel, the rider-order panel and their menu, the rider state
// buttons, and the lists and fields the maps and the rider list keep.
// TFRM_WORK_CONTROL (rider-centred) and TFRM_WORK_CONTROL_O (order-centred)
// lay these parts out each in its own way.
#include <QStringList>
#include <QWidget>

#include <functional>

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

    // ---- what the maps and the rider list keep ----
    QString FLastWkCode; // the selected rider; empty when none
    QString FLastOrdNo, FLastStatusCD;
    QString FSWkAllCenterX, FSWkAllCenterY;
    bool FWkAll = false;
    bool FWkDetail = false;
    int FMapCenterCount = 0;
    // The state filter of the rider table: an OR-list under the grid's criteria.
    GridCriteriaList FWkListFilter;
    GridCriteriaList *FFWkListFilter1 = nullptr;
    QString FS_WININFO_WK, FS_WININFO_ST, FS_WININFO_CU;
    QString FORDER_NO, FSTATUS_CD, FTODAY_ALL_NO, FWORK_CODE;
    QStringList FS_WK_LIST;
    QStringList FSMARKER_LIST, FSMARKER_ALL_WK_LIST, FSLINE_LIST, FSMARKER_HIDE_LIST, FSMARKER_ALLWK_HIDE_LIST;

    // The attendance names (CCB_WA) and the cancel reasons under NEtcOrderCancel.
    void proc_SetWkCodeItems();

protected:
    WorkControlForm(QWidget *parent, const QString &name, const QString &caption, int width, int height, bool orderCentred,
                    Qt::WindowFlags flags);

    // The parts, made by the constructor; each form places them.
    QWidget *m_statePanel = nullptr;   // the five state buttons over their counts
    QWidget *m_mapInfoChecks = nullptr; // 도착지, 출발지, 배송원
    // The ready-order panel takes the form's own button (refresh or selection
    // delete) after the grid; the rider-order panel its caption part first.
    void placeReadyPanel(QWidget *extraButton);
    void placeRiderOrderPanel(QWidget *caption);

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
    // Empties the rider table, the rider orders and the ready orders.
    void proc_ClearGrids();
    // Runs the steps of a branch change; a failure is logged, and in any
    // case FWkAll ends false and the board's feed flag of this screen
    // (FeedFlag of FRM_ORD) comes down, so that the board feeds it again.
    void proc_RunBranchChange(const std::function<void()> &Steps, bool TFRM_ORD::*FeedFlag);
};

// Ready-order panel height for a number of rows shown: 25 px a row and 2 px
// of frame, the rows counted from MinRows up to 7; none at all for 0 rows.
int func_ReadyPanelHeight(int Rows, int MinRows);
// The map zoom levels of a screen (overview, one rider) by the user's MAP_GUBUN.
QStringList func_MapLevels(bool OrderCentred, const QString &MapGubun);
