#pragma once
// The main window: a shell whose board panel hosts every working screen, with
// the top menu, the side tool panels and the status bar. Its creation fixes
// the process-wide values (edition, folders, settings file, formats) and runs
// the update check; its first showing reads the settings and starts the login.
#include <QByteArray>
#include <QList>
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTimer;
class QToolButton;
class QTreeWidget;

// The login step of the first showing: true goes on, false (a cancelled
// login) ends the program. Empty: no login step, go on.
extern std::function<bool()> gLoginStep;

// The edition's login pictures, read by the login form.
extern QByteArray gLogoStream;
extern QByteArray gLoginPngStream3;
extern QByteArray gLoginPngStream4;

class TFRM_MAIN : public QMainWindow
{
    Q_OBJECT
public:
    explicit TFRM_MAIN(QWidget *parent = nullptr);
    ~TFRM_MAIN() override;

    // The end marker: 99 ends the program, 1 marks a window shown again by
    // an incoming message; anything else lets the start-up run.
    int Tag = 0;
    // True when the creation handed over to the updater (nothing else ran).
    bool UpdateStarted = false;

    // ---- top menu (cxGroupBox1) ----
    QWidget *cxGroupBox1 = nullptr;
    QButtonGroup *topMenuGroup = nullptr; // the grouped page buttons, at most one down
    QToolButton *cxButton3 = nullptr;     // 홈
    QToolButton *cxButton1 = nullptr;     // 접수
    QToolButton *btnMainTopPrint = nullptr;
    QToolButton *cxButton5 = nullptr;     // 배달&TAKE
    QToolButton *cxButton14 = nullptr;    // 과거배송
    QToolButton *btnMainTopProduct = nullptr;
    QToolButton *cxButton7 = nullptr;     // 설정
    QToolButton *btnMainTopAdmin = nullptr;
    QToolButton *btnMainTopCalculate = nullptr;
    QToolButton *btnMainTopWorker = nullptr;
    QToolButton *btnMainTopMyInfo = nullptr;
    QToolButton *btnMainTopStatistic = nullptr;
    QToolButton *btnMainTopWorkControl = nullptr;
    QToolButton *btnMainTopRefresh = nullptr;
    QToolButton *btnMainTopRemote = nullptr;
    QToolButton *cxButton2 = nullptr;     // 수정 (hidden)
    QToolButton *Button1 = nullptr;       // 전화걸려옴 (hidden)
    QToolButton *Button2 = nullptr;       // 기사전화리스트 (hidden)
    QToolButton *cxButton6 = nullptr;     // 매장POS (hidden)
    QToolButton *cxButton9 = nullptr;     // 고객 (hidden)
    QLineEdit *Edit2 = nullptr;           // test call number (hidden)

    // ---- side tool panels (ATP_MAIN), in tab order ----
    QTabWidget *ATP_MAIN = nullptr;
    QWidget *atStoreSelect = nullptr;
    QWidget *AdvToolPanel1 = nullptr;
    QWidget *atStoreStatus = nullptr;
    QWidget *AdvToolPanel3 = nullptr;
    QWidget *AdvToolPanel4 = nullptr;
    QWidget *AdvToolPanel2 = nullptr;
    QTreeWidget *cxTreeViewStoreSelect = nullptr;
    QTreeWidget *cxTreeViewStoreStatus = nullptr;
    QComboBox *cbStStatusBR = nullptr;
    QCheckBox *chkStatusTel = nullptr;
    QCheckBox *chkStatusAccount = nullptr;
    QCheckBox *chkStatusWkDay = nullptr;
    QLineEdit *CTE_ST_NAME2 = nullptr;
    QPushButton *cxButton18 = nullptr;
    QLabel *lbStoreStatusRefresh = nullptr;
    // Columns of the store-status list (cxTreeViewStoreStatus).
    enum {
        kStoreStatusNameColumn, kStoreStatusCodeColumn, kStoreStatusTelColumn, kStoreStatusVBankColumn,
        kStoreStatusTypeColumn, kStoreStatusPayColumn, kStoreStatusCashOstdColumn, kStoreStatusCnt1Column,
        kStoreStatusCnt2Column, kStoreStatusCnt3Column, kStoreStatusCntSumColumn, kStoreStatusStateColumn,
        kStoreStatusWkTmColumn, kStoreStatusWkDayColumn, kStoreStatusExAddColumn, kStoreStatusConnColumn
    };
    // Shows or hides a tool panel's tab (index in tab order).
    void proc_SetToolPanelVisible(int index, bool visible);
    bool func_ToolPanelVisible(int index) const;

    // ---- board panel: parent of every hosted screen ----
    QWidget *pnlMainBoard = nullptr;
    // Makes a hosted screen a borderless child filling the board panel.
    void proc_DockForm(QWidget *form);

    // ---- status bar: seven text panels ----
    QStatusBar *DSB_STATUS = nullptr;
    std::array<QLabel *, 7> DSB_STATUS_Panels{};

    // ---- timers ----
    QTimer *tmr_Close_Box = nullptr;
    QTimer *tmr_Initialization = nullptr;

    // ---- fields of the start-up ----
    QStringList GSL_PRT;
    QStringList gsl_Notice_No; // sorted, no duplicates
    QString GS_CHK_STNO;
    QStringList FFilter_STLIST;
    bool FB_STORE_STATUS_ST_POP = false;
    int FI_STORE_STATUS_ST_GAP = 0;

    // ---- operations other screens call ----
    void proc_playsound(int iIdx);
    // The order board calls it with itself; the looks come from the skins.
    void proc_Skin(QWidget *form);
    bool Func_Process(const QString &ProcName);
    int KillProcess(const QString &ProcName);
    void proc_CheckFolders();
    void proc_InitPollGaps();

    // ==== start-up and base-data sequence (MainU_Start.cpp) ====
    // ==== end of start-up ====

    // ==== screen hosting, top menu, re-synchronisation, shutdown, timers (MainU_Hosting.cpp) ====
    // ==== end of hosting ====

    // Handlers.
    void FormCreate();
    void FormResize();
    void FormShow();
    void tmr_Close_BoxTimer();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildLayout();
    bool runUpdateCheck();
    void loadLoginPictures();
    void readStartSettings();
    void applyStoreStatusOptions(bool tel, bool account, bool wkDay);
    void readDeviceAndPrinterSettings();
    bool m_shownOnce = false;
};

extern TFRM_MAIN *FRM_MAIN;

// Ends the program's message loop (a cancelled login, a closing notice).
// Tests replace it to see the end without leaving their own loops.
extern std::function<void()> gEndProgram;

// Program entry steps after the application object exists: the instance
// check, edition, server mode and the five forms in their order. The caller
// runs the message loop.
void proc_ProgramEntry();
// Settings needed before the application object (embedded browser).
void proc_MainUnitInitialization();
// Sets the process-wide values of the creation (edition values, version,
// formats, folders, log entries, settings file) without a window; the
// window's creation runs this first.
void proc_SetProgramValues();
