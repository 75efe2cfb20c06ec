/*
 * Reads a scenery file's ground record on construction and loads its item pictures on request.
 * Both steps make the file's own resources current for their lookups and put the earlier resource
 * file back on leaving, even by an exception. Loading notes success per kind, and
 * GetSceneryTexture answers only for kinds so marked, until ReleaseSceneryPictures clears the
 * marks.
 */
#include "renderer/TSceneryFile.h"

#include "core/LHandleStream.h"
#include "core/UDebugging.h"
#include "toolbox/TbMemory.h"
#include "toolbox/TbResources.h"

namespace {

// The id and the two ground colours.
constexpr SInt32 kSceneryRecordSize = 4 + 2 * 6;

RGBColor ReadColour(LStream& stream)
{
    RGBColor colour;
    colour.red = stream.ReadUInt16();
    colour.green = stream.ReadUInt16();
    colour.blue = stream.ReadUInt16();
    return colour;
}

// Makes a resource file current for as long as it lives.
class StCurrentResourceFile {
public:
    StCurrentResourceFile() : fSaved(TbCurrentResourceFile()) {}
    ~StCurrentResourceFile() { TbUseResourceFile(fSaved); }
    StCurrentResourceFile(const StCurrentResourceFile&) = delete;
    StCurrentResourceFile& operator=(const StCurrentResourceFile&) = delete;

private:
    SInt16 fSaved;
};

} // namespace

TSceneryFile::TSceneryFile(const FileSpec& spec)
    : LFile(spec)
{
    // Constructed before the open, so it remembers the file that was current beforehand.
    StCurrentResourceFile saved;
    const SInt16 resources = OpenResourceFile(kFileReadPermission);
    if (resources == -1)
        Throw_(resFNotFound);
    TbUseResourceFile(resources);
    ReadSceneryRecord();
}

TSceneryFile::~TSceneryFile() = default;

void TSceneryFile::ReadSceneryRecord()
{
    Handle record = TbGetResourceInCurrentFile(kSceneryResourceType, kSceneryResourceID);
    // No record is no error: the id stays 1 and no ground colours are reported.
    if (record == nullptr)
        return;
    TbDetachResource(record);
    LHandleStream stream(record);
    // A record cut short is damaged: refused whole rather than read in part.
    if (TbGetHandleSize(record) < kSceneryRecordSize)
        Throw_(eofErr);
    // The 16 bytes are the id (4), the day colour (6) and the dark colour (6), in that order;
    // bytes beyond them are ignored.
    SInt32 id = stream.ReadInt32();
    RGBColor day = ReadColour(stream);
    RGBColor dark = ReadColour(stream);
    fSceneryID = id;
    fDayGroundColour = day;
    fDarkGroundColour = dark;
    fHasGroundColours = true;
}

void TSceneryFile::LoadSceneryPictures(TScreenEnvironment* target)
{
    if (GetResourceFileRef() == -1)
        return;
    StCurrentResourceFile saved;
    TbUseResourceFile(GetResourceFileRef());
    for (int kind = 0; kind < kSceneryItemKinds; ++kind) {
        // Kind 3 loads picture 14204. A failed load marks just its own kind, and the loop goes on.
        fLoaded[kind] = fTextures[kind].LoadPicture(kPictureResourceType, SInt16(kFirstSceneryPictureID + kind),
                                                    kTextureLevelFull, target, kAnyResourceFile);
    }
}

void TSceneryFile::ReleaseSceneryPictures()
{
    for (int kind = 0; kind < kSceneryItemKinds; ++kind) {
        fTextures[kind].ReleasePicture();
        fLoaded[kind] = false;
    }
}

TPictTexture* TSceneryFile::GetSceneryTexture(SInt32 kind)
{
    // The range is tested first, since kind then indexes fLoaded.
    if (kind < 0 || kind >= kSceneryItemKinds || !fLoaded[kind])
        return nullptr;
    // The texture is a member of this object, so the pointer must not outlive the file.
    return &fTextures[kind];
}
