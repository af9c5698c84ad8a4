// A call handed to a free intake window by the main window.
#include "intake/ACCEPTU.h"

#include <QLineEdit>
#include <QTabWidget>

#include "foundation/ufunc.h"
#include "foundation/ufunc_fillers.h"
#include "foundation/ugnl.h"
#include "widgets/ImageCombo.h"

void TFRM_ACCEPT::takeCall(const IncomingCall &Call)
{
    GI_GUBUN = 0;
    // A new caller's order: what became of an earlier order of this window
    // (a 접수 whose reply was lost) is no question of his.
    FSaveOutcomeUnknown = false;
    bool usable = false;
    if (Call.store >= 0 && Call.store < func_StoreCount()) {
        const TST_LIST &store = gStList.at(Call.store);
        CTE_ST_NO->setText(store.ST_CODE);
        CTE_ST_NAME->setText(store.ST_NAME);
        if (!CCB_O3->setValue(store.TEL_TYPE_CD))
            CCB_O3->setCurrentIndex(-1);
        cxGroupBox17->Tag = Call.store;
        usable = store.DATA_STAUS == QLatin1String("1");
    } else {
        CTE_ST_NO->clear();
        CTE_ST_NAME->clear();
        CCB_O3->setCurrentIndex(-1);
        cxGroupBox17->Tag = -1;
    }

    if (Call.storeCalling)
        CTE_CU_TEL->clear();
    else
        CTE_CU_TEL->setText(func_PhoneMask(Call.caller, 0));

    proc_Acc_init();
    if (!usable)
        cxPageControl1->setCurrentIndex(kStorePage);
}
