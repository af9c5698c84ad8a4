#include "intake/ACPU.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "main/MainU.h"

TFRM_ACP *FRM_ACP = nullptr;

TFRM_ACP::TFRM_ACP(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRM_ACP"));
    setWindowTitle(QStringLiteral("접수"));
    setMinimumWidth(600);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    cxPageControl1 = new QTabWidget(this);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    layout->addWidget(cxPageControl1);
    cxPageControl1->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: 100px; min-height: 20px; }"));
    QWidget **sheets[] = {&cxTabSheet1, &cxTabSheet2, &cxTabSheet3, &cxTabSheet4, &cxTabSheet5, &cxTabSheet6};
    for (int i = 0; i < 6; ++i) {
        auto *sheet = new QWidget;
        sheet->setObjectName(QStringLiteral("cxTabSheet%1").arg(i + 1));
        auto *sheetLayout = new QVBoxLayout(sheet);
        sheetLayout->setContentsMargins(0, 0, 0, 0);
        *sheets[i] = sheet;
        cxPageControl1->addTab(sheet, i == kModifyTab ? QStringLiteral("수정") : QStringLiteral("접수%1").arg(i + 1));
        // A tab shows only while an intake window is placed on it.
        cxPageControl1->setTabVisible(i, false);
    }
    FormCreate();
}

void TFRM_ACP::FormCreate()
{
    if (FRM_MAIN)
        FRM_MAIN->proc_DockForm(this);
}

QWidget *TFRM_ACP::tabSheet(int index) const
{
    return index >= 0 && index < cxPageControl1->count() ? cxPageControl1->widget(index) : nullptr;
}

void TFRM_ACP::proc_PlaceWindow(QWidget *window, int index)
{
    QWidget *sheet = tabSheet(index);
    if (!window || !sheet)
        return;
    window->setParent(sheet, Qt::Widget);
    sheet->layout()->addWidget(window);
}
