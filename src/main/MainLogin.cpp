#include "main/MainLogin.h"

#include <QAbstractButton>
#include <QPixmap>
#include <QPointer>
#include <QJsonArray>
#include <QTimeZone>
#include <QTimer>
#include <memory>

#include "foundation/Clock.h"
#include "foundation/SetAsideInput.h"
#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/IniFile.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl2.h"
#include "foundation/ugnl_func.h"
#include "foundation/ufunc_system.h"
#include "login/AuthPhoneU.h"
#include "login/LoginHdListU.h"
#include "login/LoginU.h"
#include "login/RegDeviceU.h"
#include "main/MainU.h"
#include "orders/ORDU.h"
#include "orders/ORD_OLDU.h"
#include "platform/Browser.h"
#include "platform/SystemClock.h"
#include "widgets/GridView.h"
#include "widgets/WindowInFront.h"

int giMainTag = 0;
QString sSaveLoginSend;
QString gsServerTime;
QString gsMsgFile;

namespace {

const QString kLoginReq = QStringLiteral("LN02_01_V01");
const QString kLoginCallType = QStringLiteral("SLG1");

// Hosts of the operator's servers; discovery replaces the service host at login.
const QString kProdServiceHost = QStringLiteral("service.qorvort.com");
const QString kTestEditionServiceHost = QStringLiteral("test-service.qorvort.com");
const QString kTestServiceHost = QStringLiteral("test.qorvort.com");
const QString kAdminHost = QStringLiteral("http://admin.qorvort.com");
const QString kKuvAdminHost = QStringLiteral("http://admin.kuv.qorvort.com");
const QString kQrHost = QStringLiteral("http://qr.qorvort.com");
const QString kKuvQrHost = QStringLiteral("http://qr.kuv.qorvort.com");
const QString kMapHost = QStringLiteral("http://map.qorvort.com");
const QString kWebHost = QStringLiteral("http://www.qorvort.com");
const QString kImageHost = QStringLiteral("http://img.qorvort.com");
const QString kGisHost = QStringLiteral("http://gis.qorvort.com:8091");
const QString kTestWebHost = QStringLiteral("http://test.qorvort.com");

// Set once the login step ran to its end (every follow-up done).
bool s_loginComplete = false;

// The login form (which stays on top), else the window in front: the owner of
// the dialogs the login opens, so that the window manager keeps them above it.
QWidget *loginOwner()
{
    return frmLogin ? static_cast<QWidget *>(frmLogin) : windowInFront();
}

// A follow-up dialog shown modally over the login form; true only when it
// closed with OK.
template <typename Dialog>
bool runFollowUp(Dialog *&global)
{
    if (!global) {
        global = new Dialog(loginOwner());
        proc_CentreOnOwner(global, loginOwner());
    }
    const bool ok = global->exec() == QDialog::Accepted;
    delete global;
    global = nullptr;
    return ok;
}

// The login's waits (the address, the reply, the connection) keep the
// user's input aside, the window manager's close of the login and a press of
// 닫기 among it. Read here, while the login is still up: a close made
// meanwhile cancels the login as 닫기 does, and the login goes no further.
bool loginClosedMeanwhile()
{
    if (!frmLogin)
        return false;
    const QPointer<TfrmLogin> form = frmLogin;
    set_aside_input::deliverQueuedInput();
    return !form || form->Tag == 99;
}

void writeSaveChoice(Str<1> &flag, const QString &flagKey, const QString &valueKey, bool save, const QString &value)
{
    flag = save ? QStringLiteral("Y") : QStringLiteral("N");
    if (!gIni)
        return;
    gIni->WriteString(QStringLiteral("USER"), flagKey, flag);
    gIni->WriteString(QStringLiteral("USER"), valueKey, save ? func_EncodeNibbles(cp949::encode(value), 0) : QString());
}

void showNoReply()
{
    func_ShowMsg(gLanText[43] + gLanText[44], QStringLiteral("I"));
}

// Edition tables naming the two slide pictures of the login form.
constexpr int kSlide1Table = 8;
constexpr int kSlide2Table = 9;

QPixmap pictureOf(const QByteArray &stream)
{
    QPixmap picture;
    if (!stream.isEmpty())
        picture.loadFromData(stream);
    return picture;
}

template <typename Button>
void setButtonsEnabled(QWidget *form, const QStringList &names, bool enabled)
{
    if (!form)
        return;
    for (const QString &name : names)
        if (auto *b = form->findChild<Button *>(name))
            b->setEnabled(enabled);
}

} // namespace

void proc_LoginBoards()
{
    // The rider and order filters of the boards belong to the dispatch screens,
    // not to this login; the spreadsheet export is for masters only.
    const QStringList filters{QStringLiteral("CBT_ORD_IN"),     QStringLiteral("CBT_WK_ALL"),
                              QStringLiteral("CBT_WK_IN"),      QStringLiteral("CBT_WK_OUT"),
                              QStringLiteral("CBT_CTH_WK_ALL"), QStringLiteral("CBT_CTH_WK_IN"),
                              QStringLiteral("CBT_CTH_WK_OUT")};
    const QStringList exports{QStringLiteral("btnOrdExcelSave"), QStringLiteral("btnOrdOldExcelSave")};
    for (QWidget *board : {static_cast<QWidget *>(FRM_ORD), static_cast<QWidget *>(FRM_ORD_OLD)}) {
        setButtonsEnabled<QAbstractButton>(board, filters, false);
        setButtonsEnabled<QAbstractButton>(board, exports, gUserInfo.HDBR_MASTER_YN);
    }
    if (gUserSet.ViewWorkControlType == QLatin1String("2") && FRM_ORD && FRM_ORD->CTV_MAIN)
        FRM_ORD->CTV_MAIN->setColumnVisible(QString::fromLatin1(TFRM_ORD::CTV_MAIN_CHK), false);
    if (FRM_MAIN && FRM_MAIN->ATP_MAIN && FRM_MAIN->AdvToolPanel4)
        FRM_MAIN->proc_SetToolPanelVisible(FRM_MAIN->ATP_MAIN->indexOf(FRM_MAIN->AdvToolPanel4), false);
}

void proc_ConnectSharedServer()
{
    if (gTcpClient)
        return;
    proc_CreateTcpClient(gTcpClient);
    func_Connect(gTcpClient, gsSvrHost, giSvrPort, 10000);
}

std::function<void()> gConnectServer = proc_ConnectSharedServer;
std::function<void()> gLoginBoardsHook = proc_LoginBoards;
std::function<void(int)> gLoginPlaySound;

// ---- replies ---------------------------------------------------------------------------

QString func_RowText(const QJsonObject &row, const QString &column)
{
    return func_JsonValueText(row.value(column));
}

TLoginReply func_ReadLoginReply(const TServerReply &reply)
{
    TLoginReply r;
    if (!reply.valid)
        return r;
    r.valid = true;
    r.code = reply.outCode();
    r.msg = reply.outMsg();
    const QJsonArray rows = reply.rows(1);
    r.rowCount = rows.size();
    if (!rows.isEmpty())
        r.row0 = rows.at(0).toObject();
    return r;
}

// ---- request text and user record ----------------------------------------------------

QString func_LoginVal()
{
    QString versionDigits = gsVersionText;
    versionDigits.remove(QLatin1Char('.'));
    return func_JoinVal({gUserInfo.ID,
                         gUserInfo.PW,
                         gUserInfo.MC,
                         QStringLiteral("P"),
                         func_GetWinMajorVersion(),
                         QString(),
                         gUserInfo.GUBUN_MODE,
                         versionDigits,
                         gsExeStamp,
                         QString(),
                         gsDeviceCode.right(1)});
}

void proc_FillUserInfo(const QJsonObject &row, bool alwaysReadC15)
{
    auto c = [&row](int n) { return func_RowText(row, QStringLiteral("C_%1").arg(n)); };
    gUserInfo.USER_TYPE_CD = c(2);
    const QString kind = func_UserKind();
    gUserInfo.USER_SEQ_NO = c(0);
    gUserInfo.NM = c(1);
    gUserInfo.HD = c(3);
    gUserInfo.BR = c(4);
    gUserInfo.ST = c(5);
    gUserInfo.BR_DVRY_YN = QStringLiteral("N");
    if (kind == QLatin1String("5") && !c(14).trimmed().isEmpty())
        gUserInfo.BR_DVRY_YN = QStringLiteral("Y");
    if (kind == QLatin1String("7") || kind == QLatin1String("1"))
        gUserInfo.USER_CODE = c(3);
    else if (kind == QLatin1String("5"))
        gUserInfo.USER_CODE = c(4);
    gUserInfo.DEV_SEQ_NO = c(6);
    gUserInfo.GRP_NAME = c(7);
    gUserInfo.GRP_CASH = c(8);
    gUserInfo.AUTH_TEL = c(9);
    gsServerTime = c(10);
    gUserInfo.VBank_Code = c(11);
    gUserInfo.VBank = c(12).trimmed();
    gUserInfo.PIN_NUM_YN = c(13);
    gUserInfo.MNG_DVRY_TYPE_CD = c(14);
    if (alwaysReadC15 || row.size() > 15)
        gUserInfo.DVRY_MNG_YN = c(15);
    gUserInfo.GRP_STATUS = c(18);
    gUserInfo.Ord_Read = 0;
    const QString type = gUserInfo.USER_TYPE_CD;
    gUserInfo.HDBR_MASTER_YN = type.size() >= 4 && type.at(3) == QLatin1Char('0')
                               && (kind == QLatin1String("7") || kind == QLatin1String("5"));
}

// ---- clock -------------------------------------------------------------------------------

QDateTime func_ServerTimeToUtc(const QString &serverTime)
{
    const QString stamp = serverTime.left(14);
    QDateTime korea = QDateTime::fromString(stamp, QStringLiteral("yyyyMMddHHmmss"));
    if (stamp.size() != 14 || !korea.isValid())
        return QDateTime();
    // Korea time is nine hours ahead of UTC all year.
    korea.setTimeZone(QTimeZone::utc());
    return korea.addSecs(-9 * 3600);
}

void proc_SetClockFromServer(const QString &serverTime)
{
    const QDateTime now = Clock::now();
    if (now.toString(QStringLiteral("yyyyMMddHHmmss")) == serverTime.left(14))
        return;
    QDateTime utc = func_ServerTimeToUtc(serverTime);
    if (!utc.isValid()) {
        proc_WriteLog(QStringLiteral("ServerTime Err : ") + serverTime);
        return;
    }
    utc = utc.addMSecs(now.time().msec());
    // Without the right to set the clock the PC keeps its own time.
    systemClock()->setUtc(utc);
}

// ---- server mode -------------------------------------------------------------------------

void proc_SetUserGubunValue()
{
    const QString mode = gUserInfo.GUBUN;
    if (mode == QLatin1String("R")) {
        const bool kuv = gsProgramCode == QLatin1String(kKuvProgramCode);
        const QString admin = kuv ? kKuvAdminHost : kAdminHost;
        if (gsProgramCode == QLatin1String(kTestProgramCode)) {
            gsSvrHost = kTestEditionServiceHost;
            giSvrPort = 7995;
        } else {
            gsSvrHost = kProdServiceHost;
            giSvrPort = 7996;
        }
        gsUrlAdminPage = admin + QStringLiteral("/LINKAGE/LINKAGE_SPEED_LOGIN.asp");
        gsUrlWorkAttend = (kuv ? kKuvQrHost : kQrHost) + QStringLiteral("/");
        gsUrlAddrMap = kMapHost + QStringLiteral("/NEP/daumMap.html");
        gsUrlAddrWkView = kMapHost + QStringLiteral("/NEP/daumMapWK.html");
        gsUrlStoreAroundDelivery = kMapHost + QStringLiteral("/NEP/daumMapWKOrd.html");
        gsUrlMapServer = kMapHost;
        gsUrlWorkControl = kAdminHost + QStringLiteral("/linkage/kakao/kakaoMultiMap_V03.html");
        gsUrlMainHome = kWebHost + QStringLiteral("/");
        gsUrlPolygonView = kAdminHost + QStringLiteral("/linkage/kakao/map_polygon_view.html");
        gsUrlPolygonDraw = kAdminHost + QStringLiteral("/linkage/kakao/map_polygon_draw.html");
        gsUrlGisXY = kGisHost + QStringLiteral("/kakaoGISXY_V02.asp");
        gsUrlAddrWordAdd = kWebHost + QStringLiteral("/popup/word_addr_info.asp");
        gsUrlImageFileDel = kAdminHost + QStringLiteral("/linkage/fileDelete.asp");
        gsUrlImageFileUp = kAdminHost + QStringLiteral("/linkage/fileUpload.asp");
        gsUrlImageFileDown = kImageHost + QStringLiteral("/");
    } else if (mode == QLatin1String("T")) {
        auto web = [](int port, const QString &path) { return kTestWebHost + QStringLiteral(":%1").arg(port) + path; };
        gsSvrHost = kTestServiceHost;
        giSvrPort = 8995;
        gsUrlAdminPage = web(8080, QStringLiteral("/LINKAGE/LINKAGE_SPEED_LOGIN.asp"));
        gsUrlWorkAttend = web(8093, QStringLiteral("/"));
        gsUrlAddrMap = web(8081, QStringLiteral("/NEP/daumMap.html"));
        gsUrlAddrWkView = web(8081, QStringLiteral("/NEP/daumMapWK.html"));
        gsUrlStoreAroundDelivery = web(8081, QStringLiteral("/NEP/daumMapWKOrd.html"));
        gsUrlMapServer = kTestWebHost;
        gsUrlWorkControl = web(8080, QStringLiteral("/linkage/kakao/kakaoMultiMap_V03.html"));
        gsUrlMainHome = web(8092, QStringLiteral("/"));
        gsUrlPolygonView = web(8080, QStringLiteral("/linkage/kakao/map_polygon_view.html"));
        gsUrlPolygonDraw = web(8080, QStringLiteral("/linkage/kakao/map_polygon_draw.html"));
        gsUrlGisXY = web(8080, QStringLiteral("/linkage/kakao/kakaoGISXY_V02.asp"));
        gsUrlAddrWordAdd = web(8092, QStringLiteral("/popup/word_addr_info.asp"));
        gsUrlImageFileDel = web(8080, QStringLiteral("/linkage/fileDelete.asp"));
        gsUrlImageFileUp = web(8080, QStringLiteral("/linkage/fileUpload.asp"));
        gsUrlImageFileDown = web(8083, QStringLiteral("/"));
    }
}

// ---- the login ---------------------------------------------------------------------------

void proc_LoginFormSubmit(const QString &id, const QString &pw, const QString &mode)
{
    gUserInfo.ID = id;
    gUserInfo.PW = pw;
    gUserInfo.GUBUN = mode;
    proc_SetUserGubunValue();
    if (gIni)
        gIni->WriteString(QStringLiteral("USER"), QStringLiteral("GUBUN"), mode);
    proc_Login(true);
}

void proc_LoginFormCancel()
{
    gUserInfo.ID.clear();
    giMainTag = 99;
    s_loginComplete = false;
}

void proc_Login(bool ASaveAdmin)
{
    proc_SetUserGubunValue();
    proc_GetConnectInfo(func_DiscoveryUrls().value(0), 0);

    if (ASaveAdmin && frmLogin) {
        writeSaveChoice(gUserSet.SaveId, QStringLiteral("SAVEID"), QStringLiteral("ID"),
                        frmLogin->CCB_SAVE_ID->isChecked(), gUserInfo.ID);
        writeSaveChoice(gUserSet.SavePw, QStringLiteral("SAVEPW"), QStringLiteral("PW"),
                        frmLogin->CCB_SAVE_PW->isChecked(), gUserInfo.PW);
    }

    const QString val = func_LoginVal();
    TServerReply reply;
    func_SendOnce(kLoginReq, kLoginCallType, val, reply);
    const TLoginReply r = func_ReadLoginReply(reply);
    // A reply that cannot be read is no answer at all, not a refusal without code.
    if (!r.valid) {
        showNoReply();
        return;
    }
    static const QStringList accepted{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4"),
                                      QStringLiteral("9")};
    if (!accepted.contains(r.code)) {
        func_ShowMsg(r.code + QStringLiteral(":") + r.msg, QStringLiteral("I"));
        return;
    }

    if (loginClosedMeanwhile())
        return;
    sSaveLoginSend = val;
    giMainTag = 0;
    gUserInfo.USER_TYPE_CD = func_RowText(r.row0, QStringLiteral("C_2"));

    if (func_UserKind() == QLatin1String("9")) {
        // An administrator never keeps its own login on this PC.
        gUserSet.SaveId = QString();
        gUserSet.SavePw = QString();
        if (gIni) {
            for (const char *key : {"SAVEID", "ID", "SAVEPW", "PW"})
                gIni->WriteString(QStringLiteral("USER"), QString::fromLatin1(key), QString());
        }
        if (func_AdminLogin())
            proc_Login(false);
        return;
    }

    proc_FillUserInfo(r.row0, false);
    if (gLoginBoardsHook)
        gLoginBoardsHook();
    if (gUserSet.Alam_Login == QLatin1String("1") && gLoginPlaySound)
        gLoginPlaySound(0);

    proc_SetClockFromServer(gsServerTime);

    gUserInfo.ST_MSG_SYNC_DT = QString();
    gsMsgFile = gsCidDir + gsServerTime + QStringLiteral("_") + gUserInfo.ID + QStringLiteral(".Dat");

    if (gConnectServer)
        gConnectServer();

    // The account may need an authentication phone and this PC registered;
    // the login counts only when each dialog asked for was completed.
    if (func_RowText(r.row0, QStringLiteral("C_16")) == QLatin1String("Y") && !runFollowUp(FRM_AUTH_PHONE))
        return;
    if (func_RowText(r.row0, QStringLiteral("C_17")) == QLatin1String("Y") && !runFollowUp(FRM_REG_DEVICE))
        return;

    if (loginClosedMeanwhile())
        return;
    s_loginComplete = true;
    if (frmLogin)
        frmLogin->accept();
    proc_WriteLog(QStringLiteral("Program Main LoginAfter"));
}

bool func_AdminLogin()
{
    if (gConnectServer)
        gConnectServer();
    // Over the login form, which stays on top: a list without an owner opens under it.
    std::unique_ptr<TFRM_LOGIN_HDLIST> picker(new TFRM_LOGIN_HDLIST(loginOwner()));
    proc_CentreOnOwner(picker.get(), loginOwner());
    FRM_LOGIN_HDLIST = picker.get();
    QString error;
    picker->func_GetLoginHDList(error);
    bool chosen = false;
    if (!error.isEmpty())
        func_ShowMsg(error, QStringLiteral("I"));
    else
        chosen = picker->exec() == QDialog::Accepted;
    FRM_LOGIN_HDLIST = nullptr;
    return chosen;
}

void proc_CheckChangeLoginInfo()
{
    TServerReply reply;
    func_SendOnce(kLoginReq, kLoginCallType, sSaveLoginSend, reply);
    if (!reply.valid) {
        showNoReply();
        return;
    }
    const TLoginReply r = func_ReadLoginReply(reply);
    if (r.code != QLatin1String("1"))
        return;
    gUserInfo.USER_TYPE_CD = func_RowText(r.row0, QStringLiteral("C_2"));
    if (func_UserKind() == QLatin1String("9"))
        return;
    // The read mark belongs to the login itself, not to the refresh.
    const int ordRead = gUserInfo.Ord_Read;
    proc_FillUserInfo(r.row0, true);
    gUserInfo.Ord_Read = ordRead;
}

// ---- showing the form --------------------------------------------------------------------

void proc_LoadLoginPictures(TfrmLogin *form)
{
    form->setBackground(pictureOf(gLogoStream));
    const QString first = func_EditionValue(kSlide1Table);
    const QString second = func_EditionValue(kSlide2Table);
    if (!first.isEmpty())
        form->setSlide(0, pictureOf(gLoginPngStream3));
    if (!second.isEmpty())
        form->setSlide(1, pictureOf(gLoginPngStream4));
    form->setSlideNames(first, second);
}

bool func_Login()
{
    giMainTag = 99;
    s_loginComplete = false;
    TfrmLogin *form = nullptr;
    try {
        form = new TfrmLogin(FRM_MAIN);
        frmLogin = form;
        proc_LoadLoginPictures(form);
        form->CCB_SAVE_ID->setChecked(gUserSet.SaveId == QLatin1String("Y"));
        form->CCB_SAVE_PW->setChecked(gUserSet.SavePw == QLatin1String("Y"));
        if (gUserInfo.GUBUN == QLatin1String("T"))
            form->cxRadioButton2->setChecked(true);
        else
            form->cxRadioButton1->setChecked(true);
        form->setSavedId(gUserInfo.ID);
        form->setSavedPassword(gUserInfo.PW);
        // While the user types: the program is small yet (func_PrepareBrowsers).
        QTimer::singleShot(0, form, [] { func_PrepareBrowsers(); });
        form->exec();
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("func_Login:") + QString::fromUtf8(e.what()));
    }
    frmLogin = nullptr;
    delete form;
    // Only a login that ran through every step it needed lets the program go on;
    // any other way of closing the form is a cancel.
    if (giMainTag == 99 || !s_loginComplete)
        return false;
    return !gUserInfo.ID.isEmpty();
}

bool func_RunLogin()
{
    return func_Login();
}
