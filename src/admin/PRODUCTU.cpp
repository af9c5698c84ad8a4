#include "admin/PRODUCTU.h"

TFRM_PRODUCT *FRM_PRODUCT = nullptr;

TFRM_PRODUCT::TFRM_PRODUCT(QWidget *parent)
    : BoardScreen(QStringLiteral("FRM_PRODUCT"), QStringLiteral("상품"), parent)
{
    FormCreate();
}
