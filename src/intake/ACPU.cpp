#include "intake/ACPU.h"

#include "main/MainU.h"

TFRM_ACP *FRM_ACP = nullptr;

TFRM_ACP::TFRM_ACP(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRM_ACP"));
    FormCreate();
}

void TFRM_ACP::FormCreate()
{
    if (FRM_MAIN)
        FRM_MAIN->proc_DockForm(this);
}
