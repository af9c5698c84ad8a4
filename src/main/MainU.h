#pragma once
// The main window: a shell whose board panel hosts every working screen, with
// the top menu, the side tool panels and the status bar. Its creation fixes
// the process-wide values (edition, folders, settings file, formats) and runs
// the update check; its first showing reads the settings and starts the login.
#include <QByteArray>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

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
struct TMSG_LIST;

// The login step of the first showing: true goes on, false (a cancelled
// login) ends the program. Empty: no login step, go on.
extern std::function<bool()> gLoginStep;

// The edition's login pictures, read by the login form.
extern QByteArray gLogoStream;
extern QByteArray gLoginPngStream3;
extern QByteArray gLoginPngStream4;

// The row of this build's edition (giEdition) in edition table Table; empty
// when giEdition names no row.
QString func_EditionValue(int Table);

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
    // Slides the current tool panel out over the board panel, or back to its tab strip.
    void proc_SlideToolPanel(bool open);
    bool func_ToolPanelOpen() const;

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
    // Intake windows created at login and kept to the end (empty slots stay
    // empty; a slot empties itself should its window go first).
    std::array<QPointer<class TFRM_ACCEPT>, 5> FRM_ACP_LIST{};
    std::array<QPointer<class TFRM_ACCEPT>, 5> FRM_MOD_LIST{};        // [0] only
    std::array<QPointer<class TFRM_ACCEPT_QUICK>, 5> FRM_ACP_QUICK{};
    std::array<QPointer<class TFRM_ACCEPT_QUICK>, 5> FRM_MOD_QUICK{}; // [1] only
    // The picture the QR code is drawn into (created by the start-up).
    std::shared_ptr<class QImage> QRCodeBitmap;
    QString gs_Old_Data;
    // Serial ports of caller-ID devices 1 and 2 (children of the window).
    class QSerialPort *CP_CID1 = nullptr;
    class QSerialPort *CP_CID2 = nullptr;
    // Connection icons: 0/1 caller-ID server up/down, 2/3 service up/down.
    static constexpr int kConnectIconCount = 4;

    // Everything between the login and the base-data load (runs from FormShow).
    void Proc_Initialization();
    // The base-data load, once, from tmr_Initialization.
    void tmr_InitializationTimer();
    // One step of the progress window.
    void proc_InitDataReceiveAfter();
    // The store-status branch combo from the head offices' branches, by user kind.
    void proc_FillStoreStatusBranches();
    // Puts connection icon idx into Image (nothing for an index outside the list).
    void proc_Load_image(QLabel *Image, int idx);
    // Opens caller-ID device n (1 or 2) as its settings describe.
    void proc_OpenComCid(int n);
    // Prepares receipt printer n (1 to 4) as its settings describe.
    void proc_OpenPrinter(int n);
    // Top-menu buttons by the user's rights.
    void proc_SetTopMenuRights();
    // Steps whose screens come with later work; for now they only write the log.
    void proc_Load_Main(int iType);
    void fnc_cid_conf();
    bool func_Kt_Login();
    void proc_Set_Stat();
    void proc_Notice_Info();
    void proc_Load_Message();
    void proc_CreateMessageWindows();
    void proc_Send_Message(const TMSG_LIST &Msg);
    // ==== end of start-up ====

    // ==== screen hosting, top menu, re-synchronisation, shutdown, timers (MainU_Hosting.cpp) ====
    // Connects the top menu, the timers and the partner channel; called once at
    // the end of the creation.
    void proc_InitHosting();

    // Top menu.
    void cxButton1Click();   // 접수
    void cxButton2Click();   // 수정 (hidden)
    void cxButton3Click();   // 홈
    void btnMainTopPrintClick();
    void cxButton5Click();   // 배달&TAKE
    void cxButton7Click();   // 설정
    void cxButton14Click();  // 과거배송
    void btnMainTopProductClick();
    void btnMainTopAdminClick();
    void btnMainTopCalculateClick();
    void btnMainTopWorkerClick();
    void btnMainTopMyInfoClick();
    void btnMainTopStatisticClick();
    void btnMainTopWorkControlClick();
    void btnMainTopRefreshClick();
    void btnMainTopRemoteClick();
    void Button1Click();     // 전화걸려옴 (hidden)
    void Button2Click();     // 기사전화리스트 (hidden)
    // Presses the top button of the page in gsCurPage (nothing with false).
    void proc_TopMenuButtonDownFalse(bool bActiveButton);
    // Opens the modification tab for one order (sOrdGubun "1" today's board, "2" past orders).
    void proc_Ord_Modify(const QString &sOrdNo, const QString &sStCd, const QString &sOrdGubun, const QString &sNum);
    // Frees the hosted screens at shutdown (FRM_ORD only with iType 1).
    void proc_SubFormClose(int iType);
    // Creates and connects the shared service connection when it does not exist.
    void proc_ConnectServer();
    // Brings a hosted screen to the front and records its page name.
    void proc_ShowPage(QWidget *form, const QString &pageName);
    // The top button that marks a page; nullptr for a page without one.
    QToolButton *func_PageButton(const QString &pageName) const;

    // Re-synchronisation (0 full, any other value store data only) and its check.
    void proc_ReInitialization(int iPartType);
    bool func_CheckAccepWindow();
    void proc_CreateStruct();
    void proc_DestroyStruct();

    // Shutdown: the close handler and the ordered steps (Msg: a stop text to show first).
    void FormClose();
    void proc_CloseProgram(const QString &Msg);
    // Frees the intake windows and the receipt printers' ports of the start-up.
    void freeIntakeWindows();
    static void releasePrinterPorts();

    // Timers and connection events.
    QTimer *TMR_CHK_PROCESS = nullptr;    // 1000 ms housekeeping
    int TMR_CHK_PROCESS_Tag = 0;          // its ticks, 1 to 60 then again from 0
    QTimer *TmrSocketConnRetry = nullptr; // 2000 ms, armed while the connection is down
    bool bNotice2 = false;                // the notice ticker is to be rebuilt
    void TMR_CHK_PROCESSTimer();
    void TmrSocketConnRetryTimer();
    void IdTCPClientConnedted();
    void IdTCPClientDisConnedted();
    // The connection's part of each tick of the order board's refresh timer:
    // every fifth tick while down a reconnect, while up the idle count.
    void proc_BoardConnectionTick();
    int BoardConnectionTag = 0;
    // The partner program's copy-data message.
    void proc_CopyDataMsg(quint32 dataCode, const QByteArray &data);
    int CopyDataTaken = 0; // messages of the partner's code taken (the content is not used)
    // Starts the log-upload program with the server's parameters.
    void proc_ExcuteLogUpload(const QString &sFrom, const QString &sTo, const QString &sMsgNo);

    void closeEvent(QCloseEvent *event) override;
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
    void placeToolPanel();
    // Starts the companion transfer program with Args when the user has it
    // switched on, is a kind "5" user, it is present and not yet running.
    void startTransApp(const QStringList &Args);
    bool m_toolPanelOpen = false;
    QObject *m_toolPanelCloser = nullptr;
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
