// The board's popup menu of an order: which items an order offers, the state
// changes, the re-acceptance of a cancelled order, the rider items and the
// messages about the order.
#include "orders/ORDU.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>

#include "dispatch/WORK_CONTROL_OU.h"
#include "foundation/OrderCodes.h"
#include "foundation/uLanSet.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl_func.h"
#include "main/MainLoads.h"
#include "main/MainU.h"
#include "orders/ALAM_ORDERU.h"
#include "orders/ORD_WORKU.h"
#include "orders/ORD_WORK_LIMITU.h"
#include "orders/OrderRequests.h"
#include "orders/OrderRow.h"
#include "orders/SEND_MSGU.h"
#include "widgets/AccessName.h"
#include "widgets/ButtonBusy.h"
#include "widgets/GridView.h"

namespace {

// Each text is both the caption of a menu item and the message sent, since NMsgTitleSendClick
// passes on the item's text. Rewording one changes what the receiver reads. The list serves two
// menus, the ordering store's and the rider's store's.
const QStringList kStoreMessages = {
    QStringLiteral("프로그램 재실행 해주세요."),   QStringLiteral("사장님 페이충전해주세요."),
    QStringLiteral("현재 눈/우천 지연시간입니다."), QStringLiteral("현재 눈/우천 할증적용 중 입니다."),
    QStringLiteral("현재 콜이 많아 배송이 지연되고 있습니다."),
    QStringLiteral("주소가 틀렸습니다. 배송지 주소 확인해주세요."), QStringLiteral("공지를 확인해주세요."),
};
const QStringList kRiderMessages = {
    QStringLiteral("안전운행해주세요."),     QStringLiteral("사무실로 복귀해주세요."),
    QStringLiteral("프로그램 업데이트 해주세요."), QStringLiteral("공지를 확인해주세요."),
    QStringLiteral("상품이 변경되었습니다."), QStringLiteral("대기자 콜수행해주세요. "),
};

// The short order number of a message: eight characters from the seventh as a
// number, 0 when they are not one.
QString shortOrderNo(const QString &OrdNo)
{
    // Leading zeros disappear in the conversion: "ABCDEF00001234" gives "00001234" and so "1234".
    return QString::number(func_IntOr(OrdNo.mid(6, 8), 0));
}

// The grid of the board's page in sight: the one whose menu the user chose from.
QWidget *shownOrderGrid(GridView *Live, GridView *Completed)
{
    return Completed->isVisible() ? Completed : Live;
}

} // namespace

// Builds one menu that serves both grids. The items are created once; preparePopup later only
// shows or hides them. The tag of a state item is the number of the state to change to, which lets
// one handler serve all of them.
void TFRM_ORD::buildPopupMenu()
{
    PPM_LIST = new QMenu(this);
    PPM_LIST->setObjectName(QStringLiteral("PPM_LIST"));
    // The menu is the parent of its item and deletes it in the end. The message items below are
    // given an empty name.
    const auto item = [this](QMenu *menu, const char *name, const QString &caption, int tag = 0) {
        auto *a = new QAction(caption, menu);
        a->setObjectName(QString::fromLatin1(name));
        proc_SetMenuItemTag(a, tag);
        menu->addAction(a);
        return a;
    };
    const auto sub = [this](const char *name, const QString &caption) {
        QMenu *m = PPM_LIST->addMenu(caption);
        m->setObjectName(QString::fromLatin1(name));
        return m;
    };
    NStatusTitle = item(PPM_LIST, "NStatusTitle", QStringLiteral("---- 상태변경 -----------"));
    NStatusReOrder = item(PPM_LIST, "NStatusReOrder", QStringLiteral("취소건 신규접수"), OrderStateNumber::Reaccepted);
    NStatusOrderCheck = item(PPM_LIST, "NStatusOrderCheck", QStringLiteral("접수확인"));
    NStatusReady = item(PPM_LIST, "NStatusReady", QStringLiteral("배달요청변경"), OrderStateNumber::Requested);
    NStatusStart = item(PPM_LIST, "NStatusStart", QStringLiteral("출발변경"), OrderStateNumber::PickedUp);
    NStatusStartCancel =
        item(PPM_LIST, "NStatusStartCancel", QStringLiteral("출발취소"), OrderStateNumber::PickUpCancelled);
    NStatusWait = item(PPM_LIST, "NStatusWait", QStringLiteral("대기변경"), OrderStateNumber::Waiting);
    NStatusWaitFree = item(PPM_LIST, "NStatusWaitFree", QStringLiteral("대기해제"), OrderStateNumber::WaitingReleased);
    NStatusCancelDvryReady = item(PPM_LIST, "NStatusCancelDvryReady", QStringLiteral("배차취소 -> 배달요청으로 변경"),
                                  OrderStateNumber::AssignmentCancelled);
    NStatusComplete = item(PPM_LIST, "NStatusComplete", QStringLiteral("완료변경"), OrderStateNumber::Completed);
    NStatusCancel = sub("NStatusCancel", QStringLiteral("취소변경"));
    // A submenu is tagged, shown and hidden through its menuAction, which is the entry the parent
    // menu displays.
    proc_SetMenuItemTag(NStatusCancel->menuAction(), OrderStateNumber::Cancelled);
    N1 = PPM_LIST->addSeparator();
    NEtcTitle = item(PPM_LIST, "NEtcTitle", QStringLiteral("---- 기타업무 -----------"));
    NEtcDvry = item(PPM_LIST, "NEtcDvry", QStringLiteral("배송원배차"));
    NEtcDvryAnother = item(PPM_LIST, "NEtcDvryAnother", QStringLiteral("타배송원배차"));
    NEtcDvryShow = item(PPM_LIST, "NEtcDvryShow", QStringLiteral("배송원관제"));
    NEtcDvryShow->setVisible(false); // never offered
    NEtcDvryRSTR = item(PPM_LIST, "NEtcDvryRSTR", QStringLiteral("배송원배차제한"));
    N2 = PPM_LIST->addSeparator();
    NEtcStMsg = sub("NEtcStMsg", QStringLiteral("발주가맹점에 메세지 전송"));
    NEtcWkBrMsg = sub("NEtcWkBrMsg", QStringLiteral("배송원 소속총판에 메세지 전송"));
    NEtcWkStMsg = sub("NEtcWkStMsg", QStringLiteral("배송원 소속가맹점에 메세지 전송"));
    NEtcDvryMsg = sub("NEtcDvryMsg", QStringLiteral("배송원에 메세지 전송"));
    // Preset and typed items number their tags separately. Preset tag 4 asks the rider to
    // telephone and is read by func_OrderPresetMsg; typed tag 4 means the rider as receiver and is
    // read by func_OrderTypedMsg. The two must not be mixed.
    NEtcSubSenderTelMsg = item(NEtcDvryMsg, "NEtcSubSenderTelMsg", QStringLiteral("제휴본사/총판으로 전화주세요."), 4);
    NEtcSubOrdStTelMsg = item(NEtcDvryMsg, "NEtcSubOrdStTelMsg", QStringLiteral("발주가맹점으로 전화주세요."), 5);
    QList<QAction *> presets{NEtcSubSenderTelMsg, NEtcSubOrdStTelMsg};
    QList<QAction *> typed;
    // Preset texts (their Tag), a separator and "직접입력" (its Tag) under each message menu.
    const auto fill = [&](QMenu *menu, const QStringList &texts, int presetTag, int typedTag) {
        for (const QString &text : texts)
            presets << item(menu, "", text, presetTag);
        // A menu without preset texts, such as NEtcWkBrMsg, gets no separator and offers only the
        // typed message.
        if (!texts.isEmpty())
            menu->addSeparator();
        typed << item(menu, "", QStringLiteral("직접입력"), typedTag);
    };
    fill(NEtcStMsg, kStoreMessages, 1, 1);
    fill(NEtcWkBrMsg, {}, 0, 2);
    fill(NEtcWkStMsg, kStoreMessages, 2, 3);
    fill(NEtcDvryMsg, kRiderMessages, 3, 4);
    // The triggered signal does not say which item sent it, so each connection captures its own
    // action.
    for (QAction *a : presets)
        connect(a, &QAction::triggered, this, [this, a] { NMsgTitleSendClick(a); });
    for (QAction *a : typed)
        connect(a, &QAction::triggered, this, [this, a] { NEtcSubInputMsgClick(a); });
    for (QAction *a : {NStatusReady, NStatusStart, NStatusStartCancel, NStatusWait, NStatusWaitFree,
                       NStatusCancelDvryReady, NStatusComplete})
        connect(a, &QAction::triggered, this, [this, a] { NStatusCancelDvryReadyClick(a); });
    connect(NStatusReOrder, &QAction::triggered, this, &TFRM_ORD::NStatusReOrderClick);
    connect(NStatusOrderCheck, &QAction::triggered, this, &TFRM_ORD::NStatusOrderCheckClick);
    connect(NEtcDvry, &QAction::triggered, this, &TFRM_ORD::NEtcDvryClick);
    connect(NEtcDvryAnother, &QAction::triggered, this, &TFRM_ORD::NEtcDvryClick);
    connect(NEtcDvryShow, &QAction::triggered, this, &TFRM_ORD::NEtcDvryShowClick);
    connect(NEtcDvryRSTR, &QAction::triggered, this, &TFRM_ORD::NEtcDvryRSTRClick);
    proc_MarkMenuHeading(NStatusTitle);
    proc_MarkMenuHeading(NEtcTitle);
    proc_SetMenuAccessName(PPM_LIST, QStringLiteral("주문 메뉴"));

    // The loop variables are captured under new names because a structured binding cannot be
    // captured directly before C++20.
    for (auto [grid, completed] : {std::pair{CTV_MAIN, false}, std::pair{CTV_MAIN_COMP, true}}) {
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grid, &QWidget::customContextMenuRequested, this,
                [this, grid = grid, completed = completed](const QPoint &pos) { popupAt(grid, completed, pos); });
    }
}

void TFRM_ORD::popupAt(GridView *Grid, bool Completed, const QPoint &Pos)
{
    // The row under the mouse becomes the focused one; an empty area offers nothing.
    const QModelIndex at = Grid->indexAt(Pos);
    if (!at.isValid())
        return;
    // This has to come before the menu is prepared, because preparePopup reads the focused record
    // and not the mouse position.
    Grid->setCurrentIndex(at);
    // The right button selects the order as any click does.
    (Completed ? FSELECT_ORD_NO_COMP : FSELECT_ORD_NO) = func_FocusedOrderNo(Grid);
    if (Completed ? func_GetOrderPopupSet_Comp() : func_GetOrderPopupSet())
        PPM_LIST->popup(Grid->viewport()->mapToGlobal(Pos));
}

bool TFRM_ORD::func_GetOrderPopupSet()
{
    return preparePopup(CTV_MAIN, false);
}

bool TFRM_ORD::func_GetOrderPopupSet_Comp()
{
    return preparePopup(CTV_MAIN_COMP, true);
}

// Decides which items the focused order offers and copies the order's values into the FPOP fields,
// from which the handlers later work. False means the menu is not opened at all.
bool TFRM_ORD::preparePopup(GridView *Grid, bool Completed)
{
    const int record = Grid->focusedRecord();
    if (record < 0)
        return false;
    const GridModel *m = Grid->gridModel();
    const auto col = [&](int column) { return m->value(record, column).toString(); };
    // True when the user's branch handles deliveries and the order has the delivery type that
    // branch manages. It is used only to offer a rider for an accepted order.
    const bool managed = gUserInfo.BR_DVRY_YN.str() == QLatin1String("Y")
                         && col(OrdCol::DRVY_TYPE_CD) == gUserInfo.MNG_DVRY_TYPE_CD.str();
    // The menu is reused, so what the last order offered has to be hidden first: the state
    // branches below only switch items on.
    for (QAction *a : {NStatusReady, NStatusStart, NStatusStartCancel, NStatusWait, NStatusCancelDvryReady,
                       NStatusComplete, NStatusCancel->menuAction(), NStatusReOrder, NStatusWaitFree,
                       NStatusOrderCheck, NEtcTitle, NEtcDvry, NEtcDvryAnother, NEtcDvryShow, NEtcDvryRSTR,
                       NEtcDvryMsg->menuAction(), NEtcWkBrMsg->menuAction(), NEtcWkStMsg->menuAction(),
                       NEtcSubOrdStTelMsg, NEtcSubSenderTelMsg})
        a->setVisible(false);
    // The handlers act on these copies, not on the row. A refresh that moves or changes rows while
    // the menu is open therefore cannot redirect a choice to another order.
    FPOP_ORDER_SERVICE = col(OrdCol::TAKEOUT_YN);
    FPOP_ORDER_STATUS = col(OrdCol::STATUS_CD);
    FPOP_ORDER_NO = col(OrdCol::ORD_NO);
    FPOP_READY_TIME = col(OrdCol::READY_TIME2);
    FPOP_ORD_ST_CODE = col(OrdCol::ORD_ST_CODE);
    FPOP_CTH_WK_CODE = col(OrdCol::CTH_WK_CODE);
    FPOP_CTH_ST_CODE = col(OrdCol::CTH_ST_CODE);
    FPOP_CTH_BR_CODE = col(OrdCol::CTH_BR_CODE);
    FPOP_ORD_ST_TEL = col(OrdCol::ORD_ST_TEL);
    // A restriction joins a rider and a store, so the order needs a rider and its store has to be
    // in gslStCode.
    const bool restrictable = !FPOP_CTH_WK_CODE.isEmpty() && gslStCode.contains(FPOP_ORD_ST_CODE);
    NEtcDvryRSTR->setVisible(restrictable);

    const bool delivery = FPOP_ORDER_SERVICE != QLatin1String("Y");
    const QString kind = func_UserKind();
    const bool notBranchStaff = kind != QLatin1String("1");
    const QString &state = FPOP_ORDER_STATUS;
    // With on false this does nothing and hides nothing; an item shown earlier stays shown.
    const auto show = [](std::initializer_list<QAction *> items, bool on = true) {
        if (on)
            for (QAction *a : items)
                a->setVisible(true);
    };
    QAction *cancel = NStatusCancel->menuAction();
    QAction *riderMsg = NEtcDvryMsg->menuAction();
    // The completed grid offers what the live grid keeps for deliveries.
    const bool deliveryOrComp = delivery || Completed;
    bool result = true;
    if (state == OrderState::Accepted) {
        if (!Completed) {
            const bool own = (kind == QLatin1String("7") && col(OrdCol::ORD_HD_CODE) == gUserInfo.HD.str())
                             || (kind == QLatin1String("5") && col(OrdCol::BR_CODE) == gUserInfo.BR.str());
            // An order can be confirmed while it has no arrival time and the third character of
            // its path's code entry is "1": "001" passes, "010" does not.
            const bool confirmable =
                col(OrdCol::ARR_TIME).isEmpty()
                && func_GetComCodeName(QStringLiteral("O3"), col(OrdCol::ORD_PATH_CD), 2).mid(2, 1) == QLatin1String("1");
            show({NStatusOrderCheck}, own && confirmable);
        }
        show({NStatusReady, NStatusWait}, deliveryOrComp);
        show({cancel, NStatusComplete});
        show({NEtcTitle, NEtcDvry}, managed && delivery);
    } else if (state == OrderState::Requested || state == OrderState::RequestedCounted) {
        show({NStatusStart}, deliveryOrComp);
        show({NStatusWait, NStatusComplete});
        // Users of kind "1" are not offered the cancel submenu from this state on, except for
        // assigned and waiting orders.
        show({cancel}, notBranchStaff);
        show({NEtcTitle, NEtcDvry}, delivery);
    } else if (state == OrderState::Assigned) {
        show({NStatusStart, NEtcDvryAnother, riderMsg}, deliveryOrComp);
        show({NStatusComplete, cancel, NEtcTitle});
        // Users of kind "1" may take back an assignment only for a delivery on the live grid; the
        // other kinds may do so on both grids and for any service.
        show({NStatusCancelDvryReady}, notBranchStaff || (delivery && !Completed));
    } else if (state == OrderState::PickedUp) {
        show({NStatusComplete, NEtcTitle});
        show({NStatusStartCancel, NEtcDvryAnother, riderMsg}, deliveryOrComp);
        show({cancel}, notBranchStaff);
    } else if (state == OrderState::Completed) {
        show({cancel}, notBranchStaff);
        show({NEtcTitle});
        show({riderMsg}, delivery);
    } else if (state == OrderState::Cancelled) {
        show({NStatusReOrder}, Completed);
        // A cancelled order that already has an end date opens no menu, whatever items were
        // switched on.
        result = col(OrdCol::END_DATE2).isEmpty();
    } else if (state == OrderState::Waiting || state == OrderState::WaitingShown) {
        show({NStatusWaitFree, cancel});
    } else {
        // In any remaining state the rider restriction is the only reason to open the menu.
        show({NEtcTitle}, restrictable);
        result = restrictable;
    }
    // These four lines run for every state and set both ways. The rider's branch is offered only
    // when it is not the user's own.
    NEtcWkBrMsg->menuAction()->setVisible(!FPOP_CTH_BR_CODE.isEmpty() && FPOP_CTH_BR_CODE != gUserInfo.BR.str());
    // This entry appears only when the rider belongs to the store that placed the order.
    NEtcWkStMsg->menuAction()->setVisible(!FPOP_CTH_ST_CODE.isEmpty() && FPOP_CTH_ST_CODE == FPOP_ORD_ST_CODE);
    // A telephone number has to have at least 7 characters. This item and the next lie in the
    // rider's submenu, so they can be reached only in states that show it.
    NEtcSubOrdStTelMsg->setVisible(FPOP_ORD_ST_TEL.size() > 6);
    NEtcSubSenderTelMsg->setVisible(gUserInfo.AUTH_TEL.str().size() > 6);
    return result;
}

// ---- state changes ------------------------------------------------------------------

void TFRM_ORD::NStatusCancelDvryReadyClick(QAction *Sender)
{
    // One change for one choice: the grid the menu came from is off while it
    // runs, and a double click on the item is one choice however soon the
    // server answered.
    const ButtonBusy busy(shownOrderGrid(CTV_MAIN, CTV_MAIN_COMP), Sender);
    proc_OrderChangeStatus(QString::number(func_MenuItemTag(Sender)), func_MenuItemHint(Sender));
}

// The steps are ordered so that nothing is sent before the user has agreed and the state is known.
// The menu's copy of the state goes along with the request, next to the new one. After a success
// the board is loaded again; a lost reply loads it in proc_OrderChangeUnknown instead.
void TFRM_ORD::proc_OrderChangeStatus(const QString &sChgStatus, const QString &sCancelCD)
{
    // Only the answer 1 goes ahead; any other ends the change without a request.
    if (func_ShowMsg(gLanText[46], QStringLiteral("Q")) != 1)
        return;
    if (sChgStatus == FPOP_ORDER_STATUS)
        return;
    if (!func_OrderStateKnown(FPOP_ORDER_NO, FPOP_ORDER_STATUS))
        return;
    const TOrderReply reply = func_SendOrderRequest(
        kOrderStatusReq, QStringLiteral("ADM1"),
        func_OrderStatusVal(FPOP_ORDER_NO, FPOP_ORDER_STATUS, sChgStatus, sCancelCD));
    if (!orderChangeAnswered(reply, FPOP_ORDER_NO, QStringLiteral("주문 상태 변경")))
        return;
    proc_ShowOrderChangeDone(reply.outMsg);
    proc_Load_Order();
}

void TFRM_ORD::NStatusReOrderClick()
{
    const ButtonBusy busy(shownOrderGrid(CTV_MAIN, CTV_MAIN_COMP), NStatusReOrder);
    if (func_ShowMsg(FPOP_ORDER_NO + QStringLiteral("주문을 새로 접수하시겠습니까?"), QStringLiteral("Q")) != 1)
        return;
    // A second new order of one cancelled order is made only on a state
    // read since, and, the last one's outcome unknown, on purpose.
    if (!func_OrderStateKnown(FPOP_ORDER_NO, FPOP_ORDER_STATUS) || !func_ReacceptAgainAsked(FPOP_ORDER_NO))
        return;
    const TOrderReply reply = func_SendOrderRequest(kOrderReacceptReq, QStringLiteral("ADM3"),
                                                    func_OrderActionVal(FPOP_ORDER_NO, QStringLiteral("1")));
    // The attempt is noted before the reply is judged, because a lost one leaves through the
    // return below and is exactly the case func_ReacceptAgainAsked has to know about. Without any
    // reply nothing is noted.
    if (reply.kind != TOrderReply::NoReply)
        proc_NoteReaccept(FPOP_ORDER_NO, reply.kind == TOrderReply::Lost);
    if (!orderChangeAnswered(reply, FPOP_ORDER_NO, QStringLiteral("취소건 신규접수")))
        return;
    proc_ShowOrderChangeDone(reply.outMsg);
    proc_Load_Order();
}

// Returns true only for a completed change. A lost reply may have changed the order, so it is
// recorded as unknown; a missing one only gets a message. For the remaining kinds nothing is shown
// here, and the caller simply stops.
bool TFRM_ORD::orderChangeAnswered(const TOrderReply &Reply, const QString &OrdNo, const QString &What)
{
    if (Reply.done())
        return true;
    if (Reply.kind == TOrderReply::Lost)
        proc_OrderChangeUnknown(OrdNo, What);
    else if (Reply.kind == TOrderReply::NoReply)
        func_ShowMsg(gLanText[43], QStringLiteral("I"));
    return false;
}

void TFRM_ORD::proc_OrderChangeUnknown(const QString &OrdNo, const QString &What, bool ByProgram)
{
    // Each order is listed once, however often its changes go unanswered. It is listed before the
    // load, so the mark is already there while the board is read.
    if (!m_changeUnknown.contains(OrdNo))
        m_changeUnknown << OrdNo;
    // The rows first: the box then stands over what the server holds now.
    proc_Load_Order();
    proc_TellOrderChangeUnknown(What, ByProgram);
}

// Guards the requests for an order. With no unknown change it costs nothing. Otherwise the board
// has to be read again first, and the state then shown has to equal the one the user chose from; a
// failed load or a different state refuses the action with a message.
bool TFRM_ORD::func_OrderStateKnown(const QString &OrdNo, const QString &ShownState)
{
    if (!m_changeUnknown.contains(OrdNo))
        return true;
    if (!proc_Load_Order()) {
        func_ShowMsg(QStringLiteral("앞서 보낸 이 주문의 변경 결과를 아직 확인하지 못했습니다.\r\n"
                                    "주문현황이 다시 읽힌 뒤 주문 상태를 확인하고 다시 시도하세요."),
                     QStringLiteral("E"));
        return false;
    }
    // An order found in neither grid gives an empty state, which also counts as changed.
    if (shownOrderState(OrdNo) != ShownState) {
        func_ShowMsg(QStringLiteral("주문 상태가 변경되었습니다.\r\n주문현황에서 주문 상태를 확인한 뒤 다시 선택하세요."),
                     QStringLiteral("I"));
        return false;
    }
    return true;
}

// Looks in the live grid first, then in the completed one. Each list of order numbers runs
// parallel to the records of its grid, so the index found is the record number.
QString TFRM_ORD::shownOrderState(const QString &OrdNo) const
{
    for (auto [grid, orders] : {std::pair{CTV_MAIN, &gsl_OrdNo}, std::pair{CTV_MAIN_COMP, &gsl_OrdNoComp}}) {
        const qsizetype record = orders->indexOf(OrdNo);
        if (record >= 0)
            return grid->gridModel()->value(int(record), OrdCol::STATUS_CD).toString();
    }
    return QString();
}

void TFRM_ORD::NStatusOrderCheckClick()
{
    const int record = CTV_MAIN->focusedRecord();
    if (record < 0)
        return;
    const GridModel *m = CTV_MAIN->gridModel();
    // The row is read afresh, because it may have been confirmed or changed while the menu was
    // open.
    if (m->value(record, OrdCol::STATUS_CD).toString() != OrderState::Accepted
        || !m->value(record, OrdCol::ARR_TIME).toString().isEmpty()) {
        func_ShowMsg(QStringLiteral("이미 주문을 확인하였거나 상태가 변경되었습니다."), QStringLiteral("I"));
        return;
    }
    if (FPOP_ORDER_NO.isEmpty() || !func_OrderStateKnown(FPOP_ORDER_NO, FPOP_ORDER_STATUS))
        return;
    proc_Load_AlamOrder(FPOP_ORDER_NO);
}

void TFRM_ORD::proc_Load_AlamOrder(const QString &sOrdNo)
{
    // The window is created at first use and kept, so later orders are loaded into the same one.
    if (!FRM_ALAM_ORDER)
        FRM_ALAM_ORDER = new TFRM_ALAM_ORDER;
    FRM_ALAM_ORDER->proc_LoadOrder(sOrdNo);
}

// ---- rider items ----------------------------------------------------------------------

void TFRM_ORD::NEtcDvryClick()
{
    if (FSELECT_BR_CODE.isEmpty()) {
        func_ShowMsg(QStringLiteral("선택된 총판이 없습니다."), QStringLiteral("I"));
        return;
    }
    // With this setting riders are assigned in the control window instead. If it is already in
    // sight nothing happens; otherwise the main window's button opens it. The order itself is not
    // checked on this path.
    if (gUserSet.ViewWorkControlType.str() == QLatin1String("1")) {
        if (FRM_WORK_CONTROL_O && FRM_WORK_CONTROL_O->isVisible())
            return;
        if (FRM_MAIN)
            FRM_MAIN->btnMainTopWorkControlClick();
        return;
    }
    // An order whose last assignment got no reply goes to no rider before it is read again.
    if (!func_OrderStateKnown(FPOP_ORDER_NO, FPOP_ORDER_STATUS))
        return;
    if (!FRM_ORD_WORK)
        FRM_ORD_WORK = new TFRM_ORD_WORK;
    // The order's number and state are handed over before the rider list is fetched and the window
    // shown. The window is reused and would otherwise still hold the last order.
    FRM_ORD_WORK->FORDER_NO = FPOP_ORDER_NO;
    FRM_ORD_WORK->FORDER_STATUS_CD = FPOP_ORDER_STATUS;
    if (!FRM_ORD_WORK->func_GetWorkAbleList(FSELECT_BR_CODE))
        return;
    // The window opens only when there is at least one rider to choose; an empty list gives a
    // message instead.
    if (FRM_ORD_WORK->CTV_DVRY_VIEW->gridModel()->recordCount() > 0)
        FRM_ORD_WORK->proc_Show();
    else
        func_ShowMsg(gLanText[47], QStringLiteral("I"));
}

void TFRM_ORD::NEtcDvryRSTRClick()
{
    proc_OpenWorkLimit(FPOP_ORD_ST_CODE, FPOP_CTH_WK_CODE);
}

void TFRM_ORD::NEtcDvryShowClick()
{
    func_ShowMsg(QStringLiteral("준비중입니다"), QStringLiteral("I"));
}

// ---- messages about the order -----------------------------------------------------------

void TFRM_ORD::NMsgTitleSendClick(QAction *Sender)
{
    proc_Send_Msg(func_MenuItemTag(Sender), Sender->text());
}

// Builds a message about the order from the FPOP fields. The tag chooses the receiver: 1 the
// ordering store, 2 the rider's store, 3 to 5 the rider. It sends nothing itself, and
// func_OrderTypedMsg starts from its result.
TMSG_LIST TFRM_ORD::func_OrderPresetMsg(int iTag, const QString &sMsg) const
{
    TMSG_LIST msg;
    msg.CHNL_TYPE = "1";
    msg.VIEW_TYPE = "2";
    msg.MSG_TYPE_CD = MessageKind::AboutAnOrder;
    // Tags 4 and 5 have fixed titles; for the others the text serves as title and as the first
    // line of the content.
    msg.MSG_TITLE = iTag == 4   ? QStringLiteral("[제휴본사/총판으로 전화주세요.]")
                    : iTag == 5 ? QStringLiteral("[가맹점으로 전화주세요.]")
                                : sMsg;
    msg.MSG_CONTENT = sMsg + QStringLiteral("\n주문번호 : [ ") + shortOrderNo(FPOP_ORDER_NO) + QStringLiteral(" ]\n관리자[")
                      + gUserInfo.GRP_NAME + QLatin1Char(']');
    msg.CON_TYPE = "0";
    // The reference takes up to 20 characters of the full order number, unlike the content, which
    // shows the short one.
    msg.CON_SEQ_NO = FPOP_ORDER_NO.left(20);
    // Only the two requests to telephone carry a number: tag 4 the user's own AUTH_TEL, tag 5 the
    // ordering store's.
    if (iTag == 4)
        msg.ADD_VALUE_1 = gUserInfo.AUTH_TEL;
    else if (iTag == 5)
        msg.ADD_VALUE_1 = FPOP_ORD_ST_TEL;
    msg.SND_GRP_TYPE = func_UserKind();
    msg.SND_GRP_CODE = gUserInfo.USER_CODE;
    msg.SND_GRP_ID = gUserInfo.ID;
    msg.SND_DEVICE_ID = gUserInfo.MC;
    msg.SND_DEVICE_TYPE = "C";
    switch (iTag) {
    case 1:
        msg.RCV_GRP_TYPE = "3";
        msg.RCV_GRP_CODE = FPOP_ORD_ST_CODE;
        break;
    case 2:
        msg.RCV_GRP_TYPE = "3";
        msg.RCV_GRP_CODE = FPOP_CTH_ST_CODE;
        break;
    case 3:
    case 4:
    case 5:
        msg.RCV_GRP_TYPE = "W";
        msg.RCV_GRP_CODE = FPOP_CTH_WK_CODE;
        break;
    // Any other tag leaves the receiver empty. func_OrderTypedMsg relies on this when it calls
    // with 0 and sets the receiver itself.
    default:
        break;
    }
    return msg;
}

TMSG_LIST TFRM_ORD::func_OrderTypedMsg(int iTag) const
{
    TMSG_LIST msg = func_OrderPresetMsg(0, QString());
    // These have to be cleared because the builder writes the order number and the sender's group
    // into the content even for an empty text.
    msg.MSG_TITLE.clear();
    msg.MSG_CONTENT.clear();
    msg.ADD_VALUE_1.clear();
    msg.SND_GRP_CODE = gUserInfo.ST;
    // The position in this list is the typed tag less one: tag 1 is the ordering store, tag 2 the
    // rider's branch, tag 3 the rider's store, tag 4 the rider. The order has to follow the typed
    // tags given in buildPopupMenu.
    const QList<std::pair<const char *, QString>> receivers = {
        {"3", FPOP_ORD_ST_CODE}, {"5", FPOP_CTH_BR_CODE}, {"2", FPOP_CTH_ST_CODE}, {"W", FPOP_CTH_WK_CODE}};
    // The test keeps the index within the list: 1 to 4 pass, and any other tag leaves the receiver
    // empty.
    if (iTag >= 1 && iTag <= receivers.size()) {
        msg.RCV_GRP_TYPE = receivers.at(iTag - 1).first;
        msg.RCV_GRP_CODE = receivers.at(iTag - 1).second;
    }
    return msg;
}

void TFRM_ORD::proc_Send_Msg(int iTag, const QString &sMsg)
{
    // Without the main window the message is dropped and the user is not told.
    if (FRM_MAIN)
        FRM_MAIN->proc_Send_Message(func_OrderPresetMsg(iTag, sMsg));
}

void TFRM_ORD::NEtcSubInputMsgClick(QAction *Sender)
{
    if (!FRM_SEND_MSG)
        FRM_SEND_MSG = new TFRM_SEND_MSG;
    // The window is reused, so the last title and body are removed, even when it is still open
    // with a text begun. The new receiver is set before the window is shown.
    FRM_SEND_MSG->CTE_TITLE->clear();
    FRM_SEND_MSG->CMM_BODY->clear();
    FRM_SEND_MSG->gMsg = func_OrderTypedMsg(func_MenuItemTag(Sender));
    FRM_SEND_MSG->show();
    FRM_SEND_MSG->raise();
}
