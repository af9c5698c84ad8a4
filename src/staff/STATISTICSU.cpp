#include "staff/STATISTICSU.h"

TFRM_STATISTICS *FRM_STATISTICS = nullptr;

TFRM_STATISTICS::TFRM_STATISTICS(QWidget *parent)
    : BoardScreen(QStringLiteral("FRM_STATISTICS"), QStringLiteral("통계"), parent)
{
    FormCreate();
}
