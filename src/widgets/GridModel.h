#pragma once
// Records of a grid: named columns, one value per column and record. Code
// columns can carry (value, description) items so that they show names.
#include <QAbstractTableModel>
#include <QColor>
#include <QBitArray>
#include <QHash>
#include <QMap>
#include <QList>
#include <QPair>
#include <QSortFilterProxyModel>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <initializer_list>

#include "widgets/GridRecord.h"

class GridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using Item = QPair<QString, QString>; // value, description
    // The stored value of a cell whatever the column shows.
    static constexpr int ValueRole = Qt::UserRole + 1;

    explicit GridModel(QObject *parent = nullptr);

    // Adds a column; gives its index. Names are unique: an existing name gives its index.
    int addColumn(const QString &name, const QString &caption = QString());
    int columnIndex(const QString &name) const;
    QString columnName(int column) const;
    QString columnCaption(int column) const;
    // Replaces a caption; an empty one stays empty (a new column without
    // caption shows its name).
    void setColumnCaption(int column, const QString &caption);
    // Items of a code column (value shown as its description); empty: shows the value.
    void setColumnItems(int column, const QList<Item> &items);
    QList<Item> columnItems(int column) const;
    // A column the user may edit (a code column with a drop-down of its items).
    void setColumnEditable(int column, bool editable);
    // Display format of a number column (",0;-,0", ...; see func_FormatMoney):
    // numbers stored in it show grouped; texts show as they are.
    void setColumnFormat(int column, const QString &format);
    QString columnFormat(int column) const;
    // A tick column: "Y" ticked, anything else not. The user ticks it with the
    // mouse or the space bar; each tick by the user is reported by checkEdited.
    void setColumnCheck(int column, bool check);
    // Alignment of a column's cells (none given: the view's default).
    void setColumnAlignment(int column, Qt::Alignment alignment);
    bool isColumnCheck(int column) const;
    // A column of decimal numbers: values are qint64 holding the number times
    // 10000, shown in the column's format with its decimals (func_FormatCurr4).
    void setColumnCurr4(int column, bool curr4);
    bool isColumnCurr4(int column) const;
    // Text colour of a column's cells (an invalid colour: the view's default).
    void setColumnForeground(int column, const QColor &color);
    QColor columnForeground(int column) const;
    // An internal column: kept for the program, never offered to the user
    // (column choosers skip it, a saved layout cannot show it).
    void setColumnInternal(int column, bool internal);
    bool isColumnInternal(int column) const;

    // How a whole record is drawn, on top of its columns' colours: a record
    // the function marks shows in its text and background colours (an
    // invalid colour: the view's own), bold or struck out when asked (a row
    // staged for deletion). Without a function records are drawn plain. The
    // function runs for every cell painted, once for all the roles a cell
    // asks at a time: it must be cheap. A selected row keeps the view's
    // selection colours and its regular weight.
    struct RecordLook
    {
        QColor foreground;
        QColor background;
        bool strikeOut = false;
        bool bold = false;
    };
    void setRecordLook(std::function<RecordLook(int record)> look) { m_recordLook = std::move(look); }
    bool hasRecordLook() const { return bool(m_recordLook); }
    // A cell's hint (tooltip) in a column: the function's text for the
    // record; none without a function or for an empty text.
    void setColumnHint(int column, std::function<QString(int record)> hint);
    // What a screen reader says for a cell of a column (its accessible text)
    // when the cell shows something other than its value, such as a button
    // painted over a code: the function's text for the record. Without a
    // function, or for an empty text, the reader says what the cell shows.
    void setColumnAccessibleText(int column, std::function<QString(int record)> text);

    int recordCount() const { return int(m_records.size()); }
    QVariant value(int record, int column) const;
    QVariant value(int record, const QString &column) const { return value(record, columnIndex(column)); }
    void setValue(int record, int column, const QVariant &value);
    void setValue(int record, const QString &column, const QVariant &v) { setValue(record, columnIndex(column), v); }
    // The text a cell shows (a code column's description).
    QString displayText(int record, int column) const;
    // Orders two records by the texts a column shows, as comparing their
    // displayText does, without copying texts shown as they are stored.
    int compareShown(int recordA, int recordB, int column) const;
    // What a column's cells show, apart from the model: with shownText it
    // gives displayText's text for a stored value, on any thread.
    struct ColumnShow
    {
        QString format;
        bool curr4 = false;
        QList<Item> items;
    };
    ColumnShow columnShow(int column) const;
    static QString shownText(const QVariant &raw, const ColumnShow &show);
    // A record's values by column.
    QList<QVariant> recordValues(int record) const;
    // The record itself, shared with the model until either changes (a copy
    // of many records costs no copy of their values); empty out of range.
    GridRecord record(int record) const;
    // A record's key: given when the record is made and never again by this
    // model, so that what names a record (a screen reader's cell) follows it
    // while records before it come and go; 0 out of range.
    quint64 recordKey(int record) const { return m_keys.value(record); }
    // The record of a key now; -1 once it has left.
    int keyRecord(quint64 key) const;

    int appendRecord();
    // Appends a record written elsewhere (one of columnCount() cells, made
    // on any thread), as appendRecord would; gives its index.
    int appendRecord(GridRecord &&record);
    // Room for this many records in all, so that a long fill does not grow
    // the record list step by step.
    void reserveRecords(int count)
    {
        m_records.reserve(count);
        m_keys.reserve(count);
    }
    // Inserts an empty record before index at (at == recordCount appends); gives its index.
    int insertRecord(int at);
    void deleteRecord(int record);
    // Deletes several records (indexes as they are now, in any order,
    // repeats ignored): one removal per run of adjacent records instead of
    // one per record, so that the views rework their rows once per run.
    // Records scattered over many runs go in one pass instead (a layout
    // change between recordsAboutToBeDeleted and recordsDeleted): a sorted
    // view would otherwise remap every row once per run.
    void deleteRecords(QList<int> records);
    void clearRecords();

    // Many changes at once: one refresh at the end instead of one per cell.
    // With DeferAppends (outermost update only), records appended meanwhile
    // reach the views at the end, in one block: the code sees them at once
    // (recordCount, value), a view only after endUpdate.
    enum class Appends { Immediate, Deferred };
    void beginUpdate(Appends appends = Appends::Immediate);
    void endUpdate();
    // Within an update with deferred appends: up to Count of the records
    // appended meanwhile reach the views now, in order, so that a long fill
    // hands its rows over in steps between which the window answers. Gives
    // how many still wait.
    int announceWaiting(int count);
    bool isUpdating() const { return m_updateDepth > 0; }

    // Bounds checked without hasIndex's calls back into the model: a sorted
    // view asks for two indexes per comparison.
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // All the roles a view asks for one cell, the record's look worked out once.
    void multiData(const QModelIndex &index, QModelRoleDataSpan roleDataSpan) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    void checkEdited(int record, int column);
    // The outermost update ends: first updateReporting with the columns
    // changed in records the views already knew (every column when the whole
    // grid is reported), then the reports (dataChanged, the appended block),
    // then updateReported. A listener that would rework all rows on each
    // report does it once at updateReported instead.
    void updateReporting(const QBitArray &changedColumns);
    void updateReported();
    // Records deleted in one pass: first this with the records (ascending,
    // indexes before the deletion), then the layout change that takes them
    // out (persistent indexes of the others follow them), then
    // recordsDeleted. Listeners keep what they know of the rest in step.
    void recordsAboutToBeDeleted(const QList<int> &records);
    void recordsDeleted();

private:
    struct Column
    {
        QString name;
        QString caption;
        QList<Item> items;
        bool editable = false;
        QString format;
        bool check = false;
        Qt::Alignment alignment;
        bool curr4 = false;
        QColor foreground;
        bool internal = false;
    };
    std::function<RecordLook(int record)> m_recordLook;
    // Texts of a column's cells by record (hints, what a reader says), by column.
    using ColumnTexts = QHash<int, std::function<QString(int record)>>;
    ColumnTexts m_columnHints;
    ColumnTexts m_columnAccessTexts;
    void setColumnText(ColumnTexts &texts, int column, std::function<QString(int record)> text) const;
    // A cell's text from one of them; none without a function or for an empty text.
    static QVariant columnText(const ColumnTexts &texts, const QModelIndex &index);
    // One role of a cell; Look is the record's look when it was worked out.
    QVariant roleData(const QModelIndex &index, int role, const RecordLook *look) const;
    QList<Column> m_columns;
    QHash<QString, int> m_columnByName;
    QList<GridRecord> m_records;
    // By record, as m_records; keys are handed out from m_nextKey on.
    QList<quint64> m_keys;
    quint64 m_nextKey = 1;
    // Records by key, made when first asked for and kept while only appends
    // follow; a record inserted or deleted before others shifts them, and
    // the map is made again when next asked for.
    mutable QHash<quint64, int> m_recordByKey;
    mutable bool m_keysMapped = false;
    void keysShifted()
    {
        m_keysMapped = false;
        m_recordByKey.clear();
    }
    int m_updateDepth = 0;
    // Cells changed during an update, by record, so that its end reports
    // only those (a sorted view then moves only rows whose sort value
    // changed); a record inserted or deleted before others shifts them, and
    // then the whole grid is reported.
    QMap<int, QBitArray> m_changedInUpdate;
    int m_lastChangedRecord = -1;
    QBitArray *m_lastChangedColumns = nullptr;
    bool m_allChangedInUpdate = false;
    int m_announced = -1; // records the views know of while appends wait; -1: all
    // An empty record with room for about as many characters as the last one's texts.
    GridRecord newRecord() const;
    // A new key for a record placed at index at.
    void keyRecordAt(int at);
    void reportChanges(const QMap<int, QBitArray> &changed);
    void announceAppended();
    // Deletes known records (ascending) in one layout change.
    void deleteScattered(const QList<int> &records);
};

// One update of a grid (GridModel::beginUpdate) for as long as it lives:
// a fill or a feed's writes reach the views as one batch at its end.
class GridUpdate
{
public:
    explicit GridUpdate(GridModel *model, GridModel::Appends appends = GridModel::Appends::Immediate) : m_model(model)
    {
        m_model->beginUpdate(appends);
    }
    ~GridUpdate() { m_model->endUpdate(); }
    GridUpdate(const GridUpdate &) = delete;
    GridUpdate &operator=(const GridUpdate &) = delete;

private:
    GridModel *m_model;
};

// Conditions on the text a column shows, as a grid's criteria filter holds
// them: "equals" compares whole texts, "like" takes "%word%" and matches texts
// containing the word; both ignore the case of Latin letters. Only a leading
// and a trailing "%" are wildcards: a "%" or "_" inside is the character itself.
// "not equals" is the opposite of "equals"; "less" holds when the text sorts
// before the value (ordinal comparison of the texts as they are, so that
// "yyyy-mm-dd hh:nn:ss" times compare as times); "in list" holds when the text
// equals one of Values (as "equals" compares). "less or equal number" reads
// the cell's stored value as a number (a four-decimal column's value as its
// number, an empty or unreadable text as 0) and holds when it is at most the
// number of Value (an unreadable Value counts as 0 too).
// A condition On Stored compares the stored value's text instead of what the
// column shows: a code column's code rather than its name.
struct GridCriterion
{
    enum class Op { Equals, Like, NotEquals, Less, LessEqualNumber, InList };
    enum class On { Shown, Stored };
    int column = -1;
    Op op = Op::Equals;
    QString value;
    On on = On::Shown;
    QStringList values; // InList
};

// A list of conditions and sub-lists joined by AND or by OR.
struct GridCriteriaList
{
    bool orList = false;
    QList<GridCriterion> items;
    QList<GridCriteriaList> lists;

    bool isEmpty() const { return items.isEmpty() && lists.isEmpty(); }
    GridCriteriaList &add(int column, GridCriterion::Op op, const QString &value,
                          GridCriterion::On on = GridCriterion::On::Shown)
    {
        items.append({column, op, value, on, {}});
        return *this;
    }
    GridCriteriaList &addInList(int column, const QStringList &values, GridCriterion::On on = GridCriterion::On::Shown)
    {
        items.append({column, GridCriterion::Op::InList, QString(), on, values});
        return *this;
    }
    GridCriteriaList &addList(bool orJoined)
    {
        lists.append(GridCriteriaList{orJoined, {}, {}});
        return lists.last();
    }
    bool accepts(const GridModel &model, int record) const;
};

// Criteria made ready to test many records: each condition's value folded
// once, and each record's cell texts read and folded once however many
// conditions look at them. Accepts exactly what the criteria accept.
class GridCriteriaMatcher
{
public:
    GridCriteriaMatcher() = default;
    explicit GridCriteriaMatcher(const GridCriteriaList &criteria);
    bool accepts(const GridModel &model, int record) const;

    struct Condition
    {
        GridCriterion::Op op = GridCriterion::Op::Equals;
        int cell = -1;       // its text among the record's texts read
        int column = -1;
        QString value;       // Less: as given; otherwise folded, a Like's wildcards taken off
        QStringList values;  // InList, folded
        double limit = 0;    // LessEqualNumber
        bool anyStart = false, anyEnd = false; // Like
    };
    struct Group
    {
        bool orList = false;
        QList<Condition> items;
        QList<Group> lists;
    };
    struct Cell
    {
        int column = -1;
        GridCriterion::On on = GridCriterion::On::Shown;
    };
    class RecordTexts;

private:
    Group prepare(const GridCriteriaList &list);
    bool acceptsGroup(const Group &group, RecordTexts &texts) const;
    Group m_root;
    QList<Cell> m_cells;
};

// One sub-list of a criteria root, reached through the root by its position.
// A grid keeps a copy of the criteria it was given, and that copy shares the
// root's lists until one side changes: a pointer into the root's lists would
// edit the grid's copy behind its back, or be left in it once the root's
// lists are copied apart. Through the root, an edit copies them apart first.
class GridCriteriaRef
{
public:
    GridCriteriaRef() = default;
    GridCriteriaRef(GridCriteriaList &root, int index) : m_root(&root), m_index(index) {}
    GridCriteriaList &operator*() const { return m_root->lists[m_index]; }
    GridCriteriaList *operator->() const { return &**this; }

private:
    GridCriteriaList *m_root = nullptr;
    int m_index = -1;
};

// Makes root an AND root with one sub-list for each entry of orJoined (OR
// when true), and sets refs, in order, to those sub-lists.
void makeCriteriaGroups(GridCriteriaList &root, std::initializer_list<GridCriteriaRef *> refs,
                        std::initializer_list<bool> orJoined);

// Which records a grid shows: a predicate over record indexes of the model,
// and the criteria filter (an AND root); a record is shown when both accept it.
class GridFilterProxy : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    using RecordFilter = std::function<bool(const GridModel &model, int record)>;
    explicit GridFilterProxy(QObject *parent = nullptr);

    void setRecordFilter(RecordFilter filter);
    // Replaces the criteria; its root is joined by AND whatever orList says.
    void setCriteria(const GridCriteriaList &criteria);
    void clearCriteria() { setCriteria({}); }
    const GridCriteriaList &criteria() const { return m_criteria; }
    // The header value filter: per column the one text its rows must show
    // ("equals"), kept apart from the criteria a screen sets; an empty value
    // drops the column's condition.
    void setValueFilter(int column, const QString &value);
    void clearValueFilters();
    QString valueFilter(int column) const { return m_valueFilters.value(column); }
    bool hasValueFilters() const { return !m_valueFilters.isEmpty(); }
    // True when every record is shown.
    bool showsAll() const { return !m_filter && m_criteria.isEmpty() && m_valueFilters.isEmpty(); }
    // Sorts the shown rows by the text of a column (-1: the model's order).
    void sortByText(int column, Qt::SortOrder order = Qt::AscendingOrder);
    // Sorts the shown rows by several columns, the first deciding first; a
    // numeric key compares the stored values as numbers (a text that is no
    // number as 0), another one the texts shown. Rows equal in every key keep
    // the model's order. New and changed rows take their places as they come.
    struct SortKey
    {
        int column = -1;
        Qt::SortOrder order = Qt::AscendingOrder;
        bool numeric = false;
    };
    void sortByKeys(const QList<SortKey> &keys);

    void setSourceModel(QAbstractItemModel *model) override;

    // Passed to the source as one call, so that a record's look is worked
    // out once per painted cell.
    void multiData(const QModelIndex &index, QModelRoleDataSpan roleDataSpan) const override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    RecordFilter m_filter;
    GridCriteriaList m_criteria;
    QMap<int, QString> m_valueFilters;
    GridCriteriaMatcher m_matcher, m_valueMatcher; // the criteria and m_valueFilters, ready for the records
    QList<SortKey> m_sortKeys;
    // The proxy itself re-sorts only on changes of the first key's column.
    QMetaObject::Connection m_laterKeysWatch;
    // While a grid update that changed a later key reports its changes: the
    // proxy neither sorts nor filters per report, but once at its end.
    bool m_deferredToUpdateEnd = false;
    void watchGridUpdates();
    // Whether a sort key after the first is on a column Changed says changed.
    bool changesLaterKey(const std::function<bool(int column)> &Changed) const;
    // While a grid deletes records in one pass: the row each remaining
    // record had (by its index after the deletion), -1 when not shown. The
    // rows are then mapped anew in that order, without filtering or
    // comparing a cell: what a removal run by run would have left.
    QList<int> m_keptRows;
    bool m_keepingRows = false;
    QList<QMetaObject::Connection> m_deletionWatch;
};
