/*
 * Edits one user account of the program, new or stored, in a popup. FSUSR_USRSEQ decides which:
 * proc_GetUserCheck expects it to be set beforehand, resets the form and, when it is not empty,
 * loads that user from the server. A new user has to pass the duplicate check of the ID before
 * saving opens, and FSUSR_ID_CHECK remembers the ID that passed. Saving runs every field through
 * func_UserSaveCheck, sends the request and refreshes the user list if that window exists.
 */
#include "staff/PPL_USERU.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

#include "foundation/CodePage.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl2.h"
#include "foundation/ugnl_func.h"
#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "staff/PEOPLE_NEWU.h"
#include "staff/PEOPLE_USERU.h"
#include "staff/PeopleSave.h"
#include "widgets/AccessName.h"
#include "widgets/ImageCombo.h"
#include "widgets/WidgetFillers.h"

TFRM_PPL_USER *FRM_PPL_USER = nullptr;

namespace {

const QString kI = QStringLiteral("I");
const QString kLoadReq = QStringLiteral("CS07_25_V01");
const QString kCheckReq = QStringLiteral("CS07_26_V01");
const QString kSaveReq = QStringLiteral("CS07_27_V01");

// One request of the editor: the reply, or an empty one (logged and told).
TServerReply sendOne(const QString &ReqNum, const QString &Val)
{
    // The missing answer is told here, so callers only have to test valid and return. A refusal by
    // the server counts as a valid reply and is left to them.
    TServerReply reply;
    func_SendRecv(gTcpClient, ReqNum, QStringLiteral("ADM1"), Val, QString(), QString(), 30000, reply);
    if (!reply.valid) {
        proc_WriteLog(ReqNum + QStringLiteral(" ERR[NO RESULT]"));
        func_ShowMsg(gLanText[43], kI);
    }
    return reply;
}

void logRefusal(const QString &ReqNum, const TServerReply &Reply)
{
    proc_WriteLog(ReqNum + QStringLiteral(" is Fail ") + Reply.outCode() + QLatin1Char(':') + Reply.outMsg());
}

} // namespace

// Returns the text of the first rule broken, or an empty string when the entries may be sent. It
// works on plain values only, so it needs no open form.
QString func_UserSaveCheck(bool NewUser, const QString &Id, const QString &CheckedId, bool IdCheckOpen,
                           const QString &Password, const QString &Phone, const QString &Name, const QString &Memo)
{
    // A stored user's ID is locked in the form, so the ID rules concern new users alone.
    if (NewUser) {
        if (Id.trimmed().length() < 4)
            return QStringLiteral("사용자 ID는 4자 이상입니다.");
        if (CheckedId.isEmpty())
            return QStringLiteral("사용자 ID를 중복확인 해주세요.");
        // If "abcd" was checked and the field now holds "abcde", the names differ. If the user
        // typed a letter and took it out again, the names match but the check button is open
        // again, and that is refused too.
        if (CheckedId != Id.trimmed() || IdCheckOpen)
            return QStringLiteral("중복 확인 후에 사용자ID를 변경하였습니다.\r\n다시 중복확인 해주세요.");
    }
    const QString pw = Password.trimmed();
    // Counted in code page 949 bytes, where a Hangul syllable takes two: ten syllables already
    // make 20.
    const int pwBytes = cp949::byteLength(pw);
    if (pwBytes < 4 || pwBytes > 20)
        return QStringLiteral("사용자 비밀번호는 4~20자리 입니다.");
    // Blanks at the ends were trimmed above and are not sent either, so this concerns blanks
    // inside the password.
    if (pw.contains(QLatin1Char(' ')))
        return QStringLiteral("비밀번호에 공백입력을 할 수 없습니다.");
    // Dashes do not count: 15 digits pass however they are grouped, and 16 are refused.
    if (func_RemoveDash(Phone.trimmed()).length() >= 16)
        return QStringLiteral("전화번호는 최대 15자리 입니다.");
    // The input field limits characters, not bytes. Twenty Hangul syllables fit its 32 characters
    // but make 40 bytes, so this test is still needed; the memo has the same difference.
    if (cp949::byteLength(Name.trimmed()) > 32)
        return QStringLiteral("사용자명은 최대 32자리 입니다.");
    if (cp949::byteLength(Memo.trimmed()) > 200)
        return QStringLiteral("메모는 최대 200자리 입니다.");
    return QString();
}

TFRM_PPL_USER::TFRM_PPL_USER()
    : PopupForm(QStringLiteral("FRM_PPL_USER"), QStringLiteral("사용자 등록/수정"), QStringLiteral("사용자"), 420)
{
    auto *form = new QFormLayout;
    // The optional extra widget shares the line with the field, which takes the spare width. The
    // caption also goes to proc_SetCaptionLabel with its field.
    const auto row = [&](const QString &caption, QWidget *w, QWidget *extra = nullptr) {
        auto *label = new QLabel(caption, this);
        if (extra) {
            auto *line = new QHBoxLayout;
            line->addWidget(w, 1);
            line->addWidget(extra);
            form->addRow(label, line);
        } else {
            form->addRow(label, w);
        }
        proc_SetCaptionLabel(label, w);
    };
    edtUsrUsrID = new QLineEdit(this);
    edtUsrUsrID->setMaxLength(20);
    // Letters, digits and "_" only.
    edtUsrUsrID->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Za-z_]*")), edtUsrUsrID));
    btnUsrIdCheck = new QPushButton(QStringLiteral("중복확인"), this);
    row(QStringLiteral("사 용 자 ID"), edtUsrUsrID, btnUsrIdCheck);
    edtUsrUsrPW = new QLineEdit(this);
    edtUsrUsrPW->setMaxLength(20);
    row(QStringLiteral("비 밀 번 호"), edtUsrUsrPW);
    edtUsrUsrName = new QLineEdit(this);
    edtUsrUsrName->setMaxLength(32);
    row(QStringLiteral("사 용 자 명"), edtUsrUsrName);
    cbUsrUsrStatus = new ImageCombo(this);
    cbUsrUsrStatus->setItems({{"1", "정상"}, {"2", "정지"}, {"0", "삭제"}});
    row(QStringLiteral("상       태"), cbUsrUsrStatus);
    cbUsrUsrType = new ImageCombo(this);
    // Users of the user's own kind only.
    const QString kind = gUserInfo.USER_TYPE_CD.str().left(1);
    // A user whose type starts with "7" gets the UT codes starting with "7". The test for an empty
    // kind is needed because startsWith() accepts every code for an empty string.
    for (const auto &code : gComCodeList)
        if (code.SY_CODE == QLatin1String("UT") && !kind.isEmpty() && code.DT_CODE.str().startsWith(kind))
            cbUsrUsrType->addItem(code.DT_CODE, code.DT_NAME);
    row(QStringLiteral("사용자 구분"), cbUsrUsrType);
    edtUsrUsrTel = new QLineEdit(this);
    // Wider than the 15 digits allowed, to leave room for the dashes of the phone mask.
    edtUsrUsrTel->setMaxLength(30);
    row(QStringLiteral("전 화 번 호"), edtUsrUsrTel);
    edtUsrMemo = new QLineEdit(this);
    edtUsrMemo->setMaxLength(200);
    row(QStringLiteral("메       모"), edtUsrMemo);
    body()->addLayout(form);
    addFootButtons(btnUsrSave, QStringLiteral("저장"), btnUsrClose);

    // A key in the checked ID opens the check again.
    connect(edtUsrUsrID, &QLineEdit::textEdited, this, [this] { btnUsrIdCheck->setEnabled(true); });
    connect(btnUsrIdCheck, &QPushButton::clicked, this, [this] { btnUsrIdCheckClick(); });
    connect(btnUsrSave, &QPushButton::clicked, this, [this] { btnUsrSaveClick(); });
    connect(btnUsrClose, &QPushButton::clicked, this, [this] { close(); });
    // Leaving the phone field is noticed through this form's eventFilter.
    edtUsrUsrTel->installEventFilter(this);
}

bool TFRM_PPL_USER::eventFilter(QObject *watched, QEvent *event)
{
    // The visibility test keeps the length message from appearing when the field loses focus
    // because the form is being hidden.
    if (watched == edtUsrUsrTel && event->type() == QEvent::FocusOut && isVisible())
        edtUsrUsrTelExit();
    // The event is passed on after the check, so the field still handles its own loss of focus.
    return PopupForm::eventFilter(watched, event);
}

// Brings the form to the state of a new user: ID open, password readable, save closed until the ID
// check passes. Loading a stored user starts from here too, so nothing of the previous user
// remains.
void TFRM_PPL_USER::proc_ClearUser()
{
    FB_SAVE_UNKNOWN = false;
    FSUSR_ID_CHECK.clear();
    edtUsrUsrID->clear();
    edtUsrUsrID->setEnabled(true);
    edtUsrUsrPW->clear();
    edtUsrUsrPW->setEnabled(true);
    edtUsrUsrPW->setEchoMode(QLineEdit::Normal);
    edtUsrUsrName->clear();
    edtUsrUsrTel->clear();
    edtUsrMemo->clear();
    // A new user: items an earlier stored user brought go.
    func_SelectStoredCode(cbUsrUsrStatus, QStringLiteral("1"));
    func_SelectStoredCode(cbUsrUsrType, QString());
    const QString kind = gUserInfo.USER_TYPE_CD.str().left(1);
    // For these three kinds a type is preselected: "7" gives "7002". With another kind the type
    // stays as cleared above.
    if (kind == QLatin1String("7") || kind == QLatin1String("5") || kind == QLatin1String("3"))
        cbUsrUsrType->setValue(kind + QStringLiteral("002"));
    btnUsrIdCheck->setEnabled(true);
    btnUsrSave->setEnabled(false);
}

void TFRM_PPL_USER::proc_GetUserCheck()
{
    proc_ClearUser();
    if (FSUSR_USRSEQ.isEmpty())
        return;
    btnUsrIdCheck->setEnabled(false);
    edtUsrUsrID->setEnabled(false);
    // Locked and masked until the user has been read. If loading fails the password stays empty,
    // and func_UserSaveCheck then refuses the save.
    edtUsrUsrPW->setEnabled(false);
    edtUsrUsrPW->setEchoMode(QLineEdit::Password);
    btnUsrSave->setEnabled(true);
    proc_LoadUser();
}

void TFRM_PPL_USER::proc_LoadUser()
{
    const TServerReply reply = sendOne(kLoadReq, func_JoinVal({FSUSR_USRSEQ}));
    if (!reply.valid)
        return;
    if (!reply.isSuccess()) {
        func_ShowMsg(gLanText[0] + QStringLiteral("\r\n") + reply.outMsg(), kI);
        logRefusal(kLoadReq, reply);
        return;
    }
    const QJsonArray rows = reply.rows();
    // first() must not be called on an empty array, so a reply without rows becomes a null value
    // for the column test.
    const QJsonValue row = rows.isEmpty() ? QJsonValue() : rows.first();
    if (func_RowColCount(row) < 10) {
        func_ShowMsg(gLanText[0] + QStringLiteral("\r\n") + reply.outMsg(), kI);
        return;
    }
    edtUsrUsrID->setText(func_RowCol(row, 0));
    func_SelectStoredCode(cbUsrUsrStatus, func_RowCol(row, 1));
    edtUsrUsrPW->setText(func_RowCol(row, 3));
    edtUsrUsrName->setText(func_RowCol(row, 4));
    // The list holds only types of the operator's own kind and the stored type may lie outside it,
    // so its name is looked up and passed along.
    func_SelectStoredCode(cbUsrUsrType, func_RowCol(row, 5),
                          func_GetComCodeName(QStringLiteral("UT"), func_RowCol(row, 5), 0));
    // Dashes are for display only; saving takes them out again.
    edtUsrUsrTel->setText(func_PhoneMask(func_RowCol(row, 6), 0));
    edtUsrMemo->setText(func_RowCol(row, 11));
    edtUsrUsrPW->setEnabled(true);
    // Only the own password is shown.
    if (edtUsrUsrID->text() == gUserInfo.ID)
        edtUsrUsrPW->setEchoMode(QLineEdit::Normal);
}

void TFRM_PPL_USER::btnUsrIdCheckClick()
{
    if (!FSUSR_USRSEQ.isEmpty()) {
        btnUsrIdCheck->setEnabled(false);
        return;
    }
    // The trimmed ID is kept in a local, so the one remembered below is exactly the one the server
    // was asked about.
    const QString id = edtUsrUsrID->text().trimmed();
    const TServerReply reply = sendOne(kCheckReq, func_JoinVal({id}));
    // Without an answer nothing changes: the check stays open and an earlier result is kept.
    if (!reply.valid)
        return;
    if (!reply.isSuccess()) {
        // Forgets an ID that passed earlier, so a refused one cannot be saved on the strength of
        // it.
        FSUSR_ID_CHECK.clear();
        btnUsrSave->setEnabled(false);
        func_ShowMsg(reply.outMsg(), kI);
        logRefusal(kCheckReq, reply);
        return;
    }
    btnUsrSave->setEnabled(true);
    // The disabled button is itself the mark of a finished check: saving reads its state as
    // IdCheckOpen.
    btnUsrIdCheck->setEnabled(false);
    FSUSR_ID_CHECK = id;
    func_ShowMsg(reply.outMsg(), kI);
}

void TFRM_PPL_USER::edtUsrUsrTelExit()
{
    const QString digits = func_RemoveDash(edtUsrUsrTel->text());
    if (digits.length() < 16) {
        edtUsrUsrTel->setText(func_PhoneMask(digits, 0));
        return;
    }
    // The number stays as typed so that the user can shorten it; saving refuses the same length.
    func_ShowMsg(QStringLiteral("전화번호 길이가 너무 깁니다."), QStringLiteral("E"));
    // Back once the focus change that led here is over.
    QTimer::singleShot(0, edtUsrUsrTel, [edit = edtUsrUsrTel] { edit->setFocus(); });
}

void TFRM_PPL_USER::btnUsrSaveClick()
{
    const bool newUser = FSUSR_USRSEQ.isEmpty();
    // Runs before anything is sent, and the form stays open with its entries when a rule is
    // broken.
    const QString refusal =
        func_UserSaveCheck(newUser, edtUsrUsrID->text(), FSUSR_ID_CHECK, btnUsrIdCheck->isEnabled(),
                           edtUsrUsrPW->text(), edtUsrUsrTel->text(), edtUsrUsrName->text(), edtUsrMemo->text());
    if (!refusal.isEmpty()) {
        func_ShowMsg(refusal, kI);
        return;
    }
    // The order of the fields is what the request expects. An empty FSUSR_USRSEQ goes out for a
    // new user, and the operator's own ID, HD, BR and ST follow from gUserInfo.
    const QString val = func_JoinVal(
        {edtUsrUsrID->text().trimmed(), cbUsrUsrStatus->value(), FSUSR_USRSEQ, edtUsrUsrPW->text().trimmed(),
         edtUsrUsrName->text().trimmed(), cbUsrUsrType->value(), gUserInfo.ID,
         func_RemoveDash(edtUsrUsrTel->text()), edtUsrMemo->text().trimmed(), gUserInfo.HD, gUserInfo.BR,
         gUserInfo.ST});
    TSendOutcome outcome = TSendOutcome::NotSent;
    // Only a new user hands over FB_SAVE_UNKNOWN. The flag lives in the form, so it lasts from one
    // click to the next until proc_ClearUser resets it.
    if (!func_PeopleSave(kSaveReq, val, btnUsrSave, QStringLiteral("사용자 저장"), newUser ? &FB_SAVE_UNKNOWN : nullptr,
                         &outcome)) {
        // A lost save may stand: the list shows what the server holds.
        if (outcome == TSendOutcome::Lost && FRM_PEOPLE_NEW)
            FRM_PEOPLE_NEW->UserSheet->btnUserSearchClick();
        // The form stays open after a failure, so the entries are not lost.
        return;
    }
    // The list window may not exist, hence the test; it is searched again so that it shows the
    // saved user.
    if (FRM_PEOPLE_NEW)
        FRM_PEOPLE_NEW->UserSheet->btnUserSearchClick();
    close();
}
