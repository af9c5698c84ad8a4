#include "admin/STOREINFOU.h"

TFRM_STOREINFO *FRM_STOREINFO = nullptr;

TFRM_STOREINFO::TFRM_STOREINFO(QWidget *parent)
    : BoardScreen(QStringLiteral("FRM_STOREINFO"), QStringLiteral("내정보"), parent)
{
    FormCreate();
}
