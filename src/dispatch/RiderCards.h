#pragma once
// The order-centred screen's rider cards: one card per rider record of the
// rider table's model (same record index), painted by a delegate: the name
// with a "배차" button, the destination slots (minutes and address on the
// colour of the order's state) and the working state with the count text.
#include <QHash>
#include <QListView>
#include <QStyledItemDelegate>

#include <functional>

#include "widgets/GridModel.h"

class RiderCardDelegate : public QStyledItemDelegate
{
public:
    // Model: the rider records (their card columns are looked up once);
    // Slots: how many destination slots a card shows; SlotColours: the
    // background of an address by its state, read once a paint (a state
    // without a valid colour: the card's own).
    using StateColours = QHash<QString, QColor>;
    RiderCardDelegate(const GridModel *Model, std::function<int()> Slots, std::function<StateColours()> SlotColours,
                      QObject *parent);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // Where the "배차" button of a card drawn in Rect lies.
    static QRect buttonRect(const QRect &Rect);

    static constexpr int kWidth = 165;
    static constexpr int kLine = 20;

private:
    // The text of the card's record in a column.
    QString text(const QModelIndex &index, int column) const;

    static constexpr int kSlots = 9;
    const GridModel *m_model;
    std::function<int()> m_slots;
    std::function<StateColours()> m_slotColours;
    int m_name, m_attendView, m_count;
    int m_slotTime[kSlots], m_slotStatus[kSlots], m_slotAddr[kSlots];
};

class RiderCardView : public QListView
{
    Q_OBJECT
public:
    // The cards of Model's records, sorted by attendance code, then name.
    RiderCardView(GridModel *Model, QWidget *parent);
    GridFilterProxy *proxy() const { return m_proxy; }
    // The record of the focused card; -1 when none.
    int focusedRecord() const;
    bool setFocusedRecord(int Record);
    // The record of the card at a row of the view; -1 when none.
    int rowRecord(int Row) const;
    int rowCountShown() const { return m_proxy->rowCount(); }
    // The card of a record as drawn now (empty when hidden).
    QRect cardRect(int Record) const;

signals:
    // A mouse button released over a card (not over its button).
    void cardClicked(int Record, Qt::MouseButton Button);
    // The card's "배차" button clicked.
    void dispatchClicked(int Record);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    // A card shows many columns of its record, the list only the first: a
    // change in any of them repaints the cards of the rows changed.
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles) override;

private:
    GridModel *m_model;
    GridFilterProxy *m_proxy;
};
