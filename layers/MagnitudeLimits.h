// How faint the stars and deep-sky objects drawn are allowed to be, relative
// to the automatic limit of the field of view: offsets, and caps that no
// limit may pass. Magnitudes in hundredths (600 is magnitude 6.00).
#pragma once

#include "toolbox/ToolboxTypes.h"

class LStream;
class TSkyCanvas;

// The stored form holds the caps from this version on.
constexpr SInt32 kMagnitudeCapsVersion = 6;

struct MagnitudeLimits {
    Boolean fAutomaticOnly = true;
    SInt32 fStarOffset = 0;
    SInt32 fDeepSkyOffset = 0;
    Boolean fCapsOn = false;
    SInt32 fStarCap = 600;
    SInt32 fDeepSkyCap = 1200;
};

void InitMagnitudeLimits(MagnitudeLimits& limits);
void ReadMagnitudeLimits(MagnitudeLimits& limits, LStream* stream, SInt32 version);
void WriteMagnitudeLimits(const MagnitudeLimits& limits, LStream* stream, SInt32 version);
void CopyMagnitudeLimits(MagnitudeLimits& to, const MagnitudeLimits& from);

// The star limit for the sky view: the view's automatic limit moved by the
// offset unless only the automatic one is used, and held below the cap
// while the caps are on. outAutomatic is the automatic limit; outLimit the
// drawing limit, which a negative offset lowers too.
SInt16 GetStarLimits(const MagnitudeLimits& limits, TSkyCanvas* scene, SInt16& outAutomatic,
                     SInt16& outLimit);
// The same for deep-sky objects.
SInt16 GetDeepSkyLimits(const MagnitudeLimits& limits, TSkyCanvas* scene, SInt16& outAutomatic,
                        SInt16& outLimit);
