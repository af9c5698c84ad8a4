/*
 * Walks the keyboard focus from control to control with real key presses and then judges the
 * stops. The walk yields a plain list of widgets, which the other two functions turn into texts
 * for a failed check. A null entry stands for a press that left no widget focused.
 */
#include "support/TabWalk.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include "support/AccessCheck.h"

namespace testing_support {

namespace {

// Narrower or lower than this, a control shows nothing a user could make out
// (a panel folded to a line leaves its controls a pixel high).
constexpr int kLeastSide = 4;

} // namespace

TabWalk walkTab(int maxStops, bool forward)
{
    TabWalk walk;
    QWidget *start = QApplication::focusWidget();
    QWidget *at = start;
    for (int i = 0; at && i < maxStops; ++i) {
        QTest::keyClick(at, forward ? Qt::Key_Tab : Qt::Key_Backtab, forward ? Qt::NoModifier : Qt::ShiftModifier);
        QWidget *next = QApplication::focusWidget();
        // This comes before the stop is noted, so a press that moved nothing adds no stop.
        if (next == at) {
            walk.stuck = true;
            break;
        }
        walk.stops << next;
        // A walk that enters a ring of controls without its starting widget never meets this and
        // ends at maxStops. If the focus is lost, the null is noted as the last stop and the loop
        // condition ends the walk.
        if (next == start) {
            walk.roundTrip = true;
            break;
        }
        at = next;
    }
    return walk;
}

QStringList unusableStops(const QList<QWidget *> &stops)
{
    QStringList found;
    for (const QWidget *w : stops) {
        QStringList faults;
        if (!w) {
            found << QStringLiteral("(no focus widget)");
            continue;
        }
        if (!w->isVisible())
            faults << QStringLiteral("hidden");
        if (!w->isEnabled())
            faults << QStringLiteral("disabled");
        // Only a visible widget of enough size is tested for being cut off, since a hidden one has
        // an empty visible region anyway and would be reported twice.
        if (w->width() < kLeastSide || w->height() < kLeastSide)
            faults << QStringLiteral("no size");
        else if (w->isVisible() && w->visibleRegion().isEmpty())
            faults << QStringLiteral("cut off");
        if (w->window() != QApplication::activeWindow())
            faults << QStringLiteral("not in the active window");
        if (!faults.isEmpty())
            found << QStringLiteral("%1 %2x%3: %4")
                         .arg(describeWidget(w))
                         .arg(w->width())
                         .arg(w->height())
                         .arg(faults.join(QStringLiteral(", ")));
    }
    return found;
}

QStringList stopNames(const QList<QWidget *> &stops)
{
    QStringList names;
    for (const QWidget *w : stops)
        names << (!w ? QStringLiteral("-")
                     : w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    return names;
}

} // namespace testing_support
