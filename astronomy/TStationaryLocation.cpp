/*
 * Keeps an observer at a fixed point in space, held as one equatorial vector in AU that other code
 * can set, stream, clone and show as text. The position enters through the stream, a setter or a
 * change of elevation, and GetObserverPosition hands it out unchanged. Elevation is not stored: it
 * is the length of that vector, so changing one changes the other. The function at the end
 * registers the stream creators of this and two other location classes.
 */
#include "astronomy/TStationaryLocation.h"

#include "astronomy/EarthFrames.h"
#include "astronomy/TInfoLineSink.h"
#include "astronomy/TLocalizer.h"
#include "astronomy/TPlanetLocation.h"
#include "astronomy/TSituationHost.h"
#include "astronomy/TSpaceShipLocation.h"
#include "core/LStream.h"
#include "core/LString.h"
#include "core/UClassRegistry.h"
#include "core/UDebugging.h"
#include "astronomy/TSituationModel.h"

namespace {

constexpr SInt16 kInformationListID = 10035;
constexpr SInt16 kViewFromItem = 7;
constexpr SInt16 kCoordinateLabelsListID = 10022;
// The labels for y and z are taken from the two items after this one, so the three must stay
// consecutive in the list.
constexpr SInt16 kXLabelItem = 3;
constexpr SInt16 kCoordinateDigits = 10;
constexpr char kSeparator[] = "   ";

void Append(LString& text, const LString& more)
{
    text.AppendText(more.ConstTextPtr(), more.Length());
}

void AppendCoordinate(LString& line, SInt16 labelItem, double value)
{
    Append(line, LString255(kCoordinateLabelsListID, labelItem));
    LString255 number;
    number.AssignFormattedDouble(value, 0, kCoordinateDigits);
    Append(line, number);
}

} // namespace

TStationaryLocation::TStationaryLocation(TSituationModel* situation) : TLocation(situation)
{
    fClassID = kStationaryLocationClassID;
    fKind = locationKind_Stationary;
}

TStationaryLocation::TStationaryLocation(const TStationaryLocation& original,
                                         TSituationModel* situation)
    : TLocation(original, situation), fPosition(original.fPosition)
{
}

TStationaryLocation::TStationaryLocation(LStream* stream, TSituationModel* situation)
    : TLocation(stream, situation)
{
    fClassID = kStationaryLocationClassID;
    fKind = locationKind_Stationary;
    ReadPosition(stream);
}

void* TStationaryLocation::CreateFromStream(LStream* stream)
{
    // A creator receives only the stream, so the situation has to be in gStreamingSituation before
    // the object is read.
    return new TStationaryLocation(stream, gStreamingSituation);
}

// Shared by the stream constructor and ReadLocationData; the order x, y, z must match
// WriteLocationData, and the base class data comes first in both directions.
void TStationaryLocation::ReadPosition(LStream* stream)
{
    fPosition.x = stream->ReadFloat64();
    fPosition.y = stream->ReadFloat64();
    fPosition.z = stream->ReadFloat64();
}

void TStationaryLocation::ReadLocationData(LStream* stream)
{
    TLocation::ReadLocationData(stream);
    ReadPosition(stream);
    LocationChanged();
}

void TStationaryLocation::WriteLocationData(LStream* stream) const
{
    TLocation::WriteLocationData(stream);
    stream->WriteFloat64(fPosition.x);
    stream->WriteFloat64(fPosition.y);
    stream->WriteFloat64(fPosition.z);
}

TLocation* TStationaryLocation::CloneLocation(TSituationModel* situation) const
{
    return new TStationaryLocation(*this, situation);
}

void TStationaryLocation::GetObserverPosition(TVector& outPosition, double accuracy)
{
    // The point is stored, not computed, so accuracy has no effect.
    outPosition = fPosition;
}

// Appends to ioText without clearing it, so a caller can build a longer line around the title.
void TStationaryLocation::GetTitleText(LString& ioText)
{
    Append(ioText, LString255(kInformationListID, kViewFromItem));
    LString255 name;
    GetLocationName(name);
    Append(ioText, name);
}

void TStationaryLocation::CreateEditPanel(LView* container)
{
    if (gSituationHost != nullptr)
        gSituationHost->BuildStationaryPanel(container, this);
}

void TStationaryLocation::SetElevation(double metres)
{
    if (metres > kMaxStationaryElevation)
        metres = kMaxStationaryElevation;
    // Written as a negated comparison so that a NaN, which fails every comparison, also ends up at
    // the minimum. Coming second, the minimum wins should the two limits ever cross.
    if (!(metres >= GetMinElevation()))
        metres = GetMinElevation();
    // Only the distance from the origin changes; the direction is kept.
    fPosition.SafeScaleToLength(metres * kAUPerMetre);
    NotifyReceivers(msg_ElevationChanged, nullptr);
}

double TStationaryLocation::GetElevation() const
{
    // For example, a position of (3, 4, 0) AU has length 5, so the result is 5 AU in metres.
    return fPosition.VectorLength() * kMetresPerAU;
}

void TStationaryLocation::AppendLocationInfo(TInfoLineSink* layer, Boolean title,
                                             Boolean coordinates, Boolean time)
{
    // The time flag alone draws nothing, as this line has no time part.
    if (!title && !coordinates)
        return;
    LString255 line;
    if (title) {
        GetTitleText(line);
        Append(line, LString255(kSeparator));
    }
    if (coordinates) {
        AppendCoordinate(line, kXLabelItem, fPosition.x);
        Append(line, LString255(kSeparator));
        AppendCoordinate(line, kXLabelItem + 1, fPosition.y);
        Append(line, LString255(kSeparator));
        AppendCoordinate(line, kXLabelItem + 2, fPosition.z);
    }
    layer->DrawInfoLine(line.AsStringPtr());
}

void TStationaryLocation::GetOrientationMatrix()
{
    // The transpose of a rotation is its inverse. The view axes depend on neither position nor
    // time, so clearing fChanged needs no further work.
    fOrientation.TransposedMatrix(gJ2000EclipticRotation);
    fChanged = false;
}

void TStationaryLocation::SetPosition(const TVector& position)
{
    fPosition = position;
    LocationChanged();
}

void TStationaryLocation::SetEclipticPosition(const TVector& position)
{
    SignalIf_(fSituation == nullptr);
    if (fSituation == nullptr)
        return;
    // The conversion works in place, so it runs on a copy and the caller's vector stays as it was.
    TVector equatorial = position;
    fSituation->fLocalizer->EclipticToEquatorial(equatorial);
    fPosition = equatorial;
    LocationChanged();
}

void RegisterLocationClasses()
{
    RegisterClassCreator(kStationaryLocationClassID, TStationaryLocation::CreateFromStream);
    RegisterClassCreator(kSpaceShipLocationClassID, TSpaceShipLocation::CreateFromStream);
    RegisterClassCreator(kPlanetLocationClassID, TPlanetLocation::CreateFromStream);
}
