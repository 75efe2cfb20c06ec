/*
 * Gives dialog tests a desktop and the means to answer what appears on it. SetUp opens the
 * resource files and registers the class creators first, because a dialog can be built only from
 * both. A test then either steps a modal handler itself, with input posted to the message queue
 * beforehand, or leaves a script in the loop queue to answer a dialog that runs its own loop.
 * TearDown deletes the windows still listed, so that none reaches the next test.
 */
#include "dialog_desktop_fixture.h"

#include "core/LStream.h"
#include "core/UClassRegistry.h"
#include "core/w_MacToolbox.h"
#include "toolkit/LModalDialogHandler.h"
#include "toolkit/UDesktop.h"
#include "toolkit/UReanimator.h"
#include "toolkit/w_LNativePushButton.h"

#include "support/window_shell.h"

#include <cstring>

namespace {

constexpr DWORD kAnswerDeadlineMs = 5000;
constexpr DWORD kScriptDeadlineMs = 8000;

// Holds a caption's text as its descriptor; the dialogs only set and read it.
class TCaptionStandIn : public LPane {
public:
    explicit TCaptionStandIn(LStream& stream) : LPane(stream)
    {
        stream.ReadPascalString(fText);
        // Read only to move the stream past this pane's data, where the next pane begins.
        stream.ReadInt16();   // text traits
    }
    StringPtr GetDescriptor(Str255 descriptor) const override
    {
        // The first byte is the length, so "OK" copies 3 bytes: the 2 and both letters.
        std::memcpy(descriptor, fText, fText[0] + 1);
        return descriptor;
    }
    void SetDescriptor(ConstStringPtr descriptor) override { std::memcpy(fText, descriptor, descriptor[0] + 1); }

private:
    Str255 fText = {0};
};

template <class T>
void* Make(LStream* stream)
{
    return new T(*stream);
}

void DrainMessages()
{
    MSG message;
    // The bound is needed because PeekMessage does not remove WM_PAINT: a window that never
    // validates itself would keep the loop going for good.
    for (int i = 0; i < 1000 && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE); ++i)
        DispatchMessageA(&message);
}

LWindow* ShownModalWindow()
{
    for (LWindow* window : LWindow::WindowList()) {
        if (window->HasAttribute(windAttr_Modal) && window->IsShownOnScreen())
            return window;
    }
    return nullptr;
}

} // namespace

// --- Recorder ------------------------------------------------------------------------

Boolean TCommandRecorder::HandleCommand(CommandT command, void* parameter)
{
    fCommands.push_back(command);
    // Without a record only the command is noted, so the two lists can differ in length and their
    // indexes need not match.
    if (command < 0 && parameter != nullptr)
        fResponses.push_back(*static_cast<SDialogResponse*>(parameter));
    return true;
}

void TCommandRecorder::GetCommandStatus(CommandT, Boolean& enabled, Boolean&, UInt16&, StringPtr)
{
    enabled = true;
}

// --- Desktop -------------------------------------------------------------------------

void DialogDesktop::SetUp()
{
    TestSupport::PrepareWindowOwner();
    ASSERT_TRUE(fData.IsOpen()) << fData.Path();
    ASSERT_TRUE(fLayouts.IsOpen()) << fLayouts.Path();
    RegisterClassCreator(kClassID_DialogWindow, Make<LDialogWindow>);
    RegisterClassCreator(kClassID_NativePushButton, Make<LNativePushButton>);
    RegisterClassCreator(kClassID_Caption, Make<TCaptionStandIn>);
    DrainMessages();
}

void DialogDesktop::TearDown()
{
    // Walks a copy, since a deleted window leaves the list.
    for (LWindow* window : std::vector<LWindow*>(LWindow::WindowList()))
        delete window;
    UDesktop::EnableAllWindows();
    DrainMessages();
}

std::string DialogDesktop::TextOf(HWND window)
{
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

std::string DialogDesktop::DescriptorOf(LPane* pane)
{
    if (pane == nullptr)
        return "(no pane)";
    Str255 text;
    pane->GetDescriptor(text);
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

HWND DialogDesktop::NativeOf(LWindow* dialog, SInt32 paneID)
{
    LPane* pane = dialog->FindPaneWithID(paneID);
    return pane != nullptr ? pane->GetWin32Pane() : nullptr;
}

void DialogDesktop::PostKey(HWND fallback, WPARAM virtualKey)
{
    HWND target = GetFocus() != nullptr ? GetFocus() : fallback;
    PostMessageA(target, WM_KEYDOWN, virtualKey, 1);
    // Bits 30 and 31 say that the key was down and is now released; with a repeat count of 1 that
    // makes 0xC0000001.
    PostMessageA(target, WM_KEYUP, virtualKey, 1 | (1u << 30) | (1u << 31));
}

SInt32 DialogDesktop::StepUntilAnswer(LModalDialogHandler& handler)
{
    const DWORD start = GetTickCount();
    SInt32 answer = 0;
    // Unsigned subtraction survives the tick count's wrap: from 0xFFFFFF00 to 0x100 is 0x200, or
    // 512 ms. Time is looked at only between turns.
    while (answer == 0 && GetTickCount() - start < kAnswerDeadlineMs)
        answer = handler.RunModalStep();
    return answer;
}

SInt32 DialogDesktop::StepQuietly(LModalDialogHandler& handler, int turns)
{
    SInt32 answer = 0;
    for (int i = 0; i < turns && answer == 0; ++i)
        answer = handler.RunModalStep();
    return answer;
}

// --- Script --------------------------------------------------------------------------

TDialogScript::TDialogScript(std::function<void(LWindow*)> action)
    : fAction(std::move(action)), fStart(GetTickCount())
{
    JoinLoopQueue();
}

TDialogScript::~TDialogScript()
{
    LeaveLoopQueue();
}

void TDialogScript::IdleTick(const EventRecord&)
{
    LWindow* dialog = ShownModalWindow();
    if (dialog == nullptr)
        return;
    if (!fActed) {
        // Set before the action runs, so that a tick arriving while the action is under way cannot
        // start it again.
        fActed = true;
        fAction(dialog);
    } else if (!fForced && GetTickCount() - fStart > kScriptDeadlineMs) {
        // Time counts from the script's construction, not from the action. The flag limits this to
        // one close request, posted so that the dialog's own loop takes it after this tick.
        fForced = true;
        PostMessageA(dialog->GetWin32Window(), WM_CLOSE, 0, 0);
    }
}
