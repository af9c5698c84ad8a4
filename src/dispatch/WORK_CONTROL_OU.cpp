#include "dispatch/WORK_CONTROL_OU.h"

#include <QTabWidget>

#include "dispatch/ControlWindowPages.h"

TFRM_WORK_CONTROL_O *FRM_WORK_CONTROL_O = nullptr;

TFRM_WORK_CONTROL_O::TFRM_WORK_CONTROL_O(QWidget *parent) : QWidget(parent)
{
    cxPageControl4 = func_BuildControlWindow(this, QStringLiteral("FRM_WORK_CONTROL_O"),
                                             QStringLiteral("배송원관제(주문관제)"), 1541, 745);
    FormCreate();
}

void TFRM_WORK_CONTROL_O::FormCreate()
{
    // Placed at the top left of the screen.
    move(0, 0);
}
