// The quick intake window's own behaviour: fee, goods checks, order fields,
// input check and the lock of a modification's status buttons.
#include "quick_intake/ACCEPT_QUICKU.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl_func.h"
#include "foundation/uOrderTime.h"
#include "intake/ACCEPTU_Parts.h"
#include "intake/IntakeGoods.h"
#include "intake/IntakeSave.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"

void TFRM_ACCEPT_QUICK::proc_Set_Store_Data()
{
    TFRM_ACCEPT::proc_Set_Store_Data();
    proc_Delivery_Charge();
}

QString TFRM_ACCEPT_QUICK::func_Delivery_Charge_Val() const
{
    // Each field ends with the separator: the last part of the split is empty.
    QStringList fields = TFRM_ACCEPT::func_Delivery_Charge_Val().split(gsSep);
    fields.removeLast();
    fields[8] = CM_ADDR_DETAIL->toPlainText();
    return func_JoinVal(fields);
}

void TFRM_ACCEPT_QUICK::CM_ADDR_DETAILExit()
{
    proc_Delivery_Charge();
}

void TFRM_ACCEPT_QUICK::CM_ADDR_DETAILKeyPress(int key)
{
    if (key == 13)
        proc_Delivery_Charge();
}

void TFRM_ACCEPT_QUICK::proc_Add_Goods(int iType, const QString &G, const QString &O1, const QString &O2,
                                       const QString &O3, const QString &O4, const QString &A)
{
    Q_UNUSED(O1) Q_UNUSED(O2) Q_UNUSED(O3) Q_UNUSED(O4) Q_UNUSED(A)
    if (G.isEmpty() || iType != 0)
        return;
    // A number the store does not list leaves nothing to check.
    const TGOODS_LIST *item = func_Board_Goods(G);
    if (!item)
        return;
    const TST_LIST &store = gStList.at(cxGroupBox17->Tag);
    const QString refusal = func_AddGoodsRefusal(*item, store.SHOP_TYPE, CTE_APP_AUTH_DT->text());
    if (!refusal.isEmpty())
        func_ShowMsg(refusal, QStringLiteral("I"));
}

void TFRM_ACCEPT_QUICK::proc_Add_Goods_Click(int record, int column)
{
    if ((column != 0 && column != 4) || record < 0)
        return;
    // An option grid with rows but none chosen ends the click; an empty one is no option.
    QStringList options;
    int missing = 0;
    if (!acceptu_parts::chosenOptions(CTV_OP, options, missing))
        return;
    const QString goods = cxGroupBox21_Hint;
    proc_Add_Goods(0, goods, options.at(0), options.at(1), options.at(2), options.at(3));
    proc_Add_Goods(column == 0 ? 1 : 0, goods, options.at(0), options.at(1), options.at(2), options.at(3),
                   CTV_ADD_GOODS->gridModel()->value(record, 2).toString());
}

void TFRM_ACCEPT_QUICK::proc_Charge()
{
}

TOrderForm TFRM_ACCEPT_QUICK::func_Order_Form() const
{
    TOrderForm f = TFRM_ACCEPT::func_Order_Form();
    // A takeout is picked up now; nothing waits for dispatch or a lock time.
    f.takeoutMinutes = 0;
    f.readyAfterDispatch = false;
    f.readyBase.clear();
    f.lockSeconds = 0;
    return f;
}

QStringList TFRM_ACCEPT_QUICK::func_Ord_Accept_Fields(const TOrderForm &Form) const
{
    QStringList fields = func_OrderFields(Form, QString());
    // Field 35: a delivery order is cooked after dispatch, any other kind not.
    fields[34] = func_SaveOrdKind(Form) == QLatin1String("1001") ? QStringLiteral("Y") : QStringLiteral("N");
    return fields;
}

QStringList TFRM_ACCEPT_QUICK::func_Ord_Modify_Fields(const TOrderForm &Form) const
{
    return func_OrderModifyFields(Form, QString());
}

bool TFRM_ACCEPT_QUICK::func_Check_Input()
{
    // No goods lines: no goods name to check.
    const GoodsTreeModel noLines;
    TInputProblem problem = func_FirstInputProblem(func_Order_Form(), noLines);
    if (problem.kind == TInputProblem::Detail)
        problem.message = QStringLiteral("상세주소는 최대 300(한글 100글자) 입니다.");
    return proc_Show_Input_Problem(problem);
}

bool TFRM_ACCEPT_QUICK::proc_Save_Goods(QStringList *FailedLines)
{
    Q_UNUSED(FailedLines)
    return true;
}

void TFRM_ACCEPT_QUICK::proc_Enable_Kind_Box(bool bEnabled)
{
    Q_UNUSED(bEnabled)
}

bool TFRM_ACCEPT_QUICK::func_Status_Locked() const
{
    QString day;
    func_BizDateStr(QStringLiteral("yyyymmdd"), day);
    return !CTE_ORD_NO->text().contains(day.mid(2, 6));
}
