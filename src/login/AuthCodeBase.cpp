/*
 * Builds the frame the code-entry dialogs share and runs the life of one code: sending a request,
 * counting down, expiring. A derived dialog places the shared edit, label and button in its own
 * rows, calls func_AuthSend, and on success startCountdown. From then on the timer redraws
 * CLB_AUTH_TIME every second, and that label's text is the state codePending reads. showEvent
 * calls the derived FormShow, which is the place to bring the countdown back to zero.
 */
#include "login/AuthCodeBase.h"

#include <QShowEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <exception>

#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "widgets/PopupForm.h"

// Both parts are padded to two digits, so 180 gives "03:00" and 75 gives "01:15". codePending
// compares against this exact text for 0.
QString TAuthCodeDialog::func_AuthTimeText(int seconds)
{
    return QStringLiteral("%1:%2")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString TAuthCodeDialog::authNumHint()
{
    return QStringLiteral("인증번호를 입력하세요");
}

TAuthCodeDialog::TAuthCodeDialog(const QString &caption, int height, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(630, height);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    cxGroupBox37 = new QGroupBox(this);
    cxGroupBox37->setObjectName(QStringLiteral("cxGroupBox37"));
    cxGroupBox37->setStyleSheet(QStringLiteral("QGroupBox { background: rgb(40, 58, 87); border: none; }"));
    auto *titleLayout = new QHBoxLayout(cxGroupBox37);
    auto *title = new QLabel(caption, cxGroupBox37);
    title->setStyleSheet(QStringLiteral("color: white; font-size: 16px; font-weight: bold;"));
    titleLayout->addWidget(title);
    root->addWidget(cxGroupBox37);

    cxGroupBox3 = new QGroupBox(QStringLiteral("메세지"), this);
    cxGroupBox3->setObjectName(QStringLiteral("cxGroupBox3"));
    m_inputs = new QVBoxLayout(cxGroupBox3);
    root->addWidget(cxGroupBox3);

    // These three get a parent but no place in a layout here; the derived constructor has to add
    // them through m_inputs.
    CTE_AUTH_NUM = new QLineEdit(cxGroupBox3);
    CTE_AUTH_NUM->setObjectName(QStringLiteral("CTE_AUTH_NUM"));
    CLB_AUTH_TIME = new QLabel(func_AuthTimeText(0), cxGroupBox3);
    CLB_AUTH_TIME->setObjectName(QStringLiteral("CLB_AUTH_TIME"));
    CBTN_REQ_AUTH_NUM = new QPushButton(QStringLiteral("인증번호 요청"), cxGroupBox3);
    CBTN_REQ_AUTH_NUM->setObjectName(QStringLiteral("CBTN_REQ_AUTH_NUM"));
    // In a QDialog a push button is auto-default unless told otherwise, and Enter in an edit would
    // then press it and send a request.
    CBTN_REQ_AUTH_NUM->setAutoDefault(false);

    cxGroupBox1 = new QGroupBox(this);
    cxGroupBox1->setObjectName(QStringLiteral("cxGroupBox1"));
    m_instructions = new QVBoxLayout(cxGroupBox1);
    root->addWidget(cxGroupBox1);

    cxGroupBox4 = new QGroupBox(this);
    cxGroupBox4->setObjectName(QStringLiteral("cxGroupBox4"));
    m_buttons = new QHBoxLayout(cxGroupBox4);
    m_buttons->addStretch();
    CBTN_REG = new QPushButton(QStringLiteral("등록"), cxGroupBox4);
    CBTN_REG->setObjectName(QStringLiteral("CBTN_REG"));
    CBTN_REG->setAutoDefault(false);
    m_buttons->addWidget(CBTN_REG);
    root->addWidget(cxGroupBox4);

    // One timer serves the whole life of the dialog; it is created stopped and ticks only between
    // startCountdown and a stop.
    TMR_AUTH_TIME_NUM = new QTimer(this);
    TMR_AUTH_TIME_NUM->setObjectName(QStringLiteral("TMR_AUTH_TIME_NUM"));
    TMR_AUTH_TIME_NUM->setInterval(1000);
    connect(TMR_AUTH_TIME_NUM, &QTimer::timeout, this, &TAuthCodeDialog::TMR_AUTH_TIME_NUMTimer);

    // No caption bar: the dialog is dragged by its group areas.
    for (QWidget *w : {static_cast<QWidget *>(cxGroupBox37), static_cast<QWidget *>(cxGroupBox3),
                       static_cast<QWidget *>(cxGroupBox4)})
        proc_DragWindowBy(w);
}

QLabel *TAuthCodeDialog::addInstruction(const QString &text)
{
    auto *label = new QLabel(text, cxGroupBox1);
    m_instructions->addWidget(label);
    return label;
}

// Appended after CBTN_REG, which the constructor has already put in the row. The click is not
// connected here; the caller does that with the returned button.
QPushButton *TAuthCodeDialog::addCancelButton(const char *objectName)
{
    auto *b = new QPushButton(QStringLiteral("취소"), cxGroupBox4);
    b->setObjectName(QString::fromLatin1(objectName));
    b->setAutoDefault(false);
    m_buttons->addWidget(b);
    return b;
}

void TAuthCodeDialog::startCountdown()
{
    TimerTag = kAuthSeconds;
    TMR_AUTH_TIME_NUM->start();
    // Set at once rather than at the first tick, so codePending is true as soon as this returns.
    CLB_AUTH_TIME->setText(func_AuthTimeText(TimerTag));
}

// Reads the label, not the timer: stopping the timer alone leaves the code pending, and only
// resetCountdown or the last tick ends it.
bool TAuthCodeDialog::codePending() const
{
    return CLB_AUTH_TIME->text() != func_AuthTimeText(0);
}

// Ends the countdown quietly, without onCountdownExpired and without a message.
void TAuthCodeDialog::resetCountdown()
{
    TMR_AUTH_TIME_NUM->stop();
    TimerTag = 0;
    CLB_AUTH_TIME->setText(func_AuthTimeText(0));
}

void TAuthCodeDialog::TMR_AUTH_TIME_NUMTimer()
{
    TimerTag = qMax(0, TimerTag - 1);
    CLB_AUTH_TIME->setText(func_AuthTimeText(TimerTag));
    if (TimerTag > 0)
        return;
    TMR_AUTH_TIME_NUM->stop();
    // The hook runs before the message, so the derived dialog has already dropped its request when
    // the user is told to ask again.
    onCountdownExpired();
    func_ShowMsg(QStringLiteral("인증번호 요청을 다시하세요"), QStringLiteral("I"));
}

bool TAuthCodeDialog::func_AuthSend(const QString &reqNum, const QString &val, const QString &exceptionText,
                                    TLoginReply &reply)
{
    try {
        TServerReply json;
        func_SendRecv(gTcpClient, reqNum, QStringLiteral("SLG1"), val, QString(), QString(), 30000, json);
        if (!json.valid) {
            proc_WriteLog(reqNum + QStringLiteral(" ERR[NO RESULT]"));
            func_ShowMsg(gLanText[43], QStringLiteral("I"));
            return false;
        }
        // The reply is filled before its code is tested, so after a failure code the caller's
        // reply holds the service's answer; after an empty result it is untouched.
        reply = func_ReadLoginReply(json);
        if (reply.code != QLatin1String("1")) {
            func_ShowMsg(gLanText[0] + QStringLiteral("\r\n") + reply.msg, QStringLiteral("I"));
            proc_WriteLog(reqNum + QStringLiteral(" is Fail ") + reply.code + QStringLiteral(":") + reply.msg);
            return false;
        }
        return true;
    } catch (const std::exception &e) {
        // An exception goes to the log only, under the caller's prefix, and counts as a failed
        // request.
        proc_WriteLog(exceptionText + QString::fromUtf8(e.what()));
        return false;
    }
}

void TAuthCodeDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, such as restoring a minimized window;
    // running FormShow then would wipe a code being typed.
    if (!event->spontaneous())
        FormShow();
}
