#include "widgets/AlertWindows.h"

#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "widgets/AccessName.h"

AlertWindow::AlertWindow(QWidget *owner, const QString &caption, const QString &text, int displayMs)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("AlertWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(caption);
    setAutoFillBackground(true);
    setFixedWidth(340);

    auto *outer = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    captionLabel = new QLabel(caption, this);
    captionLabel->setObjectName(QStringLiteral("captionLabel"));
    captionLabel->setTextFormat(Qt::PlainText);
    QFont captionFont = captionLabel->font();
    captionFont.setBold(true);
    captionFont.setPixelSize(16);
    captionLabel->setFont(captionFont);
    captionLabel->setWordWrap(true);
    closeButton = new QToolButton(this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setText(QStringLiteral("×"));
    proc_SetAccessName(closeButton, QStringLiteral("닫기"));
    top->addWidget(captionLabel, 1);
    top->addWidget(closeButton, 0, Qt::AlignTop);
    outer->addLayout(top);
    textLabel = new QLabel(text, this);
    textLabel->setObjectName(QStringLiteral("textLabel"));
    textLabel->setTextFormat(Qt::PlainText);
    textLabel->setWordWrap(true);
    QFont textFont = textLabel->font();
    textFont.setPixelSize(13);
    textLabel->setFont(textFont);
    outer->addWidget(textLabel, 1);

    connect(closeButton, &QToolButton::clicked, this, &QWidget::close);
    lifeTimer = new QTimer(this);
    lifeTimer->setSingleShot(true);
    lifeTimer->setInterval(displayMs);
    connect(lifeTimer, &QTimer::timeout, this, &QWidget::close);
    lifeTimer->start();
}

void AlertWindow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked(this);
    QWidget::mousePressEvent(event);
}

AlertWindowManager::AlertWindowManager(QWidget *owner) : QObject(owner), m_owner(owner)
{
    setObjectName(QStringLiteral("DAW_MNG"));
    m_placeTimer = new QTimer(this);
    m_placeTimer->setSingleShot(true);
    m_placeTimer->setInterval(0);
    connect(m_placeTimer, &QTimer::timeout, this, &AlertWindowManager::placeWindows);
}

void AlertWindowManager::placeLater()
{
    if (!m_placeTimer->isActive())
        m_placeTimer->start();
}

bool AlertWindowManager::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::EnabledChange:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowStateChange:
        break;
    default:
        return false;
    }
    if (!watched->isWidgetType())
        return false;
    const auto *widget = static_cast<QWidget *>(watched);
    if (qobject_cast<const AlertWindow *>(widget->window()))
        return false;
    // A page shown or hidden brings or takes its buttons; a window or a
    // button moved or resized moves them; a button enabled starts working.
    const bool page = event->type() == QEvent::Show || event->type() == QEvent::Hide;
    if (page || widget->isWindow() || qobject_cast<const QAbstractButton *>(widget))
        placeLater();
    return false;
}

void AlertWindowManager::showAlert(const QString &caption, const QString &text, const QString &hint, qint64 tag)
{
    auto *window = new AlertWindow(m_owner, caption, text, kDisplayMs);
    window->hint = hint;
    window->tag = tag;
    connect(window, &AlertWindow::clicked, this, &AlertWindowManager::proc_AlertClick);
    connect(window, &QObject::destroyed, this, [this] { placeWindows(); }, Qt::QueuedConnection);
    m_windows.append(window);
    window->adjustSize();
    placeWindows();
    window->show();
}

QList<AlertWindow *> AlertWindowManager::windows() const
{
    QList<AlertWindow *> open;
    for (const auto &w : m_windows)
        if (w)
            open << w;
    return open;
}

void AlertWindowManager::proc_AlertClick(AlertWindow *window)
{
    if (window)
        window->close();
}

void AlertWindowManager::placeWindows()
{
    m_windows.removeIf([](const QPointer<AlertWindow> &w) { return w.isNull(); });
    // What lies under the alerts is watched only while they stand.
    if (m_watching != !m_windows.isEmpty()) {
        m_watching = !m_windows.isEmpty();
        if (m_watching)
            qApp->installEventFilter(this);
        else
            qApp->removeEventFilter(this);
    }
    if (m_windows.isEmpty())
        return;
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    int stackHeight = 0;
    int stackWidth = 0;
    for (const auto &w : m_windows) {
        const QSize size = w->sizeHint().expandedTo(w->size());
        stackHeight += size.height() + 6;
        stackWidth = qMax(stackWidth, size.width());
    }
    stackHeight -= 6;

    // An alert stands for 20 s and takes the click meant for what lies under
    // it, so the stack goes where no working button of the program is: the
    // screen's free area is tried along the left edge from the bottom up, then
    // along the right edge. No fixed corner works: the intake's pay buttons
    // sit at the bottom left, its status buttons at the bottom right, its
    // search at the top right.
    QList<QRect> buttons;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (!top->isVisible() || top->isMinimized() || qobject_cast<AlertWindow *>(top))
            continue;
        for (QAbstractButton *b : top->findChildren<QAbstractButton *>())
            if (b->window() == top && b->isVisible() && b->isEnabled())
                buttons << QRect(b->mapToGlobal(QPoint(0, 0)), b->size());
    }
    const auto isFree = [&buttons](const QRect &place) {
        return std::none_of(buttons.cbegin(), buttons.cend(), [&place](const QRect &b) { return b.intersects(place); });
    };
    const int lowest = area.bottom() - kEdgeClearance; // the stack's last line
    const int highest = area.top() + stackHeight - 1;
    // Today's place when every other is taken: bottom left, above the status bar.
    QPoint place(area.left() + kEdgeClearance, lowest);
    bool found = false;
    for (const int left : {area.left() + kEdgeClearance, area.right() - kEdgeClearance - stackWidth + 1}) {
        for (int bottom = lowest; !found && bottom >= highest; bottom -= kPlaceStep) {
            if (isFree(QRect(left, bottom - stackHeight + 1, stackWidth, stackHeight))) {
                place = QPoint(left, bottom);
                found = true;
            }
        }
        if (found)
            break;
    }
    // Newest at the bottom, older ones stacked above it.
    int bottom = place.y() + 1;
    for (qsizetype i = m_windows.size() - 1; i >= 0; --i) {
        AlertWindow *w = m_windows.at(i);
        const QSize size = w->sizeHint().expandedTo(w->size());
        w->move(place.x(), bottom - size.height());
        bottom -= size.height() + 6;
    }
}
