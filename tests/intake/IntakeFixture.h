#pragma once
// What the intake tests share: stores in the global store list and replies
// of the fake service server.
#include <QList>
#include <QString>
#include <QStringList>

#include "foundation/ugnl.h"
#include "foundation/ugnl_func.h"
#include "support/FakeServiceServer.h"
#include "widgets/GoodsTree.h"

namespace intake_testing {

// One active store, not shared.
inline TST_LIST storeRecord(const QString &code, const QString &name, const QString &multi,
                            const QString &state = QStringLiteral("1"))
{
    TST_LIST s;
    s.ST_CODE = code;
    s.ST_NAME = name;
    s.MULTI_TYPE = multi;
    s.ST_SHAREYN = QStringLiteral("N");
    s.DATA_STAUS = state;
    return s;
}

// The store list and its code index.
inline void setStores(const QList<TST_LIST> &stores)
{
    gStList = stores;
    QStringList codes;
    for (const TST_LIST &s : stores)
        codes << QString(s.ST_CODE);
    gslStCode = codes;
}

// The sample store S000001 alone.
inline void oneStore()
{
    setStores({storeRecord(QStringLiteral("S000001"), QStringLiteral("행복치킨"), QStringLiteral("N"))});
}

// An option or additional goods entry in use.
inline TGOOD_OP goodsOption(const QString &no, const QString &name, const QString &price, int viewOrder = 1)
{
    TGOOD_OP op;
    op.ST_GOODS_OP_NO = no;
    op.OPTION_NAME = name;
    op.OPTION_PRICE = price;
    op.DATA_STATUS = QStringLiteral("1");
    op.VIEW_ORDER = QString::number(viewOrder);
    return op;
}

// A goods item on sale and in use; the delivery price, and 1000 less to take out.
inline TGOODS_LIST goodsItem(const QString &no, const QString &name, qint64 price)
{
    TGOODS_LIST g;
    g.ST_CODE = QStringLiteral("S000001");
    g.ST_GOODS_NO = no;
    g.GOODS_NAME = name;
    g.GOODS_NAM = func_GetChosung(name);
    g.DATA_STATUS = QStringLiteral("1");
    g.ORD_STATUS = QStringLiteral("1");
    g.ORD_PRICE = QString::number(price);
    g.SELL_PRICE = QString::number(price - 1000);
    for (Str<5> *count : {&g.OPTION_1_CNT, &g.OPTION_2_CNT, &g.OPTION_3_CNT, &g.OPTION_4_CNT, &g.ADD_GOODS_CNT})
        *count = QStringLiteral("0");
    return g;
}

// Gives the item its options (two in option 1, one in option 2) and two additional goods.
inline TGOODS_LIST withOptions(TGOODS_LIST g)
{
    g.OP1 = {goodsOption(QStringLiteral("1"), QStringLiteral("순살"), QStringLiteral("2000"), 2),
             goodsOption(QStringLiteral("2"), QStringLiteral("뼈"), QStringLiteral("0"), 1)};
    g.OP2 = {goodsOption(QStringLiteral("5"), QStringLiteral("양념"), QStringLiteral("1000"))};
    g.ADD = {goodsOption(QStringLiteral("7"), QStringLiteral("치즈볼"), QStringLiteral("4000")),
             goodsOption(QStringLiteral("8"), QStringLiteral("콜라"), QStringLiteral("1500"))};
    g.OPTION_1_CNT = QStringLiteral("2");
    g.OPTION_2_CNT = QStringLiteral("1");
    g.ADD_GOODS_CNT = QStringLiteral("2");
    return g;
}

// Puts goods on a store, and a group holding copies of some of them.
inline void setGoods(TST_LIST &store, const QList<TGOODS_LIST> &goods, const QString &groupNo = QString(),
                     const QStringList &groupGoods = {})
{
    store.GOODS_LIST = goods;
    store.SL_GOODS_NO.clear();
    for (const TGOODS_LIST &g : goods)
        store.SL_GOODS_NO << QString(g.ST_GOODS_NO);
    store.GOODS_GRP_LST.clear();
    if (groupNo.isEmpty())
        return;
    TST_GOODS_GROUP_LIST grp;
    grp.GRP_NO = groupNo;
    grp.GRP_NAME = QStringLiteral("그룹") + groupNo;
    grp.DATA_STATUS = QStringLiteral("1");
    grp.GRP_USE_TYPE = QStringLiteral("3");
    for (const TGOODS_LIST &g : goods)
        if (groupGoods.contains(QString(g.ST_GOODS_NO))) {
            grp.GOODS << g;
            grp.SL_GOODS << QLatin1Char(' ') + g.ST_GOODS_NO;
        }
    store.GOODS_GRP_LST << grp;
}

// The sample store S000001 (food store unless told) with the chicken "12"
// (options and additional goods, 18000) and the pizza "112" (20000).
inline void goodsStore(const QString &shopType = QStringLiteral("1"))
{
    TST_LIST s = storeRecord(QStringLiteral("S000001"), QStringLiteral("행복치킨"), QStringLiteral("N"));
    s.SHOP_TYPE = shopType;
    s.DVRY_TYPE_CD = QStringLiteral("D001");
    s.ST_APP_NAME = QStringLiteral("행복앱");
    setGoods(s, {withOptions(goodsItem(QStringLiteral("12"), QStringLiteral("치킨"), 18000)),
                 goodsItem(QStringLiteral("112"), QStringLiteral("피자"), 20000)});
    setStores({s});
}

// A goods tree as "key:qty" per goods line and "  no:qty" per child, in order.
inline QStringList treeLines(const GoodsTreeModel &tree)
{
    using Col = GoodsTreeModel::Column;
    QStringList out;
    for (int l = 0; l < tree.lineCount(); ++l) {
        out << tree.text({l, -1}, Col::LINE_KEY) + QLatin1Char(':') + QString::number(tree.number({l, -1}, Col::QTY));
        for (int c = 0; c < tree.childCount(l); ++c)
            out << QStringLiteral("  ") + tree.text({l, c}, Col::GOODS_NO) + QLatin1Char(':')
                       + QString::number(tree.number({l, c}, Col::QTY));
    }
    return out;
}

inline FakeReply reply(const QString &json)
{
    return FakeReply{{FakeServiceServer::frame('1', json)}};
}

} // namespace intake_testing
