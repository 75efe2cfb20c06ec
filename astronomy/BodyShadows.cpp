#include "astronomy/BodyShadows.h"

#include <algorithm>
#include <cmath>

TShadowCone ShadowConeAt(double casterRadius, double casterSunDistance, double behind,
                         double receiverRadius)
{
    const double umbra = casterRadius - behind * (kShadowSunRadius - casterRadius) / casterSunDistance;
    const double penumbra =
        casterRadius + behind * (kShadowSunRadius + casterRadius + receiverRadius) / casterSunDistance;
    return {umbra, penumbra};
}

TEclipseShare SunEclipseShare(double separation, double radius, double distance, double sunDistance)
{
    const double umbra = radius - distance * (kShadowSunRadius - radius) / sunDistance;
    if (!(umbra > 0))
        return {0, false};
    if (umbra < separation) {
        const double fade = kEclipseFadeRadii * umbra;
        return {separation < fade ? 1 - separation / fade : 0, false};
    }
    return {1, true};
}

TEclipseShare BodyEclipseShare(const TVector& fromObserver, const TVector& fromSun, double radius)
{
    const double distance = fromObserver.VectorLength(), sunDistance = fromSun.VectorLength();
    if (!(distance > 0) || !(sunDistance > 0))
        return {0, false};
    // The cosine of the angle at the observer between the body and the
    // point opposite the Sun's side: -1 on the axis.
    const double x = DotProduct(fromSun, fromObserver) / (sunDistance * distance);
    if (x > 0)
        return {0, false};
    // Near the axis the angle from its cosine loses precision; from the
    // chord it does not.
    const double angle = x < -0.95 ? std::sqrt(std::fabs(2 + 2 * x)) : std::acos(-x);
    return SunEclipseShare(angle * distance, radius, distance, sunDistance);
}

Boolean FindSeenShadow(const TShadowCaster& caster, const TShadowReceiver& receiver, TSeenShadow& outShadow)
{
    if (caster.fRadius < kSmallestShadowCaster)
        return false;
    const double rc = caster.fFromSun.VectorLength();
    const double rr = receiver.fFromSun.VectorLength();
    if (!(rc > 0) || (rc > rr && !receiver.fFromCastersGround))
        return false;
    // How far the receiver's centre lies from the axis through the Sun and
    // the caster, and how far behind the caster its near side stands.
    TVector across;
    across.SetToCrossProduct(receiver.fFromSun, caster.fFromSun);
    const double p = across.VectorLength() / rc;
    TVector between(receiver.fFromSun.x - caster.fFromSun.x, receiver.fFromSun.y - caster.fFromSun.y,
                    receiver.fFromSun.z - caster.fFromSun.z);
    const double a = between.VectorLength();
    const double r = receiver.fRadius;
    const double behind = r <= p ? a : std::sqrt(std::fabs(a * a - p * p)) - std::sqrt(r * r - p * p);
    const TShadowCone cone = ShadowConeAt(caster.fRadius, rc, behind, r);
    const double umbra = std::max(cone.fUmbra, 0.0);
    const double reach = (receiver.fShowsPenumbra ? cone.fPenumbra : umbra) + r;
    if (reach < p && !(receiver.fShowsPenumbra && receiver.fOutlined))
        return false;
    // The axis's point at the receiver, and the observer's place, from the Sun.
    const double scale = (rc + behind) / rc;
    const TVector onAxis(caster.fFromSun.x * scale, caster.fFromSun.y * scale, caster.fFromSun.z * scale);
    TVector sight(onAxis.x - receiver.fFromSun.x + receiver.fFromObserver.x,
                  onAxis.y - receiver.fFromSun.y + receiver.fFromObserver.y,
                  onAxis.z - receiver.fFromSun.z + receiver.fFromObserver.z);
    const double distance = sight.VectorLength();
    if (!(distance > 0) || DotProduct(sight, onAxis) < 0)
        return false;
    sight.NormalizeVector();
    outShadow = TSeenShadow{sight, distance, umbra, cone.fPenumbra};
    return true;
}
