// The constellation layer's option record 'CoOp': the common part (shown,
// names shown, the name colour and font), then what is drawn of each
// constellation (boundaries, stick figures from one of two line sets,
// pictures), whether only the zodiac is drawn, and the colours of lines and
// boundaries with their lightness-inverted twins for paper and charts.
//
// Stored after the common part, big-endian, at stream version v: for
// v <= 7 the names flag; the six Booleans Latin names, common names,
// boundaries, lines, first line set, zodiac only; the line and boundary
// colours (UInt16 red, green, blue each); from v = 6 on the Boolean
// pictures, Int32 quality and Int32 brightness (16.16), before that the
// name colour in their place.
#pragma once

#include "layers/TOption.h"

constexpr OSType kConstellationOptionsID = FourCharCode("CoOp");
constexpr SInt32 cmd_ShowConstellations = 6005;
constexpr SInt32 cmd_WriteFigureFile = 9007;
// The first stream version that stores the picture settings.
constexpr SInt32 kConstellationPicturesVersion = 6;

class TConstellationOptions : public TOption {
public:
    TConstellationOptions();
    // Reads the stored form behind the class ID at gDocumentVersion.
    explicit TConstellationOptions(LStream* stream);

    void WriteOptions(LStream* stream, SInt32 version) const override;
    void GetOptionCommandStatus(TLayerSituation* situation, SInt32 command, Boolean& outEnabled,
                                Boolean& outUsesMark, UInt16& outMark, StringPtr name) override;
    Boolean HandleOptionCommand(TLayerSituation* situation, SInt32 command) override;
    LPane* MakeOptionsPanel(LView* container) override;
    void CopyOptions(const TOption& other) override;
    void SetDefaults() override;
    void SetInfoDefaults() override;

    // Both line colours, or both boundary colours, from the one given.
    void SetLineColour(const RGBColor& colour);
    void SetBoundaryColour(const RGBColor& colour);

    Boolean fLatinNames = true;
    Boolean fCommonNames = false;
    Boolean fShowBoundaries = false;
    Boolean fShowLines = true;
    Boolean fFirstLineSet = true;
    Boolean fZodiacOnly = false;
    Boolean fShowPictures = false;
    SInt32 fPictureBrightness = 0x8000;   // 16.16
    SInt32 fPictureQuality = 3;           // 1 to 3
    RGBColor fLineColour{};
    RGBColor fBoundaryColour{};
    RGBColor fLineColourInverted{};
    RGBColor fBoundaryColourInverted{};

private:
    void SetSharedDefaults();
};

void* CreateConstellationOptionsStream(LStream* stream);
