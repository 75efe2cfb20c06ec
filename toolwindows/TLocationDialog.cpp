/*
 * Edits the place a situation is viewed from, always on copies so that cancelling changes nothing.
 * The dialog keeps up to one copy for each kind of location; fXLocation points to the one being
 * edited and fSubView is its panel. SetLocation makes the first copy, the popup switches between
 * kinds, and Answer handles the four buttons. An accepted copy passes to the situation and is
 * forgotten here, while the rest are deleted with the dialog. OpenLocationDialog edits a live
 * situation, and RunLocationDialog edits the home location modally with no situation at all.
 */
#include "toolwindows/TLocationDialog.h"

#include "astronomy/HomeLocation.h"
#include "astronomy/TDynamicPlanet.h"
#include "astronomy/TPlanetLocation.h"
#include "astronomy/TSpaceShipLocation.h"
#include "astronomy/TStationaryLocation.h"
#include "astronomy/Vectors.h"
#include "core/LUndoer.h"
#include "core/UClassRegistry.h"
#include "core/UDebugging.h"
#include "layers/TSkyViewHost.h"
#include "skyview/OptionsDialogCommon.h"
#include "skyview/SituationCommands.h"
#include "skyview/TSituation.h"
#include "skyview/TSituationActions.h"
#include "skyview/WindowState.h"
#include "toolkit/LApplication.h"
#include "toolkit/LModalDialogHandler.h"
#include "toolkit/TFrameAddOns.h"
#include "toolkit/UModalDialogs.h"
#include "toolkit/UReanimator.h"
#include "toolwindows/TLocationDialogHost.h"
#include "toolwindows/TLocationEditViews.h"
#include "toolwindows/TLocationFields.h"
#include "toolwindows/TLocationMapPane.h"
#include "toolwindows/TLocationPanels.h"
#include "toolwindows/TLocationTable.h"
#include "toolwindows/TPlanetPopup.h"
#include "toolwindows/TToolsFloater.h"

#include <memory>

namespace {

constexpr SInt32 kMakeHomeButton = FourCharCode("SaDF");
constexpr SInt32 kGoHomeButton = FourCharCode("GetS");
constexpr SInt32 kKindPopup = FourCharCode("PlPo");
constexpr SInt32 kKindPopupMessage = FourCharCode("PopU");
constexpr SInt32 kHoverBox = FourCharCode("Hove");
constexpr SInt32 kEditPane = FourCharCode("LoEd");

constexpr SInt16 kToolTipList = 3012;
// The buttons' receivers, the same list in either layout.
constexpr SInt16 kReceiverList = 2000;

// The undo text of a change of location (string list 11000).
constexpr SInt16 kUndoList = 11000;
constexpr SInt16 kLocationUndoItem = 3;
constexpr SInt16 snd_LocationApplied = 9000;

// A body switched to starts this high above its ground.
constexpr double kNewPlanetElevation = 3.0;

// Answers false when the top commander is not an LApplication, so the Cancel button then stays
// visible.
Boolean IsApplicationStarting()
{
    auto* application = dynamic_cast<LApplication*>(gTopCommander);
    return application != nullptr && application->GetRunState() == programState_StartingUp;
}

// Gives null without a host or when the window is not a TToolsFloater, so callers must test the
// result.
TToolsFloater* ToolsFloater()
{
    return gSkyViewHost != nullptr ? dynamic_cast<TToolsFloater*>(gSkyViewHost->GetToolWindow(EToolWindow::kTools))
                                   : nullptr;
}

} // namespace

TLocationDialog::TLocationDialog(LStream& stream) : LDialogWindow(stream)
{
    AddAddOn(new LUndoer);
    AddAddOn(new TBlankFrameAddOn(true));
}

TLocationDialog::~TLocationDialog()
{
    // The panel goes first, since it edits one of the copies deleted below.
    SetSubView(nullptr);
    // Every copy not handed to the situation goes with the dialog, once.
    delete fPlanetCopy;
    delete fFixedCopy;
    delete fSpaceShipCopy;
}

void TLocationDialog::BuildDone()
{
    LDialogWindow::BuildDone();
    for (const auto& [paneID, tip] : {std::pair{kDialogOKButtonID, SInt16(1)}, std::pair{kDialogCancelButtonID, SInt16(2)},
                                      std::pair{kMakeHomeButton, SInt16(3)}, std::pair{kGoHomeButton, SInt16(38)},
                                      std::pair{kKindPopup, SInt16(32)}}) {
        if (LPane* pane = FindPaneWithID(paneID))
            pane->InstallToolTip(0, 0, kToolTipList, tip);
    }
    // Before the program runs there is nothing to go back to.
    if (LPane* cancel = FindPaneWithID(kDialogCancelButtonID); cancel == nullptr)
        SignalString_("aPane == NULL");
    else if (IsApplicationStarting())
        cancel->HidePane();
    fLocationPopup = dynamic_cast<TPlanetPopup*>(FindPaneWithID(kKindPopup));
    if (fLocationPopup != nullptr)
        fLocationPopup->AddReceiver(this);
    UReanimator::ConnectReceivers(this, this, kReceiverList);
}

// Must be called before the dialog is used. The given location is only cloned, so the caller keeps
// its own; the clone goes into the member for its kind, which makes the dialog its owner.
void TLocationDialog::SetLocation(TSituation* situation, TLocation* location)
{
    fSituation = situation;
    TLocation* copy = location->CloneLocation(nullptr);
    switch (copy->GetKind()) {
    case locationKind_Planet:
        fPlanetCopy = static_cast<TPlanetLocation*>(copy);
        break;
    case locationKind_SpaceShip:
        fSpaceShipCopy = static_cast<TSpaceShipLocation*>(copy);
        break;
    default:
        if (copy->GetKind() != locationKind_Stationary)
            SignalString_("Unknow location type!");
        // An unknown kind fails this cast and is replaced by a stationary location at the same
        // observer position. The clone is then deleted, and copy is pointed at the replacement so
        // that SetSubView gets a valid object.
        fFixedCopy = dynamic_cast<TStationaryLocation*>(copy);
        if (fFixedCopy == nullptr) {
            // Edited as a point fixed in space where it stands.
            fFixedCopy = new TStationaryLocation(situation);
            TVector position;
            copy->GetObserverPosition(position, 0.0);
            fFixedCopy->SetPosition(position);
            delete copy;
            copy = fFixedCopy;
        }
        break;
    }
    SetSubView(copy);
    if (fLocationPopup != nullptr) {
        if (situation == nullptr)
            SignalString_("inSituation == NULL");
        // Filling the popup may change its value, which must not be taken for the user's choice.
        // Receiving is therefore stopped meanwhile, and the value after filling is kept for
        // ReceiveMessage to compare with.
        StopReceiving();
        fLocationPopup->FillPopup(situation, copy);
        fLastPopupValue = fLocationPopup->GetValue();
        StartReceiving();
    }
}

void TLocationDialog::UpdateHomeButton()
{
    LPane* button = FindPaneWithID(kMakeHomeButton);
    if (button == nullptr)
        return;
    // Only a place on the Earth can be made home, so both the kind being edited and the copy's
    // planet are checked.
    const Boolean onEarth = fXLocation != nullptr && fXLocation->GetKind() == locationKind_Planet &&
                            fPlanetCopy != nullptr && fPlanetCopy->GetPlanetID() == kEarthID;
    if (button->IsEnabledAndShown() == onEarth)
        return;
    if (onEarth)
        button->EnablePane();
    else
        button->DisablePane();
}

// Makes a copy the current one and builds its panel; null removes the panel and leaves no current
// location. It never deletes a copy, so one set aside keeps its edits until its kind is chosen
// again.
void TLocationDialog::SetSubView(TLocation* copy)
{
    // The panel of the same copy is kept. Null always goes on, so that the old panel is removed.
    if (copy != nullptr && copy == fXLocation)
        return;
    if (fSubView != nullptr) {
        // The old panel has to be gone before the new one is made, because the new one is then
        // looked up by the same pane ID.
        fSubView->InvalidateFrame();
        delete fSubView;
        fSubView = nullptr;
    }
    fXLocation = copy;
    if (copy == nullptr)
        return;
    copy->CreateEditPanel(this);
    fSubView = dynamic_cast<LView*>(FindPaneWithID(kLocationPanelID));
    if (fSubView == nullptr)
        SignalString_("fSubView == NULL");
    else
        fSubView->InvalidateFrame();
    UpdateHomeButton();
}

// Forgets a copy without deleting it, as the situation takes it over. If the member kept its
// pointer, the destructor would delete a location still in use.
void TLocationDialog::Release(TLocation* copy)
{
    if (copy == fPlanetCopy)
        fPlanetCopy = nullptr;
    else if (copy == fFixedCopy)
        fFixedCopy = nullptr;
    else if (copy == fSpaceShipCopy)
        fSpaceShipCopy = nullptr;
}

void TLocationDialog::ApplyToSituation(TLocation* location)
{
    // The old location is cloned before SetViewingLocation replaces it, and the clone goes into
    // the undo action. It is null if the situation had none.
    TLocation* old = fSituation->fXLocation != nullptr ? fSituation->fXLocation->CloneLocation(nullptr) : nullptr;
    // The check box is read only for a planet location and while the panel still exists, which is
    // why this comes before SetSubView.
    if (LPane* hover = FindPaneWithID(kHoverBox); hover != nullptr && location->GetKind() == locationKind_Planet) {
        auto* planetLocation = static_cast<TPlanetLocation*>(location);
        const Boolean hovering = hover->GetValue() == 1;
        if (planetLocation->IsHovering() != hovering)
            planetLocation->SetHovering(hovering);
    }
    // The panel edits the copy: it goes before the copy is handed over.
    SetSubView(nullptr);
    // Released before the situation gets it, so that the copy never has two owners.
    Release(location);
    fSituation->SetViewingLocation(location);
    if (TToolsFloater* tools = ToolsFloater()) {
        tools->UpdateLocationDisplay();
        tools->UpdateElevationButtons();
    }
    // Already done: adopting it changes nothing, undoing it brings old back.
    fSituation->SubmitAction(new TLocationAction(fSituation, old, kUndoList, kLocationUndoItem, true));
    PlayDialogSound(snd_LocationApplied);
}

void TLocationDialog::Answer(SInt32 message)
{
    // The home location becomes the current one and the rest of the method then applies it like an
    // OK, so fXLocation must be read after this call.
    if (message == kGoHomeButton)
        TakeHomeLocation();
    TLocation* location = fXLocation;
    // The fields are written into the copy; the name is the list's or the
    // map's, not the fields'.
    if (LPane* edit = FindPaneWithID(kEditPane); edit != nullptr && location != nullptr) {
        // The name is saved around the update, because the fields' handler may overwrite it.
        LString255 name;
        location->GetLocationName(name);
        if (auto* receiver = dynamic_cast<LReceiver*>(edit))
            receiver->ReceiveMessage(msg_LocationFieldsChanged, nullptr);
        location->SetLocationName(name);
    }
    if (message == kDialogCancelButtonID) {
        // The copies stay the dialog's; its end deletes them, once.
        PlayDialogSound(snd_DialogCancel);
        Finish();
        return;
    }
    // If the home location cannot be saved, the dialog stays open with the edits intact. After a
    // successful save the location is also applied below, provided there is a situation.
    if (message == kMakeHomeButton && location != nullptr && location->GetKind() == locationKind_Planet) {
        const Boolean saved = gLocationDialogHost != nullptr &&
                              gLocationDialogHost->SaveHomeLocation(*static_cast<TPlanetLocation*>(location));
        if (!saved)
            return;
    }
    // In the home dialog fSituation is null, so nothing is applied there and the dialog just
    // finishes.
    if (fSituation != nullptr && location != nullptr)
        ApplyToSituation(location);
    Finish();
}

// The flag is set first: ReceiveMessage refuses further answers by it, and the loop in
// RunLocationDialog ends on it. The place is remembered while the window still exists.
void TLocationDialog::Finish()
{
    fFinished = true;
    RememberDialogPlace(*this, wpos_LocationDialog);
    if (fRunModally) {
        // The runner ends the run and deletes the dialog.
        HidePane();
        return;
    }
    CloseNow();
}

void TLocationDialog::TakeHomeLocation()
{
    if (fSituation == nullptr) {
        SignalString_("fSituation == NULL");
        return;
    }
    // The smart pointer frees the copy on the early return. If there is no home on a planet the
    // current location stays, and Answer goes on to apply that one.
    std::unique_ptr<TLocation> home(CopyHomeLocation(fSituation));
    if (home == nullptr || home->GetKind() != locationKind_Planet)
        return;
    // The panel may be editing the planet copy that is about to be deleted, so it must go first.
    SetSubView(nullptr);
    delete fPlanetCopy;
    fPlanetCopy = static_cast<TPlanetLocation*>(home.release());
    // Set directly and not through SetSubView, so no new panel is built for a dialog that is about
    // to finish.
    fXLocation = fPlanetCopy;
}

// Another kind of location brings up that kind's copy, made on first use. The same kind matters
// only for planets, where the copy is moved to the chosen body and its panel refreshed.
void TLocationDialog::LocationPopupChanged()
{
    if (fLocationPopup == nullptr || fSituation == nullptr) {
        SignalString_(fLocationPopup == nullptr ? "fLocationPopup == NULL" : "fSituation == NULL");
        return;
    }
    fLastPopupValue = fLocationPopup->GetValue();
    const UInt8 kind = fLocationPopup->GetSelectedKind();
    if (fXLocation == nullptr || kind != fXLocation->GetKind()) {
        // The current observer position is carried over, so a new spaceship or fixed point starts
        // where the user already stands. Copies made earlier keep their own position.
        TVector here{0, 0, 0};
        if (fXLocation != nullptr)
            fXLocation->GetObserverPosition(here, 0.0);
        switch (kind) {
        case locationKind_Planet:
            // A first planet copy is made for the chosen body, or for the Earth if none is
            // selected. An existing copy is moved to the chosen body and its elevation reset, as
            // the old height belonged to other ground.
            if (TDynamicPlanet* planet = fLocationPopup->GetSelectedPlanet(); fPlanetCopy == nullptr) {
                fPlanetCopy = new TPlanetLocation(fSituation, planet != nullptr ? planet->GetPlanetID() : kEarthID);
            } else if (planet != nullptr) {
                fPlanetCopy->SetPlanet(planet);
                fPlanetCopy->SetElevation(kNewPlanetElevation);
            }
            SetSubView(fPlanetCopy);
            break;
        case locationKind_SpaceShip:
            if (fSpaceShipCopy == nullptr) {
                fSpaceShipCopy = new TSpaceShipLocation(fSituation);
                fSpaceShipCopy->SetPosition(here);
            }
            SetSubView(fSpaceShipCopy);
            break;
        default:
            if (fFixedCopy == nullptr) {
                fFixedCopy = new TStationaryLocation(fSituation);
                fFixedCopy->SetPosition(here);
            }
            SetSubView(fFixedCopy);
            break;
        }
        return;
    }
    if (kind != locationKind_Planet)
        return;
    if (fXLocation->GetKind() != locationKind_Planet || fSubView == nullptr) {
        SignalString_(fSubView == nullptr ? "fSubView == NULL" : "!fXLocation->IsPlanetLocation()");
        return;
    }
    // Within the planet kind only the body changes, and the elevation is not reset as it is when
    // coming from another kind.
    if (TDynamicPlanet* planet = fLocationPopup->GetSelectedPlanet())
        static_cast<TPlanetLocation*>(fXLocation)->SetPlanet(planet);
    if (auto* panel = dynamic_cast<TPlanetPanel*>(fSubView))
        panel->RefreshPanel();
    // The kind is the same but the body may not be, and the home button depends on the body too.
    UpdateHomeButton();
}

void TLocationDialog::ReceiveMessage(SInt32 message, void* parameter)
{
    switch (message) {
    case kDialogOKButtonID:
    case kDialogCancelButtonID:
    case kGoHomeButton:
    case kMakeHomeButton:
        // A modal dialog lives on, hidden, until its runner ends, so a second button message could
        // still arrive and must not be answered twice.
        if (!fFinished)
            Answer(message);
        break;
    case kKindPopupMessage:
        if (fLocationPopup == nullptr)
            SignalString_("fLocationPopup == NULL");
        else if (fLocationPopup->GetValue() != fLastPopupValue)
            LocationPopupChanged();
        break;
    default:
        LDialogWindow::ReceiveMessage(message, parameter);
        break;
    }
}

TLocationDialog* OpenLocationDialog(TSituation* situation)
{
    if (situation == nullptr || situation->fXLocation == nullptr)
        return nullptr;
    LWindow* window = LWindow::BuildWindowFromResource(kLocationDialogLayout, DialogSuper());
    auto* dialog = dynamic_cast<TLocationDialog*>(window);
    if (dialog == nullptr) {
        SignalString_("the location dialog could not be built");
        // The window may have been built as some other class, so it is deleted here; deleting null
        // does nothing.
        delete window;
        return nullptr;
    }
    dialog->SetLocation(situation, situation->fXLocation);
    PlaceDialog(*dialog, wpos_LocationDialog);
    dialog->ShowPane();
    return dialog;
}

void RunLocationDialog()
{
    if (gHomeLocation == nullptr)
        return;
    // Declared outside the try block because it must outlive the whole run; its end also ends the
    // dialog.
    std::unique_ptr<LModalDialogHandler> handler;
    try {
        handler = std::make_unique<LModalDialogHandler>(kHomeLocationDialogLayout, DialogSuper());
    } catch (ExceptionCode) {
        SignalString_("the home location dialog could not be built");
        return;
    }
    auto* dialog = dynamic_cast<TLocationDialog*>(handler->GetDialog());
    if (dialog == nullptr) {
        SignalString_("the home location dialog could not be built");
        return;
    }
    // Must be set before any button can be answered, as Finish would otherwise close a dialog that
    // the handler still owns.
    dialog->SetRunModally(true);
    // With no situation, Answer can save the home location but has nothing to apply it to.
    dialog->SetLocation(nullptr, gHomeLocation);
    PlaceDialog(*dialog, wpos_LocationDialog);
    dialog->ShowPane();
    dialog->EnablePane();
    // The buttons the runner hears end the run; a home location that could
    // be saved ends it too.
    SInt32 answer = 0;
    // Two things end the loop: a nonzero answer from the handler, or the dialog's own finished
    // flag.
    while (answer == 0 && !dialog->IsFinished())
        answer = handler->RunModalStep();
}

// Besides the dialog and its popup, the parts inside the panels are registered too. All of them
// must be known before either layout is built.
void RegisterLocationDialogClasses()
{
    RegisterClassCreator(TLocationDialog::kClassID,
                         [](LStream* stream) -> void* { return static_cast<LPane*>(new TLocationDialog(*stream)); });
    RegisterClassCreator(TPlanetPopup::kClassID,
                         [](LStream* stream) -> void* { return static_cast<LPane*>(new TPlanetPopup(*stream)); });
    RegisterLocationPanelClasses();
    RegisterLocationEditViewClasses();
    RegisterLocationFieldClasses();
    RegisterLocationTableClasses();
    RegisterLocationMapClasses();
}
