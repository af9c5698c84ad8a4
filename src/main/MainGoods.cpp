#include "main/MainGoods.h"

void proc_Goods2(const QString &, bool) {}
void proc_St_Favarity3(const QString &, bool) {}
void proc_St_Favarity2() {}
void proc_Link_Goods() {}
TST_MSG_GRP func_OtherMsgGroup() { return {}; }
