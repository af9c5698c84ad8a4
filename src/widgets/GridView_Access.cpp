// A grid as a screen reader reads it. Qt's own accessible table keeps an
// object per cell a reader read, each holding a persistent index of the view's
// model: a reader walking the live board came to thousands of them, every
// change of the rows then moved each one, and a view told to start afresh
// (a reset, a re-sort or re-filter) dropped them all, the reader's focus
// object with them, without a word to the reader. Here a cell names a record
// of the grid's model by its key and a column, holds no index, and finds its
// row when asked: the same object answers for the same record wherever its
// row moves, and it is let go only when the record leaves the model or the
// grid goes.
#include "widgets/GridView_Access.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QList>
#include <QPointer>

#include "widgets/GridView.h"

namespace {

// Declared ahead because each cell points back at the table that made it. The cell members that
// call the table are defined after both classes, where its full definition is known.
class GridTableAccess;

// One child of a grid's table: a cell (a record and a column), the header of
// a column or of a record's row, or the corner where the headers meet. A
// record's children report themselves invalid while the record has no row
// (left the grid, or hidden by its filter) and say nothing of it.
class GridCellAccess : public QAccessibleInterface,
                       public QAccessibleTableCellInterface,
                       public QAccessibleActionInterface
{
public:
    enum class Kind { Cell, ColumnHeader, RowHeader, Corner };
    // Building a cell does not make it known to Qt. The table registers it and keeps only the id
    // it gets back, so cells are made by cached() and corner() alone.
    GridCellAccess(const GridTableAccess *table, GridView *view, Kind kind, quint64 record, int column)
        : m_table(table), m_view(view), m_kind(kind), m_record(record), m_column(column)
    {
    }

    Kind kind() const { return m_kind; }
    const GridTableAccess *owner() const { return m_table; }
    // The row of its record now; -1 when it has none (or is no record's).
    int row() const;
    // The stored column, -1 for a row header and the corner. indexOfChild() counts on that -1 to
    // place a row header one child before column 0 of its row.
    int column() const { return m_column; }

    bool isValid() const override;
    // No QObject stands behind a cell, so Qt can find it by its registered id only.
    QObject *object() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType t) override;

    // QAccessibleTableCellInterface
    bool isSelected() const override;
    QList<QAccessibleInterface *> columnHeaderCells() const override;
    QList<QAccessibleInterface *> rowHeaderCells() const override;
    // A column header keeps its m_column but has row index -1, since row() answers only for a
    // record's children. The corner gives -1 for both.
    int columnIndex() const override { return isValid() && m_kind != Kind::RowHeader ? m_column : -1; }
    int rowIndex() const override { return isValid() ? row() : -1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override;

    // QAccessibleActionInterface: a cell's selection toggles, as in Qt's tables.
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QModelIndex index() const;
    QHeaderView *header() const;

    const GridTableAccess *m_table; // owns this, and outlives it
    // Turns null when the grid is destroyed, while Qt may still hold the cell. Members test it,
    // mostly through isValid(), before they touch the view.
    QPointer<GridView> m_view;
    Kind m_kind;
    quint64 m_record; // Cell, RowHeader
    int m_column;     // Cell, ColumnHeader
};

// The table side: it turns child numbers, screen points and table positions into cells, which it
// makes when first asked for and hands out again afterwards. The asking methods are const in Qt's
// interface, so the caches they fill are mutable.
class GridTableAccess : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit GridTableAccess(GridView *grid) : QAccessibleWidget(grid, QAccessible::Table)
    {
        // Cells of records that leave the model go with them; a reset (a
        // cleared list) takes them all.
        const GridModel *model = grid->gridModel();
        // This class is no QObject, so the grid serves as the connection's context. The lambdas
        // capture this, hence the connections are kept and cut by hand in the destructor. The
        // signal used is the one sent before the removal, as recordKey() needs the records still
        // in place; the loop ends early once no cell is left to drop.
        m_watch << QObject::connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, grid,
                                    [this](const QModelIndex &, int first, int last) {
                                        for (int r = first; r <= last && !m_cells.isEmpty(); ++r)
                                            forgetRecord(view()->gridModel()->recordKey(r));
                                    });
        // The same for records deleted in one pass, which come as a list of record numbers instead
        // of a range. The keys are read here, before the deletion shifts those numbers.
        m_watch << QObject::connect(model, &GridModel::recordsAboutToBeDeleted, grid, [this](const QList<int> &records) {
            for (const int r : records) {
                if (m_cells.isEmpty())
                    break;
                forgetRecord(view()->gridModel()->recordKey(r));
            }
        });
        // Only the children of records are dropped. Column headers and the corner belong to no
        // record and stay registered through a reset.
        m_watch << QObject::connect(model, &QAbstractItemModel::modelAboutToBeReset, grid, [this] {
            for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it)
                forgetIds(*it);
            m_cells.clear();
        });
    }
    // Disconnects first, so that no model signal can reach a table half taken down. Then every
    // child still registered is deleted, since each holds a bare pointer to this table.
    ~GridTableAccess() override
    {
        for (const QMetaObject::Connection &c : std::as_const(m_watch))
            QObject::disconnect(c);
        for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it)
            forgetIds(*it);
        forgetIds(m_columnHeaders);
        if (m_corner)
            QAccessible::deleteAccessibleInterface(m_corner);
    }

    // The cast holds because gridTableFactory() builds this class for a GridView only. The result
    // is null once the widget is gone, so callers check isValid() first.
    GridView *view() const { return static_cast<GridView *>(widget()); }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // ---- children -------------------------------------------------------------------------

    int childCount() const override { return (rowCount() + 1) * (columnCount() + 1); }

    // Children are numbered line by line with the headers included, so a line is one longer than
    // the column count. With 3 columns, child 0 is the corner, 1 to 3 are the column headers and 4
    // is the header of row 0; child 6 gives 6 / 4 - 1 = row 0 and 6 % 4 - 1 = column 1.
    QAccessibleInterface *child(int index) const override
    {
        // Validity has to be tested on its own: an invalid table has no rows or columns, yet
        // childCount() still gives (0 + 1) * (0 + 1) = 1, so index 0 would pass the range check.
        if (!isValid() || index < 0 || index >= childCount())
            return nullptr;
        const int columns = columnCount() + 1;
        const int row = index / columns - 1;
        const int column = index % columns - 1;
        if (row < 0)
            return column < 0 ? corner() : columnHeader(column);
        return recordChild(row, column);
    }

    // The inverse of child(), and the two must keep the same numbering. The cast and the owner
    // check turn away interfaces of other classes and cells of another grid.
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const auto *cell = dynamic_cast<const GridCellAccess *>(child);
        if (!cell || cell->owner() != this || !isValid())
            return -1;
        switch (cell->kind()) {
        case GridCellAccess::Kind::Corner:
            return 0;
        case GridCellAccess::Kind::ColumnHeader:
            // The corner takes child 0, so column 2 is child 3, as child() reads it back.
            return cell->column() + 1;
        case GridCellAccess::Kind::RowHeader:
        case GridCellAccess::Kind::Cell:
            break;
        }
        const int row = cell->row();
        // A record that is gone or filtered out has no place among the children, so its cells
        // answer -1 although the objects may still exist.
        return row < 0 ? -1 : gridChildIndex(row, cell->column(), columnCount());
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        if (!isValid())
            return nullptr;
        // The reader gives screen coordinates, while indexAt() expects those of the viewport.
        const QWidget *viewport = view()->viewport();
        const QModelIndex at = view()->indexAt(viewport->mapFromGlobal(QPoint(x, y)));
        return at.isValid() ? recordChild(at.row(), at.column()) : nullptr;
    }

    // The view's current cell, whether or not it is selected. Being looked up by record, the
    // answer is the same object after a re-sort has moved the row.
    QAccessibleInterface *focusChild() const override
    {
        if (!isValid())
            return nullptr;
        const QModelIndex current = view()->currentIndex();
        return current.isValid() ? recordChild(current.row(), current.column()) : nullptr;
    }

    // ---- table ----------------------------------------------------------------------------

    QAccessibleInterface *cellAt(int row, int column) const override
    {
        // Rows here are the shown ones, after filter and sort. Headers cannot be reached this way,
        // as column -1 is refused before recordChild() could take it for a row header.
        if (!isValid() || row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
            return nullptr;
        return recordChild(row, column);
    }
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QString columnDescription(int column) const override
    {
        return isValid() ? view()->model()->headerData(column, Qt::Horizontal).toString() : QString();
    }
    QString rowDescription(int row) const override
    {
        return isValid() ? view()->model()->headerData(row, Qt::Vertical).toString() : QString();
    }
    int columnCount() const override { return isValid() ? view()->model()->columnCount() : 0; }
    int rowCount() const override { return isValid() ? view()->model()->rowCount() : 0; }

    int selectedCellCount() const override { return int(selection().size()); }
    // Makes and registers an object for each selected cell not read before, so a large selection
    // fills the cache with as many. selectedCellCount() gives the number without making any.
    QList<QAccessibleInterface *> selectedCells() const override
    {
        QList<QAccessibleInterface *> cells;
        for (const QModelIndex &i : selection())
            if (QAccessibleInterface *cell = recordChild(i.row(), i.column()))
                cells << cell;
        return cells;
    }
    int selectedColumnCount() const override { return int(selectedColumns().size()); }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    // Lists only columns selected over all their rows; a column with some cells selected is left
    // out. selectedRows() works the same way across.
    QList<int> selectedColumns() const override
    {
        QList<int> columns;
        if (const QItemSelectionModel *s = selectionModel())
            for (const QModelIndex &i : s->selectedColumns())
                columns << i.column();
        return columns;
    }
    QList<int> selectedRows() const override
    {
        QList<int> rows;
        if (const QItemSelectionModel *s = selectionModel())
            for (const QModelIndex &i : s->selectedRows())
                rows << i.row();
        return rows;
    }
    bool isColumnSelected(int column) const override
    {
        const QItemSelectionModel *s = selectionModel();
        return s && s->isColumnSelected(column, QModelIndex());
    }
    bool isRowSelected(int row) const override
    {
        const QItemSelectionModel *s = selectionModel();
        return s && s->isRowSelected(row, QModelIndex());
    }
    bool selectRow(int row) override { return select(row, Qt::Vertical, true); }
    bool selectColumn(int column) override { return select(column, Qt::Horizontal, true); }
    bool unselectRow(int row) override { return select(row, Qt::Vertical, false); }
    bool unselectColumn(int column) override { return select(column, Qt::Horizontal, false); }

    // The view tells of its model's changes; a reset comes with every change
    // of its rows' layout (a re-sort, a re-filter), which takes no record
    // away. Cells of records still there stay as they are, and follow their
    // records; those of records gone went with them.
    void modelChange(QAccessibleTableModelChangeEvent *event) override
    {
        // Inserted, removed or changed rows need nothing here: cells hold no row number that could
        // go stale, and removed records are dropped by the connections made in the constructor.
        if (event->modelChangeType() != QAccessibleTableModelChangeEvent::ModelReset || !isValid())
            return;
        const GridModel *model = view()->gridModel();
        for (auto it = m_cells.begin(); it != m_cells.end();) {
            // A key the model no longer finds marks a record that is gone. One that is merely
            // filtered out is still found, so its cells survive and become valid again when it is
            // shown.
            if (model->keyRecord(it.key()) >= 0) {
                ++it;
                continue;
            }
            // The ids go first: erasing the entry drops only the numbers, and the objects would
            // stay registered with nothing left to delete them by.
            forgetIds(*it);
            it = m_cells.erase(it);
        }
    }

    // ---- for the cells --------------------------------------------------------------------

    QAccessibleInterface *columnHeader(int column) const
    {
        if (column < 0 || column >= columnCount())
            return nullptr;
        return cached(m_columnHeaders, column, GridCellAccess::Kind::ColumnHeader, 0);
    }
    // The header of a record's row: the corner when it is no record's.
    QAccessibleInterface *rowHeader(quint64 record) const
    {
        // The lookup adds an empty entry for an unknown key. Both callers therefore make sure
        // first that the record has a row, and no entry arises for a record already gone.
        return cached(m_cells[record], -1, GridCellAccess::Kind::RowHeader, record);
    }
    QItemSelectionModel *selectionModel() const { return isValid() ? view()->selectionModel() : nullptr; }

private:
    // The child of a shown row in a column; its row's header in column -1.
    QAccessibleInterface *recordChild(int row, int column) const
    {
        const int record = view()->rowRecord(row);
        if (record < 0)
            return nullptr;
        // The key is what the cell remembers. Row and record numbers shift as rows are sorted,
        // added or removed, so neither could tell the cell's record later.
        const quint64 key = view()->gridModel()->recordKey(record);
        if (column < 0)
            return rowHeader(key);
        return cached(m_cells[key], column, GridCellAccess::Kind::Cell, key);
    }

    QAccessibleInterface *corner() const
    {
        // Id 0 belongs to no interface, so the first call falls through and makes the corner.
        if (QAccessibleInterface *iface = QAccessible::accessibleInterface(m_corner))
            return iface;
        auto *iface = new GridCellAccess(this, view(), GridCellAccess::Kind::Corner, 0, -1);
        // Registering hands the object over to Qt, which deletes it through
        // deleteAccessibleInterface(). Only the id is kept, never the pointer.
        m_corner = QAccessible::registerAccessibleInterface(iface);
        return iface;
    }

    // Looks an object up in two steps, column to id and id to interface, and makes a new one if
    // either fails. For a record's children, ids is a reference into m_cells, so nothing here may
    // add to m_cells before the insert below: growing the hash would leave the reference dangling.
    QAccessibleInterface *cached(QHash<int, QAccessible::Id> &ids, int column, GridCellAccess::Kind kind,
                                 quint64 record) const
    {
        if (const auto it = ids.constFind(column); it != ids.cend())
            if (QAccessibleInterface *iface = QAccessible::accessibleInterface(*it))
                return iface;
        auto *iface = new GridCellAccess(this, view(), kind, record, column);
        // Replaces an id whose object Qt no longer knows, so a column has one entry at most.
        ids.insert(column, QAccessible::registerAccessibleInterface(iface));
        return iface;
    }

    // Does nothing for a record no reader has touched, which keeps removals cheap.
    void forgetRecord(quint64 key)
    {
        const auto it = m_cells.constFind(key);
        if (it == m_cells.cend())
            return;
        forgetIds(*it);
        m_cells.erase(it);
    }
    static void forgetIds(const QHash<int, QAccessible::Id> &ids)
    {
        for (const QAccessible::Id id : ids)
            QAccessible::deleteAccessibleInterface(id);
    }

    QModelIndexList selection() const
    {
        const QItemSelectionModel *s = selectionModel();
        return s ? s->selectedIndexes() : QModelIndexList();
    }

    // As Qt's tables do: a whole row or column (un)selected where the view
    // selects such; a single selection cannot be taken away.
    bool select(int at, Qt::Orientation orientation, bool on)
    {
        QItemSelectionModel *s = selectionModel();
        if (!s)
            return false;
        QAbstractItemView *v = view();
        const bool rows = orientation == Qt::Vertical;
        // Invalid when the position is out of range, and also when the table has no cells across
        // it, such as a row of a grid without columns.
        const QModelIndex first = rows ? v->model()->index(at, 0) : v->model()->index(0, at);
        if (!first.isValid())
            return false;
        // With this flag one index stands for its whole row or column, so the first cell is enough
        // to name it.
        const QItemSelectionModel::SelectionFlags whole = rows ? QItemSelectionModel::Rows : QItemSelectionModel::Columns;
        if (!on) {
            // In the single and contiguous modes the last selected row or column stays, and false
            // tells the caller that nothing changed.
            const int selected = rows ? selectedRowCount() : selectedColumnCount();
            if ((v->selectionMode() == QAbstractItemView::SingleSelection
                 || v->selectionMode() == QAbstractItemView::ContiguousSelection)
                && selected == 1)
                return false;
            s->select(first, QItemSelectionModel::Deselect | whole);
            return true;
        }
        // A view that selects whole columns refuses a row, and the reverse. One that selects
        // single cells accepts both, subject to the mode checks below.
        const auto otherWay = rows ? QAbstractItemView::SelectColumns : QAbstractItemView::SelectRows;
        if (v->selectionBehavior() == otherWay || v->selectionMode() == QAbstractItemView::NoSelection)
            return false;
        const int across = rows ? columnCount() : rowCount();
        if (v->selectionMode() == QAbstractItemView::SingleSelection) {
            // Single selection by cells allows one cell, so a row qualifies only if it is one cell
            // wide.
            if (v->selectionBehavior() == QAbstractItemView::SelectItems && across > 1)
                return false;
            v->clearSelection();
        } else if (v->selectionMode() == QAbstractItemView::ContiguousSelection) {
            const auto selectedAt = [&](int i) {
                return rows ? s->isRowSelected(i, QModelIndex()) : s->isColumnSelected(i, QModelIndex());
            };
            // The block must stay in one piece, so the old selection is dropped unless the new row
            // or column touches it. With row 3 selected, adding row 4 keeps it, while adding row 6
            // clears it first, as neither 5 nor 7 is selected. The test for 0 avoids asking about
            // position -1.
            if ((at == 0 || !selectedAt(at - 1)) && !selectedAt(at + 1))
                v->clearSelection();
        }
        s->select(first, QItemSelectionModel::Select | whole);
        return true;
    }

    mutable QHash<quint64, QHash<int, QAccessible::Id>> m_cells; // by record key, then column (-1: row header)
    // By column number and not tied to records, so these last until the table is destroyed.
    mutable QHash<int, QAccessible::Id> m_columnHeaders;
    mutable QAccessible::Id m_corner = 0;
    QList<QMetaObject::Connection> m_watch;
};

// ---- GridCellAccess -------------------------------------------------------------------------

int GridCellAccess::row() const
{
    if (!m_view || (m_kind != Kind::Cell && m_kind != Kind::RowHeader))
        return -1;
    // From key to record in the model, then from record to row in the filtered view. This is done
    // anew at each call, so a sort or filter needs no update of the cells, and callers that use
    // the row more than once keep it in a local.
    return m_view->recordRow(m_view->gridModel()->keyRecord(m_record));
}

// Built for the moment and not to be stored. It belongs to the view's own model, the filter proxy,
// and not to the GridModel. For a row header the column is -1, which gives an invalid index.
QModelIndex GridCellAccess::index() const
{
    const int r = row();
    return r >= 0 ? m_view->model()->index(r, m_column) : QModelIndex();
}

QHeaderView *GridCellAccess::header() const
{
    if (!m_view)
        return nullptr;
    // The corner gets the horizontal header too, so state() has to leave it out itself.
    return m_kind == Kind::RowHeader ? m_view->verticalHeader() : m_view->horizontalHeader();
}

// Guards nearly every other member. The view is tested first because the later checks go through
// it; the corner needs no more than a live grid, while a cell needs both its column and a row.
bool GridCellAccess::isValid() const
{
    if (!m_view || !m_table->isValid())
        return false;
    const int columns = m_view->model()->columnCount();
    switch (m_kind) {
    case Kind::Corner:
        return true;
    case Kind::ColumnHeader:
        return m_column < columns;
    case Kind::RowHeader:
        return row() >= 0;
    case Kind::Cell:
        break;
    }
    return m_column < columns && row() >= 0;
}

QAccessibleInterface *GridCellAccess::parent() const
{
    // The cell holds a const pointer because the table's const methods create it, but Qt's
    // interface asks for a plain one.
    return const_cast<GridTableAccess *>(m_table);
}

QAccessibleInterface *GridCellAccess::table() const
{
    return parent();
}

QAccessible::Role GridCellAccess::role() const
{
    switch (m_kind) {
    case Kind::Cell:
        break;
    case Kind::ColumnHeader:
        return QAccessible::ColumnHeader;
    case Kind::RowHeader:
        return QAccessible::RowHeader;
    case Kind::Corner:
        return QAccessible::Pane;
    }
    return QAccessible::Cell;
}

QString GridCellAccess::text(QAccessible::Text t) const
{
    // Other kinds of text, such as Value or Help, come back empty.
    if (!isValid() || m_kind == Kind::Corner || (t != QAccessible::Name && t != QAccessible::Description))
        return QString();
    const QAbstractItemModel *model = m_view->model();
    const int textRole = t == QAccessible::Name ? Qt::AccessibleTextRole : Qt::AccessibleDescriptionRole;
    if (m_kind == Kind::Cell) {
        const QModelIndex at = index();
        const QString own = model->data(at, textRole).toString();
        // A name falls back to the shown text, a description does not. A cell showing 1,200 with
        // no accessible text of its own is named "1,200" and has an empty description. Headers
        // follow the same rule below.
        return own.isEmpty() && t == QAccessible::Name ? model->data(at).toString() : own;
    }
    const bool columnHeader = m_kind == Kind::ColumnHeader;
    const int section = columnHeader ? m_column : row();
    const Qt::Orientation orientation = columnHeader ? Qt::Horizontal : Qt::Vertical;
    const QString own = model->headerData(section, orientation, textRole).toString();
    return own.isEmpty() && t == QAccessible::Name ? model->headerData(section, orientation).toString() : own;
}

// The kind of text asked for is ignored: whatever is set goes to the model as an edit of the cell.
void GridCellAccess::setText(QAccessible::Text, const QString &text)
{
    if (m_kind != Kind::Cell || !isValid())
        return;
    const QModelIndex at = index();
    if (at.flags() & Qt::ItemIsEditable)
        m_view->model()->setData(at, text);
}

QRect GridCellAccess::rect() const
{
    if (!isValid() || m_kind == Kind::Corner)
        return QRect();
    if (m_kind == Kind::Cell) {
        const QRect r = m_view->visualRect(index());
        // visualRect() is in viewport coordinates and is moved to the screen. A null rectangle is
        // passed on as it is, since moving it would turn "no place" into a position.
        return r.isNull() ? r : r.translated(m_view->viewport()->mapToGlobal(QPoint(0, 0)));
    }
    const QHeaderView *h = header();
    const int section = m_kind == Kind::ColumnHeader ? m_column : row();
    const QPoint zero = h->mapToGlobal(QPoint(0, 0));
    const int at = h->sectionPosition(section);
    const int size = h->sectionSize(section);
    return m_kind == Kind::ColumnHeader ? QRect(zero.x() + at, zero.y(), size, h->height())
                                        : QRect(zero.x(), zero.y() + at, h->width(), size);
}

// A child that is no longer valid gets a state with no flag set, as does the corner.
QAccessible::State GridCellAccess::state() const
{
    QAccessible::State s;
    if (!isValid())
        return s;
    if (m_kind != Kind::Cell) {
        if (const QHeaderView *h = header(); h && m_kind != Kind::Corner) {
            s.invisible = !h->isVisible();
            s.disabled = !h->isEnabled();
        }
        return s;
    }
    const QModelIndex at = index();
    const QRect shownAt(m_view->mapToGlobal(QPoint(0, 0)), m_view->size());
    // Tested against the whole widget on the screen. A cell without a rectangle, for example in a
    // hidden column, intersects nothing and so counts as invisible too.
    if (!shownAt.intersects(rect()))
        s.invisible = true;
    const QItemSelectionModel *selection = m_view->selectionModel();
    s.selected = selection && selection->isSelected(at);
    // Says that the cell is the grid's current one, even while the keyboard is elsewhere.
    s.focused = selection && selection->currentIndex() == at;
    const QVariant check = at.data(Qt::CheckStateRole);
    // Without a check value toInt() gives 0, which is unchecked; a partly checked cell is not
    // reported as checked either. Whether there is a box at all is told by checkable, which needs
    // both the flag and a value.
    s.checked = check.toInt() == Qt::Checked;
    const Qt::ItemFlags flags = at.flags();
    s.checkable = (flags & Qt::ItemIsUserCheckable) && check.isValid();
    if (flags & Qt::ItemIsSelectable) {
        s.selectable = true;
        s.focusable = true;
        s.multiSelectable = m_view->selectionMode() == QAbstractItemView::MultiSelection;
        s.extSelectable = m_view->selectionMode() == QAbstractItemView::ExtendedSelection;
    }
    return s;
}

// Headers and the corner offer neither interface, although the class inherits both. Each cast
// matters: with several base classes the pointer must be that of the base asked for, as the caller
// reads it from a void pointer.
void *GridCellAccess::interface_cast(QAccessible::InterfaceType t)
{
    if (m_kind != Kind::Cell)
        return nullptr;
    if (t == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface *>(this);
    if (t == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface *>(this);
    return nullptr;
}

bool GridCellAccess::isSelected() const
{
    const QItemSelectionModel *selection = isValid() ? m_view->selectionModel() : nullptr;
    return selection && selection->isSelected(index());
}

QList<QAccessibleInterface *> GridCellAccess::columnHeaderCells() const
{
    // Null when the column is out of range, which becomes an empty list and not a list holding a
    // null.
    QAccessibleInterface *h = isValid() ? m_table->columnHeader(m_column) : nullptr;
    return h ? QList<QAccessibleInterface *>{h} : QList<QAccessibleInterface *>();
}

QList<QAccessibleInterface *> GridCellAccess::rowHeaderCells() const
{
    if (!isValid())
        return {};
    return {m_table->rowHeader(m_record)};
}

QStringList GridCellAccess::actionNames() const
{
    return {toggleAction()};
}

void GridCellAccess::doAction(const QString &actionName)
{
    if (actionName != toggleAction() || !isValid())
        return;
    const QModelIndex at = index();
    auto *table = const_cast<GridTableAccess *>(m_table);
    // Read before anything changes, since it decides the direction of the toggle.
    const bool selected = isSelected();
    switch (m_view->selectionBehavior()) {
    case QAbstractItemView::SelectRows:
        // The table applies the rules of the selection mode and may refuse, for example to take
        // away the last row of a single selection. The action then has no effect, as it has no way
        // to report this.
        selected ? table->unselectRow(at.row()) : table->selectRow(at.row());
        return;
    case QAbstractItemView::SelectColumns:
        selected ? table->unselectColumn(at.column()) : table->selectColumn(at.column());
        return;
    case QAbstractItemView::SelectItems:
        break;
    }
    QItemSelectionModel *selection = m_view->selectionModel();
    const QAbstractItemView::SelectionMode mode = m_view->selectionMode();
    if (mode == QAbstractItemView::NoSelection || !selection)
        return;
    if (!selected) {
        // Select adds to what is there, so the old cell is cleared first to keep a single one.
        if (mode == QAbstractItemView::SingleSelection)
            m_view->clearSelection();
        selection->select(at, QItemSelectionModel::Select);
    } else if (mode == QAbstractItemView::MultiSelection || mode == QAbstractItemView::ExtendedSelection
               || selection->selectedIndexes().size() > 1) {
        selection->select(at, QItemSelectionModel::Deselect);
    }
}

// Qt asks with the class name of the object and then those of its base classes, so a class derived
// from GridView is served when its base is tried. Null leaves the object to the other factories.
// Qt takes over the returned table.
QAccessibleInterface *gridTableFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("GridView"))
        if (auto *grid = qobject_cast<GridView *>(object))
            return new GridTableAccess(grid);
    return nullptr;
}

} // namespace

// Has to run before a reader first asks about a grid: Qt keeps the interface it made for an
// object, so a grid asked about earlier would stay with Qt's own table.
void installGridAccess()
{
    QAccessible::installFactory(gridTableFactory);
}
