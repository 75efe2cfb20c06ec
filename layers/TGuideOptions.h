// The option records of the four coordinate guides. They share one class
// and differ in what their kind says: identity, command, panel, texts and
// default colours.
//
// Stored after the common part, big-endian, at stream version v: six
// Booleans (grid, equator, meridian, poles, numbers, plane), the
// resolution byte, then the grid and highlight colours (three UInt16
// each). Lists of version 2 and before carry the highlight colour a second
// time; it is read past and written again for them.
#pragma once

#include "layers/TOption.h"

// How closely the grid lines lie: coarse, medium, fine, extra fine.
enum GridResolution : UInt8 {
    gridResolution_Coarse = 0,
    gridResolution_Medium = 1,
    gridResolution_Fine = 2,
    gridResolution_ExtraFine = 3,
};

// Streams of this version and before repeat the highlight colour.
constexpr SInt32 kGuideRepeatedColourVersion = 2;
// The guide part of a record: six flags, the resolution, two colours.
constexpr SInt32 kGuidePartSize = 19;
constexpr SInt32 kOldGuidePartSize = 25;

constexpr SInt32 cmd_LocalGuides = 6001;
constexpr SInt32 cmd_EquatorialGuides = 6002;
constexpr SInt32 cmd_EclipticGuides = 6003;
constexpr SInt32 cmd_GalacticGuides = 6004;

// What one guide shows when it is first set up.
struct TGuideDefaults {
    Boolean grid, equator, poles;
    UInt8 resolution;
    Boolean numbers, plane, meridian;
    RGBColor gridColour, highlightColour;
};

// What sets one guide apart from the others.
struct TGuideKind {
    SInt32 fSerial;   // also its order
    OSType fOptionsID;
    SInt16 fNameItem;   // of the kinds' name list
    UInt8 fFrameKind;   // of the situation's localizer
    SInt32 fCommand;
    SInt16 fPanelID;
    // Items of the grid labels' list: the south pole's, then the north's.
    SInt16 fSouthLabelItem, fNorthLabelItem;
    // Tool-tip items of the panel's pole and equator boxes.
    SInt16 fPoleTipItem, fEquatorTipItem;
    // The resolution a layer's own record starts with before it takes the
    // handler's.
    UInt8 fLayerResolution;
    // The sky guides count meridians in hours from zero eastwards; the
    // local one counts azimuth the other way.
    Boolean fHoursFromZero;
    Boolean fHideWhileMoving;
    TGuideDefaults fDefaults;
};

extern const TGuideKind kLocalGuide;
extern const TGuideKind kEquatorialGuide;
extern const TGuideKind kGalacticGuide;
extern const TGuideKind kEclipticGuide;

class TGuideOptions : public TOption {
public:
    explicit TGuideOptions(const TGuideKind& kind);
    // Reads the stored form behind the class ID at gDocumentVersion.
    TGuideOptions(const TGuideKind& kind, LStream* stream);

    void WriteOptions(LStream* stream, SInt32 version) const override;
    void GetOptionCommandStatus(TLayerSituation* situation, SInt32 command, Boolean& outEnabled,
                                Boolean& outUsesMark, UInt16& outMark, StringPtr name) override;
    Boolean HandleOptionCommand(TLayerSituation* situation, SInt32 command) override;
    LPane* MakeOptionsPanel(LView* container) override;
    void CopyOptions(const TOption& other) override;
    void SetDefaults() override;
    void SetInfoDefaults() override;

    // Grid, equator, meridian, poles or plane: without any, showing the
    // guide would draw nothing.
    Boolean IsAnythingShown() const;
    const TGuideKind& GetKind() const { return fKind; }

    // The colours a pass draws in: black grid lines on a page printed
    // without colour, the twins on paper and in chart view.
    RGBColor DrawnGridColour(Boolean printing, Boolean inColour, Boolean chart) const;
    RGBColor DrawnHighlightColour(Boolean printing, Boolean chart) const;
    // Stores the colour shown (the twin when inverted) and makes the other
    // its lightness-inverted copy.
    void SetGridColour(const RGBColor& colour, Boolean inverted);
    void SetHighlightColour(const RGBColor& colour, Boolean inverted);

    Boolean fShowGrid = true;
    Boolean fShowEquator = false;
    Boolean fShowPoles = false;
    UInt8 fGridResolution = gridResolution_Medium;
    Boolean fShowNumbers = false;
    Boolean fShowPlane = false;
    Boolean fShowMeridian = false;
    RGBColor fGridColour{};
    RGBColor fHighlightColour{};
    RGBColor fGridColourInverted{};
    RGBColor fHighlightColourInverted{};
    SInt16 fPoleTipItem;
    SInt16 fEquatorTipItem;
    SInt16 fPanelID;

private:
    void ApplyDefaults(const TGuideDefaults& defaults);
    void DeriveGuideColours();

    const TGuideKind& fKind;
};

class TLocalGuideOptions : public TGuideOptions {
public:
    TLocalGuideOptions() : TGuideOptions(kLocalGuide) {}
    explicit TLocalGuideOptions(LStream* stream) : TGuideOptions(kLocalGuide, stream) {}
};

class TEquatorialGuideOptions : public TGuideOptions {
public:
    TEquatorialGuideOptions() : TGuideOptions(kEquatorialGuide) {}
    explicit TEquatorialGuideOptions(LStream* stream) : TGuideOptions(kEquatorialGuide, stream) {}
};

class TGalacticGuideOptions : public TGuideOptions {
public:
    TGalacticGuideOptions() : TGuideOptions(kGalacticGuide) {}
    explicit TGalacticGuideOptions(LStream* stream) : TGuideOptions(kGalacticGuide, stream) {}
};

class TEclipticGuideOptions : public TGuideOptions {
public:
    TEclipticGuideOptions() : TGuideOptions(kEclipticGuide) {}
    explicit TEclipticGuideOptions(LStream* stream) : TGuideOptions(kEclipticGuide, stream) {}
};

// The creators of the four records from a stream.
template <class Record>
void* CreateGuideOptionsStream(LStream* stream)
{
    return new Record(stream);
}
