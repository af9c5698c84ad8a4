#pragma once
// The goods of an order as a tree: goods lines at the top, their additional
// goods as children. Columns are addressed by name (or by their fixed index,
// which the order save, the order load and the touch picker share). Lines keep
// the order in which they were added.
#include <QAbstractItemModel>
#include <QList>
#include <QStringList>
#include <QTreeView>
#include <QVariant>

class GoodsTreeModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    // Fixed column layout; amounts and prices are whole won (qint64).
    enum Column {
        GOODS_NO,   // goods number, or the additional goods' number
        GOODS_NAME, // name with the chosen option names
        PRICE,      // unit price
        QTY,        // quantity
        AMOUNT,     // unit price x quantity
        SEQ,        // number of goods lines right after the line was added
        LINE_KEY,   // "goods,op1,op2,op3,op4"; children carry the parent's
        OP1_CD, OP1_NAME, OP1_PRICE,
        OP2_CD, OP2_NAME, OP2_PRICE,
        MINUS,      // "-" button
        PLUS,       // "+" button
        OP3_CD, OP3_NAME, OP3_PRICE,
        OP4_CD, OP4_NAME, OP4_PRICE,
        ColumnCount
    };
    // The highest unit price that can be typed in place, and the highest
    // quantity the "+" button reaches.
    static constexpr qint64 kMaxTypedPrice = 999999;
    static constexpr qint64 kMaxButtonQty = 99;

    explicit GoodsTreeModel(QObject *parent = nullptr);

    static QString columnName(int column);
    // -1 for an unknown name.
    static int columnIndex(const QString &name);

    // A line: a goods line (child -1) or one of its children.
    struct Ref
    {
        int line = -1;
        int child = -1;
        bool isValid() const { return line >= 0; }
        bool isChild() const { return child >= 0; }
    };

    int lineCount() const { return int(m_lines.size()); }
    int childCount(int line) const;
    QVariant value(Ref ref, int column) const;
    QVariant value(Ref ref, const QString &column) const { return value(ref, columnIndex(column)); }
    QString text(Ref ref, int column) const { return value(ref, column).toString(); }
    qint64 number(Ref ref, int column) const { return value(ref, column).toLongLong(); }
    void setValue(Ref ref, int column, const QVariant &value);

    // New lines; give their place.
    Ref appendLine();
    Ref appendChild(int line);
    // Removes a goods line with its children, or one child.
    void remove(Ref ref);
    void clear();

    // The first goods line whose key is Key; -1 when none.
    int findLine(const QString &key) const;
    // The first child of Line whose number (column GOODS_NO) is No; -1 when none.
    int findChild(int line, const QString &no) const;

    // Many changes at once: one refresh at the end.
    void beginUpdate();
    void endUpdate();

    Ref refOf(const QModelIndex &index) const;
    QModelIndex indexOf(Ref ref, int column) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    // A name or unit price was typed in place.
    void edited(GoodsTreeModel::Ref ref, int column);

private:
    struct Node
    {
        QList<QVariant> values;
        QList<Node> children;
    };
    static Node newNode();
    const Node *node(Ref ref) const;
    Node *node(Ref ref);
    QList<Node> m_lines;
    int m_updateDepth = 0;
};

// The view of an order's goods: name, unit price, "-", quantity, "+" and
// amount. The "-" and "+" cells act when clicked, and "-"/"+" keys act on the
// current line, so the keyboard reaches them too.
class GoodsTree : public QTreeView
{
    Q_OBJECT
public:
    explicit GoodsTree(QWidget *parent = nullptr);
    GoodsTreeModel *goodsModel() const { return m_model; }
    // The line of the current cell (invalid when none).
    GoodsTreeModel::Ref focusedRef() const;
    int focusedColumn() const;
    void setFocusedRef(GoodsTreeModel::Ref ref, int column = GoodsTreeModel::GOODS_NAME);

signals:
    void minusClicked(GoodsTreeModel::Ref ref);
    void plusClicked(GoodsTreeModel::Ref ref);
    // A double click on the amount of a line.
    void amountDoubleClicked(GoodsTreeModel::Ref ref);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    GoodsTreeModel *m_model;
};
