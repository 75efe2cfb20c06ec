/*
 * Keeps a window of rows, each made by AddLayerToggle from the frames of two placeholder panes. A
 * click reaches ReceiveMessage, which finds its row by number and lets CarryOutRow either give the
 * situation a command or open the options dialog. The state comes back the other way:
 * UpdateToggles picks a commander, and UpdateTogglesFrom sets, shows or hides each toggle from
 * that commander's answers. While the code changes its own buttons, a guard stops the window
 * receiving, so that they do not count as clicks.
 */
#include "toolwindows/TTogglerFloater.h"

#include "core/UDebugging.h"
#include "layers/TSkyViewHost.h"
#include "skyview/TOptionsDialog.h"
#include "skyview/TScene.h"
#include "skyview/TSituation.h"
#include "toolkit/LControlPane.h"
#include "toolkit/LGraphicButton.h"
#include "toolkit/UDesktop.h"
#include "toolkit/UReanimator.h"
#include "toolwindows/TLayerToggle.h"

namespace {

constexpr SInt32 kTogglePlaceholder = FourCharCode("Plac");
constexpr SInt32 kOptionsPlaceholder = FourCharCode("OPla");
// Keeps an options button's ID apart from its toggle's: command 1234 gives 11234, or -11234 with a
// serial key.
constexpr SInt32 kOptionsButtonOffset = 10000;
// A row without an options button gives its room to the toggle.
constexpr SInt16 kOptionsButtonRoom = 12;
constexpr OSType kPictureGraphic = FourCharCode("PICT");
constexpr SInt16 kNoGraphic = -1;

enum : SInt16 {
    kToolTipStrings = 3031,
    kToggleToolTip = 1,
    kOptionsToolTip = 2,
};

enum : SInt16 {
    kToggleOnWithOptions = 5000,
    kToggleOffWithOptions = 5001,
    kToggleOn = 5008,
    kToggleOff = 5009,
    kOptionsPushed = 5010,
    kOptionsNormal = 5011,
};

// True for the panes of AddToggleButton, which stores the command in both numbers. An options
// button holds its option key as user constant instead.
Boolean IsLayerToggle(const LPane& pane)
{
    return pane.GetUserCon() == pane.GetPaneID();
}

// Stops the window hearing its own buttons while it changes them; then it
// hears them again only when it did before.
class StNotReceiving {
public:
    // The old state is read before receiving is stopped. Guards can therefore nest: an inner one
    // finds receiving off and leaves it off for the outer one.
    explicit StNotReceiving(LReceiver& receiver)
        : fReceiver(receiver), fWasReceiving(receiver.IsReceiving())
    {
        fReceiver.StopReceiving();
    }
    ~StNotReceiving()
    {
        if (fWasReceiving)
            fReceiver.StartReceiving();
    }
    // A copy would switch receiving on again at its own end, while the first guard is still
    // needed.
    StNotReceiving(const StNotReceiving&) = delete;
    StNotReceiving& operator=(const StNotReceiving&) = delete;

private:
    LReceiver& fReceiver;
    bool fWasReceiving;
};

} // namespace

TTogglerFloater::TTogglerFloater(LStream& stream)
    : TToolFloater(stream)
{
}

TTogglerFloater::~TTogglerFloater() = default;

void TTogglerFloater::BuildDone()
{
    TToolFloater::BuildDone();
    StNotReceiving quiet(*this);
    // Gives the panes that came with the layout the same two tips as the rows added later.
    ForEachSubpane([](LPane* pane) {
        if (IsLayerToggle(*pane))
            pane->InstallToolTip(0, 0, kToolTipStrings, kToggleToolTip);
        else if (pane->GetUserCon() > 2)
            pane->InstallToolTip(0, 0, kToolTipStrings, kOptionsToolTip);
    });
    UReanimator::ConnectReceivers(this, this, kLayoutID);
}

void TTogglerFloater::AddLayerToggle(ConstStringPtr title, CommandT command, SInt32 optionKey,
                                     Boolean serialKey)
{
    // The window grows before the panes are made, because PlaceholderFrame reads the placeholders'
    // frames after the change of size. Three rows add 45 to the height.
    QDRect content = ContentRectOnScreen();
    content.bottom = SInt16(content.bottom + kRowHeight);
    SetContentBounds(content);
    AddToggleButton(title, command, optionKey != 0);
    if (optionKey != 0)
        AddOptionsButton(command, optionKey, serialKey);
}

// When the placeholder is missing, ioInfo is left as it was; both callers pass a zeroed record, so
// the new pane gets an empty frame.
void TTogglerFloater::PlaceholderFrame(SInt32 paneID, SPaneInfo& ioInfo)
{
    LPane* placeholder = FindPaneWithID(paneID);
    if (placeholder == nullptr) {
        SignalString_("aPane == NULL");
        return;
    }
    placeholder->GetFrameDimensions(ioInfo.width, ioInfo.height);
    placeholder->GetFramePosition(ioInfo.left, ioInfo.top);
}

void TTogglerFloater::AddToggleButton(ConstStringPtr title, CommandT command, Boolean hasOptions)
{
    SPaneInfo info{};
    PlaceholderFrame(kTogglePlaceholder, info);
    if (!hasOptions)
        info.width = SInt16(info.width + kOptionsButtonRoom);
    // The command is pane ID, user constant and constructor argument at once. IsLayerToggle
    // compares the first two, and CarryOutRow sends the pane ID as the command.
    info.paneID = command;
    info.visible = true;
    info.enabled = true;
    info.bindings = SBooleanRect{true, true, true, false};
    info.userCon = command;
    info.superView = this;
    auto* toggle = new TLayerToggle(info, command, kPictureGraphic,
                                    hasOptions ? kToggleOnWithOptions : kToggleOn, kNoGraphic,
                                    hasOptions ? kToggleOffWithOptions : kToggleOff, kNoGraphic,
                                    kNoGraphic, title, TLayerToggle::kTitleTraitsID);
    toggle->InstallToolTip(0, 0, kToolTipStrings, kToggleToolTip);
    toggle->CompleteBuild();
    // Set before the window becomes a receiver, so this first value is not heard as a click.
    toggle->SetValue(0);
    toggle->AddReceiver(this);
}

void TTogglerFloater::AddOptionsButton(CommandT command, SInt32 optionKey, Boolean serialKey)
{
    SPaneInfo info{};
    PlaceholderFrame(kOptionsPlaceholder, info);
    // The sign carries serialKey: CarryOutRow reads a negative ID as a serial number. This works
    // as long as command + 10000 is positive.
    const SInt32 paneID = serialKey ? -(command + kOptionsButtonOffset)
                                    : command + kOptionsButtonOffset;
    info.paneID = paneID;
    info.visible = true;
    info.enabled = true;
    info.bindings = SBooleanRect{true, true, true, false};
    info.userCon = optionKey;
    info.superView = this;
    auto* button = new LGraphicButton(info, paneID, kPictureGraphic, kOptionsNormal,
                                      kOptionsPushed);
    button->InstallToolTip(0, 0, kToolTipStrings, kOptionsToolTip);
    button->CompleteBuild();
    button->SetMaximum(1);
    button->SetValue(0);
    button->AddReceiver(this);
}

// The sky views' situations answer first once they are commanders; until
// then the running application answers for every layer.
void TTogglerFloater::UpdateToggles()
{
    if (UDesktop::ActiveModalWindow() != nullptr)
        return;
    if (TScene* scene = TScene::sActiveScene; scene != nullptr && scene->fSituation != nullptr) {
        UpdateTogglesFrom(*scene->fSituation);
        return;
    }
    // Without a host or a running commander the toggles stay as they are.
    LCommander* running = gSkyViewHost != nullptr ? gSkyViewHost->GetRunningCommander() : nullptr;
    if (running != nullptr)
        UpdateTogglesFrom(*running);
}

// Only a row's own value message is a click on that row: the window also
// hears what its buttons say of themselves (signals, their destruction),
// which must neither take the keyboard from a field nor run a command.
LPane* TTogglerFloater::FindRow(SInt32 message) const
{
    LPane* row = nullptr;
    // The walk does not stop at a match, so the test for a null row is what keeps the first one
    // found.
    ForEachSubpane([message, &row](LPane* pane) {
        auto* control = dynamic_cast<LControlPane*>(pane);
        if (row == nullptr && control != nullptr && control->GetPaneID() == message &&
            control->GetValueMessage() == message)
            row = pane;
    });
    return row;
}

void TTogglerFloater::ReceiveMessage(SInt32 message, void* parameter)
{
    // Dealt with before the search for a row, so a scene change goes to the base class and does
    // not move the keyboard target.
    if (message == msg_ActiveSceneChanged) {
        TToolFloater::ReceiveMessage(message, parameter);
        return;
    }
    // Looked up before the target changes, so a message that is no click leaves the keyboard where
    // it was.
    LPane* row = FindRow(message);
    if (row == nullptr)
        return;
    // After a click keys go back to the application, not to this window.
    if (gSkyViewHost != nullptr)
        if (LCommander* application = gSkyViewHost->GetRunningCommander())
            LCommander::ChangeTarget(application);
    if (TScene::sActiveScene != nullptr && TScene::sActiveScene->fSituation != nullptr)
        CarryOutRow(*row);
}

// Needs an active scene with a situation, which ReceiveMessage has checked; the pointers are not
// tested again here.
void TTogglerFloater::CarryOutRow(LPane& row)
{
    TSituation* situation = TScene::sActiveScene->fSituation;
    if (!IsLayerToggle(row)) {
        // The options are collected before the dialog opens. The user constant then names the
        // panel, and the sign of the pane ID tells which kind of key it is.
        situation->CollectOptions();
        OpenOptionsDialog(situation, row.GetUserCon(), row.GetPaneID() < 0);
        return;
    }
    // The layer's change comes back through UpdateToggles, which sets the
    // toggle from the new mark.
    StNotReceiving quiet(*this);
    situation->HandleCommand(row.GetPaneID(), nullptr);
}

void TTogglerFloater::UpdateTogglesFrom(LCommander& commander)
{
    StNotReceiving quiet(*this);
    ForEachSubpane([&commander](LPane* pane) {
        if (!IsLayerToggle(*pane))
            return;
        // These defaults count if the commander leaves them untouched: the toggle is then switched
        // off and hidden.
        Boolean enabled = false;
        Boolean usesMark = false;
        UInt16 mark = 0;
        Str255 name{};
        commander.GetCommandStatus(pane->GetPaneID(), enabled, usesMark, mark, name);
        // A mark counts only when the command says it uses marks; any mark other than 0 means on.
        pane->SetValue(usesMark && mark != 0 ? 1 : 0);
        // Acts only when visibility has to change, which avoids needless redrawing. A pane is
        // shown before it is invalidated, but invalidated before it is hidden, so that its area is
        // marked while it is still on screen.
        if (enabled && !pane->IsShownOnScreen()) {
            pane->ShowPane();
            pane->InvalidateFrame();
        } else if (!enabled && pane->IsShownOnScreen()) {
            pane->InvalidateFrame();
            pane->HidePane();
        }
    });
}

WindowState* TTogglerFloater::GetWindowState() const
{
    return gSkyViewHost != nullptr ? gSkyViewHost->GetToolWindowState(EToolWindow::kToggles)
                                   : nullptr;
}
