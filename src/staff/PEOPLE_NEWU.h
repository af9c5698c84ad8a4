#pragma once
// The staff screen (FRM_PEOPLE_NEW), one of the top menu's board screens: the
// riders of a branch's master store, filtered on the screen and exported.
#include <QStringList>

#include "main/BoardScreen.h"

class GridView;
class ImageCombo;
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
    // The "캐쉬" footer: the sum of the shown riders' cash.
    qint64 func_CashSum() const;
    void cbPeopleWkLimitBRPropertiesChange();
    void cxGridWkLimitWKListCellClick();
    void proc_Load_WkLimitSt(const QString &WkCode);
    QString func_CashFooter() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void proc_AddPeopleRow(const QStringList &f);
    void buildLimitTab();
};

extern TFRM_PEOPLE_NEW *FRM_PEOPLE_NEW;
