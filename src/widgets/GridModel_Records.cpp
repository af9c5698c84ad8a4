// The grid model's record store and its writes: values, appending, inserting,
// deleting and clearing records, and updates that report their changes as one
// batch.
#include "widgets/GridModel.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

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

int GridModel::keyRecord(quint64 key) const
{
    if (!m_keysMapped) {
        m_recordByKey.clear();
        m_recordByKey.reserve(m_keys.size());
        for (qsizetype r = 0; r < m_keys.size(); ++r)
            m_recordByKey.insert(m_keys.at(r), int(r));
        m_keysMapped = true;
    }
    return m_recordByKey.value(key, -1);
}

void GridModel::keyRecordAt(int at)
{
    const quint64 key = m_nextKey++;
    if (at == m_keys.size()) {
        m_keys.append(key);
        if (m_keysMapped)
            m_recordByKey.insert(key, at);
        return;
    }
    m_keys.insert(at, key);
    keysShifted();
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
        keyRecordAt(at);
        return at;
    }
    beginInsertRows(QModelIndex(), at, at);
    m_records.append(std::move(record));
    keyRecordAt(at);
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
            keyRecordAt(at);
            return at;
        }
        announceAppended();
    }
    if (m_updateDepth > 0 && at < recordCount())
        m_allChangedInUpdate = true;
    beginInsertRows(QModelIndex(), at, at);
    m_records.insert(at, newRecord());
    keyRecordAt(at);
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
        m_keys.removeAt(records.at(i));
        keysShifted();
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
        m_keys.remove(first, last - first + 1);
        keysShifted();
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
        if (gone < records.size() && records.at(gone) == r) {
            ++gone;
        } else {
            m_records[r - gone] = std::move(m_records[r]);
            m_keys[r - gone] = m_keys.at(r);
        }
    }
    m_records.resize(m_records.size() - records.size());
    m_keys.resize(m_keys.size() - records.size());
    keysShifted();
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
    m_keys.clear();
    keysShifted();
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
