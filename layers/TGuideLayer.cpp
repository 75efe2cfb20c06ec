#include "layers/TGuideLayer.h"

#include "layers/TLayerHandlerList.h"

const TGuideKind kLocalGuide{kLocalGuideSerial, FourCharCode("LSOp"), 8};
const TGuideKind kEquatorialGuide{kEquatorialGuideSerial, FourCharCode("CSOp"), 5};
const TGuideKind kGalacticGuide{kGalacticGuideSerial, FourCharCode("GSOp"), 7};
const TGuideKind kEclipticGuide{kEclipticGuideSerial, FourCharCode("ESOp"), 6};

TGuideOptions::TGuideOptions(const TGuideKind& kind)
{
    IdentifyLayerOptions(*this, kind.fOptionsID, kind.fSerial, kGuideOptionsCategory,
                         kind.fNameItem);
}

TGuideLayerHandler::TGuideLayerHandler(const TGuideKind& kind)
    : TLayerHandler(kNoObjectCode, kGuideOptionsCategory, kind.fSerial, kind.fSerial)
{
    SetLayerNameFromList(kind.fNameItem);
}

TGuideLayer::TGuideLayer(TLayerSituation* situation, TLayerHandler* handler, TGuideOptions* options)
    : TLayer(situation, handler)
{
    fSettings = options;
}

void TGuideLayer::Draw(TLayerCanvas* /*scene*/, TScreenEnvironment* /*environment*/, const VRect& /*rect*/,
                       Boolean /*moving*/)
{
}
