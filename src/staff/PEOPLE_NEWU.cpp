#include "staff/PEOPLE_NEWU.h"

#include "main/MainU.h"

TFRM_PEOPLE_NEW *FRM_PEOPLE_NEW = nullptr;

TFRM_PEOPLE_NEW::TFRM_PEOPLE_NEW(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRM_PEOPLE_NEW"));
    setWindowTitle(QStringLiteral("직원"));
    FormCreate();
}

void TFRM_PEOPLE_NEW::FormCreate()
{
    if (FRM_MAIN)
        FRM_MAIN->proc_DockForm(this);
}
