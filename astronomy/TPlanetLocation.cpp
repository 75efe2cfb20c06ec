/*
 * Places an observer on or above a body of the solar system and derives position, frame, civil
 * time, texts and sky colours from that. On the surface the observer turns with the body: a time
 * message drops the cached offset from the centre, and the next query rebuilds it from the current
 * orientation. Hovering freezes the frame instead, so the offset outlives time changes while the
 * body turns below, and the coordinates are worked back from the offset on demand. Bodies come
 * from gPlanetHost, and a frame can be built only once a situation has supplied both time and
 * body.
 */
#include "astronomy/TPlanetLocation.h"

#include "astronomy/HomeLocation.h"
#include "astronomy/TFlowingTime.h"
#include "astronomy/TInfoLineSink.h"
#include "astronomy/TSituationHost.h"
#include "astronomy/TStationaryLocation.h"
#include "astronomy/UAngleFormatting.h"
#include "astronomy/UFunMath.h"
#include "astronomy/VectorConstants.h"
#include "core/LStream.h"
#include "core/LString.h"
#include "core/UDebugging.h"
#include "astronomy/TSituationModel.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr SInt16 kInformationListID = 10035;
constexpr SInt16 kLatitudeLabelItem = 1;
constexpr SInt16 kLongitudeLabelItem = 2;
constexpr SInt16 kLocalTimeItem = 4;
constexpr SInt16 kViewFromItem = 7;
constexpr SInt16 kAboveItem = 10;
constexpr double kTitleElevation = 100.0;
constexpr char kSeparator[] = "   ";

constexpr SInt16 kEarthSurfaceIconID = 3000;
constexpr double kSurfaceIconCeiling = 30000.0;

// Ratio of the Earth's polar to its equatorial radius (flattening
// 1/298.257).
constexpr double kEarthAxisRatio = 0.9966471868221031;
// Julian centuries light takes over a metre.
constexpr double kLightCenturiesPerMetre = 1.0570008283030998e-18;
// The least hovering elevation per AU of the body's radius, metres.
constexpr double kHoverMetresPerRadiusAU = 2222190592.097445;
constexpr double kDaylightSavingSeconds = 3600.0;
constexpr double kHoverLatitude = 0.2792526803190927;   // 16 degrees
constexpr double kDefaultHoverElevation = 9723861592900.0;   // 65 AU

constexpr UInt16 kHorizonGrey = 12000;
constexpr SInt16 kBlackSkyBrightness = 0x7FFF;
// Sun heights (x 100000) where the sky starts to darken and is black.
constexpr double kNightHeight = -29000.0;
constexpr double kDayHeight = 17450.0;
constexpr double kBrightDayHeight = 5450.0;

// A daylight colour with the height band over which it fades; GetDaylightSky turns the elevation's
// place in that band into a colour and a brightness.
struct SkyKind {
    RGBColor sky;
    double fadeStart;   // metres where the air starts to thin out
    double fadeEnd;     // and where the sky is black
};

const SkyKind kEarthSky{{0x9999, 0xCCCC, 0xFFFF}, 5000.0, 40000.0};
const SkyKind kOtherSky{{0xFFFF, 0xCCCC, 0x9999}, 3000.0, 30000.0};

void Append(LString& text, const LString& more)
{
    text.AppendText(more.ConstTextPtr(), more.Length());
}

// Each component loses the fraction of the largest one, not below 0.
void Darken(RGBColor& colour, double fraction)
{
    // The same amount comes off all three components, so the weaker ones reach 0 first and the hue
    // deepens. For 0x9999, 0xCCCC, 0xFFFF and fraction 0.5 the loss is 32767, which leaves 6554,
    // 19661 and 32768.
    const UInt16 largest = std::max({colour.red, colour.green, colour.blue});
    const SInt32 loss = SInt32(fraction * largest);
    for (UInt16* c : {&colour.red, &colour.green, &colour.blue})
        *c = UInt16(std::max<SInt32>(0, SInt32(*c) - loss));
}

} // namespace

// The description is looked up first because TakeBodyName reads the name from it at the end. With
// a situation, AttachToSituation throws when no run-time body has this ID; with nil the location
// stays unbound.
TPlanetLocation::TPlanetLocation(TSituationModel* situation, SInt32 planetID)
    : TLocation(situation), fPlanetID(planetID)
{
    fClassID = kPlanetLocationClassID;
    fKind = locationKind_Planet;
    FindStaticPlanet();
    // A new location on the Earth starts with the home location's daylight saving; elsewhere the
    // flag must stay false.
    if (IsEarth() && gHomeLocation != nullptr)
        fUseDayLightSavings = gHomeLocation->UsesDaylightSaving();
    SetScenery(IsEarth() ? 1 : 0);
    if (situation != nullptr)
        AttachToSituation(situation);
    TakeBodyName();
}

// The cached offset and the hover frame are copied, not rebuilt, so the copy of a hovering
// location keeps its place above the body even when time has moved on since the frame was frozen.
TPlanetLocation::TPlanetLocation(const TPlanetLocation& original, TSituationModel* situation)
    : TLocation(original, situation),
      fSceneryID(original.fSceneryID),
      fScenery(original.fScenery),
      fPlanetID(original.fPlanetID),
      fUseDayLightSavings(original.fUseDayLightSavings),
      fZoneSeconds(original.fZoneSeconds),
      fHovering(original.fHovering),
      fSurface(original.fSurface),
      fOffset(original.fOffset),
      fOffsetValid(original.fOffsetValid),
      fPlanet(original.fPlanet),
      fStaticPlanet(original.fStaticPlanet),
      fElevation(original.fElevation),
      fHoverFrame(original.fHoverFrame),
      fUseBodyFrame(original.fUseBodyFrame)
{
    // With a nil argument this is the original's situation, so the copy of a bound location hears
    // time changes either way.
    if (fSituation != nullptr)
        fSituation->AddReceiver(this);
    // A run-time body belongs to one situation, so a new situation needs its own body of the same
    // ID.
    if (situation != nullptr)
        fPlanet = gPlanetHost != nullptr ? gPlanetHost->GetPlanetByID(situation, fPlanetID)
                                         : nullptr;
}

TPlanetLocation::TPlanetLocation(LStream* stream, TSituationModel* situation)
    : TLocation(stream, situation)
{
    fClassID = kPlanetLocationClassID;
    fKind = locationKind_Planet;
    ReadPlanetData(stream);
    if (situation != nullptr) {
        situation->AddReceiver(this);
        // The hover frame is not part of the stored data. It is rebuilt from the coordinates just
        // read, which takes the time and body of a situation.
        SetHovering(fHovering);
    }
    // Comes after ReadPlanetData, where the search by name can still replace fPlanetID.
    FindStaticPlanet();
}

TPlanetLocation::~TPlanetLocation() = default;

// The signature has no room for a situation, so gStreamingSituation carries it; it has to be set
// before the stream is read if the location is to be bound.
void* TPlanetLocation::CreateFromStream(LStream* stream)
{
    return new TPlanetLocation(stream, gStreamingSituation);
}

// Reads the fields in the order WriteLocationData puts them. The name must have been read already,
// since it serves as the second key to the body, and gDocumentVersion must be that of the stream,
// since it decides the field sizes.
void TPlanetLocation::ReadPlanetData(LStream* stream)
{
    // Up to version 2 the ID takes one byte, from version 3 on four; the wrong choice would shift
    // all the fields after it.
    fPlanetID = gDocumentVersion <= 2 ? stream->ReadInt8() : stream->ReadInt32();
    fElevation = stream->ReadFloat64();
    fSurface.latitude = stream->ReadFloat64();
    fSurface.longitude = stream->ReadFloat64();
    fZoneSeconds = stream->ReadInt32();
    // Before version 3 no scenery was stored, so it follows from the body, which is why the ID has
    // to be read first.
    const SInt32 scenery = gDocumentVersion >= 3 ? stream->ReadInt32() : (IsEarth() ? 1 : 0);
    fUseDayLightSavings = stream->ReadBoolean() != 0;
    fHovering = stream->ReadBoolean() != 0;
    fUseBodyFrame = stream->ReadBoolean() != 0;
    SetScenery(scenery);
    // An offset computed for the earlier coordinates no longer applies.
    fOffsetValid = false;
    if (fUseDayLightSavings && !IsEarth()) {
        SignalString_("fUseDayLightSavings && (fPlanetID != kEarthID)");
        fUseDayLightSavings = false;
    }
    // An unbound location keeps only its ID; AttachToSituation finds the body later.
    if (fSituation == nullptr)
        return;
    TLocationBody* body = gPlanetHost != nullptr
                              ? gPlanetHost->GetPlanetByID(fSituation, fPlanetID)
                              : nullptr;
    // When the ID is unknown to the situation the stored name decides, and below fPlanetID takes
    // the ID of the body found, so that the two agree again.
    if (body == nullptr && gPlanetHost != nullptr) {
        LString255 name;
        GetLocationName(name);
        body = gPlanetHost->FindPlanetByName(fSituation, name);
    }
    fPlanet = body;
    if (fPlanet == nullptr)
        SignalString_("fPlanet == NULL");
    else
        fPlanetID = fPlanet->GetPlanetID();
}

// Has to run again whenever fPlanetID changes, because radius, name, picture and colour all come
// from this description.
void TPlanetLocation::FindStaticPlanet()
{
    fStaticPlanet = gPlanetHost != nullptr ? gPlanetHost->FindStaticPlanet(fPlanetID) : nullptr;
    if (gPlanetHost == nullptr)
        SignalString_("gXApplication->fLHList->fPlanetDI->GetSun() == NULL");
    if (fStaticPlanet == nullptr)
        SignalString_("fStaticPlanet == NULL");
}

// Replaces whatever name the location had; without a description the old name stays.
void TPlanetLocation::TakeBodyName()
{
    if (fStaticPlanet == nullptr)
        return;
    LString255 name;
    fStaticPlanet->GetPlanetName(name);
    SetLocationName(name);
}

// The body moves and turns with time, so a new time counts as a change of location even though the
// coordinates stay the same.
void TPlanetLocation::ReceiveMessage(SInt32 message, void* parameter)
{
    if (message == msg_TimeChanged)
        LocationChanged();
}

void TPlanetLocation::ReadLocationData(LStream* stream)
{
    ReadName(stream);
    ReadPlanetData(stream);
    FindStaticPlanet();
    // Needs the body that ReadPlanetData has just found, and comes before LocationChanged so that
    // receivers meet the new hover frame.
    SetHovering(fHovering);
    LocationChanged();
}

// Field order and sizes must match ReadPlanetData for the same gDocumentVersion. The base writes
// class ID and name first.
void TPlanetLocation::WriteLocationData(LStream* stream) const
{
    // The stored coordinates of a hovering location follow its position.
    if (fHovering && fPlanet != nullptr && fTime != nullptr)
        const_cast<TPlanetLocation*>(this)->UpdateHoverCoordinates();
    TLocation::WriteLocationData(stream);
    if (gDocumentVersion <= 2)
        stream->WriteInt8(SInt8(fPlanetID));
    else
        stream->WriteInt32(fPlanetID);
    stream->WriteFloat64(fElevation);
    stream->WriteFloat64(fSurface.latitude);
    stream->WriteFloat64(fSurface.longitude);
    stream->WriteInt32(fZoneSeconds);
    if (gDocumentVersion >= 3)
        stream->WriteInt32(fSceneryID);
    stream->WriteBoolean(fUseDayLightSavings);
    stream->WriteBoolean(fHovering);
    stream->WriteBoolean(fUseBodyFrame);
}

TLocation* TPlanetLocation::CloneLocation(TSituationModel* situation) const
{
    return new TPlanetLocation(*this, situation);
}

Boolean TPlanetLocation::IsEarth() const
{
    return fPlanetID == kEarthID;
}

Boolean TPlanetLocation::HasAtmosphere() const
{
    return IsEarth() || fPlanetID == kOtherSkyBodyID;
}

TDynamicPlanet* TPlanetLocation::GetPlanet() const
{
    return fPlanet != nullptr ? fPlanet->AsDynamicPlanet() : nullptr;
}

void TPlanetLocation::AttachToSituation(TSituationModel* situation)
{
    // Must come before the base call, which replaces fSituation; afterwards the old situation
    // could no longer be reached and would go on sending its time messages here.
    if (fSituation != nullptr && fSituation != situation)
        fSituation->RemoveReceiver(this);
    TLocation::AttachToSituation(situation);
    if (situation == nullptr) {
        // Unbound, the location has no run-time body to lean on.
        fPlanet = nullptr;
        return;
    }
    situation->AddReceiver(this);
    fPlanet = gPlanetHost != nullptr ? gPlanetHost->GetPlanetByID(situation, fPlanetID) : nullptr;
    ThrowIfNil_(fPlanet);
    if (fStaticPlanet == nullptr)
        SignalString_("fStaticPlanet == NULL");
    // Last, because the hover frame is built from the time the base has just bound and the body
    // found above.
    SetHovering(fHovering);
}

// A nil body leaves everything as it was. The ID is set before the steps that ask IsEarth, so
// name, scenery and daylight saving follow the new body.
void TPlanetLocation::SetPlanet(TLocationBody* body)
{
    if (fPlanet == nullptr)
        SignalString_("fPlanet == NULL");
    if (body == nullptr)
        return;
    fPlanet = body;
    fPlanetID = body->GetPlanetID();
    fStaticPlanet = body->GetDescription();
    if (!IsEarth())
        fUseDayLightSavings = false;
    TakeBodyName();
    SetScenery(IsEarth() ? 1 : 0);
    LocationChanged();
}

// The ID is kept even when no entry is found, so it is still written out unchanged.
void TPlanetLocation::SetScenery(SInt32 sceneryID)
{
    fSceneryID = sceneryID;
    fScenery = gPlanetHost != nullptr ? gPlanetHost->FindScenery(sceneryID) : nullptr;
}

// While hovering, fSurface is only as fresh as its last update, so it is worked out again before
// it is handed over.
void TPlanetLocation::GetSurfaceCoordinates(TSphericalVector& outCoordinates)
{
    if (fHovering)
        UpdateHoverCoordinates();
    outCoordinates = fSurface;
}

// The angle is normalized first so that equal directions compare equal below.
void TPlanetLocation::SetLongitude(double longitude, Boolean setZone)
{
    longitude = NormalizeSignedAngle(longitude);
    // Done before the test for an unchanged longitude, so a caller can reset the zone without
    // moving. Only the Earth has the option, so other bodies keep their zone.
    if (setZone && GetDaylightSavingOption(nullptr)) {
        fZoneSeconds = ZoneSecondsFromLongitude(longitude);
        if (gPlanetHost != nullptr)
            gPlanetHost->UpdateTimeDisplay(fSituation);
    }
    // An unchanged longitude must not go on to SurfacePointMoved, which would overwrite a name
    // given by the user.
    if (longitude == fSurface.longitude)
        return;
    fSurface.longitude = longitude;
    SurfacePointMoved();
}

void TPlanetLocation::SetLatitude(double latitude)
{
    if (latitude == fSurface.latitude)
        return;
    fSurface.latitude = latitude;
    SurfacePointMoved();
}

void TPlanetLocation::SurfacePointMoved()
{
    // LocationChanged leaves a hovering offset alone, so a deliberate move has to drop it here and
    // freeze a new frame over the new point.
    if (fHovering) {
        RebuildHoverFrame();
        fOffsetValid = false;
    }
    // A place renamed by the user is a new place once it moves.
    TakeBodyName();
    LocationChanged();
}

// Sends no message; ReadLocationData, for one, calls LocationChanged after it.
void TPlanetLocation::SetHovering(Boolean hovering)
{
    fHovering = hovering;
    if (hovering)
        RebuildHoverFrame();
}

// Freezes the body's frame over the surface point at the present time. Time changes do not call
// this, and that is what lets the body turn beneath a hovering observer.
void TPlanetLocation::RebuildHoverFrame()
{
    if (fTime == nullptr) {
        SignalString_("fTime == NULL");
        return;
    }
    if (fPlanet == nullptr) {
        SignalString_("fPlanet == NULL");
        return;
    }
    fPlanet->BuildBodyFrame(fSurface, DynamicalCenturies(), fHoverFrame);
}

double TPlanetLocation::DynamicalCenturies() const
{
    return fTime != nullptr ? fTime->GetDynamicalCenturies() : 0.0;
}

double TPlanetLocation::BodyRadius() const
{
    return fStaticPlanet != nullptr ? fStaticPlanet->GetRadius() : 0.0;
}

// The upper limit is applied first, so the lower one wins if they ever cross. The negated
// comparison also catches a NaN, which becomes the minimum.
void TPlanetLocation::SetElevation(double metres)
{
    if (metres > kMaxStationaryElevation)
        metres = kMaxStationaryElevation;
    if (!(metres >= GetMinElevation()))
        metres = GetMinElevation();
    fElevation = metres;
    if (fOffsetValid) {
        // A surface offset is rebuilt on the oblate form; a hovering one,
        // which must survive, keeps its direction.
        if (fHovering)
            fOffset.ScaleToLength(metres * kAUPerMetre + BodyRadius());
        else
            fOffsetValid = false;
    }
    NotifyReceivers(msg_ElevationChanged, nullptr);
}

double TPlanetLocation::GetElevation() const
{
    return fElevation;
}

double TPlanetLocation::GetMinElevation() const
{
    return fHovering ? GetMinHoverElevation() : 1.0;
}

// The factor comes to about 1.5 percent of the radius: the Earth, with 6378 km, gives roughly 95
// km.
double TPlanetLocation::GetMinHoverElevation() const
{
    return BodyRadius() * kHoverMetresPerRadiusAU;
}

// On the surface the offset turns with the body and must be recomputed; while hovering it is the
// only record of where the observer is and has to be kept.
void TPlanetLocation::LocationChanged()
{
    if (!fHovering)
        fOffsetValid = false;
    TLocation::LocationChanged();
}

Boolean TPlanetLocation::GetDaylightSavingOption(Boolean* outUsesDaylightSaving) const
{
    if (outUsesDaylightSaving != nullptr)
        *outUsesDaylightSaving = fUseDayLightSavings;
    return IsEarth();
}

Boolean TPlanetLocation::UsesDaylightSaving() const
{
    return fUseDayLightSavings;
}

// Only the clock reading changes, not the place, so receivers get their own message and the offset
// stays valid.
void TPlanetLocation::SetDaylightSaving(Boolean on)
{
    if (!IsEarth()) {
        SignalString_("!(this->IsEarth())");
        return;
    }
    if (on == fUseDayLightSavings)
        return;
    fUseDayLightSavings = on;
    NotifyReceivers(msg_DaylightSavingChanged, nullptr);
}

// Zone and daylight saving add up: a zone of 3600 s with daylight saving on gives 7200 s, a
// twelfth of a day.
double TPlanetLocation::LocalOffsetDays() const
{
    return ((fUseDayLightSavings ? kDaylightSavingSeconds : 0.0) + fZoneSeconds) / kSecondsPerDay;
}

void TPlanetLocation::GetLocalTimeOffset(double& ioJulianDate) const
{
    if (IsEarth())
        ioJulianDate += LocalOffsetDays();
}

void TPlanetLocation::GetLocalCalendarDate(CalendarDate& outDate) const
{
    if (!IsEarth() || fTime == nullptr) {
        TLocation::GetLocalCalendarDate(outDate);
        return;
    }
    JulianDateToCalendar(fTime->GetJulianDate() + LocalOffsetDays(), outDate);
}

void TPlanetLocation::SetLocalCalendarDate(const CalendarDate& date, Boolean deferred)
{
    if (!IsEarth() || fTime == nullptr) {
        TLocation::SetLocalCalendarDate(date, deferred);
        return;
    }
    // The exact reverse of GetLocalCalendarDate: the offset added for display is taken off again
    // before the time is set.
    fTime->SetJulianDate(CalendarToJulianDate(date) - LocalOffsetDays(), deferred);
}

void TPlanetLocation::ComputeObserverOffset()
{
    // The local zenith in the equator of date: the last row of the
    // orientation, which takes the equator of date to the local frame. It
    // is what the situation's localizer gives when this is its location,
    // and it holds as well for a location not yet installed.
    TFixedMatrix frame;
    CopyOrientationMatrix(frame);
    TVector n(TFixedVector(frame.m[2][0], frame.m[2][1], frame.m[2][2]));
    const double radius = BodyRadius();
    const double height = fElevation * kAUPerMetre;
    if (IsEarth()) {
        // The ellipsoid's radius towards the latitude, then the height
        // along the local vertical.
        const double s = std::sin(fSurface.latitude);
        const double c = std::cos(fSurface.latitude);
        // At the equator k is 1 and the distance is radius plus height. At the pole k is 1 /
        // 0.99665, so z becomes 0.99665 times the radius plus height: about 6357 km instead of
        // 6378 km at height 0.
        const double b2 = kEarthAxisRatio * kEarthAxisRatio;
        const double k = 1.0 / std::sqrt(c * c + b2 * s * s);
        n.NormalizeVector();
        // Height is added with the same weight on each axis because it runs along the vertical;
        // only the surface part of z carries the flattening.
        n.x *= k * radius + height;
        n.y *= k * radius + height;
        n.z *= b2 * k * radius + height;
    } else {
        n.SafeScaleToLength(height + radius);
    }
    fOffset = n;
    fOffsetValid = true;
}

// The result is in astronomical units and includes the elevation.
double TPlanetLocation::GetDistanceFromCentre()
{
    if (!fOffsetValid)
        ComputeObserverOffset();
    return fOffset.VectorLength();
}

void TPlanetLocation::GetObserverPosition(TVector& outPosition, double accuracy)
{
    if (fSituation == nullptr || fPlanet == nullptr) {
        SignalString_(fSituation == nullptr ? "fSituation == NULL" : "fPlanet == NULL");
        outPosition = TVector(0, 0, 0);
        return;
    }
    // The body is taken where it was when light left its centre for the observer: about 0.02 s
    // earlier on the Earth's surface, about 9 hours at 65 AU.
    const double lightTime =
        (BodyRadius() * kMetresPerAU + fElevation) * kLightCenturiesPerMetre;
    fPlanet->ComputePositionAt(DynamicalCenturies() - lightTime, fSituation, accuracy,
                               outPosition);
    if (!fOffsetValid)
        ComputeObserverOffset();
    outPosition = VectorSum(outPosition, fOffset);
}

// Without fUseBodyFrame, or without a body, fOrientation keeps its last value.
void TPlanetLocation::GetOrientationMatrix()
{
    if (fPlanet == nullptr) {
        SignalString_("fPlanet == NULL");
        return;
    }
    if (!fUseBodyFrame)
        return;
    if (fHovering)
        fOrientation = fHoverFrame;
    else
        fPlanet->BuildBodyFrame(fSurface, DynamicalCenturies(), fOrientation);
    // The changed flag stays raised: the body turns under the location
    // between any two readings.
}

// Works the coordinates back from the offset: its direction is turned from the equator of date
// into axes fixed to the body at the present time, then read as longitude and latitude. The offset
// itself is not changed.
void TPlanetLocation::UpdateHoverCoordinates()
{
    if (!fHovering)
        return;
    if (fTime == nullptr || fPlanet == nullptr) {
        SignalString_(fTime == nullptr ? "fTime == NULL" : "fPlanet == NULL");
        return;
    }
    TFixedMatrix pole;
    // The frame for latitude 90 degrees has the body's pole as its zenith, which makes its third
    // axis the one latitudes are measured from; the half turn then brings its other two axes round
    // to the origin of longitudes.
    fPlanet->BuildBodyFrame(TSphericalVector(0.0, kTwoPi / 4, 1.0), DynamicalCenturies(), pole);
    TFixedMatrix toBody;
    toBody.MatrixProduct(kHalfTurnFixedMatrix, pole);
    if (!fOffsetValid)
        ComputeObserverOffset();
    TVector n = fOffset;
    n.NormalizeVector();
    TFixedVector direction(n);
    direction.SetToProduct(toBody, direction);
    const TSphericalVector spherical{TVector(direction)};
    fSurface.longitude = spherical.longitude;
    fSurface.latitude = spherical.latitude;
}

void TPlanetLocation::GetTitleText(LString& ioText)
{
    Append(ioText, LString255(kInformationListID, kViewFromItem));
    // Below 100 m the observer counts as standing on the body, and the title gives the name
    // without a distance.
    if (fElevation >= kTitleElevation) {
        LString255 distance;
        FormatDistance(fElevation, 3, distance);
        Append(ioText, distance);
        Append(ioText, LString255(kInformationListID, kAboveItem));
    }
    LString255 name;
    GetLocationName(name);
    Append(ioText, name);
}

void TPlanetLocation::AppendLocationInfo(TInfoLineSink* layer, Boolean title,
                                         Boolean coordinates, Boolean time)
{
    // Title and coordinates share one line, with the separator only when both are wanted; the time
    // gets a line of its own.
    if (title || coordinates) {
        LString255 line;
        if (title) {
            GetTitleText(line);
            if (coordinates)
                Append(line, LString255(kSeparator));
        }
        if (coordinates) {
            TSphericalVector surface;
            GetSurfaceCoordinates(surface);
            LString255 angle;
            Append(line, LString255(kInformationListID, kLongitudeLabelItem));
            Append(line, LString255(" "));
            FormatDMS(surface.longitude, angle);
            Append(line, angle);
            Append(line, LString255(kInformationListID, kLatitudeLabelItem));
            Append(line, LString255(" "));
            FormatDMS(surface.latitude, angle);
            Append(line, angle);
        }
        layer->DrawInfoLine(line.AsStringPtr());
    }
    if (time) {
        LString255 dateText, timeText;
        FormatLocalTime(dateText, timeText);
        Append(dateText, LString255(" "));
        Append(dateText, timeText);
        Append(dateText, LString255(kInformationListID, kLocalTimeItem));
        layer->DrawInfoLine(dateText.AsStringPtr());
    }
}

void TPlanetLocation::GetIconIDs(SInt16& outFirst, SInt16& outSecond) const
{
    if (IsEarth() && fElevation <= kSurfaceIconCeiling) {
        outFirst = kEarthSurfaceIconID;
        outSecond = gSituationHost != nullptr ? gSituationHost->GetSurfaceIconValue()
                                              : kFallbackIconValue;
        return;
    }
    TLocation::GetIconIDs(outFirst, outSecond);
}

void TPlanetLocation::CreateEditPanel(LView* container)
{
    if (gPlanetHost == nullptr || container == nullptr)
        return;
    gPlanetHost->BuildPlanetPanel(container, this);
}

SInt16 TPlanetLocation::GetPlanetPictureID() const
{
    return fStaticPlanet != nullptr ? fStaticPlanet->GetPictureID() : 0;
}

void TPlanetLocation::GetPlanetColour(RGBColor& outColour) const
{
    outColour = fStaticPlanet != nullptr ? fStaticPlanet->GetColour() : RGBColor{0, 0, 0};
}

// Gives the sky for height alone, before the Sun's altitude is considered. On false the outputs
// are left untouched, so the caller needs its own black sky.
Boolean TPlanetLocation::GetDaylightSky(RGBColor& outSky, SInt16& outBrightness) const
{
    if (!HasAtmosphere())
        return false;
    const SkyKind& kind = IsEarth() ? kEarthSky : kOtherSky;
    const double thinning = LinearRamp(kind.fadeStart, kind.fadeEnd, fElevation);
    if (thinning >= 1.0)
        return false;
    outSky = kind.sky;
    // Runs from -300 in full air towards 700 where the air ends. On the Earth at 22500 m the
    // thinning is 0.5, which gives 200.
    outBrightness = SInt16(SInt32(thinning * 1000.0) - 300);
    Darken(outSky, thinning);
    return true;
}

void TPlanetLocation::GetSkyColours(double accuracy, SInt16 screenDepth, RGBColor& outSky,
                                    RGBColor& outHorizon, SInt16& outBrightness)
{
    // The black sky is set up first, so that each early return below leaves complete results.
    outHorizon = RGBColor{kHorizonGrey, kHorizonGrey, kHorizonGrey};
    outSky = RGBColor{0, 0, 0};
    outBrightness = kBlackSkyBrightness;
    SInt16 brightness = 0;
    RGBColor sky;
    if (!GetDaylightSky(sky, brightness) || gPlanetHost == nullptr || fSituation == nullptr)
        return;
    TVector observer;
    GetObserverPosition(observer, accuracy);
    double s = 100000.0 * gPlanetHost->GetSunHeight(fSituation, observer, accuracy);
    if (IsEarth() && gPlanetHost->ShowsEclipseSky(fSituation)) {
        const double hidden = gPlanetHost->GetSunEclipseFraction(fSituation, observer);
        // Capping keeps a high Sun from outweighing the eclipse. When the Sun is wholly hidden, s
        // falls from 17450 to 17450 - 46450 * 0.9 = -24355, just above the night limit, so the sky
        // does not turn fully black.
        const double capped = std::min(s, kDayHeight);
        s = capped - (capped + 29000.0) * 0.9 * hidden;
    }
    const double darkness = 1.0 - LinearRamp(kNightHeight, kDayHeight, s);
    // Ends at a lower Sun than the darkness does, so the brightness reaches its day value while
    // the colour is still changing.
    const double dimness = 1.0 - LinearRamp(kNightHeight, kBrightDayHeight, s);
    if (darkness >= 1.0)
        return;
    const SInt16 depth = screenDepth;
    if (depth >= 8) {
        const UInt16 red = sky.red;
        Darken(sky, darkness);
        outHorizon = sky;
        // A low Sun reddens the horizon, starting from the red before darkening. On the Earth at
        // sea level s = 10000 gives 7450 * 3 + 39321 = 61671; at s = 0 the sum passes 65500 and is
        // cut there, so it fits 16 bits.
        if (s < kDayHeight)
            outHorizon.red = UInt16(std::min(65500.0, std::trunc((kDayHeight - s) * 3.0 + red)));
    } else if (depth >= 4) {
        // With few colours the sky has just two steps, day and dusk, split where s is 0; the
        // horizon stays grey.
        sky = s >= 0 ? RGBColor{0x9999, 0xCCCC, 0xFFFF} : RGBColor{0x3333, 0x6666, 0x9999};
    } else {
        sky = RGBColor{0, 0, 0};
    }
    outSky = sky;
    if (s >= 0 && s < 100 && brightness == -300)
        outBrightness = -150;
    else
        outBrightness = SInt16(brightness + SInt32((700 - brightness) * dimness));
}

// Rounds to whole hours, alike on both sides of 0. Fractions of a degree are dropped first: 7
// degrees gives 14 / 15 = 0, 8 gives 15 / 15 = 1 hour, and -100 gives -107 / 15 = -7 hours, or
// -25200 s.
SInt32 ZoneSecondsFromLongitude(double longitude)
{
    const SInt32 degrees = SInt32(longitude * kDegreesPerRadian);
    const SInt32 zone = longitude < 0 ? (degrees - 7) / 15 : (degrees + 7) / 15;
    return zone * 3600;
}

// The new location belongs to the caller. A nil body stands for the Sun, and nil comes back if
// that is not found either. With a reference body the observer is twice its semi-major axis away.
TPlanetLocation* NewHoverLocation(TSituationModel* situation, TLocationBody* body,
                                  TLocationBody* reference)
{
    const double elevation = reference != nullptr
                                 ? 2.0 * reference->GetSemiMajorAxis() * kMetresPerAU
                                 : kDefaultHoverElevation;
    if (body == nullptr && gPlanetHost != nullptr)
        body = gPlanetHost->GetPlanetByID(situation, kSunID);
    if (body == nullptr)
        return nullptr;
    auto* location = new TPlanetLocation(situation, body->GetPlanetID());
    location->SetLongitude(0.0, false);
    location->SetLatitude(kHoverLatitude);
    location->SetElevation(elevation);
    location->SetHovering(true);
    return location;
}

TPlanetLocation* NewHoverLocationAbove(TSituationModel* situation, TLocationBody* body)
{
    const TBodyDescription* description = body != nullptr ? body->GetDescription() : nullptr;
    const double radius = description != nullptr ? description->GetRadius() : 0.0;
    TPlanetLocation* location = NewHoverLocation(situation, body, nullptr);
    // Hovering is already on here, so the hovering minimum applies; with a nil body the radius is
    // 0 and the elevation becomes that minimum.
    if (location != nullptr)
        location->SetElevation(5.0 * radius * kMetresPerAU);
    return location;
}
