#pragma once
// What the window manager of a real display shows in front: its stacking
// list (_NET_CLIENT_LIST_STACKING, bottom to top) and its active window
// (_NET_ACTIVE_WINDOW), read from the X server as a user's desktop sees them.
// Offscreen and in the accessibility tree there is no stacking at all.
#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMargins>
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

class QWidget;

namespace testing_support {

// The windows a property of the root window names (_NET_SUPPORTING_WM_CHECK ...).
QList<quint32> rootWindowIds(const char *name);
// The managed windows of the display, bottom to top; empty without a window manager.
QList<quint32> stackingOrder();
// The window the window manager made active (0: none).
quint32 activeWindowId();
// The states the window manager keeps for Window's window (_NET_WM_STATE:
// "_NET_WM_STATE_ABOVE" for one it keeps in the layer that stays on top).
QStringList windowManagerStates(const QWidget *Window);
// The stacking list with the windows of this program named, the active one
// marked: for a failure's message.
QString describeStacking();

// Waits (up to 5 s, the window manager takes its time on a loaded machine)
// until Upper's window is stacked above each window of Lower and, when
// Active, is the active window. Empty when so, else what was seen.
QString waitInFront(const QWidget *Upper, const QList<const QWidget *> &Lower, bool Active = true);

// The borders the window manager told it draws around Window's window
// (_NET_FRAME_EXTENTS, as the X server has them; none before it framed it).
QMargins frameExtentsOnDisplay(const QWidget *Window);
// The frame of Window's window, title bar included, as the user sees it: its
// place on the screen as the X server has it, widened by those borders. Qt's
// frameGeometry() may keep the borders it read while the window was being
// framed: it reads them again only when the window moves or changes size.
QRect frameOnDisplay(const QWidget *Window);

// Empty when every button of Window lies whole on Window's screen, else the
// buttons that do not.
QString buttonsOffScreen(const QWidget *Window);

// From its making until it goes, every moment a window of the program that
// Watched names holds the keyboard: the X server's focus given to it (each
// focus event, however late the program reads it, and a look every few ms),
// the window manager naming it active (each change of _NET_ACTIVE_WINDOW,
// and the same looks), or Qt making it the active window.
class KeyboardTakenWatch : public QObject, public QAbstractNativeEventFilter
{
public:
    explicit KeyboardTakenWatch(std::function<bool(const QWidget *)> Watched);
    ~KeyboardTakenWatch() override;
    // Empty when no such window held the keyboard, else each time one did.
    QString seen() const { return m_seen.join(QLatin1Char('\n')); }
    // The looks taken so far (each a read of the X focus and the active window).
    int looks() const { return m_looks; }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void look();
    // The watched window Id is or was (empty when none).
    QString watchedName(quint32 Id);
    void note(const QString &What, quint32 Id);

    std::function<bool(const QWidget *)> m_watched;
    QHash<quint32, QString> m_ids;
    QStringList m_seen;
    QTimer m_looking;
    QElapsedTimer m_since;
    quint32 m_activeAtom = 0;
    int m_looks = 0;
};

} // namespace testing_support
