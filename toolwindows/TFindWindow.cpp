/*
 * Runs the Find dialog: it takes the name and kind from its panes, hands them to the single
 * TFinder and shows a spinner while that searches. OpenFor shows the window, and ReceiveMessage
 * takes the messages of the buttons and checkboxes. The OK button leads through PressFind to
 * TFinder::StartSearch, which finishes its pass before it returns. During that pass the finder
 * calls back into BeginSpinning, AnimateSpinner and EndSpinning, and on a hit it hides the window.
 * BuildDone looks up the panes that these methods use, so it has to run first.
 */
#include "toolwindows/TFindWindow.h"

#include "core/LString.h"
#include "core/LUndoer.h"
#include "core/UDebugging.h"
#include "layers/TLayerHandler.h"
#include "layers/TLayerHandlerList.h"
#include "layers/TPreferences.h"
#include "layers/TSkyViewHost.h"
#include "skyview/OptionsDialogCommon.h"
#include "skyview/SituationCommands.h"
#include "skyview/WindowState.h"
#include "toolbox/TbKeys.h"
#include "toolbox/TbMenus.h"
#include "toolbox/TbTime.h"
#include "toolbox/TbWindows.h"
#include "toolbox/w_TbCursors.h"
#include "toolkit/LControlPane.h"
#include "toolkit/LIconDisplayPane.h"
#include "toolkit/UModalDialogs.h"
#include "toolkit/UReanimator.h"
#include "toolkit/w_LEditField.h"
#include "toolkit/w_LNativePopupMenu.h"
#include "toolwindows/TFindPlugins.h"
#include "toolwindows/TFinder.h"

namespace {

constexpr SInt32 kNameField = FourCharCode("Edit");
constexpr SInt32 kKindPopup = FourCharCode("Kind");
constexpr SInt32 kPanCheckbox = FourCharCode("PanF");
constexpr SInt32 kZoomCheckbox = FourCharCode("Zoom");
constexpr SInt32 kSpinnerPane = FourCharCode("Spin");

// Tool tips: the items of list 4017, installed through 3017.
constexpr SInt16 kToolTipList = 3017;
// Pairs a pane with the number of its text in the tool tip list.
struct SPaneTip {
    SInt32 paneID;
    SInt16 item;
};
constexpr SPaneTip kPaneTips[] = {
    {kDialogOKButtonID, 1}, {kDialogCancelButtonID, 2}, {kPanCheckbox, 3}, {kZoomCheckbox, 4},
    {kNameField, 5},        {kKindPopup, 6},
};

constexpr SInt16 kFirstSpinnerIcon = 4501;
constexpr SInt16 kLastSpinnerIcon = 4508;
// The least wait between two spinner frames, in ticks of about a sixtieth of a second.
constexpr UInt32 kSpinnerTicks = 5;
constexpr SInt16 kWaitCursor = 4;

// Each handler appends its kind in list order and remembers its item.
void CompleteKindMenu()
{
    Handle menu = TbGetMenuResource(kFindKindMenu);
    TLayerHandlerList* handlers = GetApplicationHandlerList();
    if (menu == nullptr || handlers == nullptr)
        return;
    for (ArrayIndexT index = 1; index <= ArrayIndexT(handlers->GetCount()); ++index)
        if (TLayerHandler* handler = handlers->HandlerAt(index))
            handler->AppendToFindMenu(menu);
}

// A checkbox message carries a pointer to the box's new value; a nil pointer counts as off.
Boolean IsOn(void* parameter)
{
    return parameter != nullptr && *static_cast<SInt32*>(parameter) == 1;
}

} // namespace

TFindWindow::TFindWindow(LStream& stream) : LDialogWindow(stream)
{
    CompleteKindMenu();
    AddAddOn(new LUndoer);
}

// The finder holds a bare pointer to this window, so it must drop it here or its next search would
// call into a deleted object.
TFindWindow::~TFindWindow()
{
    TFinder::GetFinder().WindowGone(this);
}

// A pane missing from the layout is reported but does not stop the build. Its pointer then stays
// nil, which is why the other methods test these pointers before use.
void TFindWindow::BuildDone()
{
    LDialogWindow::BuildDone();
    fNextSpinTick = 0;
    fSpinIcon = kFirstSpinnerIcon;
    fSpinnerPane = dynamic_cast<LIconDisplayPane*>(FindPaneWithID(kSpinnerPane));
    if (fSpinnerPane == nullptr)
        SignalString_("fSpinnerPane == NULL");
    else
        fSpinnerPane->HidePane();
    fPanCheckbox = dynamic_cast<LControlPane*>(FindPaneWithID(kPanCheckbox));
    if (fPanCheckbox == nullptr)
        SignalString_("fPanCheckbox == NULL");
    fZoomCheckbox = dynamic_cast<LControlPane*>(FindPaneWithID(kZoomCheckbox));
    if (fZoomCheckbox == nullptr)
        SignalString_("fZoomCheckbox == NULL");
    for (const SPaneTip& tip : kPaneTips) {
        if (LPane* pane = FindPaneWithID(tip.paneID))
            pane->InstallToolTip(0, 0, kToolTipList, tip.item);
        else
            SignalString_("aPane == NULL");
    }
    UReanimator::ConnectReceivers(this, this, kFindWindowLayout);
}

// The window is placed before it is shown, so it does not jump on screen. Without a name field it
// still opens, only with no field made the target.
void TFindWindow::OpenFor(Boolean pan, Boolean zoom)
{
    if (fPanCheckbox != nullptr)
        fPanCheckbox->SetValue(pan ? 1 : 0);
    if (fZoomCheckbox != nullptr)
        fZoomCheckbox->SetValue(zoom ? 1 : 0);
    PlaceDialog(*this, wpos_FindWindow);
    ShowPane();
    BringToFront();
    auto* name = dynamic_cast<LEditField*>(FindPaneWithID(kNameField));
    if (name == nullptr) {
        SignalString_("nameField == NULL");
        return;
    }
    LCommander::ChangeTarget(name);
    name->SelectAll();
}

void TFindWindow::HideFindWindow()
{
    HidePane();
    RememberDialogPlace(*this, wpos_FindWindow);
}

void TFindWindow::RequestClose()
{
    HideFindWindow();
}

// Copies the panes into the finder, overwriting the text and kind of the search that ran before. A
// caller that may still need those has to save them first.
void TFindWindow::ReadFindFields()
{
    TFinder& finder = TFinder::GetFinder();
    if (LPane* name = FindPaneWithID(kNameField)) {
        Str255 text{};
        name->GetDescriptor(text);
        finder.SetSearchText(text);
    } else {
        SignalString_("nameField == NULL");
    }
    if (LPane* kind = FindPaneWithID(kKindPopup))
        finder.SetChosenKind(SInt16(kind->GetValue()));
    else
        SignalString_("kindPopup == NULL");
}

// Starts a new search from the fields. The window is not hidden here when there is a name: the
// finder hides it on a hit, so after a failed search it stays open for another try.
void TFindWindow::PressFind()
{
    PlayDialogSound(snd_DialogOK);
    TFinder& finder = TFinder::GetFinder();
    // Saved before ReadFindFields overwrites them, so that an empty name can put them back.
    const std::string runningText = finder.GetSearchText();
    const SInt16 runningKind = finder.GetChosenKind();
    ReadFindFields();
    // The test comes after trimming, so a name of blanks alone counts as empty too.
    if (finder.GetSearchText().empty()) {
        // Nothing to look for: Find Again goes on with the search that runs.
        const LString255 text(runningText.data(), SInt32(runningText.size()));
        finder.SetSearchText(text.AsStringPtr());
        finder.SetChosenKind(runningKind);
        HideFindWindow();
        return;
    }
    // The plug-ins hear of the new search before it starts, because StartSearch may already ask
    // them for a name.
    if (TFindPlugins* plugins = finder.GetPlugins())
        plugins->BroadcastNewSearch();
    finder.StartSearch(finder.GetSceneToSearch());
}

void TFindWindow::ReceiveMessage(SInt32 message, void* parameter)
{
    // Without a host there are no preferences to change, and a click on a checkbox is then ignored
    // here. Otherwise the change counts from the next pass, as the finder reads the preferences
    // anew each time.
    TPreferences* preferences =
        gSituationCommandHost != nullptr ? &gSituationCommandHost->GetPreferencesToChange() : nullptr;
    switch (message) {
    case kDialogOKButtonID:
        PressFind();
        break;
    case kDialogCancelButtonID:
        PlayDialogSound(snd_DialogCancel);
        HideFindWindow();
        break;
    case kZoomCheckbox:
        if (preferences != nullptr)
            preferences->fFindZoom = IsOn(parameter);
        break;
    case kPanCheckbox:
        if (preferences != nullptr)
            preferences->fPanToObjects = IsOn(parameter);
        break;
    default:
        LDialogWindow::ReceiveMessage(message, parameter);
        break;
    }
}

Boolean TFindWindow::HandleKey(const EventRecord& event)
{
    if ((event.modifiers & cmdKey) != 0) {
        // The low byte of the message is the character code. Both cases are accepted, as Shift or
        // Caps Lock may change the letter; other command keys go on to the dialog.
        const UInt8 character = UInt8(event.message & 0xFF);
        LControlPane* box = nullptr;
        if (character == 'P' || character == 'p')
            box = fPanCheckbox;
        else if (character == 'M' || character == 'm')
            box = fZoomCheckbox;
        if (box != nullptr) {
            box->FlashPress(kKeyPressPart);
            return true;
        }
    }
    return LDialogWindow::HandleKey(event);
}

void TFindWindow::BeginSpinning()
{
    TbSetCursor(TbGetCursor(kWaitCursor));
    if (fSpinnerPane != nullptr)
        fSpinnerPane->ShowPane();
}

void TFindWindow::EndSpinning()
{
    if (fSpinnerPane != nullptr) {
        fSpinnerPane->HidePane();
        fSpinnerPane->InvalidateFrame();
    }
    TbSetArrowCursor();
}

// Called for each layer of a pass and whenever a layer asks, so the clock sets the pace. After a
// frame at tick 100 the next tick is 105; a call at 105 still returns, and one at 106 advances.
void TFindWindow::AnimateSpinner()
{
    const UInt32 now = TbTickCount();
    if (now <= fNextSpinTick)
        return;
    // The icons run in a ring: 4507 is followed by 4508, and 4508 by 4501.
    fSpinIcon = fSpinIcon >= kLastSpinnerIcon ? kFirstSpinnerIcon : SInt16(fSpinIcon + 1);
    if (fSpinnerPane != nullptr)
        fSpinnerPane->SetIconID(fSpinIcon);
    fNextSpinTick = now + kSpinnerTicks;
}

// A window of another class than expected is deleted here, so the caller gets either a usable Find
// window or nil.
TFindWindow* BuildFindWindow()
{
    LWindow* window = LWindow::BuildWindowFromResource(kFindWindowLayout, DialogSuper());
    auto* findWindow = dynamic_cast<TFindWindow*>(window);
    if (findWindow == nullptr) {
        SignalString_("the Find window could not be built");
        delete window;
        return nullptr;
    }
    return findWindow;
}
