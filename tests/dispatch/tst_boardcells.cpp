// The order board's clicks, double clicks, arrow keys and ticks, and what
// they do to the order-centred dispatch screen's list, driven with the mouse
// and the keyboard on the program's board.
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include "ControlFixture.h"
#include "support/TestMain.h"

using namespace control_testing;

class TestBoardCells : public QObject
{
    Q_OBJECT
    channel_testing::ServiceSetup *m_setup = nullptr;

    GridView *grid() const { return FRM_ORD->CTV_MAIN; }
    QPoint cellCentre(int record, int column = OrdCol::STATUS_CD) const
    {
        return grid()->visualRect(grid()->model()->index(grid()->recordRow(record), column)).center();
    }
    void click(int record, Qt::KeyboardModifiers keys = {}, int column = OrdCol::STATUS_CD)
    {
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, keys, cellCentre(record, column));
    }
    // The main window on screen with the board in front, its user on B000001.
    void showBoard()
    {
        FRM_MAIN->Tag = 1; // shown again, not started: no login step
        FRM_MAIN->resize(1400, 900);
        FRM_MAIN->show();
        FRM_MAIN->cxButton5->click();
        QVERIFY(QTest::qWaitForWindowExposed(FRM_MAIN));
        FRM_ORD->cbOrdBr->setItems({{QStringLiteral("B000001"), QStringLiteral("강남지사")}});
        grid()->setColumnHidden(OrdCol::CHK, false);
    }
    // The order-centred screen open (on the board's branch), then hidden or not.
    TFRM_WORK_CONTROL_O *openOrderCentred(bool showing)
    {
        gUserSet.ViewWorkControlType = "1";
        FRM_MAIN->btnMainTopWorkControl->click();
        if (!showing)
            FRM_WORK_CONTROL_O->hide();
        return FRM_WORK_CONTROL_O;
    }

    // Order 20261212000042, the 42nd of the day, on the live grid (requested)
    // or the completed one (in front); its record.
    int addOrderOfTheDay(GridView *g, bool completed)
    {
        if (completed)
            FRM_ORD->cxPageControl1->setCurrentWidget(FRM_ORD->tbOrdComp);
        GridModel *m = g->gridModel();
        const int r = m->appendRecord();
        m->setValue(r, OrdCol::ORD_NO, QStringLiteral("20261212000042"));
        m->setValue(r, OrdCol::ORD_NO2, QStringLiteral("20261212000042"));
        m->setValue(r, OrdCol::STATUS_CD, completed ? QStringLiteral("4001") : QStringLiteral("2001"));
        m->setValue(r, OrdCol::TODAY_ALL_NO, QStringLiteral("42"));
        return r;
    }

private slots:
    void init()
    {
        m_setup = channel_testing::newConnectedService();
        QVERIFY(m_setup);
        buildProgram(m_setup->server);
        showBoard();
    }
    void cleanup()
    {
        forgetProgram();
        delete m_setup;
        m_setup = nullptr;
    }

    // A click selects the order; so do the arrow keys, on either grid.
    void clickAndArrowsSelect()
    {
        addBoardOrder(QStringLiteral("O1"), QStringLiteral("1001"), QStringLiteral("1"));
        addBoardOrder(QStringLiteral("O2"), QStringLiteral("1001"), QStringLiteral("2"));
        const int first = grid()->rowRecord(0);
        const int second = grid()->rowRecord(1);
        const auto orderOf = [this](int record) {
            return grid()->gridModel()->value(record, OrdCol::ORD_NO).toString();
        };
        click(first);
        QCOMPARE(FRM_ORD->FSELECT_ORD_NO, orderOf(first));
        QTest::keyClick(grid(), Qt::Key_Down);
        QCOMPARE(grid()->focusedRecord(), second);
        QCOMPARE(FRM_ORD->FSELECT_ORD_NO, orderOf(second));
        // Another key leaves the selection.
        grid()->setFocusedRecord(first);
        QTest::keyClick(grid(), Qt::Key_Right);
        QCOMPARE(FRM_ORD->FSELECT_ORD_NO, orderOf(second));
        // The right button selects the order under the mouse as it opens its menu.
        const QPoint at = cellCentre(first);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, grid()->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(grid()->viewport(), &menu);
        QCOMPARE(FRM_ORD->FSELECT_ORD_NO, orderOf(first));
        QVERIFY(FRM_ORD->PPM_LIST->isVisible());
        FRM_ORD->PPM_LIST->hide();

        GridView *comp = FRM_ORD->CTV_MAIN_COMP;
        FRM_ORD->cxPageControl1->setCurrentWidget(FRM_ORD->tbOrdComp);
        for (const char *no : {"C1", "C2"}) {
            const int r = comp->gridModel()->appendRecord();
            comp->gridModel()->setValue(r, OrdCol::ORD_NO, QString::fromLatin1(no));
            comp->gridModel()->setValue(r, OrdCol::ORD_NO2, QString::fromLatin1(no));
        }
        comp->setFocusedRecord(comp->rowRecord(0));
        QTest::keyClick(comp, Qt::Key_Down);
        QCOMPARE(FRM_ORD->FSELECT_ORD_NO_COMP,
                 comp->gridModel()->value(comp->rowRecord(1), OrdCol::ORD_NO).toString());
        QCOMPARE(FRM_ORD->FSELECT_ORD_NO, orderOf(first));
    }

    void ctrlClick_data()
    {
        QTest::addColumn<QString>("viewType");
        QTest::addColumn<int>("screen"); // 0 none, 1 hidden, 2 showing
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<bool>("riderCentredOpen");
        QTest::newRow("no order-centred screen: only opened") << "1" << 0 << QStringList{} << false;
        QTest::newRow("rider-centred chosen: only that opens") << "2" << 0 << QStringList{} << true;
        QTest::newRow("hidden: shown, then the order") << "1" << 1 << QStringList{"O1"} << false;
        QTest::newRow("showing: the order") << "1" << 2 << QStringList{"O1"} << false;
    }
    // Ctrl + left click puts the order on the order-centred screen's list,
    // opening that screen first when it is not showing.
    void ctrlClick()
    {
        QFETCH(QString, viewType);
        QFETCH(int, screen);
        QFETCH(QStringList, listed);
        QFETCH(bool, riderCentredOpen);
        if (screen > 0)
            openOrderCentred(screen == 2);
        gUserSet.ViewWorkControlType = viewType;
        addControlOrderO(QStringLiteral("O1"), QStringLiteral("2001"), QStringLiteral("7"));
        const int r = addBoardOrder(QStringLiteral("O1"), QStringLiteral("2001"), QStringLiteral("7"));

        click(r, Qt::ControlModifier);

        QCOMPARE(FRM_ORD->FSELECT_ORD_NO, QStringLiteral("O1"));
        QCOMPARE(bool(FRM_WORK_CONTROL), riderCentredOpen);
        if (viewType == QLatin1String("1")) {
            QVERIFY(FRM_WORK_CONTROL_O);
            QVERIFY(FRM_WORK_CONTROL_O->isVisible());
            QCOMPARE(readyOrders(FRM_WORK_CONTROL_O), listed);
        } else {
            QVERIFY(!FRM_WORK_CONTROL_O);
        }
        // The modify window does not follow a Ctrl-click.
        QVERIFY(FRM_MAIN->FRM_MOD_LIST[0]->isHidden());
    }

    // With the screen showing, Ctrl-clicks toggle the order; a plain click,
    // a Shift or Alt held besides, does not.
    void ctrlClickToggles()
    {
        TFRM_WORK_CONTROL_O *w = openOrderCentred(true);
        addControlOrderO(QStringLiteral("O1"), QStringLiteral("2001"), QStringLiteral("7"));
        const int r = addBoardOrder(QStringLiteral("O1"), QStringLiteral("2001"), QStringLiteral("7"));
        click(r, Qt::ControlModifier);
        QCOMPARE(readyOrders(w), QStringList{"O1"});
        click(r);
        click(r, Qt::ControlModifier | Qt::ShiftModifier);
        click(r, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(readyOrders(w), QStringList{"O1"});
        click(r, Qt::ControlModifier);
        QVERIFY(readyOrders(w).isEmpty());
    }

    void tick_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("showing");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("requested") << "2001" << true << QStringList{"O1"};
        QTest::newRow("requested 2002") << "2002" << true << QStringList{"O1"};
        QTest::newRow("assigned: nothing") << "3001" << true << QStringList{};
        QTest::newRow("screen hidden: nothing") << "2001" << false << QStringList{};
    }
    // The check column adds requested orders only; unticking takes a listed
    // order off.
    void tick()
    {
        QFETCH(QString, state);
        QFETCH(bool, showing);
        QFETCH(QStringList, listed);
        TFRM_WORK_CONTROL_O *w = openOrderCentred(showing);
        addControlOrderO(QStringLiteral("O1"), state, QStringLiteral("7"));
        addBoardOrder(QStringLiteral("O0"), QStringLiteral("2001"), QStringLiteral("6"));
        const int r = addBoardOrder(QStringLiteral("O1"), state, QStringLiteral("7"));

        click(r, {}, OrdCol::CHK);
        QCOMPARE(grid()->gridModel()->value(r, OrdCol::CHK).toString(), QStringLiteral("Y"));
        QCOMPARE(FRM_ORD->FSELECT_ORD_NO, QStringLiteral("O1"));
        QCOMPARE(readyOrders(w), listed);

        // Listed by a Ctrl-click meanwhile: the untick takes it off.
        if (listed.isEmpty() && showing)
            w->proc_OrderAddDelInMap(QStringLiteral("O1"), 1);
        click(r, {}, OrdCol::CHK);
        QCOMPARE(grid()->gridModel()->value(r, OrdCol::CHK).toString(), QStringLiteral("N"));
        QVERIFY(readyOrders(w).isEmpty() || !showing);
    }

    void doubleClick_data()
    {
        QTest::addColumn<bool>("completed");
        QTest::newRow("live") << false;
        QTest::newRow("completed") << true;
    }
    // A double click opens the order in the modify window, back to this
    // board afterwards ("1") and named with its number of the day; with Ctrl
    // held it does not.
    void doubleClick()
    {
        QFETCH(bool, completed);
        GridView *g = completed ? FRM_ORD->CTV_MAIN_COMP : grid();
        const int r = addOrderOfTheDay(g, completed);
        const QPoint at = g->visualRect(g->model()->index(g->recordRow(r), OrdCol::STATUS_CD)).center();
        TFRM_ACCEPT *mod = FRM_MAIN->FRM_MOD_LIST[0];

        QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::ControlModifier, at);
        QVERIFY(mod->CTE_ORD_NO->text().isEmpty());

        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(mod->CTE_ORD_NO->text(), QStringLiteral("20261212000042"));
        QCOMPARE(mod->CTE_ORD_NO->placeholderText(), QStringLiteral("1"));
        QCOMPARE(mod->GI_ORD, 1);
        QCOMPARE(mod->GS_ST_CD, completed ? QStringLiteral("4001") : QStringLiteral("2001"));
        QVERIFY(FRM_ACP->cxPageControl1->tabText(TFRM_ACP::kModifyTab).endsWith(QStringLiteral("-42]")));
    }

    void enterOpens_data()
    {
        QTest::addColumn<bool>("completed");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("live, Return") << false << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("live, keypad Enter") << false << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::newRow("completed, Return") << true << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("completed, keypad Enter") << true << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }
    // Enter on a row opens the order in the modify window as a double click
    // does, once a press: the key held down opens nothing more.
    void enterOpens()
    {
        QFETCH(bool, completed);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        GridView *g = completed ? FRM_ORD->CTV_MAIN_COMP : grid();
        const int r = addOrderOfTheDay(g, completed);
        QVERIFY(g->setFocusedRecord(r));
        g->setFocus();
        TFRM_ACCEPT *mod = FRM_MAIN->FRM_MOD_LIST[0];
        const qsizetype before = m_setup->server.requestCodes().size();

        QTest::keyClick(g, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(mod->CTE_ORD_NO->text(), QStringLiteral("20261212000042"));
        QCOMPARE(mod->CTE_ORD_NO->placeholderText(), QStringLiteral("1"));
        QCOMPARE(mod->GS_ST_CD, completed ? QStringLiteral("4001") : QStringLiteral("2001"));
        const qsizetype opened = m_setup->server.requestCodes().size();
        QVERIFY(opened > before);

        QKeyEvent held(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), QStringLiteral("\r"), true);
        QCoreApplication::sendEvent(g, &held);
        QVERIFY(held.isAccepted());
        QCOMPARE(m_setup->server.requestCodes().size(), opened);
    }
};

QORVORT_TEST(TestBoardCells)

#include "tst_boardcells.moc"
