// One order's road by the keyboard alone, with real X keys on a real display
// under a window manager, against the sample server: the login, a call rung
// on the store's line, the customer, the address page, goods reached by Tab,
// "접수", the order's row on the board, its row menu by Shift+F10 and an
// action in it, and the modify window by Enter. After each step the keyboard
// is on a shown, enabled control of the window in front, the expected one,
// and no text field has taken a tab character.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <functional>

#include "dispatch/RiderCards.h"
#include "dispatch/WORK_CONTROLU.h"
#include "dispatch/WORK_CONTROL_OU.h"
#include "intake/ACCEPTU.h"
#include "intake/ACPU.h"
#include "intake/FRM_GOODSU.h"
#include "login/LoginU.h"
#include "main/MainU.h"
#include "orders/ORDU.h"
#include "orders/ORD_OLDU.h"
#include "orders/ORD_WORKU.h"
#include "orders/OrderRow.h"
#include "support/RealInput.h"
#include "support/RecordingPresenter.h"
#include "support/SampleServer.h"
#include "support/TabWalk.h"
#include "support/TestMain.h"
#include "widgets/GoodsTree.h"
#include "widgets/GridView.h"

namespace {

// The sample member, who has used addresses, rings the first sample store.
constexpr auto kMember = "01098765432";
constexpr auto kStoreLine = "0211110001";
// The store's drinks: goods without options.
constexpr auto kDrinksGroup = "102";
// Key presses before a control is given up as unreachable.
constexpr int kMaxPresses = 25;

QString nameOf(const QWidget *w)
{
    return w ? QStringLiteral("%1 (%2)").arg(w->objectName(), QLatin1String(w->metaObject()->className()))
             : QStringLiteral("nothing");
}

// The text fields that hold a tab character, by name.
QStringList fieldsWithTab()
{
    QStringList found;
    for (QWidget *w : QApplication::allWidgets()) {
        QString text;
        if (auto *line = qobject_cast<QLineEdit *>(w))
            text = line->text();
        else if (auto *plain = qobject_cast<QPlainTextEdit *>(w))
            text = plain->toPlainText();
        else if (auto *rich = qobject_cast<QTextEdit *>(w))
            text = rich->toPlainText();
        if (text.contains(QLatin1Char('\t')))
            found << w->objectName();
    }
    return found;
}

// Where the keyboard is after a step: a shown, enabled control of the
// active window, the expected one (any when none is given), waited for.
void keyboardOn(QWidget *expected, const char *step)
{
    QTRY_VERIFY2_WITH_TIMEOUT(QApplication::focusWidget() && (!expected || QApplication::focusWidget() == expected),
                              qPrintable(QStringLiteral("%1: the keyboard is on %2, not on %3")
                                             .arg(QLatin1String(step), nameOf(QApplication::focusWidget()),
                                                  nameOf(expected))),
                              10000);
    // Shown, enabled, with a size and on screen, in the window in front.
    const QStringList unusable = testing_support::unusableStops({QApplication::focusWidget()});
    QVERIFY2(unusable.isEmpty(), qPrintable(QLatin1String(step) + QStringLiteral(": ") + unusable.join(',')));
    const QStringList tabbed = fieldsWithTab();
    QVERIFY2(tabbed.isEmpty(), qPrintable(QLatin1String(step) + QStringLiteral(": a tab in ") + tabbed.join(',')));
}

// Presses key until the keyboard is on target, each stop a shown, enabled
// control of the window in front.
void pressUntil(const QString &key, QWidget *target, const char *step, int maxPresses = kMaxPresses)
{
    for (int i = 0; i < maxPresses && QApplication::focusWidget() != target; ++i) {
        testing_support::pressKeys(key);
        keyboardOn(nullptr, step);
        if (QTest::currentTestFailed())
            return;
    }
    keyboardOn(target, step);
}

TFRM_ACCEPT *intakeOf(const QString &caller)
{
    for (TFRM_ACCEPT *w : FRM_MAIN->FRM_ACP_LIST)
        if (w && !w->isHidden() && w->CTE_CU_TEL && w->CTE_CU_TEL->text().remove(QLatin1Char('-')) == caller)
            return w;
    return nullptr;
}

// The login by keys: the ID, Tab, the password, Enter.
void typeLogin()
{
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget *>(frmLogin), 10000);
    keyboardOn(frmLogin->CTE_ID, "login form");
    testing_support::typeKeys(QStringLiteral("sample"), 20);
    testing_support::pressKeys(QStringLiteral("Tab"));
    keyboardOn(frmLogin->CTE_PW, "login form, Tab");
    testing_support::typeKeys(QStringLiteral("1234"), 20);
    testing_support::pressKeys(QStringLiteral("Return"));
}

} // namespace

class TestKeyboardRoad : public testing_support::WholeProgramTest
{
    Q_OBJECT

private slots:
    void oneOrderByKeys()
    {
        QVERIFY(startWholeProgram(typeLogin));
        keyboardOn(FRM_MAIN->cxButton3, "logged in");
        QCOMPARE(QApplication::activeWindow(), static_cast<QWidget *>(FRM_MAIN));

        // A call: its tab in front, the keyboard on the caller's telephone.
        gUserSet.ACC_START = 0;
        QVERIFY(m_server->ring(QLatin1String(kMember), QLatin1String(kStoreLine)));
        QTRY_VERIFY_WITH_TIMEOUT(intakeOf(QLatin1String(kMember)), 10000);
        TFRM_ACCEPT *w = intakeOf(QLatin1String(kMember));
        QCOMPARE(w->cxPageControl1->currentIndex(), TFRM_ACCEPT::kCustomerPage);
        keyboardOn(w->CTE_CU_TEL, "call");
        // The member's last address was taken.
        QTRY_VERIFY(!w->CTE_CU_MAP_X->text().isEmpty());

        // The address page, then the menu page, by Ctrl+Tab.
        testing_support::pressKeys(QStringLiteral("ctrl+Tab"));
        QCOMPARE(w->cxPageControl1->currentIndex(), TFRM_ACCEPT::kAddrPage);
        keyboardOn(w->CTE_ADDR_WORD_S2, "address page");
        testing_support::pressKeys(QStringLiteral("ctrl+Tab"));
        QCOMPARE(w->cxPageControl1->currentIndex(), TFRM_ACCEPT::kMenuPage);
        // The page's first control in Tab order: the goods groups.
        keyboardOn(w->CTV_GOODS_GRP, "menu page");

        // The drinks by the arrows list their goods.
        const auto group = [w] {
            const int r = w->CTV_GOODS_GRP->focusedRecord();
            return r < 0 ? QString() : w->CTV_GOODS_GRP->gridModel()->value(r, 1).toString();
        };
        for (int i = 0; i < 5 && group() != QLatin1String(kDrinksGroup); ++i)
            testing_support::pressKeys(QStringLiteral("Down"));
        QCOMPARE(group(), QLatin1String(kDrinksGroup));
        keyboardOn(w->CTV_GOODS_GRP, "drinks chosen");
        QList<TFRM_GOODS *> shown;
        for (TFRM_GOODS *f : w->GSL_GOODS)
            if (!f->isHidden())
                shown << f;
        QCOMPARE(shown.size(), 2);

        // Tab leaves the groups for the first goods button; Enter adds it.
        testing_support::pressKeys(QStringLiteral("Tab"));
        keyboardOn(shown.first()->SB_NAME, "Tab out of the goods groups");
        testing_support::pressKeys(QStringLiteral("Return"));
        QTRY_COMPARE(w->CTL_GOODS->goodsModel()->lineCount(), 1);
        keyboardOn(shown.first()->SB_NAME, "goods added");

        // Tab through the goods and the amounts to "접수", and space saves.
        pressUntil(QStringLiteral("Tab"), w->CBT_ACCEPT, "to 접수");
        testing_support::putAwayPopups();
        testing_support::pressKeys(QStringLiteral("space"));
        QTRY_VERIFY_WITH_TIMEOUT(w->isHidden(), 15000);
        const QString orderNo = w->CTE_ORD_NO->text();
        QVERIFY(!orderNo.isEmpty());

        // The board, its grid on the saved order's row once a refresh brings it.
        GridView *board = FRM_ORD->CTV_MAIN;
        keyboardOn(board, "saved");
        QTRY_COMPARE_WITH_TIMEOUT(FRM_ORD->FSELECT_ORD_NO, orderNo, 15000);
        QCOMPARE(board->gridModel()->value(board->focusedRecord(), QStringLiteral("CTV_MAIN_ORD_NO")).toString(), orderNo);
        keyboardOn(board, "the saved order's row");

        // Its row menu by Shift+F10; "대기변경" chosen by the arrows and Enter.
        testing_support::pressKeys(QStringLiteral("shift+F10"));
        QTRY_VERIFY(FRM_ORD->PPM_LIST->isVisible());
        QCOMPARE(FRM_ORD->FPOP_ORDER_NO, orderNo);
        for (int i = 0; i < kMaxPresses && FRM_ORD->PPM_LIST->activeAction() != FRM_ORD->NStatusWait; ++i)
            testing_support::pressKeys(QStringLiteral("Down"));
        QCOMPARE(FRM_ORD->PPM_LIST->activeAction(), FRM_ORD->NStatusWait);
        testing_support::pressKeys(QStringLiteral("Return"));
        QTRY_VERIFY(!FRM_ORD->PPM_LIST->isVisible());
        const auto state = [board, &orderNo] {
            const int r = int(FRM_ORD->gsl_OrdNo.indexOf(orderNo));
            return board->gridModel()->value(r, QStringLiteral("CTV_MAIN_STATUS_CD")).toString();
        };
        QTRY_COMPARE_WITH_TIMEOUT(state(), QStringLiteral("1002"), 15000);
        keyboardOn(board, "row menu action");
        QCOMPARE(FRM_ORD->FSELECT_ORD_NO, orderNo);

        // Enter on the row: the modify window, with the keyboard in it.
        testing_support::pressKeys(QStringLiteral("Return"));
        TFRM_ACCEPT *modify = FRM_MAIN->FRM_MOD_LIST[0];
        QTRY_VERIFY_WITH_TIMEOUT(modify && !modify->isHidden(), 10000);
        QCOMPARE(modify->CTE_ORD_NO->text(), orderNo);
        // The page the order opened on, its history, has it.
        keyboardOn(modify->CTV_ORD_HIST, "modify window");
    }

    // A completed order opened by keys from the board's "완료 현황" and its
    // window closed by keys: the keyboard is back on that list, on its row.
    void modifyFromCompletedListClosesBackToItsRow()
    {
        QVERIFY(startWholeProgram(typeLogin));
        keyboardOn(FRM_MAIN->cxButton3, "logged in");

        // The board by the top menu; the sample's completed orders on it.
        pressUntil(QStringLiteral("Tab"), FRM_MAIN->cxButton5, "to 배달&TAKE");
        testing_support::pressKeys(QStringLiteral("space"));
        QTRY_VERIFY(FRM_ORD->isVisible());
        keyboardOn(FRM_MAIN->cxButton5, "board shown");
        GridView *done = FRM_ORD->CTV_MAIN_COMP;
        QTRY_VERIFY_WITH_TIMEOUT(done->recordCount() >= 2, 15000);

        // Its pages' tabs, "완료 현황" by the arrow, and its list.
        QTabBar *pages = FRM_ORD->cxPageControl1->tabBar();
        pressUntil(QStringLiteral("Tab"), pages, "to the board's pages", 150);
        testing_support::pressKeys(QStringLiteral("Right"));
        QTRY_COMPARE(FRM_ORD->cxPageControl1->currentWidget(), FRM_ORD->tbOrdComp);
        keyboardOn(pages, "완료 현황");
        pressUntil(QStringLiteral("Tab"), done, "into the completed list");
        const auto focusedOrder = [done] {
            const int r = done->focusedRecord();
            return r < 0 ? QString() : done->gridModel()->value(r, OrdCol::ORD_NO).toString();
        };
        QTRY_VERIFY(!focusedOrder().isEmpty());
        const QString first = focusedOrder();
        testing_support::pressKeys(QStringLiteral("Down"));
        QTRY_VERIFY(focusedOrder() != first);
        const QString orderNo = focusedOrder();
        keyboardOn(done, "the completed order's row");

        // Enter opens it; its "닫기" by Tab and the space bar closes it.
        testing_support::pressKeys(QStringLiteral("Return"));
        TFRM_ACCEPT *modify = FRM_MAIN->FRM_MOD_LIST[0];
        QTRY_VERIFY_WITH_TIMEOUT(modify && !modify->isHidden(), 10000);
        QCOMPARE(modify->CTE_ORD_NO->text(), orderNo);
        keyboardOn(nullptr, "modify window");
        QVERIFY(modify->isAncestorOf(QApplication::focusWidget()));
        QPushButton *close = nullptr;
        for (QPushButton *b : modify->findChildren<QPushButton *>())
            if (!close && b->text() == QStringLiteral("닫기") && b->isVisible() && b->isEnabled())
                close = b;
        QVERIFY(close);
        pressUntil(QStringLiteral("Tab"), close, "to 닫기", 200);
        testing_support::putAwayPopups();
        testing_support::pressKeys(QStringLiteral("space"));
        QTRY_VERIFY_WITH_TIMEOUT(modify->isHidden(), 10000);

        // Back on the completed list, on the order's row.
        keyboardOn(done, "modify closed");
        QCOMPARE(FRM_ORD->cxPageControl1->currentWidget(), FRM_ORD->tbOrdComp);
        QCOMPARE(focusedOrder(), orderNo);
    }

    // "검색" of the past orders pressed by the space bar: when the rows are in
    // (the progress window gone and the main window in front again), the
    // keyboard is on "검색", so a second space searches again.
    void pastSearchBySpaceKeepsTheKeyboard()
    {
        QVERIFY(startWholeProgram(typeLogin));
        keyboardOn(FRM_MAIN->cxButton3, "logged in");
        pressUntil(QStringLiteral("Tab"), FRM_MAIN->cxButton14, "to 과거배송");
        testing_support::pressKeys(QStringLiteral("space"));
        QTRY_VERIFY(FRM_ORD_OLD->isVisible());
        TFRM_ORD_OLD *past = FRM_ORD_OLD;
        pressUntil(QStringLiteral("Tab"), past->CBT_SEARCH, "to 검색", 60);
        for (int press = 1; press <= 2; ++press) {
            testing_support::pressKeys(QStringLiteral("space"));
            QTRY_VERIFY_WITH_TIMEOUT(!past->isSearching() && past->CBT_SEARCH->isEnabled(), 30000);
            QVERIFY(past->CTV_MAIN->recordCount() > 0);
            keyboardOn(past->CBT_SEARCH, press == 1 ? "searched" : "searched again");
            if (QTest::currentTestFailed())
                return;
        }
    }
};

// After the login the keyboard is on 홈, on the first start and on every
// start after it (the settings the first saved read, the caller-ID line
// set), with the windows the start opened by itself left as they are: keys
// work at once, no Tab needed to find a control.
class TestKeyboardAfterLogin : public testing_support::WholeProgramTest
{
    Q_OBJECT

private slots:
    void onHomeAtEveryStart()
    {
        // The first start keeps the ID and the password, as an office does.
        QVERIFY(startWholeProgramAsShown([] {
            QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget *>(frmLogin), 10000);
            frmLogin->CCB_SAVE_ID->setChecked(true);
            frmLogin->CCB_SAVE_PW->setChecked(true);
            typeLogin();
        }));
        keyboardOn(FRM_MAIN->cxButton3, "first start");
        QCOMPARE(QApplication::activeWindow(), static_cast<QWidget *>(FRM_MAIN));
        endWholeProgram();
        // The second finds them filled in: Enter logs in.
        QVERIFY(startWholeProgramAsShown([] {
            QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget *>(frmLogin), 10000);
            QCOMPARE(frmLogin->CTE_ID->text(), QStringLiteral("sample"));
            keyboardOn(nullptr, "saved login");
            testing_support::pressKeys(QStringLiteral("Return"));
        }));
        keyboardOn(FRM_MAIN->cxButton3, "second start");
        QCOMPARE(QApplication::activeWindow(), static_cast<QWidget *>(FRM_MAIN));
    }

    // The base-data load turns the window off while it runs; where the
    // window had the keyboard before it (a quick login on a fast machine),
    // the keyboard is back on its control afterwards.
    void backAfterTheBaseDataLoad()
    {
        QVERIFY(startWholeProgram());
        FRM_MAIN->cxButton3->setFocus();
        keyboardOn(FRM_MAIN->cxButton3, "logged in");
        gbBaseDataReady = false;
        FRM_MAIN->tmr_Initialization->start();
        QTRY_VERIFY_WITH_TIMEOUT(gbBaseDataReady, 30000);
        testing_support::putAwayPopups();
        keyboardOn(FRM_MAIN->cxButton3, "after the load");
    }
};

// The address page's search by Enter, with real keys: the first result goes
// on the order, and what the user types next lands in a field he sees, not
// in the detail address of the customer page behind.
class TestAddressSearchKeys : public testing_support::WholeProgramTest
{
    Q_OBJECT

private slots:
    void typedAfterTheSearchIsSeen()
    {
        QVERIFY(startWholeProgram(typeLogin));
        keyboardOn(FRM_MAIN->cxButton3, "logged in");
        gUserSet.ACC_START = 0;
        QVERIFY(m_server->ring(QLatin1String(kMember), QLatin1String(kStoreLine)));
        QTRY_VERIFY_WITH_TIMEOUT(intakeOf(QLatin1String(kMember)), 10000);
        TFRM_ACCEPT *w = intakeOf(QLatin1String(kMember));
        keyboardOn(w->CTE_CU_TEL, "call");
        QTRY_VERIFY(!w->CTE_CU_MAP_X->text().isEmpty());
        const QString detailBefore = w->CM_ADDR_DETAIL->toPlainText();
        const QString placeBefore = w->CTE_CU_MAP_X->text() + w->CTE_CU_MAP_Y->text();

        testing_support::pressKeys(QStringLiteral("ctrl+Tab"));
        QCOMPARE(w->cxPageControl1->currentIndex(), TFRM_ACCEPT::kAddrPage);
        keyboardOn(w->CTE_ADDR_WORD_S2, "address page");
        // The street's name set as typed (X keys carry no Hangul); Enter searches.
        w->CTE_ADDR_WORD_S2->setText(QStringLiteral("명동길"));
        testing_support::pressKeys(QStringLiteral("Return"));
        QTRY_VERIFY_WITH_TIMEOUT(w->CTE_CU_MAP_X->text() + w->CTE_CU_MAP_Y->text() != placeBefore, 10000);
        QVERIFY(w->CTE_ADDR1->text().contains(QStringLiteral("명동")));
        keyboardOn(nullptr, "searched");

        testing_support::typeKeys(QStringLiteral("502"), 50);
        keyboardOn(nullptr, "typed after the search");
        QCOMPARE(w->CM_ADDR_DETAIL->toPlainText(), detailBefore);
        QWidget *typedIn = QApplication::focusWidget();
        QVERIFY2(w->cxPageControl1->currentWidget()->isAncestorOf(typedIn), qPrintable(nameOf(typedIn)));
        auto *line = qobject_cast<QLineEdit *>(typedIn);
        QVERIFY2(line && line->text().endsWith(QLatin1String("502")), qPrintable(nameOf(typedIn)));
    }
};

namespace {

// Presses before a control far along a window's Tab order is given up.
constexpr int kMaxWalk = 80;

// Presses key on a grid until Found holds for its focused record.
void walkRows(GridView *grid, const std::function<bool(int record)> &found, const char *step, int presses = 40)
{
    for (int i = 0; i < presses && !found(grid->focusedRecord()); ++i) {
        testing_support::pressKeys(QStringLiteral("Down"));
        keyboardOn(grid, step);
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY2(found(grid->focusedRecord()), step);
}

// The board's live grid on an order of the sample branch that waits for a
// rider (state 2001, no rider, not shared from another group).
bool readyOrderAt(int record)
{
    const GridModel *m = FRM_ORD->CTV_MAIN->gridModel();
    if (record < 0 || m->value(record, OrdCol::STATUS_CD).toString() != QLatin1String("2001"))
        return false;
    // The sample's own two: the orders the server walks may move on meanwhile.
    QString tel = m->value(record, OrdCol::CU_TEL).toString();
    tel.remove(QRegularExpression(QStringLiteral("\\D")));
    return tel.endsWith(QLatin1String("5555")) || tel.endsWith(QLatin1String("7777"));
}

// The order numbers listed on the order-centred screen.
QStringList listedOrders(const TFRM_WORK_CONTROL_O *w)
{
    const GridModel *m = w->cxGridDvryMultiOrder->gridModel();
    QStringList out;
    for (int r = 0; r < m->recordCount(); ++r)
        out << m->value(r, QStringLiteral("DMO_ORD_NO")).toString();
    return out;
}

QString boardOrderAt(int record)
{
    return FRM_ORD->CTV_MAIN->gridModel()->value(record, OrdCol::ORD_NO).toString();
}

QString boardStateOf(const QString &orderNo)
{
    const int r = int(FRM_ORD->gsl_OrdNo.indexOf(orderNo));
    return r < 0 ? QString() : FRM_ORD->CTV_MAIN->gridModel()->value(r, OrdCol::STATUS_CD).toString();
}

// From the top menu to the board's live grid by keys ("배달&TAKE", then
// Tab), and down its rows to a waiting order: its number, empty when the
// road failed.
QString waitingOrderByKeys()
{
    pressUntil(QStringLiteral("Tab"), FRM_MAIN->cxButton5, "to 배달&TAKE", kMaxWalk);
    if (QTest::currentTestFailed())
        return QString();
    testing_support::pressKeys(QStringLiteral("space"));
    if (!QTest::qWaitFor([] { return FRM_ORD->isVisible(); }, 5000))
        return QString();
    pressUntil(QStringLiteral("Tab"), FRM_ORD->CTV_MAIN, "to the board", kMaxWalk);
    if (QTest::currentTestFailed())
        return QString();
    walkRows(FRM_ORD->CTV_MAIN, readyOrderAt, "to a waiting order");
    return QTest::currentTestFailed() ? QString() : boardOrderAt(FRM_ORD->CTV_MAIN->focusedRecord());
}

} // namespace

// The keyboard's road further on, where the road above does not go: the
// address search taken from its third result, and an order given to a rider
// by keys on the rider picker and on both dispatch screens (a class each, so
// that each has the sample server's waiting orders to itself). After each
// step the keyboard is on a shown, enabled control of the window in front.
class KeyRoadTest : public testing_support::WholeProgramTest
{
    Q_OBJECT

protected:
    // The whole program, logged in by keys (BeforeLogin runs first, as the
    // settings file would have set things), the keyboard on 홈.
    bool startByKeys(const std::function<void()> &beforeLogin = {})
    {
        if (!startWholeProgram([&beforeLogin] {
                if (beforeLogin)
                    beforeLogin();
                typeLogin();
            }))
            return false;
        keyboardOn(FRM_MAIN->cxButton3, "logged in");
        return !QTest::currentTestFailed();
    }
    // The sample member rings the first store: his intake tab, on its address page.
    TFRM_ACCEPT *callOnAddressPage()
    {
        gUserSet.ACC_START = 0;
        if (!m_server->ring(QLatin1String(kMember), QLatin1String(kStoreLine)))
            return nullptr;
        if (!QTest::qWaitFor([] { return intakeOf(QLatin1String(kMember)) != nullptr; }, 10000))
            return nullptr;
        TFRM_ACCEPT *w = intakeOf(QLatin1String(kMember));
        keyboardOn(w->CTE_CU_TEL, "call");
        if (!QTest::qWaitFor([w] { return !w->CTE_CU_MAP_X->text().isEmpty(); }, 5000))
            return nullptr;
        testing_support::pressKeys(QStringLiteral("ctrl+Tab"));
        keyboardOn(w->CTE_ADDR_WORD_S2, "address page");
        return QTest::currentTestFailed() ? nullptr : w;
    }
};

class TestAddressResultsByKeys : public KeyRoadTest
{
    Q_OBJECT

private slots:
    // Down from the search field into the results, Down twice to the third,
    // Enter: that one goes on the order.
    void thirdAddressByEnter()
    {
        QVERIFY(startByKeys());
        TFRM_ACCEPT *w = callOnAddressPage();
        QVERIFY(w);
        // The words set as typed (X keys carry no Hangul); Enter searches.
        w->CTE_ADDR_WORD_S2->setText(QStringLiteral("명동"));
        testing_support::pressKeys(QStringLiteral("Return"));
        GridView *results = w->cxGridADDRGrpAll;
        QTRY_VERIFY_WITH_TIMEOUT(results->isVisible() && results->isEnabled() && results->rowCountShown() >= 3, 10000);
        const auto roadOf = [results](int row) {
            return results->gridModel()->value(results->rowRecord(row), QStringLiteral("ADDR_6")).toString();
        };
        QTRY_COMPARE(w->CTE_ADDR_NAME_NEW->text(), roadOf(0));
        keyboardOn(w->CTE_ADDR_WORD_S2, "searched");

        testing_support::pressKeys(QStringLiteral("Down"));
        keyboardOn(results, "into the results");
        testing_support::pressKeys(QStringLiteral("Down"));
        testing_support::pressKeys(QStringLiteral("Down"));
        keyboardOn(results, "third result");
        QCOMPARE(results->focusedRow(), 2);
        QCOMPARE(w->CTE_ADDR_NAME_NEW->text(), roadOf(0));
        QVERIFY(roadOf(2) != roadOf(0));
        testing_support::pressKeys(QStringLiteral("Return"));
        QTRY_COMPARE_WITH_TIMEOUT(w->CTE_ADDR_NAME_NEW->text(), roadOf(2), 10000);
        keyboardOn(results, "third result taken");
    }
};

class TestRiderPickerByKeys : public KeyRoadTest
{
    Q_OBJECT

private slots:
    // A waiting order's row menu by Shift+F10, "배송원배차", a rider by the
    // arrows and Enter: the order is his; Escape closes the picker unused.
    void riderPickerByKeys()
    {
        QVERIFY(startByKeys());
        const QString orderNo = waitingOrderByKeys();
        QVERIFY(!orderNo.isEmpty());
        GridView *board = FRM_ORD->CTV_MAIN;

        // Opened and closed by Escape: nothing sent, the keyboard back on the board.
        const auto openPicker = [] {
            testing_support::pressKeys(QStringLiteral("shift+F10"));
            QTRY_VERIFY(FRM_ORD->PPM_LIST->isVisible());
            for (int i = 0; i < kMaxPresses && FRM_ORD->PPM_LIST->activeAction() != FRM_ORD->NEtcDvry; ++i)
                testing_support::pressKeys(QStringLiteral("Down"));
            QCOMPARE(FRM_ORD->PPM_LIST->activeAction(), FRM_ORD->NEtcDvry);
            testing_support::pressKeys(QStringLiteral("Return"));
            QTRY_VERIFY_WITH_TIMEOUT(FRM_ORD_WORK && FRM_ORD_WORK->isVisible(), 10000);
            QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(FRM_ORD_WORK));
            pressUntil(QStringLiteral("Tab"), FRM_ORD_WORK->CTV_DVRY_VIEW, "rider picker");
        };
        openPicker();
        if (QTest::currentTestFailed())
            return;
        testing_support::pressKeys(QStringLiteral("Escape"));
        QTRY_VERIFY(!FRM_ORD_WORK->isVisible());
        keyboardOn(board, "picker closed by Escape");
        QCOMPARE(boardStateOf(orderNo), QStringLiteral("2001"));

        openPicker();
        if (QTest::currentTestFailed())
            return;
        GridView *riders = FRM_ORD_WORK->CTV_DVRY_VIEW;
        walkRows(riders, [riders](int record) { return record >= 0; }, "a rider");
        if (QTest::currentTestFailed())
            return;
        const QString rider = riders->gridModel()
                                  ->value(riders->focusedRecord(), QString::fromLatin1(TFRM_ORD_WORK::CTV_DVRY_VIEWColumn6))
                                  .toString();
        testing_support::messages().clear();
        testing_support::pressKeys(QStringLiteral("Return"));
        QTRY_VERIFY_WITH_TIMEOUT(!FRM_ORD_WORK->isVisible(), 10000);
        QCOMPARE(testing_support::messages().texts(), QStringList{QStringLiteral("배차되었습니다.")});
        keyboardOn(nullptr, "assigned in the picker");
        QTRY_COMPARE_WITH_TIMEOUT(boardStateOf(orderNo), QStringLiteral("3001"), 15000);
        const int r = int(FRM_ORD->gsl_OrdNo.indexOf(orderNo));
        QCOMPARE(board->gridModel()->value(r, OrdCol::CTH_WK_CODE).toString(), rider);
    }
};

class TestRiderCentredByKeys : public KeyRoadTest
{
    Q_OBJECT

private slots:
    // 배송원관제 by "관제": a rider chosen by Enter on his row, a ready order
    // ticked by space, "배차버튼" by space: the order is his; Escape closes it.
    void riderCentredByKeys()
    {
        QVERIFY(startByKeys());
        pressUntil(QStringLiteral("Tab"), FRM_MAIN->btnMainTopWorkControl, "to 관제", kMaxWalk);
        if (QTest::currentTestFailed())
            return;
        testing_support::pressKeys(QStringLiteral("space"));
        QTRY_VERIFY_WITH_TIMEOUT(FRM_WORK_CONTROL && FRM_WORK_CONTROL->isVisible(), 15000);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget *>(FRM_WORK_CONTROL), 10000);
        keyboardOn(nullptr, "배송원관제 open");
        TFRM_WORK_CONTROL *w = FRM_WORK_CONTROL;
        pressUntil(QStringLiteral("Tab"), w->CTV_DVRY, "to the riders", kMaxWalk);
        if (QTest::currentTestFailed())
            return;
        GridView *riders = w->CTV_DVRY;
        walkRows(riders, [riders](int record) {
            return record >= 0 && riders->gridModel()->value(record, QStringLiteral("CTV_DVRY_ATTEND")).toString()
                                      == QLatin1String("0001");
        }, "a present rider");
        if (QTest::currentTestFailed())
            return;
        const QString rider = riders->gridModel()->value(riders->focusedRecord(), QStringLiteral("CTV_DVRY_WK_CODE")).toString();
        testing_support::pressKeys(QStringLiteral("Return"));
        QTRY_COMPARE(w->FLastWkCode, rider);
        keyboardOn(riders, "rider chosen");
        GridView *ready = w->cxGridDvryMultiOrder;
        QTRY_VERIFY_WITH_TIMEOUT(ready->isVisible() && ready->rowCountShown() > 0, 15000);
        pressUntil(QStringLiteral("Tab"), ready, "to the ready orders", kMaxWalk);
        if (QTest::currentTestFailed())
            return;
        walkRows(ready, [ready](int record) {
            const QString no = ready->gridModel()->value(record, QStringLiteral("DMO_ORD_NO")).toString();
            return record >= 0 && readyOrderAt(int(FRM_ORD->gsl_OrdNo.indexOf(no)));
        }, "a sample waiting order");
        if (QTest::currentTestFailed())
            return;
        testing_support::pressKeys(QStringLiteral("space"));
        keyboardOn(ready, "ready order ticked");
        const GridModel *m = ready->gridModel();
        const auto tickedOrders = [m] {
            QStringList out;
            for (int r = 0; r < m->recordCount(); ++r)
                if (m->value(r, QStringLiteral("DMO_ORD_CHK")).toString() == QLatin1String("Y"))
                    out << m->value(r, QStringLiteral("DMO_ORD_NO")).toString();
            return out;
        };
        // The press reaches the window when the display passes it on, later on a busy machine.
        QTRY_COMPARE(tickedOrders().size(), 1);
        const QStringList ticked = tickedOrders();
        testing_support::pressKeys(QStringLiteral("shift+Tab"));
        keyboardOn(w->btnWorkMultiBaecha, "to 배차버튼");
        testing_support::messages().clear();
        testing_support::pressKeys(QStringLiteral("space"));
        QTRY_COMPARE_WITH_TIMEOUT(testing_support::messages().texts(), QStringList{QStringLiteral("성공했습니다.")},
                                  10000);
        keyboardOn(nullptr, "dispatched");
        QTRY_COMPARE_WITH_TIMEOUT(boardStateOf(ticked.first()), QStringLiteral("3001"), 15000);
        const int r = int(FRM_ORD->gsl_OrdNo.indexOf(ticked.first()));
        QCOMPARE(FRM_ORD->CTV_MAIN->gridModel()->value(r, OrdCol::CTH_WK_CODE).toString(), rider);
        testing_support::pressKeys(QStringLiteral("Escape"));
        QTRY_VERIFY(!w->isVisible());
        keyboardOn(nullptr, "배송원관제 closed by Escape");
    }
};

class TestOrderCentredByKeys : public KeyRoadTest
{
    Q_OBJECT

private slots:
    // 주문관제 by "관제": an order listed by its tick on the board (space on
    // the tick cell), the rider's card chosen by the arrows, Enter on it:
    // the order is his; Escape closes the screen.
    void orderCentredByKeys()
    {
        QVERIFY(startByKeys([] { gUserSet.ViewWorkControlType = "1"; }));
        pressUntil(QStringLiteral("Tab"), FRM_MAIN->btnMainTopWorkControl, "to 관제", kMaxWalk);
        if (QTest::currentTestFailed())
            return;
        testing_support::pressKeys(QStringLiteral("space"));
        QTRY_VERIFY_WITH_TIMEOUT(FRM_WORK_CONTROL_O && FRM_WORK_CONTROL_O->isVisible(), 15000);
        TFRM_WORK_CONTROL_O *w = FRM_WORK_CONTROL_O;
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget *>(w), 10000);
        QTRY_VERIFY(w->pnlTotalShoadow->isHidden());
        keyboardOn(nullptr, "주문관제 open");
        // Back to the main window by the window manager's keys (past a
        // window the program may have raised meanwhile).
        for (int i = 0; i < 3 && QApplication::activeWindow() != FRM_MAIN; ++i) {
            testing_support::pressKeys(QStringLiteral("alt+Tab"));
            QTest::qWaitFor([] { return QApplication::activeWindow() == FRM_MAIN; }, 3000);
        }
        QCOMPARE(QApplication::activeWindow(), static_cast<QWidget *>(FRM_MAIN));
        keyboardOn(nullptr, "main window again");
        const QString orderNo = waitingOrderByKeys();
        QVERIFY(!orderNo.isEmpty());
        GridView *board = FRM_ORD->CTV_MAIN;
        testing_support::pressKeys(QStringLiteral("Home"));
        QCOMPARE(board->currentIndex().column(), int(OrdCol::CHK));
        testing_support::pressKeys(QStringLiteral("space"));
        keyboardOn(board, "order ticked");
        QTRY_VERIFY(listedOrders(w).contains(orderNo));

        // "관제" again brings the screen to the front.
        pressUntil(QStringLiteral("Tab"), FRM_MAIN->btnMainTopWorkControl, "to 관제 again", kMaxWalk);
        if (QTest::currentTestFailed())
            return;
        testing_support::pressKeys(QStringLiteral("space"));
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget *>(w), 10000);
        keyboardOn(nullptr, "주문관제 again");
        pressUntil(QStringLiteral("Tab"), w->CTV_DVRY_CARD, "to the rider cards", kMaxWalk);
        if (QTest::currentTestFailed())
            return;
        RiderCardView *cards = w->CTV_DVRY_CARD;
        const GridModel *riders = w->CTV_DVRY->gridModel();
        for (int i = 0; i < 40 && riders->value(cards->focusedRecord(), QStringLiteral("CTV_DVRY_CARD_ATTEND")).toString()
                                       != QLatin1String("0001");
             ++i) {
            testing_support::pressKeys(QStringLiteral("Down"));
            keyboardOn(cards, "a present rider's card");
        }
        const QString rider = riders->value(cards->focusedRecord(), QStringLiteral("CTV_DVRY_CARD_WK_CODE")).toString();
        QVERIFY(!rider.isEmpty());
        testing_support::messages().clear();
        testing_support::pressKeys(QStringLiteral("Return"));
        QTRY_COMPARE_WITH_TIMEOUT(testing_support::messages().texts(), QStringList{QStringLiteral("성공했습니다.")},
                                  10000);
        keyboardOn(nullptr, "dispatched from the card");
        QVERIFY(!listedOrders(w).contains(orderNo));
        QTRY_COMPARE_WITH_TIMEOUT(boardStateOf(orderNo), QStringLiteral("3001"), 15000);
        const int r = int(FRM_ORD->gsl_OrdNo.indexOf(orderNo));
        QCOMPARE(board->gridModel()->value(r, OrdCol::CTH_WK_CODE).toString(), rider);
        testing_support::pressKeys(QStringLiteral("Escape"));
        QTRY_VERIFY(!w->isVisible());
        keyboardOn(nullptr, "주문관제 closed by Escape");
    }
};

QORVORT_DISPLAY_TEST(TestKeyboardRoad)
QORVORT_DISPLAY_TEST(TestKeyboardAfterLogin)
QORVORT_DISPLAY_TEST(TestAddressSearchKeys)
QORVORT_DISPLAY_TEST(TestAddressResultsByKeys)
QORVORT_DISPLAY_TEST(TestRiderPickerByKeys)
QORVORT_DISPLAY_TEST(TestRiderCentredByKeys)
QORVORT_DISPLAY_TEST(TestOrderCentredByKeys)
#include "tst_keyroad.moc"
