#pragma once
// What a screen reader reads of a grid: the grid's own accessible table (see
// GridView_Access.cpp), shared by GridView and its accessibility.

// Makes every grid answer readers through its own table; GridView does it as
// it is made, before anything can read the grid.
void installGridAccess();

// The index, among the children of a grid's table, of the cell of a row and
// column of a grid of Columns columns: the column headers come first, after a
// corner, and each row starts with its own header, as in Qt's tables, whose
// own notices (a row selected) name cells by these indexes.
inline int gridChildIndex(int row, int column, int columns)
{
    return (row + 1) * (columns + 1) + column + 1;
}
