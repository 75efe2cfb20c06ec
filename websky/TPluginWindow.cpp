/*
 * Hosts a plug-in's content in a program window: drawing and clicks go on to the plug-in as
 * operations, while placing, closing and hiding are settled here. Closing hides the window instead
 * of deleting it. Suspend and resume share a flag, so that only a window visible beforehand is
 * resumed.
 */
#include "websky/TPluginWindow.h"

#include "toolbox/TbRegions.h"
#include "websky/TPlugin.h"

namespace {

LCommander* TopCommander()
{
    LCommander* commander = LCommander::GetTarget();
    while (commander != nullptr && commander->GetSuperCommander() != nullptr)
        commander = commander->GetSuperCommander();
    return commander;
}

} // namespace

TPluginWindow::TPluginWindow(TPlugin* plugin, const PluginInitRecord& record, UInt32 attributes)
    : LWindow(record.windowLayout, attributes, TopCommander()), fPlugin(plugin)
{
    // An empty or inverted rectangle, such as all zeros, is passed over and the window keeps the
    // bounds LWindow gave it.
    const QDRect content = {record.windowTop, record.windowLeft, record.windowBottom, record.windowRight};
    if (content.bottom > content.top && content.right > content.left)
        SetContentBounds(content);
}

void TPluginWindow::DrawContent()
{
    LWindow::DrawContent();
    RgnHandle revealed = NewLocalRevealedRegion();
    if (revealed == nullptr)
        return;
    // Nothing to draw when nothing shows.
    if (!TbIsRegionEmpty(revealed))
        fPlugin->DoOperation(kPluginDrawWindow, revealed);
    TbDisposeRegion(revealed);
}

void TPluginWindow::HandleContentClick(const EventRecord& event)
{
    if (FocusForDrawing())
        fPlugin->SendOperationWithReply(kPluginWindowClick, event);
}

void TPluginWindow::RequestClose()
{
    LCommander* super = GetSuperCommander();
    if (super != nullptr && !super->MayRemoveSub(this))
        return;
    HidePane();
    LCommander::SetMenusDirty(true);
}

void TPluginWindow::OnAppSuspend()
{
    // Read before the base call, which may hide the window and so change the answer.
    fShownBeforeSuspend = IsShownOnScreen();
    LWindow::OnAppSuspend();
}

void TPluginWindow::OnAppResume()
{
    if (fShownBeforeSuspend)
        LWindow::OnAppResume();
    fShownBeforeSuspend = false;
}
