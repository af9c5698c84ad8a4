#pragma once
// The user's mouse on a grid's column header: presses, moves and releases
// delivered to the header's viewport as the window system's events are, so
// that they go through the header's own handling of the mouse (a program's
// resizeSection or moveSection does not).
#include <QHeaderView>

namespace testing_support {

// Drags the right edge of a column's caption by Dx pixels.
void dragColumnEdge(QHeaderView *header, int column, int dx);
// Drags it until the column is Width pixels wide.
inline void dragColumnWidth(QHeaderView *header, int column, int width)
{
    dragColumnEdge(header, column, width - header->sectionSize(column));
}
// Double-clicks the right edge of a column's caption (the header fits the
// column to its contents).
void doubleClickColumnEdge(QHeaderView *header, int column);
// Drags a column's caption onto the place of the column now at position To,
// a shown one (the header's sections must be movable, and the first column
// stays first, as the header keeps it).
void dragColumnTo(QHeaderView *header, int column, int to);

} // namespace testing_support
