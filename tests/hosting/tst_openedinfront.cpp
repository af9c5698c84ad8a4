// What the user opens stands above every window of the program, on a real
// display with a window manager, as at every start: the message inbox and a
// notice alert are up and stay on top. A save, open or colour dialog opened
// from the main window, a notice opened from the inbox, and an order opened
// for modification from 배송원관제 come in front and active; a window of the
// normal layer would open under those that stay on top, where the user sees
// nothing while it takes his keys.
#include <QAbstractSpinBox>
#include <QApplication>
#include <QDialog>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

#include "HostingFixture.h"
#include "foundation/ColorText.h"
#include "main/MSGLISTU.h"
#include "main/NOTICE_VIEWU.h"
#include "support/FakeFileDialogs.h"
#include "support/RealInput.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/WindowStacking.h"
#include "widgets/ColorDialogs.h"
#include "widgets/FileDialogs.h"
#include "widgets/PopupForm.h"

using namespace hosting_testing;
using testing_support::waitInFront;

namespace {

// A dialog the user opened from the main window, run as the program runs it
// (its own loop); its place is looked at while it shows, then it is closed.
QString dialogInFront(const std::function<void()> &Open, const QList<const QWidget *> &Under)
{
    QString wrong = QStringLiteral("no dialog was shown");
    QTimer::singleShot(0, qApp, [&wrong, Under] {
        QDeadlineTimer deadline(20000);
        while (!QApplication::activeModalWidget() && !deadline.hasExpired())
            QTest::qWait(20);
        QPointer<QDialog> dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        wrong = QTest::qWaitForWindowExposed(dialog, 20000) ? waitInFront(dialog, Under)
                                                              : QStringLiteral("the dialog never showed");
        if (dialog)
            dialog->reject();
    });
    Open();
    return wrong;
}

} // namespace

class TestOpenedAboveAll : public QObject
{
    Q_OBJECT

    std::optional<ConnectedServer> m_connected;
    QPointer<TFRM_NOTICE_VIEW> m_alert;

    // The windows that stay on top at every start.
    QList<const QWidget *> startUpWindows() const { return {FRM_MAIN, FRM_MSGLIST, m_alert.data()}; }
    // A notice the test brought, shown beside the start-up's alert.
    TFRM_NOTICE_VIEW *newNoticeShown() const
    {
        TFRM_NOTICE_VIEW *shown = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *view = qobject_cast<TFRM_NOTICE_VIEW *>(w); view && view != m_alert && view->isVisible())
                shown = view;
        return shown;
    }

private slots:
    void init()
    {
        QORVORT_SKIP_WITHOUT_REAL_INPUT();
        showMainConnected(m_connected);
        if (QTest::currentTestFailed())
            return;
        // The start-up's notice alert and the inbox, come by themselves.
        m_alert = new TFRM_NOTICE_VIEW(FRM_MAIN);
        m_alert->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_alert));
        showInboxByItself();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(waitInFront(FRM_MSGLIST, {FRM_MAIN, m_alert}, false), QString());
        // The user works in the main window.
        FRM_MAIN->activateWindow();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget *>(FRM_MAIN), 10000);
    }
    void cleanup()
    {
        setFileDialogs(&testing_support::fakeFileDialogs());
        setColorDialogs(nullptr);
        delete m_alert.data();
        if (FRM_MSGLIST)
            proc_FreePopup(FRM_MSGLIST);
        m_connected.reset();
        deleteForms();
    }

    void dialogs_data()
    {
        QTest::addColumn<std::function<void()>>("open");
        QTest::newRow("save dialog (엑셀)") << std::function<void()>([] { func_SD_FILE(QStringLiteral("내역.xlsx")); });
        QTest::newRow("open dialog") << std::function<void()>([] { func_OD_FILE(); });
        QTest::newRow("colour dialog") << std::function<void()>([] {
            TColor colour = ColorText::fromQColor(Qt::red);
            func_ColorDialog1(colour);
        });
    }
    // Qt's own dialogs, from the main window: above the inbox and the alert, active.
    void dialogs()
    {
        QFETCH(std::function<void()>, open);
        setFileDialogs(nullptr);
        setColorDialogs(nullptr);
        QCOMPARE(dialogInFront(open, startUpWindows()), QString());
        // Closed, the keyboard is back in the main window.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget *>(FRM_MAIN), 10000);
    }

    // "공지보기" on the inbox: the notice opens above the inbox, active.
    void noticeFromTheInbox()
    {
        FRM_MSGLIST->activateWindow();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget *>(FRM_MSGLIST), 10000);
        const QStringList row = {QStringLiteral("플랫폼공지"), QStringLiteral("점검 안내"), QStringLiteral("본문"),
                                 QStringLiteral("9"),          QStringLiteral("SYS0001"),  QStringLiteral("코르빅"),
                                 QStringLiteral("20240301090000"), QStringLiteral("21"), QStringLiteral("1")};
        m_connected->server.setReply(QStringLiteral("CS00_13_V04"), FakeServiceServer::pages({noticePage(row)}));
        FRM_MAIN->proc_Notice_Info_seq(QStringLiteral("4001"), QStringLiteral("21"));
        TFRM_NOTICE_VIEW *opened = newNoticeShown();
        QVERIFY(opened);
        QVERIFY(QTest::qWaitForWindowExposed(opened));
        QCOMPARE(waitInFront(opened, startUpWindows()), QString());
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget *>(opened), 10000);
        opened->cxButton1->click();
    }

    // A notice the start-up's load brings by itself shows without taking the
    // keyboard: the digits the user types go on into his field.
    void noticeByItselfLeavesTheKeys()
    {
        QLineEdit *typing = nullptr;
        for (QLineEdit *edit : FRM_MAIN->findChildren<QLineEdit *>())
            if (!typing && edit->isVisible() && edit->isEnabled() && !edit->isReadOnly()
                && !qobject_cast<QAbstractSpinBox *>(edit->parentWidget()))
                typing = edit;
        QVERIFY(typing);
        typing->clear();
        typing->setFocus();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget *>(typing), 10000);
        const QStringList row = {QStringLiteral("플랫폼공지"), QStringLiteral("점검 안내"), QStringLiteral("본문"),
                                 QStringLiteral("9"),          QStringLiteral("SYS0001"),  QStringLiteral("코르빅"),
                                 QStringLiteral("20240301090000"), QStringLiteral("22")};
        m_connected->server.setReply(QStringLiteral("CS00_11_V01"), FakeServiceServer::pages({noticePage(row)}));
        FRM_MAIN->proc_Notice_Info();
        TFRM_NOTICE_VIEW *shown = newNoticeShown();
        QVERIFY(shown);
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        testing_support::typeKeys(QStringLiteral("01098765432"), 20);
        QVERIFY2(typing->text() == QStringLiteral("01098765432"),
                 qPrintable(typing->objectName() + QStringLiteral(": ") + typing->text()));
        QCOMPARE(QApplication::activeWindow(), static_cast<QWidget *>(FRM_MAIN));
        delete shown;
    }

    // 배송원관제's "주문수정": the order's page in the main window comes in
    // front of the screen that asked, active with the keyboard in it; the
    // user goes back to the screen and it is in front again.
    void orderModifyFromDispatch()
    {
        auto control = std::make_unique<TFRM_WORK_CONTROL>();
        control->show();
        control->raise();
        control->activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(control.get()));
        QCOMPARE(waitInFront(control.get(), {FRM_MAIN}), QString());
        control->FORDER_NO = QStringLiteral("20240501000123");
        control->FSTATUS_CD = QStringLiteral("3001");
        control->FTODAY_ALL_NO = QStringLiteral("12");
        control->NEtcOrderModifyClick();
        TFRM_ACCEPT *modify = FRM_MAIN->FRM_MOD_LIST[0];
        QVERIFY(modify->isVisible());
        QCOMPARE(waitInFront(FRM_MAIN, {control.get()}), QString());
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget *>(FRM_MAIN), 10000);
        QWidget *focus = QApplication::focusWidget();
        QVERIFY2(focus && modify->isAncestorOf(focus), qPrintable(focus ? focus->objectName() : QStringLiteral("none")));

        control->activateWindow();
        QCOMPARE(waitInFront(control.get(), {FRM_MAIN}), QString());
        QVERIFY(control->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        control->hide();
    }
};

QORVORT_DISPLAY_TEST(TestOpenedAboveAll)
#include "tst_openedinfront.moc"
