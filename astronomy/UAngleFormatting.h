// The texts in which angles, times of the day's hour angle and distances are
// shown, and the reading of an angle typed by the user.
//
// Units: angles in radians; hours are 24 to the turn; distances in metres.
// Each formatter replaces the text of the string it is given. The degree
// sign is item 1 of string list 10005, in the Mac encoding of the resource
// files (byte 161), turned into the Windows one (176) as each text is built.
//
// Which form a coordinate takes is the user's choice, a 16-bit setting per
// kind of coordinate that the caller passes (the application keeps them as
// the preferences 'RAFo', 'DeFo', 'AlFo' and 'AzFo'). A setting outside its
// table leaves the string as it was.
#pragma once

#include "toolbox/ToolboxTypes.h"

class LStream;
class LString;
class LString255;

// The forms of each setting.
enum : SInt16 {
    // Right ascension, and azimuth in hours.
    hourForm_HMS = 1,              // 4h 57m 56s
    hourForm_HoursMinutes = 2,     // 4h 57.938m
    hourForm_DecimalHours = 3,     // 4.9656h
    // Declination and altitude.
    degreeForm_DMS = 1,            // 74° 29' 02"
    degreeForm_DegreesMinutes = 2, // 74° 29.038'
    degreeForm_DecimalDegrees = 3, // 74.4840°
    // Azimuth in degrees, counted from the north or from the south.
    azimuthForm_DegreesMinutes = 5,
    azimuthForm_DecimalDegrees = 6,
    azimuthForm_OppositeDegreesMinutes = 8,
    azimuthForm_OppositeDecimalDegrees = 9,
};

// The degree sign of the Windows encoding.
LString255 DegreeSign();
void FormatDecimalDegrees(double angle, LString& outText);
void FormatDecimalHours(double angle, LString& outText);
void FormatHMS(double angle, LString& outText);
void FormatHoursMinutes(double angle, LString& outText);
void FormatDMS(double angle, LString& outText);
void FormatDegreesMinutes(double angle, LString& outText);
// Degrees with one decimal and the mark of item 19 of string list 10006,
// as the measure tool shows a position angle: "247.5°".
void FormatAngleDegrees(double angle, LString255* outText);

void FormatRightAscension(double angle, LString& ioText, SInt16 format);
void FormatDeclination(double angle, LString& ioText, SInt16 format);
void FormatAltitude(double angle, LString& ioText, SInt16 format);
void FormatAzimuth(double angle, LString& ioText, SInt16 format);

// The size of an angle in its largest unit that is not zero: whole degrees,
// else whole minutes, else whole seconds of arc, with the unit's mark.
void AngleUnitSymbol(double angle, LString& outText);

// The angle in the text in radians, read as the formatters above write it:
// degrees, minutes and seconds, each a number followed by its mark (the
// degree sign, in the Windows or the Mac encoding, the apostrophe, the
// double quote), in this order, any of them left out, with blanks between
// them and a minus sign for the whole angle before the first. So "12°30'"
// is 12.5 degrees, "-0° 30' 00\"" is -0.5 degree and "30'" half a degree.
// What follows the last part read is ignored. The caller's string loses its
// first mark and whatever follows it. A text without a mark, or whose first
// part is no number and mark, gives 0.
double ParseAngle(LString& ioText);

// metres in astronomical units from 10^7 m on (10^8 m with precision 3,
// 10^9 m with precision 4 or more), with precision decimals below 10 AU and
// one fewer for each power of ten above; else in whole kilometres from
// 10 km on, else in whole metres. The unit names are items 10 (AU), 11 (km)
// and 12 (m) of string list 10000.
void FormatDistance(double metres, SInt16 precision, LString& outText);

void StreamWriteDouble(LStream* stream, double value);
double StreamReadDouble(LStream* stream);

// Locks a relocatable block in place.
void LockBlock(Handle block);
