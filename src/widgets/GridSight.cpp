/*
 * Compares two readings of a column's values in the rows on screen: note() takes one before the
 * rows change, dropPressesWhereMoved() the other after.
 */
#include "widgets/GridSight.h"

#include "widgets/ButtonBusy.h"
#include "widgets/GridView.h"

#include <utility>

QStringList valuesInSight(const GridView *Grid, int Column)
{
    QStringList values;
    if (!Grid || !Grid->isVisible() || Column < 0)
        return values;
    const int first = Grid->rowAt(0);
    if (first < 0)
        return values;
    // Gives -1 when the rows end above the viewport's bottom; with three rows shown, last becomes
    // 2.
    int last = Grid->rowAt(Grid->viewport()->height() - 1);
    if (last < 0)
        last = Grid->rowCountShown() - 1;
    for (int row = first; row <= last; ++row)
        values << Grid->gridModel()->value(Grid->rowRecord(row), Column).toString();
    return values;
}

void GridSight::note(const QList<std::pair<GridView *, int>> &Grids)
{
    m_seen.clear();
    for (const auto &[grid, column] : Grids)
        m_seen.append(Seen{grid, column, valuesInSight(grid, column)});
}

void GridSight::dropPressesWhereMoved()
{
    // Emptied first, so a repeated call finds nothing; a grid destroyed since note() reads as
    // null.
    const QList<Seen> seen = std::exchange(m_seen, {});
    for (const Seen &s : seen)
        if (s.grid && valuesInSight(s.grid, s.column) != s.values)
            dropEarlierPresses(s.grid);
}
