#pragma once
// What the phone-authentication and PC-registration dialogs share: a code the
// service sends to a mobile phone, valid for three minutes, a countdown label,
// edits with a grey hint, and the way a request's failure is reported.
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "main/MainLogin.h"

class TAuthCodeDialog : public QDialog
{
    Q_OBJECT
public:
    QGroupBox *cxGroupBox37 = nullptr; // title
    QGroupBox *cxGroupBox3 = nullptr;  // inputs ("메세지")
    QGroupBox *cxGroupBox1 = nullptr;  // instructions
    QGroupBox *cxGroupBox4 = nullptr;  // buttons
    QLineEdit *CTE_AUTH_NUM = nullptr;
    QLabel *CLB_AUTH_TIME = nullptr;
    QPushButton *CBTN_REQ_AUTH_NUM = nullptr;
    QPushButton *CBTN_REG = nullptr;
    QTimer *TMR_AUTH_TIME_NUM = nullptr;
    int TimerTag = 0; // remaining seconds of the pending code

    // "mm:ss" of a number of seconds.
    static QString func_AuthTimeText(int seconds);
    static QString authNumHint();
    // Seconds a code stays valid.
    static constexpr int kAuthSeconds = 180;

protected:
    TAuthCodeDialog(const QString &caption, int height, QWidget *parent);

    // A line of the instructions, added below the ones before.
    QLabel *addInstruction(const QString &text);
    // The "취소" button at the end of the button row.
    QPushButton *addCancelButton(const char *objectName);

    // Starts the three-minute countdown.
    void startCountdown();
    bool codePending() const;
    void resetCountdown();
    virtual void onCountdownExpired() {}

    // Sends one request over the shared connection and reports an empty reply
    // or a failure code to the user; true when the service answered "1".
    bool func_AuthSend(const QString &reqNum, const QString &val, const QString &exceptionText, TLoginReply &reply);

    // Prepares the dialog each time the program shows it.
    virtual void FormShow() = 0;
    void showEvent(QShowEvent *event) override;

    QHBoxLayout *m_buttons = nullptr;
    QVBoxLayout *m_inputs = nullptr;
    QVBoxLayout *m_instructions = nullptr;

private:
    void TMR_AUTH_TIME_NUMTimer();
};
