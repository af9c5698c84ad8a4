// The store screen's rider dispatch limits: the list by branch with its store
// filter, a rider's history and the two state buttons.
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "KeywordFixture.h"
#include "foundation/WorkerLimits.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/ImageCombo.h"

using namespace keyword_testing;
using admin_testing::joined;
using admin_testing::okReply;
using storeinfo_testing::pageJson;
using testing_support::messages;

namespace {
// These codes key the fake server's replies and the request counts: the rider list, one rider's
// history and the state change.
const QString kListReq = QStringLiteral("CS07_34_V01");
const QString kHistoryReq = QStringLiteral("CS07_33_V01");
const QString kSetReq = QStringLiteral("CS07_35_V01");

// rider, store, state, warnings, restrictions
QStringList riderRow(const QString &wk, const QString &st, const QString &state, const QString &warn = "1",
                     const QString &rstr = "0")
{
    // Nine fields, matched by position. Any store code other than kSt1 gets the second store's
    // name, so the rows suit just these two stores.
    return {wk, st, state, warn, rstr, "", "1번그룹", "이름" + wk, st == kSt1 ? "가맹점일" : "가맹점이"};
}

// A: store 1 warned; B: store 2 restricted; C: store 1 none.
QList<FakeFrame> threeRiders()
{
    // One rider to a page, so a test that sees all three also shows that the pages are joined into
    // one list.
    return FakeServiceServer::pages(
        {pageJson({riderRow("W1", kSt1, "1"), riderRow("W2", kSt2, "2"), riderRow("W3", kSt1, "0")})});
}

// Sent for whichever rider is clicked, always with W2 in its rows; the tests therefore check the
// rider in the request, not in the reply. The older entry comes first, so that the screen has to
// turn the order round.
QList<FakeFrame> historyReply()
{
    const QJsonObject page = channel_testing::replyPage(
        "1", QString(), {},
        channel_testing::columnObjectRows({{"W2", "2026-01-05 10:00:00", "kim", "", "", "1", "지연"},
                                           {"W2", "2026-01-06 10:00:00", "lee", "", "", "2", "불만"}}));
    return FakeServiceServer::pages({QString::fromUtf8(QJsonDocument(page).toJson(QJsonDocument::Compact))});
}
} // namespace

class TestWorkerLimits : public QObject
{
    Q_OBJECT
    channel_testing::ServiceSetup *m_setup = nullptr;

    TFRM_STOREINFO *open(const QList<FakeFrame> &riders)
    {
        // Both replies are in place before the screen exists, because the list has already been
        // requested once when open() returns. The request counts in the tests include that first
        // one.
        m_setup->server.setReply(kListReq, riders);
        m_setup->server.setReply(kHistoryReq, historyReply());
        FRM_STOREINFO = new TFRM_STOREINFO;
        TFRM_STOREINFO *s = FRM_STOREINFO;
        s->resize(1400, 800);
        // The screen is really shown, and its tab chosen, because isVisible() is false for a
        // button inside a hidden parent and clickRider needs cells laid out in a viewport.
        s->show();
        s->CPC_STORE->setCurrentIndex(2);
        return s;
    }

    // Finds the rider by code and sends a real mouse click to the name cell. A code that is not
    // shown clicks nothing and reports nothing; the test then fails at a later check.
    void clickRider(TFRM_STOREINFO *s, const QString &wk)
    {
        GridView *g = s->cxGridWkLimitList;
        for (int row = 0; row < g->rowCountShown(); ++row)
            if (g->gridModel()->value(g->rowRecord(row), "WLL_WK_CODE").toString() == wk) {
                // Built from the shown row, while the value lookup above needs the record index
                // from rowRecord; the two must not be swapped.
                const QModelIndex index = g->model()->index(row, g->columnIndex("WLL_WK_NAME"));
                // visualRect is relative to the viewport, so a row scrolled out of sight would put
                // the click outside it.
                g->scrollTo(index);
                QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(index).center());
            }
    }

private slots:
    void init()
    {
        m_setup = storeinfo_testing::startSession();
        QVERIFY(m_setup);
    }
    void cleanup()
    {
        // The screen goes before the setup, which holds the server it talks to.
        delete FRM_STOREINFO;
        delete m_setup;
        m_setup = nullptr;
    }

    void buttonsByState_data()
    {
        // "none" is the expected visibility of btnWkLimitRSTR_0 and "warn" that of
        // btnWkLimitRSTR_1. A rider is offered only states below his own: at 0 no button, at 1 the
        // first, at 2 both.
        QTest::addColumn<QString>("rider");
        QTest::addColumn<bool>("none");
        QTest::addColumn<bool>("warn");
        QTest::newRow("none") << "W3" << false << false;
        QTest::newRow("warned") << "W1" << true << false;
        QTest::newRow("restricted") << "W2" << true << true;
    }
    // Hidden until a rider is clicked; then by his state. The click loads
    // his history at his store, newest first.
    void buttonsByState()
    {
        QFETCH(QString, rider);
        QFETCH(bool, none);
        QFETCH(bool, warn);
        TFRM_STOREINFO *s = open(threeRiders());
        // A single request for the branch, although the reply comes in three pages.
        QCOMPARE(m_setup->server.requestFields(kListReq, "VAL"), QStringList{joined({"B01"})});
        QCOMPARE(s->cxGridWkLimitList->rowCountShown(), 3);
        QVERIFY(!s->btnWkLimitRSTR_0->isVisible() && !s->btnWkLimitRSTR_1->isVisible());
        clickRider(s, rider);
        QCOMPARE(s->btnWkLimitRSTR_0->isVisible(), none);
        QCOMPARE(s->btnWkLimitRSTR_1->isVisible(), warn);
        // W2 is the only rider of threeRiders at the second store.
        const QString store = rider == "W2" ? kSt2 : kSt1;
        QCOMPARE(m_setup->server.requestFields(kHistoryReq, "VAL"), QStringList{joined({rider, store})});
        // The reply has the 5th before the 6th, so this order is the screen's own work.
        QCOMPARE(column(s->cxGridWkLimitHistory, "WLH_LOG_DATE"),
                 (QStringList{"2026-01-06 10:00:00", "2026-01-05 10:00:00"}));
        QCOMPARE(column(s->cxGridWkLimitHistory, "WLH_RSTR_TYPE"), (QStringList{"제한변경", "경고변경"}));
    }

    // "전체" shows every store's riders, a store only its own, and the
    // filter stays through a reload; a store search drops "전체".
    void storeFilter()
    {
        TFRM_STOREINFO *s = open(threeRiders());
        QCOMPARE(s->cbWkLimitST->value(), QStringLiteral("0"));
        QCOMPARE(s->cbWkLimitST->description(), QStringLiteral("전체"));
        s->cbWkLimitST->setValue(kSt1);
        QCOMPARE(column(s->cxGridWkLimitList, "WLL_WK_CODE"), (QStringList{"W1", "W3"}));
        s->btnWkLimitSearch->click();
        // One request from open() and one from the search button: choosing a store in the combo
        // filters the rows already loaded and sends nothing.
        QCOMPARE(m_setup->server.requestCodes().count(kListReq), 2);
        QCOMPARE(column(s->cxGridWkLimitList, "WLL_WK_CODE"), (QStringList{"W1", "W3"}));
        s->cbWkLimitST->setValue("0");
        QCOMPARE(s->cxGridWkLimitList->rowCountShown(), 3);

        s->edtWkLimitStSearch->setText(QStringLiteral("가맹점이"));
        s->btnWkLimitStSearch->click();
        // With "전체" gone the combo rests on the store found, so the list narrows to that store's
        // rider without another click.
        QCOMPARE(s->cbWkLimitST->indexOfValue("0"), -1);
        QCOMPARE(column(s->cxGridWkLimitList, "WLL_WK_CODE"), QStringList{"W2"});
    }

    // A refused page is told and keeps the rows before it.
    void refusedPageKeepsRows()
    {
        TFRM_STOREINFO *s = open(FakeServiceServer::pages(
            {pageJson({riderRow("W1", kSt1, "1")}), pageJson({riderRow("W2", kSt2, "2")}, "-9")}));
        // The second page carries a row for W2 as well, but its result -9 keeps that row out of
        // the list.
        QCOMPARE(messages().texts(), QStringList{"실패했습니다.\r\nbad"});
        QCOMPARE(column(s->cxGridWkLimitList, "WLL_WK_CODE"), QStringList{"W1"});
    }

    void counts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole") << "3" << "3";
        // Rounded, not cut off: 2.6 becomes 3, where cutting would give 2.
        QTest::newRow("fraction rounds") << "2.6" << "3";
        QTest::newRow("not a number") << "x" << "0";
        QTest::newRow("empty") << "" << "0";
    }
    void counts()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        // The same text goes into both the warning and the restriction count, so one data row
        // checks both columns.
        TFRM_STOREINFO *s = open(FakeServiceServer::pages({pageJson({riderRow("W1", kSt1, "1", text, text)})}));
        QCOMPARE(column(s->cxGridWkLimitList, "WLL_WK_WARN_CNT"), QStringList{shown});
        QCOMPARE(column(s->cxGridWkLimitList, "WLL_WK_RSTR_CNT"), QStringList{shown});
    }

    // "경고변경" sends the rider's new state at his store without a reason;
    // saved, the list reloads and the buttons hide. Refused, nothing reloads.
    void changeState()
    {
        TFRM_STOREINFO *s = open(threeRiders());
        clickRider(s, "W2");
        // The refusal is tried first, on the same rider: the buttons must survive it for the
        // second click to be possible.
        m_setup->server.setReply(kSetReq, okReply("", "-1", "안됨"));
        s->btnWkLimitRSTR_1->click();
        // The 1 is the state asked for, not the rider's present 2; the empty last field is the
        // reason.
        QCOMPARE(m_setup->server.requestFields(kSetReq, "VAL"), QStringList{joined({"abc", "W2", kSt2, "1", ""})});
        // Still only the request from open().
        QCOMPARE(m_setup->server.requestCodes().count(kListReq), 1);
        QVERIFY(s->btnWkLimitRSTR_1->isVisible());

        m_setup->server.setReply(kSetReq, okReply());
        s->btnWkLimitRSTR_0->click();
        // Takes the last one because the refused request is recorded too.
        QCOMPARE(m_setup->server.requestFields(kSetReq, "VAL").last(), joined({"abc", "W2", kSt2, "0", ""}));
        QCOMPARE(m_setup->server.requestCodes().count(kListReq), 2);
        QVERIFY(!s->btnWkLimitRSTR_0->isVisible() && !s->btnWkLimitRSTR_1->isVisible());
        // After the reload no rider is chosen, so the history is emptied along with the buttons
        // being hidden.
        QCOMPARE(s->cxGridWkLimitHistory->recordCount(), 0);
    }

    // A change whose reply is lost after it went out may stand: told as
    // unknown in a box that stays, and the list read again.
    void lostChangeIsToldUnknownAndReadAgain_data() { channel_testing::addLostAfterSendRows(); }
    void lostChangeIsToldUnknownAndReadAgain()
    {
        QFETCH(QString, fault);
        // Caps the wait at 1000 ms, so a reply that never comes does not hold the test up for
        // long.
        const testing_support::ScopedHook readTimeout(giReadTimeoutCapMs, 1000);
        TFRM_STOREINFO *s = open(threeRiders());
        clickRider(s, "W2");
        m_setup->server.setReply(kSetReq, channel_testing::lostReply(fault));
        // Emptied so that the comparison below covers the boxes of this change alone.
        messages().clear();
        s->btnWkLimitRSTR_0->click();
        // Sent once and not repeated, because the server may already have carried out the first
        // request.
        QCOMPARE(m_setup->server.requestCodes().count(kSetReq), 1);
        QCOMPARE(messages().texts(), QStringList{QStringLiteral("배송원 제재 변경 결과를 확인하지 못했습니다. 다시 읽은 "
                                                                "상태를 확인한 뒤 다시 시도하세요.")});
        QCOMPARE(messages().shown.constLast().kind, QStringLiteral("E"));
        // The list from open() and the one read again after the lost reply.
        QCOMPARE(m_setup->server.requestCodes().count(kListReq), 2);
    }

    // Nothing is sent without a rider or a store.
    void setNeedsRiderAndStore()
    {
        // Store, rider and new state, in that order. An empty store or rider makes the call return
        // false before a request goes out, and no screen is needed for it.
        QVERIFY(!func_SetWorkerRestriction(QString(), "W1", "0"));
        QVERIFY(!func_SetWorkerRestriction(kSt1, QString(), "0"));
        QVERIFY(m_setup->server.requestCodes().isEmpty());
    }
};

QORVORT_TEST(TestWorkerLimits)
#include "tst_wklimits.moc"
