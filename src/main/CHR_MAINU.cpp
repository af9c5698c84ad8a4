#include "main/CHR_MAINU.h"

#include <QVBoxLayout>

#include "main/MainU.h"
#include "platform/Browser.h"
#include "widgets/AccessName.h"

TFRM_CHR_MAIN *FRM_CHR_MAIN = nullptr;

TFRM_CHR_MAIN::TFRM_CHR_MAIN(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRM_CHR_MAIN"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    CHR_MAIN = func_NewBrowser(this);
    CHR_MAIN->setObjectName(QStringLiteral("CHR_MAIN"));
    proc_SetAccessName(CHR_MAIN, QStringLiteral("홈"));
    layout->addWidget(CHR_MAIN);
    FormCreate();
}

void TFRM_CHR_MAIN::FormCreate()
{
    if (FRM_MAIN)
        FRM_MAIN->proc_DockForm(this);
}
