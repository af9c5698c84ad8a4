#pragma once
// The store administration screen (FRM_STOREINFO), one of the top menu's board screens.
#include "main/BoardScreen.h"

class TFRM_STOREINFO : public BoardScreen
{
    Q_OBJECT
public:
    explicit TFRM_STOREINFO(QWidget *parent = nullptr);
};

extern TFRM_STOREINFO *FRM_STOREINFO;
