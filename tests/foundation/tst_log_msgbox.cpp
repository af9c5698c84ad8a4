#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "foundation/MsgPresenter.h"
#include "foundation/uLanSet.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/MessageDlg.h"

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
