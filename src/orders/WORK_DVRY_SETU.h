#pragma once
// The delivery-group rule settings window (FRM_DVRY_SET, "배송그룹 설정관리"),
// opened from the order board's "배송그룹설정": created on first use and
// kept, shown modeless on top; closing only hides it. Every showing loads the
// rules of the user's delivery group from the server (working hours, delay,
// surcharges by time, weekday and weather, board displays, dispatch wait,
// simultaneous dispatch, alarms, list order, permissions) onto three pages;
// "적용" checks them and saves them back.
#include <QString>
#include <QStringList>

#include "foundation/ugnl.h"
#include "widgets/PopupForm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QShowEvent;
class QTabWidget;
class MoneyEdit;

// The rule fields of a group's load row (fields 1 to 34, by position) into
// Group, all or none: a row that ends before field 34 throws
// std::out_of_range and leaves Group as it was.
void proc_ReadDvryGrpRow(const QStringList &Fields, TDVRY_GRP_INFO &Group);
// The entry of gDvryGrpInfo of a delivery type; -1 when no entry has it.
int func_DvryGrpIndex(const QString &DvryTypeCd);

class TFRM_DVRY_SET : public PopupForm
{
    Q_OBJECT
public:
    TFRM_DVRY_SET();

    QLabel *cxGroupBox37 = nullptr;                // the title bar (the popup's title box)
    QPushButton *CBT_PEOPLE_POINT_CLOSE = nullptr; // "닫기": hides the window
    QPushButton *cxButton1 = nullptr;              // "적용"
    QLineEdit *CTE_DVRY_NAME = nullptr;            // the group's name, read-only
    QTabWidget *pcDvryGrpInfo = nullptr;           // 기본 / 가맹점 / 배송원

    // 기본
    QRadioButton *radWkUseY = nullptr, *radWkUseN = nullptr;
    QComboBox *cbWkFromHH = nullptr, *cbWkFromMM = nullptr, *cbWkToHH = nullptr, *cbWkToMM = nullptr;
    QComboBox *CCB_LATE_TIME = nullptr; // "없음", "5분" .. "60분"; another stored value shows as its text
    QRadioButton *chkAddDelayTimeN = nullptr, *chkAddDelayTimeY = nullptr, *chkAddDelayTimeW = nullptr,
                 *chkAddDelayTimeA = nullptr;
    QRadioButton *radDvryN = nullptr, *radDvryY = nullptr;
    // 가맹점
    QRadioButton *CRB_APPLY = nullptr, *CRB_NO_APPLY = nullptr;
    MoneyEdit *CCE_APPLY_ADD_CHARGE = nullptr;
    QComboBox *CCB_APPLY_FROM_HH = nullptr, *CCB_APPLY_FROM_MM = nullptr, *CCB_APPLY_TO_HH = nullptr,
              *CCB_APPLY_TO_MM = nullptr;
    QRadioButton *radWeekDayY = nullptr, *radWeekDayN = nullptr;
    MoneyEdit *edtWeekDayFee = nullptr;
    QList<QCheckBox *> chkWeekDay; // chkWeekDay1 "일" .. chkWeekDay7 "토"
    QRadioButton *radExAddY = nullptr, *radExAddN = nullptr;
    MoneyEdit *edtExAddFee = nullptr;
    QList<QCheckBox *> chkView; // chkView1 .. chkView4
    QRadioButton *radStReadyFixY = nullptr, *radStReadyFixN = nullptr;
    QRadioButton *radStDvryPayY = nullptr, *radStDvryPayN = nullptr;
    // 배송원
    QRadioButton *radWkCthTimeY = nullptr, *radWkCthTimeN = nullptr;
    MoneyEdit *edtWkCthTime = nullptr;
    QRadioButton *radOnceCthCntY = nullptr, *radOnceCthCntN = nullptr;
    MoneyEdit *edtOnceCthCnt = nullptr;
    QGroupBox *grpWkCthPickup = nullptr; // hidden
    QRadioButton *radWkCthPickupY = nullptr, *radWkCthPickupN = nullptr;
    MoneyEdit *edtWkCthPickupTime = nullptr, *edtWkCthPickupCnt = nullptr;
    QRadioButton *radWkAlarmConfig1 = nullptr, *radWkAlarmConfig2 = nullptr, *radWkAlarmConfig3 = nullptr;
    QRadioButton *radWkRangeConfig1 = nullptr, *radWkRangeConfig2 = nullptr;
    QList<QCheckBox *> chkWkView;         // chkWkView1 .. chkWkView4
    QList<QCheckBox *> chkWkListOrderCfg; // chkWkListOrderCfg1 .. chkWkListOrderCfg5
    QRadioButton *radWkCthCancelN = nullptr, *radWkCthCancelY = nullptr;
    QRadioButton *radWkPreCthN = nullptr, *radWkPreCthY = nullptr;

    QString GS_DVRY_CD; // the group being edited

    void FormCreate();
    // Every showing: the group by user kind, its rules loaded and shown.
    void FormShow();
    // Loads the group's rules into Group (an entry of gDvryGrpInfo, or the
    // window's own record when the group has no entry).
    void proc_LoadDeliveryGroupSettings(const QString &DvryTypeCd, TDVRY_GRP_INFO &Group);
    // Shows a group's rules on the pages.
    void proc_ShowRules(const TDVRY_GRP_INFO &Group);
    // The save request's parameter text from the pages.
    QString func_SaveVal() const;
    // The first check the pages fail ("" when they pass).
    QString func_CheckRules() const;
    // "적용": checks, saves, and closes when the server took it.
    void cxButton1Click();
    void CBT_PEOPLE_POINT_CLOSEClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The rules of a group without an entry of gDvryGrpInfo: entry 0 is the
    // user's own group, which the board's status line reads.
    TDVRY_GRP_INFO FOTHER_GROUP;
};

extern TFRM_DVRY_SET *FRM_DVRY_SET;
