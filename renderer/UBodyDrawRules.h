// The decisions by which a solar-system body is drawn: point or disc, how
// many points outline it, when its terminator is softened, which arcs of
// its rings go behind and in front of it, when the Sun gets a glare and how
// a comet's head and tail share the work. Pixel sizes are whole pixels.
#pragma once

#include "toolbox/ToolboxTypes.h"

// Up to this diameter a body is a star-like point; from one more, a disc.
constexpr SInt32 kLargestPointDiameter = 12;
// A negative diameter (a body wider than the int32 range) is a disc too.
Boolean IsDrawnAsDisc(SInt32 pixelDiameter);

// Limb and phase polygons: one point per 8 pixels of diameter, within these.
constexpr SInt32 kFewestLimbPoints = 32;
constexpr SInt32 kMostLimbPoints = 72;
SInt32 LimbPolygonPointCount(SInt32 pixelDiameter);

// The terminator is softened only on discs large enough for it to show and
// small enough for the dither to stay cheap, along a terminator of enough
// points, and not at the thinnest crescents or fullest phases.
constexpr SInt32 kLeastDitherDiameter = 70;
constexpr SInt32 kLargestDitherDiameter = 1650;
constexpr SInt32 kFewestDitherPoints = 24;
constexpr double kLargestDitherCosPhase = 0.98;
Boolean IsDitherDiameter(SInt32 pixelDiameter);
Boolean IsDitherTerminator(SInt32 pointCount, double cosPhase);

// Rings, in disc units (the planet's radius is 0.1): the innermost edge of
// the innermost ring, the outermost of the outermost, and the share of the
// distance from the centre below which an observer near the ring plane
// still sees the rings as a band rather than from above.
constexpr double kInnermostRingRadius = 0.1233;
constexpr double kOutermostRingRadius = 0.2265;
constexpr double kRingNearLimit = 0.2;
constexpr double kRingPlaneShare = 0.857;

// One arc of the rings: steps of fStepDegrees from fStartDegrees down to
// fStartDegrees - fSteps * fStepDegrees, measured about the point of the
// ring farthest from the observer (behind) or nearest to it (in front).
struct TRingArc {
    SInt32 fSteps;
    double fStartDegrees;
    double fStepDegrees;
    // Behind: the whole ring went before the planet; nothing is in front.
    Boolean fComplete;
};

// nearMode: the observer is within the perspective distance of the planet;
// centreLength: the distance of the planet's centre in disc units;
// height: the observer's height above the ring plane in the same units.
// In front of an observer inside the innermost ring nothing is left:
// fSteps is 0.
TRingArc ChooseRingArc(Boolean front, Boolean nearMode, double centreLength, double height);

// The Sun's glare settings.
enum : SInt16 {
    kGlareNever = 1,
    kGlareWhenSmall = 2,
    kGlareWhenSmallInDaylight = 3,
};
// The glare shows while the Sun is smaller than this pixel radius.
constexpr SInt32 kLargestGlareRadius = 90;
// The daylight limit of a dark sky.
constexpr SInt16 kDarkSkyLimit = 0x7FFF;
Boolean WantsSunGlare(SInt16 glareMode, SInt32 pixelRadius, SInt16 daylightLimit);
// The glare square's half size: 25 Sun diameters, within 50 to 280 pixels.
SInt32 SunGlareSize(double apparentDiameter, double pixelsPerRadian);

// Comets: a tail as long as this (octagonal distance over its bounding
// box) or longer is not drawn; a short tail leaves a small head drawn as
// a point, a longer one stands for the head.
constexpr SInt32 kLongestTail = 1500;
constexpr SInt32 kShortestHeadlessTail = 20;
Boolean IsTailDrawable(SInt32 tailSize);
enum class TCometHead { kPoint, kTailOnly, kDisc };
TCometHead ChooseCometHead(SInt32 pixelDiameter, SInt32 tailSize);

// Artificial satellites: up to this diameter a dot, above it the satellite
// picture at a level of detail that grows with the size on screen.
constexpr SInt32 kLargestSatelliteDot = 4;
UInt8 SatelliteTextureLevel(SInt32 pixelDiameter);
