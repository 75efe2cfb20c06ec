#include "datatools/CustomRecord.h"

#include "astronomy/UFunMath.h"
#include "core/LStream.h"
#include "datatools/CatalogueEpoch.h"
#include "datatools/CustomCatalogueFaults.h"
#include "datatools/CustomTextFields.h"
#include "datatools/DataLines.h"
#include "datatools/TCustomBlockReader.h"
#include "datatools/TCustomTextHeader.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr UInt8 kShortestRecord = 8;
// Declinations may pass the poles by a rounding error of their source.
constexpr double kMostDeclination = 90.0000001;
// The fields a record is read from: six before its extra text.
constexpr SInt32 kRecordTabs = 6;

} // namespace

// The fields of a record line, found in one pass over it: field n (from 1)
// is the text between the (n-1)-th and the n-th tab, empty beyond the last
// tab, as TabField reads it.
class TCustomRecordParser::TFields {
public:
    TFields(const unsigned char* line, SInt32 length) : fLine(line), fLength(length)
    {
        const unsigned char* at = line;
        const unsigned char* end = line + length;
        while (fTabCount < kRecordTabs && at < end) {
            const void* tab = std::memchr(at, '\t', size_t(end - at));
            if (tab == nullptr)
                break;
            at = static_cast<const unsigned char*>(tab);
            fTabs[fTabCount++] = SInt32(at - line);
            ++at;
        }
    }

    const unsigned char* Start(SInt32 n) const { return fLine + StartOf(n); }
    SInt32 Length(SInt32 n) const { return n > fTabCount + 1 ? 0 : EndOf(n) - StartOf(n); }
    SInt32 Whole(SInt32 n, SInt32 low, SInt32 high, SInt32 code) const
    {
        return WholeText(Start(n), Length(n), low, high, code);
    }
    double Real(SInt32 n) const { return RealText(Start(n), Length(n)); }

    // Everything after the sixth tab; empty when there is none.
    const unsigned char* Rest() const { return fLine + RestStart(); }
    SInt32 RestLength() const { return fLength - RestStart(); }

private:
    SInt32 StartOf(SInt32 n) const { return n <= 1 || n > fTabCount + 1 ? 0 : fTabs[n - 2] + 1; }
    SInt32 EndOf(SInt32 n) const { return n <= fTabCount ? fTabs[n - 1] : fLength; }
    SInt32 RestStart() const { return fTabCount == kRecordTabs ? fTabs[kRecordTabs - 1] + 1 : fLength; }

    const unsigned char* fLine;
    SInt32 fLength;
    SInt32 fTabs[kRecordTabs] = {};
    SInt32 fTabCount = 0;
};

namespace {

// Spaces at either end of the field do not count: a field of spaces is an
// object without a magnitude.
SInt16 RecordMagnitude(const unsigned char* field, SInt32 length)
{
    while (length > 0 && field[0] == ' ') {
        ++field;
        --length;
    }
    while (length > 0 && field[length - 1] == ' ')
        --length;
    if (length == 0)
        return kNoMagnitude;
    const double magnitude = RealText(field, length);
    if (!(magnitude >= -99.0 && magnitude <= 99.0))
        throw SInt32(kMagnitudeFault);
    return SInt16(HundredthsText(field, length));
}

} // namespace

TCustomRecordParser::TCustomRecordParser(TextStore store)
    : fPreviousDeclination(-std::numeric_limits<double>::infinity())
{
    if (store) {
        fStore = [store = std::move(store)](const unsigned char* text, SInt32 length) {
            return store(LString255(text, length));
        };
    }
}

void TCustomRecordParser::SetTextBytesStore(TextBytesStore store)
{
    fStore = std::move(store);
}

bool TCustomRecordParser::ParseCustomRecord(double northEdge, const LString& line,
                                             TCustomWorkRecord& record)
{
    return ParseCustomRecord(northEdge, line.ConstTextPtr(), line.Length(), record);
}

bool TCustomRecordParser::ParseCustomRecord(double northEdge, const unsigned char* line, SInt32 length,
                                             TCustomWorkRecord& record)
{
    SInt32 restStart = 0;
    ReadFields(line, length, record, restStart);
    return FinishRecord(northEdge, line + restStart, length - restStart, record);
}

void TCustomRecordParser::ReadFields(const unsigned char* line, SInt32 length, TCustomWorkRecord& record,
                                     SInt32& restStart) const
{
    if (length < kShortestRecord)
        throw SInt32(kShortRecordFault);
    const TFields fields(line, length);
    record.fNumber = fields.Whole(1, INT32_MIN, INT32_MAX, kUnreadableNumberFault);
    record.fKind = UInt8(fields.Whole(2, 1, 8, kKindFault) - 1);
    record.fMagnitude = RecordMagnitude(fields.Start(3), fields.Length(3));
    record.fSymbol = UInt8(fields.Whole(4, 0, 40, kSymbolFault));
    ReadPosition(fields, record);
    restStart = SInt32(fields.Rest() - line);
}

bool TCustomRecordParser::FinishRecord(double northEdge, const unsigned char* rest, SInt32 restLength,
                                       TCustomWorkRecord& record)
{
    CheckOrder(record.fDeclination);
    record.fTextReference = kNoExtraText;
    const bool inBand = record.fDeclination <= northEdge;
    if (inBand && fStore && !IsBlankText(rest, restLength))
        record.fTextReference = fStore(rest, restLength);
    return inBand;
}

void TCustomRecordParser::ReadPosition(const TFields& fields, TCustomWorkRecord& record) const
{
    // An infinite right ascension cannot be reduced to a circle either.
    const double rightAscension = fields.Real(5);
    if (!std::isfinite(rightAscension))
        throw SInt32(kRightAscensionFault);
    const double declination = fields.Real(6);
    if (!(std::fabs(declination) <= kMostDeclination))
        throw SInt32(kDeclinationFault);

    TVector direction(TSphericalVector(NormalizeAngle(rightAscension * kRadiansPerDegree),
                                       declination * kRadiansPerDegree, 1.0));
    if (fEpoch != nullptr)
        fEpoch->PrecessToJ2000(direction);
    record.fPosition = TFixedVector(direction);
    const TSphericalVector stored{TVector(record.fPosition)};
    record.fRightAscension = stored.longitude;
    record.fDeclination = stored.latitude;
}

void TCustomRecordParser::CheckOrder(double declination)
{
    if (fCheckOrder && declination < fPreviousDeclination)
        throw SInt32(kDeclinationOrderFault);
    fPreviousDeclination = declination;
}

void ReadCustomHeader(TCustomTextHeader& header)
{
    try {
        header.ReadTextHeader();
    } catch (SInt32 code) {
        throw TCustomTextFault{code, header.LinesRead()};
    }
}

void ReadCustomRecordPlaces(LStream& stream, const TCustomTextHeader& header,
                            TCustomRecordParser& parser, const TCustomRecordPlacer& take)
{
    // Record lines are numbered on from the header's, so a fault names the
    // line as an editor shows it.
    TCustomBlockReader(parser).ReadRecords(stream, header.LinesRead(), take);
}
