#include "widgets/OpenMenusAccess.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QApplication>
#include <QEvent>
#include <QList>
#include <QMenu>
#include <QPointer>

namespace {

// The top-level menus on screen, in the order they opened, so that a child's
// index stays the same between a reader's calls.
class OpenMenus : public QObject
{
public:
    QList<QPointer<QMenu>> shown;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::Hide)
            return false;
        auto *menu = qobject_cast<QMenu *>(watched);
        if (!menu || !menu->isWindow())
            return false;
        shown.removeAll(nullptr);
        const bool wasShown = shown.removeAll(menu) > 0;
        if (type == QEvent::Show)
            shown.append(menu);
        // Qt's bridge turns these into the tree's "children changed" on the
        // application; it says nothing when a popup's window opens or closes.
        if (QAccessible::isActive() && (type == QEvent::Show || wasShown) && openedFromOutsideAMenu(menu)) {
            QAccessibleEvent changed(menu, type == QEvent::Show ? QAccessible::ObjectCreated
                                                                : QAccessible::ObjectDestroyed);
            QAccessible::updateAccessibility(&changed);
        }
        return false;
    }

public:
    // A submenu is reached through the item of the menu that opened it; only
    // a menu whose parent in the tree is the application is its child.
    static bool openedFromOutsideAMenu(QMenu *menu)
    {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(menu);
        QAccessibleInterface *parent = iface ? iface->parent() : nullptr;
        return parent && parent->role() == QAccessible::Application;
    }
    QList<QMenu *> children() const
    {
        QList<QMenu *> out;
        for (const QPointer<QMenu> &menu : shown)
            if (menu && menu->isVisible() && openedFromOutsideAMenu(menu))
                out << menu;
        return out;
    }
};

// Cleared with the application, which owns it.
QPointer<OpenMenus> gOpenMenus;

// Qt's own windows first, then the open menus.
class ApplicationWithMenus : public QAccessibleApplication
{
    static QList<QMenu *> openMenus() { return gOpenMenus ? gOpenMenus->children() : QList<QMenu *>(); }

public:
    int childCount() const override
    {
        return QAccessibleApplication::childCount() + int(openMenus().size());
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const int window = QAccessibleApplication::indexOfChild(child);
        if (window >= 0 || !child)
            return window;
        const int menu = int(openMenus().indexOf(qobject_cast<QMenu *>(child->object())));
        return menu < 0 ? -1 : QAccessibleApplication::childCount() + menu;
    }
    QAccessibleInterface *child(int index) const override
    {
        const int windows = QAccessibleApplication::childCount();
        if (index < windows)
            return QAccessibleApplication::child(index);
        const QList<QMenu *> menus = openMenus();
        return index - windows < menus.size() ? QAccessible::queryAccessibleInterface(menus.at(index - windows))
                                              : nullptr;
    }
};

QAccessibleInterface *applicationFactory(const QString &className, QObject *object)
{
    if (gOpenMenus && object == qApp && className == QLatin1String("QApplication"))
        return new ApplicationWithMenus;
    return nullptr;
}

} // namespace

void installOpenMenusAccess()
{
    if (gOpenMenus || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    gOpenMenus = new OpenMenus;
    gOpenMenus->setParent(qApp);
    qApp->installEventFilter(gOpenMenus);
    QAccessible::installFactory(applicationFactory);
}
