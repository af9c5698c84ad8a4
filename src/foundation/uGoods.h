#pragma once
// Goods of the stores: lookups and prices for the intake forms, and the two
// parsers that turn goods replies into the store entries of gStList.
#include <QString>
#include <QStringList>

#include "foundation/ugnl.h"

// Position of Key in a goods key list (SL_GOODS_NO, SL_OP1 ...): the first
// equal text, letter case ignored; -1 when absent.
qsizetype func_GoodsKeyIndex(const QStringList &Keys, const QString &Key);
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
void proc_LoadGoodsRowsMain(const QStringList &Pages, int StoreIndex);
// Applies the pages of the goods-detail reply (column-object rows); each row
// names its store. ClearAll 1 first empties the goods of every store (group
// copies stay).
void proc_LoadGoodsRows(const QStringList &Pages, int ClearAll);
