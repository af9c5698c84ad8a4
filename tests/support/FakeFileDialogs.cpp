/*
 * Keeps one file dialog fake for the whole run; the reset hook empties its answers and records and
 * installs it.
 */
#include "support/FakeFileDialogs.h"

#include "support/TestEnv.h"

namespace testing_support {

FakeFileDialogs &fakeFileDialogs()
{
    static FakeFileDialogs fake;
    return fake;
}

} // namespace testing_support

static const int fileDialogsReset = testing_support::addResetHook([] {
    FakeFileDialogs &fake = testing_support::fakeFileDialogs();
    fake = FakeFileDialogs();
    setFileDialogs(&fake);
});
