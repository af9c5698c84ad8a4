#pragma once
// The settlement screen (FRM_CALCULATE), one of the top menu's board screens:
// the cash history of up to seven days filtered by cash-type groups, and the
// fees by day and item of less than a month.
#include <QDate>
#include <QStringList>

#include "main/BoardScreen.h"

class DateEdit;
class GridView;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The refusal of a cash-history period, empty when it may be searched.
QString func_CashPeriodError(const QDate &From, const QDate &To);
// The refusal of a fee-list period, empty when it may be searched.
QString func_FeePeriodError(const QDate &From, const QDate &To);

class TFRM_CALCULATE : public BoardScreen
{
    Q_OBJECT
public:
    explicit TFRM_CALCULATE(QWidget *parent = nullptr);
    ~TFRM_CALCULATE() override;

    QTabWidget *CPC_CALCULATE;
    QWidget *CTS_CALCULATE0;
    QWidget *tsCashDetail;
    QWidget *tsCashOstd;
    QWidget *tsPaySend;
    QLabel *lbGrpName;
    QLineEdit *CTE_STOCK_NAME;
    DateEdit *CDE_FROM0;
    DateEdit *CDE_TO0;
    QPushButton *CBT_SEARCH0;
    QPushButton *CBT_EXCEL0;
    QCheckBox *chkCalcCachGrp;
    GridView *cxGridCalcCashGrpList;
    GridView *CTV_CASH_VIEW;
    QLabel *lbCashDTGrpName;
    QLineEdit *edtCashDTGrpName;
    DateEdit *dtCashDTFrom;
    DateEdit *dtCashDTTo;
    QPushButton *cxButton2;
    QPushButton *btnCashDTExcelSave;
    GridView *cxGridCashDetail;

    // The cash-type codes of the ticked groups.
    QStringList FSLCHK_GRP_SYCODE;
    QString FSSAVE_CASH_SEARCH;

    void proc_LoadCashGrpList();
    void proc_SetChkGrpSyCode();
    void proc_FilterCashList();
    void proc_SearchCashList();
    void CBT_SEARCH0Click() { proc_SearchCashList(); }
    void cxButton2Click();
    void CBT_EXCEL0Click();
    void chkCalcCachGrpClick();
    void CCG_GRP_CHKPropertiesEditValueChanged();
};

extern TFRM_CALCULATE *FRM_CALCULATE;
