// The goods tree: columns by name, lines and their children, what a line
// shows, and its "-"/"+" reached by mouse and keyboard.
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

#include "support/TestMain.h"
#include "widgets/AccessName.h"
#include "widgets/GoodsTree.h"

using Col = GoodsTreeModel::Column;

namespace {

// A goods line with one child: "치킨" 18000 x 2, "치즈볼" 4000 x 1.
void fill(GoodsTreeModel &m)
{
    const GoodsTreeModel::Ref line = m.appendLine();
    m.setValue(line, Col::GOODS_NAME, QStringLiteral("치킨"));
    m.setValue(line, Col::PRICE, 18000);
    m.setValue(line, Col::QTY, 2);
    m.setValue(line, Col::AMOUNT, 36000);
    m.setValue(line, Col::LINE_KEY, QStringLiteral("12,,,,"));
    const GoodsTreeModel::Ref child = m.appendChild(line.line);
    m.setValue(child, Col::GOODS_NO, QStringLiteral("7"));
    m.setValue(child, Col::GOODS_NAME, QStringLiteral("치즈볼"));
    m.setValue(child, Col::PRICE, 4000);
    m.setValue(child, Col::QTY, 1);
    m.setValue(child, Col::LINE_KEY, QStringLiteral("12,,,,"));
}

} // namespace

class TestGoodsTree : public QObject
{
    Q_OBJECT
private slots:
    // Column names and indexes agree with the layout other forms share.
    void columnNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::newRow("goods number") << "GOODS_NO" << 0;
        QTest::newRow("quantity") << "QTY" << 3;
        QTest::newRow("line key") << "LINE_KEY" << 6;
        QTest::newRow("option 2 name") << "OP2_NAME" << 11;
        QTest::newRow("plus") << "PLUS" << 14;
        QTest::newRow("option 4 price") << "OP4_PRICE" << 20;
        QTest::newRow("unknown") << "NOPE" << -1;
    }
    void columnNames()
    {
        QFETCH(QString, name);
        QFETCH(int, index);
        QCOMPARE(GoodsTreeModel::columnIndex(name), index);
        if (index >= 0)
            QCOMPARE(GoodsTreeModel::columnName(index), name);
    }

    // Children hang under their line, the key finds the goods line, and
    // removing the line takes its children.
    void linesAndChildren()
    {
        GoodsTreeModel m;
        fill(m);
        QCOMPARE(m.rowCount(), 1);
        QCOMPARE(m.rowCount(m.index(0, 0)), 1);
        const QModelIndex child = m.index(0, Col::GOODS_NAME, m.index(0, 0));
        QCOMPARE(child.data().toString(), QStringLiteral("치즈볼"));
        QCOMPARE(m.parent(child).row(), 0);
        QCOMPARE(m.refOf(child).line, 0);
        QCOMPARE(m.refOf(child).child, 0);
        QCOMPARE(m.findLine(QStringLiteral("12,,,,")), 0);
        QCOMPARE(m.findChild(0, QStringLiteral("7")), 0);
        QCOMPARE(m.findChild(0, QStringLiteral("8")), -1);
        QCOMPARE(m.index(0, Col::AMOUNT).data().toString(), QStringLiteral("36,000"));
        m.remove({0, -1});
        QCOMPARE(m.lineCount(), 0);
        QCOMPARE(m.findLine(QStringLiteral("12,,,,")), -1);
    }

    // Shown: name, unit price, "-", quantity, "+", amount, in that order.
    void shownColumns()
    {
        GoodsTree tree;
        QStringList shown;
        const QHeaderView *h = tree.header();
        for (int v = 0; v < h->count(); ++v) {
            const int c = h->logicalIndex(v);
            if (!tree.isColumnHidden(c))
                shown << GoodsTreeModel::columnName(c);
        }
        QCOMPARE(shown, (QStringList{"GOODS_NAME", "PRICE", "MINUS", "QTY", "PLUS", "AMOUNT"}));
    }

    // "-" and "+" act from a click on their cell and from the keys on the
    // current line; a double click on the amount takes one away.
    void buttonsByMouseAndKeys()
    {
        GoodsTree tree;
        proc_SetAccessName(&tree, QStringLiteral("주문상품"));
        fill(*tree.goodsModel());
        tree.expandAll();
        tree.resize(900, 200);
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        QSignalSpy minus(&tree, &GoodsTree::minusClicked);
        QSignalSpy plus(&tree, &GoodsTree::plusClicked);
        QSignalSpy amount(&tree, &GoodsTree::amountDoubleClicked);
        GoodsTreeModel *m = tree.goodsModel();
        const QModelIndex childPlus = m->indexOf({0, 0}, Col::PLUS);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(childPlus).center());
        QCOMPARE(plus.size(), 1);
        QCOMPARE(plus.first().first().value<GoodsTreeModel::Ref>().child, 0);
        tree.setFocusedRef({0, -1});
        QTest::keyClick(&tree, Qt::Key_Minus);
        QCOMPARE(minus.size(), 1);
        QCOMPARE(minus.first().first().value<GoodsTreeModel::Ref>().child, -1);
        QTest::keyClick(&tree, Qt::Key_Plus);
        QCOMPARE(plus.size(), 2);
        const QRect amountCell = tree.visualRect(m->indexOf({0, -1}, Col::AMOUNT));
        QVERIFY(tree.viewport()->rect().contains(amountCell.center()));
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, amountCell.center());
        QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, amountCell.center());
        QCOMPARE(amount.size(), 1);
    }
};

QORVORT_TEST(TestGoodsTree)
#include "tst_goodstree.moc"
