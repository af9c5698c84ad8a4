// Tab belongs to the window's order of controls: from every kind of grid,
// list and tree of the program, Tab, Shift+Tab, Ctrl+Tab and Ctrl+Shift+Tab
// move the focus to the next / previous control, also from an open cell
// editor (which keeps what was typed); arrows still move the current cell.
// From a memo too, which never takes a tab character.
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPointer>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <functional>

#include "dispatch/RiderCards.h"
#include "support/TestMain.h"
#include "widgets/AccessName.h"
#include "widgets/DateEdit.h"
#include "widgets/GoodsTree.h"
#include "widgets/GridView.h"
#include "widgets/TabLeaves.h"
#include "widgets/TextLimit.h"

namespace {

enum class Kind { Grid, GridEditable, GridEditorOpen, GridBandsFooter, TableView, ListWidget, TreeWidget, Goods,
                  GoodsEditorOpen, RiderCards };

GridView *grid(QWidget *host, bool editable, bool bandsFooter)
{
    auto *g = new GridView(host);
    g->addColumn("NAME", "이름");
    g->addColumn("AMT", "금액");
    g->gridModel()->setColumnEditable(0, editable);
    for (int i = 0; i < 3; ++i) {
        const int r = g->gridModel()->appendRecord();
        g->gridModel()->setValue(r, "NAME", QStringLiteral("a%1").arg(i));
        g->gridModel()->setValue(r, "AMT", 1000 * i);
    }
    if (bandsFooter) {
        const int band = g->addBand(QStringLiteral("주문"));
        g->setColumnBand("NAME", band);
        g->setColumnBand("AMT", band);
        g->setColumnFooterSum("AMT", ",0");
    }
    return g;
}

// The view of a kind, as the program's forms set it up.
QAbstractItemView *build(Kind kind, QWidget *host, GridModel *cards)
{
    switch (kind) {
    case Kind::Grid:
        return grid(host, false, false);
    case Kind::GridEditable:
    case Kind::GridEditorOpen:
        return grid(host, true, false);
    case Kind::GridBandsFooter:
        return grid(host, false, true);
    case Kind::TableView: {
        // The store list of the login.
        auto *view = new QTableView(host);
        auto *model = new QStandardItemModel(3, 2, view);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 2; ++c)
                model->setItem(r, c, new QStandardItem(QStringLiteral("%1,%2").arg(r).arg(c)));
        view->setModel(model);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        makeTabLeave(view);
        return view;
    }
    case Kind::ListWidget: {
        // The order board's column list of the settings.
        auto *list = new QListWidget(host);
        for (int i = 0; i < 3; ++i) {
            auto *item = new QListWidgetItem(QStringLiteral("컬럼%1").arg(i), list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
        }
        makeTabLeave(list);
        return list;
    }
    case Kind::TreeWidget: {
        // The main window's store tree.
        auto *tree = new QTreeWidget(host);
        for (int i = 0; i < 3; ++i)
            new QTreeWidgetItem(tree, {QStringLiteral("가맹점%1").arg(i)});
        makeTabLeave(tree);
        return tree;
    }
    case Kind::Goods:
    case Kind::GoodsEditorOpen: {
        auto *tree = new GoodsTree(host);
        for (int i = 0; i < 3; ++i) {
            const GoodsTreeModel::Ref line = tree->goodsModel()->appendLine();
            tree->goodsModel()->setValue(line, GoodsTreeModel::GOODS_NAME, QStringLiteral("상품%1").arg(i));
            tree->goodsModel()->setValue(line, GoodsTreeModel::PRICE, 1000);
        }
        return tree;
    }
    case Kind::RiderCards: {
        cards->addColumn(QStringLiteral("CTV_DVRY_CARD_ATTEND"));
        cards->addColumn(QStringLiteral("CTV_DVRY_CARD_WK_NAME"));
        for (int i = 0; i < 3; ++i) {
            const int r = cards->appendRecord();
            cards->setValue(r, QStringLiteral("CTV_DVRY_CARD_WK_NAME"), QStringLiteral("기사%1").arg(i));
        }
        return new RiderCardView(cards, host);
    }
    }
    return nullptr;
}

// Before, the widget, after: side by side in Host, each named.
void lineUp(QWidget *host, QLineEdit *before, QWidget *middle, QLineEdit *after)
{
    auto *layout = new QHBoxLayout(host);
    layout->addWidget(before);
    layout->addWidget(middle);
    layout->addWidget(after);
    proc_SetAccessName(before, QStringLiteral("앞"));
    proc_SetAccessName(middle, QStringLiteral("목록"));
    proc_SetAccessName(after, QStringLiteral("뒤"));
}

// A date edit between two line edits, in a window of its own.
struct DateEditRow
{
    QWidget host;
    QLineEdit *before = new QLineEdit(&host);
    DateEdit *edit = new DateEdit(&host);
    QLineEdit *after = new QLineEdit(&host);

    explicit DateEditRow(const QDate &date)
    {
        lineUp(&host, before, edit, after);
        edit->setDate(date);
    }
    bool show()
    {
        host.show();
        QApplication::setActiveWindow(&host);
        return QTest::qWaitForWindowActive(&host);
    }
    // Tab (forward) or Shift+Tab on the edit; where the keyboard went.
    QWidget *leave(bool forward)
    {
        if (forward)
            QTest::keyClick(edit, Qt::Key_Tab);
        else
            QTest::keyClick(edit, Qt::Key_Backtab, Qt::ShiftModifier);
        return QApplication::focusWidget();
    }
};

// The first cell of the first row that takes an editor.
QModelIndex firstEditable(const QAbstractItemModel *model)
{
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->index(0, c).flags() & Qt::ItemIsEditable)
            return model->index(0, c);
    return {};
}

// The four keys, with where each sends the focus, for a widget of a case:
// columns "kindNo" (the case), "key", "modifiers", "forward".
void addTabKeyRows(const char *caseName, int caseNo)
{
    const struct
    {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool forward;
    } keys[] = {
        {"Tab", Qt::Key_Tab, Qt::NoModifier, true},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, false},
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, true},
        {"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, false},
    };
    for (const auto &k : keys)
        QTest::addRow("%s, %s", caseName, k.name) << caseNo << int(k.key) << int(k.modifiers) << k.forward;
}

void addTabKeyColumns()
{
    QTest::addColumn<int>("kindNo");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("forward");
}

bool opensEditor(Kind kind)
{
    return kind == Kind::GridEditorOpen || kind == Kind::GoodsEditorOpen;
}

} // namespace

class TestTabKeys : public QObject
{
    Q_OBJECT
private slots:
    void tabLeaves_data()
    {
        addTabKeyColumns();
        const std::pair<const char *, Kind> kinds[] = {
            {"grid", Kind::Grid},
            {"grid with an editable column", Kind::GridEditable},
            {"grid, cell editor open", Kind::GridEditorOpen},
            {"grid with bands and footer", Kind::GridBandsFooter},
            {"table view", Kind::TableView},
            {"list widget", Kind::ListWidget},
            {"tree widget", Kind::TreeWidget},
            {"goods tree", Kind::Goods},
            {"goods tree, cell editor open", Kind::GoodsEditorOpen},
            {"rider cards", Kind::RiderCards},
        };
        for (const auto &[kindName, kind] : kinds)
            addTabKeyRows(kindName, int(kind));
    }
    void tabLeaves()
    {
        QFETCH(int, kindNo);
        const Kind kind = Kind(kindNo);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, forward);
        QWidget host;
        auto *before = new QLineEdit(&host);
        GridModel cards;
        QAbstractItemView *view = build(kind, &host, &cards);
        auto *after = new QLineEdit(&host);
        lineUp(&host, before, view, after);
        host.resize(600, 300);
        host.show();
        QApplication::setActiveWindow(&host);
        QVERIFY(QTest::qWaitForWindowActive(&host));
        view->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), view);
        const QModelIndex first = view->model()->index(0, 0);
        view->setCurrentIndex(first);

        if (opensEditor(kind)) {
            const QModelIndex cell = firstEditable(view->model());
            view->setCurrentIndex(cell);
            view->edit(cell);
            QPointer<QWidget> editor = QApplication::focusWidget();
            QVERIFY(editor && editor != view && view->isAncestorOf(editor));
            QTest::keyClicks(editor, QStringLiteral("zz"));
            QTest::keyClick(editor, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            QCOMPARE(QApplication::focusWidget(), forward ? after : before);
            // Closed, no editor opened on the next cell.
            QVERIFY(!editor || editor->isHidden());
            QVERIFY(!view->isAncestorOf(QApplication::focusWidget()));
            // The edit is kept.
            QCOMPARE(cell.data().toString(), QStringLiteral("zz"));
            return;
        }

        // Arrows walk the cells and keep the focus in the view.
        QTest::keyClick(view, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), view);
        QVERIFY(view->currentIndex().isValid());
        QVERIFY(view->currentIndex() != first);
        const QModelIndex current = view->currentIndex();

        QTest::keyClick(view, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(QApplication::focusWidget(), forward ? after : before);
        // Leaving moved no cell.
        QCOMPARE(view->currentIndex(), current);
    }

    void memoTabLeaves_data()
    {
        addTabKeyColumns(); // kindNo: 0 editable, 1 read-only viewer, 2 with a length limit
        const char *memos[] = {"memo", "read-only viewer", "memo with a length limit"};
        for (int m = 0; m < 3; ++m)
            addTabKeyRows(memos[m], m);
    }
    void memoTabLeaves()
    {
        QFETCH(int, kindNo);
        const int memo = kindNo;
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, forward);
        QWidget host;
        auto *before = new QLineEdit(&host);
        auto *edit = new QPlainTextEdit(&host);
        auto *after = new QLineEdit(&host);
        lineUp(&host, before, edit, after);
        makeTabLeave(edit);
        edit->setReadOnly(memo == 1);
        if (memo == 2)
            proc_LimitPlainText(edit, 40);
        edit->setPlainText(QStringLiteral("태평로1가 31"));
        host.show();
        QApplication::setActiveWindow(&host);
        QVERIFY(QTest::qWaitForWindowActive(&host));
        edit->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), edit);
        edit->moveCursor(QTextCursor::Start);

        QTest::keyClick(edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(QApplication::focusWidget(), forward ? after : before);
        QCOMPARE(edit->toPlainText(), QStringLiteral("태평로1가 31"));
    }

    // A date edit is one stop: Tab and Shift+Tab leave it at once from any
    // of its sections, leaving the date as it was.
    void dateEditTabLeaves_data()
    {
        QTest::addColumn<int>("kindNo"); // 0 plain, 1 typing dropped, 2 may be empty (and is)
        QTest::addColumn<int>("section");
        QTest::addColumn<bool>("forward");
        const char *kinds[] = {"date edit", "date edit picked from its calendar", "empty date edit"};
        for (int k = 0; k < 3; ++k)
            for (int section = 0; section < 3; ++section)
                for (const bool forward : {true, false})
                    QTest::addRow("%s, section %d, %s", kinds[k], section, forward ? "Tab" : "Shift+Tab")
                        << k << section << forward;
    }
    void dateEditTabLeaves()
    {
        QFETCH(int, kindNo);
        QFETCH(int, section);
        QFETCH(bool, forward);
        DateEditRow row(QDate(2026, 12, 7));
        DateEdit *edit = row.edit;
        edit->setTypingDiscarded(kindNo == 1);
        if (kindNo == 2) {
            edit->setEmptyAllowed();
            edit->setEmpty();
        }
        const QDate date = edit->date();
        QVERIFY(row.show());
        edit->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), edit);
        edit->setCurrentSectionIndex(section);

        QCOMPARE(row.leave(forward), forward ? row.after : row.before);
        QCOMPARE(edit->date(), date);
    }

    // A date typed whole, after a click into the edit and Ctrl+A, stays in
    // the edit (its separators and each completed part move on to the next
    // part, not to the next control) and sets the date; Tab then leaves to the
    // next control, Shift+Tab to the previous. The keys go to whichever
    // control has the keyboard, as a user's do.
    void dateEditTypedWhole_data()
    {
        QTest::addColumn<int>("kindNo"); // 0 plain, 1 may be empty (and holds a date), 2 may be empty (and is)
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("expected");
        QTest::addColumn<bool>("forward");
        const char *kinds[] = {"date edit", "date edit that may be empty", "empty date edit"};
        const struct
        {
            const char *name;
            const char *typed;
            QDate expected;
        } forms[] = {
            {"with separators", "2026-11-06", QDate(2026, 11, 6)},
            {"digits only", "20261106", QDate(2026, 11, 6)},
            {"short month and day", "2027-3-5", QDate(2027, 3, 5)},
        };
        for (int k = 0; k < 3; ++k)
            for (const auto &form : forms)
                for (const bool forward : {true, false})
                    QTest::addRow("%s, %s, then %s", kinds[k], form.name, forward ? "Tab" : "Shift+Tab")
                        << k << QString::fromLatin1(form.typed) << form.expected << forward;
    }
    void dateEditTypedWhole()
    {
        QFETCH(int, kindNo);
        QFETCH(QString, typed);
        QFETCH(QDate, expected);
        QFETCH(bool, forward);
        DateEditRow row(QDate(2026, 12, 8));
        DateEdit *edit = row.edit;
        if (kindNo > 0)
            edit->setEmptyAllowed();
        if (kindNo == 2)
            edit->setEmpty();
        QVERIFY(row.show());
        if (kindNo < 2)
            QCOMPARE(edit->text(), QStringLiteral("2026-12-08[화]"));

        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(8, edit->height() / 2));
        QTRY_COMPARE(QApplication::focusWidget(), edit);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        for (const QChar c : typed) {
            QWidget *focused = QApplication::focusWidget();
            QVERIFY(focused);
            QTest::keyClick(focused, c.toLatin1());
        }
        QCOMPARE(QApplication::focusWidget(), edit);
        QCOMPARE(row.before->text(), QString());
        QCOMPARE(row.after->text(), QString());
        QCOMPARE(edit->date(), expected);
        QVERIFY(!edit->isEmpty());

        QCOMPARE(row.leave(forward), forward ? row.after : row.before);
        QCOMPARE(edit->date(), expected);
        QCOMPARE(edit->dateText(), expected.toString(QStringLiteral("yyyyMMdd")));
    }

    // In the date edit the arrows still go from section to section, and up
    // and down change the section's value; Ctrl+Tab turns the pages around it.
    void dateEditArrowsKeepTheirWork()
    {
        QTabWidget pages;
        auto *host = new QWidget;
        auto *edit = new DateEdit(host);
        auto *after = new QLineEdit(host);
        auto *layout = new QHBoxLayout(host);
        layout->addWidget(edit);
        layout->addWidget(after);
        proc_SetAccessName(edit, QStringLiteral("시작일"));
        proc_SetAccessName(after, QStringLiteral("뒤"));
        pages.addTab(host, QStringLiteral("조회"));
        auto *next = new QLineEdit;
        proc_SetAccessName(next, QStringLiteral("다음"));
        pages.addTab(next, QStringLiteral("다음"));
        edit->setDate(QDate(2026, 12, 7));
        pages.show();
        QApplication::setActiveWindow(&pages);
        QVERIFY(QTest::qWaitForWindowActive(&pages));
        edit->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), edit);
        edit->setCurrentSectionIndex(0);

        QTest::keyClick(edit, Qt::Key_Up);
        QCOMPARE(edit->date(), QDate(2027, 12, 7));
        for (int i = 0; i < 8 && edit->currentSection() != QDateTimeEdit::MonthSection; ++i)
            QTest::keyClick(edit, Qt::Key_Right);
        QCOMPARE(edit->currentSection(), QDateTimeEdit::MonthSection);
        QTest::keyClick(edit, Qt::Key_Down);
        QCOMPARE(edit->date(), QDate(2027, 11, 7));
        for (int i = 0; i < 8 && edit->currentSection() != QDateTimeEdit::YearSection; ++i)
            QTest::keyClick(edit, Qt::Key_Left);
        QCOMPARE(edit->currentSection(), QDateTimeEdit::YearSection);
        QCOMPARE(QApplication::focusWidget(), edit);

        QTest::keyClick(edit, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(pages.currentIndex(), 1);
        QCOMPARE(edit->date(), QDate(2027, 11, 7));
    }

    // A tab character that comes in (pasted, set by the program) is a space;
    // one undo takes the paste away whole.
    void memoTakesNoTab_data()
    {
        QTest::addColumn<bool>("limited");
        QTest::newRow("memo") << false;
        QTest::newRow("memo with a length limit") << true;
    }
    void memoTakesNoTab()
    {
        QFETCH(bool, limited);
        QPlainTextEdit edit;
        makeTabLeave(&edit);
        if (limited)
            proc_LimitPlainText(&edit, 10);
        edit.setPlainText(QStringLiteral("x\ty"));
        QCOMPARE(edit.toPlainText(), QStringLiteral("x y"));
        edit.moveCursor(QTextCursor::End);
        QApplication::clipboard()->setText(QStringLiteral("a\tb\t"));
        edit.paste();
        QCOMPARE(edit.toPlainText(), QStringLiteral("x ya b "));
        edit.undo();
        QCOMPARE(edit.toPlainText(), QStringLiteral("x y"));
    }
};

QORVORT_TEST(TestTabKeys)
#include "tst_tabkeys.moc"
