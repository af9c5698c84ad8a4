#include "dispatch/WORK_CONTROLU.h"

#include <QTabWidget>
#include <QVBoxLayout>

TFRM_WORK_CONTROL *FRM_WORK_CONTROL = nullptr;

TFRM_WORK_CONTROL::TFRM_WORK_CONTROL(QWidget *parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FRM_WORK_CONTROL"));
    setWindowTitle(QStringLiteral("배송원관제"));
    resize(1180, 702);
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

void TFRM_WORK_CONTROL::FormCreate()
{
    // Placed at the top left of the screen.
    move(0, 0);
}
