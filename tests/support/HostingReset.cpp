// Hosting state every test class starts from: no page in front, no printing
// or call dispatch installed, and the partner channel's socket in the class's
// own folder.
#include "main/MainHosting.h"
#include "orders/OrderReactions.h"
#include "support/TestEnv.h"

static const int hostingReset = testing_support::addResetHook([] {
    gsCurPage.clear();
    gsColor2001.clear();
    gsColor3001.clear();
    gsColor3003.clear();
    gPrintOrder = {};
    proc_ForgetDueReceipts();
    gNewCid = {};
    gsCopyDataServerName = testing_support::programDir() + QStringLiteral("copydata.sock");
});
