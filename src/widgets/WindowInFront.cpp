#include "widgets/WindowInFront.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QList>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include <cstdlib>
#include <cstring>
#include <utility>
#include <xcb/xcb.h>

namespace {

// The window Window belongs to: its parent's window, or for a window that
// lives apart from its opener, the one its native window is transient for.
const QWidget *ownerOf(const QWidget *Window)
{
    if (const QWidget *parent = Window->parentWidget())
        return parent->window();
    const QWindow *up = Window->windowHandle() ? Window->windowHandle()->transientParent() : nullptr;
    if (!up)
        return nullptr;
    for (const QWidget *top : QApplication::topLevelWidgets())
        if (top->windowHandle() == up)
            return top;
    return nullptr;
}

// The windows of the program the user was in, the last one first (a few:
// enough to get past the boxes and menus closed on the way).
QList<QPointer<QWidget>> &windowsUserWasIn()
{
    static QList<QPointer<QWidget>> windows;
    return windows;
}

void rememberWindowUserIsIn(QWindow *Handle)
{
    if (!Handle)
        return;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->windowHandle() != Handle)
            continue;
        QList<QPointer<QWidget>> &windows = windowsUserWasIn();
        windows.removeIf([top](const QPointer<QWidget> &w) { return !w || w == top; });
        windows.prepend(top);
        if (windows.size() > 8)
            windows.resize(8);
        return;
    }
}

// From the start of the application: the window the user was in is known
// before any box asks.
void followWindowUserIsIn()
{
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        QObject::connect(app, &QGuiApplication::focusWindowChanged, app, &rememberWindowUserIsIn);
}
Q_COREAPP_STARTUP_FUNCTION(followWindowUserIsIn)

bool standsOn(const QWidget *Window, const QWidget *Base)
{
    // Bounded: owners made by hand could form a ring.
    int steps = 0;
    for (const QWidget *w = Window; w && steps < 64; w = ownerOf(w), ++steps)
        if (w == Base)
            return true;
    return false;
}

bool canOwn(const QWidget *w, const QWidget *Except)
{
    if (!w || !w->isWindow() || !w->isVisible() || w->isMinimized() || w->testAttribute(Qt::WA_DontShowOnScreen))
        return false;
    const Qt::WindowType type = w->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen || type == Qt::Desktop)
        return false;
    // An alert that never takes the keyboard comes and goes by itself: a box
    // it owned would go with it.
    if (w->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus))
        return false;
    return !standsOn(w, Except);
}

constexpr Qt::WindowStates kPlacedByWindowManager = Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized;

xcb_connection_t *x11Connection()
{
    auto *app = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return app ? app->connection() : nullptr;
}

// The window manager's _NET_FRAME_EXTENTS atom; XCB_ATOM_NONE off X11.
xcb_atom_t frameExtentsAtom()
{
    static const xcb_atom_t atom = [] {
        xcb_connection_t *c = x11Connection();
        if (!c)
            return xcb_atom_t(XCB_ATOM_NONE);
        const char *name = "_NET_FRAME_EXTENTS";
        xcb_intern_atom_reply_t *reply =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return found;
    }();
    return atom;
}

// The borders the window manager draws around Window as it last told them
// (_NET_FRAME_EXTENTS, read from the X server). Qt reads them again only when
// the window itself moves or changes size: the window manager that frames a
// window where the program placed it (no move) leaves Qt with what it read
// while the window was still being framed: none, or those of the maximised
// window. Qt's own when the X server has none to tell.
QMargins frameMarginsOf(const QWidget *Window)
{
    const QMargins known = Window->windowHandle() ? Window->windowHandle()->frameMargins() : QMargins();
    xcb_connection_t *c = x11Connection();
    const xcb_atom_t extents = frameExtentsAtom();
    const WId id = Window->internalWinId();
    if (!c || extents == XCB_ATOM_NONE || !id)
        return known;
    QMargins margins = known;
    xcb_get_property_reply_t *reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, xcb_window_t(id), extents, XCB_ATOM_CARDINAL, 0, 4), nullptr);
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
        const auto *v = static_cast<const quint32 *>(xcb_get_property_value(reply)); // left, right, top, bottom
        margins = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
    }
    std::free(reply);
    return margins;
}

// Window's frame, title bar included, as the window manager draws it now.
QRect frameOf(const QWidget *Window)
{
    return Window->geometry().marginsAdded(frameMarginsOf(Window));
}

class OnScreenFilter : public QObject, public QAbstractNativeEventFilter
{
public:
    explicit OnScreenFilter(QWidget *Window) : QObject(Window)
    {
        if (x11Connection() && frameExtentsAtom() != XCB_ATOM_NONE)
            QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~OnScreenFilter() override
    {
        if (QCoreApplication *app = QCoreApplication::instance())
            app->removeNativeEventFilter(this);
    }

    // What the window manager tells of the window that Qt passes over: its
    // answer to a place asked for that leaves the window where it is (a
    // configure notice with no change), and the borders it draws (a new
    // frame: framed at last, or restored from maximised), mostly with no
    // move of the window.
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (m_corrections <= 0 || eventType != "xcb_generic_event_t")
            return false;
        const auto *window = qobject_cast<QWidget *>(parent());
        if (!window || !window->internalWinId())
            return false;
        const auto id = xcb_window_t(window->internalWinId());
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        switch (event->response_type & 0x7f) {
        case XCB_CONFIGURE_NOTIFY:
            if (m_placing && reinterpret_cast<const xcb_configure_notify_event_t *>(event)->window == id)
                answered();
            break;
        case XCB_PROPERTY_NOTIFY: {
            const auto *change = reinterpret_cast<const xcb_property_notify_event_t *>(event);
            if (change->window == id && change->atom == frameExtentsAtom())
                lookLater();
            break;
        }
        default:
            break;
        }
        return false;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = qobject_cast<QWidget *>(parent());
        if (watched != window)
            return false;
        switch (event->type()) {
        case QEvent::Show:
            if (!event->spontaneous())
                proc_FitOnScreen(window);
            break;
        case QEvent::WindowStateChange:
            // Back to its own size: the window manager's answer (the size
            // it had) comes as a move or resize of its own, fitted then.
            if ((static_cast<QWindowStateChangeEvent *>(event)->oldState() & kPlacedByWindowManager)
                && !(window->windowState() & kPlacedByWindowManager)) {
                m_corrections = kCorrections;
                m_placing = true;
                m_awaitingAnswer = true;
                lookLater();
            }
            break;
        case QEvent::Move:
        case QEvent::Resize:
            if (m_corrections > 0 && m_placing && event->spontaneous())
                answered();
            break;
        default:
            break;
        }
        return false;
    }

private:
    // A window manager that keeps refusing the fitted place is not asked forever.
    static constexpr int kCorrections = 3;
    // Fits left since the window came back to its own size.
    int m_corrections = 0;
    // From then until the window lies inside the screen with the window
    // manager's answer in: its moves are the window manager's, looked at.
    // Not after: the user's own moves are his.
    bool m_placing = false;
    // The window manager has not yet answered the return or the last fit:
    // until then the window may still stand where it was maximised, or
    // where the program asked for it only.
    bool m_awaitingAnswer = false;
    bool m_lookPending = false;

    void answered()
    {
        m_awaitingAnswer = false;
        lookLater();
    }

    // The frame's borders may still be the maximised window's (none) when a
    // fit is made: the window manager then frames the fitted size with its
    // own borders, a little over the edge, with no move of the window. It
    // tells the new borders, however late on a busy machine: looked at again
    // then, and fitted while corrections are left.
    void lookLater()
    {
        if (m_lookPending)
            return;
        m_lookPending = true;
        QTimer::singleShot(0, this, [this] {
            m_lookPending = false;
            auto *window = qobject_cast<QWidget *>(parent());
            if (!window || m_corrections <= 0 || !window->isVisible()
                || (window->windowState() & kPlacedByWindowManager))
                return;
            const QScreen *screen = window->screen();
            if (!screen || screen->availableGeometry().contains(frameOf(window))) {
                if (!m_awaitingAnswer)
                    m_placing = false;
                return;
            }
            --m_corrections;
            const QRect before = window->geometry();
            proc_FitOnScreen(window);
            m_placing = true;
            m_awaitingAnswer = m_awaitingAnswer || window->geometry() != before;
        });
    }
};

class KeyboardBackFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Qt lets go of the active window as it hides it; whether it went
        // because it closed shows once that is done. A window left open while
        // the user went to another window keeps out of it.
        if (event->type() == QEvent::WindowDeactivate) {
            QPointer<QWidget> window = static_cast<QWidget *>(watched);
            QPointer<QWidget> owner = const_cast<QWidget *>(ownerOf(window));
            if (window->isWindow() && owner)
                QTimer::singleShot(0, owner, [window, owner] {
                    if (owner && owner->isVisible() && (!window || !window->isVisible())
                        && QApplication::activeWindow() != owner)
                        owner->activateWindow();
                });
        }
        return false;
    }
};

class OpenerFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The Show event comes before the window is mapped, so the window
        // manager learns the owner with the window.
        if (event->type() == QEvent::Show) {
            auto *window = static_cast<QWidget *>(watched);
            if (window->isWindow() && !window->parentWidget()) {
                // A window the program shows by itself never stands on the
                // user's open box.
                QWidget *opener = window->testAttribute(Qt::WA_ShowWithoutActivating)
                                      ? windowInFrontOfProgram(window)
                                      : windowInFront(window);
                window->winId();
                window->windowHandle()->setTransientParent(opener && opener->window()->winId()
                                                               ? opener->window()->windowHandle()
                                                               : nullptr);
            }
        }
        return false;
    }
};

// Changes whether a shown window stays on top without showing it again (a
// change of its flags through QWidget would hide it): the window manager is
// told through the window's state.
void setStaysOnTop(QWidget *Window, bool On)
{
    const Qt::WindowFlags flags = On ? Window->windowFlags() | Qt::WindowStaysOnTopHint
                                     : Window->windowFlags() & ~Qt::WindowStaysOnTopHint;
    Window->overrideWindowFlags(flags);
    if (QWindow *handle = Window->windowHandle())
        handle->setFlags(flags);
}

class ComeBackFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate) {
            auto *window = static_cast<QWidget *>(watched);
            setStaysOnTop(window, true);
            window->raise();
            deleteLater();
            window->removeEventFilter(this);
        }
        return false;
    }
};

} // namespace

QWidget *windowInFront(const QWidget *Except)
{
    if (QWidget *active = QApplication::activeWindow(); canOwn(active, Except))
        return active;
    if (QWidget *modal = QApplication::activeModalWidget(); canOwn(modal, Except))
        return modal;
    // None is active for a moment (the box he answered has just closed and
    // the window manager has not yet given the keyboard back): the box of an
    // action belongs to the window the user acted in, not to a window that
    // merely came later (a screen that stepped back for the main window).
    for (const QPointer<QWidget> &w : windowsUserWasIn())
        if (canOwn(w, Except))
            return w;
    // Qt keeps its native windows in the order they were made: of the same
    // kind, the newest is the one most likely in front.
    QWidget *onTop = nullptr;
    QWidget *any = nullptr;
    for (QWindow *handle : QGuiApplication::topLevelWindows()) {
        QWidget *w = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->windowHandle() == handle)
                w = top;
        if (!canOwn(w, Except))
            continue;
        any = w;
        if (w->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            onTop = w;
    }
    return onTop ? onTop : any;
}

QWidget *windowInFrontOfProgram(const QWidget *Except)
{
    QWidget *owner = windowInFront(Except);
    // Bounded: owners made by hand could form a ring.
    for (int steps = 0;
         owner && (owner->windowModality() != Qt::NonModal || owner->testAttribute(Qt::WA_ShowWithoutActivating))
         && steps < 64;
         ++steps)
        owner = const_cast<QWidget *>(ownerOf(owner));
    return owner;
}

bool func_StaysOnTopShown()
{
    for (const QWidget *w : QApplication::topLevelWidgets())
        if (canOwn(w, nullptr) && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            return true;
    return false;
}

void proc_OpenAboveAll(QWidget *Window)
{
    proc_KeyboardBackToOwner(Window);
    // Of the same layer, the window manager puts the newest in front; a
    // window of the normal layer would open under those that stay on top.
    if (func_StaysOnTopShown())
        Window->setWindowFlag(Qt::WindowStaysOnTopHint);
}

void proc_StepBack(QWidget *Window)
{
    if (!Window->isVisible() || !Window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        return;
    setStaysOnTop(Window, false);
    Window->installEventFilter(new ComeBackFilter(Window));
}

void proc_OpenAboveOpener(QWidget *Window)
{
    Window->installEventFilter(new OpenerFilter(Window));
    proc_KeyboardBackToOwner(Window);
}

void proc_KeyboardBackToOwner(QWidget *Window)
{
    Window->installEventFilter(new KeyboardBackFilter(Window));
}

void proc_KeyboardToOwnerBeforeHiding(QWidget *Window)
{
    if (!Window->isWindow() || !Window->isVisible() || QApplication::activeWindow() != Window)
        return;
    QWidget *owner = const_cast<QWidget *>(ownerOf(Window));
    if (owner && owner->isVisible() && !owner->isMinimized())
        owner->activateWindow();
}

void proc_CentreOnOwner(QWidget *Window, const QWidget *Owner)
{
    if (!Owner)
        return;
    const QWidget *owner = Owner->window();
    const QSize size = Window->size().isValid() && !Window->size().isEmpty() ? Window->size() : Window->sizeHint();
    QRect place(QPoint(0, 0), size);
    place.moveCenter(owner->geometry().center());
    if (const QScreen *screen = owner->screen()) {
        const QRect area = screen->availableGeometry();
        place.moveLeft(qBound(area.left(), place.left(), qMax(area.left(), area.right() - place.width() + 1)));
        place.moveTop(qBound(area.top(), place.top(), qMax(area.top(), area.bottom() - place.height() + 1)));
    }
    Window->move(place.topLeft());
}

void proc_FitOnScreen(QWidget *Window)
{
    const QScreen *screen = Window->screen();
    if (!screen || !Window->isWindow() || Window->testAttribute(Qt::WA_DontShowOnScreen)
        || (Window->windowState() & kPlacedByWindowManager))
        return;
    const QRect area = screen->availableGeometry();
    QMargins frame = frameMarginsOf(Window);
    // Not framed yet: room is left for a title bar and borders.
    if (frame.isNull() && !Window->windowFlags().testFlag(Qt::FramelessWindowHint))
        frame = QMargins(4, 32, 4, 8);
    const QRect now = Window->geometry();
    const QSize size = now.size().boundedTo(area.size().shrunkBy(frame)).expandedTo(Window->minimumSize());
    const QPoint at(qMax(area.left() + frame.left(), qMin(now.left(), area.right() - frame.right() - size.width() + 1)),
                    qMax(area.top() + frame.top(), qMin(now.top(), area.bottom() - frame.bottom() - size.height() + 1)));
    // A window about to be mapped that fits and was never placed by the
    // program is placed by the window manager, as any other.
    const bool mapped = Window->windowHandle() && Window->windowHandle()->isVisible();
    if (!mapped && size == now.size() && !Window->testAttribute(Qt::WA_Moved))
        return;
    const QRect place(at, size);
    if (place != now)
        Window->setGeometry(place);
}

void proc_KeepOnScreen(QWidget *Window)
{
    Window->installEventFilter(new OnScreenFilter(Window));
}
