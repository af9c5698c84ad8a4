#pragma once
// The rider dispatch-restriction dialog (FRM_ORD_WORK_LIMIT, "배차제한설정"):
// a rider's restriction state toward one store with its history, and a
// change of that state with a reason. Opened from the order menus of both
// boards for the order's rider and store; made on first use and kept.
#include <QString>

#include "widgets/PopupForm.h"

class GridView;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class TFRM_ORD_WORK_LIMIT : public PopupForm
{
    Q_OBJECT
public:
    TFRM_ORD_WORK_LIMIT();

    // Set by the opener: the order's store and its rider.
    QString FS_WK_RSTR_ST_CODE;
    QString FS_WK_RSTR_WK_CODE;

    QLabel *lbWkName = nullptr;
    QLabel *lbWkGrpName = nullptr;
    QLabel *lbWkBrName = nullptr;
    QLabel *lbStName = nullptr;
    QComboBox *cbRSTRBef = nullptr; // the state now; the user cannot change it
    QComboBox *cbRSTRAft = nullptr; // the state to apply
    QPlainTextEdit *mmRSTRReason = nullptr;
    QPushButton *cxButton1 = nullptr;              // "적용"
    QPushButton *CBT_PEOPLE_POINT_CLOSE = nullptr; // "닫기"
    GridView *cxGridWkLimit = nullptr;             // the history, newest first

    // Loads the rider's state and history for the two codes: true when the
    // server answered and every page was read. A reply without the rider's
    // row is a rider never restricted at the store: "없음", a warning proposed.
    bool func_GetWkRSTRInfo();
    // "적용": the chosen state with the reason; the dialog closes once saved.
    void cxButton1Click();
    void CBT_PEOPLE_POINT_CLOSEClick();

    // The state proposed for a rider in State: none -> warning ->
    // restricted, and restricted back to warning.
    static int func_ProposedState(int State);
    // The reason's limit, counted on its trimmed text in UTF-8 bytes.
    static constexpr int kReasonBytes = 200;

private:
    void proc_ClearWkRSTRInfo();
};

extern TFRM_ORD_WORK_LIMIT *FRM_ORD_WORK_LIMIT;

// The menu item "배송원배차제한" of either board: without a rider the user
// is told so; otherwise the dialog (made on first use) loads the rider at the
// store and shows itself when the load succeeded.
void proc_OpenWorkLimit(const QString &StCode, const QString &WkCode);
