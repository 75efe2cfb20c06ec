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

// The horizon's menu and toggle command.
constexpr SInt32 cmd_ShowHorizon = 5001;
// The question whether to turn the view local before the horizon shows.
constexpr SInt16 kSwitchToLocalLayout = 3090;
constexpr SInt32 kSwitchToLocalButton = 900;

class THorizonOptions : public TOption {
public:
    // Shown, a filled ground with compass points, trees and their shadows.
    THorizonOptions();
    // The common stored form, then style, trees, compass and shadows, in
    // every version.
    explicit THorizonOptions(LStream* stream);

    void WriteOptions(LStream* stream, SInt32 version) const override;
    // The horizon only applies to a location on a planet, with the planets
    // shown; its mark tells that it shows in the local orientation.
    void GetOptionCommandStatus(TLayerSituation* situation, SInt32 command, Boolean& outEnabled,
                                Boolean& outUsesMark, UInt16& outMark, StringPtr name) override;
    // In any other orientation the user is asked to turn the view local
    // first; the turn and the horizon shown are then one undo step.
    Boolean HandleOptionCommand(TLayerSituation* situation, SInt32 command) override;
    // Its page of the Options dialog, layout 1106.
    LPane* MakeOptionsPanel(LView* container) override;
    void CopyOptions(const TOption& other) override;
    void SetDefaults() override;
    // The small views of the information windows draw a bare line.
    void SetInfoDefaults() override;

    UInt8 fHorizonStyle = kHorizonFilled;
    Boolean fShowCompass = true;
    Boolean fShowTrees = true;
    Boolean fTreeShadows = true;
};

// A record read from an options file, a document or an undo snapshot.
void* CreateHorizonOptionsStream(LStream* stream);

// Asks whether to turn the view to the local orientation: true for OK. The
// application installs the dialog; without it the answer is no.
using THorizonQuestion = Boolean (*)();
extern THorizonQuestion gAskSwitchToLocal;
