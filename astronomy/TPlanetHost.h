// What a planet location needs of the bodies of the solar system and of the
// application around them. The bodies and their stored descriptions
// implement TLocationBody and TBodyDescription; the application implements
// TPlanetHost and installs itself in gPlanetHost. Without a host (in tests
// that bring none, and before the application is built) no body is found:
// a location still keeps, reads and writes its data and its civil time, but
// has no position, frame or scenery.
//
// Units: lengths in astronomical units, times in Julian centuries of
// dynamical time since J2000.0, angles in radians; positions and frames in
// the mean equator of date.
#pragma once

#include "astronomy/FixedVectors.h"
#include "astronomy/TPlanetNode.h"
#include "astronomy/Vectors.h"
#include "toolbox/ToolboxTypes.h"

class LString;
class LView;
class TDynamicPlanet;
class TPlanetLocation;
class TSituationModel;
struct TSceneryEntry;

// The ids the locations treat apart: the Sun and the Earth (TPlanetNode.h),
// and the other body with an atmosphere and a coloured sky.
constexpr SInt32 kOtherSkyBodyID = 6;

// A body as it is stored in the planet data: what stays the same whatever
// the date.
class TBodyDescription {
public:
    virtual ~TBodyDescription() = default;

    virtual SInt32 GetPlanetID() const = 0;
    virtual void GetPlanetName(LString& outName) const = 0;
    // The equatorial radius, AU.
    virtual double GetRadius() const = 0;
    virtual SInt16 GetPictureID() const = 0;
    // The first of its colours, 16-bit components.
    virtual RGBColor GetColour() const = 0;
};

// A body at run time in one situation.
class TLocationBody {
public:
    virtual ~TLocationBody() = default;

    virtual SInt32 GetPlanetID() const = 0;
    // Its stored description; nil when the planet data lack it.
    virtual const TBodyDescription* GetDescription() const = 0;
    // The semi-major axis of its orbit, AU.
    virtual double GetSemiMajorAxis() const = 0;
    // The frame that turns with the body at the surface point (longitude,
    // latitude; the radius is not used): equator of date to the local
    // horizon, at the time T.
    virtual void BuildBodyFrame(const TSphericalVector& surface, double centuries,
                                TFixedMatrix& outFrame) = 0;
    // The position of its centre at the time T, with the situation's
    // computation stamp and to the accuracy (radians per pixel).
    virtual void ComputePositionAt(double centuries, TSituationModel* situation, double accuracy,
                                   TVector& outPosition) = 0;
    // The run-time planet itself, as TLocation::GetPlanet hands it out.
    virtual TDynamicPlanet* AsDynamicPlanet() = 0;
};

class TPlanetHost {
public:
    virtual ~TPlanetHost() = default;

    // The situation's body of the id, nil when there is none.
    virtual TLocationBody* GetPlanetByID(TSituationModel* situation, SInt32 id) = 0;
    // The body of the name; the Earth, with a message, when there is none.
    virtual TLocationBody* FindPlanetByName(TSituationModel* situation, const LString& name) = 0;
    // The stored body of the id below the Sun of the application's planet
    // data; nil, reported, when the data or the body are missing.
    virtual const TBodyDescription* FindStaticPlanet(SInt32 id) = 0;
    // The entry of the global scenery list, nil without list or entry.
    virtual TSceneryEntry* FindScenery(SInt32 id) = 0;

    // The sine of the Sun's altitude for the observer plus 0.01, less the
    // Sun's angular radius.
    virtual double GetSunHeight(TSituationModel* situation, const TVector& observer,
                                double accuracy) = 0;
    // Whether the situation's planet layer darkens the sky in an eclipse,
    // and how much of the Sun the Moon hides from the observer (0 to 1).
    virtual Boolean ShowsEclipseSky(TSituationModel* situation) = 0;
    virtual double GetSunEclipseFraction(TSituationModel* situation, const TVector& observer) = 0;

    // Builds the planet location's panel into the container and hands it
    // the location, which stays the caller's: layout 'PPob' 2004 in the
    // location dialog (a container of pane ID 2003), 2001 anywhere else.
    virtual void BuildPlanetPanel(LView* container, TPlanetLocation* location) = 0;
    // The time floater shows the situation's time anew, when it exists.
    virtual void UpdateTimeDisplay(TSituationModel* situation) = 0;
    // Hides the splash window when it is showing.
    virtual void HideSplashWindow() = 0;
};

// The application once it is built; nil before and in most tests.
extern TPlanetHost* gPlanetHost;
