/*
 * Assigns a set of riders to one deduction group. proc_OpenWkGrpAssign collects the rider codes,
 * fills the group combo for the store and shows the popup; each change of the combo then loads the
 * chosen group's rules into the grid for reading. A combo value packs the group's kind and number
 * together, and the rule display and the save take it apart again. The save sends all riders in
 * one request, and after a success the staff screen searches its riders again.
 */
#include "staff/PPL_WK_WKGRPU.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/CallProcOutcome.h"
#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl2.h"
#include "staff/PEOPLE_NEWU.h"
#include "staff/PEOPLE_RULEU.h"
#include "widgets/AccessName.h"
#include "widgets/ButtonBusy.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"

TFRM_PPL_WK_WKGRP *FRM_PPL_WK_WKGRP = nullptr;

namespace {
const QString kI = QStringLiteral("I");
const QString kSaveReq = QStringLiteral("CS07_32_V01");
const QString kNoRider = QStringLiteral("선택된 기사가 없습니다.");
} // namespace

TFRM_PPL_WK_WKGRP::TFRM_PPL_WK_WKGRP()
    : PopupForm(QStringLiteral("FRM_PPL_WK_WKGRP"), QStringLiteral("배송원 차감그룹 설정"),
                QStringLiteral("배송원 차감그룹 설정"), 760)
{
    auto *bar = new QHBoxLayout;
    auto *label = new QLabel(QStringLiteral("구간배송 수수료 그룹"), this);
    cbWkGrpNo = new ImageCombo(this);
    proc_SetCaptionLabel(label, cbWkGrpNo);
    // Shown as in the other assignment popups; they move nothing here.
    auto *right = new QPushButton(QStringLiteral(">>"), this);
    auto *left = new QPushButton(QStringLiteral("<<"), this);
    right->setEnabled(false);
    left->setEnabled(false);
    proc_SetAccessName(right, QStringLiteral("오른쪽으로"));
    proc_SetAccessName(left, QStringLiteral("왼쪽으로"));
    bar->addWidget(label);
    bar->addWidget(cbWkGrpNo, 1);
    bar->addWidget(right);
    bar->addWidget(left);
    body()->addLayout(bar);
    cxGridPeopleWkGrpRule = new GridView(this);
    proc_SetAccessName(cxGridPeopleWkGrpRule, QStringLiteral("세부설정 목록"));
    RangeBand = proc_BuildWkGrpRuleGrid(cxGridPeopleWkGrpRule, TWkGrpRuleGridKind::AssignPopup);
    cxGridPeopleWkGrpRule->setMinimumHeight(240);
    body()->addWidget(cxGridPeopleWkGrpRule, 1);
    addFootButtons(cxButton12, QStringLiteral("저장"), cxButton1);
    // Tag 1 marks a refill by proc_GetComboWkGrpInfo; without this test, value changes during the
    // refill would already start reading rules.
    connect(cbWkGrpNo, &ImageCombo::valueChanged, this, [this] {
        if (cbWkGrpNo->Tag != 1)
            CCB_WK_GRP_NOPropertiesChange();
    });
    connect(cxButton12, &QPushButton::clicked, this, [this] { cxButton12Click(); });
    connect(cxButton1, &QPushButton::clicked, this, [this] { close(); });
}

void TFRM_PPL_WK_WKGRP::proc_GetComboWkGrpInfo()
{
    if (FSWK_WKGRP_ST_CODE.isEmpty())
        return;
    cbWkGrpNo->Tag = 1;
    QList<ImageCombo::Item> items{{QStringLiteral("00"), QStringLiteral("선택안함")}};
    const TReplyPages pages = func_WkGrpPages(FSWK_WKGRP_ST_CODE, QStringLiteral("0"));
    func_ReadListPages(QStringLiteral("CS07_28_V01"), pages, {}, [&items](const TServerReply &reply) {
        // Only rows with "1" in column 4 are offered. Column 5 goes in front of column 0 so that
        // one value carries both: "3" and "12" become "312", later split into kind "3" and group
        // "12". The split takes one character, so the kind has to be exactly that long.
        for (const auto &row : reply.rows())
            if (func_RowCol(row, 4) == QLatin1String("1"))
                items.append({func_RowCol(row, 5) + func_RowCol(row, 0), func_RowCol(row, 1)});
    });
    cbWkGrpNo->setItems(items);
    cbWkGrpNo->setCurrentIndex(0);
    cbWkGrpNo->Tag = 0;
    // The change handler was held off during the refill, so the first item's rules are brought up
    // by a direct call.
    CCB_WK_GRP_NOPropertiesChange();
}

void TFRM_PPL_WK_WKGRP::CCB_WK_GRP_NOPropertiesChange()
{
    // Cleared before the request is built, so a choice without rule pages shows an empty grid and
    // not the previous group's rules.
    cxGridPeopleWkGrpRule->gridModel()->clearRecords();
    const QString value = cbWkGrpNo->value();
    const QString kind = value.left(1);
    const TReplyPages pages = func_WkGrpRulePages(value.mid(1), QStringLiteral("0"));
    if (pages.isEmpty())
        return;
    proc_FillWkGrpRules(cxGridPeopleWkGrpRule, RangeBand, pages, kind);
}

void TFRM_PPL_WK_WKGRP::cxButton12Click()
{
    // Drops the kind character. The item "00" leaves group "0", which takes the riders out of
    // their group.
    const QString group = cbWkGrpNo->value().mid(1);
    QStringList fields;
    int rows = 0;
    for (const QString &code : std::as_const(FSLWK_CODE_LIST)) {
        if (code.isEmpty())
            continue;
        // Three fields a rider, in step with the "3" passed to func_SendRecv: two riders give six
        // fields and a row count of 2. Blank codes are skipped before the count, so the two stay
        // in agreement.
        fields << code << gUserInfo.ID << group;
        ++rows;
    }
    // A request of no rows would only ask the server to do nothing.
    if (rows == 0) {
        func_ShowMsg(kNoRider, kI);
        return;
    }
    const QString val = func_JoinVal(fields);
    TServerReply reply;
    TSendOutcome outcome = TSendOutcome::NotSent;
    {
        // The inner block ends the busy state as soon as the call returns, before a message box
        // can open.
        const ButtonBusy busy(cxButton12);
        func_SendRecv(gTcpClient, kSaveReq, QStringLiteral("CMM1"), val, QString::number(rows), QStringLiteral("3"),
                      30000, reply, nullptr, &outcome);
    }
    if (!reply.valid) {
        proc_WriteLog(kSaveReq + QLatin1Char(' ') + val + QStringLiteral(" ERR[NO RESULT]"));
        // A lost reply may stand: the riders as the server holds them; the
        // popup stays for a second "저장", which sets the same group.
        if (func_TellCallProcNoAnswer(outcome, QStringLiteral("차감그룹 지정"),
                                      QStringLiteral("다시 읽은 배송원 목록을 확인한 뒤"))
            && FRM_PEOPLE_NEW)
            FRM_PEOPLE_NEW->CBT_SEARCH0Click();
        return;
    }
    // A refusal leaves the popup open with its group and riders intact, and the rider list is not
    // read again.
    if (!reply.isSuccess()) {
        func_ShowMsg(gLanText[0] + QStringLiteral("\r\n") + reply.outCode() + QLatin1Char(':') + reply.outMsg(), kI);
        return;
    }
    func_ShowMsg(QStringLiteral("정상적으로 처리되었습니다."), kI);
    close();
    if (FRM_PEOPLE_NEW)
        FRM_PEOPLE_NEW->CBT_SEARCH0Click();
}

void proc_OpenWkGrpAssign(GridView *Riders, const QString &StCode)
{
    const GridModel *m = Riders->gridModel();
    QStringList codes;
    for (int r = 0; r < m->recordCount(); ++r)
        if (m->value(r, "CTV_PEOPLE_VIEWColumn1").toString() == QLatin1String("Y"))
            codes << m->value(r, "CPV_WK_CODE").toString();
    // The focused rider counts only when nothing is ticked; with two riders ticked and a third
    // focused, just the two are assigned.
    if (codes.isEmpty()) {
        const int focused = Riders->focusedRecord();
        if (focused < 0) {
            func_ShowMsg(kNoRider, kI);
            return;
        }
        codes << m->value(focused, "CPV_WK_CODE").toString();
    }
    if (!FRM_PPL_WK_WKGRP)
        FRM_PPL_WK_WKGRP = new TFRM_PPL_WK_WKGRP;
    // The store has to be set before the combo is filled, as the group request is built from it.
    // The popup object is reused between openings, so the code list is replaced and not added to.
    FRM_PPL_WK_WKGRP->FSWK_WKGRP_ST_CODE = StCode;
    FRM_PPL_WK_WKGRP->proc_GetComboWkGrpInfo();
    FRM_PPL_WK_WKGRP->FSLWK_CODE_LIST = codes;
    FRM_PPL_WK_WKGRP->proc_Show();
}

void proc_FreeWkGrpAssign()
{
    proc_FreePopup(FRM_PPL_WK_WKGRP);
}
