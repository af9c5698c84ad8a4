// The whole program on a real display with a window manager, against the
// sample server holding each order save, or answering it at once: two callers
// on one store's line have a tab each, and "접수" of the first is pressed twice
// with the pointer. A double click saves one order, the first caller's, also
// when its save is over and its tab closed by the second click (the second
// caller's "접수" is then under the pointer): the second caller's tab stays
// with what it had. Two presses well apart save both callers' orders.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleHints>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "hosting/HostingFixture.h"
#include "intake/ACCEPTU.h"
#include "intake/ACPU.h"
#include "intake/FRM_GOODSU.h"
#include "main/MainU.h"
#include "orders/ORDU.h"
#include "support/ChannelTestKit.h"
#include "support/RealInput.h"
#include "support/SampleServer.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/GoodsTree.h"

namespace {

constexpr auto kSave = "CS01_05_V05";
constexpr auto kStoreLine = "0211110001";
constexpr auto kFirstCaller = "01023456789";
constexpr auto kSecondCaller = "01087654321";
// A goods item of the first sample store that has no options.
constexpr auto kPlainGoods = "1101";

// The intake's log lines of the orders it sent (its replies carry no caller).
QStringList saveLines()
{
    QStringList saves;
    const QStringList lines = channel_testing::dailyLog().split(QLatin1Char('\n'));
    for (const QString &line : lines)
        if (line.contains(QLatin1String("ACC:"))
            && (line.contains(QLatin1String(kFirstCaller)) || line.contains(QLatin1String(kSecondCaller))))
            saves << line;
    return saves;
}

int saveRequests()
{
    return int(channel_testing::dailyLog().count(QLatin1String(kSave) + QStringLiteral(" Send Start")));
}

// Puts one goods item of the store's menu board into the intake's order, as
// the user does; whether it is there.
bool addPlainGoods(TFRM_ACCEPT *intake)
{
    intake->cxPageControl1->setCurrentWidget(intake->cxTabSheet6);
    for (TFRM_GOODS *f : intake->GSL_GOODS)
        if (!f->isHidden() && f->goodsNo() == QLatin1String(kPlainGoods)) {
            f->SB_NAME->click();
            return intake->CTL_GOODS->goodsModel()->lineCount() == 1;
        }
    qWarning("the menu board does not show the sample goods without options");
    return false;
}

TFRM_ACCEPT *intakeOf(const QString &caller)
{
    for (TFRM_ACCEPT *w : FRM_MAIN->FRM_ACP_LIST)
        if (w && !w->isHidden() && QString(w->CTE_CU_TEL->text()).remove(QLatin1Char('-')) == caller)
            return w;
    return nullptr;
}

} // namespace

class TestDoublePressProgram : public testing_support::WholeProgramTest
{
    Q_OBJECT

protected:
    // Whether the rows are those with a window manager that holds the presses
    // after the first (classes of their own: each row starts the whole
    // program), and which of them: the quick second presses, or the late one
    // and the second call.
    // AtOnce: the server answers every save at once.
    enum class Rows { Plain, BusyQuick, BusyLate, AtOnce };
    virtual Rows rows() const { return Rows::Plain; }
    bool busyWindowManager() const { return rows() == Rows::BusyQuick || rows() == Rows::BusyLate; }

    QStringList serverOptions() const override
    {
        if (rows() == Rows::AtOnce)
            return {};
        return {QStringLiteral("--stall"), QStringLiteral("%1:%2").arg(QLatin1String(kSave)).arg(kRealInputRequestMs)};
    }

private slots:
    void doublePressSavesOneOrder_data()
    {
        QTest::addColumn<int>("gapMs");
        QTest::addColumn<bool>("secondRingsDuringSave");
        // 1: the first caller's; 2: the second press saves the second caller's too.
        QTest::addColumn<int>("orders");
        if (rows() == Rows::BusyQuick) {
            for (const int gap : {50, 150})
                QTest::addRow("%d ms, a busy window manager", gap) << gap << false << 1;
        } else if (rows() == Rows::BusyLate) {
            QTest::newRow("400 ms, a busy window manager") << 400 << false << 1;
            QTest::newRow("150 ms, second call during the save, a busy window manager") << 150 << true << 1;
        } else if (rows() == Rows::AtOnce) {
            QTest::newRow("120 ms, answered at once") << 120 << false << 1;
            QTest::newRow("2 s, answered at once") << 2000 << false << 2;
        } else {
            QTest::newRow("150 ms") << 150 << false << 1;
            QTest::newRow("150 ms, second call during the save") << 150 << true << 1;
        }
    }
    void doublePressSavesOneOrder()
    {
        QFETCH(int, gapMs);
        QFETCH(bool, secondRingsDuringSave);
        QFETCH(int, orders);
        if (rows() == Rows::AtOnce) {
            // Apart by more than the double-click interval, or well within it.
            const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
            QVERIFY(orders == 1 ? gapMs < interval : gapMs > 2 * interval);
        }
        // The alerts that come later (new orders of the sample server, notice
        // reminders) are recorded, not shown, so none pops up over "접수".
        QVERIFY(startWholeProgram());
        QTRY_VERIFY(FRM_MAIN->tmrIDTCID && FRM_MAIN->tmrIDTCID->isActive());

        QVERIFY(m_server->ring(QLatin1String(kFirstCaller), QLatin1String(kStoreLine)));
        QTRY_VERIFY_WITH_TIMEOUT(intakeOf(QLatin1String(kFirstCaller)), 10000);
        TFRM_ACCEPT *first = intakeOf(QLatin1String(kFirstCaller));
        QVERIFY(addPlainGoods(first));

        QTabWidget *tabs = FRM_ACP->cxPageControl1;
        const int firstTab = tabs->indexOf(first->parentWidget());
        TFRM_ACCEPT *second = nullptr;
        if (!secondRingsDuringSave) {
            QVERIFY(m_server->ring(QLatin1String(kSecondCaller), QLatin1String(kStoreLine)));
            QTRY_VERIFY_WITH_TIMEOUT((second = intakeOf(QLatin1String(kSecondCaller))), 10000);
            QTRY_COMPARE(tabs->currentWidget(), second->parentWidget());
            // The second caller's order is typed too: a press of its "접수" would save it.
            if (rows() == Rows::AtOnce)
                QVERIFY(addPlainGoods(second));
            // The first caller's tab brought to the front by its page tab.
            QTabBar *bar = tabs->tabBar();
            testing_support::putAwayPopups();
            testing_support::pressOnce(bar, bar->tabRect(firstTab).center());
            QCOMPARE(tabs->currentIndex(), firstTab);
        }
        QCOMPARE(saveRequests(), 0);

        QPushButton *accept = first->CBT_ACCEPT;
        // The second caller rings once the first press has started the save
        // (on a busy machine a call rung earlier would open its tab first).
        if (secondRingsDuringSave)
            QObject::connect(accept, &QPushButton::pressed, first, [this] {
                m_server->ringAfter(300, QLatin1String(kSecondCaller), QLatin1String(kStoreLine));
            }, Qt::SingleShotConnection);
        // The board's 3-second refresh falls due during the save, as it does
        // one time in three: its tick runs as soon as the save lets events through.
        QMetaObject::Connection dueAtSave = QObject::connect(accept, &QPushButton::pressed, [&dueAtSave] {
            QObject::disconnect(dueAtSave);
            FRM_ORD->TMR_SEARCH_Tag = 2;
            FRM_ORD->TMR_SEARCH->start();
        });
        // The window manager hands on the first press; then it is busy until
        // the save has ended, holding the second press.
        testing_support::BusyWindowManager windowManager(accept, busyWindowManager());
        testing_support::putAwayPopups();
        if (rows() == Rows::AtOnce) {
            // The first save is over (its tab closed) before the second click comes.
            testing_support::pressTwice(accept, accept->rect().center(), gapMs);
        } else {
            testing_support::pressTwiceDuringRequest(accept, accept->rect().center(), kRealInputRequestMs,
                                                     [this] { m_server->releaseHeldReplies(); }, gapMs);
        }
        windowManager.resume();

        // Whatever the window system still had is read.
        QTest::qWait(500);
        QGuiApplication::sync();
        QCoreApplication::processEvents();
        QVERIFY2(saveRequests() == orders, qPrintable(saveLines().join(QLatin1Char('\n'))));
        QVERIFY2(saveLines().size() == orders && saveLines().first().contains(QLatin1String(kFirstCaller)),
                 qPrintable(saveLines().join(QLatin1Char('\n'))));
        if (orders == 2) {
            // A deliberate second press: the second caller's order, from his tab, which closed.
            QVERIFY2(saveLines().last().contains(QLatin1String(kSecondCaller)), qPrintable(saveLines().last()));
            QVERIFY(!intakeOf(QLatin1String(kFirstCaller)) && !intakeOf(QLatin1String(kSecondCaller)));
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT((second = intakeOf(QLatin1String(kSecondCaller))), 10000);
        for (const QString &line : saveLines())
            QVERIFY2(!line.contains(QLatin1String(kSecondCaller)), qPrintable(line));
        // The first tab is closed; the second is there with its caller.
        QVERIFY(!intakeOf(QLatin1String(kFirstCaller)));
        QVERIFY(!second->isHidden());
        const int secondTab = tabs->indexOf(second->parentWidget());
        QVERIFY(tabs->isTabVisible(secondTab));
        QCOMPARE(tabs->currentIndex(), secondTab);
        QCOMPARE(second->CTE_CU_TEL->text(), QStringLiteral("010-8765-4321"));
        QVERIFY(second->CTE_ORD_NO->text().isEmpty());
        QVERIFY(second->CBT_ACCEPT->isVisible());
    }
};

class TestDoublePressBusyWindowManager : public TestDoublePressProgram
{
    Q_OBJECT

protected:
    Rows rows() const override { return Rows::BusyQuick; }
};

class TestDoublePressBusyWindowManagerLate : public TestDoublePressProgram
{
    Q_OBJECT

protected:
    Rows rows() const override { return Rows::BusyLate; }
};

class TestDoublePressAnsweredAtOnce : public TestDoublePressProgram
{
    Q_OBJECT

protected:
    Rows rows() const override { return Rows::AtOnce; }
};

QORVORT_DISPLAY_TEST(TestDoublePressProgram)
QORVORT_DISPLAY_TEST(TestDoublePressAnsweredAtOnce)
QORVORT_DISPLAY_TEST(TestDoublePressBusyWindowManager)
QORVORT_DISPLAY_TEST(TestDoublePressBusyWindowManagerLate)
#include "tst_doublepress.moc"
