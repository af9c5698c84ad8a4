/*
 * Keeps one colour dialog fake for the whole run; the reset hook gives it a fresh value and
 * installs it.
 */
#include "support/FakeColorDialogs.h"

#include "support/TestEnv.h"

namespace testing_support {

FakeColorDialogs &fakeColorDialogs()
{
    static FakeColorDialogs fake;
    return fake;
}

} // namespace testing_support

static const int colorDialogsReset = testing_support::addResetHook([] {
    FakeColorDialogs &fake = testing_support::fakeColorDialogs();
    fake = FakeColorDialogs();
    setColorDialogs(&fake);
});
