/*
 * Reads from the X server how windows are stacked, framed and activated, and turns what a test did
 * not expect into text. The readers share Qt's own xcb connection and give an empty result when
 * there is none, as on a platform other than xcb. waitInFront polls them until the order is right
 * or its time is up. KeyboardTakenWatch gathers signs that a watched window got the keyboard, from
 * a timer, native events and Qt events, and passes them all through note().
 */
#include "support/WindowStacking.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDeadlineTimer>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace testing_support {

namespace {

xcb_connection_t *x11()
{
    // The interface is null when Qt does not run on X11; the connection belongs to Qt and must not
    // be closed here.
    auto *app = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return app ? app->connection() : nullptr;
}

// An atom the X server knows already (XCB_ATOM_NONE when not).
xcb_atom_t atomNamed(xcb_connection_t *c, const char *name)
{
    // The 1 asks for an existing atom only, so a lookup never creates one. The reply is allocated
    // by xcb and is the caller's to free, as with every reply below.
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, std::strlen(name), name), nullptr);
    if (!atom)
        return XCB_ATOM_NONE;
    const xcb_atom_t found = atom->atom;
    std::free(atom);
    return found;
}

QString nameOf(quint32 id)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->internalWinId() == id)
            return QStringLiteral("%1 \"%2\" (%3)")
                .arg(w->objectName(), w->windowTitle(), QLatin1String(w->metaObject()->className()));
    // A window that is not one of this program's widgets is told by its id in hex, 4194311 as
    // 0x400007.
    return QStringLiteral("0x%1").arg(id, 0, 16);
}

QString whatIsWrong(const QWidget *Upper, const QList<const QWidget *> &Lower, bool Active)
{
    // The list runs from bottom to top, so a larger index stands higher. With Upper at 1, a lower
    // window at 2 is a fault and one at 0 is not.
    const QList<quint32> stack = stackingOrder();
    const quint32 upper = Upper->window()->internalWinId();
    const qsizetype at = stack.indexOf(upper);
    if (at < 0)
        return Upper->window()->objectName() + QStringLiteral(" is not in the stacking list");
    QStringList wrong;
    for (const QWidget *lower : Lower) {
        // A lower window missing from the list gets -1 and so is not reported, whereas a missing
        // Upper is a fault of its own.
        const qsizetype below = stack.indexOf(lower->window()->internalWinId());
        if (below > at)
            wrong << lower->window()->objectName() + QStringLiteral(" stands above it");
    }
    if (Active && activeWindowId() != upper)
        wrong << QStringLiteral("it is not the active window");
    return wrong.join(QStringLiteral("; "));
}

} // namespace

QList<quint32> rootWindowIds(const char *name)
{
    QList<quint32> out;
    xcb_connection_t *c = x11();
    if (!c)
        return out;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_atom_t property = atomNamed(c, name);
    if (property == XCB_ATOM_NONE || !screen)
        return out;
    // Reads at most 4096 ids, as the length is given in units of 32 bits. A property that is not
    // set, or not of type WINDOW, yields no value and so an empty list, the same as a failed
    // request.
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, screen->root, property, XCB_ATOM_WINDOW, 0, 4096), nullptr);
    if (!reply)
        return out;
    const auto *ids = static_cast<const xcb_window_t *>(xcb_get_property_value(reply));
    // The length comes in bytes: 12 bytes are 3 ids.
    const int n = xcb_get_property_value_length(reply) / int(sizeof(xcb_window_t));
    for (int i = 0; i < n; ++i)
        out << ids[i];
    std::free(reply);
    return out;
}

QList<quint32> stackingOrder()
{
    return rootWindowIds("_NET_CLIENT_LIST_STACKING");
}

quint32 activeWindowId()
{
    const QList<quint32> active = rootWindowIds("_NET_ACTIVE_WINDOW");
    // 0 when the property cannot be read, which callers can take as no active window, since no
    // window has that id.
    return active.value(0);
}

QStringList windowManagerStates(const QWidget *Window)
{
    QStringList out;
    xcb_connection_t *c = x11();
    if (!c || !Window)
        return out;
    const xcb_atom_t property = atomNamed(c, "_NET_WM_STATE");
    if (property == XCB_ATOM_NONE)
        return out;
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, Window->window()->internalWinId(), property, XCB_ATOM_ATOM, 0, 64), nullptr);
    if (!reply)
        return out;
    const auto *states = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
    const int n = xcb_get_property_value_length(reply) / int(sizeof(xcb_atom_t));
    // The property holds atoms, so each one costs a further round trip for its name; one whose
    // name cannot be had is left out. The name has no terminating zero, hence the explicit length.
    for (int i = 0; i < n; ++i)
        if (xcb_get_atom_name_reply_t *named = xcb_get_atom_name_reply(c, xcb_get_atom_name(c, states[i]), nullptr)) {
            out << QString::fromLatin1(xcb_get_atom_name_name(named), xcb_get_atom_name_name_length(named));
            std::free(named);
        }
    std::free(reply);
    return out;
}

QMargins frameExtentsOnDisplay(const QWidget *Window)
{
    xcb_connection_t *c = x11();
    if (!c || !Window || !Window->window()->internalWinId())
        return {};
    const xcb_atom_t property = atomNamed(c, "_NET_FRAME_EXTENTS");
    if (property == XCB_ATOM_NONE)
        return {};
    QMargins extents;
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, Window->window()->internalWinId(), property, XCB_ATOM_CARDINAL, 0, 4), nullptr);
    // Only four 32-bit values (16 bytes) are accepted; with anything else the margins stay 0.
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
        const auto *v = static_cast<const quint32 *>(xcb_get_property_value(reply)); // left, right, top, bottom
        // QMargins takes left, top, right, bottom, so the middle two change places: 1, 2, 30, 4 in
        // the property becomes left 1, top 30, right 2, bottom 4.
        extents = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
    }
    std::free(reply);
    return extents;
}

QRect frameOnDisplay(const QWidget *Window)
{
    xcb_connection_t *c = x11();
    if (!c || !Window || !Window->window()->internalWinId())
        return {};
    const xcb_window_t id = Window->window()->internalWinId();
    QRect place;
    if (xcb_get_geometry_reply_t *geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr)) {
        // The geometry's own x and y are relative to the parent, which may be the window manager's
        // frame, so the window's origin is translated to the root instead.
        if (xcb_translate_coordinates_reply_t *at =
                xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, geometry->root, 0, 0), nullptr)) {
            place = QRect(at->dst_x, at->dst_y, geometry->width, geometry->height);
            std::free(at);
        }
        std::free(geometry);
    }
    // The frame is added around the client area: 900x700 at 101,130 with left 1, top 30, right 2,
    // bottom 4 gives 903x734 at 100,100.
    return place.marginsAdded(frameExtentsOnDisplay(Window));
}

QString describeStacking()
{
    const quint32 active = activeWindowId();
    QStringList lines;
    for (quint32 id : stackingOrder())
        lines << (id == active ? QStringLiteral("* ") : QStringLiteral("  ")) + nameOf(id);
    return lines.join(QLatin1Char('\n')) + QStringLiteral("\n(bottom to top; * = active)");
}

QString waitInFront(const QWidget *Upper, const QList<const QWidget *> &Lower, bool Active)
{
    QDeadlineTimer deadline(5000);
    QString wrong;
    // The window manager acts in its own time, so the order is looked at again every 50 ms for
    // about 5 s, and at least once. The first look that finds nothing wrong ends the wait; whether
    // the order then lasts is not checked.
    do {
        QGuiApplication::sync();
        QCoreApplication::processEvents();
        wrong = whatIsWrong(Upper, Lower, Active);
        if (wrong.isEmpty())
            return wrong;
        QTest::qWait(50);
    } while (!deadline.hasExpired());
    // Carries the faults of the last look, with the whole stack as it stands now.
    return Upper->window()->objectName() + QStringLiteral(": ") + wrong + QLatin1Char('\n') + describeStacking();
}

QString buttonsOffScreen(const QWidget *Window)
{
    // Without a screen the rectangle is empty and contains nothing, so every visible button is
    // reported.
    const QRect screen = Window->screen() ? Window->screen()->geometry() : QRect();
    QStringList off;
    for (const QAbstractButton *b : Window->findChildren<QAbstractButton *>()) {
        if (!b->isVisible())
            continue;
        const QRect at(b->mapToGlobal(QPoint(0, 0)), b->size());
        // The whole button must fit: on a 1366 wide screen starting at 0, one at x 1300 that is 80
        // wide ends at 1379 and is reported.
        if (!screen.contains(at))
            off << QStringLiteral("%1 \"%2\" at %3,%4 %5x%6")
                       .arg(b->objectName(), b->text())
                       .arg(at.x())
                       .arg(at.y())
                       .arg(at.width())
                       .arg(at.height());
    }
    return off.join(QStringLiteral("; "));
}

KeyboardTakenWatch::KeyboardTakenWatch(std::function<bool(const QWidget *)> Watched) : m_watched(std::move(Watched))
{
    // Every noted line gives its time from here.
    m_since.start();
    if (xcb_connection_t *c = x11()) {
        m_activeAtom = atomNamed(c, "_NET_ACTIVE_WINDOW");
        // Each change of the active window is told to the program only with
        // the root window's property changes selected.
        xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        if (xcb_get_window_attributes_reply_t *attributes =
                xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, screen->root), nullptr)) {
            // Setting the mask replaces all that this connection had selected on the root window,
            // so the present mask is kept and one bit added. Without it Qt would lose the root
            // events it relies on.
            const uint32_t values[] = {attributes->your_event_mask | XCB_EVENT_MASK_PROPERTY_CHANGE};
            std::free(attributes);
            xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, values);
            // No reply is awaited that would push the request out, so it is flushed.
            xcb_flush(c);
        }
    }
    qApp->installEventFilter(this);
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->installNativeEventFilter(this);
    connect(&m_looking, &QTimer::timeout, this, &KeyboardTakenWatch::look);
    // Events tell of changes as they arrive; the look every 5 ms also finds a state that was there
    // already.
    m_looking.start(5);
}

KeyboardTakenWatch::~KeyboardTakenWatch()
{
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->removeNativeEventFilter(this);
}

QString KeyboardTakenWatch::watchedName(quint32 Id)
{
    if (!Id)
        return QString();
    // Refreshed at each call, as a window may have been made or renamed since. Old ids are kept,
    // so that a late event for a closed window still finds its name.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->internalWinId() && m_watched(w))
            m_ids.insert(quint32(w->internalWinId()), w->objectName());
    return m_ids.value(Id);
}

void KeyboardTakenWatch::note(const QString &What, quint32 Id)
{
    const QString name = watchedName(Id);
    // An empty name stands for a window that is not watched, so a watched window needs an
    // objectName to be noted at all.
    if (name.isEmpty())
        return;
    const QString line = QStringLiteral("%1 ms: %2 0x%3 %4").arg(m_since.elapsed()).arg(name).arg(Id, 0, 16).arg(What);
    // A state that lasts is told once per look that sees it begin.
    if (m_seen.isEmpty() || !m_seen.constLast().endsWith(QStringLiteral("0x%1 %2").arg(Id, 0, 16).arg(What)))
        m_seen << line;
}

void KeyboardTakenWatch::look()
{
    xcb_connection_t *c = x11();
    if (!c)
        return;
    ++m_looks;
    // The focus may also be none or the pointer's root, told as 0 or 1; neither is a watched
    // window, so note() drops them.
    if (xcb_get_input_focus_reply_t *focus = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)) {
        note(QStringLiteral("holds the X input focus"), focus->focus);
        std::free(focus);
    }
    note(QStringLiteral("is the active window"), activeWindowId());
    if (QWidget *active = QApplication::activeWindow())
        note(QStringLiteral("is Qt's active window"), quint32(active->internalWinId()));
}

bool KeyboardTakenWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The top bit only marks an event sent by another client: 0x89 is 9, XCB_FOCUS_IN, all the
    // same.
    switch (event->response_type & ~0x80) {
    case XCB_FOCUS_IN: {
        const auto *in = reinterpret_cast<const xcb_focus_in_event_t *>(event);
        // A grab sends focus events though the focus itself has not moved, and the pointer detail
        // only tells that the mouse is over the window; neither gives it the keyboard.
        if (in->mode != XCB_NOTIFY_MODE_GRAB && in->detail != XCB_NOTIFY_DETAIL_POINTER)
            note(QStringLiteral("was given the X input focus"), in->event);
        break;
    }
    case XCB_PROPERTY_NOTIFY:
        // The event says only that the property changed, so the window is read anew. It arrives
        // because the constructor selected property changes on the root window.
        if (reinterpret_cast<const xcb_property_notify_event_t *>(event)->atom == m_activeAtom)
            note(QStringLiteral("was made the active window"), activeWindowId());
        break;
    default:
        break;
    }
    // Qt must still handle the event, or its own focus and activation would stop following the
    // display.
    return false;
}

bool KeyboardTakenWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (!watched->isWidgetType())
        return false;
    auto *w = static_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::WinIdChange:
    case QEvent::Show:
        // Stored as soon as the id exists, so that a window closed again before the next look can
        // still be named.
        if (w->isWindow() && w->internalWinId() && m_watched(w))
            m_ids.insert(quint32(w->internalWinId()), w->objectName());
        break;
    case QEvent::WindowActivate:
        // Qt sends the activation to the widgets inside a window too; only the window's own is
        // noted.
        if (w->isWindow() && m_watched(w))
            note(QStringLiteral("was activated by Qt"), quint32(w->internalWinId()));
        break;
    default:
        break;
    }
    return false;
}

} // namespace testing_support
