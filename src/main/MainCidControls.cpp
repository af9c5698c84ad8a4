// The telephone company's caller-ID service and the multi-line caller-ID
// control: both reach the main window through their layers' events and end as
// one HEADER for the new-call dispatch.
#include <QLabel>
#include <QTimer>
#include <stdexcept>

#include "foundation/Clock.h"
#include "foundation/MsgPresenter.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl_func.h"
#include "main/MainHosting.h"
#include "main/MainStart.h"
#include "main/MainU.h"
#include "platform/MultiLineCid.h"
#include "platform/TelecomCid.h"

namespace {

// Logs in to the telephone company's service, retries while its link is down, and turns incoming
// call events into calls for the program. A login's return code only decides the result and the
// error box; the connect event is what sets gCidKtInfo.LOGIN to "1" and stops the retry timer.
// While that timer runs, every 60th tick leads back to the login. Service calls go on to gNewCid
// with a header built here, while the multi-line control's messages are cut into line and number
// for proc_DeviceCall.
constexpr int kRetryTicks = 60;

// What the service's login codes mean; any other code says nothing.
QString ktLoginText(int code)
{
    switch (code) {
    case 200: return QStringLiteral("성공");
    case 301: return QStringLiteral("다른 위치에서 로그인.");
    case 401: return QStringLiteral("미등록 아이디로 로그인.");
    case 402: return QStringLiteral("비밀번호 오류 횟수 초과(5회 제한).");
    case 403: return QStringLiteral("임시비밀번호 로그인.\r\n임시비밀번호 변경 창 표시");
    case 404: return QStringLiteral("임시비밀번호 설정.");
    case 405: return QStringLiteral("비밀번호 오류.");
    case 407: return QStringLiteral("접속 IP 오류.");
    case 408: return QStringLiteral("미등록 PC.");
    case 500: return QStringLiteral("기타(HTTPS/HTTP 요청 실패)");
    case 1000: return QStringLiteral("이미 로그인 중");
    case 1001: return QStringLiteral("서버 타입 에러");
    case 1502: return QStringLiteral("협정 만료일이 지났음");
    case 1503: return QStringLiteral("인증키 유효기간이 지났음");
    case 1504: return QStringLiteral("인증키 비활성");
    case 1505: return QStringLiteral("인증키 타입이 틀릴 경우");
    case 1506: return QStringLiteral("개발 서버이나 상용 인증키, 상용 Flag일 경우");
    case 1507: return QStringLiteral("상용 서버이나 개발 인증키, 개발 Flag일 경우");
    case 1700: return QStringLiteral("API 환경 정보 얻지 못함(실행되는 경로)");
    case 1701: return QStringLiteral("KTA_API.dat / KTD_API.dat등의 data 파일 초기화 에러");
    case 1702: return QStringLiteral("PC 메모리 부족(API 생성 에러)");
    default: return QString();
    }
}

} // namespace

// True means the service answered 200, not that the link is up: that is known only once
// KTPCBizX1EventConnect gets 1. A refused code is logged and shown in a box; an exception is only
// logged.
bool TFRM_MAIN::func_Kt_Login(bool ByUser)
{
    try {
        // Cleared before the call: a connect event that comes during Login may set "1", and
        // clearing it afterwards would lose that and keep the retries going.
        gCidKtInfo.LOGIN = QStringLiteral("0");
        const int code = telecomCid().Login(1, func_KtAuthKey(), gCidKtInfo.ID, gCidKtInfo.PW);
        const QString text = ktLoginText(code);
        // The number is logged apart from the text, which is empty for a code ktLoginText does not
        // list.
        proc_WriteLog(QStringLiteral("KT_START_LOGIN MSG:") + QString::number(code));
        proc_WriteLog(QStringLiteral("KT_START_LOGIN:") + text);
        if (code == 200)
            return true;
        // A plain box that stays until the user closes it.
        MsgRequest box;
        box.caption = gsTitle;
        box.text = text;
        box.buttons = {QStringLiteral("OK")};
        box.raisedByProgram = !ByUser;
        msgPresenter()->show(box);
        return false;
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("KT_START_LOGIN_ERR:") + QString::fromUtf8(e.what()));
        return false;
    }
}

void TFRM_MAIN::KTPCBizX1EventConnect(int nResult)
{
    if (nResult == 1) {
        gCidKtInfo.LOGIN = QStringLiteral("1");
        setCidPanel(this, QStringLiteral("CID:KTPC"), kCidPanelYellow);
        TMR_KTPC_Tag = 0;
        TMR_KTPC->stop();
    } else {
        gCidKtInfo.LOGIN = QStringLiteral("0");
        // The panel keeps its present text; only the colour changes.
        setCidPanel(this, DSB_STATUS_Panels[4] ? DSB_STATUS_Panels[4]->text() : QString(), kCidPanelRed);
        // A running count is left alone. Were it reset on each failure event, events closer
        // together than 60 ticks would put off the next login without end.
        if (!TMR_KTPC->isActive()) {
            TMR_KTPC_Tag = 0;
            TMR_KTPC->start();
        }
    }
    proc_WriteLog(QStringLiteral("KT_CONNECT MSG : ") + QString::number(nResult));
}

void TFRM_MAIN::TMR_KTPCTimer()
{
    ++TMR_KTPC_Tag;
    // Stopped so that no tick comes in while the login runs; it starts again below unless LOGIN
    // has become "1".
    TMR_KTPC->stop();
    if (TMR_KTPC_Tag >= kRetryTicks) {
        TMR_KTPC_Tag = 0;
        func_Kt_Login();
    }
    // A connect event during the login may have settled the link.
    if (gCidKtInfo.LOGIN != QLatin1String("1"))
        TMR_KTPC->start();
}

void TFRM_MAIN::KTPCBizX1EventCID(const QString &sCaller, const QString &sCallee, const QString &sResult,
                                  const QString &sClSeqno, const QString &sMiSeqno)
{
    proc_WriteLog(QStringLiteral("KTPCBizX1EventCID:sCaler:") + sCaller + QStringLiteral(",sCallee:") + sCallee
                  + QStringLiteral(",sResult:") + sResult + QStringLiteral(",sCISeqno:") + sClSeqno
                  + QStringLiteral(",sMiseqno:") + sMiSeqno);
    // Other results end with the log line above. The arguments change places here: proc_Kt_phone
    // takes the called number first.
    if (sResult == QLatin1String("201"))
        proc_Kt_phone(sCallee, sCaller);
}

void TFRM_MAIN::proc_Kt_phone(const QString &Called, const QString &Caller)
{
    try {
        proc_WriteLog(QStringLiteral("KEYNUM : [") + Called + QStringLiteral("] CustTel : [") + Caller
                      + QStringLiteral("]"));
        // Only the called number is required; a call with an empty caller still goes on.
        if (Called.trimmed().isEmpty())
            return;
        if (gNewCid)
            gNewCid(func_DeviceCallHeader(QStringLiteral("1"), Called, Caller, Clock::now().time()));
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("proc_Kt_phone Err : ") + QString::fromUtf8(e.what()));
    }
}

// Takes a message made of a line digit, STX (0x02) and the number. With "2", STX, "0101234", stx
// is 1, the line becomes 3 and the text from index 2 on is the number.
void TFRM_MAIN::Multicid1CidMsgRx(const QString &CidMsg, int BlockNum)
{
    Q_UNUSED(BlockNum);
    try {
        proc_WriteLog(QStringLiteral("CID_SUNPO[0]:") + CidMsg);
        // One of the two devices in use is enough.
        if (gComCidInfo[0].Use_yn != QLatin1String("1") && gComCidInfo[1].Use_yn != QLatin1String("1"))
            return;
        const qsizetype stx = CidMsg.indexOf(QChar(0x02));
        // Refuses both a missing STX (-1) and one with nothing before it (0), so at(0) below
        // always has a character to read.
        if (stx < 1)
            return;
        const QChar first = CidMsg.at(0);
        // The control counts its lines from 0.
        const int line = (first.isDigit() ? first.digitValue() : 0) + 1;
        // The line's store always comes from the first device's channels.
        proc_DeviceCall(0, line, QString::number(line), func_OnlyDigits(CidMsg.mid(stx + 1)));
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("Multicid1CidMsgRx Err : ") + QString::fromUtf8(e.what()));
    }
}

void TFRM_MAIN::Multicid1displayDbgMessage(const QString &strMessage)
{
    proc_WriteLog(QStringLiteral("Multicid1displayDbgMessage:") + strMessage);
}
