/*
 * Paints rider records as cards in a list view and turns mouse releases on them into signals. The
 * view puts a sorting and filtering proxy over the shared model, so its rows differ from record
 * numbers; the public methods and signals speak in records and map through the proxy. The delegate
 * goes back from a proxy index to the source record to read columns the list itself does not show.
 * Drawing and click testing share buttonRect and must give it the same inset card. The view's
 * constructor sets no delegate, so its owner has to.
 */
#include "dispatch/RiderCards.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "widgets/TabLeaves.h"

namespace {

QString slotColumn(int Slot, const char *Suffix)
{
    // Slot counts from 1 and is padded to two digits: 3 with "_TIME" gives
    // CTV_DVRY_CARD_EADDR_03_TIME. An empty suffix names the address column itself.
    return QStringLiteral("CTV_DVRY_CARD_EADDR_%1%2").arg(Slot, 2, 10, QLatin1Char('0')).arg(QLatin1String(Suffix));
}

} // namespace

RiderCardDelegate::RiderCardDelegate(const GridModel *Model, std::function<int()> Slots,
                                     std::function<StateColours()> SlotColours, QObject *parent)
    : QStyledItemDelegate(parent), m_model(Model), m_slots(std::move(Slots)), m_slotColours(std::move(SlotColours)),
      m_name(Model->columnIndex(QStringLiteral("CTV_DVRY_CARD_WK_NAME"))),
      m_attendView(Model->columnIndex(QStringLiteral("CTV_DVRY_CARD_ATTEND_VIEW"))),
      m_count(Model->columnIndex(QStringLiteral("CTV_DVRY_CARD_DVRY_CNT")))
{
    // The column numbers are kept for the delegate's life, so the model must have its columns
    // before the delegate is made and must not reorder them afterwards.
    for (int k = 0; k < kSlots; ++k) {
        m_slotTime[k] = Model->columnIndex(slotColumn(k + 1, "_TIME"));
        m_slotStatus[k] = Model->columnIndex(slotColumn(k + 1, "_STATUS"));
        m_slotAddr[k] = Model->columnIndex(slotColumn(k + 1, ""));
    }
}

QString RiderCardDelegate::text(const QModelIndex &index, int column) const
{
    // The cast is unchecked: this delegate may only serve a view whose model is a GridFilterProxy.
    const auto *proxy = static_cast<const GridFilterProxy *>(index.model());
    return m_model->value(proxy->mapToSource(index).row(), column).toString();
}

QRect RiderCardDelegate::buttonRect(const QRect &Rect)
{
    // For a card at 0,0 and 165 wide, the inset card's right() is 162, so the button covers x 109
    // to 158 from y 4. The name's text area in paint ends at x 105, short of it.
    return QRect(Rect.right() - 50 - 3, Rect.top() + 2, 50, kLine);
}

QSize RiderCardDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    // The two extra lines are the name above the slots and the working state below them; 8 covers
    // the insets. Five slots give 20 * 7 + 8 = 148.
    return QSize(kWidth, kLine * (m_slots() + 2) + 8);
}

void RiderCardDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Paired with the restore at the end, so that the pen and font set for one card do not carry
    // over to the next.
    painter->save();
    const QRect r = option.rect.adjusted(2, 2, -2, -2);
    const bool selected = option.state & QStyle::State_Selected;
    painter->fillRect(r, selected ? option.palette.highlight().color().lighter(170) : option.palette.base().color());
    painter->setPen(QColor(Qt::gray));
    painter->drawRect(r.adjusted(0, 0, -1, -1));
    painter->setPen(option.palette.text().color());
    // The name and the dispatch button.
    QRect line(r.left() + 3, r.top() + 2, r.width() - 6, kLine);
    QFont bold = option.font;
    bold.setBold(true);
    painter->setFont(bold);
    painter->drawText(line.adjusted(0, 0, -54, 0), Qt::AlignVCenter | Qt::AlignLeft,
                      text(index, m_name));
    painter->setFont(option.font);
    const QRect button = buttonRect(option.rect.adjusted(2, 2, -2, -2));
    painter->fillRect(button, option.palette.button());
    painter->drawRect(button.adjusted(0, 0, -1, -1));
    painter->drawText(button, Qt::AlignCenter, QStringLiteral("배차"));
    // The destination slots shown.
    const int shown = std::clamp(m_slots(), 0, kSlots);
    const StateColours colours = m_slotColours();
    // The count is clamped to nine, the length of the column arrays. The line moves down before
    // each slot is drawn, so with three slots they lie 20, 40 and 60 below the name.
    for (int k = 0; k < shown; ++k) {
        line.translate(0, kLine);
        const QRect minutes(line.left(), line.top(), 25, kLine);
        const QRect address = line.adjusted(26, 0, 0, 0);
        // A state missing from the table gives an invalid QColor, and the card's background,
        // selected or not, stays visible.
        const QColor fill = colours.value(text(index, m_slotStatus[k]));
        if (fill.isValid())
            painter->fillRect(address, fill);
        painter->setPen(QColor(Qt::lightGray));
        painter->drawLine(line.bottomLeft(), line.bottomRight());
        painter->setPen(option.palette.text().color());
        painter->drawText(minutes, Qt::AlignCenter, text(index, m_slotTime[k]));
        painter->drawText(address.adjusted(2, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                          painter->fontMetrics().elidedText(text(index, m_slotAddr[k]), Qt::ElideRight,
                                                            address.width() - 2));
    }
    // One more step from the last slot reaches the bottom line, whatever the number of slots; with
    // none it lies directly under the name.
    line.translate(0, kLine);
    painter->drawText(line.adjusted(0, 0, -line.width() / 2, 0), Qt::AlignVCenter | Qt::AlignLeft,
                      text(index, m_attendView));
    painter->drawText(line.adjusted(line.width() / 2, 0, 0, 0), Qt::AlignVCenter | Qt::AlignRight,
                      text(index, m_count));
    painter->restore();
}

RiderCardView::RiderCardView(GridModel *Model, QWidget *parent) : QListView(parent), m_model(Model)
{
    m_proxy = new GridFilterProxy(this);
    m_proxy->setSourceModel(Model);
    m_proxy->sortByKeys({{Model->columnIndex(QStringLiteral("CTV_DVRY_CARD_ATTEND"))},
                         {Model->columnIndex(QStringLiteral("CTV_DVRY_CARD_WK_NAME"))}});
    setModel(m_proxy);
    // Icon mode brings its own defaults for flow, wrapping and movement, hence the explicit
    // settings that follow.
    setViewMode(QListView::IconMode);
    // Cards stand in columns, top to bottom, and the board scrolls sideways.
    setFlow(QListView::TopToBottom);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setSpacing(5);
    // Holds because sizeHint ignores the index: the view can measure one card and use that size
    // for all.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    makeTabLeave(this);
}

int RiderCardView::focusedRecord() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? m_proxy->mapToSource(i).row() : -1;
}

bool RiderCardView::setFocusedRecord(int Record)
{
    // A negative Record clears the focus and returns true. A record the filter hides has no proxy
    // index, so the result is false and the focused card stays as it was.
    const QModelIndex i = Record < 0 ? QModelIndex() : m_proxy->mapFromSource(m_model->index(Record, 0));
    if (Record >= 0 && !i.isValid())
        return false;
    setCurrentIndex(i);
    // Clears the highlight as well, so that no card looks chosen while focusedRecord gives -1.
    if (!i.isValid())
        clearSelection();
    return true;
}

int RiderCardView::rowRecord(int Row) const
{
    // Row is a place in the sorted, filtered list: row 0 may well be record 7.
    const QModelIndex i = m_proxy->index(Row, 0);
    return i.isValid() ? m_proxy->mapToSource(i).row() : -1;
}

QRect RiderCardView::cardRect(int Record) const
{
    // The rectangle is in viewport coordinates, so it changes as the board scrolls.
    const QModelIndex i = m_proxy->mapFromSource(m_model->index(Record, 0));
    return i.isValid() ? visualRect(i) : QRect();
}

void RiderCardView::mouseReleaseEvent(QMouseEvent *event)
{
    const QModelIndex at = indexAt(event->position().toPoint());
    const Qt::MouseButton button = event->button();
    QListView::mouseReleaseEvent(event);
    // A release in the gap between cards gets only the base class's handling.
    if (!at.isValid())
        return;
    const int record = m_proxy->mapToSource(at).row();
    // The inset of 2 must match the one in paint, or the clickable area slips off the drawn
    // button. Only the left button dispatches; a right click on the same spot is reported as
    // cardClicked.
    if (button == Qt::LeftButton
        && RiderCardDelegate::buttonRect(visualRect(at).adjusted(2, 2, -2, -2)).contains(event->position().toPoint())) {
        // The card is focused before the signal, so a handler that asks focusedRecord gets this
        // same record.
        setCurrentIndex(at);
        emit dispatchClicked(record);
        return;
    }
    emit cardClicked(record, button);
}

void RiderCardView::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles)
{
    QListView::dataChanged(topLeft, bottomRight, roles);
    if (!topLeft.isValid() || !bottomRight.isValid())
        return;
    // The rows are proxy rows. Column 0 is used whichever column changed, because the list lays
    // out that one alone and has no rectangle for the others.
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
        viewport()->update(visualRect(m_proxy->index(row, 0)));
}
