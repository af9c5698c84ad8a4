#pragma once
// What a screen reader or UI automation tool needs of every screen: each
// visible input, grid, button and picture indicator carries an accessible name;
// and what the program tells a reader as it goes.
#include <QAccessible>
#include <QList>
#include <QPointer>
#include <QStringList>

class QWidget;

namespace testing_support {

// The visible controls under root (root included) that a reader would find
// without a name: line edits, spin and date edits, combos, check boxes, radio
// and other buttons, grids and lists, and labels that show only a picture
// (unless marked decorative). Each entry names the widget's class, object name
// and its parents' object names. Parts that a control draws for itself (a
// grid's headers, a combo's list, a tab bar's arrows) are not looked at.
QStringList unnamedControls(QWidget *root);

// A widget as the checks name it: its class, then its parents' object names
// (class names where a parent has none) down to it.
QString describeWidget(const QWidget *w);

// What a screen reader is told while this lives: Qt's notices to readers
// (QAccessible::updateAccessibility), with accessibility switched on as when
// a reader runs, on any platform (offscreen too), so that the program and Qt
// send them. The notice handler and the switch as they were come back when
// it goes. One at a time. Keep false: the notices are sent and let go
// unread (a benchmark's reader, whose reading is not measured).
class ReaderNotices
{
public:
    explicit ReaderNotices(bool keep = true);
    ~ReaderNotices();
    ReaderNotices(const ReaderNotices &) = delete;
    ReaderNotices &operator=(const ReaderNotices &) = delete;

    // A notice, read as it was given: the object it is about (a widget), and
    // the interface it names (the object's own or one of its children, a
    // grid's cell), with that one's name and, for a table's cell, its row and
    // column then.
    struct Notice
    {
        QAccessible::Event type = QAccessible::InvalidEvent;
        QPointer<QObject> object;
        QAccessible::Id id = 0;
        QString name;
        int row = -1;
        int column = -1;
        // The object was a widget the user could see then (shown, its window too).
        bool shown = false;
        // The widget as describeWidget names it then; empty for other objects.
        QString widget;
    };
    // The notices of a kind given since the start (or the last clear), about
    // object (any object when null).
    QList<Notice> of(QAccessible::Event type, const QObject *object = nullptr) const;
    // The focus notices given about a widget nobody could see (hidden, or in
    // a window not shown), each as "<widget> \"<name told>\"".
    QStringList hiddenFocus() const;
    void clear() { m_notices.clear(); }

private:
    static void record(QAccessibleEvent *event);
    QList<Notice> m_notices;
    bool m_keep = true;
    QAccessible::UpdateHandler m_handlerBefore = nullptr;
    bool m_activeBefore = false;
};

} // namespace testing_support
