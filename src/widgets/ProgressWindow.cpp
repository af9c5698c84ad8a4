/*
 * Drives one shared progress window through the global FRM_PROGRESS. A ProgressShown object shows
 * and resets it on construction, passes each step() on to the gauge, and hides it on destruction,
 * so an early return or an exception in the long action still takes it down.
 */
#include "widgets/ProgressWindow.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

#include "foundation/uLanSet.h"
#include "widgets/WindowInFront.h"

TFRM_PROGRESS *FRM_PROGRESS = nullptr;

TFRM_PROGRESS::TFRM_PROGRESS(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    // Made once, shown from more than one window: above whichever opened it.
    proc_OpenAboveOpener(this);
    setObjectName(QStringLiteral("FRM_PROGRESS"));
    auto *layout = new QVBoxLayout(this);
    CGB_NAME = new QLabel(QStringLiteral("초기화 진행중"), this);
    CGB_NAME->setObjectName(QStringLiteral("CGB_NAME"));
    CGB_NAME->setAlignment(Qt::AlignCenter);
    ADV_PROGRESS = new QProgressBar(this);
    ADV_PROGRESS->setObjectName(QStringLiteral("ADV_PROGRESS"));
    ADV_PROGRESS->setRange(0, 100);
    ADV_PROGRESS->setValue(0);
    layout->addWidget(CGB_NAME);
    layout->addWidget(ADV_PROGRESS);
    resize(260, 90);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

int TFRM_PROGRESS::position() const
{
    return ADV_PROGRESS->value();
}

void TFRM_PROGRESS::setPosition(int value)
{
    ADV_PROGRESS->setValue(value);
}

// With Increment 9 the gauge runs 0, 9, up to 99, then 100 because 108 is capped; the following
// step counts from 0 and shows 9.
void TFRM_PROGRESS::proc_Step()
{
    int pos = position();
    if (pos >= ADV_PROGRESS->maximum())
        pos = 0;
    // The gauge shows at most its maximum; the next step starts over from 0.
    setPosition(qMin(pos + Increment, ADV_PROGRESS->maximum()));
}

ProgressShown::ProgressShown(int Increment)
{
    if (!FRM_PROGRESS) {
        FRM_PROGRESS = new TFRM_PROGRESS;
        // Stays null when a window already existed, so that only the object that made the window
        // deletes it.
        m_created = FRM_PROGRESS;
    }
    FRM_PROGRESS->CGB_NAME->setText(gLanText[32]);
    FRM_PROGRESS->setPosition(0);
    FRM_PROGRESS->Increment = Increment;
    FRM_PROGRESS->show();
    FRM_PROGRESS->raise();
}

ProgressShown::~ProgressShown()
{
    if (!FRM_PROGRESS)
        return;
    FRM_PROGRESS->hide();
    if (FRM_PROGRESS == m_created) {
        delete FRM_PROGRESS;
        FRM_PROGRESS = nullptr;
    }
}

void ProgressShown::step()
{
    // The global is tested at each step, so a window freed in the meantime makes this do nothing.
    if (FRM_PROGRESS)
        FRM_PROGRESS->proc_Step();
}
