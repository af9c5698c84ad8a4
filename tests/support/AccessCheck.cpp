/*
 * Finds out what a screen reader would learn from the program's widgets. A recursive walk from a
 * root widget asks the accessible interface of each visible control for its name and lists the
 * controls whose name is blank. ReaderNotices works apart from that walk: for its lifetime it
 * replaces Qt's global update handler and reads each notice's details as it arrives, and its
 * queries filter the stored list afterwards. Both describe a widget by the same class-and-path
 * text.
 */
#include "support/AccessCheck.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>
#include <QWidget>

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include "widgets/AccessName.h"

namespace testing_support {

namespace {

// A control a reader stops at: it must have a name.
bool needsName(const QWidget *w)
{
    if (qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
        || qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractButton *>(w)
        || qobject_cast<const QAbstractItemView *>(w) || qobject_cast<const QTextEdit *>(w)
        || qobject_cast<const QPlainTextEdit *>(w))
        return true;
    // A picture without text is an indicator, unless it only decorates.
    if (const auto *label = qobject_cast<const QLabel *>(w))
        return label->text().trimmed().isEmpty() && !label->pixmap().isNull() && !func_IsDecorative(w);
    return false;
}

// The parts a control draws for itself and names itself (or that a reader
// reaches through the control): nothing below them is looked at.
bool ownsItsParts(const QWidget *w)
{
    // Without this stop the walk would go on to report, for example, the line edit inside a spin
    // box as a control of its own.
    return qobject_cast<const QAbstractItemView *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
           || qobject_cast<const QComboBox *>(w) || qobject_cast<const QTabBar *>(w);
}

} // namespace

QString describeWidget(const QWidget *w)
{
    QStringList path;
    // Parents are prepended, so the outermost comes first and w itself last: a QLineEdit edName in
    // a form FRM gives "QLineEdit FRM/edName".
    for (const QWidget *p = w; p; p = p->parentWidget())
        path.prepend(p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className()) : p->objectName());
    return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + path.join(QLatin1Char('/'));
}

namespace {

void walk(QWidget *root, QWidget *w, QStringList &out)
{
    // Visibility is judged relative to root, so a screen that is not shown can be checked too. A
    // child window or a hidden widget is left out with everything below it.
    if (w != root && (w->isWindow() || !w->isVisibleTo(root)))
        return;
    if (needsName(w)) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        if (!iface || iface->text(QAccessible::Name).trimmed().isEmpty())
            out << describeWidget(w);
    }
    if (ownsItsParts(w))
        return;
    for (QObject *child : w->children())
        if (auto *cw = qobject_cast<QWidget *>(child))
            walk(root, cw, out);
}

} // namespace

QStringList unnamedControls(QWidget *root)
{
    QStringList out;
    if (root)
        walk(root, root, out);
    return out;
}

namespace {
// The update handler is a plain function pointer with no context argument, so record() finds its
// instance here.
ReaderNotices *gListening = nullptr;

QPlatformAccessibility *platformAccessibility()
{
    QPlatformIntegration *integration = QGuiApplicationPrivate::platformIntegration();
    return integration ? integration->accessibility() : nullptr;
}
} // namespace

ReaderNotices::ReaderNotices(bool keep) : m_keep(keep)
{
    Q_ASSERT(!gListening);
    gListening = this;
    m_handlerBefore = QAccessible::installUpdateHandler(&ReaderNotices::record);
    if (QPlatformAccessibility *platform = platformAccessibility()) {
        m_activeBefore = platform->isActive();
        platform->setActive(true);
    }
}

ReaderNotices::~ReaderNotices()
{
    if (QPlatformAccessibility *platform = platformAccessibility())
        platform->setActive(m_activeBefore);
    QAccessible::installUpdateHandler(m_handlerBefore);
    gListening = nullptr;
}

void ReaderNotices::record(QAccessibleEvent *event)
{
    // With keep false the handler stays installed but returns before it looks up any interface or
    // name.
    if (!gListening || !gListening->m_keep)
        return;
    Notice n;
    n.type = event->type();
    // A QPointer turns null once the object is destroyed, and of() then no longer matches it; the
    // texts below outlast the object.
    n.object = event->object();
    // An object going away is not asked about.
    QAccessibleInterface *iface = n.type == QAccessible::ObjectDestroyed ? nullptr : event->accessibleInterface();
    if (iface) {
        n.id = QAccessible::uniqueId(iface);
        n.name = iface->text(QAccessible::Name);
        if (const QAccessibleTableCellInterface *cell = iface->tableCellInterface()) {
            n.row = cell->rowIndex();
            n.column = cell->columnIndex();
        }
    }
    if (auto *w = qobject_cast<QWidget *>(event->object())) {
        n.shown = w->isVisible();
        n.widget = describeWidget(w);
    }
    gListening->m_notices << n;
}

QStringList ReaderNotices::hiddenFocus() const
{
    QStringList out;
    // shown stays false for an object that is not a widget, so focus told about one is listed as
    // well.
    for (const Notice &n : m_notices)
        if (n.type == QAccessible::Focus && !n.shown)
            out << QStringLiteral("%1 \"%2\"").arg(n.widget.isEmpty() ? QStringLiteral("(not a widget)") : n.widget, n.name);
    return out;
}

QList<ReaderNotices::Notice> ReaderNotices::of(QAccessible::Event type, const QObject *object) const
{
    QList<Notice> out;
    for (const Notice &n : m_notices)
        if (n.type == type && (!object || n.object == object))
            out << n;
    return out;
}

} // namespace testing_support
