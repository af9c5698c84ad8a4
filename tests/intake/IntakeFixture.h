#pragma once
// What the intake tests share: stores in the global store list and replies
// of the fake service server.
#include <QList>
#include <QString>
#include <QStringList>

#include "foundation/ugnl.h"
#include "support/FakeServiceServer.h"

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

inline FakeReply reply(const QString &json)
{
    return FakeReply{{FakeServiceServer::frame('1', json)}};
}

} // namespace intake_testing
