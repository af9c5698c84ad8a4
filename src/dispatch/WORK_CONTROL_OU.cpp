#include "dispatch/WORK_CONTROL_OU.h"

#include <QTabWidget>
#include <QVBoxLayout>

TFRM_WORK_CONTROL_O *FRM_WORK_CONTROL_O = nullptr;

TFRM_WORK_CONTROL_O::TFRM_WORK_CONTROL_O(QWidget *parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FRM_WORK_CONTROL_O"));
    setWindowTitle(QStringLiteral("배송원관제(주문관제)"));
    resize(1541, 745);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    cxPageControl4 = new QTabWidget(this);
    cxPageControl4->setObjectName(QStringLiteral("cxPageControl4"));
    auto *page = new QWidget(cxPageControl4);
    page->setObjectName(QStringLiteral("cxTabSheet1"));
    cxPageControl4->addTab(page, QStringLiteral("   관제   "));
    layout->addWidget(cxPageControl4);
    FormCreate();
}

void TFRM_WORK_CONTROL_O::FormCreate()
{
    // Placed at the top left of the screen.
    move(0, 0);
}
