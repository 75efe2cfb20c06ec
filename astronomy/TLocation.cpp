/*
 * Models a viewing place that belongs to no planet: black sky, no atmosphere, no daylight saving,
 * and local time the same as the situation's time. It keeps a fixed-size name, an orientation
 * matrix, and pointers to a situation and that situation's time, either of which may be null.
 * LocationChanged raises fChanged and tells receivers; CopyOrientationMatrix tests that flag
 * before it hands out the matrix.
 */
#include "astronomy/TLocation.h"

#include "astronomy/DateFormatting.h"
#include "astronomy/TFlowingTime.h"
#include "astronomy/TLocalizer.h"
#include "astronomy/TSituationHost.h"
#include "core/LStream.h"
#include "core/LString.h"
#include "core/UDebugging.h"
#include "astronomy/TSituationModel.h"

#include <cstring>

namespace {

constexpr SInt16 kSignsListID = 10005;
constexpr SInt16 kUntitledNameItem = 2;
constexpr SInt16 kElsewhereIconID = 3001;
constexpr UInt16 kHorizonGrey = 12000;
constexpr SInt16 kBlackSkyBrightness = 0x7FFF;

TFlowingTime* TimeOf(TSituationModel* situation)
{
    return situation != nullptr ? situation->fTime : nullptr;
}

// The name as a C text of at most 31 characters, NUL-filled to its end so
// that the stored form never carries stray bytes.
void StoreName(char (&name)[kLocationNameBytes], const unsigned char* text, SInt32 length)
{
    // Clearing the whole array first supplies both the terminator and the padding. The copy stops
    // at the given length, at 31 characters or at an embedded NUL, whichever comes first.
    std::memset(name, 0, sizeof name);
    SInt32 kept = 0;
    while (kept < length && kept < kLocationNameBytes - 1 && text[kept] != 0)
        ++kept;
    std::memcpy(name, text, std::size_t(kept));
}

} // namespace

TLocation::TLocation(TSituationModel* situation) : fSituation(situation), fTime(TimeOf(situation))
{
    const LString255 untitled(kSignsListID, kUntitledNameItem);
    StoreName(fName, untitled.ConstTextPtr(), untitled.Length());
}

// Situation and time are chosen by the same test, so a copy made for another situation doesn't
// keep the original's time. A null situation keeps both of the original's.
TLocation::TLocation(const TLocation& original, TSituationModel* situation)
    : LSender(original),
      fClassID(original.fClassID),
      fKind(original.fKind),
      fSituation(situation != nullptr ? situation : original.fSituation),
      fOrientation(original.fOrientation),
      fTime(situation != nullptr ? TimeOf(situation) : original.fTime)
{
    std::memcpy(fName, original.fName, sizeof fName);
}

TLocation::TLocation(LStream* stream, TSituationModel* situation)
    : fSituation(situation), fTime(TimeOf(situation))
{
    // Reads the name alone. WriteLocationData puts the class ID before it, so the caller must
    // already have consumed that.
    ReadName(stream);
}

TLocation::~TLocation() = default;

void TLocation::ReadName(LStream* stream)
{
    stream->ReadExactly(fName, kLocationNameBytes);
    // A stored name need not end within its bytes; this one always does.
    fName[kLocationNameBytes - 1] = 0;
}

void TLocation::ReadLocationData(LStream* stream)
{
    ReadName(stream);
    LocationChanged();
}

void TLocation::WriteLocationData(LStream* stream) const
{
    stream->WriteUInt32(fClassID);
    // Writes the full array whatever the name's length, matching the fixed count that ReadName
    // takes.
    stream->WriteExactly(fName, kLocationNameBytes);
}

void TLocation::GetTitleText(LString& ioText)
{
}

// Date and the second argument are ignored: the sky is black and the horizon dark grey at any
// time.
void TLocation::GetSkyColours(double, SInt16, RGBColor& outSky, RGBColor& outHorizon,
                              SInt16& outBrightness)
{
    outSky = RGBColor{0, 0, 0};
    outHorizon = RGBColor{kHorizonGrey, kHorizonGrey, kHorizonGrey};
    outBrightness = kBlackSkyBrightness;
}

Boolean TLocation::IsEarth() const
{
    return false;
}

TDynamicPlanet* TLocation::GetPlanet() const
{
    return nullptr;
}

Boolean TLocation::HasAtmosphere() const
{
    return false;
}

void TLocation::GetIconIDs(SInt16& outFirst, SInt16& outSecond) const
{
    outFirst = kElsewhereIconID;
    outSecond = gSituationHost != nullptr ? gSituationHost->GetElsewhereIconValue()
                                          : kFallbackIconValue;
}

double TLocation::GetMinElevation() const
{
    return 1.0;
}

// Leaving the date untouched amounts to a zero offset from universal time.
void TLocation::GetLocalTimeOffset(double& ioJulianDate) const
{
}

void TLocation::GetLocalCalendarDate(CalendarDate& outDate) const
{
    SignalIf_(fTime == nullptr);
    // Without a time outDate is not written, so callers should initialise it.
    if (fTime != nullptr)
        JulianDateToCalendar(fTime->GetJulianDate(), outDate);
}

void TLocation::SetLocalCalendarDate(const CalendarDate& date, Boolean deferred)
{
    SignalIf_(fTime == nullptr);
    if (fTime != nullptr)
        fTime->SetJulianDate(CalendarToJulianDate(date), deferred);
}

// The result tells whether the option exists here, the output whether it is switched on. The
// pointer may be null when only the first matters, as in FormatLocalTime.
Boolean TLocation::GetDaylightSavingOption(Boolean* outUsesDaylightSaving) const
{
    if (outUsesDaylightSaving != nullptr)
        *outUsesDaylightSaving = false;
    return false;
}

Boolean TLocation::UsesDaylightSaving() const
{
    return false;
}

void TLocation::SetDaylightSaving(Boolean on)
{
    SignalString_("Shouldn't set DST for a non-Earth location");
}

void TLocation::AttachToSituation(TSituationModel* situation)
{
    fSituation = situation;
    // fTime is a cached copy of the situation's pointer and must be renewed together with
    // fSituation, or dates would still go to the former situation's time.
    fTime = TimeOf(situation);
    LocationChanged();
}

void TLocation::AppendLocationInfo(TInfoLineSink* layer, Boolean title, Boolean coordinates,
                                   Boolean time)
{
}

void TLocation::LocationChanged()
{
    // Raised before the message, so a receiver that asks for the matrix straight away finds the
    // flag set.
    fChanged = true;
    NotifyReceivers(msg_LocationChanged, nullptr);
}

void TLocation::GetLocationName(LString& outName) const
{
    outName.AssignText(fName, SInt32(std::strlen(fName)));
}

void TLocation::SetLocationName(const LString& name)
{
    StoreName(fName, name.ConstTextPtr(), name.Length());
}

void TLocation::SetTimeToNow()
{
    SignalIf_(fTime == nullptr);
    if (fTime != nullptr)
        fTime->SetJulianDate(CurrentUniversalJulianDate(), false);
}

void TLocation::FormatLocalTime(LString& outDateText, LString& outTimeText) const
{
    // Zeroed because GetLocalCalendarDate leaves it alone when there is no time.
    CalendarDate date{};
    GetLocalCalendarDate(date);
    // A place without a daylight saving option has its time formatted as universal.
    const Boolean universal = !GetDaylightSavingOption(nullptr);
    FormatDateAndTime(date, outDateText, outTimeText, false, universal);
}

// The observer's position comes in equatorial axes and is turned by the obliquity of the
// situation's date. With no situation it is signalled and stays equatorial.
void TLocation::GetEclipticPosition(TVector& outPosition, double accuracy)
{
    GetObserverPosition(outPosition, accuracy);
    SignalIf_(fSituation == nullptr);
    if (fSituation != nullptr)
        fSituation->fLocalizer->EquatorialToEcliptic(outPosition);
}

void TLocation::CopyOrientationMatrix(TFixedMatrix& outMatrix)
{
    // GetOrientationMatrix is called only after a change; otherwise the stored matrix is copied as
    // it stands.
    if (fChanged)
        GetOrientationMatrix();
    outMatrix = fOrientation;
}
