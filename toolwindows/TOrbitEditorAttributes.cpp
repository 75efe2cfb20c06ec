// The orbit editor's controls of the body's own attributes: name, kind,
// colours, magnitude, diameter, rotation and pole. Each change writes the
// working copy at once and asks for a redraw of the preview.
#include "toolwindows/TOrbitEditor.h"

#include "astronomy/AstroConstants.h"
#include "astronomy/FixedVectors.h"
#include "astronomy/OrbitalElements.h"
#include "astronomy/TDynamicPlanet.h"
#include "astronomy/TFlowingTime.h"
#include "astronomy/TLocation.h"
#include "astronomy/TStaticPlanet.h"
#include "astronomy/UFunMath.h"
#include "astronomy/Vectors.h"
#include "core/UDebugging.h"
#include "skyview/TSituation.h"
#include "toolbox/TbEnvironment.h"
#include "toolbox/TbResources.h"
#include "toolkit/CColorPopup.h"
#include "toolkit/CEditSlider.h"
#include "toolkit/w_LEditField.h"
#include "toolwindows/TOrbitElementsPanels.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr SInt32 kName = FourCharCode("Name");
constexpr SInt32 kNameCaption = FourCharCode("ROna");
constexpr SInt32 kKind = FourCharCode("Kind");
constexpr SInt32 kOrbitColour = FourCharCode("OCol");
constexpr SInt32 kSymbolColour = FourCharCode("SCol");
constexpr SInt32 kMagnitude = FourCharCode("Magn");
constexpr SInt32 kDiameter = FourCharCode("Diam");
constexpr SInt32 kRotationOffset = FourCharCode("SOff");
constexpr SInt32 kRotationRate = FourCharCode("SRat");
constexpr SInt32 kPoleRA = FourCharCode("PRig");
constexpr SInt32 kPoleDec = FourCharCode("PDec");
constexpr SInt32 kSynchronous = FourCharCode("RSyc");
constexpr SInt32 kReadOnlyCaption = FourCharCode("Read");
constexpr SInt32 kReadOnlyNote = FourCharCode("ReOn");
constexpr SInt32 kOKButton = 900;
constexpr SInt32 kCancelButton = 901;

constexpr SInt16 kEditorTips = 4020;
constexpr SInt16 kButtonTitles = 10000;
constexpr SInt16 kReadOnlyOKTitle = 7;

// The parameter of a slider's message tells how the value came about: a typed value defers the
// redraw, and a drag in progress leaves the rotation rate alone.
constexpr SInt32 kTypedValue = kEditSliderFieldID;
constexpr SInt32 kSliderTracking = 12111;

// Magnitudes: the slider's range, the values stored, the step a satellite
// adds (hundredths) and the value without a record.
constexpr double kMagnitudeSliderLow = -5.0;
constexpr double kMagnitudeSliderHigh = 25.0;
constexpr double kMagnitudeLow = -10.0;
constexpr double kMagnitudeHigh = 25.0;
constexpr SInt16 kSatelliteMagnitudeStep = 400;
// The record holds magnitudes as whole hundredths, so 4.83 is stored as 483, while the sliders
// work in plain magnitudes.
constexpr double kHundredths = 100.0;

// Sizes: 12 m to 100000 km of radius; a satellite starts 30 m across.
constexpr double kLeastRadius = 8.021504548866948e-11;
// Radii are in astronomical units, as in the record; the diameter slider doubles them and turns
// them into kilometres.
constexpr double kGreatestRadius = 6.68458712405579e-04;
constexpr double kSatelliteRadius = 2.005376137216737e-10;
// A body stays within this share of the room between its parent's surface
// and its perihelion.
constexpr double kRoomShare = 0.15;
constexpr double kDiameterSliderLow = 0.1;
constexpr double kDiameterSliderHigh = 6.0;

// Rotation rates: rotations per day in radians per century.
constexpr double kRotationsPerDay = kTwoPi * kDaysPerJulianCentury;
// The rate slider reaches six times the present rate but at least 1.5 rotations per day, so a body
// that does not rotate still gets a slider with some length. A rate of 1 gives 0 to 6, a rate of
// 0.1 gives 0 to 1.5.
constexpr double kRateSliderSpan = 6.0;
constexpr double kRateSliderLeast = 1.5;
constexpr double kDaysPerYear = 365.25;

constexpr SInt32 kKindItems = 6;

RGBColor AsRGB(const PlanetColour& colour)
{
    return RGBColor{colour.red, colour.green, colour.blue};
}

PlanetColour AsPlanetColour(const RGBColor& colour)
{
    return PlanetColour{colour.red, colour.green, colour.blue};
}

} // namespace

// The editable field and the plain caption both receive the name, but just one of them shows: the
// caption when read-only, the field otherwise. The window takes the name as its own descriptor as
// well.
void TOrbitEditor::SetUpNameFields()
{
    if (fStaticPlanetNew == nullptr)
        return;
    Str255 name{};
    fStaticPlanetNew->GetPlanetName(name);
    if (auto* field = dynamic_cast<LEditField*>(FindPaneWithID(kName))) {
        field->SetDescriptor(name);
        if (fReadOnly) {
            field->HidePane();
        } else {
            // The field becomes the target before its text is selected, so typing replaces the
            // whole name.
            LCommander::ChangeTarget(field);
            field->SelectAll();
        }
    }
    if (LPane* caption = FindPaneWithID(kNameCaption)) {
        caption->SetDescriptor(name);
        if (fReadOnly)
            caption->ShowPane();
        else
            caption->HidePane();
    }
    SetDescriptor(name);
}

// Fills the controls from the working copy, then attaches tips and receivers, and last adapts the
// window to read-only use. The receivers are added after the values are set, so filling the
// controls sends nothing back through these links as an edit.
void TOrbitEditor::SetUpControls()
{
    TStaticPlanet* record = fStaticPlanetNew;
    if (record == nullptr)
        return;
    // The body type serves directly as the popup's item number, 1 to 6. A value outside that range
    // is signalled but still passed on to the popup.
    const SInt32 kindItem = record->fBodyType;
    if (kindItem < 1 || kindItem > kKindItems)
        SignalString_("(planetKindMenuItem < 1) || (planetKindMenuItem > 6)");
    // The popup is set quietly because a kind message leads to ChangeKind, which for a satellite
    // would reset the radius and add four magnitudes merely on opening the editor.
    SetPopupQuietly(kKind, kindItem);
    if (auto* swatch = dynamic_cast<CColorPopup*>(FindPaneWithID(kOrbitColour)))
        swatch->SetSwatchColor(AsRGB(record->fColour1));
    if (auto* swatch = dynamic_cast<CColorPopup*>(FindPaneWithID(kSymbolColour)))
        swatch->SetSwatchColor(AsRGB(record->fColour2));
    SetUpMagnitudeSlider();
    SetUpDiameterSlider();
    if (auto* slider = dynamic_cast<CEditSlider*>(FindPaneWithID(kRotationOffset)))
        slider->SetRangeAndValue(NormalizeAngle(record->fW0) * kDegreesPerRadian, 0, 360);
    if (auto* slider = dynamic_cast<CEditSlider*>(FindPaneWithID(kRotationRate))) {
        const double rate = record->fWRate / kRotationsPerDay;
        slider->SetRangeAndValue(rate, 0, std::max(kRateSliderSpan * rate, kRateSliderLeast));
    }
    if (auto* slider = dynamic_cast<CEditSlider*>(FindPaneWithID(kPoleRA)))
        slider->SetRangeAndValue(NormalizeAngle(record->fPoleRA[0]) * kDegreesPerRadian, 0, 360);
    if (auto* slider = dynamic_cast<CEditSlider*>(FindPaneWithID(kPoleDec)))
        slider->SetRangeAndValue(record->fPoleDec[0] * kDegreesPerRadian, -90, 90);

    // Pairs each control with the index of its tip in the string list kEditorTips. The loop below
    // also uses the table to choose what to listen to and what to lock, so a control added here
    // gets all three.
    const struct {
        SInt32 pane;
        SInt16 tip;
    } controls[] = {{kKind, 10},     {kName, 12},     {kOrbitColour, 14}, {kMagnitude, 15}, {kRotationOffset, 17},
                    {kRotationRate, 19}, {kPoleRA, 21}, {kPoleDec, 23},     {kDiameter, 25},  {kSymbolColour, 27},
                    {kSynchronous, 33}};
    for (const auto& control : controls) {
        LPane* pane = FindPaneWithID(control.pane);
        if (pane == nullptr) {
            SignalString_("aPane == NULL");
            continue;
        }
        pane->InstallToolTip(0, 0, kEditorTips, control.tip);
        if (auto* sender = dynamic_cast<LSender*>(pane))
            sender->AddReceiver(this);
        // The name needs no locking here, since SetUpNameFields hides its field when the editor is
        // read-only.
        if (!fReadOnly || control.pane == kName)
            continue;
        // The other controls stay visible but disabled, because they still show the body's values;
        // the synchronous control has no value to show and is hidden.
        if (control.pane == kSynchronous)
            pane->HidePane();
        else
            pane->DisablePane();
    }
    if (LPane* ok = FindPaneWithID(kOKButton))
        ok->InstallToolTip(0, 0, kEditorTips, fReadOnly ? 2 : 3);
    if (LPane* cancel = FindPaneWithID(kCancelButton))
        cancel->InstallToolTip(0, 0, kEditorTips, 1);
    for (SInt32 caption : {kReadOnlyCaption, kReadOnlyNote})
        if (LPane* pane = FindPaneWithID(caption)) {
            if (fReadOnly)
                pane->ShowPane();
            else
                pane->HidePane();
        }
    if (!fReadOnly)
        return;
    // With nothing to apply or throw away, a single button is enough: OK gets another title and
    // Cancel disappears.
    if (LPane* ok = FindPaneWithID(kOKButton)) {
        Str255 title{};
        TbGetIndexedString(title, kButtonTitles, kReadOnlyOKTitle);
        ok->SetDescriptor(title);
    }
    if (LPane* cancel = FindPaneWithID(kCancelButton))
        cancel->HidePane();
}

// Brings the slider in line with the record. ChangeKind calls it again after changing the
// magnitude behind the slider's back.
void TOrbitEditor::SetUpMagnitudeSlider()
{
    auto* slider = dynamic_cast<CEditSlider*>(FindPaneWithID(kMagnitude));
    if (slider == nullptr)
        return;
    const double magnitude = fStaticPlanetNew != nullptr ? fStaticPlanetNew->fMagnitudeH / kHundredths : 3.0;
    slider->SetRangeAndValue(magnitude, kMagnitudeSliderLow, kMagnitudeSliderHigh);
}

// The diameter's slider, in km, spans a tenth to six times the body's size,
// the size kept clear of the parent's surface at perihelion.
void TOrbitEditor::SetUpDiameterSlider()
{
    // This can change the working copy and not just the slider: outside read-only use, a body too
    // large for its room is shrunk to fit. Code that sets the radius or the orbit must do so
    // before calling it.
    TStaticPlanet* record = fStaticPlanetNew;
    if (record == nullptr)
        return;
    double largest = kGreatestRadius;
    if (const TStaticPlanet* parent = GetParentRecord(); parent != nullptr && record->GetOrbit()) {
        const double q = record->GetOrbit()->GetPerihelionDistance(GetCenturies());
        // With a perihelion of 0.00243 and a parent radius of 0.0000426, the limit is 0.15 x
        // 0.0023874, about 0.000358 AU or 53,600 km. A perihelion inside the parent gives a
        // negative room, which the clamp lifts to the least radius; the clamps below need that, as
        // their upper bound must not fall under the lower.
        largest = std::clamp((q - parent->fRadius) * kRoomShare, kLeastRadius, kGreatestRadius);
    }
    if (!fReadOnly)
        record->SetRadius(std::clamp(record->fRadius, kLeastRadius, largest));
    const double radius = record->fRadius;
    const double lower = std::clamp(radius * kDiameterSliderLow, kLeastRadius, largest);
    const double upper = std::clamp(radius * kDiameterSliderHigh, kLeastRadius, largest);
    // A radius of 0.0000426 AU shows as about 12,750 km, on a slider from about 1,275 to 76,500 km
    // where the limit leaves room for it.
    if (auto* slider = dynamic_cast<CEditSlider*>(FindPaneWithID(kDiameter)))
        slider->SetRangeAndValue(radius * 2 * kKilometresPerAU, lower * 2 * kKilometresPerAU,
                                 upper * 2 * kKilometresPerAU);
}

// The message is also the ID of the pane that sent it. Cases that break share the redraw request
// at the end; those that return have asked for their own redraw, leave the rest to ChangeKind, or
// changed nothing. A read-only editor drops all of them here.
void TOrbitEditor::ReceiveAttribute(SInt32 message, SInt32 parameter)
{
    TStaticPlanet* record = fStaticPlanetNew;
    if (record == nullptr || fReadOnly)
        return;
    const auto sliderValue = [this](SInt32 paneID) {
        auto* slider = dynamic_cast<CEditSlider*>(FindPaneWithID(paneID));
        return slider != nullptr ? slider->GetEditSliderValue() : 0.0;
    };
    const Boolean deferred = parameter == kTypedValue;
    switch (message) {
    case kName: {
        LPane* field = FindPaneWithID(kName);
        if (field == nullptr)
            return;
        Str255 name{};
        field->GetDescriptor(name);
        SetDescriptor(name);
        record->SetPlanetName(name);
        fNameChanged = true;
        NoteEditorChange(true);
        return;
    }
    case kKind:
        // While fResponding is false the popup's message is ignored, so a value set by the program
        // does not count as the user's choice.
        if (fResponding)
            if (LPane* popup = FindPaneWithID(kKind))
                ChangeKind(popup->GetValue());
        return;
    case kOrbitColour:
    case kSymbolColour:
        if (auto* swatch = dynamic_cast<CColorPopup*>(FindPaneWithID(message))) {
            RGBColor colour{};
            swatch->GetSwatchColor(colour);
            (message == kOrbitColour ? record->fColour1 : record->fColour2) = AsPlanetColour(colour);
            NoteEditorChange(false);
        }
        return;
    case kMagnitude:
        if (!ShouldRespond(parameter))
            return;
        // Clamping comes before the conversion, so the result lies between -1000 and 2500 and fits
        // 16 bits. Rounding rather than truncating keeps a product just under a whole number from
        // losing a hundredth.
        record->fMagnitudeH =
            SInt16(std::lround(std::clamp(sliderValue(kMagnitude), kMagnitudeLow, kMagnitudeHigh) * kHundredths));
        break;
    case kDiameter:
        if (!ShouldRespond(parameter))
            return;
        // The slider gives a diameter in kilometres, the record wants a radius in astronomical
        // units, hence the division by twice the kilometres per unit.
        record->SetRadius(std::clamp(sliderValue(kDiameter) / (2 * kKilometresPerAU), kLeastRadius, kGreatestRadius));
        // The location keeps its elevation above the new surface.
        if (TLocation* location = fSituation->fXLocation)
            location->SetElevation(location->GetElevation());
        break;
    case kRotationOffset:
        if (!ShouldRespond(parameter))
            return;
        record->fW0 = NormalizeAngle(sliderValue(kRotationOffset) * kRadiansPerDegree);
        break;
    case kRotationRate:
        // Only a finished drag or a typed value changes the rate.
        if (parameter == kSliderTracking)
            return;
        ChangeRotationRate(sliderValue(kRotationRate));
        break;
    case kPoleRA:
        if (!ShouldRespond(parameter))
            return;
        record->fPoleRA[0] = NormalizeAngle(sliderValue(kPoleRA) * kRadiansPerDegree);
        break;
    case kPoleDec:
        if (!ShouldRespond(parameter))
            return;
        // A declination does not wrap round like the other angles, so it is held between the poles
        // instead of being normalized.
        record->fPoleDec[0] = std::clamp(sliderValue(kPoleDec) * kRadiansPerDegree, -kHalfPi, kHalfPi);
        break;
    case kSynchronous:
        MakeRotationSynchronous();
        // The redraw is requested even when the call above left the record as it was.
        NoteEditorChange(true);
        return;
    default:
        return;
    }
    // Typing comes in bursts, so a typed value waits for the deferred redraw; a slider's value
    // redraws at once.
    NoteEditorChange(deferred);
}

// Each choice of a satellite makes the body 30 m across and four
// magnitudes fainter; another kind chosen later takes neither back.
void TOrbitEditor::ChangeKind(SInt32 item)
{
    TStaticPlanet* record = fStaticPlanetNew;
    record->fBodyType = item;
    if (item == kSatelliteBodyType) {
        // The radius is written first because SetUpDiameterSlider reads it from the record, and
        // may reduce it further.
        record->SetRadius(kSatelliteRadius);
        SetUpDiameterSlider();
        // The sum is formed and clamped in 32 bits before it is narrowed. A magnitude of 3.0 goes
        // from 300 to 700, a second choice of satellite makes it 1100, and 2300 stops at 2500.
        record->fMagnitudeH = SInt16(std::clamp<SInt32>(record->fMagnitudeH + kSatelliteMagnitudeStep,
                                                        SInt32(kMagnitudeLow * kHundredths),
                                                        SInt32(kMagnitudeHigh * kHundredths)));
        SetUpMagnitudeSlider();
    }
    // Runs for whichever kind was chosen, and last, so that it finds the new type and, for a
    // satellite, the new size in the record.
    ApplyBodyKind(true);
}

// The body shows the same face at the present moment: the offset takes up
// what the new rate changes of the angle offset + rate x T.
void TOrbitEditor::ChangeRotationRate(double rotationsPerDay)
{
    TStaticPlanet* record = fStaticPlanetNew;
    const double newRate = rotationsPerDay * kRotationsPerDay;
    const double T = GetCenturies();
    // This must come before the new rate is stored, since it still needs the old one. With offset
    // 1, old rate 10, new rate 12 and T = 0.25, the offset becomes 1 + 2.5 - 3 = 0.5, and both 1 +
    // 2.5 and 0.5 + 3 give the angle 3.5. Whole turns are dropped, as they do not change the face
    // shown.
    record->fW0 = NormalizeAngle(record->fW0 + record->fWRate * T - newRate * T);
    if (auto* slider = dynamic_cast<CEditSlider*>(FindPaneWithID(kRotationOffset)))
        slider->SetEditSliderValue(record->fW0 * kDegreesPerRadian);
    record->fWRate = newRate;
}

// One rotation per orbit, about the orbit's pole. A period that is not
// finite and positive gives no rate: a beep, and nothing changes.
void TOrbitEditor::MakeRotationSynchronous()
{
    TStaticPlanet* record = fStaticPlanetNew;
    TOrbitalElements* elements = record->GetOrbit();
    if (elements == nullptr || fSituation->fTime == nullptr)
        return;
    const double T = GetCenturies();
    // The period comes in years and is turned into days to match the rate's unit.
    const double period = elements->GetOrbitalPeriod(T) * kDaysPerYear;
    // An infinite period or one that is not a number would pass the test for zero or less, so
    // finiteness is tested as well, before the division.
    if (!std::isfinite(period) || period <= 0) {
        TbBeep(1);
        return;
    }
    // A period of 27.3 days gives about 0.0366 rotations per day, stored as some 8,406 radians per
    // century. The rotation offset is left as it is, unlike in ChangeRotationRate.
    record->fWRate = kRotationsPerDay / period;
    if (auto* slider = dynamic_cast<CEditSlider*>(FindPaneWithID(kRotationRate)))
        slider->SetEditSliderValue(record->fWRate / kRotationsPerDay);

    // The pole is found by turning the axis perpendicular to the orbit's plane out of the orbit's
    // own frame. The elements are taken at the present moment, so the result is the pole of the
    // orbit as it lies now.
    ElementRecord orbit;
    elements->ComputeElements(orbit, T);
    TFixedMatrix orbitToDate;
    elements->BuildOrbitMatrix(orbitToDate, *fSituation->fTime, orbit, T);
    TFixedMatrix toJ2000;
    fSituation->fTime->GetPrecessionMatrix(toJ2000, true);
    TFixedMatrix orbitToJ2000;
    // The right-hand matrix acts first: from the orbit to the frame of date, then by precession to
    // J2000. Swapping the factors would give a different pole.
    orbitToJ2000.MatrixProduct(toJ2000, orbitToDate);
    TFixedVector pole;
    // The largest 32-bit integer stands for a length of one in fixed-point vectors, so this is the
    // unit vector along the third axis.
    pole.SetToProduct(orbitToJ2000, TFixedVector(0, 0, 2147483647));
    // As a direction on the sphere, the pole's longitude is its right ascension and its latitude
    // its declination, both in radians.
    const TSphericalVector spherical{TVector(pole)};
    record->fPoleRA[0] = NormalizeAngle(spherical.longitude);
    record->fPoleDec[0] = std::clamp(spherical.latitude, -kHalfPi, kHalfPi);
    if (auto* slider = dynamic_cast<CEditSlider*>(FindPaneWithID(kPoleRA)))
        slider->SetEditSliderValue(record->fPoleRA[0] * kDegreesPerRadian);
    if (auto* slider = dynamic_cast<CEditSlider*>(FindPaneWithID(kPoleDec)))
        slider->SetEditSliderValue(record->fPoleDec[0] * kDegreesPerRadian);
}
