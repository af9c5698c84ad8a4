#include "widgets/CellButton.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <utility>

CellButtonDelegate::CellButtonDelegate(const QString &caption, std::function<void(const QModelIndex &)> onClick,
                                       QObject *parent, FaceOf faceOf)
    : QStyledItemDelegate(parent), m_caption(caption), m_onClick(std::move(onClick)), m_faceOf(std::move(faceOf))
{
}

namespace {

QStyle *styleOf(const QStyleOptionViewItem &option)
{
    return option.widget ? option.widget->style() : QApplication::style();
}

} // namespace

QRect CellButtonDelegate::buttonRect(const QStyleOptionViewItem &option) const
{
    // As wide as its caption needs, never wider than the cell, centred in it.
    QStyleOptionButton button;
    button.text = m_caption;
    button.fontMetrics = option.fontMetrics;
    const QSize text = option.fontMetrics.size(Qt::TextShowMnemonic, m_caption);
    const QRect cell = option.rect.adjusted(2, 3, -2, -3);
    const QSize wanted = styleOf(option)->sizeFromContents(QStyle::CT_PushButton, &button, text, option.widget);
    QRect r(0, 0, qMin(wanted.width(), cell.width()), cell.height());
    r.moveCenter(cell.center());
    return r;
}

void CellButtonDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const Face face = faceOf(index);
    QStyleOptionButton button;
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    button.fontMetrics = option.fontMetrics;
    if (face.own) {
        // A button face over the cell in its own colour, black text, not pressable.
        button.rect = option.rect.adjusted(1, 1, -1, -1);
        button.text = face.caption;
        button.palette = option.palette;
        button.palette.setColor(QPalette::Button, face.fill);
        button.palette.setColor(QPalette::Window, face.fill);
        button.palette.setColor(QPalette::ButtonText, Qt::black);
    } else {
        button.rect = buttonRect(option);
        button.text = m_caption;
        button.palette = option.palette;
    }
    styleOf(option)->drawControl(QStyle::CE_PushButton, &button, painter, option.widget);
}

bool CellButtonDelegate::editorEvent(QEvent *event, QAbstractItemModel *, const QStyleOptionViewItem &option,
                                     const QModelIndex &index)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress)
        m_releaseEndsDoubleClick = false;
    if (type == QEvent::MouseButtonDblClick) {
        // The second press of a double click is no new press: its release clicks nothing.
        m_releaseEndsDoubleClick = true;
        return true;
    }
    if (type != QEvent::MouseButtonRelease || static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
        return false;
    if (std::exchange(m_releaseEndsDoubleClick, false))
        return true;
    // An own face is no button, and a release beside the button is no click.
    const Face face = faceOf(index);
    if (!face.own && m_onClick && buttonRect(option).contains(static_cast<QMouseEvent *>(event)->position().toPoint()))
        m_onClick(index);
    return true;
}
