// The rider dispatch-restriction dialog: loading a rider's state and history
// at a store, the proposed state, and applying a change with its reason;
// opened from the menus of both boards.
#include <QComboBox>
#include <QJsonDocument>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "orders/ORDU.h"
#include "orders/ORD_OLDU.h"
#include "orders/ORD_WORK_LIMITU.h"
#include "OrderFixture.h"
#include "support/ChannelTestKit.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/GridView.h"
#include <QAction>
#include <memory>

using namespace order_testing;

namespace {

// The two request codes the dialog uses: the first reads a rider's state and history, the second
// sends a change. Each one both sets the fake server's reply and picks the recorded requests to
// compare.
const QString kHistoryReq = QStringLiteral("CS07_33_V01");
const QString kSetReq = QStringLiteral("CS07_35_V01");

// The rider's heading row (state in C_2) and three changes.
QList<FakeFrame> historyReply(const QString &state, bool withRider = true, const QString &code = QStringLiteral("1"))
{
    // Stays empty without a rider, so the reply then has no heading row but still carries the
    // three changes below.
    QJsonArray heads;
    if (withRider)
        heads = channel_testing::columnObjectRows(
            {{"W00002", "S0001", state, "", "", "", "이배송", "행복치킨", "강남지사", "1번그룹"}});
    // The dates are out of step with the sequence numbers on purpose: newest first by date gives
    // 12, 13, 11, which neither the reply's own order nor the numbers reversed (13, 12, 11) would
    // give. The sixth value is the state code the grid turns into a word.
    const QJsonObject page = channel_testing::replyPage(
        code, QString(), heads,
        channel_testing::columnObjectRows({{"11", "2026-01-08 12:00:00", "kim", "", "", "1", "배달 지연"},
                                           {"12", "2026-01-15 09:10:00", "lee", "", "", "0", "개선 확인"},
                                           {"13", "2026-01-10 18:30:00", "kim", "", "", "2", "반복 지연"}}));
    return FakeServiceServer::pages({QString::fromUtf8(QJsonDocument(page).toJson(QJsonDocument::Compact))});
}

// Success is code "1" with no rows, the least a change needs as an answer.
QList<FakeFrame> okReply()
{
    const QJsonObject page = channel_testing::replyPage(QStringLiteral("1"), QString(), {});
    return FakeServiceServer::pages({QString::fromUtf8(QJsonDocument(page).toJson(QJsonDocument::Compact))});
}

// Reads the column as the user sees it: shown rows from the top, each mapped to its record, and
// the display text instead of the stored code. Sorting and the wording of the states are therefore
// both covered.
QStringList column(const GridView *grid, const char *name)
{
    QStringList out;
    for (int row = 0; row < grid->rowCountShown(); ++row)
        out << grid->gridModel()->displayText(grid->rowRecord(row), grid->columnIndex(QString::fromLatin1(name)));
    return out;
}

} // namespace

// Each test sets the server's replies first and opens the dialog after, because the history is
// requested while it opens. It then works the dialog's widgets, clicks "적용" and compares the
// requests the server recorded with the messages told. The dialog is a global that outlives its
// closing, so the tests share it by pointer and cleanup() must free it.
class TestWorkLimit : public QObject
{
    Q_OBJECT
    channel_testing::ServiceSetup *m_setup = nullptr;

    // Opens the dialog with the server reporting the given state. The store and rider are fixed,
    // and the expected request texts repeat them. A test that wants another answer to the change
    // has to set it after this call, which installs the successful one.
    TFRM_ORD_WORK_LIMIT *open(const QString &state)
    {
        m_setup->server.setReply(kHistoryReq, historyReply(state));
        m_setup->server.setReply(kSetReq, okReply());
        proc_OpenWorkLimit(QStringLiteral("S0001"), QStringLiteral("W00002"));
        return FRM_ORD_WORK_LIMIT;
    }
    // The contents of the change requests the server received; an empty list means that nothing
    // was sent.
    QStringList setVals() const { return m_setup->server.requestFields(kSetReq, QStringLiteral("VAL")); }

private slots:
    void init()
    {
        m_setup = channel_testing::newConnectedService();
        QVERIFY(m_setup);
        useBoardUser();
        // The recorded messages outlast a test, and the checks read the first one, so earlier ones
        // have to go.
        testing_support::messages().clear();
    }
    void cleanup()
    {
        // Closing only hides the dialog. It is freed here, before the service it talks to, so that
        // the next test starts without old state.
        proc_FreePopup(FRM_ORD_WORK_LIMIT);
        delete m_setup;
        m_setup = nullptr;
        forgetBoardUser();
    }

    // The rider, his state, the proposal and the history, newest first.
    void loads()
    {
        TFRM_ORD_WORK_LIMIT *f = open(QStringLiteral("1"));
        QVERIFY(f && f->isVisible());
        // Checked one flag at a time: a single mask of both would pass with only one of them set.
        QVERIFY(f->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(f->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(f->windowTitle(), QStringLiteral("배차제한설정"));
        // The request names the rider before the store, the reverse of the arguments of
        // proc_OpenWorkLimit(), and ends each value with a bar.
        QCOMPARE(m_setup->server.requestFields(kHistoryReq, QStringLiteral("VAL")),
                 QStringList{QStringLiteral("W00002│S0001│")});
        QCOMPARE(m_setup->server.requestFields(kHistoryReq, QStringLiteral("CALLTYPE")), QStringList{"ADM1"});
        // The reply gives name, store, branch and group in that order, so labels filled from the
        // wrong column show up in the joined text.
        QCOMPARE(f->lbWkName->text() + f->lbWkGrpName->text() + f->lbWkBrName->text() + f->lbStName->text(),
                 QStringLiteral("이배송1번그룹강남지사행복치킨"));
        QCOMPARE(f->cbRSTRBef->currentText(), QStringLiteral("경고상태"));
        QVERIFY(!f->cbRSTRBef->isEnabled());
        // Records 12, 13 and 11 with the codes 0, 2 and 1.
        QCOMPARE(column(f->cxGridWkLimit, "GWL_RSTR_TYPE"), (QStringList{"없음", "제한", "경고"}));
        QCOMPARE(column(f->cxGridWkLimit, "GWL_RSTR_MEMO"), (QStringList{"개선 확인", "반복 지연", "배달 지연"}));
    }

    // The proposal goes 0 to 1, 1 to 2 and 2 back to 1; a state that cannot be read as a number is
    // treated as 0.
    void proposal_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("none -> warning") << "0" << "경고상태";
        QTest::newRow("warning -> restricted") << "1" << "제한상태";
        QTest::newRow("restricted -> warning") << "2" << "경고상태";
        QTest::newRow("not a number counts as none") << "x" << "경고상태";
    }
    void proposal()
    {
        QFETCH(QString, state);
        QFETCH(QString, proposed);
        TFRM_ORD_WORK_LIMIT *f = open(state);
        QCOMPARE(f->cbRSTRAft->currentText(), proposed);
    }

    void apply_data()
    {
        // An index into the list of new states, or -1 to leave the dialog's own proposal.
        QTest::addColumn<int>("newState");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("told");
        QTest::addColumn<bool>("sent");
        // U+AC00 takes three bytes in UTF-8: 66 of them make 198 and fit the limit of 200, 67 make
        // 201 and do not.
        const QString syllables66 = QString(66, QChar(0xAC00));
        QTest::newRow("the proposal, reason sent untrimmed")
            << -1 << QStringLiteral("  늦음 ") << QStringLiteral("저장했습니다.") << true;
        QTest::newRow("empty reason") << 0 << QString() << QStringLiteral("저장했습니다.") << true;
        // With its three blanks this reason is 201 bytes and still accepted: the outer blanks do
        // not count towards the limit, though they are sent.
        QTest::newRow("66 syllables and blanks")
            << 2 << QStringLiteral("  ") + syllables66 + QStringLiteral(" ") << QStringLiteral("저장했습니다.") << true;
        QTest::newRow("67 syllables") << 2 << syllables66 + QChar(0xAC00)
                                      << QStringLiteral("변경사유는 최대 200(한글 66글자) 입니다.") << false;
        // apply() opens the dialog at state 1, so choosing 1 changes nothing and is refused before
        // anything is sent.
        QTest::newRow("the same state") << 1 << QString() << QStringLiteral("같은상태로는 변경할 수 없습니다.") << false;
    }
    // What "적용" sends and when the dialog closes.
    void apply()
    {
        QFETCH(int, newState);
        QFETCH(QString, reason);
        QFETCH(QString, told);
        QFETCH(bool, sent);
        TFRM_ORD_WORK_LIMIT *f = open(QStringLiteral("1"));
        if (newState >= 0)
            f->cbRSTRAft->setCurrentIndex(newState);
        f->mmRSTRReason->setPlainText(reason);
        f->cxButton1->click();
        // value(0) yields an empty text when no message came, so the comparison fails cleanly
        // instead of reading past the list.
        QCOMPARE(testing_support::messages().texts().value(0), told);
        if (sent) {
            // Without a choice the proposal for state 1 is expected, which is 2. The first row
            // thus sends "sample│W00002│S0001│2│  늦음 │".
            const QString state = QString::number(newState >= 0 ? newState : 2);
            QCOMPARE(setVals(), QStringList{QStringLiteral("sample│W00002│S0001│") + state + QStringLiteral("│") +
                                            reason + QStringLiteral("│")});
            QCOMPARE(m_setup->server.requestFields(kSetReq, QStringLiteral("CALLTYPE")), QStringList{"ADM1"});
            QVERIFY(!f->isVisible());
        } else {
            // A refusal by the dialog itself never reaches the server and leaves the dialog open
            // for a correction.
            QVERIFY(setVals().isEmpty());
            QVERIFY(f->isVisible());
        }
    }

    // A refused change keeps the dialog open with what the user typed.
    void refusedStaysOpen()
    {
        TFRM_ORD_WORK_LIMIT *f = open(QStringLiteral("0"));
        const QJsonObject refused = channel_testing::replyPage(QStringLiteral("-3"), QString(), {});
        // Set after open(), which would otherwise put the successful reply back.
        m_setup->server.setReply(kSetReq, FakeServiceServer::pages({QString::fromUtf8(
                                              QJsonDocument(refused).toJson(QJsonDocument::Compact))}));
        f->mmRSTRReason->setPlainText(QStringLiteral("지연"));
        f->cxButton1->click();
        QCOMPARE(setVals().size(), 1);
        QVERIFY(f->isVisible());
        QCOMPARE(f->mmRSTRReason->toPlainText(), QStringLiteral("지연"));
        // Only the start is compared: the server's code on a line of its own.
        QVERIFY(testing_support::messages().texts().value(0).startsWith(QStringLiteral("-3\n")));
    }

    // A change whose reply is lost after it went out may stand: told as
    // unknown in a box that stays; the dialog stays and reads the rider's
    // state and history again (here the change made), keeping the reason.
    // One that never went is told as the network failure.
    void lostChangeIsToldUnknown_data()
    {
        // This also has to declare the "fault" column, so it comes before the row added here.
        channel_testing::addLostAfterSendRows();
        QTest::newRow("not sent") << QStringLiteral("not sent");
    }
    void lostChangeIsToldUnknown()
    {
        QFETCH(QString, fault);
        // Shortens the wait for a reply that never comes.
        const testing_support::ScopedHook readTimeout(giReadTimeoutCapMs, 1000);
        TFRM_ORD_WORK_LIMIT *f = open(QStringLiteral("0"));
        const bool lost = fault != QLatin1String("not sent");
        if (lost) {
            m_setup->server.setReply(kSetReq, channel_testing::lostReply(fault));
        } else {
            // Connections are refused before the present one is dropped, so that a reconnect
            // cannot carry the change through.
            m_setup->server.setRefuseConnections(true);
            gTcpClient->Disconnect();
            gbConnected = false;
        }
        // What the server holds once the change went through: warned.
        m_setup->server.setReply(kHistoryReq, historyReply(QStringLiteral("1")));
        f->mmRSTRReason->setPlainText(QStringLiteral("지연"));
        // Opening has already read the history once, so the reads are counted from here.
        const qsizetype reads = m_setup->server.requestCodes().count(kHistoryReq);
        f->cxButton1->click();
        // A lost change went out exactly once: it is not repeated, since the first may stand.
        QCOMPARE(setVals().size(), lost ? 1 : 0);
        QVERIFY(f->isVisible());
        QCOMPARE(f->mmRSTRReason->toPlainText(), QStringLiteral("지연"));
        if (lost) {
            QCOMPARE(testing_support::messages().texts(),
                     QStringList{QStringLiteral("배송원 제재 변경 결과를 확인하지 못했습니다. 다시 읽은 상태를 확인한 뒤 "
                                                "다시 시도하세요.")});
            QCOMPARE(testing_support::messages().shown.constLast().kind, QStringLiteral("E"));
            QCOMPARE(m_setup->server.requestCodes().count(kHistoryReq), reads + 1);
            // The dialog opened at "없음", so this text can only come from the second read.
            QCOMPARE(f->cbRSTRBef->currentText(), QStringLiteral("경고상태"));
        } else {
            QCOMPARE(testing_support::messages().texts(), QStringList{gLanText[43]});
            // Nothing was sent, so nothing is read again: the old state stays although the server
            // would now answer 1.
            QCOMPARE(f->cbRSTRBef->currentText(), QStringLiteral("없음"));
        }
    }

    void notShown_data()
    {
        QTest::addColumn<QString>("wk");
        QTest::addColumn<bool>("withRider");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("told");
        // How many history requests reach the server: none without a rider, one for a refused
        // load.
        QTest::addColumn<int>("requests");
        QTest::newRow("no rider on the order") << "" << true << "1"
                                               << QStringList{QStringLiteral("해당주문에 배차된 배송원이 없습니다.")} << 0;
        QTest::newRow("a refused load") << "W00002" << true << "-1"
                                        << QStringList{QStringLiteral("실패했습니다.\r\nbad")} << 1;
    }
    // No dialog without a rider or when the server refuses;
    // "적용" then has nothing to send.
    void notShown()
    {
        QFETCH(QString, wk);
        QFETCH(bool, withRider);
        QFETCH(QString, code);
        QFETCH(QStringList, told);
        QFETCH(int, requests);
        m_setup->server.setReply(kHistoryReq, historyReply(QStringLiteral("1"), withRider, code));
        proc_OpenWorkLimit(QStringLiteral("S0001"), wk);
        // Either outcome will do: no dialog made, or one made and left hidden.
        QVERIFY(!FRM_ORD_WORK_LIMIT || !FRM_ORD_WORK_LIMIT->isVisible());
        QCOMPARE(testing_support::messages().texts(), told);
        QCOMPARE(m_setup->server.requestFields(kHistoryReq, QStringLiteral("VAL")).size(), requests);
        if (FRM_ORD_WORK_LIMIT) {
            // click() works on a hidden button too, so this exercises the handler and not just the
            // missing window.
            FRM_ORD_WORK_LIMIT->cxButton1->click();
            QVERIFY(setVals().isEmpty());
        }
    }

    // A rider never restricted at the store has no heading row: he stands at
    // "없음", is proposed a warning, and applying sends it.
    void noRestrictionYet()
    {
        // With no heading row the "2" goes nowhere; the dialog must fall back to "없음" by itself.
        m_setup->server.setReply(kHistoryReq, historyReply(QStringLiteral("2"), false));
        m_setup->server.setReply(kSetReq, okReply());
        proc_OpenWorkLimit(QStringLiteral("S0001"), QStringLiteral("W00002"));
        TFRM_ORD_WORK_LIMIT *f = FRM_ORD_WORK_LIMIT;
        QVERIFY(f && f->isVisible());
        QCOMPARE(f->cbRSTRBef->currentText(), QStringLiteral("없음"));
        QCOMPARE(f->cbRSTRAft->currentText(), QStringLiteral("경고상태"));
        // The history is a list of its own and is shown even without the heading row.
        QCOMPARE(column(f->cxGridWkLimit, "GWL_RSTR_TYPE").size(), 3);
        f->mmRSTRReason->setPlainText(QStringLiteral("첫 경고"));
        f->cxButton1->click();
        QCOMPARE(setVals(), QStringList{QStringLiteral("sample│W00002│S0001│1│첫 경고│")});
        QVERIFY(!f->isVisible());
    }

    // Both boards' menu item opens the dialog for the order's rider and store.
    void fromBothBoards()
    {
        m_setup->server.setReply(kHistoryReq, historyReply(QStringLiteral("2")));
        {
            auto live = std::make_unique<TFRM_ORD>();
            // The menu's order is set directly on the live board; the past board below takes it
            // from the focused record.
            live->FPOP_ORD_ST_CODE = QStringLiteral("S0001");
            live->FPOP_CTH_WK_CODE = QStringLiteral("W00002");
            live->NEtcDvryRSTR->trigger();
            QVERIFY(FRM_ORD_WORK_LIMIT && FRM_ORD_WORK_LIMIT->isVisible());
            FRM_ORD_WORK_LIMIT->CBT_PEOPLE_POINT_CLOSE->click();
            QVERIFY(!FRM_ORD_WORK_LIMIT->isVisible());
        }
        auto past = std::make_unique<TFRM_ORD_OLD>();
        GridModel *m = past->CTV_MAIN->gridModel();
        const auto add = [&](const char *no, const char *store, const char *rider) {
            const int r = m->appendRecord();
            m->setValue(r, OrdCol::ORD_NO, QString::fromLatin1(no));
            m->setValue(r, OrdCol::ORD_ST_CODE, QString::fromLatin1(store));
            m->setValue(r, OrdCol::CTH_WK_CODE, QString::fromLatin1(rider));
            return r;
        };
        // P2 has the same rider as P1 and differs in its store, so its refusal comes from the
        // store. P3 has no rider.
        const int own = add("P1", "S0002", "W00002");
        const int foreign = add("P2", "S0009", "W00002");
        const int noRider = add("P3", "S0001", "");
        past->CTV_MAIN->setFocusedRecord(foreign);
        QVERIFY(!past->func_Chk_Popup());
        past->CTV_MAIN->setFocusedRecord(noRider);
        QVERIFY(!past->func_Chk_Popup());
        QVERIFY(!past->NEtcDvryRSTR->isVisible());
        // The refused orders come first, so the item turning visible is the work of this one.
        past->CTV_MAIN->setFocusedRecord(own);
        QVERIFY(past->func_Chk_Popup());
        QVERIFY(past->NEtcDvryRSTR->isVisible());
        past->NEtcDvryRSTR->trigger();
        QVERIFY(FRM_ORD_WORK_LIMIT->isVisible());
        // One request for each opening, with the live board's store and then P1's: the second
        // opening did not reuse the first one's order.
        QCOMPARE(m_setup->server.requestFields(kHistoryReq, QStringLiteral("VAL")),
                 (QStringList{QStringLiteral("W00002│S0001│"), QStringLiteral("W00002│S0002│")}));
        QCOMPARE(FRM_ORD_WORK_LIMIT->cbRSTRAft->currentText(), QStringLiteral("경고상태"));
    }
};

QORVORT_TEST(TestWorkLimit)
#include "tst_worklimit.moc"
