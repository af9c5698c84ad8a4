#pragma once
// Cells whose text holds a line break drawn as two lines: the first bold, the
// rest regular beneath it (place names with their address). Other cells are
// drawn as usual.
#include <QStyledItemDelegate>

class TwoLineCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
