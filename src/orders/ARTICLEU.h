#pragma once
// The notice viewer (FRM_ARTICLE, title "공지"), opened by the order board's
// notice ticker for the notice of the line in view: created on first use
// and kept, borderless and on top, centred on the screen. For now it holds
// its title, the number of the notice asked for and "닫기"; the notice list
// and its detail come with their screen.
#include <QString>

#include "widgets/PopupForm.h"

class QPushButton;

class TFRM_ARTICLE : public PopupForm
{
    Q_OBJECT
public:
    TFRM_ARTICLE();

    QLabel *cxGroupBox37 = nullptr; // the title panel (the popup's title box)
    QPushButton *CBT_PEOPLE_POINT_CLOSE = nullptr; // "닫기"
    QString FVIEW_SEQ_NO; // the notice number last asked for

    // Shows the pinned notice with this number (SEQ_NO).
    void proc_View_Notice(const QString &sSeqNo);
    // Hides the viewer; the board's ticker turns again.
    void CBT_PEOPLE_POINT_CLOSEClick();
};

extern TFRM_ARTICLE *FRM_ARTICLE;
