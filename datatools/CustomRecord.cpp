#include "datatools/CustomRecord.h"

#include "astronomy/UFunMath.h"
#include "core/LStream.h"
#include "datatools/CatalogueEpoch.h"
#include "datatools/CustomCatalogueFaults.h"
#include "datatools/CustomTextFields.h"
#include "datatools/DataLines.h"
#include "datatools/TCustomTextHeader.h"

#include <cmath>
#include <limits>

namespace {

constexpr UInt8 kShortestRecord = 8;
// Declinations may pass the poles by a rounding error of their source.
constexpr double kMostDeclination = 90.0000001;

SInt32 RequiredInteger(const LString& field, SInt32 low, SInt32 high, SInt32 code)
{
    const SInt32 value = IntegerField(field);
    if (value < low || value > high)
        throw code;
    return value;
}

SInt16 RecordMagnitude(const LString& line)
{
    const LString255 field = TrimmedSpaces(TabField(line, 3));
    if (field.Length() == 0)
        return kNoMagnitude;
    const double magnitude = RealField(field);
    if (!(magnitude >= -99.0 && magnitude <= 99.0))
        throw SInt32(kMagnitudeFault);
    return SInt16(std::trunc(magnitude * 100.0));
}

} // namespace

TCustomRecordParser::TCustomRecordParser(TextStore store)
    : fStore(std::move(store)), fPreviousDeclination(-std::numeric_limits<double>::infinity())
{
}

bool TCustomRecordParser::ParseCustomRecord(double northEdge, const LString& line,
                                             TCustomWorkRecord& record)
{
    if (line.Length() < kShortestRecord)
        throw SInt32(kShortRecordFault);
    record.fNumber = IntegerField(TabField(line, 1));
    record.fKind = UInt8(RequiredInteger(TabField(line, 2), 1, 8, kKindFault) - 1);
    record.fMagnitude = RecordMagnitude(line);
    record.fSymbol = UInt8(RequiredInteger(TabField(line, 4), 0, 40, kSymbolFault));
    ReadPosition(line, record);
    CheckOrder(record.fDeclination);

    record.fTextReference = kNoExtraText;
    const bool inBand = record.fDeclination <= northEdge;
    if (inBand && fStore) {
        const LString255 text = TextAfterTab(line, 6);
        if (!IsBlankLine(text))
            record.fTextReference = fStore(text);
    }
    record.fTextReferenceAgain = record.fTextReference;
    return inBand;
}

void TCustomRecordParser::ReadPosition(const LString& line, TCustomWorkRecord& record)
{
    // An infinite right ascension cannot be reduced to a circle either.
    const double rightAscension = RealField(TabField(line, 5));
    if (!std::isfinite(rightAscension))
        throw SInt32(kRightAscensionFault);
    const double declination = RealField(TabField(line, 6));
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

void ReadCustomText(LStream& stream, TCustomTextHeader& header, TCustomRecordParser& parser,
                    const TCustomRecordTaker& take)
{
    ReadCustomHeader(header);
    ReadCustomRecords(stream, header, parser, take);
}

void ReadCustomHeader(TCustomTextHeader& header)
{
    try {
        header.ReadTextHeader();
    } catch (SInt32 code) {
        throw TCustomTextFault{code, header.LinesRead()};
    }
}

void ReadCustomRecords(LStream& stream, const TCustomTextHeader& header,
                       TCustomRecordParser& parser, const TCustomRecordTaker& take)
{
    // Record lines are numbered on from the header's, so a fault names the
    // line as an editor shows it.
    SInt32 lineNumber = header.LinesRead();
    try {
        LString255 line;
        TCustomWorkRecord record;
        for (SInt32 start = stream.GetMarker(); ReadDataLine(stream, line, &lineNumber);
             start = stream.GetMarker()) {
            parser.ParseCustomRecord(99.0, line, record);
            take(record, start, stream.GetMarker() - start);
        }
    } catch (SInt32 code) {
        throw TCustomTextFault{code, lineNumber};
    }
}
