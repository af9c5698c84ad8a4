// Open popup menus in the accessibility tree: the application lists each open
// menu that was not opened from another menu, with the parent links agreeing
// both ways, and forgets it once it closes or goes.
#include <QAccessible>
#include <QMenu>
#include <QTest>
#include <memory>

#include "support/TestMain.h"

namespace {

QAccessibleInterface *root()
{
    return QAccessible::queryAccessibleInterface(qApp);
}

QList<QAccessibleInterface *> menusUnderRoot()
{
    QList<QAccessibleInterface *> out;
    for (int i = 0; i < root()->childCount(); ++i)
        if (QAccessibleInterface *child = root()->child(i); child && child->role() == QAccessible::PopupMenu)
            out << child;
    return out;
}

} // namespace

class TestOpenMenusAccess : public QObject
{
    Q_OBJECT
private slots:
    void listsOpenMenusOnly()
    {
        QWidget window;
        window.setAccessibleName(QStringLiteral("창"));
        window.resize(300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QMenu menu(&window);
        menu.addAction(QStringLiteral("가"));
        QMenu *sub = menu.addMenu(QStringLiteral("나"));
        sub->addAction(QStringLiteral("다"));
        QVERIFY(menusUnderRoot().isEmpty());

        menu.popup(window.mapToGlobal(QPoint(10, 10)));
        QTRY_VERIFY(menu.isVisible());
        QList<QAccessibleInterface *> under = menusUnderRoot();
        QCOMPARE(under.size(), 1);
        QAccessibleInterface *open = under.first();
        QCOMPARE(open->object(), &menu);
        QCOMPARE(open->parent(), root());
        QCOMPARE(root()->child(root()->indexOfChild(open)), open);
        QCOMPARE(open->child(0)->text(QAccessible::Name), QStringLiteral("가"));
        QCOMPARE(open->child(0)->parent(), open);
        // The window is still listed, ahead of the menu.
        QCOMPARE(root()->indexOfChild(QAccessible::queryAccessibleInterface(&window)), 0);

        // A submenu is reached through its item, not from the root.
        sub->popup(menu.mapToGlobal(QPoint(menu.width(), 0)));
        QTRY_VERIFY(sub->isVisible());
        QCOMPARE(menusUnderRoot(), under);

        sub->hide();
        menu.hide();
        QVERIFY(menusUnderRoot().isEmpty());
        QCOMPARE(root()->indexOfChild(open), -1);
    }

    // A menu deleted while open leaves the tree with it.
    void menuDeletedWhileOpen()
    {
        auto menu = std::make_unique<QMenu>();
        menu->addAction(QStringLiteral("가"));
        menu->popup(QPoint(20, 20));
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(menusUnderRoot().size(), 1);
        menu.reset();
        QVERIFY(menusUnderRoot().isEmpty());
        QCOMPARE(root()->child(root()->childCount()), nullptr);
    }
};

QORVORT_TEST(TestOpenMenusAccess)
#include "tst_openmenus.moc"
