#include "toolwindows/TToolsFloater.h"

#include "layers/TSkyViewHost.h"

TToolsFloater::TToolsFloater(LStream& stream)
    : TToolFloater(stream)
{
}

TToolsFloater::~TToolsFloater() = default;

WindowState* TToolsFloater::GetWindowState() const
{
    return gSkyViewHost != nullptr ? gSkyViewHost->GetToolWindowState(EToolWindow::kTools)
                                   : nullptr;
}

// The window's panes draw from the active view's location, so a redraw
// shows the new one.
void TToolsFloater::UpdateElevationButtons()
{
    InvalidateFrame();
}

void TToolsFloater::UpdateLocationDisplay()
{
    InvalidateFrame();
}
