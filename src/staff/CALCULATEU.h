#pragma once
// The settlement screen (FRM_CALCULATE), one of the top menu's board screens.
#include "main/BoardScreen.h"

class TFRM_CALCULATE : public BoardScreen
{
    Q_OBJECT
public:
    explicit TFRM_CALCULATE(QWidget *parent = nullptr);
};

extern TFRM_CALCULATE *FRM_CALCULATE;
