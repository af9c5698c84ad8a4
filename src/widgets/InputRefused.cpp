#include "widgets/InputRefused.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

#include "widgets/Announce.h"

namespace {

const QString kTipName = QStringLiteral("inputRefusedTip");
// Long enough to be read after the next keys, which the tip does not hide.
constexpr int kShownMs = 5000;

} // namespace

QLabel *func_InputRefusedTip(const QWidget *Field)
{
    return Field ? Field->findChild<QLabel *>(kTipName, Qt::FindDirectChildrenOnly) : nullptr;
}

void proc_ShowInputRefused(QWidget *Field, const QString &Text)
{
    if (!Field)
        return;
    QLabel *tip = func_InputRefusedTip(Field);
    if (!tip) {
        // Not QToolTip: it hides at the next key, the release of the very key
        // that was refused included.
        tip = new QLabel(Field, Qt::ToolTip | Qt::FramelessWindowHint);
        tip->setObjectName(kTipName);
        tip->setAttribute(Qt::WA_ShowWithoutActivating);
        tip->setForegroundRole(QPalette::ToolTipText);
        tip->setBackgroundRole(QPalette::ToolTipBase);
        tip->setAutoFillBackground(true);
        tip->setFrameStyle(QFrame::Box | QFrame::Plain);
        tip->setMargin(3);
        auto *timer = new QTimer(tip);
        timer->setObjectName(QStringLiteral("hideTimer"));
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, tip, &QWidget::hide);
    }
    // A new refusal is told again; the same one repeated while its tip is up is not.
    if (tip->isHidden() || tip->text() != Text)
        proc_AnnounceShown(tip, false);
    tip->setText(Text);
    tip->setAccessibleName(Text);
    tip->adjustSize();
    // Under the field, kept on its screen.
    QPoint at = Field->mapToGlobal(QPoint(0, Field->height()));
    if (QScreen *screen = Field->screen()) {
        const QRect area = screen->availableGeometry();
        if (at.y() + tip->height() > area.bottom())
            at.setY(Field->mapToGlobal(QPoint(0, 0)).y() - tip->height());
        at.setX(qBound(area.left(), at.x(), qMax(area.left(), area.right() - tip->width())));
    }
    tip->move(at);
    tip->show();
    tip->raise();
    proc_AnnounceShown(tip, true, Text);
    if (auto *timer = tip->findChild<QTimer *>(QStringLiteral("hideTimer")))
        timer->start(kShownMs);
}
