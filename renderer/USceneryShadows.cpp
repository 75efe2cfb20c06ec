/*
 * Turns the Sun's direction and the observer's height into pixel offsets for one item: a vector
 * along the shadow and a half-width across it.
 */
#include "renderer/USceneryShadows.h"

#include "astronomy/UFixedScalars.h"
#include "core/UFixedMath.h"

#include <algorithm>
#include <cmath>

namespace {

// 0.17 radian, the item size's reference.
constexpr SInt32 kReferenceAngle = 0x15C28F5B;
// Shadows lengthen with the height, reaching full length about 400 m up.
constexpr double kShadowHeightOffset = 6.6e-11;
constexpr double kShadowHeightScale = 2495978707.060077;
constexpr double kFixedToReal = 4.656612875245797e-10;
constexpr SInt32 kPlusHalf = 0x3FFFFFFF;
constexpr SInt32 kMinusHalf = SInt32(0xC0000001);
constexpr double kPi = 3.14159265358979323846;

} // namespace

TShadowOffsets ComputeShadowOffsets(const TFixedVector& sunToBody, double centreLongitude, double elevation,
                                    SInt32 intScale)
{
    // The vector runs from the Sun, so a Sun above the horizon gives a negative z. The floor also
    // covers a Sun below it and keeps the divisor positive: reach is at most about 16.7 times
    // length.
    const SInt32 sunSine = std::max(-sunToBody.z, kLeastShadowSunSine);
    const double angle = TbFixedToDouble(ArcTangentFixed16(sunToBody.x, sunToBody.y)) + kPi - centreLongitude;
    const double heightShare = std::min((elevation + kShadowHeightOffset) * kShadowHeightScale, 1.0);
    const SInt32 pix = FixedMultiply(kReferenceAngle, intScale);
    const double length = pix * heightShare;
    const double reach = length / (sunSine * kFixedToReal);
    SInt32 sine = 0, cosine = 0;
    FixedSineCosine(angle, sine, cosine);
    const SInt32 ri = SInt32(reach), li = SInt32(length);
    TShadowOffsets offsets{};
    offsets.fLength.h = SInt16(FixedMultiply(sine, ri));
    offsets.fLength.v = SInt16(FixedMultiply(cosine, ri));
    // The length's direction (sine, cosine) turned a quarter and halved. Neither part uses ri, so
    // a low Sun lengthens the shadow without widening it.
    offsets.fWidth.h = SInt16(FixedMultiply(FixedMultiply(cosine, kPlusHalf), pix));
    offsets.fWidth.v = SInt16(FixedMultiply(FixedMultiply(sine, kMinusHalf), li));
    return offsets;
}
