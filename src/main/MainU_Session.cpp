// The main window's session: the connection to the service, the housekeeping
// timer, the partner program, the re-synchronisation of base data and the
// shutdown that frees the hosted screens and the printers' ports.
#include "main/MainU.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QPrinter>
#include <QSerialPort>
#include <QTabWidget>
#include <QTcpSocket>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <exception>
#include <memory>
#include <utility>

#include "admin/PRODUCTU.h"
#include "admin/STOREINFOU.h"
#include "dispatch/WORK_CONTROLU.h"
#include "dispatch/WORK_CONTROL_OU.h"
#include "foundation/Clock.h"
#include "foundation/MsgPresenter.h"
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
#include "widgets/AccessName.h"
#include "widgets/ActivityIndicator.h"
#include "widgets/Announce.h"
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
#include "widgets/ProgramClose.h"
#include "widgets/ProgressWindow.h"
#include "widgets/WidgetFillers.h"


namespace {

// Releases a screen: the global is cleared first so that nothing reaches a
// form that is being destroyed.
template <typename Form>
void releaseForm(Form *&global)
{
    Form *form = global;
    global = nullptr;
    delete form;
}

QString exceptionText(const std::exception &e)
{
    return QString::fromUtf8(e.what());
}

} // namespace

// Closes and frees the port objects the start-up opened for the receipt
// printers (serial port, network printer connection, system printer). The
// printers first get up to 2 s to send what they hold, so a receipt handed
// over just before is not cut off; what is still left then is logged. A
// printer whose thread does not end (its print system does not answer)
// keeps its objects until it does: the close does not wait for it.
void TFRM_MAIN::releasePrinterPorts()
{
    proc_StopPrintQueues(gPrinterLimits.StopWaitMs);
    for (int i = 0; i < int(gPrintSet.size()); ++i) {
        TPRINT_SET &prt = gPrintSet[i];
        proc_WhenPrinterEnds(i, [com = std::exchange(prt.PRT_COM, nullptr), clt = std::exchange(prt.PRT_CLT, nullptr),
                                 usb = std::exchange(prt.PRT_USB, nullptr), lpt = std::exchange(prt.PRT_LPT, nullptr)] {
            if (com)
                com->close();
            delete com;
            if (clt)
                clt->abort();
            delete clt;
            delete usb;
            delete lpt;
        });
    }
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
    if (!gbBaseDataReady || !FRM_ORD)
        return;
    QPointer<TFRM_ORD> board = FRM_ORD;
    board->pauseRefresh();
    proc_BoardConnectionStep();
    // Also after a disconnect event during this tick: the next ticks reconnect.
    if (board)
        board->resumeRefresh();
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
    FRM_ORD->resumeRefresh();
    if (FRM_ORD->AWP_WS_STAT)
        FRM_ORD->AWP_WS_STAT->setVisible(true);
    proc_ShowServerState();
}

void TFRM_MAIN::IdTCPClientDisConnedted()
{
    if (auto *client = qobject_cast<TcpClient *>(sender()))
        proc_WriteLog(QStringLiteral("Server Disconnected ") + client->DisconnectReason());
    gbConnected = false;
    TmrSocketConnRetry->start();
    if (!FRM_ORD)
        return;
    FRM_ORD->pauseRefresh();
    if (FRM_ORD->AWP_WS_STAT)
        FRM_ORD->AWP_WS_STAT->setVisible(false);
    proc_ShowServerState();
}

void TFRM_MAIN::proc_ShowServerState()
{
    if (!FRM_ORD)
        return;
    QLabel *picture = FRM_ORD->CIG_SERVER;
    // The parts of the window the program's own loads no longer keep current.
    const QStringList parts = FRM_ORD->staleParts();
    const bool stale = gbConnected && !parts.isEmpty();
    proc_Load_image(picture, gbConnected && !stale ? 2 : 3);
    const QString why =
        stale ? QStringLiteral("서버 응답 없음: ") + parts.join(QStringLiteral(", ")) + QStringLiteral("이 갱신되지 않습니다")
              : QString();
    picture->setToolTip(why);
    if (stale)
        proc_SetAccessName(picture, picture->accessibleName(), why);
    // Told once when the board is cut off: a connection dropped and made again
    // meanwhile (a server resetting each one) tells it no second time; the
    // board live again does.
    if (stale || FRM_ORD->boardLive())
        proc_AnnounceShown(picture, stale, why);
}

void TFRM_MAIN::TmrSocketConnRetryTimer()
{
    // The order board's refresh timer reconnects; this one marks the wait.
    TmrSocketConnRetry->stop();
    // A connection lost between two of the board's ticks (the socket reports
    // it by itself) stopped the board's timer, and nothing else would start
    // it again: the program would stay offline. Its ticks take up the
    // reconnect while the connection is down.
    if (!gbConnected && gTcpClient && FRM_ORD && FRM_ORD->refreshPaused())
        FRM_ORD->resumeRefresh();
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
    if (FRM_ORD)
        FRM_ORD->pauseRefresh();
    gbBaseDataReady = false;
    set_aside_input::processEvents();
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
    if (FRM_ORD)
        FRM_ORD->resumeRefresh();
    if (!error.isEmpty())
        func_ShowMsg(QStringLiteral("frmMain[reInitialization]:") + error, QStringLiteral("I"));
}

// ---- shutdown -----------------------------------------------------------------------------

void TFRM_MAIN::closeEvent(QCloseEvent *event)
{
    // The shutdown deletes the intake windows, the inbox and the rest: never
    // under a box's loop, a request's wait or the user's action, whose
    // methods may still use them. It comes once those are over.
    if (!program_close::freeToClose(this)) {
        event->ignore();
        program_close::closeWhenFree(this);
        return;
    }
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
