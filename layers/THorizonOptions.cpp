#include "layers/THorizonOptions.h"

#include "layers/TLayerHandler.h"
#include "layers/TLayerHandlerList.h"

namespace {

// The Options dialog's group of the horizon, and its item of the kinds'
// name list.
constexpr UInt8 kHorizonOptionsGroup = 4;
constexpr SInt16 kHorizonNameItem = 9;

} // namespace

THorizonOptions::THorizonOptions()
{
    IdentifyLayerOptions(*this, kHorizonOptionsID, kPlanetSerial, kHorizonOptionsGroup,
                         kHorizonNameItem);
}

void THorizonOptions::CopyOptions(const TOption& other)
{
    TOption::CopyOptions(other);
    if (other.fOptionClassID != kHorizonOptionsID)
        return;
    const auto& horizon = static_cast<const THorizonOptions&>(other);
    fHorizonStyle = horizon.fHorizonStyle;
    fShowCompass = horizon.fShowCompass;
    fShowTrees = horizon.fShowTrees;
    fTreeShadows = horizon.fTreeShadows;
}

void THorizonOptions::SetDefaults()
{
    ShowOption();
    fSecondaryFlag = false;
    fHorizonStyle = kHorizonFilled;
    fShowCompass = fShowTrees = fTreeShadows = true;
}

void THorizonOptions::SetInfoDefaults()
{
    ShowOption();
    fSecondaryFlag = false;
    fHorizonStyle = kHorizonLine;
    fShowCompass = false;
    fShowTrees = fTreeShadows = true;
}

void* CreateHorizonOptionsStream(LStream* stream)
{
    auto* record = new THorizonOptions;
    const TOption stored(stream);
    record->TOption::CopyOptions(stored);
    return record;
}
