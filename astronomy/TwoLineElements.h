// Satellite orbits as the two text lines of the published two-line element
// format, read into and written from the editable small-body elements.
//
// Lines are exactly 69 characters, columns counted from 1. Reading takes the
// catalogue number, epoch, first derivative of the mean motion (unless
// column 63 reads 1), element set number, inclination, node, eccentricity,
// argument of perigee, mean anomaly, mean motion and revolution number;
// fields the elements have no place for (designator, second derivative, drag
// term) are ignored, and written as "xxxxxxxx". Checksums are written but
// not verified, so that hand-typed sets are taken.
//
// Units of the text: degrees, revolutions per day (and per day squared, the
// first derivative already halved as the format stores it), eccentricity
// with its decimal point assumed in front, epoch as year and day of year in
// universal time.
#pragma once

#include "astronomy/AstroConstants.h"
#include "toolbox/ToolboxTypes.h"

#include <string>

class TOrbitalElements;

constexpr int kTwoLineLength = 69;
// Revolutions per day (and per day squared) in radians per Julian century
// (and per century squared), the elements' units.
constexpr double kRevolutionsPerDay = kTwoPi * kDaysPerJulianCentury;
constexpr double kRevolutionsPerDaySquared = kTwoPi * kDaysPerJulianCentury * kDaysPerJulianCentury;

// What the elements' setters need beyond the text: the central body's mass
// (solar masses) and the bounds of the perihelion distance (AU).
struct TwoLineBounds {
    double parentMass;
    double minPerihelion;
    double maxPerihelion;
};

// Reads both lines into the elements. Lines of another length, or whose
// first columns are not "1" and "2", give a beep and false, and the elements
// keep every value. Otherwise every field is applied: a field without a
// number gives its leading valid part or 0, and the setters' own clamps hold
// (a negative first derivative becomes 0).
bool ParseTwoLineElements(const std::string& line1, const std::string& line2,
                          const TwoLineBounds& bounds, TOrbitalElements& elements);

// Both lines of the elements, 69 characters each with their checksums.
void WriteTwoLineElements(const TOrbitalElements& elements, std::string& outLine1,
                          std::string& outLine2);

// Column 69 becomes the sum of columns 1 to 68 modulo 10, where a digit
// counts its value, a minus sign 1 and anything else 0.
void SetTwoLineChecksum(std::string& line);

// The element sets' epochs: year times 1000 plus day of the year (1.0 is 1
// January at 0 h), universal time; the elements' Julian dates are
// dynamical time, 64 s later. Years 0 to 49 are read as 2000 to 2049 and 50
// to 99 as 1950 to 1999; larger years are full years.
double YearDayToEpoch(double yearDay);
// The full year: a Julian date 64 s after noon of 1 January of a year Y
// gives Y x 1000 + 1.5.
double EpochToYearDay(double julianDate);
