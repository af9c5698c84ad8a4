#pragma once
// The program user editor (FRM_PPL_USER): adds a login user of the user's
// own kind or changes one; the users sheet lists its users again after a
// save.
#include "widgets/PopupForm.h"

class ImageCombo;
class QLineEdit;
class QPushButton;

class TFRM_PPL_USER : public PopupForm
{
    Q_OBJECT
public:
    TFRM_PPL_USER();

    QString FSUSR_USRSEQ;   // empty for a new user
    // A new user's save lost its reply: its next save asks first.
    bool FB_SAVE_UNKNOWN = false;
    QString FSUSR_ID_CHECK; // the ID that passed the duplicate check
    QString FSUSR_USER_HD_CODE;
    QString FSUSR_USER_BR_CODE;
    QString FSUSR_USER_ST_CODE;

    QLineEdit *edtUsrUsrID;
    QPushButton *btnUsrIdCheck;
    QLineEdit *edtUsrUsrPW;
    QLineEdit *edtUsrUsrName;
    ImageCombo *cbUsrUsrStatus;
    ImageCombo *cbUsrUsrType;
    QLineEdit *edtUsrUsrTel;
    QLineEdit *edtUsrMemo;
    QPushButton *btnUsrSave;
    QPushButton *btnUsrClose;

    void proc_GetUserCheck();
    void proc_ClearUser();
    void proc_LoadUser();
    void btnUsrIdCheckClick();
    void btnUsrSaveClick();
    void edtUsrUsrTelExit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

extern TFRM_PPL_USER *FRM_PPL_USER;

// The first failed check of a user's save (in the editor's order), empty
// when the user may be saved. NewUser: the ID checks apply; IdCheckOpen:
// the duplicate check button is enabled (not verified since the last key).
QString func_UserSaveCheck(bool NewUser, const QString &Id, const QString &CheckedId, bool IdCheckOpen,
                           const QString &Password, const QString &Phone, const QString &Name, const QString &Memo);
