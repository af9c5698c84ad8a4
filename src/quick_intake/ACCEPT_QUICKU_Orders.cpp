// The quick intake window's own behaviour: fee, goods checks, order fields,
// input check and the lock of a modification's status buttons.
#include "quick_intake/ACCEPT_QUICKU.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "foundation/OrderCodes.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl_func.h"
#include "foundation/uOrderTime.h"
#include "intake/IntakeGoods.h"
#include "intake/IntakeSave.h"

void TFRM_ACCEPT_QUICK::proc_Set_Store_Data()
{
    TFRM_ACCEPT::proc_Set_Store_Data();
    proc_Delivery_Charge();
}

QStringList TFRM_ACCEPT_QUICK::func_Delivery_Charge_Fields() const
{
    QStringList fields = TFRM_ACCEPT::func_Delivery_Charge_Fields();
    // Index 8 is the ninth field, so the inherited list must hold at least nine; the others go out
    // as the base builds them.
    fields[8] = CM_ADDR_DETAIL->toPlainText();
    return fields;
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
    // Nothing is added whatever this check finds. The Tag of cxGroupBox17 serves as the index into
    // gStList and must be in range here.
    func_TellAddGoodsRefusal(*item, gStList.at(cxGroupBox17->Tag).SHOP_TYPE, CTE_APP_AUTH_DT->text());
}

// The empty body replaces the inherited calculation; without this override it would run again over
// the amounts.
void TFRM_ACCEPT_QUICK::proc_Charge()
{
}

QStringList TFRM_ACCEPT_QUICK::func_Ord_Accept_Fields(const TOrderForm &Form) const
{
    QStringList fields = TFRM_ACCEPT::func_Ord_Accept_Fields(Form);
    // Field 35: a delivery order is cooked after dispatch, any other kind not.
    fields[34] = func_SaveOrdKind(Form) == OrderKind::Delivery ? QStringLiteral("Y") : QStringLiteral("N");
    return fields;
}

bool TFRM_ACCEPT_QUICK::func_Check_Input()
{
    TInputProblem problem = func_FirstInputProblem(func_Order_Form(), *func_Order_Lines());
    // Only a Detail problem is reworded; any other result goes on to proc_Show_Input_Problem as it
    // came.
    if (problem.kind == TInputProblem::Detail)
        problem.message = QStringLiteral("상세주소는 최대 300(한글 100글자) 입니다.");
    return proc_Show_Input_Problem(problem);
}

// Answers true so that the caller sees a success, and leaves both lists untouched.
bool TFRM_ACCEPT_QUICK::proc_Save_Goods(QStringList *FailedLines, QStringList *UnknownLines)
{
    Q_UNUSED(FailedLines)
    Q_UNUSED(UnknownLines)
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
    // The day is asked for as yyyymmdd, and mid(2, 6) drops the century to leave yymmdd. The
    // status is locked when those six digits occur nowhere in the order number.
    return !CTE_ORD_NO->text().contains(day.mid(2, 6));
}
