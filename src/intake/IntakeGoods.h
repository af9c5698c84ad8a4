#pragma once
// The goods of an order taken on the intake form, without widgets: line keys,
// adding and taking away goods in the goods tree, the amounts, and which goods
// the menu board lists.
#include <QList>
#include <QString>
#include <QStringList>

#include "foundation/ugnl.h"
#include "widgets/GoodsTree.h"

// The key of a goods line: the goods number and the four option numbers
// joined by "," (an option not chosen leaves its part empty).
QString func_GoodsLineKey(const QString &GoodsNo, const QStringList &Options);

// The item's price by order kind (ORD_PRICE delivering, SELL_PRICE otherwise)
// as a four-decimal value; 0 when it is not a number.
qint64 func_GoodsPriceCurr4(const TGOODS_LIST &Item, bool Delivery);
// An option text price as a four-decimal value; 0 when it is not a number.
qint64 func_OptionPriceCurr4(const QString &Price);
// The entry of an option or additional-goods list with that number; nullptr when none.
const TGOOD_OP *func_FindOption(const QList<TGOOD_OP> &List, const QString &No);

// Why an item may not be added, as the message to show; empty when it may.
// Adult goods need a verified customer at an errand store; sold-out goods are
// never added (SoldOutText is what is told then).
QString func_AddGoodsRefusal(const TGOODS_LIST &Item, const QString &ShopType, const QString &AuthDate,
                             const QString &SoldOutText = QStringLiteral("품절 상품을 추가할 수 없습니다."));

// Tells the refusal of func_AddGoodsRefusal, if any; true when Item was refused.
bool func_TellAddGoodsRefusal(const TGOODS_LIST &Item, const QString &ShopType, const QString &AuthDate,
                              const QString &SoldOutText = QStringLiteral("품절 상품을 추가할 수 없습니다."));
// The record of the goods number G in Store's list; nullptr when Store does not list it.
const TGOODS_LIST *func_StoreGoods(const TST_LIST &Store, const QString &G);

// Adds one (iType 0) or takes one away (iType 1) of Item with the options
// (four numbers, empty for none) and the additional goods AddNo (empty for
// none) in the tree; PriceCurr4 is the item's price by order kind. Gives
// false when nothing changed (taking away what is not there).
bool func_ApplyGoods(GoodsTreeModel &Tree, const TGOODS_LIST &Item, qint64 PriceCurr4, int iType,
                     const QStringList &Options, const QString &AddNo);
// A goods button's add (iType 0) or take-away (1) of the goods G of Store:
// an add is refused (told) as func_AddGoodsRefusal says; the price is the
// item's for Delivery or not. False when G is unknown, refused or nothing changed.
bool func_AddStoreGoods(GoodsTreeModel &Tree, const TST_LIST &Store, int iType, const QString &G,
                        const QStringList &Options, const QString &AddNo, const QString &AuthDate, bool Delivery,
                        const QString &SoldOutText = QStringLiteral("품절 상품을 추가할 수 없습니다."));
// The tree's "-" on a line: quantity 1 removes it (a goods line with its
// children), else one less.
void func_GoodsMinus(GoodsTreeModel &Tree, GoodsTreeModel::Ref Ref);
// The tree's "+" on a line: one more, never above 99; refused (logged) when
// the line's amount would leave the 64-bit range.
void func_GoodsPlus(GoodsTreeModel &Tree, GoodsTreeModel::Ref Ref);

// The amounts of the order around the goods.
struct TOrderAmounts
{
    qint64 goods = 0;   // typed by hand while the tree is empty
    qint64 down = 0;    // discount
    qint64 service = 0; // service charge
    qint64 prepaid = 0;
    qint64 receive = 0; // amount to receive
};
// Recomputes every line amount and the goods sum (each addition rounded half
// to even), then the amount to receive: goods - discount + service - prepaid.
// In the modify window an amount to receive of 0 with the prepayment button
// down stays 0. A line amount or a term beyond the 64-bit range (amounts
// loaded from the server) is logged and left out of its sum.
TOrderAmounts func_ChargeAmounts(GoodsTreeModel &Tree, const TOrderAmounts &Typed, bool ModifyWindow,
                                 bool PrepaidDown);

// ---- the menu board ----------------------------------------------------------------

// A price band (Low, High]: prices above Low up to High.
struct TPriceBand
{
    qint64 low = -99999999;
    qint64 high = 999999999;
    bool operator==(const TPriceBand &) const = default;
};
// The band of the price filter's item Index among ItemValues (the items'
// values in order, the first "전체"): from the previous item's value to the
// item's, the last item ("4만원초과") without upper end; no band for the first.
TPriceBand func_PriceBand(const QList<qint64> &ItemValues, int Index);

// The consonant range of the board's consonant button Tag with its Hint
// ("ㄱ-ㄴ"): the first and third characters; "기타" (tag 8) stands for
// initials before "ㄱ"; tag 0 has none (both empty).
struct TConsonantRange
{
    QString from;
    QString to;
    bool isEmpty() const { return from.isEmpty() && to.isEmpty(); }
};
TConsonantRange func_ConsonantRange(int Tag, const QString &Hint);
// The hint of consonant button Tag showing Text: the ㅁ group also covers ㅃ.
QString func_ConsonantHint(int Tag, const QString &Text);
// Whether an initial lies in the range (texts compare by character codes).
// With EtcAfterLast the reversed range of "기타" also takes initials after "ㅎ".
bool func_InConsonantRange(const QString &Initial, const TConsonantRange &Range, bool EtcAfterLast = false);

// The store's record of each goods entry of Group, in the group's order, found
// through one index; an entry the store lacks gives a record with only the
// store code and goods number.
QList<TGOODS_LIST> func_GroupRecords(const TST_LIST &Store, const TST_GOODS_GROUP_LIST &Group);

// What the board is built from. Two equal sets give the same board.
struct TBoardFilter
{
    QString storeCode;
    QString name;       // trimmed; matched case-sensitively anywhere in the name
    int chargeIndex = 0;
    QString groupNo;    // empty: the store's goods
    int consonantTag = 0;
    bool operator==(const TBoardFilter &) const = default;
};

// One goods button of the board.
struct TBoardGoods
{
    TGOODS_LIST item;   // the store's own record
    bool plain = false; // neither options nor additional goods: "+" and "-" shown
};
// Without a group, the board looks at the store's first 2500 goods only.
inline constexpr int kBoardStoreGoodsLimit = 2500;
// The goods the board lists for Store with these filters, in order.
QList<TBoardGoods> func_BoardGoods(const TST_LIST &Store, const TBoardFilter &Filter, const TPriceBand &Band,
                                   const TConsonantRange &Range, bool Delivery);

// Sets ORD_STATUS of goods GoodsNo in the store's list and in every group
// copy (found by " " + GoodsNo) to the first character of Status.
void func_SetGoodsStatus(TST_LIST &Store, const QString &GoodsNo, const QString &Status);

// Option text of a goods item ordered before: the names of the options found
// by the four option codes (codes above 0), joined with "," while every
// earlier one was found; Price gets the prices of the options found.
QString func_PastGoodsOptionText(const TGOODS_LIST &Goods, const QStringList &OptionCodes, qint64 &Price);
