#pragma once
// The settlement screen (FRM_CALCULATE), one of the top menu's board screens:
// the cash history of up to seven days filtered by cash-type groups with the
// withdrawal panel, the fees by day and item of less than a month, the
// receivables and unpaid lists, and the pay-transfer targets.
#include <QDate>
#include <QList>
#include <QStringList>

#include <functional>

#include "main/BoardScreen.h"

class DateEdit;
class GridView;
class ImageCombo;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

// The refusal of a cash-history period, empty when it may be searched.
QString func_CashPeriodError(const QDate &From, const QDate &To);
// The refusal of a fee-list period, empty when it may be searched.
QString func_FeePeriodError(const QDate &From, const QDate &To);

struct TServerReply;
// A settlement search's reading of its pages (as func_ReadListPages): Empty
// runs first, and again when the search fails part way, so that no row of an
// earlier search stays under the period now typed; a failure is told in an
// error box, which stays until read (the emptied list is no answer): no
// reply or an unreadable one as the network failure, a refusal with its
// message. Gives whether every page was read.
bool func_ReadSearchPages(const QString &ReqNum, const QList<TServerReply> &Pages, const std::function<void()> &Empty,
                          const std::function<void(const TServerReply &)> &onPage);

// The refusal of a withdrawal, empty when it may be sent: the PIN, the amount
// (plain digits only), the withdrawable amount, the bank name shown, the
// account and its holder, checked in this order. Amount takes the amount read.
QString func_WithdrawalError(const QString &Pin, const QString &AmountText, const QString &AbleText,
                             const QString &BankName, const QString &Account, const QString &Holder,
                             qint64 &Amount);

// One side of the outstanding-deduction tab: the receivables ("미수금 내역")
// and the unpaid amounts ("미지불 내역") are built and searched alike.
struct TOstdSide
{
    QString ReqNum;
    bool Receivables = true;
    DateEdit *From = nullptr;
    DateEdit *To = nullptr;
    QRadioButton *StateAll = nullptr;
    QRadioButton *StateNo = nullptr;
    QRadioButton *StateYes = nullptr;
    ImageCombo *Kind = nullptr;
    QLineEdit *TargetNm = nullptr;
    QPushButton *Search = nullptr;
    QLineEdit *TargetSearch = nullptr;
    QPushButton *TargetSearchButton = nullptr;
    GridView *Targets = nullptr;
    GridView *List = nullptr;
    // Distinct target codes and their names, in first-seen order.
    QStringList TargetList;
    QStringList TargetNameList;
    QString FilterTargetText;
    // The chosen target's code ("" = all).
    QString FilterListText;
};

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

    // Withdrawal panel.
    QPushButton *CBT_WITHDRAWAL;
    QGroupBox *CGB_WITHDRAWAL;
    QLabel *lbGrpNameCashOut;
    QLineEdit *CTE_STOCK_NAME1;
    QLineEdit *CTE_NOW_CASH1;
    QLineEdit *CTE_NOW_CASH2;
    ImageCombo *CICB_BANK;
    QLineEdit *CTE_BANK_ACC;
    QLineEdit *CTE_ACCOUNT_OWNER;
    QLineEdit *CTE_WITHDRAWAL_PINNO;
    QLineEdit *CTE_WITHDRAWAL_AMT;
    QPushButton *CBT_PAY_WITHDRAWAL;
    QPushButton *CBT_PAY_CANCEL;

    // Receivables ("MiSu") and unpaid ("MiJi") sub-tabs.
    QTabWidget *cxPageControl1;
    QWidget *cxTabSheet2;
    QWidget *cxTabSheet1;
    TOstdSide FMiSu;
    TOstdSide FMiJi;

    // Pay-transfer tab.
    QLabel *lbPaySendGrpNM;
    QLineEdit *edtPaySendGrpNM;
    QRadioButton *radPaySendTarget1;
    QRadioButton *radPaySendTarget2;
    QRadioButton *radPaySendTarget3;
    QRadioButton *radPaySendTarget4;
    QLineEdit *edtPaySendTargetNM;
    QLineEdit *edtTargetSearchWord;
    QPushButton *btnPaySendSearch;
    QPushButton *btnPaySend;
    GridView *cxGridPaySendTarget;
    QString FSPS_SELECT_TARGET_CODE;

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

    void proc_init();
    void CBT_WITHDRAWALClick();
    void CBT_PAY_WITHDRAWALClick();
    void CBT_PAY_CANCELClick();

    void proc_SearchMiSu() { proc_SearchOstd(FMiSu); }
    void proc_SearchMiJi() { proc_SearchOstd(FMiJi); }
    void proc_SetMiSuTargetGrid() { proc_SetOstdTargetGrid(FMiSu); }
    void proc_SetMiJiTargetGrid() { proc_SetOstdTargetGrid(FMiJi); }
    void proc_FilterMiSuList() { proc_FilterOstdList(FMiSu); }
    void proc_FilterMiJiList() { proc_FilterOstdList(FMiJi); }
    void proc_FilterMiSuTarget() { proc_FilterOstdTarget(FMiSu); }
    void proc_FilterMiJiTarget() { proc_FilterOstdTarget(FMiJi); }
    void btnMiSuSearchClick() { proc_OstdSearchClick(FMiSu); }
    void btnMiJiSearchClick() { proc_OstdSearchClick(FMiJi); }
    void cxGridMiSuTargetCellClick() { proc_OstdTargetClick(FMiSu); }
    void cxGridMiJiTargetCellClick() { proc_OstdTargetClick(FMiJi); }

    // The list of a radio's Tag: 1 head offices, 2 and 12 stores, 3 the
    // delivery group's stores, 4 and 13 riders, 11 distributors.
    void radPaySendTarget1Click(int Tag);
    void proc_LoadPaySendTargetGrp();
    void proc_LoadPaySendTarget(const QString &Kind);
    void proc_AddPaySendTarget(const QString &GrpName, const QString &TargetName, const QString &Code,
                               const QString &Kind, const QString &Status, const QString &Cash);
    void proc_FilterPaySendTarget();
    void cxGridPaySendTargetFocusedRecordChanged();
    void btnPaySendClick();
    // Loads again the list of the first checked radio (after a transfer).
    void proc_ReloadPaySendTarget();

private:
    QWidget *buildWithdrawalPanel();
    void buildOstdTab();
    void buildOstdSide(TOstdSide &Side, QWidget *Page, const QString &Prefix);
    void buildPaySendTab();
    void proc_SearchOstd(TOstdSide &Side);
    void proc_SetOstdTargetGrid(TOstdSide &Side);
    void proc_FilterOstdList(TOstdSide &Side);
    void proc_FilterOstdTarget(TOstdSide &Side);
    void proc_OstdSearchClick(TOstdSide &Side);
    void proc_OstdTargetClick(TOstdSide &Side);
};

extern TFRM_CALCULATE *FRM_CALCULATE;
