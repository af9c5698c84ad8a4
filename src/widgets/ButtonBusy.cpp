#include "widgets/ButtonBusy.h"

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
        return true;
    default:
        return false;
    }
}

// Reads what the window system sent up to now and delivers it. On xcb a round
// trip with the X server comes first, so that every event it made before the
// round trip is read. The extra round serves platforms without one and input
// posted inside the program.
void deliverQueuedInput()
{
    QGuiApplication::sync();
    QCoreApplication::processEvents();
}

// The windows held by guards, and the one application filter that drops their input.
class InputHold : public QObject
{
public:
    static InputHold &instance()
    {
        static InputHold hold;
        return hold;
    }

    void hold(QWidget *window)
    {
        Held *held = find(window);
        if (!held) {
            if (m_held.isEmpty())
                qApp->installEventFilter(this);
            m_held.append(Held{window, window, 0, {}});
            held = &m_held.last();
        }
        ++held->guards;
    }

    void release(const QWidget *window, QWidget *button)
    {
        Held *held = find(window);
        if (!held)
            return;
        held->buttons.append(button);
        if (--held->guards > 0)
            return;
        // Still held: the clicks made during the request reach the filter, not the window.
        deliverQueuedInput();
        // A guard that started and ended while the queue was delivered may have let go already.
        held = find(window);
        if (!held || held->guards > 0)
            return;
        const QList<QPointer<QWidget>> buttons = held->buttons;
        m_held.removeAt(held - m_held.data());
        if (m_held.isEmpty())
            qApp->removeEventFilter(this);
        // The window takes input now; the controls come up once the handler has returned.
        for (const QPointer<QWidget> &b : buttons) {
            if (QWidget *button = b)
                QTimer::singleShot(0, button, [button] { button->setEnabled(true); });
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!isUserInput(event->type()) || !isHeld(watched))
            return false;
        // Taken as the focus widget's own key, so that no shortcut fires on it either.
        if (event->type() == QEvent::ShortcutOverride)
            event->accept();
        return true;
    }

private:
    struct Held
    {
        const QWidget *key;
        QPointer<QWidget> window;
        int guards;
        QList<QPointer<QWidget>> buttons;
    };

    Held *find(const QWidget *key)
    {
        for (Held &h : m_held)
            if (h.key == key)
                return &h;
        return nullptr;
    }

    // Input reaches a window first (from the window system) and then its widgets.
    bool isHeld(QObject *receiver) const
    {
        const bool isWidget = receiver->isWidgetType();
        if (!isWidget && !receiver->isWindowType())
            return false;
        const QWidget *top = isWidget ? static_cast<QWidget *>(receiver)->window() : nullptr;
        for (const Held &h : m_held) {
            if (!h.window)
                continue;
            if (isWidget ? h.window == top : h.window->windowHandle() == receiver)
                return true;
        }
        return false;
    }

    QList<Held> m_held;
};

} // namespace

ButtonBusy::ButtonBusy(QWidget *button) : m_button(button)
{
    if (!m_button)
        return;
    m_button->setEnabled(false);
    m_window = m_button->window();
    InputHold::instance().hold(m_button->window());
}

ButtonBusy::~ButtonBusy()
{
    if (m_window)
        InputHold::instance().release(m_window, m_button);
}
