// The message inbox: rows offered by the poll, the detail panel and its
// buttons, answers.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "foundation/uLanSet.h"
#include "intake/ACCEPTU.h"
#include "intake/ACPU.h"
#include "main/MainMessages.h"
#include "widgets/GridView.h"
#include "MessageFixture.h"
#include "support/AccessCheck.h"
#include "support/RecordingPresenter.h"
#include "support/TestMain.h"
#include "support/TypingUnderBoxes.h"

using namespace message_testing;

namespace {

const QString kAnswerUnknown = func_OutcomeUnknownText(QStringLiteral("답장 전송"),
                                                       QStringLiteral("상대에게 전달되었을 수 있으니 확인한 뒤"));
const QString kAnswerAgain = QStringLiteral("이 메세지의 답장이 이미 전달되었을 수 있습니다. 다시 보내시겠습니까?");

} // namespace

class TestInbox : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_session = std::make_unique<Session>();
        QVERIFY(m_session->start());
        gsMsgSyncDate = QStringLiteral("S0");
    }
    void cleanup() { m_session.reset(); }

    // The rows the inbox chooses itself, and those walked with the arrows,
    // are told by their first shown column: a hidden column never speaks.
    void focusedRowToldByShownColumn()
    {
        testing_support::ReaderNotices reader;
        poll(threeWaitingMessages());
        QVERIFY(FRM_MSGLIST->isVisible());
        GridView *g = FRM_MSGLIST->CTV_MESSAGE;
        QCOMPARE(g->focusedRecord(), 0);
        FRM_MSGLIST->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(FRM_MSGLIST));
        g->setFocus();
        QTRY_VERIFY(g->hasFocus());
        QCoreApplication::processEvents();
        QTest::keyClick(g, Qt::Key_Down);
        QCoreApplication::processEvents();
        QCOMPARE(g->focusedRecord(), 1);

        const GridModel *m = g->gridModel();
        const int first = m->columnIndex(func_MessageColumn(2));
        QVERIFY(g->isColumnShown(first));
        QStringList told, hidden;
        for (const auto &n : reader.of(QAccessible::Focus, g)) {
            if (n.column < 0)
                continue;
            told << n.name;
            if (!g->isColumnShown(n.column))
                hidden << QStringLiteral("%1: %2").arg(m->columnName(n.column), n.name);
        }
        QCOMPARE(hidden, QStringList());
        QCOMPARE(told, QStringList({m->displayText(0, first), m->displayText(1, first)}));
    }

    void confirmedMessageWithoutRowIsNotAdded()
    {
        poll({buttonMessage("M1", {{25, "Y"}})});
        QCOMPARE(gslMsgNo.list(), QStringList{"M1"});
        QVERIFY(m_session->inbox().isEmpty());
        QVERIFY(!FRM_MSGLIST->isVisible());
    }

    void messageConfirmedElsewhereLeaves()
    {
        poll({buttonMessage("M1", {}), buttonMessage("M2", {{5, "둘째"}})});
        QCOMPARE(m_session->inbox(), (QStringList{"M1", "M2"}));
        QVERIFY(FRM_MSGLIST->isVisible());
        poll({buttonMessage("M1", {{24, "20240301103015"}, {25, "Y"}})});
        QCOMPARE(m_session->inbox(), QStringList{"M2"});
        // The remaining row is selected.
        QCOMPARE(FRM_MSGLIST->cxLabel42Hint, QStringLiteral("M2"));
        QCOMPARE(FRM_MSGLIST->CTE_TITLE->text(), QStringLiteral("둘째"));
        QVERIFY(FRM_MSGLIST->isVisible());
        poll({buttonMessage("M2", {{24, "20240301103015"}, {25, "Y"}})});
        QVERIFY(m_session->inbox().isEmpty());
        QVERIFY(!FRM_MSGLIST->isVisible());
    }

    void detailPanelShowsTheMessage()
    {
        poll({buttonMessage("M1", {{6, "첫줄\n둘째줄"}, {18, "3"}, {19, "S000009"}, {9, "2"}, {10, "보기"}, {3, "3"}})});
        QCOMPARE(FRM_MSGLIST->CTE_TITLE->text(), QStringLiteral("제목 M1"));
        QCOMPARE(FRM_MSGLIST->CTE_GROUP->text(), QStringLiteral("가맹점[S000009]"));
        QCOMPARE(FRM_MSGLIST->CMM_BODY->toPlainText(), QStringLiteral("첫줄\n둘째줄"));
        QVERIFY(FRM_MSGLIST->cxGroupBox4->isVisibleTo(FRM_MSGLIST));
        QVERIFY(FRM_MSGLIST->cxGroupBox6->isVisibleTo(FRM_MSGLIST));
        QVERIFY(FRM_MSGLIST->cxButton1->isVisibleTo(FRM_MSGLIST));
        QVERIFY(FRM_MSGLIST->cxButton2->isVisibleTo(FRM_MSGLIST));
        QVERIFY(FRM_MSGLIST->cxLabel1->isVisibleTo(FRM_MSGLIST));
        QVERIFY(!FRM_MSGLIST->cxButton3->isVisibleTo(FRM_MSGLIST));
        QVERIFY(!FRM_MSGLIST->cxLabel3->isVisibleTo(FRM_MSGLIST));
        QCOMPARE(FRM_MSGLIST->cxButton2->property("Hint").toString(), QStringLiteral("2,0,,"));
    }

    void buttonWidthFollowsTheCaption_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("width");
        QTest::newRow("5 characters") << "확인합니다" << 103;
        QTest::newRow("6 characters") << "주문보러가기" << 150;
        QTest::newRow("8 characters") << "12345678" << 150;
        QTest::newRow("9 characters") << "123456789" << 200;
        QTest::newRow("empty") << "" << 200;
    }
    void buttonWidthFollowsTheCaption()
    {
        QFETCH(QString, caption);
        QFETCH(int, width);
        TMSG_LIST msg = func_MessageFromFields(buttonMessage("M1", {{8, caption}, {9, "1"}, {10, "둘"}}));
        FRM_MSGLIST->proc_Select_Msg(msg);
        QCOMPARE(FRM_MSGLIST->cxButton1->width(), width);
        // Button 2 took button 1's width before it was resized.
        QCOMPARE(FRM_MSGLIST->cxButton2->width(), TFRM_MSGLIST::kButtonWidth);
        FRM_MSGLIST->proc_Select_Msg(msg);
        QCOMPARE(FRM_MSGLIST->cxButton2->width(), width);
    }

    void confirmRemovesTheRow()
    {
        poll({buttonMessage("M1", {})});
        FRM_MSGLIST->cxButton1->click();
        QVERIFY(m_session->inbox().isEmpty());
        QVERIFY(!FRM_MSGLIST->isVisible());
        QVERIFY(channel_testing::dailyLogLines().contains(QStringLiteral("MsgList Button Click : 확인,1")));
        QVERIFY(m_session->server().requestCodes() == QStringList{kPoll});
    }

    void orderLinkOpensTheModifyTab()
    {
        // The modify window the start-up creates at login.
        auto *modify = new TFRM_ACCEPT;
        modify->hide();
        FRM_MAIN->FRM_MOD_LIST[0] = modify;
        poll({buttonMessage("M1", {{7, "2"}, {8, "주문보기"}, {13, "1"}, {14, "240301000123"}, {15, "3001"}})});
        QCOMPARE(FRM_MSGLIST->cxButton1->property("Hint").toString(), QStringLiteral("2,1,240301000123,3001"));
        FRM_MSGLIST->cxButton1->click();
        QCOMPARE(modify->CTE_ORD_NO->text(), QStringLiteral("240301000123"));
        QCOMPARE(modify->GS_ST_CD, QStringLiteral("3001"));
        const QString tab = FRM_ACP->cxPageControl1->tabText(TFRM_ACP::kModifyTab);
        QVERIFY2(tab.endsWith(QStringLiteral("-123]")), qPrintable(tab));
        QVERIFY(m_session->inbox().isEmpty());
    }

    // Pressed from the keyboard in the inbox window, "주문보기" brings the main
    // window to the front with the keyboard in the order's window.
    void orderLinkTakesTheKeyboardToTheOrder()
    {
        auto *modify = new TFRM_ACCEPT;
        modify->hide();
        FRM_MAIN->FRM_MOD_LIST[0] = modify;
        FRM_MAIN->Tag = 1; // shown again, not started: no login step
        FRM_MAIN->show();
        poll({buttonMessage("M1", {{7, "2"}, {8, "주문보기"}, {13, "1"}, {14, "240301000123"}, {15, "3001"}})});
        FRM_MSGLIST->show();
        FRM_MSGLIST->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(FRM_MSGLIST));
        FRM_MSGLIST->cxButton1->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), FRM_MSGLIST->cxButton1);
        QTest::keyClick(FRM_MSGLIST->cxButton1, Qt::Key_Space);
        QCOMPARE(modify->CTE_ORD_NO->text(), QStringLiteral("240301000123"));
        QTRY_COMPARE(QApplication::activeWindow(), FRM_MAIN);
        QWidget *f = QApplication::focusWidget();
        QVERIFY2(f && modify->isAncestorOf(f), qPrintable(f ? f->objectName() : QStringLiteral("nothing")));
        QVERIFY(f->isVisible() && f->isEnabled());
        FRM_MAIN->hide();
    }

    void noticeLinkLoadsTheNotice()
    {
        poll({buttonMessage("M1", {{4, "4001"}, {7, "2"}, {8, "공지보기"}, {13, "2"}, {14, "900001"}})});
        FRM_MSGLIST->cxButton1->click();
        QCOMPARE(m_session->server().requestFields("CS00_13_V04", "VAL"), QStringList{"4001│900001│"});
        QVERIFY(m_session->inbox().isEmpty());
    }

    void answerOutcome_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kind");
        QTest::newRow("taken") << "1" << "성공했습니다." << "I";
        QTest::newRow("refused") << "0" << "실패했습니다.\n받는 사람이 없습니다" << "E";
    }
    void answerOutcome()
    {
        QFETCH(QString, code);
        QFETCH(QString, text);
        QFETCH(QString, kind);
        gUserInfo.USER_TYPE_CD = QStringLiteral("5000");
        m_session->server().setReply(kReply, FakeServiceServer::pages({outcomePage(code, "받는 사람이 없습니다")}));
        poll({buttonMessage("M1", {{3, "3"}, {4, "1008"}, {7, "4"}, {8, "답변"}, {13, "1"}, {14, "ORD1"},
                                   {18, "W"}, {19, "W00001"}, {20, "rider1"}, {21, "DEV1"}, {22, "A"}})});
        QVERIFY(FRM_MSGLIST->CTE_SEND_MSG->isVisibleTo(FRM_MSGLIST));
        FRM_MSGLIST->CTE_SEND_MSG->setText(QStringLiteral("곧 도착"));
        FRM_MSGLIST->cxButton1->click();
        QCOMPARE(m_session->server().requestFields(kReply, "VAL"),
                 QStringList{"M1│4│1008│ORD1│제목 M1│곧 도착│5│S000001│abc││C│W│W00001│rider1│DEV1│A│"});
        QCOMPARE(m_session->server().requestFields(kReply, "CALLTYPE"), QStringList{"MSG2"});
        QCOMPARE(testing_support::messages().texts(), QStringList{text});
        QCOMPARE(testing_support::messages().shown.at(0).kind, kind);
        QVERIFY(m_session->inbox().isEmpty());
    }

    void answerWithoutNetworkKeepsTheRowAndIsPressedOnce()
    {
        FakeReply broken;
        broken.fault = FakeReply::Fault::CloseMidFrame;
        broken.frames = FakeServiceServer::pages({outcomePage("1")});
        m_session->server().setReply(kReply, broken);
        // A kind beginning with "3" presses its answer button by itself.
        poll({buttonMessage("M1", {{4, "3001"}, {7, "4"}, {8, "답변"}})});
        QCOMPARE(m_session->server().requestFields(kReply, "VAL").size(), 1);
        // The answer went out: its outcome is unknown, not failed; told in the program's own box.
        QCOMPARE(testing_support::messages().texts(), QStringList{kAnswerUnknown});
        QCOMPARE(testing_support::messages().raisedByProgram(), QList<bool>{true});
        QCOMPARE(m_session->inbox(), QStringList{"M1"});
        // The same message offered again is not pressed again.
        FRM_MSGLIST->proc_Add_Msg(gMsgList.at(0));
        QCOMPARE(m_session->server().requestFields(kReply, "VAL").size(), 1);
        // The user picks the row: asked first, he answers once more, which now gets through.
        m_session->server().setReply(kReply, FakeServiceServer::pages({outcomePage("1")}));
        QVERIFY(FRM_MSGLIST->CTV_MESSAGE->setFocusedRecord(0));
        FRM_MSGLIST->CTV_MESSAGECellClick();
        QCOMPARE(testing_support::messages().texts().at(1), kAnswerAgain);
        QCOMPARE(m_session->server().requestFields(kReply, "VAL").size(), 2);
        QVERIFY(m_session->inbox().isEmpty());
        // Its row gone, the same message offered again later gets a row that is pressed once more.
        QVERIFY(!gMsgList.isEmpty());
        FRM_MSGLIST->proc_Add_Msg(gMsgList.at(0));
        QCOMPARE(m_session->server().requestFields(kReply, "VAL").size(), 3);
    }

    // An answer whose reply is lost after it went out may have reached the
    // rider: told as unknown (not "failed") in a box that stays, the row
    // kept; a second press asks first and sends nothing unless the user
    // says so.
    void answerLostIsToldUnknown_data() { channel_testing::addLostAfterSendRows(); }
    void answerLostIsToldUnknown()
    {
        QFETCH(QString, fault);
        const testing_support::ScopedHook readTimeout(giReadTimeoutCapMs, 1000);
        RecordingPresenter &boxes = testing_support::messages();
        m_session->server().setReply(kReply, channel_testing::lostReply(fault));
        poll({buttonMessage("M1", {{3, "3"}, {4, "1008"}, {7, "4"}, {8, "답변"}, {18, "W"}, {19, "W00001"}})});
        FRM_MSGLIST->CTE_SEND_MSG->setText(QStringLiteral("곧 도착"));
        FRM_MSGLIST->cxButton1->click();
        QCOMPARE(m_session->server().requestFields(kReply, "VAL").size(), 1);
        QCOMPARE(boxes.texts(), QStringList{kAnswerUnknown});
        QCOMPARE(boxes.shown.at(0).kind, QStringLiteral("E"));
        QCOMPARE(m_session->inbox(), QStringList{"M1"});
        // Pressed again: asked first; "아니오" sends nothing.
        boxes.clear();
        m_session->server().setReply(kReply, FakeServiceServer::pages({outcomePage("1")}));
        boxes.answers.enqueue(2);
        // The bar comes up once the program is back in its loop.
        QTRY_VERIFY(FRM_MSGLIST->cxButton1->isEnabled());
        FRM_MSGLIST->cxButton1->click();
        QCOMPARE(boxes.texts(), QStringList{kAnswerAgain});
        QCOMPARE(m_session->server().requestFields(kReply, "VAL").size(), 1);
        QCOMPARE(m_session->inbox(), QStringList{"M1"});
        // "예": the user's own second answer goes.
        boxes.clear();
        QTRY_VERIFY(FRM_MSGLIST->cxButton1->isEnabled());
        FRM_MSGLIST->cxButton1->click();
        QCOMPARE(boxes.texts(), QStringList({kAnswerAgain, gLanText[4]}));
        QCOMPARE(m_session->server().requestFields(kReply, "VAL").size(), 2);
        QVERIFY(m_session->inbox().isEmpty());
    }

    // The question before a second answer, in the real box: a Return meant
    // for something else falls on it where the box put the keyboard, and
    // sends nothing.
    void returnOnTheAnswerAgainQuestionSendsNothing()
    {
        const testing_support::ScopedHook readTimeout(giReadTimeoutCapMs, 1000);
        m_session->server().setReply(kReply, channel_testing::lostReply(QStringLiteral("reset")));
        poll({buttonMessage("M1", {{3, "3"}, {4, "1008"}, {7, "4"}, {8, "답변"}, {18, "W"}, {19, "W00001"}})});
        FRM_MSGLIST->CTE_SEND_MSG->setText(QStringLiteral("곧 도착"));
        FRM_MSGLIST->cxButton1->click();
        QCOMPARE(m_session->server().requestFields(kReply, "VAL").size(), 1);
        m_session->server().setReply(kReply, FakeServiceServer::pages({outcomePage("1")}));
        QTRY_VERIFY(FRM_MSGLIST->cxButton1->isEnabled());
        {
            const testing_support::ReturnOnEveryBox returnKey;
            FRM_MSGLIST->cxButton1->click();
            QCOMPARE(returnKey.texts, QStringList{kAnswerAgain});
            QCOMPARE(returnKey.keyboardOn, QStringList{gLanText[35]});
        }
        QCOMPARE(m_session->server().requestFields(kReply, "VAL").size(), 1);
        QCOMPARE(m_session->inbox(), QStringList{"M1"});
    }

    void kindThreeConfirmLeavesAtOnce()
    {
        poll({buttonMessage("M1", {{4, "3002"}, {7, "1"}}), buttonMessage("M2", {{4, "1008"}})});
        QCOMPARE(m_session->inbox(), QStringList{"M2"});
    }

    // Rows come and go around the row the user chose: the selection stays on
    // his message (by its number) with its caption, and moves to the row that
    // took its place only when his message left.
    void chosenRowStaysWhileRowsComeAndGo_data()
    {
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QStringList>("inbox");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("caption");
        QTest::newRow("a message comes after it")
            << QList<QStringList>{buttonMessage("M4", {{8, "보기"}})} << QStringList{"M1", "M2", "M3", "M4"} << "M2"
            << "공지보기";
        QTest::newRow("a rider's question comes and is answered by itself")
            << QList<QStringList>{riderQuestion("M4")} << QStringList{"M1", "M2", "M3"} << "M2" << "공지보기";
        QTest::newRow("the row before it is confirmed elsewhere")
            << QList<QStringList>{confirmedElsewhere("M1")} << QStringList{"M2", "M3"} << "M2" << "공지보기";
        QTest::newRow("the row after it is confirmed elsewhere")
            << QList<QStringList>{confirmedElsewhere("M3")} << QStringList{"M1", "M2"} << "M2" << "공지보기";
        QTest::newRow("one before it goes, a question and a message come")
            << QList<QStringList>{confirmedElsewhere("M1"), riderQuestion("M4"), buttonMessage("M5", {})}
            << QStringList{"M2", "M3", "M5"} << "M2" << "공지보기";
        QTest::newRow("a row beside it offered again")
            << QList<QStringList>{buttonMessage("M3", {{24, "20240301103015"}, {8, "다시확인"}})}
            << QStringList{"M1", "M2", "M3"} << "M2" << "공지보기";
        QTest::newRow("it is confirmed elsewhere: the next row takes its place")
            << QList<QStringList>{confirmedElsewhere("M2")} << QStringList{"M1", "M3"} << "M3" << "확인";
        QTest::newRow("it and the last row go: the row before it")
            << QList<QStringList>{confirmedElsewhere("M2"), confirmedElsewhere("M3")} << QStringList{"M1"} << "M1"
            << "주문보기";
    }
    void chosenRowStaysWhileRowsComeAndGo()
    {
        QFETCH(QList<QStringList>, rows);
        QFETCH(QStringList, inbox);
        QFETCH(QString, selected);
        QFETCH(QString, caption);
        m_session->server().setReply(kReply, FakeServiceServer::pages({outcomePage("1")}));
        poll(threeWaitingMessages());
        QVERIFY(pickRow("M2"));
        QCOMPARE(FRM_MSGLIST->cxButton1->text(), QStringLiteral("공지보기"));

        poll(rows);
        QCOMPARE(m_session->inbox(), inbox);
        QCOMPARE(FRM_MSGLIST->cxLabel42Hint, selected);
        QCOMPARE(FRM_MSGLIST->cxLabel42Tag, int(inbox.indexOf(selected)));
        QCOMPARE(FRM_MSGLIST->CTV_MESSAGE->focusedRecord(), int(inbox.indexOf(selected)));
        QCOMPARE(FRM_MSGLIST->CTE_TITLE->text(), QStringLiteral("제목 ") + selected);
        QCOMPARE(FRM_MSGLIST->cxButton1->text(), caption);
        QVERIFY(FRM_MSGLIST->cxButton1->isVisibleTo(FRM_MSGLIST));
        QVERIFY(FRM_MSGLIST->cxGroupBox4->isEnabled());
    }

    // The program answers a rider's question while the user is on "공지보기":
    // his click opens the notice, and the order link beside it stays.
    void clickAfterARowCameActsOnTheChosenMessage()
    {
        m_session->server().setReply(kReply, FakeServiceServer::pages({outcomePage("1")}));
        poll(threeWaitingMessages());
        QVERIFY(pickRow("M2"));
        poll({riderQuestion("M4")});
        QCOMPARE(m_session->server().requestFields(kReply, "VAL").size(), 1);
        QTest::mouseClick(FRM_MSGLIST->cxButton1, Qt::LeftButton);
        QCOMPARE(m_session->server().requestFields("CS00_13_V04", "VAL"), QStringList{"4001│900001│"});
        QCOMPARE(m_session->inbox(), (QStringList{"M1", "M3"}));
        const QStringList log = channel_testing::dailyLogLines();
        QVERIFY(log.contains(QStringLiteral("MsgList Button Click : 공지보기,2")));
        QVERIFY(!log.contains(QStringLiteral("MsgList Button Click : 주문보기,2")));
    }

    // A poll between the press and the release: the release acts on what was
    // pressed, never on the message the bar shows by then.
    void releaseActsOnWhatWasPressed_data()
    {
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QStringList>("inbox");
        QTest::addColumn<QString>("requested");
        QTest::newRow("a question answered by itself meanwhile")
            << QList<QStringList>{riderQuestion("M4")} << QStringList{"M1", "M3"} << "4001│900001│";
        QTest::newRow("the pressed message confirmed elsewhere meanwhile")
            << QList<QStringList>{confirmedElsewhere("M2")} << QStringList{"M1", "M3"} << "";
    }
    void releaseActsOnWhatWasPressed()
    {
        QFETCH(QList<QStringList>, rows);
        QFETCH(QStringList, inbox);
        QFETCH(QString, requested);
        m_session->server().setReply(kReply, FakeServiceServer::pages({outcomePage("1")}));
        // The order link and the confirmation swapped: the row that takes the
        // place of a message gone is the order link.
        poll({threeWaitingMessages().at(2), threeWaitingMessages().at(1), threeWaitingMessages().at(0)});
        QVERIFY(pickRow("M2"));
        QTest::mousePress(FRM_MSGLIST->cxButton1, Qt::LeftButton);
        poll(rows);
        QTest::mouseRelease(FRM_MSGLIST->cxButton1, Qt::LeftButton);
        QCOMPARE(m_session->inbox().size(), inbox.size());
        for (const QString &no : inbox)
            QVERIFY2(m_session->inbox().contains(no), qPrintable(no));
        QCOMPARE(m_session->server().requestFields("CS00_13_V04", "VAL"),
                 requested.isEmpty() ? QStringList() : QStringList{requested});
        QVERIFY(!channel_testing::dailyLogLines().contains(QStringLiteral("MsgList Button Click : 주문보기,2")));
    }

    // The user types an answer in a window he works in: rows that come and
    // the same message offered again neither clear it nor take his keys.
    void typedAnswerAndKeysStayWhileRowsCome()
    {
        m_session->server().setReply(kReply, FakeServiceServer::pages({outcomePage("1")}));
        poll({buttonMessage("M1", {{3, "3"}, {7, "4"}, {8, "답변"}}), buttonMessage("M2", {{3, "3"}, {8, "확인"}})});
        FRM_MSGLIST->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(FRM_MSGLIST));
        QVERIFY(pickRow("M1"));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(FRM_MSGLIST->CTE_SEND_MSG));
        QTest::keyClicks(FRM_MSGLIST->CTE_SEND_MSG, QStringLiteral("10 min"));
        FRM_MSGLIST->CTV_MESSAGE->setFocus();
        poll({riderQuestion("M3"), buttonMessage("M4", {{3, "3"}}),
              buttonMessage("M1", {{3, "3"}, {7, "4"}, {8, "답변"}, {24, "20240301100000"}})});
        QCOMPARE(FRM_MSGLIST->cxLabel42Hint, QStringLiteral("M1"));
        QCOMPARE(FRM_MSGLIST->CTE_SEND_MSG->text(), QStringLiteral("10 min"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(FRM_MSGLIST->CTV_MESSAGE));
        // The question answered by itself sent no word of his.
        QCOMPARE(m_session->server().requestFields(kReply, "VAL").size(), 1);
        QVERIFY(!m_session->server().requestFields(kReply, "VAL").at(0).contains(QStringLiteral("10 min")));
        // His message confirmed elsewhere: the next one, which asks for an
        // answer too, is shown without taking the keyboard from the list.
        poll({confirmedElsewhere("M1")});
        QCOMPARE(FRM_MSGLIST->cxLabel42Hint, QStringLiteral("M2"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(FRM_MSGLIST->CTV_MESSAGE));
        QVERIFY(FRM_MSGLIST->CTE_SEND_MSG->text().isEmpty());
    }

private:
    // The user clicks the row of a message; whether it is chosen then.
    static bool pickRow(const QString &no)
    {
        const std::optional<QPoint> at = Session::inboxRowPoint(no);
        if (!at)
            return false;
        QTest::mouseClick(FRM_MSGLIST->CTV_MESSAGE->viewport(), Qt::LeftButton, Qt::NoModifier, *at);
        return FRM_MSGLIST->cxLabel42Hint == no;
    }

    void poll(const QList<QStringList> &rows)
    {
        m_session->replyPoll({page(rows)});
        FRM_MAIN->proc_CHECK_Message();
    }

    std::unique_ptr<Session> m_session;
};
QORVORT_TEST(TestInbox)

#include "tst_inbox.moc"
