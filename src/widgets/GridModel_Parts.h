#pragma once
// Helpers that two or more files of the grid model share.
class GridModel;

namespace gridmodel_parts {
// A cell as a number: a four-decimal column's value as its number, other
// numbers as they are, a text read as a decimal number; empty or unreadable 0.
double cellNumber(const GridModel &model, int record, int column);
} // namespace gridmodel_parts
