/*
 * Edits one rule of a deduction group: a range and the charge that applies within it. The group's
 * kind, handed over in FPPL_WK_GRP_TYPE, decides whether the range counts deliveries or fees, and
 * the captions and the saved fields both follow it. A save passes the raw texts to
 * func_WkGrpRuleCheck, which checks them and fills the fields to send, and then goes through
 * func_PeopleSave. After a success, or a lost reply, the staff screen reads the group's rules
 * again.
 */
#include "staff/PPL_WKGRP_RULEU.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/Money.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "staff/PEOPLE_NEWU.h"
#include "staff/PEOPLE_RULEU.h"
#include "staff/PeopleSave.h"
#include "widgets/AccessName.h"
#include "widgets/ImageCombo.h"
#include "widgets/MoneyEdit.h"
#include "widgets/WidgetFillers.h"

TFRM_PPL_WKGRP_RULE *FRM_PPL_WKGRP_RULE = nullptr;

namespace {

const QString kSaveReq = QStringLiteral("CS07_31_V01");
// Ranges and charges the edits take; a negative value can be typed so that
// the save tells what is wrong with it.
constexpr qint64 kEditLimit = 999999999;

// An edit's number: empty is 0.
bool readNumber(const QString &Text, qint64 &Value)
{
    // Text of blanks alone counts as empty too; anything else has to convert, or the save is
    // refused.
    if (Text.trimmed().isEmpty()) {
        Value = 0;
        return true;
    }
    return func_TryMoney(Text, Value);
}

} // namespace

// Converts the texts first, then fills Fields, then tests the values. Fields keeps its earlier
// content when a text does not convert, but is already filled when a later test refuses, so use it
// only after an empty result. For kind "3" with 1000, 5000 and 10, PayS is "1000", PayE "5000" and
// Charge "10", while both counts stay "0".
QString func_WkGrpRuleCheck(const QString &GrpKind, const QString &ChargeType, const QString &StartText,
                            const QString &EndText, const QString &ChargeText, TWkGrpRuleFields &Fields)
{
    qint64 start = 0;
    qint64 end = 0;
    qint64 charge = 0;
    if (!readNumber(StartText, start) || !readNumber(EndText, end) || !readNumber(ChargeText, charge)) {
        proc_WriteLog(QStringLiteral("btnWkGrpRuleSaveClick 숫자 변환 오류"));
        return QStringLiteral("시작구간 또는 수수료에 잘못된 숫자를 입력하셨습니다.");
    }
    Fields = TWkGrpRuleFields();
    if (GrpKind == QLatin1String("3")) {
        Fields.PayS = QString::number(start);
        Fields.PayE = QString::number(end);
    } else {
        Fields.CntS = QString::number(start);
        Fields.CntE = QString::number(end);
    }
    Fields.Charge = QString::number(charge);
    // The end needs no test of its own for being negative: -5 to -1 passes here but is stopped by
    // the next test, and 0 to -1 is stopped here. Equal ends pass as a range of one value.
    if (end < start)
        return QStringLiteral("시작구간 값이 종료구간 값보다 큽니다.");
    if (start < 0)
        return QStringLiteral("시작구간 값이 0보다 작습니다.");
    if (charge < 0)
        return QStringLiteral("수수료는 0보다 작을 수 없습니다.");
    // Charge type "2" is a rate in percent: 100 passes, 101 is refused. Other types have no upper
    // limit in this check.
    if (ChargeType == QLatin1String("2") && charge > 100)
        return QStringLiteral("정률의 수수료 값은 100보다 클 수 없습니다.");
    return QString();
}

TFRM_PPL_WKGRP_RULE::TFRM_PPL_WKGRP_RULE()
    : PopupForm(QStringLiteral("FRM_PPL_WKGRP_RULE"), QStringLiteral("배송원 차감그룹"), QStringLiteral("배송원 차감그룹"),
                400)
{
    auto *form = new QFormLayout;
    cbDvryType = new ImageCombo(this);
    cbDvryType->setItems(func_WkGrpDvryTypeItems());
    cbChargeType = new ImageCombo(this);
    cbChargeType->setItems(func_WkGrpChargeTypeItems());
    cbDataStatus = new ImageCombo(this);
    cbDataStatus->setItems({{"1", "정상"}, {"0", "삭제"}});
    edtCntPayS = new MoneyEdit(-kEditLimit, kEditLimit, this);
    edtCntPayE = new MoneyEdit(-kEditLimit, kEditLimit, this);
    edtCharge = new MoneyEdit(-kEditLimit, kEditLimit, this);
    lbCntPayS = new QLabel(QStringLiteral("시작구간(이상)"), this);
    lbCntPayE = new QLabel(QStringLiteral("종료구간(이하)"), this);
    const auto row = [&](QLabel *label, QWidget *w) {
        form->addRow(label, w);
        proc_SetCaptionLabel(label, w);
    };
    row(new QLabel(QStringLiteral("배달대행구분"), this), cbDvryType);
    row(new QLabel(QStringLiteral("수수료 구분"), this), cbChargeType);
    row(new QLabel(QStringLiteral("설 정 상 태"), this), cbDataStatus);
    row(lbCntPayS, edtCntPayS);
    row(lbCntPayE, edtCntPayE);
    row(new QLabel(QStringLiteral("차감수수료"), this), edtCharge);
    body()->addLayout(form);
    addFootButtons(btnWkGrpRuleSave, QStringLiteral("저장"), btnWkGrpRulerClose);
    connect(btnWkGrpRuleSave, &QPushButton::clicked, this, [this] { btnWkGrpRuleSaveClick(); });
    connect(btnWkGrpRulerClose, &QPushButton::clicked, this, [this] { close(); });
    proc_init();
}

// Puts the edits back to a new rule's defaults. The group, its kind and the rule number stay as
// they are, and so do the range captions.
void TFRM_PPL_WKGRP_RULE::proc_init()
{
    FB_SAVE_UNKNOWN = false;
    // Items an earlier stored rule brought go.
    func_SelectStoredCode(cbDvryType, QStringLiteral("1"));
    func_SelectStoredCode(cbDataStatus, QStringLiteral("1"));
    func_SelectStoredCode(cbChargeType, QStringLiteral("1"));
    edtCntPayS->setValue(0);
    edtCntPayE->setValue(0);
    edtCharge->setValue(0);
}

// Reads FPPL_WK_GRP_TYPE, so call it after that field is set. The captions then name the pair that
// func_WkGrpRuleCheck fills on a save.
void TFRM_PPL_WKGRP_RULE::proc_SetChangeTitle()
{
    const bool fee = FPPL_WK_GRP_TYPE == QLatin1String("3");
    lbCntPayS->setText(fee ? QStringLiteral("요금시작구간(이상)") : QStringLiteral("횟수시작구간(이상)"));
    lbCntPayE->setText(fee ? QStringLiteral("요금종료구간(이하)") : QStringLiteral("횟수종료구간(이하)"));
    proc_SetCaptionLabel(lbCntPayS, edtCntPayS);
    proc_SetCaptionLabel(lbCntPayE, edtCntPayE);
}

void TFRM_PPL_WKGRP_RULE::btnWkGrpRuleSaveClick()
{
    TWkGrpRuleFields f;
    const QString refusal = func_WkGrpRuleCheck(FPPL_WK_GRP_TYPE, cbChargeType->value(), edtCntPayS->text(),
                                                edtCntPayE->text(), edtCharge->text(), f);
    if (!refusal.isEmpty()) {
        func_ShowMsg(refusal, QStringLiteral("I"));
        return;
    }
    // Both range pairs are sent, in fixed order, counts before fees: a count rule from 1 to 10
    // goes out as "1", "10", "0", "0", followed by charge type and charge.
    const QString val = func_JoinVal({FPPL_WK_GRP_RULE_NO, gUserInfo.ID, cbDataStatus->value(), FPPL_WK_GRP_NO,
                                      cbDvryType->value(), f.CntS, f.CntE, f.PayS, f.PayE, cbChargeType->value(),
                                      f.Charge});
    const bool isNew = FPPL_WK_GRP_RULE_NO.isEmpty();
    TSendOutcome outcome = TSendOutcome::NotSent;
    if (!func_PeopleSave(kSaveReq, val, btnWkGrpRuleSave, QStringLiteral("차감규칙 저장"),
                         isNew ? &FB_SAVE_UNKNOWN : nullptr, &outcome)) {
        // A lost save may stand: the list shows what the server holds.
        if (outcome == TSendOutcome::Lost && FRM_PEOPLE_NEW)
            FRM_PEOPLE_NEW->WkGrpSheet->btnPeopleWkGrpRuleSearchClick();
        return;
    }
    if (FRM_PEOPLE_NEW)
        FRM_PEOPLE_NEW->WkGrpSheet->btnPeopleWkGrpRuleSearchClick();
    close();
}
