/*
 * Builds the home page around one browser and then, as the constructor's last step, docks it if a
 * main window exists.
 */
#include "main/CHR_MAINU.h"

#include "main/MainU.h"
#include "main/MainPanels.h"

TFRM_CHR_MAIN *FRM_CHR_MAIN = nullptr;

TFRM_CHR_MAIN::TFRM_CHR_MAIN(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRM_CHR_MAIN"));
    CHR_MAIN = func_AddPageBrowser(this, QStringLiteral("CHR_MAIN"), QStringLiteral("홈"));
    FormCreate();
}

void TFRM_CHR_MAIN::FormCreate()
{
    if (FRM_MAIN)
        FRM_MAIN->proc_DockForm(this);
}
