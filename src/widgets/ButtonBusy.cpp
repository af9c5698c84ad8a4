#include "widgets/ButtonBusy.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QInputEvent>
#include <QList>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <optional>
#include <qpa/qplatformnativeinterface.h>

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

// The window system's stamp of an input event (of those that carry one).
std::optional<quint32> inputStamp(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::Shortcut:
    case QEvent::InputMethod:
        return std::nullopt;
    default:
        return quint32(static_cast<const QInputEvent *>(event)->timestamp());
    }
}

// The window system's clock now, on the scale of the stamps of its input: on
// X the server's time, read with a round trip (which also makes the server
// send an event, so that the next look at the queue reads it). None where the
// platform has no such clock (offscreen: stamps are the program's own).
std::optional<quint32> windowSystemNow()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return std::nullopt;
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!native || !screen)
        return std::nullopt;
    const auto now = quint32(quintptr(native->nativeResourceForScreen(QByteArrayLiteral("gettimestamp"), screen)));
    if (now == 0)
        return std::nullopt;
    return now;
}

// Stamps are milliseconds that wrap at 32 bits.
bool stampWithin(quint32 stamp, quint32 from, quint32 to)
{
    return quint32(stamp - from) <= quint32(to - from);
}

bool stampAfter(quint32 stamp, quint32 moment)
{
    return qint32(stamp - moment) > 0;
}

// Input made shortly before the first guard began and not yet delivered
// belongs to the action too (a busy machine starts the handler late).
constexpr quint32 kBeforeStartMs = 5000;

// Reads what the window system sent up to now and delivers it. On xcb a round
// trip with the X server comes first, so that every event it made before the
// round trip is read. The wake-up makes the next round look at the window
// system's queue even when nothing new came: input that a request's wait set
// aside waits there, and is otherwise read only when the next event arrives.
// The extra round serves platforms without one and input posted inside the
// program.
void deliverQueuedInput()
{
    QGuiApplication::sync();
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->wakeUp();
    QCoreApplication::processEvents();
}

bool isWindowOf(const QWidget *window, const QObject *receiver)
{
    if (!window)
        return false;
    if (receiver->isWidgetType())
        return static_cast<const QWidget *>(receiver)->window() == window;
    return window->windowHandle() == receiver;
}

// The guarded windows, the windows opened while a guard held, and the one
// application filter that drops what they must not take.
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
        if (m_held.isEmpty()) {
            // A new action: what the one before left to drop is replaced.
            m_actionStart = windowSystemNow();
            m_barrier.reset();
            setFiltering(true);
        }
        Held *held = find(window);
        if (!held) {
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
        // The moment the action ends for this window; what the user did
        // before it is part of the action.
        const std::optional<quint32> end = windowSystemNow();
        // Still held: the clicks made during the action reach the filter, not the window.
        deliverQueuedInput();
        // A guard that started and ended while the queue was delivered may have let go already.
        held = find(window);
        if (!held || held->guards > 0)
            return;
        const QList<QPointer<QWidget>> buttons = held->buttons;
        m_held.removeAt(held - m_held.data());
        if (m_held.isEmpty()) {
            m_opened.clear();
            if (end && m_actionStart)
                m_barrier = Span{*m_actionStart - kBeforeStartMs, *end};
            setFiltering(m_barrier.has_value());
        } else if (Opened *opened = findOpened(window); opened && end) {
            // A window of this action that had an action of its own takes
            // only what comes after it.
            opened->acceptAfter = *end;
        }
        // The controls come up once the handler has returned.
        for (const QPointer<QWidget> &b : buttons) {
            if (QWidget *button = b)
                QTimer::singleShot(0, button, [button] { button->setEnabled(true); });
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Show) {
            if (!m_held.isEmpty() && watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow())
                noteOpened(static_cast<QWidget *>(watched));
            return false;
        }
        if (!isUserInput(type))
            return false;
        const std::optional<quint32> stamp = inputStamp(event);
        if (m_barrier && stamp) {
            if (stampWithin(*stamp, m_barrier->from, m_barrier->to))
                return drop(event);
            // Input made after the action came: anything older has been read.
            if (stampAfter(*stamp, m_barrier->to)) {
                m_barrier.reset();
                if (m_held.isEmpty())
                    setFiltering(false);
            }
        }
        if (m_held.isEmpty() || takes(watched, stamp))
            return false;
        return drop(event);
    }

private:
    struct Held
    {
        const QWidget *key;
        QPointer<QWidget> window;
        int guards;
        QList<QPointer<QWidget>> buttons;
    };
    struct Opened
    {
        QPointer<QWidget> window;
        // Input stamped up to this moment belongs to the action.
        std::optional<quint32> acceptAfter;
    };
    struct Span
    {
        quint32 from;
        quint32 to;
    };

    static bool drop(QEvent *event)
    {
        // Taken as the focus widget's own key, so that no shortcut fires on it either.
        if (event->type() == QEvent::ShortcutOverride)
            event->accept();
        return true;
    }

    void setFiltering(bool on)
    {
        if (on == m_filtering)
            return;
        m_filtering = on;
        if (on)
            qApp->installEventFilter(this);
        else
            qApp->removeEventFilter(this);
    }

    Held *find(const QWidget *key)
    {
        for (Held &h : m_held)
            if (h.key == key)
                return &h;
        return nullptr;
    }

    Opened *findOpened(const QWidget *window)
    {
        for (Opened &o : m_opened)
            if (o.window == window)
                return &o;
        return nullptr;
    }

    void noteOpened(QWidget *window)
    {
        const std::optional<quint32> now = m_actionStart ? windowSystemNow() : std::nullopt;
        if (Opened *opened = findOpened(window)) {
            opened->acceptAfter = now;
            return;
        }
        m_opened.append(Opened{window, now});
    }

    // Whether the receiver may take input while an action runs: a window it
    // opened may, a held one or one that was open before it may not.
    bool takes(const QObject *receiver, std::optional<quint32> stamp) const
    {
        if (!receiver->isWidgetType() && !receiver->isWindowType())
            return true;
        for (const Held &h : m_held)
            if (isWindowOf(h.window, receiver))
                return false;
        for (const Opened &o : m_opened) {
            if (!isWindowOf(o.window, receiver))
                continue;
            return !(stamp && o.acceptAfter && m_actionStart
                     && stampWithin(*stamp, *m_actionStart - kBeforeStartMs, *o.acceptAfter));
        }
        return false;
    }

    QList<Held> m_held;
    QList<Opened> m_opened;
    // The window system's time when the first guard of the action began.
    std::optional<quint32> m_actionStart;
    // After the action: input stamped within this span is dropped wherever it goes.
    std::optional<Span> m_barrier;
    bool m_filtering = false;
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
