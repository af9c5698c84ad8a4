#pragma once
// The goods administration screen (FRM_PRODUCT), one of the top menu's board screens.
#include "main/BoardScreen.h"

class TFRM_PRODUCT : public BoardScreen
{
    Q_OBJECT
public:
    explicit TFRM_PRODUCT(QWidget *parent = nullptr);
};

extern TFRM_PRODUCT *FRM_PRODUCT;
