// The top menu: pages brought to the front of the board panel, the intake and
// modification tabs, printing, the dispatch windows, the admin page and remote support.
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <QApplication>
#include <QButtonGroup>
#include "foundation/Clock.h"
#include "foundation/ColorText.h"
#include "foundation/uTcpClient.h"
#include "main/MainHosting.h"
#include "main/MainLoads.h"
#include "widgets/MoneyEdit.h"
#include "orders/OrderRow.h"
#include "support/FakeBrowser.h"
#include "support/FakeLoginLayers.h"
#include "support/FakeServiceServer.h"
#include "support/FakePlatform.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "HostingFixture.h"
#include "widgets/GridModel.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"

using namespace hosting_testing;

namespace {

QWidget *pageForm(const QString &page)
{
    const QHash<QString, QWidget *> forms = {
        {"FRM_CHR_MAIN", FRM_CHR_MAIN}, {"FRM_ORD", FRM_ORD},           {"FRM_ORD_OLD", FRM_ORD_OLD},
        {"FRM_ACP", FRM_ACP},           {"FRM_CONFIG", FRM_CONFIG},     {"FRM_PRODUCT", FRM_PRODUCT},
        {"FRM_STOREINFO", FRM_STOREINFO}, {"FRM_PEOPLE_NEW", FRM_PEOPLE_NEW}, {"FRM_CALCULATE", FRM_CALCULATE},
        {"FRM_STATISTICS", FRM_STATISTICS}};
    return forms.value(page);
}

QToolButton *button(const char *name)
{
    return FRM_MAIN->findChild<QToolButton *>(QLatin1String(name));
}

} // namespace

class TestTopMenu : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        proc_ClearGlobals();
        gsCurPage.clear();
        buildMain();
        testing_support::messages().clear();
    }
    void cleanup()
    {
        deleteForms();
        // The remote-support tests that use the system layer.
        setRemoteSupport(&login_testing::fakeRemote());
        setRemoteManagerFolder(QString());
    }

    void pagesComeToTheFront_data()
    {
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("createdAtStart");
        QTest::newRow("설정") << "cxButton7" << "FRM_CONFIG" << false;
        QTest::newRow("상품") << "btnMainTopProduct" << "FRM_PRODUCT" << false;
        QTest::newRow("가맹점") << "btnMainTopMyInfo" << "FRM_STOREINFO" << false;
        QTest::newRow("직원") << "btnMainTopWorker" << "FRM_PEOPLE_NEW" << false;
        QTest::newRow("정산") << "btnMainTopCalculate" << "FRM_CALCULATE" << false;
        QTest::newRow("통계") << "btnMainTopStatistic" << "FRM_STATISTICS" << false;
        QTest::newRow("홈") << "cxButton3" << "FRM_CHR_MAIN" << true;
        QTest::newRow("배달&TAKE") << "cxButton5" << "FRM_ORD" << true;
        QTest::newRow("과거배송") << "cxButton14" << "FRM_ORD_OLD" << true;
    }
    void pagesComeToTheFront()
    {
        QFETCH(QString, buttonName);
        QFETCH(QString, page);
        QFETCH(bool, createdAtStart);
        QCOMPARE(pageForm(page) != nullptr, createdAtStart);
        QToolButton *b = button(buttonName.toLatin1().constData());
        QVERIFY(b);
        // Another page is in front first, so that the press visibly changes it.
        FRM_MAIN->btnMainTopMyInfo->click();
        if (page == QLatin1String("FRM_STOREINFO"))
            FRM_MAIN->btnMainTopWorker->click();

        b->click();
        QWidget *form = pageForm(page);
        QVERIFY(form);
        QCOMPARE(form->parentWidget(), FRM_MAIN->pnlMainBoard);
        QCOMPARE(frontScreen(), form);
        QCOMPARE(gsCurPage, page);
        QCOMPARE(form->geometry(), FRM_MAIN->pnlMainBoard->rect());

        // A second press keeps the same screen.
        FRM_MAIN->cxButton5->click();
        b->click();
        QCOMPARE(pageForm(page), form);
        QCOMPARE(frontScreen(), form);
        QVERIFY(b->isChecked() || page == QLatin1String("FRM_CONFIG") || !b->isCheckable());
    }

    // The pressed page button marks the page; pressing one releases the others.
    void topButtonFollowsThePage()
    {
        // Putting a page button down brings its page to the front.
        FRM_MAIN->cxButton5->setChecked(true);
        QCOMPARE(gsCurPage, QStringLiteral("FRM_ORD"));
        gsCurPage = QStringLiteral("FRM_ACP");
        FRM_MAIN->proc_TopMenuButtonDownFalse(false);
        QVERIFY(FRM_MAIN->cxButton5->isChecked());
        QVERIFY(!FRM_MAIN->cxButton1->isChecked());
        FRM_MAIN->proc_TopMenuButtonDownFalse(true);
        QVERIFY(FRM_MAIN->cxButton1->isChecked());
        QVERIFY(!FRM_MAIN->cxButton5->isChecked());
        int down = 0;
        for (QAbstractButton *b : FRM_MAIN->topMenuGroup->buttons())
            down += b->isChecked() ? 1 : 0;
        QCOMPARE(down, 1);
    }

    // Settings: proc_init runs once, right after the creation.
    void settingsScreenCreatedOnce()
    {
        FRM_MAIN->cxButton7->click();
        TFRM_CONFIG *first = FRM_CONFIG;
        FRM_MAIN->cxButton7->click();
        QCOMPARE(FRM_CONFIG, first);
        QVERIFY(FRM_MAIN->cxButton7->isChecked() || gsCurPage == QLatin1String("FRM_CONFIG"));
    }

    // "가맹점": the store screen is made once, its view page asked for once,
    // and opening it asks the server nothing.
    void storeScreenCreatedOnce()
    {
        const auto &made = testing_support::fakeBrowsers().made;
        const qsizetype before = made.size();
        FRM_MAIN->btnMainTopMyInfo->click();
        TFRM_STOREINFO *first = FRM_STOREINFO;
        QVERIFY(first);
        FRM_MAIN->cxButton5->click();
        FRM_MAIN->btnMainTopMyInfo->click();
        QCOMPARE(FRM_STOREINFO, first);
        QCOMPARE(gsCurPage, QStringLiteral("FRM_STOREINFO"));
        QCOMPARE(made.size(), before + 1);
        QCOMPARE(made.last()->loads, QStringList{gsUrlPolygonView});
        QCOMPARE(first->cbAdminBlockST->Tag, 0);
        QCOMPARE(first->cxGridBlockMapList->recordCount(), 0);
    }

    // 과거배송 prepares the past orders on its first showing only: the code
    // columns take the main window's combos then, and later presses keep them.
    void pastOrdersPreparedOnFirstShowing()
    {
        GridModel *model = FRM_ORD_OLD->CTV_MAIN->gridModel();
        const int column = model->columnIndex(QStringLiteral("CTV_MAIN_ST_DVRY_TYPE_CD"));
        QVERIFY(column >= 0);
        ImageCombo *groups = gCodeCombos().CCB_O8;
        groups->setItems({{QStringLiteral("01"), QStringLiteral("배달대행")}});
        QCOMPARE(FRM_ORD_OLD->Tag, 0);
        FRM_MAIN->cxButton14->click();
        QCOMPARE(FRM_ORD_OLD->Tag, 1);
        QCOMPARE(model->columnItems(column), (QList<GridModel::Item>{{"01", "배달대행"}}));

        groups->setItems({{QStringLiteral("02"), QStringLiteral("자체배달")}});
        FRM_MAIN->cxButton5->click();
        FRM_MAIN->cxButton14->click();
        QCOMPARE(model->columnItems(column), (QList<GridModel::Item>{{"01", "배달대행"}}));
        QCOMPARE(gsCurPage, QStringLiteral("FRM_ORD_OLD"));
    }

    // 배달&TAKE colours the count labels from the settings and keeps the map colours.
    void boardTakesStateColours()
    {
        IniFile ini(gsIniPath);
        ini.WriteString(QStringLiteral("Status"), QStringLiteral("CB_2001"), QStringLiteral("clRed"));
        FRM_MAIN->cxButton5->click();
        QCOMPARE(FRM_ORD->CLB_READY_CNT->palette().color(QPalette::Window), QColor(Qt::red));
        QCOMPARE(gsColor2001, QStringLiteral("#FF0000"));
        QCOMPARE(gsColor3001, QStringLiteral("#408080")); // default $808040 (blue-green-red)
        QCOMPARE(gsColor3003, QStringLiteral("#B362F4"));
        QCOMPARE(FRM_ORD->CLB_ORD_CNT->palette().color(QPalette::Window), QColor(Qt::white));
    }

    void boardWithoutSettingsFileTakesWindowColour()
    {
        QFile::remove(gsIniPath);
        FRM_MAIN->cxButton5->click();
        const QColor window = ColorText::toQColor(ColorText::clWindow);
        QCOMPARE(FRM_ORD->CLB_PICKUP_CNT->palette().color(QPalette::Window), window);
        QCOMPARE(FRM_ORD->CLB_START_CNT->palette().color(QPalette::Window), window);
    }

    // Six presses of 접수: tabs 접수1 to 접수5, the sixth only shows the container.
    void newOrderTabs()
    {
        FRM_MAIN->cxButton5->click();
        QTabWidget *tabs = FRM_ACP->cxPageControl1;
        for (int i = 0; i < 5; ++i) {
            FRM_MAIN->cxButton1->click();
            TFRM_ACCEPT *w = FRM_MAIN->FRM_ACP_LIST[i];
            QVERIFY(!w->isHidden());
            QCOMPARE(w->parentWidget(), tabs->widget(i));
            QCOMPARE(tabs->tabText(i), QStringLiteral("접수%1").arg(i + 1));
            QVERIFY(tabs->isTabVisible(i));
            QCOMPARE(tabs->currentIndex(), i);
            QCOMPARE(w->GI_GUBUN, 0);
            QCOMPARE(w->GI_ACP_NUM, i);
            QCOMPARE(gsCurPage, QStringLiteral("FRM_ACP"));
            QCOMPARE(frontScreen(), FRM_ACP);
            QVERIFY(FRM_MAIN->cxButton1->isChecked());
            QVERIFY(FRM_MAIN->cxButton1->isEnabled());
            QVERIFY(FRM_MAIN->cxGroupBox1->isEnabled());
        }
        QCOMPARE(FRM_MAIN->FRM_ACP_LIST[0]->GI_ORD, 1);
        FRM_MAIN->cxButton5->click();
        FRM_MAIN->cxButton1->click();
        QCOMPARE(frontScreen(), FRM_ACP);
        QCOMPARE(gsCurPage, QStringLiteral("FRM_ACP"));
        QVERIFY(!tabs->isTabVisible(5));

        // Closing the second window frees its tab; the next press takes it again.
        FRM_MAIN->FRM_ACP_LIST[1]->close();
        QVERIFY(!tabs->isTabVisible(1));
        FRM_MAIN->cxButton14->click();
        FRM_MAIN->cxButton1->click();
        QVERIFY(tabs->isTabVisible(1));
        QCOMPARE(FRM_MAIN->FRM_ACP_LIST[1]->parentWidget(), tabs->widget(1));
        QCOMPARE(tabs->tabText(1), QStringLiteral("접수2"));
        // Opened from the past orders: they come back when the last tab closes.
        QCOMPARE(FRM_MAIN->FRM_ACP_LIST[1]->GI_ORD, 2);
    }

    void newOrderFocus_data()
    {
        QTest::addColumn<int>("accStart");
        QTest::addColumn<QString>("addrPopup");
        QTest::addColumn<QString>("focused");
        QTest::newRow("telephone first") << 0 << "N" << "CTE_CU_TEL";
        QTest::newRow("place name") << 1 << "N" << "CTE_ADDR_WORD_S2";
        QTest::newRow("address popup") << 1 << "Y" << "";
    }
    void newOrderFocus()
    {
        QFETCH(int, accStart);
        QFETCH(QString, addrPopup);
        QFETCH(QString, focused);
        gUserSet.ACC_START = accStart;
        gUserSet.AddrPopup = addrPopup;
        FRM_MAIN->cxButton1->click();
        // The edit asked for focus last (it gets it once its page shows).
        TFRM_ACCEPT *w = FRM_MAIN->FRM_ACP_LIST[0];
        QWidget *f = w->focusWidget();
        QCOMPARE(f ? f->objectName() : QString(), focused);
        // On the page in front: the keys typed show where they go.
        if (f)
            QVERIFY(f->isVisibleTo(FRM_MAIN));
    }

    // With the window on the screen, where the keyboard is after each step:
    // a shown, enabled control of the window in front, the expected one.
    void keyboardStaysOnWhatIsShown()
    {
        gUserSet.ACC_START = 0;
        FRM_MAIN->Tag = 1; // shown again, not started: no login step
        FRM_MAIN->show();
        FRM_MAIN->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(FRM_MAIN));
        const auto focusIs = [](QWidget *expected) {
            QWidget *f = QApplication::focusWidget();
            QVERIFY2(f == expected, qPrintable(f ? f->objectName() : QStringLiteral("nothing")));
            QVERIFY(f->isVisible() && f->isEnabled());
            QCOMPARE(QApplication::activeWindow(), FRM_MAIN);
        };
        FRM_MAIN->cxButton5->click();
        focusOrder(FRM_ORD->CTV_MAIN);
        FRM_ORD->gsl_OrdNo.append(QStringLiteral("20240501000123"));
        GridModel *board = FRM_ORD->CTV_MAIN->gridModel();
        const int other = board->appendRecord();
        board->setValue(other, QStringLiteral("CTV_MAIN_ORD_NO"), QStringLiteral("20240501000124"));
        FRM_ORD->gsl_OrdNo.append(QStringLiteral("20240501000124"));

        // 접수 twice: each new tab's telephone, its page in front.
        FRM_MAIN->cxButton1->click();
        TFRM_ACCEPT *first = FRM_MAIN->FRM_ACP_LIST[0];
        focusIs(first->CTE_CU_TEL);
        FRM_MAIN->cxButton1->click();
        TFRM_ACCEPT *second = FRM_MAIN->FRM_ACP_LIST[1];
        focusIs(second->CTE_CU_TEL);

        // The second one saved: the first tab comes back with its keyboard.
        second->CTE_ORD_NO->setText(QStringLiteral("20240501000124"));
        second->proc_Close_Tab();
        focusIs(first->CTE_CU_TEL);
        // The last one saved: the board, on the saved order's row.
        first->CTE_ORD_NO->setText(QStringLiteral("20240501000124"));
        first->proc_Close_Tab();
        QCOMPARE(frontScreen(), FRM_ORD);
        focusIs(FRM_ORD->CTV_MAIN);
        QCOMPARE(board->value(FRM_ORD->CTV_MAIN->focusedRecord(), QStringLiteral("CTV_MAIN_ORD_NO")).toString(),
                 QStringLiteral("20240501000124"));
        QCOMPARE(FRM_ORD->FSELECT_ORD_NO, QStringLiteral("20240501000124"));

        // An order opened for modification takes the keyboard into its window.
        FRM_MAIN->cxButton2->click();
        TFRM_ACCEPT *modify = FRM_MAIN->FRM_MOD_LIST[0];
        QWidget *f = QApplication::focusWidget();
        QVERIFY2(f && modify->isAncestorOf(f), qPrintable(f ? f->objectName() : QStringLiteral("nothing")));
        QVERIFY(f->isVisible() && f->isEnabled());
        FRM_MAIN->hide();
    }

    // Ctrl+Tab and Ctrl+Shift+Tab from an intake's amounts (which no page of
    // the intake holds) go to the next intake tab that holds a window, never
    // to a free one; with one tab open they stay on it.
    void ctrlTabSkipsFreeIntakeTabs_data()
    {
        QTest::addColumn<int>("open");
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("back");
        QTest::addColumn<int>("expected");
        QTest::newRow("one tab, Ctrl+Tab") << 1 << 0 << false << 0;
        QTest::newRow("one tab, Ctrl+Shift+Tab") << 1 << 0 << true << 0;
        QTest::newRow("two tabs, Ctrl+Tab from the second") << 2 << 1 << false << 0;
        QTest::newRow("two tabs, Ctrl+Tab from the first") << 2 << 0 << false << 1;
        QTest::newRow("two tabs, Ctrl+Shift+Tab from the first") << 2 << 0 << true << 1;
    }
    void ctrlTabSkipsFreeIntakeTabs()
    {
        QFETCH(int, open);
        QFETCH(int, from);
        QFETCH(bool, back);
        QFETCH(int, expected);
        gUserSet.ACC_START = 0;
        FRM_MAIN->Tag = 1; // shown again, not started: no login step
        FRM_MAIN->show();
        FRM_MAIN->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(FRM_MAIN));
        for (int i = 0; i < open; ++i)
            FRM_MAIN->cxButton1->click();
        QTabWidget *tabs = FRM_ACP->cxPageControl1;
        tabs->setCurrentIndex(from);
        QWidget *amount = FRM_MAIN->FRM_ACP_LIST[from]->CCR_GOODS_AMT;
        amount->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), amount);

        if (back)
            QTest::keyClick(amount, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        else
            QTest::keyClick(amount, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(tabs->currentIndex(), expected);
        TFRM_ACCEPT *front = FRM_MAIN->FRM_ACP_LIST[expected];
        QWidget *f = QApplication::focusWidget();
        QVERIFY2(f && front->isAncestorOf(f), qPrintable(f ? f->objectName() : QStringLiteral("nothing")));
        QVERIFY(f->isVisible() && f->isEnabled());
        FRM_MAIN->hide();
    }

    // An order opened from the completed list ("완료 현황") by Enter: closing
    // its window brings the keyboard back to that list, on the order's row.
    void modifyFromCompletedListComesBackToItsRow()
    {
        FRM_MAIN->Tag = 1; // shown again, not started: no login step
        FRM_MAIN->show();
        FRM_MAIN->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(FRM_MAIN));
        FRM_MAIN->cxButton5->click();
        FRM_ORD->cxPageControl1->setCurrentWidget(FRM_ORD->tbOrdComp);
        GridView *done = FRM_ORD->CTV_MAIN_COMP;
        GridModel *m = done->gridModel();
        for (const char *orderNo : {"20240501000201", "20240501000202", "20240501000203"}) {
            const int r = m->appendRecord();
            m->setValue(r, OrdCol::ORD_NO, QString::fromLatin1(orderNo));
            m->setValue(r, OrdCol::STATUS_CD, QStringLiteral("4001"));
            m->setValue(r, OrdCol::TODAY_ALL_NO, QString::number(r + 1));
            FRM_ORD->gsl_OrdNoComp.append(QString::fromLatin1(orderNo));
        }
        QVERIFY(done->setFocusedRecord(1));
        done->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), done);

        QTest::keyClick(done, Qt::Key_Return);
        TFRM_ACCEPT *modify = FRM_MAIN->FRM_MOD_LIST[0];
        QCOMPARE(modify->CTE_ORD_NO->text(), QStringLiteral("20240501000202"));
        QWidget *f = QApplication::focusWidget();
        QVERIFY2(f && modify->isAncestorOf(f), qPrintable(f ? f->objectName() : QStringLiteral("nothing")));
        // Meanwhile the completed list's row moved (a refresh re-sorted it).
        QVERIFY(done->setFocusedRecord(2));

        modify->proc_Close_Tab();
        QCOMPARE(frontScreen(), FRM_ORD);
        QCOMPARE(FRM_ORD->cxPageControl1->currentWidget(), FRM_ORD->tbOrdComp);
        f = QApplication::focusWidget();
        QVERIFY2(f == done, qPrintable(f ? f->objectName() : QStringLiteral("nothing")));
        QVERIFY(f->isVisible() && f->isEnabled());
        QCOMPARE(m->value(done->focusedRecord(), OrdCol::ORD_NO).toString(), QStringLiteral("20240501000202"));
        QCOMPARE(FRM_ORD->FSELECT_ORD_NO_COMP, QStringLiteral("20240501000202"));
        FRM_MAIN->hide();
    }

    // The modification tab names the order's state and number of the day.
    void modifyTab()
    {
        FRM_MAIN->proc_Ord_Modify(QStringLiteral("20240501000123"), QStringLiteral("3001"), QStringLiteral("2"),
                                  QStringLiteral("12"));
        QTabWidget *tabs = FRM_ACP->cxPageControl1;
        TFRM_ACCEPT *w = FRM_MAIN->FRM_MOD_LIST[0];
        QCOMPARE(tabs->tabText(5), QStringLiteral("수정[배차-12]"));
        QVERIFY(tabs->isTabVisible(5));
        QCOMPARE(tabs->currentIndex(), 5);
        QCOMPARE(w->parentWidget(), tabs->widget(5));
        QCOMPARE(w->Tag, 5);
        QCOMPARE(w->CTE_ORD_NO->text(), QStringLiteral("20240501000123"));
        QCOMPARE(w->CTE_ORD_NO->placeholderText(), QStringLiteral("2"));
        QCOMPARE(w->GI_ORD, 2);
        QCOMPARE(w->GI_GUBUN, 1);
        QCOMPARE(w->GS_ST_CD, QStringLiteral("3001"));
        QVERIFY(!w->isHidden());
        QCOMPARE(gsCurPage, QStringLiteral("FRM_ACP"));
        QCOMPARE(frontScreen(), FRM_ACP);
        QVERIFY(FRM_MAIN->cxButton1->isChecked());

        // A second order replaces the first in the same window; a source that is
        // no number comes back to today's board.
        FRM_MAIN->proc_Ord_Modify(QStringLiteral("20240501000124"), QStringLiteral("3001"), QStringLiteral("x"),
                                  QStringLiteral("13"));
        QCOMPARE(tabs->tabText(5), QStringLiteral("수정[배차-13]"));
        QCOMPARE(w->CTE_ORD_NO->text(), QStringLiteral("20240501000124"));
        QCOMPARE(w->GI_ORD, 1);
    }

    // The hidden 수정 button modifies the focused order of the board in front.
    void modifyButtonTakesFocusedRow()
    {
        FRM_MAIN->cxButton5->click();
        FRM_MAIN->cxButton2->click(); // no row: nothing
        QVERIFY(FRM_MAIN->FRM_MOD_LIST[0]->isHidden());
        focusOrder(FRM_ORD->CTV_MAIN);
        FRM_MAIN->cxButton2->click();
        QCOMPARE(FRM_MAIN->FRM_MOD_LIST[0]->CTE_ORD_NO->text(), QStringLiteral("20240501000123"));
        QCOMPARE(FRM_MAIN->FRM_MOD_LIST[0]->GI_ORD, 1);
        QCOMPARE(FRM_ACP->cxPageControl1->tabText(5), QStringLiteral("수정[배차-12]"));
        QVERIFY(FRM_MAIN->cxButton2->isEnabled());

        // From the past orders the window knows to go back there.
        FRM_MAIN->cxButton14->click();
        focusOrder(FRM_ORD_OLD->CTV_MAIN);
        FRM_ORD_OLD->CTV_MAIN->gridModel()->setValue(0, QStringLiteral("CTV_MAIN_ORD_NO"), QStringLiteral("20240430000777"));
        FRM_MAIN->cxButton2->click();
        QCOMPARE(FRM_MAIN->FRM_MOD_LIST[0]->CTE_ORD_NO->text(), QStringLiteral("20240430000777"));
        QCOMPARE(FRM_MAIN->FRM_MOD_LIST[0]->CTE_ORD_NO->placeholderText(), QStringLiteral("2"));
        QCOMPARE(FRM_MAIN->FRM_MOD_LIST[0]->GI_ORD, 2);
        QCOMPARE(gsCurPage, QStringLiteral("FRM_ACP"));
    }

    void printHandsOverTheFocusedOrder()
    {
        QList<std::tuple<QString, int, int, bool>> printed;
        testing_support::ScopedHook printHook(
            gPrintOrder, [&](const QString &text, int kind, const QList<int> &printers, bool byProgram) {
                printed.append({text, kind, printers.size() == 1 ? printers.first() : -2, byProgram});
            });

        FRM_MAIN->cxButton3->click(); // home in front: nothing
        FRM_MAIN->btnMainTopPrint->click();
        FRM_MAIN->cxButton5->click(); // board without a focused row: nothing
        FRM_MAIN->btnMainTopPrint->click();
        QVERIFY(printed.isEmpty());

        focusOrder(FRM_ORD->CTV_MAIN);
        FRM_MAIN->btnMainTopPrint->click();
        QCOMPARE(printed.size(), 1);
        const QString sep(QChar(2));
        QCOMPARE(std::get<0>(printed[0]), QStringLiteral("20240501000123") + sep + QStringLiteral("서울 강남구 역삼동 1")
                                              + sep + QStringLiteral("2") + sep + QStringLiteral("행복치킨"));
        QCOMPARE(std::get<1>(printed[0]), 1);
        QCOMPARE(std::get<2>(printed[0]), -1);
        // The user's own press: a refusal's box is his.
        QCOMPARE(std::get<3>(printed[0]), false);
        // The button comes up again once the window is back in its event loop.
        QTRY_VERIFY(FRM_MAIN->btnMainTopPrint->isEnabled());

        // The past orders print their own focused row as kind 2.
        FRM_MAIN->cxButton14->click();
        FRM_MAIN->btnMainTopPrint->click(); // no row focused there yet
        QCOMPARE(printed.size(), 1);
        focusOrder(FRM_ORD_OLD->CTV_MAIN);
        FRM_ORD_OLD->CTV_MAIN->gridModel()->setValue(0, QStringLiteral("CTV_MAIN_ORD_NO"), QStringLiteral("20240430000777"));
        FRM_MAIN->btnMainTopPrint->click();
        QCOMPARE(printed.size(), 2);
        QVERIFY(std::get<0>(printed[1]).startsWith(QStringLiteral("20240430000777") + sep));
        QCOMPARE(std::get<1>(printed[1]), 2);
        QCOMPARE(std::get<2>(printed[1]), -1);
    }

    void dispatchControlWindow_data()
    {
        QTest::addColumn<QString>("viewType");
        QTest::newRow("rider-centred") << "2";
        QTest::newRow("order-centred") << "1";
    }
    void dispatchControlWindow()
    {
        QFETCH(QString, viewType);
        gUserSet.ViewWorkControlType = viewType;
        FRM_MAIN->cxButton5->click();
        FRM_MAIN->btnMainTopWorkControl->click();
        QWidget *w = viewType == QLatin1String("2") ? static_cast<QWidget *>(FRM_WORK_CONTROL)
                                                    : static_cast<QWidget *>(FRM_WORK_CONTROL_O);
        QWidget *other = viewType == QLatin1String("2") ? static_cast<QWidget *>(FRM_WORK_CONTROL_O)
                                                        : static_cast<QWidget *>(FRM_WORK_CONTROL);
        QVERIFY(w);
        QVERIFY(!other);
        QVERIFY(w->isWindow());
        QVERIFY(w->isVisible());
        QCOMPARE(w->findChild<QTabWidget *>(QStringLiteral("cxPageControl4"))->currentIndex(), 0);
        QCOMPARE(gsCurPage, QStringLiteral("FRM_ORD"));
        QCOMPARE(FRM_ORD->lbWkControlInfo->isVisibleTo(FRM_ORD), viewType != QLatin1String("2"));
        w->hide();
        FRM_MAIN->btnMainTopWorkControl->click();
        QCOMPARE(viewType == QLatin1String("2") ? static_cast<QWidget *>(FRM_WORK_CONTROL)
                                                 : static_cast<QWidget *>(FRM_WORK_CONTROL_O),
                 w);
        QVERIFY(w->isVisible());
    }

    void adminPageByGroupState_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("groupStatus");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("opens");
        QTest::newRow("head office stopped") << "7" << "2" << "소속 제휴본사의 상태가 정상인 경우에만 접근가능합니다." << false;
        QTest::newRow("distributor stopped") << "5" << "2" << "소속 총판의 상태가 정상인 경우에만 접근가능합니다." << false;
        QTest::newRow("call agent stopped") << "1" << "0" << "" << false;
        QTest::newRow("normal") << "5" << "1" << "" << true;
    }
    void adminPageByGroupState()
    {
        QFETCH(QString, kind);
        QFETCH(QString, groupStatus);
        QFETCH(QString, message);
        QFETCH(bool, opens);
        gUserInfo.USER_TYPE_CD = kind + QStringLiteral("001");
        gUserInfo.GRP_STATUS = groupStatus;
        gUserInfo.ID = QStringLiteral("kim&lee");
        gUserInfo.PW = QStringLiteral("p w?");
        gsUrlAdminPage = QStringLiteral("http://127.0.0.1:1/admin");
        // The login refresh before the check answers "no change".
        FakeServiceServer server;
        QVERIFY(server.start());
        server.setReply(QStringLiteral("LN02_01_V01"),
                        {FakeServiceServer::frame('1', QStringLiteral("{\"OUT_CODE\":\"0\",\"OUT_MSG\":\"\"}"))});
        gsSvrHost = QStringLiteral("127.0.0.1");
        giSvrPort = server.port();
        auto &procs = testing_support::fakeProcesses();
        procs.started.clear();
        FRM_MAIN->btnMainTopAdmin->click();
        QCOMPARE(testing_support::messages().texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(procs.started.size(), opens ? 1 : 0);
        if (opens) {
            QCOMPARE(procs.started[0].program, QString::fromLatin1(kUrlOpener));
            QCOMPARE(procs.started[0].arguments,
                     QStringList{QStringLiteral("http://127.0.0.1:1/admin?USER_ID=kim%26lee&USER_PWD=p%20w%3F")});
        }
    }

    void remoteSupport()
    {
        FakeRemoteSupport &rs = login_testing::fakeRemote();
        rs.calls.clear();
        rs.running = true;
        rs.path = testing_support::programDir() + QStringLiteral("missing/") + QLatin1String(kRemoteManagerName);
        FRM_MAIN->btnMainTopRemote->click();
        QCOMPARE(rs.calls, QStringList{QStringLiteral("end")});
        QCOMPARE(testing_support::messages().texts(),
                 (QStringList{QStringLiteral("원격 프로그램을 설치 하겠습니다.."),
                              QStringLiteral("원격 프로그램을 설치파일이 존재하지 않습니다 업데이트 받으세요.")}));

        // With the installer in the program folder it runs instead.
        testing_support::messages().clear();
        QFile installer(gsAppDir + QLatin1String(kRemoteInstallerName));
        QVERIFY(installer.open(QIODevice::WriteOnly));
        installer.close();
        FRM_MAIN->btnMainTopRemote->click();
        QCOMPARE(rs.calls.last(), QStringLiteral("install:") + installer.fileName());

        // An installed manager is started.
        QDir().mkpath(testing_support::programDir() + QStringLiteral("ezhelp"));
        rs.path = testing_support::programDir() + QStringLiteral("ezhelp/") + QLatin1String(kRemoteManagerName);
        QFile manager(rs.path);
        QVERIFY(manager.open(QIODevice::WriteOnly));
        manager.close();
        FRM_MAIN->btnMainTopRemote->click();
        QCOMPARE(rs.calls.last(), QStringLiteral("start:") + rs.path);
    }

    // The system layer: a manager running under its name is ended whoever
    // started it, and an installed one starts on its own; all through the
    // process layer.
    void remoteSupportEndsTheManagerByName()
    {
        setRemoteSupport(nullptr);
        const QString folder = testing_support::programDir() + QStringLiteral("ezhelp/");
        QDir().mkpath(folder);
        setRemoteManagerFolder(folder);
        auto &procs = testing_support::fakeProcesses();
        procs.running = QStringList{QString::fromLatin1(kRemoteManagerName)};
        procs.endRequests.clear();
        procs.started.clear();
        QFile manager(folder + QLatin1String(kRemoteManagerName));
        QVERIFY(manager.open(QIODevice::WriteOnly));
        manager.close();

        FRM_MAIN->btnMainTopRemote->click();
        procs.running.clear();
        QCOMPARE(procs.endRequests, QStringList{QString::fromLatin1(kRemoteManagerName)});
        QCOMPARE(procs.started.size(), 1);
        QCOMPARE(procs.started[0].program, manager.fileName());
        QVERIFY(!procs.started[0].wait);
        QVERIFY(testing_support::messages().shown.isEmpty());
    }

    // The system layer without an installed manager: the installer of the
    // program folder runs through the process layer and is waited for.
    void remoteSupportRunsTheInstallerAndWaits()
    {
        setRemoteSupport(nullptr);
        setRemoteManagerFolder(testing_support::programDir() + QStringLiteral("no-ezhelp/"));
        auto &procs = testing_support::fakeProcesses();
        procs.started.clear();
        QFile installer(gsAppDir + QLatin1String(kRemoteInstallerName));
        QVERIFY(installer.open(QIODevice::WriteOnly));
        installer.close();

        FRM_MAIN->btnMainTopRemote->click();
        QCOMPARE(testing_support::messages().texts(), QStringList{QStringLiteral("원격 프로그램을 설치 하겠습니다..")});
        QCOMPARE(procs.started.size(), 1);
        QCOMPARE(procs.started[0].program, installer.fileName());
        QVERIFY(procs.started[0].wait);
    }

    void testCallBuildsCallerIdEvent()
    {
        QList<HEADER> calls;
        testing_support::ScopedHook callerIdHook(gNewCid, [&](const HEADER &h) { calls << h; });
        FRM_MAIN->Edit2->setText(QStringLiteral("   "));
        FRM_MAIN->Button1->click();
        QVERIFY(calls.isEmpty());
        Clock::setFixed(QDateTime(QDate(2024, 5, 1), QTime(9, 5, 7)));
        FRM_MAIN->Edit2->setText(QStringLiteral("010-1234-5678"));
        FRM_MAIN->Button1->click();
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls[0].sType.str(), QStringLiteral("917"));
        QCOMPARE(calls[0].sLine.str(), QStringLiteral("1111"));
        QCOMPARE(calls[0].sMainLn.str(), QString(14, QLatin1Char(' ')));
        QCOMPARE(calls[0].sStation.str(), QStringLiteral("    "));
        QCOMPARE(calls[0].sResult.str(), QStringLiteral("00"));
        QCOMPARE(calls[0].sTelNum.str(), QStringLiteral("01012345678   "));
        QCOMPARE(calls[0].sSndTime.str(), QStringLiteral("09:05:07"));
    }

    void riderPhoneListPage()
    {
        gsUrlWorkControl = QStringLiteral("http://127.0.0.1:1/work");
        testing_support::fakeProcesses().started.clear();
        FRM_MAIN->Button2->click();
        QCOMPARE(testing_support::fakeProcesses().started.size(), 1);
        QCOMPARE(testing_support::fakeProcesses().started[0].arguments, QStringList{gsUrlWorkControl});
    }
};

QORVORT_TEST(TestTopMenu)
#include "tst_topmenu.moc"
