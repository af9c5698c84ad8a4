#include "staff/STATISTICSU.h"

#include "main/MainU.h"

TFRM_STATISTICS *FRM_STATISTICS = nullptr;

TFRM_STATISTICS::TFRM_STATISTICS(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRM_STATISTICS"));
    setWindowTitle(QStringLiteral("통계"));
    FormCreate();
}

void TFRM_STATISTICS::FormCreate()
{
    if (FRM_MAIN)
        FRM_MAIN->proc_DockForm(this);
}
