// The main window as a shell: the top menu and the screens it brings to the
// front of the board panel, the re-synchronisation of base data, the
// shutdown, the housekeeping timer and the connection events.
#include "main/MainU.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSerialPort>
#include <QTabWidget>
#include <QTcpSocket>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>
#include <QUrlQuery>
#include <exception>
#include <memory>
#include <utility>

#include "admin/PRODUCTU.h"
#include "admin/STOREINFOU.h"
#include "dispatch/WORK_CONTROLU.h"
#include "dispatch/WORK_CONTROL_OU.h"
#include "foundation/Clock.h"
#include "foundation/MsgPresenter.h"
#include "foundation/WindowPulse.h"
#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ufunc_system.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl_func.h"
#include "intake/ACCEPTU.h"
#include "intake/ACPU.h"
#include "intake/FRM_ACP_ADDR_POPU.h"
#include "intake/FRM_ACP_MENU_POPU.h"
#include "login/CONFIGU.h"
#include "main/CHR_MAINU.h"
#include "print/PrintQueue.h"
#include "print/ReceiptPort.h"
#include "main/CopyDataHandler.h"
#include "main/MainAddr.h"
#include "main/MainHosting.h"
#include "main/MainLoads.h"
#include "main/MainLogin.h"
#include "main/MainPanels.h"
#include "main/MSGLISTU.h"
#include "orders/ARTICLEU.h"
#include "orders/ORDU.h"
#include "widgets/ActivityIndicator.h"
#include "orders/ORD_OLDU.h"
#include "orders/ORD_WORK_LIMITU.h"
#include "orders/SEND_MSGU.h"
#include "platform/CopyDataChannel.h"
#include "platform/MachineInfo.h"
#include "platform/ProcessControl.h"
#include "main/Settings.h"
#include "platform/RemoteSupport.h"
#include "platform/TelecomCid.h"
#include "quick_intake/ACCEPT_QUICKU.h"
#include "staff/CALCULATEU.h"
#include "staff/PEOPLE_NEWU.h"
#include "staff/STATISTICSU.h"
#include "widgets/GridModel.h"
#include "widgets/GridView.h"
#include "widgets/XlsxExport.h"
#include "widgets/ImageCombo.h"
#include "widgets/ProgressWindow.h"
#include "widgets/WidgetFillers.h"

QString gsCurPage;
QString gsColor2001;
QString gsColor3001;
QString gsColor3003;
QString gsCopyDataServerName = CopyDataChannel::defaultServerName();
std::function<void(const QString &, int, int)> gPrintOrder;
std::function<void(const HEADER &)> gNewCid;

HEADER func_TestCallHeader(const QString &Number, const QTime &Time)
{
    HEADER h;
    h.sType = QStringLiteral("917");
    h.sLine = QStringLiteral("1111");
    h.sMainLn = QString(14, QLatin1Char(' '));
    h.sStation = QString(4, QLatin1Char(' '));
    h.sResult = QStringLiteral("00");
    h.sTelNum = func_RemoveDash(Number).leftJustified(14, QLatin1Char(' '));
    h.sSndTime = Time.toString(QStringLiteral("HH:mm:ss"));
    return h;
}

QString func_PrintOrderText(const QString &OrdNo, const QString &Addr, const QString &EndCnt, const QString &StName)
{
    return func_JoinFields({OrdNo, Addr, EndCnt, StName}, QChar(2));
}

QString func_UrlForLog(const QString &Url)
{
    QUrl url(Url);
    if (!url.isValid() || !url.hasQuery())
        return Url;
    QUrlQuery query(url);
    bool hidden = false;
    QList<QPair<QString, QString>> items = query.queryItems(QUrl::FullyEncoded);
    for (auto &item : items) {
        const QString key = item.first.toUpper();
        if (key.contains(QLatin1String("PW")) || key.contains(QLatin1String("PASS")) ||
            key.contains(QLatin1String("PIN"))) {
            item.second = kHiddenInLog;
            hidden = true;
        }
    }
    if (!hidden)
        return Url;
    query.setQueryItems(items);
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

bool func_OpenUrl(const QString &Url)
{
    // The opener may start and still fail (no browser, no program for the
    // file): its end is watched, without waiting for it here.
    auto inCall = std::make_shared<bool>(true);
    auto failedInCall = std::make_shared<bool>(false);
    processControl().startWatched(QString::fromLatin1(kUrlOpener), {Url},
                                  [Url, inCall, failedInCall](const ProcessControl::StartResult &r) {
        const bool ok = r.started && r.exitCode == 0;
        if (*inCall)
            *failedInCall = !ok;
        if (ok)
            return;
        // Nothing opened: the user would otherwise wait for a page that never comes.
        // The admin page's address carries the password: neither the log nor the box shows it.
        const QString shown = func_UrlForLog(Url);
        proc_WriteLog(QStringLiteral("func_OpenUrl failed: ") + QString::fromLatin1(kUrlOpener) + QLatin1Char(' ') +
                      shown + (r.started ? QStringLiteral(" (exit code %1)").arg(r.exitCode) : QString()));
        func_ShowMsg(QStringLiteral("인터넷 브라우저(또는 파일을 열 프로그램)를 실행하지 못했습니다.\n") + shown,
                     QStringLiteral("E"));
    });
    *inCall = false;
    return !*failedInCall;
}

namespace {

// The file an export writes for the path the user chose, its name cleaned;
// empty, and told, when the folder does not exist.
QString xlsxTarget(const QString &ChosenPath)
{
    QString dir;
    QString name;
    proc_SplitPath(dir, name, ChosenPath);
    if (dir.isEmpty() || !QDir(dir).exists()) {
        func_ShowMsg(QStringLiteral("저장경로가 잘못되었습니다."), QStringLiteral("I"));
        return QString();
    }
    return dir + func_SafeFileName(name);
}

} // namespace

bool func_SaveGridXlsx(GridView *Grid, const QString &ChosenPath, const std::function<void()> &Prepare,
                       const std::function<void()> &Restore, XlsxExisting Existing)
{
    const QString file = xlsxTarget(ChosenPath);
    if (file.isEmpty())
        return false;
    if (Existing == XlsxExisting::Delete && QFileInfo::exists(file))
        QFile::remove(file);
    if (Prepare)
        Prepare();
    const bool written = func_ExportGridXlsx(Grid, file);
    proc_Delay(500);
    if (written && QFileInfo::exists(file))
        func_OpenUrl(file);
    if (Restore)
        Restore();
    return written;
}

void func_SaveGridXlsxInBackground(GridView *Grid, const QString &ChosenPath, QObject *Context,
                                   const std::function<void(bool Written)> &Done)
{
    const QString file = xlsxTarget(ChosenPath);
    if (file.isEmpty()) {
        if (Done)
            Done(false);
        return;
    }
    XlsxExportJob::start(func_CopyGridForXlsx(Grid), file, Context, [file, Done](bool written, const QString &error) {
        if (written)
            func_OpenUrl(file);
        else
            func_ShowMsg(QStringLiteral("엑셀 파일을 저장하지 못했습니다.\r\n") + file + QStringLiteral("\r\n") + error,
                         QStringLiteral("E"));
        if (Done)
            Done(written);
    });
}

namespace {

// Top-menu buttons of the page names (pages without a button are absent).
struct PageButton
{
    const char *page;
    QToolButton *TFRM_MAIN::*button;
};
constexpr PageButton kPageButtons[] = {
    {"FRM_ACP", &TFRM_MAIN::cxButton1},
    {"FRM_ORD", &TFRM_MAIN::cxButton5},
    {"FRM_ORD_OLD", &TFRM_MAIN::cxButton14},
    {"FRM_CONFIG", &TFRM_MAIN::cxButton7},
    {"FRM_CALCULATE", &TFRM_MAIN::btnMainTopCalculate},
    {"FRM_PRODUCT", &TFRM_MAIN::btnMainTopProduct},
    {"FRM_CHR_MAIN", &TFRM_MAIN::cxButton3},
    {"FRM_STOREINFO", &TFRM_MAIN::btnMainTopMyInfo},
    {"FRM_PEOPLE_NEW", &TFRM_MAIN::btnMainTopWorker},
    {"FRM_STATISTICS", &TFRM_MAIN::btnMainTopStatistic},
};

// Releases a screen: the global is cleared first so that nothing reaches a
// form that is being destroyed.
template <typename Form>
void releaseForm(Form *&global)
{
    Form *form = global;
    global = nullptr;
    delete form;
}

// Creates a page screen on its first use; the form docks itself into the
// board panel in its own creation. True when it was created now.
template <typename Form>
bool createOnce(Form *&global)
{
    if (global)
        return false;
    global = new Form;
    return true;
}

// A dispatch control window is created once with its first page active, and
// shown as a window of its own (on later presses only shown again).
template <typename Form>
void showControlWindow(Form *&global)
{
    if (createOnce(global))
        global->cxPageControl4->setCurrentIndex(0);
    global->show();
    global->raise();
    global->activateWindow();
}

QString exceptionText(const std::exception &e)
{
    return QString::fromUtf8(e.what());
}

} // namespace

// Closes and frees the port objects the start-up opened for the receipt
// printers (serial port, network printer connection, system printer). The
// printers first get up to 2 s to send what they hold, so a receipt handed
// over just before is not cut off; what is still left then is logged.
void TFRM_MAIN::releasePrinterPorts()
{
    proc_StopPrintQueues(gPrinterLimits.StopWaitMs);
    for (TPRINT_SET &prt : gPrintSet) {
        if (prt.PRT_COM)
            prt.PRT_COM->close();
        delete prt.PRT_COM;
        prt.PRT_COM = nullptr;
        if (prt.PRT_CLT)
            prt.PRT_CLT->abort();
        delete prt.PRT_CLT;
        prt.PRT_CLT = nullptr;
        delete prt.PRT_USB;
        prt.PRT_USB = nullptr;
        delete prt.PRT_LPT;
        prt.PRT_LPT = nullptr;
    }
}

// ---- set-up ------------------------------------------------------------------------------

void TFRM_MAIN::proc_InitHosting()
{
    TMR_CHK_PROCESS = new QTimer(this);
    TMR_CHK_PROCESS->setObjectName(QStringLiteral("TMR_CHK_PROCESS"));
    TMR_CHK_PROCESS->setInterval(1000);
    connect(TMR_CHK_PROCESS, &QTimer::timeout, this, &TFRM_MAIN::TMR_CHK_PROCESSTimer);
    TmrSocketConnRetry = new QTimer(this);
    TmrSocketConnRetry->setObjectName(QStringLiteral("TmrSocketConnRetry"));
    TmrSocketConnRetry->setInterval(2000);
    connect(TmrSocketConnRetry, &QTimer::timeout, this, &TFRM_MAIN::TmrSocketConnRetryTimer);

    const std::pair<QToolButton *, void (TFRM_MAIN::*)()> handlers[] = {
        {cxButton1, &TFRM_MAIN::cxButton1Click},
        {cxButton2, &TFRM_MAIN::cxButton2Click},
        {cxButton3, &TFRM_MAIN::cxButton3Click},
        {btnMainTopPrint, &TFRM_MAIN::btnMainTopPrintClick},
        {cxButton5, &TFRM_MAIN::cxButton5Click},
        {cxButton7, &TFRM_MAIN::cxButton7Click},
        {cxButton14, &TFRM_MAIN::cxButton14Click},
        {btnMainTopProduct, &TFRM_MAIN::btnMainTopProductClick},
        {btnMainTopAdmin, &TFRM_MAIN::btnMainTopAdminClick},
        {btnMainTopCalculate, &TFRM_MAIN::btnMainTopCalculateClick},
        {btnMainTopWorker, &TFRM_MAIN::btnMainTopWorkerClick},
        {btnMainTopMyInfo, &TFRM_MAIN::btnMainTopMyInfoClick},
        {btnMainTopStatistic, &TFRM_MAIN::btnMainTopStatisticClick},
        {btnMainTopWorkControl, &TFRM_MAIN::btnMainTopWorkControlClick},
        {btnMainTopRefresh, &TFRM_MAIN::btnMainTopRefreshClick},
        {btnMainTopRemote, &TFRM_MAIN::btnMainTopRemoteClick},
        {Button1, &TFRM_MAIN::Button1Click},
        {Button2, &TFRM_MAIN::Button2Click},
    };
    for (const auto &[button, handler] : handlers) {
        if (!button->isCheckable()) {
            connect(button, &QToolButton::clicked, this, handler);
            continue;
        }
        // A page button acts when it goes down, whatever put it down (mouse,
        // space bar, a screen reader's toggle). Pressing the one already down
        // acts too, as it always did; marking the page in front
        // (proc_TopMenuButtonDownFalse) is no press.
        connect(button, &QToolButton::pressed, this, [this, b = button] { m_pageButtonWasDown = b->isChecked(); });
        connect(button, &QToolButton::toggled, this, [this, handler = handler](bool down) {
            if (down && !m_markingPage)
                (this->*handler)();
        });
        connect(button, &QToolButton::clicked, this, [this, handler = handler] {
            if (std::exchange(m_pageButtonWasDown, false))
                (this->*handler)();
        });
    }

    proc_RegisterCloseBoxTimer(tmr_Close_Box);
    // Without a main window the seams keep what they did before.
    gConnectServer = [previous = gConnectServer] {
        if (FRM_MAIN)
            FRM_MAIN->proc_ConnectServer();
        else if (previous)
            previous();
    };
    // The server's closing notice closes this window, which runs the shutdown.
    gCloseMainWindow = [previous = gCloseMainWindow] {
        if (FRM_MAIN)
            FRM_MAIN->close();
        else if (previous)
            previous();
    };

    CopyDataChannel *channel = copyDataChannel();
    connect(channel, &CopyDataChannel::copyDataReceived, this, &TFRM_MAIN::proc_CopyDataMsg);
    if (!channel->isListening() && !channel->listen(gsCopyDataServerName))
        proc_WriteLog(QStringLiteral("CopyData listen failed : ") + gsCopyDataServerName);
    // Every copy, the second too, answers under its own name, from a thread
    // of its own, what its window is doing: another copy's shutdown ends only
    // copies whose window has stopped.
    window_pulse::watch(this);
    ProcessChannel *own = copyProcessChannel();
    const QString ownName = CopyDataChannel::processServerName(gsCopyDataServerName, QCoreApplication::applicationPid());
    if (!own->isListening() && !own->listen(ownName))
        proc_WriteLog(QStringLiteral("CopyData listen failed : ") + ownName);

    proc_CreateStruct();
}

// ---- pages of the board panel -----------------------------------------------------

QToolButton *TFRM_MAIN::func_PageButton(const QString &pageName) const
{
    for (const PageButton &p : kPageButtons)
        if (pageName == QLatin1String(p.page))
            return this->*(p.button);
    return nullptr;
}

void TFRM_MAIN::proc_ShowPage(QWidget *form, const QString &pageName)
{
    gsCurPage = pageName;
    if (!form)
        return;
    form->show();
    form->raise();
    // The screen in front covers the others: hidden, they neither repaint
    // behind it nor (the home page's browser) keep rendering.
    if (form->parentWidget() != pnlMainBoard)
        return;
    for (QObject *o : pnlMainBoard->children())
        if (auto *w = qobject_cast<QWidget *>(o); w && w != form && !w->isWindow())
            w->hide();
}

void TFRM_MAIN::proc_TopMenuButtonDownFalse(bool bActiveButton)
{
    if (gsCurPage.isEmpty() || !bActiveButton)
        return;
    if (QToolButton *b = func_PageButton(gsCurPage)) {
        m_markingPage = true;
        b->setChecked(true); // the group releases the others
        m_markingPage = false;
    }
}

void TFRM_MAIN::cxButton3Click()
{
    proc_Load_Main(2);
    // The home page is in front even while its address is still unknown.
    proc_ShowPage(FRM_CHR_MAIN, QStringLiteral("FRM_CHR_MAIN"));
    proc_TopMenuButtonDownFalse(true);
}

void TFRM_MAIN::cxButton7Click()
{
    if (createOnce(FRM_CONFIG))
        FRM_CONFIG->proc_init();
    proc_ShowPage(FRM_CONFIG, QStringLiteral("FRM_CONFIG"));
}

void TFRM_MAIN::btnMainTopProductClick()
{
    createOnce(FRM_PRODUCT);
    proc_ShowPage(FRM_PRODUCT, QStringLiteral("FRM_PRODUCT"));
}

void TFRM_MAIN::btnMainTopCalculateClick()
{
    createOnce(FRM_CALCULATE);
    proc_ShowPage(FRM_CALCULATE, QStringLiteral("FRM_CALCULATE"));
}

void TFRM_MAIN::btnMainTopWorkerClick()
{
    createOnce(FRM_PEOPLE_NEW);
    proc_ShowPage(FRM_PEOPLE_NEW, QStringLiteral("FRM_PEOPLE_NEW"));
}

void TFRM_MAIN::btnMainTopMyInfoClick()
{
    createOnce(FRM_STOREINFO);
    proc_ShowPage(FRM_STOREINFO, QStringLiteral("FRM_STOREINFO"));
}

void TFRM_MAIN::btnMainTopStatisticClick()
{
    createOnce(FRM_STATISTICS);
    proc_ShowPage(FRM_STATISTICS, QStringLiteral("FRM_STATISTICS"));
}

void TFRM_MAIN::cxButton14Click()
{
    if (!FRM_ORD_OLD)
        return;
    // The past-order filters are prepared on the first showing only.
    if (FRM_ORD_OLD->Tag == 0) {
        FRM_ORD_OLD->proc_init();
        FRM_ORD_OLD->Tag = 1;
    }
    proc_ShowPage(FRM_ORD_OLD, QStringLiteral("FRM_ORD_OLD"));
}

namespace {

// The count labels' states; the dispatch map pages draw three of them in the same colours.
struct StateColour
{
    const char *state;
    QLabel *TFRM_ORD::*label;
    QString *html;
};
const StateColour kStateColours[] = {
    {"1001", &TFRM_ORD::CLB_ORD_CNT, nullptr},     {"2001", &TFRM_ORD::CLB_READY_CNT, &gsColor2001},
    {"3001", &TFRM_ORD::CLB_PICKUP_CNT, &gsColor3001}, {"3003", &TFRM_ORD::CLB_START_CNT, &gsColor3003},
    {"4001", &TFRM_ORD::CLB_FINISH_CNT, nullptr},  {"1002", &TFRM_ORD::CLB_WAIT_CNT, nullptr},
    {"4002", &TFRM_ORD::CLB_CANCEL_CNT, nullptr},  {"4003", &TFRM_ORD::CLB_ETC_CNT, nullptr},
};

} // namespace

void TFRM_MAIN::proc_SetStateColour(const QString &State, TColor Colour)
{
    if (!FRM_ORD)
        return;
    for (const StateColour &c : kStateColours) {
        if (State != QLatin1String(c.state))
            continue;
        proc_SetCountLabelColour(FRM_ORD->*(c.label), Colour);
        if (c.html)
            *c.html = func_ColorToHtml(Colour);
    }
}

void TFRM_MAIN::proc_StateColourChosen(const QString &State, TColor Colour, bool Saved)
{
    if (Saved)
        m_unsavedStateColours.remove(State);
    else
        m_unsavedStateColours.insert(State, Colour);
}

TColor TFRM_MAIN::func_RunStateColour(const QString &State, TColor FileColour) const
{
    return m_unsavedStateColours.value(State, FileColour);
}

void TFRM_MAIN::cxButton5Click()
{
    if (!FRM_ORD)
        return;
    // The count labels take the state colours of the settings file, but
    // the ones chosen in this run that no file keeps.
    for (const StateColour &c : kStateColours) {
        const QString state = QString::fromLatin1(c.state);
        proc_SetStateColour(state, func_RunStateColour(state, func_ReadStatusColor(gsIniPath, state)));
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    proc_ShowPage(FRM_ORD, QStringLiteral("FRM_ORD"));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFRM_MAIN::btnMainTopWorkControlClick()
{
    if (gUserSet.ViewWorkControlType.str() == QLatin1String("2")) {
        showControlWindow(FRM_WORK_CONTROL);
        return;
    }
    if (FRM_ORD && FRM_ORD->lbWkControlInfo)
        FRM_ORD->lbWkControlInfo->setVisible(true);
    showControlWindow(FRM_WORK_CONTROL_O);
}

void TFRM_MAIN::btnMainTopRefreshClick()
{
    proc_ReInitialization(0);
    proc_TopMenuButtonDownFalse(true);
}

void TFRM_MAIN::btnMainTopAdminClick()
{
    proc_CheckChangeLoginInfo();
    if (gUserInfo.GRP_STATUS.str() != QLatin1String("1")) {
        const QString kind = func_UserKind();
        if (kind == QLatin1String("7"))
            func_ShowMsg(QStringLiteral("소속 제휴본사의 상태가 정상인 경우에만 접근가능합니다."), QStringLiteral("I"));
        else if (kind == QLatin1String("5"))
            func_ShowMsg(QStringLiteral("소속 총판의 상태가 정상인 경우에만 접근가능합니다."), QStringLiteral("I"));
        return;
    }
    const auto encode = [](const QString &text) {
        return QString::fromLatin1(QUrl::toPercentEncoding(text));
    };
    func_OpenUrl(gsUrlAdminPage + QStringLiteral("?USER_ID=") + encode(gUserInfo.ID)
                 + QStringLiteral("&USER_PWD=") + encode(gUserInfo.PW));
}

void TFRM_MAIN::Button2Click()
{
    func_OpenUrl(gsUrlWorkControl);
}

void proc_RunRemoteSupport()
{
    try {
        RemoteSupport *rs = remoteSupport();
        if (rs->isManagerRunning())
            rs->endManager();
        const QString path = rs->managerPath();
        if (QFileInfo::exists(path)) {
            if (!rs->startManager(path))
                proc_WriteLog(QStringLiteral("ezHelpClient_Err:") + path);
            proc_Delay(1000);
            return;
        }
        func_ShowMsg(QStringLiteral("원격 프로그램을 설치 하겠습니다.."), QStringLiteral("I"));
        const QString installer = gsAppDir + QLatin1String(kRemoteInstallerName);
        if (QFileInfo::exists(installer)) {
            if (!rs->runInstaller(installer))
                proc_WriteLog(QStringLiteral("ezHelpClient_Err:") + installer);
        } else {
            func_ShowMsg(QStringLiteral("원격 프로그램을 설치파일이 존재하지 않습니다 업데이트 받으세요."),
                         QStringLiteral("I"));
        }
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("ezHelpClient_Err:") + exceptionText(e));
    }
}

void TFRM_MAIN::btnMainTopRemoteClick()
{
    proc_RunRemoteSupport();
}

// ---- intake tabs -----------------------------------------------------------------------------

void TFRM_MAIN::cxButton1Click()
{
    cxGroupBox1->setEnabled(false);
    cxButton1->setEnabled(false);
    try {
        int slot = -1;
        int sheet = -1;
        if (!func_FreeIntake(slot, sheet)) {
            // Every window or every tab is taken: only the container comes to the front.
            proc_ShowPage(FRM_ACP, QStringLiteral("FRM_ACP"));
        } else {
            TFRM_ACCEPT *window = FRM_ACP_LIST[slot];
            window->GI_ORD = gsCurPage == QLatin1String("FRM_ORD_OLD") ? 2 : 1;
            QTabWidget *tabs = FRM_ACP->cxPageControl1;
            FRM_ACP->proc_PlaceWindow(window, sheet);
            tabs->setTabText(sheet, QStringLiteral("접수") + QString::number(slot + 1));
            tabs->setTabVisible(sheet, true);
            window->GI_GUBUN = 0;
            window->GI_ACP_NUM = slot;
            window->proc_Init();
            window->setVisible(true);
            tabs->setCurrentIndex(sheet);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            proc_ShowPage(FRM_ACP, QStringLiteral("FRM_ACP"));
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            if (gUserSet.ACC_START == 0)
                window->CTE_CU_TEL->setFocus();
            else if (gUserSet.AddrPopup.str() != QLatin1String("Y"))
                window->CTE_ADDR_WORD_S2->setFocus();
        }
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("frmMain[cxButton1Click]:") + exceptionText(e));
    } catch (...) {
        // Whatever went wrong, the menu must not stay locked.
        proc_WriteLog(QStringLiteral("frmMain[cxButton1Click]"));
    }
    proc_TopMenuButtonDownFalse(true);
    cxButton1->setEnabled(true);
    cxGroupBox1->setEnabled(true);
}

bool TFRM_MAIN::func_FreeIntake(int &Slot, int &Sheet) const
{
    Slot = -1;
    Sheet = -1;
    for (int i = 0; i < int(FRM_ACP_LIST.size()) && Slot < 0; ++i)
        if (FRM_ACP_LIST[i] && FRM_ACP_LIST[i]->isHidden())
            Slot = i;
    if (FRM_ACP)
        for (int i = 0; i < TFRM_ACP::kModifyTab && Sheet < 0; ++i)
            if (!FRM_ACP->cxPageControl1->isTabVisible(i))
                Sheet = i;
    return Slot >= 0 && Sheet >= 0;
}

void TFRM_MAIN::proc_Ord_Modify(const QString &sOrdNo, const QString &sStCd, const QString &sOrdGubun,
                                const QString &sNum)
{
    TFRM_ACCEPT *window = FRM_MOD_LIST[0];
    if (!FRM_ACP || !window)
        return;
    FRM_ACP->setWindowState(FRM_ACP->windowState() | Qt::WindowMaximized);
    ImageCombo *states = gCodeCombos().CCB_O2;
    states->setValue(sStCd);
    QTabWidget *tabs = FRM_ACP->cxPageControl1;
    const int sheet = TFRM_ACP::kModifyTab;
    FRM_ACP->proc_PlaceWindow(window, sheet);
    window->Tag = sheet;
    tabs->setTabText(sheet, QStringLiteral("수정[") + states->description() + QLatin1Char('-') + sNum
                                + QLatin1Char(']'));
    tabs->setTabVisible(sheet, true);
    window->CTE_ORD_NO->setText(sOrdNo);
    window->CTE_ORD_NO->setPlaceholderText(sOrdGubun);
    bool isNumber = false;
    const int ord = sOrdGubun.toInt(&isNumber);
    window->GI_ORD = isNumber ? ord : 1;
    window->GI_GUBUN = 1;
    window->GS_ST_CD = sStCd;
    window->proc_Init();
    window->setVisible(true);
    tabs->setCurrentIndex(sheet);
    proc_ShowPage(FRM_ACP, QStringLiteral("FRM_ACP"));
    proc_TopMenuButtonDownFalse(true);
}

namespace {

// The focused row of the board in front as (grid, print kind / order source);
// no grid for another page or no focused row.
std::pair<GridView *, int> focusedBoardRow()
{
    if (gsCurPage == QLatin1String("FRM_ORD") && FRM_ORD && FRM_ORD->CTV_MAIN)
        return {FRM_ORD->CTV_MAIN, 1};
    // The past orders' grid carries the same column names as the board's.
    if (gsCurPage == QLatin1String("FRM_ORD_OLD") && FRM_ORD_OLD)
        if (auto *grid = FRM_ORD_OLD->findChild<GridView *>(QStringLiteral("cxGrid1")))
            return {grid, 2};
    return {nullptr, 0};
}

QString cellText(GridView *grid, int record, const char *column)
{
    return grid->gridModel()->value(record, QString::fromLatin1(column)).toString();
}

} // namespace

void TFRM_MAIN::cxButton2Click()
{
    cxButton2->setEnabled(false);
    const auto [grid, kind] = focusedBoardRow();
    const int record = grid ? grid->focusedRecord() : -1;
    if (record >= 0)
        proc_Ord_Modify(cellText(grid, record, TFRM_ORD::CTV_MAIN_ORD_NO),
                        cellText(grid, record, TFRM_ORD::CTV_MAIN_STATUS_CD),
                        QString::number(kind), cellText(grid, record, TFRM_ORD::CTV_MAIN_TODAY_ALL_NO));
    cxButton2->setEnabled(true);
}

void TFRM_MAIN::btnMainTopPrintClick()
{
    const auto [grid, kind] = focusedBoardRow();
    const int record = grid ? grid->focusedRecord() : -1;
    if (record < 0)
        return;
    const QString orderNo = cellText(grid, record, TFRM_ORD::CTV_MAIN_ORD_NO);
    const QString text = func_PrintOrderText(orderNo,
                                             cellText(grid, record, TFRM_ORD::CTV_MAIN_ADDR4),
                                             cellText(grid, record, TFRM_ORD::CTV_MAIN_END_CNT),
                                             cellText(grid, record, TFRM_ORD::CTV_MAIN_ORD_ST_NAME));
    if (text.isEmpty())
        return;
    if (gPrintOrder)
        gPrintOrder(text, kind, -1);
    else
        proc_WriteLog(QStringLiteral("proc_Print not available : ") + orderNo);
}

void TFRM_MAIN::Button1Click()
{
    const QString number = Edit2->text().trimmed();
    if (number.isEmpty())
        return;
    const HEADER header = func_TestCallHeader(number, Clock::now().time());
    if (gNewCid)
        gNewCid(header);
    else
        proc_WriteLog(QStringLiteral("proc_New_Cid not available : ") + header.sTelNum.str().trimmed());
}

// ---- shutdown of the hosted screens ---------------------------------------------------

// The intake windows of the start-up: the new-order and modification
// windows live in the intake container's tabs, the quick ones are top-level
// windows of their own; either way the main window made them and frees them.
void TFRM_MAIN::freeIntakeWindows()
{
    const auto freeAll = [](auto &windows) {
        for (auto &w : windows) {
            delete w.data();
            w = nullptr;
        }
    };
    freeAll(FRM_ACP_LIST);
    freeAll(FRM_MOD_LIST);
    freeAll(FRM_ACP_QUICK);
    freeAll(FRM_MOD_QUICK);
    proc_FreePopup(FRM_ACP_MENU_POP);
}

void TFRM_MAIN::proc_SubFormClose(int iType)
{
    if (iType == 1)
        releaseForm(FRM_ORD);
    releaseForm(FRM_ORD_OLD);
    releaseForm(FRM_ACP);
    releaseForm(FRM_CHR_MAIN);
    releaseForm(FRM_CONFIG);
    releaseForm(FRM_CALCULATE);
    releaseForm(FRM_PRODUCT);
    releaseForm(FRM_STOREINFO);
    releaseForm(FRM_PEOPLE_NEW);
    releaseForm(FRM_STATISTICS);
}

// ---- the service connection ---------------------------------------------------------------

void TFRM_MAIN::proc_ConnectServer()
{
    if (gTcpClient)
        return;
    proc_CreateTcpClient(gTcpClient);
    connect(gTcpClient, &TcpClient::OnConnected, this, &TFRM_MAIN::IdTCPClientConnedted);
    connect(gTcpClient, &TcpClient::OnDisconnected, this, &TFRM_MAIN::IdTCPClientDisConnedted);
    // The order board's one-second tick keeps the connection (proc_BoardConnectionStep).
    const bool connected = func_Connect(gTcpClient, gsSvrHost, giSvrPort, 10000);
    if (!connected)
        TmrSocketConnRetry->start();
}

void TFRM_MAIN::proc_BoardConnectionTick()
{
    if (!gbBaseDataReady || !FRM_ORD || !FRM_ORD->TMR_SEARCH)
        return;
    QTimer *timer = FRM_ORD->TMR_SEARCH;
    timer->stop();
    proc_BoardConnectionStep();
    // Also after a disconnect event during this tick: the next ticks reconnect.
    timer->start();
}

void TFRM_MAIN::proc_BoardConnectionStep()
{
    if (!gbConnected) {
        if (++BoardConnectionTag >= 5) {
            BoardConnectionTag = 0;
            func_Connect(gTcpClient, gsSvrHost, giSvrPort, 10000);
        }
    } else {
        BoardConnectionTag = 0;
        proc_CountIdleSecond();
    }
}

void TFRM_MAIN::IdTCPClientConnedted()
{
    gbConnected = true;
    TmrSocketConnRetry->stop();
    if (!FRM_ORD)
        return;
    if (FRM_ORD->TMR_SEARCH)
        FRM_ORD->TMR_SEARCH->start();
    if (FRM_ORD->AWP_WS_STAT)
        FRM_ORD->AWP_WS_STAT->setVisible(true);
    proc_Load_image(FRM_ORD->CIG_SERVER, 2);
}

void TFRM_MAIN::IdTCPClientDisConnedted()
{
    if (auto *client = qobject_cast<TcpClient *>(sender()))
        proc_WriteLog(QStringLiteral("Server Disconnected ") + client->DisconnectReason());
    gbConnected = false;
    TmrSocketConnRetry->start();
    if (!FRM_ORD)
        return;
    if (FRM_ORD->TMR_SEARCH)
        FRM_ORD->TMR_SEARCH->stop();
    if (FRM_ORD->AWP_WS_STAT)
        FRM_ORD->AWP_WS_STAT->setVisible(false);
    proc_Load_image(FRM_ORD->CIG_SERVER, 3);
}

void TFRM_MAIN::TmrSocketConnRetryTimer()
{
    // The order board's refresh timer reconnects; this one marks the wait.
    TmrSocketConnRetry->stop();
    // A connection lost between two of the board's ticks (the socket reports
    // it by itself) stopped the board's timer, and nothing else would start
    // it again: the program would stay offline. Its ticks take up the
    // reconnect while the connection is down.
    if (!gbConnected && gTcpClient && FRM_ORD && FRM_ORD->TMR_SEARCH && !FRM_ORD->TMR_SEARCH->isActive())
        FRM_ORD->TMR_SEARCH->start();
}

// ---- housekeeping timer -------------------------------------------------------------------

void TFRM_MAIN::TMR_CHK_PROCESSTimer()
{
    TMR_CHK_PROCESS->stop();
    ++TMR_CHK_PROCESS_Tag;
    const int tag = TMR_CHK_PROCESS_Tag;

    // Unread notices remind every three seconds until they are read.
    if (tag % 3 == 0 && !gsl_Notice_No.isEmpty())
        proc_playsound(0);

    if (tag % 5 == 0) {
        try {
            // Without parameters, also in test mode.
            startTransApp(false);
        } catch (const std::exception &) {
            // The companion program is optional; the next round tries again.
        }
    }

    const int r = tag % 10;
    const int g = FI_STORE_STATUS_ST_GAP;
    if (r == g) {
        if (!FB_STORE_STATUS_ST_POP) {
            try {
                cxButton18->click();
            } catch (const std::exception &) {
                // A failed refresh waits for the next round.
            }
        }
    } else {
        lbStoreStatusRefresh->setText(QString::number(((g - r) % 10 + 10) % 10) + QStringLiteral("초"));
    }

    if (TMR_CHK_PROCESS_Tag == 60)
        TMR_CHK_PROCESS_Tag = 0;
    TMR_CHK_PROCESS->start();
}

// ---- partner program and log upload ------------------------------------------------------------

void TFRM_MAIN::proc_CopyDataMsg(quint32 dataCode, const QByteArray &data)
{
    if (handleCopyDataMessage(dataCode, data) != CopyDataOutcome::Ignored)
        ++CopyDataTaken;
}

void TFRM_MAIN::proc_ExcuteLogUpload(const QString &sFrom, const QString &sTo, const QString &sMsgNo)
{
    if (gsUrlLogUpload.trimmed().isEmpty())
        return;
    // Each value is one argument: what the server sent never reaches a shell.
    const QStringList arguments = {gUserInfo.USER_SEQ_NO.str(), gUserInfo.DEV_SEQ_NO.str(), gUserInfo.USER_CODE.str(),
                                   gsUrlLogUpload, sFrom, sTo, sMsgNo};
    processControl().start(gsAppDir + QStringLiteral("FUP.exe"), arguments, false);
}

// ---- shared lists -------------------------------------------------------------------------

void TFRM_MAIN::proc_CreateStruct()
{
    gslRegionNames = func_RegionNames();
}

void TFRM_MAIN::proc_DestroyStruct()
{
    gslRegionNames.clear();
}

// ---- re-synchronisation -------------------------------------------------------------------

bool TFRM_MAIN::func_CheckAccepWindow()
{
    const QString newOpen = QStringLiteral("접수창을 모두 닫은 뒤 동기화 하세요.");
    const QString modOpen = QStringLiteral("수정창을 닫은 뒤 동기화 하세요.");
    // A window's own visibility counts, not whether the main window is showing.
    const auto anyVisible = [](const auto &windows) {
        for (const auto &w : windows)
            if (w && !w->isHidden())
                return true;
        return false;
    };
    QString text;
    if (anyVisible(FRM_ACP_LIST))
        text = newOpen;
    else if (FRM_MOD_LIST[0] && !FRM_MOD_LIST[0]->isHidden())
        text = modOpen;
    else if (anyVisible(FRM_ACP_QUICK))
        text = newOpen;
    else if (FRM_MOD_QUICK[1] && !FRM_MOD_QUICK[1]->isHidden())
        text = modOpen;
    if (text.isEmpty())
        return true;
    func_ShowMsg(text, QStringLiteral("I"));
    return false;
}

namespace {

// One load of the re-synchronisation followed by its progress step. A load
// reports its own failures; the sequence goes on.
void runLoad(TFRM_MAIN *main, void (*load)())
{
    load();
    main->proc_InitDataReceiveAfter();
}

} // namespace

void TFRM_MAIN::proc_ReInitialization(int iPartType)
{
    const bool full = iPartType == 0;
    QString error;
    bNotice2 = false;
    TMR_CHK_PROCESS->stop();
    if (FRM_ORD && FRM_ORD->TMR_SEARCH)
        FRM_ORD->TMR_SEARCH->stop();
    gbBaseDataReady = false;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    bool cursorSet = false;
    try {
        if (!full || func_CheckAccepWindow()) {
            if (!FRM_PROGRESS)
                FRM_PROGRESS = new TFRM_PROGRESS;
            FRM_PROGRESS->CGB_NAME->setText(gLanText[32]);
            FRM_PROGRESS->show();
            FRM_PROGRESS->raise();
            FRM_PROGRESS->setPosition(0);
            FRM_PROGRESS->Increment = 9;
            QApplication::setOverrideCursor(Qt::WaitCursor);
            cursorSet = true;
            setEnabled(false);

            if (full) {
                runLoad(this, proc_Load_HdList);
                runLoad(this, proc_Load_BrList);
                runLoad(this, proc_Load_DvryList);
            }
            runLoad(this, proc_Load_StList);
            runLoad(this, proc_Load_GrpPrint);
            runLoad(this, proc_Sys_Addr);
            runLoad(this, proc_Load_StTel);
            runLoad(this, proc_Load_WkTel);
            if (full) {
                if (FRM_ORD) {
                    proc_SetBranchCombo(FRM_ORD->cbOrdBr, QString(), func_UserKind() == QLatin1String("7"));
                    FRM_ORD->gsSyncCashDate.clear();
                }
                runLoad(this, proc_Load_ShareGroup);
            }

            // A closing notice during a load may already have freed it.
            if (FRM_PROGRESS)
                FRM_PROGRESS->hide();
            QApplication::restoreOverrideCursor();
            cursorSet = false;
            gUserInfo.DATA_STATUS = QStringLiteral("1");
            proc_ShowPage(FRM_ORD, QStringLiteral("FRM_ORD"));
            proc_TopMenuButtonDownFalse(true);
        }
    } catch (const std::exception &e) {
        error = exceptionText(e);
    }
    // Whatever happened above, the program goes back to work.
    if (cursorSet)
        QApplication::restoreOverrideCursor();
    if (FRM_PROGRESS && !error.isEmpty())
        FRM_PROGRESS->hide();
    gUserInfo.Ord_Read = 1;
    setEnabled(true);
    gbBaseDataReady = true;
    TMR_CHK_PROCESS->start();
    if (FRM_ORD && FRM_ORD->TMR_SEARCH)
        FRM_ORD->TMR_SEARCH->start();
    if (!error.isEmpty())
        func_ShowMsg(QStringLiteral("frmMain[reInitialization]:") + error, QStringLiteral("I"));
}

// ---- shutdown -----------------------------------------------------------------------------

void TFRM_MAIN::closeEvent(QCloseEvent *event)
{
    FormClose();
    event->accept();
    // The program ends with this window, also when a window of its own (a
    // dispatch control window, a quick intake) is still open or the end of
    // the processes did not come through.
    gEndProgram();
}

void TFRM_MAIN::FormClose()
{
    try {
        proc_WriteLog(QStringLiteral("FormClose"));
        // Another copy closing at the same moment must not take this one for hung.
        window_pulse::setClosing();
        Tag = 99;
        proc_CloseProgram(QString());
    } catch (...) {
        // The window closes whatever happened on the way.
    }
}

void TFRM_MAIN::proc_CloseProgram(const QString &Msg)
{
    try {
        proc_FreeTcpClient(gTcpClient);
        gbConnected = false;

        // Nothing may tick into a half-released program: the board closes
        // (its timers stop for good, also under a refresh that is running).
        if (FRM_ORD)
            FRM_ORD->FormClose();
        for (const char *name : {"TmrSocketConnRetry", "tmr_Initialization", "tmr_Close_Box", "tmrIDTCID", "TMR_KTPC",
                                 "TMR_CHK_PROCESS"})
            if (QTimer *t = findChild<QTimer *>(QLatin1String(name)))
                t->stop();
        proc_CloseCidLink();
        if (gCidKtInfo.LOGIN == QLatin1String("1"))
            telecomCid().Logout();

        gStList.clear();
        gslHdCode.clear();
        gslStCode.clear();
        gslStTel.clear();
        gslDvryBrCode.clear();
        gslWkTel.clear();
        GSL_PRT.clear();
        gsl_Notice_No.clear();
        gsl_Notice.clear();
        gsl_Notice2.clear();
        gsl_Notice3.clear();
        QRCodeBitmap.reset();

        delete FRM_PROGRESS;
        FRM_PROGRESS = nullptr;

        for (const auto &w : FRM_ACP_LIST)
            if (w)
                w->close();
        if (FRM_MOD_LIST[0])
            FRM_MOD_LIST[0]->close();
        for (const auto &w : FRM_ACP_QUICK)
            if (w)
                w->close();
        if (FRM_MOD_QUICK[1])
            FRM_MOD_QUICK[1]->close();

        if (FRM_ORD) {
            if (FRM_ORD->AWP_CID_STAT)
                FRM_ORD->AWP_CID_STAT->setAnimating(false);
            if (FRM_ORD->AWP_WS_STAT)
                FRM_ORD->AWP_WS_STAT->setVisible(false);
        }

        if (FRM_WK_VIEW) {
            FRM_WK_VIEW->Tag = 1;
            FRM_WK_VIEW->close();
            delete FRM_WK_VIEW;
        }
        releaseForm(FRM_WORK_CONTROL);
        releaseForm(FRM_WORK_CONTROL_O);
        releaseForm(FRM_MSGLIST);
        proc_FreePopup(FRM_ARTICLE);
        proc_FreePopup(FRM_ORD_WORK_LIMIT);
        proc_FreePopup(FRM_ACP_ADDR_POP);
        proc_FreePopup(FRM_SEND_MSG);

        releasePrinterPorts();

        proc_SubFormClose(0);
        gSolbiInfo.slGoods.clear();
        proc_DestroyStruct();
        freeIntakeWindows();

        KillProcess(QStringLiteral("WK_VIEW.exe"));
        if (!Msg.isEmpty()) {
            // A plain box that waits for the user: the program ends right after it.
            MsgRequest box;
            box.caption = QCoreApplication::applicationName();
            box.text = Msg;
            box.kind = QStringLiteral("I");
            box.buttons = {QStringLiteral("OK")};
            msgPresenter()->show(box);
            proc_WriteLog(QStringLiteral("Proc Close KillProcess Message:") + Msg + QStringLiteral("\r\n"));
        }
        proc_WriteLog(QStringLiteral("Proc Close KillProcess Before") + QStringLiteral("\r\n"));
        // Copies of this program that hang end with this one (copies installed elsewhere included).
        endHungCopies();
    } catch (...) {
        proc_WriteLog(QStringLiteral("TFRM_MAIN Except"));
    }
}

void TFRM_MAIN::endHungCopies()
{
    // This copy is ending too; a copy sweeping at the same moment spares it.
    window_pulse::setClosing();
    processControl().endByName(QFileInfo(QCoreApplication::applicationFilePath()).fileName(),
                               [](const QList<ProcessControl::RunningProcess> &copies) {
                                   QList<qint64> pids;
                                   for (const ProcessControl::RunningProcess &p : copies)
                                       pids << p.pid;
                                   const auto found = CopyDataChannel::askCopies(gsCopyDataServerName, pids);
                                   // Only a copy that was asked and is hung ends: one
                                   // without a channel cannot be asked.
                                   QSet<qint64> spared;
                                   for (auto it = found.cbegin(); it != found.cend(); ++it) {
                                       const bool hung = CopyDataChannel::isHung(it->state);
                                       if (!hung)
                                           spared.insert(it.key());
                                       proc_WriteLog(QStringLiteral("Copy %1 %2: %3 %4")
                                                         .arg(it.key())
                                                         .arg(hung ? QStringLiteral("ended") : QStringLiteral("kept"),
                                                              CopyDataChannel::stateName(it->state),
                                                              QString::fromLatin1(it->answer))
                                                         .trimmed());
                                   }
                                   return spared;
                               });
}
