#include "widgets/GridView.h"

#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace {

// Editors of editable columns: a code column picks one of its items by its
// description and stores the item's value; any other column is plain text.
class GridEditDelegate : public QStyledItemDelegate
{
public:
    GridEditDelegate(GridModel *model, QObject *parent) : QStyledItemDelegate(parent), m_model(model) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QList<GridModel::Item> items = m_model->columnItems(index.column());
        if (items.isEmpty())
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto *combo = new QComboBox(parent);
        for (const auto &item : items)
            combo->addItem(item.second, item.first);
        return combo;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (auto *combo = qobject_cast<QComboBox *>(editor))
            combo->setCurrentIndex(combo->findData(index.data(GridModel::ValueRole).toString()));
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (auto *combo = qobject_cast<QComboBox *>(editor))
            model->setData(index, combo->currentData(), GridModel::ValueRole);
        else
            QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    GridModel *m_model;
};

} // namespace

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
    setItemDelegate(new GridEditDelegate(m_model, this));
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
