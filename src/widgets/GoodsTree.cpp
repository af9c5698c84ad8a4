/*
 * Keeps an order's goods as a two-level tree and shows it in a view with "-" and "+" cells around
 * the quantity. The model stores one list of values per line, and a Ref (line, child) names a
 * place while a QModelIndex carries the same place to Qt; refOf() and indexOf() turn one into the
 * other. Program changes go through setValue(), appendLine(), appendChild() and remove(), which
 * tell the views themselves unless a beginUpdate()/endUpdate() pair is open. Typed changes come in
 * through setData(), which checks them, stores them with setValue() and then emits edited(). The
 * view leaves quantities alone: a click or key is passed on as a signal with the Ref of the line.
 */
#include "widgets/GoodsTree.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "foundation/Money.h"
#include "widgets/TabLeaves.h"

namespace {

// Indexed by Column, so the order must match the enum: columnIndex() returns the position of the
// name found here. A column added to the enum needs its entry at the same place in this table, in
// kCaptions and, if it holds a number, in isNumberColumn().
const char *const kColumnNames[GoodsTreeModel::ColumnCount] = {
    "GOODS_NO", "GOODS_NAME", "PRICE",    "QTY",     "AMOUNT",   "SEQ",      "LINE_KEY",
    "OP1_CD",   "OP1_NAME",   "OP1_PRICE", "OP2_CD", "OP2_NAME", "OP2_PRICE", "MINUS",
    "PLUS",     "OP3_CD",     "OP3_NAME", "OP3_PRICE", "OP4_CD", "OP4_NAME", "OP4_PRICE"};

// Same order as the enum. These texts are Korean, so headerData() reads them as UTF-8, while the
// plain names above are read as Latin-1.
const char *const kCaptions[GoodsTreeModel::ColumnCount] = {
    "상품코드",   "상품명",     "단가",       "수량",       "금액",       "상품+옵션",  "추가코드",
    "옵션1코드",  "옵션1이름",  "옵션1가격",  "옵션2코드",  "옵션2이름",  "옵션2가격",  "-",
    "+",          "옵션3코드",  "옵션3이름",  "옵션3가격",  "옵션4코드",  "옵션4이름",  "옵션4가격"};

// Decides how a column is stored as well as shown: newNode() starts these columns at 0, setValue()
// turns whatever it gets into a qint64 for them, and data() aligns them to the right, except the
// centred quantity.
bool isNumberColumn(int column)
{
    switch (column) {
    case GoodsTreeModel::PRICE:
    case GoodsTreeModel::QTY:
    case GoodsTreeModel::AMOUNT:
    case GoodsTreeModel::SEQ:
    case GoodsTreeModel::OP1_PRICE:
    case GoodsTreeModel::OP2_PRICE:
    case GoodsTreeModel::OP3_PRICE:
    case GoodsTreeModel::OP4_PRICE:
        return true;
    default:
        return false;
    }
}

// Child indexes carry their parent's line + 1 in the internal id; goods lines 0.
quintptr childTag(int line)
{
    return quintptr(line) + 1;
}

} // namespace

GoodsTreeModel::GoodsTreeModel(QObject *parent) : QAbstractItemModel(parent) {}

QString GoodsTreeModel::columnName(int column)
{
    return column >= 0 && column < ColumnCount ? QString::fromLatin1(kColumnNames[column]) : QString();
}

// Compares the exact name, upper and lower case included. The -1 for an unknown name can be handed
// on to value() or setValue(), which ignore a column out of range.
int GoodsTreeModel::columnIndex(const QString &name)
{
    for (int c = 0; c < ColumnCount; ++c)
        if (name == QLatin1String(kColumnNames[c]))
            return c;
    return -1;
}

// Fills every column at once, so that later reads by column number stay inside the list and each
// value already has its column's type.
GoodsTreeModel::Node GoodsTreeModel::newNode()
{
    Node n;
    n.values.resize(ColumnCount);
    for (int c = 0; c < ColumnCount; ++c)
        n.values[c] = isNumberColumn(c) ? QVariant(qint64(0)) : QVariant(QString());
    n.values[MINUS] = QStringLiteral("-");
    n.values[PLUS] = QStringLiteral("+");
    return n;
}

int GoodsTreeModel::childCount(int line) const
{
    return line >= 0 && line < m_lines.size() ? int(m_lines.at(line).children.size()) : 0;
}

// The bounds check the other methods rely on: a line or child that does not exist gives nullptr.
// The pointer leads into the lists themselves, so don't keep it across an append or a remove.
const GoodsTreeModel::Node *GoodsTreeModel::node(Ref ref) const
{
    if (ref.line < 0 || ref.line >= m_lines.size())
        return nullptr;
    const Node &line = m_lines.at(ref.line);
    if (ref.child < 0)
        return &line;
    return ref.child < line.children.size() ? &line.children.at(ref.child) : nullptr;
}

GoodsTreeModel::Node *GoodsTreeModel::node(Ref ref)
{
    return const_cast<Node *>(std::as_const(*this).node(ref));
}

QVariant GoodsTreeModel::value(Ref ref, int column) const
{
    const Node *n = node(ref);
    if (!n || column < 0 || column >= ColumnCount)
        return {};
    return n->values.at(column);
}

// Stores the value in the column's own type, whatever type comes in: "3" for QTY becomes the
// number 3, and a text that is no number becomes 0. An unknown place or column is ignored. Nothing
// is worked out from the change, so a new PRICE or QTY leaves AMOUNT as it was.
void GoodsTreeModel::setValue(Ref ref, int column, const QVariant &value)
{
    Node *n = node(ref);
    if (!n || column < 0 || column >= ColumnCount)
        return;
    n->values[column] = isNumberColumn(column) ? QVariant(value.toLongLong()) : QVariant(value.toString());
    // Inside an update the model is being reset, and the views read everything again at its end,
    // so single cells need no signal.
    if (m_updateDepth == 0) {
        const QModelIndex i = indexOf(ref, column);
        emit dataChanged(i, i);
    }
}

// The new row's number is the line count before the append, because beginInsertRows() must be told
// the place before the list grows. Inside an update the reset stands in for both calls.
GoodsTreeModel::Ref GoodsTreeModel::appendLine()
{
    const int row = int(m_lines.size());
    if (m_updateDepth == 0)
        beginInsertRows(QModelIndex(), row, row);
    m_lines.append(newNode());
    if (m_updateDepth == 0)
        endInsertRows();
    return {row, -1};
}

// A line that does not exist gives an invalid Ref and adds nothing. The rows are announced under
// column 0 of the goods line, the one column rowCount() gives children to.
GoodsTreeModel::Ref GoodsTreeModel::appendChild(int line)
{
    if (line < 0 || line >= m_lines.size())
        return {};
    const int row = int(m_lines.at(line).children.size());
    if (m_updateDepth == 0)
        beginInsertRows(index(line, 0), row, row);
    m_lines[line].children.append(newNode());
    if (m_updateDepth == 0)
        endInsertRows();
    return {line, row};
}

void GoodsTreeModel::remove(Ref ref)
{
    if (!node(ref))
        return;
    // Worked out before anything is removed, while the place still exists.
    const QModelIndex parent = ref.isChild() ? index(ref.line, 0) : QModelIndex();
    const int row = ref.isChild() ? ref.child : ref.line;
    if (m_updateDepth == 0)
        beginRemoveRows(parent, row, row);
    if (ref.isChild())
        m_lines[ref.line].children.removeAt(ref.child);
    else
        m_lines.removeAt(ref.line);
    if (m_updateDepth == 0)
        endRemoveRows();
}

void GoodsTreeModel::clear()
{
    if (m_updateDepth == 0)
        beginResetModel();
    m_lines.clear();
    if (m_updateDepth == 0)
        endResetModel();
}

int GoodsTreeModel::findLine(const QString &key) const
{
    for (int i = 0; i < m_lines.size(); ++i)
        if (m_lines.at(i).values.at(LINE_KEY).toString() == key)
            return i;
    return -1;
}

int GoodsTreeModel::findChild(int line, const QString &no) const
{
    if (line < 0 || line >= m_lines.size())
        return -1;
    const QList<Node> &children = m_lines.at(line).children;
    for (int i = 0; i < children.size(); ++i)
        if (children.at(i).values.at(GOODS_NO).toString() == no)
            return i;
    return -1;
}

// Updates can nest, and the outermost pair alone resets the model: two begins count to 2, the
// first end goes back to 1 silently, and the second reaches 0 and ends the reset. A reset makes
// the views drop their current cell and their open branches.
void GoodsTreeModel::beginUpdate()
{
    if (m_updateDepth++ == 0)
        beginResetModel();
}

void GoodsTreeModel::endUpdate()
{
    // An end without a begin is ignored, so the count cannot fall below 0.
    if (m_updateDepth > 0 && --m_updateDepth == 0)
        endResetModel();
}

GoodsTreeModel::Ref GoodsTreeModel::refOf(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this)
        return {};
    if (index.internalId() == 0)
        return {index.row(), -1};
    return {int(index.internalId()) - 1, index.row()};
}

QModelIndex GoodsTreeModel::indexOf(Ref ref, int column) const
{
    if (!node(ref))
        return {};
    if (ref.isChild())
        return createIndex(ref.child, column, childTag(ref.line));
    return createIndex(ref.line, column, quintptr(0));
}

// Qt asks for cells through here, so the ids must be those indexOf() makes, or the same cell would
// compare as two different indexes.
QModelIndex GoodsTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column < 0 || column >= ColumnCount || row < 0)
        return {};
    if (!parent.isValid())
        return row < m_lines.size() ? createIndex(row, column, quintptr(0)) : QModelIndex();
    if (parent.internalId() != 0 || parent.row() >= m_lines.size())
        return {}; // children have no children
    return row < m_lines.at(parent.row()).children.size() ? createIndex(row, column, childTag(parent.row()))
                                                          : QModelIndex();
}

// The parent is given in column 0, as Qt's models do by convention; rowCount() answers 0 for other
// columns to agree with it.
QModelIndex GoodsTreeModel::parent(const QModelIndex &child) const
{
    if (!child.isValid() || child.internalId() == 0)
        return {};
    return createIndex(int(child.internalId()) - 1, 0, quintptr(0));
}

int GoodsTreeModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return int(m_lines.size());
    if (parent.internalId() != 0 || parent.column() != 0)
        return 0;
    return childCount(parent.row());
}

int GoodsTreeModel::columnCount(const QModelIndex &) const
{
    return ColumnCount;
}

// Display adds the money format to prices and amounts, while quantity and SEQ show as bare
// numbers. EditRole hands out the stored value without the format.
QVariant GoodsTreeModel::data(const QModelIndex &index, int role) const
{
    const QVariant v = value(refOf(index), index.column());
    if (!v.isValid())
        return {};
    const bool number = isNumberColumn(index.column());
    switch (role) {
    case Qt::DisplayRole:
        if (number && index.column() != QTY && index.column() != SEQ)
            return func_FormatMoney(v.toLongLong(), QStringLiteral(",0"));
        return v;
    case Qt::EditRole:
        return v;
    case Qt::TextAlignmentRole:
        if (index.column() == MINUS || index.column() == PLUS || index.column() == QTY)
            return int(Qt::AlignCenter);
        return number ? int(Qt::AlignRight | Qt::AlignVCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
    // The signs "-" and "+" say little when read aloud, so a screen reader gets words for them;
    // other cells leave it to their shown text.
    case Qt::AccessibleTextRole:
        if (index.column() == MINUS)
            return QStringLiteral("수량 빼기");
        if (index.column() == PLUS)
            return QStringLiteral("수량 더하기");
        return {};
    default:
        return {};
    }
}

// The way in for text typed in the view. Cells flags() does not mark editable are refused, which
// leaves the name and the unit price.
bool GoodsTreeModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const Ref ref = refOf(index);
    if (index.column() == PRICE) {
        qint64 price = 0;
        const QString text = value.toString().trimmed();
        // A price that cannot be read, is below 0 or is above kMaxTypedPrice is refused and the
        // old one stays: 999999 is taken, 1000000 is not.
        if (!func_TryMoneyDisplay(text, price) || price < 0 || price > kMaxTypedPrice)
            return false;
        setValue(ref, PRICE, price);
    } else {
        setValue(ref, GOODS_NAME, value.toString());
    }
    // Sent after the value is stored, so a listener reads the new one from the model. setValue()
    // called by the program does not send it.
    emit edited(ref, index.column());
    return true;
}

QVariant GoodsTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return {};
    return QString::fromUtf8(kCaptions[section]);
}

Qt::ItemFlags GoodsTreeModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == GOODS_NAME || index.column() == PRICE)
        f |= Qt::ItemIsEditable;
    return f;
}

// The model goes in first, because the header has no sections to hide, move or size until the view
// has a model. The tree is the model's parent and so deletes it.
GoodsTree::GoodsTree(QWidget *parent) : QTreeView(parent), m_model(new GoodsTreeModel(this))
{
    setModel(m_model);
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    makeTabLeave(this);
    for (int c = 0; c < GoodsTreeModel::ColumnCount; ++c) {
        const bool shown = c == GoodsTreeModel::GOODS_NAME || c == GoodsTreeModel::PRICE || c == GoodsTreeModel::QTY
                           || c == GoodsTreeModel::AMOUNT || c == GoodsTreeModel::MINUS
                           || c == GoodsTreeModel::PLUS;
        setColumnHidden(c, !shown);
    }
    // "-", quantity, "+" side by side.
    QHeaderView *h = header();
    // Moves change what is seen, not the column numbers. "-" goes from place 13 to 3 and pushes
    // the quantity to 4; "+" then goes from 14 to 5, right after it. The quantity's place is asked
    // for again because the first move shifted it.
    h->moveSection(h->visualIndex(GoodsTreeModel::MINUS), h->visualIndex(GoodsTreeModel::QTY));
    h->moveSection(h->visualIndex(GoodsTreeModel::PLUS), h->visualIndex(GoodsTreeModel::QTY) + 1);
    h->setStretchLastSection(false);
    // The numbers take what they show, the name all the rest: a fixed width
    // for prices left the names cut with room to spare beside them.
    h->setSectionResizeMode(GoodsTreeModel::GOODS_NAME, QHeaderView::Stretch);
    for (int c : {GoodsTreeModel::PRICE, GoodsTreeModel::QTY, GoodsTreeModel::AMOUNT})
        h->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    for (int c : {GoodsTreeModel::MINUS, GoodsTreeModel::PLUS}) {
        h->setSectionResizeMode(c, QHeaderView::Fixed);
        h->resizeSection(c, 28);
    }
    // The index keeps its column number wherever the header shows it, so the enum can be compared
    // directly. Children send their own Ref, as goods lines do.
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        const GoodsTreeModel::Ref ref = m_model->refOf(index);
        if (index.column() == GoodsTreeModel::MINUS)
            emit minusClicked(ref);
        else if (index.column() == GoodsTreeModel::PLUS)
            emit plusClicked(ref);
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.column() == GoodsTreeModel::AMOUNT)
            emit amountDoubleClicked(m_model->refOf(index));
    });
}

GoodsTreeModel::Ref GoodsTree::focusedRef() const
{
    return m_model->refOf(currentIndex());
}

int GoodsTree::focusedColumn() const
{
    return currentIndex().isValid() ? currentIndex().column() : -1;
}

// A place that does not exist gives an invalid index, not a neighbouring line.
void GoodsTree::setFocusedRef(GoodsTreeModel::Ref ref, int column)
{
    setCurrentIndex(m_model->indexOf(ref, column));
}

void GoodsTree::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Tab in a name or price editor keeps the edit and leaves the tree.
    int leave = 0;
    // The editor is closed before the focus moves on, since closing it can hand the focus back to
    // the tree and undo a move made earlier.
    QTreeView::closeEditor(editor, tabEditorHint(hint, leave));
    if (leave)
        moveFocusOn(this, leave > 0);
}

void GoodsTree::keyPressEvent(QKeyEvent *event)
{
    const GoodsTreeModel::Ref ref = focusedRef();
    // While a name or price is being edited, "-" and "+" are left to the usual handling.
    if (ref.isValid() && state() != QAbstractItemView::EditingState) {
        if (event->key() == Qt::Key_Minus) {
            emit minusClicked(ref);
            // Returning here keeps the key from the base class, where "-" and "+" would collapse
            // or expand the line.
            return;
        }
        if (event->key() == Qt::Key_Plus) {
            emit plusClicked(ref);
            return;
        }
    }
    QTreeView::keyPressEvent(event);
}
