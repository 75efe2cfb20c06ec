/*
 * Makes a constellation a selectable object that can be drawn, named, compared and stored. It adds
 * little of its own to the base class: a number and a borrowed pointer to the handler's data.
 * Drawing is passed to the constellation layer of the canvas's situation, names come from string
 * lists and the position from the data. The pointer is never stored but looked up again on
 * reading, so stored selections are made through CreateConstellationSelectionStream, which refuses
 * those that cannot be used.
 */
#include "layers/TConstellationSelection.h"

#include "core/LStream.h"
#include "core/UDebugging.h"
#include "layers/TConstellationData.h"
#include "layers/TConstellationLayer.h"
#include "layers/TConstellationLayerHandler.h"
#include "layers/TLayerCanvas.h"
#include "layers/TLayerHandlerList.h"
#include "layers/TLayerSituation.h"
#include "layers/TSkyViewHost.h"
#include "renderer/TLineClipper.h"
#include "toolbox/TbResources.h"

namespace {

constexpr SInt16 kKindNamesStrings = 10046;
constexpr SInt16 kConstellationKindItem = 1;
// The two letters fill the upper 16 bits and leave the low byte for the number: constellation 5
// gets the identifier 0x43530005.
constexpr SInt32 kConstellationIdentifierTag = SInt32('C') << 24 | SInt32('S') << 16;

// Null if the handler list, the handler or its data is absent.
TConstellationData* HandlerData()
{
    TLayerHandlerList* handlers = GetApplicationHandlerList();
    auto* handler = handlers != nullptr
                        ? dynamic_cast<TConstellationLayerHandler*>(handlers->FindHandler(kConstellationSerial))
                        : nullptr;
    return handler != nullptr ? handler->GetConstellationData() : nullptr;
}

} // namespace

TConstellationSelection::TConstellationSelection(UInt8 constellation, TConstellationData* data)
    : TSelection(kConstellationObjectCode, kConstellationSerial, kConstellationSerial),
      fConstellation(constellation), fData(data)
{
    fClassID = kConstellationSelectionClassID;
}

// The base part is read before the number, as Write stores them. The number is not checked here;
// the creator function does that.
TConstellationSelection::TConstellationSelection(LStream* stream)
    : TSelection(stream), fConstellation(stream->ReadUInt8()), fData(HandlerData())
{
    fClassID = kConstellationSelectionClassID;
}

TSelection* TConstellationSelection::Clone() const
{
    // The copy shares the data pointer, which is fine because neither selection owns it.
    return new TConstellationSelection(*this);
}

void TConstellationSelection::Write(LStream* stream) const
{
    TSelection::Write(stream);
    stream->WriteUInt8(fConstellation);
}

void TConstellationSelection::DrawInLayer(TLayerCanvas* scene, Boolean highlight)
{
    SignalIf_(fLayerSerialNumber == Layer_None);
    // Without a canvas, a situation or a constellation layer in it, nothing is drawn and nothing
    // is reported.
    TLayerSituation* situation = scene != nullptr ? scene->GetLayerSituation() : nullptr;
    auto* layer = situation != nullptr
                      ? dynamic_cast<TConstellationLayer*>(situation->FindLayerBySerial(kConstellationSerial))
                      : nullptr;
    if (layer != nullptr)
        layer->DrawHighlighted(scene, fConstellation, highlight);
}

void TConstellationSelection::DrawMarker(TLayerCanvas* scene, Boolean invalidateOnly)
{
    if (invalidateOnly) {
        scene->InvalidateFrame();
        return;
    }
    DrawInLayer(scene, true);
}

void TConstellationSelection::DrawSelection(TLayerCanvas* scene)
{
    VRect bounds{};
    scene->GetSkyVRect(bounds);
    // The line clipper is global and may still hold another view's bounds, so it is set for this
    // one before the lines are drawn.
    gLineClipper.SetLineClip(&bounds);
    DrawInLayer(scene, false);
}

void TConstellationSelection::GetPosition(TLayerSituation*, TFixedVector& outPosition, double)
{
    // Without data the position is the zero vector, which is no direction in the sky.
    outPosition = fData != nullptr ? fData->GetConstellationCentre(fConstellation) : TFixedVector(0, 0, 0);
}

void TConstellationSelection::GetName(StringPtr outName, TLayerSituation*)
{
    // Each constellation has two neighbouring items, this name and then the common one, and items
    // count from 1: constellation 0 uses 1 and 2, constellation 5 uses 11 and 12.
    TbGetIndexedString(outName, kConstellationNamesListID, SInt16(2 * fConstellation + 1));
}

void TConstellationSelection::GetCommonName(StringPtr outName) const
{
    TbGetIndexedString(outName, kConstellationNamesListID, SInt16(2 * fConstellation + 2));
}

void TConstellationSelection::GetKindName(StringPtr outName)
{
    TbGetIndexedString(outName, kKindNamesStrings, kConstellationKindItem);
}

SInt32 TConstellationSelection::GetIdentifier() const
{
    return kConstellationIdentifierTag | fConstellation;
}

Boolean TConstellationSelection::Equals(const TSelection& other) const
{
    // The class ID has to be compared first, since it is what makes the unchecked cast valid.
    return other.GetClassID() == kConstellationSelectionClassID &&
           static_cast<const TConstellationSelection&>(other).fConstellation == fConstellation;
}

void* CreateConstellationSelectionStream(LStream* stream)
{
    auto* selection = new TConstellationSelection(stream);
    // The record is checked only after it has been read whole, so a refused one still leaves the
    // stream behind its last byte.
    if (selection->GetData() == nullptr || selection->GetConstellation() >= kConstellationCount) {
        delete selection;
        return nullptr;
    }
    return selection;
}
