/*
 * Turns one click on the sky into a command, either chosen from a pop-up menu or taken as the
 * click's default. The constructor does the whole job in order: it finds what lies under the
 * click, builds the items from that, then tracks the menu or picks the default. Both ways end in
 * SendCommand, whose message comes back to this same control as a receiver and is carried out
 * there, after plug-ins have had first refusal. The objects found and the click's modifiers stay
 * fixed throughout, so a command acts on what was clicked, not on what is under the mouse later.
 */
#include "skyview/TSceneContextMenu.h"

#include "astronomy/TDynamicPlanet.h"
#include "astronomy/TLocalizer.h"
#include "astronomy/TPlanetLocation.h"
#include "core/LString.h"
#include "layers/TLayerHandler.h"
#include "layers/TPlanetSelection.h"
#include "layers/TSelection.h"
#include "layers/TToggleAction.h"
#include "renderer/TProjector.h"
#include "skyview/MoveToBody.h"
#include "skyview/SceneTools.h"
#include "skyview/TPickHost.h"
#include "skyview/TScene.h"
#include "skyview/TSituation.h"
#include "skyview/TSituationActions.h"
#include "skyview/TViewActions.h"
#include "skyview/w_ContextMenuPopup.h"
#include "toolbox/TbKeys.h"
#include "toolkit/LMenu.h"

namespace {

// Items of the menu's string list.
enum : SInt16 {
    // These are positions in the string list, so the numbers must follow the list; 4 and 13 are
    // not used here.
    kSelectItem = 1,
    kCentreItem = 2,
    kSelectConstellationItem = 3,
    kZoomItem = 5,
    kInfoItem = 6,
    kOrbitItem = 7,
    kLocalPathItem = 8,
    kCelestialPathItem = 9,
    // Not a menu item: the text that LabelledText puts after an object's label.
    kLabelEndItem = 10,
    kDeselectItem = 11,
    kViewFromBodyItem = 12,
    kConstellationInfoItem = 14,
};

// Undo texts of string list 11000 (the zoom's is the sky view's).
enum : SInt16 {
    kSelectionUndoItem = 4,
    kCentreUndoItem = 8,
    kDeselectUndoItem = 26,
};

// Sounds.
constexpr SInt16 kPathToggledSound = 9025;
constexpr SInt16 kSelectedSilentObjectSound = 9026;
constexpr SInt16 kOrbitToggledSound = 9033;

// The control sits this far up and left of the click.
constexpr SInt16 kControlOffset = 10;
// In Menu Manager notation the hyphen makes a dividing line and the parenthesis disables it.
const char kSeparatorText[] = "-(";

// When set, this stands in for both the mouse check and the tracking in ShowMenu. It returns the
// chosen command, or 0 for no choice.
SInt32 (*sChooserForTesting)(LMenu& menu) = nullptr;

void PlaySound(SInt16 soundID)
{
    if (gPickHost != nullptr)
        gPickHost->PlaySound(soundID);
}

// The object's own sound when the program has it, else the general one.
void PlaySelectionSound(const TSelection& selection)
{
    if (gPickHost == nullptr)
        return;
    const SInt16 soundID = selection.GetSoundID();
    PlaySound(gPickHost->HasSound(soundID) ? soundID : kSelectedSilentObjectSound);
}

// The copy is a new object that the caller must hand on or delete; null stays null.
TSelection* CloneOrNone(const TSelection* selection)
{
    return selection != nullptr ? selection->Clone() : nullptr;
}

LString255 ListText(SInt16 item)
{
    return LString255(kContextMenuStrings, item);
}

// The item's text, then the object's label and the closing text.
LString255 LabelledText(SInt16 item, ConstStringPtr label)
{
    // The label is a Pascal string: its first byte is the length and the text starts after it. For
    // a label holding 4 and then "Mars", the call appends 4 characters from label + 1.
    LString255 text = ListText(item);
    text.AppendText(label + 1, label[0]);
    const LString255 end = ListText(kLabelEndItem);
    text.AppendText(end.ConstTextPtr(), end.Length());
    return text;
}

} // namespace

void TSceneContextMenu::SetChooserForTesting(SInt32 (*chooser)(LMenu& menu))
{
    sChooserForTesting = chooser;
}

SPaneInfo TSceneContextMenu::PaneInfoForClick(QDPoint localPoint)
{
    // A click at h 200, v 150 puts the control at 190, 140.
    return SPaneInfo{kContextMenuMessage, 0, 0, true, true, {}, SInt16(localPoint.h - kControlOffset),
                     SInt16(localPoint.v - kControlOffset), 0, nullptr};
}

TSceneContextMenu::TSceneContextMenu(const SPaneInfo& paneInfo, SInt32 valueMessage,
                                     const SClickRecord& click, TScene* scene, Boolean showMenu)
    : LControlPane(paneInfo, valueMessage, 0, 0, 0), fMenu(std::make_unique<LMenu>(MENU_EmptyMenu)),
      fScene(scene), fEvent(click.macEvent), fClickPoint(click.localPoint)
{
    // This must come before the menu is shown or the default is taken, since both send their
    // command from within this constructor. The command comes back only if valueMessage is
    // kContextMenuMessage; ReceiveMessage drops other messages.
    AddReceiver(this);
    // The methods called below use the scene, its situation and its projector without checking
    // them again, so without all three the control stays empty and sends nothing.
    if (fScene == nullptr || fScene->fSituation == nullptr || fScene->fProjector == nullptr)
        return;
    const SInt16 tool = GetEffectiveTool(fEvent.modifiers);
    FindObjects(tool);
    BuildMenu(tool, showMenu);
    SetMaximum(fItemCount);
    if (showMenu)
        ShowMenu();
    else
        MakeDefaultChoice(tool);
}

TSceneContextMenu::~TSceneContextMenu() = default;

// Fills fConstellation and fPicked, which own what they hold. Either may end up null, and the
// later methods test for that.
void TSceneContextMenu::FindObjects(SInt16 tool)
{
    TSituation* situation = fScene->fSituation;
    if (situation->fConstellationLayer != nullptr) {
        SInt32 distance = kNoHitDistance;
        fConstellation.reset(situation->fConstellationLayer->FindObjectAt(fScene, fClickPoint, distance));
    }
    // The constellation tool ignores single objects: fPicked stays null, so GetTarget falls back
    // to the constellation.
    if (tool == kConstellationTool)
        return;
    SInt16 pixels = 0;
    fPicked.reset(fScene->PickObjectAt(fClickPoint, pixels));
    TFixedVector direction{0, 0, 0};
    // Where no object was hit, the bare direction under the click stands in, so that empty sky can
    // still be centred on. A click off the sky leaves fPicked null.
    if (fPicked == nullptr && fScene->fProjector->IsOnSky(fClickPoint.h, fClickPoint.v)
        && fScene->fProjector->UnprojectPoint(frame_EquatorJ2000, fClickPoint, &direction))
        fPicked = std::make_unique<TSpaceSelection>(direction);
    // Separates objects that can be selected from a pick that can only be centred on or zoomed to.
    fClickable = fPicked != nullptr && fPicked->IsLayerObject();
}

void TSceneContextMenu::AddItem(const LString& text, SInt32 command)
{
    // The count before the call is the insertion place, and after it the new item's own number,
    // counted from 1. With three items present the new one becomes item 4, and AddBodyItems relies
    // on fItemCount being 4 when it sets the check mark.
    fMenu->AddItemAt(text, command, fItemCount);
    ++fItemCount;
}

void TSceneContextMenu::AddSeparator()
{
    AddItem(LString255(kSeparatorText), 0);
}

void TSceneContextMenu::BuildMenu(SInt16 tool, Boolean showMenu)
{
    TSituation* situation = fScene->fSituation;
    Str255 label{};
    if (fClickable) {
        const Boolean wasSelected = situation->IsSelected(*fPicked);
        fPicked->GetLabel(label, situation);
        // Selecting and deselecting share one command; only the text differs. ChangeSelection
        // looks at the selection again and toggles the object.
        AddItem(LabelledText(wasSelected ? kDeselectItem : kSelectItem, label), kSelectObjectCommand);
        fDefaultDeselect = wasSelected;
    } else if (situation->HasSelection()) {
        // With several objects selected there is no single label to show, so the plain text stays.
        LString255 text = ListText(kDeselectItem);
        if (TSelection* single = situation->GetSingleSelection()) {
            single->GetLabel(label, situation);
            text = LabelledText(kDeselectItem, label);
        }
        AddItem(text, kDeselectAllCommand);
        fDefaultDeselect = true;
    }
    // A constellation that is already selected gets no item, as this command would toggle it off
    // under a text that says select.
    if (fConstellation != nullptr && !situation->IsSelected(*fConstellation)) {
        fConstellation->GetName(label, situation);
        AddItem(LabelledText(kSelectConstellationItem, label), kSelectConstellationCommand);
    }
    // Avoids a separator at the very top of the menu when nothing can be selected or deselected.
    if (fItemCount > 0)
        AddSeparator();
    if (fPicked != nullptr) {
        AddItem(ListText(kCentreItem), kCentreObjectCommand);
        // Left out once the view's scale has reached the object's own zoom value.
        if (fScene->fProjector->fScale < fPicked->GetZoomFieldOfView(fScene))
            AddItem(ListText(kZoomItem), kZoomObjectCommand);
    }
    // With the constellation tool fPicked is null, so the constellation's wording is used; a
    // clickable object gets the general one.
    if (fClickable || (tool == kConstellationTool && fConstellation != nullptr))
        AddItem(ListText(fPicked != nullptr ? kInfoItem : kConstellationInfoItem), kObjectInfoCommand);
    if (fPicked != nullptr && fPicked->GetClassID() == kPlanetSelectionClassID)
        AddBodyItems();
    if (gPickPlugins != nullptr && showMenu) {
        // The plug-ins are told about the menu's own object: the default
        // deselect above may concern another object that is selected.
        TSelection* target = GetTarget();
        const Boolean targetSelected = target != nullptr && situation->IsSelected(*target);
        gPickPlugins->AddContextMenuItems(target, situation, targetSelected, fMenu.get());
    }
    // Plug-ins add to the menu directly, past AddItem, so the count is read back from the menu.
    // The constructor then makes it the control's maximum.
    fItemCount = fMenu->NumberOfItems();
}

void TSceneContextMenu::AddBodyItems()
{
    // The cast is valid only because BuildMenu has checked the class ID first.
    TDynamicPlanet* body =
        static_cast<TPlanetSelection*>(fPicked.get())->GetDynamicPlanet(fScene->fSituation);
    if (body == nullptr)
        return;
    if (!body->IsObserverPlanet())
        AddItem(ListText(kViewFromBodyItem), kViewFromBodyCommand);
    AddSeparator();
    // The Sun gets no orbit item, but both path items.
    if (body->GetPlanetID() != kSunID) {
        AddItem(ListText(kOrbitItem), kShowOrbitCommand);
        fMenu->SetItemChecked(fItemCount, body->IsOrbitVisible());
    }
    AddItem(ListText(kLocalPathItem), kLocalPathCommand);
    fMenu->SetItemChecked(fItemCount, body->fLocalPath != nullptr);
    AddItem(ListText(kCelestialPathItem), kCelestialPathCommand);
    fMenu->SetItemChecked(fItemCount, body->fCelestialPath != nullptr);
}

// The object under the click wins over the constellation around it. The result still belongs to
// this control, and is null when neither was found.
TSelection* TSceneContextMenu::GetTarget() const
{
    return fPicked != nullptr ? fPicked.get() : fConstellation.get();
}

// Only while the mouse is still where it was pressed: a menu that opened
// elsewhere would answer a choice the user did not aim at.
void TSceneContextMenu::ShowMenu()
{
    SInt32 command = 0;
    if (sChooserForTesting != nullptr) {
        command = sChooserForTesting(*fMenu);
    } else {
        QDPoint mouse{0, 0};
        fScene->GetMouseInLocal(mouse);
        if (!fScene->PointsNearEnough(mouse, fClickPoint))
            return;
        command = TrackContextPopup(*fMenu, fScene->GetWin32Window(), LPane::GetScreenMousePoint());
    }
    // Zero means nothing was chosen; separators carry 0 as well, so they can never send a command.
    if (command != 0)
        SendCommand(command);
}

void TSceneContextMenu::MakeDefaultChoice(SInt16 tool)
{
    TSituation* situation = fScene->fSituation;
    if (tool == kConstellationTool) {
        // With no constellation under the click the command is sent all the same: ChangeSelection
        // then finds nothing to choose and clears the selection.
        if (fConstellation == nullptr || !situation->IsSelected(*fConstellation))
            SendCommand(kSelectConstellationCommand);
        return;
    }
    // An object that is the only one selected stays selected, with or without Shift. With three
    // selected, a Shift-click on one of them goes on to the toggle and leaves two.
    if (fClickable && situation->IsSelected(*fPicked)) {
        // Deselecting one of several needs Shift, so that a click on a
        // selected object keeps a multiple selection.
        const Boolean several = situation->HasSelection() && situation->GetSingleSelection() == nullptr;
        if (!several || !(fEvent.modifiers & shiftKey))
            return;
    }
    // Empty sky with nothing selected: stopping here keeps an undo step that changes nothing off
    // the list.
    if (!situation->HasSelection() && !fClickable)
        return;
    SendCommand(fClickable ? kSelectObjectCommand : kDeselectAllCommand);
}

void TSceneContextMenu::SendCommand(SInt32 command)
{
    // Receivers get the address of a local variable, so they must read the command during the call
    // and not keep the pointer.
    NotifyReceivers(GetValueMessage(), &command);
}

void TSceneContextMenu::ReceiveMessage(SInt32 message, void* parameter)
{
    if (message != kContextMenuMessage || parameter == nullptr)
        return;
    CarryOut(*static_cast<SInt32*>(parameter));
}

void TSceneContextMenu::CarryOut(SInt32 command)
{
    TSelection* target = GetTarget();
    TSituation* situation = fScene->fSituation;
    if (gPickPlugins != nullptr) {
        const Boolean targetSelected = target != nullptr && situation->IsSelected(*target);
        // A plug-in that returns true has dealt with the command, and the built-in handling is
        // skipped, even for the built-in commands. This also applies to default choices made
        // without a menu.
        if (gPickPlugins->OfferContextCommand(target, situation, targetSelected,
                                              fMenu->ItemIndexForCommand(command), command))
            return;
    }
    switch (command) {
    case kSelectObjectCommand:
    case kDeselectAllCommand:
    case kSelectConstellationCommand:
        ChangeSelection(command);
        break;
    case kCentreObjectCommand:
        // The modifiers are those of the click that opened the menu, not of the moment the item
        // was chosen. Option makes centring select the object too.
        CentreOn(target, kCentreUndoItem, false, (fEvent.modifiers & optionKey) != 0);
        break;
    case kZoomObjectCommand:
        CentreOn(fPicked.get(), kZoomUndoItem, true, false);
        break;
    case kObjectInfoCommand:
        if (target != nullptr)
            fScene->ShowSelectionInfo(target);
        break;
    case kShowOrbitCommand:
    case kLocalPathCommand:
    case kCelestialPathCommand:
        ToggleBodyDisplay(command);
        break;
    case kViewFromBodyCommand:
        ViewFromBody();
        break;
    default:
        break;
    }
}

void TSceneContextMenu::ChangeSelection(SInt32 command)
{
    TSituation* situation = fScene->fSituation;
    // A copy is used because the situation may keep what it is given, while fPicked and
    // fConstellation go on owning theirs. Null here means deselect everything.
    TSelection* chosen = command == kSelectObjectCommand ? CloneOrNone(fPicked.get())
                         : command == kSelectConstellationCommand ? CloneOrNone(fConstellation.get())
                                                                  : nullptr;
    // The centre, the lock and the selected list must be recorded before the selection changes, as
    // the undo action restores the view from them.
    TSphericalVector centre{};
    fScene->fProjector->GetLocalCentreSpherical(centre);
    TSelection* locked = CloneOrNone(fScene->fLockedObject);
    TSelectionList* before = situation->CopySelectedList();
    SInt16 undoItem = kSelectionUndoItem;
    if (chosen != nullptr && situation->IsSelected(*chosen)) {
        situation->Deselect(*chosen);
        delete chosen;
        undoItem = kDeselectUndoItem;
    } else {
        // With two objects selected, a Shift-click on a third makes three, and a plain click
        // leaves only the third. Null must not reach AddToSelection, so it takes the other branch
        // and clears the list.
        if (chosen != nullptr && (fEvent.modifiers & shiftKey))
            situation->AddToSelection(chosen);
        else
            situation->SelectOnly(chosen);
        if (chosen == nullptr) {
            undoItem = kDeselectUndoItem;
        } else {
            PlaySelectionSound(*chosen);
            // The situation keeps layer objects only; anything else stays
            // ours to free.
            if (!chosen->IsLayerObject())
                delete chosen;
        }
    }
    auto* action = new TSelectAction(fScene, centre, before, kSkyActionStrings, undoItem, true);
    action->fLockedObject = locked;
    situation->SubmitAction(action);
}

void TSceneContextMenu::CentreOn(TSelection* target, SInt16 undoItem, Boolean zoom, Boolean select)
{
    if (target != nullptr)
        fScene->CentreOnObject(target, undoItem, true, zoom, zoom, select, true);
}

// Switches one display of the clicked body on or off. Unlike ChangeSelection it submits no undo
// action; choosing the item again switches the display back.
void TSceneContextMenu::ToggleBodyDisplay(SInt32 command)
{
    // The static cast below checks nothing itself, so the class ID must be tested first.
    if (fPicked == nullptr || fPicked->GetClassID() != kPlanetSelectionClassID)
        return;
    TSituation* situation = fScene->fSituation;
    TDynamicPlanet* body = static_cast<TPlanetSelection*>(fPicked.get())->GetDynamicPlanet(situation);
    if (body == nullptr)
        return;
    if (command == kShowOrbitCommand) {
        PlaySound(kOrbitToggledSound);
        body->fOrbitShown = !body->fOrbitShown;
    } else {
        PlaySound(kPathToggledSound);
        if (command == kLocalPathCommand)
            body->ToggleLocalPath();
        else
            body->ToggleCelestialPath();
    }
    // Sent after the change, so that whoever responds sees the new state.
    situation->NotifyDisplayChanged();
    if (gPickHost != nullptr)
        gPickHost->SelectPlanetRow(body);
}

void TSceneContextMenu::ViewFromBody()
{
    if (fPicked == nullptr || fPicked->GetClassID() != kPlanetSelectionClassID)
        return;
    TSituation* situation = fScene->fSituation;
    if (TDynamicPlanet* body = static_cast<TPlanetSelection*>(fPicked.get())->GetDynamicPlanet(situation))
        MoveObserverToBody(*situation, *body);
}
