/*
 * Registers a mobile number in two requests. The first sends the number and keeps the key the
 * service returns in FS_AUTH_NUM; the second sends that key back with the typed code and the same
 * number. FSAuthPhone carries the number between them, so editing the phone field after the
 * request does not change what gets registered. The countdown of the base class bounds the time
 * between the two, and its expiry clears FSAuthPhone.
 */
#include "login/AuthPhoneU.h"

#include <QHBoxLayout>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "foundation/ufunc.h"
#include "foundation/ugnl_func.h"
#include "foundation/ugnl.h"
#include "widgets/AccessName.h"
#include "widgets/ButtonBusy.h"

TFRM_AUTH_PHONE *FRM_AUTH_PHONE = nullptr;

QString TFRM_AUTH_PHONE::phoneHint()
{
    return QStringLiteral("휴대전화번호를 입력하세요");
}

TFRM_AUTH_PHONE::TFRM_AUTH_PHONE(QWidget *parent)
    : TAuthCodeDialog(QStringLiteral("인증용 휴대전화번호 등록"), 336, parent)
{
    setObjectName(QStringLiteral("FRM_AUTH_PHONE"));
    CTE_AUTH_PHONE = new QLineEdit(cxGroupBox3);
    CTE_AUTH_PHONE->setObjectName(QStringLiteral("CTE_AUTH_PHONE"));
    // Room for 11 digits and two separators; the request checks the digits alone.
    CTE_AUTH_PHONE->setMaxLength(13);
    CTE_AUTH_NUM->setMaxLength(5);
    auto *row1 = new QHBoxLayout;
    row1->addWidget(CTE_AUTH_PHONE, 1);
    row1->addWidget(CBTN_REQ_AUTH_NUM);
    auto *row2 = new QHBoxLayout;
    row2->addWidget(CTE_AUTH_NUM, 1);
    row2->addWidget(CLB_AUTH_TIME);
    m_inputs->addLayout(row1);
    m_inputs->addLayout(row2);
    proc_SetHint(CTE_AUTH_PHONE, phoneHint());
    proc_SetHint(CTE_AUTH_NUM, authNumHint());

    cxLabel2 = addInstruction(QStringLiteral("1. 인증용으로 사용할 휴대전화번호를 입력합니다."));
    cxLabel3 = addInstruction(QStringLiteral("2.‘인증번호 요청’버튼을 누르면 인증번호가 전송됩니다."));
    cxLabel4 = addInstruction(QStringLiteral("3. 문자로 전송받은 인증번호를 인증번호 입력란에 입력합니다."));
    cxLabel5 = addInstruction(QStringLiteral("4.‘등록’버튼을 눌러 인증용 휴대전화번호를 등록합니다."));

    CBTN_CANCLE = addCancelButton("CBTN_CANCLE");

    connect(CBTN_REQ_AUTH_NUM, &QPushButton::clicked, this, &TFRM_AUTH_PHONE::proc_Req_Auth_Phone);
    connect(CBTN_REG, &QPushButton::clicked, this, &TFRM_AUTH_PHONE::proc_Reg_Auth_Phone);
    connect(CBTN_CANCLE, &QPushButton::clicked, this, &TFRM_AUTH_PHONE::CBTN_CANCLEClick);
}

// The dialog object can be shown again, so key, number, edits and countdown of the previous
// showing are all dropped here.
void TFRM_AUTH_PHONE::FormShow()
{
    FS_AUTH_NUM.clear();
    FSAuthPhone.clear();
    CTE_AUTH_PHONE->clear();
    CTE_AUTH_NUM->clear();
    resetCountdown();
    CBTN_REQ_AUTH_NUM->setFocus();
}

void TFRM_AUTH_PHONE::proc_Req_Auth_Phone()
{
    // One press, one request: the button stays off until this one is done.
    holdControlOff(CBTN_REQ_AUTH_NUM);
    // Releases the button on every way out, the early returns included.
    const auto enableAgain = qScopeGuard([this] { releaseControlOff(CBTN_REQ_AUTH_NUM); });
    // While a code is running no second one is requested, so FS_AUTH_NUM and FSAuthPhone keep
    // belonging to the code the user is waiting for.
    if (codePending()) {
        func_ShowMsg(QStringLiteral("인증번호요청 상태입니다."), QStringLiteral("I"));
        return;
    }
    FSAuthPhone = func_OnlyDigits(CTE_AUTH_PHONE->text());
    if (FSAuthPhone.size() < 10 || FSAuthPhone.size() > 11) {
        func_ShowMsg(QStringLiteral("휴대전화번호를 정확히 입력하세요"), QStringLiteral("I"));
        CTE_AUTH_PHONE->setFocus();
        return;
    }
    const QString val = func_JoinVal({func_UserKind(), gUserInfo.USER_CODE, gUserInfo.ID,
                                      QStringLiteral("1"), FSAuthPhone});
    TLoginReply reply;
    if (!func_AuthSend(QStringLiteral("LN00_03_V01"), val, QStringLiteral("proc_Req_Auth_Phone:"), reply))
        return;
    // Reached only after the service accepted the request; a failed one leaves the countdown at
    // zero and the user can press again.
    startCountdown();
    CTE_AUTH_NUM->setFocus();
    FS_AUTH_NUM = func_RowText(reply.row0, QStringLiteral("C_0"));
}

void TFRM_AUTH_PHONE::proc_Reg_Auth_Phone()
{
    // One press, one request: the button stays off until this one is done.
    holdControlOff(CBTN_REG);
    const auto enableAgain = qScopeGuard([this] { releaseControlOff(CBTN_REG); });
    if (FSAuthPhone.isEmpty()) {
        func_ShowMsg(QStringLiteral("인증요청을 해야합니다."), QStringLiteral("I"));
        return;
    }
    // A filled FSAuthPhone is not enough: it is set before the number is checked and sent, so the
    // countdown must also show that a code is running.
    if (!codePending()) {
        func_ShowMsg(QStringLiteral("인증확인 시간이 초과하였습니다."), QStringLiteral("I"));
        return;
    }
    const QString code = func_OnlyDigits(CTE_AUTH_NUM->text());
    // With the edit limited to 5 characters, this lets 4 or 5 digits through.
    if (code.size() <= 3) {
        func_ShowMsg(QStringLiteral("인증번호를 정확히 입력하세요"), QStringLiteral("I"));
        CTE_AUTH_NUM->setFocus();
        return;
    }
    // The key leads the fields so that the service can match the code to its request. After a
    // refusal the countdown runs on, and another code can be tried until it ends.
    const QString val = func_JoinVal({FS_AUTH_NUM, code, func_UserKind(),
                                      gUserInfo.USER_CODE, gUserInfo.ID, FSAuthPhone});
    TLoginReply reply;
    if (!func_AuthSend(QStringLiteral("LN00_04_V01"), val, QStringLiteral("proc_Req_Auth_Phone:"), reply))
        return;
    // The timer would otherwise go on ticking behind the closed dialog and bring up the expiry
    // message. The label keeps its last time until FormShow resets it.
    TMR_AUTH_TIME_NUM->stop();
    gUserInfo.AUTH_TEL = FSAuthPhone;
    accept();
}

// With the number gone, proc_Reg_Auth_Phone refuses until a new request is made.
void TFRM_AUTH_PHONE::onCountdownExpired()
{
    FSAuthPhone.clear();
}

void TFRM_AUTH_PHONE::CBTN_CANCLEClick()
{
    // Stopped for the same reason as after a registration: no expiry message may follow a
    // cancelled dialog.
    TMR_AUTH_TIME_NUM->stop();
    reject();
}
