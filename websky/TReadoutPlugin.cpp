/*
 * Runs the coordinate readout as a plug-in built into the program. Initialisation fills in the
 * record its window is made from, and later hover reports are passed to that window. Showing and
 * hiding go to the host's toggle first, with the ordinary plug-in behaviour as the fallback.
 */
#include "websky/TReadoutPlugin.h"

#include "core/LString.h"
#include "core/w_UScreenMetrics.h"
#include "skyview/WindowState.h"
#include "websky/PluginMenus.h"
#include "websky/TReadoutHost.h"
#include "websky/TReadoutWindow.h"

namespace {

constexpr SInt16 kReadoutStrings = 10013;
constexpr SInt16 kWindowItemText = 6;

} // namespace

SInt32 TReadoutPlugin::DoOperation(SInt32 operation, void* block)
{
    switch (operation & 0xFF) {
    case kPluginInitialize:
        AnswerInitialisation(*static_cast<PluginInitRecord*>(block));
        break;
    case kPluginHoverChanged:
        // The block is null when the manager reports no object under the mouse.
        if (gReadoutWindow != nullptr && gReadoutWindow == fWindow)
            gReadoutWindow->ShowObject(static_cast<const PluginObjectInfo*>(block));
        break;
    default:
        break;
    }
    return 0;
}

void TReadoutPlugin::AnswerInitialisation(PluginInitRecord& record)
{
    record.ready = 1;
    record.hasSettings = 0;
    record.wantsIdle = 0;
    record.hasWindow = 1;
    record.floating = 1;
    record.windowLayout = kReadoutWindowLayout;
    record.layerOrder = 0;
    WindowState place{};
    if (gReadoutHost != nullptr && gReadoutHost->GetKeptReadoutPlace(place)) {
        record.windowTop = place.top;
        record.windowLeft = place.left;
        record.windowShown = place.valid != 0 ? 1 : 0;
    } else {
        record.windowTop = SInt16(ScreenHeightWithCaption() - kReadoutDefaultAboveBottom);
        record.windowLeft = kReadoutDefaultLeft;
        record.windowShown = 0;
    }
    // Only the top-left corner comes from the kept place: the size is fixed, so a kept bottom or
    // right has no effect.
    record.windowBottom = SInt16(record.windowTop + kReadoutHeight);
    record.windowRight = SInt16(record.windowLeft + kReadoutWidth);
}

LWindow* TReadoutPlugin::MakeWindow(const PluginInitRecord& record, UInt32 attributes)
{
    auto* window = new TReadoutWindow(this, record, attributes);
    // The toggle shows the window when the last run left it shown; no
    // sound at start-up.
    if (gReadoutHost != nullptr)
        gReadoutHost->SetReadoutToggle(record.windowShown != 0, true);
    return window;
}

void TReadoutPlugin::AddWindowItem(SInt16 number)
{
    if (gMenuBarObject == nullptr)
        return;
    // The plug-in's number is the offset in the command: number 3 gives kPluginWindowBase + 3,
    // from which the manager gets 3 back.
    if (LMenu* menu = gMenuBarObject->MenuWithID(kPluginWindowMenuID))
        menu->AddItemAt(LString255(kReadoutStrings, kWindowItemText), kPluginWindowBase + number, kMenuEnd);
}

void TReadoutPlugin::ToggleWindow()
{
    if (fWindow == nullptr)
        return;
    // A true answer means the toggle's own handling deals with the window; calling the base as
    // well could undo it.
    if (gReadoutHost == nullptr || !gReadoutHost->SetReadoutToggle(!fWindow->IsShownOnScreen(), false))
        TPlugin::ToggleWindow();
}
