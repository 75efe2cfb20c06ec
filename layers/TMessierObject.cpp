/*
 * Converts deep-sky objects between memory and their data file, and derives what the layer needs
 * from them: radius, label text and label place. Reading and writing mirror each other field by
 * field, so a change to one must be made in the other and in the record size. A file is meant to
 * pass CheckMessierFile before its records are read, since ReadMessierRecord does not judge the
 * values it finds. Writing builds the whole image in memory first and then replaces the file with
 * it.
 */
#include "layers/TMessierObject.h"

#include "astronomy/FixedVectorAngles.h"
#include "core/LHandleStream.h"
#include "core/UDebugging.h"
#include "core/UPascalString.h"
#include "core/w_UAtomicFile.h"
#include "toolbox/TbByteOrder.h"
#include "toolbox/TbMemory.h"

#include <cmath>
#include <span>

namespace {

// Right ascension 5 h 35.5 min, declination -5 deg 18': beside the Orion
// Nebula rather than on it, where object 42's label stands.
constexpr TFixedVector kObject43LabelVector{228037787, 2126100844, -198443844};
constexpr SInt16 kObjectWithOwnLabelPlace = 43;
// The same item that type 3, messierType_None, gets.
constexpr SInt16 kUnknownKindItem = 4;
// The most a Pascal string can hold, its length being a single byte.
constexpr size_t kLongestLabel = 255;

} // namespace

// Five vectors of 12 bytes, 4 for the field of view, 2 single bytes, four 2-byte numbers, 4 for
// the distance and 6 for the designation make the 84 bytes. The radius and the picture's state are
// left out.
void WriteMessierRecord(const TMessierObject& object, LStream& stream)
{
    object.fCentre.WriteFixedVector(stream);
    object.fNorthEast.WriteFixedVector(stream);
    object.fNorthWest.WriteFixedVector(stream);
    object.fSouthEast.WriteFixedVector(stream);
    object.fSouthWest.WriteFixedVector(stream);
    stream.WriteInt32(object.fZoomFieldOfView);
    stream.WriteUInt8(object.fType);
    stream.WriteUInt8(object.fConstellation);
    stream.WriteInt16(object.fNumber);
    stream.WriteInt16(object.fMagnitude);
    stream.WriteInt16(object.fSmallPictureID);
    stream.WriteInt16(object.fPictureID);
    stream.WriteFloat32(object.fDistance);
    stream.WriteExactly(object.fDesignation, SInt32(sizeof object.fDesignation));
}

void ReadMessierRecord(TMessierObject& object, LStream& stream)
{
    object.fCentre.ReadFixedVector(stream);
    object.fNorthEast.ReadFixedVector(stream);
    object.fNorthWest.ReadFixedVector(stream);
    object.fSouthEast.ReadFixedVector(stream);
    object.fSouthWest.ReadFixedVector(stream);
    object.fZoomFieldOfView = stream.ReadInt32();
    object.fType = stream.ReadUInt8();
    object.fConstellation = stream.ReadUInt8();
    object.fNumber = stream.ReadInt16();
    object.fMagnitude = stream.ReadInt16();
    object.fSmallPictureID = stream.ReadInt16();
    object.fPictureID = stream.ReadInt16();
    object.fDistance = stream.ReadFloat32();
    stream.ReadExactly(object.fDesignation, SInt32(sizeof object.fDesignation));
    // A designation that fills its bytes with no end is cut at the last.
    object.fDesignation[sizeof object.fDesignation - 1] = 0;
    // Needs the corners, so it must follow their reading.
    ComputeAngularRadius(object);
    object.fLevelWidth = -1;
    object.fLevelHeight = -1;
}

void ComputeAngularRadius(TMessierObject& object)
{
    // Opposite corners span the diagonal, so the radius reaches the corners and not just the
    // sides. A diagonal of 0.02 radians gives 0.01, stored as 21474836.
    const double angle = AngleBetweenVectors(&object.fNorthEast, &object.fSouthWest);
    object.fAngularRadius = SInt32(angle * 0.5 * kUnitFixed);
}

// Goes by the number stored in the record, not by the object's place in the array.
TFixedVector GetMessierLabelVector(const TMessierObject& object)
{
    return object.fNumber == kObjectWithOwnLabelPlace ? kObject43LabelVector : object.fCentre;
}

std::string MakeMessierLabel(const TMessierObject& object, Boolean showNumber, Boolean showName)
{
    if (!showNumber && !showName)
        SignalString_("!(inShowMessierNumber || inShowCommonName)");
    std::string label;
    if (showNumber)
        label = IndexedString(kMessierNameStrings, kMessierBeforeNumberItem) + std::to_string(object.fNumber);
    // The number doubles as the item of the name list. Beyond 110 that list holds the connecting
    // words, so an object numbered 111 would otherwise get one of them as its name.
    if (showName && object.fNumber >= 1 && object.fNumber <= kMessierObjectCount) {
        const std::string name = IndexedString(kMessierNameStrings, object.fNumber);
        if (!name.empty())
            label += IndexedString(kMessierNameStrings, kMessierBeforeNameItem) + name +
                     IndexedString(kMessierNameStrings, kMessierAfterNameItem);
    }
    if (label.size() > kLongestLabel)
        label.resize(kLongestLabel);
    return label;
}

// Type 7 gives item 8; type 9 lies past the last known type and gives item 4.
SInt16 MessierKindItem(UInt8 type)
{
    return type <= messierType_DoubleStar ? SInt16(type + 1) : kUnknownKindItem;
}

// Divides by 2^31, the 1.0 of the 1.31 format: 1073741824 becomes 0.5.
double MessierRadians(SInt32 fixedAngle)
{
    return fixedAngle / 2147483648.0;
}

// The length is checked first, because the other two tests read the first byte and the four bytes
// from offset 9241 without checking bounds. The records' own values are not examined.
std::string CheckMessierFile(const std::vector<UInt8>& bytes)
{
    if (bytes.size() != size_t(kMessierFileSize))
        return "it holds " + std::to_string(bytes.size()) + " bytes, not " + std::to_string(kMessierFileSize);
    if (bytes[0] != kMessierDataKind)
        return "its first byte is not that of deep-sky data";
    if (TbBigEndian::ReadS32(bytes.data() + kMessierFileSize - 4) != kMessierEndMark)
        return "its end mark is missing";
    return "";
}

// Counts from 0, unlike the handler's array, so the pointer must be to object 1, as GetObjects
// returns it.
std::vector<UInt8> MessierFileBytes(const TMessierObject* objects)
{
    LHandleStream image;
    image.WriteUInt8(kMessierDataKind);
    for (SInt16 n = 0; n < kMessierObjectCount; ++n)
        WriteMessierRecord(objects[n], image);
    image.WriteInt32(kMessierEndMark);
    Handle data = image.GiveUpHandle();
    const UInt8* start = reinterpret_cast<const UInt8*>(*data);
    // The bytes are copied out before the handle, which GiveUpHandle passed to this function, is
    // disposed of.
    std::vector<UInt8> bytes(start, start + TbGetHandleSize(data));
    TbDisposeHandle(data);
    return bytes;
}

OSErr WriteMessierFileAt(const std::string& path, const TMessierObject* objects)
{
    const std::vector<UInt8> bytes = MessierFileBytes(objects);
    // The span only refers to the bytes, so they must live until the replacement is done.
    const std::span<const UInt8> pieces[] = {bytes};
    return ReplaceFileContents(path, pieces);
}
