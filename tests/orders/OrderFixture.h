#pragma once
// Order rows as the service sends them for the board tests: 91 fields joined
// by the separator, with a few fields that a case sets.
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QString>
#include <QStringList>

#include "foundation/Clock.h"
#include "foundation/IniFile.h"
#include "foundation/ugnl.h"
#include "orders/OrderRow.h"
#include "widgets/GridModel.h"
#include "widgets/GridView.h"
#include "support/ChannelTestKit.h"
#include "support/FakeServiceServer.h"
#include "support/TestEnv.h"

namespace order_testing {

inline const QString kReq = QStringLiteral("CS01_01_V05");
inline const QString kOwnBranch = QStringLiteral("B000001");

// A delivery order of the own branch, store S0001, stamped at 10:00.
inline QStringList orderFields(const QString &orderNo, const QString &state, const QMap<int, QString> &set = {},
                               int count = 91)
{
    QStringList f(91);
    f[0] = orderNo;
    f[1] = QStringLiteral("7");
    f[2] = QStringLiteral("0");
    f[3] = QStringLiteral("12");
    f[4] = QStringLiteral("1001");
    f[5] = state;
    f[6] = QStringLiteral("2026-12-12 10:00:00");
    f[11] = QStringLiteral("01012345678");
    f[13] = QStringLiteral("역삼동 1");
    f[15] = QStringLiteral("3000");
    f[16] = QStringLiteral("18000");
    f[19] = QStringLiteral("1");
    f[20] = QStringLiteral("1001");
    f[21] = QStringLiteral("21000");
    f[24] = QStringLiteral("김배송");
    f[32] = QStringLiteral("N");
    f[33] = QStringLiteral("S0001");
    f[34] = QStringLiteral("행복치킨");
    f[37] = QStringLiteral("101동");
    f[43] = kOwnBranch;
    f[58] = QStringLiteral("500");
    f[79] = QStringLiteral("Y");
    f[87] = QStringLiteral("2026-12-12 10:00:00");
    for (auto it = set.cbegin(); it != set.cend(); ++it)
        f[it.key()] = it.value();
    f.resize(count);
    return f;
}

// An order row of 91 fields, each with a value no other field has, of the
// kind the field holds: a delivery (field 32 "N") assigned to a rider
// (3001), paid on delivery (19 "1") by card (20 "1002"), first paid in cash
// of the second kind (40 "1001", 90 "2"), its destination in the parcel form
// (66 not 0). A field read in place of another shows in what it fills.
inline QStringList distinctOrderFields(const QMap<int, QString> &set = {})
{
    QStringList f(TOrderRow::kFields);
    for (int i = 0; i < f.size(); ++i)
        f[i] = QStringLiteral("F%1").arg(i);
    const QMap<int, QString> typed = {
        {3, "303"}, {5, "3001"}, {6, "2026-12-12 09:06:00"}, {8, "2026-12-12 09:08:00"},
        {9, "2026-12-12 09:09:00"}, {10, "2026-12-12 09:10:00"}, {11, "01011110011"}, {14, "1414"},
        {15, "1515"}, {16, "1616"}, {17, "1717"}, {18, "1818"}, {19, "1"}, {20, "1002"}, {21, "2121"},
        {22, "2222"}, {25, "01022220025"}, {30, "0233330030"}, {32, "N"}, {38, "38"}, {40, "1001"},
        {41, "4141"}, {42, "4242"}, {49, "0949"}, {50, "2026-12-12 09:50:00"}, {51, "2026-12-12 09:51:00"},
        {53, "53"}, {55, "5555"}, {56, "5656"}, {58, "5858"}, {66, "66"}, {73, "37.5673"}, {74, "126.9774"},
        {76, "37.5476"}, {77, "126.9877"}, {78, "01078780078"}, {79, "Y"}, {87, "2026-12-12 09:58:07"},
        {88, "0288880088"}, {90, "2"}};
    for (auto it = typed.cbegin(); it != typed.cend(); ++it)
        f[it.key()] = it.value();
    for (auto it = set.cbegin(); it != set.cend(); ++it)
        f[it.key()] = it.value();
    return f;
}

// The board tests' user, at 10:30 on the orders' day: a branch user of the
// own branch with two stores (S0001, S0002), the base data loaded, a settings
// file of its own.
inline void useBoardUser()
{
    Clock::setFixed(QDateTime(QDate(2026, 12, 12), QTime(10, 30)));
    gUserInfo.ID = QStringLiteral("sample");
    gUserInfo.USER_TYPE_CD = QStringLiteral("5000");
    gUserInfo.HD = QStringLiteral("H0001");
    gUserInfo.BR = kOwnBranch;
    gStList = QList<TST_LIST>(2);
    gslStCode = QStringList{QStringLiteral("S0001"), QStringLiteral("S0002")};
    gbBaseDataReady = true;
    gsIniPath = testing_support::programDir() + QStringLiteral("QORVORT_env.ini");
    delete gIni;
    gIni = new IniFile(gsIniPath);
}

// Undoes useBoardUser.
inline void forgetBoardUser()
{
    Clock::reset();
    gUserInfo = TUSER_INFO();
    gStList.clear();
    gslStCode.clear();
    gPrintSet = {};
    delete gIni;
    gIni = nullptr;
}

inline QString rowText(const QStringList &fields)
{
    return fields.join(gsSep);
}

inline QString page(const QList<QStringList> &rows, const QString &stamp, const QString &code = QStringLiteral("1"),
                    const QString &msg = QString())
{
    QJsonArray array;
    for (const QStringList &r : rows)
        array.append(rowText(r));
    QJsonObject o = channel_testing::replyPage(code, stamp, array);
    if (!msg.isEmpty() || code == QLatin1String("1"))
        o.insert(QStringLiteral("OUT_MSG"), msg);
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

inline void reply(FakeServiceServer &server, const QStringList &pages)
{
    server.setReply(kReq, FakeServiceServer::pages(pages));
}

// The VALs of the order refreshes received (the cash refresh shares their code, marked "C").
inline QStringList refreshVals(const FakeServiceServer &server)
{
    QStringList out;
    for (const QString &val : server.requestFields(kReq, QStringLiteral("VAL")))
        if (val.split(gsSep).value(10) != QLatin1String("C"))
            out << val;
    return out;
}

// The order numbers of a board grid's rows, in shown order.
// A record appended to a grid's model: the fields given over the defaults.
inline int addOrderRecord(GridView *grid, QMap<int, QString> values, const QMap<int, QString> &set = {})
{
    for (auto it = set.cbegin(); it != set.cend(); ++it)
        values[it.key()] = it.value();
    GridModel *m = grid->gridModel();
    const int r = m->appendRecord();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        m->setValue(r, it.key(), it.value());
    return r;
}

inline QStringList shownOrderNos(const GridView *grid)
{
    QStringList out;
    for (int row = 0; row < grid->rowCountShown(); ++row)
        out << grid->gridModel()->value(grid->rowRecord(row), OrdCol::ORD_NO).toString();
    return out;
}

// A column of an order's record in a board grid whose records OrderNos
// names by position; "<none>" when the order has no record.
template <class Keys>
QString recordCell(const GridView *grid, const Keys &orderNos, const QString &orderNo, int column)
{
    const qsizetype r = orderNos.indexOf(orderNo);
    return r < 0 ? QStringLiteral("<none>") : grid->gridModel()->value(int(r), column).toString();
}

} // namespace order_testing
