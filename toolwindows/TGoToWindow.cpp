/*
 * Fills a dialog with the direction the active sky view looks at, and turns what is typed there
 * back into a direction to centre on. BuildDone writes the fields, reads them back at once and
 * keeps that reading as the mark of an untouched window. The OK button leads through
 * ReceiveMessage to Go, which asks TypedDirection for the target, has a place below the horizon
 * confirmed, moves the scene and closes the window. The pan box stands apart from this: it changes
 * the preference as soon as it is pressed.
 */
#include "toolwindows/TGoToWindow.h"

#include "astronomy/TLocalizer.h"
#include "astronomy/Vectors.h"
#include "core/LString.h"
#include "core/LUndoer.h"
#include "core/UDebugging.h"
#include "layers/TPreferences.h"
#include "layers/TSelection.h"
#include "layers/TSkyViewHost.h"
#include "renderer/TProjector.h"
#include "skyview/OptionsDialogCommon.h"
#include "skyview/SituationCommands.h"
#include "skyview/TScene.h"
#include "skyview/TSituation.h"
#include "skyview/WindowState.h"
#include "toolbox/TbKeys.h"
#include "toolkit/CNumberField.h"
#include "toolkit/LControlPane.h"
#include "toolkit/UModalDialogs.h"
#include "toolkit/UReanimator.h"
#include "toolwindows/BelowHorizonDialog.h"

#include <cmath>

namespace {

constexpr SInt32 kHoursField = FourCharCode("RHou");
constexpr SInt32 kMinutesField = FourCharCode("RMin");
constexpr SInt32 kDegreesField = FourCharCode("DDeg");
constexpr SInt32 kArcminutesField = FourCharCode("DMin");
constexpr SInt32 kPanCheckbox = FourCharCode("PanF");

// Tool tips: the items of list 4030, installed through 3030.
constexpr SInt16 kToolTipList = 3030;
constexpr SInt16 kGoTip = 1;
constexpr SInt16 kCancelTip = 2;
constexpr SInt16 kFieldTip = 3;
constexpr SInt16 kPanTip = 4;

// The undo text of a Go To (string list 11000).
constexpr SInt16 kGoToUndoItem = 53;
// The below-horizon question of Go To.
constexpr SInt16 kGoToMessageList = 10090;
constexpr SInt16 kBelowHorizonItem = 1;

// The numbers are compared exactly, which works because both sides come from ReadFields: the same
// text gives the same values. The sign is compared on its own, since -0 and 0 degrees have equal
// numbers.
Boolean SameFields(const SSkyPositionFields& a, const SSkyPositionFields& b)
{
    return a.hours == b.hours && a.minutes == b.minutes && a.degrees == b.degrees &&
           a.degreesNegative == b.degreesNegative && a.arcminutes == b.arcminutes;
}

// Looks at the first character that isn't a space in the Pascal string, whose length is in
// text[0]. "-0" and " -5" answer true; an empty or blank field answers false.
Boolean TextStartsWithMinus(const LPane& pane)
{
    Str255 text{};
    pane.GetDescriptor(text);
    for (UInt8 i = 1; i <= text[0]; ++i) {
        if (text[i] != ' ')
            return text[i] == '-';
    }
    return false;
}

TPreferences* PreferencesToChange()
{
    return gSituationCommandHost != nullptr ? &gSituationCommandHost->GetPreferencesToChange() : nullptr;
}

Boolean PanPreference()
{
    // With no host to ask, panning counts as on.
    return gSkyViewHost == nullptr || gSkyViewHost->GetPreferences().fPanToObjects;
}

} // namespace

TGoToWindow::TGoToWindow(LStream& stream) : LDialogWindow(stream)
{
    AddAddOn(new LUndoer);
}

void TGoToWindow::BuildDone()
{
    LDialogWindow::BuildDone();
    for (const auto& [paneID, tip] : {std::pair{kDialogOKButtonID, kGoTip}, std::pair{kDialogCancelButtonID, kCancelTip},
                                      std::pair{kHoursField, kFieldTip}, std::pair{kMinutesField, kFieldTip},
                                      std::pair{kDegreesField, kFieldTip}, std::pair{kArcminutesField, kFieldTip},
                                      std::pair{kPanCheckbox, kPanTip}}) {
        // A pane that isn't found is reported, and the remaining ones still get their tips.
        if (LPane* pane = FindPaneWithID(paneID))
            pane->InstallToolTip(0, 0, kToolTipList, tip);
        else
            SignalString_("aPane == NULL");
    }
    // Without a scene the default fields are shown and fFilledFromScene stays false, so Go then
    // converts whatever the fields hold.
    SSkyPositionFields fields;
    TScene* scene = TScene::sActiveScene;
    if (scene == nullptr || scene->fProjector == nullptr) {
        SignalString_("TScene::sActiveScene == NULL");
    } else {
        // The projector's centre is the direction looked at, in the frame
        // asked for, as its centring takes it: no sign change either way.
        TFixedVector ofDate{0, 0, 0};
        // The centre is taken in two frames: of date for the numbers shown, J2000 to go back to
        // without any conversion.
        scene->fProjector->GetCentre(kEquatorOfDateFrame, ofDate);
        scene->fProjector->GetCentre(kEquatorJ2000Frame, fFilledCentre);
        const TSphericalVector angles{TVector(ofDate)};
        fields = FieldsFromAngles(angles.longitude, angles.latitude);
        fFilledFromScene = true;
    }
    WriteFields(fields);
    // The fields are read back rather than the numbers kept, because a field may show fewer digits
    // than it was given. If 12.3456 minutes came back as 12.3, a comparison with the original
    // would see a change nobody typed.
    fFilledFields = ReadFields();
    if (auto* pan = dynamic_cast<LControlPane*>(FindPaneWithID(kPanCheckbox)))
        pan->SetValue(PanPreference() ? 1 : 0);
    if (auto* hours = dynamic_cast<CIntegerField*>(FindPaneWithID(kHoursField))) {
        // The hours start as the target with their text selected, so the first typed digit
        // replaces them.
        LCommander::ChangeTarget(hours);
        hours->SelectAll();
    }
    // The links are made last, after the pan box has its value, so filling the window sends
    // nothing through them.
    UReanimator::ConnectReceivers(this, this, kGoToWindowLayout);
}

void TGoToWindow::WriteFields(const SSkyPositionFields& fields)
{
    if (auto* hours = dynamic_cast<CIntegerField*>(FindPaneWithID(kHoursField)))
        hours->SetValue(fields.hours);
    else
        SignalString_("integerField == NULL");
    if (auto* minutes = dynamic_cast<CFloatField*>(FindPaneWithID(kMinutesField)))
        minutes->SetFieldNumber(fields.minutes);
    else
        SignalString_("floatField == NULL");
    if (auto* degrees = dynamic_cast<CIntegerField*>(FindPaneWithID(kDegreesField))) {
        degrees->SetValue(fields.degrees);
        // The integer shows no sign of its own at 0; the minutes carry it.
    } else {
        SignalString_("integerField == NULL");
    }
    if (auto* arcminutes = dynamic_cast<CFloatField*>(FindPaneWithID(kArcminutesField)))
        arcminutes->SetFieldNumber(fields.arcminutes);
    else
        SignalString_("floatField == NULL");
}

SSkyPositionFields TGoToWindow::ReadFields()
{
    SSkyPositionFields fields;
    if (LPane* hours = FindPaneWithID(kHoursField))
        fields.hours = hours->GetValue();
    if (auto* minutes = dynamic_cast<CFloatField*>(FindPaneWithID(kMinutesField)))
        fields.minutes = minutes->GetFieldNumber();
    if (LPane* degrees = FindPaneWithID(kDegreesField)) {
        fields.degrees = degrees->GetValue();
        // The sign has to come from the text: "-0" has the value 0, and without this flag -0
        // degrees 30 minutes would read the same as +0 degrees 30.
        fields.degreesNegative = TextStartsWithMinus(*degrees);
    }
    if (auto* arcminutes = dynamic_cast<CFloatField*>(FindPaneWithID(kArcminutesField)))
        fields.arcminutes = arcminutes->GetFieldNumber();
    return fields;
}

TFixedVector TGoToWindow::TypedDirection(TScene& scene)
{
    const SSkyPositionFields fields = ReadFields();
    // Untouched fields give back the stored centre, so the rounding of the shown numbers can't
    // shift the view.
    if (fFilledFromScene && SameFields(fields, fFilledFields))
        return fFilledCentre;
    const TSphericalVector angles(RightAscensionFromFields(fields), DeclinationFromFields(fields), 1.0);
    TFixedVector direction{TVector(angles)};
    // The typed angles are of date while the result is wanted in J2000; the localizer converts the
    // vector in place.
    if (scene.fSituation != nullptr && scene.fSituation->fLocalizer != nullptr)
        scene.fSituation->fLocalizer->EquatorialOfDateToJ2000(direction);
    return direction;
}

void TGoToWindow::RememberPlace()
{
    RememberDialogPlace(*this, wpos_FindWindow);
}

void TGoToWindow::Go()
{
    PlayDialogSound(snd_DialogOK);
    TScene* scene = TScene::sActiveScene;
    if (scene == nullptr || scene->fSituation == nullptr) {
        SignalString_("topScene == NULL");
        return;
    }
    TSpaceSelection position(TypedDirection(*scene));
    if (scene->fSituation->IsBelowHorizon(&position)) {
        const LString255 message(kGoToMessageList, kBelowHorizonItem);
        // Answering no leaves the window open with its fields as typed, since nothing has been
        // hidden or moved yet.
        if (!ConfirmMoveBelowHorizon(*scene, message.AsStringPtr()))
            return;
    }
    RememberPlace();
    HidePane();
    scene->InvalidateFrame();
    // The pan setting is read from the preference, not from the box, because a press of the box
    // has already stored it there.
    scene->CentreOnObject(&position, kGoToUndoItem, true, false, PanPreference(), false, true);
    // Closing comes last, and no member of the window is used after it.
    CloseNow();
}

void TGoToWindow::ReceiveMessage(SInt32 message, void* parameter)
{
    switch (message) {
    case kDialogOKButtonID:
        Go();
        break;
    case kDialogCancelButtonID:
        PlayDialogSound(snd_DialogCancel);
        // Cancel keeps the window's place too, and it doesn't take back a change made with the pan
        // box.
        RememberPlace();
        CloseNow();
        break;
    case kPanCheckbox:
        // The parameter points to the box's new value; 1 turns panning on, and any other value or
        // a null pointer turns it off.
        if (TPreferences* preferences = PreferencesToChange())
            preferences->fPanToObjects = parameter != nullptr && *static_cast<SInt32*>(parameter) == 1;
        break;
    default:
        LDialogWindow::ReceiveMessage(message, parameter);
        break;
    }
}

Boolean TGoToWindow::HandleKey(const EventRecord& event)
{
    const UInt8 character = UInt8(event.message & 0xFF);
    // The low byte of the message is the character, tested in both cases so that Shift or Caps
    // Lock makes no difference. The key counts as handled even when the box is missing.
    if ((event.modifiers & cmdKey) != 0 && (character == 'P' || character == 'p')) {
        auto* pan = dynamic_cast<LControlPane*>(FindPaneWithID(kPanCheckbox));
        if (pan == nullptr)
            SignalString_("keyButton == NULL");
        else
            pan->FlashPress(kKeyPressPart);
        return true;
    }
    return LDialogWindow::HandleKey(event);
}

TGoToWindow* OpenGoToWindow()
{
    LWindow* window = LWindow::BuildWindowFromResource(kGoToWindowLayout, DialogSuper());
    auto* goTo = dynamic_cast<TGoToWindow*>(window);
    if (goTo == nullptr) {
        SignalString_("the Go To window could not be built");
        // Reached when nothing was built, where deleting null does nothing, or when the layout
        // gave a window of another class, which must not be left behind.
        delete window;
        return nullptr;
    }
    // The window is placed while still hidden, so it doesn't appear in one spot and jump to
    // another.
    PlaceDialog(*goTo, wpos_FindWindow);
    goTo->ShowPane();
    return goTo;
}
