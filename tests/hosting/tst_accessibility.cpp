// Keyboard and screen-reader access: every form the program builds names its
// controls, page buttons act whichever way they are pressed, the tool strip
// opens from the keyboard, and the connection lights tell their state.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "foundation/uTcpClient.h"
#include "login/AuthPhoneU.h"
#include "login/LoginHdListU.h"
#include "login/LoginU.h"
#include "login/RegDeviceU.h"
#include "main/MainHosting.h"
#include "orders/ALAM_ORDERU.h"
#include "support/AccessCheck.h"
#include "support/TestMain.h"
#include "HostingFixture.h"
#include "widgets/AccessName.h"

using namespace hosting_testing;
using testing_support::unnamedControls;

namespace {

QString accessibleText(QWidget *w, QAccessible::Text t)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(t) : QStringLiteral("<none>");
}

// Unnamed controls of the main window with each tool panel in turn.
QStringList unnamedInMainWindow()
{
    QStringList out;
    for (int i = 0; i < FRM_MAIN->ATP_MAIN->count(); ++i) {
        FRM_MAIN->ATP_MAIN->setCurrentIndex(i);
        out << unnamedControls(FRM_MAIN);
    }
    out.removeDuplicates();
    return out;
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        proc_ClearGlobals();
        gsCurPage.clear();
        buildMain();
        // The connection lights as the start-up and the connection leave them.
        FRM_MAIN->proc_Load_image(FRM_ORD->CIG_CID, 1);
        FRM_MAIN->IdTCPClientConnedted();
    }
    void cleanup()
    {
        gbConnected = false;
        deleteForms();
    }

    // The walker finds what a reader could not name, and only that.
    void walkerFindsUnnamedControls()
    {
        QWidget form;
        form.setObjectName(QStringLiteral("form"));
        QPixmap light(8, 8);
        light.fill(Qt::green);
        auto *edit = new QLineEdit(&form);
        edit->setObjectName(QStringLiteral("bare"));
        auto *hinted = new QLineEdit(&form);
        hinted->setPlaceholderText(QStringLiteral("only a placeholder"));
        hinted->setObjectName(QStringLiteral("placeholderOnly"));
        proc_SetHint(new QLineEdit(&form), QStringLiteral("검색어"));
        auto *caption = new QLabel(QStringLiteral("전화"), &form);
        proc_SetCaptionLabel(caption, new QLineEdit(&form));
        auto *icon = new QToolButton(&form);
        icon->setObjectName(QStringLiteral("iconOnly"));
        icon->setIcon(QIcon(light));
        new QPushButton(QStringLiteral("확인"), &form);
        auto *lamp = new QLabel(&form);
        lamp->setObjectName(QStringLiteral("lamp"));
        lamp->setPixmap(light);
        auto *named = new QLabel(&form);
        named->setPixmap(light);
        proc_SetAccessName(named, QStringLiteral("서버 연결"), QStringLiteral("서버 연결됨"));
        auto *picture = new QLabel(&form);
        picture->setPixmap(light);
        proc_MarkDecorative(picture);
        auto *hidden = new QLineEdit(&form);
        hidden->hide();
        auto *grid = new QTreeWidget(&form);
        grid->setObjectName(QStringLiteral("grid"));
        QCOMPARE(unnamedControls(&form),
                 (QStringList{QStringLiteral("QLineEdit form/bare"), QStringLiteral("QLineEdit form/placeholderOnly"),
                              QStringLiteral("QToolButton form/iconOnly"), QStringLiteral("QLabel form/lamp"),
                              QStringLiteral("QTreeWidget form/grid")}));
    }

    // Every form of the login, the main window and the order board names its
    // inputs, indicators, buttons and grids.
    void everyControlIsNamed_data()
    {
        QTest::addColumn<QString>("form");
        for (const char *f : {"login", "phone", "pc", "picker", "main window", "board"})
            QTest::newRow(f) << QString::fromLatin1(f);
    }
    void everyControlIsNamed()
    {
        QFETCH(QString, form);
        const QHash<QString, std::function<QWidget *()>> dialogs = {
            {QStringLiteral("login"), [] { return new TfrmLogin; }},
            {QStringLiteral("phone"), [] { return new TFRM_AUTH_PHONE; }},
            {QStringLiteral("pc"), [] { return new TFRM_REG_DEVICE; }},
            {QStringLiteral("picker"), [] { return new TFRM_LOGIN_HDLIST; }}};
        QStringList unnamed;
        if (dialogs.contains(form)) {
            const std::unique_ptr<QWidget> dialog(dialogs.value(form)());
            unnamed = unnamedControls(dialog.get());
        } else if (form == QLatin1String("main window")) {
            unnamed = unnamedInMainWindow();
        } else {
            QVERIFY(!FRM_ORD->CIG_SERVER->pixmap().isNull());
            QVERIFY(!FRM_ORD->CIG_CID->pixmap().isNull());
            unnamed = unnamedControls(FRM_ORD);
        }
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral("\n"))));
    }

    // Every popup menu a form builds, and each submenu, carries a name for a
    // reader; the "---- … ----" items that head a part of a menu are headings,
    // not something to choose.
    void popupMenusNamedAndHeadingsOff_data()
    {
        QTest::addColumn<QString>("form");
        for (const char *f : {"board", "past orders", "new-order popup", "intake window", "modify window"})
            QTest::newRow(f) << QString::fromLatin1(f);
    }
    void popupMenusNamedAndHeadingsOff()
    {
        QFETCH(QString, form);
        std::unique_ptr<TFRM_ALAM_ORDER> popup;
        QWidget *w = nullptr;
        if (form == QLatin1String("board"))
            w = FRM_ORD;
        else if (form == QLatin1String("past orders"))
            w = FRM_ORD_OLD;
        else if (form == QLatin1String("new-order popup"))
            w = (popup = std::make_unique<TFRM_ALAM_ORDER>(FRM_MAIN)).get();
        else if (form == QLatin1String("intake window"))
            w = FRM_MAIN->FRM_ACP_LIST[0];
        else
            w = FRM_MAIN->FRM_MOD_LIST[0];
        QVERIFY(w);
        const QList<QMenu *> menus = w->findChildren<QMenu *>();
        QVERIFY(!menus.isEmpty());
        QStringList unnamed, choosable;
        int headings = 0;
        for (QMenu *menu : menus) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(menu);
            if (!iface || iface->text(QAccessible::Name).trimmed().isEmpty())
                unnamed << testing_support::describeWidget(menu);
            for (QAction *item : menu->actions()) {
                if (!item->text().startsWith(QLatin1String("----")))
                    continue;
                ++headings;
                if (item->isEnabled())
                    choosable << item->text();
            }
        }
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral("\n"))));
        QVERIFY2(choosable.isEmpty(), qPrintable(choosable.join(QStringLiteral("\n"))));
        if (form == QLatin1String("board"))
            QCOMPARE(headings, 2);
        else if (form == QLatin1String("past orders"))
            QCOMPARE(headings, 1);
    }

    // The server light tells a reader whether the service connection is up.
    void serverLightTellsTheConnection()
    {
        QLabel *light = FRM_ORD->CIG_SERVER;
        QVERIFY(gbConnected);
        QCOMPARE(accessibleText(light, QAccessible::Name), QStringLiteral("서버 연결"));
        QCOMPARE(accessibleText(light, QAccessible::Description), QStringLiteral("서버 연결됨"));
        FRM_MAIN->IdTCPClientDisConnedted();
        QVERIFY(!gbConnected);
        QCOMPARE(accessibleText(light, QAccessible::Description), QStringLiteral("서버 연결 끊김"));
        FRM_MAIN->IdTCPClientConnedted();
        QCOMPARE(accessibleText(light, QAccessible::Description), QStringLiteral("서버 연결됨"));
        QCOMPARE(accessibleText(FRM_ORD->CIG_CID, QAccessible::Description), QStringLiteral("CID 서버 연결 끊김"));
    }

    // A page button acts when it goes down, whichever way: the accessibility
    // bridge's toggle, the space bar on the focused button or the mouse.
    void pageButtonActsHoweverPressed_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("page");
        for (const char *how : {"toggle action", "space bar", "mouse"}) {
            QTest::addRow("%s 과거배송", how) << how << "cxButton14" << "FRM_ORD_OLD";
            QTest::addRow("%s 배달&TAKE", how) << how << "cxButton5" << "FRM_ORD";
        }
    }
    void pageButtonActsHoweverPressed()
    {
        QFETCH(QString, how);
        QFETCH(QString, button);
        QFETCH(QString, page);
        // Another page is in front first.
        FRM_MAIN->cxButton3->click();
        QCOMPARE(gsCurPage, QStringLiteral("FRM_CHR_MAIN"));
        auto *b = FRM_MAIN->findChild<QToolButton *>(button);
        QVERIFY(b);
        if (how == QLatin1String("toggle action")) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(b);
            QVERIFY(iface && iface->actionInterface());
            const QStringList actions = iface->actionInterface()->actionNames();
            QVERIFY2(actions.contains(QAccessibleActionInterface::toggleAction()), qPrintable(actions.join(',')));
            iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        } else if (how == QLatin1String("space bar")) {
            // Tab reaches the button; space presses it.
            QVERIFY(b->focusPolicy() & Qt::TabFocus);
            QTest::keyClick(b, Qt::Key_Space);
        } else {
            QTest::mouseClick(b, Qt::LeftButton);
        }
        QVERIFY(b->isChecked());
        QVERIFY(!FRM_MAIN->cxButton3->isChecked());
        QCOMPARE(gsCurPage, page);
        QCOMPARE(frontScreen()->objectName(), page);
    }

    // Marking the page in front puts its button down without acting; pressing
    // the button that is down acts, as it always did, and lets it up.
    void markingIsNoPressAndTheDownButtonStillActs()
    {
        FRM_ORD->raise();
        gsCurPage = QStringLiteral("FRM_ORD_OLD");
        FRM_MAIN->proc_TopMenuButtonDownFalse(true);
        QVERIFY(FRM_MAIN->cxButton14->isChecked());
        QCOMPARE(FRM_ORD_OLD->Tag, 0); // the past orders were not prepared
        QCOMPARE(frontScreen(), FRM_ORD);

        QTest::mouseClick(FRM_MAIN->cxButton14, Qt::LeftButton);
        QCOMPARE(FRM_ORD_OLD->Tag, 1);
        QCOMPARE(frontScreen(), FRM_ORD_OLD);
        QVERIFY(!FRM_MAIN->cxButton14->isChecked());
    }

    // Keyboard alone along the top menu: Tab from 홈 stops at every page
    // button (not only at one of the group), space on 과거배송 brings it to the
    // front, Shift+Tab and space bring back the board.
    void topMenuByKeyboard()
    {
        FRM_MAIN->Tag = 1; // shown again, not started: no login step
        FRM_MAIN->btnMainTopPrint->setEnabled(false); // as for a user without printing rights
        FRM_MAIN->show();
        FRM_MAIN->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(FRM_MAIN));
        FRM_MAIN->cxButton3->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), FRM_MAIN->cxButton3);
        const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = {}) {
            QTest::keyClick(QApplication::focusWidget(), k, m);
            return QApplication::focusWidget()->objectName();
        };
        QCOMPARE((QStringList{key(Qt::Key_Tab), key(Qt::Key_Tab), key(Qt::Key_Tab)}),
                 (QStringList{QStringLiteral("cxButton1"), QStringLiteral("cxButton5"), QStringLiteral("cxButton14")}));
        key(Qt::Key_Space);
        QCOMPARE(gsCurPage, QStringLiteral("FRM_ORD_OLD"));
        QCOMPARE(frontScreen(), FRM_ORD_OLD);
        QCOMPARE(key(Qt::Key_Backtab, Qt::ShiftModifier), QStringLiteral("cxButton5"));
        key(Qt::Key_Space);
        QCOMPARE(gsCurPage, QStringLiteral("FRM_ORD"));
        QCOMPARE(frontScreen(), FRM_ORD);
        QVERIFY(FRM_MAIN->cxButton5->isChecked());
        QVERIFY(!FRM_MAIN->cxButton14->isChecked());
        // The page buttons that are up stay stops too.
        QCOMPARE(key(Qt::Key_Tab), QStringLiteral("cxButton14"));
        QCOMPARE(key(Qt::Key_Tab), QStringLiteral("btnMainTopProduct"));
        FRM_MAIN->hide();
    }

    // The tool strip opens its panel when a tab is chosen by the arrows, by a
    // reader's press or by space; the program hiding a tab opens nothing.
    void toolStripOpensFromTheKeyboard_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("arrow key") << "arrow key";
        QTest::newRow("press action") << "press action";
        QTest::newRow("space on the current tab") << "space";
    }
    void toolStripOpensFromTheKeyboard()
    {
        QFETCH(QString, how);
        TFRM_MAIN *main = FRM_MAIN;
        QTabBar *tabs = main->ATP_MAIN->tabBar();
        main->proc_SetToolPanelVisible(main->ATP_MAIN->indexOf(main->atStoreStatus), false);
        main->proc_SetToolPanelVisible(main->ATP_MAIN->indexOf(main->atStoreStatus), true);
        QVERIFY(!main->func_ToolPanelOpen());
        const int current = main->ATP_MAIN->currentIndex();
        int expected = current;
        if (how == QLatin1String("arrow key")) {
            QTest::keyClick(tabs, Qt::Key_Right);
            expected = current + 1;
        } else if (how == QLatin1String("press action")) {
            expected = main->ATP_MAIN->indexOf(main->AdvToolPanel2);
            QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(tabs);
            QVERIFY(bar);
            QAccessibleInterface *tab = bar->child(expected);
            QVERIFY(tab && tab->actionInterface());
            QCOMPARE(tab->text(QAccessible::Name).trimmed(), QStringLiteral("메세지"));
            tab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        } else {
            QTest::keyClick(tabs, Qt::Key_Space);
        }
        QCOMPARE(main->ATP_MAIN->currentIndex(), expected);
        QVERIFY(main->func_ToolPanelOpen());
        QVERIFY(main->ATP_MAIN->width() > 30);
        if (how == QLatin1String("space")) {
            QTest::keyClick(tabs, Qt::Key_Space);
            QVERIFY(!main->func_ToolPanelOpen());
        }
    }
};

QORVORT_TEST(TestAccessibility)
#include "tst_accessibility.moc"
