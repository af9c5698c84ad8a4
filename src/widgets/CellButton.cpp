/*
 * Draws a push button inside grid cells and turns mouse releases and row keys into callbacks.
 * paint() and editorEvent() both ask faceOf() what a cell wears and buttonRect() where its button
 * lies, so the area that reacts is the area drawn. No state is kept per cell: the look is worked
 * out again at each call, and the double click flag is one for the whole delegate. The keyboard
 * goes another way, through an event filter on the view that runs its own callbacks and not the
 * delegate's.
 */
#include "widgets/CellButton.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <utility>

#include "widgets/GridView.h"

CellButtonDelegate::CellButtonDelegate(const QString &caption, std::function<void(const QModelIndex &)> onClick,
                                       QObject *parent, FaceOf faceOf)
    : QStyledItemDelegate(parent), m_caption(caption), m_onClick(std::move(onClick)), m_faceOf(std::move(faceOf))
{
}

namespace {

QStyle *styleOf(const QStyleOptionViewItem &option)
{
    // An option may carry no widget; the application's style then serves for both measuring and
    // drawing.
    return option.widget ? option.widget->style() : QApplication::style();
}

class RowKeys : public QObject
{
public:
    // The view is the parent and so deletes the filter. m_select falls back on the member m_press,
    // not on the parameter press, which is already moved from by then; this needs m_press declared
    // before m_select.
    RowKeys(QAbstractItemView *view, std::function<void()> press, std::function<void()> select)
        : QObject(view), m_view(view), m_press(std::move(press)), m_select(select ? std::move(select) : m_press)
    {
        view->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const bool space = key->key() == Qt::Key_Space;
        const QModelIndex at = m_view->currentIndex();
        // (A key that a cell editor had the focus for is the editor's.)
        if ((!enter && !space) || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier
            || QApplication::focusWidget() != m_view || !at.isValid()
            || (space && (at.flags() & Qt::ItemIsUserCheckable)))
            return false;
        // Repeats of a held key run nothing but are still swallowed, so the view does not act on
        // them either.
        if (!key->isAutoRepeat())
            (enter ? m_press : m_select)();
        return true;
    }

private:
    QAbstractItemView *m_view;
    std::function<void()> m_press;
    std::function<void()> m_select;
};

} // namespace

QString CellButtonDelegate::captionOf(const QModelIndex &index) const
{
    const Face face = faceOf(index);
    return face.own ? face.caption : m_caption;
}

void proc_SetCellButtons(GridView *Grid, int Column, CellButtonDelegate *Delegate)
{
    Grid->setItemDelegateForColumn(Column, Delegate);
    GridModel *model = Grid->gridModel();
    // The callback keeps bare pointers to the model and the delegate, so both must live as long as
    // it can be called.
    model->setColumnAccessibleText(Column, [model, Column, Delegate](int record) {
        return Delegate->captionOf(model->index(record, Column));
    });
}

void proc_PressRowByKeys(QAbstractItemView *View, std::function<void()> Press, std::function<void()> Select)
{
    new RowKeys(View, std::move(Press), std::move(Select));
}

QRect CellButtonDelegate::buttonRect(const QStyleOptionViewItem &option) const
{
    // As wide as its caption needs, never wider than the cell, centred in it.
    QStyleOptionButton button;
    button.text = m_caption;
    button.fontMetrics = option.fontMetrics;
    const QSize text = option.fontMetrics.size(Qt::TextShowMnemonic, m_caption);
    const QRect cell = option.rect.adjusted(2, 3, -2, -3);
    const QSize wanted = styleOf(option)->sizeFromContents(QStyle::CT_PushButton, &button, text, option.widget);
    // In a cell 100 wide, 96 remain after the margins: a button wanting 75 gets 75, one wanting
    // 120 gets 96. The height is the cell's, whatever the style wants.
    QRect r(0, 0, qMin(wanted.width(), cell.width()), cell.height());
    r.moveCenter(cell.center());
    return r;
}

void CellButtonDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const Face face = faceOf(index);
    QStyleOptionButton button;
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    button.fontMetrics = option.fontMetrics;
    if (face.own) {
        // A button face over the cell in its own colour, black text, not pressable.
        button.rect = option.rect.adjusted(1, 1, -1, -1);
        button.text = face.caption;
        button.palette = option.palette;
        button.palette.setColor(QPalette::Button, face.fill);
        button.palette.setColor(QPalette::Window, face.fill);
        button.palette.setColor(QPalette::ButtonText, Qt::black);
    } else {
        button.rect = buttonRect(option);
        button.text = m_caption;
        button.palette = option.palette;
    }
    styleOf(option)->drawControl(QStyle::CE_PushButton, &button, painter, option.widget);
}

bool CellButtonDelegate::editorEvent(QEvent *event, QAbstractItemModel *, const QStyleOptionViewItem &option,
                                     const QModelIndex &index)
{
    const QEvent::Type type = event->type();
    // A double click arrives as press, release, double click, release: the first release clicks,
    // the second is swallowed by the flag. A fresh press clears a flag whose release never reached
    // the delegate.
    if (type == QEvent::MouseButtonPress)
        m_releaseEndsDoubleClick = false;
    if (type == QEvent::MouseButtonDblClick) {
        // The second press of a double click is no new press: its release clicks nothing.
        m_releaseEndsDoubleClick = true;
        return true;
    }
    if (type != QEvent::MouseButtonRelease || static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
        return false;
    if (std::exchange(m_releaseEndsDoubleClick, false))
        return true;
    // An own face is no button, and a release beside the button is no click.
    const Face face = faceOf(index);
    if (!face.own && m_onClick && buttonRect(option).contains(static_cast<QMouseEvent *>(event)->position().toPoint()))
        m_onClick(index);
    // A release of the left button is used up here even when it ran no callback.
    return true;
}
