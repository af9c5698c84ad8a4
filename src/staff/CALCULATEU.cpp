#include "staff/CALCULATEU.h"

#include "main/MainU.h"

TFRM_CALCULATE *FRM_CALCULATE = nullptr;

TFRM_CALCULATE::TFRM_CALCULATE(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRM_CALCULATE"));
    setWindowTitle(QStringLiteral("정산"));
    FormCreate();
}

void TFRM_CALCULATE::FormCreate()
{
    if (FRM_MAIN)
        FRM_MAIN->proc_DockForm(this);
}
