#include "widgets/MessageDlg.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCoreApplication>
#include <QHash>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "foundation/MsgPresenter.h"
#include "foundation/ufunc.h"
#include "widgets/ProgramClose.h"
#include "widgets/WindowInFront.h"

QPointer<QDialog> gMsgForm;

namespace {

// Modal results of the buttons, in the order they stand.
struct ButtonKind
{
    QMessageBox::StandardButton button;
    int result;
    const char *caption;
};
const ButtonKind kButtonKinds[] = {
    {QMessageBox::Yes, 6, "Yes"},     {QMessageBox::No, 7, "No"},         {QMessageBox::Ok, 1, "OK"},
    {QMessageBox::Cancel, 2, "Cancel"}, {QMessageBox::Abort, 3, "Abort"}, {QMessageBox::Retry, 4, "Retry"},
    {QMessageBox::Ignore, 5, "Ignore"},
};

constexpr int kResultCancel = 2;

// A box the program raised stays while the user has not read it, whatever
// happens to the window it opened over: when that window is deleted, the box
// is moved to the window in front that is left (the box is one of the
// window's children and would go with it, telling nobody).
void followOwner(TMessageDlg *dlg)
{
    QWidget *owner = dlg->parentWidget() ? dlg->parentWidget()->window() : nullptr;
    if (!owner)
        return;
    // The owner's children are still there when it says it goes.
    QObject::connect(owner, &QObject::destroyed, dlg, [dlg, owner] {
        QWidget *next = windowInFront(owner);
        if (!next)
            return; // it goes with its owner and answers as closed
        dlg->moveTo(next);
        followOwner(dlg);
    });
}

// A window the user has open with a loop of its own (his question): it holds
// the program until answered.
bool isUsersBox(const QWidget *Window)
{
    return Window->isWindow() && Window->isVisible() && Window->windowModality() != Qt::NonModal;
}

// The window manager's stacking of the managed windows, bottom to top, and
// what tells of a change of it: read from the X server (empty off X).
class DisplayStacking
{
public:
    DisplayStacking()
    {
        QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
        if (QGuiApplication::platformName() != QLatin1String("xcb") || !native)
            return;
        m_connection = static_cast<xcb_connection_t *>(native->nativeResourceForIntegration("connection"));
        if (!m_connection)
            return;
        if (QScreen *screen = QGuiApplication::primaryScreen())
            m_root = xcb_window_t(quintptr(native->nativeResourceForScreen("rootwindow", screen)));
        if (!m_root)
            m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        m_stacking = atomNamed("_NET_CLIENT_LIST_STACKING");
        m_protocols = atomNamed("WM_PROTOCOLS");
        m_takeFocus = atomNamed("WM_TAKE_FOCUS");
        // The window manager tells each change through that property of the
        // root window: heard only with the root's property changes selected.
        if (xcb_get_window_attributes_reply_t *attributes =
                xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, m_root), nullptr)) {
            const uint32_t mask = attributes->your_event_mask;
            std::free(attributes);
            if (!(mask & XCB_EVENT_MASK_PROPERTY_CHANGE)) {
                const uint32_t values[] = {mask | XCB_EVENT_MASK_PROPERTY_CHANGE};
                xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, values);
                xcb_flush(m_connection);
            }
        }
    }
    bool known() const { return m_stacking != XCB_ATOM_NONE; }
    // Whether a native event says the stacking changed.
    bool changedBy(const QByteArray &EventType, const void *Message) const
    {
        if (!known() || EventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(Message);
        if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *changed = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        return changed->window == m_root && changed->atom == m_stacking;
    }
    // The window the window manager hands the keyboard to, when a native
    // event is its offer (WM_TAKE_FOCUS), else 0.
    quint32 keyboardOfferedTo(const QByteArray &EventType, const void *Message) const
    {
        if (!m_connection || m_takeFocus == XCB_ATOM_NONE || EventType != "xcb_generic_event_t")
            return 0;
        const auto *event = static_cast<const xcb_generic_event_t *>(Message);
        if ((event->response_type & ~0x80) != XCB_CLIENT_MESSAGE)
            return 0;
        const auto *message = reinterpret_cast<const xcb_client_message_event_t *>(event);
        return message->type == m_protocols && message->format == 32 && message->data.data32[0] == m_takeFocus
                   ? message->window
                   : 0;
    }
    // The window that holds the X server's input focus (0: none).
    quint32 inputFocus() const
    {
        if (!m_connection)
            return 0;
        xcb_get_input_focus_reply_t *reply =
            xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr);
        const quint32 focus = reply ? reply->focus : 0;
        std::free(reply);
        return focus;
    }
    QList<quint32> windows() const
    {
        QList<quint32> out;
        if (!known())
            return out;
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, m_root, m_stacking, XCB_ATOM_WINDOW, 0, 4096), nullptr);
        if (!reply)
            return out;
        const auto *ids = static_cast<const xcb_window_t *>(xcb_get_property_value(reply));
        const int n = xcb_get_property_value_length(reply) / int(sizeof(xcb_window_t));
        for (int i = 0; i < n; ++i)
            out << ids[i];
        std::free(reply);
        return out;
    }

private:
    xcb_atom_t atomNamed(const char *Name) const
    {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, false, uint16_t(std::strlen(Name)), Name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
    xcb_atom_t m_stacking = XCB_ATOM_NONE;
    xcb_atom_t m_protocols = XCB_ATOM_NONE;
    xcb_atom_t m_takeFocus = XCB_ATOM_NONE;
};

// The boxes the program raised by itself stay above its other windows: of
// the windows that stay on top the window manager puts in front the newest
// and the one last pressed or activated (the inbox, a notice's "공지 알람",
// an alert, the rider-call popup, a screen the user opened), and a box raised
// during the login would lie under what the start shows next. So after each
// change of the program's stacking the boxes are raised again, without the
// keyboard. A box the user has open (his question) stays above them all:
// nothing the program shows by itself covers it, or his Return would answer
// what he cannot see; the boxes come back on top once he has answered.
class ProgramBoxesInFront : public QObject, public QAbstractNativeEventFilter
{
public:
    static ProgramBoxesInFront &instance()
    {
        static auto *keeper = new ProgramBoxesInFront(QCoreApplication::instance());
        return *keeper;
    }
    void add(TMessageDlg *Box)
    {
        m_boxes.append(Box);
        connect(Box, &QObject::destroyed, this, [this] { watch(); }, Qt::QueuedConnection);
        watch();
    }
    // The user's box, open until it goes.
    void addUsersBox(QWidget *Box)
    {
        m_usersBoxes.append(Box);
        connect(Box, &QObject::destroyed, this, [this] { watch(); }, Qt::QueuedConnection);
        watch();
        arrangeLater(true);
    }
    bool isProgramBox(const QWidget *Window) const
    {
        return std::any_of(m_boxes.cbegin(), m_boxes.cend(),
                           [Window](const QPointer<TMessageDlg> &b) { return b && b == Window; });
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (!m_stacking)
            return false;
        if (m_stacking->changedBy(eventType, message))
            arrangeLater(false);
        else if (const quint32 offered = m_stacking->keyboardOfferedTo(eventType, message))
            keyboardOffered(offered);
        return false;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(watched);
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
            if (w->isWindow())
                arrangeLater(true);
            break;
        case QEvent::MouseButtonPress:
            // A box the user pressed on is his to type in, until he leaves it.
            if (QWidget *window = w->window(); isProgramBox(window) && QApplication::activeWindow() != window) {
                acceptKeyboard(window, true);
                window->activateWindow();
            }
            arrangeLater(true);
            break;
        case QEvent::WindowActivate:
            if (w->isWindow()) {
                activated(w);
                arrangeLater(true);
            }
            break;
        case QEvent::WindowDeactivate:
            // Also sent as a box is being deleted, when it is a box no longer.
            if (w->isWindow() && qobject_cast<TMessageDlg *>(w) && isProgramBox(w))
                acceptKeyboard(w, false);
            break;
        default:
            break;
        }
        return false;
    }

private:
    using QObject::QObject;

    // A window manager that does not stack as asked is not asked for ever:
    // again after the next change the program makes.
    static constexpr int kTries = 3;

    // The keyboard is the user's: the window manager hands it to a window of
    // its own choosing when the window that held it goes (the login, his
    // question answered), and chooses a box shown a moment before, next in
    // its order. So a box is shown not accepting the keyboard (the window
    // manager only offers it, and the offer is declined): it never holds it,
    // not even for a moment in which the user's Return would close it
    // unseen. When the offer comes with the keyboard on none of the
    // program's windows, the window the user was in takes it. The same when
    // the offer reaches a window that no longer is (a box's former window,
    // gone as the box moved to a new owner a moment before).
    void keyboardOffered(quint32 Id)
    {
        QWidget *offered = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->internalWinId() && quint32(w->internalWinId()) == Id)
                offered = w;
        if (offered && !isProgramBox(offered))
            return; // the window manager gives it that window as it is
        // The offer also comes as the user presses on the box: the keyboard
        // is then still where he had it, or his already.
        const quint32 focus = m_stacking->inputFocus();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->internalWinId() && quint32(w->internalWinId()) == focus)
                return;
        keyboardBack(offered);
    }
    // A window manager that gives a box the keyboard all the same: the box
    // gives it back. A box the user went to himself, from a window still
    // there, keeps it.
    void activated(QWidget *Window)
    {
        if (!isProgramBox(Window)) {
            m_lastActive = Window;
            m_lastActiveKnown = true;
            return;
        }
        if (!m_lastActiveKnown || (m_lastActive && m_lastActive->isVisible()))
            return;
        keyboardBack(Window);
    }
    // To the window the user was in, else the window Box (if any) belongs
    // to, else the window in front that is not a box of the program.
    void keyboardBack(QWidget *Box)
    {
        QWidget *to = m_lastActive;
        if (!canTakeKeyboard(to))
            to = Box && Box->parentWidget() ? Box->parentWidget()->window() : nullptr;
        if (!canTakeKeyboard(to))
            to = windowInFront(Box);
        if (!canTakeKeyboard(to))
            to = windowInFrontOfProgram(Box);
        if (canTakeKeyboard(to))
            to->activateWindow();
    }
    // Whether the window manager may give Box the keyboard (WM_HINTS' input
    // field): told through the shown window, as a change of the widget's
    // flags would hide it.
    static void acceptKeyboard(QWidget *Box, bool Accept)
    {
        const Qt::WindowFlags flags = Box->windowFlags();
        const Qt::WindowFlags wanted =
            Accept ? flags & ~Qt::WindowDoesNotAcceptFocus : flags | Qt::WindowDoesNotAcceptFocus;
        if (flags == wanted)
            return;
        Box->overrideWindowFlags(wanted);
        if (QWindow *handle = Box->windowHandle())
            handle->setFlags(wanted);
    }
    bool canTakeKeyboard(const QWidget *Window) const
    {
        return Window && Window->isVisible() && !Window->isMinimized() && !isProgramBox(Window)
               && !Window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus);
    }

    // Looked at once the events of the moment are handled: the show event
    // comes before the window is mapped, and a window pressed is raised by
    // the window manager after the press.
    void arrangeLater(bool ProgramMoved)
    {
        if (ProgramMoved)
            m_tries = 0;
        if (m_arrangePending)
            return;
        m_arrangePending = true;
        QTimer::singleShot(0, this, [this] {
            m_arrangePending = false;
            arrange();
        });
    }
    void arrange()
    {
        QList<QWidget *> boxes;
        QList<QWidget *> usersBoxes;
        QList<QWidget *> others;
        const QList<quint32> stack = m_stacking ? m_stacking->windows() : QList<quint32>();
        if (!stack.isEmpty()) {
            // Bottom to top, as the window manager stacks them.
            QHash<quint32, QWidget *> windows;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->internalWinId())
                    windows.insert(quint32(w->internalWinId()), w);
            for (const quint32 id : stack)
                if (QWidget *w = windows.value(id))
                    (isProgramBox(w) ? boxes : isUsersBox(w) ? usersBoxes : others) << w;
        } else {
            for (const QPointer<TMessageDlg> &box : std::as_const(m_boxes))
                if (box && box->isVisible())
                    boxes << box;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (isUsersBox(w) && !isProgramBox(w))
                    usersBoxes << w;
        }
        if (stack.isEmpty()) {
            // Off X the stacking cannot be read: raised at each change.
            for (QWidget *box : std::as_const(boxes))
                box->raise();
            for (QWidget *box : std::as_const(usersBoxes))
                box->raise();
            return;
        }
        const auto at = [&stack](const QWidget *w) { return stack.indexOf(quint32(w->internalWinId())); };
        qsizetype highestOther = -1;
        for (const QWidget *w : std::as_const(others))
            highestOther = qMax(highestOther, at(w));
        qsizetype highestBox = -1;
        qsizetype lowestBox = stack.size();
        for (const QWidget *w : std::as_const(boxes)) {
            highestBox = qMax(highestBox, at(w));
            lowestBox = qMin(lowestBox, at(w));
        }
        qsizetype lowestUsers = stack.size();
        for (const QWidget *w : std::as_const(usersBoxes))
            lowestUsers = qMin(lowestUsers, at(w));
        const bool boxesInFront = highestOther < lowestBox;
        const bool usersInFront = qMax(highestOther, highestBox) < lowestUsers;
        if (boxesInFront && usersInFront) {
            m_tries = 0;
            return;
        }
        if (m_tries >= kTries)
            return;
        ++m_tries;
        if (usersBoxes.isEmpty()) {
            for (QWidget *box : std::as_const(boxes))
                box->raise();
            return;
        }
        // His box in front of every window of the program, those that stay on
        // top included. The window manager raises a box that holds its owner
        // (a modal one) with that owner, in the owner's layer, below the
        // windows that stay on top: those are lowered under it instead, the
        // program's boxes kept above the others.
        for (QWidget *box : std::as_const(usersBoxes)) {
            if (staysOnTop(box))
                continue;
            // Told through the shown window's state: a change of its flags
            // through the widget would hide it.
            const Qt::WindowFlags flags = box->windowFlags() | Qt::WindowStaysOnTopHint;
            box->overrideWindowFlags(flags);
            if (QWindow *handle = box->windowHandle())
                handle->setFlags(flags);
        }
        const QList<QWidget *> below = others + boxes;
        for (qsizetype i = below.size() - 1; i >= 0; --i)
            if (staysOnTop(below.at(i)))
                below.at(i)->lower();
    }
    static bool staysOnTop(const QWidget *Window) { return Window->windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

    // The application's windows are watched only while such a box is there.
    void watch()
    {
        m_boxes.removeIf([](const QPointer<TMessageDlg> &b) { return b.isNull(); });
        m_usersBoxes.removeIf([](const QPointer<QWidget> &b) { return b.isNull(); });
        const bool needed = !m_boxes.isEmpty() || !m_usersBoxes.isEmpty();
        if (m_watching == needed)
            return;
        m_watching = needed;
        if (m_watching) {
            if (QWidget *active = QApplication::activeWindow(); active && !isProgramBox(active)) {
                m_lastActive = active;
                m_lastActiveKnown = true;
            }
            qApp->installEventFilter(this);
            if (!m_stacking)
                m_stacking.emplace();
            if (m_stacking->known())
                if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
                    dispatcher->installNativeEventFilter(this);
        } else {
            qApp->removeEventFilter(this);
            if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
                dispatcher->removeNativeEventFilter(this);
            m_lastActive = nullptr;
            m_lastActiveKnown = false;
        }
    }

    QList<QPointer<TMessageDlg>> m_boxes;
    QList<QPointer<QWidget>> m_usersBoxes;
    std::optional<DisplayStacking> m_stacking;
    QPointer<QWidget> m_lastActive;
    bool m_lastActiveKnown = false;
    bool m_watching = false;
    bool m_arrangePending = false;
    int m_tries = 0;
};

// A box the program raised by itself, in front of a user who may be typing
// elsewhere: shown on top without taking the keyboard (the window manager
// leaves the focus where it is) and without a loop of its own, so that the
// caller goes on. It stays the current box until it closes; its answer goes
// to Answered, and the box goes with it.
int showWithoutActivating(TMessageDlg *dlg, const QPointer<QDialog> &previous, std::function<void(int)> Answered)
{
    dlg->setAttribute(Qt::WA_ShowWithoutActivating);
    dlg->setWindowFlag(Qt::WindowStaysOnTopHint);
    // Not given the keyboard by the window manager: see ProgramBoxesInFront.
    dlg->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    dlg->setWindowModality(Qt::NonModal);
    // Closed or gone: the box before it is the current one again.
    dlg->setAnswer(
        [dlg, previous] {
            if (gMsgForm == dlg)
                gMsgForm = previous;
        },
        std::move(Answered));
    QObject::connect(dlg, &QDialog::finished, dlg, [dlg](int result) {
        dlg->deleteLater();
        dlg->answer(result);
    });
    followOwner(dlg);
    ProgramBoxesInFront::instance().add(dlg);
    dlg->show();
    return 0;
}

} // namespace

TMessageDlg::TMessageDlg(const QString &Msg, QMessageBox::Icon DlgType, QMessageBox::StandardButtons Buttons,
                         QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("MessageDlg"));
    auto *textRow = new QHBoxLayout;
    if (DlgType != QMessageBox::NoIcon) {
        auto *icon = new QLabel(this);
        const QStyle::StandardPixmap kind = DlgType == QMessageBox::Information ? QStyle::SP_MessageBoxInformation
                                            : DlgType == QMessageBox::Warning   ? QStyle::SP_MessageBoxWarning
                                            : DlgType == QMessageBox::Critical  ? QStyle::SP_MessageBoxCritical
                                                                                : QStyle::SP_MessageBoxQuestion;
        const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        icon->setPixmap(style()->standardIcon(kind, nullptr, this).pixmap(size, size));
        icon->setAlignment(Qt::AlignTop);
        textRow->addWidget(icon);
    }
    // Messages may carry texts from the server: never read them as markup.
    auto *text = new QLabel(Msg, this);
    text->setObjectName(QStringLiteral("Message"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setMinimumWidth(220);
    textRow->addWidget(text, 1);

    // Laid out by hand: a button box would reorder them by the desktop's habit.
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    int noResult = 0;
    for (const ButtonKind &k : kButtonKinds) {
        if (!Buttons.testFlag(k.button))
            continue;
        auto *b = new QPushButton(QString::fromLatin1(k.caption), this);
        const int result = k.result;
        connect(b, &QPushButton::clicked, this, [this, result] { done(result); });
        buttonRow->addWidget(b);
        m_buttons << b;
        if (k.button == QMessageBox::No)
            noResult = result;
    }
    buttonRow->addStretch(1);
    if (!m_buttons.isEmpty()) {
        m_buttons.first()->setDefault(true);
        m_buttons.first()->setFocus();
    }
    if (Buttons.testFlag(QMessageBox::Cancel))
        m_escapeResult = kResultCancel;
    else if (noResult)
        m_escapeResult = noResult;
    else if (Buttons.testFlag(QMessageBox::Ok))
        m_escapeResult = 1;

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(textRow);
    layout->addLayout(buttonRow);
}

TMessageDlg::~TMessageDlg()
{
    if (m_leave)
        std::exchange(m_leave, {})();
    if (!m_answer)
        return;
    // Not from inside the deletion of its owner, whose window and fields the
    // answer may use: once it is over.
    if (QCoreApplication::instance() && !QCoreApplication::closingDown())
        QTimer::singleShot(0, QCoreApplication::instance(),
                           [answer = std::exchange(m_answer, {})] { answer(kResultCancel); });
}

void TMessageDlg::answer(int result)
{
    if (m_leave)
        std::exchange(m_leave, {})();
    if (std::function<void(int)> answer = std::exchange(m_answer, {}))
        answer(result);
}

void TMessageDlg::setDefaultButton(int Index)
{
    if (Index < 0 || Index >= m_buttons.size())
        return;
    for (QPushButton *b : std::as_const(m_buttons))
        b->setDefault(false);
    m_buttons.at(Index)->setDefault(true);
    m_buttons.at(Index)->setFocus();
}

void TMessageDlg::startAutoClose(int ms)
{
    if (!m_autoClose) {
        m_autoClose = new QTimer(this);
        m_autoClose->setSingleShot(true);
        connect(m_autoClose, &QTimer::timeout, this, [this] { MyOnTimer(m_autoClose); });
    }
    m_autoClose->start(ms);
}

void TMessageDlg::moveTo(QWidget *Owner)
{
    setParent(Owner, windowFlags());
    // Shown again at once, the same native window would reach the window
    // manager as gone and back in one go: it may take it back without the
    // state Qt set for the new showing (erased as the old one went), under
    // the windows that stay on top, or not show it at all. A new native
    // window carries its state from the start.
    destroy();
    centreOnScreen();
    show();
}

void TMessageDlg::centreOnScreen()
{
    adjustSize();
    // On the screen of the window it belongs to, where the user is looking.
    if (QScreen *s = parentWidget() ? parentWidget()->window()->screen() : screen())
        move(s->availableGeometry().center() - rect().center());
}

void TMessageDlg::reject()
{
    done(kResultCancel);
}

void TMessageDlg::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (m_escapeResult)
            done(m_escapeResult);
        return;
    }
    QDialog::keyPressEvent(event);
}

void MyOnTimer(QTimer *Sender)
{
    if (!Sender)
        return;
    if (auto *dlg = qobject_cast<QDialog *>(Sender->parent()))
        dlg->done(kResultCancel);
    Sender->stop();
}

int func_MessageDlgEx(const QString &Caption, const QString &Msg, const QString &Kind, QMessageBox::Icon DlgType,
                      QMessageBox::StandardButtons Buttons, int HelpCtx, const QStringList &ButtonCaptions,
                      bool RaisedByProgram, std::function<void(int)> Answered, int DefaultButton)
{
    // A child of the window in front: the window manager keeps it above that
    // window, even one that stays on top; and above any other window of the
    // program that stays on top, which the box may lie under.
    QPointer<TMessageDlg> dlg =
        new TMessageDlg(Msg, DlgType, Buttons, RaisedByProgram ? windowInFrontOfProgram() : windowInFront());
    proc_OpenAboveAll(dlg);
    const QPointer<QDialog> previous = gMsgForm;
    gMsgForm = dlg.data();
    dlg->setWindowTitle(Caption);
    dlg->setProperty("HelpContext", HelpCtx);
    for (int i = 0; i < dlg->buttons().size() && i < ButtonCaptions.size(); ++i)
        dlg->buttons().at(i)->setText(ButtonCaptions.at(i));
    dlg->setDefaultButton(DefaultButton);
    if (const int ms = func_MsgAutoCloseMs(Kind); ms > 0)
        dlg->startAutoClose(ms);
    dlg->centreOnScreen();
    if (RaisedByProgram)
        return showWithoutActivating(dlg, previous, std::move(Answered));
    // A close of the window under the box, made while a request waited, is
    // read in the box's loop: it closes once the box and its action are over.
    program_close::keepClosesMadeUnderBoxes();
    ProgramBoxesInFront::instance().addUsersBox(dlg);
    int result = 0;
    {
        const program_close::BoxLoop loop;
        result = dlg->exec();
    }
    // The dialog may have gone with the program's shutdown while it was shown.
    const int modalResult = dlg ? result : kResultCancel;
    delete dlg.data();
    gMsgForm = previous;
    return modalResult;
}

namespace {

class MessageDlgPresenter : public MsgPresenter
{
public:
    int show(const MsgRequest &request) override
    {
        const QMessageBox::StandardButtons buttons =
            request.buttons.size() >= 2 ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok;
        return func_MessageDlgEx(request.caption, request.text, request.kind, QMessageBox::NoIcon, buttons, 0,
                                 request.buttons, request.raisedByProgram, request.answered, request.defaultButton);
    }
};

} // namespace

void proc_InstallMessageDialog()
{
    static MessageDlgPresenter presenter;
    setMsgPresenter(&presenter);
}
