#pragma once
// The goods group editor (FRM_PROD_ADMIN_GROUP): the name and type of a goods
// group being added or modified, handed back to the product screen's group
// tab, which stages the change until its own save. Sends nothing itself.
#include "widgets/PopupForm.h"

class ImageCombo;
class QLineEdit;
class QPushButton;

class TFRM_PROD_ADMIN_GROUP : public PopupForm
{
    Q_OBJECT
public:
    TFRM_PROD_ADMIN_GROUP();

    // The group types offered: "1", "3", "4", "5" (those with a text).
    void proc_SetGroupTypeCombo();
    // Prepares an opening: an empty sGrpNo adds a group, another modifies it.
    void proc_SetBaseInfo(const QString &sStCode, const QString &sGrpNM, const QString &sGrpNo,
                          const QString &sGrpType);
    void btnGoodsGrpApplyClick();

    ImageCombo *CCB_GROUP_TYPE = nullptr;
    QLineEdit *CTE_GRP_NAME = nullptr;
    QPushButton *btnGoodsGrpApply = nullptr;
    QPushButton *btnClose = nullptr;

    QString FS_GOODS_GROUP_STATUS; // "1" add, "2" modify
    QString FS_GROUP_NO;
};

extern TFRM_PROD_ADMIN_GROUP *FRM_PROD_ADMIN_GROUP;
