/*
 * Opens and closes the session a product screen test runs in, and reads the goods grid through its
 * model, by record number and column name.
 */
#include "AdminFixture.h"

#include "foundation/Clock.h"
#include "support/TestEnv.h"
#include "widgets/GridView.h"

namespace admin_testing {

channel_testing::ServiceSetup *startSession()
{
    auto *setup = channel_testing::newConnectedService();
    if (setup)
        resetStores();
    return setup;
}

void endSession(channel_testing::ServiceSetup *&Setup)
{
    // The screen goes before the session it was used with; both pointers are nulled, so a second
    // call deletes nothing twice.
    delete FRM_PRODUCT;
    FRM_PRODUCT = nullptr;
    delete Setup;
    Setup = nullptr;
    Clock::reset();
    gUserInfo.ID.clear();
}

QVariant goodsCell(TFRM_PRODUCT *screen, int record, const char *column)
{
    return screen->cxGridProductGoods->gridModel()->value(record, QString::fromLatin1(column));
}

QStringList goodsNames(TFRM_PRODUCT *screen)
{
    QStringList names;
    for (int r = 0; r < screen->cxGridProductGoods->recordCount(); ++r)
        names << goodsCell(screen, r, "GDS_GOODS_NAME").toString();
    return names;
}

} // namespace admin_testing
