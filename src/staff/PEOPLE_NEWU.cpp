#include "staff/PEOPLE_NEWU.h"

TFRM_PEOPLE_NEW *FRM_PEOPLE_NEW = nullptr;

TFRM_PEOPLE_NEW::TFRM_PEOPLE_NEW(QWidget *parent)
    : BoardScreen(QStringLiteral("FRM_PEOPLE_NEW"), QStringLiteral("직원"), parent)
{
    FormCreate();
}
