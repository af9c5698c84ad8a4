#pragma once
// What the intake tests share: stores in the global store list and replies
// of the fake service server.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "foundation/ugnl.h"
#include "foundation/ugnl_func.h"
#include "support/FakeHttpServer.h"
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

// The sample store's position, and place names and address-service
// replies around it.
inline const QString kStoreX = QStringLiteral("126.978");
inline const QString kStoreY = QStringLiteral("37.5665");
inline TMSG_ADDR place(const QString &no, const QString &word, const QString &building, const QString &dong,
                       const QString &bunji, const QString &y = kStoreY, const QString &group = QStringLiteral("기타"))
{
    TMSG_ADDR p;
    p.ADDR_NO = no;
    p.WORD_ADDR = word;
    p.WORD_ADDR_NAME = func_GetChosung(word);
    p.WORD_ADDR_NAME2 = func_GetChosung(building);
    p.ADDR_1 = QStringLiteral("서울");
    p.ADDR_2 = QStringLiteral("중구");
    p.ADDR_3 = dong;
    p.ADDR_8 = dong + QStringLiteral("행정");
    p.ADDR_4 = QStringLiteral("서울 중구 ") + dong + QLatin1Char(' ') + bunji;
    p.ADDR_6 = QStringLiteral("서울 중구 명동길 ") + bunji;
    p.ADDR_10 = building;
    p.ADDR_11 = bunji;
    p.ADDR_LAT_X = y.isEmpty() ? QString() : kStoreX;
    p.ADDR_LAT_Y = y;
    p.GRP_TEXT = group;
    return p;
}

// One row of the address service's reply.
inline QJsonObject serviceRow(const QString &type, const QString &jibun, const QString &road,
                              const QString &building, const QString &main, const QString &sub,
                              const QString &y = kStoreY, const QString &sido = QStringLiteral("서울"))
{
    return QJsonObject{{"SCH_TYPE", type},
                       {"SIDO", sido},
                       {"SIGUNGU", sido.isEmpty() ? QString() : QStringLiteral("중구")},
                       {"DONG", QStringLiteral("명동2가")},
                       {"JIBUN_ADDR", jibun},
                       {"ROAD_ADDR", road},
                       {"H_DONG", QStringLiteral("명동")},
                       {"ROAD_NAME", QStringLiteral("명동길")},
                       {"BUILDING_NAME", building},
                       {"MAIN_ADDERSS_NO", main},
                       {"SUB_ADDERSS_NO", sub},
                       {"MAIN_BUILDING_NO", QStringLiteral("74")},
                       {"SUB_BUILDING_NO", QString()},
                       {"LOCATION_X", kStoreX},
                       {"LOCATION_Y", y}};
}

// A reply as the service sends it: the object between two outer characters.
inline QByteArray serviceReply(const QString &code, const QJsonArray &rows = {},
                               const QString &message = QString(), const QString &value = QString())
{
    const QJsonObject o{{"RETURN_CODE", code}, {"RETURN_MESSAGE", message}, {"RETURN_VALUE", value}, {"OUT_ROW1", rows}};
    return "(" + QJsonDocument(o).toJson(QJsonDocument::Compact) + ")";
}

inline QString formField(const QByteArray &body, const QByteArray &name)
{
    for (const QByteArray &pair : body.split('&'))
        if (pair.startsWith(name + '='))
            return QUrl::fromPercentEncoding(QByteArray(pair.mid(name.size() + 1)).replace('+', ' '));
    return QString();
}

// A loopback address service, at gsUrlGisXY once started: a post is
// answered by its "addrType" and "addr" ("A|text"); "A|*" and "K|*" answer
// every text of their kind; anything else gets an empty success.
class AddressService : public FakeHttpServer
{
public:
    bool startService()
    {
        if (!start())
            return false;
        setResponder(QStringLiteral("/gis/xy"), [this](const FakeHttpRequest &request) {
            const QString type = formField(request.body, "addrType");
            QMutexLocker lock(&m_answersLock);
            return m_answers.value(type + QLatin1Char('|') + formField(request.body, "addr"),
                                   m_answers.value(type + QStringLiteral("|*"), serviceReply(QStringLiteral("1"))));
        });
        gsUrlGisXY = QStringLiteral("http://") + hostPort() + QStringLiteral("/gis/xy");
        return true;
    }
    void answer(const QString &key, const QByteArray &body)
    {
        QMutexLocker lock(&m_answersLock);
        m_answers.insert(key, body);
    }

private:
    QHash<QString, QByteArray> m_answers;
    QMutex m_answersLock;
};

} // namespace intake_testing
