#pragma once
// The main window's base-data loads: common codes, head offices, branches,
// the stores' delivery types, stores, print groups, share groups,
// configuration codes and the store and rider telephone lists. Each runs one
// paged request on gTcpClient and fills the shared lists of ugnl.h; failures
// only go to the daily log.
//
// Every load follows one rule: a reply without any page logs the request
// code + " ERR[NO RESULT]" and changes nothing; otherwise the load empties its
// lists and reads page by page; a failed page logs code + " is Fail " +
// OUT_CODE + ":" + OUT_MSG and ends the load (earlier pages stay); a reply
// that cannot be read logs code + " Exception Err " + the reason.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

class GridModel;
class QDate;
class ImageCombo;
class QAction;
class QMenu;

// ---- the loads (called by the base-data sequence and the re-synchronisation) ----
void proc_Load_ComCode();    // "CS00_01_V01": gComCodeList, the code combos, code columns, cancel menus
void proc_Load_HdList();     // "CS00_02_V01": gHdList, gslHdCode
void proc_Load_BrList();     // "CS00_03_V01": branches into gHdList, gslDvryBrCode
void proc_Load_DvryList();   // "CS00_08_V01": gDvryList
void proc_Load_StList();     // "CS00_04_V02": gStList, gslStCode, GS_CHK_STNO, gDvryGrpInfo
void proc_Load_GrpPrint();   // "CS00_05_V01": the stores' goods groups, gGrpPrint
void proc_Load_ShareGroup(); // "CS00_09_V01": gShareGroup
void proc_Load_ConfigCode(); // "CS00_10_V01": gConfigCodeList, page addresses, CCB_CID
void proc_Load_StTel();      // "CS00_14_V01": gStTelList, gslStTel
void proc_Load_WkTel();      // "CS00_15_V01": gWkTelList, gslWkTel

// Every delivery type met in the delivery list and the stores, sorted, each
// once; only grows while the program runs (the managed type is taken out by
// each store load).
extern QStringList gsl_Out_DVRY;

// ---- the main window's code combos --------------------------------------------------
// Hidden image combos that translate a code into its name, filled from the
// common codes by system code. Other screens read them or copy their items.
struct TMainCodeCombos
{
    ImageCombo *CCB_O8 = nullptr;   // delivery groups of an order
    ImageCombo *CCB_O3 = nullptr;   // order paths
    ImageCombo *CCB_O7 = nullptr;   // payment kinds
    ImageCombo *CCB_O1 = nullptr;   // service kinds
    ImageCombo *CCB_O2 = nullptr;   // order states (with their fixed items)
    ImageCombo *CCB_O4 = nullptr;   // cancel reasons
    ImageCombo *CCB_O4_1 = nullptr; // cancel reasons the new-order popup offers
    ImageCombo *CCB_WA = nullptr;   // running states of the delivery view
    ImageCombo *CCB_MT = nullptr;   // message kinds
    ImageCombo *CCB_BK = nullptr;   // banks
    ImageCombo *CCB_UT = nullptr;   // user types
    ImageCombo *CCB_VAN = nullptr;  // card VAN kinds
    ImageCombo *CCB_CID = nullptr;  // caller-ID servers: value address, description name
};
// Created hidden on first use, with the order states already in CCB_O2.
TMainCodeCombos &gCodeCombos();
// Frees the combos (program end; tests start again with fresh ones).
void proc_FreeCodeCombos();
// Index of the order-state picture an item of CCB_O2 carries; -1 for none.
int func_CodeComboImageIndex(const ImageCombo *Combo, int Index);

// ---- where the code combos go after the common codes -------------------------------
// A screen registers the grid models that hold code columns under its page
// name ("FRM_ORD", "FRM_ORD_OLD", "FRM_MAIN"); after each common-code load the
// columns named for that screen get the items of their combo:
//   FRM_ORD: CTV_MAIN_DRVY_TYPE_CD, CTV_MAIN_ST_DVRY_TYPE_CD, CTV_MAIN_CTH_DVRY_TYPE_CD,
//            CTV_MAIN_COMP_DVRY_TYPE_CD, CTV_MAIN_COMP_ST_DVRY_TYPE_CD,
//            CTV_MAIN_COMP_CTH_DVRY_TYPE_CD (CCB_O8); CTV_MAIN_ORD_PATH_CD,
//            CTV_MAIN_COMP_ORD_PATH_CD (CCB_O3); CTV_MAIN_TYPE_CD, CTV_MAIN_COMP_TYPE_CD
//            (CCB_O1); CTV_MAIN_VAN_TYPE_CD, CTV_MAIN_COMP_VAN_TYPE_CD (CCB_VAN)
//   FRM_ORD_OLD: CTV_MAIN_ST_DVRY_TYPE_CD, CTV_MAIN_CTH_DVRY_TYPE_CD (CCB_O8)
//   FRM_MAIN: CTV_DVRY_VIEWColumn9 (CCB_WA), CTV_MESSAGEColumn5 (CCB_MT)
// A model that is destroyed drops out by itself.
void proc_RegisterCodeColumns(const QString &FormName, GridModel *Model);
// Copies the combos' items into every registered column now.
void proc_CopyCodeColumns();

// The three cancel-reason menus rebuilt from CCB_O4 after each common-code load.
enum class TCancelMenu {
    OrderPopup,        // FRM_ORD.PPM_CANCEL: Tag = reason code as a number (1001 when not one)
    OrderStatusCancel, // FRM_ORD.NStatusCancel: Tag 4002, Hint = reason code
    ModifyPopup,       // PPM_CANCEL of the first modify intake form: as OrderPopup
};
// Registers the menu whose items are rebuilt; OnClick gets the clicked item.
// A later registration of the same kind replaces the earlier one.
void proc_RegisterCancelMenu(TCancelMenu Which, QMenu *Menu, std::function<void(QAction *)> OnClick);
void proc_BuildCancelMenus();
// The Tag and Hint a cancel-menu item carries.
int func_MenuItemTag(const QAction *Item);
QString func_MenuItemHint(const QAction *Item);
void proc_SetMenuItemTag(QAction *Item, int Tag, const QString &Hint = QString());
// A reason code as a menu Tag: its number, 1001 when it is not a number.
int func_CancelReasonTag(const QString &Code);

// ---- the store trees (side panels) around the head-office and store loads ----------
// Set by the side panels; empty members do nothing.
struct TStoreTreeHooks
{
    // The head-office load empties the back trees before new stores arrive.
    std::function<void()> prepareForHeadOffices;
    // Lock (true) or unlock (false) the back trees for update during a load.
    std::function<void(bool)> lockBackTrees;
    // After an exception in the store load: both tree filters with an empty text.
    std::function<void()> refilterAfterStoreFailure;
    // After a load changed the stores the boards show (the ticked stores).
    std::function<void()> storeSelectionChanged;
};
extern TStoreTreeHooks gStoreTreeHooks;

// ---- pieces of the loads that need no request ---------------------------------------
// CHARGE_DAY_POS of a store from its row field and the given date.
QString func_ChargeDayPos(const QString &Field, const QDate &Today);
// Rebuilds gDvryGrpInfo: entry 0 the managed type (its other fields kept),
// then the types of gsl_Out_DVRY in order.
void proc_RebuildDvryGrpInfo(const QString &ManagedType);
