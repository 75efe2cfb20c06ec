#include "astronomy/BodyShadows.h"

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
