/*
 * Reads a custom catalogue file and answers for its objects: their names, descriptions,
 * magnitudes, symbols and selections. The constructor checks where the extra texts lie, then takes
 * over the header, opens the resources and makes picture objects for the named symbols. An
 * object's record refers to its text, whose tab-separated fields give the name and the further
 * fields. Find first walks through the extra texts and then looks for a number with a kind prefix
 * in the chunks; its position is kept in members between calls, so ResetObjectSearch has to come
 * before a new search.
 */
#include "layers/TCustomCatalogueData.h"

#include "core/LFileStream.h"
#include "core/LString.h"
#include "core/UDebugging.h"
#include "core/UPascalString.h"
#include "layers/DamagedDataFiles.h"
#include "layers/StarLabels.h"
#include "layers/TCustomSelection.h"
#include "layers/TFindRequest.h"
#include "layers/TLayerHandler.h"
#include "renderer/TChunkPicker.h"
#include "renderer/TPictTexture.h"
#include "toolbox/TbResources.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

namespace {

constexpr SInt32 kRecordsPerSpin = 100;
constexpr SInt32 kLongestFieldName = 31;
constexpr UInt8 kEquatorialFrame = 4;
// 30 picture pixels cover the catalogue's picture scale.
constexpr double kPicturePixels = 30.0;
constexpr double kPi = 3.14159265358979323846;

// A slot holds a length byte and then the characters. The length comes from the file and is
// therefore capped: a length byte of 200 in a slot of 32 bytes yields 31 characters, not a read
// past its end.
template <size_t N>
std::string SlotText(const std::array<unsigned char, N>& slot, size_t longest = N - 1)
{
    return std::string(reinterpret_cast<const char*>(slot.data() + 1), std::min<size_t>(slot[0], longest));
}

std::string Upper(std::string text)
{
    for (char& c : text)
        c = char(UpperCaseASCII(UInt8(c)));
    return text;
}

std::string WithoutTrailingBlanks(std::string text)
{
    // For text of blanks alone the search returns npos, and npos + 1 wraps to 0, so the whole text
    // is erased. For "AB " it returns 1, and erasing starts at 2.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// A catalogue's resource companion that is there but cannot be read: the
// error thrown is that of the first one there, the one looked for first.
void NoteDamagedCompanion(const std::string& path, ExceptionCode error)
{
    for (const char* ending : kResourceFileEndings) {
        FileSpec companion;
        if (MakeFileSpecFromPath(path + ending, companion) != noErr)
            continue;
        NoteDamagedDataFile(FileNameOfPath(path) + ending, "its resources could not be read (error " +
                                                                std::to_string(error) +
                                                                "); the catalogue is drawn without pictures");
        return;
    }
}

} // namespace

TCustomCatalogueData::TCustomCatalogueData(std::unique_ptr<LFileStream> file)
    : TChunkedData(std::move(file), kCustomCatalogueKind, kCustomCatalogueHeaderSize)
{
    LFileStream& stream = GetFile();
    TCustomCatalogueHeader header;
    // The header starts at byte 0, so the marker is put there wherever the base class left it.
    stream.MoveMarker(0, kStreamFromStart);
    header.Read(stream);
    // In 64 bits the sum of offset and length cannot overflow, as 2,000,000,000 + 1,000,000,000
    // would in 32 and so slip through the check below.
    const SInt64 length = header.fAuxiliaryLength;
    const SInt64 offset = header.fAuxiliaryOffset;
    // Texts may not begin inside the header. A catalogue without texts has length 0, and its
    // offset may then be 0 too.
    if (length < 0 || offset < 0 || (length > 0 && offset < kCustomCatalogueHeaderSize) ||
        offset + length > GetFileLength())
        RefuseChunkedFile(stream, "its extra texts (offset " + std::to_string(offset) + ", " +
                                      std::to_string(length) + " bytes) lie outside the file of " +
                                      std::to_string(GetFileLength()) + " bytes");
    fAuxData = std::make_unique<TAuxDataBlock>(SInt32(length), SInt32(offset), stream);
    // The order matters: MakeSymbolPictures needs the symbol names TakeHeader sets, and
    // ResetObjectSearch rewinds the text block made just above.
    TakeHeader(header);
    OpenResources();
    MakeSymbolPictures();
    ResetObjectSearch();
}

TCustomCatalogueData::~TCustomCatalogueData() = default;

// Most catalogues have no resources. One whose companion is there but
// cannot be read is named among the damaged files and drawn without its
// pictures. The catalogue's resources are searched only when asked for by
// reference, so the file current before stays current.
void TCustomCatalogueData::OpenResources()
{
    LFileStream& file = GetFile();
    // Resources already open on this file are used as they are, not opened a second time.
    if (file.GetResourceFileRef() > 0) {
        fResourceFile = file.GetResourceFileRef();
        return;
    }
    const SInt16 previous = TbCurrentResourceFile();
    try {
        // A reference below 0 is turned into 0, which stands for no resources throughout this
        // class.
        fResourceFile = std::max<SInt16>(file.OpenResourceFile(kFileReadPermission), 0);
    } catch (ExceptionCode error) {
        fResourceFile = 0;
        // fnfErr only says that there is no companion file, the usual case, so it is not noted as
        // damage.
        if (error != fnfErr)
            NoteDamagedCompanion(file.GetFileSpec().fullPath, error);
    }
    // Reached after success and failure alike, because the catch block swallows the error.
    TbUseResourceFile(previous);
}

// Symbol 8 is always drawn as a star, but a named one has its picture
// object like the others.
void TCustomCatalogueData::MakeSymbolPictures()
{
    for (SInt32 s = kStarSymbol; s < kCustomSymbols; ++s)
        if (!fSymbolNames[size_t(s)].empty())
            fSymbolPictures[size_t(s)] = std::make_unique<TPictTexture>();
}

// Null for a number out of range and for a symbol without a name. The picture stays owned by this
// object.
TPictTexture* TCustomCatalogueData::GetSymbolPicture(SInt32 symbol) const
{
    return symbol >= 0 && symbol < kCustomSymbols ? fSymbolPictures[size_t(symbol)].get() : nullptr;
}

void TCustomCatalogueData::TakeHeader(const TCustomCatalogueHeader& header)
{
    fTitle = SlotText(header.fDescription);
    // An untitled catalogue gets a stock title in which the first asterisk, if there is one, gives
    // way to the file's name.
    if (fTitle.empty()) {
        fTitle = IndexedString(kCustomCatalogueStrings, kUntitledCatalogueItem);
        const size_t star = fTitle.find('*');
        if (star != std::string::npos)
            fTitle.replace(star, 1, FileNameOfPath(GetFile().GetFileSpec().fullPath));
    }
    const std::string described = IndexedString(kCustomCatalogueStrings, kDescriptionFieldItem);
    for (SInt32 k = 0; k < kCustomFields; ++k) {
        fFieldNames[size_t(k)] = SlotText(header.fFieldNames[size_t(k)], kLongestFieldName);
        if (fFieldNames[size_t(k)].empty())
            continue;
        // Ends up as the highest named field, with gaps allowed: if only fields 0 and 3 have
        // names, it is 3.
        fLastNamedField = k;
        // Letter case counts: "description" is a field of its own.
        if (fDescriptionField == -1 && fFieldNames[size_t(k)] == described)
            fDescriptionField = k;
    }
    for (SInt32 k = 0; k < kCustomKinds; ++k)
        fKindPrefixes[size_t(k)] = SlotText(header.fKindPrefixes[size_t(k)]);
    for (SInt32 s = 0; s < kCustomSymbols; ++s)
        fSymbolNames[size_t(s)] = SlotText(header.fSymbolNames[size_t(s)]);
    for (SInt32 c = 0; c < kCustomSymbolColours; ++c)
        fColours[size_t(c)] = {header.fColours[size_t(c)].red, header.fColours[size_t(c)].green,
                               header.fColours[size_t(c)].blue};
    fName = std::string(reinterpret_cast<const char*>(header.Name() + 1), std::min<size_t>(header.Name()[0], 31));
    fDefaultMagnitude = header.fDefaultMagnitude;
    fSerial = header.fCatalogueSerial;
    fOrder = header.fLayerOrder;
    // The scale is turned from degrees into radians, giving pixels per radian: a scale of 1 yields
    // 30 / 0.0174533, about 1719. A scale of 0 or less yields 0.0 and avoids the division.
    fPictureScaleFactor = header.fPictureScale > 0 ? kPicturePixels / (header.fPictureScale * kPi / 180.0) : 0.0;
}

std::string TCustomCatalogueData::GetSymbolName(SInt32 symbol) const
{
    return symbol >= 0 && symbol < kCustomSymbols ? fSymbolNames[size_t(symbol)] : std::string();
}

SInt16 TCustomCatalogueData::GetMagnitudeOrDefault(const UInt8* record) const
{
    const SInt16 magnitude = CustomRecord::Magnitude(record);
    return magnitude == kNoCustomMagnitude ? fDefaultMagnitude : magnitude;
}

std::string TCustomCatalogueData::GetObjectText(const UInt8* record) const
{
    // A record without text gives an empty string, which the callers treat as a missing name or
    // description.
    const SInt32 reference = CustomRecord::TextReference(record);
    if (reference == kNoCustomText || reference < 0)
        return {};
    return fAuxData->GetText(reference);
}

std::string TCustomCatalogueData::GetObjectName(const UInt8* record) const
{
    // An object can have a text whose name field is empty; it then gets the default name, as one
    // without text does.
    const std::string name = TabField(GetObjectText(record), 1);
    return name.empty() ? GetDefaultObjectName(record) : name;
}

std::string TCustomCatalogueData::GetDefaultObjectName(const UInt8* record) const
{
    const SInt32 number = CustomRecord::Number(record);
    if (number == kNoCustomNumber)
        return IndexedString(kLayerNamesList, kUnnamedObjectItem);
    const UInt8 kind = CustomRecord::Kind(record);
    // The kind is a byte from the file and may exceed the table, in which case the number stands
    // alone. No blank is added between the parts, so the prefix must bring its own: "Ab " and 12
    // make "Ab 12".
    const std::string prefix = kind < kCustomKinds ? fKindPrefixes[kind] : std::string();
    return prefix + std::to_string(number);
}

// Field 1 is the name, field 2 the first extra field.
std::string TCustomCatalogueData::GetObjectDescription(const UInt8* record) const
{
    if (fDescriptionField < 0)
        return {};
    // fDescriptionField counts from 0 and tab fields from 1, with the name in front: custom field
    // 0 is tab field 2.
    return TabField(GetObjectText(record), fDescriptionField + 2);
}

TSelection* TCustomCatalogueData::MakeSelectionForRecord(const UInt8* record)
{
    // The selection gets its own copy of the record, as the pointer passed in may lead into a
    // chunk's memory. A whole record must be readable there.
    TCustomRecord copy;
    std::memcpy(copy.data(), record, copy.size());
    return new TCustomSelection(this, copy, fSerial, fOrder);
}

// --- Find ------------------------------------------------------------------

void TCustomCatalogueData::ResetObjectSearch()
{
    fFound = false;
    fAuxData->Rewind();
    fSearchNumber = 0;
}

TSelection* TCustomCatalogueData::FindNextObject(TFindRequest& request)
{
    // Only a hit by number sets fFound, and it ends the search. Hits by text do not, so each
    // further call goes on with the text after the last one read.
    if (fFound)
        return nullptr;
    if (TSelection* found = FindByText(request))
        return found;
    return FindByNumber(request.GetSearchText());
}

TSelection* TCustomCatalogueData::FindByText(TFindRequest& request)
{
    std::string text;
    TAuxRecordHeader header;
    for (SInt32 count = 1; fAuxData->ReadNextRecord(text, header); ++count) {
        if (count % kRecordsPerSpin == 0)
            request.AnimateSpinner();
        // An LString255 holds no more than 255 characters, so the text is cut first and only its
        // beginning takes part in the match.
        if (text.empty() || !request.MatchesSearchText(LString255(Upper(text.substr(0, 255)).c_str())))
            continue;
        // A matching text whose object cannot be reached does not end the search; the next text is
        // tried.
        if (TSelection* found = SelectionOfAuxRecord(header))
            return found;
    }
    return nullptr;
}

// The object's record is found through the chunk its text names; an
// offset that does not lead to a whole record of that chunk is refused
// rather than read past the chunk.
TSelection* TCustomCatalogueData::SelectionOfAuxRecord(const TAuxRecordHeader& header)
{
    SInt32 size = 0;
    const UInt8* records = LoadCellRecords(header.column, header.row, size);
    // In a chunk of three records the offsets 0, 1 and 2 times the record size pass; 3 times fails
    // because the record would end beyond the chunk.
    if (records == nullptr || header.offset < 0 || header.offset % kCustomRecordSize != 0 ||
        header.offset + kCustomRecordSize > size) {
        SignalString_("the extra text's object lies outside its chunk");
        return nullptr;
    }
    return MakeSelectionForRecord(records + header.offset);
}

// The first kind whose prefix, upper-cased without its trailing blanks,
// begins the text; -999 when none does.
SInt32 TCustomCatalogueData::SearchKindOf(const std::string& text) const
{
    for (SInt32 k = 0; k < kCustomKinds; ++k) {
        const std::string prefix = WithoutTrailingBlanks(Upper(fKindPrefixes[size_t(k)]));
        // An empty prefix would match every text and is skipped. Only the prefix is upper-cased
        // here, so the text has to come in capitals. With "A" listed before "AB", the text "AB 12"
        // is given the kind of "A".
        if (!prefix.empty() && text.compare(0, prefix.size(), prefix) == 0)
            return k;
    }
    return -999;
}

TSelection* TCustomCatalogueData::FindByNumber(const std::string& text)
{
    std::string digits;
    // At most nine digits are taken, since 999,999,999 still fits an SInt32 and std::stoi would
    // throw on a number too large.
    for (char c : text)
        if (std::isdigit(UInt8(c)) && digits.size() < 9)
            digits += c;
    fSearchNumber = digits.empty() ? 0 : std::stoi(digits);
    // 0 stands for no number, so a text without digits ends here before a chunk is touched.
    if (fSearchNumber == 0)
        return nullptr;
    fSearchKind = SearchKindOf(text);
    if (fSearchKind == -999)
        return nullptr;
    // The picker is made at the first search by number and kept for later ones.
    if (fSearchPicker == nullptr) {
        const TTrigGrid tables = GetGridTables();
        fSearchPicker = std::make_unique<TLookupChunkPicker>(kEquatorialFrame, GetColumns(), GetRows(), &tables, this);
    }
    // Needed before each search: all chunks are to be looked through, and an earlier hit has
    // cleared the marks.
    fSearchPicker->MarkAllVisible();
    ResetChunkStates(nullptr, fSearchPicker.get(), [this](const UInt8* records, SInt32 size) {
        for (SInt32 i = 0; !fFound && i < size / kCustomRecordSize; ++i) {
            const UInt8* record = records + size_t(i) * kCustomRecordSize;
            // Both must agree, because the same number can occur under several kinds.
            if (CustomRecord::Number(record) != fSearchNumber || CustomRecord::Kind(record) != fSearchKind)
                continue;
            fFound = true;
            // The record is copied while its chunk is at hand; the selection is made from the copy
            // after the walk is over.
            std::memcpy(fFoundRecord.data(), record, fFoundRecord.size());
            // With the marks cleared no further chunk counts as visible, and the test of fFound in
            // the loop skips the records of those still handed over.
            fSearchPicker->ClearVisibility();
        }
    });
    return fFound ? MakeSelectionForRecord(fFoundRecord.data()) : nullptr;
}
