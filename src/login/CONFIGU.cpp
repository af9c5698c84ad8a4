#include "login/CONFIGU.h"

#include "main/MainU.h"

TFRM_CONFIG *FRM_CONFIG = nullptr;

TFRM_CONFIG::TFRM_CONFIG(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRM_CONFIG"));
    setWindowTitle(QStringLiteral("설정하기"));
    FormCreate();
}

void TFRM_CONFIG::FormCreate()
{
    if (FRM_MAIN)
        FRM_MAIN->proc_DockForm(this);
}

void TFRM_CONFIG::proc_init()
{
    // Tabs, printer and caller-ID frames come with the screen's pages; until
    // they exist there is nothing to prepare.
}
