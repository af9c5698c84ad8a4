#include "intake/ACPU.h"

#include <QKeyEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "intake/ACCEPTU.h"
#include "main/MainU.h"

TFRM_ACP *FRM_ACP = nullptr;

namespace {

// Ctrl+Tab and Ctrl+Shift+Tab that no control of an intake window took
// (from its goods list or its amounts) turn to the next tab that holds a
// window: Qt's page control steps onto hidden tabs too, showing an empty
// sheet with the keyboard nowhere.
class ShownTabKeys : public QObject
{
public:
    explicit ShownTabKeys(TFRM_ACP *container) : QObject(container), m_container(container)
    {
        container->cxPageControl1->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (!(key->modifiers() & Qt::ControlModifier)
            || (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab))
            return false;
        const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
        QTabWidget *tabs = m_container->cxPageControl1;
        const int count = tabs->count();
        const int from = tabs->currentIndex();
        for (int step = 1; step < count; ++step) {
            const int at = ((from + (back ? -step : step)) % count + count) % count;
            if (!tabs->isTabVisible(at) || !tabs->isTabEnabled(at))
                continue;
            tabs->setCurrentIndex(at);
            if (TFRM_ACCEPT *front = m_container->frontIntake())
                front->proc_Focus_Back();
            break;
        }
        return true;
    }

private:
    TFRM_ACP *m_container;
};

} // namespace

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
    new ShownTabKeys(this);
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
