// The reader of one custom catalogue file (data kind 8): the chunks of its
// 24-byte object records, the catalogue's header with its title, field
// names, kind prefixes, symbol names and colours, and the auxiliary block of
// the objects' extra texts (a name, then the extra fields, tab-separated).
// It names objects, finds them for the Find window and makes their
// selections. The catalogue's own resources (its ".qtr" companion) hold the
// pictures of its symbols 9 to 40 ('PICT' 17000 + symbol) and its legend
// ('PICT' 16000).
//
// Object record, big-endian, read in place: 0 position x, y, z (int32 each,
// a fixed-point unit vector, equatorial J2000); 12 extra-text reference
// (int32, -999 none); 16 object number (int32, -999 none); 20 kind less one
// (uint8, 0 to 7); 21 symbol (uint8, 0 to 40); 22 magnitude (int16,
// hundredths, -9999 none). Chunks hold their records brightest first, those
// without a magnitude leading.
#pragma once

#include "astronomy/FixedVectors.h"
#include "layers/TAuxDataBlock.h"
#include "layers/TChunkedData.h"
#include "layers/TCustomCatalogueHeader.h"
#include "toolbox/TbByteOrder.h"

#include <array>
#include <memory>
#include <string>

class TFindRequest;
class TLookupChunkPicker;
class TPictTexture;
class TSelection;

constexpr SInt32 kCustomRecordSize = 24;
constexpr SInt32 kNoCustomText = -999;
constexpr SInt32 kNoCustomNumber = -999;
constexpr SInt16 kNoCustomMagnitude = -9999;
constexpr SInt32 kCustomKinds = 8;
constexpr SInt32 kCustomFields = 8;
constexpr SInt32 kCustomSymbols = 41;
// Symbols below this are patterns of pixels in the symbol colours; the one
// at it is a star.
constexpr UInt8 kPredefinedSymbols = 8;
constexpr UInt8 kStarSymbol = 8;
// The texts of custom catalogues: 1 the title of one without a description
// ("*" stands for the file's name), 2 the field name that describes objects.
constexpr SInt16 kCustomCatalogueStrings = 10054;
constexpr SInt16 kUntitledCatalogueItem = 1;
constexpr SInt16 kDescriptionFieldItem = 2;
// Item 8 of the layer names: an object with neither text nor number.
constexpr SInt16 kUnnamedObjectItem = 8;
// Pictures of the catalogue's resources.
constexpr SInt16 kLegendPictureID = 16000;
constexpr SInt16 kFirstSymbolPictureID = 17000;

using TCustomRecord = std::array<UInt8, kCustomRecordSize>;

// Read in place: a drawing reads every record of the chunks in view.
namespace CustomRecord {
inline TFixedVector Position(const UInt8* record)
{
    return TFixedVector(TbBigEndian::ReadS32(record), TbBigEndian::ReadS32(record + 4),
                        TbBigEndian::ReadS32(record + 8));
}
inline SInt32 TextReference(const UInt8* record) { return TbBigEndian::ReadS32(record + 12); }
inline SInt32 Number(const UInt8* record) { return TbBigEndian::ReadS32(record + 16); }
inline UInt8 Kind(const UInt8* record) { return record[20]; }
inline UInt8 Symbol(const UInt8* record) { return record[21]; }
inline SInt16 Magnitude(const UInt8* record) { return TbBigEndian::ReadS16(record + 22); }
} // namespace CustomRecord

class TCustomCatalogueData : public TChunkedData {
public:
    // Opens the file as a whole; one whose header, chunks or extra texts do
    // not fit it is refused, named in the damaged-files list
    // (err_DamagedChunkedFile).
    explicit TCustomCatalogueData(std::unique_ptr<LFileStream> file);
    ~TCustomCatalogueData() override;

    // The Find window's search starts again from the first object.
    void ResetObjectSearch();
    // The next object whose name or extra fields hold the search text, in
    // the order of the extra texts; then the one object whose kind prefix
    // and number the text gives. Nil when there is no further one.
    TSelection* FindNextObject(TFindRequest& request);
    // A new selection of the record, which is copied.
    TSelection* MakeSelectionForRecord(const UInt8* record);

    // The object's extra text; empty without one.
    std::string GetObjectText(const UInt8* record) const;
    // The first field of its text, else its default name.
    std::string GetObjectName(const UInt8* record) const;
    // The kind's prefix and the number; the unnamed object's text without
    // a number.
    std::string GetDefaultObjectName(const UInt8* record) const;
    // The field of the object's text that the description field names;
    // empty when the catalogue has none.
    std::string GetObjectDescription(const UInt8* record) const;
    // The record's magnitude, the catalogue's default for none.
    SInt16 GetMagnitudeOrDefault(const UInt8* record) const;

    const std::string& GetTitle() const { return fTitle; }
    const std::string& GetFieldName(SInt32 index) const { return fFieldNames[size_t(index)]; }
    const std::string& GetKindPrefix(SInt32 index) const { return fKindPrefixes[size_t(index)]; }
    // Empty outside 0 to 40.
    std::string GetSymbolName(SInt32 symbol) const;
    SInt32 GetDescriptionField() const { return fDescriptionField; }
    SInt32 GetLastNamedField() const { return fLastNamedField; }
    SInt16 GetDefaultMagnitude() const { return fDefaultMagnitude; }
    SInt32 GetSerial() const { return fSerial; }
    SInt32 GetOrder() const { return fOrder; }
    const std::string& GetCatalogueName() const { return fName; }
    // Symbol colours 0 to 7.
    const RGBColor& GetSymbolColour(SInt32 index) const { return fColours[size_t(index)]; }
    // Pixels per radian a picture's 30 pixels stand for; 0 draws pictures
    // at their own size.
    double GetPictureScaleFactor() const { return fPictureScaleFactor; }
    // The reference of the catalogue's own resources; 0 when it has none.
    SInt16 GetResourceFile() const { return fResourceFile; }
    // The picture object of a named symbol 8 to 40; nil for the others.
    TPictTexture* GetSymbolPicture(SInt32 symbol) const;

private:
    void TakeHeader(const TCustomCatalogueHeader& header);
    void OpenResources();
    void MakeSymbolPictures();
    TSelection* FindByText(TFindRequest& request);
    TSelection* FindByNumber(const std::string& text);
    TSelection* SelectionOfAuxRecord(const TAuxRecordHeader& header);
    SInt32 SearchKindOf(const std::string& text) const;

    std::unique_ptr<TAuxDataBlock> fAuxData;
    std::string fTitle;
    std::string fName;
    std::array<std::string, kCustomKinds> fKindPrefixes;
    std::array<std::string, kCustomFields> fFieldNames;
    std::array<std::string, kCustomSymbols> fSymbolNames;
    std::array<RGBColor, kCustomSymbolColours> fColours{};
    SInt32 fDescriptionField = -1;
    SInt32 fLastNamedField = 0;
    SInt16 fDefaultMagnitude = 0;
    SInt32 fSerial = 0;
    SInt32 fOrder = 0;
    double fPictureScaleFactor = 0;
    SInt16 fResourceFile = 0;
    std::array<std::unique_ptr<TPictTexture>, kCustomSymbols> fSymbolPictures;

    Boolean fFound = false;
    SInt32 fSearchNumber = 0;
    SInt32 fSearchKind = -999;
    std::unique_ptr<TLookupChunkPicker> fSearchPicker;
    TCustomRecord fFoundRecord{};
};
