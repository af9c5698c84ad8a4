#pragma once
// Replies and stores for the store-data load tests: the two stores of
// branch "B000001" as the store load leaves them, reply pages in both row
// forms, and what the fake server received for a request code.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QStringList>

#include "foundation/ugnl.h"
#include "support/ChannelTestKit.h"
#include "support/FakeServiceServer.h"

namespace goodsload_testing {

inline const QString kStore1 = QStringLiteral("S000001");
inline const QString kStore2 = QStringLiteral("S000002");

using Rows = QList<QStringList>;
using ObjectRows = QList<QJsonObject>;

// One reply page; rows of OUT_ROW1..3 in field-text form.
inline QJsonObject page(const Rows &r1, const Rows &r2 = {}, const Rows &r3 = {}, const QString &val = QString(),
                        const QString &code = QStringLiteral("1"))
{
    using channel_testing::fieldTextRows;
    return channel_testing::replyPage(code, val, fieldTextRows(r1), fieldTextRows(r2), fieldTextRows(r3));
}

// A page of column-object rows in OUT_ROW1.
inline QJsonObject objectPage(const Rows &r1, const QString &code = QStringLiteral("1"))
{
    QJsonObject o;
    o.insert(QStringLiteral("OUT_CODE"), code);
    o.insert(QStringLiteral("OUT_MSG"), code == QLatin1String("1") ? QString() : QStringLiteral("bad"));
    o.insert(QStringLiteral("OUT_ROW1"), channel_testing::columnObjectRows(r1));
    return o;
}

// The pages as one paged reply: "1" marks the last frame.
inline QList<FakeFrame> frames(const QList<QJsonObject> &pages)
{
    QStringList jsons;
    for (const QJsonObject &p : pages)
        jsons << QString::fromUtf8(QJsonDocument(p).toJson(QJsonDocument::Compact));
    return FakeServiceServer::pages(jsons);
}

// VAL of every request with this code, in order.
inline QStringList vals(const FakeServiceServer &server, const QString &reqNum)
{
    return server.requestFields(reqNum, QStringLiteral("VAL"));
}

inline QString joined(const QStringList &fields)
{
    return channel_testing::fieldTextRow(fields).toString();
}

// Only the two stores of branch "B000001", with the goods groups "G1" and
// "G2" that the store and print-group loads give them (element 0 collects
// goods of unknown groups).
inline void resetToTwoStores()
{
    gStList.clear();
    gslStCode.clear();
    for (const QString &code : {kStore1, kStore2}) {
        TST_LIST st;
        st.ST_CODE = code;
        st.BR_CODE = "B000001";
        st.HD_CODE = "H0001";
        st.GOODS_GRP_LST.resize(3);
        st.GOODS_GRP_LST[0].GRP_NO = "0";
        st.GOODS_GRP_LST[1].GRP_NO = "G1";
        st.GOODS_GRP_LST[1].GRP_NAME = QStringLiteral("치킨");
        st.GOODS_GRP_LST[2].GRP_NO = "G2";
        st.GOODS_GRP_LST[2].GRP_NAME = QStringLiteral("음료");
        st.SL_GROUP_NO = {QStringLiteral("G1"), QStringLiteral("G2")};
        gStList.append(st);
        gslStCode.append(code);
    }
}

} // namespace goodsload_testing
