#pragma once
// Fills the shared drop-down lists from the global lists, so that every screen
// offers the same entries in the same order, and a few operations on grids
// that several screens share.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

class QComboBox;
class QWidget;
class CheckCombo;
class GridView;
class ImageCombo;

// Branches of the head office HdCode (of every head office when empty).
void proc_SetHdBranchCombo(ImageCombo *Box, const QString &HdCode);
// Branches that have a delivery type; "0"/"전체" first with AddAll.
void proc_SetBranchCombo(ImageCombo *Box, const QString &Code, bool AddAll);
// Stores of a branch (all when BrCode is empty) whose name holds NameFilter;
// the items stay as they were when no store qualifies. Otherwise the first
// store is chosen, and valueChanged comes once, also when it was chosen before.
void proc_SetStoreCombo(ImageCombo *Box, const QString &BrCode, const QString &NameFilter);
// As proc_SetStoreCombo; stores of delivery type DvryType qualify too.
void proc_SetStoreComboAll(ImageCombo *Box, const QString &BrCode, const QString &DvryType, bool AddAll,
                           const QString &NameFilter);
// Codes of one common-code group.
void proc_SetGoodsCombo(ImageCombo *Box, const QString &SyCode, const QString &ParentDtCode, bool ActiveOnly);
// Active goods groups of all stores, then selects Code (the first item when no item has it).
void proc_SetGoodsGroupCombo(ImageCombo *Box, const QString &Code);
// Shows a code read from a stored record: selects its item and, when the list
// lacks it, adds one (Description, or the code itself when that is empty), so
// that the editor shows what is stored and a save gives back the same code
// unless the user picks another item. An item added so for an earlier record
// goes first; an empty code only does that and gives false.
bool func_SelectStoredCode(ImageCombo *Box, const QString &Code, const QString &Description = QString());
// A serial-port list: Ports, then a stored port this PC does not list now (an
// adapter unplugged), so that saving does not erase it; Stored is selected,
// none when it is empty, so that saving stores no port the user did not choose.
void proc_SetPortCombo(QComboBox *Box, const QStringList &Ports, const QString &Stored);
// The stores as the items of a store-code column (code, name), an empty item
// first. Made once for each store list (gslStCode's stamp) and kept: a
// network has thousands of stores, and the start-up makes it at its idle time.
QList<QPair<QString, QString>> func_StoreItems();
// One level of the address tree (Mode 0..6); Key "level1" or "level1|level2".
void proc_SetAddrCombo(int Mode, const QString &Key, QComboBox *Box);
// Level-3 names (Mode 2) or the second name set (Mode 3) of "level1|level2" as check items.
void proc_SetAddrCheckCombo(int Mode, const QString &Key, CheckCombo *Box);

// Focuses the next shown record from Start whose Column holds Text; gives the
// index after it, or 0 (with a message) when there is none.
int func_GridFindNext(GridView *View, const QString &Text, int Column, int Start);
// Sets Column of every record / of every record the filter shows.
void proc_GridSetAll(GridView *View, const QVariant &Value, int Column);
void proc_GridSetAll2(GridView *View, const QVariant &Value, int Column);
// The grid's filter keeps the records whose Column contains the trimmed Text
// (a like-pattern "%Text%"); an empty text shows every record.
void proc_GridFilterContains(GridView *View, const QString &Column, const QString &Text);
// Moves the focused record: 1 to the top, 2 up a row, 3 down a row, 4 to the
// bottom; whether it moved.
bool func_GridMoveFocus(GridView *View, int Mode);
// Scrolls the first grid among Container's direct children one step (Down 0 up, else down).
void proc_GridScrollStep(QWidget *Container, int Down);
// Font size and row heights from the user settings (DATA_HEIGHT is set too).
void proc_SetGridFontSize(QWidget *Grid, GridView *View);
