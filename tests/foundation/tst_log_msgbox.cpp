#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <memory>

#include "foundation/MsgPresenter.h"
#include "foundation/uTcpClient.h"
#include "foundation/uLanSet.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "support/ChannelTestKit.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/MessageDlg.h"
#include "widgets/ProgramClose.h"

namespace {

QPushButton *button(QDialog *dlg, int index)
{
    auto *m = qobject_cast<TMessageDlg *>(dlg);
    return m && index < m->buttons().size() ? m->buttons().at(index) : nullptr;
}

} // namespace

// The real dialog, offscreen: answers come from timers, as a user would click.
class TestMessageDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        gsLanguage = QStringLiteral("0001");
        proc_SetLanguage();
        gsTitle = QStringLiteral("QORVORT 배달");
        m_saved = gUserSet;
        proc_InstallMessageDialog();
    }
    void cleanupTestCase()
    {
        gUserSet = m_saved;
        setMsgPresenter(&testing_support::messages());
    }
    void init()
    {
        gUserSet.MsgClose = 0;
        gUserSet.MsgTime = 0;
        // A box a test failed to close must not hang the run.
        m_guard = new QTimer(this);
        connect(m_guard, &QTimer::timeout, this, [] {
            if (gMsgForm)
                gMsgForm->done(99);
        });
        m_guard->start(8000);
    }
    void cleanup()
    {
        delete m_guard;
        QVERIFY(!gMsgForm);
    }

    void informationClosesItself()
    {
        gUserSet.MsgClose = 1;
        gUserSet.MsgTime = 150;
        QElapsedTimer t;
        t.start();
        QCOMPARE(func_ShowMsg(QStringLiteral("저장했습니다."), QStringLiteral("I")), 2);
        // Closed by its own timer (2), not by the test's guard (99).
        QVERIFY(t.elapsed() >= 140);
    }

    void questionDoesNotCloseItself()
    {
        gUserSet.MsgClose = 1;
        gUserSet.MsgTime = 50;
        QString title;
        QStringList captions;
        bool stillOpen = false;
        bool centred = false;
        QTimer::singleShot(400, this, [&] {
            QDialog *dlg = gMsgForm;
            stillOpen = dlg && dlg->isVisible();
            if (!dlg)
                return;
            title = dlg->windowTitle();
            captions = {button(dlg, 0)->text(), button(dlg, 1)->text()};
            const QPoint centre = dlg->screen()->availableGeometry().center();
            centred = (dlg->frameGeometry().center() - centre).manhattanLength() < 20;
            QTest::mouseClick(button(dlg, 0), Qt::LeftButton);
        });
        QCOMPARE(func_ShowMsg(QStringLiteral("상태를 변경하시겠습니까?"), QStringLiteral("Q")), 1);
        QVERIFY(stillOpen);
        QCOMPARE(title, gsTitle);
        QCOMPARE(captions, (QStringList{QStringLiteral("예"), QStringLiteral("아니오")}));
        QVERIFY(centred);
    }

    void answers_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("action"); // 0 first button, 1 second, 2 Escape, 3 close box
        QTest::addColumn<int>("result");
        QTest::newRow("I ok") << QStringLiteral("I") << 0 << 1;
        QTest::newRow("I escape") << QStringLiteral("I") << 2 << 1;
        QTest::newRow("I close box") << QStringLiteral("I") << 3 << 2;
        QTest::newRow("E ok") << QStringLiteral("E") << 0 << 1;
        QTest::newRow("E close box") << QStringLiteral("E") << 3 << 2;
        QTest::newRow("Q yes") << QStringLiteral("Q") << 0 << 1;
        QTest::newRow("Q no") << QStringLiteral("Q") << 1 << 2;
        QTest::newRow("Q escape") << QStringLiteral("Q") << 2 << 2;
        QTest::newRow("Q close box") << QStringLiteral("Q") << 3 << 2;
    }
    void answers()
    {
        QFETCH(QString, kind);
        QFETCH(int, action);
        QFETCH(int, result);
        QString okCaption;
        QTimer::singleShot(50, this, [&] {
            QDialog *dlg = gMsgForm;
            if (!dlg)
                return;
            okCaption = button(dlg, 0)->text();
            if (action <= 1)
                QTest::mouseClick(button(dlg, action), Qt::LeftButton);
            else if (action == 2)
                QTest::keyClick(dlg, Qt::Key_Escape);
            else
                dlg->close();
        });
        QCOMPARE(func_ShowMsg(QStringLiteral("메시지"), kind), result);
        QCOMPARE(okCaption, kind == QLatin1String("Q") ? QStringLiteral("예") : QStringLiteral("확인"));
    }

    // A box the program raised by itself: shown at once, on top, neither
    // modal nor taking the keyboard, and the caller goes on; the user's
    // answer (or the box's own timer) comes afterwards, and the box goes.
    void programBoxDoesNotWait_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("action"); // 0 first button, 1 second, 2 Escape, 3 close box, 4 its timer
        QTest::addColumn<int>("result");
        QTest::newRow("I ok") << QStringLiteral("I") << 0 << 1;
        QTest::newRow("I escape") << QStringLiteral("I") << 2 << 1;
        QTest::newRow("I close box") << QStringLiteral("I") << 3 << 2;
        QTest::newRow("I closes itself") << QStringLiteral("I") << 4 << 2;
        QTest::newRow("E ok") << QStringLiteral("E") << 0 << 1;
        QTest::newRow("Q yes") << QStringLiteral("Q") << 0 << 1;
        QTest::newRow("Q no") << QStringLiteral("Q") << 1 << 2;
    }
    void programBoxDoesNotWait()
    {
        QFETCH(QString, kind);
        QFETCH(int, action);
        QFETCH(int, result);
        if (action == 4) {
            gUserSet.MsgClose = 1;
            gUserSet.MsgTime = 100;
        }
        int answered = -1;
        func_ShowProgramMsg(QStringLiteral("자동취소 되었습니다"), kind, [&answered](int r) { answered = r; });
        const QPointer<QDialog> dlg = gMsgForm;
        QVERIFY(dlg && dlg->isVisible());
        QCOMPARE(answered, -1);
        QCOMPARE(dlg->windowModality(), Qt::NonModal);
        QVERIFY(!QGuiApplication::modalWindow());
        QVERIFY(dlg->testAttribute(Qt::WA_ShowWithoutActivating));
        QVERIFY(dlg->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(dlg->findChild<QLabel *>(QStringLiteral("Message"))->text(), QStringLiteral("자동취소 되었습니다"));
        if (action <= 1)
            QTest::mouseClick(button(dlg, action), Qt::LeftButton);
        else if (action == 2)
            QTest::keyClick(dlg, Qt::Key_Escape);
        else if (action == 3)
            dlg->close();
        QTRY_COMPARE(answered, result);
        QTRY_VERIFY(!dlg);
    }

    // A box of the user's own opened over a program's box, and closed:
    // the program's box is the current one again, and still answers.
    void userBoxOverAProgramBox()
    {
        int answered = -1;
        func_ShowProgramMsg(QStringLiteral("첫째"), QStringLiteral("I"), [&answered](int r) { answered = r; });
        const QPointer<QDialog> program = gMsgForm;
        QVERIFY(program);
        QTimer::singleShot(50, this, [] {
            if (gMsgForm)
                QTest::mouseClick(button(gMsgForm, 0), Qt::LeftButton);
        });
        QCOMPARE(func_ShowMsg(QStringLiteral("둘째"), QStringLiteral("Q")), 1);
        QCOMPARE(gMsgForm.data(), program.data());
        QCOMPARE(answered, -1);
        QTest::mouseClick(button(program, 0), Qt::LeftButton);
        QCOMPARE(answered, 1);
        QTRY_VERIFY(!program);
    }

    // A program's box outlives the window it opened over: a plain window
    // deleted, a box of the user's closing itself ("성공했습니다." with the
    // boxes set to close by themselves), a question the user answered. With
    // a window left, the box moves there and is still answered by the user;
    // with none left, it goes and answers once, as a box closed without a
    // choice (2).
    void programBoxOutlivesItsOwner_data()
    {
        QTest::addColumn<int>("owner"); // 0 a plain window, 1 a box closing itself, 2 a question box
        QTest::addColumn<bool>("windowLeft");
        QTest::newRow("plain window, main window left") << 0 << true;
        QTest::newRow("plain window, nothing left") << 0 << false;
        QTest::newRow("self-closing box, main window left") << 1 << true;
        QTest::newRow("self-closing box, nothing left") << 1 << false;
        QTest::newRow("question box, main window left") << 2 << true;
        QTest::newRow("question box, nothing left") << 2 << false;
    }
    void programBoxOutlivesItsOwner()
    {
        QFETCH(int, owner);
        QFETCH(bool, windowLeft);
        // Only the windows of this test are shown.
        QList<QPointer<QWidget>> aside;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isWindow() && w->isVisible()) {
                aside << w;
                w->hide();
            }
        const auto back = qScopeGuard([&aside] {
            for (const QPointer<QWidget> &w : std::as_const(aside))
                if (w)
                    w->show();
        });
        std::unique_ptr<QWidget> main;
        if (windowLeft) {
            main = std::make_unique<QWidget>();
            main->resize(400, 300);
            main->show();
            QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        }
        int answers = 0;
        int answer = -1;
        QPointer<QDialog> box;
        QPointer<QWidget> raisedOver;
        auto raise = [&] {
            func_ShowProgramMsg(QStringLiteral("접속이 종료되었습니다."), QStringLiteral("Q"), [&](int r) {
                ++answers;
                answer = r;
            });
            box = gMsgForm;
            raisedOver = box ? box->parentWidget() : nullptr;
        };
        if (owner == 0) {
            auto *plain = new QWidget;
            plain->resize(300, 200);
            plain->show();
            plain->activateWindow();
            QVERIFY(QTest::qWaitForWindowExposed(plain));
            raise();
            QCOMPARE(raisedOver.data(), plain);
            delete plain;
        } else {
            gUserSet.MsgClose = 1;
            gUserSet.MsgTime = 300;
            QPointer<QDialog> user;
            bool besideUser = false;
            QTimer::singleShot(50, this, [&] {
                user = gMsgForm;
                raise();
                // Shown while the user's box is up, it is not that box's own
                // window: a window kept above its owner would cover the box
                // the user is answering.
                besideUser = user && box && raisedOver != user;
                if (owner == 2 && user)
                    QTest::mouseClick(button(user, 0), Qt::LeftButton);
            });
            func_ShowMsg(owner == 1 ? QStringLiteral("성공했습니다.") : QStringLiteral("상태를 변경하시겠습니까?"),
                         owner == 1 ? QStringLiteral("I") : QStringLiteral("Q"));
            QVERIFY(!user);
            QVERIFY(besideUser);
        }
        if (windowLeft || owner != 0) {
            // Moved to the window left; one raised beside the user's box never
            // hung on it, and stays until it is answered.
            QTRY_VERIFY(box && box->isVisible());
            if (windowLeft)
                QCOMPARE(box->parentWidget(), main.get());
            QCOMPARE(answers, 0);
            QTest::mouseClick(button(box, 0), Qt::LeftButton);
            QTRY_VERIFY(!box);
            QCOMPARE(answer, 1);
        } else {
            QTRY_COMPARE(answers, 1);
            QVERIFY(!box);
            QCOMPARE(answer, 2);
        }
        QCoreApplication::processEvents();
        QCOMPARE(answers, 1);
    }

    // The server's closing notice comes while the user reads his own
    // "성공했습니다." (boxes closing by themselves, as set by default): the
    // notice stays when that box goes, and its answer closes the program; a
    // later notice is told again.
    void closingNoticeOverTheUsersBox()
    {
        channel_testing::ServiceSetup setup;
        const testing_support::ScopedHook discovery(gDiscoveryGet, func_HttpGetBlocking);
        QVERIFY(setup.connectShared());
        int closes = 0;
        const testing_support::ScopedHook closing(gCloseMainWindow, std::function<void()>([&closes] { ++closes; }));
        QWidget main;
        main.resize(400, 300);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        const QString bye = QStringLiteral("{\"OUT_CODE\":\"9\",\"OUT_MSG\":\"서버 점검\"}");
        const QString one = QStringLiteral("{\"OUT_CODE\":\"1\",\"OUT_MSG\":\"\"}");
        setup.server.setReply(QStringLiteral("CS00_01_V01"),
                              {FakeServiceServer::frame('3', bye), FakeServiceServer::frame('1', one)});
        const QString told = QStringLiteral("서버 점검\r\n프로그램을 종료합니다.");
        auto shownNotice = [&told]() -> QDialog * {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *box = qobject_cast<TMessageDlg *>(w); box && box->isVisible()
                    && box->findChild<QLabel *>(QStringLiteral("Message"))->text() == told)
                    return box;
            return nullptr;
        };
        // The settings' defaults.
        gUserSet.MsgClose = 1;
        gUserSet.MsgTime = 1500;
        QPointer<QDialog> notice;
        QTimer::singleShot(50, this, [&] {
            // The board's tick, while the user's box is up.
            TServerReply out;
            func_SendRecv(gTcpClient, QStringLiteral("CS00_01_V01"), QStringLiteral("ADM1"), gsSep, QString(),
                          QString(), 1000, out);
            notice = shownNotice();
            // The notice's own time waits until the user's box has gone:
            // which of the two would end first is the machine's, not the
            // program's.
            if (auto *box = qobject_cast<TMessageDlg *>(notice.data()); box && box->autoCloseTimer())
                box->autoCloseTimer()->stop();
        });
        QCOMPARE(func_ShowMsg(QStringLiteral("성공했습니다."), QStringLiteral("I")), 2);
        QVERIFY(notice);
        QCOMPARE(closes, 0);
        // Still on the screen once the user's box has gone, until its own
        // time is up; then the program closes.
        QVERIFY(notice && notice->isVisible());
        auto *noticeBox = qobject_cast<TMessageDlg *>(notice.data());
        QVERIFY(noticeBox && noticeBox->autoCloseTimer());
        noticeBox->autoCloseTimer()->start(gUserSet.MsgTime);
        QTRY_COMPARE_WITH_TIMEOUT(closes, 1, 60000);
        QTRY_VERIFY(!notice);

        // A second notice, nothing over it, is told again, and closes again.
        QVERIFY(setup.connectShared());
        gUserSet.MsgClose = 0;
        TServerReply out;
        func_SendRecv(gTcpClient, QStringLiteral("CS00_01_V01"), QStringLiteral("ADM1"), gsSep, QString(), QString(),
                      1000, out);
        notice = shownNotice();
        QVERIFY2(notice, "the second notice was not shown");
        QTest::mouseClick(button(notice, 0), Qt::LeftButton);
        QCOMPARE(closes, 2);
        QTRY_VERIFY(!notice);
    }

    // The program closes a window (its closing notice) while a box of the
    // user's is up in its loop: the box is closed from a timer, but its loop
    // returns to the method that opened it only when the event loop comes
    // round, and that method goes on with the window. The window closes once
    // the method is back, not before.
    void closeWaitsForTheBoxesLoop()
    {
        struct Window : QWidget
        {
            const bool *back = nullptr;
            bool closedUnderTheBox = false;
            int closes = 0;
            void closeEvent(QCloseEvent *event) override
            {
                ++closes;
                closedUnderTheBox = closedUnderTheBox || !*back;
                QWidget::closeEvent(event);
            }
        };
        bool back = false;
        Window window;
        window.back = &back;
        window.resize(300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        bool boxUp = false;
        QTimer::singleShot(50, this, [&] {
            boxUp = gMsgForm && gMsgForm->isVisible();
            program_close::closeWhenFree(&window, true);
        });
        func_ShowMsg(QStringLiteral("저장하시겠습니까?"), QStringLiteral("Q"));
        QVERIFY2(boxUp, "the box was not up");
        QVERIFY(window.isVisible());
        back = true;
        QTRY_COMPARE(window.closes, 1);
        QVERIFY(!window.isVisible());
        QVERIFY2(!window.closedUnderTheBox, "the window closed while the box's loop still ran");
    }

    // Without a dialog installed (before the program's start), a program's
    // box is logged and answered as closed.
    void programBoxWithoutScreen()
    {
        setMsgPresenter(nullptr);
        const auto back = qScopeGuard([] { proc_InstallMessageDialog(); });
        int answered = -1;
        func_ShowProgramMsg(QStringLiteral("화면 없음"), QStringLiteral("I"), [&answered](int r) { answered = r; });
        QCOMPARE(answered, 2);
        QVERIFY(!gMsgForm);
    }

    void markupShownAsText()
    {
        QString shown;
        QTimer::singleShot(50, this, [&] {
            if (!gMsgForm)
                return;
            shown = gMsgForm->findChild<QLabel *>(QStringLiteral("Message"))->text();
            gMsgForm->close();
        });
        func_ShowMsg(QStringLiteral("<b>x</b>"), QStringLiteral("E"));
        QCOMPARE(shown, QStringLiteral("<b>x</b>"));
    }

    void onlyTheOwnerClosesWhenTwoAreOpen()
    {
        gUserSet.MsgClose = 1;
        gUserSet.MsgTime = 300;
        QPointer<QDialog> outer, inner;
        bool outerHidden = false, innerOpen = false;
        int innerResult = -1;
        QTimer::singleShot(50, this, [&] {
            outer = gMsgForm;
            // A timer shows a second box (a self-closing one would close itself too).
            QTimer::singleShot(600, this, [&] {
                inner = gMsgForm;
                outerHidden = outer && !outer->isVisible();
                innerOpen = inner && inner != outer && inner->isVisible();
                if (inner)
                    QTest::mouseClick(button(inner, 0), Qt::LeftButton);
            });
            innerResult = func_ShowMsg(QStringLiteral("둘째"), QStringLiteral("Q"));
            // The outer box is the current one again.
            QCOMPARE(gMsgForm.data(), outer.data());
        });
        QCOMPARE(func_ShowMsg(QStringLiteral("첫째"), QStringLiteral("I")), 2);
        QVERIFY(outerHidden);
        QVERIFY(innerOpen);
        QCOMPARE(innerResult, 1);
        QVERIFY(!outer);
        QVERIFY(!inner);
    }

    void timerClosesOnlyItsOwnDialog()
    {
        TMessageDlg first(QStringLiteral("a"), QMessageBox::NoIcon, QMessageBox::Ok);
        TMessageDlg second(QStringLiteral("b"), QMessageBox::NoIcon, QMessageBox::Ok);
        first.show();
        second.show();
        first.startAutoClose(100000);
        MyOnTimer(first.autoCloseTimer());
        QCOMPARE(first.result(), 2);
        QVERIFY(!first.isVisible());
        QVERIFY(!first.autoCloseTimer()->isActive());
        QVERIFY(second.isVisible());
        QCOMPARE(second.result(), 0);
        // A timer that belongs to no dialog is only stopped.
        QTimer loose;
        loose.start(100000);
        MyOnTimer(&loose);
        QVERIFY(!loose.isActive());
        QVERIFY(second.isVisible());
        MyOnTimer(nullptr);
    }

private:
    TUSER_SET m_saved;
    QTimer *m_guard = nullptr;
};

QORVORT_TEST(TestMessageDialog)
#include "tst_log_msgbox.moc"
