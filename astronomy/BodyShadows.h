// The shadow cones of solar-system bodies: how wide a body's umbra and
// penumbra are where they meet another body, and how much of the Sun a
// body hides from an observer.
#pragma once

#include "astronomy/Vectors.h"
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
// The same for a body seen from the observer and from the Sun (AU): the
// separation is the observer's distance from the axis, nothing when the
// body is not on the Sun's side.
TEclipseShare BodyEclipseShare(const TVector& fromObserver, const TVector& fromSun, double radius);

// The shadow a caster throws on a receiver, as the observer sees it.
// Vectors in AU: the Sun to the caster, the Sun to the receiver, the
// observer to the receiver.
struct TShadowCaster {
    double fRadius;
    TVector fFromSun;
};
struct TShadowReceiver {
    double fRadius;
    TVector fFromSun;
    TVector fFromObserver;
    // The penumbra is drawn (the Earth and the Moon); then it alone decides
    // whether the shadow reaches the receiver.
    Boolean fShowsPenumbra;
    // Traced for the outline that shows where the shadow lies: with the
    // penumbra drawn it is outlined even where it passes beside the
    // receiver.
    Boolean fOutlined = false;
    // The Earth's shadow outlined at the Moon for an observer on the
    // Earth's ground: shown even while the Moon is nearer the Sun, so the
    // user sees where the shadow points.
    Boolean fFromCastersGround = false;
};
struct TSeenShadow {
    // Unit vector from the observer to the shadow's centre on the receiver.
    TVector fDirection;
    double fDistance;   // observer to that centre, AU
    double fUmbra;      // AU, 0 once the umbra has ended
    double fPenumbra;   // AU
};
// Moons smaller than this (500 km) cast no shadow worth drawing.
constexpr double kSmallestShadowCaster = 3.3422935620278952e-06;
// False when no shadow falls on the receiver's side facing the observer: a
// small caster, a caster farther from the Sun than the receiver (unless
// seen from the caster's ground), a receiver beside the cone (unless its
// penumbra is outlined), or a shadow seen from its dark side.
Boolean FindSeenShadow(const TShadowCaster& caster, const TShadowReceiver& receiver, TSeenShadow& outShadow);
