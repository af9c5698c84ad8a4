#pragma once
// What the product screen tests share: one head office with branch "B01",
// two stores whose goods are already loaded (so opening a store asks the
// server nothing), a connected fake service server, and goods records and
// detail replies built from a few fields.
#include <QJsonDocument>
#include <QJsonObject>

#include "admin/PRODUCTU.h"
#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "support/ChannelTestKit.h"
#include "support/FakeServiceServer.h"

namespace admin_testing {

inline const QString kSt1 = QStringLiteral("S000001");
inline const QString kSt2 = QStringLiteral("S000002");
inline const QString kDetailReq = QStringLiteral("CS05_01_V02");

struct GoodsFields
{
    QString no;
    QString name;
    QString status = QStringLiteral("1");
    QString ordPrice = QStringLiteral("15000");
};

inline TGOODS_LIST makeGoods(const QString &store, const GoodsFields &s)
{
    TGOODS_LIST g;
    g.ST_CODE = store;
    g.ST_GOODS_NO = s.no;
    g.GOODS_NAME = s.name;
    g.DATA_STATUS = s.status;
    g.ORD_PRICE = s.ordPrice;
    g.ORD_STATUS = QStringLiteral("1");
    g.SELL_STATUS = QStringLiteral("1");
    return g;
}

inline void addGoods(int store, const TGOODS_LIST &g)
{
    gStList[store].GOODS_LIST.append(g);
    gStList[store].SL_GOODS_NO.append(g.ST_GOODS_NO);
}

// Head office "H01" with branch "B01"; stores S000001 "가맹점일" and
// S000002 "가맹점이" of that branch, their goods loaded and empty.
inline void resetStores()
{
    gHdList.clear();
    THD_LIST hd;
    hd.HD_CODE = QStringLiteral("H01");
    hd.HD_Name = QStringLiteral("본사");
    hd.DATA_STATUS = QStringLiteral("1");
    TBR_LIST br;
    br.HD_CODE = QStringLiteral("H01");
    br.BR_CODE = QStringLiteral("B01");
    br.BR_Name = QStringLiteral("지사");
    br.DATA_STATUS = QStringLiteral("1");
    hd.BR_LIST.append(br);
    hd.SL_BRLIST.append(QStringLiteral("B01"));
    gHdList.append(hd);
    gslHdCode = QStringList{QStringLiteral("H01")};
    gStList.clear();
    gslStCode.clear();
    for (const auto &[code, name] : {std::pair{kSt1, QStringLiteral("가맹점일")}, std::pair{kSt2, QStringLiteral("가맹점이")}}) {
        TST_LIST st;
        st.ST_CODE = code;
        st.ST_NAME = name;
        st.BR_CODE = QStringLiteral("B01");
        st.HD_CODE = QStringLiteral("H01");
        st.DATA_STAUS = QStringLiteral("1");
        st.GOODS_SYNC_DT = QStringLiteral("20240501000000");
        gStList.append(st);
        gslStCode.append(code);
    }
    gComCodeList.clear();
}

// A goods row of the server's 38 columns: store, number and name, the rest empty.
inline QStringList goodsFields(const QString &store, const QString &no, const QString &name)
{
    QStringList f(38);
    f[0] = store;
    f[1] = no;
    f[2] = name;
    return f;
}

// A goods-detail row (38 columns) as the server sends it.
inline QStringList detailRow(const QString &store, const QString &no, const QString &name,
                             const QString &status = QStringLiteral("1"), const QString &ordPrice = QStringLiteral("15000"))
{
    QStringList f = goodsFields(store, no, name);
    f[3] = status;
    f[10] = ordPrice;
    f[12] = QStringLiteral("1");
    f[17] = QStringLiteral("1");
    return f;
}

inline QList<FakeFrame> detailReply(const QList<QStringList> &rows)
{
    const QJsonObject page = channel_testing::replyPage(QStringLiteral("1"), QString(),
                                                        channel_testing::columnObjectRows(rows));
    return FakeServiceServer::pages({QString::fromUtf8(QJsonDocument(page).toJson(QJsonDocument::Compact))});
}

// The store's goods as the server sends them now (the catalogue reply of
// field-text rows, 38 columns): each item by number and name.
inline const QString kStoreGoodsReq = QStringLiteral("CS00_06_V04");
inline QList<FakeFrame> storeGoodsReply(const QString &store, const QList<std::pair<QString, QString>> &goods)
{
    QList<QStringList> rows;
    for (const auto &[no, name] : goods) {
        QStringList f = goodsFields(store, no, name);
        f[3] = QStringLiteral("1");
        f[11] = QStringLiteral("15000");
        rows << f;
    }
    const QJsonObject page = channel_testing::replyPage(QStringLiteral("1"), QStringLiteral("20240502000000"),
                                                        channel_testing::fieldTextRows(rows));
    return FakeServiceServer::pages({QString::fromUtf8(QJsonDocument(page).toJson(QJsonDocument::Compact))});
}

// The matching tab's name list and its rows: SEQ, (unused), goods number, app, name.
inline const QString kLinkListReq = QStringLiteral("CS05_09_V01");
inline QList<FakeFrame> linkList(const QList<QStringList> &rows)
{
    return detailReply(rows); // one page of rows, as the goods details come
}

inline QList<FakeFrame> okReply(const QString &val = QString(), const QString &code = QStringLiteral("1"),
                                const QString &msg = QStringLiteral("ok"))
{
    QJsonObject o;
    o.insert(QStringLiteral("OUT_CODE"), code);
    o.insert(QStringLiteral("OUT_MSG"), msg);
    o.insert(QStringLiteral("OUT_VAL"), val);
    return {FakeServiceServer::frame('1', QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)))};
}

inline QString joined(const QStringList &fields)
{
    QString s;
    for (const QString &f : fields)
        s += f + gsSep;
    return s;
}

// A fresh test environment, the stores above and a fake service server
// that gTcpClient is connected to; nullptr when the connection failed.
channel_testing::ServiceSetup *startSession();
// Frees the product screen and the session; the clock runs again and no
// user is signed in.
void endSession(channel_testing::ServiceSetup *&Setup);

// Cell of the product screen's goods grid.
QVariant goodsCell(TFRM_PRODUCT *screen, int record, const char *column);
QStringList goodsNames(TFRM_PRODUCT *screen);

} // namespace admin_testing
