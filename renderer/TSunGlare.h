// The Sun's glare: one texture for the whole program, painted around the
// Sun when it is small on screen. On 8-bit targets the glare comes from a
// table of rays in a ramp of colours made from the horizon colour, on deeper
// ones from a glare picture.
//
// For now the glare keeps its starting state only; it paints nothing yet.
#pragma once

#include "renderer/TPictTexture.h"

class TSunGlare : public TPictTexture {
public:
    static constexpr int kRampSteps = 11;
    static constexpr int kGlareBands = 24;
    static constexpr int kGlarePositions = 41;
    // The glare picture for deep targets, in the data files.
    static constexpr SInt16 kGlarePictureID = 6389;

    TSunGlare();
    ~TSunGlare() override;

    const RGBColor& GetCachedColourForTesting() const { return fCachedColour; }

private:
    // No horizon colour is this one, so the first use builds the ramp.
    RGBColor fCachedColour{0x1123, 0xA892, 0x9821};
    RGBColor fRamp[kRampSteps] = {};
    UInt8 fRampIndices[kRampSteps] = {};
    UInt8 fGlareTable[kGlareBands][kGlarePositions] = {};
};

// Made by the main routine at start-up and deleted at its end.
extern TSunGlare* gSunGlare;
