/*
 * Shows the login window with its two slide pictures, takes an ID and a password, and hands them
 * to proc_LoginFormSubmit with a mode letter. The constructor builds the widgets at fixed places;
 * FormShow then fills in the texts that depend on program and edition and starts the slide timer.
 * Saved values, pictures and slide names come in through setters, and the slide names must be set
 * before the window is shown because FormShow compares them. Enter in either field leads to the
 * same submit method as the button, which lets only one login run at a time. All ways of
 * cancelling meet in reject().
 */
#include "login/LoginU.h"

#include <QKeyEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScreen>

#include "foundation/ufunc.h"
#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "main/MainHosting.h"
#include "main/MainLogin.h"
#include "widgets/AccessName.h"
#include "widgets/ButtonBusy.h"
#include "widgets/PopupForm.h"

TfrmLogin *frmLogin = nullptr;

namespace {

// A slide drawn in code, used while the edition supplies no picture of its own.
QPixmap builtInSlide(const QColor &top, const QColor &bottom, const QString &caption)
{
    // The same size as the slide label, so the drawn picture is shown without stretching.
    QPixmap pm(286, 566);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, pm.height());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(pm.rect(), g);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPointSize(20);
    f.setBold(true);
    p.setFont(f);
    p.drawText(pm.rect(), Qt::AlignCenter, caption);
    return pm;
}

} // namespace

// Returns three lines, which FormShow puts by position into cxLabel9, cxLabel2 and cxLabel3.
QStringList func_LoginFooterTexts(int edition)
{
    Q_UNUSED(edition);
    // Only this edition is built; its company details.
    return {QStringLiteral("QORVORT"), QStringLiteral("배달 주문·배차 플랫폼"),
            QStringLiteral("저작권 ⓒ QORVORT. 모든 권리 보유.")};
}

QString TfrmLogin::idHint()
{
    return QStringLiteral("아이디");
}

QString TfrmLogin::pwHint()
{
    return QStringLiteral("비밀번호");
}

QColor TfrmLogin::hintColor()
{
    return QColor(149, 149, 149);
}

QColor TfrmLogin::textColor()
{
    return QColor(0, 0, 0);
}

TfrmLogin::TfrmLogin(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("로그인"));
    // Without a frame there is no title bar, so the window brings its own "X" button and is
    // dragged by its pictures.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(745, 566);

    // Created first on purpose: siblings made later are stacked above it, so the full-size
    // background does not cover the fields.
    cxImage1 = new QLabel(this);
    cxImage1->setObjectName(QStringLiteral("cxImage1"));
    cxImage1->setGeometry(0, 0, 745, 566);
    cxImage1->setScaledContents(true);
    QPixmap bg(745, 566);
    bg.fill(QColor(40, 52, 74));
    cxImage1->setPixmap(bg);
    proc_MarkDecorative(cxImage1);

    dxImageSlider1 = new QLabel(this);
    dxImageSlider1->setObjectName(QStringLiteral("dxImageSlider1"));
    dxImageSlider1->setGeometry(0, 0, 286, 566);
    dxImageSlider1->setScaledContents(true);
    proc_MarkDecorative(dxImageSlider1);
    // These two entries fix the number of slides. setSlide can replace either picture but cannot
    // add a third.
    cxImageCollection1 << builtInSlide(QColor(34, 111, 190), QColor(18, 48, 94), QStringLiteral("QORVORT"))
                       << builtInSlide(QColor(230, 120, 40), QColor(120, 50, 20), QStringLiteral("QORVORT"));
    showSlide(0);

    // The left edge of the form. The slide ends at 286 and the fields, 320 wide, reach from 350 to
    // 670 in a window of 745.
    const int x = 350;
    auto *title = new QLabel(QStringLiteral("로그인"), this);
    title->setGeometry(x, 110, 320, 40);
    title->setStyleSheet(QStringLiteral("color: rgb(29, 63, 122); font-size: 22px; font-weight: bold;"));

    CTE_ID = new QLineEdit(this);
    CTE_ID->setObjectName(QStringLiteral("CTE_ID"));
    CTE_ID->setGeometry(x, 180, 320, 40);
    // The limit also applies to text set by code, so a longer saved ID is cut to 20 characters.
    CTE_ID->setMaxLength(20);
    CTE_ID->setInputMethodHints(Qt::ImhPreferLatin | Qt::ImhNoPredictiveText);
    proc_SetHint(CTE_ID, idHint());

    CTE_PW = new QLineEdit(this);
    CTE_PW->setObjectName(QStringLiteral("CTE_PW"));
    CTE_PW->setGeometry(x, 230, 320, 40);
    CTE_PW->setMaxLength(50);
    CTE_PW->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhPreferLatin | Qt::ImhNoPredictiveText);
    CTE_PW->setEchoMode(QLineEdit::Password);
    proc_SetHint(CTE_PW, pwHint());
    // A masked password shows "*" for each character.
    CTE_PW->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    // Typed text in black, the hint of an empty field in grey.
    for (QLineEdit *edit : {CTE_ID, CTE_PW}) {
        QPalette pal = edit->palette();
        pal.setColor(QPalette::Text, textColor());
        pal.setColor(QPalette::PlaceholderText, hintColor());
        edit->setPalette(pal);
    }

    CCB_SAVE_ID = new QCheckBox(QStringLiteral("아이디 저장"), this);
    CCB_SAVE_ID->setObjectName(QStringLiteral("CCB_SAVE_ID"));
    CCB_SAVE_ID->setGeometry(x, 280, 150, 24);
    CCB_SAVE_PW = new QCheckBox(QStringLiteral("비밀번호 저장"), this);
    CCB_SAVE_PW->setObjectName(QStringLiteral("CCB_SAVE_PW"));
    CCB_SAVE_PW->setGeometry(x + 160, 280, 160, 24);

    AdvGlassButton2 = new QPushButton(QStringLiteral("로그인"), this);
    AdvGlassButton2->setObjectName(QStringLiteral("AdvGlassButton2"));
    AdvGlassButton2->setGeometry(x, 320, 320, 48);
    AdvGlassButton2->setAutoDefault(false);
    AdvGlassButton1 = new QPushButton(QStringLiteral("X"), this);
    AdvGlassButton1->setObjectName(QStringLiteral("AdvGlassButton1"));
    AdvGlassButton1->setGeometry(745 - 44, 8, 36, 30);
    AdvGlassButton1->setAutoDefault(false);
    proc_SetAccessName(AdvGlassButton1, QStringLiteral("닫기"));

    cxGroupBox1 = new QGroupBox(this);
    cxGroupBox1->setObjectName(QStringLiteral("cxGroupBox1"));
    cxGroupBox1->setGeometry(x, 380, 320, 40);
    cxRadioButton1 = new QRadioButton(QStringLiteral("상용"), cxGroupBox1);
    cxRadioButton1->setObjectName(QStringLiteral("cxRadioButton1"));
    cxRadioButton1->setGeometry(10, 8, 120, 24);
    // Checked from the start, so the mode is "R" until the user picks the other button.
    cxRadioButton1->setChecked(true);
    cxRadioButton2 = new QRadioButton(QStringLiteral("테스트"), cxGroupBox1);
    cxRadioButton2->setObjectName(QStringLiteral("cxRadioButton2"));
    cxRadioButton2->setGeometry(150, 8, 120, 24);
    // Hidden until FormShow, which shows the group only for the test program code.
    cxGroupBox1->setVisible(false);

    btnMainTopRemote = new QPushButton(QStringLiteral("원격"), this);
    btnMainTopRemote->setObjectName(QStringLiteral("btnMainTopRemote"));
    // Starts at 635 and ends at 695, which leaves a gap of 6 before the "X" button at 701.
    btnMainTopRemote->setGeometry(745 - 110, 8, 60, 30);
    btnMainTopRemote->setAutoDefault(false);

    lbBuildVer = new QLabel(this);
    lbBuildVer->setObjectName(QStringLiteral("lbBuildVer"));
    lbBuildVer->setGeometry(x, 440, 320, 20);
    cxLabel9 = new QLabel(this);
    cxLabel9->setObjectName(QStringLiteral("cxLabel9"));
    cxLabel9->setGeometry(x, 480, 380, 20);
    cxLabel2 = new QLabel(this);
    cxLabel2->setObjectName(QStringLiteral("cxLabel2"));
    cxLabel2->setGeometry(x, 502, 380, 20);
    cxLabel3 = new QLabel(this);
    cxLabel3->setObjectName(QStringLiteral("cxLabel3"));
    cxLabel3->setGeometry(x, 524, 380, 20);
    setFooterStyle(QStringLiteral("color: white;"));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Only the interval is set here. FormShow starts the timer, and a login attempt or a cancel
    // stops it.
    Timer1->setInterval(1500);

    connect(AdvGlassButton2, &QPushButton::clicked, this, &TfrmLogin::cxButton26Click);
    connect(AdvGlassButton1, &QPushButton::clicked, this, &TfrmLogin::cxButton1Click);
    connect(btnMainTopRemote, &QPushButton::clicked, this, &TfrmLogin::btnMainTopRemoteClick);
    connect(Timer1, &QTimer::timeout, this, &TfrmLogin::Timer1Timer);

    // The fields' key presses pass through eventFilter first, where Enter is taken out.
    for (QObject *o : {static_cast<QObject *>(CTE_ID), static_cast<QObject *>(CTE_PW)})
        o->installEventFilter(this);
    // The window has no caption: the user drags it by its pictures.
    proc_DragWindowBy(cxImage1);
    proc_DragWindowBy(dxImageSlider1);
}

void TfrmLogin::setFooterStyle(const QString &styleSheet)
{
    // Besides the version and footer labels this colours the two check boxes, so their captions
    // change along with the footer.
    for (QWidget *w : {static_cast<QWidget *>(lbBuildVer), static_cast<QWidget *>(cxLabel9),
                       static_cast<QWidget *>(cxLabel2), static_cast<QWidget *>(cxLabel3),
                       static_cast<QWidget *>(CCB_SAVE_ID), static_cast<QWidget *>(CCB_SAVE_PW)})
        w->setStyleSheet(styleSheet);
}

void TfrmLogin::setSavedId(const QString &id)
{
    // A blank saved ID leaves the field empty: its hint shows.
    CTE_ID->setText(id.trimmed().isEmpty() ? QString() : id);
}

void TfrmLogin::setSavedPassword(const QString &pw)
{
    // Blanks alone count as no password. Any other text goes in untrimmed, since blanks at its
    // ends may belong to the password.
    CTE_PW->setText(pw.trimmed().isEmpty() ? QString() : pw);
}

void TfrmLogin::setBackground(const QPixmap &picture)
{
    // A null picture is ignored, so the plain fill from the constructor stays when there is none
    // to show.
    if (!picture.isNull())
        cxImage1->setPixmap(picture);
}

void TfrmLogin::setSlide(int index, const QPixmap &picture)
{
    // An index outside the list or a null picture changes nothing, so the built-in slide stays.
    if (index < 0 || index >= cxImageCollection1.size() || picture.isNull())
        return;
    cxImageCollection1[index] = picture;
    // The label has its own copy of the picture, so replacing the one on show in the list needs a
    // repaint through showSlide.
    if (index == m_currentSlide)
        showSlide(index);
}

void TfrmLogin::setSlideNames(const QString &first, const QString &second)
{
    m_slideName1 = first;
    m_slideName2 = second;
}

void TfrmLogin::showSlide(int index)
{
    m_currentSlide = index;
    // value() gives a null pixmap for an index outside the list, which leaves the label empty and
    // does not fail.
    dxImageSlider1->setPixmap(cxImageCollection1.value(index));
}

void TfrmLogin::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored. Skipping them keeps the window from jumping back to the centre; a show() from the
    // program runs FormShow each time.
    if (!event->spontaneous())
        FormShow();
}

// Brings the window up to date at each show: the test choice, the version, the footer, the slide
// timer and the position.
void TfrmLogin::FormShow()
{
    cxGroupBox1->setVisible(gsProgramCode == QLatin1String(kTestProgramCode));
    lbBuildVer->setText(QStringLiteral("Build Ver : ") + gsVersionText);
    const QStringList footer = func_LoginFooterTexts(giEdition);
    cxLabel9->setText(footer.value(0));
    cxLabel2->setText(footer.value(1));
    cxLabel3->setText(footer.value(2));
    // These two editions get grey texts in place of the constructor's white.
    if (giEdition == 12 || giEdition == 13)
        setFooterStyle(QStringLiteral("color: rgb(103, 104, 106);"));
    // Two equal slide pictures would only flicker: the slide show stays still.
    const bool sameSlides = !m_slideName1.isEmpty() && !m_slideName2.isEmpty() && m_slideName1 == m_slideName2;
    // The slides count as equal only if both names are set and match. With one or both names empty
    // the timer runs.
    if (!sameSlides)
        Timer1->start();
    // Moves the window's middle onto the middle of the usable screen area. On an area of 1920 by
    // 1040 at 0,0 the centres are 959,519 and 372,282, so the window goes to 587,237.
    if (QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
}

void TfrmLogin::Timer1Timer()
{
    if (cxImageCollection1.isEmpty())
        return;
    // Draws 0 to 99 and takes the remainder, so with two slides 37 shows slide 1 and 40 slide 0.
    // The draw may give the slide already on show, which then simply stays for another interval.
    const int r = static_cast<int>(QRandomGenerator::global()->bounded(100));
    showSlide(r % cxImageCollection1.size());
}

// Enter in the ID field logs in at once if a password is there, for instance a saved one;
// otherwise it moves on to the password field.
void TfrmLogin::CTE_IDKeyPress()
{
    if (!CTE_PW->text().trimmed().isEmpty())
        cxButton26Click();
    else
        CTE_PW->setFocus();
}

void TfrmLogin::CTE_PWKeyPress()
{
    cxButton26Click();
}

// Turns Enter in the two fields into their handlers and returns true, so the field and the dialog
// do not see that key press. Other keys reach the fields unchanged.
bool TfrmLogin::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *ke = static_cast<QKeyEvent *>(event);
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            if (watched == CTE_ID) {
                CTE_IDKeyPress();
                return true;
            }
            if (watched == CTE_PW) {
                CTE_PWKeyPress();
                return true;
            }
        }
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmLogin::keyPressEvent(QKeyEvent *event)
{
    // Enter belongs to the edits, never to a default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(event);
}

// The one place a login starts from, by the button or by Enter in a field. It checks that a
// password was typed, works out the mode and passes both texts on as typed, without trimming.
void TfrmLogin::cxButton26Click()
{
    // Return in a field, read while this login waits for its reply, is part
    // of this press: one login at a time.
    static bool submitting = false;
    if (submitting)
        return;
    // Resets the flag on every way out, the early return for a blank password included. Without it
    // a single failed try would block all later ones.
    const QScopedValueRollback<bool> busy(submitting, true);
    holdControlOff(AdvGlassButton2);
    // Frees the button again however the method ends. It is destroyed before the rollback above,
    // so the button is released first and the flag cleared after it.
    const auto enableAgain = qScopeGuard([this] { releaseControlOff(AdvGlassButton2); });
    const QString pw = CTE_PW->text();
    if (pw.trimmed().isEmpty()) {
        func_ShowMsg(QStringLiteral("비밀번호를 입력하세요."), QStringLiteral("I"));
        return;
    }
    // Comes after the password check, so a blank password leaves the slide show running.
    Timer1->stop();
    const QString id = CTE_ID->text();
    // "R" goes out for every normal program. Only the test program code lets the radio buttons
    // decide, and there the second one gives "T".
    QString mode = QStringLiteral("R");
    if (gsProgramCode == QLatin1String(kTestProgramCode))
        mode = cxRadioButton1->isChecked() ? QStringLiteral("R") : QStringLiteral("T");
    proc_LoginFormSubmit(id, pw, mode);
}

void TfrmLogin::cxButton1Click()
{
    reject();
}

// Does the clean-up for each way of cancelling. The "X" button calls it, and QDialog itself calls
// it for Escape or when the visible window is closed, so anything that must happen on cancel
// belongs here and not in cxButton1Click.
void TfrmLogin::reject()
{
    Timer1->stop();
    // Set before proc_LoginFormCancel and before the dialog closes, so code run by either already
    // finds the new value.
    Tag = 99;
    proc_LoginFormCancel();
    QDialog::reject();
}

void TfrmLogin::btnMainTopRemoteClick()
{
    proc_RunRemoteSupport();
}
