/*
 * Runs the floater around a list of solar-system bodies and turns its buttons into actions on the
 * selected one. BuildDone finds the list and connects the messages; from then on ReceiveMessage is
 * the centre, passing moves of the view to the list and handling editors and deletion here. The
 * list holds the selection, and UpdatePlanetButtons reads it back each time instead of keeping a
 * copy, so it has to run after a change of the selection, the active view or the open editors. A
 * new active view is given to the list before its rows are rebuilt.
 */
#include "toolwindows/TPlanetFloater.h"

#include "astronomy/TDynamicPlanet.h"
#include "astronomy/TStaticPlanet.h"
#include "core/LString.h"
#include "core/UDebugging.h"
#include "skyview/OptionsDialogCommon.h"
#include "skyview/SituationCommands.h"
#include "skyview/TScene.h"
#include "skyview/TSituation.h"
#include "skyview/WindowState.h"
#include "toolbox/TbEnvironment.h"
#include "toolkit/LApplication.h"
#include "toolkit/UModalDialogs.h"
#include "toolkit/UReanimator.h"
#include "toolwindows/QuestionDialog.h"
#include "toolwindows/TOrbitEditor.h"
#include "toolwindows/TPlanetListTable.h"

#include <algorithm>

namespace {

constexpr SInt32 kListPane = TPlanetListTable::kClassID;
// Each of these codes is both the id of the button's pane and the message ReceiveMessage acts on,
// so the two uses must change together.
constexpr SInt32 kGoThereButton = FourCharCode("GoTh");
constexpr SInt32 kCentreButton = FourCharCode("Cntr");
constexpr SInt32 kLockButton = FourCharCode("LkOn");
constexpr SInt32 kAddButton = FourCharCode("AddP");
constexpr SInt32 kEditButton = FourCharCode("EdiP");
constexpr SInt32 kDeleteButton = FourCharCode("DelP");

// The tool tips (read from the list 1000 above) and their items.
constexpr SInt16 kToolTipStrings = 3013;
constexpr struct {
    SInt32 pane;
    SInt16 item;
} kToolTips[] = {{kGoThereButton, 1}, {kCentreButton, 3}, {kLockButton, 5},
                 {kAddButton, 12},    {kEditButton, 14},  {kDeleteButton, 16}};

constexpr SInt16 kListTextTraits = 151;
// The Edit button's title: items of the coordinate labels' list.
constexpr SInt16 kButtonTitleStrings = 10022;
constexpr SInt16 kEditTitleItem = 9;
constexpr SInt16 kViewTitleItem = 10;

constexpr SInt16 kDeleteQuestionLayout = 3051;
// No body as small as 100 km (in AU) gets a body orbiting it.
constexpr double kSmallestParentRadius = 6.68458712405579e-07;
// The application's run state while it quits.
constexpr UInt8 kQuittingRunState = 2;
// Below the list, two pixels of its frame.
constexpr SInt16 kListFrameExtra = 2;

// A body is not deleted while an editor is open: the editor may show it,
// or a body orbiting it, and its OK would put the body back.
Boolean IsAnyOrbitEditorOpen()
{
    return !TOrbitEditor::GetEditorList().empty();
}

// No sky view to edit in, or the active one is an editor's own.
Boolean IsEditorViewAtHand()
{
    return TScene::sActiveScene == nullptr || TScene::sActiveScene->fIsOrbitEditorView;
}

// A missing button is accepted, so callers can pass on what FindPaneWithID returns. A button
// already in the wanted state is left alone, which lets UpdatePlanetButtons run often without
// needless redrawing; a state other than on counts as disabled.
void EnableButton(LPane* button, Boolean enable)
{
    if (button == nullptr || (button->GetEnabledState() == triState_On) == enable)
        return;
    if (enable)
        button->EnablePane();
    else
        button->DisablePane();
    button->InvalidateFrame();
}

} // namespace

TPlanetFloater::TPlanetFloater(LStream& stream)
    : TToolFloater(stream)
{
}

TPlanetFloater::~TPlanetFloater() = default;

WindowState* TPlanetFloater::GetWindowState() const
{
    return gSkyViewHost != nullptr ? gSkyViewHost->GetToolWindowState(EToolWindow::kPlanets)
                                   : nullptr;
}

void TPlanetFloater::BuildDone()
{
    TToolFloater::BuildDone();
    InstallToolTips();
    // The cast gives null for a missing pane as well as for one of another class. BuildDone then
    // carries on without a list, and UpdatePlanetButtons finds no selection and turns the buttons
    // off.
    fPlanetPathList = dynamic_cast<TPlanetListTable*>(FindPaneWithID(kListPane));
    if (fPlanetPathList == nullptr) {
        SignalString_("!(fPlanetPathList)");
    } else {
        fPlanetPathList->SetTableTextTraits(kListTextTraits);
        fPlanetPathList->AddReceiver(this);
        fPlanetPathList->AttachToSuper(GetSuperCommander());
        ShowActiveSituation();
    }
    UpdatePlanetButtons();
    UReanimator::ConnectReceivers(this, this, kLayoutID);
}

void TPlanetFloater::InstallToolTips()
{
    for (const auto& tip : kToolTips)
        if (LPane* button = FindPaneWithID(tip.pane))
            button->InstallToolTip(0, 0, kToolTipStrings, tip.item);
}

// Without an active view the list keeps the situation it had, and a display change still waiting
// there is not settled at this point.
void TPlanetFloater::ShowActiveSituation()
{
    if (fPlanetPathList != nullptr && TScene::sActiveScene != nullptr)
        fPlanetPathList->SetListSituation(TScene::sActiveScene->fSituation);
}

void TPlanetFloater::ShownHook()
{
    TToolFloater::ShownHook();
    UpdatePlanetList();
}

void TPlanetFloater::UpdatePlanetList()
{
    const WindowState* state = GetWindowState();
    // A window state, where there is one, decides through its valid field; only without one is the
    // floater itself asked whether it is on screen.
    if (fPlanetPathList != nullptr && (state == nullptr ? IsShownOnScreen() : state->valid != 0))
        fPlanetPathList->RefreshHorizonFlags();
}

void TPlanetFloater::SelectPlanetRow(TDynamicPlanet* planet)
{
    if (fPlanetPathList != nullptr)
        fPlanetPathList->SelectPlanetRow(planet);
}

void TPlanetFloater::ReceiveMessage(SInt32 message, void* parameter)
{
    // Handled ahead of the test for an active view, because the loss of the last view must get
    // through as well: the buttons then go off.
    if (message == msg_ActiveSceneChanged) {
        ShowActiveSituation();
        auto* application = dynamic_cast<LApplication*>(GetSuperCommander());
        // While the application quits, rows and buttons are left as they are, though the list has
        // already been given its situation. If the super commander is no LApplication, the rebuild
        // goes ahead.
        if (application == nullptr || application->GetRunState() != kQuittingRunState) {
            if (fPlanetPathList != nullptr)
                fPlanetPathList->RebuildPlanetList();
            // The rebuild restores the selection without sending msg_PlanetListSelection, so the
            // buttons need a call of their own.
            UpdatePlanetButtons();
        }
        return;
    }
    // Past this test the cases below may use the list unchecked, and DeleteSelectedPlanet relies
    // on that. Without a view, messages for the base class stop here too.
    if (TScene::sActiveScene == nullptr || fPlanetPathList == nullptr)
        return;
    switch (message) {
    case msg_PlanetListSelection:
        UpdatePlanetButtons();
        break;
    case kLockButton:
        fPlanetPathList->ToggleLockOnSelectedPlanet();
        // Locking on one body can take the lock icon away from another row, so more than the
        // selected row needs drawing.
        InvalidateFrame();
        break;
    case kGoThereButton:
        fPlanetPathList->GoThere();
        InvalidateFrame();
        break;
    case kCentreButton:
        fPlanetPathList->CentreOnSelectedPlanet();
        InvalidateFrame();
        break;
    case kAddButton:
        AddPlanet();
        break;
    case kEditButton:
        if (TDynamicPlanet* body = fPlanetPathList->GetSelectedPlanet())
            OpenOrbitEditor(body->GetID());
        break;
    case kDeleteButton:
        DeleteSelectedPlanet();
        break;
    default:
        TToolFloater::ReceiveMessage(message, parameter);
        break;
    }
}

void TPlanetFloater::UpdatePlanetButtons()
{
    TDynamicPlanet* body = fPlanetPathList != nullptr ? fPlanetPathList->GetSelectedPlanet() : nullptr;
    const TStaticPlanet* stored = body != nullptr ? body->fStaticPlanet : nullptr;
    const Boolean editorAtHand = IsEditorViewAtHand();
    for (SInt32 pane : {kGoThereButton, kCentreButton, kLockButton})
        EnableButton(FindPaneWithID(pane), body != nullptr);
    // The Sun can be visited, centred and locked on, but not edited.
    EnableButton(FindPaneWithID(kEditButton), body != nullptr && !editorAtHand && body->GetID() != kSunID);
    // A body without stored data gets no satellite. Of the others, a radius of 0.00002 AU, about
    // 3000 km, passes the test, and one of 50 km does not.
    EnableButton(FindPaneWithID(kAddButton),
                 body != nullptr && !editorAtHand && stored != nullptr && stored->fRadius > kSmallestParentRadius);
    EnableButton(FindPaneWithID(kDeleteButton),
                 stored != nullptr && stored->IsUserBody() && !IsAnyOrbitEditorOpen());
    if (LPane* edit = FindPaneWithID(kEditButton)) {
        // Only a stored body that is not the user's own gets the View title; with nothing selected
        // the button reads as Edit.
        const Boolean builtIn = stored != nullptr && !stored->IsUserBody();
        const LString255 title(kButtonTitleStrings, builtIn ? kViewTitleItem : kEditTitleItem);
        Str255 shown{};
        edit->GetDescriptor(shown);
        if (!(LString255(shown) == title)) {
            edit->SetDescriptor(title.AsStringPtr());
            edit->InvalidateFrame();
        }
    }
}

// A new body orbiting the selected one, in an orbit editor of its own.
void TPlanetFloater::AddPlanet()
{
    TDynamicPlanet* body = fPlanetPathList != nullptr ? fPlanetPathList->GetSelectedPlanet() : nullptr;
    if (body == nullptr) {
        SignalString_("No planet selected in planet window!");
        return;
    }
    ::OpenOrbitEditor(body->GetID(), true);
    // An editor that has just opened blocks deletion and may have changed the active view, so the
    // buttons are worked out again at once.
    UpdatePlanetButtons();
}

// The member would hide the global function of the same name, hence the :: in front of the call.
void TPlanetFloater::OpenOrbitEditor(SInt32 planetID)
{
    ::OpenOrbitEditor(planetID, false);
    UpdatePlanetButtons();
}

// Deleting only marks the stored body; the object itself stays. The rebuild leaves out marked
// bodies and does not go below them, so bodies orbiting this one vanish from the list with it. The
// list must exist, which ReceiveMessage has checked.
void TPlanetFloater::DeleteSelectedPlanet()
{
    TDynamicPlanet* body = fPlanetPathList->GetSelectedPlanet();
    TStaticPlanet* stored = body != nullptr ? body->fStaticPlanet : nullptr;
    if (stored == nullptr || !stored->IsUserBody())
        return;
    // The same rule as the button's, whatever state the button shows.
    if (IsAnyOrbitEditorOpen()) {
        TbBeep(1);
        UpdatePlanetButtons();
        return;
    }
    Str255 name{};
    stored->GetPlanetName(name);
    switch (AskQuestion(kDeleteQuestionLayout, [&name](LString& text) { PutNameForStar(text, name); })) {
    case kDialogOKButtonID:
        PlayDialogSound(snd_DialogOK);
        // The mark must be set before the rebuild, which reads it to leave out the row.
        stored->fMarkedForDeletion = true;
        stored->fChanged = true;
        fPlanetPathList->RebuildPlanetList();
        UpdatePlanetButtons();
        break;
    case kDialogCancelButtonID:
        PlayDialogSound(snd_DialogCancel);
        break;
    default:
        break;
    }
}

// The super commander may refuse. Otherwise the toggle in the tools window is switched off, which
// keeps it in step with the floater; the floater hides itself directly only where that toggle is
// not found.
void TPlanetFloater::RequestClose()
{
    LCommander* super = GetSuperCommander();
    if (super != nullptr && !super->MayRemoveSub(this))
        return;
    LWindow* tools = gSkyViewHost != nullptr ? gSkyViewHost->GetToolWindow(EToolWindow::kTools) : nullptr;
    if (LPane* toggle = tools != nullptr ? tools->FindPaneWithID(FourCharCode("Plan")) : nullptr)
        toggle->SetValue(0);
    else
        HidePane();
}

// The window grows or shrinks by whole rows of the list: never shorter than
// asked, and two pixels for the list's frame.
void TPlanetFloater::SetContentBounds(const QDRect& bounds)
{
    QDRect adjusted = bounds;
    if (fPlanetPathList != nullptr) {
        // A reported row height of 0 would end in a division by zero below, so the standard height
        // steps in.
        const SInt32 rowHeight = fPlanetPathList->RowHeightAt(1) > 0 ? fPlanetPathList->RowHeightAt(1)
                                                                     : TPlanetListTable::kRowHeight;
        SInt16 width = 0, listHeight = 0;
        fPlanetPathList->GetFrameDimensions(width, listHeight);
        const QDRect content = ContentRectOnScreen();
        // The height the list would have if it took up the whole change of the window: a list of
        // 132 pixels in a window going from 200 to 210 wants 142.
        const SInt32 wanted = listHeight + (bounds.bottom - bounds.top) - (content.bottom - content.top);
        // With rows of 13 pixels, 142 holds 10 whole rows, and 130 + 2 = 132 is too short; one
        // more row makes 145, so the bottom edge moves down by the missing 3. A wanted height of
        // 131 is met by 132 without the extra row.
        SInt32 whole = (wanted / rowHeight) * rowHeight + kListFrameExtra;
        if (whole < wanted)
            whole += rowHeight;
        adjusted.bottom = SInt16(adjusted.bottom + (whole - wanted));
    }
    TToolFloater::SetContentBounds(adjusted);
}
