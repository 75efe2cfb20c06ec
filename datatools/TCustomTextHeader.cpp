/*
 * Parses the keyword lines at the top of a catalogue text into checked settings, and copies these
 * into the star file's header. ReadTextHeader takes line after line from the stream;
 * ParseHeaderLine finds the entry by its keyword and ApplyEntry hands the line to that entry's
 * reader. The readers throw a fault code before they store anything, so a refused line leaves the
 * earlier value in place. The line count is kept up to date ahead of each parse, because the
 * caller reports a fault by it. FillCatalogueHeader is of use only after the text has been read;
 * before that it would copy the defaults.
 */
#include "datatools/TCustomTextHeader.h"

#include "core/LStream.h"
#include "datatools/CustomCatalogueFaults.h"
#include "datatools/CustomTextFields.h"
#include "datatools/DataLines.h"
#include "layers/TCustomCatalogueHeader.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <cmath>

namespace {

// The values are also the item numbers in the keyword string list and the indexes of fKeywords. A
// new keyword needs its string, a higher kCustomKeywordCount, a place in kEntryKeywords and a case
// in ApplyEntry.
enum : SInt16 {
    kMarkerKeyword = 1,
    kEpochKeyword,
    kNameKeyword,
    kCountKeyword,
    kMagnitudeKeyword,
    kOrderKeyword,
    kSymbolNameKeyword,
    kFieldNameKeyword,
    kKindPrefixKeyword,
    kColourKeyword,
    kDescriptionKeyword,
    kPictureScaleKeyword,
};

// The order in which a header line's keyword is looked for.
constexpr SInt16 kEntryKeywords[] = {
    kEpochKeyword,      kDescriptionKeyword, kNameKeyword,       kCountKeyword,
    kMagnitudeKeyword,  kOrderKeyword,       kSymbolNameKeyword, kFieldNameKeyword,
    kKindPrefixKeyword, kColourKeyword,      kPictureScaleKeyword,
};

constexpr UInt8 kMostNameLength = 31;
constexpr UInt8 kMostSlotTextLength = 29;
// Must stay one below kCustomSymbolCount, as ReadSymbolName uses the checked number directly as an
// index.
constexpr SInt32 kMostSymbol = 40;
constexpr TCustomSymbolColour kDefaultColour = {0x2222, 0x7777, 0x1111};

// A colour component of 0 to 1 in the 16-bit range; NaN is 0.
UInt16 ColourComponent(double value)
{
    // 0.5 gives 32768. 1.0 gives 65536, one more than 16 bits hold, and is therefore cut to 65535
    // below; negative values become 0.
    const double scaled = std::trunc(value * 65536.0);
    if (!(scaled > 0.0))
        return 0;
    return scaled >= 65535.0 ? 65535 : UInt16(scaled);
}

// Throws code unless low <= value <= high (NaN is never within).
void RequireWithin(double value, double low, double high, SInt32 code)
{
    if (!(value >= low && value <= high))
        throw code;
}

void RequireTextLength(const LString& text, UInt8 most, SInt32 code)
{
    if (text.Length() > most)
        throw code;
}

// A kind or field number 1 to 8, as an index from 0.
SInt16 KindSlot(const LString& line, SInt32 code)
{
    return SInt16(WholeField(TabField(line, 3), 1, kCustomKindCount, code) - 1);
}

} // namespace

TCustomTextHeader::TCustomTextHeader(LStream& stream) : fStream(stream)
{
    fName.Assign("Untitled Data");
    for (LString255& prefix : fKindPrefixes)
        prefix.Assign("Custom ");
    for (TCustomSymbolColour& colour : fColours)
        colour = kDefaultColour;
    for (SInt32 i = 0; i < kCustomSymbolCount; ++i)
        fSymbolNames[i] = LString255(i);
    for (SInt16 k = 1; k <= kCustomKeywordCount; ++k)
        fKeywords[k] = LString255(kCustomKeywordStrings, k);
}

void TCustomTextHeader::ReadTextHeader()
{
    fLinesRead = 0;
    // Done before the first lineStart is taken, so that going back to the start of a text without
    // a header does not land on the mark again.
    SkipByteOrderMark(fStream);
    LString255 line;
    while (fLinesRead < kMostHeaderLines) {
        // ReadDataLine may pass over comment lines before the line it returns. The marker is noted
        // ahead of them, so that they go back to the record reader together with the first record.
        const SInt32 lineStart = fStream.GetMarker();
        SInt32 linesTaken = 0;
        bool found = false;
        try {
            found = ReadDataLine(fStream, line, &linesTaken);
        } catch (...) {
            // The lines taken up to the failure still count, so that LinesRead names the line that
            // could not be read.
            fLinesRead += linesTaken;
            throw;
        }
        // The first field need only begin with the marker, whereas the keyword in field 2 must
        // match as a whole. At the end of the text the marker goes back as well, and linesTaken is
        // not added, since those lines will be read again.
        if (!found || !BeginsIgnoringCase(TabField(line, 1), fKeywords[kMarkerKeyword])) {
            fStream.MoveMarker(lineStart, kStreamFromStart);
            return;
        }
        // Counted before parsing: if ParseHeaderLine throws, LinesRead already includes the line
        // at fault.
        fLinesRead += linesTaken;
        ParseHeaderLine(line);
    }
    throw SInt32(kHeaderTooLongFault);
}

void TCustomTextHeader::ParseHeaderLine(const LString& line)
{
    const LString255 keyword = TrimmedSpaces(TabField(line, 2));
    for (SInt16 entry : kEntryKeywords) {
        if (EqualIgnoringCase(keyword, fKeywords[entry])) {
            ApplyEntry(entry, line);
            return;
        }
    }
    throw SInt32(kUnknownKeywordFault);
}

void TCustomTextHeader::ApplyEntry(SInt16 keyword, const LString& line)
{
    switch (keyword) {
    case kEpochKeyword: ReadEpoch(line); break;
    // Everything after the second tab is taken, so a description may itself contain tabs. Its
    // length is not checked here; FillSlot cuts it to its slot.
    case kDescriptionKeyword: fDescription = TrimmedSpaces(TextAfterTab(line, 2)); break;
    case kNameKeyword: ReadName(line); break;
    case kCountKeyword: ReadCount(line); break;
    case kMagnitudeKeyword: ReadDefaultMagnitude(line); break;
    case kOrderKeyword: ReadOrder(line); break;
    case kSymbolNameKeyword: ReadSymbolName(line); break;
    case kFieldNameKeyword: ReadFieldName(line); break;
    case kKindPrefixKeyword: ReadKindPrefix(line); break;
    case kColourKeyword: ReadColour(line); break;
    case kPictureScaleKeyword: ReadPictureScale(line); break;
    }
}

void TCustomTextHeader::ReadEpoch(const LString& line)
{
    const double epoch = RealField(TabField(line, 3));
    // Written as a negated test so that NaN, which fails both comparisons, is refused too. -4000
    // is allowed, 3000 is not.
    if (!(epoch >= -4000.0 && epoch < 3000.0))
        throw SInt32(kEpochFault);
    fEpoch = epoch;
}

void TCustomTextHeader::ReadName(const LString& line)
{
    const LString255 name = TrimmedSpaces(TabField(line, 3));
    // Measured after trimming, so spaces around the name do not count towards the 31 characters.
    RequireTextLength(name, kMostNameLength, kCatalogueNameFault);
    fName = name;
}

void TCustomTextHeader::ReadDefaultMagnitude(const LString& line)
{
    const double magnitude = RealField(TabField(line, 3));
    if (!(magnitude >= -99.0 && magnitude < 99.0))
        throw SInt32(kMagnitudeFault);
    fDefaultMagnitude = magnitude;
    // The range check above must come first: it keeps the hundredths between -9900 and 9900, well
    // within 16 bits.
    fDefaultHundredths = SInt16(HundredthsField(TabField(line, 3)));
}

// Not checked beyond being a number: the sorting pass refuses the records
// past twice the count.
void TCustomTextHeader::ReadCount(const LString& line)
{
    fObjectCount = WholeField(TabField(line, 3), INT32_MIN, INT32_MAX, kUnreadableNumberFault);
}

void TCustomTextHeader::ReadOrder(const LString& line)
{
    fOrder = WholeField(TabField(line, 3), 0, INT32_MAX, kLayerOrderFault);
}

void TCustomTextHeader::ReadSymbolName(const LString& line)
{
    const SInt32 symbol = WholeField(TabField(line, 3), 0, kMostSymbol, kSymbolFault);
    const LString255 name = TrimmedSpaces(TabField(line, 4));
    RequireTextLength(name, kMostSlotTextLength, kSymbolNameTextFault);
    fSymbolNames[symbol] = name;
}

void TCustomTextHeader::ReadFieldName(const LString& line)
{
    const SInt16 slot = KindSlot(line, kFieldNumberFault);
    const LString255 name = TrimmedSpaces(TabField(line, 4));
    RequireTextLength(name, kMostSlotTextLength, kFieldNameTextFault);
    fFieldNames[slot] = name;
}

void TCustomTextHeader::ReadKindPrefix(const LString& line)
{
    const SInt16 slot = KindSlot(line, kKindFault);
    // A prefix keeps its trailing spaces: they part it from the number.
    const LString255 prefix = WithoutLeadingSpaces(TabField(line, 4));
    RequireTextLength(prefix, kMostSlotTextLength, kKindPrefixTextFault);
    fKindPrefixes[slot] = prefix;
}

void TCustomTextHeader::ReadColour(const LString& line)
{
    // Colours are numbered from 0 in the text, unlike kinds and fields, which KindSlot takes from
    // 1.
    const SInt32 index = WholeField(TabField(line, 3), 0, kCustomColourCount - 1, kColourIndexFault);
    // The three components are all read before the assignment, so a fault in the last one does not
    // leave a half-changed colour.
    fColours[index] = {ColourComponent(RealField(TabField(line, 4))),
                       ColourComponent(RealField(TabField(line, 5))),
                       ColourComponent(RealField(TabField(line, 6)))};
}

void TCustomTextHeader::ReadPictureScale(const LString& line)
{
    const double scale = RealField(TabField(line, 3));
    // The default of 0.0 lies outside this range, so no picture scale line can produce it.
    RequireWithin(scale, 0.001, 30.0, kPictureScaleFault);
    fPictureScale = scale;
}

namespace {

// A Pascal string in a slot of fixed size, cut to fit, zeros after it.
template <size_t N>
void FillSlot(std::array<unsigned char, N>& slot, const LString& text)
{
    slot.fill(0);
    const UInt8 length = UInt8(std::min<size_t>(text.Length(), N - 1));
    slot[0] = length;
    std::memcpy(slot.data() + 1, text.ConstTextPtr(), length);
}

} // namespace

void FillCatalogueHeader(const TCustomTextHeader& text, TCustomCatalogueHeader& header)
{
    header.SetName(text.fName.AsStringPtr());
    header.fDataKind = kCustomCatalogueKind;
    header.fLayerOrder = text.fOrder;
    header.fDefaultMagnitude = text.fDefaultHundredths;
    header.fPictureScale = text.fPictureScale;
    FillSlot(header.fDescription, text.fDescription);
    for (SInt32 i = 0; i < kCustomKindSlots; ++i)
        FillSlot(header.fKindPrefixes[i], text.fKindPrefixes[i]);
    for (SInt32 i = 0; i < kCustomFieldSlots; ++i)
        FillSlot(header.fFieldNames[i], text.fFieldNames[i]);
    for (SInt32 i = 0; i < kCustomSymbolSlots; ++i)
        FillSlot(header.fSymbolNames[i], text.fSymbolNames[i]);
    for (SInt32 i = 0; i < kCustomColourCount; ++i)
        header.fColours[i] = {text.fColours[i].red, text.fColours[i].green, text.fColours[i].blue};
}
