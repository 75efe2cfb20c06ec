/*
 * Draws the two readouts and turns a click on them into a new field of view or observer height.
 * HandleClick has PrepareMenu bring the menu up to date, tracks the menu above the pane and hands
 * a nonzero item ID to the matching Apply method. That method reads the old state first, makes the
 * change, then submits an action that carries the old state. No scene pointer is kept: the active
 * scene is looked up at each draw and click, and without one nothing is drawn or changed. The
 * field items have no table of values, since their menu texts are parsed back into angles.
 */
#include "toolwindows/w_TViewPopups.h"

#include "astronomy/TPlanetLocation.h"
#include "astronomy/UAngleFormatting.h"
#include "core/LString.h"
#include "core/UDebugging.h"
#include "layers/TSelection.h"
#include "layers/TToggleAction.h"
#include "renderer/TProjector.h"
#include "skyview/ElevationSteps.h"
#include "skyview/TScene.h"
#include "skyview/TSituation.h"
#include "skyview/TSituationActions.h"
#include "skyview/TViewActions.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UTextTraits.h"
#include "toolwindows/ElevationMenuItems.h"
#include "toolwindows/TToolsFloater.h"

#include <algorithm>
#include <numbers>

namespace {

constexpr SInt16 kReadoutTraits = 130;
constexpr SInt16 kUnitSignSize = 15;
constexpr SInt16 kDistancePrecision = 3;
// Angles read from the menu's texts and computed from the view's scale
// differ in their last bits; a field as wide as the view's is allowed.
constexpr double kFieldTolerance = 1e-9;

// Hands back two handles: the loaded bar, which owns everything in it, and its first submenu,
// which is the one shown. Only the bar may be destroyed, as that destroys the submenu too. If
// loading fails both are null, and the callers test for that.
HMENU LoadFirstSubmenu(const char* name, HMENU& outMenuBar)
{
    outMenuBar = LoadMenuA(GetModuleHandleA(nullptr), name);
    return outMenuBar != nullptr ? GetSubMenu(outMenuBar, 0) : nullptr;
}

void DestroyMenuBar(HMENU menuBar)
{
    if (menuBar != nullptr && !DestroyMenu(menuBar))
        SignalString_("!(worked)");
}

void ReplaceLastItemText(HMENU menu, const LString& text)
{
    // The copy gives Windows a writable, null-terminated buffer, which a counted string does not
    // promise.
    std::string chars(reinterpret_cast<const char*>(text.ConstTextPtr()), text.Length());
    MENUITEMINFOA info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STRING;
    info.dwTypeData = chars.data();
    // TRUE makes the number a position, not an item ID: in a menu of 9 items the text goes to
    // position 8.
    if (!SetMenuItemInfoA(menu, UINT(GetMenuItemCount(menu) - 1), TRUE, &info))
        SignalString_("!(success)");
}

double AngleOfText(const std::string& text)
{
    LStr255 angle(text.c_str());
    return ParseAngle(angle);
}

// The readout's text centred in the frame, on a line 4 pixels above its
// bottom.
void DrawReadout(LPane& pane, const LString& text, Boolean smallUnitSign)
{
    QDRect frame{};
    if (!pane.ComputeLocalFrame(frame))
        return;
    UTextTraits::ApplyTextTraits(kReadoutTraits);
    gGDI.SetForegroundColor(RGBColor{0, 0, 0});
    const SInt32 width = gGDI.MeasureText(text.AsStringPtr());
    // With a frame from 0 to 80 and a text 30 wide, the pen starts at 40 - 15 + 4 = 29, so the
    // text sits 4 pixels right of the exact middle.
    gGDI.MovePenTo((frame.right - frame.left) / 2 - width / 2 + 4 + frame.left, frame.bottom - 4);
    // An empty text must leave here, because the code below takes its last character off.
    if (!smallUnitSign || text.Length() == 0) {
        gGDI.DrawTextAtPen(text.AsStringPtr());
        return;
    }
    // The last character is the unit sign. It is drawn apart, in its own size and 3 pixels lower,
    // while the centring above used the width of the whole text in the normal size.
    LStr255 number(text.ConstTextPtr(), text.Length() - 1);
    gGDI.DrawTextAtPen(number.AsStringPtr());
    gGDI.SetTextSize(kUnitSignSize);
    gGDI.MovePenBy(0, 3);
    gGDI.DrawCharAtPen(text.ConstTextPtr()[text.Length() - 1]);
}

// Shows the menu above the pane and answers the chosen item's ID, 0 for
// none; a click that closed the menu does not reach the window below.
SInt16 TrackMenuAbove(LPane& pane, HMENU menu)
{
    QDRect frame{};
    pane.ComputePortFrame(frame);
    HWND window = pane.GetWin32Window();
    // TrackPopupMenu wants screen coordinates. With bottom alignment this corner, the pane's top
    // left, becomes the menu's bottom left.
    POINT corner{frame.left, frame.top};
    ClientToScreen(window, &corner);
    // TPM_RETURNCMD makes the call return the chosen ID rather than send the window a command
    // message.
    const int chosen = TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_BOTTOMALIGN | TPM_RETURNCMD, corner.x, corner.y,
                                      0, window, nullptr);
    if (chosen == 0) {
        MSG waiting;
        PeekMessageA(&waiting, window, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE);
    }
    return SInt16(chosen);
}

// Null when the scene, its situation or the location is lacking, so a caller that gets a location
// may use the active scene and its situation without testing them again.
TLocation* ActiveLocation()
{
    TScene* scene = TScene::sActiveScene;
    return scene != nullptr && scene->fSituation != nullptr ? scene->fSituation->fXLocation : nullptr;
}

void UpdateLocationDisplay()
{
    if (TToolsFloater* tools = TToolsFloater::sToolsFloater)
        tools->UpdateLocationDisplay();
}

} // namespace

std::string MenuItemText(HMENU menu, int position)
{
    char text[256] = {};
    // A length of 0 is also what a separator gives, so that case is told apart and not reported.
    if (GetMenuStringA(menu, UINT(position), text, sizeof text, MF_BYPOSITION) == 0 &&
        (GetMenuState(menu, UINT(position), MF_BYPOSITION) & MF_SEPARATOR) == 0)
        SignalString_("!(success)");
    return text;
}

// --- The field of view ------------------------------------------------------------------

TFieldOfViewPopup::TFieldOfViewPopup(LStream& stream)
    : LView(stream)
{
    fMenu = LoadFirstSubmenu("FieldOfViewMenu", fMenuBar);
}

TFieldOfViewPopup::~TFieldOfViewPopup()
{
    DestroyMenuBar(fMenuBar);
}

void TFieldOfViewPopup::DrawContent()
{
    TScene* scene = TScene::sActiveScene;
    if (scene == nullptr || scene->fProjector == nullptr)
        return;
    scene->GetFieldAngles(fHorizontalField, fVerticalField);
    LStr255 text;
    AngleUnitSymbol(fHorizontalField, text);
    DrawReadout(*this, text, true);
}

void TFieldOfViewPopup::PrepareMenu()
{
    TScene* scene = TScene::sActiveScene;
    if (scene == nullptr || scene->fProjector == nullptr || fMenu == nullptr)
        return;
    scene->GetFieldAngles(fHorizontalField, fVerticalField);
    // The limit is a full circle when zooming out is allowed. Otherwise it is the horizontal field
    // at the projector's standard scale, but at most half a circle: a computed 4 radians becomes
    // pi, so an item of 120° stays enabled and one of 200° is greyed.
    double widest = 2 * std::numbers::pi;
    if (!GetViewScalePreferences().fAllowZoomOut) {
        double vertical = 0;
        scene->ComputeFieldAngles(1 / scene->fProjector->GetStandardScale(), widest, vertical);
        widest = std::min(widest, std::numbers::pi);
    }
    const int count = GetMenuItemCount(fMenu);
    // The loop stops before the last item, whose text is no fixed choice but is rewritten below.
    for (int position = 0; position + 1 < count; ++position) {
        const double angle = AngleOfText(MenuItemText(fMenu, position));
        EnableMenuItem(fMenu, UINT(position),
                       MF_BYPOSITION | (angle > widest + kFieldTolerance ? MF_GRAYED : MF_ENABLED));
    }
    LStr255 current;
    AngleUnitSymbol(fHorizontalField, current);
    ReplaceLastItemText(fMenu, current);
}

void TFieldOfViewPopup::HandleClick(const SClickRecord&)
{
    if (TScene::sActiveScene == nullptr || fMenu == nullptr)
        return;
    PrepareMenu();
    if (const SInt16 chosen = TrackMenuAbove(*this, fMenu))
        ApplyFieldOfViewItem(chosen);
}

void TFieldOfViewPopup::ApplyFieldOfViewItem(SInt16 itemID)
{
    TScene* scene = TScene::sActiveScene;
    if (scene == nullptr || scene->fProjector == nullptr || scene->fSituation == nullptr) {
        SignalString_("!(TScene::sActiveScene != 0)");
        return;
    }
    // Item IDs must run from 1 in menu order, as they double as positions: in a menu of 9, ID 3
    // reads the text at position 2, and ID 9 is the present field.
    if (fMenu == nullptr || itemID == GetMenuItemCount(fMenu))
        return;
    // Scale, centre and locked object are taken before SetFieldOfView, because the action must
    // carry the view as it was. The lock is cloned so that the action does not depend on the
    // scene's own object.
    const double scale = scene->fProjector->fScale;
    TSphericalVector centre{};
    scene->fProjector->GetLocalCentreSpherical(centre);
    TSelection* lock = scene->fLockedObject != nullptr ? scene->fLockedObject->Clone() : nullptr;
    scene->SetFieldOfView(AngleOfText(MenuItemText(fMenu, itemID - 1)));
    scene->fSituation->SetChanged(true);
    auto* action = new TZoomAction(scene, scale, centre, kSkyActionStrings, kZoomUndoItem, true);
    action->fLockedObject = lock;
    scene->fSituation->SubmitAction(action);
}

// --- The elevation ------------------------------------------------------------------

TElevationPopup::TElevationPopup(LStream& stream)
    : LView(stream)
{
    fPlanetMenu = LoadFirstSubmenu("ElevationMenu", fPlanetMenuBar);
    fFixedMenu = LoadFirstSubmenu("FixedElevationMenu", fFixedMenuBar);
}

// The menus go with the pane, as the field of view's does.
TElevationPopup::~TElevationPopup()
{
    DestroyMenuBar(fPlanetMenuBar);
    DestroyMenuBar(fFixedMenuBar);
}

void TElevationPopup::DrawContent()
{
    const TLocation* location = ActiveLocation();
    if (location == nullptr)
        return;
    LStr255 text;
    FormatDistance(location->GetElevation(), kDistancePrecision, text);
    DrawReadout(*this, text, false);
}

HMENU TElevationPopup::PrepareMenu()
{
    TLocation* location = ActiveLocation();
    if (location == nullptr)
        return nullptr;
    // Both the kind and the cast must agree before the menu with the hover item is used; any other
    // location gets the fixed menu.
    auto* onBody = location->GetKind() == locationKind_Planet ? dynamic_cast<TPlanetLocation*>(location) : nullptr;
    HMENU menu = onBody != nullptr ? fPlanetMenu : fFixedMenu;
    if (menu == nullptr)
        return nullptr;
    if (onBody != nullptr) {
        const UINT state = (onBody->IsHovering() ? MF_CHECKED : MF_UNCHECKED);
        // Hovering is offered only from the least hovering height up: with a minimum of 100, an
        // observer at 50 finds the item greyed and one at 100 does not.
        const UINT grey = onBody->GetElevation() < onBody->GetMinHoverElevation() ? MF_GRAYED : MF_ENABLED;
        // Both calls return -1 when the item does not exist. The hover item must therefore stay
        // first in the planet menu.
        if (CheckMenuItem(menu, 0, MF_BYPOSITION | state) == DWORD(-1) ||
            EnableMenuItem(menu, 0, MF_BYPOSITION | grey) == -1)
            SignalString_("!(success)");
    }
    LStr255 current;
    FormatDistance(location->GetElevation(), kDistancePrecision, current);
    ReplaceLastItemText(menu, current);
    return menu;
}

void TElevationPopup::HandleClick(const SClickRecord&)
{
    if (HMENU menu = PrepareMenu())
        if (const SInt16 chosen = TrackMenuAbove(*this, menu))
            ApplyElevationItem(chosen);
}

void TElevationPopup::ApplyElevationItem(SInt16 itemID)
{
    TScene* scene = TScene::sActiveScene;
    TLocation* location = ActiveLocation();
    if (location == nullptr) {
        SignalString_("!(TScene::sActiveScene != 0)");
        return;
    }
    TSituation* situation = scene->fSituation;
    // Read before any landing or move below. An observer hovering at 500 who picks 10 where the
    // minimum is 100 first stops hovering, then goes to 10, and the action still starts from 500.
    const double startElevation = location->GetElevation();
    auto* planetLocation = location->GetKind() == locationKind_Planet ? dynamic_cast<TPlanetLocation*>(location)
                                                                       : nullptr;
    // Starts at the present height, so an item for which ElevationOfMenuItem fills nothing in
    // leaves the observer where it is.
    double elevation = startElevation;
    if (planetLocation != nullptr) {
        // The hover item is a toggle, not a height, so it returns before an elevation is worked
        // out or an elevation action is made.
        if (itemID == kHoverItem) {
            if (planetLocation->GetElevation() < planetLocation->GetMinHoverElevation())
                SignalString_("planetLocation->GetElevation() < planetLocation->GetMinHoverElevation()");
            planetLocation->SetHovering(!planetLocation->IsHovering());
            UpdateLocationDisplay();
            return;
        }
        ElevationOfMenuItem(itemID, true, planetLocation->BodyRadius(), elevation);
        // A hovering observer cannot come below the least hovering height:
        // it lands first, and the whole choice stays one action.
        if (planetLocation->IsHovering() && elevation < planetLocation->GetMinHoverElevation()) {
            planetLocation->SetHovering(false);
            UpdateLocationDisplay();
        }
        location->SetElevation(elevation);
        situation->SubmitAction(
            new TElevationAction(situation, startElevation, kSkyActionStrings, kElevationUndoItem, true));
        return;
    }
    // Away from a body there is no radius to reckon with, so 0 is passed, and the height is set
    // only if the item yields one.
    if (ElevationOfMenuItem(itemID, false, 0, elevation))
        location->SetElevation(elevation);
    situation->SubmitAction(new TElevationAction(situation, startElevation, kSkyActionStrings, kElevationUndoItem, true));
    UpdateLocationDisplay();
}
