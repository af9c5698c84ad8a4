#pragma once
// The operator's page for registering new place names, in a window of its
// own; closing it reloads the system place names so that the new names show
// in later searches.
#include <QWidget>

class Browser;

class TFRM_WORD_ADDR : public QWidget
{
    Q_OBJECT
public:
    TFRM_WORD_ADDR();

    Browser *Chromium1 = nullptr;

    // Loads the registration page again and brings the window to the front.
    void proc_Open();

protected:
    void closeEvent(QCloseEvent *event) override;
};

extern TFRM_WORD_ADDR *FRM_WORD_ADDR;
