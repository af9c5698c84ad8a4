/*
 * Registers the library's Qt resources on demand.
 */
#include "platform/AppResources.h"

#include <QtGlobal>

static void initMainResources()
{
    Q_INIT_RESOURCE(main);
}

void proc_InitResources()
{
    // Static initialiser: runs on the first call only.
    static const bool done = (initMainResources(), true);
    Q_UNUSED(done);
}
