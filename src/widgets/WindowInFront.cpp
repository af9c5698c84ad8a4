#include "widgets/WindowInFront.h"

#include <QApplication>
#include <QCoreApplication>
#include <QList>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include <utility>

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

class OnScreenFilter : public QObject
{
public:
    using QObject::QObject;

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
                fitLater(false);
            }
            break;
        case QEvent::Move:
        case QEvent::Resize:
            if (m_corrections > 0 && event->spontaneous())
                fitLater(true);
            break;
        default:
            break;
        }
        return false;
    }

private:
    // A window manager that keeps refusing the fitted place is not asked forever.
    static constexpr int kCorrections = 3;
    static constexpr int kFramedAfterMs[] = {250, 1000, 3000};
    int m_corrections = 0;
    bool m_fitPending = false;
    bool m_answered = false;

    // Answered: the window manager has placed the window since the state
    // changed; until then it may still stand where it was maximised.
    void fitLater(bool Answered)
    {
        m_answered = m_answered || Answered;
        if (m_fitPending)
            return;
        m_fitPending = true;
        QTimer::singleShot(0, this, [this] {
            m_fitPending = false;
            const bool answered = std::exchange(m_answered, false);
            auto *window = qobject_cast<QWidget *>(parent());
            if (!window || m_corrections <= 0 || (window->windowState() & kPlacedByWindowManager))
                return;
            const QScreen *screen = window->screen();
            if (screen && screen->availableGeometry().contains(window->frameGeometry())) {
                if (answered)
                    m_corrections = 0;
                return;
            }
            --m_corrections;
            proc_FitOnScreen(window);
            // The frame's borders may still be the maximised window's (none)
            // when the fit is made: the window manager then frames the fitted
            // size with its own borders, a little over the edge, and need not
            // move the window again. Looked at again once it has framed it,
            // later on a busy machine.
            for (const int after : kFramedAfterMs)
                QTimer::singleShot(after, this, [this] { fitAgainIfOver(); });
        });
    }
    void fitAgainIfOver()
    {
        auto *window = qobject_cast<QWidget *>(parent());
        if (!window || m_corrections <= 0 || (window->windowState() & kPlacedByWindowManager) || m_fitPending)
            return;
        const QScreen *screen = window->screen();
        if (!screen || screen->availableGeometry().contains(window->frameGeometry()))
            return;
        fitLater(true);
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
    QMargins frame = Window->windowHandle() ? Window->windowHandle()->frameMargins() : QMargins();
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
