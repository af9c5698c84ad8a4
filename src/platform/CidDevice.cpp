#include "platform/CidDevice.h"

#include "platform/LayerSlot.h"

namespace {

// No driver library exists for these boxes here: every call reports failure,
// so the start-up turns the device off in the settings and goes on.
class LinuxCidDevice : public CidDevice
{
public:
    int LoadSetDll(quintptr) override { return 0; }
    int SeeID4Open(int) override { return 0; }
    QByteArray getMsg(int) override { return QByteArray(); }
};

LayerSlot<CidDevice, LinuxCidDevice> g_layer;

} // namespace

CidDevice &cidDevice()
{
    return g_layer.get();
}

void setCidDevice(CidDevice *layer)
{
    g_layer.set(layer);
}
