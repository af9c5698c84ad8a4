#pragma once
// The deduction group editor (FRM_PPL_WKGRP): adds a group to a store or
// renames, stops or deletes one; the staff screen lists its groups again
// after a save.
#include "widgets/PopupForm.h"

class ImageCombo;
class QLineEdit;
class QPushButton;

// The first failed check of a group's save, empty when it may be saved: a
// name over 100 UTF-8 bytes, a blank name, a new group not in status "1".
QString func_WkGrpCheck(bool NewGroup, const QString &Name, const QString &Status);

class TFRM_PPL_WKGRP : public PopupForm
{
    Q_OBJECT
public:
    TFRM_PPL_WKGRP();

    QString FPPL_WKGRP_ST_CODE;
    QString FPPL_WKGRP_WK_GRP_NO; // empty for a new group
    // A new group's save lost its reply: its next save asks first.
    bool FB_SAVE_UNKNOWN = false;

    QLineEdit *edtWkGrpName;
    ImageCombo *cbWkGrpType;
    ImageCombo *cbWkGrpStatus;
    QPushButton *btnUsrSave;
    QPushButton *btnUsrClose;

    void proc_init();
    void btnUsrSaveClick();
};

extern TFRM_PPL_WKGRP *FRM_PPL_WKGRP;
