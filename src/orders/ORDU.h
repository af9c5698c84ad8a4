#pragma once
// The order board (FRM_ORD), created by the program entry after the main window
// and hosted in the main window's board panel until the program ends.
#include <QWidget>

class TFRM_ORD : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_ORD(QWidget *parent = nullptr);

    int Tag = 0;

    void FormCreate();
};

extern TFRM_ORD *FRM_ORD;
