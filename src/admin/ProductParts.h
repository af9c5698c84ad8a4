#pragma once
// What the product screen's tabs share inside the screen: named labels and
// buttons, and the progress window over a long action.
#include <QLabel>
#include <QPushButton>

#include "foundation/uLanSet.h"
#include "widgets/ProgressWindow.h"

namespace product_parts {

inline QLabel *newLabel(const QString &text, const char *name, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

inline QPushButton *newButton(const QString &text, const char *name, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// The progress window over a long action of the screen: shown with the
// synchronisation caption, closed when the action ends however it ends.
class ProgressShown
{
public:
    explicit ProgressShown(int Increment = 2)
    {
        if (!FRM_PROGRESS) {
            FRM_PROGRESS = new TFRM_PROGRESS;
            m_created = FRM_PROGRESS;
        }
        FRM_PROGRESS->CGB_NAME->setText(gLanText[32]);
        FRM_PROGRESS->setPosition(0);
        FRM_PROGRESS->Increment = Increment;
        FRM_PROGRESS->show();
        FRM_PROGRESS->raise();
    }
    ~ProgressShown()
    {
        if (!FRM_PROGRESS)
            return;
        FRM_PROGRESS->hide();
        if (FRM_PROGRESS == m_created) {
            delete FRM_PROGRESS;
            FRM_PROGRESS = nullptr;
        }
    }
    ProgressShown(const ProgressShown &) = delete;
    ProgressShown &operator=(const ProgressShown &) = delete;
    void step()
    {
        if (FRM_PROGRESS)
            FRM_PROGRESS->proc_Step();
    }

private:
    TFRM_PROGRESS *m_created = nullptr;
};

} // namespace product_parts
