// Every borderless window is dragged by its title through the one drag of
// the popup base: the login form, the authentication dialogs, the message
// composer and the new-order confirm popup.
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <functional>
#include <memory>

#include "login/AuthPhoneU.h"
#include "login/LoginU.h"
#include "login/RegDeviceU.h"
#include "orders/ALAM_ORDERU.h"
#include "orders/SEND_MSGU.h"
#include "support/TestMain.h"
#include "widgets/PopupForm.h"

class TestPopupDrag : public QObject
{
    Q_OBJECT

private slots:
    void dragsByTitle_data()
    {
        QTest::addColumn<std::function<bool()>>("check");
        const auto titles = [](auto *form, std::initializer_list<QWidget *> parts) {
            std::unique_ptr<QWidget> owner(form);
            bool all = form->windowFlags() & Qt::FramelessWindowHint;
            for (QWidget *part : parts)
                all = all && func_DragsWindow(part);
            // The body of the window does not drag.
            return all && !func_DragsWindow(form);
        };
        QTest::newRow("login form") << std::function<bool()>([=] {
            auto *f = new TfrmLogin;
            return titles(f, {f->cxImage1, f->dxImageSlider1});
        });
        QTest::newRow("phone authentication") << std::function<bool()>([=] {
            auto *f = new TFRM_AUTH_PHONE;
            return titles(f, {f->cxGroupBox37, f->cxGroupBox3, f->cxGroupBox4});
        });
        QTest::newRow("PC registration") << std::function<bool()>([=] {
            auto *f = new TFRM_REG_DEVICE;
            return titles(f, {f->cxGroupBox37});
        });
        QTest::newRow("message composer") << std::function<bool()>([=] {
            auto *f = new TFRM_SEND_MSG;
            return titles(f, {f->cxGroupBox37});
        });
        QTest::newRow("new-order confirm popup") << std::function<bool()>([=] {
            auto *f = new TFRM_ALAM_ORDER;
            return titles(f, {f->cxGroupBox1});
        });
    }
    void dragsByTitle()
    {
        QFETCH(std::function<bool()>, check);
        QVERIFY(check());
    }
};

QORVORT_TEST(TestPopupDrag)
#include "tst_popupdrag.moc"
