#include "widgets/MessageDlg.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "foundation/MsgPresenter.h"
#include "foundation/ufunc.h"
#include "widgets/ProgramClose.h"
#include "widgets/WindowInFront.h"

QPointer<QDialog> gMsgForm;

namespace {

// Modal results of the buttons, in the order they stand.
struct ButtonKind
{
    QMessageBox::StandardButton button;
    int result;
    const char *caption;
};
const ButtonKind kButtonKinds[] = {
    {QMessageBox::Yes, 6, "Yes"},     {QMessageBox::No, 7, "No"},         {QMessageBox::Ok, 1, "OK"},
    {QMessageBox::Cancel, 2, "Cancel"}, {QMessageBox::Abort, 3, "Abort"}, {QMessageBox::Retry, 4, "Retry"},
    {QMessageBox::Ignore, 5, "Ignore"},
};

constexpr int kResultCancel = 2;

// A box the program raised stays while the user has not read it, whatever
// happens to the window it opened over: when that window is deleted, the box
// is moved to the window in front that is left (the box is one of the
// window's children and would go with it, telling nobody).
void followOwner(TMessageDlg *dlg)
{
    QWidget *owner = dlg->parentWidget() ? dlg->parentWidget()->window() : nullptr;
    if (!owner)
        return;
    // The owner's children are still there when it says it goes.
    QObject::connect(owner, &QObject::destroyed, dlg, [dlg, owner] {
        QWidget *next = windowInFront(owner);
        if (!next)
            return; // it goes with its owner and answers as closed
        dlg->moveTo(next);
        followOwner(dlg);
    });
}

// The boxes the program raised by itself stay above the windows it shows by
// itself after them (the inbox, a notice's "공지 알람", an alert): of the
// windows that stay on top, the window manager puts the newest in front, and
// a box raised during the login would lie under what the start shows next.
// A window the user opens still comes in front.
class ProgramBoxesInFront : public QObject
{
public:
    static ProgramBoxesInFront &instance()
    {
        static auto *keeper = new ProgramBoxesInFront(QCoreApplication::instance());
        return *keeper;
    }
    void add(TMessageDlg *Box)
    {
        m_boxes.removeIf([](const QPointer<TMessageDlg> &b) { return b.isNull(); });
        m_boxes.append(Box);
        connect(Box, &QObject::destroyed, this, [this] { watch(); }, Qt::QueuedConnection);
        watch();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        const auto *w = static_cast<QWidget *>(watched);
        if (w->isWindow() && w->testAttribute(Qt::WA_ShowWithoutActivating) && !qobject_cast<const TMessageDlg *>(w))
            raiseLater();
        return false;
    }

private:
    using QObject::QObject;
    // The show event comes before the window is mapped: raised once the
    // window manager has been asked to map it, so that it stacks the boxes
    // after it.
    void raiseLater()
    {
        if (m_raisePending)
            return;
        m_raisePending = true;
        QTimer::singleShot(0, this, [this] {
            m_raisePending = false;
            for (const QPointer<TMessageDlg> &box : std::as_const(m_boxes))
                if (box && box->isVisible())
                    box->raise();
        });
    }
    // The application's windows are watched only while such a box is there.
    void watch()
    {
        m_boxes.removeIf([](const QPointer<TMessageDlg> &b) { return b.isNull(); });
        if (m_watching == !m_boxes.isEmpty())
            return;
        m_watching = !m_boxes.isEmpty();
        if (m_watching)
            qApp->installEventFilter(this);
        else
            qApp->removeEventFilter(this);
    }
    QList<QPointer<TMessageDlg>> m_boxes;
    bool m_watching = false;
    bool m_raisePending = false;
};

// A box the program raised by itself, in front of a user who may be typing
// elsewhere: shown on top without taking the keyboard (the window manager
// leaves the focus where it is) and without a loop of its own, so that the
// caller goes on. It stays the current box until it closes; its answer goes
// to Answered, and the box goes with it.
int showWithoutActivating(TMessageDlg *dlg, const QPointer<QDialog> &previous, std::function<void(int)> Answered)
{
    dlg->setAttribute(Qt::WA_ShowWithoutActivating);
    dlg->setWindowFlag(Qt::WindowStaysOnTopHint);
    dlg->setWindowModality(Qt::NonModal);
    // Closed or gone: the box before it is the current one again.
    dlg->setAnswer(
        [dlg, previous] {
            if (gMsgForm == dlg)
                gMsgForm = previous;
        },
        std::move(Answered));
    QObject::connect(dlg, &QDialog::finished, dlg, [dlg](int result) {
        dlg->deleteLater();
        dlg->answer(result);
    });
    followOwner(dlg);
    ProgramBoxesInFront::instance().add(dlg);
    dlg->show();
    return 0;
}

} // namespace

TMessageDlg::TMessageDlg(const QString &Msg, QMessageBox::Icon DlgType, QMessageBox::StandardButtons Buttons,
                         QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("MessageDlg"));
    auto *textRow = new QHBoxLayout;
    if (DlgType != QMessageBox::NoIcon) {
        auto *icon = new QLabel(this);
        const QStyle::StandardPixmap kind = DlgType == QMessageBox::Information ? QStyle::SP_MessageBoxInformation
                                            : DlgType == QMessageBox::Warning   ? QStyle::SP_MessageBoxWarning
                                            : DlgType == QMessageBox::Critical  ? QStyle::SP_MessageBoxCritical
                                                                                : QStyle::SP_MessageBoxQuestion;
        const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        icon->setPixmap(style()->standardIcon(kind, nullptr, this).pixmap(size, size));
        icon->setAlignment(Qt::AlignTop);
        textRow->addWidget(icon);
    }
    // Messages may carry texts from the server: never read them as markup.
    auto *text = new QLabel(Msg, this);
    text->setObjectName(QStringLiteral("Message"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setMinimumWidth(220);
    textRow->addWidget(text, 1);

    // Laid out by hand: a button box would reorder them by the desktop's habit.
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    int noResult = 0;
    for (const ButtonKind &k : kButtonKinds) {
        if (!Buttons.testFlag(k.button))
            continue;
        auto *b = new QPushButton(QString::fromLatin1(k.caption), this);
        const int result = k.result;
        connect(b, &QPushButton::clicked, this, [this, result] { done(result); });
        buttonRow->addWidget(b);
        m_buttons << b;
        if (k.button == QMessageBox::No)
            noResult = result;
    }
    buttonRow->addStretch(1);
    if (!m_buttons.isEmpty()) {
        m_buttons.first()->setDefault(true);
        m_buttons.first()->setFocus();
    }
    if (Buttons.testFlag(QMessageBox::Cancel))
        m_escapeResult = kResultCancel;
    else if (noResult)
        m_escapeResult = noResult;
    else if (Buttons.testFlag(QMessageBox::Ok))
        m_escapeResult = 1;

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(textRow);
    layout->addLayout(buttonRow);
}

TMessageDlg::~TMessageDlg()
{
    if (m_leave)
        std::exchange(m_leave, {})();
    if (!m_answer)
        return;
    // Not from inside the deletion of its owner, whose window and fields the
    // answer may use: once it is over.
    if (QCoreApplication::instance() && !QCoreApplication::closingDown())
        QTimer::singleShot(0, QCoreApplication::instance(),
                           [answer = std::exchange(m_answer, {})] { answer(kResultCancel); });
}

void TMessageDlg::answer(int result)
{
    if (m_leave)
        std::exchange(m_leave, {})();
    if (std::function<void(int)> answer = std::exchange(m_answer, {}))
        answer(result);
}

void TMessageDlg::setDefaultButton(int Index)
{
    if (Index < 0 || Index >= m_buttons.size())
        return;
    for (QPushButton *b : std::as_const(m_buttons))
        b->setDefault(false);
    m_buttons.at(Index)->setDefault(true);
    m_buttons.at(Index)->setFocus();
}

void TMessageDlg::startAutoClose(int ms)
{
    if (!m_autoClose) {
        m_autoClose = new QTimer(this);
        m_autoClose->setSingleShot(true);
        connect(m_autoClose, &QTimer::timeout, this, [this] { MyOnTimer(m_autoClose); });
    }
    m_autoClose->start(ms);
}

void TMessageDlg::moveTo(QWidget *Owner)
{
    setParent(Owner, windowFlags());
    // Shown again at once, the same native window would reach the window
    // manager as gone and back in one go: it may take it back without the
    // state Qt set for the new showing (erased as the old one went), under
    // the windows that stay on top, or not show it at all. A new native
    // window carries its state from the start.
    destroy();
    centreOnScreen();
    show();
}

void TMessageDlg::centreOnScreen()
{
    adjustSize();
    // On the screen of the window it belongs to, where the user is looking.
    if (QScreen *s = parentWidget() ? parentWidget()->window()->screen() : screen())
        move(s->availableGeometry().center() - rect().center());
}

void TMessageDlg::reject()
{
    done(kResultCancel);
}

void TMessageDlg::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (m_escapeResult)
            done(m_escapeResult);
        return;
    }
    QDialog::keyPressEvent(event);
}

void MyOnTimer(QTimer *Sender)
{
    if (!Sender)
        return;
    if (auto *dlg = qobject_cast<QDialog *>(Sender->parent()))
        dlg->done(kResultCancel);
    Sender->stop();
}

int func_MessageDlgEx(const QString &Caption, const QString &Msg, const QString &Kind, QMessageBox::Icon DlgType,
                      QMessageBox::StandardButtons Buttons, int HelpCtx, const QStringList &ButtonCaptions,
                      bool RaisedByProgram, std::function<void(int)> Answered, int DefaultButton)
{
    // A child of the window in front: the window manager keeps it above that
    // window, even one that stays on top; and above any other window of the
    // program that stays on top, which the box may lie under.
    QPointer<TMessageDlg> dlg = new TMessageDlg(Msg, DlgType, Buttons, windowInFront());
    proc_OpenAboveAll(dlg);
    const QPointer<QDialog> previous = gMsgForm;
    gMsgForm = dlg.data();
    dlg->setWindowTitle(Caption);
    dlg->setProperty("HelpContext", HelpCtx);
    for (int i = 0; i < dlg->buttons().size() && i < ButtonCaptions.size(); ++i)
        dlg->buttons().at(i)->setText(ButtonCaptions.at(i));
    dlg->setDefaultButton(DefaultButton);
    if (const int ms = func_MsgAutoCloseMs(Kind); ms > 0)
        dlg->startAutoClose(ms);
    dlg->centreOnScreen();
    if (RaisedByProgram)
        return showWithoutActivating(dlg, previous, std::move(Answered));
    // A close of the window under the box, made while a request waited, is
    // read in the box's loop: it closes once the box and its action are over.
    program_close::keepClosesMadeUnderBoxes();
    int result = 0;
    {
        const program_close::BoxLoop loop;
        result = dlg->exec();
    }
    // The dialog may have gone with the program's shutdown while it was shown.
    const int modalResult = dlg ? result : kResultCancel;
    delete dlg.data();
    gMsgForm = previous;
    return modalResult;
}

namespace {

class MessageDlgPresenter : public MsgPresenter
{
public:
    int show(const MsgRequest &request) override
    {
        const QMessageBox::StandardButtons buttons =
            request.buttons.size() >= 2 ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok;
        return func_MessageDlgEx(request.caption, request.text, request.kind, QMessageBox::NoIcon, buttons, 0,
                                 request.buttons, request.raisedByProgram, request.answered, request.defaultButton);
    }
};

} // namespace

void proc_InstallMessageDialog()
{
    static MessageDlgPresenter presenter;
    setMsgPresenter(&presenter);
}
