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
    return qobject_cast<const QAbstractItemView *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
           || qobject_cast<const QComboBox *>(w) || qobject_cast<const QTabBar *>(w);
}

} // namespace

QString describeWidget(const QWidget *w)
{
    QStringList path;
    for (const QWidget *p = w; p; p = p->parentWidget())
        path.prepend(p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className()) : p->objectName());
    return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + path.join(QLatin1Char('/'));
}

namespace {

void walk(QWidget *root, QWidget *w, QStringList &out)
{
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

} // namespace testing_support
