#include "login/CONFIGU.h"

TFRM_CONFIG *FRM_CONFIG = nullptr;

TFRM_CONFIG::TFRM_CONFIG(QWidget *parent)
    : BoardScreen(QStringLiteral("FRM_CONFIG"), QStringLiteral("설정하기"), parent)
{
    FormCreate();
}

void TFRM_CONFIG::proc_init()
{
    // Tabs, printer and caller-ID frames come with the screen's pages; until
    // they exist there is nothing to prepare.
}
