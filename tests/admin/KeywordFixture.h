#pragma once
// What the place-name, keyword-group and dispatch-limit tests share: a small
// address tree, store 1's keyword groups as the server sends them, and the
// store screen opened on one of its pages.
#include <QJsonDocument>

#include "StoreInfoFixture.h"
#include <QTabWidget>

#include "widgets/GridView.h"

namespace keyword_testing {

using admin_testing::kSt1;
using admin_testing::kSt2;

inline const QString kPlacesReq = QStringLiteral("CS00_07_V05");
inline const QString kHeaderReq = QStringLiteral("CS08_07_V01");
inline const QString kMembersReq = QStringLiteral("CS08_08_V01");

struct Place
{
    int no;
    QString keyword, word, addr3, addr8, addr10;
};

// 서울 강남구: 101 강남역 (역, 역삼동/역삼1동), 102 코엑스 (몰, 삼성동/삼성2동,
// building "COEX"), 104 선릉공원 (no category, 역삼동/역삼2동); 서울 중구: 103 명동성당 (성당).
inline void setAddressTree()
{
    const auto district = [](const QString &name, const QList<Place> &places) {
        TADDR_2 d;
        d.ADDR2 = name;
        for (const Place &p : places) {
            TADDR_INFO e;
            e.ADDR_NO = p.no;
            e.KEYWORD_TEXT = p.keyword;
            e.WORD_ADDR = p.word;
            e.ADDR_3 = p.addr3;
            e.ADDR_8 = p.addr8;
            e.ADDR_10 = p.addr10;
            e.ADDR_4 = QStringLiteral("서울 ") + name + QStringLiteral(" ") + p.addr3 + QStringLiteral(" 1");
            e.ADDR_6 = QStringLiteral("서울 ") + name + QStringLiteral(" 대로 ") + QString::number(p.no);
            e.LAT_Y = 37.5;
            e.LNG_X = 127.0;
            d.ADDR_INFO << e;
            d.SL_ADDR_NO << QString::number(p.no);
            if (!d.SL_ADDR3.contains(p.addr3))
                d.SL_ADDR3 << p.addr3;
            if (!d.SL_ADDR8.contains(p.addr8))
                d.SL_ADDR8 << p.addr8;
        }
        return d;
    };
    TADDR_1 seoul;
    seoul.ADDR1 = QStringLiteral("서울");
    seoul.ADDR2 = {district(QStringLiteral("강남구"),
                            {{101, "역", "강남역", "역삼동", "역삼1동", ""},
                             {102, "몰", "코엑스", "삼성동", "삼성2동", "COEX"},
                             {104, "", "선릉공원", "역삼동", "역삼2동", ""}}),
                   district(QStringLiteral("중구"), {{103, "성당", "명동성당", "명동", "명동", ""}})};
    seoul.SL_ADDR2 = {QStringLiteral("강남구"), QStringLiteral("중구")};
    gAddr1 = {seoul};
    gslAddr1 = {QStringLiteral("서울")};
}

inline QString key(int no)
{
    return no == 103 ? QStringLiteral("서울,중구,103") : QStringLiteral("서울,강남구,") + QString::number(no);
}

// A name row of CS00_07_V05 (17 fields) for group Grp.
inline QStringList nameRow(const QString &store, const QString &grp, int no, const QString &word = QString())
{
    const QString district = no == 103 ? QStringLiteral("중구") : QStringLiteral("강남구");
    return {store, grp, QString::number(no), word.isEmpty() ? QStringLiteral("이름") + QString::number(no) : word,
            QStringLiteral("서울"), district, QStringLiteral("동"), QStringLiteral("지번"), QStringLiteral("도로"),
            QStringLiteral("행정"), QString(), QString(), QString(), QString(), QStringLiteral("37.5"),
            QStringLiteral("127.0"), QStringLiteral("1")};
}

// Store 1's groups: "아파트" (1) with 101, 999 (a place the tree does not
// hold) and 102; "학교" (2) with 103.
inline QList<FakeFrame> storePlacesReply(const QString &store = kSt1)
{
    using namespace channel_testing;
    const QJsonObject page = replyPage(
        QStringLiteral("1"), QString(),
        fieldTextRows({{store, "1", "아파트", "1", "1"}, {store, "2", "학교", "1", "2"}}),
        fieldTextRows({nameRow(store, "1", 101, "강남역"), nameRow(store, "1", 999), nameRow(store, "1", 102),
                       nameRow(store, "2", 103)}));
    return FakeServiceServer::pages({QString::fromUtf8(QJsonDocument(page).toJson(QJsonDocument::Compact))});
}

// Store 2's one group "단골" (5) with 104.
inline QList<FakeFrame> otherStorePlacesReply()
{
    using namespace channel_testing;
    const QJsonObject page = replyPage(QStringLiteral("1"), QString(), fieldTextRows({{kSt2, "5", "단골", "1", "1"}}),
                                       fieldTextRows({nameRow(kSt2, "5", 104)}));
    return FakeServiceServer::pages({QString::fromUtf8(QJsonDocument(page).toJson(QJsonDocument::Compact))});
}

inline QStringList column(GridView *g, const QString &name)
{
    QStringList out;
    for (int row = 0; row < g->rowCountShown(); ++row)
        out << g->gridModel()->displayText(g->rowRecord(row), g->columnIndex(name));
    return out;
}

// The records of a grid whose Column shows Text get Value in column "CHK"-like Tick.
inline void tick(GridView *g, const QString &Column, const QString &Text, const QString &TickColumn)
{
    GridModel *m = g->gridModel();
    for (int r = 0; r < m->recordCount(); ++r)
        if (m->displayText(r, m->columnIndex(Column)) == Text)
            m->setValue(r, TickColumn, QStringLiteral("Y"));
}

// The store screen shown on page Page of "자주쓰는명칭", store 1's place
// names answered; the requests of its opening forgotten.
inline TFRM_STOREINFO *openAddrPage(channel_testing::ServiceSetup *Setup, int Page)
{
    Setup->server.setReply(kPlacesReq, storePlacesReply());
    FRM_STOREINFO = new TFRM_STOREINFO;
    TFRM_STOREINFO *s = FRM_STOREINFO;
    s->resize(1400, 800);
    s->show();
    s->CPC_STORE->setCurrentIndex(1);
    s->cxPageControl1->setCurrentIndex(Page);
    Setup->server.clearRequests();
    return s;
}

// Frees the screen, the session and the address tree.
inline void endSession(channel_testing::ServiceSetup *&Setup)
{
    storeinfo_testing::endSession(Setup);
    gAddr1.clear();
    gslAddr1.clear();
}

} // namespace keyword_testing
