#include "dispatch/WORK_CONTROLU.h"

#include <QTabWidget>

#include "dispatch/ControlWindowPages.h"

TFRM_WORK_CONTROL *FRM_WORK_CONTROL = nullptr;

TFRM_WORK_CONTROL::TFRM_WORK_CONTROL(QWidget *parent) : QWidget(parent)
{
    cxPageControl4 = func_BuildControlWindow(this, QStringLiteral("FRM_WORK_CONTROL"), QStringLiteral("배송원관제"), 1180, 702);
    FormCreate();
}

void TFRM_WORK_CONTROL::FormCreate()
{
    // Placed at the top left of the screen.
    move(0, 0);
}
