#pragma once
// Goods of the stores: lookups and prices for the intake forms, and the two
// parsers that turn goods replies into the store entries of gStList.
#include <QHash>
#include <QString>
#include <QStringList>

#include "foundation/ugnl.h"
#include "foundation/ugnl2.h"

// Position of Key in a goods key list (SL_GOODS_NO, SL_OP1 ...): the first
// equal text, letter case ignored; -1 when absent.
qsizetype func_GoodsKeyIndex(const QStringList &Keys, const QString &Key);

// The same lookup through an index, for loops that find many keys in one
// list: built from the list in one pass, and told of every key appended to
// it afterwards. The list must not change otherwise while the index is used.
class GoodsKeyIndex
{
public:
    GoodsKeyIndex() = default;
    explicit GoodsKeyIndex(const QStringList &Keys);
    qsizetype indexOf(const QString &Key) const;
    // Key was appended to the list at Position.
    void appended(const QString &Key, qsizetype Position);
    qsizetype size() const { return m_size; }

private:
    QHash<QString, qsizetype> m_first; // case-folded key -> first position
    qsizetype m_size = 0;
};
// A copy of the goods item GoodsNo of store StoreCode; when either is not
// loaded, an empty record carrying only ST_CODE and ST_GOODS_NO.
void func_GetGoods(const QString &StoreCode, const QString &GoodsNo, TGOODS_LIST &Goods);
// A copy of the additional goods item OptionNo of Goods; when absent, an empty
// entry carrying only ST_GOODS_OP_NO.
void func_GetAddGoods(const TGOODS_LIST &Goods, const QString &OptionNo, TGOOD_OP &Option);
// ORD_PRICE for Mode 0, SELL_PRICE for any other Mode. Discount prices are
// never returned here; callers that want them test func_IsOrdDiscountTime.
void func_GoodsPrice(int Mode, const TGOODS_LIST &Goods, QString &Price);
// Whether the business date and the current time lie inside the item's order
// discount window (ORD_DN_PERIOD, ORD_DN_TIME; both ends inside).
bool func_IsOrdDiscountTime(const TGOODS_LIST &Goods);

// Applies the pages of the store-goods reply (field-text rows) to the store
// at StoreIndex of gStList: goods, group copies, options, print groups and
// the goods stamp. Failures go to the daily log.
void proc_LoadGoodsRowsMain(const TReplyPages &Pages, int StoreIndex);
// Applies the pages of the goods-detail reply (column-object rows); each row
// names its store. ClearAll 1 first empties the goods of every store (group
// copies stay).
void proc_LoadGoodsRows(const TReplyPages &Pages, int ClearAll);
