#pragma once
// The program's main window, board and modify window against a fake service
// server, a small network of head offices, branches and stores, and the
// control orders of the order-centred screen, for the dispatch screen tests.
#include <QTabWidget>
#include <QToolButton>

#include "dispatch/MapDocument.h"
#include "dispatch/WORK_CONTROLU.h"
#include "dispatch/WORK_CONTROL_OU.h"
#include "foundation/IniFile.h"
#include "foundation/ugnl.h"
#include "intake/ACCEPTU.h"
#include "intake/ACPU.h"
#include "main/MainU.h"
#include "orders/ORDU.h"
#include "orders/OrderFixture.h"
#include "orders/OrderRow.h"
#include "platform/Browser.h"
#include "support/ChannelTestKit.h"
#include "support/ProgramForms.h"
#include "support/TestEnv.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"

namespace control_testing {

inline const QString kRiders = QStringLiteral("CSDVRY");

// H0001 lists B000001 (delivery type 1001) and B000002; H0002 lists
// B000001 again, with the delivery type 2002. S0001 is B000001's master
// store (type 1001), S0002 its other store, S0003 a store of B000002 that
// is no master.
inline void makeNetwork()
{
    const auto branch = [](const char *hd, const char *code, const char *name, const char *type) {
        TBR_LIST br;
        br.HD_CODE = hd;
        br.BR_CODE = code;
        br.BR_Name = QString::fromUtf8(name);
        br.DVRY_TYPE_CD = type;
        br.DATA_STATUS = "1";
        return br;
    };
    THD_LIST h1;
    h1.HD_CODE = "H0001";
    h1.DATA_STATUS = "1";
    h1.BR_LIST = {branch("H0001", "B000001", "강남지사", "1001"), branch("H0001", "B000002", "서초지사", "")};
    h1.SL_BRLIST = QStringList{QStringLiteral("B000001"), QStringLiteral("B000002")};
    THD_LIST h2;
    h2.HD_CODE = "H0002";
    h2.DATA_STATUS = "1";
    h2.BR_LIST = {branch("H0002", "B000001", "강남지사", "2002")};
    h2.SL_BRLIST = QStringList{QStringLiteral("B000001")};
    gHdList = {h1, h2};
    gslHdCode = QStringList{QStringLiteral("H0001"), QStringLiteral("H0002")};
    gslDvryBrCode = QStringList{QStringLiteral("B000001"), QStringLiteral("B000002")};
    gStList = QList<TST_LIST>(3);
    gslStCode = QStringList{QStringLiteral("S0001"), QStringLiteral("S0002"), QStringLiteral("S0003")};
    const char *branches[] = {"B000001", "B000001", "B000002"};
    for (int i = 0; i < 3; ++i) {
        gStList[i].ST_CODE = gslStCode.at(i);
        gStList[i].BR_CODE = branches[i];
        gStList[i].BR_MASTER_YN = i == 0 ? "Y" : "N";
        gStList[i].DVRY_TYPE_CD = i == 0 ? "1001" : "1009";
    }
}

// The program as after a login: the main window with its entry forms, the
// modify window, a branch user of B000001 who dispatches for it, the base
// data ready, a settings file of its own.
inline void buildProgram(FakeServiceServer &server)
{
    proc_ProgramEntry();
    auto *mod = new TFRM_ACCEPT;
    mod->hide();
    FRM_MAIN->FRM_MOD_LIST[0] = mod;
    for (int i = 0; i < FRM_ACP->cxPageControl1->count(); ++i)
        FRM_ACP->cxPageControl1->setTabVisible(i, false);
    gUserInfo.ID = QStringLiteral("sample");
    gUserInfo.USER_TYPE_CD = QStringLiteral("5000");
    gUserInfo.HD = "H0001";
    gUserInfo.BR = "B000001";
    gUserInfo.BR_DVRY_YN = "Y";
    gUserInfo.MNG_DVRY_TYPE_CD = "1001";
    gUserInfo.GRP_NAME = QStringLiteral("강남지사");
    makeNetwork();
    gbBaseDataReady = true;
    gsIniPath = testing_support::programDir() + QStringLiteral("QORVORT_env.ini");
    delete gIni;
    gIni = new IniFile(gsIniPath);
    server.setReply(kRiders, FakeServiceServer::pages({order_testing::page({}, QStringLiteral("S1"))}));
    server.setReply(order_testing::kReq, FakeServiceServer::pages({order_testing::page({}, QStringLiteral("S1"))}));
}

// A rider of a screen's feed.
inline TWORK_INFO rider(const char *code, const char *name, const char *attend, int wait, const char *lng = "127.01",
                 const char *lat = "37.51", int c3001 = 0, int c3003 = 0)
{
    TWORK_INFO r;
    r.WK_CODE = code;
    r.WK_NAME = QString::fromUtf8(name);
    r.DATA_STATUS = "1";
    r.WK_ATTEND_CD = attend;
    r.WK_ATTEND_WORK_WAIT = wait;
    r.WK_LAN_X = lng;
    r.WK_LAT_Y = lat;
    r.WK_3001_CNT = c3001;
    r.WK_3003_CNT = c3003;
    r.WK_CNT_MSG = QStringLiteral("%1/%2").arg(c3001).arg(c3003);
    return r;
}

// The riders of a screen's feed, listed as a rider feed lists them.
inline void setRiders(TWorkFeed &feed, const QList<TWORK_INFO> &riders)
{
    feed.WorkInfo = riders;
    QStringList codes;
    for (const TWORK_INFO &r : riders)
        codes << r.WK_CODE.str();
    feed.WkCode = codes;
    feed.WkReadInfo = codes;
}

// The rider-centred / order-centred screen as "관제" opens it.
inline TFRM_WORK_CONTROL *openRiderCentred()
{
    gUserSet.ViewWorkControlType = "2";
    FRM_MAIN->btnMainTopWorkControl->click();
    return FRM_WORK_CONTROL;
}
inline TFRM_WORK_CONTROL_O *openOrderCentred()
{
    gUserSet.ViewWorkControlType = "1";
    FRM_MAIN->btnMainTopWorkControl->click();
    return FRM_WORK_CONTROL_O;
}

// A map as after its first document: a page posted to it. The browser
// drops a page call made to a map that was never given a page.
inline void givePage(Browser *map)
{
    map->postForm(func_MapPageUrl(), QByteArray());
}

inline void forgetProgram()
{
    testing_support::deleteForms();
    proc_ClearGlobals();
}

// A control order of the order-centred screen (order number, state, daily
// number, store, destination text).
inline void putControlOrderO(const QStringList &f, const QString &dest);
inline void addControlOrderO(const QString &orderNo, const QString &state, const QString &dailyNo,
                             const QString &store = QStringLiteral("S0001"),
                             const QString &dest = QStringLiteral("역삼동 1"),
                             const QString &riderCode = QStringLiteral("W0001"))
{
    putControlOrderO(order_testing::orderFields(
                         orderNo, state,
                         {{3, dailyNo}, {15, QStringLiteral("3000")}, {16, QStringLiteral("18000")}, {33, store},
                          {56, QStringLiteral("500")}, {71, riderCode}, {76, QStringLiteral("37.5")},
                          {77, QStringLiteral("127.0")}}),
                     dest);
}

// A control order of the order-centred screen from the fields of its row
// and the destination text the board made of it.
inline void putControlOrderO(const QStringList &f, const QString &dest)
{
    const QString orderNo = f.at(OrderField::OrderNo);
    const QString state = f.at(OrderField::State);
    TWK_CTL_ORD &o = gWkCtlOrdO;
    const qsizetype at = o.SL_ORD_NO.indexOf(orderNo);
    if (at >= 0) {
        o.SL_STATUS_CD[at] = state;
        o.SL_ROW[at] = order_testing::rowText(f);
        return;
    }
    o.SL_ORD_NO.append(orderNo);
    o.SL_WK_CODE.append(f.at(OrderField::RiderCode));
    o.SL_STATUS_CD.append(state);
    o.SL_PAY_TYPE.append(f.at(OrderField::PayKind));
    o.SL_ORD_AMT.append(f.at(OrderField::GoodsAmount));
    o.SL_EADDR.append(dest);
    o.SL_ROW.append(order_testing::rowText(f));
}

// The order numbers of the ready-order list as it shows them.
inline QStringList readyOrders(const TFRM_WORK_CONTROL_O *form)
{
    const GridView *g = form->cxGridDvryMultiOrder;
    QStringList out;
    for (int row = 0; row < g->rowCountShown(); ++row)
        out << g->gridModel()->value(g->rowRecord(row), QStringLiteral("DMO_ORD_NO")).toString();
    return out;
}

// A column of the ready-order record of an order; empty when it is not listed.
inline QString readyCell(const TFRM_WORK_CONTROL_O *form, const QString &orderNo, const char *column)
{
    const GridModel *m = form->cxGridDvryMultiOrder->gridModel();
    for (int r = 0; r < m->recordCount(); ++r)
        if (m->value(r, QStringLiteral("DMO_ORD_NO")).toString() == orderNo)
            return m->value(r, QString::fromLatin1(column)).toString();
    return QString();
}

// An order row on the board's live grid; its record.
inline int addBoardOrder(const QString &orderNo, const QString &state, const QString &dailyNo)
{
    return order_testing::addOrderRecord(FRM_ORD->CTV_MAIN, {{OrdCol::ORD_NO, orderNo},
                                                             {OrdCol::STATUS_CD, state},
                                                             {OrdCol::TODAY_ALL_NO, dailyNo},
                                                             {OrdCol::ORD_NO2, orderNo}});
}

} // namespace control_testing
