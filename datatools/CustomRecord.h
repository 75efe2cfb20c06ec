// The records of a custom catalogue text: one object per line, fields
// separated by tabs: number, kind 1 to 8, magnitude (empty for none),
// symbol 0 to 40, right ascension and declination in degrees, then the
// object's name and extra fields.
#pragma once

#include "astronomy/FixedVectors.h"
#include "toolbox/ToolboxTypes.h"

#include <functional>

class LStream;
class LString;
class TCatalogueEpoch;
class TCustomTextHeader;

constexpr SInt32 kNoExtraText = -999;
constexpr SInt16 kNoMagnitude = -9999;

// The work record of one object as the converter sorts and chunks it.
struct TCustomWorkRecord {
    TFixedVector fPosition;       // unit vector, J2000
    SInt32 fTextReference;        // where the extra text was stored, or -999
    SInt32 fNumber;               // -999 for an object without a number
    UInt8 fKind;                  // kind - 1, 0 to 7
    UInt8 fSymbol;                // 0 to 40
    SInt16 fMagnitude;            // hundredths; -9999 for none
    double fDeclination;          // radians, J2000
    double fRightAscension;       // radians in [0, 2 pi), J2000
};
// A million of them are kept at once: every byte counts.
static_assert(sizeof(TCustomWorkRecord) == 40);

class TCustomRecordParser {
public:
    // Stores an object's extra text (the rest of its line after the sixth
    // tab) and answers its reference.
    using TextStore = std::function<SInt32(const LString& text)>;
    // The same for a store that takes the text's bytes as they lie in the
    // line: no string is made for each record.
    using TextBytesStore = std::function<SInt32(const unsigned char* text, SInt32 length)>;

    // Without a store, extra texts are passed over.
    explicit TCustomRecordParser(TextStore store = {});
    // Replaces the store.
    void SetTextBytesStore(TextBytesStore store);

    // The conversion pass reads records in declination order and refuses a
    // record south of the one before it (512).
    void SetOrderChecking(bool on) { fCheckOrder = on; }
    // Positions of another epoch are brought to J2000 as they are read; nil
    // (the start) takes them as J2000. The epoch stays the caller's.
    void SetEpoch(const TCatalogueEpoch* epoch) { fEpoch = epoch; }

    // Fills record from line; throws the fault code of a bad field. True
    // when the object lies at or south of northEdge (radians): then its
    // extra text, if any, is stored. An object on the edge, the north pole
    // included, belongs to the band below it.
    bool ParseCustomRecord(double northEdge, const LString& line, TCustomWorkRecord& record);
    // The same of a line of length bytes (at most 255).
    bool ParseCustomRecord(double northEdge, const unsigned char* line, SInt32 length,
                           TCustomWorkRecord& record);

    // ParseCustomRecord's two halves. ReadFields changes nothing of the
    // parser, so that several threads may read lines with one parser at
    // once; it fills record from line and tells where the extra text
    // starts in it. FinishRecord, taken in the order of the text, checks
    // the order and stores the extra text (the rest of the line, restLength
    // bytes from rest).
    void ReadFields(const unsigned char* line, SInt32 length, TCustomWorkRecord& record,
                    SInt32& restStart) const;
    bool FinishRecord(double northEdge, const unsigned char* rest, SInt32 restLength,
                      TCustomWorkRecord& record);

private:
    class TFields;
    void ReadPosition(const TFields& fields, TCustomWorkRecord& record) const;
    void CheckOrder(double declination);

    TextBytesStore fStore;
    const TCatalogueEpoch* fEpoch = nullptr;
    bool fCheckOrder = false;
    double fPreviousDeclination;
};

// Reads a custom catalogue text's header; a fault is thrown as a
// TCustomTextFault naming its line. Record lines are then read by
// ReadCustomRecordPlaces, numbered on from the header's lines.
void ReadCustomHeader(TCustomTextHeader& header);

// Where a record lies in its text: its first byte and byte length, and the
// lines it takes, passed-over lines before it included in all three.
struct TCustomRecordPlace {
    SInt32 fStart;
    SInt32 fLength;
    SInt32 fLines;
};
using TCustomRecordPlacer = std::function<void(const TCustomWorkRecord&, const TCustomRecordPlace&)>;
// Reads every record of the text from the stream's marker to its end,
// handing each to take with its place. Any fault is thrown as a
// TCustomTextFault naming its line; so is a code that take throws.
void ReadCustomRecordPlaces(LStream& stream, const TCustomTextHeader& header,
                            TCustomRecordParser& parser, const TCustomRecordPlacer& take);
