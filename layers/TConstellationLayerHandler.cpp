#include "layers/TConstellationLayerHandler.h"

#include "astronomy/TLocalizer.h"
#include "core/UDebugging.h"
#include "layers/TConstellationData.h"
#include "layers/TLayerHandlerList.h"
#include "renderer/TProjector.h"
#include "layers/TLayerCanvas.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UDrawingUtils.h"

namespace {

constexpr SInt16 kConstellationNameItem = 3;
constexpr UInt8 kLastConstellation = 88;
constexpr SInt16 kCentred = 2;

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

TLayer* TConstellationLayerHandler::MakeLayer(TLayerSituation* situation)
{
    return new TConstellationLayer(situation, this);
}

TConstellationLayer::TConstellationLayer(TLayerSituation* situation, TLayerHandler* handler)
    : TLayer(situation, handler)
{
    fSettings = new TConstellationOptions;
}

void TConstellationLayer::Draw(TLayerCanvas* /*scene*/, TScreenEnvironment* /*environment*/,
                               const VRect& /*rect*/, Boolean /*moving*/)
{
}

TConstellationData* TConstellationLayer::GetData() const
{
    return static_cast<TConstellationLayerHandler*>(fHandler)->GetConstellationData();
}

void TConstellationLayer::DrawConstellationLabels(TLayerCanvas* scene)
{
    TConstellationData* data = GetData();
    if (data == nullptr || scene == nullptr || scene->fProjector == nullptr)
        return;
    SetScene(scene);
    ApplyLabelFont(scene->fPrintScale);
    for (UInt8 n = 0; n <= kLastConstellation; ++n) {
        if (!data->GetDrawingFlag(n))
            continue;
        DrawName(scene, *data, n);
        data->SetDrawingFlag(n, false);
    }
}

void TConstellationLayer::DrawName(TLayerCanvas* scene, TConstellationData& data, UInt8 n)
{
    if (fSettings == nullptr || !fSettings->fShown)
        return;
    const TFixedVector centre = data.GetConstellationCentre(n);
    VPoint p{};
    if (!scene->fProjector->ProjectToPoint(frame_EquatorJ2000, &centre, &p))
        return;
    if (scene->fPrinting && !scene->fPrintInColour)
        gGDI.SetForegroundColor(RGBColor{0, 0, 0});
    else
        gGDI.SetForegroundColor(scene->fPrinting || scene->IsChartView() ? fSettings->fChartColour
                                                                       : fSettings->fColour);
    gGDI.ApplyTextColor();
    Str255 name{};
    data.GetConstellationName(n, name);
    DrawJustifiedString(p.h, p.v, name, kCentred);
}
