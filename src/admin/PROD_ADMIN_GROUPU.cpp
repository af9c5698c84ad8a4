/*
 * Lays out a fixed-size popup with a type combo and a name edit, and passes what was entered to
 * FRM_PRODUCT. proc_SetBaseInfo has to run before each opening, because it sets the group number
 * and the status "1" or "2" that btnGoodsGrpApplyClick sends along with the name and type.
 */
#include "admin/PROD_ADMIN_GROUPU.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "admin/PRODUCTU.h"
#include "foundation/uLanSet.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "widgets/AccessName.h"
#include "widgets/ImageCombo.h"

TFRM_PROD_ADMIN_GROUP *FRM_PROD_ADMIN_GROUP = nullptr;

namespace {
// The edit counts characters, not encoded bytes, and also cuts a longer name that proc_SetBaseInfo
// puts in.
constexpr int kGroupNameMax = 32;
}

TFRM_PROD_ADMIN_GROUP::TFRM_PROD_ADMIN_GROUP()
    : PopupForm(QStringLiteral("FRM_PROD_ADMIN_GROUP"), QStringLiteral("상품그룹"), QStringLiteral("그룹 추가/수정"),
                502)
{
    auto *row = new QHBoxLayout;
    auto *typeLabel = new QLabel(QStringLiteral("그룹구분"), this);
    CCB_GROUP_TYPE = new ImageCombo(this);
    CCB_GROUP_TYPE->setObjectName(QStringLiteral("CCB_GROUP_TYPE"));
    auto *nameLabel = new QLabel(QStringLiteral("그 룹 명"), this);
    CTE_GRP_NAME = new QLineEdit(this);
    CTE_GRP_NAME->setObjectName(QStringLiteral("CTE_GRP_NAME"));
    CTE_GRP_NAME->setMaxLength(kGroupNameMax);
    proc_SetCaptionLabel(typeLabel, CCB_GROUP_TYPE);
    proc_SetCaptionLabel(nameLabel, CTE_GRP_NAME);
    row->addWidget(typeLabel);
    row->addWidget(CCB_GROUP_TYPE);
    row->addWidget(nameLabel);
    row->addWidget(CTE_GRP_NAME, 1);
    body()->addLayout(row);
    addFootButtons(btnGoodsGrpApply, QStringLiteral("적용"), btnClose);
    btnGoodsGrpApply->setObjectName(QStringLiteral("btnGoodsGrpApply"));
    btnClose->setObjectName(QStringLiteral("btnClose"));
    connect(btnGoodsGrpApply, &QPushButton::clicked, this, [this] { btnGoodsGrpApplyClick(); });
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    setFixedSize(502, 120);
    proc_SetGroupTypeCombo();
}

void TFRM_PROD_ADMIN_GROUP::proc_SetGroupTypeCombo()
{
    CCB_GROUP_TYPE->clearItems();
    // Types count from 1 and the name array from 0. A type without a text is skipped, so a combo
    // index is not a type: with only type 2 blank, "3" sits at index 1.
    for (int n = 1; n <= 5; ++n)
        if (!gGoodsGrpTypeName[n - 1].isEmpty())
            CCB_GROUP_TYPE->addItem(QString::number(n), gGoodsGrpTypeName[n - 1]);
    CCB_GROUP_TYPE->setCurrentIndex(-1);
}

void TFRM_PROD_ADMIN_GROUP::proc_SetBaseInfo(const QString &sStCode, const QString &sGrpNM, const QString &sGrpNo,
                                             const QString &sGrpType)
{
    Q_UNUSED(sStCode);
    // Drops the choice left by the previous opening, so that the test for no choice below judges
    // this group's type.
    CCB_GROUP_TYPE->setCurrentIndex(-1);
    FS_GROUP_NO = sGrpNo;
    CTE_GRP_NAME->setText(sGrpNM);
    CCB_GROUP_TYPE->setValue(sGrpType);
    if (sGrpNo.isEmpty()) {
        CGB_GROUP_POPUP_TITLE->setText(gLanText[36] + gLanText[37]);
        btnGoodsGrpApply->setText(gLanText[37]);
        // Only an added group falls back to the first type offered; a modified one is not given a
        // type it did not have.
        if (CCB_GROUP_TYPE->currentIndex() < 0)
            CCB_GROUP_TYPE->setCurrentIndex(0);
        FS_GOODS_GROUP_STATUS = QStringLiteral("1");
    } else {
        CGB_GROUP_POPUP_TITLE->setText(gLanText[36] + gLanText[38]);
        btnGoodsGrpApply->setText(gLanText[38]);
        FS_GOODS_GROUP_STATUS = QStringLiteral("2");
    }
}

void TFRM_PROD_ADMIN_GROUP::btnGoodsGrpApplyClick()
{
    // A name of blanks only counts as empty, and the return leaves the popup open for another try.
    const QString name = CTE_GRP_NAME->text().trimmed();
    if (name.isEmpty()) {
        func_ShowMsg(QStringLiteral("그룹명을 입력하세요"), QStringLiteral("I"));
        return;
    }
    if (FRM_PRODUCT)
        FRM_PRODUCT->proc_GoodsGrp_Change(FS_GOODS_GROUP_STATUS, FS_GROUP_NO, name, CCB_GROUP_TYPE->value());
    close();
}
