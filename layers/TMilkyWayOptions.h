// The Milky Way's option records: 'MWOp' for the layer of the Milky Way
// file, 'SWOp' for the second one. Beside the common part they keep the
// fill colour (with its chart twin, always the lightness-inverted colour
// unless edited itself) and whether the layer hides in narrow views.
//
// Stored after the common part, big-endian: the colour as three UInt16;
// from document version 3 the hide flag as a Boolean (older records read
// as hide on). The chart colour is derived on reading. An 'SWOp' record
// stores only its class ID: option files keep nothing else of it.
#pragma once

#include "layers/TOption.h"

constexpr OSType kMilkyWayOptionsID = FourCharCode("MWOp");
constexpr OSType kSecondMilkyWayOptionsID = FourCharCode("SWOp");
constexpr SInt32 cmd_ShowMilkyWay = 5203;
// From this document version on, the hide flag is stored.
constexpr SInt32 kMilkyWayHideVersion = 3;
// The layer is shown only in views wider than this (radians, 25 degrees)
// while the hide flag is set.
constexpr double kMilkyWayNarrowField = 0.4363323129985824;

class TMilkyWayOptions : public TOption {
public:
    TMilkyWayOptions();
    // Reads the stored form behind the class ID at gDocumentVersion.
    explicit TMilkyWayOptions(LStream* stream);

    void WriteOptions(LStream* stream, SInt32 version) const override;
    void GetOptionCommandStatus(TLayerSituation* situation, SInt32 command, Boolean& outEnabled,
                                Boolean& outUsesMark, UInt16& outMark, StringPtr name) override;
    Boolean HandleOptionCommand(TLayerSituation* situation, SInt32 command) override;
    LPane* MakeOptionsPanel(LView* container) override;
    void CopyOptions(const TOption& other) override;
    void SetDefaults() override;

    // Stores the colour shown (the chart colour in chart mode) and makes
    // the other its lightness-inverted copy.
    void SetFillColour(const RGBColor& colour, Boolean chart);

    Boolean fHideWhenNarrow = true;
};

class TSecondMilkyWayOptions : public TMilkyWayOptions {
public:
    TSecondMilkyWayOptions();

    void WriteOptions(LStream* stream, SInt32 version) const override;
    void SetDefaults() override;
};

void* CreateMilkyWayOptionsStream(LStream* stream);
