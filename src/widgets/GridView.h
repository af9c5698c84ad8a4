#pragma once
// The one grid of the program: a table over a GridModel seen through a filter
// proxy. Records are the model's rows; rows are the records the filter shows.
// Columns are addressed by name.
#include <QTableView>

class GridBandHeader;
class GridFooter;

#include <QColor>
#include <QHash>
#include <QRect>
#include <QSet>
#include <span>
#include <vector>

#include "widgets/GridModel.h"

// A row of a grid's column table: field name, caption, and whether it shows.
struct GridColumnDef
{
    const char *name;
    const char *caption;
    bool shown;
};

class GridView : public QTableView
{
    Q_OBJECT
public:
    explicit GridView(QWidget *parent = nullptr);

    GridModel *gridModel() const { return m_model; }

    int addColumn(const QString &name, const QString &caption = QString());
    // The columns of a table, in its order, each shown or hidden as it says.
    void addColumns(std::span<const GridColumnDef> columns);
    int columnIndex(const QString &name) const { return m_model->columnIndex(name); }
    void setColumnVisible(const QString &name, bool visible);
    bool isColumnVisible(const QString &name) const;
    // Whether a column is shown, on whatever line of its record: false when
    // it, its band or a parent band is hidden.
    bool isColumnShown(int column) const;

    int recordCount() const { return m_model->recordCount(); }
    // Rows shown (records that pass the filter).
    int rowCountShown() const { return m_proxy->rowCount(); }
    // Record of a shown row; -1 when out of range.
    int rowRecord(int row) const;
    // Row of a record; -1 when the filter hides it.
    int recordRow(int record) const;

    // Focused record / row; -1 when none.
    int focusedRecord() const;
    int focusedRow() const;
    // Focuses a shown record (and selects its row); false when hidden or out of range.
    bool setFocusedRecord(int record);
    bool setFocusedRow(int row);

    void setRecordFilter(GridFilterProxy::RecordFilter filter) { m_proxy->setRecordFilter(std::move(filter)); }
    // The criteria filter (an AND root of conditions and OR / AND sub-lists).
    void setCriteria(const GridCriteriaList &criteria) { m_proxy->setCriteria(criteria); }
    void clearCriteria() { m_proxy->clearCriteria(); }
    const GridCriteriaList &criteria() const { return m_proxy->criteria(); }
    // Header value filter: with it on, every column header but a tick
    // column's shows a filter button (highlighted while its filter is set);
    // a click on it offers "(전체)" and every text the column shows; the
    // chosen text keeps the records showing exactly it, on top of the
    // criteria filter (which it leaves alone). Conditions of several columns
    // all apply.
    void setHeaderValueFilters(bool on);
    bool hasHeaderValueFilters() const { return m_headerValueFilters; }
    void setColumnValueFilter(const QString &name, const QString &value);
    QString columnValueFilter(const QString &name) const { return m_proxy->valueFilter(columnIndex(name)); }
    void clearColumnValueFilters();
    // Where a column's filter button is, in the header's viewport; empty
    // when the column has none.
    QRect valueFilterButtonRect(int column) const;
    // The button's place within a header section.
    static QRect filterButtonIn(const QRect &section);
    // The distinct texts a column shows over all records, sorted.
    QStringList columnTexts(int column) const;
    // Opens the value menu of a column (what a header click does).
    void openValueFilterMenu(int column);
    // Sorts the shown rows by the text a column shows.
    void sortByText(const QString &column, Qt::SortOrder order = Qt::AscendingOrder)
    {
        m_proxy->sortByText(columnIndex(column), order);
    }
    // Sorts by several columns (GridFilterProxy::sortByKeys).
    struct SortKey
    {
        QString column;
        Qt::SortOrder order = Qt::AscendingOrder;
        bool numeric = false;
    };
    void sortByKeys(const QList<SortKey> &keys);

    // Bands: captions over groups of columns, shown above the column
    // captions; a band may sit inside a parent band. A column belongs to one
    // band and sits on one line of its band's records: with columns on lines
    // 1.., a record is written as several lines (see the xlsx export).
    int addBand(const QString &caption, int parentBand = -1);
    int bandCount() const { return int(m_bands.size()); }
    QString bandCaption(int band) const { return m_bands.value(band).caption; }
    void setBandCaption(int band, const QString &caption);
    int bandParent(int band) const { return m_bands.value(band).parent; }
    // Depth of a band: 0 for a band without parent.
    int bandLevel(int band) const;
    int bandLevels() const;
    void setBandVisible(int band, bool visible);
    // Colour of a band's caption (an invalid colour: the style's own).
    void setBandTextColor(int band, const QColor &color);
    QColor bandTextColor(int band) const { return m_bands.value(band).color; }
    // Whether a band is Outer or sits inside it.
    bool isBandWithin(int band, int outer) const;
    // Sizes the band's shown screen columns (those of its child bands too) to
    // fill Width pixels between them.
    void setBandWidth(int band, int width);
    // False when the band or one of its parents is hidden.
    bool isBandVisible(int band) const;
    void setColumnBand(const QString &name, int band, int line = 0);
    int columnBand(int column) const { return m_columnBands.value(column, -1); }
    int columnLine(int column) const { return m_columnLines.value(column, 0); }
    // A column on line 0 of its band that fills all lines of the record, in a
    // screen column of its own.
    void setColumnSpansLines(const QString &name, bool span = true);
    // Lines of one record: 1 + the highest line of a column.
    int recordLines() const;
    // On screen a record of several lines is one row of that many stacked
    // lines: within a band, the n-th shown column of each line sits in the
    // band's n-th screen column (as in the xlsx export). The columns stacked
    // in the screen column of a column, by line, -1 where a line has none;
    // empty for a column that sits in another column's stack or is hidden.
    QList<int> columnStack(int column) const;
    // The strips a cell of a screen column is painted in: one per line, one
    // for the lines a spanning column fills; Column is the stack's holder.
    struct LineRun
    {
        int column = -1;
        QRect rect;
    };
    QList<LineRun> lineRuns(const QList<int> &stack, const QRect &rect, int column) const;
    bool hasBands() const { return !m_bands.isEmpty(); }
    // The column under a point of the viewport, on whatever line of its
    // record the point lies; -1 outside any cell or on an empty line.
    int columnAtPoint(const QPoint &pos) const;
    // Height of one row of band captions.
    void setBandHeaderHeight(int height);
    int bandHeaderHeight() const { return m_bandHeight; }

    // Footer: one row under the grid with the sum of the shown rows of each
    // summed column, in whole won, shown in the column's footer format.
    // A column of four-decimal values (GridModel::setColumnCurr4) sums them
    // and shows the sum with the format's decimals.
    void setColumnFooterSum(const QString &name, const QString &format);
    // The footer of a column shows the average of its shown rows instead.
    void setColumnFooterAverage(const QString &name, const QString &format);
    // A footer item without a sum: a text slot under a column that the
    // screen writes itself.
    void setColumnFooterText(const QString &name, const QString &text);
    bool hasFooter() const { return m_footer != nullptr; }
    // Sum of the shown rows of a column (times 10000 in a four-decimal
    // column); 0 for a column without footer.
    qint64 footerSum(const QString &name) const;
    qint64 footerSum(int column) const;
    // The footer text of a column; empty for a column without footer.
    QString footerText(const QString &name) const { return footerText(columnIndex(name)); }
    QString footerText(int column) const;
    // Where a column's footer text is drawn, in the footer: its column and
    // the columns left of it whose footers are empty, so that a text wider
    // than its column still shows whole; empty for a column without footer text.
    QRect footerTextRect(int column) const;

    // Widens each shown column whose caption (any line of it, at the header's
    // font, with the header's margins and a filter button) is wider than the
    // column to just hold it; wider columns stay as they are.
    void fitColumnsToCaptions();
    // Width a column needs to show its caption whole.
    int captionWidth(int column) const;

    // Heights of data rows and of the column header, in pixels.
    void setDataRowHeight(int height);
    int dataRowHeight() const;
    void setHeaderHeight(int height);
    int headerHeight() const;

    // Scrolls the content one step up or down.
    void scrollStep(bool down);

    // Enter (Return, keypad Enter) on a row, no cell editor open, does what a
    // double click on its current cell does: cellDoubleClicked, once a press.
    void setEnterAsDoubleClick(bool on) { m_enterAsDoubleClick = on; }

signals:
    // A mouse button released over a cell, with the button and the keys
    // held; the press has focused the record under the mouse.
    void cellClicked(int record, int column, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    // A cell double-clicked with the left button, with the keys held.
    void cellDoubleClicked(int record, int column, Qt::KeyboardModifiers modifiers);
    // A key released while the grid has the focus.
    void keyReleased(int key, Qt::KeyboardModifiers modifiers);
    // A column resized or moved by the user's mouse on the header, as the
    // header's sectionResized and sectionMoved tell it. The header also says
    // so when rows change (a layout change restores its hidden sections) or
    // the program lays columns out: what a screen keeps of its layout
    // follows these only.
    void columnResizedByUser(int column, int oldSize, int newSize);
    void columnMovedByUser(int column, int oldVisualIndex, int newVisualIndex);

public:
    // The keyboard's way to a grid's menu: with the custom menu policy, the
    // Menu key or Shift+F10 asks for the menu of the current row (its cell's
    // centre, in the viewport, as a right click gives its point). False when
    // there is no current row or the grid has no menu of its own.
    bool requestMenuOnCurrentRow();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void updateGeometries() override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    // A screen reader hears of the current cell when it moves (the user's
    // keys, a refresh moving the current record's row) and when the grid
    // takes the keyboard: only from a grid that is shown and has the
    // keyboard. Qt's table tells every move, a hidden grid's included.
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    // What a reader was last told is current: the record's key (its row when
    // it has none) and the column.
    struct ToldCurrent
    {
        quint64 record = 0;
        int row = -1;
        int column = -1;
        bool operator==(const ToldCurrent &) const = default;
    };
    ToldCurrent m_toldCurrent;
    bool m_currentCheckPosted = false;
    // The record under the last left press (its key, 0 for none) and where
    // it was made: a double click acts on what the user saw at its first press.
    quint64 m_pressedKey = 0;
    QPoint m_pressedAt{-1, -1};
    // Tells once the window's events come back (after a refresh, a key's
    // handling), so that a change of many steps is told once, where it ended.
    void tellCurrentLater();
    void tellCurrent();
    // The column itself when shown (not hidden, of some width), else the
    // first shown one as the header lays them out.
    int shownColumnFor(int column) const;
    // Sets a column's value filter and redraws the header's filter buttons.
    void setValueFilterAt(int column, const QString &value);
    struct Band
    {
        QString caption;
        int parent = -1;
        bool visible = true;
        QColor color;
    };
    void applyColumnVisibility(int column);
    void placeBandHeader();
    // Stacks the lines of bands, hides the columns that sit in another's
    // stack and sizes rows and header by the lines of a record.
    void applyLayout();
    void placeFooter();

    GridModel *m_model;
    GridFilterProxy *m_proxy;
    QList<Band> m_bands;
    QHash<int, int> m_columnBands;
    QHash<int, int> m_columnLines;
    QSet<int> m_columnsHiddenByUser;
    int m_bandHeight = 22;
    GridBandHeader *m_bandHeader = nullptr;
    QHash<int, QList<int>> m_columnStacks; // by the column holding the screen column
    QSet<int> m_stackedColumns;            // shown, but under another column
    QSet<int> m_spanningColumns;           // filling all lines of a record
    int m_lineHeight = 0;
    int m_headerLineHeight = 0;
    QHash<int, QString> m_footerFormats;
    QSet<int> m_footerAverages;
    QHash<int, QString> m_footerTexts;
    // The footer's sums follow the changes: each record's amounts in the
    // summed columns are kept (by record, as the views know them), with
    // whether its row is shown, and the sums move by what a change adds or
    // takes away. They are taken anew over all rows only after a reset, a
    // new summed column or a layout change that may show other rows.
    // Kept exactly (128 bits) with the sum of their sizes: while that fits
    // 64 bits no partial sum can leave the range, and the sum is the one a
    // pass over the rows gives; beyond, the pass over the rows decides.
    struct FooterTotals
    {
        QList<int> columns;            // the summed columns, in order
        QList<bool> curr4;             // by position in columns
        std::vector<qint64> amounts;   // record * columns + position
        std::vector<char> shown;       // by record
        std::vector<__int128> sums, sizes; // by position in columns
        bool tracked = false;
        bool sourceRemoving = false;   // rows the proxy drops go with their records
        bool deletingInOnePass = false;
    };
    mutable FooterTotals m_totals;
    void trackFooterSums() const;
    void watchFooterSums();
    void watchFooterRows();
    qint64 footerAmount(int record, qsizetype position) const;
    // Rows of the proxy shown (or about to be hidden): their records counted or not.
    void showFooterRows(int first, int last, bool shown);
    // Takes records (ascending, as the model has them now) out of the sums.
    void dropFooterRecords(const QList<int> &records);
    // Adds (sign 1) or takes away (-1) a record's kept amounts.
    void countFooterRecord(int record, int sign) const;
    // The sum of one summed column by a pass over the shown rows, an amount
    // that would take it beyond the range left out.
    qint64 footerPassSum(qsizetype position) const;
    // Records deleted in one pass: the current row a removal run by run
    // would have moved to (a record after the deletion; -1 none to set).
    void followCurrentThroughDeletion(const QList<int> &records);
    int m_currentAfterDeletion = -1;
    int m_currentColumnAfterDeletion = 0;
    void ensureFooter();
    GridFooter *m_footer = nullptr;
    bool m_placingParts = false;
    // Laying out a hidden grid waits for its showing: a form adding its
    // columns one by one would otherwise measure every caption again for
    // each column added.
    bool m_geometriesPending = false;
    bool m_headerValueFilters = false;
    bool m_enterAsDoubleClick = false;
};
