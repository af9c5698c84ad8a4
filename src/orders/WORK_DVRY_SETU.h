#pragma once
// The delivery-group rule settings window (FRM_DVRY_SET, "배송그룹 설정관리"),
// opened from the order board's "배송그룹설정": created on first use and
// kept, shown modeless on top; closing only hides it. For now it holds its
// title and "닫기"; the rules' pages come with their screen.
#include "widgets/PopupForm.h"

class QPushButton;

class TFRM_DVRY_SET : public PopupForm
{
    Q_OBJECT
public:
    TFRM_DVRY_SET();

    QLabel *cxGroupBox37 = nullptr; // the title bar (the popup's title box)
    QPushButton *CBT_PEOPLE_POINT_CLOSE = nullptr; // "닫기": hides the window

    void CBT_PEOPLE_POINT_CLOSEClick();
};

extern TFRM_DVRY_SET *FRM_DVRY_SET;
