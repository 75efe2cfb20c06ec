/*
 * Paints glare in a square about a centre, by one of two ways chosen by the target's depth. The
 * constructor works out a fixed table of ray strengths; DrawGlare8 looks up each pixel's distance
 * band and angular position there and writes the matching palette index of a colour ramp.
 * DrawGlarePicture stretches a loaded picture over the square and adds it to deeper targets. Each
 * returns without drawing when the depth is not its own.
 */
#include "renderer/TSunGlare.h"

#include "core/UColourConversions.h"
#include "renderer/TScreenEnvironment.h"
#include "renderer/UDitherRandom.h"
#include "toolbox/TbColourTables.h"

#include <algorithm>
#include <cmath>

TSunGlare* gSunGlare = nullptr;

namespace {

// The angle between neighbouring positions: 17 turns over the 41 of them,
// so that neighbouring rays stand far apart.
constexpr double kPositionStep = 2.6052231761476334;
constexpr SInt32 kLastRampStep = TSunGlare::kRampSteps - 1;
// The octagonal distance of the outer band's end, per pixel of half size.
constexpr SInt32 kReachPer120 = 400;
// 24 bands in 16.16.
constexpr SInt32 kBandScale = TSunGlare::kGlareBands << 16;

} // namespace

TSunGlare::TSunGlare()
{
    BuildGlareTable();
}

TSunGlare::~TSunGlare() = default;

void TSunGlare::BuildGlareTable()
{
    for (int band = 0; band < kGlareBands; ++band) {
        const double r = double(band) / kGlareBands;
        const double reach = 1 - (1 - r) * (1 - r) * (1 - r);
        // While reach is below 0.3, v cannot fall below 1 - 2 * reach, which is still above reach,
        // so bands 0 to 2 have no gaps. Further out v swings between 0 and 1 and gaps open between
        // the rays.
        const double a = reach < 0.3 ? reach : 0.5;
        for (int position = 0; position < kGlarePositions; ++position) {
            const double v = (1 - a) + a * std::sin(position * kPositionStep);
            // The further v stands above reach, the whiter the ramp step. In band 0 every position
            // gives 1; in band 12, where reach is 0.875, a v of 1 gives 7 and a v of 0.5 gives 0.
            fGlareTable[band][position] =
                v <= reach ? 0 : UInt8(std::max(1, int(std::trunc(9 - 10 * (v - reach)))));
        }
    }
}

SInt32 TSunGlare::GlareRampValue(SInt32 lo, SInt32 hi, SInt32 step, SInt32 steps, double k)
{
    const double c = 2.7 - 1.5 * k;
    // Step 0 gives hi. The sum of the two terms can pass hi, hence the clamp, which needs lo no
    // greater than hi. With k 0, lo 0 and hi 65535, step 5 of 10 gives 16989.
    const double value = std::trunc(hi * std::exp(-c * step / steps) + double(step) * lo / steps);
    return SInt32(std::clamp(value, double(lo), double(hi)));
}

void TSunGlare::BuildGlareRamp(const RGBColor& colour)
{
    if (ColoursDiffer(colour, fCachedColour)) {
        // The divisor is three times 65536, so k stays just below 1 even for white.
        const double k = (double(colour.red) + colour.green + colour.blue) / 196608.0;
        fCachedColour = colour;
        for (int step = 0; step < kRampSteps; ++step) {
            const auto component = [&](UInt16 c) {
                return UInt16(GlareRampValue(c, 0xFFFF, step, kLastRampStep, k));
            };
            fRamp[step] = RGBColor{component(colour.red), component(colour.green), component(colour.blue)};
        }
    }
    for (int step = 0; step < kRampSteps; ++step)
        fRampIndices[step] = UInt8(TbColorToIndex(&fRamp[step]));
}

void TSunGlare::DrawGlare8(TScreenEnvironment& environment, QDPoint centre, SInt16 size, const RGBColor& colour,
                           const QDRect& bounds)
{
    if (environment.GetBitDepthShift() != 0 || size == 0)
        return;
    const QDRect square{SInt16(centre.v - size), SInt16(centre.h - size), SInt16(centre.v + size),
                        SInt16(centre.h + size)};
    const QDRect clipped{std::max(square.top, bounds.top), std::max(square.left, bounds.left),
                         std::min(square.bottom, bounds.bottom), std::min(square.right, bounds.right)};
    if (clipped.top >= clipped.bottom || clipped.left >= clipped.right)
        return;
    BuildGlareRamp(colour);
    // The same seed for every call keeps the rays still from one draw to the next.
    UInt32 s = kDitherRandomSeed;
    const SInt32 cut = clipped.left - square.left;
    // Columns cut off on the left still count towards the table position: a cut of 50 starts 9
    // positions on.
    const SInt32 phase = cut > 0 ? cut % kGlarePositions : 0;
    // Rows cut off above still advance the sequence.
    for (SInt32 row = square.top; row < clipped.top; ++row)
        s = NextDitherRandom(s);
    // In units of the distance below, about four to the pixel. A size of 30 gives 100, so along an
    // axis the glare ends after 24 pixels, inside the square.
    const SInt32 reach = SInt32(size) * kReachPer120 / 120;
    if (reach <= 0)
        return;
    for (SInt32 y = clipped.top; y < clipped.bottom; ++y) {
        s = NextDitherRandom(s);
        // Reduced fully into 0 to 40, so that a glare cut on the left
        // continues the uncut pattern on every row.
        SInt32 k = SInt32(s >> 27) + phase;
        // The random part is at most 31 and the phase at most 40, so one subtraction is enough.
        if (k >= kGlarePositions)
            k -= kGlarePositions;
        const SInt32 dy = std::abs(centre.v - y);
        for (SInt32 x = clipped.left; x < clipped.right; ++x) {
            // Advanced before the distance test, so that skipped pixels use up a position too and
            // the pattern stays tied to the column.
            if (++k > kGlarePositions - 1)
                k = 0;
            const SInt32 dx = std::abs(centre.h - x);
            const SInt32 distance = dy < dx ? 4 * dx + dy : 4 * dy + dx;
            if (distance >= reach)
                continue;
            // The quotient is rounded down, so a distance below reach never passes band 23. With
            // reach 100, distance 50 gives band 11 and 99 gives band 23.
            const UInt8 entry = fGlareTable[(distance * (kBandScale / reach)) >> 16][k];
            if (entry != 0)
                environment.SetPixelValue(x, y, fRampIndices[entry]);
        }
    }
}

Boolean TSunGlare::DrawGlarePicture(TScreenEnvironment& environment, QDPoint centre, SInt16 size,
                                    SInt16 pictureId)
{
    if (environment.GetBitDepthShift() == 0 || size <= 0)
        return false;
    if (!LoadPicture(kPictureResourceType, pictureId, kTextureLevelFull, &environment, kAnyResourceFile))
        return false;
    const QDRect& frame = GetPictureFrame();
    const SInt32 width = frame.right - frame.left, height = frame.bottom - frame.top;
    const UInt32 transparent = fEnvironment.ColourToPixel(RGBColor{0, 0, 0});
    QDRect bounds;
    environment.GetBounds(bounds);
    const SInt32 side = 2 * SInt32(size);
    const SInt32 top = centre.v - size, left = centre.h - size;
    // Only the loop limits are clipped. Picture rows and columns are still counted from the uncut
    // top and left, so a cut does not shift or rescale the picture.
    const SInt32 firstRow = std::max<SInt32>(top, bounds.top), endRow = std::min<SInt32>(top + side, bounds.bottom);
    const SInt32 firstColumn = std::max<SInt32>(left, bounds.left);
    const SInt32 endColumn = std::min<SInt32>(left + side, bounds.right);
    for (SInt32 v = firstRow; v < endRow; ++v) {
        const SInt32 row = frame.top + (v - top) * height / side;
        for (SInt32 h = firstColumn; h < endColumn; ++h) {
            Ptr address = nullptr;
            // Takes the nearest texel, without blending: for a picture 100 wide on a side of 200,
            // an offset of 50 reads column 25.
            const UInt32 texel = fEnvironment.GetPixelValue(frame.left + (h - left) * width / side, row, &address);
            if (address != nullptr && texel != transparent)
                environment.AddPixelValue(h, v, texel);
        }
    }
    ReleasePicture();
    return true;
}
