// The intake form's order: the form's values, the input check, the save, goods lines and completion.
#include "intake/ACCEPTU.h"

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "foundation/CallProcOutcome.h"
#include "foundation/Clock.h"
#include "foundation/OrderCodes.h"
#include "foundation/uGoods.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl2.h"
#include "foundation/ugnl_func.h"
#include "intake/ACCEPTU_Parts.h"
#include "orders/ORDU.h"
#include "widgets/ButtonBusy.h"
#include "widgets/GoodsTree.h"
#include "widgets/ImageCombo.h"
#include "widgets/MoneyEdit.h"

using namespace acceptu_parts;

// ---- checking and saving a new order --------------------------------------------------

TOrderForm TFRM_ACCEPT::func_Order_Form() const
{
    TOrderForm f;
    f.storeCode = CTE_ST_NO->text();
    f.userId = gUserInfo.ID;
    f.userType = gUserInfo.USER_TYPE_CD;
    const int n = cxGroupBox17->Tag;
    const TST_LIST *store = n >= 0 && n < gStList.size() ? &gStList.at(n) : nullptr;
    f.shopType = store ? store->SHOP_TYPE.str() : QStringLiteral("1");
    f.storeKnown = store != nullptr;
    f.appName = store ? store->ST_APP_NAME : QString();
    f.storeDvryType = store ? store->DVRY_TYPE_CD.str() : QString();
    f.delivery = CRB_ORD->isChecked();
    f.ordPath = CCB_O3->value();
    // Another store's order shows its telephone masked; the save keeps the number as loaded.
    f.tel = GS_CU_TEL.isEmpty() ? CTE_CU_TEL->text() : GS_CU_TEL;
    f.addr3 = CTE_ADDR1->toolTip();
    f.addrOld = CTE_ADDR_NAME_OLD->text();
    f.addrNew = CTE_ADDR_NAME_NEW->text();
    f.addrDetail = CM_ADDR_DETAIL->toPlainText();
    f.mapX = CTE_CU_MAP_X->text();
    f.mapY = CTE_CU_MAP_Y->text();
    f.notes = CM_ETC ? CM_ETC->toPlainText() : QString();
    f.area1 = CTE_AREA1->text();
    f.area2 = CTE_AREA2->text();
    f.addr8 = CTE_CU_ADDR_8->text();
    f.addr9 = CTE_CU_ADDR_9->text();
    f.addr10 = CTE_CU_ADDR_10->text();
    f.addr11 = CTE_CU_ADDR_11->text();
    f.addr12 = CTE_CU_ADDR_12->text();
    f.goodsAmt = CCR_GOODS_AMT->value();
    f.downAmt = CCR_DOWN_AMT->value();
    f.srvAmt = CCR_SRV_AMT->value();
    f.amount = CCR_AMOUNT->value();
    f.preAmt = CCR_PRE_AMT->value();
    f.delFee = CSE_DEL_FEE->value();
    f.baseFee = CCE_BASE_FEE->text();
    f.delCnt = CCB_DEL_CNT->currentText();
    f.cashDown = cxButton25->isChecked();
    f.prepaidDown = cxButton27->isChecked();
    f.takeoutMinutes = CCB_TAKEOUT_TIME ? func_IntOr(CCB_TAKEOUT_TIME->value(), 0) : 0;
    f.readTime = CCB_READ_TIME->value();
    f.waitMinutes = func_IntOr(CCB_WAIT_TIME->value(), 0);
    f.dvryGroup = CCB_O8->value();
    f.readyAfterDispatch = CBR_READY_CTH_Y && CBR_READY_CTH_Y->isChecked();
    // The store's own seconds while the item chosen for the store is kept.
    if (CCB_LOCK_TIME)
        f.lockSeconds = CCB_LOCK_TIME->currentIndex() == cxLabel44_Tag ? CCB_LOCK_TIME_Tag
                                                                      : func_IntOr(CCB_LOCK_TIME->value(), 0);
    f.now = Clock::now();
    f.ordNo = CTE_ORD_NO->text();
    f.listKind = CTE_ORD_NO->placeholderText();
    f.loadedKind = CCB_O8->toolTip();
    f.loadedDvryType = GS_DVRY_TYPE_CD;
    f.stateCd = GS_ST_CD;
    f.waitStored = CCB_WAIT_TIME->toolTip();
    f.waitLoaded = CCB_WAIT_TIME_Tag;
    f.cookBase = cxLabel3->toolTip();
    f.readyBase = CLB_READY_CTH ? CLB_READY_CTH->toolTip() : QString();
    f.feeExplain = CMM_DVRY_CHARGE->toPlainText();
    return f;
}

QStringList TFRM_ACCEPT::func_Ord_Accept_Fields(const TOrderForm &Form) const
{
    return func_OrderFields(Form, func_GoodsSummary(*func_Order_Lines()));
}

bool TFRM_ACCEPT::func_Check_Input()
{
    return proc_Show_Input_Problem(func_FirstInputProblem(func_Order_Form(), *func_Order_Lines()));
}

bool TFRM_ACCEPT::func_Confirm_Address()
{
    // A delivery without the customer's position reaches no rider's map:
    // saved only when the user says so.
    if (!CRB_ORD->isChecked() || (!CTE_CU_MAP_X->text().isEmpty() && !CTE_CU_MAP_Y->text().isEmpty()))
        return true;
    return func_ShowMsg(QStringLiteral("주소가 정확하지 않습니다.\r\n주문을 저장하시겠습니까?"), QStringLiteral("Q")) == 1;
}

bool TFRM_ACCEPT::proc_Show_Input_Problem(const TInputProblem &problem)
{
    if (problem.kind == TInputProblem::None)
        return true;
    func_ShowMsg(problem.message, QStringLiteral("I"));
    switch (problem.kind) {
    case TInputProblem::Store: cxPageControl1->setCurrentIndex(kStorePage); break;
    case TInputProblem::BaseFee: CCE_BASE_FEE->setFocus(); break;
    case TInputProblem::GoodsAmt: CCR_GOODS_AMT->setFocus(); break;
    case TInputProblem::DownAmt: CCR_DOWN_AMT->setFocus(); break;
    case TInputProblem::SrvAmt: CCR_SRV_AMT->setFocus(); break;
    case TInputProblem::GoodsName:
        if (CTL_GOODS)
            CTL_GOODS->setFocusedRef({problem.line, -1});
        break;
    default: break;
    }
    return false;
}

void TFRM_ACCEPT::proc_Accept_Click(QPushButton *button)
{
    // Both save buttons stay down until this save has ended, whatever its outcome.
    const ButtonBusy accept(CBT_ACCEPT);
    const ButtonBusy inquiry(CBT_REQ);
    func_Ord_Accept(QString::number(button->property("Tag").toInt()));
    ApplicationEvents1_Tag = 0;
}

bool TFRM_ACCEPT::func_Ord_Accept(const QString &a)
{
    static const QString kReq = QStringLiteral("CS01_05_V05");
    if (!func_Check_Input() || !func_Confirm_Address())
        return false;
    // The server may hold this order already (the last save's reply was
    // lost): a second order of it is made only on purpose.
    if (FSaveOutcomeUnknown
        && !func_AskSendAgain(QStringLiteral("이 주문의 접수"),
                              {QStringLiteral("주문현황에 이미 있으면 다시 접수할 때 주문이 두 건이 됩니다."),
                               QStringLiteral("주문현황을 확인하셨고, 다시 접수 하시겠습니까?")}))
        return false;
    try {
        // The group record of the chosen delivery group, else the first.
        const QString group = CCB_O8->value();
        const TDVRY_GRP_INFO *grp = gDvryGrpInfo.isEmpty() ? nullptr : &gDvryGrpInfo.first();
        for (const TDVRY_GRP_INFO &g : std::as_const(gDvryGrpInfo))
            if (g.DVRY_TYPE_CD == group) {
                grp = &g;
                break;
            }
        // A new order for a group that is not running asks first; a window
        // without the lock-time choice (the quick window) does not ask.
        if (CCB_LOCK_TIME && CCB_LOCK_TIME->value() != QLatin1String("-1") && grp
            && (grp->STATUS_TYPE == "0" || !grp->MNG_YN)
            && func_ShowMsg(QStringLiteral("배송그룹이 운행중이 아닙니다.\r\n배차가 안됩니다.\r\n접수 하시겠습니까?"),
                            QStringLiteral("Q"))
                   != 1)
            return false;
        TOrderForm form = func_Order_Form();
        form.buttonTag = a;
        if (func_SaveOrdKind(form) == OrderKind::Takeout) {
            // A takeout order carries no address and no fee.
            clearFeeAndDistance();
        }
        const QString val = func_JoinVal(func_Ord_Accept_Fields(form));
        proc_WriteLog(QStringLiteral("ACC:") + val);
        QByteArray json;
        TSendOutcome outcome = TSendOutcome::NotSent;
        const TServerReply r = func_IntakeRequest(kReq, val, &json, &outcome);
        proc_WriteLog(QStringLiteral("ACC:") + QString::fromUtf8(json));
        if (outcome == TSendOutcome::Lost) {
            // The order went out and its reply did not come back: the server
            // may have stored it. Not "failed": the user looks on the board
            // before he saves it again; what he typed stays.
            FSaveOutcomeUnknown = true;
            proc_TellOutcomeUnknown(QStringLiteral("주문 접수"),
                                    QStringLiteral("서버에 주문이 접수되었을 수 있으니 주문현황에서 확인한 뒤"));
            return false;
        }
        if (!r.valid)
            return false;
        CTE_ORD_NO->clear();
        const QJsonArray rows = r.rows(1);
        if (r.outCode() != QLatin1String("1") || rows.size() != 1) {
            const QString text = r.outCode() + QLatin1Char(' ') + r.outMsg();
            func_ShowMsg(text, QStringLiteral("I"));
            proc_WriteLog(text);
            return false;
        }
        CTE_ORD_NO->setText(func_RowCol(rows.at(0), 0));
        FSaveOutcomeUnknown = false;
        QStringList failed;
        QStringList unknown;
        proc_Save_Goods(&failed, &unknown);
        if (!r.outMsg().trimmed().isEmpty())
            func_ShowMsg(r.outMsg(), QStringLiteral("I"));
        TSendOutcome completed = TSendOutcome::Answered;
        func_Ord_Complete(&completed);
        // The order is numbered: whatever followed it, it is never sent again from this tab.
        proc_Tell_Follow_Ups(QStringLiteral("주문은 접수되었으나"), failed, unknown, completed);
        proc_Close_Tab();
        return true;
    } catch (const std::exception &e) {
        const QString message = QString::fromUtf8(e.what());
        proc_WriteLog(QStringLiteral("Acc_Err:") + message);
        // Only an order the server has numbered is closed; anything else
        // stays as typed so that it can be sent again.
        if (!CTE_ORD_NO->text().isEmpty()) {
            proc_Close_Tab();
            return true;
        }
        func_ShowMsg(QStringLiteral("주문을 저장하지 못했습니다.\r\n") + message, QStringLiteral("E"));
        return false;
    }
}

bool TFRM_ACCEPT::proc_Save_Goods(QStringList *FailedLines, QStringList *UnknownLines)
{
    static const QString kLine = QStringLiteral("CS01_06_V04");
    static const QString kAdd = QStringLiteral("CS01_08_V02");
    const QString store = CTE_ST_NO->text();
    const QString user = gUserInfo.ID;
    const QString ordNo = CTE_ORD_NO->text();
    const GoodsTreeModel *tree = func_Order_Lines();
    auto send = [](const QString &req, const QString &val, TSendOutcome *outcome = nullptr) {
        TServerReply reply;
        func_SendRecv(gTcpClient, req, QStringLiteral("ADM1"), val, QString(), QString(), 30000, reply, nullptr,
                      outcome);
        if (!reply.valid)
            proc_WriteLog(req + QStringLiteral(" ERR[NO RESULT] ") + val);
        return reply;
    };
    // A line whose reply was lost may be saved: told apart from one refused.
    const auto list = [FailedLines, UnknownLines](TSendOutcome outcome, const QString &name) {
        QStringList *to = outcome == TSendOutcome::Lost ? UnknownLines : FailedLines;
        if (to)
            *to << name;
    };
    try {
        if (tree->lineCount() == 0) {
            send(kLine, func_JoinVal(func_GoodsLineFields(store, user, ordNo, *tree, -1, TGOODS_LIST{})));
            return true;
        }
        for (int l = 0; l < tree->lineCount(); ++l) {
            const QString name = tree->text({l, -1}, GoodsTreeModel::GOODS_NAME);
            TGOODS_LIST record;
            func_GetGoods(store, tree->text({l, -1}, GoodsTreeModel::GOODS_NO), record);
            TSendOutcome outcome = TSendOutcome::NotSent;
            const TServerReply r =
                send(kLine, func_JoinVal(func_GoodsLineFields(store, user, ordNo, *tree, l, record)), &outcome);
            const auto addName = [&](int c) {
                return name + QStringLiteral(" - ") + tree->text({l, c}, GoodsTreeModel::GOODS_NAME);
            };
            if (!r.valid || r.outCode() != QLatin1String("1")) {
                if (r.valid)
                    proc_WriteLog(kLine + QStringLiteral(" is Fail ") + r.outCode() + QLatin1Char(':') + r.outMsg());
                // Its additional lines cannot go without the line's number:
                // the line's name stands for them.
                list(outcome, name);
                continue;
            }
            for (int c = 0; c < tree->childCount(l); ++c) {
                TSendOutcome addOutcome = TSendOutcome::NotSent;
                const TServerReply a = send(
                    kAdd, func_JoinVal(func_AddGoodsFields(store, user, ordNo, r.outVal(), *tree, {l, c}, record)),
                    &addOutcome);
                if (a.valid && a.outCode() != QLatin1String("1"))
                    proc_WriteLog(kAdd + QStringLiteral(" is Fail ") + a.outCode() + QLatin1Char(':') + a.outMsg());
                if (!a.valid || a.outCode() != QLatin1String("1"))
                    list(addOutcome, addName(c));
            }
        }
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("ACC_GOOD_ERR:") + QString::fromUtf8(e.what()));
    }
    return true;
}

bool TFRM_ACCEPT::func_Ord_Complete(TSendOutcome *Outcome)
{
    static const QString kReq = QStringLiteral("CS01_19_V01");
    if (Outcome)
        *Outcome = TSendOutcome::NotSent;
    try {
        const TServerReply r = func_IntakeRequest(kReq, func_JoinVal({CTE_ORD_NO->text()}), nullptr, Outcome);
        if (!r.valid)
            return false;
        if (r.outCode() == QLatin1String("1"))
            return true;
        func_ShowMsg(r.outMsg(), QStringLiteral("E"));
    } catch (const std::exception &e) {
        proc_WriteLog(kReq + QStringLiteral(" Exception Err ") + QString::fromUtf8(e.what()));
    }
    return false;
}

bool TFRM_ACCEPT::proc_Tell_Follow_Ups(const QString &Lead, const QStringList &FailedLines,
                                       const QStringList &UnknownLines, TSendOutcome Completed)
{
    if (!FailedLines.isEmpty())
        func_ShowMsg(func_UnsavedGoodsText(Lead, FailedLines), QStringLiteral("I"));
    // Error boxes: they stay until read, as the user must look on the board.
    if (!UnknownLines.isEmpty())
        func_ShowMsg(func_UnknownGoodsText(Lead, UnknownLines), QStringLiteral("E"));
    if (Completed == TSendOutcome::Lost)
        proc_TellOutcomeUnknown(Lead + QStringLiteral(" 저장 완료 처리"),
                                QStringLiteral("주문현황에서 주문을 열어 확인한 뒤 수정을 눌러"));
    const bool unknown = !UnknownLines.isEmpty() || Completed == TSendOutcome::Lost;
    if (unknown && FRM_ORD)
        FRM_ORD->proc_Load_Order();
    return unknown;
}
