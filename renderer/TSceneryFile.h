// A scenery file: a small resource file that dresses the ground of a planet
// location with a scenery id, the ground colours by day and in the dark, and
// five pictures of scenery items. Its resources stay open while it exists.
#pragma once

#include "core/LFile.h"
#include "renderer/TPictTexture.h"

constexpr ResType kSceneryResourceType = FourCharCode("SCEN");
constexpr SInt16 kSceneryResourceID = 128;
// A file without a scenery record has this id.
constexpr SInt32 kPlainSceneryID = 1;
constexpr int kSceneryItemKinds = 5;
constexpr SInt16 kFirstSceneryPictureID = 14201;

class TSceneryFile : public LFile {
public:
    // Opens the file's resources read-only and reads its scenery record. A
    // file whose resources cannot be opened, or whose record is cut short,
    // throws and leaves the current resource file as it was.
    explicit TSceneryFile(const FileSpec& spec);
    ~TSceneryFile() override;

    SInt32 GetSceneryID() const { return fSceneryID; }
    // Only a file with a scenery record gives ground colours; the horizon
    // uses its own colours for the others.
    Boolean HasGroundColoursForTesting() const { return fHasGroundColours; }
    const RGBColor& GetDayGroundColourForTesting() const { return fDayGroundColour; }
    const RGBColor& GetDarkGroundColourForTesting() const { return fDarkGroundColour; }

private:
    void ReadSceneryRecord();

    SInt32 fSceneryID = kPlainSceneryID;
    RGBColor fDayGroundColour{};
    RGBColor fDarkGroundColour{};
    Boolean fHasGroundColours = false;
    TPictTexture fTextures[kSceneryItemKinds];
};
