// The program's one table of GDI fonts: fonts for text traits (handed to
// Win32 controls, which keep them, so they live until the table goes) and
// fonts for LOGFONTs (selected by the drawing layer). Both are found by key
// in constant time. LOGFONT fonts are kept in order of last use, and when
// there are many the least recently used ones that the drawing layer does
// not have selected are deleted, so that printing at many scales does not
// run the process out of GDI objects.
#pragma once

#include "core/LComparator.h"
#include "toolbox/ToolboxTypes.h"

#include <windows.h>

#include <cstddef>
#include <list>
#include <unordered_map>

// One font of the table.
struct FontTableEntry {
    SInt16 traitsID = -1;       // -1: made for a LOGFONT
    LOGFONTA logFont{};
    HFONT font = nullptr;
};

// The order of entries: by traits ID when either has one; two LOGFONT
// entries are equal (0) when their LOGFONTs agree in everything, face names
// compared without regard to case, and 1 otherwise.
class LFontTableComparator : public LComparator {
public:
    LFontTableComparator() = default;
    ~LFontTableComparator() override;

    SInt32 CompareItems(const void* item1, const void* item2, UInt32 size1, UInt32 size2) const override;
    Boolean ItemsEqual(const void* item1, const void* item2, UInt32 size1, UInt32 size2) const override;
    LComparator* CloneComparator() const override;

    static LFontTableComparator& Shared();
};

class LFontTable {
public:
    // LOGFONT fonts kept before the least recently used start to go.
    static constexpr std::size_t kMostLogFontEntries = 100;
    // Entries beyond which every request is reported.
    static constexpr std::size_t kReportedEntryCount = 300;

    LFontTable() = default;
    ~LFontTable();     // deletes every font
    LFontTable(const LFontTable&) = delete;
    LFontTable& operator=(const LFontTable&) = delete;

    // The font of a traits ID, or nil when the table has none yet.
    HFONT FindTraitsFont(SInt16 traitsID) const;
    // Keeps a font made for the traits ID.
    void AddTraitsFont(SInt16 traitsID, const LOGFONTA& logFont, HFONT font);
    // The font for the LOGFONT, made on first use.
    HFONT FontForLogFont(const LOGFONTA& logFont);

    std::size_t GetCount() const { return fTraitsFonts.size() + fUseOrder.size(); }

private:
    struct TKeyHash {
        std::size_t operator()(const FontTableEntry* entry) const;
    };
    struct TKeyEqual {
        bool operator()(const FontTableEntry* a, const FontTableEntry* b) const;
    };
    using TUseOrder = std::list<FontTableEntry>;   // most recently used first

    void ReleaseUnusedFonts();

    std::unordered_map<SInt16, FontTableEntry> fTraitsFonts;
    TUseOrder fUseOrder;
    std::unordered_map<const FontTableEntry*, TUseOrder::iterator, TKeyHash, TKeyEqual> fByLogFont;
};
