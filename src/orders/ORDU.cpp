#include "orders/ORDU.h"

#include "main/MainU.h"

TFRM_ORD *FRM_ORD = nullptr;

TFRM_ORD::TFRM_ORD(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRM_ORD"));
    FormCreate();
}

void TFRM_ORD::FormCreate()
{
    if (FRM_MAIN) {
        FRM_MAIN->proc_DockForm(this);
        FRM_MAIN->proc_Skin(this);
    }
}
