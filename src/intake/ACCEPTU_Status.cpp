// The modify window's actions on the loaded order: the state buttons, the
// cancel reasons, the riders who can take the order and their immediate
// assignment, the settlement's cancellation and recomputation, and opening
// one of the customer's orders of today from the past-order grid. Every action
// that succeeds closes the tab; one that fails leaves the window as it was.
#include "intake/ACCEPTU.h"

#include <QCursor>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

#include <cmath>
#include <exception>

#include "foundation/Clock.h"
#include "foundation/ColorText.h"
#include "foundation/Money.h"
#include "foundation/OrderCodes.h"
#include "foundation/uLanSet.h"
#include "foundation/uOrderTime.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl2.h"
#include "foundation/ugnl_func.h"
#include "main/MainU.h"
#include "orders/ORDU.h"
#include "orders/OrderRequests.h"
#include "widgets/ButtonBusy.h"
#include "widgets/CellButton.h"
#include "widgets/GridView.h"

namespace {

// These strings travel as the request name in the call and, for the riders, also in the log line.
const QString kRidersReq = QStringLiteral("CS01_17_V01");
const QString kSettleCancelReq = QStringLiteral("CS01_27_V01");
const QString kSettleAgainReq = QStringLiteral("CS01_28_V01");

// The rider grid, by index (the reply column each is read from: see proc_Load_Riders).
constexpr GridColumnDef kRiderColumns[] = {
    {"cxGridColumn28", "배송원아이디", false},
    {"CTV_DVRYColumn9", "가맹점명", true},
    {"CTV_DVRYColumn6", "사번", true},
    {"cxGridColumn29", "배송원명", true},
    {"CTV_DVRYColumn3", "전화번호", true},
    {"cxGridColumn30", "운행건수", true},
    {"cxGridColumn31", "내가게\r\n완료건수", false},
    {"cxGridColumn32", "타가게\r\n완료건수", false},
    {"CTV_DVRYColumn1", "배차", true},
    {"CTV_DVRYColumn2", "위치", false},
    {"CTV_DVRYColumn4", "운행건수2", false},
    {"CTV_DVRYColumn5", "단말기번호", false},
    {"CTV_DVRYColumn7", "좌표X", false},
    {"CTV_DVRYColumn8", "좌표Y", false},
};
// An index into kRiderColumns and into the values array of proc_Load_Riders, so moving "배차" in the
// table means changing all three together. Both the button delegate and the click check depend on
// it.
constexpr int kAssignColumn = 8;

// Whether a past order (its time as the grid shows it) belongs to today's business day.
bool isOfToday(const QString &OrderTime)
{
    // Both days are compared as text, so func_BizDateStr and func_PastOrderDay have to use the
    // same date pattern.
    QString today;
    func_BizDateStr(QStringLiteral("yyyy-mm-dd"), today);
    return func_PastOrderDay(OrderTime) == today;
}

} // namespace

// Turns the server's metres into a kilometre text rounded to 100 m. "1250" becomes 12.5, which
// rounds to the even 12 and is passed on as 1200 m; "1350" becomes 13.5, rounds to 14 and gives
// 1400 m.
QString func_RiderDistanceText(const QString &Metres)
{
    const double metres = func_ServerDecimal(Metres, -kOrderDistanceLimit, kOrderDistanceLimit, 0, QStringLiteral("RIDER DISTANCE"));
    // nearbyint rounds in the default mode: halves to the even neighbour.
    const qint64 tenths = qint64(std::nearbyint(metres / 100.0));
    return func_DistanceKmText(tenths * 100);
}

// The business day starts at 05:00, so five hours are taken off before the date is cut out: 02:30
// on 10 March becomes 21:30 on 9 March and counts as the 9th. A time that cannot be read is
// replaced by this moment yesterday, which puts the order one business day back instead of among
// today's.
QString func_PastOrderDay(const QString &OrderTime)
{
    QDateTime at;
    if (!readFmtDateTime(OrderTime, at))
        at = Clock::now().addDays(-1);
    return formatDateTimeText(at.addSecs(-5 * 3600), QStringLiteral("yyyy-mm-dd"));
}

void TFRM_ACCEPT::buildRiderGrid()
{
    CTV_DVRY->addColumns(kRiderColumns);
    CTV_DVRY->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Column 8 is drawn as a button by the delegate, so its press arrives through this callback
    // and not as an edit of the cell.
    CTV_DVRY->setItemDelegateForColumn(kAssignColumn,
                                       new CellButtonDelegate(QStringLiteral("즉시배차"),
                                                              [this](const QModelIndex &index) {
                                                                  // The row has to be made current first:
                                                                  // CTV_DVRYCellClick receives only the column and
                                                                  // takes the rider from the focused record.
                                                                  CTV_DVRY->setCurrentIndex(index);
                                                                  CTV_DVRYCellClick(kAssignColumn);
                                                              },
                                                              CTV_DVRY));
    // Fewest running orders first.
    CTV_DVRY->sortByKeys({{QStringLiteral("CTV_DVRYColumn4"), Qt::AscendingOrder, true}});
}

// Connects the state, cancel and settlement buttons and the past-order grid to their handlers. The
// state buttons share one handler that is given the pressed button and reads the wanted state from
// its Tag property, so a new state button needs that property and a place in the list.
void TFRM_ACCEPT::buildOrderActions()
{
    // The "수정" buttons are the modification's own.
    for (QPushButton *button : {CBT_11002, CBT_22001, CBT_23003, CBT_21002, CBT_33003, CBT_33002, CBT_44001,
                                CBT_61003, CBT_71001, CBT_72001})
        connect(button, &QPushButton::clicked, this, [this, button] { CBT_12001Click(button); });
    connect(cxButton86, &QPushButton::clicked, this, &TFRM_ACCEPT::cxButton86Click);
    for (QPushButton *button : {CBT_14002, CBT_24002, CBT_34002, CBT_44002, CBT_54002, CBT_64002})
        connect(button, &QPushButton::clicked, this, &TFRM_ACCEPT::CBT_14002Click);
    connect(CBT_540021, &QPushButton::clicked, this, &TFRM_ACCEPT::CBT_540021Click);
    connect(CBT_AJ_RECALC, &QPushButton::clicked, this, &TFRM_ACCEPT::CBT_AJ_RECALCClick);
    connect(CBT_AJ_CANCEL, &QPushButton::clicked, this, &TFRM_ACCEPT::CBT_AJ_CANCELClick);
    connect(CTV_CU_ORD, &GridView::cellDoubleClicked, this,
            [this](int, int, Qt::KeyboardModifiers modifiers) { CTV_CU_ORDCellDblClick(modifiers); });
    // Past orders of today's business day stand out.
    GridModel *pastOrders = CTV_CU_ORD->gridModel();
    // Looked up once here and captured, since the look function below runs per record.
    const int timeColumn = pastOrders->columnIndex(QStringLiteral("C8"));
    // The day is worked out anew whenever a record's look is asked for, so no result of an earlier
    // business day is kept.
    pastOrders->setRecordLook([pastOrders, timeColumn](int record) {
        GridModel::RecordLook look;
        look.background = isOfToday(pastOrders->value(record, timeColumn).toString()) ? ColorText::toQColor(16737457)
                                                                                            : QColor(Qt::white);
        return look;
    });
}

// Sends one of three requests, chosen in this order: a rider code means assignment and sStatus is
// then not used; a state other than Reaccepted means a plain state change; Reaccepted means taking
// a cancelled order again, after func_ReacceptAgainAsked has agreed. Returns true only when the
// server reports the action done, which callers take as leave to close the tab. On false the
// caller does nothing more, as the messages for a missing or lost reply are given here.
bool TFRM_ACCEPT::func_Ord_Status(const QString &sStatus, const QString &sWkCode, const QString &sCancelCd,
                                  const QString & /*sSpare*/)
{
    const QString ordNo = CTE_ORD_NO->text();
    QString req, val, doneText, what;
    if (!sWkCode.isEmpty()) {
        req = kOrderAssignReq;
        val = func_OrderAssignVal(ordNo, sWkCode);
        doneText = gLanText[3];
        what = QStringLiteral("배차");
    } else if (sStatus != OrderState::Reaccepted) {
        req = kOrderStatusReq;
        val = func_OrderStatusVal(ordNo, GS_ST_CD, sStatus, sCancelCd);
        doneText = gLanText[45];
        what = QStringLiteral("주문 상태 변경");
    } else {
        req = kOrderReacceptReq;
        val = func_OrderActionVal(ordNo, QStringLiteral("1"));
        doneText = QStringLiteral("신규로 접수되었습니다.");
        what = QStringLiteral("취소건 신규접수");
        if (!func_ReacceptAgainAsked(ordNo))
            return false;
    }
    try {
        const TOrderReply reply = func_SendOrderRequest(req, QStringLiteral("ADM1"), val);
        // A lost answer is noted as well, with the flag set, because the server may have carried
        // the reacceptance out. Only NoReply leaves no note.
        if (req == kOrderReacceptReq && reply.kind != TOrderReply::NoReply)
            proc_NoteReaccept(ordNo, reply.kind == TOrderReply::Lost);
        if (reply.kind == TOrderReply::NoReply)
            func_ShowMsg(gLanText[43], QStringLiteral("I"));
        // Lost differs from NoReply: the request may have taken effect, so the order is read again
        // instead of being reported as failed.
        if (reply.kind == TOrderReply::Lost)
            proc_Order_Outcome_Unknown(what);
        if (!reply.done())
            return false;
        func_ShowMsg(doneText + QStringLiteral("\r\n") + reply.outMsg, QStringLiteral("I"));
        return true;
    } catch (const std::exception &e) {
        proc_WriteLog(req + QStringLiteral(" Exception Err ") + QString::fromUtf8(e.what()));
    }
    // Reached only after an exception, which has been logged; the caller sees it as an action that
    // did not succeed.
    return false;
}

void TFRM_ACCEPT::proc_Order_Outcome_Unknown(const QString &What)
{
    // Taken before proc_Init reloads the window, so the message names the order the request was
    // about even if the reload fails.
    const QString ordNo = CTE_ORD_NO->text();
    // The window shows the order as the server holds it now: its state and
    // the buttons of that state. Not read, the window closes: nothing is
    // sent again from the state it showed before; opened again from the
    // board, the order is read then.
    proc_Init();
    if (!FOrderLoaded)
        proc_Close_Tab();
    // The board reports the unknown outcome when it exists, as it can name the order; otherwise
    // the window gives the message itself.
    if (FRM_ORD)
        FRM_ORD->proc_OrderChangeUnknown(ordNo, What);
    else
        proc_TellOrderChangeUnknown(What);
}

// Sends the state held in the button's Tag. Assigned is the exception: it needs a rider, so the
// press only turns to the rider page and the request follows from CTV_DVRYCellClick.
void TFRM_ACCEPT::CBT_12001Click(QPushButton *Sender)
{
    const int tag = Sender->property("Tag").toInt();
    if (tag == OrderStateNumber::Assigned) {
        cxPageControl1->setCurrentIndex(kRiderPage);
        return;
    }
    // One press acts once: the group takes no click while the request runs.
    const ButtonBusy busy(Sender->parentWidget());
    if (func_Ord_Status(QString::number(tag), QString(), QString(), QString()))
        proc_Close_Tab();
}

// Saves the edits first and then moves the order to Requested. The && keeps the state request from
// going out when the save fails; when only the state request fails, the edits stay saved and the
// tab stays open.
void TFRM_ACCEPT::cxButton86Click()
{
    const ButtonBusy busy(cxButton86->parentWidget());
    if (func_Ord_Modify() && func_Ord_Status(OrderState::Requested, QString(), QString(), QString()))
        proc_Close_Tab();
}

void TFRM_ACCEPT::CBT_14002Click()
{
    // The reason menu is shared by both kinds of cancellation, so the kind is remembered here for
    // proc_Cancel_Order, which is told only the reason. 1 cancels the order alone.
    FICANCEL_TYPE = 1;
    PPM_CANCEL->popup(QCursor::pos());
}

void TFRM_ACCEPT::CBT_540021Click()
{
    // 2 cancels the order and then its settlement.
    FICANCEL_TYPE = 2;
    PPM_CANCEL->popup(QCursor::pos());
}

// Carries out the cancellation begun by CBT_14002Click or CBT_540021Click once a reason is known.
// The order goes first; the settlement is tried only for kind 2 and only after the order's
// cancellation succeeded. From then on the tab closes whatever the settlement's result, since the
// order shown is no longer in its old state.
void TFRM_ACCEPT::proc_Cancel_Order(const QString &sCancelCd)
{
    if (FICANCEL_TYPE != 1 && FICANCEL_TYPE != 2)
        return;
    QGroupBox *shown = nullptr;
    // The choice comes from a menu, so there is no pressed button whose parent could be blocked;
    // the group on display is looked up instead. isHidden looks at the group's own flag and not at
    // whether its ancestors are visible.
    for (QGroupBox *g : statusGroups())
        if (!g->isHidden())
            shown = g;
    const ButtonBusy busy(shown);
    if (!func_Ord_Status(OrderState::Cancelled, QString(), sCancelCd, QString()))
        return;
    if (FICANCEL_TYPE == 2) {
        // The cancellation stands whatever the settlement's answer.
        TSendOutcome outcome = TSendOutcome::Answered;
        const QString result =
            func_CallOrderProc(kSettleCancelReq, func_OrderActionVal(CTE_ORD_NO->text(), OrderState::Cancelled),
                               QString(), QStringLiteral("정산취소만 실패했습니다."), &outcome);
        if (outcome == TSendOutcome::Lost)
            proc_TellOrderChangeUnknown(QStringLiteral("주문은 취소되었으나 정산취소"));
        else if (!func_OrderProcDone(result))
            func_ShowMsg(func_CallProcMessage(result) + QStringLiteral("\r\n")
                             + QStringLiteral("수정창을 다시 열어 정산취소 하시기 바랍니다."),
                         QStringLiteral("I"));
    }
    proc_Close_Tab();
}

// Cancels the settlement alone, after a confirmation. The order keeps its state, so the current
// GS_ST_CD is sent where proc_Cancel_Order sends Cancelled. A lost answer makes the window read
// the order again, while a request that was not sent only brings a message and leaves the window
// as it is.
void TFRM_ACCEPT::CBT_AJ_CANCELClick()
{
    if (func_ShowMsg(QStringLiteral("해당 주문의 정산을 취소하시겠습니까?"), QStringLiteral("Q")) != 1)
        return;
    const ButtonBusy busy(CBT_AJ_CANCEL->parentWidget());
    TSendOutcome outcome = TSendOutcome::Answered;
    const QString result =
        func_CallOrderProc(kSettleCancelReq, func_OrderActionVal(CTE_ORD_NO->text(), GS_ST_CD),
                           QStringLiteral("정산취소되었습니다."), QStringLiteral("정산취소실패했습니다."), &outcome);
    if (func_OrderProcDone(result))
        proc_Close_Tab();
    else if (outcome == TSendOutcome::Lost)
        proc_Order_Outcome_Unknown(QStringLiteral("정산취소"));
    else if (outcome == TSendOutcome::NotSent)
        func_ShowMsg(gLanText[43], QStringLiteral("I"));
}

// Saves the edits and then has the order settled again, in that order so that the settlement works
// on the saved data. A failed save ends the action before any settlement request is sent.
void TFRM_ACCEPT::CBT_AJ_RECALCClick()
{
    const ButtonBusy busy(CBT_AJ_RECALC->parentWidget());
    if (!func_Ord_Modify())
        return;
    TSendOutcome outcome = TSendOutcome::Answered;
    // The failure text is left empty because the message at the end tells the failure together
    // with the fact that the data was saved.
    const QString result = func_CallOrderProc(kSettleAgainReq, func_OrderActionVal(CTE_ORD_NO->text(), GS_ST_CD),
                                              QStringLiteral("수정 후 다시 정산하였습니다."), QString(), &outcome);
    if (func_OrderProcDone(result)) {
        proc_Close_Tab();
        return;
    }
    if (outcome == TSendOutcome::Lost) {
        // The saved modification stands; whether it was settled again the
        // order read back shows.
        proc_Order_Outcome_Unknown(QStringLiteral("수정 후 정산"));
        return;
    }
    // The saved modification stands.
    func_ShowMsg(func_CallProcMessage(result) + QStringLiteral("\r\n")
                     + QStringLiteral("데이터는 수정되었으나 정산은 실패하였습니다."),
                 QStringLiteral("I"));
}

// Fills the rider grid for the order's store. Old rows go before the request, so after a failure
// the grid holds only what was read until then, never riders of an earlier load.
void TFRM_ACCEPT::proc_Load_Riders()
{
    // The server reads these by position, so the two empty entries must stay to keep the order
    // number seventh.
    const QString val = func_JoinVal({CTE_ST_NO->text(), gUserInfo.USER_TYPE_CD, gUserInfo.HD, gUserInfo.BR,
                                      QString(), QString(), CTE_ORD_NO->text()});
    GridModel *m = CTV_DVRY->gridModel();
    m->clearRecords();
    m->beginUpdate();
    try {
        const TReplyPages pages =
            func_SendRecvReplies(gTcpClient, kRidersReq, QStringLiteral("ADM1"), val, QStringLiteral("3000"), 30000);
        func_ReadListPages(kRidersReq, pages, {}, [m](const TServerReply &page) {
            for (const QJsonValue &row : page.rows(2)) {
                const int r = m->appendRecord();
                // Kept as a number, with 0 for unreadable text, so that the sort puts 9 before 10;
                // as text "10" would come first.
                const int running = func_IntOr(func_RowCol(row, 3), 0);
                // The position here is the grid column and must follow kRiderColumns. Reply field
                // 3 fills both running-count columns, field 4 gives the masked phone number in
                // column 4 and the plain one in column 11, and the coordinates come as 8 then 7
                // because the reply holds them the other way round. Columns 6 and 7 are set to 0.
                const QVariant values[] = {func_RowCol(row, 0),
                                           func_RowCol(row, 5),
                                           func_RowCol(row, 1),
                                           func_RowCol(row, 2),
                                           func_PhoneMask(func_RowCol(row, 4), 0),
                                           running,
                                           0,
                                           0,
                                           QStringLiteral("즉시배차"),
                                           func_RiderDistanceText(func_RowCol(row, 6)),
                                           running,
                                           func_RowCol(row, 4),
                                           func_RowCol(row, 8),
                                           func_RowCol(row, 7)};
                for (int c = 0; c < int(std::size(values)); ++c)
                    m->setValue(r, c, values[c]);
            }
        });
    } catch (const std::exception &e) {
        proc_WriteLog(kRidersReq + QStringLiteral(" Exception Err ") + QString::fromUtf8(e.what()));
    }
    // Stands after the catch so that beginUpdate is matched on the failing path too.
    m->endUpdate();
}

// Assigns the focused rider at once. Clicks on other columns, or with no row focused, do nothing.
void TFRM_ACCEPT::CTV_DVRYCellClick(int column)
{
    const int record = CTV_DVRY->focusedRecord();
    if (record < 0 || column != kAssignColumn)
        return;
    const ButtonBusy busy(CTV_DVRY);
    // Column 0 holds the rider's ID. Passing it is what makes func_Ord_Status send an assignment
    // and not a state change.
    const QString wkCode = CTV_DVRY->gridModel()->value(record, 0).toString();
    if (func_Ord_Status(OrderState::Assigned, wkCode, QString(), QString()))
        proc_Close_Tab();
}

// Opens the focused past order for modification, provided it belongs to today's business day. A
// double click with Ctrl held is ignored.
void TFRM_ACCEPT::CTV_CU_ORDCellDblClick(Qt::KeyboardModifiers modifiers)
{
    const int record = CTV_CU_ORD->focusedRecord();
    if ((modifiers & Qt::ControlModifier) || record < 0)
        return;
    try {
        const GridModel *m = CTV_CU_ORD->gridModel();
        if (!isOfToday(m->value(record, QStringLiteral("C8")).toString()))
            return;
        const QString ordNo = m->value(record, QStringLiteral("CCO_ORD_NO")).toString();
        bool isNumber = false;
        // The daily number is what follows the first six characters, without leading zeros:
        // 2403150012 gives 12. Text that is no number, or too large for an int, becomes "0", and
        // "0" ends the action below.
        const int daily = ordNo.mid(6).toInt(&isNumber);
        const QString dailyNo = isNumber ? QString::number(daily) : QStringLiteral("0");
        if (dailyNo == QLatin1String("0") || !FRM_MAIN)
            return;
        FRM_MAIN->proc_Ord_Modify(ordNo, m->value(record, 2).toString(), QStringLiteral("1"), dailyNo);
    } catch (...) {
        // A past order that cannot be opened is simply not opened.
    }
}
