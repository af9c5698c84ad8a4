#include "widgets/TabLeaves.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <QTextDocument>

namespace {

bool isTabKey(const QKeyEvent *key)
{
    return (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && !(key->modifiers() & Qt::AltModifier);
}

bool isBackward(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
}

// Ctrl+Tab and Ctrl+Shift+Tab reach a widget's own key handling (the window
// does not take them as Tab): they go as Tab and Shift+Tab. Plain Tab goes on
// to the widget, which leaves by its own focus step.
class CtrlTabAsTab : public QObject
{
public:
    using QObject::QObject;
    static CtrlTabAsTab *instance()
    {
        static auto *filter = new CtrlTabAsTab(QCoreApplication::instance());
        return filter;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (!isTabKey(key) || !(key->modifiers() & Qt::ControlModifier) || !watched->isWidgetType())
            return false;
        // Taken here, not by a shortcut of the window.
        event->accept();
        if (event->type() == QEvent::KeyPress)
            moveFocusOn(static_cast<QWidget *>(watched), !isBackward(key));
        return true;
    }
};

// Every tab character that came in (typed by a program, pasted, dropped,
// set) becomes a space, in the same undo step.
void spaceTabs(QPlainTextEdit *edit)
{
    QTextDocument *doc = edit->document();
    QTextCursor found = doc->find(QStringLiteral("\t"));
    if (found.isNull())
        return;
    QTextCursor edit_(doc);
    edit_.joinPreviousEditBlock();
    for (; !found.isNull(); found = doc->find(QStringLiteral("\t"), found))
        found.insertText(QStringLiteral(" "));
    edit_.endEditBlock();
}

// A button of the group that takes the focus takes the others out of the Tab
// order (in its own focus handling): they are put back as soon as it is done.
class GroupTabStops : public QObject
{
public:
    explicit GroupTabStops(QButtonGroup *group) : QObject(group), m_group(group) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::FocusIn || m_inside)
            return false;
        {
            const QScopedValueRollback inside(m_inside, true);
            QCoreApplication::sendEvent(watched, event);
        }
        for (QAbstractButton *b : m_group->buttons())
            b->setFocusPolicy(Qt::FocusPolicy(b->focusPolicy() | Qt::TabFocus));
        return true;
    }

private:
    QButtonGroup *m_group;
    bool m_inside = false;
};

} // namespace

void keepTabStops(QButtonGroup *group)
{
    auto *stops = new GroupTabStops(group);
    for (QAbstractButton *b : group->buttons())
        b->installEventFilter(stops);
}

void setTabChain(const QList<QWidget *> &widgets)
{
    for (qsizetype i = 1; i < widgets.size(); ++i)
        QWidget::setTabOrder(widgets.at(i - 1), widgets.at(i));
}

void moveFocusOn(QWidget *widget, bool next)
{
    // A plain Tab on the widget: the focus step every widget takes, from the
    // focus widget to the next control of the window.
    QKeyEvent tab(QEvent::KeyPress, next ? Qt::Key_Tab : Qt::Key_Backtab,
                  next ? Qt::NoModifier : Qt::ShiftModifier);
    QCoreApplication::sendEvent(widget, &tab);
}

void makeTabLeave(QAbstractItemView *view)
{
    view->setTabKeyNavigation(false);
    view->installEventFilter(CtrlTabAsTab::instance());
}

void makeTabLeave(QPlainTextEdit *edit)
{
    edit->setTabChangesFocus(true);
    edit->installEventFilter(CtrlTabAsTab::instance());
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit] { spaceTabs(edit); });
    spaceTabs(edit);
}

QAbstractItemDelegate::EndEditHint tabEditorHint(QAbstractItemDelegate::EndEditHint hint, int &leave)
{
    leave = hint == QAbstractItemDelegate::EditNextItem ? 1 : hint == QAbstractItemDelegate::EditPreviousItem ? -1 : 0;
    return leave ? QAbstractItemDelegate::NoHint : hint;
}
