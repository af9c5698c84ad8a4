// The filter proxy of a grid: which records it shows (record filter,
// criteria, header value filter) and their sort by several keys.
#include "widgets/GridModel.h"

#include <functional>
#include <utility>

#include "widgets/GridModel_Parts.h"

using gridmodel_parts::cellNumber;

GridFilterProxy::GridFilterProxy(QObject *parent) : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
}

void GridFilterProxy::setSourceModel(QAbstractItemModel *model)
{
    for (const QMetaObject::Connection &c : std::as_const(m_deletionWatch))
        disconnect(c);
    m_deletionWatch.clear();
    QSortFilterProxyModel::setSourceModel(model);
    const auto *grid = qobject_cast<const GridModel *>(model);
    if (!grid)
        return;
    m_deletionWatch << connect(grid, &GridModel::recordsAboutToBeDeleted, this, [this, grid](const QList<int> &records) {
        m_keptRows.clear();
        if (grid->columnCount() == 0)
            return;
        m_keptRows.reserve(grid->rowCount() - records.size());
        qsizetype next = 0;
        for (int r = 0; r < grid->rowCount(); ++r) {
            if (next < records.size() && records.at(next) == r) {
                ++next;
                continue;
            }
            const QModelIndex row = mapFromSource(grid->index(r, 0));
            m_keptRows.append(row.isValid() ? row.row() : -1);
        }
        m_keepingRows = true;
    });
    m_deletionWatch << connect(grid, &GridModel::recordsDeleted, this, [this] {
        if (!m_keepingRows)
            return;
        // The rows are mapped when first asked for: ask now, while the kept
        // rows still hold.
        rowCount();
        m_keepingRows = false;
        m_keptRows.clear();
    });
}

void GridFilterProxy::setRecordFilter(RecordFilter filter)
{
    m_filter = std::move(filter);
    invalidateFilter();
}

void GridFilterProxy::setCriteria(const GridCriteriaList &criteria)
{
    m_criteria = criteria;
    m_criteria.orList = false;
    m_matcher = GridCriteriaMatcher(m_criteria);
    invalidateFilter();
}

void GridFilterProxy::setValueFilter(int column, const QString &value)
{
    if (value.isEmpty())
        m_valueFilters.remove(column);
    else
        m_valueFilters.insert(column, value);
    GridCriteriaList values;
    for (auto it = m_valueFilters.cbegin(); it != m_valueFilters.cend(); ++it)
        values.add(it.key(), GridCriterion::Op::Equals, it.value());
    m_valueMatcher = GridCriteriaMatcher(values);
    invalidateFilter();
}

void GridFilterProxy::clearValueFilters()
{
    if (m_valueFilters.isEmpty())
        return;
    m_valueFilters.clear();
    m_valueMatcher = GridCriteriaMatcher();
    invalidateFilter();
}

void GridFilterProxy::sortByText(int column, Qt::SortOrder order)
{
    sortByKeys({SortKey{column, order, false}});
}

void GridFilterProxy::multiData(const QModelIndex &index, QModelRoleDataSpan roleDataSpan) const
{
    const QModelIndex source = mapToSource(index);
    if (sourceModel() && source.isValid()) {
        sourceModel()->multiData(source, roleDataSpan);
        return;
    }
    QSortFilterProxyModel::multiData(index, roleDataSpan);
}

void GridFilterProxy::sortByKeys(const QList<SortKey> &keys)
{
    m_sortKeys.clear();
    for (const SortKey &k : keys)
        if (k.column >= 0)
            m_sortKeys.append(k);
    if (!m_laterKeysWatch && sourceModel()) {
        m_laterKeysWatch = connect(sourceModel(), &QAbstractItemModel::dataChanged, this,
                                   [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                                       // Within a grid update the sort waits for its end.
                                       if (!m_deferredToUpdateEnd && changesLaterKey([&](int c) {
                                               return c >= topLeft.column() && c <= bottomRight.column();
                                           }))
                                           invalidate();
                                   });
        watchGridUpdates();
    }
    // The keys carry their own directions: the proxy sorts "ascending" by them.
    // Qt skips a sort on the column it already sorts by, so new keys on the
    // same first column sort again through invalidate().
    const int column = m_sortKeys.isEmpty() ? -1 : m_sortKeys.constFirst().column;
    if (column == sortColumn() && sortOrder() == Qt::AscendingOrder)
        invalidate();
    else
        sort(column, Qt::AscendingOrder);
}

bool GridFilterProxy::changesLaterKey(const std::function<bool(int column)> &Changed) const
{
    for (qsizetype i = 1; i < m_sortKeys.size(); ++i)
        if (Changed(m_sortKeys.at(i).column))
            return true;
    return false;
}

void GridFilterProxy::watchGridUpdates()
{
    const auto *model = qobject_cast<const GridModel *>(sourceModel());
    if (!model)
        return;
    // An update that changed a later key would otherwise re-sort the whole
    // grid once per reported block: the proxy's own sorting and filtering
    // then stand still while the blocks are reported, and run once after.
    connect(model, &GridModel::updateReporting, this, [this](const QBitArray &columns) {
        if (!m_deferredToUpdateEnd && changesLaterKey([&](int c) { return c < columns.size() && columns.testBit(c); })) {
            m_deferredToUpdateEnd = true;
            setDynamicSortFilter(false);
        }
    });
    connect(model, &GridModel::updateReported, this, [this] {
        if (!m_deferredToUpdateEnd)
            return;
        m_deferredToUpdateEnd = false;
        // Switching the dynamic sort back on sorts every row once.
        setDynamicSortFilter(true);
        invalidateFilter();
    });
}

bool GridFilterProxy::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    if (m_keepingRows) {
        // Whichever way the proxy sorts, the rows keep the order they had.
        const int a = m_keptRows.value(left.row(), -1);
        const int b = m_keptRows.value(right.row(), -1);
        return sortOrder() == Qt::AscendingOrder ? a < b : b < a;
    }
    const auto *model = qobject_cast<const GridModel *>(sourceModel());
    if (model && !m_sortKeys.isEmpty()) {
        for (const SortKey &k : m_sortKeys) {
            int c = 0;
            if (k.numeric) {
                const double a = cellNumber(*model, left.row(), k.column);
                const double b = cellNumber(*model, right.row(), k.column);
                c = a < b ? -1 : (b < a ? 1 : 0);
            } else {
                c = model->compareShown(left.row(), right.row(), k.column);
            }
            if (c != 0)
                return k.order == Qt::AscendingOrder ? c < 0 : c > 0;
        }
        return false;
    }
    return QSortFilterProxyModel::lessThan(left, right);
}

bool GridFilterProxy::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (sourceParent.isValid())
        return false;
    if (m_keepingRows)
        return m_keptRows.value(sourceRow, -1) >= 0;
    const auto *model = qobject_cast<const GridModel *>(sourceModel());
    if (!model)
        return true;
    if (m_filter && !m_filter(*model, sourceRow))
        return false;
    if (!m_valueMatcher.accepts(*model, sourceRow))
        return false;
    return m_matcher.accepts(*model, sourceRow);
}
