// Where the observer of a viewing situation stands: the base of the planet,
// stationary and spaceship locations. A location gives the observer's
// position, the orientation of its local frame, the sky colours and the
// texts of titles and on-screen information, and tells its receivers when
// it changes.
//
// Units: positions in astronomical units, in the mean equatorial frame in
// which the planets' positions are given; elevations in metres; dates are
// Julian dates of universal time.
// Orientation: a fixed-point matrix (FixedVectors.h) that takes directions
// in the mean equator of date to the local frame; the localizer reads it
// for frame kind 1 through CopyOrientationMatrix.
//
// A location is bound to a situation (its time is the situation's) or
// unbound (nil situation and time), as while it is being read, stored or
// kept as the home location.
//
// Stream form, big-endian: the class ID (written by WriteLocationData and
// consumed by whoever chose the class before the data are read), then the
// name as 32 bytes, a NUL-terminated text; subclasses add their fields.
//
// Messages (NotifyReceivers, parameter nil): msg_LocationChanged,
// msg_ElevationChanged.
#pragma once

#include "astronomy/Calendar.h"
#include "astronomy/FixedVectors.h"
#include "astronomy/Vectors.h"
#include "core/LSender.h"

class LStream;
class LString;
class LView;
class TDynamicPlanet;
class TFlowingTime;
class TInfoLineSink;
class TSituationModel;

constexpr SInt32 msg_LocationChanged = 10000;
constexpr SInt32 msg_ElevationChanged = 10007;

constexpr OSType kNoLocationClassID = FourCharCode("none");

enum LocationKind : UInt8 {
    locationKind_Base = 0,
    locationKind_Planet = 1,
    locationKind_Stationary = 2,
    locationKind_SpaceShip = 3,
};

// The stored name: at most 31 characters and the NUL after them.
constexpr int kLocationNameBytes = 32;

class TLocation : public LSender {
public:
    // Named by item 2 of string list 10005, with a zero orientation.
    explicit TLocation(TSituationModel* situation);
    // Copies the class, kind, name and orientation. A nil situation keeps
    // the original's situation and time.
    TLocation(const TLocation& original, TSituationModel* situation);
    // Reads the name that follows the class ID; sends nothing.
    TLocation(LStream* stream, TSituationModel* situation);
    ~TLocation() override;

    TLocation& operator=(const TLocation&) = delete;

    // Reads the name, then LocationChanged.
    virtual void ReadLocationData(LStream* stream);
    // Writes the class ID and the name.
    virtual void WriteLocationData(LStream* stream) const;
    // A new copy bound to the situation (nil allowed), owned by the caller.
    virtual TLocation* CloneLocation(TSituationModel* situation) const = 0;
    // The observer's position in astronomical units. accuracy is the view's
    // radians per pixel, for the planet computations behind the position.
    virtual void GetObserverPosition(TVector& outPosition, double accuracy) = 0;
    // Appends the location's part of the view's title (nothing here).
    virtual void GetTitleText(LString& ioText);
    // The colours are 16-bit RGB; brightness 0x7FFF is a black sky. The
    // accuracy is the view's radians per pixel (0 without a projector), the
    // depth the screen's bits per pixel, which chooses the sky's colours.
    virtual void GetSkyColours(double accuracy, SInt16 screenDepth, RGBColor& outSky,
                               RGBColor& outHorizon, SInt16& outBrightness);
    virtual Boolean IsEarth() const;
    virtual TDynamicPlanet* GetPlanet() const;
    virtual Boolean HasAtmosphere() const;
    // Builds the location's panel of the location dialog into the container.
    virtual void CreateEditPanel(LView* container) = 0;
    virtual void GetIconIDs(SInt16& outFirst, SInt16& outSecond) const;
    // Metres; each kind keeps them within its own limits.
    virtual void SetElevation(double metres) = 0;
    virtual double GetMinElevation() const;
    virtual double GetElevation() const = 0;
    // Adds the offset of local civil time to a Julian date (none here).
    virtual void GetLocalTimeOffset(double& ioJulianDate) const;
    // The time's date as the location's clock shows it (universal time here).
    virtual void GetLocalCalendarDate(CalendarDate& outDate) const;
    virtual void SetLocalCalendarDate(const CalendarDate& date, Boolean deferred);
    // Whether daylight saving applies here at all; when it does and
    // outUsesDaylightSaving is not nil, whether it is in force.
    virtual Boolean GetDaylightSavingOption(Boolean* outUsesDaylightSaving) const;
    virtual Boolean UsesDaylightSaving() const;
    virtual void SetDaylightSaving(Boolean on);
    // Binds the situation and its time, then LocationChanged.
    virtual void AttachToSituation(TSituationModel* situation);
    // The location's lines of the on-screen information.
    virtual void AppendLocationInfo(TInfoLineSink* layer, Boolean title, Boolean coordinates,
                                    Boolean time);
    // Raises the changed flag and sends msg_LocationChanged.
    virtual void LocationChanged();
    // Brings the orientation matrix up to date.
    virtual void GetOrientationMatrix() = 0;

    OSType GetClassID() const { return fClassID; }
    LocationKind GetKind() const { return fKind; }
    TSituationModel* GetSituation() const { return fSituation; }
    Boolean HasChangedForTesting() const { return fChanged; }

    void GetLocationName(LString& outName) const;
    // Longer names keep their first 31 characters.
    void SetLocationName(const LString& name);
    // The time jumps to the computer's clock (universal time).
    void SetTimeToNow();
    // The local date and time as the time displays show them.
    void FormatLocalTime(LString& outDateText, LString& outTimeText) const;
    // The observer's position in the ecliptic of date.
    void GetEclipticPosition(TVector& outPosition, double accuracy);
    // The orientation, brought up to date first when the location changed.
    void CopyOrientationMatrix(TFixedMatrix& outMatrix);

protected:
    void ReadName(LStream* stream);

    OSType fClassID = kNoLocationClassID;
    LocationKind fKind = locationKind_Base;
    TSituationModel* fSituation;
    char fName[kLocationNameBytes] = {};
    TFixedMatrix fOrientation;
    Boolean fChanged = true;
    TFlowingTime* fTime;
};
