#include "platform/TelecomCid.h"

#include "platform/LayerSlot.h"

namespace {

// The code the service gives when its environment cannot be found.
constexpr int kNotAvailable = 1700;

class LinuxTelecomCid : public TelecomCid
{
public:
    int Login(int, const QString &, const QString &, const QString &) override { return kNotAvailable; }
    void Logout() override {}
};

LayerSlot<TelecomCid, LinuxTelecomCid> g_layer;

} // namespace

TelecomCid &telecomCid()
{
    return g_layer.get();
}

void setTelecomCid(TelecomCid *layer)
{
    g_layer.set(layer);
}

QString func_KtAuthKey()
{
    return qEnvironmentVariable("QORVORT_KTPC_KEY");
}
