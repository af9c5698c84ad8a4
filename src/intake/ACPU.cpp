#include "intake/ACPU.h"

#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "intake/ACCEPTU.h"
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
    // The container's own tabs only: a style sheet on the page control would
    // reach every control of the intake windows on its sheets and give each a
    // style sheet style of its own (time and memory for every control).
    cxPageControl1->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: 100px; min-height: 20px; }"));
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

void TFRM_ACP::proc_KeepWindow(QWidget *window, int index)
{
    QWidget *sheet = tabSheet(index);
    if (!window || !sheet)
        return;
    if (window->parentWidget() != sheet)
        window->setParent(sheet, Qt::Widget);
    sheet->layout()->addWidget(window);
}

void TFRM_ACP::proc_PlaceWindow(QWidget *window, int index)
{
    proc_KeepWindow(window, index);
    // Placed to be shown: an intake window kept without its controls gets them now.
    if (auto *intake = qobject_cast<TFRM_ACCEPT *>(window); intake && tabSheet(index))
        intake->proc_Build();
}

TFRM_ACCEPT *TFRM_ACP::frontIntake() const
{
    const QWidget *sheet = cxPageControl1->currentWidget();
    if (!sheet || !cxPageControl1->isTabVisible(cxPageControl1->currentIndex()))
        return nullptr;
    // A sheet also keeps the windows the start-up made, hidden.
    for (auto *intake : sheet->findChildren<TFRM_ACCEPT *>(QString(), Qt::FindDirectChildrenOnly))
        if (!intake->isHidden())
            return intake;
    return nullptr;
}
