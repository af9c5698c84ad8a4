#pragma once
// The staff screen (FRM_PEOPLE_NEW), one of the top menu's board screens.
#include "main/BoardScreen.h"

class TFRM_PEOPLE_NEW : public BoardScreen
{
    Q_OBJECT
public:
    explicit TFRM_PEOPLE_NEW(QWidget *parent = nullptr);
};

extern TFRM_PEOPLE_NEW *FRM_PEOPLE_NEW;
