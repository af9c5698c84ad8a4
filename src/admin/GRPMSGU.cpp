/*
 * Runs one popup for both adding and renaming a group. proc_Open stores the mode, number and text
 * before showing; the apply handler then passes them with the trimmed name to FRM_STOREINFO and
 * closes. The form sends no request itself.
 */
#include "admin/GRPMSGU.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin/STOREINFOU.h"
#include "foundation/ufunc.h"
#include "widgets/AccessName.h"

TFRM_GRP_MSG *FRM_GRP_MSG = nullptr;

TFRM_GRP_MSG::TFRM_GRP_MSG()
    : PopupForm(QStringLiteral("FRM_GRP_MSG"), QStringLiteral("그룹 추가/수정"), QStringLiteral("그룹 추가/수정"), 494)
{
    auto *row = new QHBoxLayout;
    auto *label = new QLabel(QStringLiteral("그 룹 명"), this);
    CTE_GRP_NAME = new QLineEdit(this);
    CTE_GRP_NAME->setObjectName(QStringLiteral("CTE_GRP_NAME"));
    CTE_GRP_NAME->setMaxLength(32);
    proc_SetCaptionLabel(label, CTE_GRP_NAME);
    row->addWidget(label);
    row->addWidget(CTE_GRP_NAME, 1);
    body()->addLayout(row);
    // Both button pointers are null until this call fills them, so the object names and
    // connections must come after it.
    addFootButtons(btnGoodsGrpApply, QStringLiteral("추가"), btnClose);
    btnGoodsGrpApply->setObjectName(QStringLiteral("btnGoodsGrpApply"));
    btnClose->setObjectName(QStringLiteral("btnClose"));
    connect(btnGoodsGrpApply, &QPushButton::clicked, this, [this] { btnGoodsGrpApplyClick(); });
    connect(CTE_GRP_NAME, &QLineEdit::returnPressed, this, [this] { btnGoodsGrpApplyClick(); });
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
}

void TFRM_GRP_MSG::proc_Open(const QString &Status, const QString &GrpNo, const QString &GrpName)
{
    FS_GOODS_GROUP_STATUS = Status;
    m_grpNo = GrpNo;
    CTE_GRP_NAME->setToolTip(GrpNo);
    CTE_GRP_NAME->setText(GrpName);
    // Any status other than "1" gets the modify caption.
    btnGoodsGrpApply->setText(Status == QLatin1String("1") ? QStringLiteral("추가") : QStringLiteral("수정"));
    proc_Show();
}

void TFRM_GRP_MSG::btnGoodsGrpApplyClick()
{
    const QString name = CTE_GRP_NAME->text().trimmed();
    // A name of spaces only counts as empty; the popup stays open and the list is untouched.
    if (name.isEmpty()) {
        func_ShowMsg(QStringLiteral("그룹명을 입력하세요"), QStringLiteral("I"));
        return;
    }
    // Without a store screen the name is dropped, yet the popup still closes.
    if (FRM_STOREINFO)
        FRM_STOREINFO->proc_Grp_Change(FS_GOODS_GROUP_STATUS, m_grpNo, name);
    close();
}

void TFRM_GRP_MSG::showEvent(QShowEvent *event)
{
    PopupForm::showEvent(event);
    CTE_GRP_NAME->setFocus();
}
