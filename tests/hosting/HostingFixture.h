#pragma once
// The main window with its entry forms for the hosting tests and the intake
// windows the start-up would create at login.
#include <QJsonDocument>
#include <QTabWidget>
#include <optional>
#include <QTest>

#include "admin/PRODUCTU.h"
#include "admin/STOREINFOU.h"
#include "dispatch/WORK_CONTROLU.h"
#include "dispatch/WORK_CONTROL_OU.h"
#include "foundation/IniFile.h"
#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "intake/ACCEPTU.h"
#include "intake/ACPU.h"
#include "login/CONFIGU.h"
#include "main/CHR_MAINU.h"
#include "main/MSGLISTU.h"
#include "main/MainU.h"
#include "orders/ORDU.h"
#include "orders/ORD_OLDU.h"
#include "quick_intake/ACCEPT_QUICKU.h"
#include "staff/CALCULATEU.h"
#include "staff/PEOPLE_NEWU.h"
#include "staff/STATISTICSU.h"
#include "support/ChannelTestKit.h"
#include "support/FakeServiceServer.h"
#include "support/ProgramForms.h"
#include "support/RealInput.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "widgets/GridView.h"
#include "widgets/ProgressWindow.h"

namespace hosting_testing {

// Whether buildMain() makes the intake windows the start-up makes at login:
// a test of a screen that never reaches them is spared their making (each
// is a large form), which would be most of its time.
enum class IntakeWindows { Made, Left };

// The program entry's five forms with every intake tab hidden, and the six intake windows.
inline void buildMain(IntakeWindows intake = IntakeWindows::Made)
{
    proc_ProgramEntry();
    for (int i = 0; i < FRM_ACP->cxPageControl1->count(); ++i)
        FRM_ACP->cxPageControl1->setTabVisible(i, false);
    if (intake == IntakeWindows::Left)
        return;
    for (int i = 0; i < 5; ++i) {
        auto *w = new TFRM_ACCEPT;
        w->Tag = i;
        w->hide();
        FRM_MAIN->FRM_ACP_LIST[i] = w;
    }
    auto *mod = new TFRM_ACCEPT;
    mod->hide();
    FRM_MAIN->FRM_MOD_LIST[0] = mod;
}

// A fake server the main window's shared connection is connected to.
struct ConnectedServer
{
    FakeServiceServer server;
    bool connect()
    {
        if (!server.start())
            return false;
        gsSvrHost = QStringLiteral("127.0.0.1");
        giSvrPort = server.port();
        FRM_MAIN->proc_ConnectServer();
        return gbConnected;
    }
    ~ConnectedServer()
    {
        proc_FreeTcpClient(gTcpClient);
        gbConnected = false;
    }
};

// The hosted screen in front: the last child widget of the board panel that is shown.
inline QWidget *frontScreen()
{
    QWidget *front = nullptr;
    for (QObject *o : FRM_MAIN->pnlMainBoard->children())
        if (auto *w = qobject_cast<QWidget *>(o); w && !w->isHidden())
            front = w;
    return front;
}

// An order on a board grid, focused as the user leaves it before the top
// menu's buttons ("인쇄", "수정").
inline void focusOrder(GridView *grid)
{
    GridModel *m = grid->gridModel();
    const int r = m->appendRecord();
    m->setValue(r, QStringLiteral("CTV_MAIN_ORD_NO"), QStringLiteral("20240501000123"));
    m->setValue(r, QStringLiteral("CTV_MAIN_STATUS_CD"), QStringLiteral("3001"));
    m->setValue(r, QStringLiteral("CTV_MAIN_TODAY_ALL_NO"), QStringLiteral("12"));
    m->setValue(r, QStringLiteral("CTV_MAIN_ADDR4"), QStringLiteral("서울 강남구 역삼동 1"));
    m->setValue(r, QStringLiteral("CTV_MAIN_END_CNT"), QStringLiteral("2"));
    m->setValue(r, QStringLiteral("CTV_MAIN_ORD_ST_NAME"), QStringLiteral("행복치킨"));
    QVERIFY(grid->setFocusedRecord(r));
}

// The main window on a real display, started already (no login, no base-data
// load), its shared connection made to a fake server kept in Connected.
inline void showMainConnected(std::optional<ConnectedServer> &Connected)
{
    proc_ClearGlobals();
    buildMain();
    testing_support::messages().clear();
    Connected.emplace();
    QVERIFY(Connected->connect());
    FRM_MAIN->Tag = 1;
    FRM_MAIN->resize(1280, 800);
    testing_support::showOnDisplay(FRM_MAIN);
}

// The message inbox as every start brings it: centred over the main window,
// shown without taking the keyboard.
inline void showInboxByItself()
{
    if (!FRM_MSGLIST)
        FRM_MSGLIST = new TFRM_MSGLIST;
    proc_CentreOnMain(FRM_MSGLIST);
    FRM_MSGLIST->proc_ShowWithoutActivating();
    QVERIFY(QTest::qWaitForWindowExposed(FRM_MSGLIST));
}

// A reply page of the notice requests holding one notice row.
inline QString noticePage(const QStringList &Row)
{
    return QString::fromUtf8(
        QJsonDocument(channel_testing::replyPage(QStringLiteral("1"), QStringLiteral("1"),
                                                 channel_testing::fieldTextRows({Row})))
            .toJson(QJsonDocument::Compact));
}

using channel_testing::dailyLogLines;
using testing_support::deleteForms;

} // namespace hosting_testing
