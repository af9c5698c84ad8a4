#pragma once
// The rider-centred dispatch control window (FRM_WORK_CONTROL): created without an owner by the
// main window's 관제 button on first use and shown as a window of its own
// (never in the board panel); it stays on top and lives until shutdown.
// Its own branch choice decides whose riders the order board loads for it.
#include "dispatch/WorkControlForm.h"

#include <QPoint>
#include <optional>

class QGroupBox;

class TFRM_WORK_CONTROL : public WorkControlForm
{
    Q_OBJECT
public:
    explicit TFRM_WORK_CONTROL(QWidget *parent = nullptr);

    // ---- left: the tool panel ----
    QWidget *ATP_WORK_CONTROL = nullptr;
    QGroupBox *AdvToolPanel1 = nullptr; // " 위치관제 ", rolled out and locked
    QWidget *Panel3 = nullptr;
    // Order totals: toggles that always stay pressed.
    QPushButton *CBT_DVRY_WA1 = nullptr; // 배차
    QPushButton *CBT_DVRY_WA3 = nullptr; // 출발
    QPushButton *CBT_DVRY_WA2 = nullptr; // 완료
    QWidget *Panel4 = nullptr;
    QPushButton *cxButton6 = nullptr; // caption "배 송 원 현 황", no action

    // ---- right: the map page's own parts ----
    QWidget *Panel5 = nullptr;
    QCheckBox *chkReadyDraw = nullptr;  // "체크배달요청지도표시"
    ImageCombo *cbDvryShareCall = nullptr; // "0" 전체, "1" 내그룹, "2" 공유그룹
    QPushButton *btnMultiBaechaRefresh = nullptr; // hidden "새로고침"
    QPushButton *btnWorkBaechaNow = nullptr;      // "배차/출발 현황", shown unless the panel is 1 px high

    // The share-call filter of the ready orders: an OR-list under its criteria.
    GridCriteriaList FReadyCallFilter;
    GridCriteriaRef FFReadyCallFilter1; // set with the root (FormCreate)

    void FormCreate();
    // A branch chosen: every rider and control order starts over, and the
    // board loads those of the new branch.
    void cbWkControlBrPropertiesChange();
    // "총판 배송원 전체 관제": back to the overview of all riders, no rider chosen.
    void btnWorkAllViewClick();
    // One of the three order-total buttons: it stays pressed.
    void CBT_DVRY_WA1Click(QPushButton *Sender);
    void cxImageComboBox1PropertiesChange();
    void pnlWorkBaechaResize();

    // The rider submenus of the rider-order menu, from the riders loaded.
    void proc_SetChgDvryMenu();
    void proc_SetChkChgDvryMenu();
    // "내그룹" keeps the ready orders of the controlled branch, "공유그룹" the others.
    void proc_SetReadyCallFilter();
    // The ready-order panel fits its rows (up to 7) while a rider is chosen.
    void proc_SetReadyPanelHeight();

    // ---- the rider's orders: click, colour, menu and its actions ----
    // Left: that order's route on the one-rider map; any other button: the
    // control menu for the order (its items shown as the order allows), at
    // the mouse or at MenuAt (global) when given.
    void CTV_WK_ORDCellClick(Qt::MouseButton Button, std::optional<QPoint> MenuAt = std::nullopt);
    // The control menu's items for the order of the last right click.
    void proc_SetListMenuItems();
    // A row's background by its state (the board's "Status" colours of 3001
    // and 3003, as last read by proc_ReadWkOrderColours; white for others).
    QColor func_WkOrderColour(int Record) const;
    // The two state colours from the settings file (after each feed).
    void proc_ReadWkOrderColours();
    QColor FWkOrdColour3001, FWkOrdColour3003;
    void NEtcDvryCancelClick();
    void NEtcOrderCancelItemClick(QAction *Sender);
    void NChgDvryClick(QAction *Sender);
    void NChkChgDvryClick(QAction *Sender);
    void NEtcOrderModifyClick();
    void NEtcDvryMsgClick();
    // The state of the order of the last right click, after a question.
    void proc_ChangeOrderStatus(const QString &sChgStatus, const QString &sCancelCD);

    // ---- the ready orders (every dispatchable 2001 / 2002 delivery order) ----
    void proc_OrderChangeMultiInfo(bool bStart) override;
    // One order's ready row and drawing: added, updated (and unticked) or removed.
    void proc_GetMultiBaechaAbleOrderJsonParse(const QString &Row);
    // A ready order ticked (drawn) or unticked (hidden) while only ticked ones show.
    void proc_GetWorkOrderJsonParse(const QString &Row, bool Checked, const QString &WkCode);
    using WorkControlForm::proc_GetWorkOrderJsonParse;
    void DMO_ORD_CHKPropertiesEditValueChanged(int Record);
    void chkReadyDrawClick();
    // Every ticked ready order to the selected rider.
    void btnWorkMultiBaechaClick();
    void btnMultiBaechaRefreshClick() {}
    // Whether a ready order is shown to this user (state, takeout, sharing).
    bool func_ReadyForDispatch(const QStringList &Fields) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void proc_AfterRiderClick() override;

private:
    // The board's controlled branch (FSELECT_WK_CONTROL_*) for a chosen branch.
    void proc_SelectControlBranch(const QString &Branch);
};

extern TFRM_WORK_CONTROL *FRM_WORK_CONTROL;
