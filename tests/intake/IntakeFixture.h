#pragma once
// What the intake tests share: stores in the global store list and replies
// of the fake service server.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "foundation/ugnl.h"
#include "foundation/ugnl_func.h"
#include "intake/ACCEPTU.h"
#include "support/ChannelTestKit.h"
#include "support/FakeHttpServer.h"
#include "support/FakeServiceServer.h"
#include "widgets/GoodsTree.h"
#include "widgets/GridView.h"
#include "widgets/GridModel.h"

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

// The names of a place-name list (the first line of each row's text), in
// its records' order.
inline QStringList placeWordRows(const GridView *list)
{
    QStringList names;
    for (int r = 0; r < list->recordCount(); ++r)
        names << list->gridModel()->value(r, 0).toString().section(QStringLiteral("\r\n"), 0, 0);
    return names;
}

// The first column's texts of a list, in the order the list shows them.
inline QStringList shownTexts(const GridView *list)
{
    QStringList texts;
    for (int row = 0; row < list->rowCountShown(); ++row)
        texts << list->gridModel()->value(list->rowRecord(row), 0).toString();
    return texts;
}

inline FakeReply reply(const QString &json)
{
    return FakeReply{{FakeServiceServer::frame('1', json)}};
}

// The header row of a delivery order of the goods store accepted on
// 2024-05-06 at 12:20, with the given columns changed.
inline QStringList orderHeader(const QMap<int, QString> &changes = {})
{
    QStringList c(71);
    c[1] = QStringLiteral("1001");
    c[2] = QStringLiteral("1001");
    c[3] = QStringLiteral("1011");
    c[4] = QStringLiteral("S000001");
    c[5] = QStringLiteral("행복치킨");
    c[8] = QStringLiteral("01012345678");
    c[11] = QStringLiteral("2024-05-06 12:20:00");
    c[12] = QStringLiteral("문 앞에");
    c[13] = QStringLiteral("N");
    c[25] = QStringLiteral("37.50");
    c[26] = QStringLiteral("127.00");
    c[27] = QStringLiteral("서울 중구 태평로1가");
    c[28] = QStringLiteral("태평로1가 31");
    c[29] = QStringLiteral("101동 202호");
    c[30] = QStringLiteral("37.5665");
    c[31] = QStringLiteral("126.978");
    c[32] = QStringLiteral("38000");
    c[33] = QStringLiteral("0");
    c[34] = QStringLiteral("1");
    c[35] = QStringLiteral("1001");
    c[36] = QStringLiteral("41000");
    c[37] = QStringLiteral("0");
    c[38] = QStringLiteral("D001");
    c[39] = QStringLiteral("3000");
    c[40] = QStringLiteral("1");
    c[43] = QStringLiteral("15");
    c[44] = QStringLiteral("1250.7");
    c[54] = QStringLiteral("세종대로 110");
    c[56] = QStringLiteral("15");
    c[57] = QStringLiteral("서울");
    c[58] = QStringLiteral("중구");
    c[60] = QStringLiteral("N");
    c[67] = QStringLiteral("2024-05-06 12:20:00");
    c[70] = QStringLiteral("0");
    for (auto it = changes.begin(); it != changes.end(); ++it)
        c[it.key()] = it.value();
    return c;
}

// A goods row: number, name, quantity, price kind, option 1 (number, name, price), sequence.
inline QStringList orderGoodsRow(const QString &no, const QString &name, const QString &qty, const QString &kind,
                     const QString &op1, const QString &op1Name, const QString &op1Price, const QString &seq)
{
    QStringList r(20);
    r[1] = no;
    r[2] = name;
    r[3] = qty;
    r[4] = QStringLiteral("18000");
    r[5] = QStringLiteral("17000");
    r[6] = kind;
    r[7] = op1Name;
    r[8] = op1Price;
    r[10] = QStringLiteral("0");
    r[11] = seq;
    r[12] = op1;
    r[13] = QStringLiteral("0");
    r[15] = QStringLiteral("0");
    r[16] = QStringLiteral("0");
    r[18] = QStringLiteral("0");
    r[19] = QStringLiteral("0");
    return r;
}

// A reply page as the service sends it.
inline FakeReply orderPage(const QJsonObject &o)
{
    return reply(QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)));
}

// The order load's reply: its header, goods lines and additional goods.
inline FakeReply orderLoaded(const QStringList &head, const QList<QStringList> &goods = {}, const QList<QStringList> &added = {})
{
    return orderPage(channel_testing::replyPage(QStringLiteral("1"), QString(), channel_testing::columnObjectRows({head}),
                                           channel_testing::columnObjectRows(goods),
                                           channel_testing::columnObjectRows(added)));
}

// A reply with only its code and message.
inline FakeReply outAnswer(const QString &code, const QString &msg = QString())
{
    return reply(QStringLiteral(R"({"OUT_CODE":"%1","OUT_MSG":"%2"})").arg(code, msg));
}

// The fee request, the order load and the modification's save.
inline const QString kFee = QStringLiteral("CS01_09_V03");
inline const QString kLoad = QStringLiteral("CS01_13_V01");
inline const QString kModify = QStringLiteral("CS01_22_V07");

// The fee answer: 3500 with a 1000 surcharge.
inline FakeReply feeReply()
{
    return reply(QStringLiteral(R"({"OUT_CODE":"1","OUT_MSG":"","OUT_VAL":"","OUT_ROW1":[{"C_0":"3500","C_1":"1000","C_2":"0"}]})"));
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

// The window on store S000001 with the customer placed at an address, ready
// to ask the fee.
inline void placeCustomer(TFRM_ACCEPT &w)
{
    w.CTE_ST_NO->setText(QStringLiteral("S000001"));
    w.proc_Set_Store_Data();
    w.CTE_CU_MAP_X->setText(QStringLiteral("127.0376"));
    w.CTE_CU_MAP_Y->setText(QStringLiteral("37.5079"));
    w.CTE_ADDR_NAME_OLD->setText(QStringLiteral("역삼동 1"));
    w.CTE_ADDR_NAME->setText(QStringLiteral("행복빌라"));
    w.CTE_ADDR_NAME_NEW->setText(QStringLiteral("테헤란로 1"));
    w.CTE_AREA7->setText(QStringLiteral("역삼1동"));
    w.CTE_CU_ADDR_8->setText(QStringLiteral("8"));
    w.GB_CAL_CHARGE = true;
}

} // namespace intake_testing
