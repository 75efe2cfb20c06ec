// The shadow cones of solar-system bodies: how wide a body's umbra and
// penumbra are where they meet another body, and how much of the Sun a
// body hides from an observer.
#pragma once

#include "toolbox/ToolboxTypes.h"

// The Sun's radius (AU) as the shadow cones take it.
constexpr double kShadowSunRadius = 0.0046524;
// How many umbra radii from the axis the partial eclipse fades out.
constexpr double kEclipseFadeRadii = 5.0;

struct TShadowCone {
    double fUmbra;      // AU, below zero once the umbra has ended
    double fPenumbra;   // AU
};

// The cone of a caster of radius casterRadius, casterSunDistance from the
// Sun, at the distance behind it along the shadow axis; the penumbra
// reaches out to cover a receiver of receiverRadius.
TShadowCone ShadowConeAt(double casterRadius, double casterSunDistance, double behind,
                         double receiverRadius);

struct TEclipseShare {
    double fFraction;   // 0 to 1 of the sunlight removed
    Boolean fInUmbra;
};

// An observer at separation (AU, measured across the line of sight at the
// body's distance) from the axis through the Sun and a body of radius
// radius at distance from the observer and sunDistance from the Sun. The
// share fades linearly from the axis out to five umbra radii; where the
// umbra no longer reaches the observer nothing counts as eclipsed.
TEclipseShare SunEclipseShare(double separation, double radius, double distance, double sunDistance);
