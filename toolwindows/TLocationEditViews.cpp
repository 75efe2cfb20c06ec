/*
 * Carries a location's values between the location object and the panes of a dialog panel, in both
 * directions. Attaching a location fills the panes from it; a change message from a pane leads to
 * an apply method, which stores the values and tells the view's receivers with msg_LocationShown.
 * Receiving is off while panes are filled, so that filling them is not taken for typing. The
 * planet view stores an angle or elevation only when its fields read differently from what was
 * last shown or applied. The space view keeps two sets of coordinates in step and stores the x, y,
 * z set.
 */
#include "toolwindows/TLocationEditViews.h"

#include "astronomy/AstroConstants.h"
#include "astronomy/TPlanetLocation.h"
#include "astronomy/TStationaryLocation.h"
#include "astronomy/Vectors.h"
#include "core/UClassRegistry.h"
#include "core/UDebugging.h"
#include "renderer/w_TSceneryPopup.h"
#include "toolkit/CNumberField.h"
#include "core/LCommander.h"
#include "toolwindows/LocationFieldRules.h"
#include "toolwindows/TLocationFields.h"

#include <cmath>

namespace {

constexpr SInt32 kHoverBox = FourCharCode("Hove");
constexpr SInt32 kLongitudeDegrees = FourCharCode("LoDe");
constexpr SInt32 kLongitudeMinutes = FourCharCode("LoMi");
constexpr SInt32 kEastWest = FourCharCode("LoEW");
constexpr SInt32 kLatitudeDegrees = FourCharCode("LaDe");
constexpr SInt32 kLatitudeMinutes = FourCharCode("LaMi");
constexpr SInt32 kNorthSouth = FourCharCode("LaNS");
constexpr SInt32 kElevationField = FourCharCode("Elev");
constexpr SInt32 kSceneryPopup = FourCharCode("Scen");
constexpr SInt32 kZoneHours = FourCharCode("TzHo");
constexpr SInt32 kZoneMinutes = FourCharCode("TzMi");
constexpr SInt32 kDaylightBox = FourCharCode("DST ");
// Absent from the tables below: the edit view shows or hides this box but does not listen to it.
constexpr SInt32 kZoneBox = FourCharCode("TiZo");

constexpr SInt32 kFieldX = FourCharCode("xxxx");
constexpr SInt32 kFieldY = FourCharCode("yyyy");
constexpr SInt32 kFieldZ = FourCharCode("zzzz");
constexpr SInt32 kFieldRadius = FourCharCode("Radi");
// Both angles are shown and typed in degrees while TSphericalVector holds radians, so every
// transfer converts: 0.5236 radians appears as about 30.
constexpr SInt32 kFieldLatitude = FourCharCode("Thet");
constexpr SInt32 kFieldLongitude = FourCharCode("Phi ");

// Tool tips: items of list 4012, installed through 3012.
constexpr SInt16 kToolTipList = 3012;

// Pop-up items of the sides.
constexpr SInt32 kPositiveSide = 1;
// ReadAngle tests for this item alone, so a pop-up with any other value counts as the positive
// side.
constexpr SInt32 kNegativeSide = 2;

// A scenery menu of "None" and a separator offers no scenery to choose.
constexpr SInt16 kFewestSceneryItems = 2;

struct SPaneTip {
    SInt32 paneID;
    SInt16 tip;
};

constexpr SPaneTip kEditViewPanes[] = {
    {kHoverBox, 14},       {kLongitudeDegrees, 20}, {kLongitudeMinutes, 21}, {kEastWest, 22},
    {kLatitudeDegrees, 16}, {kLatitudeMinutes, 17}, {kNorthSouth, 18},      {kElevationField, 13},
    {kSceneryPopup, 39},   {kZoneHours, 10},        {kZoneMinutes, 11},      {kDaylightBox, 12},
};

constexpr SPaneTip kSpaceViewPanes[] = {
    {kFieldX, 25}, {kFieldY, 24}, {kFieldZ, 26}, {kFieldRadius, 34}, {kFieldLatitude, 35}, {kFieldLongitude, 36},
};

// Finds each pane, gives it its tip and makes the view its receiver.
template <size_t N>
void HearPanes(LView& view, LReceiver& receiver, const SPaneTip (&panes)[N])
{
    for (const SPaneTip& entry : panes) {
        LPane* pane = view.FindPaneWithID(entry.paneID);
        // A layout may lack some of the panes; the others are still connected.
        if (pane == nullptr)
            continue;
        pane->InstallToolTip(0, 0, kToolTipList, entry.tip);
        // The cast asks the actual object, since an LPane need not be a sender; one that is not
        // gets its tip but is not heard.
        if (auto* sender = dynamic_cast<LSender*>(pane))
            sender->AddReceiver(&receiver);
    }
}

CFloatField* FloatField(LView& view, SInt32 paneID)
{
    return dynamic_cast<CFloatField*>(view.FindPaneWithID(paneID));
}

// A missing field reads as 0.0, just like a field that holds zero. Where the difference matters,
// look up the field first, as ApplyLocationFields does for the elevation.
double FloatValue(LView& view, SInt32 paneID)
{
    CFloatField* field = FloatField(view, paneID);
    return field != nullptr ? field->GetFieldNumber() : 0.0;
}

void SetFloatValue(LView& view, SInt32 paneID, double value, Boolean redraw)
{
    if (CFloatField* field = FloatField(view, paneID)) {
        field->SetFieldNumber(value);
        if (redraw)
            field->DrawInRegion(nullptr);
    }
}

void SetPaneEnabled(LPane& pane, Boolean enabled)
{
    if (enabled)
        pane.EnablePane();
    else
        pane.DisablePane();
}

template <class T>
void* MakeFromStream(LStream* stream)
{
    // The views have several base classes, so the LPane part may lie at another address than the
    // whole object. Once the pointer is a void* the compiler can no longer adjust it, so the
    // conversion to LPane* has to come first.
    return static_cast<LPane*>(new T(*stream));
}

} // namespace

// --- TLocationEditView ----------------------------------------------------------------

void TLocationEditView::BuildDone()
{
    LView::BuildDone();
    HearPanes(*this, *this, kEditViewPanes);
    for (SInt32 minutesID : {kLongitudeMinutes, kLatitudeMinutes}) {
        if (auto* minutes = dynamic_cast<TFloatLocationField*>(FindPaneWithID(minutesID)))
            minutes->SetRangeAndValue(0, 0, kMostFieldMinutes);
    }
    // A hidden pop-up is also passed over by ApplyLocationFields, so the location keeps its
    // scenery when there is nothing to choose.
    if (auto* scenery = dynamic_cast<LNativePopupMenu*>(FindPaneWithID(kSceneryPopup))) {
        if (scenery->CountPopupItems() <= kFewestSceneryItems)
            scenery->HidePane();
    }
}

// The location must not be null, as it is used without a test. It is not owned and has to outlive
// its use by the view.
void TLocationEditView::AttachLocation(TPlanetLocation* location)
{
    StopReceiving();
    fPlanetLocation = location;
    // The flag has to be read before it is cleared below. From then on the box alone holds the
    // user's choice, and ShowHovering signals if the location still hovers.
    if (LPane* hover = FindPaneWithID(kHoverBox))
        hover->SetValue(location->IsHovering() ? 1 : 0);
    // The fields edit the surface point; OK sets hovering again from the box.
    location->SetHovering(false);
    ShowTimeZoneBox();
    ShowLocationFields(false);
    StartReceiving();
}

void TLocationEditView::ShowTimeZoneBox()
{
    LPane* box = FindPaneWithID(kZoneBox);
    if (box == nullptr || fPlanetLocation == nullptr)
        return;
    if (fPlanetLocation->GetDaylightSavingOption(nullptr))
        box->ShowPane();
    else
        box->HidePane();
}

// Splits a signed angle into unsigned degrees and minutes plus a side. Shows nothing unless all
// three panes exist, so a partial angle never appears.
void TLocationEditView::ShowAngle(SInt32 degreesID, SInt32 minutesID, SInt32 sideID, double angle)
{
    LPane* degrees = FindPaneWithID(degreesID);
    LPane* side = FindPaneWithID(sideID);
    CFloatField* minutes = FloatField(*this, minutesID);
    if (degrees == nullptr || side == nullptr || minutes == nullptr)
        return;
    const SAngleFields fields = FieldsFromAngle(angle);
    degrees->SetValue(fields.degrees);
    minutes->SetFieldNumber(fields.minutes);
    side->SetValue(fields.negative ? kNegativeSide : kPositiveSide);
    // Zero lies on neither side, so there is nothing to choose until the angle changes.
    SetPaneEnabled(*side, angle != 0);
}

// Below the body's minimum the box is cleared and disabled; at or above it the box is only
// enabled. With a minimum of 100, typing 99 clears the check, and typing 100 afterwards makes the
// box usable again but leaves it unchecked.
void TLocationEditView::ShowHovering(double elevation)
{
    LPane* hover = FindPaneWithID(kHoverBox);
    if (hover == nullptr || fPlanetLocation == nullptr)
        return;
    if (elevation < fPlanetLocation->GetMinHoverElevation()) {
        if (fPlanetLocation->IsHovering())
            SignalString_("fPlanetLocation->IsHovering()");
        hover->SetValue(0);
        hover->DisablePane();
    } else {
        hover->EnablePane();
    }
}

void TLocationEditView::ShowLocationFields(Boolean redraw)
{
    if (fPlanetLocation == nullptr)
        return;
    StopReceiving();
    if (LPane* scenery = FindPaneWithID(kSceneryPopup))
        SetPopupScenery(*scenery, fPlanetLocation->GetSceneryID());
    // ApplyLocationFields reads the zone under this same condition. Keep the two alike, or zone
    // fields that were never filled could be stored as the location's zone.
    if (LPane* hours = FindPaneWithID(kZoneHours); hours != nullptr && fPlanetLocation->GetDaylightSavingOption(nullptr)) {
        LPane* minutes = FindPaneWithID(kZoneMinutes);
        if (minutes == nullptr) {
            SignalString_("fTimeZoneMinutes == NULL");
        } else {
            const SZoneFields zone = FieldsFromZone(fPlanetLocation->GetZoneSeconds());
            hours->SetValue(zone.hours);
            minutes->SetValue(zone.minutes);
        }
    }
    if (LPane* daylight = FindPaneWithID(kDaylightBox))
        daylight->SetValue(fPlanetLocation->UsesDaylightSaving() ? 1 : 0);
    else
        SignalString_("aControl == NULL");
    TSphericalVector surface;
    fPlanetLocation->GetSurfaceCoordinates(surface);
    ShowAngle(kLongitudeDegrees, kLongitudeMinutes, kEastWest, HeldLongitude(surface.longitude));
    ShowAngle(kLatitudeDegrees, kLatitudeMinutes, kNorthSouth, surface.latitude);
    if (CFloatField* elevation = FloatField(*this, kElevationField)) {
        if (elevation->GetFieldNumber() != fPlanetLocation->GetElevation())
            elevation->SetFieldNumber(fPlanetLocation->GetElevation());
    }
    ShowHovering(fPlanetLocation->GetElevation());
    // Read back from the panes, not copied from the location, because the fields may hold a
    // rounded value. ApplyLocationFields compares later readings with these, so they must be taken
    // after all the fields are set.
    ReadAngle(kLongitudeDegrees, kLongitudeMinutes, kEastWest, fShownLongitude);
    ReadAngle(kLatitudeDegrees, kLatitudeMinutes, kNorthSouth, fShownLatitude);
    fShownElevation = FloatValue(*this, kElevationField);
    if (redraw) {
        DrawInRegion(nullptr);
        ValidateFrame(true);
    }
    StartReceiving();
}

// The sign comes from the side pop-up alone: degrees of -12 and 12 both read as 12, and item 2
// makes the angle negative. On false, outAngle is left untouched.
Boolean TLocationEditView::ReadAngle(SInt32 degreesID, SInt32 minutesID, SInt32 sideID, double& outAngle)
{
    LPane* degrees = FindPaneWithID(degreesID);
    LPane* side = FindPaneWithID(sideID);
    CFloatField* minutes = FloatField(*this, minutesID);
    if (degrees == nullptr || side == nullptr || minutes == nullptr)
        return false;
    SAngleFields fields;
    fields.degrees = std::abs(degrees->GetValue());
    fields.minutes = minutes->GetFieldNumber();
    fields.negative = side->GetValue() == kNegativeSide;
    outAngle = AngleFromFields(fields);
    return true;
}

// Stores what differs in the location, then notifies once at the end, so receivers see all the
// changes together.
void TLocationEditView::ApplyLocationFields()
{
    if (fPlanetLocation == nullptr)
        return;
    Boolean changed = false;
    if (LPane* scenery = FindPaneWithID(kSceneryPopup); scenery != nullptr && scenery->IsShownOnScreen()) {
        const SInt32 chosen = GetPopupScenery(*scenery);
        if (chosen != fPlanetLocation->GetSceneryID()) {
            fPlanetLocation->SetScenery(chosen);
            changed = true;
        }
    }
    double longitude = 0;
    // Comparing doubles exactly works here because both come from ReadAngle: unchanged fields give
    // the identical number. If the fields read 12.5 when shown, the stored longitude stays as it
    // is until they read something else.
    if (ReadAngle(kLongitudeDegrees, kLongitudeMinutes, kEastWest, longitude) && longitude != fShownLongitude) {
        // The raw reading is remembered, before HeldLongitude may alter it. The next comparison is
        // again with a raw reading, so remembering the held value could make untouched fields look
        // edited.
        fShownLongitude = longitude;
        longitude = HeldLongitude(longitude);
        changed = true;
        fPlanetLocation->SetLongitude(longitude, false);
        // The pane can be used without a test, since ReadAngle returns true only when it exists.
        SetPaneEnabled(*FindPaneWithID(kEastWest), longitude != 0);
    }
    double latitude = 0;
    if (ReadAngle(kLatitudeDegrees, kLatitudeMinutes, kNorthSouth, latitude) && latitude != fShownLatitude) {
        fShownLatitude = latitude;
        latitude = HeldLatitude(latitude);
        changed = true;
        fPlanetLocation->SetLatitude(latitude);
        SetPaneEnabled(*FindPaneWithID(kNorthSouth), latitude != 0);
    }
    if (LPane* hours = FindPaneWithID(kZoneHours); hours != nullptr && fPlanetLocation->GetDaylightSavingOption(nullptr)) {
        if (LPane* minutes = FindPaneWithID(kZoneMinutes); minutes == nullptr) {
            SignalString_("fTimeZoneMinutes == NULL");
        } else {
            const SInt32 seconds = ZoneFromFields({hours->GetValue(), minutes->GetValue()});
            if (seconds != fPlanetLocation->GetZoneSeconds()) {
                changed = true;
                fPlanetLocation->SetZoneSeconds(seconds);
            }
        }
    }
    if (LPane* daylight = FindPaneWithID(kDaylightBox); daylight == nullptr)
        SignalString_("aControl == NULL");
    else if (daylight->IsShownOnScreen())
        fPlanetLocation->SetDaylightSaving(daylight->GetValue() == 1);
    if (CFloatField* elevation = FloatField(*this, kElevationField)) {
        const double typed = elevation->GetFieldNumber();
        if (typed != fShownElevation) {
            fShownElevation = typed;
            changed = true;
            fPlanetLocation->SetElevation(typed);
        }
        // Runs even when the elevation is unchanged, so the hover box is checked against the
        // minimum on each apply.
        ShowHovering(typed);
    }
    if (changed)
        NotifyReceivers(msg_LocationShown, nullptr);
}

void TLocationEditView::FlipSide(SInt32 sideID)
{
    LPane* side = FindPaneWithID(sideID);
    if (side == nullptr)
        return;
    side->SetValue(side->GetValue() == kNegativeSide ? kPositiveSide : kNegativeSide);
}

// The elevation becomes the target with its text selected, so that typing replaces it.
void TLocationEditView::RefreshEditView()
{
    ShowTimeZoneBox();
    ShowLocationFields(false);
    if (auto* elevation = FloatField(*this, kElevationField)) {
        LCommander::ChangeTarget(elevation);
        elevation->SelectAll();
    }
}

void TLocationEditView::ReceiveMessage(SInt32 message, void* parameter)
{
    switch (message) {
    case msg_LocationShown:
        // The parameter is optional: only a pointer to the value 1 asks for immediate drawing. The
        // notifications sent from here pass null.
        ShowLocationFields(parameter != nullptr && *static_cast<SInt32*>(parameter) == 1);
        break;
    case msg_LocationFieldsChanged:
        ApplyLocationFields();
        break;
    // The parameter points to the ID of the field where the minus was typed. It is a local
    // variable of the sender, so it must be read now and the pointer not kept.
    case msg_LocationMinusTyped: {
        if (FindPaneWithID(kEastWest) == nullptr || FindPaneWithID(kNorthSouth) == nullptr)
            break;
        // The longitude's fields flip east and west; the latitude's north
        // and south.
        const SInt32 field = parameter != nullptr ? *static_cast<SInt32*>(parameter) : 0;
        if (field == kLongitudeDegrees || field == kLongitudeMinutes)
            FlipSide(kEastWest);
        else if (field == kLatitudeDegrees || field == kLatitudeMinutes)
            FlipSide(kNorthSouth);
        break;
    }
    default:
        break;
    }
}

// --- TSpacePositionView ---------------------------------------------------------------

void TSpacePositionView::BuildDone()
{
    StopReceiving();
    LView::BuildDone();
    HearPanes(*this, *this, kSpaceViewPanes);
    StartReceiving();
}

void TSpacePositionView::AttachLocation(TStationaryLocation* location)
{
    fLocation = location;
    ShowPosition();
    StartReceiving();
}

// Fills both sets of fields from one position, so they describe the same point.
void TSpacePositionView::ShowPosition()
{
    if (fLocation == nullptr)
        return;
    StopReceiving();
    TVector position;
    fLocation->GetEclipticPosition(position, 0.0);
    SetFloatValue(*this, kFieldX, position.x, false);
    SetFloatValue(*this, kFieldY, position.y, false);
    SetFloatValue(*this, kFieldZ, position.z, false);
    const TSphericalVector spherical(position);
    SetFloatValue(*this, kFieldRadius, spherical.radius, false);
    SetFloatValue(*this, kFieldLatitude, spherical.latitude * kDegreesPerRadian, false);
    SetFloatValue(*this, kFieldLongitude, spherical.longitude * kDegreesPerRadian, false);
    StartReceiving();
}

// Reads x, y and z only. After an edit of distance or angles, those three must be recomputed
// before this is called, or the edit is lost.
void TSpacePositionView::ApplyPosition()
{
    const TVector typed(FloatValue(*this, kFieldX), FloatValue(*this, kFieldY), FloatValue(*this, kFieldZ));
    const TVector held = HeldSpacePosition(typed);
    if (held.x != typed.x || held.y != typed.y || held.z != typed.z) {
        SetFloatValue(*this, kFieldX, held.x, true);
        SetFloatValue(*this, kFieldY, held.y, true);
        SetFloatValue(*this, kFieldZ, held.z, true);
    }
    if (fLocation != nullptr)
        fLocation->SetEclipticPosition(held);
    NotifyReceivers(msg_LocationShown, nullptr);
}

// An edit in one set of fields recomputes the other from it. Receiving stays off meanwhile, or the
// recomputed fields could come back as edits and set off another round.
void TSpacePositionView::ReceiveMessage(SInt32 message, void* parameter)
{
    if (message == msg_LocationShown) {
        ShowPosition();
        return;
    }
    if (message != msg_LocationFieldsChanged)
        return;
    StopReceiving();
    // Here the parameter is the pane itself, not a pointer to its ID as with the minus message.
    // Without one the ID is 0, and the distance and angles are taken as the edited set.
    const auto* field = static_cast<LPane*>(parameter);
    const SInt32 fieldID = field != nullptr ? field->GetPaneID() : 0;
    if (fieldID == kFieldX || fieldID == kFieldY || fieldID == kFieldZ) {
        const TSphericalVector spherical(
            TVector(FloatValue(*this, kFieldX), FloatValue(*this, kFieldY), FloatValue(*this, kFieldZ)));
        SetFloatValue(*this, kFieldRadius, spherical.radius, true);
        SetFloatValue(*this, kFieldLatitude, spherical.latitude * kDegreesPerRadian, true);
        SetFloatValue(*this, kFieldLongitude, spherical.longitude * kDegreesPerRadian, true);
    } else {
        const TSphericalVector spherical(FloatValue(*this, kFieldLongitude) * kRadiansPerDegree,
                                         FloatValue(*this, kFieldLatitude) * kRadiansPerDegree,
                                         FloatValue(*this, kFieldRadius));
        const TVector position(spherical);
        SetFloatValue(*this, kFieldX, position.x, true);
        SetFloatValue(*this, kFieldY, position.y, true);
        SetFloatValue(*this, kFieldZ, position.z, true);
    }
    ApplyPosition();
    StartReceiving();
}

void RegisterLocationEditViewClasses()
{
    RegisterClassCreator(TLocationEditView::kClassID, MakeFromStream<TLocationEditView>);
    RegisterClassCreator(TSpacePositionView::kClassID, MakeFromStream<TSpacePositionView>);
}
