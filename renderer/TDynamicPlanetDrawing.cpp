// The drawing operations of the run-time planets. Until the sky renderer
// draws bodies they draw nothing and answer neutral values: no magnitude
// computed, no texture, a flat horizon, rings complete at once.
#include "astronomy/TDynamicPlanet.h"
#include "astronomy/TSeriesPlanet.h"

SInt16 TDynamicPlanet::ComputeMagnitude()
{
    // The stored fMagnitude is handed back as it stands; this call neither reads a position nor
    // updates the field.
    return fMagnitude;
}

void TDynamicPlanet::DrawPhase()
{
}

void TDynamicPlanet::DrawAsPoint()
{
}

void TDynamicPlanet::DrawScenery(SInt32 left, SInt32 right, Boolean shadows,
                                 const RGBColor& groundColour)
{
}

void TDynamicPlanet::DrawSceneryItem(QDPoint point, SInt16 size, SInt32 kind)
{
}

void TDynamicPlanet::DrawTreeSymbol(QDPoint point, SInt16 size)
{
}

TPictTexture* TDynamicPlanet::GetSceneryTexture(SInt32 kind)
{
    // The result is null for every kind, so a caller has to test it before use.
    return nullptr;
}

void TDynamicPlanet::DrawItemShadow(QDPoint point, SInt16 size, SInt32 kind, SInt32 lengthOffset,
                                    SInt32 widthOffset, const RGBColor& key,
                                    const RGBColor& ground, const RGBColor& shadow)
{
}

void TDynamicPlanet::GetShadowOffsets(SInt32& outLengthOffset, SInt32& outWidthOffset)
{
    // Both references are written, so variables the caller left uninitialised hold defined values
    // afterwards.
    outLengthOffset = 0;
    outWidthOffset = 0;
}

Boolean TDynamicPlanet::PaintBodyDisc(const QDRect& rect, TTexture* texture)
{
    // Neither argument is read, so the answer is the same for a null texture or an empty
    // rectangle.
    return false;
}

void TDynamicPlanet::SetShadeColour(SInt16 mode)
{
}

Boolean TDynamicPlanet::HasRings()
{
    return false;
}

Boolean TDynamicPlanet::DrawRingsBehind(const TFixedVector& direction)
{
    // True here does not mean that rings exist: HasRings answers false for this same class.
    return true;
}

void TDynamicPlanet::DrawRingsInFront(const TFixedVector& direction)
{
}

SInt32 TDynamicPlanet::GetHorizonDip()
{
    return 0;
}

void TDynamicEarth::SetShadeColour(SInt16 mode)
{
}

void TRingedPlanet::SetShadeColour(SInt16 mode)
{
}

Boolean TRingedPlanet::HasRings()
{
    // Unlike TDynamicPlanet this class reports rings, so a caller that asks first may go on to the
    // two ring passes below, which draw nothing.
    return true;
}

Boolean TRingedPlanet::DrawRingsBehind(const TFixedVector& direction)
{
    return true;
}

void TRingedPlanet::DrawRingsInFront(const TFixedVector& direction)
{
}
