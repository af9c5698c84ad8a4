#pragma once
// What the store screen tests share: the product tests' stores (the first
// with coordinates), block list replies and the screen's fake browser.
#include <QJsonDocument>

#include "AdminFixture.h"
#include "admin/STOREINFOU.h"
#include "support/FakeBrowser.h"

namespace storeinfo_testing {

using admin_testing::kSt1;
using admin_testing::kSt2;

inline const QString kListReq = QStringLiteral("CS08_01_V01");
inline const QString kPointsReq = QStringLiteral("CS08_02_V01");
inline const QString kSaveReq = QStringLiteral("CS08_03_V02");
inline const QString kOrderReq = QStringLiteral("CS08_04_V01");
inline const QString kPointsSaveReq = QStringLiteral("CS08_05_V01");
inline const QString kAllReq = QStringLiteral("CS08_06_V01");

struct Block
{
    QString no, name, state, price, priceType;
};

// Three blocks of store 1: 북쪽 (normal, 12500, added price), 남쪽 (stopped,
// 3000, fixed), 동쪽 (normal, 0, fixed).
inline QList<Block> threeBlocks()
{
    return {{"B1", "북쪽", "1", "12500", "2"}, {"B2", "남쪽", "2", "3000", "1"}, {"B3", "동쪽", "1", "0", "1"}};
}

inline QString pageJson(const QList<QStringList> &rows, const QString &code = QStringLiteral("1"))
{
    return QString::fromUtf8(
        QJsonDocument(channel_testing::replyPage(code, QString(), channel_testing::columnObjectRows(rows)))
            .toJson(QJsonDocument::Compact));
}

inline QList<FakeFrame> blockListReply(const QList<Block> &blocks)
{
    QList<QStringList> rows;
    for (const Block &b : blocks)
        rows << QStringList{b.no, b.name, kSt1, b.state, b.price, QString(), b.priceType};
    return FakeServiceServer::pages({pageJson(rows)});
}

// Points (latitude, longitude) of one block as CS08_02_V01 sends them.
inline QList<FakeFrame> pointsReply(const QString &block, const QList<QPair<QString, QString>> &points)
{
    QList<QStringList> rows;
    for (const auto &[lat, lng] : points)
        rows << QStringList{block, lat, lng};
    return FakeServiceServer::pages({pageJson(rows)});
}

// The product tests' stores; store 1 at 37.5665, 126.978, store 2 without coordinates.
inline channel_testing::ServiceSetup *startSession()
{
    channel_testing::ServiceSetup *setup = admin_testing::startSession();
    if (setup) {
        gStList[0].ST_LAT_Y = QStringLiteral("37.5665");
        gStList[0].ST_LNG_X = QStringLiteral("126.978");
        gUserInfo.ID = QStringLiteral("abc");
    }
    return setup;
}

// Frees the store screen and the session.
inline void endSession(channel_testing::ServiceSetup *&Setup)
{
    delete FRM_STOREINFO;
    delete Setup;
    Setup = nullptr;
}

inline FakeBrowser *browserOf(QWidget *w)
{
    return testing_support::fakeBrowserIn(w);
}

// Scripts run in the page that call Function.
inline QStringList callsOf(FakeBrowser *b, const QString &function)
{
    QStringList out;
    for (const QString &s : b->scripts)
        if (s.startsWith(function + QLatin1Char('(')))
            out << s;
    return out;
}

} // namespace storeinfo_testing
