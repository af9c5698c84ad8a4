// The store screen's "배차제한관리" tab: the riders of a branch with their
// warning and restriction counts, one rider's history, and lowering his state.
#include <QPushButton>

#include "admin/STOREINFOU.h"
#include "foundation/WorkerLimits.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc_fillers.h"
#include "widgets/ButtonBusy.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"
#include "widgets/WidgetFillers.h"

// Starts the tab over for another branch. The store combo and the rider list both depend on the
// branch code, so that is stored first.
void TFRM_STOREINFO::cbWkLimitBRPropertiesChange()
{
    FS_WK_LIMIT_BR_CODE = cbWkLimitBR->value();
    FS_WK_DVRY_TYPE_CD = func_GetMasterDvryType(FS_WK_LIMIT_BR_CODE);
    cxGridWkLimitHistory->gridModel()->clearRecords();
    // btnWkLimitRSTRClick sends this code, so it is emptied and both buttons are hidden whenever
    // no rider is chosen any more.
    FS_WK_LIMIT_WK_CODE.clear();
    btnWkLimitRSTR_0->setVisible(false);
    btnWkLimitRSTR_1->setVisible(false);
    proc_SetStoreComboAll(cbWkLimitST, FS_WK_LIMIT_BR_CODE, FS_WK_DVRY_TYPE_CD, true, QString());
    proc_LoadWorkerLimits(FS_WK_LIMIT_BR_CODE);
}

void TFRM_STOREINFO::cbWkLimitSTPropertiesChange()
{
    // A Tag of 1 means the change is to be ignored, so the filter and the chosen rider stay as
    // they are.
    if (cbWkLimitST->Tag == 1)
        return;
    cxGridWkLimitHistory->gridModel()->clearRecords();
    FS_WK_LIMIT_WK_CODE.clear();
    // This field has two uses: here it is the store to filter by, and after a click on a rider it
    // is that rider's store.
    FS_WK_LIMIT_ST_CODE = cbWkLimitST->value();
    btnWkLimitRSTR_0->setVisible(false);
    btnWkLimitRSTR_1->setVisible(false);
    proc_WkLimitFilter();
    // Drops the grid's current row too, so no rider looks chosen after his code was cleared.
    cxGridWkLimitList->setCurrentIndex(QModelIndex());
}

void TFRM_STOREINFO::proc_WkLimitFilter()
{
    // Starts from an empty list each time. For "0" or an empty code nothing is added and riders of
    // all stores show; otherwise only rows whose WLL_ST_CODE equals the code remain.
    FFilterWkListST = GridCriteriaList{};
    if (FS_WK_LIMIT_ST_CODE != QLatin1String("0") && !FS_WK_LIMIT_ST_CODE.isEmpty())
        FFilterWkListST.add(cxGridWkLimitList->columnIndex(QStringLiteral("WLL_ST_CODE")), GridCriterion::Op::Equals,
                            FS_WK_LIMIT_ST_CODE);
    GridCriteriaList root;
    root.lists.append(FFilterWkListST);
    cxGridWkLimitList->setCriteria(root);
}

void TFRM_STOREINFO::proc_LoadWorkerLimits(const QString &sBrCode)
{
    GridModel *m = cxGridWkLimitList->gridModel();
    // Both grids are emptied before the check, so an empty branch code leaves no riders of the
    // previous branch behind.
    m->clearRecords();
    cxGridWkLimitHistory->gridModel()->clearRecords();
    if (sBrCode.isEmpty())
        return;
    m->beginUpdate();
    func_LoadWorkerLimits(sBrCode, {}, [m](const TWorkerLimit &w) {
        const int r = m->appendRecord();
        m->setValue(r, QStringLiteral("WLL_ST_CODE"), w.ST_CODE);
        m->setValue(r, QStringLiteral("WLL_ST_NAME"), w.ST_NAME);
        m->setValue(r, QStringLiteral("WLL_WK_NAME"), w.WK_NAME);
        m->setValue(r, QStringLiteral("WLL_WK_CODE"), w.WK_CODE);
        m->setValue(r, QStringLiteral("WLL_WK_DVRY_TYPE_NAME"), w.DVRY_TYPE_NAME);
        m->setValue(r, QStringLiteral("WLL_WK_WARN_CNT"), w.WARN_CNT);
        m->setValue(r, QStringLiteral("WLL_WK_RSTR_CNT"), w.RSTR_CNT);
        m->setValue(r, QStringLiteral("WLL_WK_RSTR_STATUS"), w.RSTR_STATUS);
    });
    m->endUpdate();
    // The rows are new and none has been clicked, so there is no state that could be lowered yet.
    btnWkLimitRSTR_0->setVisible(false);
    btnWkLimitRSTR_1->setVisible(false);
}

void TFRM_STOREINFO::cxGridWkLimitListCellClick()
{
    // Negative when no record has the focus; the last chosen rider then stays.
    const int r = cxGridWkLimitList->focusedRecord();
    if (r < 0)
        return;
    const GridModel *m = cxGridWkLimitList->gridModel();
    FS_WK_LIMIT_WK_CODE = m->value(r, QStringLiteral("WLL_WK_CODE")).toString();
    FS_WK_LIMIT_ST_CODE = m->value(r, QStringLiteral("WLL_ST_CODE")).toString();
    const QString state = m->value(r, QStringLiteral("WLL_WK_RSTR_STATUS")).toString();
    // Offers only states below the present one: from "2" a rider can go to 1 or 0, from "1" only
    // to 0, and for any other state both buttons are hidden.
    btnWkLimitRSTR_0->setVisible(state == QLatin1String("1") || state == QLatin1String("2"));
    btnWkLimitRSTR_1->setVisible(state == QLatin1String("2"));
    proc_LoadWorkerLimitHistory(FS_WK_LIMIT_ST_CODE, FS_WK_LIMIT_WK_CODE);
}

void TFRM_STOREINFO::proc_LoadWorkerLimitHistory(const QString &sStCode, const QString &sWkCode)
{
    GridModel *m = cxGridWkLimitHistory->gridModel();
    m->clearRecords();
    // A history belongs to a rider at a store, so with either code missing the grid just stays
    // empty.
    if (sStCode.isEmpty() || sWkCode.isEmpty())
        return;
    m->beginUpdate();
    func_LoadWorkerLimitHistory(sStCode, sWkCode, {}, [m](const TWorkerLimitLog &h) {
        const int r = m->appendRecord();
        m->setValue(r, QStringLiteral("WLH_LOG_DATE"), h.LOG_DATE);
        m->setValue(r, QStringLiteral("WLH_RSTR_TYPE"), h.RSTR_TYPE);
        m->setValue(r, QStringLiteral("WLH_PUT_USER_ID"), h.PUT_USER_ID);
        m->setValue(r, QStringLiteral("WLH_RSTR_MEMO"), h.RSTR_MEMO);
    });
    m->endUpdate();
}

// Tag is both the button pressed and the new state sent: 0 or 1. The rider and store are those
// stored by the last click in the list, which is what made the button visible.
void TFRM_STOREINFO::btnWkLimitRSTRClick(int Tag)
{
    QPushButton *button = Tag == 0 ? btnWkLimitRSTR_0 : btnWkLimitRSTR_1;
    bool saved = false;
    // Kept apart from saved, because a false result alone does not tell a refused change from one
    // whose answer was lost.
    TSendOutcome outcome = TSendOutcome::NotSent;
    {
        const ButtonBusy busy(button);
        saved = func_SetWorkerRestriction(FS_WK_LIMIT_ST_CODE, FS_WK_LIMIT_WK_CODE, QString::number(Tag), QString(),
                                          &outcome);
    }
    // A lost change may stand: the list shows what the server holds.
    if (saved || outcome == TSendOutcome::Lost)
        proc_LoadWorkerLimits(FS_WK_LIMIT_BR_CODE);
}
