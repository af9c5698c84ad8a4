#pragma once
// The deduction rule editor (FRM_PPL_WKGRP_RULE): one rule of a group, a
// range of completed deliveries (or of the agency fee for a group of kind
// "3") with its fixed amount or rate; the staff screen lists the group's
// rules again after a save.
#include "widgets/PopupForm.h"

class ImageCombo;
class MoneyEdit;
class QLabel;
class QPushButton;

// The range and charge of a rule as the save sends them: the range in the
// count fields, or in the fee fields for a group of kind "3", the other pair
// "0", "0"; all plain digits.
struct TWkGrpRuleFields
{
    QString CntS = QStringLiteral("0");
    QString CntE = QStringLiteral("0");
    QString PayS = QStringLiteral("0");
    QString PayE = QStringLiteral("0");
    QString Charge = QStringLiteral("0");
};
// Reads and checks a rule's range and charge (texts of the edits; empty is
// 0): the refusal's message, empty when the rule may be saved.
QString func_WkGrpRuleCheck(const QString &GrpKind, const QString &ChargeType, const QString &StartText,
                            const QString &EndText, const QString &ChargeText, TWkGrpRuleFields &Fields);

class TFRM_PPL_WKGRP_RULE : public PopupForm
{
    Q_OBJECT
public:
    TFRM_PPL_WKGRP_RULE();

    QString FPPL_WK_GRP_NO;
    QString FPPL_WK_GRP_RULE_NO; // empty for a new rule
    // A new rule's save lost its reply: its next save asks first.
    bool FB_SAVE_UNKNOWN = false;
    QString FPPL_WK_GRP_TYPE;

    ImageCombo *cbDvryType;
    ImageCombo *cbChargeType;
    ImageCombo *cbDataStatus;
    QLabel *lbCntPayS;
    QLabel *lbCntPayE;
    MoneyEdit *edtCntPayS;
    MoneyEdit *edtCntPayE;
    MoneyEdit *edtCharge;
    QPushButton *btnWkGrpRuleSave;
    QPushButton *btnWkGrpRulerClose;

    void proc_init();
    void proc_SetChangeTitle();
    void btnWkGrpRuleSaveClick();
};

extern TFRM_PPL_WKGRP_RULE *FRM_PPL_WKGRP_RULE;
