// The faults that stop the reading of a custom catalogue text, thrown as
// their 32-bit codes, and the messages shown for them.
#pragma once

#include "core/LString.h"
#include "toolbox/ToolboxTypes.h"

constexpr SInt16 kCustomFaultStrings = 10053;

enum : SInt32 {
    kUnknownKeywordFault = 500,
    kHeaderTooLongFault = 501,
    kShortRecordFault = 502,
    kRightAscensionFault = 503,
    kDeclinationFault = 504,
    kColourIndexFault = 505,
    kMagnitudeFault = 506,
    kSymbolFault = 507,
    kEpochFault = 509,
    kLayerOrderFault = 510,
    kFieldNumberFault = 511,
    kDeclinationOrderFault = 512,
    kKindFault = 513,
    // A whole number with no range of its own (an object's number, the
    // object count) that is no number or lies beyond 32 bits.
    kUnreadableNumberFault = 514,
    kPictureScaleFault = 515,
    kCatalogueNameFault = 516,
    kKindPrefixTextFault = 517,
    kSymbolNameTextFault = 518,
    kFieldNameTextFault = 519,
    kCancelledFault = 520,
    kNoMemoryFault = 521,
    kTooManyRecordsFault = 522,
    kLastCustomFault = 523,
};

// A fault with the number (from 1) of the input line where it lies.
struct TCustomTextFault {
    SInt32 fCode;
    SInt32 fLine;
};

// The item of string list 10053 that explains a fault code; 0 for a code
// that is none of 500 to 523.
SInt16 CustomFaultMessageItem(SInt32 code);
// That item with its first "*" replaced by the line number.
LString255 CustomFaultMessage(const TCustomTextFault& fault);
// The first "*" of a message replaced by a number (a line, a count).
void ReplaceFirstStar(LString& text, SInt32 number);
