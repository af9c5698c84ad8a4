// On a laptop's screen (1366x768, a window manager's frames) every window and
// popup of the program fits the screen's free area when it is shown the way
// the program shows it, and every control of it can be reached: its frame on
// the screen, its controls laid out at least at the size they need (a body
// taller than the screen scrolls).
#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QTest>
#include <functional>
#include <memory>

#include "HostingFixture.h"
#include "admin/GRPMSGU.h"
#include "admin/PROD_ADMIN_ADDGOODSU.h"
#include "admin/PROD_ADMIN_GOODSU.h"
#include "admin/PROD_ADMIN_GROUPU.h"
#include "admin/STORE_BLOCKU.h"
#include "admin/WORD_ADDRU.h"
#include "intake/FRM_ACP_ADDR_POPU.h"
#include "intake/FRM_ACP_MENU_POPU.h"
#include "login/AuthPhoneU.h"
#include "login/LoginHdListU.h"
#include "login/LoginU.h"
#include "login/RegDeviceU.h"
#include "main/MSGLISTU.h"
#include "main/WK_CALL_POPU.h"
#include "orders/ALAM_ORDERU.h"
#include "orders/ARTICLEU.h"
#include "orders/ORD_WORKU.h"
#include "orders/ORD_WORK_LIMITU.h"
#include "orders/SEND_MSGU.h"
#include "orders/WORK_DVRY_SETU.h"
#include "staff/CALC_PAYSENDU.h"
#include "staff/PPL_ATTEND_DETAILU.h"
#include "staff/PPL_CONTRACTU.h"
#include "staff/PPL_DETAIL_GRADEU.h"
#include "staff/PPL_HISTORYU.h"
#include "staff/PPL_MNGU.h"
#include "staff/PPL_USERU.h"
#include "staff/PPL_WKGRPU.h"
#include "staff/PPL_WKGRP_RULEU.h"
#include "staff/PPL_WK_WKGRPU.h"
#include "support/TestMain.h"
#include "support/WindowStacking.h"
#include "widgets/PopupForm.h"

using namespace hosting_testing;

namespace {

// What the window manager does is waited for, as long as a loaded machine
// may take to do it: the wait ends as soon as it is done.
constexpr int kSettledMs = 60000;

using Maker = std::function<QWidget *()>;

template <class Form> Maker made()
{
    return [] { return static_cast<QWidget *>(new Form); };
}

// Every window of the program that opens by itself: the popups, the
// dialogs, the tool windows.
QList<std::pair<const char *, Maker>> everyWindow()
{
    return {
        {"상품그룹 (FRM_PROD_ADMIN_GROUP)", made<TFRM_PROD_ADMIN_GROUP>()},
        {"상품관리 (FRM_PROD_ADMIN_GOODS)", made<TFRM_PROD_ADMIN_GOODS>()},
        {"상품추가 (FRM_PROD_ADMIN_ADDGOODS)", made<TFRM_PROD_ADMIN_ADDGOODS>()},
        {"그룹메시지 (FRM_GRP_MSG)", made<TFRM_GRP_MSG>()},
        {"주문알림 (FRM_ALAM_ORDER)", made<TFRM_ALAM_ORDER>()},
        {"공지 (FRM_ARTICLE)", made<TFRM_ARTICLE>()},
        {"업무제한 (FRM_ORD_WORK_LIMIT)", made<TFRM_ORD_WORK_LIMIT>()},
        {"배달설정 (FRM_DVRY_SET)", made<TFRM_DVRY_SET>()},
        {"사용자 (FRM_PPL_USER)", made<TFRM_PPL_USER>()},
        {"등급상세 (FRM_PPL_DETAIL_GRADE)", made<TFRM_PPL_DETAIL_GRADE>()},
        {"근무그룹규칙 (FRM_PPL_WKGRP_RULE)", made<TFRM_PPL_WKGRP_RULE>()},
        {"근태 (FRM_PPL_ATTEND)", made<TFRM_PPL_ATTEND>()},
        {"근무그룹 (FRM_PPL_WKGRP)", made<TFRM_PPL_WKGRP>()},
        {"배송원 관리 (FRM_PPL_MNG)", made<TFRM_PPL_MNG>()},
        {"포인트 (FRM_PPL_POINT)", made<TFRM_PPL_POINT>()},
        {"지급내역 (FRM_PPL_PAYLIST)", made<TFRM_PPL_PAYLIST>()},
        {"배송원 근무그룹 (FRM_PPL_WK_WKGRP)", made<TFRM_PPL_WK_WKGRP>()},
        {"지급 (FRM_CALC_PAYSEND)", made<TFRM_CALC_PAYSEND>()},
        {"메시지함 (FRM_MSGLIST)", made<TFRM_MSGLIST>()},
        {"주소검색 (FRM_ACP_ADDR_POP)", made<TFRM_ACP_ADDR_POP>()},
        {"메뉴판 (FRM_ACP_MENU_POP)", made<TFRM_ACP_MENU_POP>()},
        {"로그인 (frmLogin)", made<TfrmLogin>()},
        {"휴대폰 인증 (FRM_AUTH_PHONE)", made<TFRM_AUTH_PHONE>()},
        {"PC 등록 (FRM_REG_DEVICE)", made<TFRM_REG_DEVICE>()},
        {"본사 선택 (FRM_LOGIN_HDLIST)", made<TFRM_LOGIN_HDLIST>()},
        {"배송원 호출 (FRM_WK_CALL_POP)", made<TFRM_WK_CALL_POP>()},
        {"주소단어 (FRM_WORD_ADDR)", made<TFRM_WORD_ADDR>()},
        {"가맹점 차단 (FRM_STORE_BLOCK)", made<TFRM_STORE_BLOCK>()},
        {"주문작업 (FRM_ORD_WORK)", made<TFRM_ORD_WORK>()},
        {"메시지 보내기 (FRM_SEND_MSG)", made<TFRM_SEND_MSG>()},
        {"계약서 (FRM_CONTRACT)", made<TFRM_CONTRACT>()},
    };
}

QString rectText(const QRect &r)
{
    return QStringLiteral("%1x%2 at (%3,%4)").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

} // namespace

class TestFormsFitTheLaptop : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QORVORT_SKIP_WITHOUT_REAL_INPUT();
        proc_ClearGlobals();
        buildMain(IntakeWindows::Left);
        FRM_MAIN->setWindowState(Qt::WindowMaximized);
        FRM_MAIN->show();
        QVERIFY(QTest::qWaitForWindowExposed(FRM_MAIN));
    }
    void cleanup() { deleteForms(); }

    void everyWindowFits_data()
    {
        QTest::addColumn<int>("index");
        const auto windows = everyWindow();
        for (int i = 0; i < windows.size(); ++i)
            QTest::newRow(windows.at(i).first) << i;
    }
    void everyWindowFits()
    {
        QFETCH(int, index);
        const QRect area = FRM_MAIN->screen()->availableGeometry();
        QCOMPARE(area.size(), QSize(1366, 768));
        std::unique_ptr<QWidget> window(everyWindow().at(index).second());
        QVERIFY(window->isWindow());
        // The menu's group and goods buttons are made for a page before it shows.
        if (auto *menu = qobject_cast<TFRM_ACP_MENU_POP *>(window.get())) {
            menu->proc_SetGroup(1);
            menu->proc_SetGoods(1);
        }
        if (auto *popup = qobject_cast<PopupForm *>(window.get())) {
            popup->Tag = 99;
            popup->proc_Show();
        } else {
            window->show();
        }
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The frame as the user sees it: what the X server has, not what Qt
        // last read of it.
        if (!window->windowFlags().testFlag(Qt::FramelessWindowHint))
            QTRY_VERIFY_WITH_TIMEOUT(testing_support::frameExtentsOnDisplay(window.get()).top() > 0, kSettledMs);
        QTRY_VERIFY2_WITH_TIMEOUT(area.contains(testing_support::frameOnDisplay(window.get())),
                                  qPrintable(QStringLiteral("frame %1 on a screen of %2")
                                                 .arg(rectText(testing_support::frameOnDisplay(window.get())),
                                                      rectText(area))),
                                  kSettledMs);
        // Every control at least at the size it needs: none cut off at the
        // window's edge (a body that needs more scrolls).
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QSize needed = window->minimumSizeHint().expandedTo(window->minimumSize());
        QVERIFY2(window->width() >= needed.width() && window->height() >= needed.height(),
                 qPrintable(QStringLiteral("%1x%2, its controls need %3x%4")
                                .arg(window->width())
                                .arg(window->height())
                                .arg(needed.width())
                                .arg(needed.height())));
    }
};

QORVORT_LAPTOP_DISPLAY_TEST(TestFormsFitTheLaptop)
#include "tst_formsfit.moc"
