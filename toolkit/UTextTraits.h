// Text traits: named bundles of text settings ('Txtr' resources) that panes,
// captions, tables and controls refer to by ID, and the program's table of
// GDI fonts.
#pragma once

#include "toolbox/TbDrawingTypes.h"

#include <windows.h>

class LFontTable;

constexpr SInt16 kUnknownTextTraitsID = -1;
constexpr SInt16 kSystemTextTraitsID = 0;

// Typeface numbers of records that name no font.
enum : SInt16 {
    systemFont = 0,
    applFont = 1,
};

// A 'Txtr' record as stored: big-endian, read in place. A record is
// completed once after loading, to its full 272 bytes.
struct TextTraitsRecord {
    SInt16 size;            // pixels; 0 the default
    SInt16 style;           // the low byte is the text face
    SInt16 justification;   // 0 default, 1 centre, -1 right, -2 left
    SInt16 mode;            // text transfer mode
    RGBColor color;
    SInt16 fontNumber;      // systemFont, applFont, a font number; -1 not yet resolved
    Str255 fontName;

    SInt16 GetSize() const;
    UInt8 GetFace() const;
    SInt16 GetJustification() const;
    SInt16 GetMode() const;
    RGBColor GetColor() const;
    SInt16 GetFontNumber() const;
    void SetFontNumber(SInt16 number);
};
static_assert(sizeof(TextTraitsRecord) == 272, "a completed 'Txtr' record is 272 bytes");
using TextTraitsHandle = TextTraitsRecord**;

constexpr SInt32 kCompletedTextTraitsSize = sizeof(TextTraitsRecord);

class UTextTraits {
public:
    // Makes the traits the drawing layer's text state (the system traits
    // for ID 0 or a missing resource) and gives their justification.
    static SInt16 ApplyTextTraits(SInt16 traitsID);
    // The 'Txtr' resource, completed on its first load; nil when missing.
    static TextTraitsHandle LoadTextTraits(SInt16 traitsID);
    // Stores the number of the named font in a record not yet resolved.
    static void ResolveTraitsFontNumber(TextTraitsRecord* ioTextTraits);

    // The font for Win32 controls that show text in these traits; it lives
    // as long as the table.
    static HFONT GetTraitsFont(SInt16 traitsID);
    // The font of a LOGFONT, for the drawing layer. It stays valid while
    // the layer has it selected and until many other fonts have been asked
    // for since its last use.
    static HFONT GetFontForLogFont(const LOGFONTA& logFont);
    // Gives a font description the bold, italic and underline of a text face.
    static void ApplyFace(LOGFONTA& logFont, UInt8 face);
    // Deletes every font and the table; run at program end.
    static void DisposeFontTable();

    static LFontTable* sFontTable;

private:
    static LFontTable& Table();
    static void ApplyRecord(TextTraitsRecord& record);
    static void ApplySystemTraits();
    // False when the record cannot grow to its full size.
    static bool CompleteRecord(Handle traits);
    static void ReportCrowdedTable();
};
