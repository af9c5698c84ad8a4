#pragma once
// The main window's colour dialog ColorDialog1 as a service: a screen hands
// it a colour to start from and gets the user's choice back, the program
// shows the real dialog and tests install a service that answers a colour or
// a cancel.
#include "foundation/ColorText.h"

class ColorDialogService
{
public:
    virtual ~ColorDialogService() = default;
    // Opens the dialog on Color; true, with Color the chosen one, when the
    // user confirmed; false (Color untouched) when cancelled.
    virtual bool execute(TColor &Color) = 0;
};

// The service in use; the program's own dialog unless a test installed another.
ColorDialogService *colorDialogs();
// Installs a service (not owned); nullptr restores the dialog.
void setColorDialogs(ColorDialogService *service);

// ColorDialog1: the colour dialog opened on Color; see ColorDialogService::execute.
bool func_ColorDialog1(TColor &Color);
