#pragma once
// What grids show in their viewports, noted before the program rewrites them
// by itself (a refresh, a feed): a grid whose rows in sight changed meanwhile
// drops the presses made at it before the change and delivered only after it
// (dropEarlierPresses), the right button's menu included, so that input made
// before the screen moved acts on what the user saw, or on nothing.
#include <QList>
#include <QPointer>
#include <QStringList>

#include <utility>

class GridView;

// The value of a column in each row a grid shows in its viewport, top to
// bottom; empty when the grid is hidden or shows no row.
QStringList valuesInSight(const GridView *Grid, int Column);

class GridSight
{
public:
    // Notes the rows each grid shows now, by the value of its column.
    void note(const QList<std::pair<GridView *, int>> &Grids);
    // Each noted grid whose rows in sight differ now drops the presses made
    // at it before now; the notes are forgotten.
    void dropPressesWhereMoved();

private:
    struct Seen
    {
        QPointer<GridView> grid;
        int column;
        QStringList values;
    };
    QList<Seen> m_seen;
};
