// Every test class starts with the shared records and lists empty.
#include "TestEnv.h"

#include "foundation/ugnl.h"

static const int r = testing_support::addResetHook([] { proc_ClearGlobals(); });
