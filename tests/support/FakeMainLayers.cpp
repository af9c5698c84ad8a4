/*
 * Swaps the sound player, the instance guard and the program's end for fakes in a reset hook,
 * which also clears gLoginStep. Ending the program then only raises a counter. The accessors need
 * the hook to have run.
 */
#include "support/FakeMainLayers.h"

#include "main/MainU.h"
#include "support/TestEnv.h"

namespace testing_support {

namespace {
FakeSoundPlayer *g_sounds = nullptr;
FakeInstanceGuard *g_instance = nullptr;
int g_endRequests = 0;

void installFakeMainLayers()
{
    delete g_sounds;
    delete g_instance;
    g_sounds = new FakeSoundPlayer;
    g_instance = new FakeInstanceGuard;
    setSoundPlayer(g_sounds);
    setInstanceGuard(g_instance);
    g_endRequests = 0;
    gEndProgram = [] { ++g_endRequests; };
    gLoginStep = nullptr;
}

const int g_hook = addResetHook(installFakeMainLayers);
} // namespace

FakeSoundPlayer &fakeSounds()
{
    return *g_sounds;
}

FakeInstanceGuard &fakeInstance()
{
    return *g_instance;
}

int programEndRequests()
{
    return g_endRequests;
}

} // namespace testing_support
