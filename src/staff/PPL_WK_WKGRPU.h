#pragma once
// Riders of a deduction group (FRM_PPL_WK_WKGRP): puts the riders handed
// over by the rider list into one group of their store, or takes them out of
// every group, showing the chosen group's rules before the save.
#include <QStringList>

#include "widgets/PopupForm.h"

class GridView;
class ImageCombo;
class QPushButton;

class TFRM_PPL_WK_WKGRP : public PopupForm
{
    Q_OBJECT
public:
    TFRM_PPL_WK_WKGRP();

    QString FSWK_WKGRP_ST_CODE;
    QStringList FSLWK_CODE_LIST;

    ImageCombo *cbWkGrpNo;
    GridView *cxGridPeopleWkGrpRule;
    int RangeBand = -1;
    QPushButton *cxButton12;
    QPushButton *cxButton1;

    void proc_GetComboWkGrpInfo();
    void CCB_WK_GRP_NOPropertiesChange();
    void cxButton12Click();
};

extern TFRM_PPL_WK_WKGRP *FRM_PPL_WK_WKGRP;

// "차감그룹설정" of the rider list: the codes of the ticked riders (in list
// order), else the focused rider's; then the popup opens for the store.
// Without any, "선택된 기사가 없습니다.".
void proc_OpenWkGrpAssign(GridView *Riders, const QString &StCode);
// Frees the popup (the staff screen's end).
void proc_FreeWkGrpAssign();
