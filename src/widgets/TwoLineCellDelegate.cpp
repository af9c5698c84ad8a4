/*
 * Paints a cell by hand when its display text holds a line break and hands it to the base class
 * otherwise.
 */
#include "widgets/TwoLineCellDelegate.h"

#include <QPainter>

void TwoLineCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    const qsizetype br = text.indexOf(QLatin1Char('\n'));
    if (br < 0) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The first line ends before "\r\n" or "\n".
    const QString first = text.left(br > 0 && text.at(br - 1) == QLatin1Char('\r') ? br - 1 : br);
    // For "Main\r\nRoad" the break is at 5 and the character before it is "\r", so the first line
    // is "Main" and the rest, from 6, is "Road".
    const QString rest = text.mid(br + 1);
    painter->save();
    const bool selected = option.state & QStyle::State_Selected;
    if (selected) {
        painter->fillRect(option.rect, option.palette.highlight());
    } else {
        // The model's own background is asked for only when the row is not selected; the selection
        // colour wins.
        const QVariant background = index.data(Qt::BackgroundRole);
        painter->fillRect(option.rect,
                          background.isValid() ? qvariant_cast<QBrush>(background) : option.palette.base());
    }
    painter->setPen(selected ? option.palette.highlightedText().color() : option.palette.text().color());
    QFont f = option.font;
    f.setPointSize(m_firstPointSize);
    f.setBold(true);
    painter->setFont(f);
    const QFontMetrics bold(f);
    // drawText takes the baseline here, so the ascent is added to put the line's top 2 pixels
    // below the cell's edge; the second line's top is at 24.
    painter->drawText(option.rect.topLeft() + QPoint(10, 2 + bold.ascent()), first);
    f.setBold(false);
    f.setPointSize(12);
    painter->setFont(f);
    painter->drawText(option.rect.topLeft() + QPoint(10, 24 + QFontMetrics(f).ascent()), rest);
    painter->restore();
}
