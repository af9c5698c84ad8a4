#pragma once
// The home page (FRM_CHR_MAIN), created by the program entry after the main window
// and hosted in the main window's board panel until the program ends.
#include <QWidget>

class TFRM_CHR_MAIN : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_CHR_MAIN(QWidget *parent = nullptr);

    int Tag = 0;

    void FormCreate();
};

extern TFRM_CHR_MAIN *FRM_CHR_MAIN;
