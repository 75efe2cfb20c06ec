// The deep-sky layer's option record 'MeOp': labels (numbers, common
// names), type icons, pictures with their quality and brightness, outlines
// and their filling, and their colours. It also answers the deep-sky
// commands: the Display-menu toggle, saving the edited objects and the
// picture-editing switch.
//
// Stored after the common part, big-endian, at stream version v: for v <= 7
// the label flag; the Booleans numbers, names and icons; three zero words
// (once a colour, now unused); the Boolean pictures, the quality (int32) and
// the brightness (int32, 16.16); from 5 on the Boolean outlines; from 6 on
// the Boolean filling and the fill and outline colours (three UInt16 each).
#pragma once

#include "layers/TOption.h"

constexpr OSType kMessierOptionsID = FourCharCode("MeOp");
constexpr SInt32 cmd_ShowDeepSky = 5205;
constexpr SInt32 cmd_SaveDeepSkyFile = 9005;
constexpr SInt32 cmd_PictureEditMode = 9006;

constexpr SInt32 kMessierOutlineVersion = 5;
constexpr SInt32 kMessierFillVersion = 6;

// The picture-editing mode: keys in a sky view fit the selected object's
// outline. Off at start-up, never stored.
extern Boolean gPictureEditMode;

class TMessierOptions : public TOption {
public:
    TMessierOptions();
    // Reads the stored form behind the class ID at gDocumentVersion.
    explicit TMessierOptions(LStream* stream);

    void WriteOptions(LStream* stream, SInt32 version) const override;
    void GetOptionCommandStatus(TLayerSituation* situation, SInt32 command, Boolean& outEnabled,
                                Boolean& outUsesMark, UInt16& outMark, StringPtr name) override;
    Boolean HandleOptionCommand(TLayerSituation* situation, SInt32 command) override;
    LPane* MakeOptionsPanel(LView* container) override;
    void CopyOptions(const TOption& other) override;
    void SetDefaults() override;
    void SetInfoDefaults() override;

    // The outline and fill colours for the sky view's colours: their
    // lightness-inverted twins while printing or in chart view.
    const RGBColor& OutlineColour(Boolean inverted) const;
    const RGBColor& FillColour(Boolean inverted) const;
    // Stores the colour shown (the twin when inverted) and makes the other
    // its lightness-inverted copy.
    void SetOutlineColour(const RGBColor& colour, Boolean inverted);
    void SetFillColour(const RGBColor& colour, Boolean inverted);

    Boolean fShowNumbers = true;
    Boolean fShowNames = true;
    Boolean fShowIcons = false;
    Boolean fShowPictures = true;
    SInt32 fPictureQuality = 3;
    SInt32 fPictureBrightness = 0xE666;
    Boolean fShowOutlines = true;
    Boolean fFillShapes = true;
    RGBColor fOutlineColour{0x2222, 0x2222, 0x2222};
    RGBColor fFillColour{0x1111, 0, 0};
    RGBColor fOutlineColourInverted{};
    RGBColor fFillColourInverted{};

private:
    // The colour and the settings of this record's own.
    void SetOwnDefaults();
    void DeriveShapeColours();
};

void* CreateMessierOptionsStream(LStream* stream);
