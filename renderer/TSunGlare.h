// The Sun's glare: one texture for the whole program, painted around the
// Sun when it is small on screen. On 8-bit targets the glare comes from a
// table of rays in a ramp of colours made from the horizon colour, on deeper
// ones from a glare picture.
//
// Glare table: row = distance band from the centre (0 inner to 23 outer),
// column = angular position; each entry 0 (no glare) or a ramp step 1 to 8.
// The ramp runs from white (step 0) toward the horizon colour (step 10).
#pragma once

#include "renderer/TPictTexture.h"
#include "toolbox/TbGeometry.h"

class TScreenEnvironment;

class TSunGlare : public TPictTexture {
public:
    static constexpr int kRampSteps = 11;
    static constexpr int kGlareBands = 24;
    static constexpr int kGlarePositions = 41;
    // The glare picture for deep targets, in the data files.
    static constexpr SInt16 kGlarePictureID = 6389;

    TSunGlare();
    ~TSunGlare() override;

    // One component of ramp step of steps: from hi fading toward lo, the
    // faster the darker the sky (k, 0 to 1, is its lightness).
    static SInt32 GlareRampValue(SInt32 lo, SInt32 hi, SInt32 step, SInt32 steps, double k);
    // The ramp for the colour, rebuilt only when it differs from the last;
    // the palette indices are looked up again every time, as the palette
    // may have changed.
    void BuildGlareRamp(const RGBColor& colour);
    // Rays of the table in the ramp's palette indices, into an 8-bit target
    // with direct access held, within the square of half size size about
    // the centre cut to bounds. The pattern does not depend on the cut.
    void DrawGlare8(TScreenEnvironment& environment, QDPoint centre, SInt16 size, const RGBColor& colour,
                    const QDRect& bounds);
    // The glare picture stretched over the square of half size size about
    // the centre and added, channel by channel with saturation, onto a 16-
    // or 32-bit target with direct access held; its black stays
    // transparent. False, with nothing drawn, when the picture is missing.
    Boolean DrawGlarePicture(TScreenEnvironment& environment, QDPoint centre, SInt16 size, SInt16 pictureId);

    const RGBColor& GetCachedColourForTesting() const { return fCachedColour; }
    const RGBColor& GetRampColourForTesting(int step) const { return fRamp[step]; }
    UInt8 GetTableEntryForTesting(int band, int position) const { return fGlareTable[band][position]; }

private:
    void BuildGlareTable();

    // No horizon colour is this one, so the first use builds the ramp.
    RGBColor fCachedColour{0x1123, 0xA892, 0x9821};
    RGBColor fRamp[kRampSteps] = {};
    UInt8 fRampIndices[kRampSteps] = {};
    UInt8 fGlareTable[kGlareBands][kGlarePositions] = {};
};

// Made by the main routine at start-up and deleted at its end.
extern TSunGlare* gSunGlare;
