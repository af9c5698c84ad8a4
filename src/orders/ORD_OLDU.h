#pragma once
// The past orders (FRM_ORD_OLD), created by the program entry after the main window
// and hosted in the main window's board panel until the program ends.
#include <QWidget>

class TFRM_ORD_OLD : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_ORD_OLD(QWidget *parent = nullptr);

    int Tag = 0;

    void FormCreate();
};

extern TFRM_ORD_OLD *FRM_ORD_OLD;
