/*
 * Builds the panel that describes one object: date and place readouts, three event times, a
 * position block and a small sky view locked on the object. A change of time or place in the
 * window's situation only marks the event times as out of date; the next event pane to draw then
 * has the panel search once and hand results to the three panes together. The search runs in a
 * second situation, so the time on show doesn't move. The position block listens to the situation
 * by itself. MakeReadouts must run before MakeSkyView, which places the location readout by the
 * fPlaceLeft it leaves.
 */
#include "toolwindows/TInfoPanel.h"

#include "astronomy/AstroConstants.h"
#include "astronomy/TFlowingTime.h"
#include "astronomy/TLocalizer.h"
#include "astronomy/TLocation.h"
#include "astronomy/UAngleFormatting.h"
#include "astronomy/Vectors.h"
#include "core/LString.h"
#include "core/UDebugging.h"
#include "core/UPascalString.h"
#include "layers/TConstellationData.h"
#include "layers/TConstellationLayerHandler.h"
#include "layers/TPreferences.h"
#include "layers/TSelection.h"
#include "layers/TSkyViewHost.h"
#include "skyview/TScene.h"
#include "skyview/TSituation.h"
#include "toolkit/CColorCaption.h"
#include "toolkit/LFontSpec.h"
#include "toolkit/LPaneDrawingAddOns.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/TFrameAddOns.h"
#include "toolkit/UDrawingUtils.h"
#include "toolkit/UTextTraits.h"
#include "toolwindows/InfoDataLines.h"
#include "toolwindows/TInfoWindow.h"

#include <cmath>

namespace {

const SViewInfo kNoScrolling{0, 0, 0, 0, 1, 1, 0};
constexpr SBooleanRect kAllSides{true, true, true, true};
constexpr RGBColor kGrey{kInfoWindowGrey, kInfoWindowGrey, kInfoWindowGrey};

// Captions and their traits.
constexpr SInt16 kTitleTraits = 136;
constexpr SInt16 kCaptionTraits = 133;
constexpr SInt16 kPositionTraits = 131;
constexpr SInt16 kDateCaptionItem = 1;
constexpr SInt16 kPlaceCaptionItem = 2;
// The texts of the event panes that show no time.
constexpr SInt16 kNotApplicableItem = 22;
constexpr SInt16 kCircumpolarItem = 16;
constexpr SInt16 kNeverRisesItem = 17;
constexpr const char* kNoEventText = "------";
constexpr UInt8 kItalic = 2;

// Where the small sky view stands, and its size when it is shown.
constexpr SInt16 kSkyLeft = 245;
constexpr SInt16 kSkyTop = 25;
constexpr SInt16 kSkyWidth = 167;
constexpr SInt16 kSkyHeight = 144;
constexpr SInt16 kSkyViewTip = 10;

constexpr SInt16 kPatternCopyMode = 8;

// Frame kinds of the localizer.
constexpr UInt8 kHorizonFrameKind = 1;
constexpr UInt8 kEquatorOfDateFrameKind = 5;

// Answers the width of an indexed string in the given traits, which must be applied before the
// measuring. When the pane can't be focused it estimates 8 pixels a character from the length
// byte, so 5 letters give 40.
SInt32 TextWidth(SInt16 listID, SInt16 item, SInt16 traits, LPane* pane)
{
    LString255 text;
    text.LoadIndexedString(listID, item);
    if (!pane->FocusForDrawing())
        return 8 * text.AsStringPtr()[0];
    UTextTraits::ApplyTextTraits(traits);
    return gGDI.MeasureText(text.AsStringPtr());
}

// Here v is the baseline of the text, not its top.
void DrawStringAt(SInt32 h, SInt32 v, const std::string& text)
{
    Str255 pascalText{};
    StdStringToPascal(text, pascalText);
    gGDI.MovePenTo(h, v);
    gGDI.DrawTextAtPen(pascalText);
}

std::string IndexedText(SInt16 listID, SInt16 item)
{
    LString255 text;
    text.LoadIndexedString(listID, item);
    return PascalToStdString(text.AsStringPtr());
}

// The rise, transit and set of the object around the situation's time, in
// universal Julian dates; answers the search's status.
SInt16 SearchEventTimes(TSelection& object, TSituation* situation, double (&outDates)[3])
{
    return SInt16(object.GetRiseAndSetTimes(situation, outDates[0], outDates[1], outDates[2]));
}

} // namespace

// Follows the chain from situation to layer to handler to data and answers null when a link is
// missing or the handler is of another class, so callers must test the result.
TConstellationData* SituationConstellationData(TSituation* situation)
{
    TLayer* layer = situation != nullptr ? situation->fConstellationLayer : nullptr;
    auto* handler = layer != nullptr ? dynamic_cast<TConstellationLayerHandler*>(layer->GetHandler()) : nullptr;
    return handler != nullptr ? handler->GetConstellationData() : nullptr;
}

// Turns both missing data and an index out of range into -1, so a caller needs just the test for 0
// or more before asking for a name.
SInt32 ConstellationAt(TSituation* situation, const TFixedVector& j2000)
{
    TConstellationData* data = SituationConstellationData(situation);
    const UInt8 n = data != nullptr ? data->FindConstellationAt(j2000) : kNoConstellation;
    return n < kConstellationCount ? n : -1;
}

// --- The event panes -----------------------------------------------------------------

TEventTimePane::TEventTimePane(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, TInfoPanel* panel,
                               const TSelection* object)
    : TReadoutPane(paneInfo, viewInfo, nullptr, false), fObject(object), fPanel(panel)
{
    // A dropped event stops the receiver's time and steps it a day.
    fCarriesFlow = 0;
    fFlowCommand = cmd_StopTime;
    fStepUnit = timeUnit_Day;
    fStepAmount = 1;
    fSecondFormat = 1;
}

// Takes the outcome for one event from the panel's search. Both dates are stored whatever the
// state, but the pane is enabled only when it has a time to show.
void TEventTimePane::SetEvent(UInt8 state, double universalDate, double localDate, Boolean universal)
{
    fState = state;
    fDate = universalDate;
    fLocalDate = localDate;
    fShowUT = universal ? 1 : 0;
    if (state == kShowsTime)
        EnablePane();
    else
        DisablePane();
}

void TEventTimePane::DrawContent()
{
    // The first drawing after a change of time or place searches again;
    // enabling and disabling the panes may have drawn elsewhere.
    if (!fPanel->TimesValid()) {
        // The update reaches this pane's own SetEvent, so fState must not be looked at before it.
        // It also marks the times as valid, which spares the other two panes a search of their
        // own.
        fPanel->UpdateEventTimes();
        FocusForDrawing();
    }
    if (fState == kShowsTime) {
        TReadoutPane::DrawContent();
        return;
    }
    QDRect frame{};
    ComputeLocalFrame(frame);
    LFontSpec font;
    font.UseInterfaceFont();
    font.SetFontSpecSize(9);
    font.ApplyScaledFont(1.0);
    gGDI.SetTextFace(kItalic);
    // Only states that show no time get this far. kNoEvent has no string of its own and draws the
    // dashes instead, so the item chosen for it here is not used.
    const SInt16 item = fState == kNotApplicable ? kNotApplicableItem
                        : fState == kCircumpolar ? kCircumpolarItem
                                                 : kNeverRisesItem;
    DrawStringAt(frame.left + 8, frame.bottom - 4, fState == kNoEvent ? kNoEventText : IndexedText(kInfoTextStrings, item));
    // The face goes back to plain so that the italic doesn't carry over into text drawn later.
    gGDI.SetTextFace(0);
}

void TEventTimePane::HandleClick(const SClickRecord& click)
{
    // A pane without a time has no date to offer, so clicks on it are dropped.
    if (fState == kShowsTime)
        TReadoutPane::HandleClick(click);
}

// --- The position block --------------------------------------------------------------

TPositionView::TPositionView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, TSituation* situation,
                             const TSelection* object)
    : LView(paneInfo, viewInfo), fSituation(situation), fObject(object)
{
    AddAddOn(new TBlankFrameAddOn(true));
    // The view listens to the situation directly and doesn't depend on the panel to pass changes
    // on.
    fSituation->AddReceiver(this);
}

TPositionView::~TPositionView() = default;

void TPositionView::ReceiveMessage(SInt32 message, void*)
{
    if (message == msg_LocationChanged || message == msg_TimeChanged)
        InvalidateFrame();
}

// Altitude, azimuth, right ascension and declination of date, and the
// constellation, one a line, each at the height of its caption.
void TPositionView::DrawContent()
{
    if (fObject == nullptr || fSituation == nullptr || fSituation->fLocalizer == nullptr)
        return;
    TFixedVector j2000;
    // The cast is needed because the object is held as const while GetPosition is called on a
    // non-const one.
    const_cast<TSelection*>(fObject)->GetPosition(fSituation, j2000, 0.0);
    // The localizer converts in place, so a copy is used; the J2000 vector is needed again below
    // to find the constellation.
    TFixedVector ofDate = j2000;
    fSituation->fLocalizer->J2000ToEquatorialOfDate(ofDate);
    const TSphericalVector equatorial{TVector(ofDate)};
    TFixedVector horizon;
    fSituation->fLocalizer->ConvertBetweenFrames(kEquatorOfDateFrameKind, kHorizonFrameKind, ofDate, horizon);
    const TSphericalVector local{TVector(horizon)};

    // Without a host the formats are those of a default-constructed TPreferences.
    TPreferences preferences;
    if (gSkyViewHost != nullptr)
        preferences = gSkyViewHost->GetPreferences();
    LString255 altitude, azimuth, rightAscension, declination;
    FormatAltitude(local.latitude, altitude, preferences.fAltitudeFormat);
    // The horizon frame's longitude runs opposite to azimuth, so it is taken from a full circle: a
    // longitude of a quarter turn, 90 degrees, gives an azimuth of 270.
    FormatAzimuth(kTwoPi - local.longitude, azimuth, preferences.fAzimuthFormat);
    FormatRightAscension(equatorial.longitude, rightAscension, preferences.fRAFormat);
    FormatDeclination(equatorial.latitude, declination, preferences.fDecFormat);
    std::string constellation;
    const SInt32 n = ConstellationAt(fSituation, j2000);
    // When no constellation is found the string stays empty and the last line draws as nothing.
    if (n >= 0) {
        Str255 name{};
        SituationConstellationData(fSituation)->GetConstellationName(UInt8(n), name);
        constellation = PascalToStdString(name);
    }

    QDRect frame{};
    ComputeLocalFrame(frame);
    UTextTraits::ApplyTextTraits(kPositionTraits);
    gGDI.SetTextFace(0);
    // The marks' tops in the view, the text's baseline 12 below.
    const struct {
        // These tops match the captions the panel makes beside this view. The view stands at 86 in
        // the panel, so 6, 19, 39, 52 and 65 fall on the captions at 92, 105, 125, 138 and 151; a
        // change to one list needs the same change in the other.
        SInt16 top;
        std::string text;
    } lines[] = {
        {6, PascalToStdString(altitude.AsStringPtr())},
        {19, PascalToStdString(azimuth.AsStringPtr())},
        {39, PascalToStdString(rightAscension.AsStringPtr())},
        {52, PascalToStdString(declination.AsStringPtr())},
        {65, constellation},
    };
    for (const auto& line : lines)
        DrawStringAt(frame.left, frame.top + line.top + 12, line.text);
}

// --- The panel -----------------------------------------------------------------------

TInfoPanel::TInfoPanel(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, const TSelection& object,
                       TSituation* infoSituation, TSituation* eventSituation, TScene& sourceScene)
    : LView(paneInfo, viewInfo), fInfoSituation(infoSituation), fObject(&object), fEventSituation(eventSituation)
{
    fInfoSituation->AddReceiver(this);
    // This has to come before MakeSkyView, since it works out fPlaceLeft.
    MakeReadouts();
    // The index is the order of the search's dates: 0 rise, 1 transit, 2 set. UpdateEventTimes
    // pairs panes and dates by it. The rows are 17 apart and their boxes 16 high, which leaves one
    // pixel between them.
    fEventPanes[0] = MakeEventRow(27, 6, 3);
    fEventPanes[1] = MakeEventRow(44, 7, 5);
    fEventPanes[2] = MakeEventRow(61, 8, 7);
    MakePositionBlock();
    MakeSkyView(sourceScene);
    InvalidateFrame();
}

TInfoPanel::~TInfoPanel() = default;

// Makes just a bordered background. The readout that belongs in it is a separate pane, one pixel
// in from each side: a box of 167 by 16 holds a pane of 165 by 14.
LView* TInfoPanel::MakeBox(SInt32 left, SInt32 top, SInt16 width, SInt16 height)
{
    auto* box = new LView(SPaneInfo{kPaneIDNone, width, height, true, true, kAllSides, left, top, 0, this},
                          kNoScrolling);
    const RGBColor black{0, 0, 0}, white{0xFFFF, 0xFFFF, 0xFFFF};
    PenState pen{};
    pen.pnSize = QDPoint{1, 1};
    pen.pnPat = ProgramDrawingGlobals().blackPattern;
    pen.pnMode = kPatternCopyMode;
    box->AddAddOn(new LFrameBorderAddOn(pen, &black, &white, true));
    return box;
}

void TInfoPanel::MakeCaption(SInt32 left, SInt32 top, SInt16 width, SInt16 item, SInt16 traits)
{
    LString255 text;
    text.LoadIndexedString(kInfoTextStrings, item);
    new CColorCaption(SPaneInfo{kPaneIDNone, width, 16, true, true, kAllSides, left, top, 0, this},
                      text.AsStringPtr(), traits, &kGrey);
}

// The date and time of the window's situation, and its viewing location,
// in boxes along the top.
void TInfoPanel::MakeReadouts()
{
    // The captions are measured first because everything to their right shifts with the length of
    // the text. With a date caption 30 wide the date box starts at 41 and ends at 208, and the
    // place caption starts at 214, 6 pixels on. A place caption 50 wide then puts the place box at
    // 265.
    const SInt32 dateWidth = TextWidth(kInfoTextStrings, kDateCaptionItem, kTitleTraits, this);
    const SInt32 placeWidth = TextWidth(kInfoTextStrings, kPlaceCaptionItem, kTitleTraits, this);
    const SInt32 x1 = 11 + dateWidth;
    const SInt32 x2 = x1 + 173;
    MakeCaption(10, 2, SInt16(dateWidth + 1), kDateCaptionItem, kTitleTraits);
    MakeBox(x1, 1, 167, 16);
    auto* time = new TTimeReadoutPane(
        SPaneInfo{SInt32(FourCharCode("TimD")), 165, 14, true, true, kAllSides, x1 + 1, 2, 0, this}, kNoScrolling,
        fInfoSituation, true);
    time->AddAddOn(new TInsetFrameAddOn(true, 0));
    time->InstallToolTip(8, 8, kInfoToolTipList, 2);
    MakeCaption(x2, 2, SInt16(placeWidth + 1), kPlaceCaptionItem, kTitleTraits);
    // Kept for MakeSkyView: the box is made here, but the readout inside it needs the small sky
    // view, which doesn't exist yet.
    fPlaceLeft = x2 + placeWidth + 1;
    MakeBox(fPlaceLeft, 1, 102, 16);
}

// Lays out one row from its top. For 27 the caption stands at 29, the box at 27 and the pane
// inside it at 28.
TEventTimePane* TInfoPanel::MakeEventRow(SInt16 top, SInt16 captionItem, SInt16 tipItem)
{
    MakeCaption(0, top + 2, 93, captionItem, kCaptionTraits);
    MakeBox(95, top, 144, 16);
    // The pane gets the panel itself, because it asks the panel for fresh times when it draws.
    auto* pane = new TEventTimePane(SPaneInfo{kPaneIDNone, 142, 14, true, true, kAllSides, 96, top + 1, 0, this},
                                    kNoScrolling, this, fObject);
    pane->AddAddOn(new TInsetFrameAddOn(true, 0));
    pane->InstallToolTip(8, 8, kInfoToolTipList, tipItem);
    return pane;
}

void TInfoPanel::MakePositionBlock()
{
    auto* position = new TPositionView(
        SPaneInfo{SInt32(FourCharCode("Posi")), 107, 77, true, true, kAllSides, 127, 86, 0, this}, kNoScrolling,
        fInfoSituation, fObject);
    position->AddAddOn(new LEraseBackgroundAddOn(true));
    position->CompleteBuild();
    // Tops and text items of the captions, in the order TPositionView draws its lines.
    const struct {
        SInt16 top;
        SInt16 item;
    } captions[] = {{92, 9}, {105, 10}, {125, 4}, {138, 5}, {151, 3}};
    for (const auto& caption : captions)
        MakeCaption(5, caption.top, 119, caption.item, kCaptionTraits);
}

// Centred and locked on the object, never wider than the view the window
// was opened from; it takes no room when the preferences hide it.
void TInfoPanel::MakeSkyView(TScene& sourceScene)
{
    // A hidden view is still built, with width and height 0, because the location readout below is
    // given it as its scene. With no host the view is shown.
    const Boolean shown = gSkyViewHost == nullptr || gSkyViewHost->GetPreferences().fShowInfo;
    fSkyView = new TScene(SPaneInfo{SInt32(FourCharCode("SkyV")), SInt16(shown ? kSkyWidth : 0),
                                    SInt16(shown ? kSkyHeight : 0), true, true, kAllSides, kSkyLeft, kSkyTop, 0,
                                    this},
                          kNoScrolling, fInfoSituation, -kPi, 0, 100.0, true);
    fSkyView->CompleteBuild();
    fSkyView->AttachToSuper(fInfoSituation);
    // GoToObject gets a temporary copy that is freed when this method ends; the lock further down
    // is given a separate copy of its own.
    std::unique_ptr<TSelection> object(fObject->Clone());
    fSkyView->GoToObject(object.get(), true, true, false);
    double horizontal = 0, vertical = 0, sourceHorizontal = 0, sourceVertical = 0;
    fSkyView->GetFieldAngles(horizontal, vertical);
    sourceScene.GetFieldAngles(sourceHorizontal, sourceVertical);
    // Narrows the field, never widens it. With 60 here and 20 in the source view the field becomes
    // 20; with 60 and 90 it stays at 60. A source that reports 0 has no usable field and is
    // ignored.
    if (sourceHorizontal > 0 && horizontal > sourceHorizontal)
        fSkyView->SetFieldOfView(sourceHorizontal);
    fSkyView->InstallToolTip(8, 8, kInfoToolTipList, kSkyViewTip);
    fSkyView->SetLockedObject(fObject->Clone(), false, false);
    // The location readout names the small view as the one a dragged
    // location comes from.
    auto* place = new TLocationReadoutPane(
        SPaneInfo{SInt32(FourCharCode("LocD")), 100, 14, true, true, kAllSides, fPlaceLeft + 1, 2, 0, this},
        kNoScrolling,
        fInfoSituation, fSkyView);
    place->AddAddOn(new TInsetFrameAddOn(true, 0));
    place->InstallToolTip(8, 8, kInfoToolTipList, 9);
}

void TInfoPanel::ReceiveMessage(SInt32 message, void*)
{
    if (message != msg_LocationChanged && message != msg_TimeChanged)
        return;
    // No search is made here. However many changes arrive before the next drawing, they cost one
    // search, made by the first event pane that draws.
    fTimesValid = false;
    for (TEventTimePane* pane : fEventPanes)
        pane->InvalidateFrame();
}

// For callers that need the times without waiting for a pane to draw; it does nothing when they
// are up to date.
void TInfoPanel::EnsureEventTimes()
{
    if (!fTimesValid)
        UpdateEventTimes();
}

void TInfoPanel::UpdateEventTimes()
{
    // The search moves only the event situation's time, but no message of
    // the window's own may start a second search meanwhile.
    StReceivingStopped quiet(*this);
    // This return leaves fTimesValid false, so the next drawing tries again.
    if (fInfoSituation == nullptr || fInfoSituation->fXLocation == nullptr) {
        SignalString_("fInfoSituation == NULL");
        return;
    }
    const TLocation* location = fInfoSituation->fXLocation;
    const Boolean universal = !location->GetDaylightSavingOption(nullptr);
    // The event situation is given a copy of the location and the window's current date before
    // each search, so the search starts from the place and moment on show however far the last one
    // moved it.
    fEventSituation->InstallLocation(location->CloneLocation(fEventSituation));
    fEventSituation->fTime->SetJulianDate(fInfoSituation->fTime->GetJulianDate(), false);
    double dates[3] = {0, 0, 0};
    const SInt16 status = SearchEventTimes(*const_cast<TSelection*>(fObject), fEventSituation, dates);
    UInt8 states[3] = {};
    // If the status yields no states the panes keep what they had. The times count as valid all
    // the same, so drawing doesn't repeat the search until the next change of time or place.
    if (EventPaneStates(status, states)) {
        for (int i = 0; i < 3; ++i) {
            // The location works on a copy, so SetEvent still receives the universal date
            // unchanged beside the local one.
            double local = dates[i];
            location->GetLocalTimeOffset(local);
            fEventPanes[i]->SetEvent(states[i], dates[i], local, universal);
        }
    }
    fTimesValid = true;
}

// The panel's frame in grey, open at the top where the date and the place
// stand, and the box round the position block.
void TInfoPanel::DrawContent()
{
    QDRect frame{};
    ComputeLocalFrame(frame);
    // One is taken off right and bottom because a line drawn on the frame's own edge would fall
    // just outside the view.
    const SInt32 right = frame.right - 1, bottom = frame.bottom - 1, left = frame.left;
    gGDI.ResetPen();
    gGDI.ApplyPenState(ProgramDrawingGlobals().greyPattern);
    // One line runs clockwise from 30 pixels short of the right edge, round the bottom and up the
    // left side, and stops at 6. The top stays open between these two ends, 9 pixels down, about
    // the middle of the readout boxes.
    gGDI.MovePenTo(right - 30, 9);
    gGDI.DrawLineTo(right, 9);
    gGDI.DrawLineTo(right, bottom);
    gGDI.DrawLineTo(left, bottom);
    gGDI.DrawLineTo(left, 9);
    gGDI.DrawLineTo(6, 9);
    gGDI.ResetPen();
    // The rectangle lists top, left, bottom, right. Its height is measured up from the panel's
    // bottom, its width from the left; with the left at 0 it ends at 239, short of the sky view at
    // 245.
    gGDI.OutlineRect(QDRect{SInt16(bottom - 87), SInt16(left + 4), SInt16(bottom - 3), SInt16(left + 239)});
}
