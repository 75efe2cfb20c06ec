// The star layer's option record 'StOp': the common part, then how the
// stars are drawn (smooth or plain dots, coloured or white, how much larger
// than the automatic limit dot sizes are reckoned) and how the brightest
// are named (by catalogue designation, or by the parts the user picks, with
// or without the magnitude; at most so many names a view).
//
// Stored after the common part, big-endian, at stream version v: for
// v <= 7 the label flag; from 3 on the Booleans standard labels and
// magnitudes, the name count (int16), the Boolean star colours and the dot
// offset (int16); from 4 on the star real (double); from 6 on the Booleans
// proper names, Bayer letters, Flamsteed numbers and constellation; always
// last the anti-aliasing Boolean.
#pragma once

#include "layers/TOption.h"

constexpr OSType kStarOptionsID = FourCharCode("StOp");
constexpr SInt32 cmd_ShowStars = 5201;

// Versions of the stored form at which fields came.
constexpr SInt32 kStarLabelPartsVersion = 3;
constexpr SInt32 kStarRealVersion = 4;
constexpr SInt32 kStarCustomPartsVersion = 6;

class TStarOptions : public TOption {
public:
    TStarOptions();
    // Reads the stored form behind the class ID at gDocumentVersion.
    explicit TStarOptions(LStream* stream);

    void WriteOptions(LStream* stream, SInt32 version) const override;
    void GetOptionCommandStatus(TLayerSituation* situation, SInt32 command, Boolean& outEnabled,
                                Boolean& outUsesMark, UInt16& outMark, StringPtr name) override;
    Boolean HandleOptionCommand(TLayerSituation* situation, SInt32 command) override;
    LPane* MakeOptionsPanel(LView* container) override;
    void CopyOptions(const TOption& other) override;
    void SetDefaults() override;

    Boolean fStandardLabels = true;
    Boolean fMagnitudes = false;
    SInt16 fNameCount = 10;
    Boolean fAntiAliasing = true;
    Boolean fStarColours = true;
    SInt16 fDotOffset = 150;
    double fStarReal = 0.0;
    Boolean fProperNames = false;
    Boolean fBayerLetters = true;
    Boolean fFlamsteedNumbers = false;
    Boolean fConstellation = true;

private:
    // The settings below the common part, as one copyable group.
    struct Settings {
        Boolean standardLabels, magnitudes;
        SInt16 nameCount;
        Boolean antiAliasing, starColours;
        SInt16 dotOffset;
        double starReal;
        Boolean properNames, bayerLetters, flamsteedNumbers, constellation;
    };
    Settings GetSettings() const;
    void SetSettings(const Settings& settings);
};

void* CreateStarOptionsStream(LStream* stream);
