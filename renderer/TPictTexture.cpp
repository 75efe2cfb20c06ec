/*
 * Loads a picture resource into an offscreen world and keeps its pixels for direct reading.
 * LoadPicture first tries the pixels it already holds; otherwise it reads the resource, sets up a
 * world at the largest level that can be made, draws the picture there scaled, and derives the
 * texture's scales, row padding and key blocks. ReleasePicture drops the row table and the base
 * address but keeps the rest, so a later load may take the reuse path; DisposePicture gives up the
 * world as well. fPictureFrame holds the scaled frame, on which the texel reads, the padding and
 * the derived sizes depend.
 */
#include "renderer/TPictTexture.h"

#include "astronomy/UFixedScalars.h"
#include "toolbox/TbByteOrder.h"
#include "toolbox/TbMemory.h"
#include "toolbox/TbPictures.h"
#include "toolbox/TbResources.h"
#include "toolkit/PelloryGDI.h"

#include <cstring>
#include <numbers>

namespace {

// Picture data: a 2-byte size, then the frame (top, left, bottom, right).
constexpr std::size_t kFrameOffset = 2;
constexpr std::size_t kFrameBytes = 8;
// Worlds refuse rows longer than this.
constexpr SInt32 kLongestRowBytes = kRowBytesMask;

Handle ReadPictureResource(ResType type, SInt16 id, SInt16 resourceFile)
{
    if (resourceFile == kAnyResourceFile)
        return TbGetResource(type, id);
    const SInt16 current = TbCurrentResourceFile();
    TbUseResourceFile(resourceFile);
    // A file that is not open leaves the current one current: not to be
    // searched in its place.
    Handle picture = TbResError() == noErr ? TbGetResourceInCurrentFile(type, id) : nullptr;
    TbUseResourceFile(current);
    return picture;
}

// The picture's frame moved to (0, 0); empty when the data is too short
// to hold one.
QDRect PictureFrameOf(Handle picture)
{
    if (TbGetHandleSize(picture) < SInt32(kFrameOffset + kFrameBytes))
        return QDRect{};
    const auto* bytes = reinterpret_cast<const UInt8*>(*picture) + kFrameOffset;
    const SInt16 top = SInt16(TbBigEndian::ReadU16(bytes));
    const SInt16 left = SInt16(TbBigEndian::ReadU16(bytes + 2));
    const SInt16 bottom = SInt16(TbBigEndian::ReadU16(bytes + 4));
    const SInt16 right = SInt16(TbBigEndian::ReadU16(bytes + 6));
    // The difference is cut to 16 bits: a frame from -20000 to 20000 gives 40000, which wraps to
    // -25536 and is turned down by the callers' tests for an empty frame.
    return QDRect{0, 0, SInt16(bottom - top), SInt16(right - left)};
}

} // namespace

Boolean ReadPictureSize(ResType type, SInt16 id, SInt16 resourceFile, SInt32& width, SInt32& height)
{
    Handle picture = ReadPictureResource(type, id, resourceFile);
    if (picture == nullptr || TbResError() != noErr)
        return false;
    const QDRect frame = PictureFrameOf(picture);
    if (frame.bottom <= 0 || frame.right <= 0)
        return false;
    width = frame.right;
    height = frame.bottom;
    return true;
}

SInt32 PixelColourSeed(const TScreenEnvironment& environment)
{
    PixMapHandle map = environment.GetPixMap();
    // A target without a colour table answers 0, so two such targets count as equal in CanReuse.
    if (map == nullptr || (**map).pmTable == nullptr || *(**map).pmTable == nullptr)
        return 0;
    return (**(**map).pmTable).ctSeed;
}

TPictTexture::TPictTexture() = default;

TPictTexture::~TPictTexture()
{
    DisposePicture();
}

Boolean TPictTexture::LoadPicture(ResType type, SInt16 id, UInt8 level, TScreenEnvironment* target,
                                  SInt16 resourceFile)
{
    // The request holds for one load only and is spent here, before the reuse test sees the level.
    if (fFullLevelRequested) {
        level = kTextureLevelFull;
        fFullLevelRequested = false;
    }
    if (target == nullptr || target->GetPixMap() == nullptr)
        return false;
    if (CanReuse(id, level, target)) {
        // ReleasePicture may have freed the row table after the last use, so it is built anew for
        // pixels that are kept.
        fEnvironment.BuildRowTable();
        return true;
    }
    DisposePicture();
    fResourceType = type;
    fPictureID = id;
    fRequestedLevel = level;
    Handle picture = ReadPictureResource(type, id, resourceFile);
    if (picture == nullptr || TbResError() != noErr || TbGetHandleSize(picture) < SInt32(kFrameOffset + kFrameBytes)) {
        DisposePicture();
        return false;
    }
    // The data must stay in memory from here until the picture is drawn; both ways out below make
    // it purgeable again.
    TbMakeUnpurgeable(picture);
    fPictureFrame = PictureFrameOf(picture);
    if (fPictureFrame.bottom <= 0 || fPictureFrame.right <= 0 || !SetUpTextureWorld(level, target)) {
        TbMakePurgeable(picture);
        DisposePicture();
        return false;
    }
    DrawPictureIntoWorld(reinterpret_cast<PicHandle>(picture));
    TbMakePurgeable(picture);
    FinishTextureLoad();
    return true;
}

// The same picture, at no less detail than asked, still in memory and in
// the target's pixel size and colours.
Boolean TPictTexture::CanReuse(SInt16 id, UInt8 level, TScreenEnvironment* target)
{
    PixMapHandle pixels = fEnvironment.GetPixMap();
    if (fPictureID == 0 || pixels == nullptr || fEnvironment.GetBaseAddress() == nullptr)
        return false;
    // The level asked for last time is compared, not the one obtained: a picture asked for at full
    // (2) but made at half (1) is reused for the next full request instead of trying the full size
    // again.
    return id == fPictureID && fRequestedLevel >= level && fColourSeed == PixelColourSeed(*target) &&
           (**pixels).pixelSize == (**target->GetPixMap()).pixelSize;
}

// A world whose rows would be too long is not asked for: it is refused, and
// the next level down is tried, as for any world that cannot be made.
Boolean TPictTexture::SetUpTextureWorld(UInt8 level, TScreenEnvironment* target)
{
    const QDRect full = fPictureFrame;
    const SInt32 bytesPerPixel = (**target->GetPixMap()).pixelSize / 8;
    // tried is signed because the quarter level is 0: the count must reach -1 for the loop to end.
    for (SInt32 tried = std::min<SInt32>(level, kTextureLevelFull); tried >= kTextureLevelQuarter; --tried) {
        const SInt16 divisor = tried == kTextureLevelQuarter ? 4 : tried == kTextureLevelHalf ? 2 : 1;
        const QDRect bounds{0, 0, SInt16(full.bottom / divisor), SInt16(full.right / divisor)};
        // Smaller levels would be empty too, so there is nothing left to try.
        if (bounds.bottom <= 0 || bounds.right <= 0)
            break;
        if (SInt32(bounds.right) * bytesPerPixel > kLongestRowBytes)
            continue;
        if (fEnvironment.SetUpEnvironment(TScreenEnvironment::kOffscreen, &bounds, QDPoint{0, 0}, target)) {
            // From here on the frame is the scaled one, and drawing the picture into it does the
            // scaling.
            fPictureFrame = bounds;
            fLevel = UInt8(tried);
            return true;
        }
    }
    fPictureFrame = full;
    return false;
}

void TPictTexture::DrawPictureIntoWorld(PicHandle picture)
{
    fEnvironment.BeginDrawing();
    // Pixels that the picture does not paint would otherwise keep whatever the new world held.
    gGDI.EraseRectToBackground(fPictureFrame);
    TbDrawPicture(picture, &fPictureFrame);
    fEnvironment.EndDrawing();
}

void TPictTexture::FinishTextureLoad()
{
    fColourSeed = PixelColourSeed(fEnvironment);
    fTextureRect[0] = SInt32(fPictureFrame.top) << 16;
    fTextureRect[1] = SInt32(fPictureFrame.left) << 16;
    fTextureRect[2] = SInt32(fPictureFrame.bottom) << 16;
    fTextureRect[3] = SInt32(fPictureFrame.right) << 16;
    // The width spans a full turn and the height half of one: 360 columns give 57.2958 per radian,
    // or 3754936 in 16.16.
    fColumnsPerRadian = TruncateToSInt32(fPictureFrame.right / (2.0 * std::numbers::pi) * 65536.0);
    fRowsPerRadian = TruncateToSInt32(fPictureFrame.bottom / std::numbers::pi * 65536.0);
    // The row table has to come first, since the padding and the key blocks both go through it.
    fEnvironment.BuildRowTable();
    PadTextureRows();
    fKeyBlocks = MarkKeyBlocks(fEnvironment.GetPixMap(), fEnvironment.fRowTable,
                               fEnvironment.ColourToPixel(RGBColor{0, 0, 0}));
}

void TPictTexture::PadTextureRows()
{
    PixMapHandle pixels = fEnvironment.GetPixMap();
    if (pixels == nullptr || fEnvironment.fRowTable == nullptr)
        return;
    const SInt32 bytesPerPixel = (**pixels).pixelSize / 8;
    const SInt32 rowBytes = (**pixels).rowBytes & kRowBytesMask;
    const SInt32 width = fPictureFrame.right;
    for (SInt32 row = 0; row < fPictureFrame.bottom; ++row) {
        UInt8* start = reinterpret_cast<UInt8*>(fEnvironment.fRowTable[row]);
        const UInt8* last = start + (width - 1) * bytesPerPixel;
        // With 5 pixels of 2 bytes in a row of 12, one copy goes to byte 10; a rest shorter than a
        // pixel stays as it is.
        for (SInt32 at = width * bytesPerPixel; at + bytesPerPixel <= rowBytes; at += bytesPerPixel)
            std::memcpy(start + at, last, std::size_t(bytesPerPixel));
    }
}

UInt32 TPictTexture::GetTexel(SInt32 column, SInt32 row) const
{
    PixMapHandle pixels = fEnvironment.GetPixMap();
    if (pixels == nullptr || fEnvironment.fRowTable == nullptr || row < 0 || row >= fPictureFrame.bottom ||
        column < 0 || column >= fPictureFrame.right)
        return 0;
    const Ptr start = fEnvironment.fRowTable[row];
    switch ((**pixels).pixelSize) {
    case 8: return reinterpret_cast<const UInt8*>(start)[column];
    case 16: return reinterpret_cast<const UInt16*>(start)[column];
    default: return reinterpret_cast<const UInt32*>(start)[column];
    }
}

// The pixels live in a device-independent bitmap, not in a memory handle,
// so there is nothing for the texture memory manager to watch.
void TPictTexture::ReleasePicture()
{
    if (fEnvironment.GetPixMap() == nullptr)
        return;
    fEnvironment.FreeRowTable();
    fEnvironment.ReleaseBaseAddress();
}

void TPictTexture::DisposePicture()
{
    // The row table points into the pixels, so it goes before them.
    ReleasePicture();
    if (fEnvironment.GetPixMap() != nullptr) {
        const QDRect none{0, 0, 0, 0};
        fEnvironment.SetUpEnvironment(TScreenEnvironment::kOnscreen, &none, QDPoint{0, 0}, nullptr);
    }
    fPictureFrame = QDRect{};
    fColourSeed = 0;
    fKeyBlocks = KeyBlockMap{};
}

VRect TPictTexture::GetTextureRect() const
{
    return VRect(fTextureRect[0], fTextureRect[1], fTextureRect[2], fTextureRect[3]);
}

void TPictTexture::GetLevelSize(SInt32& width, SInt32& height) const
{
    // fLevel is the level obtained, so this undoes the divisor used in SetUpTextureWorld: 512
    // columns at the quarter level give 2048.
    const SInt32 factor = fLevel == kTextureLevelQuarter ? 4 : fLevel == kTextureLevelHalf ? 2 : 1;
    width = fPictureFrame.right * factor;
    height = fPictureFrame.bottom * factor;
}
