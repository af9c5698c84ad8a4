#pragma once
// The main window's login procedures: preparing and showing the login form,
// pointing the client at the production or test servers, the login request
// and the filling of gUserInfo from its reply, the PC clock, the follow-up
// dialogs an account may need, the administrator's head-office pick and the
// later refresh of the user record.
#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <functional>

#include "foundation/ugnl2.h"

class TfrmLogin;

// Program code of the operator's test build: only it offers the test servers.
inline constexpr const char *kTestProgramCode = "PelmoVORT_T";
// Program code of the KUV edition (its own administration and QR hosts).
inline constexpr const char *kKuvProgramCode = "KUVVORT";

// The main window's end marker: 99 while no login was accepted, 0 after.
extern int giMainTag;
// Parameter text of the last accepted login, sent again by proc_CheckChangeLoginInfo.
extern QString sSaveLoginSend;
// Server's local time "yyyymmddhhnnss" from the login reply.
extern QString gsServerTime;
// Message store of this login: gsCidDir + gsServerTime + "_" + ID + ".Dat".
extern QString gsMsgFile;

// Seams the main window points at its own parts (defaults: see MainLogin.cpp).
// Creates and connects the shared service connection when it does not exist.
extern std::function<void()> gConnectServer;
// The default of gConnectServer, for use without a main window.
void proc_ConnectSharedServer();
// Adjusts the order boards after the user record was filled (filter buttons,
// export buttons by HDBR_MASTER_YN, check column, tool panel).
extern std::function<void()> gLoginBoardsHook;
// Plays an alert sound (the login sound is number 0).
extern std::function<void(int)> gLoginPlaySound;

// The default of gLoginBoardsHook: the order boards' filter buttons off, their
// export buttons for masters only, the check column by the dispatch view kind,
// the staff attendance panel hidden.
void proc_LoginBoards();
// The edition's background and slide pictures into the login form.
void proc_LoadLoginPictures(TfrmLogin *form);

// The program's login step: shows the login form modally and answers true
// only when a login was accepted with every follow-up it required. On false
// the program is to end.
bool func_RunLogin();
bool func_Login();

// Service host, port and page addresses for the server mode in gUserInfo.GUBUN.
void proc_SetUserGubunValue();
// The login itself, called by the login form's button (ASaveAdmin true) and
// again after an administrator's head-office pick (false).
void proc_Login(bool ASaveAdmin);
// Administrator: pick a head office; true when one was chosen.
bool func_AdminLogin();
// Sends the last login again and refreshes the user record.
void proc_CheckChangeLoginInfo();

// Called by the login form's buttons.
void proc_LoginFormSubmit(const QString &id, const QString &pw, const QString &mode);
void proc_LoginFormCancel();

// ---- pieces a test can call without the form --------------------------------------
// The eleven fields of "LN02_01_V01", each followed by gsSep.
QString func_LoginVal();
// Fills gUserInfo from the first reply row (C_0 .. C_18). C_15 is read only when
// the row has more than 15 columns unless alwaysReadC15.
void proc_FillUserInfo(const QJsonObject &row, bool alwaysReadC15);
// Server time (Korea, "yyyymmddhhnnss") as UTC; invalid when it cannot be read.
QDateTime func_ServerTimeToUtc(const QString &serverTime);
// Sets the PC's clock from the server time when the local time differs.
void proc_SetClockFromServer(const QString &serverTime);

// One reply of the service read for the login dialogs.
struct TLoginReply
{
    bool valid = false;   // parsed as a JSON object
    QString code;         // OUT_CODE
    QString msg;          // OUT_MSG
    QJsonObject row0;     // first row of OUT_ROW1 (empty when none)
    int rowCount = 0;     // rows in OUT_ROW1
};
TLoginReply func_ReadLoginReply(const TServerReply &reply);
// A column of a reply row as text (numbers as decimal text, null as empty).
QString func_RowText(const QJsonObject &row, const QString &column);
