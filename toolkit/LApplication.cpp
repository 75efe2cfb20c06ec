/*
 * Runs the event loop and answers the commands that reach the application. Run repeats PumpEvent
 * until RequestQuit has changed the state; within a turn, DeliverMessage routes a Win32 message
 * past modal windows and accelerators, and IdleTurn does the waiting work and then rests. The
 * constructor registers the object as top commander and the destructor withdraws it.
 */
#include "toolkit/LApplication.h"

#include "core/LIdler.h"
#include "core/UDebugging.h"
#include "core/w_MacToolbox.h"
#include "toolbox/TbAlerts.h"
#include "toolbox/TbEnvironment.h"
#include "toolbox/TbEvents.h"
#include "toolbox/TbResources.h"
#include "toolbox/TbWindows.h"
#include "toolkit/LMenuBar.h"
#include "toolkit/SkyPalette.h"
#include "toolkit/UDrawingUtils.h"
#include "toolkit/w_LDesktopDirectory.h"
#include "toolkit/w_WindowRouting.h"

#include <windows.h>

namespace {

constexpr SInt16 kAboutAlertID = 128;
constexpr SInt16 kAboutMenuID = 128;

BOOL CALLBACK RealizeInFrameworkWindow(HWND window, LPARAM)
{
    // Windows of the thread that the framework does not know are passed over; TRUE keeps the
    // enumeration going.
    if (FindWindowByHandle(window) != nullptr)
        RealizeSkyPalette(window, false);
    return TRUE;
}

} // namespace

LApplication::LApplication()
{
    gTopCommander = this;
    LDesktopDirectory::Install();
    if (gMenuBarObject == nullptr && gWindowsMenuBar != nullptr) {
        // The pointer is not kept here: the destructor deletes through gMenuBarObject, and only
        // when mOwnsMenuBar says this object made the bar.
        new LMenuBar;
        mOwnsMenuBar = true;
    }
    SInt32 drawingVersion = 0;
    bool hasColour = TbGestalt(kGestaltDrawingVersion, &drawingVersion) == noErr &&
                     drawingVersion != 0;
    SetDrawingFeature(kDrawingFeatureColour, hasColour);
}

LApplication::~LApplication()
{
    if (mOwnsMenuBar)
        delete gMenuBarObject;
    // Another application object may have taken the place since, and must keep it.
    if (gTopCommander == this)
        gTopCommander = nullptr;
}

void LApplication::Run()
{
    ChangeTarget(this);
    TbSetArrowCursor();
    RefreshMenus();
    mState = programState_ProcessingEvents;
    RealizePaletteInWindows();
    while (mState != programState_Quitting) {
        // A failure ends its turn only: the program keeps running.
        try {
            PumpEvent();
        } catch (...) {
            SignalString_("Exception caught in LApplication::Run");
        }
    }
}

void LApplication::RealizePaletteInWindows()
{
    EnumThreadWindows(GetCurrentThreadId(), RealizeInFrameworkWindow, 0);
}

void LApplication::PumpEvent()
{
    RunEventTurn();
}

// Accelerators see only what was meant for a framework window and was not
// taken by a modal window, so that keys typed into child controls (Ctrl+C in
// an edit field) reach the control.
void LApplication::DeliverMessage(MSG& message)
{
    bool handled = false;
    HWND modal = gWindowDirectory != nullptr ? gWindowDirectory->ActiveModalWindow() : nullptr;
    if (modal != nullptr) {
        // A nonzero result means the message was already translated and dispatched, so it must not
        // be dispatched again. What the modal window declines goes on to the accelerators.
        handled = IsDialogMessageA(modal, &message) != 0;
    } else if (FindWindowByHandle(message.hwnd) == nullptr) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
        handled = true;
    }
    if (handled)
        return;
    // A nonzero result means the key has already been turned into its command; dispatching it too
    // would let the window see the key as well.
    if (TranslateAcceleratorA(message.hwnd, gAccelerators, &message) == 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

void LApplication::IdleTurn()
{
    RunIdleWork(gEventRecord);
    // The default of 6 units rests at most 96 ms. The test for a positive value also keeps a
    // negative one from becoming a huge unsigned time.
    if (!IsTimeFlowing() && mIdleSleep > 0)
        RestUntilInput(UInt32(mIdleSleep) * kMillisecondsPerSleepUnit);
}

void LApplication::ShowAboutAlert()
{
    TbAlert(kAboutAlertID);
}

Boolean LApplication::RequestQuit(OSType saveOption)
{
    // A refusal changes nothing; agreement only sets the state, which Run tests once the current
    // turn is over.
    Boolean agreed = QueryQuit(saveOption);
    if (agreed) {
        mState = programState_Quitting;
        gMenusDirty = false;
    }
    return agreed;
}

Boolean LApplication::HandleCommand(CommandT command, void* parameter)
{
    SInt16 menuID = 0;
    SInt16 item = 0;
    // Commands that decode to an item of menu 128 count as handled and do nothing further.
    if (DecodeMenuCommand(command, menuID, item) && menuID == kAboutMenuID)
        return true;
    switch (command) {
    case cmd_About:
        ShowAboutAlert();
        return true;
    case cmd_Quit:
        RequestQuit(FourCharCode("ask "));
        return true;
    default:
        return LCommander::HandleCommand(command, parameter);
    }
}

void LApplication::GetCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark,
                                    UInt16& mark, StringPtr name)
{
    switch (command) {
    case cmd_About:
    case cmd_Quit:
        enabled = true;
        break;
    case cmd_Undo:
        enabled = false;
        TbGetIndexedString(name, kUndoItemStrings, 1);
        break;
    default:
        LCommander::GetCommandStatus(command, enabled, usesMark, mark, name);
        break;
    }
}
