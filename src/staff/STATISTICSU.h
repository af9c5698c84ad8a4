#pragma once
// The statistics screen (FRM_STATISTICS), one of the top menu's board screens.
#include "main/BoardScreen.h"

class TFRM_STATISTICS : public BoardScreen
{
    Q_OBJECT
public:
    explicit TFRM_STATISTICS(QWidget *parent = nullptr);
};

extern TFRM_STATISTICS *FRM_STATISTICS;
