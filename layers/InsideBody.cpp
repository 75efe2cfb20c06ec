#include "layers/InsideBody.h"

#include "astronomy/TDynamicPlanet.h"
#include "astronomy/TStaticPlanet.h"
#include "core/UPascalString.h"
#include "layers/TLayerCanvas.h"
#include "layers/TPlanetDataInterface.h"
#include "toolbox/TbMemory.h"
#include "toolbox/TbResources.h"
#include "toolkit/LFontSpec.h"
#include "toolkit/PelloryGDI.h"

#include <cstring>

namespace {

// A pixel pattern's record: its type, three handles, a valid flag and a
// map handle come before the one-bit pattern.
constexpr SInt32 kOneBitPatternOffset = 20;
constexpr SInt16 kInsideTextItem = 1;
constexpr SInt32 kInsideTextSize = 18;
constexpr UInt8 kBoldFace = 1;

const RGBColor kBlack{0, 0, 0};
const RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};

// The frame is covered with the pattern; false when the data files have
// none, and nothing is drawn.
Boolean FillWithPattern(const QDRect& frame)
{
    Handle resource = TbGetResource(kResType_ppat, kInsideBodyPatternID);
    if (resource == nullptr)
        return false;
    Pattern pattern{};
    const Boolean read =
        PatternOfPixelPattern(reinterpret_cast<const UInt8*>(*resource), TbGetHandleSize(resource), pattern);
    TbReleaseResource(resource);
    if (!read)
        return false;
    gGDI.SetForegroundColor(kBlack);
    gGDI.SetBackgroundColor(kWhite);
    gGDI.FillRectWithPattern(frame, pattern);
    gGDI.ResetPen();
    return true;
}

} // namespace

Boolean PatternOfPixelPattern(const UInt8* bytes, SInt32 size, Pattern& outPattern)
{
    if (bytes == nullptr || size < kOneBitPatternOffset + SInt32(sizeof(Pattern)))
        return false;
    std::memcpy(&outPattern, bytes + kOneBitPatternOffset, sizeof(Pattern));
    return true;
}

Boolean IsInsideBody(TDynamicPlanet& body)
{
    const double radius = body.GetStaticPlanet()->GetRadius();
    return radius > 0 && body.GetHeightAboveSurface() / radius < -kInsideDepthShare;
}

void DrawInsideBody(TDynamicPlanet& body, TLayerCanvas* scene)
{
    QDRect frame{};
    scene->GetSkyRect(frame);
    // The text is black on the pattern, white on the black without it.
    if (FillWithPattern(frame)) {
        gGDI.SetForegroundColor(kBlack);
    } else {
        gGDI.ResetPen();
        gGDI.SetForegroundColor(kBlack);
        gGDI.FillRectWithPen(frame);
        gGDI.SetForegroundColor(kWhite);
    }
    Str255 name{};
    body.GetStaticPlanet()->GetPlanetName(name);
    Str255 line{};
    TbGetIndexedString(line, kUserBodyStrings, kInsideTextItem);
    AppendPascal255(line, name);
    LFontSpec font;
    font.SetFontSpecSize(kInsideTextSize);
    font.ApplyScaledFont(scene->fPrintScale);
    gGDI.SetTextFace(kBoldFace);
    const SInt32 width = gGDI.MeasureText(line);
    gGDI.MovePenTo((frame.left + frame.right - width) / 2, (frame.top + frame.bottom) / 2);
    gGDI.DrawTextAtPen(line);
    gGDI.SetTextFace(0);
}
