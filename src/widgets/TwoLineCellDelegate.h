#pragma once
// Cells whose text holds a line break drawn as two lines: the first bold, the
// rest regular beneath it (place names with their address). Other cells are
// drawn as usual. A background rule, when given, colours the cells of rows
// that are not selected.
#include <functional>

#include <QColor>
#include <QStyledItemDelegate>

class TwoLineCellDelegate : public QStyledItemDelegate
{
public:
    using Background = std::function<QColor(const QModelIndex &)>;
    // FirstPointSize: the bold first line's size (the second is 12 points).
    explicit TwoLineCellDelegate(QObject *parent, int FirstPointSize = 12, Background background = {})
        : QStyledItemDelegate(parent), m_firstPointSize(FirstPointSize), m_background(std::move(background))
    {
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    int m_firstPointSize;
    Background m_background;
};
