// A scenery file: a small resource file that dresses the ground of a planet
// location with a scenery id, the ground colours by day and in the dark, and
// five pictures of scenery items. Its resources stay open while it exists.
#pragma once

#include "core/LFile.h"
#include "renderer/TPictTexture.h"

class TScreenEnvironment;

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
    Boolean HasGroundColours() const { return fHasGroundColours; }
    const RGBColor& GetDayGroundColour() const { return fDayGroundColour; }
    const RGBColor& GetDarkGroundColour() const { return fDarkGroundColour; }

    // The five item pictures at full size for the target, each reused while
    // it is still loaded; a missing picture leaves its kind empty.
    void LoadSceneryPictures(TScreenEnvironment* target);
    // Lets the pictures go for this pass; their pixels stay purgeable.
    void ReleaseSceneryPictures();
    // The picture of kind 0 to 4 with pixels; nil for any other kind or a
    // picture that did not load.
    TPictTexture* GetSceneryTexture(SInt32 kind);

private:
    void ReadSceneryRecord();
    Boolean fLoaded[kSceneryItemKinds] = {};

    SInt32 fSceneryID = kPlainSceneryID;
    RGBColor fDayGroundColour{};
    RGBColor fDarkGroundColour{};
    Boolean fHasGroundColours = false;
    TPictTexture fTextures[kSceneryItemKinds];
};
