#include "widgets/GridModel.h"

#include <QBrush>
#include <QCoreApplication>
#include <QTimer>
#include <QFont>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <QVarLengthArray>

#include <utility>

#include "foundation/Money.h"

GridModel::GridModel(QObject *parent) : QAbstractTableModel(parent) {}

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

void GridModel::setColumnFormat(int column, const QString &format)
{
    if (column >= 0 && column < m_columns.size())
        m_columns[column].format = format;
}

QString GridModel::columnFormat(int column) const
{
    return column >= 0 && column < m_columns.size() ? m_columns.at(column).format : QString();
}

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

QVariant GridModel::value(int record, int column) const
{
    if (record < 0 || record >= m_records.size())
        return QVariant();
    return m_records.at(record).value(column);
}

void GridModel::setValue(int record, int column, const QVariant &value)
{
    if (record < 0 || record >= m_records.size() || column < 0 || column >= m_columns.size())
        return;
    if (!m_records[record].set(column, value))
        return;
    if (m_updateDepth == 0) {
        emit dataChanged(index(record, column), index(record, column));
    } else if (!m_allChangedInUpdate && (m_announced < 0 || record < m_announced)) {
        if (record != m_lastChangedRecord) {
            QBitArray &columns = m_changedInUpdate[record];
            if (columns.isEmpty())
                columns.resize(m_columns.size());
            m_lastChangedRecord = record;
            m_lastChangedColumns = &columns;
        }
        m_lastChangedColumns->setBit(column);
    }
}

void GridModel::reportChanges(const QMap<int, QBitArray> &changed)
{
    // Records a few apart with the same changed columns go out as one block
    // per run of columns: reporting the few unchanged ones between costs
    // less than a signal each, while far apart ones stay separate so that a
    // change of a few records never makes the views recheck the whole grid.
    constexpr int kNearby = 16;
    for (auto it = changed.cbegin(); it != changed.cend();) {
        const int first = it.key();
        const QBitArray &columns = it.value();
        int last = first;
        auto next = std::next(it);
        while (next != changed.cend() && next.key() - last <= kNearby && next.value() == columns) {
            last = next.key();
            ++next;
        }
        for (int c = 0; c < columns.size(); ++c) {
            if (!columns.testBit(c))
                continue;
            int end = c;
            while (end + 1 < columns.size() && columns.testBit(end + 1))
                ++end;
            if (last < recordCount())
                emit dataChanged(index(first, c), index(last, end));
            c = end;
        }
        it = next;
    }
}

namespace {

// The text a stored value shows in a column of this format, decimals and items.
QString shownTextOf(const QVariant &raw, const QString &format, bool curr4, const QList<GridModel::Item> &items)
{
    const bool whole = raw.typeId() == QMetaType::LongLong || raw.typeId() == QMetaType::Int;
    if (curr4 && whole)
        return func_FormatCurr4(raw.toLongLong(), format);
    if (!format.isEmpty() && whole)
        return func_FormatMoney(raw.toLongLong(), format);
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

int GridModel::compareShown(int recordA, int recordB, int column) const
{
    // A text with no items to look up shows as it is stored.
    QStringView a, b;
    if (column >= 0 && column < m_columns.size() && m_columns.at(column).items.isEmpty() && recordA >= 0
        && recordA < m_records.size() && recordB >= 0 && recordB < m_records.size()
        && m_records.at(recordA).textView(column, a) && m_records.at(recordB).textView(column, b))
        return a.compare(b);
    return displayText(recordA, column).compare(displayText(recordB, column));
}

GridModel::ColumnShow GridModel::columnShow(int column) const
{
    if (column < 0 || column >= m_columns.size())
        return {};
    const Column &c = m_columns.at(column);
    return {c.format, c.curr4, c.items};
}

QString GridModel::shownText(const QVariant &raw, const ColumnShow &show)
{
    return shownTextOf(raw, show.format, show.curr4, show.items);
}

QList<QVariant> GridModel::recordValues(int record) const
{
    QList<QVariant> values;
    if (record < 0 || record >= m_records.size())
        return values;
    const GridRecord &r = m_records.at(record);
    values.reserve(r.size());
    for (qsizetype c = 0; c < r.size(); ++c)
        values.append(r.value(c));
    return values;
}

GridRecord GridModel::record(int record) const
{
    return record >= 0 && record < m_records.size() ? m_records.at(record) : GridRecord();
}

int GridModel::appendRecord()
{
    return insertRecord(recordCount());
}

int GridModel::appendRecord(GridRecord &&record)
{
    const int at = recordCount();
    // A record of other columns would read out of its cells.
    while (record.size() < m_columns.size())
        record.appendColumn();
    if (m_announced >= 0) {
        m_records.append(std::move(record));
        return at;
    }
    beginInsertRows(QModelIndex(), at, at);
    m_records.append(std::move(record));
    endInsertRows();
    return at;
}

GridRecord GridModel::newRecord() const
{
    // A list's records are mostly alike: the room the last one's texts took,
    // and a little more, spares a new record growing its buffer step by step.
    const qsizetype room = m_records.isEmpty() ? 0 : m_records.constLast().textChars();
    return GridRecord(m_columns.size(), room > 0 ? room + room / 8 + 8 : 0);
}

int GridModel::insertRecord(int at)
{
    at = qBound(0, at, recordCount());
    if (m_announced >= 0) {
        if (at == recordCount()) {
            m_records.append(newRecord());
            return at;
        }
        announceAppended();
    }
    if (m_updateDepth > 0 && at < recordCount())
        m_allChangedInUpdate = true;
    beginInsertRows(QModelIndex(), at, at);
    m_records.insert(at, newRecord());
    endInsertRows();
    return at;
}

void GridModel::deleteRecord(int record)
{
    deleteRecords({record});
}

void GridModel::deleteRecords(QList<int> records)
{
    std::sort(records.begin(), records.end(), std::greater<int>());
    records.erase(std::unique(records.begin(), records.end()), records.end());
    qsizetype i = 0;
    // Out of range: nothing to delete.
    while (i < records.size() && records.at(i) >= recordCount())
        ++i;
    // Appends not yet announced were never shown: they leave silently (they
    // are the last records, so the others keep their indexes).
    while (i < records.size() && records.at(i) >= 0 && m_announced >= 0 && records.at(i) >= m_announced) {
        m_records.removeAt(records.at(i));
        ++i;
    }
    qsizetype end = i;
    while (end < records.size() && records.at(end) >= 0)
        ++end;
    if (i == end)
        return;
    // Many runs: one pass. A few: a removal each, which views take cheaply.
    constexpr int kRunsForOnePass = 4;
    int runs = 1;
    for (qsizetype k = i + 1; k < end && runs < kRunsForOnePass; ++k)
        if (records.at(k) != records.at(k - 1) - 1)
            ++runs;
    if (m_updateDepth > 0)
        m_allChangedInUpdate = true;
    m_lastChangedRecord = -1;
    if (runs >= kRunsForOnePass) {
        QList<int> ascending(records.crbegin() + (records.size() - end), records.crend() - i);
        deleteScattered(ascending);
        return;
    }
    while (i < end) {
        const int last = records.at(i);
        int first = last;
        while (i + 1 < end && records.at(i + 1) == first - 1) {
            --first;
            ++i;
        }
        ++i;
        beginRemoveRows(QModelIndex(), first, last);
        m_records.remove(first, last - first + 1);
        if (m_announced >= 0)
            m_announced -= last - first + 1;
        endRemoveRows();
    }
}

void GridModel::deleteScattered(const QList<int> &records)
{
    emit recordsAboutToBeDeleted(records);
    emit layoutAboutToBeChanged();
    const QModelIndexList before = persistentIndexList();
    // The records that stay move up by the deleted ones before them.
    qsizetype gone = 0;
    for (int r = records.constFirst(); r < recordCount(); ++r) {
        if (gone < records.size() && records.at(gone) == r)
            ++gone;
        else
            m_records[r - gone] = std::move(m_records[r]);
    }
    m_records.resize(m_records.size() - records.size());
    if (m_announced >= 0)
        m_announced -= int(records.size());
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &index : before) {
        const auto at = std::lower_bound(records.cbegin(), records.cend(), index.row());
        if (at != records.cend() && *at == index.row())
            after.append(QModelIndex());
        else
            after.append(this->index(index.row() - int(at - records.cbegin()), index.column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged();
    emit recordsDeleted();
}

namespace {
// Freeing the records of a large list at once (a month of past orders) holds
// the window for a good part of a second: they go a slice at a time between
// the window's events instead. What is still held when the program ends goes
// with the pending call.
constexpr qsizetype kFreeSlice = 2000;

void freeRecordsInSlices(const std::shared_ptr<QList<GridRecord>> &held)
{
    held->resize(qMax<qsizetype>(0, held->size() - kFreeSlice));
    if (!held->isEmpty())
        QTimer::singleShot(0, QCoreApplication::instance(), [held] { freeRecordsInSlices(held); });
}
} // namespace

void GridModel::clearRecords()
{
    m_changedInUpdate.clear();
    m_lastChangedRecord = -1;
    beginResetModel();
    if (m_records.size() > kFreeSlice && QCoreApplication::instance())
        freeRecordsInSlices(std::make_shared<QList<GridRecord>>(std::exchange(m_records, {})));
    else
        m_records.clear();
    if (m_announced >= 0)
        m_announced = 0;
    endResetModel();
}

void GridModel::beginUpdate(Appends appends)
{
    if (m_updateDepth++ == 0 && appends == Appends::Deferred)
        m_announced = recordCount();
}

void GridModel::announceAppended()
{
    const int from = m_announced;
    if (from < 0)
        return;
    if (from >= recordCount()) {
        m_announced = -1;
        return;
    }
    beginInsertRows(QModelIndex(), from, recordCount() - 1);
    m_announced = -1;
    endInsertRows();
}

int GridModel::announceWaiting(int count)
{
    if (m_announced < 0)
        return 0;
    const int last = qMin(recordCount(), m_announced + qMax(0, count)) - 1;
    if (last >= m_announced) {
        beginInsertRows(QModelIndex(), m_announced, last);
        m_announced = last + 1;
        endInsertRows();
    }
    return recordCount() - m_announced;
}

void GridModel::endUpdate()
{
    if (m_updateDepth == 0 || --m_updateDepth > 0)
        return;
    const bool all = m_allChangedInUpdate;
    const QMap<int, QBitArray> changed = std::exchange(m_changedInUpdate, {});
    m_lastChangedRecord = -1;
    m_allChangedInUpdate = false;
    const int known = m_announced >= 0 ? m_announced : recordCount();
    const bool report = known > 0 && !m_columns.isEmpty();
    QBitArray columns(columnCount(), report && all);
    if (report && !all) {
        for (const QBitArray &c : changed)
            for (qsizetype i = 0; i < c.size() && i < columns.size(); ++i)
                if (c.testBit(i))
                    columns.setBit(i);
    }
    emit updateReporting(columns);
    if (report) {
        if (all)
            emit dataChanged(index(0, 0), index(known - 1, columnCount() - 1));
        else
            reportChanges(changed);
    }
    announceAppended();
    emit updateReported();
}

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

void GridModel::setColumnHint(int column, std::function<QString(int record)> hint)
{
    if (column < 0 || column >= m_columns.size())
        return;
    if (hint)
        m_columnHints.insert(column, std::move(hint));
    else
        m_columnHints.remove(column);
}

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    return roleData(index, role, nullptr);
}

void GridModel::multiData(const QModelIndex &index, QModelRoleDataSpan roleDataSpan) const
{
    if (!index.isValid()) {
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
        return int(value(index.row(), index.column()).toString() == QLatin1String("Y") ? Qt::Checked : Qt::Unchecked);
    case Qt::ForegroundRole: {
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
    case Qt::ToolTipRole: {
        const auto hint = m_columnHints.constFind(index.column());
        if (hint == m_columnHints.cend())
            return QVariant();
        const QString text = (*hint)(index.row());
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    case Qt::TextAlignmentRole: {
        const Qt::Alignment a = m_columns.value(index.column()).alignment;
        return a ? QVariant(int(a)) : QVariant();
    }
    case Qt::EditRole:
    case ValueRole:
        return value(index.row(), index.column());
    default:
        return QVariant();
    }
}

bool GridModel::setData(const QModelIndex &index, const QVariant &v, int role)
{
    if (index.isValid() && role == Qt::CheckStateRole && isColumnCheck(index.column())) {
        const bool ticked = v.toInt() == Qt::Checked;
        setValue(index.row(), index.column(), ticked ? QStringLiteral("Y") : QStringLiteral("N"));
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
    if (column < 0 || column >= m_columns.size() || m_columns.at(column).foreground == color)
        return;
    m_columns[column].foreground = color;
    if (!m_records.isEmpty())
        emit dataChanged(index(0, column), index(recordCount() - 1, column), {Qt::ForegroundRole});
}

QColor GridModel::columnForeground(int column) const
{
    return m_columns.value(column).foreground;
}

void GridModel::setColumnEditable(int column, bool editable)
{
    if (column >= 0 && column < m_columns.size())
        m_columns[column].editable = editable;
}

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

namespace {

// Letter case counts except for Latin letters (a Hangul or Greek text is
// matched as typed). A text with nothing to fold (digits, codes, Hangul,
// small letters) comes back as it is, without a copy.
QString latinFolded(const QString &text)
{
    const auto changes = [](QChar ch) {
        const char16_t u = ch.unicode();
        if (u < 0x80)
            return u >= 'A' && u <= 'Z';
        return ch.script() == QChar::Script_Latin && ch.toCaseFolded() != ch;
    };
    qsizetype first = 0;
    while (first < text.size() && !changes(text.at(first)))
        ++first;
    if (first == text.size())
        return text;
    QString out = text;
    for (qsizetype i = first; i < out.size(); ++i)
        if (out.at(i).script() == QChar::Script_Latin)
            out[i] = out.at(i).toCaseFolded();
    return out;
}

// A cell as a number: a four-decimal column's value as its number, other
// numbers as they are, a text read as a decimal number; empty or unreadable 0.
double cellNumber(const GridModel &model, int record, int column)
{
    const QVariant raw = model.value(record, column);
    switch (raw.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return model.isColumnCurr4(column) ? double(raw.toLongLong()) / kCurr4Scale : raw.toDouble();
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return raw.toDouble();
    default:
        break;
    }
    bool ok = false;
    const double n = raw.toString().trimmed().toDouble(&ok);
    return ok ? n : 0.0;
}

} // namespace

// The texts of one record that the conditions look at, each read and folded
// when a condition first needs it.
class GridCriteriaMatcher::RecordTexts
{
public:
    RecordTexts(const GridModel &model, int record, const QList<Cell> &cells)
        : m_model(model), m_record(record), m_cells(cells), m_shown(cells.size()), m_folded(cells.size())
    {
    }
    const GridModel &model() const { return m_model; }
    int record() const { return m_record; }
    const QString &shown(int cell)
    {
        std::optional<QString> &t = m_shown[cell];
        if (!t) {
            const Cell &c = m_cells.at(cell);
            t = c.on == GridCriterion::On::Stored ? m_model.value(m_record, c.column).toString()
                                                  : m_model.displayText(m_record, c.column);
        }
        return *t;
    }
    const QString &folded(int cell)
    {
        std::optional<QString> &t = m_folded[cell];
        if (!t)
            t = latinFolded(shown(cell));
        return *t;
    }

private:
    const GridModel &m_model;
    const int m_record;
    const QList<Cell> &m_cells;
    QVarLengthArray<std::optional<QString>, 8> m_shown, m_folded;
};

GridCriteriaMatcher::GridCriteriaMatcher(const GridCriteriaList &criteria)
{
    // The cells are gathered as the conditions are prepared.
    m_root = prepare(criteria);
}

GridCriteriaMatcher::Group GridCriteriaMatcher::prepare(const GridCriteriaList &list)
{
    Group group;
    group.orList = list.orList;
    for (const GridCriterion &c : list.items) {
        Condition d;
        d.op = c.op;
        d.column = c.column;
        if (c.op == GridCriterion::Op::LessEqualNumber) {
            bool ok = false;
            const double limit = c.value.trimmed().toDouble(&ok);
            d.limit = ok ? limit : 0.0;
            group.items.append(d);
            continue;
        }
        const auto same = [&](const Cell &cell) { return cell.column == c.column && cell.on == c.on; };
        d.cell = int(std::find_if(m_cells.cbegin(), m_cells.cend(), same) - m_cells.cbegin());
        if (d.cell == m_cells.size())
            m_cells.append(Cell{c.column, c.on});
        if (c.op == GridCriterion::Op::Less) {
            d.value = c.value;
        } else if (c.op == GridCriterion::Op::InList) {
            for (const QString &v : c.values)
                d.values << latinFolded(v);
        } else {
            d.value = latinFolded(c.value);
            if (c.op == GridCriterion::Op::Like) {
                // "%word%", "word%", "%word": only the ends are wildcards.
                d.anyStart = d.value.startsWith(QLatin1Char('%'));
                if (d.anyStart)
                    d.value.remove(0, 1);
                d.anyEnd = d.value.endsWith(QLatin1Char('%'));
                if (d.anyEnd)
                    d.value.chop(1);
            }
        }
        group.items.append(d);
    }
    for (const GridCriteriaList &sub : list.lists)
        group.lists.append(prepare(sub));
    return group;
}

bool GridCriteriaMatcher::accepts(const GridModel &model, int record) const
{
    RecordTexts texts(model, record, m_cells);
    return acceptsGroup(m_root, texts);
}

bool GridCriteriaMatcher::acceptsGroup(const Group &group, RecordTexts &texts) const
{
    if (group.items.isEmpty() && group.lists.isEmpty())
        return true;
    const auto holds = [&texts](const Condition &c) {
        switch (c.op) {
        case GridCriterion::Op::LessEqualNumber:
            return cellNumber(texts.model(), texts.record(), c.column) <= c.limit;
        case GridCriterion::Op::Less:
            return texts.shown(c.cell) < c.value;
        case GridCriterion::Op::InList:
            return c.values.contains(texts.folded(c.cell));
        case GridCriterion::Op::Equals:
            return texts.folded(c.cell) == c.value;
        case GridCriterion::Op::NotEquals:
            return texts.folded(c.cell) != c.value;
        case GridCriterion::Op::Like:
            break;
        }
        const QString &text = texts.folded(c.cell);
        if (c.anyStart && c.anyEnd)
            return text.contains(c.value);
        if (c.anyStart)
            return text.endsWith(c.value);
        if (c.anyEnd)
            return text.startsWith(c.value);
        return text == c.value;
    };
    for (const Condition &c : group.items)
        if (holds(c) == group.orList)
            return group.orList;
    for (const Group &sub : group.lists)
        if (acceptsGroup(sub, texts) == group.orList)
            return group.orList;
    return !group.orList;
}

bool GridCriteriaList::accepts(const GridModel &model, int record) const
{
    return GridCriteriaMatcher(*this).accepts(model, record);
}

namespace {
// A view's own (current row, selection, an editor) are a handful: only a
// reader's cells come to this many.
constexpr qsizetype kManyHeld = 256;
} // namespace

GridFilterProxy::GridFilterProxy(QObject *parent) : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
}

void GridFilterProxy::setSourceModel(QAbstractItemModel *model)
{
    for (const QMetaObject::Connection &c : std::as_const(m_deletionWatch))
        disconnect(c);
    m_deletionWatch.clear();
    // A changed value that re-sorts or hides rows moves the held indexes as
    // well; the proxy would answer the change first, so this looks before:
    // whether a record changed would show, hide or move a row.
    const auto movesRows = [this](int first, int last) {
        const QAbstractItemModel *source = sourceModel();
        if (!dynamicSortFilter() || !source)
            return false;
        const int column = sortColumn();
        const int rows = rowCount();
        // As the proxy sorts: its order reversed when descending.
        const auto before = [&](const QModelIndex &a, const QModelIndex &b) {
            return sortOrder() == Qt::AscendingOrder ? lessThan(a, b) : lessThan(b, a);
        };
        const auto sourceAt = [&](int row) { return source->index(mapToSource(index(row, 0)).row(), column); };
        for (int r = qMax(0, first); r <= last && r < source->rowCount(); ++r) {
            const QModelIndex row = mapFromSource(source->index(r, 0));
            if (row.isValid() != filterAcceptsRow(r, QModelIndex()))
                return true;
            if (!row.isValid() || column < 0)
                continue;
            const QModelIndex self = source->index(r, column);
            if ((row.row() > 0 && before(self, sourceAt(row.row() - 1)))
                || (row.row() + 1 < rows && before(sourceAt(row.row() + 1), self)))
                return true;
        }
        return false;
    };
    if (model)
        m_deletionWatch << connect(model, &QAbstractItemModel::dataChanged, this,
                                   [this, movesRows](const QModelIndex &from, const QModelIndex &to) {
                                       if (persistentIndexList().size() >= kManyHeld && movesRows(from.row(), to.row()))
                                           releaseHeldIndexes();
                                   });
    // Rows coming or going move the held indexes below them, one by one.
    for (const auto signal : {&QAbstractItemModel::rowsAboutToBeInserted, &QAbstractItemModel::rowsAboutToBeRemoved})
        if (model)
            m_deletionWatch << connect(model, signal, this, [this] { releaseHeldIndexes(); });
    QSortFilterProxyModel::setSourceModel(model);
    const auto *grid = qobject_cast<const GridModel *>(model);
    if (!grid)
        return;
    m_deletionWatch << connect(grid, &GridModel::recordsAboutToBeDeleted, this, [this, grid](const QList<int> &records) {
        releaseHeldIndexes();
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

void GridFilterProxy::releaseHeldIndexes()
{
    if (m_releasing || persistentIndexList().size() < kManyHeld)
        return;
    m_releasing = true;
    beginResetModel();
    endResetModel();
    m_releasing = false;
}

void GridFilterProxy::setRecordFilter(RecordFilter filter)
{
    m_filter = std::move(filter);
    releaseHeldIndexes();
    invalidateFilter();
}

void makeCriteriaGroups(GridCriteriaList &root, std::initializer_list<GridCriteriaRef *> refs,
                        std::initializer_list<bool> orJoined)
{
    root = GridCriteriaList{};
    for (bool orList : orJoined)
        root.addList(orList);
    int i = 0;
    for (GridCriteriaRef *ref : refs)
        *ref = GridCriteriaRef(root, i++);
}

void GridFilterProxy::setCriteria(const GridCriteriaList &criteria)
{
    m_criteria = criteria;
    m_criteria.orList = false;
    m_matcher = GridCriteriaMatcher(m_criteria);
    releaseHeldIndexes();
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
    releaseHeldIndexes();
    invalidateFilter();
}

void GridFilterProxy::clearValueFilters()
{
    if (m_valueFilters.isEmpty())
        return;
    m_valueFilters.clear();
    m_valueMatcher = GridCriteriaMatcher();
    releaseHeldIndexes();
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
                                           })) {
                                           releaseHeldIndexes();
                                           invalidate();
                                       }
                                   });
        watchGridUpdates();
    }
    // The keys carry their own directions: the proxy sorts "ascending" by them.
    // Qt skips a sort on the column it already sorts by, so new keys on the
    // same first column sort again through invalidate().
    const int column = m_sortKeys.isEmpty() ? -1 : m_sortKeys.constFirst().column;
    releaseHeldIndexes();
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
        releaseHeldIndexes();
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
