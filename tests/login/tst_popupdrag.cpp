// Every borderless window is dragged by its title through the one drag of
// the popup base: the login form, the authentication dialogs, the message
// composer, the delivery-group settings, the notice viewer and the new-order
// confirm popup. A left press on a title starts
// the window system's move; a press elsewhere, or with another button, does not.
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <QWindow>
#include <functional>
#include <memory>

#include "login/AuthPhoneU.h"
#include "login/LoginU.h"
#include "login/RegDeviceU.h"
#include "orders/ALAM_ORDERU.h"
#include "orders/ARTICLEU.h"
#include "orders/SEND_MSGU.h"
#include "orders/WORK_DVRY_SETU.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/PopupForm.h"

namespace {

// A form with the parts of it that drag it.
struct Dragged
{
    std::shared_ptr<QWidget> form;
    QList<QWidget *> titles;
};
using MakeForm = std::function<Dragged()>;

template <class Form> Dragged make(std::function<QList<QWidget *>(Form *)> titles)
{
    auto *f = new Form;
    return {std::shared_ptr<QWidget>(f), titles(f)};
}

} // namespace

Q_DECLARE_METATYPE(MakeForm)

class TestPopupDrag : public QObject
{
    Q_OBJECT

private slots:
    void dragsByTitle_data()
    {
        QTest::addColumn<MakeForm>("makeForm");
        QTest::newRow("login form") << MakeForm([] {
            return make<TfrmLogin>([](TfrmLogin *f) { return QList<QWidget *>{f->cxImage1, f->dxImageSlider1}; });
        });
        QTest::newRow("phone authentication") << MakeForm([] {
            return make<TFRM_AUTH_PHONE>(
                [](TFRM_AUTH_PHONE *f) { return QList<QWidget *>{f->cxGroupBox37, f->cxGroupBox3, f->cxGroupBox4}; });
        });
        QTest::newRow("PC registration") << MakeForm([] {
            return make<TFRM_REG_DEVICE>(
                [](TFRM_REG_DEVICE *f) { return QList<QWidget *>{f->cxGroupBox37, f->cxGroupBox3, f->cxGroupBox4}; });
        });
        QTest::newRow("message composer") << MakeForm([] {
            return make<TFRM_SEND_MSG>([](TFRM_SEND_MSG *f) { return QList<QWidget *>{f->cxGroupBox37}; });
        });
        QTest::newRow("delivery-group settings") << MakeForm([] {
            return make<TFRM_DVRY_SET>([](TFRM_DVRY_SET *f) { return QList<QWidget *>{f->cxGroupBox37}; });
        });
        QTest::newRow("notice viewer") << MakeForm([] {
            return make<TFRM_ARTICLE>([](TFRM_ARTICLE *f) { return QList<QWidget *>{f->cxGroupBox37}; });
        });
        QTest::newRow("new-order confirm popup") << MakeForm([] {
            return make<TFRM_ALAM_ORDER>([](TFRM_ALAM_ORDER *f) { return QList<QWidget *>{f->cxGroupBox1}; });
        });
    }
    void dragsByTitle()
    {
        QFETCH(MakeForm, makeForm);
        const Dragged d = makeForm();
        QWidget *form = d.form.get();
        QVERIFY(form->windowFlags() & Qt::FramelessWindowHint);
        // The native window, without showing the form.
        form->winId();
        QList<QWindow *> moved;
        testing_support::ScopedHook hook(gStartWindowMove, [&](QWindow *w) { moved << w; });
        for (QWidget *title : d.titles) {
            QTest::mousePress(title, Qt::RightButton, {}, QPoint(3, 3));
            QTest::mouseRelease(title, Qt::RightButton, {}, QPoint(3, 3));
            QVERIFY2(moved.isEmpty(), qPrintable(title->objectName()));
            QTest::mousePress(title, Qt::LeftButton, {}, QPoint(3, 3));
            QTest::mouseRelease(title, Qt::LeftButton, {}, QPoint(3, 3));
            QCOMPARE(moved, QList<QWindow *>{form->windowHandle()});
            moved.clear();
        }
        // The body of the window and its other parts do not drag.
        QList<QWidget *> others{form};
        for (QWidget *w : form->findChildren<QWidget *>())
            if (!d.titles.contains(w) && !w->isWindow())
                others << w;
        for (QWidget *w : others) {
            bool underTitle = false;
            for (QWidget *title : d.titles)
                underTitle = underTitle || title->isAncestorOf(w);
            if (underTitle || !w->isEnabled() || !w->isVisibleTo(form))
                continue;
            QTest::mousePress(w, Qt::LeftButton, {}, QPoint(1, 1));
            QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(1, 1));
            QVERIFY2(moved.isEmpty(), qPrintable(w->metaObject()->className() + QLatin1Char(' ') + w->objectName()));
        }
    }
};

QORVORT_TEST(TestPopupDrag)
#include "tst_popupdrag.moc"
