// The grid view's footer row: sums, averages and fixed texts under their
// columns, kept in step with the rows shown as records come, change, go and
// are filtered, and the current row followed through a deletion in one pass.
#include "widgets/GridView.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <utility>
#include <vector>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>

#include "foundation/Money.h"
#include "widgets/AccessName.h"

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
        painter.fillRect(rect(), palette().window());
        for (int c = 0; c < m_view->gridModel()->columnCount(); ++c) {
            const QString text = m_view->footerText(c);
            if (text.isEmpty() || m_view->isColumnHidden(c))
                continue;
            painter.drawText(m_view->footerTextRect(c).adjusted(2, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, text);
        }
    }

private:
    GridView *m_view;
    bool m_pending = false;
};

QRect GridView::footerTextRect(int column) const
{
    if (!m_footer || column < 0 || column >= m_model->columnCount() || isColumnHidden(column)
        || footerText(column).isEmpty())
        return QRect();
    const QHeaderView *header = horizontalHeader();
    const int right = header->sectionViewportPosition(column) + header->sectionSize(column);
    int left = header->sectionViewportPosition(column);
    for (int v = header->visualIndex(column) - 1; v >= 0; --v) {
        const int c = header->logicalIndex(v);
        if (header->isSectionHidden(c))
            continue;
        if (!footerText(c).isEmpty())
            break;
        left = header->sectionViewportPosition(c);
    }
    return QRect(left, 0, right - left, m_footer->height());
}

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
