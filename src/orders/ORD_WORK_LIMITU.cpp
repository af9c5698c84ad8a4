/*
 * Builds the dialog that shows one rider's restriction state at one store and applies a new one.
 * The opener puts the store and rider codes into the kept instance, then has them loaded, and
 * shows the window only if the load succeeded. The load empties the widgets, fills the history
 * grid and the labels through two callbacks, and sets the current state together with a proposed
 * next one. Applying checks the choice and the length of the reason, sends them for the same two
 * codes, and then closes, stays open, or reloads, depending on how the sending ended.
 */
#include "orders/ORD_WORK_LIMITU.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "foundation/WorkerLimits.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "widgets/AccessName.h"
#include "widgets/ButtonBusy.h"
#include "widgets/GridView.h"
#include "widgets/TabLeaves.h"

// Null until proc_OpenWorkLimit first needs it; later openings reuse the same object, so what an
// earlier rider left in it has to be cleared by the load.
TFRM_ORD_WORK_LIMIT *FRM_ORD_WORK_LIMIT = nullptr;

namespace {

// Used here only to head the log line of a failed load.
const QString kHistoryReq = QStringLiteral("CS07_33_V01");

// Adds a captioned label that stays empty until a load fills it. The accessible name is the
// caption with its runs of blanks reduced to one, so "총    판" is named "총 판".
QLabel *infoRow(QWidget *parent, QFormLayout *form, const char *name, const QString &caption)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAccessibleName(caption.simplified());
    form->addRow(caption, label);
    return label;
}

} // namespace

// Only builds and connects the widgets; no rider is read here. addItems leaves both combos on
// their first entry, and it is the clearing at the start of a load that takes them to no
// selection.
TFRM_ORD_WORK_LIMIT::TFRM_ORD_WORK_LIMIT()
    : PopupForm(QStringLiteral("FRM_ORD_WORK_LIMIT"), QStringLiteral("배차제한설정"),
                QStringLiteral("배송원 배차제한/이력"), 560)
{
    // The title box is cxGroupBox37 of the design: it drags the window.
    CGB_GROUP_POPUP_TITLE->setAccessibleName(QStringLiteral("배송원 배차제한/이력"));
    auto *form = new QFormLayout;
    lbWkName = infoRow(this, form, "lbWkName", QStringLiteral("배송원명"));
    lbWkGrpName = infoRow(this, form, "lbWkGrpName", QStringLiteral("배송그룹"));
    lbWkBrName = infoRow(this, form, "lbWkBrName", QStringLiteral("총    판"));
    lbStName = infoRow(this, form, "lbStName", QStringLiteral("제한가맹점"));

    // The position in this list is the state's number: 0, 1, 2. Loading selects by that number and
    // applying sends the chosen index as text, so reordering the entries would change what is
    // sent.
    const QStringList states{QStringLiteral("없음"), QStringLiteral("경고상태"), QStringLiteral("제한상태")};
    auto *change = new QHBoxLayout;
    cbRSTRBef = new QComboBox(this);
    cbRSTRBef->setObjectName(QStringLiteral("cbRSTRBef"));
    cbRSTRBef->addItems(states);
    cbRSTRBef->setEnabled(false);
    proc_SetAccessName(cbRSTRBef, QStringLiteral("현재상태"));
    cbRSTRAft = new QComboBox(this);
    cbRSTRAft->setObjectName(QStringLiteral("cbRSTRAft"));
    cbRSTRAft->addItems(states);
    proc_SetAccessName(cbRSTRAft, QStringLiteral("변경상태"));
    change->addWidget(cbRSTRBef, 1);
    change->addWidget(new QLabel(QStringLiteral("->"), this));
    change->addWidget(cbRSTRAft, 1);
    form->addRow(QStringLiteral("상태변경"), change);

    mmRSTRReason = new QPlainTextEdit(this);
    mmRSTRReason->setObjectName(QStringLiteral("mmRSTRReason"));
    makeTabLeave(mmRSTRReason);
    mmRSTRReason->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmRSTRReason->setFixedHeight(70);
    proc_SetAccessName(mmRSTRReason, QStringLiteral("변경사유"));
    form->addRow(QStringLiteral("변경사유"), mmRSTRReason);
    body()->addLayout(form);

    cxGridWkLimit = new GridView(this);
    cxGridWkLimit->setObjectName(QStringLiteral("cxGridWkLimit"));
    proc_SetAccessName(cxGridWkLimit, QStringLiteral("배차제한 이력"));
    cxGridWkLimit->addColumn(QStringLiteral("GWL_LOG_DATE"), QStringLiteral("등록일"));
    cxGridWkLimit->addColumn(QStringLiteral("GWL_RSTR_TYPE"), QStringLiteral("상태"));
    cxGridWkLimit->addColumn(QStringLiteral("GWL_RSTR_MEMO"), QStringLiteral("사유"));
    cxGridWkLimit->addColumn(QStringLiteral("GWL_LOG_NO"), QStringLiteral("그룹상태"));
    cxGridWkLimit->addColumn(QStringLiteral("GWL_PUT_USER_ID"), QStringLiteral("그룹 기존 상품"));
    GridModel *m = cxGridWkLimit->gridModel();
    // The records keep the codes "0", "1" and "2"; the grid shows these words in their place.
    m->setColumnItems(m->columnIndex(QStringLiteral("GWL_RSTR_TYPE")),
                      {{QStringLiteral("0"), QStringLiteral("없음")},
                       {QStringLiteral("1"), QStringLiteral("경고")},
                       {QStringLiteral("2"), QStringLiteral("제한")}});
    const int memo = m->columnIndex(QStringLiteral("GWL_RSTR_MEMO"));
    // The hint repeats the whole reason, for texts longer than the column is wide.
    m->setColumnHint(memo, [m, memo](int record) { return m->displayText(record, memo); });
    cxGridWkLimit->setColumnVisible(QStringLiteral("GWL_LOG_NO"), false);
    cxGridWkLimit->setColumnVisible(QStringLiteral("GWL_PUT_USER_ID"), false);
    cxGridWkLimit->setColumnWidth(m->columnIndex(QStringLiteral("GWL_LOG_DATE")), 139);
    cxGridWkLimit->setColumnWidth(m->columnIndex(QStringLiteral("GWL_RSTR_TYPE")), 81);
    cxGridWkLimit->horizontalHeader()->setStretchLastSection(true);
    cxGridWkLimit->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Keeps header clicks from reordering the history, which has one fixed order, set below.
    cxGridWkLimit->setSortingEnabled(false);
    cxGridWkLimit->setDataRowHeight(25);
    cxGridWkLimit->setHeaderHeight(30);
    // FormCreate: the newest change first.
    cxGridWkLimit->sortByText(QStringLiteral("GWL_LOG_DATE"), Qt::DescendingOrder);
    cxGridWkLimit->setMinimumHeight(200);
    body()->addWidget(cxGridWkLimit, 1);

    // Both button pointers are null until this call fills them, so the naming and connecting have
    // to come after it.
    addFootButtons(cxButton1, QStringLiteral("적용"), CBT_PEOPLE_POINT_CLOSE);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    CBT_PEOPLE_POINT_CLOSE->setObjectName(QStringLiteral("CBT_PEOPLE_POINT_CLOSE"));
    connect(cxButton1, &QPushButton::clicked, this, &TFRM_ORD_WORK_LIMIT::cxButton1Click);
    connect(CBT_PEOPLE_POINT_CLOSE, &QPushButton::clicked, this, &TFRM_ORD_WORK_LIMIT::CBT_PEOPLE_POINT_CLOSEClick);
}

// For 0, 1 and 2 the result is 1, 2 and 1: never the state passed in, so the proposal can be
// applied as it stands without meeting the same-state refusal.
int TFRM_ORD_WORK_LIMIT::func_ProposedState(int State)
{
    return State >= 2 ? 1 : State + 1;
}

void TFRM_ORD_WORK_LIMIT::proc_ClearWkRSTRInfo()
{
    for (QLabel *l : {lbWkName, lbWkGrpName, lbWkBrName, lbStName})
        l->clear();
    // Neither combo holds a state until the rider's row is read.
    cbRSTRBef->setCurrentIndex(-1);
    // With index -1 cxButton1Click returns at once, so nothing can be applied before a state is
    // set.
    cbRSTRAft->setCurrentIndex(-1);
    mmRSTRReason->clear();
    cxGridWkLimit->gridModel()->clearRecords();
}

bool TFRM_ORD_WORK_LIMIT::func_GetWkRSTRInfo()
{
    // Without both codes nothing is requested and the widgets are left as they were.
    if (FS_WK_RSTR_ST_CODE.isEmpty() || FS_WK_RSTR_WK_CODE.isEmpty())
        return false;
    proc_ClearWkRSTRInfo();
    GridModel *m = cxGridWkLimit->gridModel();
    // Paired with endUpdate below; a std::exception from the load is caught in between, so the
    // pair is still closed.
    m->beginUpdate();
    bool read = false;
    // A rider never restricted at this store has no heading row: he stands at
    // "없음" and his first change is a warning.
    const auto setState = [this](int State) {
        cbRSTRBef->setCurrentIndex(State);
        cbRSTRAft->setCurrentIndex(func_ProposedState(State));
    };
    bool riderRead = false;
    try {
        read = func_LoadWorkerLimitHistory(
            FS_WK_RSTR_ST_CODE, FS_WK_RSTR_WK_CODE, {},
            [m](const TWorkerLimitLog &h) {
                const int r = m->appendRecord();
                m->setValue(r, QStringLiteral("GWL_LOG_NO"), h.LOG_NO);
                m->setValue(r, QStringLiteral("GWL_LOG_DATE"), h.LOG_DATE);
                m->setValue(r, QStringLiteral("GWL_PUT_USER_ID"), h.PUT_USER_ID);
                m->setValue(r, QStringLiteral("GWL_RSTR_TYPE"), h.RSTR_TYPE);
                m->setValue(r, QStringLiteral("GWL_RSTR_MEMO"), h.RSTR_MEMO);
            },
            [this, &setState, &riderRead](const TWorkerLimitRider &w) {
                // Several rows: the last one decides.
                riderRead = true;
                lbWkName->setText(w.WK_NAME);
                lbWkGrpName->setText(w.DVRY_TYPE_NAME);
                lbWkBrName->setText(w.BR_NAME);
                lbStName->setText(w.ST_NAME);
                // Keeps the index within the three entries: "5" selects 2, "-1" selects 0, and
                // text that is no number counts as 0.
                setState(std::clamp(func_IntOr(w.RSTR_STATUS, 0), 0, 2));
            });
    } catch (const std::exception &e) {
        proc_WriteLog(kHistoryReq + QStringLiteral(" Exception Err ") + QString::fromUtf8(e.what()));
        read = false;
    }
    m->endUpdate();
    // Only a complete reading may conclude "never restricted". After a failed one without a rider
    // row both combos stay at -1.
    if (read && !riderRead)
        setState(0);
    return read;
}

void TFRM_ORD_WORK_LIMIT::cxButton1Click()
{
    if (cbRSTRAft->currentIndex() < 0)
        return;
    if (cbRSTRAft->currentIndex() == cbRSTRBef->currentIndex()) {
        func_ShowMsg(QStringLiteral("같은상태로는 변경할 수 없습니다."), QStringLiteral("I"));
        return;
    }
    const QString reason = mmRSTRReason->toPlainText();
    // Hangul syllables take 3 bytes each in UTF-8: 66 make 198 and pass, 67 make 201 and are
    // refused. Exactly 200 bytes still pass.
    if (reason.trimmed().toUtf8().size() > kReasonBytes) {
        func_ShowMsg(QStringLiteral("변경사유는 최대 200(한글 66글자) 입니다."), QStringLiteral("I"));
        return;
    }
    bool saved = false;
    TSendOutcome outcome = TSendOutcome::NotSent;
    // Taken before sending, because the reload after a lost answer resets the combo.
    const int chosen = cbRSTRAft->currentIndex();
    {
        // The block ends the guard's life before the dialog closes or reloads.
        const ButtonBusy busy(cxButton1);
        // The reason goes as typed, blanks included.
        saved = func_SetWorkerRestriction(FS_WK_RSTR_ST_CODE, FS_WK_RSTR_WK_CODE, QString::number(chosen), reason,
                                          &outcome);
    }
    // Any outcome other than saved or Lost leaves the dialog open with the choice and reason
    // untouched, ready for another try.
    if (saved) {
        close();
    } else if (outcome == TSendOutcome::Lost) {
        // The change may stand: the rider's state and history as the server
        // holds them; the reason typed stays, and so does the choice while
        // the state is not yet the chosen one.
        func_GetWkRSTRInfo();
        // The reload has emptied the box, so the text is put back from the copy.
        mmRSTRReason->setPlainText(reason);
        // Say 1 was sent for a rider at 0. If the reload reads 1, the change stood and the new
        // proposal 2 remains; if it reads 0, the choice goes back to 1. After a reload that set no
        // state, -1 differs from 1 too, so the choice also returns.
        if (cbRSTRBef->currentIndex() != chosen)
            cbRSTRAft->setCurrentIndex(chosen);
    }
}

void TFRM_ORD_WORK_LIMIT::CBT_PEOPLE_POINT_CLOSEClick()
{
    close();
}

void proc_OpenWorkLimit(const QString &StCode, const QString &WkCode)
{
    if (WkCode.isEmpty()) {
        func_ShowMsg(QStringLiteral("해당주문에 배차된 배송원이 없습니다."), QStringLiteral("I"));
        return;
    }
    if (!FRM_ORD_WORK_LIMIT)
        FRM_ORD_WORK_LIMIT = new TFRM_ORD_WORK_LIMIT;
    // Both codes are set on every opening, before the load: the load and the later apply read them
    // from these fields.
    FRM_ORD_WORK_LIMIT->FS_WK_RSTR_ST_CODE = StCode;
    FRM_ORD_WORK_LIMIT->FS_WK_RSTR_WK_CODE = WkCode;
    if (FRM_ORD_WORK_LIMIT->func_GetWkRSTRInfo())
        FRM_ORD_WORK_LIMIT->proc_Show();
}
