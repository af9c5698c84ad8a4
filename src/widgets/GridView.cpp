#include "widgets/GridView.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <memory>
#include <utility>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>

#include "foundation/Money.h"
#include "widgets/AccessName.h"

namespace {

// Editors of editable columns: a code column picks one of its items by its
// description and stores the item's value; any other column is plain text.
class GridEditDelegate : public QStyledItemDelegate
{
public:
    explicit GridEditDelegate(GridView *view) : QStyledItemDelegate(view), m_view(view), m_model(view->gridModel()) {}

    // A record of several lines: each line's column painted in its strip of the cell.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const int lines = m_view->recordLines();
        if (lines <= 1) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const QList<int> stack = m_view->columnStack(index.column());
        for (const GridView::LineRun &run : m_view->lineRuns(stack, option.rect, index.column())) {
            QStyleOptionViewItem strip = option;
            strip.rect = run.rect;
            if (run.column >= 0)
                QStyledItemDelegate::paint(painter, strip, index.sibling(index.row(), run.column));
            else if (option.state & QStyle::State_Selected)
                painter->fillRect(strip.rect, option.palette.highlight());
        }
    }

    // A selected row shows the view's selection colours, not its record's
    // background, and its regular weight (a struck-out record stays so).
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (option->state & QStyle::State_Selected) {
            option->backgroundBrush = QBrush();
            option->font.setBold(m_view->font().bold());
        }
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QString caption = m_model->headerData(index.column(), Qt::Horizontal).toString();
        const QList<GridModel::Item> items = m_model->columnItems(index.column());
        if (items.isEmpty()) {
            QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
            if (editor)
                proc_SetAccessName(editor, caption);
            return editor;
        }
        auto *combo = new QComboBox(parent);
        proc_SetAccessName(combo, caption);
        for (const auto &item : items)
            combo->addItem(item.second, item.first);
        // A pick is the edit: store it and close, as a drop-down cell does.
        connect(combo, &QComboBox::activated, this, [this, combo] {
            auto *self = const_cast<GridEditDelegate *>(this);
            emit self->commitData(combo);
            emit self->closeEditor(combo);
        });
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
    GridView *m_view;
    GridModel *m_model;
};

// Column captions; with records of several lines each screen column shows
// the captions of its stacked columns, one line under the other.
class GridColumnHeader : public QHeaderView
{
public:
    explicit GridColumnHeader(GridView *view) : QHeaderView(Qt::Horizontal, view), m_view(view)
    {
        // As the table's own header is set up.
        setSectionsClickable(true);
        setHighlightSections(true);
    }

    QSize sizeHint() const override
    {
        QSize size = QHeaderView::sizeHint();
        size.setHeight(size.height() * m_view->recordLines());
        return size;
    }

    // Whether the header is handling the user's mouse: a section resized or
    // moved meanwhile is the user's doing. At any other time the header
    // follows the model or the program (hidden sections restored after a
    // layout change, a saved layout applied, columns fitted).
    bool inUserInput() const { return m_userInput > 0; }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        paintCaptions(painter, rect, logicalIndex);
        if (m_view->valueFilterButtonRect(logicalIndex).isValid())
            paintFilterButton(painter, GridView::filterButtonIn(rect),
                              !m_view->columnValueFilter(m_view->gridModel()->columnName(logicalIndex)).isEmpty());
    }

    bool viewportEvent(QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: {
            const QScopedValueRollback input(m_userInput, m_userInput + 1);
            return QHeaderView::viewportEvent(event);
        }
        default:
            return QHeaderView::viewportEvent(event);
        }
    }

    // A press and release on a column's filter button open its value menu;
    // the rest of the header behaves as a header does.
    void mousePressEvent(QMouseEvent *event) override
    {
        m_buttonPressed = buttonAt(event->position().toPoint());
        if (event->button() == Qt::LeftButton && m_buttonPressed >= 0) {
            event->accept();
            return;
        }
        m_buttonPressed = -1;
        QHeaderView::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (m_buttonPressed < 0) {
            QHeaderView::mouseReleaseEvent(event);
            return;
        }
        const int column = m_buttonPressed;
        m_buttonPressed = -1;
        event->accept();
        if (buttonAt(event->position().toPoint()) == column)
            m_view->openValueFilterMenu(column);
    }

private:
    int buttonAt(const QPoint &pos) const
    {
        const int c = logicalIndexAt(pos);
        return c >= 0 && m_view->valueFilterButtonRect(c).contains(pos) ? c : -1;
    }

    // A small box with a down arrow; filled with the highlight colour while
    // the column's filter keeps rows out.
    void paintFilterButton(QPainter *painter, const QRect &box, bool active) const
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        const QPalette &pal = palette();
        painter->setPen(pal.color(QPalette::Mid));
        painter->setBrush(active ? pal.color(QPalette::Highlight) : pal.color(QPalette::Button));
        painter->drawRect(box.adjusted(0, 0, -1, -1));
        const QPointF c = QRectF(box).center();
        const qreal w = box.width() / 4.0;
        const QPointF arrow[3] = {{c.x() - w, c.y() - w / 2}, {c.x() + w, c.y() - w / 2}, {c.x(), c.y() + w / 2}};
        painter->setPen(Qt::NoPen);
        painter->setBrush(active ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::ButtonText));
        painter->drawPolygon(arrow, 3);
        painter->restore();
    }

    void paintCaptions(QPainter *painter, const QRect &rect, int logicalIndex) const
    {
        const int lines = m_view->recordLines();
        if (lines <= 1) {
            painter->save();
            QHeaderView::paintSection(painter, rect, logicalIndex);
            painter->restore();
            return;
        }
        const QList<int> stack = m_view->columnStack(logicalIndex);
        for (const GridView::LineRun &run : m_view->lineRuns(stack, rect, logicalIndex)) {
            QStyleOptionHeader option;
            option.initFrom(this);
            option.rect = run.rect;
            option.section = logicalIndex;
            if (run.column >= 0)
                option.text = m_view->gridModel()->headerData(run.column, Qt::Horizontal).toString();
            option.textAlignment = Qt::AlignCenter;
            painter->save();
            style()->drawControl(QStyle::CE_Header, &option, painter, this);
            painter->restore();
        }
    }

    GridView *m_view;
    int m_buttonPressed = -1; // the column whose filter button the mouse went down on
    int m_userInput = 0;
};

// The proxy letting go of its held indexes resets its views, and maps its
// rows anew with the change that called for it (a new filter or order):
// the current record and the selected ones come back where they are now
// shown, without a signal, since for the screens nothing moved. A current
// record the change hides hands the current row on as a removal would: to
// the nearest record below it that is still shown, else above.
void keepPlaceThroughRelease(QTableView *view, GridFilterProxy *proxy)
{
    struct Place
    {
        int column = 0;
        int currentAt = -1;     // in order, -1 none
        QList<int> order;       // the records of the rows, as they were shown
        QList<int> selected;    // records
    };
    auto place = std::make_shared<Place>();
    const auto record = [proxy](int row) { return proxy->mapToSource(proxy->index(row, 0)).row(); };
    QObject::connect(proxy, &QAbstractItemModel::modelAboutToBeReset, view, [view, proxy, place, record] {
        if (!proxy->isReleasingIndexes())
            return;
        *place = Place();
        const QModelIndex current = view->currentIndex();
        if (!current.isValid())
            return;
        place->column = current.column();
        place->currentAt = current.row();
        for (int row = 0; row < proxy->rowCount(); ++row)
            place->order << record(row);
        for (const QModelIndex &row : view->selectionModel()->selectedRows())
            place->selected << record(row.row());
    });
    QObject::connect(proxy, &QAbstractItemModel::modelReset, view, [view, proxy, place] {
        if (!proxy->isReleasingIndexes() || place->currentAt < 0)
            return;
        const auto shownAt = [&](int record) {
            return proxy->mapFromSource(proxy->sourceModel()->index(record, place->column));
        };
        const QModelIndex current = shownAt(place->order.at(place->currentAt));
        if (!current.isValid()) {
            for (int at = place->currentAt + 1; at < place->order.size(); ++at)
                if (const QModelIndex below = shownAt(place->order.at(at)); below.isValid())
                    return view->setCurrentIndex(below);
            for (int at = place->currentAt - 1; at >= 0; --at)
                if (const QModelIndex above = shownAt(place->order.at(at)); above.isValid())
                    return view->setCurrentIndex(above);
            return;
        }
        QItemSelection selection;
        for (const int record : std::as_const(place->selected))
            if (const QModelIndex row = shownAt(record); row.isValid())
                selection.select(row.siblingAtColumn(0), row.siblingAtColumn(proxy->columnCount() - 1));
        const QSignalBlocker quiet(view->selectionModel());
        view->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
        view->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
        view->viewport()->update();
    });
}

} // namespace

GridView::GridView(QWidget *parent)
    : QTableView(parent), m_model(new GridModel(this)), m_proxy(new GridFilterProxy(this))
{
    auto *header = new GridColumnHeader(this);
    setHorizontalHeader(header);
    connect(header, &QHeaderView::sectionResized, this, [this, header](int column, int oldSize, int newSize) {
        if (header->inUserInput())
            emit columnResizedByUser(column, oldSize, newSize);
    });
    connect(header, &QHeaderView::sectionMoved, this, [this, header](int column, int oldVisual, int newVisual) {
        if (header->inUserInput())
            emit columnMovedByUser(column, oldVisual, newVisual);
    });
    // Before the proxy: the footer's records move with the model's first.
    watchFooterSums();
    m_proxy->setSourceModel(m_model);
    setModel(m_proxy);
    keepPlaceThroughRelease(this, m_proxy);
    watchFooterRows();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Only cells of editable columns take these; a grid may still switch them off.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    // One click on an editable drop-down cell opens it, as its button always
    // shown would; text cells keep the triggers above.
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (editTriggers() != QAbstractItemView::NoEditTriggers && (index.flags() & Qt::ItemIsEditable)
            && !m_model->columnItems(index.column()).isEmpty())
            edit(index);
    });
    verticalHeader()->setVisible(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    setItemDelegate(new GridEditDelegate(this));
    m_lineHeight = verticalHeader()->defaultSectionSize();
    // A record's look may follow any of its values: a change of one cell
    // repaints the whole row, so that the row keeps one colour.
    connect(m_proxy, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &from, const QModelIndex &to) {
        if (!m_model->hasRecordLook() || !from.isValid() || !to.isValid())
            return;
        const int top = rowViewportPosition(from.row());
        const int bottom = rowViewportPosition(to.row()) + rowHeight(to.row());
        viewport()->update(QRect(0, top, viewport()->width(), bottom - top));
    });
}

void GridView::setHeaderValueFilters(bool on)
{
    m_headerValueFilters = on;
    horizontalHeader()->viewport()->update();
}

QRect GridView::filterButtonIn(const QRect &section)
{
    const int size = qMax(0, qMin(14, section.height() - 4));
    return QRect(section.right() - size - 2, section.center().y() - size / 2, size, size);
}

QRect GridView::valueFilterButtonRect(int column) const
{
    const QHeaderView *header = horizontalHeader();
    if (!m_headerValueFilters || column < 0 || column >= m_model->columnCount() || m_model->isColumnCheck(column)
        || header->isSectionHidden(column))
        return QRect();
    return filterButtonIn(QRect(header->sectionViewportPosition(column), 0, header->sectionSize(column), header->height()));
}

void GridView::setValueFilterAt(int column, const QString &value)
{
    m_proxy->setValueFilter(column, value);
    horizontalHeader()->viewport()->update();
}

void GridView::setColumnValueFilter(const QString &name, const QString &value)
{
    const int c = columnIndex(name);
    if (c >= 0)
        setValueFilterAt(c, value);
}

void GridView::clearColumnValueFilters()
{
    m_proxy->clearValueFilters();
    horizontalHeader()->viewport()->update();
}

QStringList GridView::columnTexts(int column) const
{
    QSet<QString> seen;
    QStringList texts;
    for (int r = 0; r < m_model->recordCount(); ++r) {
        const QString t = m_model->displayText(r, column);
        if (!seen.contains(t)) {
            seen.insert(t);
            texts << t;
        }
    }
    texts.sort();
    return texts;
}

void GridView::openValueFilterMenu(int column)
{
    if (column < 0 || column >= m_model->columnCount() || m_model->isColumnCheck(column))
        return;
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(QStringLiteral("valueFilterMenu"));
    const QString current = m_proxy->valueFilter(column);
    const auto addChoice = [&](const QString &caption, const QString &value) {
        QAction *a = menu->addAction(caption);
        a->setCheckable(true);
        a->setChecked(value == current);
        connect(a, &QAction::triggered, this, [this, column, value] { setValueFilterAt(column, value); });
    };
    addChoice(QStringLiteral("(전체)"), QString());
    for (const QString &t : columnTexts(column))
        if (!t.isEmpty())
            addChoice(t, t);
    const QHeaderView *header = horizontalHeader();
    menu->popup(header->mapToGlobal(QPoint(header->sectionViewportPosition(column), header->height())));
}

int GridView::addColumn(const QString &name, const QString &caption)
{
    return m_model->addColumn(name, caption);
}

void GridView::addColumns(std::span<const GridColumnDef> columns)
{
    for (const GridColumnDef &c : columns) {
        addColumn(QString::fromLatin1(c.name), QString::fromUtf8(c.caption));
        setColumnVisible(QString::fromLatin1(c.name), c.shown);
    }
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
    if (columnBand(c) >= 0)
        applyLayout();
}

bool GridView::isColumnShown(int column) const
{
    if (column < 0 || column >= m_model->columnCount())
        return false;
    return !isColumnHidden(column) || m_stackedColumns.contains(column);
}

void GridView::applyColumnVisibility(int column)
{
    const int band = columnBand(column);
    const bool shown = !m_columnsHiddenByUser.contains(column) && (band < 0 || isBandVisible(band));
    setColumnHidden(column, !shown || m_stackedColumns.contains(column));
}

void GridView::applyLayout()
{
    m_columnStacks.clear();
    m_stackedColumns.clear();
    const int lines = recordLines();
    if (lines > 1) {
        // Shown columns of each band by line, in shown order.
        QHash<int, QList<QList<int>>> bandLines;
        QList<int> bandOrder;
        for (int visual = 0; visual < horizontalHeader()->count(); ++visual) {
            const int c = horizontalHeader()->logicalIndex(visual);
            const int band = columnBand(c);
            if (band < 0 || m_columnsHiddenByUser.contains(c) || !isBandVisible(band))
                continue;
            if (m_spanningColumns.contains(c)) {
                // It fills its own screen column on every line.
                m_columnStacks.insert(c, QList<int>(lines, c));
                continue;
            }
            if (!bandOrder.contains(band))
                bandOrder << band;
            QList<QList<int>> &byLine = bandLines[band];
            byLine.resize(qMax(qsizetype(lines), byLine.size()));
            byLine[columnLine(c)] << c;
        }
        for (const int band : bandOrder) {
            const QList<QList<int>> &byLine = bandLines.value(band);
            qsizetype width = 0;
            for (const auto &line : byLine)
                width = qMax(width, line.size());
            for (qsizetype slot = 0; slot < width; ++slot) {
                QList<int> stack(lines, -1);
                int holder = -1;
                for (int line = 0; line < lines; ++line) {
                    if (slot >= byLine.at(line).size())
                        continue;
                    const int c = byLine.at(line).at(slot);
                    stack[line] = c;
                    if (holder < 0)
                        holder = c;
                    else
                        m_stackedColumns.insert(c);
                }
                m_columnStacks.insert(holder, stack);
            }
        }
    }
    for (auto it = m_columnBands.cbegin(); it != m_columnBands.cend(); ++it)
        applyColumnVisibility(it.key());
    verticalHeader()->setDefaultSectionSize(m_lineHeight * lines);
    if (m_headerLineHeight > 0)
        horizontalHeader()->setFixedHeight(m_headerLineHeight * lines);
    else
        horizontalHeader()->updateGeometry();
    updateGeometries();
    viewport()->update();
}

QList<int> GridView::columnStack(int column) const
{
    if (recordLines() <= 1)
        return isColumnShown(column) ? QList<int>{column} : QList<int>();
    if (const auto it = m_columnStacks.constFind(column); it != m_columnStacks.cend())
        return *it;
    // A column without band holds only itself, on the first line.
    if (columnBand(column) < 0 && isColumnShown(column)) {
        QList<int> stack(recordLines(), -1);
        stack[0] = column;
        return stack;
    }
    return {};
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
    applyLayout();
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
    applyLayout();
}

void GridView::setColumnSpansLines(const QString &name, bool span)
{
    const int c = columnIndex(name);
    if (c < 0)
        return;
    if (span)
        m_spanningColumns.insert(c);
    else
        m_spanningColumns.remove(c);
    applyLayout();
}

QList<GridView::LineRun> GridView::lineRuns(const QList<int> &stack, const QRect &rect, int column) const
{
    const int lines = recordLines();
    const int height = rect.height() / lines;
    QList<LineRun> runs;
    for (int line = 0; line < lines; ++line) {
        const int c = stack.isEmpty() && line == 0 ? column : stack.value(line, -1);
        const int top = rect.top() + line * height;
        // The last line takes what the division left.
        const int bottom = line == lines - 1 ? rect.bottom() : top + height - 1;
        if (!runs.isEmpty() && c >= 0 && runs.last().column == c)
            runs.last().rect.setBottom(bottom);
        else
            runs.append({c, QRect(QPoint(rect.left(), top), QPoint(rect.right(), bottom))});
    }
    return runs;
}

bool GridView::isBandWithin(int band, int outer) const
{
    for (int b = band; b >= 0; b = bandParent(b))
        if (b == outer)
            return true;
    return false;
}

void GridView::setBandWidth(int band, int width)
{
    QList<int> columns;
    for (int c = 0; c < m_model->columnCount(); ++c)
        if (!isColumnHidden(c) && isBandWithin(columnBand(c), band))
            columns << c;
    if (columns.isEmpty())
        return;
    const int each = width / int(columns.size());
    for (const int c : columns)
        setColumnWidth(c, each);
    // The last screen column takes what the division left.
    setColumnWidth(columns.last(), width - each * int(columns.size() - 1));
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
            if (const QColor color = m_view->bandTextColor(band); color.isValid())
                option.palette.setColor(QPalette::ButtonText, color);
            option.textAlignment = Qt::AlignCenter;
            style()->drawControl(QStyle::CE_Header, &option, &painter, this);
        }
    }

private:
    bool inBand(int band, int outer) const { return m_view->isBandWithin(band, outer); }
    GridView *m_view;
};

// The footer row: each summed column's text right-aligned under its column.
class GridFooter : public QWidget
{
public:
    explicit GridFooter(GridView *view) : QWidget(view), m_view(view)
    {
        // A load inserts rows one by one: sum once after it, not per row.
        auto refresh = [this] {
            if (m_pending)
                return;
            m_pending = true;
            QMetaObject::invokeMethod(this, [this] { this->refresh(); }, Qt::QueuedConnection);
        };
        connect(view->horizontalHeader(), &QHeaderView::sectionResized, this, refresh);
        connect(view->horizontalHeader(), &QHeaderView::sectionMoved, this, refresh);
        connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, refresh);
        QAbstractItemModel *rows = view->model();
        connect(rows, &QAbstractItemModel::rowsInserted, this, refresh);
        connect(rows, &QAbstractItemModel::rowsRemoved, this, refresh);
        connect(rows, &QAbstractItemModel::modelReset, this, refresh);
        connect(rows, &QAbstractItemModel::layoutChanged, this, refresh);
        connect(rows, &QAbstractItemModel::dataChanged, this, refresh);
    }

    // A screen reader reads the sums from the description.
    void refresh()
    {
        m_pending = false;
        // Mid-update sums are not worth showing; the update's end reports
        // its changes and brings this back.
        if (m_view->gridModel()->isUpdating())
            return;
        QStringList parts;
        const GridModel *m = m_view->gridModel();
        for (int c = 0; c < m->columnCount(); ++c) {
            const QString text = m_view->footerText(c);
            if (!text.isEmpty() && !m_view->isColumnHidden(c))
                parts << m->headerData(c, Qt::Horizontal).toString().simplified() + QLatin1Char(' ') + text;
        }
        setAccessibleDescription(parts.join(QStringLiteral(", ")));
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QHeaderView *header = m_view->horizontalHeader();
        painter.fillRect(rect(), palette().window());
        for (int c = 0; c < m_view->gridModel()->columnCount(); ++c) {
            const QString text = m_view->footerText(c);
            if (text.isEmpty() || m_view->isColumnHidden(c))
                continue;
            const QRect cell(header->sectionViewportPosition(c), 0, header->sectionSize(c), height());
            painter.drawText(cell.adjusted(2, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, text);
        }
    }

private:
    GridView *m_view;
    bool m_pending = false;
};

void GridView::setColumnFooterAverage(const QString &name, const QString &format)
{
    setColumnFooterSum(name, format);
    const int c = columnIndex(name);
    if (c >= 0) {
        m_footerAverages.insert(c);
        m_footer->refresh();
    }
}

void GridView::setColumnFooterSum(const QString &name, const QString &format)
{
    const int c = columnIndex(name);
    if (c < 0)
        return;
    m_footerFormats.insert(c, format);
    m_totals.tracked = false;
    ensureFooter();
}

void GridView::setColumnFooterText(const QString &name, const QString &text)
{
    const int c = columnIndex(name);
    if (c < 0)
        return;
    // The same text again (a recount after each refresh) has nothing to redraw.
    if (m_footer) {
        const auto it = m_footerTexts.constFind(c);
        if (it != m_footerTexts.cend() && *it == text)
            return;
    }
    m_footerTexts.insert(c, text);
    ensureFooter();
}

void GridView::ensureFooter()
{
    if (!m_footer) {
        m_footer = new GridFooter(this);
        proc_SetAccessName(m_footer, QStringLiteral("합계"));
    }
    updateGeometries();
    m_footer->refresh();
}

void GridView::watchFooterSums()
{
    // Handlers on the model run before the proxy's (connected first), the
    // ones on the proxy's rows after it has placed them.
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int first, int last) {
        FooterTotals &t = m_totals;
        if (!t.tracked)
            return;
        const qsizetype k = t.columns.size();
        if (qsizetype(t.shown.size()) + (last - first + 1) != m_model->rowCount()) {
            t.tracked = false;
            return;
        }
        std::vector<qint64> added;
        added.reserve(size_t((last - first + 1) * k));
        for (int record = first; record <= last; ++record)
            for (qsizetype i = 0; i < k; ++i)
                added.push_back(footerAmount(record, i));
        t.amounts.insert(t.amounts.begin() + first * k, added.cbegin(), added.cend());
        t.shown.insert(t.shown.begin() + first, size_t(last - first + 1), 0);
    });
    connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this](const QModelIndex &, int first, int last) {
        if (m_totals.tracked) {
            QList<int> records(last - first + 1);
            std::iota(records.begin(), records.end(), first);
            dropFooterRecords(records);
        }
        m_totals.sourceRemoving = true;
    });
    connect(m_model, &GridModel::recordsAboutToBeDeleted, this, [this](const QList<int> &records) {
        followCurrentThroughDeletion(records);
        m_totals.deletingInOnePass = true;
        dropFooterRecords(records);
    });
    connect(m_model, &GridModel::recordsDeleted, this, [this] {
        m_totals.deletingInOnePass = false;
        if (m_currentAfterDeletion < 0)
            return;
        const int record = std::exchange(m_currentAfterDeletion, -1);
        const QModelIndex row = m_proxy->mapFromSource(m_model->index(record, m_currentColumnAfterDeletion));
        if (row.isValid())
            setCurrentIndex(row);
    });
    const auto untrack = [this] { m_totals.tracked = false; };
    connect(m_model, &QAbstractItemModel::modelReset, this, untrack);
    connect(m_model, &QAbstractItemModel::columnsInserted, this, untrack);
    connect(m_model, &QAbstractItemModel::columnsRemoved, this, untrack);
}

// The proxy's own signals, and the model's that the proxy answers first.
void GridView::watchFooterRows()
{
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this] { m_totals.sourceRemoving = false; });
    connect(m_model, &QAbstractItemModel::layoutChanged, this, [this] {
        if (!m_totals.deletingInOnePass)
            m_totals.tracked = false;
    });
    // Changed cells: the sums move by the change of a shown record's amounts
    // (the proxy has already shown or hidden the rows the change concerns).
    connect(m_model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                FooterTotals &t = m_totals;
                if (!t.tracked)
                    return;
                QList<qsizetype> changed;
                for (qsizetype i = 0; i < t.columns.size(); ++i)
                    if (t.columns.at(i) >= topLeft.column() && t.columns.at(i) <= bottomRight.column())
                        changed << i;
                if (changed.isEmpty())
                    return;
                const qsizetype k = t.columns.size();
                const int last = qMin(bottomRight.row(), int(t.shown.size()) - 1);
                for (int record = qMax(0, topLeft.row()); record <= last; ++record) {
                    const bool shown = t.shown[record];
                    if (shown)
                        countFooterRecord(record, -1);
                    for (const qsizetype i : std::as_const(changed))
                        t.amounts[record * k + i] = footerAmount(record, i);
                    if (shown)
                        countFooterRecord(record, 1);
                }
            });
    connect(m_proxy, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first, int last) { showFooterRows(first, last, true); });
    connect(m_proxy, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this](const QModelIndex &, int first, int last) {
        // Rows that leave with their records were taken off already.
        if (!m_totals.sourceRemoving)
            showFooterRows(first, last, false);
    });
    connect(m_proxy, &QAbstractItemModel::modelReset, this, [this] { m_totals.tracked = false; });
    // A sort shows the same rows; any other layout change may show others
    // (one of the model's deletions in one pass was followed already).
    connect(m_proxy, &QAbstractItemModel::layoutChanged, this,
            [this](const QList<QPersistentModelIndex> &, QAbstractItemModel::LayoutChangeHint hint) {
                if (hint != QAbstractItemModel::VerticalSortHint && !m_totals.deletingInOnePass)
                    m_totals.tracked = false;
            });
}

void GridView::followCurrentThroughDeletion(const QList<int> &records)
{
    m_currentAfterDeletion = -1;
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    const int currentRecord = m_proxy->mapToSource(current).row();
    if (!std::binary_search(records.cbegin(), records.cend(), currentRecord))
        return;
    // As QAbstractItemView moves a current row that is removed (to the row
    // below, or above when none is left below), removed run by run: it ends
    // on the nearest row below that stays, else the nearest above.
    const auto deleted = [&](int row) { return std::binary_search(records.cbegin(), records.cend(), rowRecord(row)); };
    int at = -1;
    for (int row = current.row() + 1; row < m_proxy->rowCount() && at < 0; ++row)
        if (!deleted(row))
            at = row;
    for (int row = current.row() - 1; row >= 0 && at < 0; --row)
        if (!deleted(row))
            at = row;
    if (at < 0)
        return;
    const int record = rowRecord(at);
    m_currentAfterDeletion = record - int(std::lower_bound(records.cbegin(), records.cend(), record) - records.cbegin());
    m_currentColumnAfterDeletion = current.column();
}

void GridView::showFooterRows(int first, int last, bool shown)
{
    FooterTotals &t = m_totals;
    if (!t.tracked)
        return;
    for (int row = first; row <= last; ++row) {
        const int record = m_proxy->mapToSource(m_proxy->index(row, 0)).row();
        if (record < 0 || record >= int(t.shown.size())) {
            t.tracked = false;
            return;
        }
        if (bool(t.shown[record]) == shown)
            continue;
        if (!shown)
            countFooterRecord(record, -1);
        t.shown[record] = shown;
        if (shown)
            countFooterRecord(record, 1);
    }
}

void GridView::dropFooterRecords(const QList<int> &records)
{
    FooterTotals &t = m_totals;
    if (!t.tracked || records.isEmpty())
        return;
    if (int(t.shown.size()) != m_model->rowCount()) {
        t.tracked = false;
        return;
    }
    const qsizetype k = t.columns.size();
    qsizetype gone = 0;
    for (int record = records.constFirst(); record < int(t.shown.size()); ++record) {
        if (gone < records.size() && records.at(gone) == record) {
            countFooterRecord(record, -1);
            ++gone;
            continue;
        }
        t.shown[record - gone] = t.shown[record];
        std::copy_n(t.amounts.begin() + record * k, k, t.amounts.begin() + (record - gone) * k);
    }
    t.shown.resize(t.shown.size() - gone);
    t.amounts.resize(t.shown.size() * k);
}

qint64 GridView::footerAmount(int record, qsizetype position) const
{
    const QVariant v = m_model->value(record, m_totals.columns.at(position));
    // Amounts are mostly kept as numbers (a four-decimal column always is); a
    // text is read as money.
    if (m_totals.curr4.at(position) || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        return v.toLongLong();
    return func_MoneyOr0(v.toString());
}

void GridView::countFooterRecord(int record, int sign) const
{
    FooterTotals &t = m_totals;
    if (!t.shown[record])
        return;
    const qsizetype k = t.columns.size();
    for (qsizetype i = 0; i < k; ++i) {
        const __int128 amount = t.amounts[record * k + i];
        t.sums[i] += sign * amount;
        t.sizes[i] += sign * (amount < 0 ? -amount : amount);
    }
}

void GridView::trackFooterSums() const
{
    FooterTotals &t = m_totals;
    t.columns = m_footerFormats.keys();
    t.curr4.clear();
    for (int column : std::as_const(t.columns))
        t.curr4.append(m_model->isColumnCurr4(column));
    const qsizetype k = t.columns.size();
    const int records = m_model->rowCount();
    t.amounts.assign(size_t(records * k), 0);
    for (int record = 0; record < records; ++record)
        for (qsizetype i = 0; i < k; ++i)
            t.amounts[record * k + i] = footerAmount(record, i);
    t.sums.assign(size_t(k), 0);
    t.sizes.assign(size_t(k), 0);
    // Without a filter every record is shown: no need to map the rows.
    t.shown.assign(size_t(records), m_proxy->showsAll() ? 1 : 0);
    if (!m_proxy->showsAll()) {
        const int rows = rowCountShown();
        for (int row = 0; row < rows; ++row) {
            const int record = rowRecord(row);
            if (record >= 0 && record < records)
                t.shown[record] = 1;
        }
    }
    for (int record = 0; record < records; ++record)
        countFooterRecord(record, 1);
    t.tracked = true;
}

qint64 GridView::footerPassSum(qsizetype position) const
{
    qint64 sum = 0;
    // An amount that would take the sum beyond the range is garbled: it is
    // left out.
    const auto add = [&](int record) { func_TryMoneyAdd(sum, footerAmount(record, position), sum); };
    if (m_proxy->showsAll()) {
        for (int record = 0; record < m_model->rowCount(); ++record)
            add(record);
    } else {
        const int rows = rowCountShown();
        for (int row = 0; row < rows; ++row)
            add(rowRecord(row));
    }
    return sum;
}

qint64 GridView::footerSum(const QString &name) const
{
    return footerSum(columnIndex(name));
}

qint64 GridView::footerSum(int column) const
{
    if (!m_footerFormats.contains(column))
        return 0;
    if (!m_totals.tracked)
        trackFooterSums();
    const qsizetype i = m_totals.columns.indexOf(column);
    if (i < 0)
        return 0;
    if (m_totals.sizes.at(i) <= std::numeric_limits<qint64>::max())
        return qint64(m_totals.sums.at(i));
    return footerPassSum(i);
}

QString GridView::footerText(int column) const
{
    const auto it = m_footerFormats.constFind(column);
    if (it == m_footerFormats.cend())
        return m_footerTexts.value(column);
    qint64 value = footerSum(column);
    bool curr4 = m_model->isColumnCurr4(column);
    if (m_footerAverages.contains(column)) {
        // The average keeps four decimals, rounded half away from zero. It is
        // worked out wide: a sum near the range's end times the four decimals'
        // scale does not fit 64 bits, and an average that still does not is
        // shown in whole units.
        const __int128 rows = rowCountShown();
        const __int128 scaled = curr4 ? __int128(value) : __int128(value) * kCurr4Scale;
        const __int128 average = rows == 0 ? 0 : (scaled + (scaled < 0 ? -rows / 2 : rows / 2)) / rows;
        if (average >= std::numeric_limits<qint64>::min() && average <= std::numeric_limits<qint64>::max()) {
            value = qint64(average);
            curr4 = true;
        } else {
            value = qint64((__int128(value) + (value < 0 ? -rows / 2 : rows / 2)) / rows);
        }
    }
    return curr4 ? func_FormatCurr4(value, *it) : func_FormatMoney(value, *it);
}

void GridView::updateGeometries()
{
    // Placing the band header and the footer changes the viewport margins,
    // which lays the view out again: that inner pass has nothing to add.
    if (m_placingParts)
        return;
    if (!isVisible()) {
        m_geometriesPending = true;
        return;
    }
    m_geometriesPending = false;
    m_placingParts = true;
    QTableView::updateGeometries();
    placeBandHeader();
    placeFooter();
    m_placingParts = false;
}

void GridView::showEvent(QShowEvent *event)
{
    QTableView::showEvent(event);
    if (m_geometriesPending)
        updateGeometries();
}

void GridView::placeBandHeader()
{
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
    // A grid may show its bands without the column captions under them.
    const int captionsHeight = horizontalHeader()->isHidden() ? 0 : horizontalHeader()->height();
    setViewportMargins(margins.left(), captionsHeight + bandsHeight, margins.right(), margins.bottom());
    // The table placed its header at the top of the frame; the bands take that place.
    const int top = contentsRect().top();
    m_bandHeader->setGeometry(headerRect.left(), top, headerRect.width(), bandsHeight);
    horizontalHeader()->setGeometry(headerRect.left(), top + bandsHeight, headerRect.width(), headerRect.height());
    m_bandHeader->show();
    m_bandHeader->update();
}

void GridView::placeFooter()
{
    if (!m_footer)
        return;
    const int height = dataRowHeight();
    const QMargins margins = viewportMargins();
    setViewportMargins(margins.left(), margins.top(), margins.right(), height);
    const QRect area = viewport()->geometry();
    m_footer->setGeometry(area.left(), area.bottom() + 1, area.width(), height);
    m_footer->show();
    m_footer->update();
}

bool GridView::isColumnVisible(const QString &name) const
{
    return isColumnShown(columnIndex(name));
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
    m_lineHeight = height;
    verticalHeader()->setDefaultSectionSize(height * recordLines());
}

int GridView::dataRowHeight() const
{
    return m_lineHeight;
}

void GridView::setHeaderHeight(int height)
{
    m_headerLineHeight = height;
    horizontalHeader()->setFixedHeight(height * recordLines());
}

int GridView::headerHeight() const
{
    return horizontalHeader()->height();
}

void GridView::sortByKeys(const QList<SortKey> &keys)
{
    QList<GridFilterProxy::SortKey> onModel;
    for (const SortKey &k : keys)
        onModel.append({columnIndex(k.column), k.order, k.numeric});
    m_proxy->sortByKeys(onModel);
}

void GridView::mouseReleaseEvent(QMouseEvent *event)
{
    // Read before the view acts: a tick it posts may move or hide the row.
    const QModelIndex at = indexAt(event->position().toPoint());
    const int record = at.isValid() ? rowRecord(at.row()) : -1;
    const Qt::MouseButton button = event->button();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    QTableView::mouseReleaseEvent(event);
    if (record >= 0)
        emit cellClicked(record, at.column(), button, modifiers);
}

void GridView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QModelIndex at = indexAt(event->position().toPoint());
    const int record = at.isValid() ? rowRecord(at.row()) : -1;
    const Qt::MouseButton button = event->button();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    QTableView::mouseDoubleClickEvent(event);
    if (record >= 0 && button == Qt::LeftButton) {
        // The record under the pointer is the one acted on: the rows may have
        // been refilled or re-sorted between the two presses (a board's
        // refresh), leaving the focus on another record or on none.
        if (focusedRecord() != record)
            setFocusedRecord(record);
        emit cellDoubleClicked(record, at.column(), modifiers);
    }
}

bool GridView::requestMenuOnCurrentRow()
{
    QModelIndex at = currentIndex();
    if (contextMenuPolicy() != Qt::CustomContextMenu || !at.isValid())
        return false;
    // The current cell may sit in a hidden column: the row's first shown cell.
    for (int c = 0; (isColumnHidden(at.column()) || columnWidth(at.column()) <= 0) && c < model()->columnCount(); ++c)
        at = at.siblingAtColumn(c);
    scrollTo(at);
    emit customContextMenuRequested(visualRect(at).center());
    return true;
}

bool GridView::event(QEvent *event)
{
    // The window system's own menu request from the keyboard (the Menu key on
    // X) carries the text cursor's place, which a grid does not have.
    if (event->type() == QEvent::ContextMenu
        && static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard
        && contextMenuPolicy() == Qt::CustomContextMenu) {
        requestMenuOnCurrentRow();
        event->accept();
        return true;
    }
    return QTableView::event(event);
}

void GridView::keyPressEvent(QKeyEvent *event)
{
    const bool menuKey = event->key() == Qt::Key_Menu
                         || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    if (menuKey && contextMenuPolicy() == Qt::CustomContextMenu) {
        // On X the Menu key's request has come first and opened the menu.
        if (event->key() != Qt::Key_Menu || !QApplication::activePopupWidget())
            requestMenuOnCurrentRow();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void GridView::keyReleaseEvent(QKeyEvent *event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    QTableView::keyReleaseEvent(event);
    emit keyReleased(key, modifiers);
}

void GridView::scrollStep(bool down)
{
    verticalScrollBar()->triggerAction(down ? QAbstractSlider::SliderSingleStepAdd
                                            : QAbstractSlider::SliderSingleStepSub);
}

void GridView::setBandTextColor(int band, const QColor &color)
{
    if (band < 0 || band >= bandCount())
        return;
    m_bands[band].color = color;
    if (m_bandHeader)
        m_bandHeader->update();
}

int GridView::columnAtPoint(const QPoint &pos) const
{
    const QModelIndex index = indexAt(pos);
    if (!index.isValid())
        return -1;
    const int lines = recordLines();
    const QList<int> stack = columnStack(index.column());
    if (lines <= 1 || stack.isEmpty())
        return index.column();
    // The strips as the delegate paints them: the last takes what is left.
    const QRect rect = visualRect(index);
    const int height = qMax(1, rect.height() / lines);
    const int line = qBound(0, (pos.y() - rect.top()) / height, lines - 1);
    return stack.value(line, -1);
}
