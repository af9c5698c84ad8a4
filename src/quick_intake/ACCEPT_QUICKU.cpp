#include "quick_intake/ACCEPT_QUICKU.h"

#include <QCloseEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "intake/ACCEPTU.h"

TFRM_ACCEPT_QUICK::TFRM_ACCEPT_QUICK(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRM_ACCEPT_QUICK"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("간편접수"), this));
}

void TFRM_ACCEPT_QUICK::proc_Close_Tab()
{
    ::proc_Close_Tab(this, Tag, GI_ORD);
}

void TFRM_ACCEPT_QUICK::closeEvent(QCloseEvent *event)
{
    proc_Close_Tab();
    event->accept();
}
