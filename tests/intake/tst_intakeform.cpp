// The intake window's own side of a new order: its pages, the store list with
// its share kinds and filter, the chosen store's data, and closing a tab.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QLabel>
#include <QGroupBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "foundation/IniFile.h"
#include "foundation/ugnl.h"
#include "IntakeFixture.h"
#include "intake/ACCEPTU.h"
#include "widgets/MoneyEdit.h"
#include "intake/ACPU.h"
#include "main/MainStart.h"
#include "main/MainU.h"
#include "main/Settings.h"
#include "support/ProgramForms.h"
#include "support/TestMain.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"

using namespace intake_testing;

namespace {

// Row numbers follow what the grid shows and record numbers follow the model, so rowRecord
// translates between them before ST_NAME is read. Once a filter hides the middle of three records,
// row 1 is record 2, and reading the model by row would name the hidden store. With no row shown
// the list comes back empty.
QStringList shownNames(const TFRM_ACCEPT &w)
{
    QStringList names;
    for (int row = 0; row < w.CTV_STNOLIST->rowCountShown(); ++row)
        names << w.CTV_STNOLIST->gridModel()->value(w.CTV_STNOLIST->rowRecord(row), QStringLiteral("ST_NAME")).toString();
    return names;
}

} // namespace

// The tests steer the window through the globals: setStores fills the store list, gUserInfo and
// gUserSet carry the user and the settings, and the number typed into CTE_ST_NO tells
// proc_Set_Store_Data which store to load. So the globals are filled before the form's procedures
// run. A test that needs the container FRM_ACP starts the program with proc_ProgramEntry and ends
// with deleteForms.
class TestIntakeForm : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init before every test function and every data row, so no row sees the stores,
    // the user or the settings of the row before it.
    void init() { proc_ClearGlobals(); }

    void pagesAndHiddenGroupTab()
    {
        TFRM_ACCEPT w;
        QCOMPARE(w.cxPageControl1->count(), 8);
        // The caption is compared with its two blanks on either side, so trimming it in the form
        // breaks this check.
        QCOMPARE(w.cxPageControl1->tabText(TFRM_ACCEPT::kCustomerPage), QStringLiteral("  고객정보  "));
        QCOMPARE(w.cxPageControl1->tabText(1), QStringLiteral("발주배송그룹"));
        // A hidden tab still counts and keeps its index, which is why the page count above is 8
        // with only seven to see. Removing the tab instead would shift the page numbers behind it,
        // such as kStorePage.
        QVERIFY(!w.cxPageControl1->isTabVisible(1));
        QCOMPARE(w.cxPageControl1->currentIndex(), TFRM_ACCEPT::kStorePage);
    }

    // The container is created before any window is placed: no tab shows.
    void containerTabsStartHidden()
    {
        TFRM_ACP acp;
        QCOMPARE(acp.cxPageControl1->count(), 6);
        for (int i = 0; i < 6; ++i)
            QVERIFY(!acp.cxPageControl1->isTabVisible(i));
    }

    // The multi type picks the word (N 개별, M 메인, S 종속) and a share flag of Y puts "공유-" in front,
    // so M with Y gives "공유-메인".
    void shareKind_data()
    {
        QTest::addColumn<QString>("multi");
        QTest::addColumn<QString>("share");
        QTest::addColumn<QString>("kind");
        QTest::newRow("single") << "N" << "N" << "개별";
        QTest::newRow("single shared") << "N" << "Y" << "공유-개별";
        QTest::newRow("main") << "M" << "N" << "메인";
        QTest::newRow("main shared") << "M" << "Y" << "공유-메인";
        QTest::newRow("dependent") << "S" << "N" << "종속";
        QTest::newRow("dependent shared, empty flag") << "" << "" << "공유-종속";
    }
    void shareKind()
    {
        QFETCH(QString, multi);
        QFETCH(QString, share);
        // QTEST takes the expected value from the current row's column of that name, so "kind"
        // needs no QFETCH.
        QTEST(func_StoreShareKind(multi, share), "kind");
    }

    // A time between two steps goes up to the next one: 45 seconds become 50초, 61 become 2분, and
    // 200, which is 3 minutes 20, goes to 5분, while 180 is exactly 3분. Past the 10분 step, as with
    // 700, the choice is 무제한, and so it is for negative times; 0 has its own item 즉시.
    void lockTime_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("caption");
        QTest::newRow("45") << 45 << "50초";
        QTest::newRow("61") << 61 << "2분";
        QTest::newRow("180") << 180 << "3분";
        QTest::newRow("200") << 200 << "5분";
        QTest::newRow("600") << 600 << "10분";
        QTest::newRow("700") << 700 << "무제한";
        QTest::newRow("0") << 0 << "즉시";
        QTest::newRow("-1") << -1 << "무제한";
        QTest::newRow("-7") << -7 << "무제한";
    }
    // The store's lock time selects its combo item when the store is set.
    void lockTime()
    {
        QFETCH(int, seconds);
        TST_LIST s = storeRecord(QStringLiteral("0000001"), QStringLiteral("행복치킨"), QStringLiteral("N"));
        s.DVRY_LOCK_TIME = seconds;
        // proc_Set_Store_Data finds the store by the number in CTE_ST_NO, so the list has to hold
        // it before the call.
        setStores({s});
        TFRM_ACCEPT w;
        w.CTE_ST_NO->setText(QStringLiteral("0000001"));
        w.proc_Set_Store_Data();
        QTEST(w.CCB_LOCK_TIME->description(), "caption");
        // The tag keeps the seconds as the store has them, not the rounded step: for 45 the combo
        // shows 50초 and the tag stays 45. cxLabel44_Tag keeps the index of the item chosen with
        // it.
        QCOMPARE(w.CCB_LOCK_TIME_Tag, seconds);
        QCOMPARE(w.cxLabel44_Tag, w.CCB_LOCK_TIME->currentIndex());
    }

    // "전체" heads the food store's list but not the errand store's, which holds its own group
    // alone. With the menu popup setting on, the board stays empty even though the store has
    // groups.
    void goodsGroups_data()
    {
        QTest::addColumn<QString>("shopType");
        QTest::addColumn<QString>("menuPopup");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("food store") << "1" << "N" << QStringList{"전체", "치킨&피자", "세트<2>"};
        QTest::newRow("errand store: shop groups only") << "2" << "N" << QStringList{"심부름"};
        QTest::newRow("menu popup") << "1" << "Y" << QStringList{};
    }
    // The menu board lists the store's live groups, names decoded; deleted
    // groups and use types 4 and 5 never show.
    void goodsGroups()
    {
        QFETCH(QString, shopType);
        QFETCH(QString, menuPopup);
        QFETCH(QStringList, rows);
        TST_LIST s = storeRecord(QStringLiteral("0000001"), QStringLiteral("행복치킨"), QStringLiteral("N"));
        s.SHOP_TYPE = shopType;
        // Sets just the four fields the list is built from: number, name, use type and state,
        // where state "0" marks a deleted group.
        auto group = [](const QString &no, const QString &name, const QString &use, const QString &state) {
            TST_GOODS_GROUP_LIST g;
            g.GRP_NO = no;
            g.GRP_NAME = name;
            g.GRP_USE_TYPE = use;
            g.DATA_STATUS = state;
            return g;
        };
        // Each group left out has one reason of its own: 12 is deleted, 13 has use type 4 and 14
        // use type 5. A food store is therefore left with 11 and 15, whose names arrive with HTML
        // entities, "&lt;2&gt;" becoming "<2>".
        s.GOODS_GRP_LST = {group("11", "치킨&amp;피자", "1", "1"), group("12", "삭제됨", "1", "0"),
                           group("13", "옵션", "4", "1"), group("14", "배달앱", "5", "1"),
                           group("15", "세트&lt;2&gt;", "2", "1"), group("16", "심부름", "3", "1")};
        // Takes group 16, the one of use type 3, away from the food store, so the food row tells
        // nothing about how such a group would be treated there.
        if (shopType == QLatin1String("1"))
            s.GOODS_GRP_LST.removeLast();
        setStores({s});
        // The setting is in place before the window exists, so the case holds whether the form
        // reads it at creation or when the store is set.
        gUserSet.MenuPopup = menuPopup;
        TFRM_ACCEPT w;
        w.CTE_ST_NO->setText(QStringLiteral("0000001"));
        w.proc_Set_Store_Data();
        QStringList shown;
        const GridModel *m = w.CTV_GOODS_GRP->gridModel();
        for (int r = 0; r < m->recordCount(); ++r)
            shown << m->value(r, 0).toString();
        QCOMPARE(shown, rows);
        // Column 1 holds the group number. Row 0 is "전체", so the first real group of a food store
        // is in row 1; the errand store has no such leading row and the popup case has no rows,
        // hence the condition.
        if (!rows.isEmpty() && shopType == QLatin1String("1"))
            QCOMPARE(m->value(1, 1).toString(), QStringLiteral("11"));
    }

    // Keyword groups: "전체" first, then each group with its number, by order;
    // a store without groups leaves the list empty, not holding the last store's.
    void keywordGroups()
    {
        TST_LIST a = storeRecord(QStringLiteral("0000001"), QStringLiteral("행복치킨"), QStringLiteral("N"));
        TST_MSG_GRP g1;
        g1.GRP_NO = QStringLiteral("7");
        g1.GRP_TEXT = QStringLiteral("아파트");
        g1.VIEW_ORDER = QStringLiteral("3");
        TST_MSG_GRP g2;
        g2.GRP_NO = QStringLiteral("8");
        g2.GRP_TEXT = QStringLiteral("학교");
        // The store gives 7 before 8, yet 8 is listed first: "전체" sorts with -1, a group without
        // an order counts as 1, and 7 has order 3.
        a.ST_MSG_ADDR = {g1, g2};
        TST_LIST b = storeRecord(QStringLiteral("0000002"), QStringLiteral("피자집"), QStringLiteral("N"));
        setStores({a, b});
        TFRM_ACCEPT w;
        w.CTE_ST_NO->setText(QStringLiteral("0000001"));
        w.proc_Set_Store_Data();
        // The model pointer is used again after the second store is set, so the grid must empty
        // and refill this same model and not swap it for a new one.
        const GridModel *m = w.CTV_ADDR_GRP->gridModel();
        QCOMPARE(m->recordCount(), 3);
        QCOMPARE(m->value(0, 0).toString(), QStringLiteral("전체"));
        QCOMPARE(m->value(0, 2).toInt(), -1);
        QCOMPARE(m->value(1, 1).toString(), QStringLiteral("8"));
        QCOMPARE(m->value(1, 2).toInt(), 1); // no order given
        QCOMPARE(m->value(2, 1).toString(), QStringLiteral("7"));
        QCOMPARE(m->value(2, 2).toInt(), 3);
        // The focus rests on "전체" after filling. The grid's tag is 0 while there are groups and
        // turns to 1 below, when the second store leaves the list empty.
        QCOMPARE(w.CTV_ADDR_GRP->focusedRecord(), 0);
        QCOMPARE(w.CTV_ADDR_GRP_Tag, 0);
        w.CTE_ST_NO->setText(QStringLiteral("0000002"));
        w.proc_Set_Store_Data();
        QCOMPARE(m->recordCount(), 0);
        QCOMPARE(w.CTV_ADDR_GRP_Tag, 1);
    }

    // With the balances set in the test, usable is 9000001000 - 1000 = 9000000000, and sendable
    // takes off the deposit of 2000 as well, giving 8999998000. Both are too large for a 32-bit
    // integer, so any narrowing on the way to the fields would show.
    void payPage_data()
    {
        QTest::addColumn<bool>("master");
        QTest::addColumn<QString>("payType");
        // A row's value must have exactly the type its column was declared with, which is why the
        // numbers in the rows are wrapped in qint64.
        QTest::addColumn<qint64>("usable");
        QTest::addColumn<qint64>("sendable");
        QTest::addColumn<QString>("cash");
        QTest::newRow("master, pay type 2") << true << "2" << qint64(9000000000) << qint64(8999998000) << "현금(P)";
        QTest::newRow("not master") << false << "1" << qint64(0) << qint64(0) << "현금";
    }
    // The balances (past 32 bits) are shown to a master only; the cash button
    // names the store's pay type; the transfer fields start empty.
    void payPage()
    {
        QFETCH(bool, master);
        QFETCH(QString, payType);
        TST_LIST s = storeRecord(QStringLiteral("0000001"), QStringLiteral("행복치킨"), QStringLiteral("N"));
        s.WK_GOODS_PAY_TYPE = payType;
        setStores({s});
        gUserInfo.HDBR_MASTER_YN = master;
        gUserInfo.GRP_CASH = QStringLiteral("9000001000");
        gUserInfo.CASH_OSTD = QStringLiteral("1000");
        gUserInfo.CASH_DEPOSIT = QStringLiteral("2000");
        TFRM_ACCEPT w;
        // Leftovers of an earlier transfer are put in first: a name, its tag, a note and an
        // amount. Without them the checks for empty fields at the end would pass on a fresh form
        // whatever proc_Set_Store_Data does.
        w.cxTextEdit4->setText(QStringLiteral("이전"));
        w.cxTextEdit4_Tag = 5;
        w.cxTextEdit3->setText(QStringLiteral("메모"));
        w.cxCurrencyEdit1->setValue(300);
        w.CTE_ST_NO->setText(QStringLiteral("0000001"));
        w.proc_Set_Store_Data();
        QTEST(w.cxCurrencyEdit2->value(), "usable");
        QTEST(w.cxCurrencyEdit3->value(), "sendable");
        // Comparing the two conditions checks both directions: the balance is masked for a user
        // who is not a master and must be readable for one who is.
        QCOMPARE(w.cxCurrencyEdit2->echoMode() == QLineEdit::Password, !master);
        QTEST(w.cxButton25->text(), "cash");
        QVERIFY(w.cxTextEdit4->text().isEmpty());
        QCOMPARE(w.cxTextEdit4_Tag, 0);
        QVERIFY(w.cxTextEdit3->text().isEmpty());
        QCOMPARE(w.cxCurrencyEdit1->value(), qint64(0));
    }

    // Deleted stores are never listed; the first eligible store is chosen
    // when none is, a dependent one only for a user of MULTI_TYPE "S".
    void storeList_data()
    {
        // The list starts with a deleted store, then a dependent one. A user of type B passes over
        // both and gets 0000003, while an S user gets 0000002. The preset 0000004 stays chosen
        // although that store is a stopped one, so proc_InitStGrid picks a store only when none is
        // set.
        QTest::addColumn<QString>("userType");
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("branch user: first single/main store") << "B" << "" << "0000003";
        QTest::newRow("S user: the dependent store") << "S" << "" << "0000002";
        QTest::newRow("store already set stays") << "S" << "0000004" << "0000004";
    }
    void storeList()
    {
        QFETCH(QString, userType);
        QFETCH(QString, preset);
        // The last argument of storeRecord is the store's state: "2" for this stopped store and
        // "0" for the deleted one below.
        TST_LIST cash = storeRecord(QStringLiteral("0000004"), QStringLiteral("정지분식"), QStringLiteral("N"), QStringLiteral("2"));
        cash.CASH_ST = QStringLiteral("12500");
        cash.ST_TEL = QStringLiteral("0212345678");
        setStores({storeRecord(QStringLiteral("0000001"), QStringLiteral("삭제상회"), QStringLiteral("N"), QStringLiteral("0")),
                   storeRecord(QStringLiteral("0000002"), QStringLiteral("종속점"), QStringLiteral("S")),
                   storeRecord(QStringLiteral("0000003"), QStringLiteral("메인점"), QStringLiteral("M")), cash});
        gUserInfo.MULTI_TYPE = userType;
        TFRM_ACCEPT w;
        w.CTE_ST_NO->setText(preset);
        w.proc_InitStGrid();
        QCOMPARE(shownNames(w), (QStringList{QStringLiteral("종속점"), QStringLiteral("메인점"), QStringLiteral("정지분식")}));
        QTEST(w.CTE_ST_NO->text(), "chosen");
        // The store with the cash is fourth in the global list but third in the grid, because the
        // deleted one gets no row; hence row 2. The column is looked up by name, so this check
        // does not depend on the column order.
        const QModelIndex cashIndex = w.CTV_STNOLIST->model()->index(2, w.CTV_STNOLIST->columnIndex(QStringLiteral("CASH")));
        QCOMPARE(cashIndex.data().toString(), QStringLiteral("12,500"));
        // The display text is formatted while the record keeps bare digits: 0212345678 is cut
        // after the two-digit area code 02, giving 02-1234-5678.
        const QModelIndex telIndex = w.CTV_STNOLIST->model()->index(2, w.CTV_STNOLIST->columnIndex(QStringLiteral("ST_TEL")));
        QCOMPARE(telIndex.data().toString(), QStringLiteral("02-1234-5678"));
        // Refilling does not add the rows twice.
        w.proc_InitStGrid();
        QCOMPARE(w.CTV_STNOLIST->recordCount(), 3);
    }

    // A stopped store's row is drawn with red text, an active one black on white.
    void stoppedStoreIsRed()
    {
        setStores({storeRecord(QStringLiteral("0000001"), QStringLiteral("정상점"), QStringLiteral("N")),
                   storeRecord(QStringLiteral("0000002"), QStringLiteral("정지점"), QStringLiteral("N"), QStringLiteral("2"))});
        TFRM_ACCEPT w;
        w.proc_InitStGrid();
        // Together with the State_Selected bit removed below, this keeps the selection's own
        // colours from standing in for the row's.
        w.CTV_STNOLIST->clearSelection();
        // Gives the colour without painting anything. If the grid has some other delegate the
        // result is an invalid QColor, which equals neither black nor red, so the comparison fails
        // instead of the test crashing.
        auto textColour = [&](int row) {
            QStyleOptionViewItem option;
            option.initFrom(w.CTV_STNOLIST);
            option.state &= ~QStyle::State_Selected;
            const QModelIndex index = w.CTV_STNOLIST->model()->index(row, w.CTV_STNOLIST->columnIndex(QStringLiteral("ST_NAME")));
            // The options the delegate paints the cell with.
            auto *delegate = qobject_cast<StoreRowDelegate *>(w.CTV_STNOLIST->itemDelegate());
            if (!delegate)
                return QColor();
            delegate->initStyleOption(&option, index);
            return option.palette.color(QPalette::Text);
        };
        QCOMPARE(textColour(0), QColor(Qt::black));
        QCOMPARE(textColour(1), QColor(Qt::red));
    }

    // Delivery-group rows: out of service orange, in service white, no state
    // the default look.
    void groupRowColours()
    {
        TFRM_ACCEPT w;
        GridModel *m = w.CTV_DVRY_TYPE->gridModel();
        // The rows are appended in the order of the checks below: state 0, state 1, then no state
        // at all.
        for (const char *state : {"0", "1", ""}) {
            const int r = m->appendRecord();
            m->setValue(r, QStringLiteral("DT_NAME"), QStringLiteral("그룹"));
            m->setValue(r, QStringLiteral("STATUS_TYPE"), QString::fromLatin1(state));
        }
        // An invalid QColor stands for "no brush set", which is what row 2 expects. It is also
        // returned when the delegate is of another class, and the checks of rows 0 and 1 would
        // fail then.
        auto background = [&](int row) {
            QStyleOptionViewItem option;
            option.initFrom(w.CTV_DVRY_TYPE);
            option.state &= ~QStyle::State_Selected;
            auto *delegate = qobject_cast<DvryGroupRowDelegate *>(w.CTV_DVRY_TYPE->itemDelegate());
            if (!delegate)
                return QColor();
            delegate->initStyleOption(&option, w.CTV_DVRY_TYPE->model()->index(row, 0));
            return option.backgroundBrush.style() == Qt::NoBrush ? QColor() : option.backgroundBrush.color();
        };
        QCOMPARE(background(0), QColor(255, 128, 0));
        QCOMPARE(background(1), QColor(Qt::white));
        QCOMPARE(background(2), QColor());
    }

    // The blanks around the typed word are dropped and the word may stand anywhere in the name, at
    // the end of 행복치킨 as well as at the start of 치킨나라.
    void filterByName()
    {
        setStores({storeRecord(QStringLiteral("0000001"), QStringLiteral("행복치킨"), QStringLiteral("N")),
                   storeRecord(QStringLiteral("0000002"), QStringLiteral("정다운 피자"), QStringLiteral("N")),
                   storeRecord(QStringLiteral("0000003"), QStringLiteral("치킨나라"), QStringLiteral("M"))});
        TFRM_ACCEPT w;
        w.proc_InitStGrid();
        w.CTE_ST_NAME_SEARCH->setText(QStringLiteral("  치킨 "));
        QTest::keyClick(w.CTE_ST_NAME_SEARCH, Qt::Key_Return);
        QCOMPARE(shownNames(w), (QStringList{QStringLiteral("행복치킨"), QStringLiteral("치킨나라")}));
        w.CTE_ST_NAME_SEARCH->clear();
        // The button applies the filter just as the Return key does, and an empty word brings all
        // three stores back.
        w.cxButton31->click();
        QCOMPARE(w.CTV_STNOLIST->rowCountShown(), 3);
    }

    // An errand store shows the errand radio checked and "준비시간".
    void shopType_data()
    {
        // One field, SHOP_TYPE, switches the radio and all three captions together, so each row
        // lists the full set. An unset type is treated like a food store.
        QTest::addColumn<QString>("shopType");
        QTest::addColumn<bool>("errand");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("memberCaption");
        QTest::addColumn<QString>("dateCaption");
        QTest::newRow("food") << "1" << false << "조리시간" << "펠모어플회원" << "어플인증일자";
        QTest::newRow("errand") << "2" << true << "준비시간" << "하니띠회원" << "성인인증일자";
        QTest::newRow("unset: food") << "" << false << "조리시간" << "펠모어플회원" << "어플인증일자";
    }
    void shopType()
    {
        QFETCH(QString, shopType);
        QFETCH(bool, errand);
        TST_LIST s = storeRecord(QStringLiteral("0000001"), QStringLiteral("심부름센터"), QStringLiteral("N"));
        s.SHOP_TYPE = shopType;
        setStores({s});
        TFRM_ACCEPT w;
        w.CTE_ST_NO->setText(QStringLiteral("0000001"));
        w.proc_Set_Store_Data();
        QTEST(w.cxLabel3->text(), "caption");
        QTEST(w.cxLabel23->text(), "memberCaption");
        QTEST(w.cxLabel24->text(), "dateCaption");
        QCOMPARE(w.CRB_HANTIS->isChecked(), errand);
        // The errand radio stays checked when clicked; the kind stays a delivery.
        if (errand) {
            QTest::mouseClick(w.CRB_HANTIS, Qt::LeftButton);
            QVERIFY(w.CRB_HANTIS->isChecked());
            // Both radios are checked at the same time, so they must not share one exclusive
            // group; there, checking one would clear the other.
            QVERIFY(w.CRB_ORD->isChecked());
        }
        // isHidden is used since the window is never shown in this test: isVisible would be false
        // for every child then, while isHidden tells only whether the widget itself is hidden.
        // Exactly one of the two boxes is out, cxGroupBox13 for an errand store and cxGroupBox2
        // otherwise.
        QCOMPARE(w.cxGroupBox13->isHidden(), !errand);
        QCOMPARE(w.cxGroupBox2->isHidden(), errand);
        QVERIFY(w.CRB_ORD->isChecked());
    }

    // "김" is in two of the three names. "010-3000" matches two numbers once its dash is dropped,
    // and "0002" is found in just one of them. A search of blanks only counts as no filter.
    void riderFilter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("shown");
        QTest::newRow("name") << "김" << 2;
        QTest::newRow("terminal digits") << "010-3000" << 2;
        QTest::newRow("digits of one") << "0002" << 1;
        QTest::newRow("empty") << "  " << 3;
    }
    void riderFilter()
    {
        QFETCH(QString, typed);
        TFRM_ACCEPT w;
        GridModel *m = w.CTV_DVRY->gridModel();
        // The numbers are stored as bare digits. One search word is compared with both columns,
        // the name and the number, so a single field serves for either.
        const char *riders[][2] = {{"김배송", "01030000001"}, {"이배송", "01030000002"}, {"김대리", "0215881234"}};
        for (const auto &r : riders) {
            const int i = m->appendRecord();
            m->setValue(i, QStringLiteral("cxGridColumn29"), QString::fromUtf8(r[0]));
            m->setValue(i, QStringLiteral("CTV_DVRYColumn5"), QString::fromUtf8(r[1]));
        }
        w.CTE_DVLY_SEARCH->setText(typed);
        QTest::keyClick(w.CTE_DVLY_SEARCH, Qt::Key_Return);
        QTEST(w.CTV_DVRY->rowCountShown(), "shown");
    }

    // The store's coordinates, order path, index and the distance range kept
    // for it in the settings file come onto the form; an unknown code empties
    // the name.
    void storeData()
    {
        // Declared ahead of the window, so the folder with the settings file is still there when
        // the window is destroyed.
        QTemporaryDir dir;
        // The globals own the settings file (freed by the next clear).
        gIni = new IniFile(dir.filePath(QStringLiteral("env.ini")));
        // The test sets no LAST_DISTANCE on the record, so the 7 expected in the combo and in
        // gStList has to be read from this file under the store's number.
        func_WriteStoreDistance(*gIni, QStringLiteral("0000002"), QStringLiteral("7"));
        TST_LIST s = storeRecord(QStringLiteral("0000002"), QStringLiteral("정다운 피자"), QStringLiteral("N"));
        s.ST_LNG_X = QStringLiteral("127.0276");
        s.ST_LAT_Y = QStringLiteral("37.4979");
        s.TEL_TYPE_CD = QStringLiteral("02");
        s.CRB_DONG = 1; // administrative dongs
        setStores({storeRecord(QStringLiteral("0000001"), QStringLiteral("행복치킨"), QStringLiteral("N")), s});
        TFRM_ACCEPT w;
        // The combo is given its codes by hand, and before the store is set, because a code can
        // only select an item that is already in the list. Code 02 then stands for 어플.
        w.CCB_O3->setItems({{QStringLiteral("01"), QStringLiteral("전화")}, {QStringLiteral("02"), QStringLiteral("어플")}});
        w.CTE_ST_NO->setText(QStringLiteral("0000002"));
        w.proc_Set_Store_Data();
        QCOMPARE(w.CTE_ST_NAME->text(), QStringLiteral("정다운 피자"));
        QCOMPARE(w.CCB_O3->value(), QStringLiteral("02"));
        QCOMPARE(w.CTE_ST_MAX_X->text(), QStringLiteral("127.0276"));
        QCOMPARE(w.CTE_ST_MAX_Y->text(), QStringLiteral("37.4979"));
        // The group box's tag is the store's position in gStList counted from 0. This store is
        // second, so the tag is 1 and gStList[1] below is the same store.
        QCOMPARE(w.cxGroupBox17->Tag, 1);
        QCOMPARE(w.CCB_DISTANCE->currentText(), QStringLiteral("7"));
        QCOMPARE(QString(gStList[1].LAST_DISTANCE), QStringLiteral("7"));
        QVERIFY(w.CRB_DONG8->isChecked());
        // Going back to the first store must move the choice from CRB_DONG8 to CRB_DONG, so the
        // setting of the store shown before is not carried over.
        w.CTE_ST_NO->setText(QStringLiteral("0000001"));
        w.proc_Set_Store_Data();
        QVERIFY(w.CRB_DONG->isChecked());
        w.CTE_ST_NO->setText(QStringLiteral("9999999"));
        w.proc_Set_Store_Data();
        QVERIFY(w.CTE_ST_NAME->text().isEmpty());
    }

    // A new order shows its own buttons alone; the modify window hides them
    // until its order is loaded. Disabling the status buttons reaches every
    // group but leaves the close buttons usable.
    void statusButtonGroups()
    {
        oneStore();
        TFRM_ACCEPT w;
        // The window is first put in a wrong state, a foreign group shown and the buttons
        // disabled, so that proc_Init has something to undo.
        w.CGB_ST3003->show();
        w.proc_Enable_Status_Buttons(false);
        w.proc_Init();
        QCOMPARE(w.statusGroups().size(), 8);
        // Of the eight groups exactly one may be showing, CGB_ACC. Comparing the two conditions
        // catches a missing CGB_ACC as well as any extra group.
        for (QGroupBox *g : w.statusGroups())
            QCOMPARE(!g->isHidden(), g == w.CGB_ACC);
        QVERIFY(w.CBT_71001->isEnabled());
        QCOMPARE(w.CBT_ACCEPT->property("Tag").toInt(), 1001);
        QCOMPARE(w.CBT_REQ->property("Tag").toInt(), 4003);
        w.proc_Enable_Status_Buttons(false);
        // The object name goes into the failure message, since inside the loop the source line
        // alone would not tell which button was left enabled.
        for (QPushButton *b : {w.CBT_10009, w.cxButton86, w.CBT_23003, w.CBT_44001, w.CBT_540021, w.CBT_61003,
                               w.CBT_72001, w.cxButton28, w.cxButton32})
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
        const QStringList closeNames{"CBT_CLOSE", "CBT_10010", "CBT_20010", "CBT_30010", "CBT_40010",
                                     "CBT_50010", "CBT_60010", "CBT_70010", "cxButton30"};
        // The buttons are found by object name, so a renamed button comes back as null; the check
        // on b turns that into a failure with the name in it.
        for (const QString &name : closeNames) {
            auto *b = w.findChild<QPushButton *>(name);
            QVERIFY2(b && b->isEnabled(), qPrintable(name));
        }
        // GI_GUBUN 1 makes this a modify window. proc_Init then hides every group but still
        // enables the buttons disabled above, as the last check shows, so they are ready once a
        // group is shown.
        w.GI_GUBUN = 1;
        w.proc_Init();
        for (QGroupBox *g : w.statusGroups())
            QVERIFY(g->isHidden());
        QVERIFY(w.CBT_10009->isEnabled());
    }

    // Every state group's close button closes the tab.
    void stateCloseButtons()
    {
        // FRM_ACP is used from here on, so the program's entry has to run first; deleteForms at
        // the end clears the forms away for the next test.
        proc_ProgramEntry();
        for (const char *name : {"CBT_10010", "CBT_70010", "cxButton30"}) {
            // The window is made with new and is still read after its close button was clicked, so
            // closing must hide it and not delete it.
            TFRM_ACCEPT *w = new TFRM_ACCEPT;
            // The window's Tag, the place given to proc_PlaceWindow and the tab checked are the
            // same number. It tells the close button which tab to hide.
            w->Tag = 2;
            FRM_ACP->proc_PlaceWindow(w, 2);
            FRM_ACP->cxPageControl1->setTabVisible(2, true);
            w->findChild<QPushButton *>(QLatin1String(name))->click();
            QVERIFY2(!FRM_ACP->cxPageControl1->isTabVisible(2), name);
            QVERIFY(w->isHidden());
        }
        testing_support::deleteForms();
    }

    // The amount area at creation: the edition's words, every amount 0; a
    // new order starts again from 0.
    void amountDefaults()
    {
        // proc_Init is called further down, so there is one store for it to work with. The
        // captions and the visible fields are checked before that call and so come from the
        // constructor.
        oneStore();
        TFRM_ACCEPT w;
        QCOMPARE(w.cxLabel37->text(), QStringLiteral("페이잔액"));
        QCOMPARE(w.cxLabel14->text(), QStringLiteral("받을금액"));
        QVERIFY(!w.CCR_PRE_AMT->isHidden());
        QVERIFY(!w.cxLabel15->isHidden());
        // Amounts other than 0 are put in first, so the zeros after proc_Init prove a reset. The
        // text is checked too: 0 is written as "0", not left blank.
        w.CCR_AMOUNT->setValue(15000);
        w.CCR_GOODS_AMT->setValue(15000);
        w.proc_Init();
        QCOMPARE(w.CCR_AMOUNT->value(), qint64(0));
        QCOMPARE(w.CCR_GOODS_AMT->value(), qint64(0));
        QCOMPARE(w.CCR_AMOUNT->text(), QStringLiteral("0"));
    }

    // Each row names a button, the number it leaves in cxGroupBox18's tag and the words that go
    // with it. One button can cover a range, as ㅁ-ㅃ does with number 3.
    void consonantFilter_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("hint");
        QTest::newRow("all") << "CBT_ST_ALL" << 0 << "전체";
        QTest::newRow("ㅁ covers ㅃ") << "cxButton5" << 3 << "ㅁ-ㅃ";
        QTest::newRow("others") << "cxButton15" << 8 << "기타";
    }
    // A consonant button keeps its choice for the menu board; a price change
    // goes back to all consonants.
    void consonantFilter()
    {
        QFETCH(QString, button);
        TFRM_ACCEPT w;
        // Raised to 1, the value at which the form redirects the wheel, so that the 0 expected
        // after the click has to come from the button.
        w.ApplicationEvents1_Tag = 1;
        w.findChild<QPushButton *>(button)->click();
        QTEST(w.cxGroupBox18->Tag, "tag");
        QTEST(w.cxGroupBox18_Hint, "hint");
        QCOMPARE(w.ApplicationEvents1_Tag, 0);
        // Setting the charge is the price change here. After the rows with tag 3 and 8 the return
        // to 0 is a real change; the "all" row is at 0 already.
        w.CCB_CHARGE->setValue(QStringLiteral("10000"));
        QCOMPARE(w.cxGroupBox18->Tag, 0);
        QCOMPARE(w.cxGroupBox18_Hint, QStringLiteral("전체"));
    }

    // Takeout shows the pick-up and kitchen times instead of cooking after
    // dispatch; the kitchen time never lies beyond the pick-up; an errand
    // store hides cooking after dispatch.
    void takeoutTimes()
    {
        TST_LIST s = storeRecord(QStringLiteral("0000001"), QStringLiteral("행복치킨"), QStringLiteral("N"));
        s.SHOP_TYPE = QStringLiteral("1");
        TST_LIST errand = storeRecord(QStringLiteral("0000002"), QStringLiteral("심부름센터"), QStringLiteral("N"));
        errand.SHOP_TYPE = QStringLiteral("2");
        setStores({s, errand});
        TFRM_ACCEPT w;
        w.CTE_ST_NO->setText(QStringLiteral("0000001"));
        w.proc_Set_Store_Data();
        QVERIFY(w.CCB_TAKEOUT_TIME->isHidden());
        QVERIFY(!w.CGB_READH_CTH->isHidden());
        QVERIFY(w.CBR_READY_CTH_N->isChecked());
        // Checking the takeout radio alone swaps the fields, with no further call. The two times
        // come in, and the ready caption and its group go out.
        w.CRG_TAKEOUT->setChecked(true);
        QVERIFY(!w.CCB_TAKEOUT_TIME->isHidden());
        QVERIFY(!w.CCB_READ_TIME->isHidden());
        QVERIFY(w.CLB_READY_CTH->isHidden());
        QVERIFY(w.CGB_READH_CTH->isHidden());
        QCOMPARE(w.CCB_TAKEOUT_TIME->itemCount(), 12);
        // The item values are minutes and the caption splits them into hours: 90 is an hour and 30
        // minutes before.
        QCOMPARE(w.CCB_READ_TIME->descriptionOf(QStringLiteral("90")), QStringLiteral("1시간 30분 전"));
        w.CCB_TAKEOUT_TIME->setValue(QStringLiteral("20"));
        // 60 minutes would lie beyond the pick-up at 20, so the kitchen time is cut to 20 at once.
        w.CCB_READ_TIME->setValue(QStringLiteral("60"));
        QCOMPARE(w.CCB_READ_TIME->value(), QStringLiteral("20"));
        // The limit holds from the other side too: moving the pick-up from 20 down to 5 pulls the
        // kitchen time from 20 to 5 with it.
        w.CCB_TAKEOUT_TIME->setValue(QStringLiteral("5"));
        QCOMPARE(w.CCB_READ_TIME->value(), QStringLiteral("5"));
        w.CRB_ORD->setChecked(true);
        QVERIFY(w.CCB_TAKEOUT_TIME->isHidden());
        QVERIFY(!w.CGB_READH_CTH->isHidden());
        w.CTE_ST_NO->setText(QStringLiteral("0000002"));
        // The kind is back to delivery when the errand store is set, so here the ready group is
        // hidden by the shop type and not by takeout.
        w.proc_Set_Store_Data();
        QVERIFY(w.CLB_READY_CTH->isHidden());
        QVERIFY(w.CGB_READH_CTH->isHidden());
    }

    // Captions between delivery and takeout, and a new order after a takeout of an
    // errand store starts from a food store's kind group with the delivery captions.
    void kindCaptions()
    {
        TST_LIST s = storeRecord(QStringLiteral("0000001"), QStringLiteral("행복치킨"), QStringLiteral("N"));
        s.SHOP_TYPE = QStringLiteral("9"); // a kind the form does not know: changes nothing itself
        TST_LIST errand = storeRecord(QStringLiteral("0000002"), QStringLiteral("심부름센터"), QStringLiteral("N"));
        errand.SHOP_TYPE = QStringLiteral("2");
        setStores({s, errand});
        TFRM_ACCEPT w;
        w.CTE_ST_NO->setText(QStringLiteral("0000002"));
        w.proc_Set_Store_Data();
        // Starts from the state furthest from a plain delivery, an errand store with takeout
        // chosen, so that each reset below has something to change.
        w.CRG_TAKEOUT->setChecked(true);
        // The line break inside these captions is "\r\n" and is compared as such; a bare "\n"
        // would fail.
        QCOMPARE(w.cxLabel4->text(), QStringLiteral("테이크아웃\r\n예정시간"));
        QCOMPARE(w.cxLabel5->text(), QStringLiteral("주방\r\n발주시간"));
        QVERIFY(w.CCB_O8->isEnabled()); // the group stays choosable
        QVERIFY(!w.CSE_DEL_FEE->isEnabled());
        w.CTE_ST_NO->setText(QStringLiteral("0000001"));
        // Store 0000001 has shop type 9, which switches nothing. The food store's group box and
        // the delivery captions checked next can therefore only come from the reset in
        // proc_Acc_init.
        w.proc_Acc_init();
        QVERIFY(!w.cxGroupBox2->isHidden());
        QVERIFY(w.cxGroupBox13->isHidden());
        QVERIFY(w.CRB_ORD->isChecked());
        QCOMPARE(w.cxLabel4->text(), QStringLiteral("배달료"));
        QCOMPARE(w.cxLabel5->text(), QStringLiteral("건당\r\n관리비"));
        QCOMPARE(w.cxLabel3->text(), QStringLiteral("조리시간"));
        QCOMPARE(w.cxLabel43->text(), QStringLiteral("배달대행\r\nLOCK TIME"));
        QCOMPARE(w.cxLabel27->text(), QStringLiteral("어플\r\n주문횟수"));
        QCOMPARE(w.cxLabel8->text(), QStringLiteral("건물명칭"));
        QCOMPARE(w.CLB_DIS->text(), QStringLiteral("0.000km"));
        QVERIFY(w.CSE_DEL_FEE->isEnabled());
    }

    // The close button hides the tab and the window and resets the wheel redirection.
    void closeButton()
    {
        proc_ProgramEntry();
        TFRM_ACCEPT *w = new TFRM_ACCEPT;
        w->Tag = 1;
        FRM_ACP->proc_PlaceWindow(w, 1);
        FRM_ACP->cxPageControl1->setTabVisible(1, true);
        // A second visible tab gives the container somewhere to go: with tab 1 hidden the current
        // index has to move to 3.
        FRM_ACP->cxPageControl1->setTabVisible(3, true);
        // Raised before the click, so the 0 afterwards shows that closing gives the wheel back.
        // Left at 1, the closed window would still claim to redirect it.
        w->ApplicationEvents1_Tag = 1;
        w->CBT_CLOSE->click();
        QVERIFY(!FRM_ACP->cxPageControl1->isTabVisible(1));
        QCOMPARE(FRM_ACP->cxPageControl1->currentIndex(), 3);
        QCOMPARE(w->ApplicationEvents1_Tag, 0);
        QVERIFY(w->isHidden());
        testing_support::deleteForms();
    }
};

// The class with Q_OBJECT is defined in this .cpp and not in a header, so its moc output has to be
// included by hand below; without it the class's meta-object code would be missing at link time.
QORVORT_TEST(TestIntakeForm)
#include "tst_intakeform.moc"
