// The 34 solar-system bodies the program holds and from which the data tools
// write the built-in records of the solar-system data file: the Sun, the
// eight major planets, the ninth planet and 24 moons. The record fillers
// read everything from here: the tables give the constants, the functions
// at the end the values derived from them by fixed rules.
//
// Every table lists the bodies in file order (the order of kBuiltInBodies);
// each row carries the body's id so that a misplaced row shows. Ids 14, 15,
// 16 and 27 are not used.
//
// Units: masses in solar masses, diameters in AU, magnitudes x 100, epochs
// in Julian centuries from J2000.0, rates per Julian century. Orbital
// elements are in degrees except those of the five moons of Uranus, which
// are in radians; the filler converts the others with
// ConvertDegreesToRadians. The major planets' elements are those of Meeus,
// Astronomical Algorithms, 2nd ed. (1998), Tables 31.A and 31.B, made into
// kPlanetMeanElements by tools/make_meeus_tables.py.
#pragma once

#include "astronomy/LinearElements.h"
#include "astronomy/PolynomialElements.h"
#include "astronomy/TStaticPlanet.h"
#include "toolbox/ToolboxTypes.h"

constexpr int kBuiltInBodyCount = 34;
constexpr int kMajorPlanetCount = 8;
// The string list whose items name the bodies.
constexpr SInt16 kBodyNameList = 10011;


struct BuiltInBody {
    SInt32 id;
    SInt32 parentID;                 // 0: none
    SInt16 nameItem;                 // item of string list kBodyNameList
    UInt8 planetKind;                // record kind in the data file
    SInt32 bodyType;
    SInt16 pictureID;                // also the colour icon id
    OSType orbitClass;               // class ID of the orbital elements
    double epoch;                    // of the elements
    EarthReferenceFrameType frame;   // of the elements
    SInt16 termSlot;                 // in the term index: 1 Mercury .. 8 Neptune; 0 none
};

struct BodyPhysics {
    SInt32 id;
    double mass;
    double diameter;
    SInt16 absoluteMagnitude;        // H
    double lightTime;                // kLightTimeFromOrbit: derived
    double reserved;                 // second double of the record
    double fixedInterval;            // kIntervalFromRate: derived
};

constexpr double kLightTimeFromOrbit = -1;
constexpr double kIntervalFromRate = -1;

// Pole right ascension and declination with their rates; the prime meridian
// at J2000.0 and its rate.
struct BodyRotation {
    SInt32 id;
    double poleRightAscension[2];    // degrees, degrees per century
    double poleDeclination[2];       // degrees, degrees per century
    double meridian;                 // degrees; the Moon: radians
    double rotationRate;             // degrees per day; the Moon: degrees per century
};

// The same, as the record stores it: radians and radians per century.
struct StoredRotation {
    double poleRightAscension[2];
    double poleDeclination[2];
    double meridian;
    double rotationRate;
};

struct BodyColours {
    SInt32 id;
    RGBColor first;
    RGBColor second;
};

enum class ElementAngles : UInt8 { kDegrees, kRadians };

// Which motion of its orbit sets how often a body's elements are recomputed.
enum class IntervalRule : UInt8 {
    kPericentreRate,
    kNodeRate,
    kNodePlusPericentre,
    // Elements in radians: (pericentre rate - node rate) in degrees.
    kPericentreLessNodeRadians,
};

// Elements of the 'KESS', 'KEGM' and 'KEDS' bodies; drift is used by 'KEDS'
// only.
struct BodyOrbit {
    SInt32 id;
    ElementAngles angles;
    IntervalRule intervalRule;
    LinearTerms terms;
    DriftTerms drift;
};

// The stored fields of a 'KSSS' orbit after its epoch and frame; angles in
// degrees.
struct SmallBodyTerms {
    double semiMajorAxis;
    double eccentricity;
    double meanLongitude;
    double meanMotion;
    double meanMotionRate;
    double inclination;
    double node;
    double nodeRate;
    double perihelionLongitude;
    SInt32 number1;
    SInt32 number2;
    SInt16 number3;
};

extern const BuiltInBody kBuiltInBodies[kBuiltInBodyCount];
extern const BodyPhysics kBodyPhysics[kBuiltInBodyCount];
extern const BodyRotation kBodyRotations[kBuiltInBodyCount];
extern const BodyColours kBodyColours[kBuiltInBodyCount];
// The 24 bodies with linear elements, in file order.
constexpr int kLinearOrbitCount = 24;
extern const BodyOrbit kBodyOrbits[kLinearOrbitCount];
// Charon, the one 'KSSS' body.
extern const SmallBodyTerms kCharonElements;
// Mercury to Neptune, by term slot - 1; degrees.
extern const PolynomialTerms kPlanetMeanElements[kMajorPlanetCount];

// The index of a body in the tables, or -1.
int FindBuiltInBodyForTesting(SInt32 id);
// The linear elements of a body, or nullptr when it has none.
const BodyOrbit* FindBodyOrbit(SInt32 id);

// Derived values, for the body at index. The semi-major axis constant of
// its orbit (AU; 0 for the Sun).
double BuiltInSemiMajorAxis(int index);
// The light time: the table's, or for a moon with linear elements
// 1.581250732e-07 x its semi-major axis.
double BuiltInLightTime(int index);
// The brightest magnitude x 100: 500 log10(d) + H, truncated, d being the
// body's least distance from the Earth in AU by a fixed rule (the Sun and
// the Earth have fixed values).
SInt16 BuiltInBrightestMagnitude(int index);
// The rate (degrees per century) from which the record's recompute interval
// is derived; meaningless where fixedInterval is set.
double BuiltInIntervalRate(int index);
// The rotation elements in the record's units.
StoredRotation BuiltInRotation(int index);
