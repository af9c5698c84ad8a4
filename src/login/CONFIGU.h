#pragma once
// The settings screen (FRM_CONFIG), one of the top menu's board screens.
#include "main/BoardScreen.h"

class TFRM_CONFIG : public BoardScreen
{
    Q_OBJECT
public:
    explicit TFRM_CONFIG(QWidget *parent = nullptr);

    // Prepares the pages once, right after the creation (the 설정 button calls it).
    void proc_init();
};

extern TFRM_CONFIG *FRM_CONFIG;
