// The text half of the drawing layer: text settings, the lazily selected
// font and text colour, measuring and drawing at the pen.
#include "toolkit/PelloryGDI.h"

#include "core/UDebugging.h"
#include "toolbox/TbPorts.h"
#include "toolkit/SkyPalette.h"
#include "toolkit/UTextTraits.h"
#include "toolkit/w_TGDIPortClip.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr SInt16 kDefaultTextSize = 12;
constexpr int kLongestFaceName = LF_FACESIZE - 1;
// Glyph runs kept at most: more distinct strings than a pass draws.
constexpr std::size_t kMostGlyphRuns = 4096;
// What GDI answers for a character the font has no glyph of.
constexpr WORD kMissingGlyph = 0xFFFF;

// A Pascal string as GDI takes it: a C string of at most 255 characters.
struct TCText {
    explicit TCText(ConstStringPtr text)
    {
        length = text != nullptr ? text[0] : 0;
        if (length > 0)
            std::memcpy(buffer, text + 1, std::size_t(length));
        buffer[length] = 0;
    }
    char buffer[256];
    int length;
};

} // namespace

// Borrows a DC of the current window (or of the screen) for a measurement
// while none is current, and gives it back; the window stays current.
class LGDIContext::TMeasuringDC {
public:
    explicit TMeasuringDC(LGDIContext& context) : fContext(context)
    {
        if (context.fCurrentDC != nullptr)
            return;
        fWindow = context.fCurrentWindow;
        fBorrowed = GetDC(fWindow);
        context.SetDrawingTarget(fWindow, fBorrowed);
    }
    ~TMeasuringDC()
    {
        if (fBorrowed == nullptr)
            return;
        fContext.LetGoOfDC();
        ReleaseDC(fWindow, fBorrowed);
        fContext.fCurrentDC = nullptr;
    }
    TMeasuringDC(const TMeasuringDC&) = delete;
    TMeasuringDC& operator=(const TMeasuringDC&) = delete;

private:
    LGDIContext& fContext;
    HWND fWindow = nullptr;
    HDC fBorrowed = nullptr;
};

void LGDIContext::SetTextSize(SInt16 size)
{
    TbSetTextSize(size);
    fFontDirty = true;
}

void LGDIContext::SetTextTransferMode(SInt16 mode)
{
    TbSetTextMode(mode);
    fFontDirty = true;
}

void LGDIContext::SetTextFace(UInt8 style)
{
    TbSetTextStyle(style);
    fFontDirty = true;
}

void LGDIContext::SetCurrentFontName(ConstStringPtr name)
{
    fCurrentFontName.Assign(name);
    fFontDirty = true;
}

void LGDIContext::GetCurrentFontName(LString& name) const
{
    name = fCurrentFontName;
}

void LGDIContext::SelectCurrentFont()
{
    if (fCurrentDC == nullptr)
        return;
    const int length = fCurrentFontName.Length();
    if (length > kLongestFaceName || length == 0)
        SignalString_("fCurrentFontName.Length() > 31 || fCurrentFontName.Length() == 0");
    LOGFONTA description{};
    const PortPtr port = Port();
    const SInt16 size = port != nullptr ? port->txSize : 0;
    description.lfHeight = -(size != 0 ? size : kDefaultTextSize);
    UTextTraits::ApplyFace(description, port != nullptr ? port->txFace : UInt8(kFacePlain));
    std::memcpy(description.lfFaceName, fCurrentFontName.ConstTextPtr(),
                std::size_t(std::min(length, kLongestFaceName)));
    HFONT font = UTextTraits::GetFontForLogFont(description);
    fFontDirty = false;
    // Labels set their size and face before every string; selecting again
    // the font the DC already holds costs a new realisation of it for no
    // change.
    if (HasFontSelected(font)) {
        fKnownFont = font;
        return;
    }
    // The table owns the font: the one selected before is not deleted.
    HGDIOBJ before = SelectObject(fCurrentDC, font);
    fKnownFont = before != nullptr ? font : nullptr;
    if (!fHoldsDCFont) {
        fFontBefore = before;
        fHoldsDCFont = true;
    }
}

void LGDIContext::SelectCurrentFontIfDirty()
{
    if (fFontDirty && fCurrentDC != nullptr)
        SelectCurrentFont();
}

bool LGDIContext::HasFontSelected(HFONT font) const
{
    return fHoldsDCFont && fCurrentDC != nullptr && GetCurrentObject(fCurrentDC, OBJ_FONT) == font;
}

void LGDIContext::LetGoOfTableFont()
{
    if (fHoldsDCFont && fCurrentDC != nullptr)
        SelectObject(fCurrentDC, fFontBefore);
    fHoldsDCFont = false;
    fFontBefore = nullptr;
    fFontDirty = true;
    ForgetFontMetrics();
}

void LGDIContext::ForgetFontMetrics()
{
    fKnownFont = nullptr;
    fMetricsFont = nullptr;
}

void LGDIContext::ApplyTextColor()
{
    if (fCurrentDC == nullptr)
        return;
    SetTextColor(fCurrentDC, ColourToPaletteRGB(ForegroundColour()));
    fTextColourDirty = false;
}

SInt32 LGDIContext::MeasureText(ConstStringPtr text)
{
    TMeasuringDC measuring(*this);
    SelectCurrentFontIfDirty();
    const TCText line(text);
    // Centred names are measured before they are drawn, pass after pass:
    // a string drawn before has its width kept with its glyphs. Strings
    // only measured (a text box tries many) are not kept.
    if (const TGlyphRun* run = GlyphRunFor(line.buffer, line.length, false))
        return run->width;
    SIZE extent{0, 0};
    const BOOL worked = GetTextExtentPoint32A(fCurrentDC, line.buffer, line.length, &extent);
    SignalIfNot_(worked);
    return extent.cx;
}

void LGDIContext::GetFontMetrics(FontMetrics& metrics)
{
    TMeasuringDC measuring(*this);
    // Labels set their font before every string and ask its metrics: the
    // metrics of the font just found in the DC are kept for the next time
    // it is found there, under the same mapping.
    const bool selecting = fFontDirty && fCurrentDC != nullptr;
    SelectCurrentFontIfDirty();
    const bool known = selecting && fKnownFont != nullptr;
    const int mapMode = fCurrentDC != nullptr ? GetMapMode(fCurrentDC) : 0;
    if (!known || fMetricsFont != fKnownFont || fMetricsMapMode != mapMode) {
        TEXTMETRICA native{};
        GetTextMetricsA(fCurrentDC, &native);
        fMetrics = FontMetrics{SInt16(native.tmAscent), SInt16(native.tmDescent), SInt16(native.tmMaxCharWidth),
                               SInt16(native.tmExternalLeading)};
        fMetricsFont = known ? fKnownFont : nullptr;
        fMetricsMapMode = mapMode;
        metrics = fMetrics;
        return;
    }
    metrics = fMetrics;
}

void LGDIContext::DrawTextAtPen(ConstStringPtr text)
{
    if (fCurrentDC == nullptr)
        return;
    SelectCurrentFontIfDirty();
    ApplyTextColorIfDirty();
    SetBkMode(fCurrentDC, TRANSPARENT);
    QDPoint pen;
    TbGetPenLocation(&pen);
    const TCText line(text);
    const TGlyphRun* run = GlyphRunFor(line.buffer, line.length);
    SIZE extent{run != nullptr ? run->width : 0, 0};
    if (run == nullptr)
        GetTextExtentPoint32A(fCurrentDC, line.buffer, line.length, &extent);
    const UINT align = GetTextAlign(fCurrentDC);
    if (align == (TA_TOP | TA_LEFT | TA_NOUPDATECP)) {
        // The pen's v is the baseline: aligned there, GDI places the text
        // as it would with its top an ascent above, and needs no metrics.
        SetTextAlign(fCurrentDC, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
        const POINT at = ClientPoint(pen.h, pen.v);
        DrawClippedText(at, line.buffer, line.length, run);
        SetTextAlign(fCurrentDC, align);
    } else {
        TEXTMETRICA metrics{};
        GetTextMetricsA(fCurrentDC, &metrics);
        const POINT at = ClientPoint(pen.h, pen.v - metrics.tmAscent);
        const TGDIPortClip clip(fCurrentDC, Port());
        TextOutA(fCurrentDC, at.x, at.y, line.buffer, line.length);
    }
    MovePenTo(SInt16(pen.h + extent.cx), pen.v);
}

const LGDIContext::TGlyphRun* LGDIContext::GlyphRunFor(const char* text, int length, bool make)
{
    // Labels draw the same strings pass after pass: GDI would find their
    // glyphs and measure them every time, at a cost near that of drawing.
    // A font handle means one font only while the table holds it, and a
    // width is in device pixels only under the plain mapping.
    if (fKnownFont == nullptr || length == 0 || !HasFontSelected(fKnownFont) ||
        GetMapMode(fCurrentDC) != MM_TEXT || GetGraphicsMode(fCurrentDC) != GM_COMPATIBLE)
        return nullptr;
    // The key is built in a string kept for it, whose bytes outlast every
    // lookup: a label found again costs no allocation.
    fGlyphRunKey.assign(reinterpret_cast<const char*>(&fKnownFont), sizeof fKnownFont);
    fGlyphRunKey.append(text, std::size_t(length));
    if (const auto found = fGlyphRuns.find(fGlyphRunKey); found != fGlyphRuns.end())
        return &found->second;
    if (!make)
        return nullptr;
    if (fGlyphRuns.size() >= kMostGlyphRuns)
        fGlyphRuns.clear();
    TGlyphRun run;
    SIZE extent{0, 0};
    GetTextExtentPoint32A(fCurrentDC, text, length, &extent);
    run.width = extent.cx;
    run.glyphs.resize(std::size_t(length));
    const DWORD found = GetGlyphIndicesA(fCurrentDC, text, length, run.glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
    run.byGlyphs = found == DWORD(length) &&
                   std::find(run.glyphs.begin(), run.glyphs.end(), kMissingGlyph) == run.glyphs.end();
    return &fGlyphRuns.emplace(fGlyphRunKey, std::move(run)).first->second;
}

void LGDIContext::ForgetGlyphRuns()
{
    fGlyphRuns.clear();
}

void LGDIContext::DrawClippedText(POINT at, const char* text, int length, const TGlyphRun* run)
{
    // Where the port's regions are rectangles, as they nearly always are,
    // GDI cuts the text to their common rectangle itself: the same pixels
    // as narrowing the DC's clip, for a fraction of its calls.
    RECT limit{};
    switch (TGDIPortClip::CommonRect(fCurrentDC, Port(), limit)) {
    case TGDIPortClip::kRectangle:
        if (limit.left >= limit.right || limit.top >= limit.bottom)
            return;
        if (run != nullptr && run->byGlyphs)
            ExtTextOutW(fCurrentDC, at.x, at.y, ETO_CLIPPED | ETO_GLYPH_INDEX, &limit,
                        reinterpret_cast<LPCWSTR>(run->glyphs.data()), UINT(run->glyphs.size()), nullptr);
        else
            ExtTextOutA(fCurrentDC, at.x, at.y, ETO_CLIPPED, &limit, text, UINT(length), nullptr);
        return;
    case TGDIPortClip::kNoLimit:
        TextOutA(fCurrentDC, at.x, at.y, text, length);
        return;
    case TGDIPortClip::kRegion:
        break;
    }
    const TGDIPortClip clip(fCurrentDC, Port());
    TextOutA(fCurrentDC, at.x, at.y, text, length);
}

void LGDIContext::DrawCharAtPen(unsigned char character)
{
    const unsigned char text[2] = {1, character};
    DrawTextAtPen(text);
}
