// The keys of the program's own forms: every memo leaves on Tab and takes no
// tab character; Escape in a window with "닫기" presses that "닫기".
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>

#include "admin/PROD_ADMIN_ADDGOODSU.h"
#include "admin/PROD_ADMIN_GOODSU.h"
#include "admin/STORE_BLOCKU.h"
#include "intake/ACCEPTU.h"
#include "intake/FRM_ACP_ADDR_POPU.h"
#include "main/MSGLISTU.h"
#include "main/NOTICE_VIEWU.h"
#include "main/WK_CALL_POPU.h"
#include "orders/ALAM_ORDERU.h"
#include "orders/ARTICLEU.h"
#include "orders/ORD_WORK_LIMITU.h"
#include "orders/SEND_MSGU.h"
#include "staff/PPL_DETAIL_GRADEU.h"
#include "staff/PPL_HISTORYU.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

namespace {

// A form, and its "닫기" where the case has one.
struct Made
{
    // Owns the form, so the window is destroyed when the last copy of Made goes.
    std::shared_ptr<QWidget> form;
    // Belongs to the form and is valid only as long as the form lives.
    QPushButton *close = nullptr;
};
using MakeForm = std::function<Made()>;

// Takes the button as a pointer to member, because the form does not exist yet when the row names
// it. For example, &TFRM_SEND_MSG::cxButton2 is read as f->cxButton2 once the form is built;
// without an argument the case has no button.
template <class Form> Made make(QPushButton *Form::*close = nullptr)
{
    auto *f = new Form;
    return {std::shared_ptr<QWidget>(f), close ? f->*close : nullptr};
}

} // namespace

// Lets QTest keep a MakeForm in a data column, which is held by meta type. It has to stand at
// global scope, outside the namespace above.
Q_DECLARE_METATYPE(MakeForm)

class TestFormKeys : public QObject
{
    Q_OBJECT
private slots:
    // Runs after each data row, when the row's Made has already gone out of scope and taken its
    // form with it.
    void cleanup() { testing_support::resetEnvironment(); }

    void memosLeaveOnTab_data()
    {
        // The rows hold functions and not forms, because QTest collects the whole table before it
        // runs the first row. Each form is thus built in its own run, after the cleanup of the row
        // before.
        QTest::addColumn<MakeForm>("makeForm");
        QTest::addColumn<int>("memos");
        QTest::newRow("intake") << MakeForm([] { return make<TFRM_ACCEPT>(); }) << 3;
        QTest::newRow("address search popup") << MakeForm([] { return make<TFRM_ACP_ADDR_POP>(); }) << 1;
        QTest::newRow("rider limit") << MakeForm([] { return make<TFRM_ORD_WORK_LIMIT>(); }) << 1;
        QTest::newRow("message composer") << MakeForm([] { return make<TFRM_SEND_MSG>(); }) << 1;
        QTest::newRow("notice viewer") << MakeForm([] { return make<TFRM_ARTICLE>(); }) << 1;
        QTest::newRow("new-order confirm popup") << MakeForm([] { return make<TFRM_ALAM_ORDER>(); }) << 1;
        QTest::newRow("message list") << MakeForm([] { return make<TFRM_MSGLIST>(); }) << 1;
        QTest::newRow("notice window") << MakeForm([] { return make<TFRM_NOTICE_VIEW>(); }) << 1;
    }
    // Each memo of the form hands Tab on and turns a tab that comes in into
    // a space (what the leaving itself does is the helper's test).
    void memosLeaveOnTab()
    {
        QFETCH(MakeForm, makeForm);
        QFETCH(int, memos);
        const Made made = makeForm();
        // The search goes through all levels of children, so memos inside panels and tabs are
        // found as well.
        const QList<QPlainTextEdit *> edits = made.form->findChildren<QPlainTextEdit *>();
        // The exact count keeps the loop from passing on an empty list, and makes a memo added to
        // a form show up here until its row is updated.
        QCOMPARE(edits.size(), memos);
        for (QPlainTextEdit *edit : edits) {
            // The object name in the message tells which memo of the form failed.
            QVERIFY2(edit->tabChangesFocus(), qPrintable(edit->objectName()));
            edit->setPlainText(QStringLiteral("a\tb"));
            QCOMPARE(edit->toPlainText(), QStringLiteral("a b"));
        }
    }

    void escapePressesClose_data()
    {
        // Each row names the member that holds the form's button, as the name differs from form to
        // form.
        QTest::addColumn<MakeForm>("makeForm");
        QTest::newRow("new-order confirm popup")
            << MakeForm([] { return make<TFRM_ALAM_ORDER>(&TFRM_ALAM_ORDER::btnClose); });
        QTest::newRow("message composer") << MakeForm([] { return make<TFRM_SEND_MSG>(&TFRM_SEND_MSG::cxButton2); });
        QTest::newRow("rider limit")
            << MakeForm([] { return make<TFRM_ORD_WORK_LIMIT>(&TFRM_ORD_WORK_LIMIT::CBT_PEOPLE_POINT_CLOSE); });
        QTest::newRow("notice viewer")
            << MakeForm([] { return make<TFRM_ARTICLE>(&TFRM_ARTICLE::CBT_PEOPLE_POINT_CLOSE); });
        QTest::newRow("rider call") << MakeForm([] { return make<TFRM_WK_CALL_POP>(&TFRM_WK_CALL_POP::btnClose); });
        QTest::newRow("grade detail")
            << MakeForm([] { return make<TFRM_PPL_DETAIL_GRADE>(&TFRM_PPL_DETAIL_GRADE::CBT_GRADE_CLOSE); });
        QTest::newRow("goods to add")
            << MakeForm([] { return make<TFRM_PROD_ADMIN_ADDGOODS>(&TFRM_PROD_ADMIN_ADDGOODS::btnAddGoodsClose); });
        QTest::newRow("address search popup")
            << MakeForm([] { return make<TFRM_ACP_ADDR_POP>(&TFRM_ACP_ADDR_POP::cxButton3); });
        QTest::newRow("goods editor")
            << MakeForm([] { return make<TFRM_PROD_ADMIN_GOODS>(&TFRM_PROD_ADMIN_GOODS::btnClose); });
        QTest::newRow("store block") << MakeForm([] { return make<TFRM_STORE_BLOCK>(&TFRM_STORE_BLOCK::btnBlockClose); });
        QTest::newRow("rider points")
            << MakeForm([] { return make<TFRM_PPL_POINT>(&TFRM_PPL_POINT::CBT_PEOPLE_POINT_CLOSE); });
    }
    // Escape, wherever the focus is in the window, is a press of its "닫기"
    // (its own slot, so its own questions), which puts the window away; a
    // disabled "닫기" keeps it.
    void escapePressesClose()
    {
        QFETCH(MakeForm, makeForm);
        const Made made = makeForm();
        QWidget *form = made.form.get();
        // Stops the row before the pointer is used if a case was added without its button.
        QVERIFY(made.close);
        // Only the first two characters are compared, so a caption may go on after the word.
        QCOMPARE(made.close->text().left(2), QStringLiteral("닫기"));
        form->show();
        QApplication::setActiveWindow(form);
        // Key focus depends on the window being active, so the keys must wait for it.
        QVERIFY(QTest::qWaitForWindowActive(form));
        QSignalSpy pressed(made.close, &QAbstractButton::clicked);

        // The disabled case has to come first, since the second press puts the window away.
        made.close->setEnabled(false);
        // The key goes to the widget with the focus, as a user's would, and to the form itself
        // when no widget has it.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form, Qt::Key_Escape);
        QCOMPARE(pressed.count(), 0);
        QVERIFY(form->isVisible());

        made.close->setEnabled(true);
        // The focus is looked up again, as enabling the button or the first key may have moved it.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form, Qt::Key_Escape);
        // Exactly one click: a key handled both by the focused widget and by the window would
        // count twice.
        QCOMPARE(pressed.count(), 1);
        // The window being hidden shows that the button's own slot ran, not just that the signal
        // came.
        QVERIFY(!form->isVisible());
    }
};

QORVORT_TEST(TestFormKeys)
#include "tst_formkeys.moc"
