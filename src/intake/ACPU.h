#pragma once
// The intake container (FRM_ACP), created by the program entry after the main window
// and hosted in the main window's board panel until the program ends.
#include <QWidget>

class TFRM_ACP : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_ACP(QWidget *parent = nullptr);

    int Tag = 0;

    void FormCreate();
};

extern TFRM_ACP *FRM_ACP;
