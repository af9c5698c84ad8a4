/*
 * Draws a ring of dots and turns it one step per timer tick. pulse() grants a round of steps, the
 * timer's handler uses them up and stops the timer, and paintEvent derives the dots' colours from
 * the current frame and the on state. Hiding the ring ends its turn, and showing it again does not
 * resume it; that takes a new pulse().
 */
#include "widgets/ActivityIndicator.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QtMath>

namespace {
constexpr int kDots = 8;
// Ten frames a second at most: each frame recomposites the whole window.
constexpr int kStepMs = 100;
} // namespace

ActivityIndicator::ActivityIndicator(QWidget *parent)
    : QWidget(parent)
    , m_timer(new QTimer(this))
{
    setFixedSize(sizeHint());
    m_timer->setInterval(kStepMs);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_frame = (m_frame + 1) % kDots;
        update();
        if (--m_stepsLeft <= 0)
            stopTurning();
    });
}

void ActivityIndicator::setAnimating(bool on)
{
    if (on == m_on)
        return;
    m_on = on;
    if (!on)
        stopTurning();
    update();
}

void ActivityIndicator::pulse()
{
    if (!m_on || !isVisible())
        return;
    // Refills the count without resetting the frame, so a pulse in mid-turn runs eight more steps
    // from where the ring stands.
    m_stepsLeft = kDots;
    if (!m_timer->isActive())
        m_timer->start();
}

bool ActivityIndicator::isTurning() const
{
    return m_timer->isActive();
}

void ActivityIndicator::stopTurning()
{
    m_timer->stop();
    m_stepsLeft = 0;
}

void ActivityIndicator::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QPointF centre = QRectF(rect()).center();
    const qreal radius = qMin(width(), height()) / 2.0 - 3.0;
    for (int i = 0; i < kDots; ++i) {
        // The quarter turn taken off puts dot 0 at the top; y grows downwards, so rising i runs
        // clockwise.
        const qreal angle = 2 * M_PI * i / kDots - M_PI / 2;
        // The dot at the current frame is darkest; the trail fades behind it.
        const int age = (m_frame - i + kDots) % kDots;
        QColor c = m_on ? palette().color(QPalette::Highlight) : palette().color(QPalette::Mid);
        // When on, age 0 is opaque and age 7 has alpha 1.0 - 0.8 * 7 / 8 = 0.3. At frame 2, dot 7
        // has age (2 - 7 + 8) % 8 = 3 and so alpha 0.7.
        c.setAlphaF(m_on ? 1.0 - 0.8 * age / kDots : 0.6);
        p.setBrush(c);
        p.drawEllipse(centre + QPointF(qCos(angle), qSin(angle)) * radius, 2.0, 2.0);
    }
}

void ActivityIndicator::hideEvent(QHideEvent *event)
{
    // Nobody sees a hidden ring turn.
    stopTurning();
    QWidget::hideEvent(event);
}

void ActivityIndicator::mouseDoubleClickEvent(QMouseEvent *event)
{
    emit doubleClicked();
    event->accept();
}
