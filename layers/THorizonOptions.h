// The option record of the horizon of the body the observer stands on: how
// the ground is drawn and what stands on it. Held by the solar-system
// layer beside its planet and comet options.
#pragma once

#include "layers/TOption.h"

constexpr OSType kHorizonOptionsID = FourCharCode("HoOp");

// How the ground below the horizon is drawn. Only the filled ground hides
// what lies below the horizon.
enum : UInt8 {
    kHorizonLine = 0,
    kHorizonFilled = 1,
    kHorizonSeeThrough = 2,
};

class THorizonOptions : public TOption {
public:
    // Shown, a filled ground with compass points, trees and their shadows.
    THorizonOptions();

    void CopyOptions(const TOption& other) override;
    void SetDefaults() override;
    // The small views of the information windows draw a bare line.
    void SetInfoDefaults() override;

    UInt8 fHorizonStyle = kHorizonFilled;
    Boolean fShowCompass = true;
    Boolean fShowTrees = true;
    Boolean fTreeShadows = true;
};

// A record read from an options file, a document or an undo snapshot. Its
// stored form is the common part of every record: the ground's style, the
// compass and the trees keep their defaults, having no page to change them.
void* CreateHorizonOptionsStream(LStream* stream);
