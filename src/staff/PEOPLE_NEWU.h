#pragma once
// The staff screen (FRM_PEOPLE_NEW), one of the top menu's board screens: the
// riders of a branch's master store, filtered on the screen and exported.
#include <QList>
#include <QStringList>
#include <array>

#include "foundation/KeyList.h"
#include "main/BoardScreen.h"

class DateEdit;
class GridView;
class ImageCombo;
class QJsonValue;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class TPeopleUserSheet;
class TPeopleWkGrpSheet;

// Rider statuses of the status filter and column ("-1" is the filter's "전체").
QList<QPair<QString, QString>> func_PeopleStatusItems();
// The working-hours text of a rider row: "hh:nn ~ hh:nn" from the four
// two-character pieces of the "hhnnhhnn" field, whatever of it is there.
QString func_PeopleWorkTime(const QString &Hours);
// A "yyyymmdd" date trimmed and shown "yyyy-mm-dd"; empty stays empty.
QString func_PeopleJoinDate(const QString &Date);
// "등록" when a paper count is 1 or more, else "미등록".
QString func_PeoplePaper(const QString &Count);
// The master store of a branch: the first store of the branch marked as its
// master; empty when it has none.
QString func_BranchMasterStore(const QString &BranchCode);

// The staff screens' spreadsheet export: the save dialog offers
// SuggestedName; the grid is written to the chosen file, which is then opened.
void func_ExportStaffGrid(const GridView *Grid, const QString &SuggestedName);

// One person's month on the attendance sheet; the day arrays are indexed by
// the day of the month, 1..31 (entry 0 unused).
struct TAttData
{
    using Days = std::array<QString, 32>;
    QString sGB;
    QString sCode;
    QString sSal_Type;
    QString sTax_Type;
    QString spay_Type;
    QString sSal_Amt;
    Days sStTime;
    Days sEdTime;
    Days sMin;
    Days sFixMin;
    Days sFixPay;
    Days sMsg;
};

// Minutes as hours and minutes: "00:45", "02:05", "100:00".
QString func_AttendTimeText(qint64 Minutes);
// A day's pay text in whole won: a decimal amount rounded half up, 0 when
// not a number. The sheet's cells and totals and the day editor all use it.
qint64 func_AttendPay(const QString &Text);
// The day of a "yyyymmdd" date (characters 7-8), 1 when they are not a
// number; the caller refuses a day outside 1..31.
int func_AttendDay(const QString &Date);
// The grade letter of an average rating.
QString func_GetAverageValToGrade(qint64 Average4);
// A distance in metres as kilometres with one decimal, rounded half away
// from zero, as a four-decimal value; 0 for 0, less or not a number.
qint64 func_RecordDistanceKm(const QString &Metres);

class TFRM_PEOPLE_NEW : public BoardScreen
{
    Q_OBJECT
public:
    explicit TFRM_PEOPLE_NEW(QWidget *parent = nullptr);
    ~TFRM_PEOPLE_NEW() override;

    QTabWidget *CPC_PEOPLE;
    QWidget *CTS_PEOPLE0;
    // Attendance, performance, deduction groups and program users: their
    // contents come with the screens they belong to.
    QWidget *CTS_PEOPLE2;
    QWidget *CTS_PEOPLE1;
    QWidget *tbPeopleWkDvryRule;
    QWidget *tbUserManager;
    ImageCombo *cbPeopleAdminDvryBR;
    QLineEdit *CTE_SEARCH_NAME;
    QLineEdit *CTE_SEARCH_PHONE;
    QLineEdit *CTE_SEARCH_ENO;
    ImageCombo *CCB_STATUS0;
    QPushButton *CBT_SEARCH0;
    QPushButton *CBT_EXCEL0;
    QPushButton *cxButton7; // "차감그룹설정"
    QPushButton *cxButton5;       // "배송원 등록"
    QPushButton *cxButton6;       // "배송원 수정"
    QPushButton *CBT_PEOPLE_ADD0; // "종업원 등록" (hidden)
    QPushButton *cxButton9;       // "종업원 등록" of the user tab (hidden)
    GridView *CTV_PEOPLE_VIEW;
    ImageCombo *CCB_WA;
    ImageCombo *CCB_BT; // banks, for the attendance sheet's withdrawal bank column
    TPeopleWkGrpSheet *WkGrpSheet;
    TPeopleUserSheet *UserSheet;
    QWidget *cxTabSheet4;
    ImageCombo *cbPeopleWkLimitBR;
    QPushButton *btnPeopleWkLimitSearch;
    GridView *cxGridWkLimitWKList;
    GridView *cxGridWkLimitWkST;

    QString FPPL_ADMIN_SELECT_BR_CODE;
    QString FPPL_ADMIN_SELECT_ST_CODE;
    QString FPPL_WK_LIMIT_BR_CODE;
    QString FPPL_WK_LIMIT_ST_CODE;
    QString FPPL_WK_LIMIT_WK_CODE;

    void proc_People_Init();
    void cbPeopleAdminDvryBRPropertiesChange();
    void proc_Load_People();
    void CBT_SEARCH0Click() { proc_Load_People(); }
    void proc_People_Filter();
    void CBT_EXCEL0Click();
    void cxButton7Click();
    // The record editor: Kind "W" or "E" for a new person.
    void cxButton5Click(const QString &Kind);
    // The record editor with the focused rider row.
    void cxButton6Click();
    // The "캐쉬" footer: the sum of the shown riders' cash.
    qint64 func_CashSum() const;
    void cbPeopleWkLimitBRPropertiesChange();
    void cxGridWkLimitWKListCellClick();
    void proc_Load_WkLimitSt(const QString &WkCode);
    QString func_CashFooter() const;

    // ---- attendance sheet ----
    ImageCombo *cbPeopleAttendBR;
    ImageCombo *CICB_COMMUTE_YEAR;
    ImageCombo *CICB_COMMUTE_MONTH;
    QLineEdit *cxTextEdit1;
    QLineEdit *cxTextEdit5;
    QLineEdit *cxTextEdit6;
    ImageCombo *CCB_STATUS1;
    QPushButton *CBT_SEARCH2;
    QPushButton *CBT_EXCEL2;
    GridView *TCG_COMMUTE_BV;
    QList<TAttData> AttData;
    KeyList slAttCode; // kind + "," + code, in step with AttData and the records
    QString FPPL_ATTEND_SELECT_BR_CODE;
    QString FPPL_ATTEND_SELECT_ST_CODE;

    void cbPeopleAttendBRPropertiesChange();
    void proc_Attend_SetMonth();
    void proc_Load_Attend();
    void CBT_SEARCH2Click() { proc_Load_Attend(); }
    void proc_Attend_Filter();
    void proc_Attend_Sum();
    // Record and grid column (item) of the double-clicked cell.
    void TCG_COMMUTE_BVCellDblClick(int Record, int Item);
    // The day editor's saved values. iRow is where the person was when the
    // editor opened; a reload may have moved him since, so the row is found
    // by kind and code, and an answer for another month or for a person no
    // longer on the sheet is dropped.
    void proc_Modify_Att(int iRow, const QString &sGb, const QString &sCode, const QString &sDate,
                         const QString &sFixMin, const QString &sFixPay, const QString &sMemo);
    void CBT_EXCEL2Click();
    // Year and month of the sheet as sent ("yyyy", "mm").
    QString func_AttendYear() const;
    QString func_AttendMonth() const;

    // ---- performance ----
    ImageCombo *cbPeopleRecordBR;
    DateEdit *CDE_SEARCH_SD1;
    DateEdit *CDE_SEARCH_ED1;
    QLineEdit *cxTextEdit7;
    QLineEdit *cxTextEdit8;
    QLineEdit *cxTextEdit9;
    ImageCombo *CCB_STATUS2;
    QPushButton *CBT_SEARCH1;
    QPushButton *CBT_EXCEL1;
    GridView *CTV_GRADE;
    QString FPPL_RECORD_SELECT_BR_CODE;
    QString FPPL_RECORD_SELECT_ST_CODE;

    void cbPeopleRecordBRPropertiesChange();
    void proc_Load_Record();
    void CBT_SEARCH1Click() { proc_Load_Record(); }
    void proc_Record_Filter();
    void CTV_GRADECellDblClick();
    void CBT_EXCEL1Click();
    // The "변경" button of the focused rider row.
    void CPV_GRADE_CHGPropertiesButtonClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void proc_AddPeopleRow(const QStringList &f);
    // The average and grade cells of a rider row.
    void proc_SetGrade(int Record, qint64 Average4);
    void buildLimitTab();
    void buildAttendTab();
    void buildRecordTab();
    void proc_Attend_Init();
    void proc_AddAttendPerson(const QJsonValue &Row);
    void proc_AddAttendDay(const QJsonValue &Row);
    // Redraws the four cells of one day of a record from AttData.
    void proc_ShowAttendDay(int Record, int Day);
    void proc_AddRecordRow(const QJsonValue &Row);
};

extern TFRM_PEOPLE_NEW *FRM_PEOPLE_NEW;
