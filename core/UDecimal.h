// Decimal records: the program converts numbers to and from text through
// records of decimal digits instead of the C library, so that every number
// shown or typed follows one set of rounding and formatting rules.
#pragma once

#include "toolbox/ToolboxTypes.h"

constexpr SInt16 kDecimalDigitsMax = 36;

// The value is digits x 10^exponent, negated when sign is 1. The digits are
// a Pascal string, most significant first; the single character 'N' stands
// for not-a-number and 'I' for infinity.
struct DecimalRecord {
    UInt8 sign = 0;
    SInt16 exponent = 0;
    UInt8 digits[kDecimalDigitsMax + 1] = {};
};

enum : UInt8 {
    decimalStyle_Exponent = 0,
    decimalStyle_Fixed = 1,
};

// Fixed style: digitCount digits after the point. Exponent style: digitCount
// significant digits.
struct DecimalFormat {
    UInt8 style = decimalStyle_Fixed;
    SInt16 digitCount = 0;
};

// Longest texts the two styles write; longer requests give "?".
constexpr SInt16 kFixedTextMax = 80;
constexpr SInt16 kExponentDigitsMax = 72;

DecimalRecord DoubleToDecimal(double value, const DecimalFormat& format);
double DecimalToDouble(const DecimalRecord& record);

// Pascal text of the record in the format's style, "?" when too long.
void FormatDecimalText(const DecimalFormat& format, const DecimalRecord& record, Str255 outText);

// Parses a number at text + ioIndex: an optional '-', at most 35 digits with
// one optional point. The index moves past what was read; the result is true
// when a digit was read and no printable character follows the number.
bool ParseDecimalText(const char* text, SInt16& ioIndex, DecimalRecord& outRecord);

// As ParseDecimalText, with blanks around the number ignored.
bool ScanDecimal(const char* text, SInt16& ioIndex, DecimalRecord& outRecord);

constexpr bool IsPrintableAscii(int c)
{
    return c >= 32 && c <= 126;
}

// The argument orders the callers use.
void MakeDecimal(const DecimalFormat& format, double value, DecimalRecord& outRecord);
double DecimalValue(const DecimalRecord& record);
// outText must hold 256 characters.
void DecimalToCString(const DecimalFormat& format, const DecimalRecord& record, char* outText);
