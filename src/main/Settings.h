#pragma once
// Reading the settings file into the global records at start-up, key by key
// in a fixed order, each with its default and its conversion. The settings
// screens write the same sections and keys.
#include <QString>
#include <functional>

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
