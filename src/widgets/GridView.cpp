#include "widgets/GridView.h"

#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>

#include "widgets/AccessName.h"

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
    if (c < 0)
        return;
    if (visible)
        m_columnsHiddenByUser.remove(c);
    else
        m_columnsHiddenByUser.insert(c);
    applyColumnVisibility(c);
}

void GridView::applyColumnVisibility(int column)
{
    const int band = columnBand(column);
    setColumnHidden(column, m_columnsHiddenByUser.contains(column) || (band >= 0 && !isBandVisible(band)));
}

int GridView::addBand(const QString &caption, int parentBand)
{
    m_bands.append({caption, parentBand >= 0 && parentBand < bandCount() ? parentBand : -1, true});
    updateGeometries();
    return bandCount() - 1;
}

void GridView::setBandCaption(int band, const QString &caption)
{
    if (band < 0 || band >= bandCount())
        return;
    m_bands[band].caption = caption;
    updateGeometries();
}

int GridView::bandLevel(int band) const
{
    int level = 0;
    // Parents always come before their children, so the walk ends.
    for (int b = bandParent(band); b >= 0; b = bandParent(b))
        ++level;
    return level;
}

int GridView::bandLevels() const
{
    int levels = 0;
    for (int b = 0; b < bandCount(); ++b)
        levels = qMax(levels, bandLevel(b) + 1);
    return levels;
}

void GridView::setBandVisible(int band, bool visible)
{
    if (band < 0 || band >= bandCount())
        return;
    m_bands[band].visible = visible;
    for (auto it = m_columnBands.cbegin(); it != m_columnBands.cend(); ++it)
        applyColumnVisibility(it.key());
    updateGeometries();
}

bool GridView::isBandVisible(int band) const
{
    if (band < 0 || band >= bandCount())
        return false;
    for (int b = band; b >= 0; b = bandParent(b))
        if (!m_bands.at(b).visible)
            return false;
    return true;
}

void GridView::setColumnBand(const QString &name, int band, int line)
{
    const int c = columnIndex(name);
    if (c < 0 || band < 0 || band >= bandCount())
        return;
    m_columnBands.insert(c, band);
    m_columnLines.insert(c, qMax(0, line));
    applyColumnVisibility(c);
    updateGeometries();
}

int GridView::recordLines() const
{
    int lines = 1;
    for (const int line : m_columnLines)
        lines = qMax(lines, line + 1);
    return lines;
}

void GridView::setBandHeaderHeight(int height)
{
    m_bandHeight = height;
    updateGeometries();
}

// The band captions, one row per band level, drawn over the span of each
// band's shown columns on line 0.
class GridBandHeader : public QWidget
{
public:
    explicit GridBandHeader(GridView *view) : QWidget(view), m_view(view)
    {
        auto repaint = [this] { update(); };
        connect(view->horizontalHeader(), &QHeaderView::sectionResized, this, repaint);
        connect(view->horizontalHeader(), &QHeaderView::sectionMoved, this, repaint);
        connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QHeaderView *header = m_view->horizontalHeader();
        const int rowHeight = m_view->bandHeaderHeight();
        for (int band = 0; band < m_view->bandCount(); ++band) {
            if (!m_view->isBandVisible(band))
                continue;
            int left = INT_MAX;
            int right = INT_MIN;
            for (int c = 0; c < m_view->gridModel()->columnCount(); ++c) {
                if (m_view->isColumnHidden(c) || !inBand(m_view->columnBand(c), band))
                    continue;
                const int x = header->sectionViewportPosition(c);
                left = qMin(left, x);
                right = qMax(right, x + header->sectionSize(c));
            }
            if (left > right)
                continue;
            QStyleOptionHeader option;
            option.initFrom(this);
            option.rect = QRect(left, m_view->bandLevel(band) * rowHeight, right - left, rowHeight);
            option.text = m_view->bandCaption(band);
            option.textAlignment = Qt::AlignCenter;
            style()->drawControl(QStyle::CE_Header, &option, &painter, this);
        }
    }

private:
    bool inBand(int band, int outer) const
    {
        for (int b = band; b >= 0; b = m_view->bandParent(b))
            if (b == outer)
                return true;
        return false;
    }
    GridView *m_view;
};

void GridView::updateGeometries()
{
    QTableView::updateGeometries();
    if (!hasBands()) {
        if (m_bandHeader)
            m_bandHeader->hide();
        return;
    }
    if (!m_bandHeader) {
        m_bandHeader = new GridBandHeader(this);
        proc_MarkDecorative(m_bandHeader);
    }
    const int bandsHeight = bandLevels() * m_bandHeight;
    const QRect headerRect = horizontalHeader()->geometry();
    const QMargins margins = viewportMargins();
    setViewportMargins(margins.left(), horizontalHeader()->height() + bandsHeight, margins.right(), margins.bottom());
    // The table placed its header at the top of the frame; the bands take that place.
    const int top = contentsRect().top();
    m_bandHeader->setGeometry(headerRect.left(), top, headerRect.width(), bandsHeight);
    horizontalHeader()->setGeometry(headerRect.left(), top + bandsHeight, headerRect.width(), headerRect.height());
    m_bandHeader->show();
    m_bandHeader->update();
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
