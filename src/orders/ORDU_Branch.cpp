// The board's branch selection: the branch combo, the group / dispatch mode
// pair and what a change of branch starts over.
#include "orders/ORDU.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "foundation/ufunc_fillers.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl_func.h"
#include "main/MainU.h"
#include "orders/BoardFeeds.h"
#include "orders/WORK_DVRY_SETU.h"
#include "widgets/ImageCombo.h"

void TFRM_ORD::btnSelectGrpClick()
{
    // Group mode: my group and the shared groups, both shown and pressed.
    btnSelectGrp->setChecked(true);
    for (QPushButton *b : {CBT_ORD_IN, CBT_WK_IN}) {
        b->setEnabled(true);
        b->setVisible(true);
        b->setChecked(true);
    }
    btnMyReadyCall->setEnabled(false);
    btnMyReadyCall->setVisible(false);
    btnMyReadyCall->setChecked(false);
    proc_Filter();
}

void TFRM_ORD::btnSelectBaeChaClick()
{
    // Dispatch mode: designated dispatch in place of the group buttons.
    btnSelectBaeCha->setChecked(true);
    for (QPushButton *b : {CBT_ORD_IN, CBT_WK_IN}) {
        b->setEnabled(false);
        b->setVisible(false);
        b->setChecked(false);
    }
    btnMyReadyCall->setEnabled(true);
    btnMyReadyCall->setVisible(true);
    btnMyReadyCall->setChecked(true);
    proc_Filter();
}

void TFRM_ORD::cbOrdBrPropertiesChange()
{
    LB_NOTICE->clear();
    // The delivery-group settings were for the branch left behind.
    if (FRM_DVRY_SET)
        FRM_DVRY_SET->close();

    if (func_UserKind() == QLatin1String("7")) {
        // "0" is the all-branches item ("전체", or the group's own name before
        // any branch has a delivery type); any other value is a branch.
        const QString branch = cbOrdBr->value();
        const bool chosen = !branch.isEmpty() && branch != QLatin1String("0");
        FSELECT_HD_CODE.clear();
        FSELECT_BR_CODE.clear();
        FSELECT_DVRY_TYPE_CD.clear();
        FSELECT_BR_ST_CODE.clear();
        FSELECT_ST_DVRY_TYPE_CD.clear();
        bool showGroupSet = false;
        if (chosen) {
            FSELECT_BR_CODE = branch;
            btnSelectGrpClick();
            btnSelectGrp->setEnabled(true);
            btnSelectBaeCha->setEnabled(true);
            // The group buttons come back with a branch.
            for (QPushButton *b : {CBT_ORD_IN, CBT_WK_IN, CBT_CTH_WK_OUT})
                b->setEnabled(true);
            THD_LIST *hd = nullptr;
            if (const TBR_LIST *br = func_FindBranch(branch, &hd)) {
                FSELECT_HD_CODE = hd->HD_CODE.str();
                FSELECT_DVRY_TYPE_CD = br->DVRY_TYPE_CD.str();
                showGroupSet = !FSELECT_DVRY_TYPE_CD.isEmpty();
            }
            if (const TST_LIST *master = func_FindMasterStore(branch)) {
                FSELECT_BR_ST_CODE = master->ST_CODE.str();
                FSELECT_ST_DVRY_TYPE_CD = master->DVRY_TYPE_CD.str();
            }
        } else {
            for (QPushButton *b : {CBT_ORD_IN, CBT_WK_IN, CBT_CTH_WK_OUT, btnMyReadyCall, btnSelectGrp, btnSelectBaeCha})
                b->setEnabled(false);
        }
        // The connection pictures follow the button in the layout.
        btnDvryGrpSet->setVisible(showGroupSet);
        if (FRM_MAIN && FRM_MAIN->func_ToolPanelPinned(FRM_MAIN->atStoreStatus)) {
            FRM_MAIN->proc_StoreStatusTreeFilter(FRM_MAIN->CTE_ST_NAME2->text());
            proc_Chk_StoreStateCnt();
        }
        // (The store-select panel's filter and information refresh do nothing yet.)
    } else if (gUserInfo.BR_DVRY_YN == QLatin1String("Y")) {
        FSELECT_HD_CODE = gUserInfo.HD.str();
        FSELECT_BR_CODE = gUserInfo.BR.str();
        FSELECT_DVRY_TYPE_CD = gUserInfo.MNG_DVRY_TYPE_CD.str();
        FSELECT_ST_DVRY_TYPE_CD = gUserInfo.MNG_DVRY_TYPE_CD.str();
        btnSelectGrpClick();
    }

    // The board and the order-centred screen's feed start over: the next
    // load brings every order of the new selection, and the riders of the
    // new branch come at once.
    gsSyncDate.clear();
    gWorkFeedO.reset();
    proc_Dvry_List_O();
    if (gWorkControlScreenO.cbWkControlBrFollow)
        gWorkControlScreenO.cbWkControlBrFollow(cbOrdBr->value());

    TMR_SEARCH->stop();
    if (gbBaseDataReady)
        proc_Load_Order(); // starts the timer again when it ends
    else if (!m_closing)
        TMR_SEARCH->start();
}
