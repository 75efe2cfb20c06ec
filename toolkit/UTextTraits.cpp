/*
 * Loads text traits records, completes them in place, and turns them into drawing state or GDI
 * fonts. Drawing code goes through ApplyTextTraits, which sets up gGDI and an LFontSpec; controls
 * go through GetTraitsFont, which makes a font once per traits ID and keeps it in the shared font
 * table. Completing a record may copy in a standard font name, so ChooseStandardFonts must run
 * before the first load. The table is made on first use and lasts until DisposeFontTable.
 */
#include "toolkit/UTextTraits.h"

#include "core/UDebugging.h"
#include "toolbox/TbByteOrder.h"
#include "toolbox/TbMemory.h"
#include "toolbox/TbResources.h"
#include "toolkit/LDrawingStateSavers.h"
#include "toolkit/LFontSpec.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UDrawingUtils.h"
#include "toolkit/UStandardFonts.h"
#include "toolkit/w_LFontTable.h"

#include <algorithm>
#include <cstring>

LFontTable* UTextTraits::sFontTable = nullptr;

namespace {

constexpr ResType kTextTraitsType = FourCharCode("Txtr");
constexpr SInt16 kUnresolvedFontNumber = -1;
constexpr SInt16 kSystemTraitsSize = 12;
constexpr SInt16 kSystemTextMode = 1;
// Leaves the last byte of lfFaceName for the terminator.
constexpr int kLongestFaceName = LF_FACESIZE - 1;

// A negative lfHeight asks GDI for a character height rather than a cell height, so size 12
// becomes -12. The description starts zeroed, which terminates the copied name; name[0] is its
// length, and a longer name is cut at 31 characters.
LOGFONTA TraitsLogFont(ConstStringPtr name, SInt16 size, UInt8 face)
{
    LOGFONTA description{};
    description.lfHeight = -size;
    std::memcpy(description.lfFaceName, name + 1, std::size_t(std::min<int>(name[0], kLongestFaceName)));
    UTextTraits::ApplyFace(description, face);
    return description;
}

} // namespace

// --- The record --------------------------------------------------------------

SInt16 TextTraitsRecord::GetSize() const { return TbBigEndian::ReadS16(&size); }
UInt8 TextTraitsRecord::GetFace() const { return UInt8(TbBigEndian::ReadU16(&style) & 0xFF); }
SInt16 TextTraitsRecord::GetJustification() const { return TbBigEndian::ReadS16(&justification); }
SInt16 TextTraitsRecord::GetMode() const { return TbBigEndian::ReadS16(&mode); }
SInt16 TextTraitsRecord::GetFontNumber() const { return TbBigEndian::ReadS16(&fontNumber); }
void TextTraitsRecord::SetFontNumber(SInt16 number) { TbBigEndian::WriteS16(&fontNumber, number); }

RGBColor TextTraitsRecord::GetColor() const
{
    return RGBColor{TbBigEndian::ReadU16(&color.red), TbBigEndian::ReadU16(&color.green),
                    TbBigEndian::ReadU16(&color.blue)};
}

// --- Loading and applying ------------------------------------------------------

TextTraitsHandle UTextTraits::LoadTextTraits(SInt16 inTextTraitsID)
{
    SignalIfNot_(inTextTraitsID != kUnknownTextTraitsID);
    Handle traits = TbGetResource(kTextTraitsType, inTextTraitsID);
    if (traits == nullptr)
        return nullptr;
    // The size doubles as the mark of completion: a record of 272 bytes is taken as it is, a
    // shorter one is completed. The handle comes back without a lock taken for the caller, who
    // must lock it before holding a pointer into it.
    if (TbGetHandleSize(traits) < kCompletedTextTraitsSize && !CompleteRecord(traits))
        return nullptr;     // a record too short to read is no record
    return reinterpret_cast<TextTraitsHandle>(traits);
}

// The order matters: a locked handle may be unable to grow, so it is unlocked first. It is made
// unpurgeable because a purge would lose the completed contents. The size is then read again to
// learn whether the growth worked.
bool UTextTraits::CompleteRecord(Handle traits)
{
    TbUnlockHandle(traits);
    TbSetHandleSize(traits, kCompletedTextTraitsSize);
    TbMakeUnpurgeable(traits);
    if (TbGetHandleSize(traits) < kCompletedTextTraitsSize)
        return false;
    LSavedHandleLock lock(traits);
    auto* traitsPtr = reinterpret_cast<TextTraitsRecord*>(*traits);
    if (traitsPtr->fontName[0] == 0) {
        SignalIfNot_((traitsPtr->GetFontNumber() == systemFont) || (traitsPtr->GetFontNumber() == applFont));
        // Only systemFont takes the default font's name; any other number takes the interface
        // font's.
        const LString255& name = traitsPtr->GetFontNumber() != systemFont ? gInterfaceFontName : gDefaultFontName;
        // The extra byte is the length byte in front of the characters.
        std::memcpy(traitsPtr->fontName, name.AsStringPtr(), std::size_t(name.Length()) + 1);
        SignalIfNot_(traitsPtr->fontName[0] != 0);
    }
    // Discards the stored number, so that the call below looks the font up by name among those
    // installed here.
    traitsPtr->SetFontNumber(kUnresolvedFontNumber);
    ResolveTraitsFontNumber(traitsPtr);
    return true;
}

void UTextTraits::ResolveTraitsFontNumber(TextTraitsRecord* ioTextTraits)
{
    if (ioTextTraits == nullptr) {
        SignalString_("ioTextTraits == nil");
        return;
    }
    // Only -1 asks for a lookup. A name that is not found is stored as 0, so it is not searched
    // for again.
    if (ioTextTraits->GetFontNumber() != kUnresolvedFontNumber)
        return;
    SignalIfNot_(ioTextTraits->fontName[0] != 0);
    SInt16 number = 0;
    FontNumberForName(ioTextTraits->fontName, number);
    ioTextTraits->SetFontNumber(number);
}

SInt16 UTextTraits::ApplyTextTraits(SInt16 traitsID)
{
    TextTraitsHandle traits = traitsID != kSystemTextTraitsID ? LoadTextTraits(traitsID) : nullptr;
    if (traits == nullptr) {
        ApplySystemTraits();
        return 0;
    }
    // ApplyRecord works on a reference into the handle's block, which must not move during the
    // calls it makes.
    LSavedHandleLock lock(reinterpret_cast<Handle>(traits));
    ApplyRecord(**traits);
    return (**traits).GetJustification();
}

void UTextTraits::ApplyRecord(TextTraitsRecord& record)
{
    ResolveTraitsFontNumber(&record);
    LFontSpec font;
    font.SetFontSpecFace(record.GetFontNumber());
    font.SetFontSpecSize(record.GetSize());
    font.SetFontSpecName(record.fontName);
    gGDI.SetTextFace(record.GetFace());
    gGDI.SetTextTransferMode(record.GetMode());
    // Without the colour feature the foreground colour stays as it was.
    if (HasDrawingFeature(kDrawingFeatureColour))
        gGDI.SetForegroundColor(record.GetColor());
    font.ApplyScaledFont(1.0);
}

void UTextTraits::ApplySystemTraits()
{
    LFontSpec font;
    font.UsePlainDefaultFont();
    font.SetFontSpecSize(0);
    gGDI.SetTextFace(0);
    gGDI.SetTextTransferMode(kSystemTextMode);
    if (HasDrawingFeature(kDrawingFeatureColour))
        gGDI.SetForegroundColor(RGBColor{0, 0, 0});
    font.ApplyScaledFont(1.0);
}

// --- The font table -------------------------------------------------------------

LFontTable& UTextTraits::Table()
{
    // Made on demand, so asking for a font after DisposeFontTable starts a new table.
    if (sFontTable == nullptr)
        sFontTable = new LFontTable;
    return *sFontTable;
}

// Reads sFontTable directly, so callers must have gone through Table() first.
void UTextTraits::ReportCrowdedTable()
{
    static_assert(LFontTable::kReportedEntryCount == 300, "the report names the count");
    SignalIfNot_(sFontTable->GetCount() < 300);
}

HFONT UTextTraits::GetTraitsFont(SInt16 traitsID)
{
    LFontTable& table = Table();
    // A font found here is used as it stands; later changes to the traits record do not reach it.
    HFONT font = table.FindTraitsFont(traitsID);
    if (font == nullptr) {
        // These values remain when the traits are missing: no name, size 0 and a plain face, which
        // leaves the choice to GDI. The resulting font is still entered under the ID, so the next
        // call finds it.
        Str255 name = {0};
        SInt16 size = 0;
        UInt8 face = kFacePlain;
        if (traitsID == kSystemTextTraitsID) {
            std::memcpy(name, gDefaultFontName.AsStringPtr(), std::size_t(gDefaultFontName.Length()) + 1);
            size = kSystemTraitsSize;
        } else if (TextTraitsHandle traits = LoadTextTraits(traitsID)) {
            LSavedHandleLock lock(reinterpret_cast<Handle>(traits));
            // The name is copied out because the lock ends with this block, before the description
            // is built.
            std::memcpy(name, (**traits).fontName, std::size_t((**traits).fontName[0]) + 1);
            size = (**traits).GetSize();
            face = (**traits).GetFace();
        }
        const LOGFONTA description = TraitsLogFont(name, size, face);
        font = CreateFontIndirectA(&description);
        table.AddTraitsFont(traitsID, description, font);
    }
    ReportCrowdedTable();
    return font;
}

// Each style bit is tested by itself, so bold and italic together set both fields. The three
// fields are overwritten whatever they held; the rest of the description is untouched.
void UTextTraits::ApplyFace(LOGFONTA& logFont, UInt8 face)
{
    // A plain face leaves the weight to the font's own.
    logFont.lfWeight = (face & kFaceBold) != 0 ? FW_BOLD : FW_DONTCARE;
    logFont.lfItalic = (face & kFaceItalic) != 0 ? TRUE : FALSE;
    logFont.lfUnderline = (face & kFaceUnderline) != 0 ? TRUE : FALSE;
}

HFONT UTextTraits::GetFontForLogFont(const LOGFONTA& logFont)
{
    HFONT font = Table().FontForLogFont(logFont);
    ReportCrowdedTable();
    return font;
}

void UTextTraits::DisposeFontTable()
{
    if (sFontTable == nullptr)
        return;
    // The drawing layer must give up its selected font before the table goes, since GDI does not
    // delete a font still selected into a DC.
    gGDI.LetGoOfTableFont();
    delete sFontTable;
    // Makes a second call do nothing and lets Table() start afresh.
    sFontTable = nullptr;
}
