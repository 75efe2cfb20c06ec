/*
 * Fills the information windows' panes with text about the selected object, with one window class
 * for each kind of object. Each FillInfoWindow calls the base version first, then reads
 * fSelection, turns its values into text with the helpers at the top and writes them into panes
 * found by four-character ID. The constellation window ends by building a small sky view, while
 * the others call BuildInfoPanel. The planet window also listens to its situation and rewrites its
 * changing lines on time and location messages. RegisterInfoWindowClasses ties each class ID to a
 * function that builds the window from a stream.
 */
#include "toolwindows/TInfoWindowKinds.h"

#include "astronomy/AstroConstants.h"
#include "astronomy/OrbitalElements.h"
#include "astronomy/TDynamicPlanet.h"
#include "astronomy/TFlowingTime.h"
#include "astronomy/TLocation.h"
#include "astronomy/TStaticPlanet.h"
#include "astronomy/UAngleFormatting.h"
#include "core/LStream.h"
#include "core/LString.h"
#include "core/UClassRegistry.h"
#include "core/UDebugging.h"
#include "core/UPascalString.h"
#include "layers/GSCRegions.h"
#include "layers/StarLabels.h"
#include "layers/TConstellationData.h"
#include "layers/TConstellationLayerHandler.h"
#include "layers/TGSCSelection.h"
#include "layers/TPlanetSelection.h"
#include "layers/TSAOStarData.h"
#include "layers/TStarSelection.h"
#include "skyview/TScene.h"
#include "skyview/TSituation.h"
#include "toolbox/TbByteOrder.h"
#include "toolkit/LPaneDrawingAddOns.h"
#include "toolkit/LTextPane.h"
#include "toolwindows/InfoDataLines.h"
#include "toolwindows/TInfoPanel.h"

#include <cmath>

namespace {

constexpr SInt32 kMoonID = 5;
constexpr SInt16 kGreekLetterTraits = 300;
constexpr SInt16 kMoonNameGrowth = 400;
constexpr SInt16 kSinceNewMoonLabelItem = 32;
constexpr SInt16 kAngleMarks = 10005;   // item 1: the degree sign
constexpr SInt16 kGuideStarTexts = 10060;
constexpr SInt16 kRegionFileSuffixItem = 3;
constexpr SInt16 kDescriptionStrings = 10100;
constexpr SInt16 kCustomLabelBase = 10000;
constexpr SInt16 kCustomValueBase = 20000;

std::string Item(SInt16 listID, SInt16 item)
{
    LString255 text;
    text.LoadIndexedString(listID, item);
    return PascalToStdString(text.AsStringPtr());
}

// The number, a blank and the unit; the unit alone for a missing value.
std::string LineText(const SDataLine& line)
{
    // Item 0 stands for no unit, so the string list is not consulted and the number is shown
    // alone.
    const std::string unit = line.item != 0 ? Item(kInfoTextStrings, line.item) : std::string();
    if (line.number.empty())
        return unit;
    return unit.empty() ? line.number : line.number + " " + unit;
}

std::string Text(const LString& text)
{
    return PascalToStdString(text.AsStringPtr());
}

// Record fields are big-endian, and the cast keeps their sign: the bytes FF FE read as -2. The
// offset is not checked here, so it must lie at least two bytes before the record's end.
SInt16 RecordS16(const TSAOStarRecord& record, SInt32 offset)
{
    return SInt16(TbBigEndian::ReadS16(record.data() + offset));
}

// A value of the star record in hundredths and so on, or the missing text.
std::string StarValue(SInt32 raw, SInt32 missing, double scale, SInt16 decimals, SInt16 unitItem)
{
    // The raw integer is compared before scaling, because the missing marker is itself a stored
    // value and would no longer match after the division.
    if (raw == missing)
        return Item(kInfoTextStrings, InfoItem::kMissing);
    // A raw 250 with scale 1000 and two decimals becomes 0.25, followed by a blank and the unit.
    return LineText(SDataLine{FixedText(raw / scale, decimals), unitItem});
}

} // namespace

// --- Catalogue stars -----------------------------------------------------------------

void TSAOInfoWindow::FillInfoWindow(const TSelection& selection, Boolean selectOnFill, TScene& scene)
{
    TInfoWindow::FillInfoWindow(selection, selectOnFill, scene);
    // A selection of another class still gets the panel, but none of the star lines below are
    // written.
    auto* star = dynamic_cast<TSAOSelection*>(fSelection.get());
    if (star == nullptr) {
        BuildInfoPanel(scene);
        return;
    }
    const TSAOStarRecord& record = star->GetStarRecord();
    const SInt32 number = SAORecord::SAONumber(record.data());
    SetPaneText(FourCharCode("Numb"), number == kNoSAOValue ? Item(kInfoTextStrings, InfoItem::kNoNumber) : std::to_string(number));
    // The auxiliary text holds fields parted by tabs. Only the first character of this one picks
    // the letter's name; an empty field or an unknown letter leaves both Bayer panes as they were.
    const std::string bayer = TabField(star->GetAuxText(), 2);
    const std::string letter = bayer.empty() ? std::string() : GreekLetterName(bayer[0]);
    if (!letter.empty()) {
        SetPaneText(FourCharCode("Baye"), letter);
        SetPaneText(FourCharCode("BayS"), bayer);
        // The Bayer key drawn in the Greek letters' font is the letter.
        if (auto* symbol = dynamic_cast<LTextPane*>(FindPaneWithID(SInt32(FourCharCode("BayS")))))
            symbol->SetTextTraitsID(kGreekLetterTraits);
    }
    // A star without this field keeps the pane's text from the layout, with no missing text put
    // in.
    const std::string flamsteed = TabField(star->GetAuxText(), 3);
    if (!flamsteed.empty())
        SetPaneText(FourCharCode("Flam"), flamsteed);
    SetPaneText(FourCharCode("Magn"), FixedText(star->GetMagnitude(), 2));
    // The colour index is stored in hundredths, so 65 is shown as 0.65. The marker is tested on
    // the stored integer, as in StarValue.
    const SInt16 colour = SAORecord::ColourIndex(record.data());
    SetPaneText(FourCharCode("BVCo"), colour == kNoSAOValue ? Item(kInfoTextStrings, InfoItem::kMissing) : FixedText(colour / 100.0, 2));
    // Two blanks are the answer for a star without a known type, so they are compared exactly and
    // replaced by the missing text.
    const std::string spectral = GetSpectralText(SAORecord::SpectralCode(record.data()));
    SetPaneText(FourCharCode("Spec"), spectral == "  " ? Item(kInfoTextStrings, InfoItem::kMissing) : spectral);
    // The velocity is stored in whole units, hence scale 1 and no decimals. The two proper motions
    // after it are stored in thousandths but shown with two decimals, so their last stored digit
    // is rounded away.
    SetPaneText(FourCharCode("Radi"), StarValue(RecordS16(record, 30), kNoSAOValue, 1, 0, InfoItem::kKilometresPerSecond));
    SetPaneText(FourCharCode("PrRA"), StarValue(RecordS16(record, 32), kNoSAOValue, 1000, 2, InfoItem::kArcsecondsPerYear));
    SetPaneText(FourCharCode("PrDe"), StarValue(RecordS16(record, 34), kNoSAOValue, 1000, 2, InfoItem::kArcsecondsPerYear));
    // Unlike the signed fields above, this one is read unsigned, in tenths of a parsec: 26 means
    // 2.6, and the largest value is 6553.5. StarDistanceLine picks both the number and the unit to
    // show.
    const double parsecs = TbBigEndian::ReadU16(record.data() + 28) / 10.0;
    SetPaneText(FourCharCode("Dist"), LineText(StarDistanceLine(parsecs)));
    BuildInfoPanel(scene);
}

// --- Solar-system bodies -------------------------------------------------------------

void TPlanetInfoWindow::FillInfoWindow(const TSelection& selection, Boolean selectOnFill, TScene& scene)
{
    TInfoWindow::FillInfoWindow(selection, selectOnFill, scene);
    // From here on the situation's messages reach ReceiveMessage, which keeps the changing lines
    // up to date while the window is open.
    fSituation->AddReceiver(this);
    BuildInfoPanel(scene);
    // These four lines are rewritten as time passes, so their background is erased before each
    // drawing; otherwise new digits would be drawn over the old ones.
    for (OSType id : {FourCharCode("Dist"), FourCharCode("Illu"), FourCharCode("Size"), FourCharCode("Magn")})
        if (LPane* pane = FindPaneWithID(SInt32(id)))
            pane->AddAddOn(new LEraseBackgroundAddOn(true));
    // The handler is called directly to fill the changing lines at once, without waiting for the
    // first message from the situation.
    ReceiveMessage(msg_LocationChanged, nullptr);
    ShowRotation();
    auto* planet = dynamic_cast<TPlanetSelection*>(fSelection.get());
    // The Moon shows the time within its lunar month where other bodies show their orbital period.
    // Its name pane is widened because ShowLunarPhase adds the phase to the name, and its year
    // pane needs the eraser because its text now changes with time.
    if (planet != nullptr && planet->GetStaticPlanet() != nullptr &&
        planet->GetStaticPlanet()->GetPlanetID() == kMoonID) {
        if (LPane* name = FindPaneWithID(SInt32(FourCharCode("Name"))))
            name->GrowFrame(kMoonNameGrowth, 0, true);
        SetPaneText(FourCharCode("LoYe"), Item(kInfoTextStrings, kSinceNewMoonLabelItem));
        if (LPane* year = FindPaneWithID(SInt32(FourCharCode("Year"))))
            year->AddAddOn(new LEraseBackgroundAddOn(true));
        // Run again so that the Moon's lines are written once more with the wider name pane, the
        // new label and the eraser in place.
        ReceiveMessage(msg_LocationChanged, nullptr);
    } else {
        ShowOrbitalPeriod();
    }
}

// Rewrites each line that depends on time or place; other messages are ignored. FillInfoWindow
// calls it too, so it must not rely on the parameter, which is null there. A selection that is no
// planet, or has no moving body, changes nothing.
void TPlanetInfoWindow::ReceiveMessage(SInt32 message, void*)
{
    if (message != msg_LocationChanged && message != msg_TimeChanged)
        return;
    auto* planet = dynamic_cast<TPlanetSelection*>(fSelection.get());
    TDynamicPlanet* body = planet != nullptr ? planet->GetDynamicPlanet(fSituation) : nullptr;
    if (body == nullptr)
        return;
    TFixedVector position;
    planet->GetPosition(fSituation, position, 0.0);
    LString255 text;
    // The body's distance is kept in astronomical units, while FormatDistance is given metres.
    FormatDistance(body->fDistance * kMetresPerAU, 6, text);
    SetPaneText(FourCharCode("Dist"), Text(text));
    // The cast drops the fraction and does not round, so 49.9 is shown as 49.
    SetPaneText(FourCharCode("Illu"), std::to_string(SInt32(body->GetIlluminatedFraction())) + " " +
                            Item(kInfoTextStrings, InfoItem::kPercent));
    // The radius is doubled because the size shown is the whole disc's angular diameter.
    AngleUnitSymbol(2 * body->GetAngularRadius(body->fDistance), text);
    SetPaneText(FourCharCode("Size"), Text(text));
    // The magnitude comes in hundredths: -146 is shown as -1.46.
    SetPaneText(FourCharCode("Magn"), FixedText(body->ComputeMagnitude() / 100.0, 2));
    if (body->GetPlanetID() == kMoonID)
        ShowLunarPhase(body->GetLunarElongation());
}

// Needs to run only when the window is filled, since the rate belongs to the static planet and
// does not change with the window's time.
void TPlanetInfoWindow::ShowRotation()
{
    auto* planet = dynamic_cast<TPlanetSelection*>(fSelection.get());
    if (planet == nullptr || planet->GetStaticPlanet() == nullptr)
        return;
    SetPaneText(FourCharCode("Rota"), LineText(RotationPeriodLine(planet->GetStaticPlanet()->fWRate)));
}

// The mean longitude's rate over a day's span either side of the window's
// time gives the period.
void TPlanetInfoWindow::ShowOrbitalPeriod()
{
    auto* planet = dynamic_cast<TPlanetSelection*>(fSelection.get());
    TStaticPlanet* body = planet != nullptr ? planet->GetStaticPlanet() : nullptr;
    TOrbitalElements* orbit = body != nullptr ? body->GetOrbit() : nullptr;
    // A body without orbital elements keeps the text the layout gave the pane.
    if (orbit == nullptr)
        return;
    const double t = (fSituation->fTime->GetJulianDate() - kJ2000) / kDaysPerJulianCentury;
    // t counts Julian centuries of 36525 days from J2000, so 0.005 is about 182.6 days. The two
    // longitudes lie 0.01 century apart, about a year, and dividing by 0.01 gives the change per
    // century that OrbitalYears turns into a period.
    const double rate = (orbit->GetMeanLongitude(t + 0.005) - orbit->GetMeanLongitude(t - 0.005)) / 0.01;
    SetPaneText(FourCharCode("Year"), LineText(OrbitalPeriodLine(OrbitalYears(rate))));
}

// The argument is the elongation handed over by ReceiveMessage. It selects both the phase added to
// the name and the quarter line, so the two agree at each update.
void TPlanetInfoWindow::ShowLunarPhase(double phaseAngle)
{
    if (LPane* caption = FindPaneWithID(SInt32(FourCharCode("Name")))) {
        Str255 name{};
        // The plain name is fetched anew each time. Adding to the caption's present text instead
        // would pile up one phase after another.
        fSelection->GetName(name, fSituation);
        const std::string text = PascalToStdString(name) + Item(kLunarPhaseStrings, LunarPhaseItem(phaseAngle));
        Str255 pascalText{};
        StdStringToPascal(text, pascalText);
        caption->SetDescriptor(pascalText);
    }
    // The quarter line carries a template's item number and the figure to put into it, so the
    // wording can differ from one quarter to the next.
    const SDataLine quarter = LunarQuarterLine(phaseAngle);
    SetPaneText(FourCharCode("Year"), FillTemplate(Item(kLunarPhaseStrings, quarter.item), quarter.number));
}

// --- Custom catalogue objects --------------------------------------------------------

void TCustomInfoWindow::FillInfoWindow(const TSelection& selection, Boolean selectOnFill, TScene& scene)
{
    TInfoWindow::FillInfoWindow(selection, selectOnFill, scene);
    Str255 text{};
    fSelection->GetName(text, fSituation);
    SetPaneText(FourCharCode("Numb"), PascalToStdString(text));
    fSelection->GetKindName(text);
    SetPaneText(FourCharCode("Kind"), PascalToStdString(text));
    const double magnitude = fSelection->GetMagnitude();
    // Two different values mark a missing magnitude, and both must be caught here or they would be
    // printed as if they were real.
    SetPaneText(FourCharCode("Magn"), magnitude == -9999.0 || magnitude == kNoSelectionValue
                            ? Item(kInfoTextStrings, InfoItem::kMissing)
                            : FixedText(magnitude, 2));
    // The catalogue's extra fields (ShowExtraFields) come before the panel,
    // which stands at the grown bottom, once the custom catalogue's
    // selections answer them.
    BuildInfoPanel(scene);
}

// Row i uses the label pane 10000 + i and the value pane 20000 + i. With lastNamedField 2, rows 0
// to 2 are shown with their names, and a later row shows its value only if that is not empty. With
// -1 no label is shown.
void TCustomInfoWindow::ShowExtraFields(SInt32 lastNamedField, const std::string (&names)[8],
                                        const std::string (&values)[8])
{
    for (SInt32 i = 0; i < 8; ++i) {
        LPane* label = FindPaneWithID(kCustomLabelBase + i);
        LPane* value = FindPaneWithID(kCustomValueBase + i);
        if (i <= lastNamedField) {
            // A named row needs both panes; if either is absent the row is reported and skipped,
            // and the remaining rows are still filled.
            if (label == nullptr || value == nullptr) {
                SignalString_("aCaption == NULL");
                continue;
            }
            SetPaneText(OSType(kCustomLabelBase + i), names[i] + Item(kInfoTextStrings, InfoItem::kFieldColon));
            label->ShowPane();
            value->ShowPane();
        }
        // This stands outside the test for named rows, so a value beyond the last name is still
        // shown, without a label.
        if (!values[i].empty() && value != nullptr) {
            SetPaneText(OSType(kCustomValueBase + i), values[i]);
            value->ShowPane();
        }
    }
    // The panel below moves down with the window's bottom.
    const SInt32 rows = CustomFieldRows(lastNamedField, values);
    QDRect content = ContentRectOnScreen();
    // The height is added to the present bottom, so a second call for the same window would grow
    // it again. Three rows add three times kCustomRowHeight.
    content.bottom = SInt16(content.bottom + rows * kCustomRowHeight);
    SetContentBounds(content);
}

// --- Constellations ------------------------------------------------------------------

void TConstellationInfoWindow::FillInfoWindow(const TSelection& selection, Boolean selectOnFill, TScene& scene)
{
    TInfoWindow::FillInfoWindow(selection, selectOnFill, scene);
    // The window shows the object alone, not the figures of its layer.
    fSelection->SetLayerShown(fSituation, false);
    TFixedVector position;
    fSelection->GetPosition(fSituation, position, 0.0);
    // The constellation is looked up from the object's position in the sky. A negative result
    // means none was found, and the text panes are then left alone.
    const SInt32 n = ConstellationAt(fSituation, position);
    if (n >= 0)
        ShowTexts(n);
    MakeSkyView();
}

void TConstellationInfoWindow::ShowTexts(SInt32 constellation)
{
    // The names are taken from the even items: constellation 0 reads item 2, constellation 1 reads
    // item 4.
    SetPaneText(FourCharCode("Comm"), Item(kConstellationNamesListID, SInt16(2 * constellation + 2)));
    SetPaneText(FourCharCode("Poss"), Item(kGenitiveConstellationStrings, GenitiveItem(constellation)));
    if (FindPaneWithID(SInt32(FourCharCode("Desc"))) == nullptr)
        SignalString_("aCaption == NULL");
    else
        SetPaneText(FourCharCode("Desc"), Item(kDescriptionStrings, SInt16(constellation + 1)));
}

void TConstellationInfoWindow::MakeSkyView()
{
    QDRect frame{};
    ComputePortFrame(frame);
    // The view starts 255 from the left and 12 from the top, is 167 wide and takes its height from
    // the window: a frame 217 high gives a view of 200.
    auto* view = new TScene(SPaneInfo{SInt32(FourCharCode("SkyV")), 167, SInt16(frame.bottom - frame.top - 17), true, true,
                                      {true, true, true, true}, 255, 12, 0, this},
                            SViewInfo{0, 0, 0, 0, 1, 1, 0}, fSituation, -kPi, 0, 100.0, true);
    view->CompleteBuild();
    view->InstallToolTip(8, 8, kInfoToolTipList, 10);
    view->AttachToSuper(fSituation);
    // GoToObject gets a temporary copy that is freed when this method ends. SetLockedObject is
    // handed a second copy that nothing here deletes, so the two must stay separate objects.
    std::unique_ptr<TSelection> object(fSelection->Clone());
    view->GoToObject(object.get(), true, true, false);
    view->SetLockedObject(fSelection->Clone(), false, false);
    SetReceivingScene(view);
}

// --- Guide Star Catalog stars --------------------------------------------------------

void TGuideStarInfoWindow::FillInfoWindow(const TSelection& selection, Boolean selectOnFill, TScene& scene)
{
    TInfoWindow::FillInfoWindow(selection, selectOnFill, scene);
    SetPaneText(FourCharCode("Magn"), FixedText(fSelection->GetMagnitude(), 2));
    Str255 kind{};
    fSelection->GetKindName(kind);
    SetPaneText(FourCharCode("ObjT"), PascalToStdString(kind));
    // The star's region number, read from its record, and the suffix from the string list together
    // make the path that is shown.
    if (auto* star = dynamic_cast<TGSCSelection*>(fSelection.get()))
        SetPaneText(FourCharCode("HubF"), GSCRegionPath(GSCRecord::RegionNumber(star->GetStarRecord().data()),
                                          Item(kGuideStarTexts, kRegionFileSuffixItem)));
    BuildInfoPanel(scene);
}

// --- Deep-sky objects ----------------------------------------------------------------

void TMessierInfoWindow::FillInfoWindow(const TSelection& selection, Boolean selectOnFill, TScene& scene)
{
    TInfoWindow::FillInfoWindow(selection, selectOnFill, scene);
    Str255 kind{};
    fSelection->GetKindName(kind);
    SetPaneText(FourCharCode("Type"), PascalToStdString(kind));
    SetPaneText(FourCharCode("Magn"), FixedText(fSelection->GetMagnitude(), 2));
    // The size is in radians and is shown in degrees: 0.01 becomes 0.57296 and the degree sign. An
    // object without a size leaves the pane untouched.
    const double size = fSelection->GetAngularSize();
    if (size != kNoSelectionValue)
        SetPaneText(FourCharCode("Size"), FixedText(size * kDegreesPerRadian, 5) + Item(kAngleMarks, 1));
    BuildInfoPanel(scene);
}

// --- Registration --------------------------------------------------------------------

namespace {

template <class T>
void* MakeInfoWindow(LStream* stream)
{
    // A void pointer forgets its type, so whoever receives it must cast back to the very type it
    // was made from. Going through LPane first gives each class the same kind of address, even
    // TPlanetInfoWindow with its second base class.
    return static_cast<LPane*>(new T(*stream));
}

} // namespace

// Must run before a layout naming one of these class IDs is read, since the creators are found by
// ID. A new kind of window needs its own line here.
void RegisterInfoWindowClasses()
{
    RegisterClassCreator(TInfoWindow::kClassID, MakeInfoWindow<TInfoWindow>);
    RegisterClassCreator(TSAOInfoWindow::kClassID, MakeInfoWindow<TSAOInfoWindow>);
    RegisterClassCreator(TPlanetInfoWindow::kClassID, MakeInfoWindow<TPlanetInfoWindow>);
    RegisterClassCreator(TCustomInfoWindow::kClassID, MakeInfoWindow<TCustomInfoWindow>);
    RegisterClassCreator(TConstellationInfoWindow::kClassID, MakeInfoWindow<TConstellationInfoWindow>);
    RegisterClassCreator(TGuideStarInfoWindow::kClassID, MakeInfoWindow<TGuideStarInfoWindow>);
    RegisterClassCreator(TMessierInfoWindow::kClassID, MakeInfoWindow<TMessierInfoWindow>);
}
