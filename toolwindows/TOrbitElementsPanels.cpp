/*
 * Fills the controls of four orbit panels from one shared set of orbital elements and writes the
 * user's edits back into it. SetUp stores the editor and record, loads the controls and makes the
 * panel their receiver. From then on ReceiveMessage reads the panes, converts units and calls the
 * element setters. After an edit to the orbit the record updates from its elements first and the
 * editor is told second. Edits go straight into the record's orbit, with no copy to discard.
 * Without elements or an editor the message handlers return at once, so SetUp has to come first.
 */
#include "toolwindows/TOrbitElementsPanels.h"

#include "astronomy/AstroConstants.h"
#include "astronomy/OrbitalElements.h"
#include "astronomy/TStaticPlanet.h"
#include "astronomy/TwoLineElements.h"
#include "core/UClassRegistry.h"
#include "core/UDebugging.h"
#include "toolkit/CEditSlider.h"
#include "toolkit/CNumberField.h"
#include "toolkit/UReanimator.h"
#include "toolkit/w_LEditField.h"
#include "toolwindows/TOrbitEditor.h"

#include <algorithm>
#include <cstring>

namespace {

// The tool tips of the element controls.
constexpr SInt16 kElementTips = 4021;

// Messages of the edit sliders: a typed value, a drag under way, a drag
// ended.
constexpr SInt32 kTypedValue = kEditSliderFieldID;
constexpr SInt32 kSliderTracking = 12111;

// Each code is both the ID of a pane and the message that pane sends, so SetUp looks it up and
// ReceiveMessage switches on it. Panels share codes but not control types: kInclination is a
// slider in two panels and a number field in the satellite panel.
constexpr SInt32 kEccentricity = FourCharCode("Ecce");
constexpr SInt32 kInclination = FourCharCode("Incl");
constexpr SInt32 kNode = FourCharCode("Asce");
constexpr SInt32 kPerihelionDistance = FourCharCode("Pdis");
constexpr SInt32 kPerihelionTime = FourCharCode("Ptim");
constexpr SInt32 kPerihelionArgument = FourCharCode("Parg");
constexpr SInt32 kEpoch = FourCharCode("EDat");
constexpr SInt32 kMeanDistance = FourCharCode("Mdis");
constexpr SInt32 kMeanAnomaly = FourCharCode("Maly");
constexpr SInt32 kCatalogueNumber = FourCharCode("CatN");
constexpr SInt32 kElementSet = FourCharCode("ESet");
constexpr SInt32 kMeanMotion = FourCharCode("MMot");
constexpr SInt32 kMeanMotionRate = FourCharCode("DRat");
constexpr SInt32 kRevolutionNumber = FourCharCode("RvNm");
constexpr SInt32 kLine1 = FourCharCode("Lin1");
constexpr SInt32 kLine2 = FourCharCode("Lin2");
constexpr SInt32 kSetButton = FourCharCode("SetN");

// An orbit of eccentricity 1 is a parabola with no finite period, so the sliders stop just short
// of it and the orbit stays a closed ellipse.
constexpr double kMaxEccentricity = 0.99999;
constexpr double kFullCircle = 360.0;
// The sliders of the distances span this share of the value up to three
// times it.
constexpr double kDistanceSliderLow = 0.045;
constexpr double kDistanceSliderHigh = 3.0;
constexpr double kDaysPerYear = 365.25;
// With a changing mean motion, positions are recomputed at least every
// quarter of an hour (in centuries).
constexpr double kDecayingOrbitInterval = 2.737850787132101e-07;

// The message carries the number in the pointer itself, so the pointer must not be dereferenced.
// Going through intptr_t allows the narrowing to 32 bits where pointers are wider.
SInt32 ParameterValue(void* parameter)
{
    return SInt32(reinterpret_cast<intptr_t>(parameter));
}

// The descriptor is a Pascal string: its length in byte 0, the characters after it. The buffer
// starts zeroed, so a null pane gives an empty string.
std::string FieldText(const LPane* pane)
{
    Str255 text{};
    if (pane != nullptr)
        pane->GetDescriptor(text);
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

void SetFieldText(LPane* pane, const std::string& text)
{
    if (pane == nullptr)
        return;
    Str255 packed{};
    // The length has to fit in one byte, so longer text is cut: 300 characters become 255. Without
    // the limit the length would wrap and the copy could overrun the buffer.
    packed[0] = UInt8(std::min<std::size_t>(text.size(), 255));
    std::memcpy(packed + 1, text.data(), packed[0]);
    pane->SetDescriptor(packed);
}

template <class T>
void* MakeFromStream(LStream* stream)
{
    // The panels inherit from both LView and LReceiver, so the address of the LPane part need not
    // equal that of the whole object. The cast fixes which address goes into the void pointer;
    // whoever takes it must turn it back into an LPane pointer, not a T pointer.
    return static_cast<LPane*>(new T(*stream));
}

} // namespace

// The layout numbers do not follow the order of the panel types: type 3 uses 3011 and type 4 uses
// 3010, so the number cannot be computed from the type.
SInt16 ElementPanelLayout(SInt32 panelType)
{
    switch (panelType) {
    case kCometPanel: return 3008;
    case kAsteroidPanel: return 3009;
    case kTwoLinePanel: return 3011;
    case kSatellitePanel: return 3010;
    default: return 0;
    }
}

// Only lowers the interval: a shorter one already in the record stays, and a zero rate changes
// nothing. Just the test against zero matters, so callers may pass the rate in any unit. The limit
// is 0.01 day divided by the 36525 days of a century, which is 14.4 minutes.
void NoteMeanMotionRate(TStaticPlanet& record, double rate)
{
    if (rate != 0)
        record.fRecomputeInterval = std::min(record.fRecomputeInterval, kDecayingOrbitInterval);
}

// --- The common part ------------------------------------------------------------------

TOrbitElementsPanel::TOrbitElementsPanel(LStream& stream) : LView(stream) {}

// Overrides call this first, since it sets the pointers they read. fElements belongs to the
// record, so the record and its orbit must outlive the panel's use of them; if the orbit object is
// replaced, SetUp has to run again.
void TOrbitElementsPanel::SetUp(TOrbitEditor* editor, TStaticPlanet* record)
{
    fEditor = editor;
    fRecord = record;
    fElements = record != nullptr ? record->GetOrbit() : nullptr;
}

// SetUp checks only the elements before it reads them, so a panel without an editor still gets a
// usable time, 0.
double TOrbitElementsPanel::Centuries() const
{
    return fEditor != nullptr ? fEditor->GetCenturies() : 0.0;
}

// Neither pointer is tested here: ReceiveMessage has already returned if the elements or the
// editor are missing, and elements exist only when there is a record.
void TOrbitElementsPanel::Changed(SInt32 parameter)
{
    fRecord->UpdateFromOrbit();
    fEditor->NoteEditorChange(parameter == kTypedValue);
}

// For number fields, whose edits are typed, and for slider branches already known to hold a typed
// value.
void TOrbitElementsPanel::ChangedDeferred()
{
    fRecord->UpdateFromOrbit();
    fEditor->NoteEditorChange(true);
}

// Handlers with a separate branch for typed values test for that first, so there a typed value is
// applied without asking the editor; only the other slider messages depend on this answer.
Boolean TOrbitElementsPanel::Responds(SInt32 parameter) const
{
    return fEditor->ShouldRespond(parameter);
}

CEditSlider* TOrbitElementsPanel::Slider(SInt32 paneID, double value, double minimum, double maximum, SInt16 tip)
{
    // The cast gives null both for a missing pane and for one of another class, so either mismatch
    // with the layout is signalled here.
    auto* slider = dynamic_cast<CEditSlider*>(FindPaneWithID(paneID));
    if (slider == nullptr) {
        SignalString_("!(slider != 0)");
        return nullptr;
    }
    // The value goes in before the panel becomes a receiver, so on the first set-up a message
    // caused by loading the slider cannot come back as a user's edit.
    slider->SetRangeAndValue(value, minimum, maximum);
    slider->InstallToolTip(0, 0, kElementTips, tip);
    slider->AddReceiver(this);
    return slider;
}

CFloatField* TOrbitElementsPanel::FloatField(SInt32 paneID, double value, SInt16 tip)
{
    auto* field = dynamic_cast<CFloatField*>(FindPaneWithID(paneID));
    if (field == nullptr) {
        SignalString_("!(floatField != 0)");
        return nullptr;
    }
    // Same order as in Slider: load the number first, listen afterwards.
    field->SetFieldNumber(value);
    field->InstallToolTip(0, 0, kElementTips, tip);
    field->AddReceiver(this);
    return field;
}

CIntegerField* TOrbitElementsPanel::IntegerField(SInt32 paneID, SInt32 value, SInt16 tip)
{
    auto* field = dynamic_cast<CIntegerField*>(FindPaneWithID(paneID));
    if (field == nullptr) {
        SignalString_("!(integerField != 0)");
        return nullptr;
    }
    field->SetValue(value);
    field->InstallToolTip(0, 0, kElementTips, tip);
    field->AddReceiver(this);
    return field;
}

// A missing slider reads as 0, which a handler cannot tell from a real zero. SetUp signals such a
// pane when the panel is filled.
double TOrbitElementsPanel::SliderValue(SInt32 paneID)
{
    auto* slider = dynamic_cast<CEditSlider*>(FindPaneWithID(paneID));
    return slider != nullptr ? slider->GetEditSliderValue() : 0.0;
}

double TOrbitElementsPanel::FieldNumber(SInt32 paneID)
{
    auto* field = dynamic_cast<CFloatField*>(FindPaneWithID(paneID));
    return field != nullptr ? field->GetFieldNumber() : 0.0;
}

// Moves the slider inside the range it already has. When the range must change too, as for the
// time of perihelion, SetRangeAndValue is needed instead.
void TOrbitElementsPanel::ShowSliderValue(SInt32 paneID, double value)
{
    if (auto* slider = dynamic_cast<CEditSlider*>(FindPaneWithID(paneID)))
        slider->SetEditSliderValue(value);
}

// --- Perihelion elements ----------------------------------------------------------------

void TCometElementsPanel::SetUp(TOrbitEditor* editor, TStaticPlanet* record)
{
    TOrbitElementsPanel::SetUp(editor, record);
    if (fElements == nullptr)
        return;
    const double T = Centuries();
    const double q = fElements->GetPerihelionDistance(T);
    Slider(kEccentricity, fElements->GetEccentricity(T), 0, kMaxEccentricity, 4);
    // The elements hold angles in radians and the controls show degrees, so reading multiplies by
    // kDegreesPerRadian and writing by kRadiansPerDegree. A right angle is stored as about 1.5708
    // and shown as 90.
    Slider(kInclination, fElements->GetInclination(T) * kDegreesPerRadian, 0, kFullCircle, 6);
    Slider(kNode, fElements->GetNode(T) * kDegreesPerRadian, 0, kFullCircle, 8);
    // The range scales with the orbit: a perihelion distance of 2 gives a slider from 0.09 to 6.
    // It is fixed here and later edits move only the value.
    Slider(kPerihelionDistance, q, kDistanceSliderLow * q, kDistanceSliderHigh * q, 10);
    // The zeros are placeholders. This call attaches the tool tip and the receiver, and
    // RefreshPerihelionTime then sets the real range, which depends on the period.
    Slider(kPerihelionTime, 0, 0, 0, 12);
    RefreshPerihelionTime();
    Slider(kPerihelionArgument, fElements->GetArgumentOfPerihelion(T) * kDegreesPerRadian, 0, kFullCircle, 14);
    FloatField(kEpoch, fElements->GetEpochJulianDate(), 16);
}

// The time of perihelion is chosen within half a period of J2000.
void TCometElementsPanel::RefreshPerihelionTime()
{
    auto* slider = dynamic_cast<CEditSlider*>(FindPaneWithID(kPerihelionTime));
    if (slider == nullptr)
        return;
    // The period is in years, the slider in Julian dates. A period of 4 years gives a half of 4 *
    // 365.25 / 2 = 730.5 days, so the slider runs 730.5 days either side of J2000. That is one
    // full period wide, enough to hold a perihelion passage of any orbit. Any change of the period
    // makes this range stale.
    const double halfPeriod = fElements->GetOrbitalPeriod(0) * kDaysPerYear / 2;
    slider->SetRangeAndValue(fElements->GetPerihelionDate(Centuries()), kJ2000 - halfPeriod, kJ2000 + halfPeriod);
}

double TCometElementsPanel::ClampedPerihelion(double q) const
{
    // std::clamp requires the lower bound not to exceed the upper one, so the editor's limits must
    // be in order.
    return std::clamp(q, fEditor->GetMinPerihelion(), fEditor->GetMaxPerihelion());
}

void TCometElementsPanel::ReceiveMessage(SInt32 message, void* parameter)
{
    if (fElements == nullptr || fEditor == nullptr)
        return;
    const SInt32 how = ParameterValue(parameter);
    const double T = Centuries();
    const double mass = fEditor->GetParentMass();
    switch (message) {
    case kEccentricity:
        if (how == kTypedValue) {
            // A typed eccentricity keeps the distance and time of perihelion that the sliders
            // show, so both are written back after it. The semi-major axis is q / (1 - e): with q
            // = 1, raising e from 0.5 to 0.75 takes it from 2 to 4 and lengthens the period. The
            // date therefore goes last, once the size is settled.
            fElements->LimitEccentricity(SliderValue(kEccentricity), fEditor->GetMinPerihelion());
            fElements->SetPerihelionDistance(ClampedPerihelion(SliderValue(kPerihelionDistance)), mass, T);
            fElements->SetPerihelionDate(SliderValue(kPerihelionTime));
            // Edits that alter the size or shape of the orbit are followed by this call; edits to
            // angles and dates are not.
            fEditor->SetUpDiameterSlider();
            ChangedDeferred();
        } else if (Responds(how)) {
            fElements->SetEccentricity(SliderValue(kEccentricity), mass, T);
            // During the drag only the eccentricity slider moves. When it ends, the distance and
            // the time of perihelion are read back from the elements, the time with a new range
            // because the period may have changed.
            if (how != kSliderTracking) {
                ShowSliderValue(kPerihelionDistance, fElements->GetPerihelionDistance(T));
                RefreshPerihelionTime();
            }
            fEditor->SetUpDiameterSlider();
            fRecord->UpdateFromOrbit();
            fEditor->NoteEditorChange(false);
        }
        break;
    case kInclination:
        if (!Responds(how))
            break;
        fElements->SetInclination(SliderValue(kInclination) * kRadiansPerDegree);
        Changed(how);
        break;
    case kNode:
        if (how == kTypedValue) {
            // Setting the node can shift the argument of perihelion. A typed node writes the shown
            // argument back, while a drag lets it shift and shows the new value once the drag
            // ends.
            fElements->SetNode(SliderValue(kNode) * kRadiansPerDegree);
            fElements->SetArgumentOfPerihelion(SliderValue(kPerihelionArgument) * kRadiansPerDegree);
            ChangedDeferred();
        } else if (Responds(how)) {
            fElements->SetNode(SliderValue(kNode) * kRadiansPerDegree);
            if (how != kSliderTracking)
                ShowSliderValue(kPerihelionArgument, fElements->GetArgumentOfPerihelion(T) * kDegreesPerRadian);
            fRecord->UpdateFromOrbit();
            fEditor->NoteEditorChange(false);
        }
        break;
    case kPerihelionDistance:
        if (how == kTypedValue) {
            // As with a typed eccentricity, the shown date is restored after the change of size.
            fElements->SetPerihelionDistance(ClampedPerihelion(SliderValue(kPerihelionDistance)), mass, T);
            fElements->SetPerihelionDate(SliderValue(kPerihelionTime));
            fEditor->SetUpDiameterSlider();
            ChangedDeferred();
        } else if (Responds(how)) {
            fElements->SetPerihelionDistance(ClampedPerihelion(SliderValue(kPerihelionDistance)), mass, T);
            // Refreshed at each step of the drag, not just at its end, since the period and with
            // it the slider's range follow the distance.
            RefreshPerihelionTime();
            fEditor->SetUpDiameterSlider();
            fRecord->UpdateFromOrbit();
            fEditor->NoteEditorChange(false);
        }
        break;
    case kPerihelionTime:
        if (!Responds(how))
            break;
        fElements->SetPerihelionDate(SliderValue(kPerihelionTime));
        Changed(how);
        break;
    case kPerihelionArgument:
        if (!Responds(how))
            break;
        // Not the setter that the node case uses to restore the argument; the two have similar
        // names and are easily swapped.
        fElements->SetPerihelionArgument(SliderValue(kPerihelionArgument) * kRadiansPerDegree);
        Changed(how);
        break;
    case kEpoch:
        fElements->SetEpochJulianDate(FieldNumber(kEpoch));
        // The date of perihelion is fixed while the mean anomaly counts from it, so it is set
        // again for the new epoch. With a period of 1000 days, an epoch 10 days after perihelion
        // means an anomaly of 3.6 degrees, and one 20 days after it 7.2 degrees.
        fElements->SetPerihelionDate(SliderValue(kPerihelionTime));
        ChangedDeferred();
        break;
    default:
        break;
    }
}

// --- Mean-distance elements ---------------------------------------------------------------

void TAsteroidElementsPanel::SetUp(TOrbitEditor* editor, TStaticPlanet* record)
{
    TOrbitElementsPanel::SetUp(editor, record);
    if (fElements == nullptr)
        return;
    const double T = Centuries();
    // This panel describes the orbit's size by the semi-major axis; perihelion distance and date
    // have no controls here, so its handlers have neither to restore.
    const double a = fElements->GetSemiMajorAxis();
    Slider(kInclination, fElements->GetInclination(T) * kDegreesPerRadian, 0, kFullCircle, 6);
    Slider(kNode, fElements->GetNode(T) * kDegreesPerRadian, 0, kFullCircle, 8);
    Slider(kPerihelionArgument, fElements->GetArgumentOfPerihelion(T) * kDegreesPerRadian, 0, kFullCircle, 14);
    Slider(kMeanDistance, a, kDistanceSliderLow * a, kDistanceSliderHigh * a, 18);
    Slider(kEccentricity, fElements->GetEccentricity(T), 0, kMaxEccentricity, 4);
    Slider(kMeanAnomaly, fElements->GetMeanAnomaly(T) * kDegreesPerRadian, 0, kFullCircle, 20);
    FloatField(kEpoch, fElements->GetEpochJulianDate(), 16);
}

void TAsteroidElementsPanel::ReceiveMessage(SInt32 message, void* parameter)
{
    if (fElements == nullptr || fEditor == nullptr)
        return;
    const SInt32 how = ParameterValue(parameter);
    const double T = Centuries();
    const double mass = fEditor->GetParentMass();
    // These limits apply to the perihelion distance a * (1 - e), not to the mean distance itself:
    // with a = 2 and e = 0.5 the distance to compare is 1.
    const double qMin = fEditor->GetMinPerihelion();
    const double qMax = fEditor->GetMaxPerihelion();
    switch (message) {
    case kInclination:
        if (!Responds(how))
            break;
        fElements->SetInclination(SliderValue(kInclination) * kRadiansPerDegree);
        Changed(how);
        break;
    case kNode:
        if (how == kTypedValue) {
            fElements->SetNode(SliderValue(kNode) * kRadiansPerDegree);
            ChangedDeferred();
        } else if (Responds(how)) {
            // A dragged node uses a different setter from a typed one, and the mean anomaly is the
            // slider read back when the drag ends.
            fElements->SetNodeKeepingArgument(SliderValue(kNode) * kRadiansPerDegree);
            if (how != kSliderTracking)
                ShowSliderValue(kMeanAnomaly, fElements->GetMeanAnomaly(T) * kDegreesPerRadian);
            fRecord->UpdateFromOrbit();
            fEditor->NoteEditorChange(false);
        }
        break;
    case kPerihelionArgument:
        if (!Responds(how))
            break;
        fElements->SetPerihelionArgument(SliderValue(kPerihelionArgument) * kRadiansPerDegree);
        Changed(how);
        break;
    case kMeanDistance:
        if (how == kTypedValue) {
            fElements->SetSemiMajorAxis(SliderValue(kMeanDistance), mass, qMin, qMax);
            fEditor->SetUpDiameterSlider();
            ChangedDeferred();
        } else if (Responds(how)) {
            // Dragging keeps the body where it is at the preview's time.
            fElements->SetSemiMajorAxisKeepingPosition(SliderValue(kMeanDistance), mass, T, qMin, qMax);
            // Holding the body in place on an orbit of another size needs a new mean anomaly. Its
            // slider catches up when the drag ends, not at every step.
            if (how != kSliderTracking)
                ShowSliderValue(kMeanAnomaly, fElements->GetMeanAnomaly(T) * kDegreesPerRadian);
            fEditor->SetUpDiameterSlider();
            fRecord->UpdateFromOrbit();
            fEditor->NoteEditorChange(false);
        }
        break;
    case kEccentricity:
        if (!Responds(how))
            break;
        fElements->LimitEccentricity(SliderValue(kEccentricity), qMin);
        fEditor->SetUpDiameterSlider();
        Changed(how);
        break;
    case kMeanAnomaly:
        if (!Responds(how))
            break;
        fElements->SetMeanAnomalyAtEpoch(SliderValue(kMeanAnomaly) * kRadiansPerDegree);
        Changed(how);
        break;
    case kEpoch:
        if (!Responds(how))
            break;
        fElements->SetEpochJulianDate(FieldNumber(kEpoch));
        // The epoch is a number field, so its update is deferred whatever the parameter says.
        ChangedDeferred();
        break;
    default:
        break;
    }
}

// --- Satellite elements in numbers ----------------------------------------------------------

void TSatelliteElementsPanel::SetUp(TOrbitEditor* editor, TStaticPlanet* record)
{
    TOrbitElementsPanel::SetUp(editor, record);
    if (fElements == nullptr)
        return;
    const double T = Centuries();
    // The elements keep three plain numbers: 1 is the catalogue number, 2 the revolution number
    // and 3 the element set. The cases in ReceiveMessage must use the same pairing.
    IntegerField(kCatalogueNumber, fElements->GetNumber1(), 22);
    // Shown in year-and-day form, not as the Julian date of the other panels; YearDayToEpoch turns
    // it back when the field is edited.
    FloatField(kEpoch, EpochToYearDay(fElements->GetEpochJulianDate()), 24);
    IntegerField(kElementSet, fElements->GetNumber3(), 26);
    FloatField(kInclination, fElements->GetInclination(T) * kDegreesPerRadian, 28);
    FloatField(kNode, fElements->GetNode(T) * kDegreesPerRadian, 30);
    FloatField(kEccentricity, fElements->GetEccentricity(T), 32);
    FloatField(kPerihelionArgument, fElements->GetArgumentOfPerihelion(T) * kDegreesPerRadian, 34);
    FloatField(kMeanAnomaly, fElements->GetMeanAnomaly(T) * kDegreesPerRadian, 36);
    // Dividing by the constant gives revolutions per day, and the handler multiplies by it again.
    // A value of 15 means a period of 1440 / 15 = 96 minutes.
    FloatField(kMeanMotion, fElements->GetMeanMotion(T) / kRevolutionsPerDay, 38);
    FloatField(kMeanMotionRate, fElements->GetMeanMotionRate() / kRevolutionsPerDaySquared, 40);
    IntegerField(kRevolutionNumber, fElements->GetNumber2(), 42);
}

void TSatelliteElementsPanel::ReceiveMessage(SInt32 message, void*)
{
    if (fElements == nullptr || fEditor == nullptr)
        return;
    // Reads through the plain LPane interface, so no cast to CIntegerField is needed; a missing
    // field gives 0.
    const auto integer = [this](SInt32 paneID) {
        LPane* field = FindPaneWithID(paneID);
        return field != nullptr ? field->GetValue() : 0;
    };
    switch (message) {
    // The three identifying numbers do not shape the orbit, so their cases return at once and skip
    // the update of the record and the preview. The cases that break go on to ChangedDeferred.
    case kCatalogueNumber:
        fElements->SetNumber1(integer(kCatalogueNumber));
        return;
    case kElementSet:
        fElements->SetNumber3(integer(kElementSet));
        return;
    case kRevolutionNumber:
        fElements->SetNumber2(integer(kRevolutionNumber));
        return;
    case kEpoch:
        fElements->SetEpochJulianDate(YearDayToEpoch(FieldNumber(kEpoch)));
        break;
    case kInclination:
        fElements->SetInclination(FieldNumber(kInclination) * kRadiansPerDegree);
        break;
    case kNode:
        fElements->SetNode(FieldNumber(kNode) * kRadiansPerDegree);
        break;
    case kEccentricity:
        fElements->LimitEccentricity(FieldNumber(kEccentricity), fEditor->GetMinPerihelion());
        fEditor->SetUpDiameterSlider();
        break;
    case kPerihelionArgument:
        // The mean anomaly stays as shown.
        fElements->SetArgumentOfPerihelion(FieldNumber(kPerihelionArgument) * kRadiansPerDegree);
        fElements->SetMeanAnomalyAtEpoch(FieldNumber(kMeanAnomaly) * kRadiansPerDegree);
        break;
    case kMeanAnomaly:
        fElements->SetMeanAnomalyAtEpoch(FieldNumber(kMeanAnomaly) * kRadiansPerDegree);
        break;
    case kMeanMotion:
        // By Kepler's third law the mean motion and the parent's mass fix the size of the orbit,
        // so this edit also needs the perihelion limits and a new set-up of the diameter slider.
        fElements->SetMeanMotion(FieldNumber(kMeanMotion) * kRevolutionsPerDay, fEditor->GetParentMass(),
                                 fEditor->GetMinPerihelion(), fEditor->GetMaxPerihelion());
        fEditor->SetUpDiameterSlider();
        break;
    case kMeanMotionRate: {
        const double rate = FieldNumber(kMeanMotionRate);
        fElements->SetMeanMotionRate(rate * kRevolutionsPerDaySquared);
        NoteMeanMotionRate(*fRecord, rate);
        break;
    }
    default:
        // An unknown message must return, not break, or it would be reported as an edit.
        return;
    }
    ChangedDeferred();
}

// --- A two-line element set ---------------------------------------------------------------

void TTwoLineElementsPanel::SetUp(TOrbitEditor* editor, TStaticPlanet* record)
{
    TOrbitElementsPanel::SetUp(editor, record);
    // A missing pane is signalled but does not stop the set-up, because the steps below skip null
    // panes.
    if (FindPaneWithID(kLine1) == nullptr)
        SignalString_("!(editField1 != 0)");
    if (FindPaneWithID(kLine2) == nullptr)
        SignalString_("!(editField2 != 0)");
    if (FindPaneWithID(kSetButton) == nullptr)
        SignalString_("!(aControl != 0)");
    ShowLines();
    const struct {
        SInt32 pane;
        SInt16 tip;
    } tips[] = {{kLine1, 44}, {kLine2, 46}, {kSetButton, 48}};
    for (const auto& each : tips)
        if (LPane* pane = FindPaneWithID(each.pane))
            pane->InstallToolTip(0, 0, kElementTips, each.tip);
    // Connects the panel by the number of its layout, 3011, where the other panels add themselves
    // control by control. The number must match the layout this panel was built from.
    UReanimator::ConnectReceivers(this, this, ElementPanelLayout(kTwoLinePanel));
}

// Builds both lines anew from the elements, so text typed but not yet set is replaced. Without
// elements the fields stay as they are.
void TTwoLineElementsPanel::ShowLines()
{
    if (fElements == nullptr)
        return;
    std::string line1;
    std::string line2;
    WriteTwoLineElements(*fElements, line1, line2);
    SetFieldText(FindPaneWithID(kLine1), line1);
    SetFieldText(FindPaneWithID(kLine2), line2);
}

void TTwoLineElementsPanel::GetLines(std::string& outLine1, std::string& outLine2) const
{
    // FindPaneWithID cannot be called on a const panel. The cast is used for the lookup alone and
    // the panel is not changed.
    auto* self = const_cast<TTwoLineElementsPanel*>(this);
    outLine1 = FieldText(self->FindPaneWithID(kLine1));
    outLine2 = FieldText(self->FindPaneWithID(kLine2));
}

void TTwoLineElementsPanel::ReceiveMessage(SInt32 message, void*)
{
    // Typing in a line field has no effect by itself; the button takes both lines together, since
    // each holds only part of the element set.
    if (message != kSetButton || fElements == nullptr || fEditor == nullptr)
        return;
    std::string line1;
    std::string line2;
    GetLines(line1, line2);
    const TwoLineBounds bounds{fEditor->GetParentMass(), fEditor->GetMinPerihelion(), fEditor->GetMaxPerihelion()};
    if (ParseTwoLineElements(line1, line2, bounds, *fElements)) {
        // Only a successful parse can bring in a new rate or size, so the interval and the
        // diameter slider are left alone otherwise.
        NoteMeanMotionRate(*fRecord, fElements->GetMeanMotionRate());
        fEditor->SetUpDiameterSlider();
    }
    // Runs whether or not the parse succeeded: rejected text gives way to the lines written from
    // the elements as they now stand.
    ShowLines();
    fRecord->UpdateFromOrbit();
    fEditor->NoteEditorChange(false);
}

// Ties each class ID to the function that builds its panel from a stream, so it must run before a
// layout naming one of these classes is read. A new panel class needs its own line here.
void RegisterOrbitElementsPanels()
{
    RegisterClassCreator(TCometElementsPanel::kClassID, MakeFromStream<TCometElementsPanel>);
    RegisterClassCreator(TAsteroidElementsPanel::kClassID, MakeFromStream<TAsteroidElementsPanel>);
    RegisterClassCreator(TSatelliteElementsPanel::kClassID, MakeFromStream<TSatelliteElementsPanel>);
    RegisterClassCreator(TTwoLineElementsPanel::kClassID, MakeFromStream<TTwoLineElementsPanel>);
}
