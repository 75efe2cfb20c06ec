// The built-in bodies of the solar-system data file, read as the planet tree
// and hung on a situation of their own as run-time planets, for the programs
// that check and time the computed positions.
//
// Positions relative to the Sun are geometric; those seen from the Earth
// are astrometric, as a sky view draws them: through the observer geometry
// of the run-time bodies, light time applied, no aberration nor nutation.
// All are in the mean equator and equinox of date.
#pragma once

#include "astronomy/Vectors.h"
#include "toolbox/ToolboxTypes.h"

#include <memory>
#include <string>
#include <vector>

class TDynamicPlanet;
class TPlanetDataInterface;
class TSituation;

// Right ascension and declination (radians) and distance (AU).
struct TSkyPosition {
    double rightAscension = 0;
    double declination = 0;
    double distance = 0;
};

// A place on the Earth: east longitude and latitude in radians, height in
// metres above the (spherical) Earth.
struct TEarthPlace {
    double longitude = 0;
    double latitude = 0;
    double height = 0;
};

// The accuracy (radians) at which the tools compute: finer than the finest
// level of every series, so every term is summed.
constexpr double kFullAccuracy = 1e-12;

class TBuiltInSky {
public:
    // Reads the data file at path (a Windows path; either slash). A file
    // that cannot be opened or read throws, after a report naming it.
    explicit TBuiltInSky(std::string path);
    ~TBuiltInSky();
    TBuiltInSky(const TBuiltInSky&) = delete;
    TBuiltInSky& operator=(const TBuiltInSky&) = delete;

    // Every body, the Sun first, then down the tree in pre-order.
    const std::vector<TDynamicPlanet*>& Bodies() const { return fBodies; }
    TDynamicPlanet& Body(SInt32 id) const;
    std::string NameOf(const TDynamicPlanet& body) const;
    TSituation& Situation() const { return *fSituation; }

    // Sets the situation's date (Julian date, UT); the positions asked
    // after it are computed afresh. Answers T, Julian centuries of
    // dynamical time from J2000.0.
    double SetDate(double julianDate);
    // Sets T (Julian centuries of dynamical time from J2000.0) alone, for
    // stepping through many dates without the calendar.
    void SetCenturies(double centuries);
    // The body's position relative to the Sun at the date set, to the
    // accuracy (radians); a finer accuracy at the same date refines it.
    TVector SunVector(TDynamicPlanet& body, double accuracy);
    // As seen from the centre of the Earth, and from a place on it, each a
    // new computation of the observer geometry at the date set.
    TSkyPosition Geocentric(TDynamicPlanet& body, double accuracy);
    TSkyPosition FromPlace(TDynamicPlanet& body, const TEarthPlace& place, double accuracy);

private:
    SInt32 NewStamp();
    // lightTime: from the Earth's centre to the observer, centuries.
    TSkyPosition FromEarth(TDynamicPlanet& body, const TVector& offset, double lightTime, double accuracy);

    // The file and its planet tree, as the program reads them; the series
    // bodies load their terms from the file.
    std::unique_ptr<TPlanetDataInterface> fPlanetData;
    std::unique_ptr<TSituation> fSituation;
    std::vector<TDynamicPlanet*> fBodies;
    double fCenturies = 0;
    SInt32 fStamp = 0;
};
