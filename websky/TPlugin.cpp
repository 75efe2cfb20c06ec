/*
 * Carries on the exchange of numbered operations with a plug-in. Initialize sends a cleared record
 * and acts on the answers in it, making the window, joining the idle queue and adding menu items
 * and a layer as asked. Later events go out through SendOperationWithReply, which then carries out
 * whatever reply the plug-in left in the block. HideForSuspend and ShowAfterResume work as a pair
 * through one remembered flag.
 */
#include "websky/TPlugin.h"

#include "core/UDebugging.h"
#include "toolbox/TbEventRecord.h"
#include "toolkit/LWindow.h"
#include "layers/TSkyViewHost.h"
#include "websky/PluginReplies.h"
#include "websky/TPluginLayer.h"
#include "websky/TPluginWindow.h"

#include <cstddef>

// The event record goes to libraries as it is; they read it by the
// interface's layout.
static_assert(sizeof(EventRecord) == sizeof(PluginEventRecord));
// Equal sizes would not reveal two fields that had changed places, so the offsets are compared as
// well.
static_assert(offsetof(EventRecord, message) == offsetof(PluginEventRecord, message));
static_assert(offsetof(EventRecord, when) == offsetof(PluginEventRecord, when));
static_assert(offsetof(EventRecord, where) == offsetof(PluginEventRecord, whereV));
static_assert(offsetof(EventRecord, modifiers) == offsetof(PluginEventRecord, modifiers));

TPlugin::~TPlugin()
{
    delete fWindow;
}

void TPlugin::IdleTick(const EventRecord& event)
{
    SendOperationWithReply(kPluginIdle, event);
}

void TPlugin::Initialize(SInt16 number)
{
    fNumber = number;
    // Cleared whole, so that a library answering nothing counts as not ready
    // and asks for nothing.
    PluginInitRecord record{};
    record.api = kPluginHostAPI;
    record.layerOrder = 0;
    DoOperation(kPluginInitialize, &record);
    // Thrown before the window, idle time and menu items are dealt with, so a refusal leaves none
    // of them to undo.
    ThrowIf_(record.ready == 0);
    if (record.api == kPluginWebSkyAPI)
        fAnsweredWebSky = true;
    else if (record.api < 0)
        SignalString_("Unsupported API type returned by plug-in");
    if (record.hasWindow) {
        fFloating = record.floating != 0;
        // A floating window gets both sets of bits: 0x18500000 and 0x40080000 give 0x58580000.
        const UInt32 attributes = kPluginWindowAttributes | (fFloating ? kPluginFloatingAttributes : 0);
        fWindow = MakeWindow(record, attributes);
        if (fWindow != nullptr) {
            // The plug-in is given its port before the window is shown here.
            DoOperation(kPluginWindowMade, fWindow->GetQuickDrawPort());
            if (record.windowShown)
                fWindow->ShowPane();
            AddWindowItem(number);
        }
    }
    if (record.wantsIdle)
        JoinIdleQueue();
    AddAboutItem(number);
    if (record.hasSettings)
        AddSettingsItem(number);
    // Must be set before AddForPlugin, which reads it through GetLayerOrder. Zero, also the value
    // of an unanswered field, means no layer.
    fLayerOrder = record.layerOrder;
    if (fLayerOrder != 0) {
        if (TLayerHandlerList* handlers = GetApplicationHandlerList())
            TPluginLayerHandler::AddForPlugin(this, *handlers);
    }
}

LWindow* TPlugin::MakeWindow(const PluginInitRecord& record, UInt32 attributes)
{
    return new TPluginWindow(this, record, attributes);
}

Boolean TPlugin::IsWindowShown() const
{
    return fWindow != nullptr && fWindow->IsShownOnScreen();
}

void TPlugin::ToggleWindow()
{
    if (fWindow == nullptr)
        return;
    if (fWindow->IsShownOnScreen())
        fWindow->HidePane();
    else
        fWindow->ShowPane();
}

void TPlugin::SendOperationWithReply(SInt32 operation, const EventRecord& event)
{
    // The library reads a copy, so that nothing it does reaches the loop's
    // own record.
    const EventRecord copy = event;
    PluginReplyBlock block{};
    // The block points at a local copy, so the event is good only until this method returns.
    block.event = reinterpret_cast<const PluginEventRecord*>(&copy);
    block.replyType = kPluginReplyNone;
    DoOperation(operation, &block);
    CarryOutPluginReply(block.replyType, block.replyData);
}

void TPlugin::HideForSuspend()
{
    // Remembers only a floating window that is on screen now, so one the user had hidden stays
    // hidden on resuming.
    fWindowWasShown = fFloating && IsWindowShown();
    if (fWindowWasShown)
        fWindow->HidePane();
}

void TPlugin::ShowAfterResume()
{
    if (fWindowWasShown && fWindow != nullptr)
        fWindow->ShowPane();
    // Cleared so that a second resume without a suspend between does not show the window again.
    fWindowWasShown = false;
}
