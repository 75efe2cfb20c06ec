#include "layers/TConstellationLayerHandler.h"

#include "core/UDebugging.h"
#include "layers/TConstellationData.h"
#include "layers/TLayerHandlerList.h"

namespace {

constexpr SInt16 kConstellationNameItem = 3;
// The constellations' item of the Find window's kind names.
constexpr SInt16 kConstellationFindItem = 8;

} // namespace

TConstellationLayerHandler::TConstellationLayerHandler()
    : TLayerHandler(kConstellationObjectCode, kConstellationOptionsCategory, kConstellationSerial,
                    kConstellationSerial)
{
    SetLayerNameFromList(kConstellationNameItem);
    fCurrentOptions = new TConstellationOptions;
    fSavedOptions = new TConstellationOptions;
    // The program is still of use without constellations: the failure has
    // been reported where it was found, and start-up goes on.
    try {
        fConstellationData = new TConstellationData;
    } catch (ExceptionCode) {
        SignalString_("The constellation data could not be loaded");
    }
}

TConstellationLayerHandler::~TConstellationLayerHandler()
{
    delete fConstellationData;
}

// Without its data (reported when the handler was made) the layer draws
// and finds nothing.
TLayer* TConstellationLayerHandler::MakeLayer(TLayerSituation* situation)
{
    return new TConstellationLayer(situation, this, fConstellationData);
}

void TConstellationLayerHandler::AppendToFindMenu(Handle menu)
{
    AppendFindMenuItem(menu, kConstellationFindItem);
}
