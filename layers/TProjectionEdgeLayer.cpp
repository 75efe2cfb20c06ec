/*
 * Supplies the layer that has the projector paint over what lies outside the projection. The
 * handler makes the layer, and Draw passes the view rectangle on to the projector.
 */
#include "layers/TProjectionEdgeLayer.h"

#include "layers/TLayerHandlerList.h"
#include "renderer/TProjector.h"
#include "layers/TLayerCanvas.h"

#include <algorithm>

TProjectionEdgeLayerHandler::TProjectionEdgeLayerHandler()
    : TLayerHandler(kNoObjectCode, kDisplayOptionsCategory, kProjectionEdgeSerial,
                    kProjectionEdgeSerial)
{
}

TLayer* TProjectionEdgeLayerHandler::MakeLayer(TLayerSituation* situation)
{
    return new TProjectionEdgeLayer(situation, this);
}

TProjectionEdgeLayer::TProjectionEdgeLayer(TLayerSituation* situation, TLayerHandler* handler)
    : TLayer(situation, handler)
{
}

void TProjectionEdgeLayer::Draw(TLayerCanvas* scene, TScreenEnvironment* environment,
                                const VRect& rect, Boolean /*moving*/)
{
    if (scene->fProjector == nullptr)
        return;
    // QDRect takes 16-bit coordinates, so larger ones are pinned instead of wrapping: 40000
    // becomes 32767, where a plain cast would give -25536.
    auto clamp = [](SInt32 value) { return SInt16(std::clamp<SInt32>(value, -32767, 32767)); };
    const QDRect view{clamp(rect.top), clamp(rect.left), clamp(rect.bottom), clamp(rect.right)};
    scene->fProjector->FillOutsideProjection(scene, environment, &view);
}

Boolean TProjectionEdgeLayer::IsVisible(Boolean /*moving*/)
{
    return false;
}
