/*
 * Hands out one shared signal source, whose built-in version adds nothing and so emits nothing.
 */
#include "platform/MultiLineCid.h"

#include "platform/LayerSlot.h"

namespace {

class LinuxMultiLineCid : public MultiLineCid
{
};

LayerSlot<MultiLineCid, LinuxMultiLineCid> g_layer;

} // namespace

MultiLineCid &multiLineCid()
{
    return g_layer.get();
}

void setMultiLineCid(MultiLineCid *layer)
{
    g_layer.set(layer);
}
