// The main window's start-up after its first showing: settings, login,
// devices and printers, intake windows, menu rights, and the one-shot
// base-data load that follows.
#include "main/MainU.h"

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSerialPort>
#include <QStatusBar>
#include <QTabWidget>
#include <QTcpSocket>
#include <QTimer>
#include <QToolButton>
#include <exception>
#include <stdexcept>
#include <optional>
#include <string>

#include "foundation/IniFile.h"
#include "foundation/RunConfig.h"
#include "foundation/SetAsideInput.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ufunc_system.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl_func.h"
#include "intake/ACCEPTU.h"
#include "intake/ACPU.h"
#include "main/MainAddr.h"
#include "main/MainHosting.h"
#include "main/MainLoads.h"
#include "main/MainStart.h"
#include "print/PrintQueue.h"
#include "print/ReceiptPages.h"
#include "print/ReceiptPort.h"
#include "main/Settings.h"
#include "orders/ORDU.h"
#include "orders/ORD_OLDU.h"
#include "platform/Browser.h"
#include "platform/CidDevice.h"
#include "platform/ProcessControl.h"
#include "platform/RemoteSupport.h"
#include "quick_intake/ACCEPT_QUICKU.h"
#include "widgets/AccessName.h"
#include "widgets/ButtonBusy.h"
#include "widgets/ImageCombo.h"
#include "widgets/ProgressWindow.h"
#include "widgets/WidgetFillers.h"

std::function<void(const QString &step)> gBaseDataStepHook;

namespace {

const QString kRemoteLinkName = QStringLiteral("관리자_원격지원");
const QString kTransApp = QStringLiteral("TRANS_APP.exe");
// A reply the base data's load gave up on may come from a server that is
// only slow: it is waited for as the board waits for one, the window's
// events running and the user's input set aside, so that its time teaches
// the next request how long to wait.
void awaitOwedReply()
{
    const auto over = [] {
        return !gTcpClient || !gTcpClient->OwesReply() || gTcpClient->OwedForMs() >= TFRM_ORD::kOwedCountsAgainMs;
    };
    if (over())
        return;
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&loop, &over] {
        if (over())
            loop.quit();
    });
    look.start(50);
    set_aside_input::exec(loop);
}

// The base data's load stopped at a step the server did not answer.
const QString kBaseDataUnanswered =
    QStringLiteral("서버 응답 없음: 기초 자료를 불러오지 못했습니다.\n프로그램을 다시 시작해 주세요.");
// After the start-up, before what the first visits would make is made: the
// board's paint and the home page's start come first.
constexpr int kFirstVisitsDelayMs = 500;

QString exceptionText(const std::exception &e)
{
    return QString::fromUtf8(e.what());
}

void processPending()
{
    set_aside_input::processEvents();
}

// The start-up and the base-data load both show the wait cursor and the
// load restores the normal one: one wait cursor, not a stack of them, so
// that the normal cursor really comes back.
void showWaitCursor()
{
    if (QApplication::overrideCursor())
        QApplication::changeOverrideCursor(Qt::WaitCursor);
    else
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

void restoreNormalCursor()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void closeProgress()
{
    if (!FRM_PROGRESS)
        return;
    FRM_PROGRESS->close();
    FRM_PROGRESS->deleteLater();
    FRM_PROGRESS = nullptr;
}

// One of the four connection icons: a filled circle, green for a link that
// is up, grey for one that is down; the caller-ID pair is square.
QPixmap connectIcon(int idx)
{
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(idx % 2 == 0 ? QColor(0x2e, 0xb8, 0x4b) : QColor(0x9a, 0x9a, 0x9a));
    p.setPen(Qt::NoPen);
    if (idx < 2)
        p.drawRoundedRect(QRectF(3, 3, 18, 18), 4, 4);
    else
        p.drawEllipse(QRectF(3, 3, 18, 18));
    return pm;
}

} // namespace

// ---- pieces without the window ------------------------------------------------------

int func_BaudRateOf(const QString &Rate, int Current)
{
    bool ok = false;
    const int rate = Rate.trimmed().toInt(&ok);
    if (!ok)
        return 9600;
    switch (rate) {
    case 4800:
    case 9600:
    case 19200:
    case 38400:
    case 57600:
    case 115200:
        return rate;
    default:
        return Current;
    }
}

int func_PrinterPortOf(const QString &Rate)
{
    return func_IntOr(Rate, 9100);
}

QString func_CidPanelText(const QString &ComName)
{
    return (QStringLiteral("CID:") + ComName).left(104);
}

// ---- caller-ID panel --------------------------------------------------------------------

void setCidPanel(TFRM_MAIN *main, const QString &text, const QString &colour)
{
    QLabel *panel = main->DSB_STATUS_Panels[4];
    if (!panel)
        return;
    panel->setText(text);
    panel->setAutoFillBackground(true);
    panel->setStyleSheet(QStringLiteral("background-color: %1;").arg(colour));
    panel->setProperty("panelColor", colour);
}

// ---- start-up -------------------------------------------------------------------------

void TFRM_MAIN::proc_Load_image(QLabel *Image, int idx)
{
    if (!Image || idx < 0 || idx >= kConnectIconCount)
        return;
    Image->setPixmap(connectIcon(idx));
    Image->setProperty("iconIndex", idx);
    proc_SetAccessName(Image, Image->accessibleName(), func_ConnectStateText(idx));
}

QString TFRM_MAIN::func_ConnectStateText(int idx)
{
    const QString link = idx < 2 ? QStringLiteral("CID 서버") : QStringLiteral("서버");
    return link + (idx % 2 == 0 ? QStringLiteral(" 연결됨") : QStringLiteral(" 연결 끊김"));
}

void TFRM_MAIN::proc_InitDataReceiveAfter()
{
    try {
        if (FRM_PROGRESS)
            FRM_PROGRESS->proc_Step();
        processPending();
    } catch (...) {
        proc_WriteLog(QStringLiteral("proc_InitDataReceiveAfter Error"));
    }
}

void TFRM_MAIN::proc_OpenComCid(int n)
{
    TCOM_CID_INFO &dev = gComCidInfo[n - 1];
    const QString comName = dev.COMNAME;
    try {
        switch (dev.iType) {
        case 0:
        case 1: {
            const QString error = func_ReopenCidPort(n);
            if (!error.isEmpty())
                throw std::runtime_error(error.toStdString());
            setCidPanel(this, func_CidPanelText(comName), kCidPanelYellow);
            break;
        }
        case 2:
        case 3:
            connect(&cidDevice(), &CidDevice::messageArrived, this, &TFRM_MAIN::proc_SeeId4Msg,
                    Qt::UniqueConnection);
            if (func_OpenSeeIdDevice(n, quintptr(winId())))
                setCidPanel(this, QStringLiteral("CID:") + comName, kCidPanelYellow);
            else
                setCidPanel(this, QStringLiteral("CID:실패"), kCidPanelRed);
            break;
        default:
            break;
        }
    } catch (const std::exception &e) {
        // The start-up goes on without this device.
        proc_WriteLog(QStringLiteral("CID_CONN[%1][").arg(n) + comName + QStringLiteral("]:") + exceptionText(e));
        setCidPanel(this, DSB_STATUS_Panels[4] ? DSB_STATUS_Panels[4]->text() : QString(), kCidPanelRed);
    }
}

void TFRM_MAIN::proc_OpenPrinter(int n)
{
    TPRINT_SET &prt = gPrintSet[n - 1];
    if (!prt.USE_YN)
        return;
    const QString prefix = QStringLiteral("PRT%1").arg(n);
    switch (prt.ITYPE) {
    case 0: {
        QSerialPort *com = func_PrinterSerialPort(n - 1);
        com->setProperty("Tag", 1);
        // Opened once to prove the port; each print job opens it again.
        if (!com->open(QIODevice::ReadWrite)) {
            proc_WriteLog(prefix + u'_' + func_PrinterErrTag(0) + com->errorString());
            delete com;
            prt.PRT_COM = nullptr;
            return;
        }
        com->close();
        break;
    }
    case 1: {
        QTcpSocket *clt = func_PrinterTcpClient(n - 1);
        clt->setProperty("Tag", 1);
        // Connected on the printer's own thread: a host that does not answer
        // costs the start-up nothing. A failure releases the client once the
        // printer holds it no more; a print queued meanwhile connects anew.
        const QPointer<QTcpSocket> client(clt);
        proc_QueuePrinterOpen(n - 1, prefix + u'_' + func_PrinterErrTag(1), [n, client](bool ok) {
            TPRINT_SET &p = gPrintSet[n - 1];
            if (ok || !client || p.PRT_CLT != client || func_PrinterSending(n - 1))
                return;
            delete client.data();
            p.PRT_CLT = nullptr;
        });
        break;
    }
    case 2:
    case 3: {
        // Only the installed printer of that name: receipts never go to the
        // default printer. Asked on the printer's own thread, where its
        // printer object is made too: a print system that does not answer
        // costs the start-up nothing.
        proc_QueueSystemPrinterCheck(n - 1, prefix + u'_' + func_PrinterErrTag(prt.ITYPE), nullptr);
        break;
    }
    default:
        break;
    }
}

void TFRM_MAIN::startTransApp(bool TestFlag)
{
    if (gUserInfo.TRS_APP_USE == QLatin1String("1") && func_UserKind() == QLatin1String("5"))
        proc_OpenTransApp(TestFlag);
}

bool TFRM_MAIN::proc_OpenTransApp(bool TestFlag)
{
    if (Func_Process(kTransApp))
        return false;
    const QString path = gsAppDir + kTransApp;
    // On the test server the program is told so ("/t").
    const QStringList args = TestFlag && gUserInfo.GUBUN == QLatin1String("T") ? QStringList{QStringLiteral("/t")}
                                                                                : QStringList{};
    if (QFile::exists(path))
        processControl().start(path, args, false);
    return true;
}

void TFRM_MAIN::proc_SetTopMenuRights()
{
    const QString kind = func_UserKind();
    if (!gUserInfo.HDBR_MASTER_YN) {
        btnMainTopAdmin->setEnabled(false);
        btnMainTopStatistic->setEnabled(false);
        btnMainTopCalculate->setEnabled(false);
    }
    if (kind != QLatin1String("7") && kind != QLatin1String("5")) {
        btnMainTopCalculate->setVisible(false);
        btnMainTopWorker->setVisible(false);
        btnMainTopMyInfo->setVisible(false);
    }
    if (gUserInfo.BR_DVRY_YN != QLatin1String("Y")) {
        if (!(kind == QLatin1String("7") && gUserInfo.DVRY_MNG_YN == QLatin1String("Y")))
            btnMainTopWorkControl->setVisible(false);
        // The connection view takes the place of the hidden group button.
        if (FRM_ORD)
            FRM_ORD->btnDvryGrpSet->setVisible(false);
    }
}

void TFRM_MAIN::Proc_Initialization()
{
    // What comes before the login only prepares; none of it may keep the
    // user from logging in.
    try {
        const QString target = remoteSupport()->managerPath();
        if (!QFile::exists(func_LinkFileName(kRemoteLinkName)) && QFile::exists(target))
            func_Link_Make(target, kRemoteLinkName);
    } catch (const std::exception &e) {
        proc_WriteLogFile(QStringLiteral("frmMain[Proc_Initialization]:") + exceptionText(e), gsDatedLogFile);
    }
    try {
        QRCodeBitmap = std::make_shared<QImage>();
        if (!gIni)
            gIni = new IniFile(gsIniPath);
        readStartSettings();
        gsDvryInfoStamp.clear();
        gsNoticeLinePlatform.clear();
        gsNoticeLinePartner.clear();
        gsNoticeLineGroup.clear();
    } catch (const std::exception &e) {
        proc_WriteLogFile(QStringLiteral("frmMain[Proc_Initialization]:") + exceptionText(e), gsDatedLogFile);
    }

    if (gLoginStep && !gLoginStep()) {
        Tag = 99;
        gEndProgram();
        return;
    }

    try {
        if (gCidInfo.Use_yn == QLatin1String("1"))
            setCidPanel(this, (QStringLiteral("내선:") + gCidInfo.NaeSun.str()).left(35), kCidPanelYellow);
        else
            setCidPanel(this, QString(), kCidPanelWhite);

        processPending();
        delete FRM_PROGRESS;
        FRM_PROGRESS = new TFRM_PROGRESS;
        FRM_PROGRESS->show();
        FRM_PROGRESS->raise();
        FRM_PROGRESS->setPosition(0);
        processPending();
        showWaitCursor();

        gs_Old_Data.clear();
        if (FRM_ORD)
            proc_Load_image(FRM_ORD->CIG_CID, 1);
        if (gCidKtInfo.Use_yn == QLatin1String("1"))
            func_Kt_Login();

        // A start-up run again (the window shown once more) makes new intake
        // windows; the ones of the run before go first.
        freeIntakeWindows();
        // The first load fills the cancel menu of the modification window,
        // so it exists before the load can start.
        // The intake windows are kept hidden on their sheets without their
        // controls: each gets them when it is first placed to be shown.
        const auto keptIntake = [](int sheet) {
            return new TFRM_ACCEPT(FRM_ACP ? FRM_ACP->tabSheet(sheet) : nullptr, TFRM_ACCEPT::TBuild::OnFirstPlacing);
        };
        auto *mod = keptIntake(TFRM_ACP::kModifyTab);
        mod->GI_GUBUN = 1;
        mod->Tag = TFRM_ACP::kModifyTab;
        FRM_MOD_LIST[0] = mod;
        auto *modQuick = new TFRM_ACCEPT_QUICK;
        modQuick->GI_GUBUN = 1;
        modQuick->Tag = 0;
        FRM_MOD_QUICK[1] = modQuick;
        if (FRM_ACP)
            FRM_ACP->proc_KeepWindow(mod, TFRM_ACP::kModifyTab);
        mod->hide();
        proc_RegisterCancelMenu(TCancelMenu::ModifyPopup, mod->PPM_CANCEL,
                                [mod](QAction *item) { mod->proc_ppm_Click(item); });

        proc_InitDataReceiveAfter();
        connect(tmr_Initialization, &QTimer::timeout, this, &TFRM_MAIN::tmr_InitializationTimer,
                Qt::UniqueConnection);
        if (FRM_ORD)
            FRM_ORD->proc_Load_Grid();

        for (int n = 1; n <= 2; ++n) {
            proc_ReadComCidSettings(*gIni, n);
            if (gComCidInfo[n - 1].Use_yn == QLatin1String("1"))
                proc_OpenComCid(n);
            proc_ReadComCidLines(*gIni, n);
        }
        proc_InitDataReceiveAfter();

        for (int n = 1; n <= 4; ++n) {
            proc_ReadPrintSettings(*gIni, n);
            proc_OpenPrinter(n);
        }
        proc_InitDataReceiveAfter();

        for (int i = 0; i < 5; ++i) {
            auto *w = keptIntake(i);
            w->GI_GUBUN = 0;
            w->Tag = i;
            w->GI_ACP_NUM = i;
            FRM_ACP_LIST[i] = w;
            if (FRM_ACP)
                FRM_ACP->proc_KeepWindow(w, i);
            w->hide();
        }
        for (int i = 0; i < 5; ++i) {
            auto *w = new TFRM_ACCEPT_QUICK;
            w->GI_GUBUN = 0;
            w->Tag = 6 + i;
            FRM_ACP_QUICK[i] = w;
        }
        // The load starts once every intake window exists: started earlier, its
        // timer could fire while they are still being made (events are let
        // through between the steps) and the load would meet missing windows.
        tmr_Initialization->start();

        proc_SetTopMenuRights();
        btnMainTopPrint->setEnabled(func_PrinterInUse());
        proc_InitDataReceiveAfter();

        startTransApp(true);
        proc_InitDataReceiveAfter();

        proc_SetToolPanelVisible(0, false);
        proc_SetToolPanelVisible(1, false);
        if (FRM_ACP)
            for (int i = 0; i < FRM_ACP->cxPageControl1->count(); ++i)
                FRM_ACP->cxPageControl1->setTabVisible(i, false);
        proc_InitDataReceiveAfter();

        proc_FillStoreStatusBranches();
        proc_InitDataReceiveAfter();
    } catch (const std::exception &e) {
        proc_WriteLogFile(QStringLiteral("frmMain[Proc_Initialization]:") + exceptionText(e), gsDatedLogFile);
    }
}

void TFRM_MAIN::proc_FillStoreStatusBranches()
{
    const QString kind = func_UserKind();
    if (kind != QLatin1String("7") && kind != QLatin1String("5") && kind != QLatin1String("1"))
        return;
    // The store-status combo is a plain list: fill a code list and take its entries.
    ImageCombo codes;
    proc_SetHdBranchCombo(&codes, kind == QLatin1String("1") ? QString() : QString(gUserInfo.HD));
    cbStStatusBR->clear();
    for (const auto &[value, description] : codes.items())
        cbStStatusBR->addItem(description, value);
}

// ---- base-data load ----------------------------------------------------------------------

void TFRM_MAIN::proc_ShowQuickIntakeTrial()
{
    TFRM_ACCEPT_QUICK *w = FRM_ACP_QUICK[0];
    if (!w || !RunConfig::showQuickIntake())
        return;
    w->proc_Build();
    w->proc_Init();
    w->resize(w->size().expandedTo(QSize(1280, 860)));
    w->show();
    w->raise();
    w->activateWindow();
}

void TFRM_MAIN::proc_PrepareFirstVisits()
{
    if (gbBaseDataReady)
        func_StoreItems();
}

void TFRM_MAIN::tmr_InitializationTimer()
{
    tmr_Initialization->stop();
    // The board comes first: the web pages (the home page among them) get
    // their views, and the web engine its start, once the load is done.
    const BrowserViewHold boardFirst;
    auto run = [](const char *name, const std::function<void()> &step) {
        if (gBaseDataStepHook)
            gBaseDataStepHook(QString::fromLatin1(name));
        step();
    };
    QString failure;
    // A step of the load the server did not answer, asked twice.
    QString unanswered;
    try {
        if (TMR_CHK_PROCESS)
            TMR_CHK_PROCESS->stop();
        processPending();
        proc_InitDataReceiveAfter();
        showWaitCursor();
        proc_TopMenuButtonDownFalse(true);
        const QPointer<QWidget> hadKeyboard = focusWidget();
        setEnabled(false);

        try {
            const auto step = [this] { proc_InitDataReceiveAfter(); };
            // The base data is the program's own load: a server that does not
            // answer holds the window a few seconds a request, never the read
            // timeout. A step without a reply is asked once more at once (the
            // request layer has connected anew); a second time without one,
            // the load stops and says so.
            std::optional<OwnRequests> own;
            own.emplace();
            const auto load = [&](const char *name, const std::function<void()> &fn) {
                for (int tries = 1;; ++tries) {
                    const int before = func_UnansweredRequests();
                    run(name, fn);
                    if (func_UnansweredRequests() == before)
                        return;
                    if (tries == 2) {
                        unanswered = QString::fromLatin1(name);
                        throw std::runtime_error(std::string(name) + ": no reply");
                    }
                    awaitOwedReply();
                    proc_WriteLog(QString::fromLatin1(name) + QStringLiteral(" NO REPLY: asked again"));
                    step();
                }
            };
            load("proc_Load_ComCode", proc_Load_ComCode);
            step();
            load("proc_Load_HdList", proc_Load_HdList);
            step();
            load("proc_Load_BrList", proc_Load_BrList);
            step();
            load("proc_Load_DvryList", proc_Load_DvryList);
            step();
            load("proc_Load_StList", proc_Load_StList);
            step();
            load("proc_Load_GrpPrint", proc_Load_GrpPrint);
            step();
            run("proc_LoadAreaIni", [] { proc_LoadAreaIni(gUserInfo.GUBUN); });
            load("proc_Load_AddrFiles", [] {
                // The gauge moves after the skeleton file and after each province file.
                proc_Load_AddrFiles([] {
                    if (FRM_PROGRESS)
                        FRM_PROGRESS->proc_Step();
                });
            });
            step();
            load("proc_Sys_Addr", proc_Sys_Addr);
            step();
            load("proc_Load_StTel", proc_Load_StTel);
            step();
            load("proc_Load_WkTel", proc_Load_WkTel);
            step();

            const bool addAll = func_UserKind() == QLatin1String("7") && gUserInfo.DVRY_MNG_YN == QLatin1String("Y");
            if (FRM_ORD)
                proc_SetBranchCombo(FRM_ORD->cbOrdBr, QString(), addAll);
            if (FRM_ORD_OLD)
                proc_SetBranchCombo(FRM_ORD_OLD->cbOrdBr, QString(), addAll);
            // The start-up filled the store-status combo before the head offices
            // and branches were loaded: fill it again now that they are.
            proc_FillStoreStatusBranches();

            load("proc_Load_ShareGroup", proc_Load_ShareGroup);
            step();
            load("proc_Dvry_List", [] {
                if (FRM_ORD)
                    FRM_ORD->proc_Dvry_List();
            });
            step();
            load("proc_Load_ConfigCode", proc_Load_ConfigCode);
            step();
            own.reset();

            closeProgress();
            proc_ShowPage(FRM_ORD, QStringLiteral("FRM_ORD"));
            restoreNormalCursor();

            if (gCidInfo.Use_yn == QLatin1String("1")) {
                if (FRM_ORD)
                    FRM_ORD->CIG_CID->setVisible(true);
                const QScopedValueRollback byProgram(m_cidTryByProgram, true);
                fnc_cid_conf();
            } else if (FRM_ORD) {
                FRM_ORD->CIG_CID->setVisible(false);
            }
            proc_Load_Main(1);
            proc_Set_Stat();
            gUserInfo.DATA_STATUS = QStringLiteral("1");
        } catch (const std::exception &e) {
            failure = exceptionText(e);
            // A window that stays on top of everything must not outlive the load.
            closeProgress();
        }

        // Whatever happened to the loads, the window becomes usable.
        gUserInfo.Ord_Read = 1;
        setEnabled(true);
        // A window turned off loses its keyboard, and turning it on again
        // gives it to nothing: keys would do nothing until a Tab.
        if (const QWidget *now = focusWidget(); !now || !now->isVisible() || !now->isEnabled())
            giveKeyboardBack(this, hadKeyboard);
        gbBaseDataReady = true;
        if (TMR_CHK_PROCESS)
            TMR_CHK_PROCESS->start();
        // A server that did not answer is not asked more here: the notices
        // and the inbox come with their polls.
        if (unanswered.isEmpty())
            run("proc_Notice_Info", [this] { proc_Notice_Info(); });
        proc_CreateMessageWindows();
        gbMsgReady = false;
        if (unanswered.isEmpty())
            run("proc_Load_Message", [this] { proc_Load_Message(); });
        gbMsgReady = true;
        proc_TopMenuButtonDownFalse(true);
        proc_ShowQuickIntakeTrial();
        // Left for when the board has been painted and the home page started.
        QTimer::singleShot(kFirstVisitsDelayMs, this, &TFRM_MAIN::proc_PrepareFirstVisits);
    } catch (const std::exception &e) {
        failure = exceptionText(e);
    }
    // After a failure too: the window is usable, so the cursor says so.
    restoreNormalCursor();
    if (!unanswered.isEmpty()) {
        // The window is usable, but what it shows lacks the server's data: never as if loaded.
        proc_WriteLog(QStringLiteral("BASE DATA NOT LOADED: no reply at ") + unanswered);
        func_ShowProgramMsg(kBaseDataUnanswered, QStringLiteral("E"));
    } else if (!failure.isNull()) {
        func_ShowProgramMsg(QStringLiteral("frmMain[tmr_InitializationTimer]:") + failure, QStringLiteral("I"));
    }
}
