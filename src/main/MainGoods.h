#pragma once
// The main window's on-demand loads of one store's data: its goods catalogue,
// its place names with their keyword groups, and the delivery-app links of
// the goods already held. Each works on the store entries of gStList over the
// shared connection and writes its failures to the daily log only.
#include <QString>

#include "foundation/ugnl.h"

// Goods of store sStCode, once per run unless bClear asks for a reload. A
// reload keeps the store's goods groups and their numbers (they come from the
// store and print-group loads) and empties only what this load rebuilds.
void proc_Goods2(const QString &sStCode, bool bClear);
// The goods of store sStCode as the server holds them now, read whole: what
// a save whose reply was lost is checked against before it goes again. The
// store's goods are replaced only by a reply read to its end; false (the
// goods left as they were) when none came, or the server refused.
bool func_ReadStoreGoods(const QString &sStCode);

// Place names of store sStCode, once per run unless bClear asks for a reload.
void proc_St_Favarity3(const QString &sStCode, bool bClear);
// Place names of every store the user may handle, in one request.
void proc_St_Favarity2();

// Delivery-app links ("C_3" 1, 2, 3) of the goods of the loaded stores.
void proc_Link_Goods();

// The group every store has at position 0: "0", "기타", view order "999".
TST_MSG_GRP func_OtherMsgGroup();
