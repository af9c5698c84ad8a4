#include "widgets/CellButton.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

CellButtonDelegate::CellButtonDelegate(const QString &caption, std::function<void(const QModelIndex &)> onClick,
                                       QObject *parent, FaceOf faceOf)
    : QStyledItemDelegate(parent), m_caption(caption), m_onClick(std::move(onClick)), m_faceOf(std::move(faceOf))
{
}

void CellButtonDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const Face face = faceOf(index);
    QStyleOptionButton button;
    button.rect = option.rect.adjusted(4, 3, -4, -3);
    button.text = face.own ? face.caption : m_caption;
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    QWidget *w = const_cast<QWidget *>(option.widget);
    QStyle *style = w ? w->style() : QApplication::style();
    if (face.own) {
        // A plain face in its colour with a border and black text.
        painter->save();
        painter->fillRect(button.rect, face.fill);
        painter->setPen(Qt::black);
        painter->drawRect(button.rect.adjusted(0, 0, -1, -1));
        painter->drawText(button.rect, Qt::AlignCenter, button.text);
        painter->restore();
        return;
    }
    style->drawControl(QStyle::CE_PushButton, &button, painter, w);
}

bool CellButtonDelegate::editorEvent(QEvent *event, QAbstractItemModel *, const QStyleOptionViewItem &,
                                     const QModelIndex &index)
{
    if (event->type() != QEvent::MouseButtonRelease || static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
        return false;
    // An own face is no button: the click is taken and nothing happens.
    if (!faceOf(index).own && m_onClick)
        m_onClick(index);
    return true;
}
