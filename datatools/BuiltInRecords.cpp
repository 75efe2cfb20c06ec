/*
 * Builds one built-in body's data-file record from parallel tables that share an index.
 * NewBuiltInRecord picks the record class from the planet kind, then fills the object in place:
 * series data for term-series bodies, then constants, name, orbit and derived values. The orbit's
 * element class is chosen separately, and angles tabulated in degrees are turned into radians once
 * the orbit is made.
 */
#include "datatools/BuiltInRecords.h"

#include "astronomy/SmallBodyElements.h"
#include "astronomy/TDataPlanet.h"
#include "core/LBufferStream.h"
#include "core/UDebugging.h"
#include "datatools/BuildData.h"
#include "datatools/BuiltInBodies.h"
#include "datatools/BuiltInSeries.h"
#include "toolbox/TbResources.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

// 8 bytes of epoch, 1 of frame, 9 doubles (72), two 32-bit numbers (8) and one 16-bit number (2)
// make 91; NewSmallBodyOrbit must write exactly these.
constexpr SInt32 kSmallBodyStreamBytes = 91;   // epoch, frame and the fields of 'KSSS'

// The range test relies on the series kinds being numbered consecutively; a kind outside it gets
// the plain class, and NewBuiltInRecord then skips SetSeries.
TStaticPlanet* NewRecordObject(const BuiltInBody& body)
{
    if (body.planetKind >= kRingedPlanetKind && body.planetKind <= kEarthTermPlanetKind)
        return new TDataPlanet(body.planetKind, body.id, body.parentID);
    return new TStaticPlanet(body.planetKind, body.id, body.parentID);
}

PlanetColour Colour(const RGBColor& colour)
{
    return {colour.red, colour.green, colour.blue};
}

void SetName(TStaticPlanet& record, const BuiltInBody& body)
{
    Str255 name;
    TbGetIndexedString(name, kBodyNameList, body.nameItem);
    if (name[0] == 0) {
        SignalString_(("Body id " + std::to_string(body.id) + " has no name: item " +
                       std::to_string(body.nameItem) + " of string list " +
                       std::to_string(kBodyNameList) + " is missing")
                          .c_str());
        Throw_(err_NoResource);
    }
    record.SetPlanetName(name);
}

void SetConstants(TStaticPlanet& record, int index)
{
    // index selects the same body in kBuiltInBodies, kBodyPhysics and kBodyColours, so the three
    // tables must keep one order.
    const BuiltInBody& body = kBuiltInBodies[index];
    const BodyPhysics& physics = kBodyPhysics[index];
    record.fMass = physics.mass;
    record.fBodyType = body.bodyType;
    record.fValue2 = 0;
    record.fValue3 = 0;
    record.fPictureID = body.pictureID;
    record.fColourIconID = body.pictureID;
    record.fColour1 = Colour(kBodyColours[index].first);
    record.fColour2 = Colour(kBodyColours[index].second);
    record.fReserved = physics.reserved;
    record.fLightTime = BuiltInLightTime(index);
    record.fMagnitudeH = physics.absoluteMagnitude;
    record.fDiameter = physics.diameter;
    const StoredRotation rotation = BuiltInRotation(index);
    std::copy_n(rotation.poleRightAscension, 2, record.fPoleRA);
    std::copy_n(rotation.poleDeclination, 2, record.fPoleDec);
    record.fW0 = rotation.meridian;
    record.fWRate = rotation.rotationRate;
}

// Charon's elements are stored field by field in the class's own order.
TOrbitalElements* NewSmallBodyOrbit(const BuiltInBody& body)
{
    // TSmallBodyElements is built from a stream, so the table values are first laid out in a local
    // buffer. A field moved here would be read back as another one.
    const SmallBodyTerms& t = kCharonElements;
    UInt8 bytes[kSmallBodyStreamBytes];
    LBufferStream fields(bytes, kSmallBodyStreamBytes);
    fields.WriteFloat64(body.epoch);
    fields.WriteUInt8(body.frame);
    for (double value : {t.semiMajorAxis, t.eccentricity, t.meanLongitude, t.meanMotion,
                         t.meanMotionRate, t.inclination, t.node, t.nodeRate,
                         t.perihelionLongitude})
        fields.WriteFloat64(value);
    fields.WriteInt32(t.number1);
    fields.WriteInt32(t.number2);
    fields.WriteInt16(t.number3);
    fields.ThrowIfFailed();
    // The marker stands after the last field here, and the constructor reads from the marker, so
    // it must go back first.
    fields.MoveMarker(0, kStreamFromStart);
    return new TSmallBodyElements(fields);
}

TOrbitalElements* NewOrbit(const BuiltInBody& body)
{
    // These three classes need no entry from FindBodyOrbit, so they are settled before the lookup,
    // whose nil result is an error for the remaining classes.
    switch (body.orbitClass) {
    case TPolynomialElements::kClassID:
        // termSlot counts from 1, so slot 1 takes element 0; a slot of 0 must not reach this case.
        return new TPolynomialElements(body.epoch, body.frame,
                                       kPlanetMeanElements[body.termSlot - 1]);
    case TSmallBodyElements::kClassID:
        return NewSmallBodyOrbit(body);
    case TOrbitalElements::kClassID:
        return new TOrbitalElements(body.epoch, body.frame);
    default:
        break;
    }
    const BodyOrbit* orbit = FindBodyOrbit(body.id);
    ThrowIfNil_(orbit);
    switch (body.orbitClass) {
    case TRotatedElements::kClassID:
        return new TRotatedElements(body.epoch, body.frame, orbit->terms);
    case TDriftingElements::kClassID:
        return new TDriftingElements(body.epoch, body.frame, orbit->terms, orbit->drift);
    default:
        return new TLinearElements(body.epoch, body.frame, orbit->terms);
    }
}

// The orbit in the record's radians: only the Sun's has no angles, and the
// moons of Uranus are given in radians.
void SetOrbit(TStaticPlanet& record, const BuiltInBody& body)
{
    TOrbitalElements* orbit = NewOrbit(body);
    record.SetOrbit(orbit);
    // A body without a linear entry is taken to have its angles in degrees, so its orbit is
    // converted.
    const BodyOrbit* linear = FindBodyOrbit(body.id);
    const bool inRadians = linear != nullptr && linear->angles == ElementAngles::kRadians;
    if (body.orbitClass != TOrbitalElements::kClassID && !inRadians)
        orbit->ConvertDegreesToRadians();
}

void SetDerivedValues(TStaticPlanet& record, int index)
{
    const double fixed = kBodyPhysics[index].fixedInterval;
    record.fRecomputeInterval = fixed != kIntervalFromRate
                                    ? fixed
                                    : TStaticPlanet::RecomputeInterval(BuiltInIntervalRate(index));
    record.fSecondMagnitude = BuiltInBrightestMagnitude(index);
}

void SetSeries(TDataPlanet& record, const BuiltInBody& body, const SeriesPlaces& places)
{
    // A positive slot means planetary terms, whose ranges come from the term index. The remaining
    // bodies have one whole series each, and a kind other than kLunarPlanetKind takes the ninth
    // planet's.
    if (body.termSlot > 0) {
        SetTermRanges(record, body.termSlot, places.termsStart, places.termIndex);
        return;
    }
    const bool lunar = body.planetKind == kLunarPlanetKind;
    record.fDataOffset = lunar ? places.lunarSeries : places.plutoSeries;
    record.fDataLength = lunar ? kLunarSeriesBytes : kPlutoSeriesBytes;
    std::copy_n(lunar ? kLunarLevelTerms : kPlutoLevelTerms, kSeriesLevels, record.fTermCounts);
}

} // namespace

TStaticPlanet* NewBuiltInRecord(int index, const SeriesPlaces& places)
{
    const BuiltInBody& body = kBuiltInBodies[index];
    // The unique_ptr frees the half-filled record if a later step throws, as SetName does for a
    // missing string; release hands it over only when complete. index must lie within
    // kBuiltInBodies.
    std::unique_ptr<TStaticPlanet> record(NewRecordObject(body));
    if (auto* series = dynamic_cast<TDataPlanet*>(record.get()))
        SetSeries(*series, body, places);
    SetConstants(*record, index);
    SetName(*record, body);
    SetOrbit(*record, body);
    SetDerivedValues(*record, index);
    return record.release();
}

bool CarriesRecordsOffset(SInt32 id)
{
    static constexpr SInt32 kCarriers[] = {1, 2, 3, 4, 5, 6, 9, 17, 28, 34, 37, 38};
    return std::find(std::begin(kCarriers), std::end(kCarriers), id) != std::end(kCarriers);
}
