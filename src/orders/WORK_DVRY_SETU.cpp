#include "orders/WORK_DVRY_SETU.h"

#include <QLabel>
#include <QPushButton>

TFRM_DVRY_SET *FRM_DVRY_SET = nullptr;

TFRM_DVRY_SET::TFRM_DVRY_SET()
    : PopupForm(QStringLiteral("FRM_DVRY_SET"), QStringLiteral("배송그룹 설정관리"), QStringLiteral("배송그룹 설정관리"),
                515)
{
    cxGroupBox37 = CGB_GROUP_POPUP_TITLE;
    setFixedSize(515, 691);
    addCloseFoot(CBT_PEOPLE_POINT_CLOSE);
    CBT_PEOPLE_POINT_CLOSE->setObjectName(QStringLiteral("CBT_PEOPLE_POINT_CLOSE"));
    connect(CBT_PEOPLE_POINT_CLOSE, &QPushButton::clicked, this, &TFRM_DVRY_SET::CBT_PEOPLE_POINT_CLOSEClick);
}

void TFRM_DVRY_SET::CBT_PEOPLE_POINT_CLOSEClick()
{
    close();
}
