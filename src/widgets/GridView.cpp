// The shared grid view: its columns, layout, header value filters, current
// record and keys. Its bands are in GridView_Bands.cpp, its footer row in
// GridView_Footer.cpp.
#include "widgets/GridView.h"

#include <algorithm>
#include <span>
#include <utility>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QTimer>

#include "widgets/AccessName.h"
#include "widgets/GridView_Access.h"
#include "widgets/TabLeaves.h"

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

} // namespace

GridView::GridView(QWidget *parent)
    : QTableView(parent), m_model(new GridModel(this)), m_proxy(new GridFilterProxy(this))
{
    installGridAccess();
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
    watchFooterRows();
    // Rows coming, going or moving may move the current record's row.
    for (const auto moved : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_proxy, moved, this, [this] { tellCurrentLater(); });
    connect(m_proxy, &QAbstractItemModel::layoutChanged, this, [this] { tellCurrentLater(); });
    connect(m_proxy, &QAbstractItemModel::modelReset, this, [this] { tellCurrentLater(); });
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
    // Arrows walk the cells; Tab goes on to the window's next control.
    makeTabLeave(this);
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

namespace {

// The scroll range along `header` for sections seen through `extent` pixels
// of viewport: in sections, as many as fit at the end stay on the last page,
// or in pixels.
void fitScrollRange(QHeaderView *header, QScrollBar *bar, int extent, QAbstractItemView::ScrollMode mode)
{
    if (mode == QAbstractItemView::ScrollPerPixel) {
        bar->setPageStep(extent);
        bar->setRange(0, qMax(0, header->length() - extent));
        return;
    }
    int inViewport = 0;
    for (int used = 0, visual = header->count() - 1; visual >= 0; --visual) {
        const int section = header->logicalIndex(visual);
        if (header->isSectionHidden(section))
            continue;
        used += header->sectionSize(section);
        if (used > extent)
            break;
        ++inViewport;
    }
    inViewport = qMax(inViewport, 1);
    const int shown = header->count() - header->hiddenSectionCount();
    bar->setPageStep(inViewport);
    bar->setRange(0, qMax(0, shown - inViewport));
}

} // namespace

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
    // The table placed its headers and measured its scroll ranges for the
    // viewport it had before the band header and the footer took their
    // margins and a scroll bar may have come with them. The headers, which
    // also bound how far the cells scroll, follow the viewport left, and the
    // ranges are measured again for it: the last row and column can be
    // scrolled wholly into sight.
    if (m_bandHeader || m_footer) {
        const QRect area = viewport()->geometry();
        const QRect columnHeader = horizontalHeader()->geometry();
        horizontalHeader()->setGeometry(area.left(), columnHeader.top(), area.width(), columnHeader.height());
        const QRect rowHeader = verticalHeader()->geometry();
        verticalHeader()->setGeometry(rowHeader.left(), area.top(), rowHeader.width(), area.height());
        // A hidden header gets no resize event: it lays itself out when asked.
        for (QHeaderView *header : {horizontalHeader(), verticalHeader()})
            if (header->isHidden())
                QMetaObject::invokeMethod(header, "updateGeometries");
        placeBandHeader();
        QSize extent = area.size();
        const QSize most = maximumViewportSize();
        if (most.width() >= horizontalHeader()->length() && most.height() >= verticalHeader()->length())
            extent = most;
        fitScrollRange(horizontalHeader(), horizontalScrollBar(), extent.width(), horizontalScrollMode());
        fitScrollRange(verticalHeader(), verticalScrollBar(), extent.height(), verticalScrollMode());
    }
    m_placingParts = false;
}

void GridView::showEvent(QShowEvent *event)
{
    QTableView::showEvent(event);
    if (m_geometriesPending)
        updateGeometries();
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

int GridView::shownColumnFor(int column) const
{
    const auto shown = [this](int c) { return c >= 0 && !isColumnHidden(c) && columnWidth(c) > 0; };
    if (shown(column))
        return column;
    const QHeaderView *header = horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual)
        if (shown(header->logicalIndex(visual)))
            return header->logicalIndex(visual);
    return qMax(column, 0);
}

bool GridView::setFocusedRow(int row)
{
    if (row < 0 || row >= m_proxy->rowCount())
        return false;
    // The current column stays; with none, or a hidden one, the first shown:
    // a reader is told the cell it lands on.
    const int column = shownColumnFor(currentIndex().isValid() ? currentIndex().column() : -1);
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

int GridView::captionWidth(int column) const
{
    const QHeaderView *header = horizontalHeader();
    QStyleOptionHeader option;
    option.initFrom(header);
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, &option, header);
    const QList<int> stack = recordLines() > 1 ? columnStack(column) : QList<int>{column};
    int text = 0;
    for (int c : stack) {
        if (c < 0)
            continue;
        QString caption = m_model->headerData(c, Qt::Horizontal).toString();
        caption.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        for (const QString &line : caption.split(QLatin1Char('\n')))
            text = qMax(text, header->fontMetrics().horizontalAdvance(line));
    }
    int width = text + 2 * margin;
    if (m_headerValueFilters && !m_model->isColumnCheck(column))
        width += filterButtonIn(QRect(0, 0, 100, header->height())).width() + 2;
    if (header->isSortIndicatorShown() && header->sortIndicatorSection() == column)
        width += header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, &option, header);
    return width;
}

void GridView::fitColumnsToCaptions()
{
    for (int c = 0; c < m_model->columnCount(); ++c) {
        if (isColumnHidden(c))
            continue;
        const int needs = captionWidth(c);
        if (columnWidth(c) < needs)
            setColumnWidth(c, needs);
    }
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

void GridView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        const QModelIndex at = indexAt(event->position().toPoint());
        m_pressedKey = at.isValid() ? m_model->recordKey(rowRecord(at.row())) : 0;
        m_pressedAt = event->position().toPoint();
    }
    QTableView::mousePressEvent(event);
}

void GridView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const QModelIndex at = indexAt(pos);
    int record = at.isValid() ? rowRecord(at.row()) : -1;
    // The two presses of a double click lie at one place; a refresh between
    // them may have put another record there. The record of the first press
    // is the one the user saw and meant, or none once it has left or is
    // filtered out.
    if (event->button() == Qt::LeftButton
        && (pos - m_pressedAt).manhattanLength() <= QApplication::startDragDistance()) {
        record = m_pressedKey ? m_model->keyRecord(m_pressedKey) : -1;
        if (record >= 0 && recordRow(record) < 0)
            record = -1;
    }
    const Qt::MouseButton button = event->button();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    QTableView::mouseDoubleClickEvent(event);
    if (record >= 0 && button == Qt::LeftButton) {
        // The focus follows the record acted on: the rows may have been
        // refilled or re-sorted since the first press (a board's refresh),
        // leaving it on another record or on none.
        if (focusedRecord() != record)
            setFocusedRecord(record);
        emit cellDoubleClicked(record, columnAt(pos.x()), modifiers);
    }
}

bool GridView::requestMenuOnCurrentRow()
{
    QModelIndex at = currentIndex();
    if (contextMenuPolicy() != Qt::CustomContextMenu || !at.isValid())
        return false;
    // The current cell may sit in a hidden column: the row's first shown cell.
    at = at.siblingAtColumn(shownColumnFor(at.column()));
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
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && m_enterAsDoubleClick && state() != QAbstractItemView::EditingState) {
        // Taken, held down or not: the window's default button is not the row's.
        event->accept();
        const int record = focusedRecord();
        if (record >= 0 && !event->isAutoRepeat())
            emit cellDoubleClicked(record, currentIndex().column(), event->modifiers() & ~Qt::KeypadModifier);
        return;
    }
    QTableView::keyPressEvent(event);
}

void GridView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Tab in a cell editor keeps what was typed and leaves the grid, as Tab
    // on the grid does.
    int leave = 0;
    QTableView::closeEditor(editor, tabEditorHint(hint, leave));
    if (leave)
        moveFocusOn(this, leave > 0);
}

void GridView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // Past QTableView's, which tells a reader of every move.
    QAbstractItemView::currentChanged(current, previous);
    tellCurrentLater();
}

void GridView::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    // The grid itself is told first; then its current cell, whatever was told before.
    m_toldCurrent = ToldCurrent();
    tellCurrentLater();
}

void GridView::tellCurrentLater()
{
    if (m_currentCheckPosted || !QAccessible::isActive())
        return;
    m_currentCheckPosted = true;
    QTimer::singleShot(0, this, [this] { tellCurrent(); });
}

void GridView::tellCurrent()
{
    m_currentCheckPosted = false;
    const QModelIndex current = currentIndex();
    if (!current.isValid() || !isVisible() || !hasFocus() || !QAccessible::isActive())
        return;
    // A current cell in a hidden column is told as the row's first shown cell.
    const int column = shownColumnFor(current.column());
    // Told when the record or the column changed: a refresh that only moves
    // the record's row tells nothing (a reader heard the same order again at
    // every refresh of a busy board); the cells a reader holds follow their
    // records. A row without a record is told by its place.
    const quint64 key = m_model->recordKey(rowRecord(current.row()));
    const ToldCurrent now{key, key ? -1 : current.row(), column};
    if (now == m_toldCurrent)
        return;
    m_toldCurrent = now;
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(gridChildIndex(current.row(), column, m_proxy->columnCount()));
    QAccessible::updateAccessibility(&focus);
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
