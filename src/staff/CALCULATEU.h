#pragma once
// The settlement screen (FRM_CALCULATE): created without an owner on the first press of its
// top-menu button; it puts itself into the main window's board panel and
// lives until the main window frees it at shutdown.
#include <QWidget>

class TFRM_CALCULATE : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_CALCULATE(QWidget *parent = nullptr);

    int Tag = 0;

    void FormCreate();
};

extern TFRM_CALCULATE *FRM_CALCULATE;
