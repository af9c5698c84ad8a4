#pragma once
// Registering the account's authentication phone: the user enters a mobile
// number, requests a code for it and registers the number with the code.
#include "login/AuthCodeBase.h"

class TFRM_AUTH_PHONE : public TAuthCodeDialog
{
    Q_OBJECT
public:
    explicit TFRM_AUTH_PHONE(QWidget *parent = nullptr);

    QLineEdit *CTE_AUTH_PHONE = nullptr;
    QPushButton *CBTN_CANCLE = nullptr;
    QLabel *cxLabel2 = nullptr;
    QLabel *cxLabel3 = nullptr;
    QLabel *cxLabel4 = nullptr;
    QLabel *cxLabel5 = nullptr;

    static QString phoneHint();

    // The pending request key.
    const QString &requestKey() const { return FS_AUTH_NUM; }

public slots:
    void proc_Req_Auth_Phone();
    void proc_Reg_Auth_Phone();
    void CBTN_CANCLEClick();

protected:
    void onCountdownExpired() override;

private:
    void FormShow() override;
    QString FS_AUTH_NUM;
    QString FSAuthPhone;
};

extern TFRM_AUTH_PHONE *FRM_AUTH_PHONE;
