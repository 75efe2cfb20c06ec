/*
 * Keeps the program's current drawing globals and one set of feature bits, and draws text through
 * gGDI. DrawTextBox works line by line: FindLineBreak chooses how many bytes fit, measuring with
 * MeasureRun, PlaceLine moves the pen, and the line is drawn as a Pascal string. Port, font and
 * colours are gGDI's own state, so callers set them up before they measure or draw.
 */
#include "toolkit/UDrawingUtils.h"

#include "core/DrawingColours.h"
#include "core/UDebugging.h"
#include "toolbox/TbDrawing.h"
#include "toolbox/TbFonts.h"
#include "toolbox/TbTime.h"
#include "toolkit/PelloryGDI.h"

#include <algorithm>

namespace {

// Only the address is kept, so a record given to InitDrawingGlobals must outlive every later use.
DrawingGlobals* sDrawingGlobals = &gDrawingGlobals;
UInt32 sDrawingFeatures = 0;

constexpr SInt32 kLongestMeasuredText = 255;
// Caps what the breaker is offered for one line; text beyond it is offered again when the next
// line starts.
constexpr SInt32 kLongestBoxRun = 32767;
constexpr UInt16 kColourPortBits = 0xC000;

Pattern Alternating(UInt8 even, UInt8 odd)
{
    return Pattern{{even, odd, even, odd, even, odd, even, odd}};
}

// A Pascal string's length byte ends at 255; at 256 it would wrap to 0, so longer runs are
// measured without the copy.
SInt32 MeasureRun(const char* text, SInt32 length)
{
    if (length > kLongestMeasuredText)
        return TbTextWidth(text, 0, length);
    Str255 line;
    line[0] = UInt8(length);
    std::copy(text, text + length, line + 1);
    return gGDI.MeasureText(line);
}

// Where the pen goes for one line of a text box.
void PlaceLine(const QDRect& r, SInt16 justification, SInt16 baseline, const char* text, SInt32 length)
{
    switch (justification) {
    case teFlushDefault:
    case teFlushLeft:
        gGDI.MovePenTo(r.left, baseline);
        break;
    case teFlushRight:
        gGDI.MovePenTo(r.right - MeasureRun(text, length), baseline);
        break;
    case teCenter:
        // With r from 10 to 110 and a run 40 wide, the pen goes to 10 + (100 - 40) / 2 = 40.
        gGDI.MovePenTo(r.left + (r.right - r.left - MeasureRun(text, length)) / 2, baseline);
        break;
    default:
        break;
    }
}

} // namespace

void InitDrawingGlobals(DrawingGlobals& record)
{
    sDrawingGlobals = &record;
    // A nonzero first byte of black marks a record as already filled, and its seed and patterns
    // are then kept. White could not serve as the mark, since its rows are zero when filled too.
    if (record.blackPattern.pat[0] == 0) {
        record.randomSeed = SInt32(TbTickCount());
        record.darkGreyPattern = Alternating(0x77, 0xDD);
        record.lightGreyPattern = Alternating(0x88, 0x22);
        record.greyPattern = Alternating(0xAA, 0x55);
        record.blackPattern = Alternating(0xFF, 0xFF);
        record.whitePattern = Alternating(0x00, 0x00);
    }
    TbStartDrawingServices();
}

DrawingGlobals& ProgramDrawingGlobals()
{
    return *sDrawingGlobals;
}

PortPtr CurrentDrawingPort()
{
    return gGDI.GetCurrentPort();
}

void UseStandardColors()
{
    gGDI.SetForegroundColor(kBlack2);
    gGDI.SetBackgroundColor(kWhite);
}

void UseNormalDrawingState()
{
    UseStandardColors();
    gGDI.ResetPen();
}

bool IsColorPort(PortPtr port)
{
    // Both top bits must be set; one alone does not make a colour port.
    return port != nullptr && (port->portVersion & kColourPortBits) == kColourPortBits;
}

void SetHighlightMode()
{
}

void SetDrawingFeature(UInt32 bits, bool on)
{
    sDrawingFeatures = on ? (sDrawingFeatures | bits) : (sDrawingFeatures & ~bits);
}

bool HasDrawingFeature(UInt32 bits)
{
    // Every bit asked for must be on, so asking for 0 answers true.
    return (sDrawingFeatures & bits) == bits;
}

ELineBreak FindLineBreak(const char* text, SInt32 textLen, SInt32 textEnd, Fixed width, SInt32& outBreak)
{
    return FindLineBreak(text, textLen, textEnd, width, outBreak, MeasureRun);
}

void DrawTextBox(const char* text, SInt32 length, const QDRect& r, SInt16 justification)
{
    const Fixed width = TbLongToFixed(r.right - r.left);
    FontMetrics metrics;
    gGDI.GetFontMetrics(metrics);
    const SInt32 lineHeight = metrics.ascent + metrics.descent + metrics.leading;
    // With top 10, ascent 9, descent 2 and leading 1, baselines fall at 20, 32, 44; a bottom of 40
    // stops after two lines. Only the baseline is tested, so descenders may reach below r.bottom.
    SInt16 baseline = SInt16(r.top + metrics.ascent + metrics.leading);
    SInt32 position = 0;
    while (position < length && baseline <= r.bottom) {
        const SInt32 rest = std::min(length - position, kLongestBoxRun);
        SInt32 lineBytes = 0;
        FindLineBreak(text + position, rest, rest, width, lineBytes);
        // A line always takes a character, so the loop always ends.
        lineBytes = std::max<SInt32>(lineBytes, 1);
        PlaceLine(r, justification, baseline, text + position, lineBytes);
        SignalIfNot_(lineBytes < 256);
        // A longer line does not fit the length byte: it is signalled and left blank, but still
        // takes its height and its text.
        if (lineBytes < 256) {
            Str255 line;
            line[0] = UInt8(lineBytes);
            std::copy(text + position, text + position + lineBytes, line + 1);
            gGDI.DrawTextAtPen(line);
        }
        baseline = SInt16(baseline + lineHeight);
        position += lineBytes;
    }
}

void DrawJustifiedString(SInt32 h, SInt32 v, ConstStringPtr text, SInt16 justification)
{
    if (justification == 1 || justification == 2) {
        const SInt32 width = gGDI.MeasureText(text);
        // These codes differ from the te constants: here 1 means ending at h, while teCenter is 1.
        // With h 100 and width 41, code 2 starts at 80.
        h -= justification == 1 ? width : width / 2;
    }
    gGDI.MovePenTo(h, v);
    gGDI.DrawTextAtPen(text);
}

bool UserCancelKeyDown()
{
    return false;
}
