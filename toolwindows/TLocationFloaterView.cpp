/*
 * Shows the place the active situation is viewed from and lets the keyboard change its latitude
 * and longitude. LoadFieldValues copies both angles from the location into the view, the two
 * fields change those copies through the references that Latitude() and Longitude() return, and
 * ApplyFieldValues writes them back. DutyStarted and DutyEnded bracket an edit: the first notes
 * where the place was, the second compares and submits one undoable action. fOnBody and fHovering,
 * set by LoadFieldValues, decide what the fields draw, while the view's own drawing asks the
 * location itself.
 */
#include "toolwindows/TLocationFloaterView.h"

#include "astronomy/TPlanetLocation.h"
#include "core/DrawingColours.h"
#include "core/LString.h"
#include "core/UPascalString.h"
#include "skyview/TSituation.h"
#include "skyview/TSituationActions.h"
#include "toolbox/TbResources.h"
#include "toolbox/TbText.h"
#include "toolkit/LDrawingStateSavers.h"
#include "toolkit/LTabChain.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/SkyPalette.h"
#include "toolkit/UDrawingUtils.h"
#include "toolwindows/AngleFieldRules.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr SInt16 kFieldLeft = 21;
constexpr SInt16 kFieldWidth = 29;
constexpr SInt16 kLatitudeTop = 16;
constexpr SInt16 kLongitudeTop = 27;

enum : SInt16 {
    kToolTipStrings = 3010,
    kLatitudeToolTip = 14,
    kLongitudeToolTip = 30,
};

// String list 10022: the labels beside the fields and the coordinates, and
// the longitude's texts.
enum : SInt16 {
    kLabelStrings = 10022,
    kLatitudeLabel = 1,
    kLongitudeLabel = 2,
    kFirstCoordinateLabel = 3,
    kHoveringText = 6,
    kWestLetter = 7,
    kEastLetter = 8,
};

constexpr SInt16 kUndoStrings = 11000;
constexpr SInt16 kLocationUndoItem = 27;

// Rows of the view's texts, as baselines, and where they start.
constexpr SInt16 kRowBaselines[3] = {13, 25, 36};
constexpr SInt16 kLabelLeft = 5;
constexpr SInt16 kCoordinateLeft = 16;
constexpr SInt16 kNameWidth = 44;
// A coordinate shows its first characters only: the view is narrow.
constexpr std::size_t kCoordinateCharacters = 6;
// The side's letter sits this far left of the field's right; the number
// ends a little further left still.
constexpr SInt16 kLetterFromRight = 8;
constexpr SInt16 kNumberFromRight = 10;
constexpr SInt16 kBaselineFromBottom = 2;
// Below this depth grey text would be dithered to nothing.
constexpr SInt16 kGreyTextDepth = 4;

const unsigned char kNorth[] = {1, 'N'};
const unsigned char kSouth[] = {1, 'S'};

void SetTextGrey()
{
    gGDI.SetForegroundColor(GetScreenDepth() <= kGreyTextDepth ? kBlack2 : kGrey4E20);
}

void DrawStringItem(SInt16 item, SInt16 h, SInt16 v)
{
    Str255 text{};
    TbGetIndexedString(text, kLabelStrings, item);
    gGDI.MovePenTo(h, v);
    gGDI.DrawTextAtPen(text);
}

void CopyToPascal(const char* text, Str255 out)
{
    // The length byte holds 255 at most, so longer text is cut; the closing zero is not copied.
    // "1.2345" becomes the byte 6 and its six characters.
    const std::size_t length = std::min<std::size_t>(std::strlen(text), 255);
    out[0] = UInt8(length);
    std::memcpy(out + 1, text, length);
}

} // namespace

// --- The view ---------------------------------------------------------------------------

TLocationFloaterView::TLocationFloaterView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo,
                                           LCommander* application, TSituation* situation)
    : TOffscreenFloaterView(paneInfo, viewInfo, application, false, 0, 0)
{
    // Tab moves between the two fields.
    auto* chain = new LTabChain(this);
    fLatitudeField = new TLatitudeField(FieldPaneInfo(kLatitudeID, kFieldLeft, kLatitudeTop, kFieldWidth),
                                        chain, this);
    fLatitudeField->CompleteBuild();
    fLatitudeField->InstallToolTip(0, 0, kToolTipStrings, kLatitudeToolTip);
    fLongitudeField = new TLongitudeField(
        FieldPaneInfo(kLongitudeID, kFieldLeft, kLongitudeTop, kFieldWidth), chain, this);
    fLongitudeField->CompleteBuild();
    fLongitudeField->InstallToolTip(0, 0, kToolTipStrings, kLongitudeToolTip);
    // Comes last because LoadFieldValues uses both fields without testing them for null.
    SetActiveSituation(situation);
}

TLocationFloaterView::~TLocationFloaterView() = default;

TPlanetLocation* TLocationFloaterView::BodyLocation() const
{
    // The kind is tested first because the cast below is unchecked. Asking the situation each
    // time, rather than keeping the pointer, means that a location put in place of another is
    // noticed at the next call.
    if (fActiveSituation == nullptr || fActiveSituation->fXLocation == nullptr ||
        fActiveSituation->fXLocation->GetKind() != locationKind_Planet)
        return nullptr;
    return static_cast<TPlanetLocation*>(fActiveSituation->fXLocation);
}

// Writes nothing until LoadFieldValues has found a body: before that the angles are still their
// initial zeros and would move the place to 0, 0. Both angles are written even if only one was
// edited, so the other must hold the location's own value.
void TLocationFloaterView::ApplyFieldValues()
{
    TPlanetLocation* location = BodyLocation();
    if (location == nullptr || !fOnBody)
        return;
    location->SetLatitude(fLatitude);
    location->SetLongitude(fLongitude, true);
    fActiveSituation->SetChanged(true);
}

// The longitude is kept also while hovering, when its field is disabled:
// the latitude's edits write it back and must not move the place sideways.
void TLocationFloaterView::LoadFieldValues()
{
    if (fActiveSituation == nullptr)
        return;
    TPlanetLocation* location = BodyLocation();
    fOnBody = location != nullptr;
    // Off a body the angles and fHovering keep their old values; fOnBody keeps them from being
    // drawn or written back.
    if (location == nullptr) {
        fLatitudeField->DisablePane();
        fLongitudeField->HidePane();
        return;
    }
    TSphericalVector surface{};
    location->GetSurfaceCoordinates(surface);
    fLatitude = surface.latitude;
    fLongitude = surface.longitude;
    fHovering = location->IsHovering();
    if (fHovering)
        fLongitudeField->DisablePane();
    else
        fLongitudeField->EnablePane();
    fLatitudeField->EnablePane();
    fLongitudeField->ShowPane();
}

void TLocationFloaterView::DutyStarted()
{
    TOffscreenFloaterView::DutyStarted();
    TPlanetLocation* location = BodyLocation();
    if (location == nullptr)
        return;
    TSphericalVector surface{};
    location->GetSurfaceCoordinates(surface);
    fStartLatitude = surface.latitude;
    fStartLongitude = surface.longitude;
    // Handed to the action with the two angles. DutyEnded does not compare it, so a changed zone
    // alone submits nothing.
    fStartZoneSeconds = location->GetZoneSeconds();
}

// The place moved key by key; the action holds where it was before.
void TLocationFloaterView::DutyEnded()
{
    TOffscreenFloaterView::DutyEnded();
    TPlanetLocation* location = BodyLocation();
    if (location == nullptr)
        return;
    TSphericalVector surface{};
    location->GetSurfaceCoordinates(surface);
    // The comparison is exact: latitude 0.5 moved to 0.6 and back to the identical 0.5 leaves no
    // action. While hovering, a change of the longitude alone does not count as a move.
    const Boolean moved = surface.latitude != fStartLatitude ||
                          (!location->IsHovering() && surface.longitude != fStartLongitude);
    if (!moved)
        return;
    fActiveSituation->SubmitAction(new TLongitudeAction(fActiveSituation, fStartLatitude, fStartLongitude,
                                                        fStartZoneSeconds, kUndoStrings, kLocationUndoItem,
                                                        true));
}

void TLocationFloaterView::DrawSituationContent()
{
    if (BodyLocation() != nullptr)
        DrawBodyContent();
    else
        DrawSpaceContent();
    gGDI.SetForegroundColor(kBlack2);
}

void TLocationFloaterView::DrawBodyContent()
{
    SetTextGrey();
    LString255 name;
    fActiveSituation->fXLocation->GetLocationName(name);
    Str255 shown{};
    // Length plus one takes the length byte along, at most 256 bytes, which is what a Str255
    // holds. Only this copy is shortened to 44 pixels; the location's name stays whole.
    std::memcpy(shown, name.AsStringPtr(), std::size_t(name.Length()) + 1);
    TruncateToWidth(kNameWidth, shown);
    gGDI.MovePenTo(kLabelLeft, kRowBaselines[0]);
    gGDI.DrawTextAtPen(shown);
    DrawStringItem(kLatitudeLabel, kLabelLeft, kRowBaselines[1]);
    DrawStringItem(kLongitudeLabel, kLabelLeft, kRowBaselines[2]);
}

void TLocationFloaterView::DrawSpaceContent()
{
    TVector position{0, 0, 0};
    fActiveSituation->fXLocation->GetEclipticPosition(position, 0);
    SetTextGrey();
    const double coordinates[3] = {position.x, position.y, position.z};
    for (int row = 0; row < 3; ++row) {
        char digits[64];
        // Five decimals give a finite number at least seven characters, so the cut at six falls
        // inside the text. It truncates and does not round, and a minus sign takes one of the six
        // places: 1.23456 shows as 1.2345, -0.98765 as -0.987.
        std::snprintf(digits, sizeof digits, "%.5f", coordinates[row]);
        digits[kCoordinateCharacters] = '\0';
        Str255 text{};
        CopyToPascal(digits, text);
        gGDI.MovePenTo(kCoordinateLeft, kRowBaselines[row]);
        gGDI.DrawTextAtPen(text);
    }
    for (int row = 0; row < 3; ++row)
        DrawStringItem(SInt16(kFirstCoordinateLabel + row), kLabelLeft, kRowBaselines[row]);
}

// --- The fields -------------------------------------------------------------------------

TAngleField::TAngleField(const SPaneInfo& info, LCommander* super, TLocationFloaterView* view)
    : TFloaterKeyField(info, super), fOwnerLocationView(view)
{
}

void TAngleField::DrawAngle(double angle, ConstStringPtr positiveLetter, ConstStringPtr negativeLetter)
{
    QDRect frame{};
    ComputeLocalFrame(frame);
    const SInt16 baseline = SInt16(frame.bottom - kBaselineFromBottom);
    // The letter starts 8 pixels left of the right edge and the number ends 10 left of it: with
    // the edge at 50, that is 42 and 40.
    gGDI.MovePenTo(frame.right - kLetterFromRight, baseline);
    // The sign of the exact angle picks the letter, whatever whole degrees are shown; exactly zero
    // gets none.
    if (angle < 0)
        gGDI.DrawTextAtPen(negativeLetter);
    else if (angle > 0)
        gGDI.DrawTextAtPen(positiveLetter);
    Str255 number{};
    TbNumberToText(ShownWholeDegrees(angle), number);
    DrawJustifiedString(frame.right - kNumberFromRight, baseline, number, 1);
}

Boolean TLatitudeField::IncrementValue()
{
    fOwnerLocationView->Latitude() = StepLatitude(fOwnerLocationView->Latitude(), true);
    return true;
}

Boolean TLatitudeField::DecrementValue()
{
    fOwnerLocationView->Latitude() = StepLatitude(fOwnerLocationView->Latitude(), false);
    return true;
}

Boolean TLatitudeField::TypeCharacter(char character, Boolean startNew)
{
    double& latitude = fOwnerLocationView->Latitude();
    // A digit is handed on as its value, '7' as 7, with startNew and the latitude's limit; the
    // resulting angle replaces the old one in the view.
    if (character >= '0' && character <= '9') {
        latitude = TypeAngleDigit(latitude, character - '0', startNew, kLatitudeLimit);
        return true;
    }
    // Any other character goes to the compass rule, whose answer becomes the result. The positive
    // side's letter comes first, as in DrawAngle.
    return FlipByCompassLetter(latitude, character, 'N', 'S');
}

void TLatitudeField::DrawContent()
{
    // Off a body LoadFieldValues disables this field but does not hide it, so the field has to
    // leave itself blank.
    if (!fOwnerLocationView->IsOnBody())
        return;
    LSavedColors saved;
    PrepareFieldDrawing();
    DrawAngle(fOwnerLocationView->Latitude(), kNorth, kSouth);
}

Boolean TLongitudeField::IncrementValue()
{
    fOwnerLocationView->Longitude() = StepLongitude(fOwnerLocationView->Longitude(), true);
    return true;
}

Boolean TLongitudeField::DecrementValue()
{
    fOwnerLocationView->Longitude() = StepLongitude(fOwnerLocationView->Longitude(), false);
    return true;
}

Boolean TLongitudeField::TypeCharacter(char character, Boolean startNew)
{
    double& longitude = fOwnerLocationView->Longitude();
    if (character >= '0' && character <= '9') {
        longitude = TypeAngleDigit(longitude, character - '0', startNew, kLongitudeLimit);
        return true;
    }
    return FlipByCompassLetter(longitude, character, 'E', 'W');
}

void TLongitudeField::DrawContent()
{
    if (!fOwnerLocationView->IsOnBody())
        return;
    LSavedColors saved;
    PrepareFieldDrawing();
    // Hovering puts one text in place of number and letter, though the view still holds the
    // longitude. No pen move precedes it: the text starts where the pen stands after
    // PrepareFieldDrawing.
    if (fOwnerLocationView->IsHovering()) {
        Str255 hovering{};
        TbGetIndexedString(hovering, kLabelStrings, kHoveringText);
        gGDI.DrawTextAtPen(hovering);
        return;
    }
    Str255 west{}, east{};
    TbGetIndexedString(west, kLabelStrings, kWestLetter);
    TbGetIndexedString(east, kLabelStrings, kEastLetter);
    DrawAngle(fOwnerLocationView->Longitude(), east, west);
}
