/*
 * Shows one image as a fixed-size thumbnail above a delete button and reports what the user does
 * to it. The frame deletes and opens nothing itself: the button, a double-click and Enter each end
 * in a signal that carries the frame, so one receiver can serve many frames. proc_SetPicture keeps
 * the stored image, the label and the spoken state in step.
 */
#include "staff/TEMPIMGFU.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/AccessName.h"

TFRM_IMG::TFRM_IMG(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    Image1 = new QLabel(this);
    Image1->setFixedSize(120, 150);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setFrameShape(QFrame::Box);
    // Enter on the focused picture opens it as a double-click does.
    Image1->setFocusPolicy(Qt::StrongFocus);
    // QLabel has no double-click or key signals of its own, so its events are caught in
    // eventFilter.
    Image1->installEventFilter(this);
    proc_SetAccessName(Image1, QStringLiteral("서류 이미지"), QStringLiteral("없음"));
    CBT_DEL = new QPushButton(QStringLiteral("삭제"), this);
    layout->addWidget(Image1);
    layout->addWidget(CBT_DEL);
    connect(CBT_DEL, &QPushButton::clicked, this, [this] { emit deleteClicked(this); });
}

void TFRM_IMG::proc_SetPicture(const QImage &Image)
{
    // Keeps the image at full size; the label gets a copy stretched to 120 x 150, whatever its
    // proportions.
    Picture = Image;
    if (Image.isNull()) {
        Image1->clear();
        proc_SetAccessName(Image1, QStringLiteral("서류 이미지"), QStringLiteral("없음"));
        return;
    }
    Image1->setPixmap(QPixmap::fromImage(Image.scaled(Image1->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    proc_SetAccessName(Image1, QStringLiteral("서류 이미지"), QStringLiteral("있음"));
}

bool TFRM_IMG::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Image1) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            emit imageDoubleClicked(this);
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                emit imageDoubleClicked(this);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
