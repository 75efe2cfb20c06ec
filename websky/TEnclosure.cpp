/*
 * Keeps bookmarks in memory and converts them to and from their stored records. A record is a
 * header with type, flags, version, layer serial, name and title, followed by the content bytes.
 * WriteHeader and ReadHeader must agree on that layout, and GetFlatHeaderSize tells both
 * directions where the content starts. MakeEnclosure is the way in from a stored record, Flatten
 * the way back out. Setters raise fChanged, which tells the holder that the record needs storing.
 */
#include "websky/TEnclosure.h"

#include "core/LStream.h"
#include "core/UDebugging.h"
#include "core/UPascalString.h"
#include "toolbox/TbByteOrder.h"
#include "websky/TInternetConnection.h"
#include "websky/WebSkyStrings.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

namespace {

// The header keeps the length of a name or title in a single byte, which can count no further.
constexpr size_t kMaxStringLength = 255;
constexpr size_t kMaxContentText = 254;

std::string Cut255(const std::string& text)
{
    return text.substr(0, std::min(text.size(), kMaxStringLength));
}

// The program's upper-casing, which knows the letters of the system's
// character set beyond ASCII.
std::string UpperCased(std::string text)
{
    // Works in place on the bytes of the string, so its length stays the same.
    if (!text.empty())
        CharUpperBuffA(text.data(), DWORD(text.size()));
    return text;
}

bool IsKnownType(OSType type)
{
    return type == kURLEnclosureType || type == kTextEnclosureType || type == kFileEnclosureType;
}

} // namespace

// Goes through the text once, character by character, so the ampersands it inserts are not escaped
// again. Single quotes pass unchanged, so an attribute holding the result must be enclosed in
// double quotes.
std::string EscapedForPage(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

void WritePageText(LStream& stream, const std::string& text)
{
    if (!text.empty())
        stream.WriteExactly(text.data(), SInt32(text.size()));
}

TEnclosure::TEnclosure(UInt32 key, Boolean editable) : fEditable(editable), fKey(key)
{
}

TEnclosure::~TEnclosure() = default;

// The base class holds no content and ignores the call; TDataEnclosure stores the bytes.
void TEnclosure::SetContent(const void*, SInt32)
{
}

void TEnclosure::SetTitle(const std::string& title)
{
    fTitle = Cut255(title);
    fChanged = true;
}

void TEnclosure::SetName(const std::string& name)
{
    fName = Cut255(name);
    fChanged = true;
}

void TEnclosure::SetKey(UInt32 key)
{
    fKey = key;
    fChanged = true;
}

void TEnclosure::MarkDeleted()
{
    fDeleted = true;
    fChanged = true;
}

// The fixed part is 14 bytes, both length bytes included. A name of 5 and a title of 10 give 29,
// the offset of the content.
SInt32 TEnclosure::GetFlatHeaderSize() const
{
    SignalIfNot_(fVersion == kEnclosureVersion);
    return kEnclosureFixedHeaderSize + SInt32(fName.size()) + SInt32(fTitle.size());
}

// Numbers are little-endian: type at 0, flags at 4, version at 6, layer serial at 8, name length
// at 12. The name follows at 13, then the title's length byte and the title. On failure the name
// and title keep their old values, though flags and version may already have been overwritten.
Boolean TEnclosure::ReadHeader(const UInt8* record, SInt32 length)
{
    if (record == nullptr) {
        SignalString_("!(ioFromBuffer)");
        return false;
    }
    // The fixed part, then each string's length byte, must lie inside the
    // block before anything is read from it.
    if (length < 4 + 2 + 2)
        return false;
    const OSType type = TbLittleEndian::ReadU32(record);
    if (!IsKnownType(type))
        SignalString_("!(enclosureType =='TXTe' || enclosureType =='URLe' || enclosureType =='HFSe')");
    fFlags = TbLittleEndian::ReadU16(record + 4);
    fVersion = TbLittleEndian::ReadU16(record + 6);
    if (fVersion != kEnclosureVersion) {
        SignalString_("!(fVersion == 1)");
        return false;
    }
    // One byte less than the fixed part is enough to reach the name's length at offset 12; the
    // next check covers the title's length byte.
    if (!IsKnownType(type) || length < kEnclosureFixedHeaderSize - 1)
        return false;
    fLayerSerial = TbLittleEndian::ReadU32(record + 8);
    const SInt32 nameLength = record[12];
    // A name of 5 puts the title's length byte at offset 18, so at least 19 bytes are needed.
    if (13 + nameLength + 1 > length)
        return false;
    const SInt32 titleLength = record[13 + nameLength];
    // Ensures that the whole header lies in the record, so the content length worked out later
    // cannot be negative.
    if (kEnclosureFixedHeaderSize + nameLength + titleLength > length)
        return false;
    fName.assign(reinterpret_cast<const char*>(record + 13), size_t(nameLength));
    fTitle.assign(reinterpret_cast<const char*>(record + 14 + nameLength), size_t(titleLength));
    return true;
}

// out must have room for GetFlatHeaderSize() bytes. The one-byte lengths are exact because names
// and titles are cut to 255 when set.
void TEnclosure::WriteHeader(UInt8* out) const
{
    TbLittleEndian::WriteU32(out, GetEnclosureType());
    TbLittleEndian::WriteU16(out + 4, fFlags);
    TbLittleEndian::WriteU16(out + 6, kEnclosureVersion);
    TbLittleEndian::WriteU32(out + 8, fLayerSerial);
    out[12] = UInt8(fName.size());
    std::memcpy(out + 13, fName.data(), fName.size());
    out[13 + fName.size()] = UInt8(fTitle.size());
    std::memcpy(out + 14 + fName.size(), fTitle.data(), fTitle.size());
}

// An empty result means there is nothing to keep: the bookmark is deleted or has no content.
std::vector<UInt8> TDataEnclosure::Flatten() const
{
    if (fContent.empty() || fDeleted)
        return {};
    const SInt32 headerSize = GetFlatHeaderSize();
    std::vector<UInt8> record(size_t(headerSize) + fContent.size());
    WriteHeader(record.data());
    std::memcpy(record.data() + headerSize, fContent.data(), fContent.size());
    return record;
}

// Ignores case by upper-casing both sides. Empty text matches everything, and only the first 255
// bytes of the content are searched.
Boolean TDataEnclosure::Matches(const std::string& text) const
{
    const std::string wanted = UpperCased(text);
    if (UpperCased(fTitle).find(wanted) != std::string::npos)
        return true;
    return UpperCased(Cut255(fContent)).find(wanted) != std::string::npos;
}

// Gives at most 254 bytes, so it can be shorter than the stored content; Flatten writes the
// content in full.
std::string TDataEnclosure::GetContentText() const
{
    return fContent.substr(0, std::min(fContent.size(), kMaxContentText));
}

Boolean TDataEnclosure::IsContentEditable() const
{
    return GetContentLength() < kMaxURLLengthForEditing;
}

void TDataEnclosure::SetContent(const void* bytes, SInt32 length)
{
    fChanged = true;
    // Clearing the content also makes Flatten return an empty record.
    if (bytes == nullptr || length <= 0)
        fContent.clear();
    else
        fContent.assign(static_cast<const char*>(bytes), size_t(length));
}

TURLEnclosure::TURLEnclosure(const std::string& address, const std::string& title, const std::string& name,
                             UInt32 key, Boolean editable, UInt32 layerSerial)
    : TDataEnclosure(key, editable)
{
    // The fields are set directly, not through the setters, so construction does not raise
    // fChanged.
    fContent = address;
    fTitle = Cut255(title);
    fName = Cut255(name);
    fLayerSerial = layerSerial;
}

TURLEnclosure::TURLEnclosure(const UInt8* record, SInt32 length, UInt32 key, Boolean editable)
    : TDataEnclosure(key, editable)
{
    SignalIfNot_(record != nullptr);
    if (ReadHeader(record, length)) {
        // The size comes from the name and title just read, so it is valid only after ReadHeader
        // has succeeded. What remains of the record is the address: 60 bytes with a header of 29
        // leave 31.
        const SInt32 headerSize = GetFlatHeaderSize();
        fContent.assign(reinterpret_cast<const char*>(record + headerSize), size_t(length - headerSize));
    } else {
        // A record that cannot be read still yields an enclosure, with a message from the string
        // list where the address would be.
        fContent = IndexedString(kWebSkyStrings, kUnreadableEnclosureItem);
    }
}

Boolean TURLEnclosure::OpenEnclosure() const
{
    // False also when there is no address or no connection to send it through.
    if (fContent.empty() || gInternetConnection == nullptr)
        return false;
    return gInternetConnection->OpenURLText(fContent.c_str());
}

void TURLEnclosure::WriteExportText(LStream& stream) const
{
    WritePageText(stream, IndexedString(kWebSkyStrings, kExportLinkStartItem));
    // The address is cut before it is escaped, so the cut cannot split an escape sequence. It goes
    // between the first two pieces of the link and the title between the last two.
    WritePageText(stream, EscapedForPage(GetContentText()));
    WritePageText(stream, IndexedString(kWebSkyStrings, kExportLinkMiddleItem));
    WritePageText(stream, EscapedForPage(fTitle));
    WritePageText(stream, IndexedString(kWebSkyStrings, kExportLinkEndItem));
}

// Only URL records become enclosures; the text and file types that ReadHeader recognises give nil
// here. The length test comes first because reading the type takes 4 bytes.
std::unique_ptr<TEnclosure> MakeEnclosure(const UInt8* record, SInt32 length, UInt32 key, Boolean editable)
{
    if (record == nullptr || length < 4 || TbLittleEndian::ReadU32(record) != kURLEnclosureType) {
        SignalString_("!(false)");
        return nullptr;
    }
    return std::make_unique<TURLEnclosure>(record, length, key, editable);
}
