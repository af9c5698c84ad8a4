/*
 * Keeps one recording browser maker installed: a reset hook, registered during static
 * initialisation, swaps in a new one with empty records.
 */
#include "support/FakeBrowser.h"

#include "support/TestEnv.h"

Browser *FakeBrowserMaker::create(QWidget *parent)
{
    auto *b = new FakeBrowser(parent);
    made << b;
    return b;
}

namespace testing_support {

namespace {
FakeBrowserMaker *g_maker = nullptr;

void installFakeBrowser()
{
    // Unset first, so that the deleted maker is not still the installed one.
    setBrowserMaker(nullptr);
    delete g_maker;
    g_maker = new FakeBrowserMaker;
    setBrowserMaker(g_maker);
}

const int g_hook = addResetHook([] { installFakeBrowser(); });
} // namespace

FakeBrowserMaker &fakeBrowsers()
{
    if (!g_maker)
        installFakeBrowser();
    return *g_maker;
}

FakeBrowser *fakeBrowserIn(QWidget *w)
{
    return w ? w->findChild<FakeBrowser *>() : nullptr;
}

} // namespace testing_support
