/*
 * Represents a selected star, and in particular an SAO star held as its raw catalogue record plus
 * a text of further names. Position, magnitude, number and spectrum are decoded from the record
 * whenever they are asked for, so nothing derived has to be kept in step. Labels come from
 * BuildStarLabel, first with the layer's options where these apply and then without any, so that
 * an empty result is replaced. Its Boolean answer tells whether the label starts with a Greek
 * letter character, which is either spelled out or drawn in the symbol font.
 */
#include "layers/TStarSelection.h"

#include "core/LStream.h"
#include "core/UDebugging.h"
#include "core/UPascalString.h"
#include "layers/LabelDrawing.h"
#include "layers/StarLabels.h"
#include "layers/TLayerCanvas.h"
#include "layers/TLayerHandlerList.h"
#include "layers/TLayerSituation.h"
#include "layers/TPreferences.h"
#include "layers/TSkyViewHost.h"
#include "layers/TStarLayer.h"
#include "layers/TStarOptions.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr SInt32 kStarLabelOrder = 9500;
// What an older writer puts where the names go.
constexpr SInt32 kOldNamesBlockSize = 65;
constexpr SInt16 kNoSpectrumKindItem = 11;
constexpr SInt16 kSpectrumKindItem = 12;

void ToPascal(const std::string& text, StringPtr out)
{
    // The text is cut at 255 characters, so the buffer behind out must hold 256 bytes.
    out[0] = UInt8(std::min<size_t>(text.size(), 255));
    std::memcpy(out + 1, text.data(), out[0]);
}

TStarLayer* StarLayerOf(TLayerSituation* situation)
{
    // A failed search and a layer of another type both end as null, so callers need a single test.
    return situation != nullptr ? dynamic_cast<TStarLayer*>(situation->FindLayerBySerial(kStarSerial)) : nullptr;
}

} // namespace

// --- Any star ----------------------------------------------------------------

TStarSelection::TStarSelection() : TSelection(kStarObjectCode, kStarSerial, kStarLabelOrder)
{
}

TStarSelection::TStarSelection(LStream* stream) : TSelection(stream)
{
}

Boolean TStarSelection::GetScreenPoint(TLayerCanvas* scene, QDPoint& outPoint)
{
    if (!TSelection::GetScreenPoint(scene, outPoint))
        return false;
    if (!scene->fPrinting && !scene->IsChartView())
        return true;
    TLayer* layer = scene->GetLayerSituation() != nullptr
                        ? scene->GetLayerSituation()->FindLayerBySerial(fLayerSerialNumber)
                        : nullptr;
    if (layer == nullptr) {
        SignalString_("starLayer == NULL");
        return true;
    }
    // In print and chart view the label starts at the dot's edge, not its centre. A magnitude of
    // 2.5 asks for the dot size of code 250, and a dot of 7 shifts the point right by 3.
    outPoint.h = SInt16(outPoint.h + layer->GetDotSize(scene, SInt16(GetMagnitude() * 100)) / 2);
    return true;
}

// --- SAO stars ---------------------------------------------------------------

TSAOSelection::TSAOSelection(const TSAOStarRecord& record, const std::string& auxText)
    : fStarRecord(record), fAuxText(auxText.substr(0, 255))
{
    fClassID = kSAOSelectionClassID;
}

TSAOSelection::TSAOSelection(LStream* stream) : TStarSelection(stream)
{
    fClassID = kSAOSelectionClassID;
    // The base part has been read by now, but the record has not. Throwing from the constructor
    // means that no half-read selection comes into being.
    if (gDocumentVersion < kFirstSAOSelectionVersion) {
        SignalString_("An SAO star selection older than version 6 cannot be read (SAOStars)");
        throw ExceptionCode(err_AssertionFailed);
    }
    stream->ReadExactly(fStarRecord.data(), SInt32(fStarRecord.size()));
    Str255 text;
    stream->ReadPascalString(text);
    fAuxText.assign(reinterpret_cast<const char*>(text + 1), text[0]);
}

TSelection* TSAOSelection::Clone() const
{
    return new TSAOSelection(*this);
}

void TSAOSelection::Write(LStream* stream) const
{
    TSelection::Write(stream);
    stream->WriteExactly(fStarRecord.data(), SInt32(fStarRecord.size()));
    if (gDocumentVersion >= kFirstSAOSelectionVersion) {
        Str255 text;
        ToPascal(fAuxText, text);
        stream->WritePascalString(text);
    } else {
        // Older forms have a block of fixed length here, so zeros fill it and the names are not
        // stored.
        const UInt8 zeros[kOldNamesBlockSize] = {};
        stream->WriteExactly(zeros, kOldNamesBlockSize);
    }
}

void TSAOSelection::GetPosition(TLayerSituation* /*situation*/, TFixedVector& outPosition, double /*parameter*/)
{
    outPosition = SAORecord::Position(fStarRecord.data());
}

double TSAOSelection::GetMagnitude()
{
    // The record counts in hundredths of a magnitude: code 250 is magnitude 2.5.
    return SAORecord::MagnitudeCode(fStarRecord.data()) * 0.01;
}

void TSAOSelection::NameWithLetter(std::string label, Boolean bayer, StringPtr out) const
{
    // Only the first character is replaced, by the letter's name, and the rest follows unchanged.
    // A character without a name leaves the label as it is.
    if (bayer && !label.empty()) {
        const std::string letter = GreekLetterName(label[0]);
        if (!letter.empty())
            label = letter + label.substr(1);
    }
    ToPascal(label, out);
}

void TSAOSelection::GetLabel(StringPtr outLabel, TLayerSituation* situation)
{
    TStarLayer* layer = StarLayerOf(situation);
    if (layer == nullptr)
        SignalString_("starLayer == NULL");
    const SInt16 code = SAORecord::MagnitudeCode(fStarRecord.data());
    const SInt32 number = SAORecord::SAONumber(fStarRecord.data());
    std::string label;
    Boolean bayer = false;
    if (layer != nullptr && layer->GetStarOptions() != nullptr) {
        TStarOptions& options = *layer->GetStarOptions();
        const Boolean constellation = options.fConstellation;
        // The layer's own record is changed for the length of one call, so that this label names
        // the constellation whatever the user chose. The old value must be put back before
        // anything else reads the options, so no early exit belongs between.
        options.fConstellation = true;
        bayer = BuildStarLabel(code, number, label, &options, fAuxText, true);
        options.fConstellation = constellation;
    }
    // Reached without a layer or options, and also when the chosen parts yield nothing for this
    // star. The flag is set anew because it must describe the new label.
    if (label.empty())
        bayer = BuildStarLabel(code, number, label, nullptr, fAuxText, true);
    NameWithLetter(label, bayer, outLabel);
}

void TSAOSelection::GetName(StringPtr outName, TLayerSituation* /*situation*/)
{
    std::string label;
    // No options are passed, so the name does not change with the user's label settings.
    const Boolean bayer = BuildStarLabel(SAORecord::MagnitudeCode(fStarRecord.data()),
                                         SAORecord::SAONumber(fStarRecord.data()), label, nullptr, fAuxText, true);
    NameWithLetter(label, bayer, outName);
}

void TSAOSelection::GetKindName(StringPtr outName)
{
    const std::string spectrum = GetSpectralText(SAORecord::SpectralCode(fStarRecord.data()));
    // Two blanks stand for an unknown spectrum, which has a text of its own. Otherwise the first
    // asterisk of the other text is replaced by the spectrum.
    if (spectrum == "  ") {
        ToPascal(IndexedString(kSpectralStrings, kNoSpectrumKindItem), outName);
        return;
    }
    std::string kind = IndexedString(kSpectralStrings, kSpectrumKindItem);
    const size_t star = kind.find('*');
    if (star != std::string::npos)
        kind.replace(star, 1, spectrum);
    ToPascal(kind, outName);
}

SInt32 TSAOSelection::GetIdentifier() const
{
    return PositionIdentifier(SAORecord::Position(fStarRecord.data()));
}

Boolean TSAOSelection::Equals(const TSelection& other) const
{
    // The class ID is tested first because the static_cast below checks nothing. The further names
    // take no part in the comparison.
    if (other.GetClassID() != kSAOSelectionClassID)
        return false;
    const auto& star = static_cast<const TSAOSelection&>(other);
    return SAORecord::MagnitudeCode(star.fStarRecord.data()) == SAORecord::MagnitudeCode(fStarRecord.data()) &&
           SAORecord::SAONumber(star.fStarRecord.data()) == SAORecord::SAONumber(fStarRecord.data());
}

void TSAOSelection::DrawMarker(TLayerCanvas* scene, Boolean invalidateOnly)
{
    if (invalidateOnly) {
        scene->InvalidateFrame();
        return;
    }
    QDPoint point;
    if (!GetScreenPoint(scene, point))
        return;
    TStarLayer* layer = StarLayerOf(scene->GetLayerSituation());
    const SInt16 code = SAORecord::MagnitudeCode(fStarRecord.data());
    const SInt32 number = SAORecord::SAONumber(fStarRecord.data());
    std::string label;
    Boolean bayer = false;
    // Unlike GetLabel, this follows the user's constellation setting.
    if (layer != nullptr)
        bayer = BuildStarLabel(code, number, label, layer->GetStarOptions(), fAuxText, false);
    if (label.empty())
        bayer = BuildStarLabel(code, number, label, nullptr, fAuxText, false);
    Str255 text;
    ToPascal(label, text);
    const Boolean arrows = gSkyViewHost != nullptr && gSkyViewHost->GetPreferences().fShowArrows;
    const SInt16 style = arrows ? kLabelMarkArrow : kLabelMarkNone;
    // The letter stays a single character here and is left to the symbol font, where GetLabel and
    // GetName spell it out.
    if (bayer)
        DrawSymbolLabel(point, text, style, GetLabelTextTraits(scene), scene->fPrintScale);
    else
        DrawLabel(point, text, style, GetLabelTextTraits(scene), scene->fPrintScale);
}

void* CreateSAOSelectionStream(LStream* stream)
{
    return new TSAOSelection(stream);
}
