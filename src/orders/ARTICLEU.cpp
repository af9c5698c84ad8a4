#include "orders/ARTICLEU.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "orders/ORDU.h"

TFRM_ARTICLE *FRM_ARTICLE = nullptr;

TFRM_ARTICLE::TFRM_ARTICLE() : PopupForm(QStringLiteral("FRM_ARTICLE"), QStringLiteral("공지"), QStringLiteral("공지"), 863)
{
    cxGroupBox37 = CGB_GROUP_POPUP_TITLE;
    setFixedSize(863, 575);
    addCloseFoot(CBT_PEOPLE_POINT_CLOSE);
    CBT_PEOPLE_POINT_CLOSE->setObjectName(QStringLiteral("CBT_PEOPLE_POINT_CLOSE"));
    connect(CBT_PEOPLE_POINT_CLOSE, &QPushButton::clicked, this, &TFRM_ARTICLE::CBT_PEOPLE_POINT_CLOSEClick);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TFRM_ARTICLE::proc_View_Notice(const QString &sSeqNo)
{
    FVIEW_SEQ_NO = sSeqNo;
}

void TFRM_ARTICLE::CBT_PEOPLE_POINT_CLOSEClick()
{
    if (FRM_ORD)
        FRM_ORD->bArticle = false;
    hide();
}
