#pragma once
// The order-centred dispatch control window (FRM_WORK_CONTROL_O): created without an owner by the
// main window's 관제 button on first use and shown as a window of its own
// (never in the board panel); it stays on top and lives until shutdown.
// Its branch is the order board's; without one it is covered and keeps its size.
#include "dispatch/WorkControlForm.h"

class QComboBox;
class RiderCardView;
class QRadioButton;
class QSplitter;
class QStackedWidget;

class TFRM_WORK_CONTROL_O : public WorkControlForm
{
    Q_OBJECT
public:
    explicit TFRM_WORK_CONTROL_O(QWidget *parent = nullptr);
    ~TFRM_WORK_CONTROL_O() override;

    // ---- left ----
    QWidget *Panel2 = nullptr;
    QSplitter *Splitter2 = nullptr;
    QWidget *Panel3 = nullptr;
    // The rider card board's choices.
    QCheckBox *chk3001 = nullptr;
    QCheckBox *chk3003 = nullptr;
    QCheckBox *chk4001 = nullptr;
    QRadioButton *radBlock = nullptr; // 배차판
    QRadioButton *radList = nullptr;  // 목록
    QComboBox *cbWkEAddrCnt = nullptr;
    QStackedWidget *cxGrid1 = nullptr; // the riders as cards or as the table CTV_DVRY
    RiderCardView *CTV_DVRY_CARD = nullptr; // the cards, over CTV_DVRY's records
    // The card filter: an OR-list on CTV_DVRY_CARD_ATTEND_VIEW.
    GridCriteriaList FWkCardFilter;
    GridCriteriaRef FFWkCardFilter1; // set with the root (FormCreate)
    int FWkEAddrCnt = 3; // destination slots shown on a card
    QWidget *Panel4 = nullptr;

    // ---- right ----
    QWidget *pnlMap = nullptr;
    QPushButton *btnSelectOrdDel = nullptr; // "선택\n삭제"
    QLabel *cxLabel2 = nullptr;              // "배차/출발 현황"
    QTimer *Timer2 = nullptr;

    // "총판을 선택되지 않았습니다.", over the whole form while no branch is chosen.
    QLabel *pnlTotalShoadow = nullptr;

    bool FBCreate = false;

    void FormCreate();
    // The board's branch shown: everything of the screen starts over and the
    // board's refresh feeds it; no branch covers the screen.
    void cbWkControlBrPropertiesChange();
    // "전체배송원보기": the overview of all riders again.
    void btnWorkAllViewClick();
    // Whether a resize may happen (only while uncovered); the cover follows
    // the form's size in any case.
    bool FormCanResize(int NewWidth, int NewHeight);
    // The rider submenu of the rider-order menu, from the riders loaded.
    void proc_SetChgDvryMenu();
    // The board's branch into the (disabled) branch combo: the branch change
    // runs when it differs; a value the combo does not list means no branch.
    void proc_FollowBoardBranch(const QString &Value);

    // An order onto the ready-order list or off it. iType 1: from the board,
    // added when absent and open (2001, 2002, 3001, 3003), removed when
    // listed; 2: removed once it is no longer open; 3: removed.
    void proc_OrderAddDelInMap(const QString &sOrderNo, int iType);
    void proc_OrderChangeMultiInfo(bool bStart) override;
    // "선택삭제": every ticked ready order off the list.
    void btnSelectOrdDelClick();
    // The ticked ready orders (not yet with him) to a rider; each accepted
    // one leaves the list and is unticked on the board.
    void proc_MultiBaechaToWorker(const QString &WkCode);
    void btnWorkMultiBaechaClick();
    void CTV_DVRY_CARD_BAECHA_BTNPropertiesButtonClick();
    void CTV_DVRY_WK_BAECHAPropertiesButtonClick();

    // ---- the rider cards ----
    // Every rider's latest address and destination slots anew.
    void proc_WorkEAddrChange();
    // One destination slot (1 to 9) of the card of Record.
    void proc_SetWkEAddrSlot(int Slot, int Record, const QString &Status, const QString &Addr, const QString &Time);
    // The background of an address by its state (the board's 배차 / 출발 /
    // 완료 colours); invalid for any other state.
    QColor proc_DrawWkEAddrCell(const QString &Status) const;
    // The nine slots of a card from the rider's orders: 3001, then 3003, then
    // 4001 as their boxes are checked, the newest first.
    void proc_FillWkEAddr(const TWORK_INFO &Rider, int Record);
    void chk3001Click();
    void cbWkEAddrCntPropertiesChange();
    void radBlockClick();
    void radListClick();
    void CTV_DVRY_CARDCellClick(Qt::MouseButton Button);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool func_CardView() const override;
    void proc_SelectRiderCard(const QString &WkCode) override;
    void proc_WriteRiderCard(const TWORK_INFO &Rider, int Record, bool Names) override;
    void proc_AfterStatusFilter() override;

private:
    // Covers the screen (no branch) or uncovers it; covered it cannot be resized.
    void proc_SetCovered(bool Covered);
    // The ready-order panel fits its rows: 2 to 7 of them.
    void proc_FitReadyPanel();
};

extern TFRM_WORK_CONTROL_O *FRM_WORK_CONTROL_O;
