#pragma once
// A text button, as wide as its caption, painted in a grid cell; it reports
// its click (one per double click). A cell may instead wear a face of its own
// (a button face over the cell in its colour, with its own caption) on which a
// click does nothing.
#include <QColor>
#include <QStyledItemDelegate>
#include <functional>

class GridView;
class QAbstractItemView;

class CellButtonDelegate : public QStyledItemDelegate
{
public:
    struct Face
    {
        bool own = false; // false: the ordinary button
        QString caption;
        QColor fill;
    };
    using FaceOf = std::function<Face(const QModelIndex &)>;

    CellButtonDelegate(const QString &caption, std::function<void(const QModelIndex &)> onClick, QObject *parent,
                       FaceOf faceOf = {});
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    Face faceOf(const QModelIndex &index) const { return m_faceOf ? m_faceOf(index) : Face{}; }
    // The caption painted in a cell: the button's, or the face's own.
    QString captionOf(const QModelIndex &index) const;
    // Where the button of a cell lies.
    QRect buttonRect(const QStyleOptionViewItem &option) const;

private:
    QString m_caption;
    std::function<void(const QModelIndex &)> m_onClick;
    FaceOf m_faceOf;
    bool m_releaseEndsDoubleClick = false;
};

// Puts Delegate on a column of Grid, and has a screen reader say what the
// column's cells show (the button's caption, or a face's own) rather than
// the values under them.
void proc_SetCellButtons(GridView *Grid, int Column, CellButtonDelegate *Delegate);

// The keyboard's way to a row's button: Enter on a row of View (no cell
// editor open) runs Press, Space runs Select (Press when none is given; a
// tick cell keeps its Space); once a press, not again while the key is held
// down; the key goes no further.
void proc_PressRowByKeys(QAbstractItemView *View, std::function<void()> Press, std::function<void()> Select = {});
