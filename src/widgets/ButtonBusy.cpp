#include "widgets/ButtonBusy.h"

#include "widgets/InputHoldState.h"

#include "foundation/SetAsideInput.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QEvent>
#include <QHash>
#include <QInputEvent>
#include <QList>
#include <QMenu>
#include <QMouseEvent>
#include <QRect>
#include <QScreen>
#include <QSet>
#include <QStyleHints>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <optional>
#include <cstdlib>
#include <utility>
#include <qpa/qplatformnativeinterface.h>
#include <xcb/xcb.h>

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

// The X server's clock now, read on a connection of its own. Qt reads its
// clock from the notice of a property change on the root window and deletes
// the property again; the notice of the deletion waits in its queue until the
// event loop reads it, and a reading before that takes that older notice.
// Readings on both sides of a request that lets no event through fall
// behind so (seen: a request's end read as its start). Here the only events
// are those of our own window, one for each reading. None off X or without
// a server.
class ServerClock
{
public:
    static ServerClock &instance()
    {
        static ServerClock clock;
        return clock;
    }
    ~ServerClock()
    {
        if (m_connection)
            xcb_disconnect(m_connection);
    }
    ServerClock(const ServerClock &) = delete;
    ServerClock &operator=(const ServerClock &) = delete;

    std::optional<quint32> now()
    {
        if (!connected())
            return std::nullopt;
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0,
                            nullptr);
        xcb_flush(m_connection);
        while (xcb_generic_event_t *event = xcb_wait_for_event(m_connection)) {
            std::optional<quint32> stamp;
            if ((event->response_type & ~0x80) == XCB_PROPERTY_NOTIFY) {
                const auto *notice = reinterpret_cast<const xcb_property_notify_event_t *>(event);
                if (notice->window == m_window)
                    stamp = notice->time;
            }
            std::free(event);
            if (stamp)
                return stamp;
        }
        return std::nullopt;
    }

private:
    ServerClock() = default;

    bool connected()
    {
        if (m_tried)
            return m_connection && !xcb_connection_has_error(m_connection);
        m_tried = true;
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return false;
        int screenNumber = 0;
        m_connection = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(m_connection)) {
            xcb_disconnect(m_connection);
            m_connection = nullptr;
            return false;
        }
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
        for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
            xcb_screen_next(&screens);
        if (screens.rem <= 0) {
            xcb_disconnect(std::exchange(m_connection, nullptr));
            return false;
        }
        m_window = xcb_generate_id(m_connection);
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screens.data->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_connection);
        return true;
    }

    bool m_tried = false;
    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_window = 0;
};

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

// How far back a press still to come may have been made: longer than any
// request's wait that sets input aside.
constexpr quint32 kSetAsideMs = 60000;

bool isPress(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        return true;
    default:
        return false;
    }
}

// The program's own clock in milliseconds, steady.
qint64 programMs()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

// Whether a press presses the control it reaches: a button of the mouse,
// a touch, or a key that presses a button or a grid's row (Space, Return,
// Enter); another key (Tab, Escape, a letter) does something else there.
bool pressesItsControl(const QEvent *event)
{
    if (!isPress(event->type()))
        return false;
    if (event->type() != QEvent::KeyPress)
        return true;
    switch (static_cast<const QKeyEvent *>(event)->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Select:
        return true;
    default:
        return false;
    }
}

// Whether the event is a press of a mouse button within the place (global).
bool clickAt(const QEvent *event, const QRect &place)
{
    if (place.isEmpty()
        || (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick))
        return false;
    return place.contains(static_cast<const QMouseEvent *>(event)->globalPosition().toPoint());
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

    // The control goes off; it comes up when the last guard of it has ended.
    // Qt hands the keyboard of a control turned off to the next control,
    // where a second press of the same key does something else (the search's
    // space bar exporting): it waits on the window itself instead, on no
    // control (the window being activated again after a box or the progress
    // window keeps it there), and goes back to the control when it comes up.
    void busy(QWidget *control)
    {
        if (!m_watched.contains(control)) {
            m_watched.insert(control);
            connect(control, &QObject::destroyed, this, [this, control] {
                m_watched.remove(control);
                m_busy.remove(control);
                m_focusBack.remove(control);
            });
        }
        ++m_busy[control];
        if (control->isEnabled()) {
            QWidget *focus = control->window()->focusWidget();
            if (focus && (focus == control || control->isAncestorOf(focus))) {
                m_focusBack.insert(control, focus);
                control->window()->setFocus(Qt::OtherFocusReason);
            }
        }
        control->setEnabled(false);
    }

    void free(const QWidget *control)
    {
        const auto it = m_busy.find(control);
        if (it != m_busy.end() && --*it <= 0)
            m_busy.erase(it);
    }

    bool isBusy(const QWidget *control) const { return m_busy.contains(control); }

    // The control up again (no guard holds it): the keyboard it had comes
    // back unless the action gave it to something else. Still waiting on the
    // window when the action hid the control, it goes on to the window's
    // first control.
    void comeUp(QWidget *control)
    {
        control->setEnabled(true);
        const QPointer<QWidget> back = m_focusBack.take(control);
        if (!back)
            return;
        QWidget *window = back->window();
        if (window->focusWidget() != window)
            return;
        giveKeyboardBack(window, back);
    }

    void hold(QWidget *window)
    {
        if (m_held.isEmpty()) {
            // A new action: what the one before left to drop is replaced.
            m_actionStart = windowSystemNow();
            m_barrier.reset();
            setFiltering(true);
            set_aside_input::userActionBegins();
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
        set_aside_input::deliverQueuedInput();
        // A guard that started and ended while the queue was delivered may have let go already.
        held = find(window);
        if (!held || held->guards > 0)
            return;
        const QList<QPointer<QWidget>> buttons = held->buttons;
        m_held.removeAt(held - m_held.data());
        if (m_held.isEmpty()) {
            set_aside_input::userActionEnds();
            m_opened.clear();
            if (end && m_actionStart)
                m_barrier = Span{*m_actionStart - kBeforeStartMs, *end};
            updateFiltering();
        } else if (Opened *opened = findOpened(window); opened && end) {
            // A window of this action that had an action of its own takes
            // only what comes after it.
            opened->acceptAfter = *end;
        }
        for (const QPointer<QWidget> &b : buttons)
            enableLater(b);
    }

    // The end of an action the program began by itself: no window was held,
    // nothing was read ahead. On X, what the user aimed at the control while
    // it was off is dropped when it arrives; whatever went elsewhere is theirs.
    void endProgramAction(QWidget *control, std::optional<quint32> offSince)
    {
        if (!control || isBusy(control))
            return;
        const std::optional<quint32> end = offSince ? ServerClock::instance().now() : std::nullopt;
        if (end)
            keep(OffSpan{control, Span{*offSince, *end}, SpanKind::Off, programMs()});
        // What the user typed meanwhile, which the request's waits set aside,
        // the request layer has read once the program is back in its loop.
        enableLater(control);
    }

    // The program changed what the control does: on X, a press made at it
    // before now that is still to come is dropped when it arrives. The
    // release of a press it took before still reaches it.
    // A control changed again before the last change's presses were read
    // keeps one span, from the earliest to the latest change.
    void changedUnder(QWidget *control)
    {
        const std::optional<quint32> now = control ? ServerClock::instance().now() : std::nullopt;
        if (!now)
            return;
        for (OffSpan &off : m_offSpans)
            if (off.kind == SpanKind::Moved && off.control == control) {
                off.span.to = *now;
                off.dueMs = programMs();
                return;
            }
        keep(OffSpan{control, Span{*now - kSetAsideMs, *now}, SpanKind::Moved, programMs()});
    }

    // The user's action on the control began at the window system's time
    // since: a second press of it within the platform's double-click interval
    // is part of the same press, dropped however soon the action ended. So is
    // a second click at the place pressed on the screen (place), on whatever
    // came there meanwhile: the action may have closed its tab and shown the
    // next one's same button there, or hidden its window or menu over another.
    // Without a control (a menu item was chosen) only such clicks are dropped.
    // The control's earlier such span is replaced.
    void pressedOnce(QWidget *control, const QRect &place, quint32 since)
    {
        const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        if ((!control && place.isEmpty()) || interval <= 0)
            return;
        if (control)
            m_offSpans.removeIf(
                [control](const OffSpan &off) { return off.kind == SpanKind::Repeat && off.control == control; });
        keep(OffSpan{control, Span{since, since + quint32(interval)}, SpanKind::Repeat, programMs() + interval, place});
    }

    int spansKept() const { return int(m_offSpans.size()); }
    bool filtering() const { return m_filtering; }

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
        // The menu asked for by a press (the right button's, the menu key's)
        // goes the way of that press.
        if (type == QEvent::ContextMenu && static_cast<QContextMenuEvent *>(event)->reason() != QContextMenuEvent::Other
            && std::exchange(m_pressDropped, false))
            return drop(event);
        const bool dropped = dropsInput(watched, event);
        if (isPress(type))
            m_pressDropped = dropped;
        return dropped ? drop(event) : false;
    }

private:
    bool dropsInput(QObject *watched, QEvent *event)
    {
        const QEvent::Type type = event->type();
        const std::optional<quint32> stamp = inputStamp(event);
        if (stamp && !m_offSpans.isEmpty() && aimedWhileOff(watched, event, *stamp))
            return true;
        if (m_barrier && stamp) {
            if (stampWithin(*stamp, m_barrier->from, m_barrier->to))
                return true;
            // Input made after the action came: anything older has been read.
            if (stampAfter(*stamp, m_barrier->to)) {
                m_barrier.reset();
                updateFiltering();
            }
        }
        return !m_held.isEmpty() && !takes(watched, stamp);
    }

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
    enum class SpanKind {
        // The control was off: whatever was aimed at it is dropped.
        Off,
        // The control changed under the user's presses: only presses are
        // dropped (the release of one it took before still reaches it).
        Moved,
        // The double-click interval after a press that began an action: only
        // what presses the control again (not a Tab or an Escape made there).
        Repeat,
    };
    struct OffSpan
    {
        QPointer<QWidget> control;
        // Input stamped within it was made while the control was off.
        Span span;
        SpanKind kind;
        // The program's clock (programMs) once the window system's has passed span.to.
        qint64 dueMs;
        // Repeat: where the user pressed on the screen (global) when the
        // action began, the control's place or the chosen menu item's.
        QRect place;
    };
    // A span of a control that is gone has had all its input read; a Repeat
    // span still stands for the control's place until it is due.
    static bool controlGone(const OffSpan &off) { return !off.control && off.kind != SpanKind::Repeat; }

    static bool drop(QEvent *event)
    {
        // Taken as the focus widget's own key, so that no shortcut fires on it either.
        if (event->type() == QEvent::ShortcutOverride)
            event->accept();
        return true;
    }

    // The controls come up once the handler has returned, unless another
    // guard has taken them meanwhile (that one brings them up).
    static void enableLater(QWidget *control)
    {
        if (!control)
            return;
        QTimer::singleShot(0, control, [control] {
            if (!instance().isBusy(control))
                instance().comeUp(control);
        });
    }

    // Whether the input goes to a control of the program's own action and
    // was made while that control was off. A span whose control is gone, or
    // which input made after it has passed, has had all its input read.
    bool aimedWhileOff(const QObject *receiver, const QEvent *event, quint32 stamp)
    {
        const QEvent::Type type = event->type();
        const QWidget *widget = receiver->isWidgetType() ? static_cast<const QWidget *>(receiver) : nullptr;
        bool aimed = false;
        for (qsizetype i = m_offSpans.size() - 1; i >= 0; --i) {
            const OffSpan &off = m_offSpans.at(i);
            if (controlGone(off) || stampAfter(stamp, off.span.to)) {
                m_offSpans.removeAt(i);
                continue;
            }
            const bool drops = off.kind == SpanKind::Off     ? true
                               : off.kind == SpanKind::Moved ? isPress(type)
                                                             : pressesItsControl(event);
            if (!drops || !stampWithin(stamp, off.span.from, off.span.to))
                continue;
            if (widget && off.control && (widget == off.control || off.control->isAncestorOf(widget)))
                aimed = true;
            else if (off.kind == SpanKind::Repeat && clickAt(event, off.place))
                aimed = true;
        }
        if (m_offSpans.isEmpty())
            updateFiltering();
        return aimed;
    }

    void updateFiltering() { setFiltering(!m_held.isEmpty() || m_barrier.has_value() || !m_offSpans.isEmpty()); }

    // A span lasts only while input made within it may still come: once the
    // window system's clock has passed its end and the program has read and
    // delivered the window system's queue after that (what the waits set
    // aside included), nothing made within it is still to come. So a board
    // that nobody touches keeps none for long, and the filter goes.
    void keep(OffSpan off)
    {
        m_offSpans.append(std::move(off));
        updateFiltering();
        arrangeRetire();
    }

    void arrangeRetire()
    {
        if (m_retireArranged || m_offSpans.isEmpty())
            return;
        qint64 due = m_offSpans.first().dueMs;
        for (const OffSpan &off : std::as_const(m_offSpans))
            due = qMin(due, off.dueMs);
        m_retireArranged = true;
        QTimer::singleShot(int(qBound<qint64>(0, due - programMs() + 1, kSetAsideMs)), this, [this] {
            const qint64 readFrom = programMs();
            set_aside_input::afterNextRead(this, [this, readFrom] {
                m_retireArranged = false;
                m_offSpans.removeIf([readFrom](const OffSpan &off) { return controlGone(off) || off.dueMs < readFrom; });
                updateFiltering();
                arrangeRetire();
            });
        });
    }

    void setFiltering(bool on)
    {
        if (on == m_filtering)
            return;
        m_filtering = on;
        m_pressDropped = false;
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
    // How many guards and holds keep each control off, by key.
    QHash<const QWidget *, int> m_busy;
    // Who had the keyboard (the control or one inside it) when it went off.
    QHash<const QWidget *, QPointer<QWidget>> m_focusBack;
    QSet<const QWidget *> m_watched;
    // The controls of the program's own actions that ended lately, the
    // controls changed under the user's presses, and those whose press began
    // an action a moment ago.
    QList<OffSpan> m_offSpans;
    bool m_retireArranged = false;
    // Whether the last press the filter saw was dropped.
    bool m_pressDropped = false;
    // The window system's time when the first guard of the action began.
    std::optional<quint32> m_actionStart;
    // After the action: input stamped within this span is dropped wherever it goes.
    std::optional<Span> m_barrier;
    bool m_filtering = false;
};

} // namespace

void holdControlOff(QWidget *control)
{
    if (control)
        InputHold::instance().busy(control);
}

void releaseControlOff(QWidget *control)
{
    if (!control)
        return;
    InputHold &hold = InputHold::instance();
    hold.free(control);
    if (!hold.isBusy(control))
        hold.comeUp(control);
}

bool focusFirstShownControl(QWidget *window)
{
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return true;
        }
    return false;
}

void giveKeyboardBack(QWidget *window, QWidget *had)
{
    if (had && had->window() == window && had->isVisible() && had->isEnabled()) {
        had->setFocus(Qt::OtherFocusReason);
        return;
    }
    focusFirstShownControl(window);
}

void dropEarlierPresses(QWidget *control)
{
    InputHold::instance().changedUnder(control);
}

namespace input_hold_state {

int spansKept()
{
    return InputHold::instance().spansKept();
}

bool filtering()
{
    return InputHold::instance().filtering();
}

} // namespace input_hold_state

ButtonBusy::ButtonBusy(QWidget *button, StartedBy startedBy) : m_button(button)
{
    if (m_button && startedBy == StartedBy::User && m_button->isVisible())
        m_place = QRect(m_button->mapToGlobal(QPoint(0, 0)), m_button->size());
    begin(startedBy);
}

ButtonBusy::ButtonBusy(QWidget *button, const QAction *chosenItem) : m_button(button), m_repeatOnControl(false)
{
    // The menu showing the item keeps its place when it closes.
    const QList<QObject *> shownIn = chosenItem ? chosenItem->associatedObjects() : QList<QObject *>();
    for (QObject *o : shownIn)
        if (const auto *menu = qobject_cast<const QMenu *>(o)) {
            const QRect item = menu->actionGeometry(const_cast<QAction *>(chosenItem));
            if (!item.isEmpty()) {
                m_place = QRect(menu->mapToGlobal(item.topLeft()), item.size());
                break;
            }
        }
    begin(StartedBy::User);
}

void ButtonBusy::begin(StartedBy startedBy)
{
    if (!m_button)
        return;
    m_key = m_button;
    InputHold &hold = InputHold::instance();
    hold.busy(m_button);
    m_offSince = ServerClock::instance().now();
    if (startedBy == StartedBy::Program)
        return;
    m_window = m_button->window();
    hold.hold(m_button->window());
}

ButtonBusy::~ButtonBusy()
{
    if (!m_key)
        return;
    InputHold &hold = InputHold::instance();
    hold.free(m_key);
    if (m_window) {
        if (m_offSince)
            hold.pressedOnce(m_repeatOnControl ? m_button.data() : nullptr, m_place, *m_offSince);
        hold.release(m_window, m_button);
    } else
        hold.endProgramAction(m_button, m_offSince);
}
