#pragma once
// Pieces of the start-up and the base-data load that tests and other screens
// use without the main window.
#include <QString>
#include <functional>

// The baud rate a stored rate text selects: 4800 to 115200 select themselves,
// any other number keeps Current, a text that is no number counts as 9600.
int func_BaudRateOf(const QString &Rate, int Current);
// TCP port of a network receipt printer: its rate text as a number, 9100 when it is none.
int func_PrinterPortOf(const QString &Rate);
// The caller-ID panel text "CID:" + port name, at most 104 characters.
QString func_CidPanelText(const QString &ComName);
// Shows text in the caller-ID panel of the status bar (panel 4) on colour
// ("#rrggbb").
void setCidPanel(class TFRM_MAIN *main, const QString &text, const QString &colour);
// The colours the caller-ID panel takes.
inline const QString kCidPanelYellow = QStringLiteral("#ffff00");
inline const QString kCidPanelWhite = QStringLiteral("#ffffff");
inline const QString kCidPanelRed = QStringLiteral("#ff0000");

// Called with each base-data step's name just before the step runs (tests
// use it to see the order or to make a step fail). Empty: nothing.
extern std::function<void(const QString &step)> gBaseDataStepHook;

// Opens caller-ID device n (1 or 2) of a library kind through the device
// library bound to the window with windowHandle, logging each step; a failure
// turns the device off in memory and in the settings file. True when opened.
bool func_OpenSeeIdDevice(int n, quintptr windowHandle);
