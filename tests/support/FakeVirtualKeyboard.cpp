/*
 * Keeps one keyboard fake for all tests; the reset hook empties it in place and installs it again.
 */
#include "support/FakeVirtualKeyboard.h"

#include "support/TestEnv.h"

namespace testing_support {

FakeVirtualKeyboard &fakeVirtualKeyboard()
{
    static FakeVirtualKeyboard fake;
    return fake;
}

} // namespace testing_support

static const int virtualKeyboardReset = testing_support::addResetHook([] {
    FakeVirtualKeyboard &fake = testing_support::fakeVirtualKeyboard();
    fake = FakeVirtualKeyboard();
    setVirtualKeyboard(&fake);
});
