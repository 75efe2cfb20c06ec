/*
 * Keeps GDI fonts in two separate stores and deletes the ones it holds when it is destroyed.
 * Traits fonts are looked up and added by the caller in two steps, while FontForLogFont finds or
 * makes a font in one call. Each LOGFONT entry lives in a list ordered by use, and a hash map
 * points into that list, so the two must change together. Trimming runs right after a new LOGFONT
 * font has been added.
 */
#include "toolkit/w_LFontTable.h"

#include "core/UDebugging.h"
#include "toolkit/PelloryGDI.h"

#include <cstring>
#include <functional>

namespace {

const FontTableEntry& EntryAt(const void* item)
{
    return *static_cast<const FontTableEntry*>(item);
}

bool SameDescription(const LOGFONTA& a, const LOGFONTA& b)
{
    return a.lfHeight == b.lfHeight && a.lfWeight == b.lfWeight && lstrcmpiA(a.lfFaceName, b.lfFaceName) == 0 && a.lfWidth == b.lfWidth &&
           a.lfEscapement == b.lfEscapement && a.lfOrientation == b.lfOrientation && a.lfItalic == b.lfItalic &&
           a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut && a.lfCharSet == b.lfCharSet &&
           a.lfOutPrecision == b.lfOutPrecision && a.lfClipPrecision == b.lfClipPrecision &&
           a.lfQuality == b.lfQuality && a.lfPitchAndFamily == b.lfPitchAndFamily;
}

void Mix(std::size_t& hash, std::size_t value)
{
    hash ^= value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
}

} // namespace

// --- Comparator ------------------------------------------------------------

LFontTableComparator::~LFontTableComparator() = default;

SInt32 LFontTableComparator::CompareItems(const void* item1, const void* item2, UInt32 size1, UInt32 size2) const
{
    SignalIfNot_(size1 == size2);
    const FontTableEntry& a = EntryAt(item1);
    const FontTableEntry& b = EntryAt(item2);
    // A traits entry never equals a LOGFONT entry: ID 130 against -1 gives 131. Two differing
    // LOGFONT entries give 1 whichever comes first, so the result serves as an equality test and
    // cannot sort them.
    if (a.traitsID != -1 || b.traitsID != -1)
        return SInt32(a.traitsID) - SInt32(b.traitsID);
    return SameDescription(a.logFont, b.logFont) ? 0 : 1;
}

Boolean LFontTableComparator::ItemsEqual(const void* item1, const void* item2, UInt32 size1, UInt32 size2) const
{
    return CompareItems(item1, item2, size1, size2) == 0;
}

LComparator* LFontTableComparator::CloneComparator() const
{
    return new LFontTableComparator;
}

LFontTableComparator& LFontTableComparator::Shared()
{
    static LFontTableComparator shared;
    return shared;
}

// --- Table -------------------------------------------------------------------

std::size_t LFontTable::TKeyHash::operator()(const FontTableEntry* entry) const
{
    // Everything the comparator compares; the face name by its upper case,
    // since names that differ only in case are equal.
    const LOGFONTA& f = entry->logFont;
    std::size_t hash = std::hash<LONG>()(f.lfHeight);
    for (LONG value : {f.lfWidth, f.lfEscapement, f.lfOrientation, f.lfWeight})
        Mix(hash, std::hash<LONG>()(value));
    for (BYTE value : {f.lfItalic, f.lfUnderline, f.lfStrikeOut, f.lfCharSet, f.lfOutPrecision, f.lfClipPrecision,
                       f.lfQuality, f.lfPitchAndFamily})
        Mix(hash, value);
    char face[LF_FACESIZE] = {};
    lstrcpynA(face, f.lfFaceName, LF_FACESIZE);
    CharUpperA(face);
    for (const char* c = face; *c != 0; ++c)
        Mix(hash, std::size_t(static_cast<unsigned char>(*c)));
    return hash;
}

bool LFontTable::TKeyEqual::operator()(const FontTableEntry* a, const FontTableEntry* b) const
{
    return LFontTableComparator::Shared().ItemsEqual(a, b, sizeof(FontTableEntry), sizeof(FontTableEntry));
}

LFontTable::~LFontTable()
{
    gGDI.ForgetGlyphRuns();
    for (auto& [id, entry] : fTraitsFonts)
        DeleteObject(entry.font);
    for (FontTableEntry& entry : fUseOrder)
        DeleteObject(entry.font);
}

HFONT LFontTable::FindTraitsFont(SInt16 traitsID) const
{
    const auto found = fTraitsFonts.find(traitsID);
    return found != fTraitsFonts.end() ? found->second.font : nullptr;
}

void LFontTable::AddTraitsFont(SInt16 traitsID, const LOGFONTA& logFont, HFONT font)
{
    fTraitsFonts[traitsID] = FontTableEntry{traitsID, logFont, font};
}

HFONT LFontTable::FontForLogFont(const LOGFONTA& logFont)
{
    // Labels ask for one font string after string: the font last asked for
    // stands first in the use order, found without hashing its face name.
    if (!fUseOrder.empty() && std::memcmp(&fUseOrder.front().logFont, &logFont, sizeof logFont) == 0)
        return fUseOrder.front().font;
    // The byte comparison above misses a LOGFONT whose face name differs in case or in the bytes
    // after its terminator; this lookup still finds it. The key needs traits ID -1, or the
    // comparator would compare IDs instead of descriptions.
    const FontTableEntry key{-1, logFont, nullptr};
    if (const auto found = fByLogFont.find(&key); found != fByLogFont.end()) {
        // Splicing relinks the list node without copying it, so the map's key pointer and iterator
        // stay valid.
        fUseOrder.splice(fUseOrder.begin(), fUseOrder, found->second);
        return found->second->font;
    }
    fUseOrder.push_front(FontTableEntry{-1, logFont, CreateFontIndirectA(&logFont)});
    // The key is the address of the entry inside the list, not of the local key above, which dies
    // on return. List nodes do not move when others come and go.
    fByLogFont.emplace(&fUseOrder.front(), fUseOrder.begin());
    ReleaseUnusedFonts();
    return fUseOrder.front().font;
}

void LFontTable::ReleaseUnusedFonts()
{
    // Walks from the least recently used end towards the front. With 101 entries and the last one
    // selected, the last is skipped and the one before it is deleted, which brings the size back
    // to 100 and ends the loop.
    auto candidate = fUseOrder.end();
    while (fUseOrder.size() > kMostLogFontEntries && candidate != fUseOrder.begin()) {
        --candidate;
        if (gGDI.HasFontSelected(candidate->font))
            continue;
        // The map hashes and compares through the pointer, so its entry must go while the list
        // node still exists.
        fByLogFont.erase(&*candidate);
        gGDI.ForgetGlyphRuns();
        DeleteObject(candidate->font);
        // Erasing answers the entry behind the deleted one, already passed over, so the next
        // decrement reaches the entry in front.
        candidate = fUseOrder.erase(candidate);
    }
}
