// Caller-ID calls of the main window: every source hands its call here as one
// HEADER; a rider's number opens the rider-call popup, anything else a free
// intake tab for the store that was called (or that called). The history grid
// lists today's logged calls and replays one on a double click or Enter.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QSerialPort>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "foundation/LogWriter.h"
#include "foundation/Clock.h"
#include "foundation/CodePage.h"
#include "foundation/IniFile.h"
#include "foundation/SetAsideInput.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ufunc_fillers.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl2.h"
#include "foundation/ugnl_func.h"
#include "intake/ACCEPTU.h"
#include "intake/ACPU.h"
#include "login/uCidRecord.h"
#include "main/MainHosting.h"
#include "main/MainStart.h"
#include "main/MainU.h"
#include "main/WK_CALL_POPU.h"
#include "orders/ORDU.h"
#include "platform/CidDevice.h"
#include "platform/MultiLineCid.h"
#include "platform/TelecomCid.h"
#include "widgets/AccessName.h"
#include "widgets/ButtonBusy.h"
#include "widgets/GridView.h"

namespace {

// History grid columns, in order.
const char *const kCidTime = "RECV_TIME";
const char *const kCidCaller = "SEND_TEL";
const char *const kCidCalled = "RECV_TEL";
const char *const kCidState = "RECV_YN";
const char *const kCidLine = "PRI_NUM";

// Number key of the telephone lists: trimmed, without "-". A blank number is
// no one's number.
qsizetype telIndex(const KeyList &list, const QString &number)
{
    const QString key = func_RemoveDash(number.trimmed());
    return key.isEmpty() ? -1 : list.indexOf(key);
}

// The message of a store that cannot take orders, by its state; empty for
// states that say nothing.
QString storeStateText(const QString &state)
{
    switch (func_IntOr(state, 1)) {
    case 0:
        return QStringLiteral("삭제된 가맹점입니다.\r\n다른 가맹점을 선택하세요");
    case 2:
        return QStringLiteral("정지된 가맹점입니다.\r\n다른 가맹점을 선택하세요");
    case 9:
        return QStringLiteral("캐쉬부족 가맹점입니다.\r\n다른 가맹점을 선택하세요");
    default:
        return QString();
    }
}

// When the user last pressed a key in an intake window: a call that comes
// while he types there must neither take his tab nor his keys.
class IntakeTyping : public QObject
{
public:
    using QObject::QObject;
    bool typedWithin(int ms) const { return m_last.isValid() && !m_last.hasExpired(ms); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && watched->isWidgetType())
            for (auto *w = static_cast<QWidget *>(watched); w; w = w->parentWidget())
                if (qobject_cast<TFRM_ACCEPT *>(w)) {
                    m_last.start();
                    break;
                }
        return false;
    }

private:
    QElapsedTimer m_last;
};

QPointer<IntakeTyping> gIntakeTyping;
// How long after his last key the user counts as typing.
constexpr int kTypingMs = 3000;

} // namespace

void TFRM_MAIN::proc_InitCid()
{
    if (!gIntakeTyping) {
        gIntakeTyping = new IntakeTyping(this);
        qApp->installEventFilter(gIntakeTyping);
    }
    QLayout *layout = AdvToolPanel3->layout();
    layout->setContentsMargins(0, 0, 0, 0);
    CTV_CID_VIEW = new GridView(AdvToolPanel3);
    CTV_CID_VIEW->setObjectName(QStringLiteral("CTV_CID_VIEW"));
    CTV_CID_VIEW->addColumn(QLatin1String(kCidTime), QStringLiteral("수신시간"));
    CTV_CID_VIEW->addColumn(QLatin1String(kCidCaller), QStringLiteral("발신자번호"));
    CTV_CID_VIEW->addColumn(QLatin1String(kCidCalled), QStringLiteral("수신번호"));
    CTV_CID_VIEW->addColumn(QLatin1String(kCidState), QStringLiteral("수신여부"));
    CTV_CID_VIEW->addColumn(QLatin1String(kCidLine), QStringLiteral("PRI_NUM"));
    CTV_CID_VIEW->setColumnVisible(QLatin1String(kCidState), false);
    CTV_CID_VIEW->setColumnVisible(QLatin1String(kCidLine), false);
    CTV_CID_VIEW->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CTV_CID_VIEW->horizontalHeader()->setSectionsMovable(false);
    CTV_CID_VIEW->setDataRowHeight(30);
    CTV_CID_VIEW->setHeaderHeight(30);
    proc_SetAccessName(CTV_CID_VIEW, QStringLiteral("CID내역"));
    layout->addWidget(CTV_CID_VIEW);
    // A double click, or Enter on the row, replays the call.
    connect(CTV_CID_VIEW, &QAbstractItemView::activated, this, [this] { CTV_CID_VIEWCellDblClick(); });

    TMR_KTPC = new QTimer(this);
    TMR_KTPC->setObjectName(QStringLiteral("TMR_KTPC"));
    TMR_KTPC->setInterval(1000);
    connect(TMR_KTPC, &QTimer::timeout, this, &TFRM_MAIN::TMR_KTPCTimer);
    connect(&telecomCid(), &TelecomCid::eventConnect, this, &TFRM_MAIN::KTPCBizX1EventConnect);
    connect(&telecomCid(), &TelecomCid::eventCID, this, &TFRM_MAIN::KTPCBizX1EventCID);
    connect(&multiLineCid(), &MultiLineCid::cidMsgRx, this, &TFRM_MAIN::Multicid1CidMsgRx);
    connect(&multiLineCid(), &MultiLineCid::displayDbgMessage, this, &TFRM_MAIN::Multicid1displayDbgMessage);

    gNewCid = [](const HEADER &Header) {
        if (FRM_MAIN)
            FRM_MAIN->proc_New_Cid(Header);
    };
}

void TFRM_MAIN::proc_New_Cid(HEADER Header)
{
    // An intake window counts as taken only once it shows, and its loads let
    // timers and sockets run (a reconnect): a call arriving meanwhile waits
    // for the one before, or both would take the same window.
    m_waitingCalls.append([this, Header] { takeCall(Header); });
    if (m_takingCall || m_callsAfterInput)
        return;
    // A call that comes while a request's wait holds the user's keys and
    // clicks aside opens its tab once they have reached what he made them
    // at: typed into his own tab they count as typing, and his click on that
    // tab's "닫기" closes it, not the call's.
    m_callsAfterInput = true;
    set_aside_input::afterSetAsideInput(this, [this] {
        m_callsAfterInput = false;
        try {
            takeWaitingCalls();
        } catch (const std::exception &e) {
            proc_WriteLog(QStringLiteral("proc_New_Cid Err : ") + QString::fromUtf8(e.what()));
        }
    });
}

void TFRM_MAIN::takeWaitingCalls()
{
    if (m_takingCall)
        return;
    m_takingCall = true;
    // A call that throws must not hold up every later one.
    const auto done = qScopeGuard([this] { m_takingCall = false; });
    while (!m_waitingCalls.isEmpty())
        m_waitingCalls.takeFirst()();
}

void TFRM_MAIN::takeCall(const HEADER &Header)
{
    // A lost history line is noted in the daily log; the call goes on.
    proc_WriteBinLog(Header);

    const qsizetype iS = telIndex(gslStTel, Header.sTelNum);
    const qsizetype iM = iS < 0 ? telIndex(gslStTel, Header.sMainLn) : -1;

    if (iS < 0 && iM < 0) {
        qsizetype w = telIndex(gslWkTel, Header.sTelNum);
        if (w < 0)
            w = telIndex(gslWkTel, Header.sMainLn);
        if (w >= 0 && w < gWkTelList.size()) {
            const TWK_TEL_LIST &rider = gWkTelList.at(w);
            if (!FRM_WK_CALL_POP) {
                FRM_WK_CALL_POP = new TFRM_WK_CALL_POP(this);
            }
            FRM_WK_CALL_POP->proc_ClearEdit();
            proc_GetWkCallInfo(rider.WK_CODE);
            FRM_WK_CALL_POP->proc_ShowOver(this);
            if (FRM_ORD)
                FRM_ORD->showRiderCaller(rider.WK_TEL);
            return;
        }
    }

    // A user typing in another intake tab (a key there in the last seconds)
    // keeps it and the keyboard: the call's tab opens behind it, its caption
    // the number, for him to take.
    const bool keepUsersTab = keyboardInIntake();
    const QString pageSeen = gsCurPage;
    const int tabSeen = FRM_ACP ? FRM_ACP->cxPageControl1->currentIndex() : -1;
    TFRM_ACCEPT *opened = nullptr;
    int slot = -1;
    int sheet = -1;
    if (func_FreeIntake(slot, sheet)) {
        TFRM_ACCEPT *window = FRM_ACP_LIST[slot];
        QTabWidget *tabs = FRM_ACP->cxPageControl1;
        window->GI_ORD = gsCurPage == QLatin1String("FRM_ORD_OLD") ? 2 : 1;
        FRM_ACP->proc_PlaceWindow(window, sheet);
        window->Tag = sheet;
        window->GI_ACP_NUM = slot;

        const QString caller = Header.sTelNum.trimmed();
        const QString called = Header.sMainLn.trimmed();
        QString caption;
        if (iS >= 0)
            caption = caller;
        else if (iM >= 0)
            caption = called;
        else
            caption = caller.isEmpty() ? called : caller;
        tabs->setTabText(sheet, caption);
        tabs->setTabVisible(sheet, true);

        // The store: the matched telephone's store; a call from and to
        // unknown numbers takes the first store. With no store at all (or a
        // number whose store is not loaded and an empty list) the intake
        // opens without one and shows its store page.
        const qsizetype telEntry = iS >= 0 ? iS : iM;
        qsizetype s = telEntry >= 0 && telEntry < gStTelList.size() ? gStTelList.at(telEntry).ST_Idx : -1;
        const bool recognised = s >= 0 && s < func_StoreCount();
        if (!recognised)
            s = func_StoreCount() > 0 ? 0 : -1;
        if (recognised) {
            const QString text = storeStateText(gStList.at(s).DATA_STAUS);
            // The call came by itself: the user may be typing in another tab.
            if (!text.isEmpty())
                func_ShowProgramMsg(text, QStringLiteral("E"));
            if (FRM_ORD)
                FRM_ORD->showStoreCaller(gStList.at(s).ST_NAME);
        }
        IncomingCall call;
        call.store = int(s);
        call.caller = caller;
        call.storeCalling = recognised && iS >= 0;
        window->takeCall(call);
        window->setVisible(true);
        if (!keepUsersTab)
            tabs->setCurrentIndex(sheet);
        opened = window;
    }

    proc_ShowPage(FRM_ACP, QStringLiteral("FRM_ACP"));
    proc_TopMenuButtonDownFalse(true);
    // Another page or tab where the user was: a press he made at what he saw
    // there (the call's own loads set it aside) acts on nothing.
    if (gsCurPage != pageSeen || (FRM_ACP && FRM_ACP->cxPageControl1->currentIndex() != tabSeen))
        dropEarlierPresses(pnlMainBoard);
    if (!keepUsersTab)
        focusIntake(opened);
}

bool TFRM_MAIN::keyboardInIntake() const
{
    if (gsCurPage != QLatin1String("FRM_ACP") || !isActiveWindow() || !gIntakeTyping
        || !gIntakeTyping->typedWithin(kTypingMs))
        return false;
    const QWidget *focus = QApplication::focusWidget();
    if (!focus || !focus->isVisible())
        return false;
    for (const auto &list : {FRM_ACP_LIST, FRM_MOD_LIST})
        for (const auto &w : list)
            if (w && w->isVisible() && w->isAncestorOf(focus))
                return true;
    return false;
}

void TFRM_MAIN::focusIntake(TFRM_ACCEPT *opened)
{
    if (!isVisible())
        return;
    // Brought up by a call or a message while the user may be in another
    // window: the keyboard must really be where the intake shows it.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
    if (opened)
        opened->proc_Focus_Start(false);
    else if (TFRM_ACCEPT *front = FRM_ACP ? FRM_ACP->frontIntake() : nullptr)
        front->proc_Focus_Back();
}

void TFRM_MAIN::proc_GetWkCallInfo(const QString &sWkCode)
{
    const QString reqNum = QStringLiteral("CS07_38_V01");
    const QString val = func_JoinVal({gUserInfo.USER_TYPE_CD, sWkCode, gUserInfo.HD, gUserInfo.BR, gUserInfo.ST});
    TReplyPages pages;
    try {
        pages = func_SendRecvReplies(gTcpClient, reqNum, QStringLiteral("ADM3"), val, QStringLiteral("3000"), 30000);
    } catch (const std::exception &e) {
        proc_WriteLog(reqNum + QStringLiteral(" Exception Err ") + QString::fromUtf8(e.what()));
        return;
    }
    func_ReadListPages(reqNum, pages, [] {}, [this](const TServerReply &page) {
        const QJsonArray rows1 = page.rows(1);
        if (rows1.size() == 1) {
            const QStringList f = func_RowFields(rows1.at(0));
            if (FRM_WK_CALL_POP && f.size() > 1) {
                FRM_WK_CALL_POP->edtWkName->setText(f.value(0));
                FRM_WK_CALL_POP->edtBrName->setText(f.value(1));
                FRM_WK_CALL_POP->edtWkTel->setText(func_PhoneMask(f.value(2), 0));
            }
        }
        const QJsonArray rows2 = page.rows(2);
        if (rows2.size() == 1) {
            const QStringList f = func_RowFields(rows2.at(0));
            if (FRM_WK_CALL_POP && f.size() > 1)
                FRM_WK_CALL_POP->edtWkStatusCnt->setText(QStringLiteral("배차:") + f.value(0) + QStringLiteral("/출발:")
                                                         + f.value(1) + QStringLiteral("/완료:") + f.value(2));
        }
    });
}

void TFRM_MAIN::proc_Load_CidLog()
{
    // The calls logged so far are in the file before it is read.
    log_writer::flush();
    QFile file(func_DatedLogPath(gsCidDir, Clock::now()));
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return;
    const QStringList lines = cp949::decode(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    GridModel *m = CTV_CID_VIEW->gridModel();
    m->beginUpdate();
    m->clearRecords();
    for (QString line : lines) {
        const qsizetype stamp = line.indexOf(QStringLiteral(") "));
        if (stamp >= 0)
            line = line.mid(stamp + 2);
        const QStringList f = line.split(QLatin1Char(','));
        const int r = m->appendRecord();
        m->setValue(r, QLatin1String(kCidTime), f.value(0));
        m->setValue(r, QLatin1String(kCidCaller), func_PhoneMask(f.value(2), 0));
        m->setValue(r, QLatin1String(kCidCalled), func_PhoneMask(f.value(1), 0));
        m->setValue(r, QLatin1String(kCidState), QStringLiteral("수신"));
        m->setValue(r, QLatin1String(kCidLine), f.value(3).trimmed());
    }
    m->endUpdate();
}

void TFRM_MAIN::CTV_CID_VIEWCellDblClick()
{
    const int r = CTV_CID_VIEW->focusedRecord();
    if (r < 0)
        return;
    const GridModel *m = CTV_CID_VIEW->gridModel();
    auto cell = [&](const char *column) { return m->value(r, QLatin1String(column)).toString(); };
    HEADER h;
    h.sType = QStringLiteral("117");
    h.sResult = QStringLiteral("00");
    h.sTelNum = func_RemoveDash(cell(kCidCaller));
    h.sMainLn = func_RemoveDash(cell(kCidCalled));
    h.sLine = cell(kCidLine);
    h.sStation = gCidInfo.NaeSun.str().left(4);
    h.sSndTime = cell(kCidTime);
    if (gNewCid)
        gNewCid(h);
}

// ---- serial caller-ID devices and the device library ------------------------------------

HEADER func_DeviceCallHeader(const QString &LineText, const QString &Called, const QString &Caller, const QTime &Time)
{
    HEADER h;
    h.sType = QStringLiteral("917");
    h.sLine = func_RPadA(LineText, 4, QLatin1Char(' '));
    h.sMainLn = func_RPadA(func_RemoveDash(Called), 14, QLatin1Char(' '));
    h.sStation = func_RPadA(LineText, 4, QLatin1Char(' '));
    h.sResult = QStringLiteral("00");
    h.sTelNum = func_RPadA(func_RemoveDash(Caller), 14, QLatin1Char(' '));
    h.sSndTime = Time.toString(QStringLiteral("HH:mm:ss"));
    return h;
}

namespace {

constexpr char kStx = 0x02;
constexpr char kEtx = 0x03;

// The end bytes of a kind-0 frame, as hexadecimal digits.
bool isBurmiEnd(const QString &hex)
{
    return hex == QLatin1String("1F") || hex == QLatin1String("5F") || hex == QLatin1String("9F")
           || hex == QLatin1String("DF");
}

// A character's value as a line number; 1 when it is no digit.
int lineOfChar(QChar c)
{
    return c.isDigit() ? c.digitValue() : 1;
}

} // namespace

bool func_OpenSeeIdDevice(int n, quintptr windowHandle)
{
    TCOM_CID_INFO &dev = gComCidInfo[n - 1];
    const QString comName = dev.COMNAME;
    bool opened = false;
    if (cidDevice().LoadSetDll(windowHandle) != 0) {
        proc_WriteLog(QStringLiteral("CID_CONN[SEE-ID]:성공적으로 DLL을 초기화 하였습니다"));
        const QString digits = func_OnlyDigits(comName);
        opened = cidDevice().SeeID4Open(digits.isEmpty() ? 1 : digits.toInt()) != 0;
        proc_WriteLog(QStringLiteral("CID_CONN[SEE-ID][") + comName
                      + (opened ? QStringLiteral("]):오픈 성공") : QStringLiteral("]):오픈 실패")));
    } else {
        proc_WriteLog(QStringLiteral("CID_CONN[SEE-ID]:DLL초기화에 실패하였습니다."));
    }
    if (!opened) {
        dev.Use_yn = QStringLiteral("0");
        if (gIni)
            gIni->WriteString(QStringLiteral("COMCID%1").arg(n), QStringLiteral("USE"), QStringLiteral("0"));
    }
    return opened;
}

QString TFRM_MAIN::func_ReopenCidPort(int n)
{
    const TCOM_CID_INFO &dev = gComCidInfo[n - 1];
    QSerialPort *&port = n == 1 ? CP_CID1 : CP_CID2;
    if (!port) {
        port = new QSerialPort(this);
        port->setObjectName(QStringLiteral("CP_CID%1").arg(n));
        port->setDataBits(QSerialPort::Data8);
        port->setParity(QSerialPort::NoParity);
        port->setStopBits(QSerialPort::OneStop);
        port->setFlowControl(QSerialPort::NoFlowControl);
        QSerialPort *opened = port;
        connect(port, &QSerialPort::readyRead, this, [this, opened, n] { CP_CID1RxBuf(n - 1, opened->readAll()); });
    }
    port->close();
    port->setPortName(dev.COMNAME);
    port->setBaudRate(func_BaudRateOf(dev.Rate, port->baudRate()));
    if (!port->open(QIODevice::ReadWrite))
        return port->errorString();
    // The boxes need neither line; a terminal without them (a pseudo-terminal) does not mind.
    port->setDataTerminalReady(false);
    port->setRequestToSend(false);
    return QString();
}

void TFRM_MAIN::CP_CID1RxBuf(int d, const QByteArray &Bytes)
{
    if (d < 0 || d >= int(gComCidInfo.size()))
        return;
    // The block's size first: a kind other than 0 ends its block on it.
    gComCidInfo[d].GiCount = int(Bytes.size());
    proc_WriteLog(QStringLiteral("CNT:") + QString::number(Bytes.size()));
    for (char c : Bytes)
        CT_TM1Char(d, uchar(c));
}

void TFRM_MAIN::CT_TM1Char(int d, uchar c)
{
    TCOM_CID_INFO &dev = gComCidInfo[d];
    if (dev.iType == 0) {
        const QString hex = func_ByteHex(c);
        dev.GSRead += hex;
        if (!isBurmiEnd(hex))
            return;
    } else {
        dev.GSRead += QChar::fromLatin1(char(c));
        if (dev.GSRead.length() != dev.GiCount)
            return;
    }
    proc_WriteLog(QStringLiteral("READ:CNT[") + QString::number(dev.GiCount) + QStringLiteral("]:") + dev.GSRead);
    const QString read = dev.GSRead;
    // Emptied before the parser runs, so that a failure cannot leave the next frame dirty.
    dev.GSRead.clear();
    if (dev.iType == 0) {
        proc_Burmi(d, read);
    } else if (dev.iType == 1) {
        if (read.startsWith(QLatin1Char(kStx)))
            dev.GSRecv = read;
        else
            dev.GSRecv += read;
        if (read.endsWith(QLatin1Char(kEtx))) {
            const QString msg = dev.GSRecv;
            // A finished message is handed on once; a later block without STX starts afresh.
            dev.GSRecv.clear();
            proc_CallStar(d, msg);
        }
    }
}

void TFRM_MAIN::proc_DeviceCall(int d, int Line, const QString &LineText, const QString &Number)
{
    proc_WriteLog(QStringLiteral("Station : [") + LineText + QStringLiteral("] PriNum : [") + LineText
                  + QStringLiteral("] CustTel : [") + Number + QStringLiteral("]"));
    // Lines outside 1 to 8 have no channel and so no store: logged only.
    if (Line < 1 || Line > 8 || d < 0 || d >= int(gComCidInfo.size()))
        return;
    qsizetype s = gslStCode.indexOf(gComCidInfo[d].CH[Line - 1]);
    if (s < 0 || s >= func_StoreCount())
        s = func_StoreCount() > 0 ? 0 : -1;
    if (s < 0)
        return;
    const QString stTel = gStList.at(s).ST_TEL.trimmed();
    if (stTel.isEmpty())
        return;
    if (gNewCid)
        gNewCid(func_DeviceCallHeader(LineText, stTel, Number, Clock::now().time()));
}

void TFRM_MAIN::proc_Burmi(int d, const QString &Hex)
{
    try {
        proc_WriteLog(QStringLiteral("CID_BURMI[") + QString::number(d) + QStringLiteral("]:") + Hex);
        if (Hex.length() <= 4)
            return;
        int line = 0;
        switch (Hex.at(0).toLatin1()) {
        case '1': line = 1; break;
        case '5': line = 2; break;
        case '9': line = 3; break;
        case 'D': line = 4; break;
        default: break;
        }
        // Low nibble of every byte between the start and the end byte.
        const QString body = Hex.mid(2, Hex.length() - 4);
        QString nibbles;
        for (qsizetype i = 1; i < body.length(); i += 2)
            nibbles += body.at(i);
        proc_DeviceCall(d, line, QString::number(line), func_OnlyDigits(nibbles));
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("proc_Burmi Err : ") + QString::fromUtf8(e.what()));
    }
}

void TFRM_MAIN::proc_CallStar(int d, const QString &Msg)
{
    try {
        proc_WriteLog(QStringLiteral("CID_CALLSTAR[") + QString::number(d) + QStringLiteral("]:") + Msg);
        if (Msg.length() <= 4 || Msg.at(2) != QLatin1Char('I'))
            return;
        const int line = lineOfChar(Msg.at(1));
        proc_DeviceCall(d, line, QString::number(line), func_OnlyDigits(Msg.mid(3, Msg.length() - 4)));
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("proc_CallStar Err : ") + QString::fromUtf8(e.what()));
    }
}

void TFRM_MAIN::proc_SeeId4(int d, const QString &Text)
{
    try {
        proc_WriteLog(QStringLiteral("CID_SEEID4[") + QString::number(d) + QStringLiteral("]:") + Text);
        const qsizetype c = Text.indexOf(QLatin1Char('C'));
        if (c < 1)
            return;
        const QString lineText = Text.mid(c - 1, 1);
        const qsizetype stx = Text.indexOf(QLatin1Char(kStx));
        const QString number = func_OnlyDigits(stx >= 0 ? Text.mid(stx + 1) : Text);
        proc_DeviceCall(d, lineOfChar(lineText.at(0)), lineText, number);
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("proc_SeeId4 Err : ") + QString::fromUtf8(e.what()));
    }
}

void TFRM_MAIN::proc_SeeId4Msg(int Port)
{
    // The library fills a zero-terminated buffer: what follows the zero is
    // left over from earlier messages.
    QByteArray message = cidDevice().getMsg(Port).left(255);
    const qsizetype end = message.indexOf('\0');
    if (end >= 0)
        message.truncate(end);
    const QString text = cp949::decode(message);
    for (int d = 0; d < int(gComCidInfo.size()); ++d) {
        const QString digits = func_OnlyDigits(gComCidInfo[d].COMNAME);
        if ((digits.isEmpty() ? 1 : digits.toInt()) == Port) {
            proc_SeeId4(d, text);
            return;
        }
    }
}
