/*
 * Builds popup windows that are kept and shown again: a draggable title above a body that scrolls.
 * Small event filters, each owned by the widget it watches, do the dragging and turn Escape into a
 * click or a close. A form fills m_body, appends its foot of buttons last, and is then shown by
 * proc_Show, which settles the height before the position. An ordinary close only hides the form.
 */
#include "widgets/PopupForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QLabel>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <optional>

#include "widgets/WindowInFront.h"

// Replaceable: DragFilter passes it the native window of the pressed widget. The default hands the
// whole move to the window system, so no mouse moves are followed here. It must not be empty, as
// calling an empty std::function throws.
std::function<void(QWindow *)> gStartWindowMove = [](QWindow *window) { window->startSystemMove(); };

namespace {

class DragFilter : public QObject
{
public:
    explicit DragFilter(QObject *parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            auto *w = qobject_cast<QWidget *>(watched);
            auto *me = static_cast<QMouseEvent *>(event);
            if (w && me->button() == Qt::LeftButton && w->window()->windowHandle())
                gStartWindowMove(w->window()->windowHandle());
        }
        return false;
    }
};

// Moves a panel inside its window by the distance between two mouse events: from (100,100) to
// (105,98), a panel at (20,30) goes to (25,28). Global positions are used because local ones shift
// along with the panel. The panel must outlive the title that owns this filter.
class PanelDragFilter : public QObject
{
public:
    PanelDragFilter(QObject *parent, QWidget *Panel) : QObject(parent), m_panel(Panel) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseMove)
            return false;
        auto *me = static_cast<QMouseEvent *>(event);
        const QPoint at = me->globalPosition().toPoint();
        if (event->type() == QEvent::MouseMove && (me->buttons() & Qt::LeftButton) && m_last)
            m_panel->move(m_panel->pos() + at - *m_last);
        m_last = at;
        return false;
    }

private:
    QWidget *m_panel;
    std::optional<QPoint> m_last;
};

class EscapeFilter : public QObject
{
public:
    EscapeFilter(QObject *parent, std::function<void()> Close) : QObject(parent), m_close(std::move(Close)) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        // The keypad flag is masked out, so Escape carrying it still counts, while Shift+Escape
        // and the like pass on to the window.
        if (key->key() != Qt::Key_Escape || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // Held down, it closes once.
        if (!key->isAutoRepeat())
            m_close();
        return true;
    }

private:
    std::function<void()> m_close;
};

// The body of a popup: as tall as its controls ask, and scrolled when the
// screen is lower than that (a laptop's 768 px), so that every control can
// still be reached; the keyboard's way through it scrolls with it.
class PopupBody : public QScrollArea
{
public:
    explicit PopupBody(QWidget *parent) : QScrollArea(parent)
    {
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    // The full height of the contents, because QScrollArea limits its own hint; proc_Show takes
    // the popup's height from this.
    QSize sizeHint() const override { return widget() ? widget()->sizeHint() : QScrollArea::sizeHint(); }
    QSize minimumSizeHint() const override
    {
        const QSize inner = widget() ? widget()->minimumSizeHint() : QSize();
        // The width is not reduced, so the controls are not squeezed sideways; the height may
        // shrink to 120 (400 gives 120, 80 stays 80) and the rest is scrolled to.
        return QSize(inner.width(), std::min(inner.height(), 120));
    }
};

} // namespace

// Clicking the button runs the same handlers as the mouse does. The QPointer covers a button
// deleted before its window. Escape is consumed even when the button is gone, hidden or disabled.
// Called twice for one window, the later call wins, since Qt runs the last installed filter first.
void proc_EscapeClicks(QWidget *Window, QAbstractButton *Close, bool EvenHidden)
{
    const QPointer<QAbstractButton> close(Close);
    Window->installEventFilter(new EscapeFilter(Window, [close, EvenHidden] {
        if (close && (EvenHidden || close->isVisible()) && close->isEnabled())
            close->click();
    }));
}

void proc_EscapeCloses(QWidget *Window)
{
    // The plain pointer is enough: the filter is a child of Window and goes with it.
    Window->installEventFilter(new EscapeFilter(Window, [Window] { Window->close(); }));
}

void proc_DragPanelBy(QWidget *Title, QWidget *Panel)
{
    Title->installEventFilter(new PanelDragFilter(Title, Panel));
}

void proc_DragWindowBy(QWidget *Part)
{
    Part->installEventFilter(new DragFilter(Part));
}

PopupForm::PopupForm(const QString &name, const QString &caption, const QString &title, int width)
    : QWidget(nullptr, kPopupWindowFlags)
{
    setObjectName(name);
    setWindowTitle(caption);
    setWindowModality(Qt::NonModal);
    // Made once and shown from several screens: each showing stands above
    // the window that opened it.
    proc_OpenAboveOpener(this);
    // With the width fixed, only the height is left for proc_Show to work out.
    setFixedWidth(width);
    setAutoFillBackground(true);
    auto *outer = new QVBoxLayout(this);
    CGB_GROUP_POPUP_TITLE = new QLabel(title, this);
    CGB_GROUP_POPUP_TITLE->setObjectName(QStringLiteral("CGB_GROUP_POPUP_TITLE"));
    CGB_GROUP_POPUP_TITLE->setStyleSheet(QStringLiteral("font-weight: bold; padding: 6px;"));
    proc_DragWindowBy(CGB_GROUP_POPUP_TITLE);
    outer->addWidget(CGB_GROUP_POPUP_TITLE);
    auto *scroll = new PopupBody(this);
    scroll->setObjectName(QStringLiteral("PopupBody"));
    auto *inner = new QWidget(scroll);
    inner->setObjectName(QStringLiteral("PopupBodyInner"));
    // The layout of the scrolled part: what a form adds here scrolls, while the title above stays
    // in place.
    m_body = new QVBoxLayout(inner);
    m_body->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(inner);
    outer->addWidget(scroll, 1);
}

// Sets the caller's two pointers; connecting the clicks is left to the caller. The row is appended
// to the body, so it belongs after the other contents and scrolls with them.
void PopupForm::addFootButtons(QPushButton *&Action, const QString &ActionText, QPushButton *&Close)
{
    auto *buttons = new QHBoxLayout;
    Action = new QPushButton(ActionText, this);
    Close = new QPushButton(QStringLiteral("닫기"), this);
    buttons->addStretch();
    buttons->addWidget(Action);
    buttons->addWidget(Close);
    m_body->addLayout(buttons);
    proc_EscapeClicks(this, Close);
}

void PopupForm::addCloseFoot(QPushButton *&Close)
{
    auto *buttons = new QHBoxLayout;
    Close = new QPushButton(QStringLiteral("닫기"), this);
    buttons->addStretch();
    buttons->addWidget(Close);
    // Takes up spare height, so that the button stays at the bottom of a body taller than its
    // contents.
    m_body->addStretch(1);
    m_body->addLayout(buttons);
    proc_EscapeClicks(this, Close);
}

void proc_CentreOnMain(QWidget *Window)
{
    QWidget *main = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("FRM_MAIN") && w->isVisible())
            main = w;
    const QRect area = main ? main->frameGeometry()
                            : (Window->screen() ? Window->screen()->availableGeometry() : QRect(0, 0, 1024, 768));
    // The window needs its final size before this. In an area of 1000x800 at (0,0) the centre is
    // (499,399); a 400x300 window has its own at (199,149) and so goes to (300,250).
    Window->move(area.center() - Window->rect().center());
}

void PopupForm::centreOnMain()
{
    proc_CentreOnMain(this);
}

void PopupForm::proc_Show()
{
    // As tall as its controls ask, no taller than the screen's free area
    // (the body scrolls then); centred on the main window, kept whole on
    // the screen.
    QWidget *main = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("FRM_MAIN") && w->isVisible())
            main = w;
    const QScreen *screen = main && main->screen() ? main->screen() : this->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    int height = sizeHint().height();
    // A height of 900 on a free area of 728 becomes 728; a minimum height set on the form still
    // wins over the screen.
    if (area.isValid())
        height = std::max(minimumHeight(), std::min(height, area.height()));
    resize(width(), height);
    centreOnMain();
    if (area.isValid()) {
        QRect placed(pos(), size());
        // Right and bottom come first, left and top last, so a popup larger than the area keeps
        // its title corner on the screen. With a right edge of 1023, a popup 300 wide at x 900
        // moves to 724.
        placed.moveRight(std::min(placed.right(), area.right()));
        placed.moveBottom(std::min(placed.bottom(), area.bottom()));
        placed.moveLeft(std::max(placed.left(), area.left()));
        placed.moveTop(std::max(placed.top(), area.top()));
        move(placed.topLeft());
    }
    show();
    raise();
    activateWindow();
}

// Neither sizes nor centres the form. The attribute is taken back after the showing, since it
// would otherwise keep a later proc_Show from taking the keyboard.
void PopupForm::proc_ShowWithoutActivating()
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    show();
    raise();
    setAttribute(Qt::WA_ShowWithoutActivating, false);
}

// hide() comes through here too, so the hiding in closeEvent is covered as well.
void PopupForm::setVisible(bool visible)
{
    if (!visible)
        proc_KeyboardToOwnerBeforeHiding(this);
    QWidget::setVisible(visible);
}

void PopupForm::closeEvent(QCloseEvent *event)
{
    // With Tag 99 the close really goes through. Otherwise close() returns false although the form
    // has left the screen, and Qt does not delete it even with WA_DeleteOnClose set.
    if (Tag == 99) {
        event->accept();
        return;
    }
    // Kept for the next showing.
    event->ignore();
    hide();
}
