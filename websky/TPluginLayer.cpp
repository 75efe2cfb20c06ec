/*
 * Lets a plug-in draw as a layer of the sky. The handler passes its plug-in pointer to the layers
 * it makes, and a layer's Draw packs the pass into one record and sends it. The plug-in must
 * therefore outlive both handler and layers.
 */
#include "websky/TPluginLayer.h"

#include "layers/TLayerCanvas.h"
#include "layers/TLayerHandlerList.h"
#include "renderer/TProjector.h"
#include "renderer/TScreenEnvironment.h"
#include "toolbox/TbTime.h"
#include "websky/PluginInterface.h"
#include "websky/PluginObjectInfo.h"
#include "websky/TPlugin.h"

namespace {

// The options category of the plug-ins' layers.
constexpr UInt8 kPluginLayerCategory = 2;

} // namespace

TPluginLayerHandler::TPluginLayerHandler(TPlugin* plugin, SInt32 serial, SInt32 order)
    : TLayerHandler(0, kPluginLayerCategory, serial, order), fPlugin(plugin)
{
}

TLayer* TPluginLayerHandler::MakeLayer(TLayerSituation* situation)
{
    return new TPluginLayer(situation, this);
}

void TPluginLayerHandler::AddForPlugin(TPlugin* plugin, TLayerHandlerList& handlers)
{
    // Serial numbers are seconds of the clock; two plug-ins set up within
    // one second wait for the next.
    UInt32 seconds = 0;
    TbGetDateTime(&seconds);
    // If the present second is taken, the clock is read again every 6 ticks, a tenth of a second,
    // until it moves on. The program waits here meanwhile.
    while (handlers.FindHandler(SInt32(seconds)) != nullptr) {
        TbDelayTicks(6);
        TbGetDateTime(&seconds);
    }
    handlers.AddHandler(new TPluginLayerHandler(plugin, SInt32(seconds), plugin->GetLayerOrder()), true);
}

TPluginLayer::TPluginLayer(TLayerSituation* situation, TPluginLayerHandler* handler)
    : TLayer(situation, handler), fPlugin(handler->fPlugin)
{
}

void TPluginLayer::Draw(TLayerCanvas* scene, TScreenEnvironment* environment, const VRect&, Boolean moving)
{
    if (scene == nullptr)
        return;
    SetScene(scene);
    // Cleared first, so that a field not filled below reaches the plug-in as zero.
    PluginLayerRecord record{};
    QDRect frame{};
    scene->GetSkyRect(frame);
    record.frameTop = frame.top;
    record.frameLeft = frame.left;
    record.frameBottom = frame.bottom;
    record.frameRight = frame.right;
    record.moving = moving ? 1 : 0;
    BuildViewRecord(*fProjector, record.view);
    // The plug-in gets nil here when the pass has no screen environment.
    record.offscreenWorld = environment != nullptr ? environment->GetOffscreenWorld() : nullptr;
    record.skyView = scene;
    // The record is local, so the plug-in may use it only during this call.
    fPlugin->DoOperation(kPluginDrawLayer, &record);
}
