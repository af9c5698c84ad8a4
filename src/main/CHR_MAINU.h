#pragma once
// The home page (FRM_CHR_MAIN), created by the program entry after the main window
// and hosted in the main window's board panel until the program ends.
#include <QWidget>

class Browser;

class TFRM_CHR_MAIN : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_CHR_MAIN(QWidget *parent = nullptr);

    int Tag = 0;
    // The browser the home page is shown in (a new browser is blank until the login).
    Browser *CHR_MAIN = nullptr;

    void FormCreate();
};

extern TFRM_CHR_MAIN *FRM_CHR_MAIN;
