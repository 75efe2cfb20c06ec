// A viewing location on a body of the solar system: a point of its surface
// that turns with it, or a point hovering above it that does not. On the
// Earth it also keeps the civil time of the place, its zone and whether
// daylight saving is in force, which the time displays use.
//
// Units: longitude and latitude in radians (east and north positive),
// elevation in metres above the surface, the observer offset in
// astronomical units in the mean equator of date; zone seconds are standard
// time minus universal time (east of Greenwich positive). The bodies are
// reached through TPlanetHost.h.
//
// Stream form 'PlLo' (big-endian, after the class ID): the name (32 bytes),
// the planet id (signed 32-bit; one signed byte in documents of version 2
// and older), elevation, latitude and longitude (IEEE doubles), zone
// seconds (signed 32-bit), the scenery id (signed 32-bit; documents of
// version 3 on only), then daylight saving, hovering and the body-frame
// flag (one byte each).
//
// Messages (NotifyReceivers, parameter nil): msg_LocationChanged,
// msg_ElevationChanged, msg_DaylightSavingChanged.
#pragma once

#include "astronomy/TLocation.h"
#include "astronomy/TPlanetHost.h"

constexpr OSType kPlanetLocationClassID = FourCharCode("PlLo");

constexpr SInt32 msg_DaylightSavingChanged = 10114;

// Elevation of a new location, metres.
constexpr double kDefaultPlanetElevation = 3.0;

class TPlanetLocation : public TLocation, public LReceiver {
public:
    // On the body of the id, named after it; on the Earth daylight saving
    // follows the home location's.
    TPlanetLocation(TSituationModel* situation, SInt32 planetID);
    // Bound to the situation, or to the original's when it is nil.
    TPlanetLocation(const TPlanetLocation& original, TSituationModel* situation);
    // Reads what follows the class ID, by gDocumentVersion.
    TPlanetLocation(LStream* stream, TSituationModel* situation);
    ~TPlanetLocation() override;
    // The class-ID registry's creator of 'PlLo', bound to the situation
    // being read (gStreamingSituation).
    static void* CreateFromStream(LStream* stream);

    // msg_TimeChanged: LocationChanged.
    void ReceiveMessage(SInt32 message, void* parameter) override;

    void ReadLocationData(LStream* stream) override;
    void WriteLocationData(LStream* stream) const override;
    TLocation* CloneLocation(TSituationModel* situation) const override;
    void GetObserverPosition(TVector& outPosition, double accuracy) override;
    // Item 7 of string list 10035; from 100 m up the elevation and item 10;
    // then the name.
    void GetTitleText(LString& ioText) override;
    void GetSkyColours(double accuracy, SInt16 screenDepth, RGBColor& outSky, RGBColor& outHorizon,
                       SInt16& outBrightness) override;
    Boolean IsEarth() const override;
    TDynamicPlanet* GetPlanet() const override;
    Boolean HasAtmosphere() const override;
    void CreateEditPanel(LView* container) override;
    void GetIconIDs(SInt16& outFirst, SInt16& outSecond) const override;
    // Kept between GetMinElevation and 700 AU.
    void SetElevation(double metres) override;
    double GetMinElevation() const override;
    double GetElevation() const override;
    void GetLocalTimeOffset(double& ioJulianDate) const override;
    void GetLocalCalendarDate(CalendarDate& outDate) const override;
    void SetLocalCalendarDate(const CalendarDate& date, Boolean deferred) override;
    Boolean GetDaylightSavingOption(Boolean* outUsesDaylightSaving) const override;
    Boolean UsesDaylightSaving() const override;
    void SetDaylightSaving(Boolean on) override;
    // Throws 'nilP' when the situation has no body of the location's id.
    void AttachToSituation(TSituationModel* situation) override;
    void AppendLocationInfo(TInfoLineSink* layer, Boolean title, Boolean coordinates,
                            Boolean time) override;
    void LocationChanged() override;
    void GetOrientationMatrix() override;

    // Moves the location to the body, renamed after it.
    void SetPlanet(TLocationBody* body);
    void SetScenery(SInt32 sceneryID);
    // Longitude in [-pi, pi). With setZone, on the Earth the zone follows
    // the longitude.
    void SetLongitude(double longitude, Boolean setZone);
    void SetLatitude(double latitude);
    void SetHovering(Boolean hovering);
    void SetZoneSeconds(SInt32 seconds) { fZoneSeconds = seconds; }
    // Longitude and latitude; a hovering location derives them from its
    // position first.
    void GetSurfaceCoordinates(TSphericalVector& outCoordinates);
    // 1.4854 % of the body's radius, metres.
    double GetMinHoverElevation() const;
    // How far the observer stands from the body's centre, AU: on a
    // flattened body less than the radius and elevation away from its
    // equator.
    double GetDistanceFromCentre();
    SInt16 GetPlanetPictureID() const;
    void GetPlanetColour(RGBColor& outColour) const;

    SInt32 GetPlanetID() const { return fPlanetID; }
    SInt32 GetZoneSeconds() const { return fZoneSeconds; }
    SInt32 GetSceneryID() const { return fSceneryID; }
    Boolean IsHovering() const { return fHovering; }
    Boolean UsesBodyFrameForTesting() const { return fUseBodyFrame; }
    TLocationBody* GetBody() const { return fPlanet; }
    // The body's radius in astronomical units; 0 while no body is known.
    double BodyRadius() const;

private:
    void ReadPlanetData(LStream* stream);
    void FindStaticPlanet();
    void TakeBodyName();
    // Standard time plus daylight saving minus universal time, days.
    double LocalOffsetDays() const;
    double DynamicalCenturies() const;
    void ComputeObserverOffset();
    void UpdateHoverCoordinates();
    void RebuildHoverFrame();
    // After a change of longitude or latitude.
    void SurfacePointMoved();
    // The daylight sky before the Sun is taken into account; false when
    // the sky is black whatever the Sun does.
    Boolean GetDaylightSky(RGBColor& outSky, SInt16& outBrightness) const;

    SInt32 fSceneryID = 0;
    TSceneryEntry* fScenery = nullptr;
    SInt32 fPlanetID;
    Boolean fUseDayLightSavings = false;
    SInt32 fZoneSeconds = 0;
    Boolean fHovering = false;
    TSphericalVector fSurface{0, 0, 0};
    TVector fOffset{0, 0, 0};
    Boolean fOffsetValid = false;
    TLocationBody* fPlanet = nullptr;
    const TBodyDescription* fStaticPlanet = nullptr;
    double fElevation = kDefaultPlanetElevation;
    TFixedMatrix fHoverFrame;
    Boolean fUseBodyFrame = true;
};

// Standard time minus universal time of the zone the longitude lies in,
// seconds: whole degrees, 7 degrees of them towards the next zone.
SInt32 ZoneSecondsFromLongitude(double longitude);

// A location hovering above the body (the situation's Sun when nil), at 16
// degrees of latitude and twice the reference body's semi-major axis (65 AU
// without one); nil when there is no body.
TPlanetLocation* NewHoverLocation(TSituationModel* situation, TLocationBody* body,
                                  TLocationBody* reference);
// A location hovering above the body at five times its radius.
TPlanetLocation* NewHoverLocationAbove(TSituationModel* situation, TLocationBody* body);
