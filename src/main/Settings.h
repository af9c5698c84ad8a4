#pragma once
// Reading the settings file into the global records at start-up, key by key
// in a fixed order, each with its default and its conversion. The settings
// screens write the same sections and keys.
#include <QString>
#include <QStringList>
#include <functional>

#include "foundation/ColorText.h"

class IniFile;

// Settings file name of an edition: program code + "_env.ini".
QString func_SettingsFileName(const QString &programCode);

// Parts of the reading that act on the main window; each runs at its place
// in the reading order. Empty functions are skipped.
struct TSettingsHooks
{
    // After "FONT_SIZE" and "DATA_HEIGHT": apply the font to the order grids.
    std::function<void()> applyGridFont;
    // After "VIEW_WORK_CONTROL": the three store-status options (each true
    // when its key is exactly "Y") and the columns they show.
    std::function<void(bool tel, bool account, bool wkDay)> applyStoreStatusOptions;
};

// Everything read before the login: "USER"/"User", "DELIVERY_SET", "CHARGE",
// "CID", "KTCID", "SOLBI_INFO". iniPath is the file the colour keys are read
// from (by path, as the colour reading does). A colour text that cannot be
// read gives the key's default and a log line; the reading always completes.
void proc_ReadSettingsBeforeLogin(IniFile &ini, const QString &iniPath, const TSettingsHooks &hooks = {});

// After the login, device n (1 or 2): the four "COMCID"+n keys (the device is
// opened after them) ...
void proc_ReadComCidSettings(IniFile &ini, int n);
// ... then the "MULTI_COMCID"+n keys and the eight channel lines of both.
void proc_ReadComCidLines(IniFile &ini, int n);
// After the devices, receipt printer n (1 to 4): section "Print"+n.
void proc_ReadPrintSettings(IniFile &ini, int n);

// ---- sections read by the screens that own them ----------------------------

// Per store "ST_"+code: "LAST_DISTANCE", the address-search radius in km
// ("5" when absent; at most 2 characters kept).
QString func_ReadStoreDistance(const IniFile &ini, const QString &stCode);
bool func_WriteStoreDistance(IniFile &ini, const QString &stCode, const QString &distance);
// Per store "ST_"+code+"2": "CRB_DONG", 0 legal dongs, 1 administrative dongs (0 when absent).
int func_ReadStoreDongKind(const IniFile &ini, const QString &stCode);
bool func_WriteStoreDongKind(IniFile &ini, const QString &stCode, int kind);
// The same for store n of gStList, kept in its record and, with a settings
// file open (gIni), in the file; a store index outside gStList is left alone.
// The dong kind and the radius (cut to 2 characters) chosen on an address page:
void proc_SetStoreDongKind(int store, int kind);
void proc_SetStoreDistance(int store, const QString &distance);
// The radius the store searches within, read again from the settings file
// into its record when one is open: the record's text, "5" when it has none
// (or the index is outside gStList).
QString func_LoadStoreDistance(int store);
// The five phrases of the user's phrase list (Msg1..Msg5 of section "User"),
// kept in gUserSet and, with a settings file open (gIni), in the file.
void proc_SetUserPhrases(const QStringList &phrases);
// The store's dong kind (0 legal, 1 administrative), read again from the
// settings file into its record when one is open; 0 outside gStList.
int func_LoadStoreDongKind(int store);
// Section "Msg": the message synchronisation stamp of a user (empty when absent).
QString func_ReadMsgSyncStamp(const IniFile &ini, const QString &userId);
bool func_WriteMsgSyncStamp(IniFile &ini, const QString &userId, const QString &stamp);
// Section "Status": the board colour of an order state (key "CB_" + state),
// read by path with its default (the window colour without a settings file).
TColor func_ReadStatusColor(const QString &iniPath, const QString &state);
// The default colour text of a state's "CB_" key ("clWhite" for states without one).
QString func_StatusColorDefault(const QString &state);
