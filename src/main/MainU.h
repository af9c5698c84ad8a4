#pragma once
// The main window: a shell whose board panel hosts every working screen, with
// the top menu, the side tool panels and the status bar. Its creation fixes
// the process-wide values (edition, folders, settings file, formats) and runs
// the update check; its first showing reads the settings and starts the login.
#include <QByteArray>
#include <QList>
#include <QMainWindow>
#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

#include "foundation/ColorText.h"
#include "foundation/KeyList.h"
#include "foundation/ugnl2.h"
#include "widgets/GridModel.h"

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
    QComboBox *cbStStatusBR = nullptr;
    QCheckBox *chkStatusTel = nullptr;
    QCheckBox *chkStatusAccount = nullptr;
    QCheckBox *chkStatusWkDay = nullptr;
    QLineEdit *CTE_ST_NAME2 = nullptr;
    QPushButton *cxButton18 = nullptr;
    QLabel *lbStoreStatusRefresh = nullptr;
    // The store-status list: one record per store of the chosen branch (and
    // of the branches sharing its delivery type); columns CTV_STLIST_VIEW_*.
    class GridView *CTV_STLIST_VIEW = nullptr;
    // Rebuilds the list for the branch chosen in cbStStatusBR.
    void cbStStatusBRPropertiesChange();
    // Refresh of the list (검색, the tab, the housekeeping timer): name filter and counts.
    void cxButton18Click();
    // Enter in the name box: name filter and counts.
    void CTE_ST_NAME2KeyPress();
    // Keeps the stores whose names contain ASearchText (trimmed); empty shows all.
    void proc_StoreStatusTreeFilter(const QString &ASearchText);
    // Sets sChangeValue in ChangeColumn of the first record whose SearchColumn holds sSearchValue.
    void proc_TreeListChangeValue(class GridView *Grid, const QString &SearchColumn, const QString &ChangeColumn,
                                  const QString &sChangeValue, const QString &sSearchValue);
    // A click on tool tab Index: the store status refreshes, the caller-ID history reloads.
    void ATP_MAINTabLeftClick(int Index);
    // The hidden rider panel's 관제 button opens the rider map window.
    QPushButton *cxButton16 = nullptr;
    QPointer<class TFRM_WK_VIEW> FRM_WK_VIEW;
    void cxButton16Click();
    // The staff-attendance panel: its list and the QR code of the focused row.
    class GridView *CTV_PEOPLE_VIEW = nullptr;
    QLabel *cxImage1 = nullptr;
    QLineEdit *EDT_QRTEXT = nullptr;
    QComboBox *cmbEncoding = nullptr;
    QLineEdit *edtQuietZone = nullptr;
    void CTV_PEOPLE_VIEWCellClick();
    void EDT_QRTEXTChange();
    // Shows or hides a tool panel's tab (index in tab order).
    void proc_SetToolPanelVisible(int index, bool visible);
    bool func_ToolPanelVisible(int index) const;
    // Slides the current tool panel out over the board panel, or back to its tab strip.
    void proc_SlideToolPanel(bool open);
    bool func_ToolPanelOpen() const;
    // Whether Panel is the tool panel slid out over the board.
    bool func_ToolPanelPinned(const QWidget *Panel) const;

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
    QStringList gsl_Notice_No; // sorted, no duplicates
    QString GS_CHK_STNO;
    GridCriteriaList FFilter_STLIST; // the name condition of the store-status filter
    bool FB_STORE_STATUS_ST_POP = false;
    int FI_STORE_STATUS_ST_GAP = 0;

    // ---- operations other screens call ----
    void proc_playsound(int iIdx);
    // The order board calls it with itself; the looks come from the skins.
    void proc_Skin(QWidget *form);
    bool Func_Process(const QString &ProcName);
    // Opens the companion transfer program when its file is in the program
    // folder; false, and nothing opened, when it runs already. TestFlag: the
    // program is told when this is the test server.
    bool proc_OpenTransApp(bool TestFlag);
    int KillProcess(const QString &ProcName);
    // Ends the copies of this program (by its file name) that hang: a copy
    // that answers on its channel may hold a user's open work, and one that
    // is still starting has no channel yet; both run on, as does this one.
    void endHungCopies();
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
    // The lowest the window goes: what its layout needs, below a laptop's
    // screen (768) less a title bar and a task bar.
    static constexpr int kMinimumHeight = 700;

    // Everything between the login and the base-data load (runs from FormShow).
    void Proc_Initialization();
    // The base-data load, once, from tmr_Initialization.
    void tmr_InitializationTimer();
    // With QORVORT_SHOW_QUICK "1": the first quick intake window, prepared for a
    // new order, shows on its own once the base data are loaded (a way to try
    // it; nothing else in this edition shows one).
    void proc_ShowQuickIntakeTrial();
    // Makes, once the board is up and painted, what the first showing of a
    // screen would otherwise make on its click (the settings screen's store
    // items of thousands of stores). The start-up queues it at its end.
    void proc_PrepareFirstVisits();
    // One step of the progress window.
    void proc_InitDataReceiveAfter();
    // The store-status branch combo from the head offices' branches, by user kind.
    void proc_FillStoreStatusBranches();
    // Puts connection icon idx into Image (nothing for an index outside the list)
    // and tells its state to a screen reader.
    void proc_Load_image(QLabel *Image, int idx);
    // What connection icon idx says: "서버 연결됨", "서버 연결 끊김", ...
    static QString func_ConnectStateText(int idx);
    // Opens caller-ID device n (1 or 2) as its settings describe.
    void proc_OpenComCid(int n);
    // (Re)opens the serial port of caller-ID device n (1 or 2) at its stored
    // name and speed, 8N1 without flow control; the port's error text, empty
    // when it opened.
    QString func_ReopenCidPort(int n);
    // Prepares receipt printer n (1 to 4) as its settings describe.
    void proc_OpenPrinter(int n);
    // Top-menu buttons by the user's rights.
    void proc_SetTopMenuRights();
    // Loads the home page (iType 1) and brings it to the front (any iType).
    void proc_Load_Main(int iType);
    // Fills the status bar from the logged-in user.
    void proc_Set_Stat();
    // ==== end of start-up ====

    // ==== receipts (MainPrint.cpp) ====
    // Reads order sOrdNo (its text, parts joined by the character with code
    // 2) from the board iGubun (1 today, 2 past orders) and prints its
    // receipts on printer iPrt (0 to 3) or, for -1, every printer in use.
    // Failures go to the daily log; a refusal is shown, without taking the
    // keyboard when the program printed by itself (ByProgram).
    static void proc_Print(const QString &sOrdNo, int iGubun, int iPrt, bool ByProgram = false);
    // The same on each of Printers (a printer's index, or -1 for every one in
    // use), the order asked for once. An order the server did not answer for
    // (no reply, an unreadable one) prints nothing and is told as not printed
    // on each of those printers; false then.
    static bool proc_PrintOn(const QString &sOrdNo, int iGubun, const QList<int> &Printers, bool ByProgram);
    // Tells OrderNo as not printed on each printer in use among Printers.
    static void proc_TellUnprinted(const QList<int> &Printers, const QString &OrderNo);
    // Hands the print button's and the board's prints to proc_Print (gPrintOrder),
    // and the printers' results to proc_PrintResult.
    static void proc_InitPrint();
    // A printer's job ended: an order not printed is listed in the status bar
    // until it prints on that printer or the user dismisses the notice.
    void proc_PrintResult(int Printer, bool Ok, const QString &OrderNo);
    // The user took the orders not printed as read: their notice goes.
    void proc_DismissUnprinted();
    // Writes gsPrintFail and the status bar's notice from the lists above.
    void proc_ShowPrintFailures();
    // The failure notice of each printer ("프린터n 출력 실패 (주문번호, ...)" for
    // every order not printed on it, with gsPrintNoQueue after ": " when it has
    // no queue; "프린터n 연결 실패" while it cannot be reached), empty when none.
    std::array<QString, 4> gsPrintFail;
    // The orders not printed on each printer, oldest first.
    std::array<QStringList, 4> gslPrintUnprinted;
    // Each printer that cannot be reached (its connection failed last).
    std::array<bool, 4> gbPrintUnreachable{};
    // Why each system printer's last job failed when its queue is missing
    // (func_NoQueueText), told after its failure notice; empty otherwise.
    std::array<QString, 4> gsPrintNoQueue;
    QLabel *DSB_PRINT_FAIL = nullptr;
    class QToolButton *DSB_PRINT_FAIL_CLEAR = nullptr;

    // ==== messages and notices (MainMessages.cpp) ====
    // The message grid of the "  메세지  " tool panel: one record per gMsgList entry.
    class GridView *CTV_MESSAGE = nullptr;
    // The pop-up alerts (tests put a recording manager in its place).
    class AlertWindowManager *DAW_MNG = nullptr;
    // Keys (SEQ_NO + ARTICLE_TYPE) of gNotice and gNotice2, same index.
    KeyList gsl_Notice;
    KeyList gsl_Notice2;
    // The order board's ticker lines ("title U+0002 seq"), at most three:
    // platform, partner, delivery group.
    QStringList gsl_Notice3;
    // The current notice load brought a new or renewed alert notice.
    bool bNoticeNewInLoad = false;
    // Builds the message grid; called once at the end of the creation.
    void proc_InitMessages();
    // One poll of the messages ("MG00_01_V01").
    void proc_CHECK_Message();
    // Acts on one message (bChkTer: stop and upload kinds may act; iType 1: a
    // live message of a later poll).
    void proc_Process_Message(TMSG_LIST Msg, bool bChkTer, int iType);
    void CTV_MESSAGECellClick();
    // The message file of this login (gsMsgFile).
    void proc_Save_Message();
    void proc_Load_Message();
    // Creates the inbox and the composer (kept to the end).
    void proc_CreateMessageWindows();
    // Sends a message to another user; true when the server took it.
    bool proc_Send_Message(TMSG_LIST Msg);
    // All notices for the user ("CS00_11_V01") and one notice ("CS00_13_V04").
    void proc_Notice_Info();
    void proc_Notice_Info_seq(const QString &sMsgTypeCd, const QString &sSeqNo);
    // The pages of a notice load (Single: one notice, rows with a state column).
    void proc_ReadNoticePages(const QString &ReqNum, const TReplyPages &Pages, bool Single);
    void proc_NoticeAlertRow(const QStringList &Fields, bool Single);
    void proc_NoticeTickerRow(const QStringList &Fields, bool Single);
    // ==== end of messages and notices ====

    // ==== caller-ID calls (MainCid.cpp) ====
    // The history grid of the "  CID내역  " tool panel (today's logged calls).
    class GridView *CTV_CID_VIEW = nullptr;
    // The rider-call popup, made on the first rider call and reused (a child
    // window of this one, so it goes with it).
    QPointer<class TFRM_WK_CALL_POP> FRM_WK_CALL_POP;
    // Builds the history grid and hands every caller-ID source's call (gNewCid)
    // to proc_New_Cid; called once at the end of the creation.
    void proc_InitCid();
    // One call: logged, then a rider's popup or a free intake tab for the store.
    void proc_New_Cid(struct HEADER Header);
    // Fills the rider-call popup ("CS07_38_V01").
    void proc_GetWkCallInfo(const QString &sWkCode);
    // Reloads the history grid from today's caller-ID log.
    void proc_Load_CidLog();
    // Replays the focused history row as a new call.
    void CTV_CID_VIEWCellDblClick();
    // The first new-order window that is hidden and, independently, the first
    // hidden new-order tab; false when either is missing.
    bool func_FreeIntake(int &Slot, int &Sheet) const;

    // Serial caller-ID devices (index d 0 or 1 = CP_CID1, CP_CID2). A received
    // block: its size into GiCount first, then its characters one by one.
    void CP_CID1RxBuf(int d, const QByteArray &Bytes);
    // One received character: collects a frame (kind 0) or a block and hands
    // it to the kind's parser.
    void CT_TM1Char(int d, uchar c);
    void proc_Burmi(int d, const QString &Hex);
    void proc_CallStar(int d, const QString &Msg);
    void proc_SeeId4(int d, const QString &Text);
    // The device library's message: a call is waiting on port Port.
    void proc_SeeId4Msg(int Port);
    // The call of line Line (1 to 8) of device d from Number, to the line's
    // store; lines without a store telephone are only logged.
    void proc_DeviceCall(int d, int Line, const QString &LineText, const QString &Number);

    // The caller-ID server link (MainCidLink.cpp): one TCP connection,
    // registered with "101" after every connect and polled every 700 ms by the
    // first instance of the program. Replies are read as they arrive; the
    // window never waits for them.
    class QTcpSocket *idtCID = nullptr;
    int idtCID_Tag = 0;          // failed polls in a row
    QTimer *tmrIDTCID = nullptr; // the poll
    int tmrIDTCID_Tag = 0;       // 1: the server stopped the polling
    // After the three quick reconnects of a lost link, one try this often
    // for as long as the link is wanted.
    static constexpr int kCidRetryIntervalMs = 10000;
    // How long a connect of the link may take: kCidConnectTimeoutMs unless a
    // test shortened it.
    static constexpr int kCidConnectTimeoutMs = 1000;
    int CidConnectTimeoutMs = kCidConnectTimeoutMs;
    // (Re)connects and registers; false only when the address is unusable or
    // the attempt failed outside its own guard. A link still up is closed
    // first, its drop logged with DropReason.
    bool fnc_cid_conf(const QString &DropReason = QStringLiteral("closed by this program"));
    // Whether the caller-ID server link is up.
    bool func_CidLinkConnected() const;
    // Whether the link awaits a reply (to its registration or a poll).
    bool func_CidReplyAwaited() const { return m_cidRead != CidRead::None; }
    void idtCIDConnected();
    void idtCIDDisconnected();
    void tmrIDTCIDTimer();
    // One reply of the server: its calls to proc_New_Cid.
    void proc_Cid_Read(const QByteArray &Reply);
    // Closes the link for good (shutdown).
    void proc_CloseCidLink();

    // The telephone company's caller-ID service and the multi-line control
    // (MainCidControls.cpp).
    QTimer *TMR_KTPC = nullptr; // while not connected: a new login every 60 ticks
    int TMR_KTPC_Tag = 0;
    // Logs in with the "KTCID" account; true only for code 200.
    // ByUser: the user's own log-in (the settings page); the start-up's and
    // the retry timer's failure box takes no keys.
    bool func_Kt_Login(bool ByUser = false);
    void KTPCBizX1EventConnect(int nResult);
    void KTPCBizX1EventCID(const QString &sCaller, const QString &sCallee, const QString &sResult,
                           const QString &sClSeqno, const QString &sMiSeqno);
    void TMR_KTPCTimer();
    void proc_Kt_phone(const QString &Called, const QString &Caller);
    void Multicid1CidMsgRx(const QString &CidMsg, int BlockNum);
    void Multicid1displayDbgMessage(const QString &strMessage);
    // ==== end of caller-ID calls ====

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
    // One state's colour on the board's count label and, for the states the
    // dispatch map draws, on the map; cxButton5Click sets them all from the settings.
    void proc_SetStateColour(const QString &State, TColor Colour);
    // A state colour chosen on the board: one the settings file could not
    // keep lasts for the run, over the file's colour; one the file keeps
    // replaces it.
    void proc_StateColourChosen(const QString &State, TColor Colour, bool Saved);
    // A state's colour for this run: the unsaved choice, else FileColour.
    TColor func_RunStateColour(const QString &State, TColor FileColour) const;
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
    // The board's connection picture: connected only while the connection is
    // up (the socket's to say) and the board's refreshes get replies (the
    // board's); a board whose refreshes keep failing looks as cut off, and
    // its description says why.
    void proc_ShowServerState();
    // The connection's part of each tick of the order board's refresh timer:
    // every fifth tick while down a reconnect, while up the idle count.
    // proc_BoardConnectionStep is that part inside the board's tick, which
    // stops and starts the timer itself; proc_BoardConnectionTick is a whole
    // tick of it alone (timer stopped and started around it).
    void proc_BoardConnectionTick();
    void proc_BoardConnectionStep();
    int BoardConnectionTag = 0;
    // Ticks of the board's timer while connected, counted for the notice display.
    int NoticeTickCount = 0;
    // Delivery information, run by the board's tick at its gap (the message
    // check, at its own gap, is with the messages above).
    void proc_Dvry_info();
    // Refreshes the counts, amounts, surcharge and connection of every
    // store-status row (the grid argument is not used: the list is the one).
    void proc_StoreStatusCheckCount(class GridView *grid);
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
    // The state colours chosen in this run that no settings file keeps.
    QHash<QString, TColor> m_unsavedStateColours;
    // proc_New_Cid's work, once it is the call's turn.
    void takeCall(const struct HEADER &Header);
    // Whether the user has the keyboard in an intake tab in front of him and
    // has typed there in the last seconds.
    bool keyboardInIntake() const;
    // The main window to the front and the keyboard into the intake window
    // opened (its start field), else into the one on the tab in front.
    void focusIntake(class TFRM_ACCEPT *opened);
    // Calls that came in while one was being taken, and whether one is.
    QList<std::function<void()>> m_waitingCalls;
    bool m_takingCall = false;
    // The waiting calls' turn is arranged (after the user's set-aside input).
    bool m_callsAfterInput = false;
    void takeWaitingCalls();
    void buildLayout();
    // The hidden rider panel's 관제 button and the staff-attendance panel.
    void buildRiderAndAttendancePanels();
    bool runUpdateCheck();
    void loadLoginPictures();
    void readStartSettings();
    void applyStoreStatusOptions(bool tel, bool account, bool wkDay);
    void placeToolPanel();
    // Starts the companion transfer program (proc_OpenTransApp) when the user
    // has it switched on and is a kind "5" user.
    void startTransApp(bool TestFlag);
    // Store codes of the store-status records, in record order.
    KeyList m_storeStatusCodes;
    bool m_toolPanelOpen = false;
    QObject *m_toolPanelCloser = nullptr;
    // A tab shown or hidden by the program is no choice of the user's.
    bool m_settingToolTabs = false;
    // The page button being marked by the program, and whether the button the
    // user pressed was down already.
    bool m_markingPage = false;
    bool m_pageButtonWasDown = false;
    // The caller-ID link: wanted from its first usable connect until it is
    // closed; why the last attempt failed; the next try while it is wanted.
    bool m_cidLinkWanted = false;
    // Set while the program itself (start-up, a retry, a dropped line), not
    // the user, connects the caller-ID link: its boxes take no keys.
    bool m_cidTryByProgram = false;
    QString m_cidLinkError;
    bool cidLinkWanted() const;
    void scheduleCidRetry();
    // The reply the link awaits: to the registration or to a poll; one at a time.
    enum class CidRead { None, Register, Poll };
    CidRead m_cidRead = CidRead::None;
    QByteArray m_cidReply;            // what came of it so far
    QTimer *m_cidReadTimer = nullptr; // its read timeout
    // Registered and answering: its drop is logged once.
    bool m_cidLinkUp = false;
    // Why this program drops the link, set only while dropCidLink closes it
    // (empty: the other side did).
    QString m_cidDropReason;
    // A reconnect of the poll whose result comes with its registration's reply.
    bool m_cidReconnectLogPending = false;
    // The slow tries come kCidRetryIntervalMs apart from start to start: the
    // time a try took (a registration a hung server never answers) is not
    // added to the wait for the next.
    QElapsedTimer m_cidTryClock;
    bool m_cidSlowRetries = false;
    void startCidRead(CidRead kind, int timeoutMs);
    // No reply awaited any more: its read timeout stopped.
    void endCidRead();
    void continueCidRead();
    void cidReadDone(CidRead kind, const QByteArray &reply);
    void cidReadFailed(CidRead kind, const QString &reason);
    void logCidReconnectResult();
    // Closes the link (gracefully: asked to close first, aborted only when it
    // does not at once), giving reason as the cause of its drop.
    void dropCidLink(const QString &reason, bool graceful = false);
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
