#include "quick_intake/ACCEPT_QUICKU.h"

TFRM_ACCEPT_QUICK::TFRM_ACCEPT_QUICK(QWidget *parent)
    : TFRM_ACCEPT(parent, TBuild::OnFirstPlacing, TLayout::Quick)
{
    setObjectName(QStringLiteral("FRM_ACCEPT_QUICK"));
    setWindowTitle(QStringLiteral("접수"));
    // Never opened from a board: no board comes back when it closes.
    GI_ORD = 0;
}

void TFRM_ACCEPT_QUICK::proc_Build_Own()
{
}
