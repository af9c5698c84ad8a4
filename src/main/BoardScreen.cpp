/*
 * Passes a screen's docking and its reload requests on to FRM_MAIN; while there is no main window,
 * both do nothing.
 */
#include "main/BoardScreen.h"

#include "main/MainU.h"

std::function<void(int iPartType)> gReInitialization = [](int iPartType) {
    if (FRM_MAIN)
        FRM_MAIN->proc_ReInitialization(iPartType);
};

BoardScreen::BoardScreen(const QString &name, const QString &caption, QWidget *parent) : QWidget(parent)
{
    setObjectName(name);
    setWindowTitle(caption);
}

void BoardScreen::FormCreate()
{
    if (FRM_MAIN)
        FRM_MAIN->proc_DockForm(this);
}
