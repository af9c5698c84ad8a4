/*
 * Edits one deduction group in a popup and sends it to the server. The caller hands over the store
 * code and the group number as fields; an empty number means a new group, which decides both the
 * status check and whether a repeated save asks first. A save runs func_WkGrpCheck, joins the
 * values, goes through func_PeopleSave and then has the staff screen read its groups again. Saving
 * closes the popup only on success, so refused input stays in the edits.
 */
#include "staff/PPL_WKGRPU.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "staff/PEOPLE_NEWU.h"
#include "staff/PEOPLE_RULEU.h"
#include "staff/PeopleSave.h"
#include "widgets/AccessName.h"
#include "widgets/ImageCombo.h"
#include "widgets/WidgetFillers.h"

TFRM_PPL_WKGRP *FRM_PPL_WKGRP = nullptr;

namespace {
const QString kSaveReq = QStringLiteral("CS07_29_V01");
}

QString func_WkGrpCheck(bool NewGroup, const QString &Name, const QString &Status)
{
    const QString name = Name.trimmed();
    // The length is counted in UTF-8 bytes after trimming: 33 Hangul syllables of 3 bytes make 99
    // and pass, 34 make 102 and are refused.
    if (name.toUtf8().size() > 100)
        return QStringLiteral("차감그룹명은 최대 100자리 입니다.");
    if (name.isEmpty())
        return QStringLiteral("차감그룹명이 없습니다.");
    // An existing group may take the other states, so stopping with "2" or deleting with "0" goes
    // through this same save.
    if (NewGroup && Status != QLatin1String("1"))
        return QStringLiteral("차감그룹 등록의 상태는 정상만 가능합니다.");
    return QString();
}

TFRM_PPL_WKGRP::TFRM_PPL_WKGRP()
    : PopupForm(QStringLiteral("FRM_PPL_WKGRP"), QStringLiteral("배송원 차감그룹"), QStringLiteral("배송원 차감그룹"), 380)
{
    auto *box = new QWidget(this);
    // The body drags the window as well as its title.
    proc_DragWindowBy(box);
    auto *form = new QFormLayout(box);
    edtWkGrpName = new QLineEdit(box);
    edtWkGrpName->setMaxLength(20);
    cbWkGrpType = new ImageCombo(box);
    proc_GetComboWkGrpType(cbWkGrpType);
    cbWkGrpStatus = new ImageCombo(box);
    cbWkGrpStatus->setItems({{"1", "정상"}, {"2", "정지"}, {"0", "삭제"}});
    const auto row = [&](const QString &caption, QWidget *w) {
        auto *label = new QLabel(caption, box);
        form->addRow(label, w);
        proc_SetCaptionLabel(label, w);
    };
    row(QStringLiteral("차감 그룹명"), edtWkGrpName);
    row(QStringLiteral("설 정 구 분"), cbWkGrpType);
    row(QStringLiteral("설 정 상 태"), cbWkGrpStatus);
    body()->addWidget(box);
    addFootButtons(btnUsrSave, QStringLiteral("저장"), btnUsrClose);
    connect(btnUsrSave, &QPushButton::clicked, this, [this] { btnUsrSaveClick(); });
    connect(btnUsrClose, &QPushButton::clicked, this, [this] { close(); });
    proc_init();
}

// Puts the edits back to a new group's defaults. The store code and group number are not touched,
// so the caller has to set them itself.
void TFRM_PPL_WKGRP::proc_init()
{
    FB_SAVE_UNKNOWN = false;
    edtWkGrpName->clear();
    // Items an earlier stored group brought go.
    func_SelectStoredCode(cbWkGrpStatus, QStringLiteral("1"));
    func_SelectStoredCode(cbWkGrpType, QStringLiteral("1"));
}

void TFRM_PPL_WKGRP::btnUsrSaveClick()
{
    const QString name = edtWkGrpName->text().trimmed();
    const QString refusal = func_WkGrpCheck(FPPL_WKGRP_WK_GRP_NO.isEmpty(), name, cbWkGrpStatus->value());
    if (!refusal.isEmpty()) {
        func_ShowMsg(refusal, QStringLiteral("I"));
        // Only a refusal over the name sends the focus to the name edit.
        if (name.isEmpty() || name.toUtf8().size() > 100)
            edtWkGrpName->setFocus();
        return;
    }
    const QString val = func_JoinVal({FPPL_WKGRP_ST_CODE, gUserInfo.ID, FPPL_WKGRP_WK_GRP_NO, cbWkGrpStatus->value(),
                                      name, cbWkGrpType->value()});
    // A change carries its group number, so only a new group needs the flag that guards against
    // storing it twice.
    const bool isNew = FPPL_WKGRP_WK_GRP_NO.isEmpty();
    TSendOutcome outcome = TSendOutcome::NotSent;
    if (!func_PeopleSave(kSaveReq, val, btnUsrSave, QStringLiteral("차감그룹 저장"), isNew ? &FB_SAVE_UNKNOWN : nullptr,
                         &outcome)) {
        // A lost save may stand: the list shows what the server holds.
        if (outcome == TSendOutcome::Lost && FRM_PEOPLE_NEW)
            FRM_PEOPLE_NEW->WkGrpSheet->btnPeopleWkGrpSearchClick();
        return;
    }
    if (FRM_PEOPLE_NEW)
        FRM_PEOPLE_NEW->WkGrpSheet->btnPeopleWkGrpSearchClick();
    close();
}
