#pragma once
// Helpers that two or more files of the intake form share.
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>

#include "foundation/ColorText.h"
#include "foundation/ugnl2.h"

enum class TSendOutcome;

class GridView;
class GoodsTreeModel;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class QComboBox;
struct TGOODS_LIST;
struct TGOOD_OP;
struct TMSG_ADDR;

namespace acceptu_parts {
// A list's name filter: the records whose column holds the trimmed text
// (like "%text%"); every record when the text is empty.
void proc_FilterLike(GridView *grid, int column, const QString &text);
// One request of the window (call type "ADM1", 30 s). A missing reply is
// logged and the network text shown; the parsed reply (invalid then) is
// given, and its JSON in Json when asked for. A caller that gives Outcome
// tells a reply lost after the request went out itself: no text then.
TServerReply func_IntakeRequest(const QString &ReqNum, const QString &Val, QByteArray *Json = nullptr,
                                TSendOutcome *Outcome = nullptr);
// The edition table of the word for the delivery fee.
inline constexpr int kFeeWordTable = 11;
void setLabelLook(QLabel *label, TColor background, int pointSize);
void setLabelFontSize(QLabel *label, int pointSize);
// The lists of an address page (the window's own and the address popup's):
// a named one-column list filling its width; the place-name groups (name,
// hidden number and order); the place names (the text on two lines, the
// address columns 1 to 12, initials and group hidden); the search results
// (the address columns, kind and type hidden; service hits white, the
// store's own place names sky blue).
GridView *newAddrList(QWidget *parent, const QString &name, const QString &access, const QString &column,
                      const QString &caption);
GridView *newAddrGroupList(QWidget *parent);
GridView *newPlaceWordList(QWidget *parent);
GridView *newAddrResultList(QWidget *parent);
// The search radius in km of an address page: "CCB_DISTANCE" with the nine
// radii, 5 chosen.
QComboBox *newRadiusCombo(QWidget *parent);
// The two latching page buttons of an address page (the search results and
// the place names), of which at most one is down; the place names' first.
// Both are stops for Tab.
void proc_PairPageButtons(QWidget *parent, QPushButton *results, QPushButton *words);
// Refills a one-column list with the keys, one row each, in their order.
void proc_FillKeyList(GridView *grid, const QStringList &keys);

// A pick of a search result row: a "keyword" hit is resolved first
// (func_ResolveKeywordRow), a record without province completed
// (func_CompleteProvince). The lookup blocks the thread: meanwhile the list
// is disabled and the window's clicks and keys are dropped; it is enabled
// again on every way out.
enum class TAddrPick {
    Resolved,  // Address is the picked address
    Refused,   // the lookup was refused; Address is the row as listed
    Failed,    // no or an unreadable reply: nothing to hand over
    NoPosition // no province and a coordinate missing: nothing to hand over
};
TAddrPick func_PickResultRow(GridView *Results, int Record, TMSG_ADDR &Address, bool RetryRefusalByRoad);

// Act on every left click in Widget (released on it), whatever is under the pointer.
void proc_OnClick(QWidget *Widget, std::function<void()> Act);
// As proc_OnClick, with the point (in Widget) of the click.
void proc_OnClickAt(QWidget *Widget, std::function<void(const QPoint &)> Act);

// ---- the option panel of goods with options (menu board and touch picker) ----
// An option grid: display text, number, view order and name.
GridView *optionGrid(QWidget *parent, const QString &name, const QString &title);
// The entries in use of an option list, by view order.
QList<TGOOD_OP> entriesInUse(const QList<TGOOD_OP> &list);
// "name:price원".
QString optionDisplay(const TGOOD_OP &op);
// Makes the panel (hidden) with its four option grids, their empty-grid
// labels, the additional-goods grid, the choice text and "-", "+", "닫기"
// (which hides the panel); the caller places it and connects the rest.
void proc_BuildOptionPanel(QWidget *parent, QFrame *&PNL_OPTION, QGroupBox *&cxGroupBox21, GridView *CTV_OP[4],
                           QLabel *pnlOpNoGoods[4], GridView *&CTV_ADD_GOODS, QLineEdit *&CTE_GOOD_NAME,
                           QPushButton *&cxButton22, QPushButton *&cxButton21, QPushButton *&cxButton18);
// Fills the grids with the item's options and additional goods in use, none
// chosen; true when the item has options.
bool proc_FillOptionGrids(const TGOODS_LIST &item, GridView *const CTV_OP[4], QLabel *const pnlOpNoGoods[4],
                          GridView *CTV_ADD_GOODS);
// Shows item (price Price won) on the option panel: its title, its name as the
// choice text and its option grids; with options "-" and "+" wait for the first choice.
void proc_ShowOptionItem(const TGOODS_LIST &item, qint64 Price, QGroupBox *cxGroupBox21, QLineEdit *CTE_GOOD_NAME,
                         GridView *const CTV_OP[4], QLabel *const pnlOpNoGoods[4], GridView *CTV_ADD_GOODS,
                         QPushButton *cxButton22, QPushButton *cxButton21);
// An option chosen: the choice text is the goods name Name with the chosen
// options, and "-" and "+" take it.
void proc_OptionChosen(GridView *const CTV_OP[4], QLineEdit *CTE_GOOD_NAME, const QString &Name,
                       QPushButton *cxButton22, QPushButton *cxButton21);
// proc_OptionChosen on every choice in an option grid (click or keyboard).
void proc_ConnectOptionChoice(GridView *const CTV_OP[4], QLineEdit *CTE_GOOD_NAME, const QString *Name,
                              QPushButton *cxButton22, QPushButton *cxButton21);
// "(name1,name2)" of the chosen options; empty when none is chosen.
QString func_OptionChoiceText(GridView *const CTV_OP[4]);
// The chosen option numbers of the four grids; false (with Missing the first
// grid) when a grid has rows but none is chosen.
bool chosenOptions(GridView *const grids[4], QStringList &Options, int &Missing);
// As chosenOptions; a missing choice is told ("옵션N이 선택되지 않았습니다.").
bool func_Options_Chosen(GridView *const CTV_OP[4], QStringList &Options);
// A "-" or "+" of an additional goods: with the options chosen, adds the goods
// line first when missing, then one more or one less of the additional goods.
void proc_Add_Goods_From_Options(GridView *const CTV_OP[4], const GoodsTreeModel &Tree, const QString &GoodsNo,
                                 bool Minus, const QString &AddNo,
                                 const std::function<void(int, const QStringList &, const QString &)> &Add);
// A goods button of frame part k (0 name or price, 1 "+", 2 "-"): a plain
// item (no options) is added by its name, an item with options opens them.
void proc_Goods_Button(int k, bool Plain, const std::function<void(int)> &Add, const std::function<void()> &Options);
// The sale/stop button: asks, sends the change of the goods item (the number
// GoodsNo gives after the question; empty stops) and turns the button; gives
// the new status ("1" on sale, "2" stopped), empty when nothing changed.
QString func_Toggle_Goods_Sale(QPushButton *Sender, const QString &StoreCode,
                               const std::function<QString()> &GoodsNo);
} // namespace acceptu_parts
