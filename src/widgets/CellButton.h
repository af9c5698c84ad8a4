#pragma once
// A text button, as wide as its caption, painted in a grid cell; it reports
// its click (one per double click). A cell may instead wear a face of its own
// (a button face over the cell in its colour, with its own caption) on which a
// click does nothing.
#include <QColor>
#include <QStyledItemDelegate>
#include <functional>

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
    // Where the button of a cell lies.
    QRect buttonRect(const QStyleOptionViewItem &option) const;

private:
    QString m_caption;
    std::function<void(const QModelIndex &)> m_onClick;
    FaceOf m_faceOf;
    bool m_releaseEndsDoubleClick = false;
};
