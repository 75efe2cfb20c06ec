/*
 * Keeps the settings common to the display options of a layer, moves them to and from streams, and
 * registers the classes that streams may name. MakeOptionByClassID accepts just the registered IDs
 * and calls their creators, which read the bytes behind the ID; WriteOptions writes that ID first
 * and then the same fields in the same order. Visibility changes pass through ShowOption and
 * HideOption, which notify the display toggles. The chart colour is not stored but derived after
 * reading.
 */
#include "layers/TOption.h"

#include "core/LStream.h"
#include "core/UDebugging.h"
#include "core/UKeyState.h"
#include "core/ULightness.h"
#include "layers/TLayerSituation.h"
#include "layers/TOptionsPanel.h"
#include "layers/TToggleAction.h"
#include "toolbox/TbMenus.h"
#include "toolkit/LFontSpec.h"
#include "toolkit/UStandardFonts.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

constexpr SInt16 kPlainFace = 0;
constexpr SInt16 kInterfaceFace = 1;

// Faces 0 and 1 are set by the font's own methods. Any other stored number is dropped and looked
// up again from the font's name, since font numbers can differ between systems; the name must
// therefore be set before this call.
void ApplyStoredFace(LFontSpec& font, SInt16 face)
{
    if (face == kInterfaceFace) {
        font.UseInterfaceFont();
    } else if (face == kPlainFace) {
        font.UsePlainDefaultFont();
    } else {
        LString255 name;
        font.GetFontSpecName(name);
        // A face without a name cannot be looked up; the interface font is
        // the one every label can draw with.
        if (name.Length() == 0) {
            font.UseInterfaceFont();
            return;
        }
        // A lookup that leaves the number alone yields face 0.
        SInt16 number = 0;
        FontNumberForName(name.AsStringPtr(), number);
        font.SetFontSpecFace(number);
    }
}

std::vector<OSType>& OptionClassIDs()
{
    // Built on first use, so classes can register during static initialisation in whatever order
    // that runs.
    static std::vector<OSType> ids;
    return ids;
}

} // namespace

void RegisterOptionClass(OSType classID, ClassCreatorFunc creator)
{
    RegisterClassCreator(classID, creator);
    // Registering a class twice still lists its ID once.
    if (!IsOptionClassID(classID))
        OptionClassIDs().push_back(classID);
}

Boolean IsOptionClassID(OSType classID)
{
    const auto& ids = OptionClassIDs();
    return std::find(ids.begin(), ids.end(), classID) != ids.end();
}

TOption* MakeOptionByClassID(OSType classID, LStream* stream)
{
    if (!IsOptionClassID(classID))
        return nullptr;
    // The cast from a void pointer checks nothing; the ID test above keeps other classes' objects
    // from being taken for records.
    return static_cast<TOption*>(MakeObjectByClassID(classID, stream));
}

TOption::TogglesChangedFunc TOption::sTogglesChanged = nullptr;

TOption::TOption() : fFontFace(new LFontSpec)
{
}

// The record starts hidden so that reading a shown one is a real change: ShowOption then calls
// sTogglesChanged, while HideOption returns at once for a hidden one.
TOption::TOption(LStream* stream) : fShown(false)
{
    const SInt32 version = gDocumentVersion;
    if (stream->ReadBoolean())
        ShowOption();
    else
        HideOption();
    fSecondaryFlag = stream->ReadBoolean();
    fFontFace = new LFontSpec;
    SignalIfNot_(fFontFace != 0);
    ReadFont(stream, version);
    // Older records keep the initial grey; a version 5 record, for example, has a font but neither
    // colour nor alternative display.
    if (version >= kOptionColourVersion) {
        fColour.red = stream->ReadUInt16();
        fColour.green = stream->ReadUInt16();
        fColour.blue = stream->ReadUInt16();
    }
    fAltDisplay = version >= kOptionAltDisplayVersion ? stream->ReadBoolean() : false;
    DeriveChartColour();
}

TOption::~TOption()
{
    delete fFontFace;
}

void TOption::ReadFont(LStream* stream, SInt32 version)
{
    if (version < kOptionFontVersion) {
        fFontFace->SetDefaultFontSpec();
        return;
    }
    Str255 name;
    stream->ReadPascalString(name);
    fFontFace->SetFontSpecName(name);
    fFontFace->SetFontSpecSize(stream->ReadInt32());
    ApplyStoredFace(*fFontFace, stream->ReadInt16());
}

void TOption::WriteOptions(LStream* stream, SInt32 version) const
{
    stream->WriteUInt32(fOptionClassID);
    stream->WriteBoolean(fShown);
    stream->WriteBoolean(fSecondaryFlag);
    // These version tests must match those of the stream constructor and ReadFont, or later fields
    // would be read from the wrong bytes.
    if (version >= kOptionFontVersion) {
        LString255 name;
        fFontFace->GetFontSpecName(name);
        stream->WritePascalString(name.AsStringPtr());
        stream->WriteInt32(fFontFace->GetFontSpecSize());
        stream->WriteInt16(fFontFace->GetFontSpecFace());
    }
    if (version >= kOptionColourVersion) {
        stream->WriteUInt16(fColour.red);
        stream->WriteUInt16(fColour.green);
        stream->WriteUInt16(fColour.blue);
    }
    if (version >= kOptionAltDisplayVersion)
        stream->WriteBoolean(fAltDisplay);
}

void TOption::GetOptionCommandStatus(TLayerSituation*, SInt32, Boolean& outEnabled, Boolean&, UInt16&,
                                     StringPtr)
{
    // The mark outputs are left as the caller set them.
    outEnabled = false;
}

Boolean TOption::HandleOptionCommand(TLayerSituation*, SInt32)
{
    return false;
}

LPane* TOption::MakeOptionsPanel(LView* container)
{
    // A record with no panel of its own still lets the user show or hide
    // its layer.
    return MakeOptionsPanelFromLayout(kCommonOptionsPanel, container, this);
}

void TOption::CopyOptions(const TOption& other)
{
    // Going through the methods notifies the toggles, and just when the visibility differs.
    if (other.fShown)
        ShowOption();
    else
        HideOption();
    fSecondaryFlag = other.fSecondaryFlag;
    fAltDisplay = other.fAltDisplay;
    LString255 name;
    other.fFontFace->GetFontSpecName(name);
    fFontFace->SetFontSpecName(name.AsStringPtr());
    fFontFace->SetFontSpecSize(other.fFontFace->GetFontSpecSize());
    // Unlike ApplyStoredFace, this copies other face numbers without a lookup: both records live
    // in the same run, where the numbers agree.
    const SInt16 face = other.fFontFace->GetFontSpecFace();
    if (face == kInterfaceFace)
        fFontFace->UseInterfaceFont();
    else if (face == kPlainFace)
        fFontFace->UsePlainDefaultFont();
    else
        fFontFace->SetFontSpecFace(face);
    fColour = other.fColour;
    // Copied, not derived, so that a chart colour the user picked arrives unchanged.
    fChartColour = other.fChartColour;
}

void TOption::SetDefaults()
{
    ShowOption();
    fSecondaryFlag = false;
    fFontFace->SetDefaultFontSpec();
    fAltDisplay = false;
    fColour = RGBColor{kDefaultOptionGrey, kDefaultOptionGrey, kDefaultOptionGrey};
    DeriveChartColour();
}

void TOption::SetInfoDefaults()
{
    // The virtual call lets a derived class set its own fields; the lines below then replace its
    // colour, so a TMilkyWayOptions record ends with grey 52428 instead of its dark blue, while
    // its hide flag stays on.
    SetDefaults();
    fAltDisplay = false;
    fFontFace->SetDefaultFontSpec();
    fFontFace->SetFontSpecSize(9);
    fColour = RGBColor{kDefaultOptionGrey, kDefaultOptionGrey, kDefaultOptionGrey};
    DeriveChartColour();
}

Boolean TOption::IsSameOption(const TOption& other) const
{
    return fOptionClassID == other.fOptionClassID && fLayerSerial == other.fLayerSerial;
}

void TOption::ShowOption()
{
    if (fShown)
        return;
    fShown = true;
    if (sTogglesChanged != nullptr)
        sTogglesChanged();
}

void TOption::HideOption()
{
    if (!fShown)
        return;
    fShown = false;
    if (sTogglesChanged != nullptr)
        sTogglesChanged();
}

void TOption::ToggleOption()
{
    if (fShown)
        HideOption();
    else
        ShowOption();
}

Boolean TOption::HandleShiftToggle(TLayerSituation* situation)
{
    return HandleShiftToggle(situation, IsShiftKeyDown());
}

Boolean TOption::HandleShiftToggle(TLayerSituation* situation, Boolean shiftDown)
{
    if (!shiftDown)
        return false;
    // A hidden layer gets its alternative display but the result is false, so HandleShownCommand
    // goes on to show it.
    if (!fShown) {
        fAltDisplay = true;
        return false;
    }
    fAltDisplay = !fAltDisplay;
    if (situation != nullptr) {
        situation->NotifyDisplayChanged();
        situation->SetChanged(true);
    }
    return true;
}

void TOption::GetOptionName(LString& outName) const
{
    outName.Assign(fOptionName);
}

void TOption::DeriveChartColour()
{
    fChartColour = fColour;
    InvertLightness(fChartColour);
}

void ShownCommandStatus(const TOption& record, SInt32 own, SInt32 command, Boolean& outEnabled,
                        Boolean& outUsesMark, UInt16& outMark)
{
    outEnabled = command == own;
    if (!outEnabled)
        return;
    outUsesMark = true;
    outMark = record.fShown ? kCheckMark : 0;
}

// Shift switches the labels instead; without a situation (the defaults)
// the record switches at once.
Boolean HandleShownCommand(TOption& record, TLayerSituation* situation, SInt16 hideText, SInt16 showText)
{
    if (record.HandleShiftToggle(situation))
        return true;
    if (situation == nullptr) {
        record.ToggleOption();
        return true;
    }
    // The text is chosen before the switch, so a shown record gives hideText. The action holds a
    // reference to the record, which must outlive it.
    situation->SubmitAction(new TSwitchAction(situation, record.fShown ? hideText : showText, FourCharCode("LAYE"),
                                              [&record] { record.ToggleOption(); }));
    situation->SetChanged(true);
    return true;
}

// What a stream holds of the identity: the stream carries the settings,
// the class the rest.
void TakeIdentity(TOption& record, const TOption& identity)
{
    record.fOptionClassID = identity.fOptionClassID;
    record.fLayerSerial = identity.fLayerSerial;
    record.fPanelGroup = identity.fPanelGroup;
    // Copies the whole array, length byte included.
    std::copy(std::begin(identity.fOptionName), std::end(identity.fOptionName), record.fOptionName);
}

void WriteStoredColour(LStream* stream, const RGBColor& colour)
{
    stream->WriteUInt16(colour.red);
    stream->WriteUInt16(colour.green);
    stream->WriteUInt16(colour.blue);
}

RGBColor ReadStoredColour(LStream* stream)
{
    RGBColor colour;
    colour.red = stream->ReadUInt16();
    colour.green = stream->ReadUInt16();
    colour.blue = stream->ReadUInt16();
    return colour;
}
