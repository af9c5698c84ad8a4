#include "widgets/GridView.h"

#include <QHeaderView>
#include <QScrollBar>

GridView::GridView(QWidget *parent)
    : QTableView(parent), m_model(new GridModel(this)), m_proxy(new GridFilterProxy(this))
{
    m_proxy->setSourceModel(m_model);
    setModel(m_proxy);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setVisible(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
}

int GridView::addColumn(const QString &name, const QString &caption)
{
    return m_model->addColumn(name, caption);
}

void GridView::setColumnVisible(const QString &name, bool visible)
{
    const int c = columnIndex(name);
    if (c >= 0)
        setColumnHidden(c, !visible);
}

bool GridView::isColumnVisible(const QString &name) const
{
    const int c = columnIndex(name);
    return c >= 0 && !isColumnHidden(c);
}

int GridView::rowRecord(int row) const
{
    if (row < 0 || row >= m_proxy->rowCount())
        return -1;
    return m_proxy->mapToSource(m_proxy->index(row, 0)).row();
}

int GridView::recordRow(int record) const
{
    if (record < 0 || record >= m_model->recordCount() || m_model->columnCount() == 0)
        return -1;
    return m_proxy->mapFromSource(m_model->index(record, 0)).row();
}

int GridView::focusedRecord() const
{
    return rowRecord(focusedRow());
}

int GridView::focusedRow() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

bool GridView::setFocusedRecord(int record)
{
    return setFocusedRow(recordRow(record));
}

bool GridView::setFocusedRow(int row)
{
    if (row < 0 || row >= m_proxy->rowCount())
        return false;
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    const QModelIndex i = m_proxy->index(row, column);
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(i);
    return true;
}

void GridView::setDataRowHeight(int height)
{
    verticalHeader()->setDefaultSectionSize(height);
}

int GridView::dataRowHeight() const
{
    return verticalHeader()->defaultSectionSize();
}

void GridView::setHeaderHeight(int height)
{
    horizontalHeader()->setFixedHeight(height);
}

int GridView::headerHeight() const
{
    return horizontalHeader()->height();
}

void GridView::scrollStep(bool down)
{
    verticalScrollBar()->triggerAction(down ? QAbstractSlider::SliderSingleStepAdd
                                            : QAbstractSlider::SliderSingleStepSub);
}
