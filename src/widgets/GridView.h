#pragma once
// The one grid of the program: a table over a GridModel seen through a filter
// proxy. Records are the model's rows; rows are the records the filter shows.
// Columns are addressed by name.
#include <QTableView>

#include "widgets/GridModel.h"

class GridView : public QTableView
{
    Q_OBJECT
public:
    explicit GridView(QWidget *parent = nullptr);

    GridModel *gridModel() const { return m_model; }

    int addColumn(const QString &name, const QString &caption = QString());
    int columnIndex(const QString &name) const { return m_model->columnIndex(name); }
    void setColumnVisible(const QString &name, bool visible);
    bool isColumnVisible(const QString &name) const;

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

    // Heights of data rows and of the column header, in pixels.
    void setDataRowHeight(int height);
    int dataRowHeight() const;
    void setHeaderHeight(int height);
    int headerHeight() const;

    // Scrolls the content one step up or down.
    void scrollStep(bool down);

private:
    GridModel *m_model;
    GridFilterProxy *m_proxy;
};
