#include "renderer/TSceneryFile.h"

#include "core/LHandleStream.h"
#include "toolbox/TbResources.h"

namespace {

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
    StCurrentResourceFile saved;
    TbUseResourceFile(OpenResourceFile(kFileReadPermission));
    ReadSceneryRecord();
}

TSceneryFile::~TSceneryFile() = default;

void TSceneryFile::ReadSceneryRecord()
{
    Handle record = TbGetResourceInCurrentFile(kSceneryResourceType, kSceneryResourceID);
    if (record == nullptr)
        return;
    TbDetachResource(record);
    LHandleStream stream(record);
    SInt32 id = stream.ReadInt32();
    RGBColor day = ReadColour(stream);
    RGBColor dark = ReadColour(stream);
    stream.ThrowIfFailed();
    fSceneryID = id;
    fDayGroundColour = day;
    fDarkGroundColour = dark;
    fHasGroundColours = true;
}
