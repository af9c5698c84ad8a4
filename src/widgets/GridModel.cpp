// The grid model itself: its columns and how they show, the texts its cells
// show, and what it answers the views (indexes, roles, flags, header).
#include "widgets/GridModel.h"

#include <QBrush>
#include <QFont>

#include <optional>

#include "foundation/Money.h"

GridModel::GridModel(QObject *parent) : QAbstractTableModel(parent) {}

// Adding a name twice gives the number of the first column and leaves its caption alone. An empty
// caption falls back to the name. The number returned is the place in m_columns, which
// m_columnByName keeps for lookups by name.
int GridModel::addColumn(const QString &name, const QString &caption)
{
    const int existing = columnIndex(name);
    if (existing >= 0)
        return existing;
    const int c = int(m_columns.size());
    beginInsertColumns(QModelIndex(), c, c);
    Column column;
    column.name = name;
    column.caption = caption.isEmpty() ? name : caption;
    m_columns.append(column);
    m_columnByName.insert(name, c);
    // Records already there get a cell for the new column before the insert is announced as
    // finished, so that views asking at once find one cell per column in each record.
    for (GridRecord &r : m_records)
        r.appendColumn();
    endInsertColumns();
    return c;
}

int GridModel::columnIndex(const QString &name) const
{
    return m_columnByName.value(name, -1);
}

QString GridModel::columnName(int column) const
{
    return column >= 0 && column < m_columns.size() ? m_columns.at(column).name : QString();
}

QString GridModel::columnCaption(int column) const
{
    return column >= 0 && column < m_columns.size() ? m_columns.at(column).caption : QString();
}

void GridModel::setColumnCaption(int column, const QString &caption)
{
    if (column < 0 || column >= m_columns.size())
        return;
    m_columns[column].caption = caption;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

// The items pair a stored text with the text to show for it. The stored values stay as they are,
// so the views are told of a change in display alone; without records there are no cells to name.
void GridModel::setColumnItems(int column, const QList<Item> &items)
{
    if (column < 0 || column >= m_columns.size())
        return;
    m_columns[column].items = items;
    if (!m_records.isEmpty())
        emit dataChanged(index(0, column), index(recordCount() - 1, column), {Qt::DisplayRole});
}

QList<GridModel::Item> GridModel::columnItems(int column) const
{
    return column >= 0 && column < m_columns.size() ? m_columns.at(column).items : QList<Item>();
}

// Sends no signal, so a view that already shows the column takes up the new format when it next
// paints the cells.
void GridModel::setColumnFormat(int column, const QString &format)
{
    if (column >= 0 && column < m_columns.size())
        m_columns[column].format = format;
}

QString GridModel::columnFormat(int column) const
{
    return column >= 0 && column < m_columns.size() ? m_columns.at(column).format : QString();
}

// A check column shows a box and no text: roleData() answers CheckStateRole in place of
// DisplayRole, and flags() lets the user tick it.
void GridModel::setColumnCheck(int column, bool check)
{
    if (column >= 0 && column < m_columns.size())
        m_columns[column].check = check;
}

void GridModel::setColumnAlignment(int column, Qt::Alignment alignment)
{
    if (column >= 0 && column < m_columns.size())
        m_columns[column].alignment = alignment;
}

// Neither roleData() nor flags() looks at this mark, so setting it does not by itself hide the
// column's values from a view.
void GridModel::setColumnInternal(int column, bool internal)
{
    if (column >= 0 && column < m_columns.size())
        m_columns[column].internal = internal;
}

bool GridModel::isColumnInternal(int column) const
{
    return column >= 0 && column < m_columns.size() && m_columns.at(column).internal;
}

bool GridModel::isColumnCheck(int column) const
{
    return column >= 0 && column < m_columns.size() && m_columns.at(column).check;
}

namespace {

// The text a stored value shows in a column of this format, decimals and items.
QString shownTextOf(const QVariant &raw, const QString &format, bool curr4, const QList<GridModel::Item> &items)
{
    // The type of the stored value decides, not its look: a number kept as text is not formatted
    // and goes on to the items.
    const bool whole = raw.typeId() == QMetaType::LongLong || raw.typeId() == QMetaType::Int;
    // Tested before the plain format, so a curr4 column formats its whole numbers this way even
    // when its format is empty.
    if (curr4 && whole)
        return func_FormatCurr4(raw.toLongLong(), format);
    if (!format.isEmpty() && whole)
        return func_FormatMoney(raw.toLongLong(), format);
    // The first item whose stored text matches exactly wins, and a value without an item shows as
    // it is. With a format set, whole numbers never get this far.
    const QString v = raw.toString();
    for (const GridModel::Item &i : items)
        if (i.first == v)
            return i.second;
    return v;
}

} // namespace

QString GridModel::displayText(int record, int column) const
{
    const QVariant raw = value(record, column);
    if (column < 0 || column >= m_columns.size())
        return raw.toString();
    const Column &c = m_columns.at(column);
    return shownTextOf(raw, c.format, c.curr4, c.items);
}

// Orders two records by what the user sees in the column, negative when A comes first. It is a
// comparison of texts, so whole numbers 10 and 9 without a format sort as "10" before "9".
int GridModel::compareShown(int recordA, int recordB, int column) const
{
    // A text with no items to look up shows as it is stored.
    QStringView a, b;
    // The quick way for long sorts: when both cells can give a view of their text, the two are
    // compared in place and no strings are built. Items rule it out, because the shown text would
    // then differ from the stored one.
    if (column >= 0 && column < m_columns.size() && m_columns.at(column).items.isEmpty() && recordA >= 0
        && recordA < m_records.size() && recordB >= 0 && recordB < m_records.size()
        && m_records.at(recordA).textView(column, a) && m_records.at(recordB).textView(column, b))
        return a.compare(b);
    return displayText(recordA, column).compare(displayText(recordB, column));
}

// Hands out what shownTextOf() needs to know of a column, so a caller with many values can ask
// once and then call shownText() for each. An unknown column gives an empty ColumnShow, under
// which values show unformatted.
GridModel::ColumnShow GridModel::columnShow(int column) const
{
    if (column < 0 || column >= m_columns.size())
        return {};
    const Column &c = m_columns.at(column);
    return {c.format, c.curr4, c.items};
}

// Works from show alone and reads no record or column. It shares shownTextOf() with displayText(),
// so both give the same text for the same value and settings.
QString GridModel::shownText(const QVariant &raw, const ColumnShow &show)
{
    return shownTextOf(raw, show.format, show.curr4, show.items);
}

// While m_announced is 0 or more, it is the row count the views have been given and the limit
// here, whatever recordCount() says: with 3 announced and 5 records, row 3 gives no index.
// rowCount() must use the same number, or the views would ask for rows they are refused.
QModelIndex GridModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || column < 0 || row >= (m_announced >= 0 ? m_announced : recordCount()) ||
        column >= m_columns.size())
        return QModelIndex();
    return createIndex(row, column);
}

int GridModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return m_announced >= 0 ? m_announced : recordCount();
}

int GridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

// An empty function takes the column's entry out instead of being stored, so columnText() can call
// whatever it finds without testing it.
void GridModel::setColumnText(ColumnTexts &texts, int column, std::function<QString(int record)> text) const
{
    if (column < 0 || column >= m_columns.size())
        return;
    if (text)
        texts.insert(column, std::move(text));
    else
        texts.remove(column);
}

// An empty text becomes an invalid QVariant, which tells the view that the cell has nothing of its
// own for this role.
QVariant GridModel::columnText(const ColumnTexts &texts, const QModelIndex &index)
{
    const auto text = texts.constFind(index.column());
    if (text == texts.cend())
        return QVariant();
    const QString own = (*text)(index.row());
    return own.isEmpty() ? QVariant() : QVariant(own);
}

void GridModel::setColumnHint(int column, std::function<QString(int record)> hint)
{
    setColumnText(m_columnHints, column, std::move(hint));
}

void GridModel::setColumnAccessibleText(int column, std::function<QString(int record)> text)
{
    setColumnText(m_columnAccessTexts, column, std::move(text));
}

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    return roleData(index, role, nullptr);
}

// A view asks for several roles of one cell in one call. m_recordLook is run at most once for them
// and only if a colour or font role is among them; asked one by one through data(), foreground,
// background and font would run it three times.
void GridModel::multiData(const QModelIndex &index, QModelRoleDataSpan roleDataSpan) const
{
    if (!index.isValid()) {
        // The span is the caller's and may still hold data from an earlier cell, so an invalid
        // index has to clear it.
        for (QModelRoleData &d : roleDataSpan)
            d.clearData();
        return;
    }
    std::optional<RecordLook> look;
    for (QModelRoleData &d : roleDataSpan) {
        const int role = d.role();
        if (m_recordLook && !look
            && (role == Qt::ForegroundRole || role == Qt::BackgroundRole || role == Qt::FontRole))
            look = m_recordLook(index.row());
        d.setData(roleData(index, role, look ? &*look : nullptr));
    }
}

// Answers one role for both data() and multiData(). A look passed in is used as it is; with
// nullptr it is worked out when a role needs it.
QVariant GridModel::roleData(const QModelIndex &index, int role, const RecordLook *look) const
{
    if (!index.isValid())
        return QVariant();
    // The look when the role needs it and the caller has not worked it out.
    const auto recordLook = [&]() -> RecordLook {
        if (look)
            return *look;
        return m_recordLook ? m_recordLook(index.row()) : RecordLook{};
    };
    switch (role) {
    case Qt::DisplayRole:
        if (isColumnCheck(index.column()))
            return QVariant();
        return displayText(index.row(), index.column());
    case Qt::CheckStateRole:
        if (!isColumnCheck(index.column()))
            return QVariant();
        // Exactly "Y" counts as ticked; "y", "N" and an empty value show an empty box.
        return int(value(index.row(), index.column()).toString() == QLatin1String("Y") ? Qt::Checked : Qt::Unchecked);
    case Qt::ForegroundRole: {
        // The record's colour goes before the column's. A look without a valid foreground falls
        // through to the column's colour, and without that the view picks its own.
        if (m_recordLook) {
            const QColor own = recordLook().foreground;
            if (own.isValid())
                return own;
        }
        const QColor color = columnForeground(index.column());
        return color.isValid() ? QVariant(color) : QVariant();
    }
    case Qt::BackgroundRole: {
        if (!m_recordLook)
            return QVariant();
        const QColor own = recordLook().background;
        return own.isValid() ? QVariant(QBrush(own)) : QVariant();
    }
    case Qt::FontRole: {
        if (!m_recordLook)
            return QVariant();
        const RecordLook own = recordLook();
        // A plain look returns no font at all, so the view's font stays untouched.
        if (!own.strikeOut && !own.bold)
            return QVariant();
        // Only the parts set here: the rest comes from the view's font.
        QFont font;
        if (own.strikeOut)
            font.setStrikeOut(true);
        if (own.bold)
            font.setBold(true);
        return font;
    }
    case Qt::ToolTipRole:
        return columnText(m_columnHints, index);
    case Qt::AccessibleTextRole:
        return columnText(m_columnAccessTexts, index);
    case Qt::TextAlignmentRole: {
        const Qt::Alignment a = m_columns.value(index.column()).alignment;
        return a ? QVariant(int(a)) : QVariant();
    }
    // The stored value without format or items, so a caller gets the number itself and not the
    // text displayText() makes of it.
    case Qt::EditRole:
    case ValueRole:
        return value(index.row(), index.column());
    default:
        return QVariant();
    }
}

// A tick is written as "Y" or "N", and a partly checked state counts as "N". The editable mark is
// not tested here, as it steers the views through flags(); a program's call with EditRole or
// ValueRole is stored in any column.
bool GridModel::setData(const QModelIndex &index, const QVariant &v, int role)
{
    if (index.isValid() && role == Qt::CheckStateRole && isColumnCheck(index.column())) {
        const bool ticked = v.toInt() == Qt::Checked;
        setValue(index.row(), index.column(), ticked ? QStringLiteral("Y") : QStringLiteral("N"));
        // Sent after the value is in place, so a listener can read the new tick. Values stored
        // through the other roles don't send it.
        emit checkEdited(index.row(), index.column());
        return true;
    }
    if (!index.isValid() || (role != Qt::EditRole && role != ValueRole))
        return false;
    setValue(index.row(), index.column(), v);
    return true;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return columnCaption(section);
    // Leaves the rest to Qt, whose vertical header numbers the rows from 1.
    return QAbstractTableModel::headerData(section, orientation, role);
}

void GridModel::setColumnCurr4(int column, bool curr4)
{
    if (column >= 0 && column < m_columns.size())
        m_columns[column].curr4 = curr4;
}

bool GridModel::isColumnCurr4(int column) const
{
    return m_columns.value(column).curr4;
}

void GridModel::setColumnForeground(int column, const QColor &color)
{
    // Setting the colour the column already has ends here and spares the views a repaint. A colour
    // that is not valid takes the column's colour away again.
    if (column < 0 || column >= m_columns.size() || m_columns.at(column).foreground == color)
        return;
    m_columns[column].foreground = color;
    if (!m_records.isEmpty())
        emit dataChanged(index(0, column), index(recordCount() - 1, column), {Qt::ForegroundRole});
}

QColor GridModel::columnForeground(int column) const
{
    // For a column out of range value() gives a default Column, so no bounds test is needed.
    return m_columns.value(column).foreground;
}

void GridModel::setColumnEditable(int column, bool editable)
{
    if (column >= 0 && column < m_columns.size())
        m_columns[column].editable = editable;
}

// Checkable and editable are separate marks: a check column can be ticked without being editable,
// and a column with neither can still be selected.
Qt::ItemFlags GridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (isColumnCheck(index.column()))
        flags |= Qt::ItemIsUserCheckable;
    if (m_columns.value(index.column()).editable)
        flags |= Qt::ItemIsEditable;
    return flags;
}
