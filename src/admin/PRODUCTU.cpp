#include "admin/PRODUCTU.h"

#include "main/MainU.h"

TFRM_PRODUCT *FRM_PRODUCT = nullptr;

TFRM_PRODUCT::TFRM_PRODUCT(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRM_PRODUCT"));
    setWindowTitle(QStringLiteral("상품"));
    FormCreate();
}

void TFRM_PRODUCT::FormCreate()
{
    if (FRM_MAIN)
        FRM_MAIN->proc_DockForm(this);
}
