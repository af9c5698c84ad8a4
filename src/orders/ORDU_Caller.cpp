// What the main window asks of the board: its refresh loop held and let go,
// and a call's caller put in the board's search.
#include "orders/ORDU.h"

#include <QLineEdit>
#include <QTimer>

void TFRM_ORD::pauseRefresh()
{
    TMR_SEARCH->stop();
}

void TFRM_ORD::resumeRefresh()
{
    TMR_SEARCH->start();
}

bool TFRM_ORD::refreshPaused() const
{
    return !TMR_SEARCH->isActive();
}

namespace {

// One search of the board holds Text; the others go back to their hints.
void searchOnly(QLineEdit *search, const QString &Text, std::initializer_list<QLineEdit *> all)
{
    for (QLineEdit *edit : all)
        if (edit != search)
            edit->clear();
    search->setText(Text);
}

} // namespace

void TFRM_ORD::showRiderCaller(const QString &RiderTel)
{
    searchOnly(CTE_WK_NAME, RiderTel, {CTE_CU_TEL, CTE_CU_ADDR, CTE_CU_NAME, CTE_WK_NAME});
    proc_Filter();
}

void TFRM_ORD::showStoreCaller(const QString &StoreName)
{
    searchOnly(CTE_CU_NAME, StoreName, {CTE_CU_TEL, CTE_CU_ADDR, CTE_CU_NAME, CTE_WK_NAME});
    proc_Filter();
}
