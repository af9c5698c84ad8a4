#include "orders/ORD_OLDU.h"

#include "main/MainU.h"

TFRM_ORD_OLD *FRM_ORD_OLD = nullptr;

TFRM_ORD_OLD::TFRM_ORD_OLD(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRM_ORD_OLD"));
    FormCreate();
}

void TFRM_ORD_OLD::FormCreate()
{
    if (FRM_MAIN)
        FRM_MAIN->proc_DockForm(this);
}
