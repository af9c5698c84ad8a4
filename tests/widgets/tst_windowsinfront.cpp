// Every window the program opens from a window that stays on top stands above
// it, on a real display with a window manager: each kind of window that stays
// on top (every popup, the dispatch screens, the message composer, the rider
// picker, the notice viewer, the progress window, ...) opened over the main
// window, then a message box and a popup opened from it. A box or a window
// that is not its opener's opens under it, where the user cannot see it.
#include <QApplication>
#include <QDeadlineTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "admin/GRPMSGU.h"
#include "admin/PROD_ADMIN_ADDGOODSU.h"
#include "admin/PROD_ADMIN_GOODSU.h"
#include "admin/PROD_ADMIN_GROUPU.h"
#include "admin/STORE_BLOCKU.h"
#include "dispatch/WORK_CONTROLU.h"
#include "dispatch/WORK_CONTROL_OU.h"
#include "intake/FRM_ACP_ADDR_POPU.h"
#include "login/LoginU.h"
#include "main/MSGLISTU.h"
#include "main/NOTICE_VIEWU.h"
#include "main/WK_CALL_POPU.h"
#include "orders/ALAM_ORDERU.h"
#include "orders/ARTICLEU.h"
#include "orders/ORD_WORKU.h"
#include "orders/ORD_WORK_LIMITU.h"
#include "orders/SEND_MSGU.h"
#include "orders/WORK_DVRY_SETU.h"
#include "staff/CALC_PAYSENDU.h"
#include "staff/PPL_ATTEND_DETAILU.h"
#include "staff/PPL_CONTRACTU.h"
#include "staff/PPL_DETAIL_GRADEU.h"
#include "staff/PPL_HISTORYU.h"
#include "staff/PPL_MNGU.h"
#include "staff/PPL_USERU.h"
#include "staff/PPL_WKGRPU.h"
#include "staff/PPL_WKGRP_RULEU.h"
#include "staff/PPL_WK_WKGRPU.h"
#include "support/EventTally.h"
#include "support/RealInput.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/WindowStacking.h"
#include "foundation/MsgPresenter.h"
#include "widgets/MessageDlg.h"
#include "widgets/PopupForm.h"
#include "widgets/ProgressWindow.h"

using namespace testing_support;

namespace {

// The smallest popup: what any screen opens over the window in front.
class PlainPopup : public PopupForm
{
public:
    PlainPopup() : PopupForm(QStringLiteral("FRM_PLAIN_POPUP"), QStringLiteral("팝업"), QStringLiteral("팝업"), 300)
    {
        QPushButton *close = nullptr;
        addCloseFoot(close);
        connect(close, &QPushButton::clicked, this, &QWidget::hide);
    }
};

// A kind of window that stays on top: how the program makes it (its owner,
// for those made with one) and how it shows it.
struct Kind
{
    std::function<QWidget *(QWidget *Main)> make;
    bool popup = false; // a PopupForm: shown by proc_Show
};

template <class Form> Kind popupKind()
{
    return {[](QWidget *) { return static_cast<QWidget *>(new Form); }, true};
}
template <class Form> Kind windowKind()
{
    return {[](QWidget *) { return static_cast<QWidget *>(new Form); }, false};
}
template <class Form> Kind ownedKind()
{
    return {[](QWidget *Main) { return static_cast<QWidget *>(new Form(Main)); }, false};
}

const QMap<QString, Kind> &kinds()
{
    static const QMap<QString, Kind> all = {
        {QStringLiteral("PlainPopup"), popupKind<PlainPopup>()},
        {QStringLiteral("TFRM_MSGLIST"), popupKind<TFRM_MSGLIST>()},
        {QStringLiteral("TFRM_ARTICLE"), popupKind<TFRM_ARTICLE>()},
        {QStringLiteral("TFRM_ALAM_ORDER"), popupKind<TFRM_ALAM_ORDER>()},
        {QStringLiteral("TFRM_DVRY_SET"), popupKind<TFRM_DVRY_SET>()},
        {QStringLiteral("TFRM_ORD_WORK_LIMIT"), popupKind<TFRM_ORD_WORK_LIMIT>()},
        {QStringLiteral("TFRM_PPL_USER"), popupKind<TFRM_PPL_USER>()},
        {QStringLiteral("TFRM_PPL_DETAIL_GRADE"), popupKind<TFRM_PPL_DETAIL_GRADE>()},
        {QStringLiteral("TFRM_PPL_WKGRP_RULE"), popupKind<TFRM_PPL_WKGRP_RULE>()},
        {QStringLiteral("TFRM_PPL_ATTEND"), popupKind<TFRM_PPL_ATTEND>()},
        {QStringLiteral("TFRM_PPL_WKGRP"), popupKind<TFRM_PPL_WKGRP>()},
        {QStringLiteral("TFRM_PPL_MNG"), popupKind<TFRM_PPL_MNG>()},
        {QStringLiteral("TFRM_PPL_POINT"), popupKind<TFRM_PPL_POINT>()},
        {QStringLiteral("TFRM_PPL_WK_WKGRP"), popupKind<TFRM_PPL_WK_WKGRP>()},
        {QStringLiteral("TFRM_CALC_PAYSEND"), popupKind<TFRM_CALC_PAYSEND>()},
        {QStringLiteral("TFRM_GRP_MSG"), popupKind<TFRM_GRP_MSG>()},
        {QStringLiteral("TFRM_PROD_ADMIN_GROUP"), popupKind<TFRM_PROD_ADMIN_GROUP>()},
        {QStringLiteral("TFRM_PROD_ADMIN_GOODS"), popupKind<TFRM_PROD_ADMIN_GOODS>()},
        {QStringLiteral("TFRM_PROD_ADMIN_ADDGOODS"), popupKind<TFRM_PROD_ADMIN_ADDGOODS>()},
        {QStringLiteral("TFRM_ACP_ADDR_POP"), popupKind<TFRM_ACP_ADDR_POP>()},
        {QStringLiteral("TFRM_WORK_CONTROL"), windowKind<TFRM_WORK_CONTROL>()},
        {QStringLiteral("TFRM_WORK_CONTROL_O"), windowKind<TFRM_WORK_CONTROL_O>()},
        {QStringLiteral("TFRM_SEND_MSG"), windowKind<TFRM_SEND_MSG>()},
        {QStringLiteral("TFRM_ORD_WORK"), windowKind<TFRM_ORD_WORK>()},
        {QStringLiteral("TFRM_NOTICE_VIEW"), ownedKind<TFRM_NOTICE_VIEW>()},
        {QStringLiteral("TFRM_PROGRESS"), windowKind<TFRM_PROGRESS>()},
        {QStringLiteral("TFRM_STORE_BLOCK"), windowKind<TFRM_STORE_BLOCK>()},
        {QStringLiteral("TFRM_CONTRACT"), windowKind<TFRM_CONTRACT>()},
        {QStringLiteral("TFRM_WK_CALL_POP"), ownedKind<TFRM_WK_CALL_POP>()},
        {QStringLiteral("TfrmLogin"), windowKind<TfrmLogin>()},
    };
    return all;
}

QString inFront(const QWidget *Window, const QList<const QWidget *> &Under);

// Raises a box as the program does, checks that it stands in front of each of
// Under and is active, and presses its "OK" for real; empty when all was so.
QString boxInFront(const QList<const QWidget *> &Under)
{
    QString wrong = QStringLiteral("no box was shown");
    QTimer::singleShot(0, qApp, [&wrong, Under] {
        QDeadlineTimer deadline(20000);
        while (!gMsgForm && !deadline.hasExpired())
            QTest::qWait(20);
        QPointer<TMessageDlg> box = qobject_cast<TMessageDlg *>(gMsgForm.data());
        if (!box)
            return;
        wrong = QTest::qWaitForWindowExposed(box, 20000) ? inFront(box, Under) : QStringLiteral("the box never showed");
        if (box && !box->buttons().isEmpty())
            pressOnce(box->buttons().first(), box->buttons().first()->rect().center());
        // Whatever happened, the box must not hold the test.
        if (box)
            box->done(2);
    });
    func_MessageDlgEx(QStringLiteral("확인"), QStringLiteral("저장되었습니다."), QStringLiteral("I"),
                      QMessageBox::NoIcon, QMessageBox::Ok, 0, {});
    return wrong;
}

QString inFront(const QWidget *Window, const QList<const QWidget *> &Under)
{
    QString wrong = waitInFront(Window, Under);
    const QString off = buttonsOffScreen(Window);
    if (!off.isEmpty())
        wrong += QStringLiteral("\nbuttons off the screen: ") + off;
    return wrong;
}

} // namespace

// The census in two classes: every popup; every other kind.
class WindowsInFrontCensus : public QObject
{
    Q_OBJECT

protected:
    virtual bool takesPopups() const = 0;

private slots:
    void init()
    {
        QORVORT_SKIP_WITHOUT_REAL_INPUT();
        proc_InstallMessageDialog();
    }
    void cleanup() { setMsgPresenter(&messages()); }

    void opensAboveItsOpener_data()
    {
        QTest::addColumn<QString>("kind");
        for (auto it = kinds().cbegin(); it != kinds().cend(); ++it)
            if (it->popup == takesPopups())
                QTest::newRow(qPrintable(it.key())) << it.key();
    }
    // Over the main window; a message box from it; a popup from it.
    void opensAboveItsOpener()
    {
        QFETCH(QString, kind);
        QWidget main;
        main.setObjectName(QStringLiteral("FRM_MAIN"));
        main.setWindowTitle(QStringLiteral("QORVORT"));
        main.resize(1280, 800);
        showOnDisplay(&main);
        QCOMPARE(waitInFront(&main, {}), QString());

        // Opened as the user opens it, by a click in its opener: the window
        // manager lets a window come in front and active on a request no older
        // than the user's last input, and without a click the program's idea
        // of the time may lag behind the previous row's clicks.
        const testing_support::EventTally clicks(&main, {QEvent::MouseButtonRelease});
        pressOnce(&main, main.rect().center());
        QTRY_COMPARE_WITH_TIMEOUT(clicks.count(QEvent::MouseButtonRelease), 1, 10000);

        const Kind &k = kinds()[kind];
        std::unique_ptr<QWidget> window(k.make(&main));
        if (k.popup) {
            static_cast<PopupForm *>(window.get())->proc_Show();
        } else {
            // As the screens show them.
            window->show();
            window->raise();
            window->activateWindow();
        }
        QVERIFY(QTest::qWaitForWindowExposed(window.get(), 20000));
        QCOMPARE(inFront(window.get(), {&main}), QString());

        // A box raised over it belongs to it: in front, its "OK" pressed for real.
        // The user acted in it, so it is the program's active window.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), window.get(), 10000);
        QCOMPARE(boxInFront({window.get(), &main}), QString());
        // The box gone, the window that opened it has the keyboard again.
        QCOMPARE(waitInFront(window.get(), {&main}), QString());

        // A popup opened from it stands above it.
        PlainPopup over;
        over.proc_Show();
        QVERIFY(QTest::qWaitForWindowExposed(&over, 20000));
        QCOMPARE(inFront(&over, {window.get(), &main}), QString());
        // Closed, it gives the keyboard back to the window that opened it,
        // not to the main window under that.
        over.hide();
        QCOMPARE(waitInFront(window.get(), {&main}), QString());
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), window.get(), 10000);
        window->hide();
    }
};

class TestPopupsInFront : public WindowsInFrontCensus
{
    Q_OBJECT
    bool takesPopups() const override { return true; }
};

class TestScreensInFront : public WindowsInFrontCensus
{
    Q_OBJECT
    bool takesPopups() const override { return false; }

private slots:
    // The user works in the main window while a popup stays open on top of
    // it: a box the main window raises comes above the popup too.
    void boxOfTheMainWindowAboveAPopup()
    {
        QWidget main;
        main.setObjectName(QStringLiteral("FRM_MAIN"));
        main.resize(1280, 800);
        showOnDisplay(&main);
        PlainPopup popup;
        popup.proc_Show();
        QVERIFY(QTest::qWaitForWindowExposed(&popup, 20000));
        QCOMPARE(waitInFront(&popup, {&main}), QString());
        main.activateWindow();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &main, 10000);
        QCOMPARE(boxInFront({&main, &popup}), QString());
    }
};

QORVORT_DISPLAY_TEST(TestPopupsInFront)
QORVORT_DISPLAY_TEST(TestScreensInFront)
#include "tst_windowsinfront.moc"
