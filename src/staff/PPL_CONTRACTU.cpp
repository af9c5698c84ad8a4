/*
 * Shows one picture at a time in a topmost tool window. The window outlives its closing:
 * closeEvent only hides it, so proc_ShowImage can put in another picture and bring the same window
 * back. Only Tag 99 lets a close through.
 */
#include "staff/PPL_CONTRACTU.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include "widgets/AccessName.h"
#include "widgets/WindowInFront.h"

TFRM_CONTRACT *FRM_CONTRACT = nullptr;

TFRM_CONTRACT::TFRM_CONTRACT() : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    // Made once, shown from more than one window: above whichever opened it.
    proc_OpenAboveOpener(this);
    setObjectName(QStringLiteral("FRM_CONTRACT"));
    setWindowTitle(QStringLiteral("계약서보기"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    cxImage1 = new QLabel;
    cxImage1->setAlignment(Qt::AlignCenter);
    proc_SetAccessName(cxImage1, QStringLiteral("이미지"));
    scroll->setWidget(cxImage1);
    scroll->setWidgetResizable(true);
    layout->addWidget(scroll);
}

void TFRM_CONTRACT::proc_ShowImage(const QString &Caption, const QImage &Image)
{
    setWindowTitle(Caption);
    cxImage1->setPixmap(QPixmap::fromImage(Image));
    // The window takes the picture's size, within the screen.
    QSize size = Image.isNull() ? QSize(320, 240) : Image.size() + QSize(4, 4);
    // A picture of 3000 x 2000 asks for 3004 x 2004; on a smaller screen the window stops at the
    // available size and the scroll area reaches the rest.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize());
    resize(size);
    // Done after resize, as rect() must already have the new size.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    raise();
}

void TFRM_CONTRACT::closeEvent(QCloseEvent *event)
{
    if (Tag == 99) {
        event->accept();
        return;
    }
    event->ignore();
    hide();
}
