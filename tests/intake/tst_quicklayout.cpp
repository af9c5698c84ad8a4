// The quick intake window: made without the goods tree and the other
// controls it lacks, its own input rows and options, and the intake window's
// shared paths run on it.
#include <QFocusEvent>
#include <QGridLayout>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>

#include "foundation/Clock.h"
#include "foundation/uTcpClient.h"
#include "main/MainLoads.h"
#include "foundation/ugnl.h"
#include "IntakeFixture.h"
#include "intake/ACPU.h"
#include "intake/FRM_ACP_MENU_POPU.h"
#include "quick_intake/ACCEPT_QUICKU.h"
#include "support/ChannelTestKit.h"
#include "support/RecordingPresenter.h"
#include "support/SampleServer.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"
#include "widgets/MoneyEdit.h"
#include "widgets/PopupForm.h"

using namespace intake_testing;

namespace {

// Request code the order save is sent under. The fake server is given a reply for it that carries
// an order number, and the tests count it among the received codes to tell one save from none.
const QString kOrder = QStringLiteral("CS01_05_V05");

// A quick window with its controls, counting what reaches the detail
// address's two handlers.
struct CountingQuick : TFRM_ACCEPT_QUICK
{
    int exits = 0;
    // Keys in the order they arrived, so one comparison shows both that Enter got through and that
    // nothing else did.
    QList<int> keys;
    // The window's controls come from a separate proc_Build() call after construction. Made from
    // this constructor's body, virtual calls during the build already reach the overrides below,
    // and the counters are initialised by then.
    CountingQuick() { proc_Build(); }
    void CM_ADDR_DETAILExit() override
    {
        // Counted before the real handler runs, which then does its usual work, so the counting
        // changes nothing in the window's behaviour.
        ++exits;
        TFRM_ACCEPT_QUICK::CM_ADDR_DETAILExit();
    }
    void CM_ADDR_DETAILKeyPress(int key) override
    {
        keys << key;
        TFRM_ACCEPT_QUICK::CM_ADDR_DETAILKeyPress(key);
    }
};

// A quick window laid over an intake page that was changed first: the named
// field, with its captions, moved to a row of its own below the others of
// its grid, or taken off the grid.
struct ChangedPageQuick : TFRM_ACCEPT_QUICK
{
    // Object name of the control to move; empty leaves the page as the intake window builds it.
    QString field;
    bool offGrid = false;
    // The initializer list fills both members before proc_Build() runs, because proc_Build_Own()
    // reads them during the build.
    ChangedPageQuick(const QString &Field, bool OffGrid) : field(Field), offGrid(OffGrid) { proc_Build(); }
    // Changes the page first and lays the quick window over it afterwards, so the base method
    // meets a page that is not arranged as it usually is.
    void proc_Build_Own() override
    {
        // An empty name is not passed to findChild(): with no name to match it would return just
        // any widget, and the "as built" case would move something.
        QWidget *moved = field.isEmpty() ? nullptr : findChild<QWidget *>(field);
        for (QGridLayout *grid : findChildren<QGridLayout *>()) {
            // Only the grid that holds the control directly is changed. With nothing to move, each
            // grid is skipped here.
            if (!moved || grid->indexOf(moved) < 0)
                continue;
            // Captions are recognised as the labels whose buddy is the moved control. They are
            // collected before anything is taken out, since removing items while counting through
            // the grid would shift the indexes and skip some.
            QList<QLabel *> captions;
            for (int i = 0; i < grid->count(); ++i)
                if (auto *l = qobject_cast<QLabel *>(grid->itemAt(i)->widget()); l && l->buddy() == moved)
                    captions << l;
            // rowCount() is one past the last row index: in a grid with rows 0 to 7 it gives 8, a
            // row no other control uses.
            const int row = grid->rowCount();
            // removeWidget() only takes the control out of the layout. It is neither deleted nor
            // given another parent, so it can still be found by name afterwards; only its place in
            // the grid is gone.
            grid->removeWidget(moved);
            for (QLabel *l : captions)
                grid->removeWidget(l);
            // With offGrid set nothing is put back: control and captions stay children of the page
            // but belong to no cell.
            if (!offGrid) {
                // The control goes to column 1 and its captions to column 0 of the same new row,
                // so they still stand side by side.
                grid->addWidget(moved, row, 1);
                for (QLabel *l : captions)
                    grid->addWidget(l, row, 0);
            }
        }
        // Has to come last: the base method looks for the fields where they stand now, which is
        // what the test is about.
        TFRM_ACCEPT_QUICK::proc_Build_Own();
    }
};

// The goods store at a place, with a second store to switch to.
void twoStores()
{
    // Must run first, as the lines below write into entry 0 of the store list that it fills.
    goodsStore();
    gStList[0].ST_LNG_X = QStringLiteral("127.0276");
    gStList[0].ST_LAT_Y = QStringLiteral("37.4979");
    TST_LIST other = storeRecord(QStringLiteral("S000002"), QStringLiteral("행복피자"), QStringLiteral("N"));
    other.SHOP_TYPE = QStringLiteral("1");
    other.DVRY_TYPE_CD = QStringLiteral("D001");
    // The copy is taken after the coordinates were set, so they are kept when the whole list is
    // handed to setStores(). The second store ends up at index 1, which the store tests rely on.
    QList<TST_LIST> stores = gStList;
    stores << other;
    setStores(stores);
    // Exactly one delivery group is left, and it carries the same code, D001, that the second
    // store was given above.
    gDvryGrpInfo.resize(1);
    gDvryGrpInfo[0].DVRY_TYPE_CD = QStringLiteral("D001");
    gDvryGrpInfo[0].STATUS_TYPE = QStringLiteral("1");
    gDvryGrpInfo[0].MNG_YN = true;
}

// A delivery order of the goods store at a place, ready for the fee and the save.
void typeOrder(TFRM_ACCEPT &w)
{
    // The number goes in before proc_Set_Store_Data(), which takes the store from this field; the
    // customer's data is typed after the store is in place.
    w.CTE_ST_NO->setText(QStringLiteral("S000001"));
    w.proc_Set_Store_Data();
    w.CTE_CU_TEL->setText(QStringLiteral("010-1234-5678"));
    // The address is put in the field's tool tip, not in its text.
    w.CTE_ADDR1->setToolTip(QStringLiteral("서울 중구 태평로1가"));
    w.CTE_ADDR_NAME->setText(QStringLiteral("행복빌라"));
    w.CTE_ADDR_NAME_OLD->setText(QStringLiteral("태평로1가 31"));
    w.CTE_ADDR_NAME_NEW->setText(QStringLiteral("세종대로 110"));
    w.CM_ADDR_DETAIL->setPlainText(QStringLiteral("3층 301호"));
    // Both coordinates lie 0.01 degrees from the store's (127.0276 and 37.4979), roughly 1.4 km in
    // a straight line, so there is a real distance between store and customer.
    w.CTE_CU_MAP_X->setText(QStringLiteral("127.0376"));
    w.CTE_CU_MAP_Y->setText(QStringLiteral("37.5079"));
    w.CM_ETC->setPlainText(QStringLiteral("문 앞에"));
    w.CCR_GOODS_AMT->setValue(20000);
    w.GB_CAL_CHARGE = true;
}

// The fixture's order with one goods line and its option: the quick window
// keeps none of it.
FakeReply orderLoad()
{
    // The goods row gives the load something to drop: the zero line count checked after loading
    // would prove nothing if the reply held no goods.
    return orderLoaded(orderHeader(), {orderGoodsRow(QStringLiteral("12"), QStringLiteral("치킨"), QStringLiteral("2"),
                                                     QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("순살"),
                                                     QStringLiteral("2000"), QStringLiteral("1"))});
}

} // namespace

// What a quick window is made of, without a server.
class TestQuickLayout : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Clearing comes first so that it cannot undo the settings and stores made below it. Each
        // test thus starts from the same state, whatever the one before left behind.
        proc_ClearGlobals();
        testing_support::messages().clear();
        gUserSet.MenuPopup = QStringLiteral("N");
        twoStores();
    }

    // The controls it lacks are never made (the intake window has each of them).
    void missingControls_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"CTL_GOODS", "CCB_LOCK_TIME", "CCB_TAKEOUT_TIME", "CGB_READH_CTH", "CBR_READY_CTH_Y",
                                 "CBR_READY_CTH_N", "CLB_READY_CTH", "cxGroupBox13", "CRB_HANTIS"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void missingControls()
    {
        QFETCH(QString, name);
        TFRM_ACCEPT intake;
        // Looking the name up in the intake window first proves that it is spelled right; a wrong
        // name would otherwise pass the absence check below without testing anything.
        QVERIFY(intake.findChild<QWidget *>(name));
        CountingQuick w;
        QVERIFY(!w.findChild<QWidget *>(name));
        // A missing child is not enough. The inherited pointers have to be null as well, because
        // shared code can only tell from them that a control does not exist. All nine are checked
        // for each data row.
        const QWidget *pointers[] = {w.CTL_GOODS,       w.CCB_LOCK_TIME,   w.CCB_TAKEOUT_TIME,
                                     w.CGB_READH_CTH,   w.CBR_READY_CTH_Y, w.CBR_READY_CTH_N,
                                     w.CLB_READY_CTH,   w.cxGroupBox13,    w.CRB_HANTIS};
        for (const QWidget *p : pointers)
            QVERIFY(!p);
        // The order lines can be asked for even without the goods tree, and there are none.
        QCOMPARE(w.func_Order_Lines()->lineCount(), 0);
    }

    // The input rows of the customer page, top to bottom, each caption before
    // its controls from left to right; nothing overlaps and no caption is cut.
    void inputRows()
    {
        CountingQuick w;
        // Controls on a tab page that is not current are not visible, so the page is chosen before
        // the visibility checks below.
        w.cxPageControl1->setCurrentIndex(TFRM_ACCEPT::kCustomerPage);
        // A fixed, roomy size keeps the width and overlap checks independent of the size the
        // window would open with.
        w.resize(1280, 900);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.cxTabSheet2->isAncestorOf(w.pnlQuickInput));
        // Each row gives the expected caption, then the object names from left to right with the
        // caption label first. Rows are found by object name because some captions occur twice,
        // such as 주소명칭 for both origin and destination.
        const QList<QPair<QString, QStringList>> rows{
            {QStringLiteral("발주가맹점"), {"CLB_TOTAL", "CTE_ST_NAME", "cxLabel1", "CCB_O3"}},
            {QStringLiteral("서비스구분"), {"cxLabel2", "cxGroupBox2"}},
            {QStringLiteral("고객전화"), {"cxLabel6", "CTE_CU_TEL", "CBT_CU_TEL"}},
            {QStringLiteral("출 발 지"), {"cxLabel7", "CTE_ADDR1", "CBT_ADDR"}},
            {QStringLiteral("주소명칭"), {"cxLabel8", "CTE_ADDR_NAME", "CBT_MAP"}},
            {QStringLiteral("상세주소"), {"cxLabel9", "CM_ADDR_DETAIL", "cxButton76"}},
            {QStringLiteral("연 락 처"), {"cxLabel3", "cxTextEdit1", "cxLabel43", "cxTextEdit2"}},
            {QStringLiteral("도 착 지"), {"cxLabel44", "cxTextEdit6", "cxButton77"}},
            {QStringLiteral("주소명칭"), {"cxLabel49", "cxTextEdit7", "CLB_DIS"}},
            {QStringLiteral("상세주소"), {"cxLabel50", "cxTextEdit5", "cxButton17"}},
            {QStringLiteral("연 락 처"), {"cxLabel51", "cxTextEdit8", "cxLabel52", "cxTextEdit9"}},
            {QStringLiteral("특이사항"), {"cxLabel10", "CM_ETC", "CBT_FAV"}}};
        QList<QWidget *> placed;
        // Starts at -1 so that a first row standing at the very top, at 0, still counts as lower
        // than the one before.
        int lastTop = -1;
        for (const auto &[caption, names] : rows) {
            QList<QWidget *> row;
            for (const QString &name : names) {
                auto *widget = w.pnlQuickInput->findChild<QWidget *>(name);
                QVERIFY2(widget && widget->isVisible(), qPrintable(name));
                row << widget;
            }
            auto *label = qobject_cast<QLabel *>(row.first());
            QCOMPARE(label->text(), caption);
            // A label narrower than its size hint would show its text cut off.
            QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(caption));
            // geometry() is given relative to the parent widget, so the positions compared here
            // mean something only between controls that have the same parent.
            const QRect first = row.first()->geometry();
            QVERIFY2(first.top() > lastTop, qPrintable(caption));
            lastTop = first.top();
            for (int i = 1; i < row.size(); ++i) {
                // QRect::bottom() is top plus height minus 1, hence the inclusive comparison
                // below. With a caption from 0 to 9, a control starting at 9 still shares a line
                // with it, while one starting at 10 is on another row.
                const QRect r = row.at(i)->geometry();
                QVERIFY2(r.left() > row.at(i - 1)->geometry().left(), qPrintable(names.at(i)));
                // On the caption's row: their heights overlap.
                QVERIFY2(r.top() <= first.bottom() && first.top() <= r.bottom(), qPrintable(names.at(i)));
            }
            placed << row;
        }
        // Compares each pair once, also across rows: the 38 controls listed above give 703 pairs.
        // Being in the right order does not rule out an overlap, since only left edges and row
        // tops were compared so far.
        for (int i = 0; i < placed.size(); ++i)
            for (int j = i + 1; j < placed.size(); ++j)
                QVERIFY2(!placed.at(i)->geometry().intersects(placed.at(j)->geometry()),
                         qPrintable(placed.at(i)->objectName() + QLatin1Char('/') + placed.at(j)->objectName()));
        // The loop compares the text of each row's first label only, so a caption standing inside
        // a row, such as this one, needs a check of its own.
        QCOMPARE(w.cxLabel43->text(), QStringLiteral("담당자"));
        QCOMPARE(w.cxLabel49->text(), QStringLiteral("주소명칭"));
        // The store name's row moved here: the store page keeps no caption of it.
        const QList<QLabel *> storeCaptions = w.cxTabSheet1->findChildren<QLabel *>();
        for (const QLabel *l : storeCaptions)
            QVERIFY(l->text() != QStringLiteral("가맹점명"));
    }

    // The quick layout finds the intake page's fields where they stand: one
    // moved leaves no caption of it behind on the customer page; one it cannot
    // find is told in the log.
    void followsTheIntakePage_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("offGrid");
        // Text the fault line must contain; empty means that the build may log no fault at all.
        QTest::addColumn<QString>("logged");
        QTest::newRow("as built") << QString() << false << QString();
        QTest::newRow("detail address moved") << "CM_ADDR_DETAIL" << false << QString();
        QTest::newRow("order path moved") << "CCB_O3" << false << QString();
        QTest::newRow("distance moved") << "CLB_DIS" << false << QString();
        QTest::newRow("detail address taken off") << "CM_ADDR_DETAIL" << true << "not found: CM_ADDR_DETAIL";
        QTest::newRow("distance taken off") << "CLB_DIS" << true << "not found: CLB_DIS";
    }
    void followsTheIntakePage()
    {
        QFETCH(QString, field);
        QFETCH(bool, offGrid);
        QFETCH(QString, logged);
        // Emptied before the window is made, because the build runs inside its constructor and the
        // faults filtered below must all come from it.
        channel_testing::clearDailyLog();
        ChangedPageQuick w(field, offGrid);
        const QStringList faults = channel_testing::dailyLogLines().filter(QStringLiteral("proc_Build_Own Err"));
        if (logged.isEmpty()) {
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        } else {
            // Exactly one fault is expected, naming the control that was not found. The row ends
            // with that; how the page looks after a fault is not checked.
            QCOMPARE(faults.size(), 1);
            QVERIFY2(faults.first().contains(logged), qPrintable(faults.first()));
            return;
        }
        // The moved control must have been taken into the input panel, wherever on the page it
        // stood before.
        if (!field.isEmpty())
            QVERIFY(w.pnlQuickInput->isAncestorOf(w.findChild<QWidget *>(field)));
        // The captions of what the input panel took over are gone from the page.
        const QStringList replaced{QStringLiteral("전화"), QStringLiteral("발주경로"), QStringLiteral("주소"),
                                   QStringLiteral("건물명칭"), QStringLiteral("상세주소"), QStringLiteral("거리")};
        // Labels inside the input panel are exempt, because the panel uses some of these texts
        // itself, 상세주소 for one. A label outside it with such a text is a caption left behind.
        for (const QLabel *l : w.cxTabSheet2->findChildren<QLabel *>())
            QVERIFY2(w.pnlQuickInput->isAncestorOf(l) || !replaced.contains(l->text()), qPrintable(l->text()));
    }

    // The options and buttons of the quick window as made, before any preparation.
    void optionsAsMade()
    {
        CountingQuick w;
        // Writes each item as value=description, so one comparison covers the values, the texts,
        // their order and their number.
        const auto descriptions = [](const ImageCombo *c) {
            QStringList d;
            for (const ImageCombo::Item &i : c->items())
                d << i.first + QLatin1Char('=') + i.second;
            return d;
        };
        // Both items carry the value 1, so the value cannot tell one way from round trip; the
        // chosen item is therefore checked by its text on the next line.
        QCOMPARE(descriptions(w.CCB_WAIT_TIME), (QStringList{"1=편도", "1=왕복"}));
        QCOMPARE(w.CCB_WAIT_TIME->currentText(), QStringLiteral("편도"));
        QCOMPARE(w.cxImageComboBox2->value(), QStringLiteral("30"));
        QCOMPARE(descriptions(w.cxImageComboBox2),
                 (QStringList{"30=30kg이하", "350=350kg이하", "400=400kg이하", "450=450kg이하", "500=500kg이하",
                              "501=500kg초과"}));
        QCOMPARE(w.cxImageComboBox3->value(), QStringLiteral("0"));
        // Eleven items, with index and value running together from 0 to 10. The last one stands
        // for ten or more, so its text breaks the pattern of the one before it.
        QCOMPARE(w.cxImageComboBox3->itemCount(), 11);
        QCOMPARE(w.cxImageComboBox3->itemDescription(9), QStringLiteral("9명"));
        QCOMPARE(w.cxImageComboBox3->itemValue(10), QStringLiteral("10"));
        QCOMPARE(w.cxImageComboBox3->itemDescription(10), QStringLiteral("10명이상"));
        // The round trip, weight, passengers and service stand in the amounts panel, hidden until prepared.
        for (QWidget *option : std::initializer_list<QWidget *>{w.CCB_WAIT_TIME, w.cxImageComboBox2, w.cxImageComboBox3,
                                                                w.cxRadioButton1, w.cxRadioButton2})
            QVERIFY(w.cxGroupBox24->isAncestorOf(option));
        // isHidden() instead of isVisible(): the window was never shown, so nothing in it is
        // visible yet, while isHidden() still tells which controls are themselves set to hidden.
        QVERIFY(w.cxGroupBox24->isHidden());
        QCOMPARE(w.CRB_ORD->text(), QStringLiteral("배송물류서비스"));
        QCOMPARE(w.CRG_TAKEOUT->text(), QStringLiteral("심부름서비스"));
        QCOMPARE(w.cxRadioButton1->text(), QStringLiteral("배송물류서비스"));
        QCOMPARE(w.cxRadioButton2->text(), QStringLiteral("심부름서비스"));
        QCOMPARE(w.CBT_12001->text(), QStringLiteral("준비"));
        QVERIFY(!w.CBT_12001->isHidden());
        QCOMPARE(w.cxButton86->text(), QStringLiteral("수정 + 준비"));
        QCOMPARE(w.cxTextEdit6->text(), QStringLiteral("주소검색"));
        QVERIFY(w.cxTextEdit6->isReadOnly() && w.cxTextEdit7->isReadOnly());
        QCOMPARE(w.CTV_CU_ORD->gridModel()->columnItems(2).size(), 5);
        QCOMPARE(w.CTV_CU_ORD->gridModel()->columnItems(2).at(1),
                 (GridModel::Item{QStringLiteral("2001"), QStringLiteral("준비")}));
        // The finished build must not leave the loading flag set.
        QVERIFY(!w.FLoading);
    }

    // The added controls act through the intake window's own handlers.
    void addedControlsUseSharedHandlers_data()
    {
        // Either a bare button name, or the word click or enter followed by the name of the
        // control it is done to.
        QTest::addColumn<QString>("act");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("addrPage");
        QTest::newRow("destination 주소찾기") << "cxButton77" << int(TFRM_ACCEPT::kAddrPage) << 2;
        QTest::newRow("click on the destination") << "click cxTextEdit6" << int(TFRM_ACCEPT::kAddrPage) << 2;
        QTest::newRow("Enter in the destination name") << "enter cxTextEdit7" << int(TFRM_ACCEPT::kAddrPage) << 2;
        QTest::newRow("destination 상세주소문구") << "cxButton17" << int(TFRM_ACCEPT::kAddrPage) << 1;
    }
    void addedControlsUseSharedHandlers()
    {
        QFETCH(QString, act);
        QFETCH(int, page);
        QFETCH(int, addrPage);
        CountingQuick w;
        w.cxPageControl1->setCurrentIndex(TFRM_ACCEPT::kCustomerPage);
        // Starts on page 0, so that arriving on page 1 or 2 can only be the work of the action.
        w.cxPageControl2->setCurrentIndex(0);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Takes the last word: "click cxTextEdit6" gives cxTextEdit6, and "cxButton77", having no
        // space, gives itself.
        const QString name = act.section(QLatin1Char(' '), -1);
        if (act.startsWith(QLatin1String("click")))
            QTest::mouseClick(w.findChild<QWidget *>(name), Qt::LeftButton);
        else if (act.startsWith(QLatin1String("enter")))
            QTest::keyClick(w.findChild<QWidget *>(name), Qt::Key_Return);
        else
            w.findChild<QPushButton *>(name)->click();
        QCOMPARE(w.cxPageControl1->currentIndex(), page);
        QCOMPARE(w.cxPageControl2->currentIndex(), addrPage);
    }

    // The destination's name caption clears the address name as the origin's does;
    // the service radios run the kind handling and leave the kind as it is.
    void captionAndServiceRadios()
    {
        CountingQuick w;
        // Fills the address name and the detail address, so that finding both empty after the
        // double click shows they were cleared.
        typeOrder(w);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::mouseDClick(w.cxLabel49, Qt::LeftButton);
        QVERIFY(w.CTE_ADDR_NAME->text().isEmpty());
        QVERIFY(w.CM_ADDR_DETAIL->toPlainText().isEmpty());
        // Chooses the kind that the radio clicked below does not name, so a click that changed the
        // kind would be noticed.
        w.CRG_TAKEOUT->setChecked(true);
        // Set after the kind was switched, since the kind handling sets the fee to 0. The 0 found
        // below can then only come from the click on the service radio, which shows that the
        // handling ran again.
        w.CSE_DEL_FEE->setValue(5000);
        QTest::mouseClick(w.cxRadioButton1, Qt::LeftButton);
        QVERIFY(w.CRG_TAKEOUT->isChecked());
        QCOMPARE(w.CSE_DEL_FEE->value(), qint64(0));
        QVERIFY(w.CSE_DEL_FEE->isHidden());
    }

    // Leaving and Enter in the detail address and the five added edits reach the detail handlers.
    void detailEditsBound_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"CM_ADDR_DETAIL", "cxTextEdit1", "cxTextEdit2", "cxTextEdit5", "cxTextEdit8", "cxTextEdit9"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void detailEditsBound()
    {
        QFETCH(QString, name);
        CountingQuick w;
        QWidget *edit = w.findChild<QWidget *>(name);
        QVERIFY(edit);
        // The event is sent straight to the edit because the window is not shown here, so there is
        // no real focus for it to lose.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(edit, &out);
        QTest::keyClick(edit, Qt::Key_Return);
        // A plain letter must not be passed on: the list below has to hold 13, the code for Enter,
        // and nothing more.
        QTest::keyClick(edit, Qt::Key_A);
        QCOMPARE(w.exits, 1);
        QCOMPARE(w.keys, QList<int>{13});
        // The read-only destination edits search instead.
        QFocusEvent out6(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(w.cxTextEdit6, &out6);
        QCOMPARE(w.exits, 1);
    }
};

// The intake window's shared paths on a quick window, against the fake server.
class TestQuickSharedPaths : public QObject
{
    Q_OBJECT
    channel_testing::ServiceSetup *setup = nullptr;

    // (request code, VAL) of every request the server saw, in order.
    QStringList sentVals() const
    {
        // Each entry is the code, a space and the value, so filter() with a request code picks out
        // the requests of that kind. It matches anywhere in the string, which also lets a test
        // search the values for a text.
        QStringList out;
        for (const QJsonObject &r : setup->server.requests())
            out << r.value(QStringLiteral("REQNUM")).toString() + QLatin1Char(' ')
                       + r.value(QStringLiteral("VAL")).toString();
        return out;
    }
    // A fee request and a save of the typed order from a new quick window;
    // with markers, every added control holds a value of its own first.
    QStringList feeAndSave(bool markers)
    {
        // Drops what earlier windows sent, so that the returned list covers this call alone and
        // two calls can be compared.
        setup->server.clearRequests();
        CountingQuick w;
        if (markers) {
            const QList<QLineEdit *> edits{w.cxTextEdit1, w.cxTextEdit2, w.cxTextEdit5, w.cxTextEdit6,
                                           w.cxTextEdit7, w.cxTextEdit8, w.cxTextEdit9};
            // Gives the seven edits QMARK1 to QMARK7, so that a value that leaked into a request
            // could be traced to its control.
            for (int i = 0; i < edits.size(); ++i)
                edits.at(i)->setText(QStringLiteral("QMARK%1").arg(i + 1));
            w.cxImageComboBox2->setValue(QStringLiteral("501"));
            w.cxImageComboBox3->setValue(QStringLiteral("7"));
            // A real click, so that the handling bound to the radio runs as well and not just its
            // checked state changes.
            QTest::mouseClick(w.cxRadioButton2, Qt::LeftButton);
        }
        // Typed after the markers, because the service radio runs the kind handling, which changes
        // the fee. This way both runs end up with the same typed order.
        typeOrder(w);
        // Emptied before the fee is asked for, so that both runs start from the same state.
        w.GS_DELIVERY_CHARGE.clear();
        w.proc_Delivery_Charge();
        w.CBT_ACCEPT->click();
        return sentVals();
    }

private slots:
    void init()
    {
        proc_ClearGlobals();
        // Created anew for each test and deleted in cleanup(); the other methods of the class read
        // the received requests through it.
        setup = channel_testing::newConnectedService();
        QVERIFY(setup);
        testing_support::messages().clear();
        gUserSet.MenuPopup = QStringLiteral("N");
        gUserInfo.ID = QStringLiteral("abc");
        gUserInfo.USER_TYPE_CD = QStringLiteral("3001");
        twoStores();
        // A fixed time means that a request containing the time cannot differ between the two runs
        // that are compared. The date also fits the order number in the reply below, which begins
        // with 240506.
        Clock::setFixed(QDateTime(QDate(2024, 5, 6), QTime(12, 30, 0)));
        // C_0 holds the new order's number, which the save test expects to find in CTE_ORD_NO
        // afterwards.
        setup->server.setReply(kOrder, reply(QStringLiteral(R"({"OUT_CODE":"1","OUT_MSG":"","OUT_ROW1":[{"C_0":"240506000123"}]})")));
        setup->server.setReply(kFee, feeReply());
        setup->server.setReply(kLoad, orderLoad());
        // Answers the requests that have no reply of their own, so that a path may send others on
        // its way.
        setup->server.setDefaultReply(outAnswer(QStringLiteral("1")));
    }
    void cleanup()
    {
        // The picker keeps the window that opened it as its sender, and that window was local to
        // the test and is gone by now, so the picker must not live on into the next test.
        proc_FreePopup(FRM_ACP_MENU_POP);
        Clock::reset();
        // The client goes before the server it is connected to, which is deleted with setup below.
        proc_FreeTcpClient(gTcpClient);
        gbConnected = false;
        delete setup;
        setup = nullptr;
    }

    // Every shared path that reaches a control the quick window lacks runs
    // (under the sanitizers: without touching one) and does its work.
    void sharedPathsRun_data()
    {
        QTest::addColumn<QString>("path");
        for (const char *path : {"prepare new order", "open new order", "open modification", "kind both ways",
                                 "store set", "store switch", "goods picks", "save", "modify save", "picker",
                                 "wheel"})
            QTest::newRow(path) << QString::fromLatin1(path);
    }
    void sharedPathsRun()
    {
        QFETCH(QString, path);
        CountingQuick w;
        // Opens the window for a new order (0) or a modification (1). A modification needs the
        // order number as text and 1 as placeholder before proc_Init(), which loads the order they
        // name.
        const auto open = [&w](int gubun) {
            w.GI_GUBUN = gubun;
            if (gubun == 1) {
                w.CTE_ORD_NO->setText(QStringLiteral("240506000123"));
                w.CTE_ORD_NO->setPlaceholderText(QStringLiteral("1"));
            }
            w.proc_Init();
            w.show();
        };
        if (path == QLatin1String("prepare new order")) {
            w.CTE_ST_NO->setText(QStringLiteral("S000001"));
            w.CTE_CU_TEL->setText(QStringLiteral("010-1234-5678"));
            w.proc_Acc_init();
            QVERIFY(setup->server.requestCodes().contains(QStringLiteral("CS01_03_V02")));
            // The amounts panel is hidden in a window just made, so seeing it unhidden shows that
            // the preparation ran through.
            QVERIFY(!w.cxGroupBox24->isHidden());
            QVERIFY(w.GB_LOAD);
        } else if (path == QLatin1String("open new order")) {
            open(0);
            // Nobody typed a store number here: proc_Init() itself has put in the first store of
            // the list.
            QCOMPARE(w.CTE_ST_NO->text(), QStringLiteral("S000001"));
            QCOMPARE(w.CTE_ST_NAME->text(), QStringLiteral("행복치킨"));
            QVERIFY(w.isVisible());
        } else if (path == QLatin1String("open modification") || path == QLatin1String("modify save")) {
            // Both rows open and check the loaded order; only the second goes on to save it, as a
            // modify request and not as a new order.
            open(1);
            QCOMPARE(setup->server.requestCodes().count(kLoad), 1);
            QCOMPARE(w.CTE_CU_TEL->text(), QStringLiteral("010-1234-5678"));
            QCOMPARE(w.func_Order_Lines()->lineCount(), 0);
            if (path == QLatin1String("modify save")) {
                w.CBT_10009Click();
                QCOMPARE(setup->server.requestCodes().count(kModify), 1);
            }
        } else if (path == QLatin1String("kind both ways")) {
            typeOrder(w);
            w.CRG_TAKEOUT->setChecked(true);
            QVERIFY(w.CSE_DEL_FEE->isHidden());
            w.CRB_ORD->setChecked(true);
            QVERIFY(!w.CSE_DEL_FEE->isHidden());
            // Switching the kind there and back must not lose the typed detail address.
            QCOMPARE(w.CM_ADDR_DETAIL->toPlainText(), QStringLiteral("3층 301호"));
        } else if (path == QLatin1String("store set")) {
            w.CTE_ST_NO->setText(QStringLiteral("S000002"));
            w.proc_Set_Store_Data();
            QCOMPARE(w.CTE_ST_NAME->text(), QStringLiteral("행복피자"));
            // Changed in the global list, not in the window, so proc_Set_Store_Data() has to be
            // called again to take it up. For this shop type the choice of kind is hidden and
            // stays on the delivery order.
            gStList[1].SHOP_TYPE = QStringLiteral("2");
            w.proc_Set_Store_Data();
            QVERIFY(w.cxGroupBox2->isHidden());
            QVERIFY(w.CRB_ORD->isChecked());
        } else if (path == QLatin1String("store switch")) {
            typeOrder(w);
            // The store grid is filled before the switch, and 1 is the position of the second
            // store.
            w.proc_InitStGrid();
            w.proc_Change_Store(1);
            QCOMPARE(w.CTE_ST_NO->text(), QStringLiteral("S000002"));
            QCOMPARE(w.CM_ADDR_DETAIL->toPlainText(), QStringLiteral("3층 301호"));
            // The switch also has to go through without putting any message up.
            QVERIFY(testing_support::messages().texts().isEmpty());
        } else if (path == QLatin1String("goods picks")) {
            typeOrder(w);
            // The picks run one after another on the same window, with a single check at the end:
            // after adding, option, minus, plus and charge there must still be no order line.
            w.proc_Load_Option(QStringLiteral("12"));
            w.CTV_OP[0]->setFocusedRecord(0);
            w.CTV_OP[1]->setFocusedRecord(0);
            w.proc_Add_Goods_Click(0, 4);
            w.proc_Add_Goods_Click(0, 0);
            w.proc_Option_Button(0);
            w.proc_Add_Goods(0, QStringLiteral("112"));
            w.proc_Goods_Minus({0, -1});
            w.proc_Goods_Plus({0, -1});
            w.proc_Charge();
            QCOMPARE(w.func_Order_Lines()->lineCount(), 0);
        } else if (path == QLatin1String("save")) {
            typeOrder(w);
            // Shown first, so that the window not being visible after the save means it closed
            // itself.
            w.show();
            w.CBT_ACCEPT->click();
            QCOMPARE(setup->server.requestCodes().count(kOrder), 1);
            QCOMPARE(w.CTE_ORD_NO->text(), QStringLiteral("240506000123"));
            QVERIFY(!w.isVisible());
        } else if (path == QLatin1String("picker")) {
            // The settings made in init() keep the picker off, so this path turns it on before
            // opening it.
            gUserSet.MenuPopup = QStringLiteral("Y");
            gUserSet.VKeyboard = QStringLiteral("Y");
            typeOrder(w);
            w.proc_Open_Menu_Pop();
            QVERIFY(FRM_ACP_MENU_POP && FRM_ACP_MENU_POP->isVisible());
            QCOMPARE(FRM_ACP_MENU_POP->func_Sender(), &w);
            // The discount entered in the picker has to arrive in the window's own discount field
            // on closing, 700 for 700, even though no goods line comes back with it.
            FRM_ACP_MENU_POP->edtDiscountAmt->setValue(700);
            FRM_ACP_MENU_POP->proc_Menu_Close();
            QCOMPARE(w.CCR_DOWN_AMT->value(), qint64(700));
            QCOMPARE(w.func_Order_Lines()->lineCount(), 0);
        } else if (path == QLatin1String("wheel")) {
            typeOrder(w);
            w.cxPageControl1->setCurrentIndex(TFRM_ACCEPT::kMenuPage);
            w.show();
            w.ApplicationEvents1_Tag = 1;
            // The wheel is aimed at the scroll box's viewport, the widget inside it that receives
            // the wheel events.
            QWidget *board = w.cxScrollBox1->viewport();
            // An angle of -120 is one notch of an ordinary wheel, turned towards the user.
            QWheelEvent turn(QPointF(5, 5), board->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                             Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            // The handler is called directly with the event, and true means that it has dealt with
            // the turn itself.
            QVERIFY(w.ApplicationEvents1Message(board, &turn));
        }
        // The round-trip (or, once the store's cooking times replace it, the
        // cooking-time) choice keeps an item chosen.
        QVERIFY2(w.CCB_WAIT_TIME->currentIndex() >= 0 && w.CCB_WAIT_TIME->currentIndex() < w.CCB_WAIT_TIME->itemCount(),
                 qPrintable(QString::number(w.CCB_WAIT_TIME->currentIndex())));
    }

    // Closing a quick window, whichever way, leaves the intake tabs as they
    // are: the third stays the current one.
    void closeLeavesTheIntakeTabs_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("gubun");
        QTest::newRow("닫기") << "close button" << 0;
        QTest::newRow("window closed, modification") << "window" << 1;
        QTest::newRow("order saved") << "save" << 0;
    }
    void closeLeavesTheIntakeTabs()
    {
        QFETCH(QString, how);
        QFETCH(int, gubun);
        TFRM_ACP tabs;
        // Declared after tabs, so it is destroyed before them; the quick window, made later still,
        // goes before both.
        const testing_support::ScopedHook acp(FRM_ACP, &tabs);
        QTabWidget *shown = tabs.cxPageControl1;
        // Puts the tabs in a known state, the first three showing and any others not, so that each
        // change made by closing would be seen at the end.
        for (int i = 0; i < shown->count(); ++i)
            shown->setTabVisible(i, i <= 2);
        shown->setCurrentIndex(2);
        CountingQuick w;
        w.GI_GUBUN = gubun;
        // A new order is opened with Tag 6, a modification with Tag 0.
        w.Tag = gubun == 0 ? 6 : 0;
        typeOrder(w);
        w.show();
        if (how == QLatin1String("close button"))
            w.CBT_CLOSE->click();
        else if (how == QLatin1String("window"))
            w.close();
        else
            w.CBT_ACCEPT->click();
        // Only the save may send an order; closing by the button or by the window itself must send
        // none, although a complete order is typed in.
        QCOMPARE(setup->server.requestCodes().count(kOrder), how == QLatin1String("save") ? 1 : 0);
        QVERIFY(!w.isVisible());
        QCOMPARE(shown->currentIndex(), 2);
        for (int i = 0; i < shown->count(); ++i)
            QCOMPARE(shown->isTabVisible(i), i <= 2);
    }

    // Values typed or chosen in the added controls reach no request: the fee
    // request and the save send exactly what they send without them.
    void addedControlsReachNoRequest()
    {
        // The run without markers is the measure for the second one. Exactly one fee request and
        // one save are required of it, so that the comparison cannot succeed on two empty lists.
        const QStringList plain = feeAndSave(false);
        QCOMPARE(plain.filter(kFee).size(), 1);
        QCOMPARE(plain.filter(kOrder).size(), 1);
        const QStringList marked = feeAndSave(true);
        // Compares codes, values and order of all requests, so it also covers the chosen option
        // values.
        QCOMPARE(marked, plain);
        QVERIFY(marked.filter(QStringLiteral("QMARK")).isEmpty());
        // Searches for texts of the chosen options. Their bare values are not searched for,
        // because one like 7 also occurs in ordinary data such as 010-1234-5678.
        for (const QString &chosen : {QStringLiteral("kg"), QStringLiteral("7명"), QStringLiteral("심부름")})
            QVERIFY2(marked.filter(chosen).isEmpty(), qPrintable(chosen));
    }
};

// A quick window against tools/devserver: prepared for a call, it looks the
// caller up and saves the order; the quick modification window loads it.
class TestQuickDevServer : public testing_support::SampleServerTest
{
    Q_OBJECT

private slots:
    void init()
    {
        // The return leaves only this method, which is why the test asks again for itself.
        if (skippedWithoutServer())
            return;
        QVERIFY(startWithStoreLists());
        proc_Load_GrpPrint();
        gUserSet.MenuPopup = QStringLiteral("N");
    }
    void cleanup() { proc_FreeTcpClient(gTcpClient); }

    void quickOrderSavedAndLoaded()
    {
        if (skippedWithoutServer())
            return;
        TFRM_ACCEPT_QUICK w;
        // The window is used without the counting subclass here, so the build has to be called
        // before any control is touched.
        w.proc_Build();
        w.CTE_ST_NO->setText(QStringLiteral("S000001"));
        w.CTE_CU_TEL->setText(QStringLiteral("010-9876-5432"));
        // Prepares the window for the store and the caller's number set just above, so both must
        // be in place before it.
        w.proc_Acc_init();
        w.show();
        QCOMPARE(w.CTE_ST_NAME->text().isEmpty(), false);
        w.cxTextEdit1->setText(QStringLiteral("02-123-4567"));
        w.cxTextEdit9->setText(QStringLiteral("김담당"));
        w.CM_ETC->setPlainText(QStringLiteral("빠른 접수"));
        w.CCR_GOODS_AMT->setValue(12000);
        w.CBT_ACCEPT->click();
        // The sample group may be outside its hours: the question is answered Yes.
        QStringList texts = testing_support::messages().texts();
        // Removes just this one question, matched by its full text; any other message is left in
        // the list and fails the test.
        texts.removeAll(QStringLiteral("배송그룹이 운행중이 아닙니다.\r\n배차가 안됩니다.\r\n접수 하시겠습니까?"));
        QVERIFY2(texts.isEmpty(), qPrintable(texts.join(QLatin1Char('/'))));
        // The server chooses the number, so it is only checked for being there and then used to
        // open the same order in the second window.
        const QString orderNo = w.CTE_ORD_NO->text();
        QVERIFY(!orderNo.isEmpty());
        QVERIFY(!w.isVisible());

        // A second, fresh window, so that what it shows can only have come back from the server
        // and not from the controls typed into above.
        TFRM_ACCEPT_QUICK m;
        m.proc_Build();
        m.GI_GUBUN = 1;
        m.Tag = 0;
        m.CTE_ORD_NO->setText(orderNo);
        m.CTE_ORD_NO->setPlaceholderText(QStringLiteral("1"));
        m.proc_Init();
        m.show();
        QCOMPARE(m.CTE_ST_NO->text(), QStringLiteral("S000001"));
        QCOMPARE(m.CM_ETC->toPlainText(), QStringLiteral("빠른 접수"));
        QCOMPARE(m.CCR_GOODS_AMT->value(), qint64(12000));
        QCOMPARE(m.func_Order_Lines()->lineCount(), 0);
        // Asked at the very end, so that trouble logged by the save as well as by the load is
        // seen.
        QVERIFY2(!channel_testing::logHasTrouble(), qPrintable(channel_testing::dailyLog()));
    }
};

// The classes with Q_OBJECT are declared in this source file itself, so the generated moc code has
// to be included after them.
QORVORT_TEST(TestQuickLayout)
QORVORT_TEST(TestQuickSharedPaths)
QORVORT_TEST(TestQuickDevServer)
#include "tst_quicklayout.moc"
