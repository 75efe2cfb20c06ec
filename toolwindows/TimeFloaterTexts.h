// The resources of the time floater and its views: their string lists and
// items, the undo texts of its actions and its sounds.
#pragma once

#include "toolbox/ToolboxTypes.h"

// Marks of dates and times, and the step units' names.
constexpr SInt16 kDateMarkStrings = 10021;
enum : SInt16 {
    kBeforeChristItem = 1,
    kAnnoDominiItem = 2,
    kUniversalTimeItem = 3,
    kFirstStepUnitItem = 6,     // seconds; see StepUnitNameItem
    kSetButtonItem = 14,
    kJulianDateLabelItem = 15,
};

// Tool tips of the floater's panes and fields.
constexpr SInt16 kTimeToolTipStrings = 3011;
enum : SInt16 {
    kNowToolTip = 1,
    kJulianDateToolTip = 2,
    kStepBackToolTip = 4,
    kFlowBackwardToolTip = 5,
    kFlowStopToolTip = 6,
    kFlowForwardToolTip = 7,
    kFlowRealTimeToolTip = 8,
    kStepForwardToolTip = 9,
    kYearToolTip = 10,
    kEraToolTip = 11,
    kMonthToolTip = 12,
    kDayToolTip = 13,
    kHourToolTip = 14,
    kMinuteToolTip = 15,
    kSecondToolTip = 16,
    kMeridiemToolTip = 17,
    kStepAmountToolTip = 19,
    kStepUnitToolTip = 20,
    kDaylightToolTip = 21,
};

// The undo texts of the floater's actions.
constexpr SInt16 kUndoStrings = 11000;
enum : SInt16 {
    kTimeChangeUndo = 19,
    kTimeStepUndo = 20,
    kRunTimeUndo = 21,
    kStopTimeUndo = 22,
    kRealTimeUndo = 23,
    kStepChangeUndo = 24,
};

// Sounds of the buttons that move the time (those of the flow commands are
// the flowing time's).
enum : SInt16 {
    snd_StepBackward = 9006,
    snd_StepForward = 9010,
    snd_TimeToNow = 9012,
    snd_JulianDateSet = 9013,
};
