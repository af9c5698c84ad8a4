// A call reaching the intake: store or rider recognised from the telephone
// lists, the intake tab it opens, the rider-call popup, the history grid.
#include <QApplication>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTabWidget>
#include <QTimer>
#include <QTest>

#include "CidFixture.h"
#include "foundation/uTcpClient.h"
#include "foundation/ugnl_func.h"
#include "hosting/HostingFixture.h"
#include "main/MainHosting.h"
#include "main/WK_CALL_POPU.h"
#include "support/AccessCheck.h"
#include "support/ChannelTestKit.h"
#include "support/FakeCidServer.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"

using namespace cid_testing;
using namespace hosting_testing;

namespace {

// The intake windows that are open, in slot order.
QList<TFRM_ACCEPT *> openIntakes()
{
    QList<TFRM_ACCEPT *> open;
    for (const auto &w : FRM_MAIN->FRM_ACP_LIST)
        if (w && !w->isHidden())
            open << w;
    return open;
}

} // namespace

class TestNewCall : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        proc_ClearGlobals();
        gsCurPage.clear();
        buildMain();
        gsCidDir = testing_support::programDir() + QStringLiteral("CID/");
        QDir().mkpath(gsCidDir);
        QFile::remove(func_DatedLogPath(gsCidDir, Clock::now()));
        // The order paths an intake window offers.
        for (const auto &[code, name] : {std::pair{"01", "일반"}, std::pair{"02", "배달"}}) {
            TCOM_CODE_LIST path;
            path.SY_CODE = QStringLiteral("O3");
            path.DT_CODE = QString::fromUtf8(code);
            path.DT_NAME = QString::fromUtf8(name);
            gComCodeList.append(path);
        }
        testing_support::messages().clear();
    }
    void cleanup()
    {
        deleteForms();
        proc_ClearGlobals();
    }

    void handOffIsInstalled()
    {
        fillLists();
        QVERIFY(gNewCid);
        FRM_MAIN->Edit2->setText(QStringLiteral("010-1234-5678"));
        FRM_MAIN->Button1->click();
        QCOMPARE(openIntakes().size(), 1);
        QCOMPARE(openIntakes().first()->CTE_CU_TEL->text(), QStringLiteral("010-1234-5678"));
    }

    void dispatch_data()
    {
        QTest::addColumn<bool>("withStores");
        QTest::addColumn<QString>("caller");
        QTest::addColumn<QString>("called");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("stNo");
        QTest::addColumn<QString>("custTel");
        QTest::addColumn<QString>("telType");
        QTest::addColumn<QString>("boardStore");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("page");

        QTest::newRow("the store calls") << true << "0212345678" << "0311112222" << "0212345678" << "0000001" << ""
                                         << "01" << "행복치킨" << "" << 2;
        QTest::newRow("unknown caller to a store line") << true << "01099990000" << "0212345678" << "0212345678"
                                                        << "0000001" << "010-9999-0000" << "01" << "행복치킨" << "" << 2;
        QTest::newRow("store and rider: the store wins") << true << kSharedTel << "" << kSharedTel << "0000001" << ""
                                                         << "01" << "행복치킨" << "" << 2;
        QTest::newRow("neither: first store, no message") << true << "01099990000" << "0299990000" << "01099990000"
                                                          << "0000001" << "010-9999-0000" << "01" << "" << "" << 2;
        QTest::newRow("neither, no caller: called number") << true << "" << "0299990000" << "0299990000" << "0000001"
                                                           << "" << "01" << "" << "" << 2;
        QTest::newRow("stopped store") << true << "01099990000" << "0311112222" << "0311112222" << "0000002"
                                       << "010-9999-0000" << "02" << "정지분식"
                                       << "정지된 가맹점입니다.\r\n다른 가맹점을 선택하세요" << 0;
        QTest::newRow("state 3: store page, no message") << true << "01099990000" << "0322223333" << "0322223333"
                                                         << "0000003" << "010-9999-0000" << "01" << "대기피자" << ""
                                                         << 0;
        // Nothing to fall back to: the intake opens without a store.
        QTest::newRow("empty store list") << false << "01099990000" << "0212345678" << "01099990000" << ""
                                          << "010-9999-0000" << "" << "" << "" << 0;
    }
    void dispatch()
    {
        QFETCH(bool, withStores);
        QFETCH(QString, caller);
        QFETCH(QString, called);
        QFETCH(QString, caption);
        QFETCH(QString, stNo);
        QFETCH(QString, custTel);
        QFETCH(QString, telType);
        QFETCH(QString, boardStore);
        QFETCH(QString, message);
        QFETCH(int, page);
        fillLists(withStores);
        gsCurPage = QStringLiteral("FRM_ORD");

        gNewCid(callHeader(caller, called));

        QCOMPARE(openIntakes().size(), 1);
        TFRM_ACCEPT *w = openIntakes().first();
        QCOMPARE(visibleTabs(), QStringList{caption});
        QCOMPARE(FRM_ACP->cxPageControl1->currentWidget(), w->parentWidget());
        QCOMPARE(w->CTE_ST_NO->text(), stNo);
        QCOMPARE(w->CTE_CU_TEL->text(), custTel);
        QCOMPARE(w->CCB_O3->value(), telType);
        QCOMPARE(w->GI_GUBUN, 0);
        QCOMPARE(w->GI_ORD, 1);
        QCOMPARE(w->cxPageControl1->currentIndex(), page);
        QCOMPARE(FRM_ORD->CTE_CU_NAME->text(), boardStore);
        QCOMPARE(testing_support::messages().texts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty()) {
            QCOMPARE(testing_support::messages().shown.first().kind, QStringLiteral("E"));
            // The call came by itself: its box takes no keys from a user typing elsewhere.
            QCOMPARE(testing_support::messages().raisedByProgram(), QList<bool>{true});
        }
        QCOMPARE(gsCurPage, QStringLiteral("FRM_ACP"));
        QCOMPARE(frontScreen(), FRM_ACP);
        QVERIFY(FRM_MAIN->cxButton1->isChecked());
        QCOMPARE(cidLogLines(), QStringList{QStringLiteral("10:11:12,") + called + QLatin1Char(',') + caller
                                            + QStringLiteral(",1")});
    }

    // A call brings the main window to the front (the user may be in another
    // program) with the keyboard on its tab: the start field the settings
    // name when its page is in front, else the first control of the page the
    // call opened on; never a field that is not shown.
    void callTakesTheKeyboard_data()
    {
        QTest::addColumn<int>("accStart");
        QTest::addColumn<QString>("called");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("focused");
        QTest::newRow("telephone first") << 0 << "0212345678" << 2 << "CTE_CU_TEL";
        QTest::newRow("place name first, customer page in front") << 1 << "0212345678" << 2 << "CTE_CU_TEL";
        QTest::newRow("stopped store: its page") << 0 << "0311112222" << 0 << "CTE_ST_NO";
    }
    void callTakesTheKeyboard()
    {
        QFETCH(int, accStart);
        QFETCH(QString, called);
        QFETCH(int, page);
        QFETCH(QString, focused);
        fillLists();
        gUserSet.ACC_START = accStart;
        FRM_MAIN->Tag = 1; // shown again, not started: no login step
        FRM_MAIN->show();
        FRM_MAIN->cxButton5->click();
        FRM_MAIN->cxButton3->setFocus();
        QWidget elsewhere; // another program's window in front
        elsewhere.show();
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));

        gNewCid(callHeader(QStringLiteral("01099990000"), called));

        QTRY_COMPARE(QApplication::activeWindow(), FRM_MAIN);
        TFRM_ACCEPT *w = openIntakes().value(0);
        QVERIFY(w);
        QCOMPARE(w->cxPageControl1->currentIndex(), page);
        QWidget *f = QApplication::focusWidget();
        QVERIFY2(f && w->isAncestorOf(f), qPrintable(f ? f->objectName() : QStringLiteral("nothing")));
        QCOMPARE(f->objectName(), focused);
        QVERIFY(f->isVisible() && f->isEnabled());
        FRM_MAIN->hide();
    }

    // The user typing in one intake tab keeps it, and the keyboard, when the
    // next call comes: its tab opens behind, for him to take.
    void callLeavesTheTabBeingTypedIn()
    {
        fillLists();
        gUserSet.ACC_START = 0;
        FRM_MAIN->Tag = 1;
        FRM_MAIN->show();
        FRM_MAIN->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(FRM_MAIN));
        gNewCid(callHeader(QStringLiteral("01011112222"), QStringLiteral("0299990000")));
        TFRM_ACCEPT *typing = openIntakes().value(0);
        QVERIFY(typing);
        QTRY_COMPARE(QApplication::focusWidget(), typing->CTE_CU_TEL);
        typing->CTE_CU_TEL->clear();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0101"));

        gNewCid(callHeader(QStringLiteral("01033334444"), QStringLiteral("0299990000")));
        QCOMPARE(openIntakes().size(), 2);
        QCOMPARE(FRM_ACP->cxPageControl1->currentWidget(), typing->parentWidget());
        QCOMPARE(QApplication::focusWidget(), typing->CTE_CU_TEL);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2345"));
        QCOMPARE(typing->CTE_CU_TEL->text(), QStringLiteral("01012345"));
        QCOMPARE(visibleTabs(), (QStringList{QStringLiteral("01011112222"), QStringLiteral("01033334444")}));
        FRM_MAIN->hide();
    }

    // The state of the store the intake falls back to is no reason to warn
    // (only a store the call was recognised for gets its state message), but
    // a store that cannot take orders still shows the store page.
    void unrecognisedCallIgnoresTheFallbackStoresState()
    {
        fillLists();
        gStList[0].DATA_STAUS = QStringLiteral("2");
        gsCurPage = QStringLiteral("FRM_ORD");
        gNewCid(callHeader(QStringLiteral("01099990000"), QStringLiteral("0299990000")));
        QCOMPARE(openIntakes().size(), 1);
        TFRM_ACCEPT *w = openIntakes().first();
        QCOMPARE(w->CTE_ST_NO->text(), QStringLiteral("0000001"));
        QCOMPARE(w->cxPageControl1->currentIndex(), 0);
        QVERIFY(testing_support::messages().texts().isEmpty());
    }

    // A telephone whose store code has no record: the call is not recognised
    // and takes the first store, as a call to an unknown number does.
    void storeCodeWithoutRecord()
    {
        fillLists();
        addCodeWithoutRecord();
        gNewCid(callHeader(QStringLiteral("01099990000"), QString::fromUtf8(kTelWithoutRecord)));
        QCOMPARE(openIntakes().size(), 1);
        QCOMPARE(openIntakes().first()->CTE_ST_NO->text(), QStringLiteral("0000001"));
        QCOMPARE(openIntakes().first()->CTE_CU_TEL->text(), QStringLiteral("010-9999-0000"));
        QVERIFY(testing_support::messages().texts().isEmpty());
    }

    void riderCallOpensThePopup()
    {
        fillLists();
        channel_testing::ServiceSetup service;
        service.server.setReply(QStringLiteral("CS07_38_V01"),
                                FakeServiceServer::pages({QString::fromUtf8(QJsonDocument(channel_testing::replyPage(
                                    QStringLiteral("1"), QString(),
                                    channel_testing::fieldTextRows({{QStringLiteral("김기사"), QStringLiteral("강남총판"),
                                                                     QStringLiteral("01077778888")}}),
                                    channel_testing::fieldTextRows({{QStringLiteral("3"), QStringLiteral("2"),
                                                                     QStringLiteral("7")}})))
                                                              .toJson(QJsonDocument::Compact))}));
        QVERIFY(service.connectShared());
        gUserInfo.USER_TYPE_CD = QStringLiteral("2");
        gUserInfo.HD = QStringLiteral("H0001");
        gUserInfo.BR = QStringLiteral("B000001");
        gUserInfo.ST = QStringLiteral("");
        FRM_ORD->CTE_CU_NAME->setText(QStringLiteral("행복치킨"));
        gsCurPage = QStringLiteral("FRM_ORD");

        gNewCid(callHeader(kRiderTel, QStringLiteral("0299990000")));

        QVERIFY(openIntakes().isEmpty());
        QVERIFY(visibleTabs().isEmpty());
        QCOMPARE(gsCurPage, QStringLiteral("FRM_ORD"));
        TFRM_WK_CALL_POP *pop = FRM_MAIN->FRM_WK_CALL_POP;
        QVERIFY(pop);
        QVERIFY(pop->isVisible());
        QVERIFY(!pop->isModal());
        QCOMPARE(service.server.requestFields(QStringLiteral("CS07_38_V01"), QStringLiteral("VAL")),
                 QStringList{QStringLiteral("2│W00001│H0001│B000001││")});
        QCOMPARE(pop->edtWkName->text(), QStringLiteral("김기사"));
        QCOMPARE(pop->edtBrName->text(), QStringLiteral("강남총판"));
        QCOMPARE(pop->edtWkTel->text(), QStringLiteral("010-7777-8888"));
        QCOMPARE(pop->edtWkStatusCnt->text(), QStringLiteral("배차:3/출발:2/완료:7"));
        QCOMPARE(FRM_ORD->CTE_WK_NAME->text(), QString::fromUtf8(kRiderTel));
        QCOMPARE(FRM_ORD->CTE_CU_NAME->text(), QString());
        QVERIFY(testing_support::unnamedControls(pop).isEmpty());

        // The next rider call reuses the popup, emptied first.
        pop->btnClose->click();
        QVERIFY(!pop->isVisible());
        service.server.setReply(QStringLiteral("CS07_38_V01"),
                                FakeServiceServer::pages({QString::fromUtf8(QJsonDocument(channel_testing::replyPage(
                                    QStringLiteral("0"), QString(), {})).toJson(QJsonDocument::Compact))}));
        gNewCid(callHeader(QStringLiteral("0299990000"), kRiderTel));
        QCOMPARE(FRM_MAIN->FRM_WK_CALL_POP.data(), pop);
        QVERIFY(pop->isVisible());
        QCOMPARE(pop->edtWkName->text(), QString());
        QVERIFY(channel_testing::dailyLogLines().contains(QStringLiteral("CS07_38_V01 is Fail 0:bad")));
    }

    void fiveOpenIntakesOnlyBringTheContainer()
    {
        fillLists();
        for (int i = 0; i < 5; ++i)
            gNewCid(callHeader(QStringLiteral("0109999000%1").arg(i), QStringLiteral("0212345678")));
        QCOMPARE(openIntakes().size(), 5);
        FRM_MAIN->cxButton5->click();
        QCOMPARE(gsCurPage, QStringLiteral("FRM_ORD"));
        gNewCid(callHeader(QStringLiteral("01099990009"), QStringLiteral("0212345678")));
        QCOMPARE(openIntakes().size(), 5);
        QCOMPARE(visibleTabs().size(), 5);
        QCOMPARE(gsCurPage, QStringLiteral("FRM_ACP"));
        QCOMPARE(frontScreen(), FRM_ACP);
        QCOMPARE(cidLogLines().size(), 6);
    }

    // A second call comes in while the first caller's intake looks him up:
    // the lookup fails, and its reconnect lets the caller-ID link poll. Each
    // caller gets a tab of his own, the first tab keeps the first caller.
    void callDuringACallsLookup()
    {
        fillLists();
        channel_testing::ServiceSetup service;
        QVERIFY(service.connectShared());
        FakeCidServer cid;
        QVERIFY(cid.start());
        gCidInfo.IGubun = 1;
        gCidInfo.SERVER_IP = QStringLiteral("127.0.0.1");
        gCidInfo.Port = cid.port();
        gCidInfo.NaeSun = QStringLiteral("12 34");
        giFirstInstance = 1;
        QVERIFY(FRM_MAIN->fnc_cid_conf());
        QVERIFY(cidReplied());

        const QString lookup = QStringLiteral("CS01_03_V02");
        FakeReply broken;
        broken.frames = {FakeServiceServer::frame('1', QStringLiteral(R"({"OUT_CODE":"1","OUT_MSG":""})"))};
        broken.fault = FakeReply::Fault::CloseMidFrame;
        service.server.queueReply(lookup, broken);
        service.server.onNextRequest(lookup, [&cid] {
            cid.queuePollReply("1,0299990000,01022223333,10:11:13");
            QMetaObject::invokeMethod(FRM_MAIN, [] { FRM_MAIN->tmrIDTCIDTimer(); }, Qt::QueuedConnection);
        });

        gNewCid(callHeader(QStringLiteral("01011112222"), QStringLiteral("0299990000")));

        QCOMPARE(service.server.requestFields(lookup, QStringLiteral("VAL")),
                 (QStringList{QStringLiteral("0000001│01011112222│"), QStringLiteral("0000001│01022223333│")}));
        QCOMPARE(openIntakes().size(), 2);
        QCOMPARE(visibleTabs(), (QStringList{QStringLiteral("01011112222"), QStringLiteral("01022223333")}));
        QTabWidget *tabs = FRM_ACP->cxPageControl1;
        for (TFRM_ACCEPT *w : openIntakes()) {
            const int sheet = tabs->indexOf(w->parentWidget());
            QVERIFY(sheet >= 0);
            QCOMPARE(func_OnlyDigits(w->CTE_CU_TEL->text()), tabs->tabText(sheet));
            QCOMPARE(w->Tag, sheet);
        }
        auto *first = tabs->widget(0)->findChild<TFRM_ACCEPT *>();
        QVERIFY(first && !first->isHidden());
        QCOMPARE(first->CTE_CU_TEL->text(), QStringLiteral("010-1111-2222"));
        QCOMPARE(cidLogLines().size(), 2);
    }

    // The caller-ID server goes away for longer than the link's three quick
    // reconnects and comes back: the link is up again within ten seconds of
    // its return (the next try is due by then, and the test gives it as the
    // poll's tick), the board's light says so, and a call rung then opens
    // its intake tab at the first poll, as on a first connect.
    void callAfterTheCallerIdServerCameBack()
    {
        fillLists();
        FakeCidServer cid;
        QVERIFY(cid.start());
        const quint16 port = cid.port();
        gCidInfo.Use_yn = QStringLiteral("1");
        gCidInfo.IGubun = 1;
        gCidInfo.SERVER_IP = QStringLiteral("127.0.0.1");
        gCidInfo.Port = port;
        gCidInfo.NaeSun = QStringLiteral("12 34");
        giFirstInstance = 1;
        QVERIFY(FRM_MAIN->fnc_cid_conf());
        QVERIFY(cidReplied());

        cid.stop();
        QTRY_VERIFY(!FRM_MAIN->func_CidLinkConnected());
        QCOMPARE(FRM_ORD->CIG_CID->accessibleDescription(), QStringLiteral("CID 서버 연결 끊김"));
        // The poll's ticks while it is away: the three quick reconnects and one more.
        for (int tick = 0; tick < 4; ++tick) {
            FRM_MAIN->tmrIDTCIDTimer();
            QVERIFY(cidReplied());
        }
        QVERIFY(!FRM_MAIN->func_CidLinkConnected());
        QVERIFY(FRM_MAIN->tmrIDTCID->isActive());
        QVERIFY(FRM_MAIN->tmrIDTCID->interval() > TFRM_MAIN::kCidRetryIntervalMs - 1000);

        QVERIFY(cid.start(port));
        QVERIFY(FRM_MAIN->tmrIDTCID->isActive());
        QVERIFY(FRM_MAIN->tmrIDTCID->remainingTime() <= TFRM_MAIN::kCidRetryIntervalMs);
        FRM_MAIN->tmrIDTCIDTimer();
        QVERIFY(cidReplied());
        QVERIFY(FRM_MAIN->func_CidLinkConnected());
        QCOMPARE(FRM_ORD->CIG_CID->accessibleDescription(), QStringLiteral("CID 서버 연결됨"));
        QVERIFY(dailyLogLines().contains(QStringLiteral("CID RECONNECT OK")));

        cid.queuePollReply("1,0299990000,01022223333,10:00:01");
        QTRY_COMPARE(openIntakes().size(), 1);
        QCOMPARE(visibleTabs(), QStringList{QStringLiteral("01022223333")});
        QCOMPARE(openIntakes().first()->CTE_CU_TEL->text(), QStringLiteral("010-2222-3333"));
    }

    void pastBoardInFront()
    {
        fillLists();
        FRM_MAIN->cxButton14->click();
        QCOMPARE(gsCurPage, QStringLiteral("FRM_ORD_OLD"));
        gNewCid(callHeader(QStringLiteral("01099990000"), QStringLiteral("0212345678")));
        QCOMPARE(openIntakes().first()->GI_ORD, 2);
    }

    // The history line cannot be written (the log folder is a file): the
    // call still opens its intake, and the daily log says what was lost.
    void unwritableLogKeepsTheCall()
    {
        fillLists();
        const QString blocker = testing_support::programDir() + QStringLiteral("CIDFILE");
        testing_support::writeProgramFile(QStringLiteral("CIDFILE"), "x");
        gsCidDir = blocker + QStringLiteral("/");
        gNewCid(callHeader(QStringLiteral("01099990000"), QStringLiteral("0212345678")));
        QCOMPARE(openIntakes().size(), 1);
        QCOMPARE(openIntakes().first()->CTE_ST_NO->text(), QStringLiteral("0000001"));
        bool noted = false;
        for (const QString &l : channel_testing::dailyLogLines())
            noted = noted || l.startsWith(QStringLiteral("proc_WriteBinLog Err : "));
        QVERIFY(noted);
    }

    void historyGridAndReplay()
    {
        fillLists();
        GridView *grid = FRM_MAIN->CTV_CID_VIEW;
        QVERIFY(grid);
        QVERIFY(testing_support::unnamedControls(FRM_MAIN->AdvToolPanel3).isEmpty());
        QCOMPARE(grid->parentWidget(), FRM_MAIN->AdvToolPanel3);
        // No log yet: the grid keeps what it had.
        grid->gridModel()->appendRecord();
        FRM_MAIN->proc_Load_CidLog();
        QCOMPARE(grid->recordCount(), 1);

        gNewCid(callHeader(QStringLiteral("0299990000"), QStringLiteral("01099990000"), QStringLiteral("3")));
        FRM_MAIN->ATP_MAIN->tabBarClicked(FRM_MAIN->ATP_MAIN->indexOf(FRM_MAIN->AdvToolPanel3));
        QCOMPARE(grid->recordCount(), 1);
        const GridModel *m = grid->gridModel();
        QCOMPARE(m->value(0, 0).toString(), QStringLiteral("10:11:12"));
        QCOMPARE(m->value(0, 1).toString(), QStringLiteral("02-9999-0000"));
        QCOMPARE(m->value(0, 2).toString(), QStringLiteral("010-9999-0000"));
        QCOMPARE(m->value(0, 3).toString(), QStringLiteral("수신"));
        QCOMPARE(m->value(0, 4).toString(), QStringLiteral("3"));
        QVERIFY(!grid->isColumnVisible(QStringLiteral("RECV_YN")));
        QVERIFY(!grid->isColumnVisible(QStringLiteral("PRI_NUM")));
        QCOMPARE(grid->gridModel()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("발신자번호"));

        // Replaying the row (Enter on it, as a double click) is a new call of
        // type "117" from the station, logged again.
        FRM_ACP_reset();
        QVERIFY(grid->setFocusedRecord(0));
        gCidInfo.NaeSun = QStringLiteral("ST0123");
        grid->setFocus();
        {
            CallRecorder recorder;
            QTest::keyClick(grid, Qt::Key_Return);
            QCOMPARE(recorder.calls, (QList<QStringList>{
                                         {"117", "3", "01099990000", "ST01", "00", "0299990000", "10:11:12"}}));
        }
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(cidLogLines(), (QStringList{QStringLiteral("10:11:12,01099990000,0299990000,3"),
                                             QStringLiteral("10:11:12,01099990000,0299990000,3")}));
        QCOMPARE(openIntakes().size(), 1);
        QCOMPARE(openIntakes().first()->CTE_CU_TEL->text(), QStringLiteral("02-9999-0000"));
    }

private:
    // Gives the intake tabs back, as closing them would.
    void FRM_ACP_reset()
    {
        for (const auto &w : FRM_MAIN->FRM_ACP_LIST)
            if (w && !w->isHidden())
                w->proc_Close_Tab();
    }
};

QORVORT_TEST(TestNewCall)
#include "tst_newcall.moc"
