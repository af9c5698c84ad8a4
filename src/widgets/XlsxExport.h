#pragma once
// The one spreadsheet export of the program's grids: the visible columns in
// the order they are shown, their captions in row 1, then the records the
// filter shows in the order they are shown. Numbers are written as numbers
// with the column's display format; code columns as their descriptions. A
// grid with bands gets its band captions in the rows above the captions, and
// a record of several lines takes one row per line.
#include <QString>

class GridView;

// Writes the grid to an xlsx file at Path (replacing it); false when the
// file could not be written.
bool func_ExportGridXlsx(const GridView *View, const QString &Path);
