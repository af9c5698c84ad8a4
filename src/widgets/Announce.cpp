#include "widgets/Announce.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace {

const char *const kToldProperty = "announcedShown";

// What a reader hears: Qt's AT-SPI bridge drops QAccessible::Alert, while a
// reader presents an object of the notification role the moment it says it
// shows. One per announcing widget, its child, never painted.
class Announcement : public QWidget
{
    Q_OBJECT

public:
    explicit Announcement(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("announcement"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }
};

QAccessibleInterface *announcementFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("Announcement"))
        if (auto *announcement = qobject_cast<Announcement *>(object))
            return new QAccessibleWidget(announcement, QAccessible::Notification);
    return nullptr;
}

void announce(QWidget *Widget, const QString &Text)
{
    static const bool installed = [] {
        QAccessible::installFactory(announcementFactory);
        return true;
    }();
    Q_UNUSED(installed);
    // No reader, nobody to tell.
    if (!QAccessible::isActive())
        return;
    auto *said = Widget->findChild<Announcement *>(QString(), Qt::FindDirectChildrenOnly);
    if (!said)
        said = new Announcement(Widget);
    said->setAccessibleName(Text);
    // Where a platform's bridge forwards alerts (UI Automation), the widget's own.
    QAccessibleEvent alert(Widget, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
    QAccessibleEvent shown(said, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace

void proc_AnnounceShown(QWidget *Widget, bool Shown, const QString &Text)
{
    if (!Widget)
        return;
    const bool told = Widget->property(kToldProperty).toBool();
    if (Shown == told)
        return;
    Widget->setProperty(kToldProperty, Shown);
    if (Shown)
        announce(Widget, Text);
}

#include "Announce.moc"
