// The header of a custom catalogue text: keyword lines before the records
// that name the catalogue and set its epoch, magnitudes, order, symbols,
// field names, kind prefixes, colours and picture scale.
//
// A header line's first field begins with the marker (keyword 1); its
// second field, trimmed and compared ignoring case, is one of keywords 2 to
// 12 (string list 10052), and its values follow in fields 3 on. The header
// ends at the first data line that is no header line; that line and any
// comment lines before it are left to be read as records.
#pragma once

#include "core/LString.h"
#include "toolbox/ToolboxTypes.h"

class LStream;
class TCustomCatalogueHeader;

constexpr SInt16 kCustomKeywordStrings = 10052;
constexpr SInt16 kCustomKeywordCount = 12;
constexpr SInt16 kCustomKindCount = 8;
constexpr SInt16 kCustomSymbolCount = 41;
constexpr SInt16 kCustomColourCount = 8;
constexpr SInt32 kMostHeaderLines = 1000;

struct TCustomSymbolColour {
    UInt16 red, green, blue;
};

class TCustomTextHeader {
public:
    // The defaults of every entry; the keywords from the resources.
    explicit TCustomTextHeader(LStream& stream);

    // Reads the header from the stream's marker and leaves the marker at the
    // start of the records. Throws the fault code of a bad header line;
    // LinesRead then numbers the line at fault.
    void ReadTextHeader();
    // Applies one header line: field 2 is its keyword, fields 3 on its
    // values. A later line for the same entry replaces the earlier value.
    void ParseHeaderLine(const LString& line);

    // The lines the header took, passed-over lines among them; after a
    // fault, the number of the line at fault.
    SInt32 LinesRead() const { return fLinesRead; }

    SInt32 fObjectCount = 1000;
    double fDefaultMagnitude = 12.0;
    SInt16 fDefaultHundredths = 1200;   // the same, as its text gives it
    LString255 fName;
    LString255 fDescription;
    SInt32 fOrder = 8000;
    double fEpoch = 2000.0;
    LString255 fFieldNames[kCustomKindCount];
    LString255 fKindPrefixes[kCustomKindCount];
    TCustomSymbolColour fColours[kCustomColourCount];
    LString255 fSymbolNames[kCustomSymbolCount];
    double fPictureScale = 0.0;

private:
    void ApplyEntry(SInt16 keyword, const LString& line);
    void ReadEpoch(const LString& line);
    void ReadName(const LString& line);
    void ReadDefaultMagnitude(const LString& line);
    void ReadCount(const LString& line);
    void ReadOrder(const LString& line);
    void ReadSymbolName(const LString& line);
    void ReadFieldName(const LString& line);
    void ReadKindPrefix(const LString& line);
    void ReadColour(const LString& line);
    void ReadPictureScale(const LString& line);

    LStream& fStream;
    SInt32 fLinesRead = 0;
    LString255 fKeywords[kCustomKeywordCount + 1];   // from 1
};

// The star file's header takes the name, texts, colours and settings of a
// catalogue text's header.
void FillCatalogueHeader(const TCustomTextHeader& text, TCustomCatalogueHeader& header);
