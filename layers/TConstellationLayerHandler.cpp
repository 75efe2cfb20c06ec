#include "layers/TConstellationLayerHandler.h"

#include "core/UDebugging.h"
#include "layers/TConstellationData.h"
#include "layers/TLayerHandlerList.h"

namespace {

constexpr SInt16 kConstellationNameItem = 3;

} // namespace

TConstellationOptions::TConstellationOptions()
{
    IdentifyLayerOptions(*this, kConstellationOptionsID, kConstellationSerial,
                         kConstellationOptionsCategory, kConstellationNameItem);
}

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

TLayer* TConstellationLayerHandler::MakeLayer(TSituation* situation)
{
    return new TConstellationLayer(situation, this);
}

TConstellationLayer::TConstellationLayer(TSituation* situation, TLayerHandler* handler)
    : TLayer(situation, handler)
{
    fSettings = new TConstellationOptions;
}

void TConstellationLayer::Draw(TScene* /*scene*/, TScreenEnvironment* /*environment*/,
                               const VRect& /*rect*/, Boolean /*moving*/)
{
}
