#include "admin/STOREINFOU.h"

#include "main/MainU.h"

TFRM_STOREINFO *FRM_STOREINFO = nullptr;

TFRM_STOREINFO::TFRM_STOREINFO(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRM_STOREINFO"));
    setWindowTitle(QStringLiteral("내정보"));
    FormCreate();
}

void TFRM_STOREINFO::FormCreate()
{
    if (FRM_MAIN)
        FRM_MAIN->proc_DockForm(this);
}
