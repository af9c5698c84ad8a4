#include "staff/CALCULATEU.h"

TFRM_CALCULATE *FRM_CALCULATE = nullptr;

TFRM_CALCULATE::TFRM_CALCULATE(QWidget *parent)
    : BoardScreen(QStringLiteral("FRM_CALCULATE"), QStringLiteral("정산"), parent)
{
    FormCreate();
}
