/*
 * Types into an intake form on a real display while message boxes come up, and tells where the
 * keys ended. typingInIntake gives the edit, typeUnderBoxes types and waits, and
 * keysStayedWithTheBoxAbove then compares text, focus and stacking with what was expected.
 * OnKeyPress and MessageBoxWatch listen through filters on qApp, so they see the events of every
 * widget. ReturnOnEveryBox polls gMsgForm instead and presses Return on the box it finds there.
 */
#include "support/TypingUnderBoxes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "intake/ACCEPTU.h"
#include "support/RealInput.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/WindowStacking.h"
#include "widgets/MessageDlg.h"

namespace testing_support {

QLineEdit *typingInIntake(QWidget &window)
{
    window.setObjectName(QStringLiteral("intakeWindow"));
    auto *intake = new TFRM_ACCEPT(&window);
    (new QVBoxLayout(&window))->addWidget(intake);
    window.resize(900, 700);
    showOnDisplay(&window);
    // The edit is visible only on the current page, so the page is chosen before isVisible() is
    // asked.
    intake->cxPageControl1->setCurrentWidget(intake->cxTabSheet2);
    QLineEdit *tel = intake->CTE_CU_TEL;
    if (!tel->isVisible())
        return nullptr;
    tel->setFocus();
    // Focus comes only once the window is active, so it is waited for; a timeout gives null, as a
    // hidden edit does.
    return QTest::qWaitFor([tel] { return tel->hasFocus(); }) ? tel : nullptr;
}

OnKeyPress::OnKeyPress(int nth, std::function<void()> then) : m_left(nth), m_then(std::move(then))
{
    qApp->installEventFilter(this);
}

bool OnKeyPress::eventFilter(QObject *watched, QEvent *event)
{
    // A key press goes to the focus widget and on to its parents while none
    // takes it: counted once, where it first arrives.
    QWidget *first = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    // --m_left stands last so that only a press that passes the other tests is counted: with nth 3
    // it goes 2, 1, 0 and the third press fires.
    if (event->type() == QEvent::KeyPress && event->spontaneous() && m_then && watched == first && --m_left == 0) {
        // Filter and function are both given up before the call, since the function may open a box
        // whose own loop brings further key presses here.
        qApp->removeEventFilter(this);
        std::exchange(m_then, {})();
    }
    // The press still goes on to its widget, after the function has returned.
    return false;
}

namespace {

QList<TMessageDlg *> modalBoxesShown()
{
    QList<TMessageDlg *> boxes;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<TMessageDlg *>(w); box && box->isVisible() && box->isModal())
            boxes << box;
    return boxes;
}

} // namespace

MessageBoxWatch::MessageBoxWatch(std::function<void()> onFirstShown) : m_onFirstShown(std::move(onFirstShown))
{
    qApp->installEventFilter(this);
}

MessageBoxWatch::~MessageBoxWatch()
{
    qApp->removeEventFilter(this);
}

bool MessageBoxWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        if (auto *box = qobject_cast<TMessageDlg *>(watched)) {
            if (auto *text = box->findChild<QLabel *>(QStringLiteral("Message")))
                texts << text->text();
            // Modality is set before the box shows, by exec() or by the program's own show.
            const QList<TMessageDlg *> shown = modalBoxesShown();
            // The new box counts once, whether or not the list has it yet: with one modal box
            // standing, a second gives 2 either way. A box that is not modal adds nothing.
            int modal = int(shown.size());
            if (!shown.contains(box) && box->isModal())
                ++modal;
            mostModalAtOnce = qMax(mostModalAtOnce, modal);
            // Emptied before it is called, as a function that raises another box comes back here
            // through that box's Show.
            if (m_onFirstShown)
                std::exchange(m_onFirstShown, {})();
        }
    }
    return false;
}

ReturnOnEveryBox::ReturnOnEveryBox()
{
    proc_InstallMessageDialog();
    // Looked at from every loop, the box's own included.
    auto *timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &ReturnOnEveryBox::look);
    timer->start(20);
}

ReturnOnEveryBox::~ReturnOnEveryBox()
{
    setMsgPresenter(&testing_support::messages());
}

void ReturnOnEveryBox::look()
{
    auto *box = qobject_cast<TMessageDlg *>(gMsgForm.data());
    if (!box || !box->isVisible())
        return;
    // m_answered turns null when its box is deleted, so a new box at the same address is not taken
    // for the answered one. Looks are 20 ms apart: the 101st after Return, about 2 s on, closes
    // the box with 99.
    if (m_answered.data() == box) {
        if (++m_waited > 100)
            box->done(99);
        return;
    }
    // Shown, and the keyboard where the box put it once it is active.
    if (QApplication::activeWindow() != box && m_waited++ < 25)
        return;
    // Reached once the box is active, or after at most 25 looks (half a second) without that.
    // Noted before the key is sent, because Return may close the box.
    m_answered = box;
    m_waited = 0;
    if (auto *text = box->findChild<QLabel *>(QStringLiteral("Message")))
        texts << text->text();
    QWidget *keys = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    auto *button = qobject_cast<QPushButton *>(keys);
    keyboardOn << (button && box->buttons().contains(button) ? button->text() : QString());
    QTest::keyClick(keys ? keys : box, Qt::Key_Return);
}

bool typeUnderBoxes(const QString &text, int delayMs)
{
    TypingMeanwhile typing(text, delayMs);
    // Runs inside a modal box's own loop too.
    QTimer closer;
    // closer is declared after typing and so destroyed first: its lambda cannot outlive the
    // reference it holds.
    closer.setInterval(100);
    QObject::connect(&closer, &QTimer::timeout, [&typing] {
        if (!typing.done())
            return;
        // Boxes are left alone while keys are still being typed; after that one is closed at each
        // tick.
        const QList<TMessageDlg *> boxes = modalBoxesShown();
        if (!boxes.isEmpty())
            boxes.last()->done(2);
    });
    closer.start();
    if (!QTest::qWaitFor([&typing] { return typing.done(); }, 60000) || !typing.ok())
        return false;
    // The last keys may still be on their way when typing is done; they are read here so that the
    // caller finds them in the field.
    waitForXServer();
    QCoreApplication::processEvents();
    return true;
}

QString keysStayedWithTheBoxAbove(QWidget &window, QLineEdit *tel, const QString &typed, const QString &boxText)
{
    if (tel->text() != typed)
        return QStringLiteral("typed \"%1\", the field has \"%2\"").arg(typed, tel->text());
    // Qt's view of the active window can differ from the window manager's, so both are asked.
    if (!tel->hasFocus() || QApplication::activeWindow() != &window || activeWindowId() != quint32(window.winId()))
        return QStringLiteral("the keyboard left the field");
    // The box is still there for the user, above the window he types in.
    QDialog *box = gMsgForm;
    if (!box || !box->isVisible())
        return QStringLiteral("no box is shown");
    const QString shown = box->findChild<QLabel *>(QStringLiteral("Message"))->text();
    if (shown != boxText)
        return QStringLiteral("the box says ") + shown;
    // Active is false: the box must stand above the window without having taken the keyboard from
    // it.
    const QString above = waitInFront(box, {&window}, false);
    return above.isEmpty() ? QString() : QStringLiteral("the box is not above the intake: ") + above;
}

} // namespace testing_support
