#include "widgets/ProgramClose.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <qpa/qplatformnativeinterface.h>
#include <xcb/xcb.h>

#include "foundation/SetAsideInput.h"
#include "widgets/MessageDlg.h"

namespace program_close {

namespace {

// How often a close that waits looks again: a box may stay up for minutes.
constexpr int kLookAgainMs = 50;

struct Waiting
{
    QPointer<QWidget> window;
    bool closeBoxes;
};

QList<Waiting> g_waiting;
bool g_lookArranged = false;
int g_boxLoops = 0;

// The modal boxes and dialogs that are up (and a menu that is open), closed
// as a user closes them: their callers go on as after "closed".
void closeModalBoxes()
{
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || w->windowModality() == Qt::NonModal)
            continue;
        if (auto *dialog = qobject_cast<QDialog *>(w))
            dialog->reject();
        else
            w->close();
    }
}

void arrangeLook(int ms);

void lookAgain()
{
    g_lookArranged = false;
    for (qsizetype i = 0; i < g_waiting.size();) {
        const Waiting waiting = g_waiting.at(i);
        if (!waiting.window) {
            g_waiting.removeAt(i);
            continue;
        }
        if (waiting.closeBoxes)
            closeModalBoxes();
        if (!freeToClose(waiting.window)) {
            ++i;
            continue;
        }
        g_waiting.removeAt(i);
        waiting.window->close();
        // The close may have changed the list: from the start again.
        i = 0;
    }
    if (!g_waiting.isEmpty())
        arrangeLook(kLookAgainMs);
}

void arrangeLook(int ms)
{
    if (std::exchange(g_lookArranged, true))
        return;
    QTimer::singleShot(ms, QCoreApplication::instance(), lookAgain);
}

// Qt reads a window manager's close of a window under a modal box in that
// box's loop and drops it. Seen here first, it is kept for later.
class ClosesUnderBoxes : public QAbstractNativeEventFilter
{
public:
    ClosesUnderBoxes()
    {
        QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
        auto *c = native ? static_cast<xcb_connection_t *>(native->nativeResourceForIntegration("connection")) : nullptr;
        if (!c)
            return;
        m_protocols = atomNamed(c, "WM_PROTOCOLS");
        m_delete = atomNamed(c, "WM_DELETE_WINDOW");
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (m_delete == XCB_ATOM_NONE || eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & ~0x80) != XCB_CLIENT_MESSAGE)
            return false;
        const auto *asked = reinterpret_cast<const xcb_client_message_event_t *>(event);
        if (asked->format != 32 || asked->type != m_protocols || asked->data.data32[0] != m_delete)
            return false;
        QWidget *window = QWidget::find(WId(asked->window));
        QWidget *modal = QApplication::activeModalWidget();
        if (window && window->isWindow() && modal && modal != window && qobject_cast<TMessageDlg *>(modal))
            closeWhenFree(window);
        // Qt goes on as before: the box holds the window for now.
        return false;
    }

private:
    static xcb_atom_t atomNamed(xcb_connection_t *c, const char *name)
    {
        xcb_intern_atom_reply_t *reply =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, false, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }

    xcb_atom_t m_protocols = XCB_ATOM_NONE;
    xcb_atom_t m_delete = XCB_ATOM_NONE;
};

} // namespace

BoxLoop::BoxLoop()
{
    ++g_boxLoops;
}

BoxLoop::~BoxLoop()
{
    --g_boxLoops;
}

bool freeToClose(const QWidget *window)
{
    if (g_boxLoops > 0 || set_aside_input::running() || QApplication::activePopupWidget())
        return false;
    const QWidget *modal = QApplication::activeModalWidget();
    return !modal || (window && modal == window->window());
}

void closeWhenFree(QWidget *window, bool closeBoxes)
{
    if (!window)
        return;
    bool known = false;
    for (Waiting &waiting : g_waiting) {
        if (waiting.window == window) {
            waiting.closeBoxes = waiting.closeBoxes || closeBoxes;
            known = true;
        }
    }
    if (!known)
        g_waiting.append(Waiting{window, closeBoxes});
    arrangeLook(0);
}

void keepClosesMadeUnderBoxes()
{
    static bool installed = false;
    if (installed || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher)
        return;
    installed = true;
    static ClosesUnderBoxes filter;
    dispatcher->installNativeEventFilter(&filter);
}

} // namespace program_close
