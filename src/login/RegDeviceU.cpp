/*
 * Registers the PC with two server requests: proc_Req_Auth_Num asks for a code and keeps the key
 * from the reply in GS_AUTH_NUM, and proc_Reg_Device sends that key back with the typed code, the
 * user's details and an alias. The code field, the countdown and both request buttons come from
 * TAuthCodeDialog; the countdown starts only when the code request succeeded. FormShow clears the
 * key and the code field, so nothing of an earlier showing is carried over. The dialog is accepted
 * only after the second request succeeded.
 */
#include "login/RegDeviceU.h"

#include <QHBoxLayout>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "foundation/ufunc.h"
#include "foundation/ugnl_func.h"
#include "foundation/ugnl.h"
#include "widgets/AccessName.h"
#include "widgets/ButtonBusy.h"

TFRM_REG_DEVICE *FRM_REG_DEVICE = nullptr;

QString TFRM_REG_DEVICE::aliasHint()
{
    return QStringLiteral("(선택사항)별명을 입력하세요");
}

// In code page 949 the prefix takes 9 bytes (three Hangul at two each, then "PC_"), so 9 + 50 = 59
// and a 50-byte name just fits.
QString TFRM_REG_DEVICE::func_DefaultAlias()
{
    // Built in the system code page: the 50-byte name keeps it within 59 bytes.
    return cp949::cutToBytes(QStringLiteral("관리자PC_") + gUserInfo.NM.str(), 59);
}

TFRM_REG_DEVICE::TFRM_REG_DEVICE(QWidget *parent)
    : TAuthCodeDialog(QStringLiteral("접속가능 PC등록"), 391, parent)
{
    setObjectName(QStringLiteral("FRM_REG_DEVICE"));
    CTE_ALIAS_NAME = new QLineEdit(cxGroupBox3);
    CTE_ALIAS_NAME->setObjectName(QStringLiteral("CTE_ALIAS_NAME"));
    // Counts characters, not bytes; setText obeys it too, so after the 6-character prefix at most
    // 27 characters of the name stay in the field.
    CTE_ALIAS_NAME->setMaxLength(33);
    CTE_AUTH_NUM->setMaxLength(13);
    auto *row1 = new QHBoxLayout;
    row1->addWidget(CTE_AUTH_NUM, 1);
    row1->addWidget(CLB_AUTH_TIME);
    row1->addWidget(CBTN_REQ_AUTH_NUM);
    m_inputs->addLayout(row1);
    m_inputs->addWidget(CTE_ALIAS_NAME);
    proc_SetHint(CTE_ALIAS_NAME, aliasHint());
    proc_SetHint(CTE_AUTH_NUM, authNumHint());

    cxLabel2 = addInstruction(QStringLiteral("1.‘인증번호 요청’버튼을 누르면 인증용 휴대전화번호로 "));
    cxLabel3 = addInstruction(QStringLiteral("    인증번호가 전송됩니다."));
    cxLabel4 = addInstruction(QStringLiteral("2. 문자로 전송받은 인증번호를 인증번호 입력란에 입력합니다."));
    cxLabel5 = addInstruction(QStringLiteral("3. 나중에 구별할 수 있도록 별명을 입력합니다(선택사항)."));
    cxLabel7 = addInstruction(QStringLiteral("4.‘등록’버튼을 눌러 접속가능한 PC로 등록합니다."));

    CBTN_CANCEL = addCancelButton("CBTN_CANCEL");

    connect(CBTN_REQ_AUTH_NUM, &QPushButton::clicked, this, &TFRM_REG_DEVICE::proc_Req_Auth_Num);
    connect(CBTN_REG, &QPushButton::clicked, this, &TFRM_REG_DEVICE::proc_Reg_Device);
    connect(CBTN_CANCEL, &QPushButton::clicked, this, &TFRM_REG_DEVICE::CBTN_CANCELClick);
}

void TFRM_REG_DEVICE::FormShow()
{
    GS_AUTH_NUM.clear();
    CTE_ALIAS_NAME->setText(func_DefaultAlias());
    CTE_AUTH_NUM->clear();
    resetCountdown();
    CBTN_REQ_AUTH_NUM->setFocus();
}

void TFRM_REG_DEVICE::proc_Req_Auth_Num()
{
    // One press, one request: the button stays off until this one is done.
    holdControlOff(CBTN_REQ_AUTH_NUM);
    // The guard gives the button back on every return, the refusal and the failed request
    // included.
    const auto enableAgain = qScopeGuard([this] { releaseControlOff(CBTN_REQ_AUTH_NUM); });
    if (codePending()) {
        func_ShowMsg(QStringLiteral("인증번호요청 상태입니다."), QStringLiteral("I"));
        return;
    }
    const QString reqNum = QStringLiteral("LN00_03_V01");
    const QString val = func_JoinVal({func_UserKind(), gUserInfo.USER_CODE, gUserInfo.ID,
                                      QStringLiteral("2"), QStringLiteral("1")});
    TLoginReply reply;
    if (!func_AuthSend(reqNum, val, reqNum + QStringLiteral(" : proc_Req_Auth_Phone:"), reply))
        return;
    startCountdown();
    GS_AUTH_NUM = func_RowText(reply.row0, QStringLiteral("C_0"));
    func_ShowMsg(reply.msg, QStringLiteral("I"));
    CTE_AUTH_NUM->setFocus();
}

void TFRM_REG_DEVICE::proc_Reg_Device()
{
    // One press, one request: the button stays off until this one is done.
    holdControlOff(CBTN_REG);
    const auto enableAgain = qScopeGuard([this] { releaseControlOff(CBTN_REG); });
    // More than three characters must be left after func_OnlyDigits: "123" is refused, "1234" goes
    // to the server.
    const QString code = func_OnlyDigits(CTE_AUTH_NUM->text());
    if (code.size() <= 3) {
        func_ShowMsg(QStringLiteral("인증번호를 정확히 입력하세요"), QStringLiteral("I"));
        CTE_AUTH_NUM->setFocus();
        return;
    }
    // A field of blanks counts as empty; the default then goes out whole, not cut to the field's
    // 33 characters.
    QString alias = CTE_ALIAS_NAME->text().trimmed();
    if (alias.isEmpty())
        alias = func_DefaultAlias();
    const QString val = func_JoinVal({GS_AUTH_NUM, code, func_UserKind(),
                                      gUserInfo.USER_CODE, gUserInfo.ID, gUserInfo.MC, QStringLiteral("P"),
                                      alias});
    TLoginReply reply;
    if (!func_AuthSend(QStringLiteral("LN00_05_V01"), val, QStringLiteral("proc_Req_Auth_Phone:"), reply))
        return;
    // After a failure this method leaves the dialog open and the key in place, so the user can
    // correct the code and press again.
    TMR_AUTH_TIME_NUM->stop();
    accept();
}

void TFRM_REG_DEVICE::CBTN_CANCELClick()
{
    reject();
}
