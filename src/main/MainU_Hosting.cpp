// The main window as a shell: the top menu and the screens it brings to the
// front of the board panel, the state colours, the intake tabs and the
// print buttons. The session (connection, re-synchronisation, shutdown) is
// in MainU_Session.cpp.
#include "main/MainU.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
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
#include "foundation/OrderCodes.h"
#include "foundation/SetAsideInput.h"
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
#include "widgets/ButtonBusy.h"
#include "widgets/GridModel.h"
#include "widgets/GridView.h"
#include "widgets/XlsxExport.h"
#include "widgets/ImageCombo.h"
#include "widgets/ProgramClose.h"
#include "widgets/ProgressWindow.h"
#include "widgets/WidgetFillers.h"

QString gsCurPage;
QString gsColor2001;
QString gsColor3001;
QString gsColor3003;
QString gsCopyDataServerName = CopyDataChannel::defaultServerName();
std::function<void(const QString &, int, const QList<int> &, bool)> gPrintOrder;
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

namespace {

// Starts the opener on Url; Failed runs when it could not start or ended with
// an error (at once, or from the event loop when it ends later). False when
// it failed before this returns.
bool startOpener(const QString &Url, std::function<void(const ProcessControl::StartResult &)> Failed)
{
    // The opener may start and still fail (no browser, no program for the
    // file): its end is watched, without waiting for it here.
    auto inCall = std::make_shared<bool>(true);
    auto failedInCall = std::make_shared<bool>(false);
    processControl().startWatched(QString::fromLatin1(kUrlOpener), {Url},
                                  [inCall, failedInCall, Failed = std::move(Failed)](const ProcessControl::StartResult &r) {
        const bool ok = r.started && r.exitCode == 0;
        if (*inCall)
            *failedInCall = !ok;
        if (!ok)
            Failed(r);
    });
    *inCall = false;
    return !*failedInCall;
}

QString exitNote(const ProcessControl::StartResult &r)
{
    return r.started ? QStringLiteral(" (exit code %1)").arg(r.exitCode) : QString();
}

} // namespace

bool func_OpenUrl(const QString &Url)
{
    return startOpener(Url, [Url](const ProcessControl::StartResult &r) {
        // Nothing opened: the user would otherwise wait for a page that never comes.
        // The admin page's address carries the password: neither the log nor the box shows it.
        const QString shown = func_UrlForLog(Url);
        proc_WriteLog(QStringLiteral("func_OpenUrl failed: ") + QString::fromLatin1(kUrlOpener) + QLatin1Char(' ') +
                      shown + exitNote(r));
        func_ShowMsg(QStringLiteral("인터넷 브라우저(또는 파일을 열 프로그램)를 실행하지 못했습니다.\n") + shown,
                     QStringLiteral("E"));
    });
}

QString func_SavedNotOpenedText(const QString &File)
{
    return QStringLiteral("엑셀 파일을 저장했습니다.\n") + QDir::toNativeSeparators(File) +
           QStringLiteral("\n\n이 컴퓨터에는 이 파일을 열 프로그램이 없어 파일을 열지 않았습니다.");
}

void proc_OpenSavedFile(const QString &File)
{
    startOpener(File, [File](const ProcessControl::StartResult &r) {
        // The file is there all the same: the user is told where, not that
        // the export failed.
        proc_WriteLog(QStringLiteral("proc_OpenSavedFile: no program opened ") + File + exitNote(r));
        func_ShowMsg(func_SavedNotOpenedText(File), QStringLiteral("I"));
    });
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
        proc_OpenSavedFile(file);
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
            proc_OpenSavedFile(file);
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
    // The server's closing notice closes this window, which runs the shutdown:
    // from the event loop, once the boxes that are up are closed and what
    // ran under them is over (the shutdown deletes the windows they belong to).
    gCloseMainWindow = [previous = gCloseMainWindow] {
        if (FRM_MAIN)
            program_close::closeWhenFree(FRM_MAIN, true);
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
    QLatin1String state;
    QLabel *TFRM_ORD::*label;
    QString *html;
};
const StateColour kStateColours[] = {
    {OrderState::Accepted, &TFRM_ORD::CLB_ORD_CNT, nullptr},
    {OrderState::Requested, &TFRM_ORD::CLB_READY_CNT, &gsColor2001},
    {OrderState::Assigned, &TFRM_ORD::CLB_PICKUP_CNT, &gsColor3001},
    {OrderState::PickedUp, &TFRM_ORD::CLB_START_CNT, &gsColor3003},
    {OrderState::Completed, &TFRM_ORD::CLB_FINISH_CNT, nullptr},
    {OrderState::Waiting, &TFRM_ORD::CLB_WAIT_CNT, nullptr},
    {OrderState::Cancelled, &TFRM_ORD::CLB_CANCEL_CNT, nullptr},
    {OrderState::Inquiry, &TFRM_ORD::CLB_ETC_CNT, nullptr},
};

} // namespace

void TFRM_MAIN::proc_SetStateColour(const QString &State, TColor Colour)
{
    if (!FRM_ORD)
        return;
    for (const StateColour &c : kStateColours) {
        if (State != c.state)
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
    set_aside_input::processEvents();
    proc_ShowPage(FRM_ORD, QStringLiteral("FRM_ORD"));
    set_aside_input::processEvents();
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
    holdControlOff(cxGroupBox1);
    holdControlOff(cxButton1);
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
            set_aside_input::processEvents();
            proc_ShowPage(FRM_ACP, QStringLiteral("FRM_ACP"));
            set_aside_input::processEvents();
            // The user opened it: the page of the start field comes to the front with it.
            window->proc_Focus_Start(true);
        }
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("frmMain[cxButton1Click]:") + exceptionText(e));
    } catch (...) {
        // Whatever went wrong, the menu must not stay locked.
        proc_WriteLog(QStringLiteral("frmMain[cxButton1Click]"));
    }
    proc_TopMenuButtonDownFalse(true);
    releaseControlOff(cxButton1);
    releaseControlOff(cxGroupBox1);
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
    // Opened from the board, a message window or a key: the keyboard goes with the order.
    focusIntake(window);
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
    holdControlOff(cxButton2);
    const auto [grid, kind] = focusedBoardRow();
    const int record = grid ? grid->focusedRecord() : -1;
    if (record >= 0)
        proc_Ord_Modify(cellText(grid, record, TFRM_ORD::CTV_MAIN_ORD_NO),
                        cellText(grid, record, TFRM_ORD::CTV_MAIN_STATUS_CD),
                        QString::number(kind), cellText(grid, record, TFRM_ORD::CTV_MAIN_TODAY_ALL_NO));
    releaseControlOff(cxButton2);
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
    // One press, one print (a kitchen ticket printed twice is cooked twice):
    // the second click of a double click, queued during the receipt's
    // request, is dropped.
    const ButtonBusy busy(btnMainTopPrint);
    if (gPrintOrder)
        gPrintOrder(text, kind, {-1}, false);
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
