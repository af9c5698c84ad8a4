#pragma once
// Cells whose text holds a line break drawn as two lines: the first bold, the
// rest regular beneath it (place names with their address), on the row's
// background when the model gives one. Other cells are drawn as usual.
#include <QStyledItemDelegate>

class TwoLineCellDelegate : public QStyledItemDelegate
{
public:
    // FirstPointSize: the bold first line's size (the second is 12 points).
    explicit TwoLineCellDelegate(QObject *parent, int FirstPointSize = 12)
        : QStyledItemDelegate(parent), m_firstPointSize(FirstPointSize)
    {
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    int m_firstPointSize;
};
