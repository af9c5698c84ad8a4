#pragma once
// Registering this PC as one from which the account may log in: a code is sent
// to the account's authentication phone, the user types it and may name the PC.
#include "login/AuthCodeBase.h"

class TFRM_REG_DEVICE : public TAuthCodeDialog
{
    Q_OBJECT
public:
    explicit TFRM_REG_DEVICE(QWidget *parent = nullptr);

    QLineEdit *CTE_ALIAS_NAME = nullptr;
    QPushButton *CBTN_CANCEL = nullptr;
    QLabel *cxLabel2 = nullptr;
    QLabel *cxLabel3 = nullptr;
    QLabel *cxLabel4 = nullptr;
    QLabel *cxLabel5 = nullptr;
    QLabel *cxLabel7 = nullptr;

    static QString aliasHint();
    // "관리자PC_" + the user's name: the alias when the user gives none.
    static QString func_DefaultAlias();

    const QString &requestKey() const { return GS_AUTH_NUM; }

public slots:
    void proc_Req_Auth_Num();
    void proc_Reg_Device();
    void CBTN_CANCELClick();

private:
    void FormShow() override;
    QString GS_AUTH_NUM;
};

extern TFRM_REG_DEVICE *FRM_REG_DEVICE;
