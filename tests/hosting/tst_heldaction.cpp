// The window manager's close of the main window, made while the server holds
// the reply to an action of the user's, on a real display under a window
// manager: the action ends with its outcome box (a refusal after a few
// seconds, or no reply past the read timeout), the box closes by its own
// time, and the program ends then, once. The close waited in the window
// system's queue during the request and is read first by the box's own loop,
// where the main window is blocked.
#include <QAction>
#include <QLineEdit>
#include <QToolButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <functional>
#include <optional>

#include "HostingFixture.h"
#include "foundation/MsgPresenter.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "intake/IntakeFixture.h"
#include "main/MainLoads.h"
#include "support/FakeMainLayers.h"
#include "support/RealInput.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/GridModel.h"
#include "widgets/ImageCombo.h"
#include "widgets/MessageDlg.h"
#include "widgets/MoneyEdit.h"

using namespace hosting_testing;

namespace {

const QString kOrder = QStringLiteral("CS01_05_V05");
const QString kStatus = QStringLiteral("CS01_11_V02");
const QString kAssign = QStringLiteral("CS01_18_V02");
const QString kOrdNo = QStringLiteral("240506000123");

// The user's actions whose reply the server holds.
enum class Action { Accept, Modify, Cancel, Assign };

// The modification window on order kOrdNo in the given state, as the board opens it.
TFRM_ACCEPT *openModify(FakeServiceServer &server, const QString &state)
{
    server.setReply(intake_testing::kLoad,
                    intake_testing::orderLoaded(intake_testing::orderHeader({{1, state}, {2, state}})));
    FRM_MAIN->proc_Ord_Modify(kOrdNo, state, QStringLiteral("1"), QStringLiteral("12"));
    return FRM_MAIN->FRM_MOD_LIST[0];
}

} // namespace

class TestCloseDuringHeldAction : public QObject
{
    Q_OBJECT

    std::optional<ConnectedServer> m_connected;
    TUSER_SET m_savedSet;

    // Gets the action ready on its window; returns its request and what the user presses.
    std::pair<QString, std::function<void()>> prepare(Action action)
    {
        FakeServiceServer &server = m_connected->server;
        switch (action) {
        case Action::Accept: {
            FRM_MAIN->cxButton1->click();
            TFRM_ACCEPT *w = FRM_MAIN->FRM_ACP_LIST[0];
            w->CTE_ST_NO->setText(QStringLiteral("S000001"));
            w->proc_Set_Store_Data();
            w->CTE_CU_TEL->setText(QStringLiteral("010-1234 5678"));
            w->CTE_ADDR1->setToolTip(QStringLiteral("서울 중구 태평로1가"));
            w->CTE_ADDR_NAME_OLD->setText(QStringLiteral("태평로1가 31"));
            w->CTE_ADDR_NAME_NEW->setText(QStringLiteral("세종대로 110"));
            w->CM_ADDR_DETAIL->setPlainText(QStringLiteral("3층 301호"));
            w->CTE_CU_MAP_X->setText(QStringLiteral("126.978"));
            w->CTE_CU_MAP_Y->setText(QStringLiteral("37.5665"));
            w->CTE_AREA1->setText(QStringLiteral("서울"));
            w->CTE_AREA2->setText(QStringLiteral("중구"));
            w->CTE_CU_ADDR_8->setText(QStringLiteral("8"));
            w->CTE_CU_ADDR_10->setText(QStringLiteral("10"));
            w->CM_ETC->setPlainText(QStringLiteral("문 앞에"));
            w->CSE_DEL_FEE->setValue(3000);
            w->CCR_DOWN_AMT->setValue(1000);
            return {kOrder, [w] { w->CBT_ACCEPT->click(); }};
        }
        case Action::Modify: {
            TFRM_ACCEPT *w = openModify(server, QStringLiteral("1001"));
            return {intake_testing::kModify, [w] { w->CBT_10009->click(); }};
        }
        case Action::Cancel: {
            TFRM_ACCEPT *w = openModify(server, QStringLiteral("3001"));
            proc_RegisterCancelMenu(TCancelMenu::ModifyPopup, w->PPM_CANCEL,
                                    [w](QAction *item) { w->proc_ppm_Click(item); });
            gCodeCombos().CCB_O4->setItems({{QStringLiteral("07"), QStringLiteral("고객취소")}});
            proc_BuildCancelMenus();
            return {kStatus, [w] {
                        w->CBT_34002->click();
                        QTRY_VERIFY(w->PPM_CANCEL->isVisible());
                        w->PPM_CANCEL->hide();
                        w->PPM_CANCEL->actions().at(0)->trigger();
                    }};
        }
        case Action::Assign: {
            TFRM_ACCEPT *w = openModify(server, QStringLiteral("2001"));
            GridModel *riders = w->CTV_DVRY->gridModel();
            const int r = riders->appendRecord();
            riders->setValue(r, 0, QStringLiteral("W0001"));
            riders->setValue(r, 2, QStringLiteral("김기사"));
            w->CTV_DVRY->setFocusedRecord(r);
            return {kAssign, [w] { w->CTV_DVRYCellClick(8); }};
        }
        }
        return {};
    }

private slots:
    void init()
    {
        QORVORT_SKIP_WITHOUT_REAL_INPUT();
        m_savedSet = gUserSet;
        proc_ClearGlobals();
        buildMain();
        testing_support::messages().clear();
        channel_testing::clearDailyLog();
        gUserSet.MenuPopup = QStringLiteral("N");
        gUserInfo.ID = QStringLiteral("abc");
        gUserInfo.USER_TYPE_CD = QStringLiteral("3001");
        intake_testing::goodsStore();
        gDvryGrpInfo.resize(1);
        gDvryGrpInfo[0].DVRY_TYPE_CD = QStringLiteral("D001");
        gDvryGrpInfo[0].STATUS_TYPE = QStringLiteral("1");
        gDvryGrpInfo[0].MNG_YN = true;
        m_connected.emplace();
        QVERIFY(m_connected->connect());
        m_connected->server.setDefaultReply(intake_testing::outAnswer(QStringLiteral("1")));
        // Started already: its showing starts nothing (no login, no base-data load).
        FRM_MAIN->Tag = 1;
        testing_support::showOnDisplay(FRM_MAIN);
    }
    void cleanup()
    {
        setMsgPresenter(&testing_support::messages());
        gCodeCombos().CCB_O4->setItems({});
        proc_BuildCancelMenus();
        m_connected.reset();
        deleteForms();
        gUserSet = m_savedSet;
    }

    void closeDuringTheHeldAction_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("answered");
        const std::pair<Action, const char *> actions[] = {{Action::Accept, "접수 failing"},
                                                           {Action::Modify, "수정"},
                                                           {Action::Cancel, "취소"},
                                                           {Action::Assign, "즉시배차"}};
        for (const auto &[action, name] : actions) {
            QTest::addRow("%s, refused after 2 s", name) << int(action) << true;
            QTest::addRow("%s, no reply past the read timeout", name) << int(action) << false;
        }
    }
    // The close is asked as soon as the request reaches the server; the
    // refusal follows 2 s later, or nothing comes until the read timeout.
    // A refusal's box closes by its own time (the settings' default); a reply
    // that never came may have left the order changed at the server, and its
    // box stays until the user has read it and answers. Then the program
    // ends: once, and no sooner than the box has gone.
    void closeDuringTheHeldAction()
    {
        QFETCH(int, action);
        QFETCH(bool, answered);
        FakeServiceServer &server = m_connected->server;
        const auto [req, press] = prepare(Action(action));
        QVERIFY(!req.isEmpty());
        FakeReply held = intake_testing::outAnswer(QStringLiteral("-3"), QStringLiteral("거절"));
        held.fault = FakeReply::Fault::Stall;
        held.stallMs = answered ? 2000 : -1;
        server.setReply(req, held);
        const WId main = FRM_MAIN->winId();
        std::atomic<bool> asked{false};
        server.onNextRequest(req, [&] { asked = testing_support::askToCloseAsWindowManager(main); });
        // A read timeout of a few seconds: the hold outlasts it all the same.
        const testing_support::ScopedHook readTimeout(giReadTimeoutCapMs, 5000);

        proc_InstallMessageDialog();
        gUserSet.MsgClose = 1;
        gUserSet.MsgTime = 1500;
        // The outcome box came, and was gone when the program ended.
        bool boxShown = false;
        bool unknownShown = false;
        QElapsedTimer unknownUp;
        QTimer boxWatch;
        boxWatch.setInterval(20);
        QObject::connect(&boxWatch, &QTimer::timeout, [&] {
            boxShown = boxShown || gMsgForm;
            auto *box = qobject_cast<TMessageDlg *>(gMsgForm.data());
            QString text;
            if (box && box->isVisible()) {
                for (const QLabel *label : box->findChildren<QLabel *>())
                    text += label->text();
            }
            if (!text.contains(QStringLiteral("결과를 확인하지 못했습니다"))) {
                unknownUp.invalidate();
                return;
            }
            unknownShown = true;
            if (!unknownUp.isValid())
                unknownUp.start();
            // Well past the time an information box closes itself: the user answers it.
            if (unknownUp.elapsed() > gUserSet.MsgTime + 1000 && !box->buttons().isEmpty())
                box->buttons().first()->click();
        });
        boxWatch.start();
        int ends = 0;
        bool boxUpAtEnd = false;
        const testing_support::ScopedHook end(gEndProgram, std::function<void()>([&] {
                                                  ++ends;
                                                  boxUpAtEnd = boxUpAtEnd || gMsgForm;
                                              }));
        press();
        QVERIFY2(asked, "the close was not asked during the hold");
        QVERIFY2(server.requestCodes().contains(req), qPrintable(server.requestCodes().join(u',')));

        QTRY_COMPARE_WITH_TIMEOUT(ends, 1, 30000);
        QVERIFY(boxShown);
        QCOMPARE(unknownShown, !answered);
        QVERIFY(!boxUpAtEnd);
        QVERIFY(dailyLogLines().contains(QStringLiteral("FormClose")));
        QVERIFY(!FRM_MAIN->isVisible());
        QTest::qWait(200);
        QCOMPARE(ends, 1);
    }
};

QORVORT_DISPLAY_TEST(TestCloseDuringHeldAction)
#include "tst_heldaction.moc"
