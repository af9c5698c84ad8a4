#pragma once
// The keyword-group name popup of the store screen: takes a group's name for
// "추가" or "수정" and hands it to the screen's group list.
#include "widgets/PopupForm.h"

class QLineEdit;
class QPushButton;

class TFRM_GRP_MSG : public PopupForm
{
    Q_OBJECT
public:
    TFRM_GRP_MSG();

    QLineEdit *CTE_GRP_NAME = nullptr; // its hint (tooltip) carries the group number
    QPushButton *btnGoodsGrpApply = nullptr;
    QPushButton *btnClose = nullptr;
    QString FS_GOODS_GROUP_STATUS; // "1" add, "2" modify

    // Prepares and shows the popup: Status "1" with an empty name, "2" with
    // the group's name and number.
    void proc_Open(const QString &Status, const QString &GrpNo, const QString &GrpName);
    QString groupNo() const { return m_grpNo; }
    void btnGoodsGrpApplyClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString m_grpNo;
};

extern TFRM_GRP_MSG *FRM_GRP_MSG;
