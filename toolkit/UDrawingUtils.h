// The drawing globals and their standard patterns, the drawing features,
// standard colours and pen, and text drawn into boxes and at justified
// points, all through the drawing layer.
#pragma once

#include "core/ULineBreak.h"
#include "toolbox/TbDrawingStart.h"
#include "toolbox/TbDrawingTypes.h"

// Remembers the record as the program's drawing globals. A record whose
// patterns are still clear gets a random seed and the five patterns; then
// the Toolbox's drawing services start (they fill the screen bounds).
void InitDrawingGlobals(DrawingGlobals& record);
// The record given to InitDrawingGlobals (the Toolbox's own before that).
DrawingGlobals& ProgramDrawingGlobals();

PortPtr CurrentDrawingPort();
// Black on white.
void UseStandardColors();
// Black on white, and the pen back to normal.
void UseNormalDrawingState();
bool IsColorPort(PortPtr port);
// Nothing to do on this platform before inverting a selection.
void SetHighlightMode();

// Drawing features: bits of one set, all clear at start.
constexpr UInt32 kDrawingFeatureColour = 1;
void SetDrawingFeature(UInt32 bits, bool on);
bool HasDrawingFeature(UInt32 bits);

// Justifications of text boxes and text traits.
enum : SInt16 {
    teFlushDefault = 0,
    teCenter = 1,
    teFlushRight = -1,
    teFlushLeft = -2,
};

// Draws length characters into r in the drawing layer's current font,
// breaking lines to r's width. Lines whose baseline falls below r.bottom
// are not drawn. A justification other than the four above draws each line
// where the pen is.
void DrawTextBox(const char* text, SInt32 length, const QDRect& r, SInt16 justification);

// Draws the text with its baseline at v: starting at h (justification
// other than 1 and 2), ending at h (1), or centred on h (2).
void DrawJustifiedString(SInt32 h, SInt32 v, ConstStringPtr text, SInt16 justification);

// The line breaker of text boxes, measuring in the drawing layer's current
// font (texts of 256 characters or more in the Toolbox's).
ELineBreak FindLineBreak(const char* text, SInt32 textLen, SInt32 textEnd, Fixed width, SInt32& outBreak);

// The user never cancels by keyboard on this platform.
bool UserCancelKeyDown();
