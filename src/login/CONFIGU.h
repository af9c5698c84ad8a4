#pragma once
// The settings screen (FRM_CONFIG): created without an owner on the first press of its
// top-menu button; it puts itself into the main window's board panel and
// lives until the main window frees it at shutdown.
#include <QWidget>

class TFRM_CONFIG : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_CONFIG(QWidget *parent = nullptr);

    int Tag = 0;

    void FormCreate();
    // Prepares the pages once, right after the creation (the 설정 button calls it).
    void proc_init();
};

extern TFRM_CONFIG *FRM_CONFIG;
